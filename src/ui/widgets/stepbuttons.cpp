// The wizard frames' back and continue bar.
#include "ui/widgets/stepbuttons.hpp"

#include <wx/gbsizer.h>

#include "addon/fixeddata.hpp"
#include "core/errors.hpp"
#include "ui/widgets/formato.hpp"

namespace ui {
namespace {

// Builds a panel with two picture buttons and passes their clicks to the window that holds it.
// dueno checks while the bar is being built that this window is also a ManejadorPasos, and a null
// parent fails the same check. The bar can therefore keep a plain reference and call it without
// testing. _init_ctrls binds each button to the bar's own handler, which calls the owner's.
ManejadorPasos& dueno(wxWindow* parent) {
  auto* manejador = dynamic_cast<ManejadorPasos*>(parent);
  if (manejador == nullptr) throw core::InternalError("Stepbuttons: la ventana dueña no atiende Anterior y Siguiente");
  return *manejador;
}

// The picture's own size, or the toolkit's default when the picture is missing.
wxSize tamano(const wxBitmap& imagen) { return imagen.IsOk() ? imagen.GetSize() : wxDefaultSize; }

}  // namespace

// A frame may build the bar from its own constructor body: its ManejadorPasos base is complete by
// then, so the cast in dueno finds it.
Stepbuttons::Stepbuttons(wxWindow* parent) : wxPanel(parent), parent(parent), dueno_(dueno(parent)) {
  Centre();
  _init_ctrls();
}

void Stepbuttons::_init_ctrls() {
  const auto carpeta = addon::fixeddata::datos().DirectorioImagenes;
  imagenButtonAnterior = cargarImagen(carpeta / "botonAnterior.png");
  imagenButtonAnteriorOver = cargarImagen(carpeta / "botonAnterior_Over.png");
  imagenButtonSiguiente = cargarImagen(carpeta / "botonContinuar.png");
  imagenButtonSiguienteOver = cargarImagen(carpeta / "botonContinuar_Over.png");

  auto* sizer = new wxGridBagSizer(1, 1);

  buttonAnterior = new Imagebutton(this, {.id = -1,
                                          .bitmap = imagenButtonAnterior,
                                          .pos = wxPoint(10, 20),
                                          .size = tamano(imagenButtonAnteriorOver),
                                          .bitmapOver = imagenButtonAnteriorOver});
  buttonAnterior->Bind(wxEVT_BUTTON, &Stepbuttons::OnButtonAnterior, this);
  sizer->Add(buttonAnterior, wxGBPosition(0, 0), wxDefaultSpan, wxLEFT | wxBOTTOM, 10);

  buttonSiguiente = new Imagebutton(this, {.id = -1,
                                           .bitmap = imagenButtonSiguiente,
                                           .pos = wxPoint(10, 20),
                                           .size = tamano(imagenButtonSiguiente),
                                           .bitmapOver = imagenButtonSiguienteOver});
  buttonSiguiente->Bind(wxEVT_BUTTON, &Stepbuttons::OnButtonSiguiente, this);
  sizer->Add(buttonSiguiente, wxGBPosition(0, 2), wxDefaultSpan, wxRIGHT | wxBOTTOM, 10);

  // The buttons sit in columns 0 and 2; the empty column 1 takes the spare width and pushes them
  // to opposite ends.
  sizer->AddGrowableCol(1);
  SetSizer(sizer);
}

// The call is virtual, so a step that overrides the handler gets the click without binding
// anything itself.
void Stepbuttons::OnButtonSiguiente(wxCommandEvent& event) { dueno_.OnButtonSiguiente(event); }

void Stepbuttons::OnButtonAnterior(wxCommandEvent& event) { dueno_.OnButtonAnterior(event); }

}  // namespace ui
