// Answers the windows' modal message boxes as a user would, from a timer, and keeps what each said.
#pragma once

#include <wx/bitmap.h>
#include <wx/dialog.h>
#include <wx/timer.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace ui::prueba {

struct CajaVista {
  std::string titulo;
  std::string mensaje;
  long estilo = 0;
  // The labels of the box's buttons as shown (mnemonics gone), in the box's order.
  std::vector<std::string> botones;
};

// Each modal box that shows is seen for a few ticks, recorded, and answered with the next answer
// of the queue (wxID_YES, wxID_NO, wxID_OK) by its button's own click. With no answer left the box
// is ended with wxID_CANCEL and the test fails, so no test can hang on a box.
class Contestador : public wxTimer {
 public:
  explicit Contestador(std::deque<int> respuestas = {});
  ~Contestador() override;

  std::vector<CajaVista> vistas;
  // Called with each box as it is seen, before it is answered (while the box is still modal).
  std::function<void(const CajaVista&)> alVer;

  void Notify() override;

 private:
  std::deque<int> respuestas_;
  wxDialog* actual_ = nullptr;
  int ticks_ = 0;
};

// The picture of a window's client area, with the client areas of the windows `encima` (floating
// frames, dialogs) drawn over it where they lie on screen. Each window is read from its own surface:
// the virtual display keeps no current picture of the whole screen.
wxBitmap capturar(wxWindow* ventana, const std::vector<wxWindow*>& encima = {});
// Saves a picture under NV_CAPTURAS_DIR as `nombre`; false when it could not be written.
bool guardarCaptura(const wxBitmap& imagen, const std::string& nombre);

}  // namespace ui::prueba
