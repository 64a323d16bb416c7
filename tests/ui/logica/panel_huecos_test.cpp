// The glazing panel's rules on a hand-built measure, set and catalogue: which rows exist, the
// option chosen and offered, the titles and each row's controls shown, the values and their text,
// the aspect filter, the load of a stored measure, the product pickers' answers and the data sheets.
#include "ui/logica/panel_huecos.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "addon/conjuntos_complemento.hpp"
#include "addon/estado.hpp"
#include "addon/medidas_fabricante.hpp"
#include "addon/utilidades.hpp"
#include "core/errors.hpp"
#include "model/envolvente/cerramiento.hpp"
#include "model/envolvente/fachadas.hpp"
#include "model/envolvente/huecos.hpp"
#include "model/proyecto/medidas.hpp"
#include "orm/model.hpp"
#include "support/complemento_fixture.hpp"

namespace ui {
namespace {

using addon::NumeroCatalogo;
using addon::ProductoMarco;
using addon::ProductoVidrio;
using Nombres = std::vector<std::string>;

// The names of the title labels shown.
Nombres visibles(const TitulosHuecos& t) {
  // The pairs are listed in a fixed order, the all-orientations titles first and the
  // per-orientation ones after. The tests compare the result as a vector, so an expected list has
  // to follow this order too; moving an entry here means moving it in the expected lists.
  const std::pair<const char*, bool> todos[] = {
      {"aspectoTitulo", t.aspectoTitulo},
      {"vidrioTitulo", t.vidrioTitulo},
      {"marcoTitulo", t.marcoTitulo},
      {"estanqueidadTitulo", t.estanqueidadTitulo},
      {"UvidrioTitulo", t.UvidrioTitulo},
      {"factorSolarTitulo", t.factorSolarTitulo},
      {"UventanaTitulo", t.UventanaTitulo},
      {"vacioTituloPorOrientacion", t.vacioTituloPorOrientacion},
      {"aspectoTituloPorOrientacion", t.aspectoTituloPorOrientacion},
      {"vidrioTituloPorOrientacion", t.vidrioTituloPorOrientacion},
      {"marcoTituloPorOrientacion", t.marcoTituloPorOrientacion},
      {"estanqueidadTituloPorOrientacion", t.estanqueidadTituloPorOrientacion},
      {"UvidrioTituloPorOrientacion", t.UvidrioTituloPorOrientacion},
      {"factorSolarTituloPorOrientacion", t.factorSolarTituloPorOrientacion},
      {"UventanaTituloPorOrientacion", t.UventanaTituloPorOrientacion}};
  Nombres r;
  // Each pair is bound by reference and only the names whose flag is true are copied out, so an
  // empty result means that nothing of the block is shown.
  for (const auto& [n, v] : todos)
    if (v) r.emplace_back(n);
  return r;
}

// The names of a row's controls shown.
Nombres visibles(const FilaPanelHuecos& f) {
  // Same scheme as for the titles, with the flags read from each control's own `visible`. Only
  // visibility is reported: a control can hold a text or a tick while missing from this list,
  // which is how the tests tell hidden from cleared.
  const std::pair<const char*, bool> todos[] = {
      {"orientacionCheckBox", f.orientacionCheckBox.visible}, {"aspectoChoice", f.aspectoChoice.visible},
      {"vidrioTextCtrl", f.vidrioTextCtrl.visible},           {"editarVidrioButton", f.editarVidrioButton.visible},
      {"masInfoVidrioButton", f.masInfoVidrioButton.visible}, {"marcoTextCtrl", f.marcoTextCtrl.visible},
      {"editarMarcoButton", f.editarMarcoButton.visible},     {"masInfoMarcoButton", f.masInfoMarcoButton.visible},
      {"estanqueidadChoice", f.estanqueidadChoice.visible},   {"UvidrioTextCtrl", f.UvidrioTextCtrl.visible},
      {"factorSolarTextCtrl", f.factorSolarTextCtrl.visible}, {"UventanaTextCtrl", f.UventanaTextCtrl.visible}};
  Nombres r;
  for (const auto& [n, v] : todos)
    if (v) r.emplace_back(n);
  return r;
}

Nombres claves(const ModeloPanelHuecos& m) {
  // Keeps the order of `filas()`, so comparing the result checks the order of the rows as well as
  // which ones exist.
  Nombres r;
  for (const FilaPanelHuecos& f : m.filas()) r.push_back(f.orientacion);
  return r;
}

// A catalogue, a measure and its set made by hand. The offer of each orientation is `oferta`; the
// glasses of one aspect are `filtradas` where given, else the offer's glasses of that aspect. Every
// filter and window-U call is recorded.
class PanelHuecosTest : public ::testing::Test {
 protected:
  // Makes a new product on every call, even for a name used before, because the tests tell
  // products apart by address. The vector holds unique_ptr, so the returned pointer stays valid
  // when later calls make it grow. The non-empty default `memoria` matters: it is what lets a
  // chosen glass show its information button.
  ProductoVidrio* vidrio(std::string nombre, std::string aspecto = "", NumeroCatalogo U = 1.1, NumeroCatalogo FS = 0.6,
                         std::string memoria = "Ficha del vidrio") {
    auto& v = *vidrios_.emplace_back(std::make_unique<ProductoVidrio>());
    v.nombre = std::move(nombre);
    v.aspecto = std::move(aspecto);
    v.U = U;
    v.FS = FS;
    v.memoria = std::move(memoria);
    return &v;
  }
  // Frames are owned like the glasses. `porcentaje` is the frame's share of the window in percent;
  // passing nullopt gives a frame for which `calculoUHueco` below has no answer.
  ProductoMarco* marco(std::string nombre, double U = 1.3, std::optional<double> porcentaje = 20.0,
                       std::string memoria = "Ficha del marco") {
    auto& m = *marcos_.emplace_back(std::make_unique<ProductoMarco>());
    m.nombre = std::move(nombre);
    m.U = U;
    m.porcentaje = porcentaje;
    m.memoria = std::move(memoria);
    return &m;
  }

  // The lambdas capture the fixture, not copies of its maps, so they read `oferta`, `filtradas`
  // and `Ufijo` at the moment of the call. A test can change the offer after building the
  // environment and load again with the same `e`. It also means that a model must not be used
  // after its fixture is gone.
  EntornoPanelHuecos entorno() {
    EntornoPanelHuecos e;
    e.tipoSolucion = addon::TipoSolucion::VidrioYMarco;
    // As a Catalan catalogue gives them: the measure keeps the untranslated name, the row shows the other.
    e.calidades = {{"Clase 2", "Classe 2"}, {"Clase 4", "Classe 4"}};
    // Gives every panel orientation a default entry, so a test only fills in the ones it needs and
    // the rest stand for a measure with nothing stored.
    for (std::string_view o : kOrientacionesPanel) e.diccInterfaz[std::string(o)] = {};
    e.getListadoVidrios = [this](std::string_view o) {
      // An orientation that a test never mentions has no glasses; looking it up with `find` rather
      // than `[]` keeps the map from gaining empty entries.
      const auto it = oferta.find(o);
      return it == oferta.end() ? std::vector<ProductoVidrio*>{} : it->second;
    };
    e.getListadoVidriosFiltradoPorAspecto = [this](std::string_view o, std::string_view a) {
      // Recorded before anything is looked up, so `filtros` counts the call whether the answer
      // comes from the override, from the offer or is empty.
      filtros.push_back(std::string(o) + "/" + std::string(a));
      // An override wins even when its list is empty. The case where an aspect leaves no glass
      // depends on this: an empty vector stored under the key is an answer, not a reason to fall
      // back to the offer.
      if (const auto it = filtradas.find({std::string(o), std::string(a)}); it != filtradas.end()) return it->second;
      std::vector<ProductoVidrio*> r;
      if (const auto it = oferta.find(o); it != oferta.end())
        for (ProductoVidrio* v : it->second)
          if (v->aspecto == a) r.push_back(v);
      return r;
    };
    e.getChoicesAspectoVidrio = [](const std::vector<ProductoVidrio*>& l) { return addon::getChoicesAspectoVidrio(l); };
    // Weights the two U values by area: glass 1.1, frame 1.3 and a share of 20 give 1.1 × 0.8 +
    // 1.3 × 0.2 = 1.14. `Ufijo` replaces that result when a test needs an exact number to round. A
    // missing share is tested first, so it gives no value even with `Ufijo` set, but the call has
    // been recorded by then.
    e.calculoUHueco = [this](double Uv, double Um, std::optional<double> porc,
                             std::string_view o) -> std::optional<double> {
      calculos.push_back({Uv, Um, porc, std::string(o)});
      if (!porc) return std::nullopt;
      return Ufijo ? *Ufijo : Uv * (100.0 - *porc) / 100.0 + Um * *porc / 100.0;
    };
    e.guardarCopiaMarco = [this](const ProductoMarco& m) {
      // The copy is kept by the fixture and its address is handed to the model. Since each copy
      // sits in its own unique_ptr, earlier addresses survive later copies, and the tests can
      // compare them with the row's frame.
      return copias.emplace_back(std::make_unique<ProductoMarco>(m)).get();
    };
    return e;
  }
  // A set that holds a window measure already, with a new one being made: one choice per orientation.
  EntornoPanelHuecos porOrientacion(std::vector<std::string> abiertas) {
    EntornoPanelHuecos e = entorno();
    // One window measure in the set makes the load choose the per-orientation option; with none it
    // would choose the first one and take a single offered glass for the \"Todas\" row.
    e.medidasConjuntoHuecos = 1;
    e.controlMMHuecos = std::move(abiertas);
    return e;
  }
  // Building the model makes the rows, and `cargarDatos` then brings in the option and the stored
  // choices. The environment is taken by value, so a test that passes `e` without moving it can
  // alter it and load a second, independent model.
  static ModeloPanelHuecos cargado(EntornoPanelHuecos e) {
    ModeloPanelHuecos m(std::move(e));
    m.cargarDatos();
    return m;
  }

  // One recorded call of `calculoUHueco`. The orientation is kept as a string of its own because
  // the argument is a view that need not outlive the call.
  struct Calculo {
    double Uvidrio, Umarco;
    std::optional<double> porcMarco;
    std::string orientacion;
  };

  // The transparent comparator `std::less<>` lets the lambdas search with a string_view.
  // `filtradas` has the default comparator, which is why its key is built from two strings at the
  // lookup.
  std::map<std::string, std::vector<ProductoVidrio*>, std::less<>> oferta;
  std::map<std::pair<std::string, std::string>, std::vector<ProductoVidrio*>> filtradas;
  std::vector<std::string> filtros;
  std::vector<Calculo> calculos;
  std::optional<double> Ufijo;
  std::vector<std::unique_ptr<ProductoMarco>> copias;

 private:
  // Owners of all hand-made products. The offers, the environment and the rows hold plain pointers
  // into these, so nothing is erased from them during a test.
  std::vector<std::unique_ptr<ProductoVidrio>> vidrios_;
  std::vector<std::unique_ptr<ProductoMarco>> marcos_;
};

// --- rows ---

TEST_F(PanelHuecosTest, RowsAreTheAllOrientationsRowAndEachOrientationThatMustAppearInKeyOrder) {
  struct Caso {
    const char* nombre;
    Nombres abiertas;  // controlMMHuecos
    bool creandoMedida;
    Nombres marcadas;  // the measure's huecos<orientación>Check
    Nombres aparecen;
    Nombres filas;
  };
  // Two orders are checked apart. The list keeps the open orientations as given and then adds the
  // flagged ones in key order: \"Este\" open with \"Sur\" and \"Norte\" flagged gives Este, Norte,
  // Sur. The rows put \"Todas\" first and sort the rest by key: Norte, Este, Sur. The list may
  // repeat a name, the rows may not.
  const Caso casos[] = {
      {"no orientation open", {}, true, {}, {}, {"Todas"}},
      {"rows in key order, not the list's",
       {"Lucernarios", "Sur"},
       true,
       {},
       {"Lucernarios", "Sur"},
       {"Todas", "Sur", "Lucernarios"}},
      {"a new measure ignores its flags", {"Este"}, true, {"Sur"}, {"Este"}, {"Todas", "Este"}},
      // The flagged orientations follow in key order, not in the order of the flags.
      {"a redefined measure adds its flags",
       {"Este"},
       false,
       {"Sur", "Norte"},
       {"Este", "Norte", "Sur"},
       {"Todas", "Norte", "Este", "Sur"}},
      {"a flag already open is listed twice, one row", {"Sur"}, false, {"Sur"}, {"Sur", "Sur"}, {"Todas", "Sur"}},
      {"a list naming \"Todas\" still builds one", {"Todas"}, true, {}, {"Todas"}, {"Todas"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    EntornoPanelHuecos e = entorno();
    e.controlMMHuecos = c.abiertas;
    e.creandoMedida = c.creandoMedida;
    // The measure's flags are positional: flag k belongs to the orientation at k in
    // `kOrientacionesCasilla`. The search turns a readable name into that position; a name outside
    // the array would set nothing.
    for (const std::string& o : c.marcadas)
      for (std::size_t k = 0; k < kOrientacionesCasilla.size(); ++k)
        if (kOrientacionesCasilla[k] == o) e.huecosCheck[k] = true;
    const ModeloPanelHuecos m(std::move(e));
    EXPECT_EQ(m.listadoOrientacionesQueTienenQueAparecer(), c.aparecen);
    EXPECT_EQ(claves(m), c.filas);
  }
}

TEST_F(PanelHuecosTest, EachRowOffersItsOwnGlassesTheirAspectsAndTheMeasuresFramesWithNothingChosen) {
  // The offer for \"Sur\" is deliberately neither sorted nor complete: the glass without an aspect
  // must stay in the list of glasses yet give no aspect entry, and \"Neutro\" must come first
  // among the aspects although its glass is last.
  ProductoVidrio* neutro = vidrio("Neutro 4-16-4", "Neutro");
  ProductoVidrio* reflectante = vidrio("Reflectante", "Reflectante");
  ProductoVidrio* sinAspecto = vidrio("Sin aspecto");
  oferta["Todas"] = {neutro};
  oferta["Sur"] = {reflectante, sinAspecto, neutro};
  EntornoPanelHuecos e = entorno();
  e.controlMMHuecos = {"Sur", "Norte"};
  e.listadoMarcos = {marco("PVC"), marco("Aluminio")};
  // Built from a copy of `e`, which is still needed below for its frames, and not loaded: what
  // follows is the state the constructor alone leaves.
  const ModeloPanelHuecos m(e);

  const FilaPanelHuecos& sur = m.fila("Sur");
  EXPECT_EQ(sur.listadoVidrios, (std::vector<ProductoVidrio*>{reflectante, sinAspecto, neutro}));
  EXPECT_EQ(sur.listadoAspectoChoices, (EntradasDesplegable{{"Neutro", "Neutro"}, {"Reflectante", "Reflectante"}}));
  EXPECT_EQ(m.fila("Todas").listadoAspectoChoices, (EntradasDesplegable{{"Neutro", "Neutro"}}));
  // An orientation without glasses gets no aspect either.
  EXPECT_TRUE(m.fila("Norte").listadoVidrios.empty());
  EXPECT_TRUE(m.fila("Norte").listadoAspectoChoices.empty());
  EXPECT_EQ(m.choicesEstanqueidad(), (EntradasDesplegable{{"Clase 2", "Classe 2"}, {"Clase 4", "Classe 4"}}));
  for (const FilaPanelHuecos& f : m.filas()) {
    SCOPED_TRACE(f.orientacion);
    EXPECT_EQ(f.listadoMarcos, e.listadoMarcos);
    EXPECT_EQ(f.vidrioSeleccionado, nullptr);
    EXPECT_EQ(f.marcoSeleccionado, nullptr);
    EXPECT_FALSE(f.orientacionCheckBox.marcada);
    EXPECT_FALSE(f.aspectoChoice.visible);
    EXPECT_TRUE(f.vidrioTextCtrl.texto.empty());
  }
  EXPECT_FALSE(m.opcion1());
  EXPECT_FALSE(m.vacioTextVisible());
  // \"Oeste\" is a valid orientation but was not opened, so it has no row. Asking for a missing
  // row is an error, not an empty answer, so callers must ask only for rows listed by `filas()`.
  EXPECT_THROW((void)m.fila("Oeste"), core::InternalError);
}

// --- the option ---

TEST_F(PanelHuecosTest, TheLoadChoosesTheOptionAndTheFirstOptionIsOfferedByTheSetAndTheMeasure) {
  // `medidas` counts the window measures already in the set, and `enConjunto` says whether the
  // measure being edited is one of them. The expected values separate what the load chooses
  // (`opcion1`) from whether that option is offered at all (`opcion1Visible`).
  struct Caso {
    const char* nombre;
    std::size_t medidas;  // the set's window measures
    bool enConjunto, todasCheck, creandoMedida;
    bool opcion1, opcion1Visible, vacioText;
  };
  // The first option is chosen with an empty set or for a set's own measure that applies to all.
  // It is offered in those cases and also when the only measure is being redefined, so that row
  // has it offered but not chosen. In every row the spacer is the opposite of the chosen option.
  const Caso casos[] = {
      {"a set without window measures", 0, false, false, true, true, true, false},
      {"a new measure in a set of one", 1, false, true, true, false, false, true},
      {"redefining the set's only measure", 1, true, false, false, false, true, true},
      {"redefining one of two applying to all", 2, true, true, false, true, true, false},
      {"redefining one of two per orientation", 2, true, false, false, false, false, true},
      // The new measure's own flag does not count while it is no measure of the set.
      {"a new measure applying to all, set of two", 2, false, true, true, false, false, true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    EntornoPanelHuecos e = entorno();
    e.medidasConjuntoHuecos = c.medidas;
    e.medidaEnConjunto = c.enConjunto;
    e.huecosTodasCheck = c.todasCheck;
    e.creandoMedida = c.creandoMedida;
    const ModeloPanelHuecos m = cargado(std::move(e));
    EXPECT_EQ(m.opcion1(), c.opcion1);
    EXPECT_EQ(m.opcion1Visible(), c.opcion1Visible);
    EXPECT_EQ(m.vacioTextVisible(), c.vacioText);
  }
}

TEST_F(PanelHuecosTest, TheOptionHandlersSwitchTheSpacerAndTheRowsShown) {
  // Two glasses, so that ticking the row does not choose one by itself and the test looks only at
  // what is shown.
  oferta["Norte"] = {vidrio("A"), vidrio("B")};
  ModeloPanelHuecos m = cargado(porOrientacion({"Norte"}));
  m.OnEditarCheckOrientacion("Norte", true);
  EXPECT_TRUE(m.vacioTextVisible());
  EXPECT_EQ(visibles(m.fila("Todas")), Nombres{});

  // Switching the option swaps which rows are visible: the \"Todas\" row appears and the
  // orientation rows lose even their tick box. Switching back restores them, so no row may be
  // dropped while it is hidden.
  m.OnOpcion1RadioButton();
  EXPECT_TRUE(m.opcion1());
  EXPECT_FALSE(m.vacioTextVisible());
  EXPECT_EQ(visibles(m.fila("Norte")), Nombres{});
  EXPECT_FALSE(visibles(m.fila("Todas")).empty());

  m.OnOpcion2RadioButton();
  EXPECT_TRUE(m.vacioTextVisible());
  EXPECT_EQ(visibles(m.fila("Todas")), Nombres{});
  EXPECT_FALSE(visibles(m.fila("Norte")).empty());
}

// --- titles ---

TEST_F(PanelHuecosTest, TitlesFollowTheOptionTheTicksTheBuildingAndTheSolutionType) {
  // The three expected sets follow the order of `visibles`. The per-orientation table opens with
  // the spacer above the tick boxes, which the all-orientations block has no counterpart for.
  const Nombres bloque = {"aspectoTitulo", "vidrioTitulo",      "marcoTitulo",   "estanqueidadTitulo",
                          "UvidrioTitulo", "factorSolarTitulo", "UventanaTitulo"};
  const Nombres tabla = {"vacioTituloPorOrientacion",        "aspectoTituloPorOrientacion",
                         "vidrioTituloPorOrientacion",       "marcoTituloPorOrientacion",
                         "estanqueidadTituloPorOrientacion", "UvidrioTituloPorOrientacion",
                         "factorSolarTituloPorOrientacion",  "UventanaTituloPorOrientacion"};
  const Nombres tablaSinAspecto = {"vacioTituloPorOrientacion",   "vidrioTituloPorOrientacion",
                                   "marcoTituloPorOrientacion",   "estanqueidadTituloPorOrientacion",
                                   "UvidrioTituloPorOrientacion", "factorSolarTituloPorOrientacion",
                                   "UventanaTituloPorOrientacion"};
  struct Caso {
    const char* nombre;
    bool opcion1, residencial;
    const char* tipo;
    Nombres abiertas;
    Nombres marcadas;  // "Todas" is ticked through the stored measure
    Nombres titulos;
  };
  // With the first option the ticks play no part. Per orientation, no title shows until something
  // is ticked, and the aspect title also needs a tertiary building and something other than the
  // skylights. The last three rows pin the edge of that rule: with only \"Todas\" ticked, a list
  // of exactly one skylight hides the aspect title, while a repeated skylight or an empty list
  // keeps it.
  const Caso casos[] = {
      // The aspect title stays as built (hidden) on a residential building.
      {"all, residential, glass only",
       true,
       true,
       "Vidrio",
       {"Norte"},
       {},
       {"vidrioTitulo", "UvidrioTitulo", "factorSolarTitulo"}},
      {"all, tertiary, glass and frame", true, false, "VidrioYMarco", {"Norte"}, {}, bloque},
      {"per orientation, nothing ticked", false, false, "VidrioYMarco", {"Norte"}, {}, {}},
      {"only the skylights ticked",
       false,
       false,
       "VidrioYMarco",
       {"Norte", "Lucernarios"},
       {"Lucernarios"},
       tablaSinAspecto},
      {"a facade ticked", false, false, "VidrioYMarco", {"Norte", "Lucernarios"}, {"Norte"}, tabla},
      {"a facade ticked, residential", false, true, "VidrioYMarco", {"Norte"}, {"Norte"}, tablaSinAspecto},
      {"glass only",
       false,
       false,
       "Vidrio",
       {"Norte"},
       {"Norte"},
       {"vacioTituloPorOrientacion", "aspectoTituloPorOrientacion", "vidrioTituloPorOrientacion",
        "UvidrioTituloPorOrientacion", "factorSolarTituloPorOrientacion"}},
      {"third solution type", false, false, "VidrioYMarcoTerciario", {"Norte"}, {"Norte"}, tabla},
      // Only the one-element list of skylights withdraws the aspect title whatever is ticked.
      {"skylights alone, all row ticked", false, false, "VidrioYMarco", {"Lucernarios"}, {"Todas"}, tablaSinAspecto},
      {"skylights twice, all row ticked",
       false,
       false,
       "VidrioYMarco",
       {"Lucernarios", "Lucernarios"},
       {"Todas"},
       tabla},
      {"nothing open, all row ticked", false, false, "VidrioYMarco", {}, {"Todas"}, tabla},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    EntornoPanelHuecos e = entorno();
    e.residencial = c.residencial;
    e.tipoSolucion = orm::choiceOf<addon::TipoSolucion>(c.tipo);
    e.controlMMHuecos = c.abiertas;
    // The option is not set directly but reached through the load: no window measure in the set
    // gives the first option, one gives the choice per orientation.
    e.medidasConjuntoHuecos = c.opcion1 ? 0 : 1;
    // Ticks come in two ways. \"Todas\" gets its tick from the stored measure and has to be marked
    // before the load; the orientations are ticked afterwards through the handler, which also has
    // to refresh the titles.
    for (const std::string& o : c.marcadas)
      if (o == "Todas") e.diccInterfaz["Todas"].modificada = true;
    ModeloPanelHuecos m = cargado(std::move(e));
    for (const std::string& o : c.marcadas)
      if (o != "Todas") m.OnEditarCheckOrientacion(o, true);
    EXPECT_EQ(visibles(m.titulos()), c.titulos);
  }
}

// --- row controls ---

TEST_F(PanelHuecosTest, EachRowShowsItsControlsByOptionTickListsAndProducts) {
  // Every control a row can show, in the order `visibles` reports them; a shorter expected list
  // has to keep that order.
  const Nombres todos = {"orientacionCheckBox", "aspectoChoice",   "vidrioTextCtrl",      "editarVidrioButton",
                         "masInfoVidrioButton", "marcoTextCtrl",   "editarMarcoButton",   "masInfoMarcoButton",
                         "estanqueidadChoice",  "UvidrioTextCtrl", "factorSolarTextCtrl", "UventanaTextCtrl"};
  struct Caso {
    const char* nombre;
    bool opcion1, residencial;
    const char* tipo;
    const char* fila;
    bool marcada;
    int vidrios, marcos;  // offered to the row; the first is chosen
    bool fichas;          // the chosen products have a description
    Nombres controles;
  };
  // Several conditions add up. The option and the tick decide whether the row opens at all; an
  // edit button needs more than one product to choose from; an information button needs a chosen
  // product with a description; the aspect choice needs a tertiary building and at least one
  // aspect on offer. With no glass on offer the row still shows its glass text, but not the
  // aspect, edit or information controls.
  const Caso casos[] = {
      {"all: its row whole", true, false, "VidrioYMarco", "Todas", false, 2, 2, true, todos},
      // One product offered: no edit button; no description: no information button.
      {"all: one of each, no descriptions, residential",
       true,
       true,
       "VidrioYMarco",
       "Todas",
       false,
       1,
       1,
       false,
       {"orientacionCheckBox", "vidrioTextCtrl", "marcoTextCtrl", "estanqueidadChoice", "UvidrioTextCtrl",
        "factorSolarTextCtrl", "UventanaTextCtrl"}},
      // The information pass does not look at the solution type: the frame's button stays.
      {"all: glass only",
       true,
       false,
       "Vidrio",
       "Todas",
       false,
       2,
       2,
       true,
       {"orientacionCheckBox", "aspectoChoice", "vidrioTextCtrl", "editarVidrioButton", "masInfoVidrioButton",
        "masInfoMarcoButton", "UvidrioTextCtrl", "factorSolarTextCtrl"}},
      {"all: an orientation row", true, false, "VidrioYMarco", "Norte", true, 2, 2, true, {}},
      {"per orientation: the all row", false, false, "VidrioYMarco", "Todas", true, 2, 2, true, {}},
      {"per orientation: unticked", false, false, "VidrioYMarco", "Norte", false, 2, 2, true, {"orientacionCheckBox"}},
      {"per orientation: ticked", false, false, "VidrioYMarco", "Norte", true, 2, 2, true, todos},
      {"per orientation: ticked, no glass offered",
       false,
       false,
       "VidrioYMarco",
       "Lucernarios",
       true,
       0,
       2,
       true,
       {"orientacionCheckBox", "vidrioTextCtrl", "marcoTextCtrl", "editarMarcoButton", "masInfoMarcoButton",
        "estanqueidadChoice", "UvidrioTextCtrl", "factorSolarTextCtrl", "UventanaTextCtrl"}},
      {"per orientation: ticked, glass only, residential",
       false,
       true,
       "Vidrio",
       "Norte",
       true,
       2,
       2,
       true,
       {"orientacionCheckBox", "vidrioTextCtrl", "editarVidrioButton", "masInfoVidrioButton", "masInfoMarcoButton",
        "UvidrioTextCtrl", "factorSolarTextCtrl"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    const std::string ficha = c.fichas ? "Ficha" : "";
    std::vector<ProductoVidrio*> vidrios;
    // All the glasses share the aspect \"Neutro\", so the filter that the load applies on a
    // tertiary building keeps the whole offer. Two offered glasses are still two afterwards, and
    // the edit button depends only on the count in the case.
    for (int i = 0; i < c.vidrios; ++i) vidrios.push_back(vidrio("V" + std::to_string(i), "Neutro", 1.1, 0.6, ficha));
    std::vector<ProductoMarco*> marcos;
    for (int i = 0; i < c.marcos; ++i) marcos.push_back(marco("M" + std::to_string(i), 1.3, 20.0, ficha));
    // The fixture lives for the whole loop, so the offer of the previous case has to go, or its
    // row would keep products that this case does not mention.
    oferta.clear();
    oferta[c.fila] = vidrios;
    EntornoPanelHuecos e = entorno();
    e.residencial = c.residencial;
    e.tipoSolucion = orm::choiceOf<addon::TipoSolucion>(c.tipo);
    e.controlMMHuecos = {"Norte", "Lucernarios"};
    e.medidasConjuntoHuecos = c.opcion1 ? 0 : 1;
    e.listadoMarcos = marcos;
    addon::InterfazOrientacion& guardada = e.diccInterfaz[c.fila];
    // The first product is stored as the chosen one, since with two on offer nothing would be
    // chosen by itself. There may be no glass, hence the null; `marcos.front()` relies on every
    // case offering at least one frame.
    guardada.vidrioSeleccionado = vidrios.empty() ? nullptr : vidrios.front();
    guardada.marcoSeleccionado = marcos.front();
    // A stored `modificada` is what makes the load tick a row. It is left off for \"Todas\", so
    // that its row is judged by the option alone.
    guardada.modificada = c.marcada && std::string_view(c.fila) != "Todas";
    const ModeloPanelHuecos m = cargado(std::move(e));
    EXPECT_EQ(visibles(m.fila(c.fila)), c.controles);
  }
}

TEST_F(PanelHuecosTest, TickingAppliesTheSingleOfferAndUntickingKeepsTheChoicesButShowsOnlyTheTick) {
  // One glass and one frame on offer, in a set that already has a window measure: the load leaves
  // the glass empty, and it is the tick handler that takes it.
  ProductoVidrio* unico = vidrio("Único");
  oferta["Sur"] = {unico};
  EntornoPanelHuecos e = porOrientacion({"Sur"});
  ProductoMarco* pvc = marco("PVC");
  e.listadoMarcos = {pvc};
  ModeloPanelHuecos m = cargado(std::move(e));
  EXPECT_EQ(m.fila("Sur").vidrioSeleccionado, nullptr);

  // Unticked, the single offer is still taken.
  m.OnEditarCheckOrientacion("Sur", false);
  EXPECT_EQ(m.fila("Sur").vidrioSeleccionado, unico);
  EXPECT_EQ(m.fila("Sur").marcoSeleccionado, pvc);
  EXPECT_EQ(visibles(m.fila("Sur")), Nombres{"orientacionCheckBox"});

  m.OnEditarCheckOrientacion("Sur", true);
  EXPECT_EQ(m.fila("Sur").vidrioTextCtrl.texto, "Único");
  EXPECT_TRUE(m.fila("Sur").vidrioTextCtrl.visible);
  EXPECT_TRUE(m.titulos().vidrioTituloPorOrientacion);
  // Unticking hides the controls and, as no other row is ticked, the titles. The chosen glass
  // stays in the row, so ticking again brings it back without another choice.
  m.OnEditarCheckOrientacion("Sur", false);
  EXPECT_EQ(m.fila("Sur").vidrioSeleccionado, unico);
  EXPECT_FALSE(m.fila("Sur").vidrioTextCtrl.visible);
  EXPECT_FALSE(m.titulos().vidrioTituloPorOrientacion);
}

// --- values ---

TEST_F(PanelHuecosTest, GlassNumbersShowAsTheCatalogueHoldsThem) {
  // `NumeroCatalogo` remembers whether the catalogue wrote a whole number or a real, and the text
  // must keep the difference: `entero(1)` reads \"1\" while 1.0 reads \"1.0\".
  struct Caso {
    const char* nombre;
    NumeroCatalogo U, FS;
    const char* textoU;
    const char* textoFS;
  };
  const Caso casos[] = {
      {"whole numbers", NumeroCatalogo::entero(1), NumeroCatalogo::entero(0), "1", "0"},
      {"a whole real keeps its decimal", 1.0, 0.5, "1.0", "0.5"},
      {"reals", 1.1, 0.62, "1.1", "0.62"},
      {"twelve significant digits", 1.0 / 3.0, 0.6, "0.333333333333", "0.6"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    // The only glass on offer, in a set without window measures, is taken by the load. The case
    // therefore needs no stored choice to get the numbers on screen.
    oferta["Todas"] = {vidrio("Bajo emisivo", "", c.U, c.FS)};
    const ModeloPanelHuecos m = cargado(entorno());
    const FilaPanelHuecos& f = m.fila("Todas");
    EXPECT_EQ(f.vidrioTextCtrl.texto, "Bajo emisivo");
    EXPECT_EQ(f.UvidrioTextCtrl.texto, c.textoU);
    EXPECT_EQ(f.factorSolarTextCtrl.texto, c.textoFS);
  }
}

TEST_F(PanelHuecosTest, TheWindowUIsWorkedOutOnlyWithGlassAndFrameAndShownWithOneDecimal) {
  // `llamadas` is checked as well as the text, because an empty text alone would not show whether
  // the set was asked and had no answer or was never asked.
  struct Caso {
    const char* nombre;
    const char* tipo;
    bool conVidrio, conMarco;
    std::optional<double> U;  // what the set answers
    const char* texto;
    std::size_t llamadas;
  };
  const Caso casos[] = {
      {"rounded to the tenth", "VidrioYMarco", true, true, 1.46, "1.5", 1},
      // "%.1f" on the exact binary value: 1.25 is a tie and goes to even, 1.35 lies above it.
      {"a tie goes to even", "VidrioYMarco", true, true, 1.25, "1.2", 1},
      {"above the tie", "VidrioYMarco", true, true, 1.35, "1.4", 1},
      {"a whole U", "VidrioYMarcoTerciario", true, true, 2.0, "2.0", 1},
      {"glass only: never asked", "Vidrio", true, true, 1.46, "", 0},
      {"no glass", "VidrioYMarco", false, true, 1.46, "", 0},
      {"no frame", "VidrioYMarco", true, false, 1.46, "", 0},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    // The record and the fixed answer belong to the fixture and outlast each case; without the
    // reset the exact call count below would include earlier loads.
    calculos.clear();
    Ufijo = c.U;
    EntornoPanelHuecos e = entorno();
    e.tipoSolucion = orm::choiceOf<addon::TipoSolucion>(c.tipo);
    e.medidasConjuntoHuecos = 1;  // nothing taken by itself
    e.controlMMHuecos = {"Oeste"};
    e.huecosTodasCheck = true;
    e.medidaEnConjunto = true;
    // Two frames on offer: no fallback.
    e.listadoMarcos = {marco("PVC", 1.3, 25.0), marco("Aluminio")};
    // No glass is offered for \"Todas\" in this test, so the stored one is the only source.
    // Leaving it out really leaves the row without a glass, and the same holds for the frame
    // because two are on offer.
    if (c.conVidrio) e.diccInterfaz["Todas"].vidrioSeleccionado = vidrio("Bajo emisivo", "", 1.1);
    if (c.conMarco) e.diccInterfaz["Todas"].marcoSeleccionado = e.listadoMarcos.front();
    const ModeloPanelHuecos m = cargado(std::move(e));
    EXPECT_EQ(m.fila("Todas").UventanaTextCtrl.texto, c.texto);
    // A fatal check, since the lines after it read the first element. The cases that expect no
    // call leave the loop before reaching them.
    ASSERT_EQ(calculos.size(), c.llamadas);
    if (c.llamadas == 0) continue;
    EXPECT_DOUBLE_EQ(calculos[0].Uvidrio, 1.1);
    EXPECT_DOUBLE_EQ(calculos[0].Umarco, 1.3);
    EXPECT_EQ(calculos[0].porcMarco, 25.0);
    EXPECT_EQ(calculos[0].orientacion, "Todas");
  }
}

TEST_F(PanelHuecosTest, ARowWithoutFrameTakesTheMeasuresOnlyFrameWhenItsValuesAreShown) {
  oferta["Todas"] = {vidrio("A"), vidrio("B")};
  // No orientation is open and the per-orientation option is chosen, so the \"Todas\" row is
  // hidden. It takes the single frame all the same: the fallback depends on the number of frames,
  // not on what is visible.
  EntornoPanelHuecos e = porOrientacion({});
  ProductoMarco* pvc = marco("PVC");
  e.listadoMarcos = {pvc};
  ModeloPanelHuecos uno = cargado(e);
  EXPECT_EQ(uno.fila("Todas").marcoSeleccionado, pvc);
  EXPECT_EQ(uno.fila("Todas").marcoTextCtrl.texto, "PVC");

  // A second frame makes the choice ambiguous, so the row stays without one. The first model is
  // untouched, as it was loaded from a copy of `e`.
  e.listadoMarcos.push_back(marco("Aluminio"));
  ModeloPanelHuecos dos = cargado(e);
  EXPECT_EQ(dos.fila("Todas").marcoSeleccionado, nullptr);
  EXPECT_EQ(dos.fila("Todas").marcoTextCtrl.texto, "");
}

TEST_F(PanelHuecosTest, AFrameWithoutShareLeavesTheWindowUEmptyAndSaysWhichFrameOnce) {
  oferta["Todas"] = {vidrio("Bajo emisivo")};
  EntornoPanelHuecos e = entorno();
  e.listadoMarcos = {marco("PVC sin datos", 1.3, std::nullopt)};
  ModeloPanelHuecos m = cargado(std::move(e));
  EXPECT_EQ(m.fila("Todas").UventanaTextCtrl.texto, "");
  // Only asks that the calculation was attempted, not how often. However many times the values
  // were refreshed during the load, one notice is expected per frame.
  EXPECT_FALSE(calculos.empty());
  EXPECT_EQ(m.tomarAvisos(), Nombres{"No se puede calcular la U del hueco: falta el porcentaje de marco del marco "
                                     "«PVC sin datos»"});
  // Reading the notices also empties them, so a caller that shows them must keep what it was
  // given.
  EXPECT_TRUE(m.tomarAvisos().empty());
}

// --- the aspect filter ---

TEST_F(PanelHuecosTest, AnAspectRefiltersTheRowAndItsGlassFollowsTheNewList) {
  ProductoVidrio* elegido = vidrio("Elegido", "Neutro");
  ProductoVidrio* otro = vidrio("Otro", "Reflectante");
  ProductoVidrio* tercero = vidrio("Tercero", "Reflectante");
  // `quedan` is handed to the filter as it stands, whatever aspect its glasses carry. That is how
  // the second case can have \"Elegido\", a \"Neutro\" glass, among the answers for
  // \"Reflectante\".
  struct Caso {
    const char* nombre;
    std::vector<ProductoVidrio*> quedan;  // the glasses of the aspect
    ProductoVidrio* antes;                // the row's glass before
    ProductoVidrio* despues;
    const char* texto;
  };
  // The rule goes by the size of the new list. One glass is taken outright; with several, the
  // current glass stays only if it is among them; with none, the list becomes empty but the row
  // keeps its glass.
  const Caso casos[] = {
      {"one left becomes the glass", {otro}, elegido, otro, "Otro"},
      {"several with the glass keep it", {otro, elegido}, elegido, elegido, "Elegido"},
      {"several without the glass clear it", {otro, tercero}, elegido, nullptr, ""},
      // The row keeps its glass and its texts.
      {"none left", {}, elegido, elegido, "Elegido"},
      {"no glass and several left", {otro, tercero}, nullptr, nullptr, ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    oferta["Norte"] = {elegido, otro, tercero};
    filtradas[{"Norte", "Reflectante"}] = c.quedan;
    filtros.clear();
    EntornoPanelHuecos e = porOrientacion({"Norte"});
    e.listadoMarcos = {marco("PVC")};
    // Replaces the whole stored entry, so nothing carries over from the previous case.
    // `modificada` ticks the row, without which the information button checked below would be
    // hidden in every case.
    e.diccInterfaz["Norte"] = {.vidrioSeleccionado = c.antes, .modificada = true};
    ModeloPanelHuecos m = cargado(std::move(e));
    m.OnAspectoChoice("Norte", "Reflectante");
    const FilaPanelHuecos& f = m.fila("Norte");
    EXPECT_EQ(f.listadoVidrios, c.quedan);
    EXPECT_EQ(f.aspectoChoice.seleccion, "Reflectante");
    EXPECT_EQ(f.vidrioSeleccionado, c.despues);
    EXPECT_EQ(f.vidrioTextCtrl.texto, c.texto);
    // With a single frame on offer the row always has a frame, so the window U is empty exactly
    // when there is no glass.
    EXPECT_EQ(f.UventanaTextCtrl.texto.empty(), c.despues == nullptr);
    EXPECT_EQ(f.masInfoVidrioButton.visible, c.despues != nullptr);
    // Looks at the last call only: when the row starts with \"Elegido\", the load has already
    // filtered by \"Neutro\" before the handler runs.
    EXPECT_EQ(filtros.back(), "Norte/Reflectante");
  }
}

TEST_F(PanelHuecosTest, EveryAspectChoiceFiltersTheCatalogueAgainAndRetakesTheOnlyFrame) {
  ProductoVidrio* a = vidrio("A", "Neutro");
  ProductoVidrio* b = vidrio("B", "Reflectante");
  oferta["Todas"] = {a, b, vidrio("C", "Reflectante")};
  EntornoPanelHuecos e = entorno();
  ProductoMarco* pvc = marco("PVC");
  e.listadoMarcos = {pvc};
  ModeloPanelHuecos m = cargado(std::move(e));
  // Leaves one glass, which becomes the row's. That makes the next choice telling: had the filter
  // worked on the row's current list, \"Reflectante\" would find nothing.
  m.OnAspectoChoice("Todas", "Neutro");
  EXPECT_EQ(m.fila("Todas").vidrioSeleccionado, a);
  // From "Neutro" to "Reflectante": the catalogue's glasses of that aspect, not a narrowing of A.
  m.OnAspectoChoice("Todas", "Reflectante");
  EXPECT_EQ(m.fila("Todas").listadoVidrios.size(), 2u);
  EXPECT_EQ(m.fila("Todas").vidrioSeleccionado, nullptr);
  // Choosing the same aspect again must still ask the catalogue, hence three recorded calls for
  // two different aspects.
  m.OnAspectoChoice("Todas", "Reflectante");
  EXPECT_EQ(filtros, (Nombres{"Todas/Neutro", "Todas/Reflectante", "Todas/Reflectante"}));
  EXPECT_EQ(m.fila("Todas").marcoSeleccionado, pvc);
  EXPECT_TRUE(m.fila("Todas").editarVidrioButton.visible);
}

// --- loading a stored measure ---

TEST_F(PanelHuecosTest, AStoredGlassMissingFromItsAspectsListIsAppendedOnceWithItsAspectOnce) {
  // \"Antiguo\" is stored in the measure but no longer offered for \"Sur\", while another glass of
  // its aspect is. The filter answers with \"Actual\" alone, and the load has to add the stored
  // glass after it so that the row can show its choice.
  ProductoVidrio* antiguo = vidrio("Antiguo", "Satinado");
  ProductoVidrio* actual = vidrio("Actual", "Satinado");
  oferta["Sur"] = {actual, vidrio("Neutro", "Neutro")};
  EntornoPanelHuecos e = entorno();
  e.medidasConjuntoHuecos = 1;
  e.medidaEnConjunto = true;
  e.creandoMedida = false;
  e.huecosCheck[4] = true;  // Sur
  e.diccInterfaz["Sur"] = {.vidrioSeleccionado = antiguo, .modificada = true};
  // The redefined measure's flag lists "Sur" a second time: the row is loaded twice.
  e.controlMMHuecos = {"Sur"};
  ModeloPanelHuecos m(std::move(e));
  // Loading twice on purpose: with \"Sur\" listed twice, the row goes through four loads and must
  // still hold the glass and its aspect only once.
  m.cargarDatos();
  m.cargarDatos();
  const FilaPanelHuecos& f = m.fila("Sur");
  EXPECT_EQ(f.listadoVidrios, (std::vector<ProductoVidrio*>{actual, antiguo}));
  EXPECT_EQ(f.listadoAspectoChoices, (EntradasDesplegable{{"Neutro", "Neutro"}, {"Satinado", "Satinado"}}));
  EXPECT_EQ(f.recargasAspecto, 0);  // "Satinado" was an entry already
  EXPECT_EQ(f.aspectoChoice.seleccion, "Satinado");
  EXPECT_EQ(f.vidrioSeleccionado, antiguo);
  EXPECT_TRUE(f.orientacionCheckBox.marcada);

  // An aspect the row's offer lacks is added as an entry, once.
  ProductoVidrio* otroAspecto = vidrio("Gris", "Gris");
  // \"Gris\" is the aspect of no offered glass, so the filter returns nothing and the list ends
  // with the stored glass alone. The new aspect goes to the end of the choices instead of being
  // sorted in, and `recargasAspecto` counts one change although the load runs twice.
  EntornoPanelHuecos g = porOrientacion({"Sur"});
  g.diccInterfaz["Sur"] = {.vidrioSeleccionado = otroAspecto, .modificada = true};
  ModeloPanelHuecos n(std::move(g));
  n.cargarDatos();
  n.cargarDatos();
  EXPECT_EQ(n.fila("Sur").listadoAspectoChoices,
            (EntradasDesplegable{{"Neutro", "Neutro"}, {"Satinado", "Satinado"}, {"Gris", "Gris"}}));
  EXPECT_EQ(n.fila("Sur").recargasAspecto, 1);
  EXPECT_EQ(n.fila("Sur").listadoVidrios, (std::vector<ProductoVidrio*>{otroAspecto}));
  EXPECT_EQ(n.fila("Sur").aspectoChoice.seleccion, "Gris");
}

TEST_F(PanelHuecosTest, TheLoadFiltersOnlyTertiaryRowsWithAGlassOfSomeAspect) {
  ProductoVidrio* neutro = vidrio("Neutro", "Neutro");
  ProductoVidrio* fuera = vidrio("Fuera", "Neutro");
  ProductoVidrio* sinAspecto = vidrio("Sin aspecto", "");
  // `guardado` is the glass stored for the row, `lista` the glasses it should offer after the
  // load, and `filtros` the calls made to the catalogue, empty where the full offer must be used
  // untouched.
  struct Caso {
    const char* nombre;
    bool residencial;
    ProductoVidrio* guardado;
    std::vector<ProductoVidrio*> lista;
    Nombres filtros;
  };
  const std::vector<ProductoVidrio*> oferta0 = {neutro, vidrio("Reflectante", "Reflectante")};
  // \"Fuera\" has an aspect but the building is residential, so the offer is not filtered and the
  // glass is only appended. The glass without an aspect takes the same path on a tertiary
  // building, since there is nothing to filter by.
  const Caso casos[] = {
      {"tertiary, glass in the filtered list", false, neutro, {neutro}, {"Este/Neutro"}},
      {"residential: the offer, the glass appended", true, fuera, {oferta0[0], oferta0[1], fuera}, {}},
      {"tertiary, no glass", false, nullptr, oferta0, {}},
      {"tertiary, a glass of no aspect", false, sinAspecto, {oferta0[0], oferta0[1], sinAspecto}, {}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    oferta["Este"] = oferta0;
    filtros.clear();
    EntornoPanelHuecos e = porOrientacion({"Este"});
    e.residencial = c.residencial;
    e.diccInterfaz["Este"] = {.vidrioSeleccionado = c.guardado, .modificada = true};
    const ModeloPanelHuecos m = cargado(std::move(e));
    EXPECT_EQ(m.fila("Este").listadoVidrios, c.lista);
    EXPECT_EQ(filtros, c.filtros);
    EXPECT_EQ(m.fila("Este").recargasAspecto, 0);
  }
}

TEST_F(PanelHuecosTest, TheLoadWalksTheOrientationRowsThenTheAllRow) {
  oferta["Todas"] = {vidrio("T", "Neutro"), vidrio("U", "Neutro")};
  // \"Sur\" is listed before \"Norte\", against the key order of the rows. The recorded filter
  // calls then show that the load follows the list of open orientations and leaves \"Todas\" for
  // the end.
  EntornoPanelHuecos e = porOrientacion({"Sur", "Norte"});
  for (const char* o : {"Todas", "Norte", "Sur"}) e.diccInterfaz[o].vidrioSeleccionado = vidrio(o, "Neutro");
  const ModeloPanelHuecos m = cargado(std::move(e));
  EXPECT_EQ(filtros, (Nombres{"Sur/Neutro", "Norte/Neutro", "Todas/Neutro"}));
}

TEST_F(PanelHuecosTest, TheAllRowsGlassIsTheOnlyOneOfferedOnlyWhenTheFirstOptionTookIt) {
  ProductoVidrio* unico = vidrio("Único");
  ProductoVidrio* guardado = vidrio("Guardado");
  oferta["Todas"] = {unico};
  EntornoPanelHuecos e = entorno();
  ProductoMarco* pvc = marco("PVC");
  ProductoMarco* guardadoMarco = marco("Guardado");
  e.listadoMarcos = {pvc};
  // The stored glass and frame are both different from the single ones on offer, so each check
  // shows which source won: the offer for the glass, the measure for the frame.
  e.diccInterfaz["Todas"] = {.vidrioSeleccionado = guardado, .marcoSeleccionado = guardadoMarco};
  const ModeloPanelHuecos todas = cargado(e);
  EXPECT_EQ(todas.fila("Todas").vidrioSeleccionado, unico);
  // The frame is always the measure's, even after the single frame was taken.
  EXPECT_EQ(todas.fila("Todas").marcoSeleccionado, guardadoMarco);

  // Now the load chooses the per-orientation option. The single offered glass is not taken, and
  // with just one on offer the stored one is not put back either, so the row ends up without a
  // glass.
  e.medidasConjuntoHuecos = 1;
  const ModeloPanelHuecos porOrientacion = cargado(e);
  EXPECT_EQ(porOrientacion.fila("Todas").vidrioSeleccionado, nullptr);

  // The environment's lambdas read the fixture's offer at call time, so the next load of the same
  // `e` sees two glasses. With more than one on offer the stored glass is the one used.
  oferta["Todas"].push_back(vidrio("Otro"));
  EXPECT_EQ(cargado(e).fila("Todas").vidrioSeleccionado, guardado);
}

TEST_F(PanelHuecosTest, TheLoadTicksModifiedRowsOfAPerOrientationMeasureAndSelectsAirtightnessOnlyWithAFrame) {
  // `marcada` and `seleccion` follow separate rules. The tick needs a modified row in a measure
  // that does not apply to all. The class needs a frame and a name found in the catalogue; \"Clase
  // 9\" is not, so the selection stays empty.
  struct Caso {
    const char* nombre;
    bool modificada, todasCheck;
    bool conMarco;
    const char* estanqueidad;  // stored
    bool marcada;
    const char* seleccion;
  };
  const Caso casos[] = {
      {"modified, per orientation", true, false, true, "Clase 4", true, "Clase 4"},
      {"modified, measure for all", true, true, true, "Clase 4", false, "Clase 4"},
      {"not modified", false, false, true, "Clase 2", false, "Clase 2"},
      {"no frame: no class", true, false, false, "Clase 4", true, ""},
      {"a class the catalogue lacks", true, false, true, "Clase 9", true, ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    EntornoPanelHuecos e = porOrientacion({"Oeste"});
    e.huecosTodasCheck = c.todasCheck;
    e.listadoMarcos = {marco("PVC"), marco("Madera")};
    // Two frames are on offer, so the null of the frameless case is not replaced by the
    // single-frame fallback and the class really has no frame to go with.
    e.diccInterfaz["Oeste"] = {.marcoSeleccionado = c.conMarco ? e.listadoMarcos.front() : nullptr,
                               .estanqueidad = c.estanqueidad,
                               .modificada = c.modificada};
    const ModeloPanelHuecos m = cargado(std::move(e));
    EXPECT_EQ(m.fila("Oeste").orientacionCheckBox.marcada, c.marcada);
    EXPECT_EQ(m.fila("Oeste").estanqueidadChoice.seleccion, c.seleccion);
  }
}

// --- the product pickers ---

TEST_F(PanelHuecosTest, APickedGlassIsTheRecordItselfAndFiltersTheRowByItsAspect) {
  ProductoVidrio* a = vidrio("A", "Neutro");
  ProductoVidrio* b = vidrio("B", "Reflectante");
  ProductoVidrio* c = vidrio("C", "Reflectante");
  oferta["Norte"] = {a, b, c};
  EntornoPanelHuecos e = porOrientacion({"Norte", "Sur"});
  e.diccInterfaz["Norte"].modificada = true;
  ModeloPanelHuecos m = cargado(std::move(e));

  // Opening the picker does two things: it returns the row's products to choose from and remembers
  // the row. The answer given to `cargarProductoSeleccionado` carries no orientation, so it goes
  // to the row remembered here.
  const SelectorHuecos s = m.OnEditarVidrioButton("Norte");
  EXPECT_EQ(s.tipo, TipoSelectorHuecos::Vidrio);
  EXPECT_EQ(s.listadoProductos, (std::vector<const addon::ProductoComun*>{a, b, c}));
  EXPECT_EQ(s.productoSeleccionado, nullptr);
  EXPECT_EQ(m.orientacionSeleccionada(), "Norte");
  m.cargarProductoSeleccionado(b);
  const FilaPanelHuecos& f = m.fila("Norte");
  EXPECT_EQ(f.vidrioSeleccionado, b);
  EXPECT_EQ(f.vidrioTextCtrl.texto, "B");
  EXPECT_EQ(f.aspectoChoice.seleccion, "Reflectante");
  // Picking \"B\" acts like choosing its aspect: the list shrinks to the \"Reflectante\" glasses
  // and, as \"B\" is one of two, it remains the choice.
  EXPECT_EQ(f.listadoVidrios, (std::vector<ProductoVidrio*>{b, c}));
  EXPECT_TRUE(f.masInfoVidrioButton.visible);
  EXPECT_EQ(m.fila("Sur").vidrioSeleccionado, nullptr);
}

TEST_F(PanelHuecosTest, APickedFrameIsARowsOwnCopyAndTheNextPickerOffersItAsTheCurrentChoice) {
  oferta["Todas"] = {vidrio("A"), vidrio("B")};
  EntornoPanelHuecos e = entorno();
  ProductoMarco* pvc = marco("PVC", 1.3, 30.0);
  e.listadoMarcos = {pvc, marco("Aluminio")};
  ModeloPanelHuecos m = cargado(std::move(e));

  (void)m.OnEditarMarcoButton("Todas");
  // Unlike a glass, a frame goes through `guardarCopiaMarco`, so the row gets an object of its own
  // and the offered record is not shared with the measure.
  m.cargarProductoSeleccionado(pvc);
  const ProductoMarco* copia = m.fila("Todas").marcoSeleccionado;
  ASSERT_NE(copia, nullptr);
  EXPECT_NE(copia, pvc);
  ASSERT_EQ(copias.size(), 1u);
  EXPECT_EQ(copia, copias.front().get());
  EXPECT_EQ(copia->nombre, "PVC");
  EXPECT_EQ(copia->porcentaje, 30.0);
  EXPECT_EQ(m.fila("Todas").marcoTextCtrl.texto, "PVC");

  // The copy is the current choice, no element of the list; confirming it makes a fresh copy.
  const SelectorHuecos s = m.OnEditarMarcoButton("Todas");
  EXPECT_EQ(s.productoSeleccionado, copia);
  EXPECT_EQ(std::count(s.listadoProductos.begin(), s.listadoProductos.end(), copia), 0);
  // The answer may be the current choice even though it is not in the offered list. It is copied
  // like any other frame, so confirming without a change still gives the row a new address.
  m.cargarProductoSeleccionado(copia);
  EXPECT_EQ(copias.size(), 2u);
  EXPECT_EQ(m.fila("Todas").marcoSeleccionado, copias.back().get());
}

TEST_F(PanelHuecosTest, AnEmptyConfirmationChangesNothingAndAnAnswerNeedsAnOpenPicker) {
  ProductoVidrio* a = vidrio("A", "Neutro");
  oferta["Todas"] = {a, vidrio("B", "Reflectante")};
  EntornoPanelHuecos e = entorno();
  e.diccInterfaz["Todas"].vidrioSeleccionado = a;
  ModeloPanelHuecos m(std::move(e));
  // No picker has been opened yet, so there is no row to receive the product and the answer is
  // refused, even for a glass that is on offer.
  EXPECT_THROW(m.cargarProductoSeleccionado(a), core::InternalError);
  m.cargarDatos();
  // The load has just filtered by the stored glass's aspect. Clearing the record makes the later
  // check speak only about the empty confirmation.
  filtros.clear();
  (void)m.OnEditarVidrioButton("Todas");
  m.cargarProductoSeleccionado(nullptr);
  EXPECT_EQ(m.fila("Todas").vidrioSeleccionado, a);
  EXPECT_EQ(m.fila("Todas").listadoVidrios.size(), 1u);  // as the load filtered it
  EXPECT_TRUE(filtros.empty());
  // A record the picker was not given is refused.
  EXPECT_THROW(m.cargarProductoSeleccionado(vidrio("Ajeno")), core::InternalError);
}

TEST_F(PanelHuecosTest, TheInformationButtonsOpenTheRowsProductOrAskForOne) {
  ProductoVidrio* v = vidrio("A");
  oferta["Todas"] = {v};
  EntornoPanelHuecos e = entorno();
  // Two frames on offer keep the row without one, while its only glass is taken by the load. One
  // row therefore covers both answers: a product with no notice, and a notice with no product.
  e.listadoMarcos = {marco("PVC"), marco("Madera")};
  const ModeloPanelHuecos m = cargado(std::move(e));
  EXPECT_EQ(m.OnMasInfoVidrioButton("Todas").producto, v);
  EXPECT_TRUE(m.OnMasInfoVidrioButton("Todas").aviso.empty());
  EXPECT_EQ(m.OnMasInfoMarcoButton("Todas").producto, nullptr);
  EXPECT_EQ(m.OnMasInfoMarcoButton("Todas").aviso, "Debe seleccionar un marco");
}

// --- what Continue reads ---

TEST_F(PanelHuecosTest, ContinueReadsTheOptionAndEveryRowsChoices) {
  ProductoVidrio* v = vidrio("A");
  oferta["Sur"] = {v};
  EntornoPanelHuecos e = porOrientacion({"Sur", "Norte"});
  ProductoMarco* pvc = marco("PVC");
  e.listadoMarcos = {pvc};
  // The stored entry has a frame and a class but no glass. The glass comes from the single offer
  // when the row is ticked below, so what is read back mixes stored and newly taken choices.
  e.diccInterfaz["Sur"] = {.marcoSeleccionado = pvc, .estanqueidad = "Clase 4", .modificada = true};
  ModeloPanelHuecos m = cargado(std::move(e));
  m.OnEditarCheckOrientacion("Sur", true);
  const EleccionesHuecos el = m.elecciones();
  EXPECT_FALSE(el.todas);
  // Both open orientations are read, ticked or not, and \"Todas\" is not among them. \"Norte\" has
  // no glass, yet `faltan` is empty: a row that is not ticked does not have to be complete.
  ASSERT_EQ(el.filas.size(), 2u);
  const FilaHuecos& sur = el.filas.at("Sur");
  EXPECT_EQ(sur.vidrio, v);
  EXPECT_EQ(sur.marco, pvc);
  EXPECT_EQ(sur.estanqueidad, "Clase 4");
  EXPECT_TRUE(sur.marcada);
  EXPECT_FALSE(el.filas.at("Norte").marcada);
  EXPECT_EQ(leerEleccionesHuecos(el, addon::TipoSolucion::VidrioYMarco).faltan, "");
}

// --- on the add-on's state ---

// A residential house with a south window, a glass the catalogue offers for the south in its zone,
// one frame and a set holding the window measure being redefined.
class PanelHuecosEstadoTest : public modeltest::ComplementoTest {
 protected:
  // Builds the state in dependency order: the base fixture first, because it provides the project,
  // then the façade and its window, the building data, the products, the set, and finally the
  // measure that refers to all of them.
  void SetUp() override {
    ComplementoTest::SetUp();
    model::Proyecto* p = estado.proyecto;
    orm::Model* fachada = orm::make<model::FachadaExteriorConocida>(
        {orm::arg(model::Cerramiento::proyecto, p), orm::arg(model::Cerramiento::superficie, 50.0)});
    fachada->set(model::Cerramiento::orientacion, "Sur");
    (void)orm::make<model::HuecoConocido>({orm::arg(model::Hueco::proyecto, p),
                                           orm::arg(model::Hueco::cerramiento, fachada),
                                           orm::arg(model::Hueco::superficie, 2.0)});
    auto datos = std::make_shared<core::HostObject>("datosIniciales");
    datos->set("zonaHE1", "D3");
    datos->set("programa", "Residencial");
    datos->set("listadoCerramientos", core::Value::makeList());
    auto edificio = std::make_shared<core::HostObject>("edificio");
    edificio->set("datosIniciales", core::Value(core::ObjectPtr(datos)));
    estado.objDatosEdificioOriginal = core::Value(core::ObjectPtr(edificio));
    // The glass is offered by rule, not by name. The zone and the orientation here have to match
    // the building's \"D3\" and the façade's \"Sur\"; changing one without the other would take
    // the glass out of the offer.
    auto regla = std::make_shared<addon::CaracteristicasSeleccionVidrioResidencial>();
    regla->zonaClimatica = "D3";
    regla->orientacion = "Sur";
    vidrio = std::make_shared<ProductoVidrio>();
    vidrio->nombre = "Bajo emisivo";
    // Stored as a whole number so that the row must show \"1\" and not \"1.0\".
    vidrio->U = NumeroCatalogo::entero(1);
    vidrio->FS = 0.6;
    vidrio->listadoSeleccionSegunCaracteristicas = {regla};
    marco = std::make_shared<ProductoMarco>();
    marco->nombre = "PVC";
    marco->U = 1.4;
    marco->porcentaje = 25.0;
    auto clase = std::make_shared<addon::CalidadHueco>();
    // Read in Catalan: the measure keeps the class by its untranslated name.
    clase->nombre = "Classe 4";
    clase->nombreSinTraducir = "Clase 4";
    estado.listadoCalidadHuecos = {clase};

    // The set and the measure are returned by reference and the fixture keeps only their
    // addresses; it does not own them. The products are different: the shared_ptr members below
    // keep them alive while the measure points at them.
    conjunto = &addon::nuevoConjunto("Ventanas", modeltest::grupoHostVacio("Ventanas"));
    conjunto->set(model::ConjuntoMedidaMejora::proyecto, p);
    estado.conjunto = conjunto;
    addon::ArgumentosHuecoFabricante a;
    a.conjunto = conjunto;
    a.tipoSolucion = "VidrioYMarco";
    a.listadoMarcos = {marco};
    medida = &addon::nuevaMedidaMejoraHuecoFabricante(a);
    medida->set(addon::MedidaFabricante::listadoVidrios,
                core::Value::makeList({core::Value(static_cast<core::RecordBase*>(vidrio.get()))}));
    // Only the southern selection is stored. The panel has to find the \"Sur\" row from it, since
    // no other orientation of the house has a window.
    medida->set(addon::MedidaFabricante::vidrioSeleccionadoSur, vidrio.get());
    medida->set(addon::MedidaFabricante::marcoSeleccionadoSur, marco.get());
    medida->set(addon::MedidaFabricante::estanqueidadSur, "Clase 4");
    estado.medidaSeleccionada = medida;
  }

  std::shared_ptr<ProductoVidrio> vidrio;
  std::shared_ptr<ProductoMarco> marco;
  addon::ConjuntoComplemento* conjunto = nullptr;
  addon::MedidaFabricante* medida = nullptr;
};

TEST_F(PanelHuecosEstadoTest, ARedefinedMeasureOpensOnItsRowsAndContinueWritesThemBack) {
  const EntornoPanelHuecos e = entornoPanelHuecos(estado, false);
  EXPECT_TRUE(e.residencial);
  EXPECT_EQ(e.medidasConjuntoHuecos, 1u);
  EXPECT_TRUE(e.medidaEnConjunto);
  // The set's only opening orientation is the measure's own: it comes back through its glass.
  EXPECT_TRUE(e.controlMMHuecos.empty());
  EXPECT_EQ(e.calidades, (EntradasDesplegable{{"Clase 4", "Classe 4"}}));

  ModeloPanelHuecos m(e);
  m.cargarDatos();
  // \"Sur\" gets its row although `controlMMHuecos` is empty, because the measure being redefined
  // adds the orientations it already covers.
  EXPECT_EQ(claves(m), (Nombres{"Todas", "Sur"}));
  EXPECT_FALSE(m.opcion1());
  EXPECT_TRUE(m.opcion1Visible());  // the set's only window measure
  const FilaPanelHuecos& sur = m.fila("Sur");
  EXPECT_TRUE(sur.orientacionCheckBox.marcada);
  EXPECT_EQ(sur.listadoVidrios, (std::vector<ProductoVidrio*>{vidrio.get()}));
  EXPECT_EQ(sur.vidrioTextCtrl.texto, "Bajo emisivo");
  EXPECT_EQ(sur.UvidrioTextCtrl.texto, "1");
  EXPECT_EQ(sur.UventanaTextCtrl.texto, "1.1");  // 1 × 0.75 + 1.4 × 0.25
  EXPECT_EQ(sur.estanqueidadChoice.seleccion, "Clase 4");

  // A frame picked again is the state's own copy, and Continue writes it.
  (void)m.OnEditarMarcoButton("Sur");
  // The original frame is passed in, but the state keeps a copy in `productosPropiosMedidas` and
  // the row points at that copy. Its address has to stay valid until Continue stores it in the
  // measure.
  m.cargarProductoSeleccionado(marco.get());
  ASSERT_EQ(estado.productosPropiosMedidas.size(), 1u);
  const ProductoMarco* copia = m.fila("Sur").marcoSeleccionado;
  EXPECT_EQ(copia, estado.productosPropiosMedidas.front().get());
  // Closes the circle: what the panel read from the state is written back to the same measure. The
  // check on the result is fatal and prints the notice, since the values below mean nothing if the
  // save was refused.
  const ContinuarHuecos r = continuarHuecos(*medida, *conjunto, m.elecciones());
  ASSERT_EQ(r.fin, FinContinuarHuecos::Guardada) << r.aviso;
  // Position 4 is \"Sur\" here as it is in `huecosCheck`, so both follow the same order of
  // orientations.
  const auto& sel = addon::MedidaFabricante::seleccionesOrientacion[4];  // Sur
  EXPECT_EQ(medida->vidrioElegido(sel), vidrio.get());
  EXPECT_EQ(medida->marcoElegido(sel), copia);
  EXPECT_EQ(medida->get(model::MedidaMejora::huecosSurCheck), true);
  EXPECT_EQ(medida->value(addon::MedidaFabricante::estanqueidadSur), core::Value("Clase 4")) << "not the name shown";
}

}  // namespace
}  // namespace ui
