// The result panel.
#include "ui/panels/outcomeview.hpp"

#include <wx/sizer.h>

#include "addon/estado.hpp"
#include "addon/fixeddata.hpp"
#include "addon/traduccion.hpp"
#include "ui/widgets/formato.hpp"

namespace ui {
namespace {

// Builds a still picture of one result in a single pass: the constructor that takes a set computes
// its result against the state's auxiliary project and delegates to the other, which turns the
// result into texts before any control exists. _init_ctrls then loads the pictures and stacks the
// title, a grid of captions and values, and the notices that have text in one column. Nothing is
// refreshed afterwards, so a changed set needs a new panel. The helper here reads its text as
// UTF-8, which the accented labels need.
wxString wx(const std::string& texto) { return wxString::FromUTF8(texto); }

}  // namespace

// The result is computed before the base panel is constructed, so an exception from resultadoMM
// leaves no half-built child on the parent window.
Outcomeview::Outcomeview(wxWindow* parent, const model::ConjuntoMedidaMejora& conjunto)
    : Outcomeview(parent, resultados::resultadoMM(conjunto, addon::estado().proyectoAuxiliar)) {}

Outcomeview::Outcomeview(wxWindow* parent, const resultados::ResultadoMM& resultado)
    : wxPanel(parent), parent(parent), textos(textosResultado(resultado)) {
  Centre();
  _init_ctrls();
}

void Outcomeview::_init_ctrls() {
  const auto& carpeta = addon::fixeddata::datos().DirectorioImagenes;
  // The letter's enum value is the index, both here and where the shown picture is picked, so the
  // values in kLetras have to stay below the array's size.
  for (tarvo::Letra l : tarvo::kLetras)
    imagenesNota[static_cast<std::size_t>(l)] = cargarImagen(carpeta / ui::imagenNota(l));

  auto* columna = new wxBoxSizer(wxVERTICAL);
  // Three rows by two columns with 50 pixels between the columns. The grid fills row by row, so
  // the Add calls below must keep alternating caption and value.
  auto* rejilla = new wxGridSizer(3, 2, 0, 50);
  gridBagSizerTituloDescripcion = new wxGridBagSizer(0, 0);
  gridBagSizerTituloDescripcion->SetCols(2);
  gridBagSizerTituloDescripcion->SetRows(2);

  tituloDescripcionImagen =
      new wxStaticBitmap(this, wxID_ANY, wxBitmap(wx((carpeta / "imagenTexto_p.png").string()), wxBITMAP_TYPE_PNG),
                         wxDefaultPosition, wxSize(56, 15), 0, "tituloDescripcionImagen");
  tituloDescripcionText =
      new Labelfield(this, wxID_ANY, wx(addon::traducir("Resultados al implementar las medidas de mejora")),
                     wxDefaultPosition, wxSize(500, 25), 0, "tituloDescripcionText");
  tituloDescripcionText->SetFormatoTextoTitulo();
  tituloDescripcionLinea =
      new wxStaticBitmap(this, wxID_ANY, wxBitmap(wx((carpeta / "linea.png").string()), wxBITMAP_TYPE_PNG),
                         wxDefaultPosition, wxSize(550, 16), 0, "tituloDescripcionLinea");
  gridBagSizerTituloDescripcion->Add(tituloDescripcionImagen, wxGBPosition(0, 0), wxGBSpan(1, 1), wxLEFT, 10);
  gridBagSizerTituloDescripcion->Add(tituloDescripcionText, wxGBPosition(0, 1), wxGBSpan(1, 1), wxLEFT, 15);
  // The rule spans three columns though the sizer was given two.
  gridBagSizerTituloDescripcion->Add(tituloDescripcionLinea, wxGBPosition(1, 0), wxGBSpan(1, 3), 0, 0);
  columna->Add(gridBagSizerTituloDescripcion, 0, wxLEFT | wxRIGHT | wxEXPAND, 0);
  columna->Add(-1, 5);

  auto* captionNota = new Labelfield(this, -1, wx(addon::traducir("Calificación energética del edificio mejorado")));
  captionNota->SetFormatoTextoNormal();
  // No letter stands for a set without one: the list's "-" does, and the notice below says why.
  wxWindow* nota = nullptr;
  // Either branch leaves its control in `nota`, so the grid takes a picture or a label in the same
  // cell.
  if (textos.letra) {
    notaMostrada = new wxStaticBitmap(this, wxID_ANY, imagenesNota[static_cast<std::size_t>(*textos.letra)]);
    nota = notaMostrada;
  } else {
    sinNota = new Labelfield(this, wxID_ANY, wx(std::string(kSinValor)), wxDefaultPosition, wxDefaultSize, 0, "sinNota");
    sinNota->SetFormatoTextoNormalNegrita();
    nota = sinNota;
  }
  auto* captionAhorro = new Labelfield(this, -1, wx(addon::traducir("Ahorro energético anual (€)")));
  captionAhorro->SetFormatoTextoNormal();
  textoAhorro = new Labelfield(this, -1, wx(textos.ahorro));
  textoAhorro->SetFormatoTextoNormalNegrita();
  auto* captionIncremento = new Labelfield(this, -1, wx(addon::traducir("Incremento del valor del inmueble (€)")));
  captionIncremento->SetFormatoTextoNormal();
  textoIncremento = new Labelfield(this, -1, wx(textos.incremento));
  textoIncremento->SetFormatoTextoNormalNegrita();

  const int caption = wxALIGN_CENTRE_VERTICAL | wxALIGN_LEFT | wxLEFT;
  const int valor = wxALIGN_CENTRE;
  rejilla->Add(captionNota, 0, caption, 20);
  rejilla->Add(nota, 0, valor, 0);
  rejilla->Add(captionAhorro, 0, caption, 20);
  rejilla->Add(textoAhorro, 0, valor, 0);
  rejilla->Add(captionIncremento, 0, caption, 20);
  rejilla->Add(textoIncremento, 0, valor, 0);
  columna->Add(rejilla, 0, wxLEFT, 10);
  // Each notice within the rule's width, under the figures it speaks of.
  const auto aviso = [&](const std::string& texto, const char* nombre) -> Labelfield* {
    // An empty text adds neither label nor spacer, and the member that receives the result stays
    // null.
    if (texto.empty()) return nullptr;
    auto* l = new Labelfield(this, wxID_ANY, wx(texto), wxDefaultPosition, wxDefaultSize, 0, nombre);
    l->SetFormatoTextoPequeno();
    // Wrapped after the small font is set, since the line breaks are measured with the label's
    // current font.
    l->Wrap(540);
    columna->Add(-1, 8);
    columna->Add(l, 0, wxLEFT | wxRIGHT, 20);
    return l;
  };
  // Each call appends to the column, so the order of the calls is the order on screen.
  avisoCalificacion = aviso(textos.avisoCalificacion, "avisoCalificacion");
  avisoCostes = aviso(textos.avisoCostes, "avisoCostes");
  avisoAnalisis = aviso(textos.avisoAnalisis, "avisoAnalisis");
  SetSizer(columna);
}

}  // namespace ui
