// The window program on each sample as a certifier uses it, measure by measure: every solution of the
// sample catalogue either makes a measure the host rates or is refused where it is chosen, naming why;
// a set that cannot be handed back does not hold the close; the page says where a price is not the
// catalogue's; a set kept as the host gave it is listed and can be deleted; the host's cost table is
// read again each time the add-on opens. Pictures: NV_CAPTURAS_DIR/sin_aislamiento.png,
// no_devuelto.png, vidrio_sin_precio.png, conservado_en_lista.png, cifra_del_host_reabierto.png.
#include <gtest/gtest.h>
#include <wx/listctrl.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "abiertas.hpp"
#include "addon/conjuntos_complemento.hpp"
#include "addon/estado.hpp"
#include "addon/medidas_fabricante.hpp"
#include "addon/proyecto_complemento.hpp"
#include "conjunto_de_la_muestra.hpp"
#include "contestador.hpp"
#include "core/value.hpp"
#include "model/proyecto/medidas.hpp"
#include "programa/programa.hpp"
#include "programa/ventanas/ventanas.hpp"
#include "registro_guardado.hpp"
#include "support/carpeta_temporal.hpp"
#include "support/modelos_cargados.hpp"
#include "tarvo/host.hpp"
#include "tarvo/standin/host_standin.hpp"
#include "tarvo/ventanas/ventanas.hpp"
#include "ui/logica/cierre.hpp"
#include "ui/logica/paso0.hpp"
#include "ui/logica/pasos_opacos.hpp"
#include "ui/panels/elementflow.hpp"
#include "ui/panels/facadeflow.hpp"
#include "ui/panels/frame.hpp"
#include "ui/panels/glazingflow.hpp"
#include "ui/panels/glazingstep.hpp"
#include "ui/panels/homeview.hpp"
#include "ui/panels/maintab.hpp"
#include "ui/panels/newsetpage.hpp"
#include "ui/panels/outcomeview.hpp"
#include "ui/panels/panel_list_ctrl.hpp"
#include "ui/panels/panel_opaco.hpp"
#include "ui/panels/roofflow.hpp"
#include "ui/panels/selector_producto.hpp"
#include "ui/panels/setlistpage.hpp"
#include "ui/panels/startflow.hpp"
#include "ui/panels/wizard2_huecos.hpp"
#include "ui/panels/wizard2_suelo.hpp"
#include "ui/panels/wizard3_opacos.hpp"
#include "ui/widgets/labelfield.hpp"
#include "ventana.hpp"

namespace programa::ventanas {
namespace {

namespace fs = std::filesystem;
using addon::TipoSolucion;
using ui::prueba::Contestador;
using ui::prueba::continuar;
using ui::prueba::procesar;
using ui::prueba::pulsar;
using ui::prueba::unico;
using ui::prueba::vivo;

// Where a product's edit button shows (several offers), its picker takes the first it lists.
void elegirPrimero(wxWindow* editar) {
  if (!editar->IsShown()) return;
  pulsar(editar);
  ui::WizardSeleccionProducto* selector = unico<ui::WizardSeleccionProducto>();
  ASSERT_NE(selector, nullptr);
  selector->listadoProductos->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
  continuar(selector);
}

// The picture of the modal box on screen, saved as `nombre`.
void capturarCaja(const char* nombre) {
  for (wxWindow* w : wxTopLevelWindows) {
    auto* caja = dynamic_cast<wxDialog*>(w);
    if (caja && caja->IsModal()) {
      EXPECT_TRUE(ui::prueba::guardarCaptura(ui::prueba::capturar(caja), nombre));
    }
  }
}

// The names of the rows of the add-on's main list.
std::vector<std::string> filasDeLaLista(ui::FrameFabricante* f) {
  const wxListCtrl* l = f->homeview->pestanaPpal->panelList_ctrl->lista;
  std::vector<std::string> r;
  for (long i = 0; i < l->GetItemCount(); ++i) r.push_back(l->GetItemText(i).utf8_string());
  return r;
}

class SolucionesTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { modeltest::cargaModelosComoElPrograma(); }
  void TearDown() override {
    ui::prueba::cerrarTodas();
    sesion.reset();
  }

  // The program on a copy of the sample `archivo` (with the renovated building beside it, `antes`
  // run on the folder then), on the catalogue `catalogo`, its host frame's menu entry then opening
  // the add-on, which it returns. The start-up's notice, when it gives one, is kept in `aviso`.
  // `enElHost` edits what the host read before the add-on starts.
  ui::FrameFabricante* abrir(const char* archivo, const std::function<void(const fs::path&)>& antes = {},
                             const fs::path& catalogo = fs::path(NV_DATA_DIR) / "catalogo.sql",
                             const std::function<void(tarvo::standin::MainWindow&)>& enElHost = {}) {
    for (const char* a : {archivo, "muestra-rehabilitada.tarvo"})
      fs::copy_file(fs::path(NV_DATA_DIR) / a, carpeta.ruta() / a, fs::copy_options::overwrite_existing);
    if (antes) antes(carpeta.ruta());
    sesion = std::make_unique<SesionVentanas>(Opciones{carpeta.ruta() / archivo, Entrada::Complemento}, catalogo);
    if (enElHost) enElHost(sesion->sesion().ventana());
    aviso = sesion->arrancar();
    host = abrirTarvo(*sesion);
    procesar();
    return abrirComplemento();
  }
  ui::FrameFabricante* abrirComplemento() { return ui::prueba::abrirComplemento(host); }
  // The add-on's close answered Yes, and the boxes it showed after its question (answered OK; the
  // first of them saved as `captura`); the add-on's window is gone, and the host's set-list wizard
  // closed gives the frame its input back.
  std::vector<ui::prueba::CajaVista> cerrarComplemento(ui::FrameFabricante* f, const char* captura = nullptr) {
    Contestador contestador({wxID_YES, wxID_OK, wxID_OK});
    contestador.alVer = [&](const ui::prueba::CajaVista&) {
      if (captura && contestador.vistas.size() == 2) capturarCaja(captura);
    };
    f->Close();
    procesar();
    EXPECT_FALSE(vivo(f)) << "the add-on closes";
    EXPECT_FALSE(contestador.vistas.empty());
    if (!contestador.vistas.empty()) {
      EXPECT_EQ(contestador.vistas[0].mensaje, ui::kPreguntaSalir);
    }
    if (host->panelListado()) wxGetTopLevelParent(host->panelListado())->Close();
    procesar();
    EXPECT_TRUE(host->IsEnabled());
    return {contestador.vistas.begin() + (contestador.vistas.empty() ? 0 : 1), contestador.vistas.end()};
  }

  // "Definir solución" with the set's name, then the add button: step 1 open, which it returns.
  static ui::Elementflow* nuevoConjunto(ui::FrameFabricante* f, const std::string& nombre) {
    pulsar(f->homeview->pestanaPpal->buttonDefinirMM);
    auto* asistente = unico<ui::Startflow_NuevoConjunto>();
    if (!asistente) return nullptr;
    asistente->panelCuerpo->nombreCuadro->ChangeValue(wxString::FromUTF8(nombre));
    continuar(asistente);
    ui::Startflow* paso0 = unico<ui::Startflow>();
    if (!paso0) return nullptr;
    pulsar(paso0->panelCuerpo->buttonAnadirMM);
    return unico<ui::Elementflow>();
  }

  // What a step left on screen once it was taken: the boxes it showed, and the step 0 it came back
  // to (none while a step of the measure is still open).
  struct Paso {
    std::vector<ui::prueba::CajaVista> cajas;
    ui::Startflow* paso0 = nullptr;
  };

  // A kind whose step 2 offers two solutions (roofs, floors): ticked in step 1, its step 2's first
  // option or second taken, Continue; whether the step 2 was there.
  template <class Paso2>
  static bool dosOpciones(ui::Elementflow* paso1, wxCheckBox* casilla, bool primera) {
    ui::prueba::marcar(casilla);
    continuar(paso1);
    Paso2* paso2 = unico<Paso2>();
    if (!paso2) return false;
    (primera ? paso2->panel->radioOpcion1 : paso2->panel->radioOpcion2)->SetValue(true);
    continuar(paso2);
    return true;
  }

  // The solution `tipo` taken from step 1 as a user takes it, Continue on each step, the first offer
  // of each product, thickness and glass, "Clase 4"; the boxes answered OK.
  static Paso tomarSolucion(ui::Elementflow* paso1, TipoSolucion tipo, bool residencial) {
    Paso r;
    const addon::HechosTipoSolucion& hechos = addon::hechos(tipo);
    Contestador contestador({wxID_OK, wxID_OK, wxID_OK});
    const auto paso3Opaco = [&] {
      // None where step 2 refused the solution.
      const std::vector<ui::Wizard3_Opacos*> abiertos = ui::prueba::abiertas<ui::Wizard3_Opacos>();
      if (abiertos.size() != 1) return;
      ui::Wizard3_Opacos* opaco = abiertos[0];
      auto* panel = dynamic_cast<ui::PanelOpaco*>(&opaco->panelEspecifico());
      ASSERT_NE(panel, nullptr);
      elegirPrimero(panel->editarAislamientoButton);
      if (panel->cmAislamientoChoice->GetCount() > 0 && panel->cmAislamientoChoice->GetSelection() < 0)
        ui::prueba::elegir(panel->cmAislamientoChoice, 0);
      elegirPrimero(panel->editarPlacaButton);
      elegirPrimero(panel->editarAcabadoButton);
      continuar(opaco);
    };
    switch (hechos.elemento) {
      case addon::TipoElemento::Muro: {
        ui::prueba::marcar(paso1->panel->checkBoxMuros);
        continuar(paso1);
        ui::Facadeflow* fachada = unico<ui::Facadeflow>();
        if (!fachada) return r;
        ui::PanelFacadeflow* p = fachada->panel;
        switch (tipo) {
          case TipoSolucion::Sate:
            p->checkBoxSate->SetValue(true);
            break;
          case TipoSolucion::RellenoCamara:
            p->checkBoxRellenoCamara->SetValue(true);
            break;
          case TipoSolucion::FachadaVentilada:
            p->checkBoxFachadaVentilada->SetValue(true);
            break;
          default:
            p->checkBoxTrasdosadoInterior->SetValue(true);
            (tipo == TipoSolucion::TrasdosadoInteriorDirecto ? p->radioButtonTrasdosadoDirecto
                                                             : p->radioButtonTrasdosadoAutoportante)
                ->SetValue(true);
        }
        procesar();
        continuar(fachada);
        paso3Opaco();
        break;
      }
      case addon::TipoElemento::Cubierta:
        if (dosOpciones<ui::Roofflow>(paso1, paso1->panel->checkBoxCubiertas, tipo == TipoSolucion::CubiertaInterior))
          paso3Opaco();
        break;
      case addon::TipoElemento::Suelo:
        if (dosOpciones<ui::Wizard2_Suelo>(paso1, paso1->panel->checkBoxSuelos, tipo == TipoSolucion::SueloExterior))
          paso3Opaco();
        break;
      case addon::TipoElemento::Hueco: {
        ui::prueba::marcar(paso1->panel->checkBoxHuecos);
        continuar(paso1);
        if (residencial) {
          ui::Wizard2_Huecos* paso2 = unico<ui::Wizard2_Huecos>();
          if (!paso2) return r;
          (tipo == TipoSolucion::Vidrio ? paso2->cuerpo->radioVidrio : paso2->cuerpo->radioVidrioYMarco)->SetValue(true);
          continuar(paso2);
        }
        ui::Glazingflow* huecos = unico<ui::Glazingflow>();
        if (!huecos) return r;
        const ui::ControlesFilaHuecos& todas = huecos->panelEspecifico()->controles.at("Todas");
        elegirPrimero(todas.editarVidrioButton);
        elegirPrimero(todas.editarMarcoButton);
        todas.estanqueidadChoice->SetStringSelection("Clase 4");
        continuar(huecos);
        break;
      }
    }
    r.cajas = contestador.vistas;
    const std::vector<ui::Startflow*> ceros = ui::prueba::abiertas<ui::Startflow>();
    if (ceros.size() == 1 && ui::esModal(ceros[0])) r.paso0 = ceros[0];
    return r;
  }

  // Whatever step of a refused measure is open closed with Yes: a fresh step 0 on the set.
  static ui::Startflow* abandonar() {
    for (ui::Stepshell* s : ui::prueba::abiertas<ui::Stepshell>())
      if (ui::esModal(s) && !dynamic_cast<ui::Startflow*>(s)) {
        Contestador contestador({wxID_YES});
        s->Close();
        procesar();
        break;
      }
    return unico<ui::Startflow>();
  }

  // The host's measure groups, by name.
  std::vector<std::string> gruposDelHost() const {
    std::vector<std::string> r;
    for (const core::Value& g : sesion->sesion().ventana().get(tarvo::MemberId::ListadoConjuntosMMUsuario).items())
      r.push_back(core::hostText(g.object().get("nombre")));
    return r;
  }
  // The host's cost rows whose set column is `conjunto`.
  std::vector<core::Value> filasDelHost(const std::string& conjunto) const {
    std::vector<core::Value> r;
    for (const core::Value& f : sesion->sesion().ventana().panel(tarvo::PanelId::CosteMedidas).cogerDatos().items())
      if (core::hostText(f.items().at(1)) == conjunto) r.push_back(f);
    return r;
  }
  // The host frame's close answered "No guardar" where it asks: the frame goes.
  void cerrarElMarco() {
    const wxWeakRef<wxWindow> marco(host);
    Contestador contestador({wxID_NO});
    host->Close();
    procesar();
    EXPECT_FALSE(marco) << "the host's frame closes";
  }

  modeltest::CarpetaTemporal carpeta;
  tarvo::standin::Host anfitrion;
  tarvo::HostInstalado conHost{anfitrion};
  std::unique_ptr<SesionVentanas> sesion;
  std::optional<std::string> aviso;
  tarvo::ventanas::VentanaTarvo* host = nullptr;
};

// The text a label shows, its wrapping undone.
std::string sinSaltos(const wxWindow* l) {
  std::string t = l->GetLabel().utf8_string();
  std::replace(t.begin(), t.end(), '\n', ' ');
  return t;
}

// Every solution of the sample catalogue on each sample, each in a set of its own: a measure the host
// rates (its page shows a letter and no box came), or, for the solutions the catalogue gives no
// insulation for (the roofs', the floors', the ventilated facade's, the self-supporting lining's),
// one box where the solution is chosen, naming the measure and its solution, and no measure: the
// empty set goes. Then the add-on's close and the host frame's close end. Such a measure had been
// made with an empty "Aislamiento", priced (7760.0 €, 5600.0 €) and left unrated, and the close
// refused until the set was deleted.
TEST_F(SolucionesTest, EverySolutionMakesAMeasureTheHostRatesOrIsRefusedNamingWhy) {
  struct Muestra {
    const char* archivo;
    bool residencial;
  };
  const std::set<TipoSolucion> sinAislamiento = {
      TipoSolucion::TrasdosadoInteriorAutoportante, TipoSolucion::FachadaVentilada, TipoSolucion::CubiertaInterior,
      TipoSolucion::CubiertaExterior,           TipoSolucion::SueloExterior,    TipoSolucion::SueloInterior};
  bool capturada = false;
  for (const Muestra& m : {Muestra{"muestra.tarvo", true}, Muestra{"terciario.tarvo", false}}) {
    SCOPED_TRACE(m.archivo);
    ui::FrameFabricante* f = abrir(m.archivo);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(aviso, std::nullopt);
    const addon::EstadoComplemento& e = addon::estado();
    std::vector<TipoSolucion> tipos;
    for (const auto& [t, plantilla] : e.soluciones) tipos.push_back(t);
    for (const auto& [t, plantilla] : e.solucionesHuecos)
      if (addon::hechos(t).terciario != m.residencial) tipos.push_back(t);
    ASSERT_EQ(tipos.size(), m.residencial ? 11u : 10u) << "every type the steps offer on such a building";
    const std::size_t conjuntosAntes = e.listadoConjuntosMM.size();
    std::vector<std::string> hechas;
    for (const TipoSolucion t : tipos) {
      const std::string nombre(orm::choiceText(t));
      SCOPED_TRACE(nombre);
      ui::Elementflow* paso1 = nuevoConjunto(f, nombre);
      ASSERT_NE(paso1, nullptr);
      const Paso p = tomarSolucion(paso1, t, m.residencial);
      if (sinAislamiento.contains(t)) {
        const addon::MedidaFabricante& plantilla = *e.soluciones.at(t);
        ASSERT_EQ(p.cajas.size(), 1u);
        EXPECT_EQ(p.cajas[0].mensaje,
                  "La medida «" + plantilla.getOr(addon::MedidaFabricante::nombreMMFinal, std::string()) +
                      "» no se añade: el catálogo no tiene ningún aislamiento para la solución «" +
                      plantilla.getOr(model::MedidaMejora::nombre, std::string()) + "».");
        EXPECT_TRUE(ui::prueba::abiertas<ui::Wizard3_Opacos>().empty()) << "no product step opens";
        if (!capturada) {
          Contestador otra({wxID_OK});
          otra.alVer = [](const ui::prueba::CajaVista&) { capturarCaja("sin_aislamiento.png"); };
          for (ui::Stepshell* s : ui::prueba::abiertas<ui::Stepshell>())
            if (ui::esModal(s)) continuar(s);
          capturada = true;
        }
        ui::Startflow* paso0 = abandonar();
        ASSERT_NE(paso0, nullptr);
        EXPECT_EQ(paso0->panelCuerpo->list_ctrl->filas(), 0) << "no measure";
        Contestador vacio({wxID_YES});
        continuar(paso0);
        ASSERT_EQ(vacio.vistas.size(), 1u);
        EXPECT_EQ(vacio.vistas[0].mensaje, ui::kPreguntaConjuntoVacio);
        continue;
      }
      EXPECT_TRUE(p.cajas.empty()) << p.cajas.front().mensaje;
      ASSERT_NE(p.paso0, nullptr);
      ASSERT_EQ(p.paso0->panelCuerpo->list_ctrl->filas(), 1);
      EXPECT_TRUE(p.paso0->panelCuerpo->resultado.notaEmisGlobales.has_value()) << "the host rates it";
      Contestador sinCajas;
      continuar(p.paso0);
      EXPECT_TRUE(sinCajas.vistas.empty()) << sinCajas.vistas.front().mensaje;
      hechas.push_back(nombre);
    }
    EXPECT_EQ(e.listadoConjuntosMM.size(), conjuntosAntes + hechas.size());
    EXPECT_TRUE(cerrarComplemento(f).empty()) << "only the close's question";
    const std::vector<std::string> grupos = gruposDelHost();
    for (const std::string& h : hechas)
      EXPECT_NE(std::find(grupos.begin(), grupos.end(), h + ".tarvo"), grupos.end()) << h << " reaches the host";
    cerrarElMarco();
    ui::prueba::cerrarTodas();
    sesion.reset();
  }
}

// A set whose rating the host cannot finish (the working project's sets' folder is a file, so no
// renovated building can be written) is listed without a letter; the add-on's close hands the other sets back,
// sets this one aside with a notice that names it, why and what the host keeps of it (nothing: the
// host never received it), and closes; so does the host's frame. The close had been refused at every
// try ("No se ha podido devolver a Tarvo el conjunto …"), and the frame's with it.
TEST_F(SolucionesTest, ASetThatCannotBeHandedBackIsSetAsideAndTheCloseEnds) {
  ui::FrameFabricante* f = abrir("muestra.tarvo");
  ASSERT_NE(f, nullptr);
  const fs::path sets = addon::crearCarpetaConjuntos(*addon::estado().proyecto);
  fs::remove_all(sets);
  std::ofstream(sets) << "no es una carpeta";
  const std::vector<std::string> antes = gruposDelHost();
  ui::Elementflow* paso1 = nuevoConjunto(f, "Fachadas");
  ASSERT_NE(paso1, nullptr);
  const Paso p = tomarSolucion(paso1, TipoSolucion::Sate, true);
  ASSERT_NE(p.paso0, nullptr);
  ASSERT_EQ(p.paso0->panelCuerpo->list_ctrl->filas(), 1);
  EXPECT_FALSE(p.paso0->panelCuerpo->resultado.notaEmisGlobales.has_value()) << "not rated";
  {
    Contestador contestador({wxID_OK});
    continuar(p.paso0);
  }
  const std::vector<ui::prueba::CajaVista> cajas = cerrarComplemento(f, "no_devuelto.png");
  ASSERT_EQ(cajas.size(), 1u);
  const std::string& m = cajas[0].mensaje;
  EXPECT_EQ(m.rfind("No se ha podido devolver a Tarvo el conjunto de medidas de mejora «Fachadas»: ", 0), 0u) << m;
  EXPECT_NE(m.find("una parte de la ruta no es una carpeta"), std::string::npos) << m;
  EXPECT_NE(m.find("\nTarvo no tiene el conjunto «Fachadas»: sigue en el complemento, sin calificar"), std::string::npos)
      << m;
  EXPECT_EQ(gruposDelHost(), antes) << "the other sets as the host holds them, and no «Fachadas»";
  // Opened again, the add-on still lists it, unrated.
  f = abrirComplemento();
  ASSERT_NE(f, nullptr);
  const std::vector<std::string> filas = filasDeLaLista(f);
  EXPECT_NE(std::find(filas.begin(), filas.end(), "Fachadas"), filas.end());
  ASSERT_EQ(cerrarComplemento(f).size(), 1u) << "said again";
  cerrarElMarco();
}

// The page says where a measure's price is not the catalogue's own for what it holds, and why: a
// glass-only measure (the catalogue prices glasses with frames alone) costs 0.0 €; with the
// catalogue's price rows of another supplier but one, a new SATE measure takes its solution's own
// 62.5 €/m². Nothing said either way before (the host got "Inversión 0.00 €"). A measure the
// catalogue prices says nothing.
TEST_F(SolucionesTest, ThePageSaysWhereAPriceIsNotTheCataloguesOwn) {
  ui::FrameFabricante* f = abrir("muestra.tarvo");
  ASSERT_NE(f, nullptr);
  struct Caso {
    const char* conjunto;
    TipoSolucion tipo;
    bool conAviso;
  };
  for (const Caso& c : {Caso{"Vidrios", TipoSolucion::Vidrio, true}, Caso{"Ventanas", TipoSolucion::VidrioYMarco, false},
                        Caso{"SATE", TipoSolucion::Sate, false}}) {
    SCOPED_TRACE(c.conjunto);
    ui::Elementflow* paso1 = nuevoConjunto(f, c.conjunto);
    ASSERT_NE(paso1, nullptr);
    const Paso p = tomarSolucion(paso1, c.tipo, true);
    ASSERT_NE(p.paso0, nullptr);
    EXPECT_TRUE(p.cajas.empty()) << p.cajas.front().mensaje;
    const ui::setlistpage::Setlistpage* pagina = p.paso0->panelCuerpo;
    EXPECT_EQ(pagina->avisoPrecios != nullptr, c.conAviso);
    if (c.conAviso) {
      const auto* medida = addon::comoMedidaFabricante(pagina->diccionarioListado.at(0));
      ASSERT_NE(medida, nullptr);
      EXPECT_EQ(pagina->list_ctrl->texto(0, 2).utf8_string(), "0.0");
      EXPECT_EQ(sinSaltos(pagina->avisoPrecios),
                "La medida «Vidrio nuevo» no tiene precio del catálogo: el catálogo no da ningún precio para el vidrio "
                "«" + medida->vidrioElegido(addon::Orientacion::Todas)->nombre + "» sin marco.");
      EXPECT_TRUE(ui::prueba::guardarCaptura(ui::prueba::capturar(p.paso0), "vidrio_sin_precio.png"));
    }
    Contestador sinCajas;
    continuar(p.paso0);
  }
  ASSERT_TRUE(cerrarComplemento(f).empty());
  cerrarElMarco();
  ui::prueba::cerrarTodas();
  sesion.reset();

  // The catalogue with every price row but the last of another supplier.
  std::ifstream entrada(fs::path(NV_DATA_DIR) / "catalogo.sql", std::ios::binary);
  std::string sql((std::istreambuf_iterator<char>(entrada)), std::istreambuf_iterator<char>());
  for (const char* fila : {"(1, 7, 55.0", "(2, 7, 15.0", "(3, 7, 60.0", "(4, 7, 30.0", "(5, 7, 36.0"}) {
    const std::size_t en = sql.find(fila);
    ASSERT_NE(en, std::string::npos) << fila;
    sql.replace(en + 4, 1, "8");
  }
  const fs::path ajeno = carpeta.ruta() / "precio-ajeno.sql";
  std::ofstream(ajeno, std::ios::binary) << sql;
  f = abrir("muestra.tarvo", {}, ajeno);
  ASSERT_NE(f, nullptr);
  ui::Elementflow* paso1 = nuevoConjunto(f, "SATE");
  ASSERT_NE(paso1, nullptr);
  const Paso p = tomarSolucion(paso1, TipoSolucion::Sate, true);
  ASSERT_NE(p.paso0, nullptr);
  const ui::setlistpage::Setlistpage* pagina = p.paso0->panelCuerpo;
  const auto* sate = addon::comoMedidaFabricante(pagina->diccionarioListado.at(0));
  ASSERT_NE(sate, nullptr);
  EXPECT_EQ(sate->value(addon::MedidaFabricante::costeUnitario), core::Value(62.5));
  ASSERT_NE(pagina->avisoPrecios, nullptr);
  std::string productos = "«" + sate->aislamientoElegido()->nombre + "»";
  if (sate->placaElegida()) productos += (sate->acabadoElegido() ? ", «" : " y «") + sate->placaElegida()->nombre + "»";
  if (sate->acabadoElegido()) productos += " y «" + sate->acabadoElegido()->nombre + "»";
  EXPECT_EQ(sinSaltos(pagina->avisoPrecios),
            "El precio de la medida «SATE de lana mineral» es el de su solución por defecto, 62.5 €/m²: el catálogo no "
            "da ningún precio para la combinación de " + productos + ".");
  EXPECT_TRUE(ui::prueba::guardarCaptura(ui::prueba::capturar(p.paso0), "precio_por_defecto.png"));
}

// A set the start-up keeps as it is (its renovated building no project: the host cannot rate it) is
// listed after the others, marked and without a letter; "Editar conjunto" on it asks whether to
// delete it (No keeps it), and Yes takes it out: the close then gives the host neither its group,
// nor its cost rows, nor its stored entry. It had not been listed, so the user could not delete it.
TEST_F(SolucionesTest, ASetKeptAsItIsIsListedMarkedAndCanBeDeleted) {
  ui::FrameFabricante* f = abrir("muestra.tarvo", [](const fs::path& d) {
    std::ofstream(d / "muestra-rehabilitada.tarvo", std::ios::binary | std::ios::trunc) << "no es un proyecto";
  });
  ASSERT_NE(f, nullptr);
  ASSERT_TRUE(aviso.has_value()) << "the start-up names the kept set";
  EXPECT_EQ(filasDeLaLista(f), (std::vector<std::string>{"Envolvente", "Instalaciones",
                                                          "muestra-rehabilitada (se conserva tal como está)"}));
  ui::PanelList_ctrl* lista = f->homeview->pestanaPpal->panelList_ctrl;
  EXPECT_EQ(lista->lista->GetItemText(2, 1).utf8_string(), "-");
  EXPECT_TRUE(ui::prueba::guardarCaptura(ui::prueba::capturar(f), "conservado_en_lista.png"));
  ASSERT_FALSE(filasDelHost("muestra-rehabilitada.tarvo").empty());
  for (const int respuesta : {wxID_NO, wxID_YES}) {
    lista->lista->SetItemState(2, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    Contestador contestador({respuesta});
    pulsar(lista->botonEditar);
    ASSERT_EQ(contestador.vistas.size(), 1u);
    EXPECT_EQ(contestador.vistas[0].mensaje,
              "El conjunto «muestra-rehabilitada» se conserva en el proyecto tal como está: no se puede calificar ni "
              "cambiar en el complemento. ¿Desea eliminarlo del proyecto?\nTarvo dejará de tenerlo, con sus costes, "
              "al cerrar el complemento.");
    EXPECT_TRUE(ui::prueba::abiertas<ui::Startflow>().empty()) << "step 0 does not open it";
  }
  EXPECT_EQ(filasDeLaLista(f), (std::vector<std::string>{"Envolvente", "Instalaciones"}));
  ASSERT_TRUE(cerrarComplemento(f).empty());
  EXPECT_EQ(gruposDelHost(), (std::vector<std::string>{"Envolvente", "Instalaciones"}));
  EXPECT_TRUE(filasDelHost("muestra-rehabilitada.tarvo").empty());
  const core::Value registro =
      sesion->sesion().ventana().get(tarvo::MemberId::DiccInformacionExtra).dict().at(core::Value::bytes("Norvane"));
  EXPECT_EQ(core::hostText(registro).find("muestra-rehabilitada"), std::string::npos) << core::hostText(registro);
  cerrarElMarco();
}

// A quote the certifier types into the host's cost table for a whole-building set while the program
// runs is what the set's page shows, with its notice, when the add-on opens again, as it shows after
// the program starts again; and a later hand-back, after another set changed, leaves it in the host's
// row. The page had gone on with the row the start-up read, and the hand-back put that row back.
TEST_F(SolucionesTest, AQuoteTypedInTheHostsCostTableIsReadWhenTheAddOnOpensAgain) {
  ui::FrameFabricante* f = abrir("muestra.tarvo");
  ASSERT_NE(f, nullptr);
  ASSERT_TRUE(cerrarComplemento(f).empty());
  tarvo::Panel& costes = sesion->sesion().ventana().panel(tarvo::PanelId::CosteMedidas);
  core::List filas = costes.cogerDatos().items();
  bool puesta = false;
  for (core::Value& fila : filas) {
    if (core::hostText(fila.items().at(1)) != "muestra-rehabilitada.tarvo") continue;
    core::List celdas = fila.items();
    celdas.at(4) = celdas.at(4).isBytes() ? core::Value::bytes("30000.0") : core::Value("30000.0");
    fila = core::Value::makeList(std::move(celdas));
    puesta = true;
  }
  ASSERT_TRUE(puesta);
  costes.cargarDatos(core::Value::makeList(std::move(filas)));

  f = abrirComplemento();
  ASSERT_NE(f, nullptr);
  ui::Startflow* paso0 = ui::prueba::abrirRehabilitada(f);
  ASSERT_NE(paso0, nullptr);
  const auto* resultado = dynamic_cast<const ui::Outcomeview*>(paso0->panelCuerpo->panelResultado);
  ASSERT_NE(resultado, nullptr);
  ASSERT_NE(resultado->avisoCostes, nullptr) << "the host's row, with its notice";
  EXPECT_EQ(sinSaltos(resultado->avisoCostes).rfind("Las cifras económicas de este conjunto son las de su fila en la "
                                                    "tabla de costes de Tarvo: inversión 30000.0 €",
                                                    0),
            0u)
      << sinSaltos(resultado->avisoCostes);
  EXPECT_TRUE(ui::prueba::guardarCaptura(ui::prueba::capturar(paso0), "cifra_del_host_reabierto.png"));
  {
    Contestador sinCajas;
    continuar(paso0);
    EXPECT_TRUE(sinCajas.vistas.empty()) << sinCajas.vistas.front().mensaje;
  }
  // Another set changed and handed back: the host's row keeps the quote.
  ui::Elementflow* paso1 = nuevoConjunto(f, "Fachadas");
  ASSERT_NE(paso1, nullptr);
  const Paso p = tomarSolucion(paso1, TipoSolucion::Sate, true);
  ASSERT_NE(p.paso0, nullptr);
  continuar(p.paso0);
  ASSERT_TRUE(cerrarComplemento(f).empty());
  const std::vector<core::Value> suyas = filasDelHost("muestra-rehabilitada.tarvo");
  ASSERT_EQ(suyas.size(), 1u);
  EXPECT_EQ(core::hostText(suyas[0].items().at(4)), "30000.0");
  cerrarElMarco();
}

// A service life an earlier version stored as a whole number ("vidaUtil": 40 in the sample's
// «muestra-rehabilitada» entry, as `uso8/coste-del-host-sustituido` holds it) reads on the set's page
// as the same figure of a measure made in the session does, "40.0"; it had read "40".
TEST_F(SolucionesTest, AWholeServiceLifeOfAnEarlierVersionReadsAsTheSameFigure) {
  ui::FrameFabricante* f = abrir("muestra.tarvo", {}, fs::path(NV_DATA_DIR) / "catalogo.sql",
                                 [](tarvo::standin::MainWindow& ventana) {
                                   ui::prueba::editarRegistroGuardado(ventana, [](std::string& texto) {
                                     const std::size_t en =
                                         texto.find("\"vidaUtil\":40.0", texto.find("\"muestra-rehabilitada\":"));
                                     ASSERT_NE(en, std::string::npos) << texto;
                                     texto.replace(en, std::string("\"vidaUtil\":40.0").size(), "\"vidaUtil\":40");
                                   });
                                 });
  ASSERT_NE(f, nullptr);
  ui::Startflow* paso0 = ui::prueba::abrirRehabilitada(f);
  ASSERT_NE(paso0, nullptr);
  const addon::ConjuntoComplemento* c = addon::comoConjuntoComplemento(addon::estado().conjunto);
  ASSERT_NE(c, nullptr);
  ASSERT_EQ(c->medidasConjuntoAislamiento().front()->value(model::MedidaMejora::vidaUtil), core::Value(std::int64_t{40}))
      << "read as the record holds it";
  EXPECT_EQ(paso0->panelCuerpo->list_ctrl->texto(0, 1).utf8_string(), "40.0");
}

}  // namespace
}  // namespace programa::ventanas
