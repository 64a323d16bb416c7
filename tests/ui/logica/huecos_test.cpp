// The openings' step 3: the choices its Continue reads and the lines of what is missing, the
// all-or-nothing Continue on the measure and its set, the cancel's undo and the ordered window
// actions of its ways out.
#include "ui/logica/huecos.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "addon/conjuntos_complemento.hpp"
#include "addon/medidas_fabricante.hpp"
#include "model/envolvente/cubiertas.hpp"
#include "model/envolvente/fachadas.hpp"
#include "model/envolvente/huecos.hpp"
#include "model/proyecto/medidas.hpp"
#include "orm/model.hpp"
#include "support/complemento_fixture.hpp"

namespace ui {
namespace {

using addon::MedidaFabricante;
using M = addon::MedidaFabricante;
using core::Value;
using model::MedidaMejora;

// Positions in M::seleccionesOrientacion. The orientations take 0 to 8, skylights last, and the
// choice for all of them at once sits after them at 9, so a loop up to kTodas visits each
// orientation and leaves that choice out.
constexpr std::size_t kNorte = 0, kNE = 1, kSur = 4, kLucernarios = 8, kTodas = 9;

// Each line starts with its own line break, so the pieces can be joined in any number and still
// follow the heading of the notice directly.
const std::string kVidrio = "\n    - Seleccione el vidrio";
const std::string kMarco = "\n    - Seleccione el marco";
const std::string kEstanqueidad = "\n    - Estanqueidad";
// The same line with the orientation in brackets: vidrioDe("NE") is "\n    - Seleccione el vidrio
// (NE)". Only the choice by orientation names one.
std::string vidrioDe(const char* o) { return kVidrio + " (" + o + ")"; }
std::string marcoDe(const char* o) { return kMarco + " (" + o + ")"; }
std::string estanqueidadDe(const char* o) { return kEstanqueidad + " (" + o + ")"; }
const std::string kOrientaciones = "\n    - Seleccione las orientaciones a las que afecta la medida";

class HuecosTest : public modeltest::ComplementoTest {
 protected:
  // The base goes first, because the walls and the set below are tied to estado.proyecto.
  void SetUp() override {
    ComplementoTest::SetUp();
    vidrio = std::make_shared<addon::ProductoVidrio>();
    vidrio->nombre = "Bajo emisivo";
    otroVidrio = std::make_shared<addon::ProductoVidrio>();
    otroVidrio->nombre = "Control solar";
    marco = std::make_shared<addon::ProductoMarco>();
    marco->nombre = "PVC";
    // The set has no measures at the start, so whatever a test finds in it was put there by that
    // test.
    conjunto = &addon::nuevoConjunto("Ventanas", modeltest::grupoHostVacio("Ventanas"));
    conjunto->set(model::ConjuntoMedidaMejora::proyecto, estado.proyecto);
    estado.conjunto = conjunto;
    // A window on every orientation of the project, a skylight, and a door facing east.
    for (const char* o : {"Norte", "NE", "Este", "SE", "Sur", "SO", "Oeste", "NO"}) ventana(pared(o), 20.0);
    auto* cubierta = orm::make<model::CubiertaExteriorConocida>(
        {orm::arg(model::Cerramiento::proyecto, estado.proyecto), orm::arg(model::Cerramiento::superficie, 40.0)});
    // The skylight is an ordinary opening whose enclosure is a roof; no orientation is given to it
    // here.
    ventana(*cubierta, 20.0);
    // The door is made like the windows, and what sets it apart is its frame share, 100 instead of
    // 20. It hangs on a second east wall, so "Este" faces two openings: one window and this door.
    puerta = &ventana(pared("Este"), 100.0);
  }
  // Each call makes a new wall, even for an orientation that already has one.
  model::Cerramiento& pared(const char* orientacion) {
    auto* f = orm::make<model::FachadaExteriorConocida>(
        {orm::arg(model::Cerramiento::proyecto, estado.proyecto), orm::arg(model::Cerramiento::superficie, 20.0)});
    f->set(model::Cerramiento::orientacion, orientacion);
    return *f;
  }
  model::Hueco& ventana(model::Cerramiento& en, double porcMarco) {
    return *orm::make<model::HuecoConocido>(
        {orm::arg(model::Hueco::proyecto, estado.proyecto), orm::arg(model::Hueco::cerramiento, &en),
         orm::arg(model::Hueco::superficie, 2.0), orm::arg(model::Hueco::porcMarco, porcMarco)});
  }
  // Without a set the measure is a new one, not yet added; with a set it stands for one that is
  // already there and is being edited or may clash.
  M& medida(const char* tipo, model::ConjuntoMedidaMejora* en = nullptr) {
    return addon::nuevaMedidaMejoraHuecoFabricante({.conjunto = en, .tipoSolucion = tipo});
  }
  // The row holds plain pointers to the fixture's products, so the tests can compare addresses to
  // know which product was stored.
  FilaHuecos completa(bool marcada = true) { return {vidrio.get(), marco.get(), "Clase 4", marcada}; }
  // What the measure holds of one orientation.
  struct Valores {
    const addon::ProductoVidrio* vidrio;
    const addon::ProductoMarco* marco;
    // Kept as a Value and not as text, so that a field never written, which is null, can be told
    // from one that was cleared.
    Value estanqueidad;
  };
  static Valores valores(const M& m, std::size_t k) {
    // An entry of the table names the fields of one orientation; its `estanqueidad` points to the
    // field, hence the dereference.
    const M::SeleccionOrientacion& s = M::seleccionesOrientacion[k];
    return {m.vidrioElegido(s), m.marcoElegido(s), m.value(*s.estanqueidad)};
  }

  // The fixture owns the products for the whole test, while the rows refer to them by plain
  // pointer. `otroVidrio` serves as the earlier choice, so a test can tell a value left alone from
  // one newly written.
  std::shared_ptr<addon::ProductoVidrio> vidrio, otroVidrio;
  std::shared_ptr<addon::ProductoMarco> marco;
  addon::ConjuntoComplemento* conjunto = nullptr;
  model::Hueco* puerta = nullptr;
};

// --- what Continue reads and asks for ---

// GCC 12, optimising, takes the choices' row for all orientations for unset where the cleanup of a
// half-built temporary would destroy it, should a later member's initialiser throw
// (-Wmaybe-uninitialized); aggregate initialisation has built it by then.
#if !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

TEST_F(HuecosTest, TheMissingChoicesAreListedInOrientationOrderEachWithItsGlassFrameAndAirtightness) {
  struct Caso {
    const char* nombre;
    EleccionesHuecos elecciones;
    const char* tipo;
    std::string faltan;
  };
  // Ticked, because an unticked row is not read and would ask for nothing.
  const FilaHuecos vacia{.marcada = true};
  const FilaHuecos sinVidrio{nullptr, marco.get(), "Clase 4", true};
  // What is asked for depends on the type as well as on the row: the same empty row for "Oeste"
  // gives one line with "Vidrio", where "VidrioYMarco" would give three.
  const std::vector<Caso> casos = {
      {"all, nothing chosen", {.todas = true}, "VidrioYMarco", kVidrio + kMarco + kEstanqueidad},
      {"all, glass missing", {.todas = true, .filaTodas = sinVidrio}, "VidrioYMarco", kVidrio},
      {"all, complete", {.todas = true, .filaTodas = completa()}, "VidrioYMarcoTerciario", ""},
      // A glass alone: frame and airtightness are not asked for.
      {"all, glass only", {.todas = true, .filaTodas = {vidrio.get(), nullptr, "", false}}, "Vidrio", ""},
      {"all, glass type without glass", {.todas = true}, "Vidrio", kVidrio},
      // The rows are not read in the all-orientations choice.
      {"all ignores the rows",
       {.todas = true, .filaTodas = completa(), .filas = {{"Norte", vacia}}},
       "VidrioYMarco",
       ""},
      {"per orientation, no row", {.todas = false, .filaTodas = completa()}, "VidrioYMarco", kOrientaciones},
      {"per orientation, no tick",
       {.todas = false, .filas = {{"Norte", completa(false)}, {"Sur", completa(false)}}},
       "VidrioYMarco",
       kOrientaciones},
      // Map order is alphabetical; the lines follow the orientations' own order.
      {"per orientation, two empty",
       {.todas = false, .filas = {{"Lucernarios", vacia}, {"NE", vacia}}},
       "VidrioYMarco",
       vidrioDe("NE") + marcoDe("NE") + estanqueidadDe("NE") + vidrioDe("Lucernarios") + marcoDe("Lucernarios") +
           estanqueidadDe("Lucernarios")},
      {"per orientation, glass type",
       {.todas = false, .filas = {{"Oeste", vacia}, {"Este", completa()}}},
       "Vidrio",
       vidrioDe("Oeste")},
      {"per orientation, unticked row not read",
       {.todas = false, .filas = {{"Sur", completa()}, {"NO", FilaHuecos{}}}},
       "VidrioYMarco",
       ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    // Only the reading of the choices is tried here, with no measure or set involved; choiceOf
    // turns the type's text into the choice the function takes.
    EXPECT_EQ(leerEleccionesHuecos(c.elecciones, orm::choiceOf<addon::TipoSolucion>(c.tipo)).faltan, c.faltan);
  }
}

// --- Continue on the measure and its set ---

TEST_F(HuecosTest, AnIncompleteContinueWarnsAndChangesNothing) {
  M& m = medida("VidrioYMarco");
  // Earlier choices on one orientation. A Continue that cleared before it checked would lose them,
  // and the comparisons below would show it.
  m.set(M::vidrioSeleccionadoSur, otroVidrio.get());
  m.set(M::estanqueidadSur, "Clase 2");
  // Frame and airtightness pass, the glass is missing: not even those are written.
  const ContinuarHuecos r =
      continuarHuecos(m, *conjunto, {.todas = true, .filaTodas = {nullptr, marco.get(), "Clase 4", false}});
  EXPECT_EQ(r.fin, FinContinuarHuecos::Incompleta);
  EXPECT_EQ(r.aviso, "Revise los siguientes campos: " + kVidrio);
  // Null shows that the frame was not stored, although the row did carry one.
  EXPECT_EQ(valores(m, kTodas).marco, nullptr);
  EXPECT_TRUE(valores(m, kTodas).estanqueidad.isNull());
  EXPECT_EQ(valores(m, kSur).vidrio, otroVidrio.get());
  EXPECT_EQ(valores(m, kSur).estanqueidad, Value("Clase 2"));
  // The measure must stay out of the set as well, seen from both sides: the set's list and the
  // measure's parent.
  EXPECT_TRUE(conjunto->medidasConjuntoHuecos().empty());
  EXPECT_EQ(m.parent(MedidaMejora::conjunto), nullptr);
  // Per orientation, an unticked row is not cleared either.
  const ContinuarHuecos p = continuarHuecos(m, *conjunto, {.todas = false, .filas = {{"Sur", completa(false)}}});
  EXPECT_EQ(p.aviso, "Revise los siguientes campos: " + kOrientaciones);
  EXPECT_EQ(valores(m, kSur).vidrio, otroVidrio.get());
}

TEST_F(HuecosTest, AllOrientationsAtOnceClearEveryOrientationAndTheMeasureJoinsTheSetFinished) {
  (void)medida("Vidrio", conjunto);  // an earlier measure with no choice
  M& m = medida("VidrioYMarco");
  // Leftovers from an earlier choice by orientation, in the first and the last one, which the
  // choice for all must remove.
  m.set(M::vidrioSeleccionadoLucernarios, otroVidrio.get());
  m.set(M::estanqueidadNorte, "Clase 1");
  // The row is unticked and is accepted all the same: in the choice for all orientations the tick
  // is not read.
  const ContinuarHuecos r = continuarHuecos(m, *conjunto, {.todas = true, .filaTodas = completa(false)});
  ASSERT_EQ(r.fin, FinContinuarHuecos::Guardada) << r.aviso;
  EXPECT_EQ(valores(m, kTodas).vidrio, vidrio.get());
  EXPECT_EQ(valores(m, kTodas).marco, marco.get());
  EXPECT_EQ(valores(m, kTodas).estanqueidad, Value("Clase 4"));
  // Stops short of kTodas, the only entry that keeps its values.
  for (std::size_t k = 0; k < kTodas; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(valores(m, k).vidrio, nullptr);
    EXPECT_EQ(valores(m, k).marco, nullptr);
    EXPECT_EQ(valores(m, k).estanqueidad, Value(""));
  }
  const std::vector<MedidaMejora*> huecos = conjunto->medidasConjuntoHuecos();
  ASSERT_EQ(huecos.size(), 2u);
  // A measure that was in no set joins at the end, after the one already there.
  EXPECT_EQ(huecos.back(), &m);
  EXPECT_EQ(m.parent(MedidaMejora::conjunto), conjunto);
  // Finished: it acts on every orientation.
  EXPECT_EQ(m.get(MedidaMejora::huecosNorteCheck), true);
  EXPECT_EQ(m.get(MedidaMejora::huecosLucernariosCheck), true);
}

TEST_F(HuecosTest, PerOrientationWritesTheTickedRowsAndClearsTheRest) {
  M& m = medida("Vidrio");
  // Starts from the opposite choice, a glass for all orientations, which must go once the rows
  // decide.
  m.set(M::vidrioSeleccionadoTodas, otroVidrio.get());
  m.set(M::vidrioSeleccionadoNorte, otroVidrio.get());
  // Of the three rows, "NE" and "Lucernarios" are ticked and written. "Norte" is complete but
  // unticked, so its earlier glass is cleared, just as for an orientation with no row.
  const ContinuarHuecos r = continuarHuecos(
      m, *conjunto,
      {.todas = false,
       .filas = {{"NE", completa()}, {"Norte", completa(false)}, {"Lucernarios", {vidrio.get(), nullptr, "", true}}}});
  ASSERT_EQ(r.fin, FinContinuarHuecos::Guardada) << r.aviso;
  EXPECT_EQ(valores(m, kTodas).vidrio, nullptr);
  EXPECT_EQ(valores(m, kTodas).estanqueidad, Value(""));
  EXPECT_EQ(valores(m, kNorte).vidrio, nullptr);
  EXPECT_EQ(valores(m, kNE).vidrio, vidrio.get());
  // A glass-only measure takes no frame nor airtightness, whatever the row holds.
  EXPECT_EQ(valores(m, kNE).marco, nullptr);
  EXPECT_EQ(valores(m, kNE).estanqueidad, Value(""));
  EXPECT_EQ(valores(m, kLucernarios).vidrio, vidrio.get());
  // The checks follow the rows: set for a ticked one, false for the unticked one.
  EXPECT_EQ(m.get(MedidaMejora::huecosNECheck), true);
  EXPECT_EQ(m.get(MedidaMejora::huecosNorteCheck), false);
}

TEST_F(HuecosTest, AMeasureClashingWithAnotherOfTheSetIsRefusedAndLeftAsItWas) {
  // The other measure covers only NE, while the new one asks for Sur and NE. One shared
  // orientation is enough to refuse the whole measure, and the notice names just that one.
  M& otra = medida("VidrioYMarco", conjunto);
  otra.set(M::vidrioSeleccionadoNE, vidrio.get());
  M& m = medida("VidrioYMarco");
  m.set(M::vidrioSeleccionadoTodas, otroVidrio.get());
  const ContinuarHuecos r =
      continuarHuecos(m, *conjunto, {.todas = false, .filas = {{"Sur", completa()}, {"NE", completa()}}});
  EXPECT_EQ(r.fin, FinContinuarHuecos::Repetida);
  EXPECT_EQ(r.aviso,
            "Ya se ha definido una medida de mejora que afecta a NE. No se puede definir otra en el mismo conjunto.");
  // Nothing was written before the clash was found: the choice for all keeps its glass, and Sur,
  // which did not clash, stays empty too.
  EXPECT_EQ(valores(m, kTodas).vidrio, otroVidrio.get());
  EXPECT_EQ(valores(m, kSur).vidrio, nullptr);
  EXPECT_TRUE(valores(m, kSur).estanqueidad.isNull());
  EXPECT_EQ(conjunto->medidasConjuntoHuecos(), std::vector<MedidaMejora*>{&otra});
}

// A measure acts on the openings its orientations face but the doors, which its record leaves:
// orientations that face doors alone are refused, naming the measure, and leave it as it was.
TEST_F(HuecosTest, AMeasureActsOnTheOpeningsItsOrientationsFaceButTheDoorsAndOnNoneIsRefused) {
  M& m = medida("VidrioYMarco");
  // The name matters here because the refusal for lack of openings quotes it.
  m.set(model::MedidaMejora::nombre, "Ventana nueva");
  const ContinuarHuecos r = continuarHuecos(m, *conjunto, {.todas = false, .filas = {{"Este", completa()}}});
  ASSERT_EQ(r.fin, FinContinuarHuecos::Guardada) << r.aviso;
  const std::vector<model::Hueco*> huecos = m.get(M::elementosHuecos);
  // One of the two east openings: the window is taken and the door left out.
  ASSERT_EQ(huecos.size(), 1u);
  EXPECT_NE(huecos.front(), puerta);
  EXPECT_EQ(huecos.front()->orientacion(), "Este");

  // The door alone: were the east wall's window gone (and the measure, which would clash).
  huecos.front()->delete_();
  m.delete_();
  M& otra = medida("VidrioYMarco");
  otra.set(model::MedidaMejora::nombre, "Ventana nueva");
  // Read beforehand, so that the refusal is compared with the value the measure really had and not
  // with an assumed one.
  const std::optional<bool> esteAntes = otra.get(model::MedidaMejora::huecosEsteCheck);
  const ContinuarHuecos sin = continuarHuecos(otra, *conjunto, {.todas = false, .filas = {{"Este", completa()}}});
  // The orientation does have an opening, but it is the door, so this ends as if there were none.
  EXPECT_EQ(sin.fin, FinContinuarHuecos::SinHuecos);
  EXPECT_EQ(
      sin.aviso,
      "La medida «Ventana nueva» no se añade: en las orientaciones elegidas el proyecto no tiene ningún hueco que "
      "cambiar (las puertas no se cambian).");
  EXPECT_EQ(valores(otra, addon::indiceOrientacion(addon::Orientacion::Este)).vidrio, nullptr);
  EXPECT_EQ(otra.get(model::MedidaMejora::huecosEsteCheck), esteAntes);
  EXPECT_EQ(otra.parent(MedidaMejora::conjunto), nullptr);
}

TEST_F(HuecosTest, AnEditedMeasureKeepsItsPlaceInTheSet) {
  M& primera = medida("VidrioYMarco", conjunto);
  M& m = medida("VidrioYMarco", conjunto);
  M& ultima = medida("VidrioYMarco", conjunto);
  // The neighbours take Norte and Sur, so that the edited measure can take Este without a clash.
  primera.set(M::vidrioSeleccionadoNorte, vidrio.get());
  ultima.set(M::vidrioSeleccionadoSur, vidrio.get());
  const ContinuarHuecos r = continuarHuecos(m, *conjunto, {.todas = false, .filas = {{"Este", completa()}}});
  ASSERT_EQ(r.fin, FinContinuarHuecos::Guardada) << r.aviso;
  // The edited measure stays between its neighbours. Removing it and adding it again would leave
  // it last.
  EXPECT_EQ(conjunto->medidasConjuntoHuecos(), (std::vector<MedidaMejora*>{&primera, &m, &ultima}));
  EXPECT_EQ(m.get(MedidaMejora::huecosEsteCheck), true);
}

#if !defined(__clang__)
#pragma GCC diagnostic pop
#endif

// --- the cancel's undo ---

TEST_F(HuecosTest, CancellingAnEditPutsTheUndoCopyInTheSetAndMakesItTheMeasure) {
  // An insulation measure in the same set, there to show that the undo touches only the openings'
  // list.
  M& aislamiento = *orm::make<addon::MedidaMejoraAislamientoFabricante>();
  aislamiento.set(MedidaMejora::conjunto, conjunto);
  M& m = medida("VidrioYMarco", conjunto);
  M& despues = medida("VidrioYMarco", conjunto);
  m.set(M::vidrioSeleccionadoSur, vidrio.get());
  estado.medidaSeleccionada = &m;
  // Taken before the glass changes, so the copy holds `vidrio` while the measure goes on to
  // `otroVidrio`. The order of these lines is what gives the undo something to bring back.
  M& copia = m.copia();
  estado.medidaSeleccionadaCopia = &copia;
  m.set(M::vidrioSeleccionadoSur, otroVidrio.get());
  ASSERT_TRUE(deshacerEdicionHuecos(estado));
  // The state must move to the copy too, since the edited measure is no longer in the set's list.
  EXPECT_EQ(estado.medidaSeleccionada, &copia);
  EXPECT_EQ(conjunto->medidasConjuntoHuecos(), (std::vector<MedidaMejora*>{&copia, &despues}))
      << "the copy takes the edited measure's place";
  EXPECT_EQ(copia.vidrioElegido(M::seleccionesOrientacion[kSur]), vidrio.get());
  EXPECT_EQ(conjunto->medidasConjuntoAislamiento(), std::vector<MedidaMejora*>{&aislamiento});
}

TEST_F(HuecosTest, CancellingANewMeasureUndoesNothing) {
  M& otra = medida("VidrioYMarco", conjunto);
  // In no set, so there is no place for a copy to take, even though the state below does hold one.
  M& nueva = medida("VidrioYMarco");
  estado.medidaSeleccionada = &nueva;
  estado.medidaSeleccionadaCopia = &otra.copia();
  EXPECT_FALSE(deshacerEdicionHuecos(estado));
  EXPECT_EQ(estado.medidaSeleccionada, &nueva);
  EXPECT_EQ(conjunto->medidasConjuntoHuecos(), std::vector<MedidaMejora*>{&otra});
  estado.medidaSeleccionadaCopia = nullptr;
  // The reverse case: the measure is in the set but there is no copy. The undo needs both.
  estado.medidaSeleccionada = &otra;
  EXPECT_FALSE(deshacerEdicionHuecos(estado)) << "no copy to put back";
}

// --- the ways out ---

TEST(HuecosSalida, ContinueLeavesByTheChainTheMeasuresTypeTells) {
  using enum AccionVentana;
  struct Caso {
    bool creando;
    const char* tipo;
    std::vector<AccionPaso> pasos;
  };
  const std::vector<Caso> casos = {
      // Adding: step 1 goes on once this step (and the residential step 2) is gone.
      {true, "Vidrio", {{Destruir, 0}, {SiguienteElemento, 2}, {Destruir, 1}}},
      {true, "VidrioYMarco", {{Destruir, 0}, {SiguienteElemento, 2}, {Destruir, 1}}},
      {true, "VidrioYMarcoTerciario", {{Destruir, 0}, {SiguienteElemento, 1}}},
      // Editing on the residential step 2: the fresh step 0 before the old frames go.
      {false, "VidrioYMarco", {{CargarStartflow, 3}, {Destruir, 0}, {Destruir, 1}, {Destruir, 2}}},
      {false, "VidrioYMarcoTerciario", {{Destruir, 0}, {Destruir, 1}, {CargarStartflow, 2}}},
      // A type that differs in case is no residential type.
      {false, "vidrio", {{Destruir, 0}, {Destruir, 1}, {CargarStartflow, 2}}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.creando ? "adding " : "editing ") + c.tipo);
    // The same type leaves differently when adding and when editing: "VidrioYMarcoTerciario" goes
    // on to the next element one step up in the first case, and reloads step 0 two steps up in the
    // second.
    EXPECT_EQ(salidaContinuarHuecos(c.creando, orm::choiceOf<addon::TipoSolucion>(c.tipo)), c.pasos);
  }
}

// The main tab's level fixes the whole list: step 0 is loaded at that level, and the frames from 0
// up to the one just below it are destroyed. Level 4 therefore gives one load and four
// destructions.
TEST(HuecosSalida, CancelOpensStepZeroThenDestroysEveryFrameBelowTheMainTabNewestFirst) {
  using enum AccionVentana;
  struct Caso {
    bool creando;
    bool residencial;
    int pestana;
    std::vector<AccionPaso> pasos;
  };
  // Adding puts one more window below the main tab than editing, and a residential building one
  // more than another: 2 when neither holds, 3 with one of them, 4 with both.
  const std::vector<Caso> casos = {
      {true, true, 4, {{CargarStartflow, 4}, {Destruir, 0}, {Destruir, 1}, {Destruir, 2}, {Destruir, 3}}},
      {true, false, 3, {{CargarStartflow, 3}, {Destruir, 0}, {Destruir, 1}, {Destruir, 2}}},
      {false, true, 3, {{CargarStartflow, 3}, {Destruir, 0}, {Destruir, 1}, {Destruir, 2}}},
      {false, false, 2, {{CargarStartflow, 2}, {Destruir, 0}, {Destruir, 1}}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::to_string(c.creando) + std::to_string(c.residencial));
    EXPECT_EQ(nivelPestanaHuecos(c.creando, c.residencial), c.pestana);
    EXPECT_EQ(salidaCancelarHuecos(c.creando, c.residencial), c.pasos);
  }
}

TEST_F(HuecosTest, OnlyAResidentialProgrammeIsResidential) {
  // Builds the host's nested objects, with the programme in the inner "datosIniciales" and none on
  // the building itself.
  const auto edificio = [](Value programa) {
    auto datos = std::make_shared<core::HostObject>("datosIniciales");
    datos->set("programa", std::move(programa));
    auto e = std::make_shared<core::HostObject>("datosEdificio");
    e->set("datosIniciales", Value(core::ObjectPtr(datos)));
    return Value(core::ObjectPtr(e));
  };
  EXPECT_FALSE(edificioResidencial(estado)) << "no building";
  // The host may give the programme as bytes or as text; bytes are tried here and text further
  // down, and both must match.
  estado.objDatosEdificioOriginal = edificio(Value::bytes("Residencial"));
  EXPECT_TRUE(edificioResidencial(estado));
  estado.objDatosEdificioOriginal = edificio(Value("PequeñoTerciario"));
  EXPECT_FALSE(edificioResidencial(estado));
  // The programme is compared exactly, so a small initial is enough to make it another one.
  estado.objDatosEdificioOriginal = edificio(Value("residencial"));
  EXPECT_FALSE(edificioResidencial(estado));
  // The building's own programme comes first.
  estado.objDatosEdificioOriginal.object().set("programa", Value("Residencial"));
  // The inner programme is still "residencial", which was refused just above, so the answer can
  // only come from the outer one.
  EXPECT_TRUE(edificioResidencial(estado));
  estado.objDatosEdificioOriginal.object().set("programa", Value("GranTerciario"));
  // Now the two are swapped: the inner one alone would say residential, and the building's own
  // "GranTerciario" overrules it.
  estado.objDatosEdificioOriginal.object().get("datosIniciales").object().set("programa", Value("Residencial"));
  EXPECT_FALSE(edificioResidencial(estado));
}

}  // namespace
}  // namespace ui
