// Surface heat transfer of the element copies against hand calculations at 10.0 and 22.5 °C.
#include <gmock/gmock.h>

#include <cmath>
#include <functional>
#include <optional>
#include <string>

#include "copias_fixture.hpp"
#include "core/errors.hpp"

namespace iso52016test {
namespace {

using iso52016::CerramientoISO52016;
using iso52016::HuecoISO52016;
using model::ContactoCerramiento;
using model::TipoCerramiento;
using ::testing::DoubleNear;

// The difference of 12.5 K is held exactly in binary, so no rounding enters before the
// correlations.
constexpr double kTi = 10.0;
constexpr double kTe = 22.5;

// Relative tolerance: the figures are the calculation's own digits.
void cerca(double obtenido, double esperado) { EXPECT_THAT(obtenido, DoubleNear(esperado, std::fabs(esperado) * 1e-13)); }

// U is the input and the other four figures are what is expected: the two convection coefficients,
// U without surface resistances and U corrected with those coefficients.
struct CasoOpaco {
  const char* nombre;
  std::optional<TipoCerramiento> tipo;
  std::optional<ContactoCerramiento> contacto;
  double U, hInt, hExt, uSin, uCorr;
};

// For the facade, 1/0.5 = 2 less 0.13 inside and 0.04 outside leaves 1.83, whose inverse is
// 0.5464. Correcting adds back 1/1.9735 and 1/6.0661, giving 2.5016 and so 0.3997. The roof takes
// out 0.14 instead of 0.17: 2.5 − 0.14 = 2.36, and its inverse is 0.4237.
TEST(TransferenciaSuperficialTest, OpaqueCopiesMatchTheHandCalculation) {
  const CasoOpaco casos[] = {
      {"fachada al aire", TipoCerramiento::Fachada, ContactoCerramiento::Aire, 0.5, 1.973466326964987,
       6.0661334157434075, 0.5464480874316939, 0.39974859637341437},
      {"cubierta al aire", TipoCerramiento::Cubierta, ContactoCerramiento::Aire, 0.4, 2.7554123116163676,
       6.062942262435509, 0.42372881355932207, 0.3462773523745949},
      // Against the ground: no exterior correlation, no exterior resistance taken out.
      {"suelo al terreno", TipoCerramiento::Suelo, ContactoCerramiento::Terreno, 0.6, 0.8239614236571907, 1000.0,
       0.6681514476614698, 0.36896070573214995},
      // A kind without interior correlation keeps 1/U on both sides.
      {"partición", TipoCerramiento::ParticionInterior, ContactoCerramiento::Vertical, 1.0, 1000.0, 1000.0, 1.0,
       1.0},
      // U 0: the convection is worked with 0.001 and both transmittances give 0.000001.
      {"fachada sin U", TipoCerramiento::Fachada, ContactoCerramiento::Aire, 0.0, 0.4725705130289913,
       6.043376711201745, 0.000001, 0.000001},
  };
  // The coefficients are checked before the corrected U that is built from them, so a failure
  // points to the first figure that went wrong.
  for (const CasoOpaco& c : casos) {
    SCOPED_TRACE(c.nombre);
    const CerramientoISO52016 e = opaco(c.nombre, c.tipo, c.contacto, c.U);
    cerca(e.coeficienteConveccionInterior(kTi, kTe), c.hInt);
    cerca(e.coeficienteConveccionExterior(kTi, kTe), c.hExt);
    cerca(e.uSinResistenciasSuperficiales(), c.uSin);
    // The coefficient of 1000 expected for a side without correlation is not added as a
    // resistance: the partition's corrected U stays exactly 1 and does not drop to 1/1.002.
    cerca(e.uCorregida(kTi, kTe), c.uCorr);
    // Only the size of the difference counts.
    cerca(e.uCorregida(kTe, kTi), c.uCorr);
  }
}

TEST(TransferenciaSuperficialTest, OpeningsMatchTheHandCalculation) {
  const struct {
    double U, hInt, hExt, uSin, uCorr;
  } casos[] = {
      {2.5, 2.0902701578766196, 7.657578636753481, 4.347826086956521, 1.1918998829967329},
      {5.7, 2.7511485180589186, 7.753074370213385, 183.87096774193623, 2.008418303196359},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.U);
    const HuecoISO52016 h = hueco("V", c.U);
    cerca(h.coeficienteConveccionInterior(kTi, kTe), c.hInt);
    cerca(h.coeficienteConveccionExterior(kTi, kTe), c.hExt);
    cerca(h.uSinResistenciasSuperficiales(), c.uSin);
    cerca(h.uCorregida(kTi, kTe), c.uCorr);
  }
}

TEST(TransferenciaSuperficialTest, EqualTemperaturesLeaveOnlyTheForcedParts) {
  const CerramientoISO52016 fachada = opaco("F", TipoCerramiento::Fachada, ContactoCerramiento::Aire, 0.5);
  // Exactly 0, with no forced part inside. This zero is what makes a corrected U impossible at
  // equal temperatures.
  EXPECT_EQ(fachada.coeficienteConveccionInterior(20.0, 20.0), 0.0);
  // Outside, most of the coefficient does not depend on the temperature difference: 6.043 here
  // against 6.066 at 12.5 K.
  cerca(fachada.coeficienteConveccionExterior(20.0, 20.0), 6.043008941912265);
  const HuecoISO52016 v = hueco("V", 2.5);
  EXPECT_EQ(v.coeficienteConveccionInterior(20, 20), 0.0);
  cerca(v.coeficienteConveccionExterior(20, 20), 7.525141064380293);
}

TEST(TransferenciaSuperficialTest, AnOtherKindAgainstAirHasOnlyTheExteriorResistanceReplaced) {
  const CerramientoISO52016 e = opaco("P", TipoCerramiento::ParticionInterior, ContactoCerramiento::Aire, 0.5);
  cerca(e.uSinResistenciasSuperficiales(), 1.0 / (2.0 - 0.04));
  // Taken from the copy itself, so the check below tests how the resistances are put together and
  // not the correlation again.
  const double hExt = e.coeficienteConveccionExterior(kTi, kTe);
  cerca(e.uCorregida(kTi, kTe), 1.0 / ((2.0 - 0.04) + 1.0 / hExt));
}

// What would divide by zero is the user's data: the message names the element and what is wrong.
TEST(TransferenciaSuperficialTest, WhatWouldDivideByZeroIsAUserDataError) {
  // An opening with U 0 is refused by all four calculations, unlike an opaque element, which gets
  // the small substitute values of the table above.
  const HuecoISO52016 sinU = hueco("Ventana baño", 0.0);
  // This facade and the opening after it have a usable U, so equal temperatures are the only cause
  // left for their errors.
  const CerramientoISO52016 fachada = opaco("Fachada sur", TipoCerramiento::Fachada, ContactoCerramiento::Aire, 0.5);
  const HuecoISO52016 v = hueco("Ventana salón", 2.5);
  // 1/U equal to the exterior resistance 0.04 alone: nothing is left for the layers.
  const CerramientoISO52016 sinCapas =
      opaco("Muro fino", TipoCerramiento::ParticionInterior, ContactoCerramiento::Aire, 25.0);
  const std::string uCero = "La transmitancia térmica (U) del hueco «Ventana baño» es 0";
  // The calls are stored and run later in the loop. They capture the copies by reference, so those
  // have to be declared before the table and outlive it.
  const struct {
    const char* caso;
    std::function<void()> llamada;
    std::string mensaje;
  } casos[] = {
      {"hueco U 0, convección interior", [&] { sinU.coeficienteConveccionInterior(kTi, kTe); }, uCero},
      {"hueco U 0, convección exterior", [&] { sinU.coeficienteConveccionExterior(kTi, kTe); }, uCero},
      {"hueco U 0, sin resistencias", [&] { sinU.uSinResistenciasSuperficiales(); }, uCero},
      {"hueco U 0, corregida", [&] { sinU.uCorregida(kTi, kTe); }, uCero},
      {"cerramiento, temperaturas iguales", [&] { fachada.uCorregida(21.0, 21.0); },
       "No se puede corregir la transmitancia del cerramiento «Fachada sur» con la temperatura interior igual a la "
       "exterior"},
      {"hueco, temperaturas iguales", [&] { v.uCorregida(21.0, 21.0); },
       "No se puede corregir la transmitancia del hueco «Ventana salón» con la temperatura interior igual a la "
       "exterior"},
      {"suma de capas 0", [&] { sinCapas.uSinResistenciasSuperficiales(); },
       "La transmitancia térmica (U) del cerramiento «Muro fino» no deja resistencia a sus capas: la suma de sus "
       "resistencias es 0"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    try {
      c.llamada();
      ADD_FAILURE() << "no error";
    } catch (const core::Error& e) {
      EXPECT_EQ(e.kind(), core::ErrorKind::UserData);
      // The whole text is compared, as the element's name and its kind, hueco or cerramiento, are
      // part of what the user needs.
      EXPECT_EQ(std::string(e.what()), c.mensaje);
    }
  }
}

}  // namespace
}  // namespace iso52016test
