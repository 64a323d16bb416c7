// The message-box answering timer and the screen captures of the window tests.
#include "contestador.hpp"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/msgdlg.h>
#include <wx/utils.h>

#include <filesystem>
#include <functional>

#include "ventana.hpp"

namespace ui::prueba {

// A repeating 40 ms timer looks for a modal dialog among the top-level windows, records its texts
// and buttons in vistas, and then presses the button named by the front of respuestas_. It works
// while a test is blocked inside a message box because the box's own event loop keeps delivering
// timer events. The capture functions are independent of it: one lets painting settle and copies
// client areas into a bitmap, the other writes that bitmap as PNG.
Contestador::Contestador(std::deque<int> respuestas) : respuestas_(std::move(respuestas)) { Start(40); }

Contestador::~Contestador() { Stop(); }

void Contestador::Notify() {
  wxDialog* d = nullptr;
  // Frames fail the cast, and when several dialogs are modal the last one in the list wins.
  for (wxWindow* w : wxTopLevelWindows)
    if (auto* dlg = dynamic_cast<wxDialog*>(w); dlg && dlg->IsModal() && dlg->IsShownOnScreen()) d = dlg;
  if (d != actual_) {
    actual_ = d;
    ticks_ = 0;
  }
  // A box first seen on this tick counts 1, so it is answered on its fourth consecutive tick,
  // about 120 ms later.
  if (d == nullptr || ++ticks_ < 4) return;
  CajaVista vista;
  vista.titulo = d->GetTitle().utf8_string();
  if (auto* m = dynamic_cast<wxMessageDialogBase*>(d)) {
    vista.mensaje = m->GetMessage().utf8_string();
    vista.estilo = m->GetMessageDialogStyle();
  }
  std::function<void(wxWindow*)> botones = [&](wxWindow* w) {
    for (wxWindow* hijo : w->GetChildren()) {
      if (auto* b = dynamic_cast<wxButton*>(hijo)) vista.botones.push_back(b->GetLabelText().utf8_string());
      botones(hijo);
    }
  };
  botones(d);
  vistas.push_back(vista);
  if (alVer) alVer(vista);
  // Forgetting the box before answering restarts the count, even if the next dialog gets the same
  // address.
  actual_ = nullptr;
  if (respuestas_.empty()) {
    ADD_FAILURE() << "unexpected box: " << vista.mensaje;
    d->EndModal(wxID_CANCEL);
    return;
  }
  const int respuesta = respuestas_.front();
  respuestas_.pop_front();
  auto* boton = dynamic_cast<wxButton*>(d->FindWindow(respuesta));
  if (boton == nullptr) {
    ADD_FAILURE() << "the box has no button " << respuesta << ": " << vista.mensaje;
    d->EndModal(wxID_CANCEL);
    return;
  }
  wxCommandEvent clic(wxEVT_BUTTON, respuesta);
  clic.SetEventObject(boton);
  boton->GetEventHandler()->ProcessEvent(clic);
}

wxBitmap capturar(wxWindow* ventana, const std::vector<wxWindow*>& encima) {
  // A window just shown or just uncovered paints on the display's own clock, a little later.
  for (wxWindow* w : wxTopLevelWindows) w->Refresh();
  // 25 rounds of 20 ms give late paints at least half a second.
  for (int i = 0; i < 25; ++i) {
    for (wxWindow* w : wxTopLevelWindows) w->Update();
    procesar(1);
    wxMilliSleep(20);
  }
  const wxSize tamano = ventana->GetClientSize();
  wxBitmap imagen(tamano.x, tamano.y, 24);
  wxMemoryDC memoria(imagen);
  const wxPoint origen = ventana->ClientToScreen(wxPoint(0, 0));
  {
    wxClientDC dc(ventana);
    memoria.Blit(0, 0, tamano.x, tamano.y, &dc, 0, 0);
  }
  for (wxWindow* w : encima) {
    const wxSize t = w->GetClientSize();
    // Screen offset from the base window: client origins (300,200) and (100,150) give (200,50).
    const wxPoint p = w->ClientToScreen(wxPoint(0, 0)) - origen;
    wxClientDC dc(w);
    memoria.Blit(p.x, p.y, t.x, t.y, &dc, 0, 0);
  }
  // The bitmap has to leave the memory DC before others use it.
  memoria.SelectObject(wxNullBitmap);
  return imagen;
}

bool guardarCaptura(const wxBitmap& imagen, const std::string& nombre) {
  const auto destino = std::filesystem::path(NV_CAPTURAS_DIR) / nombre;
  std::filesystem::create_directories(destino.parent_path());
  return imagen.IsOk() && imagen.SaveFile(wxString::FromUTF8(destino.string()), wxBITMAP_TYPE_PNG);
}

}  // namespace ui::prueba
