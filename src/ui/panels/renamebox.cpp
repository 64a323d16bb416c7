// The rename dialog.
#include "ui/panels/renamebox.hpp"

#include "addon/edificio_rehabilitado.hpp"
#include "addon/estado.hpp"
#include "addon/fixeddata.hpp"
#include "addon/traduccion.hpp"
#include "addon/utilidades.hpp"
#include "model/proyecto/medidas.hpp"
#include "ui/logica/cierre.hpp"
#include "ui/logica/renombrar.hpp"
#include "ui/panels/startflow.hpp"
#include "ui/widgets/formato.hpp"
#include "ui/widgets/mensajes.hpp"
#include "ui/widgets/modal.hpp"

namespace ui {
namespace {

// Asks for a new name for the set open in step 0 and, once it is accepted, replaces the step-0
// window by a new one. The constructor loads the pictures, builds the controls and binds the close
// box. OnAceptar leaves the judgement of the text to decidirNombre and acts on its answer; Cancel
// and the close box only go through cerrar, which also hands modality back to step 0.
wxString wx(const std::string& texto) { return wxString::FromUTF8(texto); }

}  // namespace

// The list and the set are kept as references, not copies, so both must outlive the dialog.
DialogCambioNombreProducto::DialogCambioNombreProducto(setlistpage::Setlistpage* parent,
                                                       const std::vector<addon::ConjuntoComplemento*>& listado,
                                                       model::ConjuntoMedidaMejora& conjunto)
    : Basewindow(parent, wxID_ANY, wx(addon::traducir("Modificación del nombre del conjunto de medidas de mejora")),
                 wxDefaultPosition, wxSize(700, 200), wxDEFAULT_FRAME_STYLE | wxFRAME_FLOAT_ON_PARENT),
      listadoConjuntosMM(listado),
      conjunto(conjunto),
      parent(parent) {
  // Loaded before _init_ctrls, which takes both the bitmaps and the sizes of the buttons from
  // these pictures.
  const auto& carpeta = addon::fixeddata::datos().DirectorioImagenes;
  imagenButtonAceptar = cargarImagen(carpeta / "botonAceptar.png");
  imagenButtonAceptarOver = cargarImagen(carpeta / "botonAceptar_Over.png");
  imagenButtonCancelar = cargarImagen(carpeta / "botonCancelar.png");
  imagenButtonCancelarOver = cargarImagen(carpeta / "botonCancelar_Over.png");
  Centre();
  _init_ctrls();
  Bind(wxEVT_CLOSE_WINDOW, &DialogCambioNombreProducto::OnCloseWindow, this);
}

void DialogCambioNombreProducto::_init_ctrls() {
  vbox = new wxBoxSizer(wxVERTICAL);
  vbox->Add(-1, 20);
  auto* fila1 = new wxBoxSizer(wxHORIZONTAL);
  nombreText = new Labelfield(this, -1, "");
  nombreText->SetLabel(wx(addon::traducir("Nombre del conjunto de\nmedidas de mejora")));
  nombreText->SetFormatoTextoGrande();
  fila1->Add(nombreText, 0, wxEXPAND | wxRIGHT, 10);
  // The 50 pixels are only a starting width: proportion 1 in the row stretches the box over the
  // space the label leaves.
  nombreCuadro = new Textfield(this, {.id = 0, .value = "", .size = wxSize(50, 21)});
  nombreCuadro->SetFormatoTextoTitulo();
  fila1->Add(nombreCuadro, 1, wxEXPAND | wxRIGHT, 10);
  vbox->Add(fila1, 0, wxLEFT | wxRIGHT | wxEXPAND, 10);
  vbox->Add(-1, 50);
  auto* fila2 = new wxBoxSizer(wxHORIZONTAL);
  buttonAceptar = new Imagebutton(this, {.id = -1,
                                         .bitmap = imagenButtonAceptar,
                                         .pos = wxPoint(10, 20),
                                         .size = imagenButtonAceptar.GetSize(),
                                         .bitmapOver = imagenButtonAceptarOver});
  buttonAceptar->Bind(wxEVT_BUTTON, &DialogCambioNombreProducto::OnAceptar, this);
  fila2->Add(buttonAceptar, 0, wxRIGHT, 20);
  buttonCancelar = new Imagebutton(this, {.id = -1,
                                          .bitmap = imagenButtonCancelar,
                                          .pos = wxPoint(10, 20),
                                          .size = imagenButtonCancelar.GetSize(),
                                          .bitmapOver = imagenButtonCancelarOver});
  buttonCancelar->Bind(wxEVT_BUTTON, &DialogCambioNombreProducto::OnCancelar, this);
  fila2->Add(buttonCancelar, 0, wxLEFT, 20);
  vbox->Add(fila2, 0, wxLEFT | wxRIGHT, 10);
  SetSizer(vbox);
}

void DialogCambioNombreProducto::OnAceptar(wxCommandEvent&) {
  protegido(this, [this] {
    const std::string nombre = nombreCuadro->GetValue().utf8_string();
    // A vector of derived pointers does not convert to one of base pointers, so a new vector is
    // built, converting pointer by pointer; the sets themselves are not copied.
    const std::vector<const model::ConjuntoMedidaMejora*> listado(listadoConjuntosMM.begin(), listadoConjuntosMM.end());
    // Besides the listed sets, the names that nombresConjuntosConservados takes from the state are
    // weighed too. An empty or duplicate name returns with the dialog still open, so that the user
    // can correct it; an unchanged one closes it and leaves step 0 as it is.
    switch (decidirNombre(nombre, listado, addon::nombresConjuntosConservados(addon::estado()), conjunto)) {
      case DecisionNombre::Vacio:
        return avisar(kNombreVacio, kAviso);
      case DecisionNombre::Duplicado:
        return avisar(kNombreDuplicado, kAviso);
      case DecisionNombre::SinCambio:
        return cerrar();
      case DecisionNombre::Renombrar:
        break;
    }
    // Read before any window goes: the step-0 frame two steps up and the main tab three.
    Startflow* paso0 = parent->parent;
    PestanaPrincipal& pestana = pestanaPrincipal(*parent, 2);
    // Renamed before the new step 0 is opened, since that window reads the name from the state's
    // set when it is built.
    addon::renombrarConjunto(addon::estado(), conjunto, nombre);
    cerrar();
    pestana.OnCargarStartflow();
    // Destroyed, not closed: its own close handling does not run.
    paso0->Destroy();
  });
}

void DialogCambioNombreProducto::OnCancelar(wxCommandEvent&) { cerrar(); }

void DialogCambioNombreProducto::OnCloseWindow(wxCloseEvent&) { cerrar(); }

// Modality is given up before the window goes. Destroy leaves the deletion of a top-level window
// to the idle loop, so `parent` can still be read on the last line, and OnAceptar can go on after
// calling this.
void DialogCambioNombreProducto::cerrar() {
  MakeModal(this, false);
  Destroy();
  // The page is a panel: its frame, step 0, takes modality back.
  MakeModal(parent, true);
}

}  // namespace ui
