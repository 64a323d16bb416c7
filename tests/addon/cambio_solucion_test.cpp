// A maker's measure made the catalogue solution of a type: what it takes from the type's template,
// what it keeps of its own, and a type the catalogue lacks.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "addon/medidas_fabricante.hpp"
#include "addon/productos.hpp"
#include "core/errors.hpp"
#include "model/envolvente/fachadas.hpp"
#include "support/complemento_fixture.hpp"

namespace addon {
namespace {

using core::Value;
using model::MedidaMejora;
using M = MedidaFabricante;

class CambioSolucionTest : public modeltest::ComplementoTest {
 protected:
  void SetUp() override {
    ComplementoTest::SetUp();
    ArgumentosAislamientoFabricante sate;
    sate.nombre = "Fachada aislada por el exterior";
    sate.nombreMMFinal = "SATE de lana mineral";
    sate.tipoSolucion = "Sate";
    sate.descripcion = "Aislamiento por fuera";
    sate.ventajas = {"Corrige los puentes térmicos"};
    sate.costeUnitario = 62.5;
    sate.vidaUtil = 40;
    sate.imagen = "sate.jpg";
    sate.porExterior = true;
    sate.url = "http://127.0.0.1/sate";
    sate.nuevosPT = {0.15, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1};
    sate.aislaFachada = true;
    sate.aislaCubierta = false;
    sate.aislaSuelo = false;
    sate.aislaVertical = true;
    sate.aislaHorizontalSuperior = false;
    sate.aislaHorizontalInferior = false;
    sate.id = 1;
    ArgumentosAislamientoFabricante cubierta = sate;
    cubierta.nombre = "Cubierta por el interior";
    cubierta.nombreMMFinal = "Cubierta con placa";
    cubierta.tipoSolucion = "CubiertaInterior";
    cubierta.descripcion = "Bajo el forjado";
    cubierta.ventajas = {};
    cubierta.costeUnitario = 30.0;
    cubierta.vidaUtil = 30;
    cubierta.imagen = "";
    cubierta.porExterior = false;
    cubierta.url = "";
    cubierta.nuevosPT = {"", "", "", "", "", "", ""};
    cubierta.aislaFachada = false;
    cubierta.aislaCubierta = true;
    cubierta.aislaVertical = false;
    cubierta.aislaHorizontalSuperior = true;
    cubierta.id = 8;
    soluciones = {{TipoSolucion::Sate, &nuevaMedidaMejoraAislamientoFabricante(sate)},
                  {TipoSolucion::CubiertaInterior, &nuevaMedidaMejoraAislamientoFabricante(cubierta)}};
  }

  // The members a template carries, for comparing a measure with its template.
  static void comoPlantilla(const M& medida, const M& plantilla) {
    const orm::Handle* miembros[] = {&MedidaMejora::nombre,
                                     &M::nombreMMFinal,
                                     &M::tipoSolucion,
                                     &M::descripcion,
                                     &M::ventajas,
                                     &M::costeUnitario,
                                     &MedidaMejora::vidaUtil,
                                     &M::imagen,
                                     &M::url,
                                     &MedidaMejora::porExterior,
                                     &MedidaMejora::aislaFachada,
                                     &MedidaMejora::aislaCubierta,
                                     &MedidaMejora::aislaSuelo,
                                     &MedidaMejora::aislaVertical,
                                     &MedidaMejora::aislaHorizontalSuperior,
                                     &MedidaMejora::aislaHorizontalInferior};
    for (const orm::Handle* h : miembros)
      EXPECT_EQ(medida.orm::Model::value(*h), plantilla.orm::Model::value(*h)) << h->name();
    for (const auto* pt : MedidaMejora::nuevosPT) EXPECT_EQ(medida.value(*pt), plantilla.value(*pt)) << pt->name();
    EXPECT_EQ(medida.id(), plantilla.id());
  }

  std::map<TipoSolucion, M*> soluciones;
};

// The measure becomes its type's template, again and again, whatever it held (the same type
// included), and keeps its set, elements and chosen products; the cost then finds the price of the
// new solution by its catalogue ID.
TEST_F(CambioSolucionTest, TheMeasureTakesTheTemplateAndKeepsItsSetElementsAndProducts) {
  model::ConjuntoMedidaMejora& conjunto = nuevoConjunto("Fachadas", modeltest::grupoHostVacio("Fachadas"));
  M& medida = *orm::make<MedidaMejoraAislamientoFabricante>();
  medida.set(MedidaMejora::conjunto, &conjunto);
  auto producto = std::make_shared<Producto>("Lana mineral", std::vector<double>{6.0}, 0.035, "");
  producto->id = 4;
  producto->espesor = 6.0;
  auto* elemento = orm::make<model::FachadaExteriorConocida>();
  medida.set(M::productoSeleccionado, Value(static_cast<core::RecordBase*>(producto.get())));
  medida.set(M::elementos, Value::makeList({Value(static_cast<core::RecordBase*>(elemento))}));

  const TipoSolucion tipos[] = {TipoSolucion::Sate, TipoSolucion::CubiertaInterior, TipoSolucion::CubiertaInterior,
                                TipoSolucion::Sate};
  for (const TipoSolucion tipo : tipos) {
    SCOPED_TRACE(orm::choiceText(tipo));
    medida.set(M::nombreMMFinal, "cambiado por el usuario");
    medida.OnCambioSolucion(soluciones, tipo);
    comoPlantilla(medida, *soluciones.at(tipo));
    EXPECT_EQ(medida.parent(MedidaMejora::conjunto), &conjunto);
    EXPECT_EQ(medida.aislamientoElegido(), producto.get());
    ASSERT_EQ(medida.value(M::elementos).items().size(), 1u);
    EXPECT_EQ(medida.value(M::elementos).items()[0].record(), elemento);
  }
  medida.OnCambioSolucion(soluciones, addon::TipoSolucion::CubiertaInterior);
  auto precio = std::make_shared<PrecioSolucionAislamiento>();
  precio->idSolucion = 8;
  precio->idAislamiento = 4;
  precio->idPlaca = Value();
  precio->idAcabado = Value();
  precio->costeUnitario = 30.0;
  const auto coste = medida.OnCalcularCosteMedida({precio});
  ASSERT_TRUE(coste.has_value());
  EXPECT_DOUBLE_EQ(*coste, 30.0);
}

TEST_F(CambioSolucionTest, ATypeTheCatalogueLacksIsTheUsersErrorAndChangesNothing) {
  M& medida = *orm::make<MedidaMejoraAislamientoFabricante>();
  medida.OnCambioSolucion(soluciones, addon::TipoSolucion::Sate);
  try {
    medida.OnCambioSolucion(soluciones, addon::TipoSolucion::SueloInterior);
    ADD_FAILURE() << "sin error";
  } catch (const core::UserDataError& e) {
    EXPECT_EQ(std::string(e.what()), "El catálogo no tiene ninguna solución del tipo «SueloInterior»");
  }
  comoPlantilla(medida, *soluciones.at(addon::TipoSolucion::Sate));
}

TEST_F(CambioSolucionTest, AWindowMeasureTakesItsTemplatesGlassesFramesAndPrices) {
  auto vidrio = std::make_shared<ProductoVidrio>();
  ArgumentosHuecoFabricante a;
  a.nombre = "Vidrio y marco";
  a.descripcion = "Doble vidrio";
  a.descripcionResumen = "Vidrio y marco";
  a.tipoSolucion = "VidrioYMarcoTerciario";
  a.ventajas = {"Menos condensaciones"};
  a.costeUnitario = 0;
  a.vidaUtil = 30;
  a.imagen = "";
  a.url = "";
  a.listadoVidrios = {vidrio};
  M& plantilla = nuevaMedidaMejoraHuecoFabricante(a);
  M& medida = *orm::make<MedidaMejoraHuecoFabricante>();
  medida.OnCambioSolucion({{TipoSolucion::VidrioYMarcoTerciario, &plantilla}}, TipoSolucion::VidrioYMarcoTerciario);
  EXPECT_EQ(medida.value(M::tipoSolucion), Value("VidrioYMarcoTerciario"));
  EXPECT_EQ(medida.value(M::descripcionResumen), Value("Vidrio y marco"));
  EXPECT_EQ(medida.value(M::listadoVidrios), plantilla.value(M::listadoVidrios));
  EXPECT_EQ(medida.value(MedidaMejora::vidaUtil), Value(30));
  EXPECT_EQ(medida.id(), plantilla.id());
  // A window measure is never made an insulation solution.
  EXPECT_THROW(medida.OnCambioSolucion(soluciones, addon::TipoSolucion::Sate), core::InternalError);
}

}  // namespace
}  // namespace addon
