// The opaque step 3's specific panel: its controls, their layout, and the logic's state shown.
#include "ui/panels/panel_opaco.hpp"

#include <wx/tooltip.h>

#include <algorithm>

#include "addon/estado.hpp"
#include "addon/fixeddata.hpp"
#include "addon/traduccion.hpp"
#include "core/errors.hpp"
#include "ui/logica/cierre.hpp"
#include "ui/logica/pasos_opacos.hpp"
#include "ui/panels/caracteristicas_producto.hpp"
#include "ui/widgets/formato.hpp"
#include "ui/widgets/mensajes.hpp"

namespace ui {
namespace {

// Ties the controls for insulation, board and finish to `estadoPanel`, while the ui:: functions,
// several named like the methods here, decide what that state becomes. For the thickness,
// leerEspesor copies the controls into the state, a ui:: function works on it, and
// mostrarEspesores and controlViewElementos write it back. An edit button opens a picker whose
// callback hands the chosen product to the loading method of its kind. Event handlers and those
// loading methods do their work inside protegido, whereas cargarDatos and completarMedida leave
// exceptions to their caller.
wxString texto(std::string_view t) { return wxString::FromUTF8(addon::traducir(t)); }
wxString utf8(const std::string& t) { return wxString::FromUTF8(t); }

std::filesystem::path carpetaImagenes() { return addon::fixeddata::datos().DirectorioImagenes; }
std::filesystem::path carpetaIconos() { return carpetaImagenes() / "iconos" / "iconosPeq"; }

// Translates the text itself through `texto`, so callers pass the untranslated one.
Labelfield* titulo(wxWindow* padre, std::string_view t, wxSize size) {
  auto* l = new Labelfield(padre, wxID_ANY, texto(t), wxDefaultPosition, size, 0);
  l->SetFormatoTextoNormalNegrita();
  return l;
}

// Starts disabled because these fields display a chosen product's text. The field for another
// thickness is the exception: it is enabled whenever the state makes it visible.
Textfield* campo(wxWindow* padre, wxSize size) {
  auto* t = new Textfield(padre, {.size = size});
  t->SetFormatoTextoNormal();
  t->Disable();
  return t;
}

// Five icons of one row, each with a placeholder picture of its own, hidden.
std::array<wxStaticBitmap*, 5> iconos(wxWindow* padre) {
  std::array<wxStaticBitmap*, 5> r{};
  for (wxStaticBitmap*& i : r)
    i = new wxStaticBitmap(padre, wxID_ANY, cargarImagen(carpetaImagenes() / "botonEditarMMPeque.jpg"));
  for (wxStaticBitmap* i : r) i->Hide();
  return r;
}

// Slot i of the view drives control i: an empty slot hides its icon, a filled one shows it with
// its own tooltip.
void mostrarIconos(const std::array<wxStaticBitmap*, 5>& controles,
                   const std::array<std::optional<IconoVista>, 5>& vista) {
  for (std::size_t i = 0; i < controles.size(); ++i) {
    wxStaticBitmap* c = controles[i];
    if (!vista[i]) {
      c->Hide();
      continue;
    }
    if (vista[i]->ruta) {
      const wxBitmap imagen = cargarImagen(*vista[i]->ruta);
      // A slot without a path, or whose image does not load, keeps the bitmap the control already
      // had.
      if (imagen.IsOk()) c->SetBitmap(imagen);
    }
    c->Show();
    // The window takes ownership of the tooltip and drops the previous one, so nothing is deleted
    // here.
    c->SetToolTip(new wxToolTip(utf8(vista[i]->tip)));
  }
}

// A row's five icons in row 2 of its block, one per column, the first indented 8 pixels.
void anadirIconos(wxGridBagSizer* g, const std::array<wxStaticBitmap*, 5>& iconos) {
  for (int i = 0; i < 5; ++i)
    g->Add(iconos[static_cast<std::size_t>(i)], wxGBPosition(2, i), wxGBSpan(1, 1), wxLEFT, i == 0 ? 8 : 2);
}

// A board or finish block: heading and name field over the five icon columns, then its buttons.
void bloque(wxGridBagSizer* g, wxWindow* tituloVentana, wxWindow* campoVentana, wxWindow* editar, wxWindow* masInfo,
            const std::array<wxStaticBitmap*, 5>& iconos) {
  // Heading and field span the five icon columns, which keeps the buttons in columns 5 and 6 clear
  // of the icons below.
  g->Add(tituloVentana, wxGBPosition(0, 0), wxGBSpan(1, 5), wxLEFT, 10);
  g->Add(campoVentana, wxGBPosition(1, 0), wxGBSpan(1, 5), wxLEFT, 10);
  g->Add(editar, wxGBPosition(1, 5), wxGBSpan(1, 1), wxLEFT, 2);
  g->Add(masInfo, wxGBPosition(1, 6), wxGBSpan(1, 1), wxLEFT, 0);
  anadirIconos(g, iconos);
}

}  // namespace

// No measure is needed yet: the controls first show a default state, and cargarDatos fills it in
// later.
PanelOpaco::PanelOpaco(wxWindow* parent) : wxPanel(parent), parent(parent) {
  Centre();
  _init_ctrls();
}

void PanelOpaco::_init_ctrls() {
  const std::filesystem::path imagenes = carpetaImagenes();
  imagenButtonEditar = cargarImagen(imagenes / "botonEditarMMPeque.jpg");
  imagenButtonEditarOver = cargarImagen(imagenes / "botonEditarMMPeque_Over.jpg");
  imagenButtonMasInfo = cargarImagen(imagenes / "botonMasInfo.png");
  imagenButtonMasInfoOver = cargarImagen(imagenes / "botonMasInfo_Over.png");
  imgAis = iconos(this);
  imgPlaca = iconos(this);
  imgAcabado = iconos(this);
  aislamientoTitulo = titulo(this, addon::traducible("Aislamiento"), wxSize(130, 25));
  cmTitulo = titulo(this, addon::traducible("cm"), wxSize(60, 25));
  otroCm = titulo(this, addon::traducible("cm"), wxSize(25, 25));
  otroCm->Hide();
  otroTextCtrl = campo(this, wxSize(65, 30));
  otroTextCtrl->Hide();
  placaTitulo = titulo(this, addon::traducible("Placa"), wxSize(80, 25));
  acabadoTitulo = titulo(this, addon::traducible("Morteros y acabados"), wxSize(160, 25));
  aislamientoTextCtrl = campo(this, wxSize(175, 30));
  cmAislamientoChoice = new Dropdown(this, {.size = wxSize(65, 30)});
  cmAislamientoChoice->SetFormatoNormal();
  cmAislamientoChoice->Bind(wxEVT_CHOICE, &PanelOpaco::onSeleccionarEspesor, this);
  // The button takes the size of its picture, or the default size when the picture did not load,
  // so a missing image still leaves a button. The fixed position lasts only until the sizer places
  // it.
  const auto boton = [this](const wxBitmap& normal, const wxBitmap& over,
                            void (PanelOpaco::*handler)(wxCommandEvent&)) {
    auto* b = new Imagebutton(this, {.bitmap = normal,
                                     .pos = wxPoint(10, 20),
                                     .size = normal.IsOk() ? normal.GetSize() : wxDefaultSize,
                                     .bitmapOver = over});
    b->Bind(wxEVT_BUTTON, handler, this);
    return b;
  };
  editarAislamientoButton = boton(imagenButtonEditar, imagenButtonEditarOver, &PanelOpaco::onEditarAislamientoButton);
  masInfoAislamientoButton =
      boton(imagenButtonMasInfo, imagenButtonMasInfoOver, &PanelOpaco::onMasInfoAislamientoButton);
  placaTextCtrl = campo(this, wxSize(175, 30));
  editarPlacaButton = boton(imagenButtonEditar, imagenButtonEditarOver, &PanelOpaco::onEditarPlacaButton);
  masInfoPlacaButton = boton(imagenButtonMasInfo, imagenButtonMasInfoOver, &PanelOpaco::onMasInfoPlacaButton);
  acabadoTextCtrl = campo(this, wxSize(175, 30));
  editarAcabadoButton = boton(imagenButtonEditar, imagenButtonEditarOver, &PanelOpaco::OnEditarAcabadoButton);
  masInfoAcabadoButton = boton(imagenButtonMasInfo, imagenButtonMasInfoOver, &PanelOpaco::onMasInfoAcabadoButton);
  // Every control must exist by now, because the method uses their pointers without checking them.
  controlViewElementos();
  _init_sizers();
}

void PanelOpaco::_init_sizers() {
  // The three blocks sit side by side in one row of the outer grid, each with a grid of its own,
  // so a wide column in one does not stretch the others.
  boxSizerPpal = new wxBoxSizer(wxVERTICAL);
  gridBagSizerProductos = new wxGridBagSizer(0, 0);
  gridBagSizerProductos1 = new wxGridBagSizer(0, 0);
  gridBagSizerProductos2 = new wxGridBagSizer(0, 0);
  gridBagSizerProductos3 = new wxGridBagSizer(0, 0);
  boxSizerPpal->Add(gridBagSizerProductos, 1, wxALL | wxEXPAND, 10);
  gridBagSizerProductos->Add(gridBagSizerProductos1, wxGBPosition(0, 0), wxGBSpan(1, 1), 0, 0);
  gridBagSizerProductos->Add(gridBagSizerProductos2, wxGBPosition(0, 1), wxGBSpan(1, 1), wxLEFT, 15);
  gridBagSizerProductos->Add(gridBagSizerProductos3, wxGBPosition(0, 2), wxGBSpan(1, 1), wxLEFT, 15);

  // This block is laid out by hand rather than by `bloque`: the thickness list takes column 5 and
  // pushes the buttons to 6 and 7. The field for another thickness goes under the list in row 2,
  // beside the icons in columns 0 to 4.
  wxGridBagSizer* g = gridBagSizerProductos1;
  g->Add(aislamientoTitulo, wxGBPosition(0, 0), wxGBSpan(1, 5), wxLEFT, 9);
  g->Add(cmTitulo, wxGBPosition(0, 5), wxGBSpan(1, 1), wxLEFT, 2);
  g->Add(aislamientoTextCtrl, wxGBPosition(1, 0), wxGBSpan(1, 5), wxLEFT, 8);
  g->Add(cmAislamientoChoice, wxGBPosition(1, 5), wxGBSpan(1, 1), wxLEFT, 2);
  g->Add(editarAislamientoButton, wxGBPosition(1, 6), wxGBSpan(1, 1), wxLEFT, 2);
  g->Add(masInfoAislamientoButton, wxGBPosition(1, 7), wxGBSpan(1, 1), wxLEFT, 0);
  g->Add(otroTextCtrl, wxGBPosition(2, 5), wxGBSpan(1, 1), wxLEFT, 0);
  g->Add(otroCm, wxGBPosition(2, 6), wxGBSpan(1, 1), wxLEFT, 2);
  anadirIconos(g, imgAis);

  bloque(gridBagSizerProductos2, placaTitulo, placaTextCtrl, editarPlacaButton, masInfoPlacaButton, imgPlaca);
  bloque(gridBagSizerProductos3, acabadoTitulo, acabadoTextCtrl, editarAcabadoButton, masInfoAcabadoButton, imgAcabado);
  // The panel now owns the outer sizer, and through it the nested ones, so the sizer members are
  // only for access and must not be deleted.
  SetSizer(boxSizerPpal);
}

// Looked up in the state on each call instead of being kept, so it follows a change of the
// selected measure. Callers get a valid reference or an InternalError.
const addon::MedidaFabricante& PanelOpaco::medida() const {
  const addon::MedidaFabricante* m = addon::estado().medidaSeleccionada;
  if (m == nullptr) throw core::InternalError("PanelOpaco: no hay medida");
  return *m;
}

// Has to run before anything that ends in mostrarEspesores, which overwrites both controls from
// the state and would discard what the user chose or typed.
void PanelOpaco::leerEspesor() {
  estadoPanel.espesorElegido = cmAislamientoChoice->GetSelection();
  estadoPanel.textoOtro = otroTextCtrl->GetValue().utf8_string();
}

void PanelOpaco::mostrarEspesores() {
  std::vector<ParDropdown> pares;
  for (const Par& p : estadoPanel.espesores) pares.emplace_back(utf8(p.clave), utf8(p.etiqueta));
  // Replacing the entries drops the old selection, so the chosen index is set again from the state
  // further down.
  cmAislamientoChoice->SetItems(pares);
  // 65 pixels wide, or wider when the theme would cut a thickness ("10.0") short.
  cmAislamientoChoice->InvalidateBestSize();
  // The best size is recomputed for the new entries: a best width of 72 gives 72, one of 50 gives
  // 65. The new minimum shows at the next Layout, which controlViewElementos runs right after this
  // method in both of its callers.
  cmAislamientoChoice->SetMinSize(wxSize(std::max(65, cmAislamientoChoice->GetBestSize().GetWidth()), 30));
  // A negative index means no thickness is chosen, and the list is then left without a selection.
  if (estadoPanel.espesorElegido >= 0) cmAislamientoChoice->SetSelection(estadoPanel.espesorElegido);
  otroTextCtrl->SetValue(utf8(estadoPanel.textoOtro));
}

// Writes the product texts and the visibility of the controls from a view computed afresh. The
// thickness list and the typed value are left alone, as mostrarEspesores writes those. The ui::
// prefix is required, because this method's own name hides the free function.
void PanelOpaco::controlViewElementos() {
  const VistaPanelOpaco v = ui::controlViewElementos(estadoPanel, carpetaIconos());
  aislamientoTextCtrl->SetValue(utf8(estadoPanel.textoAislamiento));
  placaTextCtrl->SetValue(utf8(estadoPanel.textoPlaca));
  acabadoTextCtrl->SetValue(utf8(estadoPanel.textoAcabado));
  editarAislamientoButton->Show(v.aislamiento.editar);
  masInfoAislamientoButton->Show(v.aislamiento.masInfo);
  mostrarIconos(imgAis, v.aislamiento.iconos);
  // The board and finish rows can disappear as a whole, heading and field included. The insulation
  // row has no such flag, so only its buttons and icons change.
  placaTitulo->Show(v.placa.fila);
  placaTextCtrl->Show(v.placa.fila);
  editarPlacaButton->Show(v.placa.editar);
  masInfoPlacaButton->Show(v.placa.masInfo);
  mostrarIconos(imgPlaca, v.placa.iconos);
  acabadoTitulo->Show(v.acabado.fila);
  acabadoTextCtrl->Show(v.acabado.fila);
  editarAcabadoButton->Show(v.acabado.editar);
  masInfoAcabadoButton->Show(v.acabado.masInfo);
  mostrarIconos(imgAcabado, v.acabado.iconos);
  otroTextCtrl->Show(v.otro);
  otroTextCtrl->Enable(v.otro);
  otroCm->Show(v.otro);
  // Hidden controls give up their space in the sizers, so positions must be worked out again after
  // the changes above.
  Layout();
}

// The state comes first, since both display steps read it; the view goes last because its Layout
// also applies the list's new width.
void PanelOpaco::cargarDatos() {
  ui::cargarDatos(estadoPanel, medida());
  mostrarEspesores();
  controlViewElementos();
}

// Typing in the thickness field triggers nothing in this panel, so the field is read here;
// otherwise the measure would be completed with an older text.
void PanelOpaco::completarMedida(addon::MedidaFabricante& m) {
  leerEspesor();
  completarMedidaOpaca(addon::estado(), m, estadoPanel);
}

// Without a selected measure or a current set the answer is an empty list, where medida() would
// throw.
std::vector<orm::Model*> PanelOpaco::elementosElegidos() const {
  const addon::EstadoComplemento& e = addon::estado();
  if (e.medidaSeleccionada == nullptr || e.conjunto == nullptr) return {};
  return elementosPorDefecto(*e.medidaSeleccionada, *e.conjunto);
}

void PanelOpaco::onSeleccionarEspesor(wxCommandEvent&) {
  protegido(this, [this] {
    // otroVisible answers from the state, so the new selection must be copied there first. The
    // entries themselves do not change, which is why only the extra field and its unit are
    // updated.
    leerEspesor();
    const bool otro = estadoPanel.otroVisible();
    otroTextCtrl->Show(otro);
    otroTextCtrl->Enable(otro);
    otroCm->Show(otro);
    Layout();
  });
}

std::vector<EntradaEspesor> PanelOpaco::crearListaChoicesEspesorAislamiento(const addon::Producto& producto) const {
  return ui::crearListaChoicesEspesorAislamiento(producto);
}

void PanelOpaco::cargarAislamientoSeleccionado(addon::Producto* producto) {
  protegido(this, [this, producto] {
    // The thickness on screen goes into the state before the logic handles the new product, and
    // only then is the list rebuilt from the result.
    leerEspesor();
    ui::cargarAislamientoSeleccionado(estadoPanel, medida(), producto);
    mostrarEspesores();
    controlViewElementos();
  });
}

// The board does not touch the thickness controls, so they are neither read nor rewritten, and a
// value being typed stays in its field.
void PanelOpaco::cargarPlacaSeleccionado(addon::ProductoPlaca* placa) {
  protegido(this, [this, placa] {
    ui::cargarPlacaSeleccionado(estadoPanel, medida(), placa);
    controlViewElementos();
  });
}

// Unlike the other two loading methods this one does not ask for medida(), so it does not depend
// on a selected measure.
void PanelOpaco::cargarAcabadoSeleccionado(addon::ProductoAcabado* acabado) {
  protegido(this, [this, acabado] {
    ui::cargarAcabadoSeleccionado(estadoPanel, acabado);
    controlViewElementos();
  });
}

void PanelOpaco::onEditarAislamientoButton(wxCommandEvent&) {
  protegido(this, [this] {
    otroTextCtrl->Hide();
    otroTextCtrl->Disable();
    otroCm->Hide();
    abrirSelector(ProductoOpaco::Aislamiento);
  });
}

void PanelOpaco::onEditarPlacaButton(wxCommandEvent&) {
  protegido(this, [this] { abrirSelector(ProductoOpaco::Placa); });
}

void PanelOpaco::OnEditarAcabadoButton(wxCommandEvent&) {
  protegido(this, [this] { abrirSelector(ProductoOpaco::Acabado); });
}

// The picker goes over the step's frame (the parent of the body the panel is in), on the panel's
// offer of that kind with its current choice.
void PanelOpaco::abrirSelector(ProductoOpaco tipo) {
  wxWindow* marco = parent->GetParent();
  switch (tipo) {
    case ProductoOpaco::Aislamiento:
      // The callback keeps `this`, so the panel has to outlive the picker. The same holds for the
      // other two kinds.
      frameSeleccionAislamiento = abrirSeleccionProducto<addon::Producto>(
          marco, estadoPanel.listadoProductos, estadoPanel.aislamientoSeleccionado,
          [this](addon::Producto& p) { cargarAislamientoSeleccionado(&p); });
      break;
    case ProductoOpaco::Placa:
      frameSeleccionPlaca = abrirSeleccionProducto<addon::ProductoPlaca>(
          marco, estadoPanel.listadoPlacas, estadoPanel.placaSeleccionado,
          [this](addon::ProductoPlaca& p) { cargarPlacaSeleccionado(&p); });
      break;
    case ProductoOpaco::Acabado:
      frameSeleccionAcabado = abrirSeleccionProducto<addon::ProductoAcabado>(
          marco, estadoPanel.listadoAcabados, estadoPanel.acabadoSeleccionado,
          [this](addon::ProductoAcabado& p) { cargarAcabadoSeleccionado(&p); });
      break;
  }
}

// Each case returns once it has opened the sheet of the chosen product. Leaving the switch
// therefore means that this kind has no product, and the notice at the end says so.
void PanelOpaco::masInfo(ProductoOpaco tipo) {
  protegido(this, [this, tipo] {
    switch (tipo) {
      case ProductoOpaco::Aislamiento:
        if (estadoPanel.aislamientoSeleccionado)
          return abrirFichaProducto(parent, fichaProducto(*estadoPanel.aislamientoSeleccionado));
        break;
      case ProductoOpaco::Placa:
        if (estadoPanel.placaSeleccionado)
          return abrirFichaProducto(parent, fichaProducto(*estadoPanel.placaSeleccionado));
        break;
      case ProductoOpaco::Acabado:
        if (estadoPanel.acabadoSeleccionado)
          return abrirFichaProducto(parent, fichaProducto(*estadoPanel.acabadoSeleccionado));
        break;
    }
    avisar(avisoSinProducto(tipo), kAviso);
  });
}

void PanelOpaco::onMasInfoAislamientoButton(wxCommandEvent&) { masInfo(ProductoOpaco::Aislamiento); }
void PanelOpaco::onMasInfoPlacaButton(wxCommandEvent&) { masInfo(ProductoOpaco::Placa); }
void PanelOpaco::onMasInfoAcabadoButton(wxCommandEvent&) { masInfo(ProductoOpaco::Acabado); }

// The parent window owns the new panel and destroys it with its other children. The result is a
// plain wxWindow, so a caller that needs the PanelParteEspecificaOpaca side has to cast to it.
wxWindow* nuevoPanelOpaco(wxWindow* parent) { return new PanelOpaco(parent); }

}  // namespace ui
