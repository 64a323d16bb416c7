// The message box the programs' windows show. Header only, for the toolkit side: the tarvo library
// itself stays toolkit-free.
#pragma once

#include <wx/msgdlg.h>
// After the base it builds on.
#include <wx/generic/msgdlgg.h>
#include <wx/stattext.h>

#include <string>
#include <string_view>

#include "core/lineas.hpp"

namespace tarvo {

// The widest a box's text runs before it breaks into another line, in pixels at the desktop's
// scale.
inline constexpr int kAnchoCaja = 560;

// The toolkit's own generic box (one of the application's windows, which a test can find and
// answer, where the platform's is not), its text broken into lines no wider than kAnchoCaja: the
// generic box does not wrap, and a long path made it wider than the screen. The toolkit's own
// wrapping breaks only at blanks, which a path has none of: the lines are broken here
// (core::partirEnLineas), measured in each text's font. Its message stays the text given.
class CajaMensaje : public wxGenericMessageDialog {
 public:
  using wxGenericMessageDialog::wxGenericMessageDialog;

 protected:
  // Called once the box has made its texts and before it lays itself out.
  void AddMessageDialogDetails(wxSizer* sizer) override {
    const int ancho = FromDIP(kAnchoCaja);
    for (wxWindow* hijo : GetChildren()) {
      auto* texto = dynamic_cast<wxStaticText*>(hijo);
      if (texto == nullptr) continue;
      const std::string linea = texto->GetLabelText().utf8_string();
      const std::string partido = core::partirEnLineas(linea, ancho, [texto](std::string_view t) {
        return texto->GetTextExtent(wxString::FromUTF8(t.data(), t.size())).x;
      });
      if (partido != linea) texto->SetLabelText(wxString::FromUTF8(partido));
    }
    wxGenericMessageDialog::AddMessageDialogDetails(sizer);
  }
};

}  // namespace tarvo
