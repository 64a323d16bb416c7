// The offline main window and the phone support dialog in real windows: the offline window's
// question, its close after a successful catalogue update (and not after a failed one), and the
// support dialog's look with and without its banner, and with a picture folder it cannot read.
// Pictures: NV_CAPTURAS_DIR/sin_catalogo.png, asistencia.png and asistencia_sin_banner.png, for a
// person to look at.
#include <gtest/gtest.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "addon/estado.hpp"
#include "addon/fixeddata.hpp"
#include "abiertas.hpp"
#include "contestador.hpp"
#include "tarvo/ventanas/ventanas.hpp"
#include "ui/logica/cierre.hpp"
#include "ui/panels/offlinewindow.hpp"
#include "ui/panels/supportbox.hpp"
#include "ui/widgets/modal.hpp"
#include "ventana.hpp"

namespace ui {
namespace {

using prueba::Contestador;
using prueba::procesar;
using prueba::vivo;

class SinCatalogoTest : public testing::Test {
 protected:
  void SetUp() override {
    host = new tarvo::ventanas::VentanaTarvo(ventana, [](tarvo::VentanaHostWx&) {});
    host->wxFrame::Show(true);
    ventanaOffline = offline::create(host, "Norvane", [this]() -> std::optional<std::string> {
      ++actualizaciones;
      return resultado;
    });
    procesar();
  }
  void TearDown() override {
    prueba::cerrarTodas();
  }

  void pulsarActualizar() {
    wxCommandEvent clic(wxEVT_BUTTON, ventanaOffline->homeview->buttonActualizarSoluciones->GetId());
    ventanaOffline->homeview->buttonActualizarSoluciones->GetEventHandler()->ProcessEvent(clic);
    procesar();
  }

  tarvo::standin::MainWindow ventana;
  tarvo::ventanas::VentanaTarvo* host = nullptr;
  offline::FrameFabricante* ventanaOffline = nullptr;
  std::optional<std::string> resultado = "error";
  int actualizaciones = 0;
};

TEST_F(SinCatalogoTest, OpensCentredAndModelessWithTheDefaultFrameStyle) {
  EXPECT_EQ(ventanaOffline->GetSize(), wxSize(725, 325));
  EXPECT_EQ(ventanaOffline->GetTitle(), "Norvane");
  EXPECT_EQ(ventanaOffline->GetParent(), host);
  EXPECT_FALSE(ventanaOffline->HasFlag(wxFRAME_FLOAT_ON_PARENT));
  EXPECT_TRUE(ventanaOffline->IsShown());
  EXPECT_TRUE(host->IsEnabled()) << "the window never makes itself modal";
  EXPECT_EQ(ventanaOffline->homeview->GetBackgroundColour(), *wxWHITE);
  EXPECT_TRUE(ventanaOffline->homeview->imagenButtonActualizarSolucionesOver.IsOk());
  ASSERT_TRUE(prueba::guardarCaptura(prueba::capturar(ventanaOffline), "sin_catalogo.png"));
}

// No keeps it; Yes lets it go and the host window is modal, with nothing handed back.
TEST_F(SinCatalogoTest, ItsCloseAsksAndYesMakesTheHostModal) {
  {
    Contestador contestador({wxID_NO});
    ventanaOffline->Close();
    procesar();
    ASSERT_EQ(contestador.vistas.size(), 1u);
    EXPECT_EQ(contestador.vistas[0].mensaje, "¿Desea salir del complemento?");
    EXPECT_EQ(contestador.vistas[0].titulo, kAviso);
    EXPECT_TRUE(contestador.vistas[0].estilo & wxNO_DEFAULT);
  }
  EXPECT_TRUE(vivo(ventanaOffline));
  Contestador contestador({wxID_YES});
  ventanaOffline->Close();
  procesar();
  EXPECT_FALSE(vivo(ventanaOffline));
  EXPECT_TRUE(esModal(host));
  EXPECT_EQ(actualizaciones, 0);
}

TEST_F(SinCatalogoTest, OnlyASuccessfulUpdateClosesTheWindowWithoutAsking) {
  // A failed update ("error", or any other value but none) leaves it as it was; the button retries.
  for (const char* fallo : {"error", "otro"}) {
    resultado = fallo;
    pulsarActualizar();
    EXPECT_TRUE(vivo(ventanaOffline)) << fallo;
    EXPECT_TRUE(host->IsEnabled());
  }
  EXPECT_EQ(actualizaciones, 2);
  resultado = std::nullopt;
  Contestador sinPreguntas;  // any box would fail the test
  pulsarActualizar();
  EXPECT_EQ(actualizaciones, 3);
  EXPECT_FALSE(vivo(ventanaOffline));
  EXPECT_TRUE(esModal(host));
  EXPECT_TRUE(sinPreguntas.vistas.empty());
}

TEST_F(SinCatalogoTest, ClosingWithoutAskingShowsNothing) {
  Contestador sinPreguntas;
  ventanaOffline->OnCloseWindowSinPreguntar();
  procesar();
  EXPECT_FALSE(vivo(ventanaOffline));
  EXPECT_TRUE(esModal(host));
  EXPECT_TRUE(sinPreguntas.vistas.empty());
}

// The texts of a dialog, each whole inside it in its font.
std::vector<std::string> textosALaVista(wxDialog* d) {
  std::vector<std::string> r;
  const wxRect dentro(d->ClientToScreen(wxPoint(0, 0)), d->GetClientSize());
  for (wxWindow* w : d->GetChildren())
    if (auto* t = dynamic_cast<wxStaticText*>(w)) {
      r.push_back(t->GetLabel().utf8_string());
      EXPECT_TRUE(dentro.Contains(t->GetScreenRect())) << r.back();
      EXPECT_LE(t->GetTextExtent(t->GetLabel()).x, t->GetSize().x) << r.back();
    }
  return r;
}

TEST(Asistencia, ShowsItselfAboveTheOthersWithoutBlockingThem) {
  const auto carpeta = addon::fixeddata::datos().DirectorioImagenesDoc;
  const auto banner = carpeta / "bannerOriginal.png";
  std::filesystem::remove(banner);
  // The maker's contacts as the sample catalogue gives them: a page, a mail and a phone.
  addon::EstadoComplemento estado;
  estado.url_Contacto1 = "http://127.0.0.1/contacto/";
  estado.url_Contacto2 = "mailto:asistencia@norvane.example";
  estado.url_Contacto3 = "tel:+34900000000";
  const addon::EstadoInstalado instalado(estado);
  auto* otra = new wxFrame(nullptr, wxID_ANY, "Otra");
  otra->Show();
  auto* sinBanner = new Supportbox();
  EXPECT_TRUE(sinBanner->IsShown());
  EXPECT_FALSE(sinBanner->IsModal());
  EXPECT_TRUE(otra->IsEnabled());
  EXPECT_EQ(sinBanner->GetParent(), nullptr);
  EXPECT_EQ(sinBanner->GetSize(), wxSize(1030, 200));
  EXPECT_EQ(sinBanner->GetTitle().utf8_string(), "Asistencia técnica telefónica");
  EXPECT_TRUE(sinBanner->HasFlag(wxSTAY_ON_TOP));
  EXPECT_EQ(sinBanner->GetBackgroundColour(), *wxWHITE);
  // Without the banner, no blank box: its title and how to call.
  EXPECT_EQ(textosALaVista(sinBanner),
            (std::vector<std::string>{"Asistencia técnica telefónica", "Teléfono: +34900000000"}));
  ASSERT_TRUE(prueba::guardarCaptura(prueba::capturar(sinBanner), "asistencia_sin_banner.png"));

  // With the banner downloaded, a second dialog of its own shows it.
  std::filesystem::create_directories(carpeta);
  std::filesystem::copy_file(addon::fixeddata::datos().DirectorioImagenes / "cabeceraWizard.png", banner,
                             std::filesystem::copy_options::overwrite_existing);
  auto* conBanner = new Supportbox();
  EXPECT_NE(conBanner, sinBanner);
  ASSERT_EQ(conBanner->GetChildren().size(), 1u);
  EXPECT_NE(dynamic_cast<wxStaticBitmap*>(conBanner->GetChildren().front()), nullptr);
  EXPECT_TRUE(sinBanner->IsShown());
  ASSERT_TRUE(prueba::guardarCaptura(prueba::capturar(conBanner), "asistencia.png"));
  std::filesystem::remove(banner);
  for (wxWindow* w : std::initializer_list<wxWindow*>{otra, sinBanner, conBanner}) w->Destroy();
  procesar();
}

// A picture folder that cannot be searched (here a link to itself: every look-up inside it fails
// with a loop, whoever runs the test) shows no banner and does not stop the dialog.
TEST(Asistencia, AFolderThatCannotBeReadShowsNoBanner) {
  // The folder turned into the loop for the test's life, and put back whatever the test does.
  class CarpetaEnBucle {
   public:
    explicit CarpetaEnBucle(std::filesystem::path carpeta)
        : carpeta_(std::move(carpeta)), guardada_(carpeta_.parent_path() / "imagenes-guardadas") {
      std::filesystem::remove_all(guardada_);
      std::error_code sinCarpeta;
      std::filesystem::rename(carpeta_, guardada_, sinCarpeta);
      habia_ = !sinCarpeta;
      std::filesystem::create_directories(carpeta_.parent_path());
      std::filesystem::create_directory_symlink(carpeta_.filename(), carpeta_);
    }
    ~CarpetaEnBucle() {
      std::error_code e;
      std::filesystem::remove(carpeta_, e);
      if (habia_) std::filesystem::rename(guardada_, carpeta_, e);
    }
    CarpetaEnBucle(const CarpetaEnBucle&) = delete;
    CarpetaEnBucle& operator=(const CarpetaEnBucle&) = delete;

   private:
    std::filesystem::path carpeta_, guardada_;
    bool habia_ = false;
  };
  const auto carpeta = addon::fixeddata::datos().DirectorioImagenesDoc;
  CarpetaEnBucle enBucle(carpeta);
  std::error_code error;
  ASSERT_FALSE(std::filesystem::exists(carpeta / "bannerOriginal.png", error));
  ASSERT_TRUE(error) << "the folder should be unreadable";

  Supportbox* dialogo = nullptr;
  EXPECT_NO_THROW(dialogo = new Supportbox());
  ASSERT_NE(dialogo, nullptr);
  EXPECT_TRUE(dialogo->IsShown());
  // Opened without the add-on's state, it still says what it is.
  EXPECT_EQ(textosALaVista(dialogo), std::vector<std::string>{"Asistencia técnica telefónica"});
  dialogo->Destroy();
  procesar();
}

}  // namespace
}  // namespace ui
