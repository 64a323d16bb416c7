// The window program's wiring in real windows on the sample house: the host's frame, its menu
// opening the add-on, and the add-on's sets in the host's set list once the add-on closes; without a
// catalogue, the offline window in its place; "Guardar" on the sample asking for the file. Pictures:
// NV_CAPTURAS_DIR/tarvo_muestra.png, guardar_muestra_error.png.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "abiertas.hpp"
#include "contestador.hpp"
#include "core/value.hpp"
#include "model/proyecto/models.hpp"
#include "programa/programa.hpp"
#include "programa/ventanas/ventanas.hpp"
#include "support/carpeta_temporal.hpp"
#include "tarvo/host.hpp"
#include "tarvo/standin/host_standin.hpp"
#include "tarvo/ventanas/ventanas.hpp"
#include "ui/panels/frame.hpp"
#include "ui/panels/offlinewindow.hpp"
#include "ui/widgets/mensajes.hpp"
#include "ui/widgets/modal.hpp"
#include "ventana.hpp"

namespace programa::ventanas {
namespace {

namespace fs = std::filesystem;
using ui::prueba::abiertas;
using ui::prueba::Contestador;
using ui::prueba::procesar;

std::vector<std::string> lista(const wxListBox* l) {
  std::vector<std::string> r;
  for (unsigned i = 0; i < l->GetCount(); ++i) r.push_back(l->GetString(i).utf8_string());
  return r;
}

class ProgramaVentanasTest : public testing::Test {
 protected:
  // The model's classes, loaded once as the program loads them, on a host without a main window.
  static void SetUpTestSuite() {
    tarvo::standin::Host anfitrion;
    tarvo::HostInstalado conHost(anfitrion);
    model::loadModels();
  }
  // The windows go before the session whose main window they show.
  void TearDown() override {
    ui::prueba::cerrarTodas();
    sesion.reset();
  }

  SesionVentanas& abrirSesion(Entrada entrada) {
    sesion = std::make_unique<SesionVentanas>(Opciones{muestra, entrada}, script);
    return *sesion;
  }

  // The program's start on the sample, then its host frame's menu entry, as the user picks it.
  // `vaciar` empties the host's group list after the start-up, so that only the hand-back can fill it.
  tarvo::ventanas::VentanaTarvo* abrirDesdeElMenu(SesionVentanas& s, bool vaciar = false) {
    EXPECT_EQ(s.arrancar(), std::nullopt);
    if (vaciar) s.sesion().ventana().set(tarvo::MemberId::ListadoConjuntosMMUsuario, core::Value::makeList({}));
    tarvo::ventanas::VentanaTarvo* host = abrirTarvo(s);
    procesar();
    wxCommandEvent menu(wxEVT_MENU, tarvo::ventanas::VentanaTarvo::kIdAbrirComplemento);
    wxPostEvent(host, menu);
    procesar();
    return host;
  }

  // The session opens its project on the current host, as the program's host without a main window.
  tarvo::standin::Host anfitrion;
  tarvo::HostInstalado conHost{anfitrion};
  const fs::path muestra = fs::path(NV_DATA_DIR) / "muestra.tarvo";
  // The sample's groups as the host names them, the whole-building one by its renovated file.
  const std::vector<std::string> gruposMuestra = {"Envolvente", "Instalaciones", "muestra-rehabilitada.tarvo"};
  const fs::path script = fs::path(NV_DATA_DIR) / "catalogo.sql";
  std::unique_ptr<SesionVentanas> sesion;
};

TEST_F(ProgramaVentanasTest, ClosingTheAddOnWithYesLeavesTheSamplesSetsInTheHostsSetList) {
  tarvo::ventanas::VentanaTarvo* host = abrirDesdeElMenu(abrirSesion(Entrada::Complemento), true);
  EXPECT_TRUE(host->IsShown());
  EXPECT_EQ(host->GetTitle().utf8_string(), "Tarvo - muestra.tarvo");
  const auto principales = abiertas<ui::FrameFabricante>();
  ASSERT_EQ(principales.size(), 1u);
  ui::FrameFabricante* f = principales[0];
  tarvo::ventanas::PanelWizardListadoConjuntos* panel = host->panelListado();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(f->parent, panel);
  EXPECT_TRUE(ui::esModal(f));
  EXPECT_TRUE(abiertas<ui::offline::FrameFabricante>().empty());
  EXPECT_EQ(panel->listaGrupos->GetCount(), 0u);

  Contestador contestador({wxID_YES});
  f->Close();
  procesar();
  ASSERT_EQ(contestador.vistas.size(), 1u) << "only the close question";
  EXPECT_TRUE(abiertas<ui::FrameFabricante>().empty());
  EXPECT_EQ(panel->actualizaciones, 1);
  EXPECT_EQ(lista(panel->listaGrupos), gruposMuestra);
  EXPECT_TRUE(ui::esModal(panel));
  ASSERT_TRUE(
      ui::prueba::guardarCaptura(ui::prueba::capturar(host, {wxGetTopLevelParent(panel)}), "tarvo_muestra.png"));
  // Closing the host's set-list wizard gives the main frame its input back.
  wxGetTopLevelParent(panel)->Close();
  procesar();
  EXPECT_TRUE(host->IsEnabled());
}

TEST_F(ProgramaVentanasTest, WithoutACatalogueTheMenuOpensTheOfflineWindow) {
  tarvo::ventanas::VentanaTarvo* host = abrirDesdeElMenu(abrirSesion(Entrada::SinCatalogo));
  EXPECT_TRUE(abiertas<ui::FrameFabricante>().empty());
  const auto offline = abiertas<ui::offline::FrameFabricante>();
  ASSERT_EQ(offline.size(), 1u);
  tarvo::ventanas::PanelWizardListadoConjuntos* panel = host->panelListado();
  EXPECT_EQ(offline[0]->parent, panel);
  EXPECT_EQ(lista(panel->listaGrupos), gruposMuestra);

  Contestador contestador({wxID_YES});
  offline[0]->Close();
  procesar();
  EXPECT_TRUE(abiertas<ui::offline::FrameFabricante>().empty());
  EXPECT_TRUE(ui::esModal(panel));
  EXPECT_EQ(panel->actualizaciones, 0) << "nothing is handed back";
  EXPECT_EQ(lista(panel->listaGrupos), gruposMuestra);
}

// Started on the bundled sample (the read-only folder), the frame's "Guardar" asks for the file
// through the chooser it was given, over the frame: one in the read-only folder is refused in the
// "Error" box, the frame's title unchanged; another is saved into and named in the title, and the
// next save goes there without asking. Picture: NV_CAPTURAS_DIR/guardar_muestra_error.png.
TEST_F(ProgramaVentanasTest, OnTheSampleGuardarAsksForTheFileAndTheTitleNamesIt) {
  modeltest::CarpetaTemporal carpeta;
  const fs::path datos = carpeta.ruta() / "datos";
  fs::create_directories(datos);
  fs::copy_file(muestra, datos / "muestra.tarvo");
  fs::copy_file(muestra.parent_path() / "muestra-rehabilitada.tarvo", datos / "muestra-rehabilitada.tarvo");
  const fs::path obra = carpeta.ruta() / "obra.tarvo";
  sesion = std::make_unique<SesionVentanas>(Opciones{datos / "muestra.tarvo", Entrada::Complemento}, script, datos);
  ASSERT_EQ(sesion->arrancar(), std::nullopt);
  std::vector<fs::path> elecciones = {datos / "otra.tarvo", obra};
  std::vector<wxWindow*> padres;
  tarvo::ventanas::VentanaTarvo* host =
      abrirTarvo(*sesion, [&](wxWindow& padre, const fs::path& sugerido) -> std::optional<fs::path> {
        EXPECT_EQ(sugerido, "muestra.tarvo");
        padres.push_back(&padre);
        if (elecciones.empty()) return std::nullopt;
        const fs::path e = elecciones.front();
        elecciones.erase(elecciones.begin());
        return e;
      });
  procesar();
  auto guardar = [host] {
    wxCommandEvent menu(wxEVT_MENU, tarvo::ventanas::VentanaTarvo::kIdGuardar);
    wxPostEvent(host, menu);
    procesar();
  };
  {
    Contestador contestador({wxID_OK});
    contestador.alVer = [](const ui::prueba::CajaVista&) {
      for (wxWindow* w : wxTopLevelWindows) {
        if (auto* caja = dynamic_cast<wxDialog*>(w); caja && caja->IsShown()) {
          EXPECT_TRUE(ui::prueba::guardarCaptura(ui::prueba::capturar(caja), "guardar_muestra_error.png"));
        }
      }
    };
    guardar();
    ASSERT_EQ(contestador.vistas.size(), 1u);
    EXPECT_EQ(contestador.vistas[0].titulo, "Error");
    EXPECT_EQ(contestador.vistas[0].mensaje, "No se puede guardar en «" + (datos / "otra.tarvo").string() +
                                                 "».\nEs de los datos que trae el programa, que no se cambian: "
                                                 "guarde el proyecto en otro archivo.");
  }
  EXPECT_FALSE(fs::exists(datos / "otra.tarvo"));
  EXPECT_EQ(host->GetTitle().utf8_string(), "Tarvo - muestra.tarvo");
  {
    Contestador sinCajas;
    guardar();
    guardar();
    EXPECT_TRUE(sinCajas.vistas.empty()) << sinCajas.vistas.front().mensaje;
  }
  EXPECT_EQ(padres, (std::vector<wxWindow*>{host, host})) << "the second save into the file chosen does not ask";
  EXPECT_TRUE(fs::is_regular_file(obra));
  EXPECT_EQ(host->GetTitle().utf8_string(), "Tarvo - obra.tarvo");
}

// The sample alone in the user's folder, its whole-building set's renovated building not beside it:
// the program opens the project, its start-up notice names the file missing and the set kept as it
// is, and the host's set list shows that set as not rated, beside the others. Picture:
// NV_CAPTURAS_DIR/conjunto_sin_archivo.png (the notice over the host's frame).
TEST_F(ProgramaVentanasTest, AProjectWhoseSetsFileIsMissingOpensAndNamesTheFile) {
  modeltest::CarpetaTemporal carpeta;
  fs::copy_file(muestra, carpeta.ruta() / "muestra.tarvo");
  sesion = std::make_unique<SesionVentanas>(Opciones{carpeta.ruta() / "muestra.tarvo", Entrada::Complemento}, script);
  const std::optional<std::string> aviso = sesion->arrancar();
  ASSERT_TRUE(aviso.has_value());
  tarvo::ventanas::VentanaTarvo* host = abrirTarvo(*sesion);
  procesar();
  {
    // As the program shows the start-up's notice.
    Contestador contestador({wxID_OK});
    contestador.alVer = [host](const ui::prueba::CajaVista&) {
      for (wxWindow* w : wxTopLevelWindows)
        if (auto* caja = dynamic_cast<wxDialog*>(w); caja && caja->IsShown()) {
          // Its lines break: the box fits the screen.
          EXPECT_LT(caja->GetSize().GetWidth(), 800) << caja->GetSize().GetWidth();
          EXPECT_TRUE(ui::prueba::guardarCaptura(ui::prueba::capturar(host, {caja}), "conjunto_sin_archivo.png"));
        }
    };
    ui::avisar(*aviso, "Aviso", true);
    ASSERT_EQ(contestador.vistas.size(), 1u);
    EXPECT_EQ(contestador.vistas[0].titulo, "Aviso");
    EXPECT_EQ(contestador.vistas[0].mensaje,
              "No se encuentra el archivo «C:\\Obras\\Muestra\\muestra-rehabilitada.tarvo» del conjunto de medidas "
              "de mejora «muestra-rehabilitada». El conjunto se conserva en el proyecto tal como está, pero no se "
              "puede calificar ni cambiar hasta que su archivo vuelva a la carpeta de los conjuntos, junto al "
              "proyecto.");
  }
  EXPECT_TRUE(host->IsShown());
  wxCommandEvent menu(wxEVT_MENU, tarvo::ventanas::VentanaTarvo::kIdAbrirComplemento);
  wxPostEvent(host, menu);
  procesar();
  ASSERT_NE(host->panelListado(), nullptr);
  EXPECT_EQ(lista(host->panelListado()->listaGrupos),
            (std::vector<std::string>{"Envolvente", "Instalaciones",
                                      "muestra-rehabilitada.tarvo (sin calificar: no se encuentra su archivo)"}));
}

}  // namespace
}  // namespace programa::ventanas
