// The phone technical-support dialog: modeless, above the other windows, showing the support banner,
// or without it its title and the maker's phone numbers (textosAsistencia).
#pragma once

#include <wx/dialog.h>

namespace ui {

class Supportbox : public wxDialog {
 public:
  // Built, sized (1030 × 200), centred and shown; returns once its first painting is done.
  Supportbox();

 private:
  void _init_ctrls();
};

}  // namespace ui
