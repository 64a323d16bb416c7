// The maker's window measure against its set (one window measure per orientation) and finished from
// its per-orientation choices (the model's orientation flags and the openings it acts on).
#include <gmock/gmock.h>

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "addon/conjuntos_complemento.hpp"
#include "addon/medidas_fabricante.hpp"
#include "core/errors.hpp"
#include "model/envolvente/cerramiento.hpp"
#include "model/envolvente/cubiertas.hpp"
#include "model/envolvente/fachadas.hpp"
#include "model/envolvente/huecos.hpp"
#include "model/proyecto/medidas.hpp"
#include "support/complemento_fixture.hpp"
#include "support/muestra_complemento_fixture.hpp"

namespace addon {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using core::Value;
using M = MedidaFabricante;
using model::MedidaMejora;

// Index of an orientation word in kOrientacionesGuardadas.
std::size_t indice(std::string_view o) {
  for (std::size_t i = 0; i < kOrientacionesGuardadas.size(); ++i)
    if (kOrientacionesGuardadas[i] == o) return i;
  throw std::logic_error("no orientation " + std::string(o));
}

// The model's orientation flags by orientation word, in the stored order.
const std::array<std::pair<std::string_view, const MedidaMejora::H::Bool*>, 9> kCasillas{{
    {"Norte", &MedidaMejora::huecosNorteCheck},
    {"NE", &MedidaMejora::huecosNECheck},
    {"Este", &MedidaMejora::huecosEsteCheck},
    {"SE", &MedidaMejora::huecosSECheck},
    {"Sur", &MedidaMejora::huecosSurCheck},
    {"SO", &MedidaMejora::huecosSOCheck},
    {"Oeste", &MedidaMejora::huecosOesteCheck},
    {"NO", &MedidaMejora::huecosNOCheck},
    {"Lucernarios", &MedidaMejora::huecosLucernariosCheck},
}};

// A catalogue glass (U in W/m²K, solar factor) and frame (U), held by the test.
std::shared_ptr<ProductoVidrio> vidrioDe(double U, double FS) {
  auto v = std::make_shared<ProductoVidrio>();
  v->U = U;
  v->FS = FS;
  return v;
}
std::shared_ptr<ProductoMarco> marcoDe(double U) {
  auto m = std::make_shared<ProductoMarco>();
  m->U = U;
  return m;
}

M& aislamiento(model::ConjuntoMedidaMejora& conjunto) {
  M& a = *orm::make<MedidaMejoraAislamientoFabricante>();
  a.set(MedidaMejora::conjunto, &conjunto);
  a.set(M::tipoSolucion, "Sate");
  return a;
}

class MedidasHuecosTest : public modeltest::ComplementoTest {
 protected:
  void SetUp() override {
    ComplementoTest::SetUp();
    conjunto = &nuevoConjunto("Ventanas", modeltest::grupoHostVacio("Ventanas"));
    conjunto->set(model::ConjuntoMedidaMejora::proyecto, estado.proyecto);
    vidrio = std::make_shared<ProductoVidrio>();
    vidrio->nombre = "Bajo emisivo";
  }
  // A window measure of the set with a glass chosen for each orientation word given ("Todas" too).
  M& medida(std::initializer_list<std::string_view> orientaciones, model::ConjuntoMedidaMejora* en = nullptr) {
    ArgumentosHuecoFabricante a;
    a.conjunto = en;
    a.tipoSolucion = "VidrioYMarco";
    M& m = nuevaMedidaMejoraHuecoFabricante(a);
    for (std::string_view o : orientaciones) m.set(*M::seleccionesOrientacion[indice(o)].vidrio, vidrio.get());
    return m;
  }

  ConjuntoComplemento* conjunto = nullptr;
  std::shared_ptr<ProductoVidrio> vidrio;
};

TEST_F(MedidasHuecosTest, AMeasureActsOnItsChosenOrientationsOrOnAllNine) {
  EXPECT_EQ(medida({"SE", "Norte", "Lucernarios"}).orientacionesAfectadas(),
            (std::vector<std::string_view>{"Norte", "SE", "Lucernarios"}));
  EXPECT_EQ(medida({"Todas"}).orientacionesAfectadas().size(), 9u);
  EXPECT_TRUE(medida({}).orientacionesAfectadas().empty());
  // A frame alone is no choice of the orientation.
  M& m = medida({});
  auto marco = std::make_shared<ProductoMarco>();
  m.set(M::marcoSeleccionadoSur, marco.get());
  EXPECT_TRUE(m.orientacionesAfectadas().empty());
}

// The set's other window measures against the one being checked: the first shared orientation in
// the stored order names the clash.
TEST_F(MedidasHuecosTest, TheRepeatedCheckNamesTheFirstOrientationAnotherMeasureOfTheSetTakes) {
  struct Caso {
    const char* nombre;
    std::vector<std::vector<std::string_view>> otras;  // the set's measures
    std::vector<std::string_view> propia;
    bool ok;
    std::string afectado;
  };
  const std::vector<Caso> casos = {
      {"empty set", {}, {"Norte"}, true, ""},
      {"other orientations", {{"Sur"}, {"Este", "Oeste"}}, {"Norte", "NO"}, true, ""},
      {"one shared", {{"Sur", "NO"}}, {"Norte", "NO"}, false, "NO"},
      {"first in stored order, not in set order", {{"Lucernarios"}, {"NE"}}, {"NE", "Lucernarios"}, false, "NE"},
      {"the other takes all", {{"Todas"}}, {"SO"}, false, "SO"},
      {"this one takes all", {{"Oeste"}}, {"Todas"}, false, "Oeste"},
      {"both take all", {{"Todas"}}, {"Todas"}, false, "Norte"},
      // A measure that chose nothing yet takes no orientation.
      {"other without choice", {{}}, {"Todas"}, true, ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    orm::Store::instance().clear();
    SetUp();
    for (const auto& o : c.otras) {
      M& otra = medida({}, conjunto);
      for (std::string_view x : o) otra.set(*M::seleccionesOrientacion[indice(x)].vidrio, vidrio.get());
    }
    M& propia = medida({}, conjunto);
    for (std::string_view x : c.propia) propia.set(*M::seleccionesOrientacion[indice(x)].vidrio, vidrio.get());
    const auto medidasAntes = conjunto->related(model::ConjuntoMedidaMejora::medidas);
    const M::Repeticion r = propia.comprobarMMRepetida(*conjunto);
    EXPECT_EQ(r.ok, c.ok);
    EXPECT_EQ(r.afectado, c.afectado);
    EXPECT_EQ(conjunto->related(model::ConjuntoMedidaMejora::medidas), medidasAntes);
  }
}

// The measure being edited stands in the set: it never clashes with itself, nor does a measure not
// yet in the set with one of another set; insulation measures take no orientation.
TEST_F(MedidasHuecosTest, TheRepeatedCheckSkipsTheMeasureItselfInsulationAndOtherSets) {
  M& propia = medida({"Sur"}, conjunto);
  EXPECT_TRUE(propia.comprobarMMRepetida(*conjunto).ok);
  ConjuntoComplemento& otro = nuevoConjunto("Otro", modeltest::grupoHostVacio("Otro"));
  (void)medida({"Sur"}, &otro);
  (void)aislamiento(*conjunto);
  EXPECT_TRUE(propia.comprobarMMRepetida(*conjunto).ok);
  EXPECT_FALSE(propia.comprobarMMRepetida(otro).ok);
}

// Each orientation's three members are named after its stored word: a row of the table out of
// place would store one orientation's choice under another's name.
TEST(MiembrosOrientacionTest, EachOrientationsMembersCarryItsStoredWord) {
  ASSERT_EQ(kOrientaciones.size(), kOrientacionesGuardadas.size());
  for (std::size_t k = 0; k < kOrientaciones.size(); ++k) {
    const Orientacion o = kOrientaciones[k];
    const std::string palabra(kOrientacionesGuardadas[k]);
    SCOPED_TRACE(palabra);
    EXPECT_EQ(orm::choiceOf<Orientacion>(palabra), o);
    EXPECT_EQ(indiceOrientacion(o), k);
    const M::SeleccionOrientacion& s = M::seleccion(o);
    EXPECT_EQ(s.vidrio->name(), "vidrioSeleccionado" + palabra);
    EXPECT_EQ(s.marco->name(), "marcoSeleccionado" + palabra);
    EXPECT_EQ(s.estanqueidad->name(), "estanqueidad" + palabra);
  }
}

// An orientation's glass, frame and airtightness are written and read together, and only its own.
TEST_F(MedidasHuecosTest, AnOrientationsChoiceIsWrittenAndReadAlone) {
  M& m = medida({"Norte"});
  auto marco = marcoDe(1.3);
  m.elegir(Orientacion::Sur, {.vidrio = vidrio.get(), .marco = marco.get(), .estanqueidad = "Clase 4"});
  const M::Eleccion sur = m.eleccion(Orientacion::Sur);
  EXPECT_EQ(sur.vidrio, vidrio.get());
  EXPECT_EQ(sur.marco, marco.get());
  EXPECT_EQ(sur.estanqueidad, "Clase 4");
  EXPECT_EQ(m.value(M::estanqueidadSur), Value("Clase 4"));
  EXPECT_EQ(m.vidrioElegido(Orientacion::Norte), vidrio.get());
  EXPECT_EQ(m.marcoElegido(Orientacion::Norte), nullptr);

  // No choice clears all three.
  m.elegir(Orientacion::Sur, {});
  EXPECT_TRUE(m.value(M::vidrioSeleccionadoSur).isNull());
  EXPECT_TRUE(m.value(M::marcoSeleccionadoSur).isNull());
  EXPECT_TRUE(m.value(M::estanqueidadSur).isNull());
  EXPECT_EQ(m.vidrioElegido(Orientacion::Norte), vidrio.get());

  // A stored airtightness that is no text chooses no class, and stays as it was stored.
  m.set(M::estanqueidadOeste, 4);
  EXPECT_EQ(m.eleccion(Orientacion::Oeste).estanqueidad, std::nullopt);
  EXPECT_EQ(m.value(M::estanqueidadOeste), Value(4));
}

// The measure's elements are the set's records of its kind: opaque elements for an insulation
// measure, openings for a window measure; anything else is refused before it is held.
TEST_F(MedidasHuecosTest, AMeasureHoldsOnlyElementsOfItsKind) {
  model::Proyecto* p = estado.proyecto;
  auto* fachada = orm::make<model::FachadaExteriorConocida>(
      {orm::arg(model::Cerramiento::proyecto, p), orm::arg(model::Cerramiento::superficie, 50.0)});
  auto* ventana = orm::make<model::HuecoConocido>({orm::arg(model::Hueco::proyecto, p),
                                                   orm::arg(model::Hueco::cerramiento, fachada),
                                                   orm::arg(model::Hueco::superficie, 2.0)});
  M& ventanas = medida({"Sur"}, conjunto);
  M& sate = aislamiento(*conjunto);
  EXPECT_TRUE(sate.registrosElementos().empty());

  const std::vector<orm::Model*> opacos{fachada}, huecos{ventana};
  sate.ponerElementos(opacos);
  ventanas.ponerElementos(huecos);
  EXPECT_THAT(sate.registrosElementos(), ElementsAre(fachada));
  EXPECT_THAT(sate.get(M::elementos), ElementsAre(fachada));
  EXPECT_THAT(ventanas.get(M::elementosHuecos), ElementsAre(ventana));

  const auto mensaje = [](const auto& f) {
    try {
      f();
    } catch (const core::InternalError& e) {
      return std::string(e.what());
    }
    return std::string("no InternalError");
  };
  EXPECT_EQ(mensaje([&] { sate.ponerElementos(huecos); }),
            "MedidaMejoraAislamientoFabricante::elementos: HuecoConocido is no element this measure acts on");
  EXPECT_EQ(mensaje([&] { ventanas.ponerElementos(opacos); }),
            "MedidaMejoraHuecoFabricante::elementos: FachadaExteriorConocida is no element this measure acts on");
  EXPECT_THAT(sate.registrosElementos(), ElementsAre(fachada));  // unchanged
  EXPECT_THAT(ventanas.registrosElementos(), ElementsAre(ventana));
}

// The catalogue's unit cost keeps whether its cell held a whole number; a cell that is no number is
// no cost.
TEST_F(MedidasHuecosTest, TheUnitCostKeepsTheCataloguesKindOfNumber) {
  struct Caso {
    const char* nombre;
    Value celda;
    std::optional<double> coste;
    const char* texto;
  };
  const Caso casos[] = {
      {"whole", Value(40), 40.0, "40"},
      {"real", Value(40.0), 40.0, "40.0"},
      {"fraction", Value(62.5), 62.5, "62.5"},
      {"empty cell", Value(""), std::nullopt, ""},
      {"none", Value(), std::nullopt, ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    M& m = aislamiento(*conjunto);
    m.set(M::costeUnitario, c.celda);
    const std::optional<NumeroCatalogo> coste = m.costeUnitarioCatalogo();
    ASSERT_EQ(coste.has_value(), c.coste.has_value());
    if (!coste) continue;
    EXPECT_DOUBLE_EQ(*coste, *c.coste);
    EXPECT_EQ(coste->texto(), c.texto);
  }
}

TEST_F(MedidasHuecosTest, SavingTicksTheOrientationsAndTakesTheOpeningsFacingThem) {
  model::Proyecto* p = estado.proyecto;
  const auto hueco = [&](orm::Model* elemento) {
    return orm::make<model::HuecoConocido>({orm::arg(model::Hueco::proyecto, p),
                                            orm::arg(model::Hueco::cerramiento, elemento),
                                            orm::arg(model::Hueco::superficie, 2.0)});
  };
  const auto fachada = [&](const char* orientacion) {
    orm::Model* f = orm::make<model::FachadaExteriorConocida>(
        {orm::arg(model::Cerramiento::proyecto, p), orm::arg(model::Cerramiento::superficie, 50.0)});
    f->set(model::Cerramiento::orientacion, orientacion);
    return hueco(f);
  };
  orm::Model* sur = fachada("Sur");
  (void)fachada("Norte");
  orm::Model* sur2 = fachada("Sur");
  orm::Model* lucernario = hueco(orm::make<model::CubiertaExteriorConocida>(
      {orm::arg(model::Cerramiento::proyecto, p), orm::arg(model::Cerramiento::superficie, 80.0)}));

  M& m = medida({"Sur", "Lucernarios"}, conjunto);
  m.set(MedidaMejora::huecosNorteCheck, true);  // left from an earlier choice
  m.OnGuardarMedidaMejora();
  EXPECT_EQ(m.get(MedidaMejora::huecosSurCheck), true);
  EXPECT_EQ(m.get(MedidaMejora::huecosLucernariosCheck), true);
  EXPECT_EQ(m.get(MedidaMejora::huecosNorteCheck), false);
  EXPECT_EQ(m.get(MedidaMejora::huecosEsteCheck), false);
  EXPECT_THAT(m.get(M::elementosHuecos), ElementsAre(sur, sur2, lucernario));

  M& todas = medida({"Todas"}, conjunto);
  todas.OnGuardarMedidaMejora();
  EXPECT_EQ(todas.get(M::elementosHuecos).size(), 4u);
  for (const MedidaMejora::H::Bool* casilla :
       {&MedidaMejora::huecosNorteCheck, &MedidaMejora::huecosNOCheck, &MedidaMejora::huecosLucernariosCheck})
    EXPECT_EQ(todas.get(*casilla), true);

  // Without a set the measure acts on no opening.
  M& suelta = medida({"Sur"});
  suelta.OnGuardarMedidaMejora();
  EXPECT_TRUE(suelta.value(M::elementosHuecos).isList());
  EXPECT_THAT(suelta.get(M::elementosHuecos), IsEmpty());
}

// The glass and frame the saved measure's own members hold: those chosen for every orientation it
// acts on; where the orientations' choices differ, no new glass (its host records give each its own).
TEST_F(MedidasHuecosTest, SavingGivesTheMeasureTheGlassAndFrameAllItsOrientationsShare) {
  const auto doble = vidrioDe(1.1, 0.6);
  const auto pvc = marcoDe(1.3);
  struct Caso {
    const char* nombre;
    std::vector<std::pair<std::string_view, ProductoVidrio*>> vidrios;
    bool conVidrio;
  };
  const std::vector<Caso> casos = {
      {"all orientations", {{"Todas", doble.get()}}, true},
      {"the same in each", {{"Sur", doble.get()}, {"Norte", doble.get()}}, true},
      {"different ones", {{"Sur", doble.get()}, {"Norte", vidrio.get()}}, false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    M& m = medida({}, conjunto);
    for (const auto& [o, v] : c.vidrios) {
      m.set(*M::seleccionesOrientacion[indice(o)].vidrio, v);
      m.set(*M::seleccionesOrientacion[indice(o)].marco, pvc.get());
    }
    m.OnGuardarMedidaMejora();
    EXPECT_EQ(m.get(MedidaMejora::propiedadesVidrioCheck), c.conVidrio);
    EXPECT_EQ(m.value(MedidaMejora::nuevaUvidrio), c.conVidrio ? Value(1.1) : Value());
    EXPECT_EQ(m.value(MedidaMejora::nuevoFS), c.conVidrio ? Value(0.6) : Value());
    EXPECT_EQ(m.get(MedidaMejora::propiedadesMarcoCheck), true);
    EXPECT_EQ(m.value(MedidaMejora::nuevaUmarco), Value(1.3));
  }
}

// The host's records of a saved window measure: one per glass and frame its orientations hold, each
// ticking only its own orientations, as the model reads a record back; one glass and frame for all
// gives the measure's one record as it is.
TEST_F(MedidasHuecosTest, AMeasureReachesTheHostAsOneRecordPerGlassAndFrameItsOrientationsHold) {
  const auto doble = vidrioDe(1.1, 0.6), control = vidrioDe(1.0, 0.35);
  const auto pvc = marcoDe(1.3);
  struct Eleccion {
    std::string_view orientacion;
    ProductoVidrio* vidrio;
    ProductoMarco* marco;
  };
  // What a record says once read back: the orientations it ticks, its glass (U, FS) and frame (U).
  struct Registro {
    std::vector<std::string_view> orientaciones;
    std::optional<double> Uvidrio, FS, Umarco;
  };
  struct Caso {
    const char* nombre;
    std::vector<Eleccion> elecciones;
    std::vector<Registro> registros;
    bool elUnico;  // the measure's one record, as it is
  };
  const std::vector<Caso> casos = {
      {"all orientations",
       {{"Todas", doble.get(), pvc.get()}},
       {{{"Norte", "NE", "Este", "SE", "Sur", "SO", "Oeste", "NO", "Lucernarios"}, 1.1, 0.6, 1.3}},
       true},
      {"two orientations sharing a pair",
       {{"Sur", doble.get(), pvc.get()}, {"Norte", doble.get(), pvc.get()}},
       {{{"Norte", "Sur"}, 1.1, 0.6, 1.3}},
       true},
      // Chosen west first: the records follow the stored order of each pair's first orientation.
      {"three orientations with two pairs",
       {{"Oeste", control.get(), pvc.get()}, {"Sur", doble.get(), pvc.get()}, {"Norte", doble.get(), pvc.get()}},
       {{{"Norte", "Sur"}, 1.1, 0.6, 1.3}, {{"Oeste"}, 1.0, 0.35, 1.3}},
       false},
      {"the same glass under two frames",
       {{"Sur", doble.get(), pvc.get()}, {"Este", doble.get(), nullptr}},
       {{{"Este"}, 1.1, 0.6, std::nullopt}, {{"Sur"}, 1.1, 0.6, 1.3}},
       false},
      // A frame without a glass is no choice of the orientation: the measure leaves it alone.
      {"a pair without glass",
       {{"Sur", doble.get(), pvc.get()}, {"Norte", nullptr, pvc.get()}},
       {{{"Sur"}, 1.1, 0.6, 1.3}},
       true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    M& m = medida({}, conjunto);
    m.set(MedidaMejora::nombre, "Ventanas nuevas");
    m.set(MedidaMejora::porcentajeMarcoCheck, true);
    m.set(MedidaMejora::porcentajeMarco, 25.0);
    for (const Eleccion& e : c.elecciones) {
      const M::SeleccionOrientacion& s = M::seleccionesOrientacion[indice(e.orientacion)];
      if (e.vidrio) m.set(*s.vidrio, e.vidrio);
      if (e.marco) m.set(*s.marco, e.marco);
    }
    m.OnGuardarMedidaMejora();
    const core::List registros = m.registrosTarvo();
    if (c.elUnico) {
      EXPECT_EQ(registros, core::List{m.exportarAAplicacionTarvo()});
    }
    ASSERT_EQ(registros.size(), c.registros.size());
    for (std::size_t i = 0; i < registros.size(); ++i) {
      SCOPED_TRACE(i);
      auto& leida = *orm::make<model::MedidaMejoraHueco>();
      leida.set(MedidaMejora::datosOriginalTarvo, registros[i]);
      leida.importarDeTarvoHueco();
      EXPECT_EQ(leida.value(MedidaMejora::nombre), Value("Ventanas nuevas"));
      std::vector<std::string_view> marcadas;
      for (const auto& [o, casilla] : kCasillas)
        if (leida.getOr(*casilla, false)) marcadas.push_back(o);
      const Registro& r = c.registros[i];
      EXPECT_EQ(marcadas, r.orientaciones);
      EXPECT_EQ(leida.get(MedidaMejora::propiedadesVidrioCheck), r.Uvidrio.has_value());
      EXPECT_EQ(leida.get(MedidaMejora::nuevaUvidrio), r.Uvidrio);
      EXPECT_EQ(leida.get(MedidaMejora::nuevoFS), r.FS);
      EXPECT_EQ(leida.get(MedidaMejora::propiedadesMarcoCheck), r.Umarco.has_value());
      EXPECT_EQ(leida.get(MedidaMejora::nuevaUmarco), r.Umarco);
      // The rest is the measure's own.
      EXPECT_EQ(leida.get(MedidaMejora::porcentajeMarco), 25.0);
    }
  }
  // An insulation measure stands as its one record.
  M& a = aislamiento(*conjunto);
  a.set(MedidaMejora::nombre, "SATE");
  a.set(MedidaMejora::nuevoEspesor, 8.0);
  EXPECT_EQ(a.registrosTarvo(), core::List{a.exportarAAplicacionTarvo()});
}

// The investment the steps give a saved window measure: each opening's area times the price of the
// glass and frame chosen for its orientation; a missing price or choice leaves it as it was.
TEST_F(MedidasHuecosTest, TheInvestmentIsEachOpeningsAreaTimesThePriceOfItsOrientationsGlassAndFrame) {
  model::Proyecto* p = estado.proyecto;
  const auto hueco = [&](const char* orientacion, double superficie) {
    orm::Model* f = orm::make<model::FachadaExteriorConocida>(
        {orm::arg(model::Cerramiento::proyecto, p), orm::arg(model::Cerramiento::superficie, 50.0)});
    f->set(model::Cerramiento::orientacion, orientacion);
    (void)orm::make<model::HuecoConocido>({orm::arg(model::Hueco::proyecto, p), orm::arg(model::Hueco::cerramiento, f),
                                           orm::arg(model::Hueco::superficie, superficie)});
  };
  hueco("Sur", 2.0);
  hueco("Sur", 3.0);
  hueco("Norte", 1.5);
  auto doble = std::make_shared<ProductoVidrio>();
  doble->id = 1;
  auto triple = std::make_shared<ProductoVidrio>();
  triple->id = 2;
  auto sinPrecio = std::make_shared<ProductoVidrio>();
  sinPrecio->id = 9;
  auto pvc = std::make_shared<ProductoMarco>();
  pvc->id = 1;
  const auto precio = [](int vidrio, int marco, double coste) {
    auto r = std::make_shared<PrecioSolucionHueco>();
    r->idVidrio = vidrio;
    r->idMarco = marco;
    r->costeUnitario = coste;
    return r;
  };
  const std::vector<std::shared_ptr<PrecioSolucionHueco>> precios = {precio(1, 1, 200.0), precio(2, 1, 300.0)};
  struct Caso {
    const char* nombre;
    std::vector<std::pair<std::string_view, ProductoVidrio*>> vidrios;
    Value inversion;
  };
  const std::vector<Caso> casos = {
      {"all orientations", {{"Todas", doble.get()}}, Value(200.0 * 6.5)},
      {"per orientation", {{"Sur", doble.get()}, {"Norte", triple.get()}}, Value(200.0 * 5.0 + 300.0 * 1.5)},
      {"one orientation", {{"Sur", triple.get()}}, Value(300.0 * 5.0)},
      {"a pair without price", {{"Sur", doble.get()}, {"Norte", sinPrecio.get()}}, Value(7.0)},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    M& m = medida({}, conjunto);
    core::List lista;
    for (const auto& r : precios) lista.emplace_back(static_cast<core::RecordBase*>(r.get()));
    m.set(M::listadoPreciosSolucionesHuecos, Value::makeList(std::move(lista)));
    m.set(MedidaMejora::inversion, 7.0);  // a cost given before
    for (const auto& [o, v] : c.vidrios) {
      m.set(*M::seleccionesOrientacion[indice(o)].vidrio, v);
      m.set(*M::seleccionesOrientacion[indice(o)].marco, pvc.get());
    }
    m.OnGuardarMedidaMejora();
    m.calcularInversion();
    EXPECT_EQ(m.value(MedidaMejora::inversion), c.inversion);
  }
}

// The sample house: a plain set whose one window measure gives the north and south windows one glass
// and the west windows another, under one frame. The host's rating of the set's group gives each
// orientation's windows its own glass and the frame, and leaves the others and the doors as they
// were, in the improved building the set builds.
class MedidasHuecosMuestraTest : public modeltest::MuestraComplementoTest {};

TEST_F(MedidasHuecosMuestraTest, TheHostsRatingGivesEachOrientationsWindowsTheirOwnGlass) {
  model::Proyecto& p = estado.proyectoAuxiliar ? *estado.proyectoAuxiliar : *estado.proyecto;
  ConjuntoComplemento& c = nuevoConjunto("Ventanas por orientación", Value());
  c.set(model::ConjuntoMedidaMejora::proyecto, &p);
  const auto doble = vidrioDe(1.1, 0.6), control = vidrioDe(1.0, 0.35);
  const auto pvc = marcoDe(1.3);
  const std::map<std::string, ProductoVidrio*, std::less<>> vidrios{
      {"Norte", doble.get()}, {"Sur", doble.get()}, {"Oeste", control.get()}};
  M& m = estado.solucionesHuecos.at(addon::TipoSolucion::VidrioYMarco)->copia();
  m.set(MedidaMejora::nombre, "Ventanas Norvane");
  m.set(MedidaMejora::conjunto, &c);
  for (const auto& [o, v] : vidrios) {
    m.set(*M::seleccionesOrientacion[indice(o)].vidrio, v);
    m.set(*M::seleccionesOrientacion[indice(o)].marco, pvc.get());
  }
  m.OnGuardarMedidaMejora();
  // The group holds one opening record per glass.
  EXPECT_EQ(c.filaGrupoTarvo().mejoras.items()[0].items().size(), 2u);

  std::map<std::string, const model::Hueco*> antes;
  for (const model::Hueco* h : p.related(model::Proyecto::huecos))
    antes[core::toText(h->value(model::Hueco::nombre))] = h;
  const model::Proyecto& mejorado = c.convierteEnCasoBase();
  std::map<std::string, int> cambiados;
  for (const model::Hueco* h : mejorado.related(model::Proyecto::huecos)) {
    const std::string nombre = core::toText(h->value(model::Hueco::nombre));
    SCOPED_TRACE(nombre);
    const std::string orientacion = h->orientacion().value_or("");
    const auto v = vidrios.find(orientacion);
    if (v == vidrios.end() || h->at(model::Hueco::porcMarco) >= 100.0) {
      ASSERT_TRUE(antes.contains(nombre));
      EXPECT_NEAR(h->Uhueco(), antes.at(nombre)->Uhueco(), 1e-9);
      continue;
    }
    ++cambiados[orientacion];
    EXPECT_NEAR(h->get(model::Hueco::UvidrioConocido).value_or(0.0), static_cast<double>(v->second->U), 1e-9);
    EXPECT_NEAR(h->get(model::Hueco::GvidrioConocido).value_or(0.0), static_cast<double>(v->second->FS), 1e-9);
    EXPECT_NEAR(h->get(model::Hueco::UmarcoConocido).value_or(0.0), 1.3, 1e-9);
  }
  EXPECT_EQ(cambiados, (std::map<std::string, int>{{"Norte", 1}, {"Oeste", 1}, {"Sur", 4}}));
}

TEST_F(MedidasHuecosTest, AnInsulationMeasureHasNoOrientations) {
  M& a = aislamiento(*conjunto);
  EXPECT_THROW(a.OnGuardarMedidaMejora(), core::InternalError);
  EXPECT_THROW((void)a.comprobarMMRepetida(*conjunto), core::InternalError);
}

// --- what the glazing panel reads of the measure and its set ---

TEST_F(MedidasHuecosTest, TheInterfaceDataHoldEveryOrientationsChoicesAndWhetherTheMeasureActsOnIt) {
  M& m = medida({"Sur"}, conjunto);
  auto marco = std::make_shared<ProductoMarco>();
  m.set(M::marcoSeleccionadoSur, marco.get());
  m.set(M::estanqueidadSur, "Clase 4");
  m.set(MedidaMejora::huecosNOCheck, true);
  EXPECT_FALSE(m.huecosTodasCheck());
  const DiccInterfaz d = m.getDiccInterfaz();
  ASSERT_EQ(d.size(), kOrientacionesGuardadas.size());
  const InterfazOrientacion& sur = d.at("Sur");
  EXPECT_EQ(sur.vidrioSeleccionado, vidrio.get());
  EXPECT_EQ(sur.marcoSeleccionado, marco.get());
  EXPECT_EQ(sur.estanqueidad, "Clase 4");
  // Its glass says it acts on "Sur" before a save sets the flag, as for a measure rebuilt from the
  // stored record; a flag alone says so too.
  EXPECT_TRUE(sur.modificada);
  EXPECT_TRUE(d.at("NO").modificada);
  // An airtightness that is no text is none; an orientation without a flag is not modified.
  m.set(M::estanqueidadNorte, 4);
  EXPECT_EQ(m.getDiccInterfaz().at("Norte").estanqueidad, "");
  EXPECT_FALSE(d.at("Norte").modificada);
  EXPECT_EQ(d.at("Todas").vidrioSeleccionado, nullptr);

  M& todas = medida({"Todas"}, conjunto);
  EXPECT_TRUE(todas.huecosTodasCheck());
  EXPECT_TRUE(todas.getDiccInterfaz().at("Todas").modificada);
  EXPECT_THROW((void)aislamiento(*conjunto).getDiccInterfaz(), core::InternalError);
}

TEST_F(MedidasHuecosTest, TheOrientationsLeftOpenAreTheBuildingsThatNoWindowMeasureOfTheSetTakes) {
  model::Proyecto* p = estado.proyecto;
  const auto fachada = [&](const char* orientacion) {
    orm::Model* f = orm::make<model::FachadaExteriorConocida>(
        {orm::arg(model::Cerramiento::proyecto, p), orm::arg(model::Cerramiento::superficie, 50.0)});
    f->set(model::Cerramiento::orientacion, orientacion);
    (void)orm::make<model::HuecoConocido>({orm::arg(model::Hueco::proyecto, p), orm::arg(model::Hueco::cerramiento, f),
                                           orm::arg(model::Hueco::superficie, 2.0)});
  };
  fachada("Sur");
  fachada("Norte");
  fachada("Este");
  EXPECT_EQ(conjunto->controlMMHuecos(), (std::vector<std::string>{"Sur", "Norte", "Este"}));
  (void)medida({"Norte"}, conjunto);
  EXPECT_EQ(conjunto->controlMMHuecos(), (std::vector<std::string>{"Sur", "Este"}));
  // A window measure of the model's own counts by its flags.
  auto* delHost = orm::make<model::MedidaMejoraHueco>();
  delHost->set(MedidaMejora::conjunto, conjunto);
  delHost->set(MedidaMejora::huecosEsteCheck, true);
  EXPECT_EQ(conjunto->controlMMHuecos(), (std::vector<std::string>{"Sur"}));
  (void)medida({"Todas"}, conjunto);
  EXPECT_TRUE(conjunto->controlMMHuecos().empty());
}

TEST_F(MedidasHuecosTest, TheWindowUWeighsGlassAndFrameByTheFrameShareAndNeedsTheShare) {
  ASSERT_TRUE(conjunto->calculoUHueco(1.1, 1.3, 25.0, "Todas").has_value());
  EXPECT_DOUBLE_EQ(*conjunto->calculoUHueco(1.1, 1.3, 25.0, "Todas"), 1.1 * 0.75 + 1.3 * 0.25);
  EXPECT_DOUBLE_EQ(*conjunto->calculoUHueco(1.1, 1.3, 0.0, "Lucernarios"), 1.1);
  EXPECT_DOUBLE_EQ(*conjunto->calculoUHueco(1.1, 1.3, 100.0, "Sur"), 1.3);
  EXPECT_FALSE(conjunto->calculoUHueco(1.1, 1.3, std::nullopt, "Sur").has_value());
}

// What the page says of a window measure's price: nothing where the catalogue prices each glass and
// frame it holds; where it prices none (a glass alone, which the catalogue prices with a frame only;
// a glass and frame without a price), the measure and each such pair once, in the stored order of
// their orientations.
TEST_F(MedidasHuecosTest, AWindowMeasureSaysWhichGlassAndFrameTheCatalogueGivesNoPriceFor) {
  auto pvc = std::make_shared<ProductoMarco>();
  pvc->nombre = "PVC";
  pvc->id = 1;
  auto aluminio = std::make_shared<ProductoMarco>();
  aluminio->nombre = "Aluminio";
  aluminio->id = 2;
  vidrio->id = 7;
  auto precio = std::make_shared<PrecioSolucionHueco>();
  precio->idVidrio = 7;
  precio->idMarco = 1;
  precio->costeUnitario = 310.0;
  const auto con = [&](M& m, std::initializer_list<std::pair<std::string_view, ProductoMarco*>> marcos) -> M& {
    m.set(MedidaMejora::nombre, "Ventana nueva");
    m.set(M::listadoPreciosSolucionesHuecos, std::vector<PrecioSolucionHueco*>{precio.get()});
    for (const auto& [o, marco] : marcos) m.set(*M::seleccionesOrientacion[indice(o)].marco, marco);
    return m;
  };
  struct Caso {
    const char* nombre;
    M& medida;
    std::optional<std::string> aviso;
  };
  const Caso casos[] = {
      {"priced for all", con(medida({"Todas"}), {{"Todas", pvc.get()}}), std::nullopt},
      {"a glass alone", con(medida({"Todas"}), {}),
       "La medida «Ventana nueva» no tiene precio del catálogo: el catálogo no da ningún precio para el vidrio «Bajo "
       "emisivo» sin marco."},
      // The unpriced pair of two orientations named once; the priced one not at all.
      {"per orientation", con(medida({"Sur", "Norte", "Este"}), {{"Norte", aluminio.get()}, {"Sur", pvc.get()},
                                                                   {"Este", aluminio.get()}}),
       "La medida «Ventana nueva» no tiene precio del catálogo: el catálogo no da ningún precio para el vidrio «Bajo "
       "emisivo» con el marco «Aluminio»."},
      {"two pairs", con(medida({"Sur", "Norte"}), {{"Norte", aluminio.get()}}),
       "La medida «Ventana nueva» no tiene precio del catálogo: el catálogo no da ningún precio para el vidrio «Bajo "
       "emisivo» con el marco «Aluminio»; el vidrio «Bajo emisivo» sin marco."},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    const std::optional<core::Mensaje> aviso = c.medida.porQueNoEsPrecioDelCatalogo({});
    EXPECT_EQ(aviso ? std::optional(aviso->texto()) : std::nullopt, c.aviso);
  }
}

}  // namespace
}  // namespace addon
