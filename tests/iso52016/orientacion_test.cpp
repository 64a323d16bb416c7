// Azimuth, tilt, hourly orientation tag and sky view factor of the element copies.
#include <gmock/gmock.h>

#include <optional>
#include <string>

#include "copias_fixture.hpp"
#include "core/errors.hpp"

namespace iso52016test {
namespace {

using iso52016::ClaseHueco;
using model::ContactoCerramiento;
using model::TipoCerramiento;

// One row is one opening built by the fixture, and the four derived values are compared with plain
// equality, not with a tolerance. The angles must therefore be written with every digit of the
// double the code returns: "NO" is three quarters of pi, 2.356194490192345, and "NE" is the same
// number with a minus sign. North is expected as plus pi, so a change to minus pi fails here
// although it is the same direction.
TEST(OrientacionTest, OpeningAzimuthTiltTagAndSkyView) {
  const struct {
    const char* orientacion;
    ClaseHueco clase;
    // Radians. Azimuth is zero to the south, positive towards the west and negative towards the
    // east; tilt is pi/2 for a vertical opening and 0 for a horizontal one.
    double acimut, inclinacion;
    const char* etiqueta;
    // The expected pairs agree with (1 + cos tilt) / 2: a vertical opening gives 0.5 and a flat
    // one 1.0.
    double vistaCielo;
  } casos[] = {
      {"Sur", ClaseHueco::Hueco, 0.0, 1.5707963267948966, "SUR", 0.5},
      {"SO", ClaseHueco::Hueco, 0.7853981633974483, 1.5707963267948966, "SO", 0.5},
      {"Oeste", ClaseHueco::Hueco, 1.5707963267948966, 1.5707963267948966, "OESTE", 0.5},
      {"NO", ClaseHueco::Hueco, 2.356194490192345, 1.5707963267948966, "NO", 0.5},
      {"Norte", ClaseHueco::Hueco, 3.141592653589793, 1.5707963267948966, "NORTE", 0.5},
      {"NE", ClaseHueco::Hueco, -2.356194490192345, 1.5707963267948966, "NE", 0.5},
      {"Este", ClaseHueco::Hueco, -1.5707963267948966, 1.5707963267948966, "ESTE", 0.5},
      {"SE", ClaseHueco::Hueco, -0.7853981633974483, 1.5707963267948966, "SE", 0.5},
      // A roof light: horizontal, open to the whole sky, tagged as a roof whatever it faces.
      {"Techo", ClaseHueco::Lucernario, 0.0, 0.0, "TECHO", 1.0},
      {"Sur", ClaseHueco::Lucernario, 0.0, 0.0, "TECHO", 1.0},
      // A text outside the table faces south and keeps its upper-case form as tag.
      {"Sudeste", ClaseHueco::Hueco, 0.0, 1.5707963267948966, "SUDESTE", 0.5},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.orientacion) + " " + std::string(iso52016::texto(c.clase)));
    const iso52016::HuecoISO52016 h = hueco("V", 2.0, c.orientacion, c.clase);
    EXPECT_EQ(h.anguloOrientacion(), c.acimut);
    EXPECT_EQ(h.anguloInclinacion(), c.inclinacion);
    EXPECT_EQ(h.orientacionISO52016Horario(), c.etiqueta);
    EXPECT_EQ(h.factorVistaCielo(), c.vistaCielo);
  }
}

// The text "Techo" is enough by itself, and a true second argument gives a roof light even for
// "Sur". With the argument left out, a compass text or an empty one gives a plain opening.
TEST(OrientacionTest, AnOpeningIsARoofLightOnlyInARoof) {
  EXPECT_EQ(iso52016::claseHueco("Techo"), ClaseHueco::Lucernario);
  EXPECT_EQ(iso52016::claseHueco("Sur", true), ClaseHueco::Lucernario);
  for (const char* o : {"Norte", "Sur", "SE", "NO", ""}) EXPECT_EQ(iso52016::claseHueco(o), ClaseHueco::Hueco) << o;
}

// Contact outranks type: a roof against the ground is tagged "Suelo" with no sky, just like a
// facade there. Only with air contact does the type decide, and then a roof is "TECHO" whatever
// its orientation, while a facade keeps its own text in upper case, even an empty one.
TEST(OrientacionTest, OpaqueTagAndSkyView) {
  const struct {
    TipoCerramiento tipo;
    ContactoCerramiento contacto;
    const char* orientacion;
    const char* etiqueta;
    double vistaCielo;
  } casos[] = {
      {TipoCerramiento::Fachada, ContactoCerramiento::Aire, "Oeste", "OESTE", 0.5},
      {TipoCerramiento::Fachada, ContactoCerramiento::Aire, "", "", 0.5},
      {TipoCerramiento::Fachada, ContactoCerramiento::Terreno, "Oeste", "Suelo", 0.0},
      {TipoCerramiento::Fachada, ContactoCerramiento::Edificio, "Oeste", "Medianera", 0.0},
      {TipoCerramiento::Cubierta, ContactoCerramiento::Aire, "Norte", "TECHO", 1.0},
      {TipoCerramiento::Cubierta, ContactoCerramiento::Terreno, "Norte", "Suelo", 0.0},
      {TipoCerramiento::Suelo, ContactoCerramiento::Aire, "Norte", "Suelo", 0.0},
      {TipoCerramiento::Suelo, ContactoCerramiento::Terreno, "Norte", "Suelo", 0.0},
      {TipoCerramiento::ParticionInterior, ContactoCerramiento::HorizontalSuperior, "Norte", "Partición Interior",
       0.0},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(orm::choiceText(c.tipo)) + " / " + std::string(orm::choiceText(c.contacto)));
    const iso52016::CerramientoISO52016 e = opaco("E", c.tipo, c.contacto, 0.5, 200.0, 10.0, c.orientacion);
    EXPECT_EQ(e.orientacionISO52016Horario(), c.etiqueta);
    EXPECT_EQ(e.factorVistaCielo(), c.vistaCielo);
  }
}

TEST(OrientacionTest, AnOpaqueElementOutsideTheTagTableIsNamed) {
  const iso52016::CerramientoISO52016 e =
      opaco("Muro al patio", TipoCerramiento::Fachada, ContactoCerramiento::Vertical, 0.5);
  // A try block is used because both the kind and the full message are checked. ADD_FAILURE is
  // needed, or a call that returns normally would pass unnoticed.
  try {
    e.orientacionISO52016Horario();
    ADD_FAILURE() << "no error";
  } catch (const core::Error& err) {
    EXPECT_EQ(err.kind(), core::ErrorKind::UserData);
    EXPECT_STREQ(err.what(), "No ha sido posible determinar la orientación del elemento: Muro al patio");
  }
  // The sky view does not go through the tag: the same element that throws above still answers 0.
  EXPECT_EQ(e.factorVistaCielo(), 0.0);
}

}  // namespace
}  // namespace iso52016test
