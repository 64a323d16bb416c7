// The renovated elements of a set with their areas and U's before and after, and the mean U of the
// families it insulates, on a base project and an improved one built by hand.
#include "resultados/elementos.hpp"

#include <gtest/gtest.h>

#include "conjuntos/justificacion_fixture.hpp"
#include "model/envolvente/cubiertas.hpp"
#include "model/envolvente/fachadas.hpp"
#include "model/proyecto/cte2020.hpp"

namespace resultados {
namespace {

using namespace model;
using ElementosVistaTest = modeltest::ConjuntoJustificacionTest;

// A wall M1 of 16.75 m² with a window V1 of 4.5 m², both improved; a wall M2 left as it was; a roof
// the improved project no longer has, which nothing shows renovated. The wall counts its area net of
// the window.
TEST_F(ElementosVistaTest, RenovatedElementsCarryTheirAreaAndBothTransmittances) {
  Cerramiento* m1 = cerramiento<FachadaExteriorConocida>(base, "M1", 16.75, 1.0);
  hueco(base, m1, "V1", 4.5, 3.0);
  cerramiento<FachadaExteriorConocida>(base, "M2", 233.25, 0.8);
  cerramiento<CubiertaExteriorConocida>(base, "C1", 40.0, 2.0);
  Proyecto* mejorado = proyectoMejorado();
  Cerramiento* m1Mejorado = cerramiento<FachadaExteriorConocida>(mejorado, "M1", 16.75, 0.5);
  hueco(mejorado, m1Mejorado, "V1", 4.5, 1.5);
  cerramiento<FachadaExteriorConocida>(mejorado, "M2", 233.25, 0.8);

  const std::vector<ElementoRehabilitado> elementos = elementosRehabilitados(*conjunto);
  ASSERT_EQ(elementos.size(), 2u);
  const struct {
    TipoElemento tipo;
    const char* nombre;
    double superficie, antes;
    std::optional<double> despues;
  } esperados[] = {
      {TipoElemento::Hueco, "V1", 4.5, 3.0, 1.5},
      {TipoElemento::Cerramiento, "M1", 12.25, 1.0, 0.5},
  };
  for (std::size_t i = 0; i < elementos.size(); ++i) {
    SCOPED_TRACE(esperados[i].nombre);
    EXPECT_EQ(elementos[i].tipo, esperados[i].tipo);
    EXPECT_EQ(elementos[i].nombre, esperados[i].nombre);
    EXPECT_DOUBLE_EQ(elementos[i].superficie, esperados[i].superficie);
    EXPECT_DOUBLE_EQ(elementos[i].Uantes, esperados[i].antes);
    EXPECT_EQ(elementos[i].Udespues.has_value(), esperados[i].despues.has_value());
    if (esperados[i].despues) { EXPECT_DOUBLE_EQ(*elementos[i].Udespues, *esperados[i].despues); }
  }
}

// Facades of 10 m² at 0.5 and 20 m² at 0.4 insulated to 0.25 and 0.2: (5 + 8) / 30 before, (2.5 + 4)
// / 30 after, over 30 m².
TEST_F(ElementosVistaTest, TheMeanUOfTheInsulatedFamiliesBeforeAndAfter) {
  cerramiento<FachadaExteriorConocida>(base, "Norte", 10.0, 0.5);
  cerramiento<FachadaExteriorConocida>(base, "Sur", 20.0, 0.4);
  aislamiento({&MedidaMejora::aislaFachada});
  // Without the improved project the mean after has none, and the model says why.
  TransmitanciasMedias U = transmitanciasMedias(*conjunto);
  EXPECT_DOUBLE_EQ(U.antes.valor.value_or(-1), 13.0 / 30.0);
  EXPECT_FALSE(U.despues.valor);
  EXPECT_FALSE(U.despues.motivo.empty());
  EXPECT_EQ(U.superficie.motivo, U.despues.motivo);

  Proyecto* mejorado = proyectoMejorado();
  cerramiento<FachadaExteriorConocida>(mejorado, "Norte", 10.0, 0.25);
  cerramiento<FachadaExteriorConocida>(mejorado, "Sur", 20.0, 0.2);
  U = transmitanciasMedias(*conjunto);
  EXPECT_DOUBLE_EQ(U.despues.valor.value_or(-1), 6.5 / 30.0);
  EXPECT_DOUBLE_EQ(U.superficie.valor.value_or(-1), 30.0);
}

// An element's stored checks read as verdicts through their handles: the HS1 field keeps the text
// "faltanDatos" as it is stored, and reads as missing data.
TEST_F(ElementosVistaTest, AnElementsStoredChecksReadAsVerdicts) {
  Cerramiento* e = cerramiento<FachadaExteriorConocida>(base, "M1", 10.0, 1.0);
  const auto& hs1 = Cerramiento::CTE2020_cumpleHS1_condensacionesIntersticiales;
  const auto& he1 = Cerramiento::CTE2020_cumpleHE1_ULimite;
  EXPECT_EQ(cumplimiento(*e, hs1), Cumplimiento::SinValor);
  e->set(hs1, valorCumplimiento(Cumplimiento::FaltanDatos));
  EXPECT_EQ(e->value(hs1), core::Value("faltanDatos"));
  EXPECT_EQ(cumplimiento(*e, hs1), Cumplimiento::FaltanDatos);
  e->set(he1, false);
  EXPECT_EQ(cumplimiento(*e, he1), Cumplimiento::NoCumple);
  e->set(he1, true);
  EXPECT_EQ(cumplimiento(*e, he1), Cumplimiento::Cumple);
}

}  // namespace
}  // namespace resultados
