// The result panel: the rating letter, the yearly saving and the value increase of one rated set.
#pragma once

#include <wx/bitmap.h>
#include <wx/gbsizer.h>
#include <wx/panel.h>
#include <wx/statbmp.h>

#include <array>

#include "resultados/resultado_mm.hpp"
#include "ui/logica/resultado.hpp"
#include "ui/widgets/labelfield.hpp"

namespace model {
class ConjuntoMedidaMejora;
}

namespace ui {

// A plain display: it reads the set's result once, when built.
class Outcomeview : public wxPanel {
 public:
  // The result of `conjunto` as the read side gives it (against the state's untouched project).
  Outcomeview(wxWindow* parent, const model::ConjuntoMedidaMejora& conjunto);
  Outcomeview(wxWindow* parent, const resultados::ResultadoMM& resultado);

  wxWindow* const parent;
  const TextosResultado textos;
  // The seven letters' pictures, A to G, all loaded whichever is shown.
  std::array<wxBitmap, tarvo::kLetras.size()> imagenesNota;
  wxGridBagSizer* gridBagSizerTituloDescripcion = nullptr;
  wxStaticBitmap* tituloDescripcionImagen = nullptr;
  Labelfield* tituloDescripcionText = nullptr;
  wxStaticBitmap* tituloDescripcionLinea = nullptr;
  // The letter shown (null for a set without one, which shows `sinNota`, "-") and the two figures'
  // texts.
  wxStaticBitmap* notaMostrada = nullptr;
  Labelfield* sinNota = nullptr;
  Labelfield* textoAhorro = nullptr;
  Labelfield* textoIncremento = nullptr;
  // Why the set has no letter when the host could not rate its improved building; null otherwise.
  Labelfield* avisoCalificacion = nullptr;
  // What the figures are when the host prices the set by a cost row of its own; null otherwise.
  Labelfield* avisoCostes = nullptr;
  // Why the value increase is "-" when the set's service life gives no year to analyse; null otherwise.
  Labelfield* avisoAnalisis = nullptr;

 private:
  void _init_ctrls();
};

}  // namespace ui
