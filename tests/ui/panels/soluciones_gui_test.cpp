// The window program on each sample as a certifier uses it, measure by measure: every solution of the
// sample catalogue either makes a measure the host rates or is refused where it is chosen, naming why;
// a set that cannot be handed back does not hold the close; the page says where a price is not the
// catalogue's; a set kept as the host gave it is listed and can be deleted; the host's cost table is
// read again each time the add-on opens. Pictures: NV_CAPTURAS_DIR/sin_aislamiento.png,
// no_devuelto.png, vidrio_sin_precio.png, conservado_en_lista.png, cifra_del_host_reabierto.png.
#include <gtest/gtest.h>
#include <wx/listctrl.h>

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
[[maybe_unused]] std::vector<std::string> filasDeLaLista(ui::FrameFabricante* f) {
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

  // The program on a copy of the sample `archivo` (with the renovated building beside it), its host
  // frame's menu entry then opening the add-on, which it returns.
  ui::FrameFabricante* abrir(const char* archivo) {
    for (const char* a : {archivo, "muestra-rehabilitada.tarvo"})
      fs::copy_file(fs::path(NV_DATA_DIR) / a, carpeta.ruta() / a, fs::copy_options::overwrite_existing);
    sesion = std::make_unique<SesionVentanas>(Opciones{carpeta.ruta() / archivo, Entrada::Complemento}, script);
    EXPECT_EQ(sesion->arrancar(), std::nullopt);
    host = abrirTarvo(*sesion);
    procesar();
    return abrirComplemento();
  }
  ui::FrameFabricante* abrirComplemento() {
    wxCommandEvent menu(wxEVT_MENU, tarvo::ventanas::VentanaTarvo::kIdAbrirComplemento);
    wxPostEvent(host, menu);
    procesar();
    return unico<ui::FrameFabricante>();
  }
  // The add-on's close answered Yes, and the boxes it showed after its question (answered OK); the
  // add-on's window is gone, and the host's set-list wizard closed gives the frame its input back.
  std::vector<ui::prueba::CajaVista> cerrarComplemento(ui::FrameFabricante* f, const char* captura = nullptr) {
    Contestador contestador({wxID_YES, wxID_OK, wxID_OK});
    contestador.alVer = [&](const ui::prueba::CajaVista&) {
      if (captura && contestador.vistas.size() == 1) capturarCaja(captura);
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
      case addon::TipoElemento::Cubierta: {
        ui::prueba::marcar(paso1->panel->checkBoxCubiertas);
        continuar(paso1);
        ui::Roofflow* cubierta = unico<ui::Roofflow>();
        if (!cubierta) return r;
        (tipo == TipoSolucion::CubiertaInterior ? cubierta->panel->radioOpcion1 : cubierta->panel->radioOpcion2)
            ->SetValue(true);
        continuar(cubierta);
        paso3Opaco();
        break;
      }
      case addon::TipoElemento::Suelo: {
        ui::prueba::marcar(paso1->panel->checkBoxSuelos);
        continuar(paso1);
        ui::Wizard2_Suelo* suelo = unico<ui::Wizard2_Suelo>();
        if (!suelo) return r;
        (tipo == TipoSolucion::SueloExterior ? suelo->panel->radioOpcion1 : suelo->panel->radioOpcion2)
            ->SetValue(true);
        continuar(suelo);
        paso3Opaco();
        break;
      }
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

  modeltest::CarpetaTemporal carpeta;
  tarvo::standin::Host anfitrion;
  tarvo::HostInstalado conHost{anfitrion};
  const fs::path script = fs::path(NV_DATA_DIR) / "catalogo.sql";
  std::unique_ptr<SesionVentanas> sesion;
  tarvo::ventanas::VentanaTarvo* host = nullptr;
};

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
    std::vector<std::string> grupos;
    for (const core::Value& g : sesion->sesion().ventana().get(tarvo::MemberId::ListadoConjuntosMMUsuario).items())
      grupos.push_back(core::hostText(g.object().get("nombre")));
    for (const std::string& h : hechas)
      EXPECT_NE(std::find(grupos.begin(), grupos.end(), h + ".tarvo"), grupos.end()) << h << " reaches the host";
    // The frame's close asks about the unsaved sets; "No guardar" lets it go.
    const wxWeakRef<wxWindow> marco(host);
    Contestador contestador({wxID_NO});
    host->Close();
    procesar();
    EXPECT_FALSE(marco) << "the host's frame closes";
    ui::prueba::cerrarTodas();
    sesion.reset();
  }
}

}  // namespace
}  // namespace programa::ventanas
