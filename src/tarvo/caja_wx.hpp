// The message box the programs' windows show. Header only, for the toolkit side: the tarvo library
// itself stays toolkit-free.
#pragma once

#include <wx/msgdlg.h>
// After the base it builds on.
#include <wx/generic/msgdlgg.h>
#include <wx/stattext.h>

namespace tarvo {

// The widest a box's text runs before it breaks into another line, in pixels at the desktop's
// scale.
inline constexpr int kAnchoCaja = 560;

// The toolkit's own generic box (one of the application's windows, which a test can find and
// answer, where the platform's is not), its text broken into lines no wider than kAnchoCaja: the
// generic box does not wrap, and a long path made it wider than the screen. Its message stays the
// text given.
class CajaMensaje : public wxGenericMessageDialog {
 public:
  using wxGenericMessageDialog::wxGenericMessageDialog;

 protected:
  // Called once the box has made its texts and before it lays itself out.
  void AddMessageDialogDetails(wxSizer* sizer) override {
    for (wxWindow* hijo : GetChildren())
      if (auto* texto = dynamic_cast<wxStaticText*>(hijo)) texto->Wrap(FromDIP(kAnchoCaja));
    wxGenericMessageDialog::AddMessageDialogDetails(sizer);
  }
};

}  // namespace tarvo
