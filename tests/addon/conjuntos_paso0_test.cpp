// What step 0 does on an add-on set: a measure put back where the one it replaces stood, a set
// restored from its undo copy, the element kinds it improves, its save of the elements' previous
// values and a deletion that gives them back only to the set's own copies of its elements.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "addon/conjuntos_complemento.hpp"
#include "addon/estado.hpp"
#include "addon/medidas_fabricante.hpp"
#include "addon/proyecto_complemento.hpp"
#include "core/errors.hpp"
#include "model/envolvente/cerramiento.hpp"
#include "model/envolvente/fachadas.hpp"
#include "model/envolvente/huecos.hpp"
#include "model/envolvente/puentes_termicos.hpp"
#include "model/proyecto/proyecto.hpp"
#include "addon/devolucion.hpp"
#include "addon/grupos_tarvo.hpp"
#include "support/complemento_fixture.hpp"
#include "support/host_fake.hpp"
#include "support/muestra_complemento_fixture.hpp"
#include "tarvo/host.hpp"

namespace addon {
namespace {

using core::Value;
using model::MedidaMejora;
using L = std::vector<MedidaMejora*>;
using Valores = std::map<const orm::Handle*, double>;
using model::TipoPuenteTermico;

class ConjuntosPaso0Test : public modeltest::ComplementoTest {
 protected:
  template <class T>
  MedidaMejora& medida(ConjuntoComplemento& c, const char* nombre = "") {
    MedidaMejora& m = *orm::make<T>();
    m.set(MedidaMejora::nombre, Value(nombre));
    m.set(MedidaMejora::conjunto, &c);
    return m;
  }
  model::Cerramiento& muro(model::Proyecto& p, const char* nombre, double u) {
    auto* c = orm::make<model::CerramientoConocido>();
    c->set(model::Cerramiento::nombre, Value(nombre));
    c->set(model::Cerramiento::proyecto, &p);
    c->set(model::Cerramiento::uConocida, Value(u));
    return *c;
  }
  model::PuenteTermico& puente(model::Cerramiento& c, const char* nombre, const char* tipo, double psi) {
    auto* pt = orm::make<model::PuenteTermico>();
    pt->set(model::PuenteTermico::cerramiento, static_cast<orm::Model*>(&c));
    pt->set(model::PuenteTermico::nombre, Value(nombre));
    pt->set(model::PuenteTermico::tipo, Value(tipo));
    pt->set(model::PuenteTermico::transmitanciaTermicaLineal, Value(psi));
    return *pt;
  }
  model::Hueco& ventana(model::Proyecto& p, const char* nombre) {
    auto* h = orm::make<model::HuecoConocido>();
    h->set(model::Hueco::nombre, Value(nombre));
    h->set(model::Hueco::proyecto, &p);
    h->set(model::Hueco::UvidrioConocido, Value(2.8));
    h->set(model::Hueco::GvidrioConocido, Value(0.75));
    h->set(model::Hueco::UmarcoConocido, Value(5.7));
    h->set(model::Hueco::permeabilidad, Value(27.0));
    h->set(model::Hueco::porcMarco, Value(20.0));
    return *h;
  }
  static void actuaSobre(MedidaMejora& m, std::vector<orm::Model*> elementos) {
    comoMedidaFabricante(&m)->ponerElementos(elementos);
  }
};

// The measure taking another's place stands where it stood, whichever place that was; a measure
// that was not the set's joins at the end.
TEST_F(ConjuntosPaso0Test, AReplacingMeasureKeepsThePlaceOfTheOneItReplaces) {
  for (int posicion = 0; posicion < 3; ++posicion) {
    SCOPED_TRACE(posicion);
    ConjuntoComplemento& c = nuevoConjunto("Envolvente", Value());
    L antes{&medida<MedidaMejoraAislamientoFabricante>(c, "a"), &medida<MedidaMejoraAislamientoFabricante>(c, "b"),
            &medida<MedidaMejoraAislamientoFabricante>(c, "c")};
    MedidaMejora& nueva = *orm::make<MedidaMejoraAislamientoFabricante>();
    c.reemplazarMedida(*antes[posicion], nueva);
    L esperada = antes;
    esperada[posicion] = &nueva;
    EXPECT_EQ(c.medidasConjuntoAislamiento(), esperada);
    EXPECT_EQ(antes[posicion]->parent(MedidaMejora::conjunto), nullptr);
  }
  ConjuntoComplemento& c = nuevoConjunto("Otro", Value());
  MedidaMejora& a = medida<MedidaMejoraAislamientoFabricante>(c);
  MedidaMejora& ajena = *orm::make<MedidaMejoraAislamientoFabricante>();
  MedidaMejora& nueva = *orm::make<MedidaMejoraAislamientoFabricante>();
  c.reemplazarMedida(ajena, nueva);
  EXPECT_EQ(c.medidasConjuntoAislamiento(), (L{&a, &nueva}));
}

// A set restored from its copy takes the copy's name, its measure records in the copy's order and
// its premium results; the measures added since are deleted.
TEST_F(ConjuntosPaso0Test, RestoringFromTheUndoCopyTakesTheCopysNameMeasuresAndResults) {
  ConjuntoComplemento& c = nuevoConjunto("Fachadas", Value());
  medida<MedidaMejoraAislamientoFabricante>(c, "SATE");
  medida<MedidaMejoraHuecoFabricante>(c, "Ventanas");
  c.set(ConjuntoComplemento::resultado, Value(1.5));
  model::ConjuntoMedidaMejora& copia = copiaConjunto(c);
  const L suyas = copia.related(model::ConjuntoMedidaMejora::medidas);
  c.set(ConjuntoComplemento::nombre, Value("Renombrado"));
  medida<MedidaMejoraAislamientoFabricante>(c, "Añadida");
  c.set(ConjuntoComplemento::resultado, Value(9.0));

  c.restaurarDesde(copia);
  EXPECT_EQ(c.value(ConjuntoComplemento::nombre), Value("Fachadas"));
  EXPECT_EQ(c.related(ConjuntoComplemento::medidas), suyas);
  EXPECT_EQ(c.medidasEnOrden(), suyas);
  EXPECT_EQ(c.value(ConjuntoComplemento::resultado), Value(1.5));
}

TEST_F(ConjuntosPaso0Test, TheFlagsSayWhichElementKindsTheSetImproves) {
  model::Proyecto& p = *estado.proyecto;
  model::Hueco& h1 = ventana(p, "V1");
  model::Hueco& h2 = ventana(p, "V2");
  // A door, all frame: no windows measure changes it, so it is never one left to improve.
  ventana(p, "Puerta").set(model::Hueco::porcMarco, Value(100.0));
  struct Caso {
    const char* que;
    std::function<void(ConjuntoComplemento&)> medidas;
    BanderasConjunto esperadas;
  };
  const auto aislamiento = [this](ConjuntoComplemento& c, bool fabricante, const MedidaMejora::H::Bool& que,
                                  bool exterior) {
    MedidaMejora& m =
        fabricante ? medida<MedidaMejoraAislamientoFabricante>(c) : medida<model::MedidaMejoraAislamiento>(c);
    m.set(que, Value(true));
    m.set(MedidaMejora::porExterior, Value(exterior));
  };
  const Caso casos[] = {
      {"nada", [](ConjuntoComplemento&) {}, {}},
      {"fachada de Tarvo",
       [&](auto& c) { aislamiento(c, false, MedidaMejora::aislaFachada, true); },
       {.hayMMFachadaDefinidasEnTarvo = true}},
      {"fachada exterior",
       [&](auto& c) { aislamiento(c, true, MedidaMejora::aislaFachada, true); },
       {.aislaFachadaExterior = true}},
      {"fachada interior",
       [&](auto& c) { aislamiento(c, true, MedidaMejora::aislaFachada, false); },
       {.aislaFachadaInterior = true}},
      {"cubierta de Tarvo y suelo",
       [&](auto& c) {
         aislamiento(c, false, MedidaMejora::aislaCubierta, true);
         aislamiento(c, true, MedidaMejora::aislaSuelo, false);
       },
       {.aislaCubierta = true, .aislaSuelo = true}},
      // One of the two openings is left: not all are improved.
      {"una ventana", [&](auto& c) { actuaSobre(medida<MedidaMejoraHuecoFabricante>(c), {&h1}); }, {}},
      // Both windows: every opening a windows measure can change, the door aside.
      {"las dos ventanas en dos medidas",
       [&](auto& c) {
         actuaSobre(medida<MedidaMejoraHuecoFabricante>(c), {&h2});
         actuaSobre(medida<MedidaMejoraHuecoFabricante>(c), {&h1});
       },
       {.mejoradoTodosHuecos = true}},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.que);
    ConjuntoComplemento& c = nuevoConjunto(caso.que, Value());
    c.set(ConjuntoComplemento::proyecto, &p);
    caso.medidas(c);
    EXPECT_EQ(c.controlMMConjunto(), caso.esperadas);
  }
}

// Save keeps each element's values under the set itself, the first ones it saw: a renamed set's
// entry is still its own, and no element of the working project is written.
TEST_F(ConjuntosPaso0Test, SaveKeepsTheFirstPreviousValuesUnderTheSetItself) {
  model::Proyecto& p = *estado.proyecto;
  model::Cerramiento& m1 = muro(p, "M1", 1.2);
  puente(m1, "PT1", "Pilar en Esquina", 0.5);
  model::Hueco& v1 = ventana(p, "V1");
  muro(p, "V1", 9.9);  // an opening's values are an opening's, whatever else bears its name
  // A wall not in known mode has no known U to keep.
  auto& m2 = *orm::make<model::FachadaTerrenoDefecto>();
  m2.set(model::Cerramiento::nombre, Value("M2"));
  m2.set(model::Cerramiento::proyecto, &p);
  ConjuntoComplemento& c = nuevoConjunto("Envolvente", Value());
  c.set(ConjuntoComplemento::esPremium, Value(true));  // nothing written into a host group
  actuaSobre(medida<MedidaMejoraAislamientoFabricante>(c), {&m1, &m2});
  actuaSobre(medida<MedidaMejoraHuecoFabricante>(c), {&v1});
  c.save(estado);
  c.set(ConjuntoComplemento::nombre, Value("Renombrado"));
  m1.set(model::Cerramiento::uConocida, Value(0.3));
  c.save(estado);

  ASSERT_EQ(estado.valoresAnteriores.size(), 1u);
  const ValoresConjunto& v = estado.valoresAnteriores.at(&c);
  EXPECT_EQ(v.at(&m1).valores, (Valores{{&model::Cerramiento::uConocida, 1.2}}));
  EXPECT_EQ(v.at(&m1).puentes.at("PT1").at(model::TipoPuenteTermico::PilarEnEsquina), 0.5);
  EXPECT_EQ(v.at(&m2), ValoresElemento{});
  EXPECT_EQ(v.at(&v1).valores, (Valores{{&model::Hueco::GvidrioConocido, 0.75},
                                        {&model::Hueco::UvidrioConocido, 2.8},
                                        {&model::Hueco::UmarcoConocido, 5.7},
                                        {&model::Hueco::permeabilidad, 27.0},
                                        {&model::Hueco::porcMarco, 20.0}}));
  EXPECT_EQ(m1.value(model::Cerramiento::uConocida), Value(0.3));
}

// A deletion gives the set's own copies of the measure's elements (those of its improved building)
// their previous values back: the keys held, each bridge by its own type; the working project's
// elements and another set's copies keep theirs.
TEST_F(ConjuntosPaso0Test, DeletingRestoresOnlyTheSetsOwnCopies) {
  model::Proyecto& p = *estado.proyecto;
  model::Cerramiento& base = muro(p, "M1", 1.2);
  model::Hueco& baseV = ventana(p, "V1");
  model::Proyecto& mejorado = nuevoProyecto();
  model::Cerramiento& propio = muro(mejorado, "M1", 0.25);
  model::PuenteTermico& pa = puente(propio, "PT", "Pilar en Esquina", 0.1);
  model::PuenteTermico& pb = puente(propio, "PT", "Jamba", 0.2);
  model::Hueco& propiaV = ventana(mejorado, "V1");
  // A wall of the opening's name: the window measure's deletion is the opening's alone.
  model::Cerramiento& homonimo = muro(mejorado, "V1", 0.4);
  propiaV.set(model::Hueco::UvidrioConocido, Value(1.1));
  propiaV.set(model::Hueco::GvidrioConocido, Value(0.4));
  propiaV.set(model::Hueco::porcMarco, Value(30.0));
  ConjuntoComplemento& c = nuevoConjunto("Envolvente", Value());
  c.set(ConjuntoComplemento::proyecto, &p);
  c.set(ConjuntoComplemento::proyectoMejorado, &mejorado);
  MedidaMejora& aislamiento = medida<MedidaMejoraAislamientoFabricante>(c);
  actuaSobre(aislamiento, {&base});
  MedidaMejora& huecos = medida<MedidaMejoraHuecoFabricante>(c);
  actuaSobre(huecos, {&baseV});
  estado.valoresAnteriores[&c] = {
      {&base,
       {.valores = {{&model::Cerramiento::uConocida, 1.2}},
        .puentes = {{"PT", {{TipoPuenteTermico::PilarEnEsquina, 0.6}, {TipoPuenteTermico::Jamba, 0.7}}}}}},
      // Only the glass: the frame and airtightness keep what they hold.
      {&baseV, {.valores = {{&model::Hueco::UvidrioConocido, 2.8}, {&model::Hueco::GvidrioConocido, 0.75}}}}};

  c.eliminarMedida(aislamiento, estado);
  EXPECT_EQ(propio.value(model::Cerramiento::uConocida), Value(1.2));
  EXPECT_EQ(pa.value(model::PuenteTermico::transmitanciaTermicaLineal), Value(0.6));
  EXPECT_EQ(pb.value(model::PuenteTermico::transmitanciaTermicaLineal), Value(0.7));
  EXPECT_EQ(c.medidasEnOrden(), (L{&huecos}));
  c.eliminarMedida(huecos, estado);
  EXPECT_EQ(propiaV.value(model::Hueco::UvidrioConocido), Value(2.8));
  EXPECT_EQ(propiaV.value(model::Hueco::GvidrioConocido), Value(0.75));
  EXPECT_EQ(propiaV.value(model::Hueco::porcMarco), Value(30.0));
  EXPECT_EQ(homonimo.value(model::Cerramiento::uConocida), Value(0.4));
  EXPECT_TRUE(c.medidasEnOrden().empty());
  EXPECT_EQ(base.value(model::Cerramiento::uConocida), Value(1.2));
  EXPECT_EQ(baseV.value(model::Hueco::UvidrioConocido), Value(2.8));
  EXPECT_EQ(estado.valoresAnteriores.at(&c).size(), 2u);  // the store of previous values is kept
  // The elements a measure acts on are the building's: they stay in their project.
  const auto muros = p.related(model::Proyecto::cerramientos);
  EXPECT_NE(std::find(muros.begin(), muros.end(), &base), muros.end());
  const auto vanos = p.related(model::Proyecto::huecos);
  EXPECT_NE(std::find(vanos.begin(), vanos.end(), &baseV), vanos.end());
}

// Two walls of one name, each with its own copy in the set's improved building: the values kept
// and given back are each wall's own, found by the wall itself, never the first of its name.
TEST_F(ConjuntosPaso0Test, DeletingGivesEachOfTwoWallsOfOneNameItsOwnValuesBack) {
  model::Proyecto& p = *estado.proyecto;
  model::Cerramiento& primero = muro(p, "Muro del cobertizo", 1.8);
  model::Cerramiento& segundo = muro(p, "Muro del cobertizo", 2.0);
  model::Proyecto& mejorado = nuevoProyecto();
  model::Cerramiento& copiaPrimero = muro(mejorado, "Muro del cobertizo", 0.33);
  model::Cerramiento& copiaSegundo = muro(mejorado, "Muro del cobertizo", 0.3);
  ConjuntoComplemento& c = nuevoConjunto("Dup", Value());
  c.set(ConjuntoComplemento::esPremium, Value(true));  // nothing written into a host group
  c.set(ConjuntoComplemento::proyecto, &p);
  c.set(ConjuntoComplemento::proyectoMejorado, &mejorado);
  MedidaMejora& sate = medida<MedidaMejoraAislamientoFabricante>(c, "SATE");
  actuaSobre(sate, {&primero, &segundo});
  c.save(estado);
  ASSERT_EQ(estado.valoresAnteriores.at(&c).size(), 2u) << "each wall's values kept";

  c.eliminarMedida(sate, estado);
  EXPECT_EQ(copiaPrimero.value(model::Cerramiento::uConocida), Value(1.8));
  EXPECT_EQ(copiaSegundo.value(model::Cerramiento::uConocida), Value(2.0));
  EXPECT_TRUE(c.medidasEnOrden().empty());
}

// Every entry is checked first: a missing one names the element and nothing changes.
TEST_F(ConjuntosPaso0Test, AMissingPreviousValueRefusesTheDeletionAndChangesNothing) {
  model::Proyecto& mejorado = nuevoProyecto();
  model::Cerramiento& m1 = muro(mejorado, "M1", 0.25);
  model::Cerramiento& m2 = muro(mejorado, "M2", 0.3);
  puente(m2, "PT", "Jamba", 0.1);
  struct Caso {
    const char* que;
    std::optional<ValoresConjunto> entrada;
    std::string mensaje;
  };
  const Caso casos[] = {
      {"sin entrada del conjunto", std::nullopt,
       "No se puede eliminar la medida de mejora: no se conservan los valores anteriores del elemento «M1»"},
      {"sin el segundo elemento", ValoresConjunto{{&m1, {.valores = {{&model::Cerramiento::uConocida, 1.0}}}}},
       "No se puede eliminar la medida de mejora: no se conservan los valores anteriores del elemento «M2»"},
      {"sin el tipo del puente",
       ValoresConjunto{{&m1, {.valores = {{&model::Cerramiento::uConocida, 1.0}}}},
                       {&m2, {.puentes = {{"PT", {{TipoPuenteTermico::Dintel, 0.5}}}}}}},
       "No se puede eliminar la medida de mejora: no se conservan los valores anteriores del elemento «M2», puente "
       "térmico «PT»"},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.que);
    ConjuntoComplemento& c = nuevoConjunto(caso.que, Value());
    c.set(ConjuntoComplemento::proyectoMejorado, &mejorado);
    MedidaMejora& m = medida<MedidaMejoraAislamientoFabricante>(c);
    actuaSobre(m, {&m1, &m2});
    estado.valoresAnteriores.erase(&c);
    if (caso.entrada) estado.valoresAnteriores[&c] = *caso.entrada;
    try {
      c.eliminarMedida(m, estado);
      ADD_FAILURE() << "no refusal";
    } catch (const core::UserDataError& e) {
      EXPECT_EQ(std::string(e.what()), caso.mensaje);
    }
    EXPECT_EQ(c.medidasEnOrden(), (L{&m}));
    EXPECT_EQ(m1.value(model::Cerramiento::uConocida), Value(0.25));
  }
}

// A set has measures of its own, or, when premium, in the host group that keeps them.
TEST_F(ConjuntosPaso0Test, APremiumSetsMeasuresMayBeItsHostGroups) {
  const Value conMedida = modeltest::grupoHostVacio("Premium");
  conMedida.object().set("mejoras", Value::makeList({Value::makeList({Value::makeList({Value::bytes("SATE")})}),
                                                     Value::makeList({Value::bytes(""), Value::makeList(), false})}));
  struct Caso {
    const char* que;
    bool premium;
    Value grupo;
    bool propia;
    bool sinMedidas;
  };
  const Caso casos[] = {
      {"normal vacío", false, modeltest::grupoHostVacio("N"), false, true},
      {"normal con grupo con medidas", false, conMedida, false, true},  // a plain set's group follows it
      {"normal con medida", false, Value(), true, false},
      {"premium con grupo vacío", true, modeltest::grupoHostVacio("P"), false, true},
      {"premium sin grupo", true, Value(), false, true},
      {"premium con grupo con medidas", true, conMedida, false, false},
      {"premium con medida propia", true, Value(), true, false},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.que);
    ConjuntoComplemento& c = nuevoConjunto(caso.que, caso.grupo);
    c.set(ConjuntoComplemento::esPremium, Value(caso.premium));
    if (caso.propia) medida<model::MedidaMejoraPT>(c);
    EXPECT_EQ(c.sinMedidas(), caso.sinMedidas);
  }
}

// The sample house as the add-on's start-up rebuilds it, counting the host's ratings of groups.
class ConjuntosPaso0MuestraTest : public modeltest::MuestraComplementoTest {
 protected:
  long calificaciones() const {
    return std::count(host.calls().begin(), host.calls().end(), "grupoMedidasMejora.calificacion");
  }
  // A maker's facade measure on the set's first wall, beside what the set holds.
  model::Cerramiento& conSate(ConjuntoComplemento& c) {
    MedidaFabricante& sate = estado.soluciones.at(addon::TipoSolucion::Sate)->copia();
    sate.set(MedidaMejora::nombre, Value("SATE Norvane"));
    sate.set(MedidaMejora::vidaUtil, Value(40.0));
    sate.set(MedidaMejora::inversion, Value(14500.0));
    sate.set(MedidaMejora::nuevoEspesor, Value(8.0));  // cm
    sate.set(MedidaMejora::conductividadAislamiento, Value(0.035));
    model::Cerramiento* muro = c.cerramientos().front();
    sate.set(MedidaFabricante::elementos, Value::makeList({Value(muro)}));
    sate.set(MedidaMejora::conjunto, &c);
    return *muro;
  }
};

// A premium set is rated by the host against the building's own rating, its group keeping the
// host's measures; the building's rating object does not move.
TEST_F(ConjuntosPaso0MuestraTest, APremiumSetIsRatedByTheHostAgainstTheBuildingsOwnRating) {
  ConjuntoComplemento& premium = conjunto("Envolvente");
  const Value antes = estado.objDatosEdificioOriginal;
  const Value medidasHost = core::deepCopy(premium.value(ConjuntoComplemento::conjuntoTarvo).object().get("mejoras"));
  const long n = calificaciones();
  premium.calificarPaso0(estado);
  EXPECT_EQ(calificaciones(), n + 1);
  EXPECT_FALSE(premium.value(ConjuntoComplemento::resultado).isNull());
  EXPECT_EQ(premium.value(ConjuntoComplemento::conjuntoTarvo).object().get("mejoras"), medidasHost);
  EXPECT_EQ(premium.value(ConjuntoComplemento::rutaEdificioRehabilitado), Value());
  EXPECT_EQ(estado.objDatosEdificioOriginal, antes);
}

// A plain set with a maker's product is rated from its renovated building: a host project file in
// the set folder, named by the set, which a later rating replaces; the improved project it was
// written from is gone and no element of the working project is written. The hand-back gives the
// host the set as a whole-building group on that file, rated from it.
TEST_F(ConjuntosPaso0MuestraTest, APlainSetWithProductsIsRatedFromItsRenovatedBuildingsFile) {
  ConjuntoComplemento& normal = conjunto("Instalaciones");
  model::Cerramiento& muro = conSate(normal);
  const Value uAntes = muro.value(model::Cerramiento::uConocida);
  EXPECT_FALSE(normal.edificioRehabilitadoAlDia());
  const long n = calificaciones();
  normal.calificarPaso0(estado);
  EXPECT_GE(calificaciones(), n + 1);
  EXPECT_TRUE(normal.edificioRehabilitadoAlDia());
  EXPECT_EQ(muro.value(model::Cerramiento::uConocida), uAntes);

  const std::filesystem::path archivo = carpeta.ruta() / "muestra" / "Instalaciones.tarvo";
  ASSERT_TRUE(std::filesystem::exists(archivo));
  EXPECT_EQ(normal.get(ConjuntoComplemento::rutaEdificioRehabilitado), archivo.string());
  EXPECT_EQ(normal.parent(ConjuntoComplemento::proyectoMejorado), nullptr);
  EXPECT_EQ(normal.cerramientos().front(), &muro);
  const core::ObjectPtr grupo =
      tarvo::host().mejoraEdificioCompleto(Value::bytes("Instalaciones.tarvo"), estado.objDatosEdificioOriginal,
                                           Value::bytes(archivo.string()), Value::bytes(""), Value::bytes(""));
  tarvo::host().calificacionGrupoMedidasMejora(*grupo);
  EXPECT_TRUE(grupo->has("datosNuevoEdificio"));
  const auto escrito = std::filesystem::last_write_time(archivo);
  normal.calificarPaso0(estado);
  EXPECT_GE(std::filesystem::last_write_time(archivo), escrito);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(archivo.parent_path()), {}), 1)
      << "nothing left beside it";

  exportarAInterfazTarvo(estado, "Norvane");
  bool entregado = false;
  for (const Value& g : tarvo::host().requireMainWindow().get(tarvo::MemberId::ListadoConjuntosMMUsuario).items()) {
    if (!g.isObject() || !g.object().has("mejoras")) continue;
    const Value mejoras = g.object().get("mejoras");
    if (!(mejoras.isText() || mejoras.isBytes()) || core::hostText(mejoras) != archivo.string()) continue;
    entregado = true;
    EXPECT_TRUE(esGrupoEdificioCompleto(g)) << g.object().className();
    EXPECT_TRUE(g.object().has("datosNuevoEdificio"));
  }
  EXPECT_TRUE(entregado);
}

// After a deletion the fresh step 0 has rated the set; what follows rates nothing again: a premium
// set is left as step 0 left it, its group keeping the host's measures (a plain set's writing would
// replace them with the add-on's); a plain one is kept, and rated only when the deletion left it
// without measures, which step 0 does not rate.
TEST_F(ConjuntosPaso0MuestraTest, AfterADeletionTheSetIsKeptAndRatedOnlyWhenLeftEmpty) {
  ConjuntoComplemento& premium = conjunto("Envolvente");
  const Value grupo = premium.value(ConjuntoComplemento::conjuntoTarvo);
  const Value medidasHost = core::deepCopy(grupo.object().get("mejoras"));
  MedidaFabricante& ventanas = estado.solucionesHuecos.at(addon::TipoSolucion::VidrioYMarco)->copia();
  ventanas.set(MedidaMejora::nombre, Value("Ventanas Norvane"));
  ventanas.set(MedidaMejora::conjunto, &premium);
  long n = calificaciones();
  premium.eliminarMedida(ventanas, estado);
  premium.calificarTrasEliminar(estado);
  EXPECT_TRUE(premium.medidasEnOrden().empty());
  EXPECT_EQ(calificaciones(), n);
  EXPECT_EQ(grupo.object().get("mejoras"), medidasHost);
  EXPECT_FALSE(estado.valoresAnteriores.contains(&premium));

  // A plain set left without measures: rated once, so that its group holds none.
  ConjuntoComplemento& vacio = conjunto("Instalaciones");
  ASSERT_EQ(vacio.medidasEnOrden().size(), 1u);
  vacio.eliminarMedida(*vacio.medidasEnOrden().front(), estado);
  n = calificaciones();
  vacio.calificarTrasEliminar(estado);
  EXPECT_EQ(calificaciones(), n + 1);

  // A plain set whose renovated building is its measures' keeps that file and its rating.
  ConjuntoComplemento& normal = conjunto("Instalaciones");
  model::Cerramiento& muro = conSate(normal);
  normal.calificarPaso0(estado);
  normal.save(estado);
  const std::filesystem::path archivo = carpeta.ruta() / "muestra" / "Instalaciones.tarvo";
  const auto escrito = std::filesystem::last_write_time(archivo);
  n = calificaciones();
  normal.calificarTrasEliminar(estado);
  EXPECT_EQ(calificaciones(), n);
  EXPECT_EQ(std::filesystem::last_write_time(archivo), escrito);
  ASSERT_TRUE(estado.valoresAnteriores.contains(&normal));
  EXPECT_TRUE(estado.valoresAnteriores.at(&normal).contains(&muro));
}

}  // namespace
}  // namespace addon
