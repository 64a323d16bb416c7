// The back and continue bar along the bottom of every wizard frame; each click goes to the frame.
#pragma once

#include <wx/event.h>
#include <wx/panel.h>

#include "ui/widgets/imagebutton.hpp"

namespace ui {

// What a frame that holds a Stepbuttons bar offers: what back and continue mean for its step.
class ManejadorPasos {
 public:
  virtual ~ManejadorPasos() = default;
  virtual void OnButtonAnterior(wxCommandEvent& event) = 0;
  virtual void OnButtonSiguiente(wxCommandEvent& event) = 0;
};

class Stepbuttons : public wxPanel {
 public:
  // `parent` must be a ManejadorPasos (core::InternalError otherwise); it receives the clicks.
  explicit Stepbuttons(wxWindow* parent);

  wxWindow* const parent;
  wxBitmap imagenButtonAnterior;
  wxBitmap imagenButtonAnteriorOver;
  wxBitmap imagenButtonSiguiente;
  wxBitmap imagenButtonSiguienteOver;
  Imagebutton* buttonAnterior = nullptr;
  Imagebutton* buttonSiguiente = nullptr;

  // Hand the click, unchanged, to the owner's handler of the same name.
  void OnButtonSiguiente(wxCommandEvent& event);
  void OnButtonAnterior(wxCommandEvent& event);

 private:
  void _init_ctrls();

  ManejadorPasos& dueno_;
};

}  // namespace ui
