// The floor step 2 and its body.
#include "ui/panels/wizard2_suelo.hpp"

#include <wx/gbsizer.h>
#include <wx/image.h>

#include "addon/estado.hpp"
#include "addon/fixeddata.hpp"
#include "addon/traduccion.hpp"
#include "catalog/lector.hpp"
#include "core/errors.hpp"
#include "ui/logica/textos.hpp"
#include "ui/widgets/formato.hpp"
#include "ui/widgets/mensajes.hpp"

namespace ui {
namespace {

using addon::TipoSolucion;

const wxSize kTamanoImagen(150, 159);

catalog::SolucionesCopiadas solucionesDe(TipoSolucion tipo) {
  return catalog::getSolucionSegunTipo(addon::estado().soluciones, tipo);
}

// `miembro` is a field descriptor of the measure, so one helper serves both the name shown as a
// label and the solution type kept in the radio.
wxString textoDe(const addon::MedidaFabricante& m, const auto& miembro) {
  return wxString::FromUTF8(core::toText(m.value(miembro)));
}

// Fits a picture to the fixed size without keeping its proportions: one of 300 × 159 is squeezed
// to 150 × 159. An invalid bitmap goes back as it came, since it has no image to convert, and one
// already of that size is not resampled.
wxBitmap ajustada(const wxBitmap& b) {
  if (!b.IsOk() || b.GetSize() == kTamanoImagen) return b;
  return wxBitmap(b.ConvertToImage().Rescale(kTamanoImagen.x, kTamanoImagen.y, wxIMAGE_QUALITY_HIGH));
}

}  // namespace

// Looks up the type's identifier, then its entry in the catalogue's listing, then that entry's
// icon file. A miss at any of these leaves `imagen` invalid.
wxBitmap imagenTipoSolucion(TipoSolucion tipo) {
  const addon::EstadoComplemento& e = addon::estado();
  wxBitmap imagen;
  if (const auto id = catalog::getIDTipoSolucionSegunNombre(orm::choiceText(tipo))) {
    const auto it = e.listadoTipoSoluciones.find(*id);
    if (it != e.listadoTipoSoluciones.end() && !it->second.icono.empty())
      imagen = cargarImagen(addon::fixeddata::datos().DirectorioImagenesDoc / it->second.icono);
  }
  // This one test covers an unknown type, an entry not listed, an empty icon name and a picture
  // that did not load.
  if (!imagen.IsOk()) imagen = cargarImagen(addon::fixeddata::datos().DirectorioImagenes / "tipoSinImagen.png");
  return ajustada(imagen);
}

// The order matters: the sizers take the controls made by _init_ctrls, and the selection reads the
// type text stored in the second radio.
Floorstep::Floorstep(wxWindow* parent) : wxPanel(parent), parent(parent) {
  _init_ctrls();
  _init_sizers();
  seleccionarRadioButton();
}

void Floorstep::_init_ctrls() {
  const auto& imagenes = addon::fixeddata::datos().DirectorioImagenes;
  staticBitmapImagenTitulo = new wxStaticBitmap(this, wxID_ANY, cargarImagen(imagenes / "imagenTexto_p.png"));
  staticBitmapLineaTitulo = new wxStaticBitmap(this, wxID_ANY, cargarImagen(imagenes / "linea.png"));
  staticTextTitulo = new Labelfield(this, wxID_ANY, wxString::FromUTF8(addon::traducir("Seleccione")),
                                    wxDefaultPosition, wxSize(120, 25), 0, "staticTextTitulo");
  staticTextTitulo->SetFormatoTextoTitulo();
  solucionesExterior = solucionesDe(TipoSolucion::SueloExterior);
  solucionesInterior = solucionesDe(TipoSolucion::SueloInterior);
  // Checked before front() is called below, which is undefined on an empty list.
  // Wizard2_Suelo::faltaSolucion makes the same test without throwing, so it can be asked before
  // this panel is built.
  if (solucionesExterior.empty() || solucionesInterior.empty())
    throw core::InternalError("Floorstep: el catálogo no tiene las dos soluciones de suelo");
  // The first solution of each list stands for its option: its name becomes the radio's label and
  // its type the radio's `tipo`.
  mm1 = solucionesExterior.front();
  mm2 = solucionesInterior.front();
  radioOpcion1 = new Radiofield(this, {.label = textoDe(*mm1, model::MedidaMejora::nombre),
                                       .name = "radioOpcion1",
                                       .tipo = textoDe(*mm1, addon::MedidaFabricante::tipoSolucion)});
  // Keyed by the type's text and not by the label, so a radio can be found from a measure's
  // solution type.
  diccRB[radioOpcion1->tipo] = radioOpcion1;
  radioOpcion2 = new Radiofield(this, {.label = textoDe(*mm2, model::MedidaMejora::nombre),
                                       .name = "radioOpcion2",
                                       .tipo = textoDe(*mm2, addon::MedidaFabricante::tipoSolucion)});
  diccRB[radioOpcion2->tipo] = radioOpcion2;
  staticBitmapOpcion1 = new wxStaticBitmap(this, wxID_ANY, imagenTipoSolucion(TipoSolucion::SueloExterior),
                                           wxDefaultPosition, kTamanoImagen, 0, "staticBitmapOpcion1");
  staticBitmapImagen2 = new wxStaticBitmap(this, wxID_ANY, imagenTipoSolucion(TipoSolucion::SueloInterior),
                                           wxDefaultPosition, kTamanoImagen, 0, "staticBitmapImagen2");
}

// Stacks the title, the exterior option and the interior option from top to bottom. Each option is
// its radio with its picture underneath.
void Floorstep::_init_sizers() {
  boxSizerPpal = new wxBoxSizer(wxVERTICAL);
  gridBagSizerTitulo = new wxGridBagSizer(0, 0);
  boxSizerOpcion1 = new wxBoxSizer(wxVERTICAL);
  boxSizerOpcion2 = new wxBoxSizer(wxVERTICAL);
  boxSizerPpal->Add(gridBagSizerTitulo, 0, wxTOP, 25);
  boxSizerPpal->Add(boxSizerOpcion1, 0, wxLEFT | wxEXPAND, 15);
  boxSizerPpal->Add(boxSizerOpcion2, 0, wxLEFT, 15);
  gridBagSizerTitulo->Add(staticBitmapImagenTitulo, wxGBPosition(0, 0), wxGBSpan(1, 1), 0, 0);
  gridBagSizerTitulo->Add(staticTextTitulo, wxGBPosition(0, 1), wxGBSpan(1, 1), wxLEFT, 20);
  // Spans both columns, so the line runs under the title picture and the title text.
  gridBagSizerTitulo->Add(staticBitmapLineaTitulo, wxGBPosition(1, 0), wxGBSpan(1, 2), 0, 0);
  boxSizerOpcion1->Add(radioOpcion1, 0, wxALL | wxEXPAND, 5);
  // The picture sits further in than its radio: 15 + 45 = 60 pixels from the panel's left edge,
  // against 15 + 5 = 20 for the radio.
  boxSizerOpcion1->Add(staticBitmapOpcion1, 0, wxLEFT, 45);
  boxSizerOpcion2->Add(radioOpcion2, 0, wxALL | wxEXPAND, 5);
  boxSizerOpcion2->Add(staticBitmapImagen2, 0, wxLEFT, 45);
  // The panel now owns the outer sizer and, through it, the nested ones; none of them is to be
  // deleted by hand.
  SetSizer(boxSizerPpal);
  SetBackgroundColour(*wxWHITE);
}

void Floorstep::seleccionarRadioButton() {
  const addon::MedidaFabricante* m = addon::estado().medidaSeleccionada;
  // The second radio's text is turned back into a type to compare with the measure's. With no
  // measure selected the test stops at `m`, and the exterior option is chosen.
  const bool interior = m && m->choice(addon::MedidaFabricante::tipoSolucion) ==
                                 orm::choiceOf<TipoSolucion>(radioOpcion2->tipo.utf8_string());
  (interior ? radioOpcion2 : radioOpcion1)->SetValue(true);
}

// Unlike seleccionarRadioButton, this has no default: with no measure, or one whose type is
// neither floor solution, the radios stay as they are.
void Floorstep::cargarDatos() {
  const addon::MedidaFabricante* m = addon::estado().medidaSeleccionada;
  if (m == nullptr) return;
  const std::optional<TipoSolucion> tipo = m->choice(addon::MedidaFabricante::tipoSolucion);
  if (tipo == TipoSolucion::SueloExterior) radioOpcion1->SetValue(true);
  if (tipo == TipoSolucion::SueloInterior) radioOpcion2->SetValue(true);
}

// Gives the first floor type the catalogue lacks, exterior before interior: with both lacking, the
// answer is SueloExterior. An empty result means both lists have the entry that Floorstep takes
// from them.
std::optional<TipoSolucion> Wizard2_Suelo::faltaSolucion() {
  for (TipoSolucion tipo : {TipoSolucion::SueloExterior, TipoSolucion::SueloInterior})
    if (solucionesDe(tipo).empty()) return tipo;
  return std::nullopt;
}

Wizard2_Suelo::Wizard2_Suelo(wxWindow* ventana, Eslabon& padre, const wxString& title)
    : Wizard2_Suelo(ventana, padre, title, Hueco{}) {}

// The factory runs while the base is being built, before `panel` exists, so the new Floorstep
// passes through `hueco`. It is captured by reference and ends with the construction: the factory
// must not be called later.
Wizard2_Suelo::Wizard2_Suelo(wxWindow* ventana, Eslabon& padre, const wxString& title, Hueco&& hueco)
    : Paso2Opaco(
          ventana, padre, true,
          [&hueco](wxWindow* marco, const std::optional<FabricaPanel>&) { return hueco.panel = new Floorstep(marco); },
          title.empty() ? wxString::FromUTF8(conFabricante("Definición de la solución {0} en suelo")) : title,
          wxSize(600, 620)),
      panel(hueco.panel) {}

// The radios go in the order exterior, interior, each with the type text it was given in
// _init_ctrls.
void Wizard2_Suelo::OnButtonSiguiente(wxCommandEvent&) {
  continuarConOpciones(PasoOpaco::Suelo, *panel->radioOpcion1, *panel->radioOpcion2);
}

}  // namespace ui
