// The sample house's measure groups rated by the host stand-in, read through their sets.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "model/proyecto/datos.hpp"
#include "model/proyecto/medidas.hpp"
#include "model/proyecto/proyecto.hpp"
#include "model/proyecto/tarvo.hpp"
#include "error_esperado.hpp"
#include "model_fixture.hpp"
#include "tarvo/standin/muestra.hpp"

namespace modeltest {
namespace {

using model::ConjuntoMedidaMejora;
using model::MedidaMejora;
using model::Proyecto;
using model::Tarvo;

// The sample house with its two groups, rated, with its prices and floor area.
class GruposMuestraTest : public ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    tarvo::ArraysTarvo a = tarvo::viviendaMuestra();
    tarvo::gruposMedidasMuestra(a);
    proyecto = orm::make<Proyecto>();
    Tarvo& t = proyecto->tarvo();
    t.set(Tarvo::version, a.version);
    t.set(Tarvo::datosAdmin, a.datosAdmin);
    t.set(Tarvo::datosGen, a.datosGen);
    t.set(Tarvo::datosEnvolvente, a.datosEnvolvente);
    t.set(Tarvo::datosInstalaciones, a.datosInstalaciones);
    t.set(Tarvo::datosAnalisis, a.datosAnalisis);
    t.set(Tarvo::datosSombras, a.datosSombras);
    t.set(Tarvo::configuracionInforme, a.configuracionInforme);
    t.set(Tarvo::diccInformacionExtra, a.diccInformacionExtra);
    t.set(Tarvo::esEdificioExistente, a.esEdificioExistente);
    proyecto->importarDeTarvoCasoBaseDatosMinimosParaCalculo();
    proyecto->importarDeTarvoDatosGenerales();
    proyecto->importarDeTarvoPreciosEnergia();
    proyecto->calculoCalificacion();
    grupos = a.listadoConjuntosMMUsuario;
  }

  // A set read from the group at `posicion` against the rated house, its measures costing nothing
  // but the first, which costs `inversion` and keeps `mantenimiento` a year, every one for 30 years.
  ConjuntoMedidaMejora& conjunto(std::size_t posicion, double inversion, double mantenimiento) {
    const core::HostObject& grupo = grupos.list()[posicion].object();
    auto* c = orm::make<ConjuntoMedidaMejora>({orm::arg(ConjuntoMedidaMejora::nombre, core::hostText(grupo.get("nombre")))});
    c->set(ConjuntoMedidaMejora::proyecto, proyecto);
    c->importarDeTarvo(core::deepCopy(grupos.list()[posicion]),
                       proyecto->tarvo().miembro(Tarvo::datosAnalisis).list()[2]);
    bool primera = true;
    for (MedidaMejora* m : c->related(ConjuntoMedidaMejora::medidas)) {
      m->set(MedidaMejora::inversion, primera ? inversion : 0.0);
      m->set(MedidaMejora::costeMantenimiento, primera ? mantenimiento : 0.0);
      m->set(MedidaMejora::vidaUtil, 30.0);
      primera = false;
    }
    EXPECT_FALSE(primera) << "the group gave the set no measure";
    return *c;
  }

  Proyecto* proyecto = nullptr;
  Value grupos;
};

// Insulation, windows and bridges lower the heating demand and the energy, its cost with them, and
// pay back within their life; the heat pump leaves the demand and lowers the energy.
TEST_F(GruposMuestraTest, RatedSetsMoveTheIndicatorsTheRightWay) {
  ConjuntoMedidaMejora& envolvente = conjunto(0, 24400.0, 0.0);
  envolvente.calculoCalificacion();
  EXPECT_GT(envolvente.porcAhorroDdaBrutaCal(), 20.0);
  EXPECT_GT(envolvente.porcAhorroDdaNetaCal(), 20.0);
  EXPECT_GT(envolvente.porcReduccionEnPrimNoRen(), 0.0);
  EXPECT_GT(envolvente.ahorroEnPrimNoRen(), 0.0);
  EXPECT_LT(envolvente.costeEnergeticoAnual(), proyecto->costeEnergeticoAnual());
  EXPECT_GT(envolvente.ahorroEconomicoAnual(), 0.0);
  EXPECT_GT(envolvente.ahorroEconomicoRealAnual(), 0.0);
  EXPECT_EQ(envolvente.inversion(), 24400.0);
  const Value van = envolvente.van();
  ASSERT_TRUE(van.isReal()) << core::toRepr(van);
  EXPECT_TRUE(envolvente.tir().isReal()) << core::toRepr(envolvente.tir());
  const Value payBack = envolvente.payBack();
  ASSERT_TRUE(payBack.isReal() || payBack.isInt()) << core::toRepr(payBack);
  EXPECT_GT(payBack.asReal(), 0.0);
  EXPECT_LT(payBack.asReal(), 30.0);

  ConjuntoMedidaMejora& instalaciones = conjunto(1, 9000.0, 150.0);
  instalaciones.calculoCalificacion();
  EXPECT_DOUBLE_EQ(instalaciones.porcAhorroDdaBrutaCal(), 0.0);
  EXPECT_GT(instalaciones.porcReduccionEnPrimNoRen(), 0.0);
  // An investment the saving never repays has no payback.
  ConjuntoMedidaMejora& ruinosa = conjunto(1, 1e9, 150.0);
  ruinosa.calculoCalificacion();
  EXPECT_TRUE(ruinosa.payBack().isNull());
}

// A host row holding a datum the rating refuses (the house's boiler with a seasonal efficiency of
// 1e308 %): neither the house nor the set's improved building can be rated, and the set's figures
// are refused with the rating's message, which names the datum and its generator.
TEST_F(GruposMuestraTest, AnUnratableImprovedBuildingNamesTheDatumAtFault) {
  bool danada = false;
  for (const Value& grupo : proyecto->tarvo().miembro(Tarvo::datosInstalaciones).list())
    for (const Value& fila : grupo.list())
      if (core::hostText(fila.list().at(0)) == "Caldera de apoyo") {
        fila.list().at(2).list().at(1) = Value(1e308);
        danada = true;
      }
  ASSERT_TRUE(danada);
  proyecto->tarvo().calculoCalificacion();
  ConjuntoMedidaMejora& envolvente = conjunto(0, 24400.0, 0.0);
  envolvente.calculoCalificacion();
  EXPECT_TRUE(fallaCon([&] { (void)envolvente.porcAhorroDdaBrutaCal(); }, core::ErrorKind::UserData,
                       "No hay resultados del conjunto de medidas de mejora «Envolvente»: El edificio no se puede "
                       "calificar:\n- El dato «Rendimiento estacional de calefacción (%)» del generador «Caldera de "
                       "apoyo» es 1e+308 y debe ser un número mayor que 0 y no mayor que 1000."));
}

// The heat pump set's improved project is built from its rated group when a comparison first needs
// it, and used again while the group keeps the measures it was built from; other measures in the
// group, or a project linked without a note of what it was built from, build it anew, and a rating
// that fails reaches the caller with the project as it was.
TEST_F(GruposMuestraTest, EquipmentChangesBuildTheImprovedProjectWhenItsMeasuresChange) {
  ConjuntoMedidaMejora& instalaciones = conjunto(1, 9000.0, 150.0);
  const auto acs = instalaciones.get_cambios_equipos_ACS_Cal();
  Proyecto* primero = instalaciones.parent(ConjuntoMedidaMejora::proyectoMejorado);
  ASSERT_NE(primero, nullptr);
  EXPECT_FALSE(acs.quitados.empty());
  EXPECT_FALSE(acs.anadidos.empty());
  const bool bombaAnadida = std::any_of(acs.anadidos.begin(), acs.anadidos.end(), [](const auto& clave) {
    return std::find(clave.begin(), clave.end(), "Bomba de Calor") != clave.end();
  });
  EXPECT_TRUE(bombaAnadida);
  instalaciones.get_cambios_equipos_Cal();
  EXPECT_EQ(instalaciones.parent(ConjuntoMedidaMejora::proyectoMejorado), primero);

  // Other measures in the group: built again, once.
  core::HostObject& grupo = instalaciones.value(ConjuntoMedidaMejora::conjuntoTarvo).object();
  grupo.set("mejoras", Value::makeList({Value::makeList(), Value::makeList({Value::bytes(""), Value::makeList(), false})}));
  instalaciones.get_cambios_equipos_ACS();
  Proyecto* segundo = instalaciones.parent(ConjuntoMedidaMejora::proyectoMejorado);
  EXPECT_NE(segundo, primero);
  instalaciones.get_cambios_equipos_ACS();
  EXPECT_EQ(instalaciones.parent(ConjuntoMedidaMejora::proyectoMejorado), segundo);

  // A project linked without a note, and a rating that fails on the way.
  auto* suelto = orm::make<Proyecto>();
  instalaciones.set(ConjuntoMedidaMejora::proyectoMejorado, Value(suelto));
  instalaciones.remove(ConjuntoMedidaMejora::mejorasProyectoMejorado);
  HostFalso& host = instalarHostFalso();
  host.failOn("grupoMedidasMejora.calificacion", "la calificación falla");
  EXPECT_TRUE(fallaCon([&] { instalaciones.get_cambios_equipos_ACS(); }, core::ErrorKind::Internal,
                       "la calificación falla"));
  EXPECT_EQ(instalaciones.parent(ConjuntoMedidaMejora::proyectoMejorado), suelto);
  host.clearFailures();
  instalaciones.get_cambios_equipos_ACS();
  EXPECT_NE(instalaciones.parent(ConjuntoMedidaMejora::proyectoMejorado), suelto);
}

}  // namespace
}  // namespace modeltest
