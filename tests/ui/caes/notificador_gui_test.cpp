// The server clients' error dialog on the toolkit: a failed exchange with a server on the loopback
// interface shows it modal over the add-on's frame, and the OK button closes it. The dialog is
// saved as a picture under the build folder (NV_CAPTURAS_DIR/error_caes.png) for a person to look at.
#include <gtest/gtest.h>
#include <httplib.h>
#include <wx/button.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/msgdlg.h>
#include <wx/timer.h>

#include <filesystem>
#include <thread>

#include "ui/caes/notificador_wx.hpp"
#include "ventana.hpp"

namespace ui {
namespace {

// Looks at the modal dialog once it has been on screen for a few ticks, takes its picture and
// presses its OK button; if it does not close, ends it so the test cannot hang.
class Mirador : public wxTimer {
 public:
  explicit Mirador(wxFrame* frame) : frame_(frame) {}

  wxString titulo, mensaje;
  long estilo = 0;
  int botones = 0;
  bool modal = false, sobreElFrame = false;
  wxBitmap captura;

  void Notify() override {
    wxDialog* d = nullptr;
    for (wxWindow* w : wxTopLevelWindows)
      if (auto* dlg = dynamic_cast<wxDialog*>(w); dlg && dlg->IsModal()) d = dlg;
    if (!d || !d->IsShownOnScreen()) return;
    if (++vistas_ == 6) mirar(*d);
    if (vistas_ == 40) {
      ADD_FAILURE() << "the OK button did not close the dialog";
      d->EndModal(wxID_CANCEL);
    }
  }

 private:
  void mirar(wxDialog& d) {
    titulo = d.GetTitle();
    if (auto* m = dynamic_cast<wxMessageDialogBase*>(&d)) {
      mensaje = m->GetMessage();
      estilo = m->GetMessageDialogStyle();
    }
    modal = d.IsModal();
    sobreElFrame = d.GetParent() == frame_;
    for (wxWindow* hijo : d.GetChildren()) botones += dynamic_cast<wxButton*>(hijo) != nullptr;
    const wxRect r = d.GetScreenRect();
    captura = wxBitmap(r.GetWidth(), r.GetHeight());
    wxScreenDC pantalla;
    wxMemoryDC memoria(captura);
    memoria.Blit(0, 0, r.GetWidth(), r.GetHeight(), &pantalla, r.GetX(), r.GetY());
    memoria.SelectObject(wxNullBitmap);
    // Pressed as a user would: the button's own click event.
    auto* ok = dynamic_cast<wxButton*>(d.FindWindow(wxID_OK));
    if (!ok) return;
    wxCommandEvent clic(wxEVT_BUTTON, wxID_OK);
    clic.SetEventObject(ok);
    ok->GetEventHandler()->ProcessEvent(clic);
  }

  wxFrame* frame_;
  int vistas_ = 0;
};

class ErrorVentana : public prueba::EnVentana {
 protected:
  void SetUp() override {
    EnVentana::SetUp();
    servidor.Post("/gestion/creacionActuacionCaeDesdeTarvo/", [](const httplib::Request&, httplib::Response& res) {
      res.status = 500;
      res.set_content("<html><body>Server Error</body></html>", "text/html");
    });
    puerto = servidor.bind_to_any_port("127.0.0.1");
    ASSERT_GT(puerto, 0);
    hilo = std::thread([this] { servidor.listen_after_bind(); });
    while (!servidor.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  void TearDown() override {
    servidor.stop();
    if (hilo.joinable()) hilo.join();
    EnVentana::TearDown();
  }

  httplib::Server servidor;
  std::thread hilo;
  int puerto = 0;
};

TEST_F(ErrorVentana, AFailedExchangeShowsAModalErrorDialogThatOkCloses) {
  NotificadorVentana notificador(frame);
  caes::ClienteCaes cliente([] { return caes::AjustesServidor{}; }, notificador);
  const std::string url = "http://127.0.0.1:" + std::to_string(puerto) + "/gestion/creacionActuacionCaeDesdeTarvo/";
  Mirador mirador(frame);
  mirador.Start(50);
  // Returns only once the dialog is closed.
  const caes::RespuestaEnvio r = cliente.conexion({{"ficha", "{}"}}, url, {{"Authorization", "Bearer x"}});
  mirador.Stop();
  EXPECT_EQ(r.respuesta, std::nullopt);

  EXPECT_EQ(mirador.titulo.utf8_string(), "Error");
  EXPECT_EQ(mirador.mensaje.utf8_string(), "El servidor respondió a " + url + " con el estado 500");
  EXPECT_TRUE(mirador.estilo & wxICON_ERROR);
  EXPECT_EQ(mirador.botones, 1);
  // Modal, over the frame the notifier was given; once closed, no dialog is left.
  EXPECT_TRUE(mirador.modal);
  EXPECT_TRUE(mirador.sobreElFrame);
  prueba::procesar();
  for (wxWindow* w : wxTopLevelWindows) EXPECT_EQ(dynamic_cast<wxDialog*>(w), nullptr);

  ASSERT_TRUE(mirador.captura.IsOk());
  const auto destino = std::filesystem::path(NV_CAPTURAS_DIR) / "error_caes.png";
  std::filesystem::create_directories(destino.parent_path());
  ASSERT_TRUE(mirador.captura.SaveFile(wxString::FromUTF8(destino.string()), wxBITMAP_TYPE_PNG));
}

}  // namespace
}  // namespace ui
