// The download's progress dialog on the toolkit, through a whole download from the loopback
// server; the dialog halfway is saved as a picture under the build folder
// (NV_CAPTURAS_DIR/descarga.png) for a person to look at; and the catalogue's notices in the
// add-on's message box.
#include <gtest/gtest.h>
#include <wx/utils.h>

#include <filesystem>
#include <map>

#include "catalog/actualizacion.hpp"
#include "catalog/descarga_fixture.hpp"
#include "catalog/imagenes.hpp"
#include "ui/catalogo/avisos_wx.hpp"
#include "ui/panels/contestador.hpp"
#include "ui/widgets/ventana.hpp"

namespace ui {
namespace {

// The toolkit's dialogs, with a look at the progress dialog each time it moves.
class AvisosMirados : public catalog::Avisos {
 public:
  struct Vista {
    int valor;
    wxString titulo;
    wxString mensaje;
    bool visible;
    bool enSuHilo;  // shown on the windows' thread
  };
  std::vector<Vista> vistas;
  // Each dialog's picture once it has reached half way, by its message.
  std::map<std::string, wxBitmap> capturas;

  std::unique_ptr<catalog::Progreso> ProgressDialog(const std::string& titulo, const std::string& mensaje) override {
    auto real = wx_.ProgressDialog(titulo, mensaje);
    return std::make_unique<Mirada>(*this, std::unique_ptr<ProgresoWx>(static_cast<ProgresoWx*>(real.release())));
  }
  void MessageBox(const std::string& mensaje, const std::string& titulo) override { wx_.MessageBox(mensaje, titulo); }

 private:
  class Mirada : public catalog::Progreso {
   public:
    Mirada(AvisosMirados& a, std::unique_ptr<ProgresoWx> p) : a_(a), p_(std::move(p)) {}
    void Update(int valor) override {
      p_->Update(valor);
      prueba::procesar(2);
      wxProgressDialog* d = p_->dialogo();
      a_.vistas.push_back({d->GetValue(), d->GetTitle(), d->GetMessage(), d->IsShown(), wxIsMainThread()});
      const std::string mensaje = d->GetMessage().utf8_string();
      if (valor >= 50 && valor < 100 && !a_.capturas.contains(mensaje)) {
        // The toolkit eases the bar to its new length: let it get there before the picture.
        for (int i = 0; i < 10; ++i) {
          wxMilliSleep(50);
          d->Refresh();
          static_cast<wxWindow*>(d)->Update();
          prueba::procesar(2);
        }
        // Read from the dialog's own surface: the screen may still show the dialog before it.
        a_.capturas[mensaje] = prueba::capturar(d);
      }
    }
    void Destroy() override { p_->Destroy(); }

   private:
    AvisosMirados& a_;
    std::unique_ptr<ProgresoWx> p_;
  };
  AvisosWx wx_;
};

class DescargaVentana : public catalogtest::DescargaPrueba {};

TEST_F(DescargaVentana, TheProgressDialogFollowsTheDownload) {
  AvisosMirados mirados;
  catalog::EntornoDescarga e = entorno();
  catalog::EntornoDescarga conVentana{.base = e.base,
                                      .avisos = mirados,
                                      .traducir = e.traducir,
                                      .server = e.server,
                                      .serverImagenes = e.serverImagenes,
                                      .opciones = e.opciones};
  EXPECT_EQ(catalog::actualizaBaseDeDatosTarvo(conVentana), std::nullopt);
  ASSERT_EQ(mirados.vistas.size(), 25u);
  for (const auto& v : mirados.vistas) {
    SCOPED_TRACE(v.valor);
    EXPECT_EQ(v.titulo.utf8_string(), "Descargando...");
    EXPECT_EQ(v.mensaje.utf8_string(), "Descargando la base de datos de productos Norvane.\nPor favor, espere...");
  }
  EXPECT_EQ(mirados.vistas[12].valor, 50);
  EXPECT_TRUE(mirados.vistas[12].visible);
  EXPECT_EQ(mirados.vistas.back().valor, 100);
  // Once destroyed, no progress dialog is left among the top-level windows.
  prueba::procesar();
  for (wxWindow* w : wxTopLevelWindows) EXPECT_EQ(dynamic_cast<wxProgressDialog*>(w), nullptr);

  const wxBitmap& captura =
      mirados.capturas["Descargando la base de datos de productos Norvane.\nPor favor, espere..."];
  ASSERT_TRUE(captura.IsOk());
  const auto destino = std::filesystem::path(NV_CAPTURAS_DIR) / "descarga.png";
  std::filesystem::create_directories(destino.parent_path());
  ASSERT_TRUE(captura.SaveFile(wxString::FromUTF8(destino.string()), wxBITMAP_TYPE_PNG));
}

// The whole online update on the toolkit: the pictures are fetched while the loader checks the
// tables, and their dialog comes after the tables' one, on the windows' thread, to its end; then
// the notice of success, which a test answers as a user would.
TEST_F(DescargaVentana, TheOnlineUpdateShowsThePicturesDialogOnTheWindowsThread) {
  for (const core::Value& nombre : catalog::nombresImagenes(base)) {
    if (nombre.isText() && catalog::esNombreImagen(nombre.text()))
      servidor.imagenes[nombre.text()] = catalogtest::imagenDePrueba();
  }
  AvisosMirados mirados;
  prueba::Contestador contestador({wxID_OK});
  EXPECT_EQ(catalog::OnCatalogupdate(catalog::conAvisos(entorno(), mirados), core::Value(7), false), std::nullopt);
  const std::string tablas = "Descargando la base de datos de productos Norvane.\nPor favor, espere...";
  const std::string imagenes = "Descargando las imágenes de productos Norvane.\nPor favor, espere...";
  ASSERT_GT(mirados.vistas.size(), 25u);
  for (std::size_t i = 0; i < mirados.vistas.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(mirados.vistas[i].mensaje.utf8_string(), i < 25 ? tablas : imagenes);
    // Each dialog hides itself at its end.
    EXPECT_EQ(mirados.vistas[i].visible, mirados.vistas[i].valor < 100);
    EXPECT_TRUE(mirados.vistas[i].enSuHilo);
  }
  EXPECT_EQ(mirados.vistas.back().valor, 100);
  ASSERT_EQ(contestador.vistas.size(), 1u);
  EXPECT_EQ(contestador.vistas[0].mensaje, "Base de datos de productos Norvane actualizada.");
  prueba::procesar();
  for (wxWindow* w : wxTopLevelWindows) EXPECT_EQ(dynamic_cast<wxProgressDialog*>(w), nullptr);

  ASSERT_TRUE(mirados.capturas[imagenes].IsOk());
  ASSERT_TRUE(prueba::guardarCaptura(mirados.capturas[imagenes], "descarga_imagenes.png"));
}

// The catalogue's notices show in the add-on's one message box, which a test answers as a user
// would: both texts as the catalogue gives them (it has translated them), OK and the information
// icon of the toolkit's default box.
TEST(AvisosCatalogo, TheNoticeIsTheAddOnsMessageBox) {
  prueba::Contestador contestador({wxID_OK});
  AvisosWx().MessageBox("No se ha podido actualizar la base de datos de productos.", "Avís");
  ASSERT_EQ(contestador.vistas.size(), 1u);
  EXPECT_EQ(contestador.vistas[0].mensaje, "No se ha podido actualizar la base de datos de productos.");
  EXPECT_EQ(contestador.vistas[0].titulo, "Avís");
  EXPECT_TRUE(contestador.vistas[0].estilo & wxOK);
  EXPECT_FALSE(contestador.vistas[0].estilo & wxCANCEL);
  EXPECT_TRUE(contestador.vistas[0].estilo & wxICON_INFORMATION);
}

}  // namespace
}  // namespace ui
