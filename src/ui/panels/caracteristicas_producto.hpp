// The product data sheet: one catalogue product's name, description and picture, and the button to
// its web page or document, over the step panel that opened it.
#pragma once

#include <wx/bitmap.h>
#include <wx/gbsizer.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>

#include <functional>
#include <string>

#include "ui/logica/ficha_producto.hpp"
#include "ui/widgets/basewindow.hpp"
#include "ui/widgets/imagebutton.hpp"
#include "ui/widgets/labelfield.hpp"

namespace ui {

// 880 × 400, centred on `parent`, built hidden and not modal (abrirFichaProducto opens it). Its
// close releases its modality, destroys it and makes `parent` modal again.
class CaracteristicasProducto : public Basewindow {
 public:
  CaracteristicasProducto(wxWindow* parent, FichaProducto producto);

  const FichaProducto producto;
  wxWindow* const parent;
  wxBitmap imagenButtonMasInfo;
  wxBitmap imagenButtonMasInfoOver;
  wxBoxSizer* vbox = nullptr;
  Labelfield* nombreText = nullptr;
  Imagebutton* buttonMasInfo = nullptr;
  wxGridBagSizer* gridBagSizerTituloDescripcion = nullptr;
  wxStaticBitmap* tituloDescripcionImagen = nullptr;
  Labelfield* tituloDescripcionText = nullptr;
  wxStaticBitmap* tituloDescripcionLinea = nullptr;
  Labelfield* memoriaText = nullptr;
  // The product's picture (a placeholder when its file cannot be read); null for a product without.
  wxStaticBitmap* imagenProducto = nullptr;

  // The product's web page in the browser, or its document in its own application (see masInfo);
  // anything else is a notice. The sheet stays open.
  void OnButtonMasInfo(wxCommandEvent& event);
  void OnCloseWindow(wxCloseEvent& event);

 private:
  void _init_ctrls();
};

// Shows the sheet over `parent` and makes it modal.
void abrirFichaProducto(wxWindow* parent, FichaProducto producto);

// The opener of a product document (by default the desktop's application for its type, started
// without a shell); false when it could not be opened. Returns the one it replaces.
using AbridorDocumento = std::function<bool(const std::string& ruta)>;
AbridorDocumento setAbridorDocumento(AbridorDocumento abridor);

}  // namespace ui
