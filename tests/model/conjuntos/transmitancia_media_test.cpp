// The area-weighted mean U of the elements a set's insulation measures act on, base and improved,
// and its justification texts.
#include <gmock/gmock.h>

#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "error_esperado.hpp"
#include "justificacion_fixture.hpp"
#include "model/envolvente/cubiertas.hpp"
#include "model/envolvente/fachadas.hpp"

namespace modeltest {
namespace {

using namespace model;
using ::testing::DoubleEq;
using ::testing::DoubleNear;

using M = MedidaMejora;
using TransmitanciaMediaTest = ConjuntoJustificacionTest;

const char* const kSinMedia =
    "La superficie neta de los cerramientos sobre los que actúan las medidas de aislamiento del conjunto «Envolvente» "
    "es 0 m² en el proyecto ";

const std::string kCabecera =
    "<greek>S</greek>UA =<greek>S</greek>UA<sub size=6 rise=3>op</sub> <br/>\n"
    "        <greek>S</greek>A =<greek>S</greek>A<sub size=6 rise=3>op</sub> + "
    "<greek>S</greek>A<sub size=6 rise=3>H</sub><br/>        \n"
    "        <br/><u>Listado elementos opacos de la envolvente modificados:</u> <br/>\n";

std::string linea(const std::string& nombreEnTabla, const char* U, const char* A) {
  return "<b>" + nombreEnTabla + "</b> " + U + " W/m<super rise=3 size=6>2</super>K x " + A +
         " m<super rise=3 size=6>2</super><br/>\n";
}

// The example of the mean: two facades (U 0.50 on 10 m², U 0.40 on 20 m²) and a roof that no
// measure insulates.
class UMediaEjemploTest : public ConjuntoJustificacionTest {
 protected:
  void SetUp() override {
    ConjuntoJustificacionTest::SetUp();
    cerramiento<FachadaExteriorConocida>(base, "Fachada norte", 10.0, 0.5);
    cerramiento<FachadaExteriorConocida>(base, "Fachada sur", 20.0, 0.4);
    cerramiento<CubiertaExteriorConocida>(base, "Cubierta", 50.0, 2.0);
    fachadas = aislamiento({&M::aislaFachada});
  }
  MedidaMejora* fachadas = nullptr;
};

TEST_F(UMediaEjemploTest, TheMeanOfTheFacadesLeavesTheRoofOut) {
  EXPECT_THAT(conjunto->get_UcasoBase(), DoubleEq(13.0 / 30.0));
  EXPECT_EQ(conjunto->get_UcasoBase_justificacion(),
            kCabecera + linea("Fachada norte                 ", "0.50", "10.0") +
                linea("Fachada sur                   ", "0.40", "20.0") +
                "<greek>S</greek>UA<sub size=6 rise=3>op</sub>=0.50 \u00B7 10.0 +0.40 \u00B7 20.0 = 13.0 <br/>"
                "<greek>S</greek>A<sub size=6 rise=3>op</sub>=10.0 +20.0 = 30.0 <br/>"
                "<greek>S</greek>A = 30.0 <br/>"
                "<br/>U<sub size=6 rise=3>media</sub> = <b><greek>S</greek>UA / <greek>S</greek>A  = 0.43</b>");
}

// A facade insulated by two measures is one facade: it counts once, as in the renovated area.
TEST_F(UMediaEjemploTest, ASecondMeasureOnTheSameFamilyCountsEachElementOnce) {
  aislamiento({&M::aislaFachada});
  EXPECT_THAT(conjunto->get_UcasoBase(), DoubleNear(13.0 / 30.0, 1e-15));
  EXPECT_EQ(conjunto->get_UcasoBase_justificacion(),
            kCabecera + linea("Fachada norte                 ", "0.50", "10.0") +
                linea("Fachada sur                   ", "0.40", "20.0") +
                "<greek>S</greek>UA<sub size=6 rise=3>op</sub>=0.50 \u00B7 10.0 +0.40 \u00B7 20.0 = 13.0 <br/>"
                "<greek>S</greek>A<sub size=6 rise=3>op</sub>=10.0 +20.0 = 30.0 <br/>"
                "<greek>S</greek>A = 30.0 <br/>"
                "<br/>U<sub size=6 rise=3>media</sub> = <b><greek>S</greek>UA / <greek>S</greek>A  = 0.43</b>");
}

// The improved mean reads the improved project's elements with the same measures, and gives the
// area it was taken over; measures of other kinds change nothing.
TEST_F(UMediaEjemploTest, TheImprovedMeanReadsTheImprovedProjectAndGivesItsArea) {
  aislamiento({&M::aislaFachada});
  orm::make<MedidaMejoraHueco>()->set(M::conjunto, conjunto);
  orm::make<MedidaMejoraPT>()->set(M::conjunto, conjunto);
  Proyecto* mejorado = proyectoMejorado();
  cerramiento<FachadaExteriorConocida>(mejorado, "Fachada norte", 10.0, 0.25);
  cerramiento<FachadaExteriorConocida>(mejorado, "Fachada sur", 20.0, 0.25);
  cerramiento<CubiertaExteriorConocida>(mejorado, "Cubierta", 50.0, 2.0);
  const ConjuntoMedidaMejora::TransmitanciaMedia media = conjunto->get_UcasoMejorado();
  EXPECT_THAT(media.U, DoubleEq(0.25));
  EXPECT_THAT(media.superficie, DoubleEq(30.0));
  EXPECT_THAT(conjunto->get_UcasoBase(), DoubleNear(13.0 / 30.0, 1e-15));
  EXPECT_THAT(conjunto->get_UcasoMejorado_justificacion(),
              ::testing::EndsWith("<greek>S</greek>A = 30.0 <br/><br/>U<sub size=6 rise=3>media</sub> = "
                                  "<b><greek>S</greek>UA / <greek>S</greek>A  = 0.25</b>"));
}

// Names fill 30 characters inside the bold tags, counted on the name before its markup characters
// are escaped; numbers are rounded from the exact double, ties to even.
TEST_F(TransmitanciaMediaTest, NamesFillThirtyCharactersAndNumbersRoundTiesToEven) {
  cerramiento<FachadaExteriorConocida>(base, "A&B", 10.0, 0.125);
  cerramiento<FachadaExteriorConocida>(base, "Fachada principal del edificio norte", 10.0, 0.135);
  aislamiento({&M::aislaFachada});
  // 0.125 is a tie and goes to 0.12; 0.135 is stored a little above and goes to 0.14. The sums
  // come from the exact values: 1.25 prints 1.2 and 2.6 / 20 prints 0.13.
  EXPECT_EQ(conjunto->get_UcasoBase_justificacion(),
            kCabecera + linea("A&amp;B" + std::string(27, ' '), "0.12", "10.0") +
                linea("Fachada principal del edificio", "0.14", "10.0") +
                "<greek>S</greek>UA<sub size=6 rise=3>op</sub>=0.12 \u00B7 10.0 +0.14 \u00B7 10.0 = 2.6 <br/>"
                "<greek>S</greek>A<sub size=6 rise=3>op</sub>=10.0 +10.0 = 20.0 <br/>"
                "<greek>S</greek>A = 20.0 <br/>"
                "<br/>U<sub size=6 rise=3>media</sub> = <b><greek>S</greek>UA / <greek>S</greek>A  = 0.13</b>");
}

TEST_F(TransmitanciaMediaTest, OneElementWritesOneTermInEachSum) {
  cerramiento<FachadaExteriorConocida>(base, "M", 10.0, 0.125);
  aislamiento({&M::aislaFachada});
  EXPECT_THAT(conjunto->get_UcasoBase_justificacion(),
              ::testing::HasSubstr("\n<greek>S</greek>UA<sub size=6 rise=3>op</sub>=0.12 \u00B7 10.0 = 1.2 <br/>"
                                   "<greek>S</greek>A<sub size=6 rise=3>op</sub>=10.0 = 10.0 <br/>"));
}

// The flag table: which flags select an element of each family and contact.
struct CasoSeleccion {
  const char* tipo;
  const char* enContactoCon;
  std::set<const M::H::Bool*> seleccionan;
};
void PrintTo(const CasoSeleccion& c, std::ostream* os) {
  *os << c.tipo << " en contacto con " << c.enContactoCon << ", seleccionado por {";
  for (const M::H::Bool* f : c.seleccionan) *os << " " << f->name();
  *os << " }";
}

class SeleccionAislamientoTest : public ConjuntoJustificacionTest,
                                 public ::testing::WithParamInterface<CasoSeleccion> {};

TEST_P(SeleccionAislamientoTest, AnElementIsSelectedByTheFlagsOfItsFamilyAndContact) {
  const CasoSeleccion& c = GetParam();
  Cerramiento* e = cerramiento<CerramientoConocido>(base, "E", 10.0, 0.7);
  e->fijaElemento(c.tipo, c.enContactoCon, "Conocidas");
  for (const M::H::Bool* flag : {&M::aislaFachada, &M::aislaCubierta, &M::aislaSuelo, &M::aislaVertical,
                                 &M::aislaHorizontalSuperior, &M::aislaHorizontalInferior}) {
    SCOPED_TRACE(flag->name());
    for (MedidaMejora* m : conjunto->related(ConjuntoMedidaMejora::medidas)) m->delete_();
    aislamiento({flag});
    if (c.seleccionan.count(flag))
      EXPECT_THAT(conjunto->get_UcasoBase(), DoubleEq(0.7));
    else
      EXPECT_TRUE(fallaCon([&] { conjunto->get_UcasoBase(); }, core::ErrorKind::UserData,
                           std::string(kSinMedia) + "base: no tiene transmitancia media"));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Casos, SeleccionAislamientoTest,
    ::testing::Values(
        // Facades, roofs and floors are told by their family, whatever they touch but a party wall,
        // which loses no heat and no measure insulates.
        CasoSeleccion{"Fachada", "aire", {&M::aislaFachada}}, CasoSeleccion{"Fachada", "terreno", {&M::aislaFachada}},
        CasoSeleccion{"Fachada", "edificio", {}}, CasoSeleccion{"Cubierta", "aire", {&M::aislaCubierta}},
        CasoSeleccion{"Cubierta", "terreno", {&M::aislaCubierta}}, CasoSeleccion{"Suelo", "aire", {&M::aislaSuelo}},
        CasoSeleccion{"Suelo", "terreno", {&M::aislaSuelo}},
        CasoSeleccion{"Partición Interior", "vertical", {&M::aislaVertical}},
        CasoSeleccion{"Partición Interior", "horizontal superior", {&M::aislaHorizontalSuperior}},
        CasoSeleccion{"Partición Interior", "horizontal inferior", {&M::aislaHorizontalInferior}},
        // A partition touching anything else is never selected.
        CasoSeleccion{"Partición Interior", "aire", {}}, CasoSeleccion{"Partición Interior", "terreno", {}},
        CasoSeleccion{"Partición Interior", "edificio", {}},
        // Texts compare exactly.
        CasoSeleccion{"fachada", "aire", {}}, CasoSeleccion{"Partición Interior", "Vertical", {}}));

// Nothing to average is a user-data error naming the selected area, never an infinite mean or NaN.
TEST_F(TransmitanciaMediaTest, NoSelectedAreaIsAnErrorAndNoText) {
  const auto sinMedia = [&](const char* caso) {
    SCOPED_TRACE(caso);
    EXPECT_TRUE(fallaCon([&] { conjunto->get_UcasoBase(); }, core::ErrorKind::UserData,
                         std::string(kSinMedia) + "base: no tiene transmitancia media"));
    EXPECT_TRUE(fallaCon([&] { conjunto->get_UcasoBase_justificacion(); }, core::ErrorKind::UserData,
                         std::string(kSinMedia) + "base: no tiene transmitancia media"));
    EXPECT_TRUE(fallaCon([&] { conjunto->get_UcasoMejorado(); }, core::ErrorKind::UserData,
                         std::string(kSinMedia) + "mejorado: no tiene transmitancia media"));
  };
  Cerramiento* muro = cerramiento<FachadaExteriorConocida>(base, "Muro", 10.0, 0.5);
  cerramiento<FachadaExteriorConocida>(proyectoMejorado(), "Muro", 10.0, 0.5);
  sinMedia("sin medidas");
  orm::make<MedidaMejoraHueco>()->set(M::conjunto, conjunto);
  orm::make<MedidaMejoraPT>()->set(M::conjunto, conjunto);
  sinMedia("sin medidas de aislamiento");
  MedidaMejora* medida = aislamiento({});
  sinMedia("sin casillas");
  medida->set(M::aislaCubierta, true);
  sinMedia("sin cerramientos de la familia");
  medida->set(M::aislaFachada, true);
  // The openings cover the wall whole: it is selected, but adds no area.
  hueco(base, muro, "V", 10.0, 2.0);
  EXPECT_TRUE(fallaCon([&] { conjunto->get_UcasoBase(); }, core::ErrorKind::UserData,
                       std::string(kSinMedia) + "base: no tiene transmitancia media"));
  EXPECT_THAT(conjunto->get_UcasoMejorado().U, DoubleEq(0.5));
}

TEST_F(TransmitanciaMediaTest, WhatTheMeanCannotDoWithoutIsNamed) {
  Cerramiento* muro = cerramiento<FachadaExteriorConocida>(base, "Muro", 10.0, std::nullopt);
  aislamiento({&M::aislaFachada});
  const char* sinMejorado =
      "El conjunto de medidas de mejora «Envolvente» aún no tiene su proyecto mejorado: hay que convertirlo en caso "
      "base antes";
  EXPECT_TRUE(fallaCon([&] { conjunto->get_UcasoMejorado(); }, core::ErrorKind::UserData, sinMejorado));
  EXPECT_TRUE(fallaCon([&] { conjunto->get_UcasoMejorado_justificacion(); }, core::ErrorKind::UserData, sinMejorado));
  EXPECT_TRUE(fallaCon([&] { conjunto->get_UcasoBase_justificacion(); }, core::ErrorKind::UserData,
                       "Falta la transmitancia del cerramiento «Muro»"));
  muro->set(Cerramiento::uConocida, 0.5);
  muro->set(Cerramiento::superficie, Value());
  EXPECT_TRUE(
      fallaCon([&] { conjunto->get_UcasoBase(); }, core::ErrorKind::UserData, "Falta el dato «Superficie bruta [m²]»"));
}

}  // namespace
}  // namespace modeltest
