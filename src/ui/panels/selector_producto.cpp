// The product picker window.
#include "ui/panels/selector_producto.hpp"

#include <wx/image.h>
#include <wx/sizer.h>

#include "addon/fixeddata.hpp"
#include "addon/traduccion.hpp"
#include "ui/widgets/formato.hpp"
#include "ui/widgets/mensajes.hpp"

namespace ui {
namespace {

// Shows the offered products as a one-column list with pictures and reports the line confirmed.
// The constructor takes an empty panel from Stepshell as its body and _init_lista fills it from
// `lista`, one row for each entry and in the same order, so a row number is also the entry's
// index. Continue, a double click and Enter all end in OnButtonSiguiente, which closes the window
// and then calls back.
wxString wx(std::string_view texto) { return wxString::FromUTF8(texto.data(), texto.size()); }

// The product's picture (the placeholder when it has none or it cannot be read), fitted into the
// list's picture size on white.
wxBitmap miniatura(const std::string& imagen) {
  const auto& fijos = addon::fixeddata::datos();
  wxBitmap b;
  if (!imagen.empty()) b = cargarImagen(fijos.DirectorioImagenesDoc / imagen);
  if (!b.IsOk()) b = cargarImagen(fijos.DirectorioImagenes / "imagenNoDisponible.png");
  const int ancho = WizardSeleccionProducto::kAnchoImagen;
  const int alto = WizardSeleccionProducto::kAltoImagen;
  wxImage lienzo(ancho, alto);
  // A new wxImage is black, so the canvas is painted white before the picture goes on it.
  lienzo.SetRGB(wxRect(0, 0, ancho, alto), 255, 255, 255);
  if (b.IsOk()) {
    wxImage i = b.ConvertToImage();
    // The smaller ratio keeps the whole picture inside without distortion. A 192 × 96 picture
    // gives min(0.5, 0.75) = 0.5, becomes 96 × 48 and is pasted at (0, 12). The floor of 1 below
    // serves very long pictures: 960 × 5 scales by 0.1 and its height would round down to 0.
    const double escala = std::min(double(ancho) / i.GetWidth(), double(alto) / i.GetHeight());
    const int w = std::max(1, int(i.GetWidth() * escala));
    const int h = std::max(1, int(i.GetHeight() * escala));
    i.Rescale(w, h, wxIMAGE_QUALITY_HIGH);
    // Paste leaves out masked pixels, so the transparent parts show the white canvas.
    if (i.HasAlpha()) i.ConvertAlphaToMask();
    lienzo.Paste(i, (ancho - w) / 2, (alto - h) / 2);
  }
  return wxBitmap(lienzo);
}

}  // namespace

WizardSeleccionProducto::WizardSeleccionProducto(wxWindow* parent, ListaSeleccion lista,
                                                 std::function<void(std::size_t)> alConfirmar)
    : Stepshell(
          parent, [](wxWindow* marco, const std::optional<FabricaPanel>&) { return new wxPanel(marco); }, std::nullopt,
          wx(addon::traducir(kTituloSeleccionProducto)), wxSize(600, 520)),
      lista(std::move(lista)),
      alConfirmar_(std::move(alConfirmar)),
      imagenes_(kAnchoImagen, kAltoImagen, false) {
  _init_lista();
}

void WizardSeleccionProducto::_init_lista() {
  panelCuerpo->SetBackgroundColour(*wxWHITE);
  tituloText = new Labelfield(panelCuerpo, wxID_ANY, wx(addon::traducir(kSeleccioneProducto)));
  tituloText->SetFormatoTextoNormalNegrita();
  listadoProductos = new wxListCtrl(panelCuerpo, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                    wxLC_REPORT | wxLC_NO_HEADER | wxLC_SINGLE_SEL);
  // SetImageList does not pass ownership: the pictures stay in this window's `imagenes_`.
  listadoProductos->SetImageList(&imagenes_, wxIMAGE_LIST_SMALL);
  listadoProductos->InsertColumn(0, wxString());
  for (std::size_t i = 0; i < lista.entradas.size(); ++i) {
    const int imagen = imagenes_.Add(miniatura(lista.entradas[i].imagen));
    listadoProductos->InsertItem(long(i), wx(lista.entradas[i].nombre), imagen);
  }
  if (lista.marcada) {
    const long fila = long(*lista.marcada);
    listadoProductos->SetItemState(fila, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                                   wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    listadoProductos->EnsureVisible(fila);
  }
  listadoProductos->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent& e) { OnButtonSiguiente(e); });
  listadoProductos->Bind(wxEVT_SIZE, [this](wxSizeEvent& e) {
    // The single column follows the list's width but never goes under 50 pixels: 560 gives 550,
    // and 40 gives 50. Skip lets the control handle the resize as well.
    listadoProductos->SetColumnWidth(0, std::max(50, e.GetSize().x - 10));
    e.Skip();
  });

  auto* columna = new wxBoxSizer(wxVERTICAL);
  columna->Add(tituloText, 0, wxLEFT | wxTOP | wxRIGHT, 20);
  columna->Add(listadoProductos, 1, wxEXPAND | wxALL, 20);
  panelCuerpo->SetSizer(columna);
  Layout();
}

std::optional<std::size_t> WizardSeleccionProducto::elegida() const {
  const long fila = listadoProductos->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
  if (fila < 0) return std::nullopt;
  return std::size_t(fila);
}

void WizardSeleccionProducto::OnButtonSiguiente(wxCommandEvent&) {
  protegido(this, [this] {
    const std::optional<std::size_t> i = elegida();
    if (!i) return;
    // The picker goes first: the opener takes the choice as the modal window again.
    const std::function<void(std::size_t)> alConfirmar = alConfirmar_;
    funcionCerrarPantalla();
    alConfirmar(*i);
  });
}

}  // namespace ui
