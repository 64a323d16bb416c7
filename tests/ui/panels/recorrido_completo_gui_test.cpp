// The certifier's whole road in real windows, on the user's copy of the sample house opened in the
// host's frame: the add-on opened from the host's menu, a new set given a facade and an openings
// measure, its facade thickness typed, its openings measure deleted, the report written, the set
// renamed and handed back, the host's project saved into the user's file, that file opened again
// with its sets, and the reopened set's measures added to, deleted and changed with the figures the
// same set gave in one session; reopened with two measures, each changed with the other left as it
// was read.
// Pictures: NV_CAPTURAS_DIR/recorrido-01-arranque.png ... recorrido-11-reabierto-otras-ventanas.png. Run
// again in Catalan (NV_IDIOMA_PRUEBA=ca), the same road reads the windows' texts in Catalan and its
// pictures are recorrido-ca-NN-...png, with those of the steps on the way (recorrido-ca-paso-*.png).
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "abiertas.hpp"
#include "addon/conjuntos_complemento.hpp"
#include "addon/estado.hpp"
#include "addon/grupos_tarvo.hpp"
#include "addon/informacion_serializada.hpp"
#include "addon/medidas_fabricante.hpp"
#include "addon/productos.hpp"
#include "addon/registro_conjuntos.hpp"
#include "addon/traduccion.hpp"
#include "contestador.hpp"
#include "core/diagnostics.hpp"
#include "core/encoding.hpp"
#include "core/numtext.hpp"
#include "core/value.hpp"
#include "model/envolvente/huecos.hpp"
#include "model/proyecto/models.hpp"
#include "model/proyecto/proyecto.hpp"
#include "programa/programa.hpp"
#include "programa/ventanas/ventanas.hpp"
#include "report/pdf_leido.hpp"
#include "resultados/conjuntos.hpp"
#include "resultados/resultado_mm.hpp"
#include "support/carpeta_temporal.hpp"
#include "support/con_traduccion.hpp"
#include "support/modelos_cargados.hpp"
#include "tarvo/grupo_medidas.hpp"
#include "tarvo/host.hpp"
#include "tarvo/standin/host_standin.hpp"
#include "tarvo/standin/muestra.hpp"
#include "tarvo/ventanas/ventanas.hpp"
#include "ui/logica/informe_pdf.hpp"
#include "ui/logica/paso0.hpp"
#include "ui/logica/resultado.hpp"
#include "ui/panels/elementflow.hpp"
#include "ui/panels/facadeflow.hpp"
#include "ui/panels/frame.hpp"
#include "ui/panels/glazingflow.hpp"
#include "ui/panels/homeview.hpp"
#include "ui/panels/maintab.hpp"
#include "ui/panels/outcomeview.hpp"
#include "ui/panels/panel_list_ctrl.hpp"
#include "ui/panels/panel_opaco.hpp"
#include "ui/panels/renamebox.hpp"
#include "ui/panels/selector_producto.hpp"
#include "ui/panels/setlistpage.hpp"
#include "ui/panels/startflow.hpp"
#include "ui/panels/wizard2_huecos.hpp"
#include "ui/panels/wizard3_opacos.hpp"
#include "ventana.hpp"

namespace ui {
namespace {

namespace fs = std::filesystem;
using core::Value;
using prueba::abiertas;
using prueba::Contestador;
using prueba::continuar;
using prueba::marcar;
using prueba::procesar;
using prueba::pulsar;
using prueba::unico;
using prueba::vivo;

constexpr const char* kNombreConjunto = "Fachada y ventanas Norvane";
constexpr const char* kNombreFinal = "Rehabilitación Norvane";

bool enCatalan() { return modeltest::idiomaPrueba() == "ca"; }
// A picture's name in the run's language: "recorrido-ca-..." in Catalan.
std::string enSuIdioma(std::string nombre) {
  if (enCatalan() && nombre.starts_with("recorrido-")) nombre.insert(std::string("recorrido-").size(), "ca-");
  return nombre;
}
// A picture of a step on the way, taken in the Catalan run alone.
void capturaCatalan(wxWindow* ventana, const std::string& nombre) {
  if (enCatalan()) {
    ASSERT_TRUE(prueba::guardarCaptura(prueba::capturar(ventana), "recorrido-ca-paso-" + nombre + ".png"));
  }
}
std::string rotulo(const wxWindow* control) { return control->GetLabel().utf8_string(); }

// The user's choice of a dropdown's entry, by its label.
void elegir(wxChoice* c, const wxString& etiqueta) {
  const int posicion = c->FindString(etiqueta);
  ASSERT_NE(posicion, wxNOT_FOUND) << etiqueta;
  prueba::elegir(c, posicion);
}
// Where a product's edit button shows (several offers), its picker takes the one it lists at that
// row, the first by default.
void elegirPrimero(wxWindow* editar, long fila = 0) {
  if (!editar->IsShown()) return;
  pulsar(editar);
  WizardSeleccionProducto* selector = unico<WizardSeleccionProducto>();
  ASSERT_NE(selector, nullptr);
  ASSERT_LT(fila, selector->listadoProductos->GetItemCount());
  selector->listadoProductos->SetItemState(fila, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
  static bool vistoSelector = false;
  if (!vistoSelector) capturaCatalan(selector, "selector");
  vistoSelector = true;
  continuar(selector);
}

// The opening values a window measure changes, per opening of a project by name.
std::map<std::string, std::vector<Value>> valoresHuecos(const model::Proyecto* p) {
  std::map<std::string, std::vector<Value>> r;
  for (model::Hueco* h : p->related(model::Proyecto::huecos)) {
    std::vector<Value>& v = r[core::toText(h->value(model::Hueco::nombre))];
    for (const orm::Handle* campo : std::initializer_list<const orm::Handle*>{
             &model::Hueco::tipo, &model::Hueco::UvidrioConocido, &model::Hueco::GvidrioConocido,
             &model::Hueco::UmarcoConocido, &model::Hueco::permeabilidad})
      v.push_back(h->tryGet(campo->name()).value_or(Value()));
  }
  return r;
}

// The texts the result panel of a step 0 shows; none when it shows no result panel.
// Step 0's list of measures as the user reads it: each row's name, service life and cost.
std::vector<std::string> filasDeLaLista(const Startflow* paso0) {
  std::vector<std::string> r;
  const setlistpage::ListaMedidas* l = paso0->panelCuerpo->list_ctrl;
  for (int fila = 0; fila < l->filas(); ++fila)
    r.push_back(l->texto(fila, 0).utf8_string() + " | " + l->texto(fila, 1).utf8_string() + " | " +
                l->texto(fila, 2).utf8_string());
  return r;
}

std::optional<TextosResultado> textosDelPanel(const Startflow* paso0) {
  const auto* vista = dynamic_cast<const Outcomeview*>(paso0->panelCuerpo->panelResultado);
  if (!vista) return std::nullopt;
  EXPECT_EQ(vista->textoAhorro->GetLabel().utf8_string(), vista->textos.ahorro);
  EXPECT_EQ(vista->textoIncremento->GetLabel().utf8_string(), vista->textos.incremento);
  return vista->textos;
}

// The host's group that names the file given as its renovated building; none when no group does.
std::optional<Value> grupoDelArchivo(tarvo::MainWindow& ventana, const fs::path& archivo) {
  namespace g = tarvo::atributosGrupo;
  for (const Value& grupo : ventana.get(tarvo::MemberId::ListadoConjuntosMMUsuario).items()) {
    if (!grupo.isObject() || !grupo.object().has(g::kMejoras)) continue;
    const Value ruta = grupo.object().get(g::kMejoras);
    if ((ruta.isText() || ruta.isBytes()) && core::hostText(ruta) == archivo.string()) return grupo;
  }
  return std::nullopt;
}

std::string leerTexto(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The openings' steps from the openings' step 2 on: every orientation the glass the picker lists at
// that row (the first by default) and the first frame offered, Clase 4.
void elegirHuecos(long vidrio = 0) {
  Wizard2_Huecos* paso2 = unico<Wizard2_Huecos>();
  ASSERT_NE(paso2, nullptr);
  capturaCatalan(paso2, "huecos-tipo");
  continuar(paso2);
  Glazingflow* huecos = unico<Glazingflow>();
  ASSERT_NE(huecos, nullptr);
  if (enCatalan()) {
    const PanelWizard3ParteEspecifica* panel = huecos->panelEspecifico();
    EXPECT_EQ(rotulo(panel->opcion1RadioButton),
              "Característiques de l'obertura similars per a totes les orientacions");
    EXPECT_EQ(rotulo(panel->vidrioTitulo), "Vidre");
    EXPECT_EQ(rotulo(panel->marcoTitulo), "Marc");
    EXPECT_EQ(rotulo(panel->estanqueidadTitulo), "Estanquitat");
    // The orientations' ticks are labelled by the host's own translation of the keys.
    for (const auto& [clave, fila] : panel->controles)
      if (clave != "Todas") {
        EXPECT_EQ(rotulo(fila.orientacionCheckBox), tarvo::host().traduccion(clave)) << clave;
      }
    capturaCatalan(huecos, "huecos");
  }
  const ControlesFilaHuecos& todas = huecos->panelEspecifico()->controles.at("Todas");
  elegirPrimero(todas.editarVidrioButton, vidrio);
  elegirPrimero(todas.editarMarcoButton);
  // The class names are the catalogue's, read in the host's language.
  elegir(todas.estanqueidadChoice, enCatalan() ? "Classe 4" : "Clase 4");
  continuar(huecos);
}

// From step 0, the add button's road to such an openings measure; back on step 0.
void anadirHuecos(Startflow* paso0) {
  pulsar(paso0->panelCuerpo->buttonAnadirMM);
  Elementflow* paso1 = unico<Elementflow>();
  ASSERT_NE(paso1, nullptr);
  marcar(paso1->panel->checkBoxHuecos);
  continuar(paso1);
  elegirHuecos();
}

// Step 0's openings measure (row `fila`) reopened with its pencil (its step 3 opens over its step 2)
// and given, for every orientation, the glass its picker lists at row `vidrio`; back on step 0.
void otroVidrio(Startflow* paso0, int fila, long vidrio) {
  pulsar(paso0->panelCuerpo->list_ctrl->celdas[fila][3]);
  Glazingflow* huecos = unico<Glazingflow>();
  ASSERT_NE(huecos, nullptr);
  elegirPrimero(huecos->panelEspecifico()->controles.at("Todas").editarVidrioButton, vidrio);
  continuar(huecos);
}

// Step 0's facade measure (its first row) reopened and given a thickness: an entry of the list, or
// "Otro" with the text typed.
void ponerEspesor(Startflow* paso0, const wxString& entrada, const wxString& otro = {}) {
  pulsar(paso0->panelCuerpo->list_ctrl->celdas[0][3]);
  Wizard3_Opacos* opaco = unico<Wizard3_Opacos>();
  ASSERT_NE(opaco, nullptr);
  auto* panelOpaco = dynamic_cast<PanelOpaco*>(&opaco->panelEspecifico());
  ASSERT_NE(panelOpaco, nullptr);
  elegir(panelOpaco->cmAislamientoChoice, entrada);
  if (!otro.empty()) panelOpaco->otroTextCtrl->ChangeValue(otro);
  continuar(opaco);
}

// Step 0's row `fila` deleted with Yes to the question.
void eliminarFila(Startflow* paso0, int fila) {
  Contestador contestador({wxID_YES});
  pulsar(paso0->panelCuerpo->list_ctrl->celdas[fila][4]);
  ASSERT_EQ(contestador.vistas.size(), 1u);
}

// A new set from the main tab's define button, as in step 2 but without its pictures: walls and
// openings, the facade's first insulation at that thickness of its list with the first board and
// finish, every orientation's glass of that row of its picker with the first frame. Its step 0.
Startflow* definirConjunto(FrameFabricante* f, const char* nombre, const wxString& espesor, long vidrio) {
  pulsar(f->homeview->pestanaPpal->buttonDefinirMM);
  Startflow_NuevoConjunto* asistente = unico<Startflow_NuevoConjunto>();
  EXPECT_NE(asistente, nullptr);
  if (!asistente) return nullptr;
  asistente->panelCuerpo->nombreCuadro->ChangeValue(wxString::FromUTF8(nombre));
  continuar(asistente);
  Startflow* paso0 = unico<Startflow>();
  EXPECT_NE(paso0, nullptr);
  if (!paso0) return nullptr;
  pulsar(paso0->panelCuerpo->buttonAnadirMM);
  Elementflow* paso1 = unico<Elementflow>();
  EXPECT_NE(paso1, nullptr);
  if (!paso1) return nullptr;
  marcar(paso1->panel->checkBoxMuros);
  marcar(paso1->panel->checkBoxHuecos);
  continuar(paso1);
  Facadeflow* fachada = unico<Facadeflow>();
  EXPECT_NE(fachada, nullptr);
  if (!fachada) return nullptr;
  marcar(fachada->panel->checkBoxSate);
  continuar(fachada);
  Wizard3_Opacos* opaco = unico<Wizard3_Opacos>();
  auto* panel = opaco ? dynamic_cast<PanelOpaco*>(&opaco->panelEspecifico()) : nullptr;
  EXPECT_NE(panel, nullptr);
  if (!panel) return nullptr;
  elegirPrimero(panel->editarAislamientoButton);
  elegir(panel->cmAislamientoChoice, espesor);
  elegirPrimero(panel->editarPlacaButton);
  elegirPrimero(panel->editarAcabadoButton);
  continuar(opaco);
  elegirHuecos(vidrio);
  return unico<Startflow>();
}

// The add-on's main window closed with Yes, the host's set list closed and Archivo › Guardar onto
// the user's file, with no other box.
void cerrarYGuardar(FrameFabricante* f, tarvo::ventanas::VentanaTarvo* host) {
  {
    Contestador contestador({wxID_YES});
    f->Close();
    procesar();
    ASSERT_EQ(contestador.vistas.size(), 1u) << "only the close question";
  }
  wxGetTopLevelParent(host->panelListado())->Close();
  procesar();
  Contestador sinError;
  wxCommandEvent guardar(wxEVT_MENU, tarvo::ventanas::VentanaTarvo::kIdGuardar);
  wxPostEvent(host, guardar);
  procesar();
  ASSERT_TRUE(sinError.vistas.empty()) << sinError.vistas.front().mensaje;
}

class RecorridoCompletoTest : public testing::Test {
 protected:
  // The model's classes, loaded once as the program loads them, on a host without a main window.
  static void SetUpTestSuite() { modeltest::cargaModelosComoElPrograma(); }
  void SetUp() override {
    anfitrion.fijaIdioma(modeltest::idiomaPrueba());
    const fs::path datos(NV_DATA_DIR);
    fs::create_directories(casa);
    fs::copy_file(datos / "muestra.tarvo", casa / "muestra.tarvo");
    fs::copy_file(datos / tarvo::kArchivoRehabilitadaMuestra, casa / tarvo::kArchivoRehabilitadaMuestra);
    // The sample catalogue has no insulation of open thickness: here every one takes a thickness
    // of the user's ("Otro").
    std::ofstream(script) << leerTexto(datos / "catalogo.sql")
                          << "\nUPDATE \"Norvane_MaterialAislamiento\" SET \"espesorMaximo\" = 200.0;\n";
  }
  // The windows go before the session whose main window they show.
  void TearDown() override {
    if (escritor) setEscritorInforme(anterior);
    prueba::cerrarTodas();
    sesion.reset();
  }

  // The host's frame on the project, the add-on opened from its menu: the add-on's main window.
  FrameFabricante* abrir(const fs::path& proyecto) {
    // The catalogue with its pictures, as the program brings it.
    sesion = std::make_unique<programa::SesionVentanas>(programa::Opciones{proyecto, programa::Entrada::Complemento},
                                                        programa::CatalogoIncluido(script, NV_IMAGENES_PRODUCTOS_DIR));
    EXPECT_EQ(sesion->arrancar(), std::nullopt);
    // The report button's writer on the session's sets; the file it writes is not opened.
    GeneraInforme* previo = setEscritorInforme(nullptr);
    escritor = std::make_unique<programa::ventanas::InformeDeSesion>(
        *sesion, [this](const fs::path& p) { abiertos.push_back(p); });
    setEscritorInforme(escritor.get());
    if (!anterior) anterior = previo;
    host = programa::ventanas::abrirTarvo(*sesion);
    procesar();
    wxCommandEvent menu(wxEVT_MENU, tarvo::ventanas::VentanaTarvo::kIdAbrirComplemento);
    wxPostEvent(host, menu);
    procesar();
    return unico<FrameFabricante>();
  }
  addon::EstadoComplemento& estado() { return sesion->sesion().estado(); }
  addon::ConjuntoComplemento* conjunto(const std::string& nombre) {
    for (addon::ConjuntoComplemento* c : estado().listadoConjuntosMM)
      if (c->value(model::ConjuntoMedidaMejora::nombre) == Value(nombre)) return c;
    return nullptr;
  }
  std::vector<std::string> nombresConjuntos() {
    std::vector<std::string> r;
    for (addon::ConjuntoComplemento* c : estado().listadoConjuntosMM)
      r.push_back(core::toText(c->value(model::ConjuntoMedidaMejora::nombre)));
    return r;
  }
  // Step 0 on the set of that name, opened from the main tab's list as the user does.
  Startflow* abrirEnPaso0(FrameFabricante* f, const std::string& nombre) {
    PanelList_ctrl* lista = f->homeview->pestanaPpal->panelList_ctrl;
    for (long fila = 0; fila < lista->lista->GetItemCount(); ++fila) {
      if (lista->lista->GetItemText(fila, 0).utf8_string() != nombre) continue;
      lista->lista->SetItemState(fila, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
      pulsar(lista->botonEditar);
      return unico<Startflow>();
    }
    ADD_FAILURE() << "the main tab does not list " << nombre;
    return nullptr;
  }
  // The host's frame with the windows over it: its set-list wizard, then the add-on's main window.
  void capturaHost(FrameFabricante* f, const std::string& nombre) {
    std::vector<wxWindow*> encima;
    if (host->panelListado()) encima.push_back(wxGetTopLevelParent(host->panelListado()));
    if (f) encima.push_back(f);
    ASSERT_TRUE(prueba::guardarCaptura(prueba::capturar(host, encima), enSuIdioma(nombre)));
  }
  static void captura(wxWindow* ventana, const std::string& nombre) {
    ASSERT_TRUE(prueba::guardarCaptura(prueba::capturar(ventana), enSuIdioma(nombre)));
  }

  tarvo::standin::Host anfitrion;
  tarvo::HostInstalado conHost{anfitrion};
  modeltest::CarpetaTemporal carpeta;
  const fs::path casa = carpeta.ruta() / "casa";
  const fs::path script = carpeta.ruta() / "catalogo.sql";
  std::unique_ptr<programa::SesionVentanas> sesion;
  tarvo::ventanas::VentanaTarvo* host = nullptr;
  std::vector<fs::path> abiertos;
  std::unique_ptr<programa::ventanas::InformeDeSesion> escritor;
  GeneraInforme* anterior = nullptr;
};

TEST_F(RecorridoCompletoTest, ACertifiersSetFromTheHostsMenuToTheSavedProjectAndBack) {
  // --- 1. The host opens the copy; its menu opens the add-on on the sets the start-up rebuilt.
  FrameFabricante* f = abrir(casa / "muestra.tarvo");
  ASSERT_NE(f, nullptr);
  EXPECT_FALSE(estado().listadoProductos.empty()) << "the sample catalogue";
  const std::vector<std::string> conjuntosMuestra = nombresConjuntos();
  ASSERT_FALSE(conjuntosMuestra.empty());
  EXPECT_EQ(f->homeview->pestanaPpal->panelList_ctrl->lista->GetItemCount(), static_cast<int>(conjuntosMuestra.size()));
  const model::Proyecto* proyectoConjuntos = proyectoDeConjuntos(estado());
  ASSERT_NE(proyectoConjuntos, nullptr);
  const auto huecosAntes = valoresHuecos(proyectoConjuntos);
  const auto huecosTrabajoAntes = valoresHuecos(estado().proyecto);
  const Value edificio = estado().objDatosEdificioOriginal;
  const addon::ConjuntoComplemento* otro = conjunto("Instalaciones");
  ASSERT_NE(otro, nullptr);
  const resultados::ResultadoMM otroAntes = resultados::resultadoMM(*otro, estado().proyectoAuxiliar);
  capturaHost(f, "recorrido-01-arranque.png");
  if (enCatalan()) {
    EXPECT_EQ(f->homeview->pestanas->GetPageText(0).utf8_string(), "Solucions Norvane");
    EXPECT_EQ(f->homeview->pestanas->GetPageText(1).utf8_string(), "Contacte");
    wxListItem columna;
    columna.SetMask(wxLIST_MASK_TEXT);
    ASSERT_TRUE(f->homeview->pestanaPpal->panelList_ctrl->lista->GetColumn(0, columna));
    EXPECT_EQ(columna.GetText().utf8_string(), "Conjunt de mesures");
    EXPECT_EQ(rotulo(f->homeview->pestanaPpal->panelList_ctrl->botonEditar), "Edita el conjunt");
  }

  // --- 2. A new set: walls and openings; the facade's insulation, board and finish; every
  // orientation's glass and frame.
  // No box shows on the way: one would be answered with Cancel and fail here.
  auto sinCajas = std::make_unique<Contestador>();
  pulsar(f->homeview->pestanaPpal->buttonDefinirMM);
  Startflow_NuevoConjunto* asistente = unico<Startflow_NuevoConjunto>();
  ASSERT_NE(asistente, nullptr);
  asistente->panelCuerpo->nombreCuadro->ChangeValue(wxString::FromUTF8(kNombreConjunto));
  continuar(asistente);
  Startflow* paso0 = unico<Startflow>();
  ASSERT_NE(paso0, nullptr);
  addon::ConjuntoComplemento* c = addon::comoConjuntoComplemento(estado().conjunto);
  ASSERT_NE(c, nullptr);
  pulsar(paso0->panelCuerpo->buttonAnadirMM);
  Elementflow* paso1 = unico<Elementflow>();
  ASSERT_NE(paso1, nullptr);
  if (enCatalan()) {
    EXPECT_EQ(rotulo(paso1->panel->checkBoxMuros), "Murs");
    EXPECT_EQ(rotulo(paso1->panel->checkBoxHuecos), "Obertures");
    EXPECT_EQ(paso1->GetTitle().utf8_string(), "Definició de les solucions Norvane");
  }
  marcar(paso1->panel->checkBoxMuros);
  marcar(paso1->panel->checkBoxHuecos);
  capturaCatalan(paso1, "elementos");
  continuar(paso1);
  Facadeflow* fachada = unico<Facadeflow>();
  ASSERT_NE(fachada, nullptr);
  if (enCatalan()) {
    EXPECT_EQ(rotulo(fachada->panel->checkBoxSate), "Aïllament per l'exterior (SATE)");
  }
  marcar(fachada->panel->checkBoxSate);
  capturaCatalan(fachada, "fachada");
  continuar(fachada);
  Wizard3_Opacos* opaco = unico<Wizard3_Opacos>();
  ASSERT_NE(opaco, nullptr);
  auto* panelOpaco = dynamic_cast<PanelOpaco*>(&opaco->panelEspecifico());
  ASSERT_NE(panelOpaco, nullptr);
  elegirPrimero(panelOpaco->editarAislamientoButton);
  // A thickness of the product's list: the first it offers.
  const wxString espesorLista = panelOpaco->cmAislamientoChoice->GetString(0);
  elegir(panelOpaco->cmAislamientoChoice, espesorLista);
  elegirPrimero(panelOpaco->editarPlacaButton);
  elegirPrimero(panelOpaco->editarAcabadoButton);
  EXPECT_FALSE(panelOpaco->placaTextCtrl->GetValue().empty());
  EXPECT_FALSE(panelOpaco->acabadoTextCtrl->GetValue().empty());
  const std::string aislamiento = panelOpaco->aislamientoTextCtrl->GetValue().utf8_string();
  capturaCatalan(opaco, "productos");
  continuar(opaco);
  elegirHuecos();

  paso0 = unico<Startflow>();
  ASSERT_NE(paso0, nullptr);
  ASSERT_EQ(paso0->panelCuerpo->list_ctrl->filas(), 2);
  ASSERT_EQ(c->medidasConjuntoAislamiento().size(), 1u);
  ASSERT_EQ(c->medidasConjuntoHuecos().size(), 1u);
  const auto* sate = addon::comoMedidaFabricante(c->medidasConjuntoAislamiento().front());
  ASSERT_NE(sate, nullptr);
  ASSERT_NE(sate->aislamientoElegido(), nullptr);
  EXPECT_EQ(sate->aislamientoElegido()->nombre, aislamiento);
  EXPECT_FALSE(paso0->panelCuerpo->resultado.vacio);
  const resultados::ResultadoMM conAmbas = resultados::resultadoMM(*c, estado().proyectoAuxiliar);
  ASSERT_TRUE(conAmbas.notaEmisGlobales.has_value()) << "the set is rated";
  EXPECT_EQ(textosDelPanel(paso0), textosResultado(conAmbas));
  captura(paso0, "recorrido-02-conjunto.png");

  // --- 3. The facade measure again: a thickness of the user's, larger than the list's, with a
  // decimal comma.
  pulsar(paso0->panelCuerpo->list_ctrl->celdas[0][3]);
  opaco = unico<Wizard3_Opacos>();
  ASSERT_NE(opaco, nullptr);
  panelOpaco = dynamic_cast<PanelOpaco*>(&opaco->panelEspecifico());
  ASSERT_NE(panelOpaco, nullptr);
  EXPECT_EQ(panelOpaco->cmAislamientoChoice->GetStringSelection(), espesorLista) << "the measure's own thickness";
  elegir(panelOpaco->cmAislamientoChoice, enCatalan() ? "Altre" : "Otro");
  ASSERT_TRUE(panelOpaco->otroTextCtrl->IsShown());
  panelOpaco->otroTextCtrl->ChangeValue("14,5");
  continuar(opaco);
  ASSERT_TRUE(sinCajas->vistas.empty()) << sinCajas->vistas.front().mensaje;
  sinCajas.reset();
  paso0 = unico<Startflow>();
  ASSERT_NE(paso0, nullptr);
  ASSERT_EQ(c->medidasConjuntoAislamiento().size(), 1u);
  sate = addon::comoMedidaFabricante(c->medidasConjuntoAislamiento().front());
  ASSERT_NE(sate->aislamientoElegido(), nullptr);
  EXPECT_DOUBLE_EQ(sate->aislamientoElegido()->espesor, 14.5);
  const resultados::ResultadoMM masGrueso = resultados::resultadoMM(*c, estado().proyectoAuxiliar);
  ASSERT_TRUE(masGrueso.porcAhorroDdaCal.valor && conAmbas.porcAhorroDdaCal.valor);
  EXPECT_GT(*masGrueso.porcAhorroDdaCal.valor, *conAmbas.porcAhorroDdaCal.valor) << "the heating demand falls";
  EXPECT_EQ(textosDelPanel(paso0), textosResultado(masGrueso));
  captura(paso0, "recorrido-03-espesor.png");

  // --- 4. The openings measure deleted: the openings as they were; neither the other set nor the
  // building moves.
  {
    Contestador contestador({wxID_YES});
    pulsar(paso0->panelCuerpo->list_ctrl->celdas[1][4]);
    ASSERT_EQ(contestador.vistas.size(), 1u);
    EXPECT_EQ(contestador.vistas[0].mensaje, addon::traducir(kPreguntaEliminarMedida));
  }
  paso0 = unico<Startflow>();
  ASSERT_NE(paso0, nullptr);
  ASSERT_EQ(paso0->panelCuerpo->list_ctrl->filas(), 1);
  EXPECT_TRUE(c->medidasConjuntoHuecos().empty());
  EXPECT_EQ(valoresHuecos(proyectoConjuntos), huecosAntes);
  EXPECT_EQ(valoresHuecos(estado().proyecto), huecosTrabajoAntes);
  EXPECT_EQ(estado().objDatosEdificioOriginal, edificio);
  const resultados::ResultadoMM otroDespues = resultados::resultadoMM(*otro, estado().proyectoAuxiliar);
  EXPECT_EQ(otroDespues.notaEmisGlobales, otroAntes.notaEmisGlobales);
  EXPECT_EQ(otroDespues.emisiones, otroAntes.emisiones);
  EXPECT_EQ(otroDespues.porcAhorroDdaCal.valor, otroAntes.porcAhorroDdaCal.valor);
  EXPECT_EQ(otroDespues.inversion.valor, otroAntes.inversion.valor);
  const resultados::ResultadoMM soloFachada = resultados::resultadoMM(*c, estado().proyectoAuxiliar);
  ASSERT_TRUE(soloFachada.porcAhorroDdaCal.valor.has_value());
  EXPECT_NE(*soloFachada.porcAhorroDdaCal.valor, *masGrueso.porcAhorroDdaCal.valor) << "the new windows counted";
  EXPECT_EQ(textosDelPanel(paso0), textosResultado(soloFachada));
  captura(paso0, "recorrido-04-sin-huecos.png");

  // --- 5. Continue stores the set; the report button writes every set's pages beside the project.
  continuar(paso0);
  EXPECT_TRUE(abiertas<Startflow>().empty());
  ASSERT_EQ(nombresConjuntos().size(), conjuntosMuestra.size() + 1);
  std::vector<std::string> enBlanco;
  {
    Contestador sinAvisos;
    const core::DiagnosticHandler previo = core::setDiagnosticHandler([&](const std::string& linea) {
      if (linea.find("deja en blanco la imagen «") != std::string::npos) enBlanco.push_back(linea);
    });
    pulsar(f->homeview->buttonInformeMM);
    core::setDiagnosticHandler(previo);
    ASSERT_TRUE(sinAvisos.vistas.empty()) << sinAvisos.vistas.front().mensaje;
  }
  // Every picture the catalogue brings shows; only those it has none for stay blank.
  for (const std::string& linea : enBlanco) {
    const std::size_t desde = linea.find("«") + std::string("«").size();
    const std::string imagen = linea.substr(desde, linea.find("»", desde) - desde);
    EXPECT_FALSE(fs::exists(fs::path(NV_IMAGENES_PRODUCTOS_DIR) / imagen)) << linea;
  }
  ASSERT_TRUE(escritor->escrito().has_value());
  const fs::path pdf = escritor->escrito()->ruta;
  // Beside the user's project, named after it: not beside the program's working copy, which goes.
  EXPECT_EQ(pdf, casa / "muestra_informeNorvaneMedidasMejora.pdf");
  EXPECT_EQ(abiertos, std::vector<fs::path>{pdf});
  EXPECT_EQ(informetest::paginasPdf(pdf), escritor->escrito()->paginas);
  const std::string textoPdf = informetest::salidaDe("pdftotext -layout '" + pdf.string() + "' - 2>/dev/null");
  for (const std::string& nombre : nombresConjuntos()) EXPECT_NE(textoPdf.find(nombre), std::string::npos) << nombre;
  EXPECT_NE(textoPdf.find(aislamiento), std::string::npos) << "the facade measure's page";
  const std::vector<informetest::Palabra> palabras = informetest::palabrasPdf(pdf);
  // The new set's facade page: its product at the thickness typed.
  int paginaConjunto = 0;
  for (int p = 1; p <= escritor->escrito()->paginas && paginaConjunto == 0; ++p) {
    const std::string pagina = informetest::textoPagina(palabras, p);
    if (pagina.find(aislamiento) != std::string::npos && pagina.find("14.5") != std::string::npos) paginaConjunto = p;
  }
  ASSERT_GT(paginaConjunto, 0) << textoPdf;
  ASSERT_TRUE(
      informetest::pngDePagina(pdf, paginaConjunto, fs::path(NV_CAPTURAS_DIR) / enSuIdioma("recorrido-05-informe")));

  // --- 6. Renamed in step 0, handed back on the main window's close, the host's project saved.
  paso0 = abrirEnPaso0(f, kNombreConjunto);
  ASSERT_NE(paso0, nullptr);
  pulsar(paso0->panelCuerpo->buttonRedefinirNombreConjunto);
  DialogCambioNombreProducto* renombrar = unico<DialogCambioNombreProducto>();
  ASSERT_NE(renombrar, nullptr);
  renombrar->nombreCuadro->ChangeValue(wxString::FromUTF8(kNombreFinal));
  capturaCatalan(renombrar, "renombrar");
  pulsar(renombrar->buttonAceptar);
  paso0 = unico<Startflow>();
  ASSERT_NE(paso0, nullptr);
  EXPECT_EQ(paso0->panelCuerpo->nombreText->GetLabel().utf8_string(), kNombreFinal);
  const std::optional<TextosResultado> textosFinales = textosDelPanel(paso0);
  ASSERT_TRUE(textosFinales.has_value());
  const std::vector<std::string> filasFinales = filasDeLaLista(paso0);
  double inversionDelConjunto = 0.0;
  for (const model::MedidaMejora* m : c->related(model::ConjuntoMedidaMejora::medidas))
    inversionDelConjunto += m->get(model::MedidaMejora::inversion).value_or(0.0);
  continuar(paso0);
  ASSERT_EQ(c->value(model::ConjuntoMedidaMejora::nombre), Value(kNombreFinal));
  const fs::path rehabilitado = core::toText(c->value(addon::ConjuntoComplemento::rutaEdificioRehabilitado));
  EXPECT_EQ(rehabilitado.filename(), std::string(kNombreFinal) + ".tarvo");
  EXPECT_FALSE(fs::exists(rehabilitado.parent_path() / (std::string(kNombreConjunto) + ".tarvo")))
      << "the rename took the set's file along";
  const std::vector<std::string> conjuntosFinales = nombresConjuntos();
  const std::string registro =
      addon::escribirInformacionSerializada(addon::informacionSerializadaDe(estado().listadoConjuntosMM));
  {
    Contestador contestador({wxID_YES});
    f->Close();
    procesar();
    ASSERT_EQ(contestador.vistas.size(), 1u) << "only the close question";
  }
  EXPECT_TRUE(abiertas<FrameFabricante>().empty());
  tarvo::standin::MainWindow& ventana = sesion->sesion().ventana();
  const std::vector<std::string> grupos = tarvo::ventanas::nombresGrupos(ventana);
  EXPECT_EQ(grupos.size(), conjuntosFinales.size()) << "every set";
  EXPECT_EQ(host->panelListado()->listaGrupos->GetCount(), grupos.size());
  for (const std::string& nombre : conjuntosFinales)
    if (nombre != kNombreFinal && nombre != "muestra-rehabilitada") {
      EXPECT_NE(std::find(grupos.begin(), grupos.end(), nombre), grupos.end()) << nombre;
    }
  // The host names a whole-building group by its file.
  EXPECT_NE(std::find(grupos.begin(), grupos.end(), rehabilitado.filename().string()), grupos.end());
  const std::optional<Value> grupo = grupoDelArchivo(ventana, rehabilitado);
  ASSERT_TRUE(grupo.has_value()) << "handed back on its renovated building";
  EXPECT_TRUE(addon::esGrupoEdificioCompleto(*grupo))
      << "the host rates the maker's measures from the renovated building";
  EXPECT_TRUE(fs::exists(rehabilitado));
  EXPECT_TRUE(grupo->object().has(tarvo::atributosGrupo::kDatosNuevoEdificio)) << "the host rated its file";
  // Its cost row: the whole-building measure's, named by the set's file, with the set's investment.
  std::vector<Value> filasCoste;
  for (const Value& fila : ventana.panel(tarvo::PanelId::CosteMedidas).cogerDatos().items())
    if (core::hostText(fila.items().at(1)) == rehabilitado.filename().string()) filasCoste.push_back(fila);
  ASSERT_EQ(filasCoste.size(), 1u);
  EXPECT_EQ(core::hostText(filasCoste[0].items().at(0)), "Nuevo Edificio Definido por el Usuario");
  const std::optional<double> inversionEnTarvo = core::num::parseDecimal(core::hostText(filasCoste[0].items().at(4)));
  ASSERT_TRUE(inversionEnTarvo.has_value());
  EXPECT_NEAR(*inversionEnTarvo, inversionDelConjunto, 1e-6);
  EXPECT_GT(inversionDelConjunto, 0.0);
  capturaHost(nullptr, "recorrido-06-devuelto.png");
  wxGetTopLevelParent(host->panelListado())->Close();
  procesar();
  const fs::path proyecto = casa / "muestra.tarvo";
  const std::string guardadoAntes = leerTexto(proyecto);
  const std::string copiaAntes = leerTexto(sesion->sesion().copia());
  {
    Contestador sinError;
    wxCommandEvent guardar(wxEVT_MENU, tarvo::ventanas::VentanaTarvo::kIdGuardar);
    wxPostEvent(host, guardar);
    procesar();
    ASSERT_TRUE(sinError.vistas.empty()) << sinError.vistas.front().mensaje;
  }
  // The user's file takes the project; the set's renovated building goes into the sets' folder
  // beside it. The working copy stays as it was.
  EXPECT_NE(leerTexto(proyecto), guardadoAntes);
  EXPECT_EQ(leerTexto(sesion->sesion().copia()), copiaAntes);
  const fs::path rehabilitadoGuardado = casa / rehabilitado.parent_path().filename() / rehabilitado.filename();
  EXPECT_EQ(rehabilitado.parent_path().filename(), "muestra") << "the sets' folder is named after the project";
  EXPECT_EQ(leerTexto(rehabilitadoGuardado), leerTexto(rehabilitado));
  EXPECT_EQ(host->GetTitle().utf8_string(), "Tarvo - muestra.tarvo");

  // --- 7. The user's file opened again once the program's copy is gone: the sets come back from the
  // stored record, the new one on its renovated building beside the file, and its step 0 shows the
  // same figures.
  const fs::path carpetaSesion = sesion->sesion().copia().parent_path();
  prueba::cerrarTodas();
  sesion.reset();
  EXPECT_FALSE(fs::exists(carpetaSesion));
  f = abrir(proyecto);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(nombresConjuntos(), conjuntosFinales);
  EXPECT_EQ(addon::escribirInformacionSerializada(addon::informacionSerializadaDe(estado().listadoConjuntosMM)),
            registro);
  // The host reads the session's copy of the renovated building beside the user's file.
  const fs::path rehabilitadoEnCopia =
      sesion->sesion().copia().parent_path() / rehabilitado.parent_path().filename() / rehabilitado.filename();
  EXPECT_TRUE(grupoDelArchivo(sesion->sesion().ventana(), rehabilitadoEnCopia).has_value())
      << "the host's group names the copy of the renovated building beside the user's file";
  EXPECT_EQ(leerTexto(rehabilitadoEnCopia), leerTexto(rehabilitadoGuardado));
  paso0 = abrirEnPaso0(f, kNombreFinal);
  ASSERT_NE(paso0, nullptr);
  EXPECT_EQ(paso0->panelCuerpo->list_ctrl->filas(), 1);
  EXPECT_EQ(textosDelPanel(paso0), textosFinales);
  EXPECT_EQ(filasDeLaLista(paso0), filasFinales) << "the same service life and cost texts";
  captura(paso0, "recorrido-07-reapertura.png");

  // --- 8. The reopened set's measures changed: each change gives the figures the same set gave in
  // one session (steps 2 to 4), from its measures as they are now, not from the file it was read
  // with. The openings measure added again: the facade at 14.5 cm with windows, as in step 3.
  const std::string rehabilitadoAntes = leerTexto(rehabilitadoGuardado);
  {
    Contestador sinCajasReabierto;
    anadirHuecos(paso0);
    ASSERT_TRUE(sinCajasReabierto.vistas.empty()) << sinCajasReabierto.vistas.front().mensaje;
  }
  paso0 = unico<Startflow>();
  ASSERT_NE(paso0, nullptr);
  ASSERT_EQ(paso0->panelCuerpo->list_ctrl->filas(), 2);
  EXPECT_EQ(textosDelPanel(paso0), textosResultado(masGrueso)) << "added after reopening";
  captura(paso0, "recorrido-08-reabierto-con-huecos.png");
  // Deleted again: the facade alone, as in step 4.
  eliminarFila(paso0, 1);
  paso0 = unico<Startflow>();
  ASSERT_NE(paso0, nullptr);
  ASSERT_EQ(paso0->panelCuerpo->list_ctrl->filas(), 1);
  EXPECT_EQ(textosDelPanel(paso0), textosResultado(soloFachada)) << "deleted after reopening";
  // The list's thickness again, and the windows: the set of step 2.
  {
    Contestador sinCajasReabierto;
    ponerEspesor(paso0, espesorLista);
    paso0 = unico<Startflow>();
    ASSERT_NE(paso0, nullptr);
    anadirHuecos(paso0);
    ASSERT_TRUE(sinCajasReabierto.vistas.empty()) << sinCajasReabierto.vistas.front().mensaje;
  }
  paso0 = unico<Startflow>();
  ASSERT_NE(paso0, nullptr);
  EXPECT_EQ(textosDelPanel(paso0), textosResultado(conAmbas)) << "changed and added after reopening";
  captura(paso0, "recorrido-09-reabierto-cambiado.png");
  const std::optional<TextosResultado> textosCambiados = textosDelPanel(paso0);
  // Handed back and saved, then opened once more: the figures of its measures as they were left,
  // rated from the renovated building written for them.
  continuar(paso0);
  ASSERT_NO_FATAL_FAILURE(cerrarYGuardar(f, host));
  EXPECT_NE(leerTexto(rehabilitadoGuardado), rehabilitadoAntes) << "its renovated building anew";
  prueba::cerrarTodas();
  sesion.reset();
  f = abrir(proyecto);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(nombresConjuntos(), conjuntosFinales);
  paso0 = abrirEnPaso0(f, kNombreFinal);
  ASSERT_NE(paso0, nullptr);
  EXPECT_EQ(paso0->panelCuerpo->list_ctrl->filas(), 2);
  EXPECT_EQ(textosDelPanel(paso0), textosCambiados);

  // --- 9. A reopened set of two measures, one changed and the other left as it was read: it is
  // rated with both. The facade at 14.5 cm with the windows untouched gives the figures of step 3.
  {
    Contestador sinCajasReabierto;
    ponerEspesor(paso0, enCatalan() ? "Altre" : "Otro", "14,5");
    ASSERT_TRUE(sinCajasReabierto.vistas.empty()) << sinCajasReabierto.vistas.front().mensaje;
  }
  paso0 = unico<Startflow>();
  ASSERT_NE(paso0, nullptr);
  EXPECT_EQ(textosDelPanel(paso0), textosResultado(masGrueso)) << "the windows as they were read, rated too";
  captura(paso0, "recorrido-10-reabierto-otro-espesor.png");
  // Left unsaved, and the file opened again: the windows' glass changed with the facade untouched,
  // against the same set built anew in that session.
  prueba::cerrarTodas();
  sesion.reset();
  f = abrir(proyecto);
  ASSERT_NE(f, nullptr);
  paso0 = abrirEnPaso0(f, kNombreFinal);
  ASSERT_NE(paso0, nullptr);
  ASSERT_EQ(textosDelPanel(paso0), textosCambiados) << "the file as saved in step 8";
  {
    Contestador sinCajasReabierto;
    otroVidrio(paso0, 1, 1);
    ASSERT_TRUE(sinCajasReabierto.vistas.empty()) << sinCajasReabierto.vistas.front().mensaje;
  }
  paso0 = unico<Startflow>();
  ASSERT_NE(paso0, nullptr);
  const std::optional<TextosResultado> otrasVentanas = textosDelPanel(paso0);
  EXPECT_NE(otrasVentanas, textosCambiados) << "the glass counted";
  captura(paso0, "recorrido-11-reabierto-otras-ventanas.png");
  continuar(paso0);
  {
    Contestador sinCajasGemelo;
    paso0 = definirConjunto(f, "Gemelo", espesorLista, 1);
    ASSERT_TRUE(sinCajasGemelo.vistas.empty()) << sinCajasGemelo.vistas.front().mensaje;
  }
  ASSERT_NE(paso0, nullptr);
  EXPECT_EQ(textosDelPanel(paso0), otrasVentanas) << "the same set built in one session";
}


// --- the sample's whole-building set, changed by the roads a certifier takes ---

constexpr const char* kRehabilitada = "muestra-rehabilitada";

// The host's figures of the set `nombre` in a saved project file, as the main program rates it.
std::optional<resultados::ResultadoMM> delArchivo(const fs::path& archivo, const std::string& nombre) {
  auto* proyecto = orm::make<model::Proyecto>();
  proyecto->importarDeArchivoTarvo(archivo);
  std::optional<resultados::ResultadoMM> r;
  for (const resultados::VistaConjunto& v : resultados::conjuntos(*proyecto))
    if (core::hostText(v.nombre) == nombre) r = v.resultado;
  proyecto->delete_();
  return r;
}

// Two investments or two value increases within a cent (the host's table keeps 12 digits).
bool mismaCifra(const std::optional<double>& a, const std::optional<double>& b) {
  return a.has_value() == b.has_value() && (!a || std::abs(*a - *b) < 0.01);
}

// «muestra-rehabilitada» taken from 8 to 10 cm, handed back and saved; in a new session taken back to
// 8 cm: its renovated building, built now from its measures, gives the rating, the saving and the
// renovated share it was read with (the file shipped beside the sample).
TEST_F(RecorridoCompletoTest, TheSamplesSetTakenBackInANewSessionReadsAsItWasRead) {
  const fs::path proyecto = casa / "muestra.tarvo";
  FrameFabricante* f = abrir(proyecto);
  ASSERT_NE(f, nullptr);
  Startflow* paso0 = abrirEnPaso0(f, kRehabilitada);
  ASSERT_NE(paso0, nullptr);
  const resultados::ResultadoMM leido = resultados::resultadoMM(*conjunto(kRehabilitada), estado().proyectoAuxiliar);
  ASSERT_TRUE(leido.ahorroEconomicoAnualTeorico.valor);
  EXPECT_NEAR(*leido.ahorroEconomicoAnualTeorico.valor, 1930.715, 1e-3);
  {
    Contestador sinCajas;
    ponerEspesor(paso0, "10.0");
    ASSERT_TRUE(sinCajas.vistas.empty()) << sinCajas.vistas.front().mensaje;
  }
  paso0 = unico<Startflow>();
  ASSERT_NE(paso0, nullptr);
  const resultados::ResultadoMM diez = resultados::resultadoMM(*conjunto(kRehabilitada), estado().proyectoAuxiliar);
  EXPECT_GT(diez.ahorroEconomicoAnualTeorico.valor, leido.ahorroEconomicoAnualTeorico.valor) << "10 cm save more";
  continuar(paso0);
  ASSERT_NO_FATAL_FAILURE(cerrarYGuardar(f, host));

  prueba::cerrarTodas();
  sesion.reset();
  f = abrir(proyecto);
  ASSERT_NE(f, nullptr);
  paso0 = abrirEnPaso0(f, kRehabilitada);
  ASSERT_NE(paso0, nullptr);
  EXPECT_EQ(resultados::resultadoMM(*conjunto(kRehabilitada), estado().proyectoAuxiliar).ahorroEconomicoAnualTeorico.valor,
            diez.ahorroEconomicoAnualTeorico.valor)
      << "read back at 10 cm";
  {
    Contestador sinCajas;
    ponerEspesor(paso0, "8.0");
    ASSERT_TRUE(sinCajas.vistas.empty()) << sinCajas.vistas.front().mensaje;
  }
  paso0 = unico<Startflow>();
  ASSERT_NE(paso0, nullptr);
  const resultados::ResultadoMM ocho = resultados::resultadoMM(*conjunto(kRehabilitada), estado().proyectoAuxiliar);
  EXPECT_EQ(ocho.ahorroEconomicoAnualTeorico.valor, leido.ahorroEconomicoAnualTeorico.valor);
  EXPECT_EQ(ocho.emisiones, leido.emisiones);
  EXPECT_EQ(ocho.notaEmisGlobales, leido.notaEmisGlobales);
  EXPECT_EQ(ocho.porcentajeEnvolventeRehabilitada.valor, leido.porcentajeEnvolventeRehabilitada.valor);
  EXPECT_EQ(textosDelPanel(paso0), textosResultado(ocho));
  captura(paso0, "recorrido-12-de-nuevo-a-8-cm.png");
}

// Whatever road the certifier takes with «muestra-rehabilitada» (priced by the host's row, 41000 €
// over 30 years), what its page shows before the close is what the host rates of the saved file: a
// look at its facade measure that changes nothing keeps the host's row; the set deleted and defined
// again under its name is a new set, priced by its measures; a change handed back and saved, then
// undone in the same run, is priced as a new run prices it.
TEST_F(RecorridoCompletoTest, WhatEachRoadsPageShowsIsWhatTheHostRatesOfTheSavedFile) {
  struct Camino {
    const char* nombre;
    std::function<FrameFabricante*(FrameFabricante*, Startflow*)> pasos;
    bool filaDelHost;
  };
  const Camino caminos[] = {
      {"una mirada a la fachada",
       [](FrameFabricante* f, Startflow* paso0) {
         pulsar(paso0->panelCuerpo->list_ctrl->celdas[0][3]);
         Wizard3_Opacos* opaco = unico<Wizard3_Opacos>();
         EXPECT_NE(opaco, nullptr);
         if (opaco) continuar(opaco);
         return f;
       },
       true},
      {"borrado y definido de nuevo",
       [](FrameFabricante* f, Startflow* paso0) {
         for (int filas = paso0 ? paso0->panelCuerpo->list_ctrl->filas() : 0; paso0 && filas > 0; --filas) {
           eliminarFila(paso0, 0);
           paso0 = unico<Startflow>();
         }
         EXPECT_TRUE(paso0 && paso0->panelCuerpo->list_ctrl->filas() == 0) << "every measure deleted";
         {
           Contestador si({wxID_YES});
           if (paso0) continuar(paso0);
         }
         definirConjunto(f, kRehabilitada, "8.0", 0);
         return f;
       },
       false},
      {"devuelto, guardado y vuelto atrás",
       [this](FrameFabricante* f, Startflow* paso0) -> FrameFabricante* {
         ponerEspesor(paso0, "10.0");
         paso0 = unico<Startflow>();
         if (paso0) continuar(paso0);
         cerrarYGuardar(f, host);
         wxCommandEvent menu(wxEVT_MENU, tarvo::ventanas::VentanaTarvo::kIdAbrirComplemento);
         wxPostEvent(host, menu);
         procesar();
         f = unico<FrameFabricante>();
         if (!f) return nullptr;
         paso0 = abrirEnPaso0(f, kRehabilitada);
         if (paso0) ponerEspesor(paso0, "8.0");
         return f;
       },
       false},
  };
  const fs::path datos(NV_DATA_DIR);
  for (const Camino& camino : caminos) {
    SCOPED_TRACE(camino.nombre);
    const fs::path obra = carpeta.ruta() / ("camino-" + std::to_string(&camino - caminos));
    fs::create_directories(obra);
    fs::copy_file(datos / "muestra.tarvo", obra / "muestra.tarvo");
    fs::copy_file(datos / tarvo::kArchivoRehabilitadaMuestra, obra / tarvo::kArchivoRehabilitadaMuestra);
    FrameFabricante* f = abrir(obra / "muestra.tarvo");
    ASSERT_NE(f, nullptr);
    Startflow* paso0 = abrirEnPaso0(f, kRehabilitada);
    ASSERT_NE(paso0, nullptr);
    // Each road answers the boxes it raises; any other fails the test.
    f = camino.pasos(f, paso0);
    ASSERT_NE(f, nullptr);
    paso0 = unico<Startflow>();
    ASSERT_NE(paso0, nullptr);
    // The set on step 0: a new one joins the list on Continue.
    const addon::ConjuntoComplemento* c = addon::comoConjuntoComplemento(estado().conjunto);
    ASSERT_NE(c, nullptr);
    ASSERT_EQ(core::toText(c->value(model::ConjuntoMedidaMejora::nombre)), kRehabilitada);
    const resultados::ResultadoMM pagina = resultados::resultadoMM(*c, estado().proyectoAuxiliar);
    EXPECT_EQ(textosDelPanel(paso0), textosResultado(pagina));
    EXPECT_EQ(pagina.costesTarvo.has_value(), camino.filaDelHost) << "the notice of the host's row";
    if (camino.filaDelHost) {
      EXPECT_EQ(pagina.inversion.valor, 41000.0);
    } else {
      EXPECT_NE(pagina.inversion.valor, 41000.0);
    }
    captura(paso0, "camino-" + std::to_string(&camino - caminos) + ".png");
    continuar(paso0);
    ASSERT_NO_FATAL_FAILURE(cerrarYGuardar(f, host));
    const std::optional<resultados::ResultadoMM> guardado = delArchivo(obra / "muestra.tarvo", kRehabilitada);
    ASSERT_TRUE(guardado.has_value());
    EXPECT_TRUE(mismaCifra(guardado->inversion.valor, pagina.inversion.valor))
        << guardado->inversion.valor.value_or(-1) << " against the page's " << pagina.inversion.valor.value_or(-1);
    EXPECT_TRUE(mismaCifra(guardado->vanTeorico.valor, pagina.vanTeorico.valor))
        << guardado->vanTeorico.valor.value_or(-1) << " against the page's " << pagina.vanTeorico.valor.value_or(-1);
    EXPECT_TRUE(mismaCifra(guardado->ahorroEconomicoAnualTeorico.valor, pagina.ahorroEconomicoAnualTeorico.valor));
    prueba::cerrarTodas();
    sesion.reset();
  }
}
}  // namespace
}  // namespace ui
