// The add-on's choice control: filled from (key, label) pairs, it shows the labels and answers
// with the keys.
#pragma once

#include <wx/choice.h>

#include <optional>
#include <utility>
#include <vector>

#include "ui/logica/logica.hpp"

namespace ui {

// One entry of a dropdown as screens give it: the key, then the label.
using ParDropdown = std::pair<wxString, wxString>;

// wxChoice's parameters, by name, with the pairs in place of its strings and the caller's row key.
struct OpcionesDropdown {
  wxWindowID id = wxID_ANY;
  wxPoint pos = wxDefaultPosition;
  wxSize size = wxDefaultSize;
  std::vector<ParDropdown> choices;
  long style = 0;
  const wxValidator* validator = &wxDefaultValidator;
  wxString name = wxASCII_STR(wxChoiceNameStr);
  // Kept for the screen's handlers; never shown and never given to wxChoice.
  std::optional<wxString> stringId;
};

class Dropdown : public wxChoice {
 public:
  explicit Dropdown(wxWindow* parent, const OpcionesDropdown& opciones = {});

  const std::optional<wxString> stringId;

  // The key of the selected entry; empty when nothing is selected or the entry's label is empty.
  // Throws core::KeyError naming the label of an entry that has no pair.
  wxString GetStringSelection() const override;

  // New entries and keys; nothing is selected afterwards.
  void SetItems(const std::vector<ParDropdown>& choices);

  // Selects the entry of a stored key (see ui::posicionDeClave); never fails and never adds an entry.
  void SetStringSelectionValue(const wxString& value);

  // Grey Verdana 10 on white.
  void SetFormatoNormal();

  // Grows, never shrinks, so that its widest entry shows whole in its font (after SetFormatoNormal
  // and SetItems): the size the windows give is the least.
  void crecerParaEntradas();

  // Entries are only ever set whole, with their keys: inserting or relabelling one entry throws
  // core::InternalError and leaves the entries as they are.
  template <class... Cualquiera>
  [[noreturn]] int Insert(Cualquiera&&...) {
    rechazar("Insert");
  }
  [[noreturn]] void SetString(unsigned int n, const wxString& s) override;

 protected:
  // Every change of the entries, through this class or its toolkit bases (Append, Insert, Delete,
  // Clear, Set), comes here, and the keys follow: a deleted entry takes its pair with it, entries
  // added after the paired ones have none (reading one is the KeyError above), and an entry put
  // before a paired one is refused, since it would shift the keys of those after it.
  int DoInsertItems(const wxArrayStringsAdapter& items, unsigned int pos, void** clientData,
                    wxClientDataType type) override;
  void DoDeleteOneItem(unsigned int n) override;
  void DoClear() override;

 private:
  [[noreturn]] static void rechazar(const char* operacion);

  Pares pares_;
};

}  // namespace ui
