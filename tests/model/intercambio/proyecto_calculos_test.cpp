// The whole-project conversion of the envelope to the known mode (which classes, in which order,
// twice), and the removal of the installations that cover given services (which generators go,
// which areas are cleared, nothing left dangling).
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "envolvente_fixture.hpp"
#include "model/envolvente/cubiertas.hpp"
#include "model/envolvente/fachadas.hpp"
#include "model/envolvente/huecos.hpp"
#include "model/envolvente/particiones.hpp"
#include "model/envolvente/suelos.hpp"
#include "model/instalaciones/generadores.hpp"
#include "model/instalaciones/iluminacion.hpp"
#include "model/instalaciones/instalaciones.hpp"
#include "model/proyecto/proyecto.hpp"
#include "model/proyecto/zonas.hpp"
#include "model_fixture.hpp"

namespace modeltest {
namespace {

using namespace model;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;
using C = Cerramiento;
using P = Proyecto;
using EG = EquipoGeneracion;

// "<class>:<name>" of each record of a list, in order.
template <class T>
std::vector<std::string> claseYNombre(const std::vector<T*>& registros, const orm::Handle& nombre) {
  std::vector<std::string> out;
  for (const T* r : registros) out.push_back(std::string(r->className()) + ":" + r->value(nombre).text());
  return out;
}

class ConversionConocidosTest : public ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    p = proyectoEn(3, "D3", "Y");
  }
  template <class T>
  Model* elemento(const char* nombre, const char* orientacion = "Sur") {
    Model* e = orm::make<T>({orm::arg(C::proyecto, p), orm::arg(C::nombre, nombre), orm::arg(C::superficie, 10.0)});
    if (*orientacion) e->set(C::orientacion, orientacion);
    return e;
  }
  template <class T>
  Hueco* hueco(Model* en, const char* nombre, Kwargs propios) {
    Kwargs kw = {orm::arg(Hueco::proyecto, p),       orm::arg(Hueco::cerramiento, en), orm::arg(Hueco::nombre, nombre),
                 orm::arg(Hueco::longitud, 1.5),     orm::arg(Hueco::altura, 1.2),     orm::arg(Hueco::porcMarco, 25.0),
                 orm::arg(Hueco::permeabilidad, 9.0), orm::arg(Hueco::absortividad, 0.6)};
    for (auto& a : propios) kw.push_back(std::move(a));
    return orm::make<T>(kw);
  }
  Hueco* ventanaEstimada(Model* en, const char* nombre) {
    return hueco<HuecoEstimado>(
        en, nombre, {orm::arg(Hueco::tipoVidrio, "Doble bajo emisivo"), orm::arg(Hueco::tipoMarco, "PVC")});
  }
  Hueco* puertaEstimada(Model* en, const char* nombre) {
    Hueco* h = hueco<PuertaEstimada>(en, nombre, {orm::arg(Hueco::tipoMarco, "Madera")});
    h->set(Hueco::porcMarco, 100.0);
    return h;
  }
  Hueco* ventanaConocida(Model* en, const char* nombre) {
    return hueco<HuecoConocido>(en, nombre,
                                {orm::arg(Hueco::UvidrioConocido, 2.0), orm::arg(Hueco::GvidrioConocido, 0.6),
                                 orm::arg(Hueco::UmarcoConocido, 3.2)});
  }
  std::vector<std::string> elementos() const { return claseYNombre(p->related(P::cerramientos), C::nombre); }
  std::vector<std::string> huecos() const { return claseYNombre(p->related(P::huecos), Hueco::nombre); }

  Proyecto* p = nullptr;
};

// Each converted record leaves its place and its twin lands last, in the order of the backward
// walk; classes outside the list (walls against the ground, party walls, known ones) keep theirs.
TEST_F(ConversionConocidosTest, TwinsLandLastInTheOrderOfTheBackwardWalk) {
  Model* a = elemento<FachadaExteriorDefecto>("A");
  Model* b = elemento<CubiertaExteriorConocida>("B", "");
  b->set(C::uConocida, 0.4);
  elemento<SueloExteriorDefecto>("C", "");
  elemento<FachadaTerrenoDefecto>("D", "");
  Model* m = orm::make<Medianera>({orm::arg(C::proyecto, p), orm::arg(C::nombre, "M"), orm::arg(C::superficie, 8.0),
                                   orm::arg(C::masaDelMuro, 250.0)});
  elemento<FachadaTerrenoEstimada>("E", "");
  ventanaEstimada(a, "Ventana");
  puertaEstimada(a, "Puerta");
  Hueco* k = ventanaConocida(b, "Lucernario");

  p->convertirACerramientosConocidos();

  EXPECT_THAT(elementos(), ElementsAre("CubiertaExteriorConocida:B", "FachadaTerrenoDefecto:D", "Medianera:M",
                                       "FachadaTerrenoEstimada:E", "SueloExteriorConocida:C",
                                       "FachadaExteriorConocida:A"));
  EXPECT_EQ(p->related(P::cerramientos)[0], b);
  EXPECT_EQ(p->related(P::cerramientos)[2], m);
  // The openings were made known first, and the facade's twin then took them over.
  EXPECT_THAT(huecos(), ElementsAre("HuecoConocido:Lucernario", "HuecoConocido:Puerta", "HuecoConocido:Ventana"));
  EXPECT_EQ(p->related(P::huecos)[0], k);
  Cerramiento* gemeloA = p->related(P::cerramientos).back();
  EXPECT_THAT(claseYNombre(gemeloA->related(C::huecos), Hueco::nombre),
              UnorderedElementsAre("HuecoConocido:Puerta", "HuecoConocido:Ventana"));
  EXPECT_EQ(orm::objects<Hueco>().all()->size(), 3u);
  EXPECT_EQ(orm::objects<Cerramiento>().all()->size(), 6u);

  // Nothing is left to convert: a second call changes nothing, to the same records.
  const std::vector<Cerramiento*> antes = p->related(P::cerramientos);
  const std::vector<Hueco*> huecosAntes = p->related(P::huecos);
  p->convertirACerramientosConocidos();
  EXPECT_EQ(p->related(P::cerramientos), antes);
  EXPECT_EQ(p->related(P::huecos), huecosAntes);
}

TEST_F(ConversionConocidosTest, EveryClassOfTheListAndOnlyThose) {
  // Each element of a converted class has its own twin; the others stay, whatever twin they have
  // on their own.
  struct Row {
    const orm::ClassInfo& clase;
    const char* clasesTrasConvertir;
  } rows[] = {
      {orm::info<FachadaExteriorDefecto>(), "FachadaExteriorConocida"},
      {orm::info<CubiertaExteriorDefecto>(), "CubiertaExteriorConocida"},
      {orm::info<SueloExteriorDefecto>(), "SueloExteriorConocida"},
      {orm::info<SueloTerrenoDefecto>(), "SueloTerrenoConocido"},
      {orm::info<ParticionInteriorVerticalDefecto>(), "ParticionInteriorVerticalConocida"},
      {orm::info<FachadaTerrenoDefecto>(), "FachadaTerrenoDefecto"},
      {orm::info<FachadaExteriorConocida>(), "FachadaExteriorConocida"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.clase.name());
    Model* e = r.clase.construct({orm::arg(C::proyecto, p), orm::arg(C::nombre, "X"), orm::arg(C::superficie, 10.0)});
    if (r.clase.declares(C::uConocida)) e->set(C::uConocida, 0.5);
    p->convertirACerramientosConocidos();
    ASSERT_EQ(p->related(P::cerramientos).size(), 1u);
    EXPECT_EQ(p->related(P::cerramientos)[0]->className(), r.clasesTrasConvertir);
    EXPECT_EQ(p->related(P::cerramientos)[0]->value(C::nombre), Value("X"));
    p->related(P::cerramientos)[0]->delete_();
  }
}

TEST_F(ConversionConocidosTest, ProjectsWithoutOpeningsOrWithoutAnything) {
  elemento<FachadaExteriorDefecto>("A");
  ASSERT_FALSE(p->holds(P::huecos));
  p->convertirACerramientosConocidos();
  EXPECT_THAT(elementos(), ElementsAre("FachadaExteriorConocida:A"));

  Proyecto* vacio = orm::make<Proyecto>();
  vacio->convertirACerramientosConocidos();
  EXPECT_FALSE(vacio->holds(P::cerramientos));
  EXPECT_FALSE(vacio->holds(P::huecos));
}

// --- removal of the installations that cover given services ---

class EliminaInstalacionesTest : public ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    p = orm::make<Proyecto>();
    zona = orm::make<Zona>({orm::arg(Zona::nombre, "Z"), orm::arg(Zona::proyecto, p)});
  }
  // A generator of the project and the zone, serving the flags given, with every area at 100 m².
  Model* generador(const char* nombre, bool acs, bool cal, bool ref) {
    Model* g = orm::make<CalderaEstimada>();
    g->set(Instalacion::nombre, nombre);
    g->set(EG::servicioACS, acs);
    g->set(EG::servicioCal, cal);
    g->set(EG::servicioRef, ref);
    for (const auto* h : {&EG::supACS, &EG::supCal, &EG::supRef}) g->set(*h, 100.0);
    g->set(Instalacion::proyecto, p);
    g->set(Instalacion::zona, zona);
    return g;
  }
  std::vector<std::string> nombres(const std::vector<Instalacion*>& lista) const {
    std::vector<std::string> out;
    for (const Instalacion* i : lista) out.push_back(i->value(Instalacion::nombre).text());
    return out;
  }
  static std::string entero(const Value& v) { return std::to_string(static_cast<int>(v.asReal())); }
  // "<name> <supACS> <supCal> <supRef>" of every generator the project keeps.
  std::vector<std::string> areas() const {
    std::vector<std::string> out;
    for (const Instalacion* i : p->related(P::instalaciones))
      if (const auto* g = dynamic_cast<const EquipoGeneracion*>(i))
        out.push_back(g->value(Instalacion::nombre).text() + " " + entero(g->value(EG::supACS)) + " " +
                      entero(g->value(EG::supCal)) + " " + entero(g->value(EG::supRef)));
    return out;
  }

  Proyecto* p = nullptr;
  Model* zona = nullptr;
};

// One generator of each combination of flags, the ones with no flag and with hot water and
// cooling included, against every request.
TEST_F(EliminaInstalacionesTest, WhatEachRequestRemovesAndWhichAreasItClears) {
  struct Row {
    const char* caso;
    bool acs, cal, ref;
    std::vector<std::string> quedan;
  } rows[] = {
      {"hot water",
       true,
       false,
       false,
       {"ninguno 100 100 100", "cal 100 100 100", "ref 100 100 100", "mixto2 0 100 100", "clima 100 100 100",
        "mixto3 0 100 100", "acsRef 0 100 100"}},
      {"heating",
       false,
       true,
       false,
       {"ninguno 100 100 100", "acs 100 100 100", "ref 100 100 100", "mixto2 100 0 100", "clima 100 0 100",
        "mixto3 100 0 100", "acsRef 100 100 100"}},
      {"cooling",
       false,
       false,
       true,
       {"ninguno 100 100 100", "acs 100 100 100", "cal 100 100 100", "mixto2 100 100 100", "clima 100 100 0",
        "mixto3 100 100 0", "acsRef 100 100 0"}},
      {"hot water and heating",
       true,
       true,
       false,
       {"ninguno 100 100 100", "ref 100 100 100", "clima 100 0 100", "mixto3 0 0 100", "acsRef 0 100 100"}},
      {"heating and cooling",
       false,
       true,
       true,
       {"ninguno 100 100 100", "acs 100 100 100", "mixto2 100 0 100", "mixto3 100 0 0", "acsRef 100 100 0"}},
      {"hot water and cooling",
       true,
       false,
       true,
       {"ninguno 100 100 100", "cal 100 100 100", "mixto2 0 100 100", "clima 100 100 0", "mixto3 0 100 0"}},
      {"all three",
       true,
       true,
       true,
       {"ninguno 100 100 100", "mixto2 0 0 100", "clima 100 0 0", "acsRef 0 100 0"}},
      // No service asked: only the generators that serve nothing go.
      {"none",
       false,
       false,
       false,
       {"acs 100 100 100", "cal 100 100 100", "ref 100 100 100", "mixto2 100 100 100", "clima 100 100 100",
        "mixto3 100 100 100", "acsRef 100 100 100"}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.caso);
    for (Instalacion* i : p->related(P::instalaciones)) i->delete_();
    generador("ninguno", false, false, false);
    generador("acs", true, false, false);
    generador("cal", false, true, false);
    generador("ref", false, false, true);
    generador("mixto2", true, true, false);
    generador("clima", false, true, true);
    generador("mixto3", true, true, true);
    generador("acsRef", true, false, true);
    p->eliminaTodasLasInstalacionesQueCubrenLosServicios(r.acs, r.cal, r.ref);
    EXPECT_EQ(areas(), r.quedan);
    // The removed ones are deleted: neither the project, nor the zone, nor the registry has them.
    EXPECT_EQ(nombres(orm::as<Zona>(zona)->related(Zona::instalaciones)), nombres(p->related(P::instalaciones)));
    EXPECT_EQ(orm::objects<CalderaEstimada>().all()->size(), r.quedan.size());
    // A second call removes nothing more.
    p->eliminaTodasLasInstalacionesQueCubrenLosServicios(r.acs, r.cal, r.ref);
    EXPECT_EQ(areas(), r.quedan);
  }
}

TEST_F(EliminaInstalacionesTest, ClearingHotWaterLeavesNoHotWaterOnlyGroupAndNeverTouchesOtherKinds) {
  Model* luz = orm::make<IluminacionConocida>();
  luz->set(Instalacion::nombre, "Luz");
  luz->set(Instalacion::proyecto, p);
  Model* acs = generador("Caldera ACS", true, false, false);
  orm::make<DepositoAcumulacionDefecto>()->set(DepositoAcumulacion::equipoGeneracion, Value(acs));
  Model* mixta = generador("Caldera mixta", true, true, false);
  Model* bomba = generador("Bomba de calor", false, true, true);
  p->eliminaTodasLasInstalacionesQueCubrenLosServicios(true);
  // The removed generator's tank goes with it.
  EXPECT_TRUE(orm::objects<DepositoAcumulacionDefecto>().all()->empty());
  EXPECT_THAT(p->getInstalacionesSgServicio(true, false, false), IsEmpty());
  EXPECT_THAT(nombres(p->related(P::instalaciones)), ElementsAre("Luz", "Caldera mixta", "Bomba de calor"));
  EXPECT_EQ(p->related(P::instalaciones)[0], luz);
  EXPECT_EQ(mixta->value(EG::supACS), Value(0.0));
  EXPECT_EQ(mixta->value(EG::supCal), Value(100.0));
  EXPECT_EQ(mixta->value(EG::servicioACS), Value(true));
  EXPECT_EQ(bomba->value(EG::supACS), Value(100.0));
  p->eliminaTodasLasInstalacionesQueCubrenLosServicios(true, true, true);
  EXPECT_EQ(p->related(P::instalaciones)[0], luz);

  // No installation at all, or none that is a generator: nothing changes and nothing fails.
  Proyecto* sinInstalaciones = orm::make<Proyecto>();
  sinInstalaciones->eliminaTodasLasInstalacionesQueCubrenLosServicios(true, true, true);
  EXPECT_FALSE(sinInstalaciones->holds(P::instalaciones));
}

}  // namespace
}  // namespace modeltest
