// The product data sheet window.
#include "ui/panels/caracteristicas_producto.hpp"

#include <wx/utils.h>

#include <algorithm>
#include <exception>

#include "addon/fixeddata.hpp"
#include "addon/traduccion.hpp"
#include "ui/logica/cierre.hpp"
#include "ui/logica/huecos.hpp"
#include "ui/widgets/formato.hpp"
#include "ui/widgets/mensajes.hpp"
#include "ui/widgets/modal.hpp"

namespace ui {
namespace {

// Builds the product sheet from its own copy of the product's data and runs it as a modal window
// over its parent. abrirFichaProducto creates it, the constructor lays out the controls once, and
// from then on only the more-information button and the close box act. The button lets masInfo
// choose between browser, document and notice. Documents go through one opener shared by all
// sheets, which setAbridorDocumento replaces; closing hands modality back to the parent.
wxString wx(const std::string& texto) { return wxString::FromUTF8(texto); }

bool abrirConSuAplicacion(const std::string& ruta) { return wxLaunchDefaultApplication(wxString::FromUTF8(ruta)); }

// The static is built on the first call with the default opener. It is returned by reference, so
// the button and setAbridorDocumento work on the same object.
AbridorDocumento& abridor() {
  static AbridorDocumento a = abrirConSuAplicacion;
  return a;
}

}  // namespace

// The base is built before the members, so the title has to read `ficha`, not `producto`; the move
// into `producto` comes after that read and leaves the name intact for it.
CaracteristicasProducto::CaracteristicasProducto(wxWindow* parent, FichaProducto ficha)
    : Basewindow(parent, wxID_ANY, wx(addon::traducir(core::Mensaje(kCaracteristicas, {ficha.nombre}))),
                 wxDefaultPosition, wxSize(880, 400), wxDEFAULT_FRAME_STYLE | wxFRAME_FLOAT_ON_PARENT),
      producto(std::move(ficha)),
      parent(parent) {
  CentreOnParent(wxBOTH);
  _init_ctrls();
  Bind(wxEVT_CLOSE_WINDOW, &CaracteristicasProducto::OnCloseWindow, this);
}

void CaracteristicasProducto::_init_ctrls() {
  const auto& fijos = addon::fixeddata::datos();
  imagenButtonMasInfo = cargarImagen(fijos.DirectorioImagenes / "botonMasInfoGrande.png");
  imagenButtonMasInfoOver = cargarImagen(fijos.DirectorioImagenes / "botonMasInfoGrande_Over.png");
  vbox = new wxBoxSizer(wxVERTICAL);
  vbox->Add(-1, 20);

  auto* hbox1 = new wxBoxSizer(wxHORIZONTAL);
  // The heading uses the same message as the window title but takes `nombreCabecera`, where the
  // title takes `nombre`.
  nombreText =
      new Labelfield(this, wxID_ANY, wx(addon::traducir(core::Mensaje(kCaracteristicas, {producto.nombreCabecera}))));
  nombreText->SetFormatoTextoTitulo();
  hbox1->Add(nombreText, 1, wxEXPAND | wxRIGHT, 10);
  // A bitmap that failed to load has no size to ask for, so the button then falls back to the
  // default size.
  buttonMasInfo =
      new Imagebutton(this, {.bitmap = imagenButtonMasInfo,
                             .size = imagenButtonMasInfo.IsOk() ? imagenButtonMasInfo.GetSize() : wxDefaultSize,
                             .bitmapOver = imagenButtonMasInfoOver});
  buttonMasInfo->Bind(wxEVT_BUTTON, &CaracteristicasProducto::OnButtonMasInfo, this);
  // The button is created even without an address, so `buttonMasInfo` is not null after
  // construction. Hidden, it gets no room from the sizer and the heading takes the full width.
  if (producto.url.empty()) buttonMasInfo->Hide();
  hbox1->Add(buttonMasInfo, 0, wxRIGHT, 10);
  vbox->Add(hbox1, 0, wxLEFT | wxRIGHT | wxEXPAND, 10);
  vbox->Add(-1, 10);

  gridBagSizerTituloDescripcion = new wxGridBagSizer(0, 0);
  gridBagSizerTituloDescripcion->SetCols(2);
  gridBagSizerTituloDescripcion->SetRows(2);
  tituloDescripcionImagen =
      new wxStaticBitmap(this, wxID_ANY, cargarImagen(fijos.DirectorioImagenes / "imagenTexto_p.png"),
                         wxDefaultPosition, wxSize(56, 15), 0, "tituloDescripcionImagen");
  tituloDescripcionText = new Labelfield(this, wxID_ANY, wx(addon::traducir(kDescripcion)), wxDefaultPosition,
                                         wxSize(200, 25), 0, "tituloDescripcionText");
  tituloDescripcionText->SetFormatoTextoTitulo();
  tituloDescripcionLinea = new wxStaticBitmap(this, wxID_ANY, cargarImagen(fijos.DirectorioImagenes / "linea.png"),
                                              wxDefaultPosition, wxSize(336, 16), 0, "tituloDescripcionLinea");
  gridBagSizerTituloDescripcion->Add(tituloDescripcionImagen, wxGBPosition(0, 0), wxGBSpan(1, 1), 0, 0);
  gridBagSizerTituloDescripcion->Add(tituloDescripcionText, wxGBPosition(0, 1), wxGBSpan(1, 1), wxLEFT, 20);
  // The rule fills the second row across both columns, under the icon and the title.
  gridBagSizerTituloDescripcion->Add(tituloDescripcionLinea, wxGBPosition(1, 0), wxGBSpan(1, 2), 0, 0);
  vbox->Add(gridBagSizerTituloDescripcion, 0, wxLEFT | wxRIGHT | wxEXPAND, 0);
  vbox->Add(-1, 20);

  auto* hbox3 = new wxBoxSizer(wxHORIZONTAL);
  memoriaText = new Labelfield(this, wxID_ANY, wx(producto.memoria));
  memoriaText->SetFormatoTextoNormal();
  hbox3->Add(memoriaText, 1, wxEXPAND | wxLEFT | wxRIGHT, 10);
  if (!producto.imagen.empty()) {
    wxBitmap imagen = cargarImagen(fijos.DirectorioImagenesDoc / producto.imagen);
    // A picture the download has not left (or left unreadable) shows the add-on's placeholder.
    if (!imagen.IsOk()) imagen = cargarImagen(fijos.DirectorioImagenes / "imagenNoDisponible.png");
    imagenProducto = new wxStaticBitmap(this, wxID_ANY, imagen);
    hbox3->Add(imagenProducto, 0, wxRIGHT, 10);
  }
  // A long description is wrapped to the room beside the picture: the window does not scroll.
  const int margenes = 2 * 10 + 2 * 10 + (imagenProducto ? imagenProducto->GetBestSize().x + 10 : 0);
  // The margins are the row's two borders of 10, the text's two of 10, and the picture with its
  // right border. With a client width of 870 and a picture 200 wide they come to 20 + 20 + 210 =
  // 250, so the text wraps at 620. The minimum of 100 keeps a very wide picture from driving the
  // width to zero or below.
  memoriaText->Wrap(std::max(100, GetClientSize().x - margenes));
  vbox->Add(hbox3, 0, wxLEFT | wxRIGHT | wxEXPAND, 10);
  vbox->Add(-1, 20);
  SetSizer(vbox);
  Layout();
}

void CaracteristicasProducto::OnButtonMasInfo(wxCommandEvent&) {
  const MasInfo destino = masInfo(producto.url, addon::fixeddata::datos().DirectorioImagenesDoc);
  switch (destino.destino) {
    case DestinoMasInfo::Navegador:
      abrirEnlace(destino.direccion);
      return;
    case DestinoMasInfo::Documento: {
      bool abierto = false;
      try {
        // An opener that throws counts the same as one that returns false: both end in the notice
        // below, which shows the product's own `url` and not the resolved path.
        abierto = abridor()(destino.direccion);
      } catch (const std::exception&) {
        abierto = false;
      }
      if (!abierto) avisar(addon::traducir(core::Mensaje(kDocumentoNoDisponible, {producto.url})), kAviso, true);
      return;
    }
    case DestinoMasInfo::Aviso:
      avisar(destino.aviso, kAviso, true);
      return;
  }
}

void CaracteristicasProducto::OnCloseWindow(wxCloseEvent&) {
  // The order matters: the sheet gives up its modality before it is destroyed, and only then does
  // the parent become modal. The parent is copied first, so the last step reads nothing from the
  // destroyed sheet.
  wxWindow* padre = parent;
  try {
    MakeModal(this, false);
    Destroy();
    MakeModal(padre, true);
  } catch (const std::exception&) {
    // No window to hand modality to: the sheet still goes, and every window stays enabled.
    Destroy();
  }
}

// No pointer to the frame is kept: it lives until OnCloseWindow destroys it.
void abrirFichaProducto(wxWindow* parent, FichaProducto producto) {
  abrirModal(new CaracteristicasProducto(parent, std::move(producto)));
}

// The previous opener is moved out before the new one goes in, so the caller can put it back
// later. An empty function is accepted: calling it throws std::bad_function_call, which
// OnButtonMasInfo turns into its notice.
AbridorDocumento setAbridorDocumento(AbridorDocumento nuevo) {
  AbridorDocumento anterior = std::move(abridor());
  abridor() = std::move(nuevo);
  return anterior;
}

}  // namespace ui
