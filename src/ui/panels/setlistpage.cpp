// Step 0's body.
#include "ui/panels/setlistpage.hpp"

#include <wx/settings.h>
#include <wx/utils.h>

#include <algorithm>
#include <exception>
#include <string>

#include "addon/estado.hpp"
#include "addon/fixeddata.hpp"
#include "addon/medidas_fabricante.hpp"
#include "addon/traduccion.hpp"
#include "core/lineas.hpp"
#include "model/proyecto/medidas.hpp"
#include "ui/logica/cierre.hpp"
#include "ui/panels/aperturas.hpp"
#include "ui/panels/maintab.hpp"
#include "ui/panels/outcomeview.hpp"
#include "ui/panels/renamebox.hpp"
#include "ui/panels/startflow.hpp"
#include "ui/widgets/formato.hpp"
#include "ui/widgets/mensajes.hpp"
#include "ui/widgets/modal.hpp"

namespace ui::setlistpage {
namespace {

// Builds the body of step 0 and starts the adding, editing, deleting and renaming of the open
// set's measures. iniciar runs _init_ctrls, which loads the pictures, lays out the header row,
// fills the list and then asks for the rating. Each row gets a key in `diccionarioListado`, and
// its button ids carry that key back to the handlers, which work on the shared addon::estado().
// Deleting a measure opens a new step 0 and destroys this one rather than updating the rows.
// ListaMedidas keeps one width per column, common to header and rows, which only grows.
wxString wx(std::string_view texto) { return wxString::FromUTF8(std::string(texto)); }

// The header texts, before translation, and their alignment.
struct Columna {
  const char* texto;
  int alineacion;
};
// The position of an entry is the column number used in `anchos_`, `cabecera` and the rows of
// `celdas`, so this order must match the order in which anadirFila adds its cells. The texts are
// translated only when the list is built.
constexpr Columna kColumnas[] = {{addon::traducible("Medida de mejora"), wxALIGN_LEFT},
                                 {addon::traducible("Vida útil"), wxALIGN_CENTRE_HORIZONTAL},
                                 {addon::traducible("Coste inversión"), wxALIGN_CENTRE_HORIZONTAL},
                                 {addon::traducible("Def."), wxALIGN_CENTRE_HORIZONTAL},
                                 {addon::traducible("Elim."), wxALIGN_CENTRE_HORIZONTAL}};

// The room a text cell leaves between its text and the next column.
constexpr int kHolgura = 10;
// The header row's margins at the page's sides and the name's around it.
constexpr int kMargenFila = 10;
constexpr int kMargenNombre = 15;

wxFont fuente(bool negrita) {
  return wxFont(10, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, negrita ? wxFONTWEIGHT_BOLD : wxFONTWEIGHT_NORMAL, false,
                "Verdana");
}

}  // namespace

ListaMedidas::ListaMedidas(wxWindow* parent)
    : wxScrolledWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxVSCROLL | wxBORDER_SIMPLE) {
  SetBackgroundColour(*wxWHITE);
  SetForegroundColour(wxColour("grey"));
  // The fixed widths are a starting point; the copy is what grows with the texts.
  std::copy(std::begin(kAnchos), std::end(kAnchos), anchos_.begin());
  rejilla_ = new wxFlexGridSizer(std::size(kAnchos), 0, 0);
  for (int c = 0; c < static_cast<int>(std::size(kColumnas)); ++c)
    cabecera.push_back(celdaTexto(wx(addon::traducir(kColumnas[c].texto)), c, true));
  SetSizer(rejilla_);
  SetScrollRate(0, 10);
  fijarAncho();
}

// Makes a text cell, adds it to the grid and lets its text widen the column. The caller stores the
// label only afterwards, so ensanchar cannot reach it yet and its own minimum width is set here.
// The grid fills from left to right, so the cells of a row must be made in column order.
Labelfield* ListaMedidas::celdaTexto(const wxString& texto, int columna, bool negrita) {
  auto* t = new Labelfield(this, wxID_ANY, texto, wxDefaultPosition, wxSize(anchos_[columna], -1),
                           kColumnas[columna].alineacion | wxST_ELLIPSIZE_END);
  t->SetFont(fuente(negrita));
  t->SetForegroundColour(wxColour(105, 105, 105));
  rejilla_->Add(t, 0, wxALIGN_CENTRE_VERTICAL | wxTOP | wxBOTTOM, 6);
  const int necesario = t->GetTextExtent(texto).x + kHolgura;
  // Only the name column has a ceiling. In the others the column grows to whatever the text needs:
  // a value 80 pixels wide needs 90 with the slack, so a column of 70 becomes 90.
  ensanchar(columna, columna == 0 ? std::min(necesario, kAnchoMaximoNombre) : necesario);
  t->SetMinSize(wxSize(anchos_[columna], -1));
  // True only in the name column, since the others have just been widened enough. The label ends
  // in an ellipsis there and the tooltip gives the whole text.
  if (necesario > anchos_[columna]) t->SetToolTip(texto);
  return t;
}

// Raises a column's width and gives it to the header and to the rows already stored; a smaller or
// equal width changes nothing. Heights are kept.
void ListaMedidas::ensanchar(int columna, int ancho) {
  if (ancho <= anchos_[columna]) return;
  anchos_[columna] = ancho;
  const auto aplicar = [ancho](wxWindow* w) { w->SetMinSize(wxSize(ancho, w->GetMinSize().y)); };
  // While the header is being built, the label of this column is not in `cabecera` yet.
  if (static_cast<std::size_t>(columna) < cabecera.size()) aplicar(cabecera[columna]);
  for (const std::vector<wxWindow*>& fila : celdas)
    if (static_cast<std::size_t>(columna) < fila.size()) aplicar(fila[columna]);
  fijarAncho();
}

void ListaMedidas::fijarAncho() {
  // Room for the scroll bar is counted even when it is not showing, so the columns are not cut
  // when it appears. With 2 pixels of border, a bar of 17 and columns adding up to 500, the
  // minimum width is 519.
  int total = GetWindowBorderSize().x + wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, this);
  for (int a : anchos_) total += a;
  SetMinSize(wxSize(total, GetMinSize().y));
}

void ListaMedidas::anadirFila(const FilaPaso0& fila, wxWindow* editar, wxWindow* eliminar) {
  std::vector<wxWindow*> r;
  r.push_back(celdaTexto(wx(fila.nombre), 0, false));
  r.push_back(celdaTexto(wx(fila.vidaUtil), 1, false));
  r.push_back(celdaTexto(wx(fila.coste), 2, false));
  // The number of cells already in `r` is the next column: 3 for the edit button, 4 for the delete
  // one. A null button gets a text cell in its place, because a missing cell would shift
  // everything after it in the grid.
  for (wxWindow* boton : {editar, eliminar}) {
    if (boton == nullptr) {
      r.push_back(celdaTexto(wx(kSinEdicion), static_cast<int>(r.size()), false));
      continue;
    }
    boton->SetMinSize(wxSize(anchos_[r.size()], boton->GetSize().GetHeight()));
    rejilla_->Add(boton, 0, wxALIGN_CENTRE, 0);
    r.push_back(boton);
  }
  celdas.push_back(std::move(r));
  // The scrolled area is measured again, so that the new row can be reached.
  FitInside();
}

// Gives an empty string for a cell that holds a button; a row or column out of range throws from
// at().
wxString ListaMedidas::texto(int fila, int columna) const {
  const auto* t = dynamic_cast<const Labelfield*>(celdas.at(fila).at(columna));
  return t ? t->GetLabel() : wxString();
}

Setlistpage::Setlistpage(wxWindow* ventana, Startflow* parent) : wxPanel(ventana), parent(parent) {}

Eslabon* Setlistpage::parentEslabon() const { return parent; }

// Kept apart from the constructor because it walks up the chain of windows through parentEslabon,
// so this page must already be linked to the main window. `parent0` is needed later by the edit
// handler.
void Setlistpage::iniciar() {
  parent0 = &ventanaPrincipal(*this, 5);
  Centre();
  _init_ctrls();
}

void Setlistpage::_init_ctrls() {
  const auto& carpeta = addon::fixeddata::datos().DirectorioImagenes;
  imagenButtonDefinir = cargarImagen(carpeta / "botonEditarMM.jpg");
  imagenButtonDefinirOver = cargarImagen(carpeta / "botonEditarMM_Over.jpg");
  imagenButtonDefinirPeque = cargarImagen(carpeta / "botonEditarMMPeque.jpg");
  imagenButtonDefinirPequeOver = cargarImagen(carpeta / "botonEditarMMPeque_Over.jpg");
  imagenButtonEliminar = cargarImagen(carpeta / "botonEliminarMM.jpg");
  imagenButtonEliminarOver = cargarImagen(carpeta / "botonEliminarMM_Over.jpg");
  imagenButtonAnadirMM = cargarImagen(carpeta / "botonAnadirMM.png");
  imagenButtonAnadirMMOver = cargarImagen(carpeta / "botonAnadirMM_Over.png");

  vbox = new wxBoxSizer(wxVERTICAL);
  vbox->Add(-1, 30);
  auto* hbox1 = new wxBoxSizer(wxHORIZONTAL);
  buttonRedefinirNombreConjunto = new Imagebutton(this, {.id = -1,
                                                         .bitmap = imagenButtonDefinirPeque,
                                                         .size = imagenButtonDefinirPeque.GetSize(),
                                                         .bitmapOver = imagenButtonDefinirPequeOver});
  buttonRedefinirNombreConjunto->Bind(wxEVT_BUTTON, &Setlistpage::OnButtonRedefinirNombreConjunto, this);
  hbox1->Add(buttonRedefinirNombreConjunto, 0, wxTOP, 10);
  nombreText = new Labelfield(this, -1, "");
  nombreText->SetFormatoTextoTitulo();
  hbox1->Add(nombreText, 1, wxEXPAND | wxRIGHT | wxTOP | wxLEFT, kMargenNombre);
  buttonAnadirMM = new Imagebutton(this, {.id = -1,
                                          .bitmap = imagenButtonAnadirMM,
                                          .pos = wxPoint(10, 20),
                                          .size = imagenButtonAnadirMM.GetSize(),
                                          .bitmapOver = imagenButtonAnadirMMOver});
  buttonAnadirMM->Bind(wxEVT_BUTTON, &Setlistpage::OnAnadirMM, this);
  hbox1->Add(buttonAnadirMM, 0, wxRIGHT, kMargenFila);
  // A long name breaks into lines within the room the header row leaves it at the frame's width, so
  // that it neither widens the page nor runs under the list: the row is as high as all its lines.
  const int ancho = wxGetTopLevelParent(this)->GetClientSize().x - 2 * kMargenFila -
                    buttonRedefinirNombreConjunto->GetSize().x - 2 * kMargenNombre - buttonAnadirMM->GetSize().x -
                    kMargenFila;
  const model::ConjuntoMedidaMejora* conjunto = addon::estado().conjunto;
  const std::string nombre = conjunto ? core::toText(conjunto->value(model::ConjuntoMedidaMejora::nombre)) : "";
  // With a client width of 900 and buttons 30 and 150 wide, `ancho` is 900 − 20 − 30 − 30 − 150 −
  // 10 = 660. The lines are measured in the label's font, so the title format has to be set before
  // this. SetLabelText shows an & in the name as it is, where SetLabel would take it as a shortcut
  // mark.
  nombreText->SetLabelText(wx(
      core::partirEnLineas(nombre, ancho, [this](std::string_view t) { return nombreText->GetTextExtent(wx(t)).x; })));
  vbox->Add(hbox1, 0, wxLEFT | wxRIGHT | wxEXPAND, kMargenFila);
  vbox->Add(-1, 20);

  auto* hbox2 = new wxBoxSizer(wxHORIZONTAL);
  list_ctrl = new ListaMedidas(this);
  // Needs `list_ctrl`, which is the parent of the row buttons, and the pictures loaded above.
  OnCargarListadoMedidasMejora();
  hbox2->Add(list_ctrl, 1, wxEXPAND | wxTOP, 3);
  vbox->Add(hbox2, 1, wxLEFT | wxRIGHT | wxEXPAND, 10);
  if (const addon::ConjuntoComplemento* c = addon::comoConjuntoComplemento(conjunto)) {
    // Within the list's width, under the prices it speaks of.
    if (const std::string aviso = ui::avisoPrecios(*c, addon::estado()); !aviso.empty()) {
      avisoPrecios = new Labelfield(this, wxID_ANY, wx(aviso), wxDefaultPosition, wxDefaultSize, 0, "avisoPrecios");
      avisoPrecios->SetFormatoTextoPequeno();
      avisoPrecios->Wrap(wxGetTopLevelParent(this)->GetClientSize().x - 2 * kMargenFila - 20);
      vbox->Add(avisoPrecios, 0, wxLEFT | wxRIGHT | wxTOP, 10);
    }
  }
  vbox->Add(-1, 20);

  hbox3 = new wxBoxSizer(wxHORIZONTAL);
  // An empty panel holds the place of the result. It stays when there is no set, when the rating
  // fails or when the result is empty.
  panelResultado = new wxPanel(this);
  hbox3->Add(panelResultado, 1, wxALL | wxEXPAND, 0);
  vbox->Add(hbox3, 0, wxALL | wxEXPAND, 0);
  OnObtenerResultadoConjunto();
  controlViewButtonAnadirMM();
  vbox->Add(-1, 30);
  SetSizer(vbox);
}

void Setlistpage::OnCargarListadoMedidasMejora() {
  diccionarioListado.clear();
  const addon::ConjuntoComplemento* conjunto = addon::comoConjuntoComplemento(addon::estado().conjunto);
  if (!conjunto) return;
  int clave = 0;
  // Keys run from 0 in row order. The edit button's id is the key itself and the delete button's
  // is the key plus kDesplazamientoEliminar, so the two buttons of a row have different ids and
  // each handler can find the measure again.
  for (const FilaPaso0& f : filasPaso0(*conjunto)) {
    Imagebutton* editar = nullptr;
    if (f.editable) {
      editar = new Imagebutton(list_ctrl, {.id = clave,
                                           .bitmap = imagenButtonDefinir,
                                           .size = imagenButtonDefinirOver.GetSize(),
                                           .bitmapOver = imagenButtonDefinirOver});
      editar->Bind(wxEVT_BUTTON, &Setlistpage::OnButtonRedefinirMM, this);
    }
    auto* eliminar = new Imagebutton(list_ctrl, {.id = clave + kDesplazamientoEliminar,
                                                 .bitmap = imagenButtonEliminar,
                                                 .size = imagenButtonEliminarOver.GetSize(),
                                                 .bitmapOver = imagenButtonEliminarOver});
    eliminar->Bind(wxEVT_BUTTON, &Setlistpage::OnButtonEliminarMM, this);
    list_ctrl->anadirFila(f, editar, eliminar);
    diccionarioListado[clave++] = f.medida;
  }
}

// Rates the set and shows the result. Without a set of the add-on there is nothing to rate and the
// empty panel remains.
void Setlistpage::OnObtenerResultadoConjunto() {
  addon::EstadoComplemento& e = addon::estado();
  addon::ConjuntoComplemento* conjunto = addon::comoConjuntoComplemento(e.conjunto);
  if (!conjunto) return;
  try {
    // The certifier waits for the rating: seconds on a large building.
    const wxBusyCursor espera;
    resultado = calificarPaso0(e, *conjunto);
  } catch (const std::exception&) {
    // Step 0 still opens, with its list and no result, so that the set's measures can be mended;
    // the failure is said once the window is up.
    CallAfter([fallo = std::current_exception()] { avisarFallo(fallo); });
    // `resultado` is not shown after a failure. The exception pointer captured above keeps the
    // exception alive until the message is given from the event loop.
    return;
  }
  if (!resultado.vacio) OnCargarPanelResultado();
}

void Setlistpage::OnCargarPanelResultado() {
  // Destroying a child window also takes it out of its sizer, so `hbox3` is empty when the new
  // panel is added.
  panelResultado->Destroy();
  panelResultado = nullptr;
  panelResultado = new Outcomeview(this, resultado);
  hbox3->Add(panelResultado, 1, wxALL | wxEXPAND, 0);
  // The first call comes from _init_ctrls before the page has its sizer, and Layout needs one. The
  // later SetSizer there receives the same sizer and changes nothing.
  SetSizer(vbox, false);
  Layout();
}

void Setlistpage::controlViewButtonAnadirMM() {
  const addon::ConjuntoComplemento* conjunto = addon::comoConjuntoComplemento(addon::estado().conjunto);
  buttonAnadirMM->Show(conjunto == nullptr || mostrarBotonAnadir(conjunto->controlMMConjunto()));
}

void Setlistpage::OnAnadirMM(wxCommandEvent&) {
  protegido(this, [this] {
    addon::EstadoComplemento& e = addon::estado();
    // The reason is looked up again at the click, apart from the button's visibility, and it is
    // also asked when there is no set of the add-on.
    if (const std::optional<std::string_view> motivo = motivoSinAnadir(addon::comoConjuntoComplemento(e.conjunto)))
      return avisar(*motivo, kAviso);
    e.editando = true;
    // A new measure replaces the one selected before, so that the following steps do not write on
    // a measure already in the set.
    e.medidaSeleccionada = orm::make<addon::MedidaMejoraAislamientoFabricante>();
    abrirPaso1(*parent, *parent);
  });
}

void Setlistpage::OnButtonRedefinirNombreConjunto(wxCommandEvent&) {
  protegido(this, [this] {
    addon::EstadoComplemento& e = addon::estado();
    if (e.conjunto == nullptr) return;
    // The dialog keeps references to the state's list and to the set, so what it renames is the
    // set itself.
    abrirModal(new DialogCambioNombreProducto(this, e.listadoConjuntosMM, *e.conjunto));
  });
}

void Setlistpage::OnButtonRedefinirMM(wxCommandEvent& event) {
  const int clave = event.GetId();
  protegido(this, [this, clave] {
    model::MedidaMejora* medida = diccionarioListado.at(clave);
    addon::EstadoComplemento& e = addon::estado();
    // prepararEdicion readies the state for this measure and tells which wizard it belongs to. The
    // undo copy is taken next, before any window opens, because cancelling step 2 puts that copy
    // back.
    const Edicion edicion = prepararEdicion(e, *medida);
    parent0->OnCrearMMSeleccionadaCopia();
    switch (edicion) {
      case Edicion::Fachada:
        return abrirEdicionFachada(*parent, *parent);
      case Edicion::Cubierta:
        return abrirEdicionCubierta(*parent, *parent);
      case Edicion::Suelo:
        return abrirEdicionSuelo(*parent, *parent);
      case Edicion::HuecosResidencial:
        return abrirEdicionHuecos(*parent, *parent, true);
      case Edicion::Huecos:
        return abrirEdicionHuecos(*parent, *parent, false);
      case Edicion::Ninguna:
        return;
    }
  });
}

void Setlistpage::OnButtonEliminarMM(wxCommandEvent& event) {
  // Undoes the offset added when the row was made, which gives back the key of the measure.
  const int clave = event.GetId() - kDesplazamientoEliminar;
  if (!preguntar(kPreguntaEliminarMedida, kAviso)) return;
  protegido(this, [this, clave] {
    // The set is rated again: the wait ends before any message of a failure.
    const wxBusyCursor espera;
    model::MedidaMejora* medida = diccionarioListado.at(clave);
    addon::EstadoComplemento& e = addon::estado();
    addon::ConjuntoComplemento* conjunto =
        addon::comoConjuntoComplemento(medida->parent(model::MedidaMejora::conjunto));
    // The measure's own set comes first, and the open one serves when the measure has none of the
    // add-on's kind. It is found before the deletion, while the measure is still in its set.
    if (!conjunto) conjunto = addon::comoConjuntoComplemento(e.conjunto);
    if (!conjunto) return;
    eliminarMedidaPaso0(e, *conjunto, *medida);
    // Read before any window goes: the main tab two steps up.
    PestanaPrincipal& pestana = pestanaPrincipal(*this, 2);
    Startflow* paso0 = parent;
    // The new step 0 is built from the set without the measure, so this comes after the deletion
    // and before the old window goes.
    pestana.OnCargarStartflow();
    // Destroyed, not closed: its own close handling does not run. This panel, whose button is
    // being handled, goes once the handler has returned.
    paso0->Destroy();
    CallAfter([this] { Destroy(); });
    // Runs last and through a local pointer, since the windows have already been replaced. A
    // failure here is reported with the measure already deleted and the new list open.
    conjunto->calificarTrasEliminar(e);
  });
}

}  // namespace ui::setlistpage
