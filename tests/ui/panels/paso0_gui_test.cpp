// Step 0 and the new-set wizard in real windows on the sample house as the add-on's start-up leaves
// it: a set's measures listed with their buttons and the set's result, Continue and the close box,
// a deletion giving the set's own elements their previous values back (the base building and the
// other sets untouched), a set whose rating stops on the way listed without a letter, and a new set
// named and opened in step 0. Pictures: NV_CAPTURAS_DIR/paso0.png, lista_sin_calificar.png and
// nuevo_conjunto.png, for a person to look at.
#include <gtest/gtest.h>
#include <wx/display.h>
#include <wx/stattext.h>
#include <wx/tooltip.h>
#include <wx/utils.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "abiertas.hpp"
#include "addon/conjuntos_complemento.hpp"
#include "addon/estado.hpp"
#include "addon/medidas_fabricante.hpp"
#include "contestador.hpp"
#include "model/envolvente/cerramiento.hpp"
#include "model/proyecto/proyecto.hpp"
#include "support/complemento_fixture.hpp"
#include "support/muestra_complemento_fixture.hpp"
#include "ui/logica/cierre.hpp"
#include "ui/logica/paso0.hpp"
#include "ui/logica/renombrar.hpp"
#include "ui/panels/elementflow.hpp"
#include "ui/panels/facadeflow.hpp"
#include "ui/panels/frame.hpp"
#include "ui/panels/homeview.hpp"
#include "ui/panels/maintab.hpp"
#include "ui/panels/outcomeview.hpp"
#include "ui/panels/panel_list_ctrl.hpp"
#include "ui/panels/startflow.hpp"
#include "ui/panels/wizard3_opacos.hpp"
#include "ui/widgets/modal.hpp"
#include "ventana.hpp"

namespace ui {
namespace {

using core::Value;
using model::MedidaMejora;
using prueba::abiertas;
using prueba::Contestador;
using prueba::procesar;
using prueba::pulsar;
using setlistpage::ListaMedidas;

class Paso0Ventana : public modeltest::MuestraComplementoTest {
 protected:
  void SetUp() override {
    MuestraComplementoTest::SetUp();
    principal = frame::create(nullptr, "Norvane", [] {});
    procesar();
  }
  void TearDown() override {
    prueba::cerrarTodas();
    MuestraComplementoTest::TearDown();
  }

  // Step 0 on a set, opened as the list's edit opens it.
  Startflow* abrirPaso0(addon::ConjuntoComplemento& c) {
    estado.conjunto = &c;
    principal->OnCrearConjuntoCopia();
    principal->homeview->pestanaPpal->OnCargarStartflow();
    procesar();
    const auto pasos = abiertas<Startflow>();
    return pasos.size() == 1 ? pasos[0] : nullptr;
  }

  // Step 0 on a set whose rating fails: it opens all the same, and one box, under "Aviso", says why
  // in a text that holds `causa`.
  Startflow* abrirPaso0QueAvisa(addon::ConjuntoComplemento& c, std::string_view causa) {
    Contestador contestador({wxID_OK});
    Startflow* paso = abrirPaso0(c);
    EXPECT_EQ(contestador.vistas.size(), 1u);
    for (const auto& vista : contestador.vistas) {
      EXPECT_NE(vista.mensaje.find(causa), std::string::npos) << vista.mensaje;
      EXPECT_EQ(vista.titulo, "Aviso");
    }
    return paso;
  }

  // The list as the user reads it in the desktop's font: every header and cell text whole in its
  // cell, every cell in the list's visible area, the step on the display.
  static void todoALaVista(Startflow* paso) {
    EXPECT_TRUE(wxDisplay(0U).GetClientArea().Contains(paso->GetScreenRect()))
        << paso->GetScreenRect().x << "+" << paso->GetSize().x;
    const ListaMedidas* l = paso->panelCuerpo->list_ctrl;
    const wxRect visible(l->ClientToScreen(wxPoint(0, 0)), l->GetClientSize());
    std::vector<wxWindow*> celdas(l->cabecera.begin(), l->cabecera.end());
    for (const auto& fila : l->celdas) celdas.insert(celdas.end(), fila.begin(), fila.end());
    for (const wxWindow* w : celdas) {
      const std::string texto = w->GetLabel().utf8_string();
      EXPECT_TRUE(visible.Contains(w->GetScreenRect())) << "«" << texto << "» at " << w->GetScreenRect().x << "+"
                                                         << w->GetSize().x << " beyond " << visible.GetRight();
      if (dynamic_cast<const wxStaticText*>(w) != nullptr) {
        EXPECT_LE(w->GetTextExtent(w->GetLabel()).x, w->GetSize().x) << "«" << texto << "» is cut";
      }
    }
  }

  FrameFabricante* principal = nullptr;
};

// The list shows the measures in kind order with their ids and buttons, the set is rated and its
// result shown; Continue keeps the stored set at its place and rebuilds the tabs.
TEST_F(Paso0Ventana, StepZeroListsTheSetsMeasuresAndShowsItsResult) {
  addon::ConjuntoComplemento& c = instalacionesConFachada();
  const std::size_t posicion = std::find(estado.listadoConjuntosMM.begin(), estado.listadoConjuntosMM.end(), &c) -
                               estado.listadoConjuntosMM.begin();
  // The rating is waited for under the busy cursor, and the cursor comes back once the step is up.
  std::vector<bool> ocupado;
  host.alCalificarGrupo = [&] { ocupado.push_back(wxIsBusy()); };
  Startflow* paso = abrirPaso0(c);
  ASSERT_NE(paso, nullptr);
  EXPECT_FALSE(ocupado.empty());
  EXPECT_EQ(std::count(ocupado.begin(), ocupado.end(), false), 0);
  EXPECT_FALSE(wxIsBusy());
  // 800 × 650 at least: wider where the desktop's font widens the list's columns.
  EXPECT_GE(paso->GetSize().x, 800);
  EXPECT_GE(paso->GetSize().y, 650);
  EXPECT_EQ(paso->GetTitle().utf8_string(), "Conjuntos de medidas definidos");
  EXPECT_TRUE(esModal(paso));
  Setlistpage* p = paso->panelCuerpo;
  EXPECT_EQ(p->parent0, principal);
  EXPECT_EQ(p->nombreText->GetLabel().utf8_string(), "Instalaciones");
  // Every picture is there; the header's buttons take their normal picture's size.
  for (const wxBitmap* b : {&p->imagenButtonDefinir, &p->imagenButtonDefinirOver, &p->imagenButtonDefinirPeque,
                            &p->imagenButtonDefinirPequeOver, &p->imagenButtonEliminar, &p->imagenButtonEliminarOver,
                            &p->imagenButtonAnadirMM, &p->imagenButtonAnadirMMOver})
    EXPECT_TRUE(b->IsOk());
  EXPECT_EQ(p->buttonRedefinirNombreConjunto->GetSize(), p->imagenButtonDefinirPeque.GetSize());
  EXPECT_EQ(p->buttonAnadirMM->GetSize(), p->imagenButtonAnadirMM.GetSize());
  ListaMedidas* l = p->list_ctrl;
  ASSERT_EQ(l->cabecera.size(), 5u);
  const char* cabecera[] = {"Medida de mejora", "Vida útil", "Coste inversión", "Def.", "Elim."};
  for (int col = 0; col < 5; ++col) {
    EXPECT_EQ(l->cabecera[col]->GetLabel().utf8_string(), cabecera[col]);
    EXPECT_GE(l->cabecera[col]->GetSize().GetWidth(), ListaMedidas::kAnchos[col]);
  }
  ASSERT_EQ(l->filas(), 2);
  EXPECT_EQ(l->texto(0, 0).utf8_string(), "SATE Norvane 8 cm");
  EXPECT_EQ(l->texto(0, 1).utf8_string(), "40.0");
  EXPECT_EQ(l->texto(0, 2).utf8_string(), "14500.0");
  EXPECT_EQ(l->celdas[0][3]->GetId(), 0);
  EXPECT_EQ(l->celdas[0][4]->GetId(), 10000);
  EXPECT_EQ(l->texto(1, 3).utf8_string(), "-") << "the installations measure has no edit button";
  EXPECT_EQ(l->celdas[1][4]->GetId(), 10001);
  ASSERT_EQ(p->diccionarioListado.size(), 2u);
  EXPECT_EQ(p->diccionarioListado.at(1), c.medidasConjuntoInstalaciones().front());
  // Rated on the step: the result panel and the kept previous values; the add button stays.
  auto* vista = dynamic_cast<Outcomeview*>(p->panelResultado);
  ASSERT_NE(vista, nullptr);
  EXPECT_EQ(vista->GetParent(), p);
  EXPECT_FALSE(p->resultado.vacio);
  EXPECT_TRUE(estado.valoresAnteriores.contains(&c));
  EXPECT_TRUE(p->buttonAnadirMM->IsShown());
  EXPECT_TRUE(estado.listadoElementos.empty());
  todoALaVista(paso);
  ASSERT_TRUE(prueba::guardarCaptura(prueba::capturar(paso), "paso0.png"));

  pulsar(paso->panelBotones->buttonSiguiente);
  EXPECT_TRUE(abiertas<Startflow>().empty());
  EXPECT_TRUE(esModal(principal));
  EXPECT_EQ(estado.listadoConjuntosMM.at(posicion), &c);
}

// A measure's name longer than the name column may grow to ends in an ellipsis and shows whole in
// its tooltip: the other columns and the step stay in sight.
TEST_F(Paso0Ventana, ANameTooLongForTheListShowsWholeInItsTooltip) {
  std::string largo = "SATE Norvane";
  while (largo.size() < 200) largo += " con lana mineral de alta densidad";
  addon::ConjuntoComplemento& c = instalacionesConFachada(largo);
  Startflow* paso = abrirPaso0(c);
  ASSERT_NE(paso, nullptr);
  const ListaMedidas* l = paso->panelCuerpo->list_ctrl;
  const wxWindow* nombre = l->celdas[0][0];
  EXPECT_EQ(nombre->GetSize().x, ListaMedidas::kAnchoMaximoNombre);
  ASSERT_NE(nombre->GetToolTip(), nullptr);
  EXPECT_EQ(nombre->GetToolTip()->GetTip().utf8_string(), largo);
  EXPECT_EQ(l->celdas[1][0]->GetToolTip(), nullptr) << "a name that fits has none";
  EXPECT_TRUE(wxDisplay(0U).GetClientArea().Contains(paso->GetScreenRect()));
  const wxRect visible(l->ClientToScreen(wxPoint(0, 0)), l->GetClientSize());
  for (const auto& fila : l->celdas)
    for (std::size_t col = 1; col < fila.size(); ++col)
      EXPECT_TRUE(visible.Contains(fila[col]->GetScreenRect())) << "column " << col;
}

// A set's name of 300 characters, in words or in one (two-byte characters among them), shows whole
// on the page: broken into lines within the header row, every line as wide as the label at most, the
// label as high as all of them and above the list; the page as wide as for a short name. Picture:
// NV_CAPTURAS_DIR/paso0_nombre_largo.png.
TEST_F(Paso0Ventana, ASetsLongNameShowsWholeOnThePageWithoutWideningIt) {
  addon::ConjuntoComplemento& c = instalacionesConFachada();
  Startflow* corto = abrirPaso0(c);
  ASSERT_NE(corto, nullptr);
  const int ancho = corto->GetSize().x;
  corto->Destroy();
  procesar();
  // The first 300 characters of a text, whole UTF-8 sequences.
  const auto primeros300 = [](const std::string& t) {
    std::size_t fin = 0;
    for (int n = 0; n < 300 && fin < t.size(); ++n) {
      ++fin;
      while (fin < t.size() && (static_cast<unsigned char>(t[fin]) & 0xC0) == 0x80) ++fin;
    }
    return t.substr(0, fin);
  };
  std::string palabras, unaPalabra;
  for (int i = 0; i < 10; ++i) palabras += "Rehabilitación integral de la vivienda ";
  for (int i = 0; i < 30; ++i) unaPalabra += "Rehabilitación";
  for (const std::string& nombre : {primeros300(palabras), primeros300(unaPalabra)}) {
    SCOPED_TRACE(nombre);
    c.set(model::ConjuntoMedidaMejora::nombre, Value(nombre));
    Startflow* paso = abrirPaso0(c);
    ASSERT_NE(paso, nullptr);
    EXPECT_EQ(paso->GetSize().x, ancho) << "the page is as wide as for a short name";
    const Setlistpage* p = paso->panelCuerpo;
    const wxStaticText* etiqueta = p->nombreText;
    const std::string mostrado = etiqueta->GetLabelText().utf8_string();
    // Broken at blanks, which the breaks take, or within the word: the same characters in order.
    const auto sinBlancos = [](std::string t) {
      std::erase_if(t, [](char ch) { return ch == ' ' || ch == '\n'; });
      return t;
    };
    EXPECT_EQ(sinBlancos(mostrado), sinBlancos(nombre));
    EXPECT_GT(std::count(mostrado.begin(), mostrado.end(), '\n'), 1) << "a name that long takes lines";
    std::istringstream lineas(mostrado);
    for (std::string linea; std::getline(lineas, linea);)
      EXPECT_LE(etiqueta->GetTextExtent(wxString::FromUTF8(linea)).x, etiqueta->GetSize().x) << linea;
    EXPECT_GE(etiqueta->GetSize().y, etiqueta->GetBestSize().y) << "every line in sight";
    const wxRect enPagina(p->ClientToScreen(wxPoint(0, 0)), p->GetClientSize());
    EXPECT_TRUE(enPagina.Contains(etiqueta->GetScreenRect()));
    EXPECT_LT(etiqueta->GetScreenRect().GetBottom(), p->list_ctrl->GetScreenRect().GetTop())
        << "the list lies below the name";
    EXPECT_TRUE(enPagina.Contains(p->buttonAnadirMM->GetScreenRect())) << "the add button in sight";
    todoALaVista(paso);
    if (nombre.find(' ') != std::string::npos) {
      ASSERT_TRUE(prueba::guardarCaptura(prueba::capturar(paso), "paso0_nombre_largo.png"));
    }
    paso->Destroy();
    procesar();
  }
}

// A set whose rating fails still opens in step 0 with its measures listed and no result, and the
// failure is said, so that its measures can be mended.
TEST_F(Paso0Ventana, ASetWhoseRatingFailsOpensWithItsListAndSaysWhy) {
  addon::ConjuntoComplemento& c = instalacionesConFachada();
  c.set(addon::ConjuntoComplemento::conjuntoTarvo, modeltest::grupoHostVacio("Instalaciones"));
  Startflow* paso = abrirPaso0QueAvisa(c, "no tiene el edificio original");
  ASSERT_NE(paso, nullptr);
  Setlistpage* p = paso->panelCuerpo;
  EXPECT_EQ(p->list_ctrl->filas(), 2);
  EXPECT_EQ(dynamic_cast<Outcomeview*>(p->panelResultado), nullptr);
  EXPECT_TRUE(p->resultado.vacio);
  EXPECT_TRUE(esModal(paso));
}

// A set whose rating stops on the way, its own host group rated and its renovated building not
// written: the failure is said, and the main window lists it without a letter (the group's rating
// is none of its measures'); rated again once its file can be written, it has its letter back.
TEST_F(Paso0Ventana, ASetWhoseRatingStopsOnTheWayIsListedWithoutALetter) {
  addon::ConjuntoComplemento& c = instalacionesConFachada();
  const std::filesystem::path sets = sinCarpetaDeConjuntos();
  const auto letras = [this] {
    std::map<std::string, std::string> r;
    const wxListCtrl* lista = principal->homeview->pestanaPpal->panelList_ctrl->lista;
    for (long fila = 0; fila < lista->GetItemCount(); ++fila)
      r[lista->GetItemText(fila, 0).utf8_string()] = lista->GetItemText(fila, 1).utf8_string();
    return r;
  };
  const std::map<std::string, std::string> antes = letras();
  host.clearCalls();
  {
    Startflow* paso = abrirPaso0QueAvisa(c, "No se ha podido guardar");
    ASSERT_NE(paso, nullptr);
    EXPECT_EQ(dynamic_cast<Outcomeview*>(paso->panelCuerpo->panelResultado), nullptr);
    prueba::continuar(paso);
  }
  // The fault's ground: the set's host group was rated with the facade before the file failed.
  EXPECT_GE(std::count(host.calls().begin(), host.calls().end(), "grupoMedidasMejora.calificacion"), 1);
  EXPECT_TRUE(c.sinCalificar());
  std::map<std::string, std::string> despues = letras();
  EXPECT_EQ(despues.at("Instalaciones"), "-");
  for (const auto& [nombre, letra] : antes) {
    if (nombre == "Instalaciones") continue;
    EXPECT_EQ(despues.at(nombre), letra) << nombre;
    EXPECT_NE(letra, "-") << nombre;
  }
  ASSERT_TRUE(prueba::guardarCaptura(prueba::capturar(principal), "lista_sin_calificar.png"));

  std::filesystem::remove(sets);
  Startflow* paso = abrirPaso0(c);
  ASSERT_NE(paso, nullptr);
  EXPECT_NE(dynamic_cast<Outcomeview*>(paso->panelCuerpo->panelResultado), nullptr);
  prueba::continuar(paso);
  EXPECT_FALSE(c.sinCalificar());
  despues = letras();
  EXPECT_NE(despues.at("Instalaciones"), "-");
  EXPECT_EQ(despues.at("Instalaciones").size(), 1u);
}

// The close box asks; No on a stored set gives it its undo copy back (its name among it) and keeps
// it at its place.
TEST_F(Paso0Ventana, TheCloseBoxAnsweredNoRestoresTheStoredSet) {
  addon::ConjuntoComplemento& c = conjunto("muestra-rehabilitada");
  Startflow* paso = abrirPaso0(c);
  ASSERT_NE(paso, nullptr);
  const std::vector<MedidaMejora*> antes = c.medidasEnOrden();
  c.set(addon::ConjuntoComplemento::nombre, Value("Cambiado"));
  Contestador contestador({wxID_NO});
  paso->Close();
  procesar();
  ASSERT_EQ(contestador.vistas.size(), 1u);
  EXPECT_EQ(contestador.vistas[0].mensaje, kPreguntaGuardarConjunto);
  EXPECT_TRUE(contestador.vistas[0].estilo & wxNO_DEFAULT);
  EXPECT_TRUE(abiertas<Startflow>().empty());
  EXPECT_EQ(c.value(addon::ConjuntoComplemento::nombre), Value("muestra-rehabilitada"));
  EXPECT_EQ(c.medidasEnOrden().size(), antes.size());
  EXPECT_TRUE(esModal(principal));
}

// No to the question changes nothing; Yes gives the set's own copies of the measure's elements the
// values of the building before the measures, removes the measure and opens a fresh step 0; the
// base building's elements and rating and the other sets' results do not move.
TEST_F(Paso0Ventana, DeletingAMeasureRestoresTheSetsOwnElementsOnly) {
  addon::ConjuntoComplemento& c = conjunto("muestra-rehabilitada");
  const addon::ConjuntoComplemento& otro = conjunto("Instalaciones");
  const auto letraOtro = resultados::resultadoMM(otro, estado.proyectoAuxiliar).notaEmisGlobales;
  const Value edificio = estado.objDatosEdificioOriginal;
  Startflow* viejo = abrirPaso0(c);
  ASSERT_NE(viejo, nullptr);
  Setlistpage* p = viejo->panelCuerpo;
  // The first row's measure with an element the set owns a copy of.
  int fila = -1;
  orm::Model* propio = nullptr;
  for (const auto& [clave, m] : p->diccionarioListado) {
    const auto* f = addon::comoMedidaFabricante(m);
    if (!f || !f->esAislamiento()) continue;
    const Value elementos = f->value(addon::MedidaFabricante::elementos);
    if (!elementos.isList() || elementos.items().empty()) continue;
    auto* e = dynamic_cast<model::Cerramiento*>(elementos.items().front().record());
    ASSERT_NE(e, nullptr);
    propio = c.elementoPropio(*e);
    if (propio) {
      fila = clave;
      break;
    }
  }
  ASSERT_GE(fila, 0) << "the renovated building's insulation measure acts on its own elements";
  const std::string nombre = core::toText(propio->value(model::Cerramiento::nombre));
  // The improvement the measure wrote into the set's own copy.
  propio->set(model::Cerramiento::uConocida, Value(0.31));
  const Value mejorada = propio->value(model::Cerramiento::uConocida);
  orm::Model* enBase = nullptr;
  for (model::Cerramiento* e : estado.proyectoAuxiliar->related(model::Proyecto::cerramientos))
    if (core::toText(e->value(model::Cerramiento::nombre)) == nombre) enBase = e;
  ASSERT_NE(enBase, nullptr);
  const Value uBase = enBase->value(model::Cerramiento::uConocida);
  ASSERT_NE(mejorada, uBase) << "the renovated copy is improved";
  const std::size_t medidas = c.medidasEnOrden().size();
  wxWindow* eliminar = p->list_ctrl->celdas[fila][4];
  {
    Contestador contestador({wxID_NO});
    pulsar(eliminar);
    ASSERT_EQ(contestador.vistas.size(), 1u);
    EXPECT_EQ(contestador.vistas[0].mensaje, kPreguntaEliminarMedida);
  }
  EXPECT_EQ(c.medidasEnOrden().size(), medidas);
  EXPECT_EQ(propio->value(model::Cerramiento::uConocida), mejorada);
  EXPECT_EQ(abiertas<Startflow>(), std::vector<Startflow*>{viejo});

  // Rated again under the busy cursor, given back once the new step is up.
  std::vector<bool> ocupado;
  host.alCalificarGrupo = [&] { ocupado.push_back(wxIsBusy()); };
  {
    Contestador contestador({wxID_YES});
    pulsar(eliminar);
  }
  EXPECT_FALSE(ocupado.empty());
  EXPECT_EQ(std::count(ocupado.begin(), ocupado.end(), false), 0);
  EXPECT_FALSE(wxIsBusy());
  const auto pasos = abiertas<Startflow>();
  ASSERT_EQ(pasos.size(), 1u);
  EXPECT_NE(pasos[0], viejo);
  EXPECT_TRUE(esModal(pasos[0]));
  EXPECT_EQ(c.medidasEnOrden().size(), medidas - 1);
  EXPECT_EQ(pasos[0]->panelCuerpo->list_ctrl->filas(), static_cast<int>(medidas - 1));
  EXPECT_EQ(propio->value(model::Cerramiento::uConocida), uBase);
  EXPECT_EQ(enBase->value(model::Cerramiento::uConocida), uBase);
  EXPECT_EQ(estado.objDatosEdificioOriginal, edificio);
  EXPECT_EQ(resultados::resultadoMM(otro, estado.proyectoAuxiliar).notaEmisGlobales, letraOtro);
}

// A deletion rates the set once: the fresh step 0 rates it as it now stands while it is built, and
// nothing rates it again once that step is up; a set left without measures, which step 0 shows empty
// without rating, is rated once, by the deletion after it. In each set the last row is deleted: a
// plain set with the maker's products, a plain one of the host's measures, a whole-building set read
// back from the project, and a set emptied.
enum class EliminacionPaso0 { ConProductos, DeTarvo, EdificioCompleto, Vaciada };
class Paso0Eliminacion : public Paso0Ventana, public testing::WithParamInterface<EliminacionPaso0> {};

TEST_P(Paso0Eliminacion, ADeletionRatesTheSetOnce) {
  addon::ConjuntoComplemento* c = nullptr;
  switch (GetParam()) {
    case EliminacionPaso0::ConProductos:
      c = &instalacionesConFachada();
      break;
    case EliminacionPaso0::DeTarvo: {
      c = &conjunto("Instalaciones");
      auto* fachada = orm::make<model::MedidaMejoraAislamiento>();
      fachada->set(MedidaMejora::nombre, Value("Fachada de Tarvo"));
      fachada->set(MedidaMejora::aislaFachada, Value(true));
      fachada->set(MedidaMejora::nuevaU, Value(0.3));
      fachada->set(MedidaMejora::conjunto, c);
      break;
    }
    case EliminacionPaso0::EdificioCompleto:
      c = &conjunto("muestra-rehabilitada");
      break;
    case EliminacionPaso0::Vaciada:
      c = &conjunto("Instalaciones");
      break;
  }
  Startflow* viejo = abrirPaso0(*c);
  ASSERT_NE(viejo, nullptr);
  const int fila = viejo->panelCuerpo->list_ctrl->filas() - 1;
  ASSERT_EQ(GetParam() == EliminacionPaso0::Vaciada, fila == 0);
  // Each host rating, by whether the new step 0 was up (shown modal) by then.
  int alConstruirse = 0, despues = 0;
  host.alCalificarGrupo = [&] {
    const auto pasos = abiertas<Startflow>();
    const bool arriba =
        std::any_of(pasos.begin(), pasos.end(), [&](Startflow* p) { return p != viejo && esModal(p); });
    ++(arriba ? despues : alConstruirse);
  };
  {
    Contestador contestador({wxID_YES});
    pulsar(viejo->panelCuerpo->list_ctrl->celdas[fila][4]);
    ASSERT_EQ(contestador.vistas.size(), 1u) << "only the question";
  }
  procesar();
  host.alCalificarGrupo = nullptr;
  ASSERT_EQ(abiertas<Startflow>().size(), 1u);
  if (GetParam() == EliminacionPaso0::Vaciada) {
    EXPECT_EQ(alConstruirse, 0);
    EXPECT_EQ(despues, 1);
  } else {
    EXPECT_GT(alConstruirse, 0);
    EXPECT_EQ(despues, 0) << "rated again once step 0 was up";
  }
}

INSTANTIATE_TEST_SUITE_P(Conjuntos, Paso0Eliminacion,
                         testing::Values(EliminacionPaso0::ConProductos, EliminacionPaso0::DeTarvo,
                                         EliminacionPaso0::EdificioCompleto, EliminacionPaso0::Vaciada));

// A deletion whose previous values are missing is refused with a message naming the element, and
// nothing changes: the measure stays, step 0 stays.
TEST_F(Paso0Ventana, ADeletionWithoutPreviousValuesIsRefusedAndChangesNothing) {
  addon::ConjuntoComplemento& c = conjunto("muestra-rehabilitada");
  Startflow* paso = abrirPaso0(c);
  ASSERT_NE(paso, nullptr);
  estado.valoresAnteriores.erase(&c);
  const std::size_t medidas = c.medidasEnOrden().size();
  int fila = -1;
  for (const auto& [clave, m] : paso->panelCuerpo->diccionarioListado)
    if (const auto* f = addon::comoMedidaFabricante(m); f && f->esAislamiento()) fila = clave;
  ASSERT_GE(fila, 0);
  Contestador contestador({wxID_YES, wxID_OK});
  pulsar(paso->panelCuerpo->list_ctrl->celdas[fila][4]);
  ASSERT_EQ(contestador.vistas.size(), 2u);
  EXPECT_NE(contestador.vistas[1].mensaje.find("no se conservan los valores anteriores del elemento «"),
            std::string::npos)
      << contestador.vistas[1].mensaje;
  EXPECT_EQ(c.medidasEnOrden().size(), medidas);
  EXPECT_EQ(abiertas<Startflow>(), std::vector<Startflow*>{paso});
  EXPECT_TRUE(esModal(paso));
}

// The add button makes a fresh insulation measure the one being defined and opens step 1 over step
// 0; the edit button makes the row's measure the one being edited, with its undo copy and its
// elements under its kind, and opens its kind's frames: for a facade measure the facade step with
// the opaque step 3 above it, modal.
TEST_F(Paso0Ventana, AddAndEditPrepareTheMeasureAndOpenTheStepWizards) {
  addon::ConjuntoComplemento& c = instalacionesConFachada();
  Startflow* paso = abrirPaso0(c);
  ASSERT_NE(paso, nullptr);
  Setlistpage* p = paso->panelCuerpo;
  const std::vector<MedidaMejora*> medidas = c.medidasEnOrden();
  {
    Contestador sinCajas;
    pulsar(p->buttonAnadirMM);
    EXPECT_TRUE(sinCajas.vistas.empty());
  }
  EXPECT_TRUE(estado.editando);
  ASSERT_NE(estado.medidaSeleccionada, nullptr);
  EXPECT_TRUE(estado.medidaSeleccionada->esAislamiento());
  EXPECT_EQ(c.medidasEnOrden(), medidas) << "the new measure joins no list";
  const auto pasos1 = abiertas<Elementflow>();
  ASSERT_EQ(pasos1.size(), 1u);
  EXPECT_EQ(pasos1[0]->parentEslabon(), paso);
  EXPECT_TRUE(esModal(pasos1[0]));
  // Step 1 left without a choice, as its Back would leave it.
  pasos1[0]->Destroy();
  procesar();
  estado.editando = false;
  {
    Contestador sinCajas;
    pulsar(p->list_ctrl->celdas[0][3]);
    EXPECT_TRUE(sinCajas.vistas.empty());
  }
  EXPECT_TRUE(estado.editando);
  EXPECT_EQ(estado.medidaSeleccionada, addon::comoMedidaFabricante(p->diccionarioListado.at(0)));
  ASSERT_NE(estado.medidaSeleccionadaCopia, nullptr);
  EXPECT_NE(estado.medidaSeleccionadaCopia, estado.medidaSeleccionada);
  EXPECT_EQ(estado.listadoElementos.at(addon::TipoElemento::Muro).size(), 1u);
  EXPECT_TRUE(prueba::vivo(paso));
  const auto fachadas = abiertas<Facadeflow>();
  ASSERT_EQ(fachadas.size(), 1u);
  EXPECT_FALSE(fachadas[0]->creandoMedida);
  const auto pasos3 = abiertas<Wizard3_Opacos>();
  ASSERT_EQ(pasos3.size(), 1u);
  EXPECT_FALSE(pasos3[0]->creandoMedida);
  EXPECT_TRUE(esModal(pasos3[0]));
}

// The host's premium set is rated by the host on its own group, which takes no maker's measure: its
// add button says so and opens no step 1, and the set keeps its measures.
TEST_F(Paso0Ventana, ThePremiumSetsAddButtonSaysWhyItTakesNoMakersMeasure) {
  addon::ConjuntoComplemento& c = conjunto("Envolvente");
  ASSERT_TRUE(c.premium());
  Startflow* paso = abrirPaso0(c);
  ASSERT_NE(paso, nullptr);
  const std::vector<MedidaMejora*> medidas = c.medidasEnOrden();
  addon::MedidaFabricante* const seleccionada = estado.medidaSeleccionada;
  {
    Contestador contestador({wxID_OK});
    pulsar(paso->panelCuerpo->buttonAnadirMM);
    ASSERT_EQ(contestador.vistas.size(), 1u);
    EXPECT_EQ(contestador.vistas[0].mensaje, kPremiumSinMedidasFabricante);
    EXPECT_EQ(contestador.vistas[0].titulo, "Aviso");
  }
  EXPECT_TRUE(abiertas<Elementflow>().empty());
  EXPECT_FALSE(estado.editando);
  EXPECT_EQ(estado.medidaSeleccionada, seleccionada);
  EXPECT_EQ(c.medidasEnOrden(), medidas);
  EXPECT_TRUE(esModal(paso));
}

// The new-set wizard checks the name as the rename dialog does, then opens step 0 on the new set;
// the set joins the list only through step 0's Continue.
TEST_F(Paso0Ventana, ANewSetIsNamedAndOpenedInStepZero) {
  pulsar(principal->homeview->pestanaPpal->buttonDefinirMM);
  const auto asistentes = abiertas<Startflow_NuevoConjunto>();
  ASSERT_EQ(asistentes.size(), 1u);
  Startflow_NuevoConjunto* a = asistentes[0];
  EXPECT_TRUE(esModal(a));
  newsetpage::Setlistpage* p = a->panelCuerpo;
  EXPECT_EQ(p->nombreText->GetLabel().utf8_string(), "Nombre del conjunto de\nmedidas de mejora");
  EXPECT_EQ(p->nombreCuadro->GetValue(), "");
  EXPECT_EQ(p->parent0, principal);
  const std::size_t conjuntos = estado.listadoConjuntosMM.size();
  for (const auto& [tecleado, aviso] : {std::pair{"", kNombreVacio}, std::pair{"Instalaciones", kNombreDuplicado}}) {
    SCOPED_TRACE(tecleado);
    p->nombreCuadro->ChangeValue(wxString::FromUTF8(tecleado));
    Contestador contestador({wxID_OK});
    pulsar(a->panelBotones->buttonSiguiente);
    ASSERT_EQ(contestador.vistas.size(), 1u);
    EXPECT_EQ(contestador.vistas[0].mensaje, aviso);
    EXPECT_EQ(abiertas<Startflow_NuevoConjunto>().size(), 1u);
  }
  p->nombreCuadro->ChangeValue(wxString::FromUTF8("Ventanas Norvane"));
  procesar();
  ASSERT_TRUE(prueba::guardarCaptura(prueba::capturar(a), "nuevo_conjunto.png"));
  pulsar(a->panelBotones->buttonSiguiente);
  EXPECT_TRUE(abiertas<Startflow_NuevoConjunto>().empty());
  const auto pasos = abiertas<Startflow>();
  ASSERT_EQ(pasos.size(), 1u);
  EXPECT_EQ(pasos[0]->panelCuerpo->nombreText->GetLabel().utf8_string(), "Ventanas Norvane");
  EXPECT_EQ(pasos[0]->panelCuerpo->list_ctrl->filas(), 0);
  EXPECT_TRUE(esModal(pasos[0]));
  EXPECT_EQ(estado.listadoConjuntosMM.size(), conjuntos);
  // Continue on the empty new set asks, and Yes leaves without adding it.
  Contestador contestador({wxID_YES});
  pulsar(pasos[0]->panelBotones->buttonSiguiente);
  EXPECT_EQ(contestador.vistas.at(0).mensaje, kPreguntaConjuntoVacio);
  EXPECT_TRUE(abiertas<Startflow>().empty());
  EXPECT_EQ(estado.listadoConjuntosMM.size(), conjuntos);
}

}  // namespace
}  // namespace ui
