// The glazing panel: its controls, its sizer tree and the forwarding of each action to its model.
#include "ui/panels/glazingstep.hpp"

#include <algorithm>

#include "addon/estado.hpp"
#include "addon/fixeddata.hpp"
#include "addon/traduccion.hpp"
#include "ui/logica/cierre.hpp"
#include "ui/logica/ficha_producto.hpp"
#include "ui/panels/caracteristicas_producto.hpp"
#include "ui/panels/frame.hpp"
#include "ui/panels/selector_producto.hpp"
#include "ui/widgets/formato.hpp"
#include "ui/widgets/mensajes.hpp"
#include "ui/widgets/modal.hpp"
#include "ui/widgets/stepshell.hpp"

namespace ui {
namespace {

// The length is passed along because a string_view need not end in a null character.
wxString wx(std::string_view texto) { return wxString::FromUTF8(texto.data(), texto.size()); }
wxString traducido(std::string_view texto) { return wx(addon::traducir(texto)); }

std::vector<ParDropdown> pares(const EntradasDesplegable& entradas) {
  std::vector<ParDropdown> r;
  for (const auto& [clave, etiqueta] : entradas) r.emplace_back(wx(clave), wx(etiqueta));
  return r;
}

// The widest figure the value fields are first made for: the catalogue's U and g have two decimals.
constexpr std::string_view kCifraMasAncha = "0.00";

// `minimo`: a text the field is kept wide enough for, whatever it shows.
void mostrarTexto(Textfield* t, const TextoFila& f, std::string_view minimo = {}) {
  const wxString texto = wx(f.texto);
  // `mostrar` goes through all rows after a single click. The comparison leaves fields whose text
  // has not changed alone.
  if (t->GetValue() != texto) t->SetValue(texto);
  // A name or figure wider than the field makes it grow: what decides the choice shows whole. The
  // field's own margins are known once it is on screen: it is measured again each time.
  t->crecerPara(texto);
  // The second call keeps room for the minimum when the shown text is shorter or empty: a blank U
  // field stays wide enough for "0.00", so the columns do not shift once a figure appears.
  if (!minimo.empty()) t->crecerPara(wx(minimo));
  t->Show(f.visible);
}

// The add-on's main window the step was opened over, through the windows that opened it; null when
// it was opened over none.
const wxWindow* ventanaDelComplemento(const wxWindow* w) {
  // The search starts at `w` itself and climbs through the parents. A frame's parent is the window
  // it was opened on, so the climb goes past the step's own frame to the windows beneath it.
  for (; w != nullptr; w = w->GetParent())
    if (dynamic_cast<const FrameFabricante*>(w) != nullptr) return w;
  return nullptr;
}

// The widest name of a row's offer, for its name field to show it whole.
template <class P>
wxString nombreMasAncho(const std::vector<P*>& productos, const wxWindow& medidor) {
  // Names are compared by their width in pixels in the measuring control's font, not by their
  // number of letters. Null products are skipped, the first of two equally wide names is kept, and
  // an empty offer gives an empty text, which asks for no extra room.
  wxString ancho;
  for (const P* p : productos)
    if (p != nullptr && medidor.GetTextExtent(wx(p->nombre)).x > medidor.GetTextExtent(ancho).x) ancho = wx(p->nombre);
  return ancho;
}

}  // namespace

// The model is built in the initialiser list because `_init_ctrls` already reads its rows and
// drop-down entries. The constructor creates the controls but does not show the model's values in
// them: that happens in `cargarDatos`, which must be called afterwards.
PanelWizard3ParteEspecifica::PanelWizard3ParteEspecifica(wxWindow* parent, bool creandoMedida)
    : wxPanel(parent),
      parent(parent),
      modelo(std::make_unique<ModeloPanelHuecos>(entornoPanelHuecos(addon::estado(), creandoMedida))) {
  SetBackgroundColour(*wxWHITE);
  Centre();
  _init_ctrls();
}

// This sizer is not part of the tree under `boxSizerPpal`, so the window does not delete it along
// with its main sizer. It is released here, while the tick field it holds still exists: the
// panel's child controls are destroyed later, by the base class.
PanelWizard3ParteEspecifica::~PanelWizard3ParteEspecifica() { gridBagSizerProductos0.reset(); }

// The order matters. The images come first because all rows share them, the titles must exist
// before `_init_sizers` places them, and the sizers must exist before `construirFila` adds the
// rows' controls to them.
void PanelWizard3ParteEspecifica::_init_ctrls() {
  const auto& carpeta = addon::fixeddata::datos().DirectorioImagenes;
  imagenButtonEditar = cargarImagen(carpeta / "botonEditarMMPeque.jpg");
  imagenButtonEditarOver = cargarImagen(carpeta / "botonEditarMMPeque_Over.jpg");
  imagenButtonMasInfo = cargarImagen(carpeta / "botonMasInfo.png");
  imagenButtonMasInfoOver = cargarImagen(carpeta / "botonMasInfo_Over.png");

  // wxRB_GROUP starts a new radio group here, and the second button, created next without that
  // style, joins it. Creating another radio button between them would change the group.
  opcion1RadioButton = new Radiofield(this, {.label = traducido(kOpcionTodas), .style = wxRB_GROUP});
  opcion1RadioButton->SetFormatoPequeno();
  opcion1RadioButton->Bind(wxEVT_RADIOBUTTON, &PanelWizard3ParteEspecifica::OnOpcion1RadioButton, this);
  opcion2RadioButton = new Radiofield(this, {.label = traducido(kOpcionPorOrientacion)});
  opcion2RadioButton->SetFormatoPequeno();
  opcion2RadioButton->Bind(wxEVT_RADIOBUTTON, &PanelWizard3ParteEspecifica::OnOpcion2RadioButton, this);
  opcion2RadioButton->Hide();
  opcion2RadioButton->Disable();

  const auto titulo = [this](std::string_view texto, wxSize tamano) {
    auto* l = new Labelfield(this, wxID_ANY, texto.empty() ? wxString() : traducido(texto), wxDefaultPosition, tamano);
    l->SetFormatoTextoNormalNegrita();
    // A title whose text is wider than its size in the desktop's font keeps the whole text on one line.
    const wxSize medida = l->GetTextExtent(l->GetLabel());
    if (medida.x > tamano.x) l->SetMinSize(wxSize(medida.x, tamano.y));
    return l;
  };
  aspectoTitulo = titulo(kTituloAspecto, {130, 25});
  aspectoTitulo->Hide();
  // Besides being a title-like control, this one gives the struts in `construirFila` their size, 1
  // × 30, and its visibility decides whether they start out shown.
  vacioText = titulo("", {1, 30});
  vacioText->Hide();
  vidrioTitulo = titulo(kTituloVidrio, {130, 25});
  marcoTitulo = titulo(kTituloMarco, {65, 25});
  estanqueidadTitulo = titulo(kTituloEstanqueidad, {100, 25});
  UvidrioTitulo = titulo(kTituloUvidrio, {40, 25});
  factorSolarTitulo = titulo(kTituloFactorSolar, {30, 25});
  UventanaTitulo = titulo(kTituloUventana, {45, 25});
  vacioTituloPorOrientacion = titulo("", {130, 25});
  aspectoTituloPorOrientacion = titulo(kTituloAspecto, {130, 25});
  vidrioTituloPorOrientacion = titulo(kTituloVidrio, {130, 25});
  marcoTituloPorOrientacion = titulo(kTituloMarco, {65, 25});
  estanqueidadTituloPorOrientacion = titulo(kTituloEstanqueidad, {100, 25});
  UvidrioTituloPorOrientacion = titulo(kTituloUvidrio, {40, 25});
  factorSolarTituloPorOrientacion = titulo(kTituloFactorSolar, {30, 25});
  UventanaTituloPorOrientacion = titulo(kTituloUventana, {45, 25});

  _init_sizers();

  // The outer row of the all-orientations block; the tick fields' column has no cell in it.
  gridBagSizerProductos->Add(gridBagSizerProductos01, wxGBPosition(0, 0), wxDefaultSpan, wxLEFT, 10);
  gridBagSizerProductos->Add(gridBagSizerProductos1, wxGBPosition(0, 1), wxDefaultSpan, wxLEFT, 0);
  gridBagSizerProductos->Add(gridBagSizerProductos2, wxGBPosition(0, 2), wxDefaultSpan, wxLEFT, 10);
  gridBagSizerProductos->Add(gridBagSizerProductos3, wxGBPosition(0, 3), wxDefaultSpan, wxLEFT, 10);
  gridBagSizerProductos->Add(gridBagSizerProductos4, wxGBPosition(0, 4), wxDefaultSpan, wxLEFT, 10);
  // The per-orientation table; the values' column starts 15 pixels into the airtightness one.
  gridBarSizerProductosPorOrientacion->Add(gridBagSizerProductos0PorOrientacion, wxGBPosition(0, 0), wxDefaultSpan,
                                           wxLEFT, 20);
  gridBarSizerProductosPorOrientacion->Add(gridBagSizerProductos01PorOrientacion, wxGBPosition(0, 1), wxDefaultSpan,
                                           wxLEFT, 0);
  gridBarSizerProductosPorOrientacion->Add(gridBagSizerProductos1PorOrientacion, wxGBPosition(0, 2), wxDefaultSpan,
                                           wxLEFT, 0);
  gridBarSizerProductosPorOrientacion->Add(gridBagSizerProductos2PorOrientacion, wxGBPosition(0, 3), wxDefaultSpan,
                                           wxLEFT, 10);
  gridBarSizerProductosPorOrientacion->Add(gridBagSizerProductos3PorOrientacion, wxGBPosition(0, 4), wxDefaultSpan,
                                           wxLEFT, 10);
  gridBarSizerProductosPorOrientacion->Add(gridBagSizerProductos4PorOrientacion, wxGBPosition(0, 5), wxDefaultSpan,
                                           wxLEFT, -15);

  listadoOrientacionesQueTienenQueAparecer = modelo->listadoOrientacionesQueTienenQueAparecer();
  // The model's rows are "Todas" and those listed above, in the panel's order: row r of the table.
  int contadorFila = 0;
  // Counting starts at 0 with "Todas", which has a block of its own and ignores the number. With
  // two orientations the rows get 0, 1 and 2, so the table's rows are 1 and 2, and row 0 stays
  // free for the titles already placed there. wxGridBagSizer does not accept two items in one
  // cell.
  for (const FilaPanelHuecos& fila : modelo->filas()) construirFila(fila, contadorFila++);
  SetSizer(boxSizerPpal, false);
}

// Sizers belong to the sizer they are added to, and the main one belongs to the panel. The inner
// grids are created loose here and get their owner when `_init_ctrls` adds them to the two outer
// grids; `gridBagSizerProductos0` alone stays outside and is held by its own pointer.
void PanelWizard3ParteEspecifica::_init_sizers() {
  boxSizerPpal = new wxBoxSizer(wxVERTICAL);
  const auto rejilla = [] { return new wxGridBagSizer(0, 0); };
  gridBagSizerProductos = rejilla();
  gridBagSizerProductos0.reset(rejilla());
  gridBagSizerProductos01 = rejilla();
  gridBagSizerProductos1 = rejilla();
  gridBagSizerProductos2 = rejilla();
  gridBagSizerProductos3 = rejilla();
  gridBagSizerProductos4 = rejilla();
  gridBarSizerProductosPorOrientacion = rejilla();
  gridBagSizerProductos0PorOrientacion = rejilla();
  gridBagSizerProductos01PorOrientacion = rejilla();
  gridBagSizerProductos1PorOrientacion = rejilla();
  gridBagSizerProductos2PorOrientacion = rejilla();
  gridBagSizerProductos3PorOrientacion = rejilla();
  gridBagSizerProductos4PorOrientacion = rejilla();

  boxSizerPpal->Add(opcion1RadioButton, 0, wxLEFT | wxRIGHT | wxBOTTOM | wxEXPAND, 10);
  boxSizerPpal->Add(gridBagSizerProductos, 1, wxEXPAND, 10);
  boxSizerPpal->Add(opcion2RadioButton, 0, wxALL | wxEXPAND, 10);
  // The proportions 1 and 10 share out the height that the radio buttons leave, as far as the
  // minimum heights allow: of 110 pixels the all-orientations block gets 10 and this table 100.
  boxSizerPpal->Add(gridBarSizerProductosPorOrientacion, 10, wxALL | wxEXPAND, 0);

  const wxGBPosition titulos(0, 0);
  gridBagSizerProductos0PorOrientacion->Add(vacioTituloPorOrientacion, titulos, wxGBSpan(1, 1), wxBOTTOM, 0);
  gridBagSizerProductos01PorOrientacion->Add(aspectoTituloPorOrientacion, titulos, wxGBSpan(1, 1), wxLEFT, 25);
  gridBagSizerProductos1PorOrientacion->Add(vidrioTituloPorOrientacion, titulos, wxGBSpan(1, 1),
                                            wxALIGN_CENTER_HORIZONTAL, 0);
  gridBagSizerProductos2PorOrientacion->Add(marcoTituloPorOrientacion, titulos, wxGBSpan(1, 1),
                                            wxALIGN_CENTER_HORIZONTAL, 0);
  gridBagSizerProductos3PorOrientacion->Add(estanqueidadTituloPorOrientacion, titulos, wxGBSpan(1, 1), wxBOTTOM, 0);
  gridBagSizerProductos4PorOrientacion->Add(UvidrioTituloPorOrientacion, wxGBPosition(0, 0), wxGBSpan(1, 1), wxLEFT, 5);
  gridBagSizerProductos4PorOrientacion->Add(factorSolarTituloPorOrientacion, wxGBPosition(0, 1), wxGBSpan(1, 1), wxLEFT,
                                            10);
  gridBagSizerProductos4PorOrientacion->Add(UventanaTituloPorOrientacion, wxGBPosition(0, 2), wxGBSpan(1, 1), wxLEFT,
                                            5);
  SetSizer(boxSizerPpal, false);
}

// Builds one row's controls, records them under the orientation key and places them, either in the
// "Todas" block or in row `contadorFila` of the table. The event handlers copy the key instead of
// holding on to `fila`, because they run long after this call, and they find their controls again
// through `controles`.
void PanelWizard3ParteEspecifica::construirFila(const FilaPanelHuecos& fila, int contadorFila) {
  const std::string& orientacion = fila.orientacion;
  const wxString clave = wx(orientacion);
  const bool todas = orientacion == kFilaTodas;
  ControlesFilaHuecos c;
  if (todas) {
    // "Todas" has nothing to tick, yet it gets a control so that `orientacionCheckBox` is not null
    // in any row: `mostrarFila` sets its value without testing the pointer.
    c.orientacionCheckBox = new Tickfield(this, {.size = wxSize(0, 0), .stringId = clave});
    // It has no look of its own: shown, the toolkit would be asked to draw a tick box in no room.
    c.orientacionCheckBox->Hide();
  } else {
    // The orientation key is a word of the host's: the host translates it.
    c.orientacionCheckBox = new Tickfield(this, {.label = wx(addon::nombreOrientacion(orientacion)),
                                                 .size = wxSize(150, 25),
                                                 .name = "orientacionCheckBox",
                                                 .stringId = clave});
    c.orientacionCheckBox->SetFormatoNormal();
    c.orientacionCheckBox->Bind(wxEVT_CHECKBOX,
                                [this, orientacion](wxCommandEvent&) { OnEditarCheckOrientacion(orientacion); });
  }
  c.aspectoChoice =
      new Dropdown(this, {.size = wxSize(160, 30), .choices = pares(fila.listadoAspectoChoices), .stringId = clave});
  c.aspectoChoice->SetFormatoNormal();
  c.aspectoChoice->crecerParaEntradas();
  c.aspectoChoice->Hide();
  c.aspectoChoice->Bind(wxEVT_CHOICE, [this, orientacion](wxCommandEvent&) { OnAspectoChoice(orientacion); });
  const auto texto = [&](wxSize tamano, const char* nombre) {
    auto* t = new Textfield(this, {.size = tamano, .name = nombre, .stringId = clave});
    t->SetFormatoTextoNormal();
    // The product names and figures cannot be typed. They change through the picker and the model,
    // and `mostrarTexto` copies them into these fields.
    t->Disable();
    return t;
  };
  const auto boton = [&](const wxBitmap& imagen, const wxBitmap& encima) {
    // An image that could not be loaded has no size to ask for, so the button then falls back on
    // the toolkit's default size.
    return new Imagebutton(this, {.bitmap = imagen,
                                  .size = imagen.IsOk() ? imagen.GetSize() : wxDefaultSize,
                                  .bitmapOver = encima,
                                  .stringId = clave});
  };
  c.vidrioTextCtrl = texto({150, 30}, "vidrioTextCtrl");
  c.editarVidrioButton = boton(imagenButtonEditar, imagenButtonEditarOver);
  c.editarVidrioButton->Bind(wxEVT_BUTTON, [this, orientacion](wxCommandEvent&) { OnEditarVidrioButton(orientacion); });
  c.masInfoVidrioButton = boton(imagenButtonMasInfo, imagenButtonMasInfoOver);
  c.masInfoVidrioButton->Bind(wxEVT_BUTTON,
                              [this, orientacion](wxCommandEvent&) { OnMasInfoVidrioButton(orientacion); });
  c.marcoTextCtrl = texto({150, 30}, "marcoTextCtrl");
  c.editarMarcoButton = boton(imagenButtonEditar, imagenButtonEditarOver);
  c.editarMarcoButton->Bind(wxEVT_BUTTON, [this, orientacion](wxCommandEvent&) { OnEditarMarcoButton(orientacion); });
  c.masInfoMarcoButton = boton(imagenButtonMasInfo, imagenButtonMasInfoOver);
  c.masInfoMarcoButton->Bind(wxEVT_BUTTON, [this, orientacion](wxCommandEvent&) { OnMasInfoMarcoButton(orientacion); });
  // No handler is bound to this drop-down, so the model is not told when the user picks another
  // entry. The control itself holds the current answer, and `eleccionesHuecos` reads it from
  // there.
  c.estanqueidadChoice =
      new Dropdown(this, {.size = wxSize(100, 30), .choices = pares(modelo->choicesEstanqueidad()), .stringId = clave});
  c.estanqueidadChoice->SetFormatoNormal();
  c.estanqueidadChoice->crecerParaEntradas();
  c.UvidrioTextCtrl = texto({40, 30}, "UvidrioTextCtrl");
  c.factorSolarTextCtrl = texto({40, 30}, "factorSolarTextCtrl");
  c.UventanaTextCtrl = texto({40, 30}, "UventanaTextCtrl");
  // Sized from the start for what the row offers, so that picking a product does not move the rows.
  c.vidrioTextCtrl->crecerPara(nombreMasAncho(fila.listadoVidrios, *c.vidrioTextCtrl));
  c.marcoTextCtrl->crecerPara(nombreMasAncho(fila.listadoMarcos, *c.marcoTextCtrl));
  for (Textfield* cifra : {c.UvidrioTextCtrl, c.factorSolarTextCtrl, c.UventanaTextCtrl})
    cifra->crecerPara(wx(kCifraMasAncha));
  controles[orientacion] = c;
  // The aspect list was filled a moment ago from this same row, so its reload count is recorded as
  // already applied. The remembered selections start out empty, which makes the first
  // `mostrarFila` select whatever non-empty value the model holds.
  aplicado_[orientacion] = {.recargasAspecto = fila.recargasAspecto};

  if (todas) {
    gridBagSizerProductos0->Add(c.orientacionCheckBox, wxGBPosition(0, 0), wxGBSpan(1, 1), wxLEFT | wxTOP, 5);
    gridBagSizerProductos01->Add(aspectoTitulo, wxGBPosition(0, 0), wxGBSpan(1, 3), wxLEFT, 15);
    gridBagSizerProductos01->Add(c.aspectoChoice, wxGBPosition(1, 0), wxGBSpan(1, 1), wxLEFT, 0);
    const auto producto = [](wxGridBagSizer* s, Labelfield* t, int columnas, wxWindow* texto, wxWindow* editar,
                             wxWindow* masInfo) {
      s->Add(t, wxGBPosition(0, 0), wxGBSpan(1, columnas), wxALIGN_CENTER_HORIZONTAL, 10);
      s->Add(texto, wxGBPosition(1, 0), wxGBSpan(1, 1), wxLEFT, 10);
      s->Add(editar, wxGBPosition(1, 1), wxGBSpan(1, 1), wxLEFT, 4);
      s->Add(masInfo, wxGBPosition(1, 2), wxGBSpan(1, 1), wxLEFT, 0);
    };
    producto(gridBagSizerProductos1, vidrioTitulo, 3, c.vidrioTextCtrl, c.editarVidrioButton, c.masInfoVidrioButton);
    // The frame's title spans a fourth column that holds no control.
    producto(gridBagSizerProductos2, marcoTitulo, 4, c.marcoTextCtrl, c.editarMarcoButton, c.masInfoMarcoButton);
    gridBagSizerProductos3->Add(estanqueidadTitulo, wxGBPosition(0, 0), wxGBSpan(1, 3), wxLEFT, 10);
    gridBagSizerProductos3->Add(c.estanqueidadChoice, wxGBPosition(1, 0), wxGBSpan(1, 3), wxLEFT, 10);
    gridBagSizerProductos4->Add(UvidrioTitulo, wxGBPosition(0, 0), wxGBSpan(1, 1), wxLEFT, 5);
    gridBagSizerProductos4->Add(factorSolarTitulo, wxGBPosition(0, 1), wxGBSpan(1, 1), wxLEFT, 15);
    gridBagSizerProductos4->Add(UventanaTitulo, wxGBPosition(0, 2), wxGBSpan(1, 1), wxLEFT, 5);
    gridBagSizerProductos4->Add(c.UvidrioTextCtrl, wxGBPosition(1, 0), wxGBSpan(1, 1), wxLEFT, 5);
    gridBagSizerProductos4->Add(c.factorSolarTextCtrl, wxGBPosition(1, 1), wxGBSpan(1, 1), wxLEFT, 5);
    gridBagSizerProductos4->Add(c.UventanaTextCtrl, wxGBPosition(1, 2), wxGBSpan(1, 1), wxLEFT, 5);
    return;
  }
  // Each group of columns is a separate grid, so nothing but equal row heights keeps one
  // orientation's controls in line across them. Hidden controls take no room in a sizer, and a row
  // without its controls would collapse in one grid and not in its neighbour; the struts prevent
  // that.
  const int r = contadorFila;
  // Every row of the five right-hand sub-sizers is at least a strut high while vacioText shows.
  const auto puntal = [&](wxGridBagSizer* s) {
    // The strut sits in column 3, to the right of the text and its two buttons in columns 0 to 2.
    // At 30 pixels plus the 5 above it, it holds the row at 35 or more. The sizer owns the item,
    // and `puntales` merely keeps a pointer for showing and hiding it.
    wxSizerItem* p =
        s->Add(vacioText->GetSize().x, vacioText->GetSize().y, wxGBPosition(r, 3), wxGBSpan(1, 1), wxTOP, 5);
    p->Show(vacioText->IsShown());
    puntales.push_back(p);
  };
  gridBagSizerProductos0PorOrientacion->Add(c.orientacionCheckBox, wxGBPosition(r, 0), wxGBSpan(1, 1), wxTOP, 10);
  gridBagSizerProductos01PorOrientacion->Add(c.aspectoChoice, wxGBPosition(r, 0), wxGBSpan(1, 1), wxTOP, 5);
  puntal(gridBagSizerProductos01PorOrientacion);
  const auto producto = [&](wxGridBagSizer* s, wxWindow* texto, wxWindow* editar, wxWindow* masInfo) {
    s->Add(texto, wxGBPosition(r, 0), wxGBSpan(1, 1), wxTOP, 5);
    s->Add(editar, wxGBPosition(r, 1), wxGBSpan(1, 1), wxTOP | wxLEFT, 5);
    s->Add(masInfo, wxGBPosition(r, 2), wxGBSpan(1, 1), wxTOP, 5);
    puntal(s);
  };
  producto(gridBagSizerProductos1PorOrientacion, c.vidrioTextCtrl, c.editarVidrioButton, c.masInfoVidrioButton);
  producto(gridBagSizerProductos2PorOrientacion, c.marcoTextCtrl, c.editarMarcoButton, c.masInfoMarcoButton);
  // The drop-down spans columns 0 to 2, as wide as the text and buttons of the product grids,
  // which leaves column 3 for the strut here too.
  gridBagSizerProductos3PorOrientacion->Add(c.estanqueidadChoice, wxGBPosition(r, 0), wxGBSpan(1, 3), wxTOP, 5);
  puntal(gridBagSizerProductos3PorOrientacion);
  gridBagSizerProductos4PorOrientacion->Add(c.UvidrioTextCtrl, wxGBPosition(r, 0), wxGBSpan(1, 1), wxTOP, 5);
  gridBagSizerProductos4PorOrientacion->Add(c.factorSolarTextCtrl, wxGBPosition(r, 1), wxGBSpan(1, 1), wxTOP, 5);
  gridBagSizerProductos4PorOrientacion->Add(c.UventanaTextCtrl, wxGBPosition(r, 2), wxGBSpan(1, 1), wxTOP | wxLEFT, 5);
  puntal(gridBagSizerProductos4PorOrientacion);
}

// The struts are bare sizer items without a window, so hiding `vacioText` does not hide them and
// they are switched one by one. The change is seen at the next layout, which `mostrar` runs.
void PanelWizard3ParteEspecifica::mostrarVacio(bool mostrar) {
  vacioText->Show(mostrar);
  for (wxSizerItem* p : puntales) p->Show(mostrar);
}

// Copies one row of the model into its controls. The row must have been built by `construirFila`,
// since `at` throws for an unknown key. `aplicado_` remembers what was last put into the
// drop-downs, so that they are touched only when the model's side has changed.
void PanelWizard3ParteEspecifica::mostrarFila(const FilaPanelHuecos& f) {
  const ControlesFilaHuecos& c = controles.at(f.orientacion);
  Aplicado& a = aplicado_[f.orientacion];
  c.orientacionCheckBox->SetValue(f.orientacionCheckBox.marcada);
  c.orientacionCheckBox->Show(f.orientacionCheckBox.visible && f.orientacion != kFilaTodas);
  // The model counts its reloads of the aspect list, and a different count means the entries must
  // be replaced. Replacing them loses the control's selection, so the remembered one is cleared:
  // if the aspect was "A" before and after the reload, the test below still finds "A" different
  // from empty and selects it again.
  if (f.recargasAspecto != a.recargasAspecto) {
    c.aspectoChoice->SetItems(pares(f.listadoAspectoChoices));
    c.aspectoChoice->crecerParaEntradas();
    a.recargasAspecto = f.recargasAspecto;
    a.aspecto.clear();
  }
  if (f.aspectoChoice.seleccion != a.aspecto) {
    c.aspectoChoice->SetStringSelectionValue(wx(f.aspectoChoice.seleccion));
    a.aspecto = f.aspectoChoice.seleccion;
  }
  c.aspectoChoice->Show(f.aspectoChoice.visible);
  // The comparison is with the value last applied, not with what the control shows, because the
  // user's pick does not reach the model. If the model said "A" and the user has since chosen "B",
  // both sides here are still "A" and the "B" survives the redraw.
  if (f.estanqueidadChoice.seleccion != a.estanqueidad) {
    c.estanqueidadChoice->SetStringSelectionValue(wx(f.estanqueidadChoice.seleccion));
    a.estanqueidad = f.estanqueidadChoice.seleccion;
  }
  c.estanqueidadChoice->Show(f.estanqueidadChoice.visible);
  mostrarTexto(c.vidrioTextCtrl, f.vidrioTextCtrl);
  mostrarTexto(c.marcoTextCtrl, f.marcoTextCtrl);
  mostrarTexto(c.UvidrioTextCtrl, f.UvidrioTextCtrl, kCifraMasAncha);
  mostrarTexto(c.factorSolarTextCtrl, f.factorSolarTextCtrl, kCifraMasAncha);
  mostrarTexto(c.UventanaTextCtrl, f.UventanaTextCtrl, kCifraMasAncha);
  c.editarVidrioButton->Show(f.editarVidrioButton.visible);
  c.masInfoVidrioButton->Show(f.masInfoVidrioButton.visible);
  c.editarMarcoButton->Show(f.editarMarcoButton.visible);
  c.masInfoMarcoButton->Show(f.masInfoMarcoButton.visible);
}

// Brings the whole panel in line with the model: visibility and values first, then the layout,
// then the frame's size. The handlers that change a choice end here, redrawing all rows instead of
// working out which ones the change touched.
void PanelWizard3ParteEspecifica::mostrar() {
  opcion1RadioButton->Show(modelo->opcion1Visible());
  mostrarVacio(modelo->vacioTextVisible());
  const TitulosHuecos& t = modelo->titulos();
  aspectoTitulo->Show(t.aspectoTitulo);
  vidrioTitulo->Show(t.vidrioTitulo);
  marcoTitulo->Show(t.marcoTitulo);
  estanqueidadTitulo->Show(t.estanqueidadTitulo);
  UvidrioTitulo->Show(t.UvidrioTitulo);
  factorSolarTitulo->Show(t.factorSolarTitulo);
  UventanaTitulo->Show(t.UventanaTitulo);
  vacioTituloPorOrientacion->Show(t.vacioTituloPorOrientacion);
  aspectoTituloPorOrientacion->Show(t.aspectoTituloPorOrientacion);
  vidrioTituloPorOrientacion->Show(t.vidrioTituloPorOrientacion);
  marcoTituloPorOrientacion->Show(t.marcoTituloPorOrientacion);
  estanqueidadTituloPorOrientacion->Show(t.estanqueidadTituloPorOrientacion);
  UvidrioTituloPorOrientacion->Show(t.UvidrioTituloPorOrientacion);
  factorSolarTituloPorOrientacion->Show(t.factorSolarTituloPorOrientacion);
  UventanaTituloPorOrientacion->Show(t.UventanaTituloPorOrientacion);
  for (const FilaPanelHuecos& f : modelo->filas()) mostrarFila(f);
  // The steps and their order come from `kRelayoutPanel`. They run after the rows are updated
  // because sizers measure what is visible at that moment, and a layout made earlier would leave
  // room for controls that have just been hidden.
  for (PasoRelayout paso : kRelayoutPanel) {
    switch (paso) {
      case PasoRelayout::SetSizerAndFit:
        // This is the sizer the panel already has. Passing false tells the toolkit not to delete
        // the previous one, and the call fits the panel to its new content.
        SetSizerAndFit(boxSizerPpal, false);
        break;
      case PasoRelayout::Layout:
        Layout();
        break;
      case PasoRelayout::Refresh:
        Refresh();
        break;
      case PasoRelayout::LayoutParent:
        parent->Layout();
        break;
      case PasoRelayout::RefreshParent:
        parent->Refresh();
        break;
      case PasoRelayout::FitInsideParent:
        // Recomputes the scrollable area from the panel's new size; without it the scroll bars
        // would still match the rows as they were before the change.
        parent->FitInside();
        break;
    }
  }
  // Rows wider than the step's frame widen it, as far as the add-on's window and the screen let
  // them; beyond, the body scrolls.
  crecerHastaContenido(parent, ventanaDelComplemento(this));
  // Messages come last because each box holds up this method until it is answered, and by then the
  // panel behind it already shows the new state.
  for (const std::string& aviso : modelo->tomarAvisos()) avisar(aviso, kAviso, true);
}

void PanelWizard3ParteEspecifica::cargarDatos() {
  modelo->cargarDatos();
  // A radio group always has one selected: the load says which.
  if (modelo->opcion1())
    opcion1RadioButton->SetValue(true);
  else
    opcion2RadioButton->SetValue(true);
  mostrar();
}

// Starts from the model's choices and replaces the airtightness in them with what the drop-downs
// show, since user picks there are not forwarded. The "Todas" row must have been built, as its
// lookup is not tested; an orientation without controls keeps the model's value.
EleccionesHuecos PanelWizard3ParteEspecifica::eleccionesHuecos() const {
  EleccionesHuecos e = modelo->elecciones();
  const auto estanqueidad = [this](std::string_view orientacion) {
    return controles.find(orientacion)->second.estanqueidadChoice->GetStringSelection().utf8_string();
  };
  e.filaTodas.estanqueidad = estanqueidad(kFilaTodas);
  for (auto& [orientacion, fila] : e.filas)
    if (controles.contains(orientacion)) fila.estanqueidad = estanqueidad(orientacion);
  return e;
}

void PanelWizard3ParteEspecifica::OnOpcion1RadioButton(wxCommandEvent&) {
  protegido(this, [this] {
    modelo->OnOpcion1RadioButton();
    mostrar();
  });
}

void PanelWizard3ParteEspecifica::OnOpcion2RadioButton(wxCommandEvent&) {
  protegido(this, [this] {
    modelo->OnOpcion2RadioButton();
    mostrar();
  });
}

void PanelWizard3ParteEspecifica::OnEditarCheckOrientacion(const std::string& clave) {
  protegido(this, [&] {
    // The event arrives after the box has changed, so `GetValue` is the new state. The model
    // decides what follows from it, and the redraw writes the model's answer back into the box.
    modelo->OnEditarCheckOrientacion(clave, controles.at(clave).orientacionCheckBox->GetValue());
    mostrar();
  });
}

void PanelWizard3ParteEspecifica::OnAspectoChoice(const std::string& clave) {
  protegido(this, [&] {
    const std::string aspecto = controles.at(clave).aspectoChoice->GetStringSelection().utf8_string();
    // The control already shows the new aspect, so it is recorded as applied before the model is
    // told. Should the model keep "A" after the user picked "B", the redraw finds "A" different
    // from the recorded "B" and puts "A" back; without this line it would compare "A" with "A" and
    // leave "B" on screen.
    aplicado_[clave].aspecto = aspecto;
    modelo->OnAspectoChoice(clave, aspecto);
    mostrar();
  });
}

// `abierto` is the member in which the caller keeps the picker's window, one for glass and one for
// frames. The call returns while the picker is open, so the callback captures the panel alone and
// not `selector`, which may be gone by then.
void PanelWizard3ParteEspecifica::abrirSelector(const SelectorHuecos& selector, WizardSeleccionProducto*& abierto) {
  // Over the step's frame; the answer comes back once the picker has handed modality back to it.
  abierto = abrirSeleccionProducto<const addon::ProductoComun>(wxGetTopLevelParent(this), selector.listadoProductos,
                                                               selector.productoSeleccionado,
                                                               [this](const addon::ProductoComun& elegido) {
                                                                 // The callback runs after the handler that opened
                                                                 // the picker has returned, outside that handler's
                                                                 // `protegido`, so it needs its own.
                                                                 protegido(this, [&] {
                                                                   // Only the product is passed. Which row it is for,
                                                                   // and whether it is a glass or a frame, the model
                                                                   // has to know from the edit call that produced the
                                                                   // selector.
                                                                   modelo->cargarProductoSeleccionado(&elegido);
                                                                   MakeModal(this, true);
                                                                   mostrar();
                                                                 });
                                                               });
}

void PanelWizard3ParteEspecifica::OnEditarVidrioButton(const std::string& clave) {
  // The model's call is evaluated first: if it throws, no picker is opened and the member keeps
  // its previous value.
  protegido(this, [&] { abrirSelector(modelo->OnEditarVidrioButton(clave), frameSeleccionVidrio); });
}

void PanelWizard3ParteEspecifica::OnEditarMarcoButton(const std::string& clave) {
  protegido(this, [&] { abrirSelector(modelo->OnEditarMarcoButton(clave), frameSeleccionMarco); });
}

void PanelWizard3ParteEspecifica::OnMasInfoVidrioButton(const std::string& clave) {
  protegido(this, [&] {
    // The model returns either a product or a notice explaining why there is none. The sheet needs
    // the row's own glass record as well, so if either pointer is null the notice is shown
    // instead.
    const MasInfoHuecos r = modelo->OnMasInfoVidrioButton(clave);
    // The glass's sheet is headed by its full name: the row's glass record is read as such.
    if (r.producto != nullptr && modelo->fila(clave).vidrioSeleccionado != nullptr)
      abrirFichaProducto(parent, fichaProducto(*modelo->fila(clave).vidrioSeleccionado));
    else
      avisar(r.aviso, kAviso);
  });
}

void PanelWizard3ParteEspecifica::OnMasInfoMarcoButton(const std::string& clave) {
  protegido(this, [&] {
    const MasInfoHuecos r = modelo->OnMasInfoMarcoButton(clave);
    // Unlike the glass, the frame's sheet is made straight from the common product record that the
    // model returned, so one null test is enough.
    if (r.producto != nullptr)
      abrirFichaProducto(parent, fichaProducto(*r.producto));
    else
      avisar(r.aviso, kAviso);
  });
}

}  // namespace ui
