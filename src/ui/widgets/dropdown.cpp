// The add-on's choice control.
#include "ui/widgets/dropdown.hpp"

#include <wx/arrstr.h>

#include "core/errors.hpp"
#include "ui/widgets/formato.hpp"

namespace ui {
namespace {

// Keeps a list of key and label pairs parallel to the toolkit's entries, matched by position. The
// toolkit receives the labels, while the keys stay in pares_ as UTF-8. Reading the selection turns
// a position into a key, and selecting a stored value turns a key into a position. The overridden
// insert, delete and clear hooks keep both lists in step.
Pares aPares(const std::vector<ParDropdown>& choices) {
  Pares pares;
  pares.reserve(choices.size());
  for (const auto& [clave, etiqueta] : choices) pares.push_back({clave.utf8_string(), etiqueta.utf8_string()});
  return pares;
}

wxArrayString etiquetas(const std::vector<ParDropdown>& choices) {
  wxArrayString lista;
  for (const auto& par : choices) lista.Add(par.second);
  return lista;
}

}  // namespace

Dropdown::Dropdown(wxWindow* parent, const OpcionesDropdown& o)
    : wxChoice(parent, o.id, o.pos, o.size, etiquetas(o.choices), o.style, *o.validator, o.name),
      stringId(o.stringId),
      pares_(aPares(o.choices)) {}

wxString Dropdown::GetStringSelection() const {
  const int posicion = GetSelection();
  // With nothing selected the position is wxNOT_FOUND, no valid index for GetString, so an empty
  // label stands in.
  const wxString etiqueta = posicion == wxNOT_FOUND ? wxString() : GetString(static_cast<unsigned>(posicion));
  return wxString::FromUTF8(claveEnPosicion(pares_, posicion, etiqueta.utf8_string()));
}

void Dropdown::SetItems(const std::vector<ParDropdown>& choices) {
  // Clear empties pares_ through DoClear, so Append inserts at 0 with no pairs and passes the
  // check in DoInsertItems. Filling pares_ before Append would have that insert refused.
  Clear();
  Append(etiquetas(choices));
  pares_ = aPares(choices);
}

int Dropdown::DoInsertItems(const wxArrayStringsAdapter& items, unsigned int pos, void** clientData,
                            wxClientDataType type) {
  // With three pairs, position 3 or later is accepted, while position 1 would shift the second and
  // third entries away from their keys.
  if (pos < pares_.size()) rechazar("Insert");
  return wxChoice::DoInsertItems(items, pos, clientData, type);
}

void Dropdown::DoDeleteOneItem(unsigned int n) {
  wxChoice::DoDeleteOneItem(n);
  // An entry appended after the paired ones has no pair to erase.
  if (n < pares_.size()) pares_.erase(pares_.begin() + n);
}

void Dropdown::DoClear() {
  wxChoice::DoClear();
  pares_.clear();
}

void Dropdown::SetStringSelectionValue(const wxString& value) {
  const int posicion = posicionDeClave(pares_, value.utf8_string());
  // The negative test comes first, since a cast of -1 to unsigned would give a huge position.
  if (posicion < 0 || static_cast<unsigned>(posicion) >= GetCount()) return;
  SetSelection(posicion);
}

void Dropdown::SetFormatoNormal() {
  SetBackgroundColour(wxColour("white"));
  SetForegroundColour(rgbGris());
  SetFont(fuenteWidgets(10, wxFONTWEIGHT_NORMAL));
}

void Dropdown::crecerParaEntradas() {
  // Drops the cached best size, which may predate the current font or entries.
  InvalidateBestSize();
  const int necesario = GetBestSize().x;
  const wxSize minimo = GetMinSize();
  // A best width of 180 over a minimum of 150 raises it to 180; one of 120 leaves 150.
  if (necesario > minimo.x) SetMinSize(wxSize(necesario, minimo.y));
}

void Dropdown::SetString(unsigned int, const wxString&) { rechazar("SetString"); }

void Dropdown::rechazar(const char* operacion) {
  throw core::InternalError(std::string("Dropdown: ") + operacion + " no está permitido; use SetItems");
}

}  // namespace ui
