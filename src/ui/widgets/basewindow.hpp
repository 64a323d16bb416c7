// The add-on's frame: every top-level window of the add-on opens white, with the add-on's icon.
#pragma once

#include <wx/frame.h>

namespace ui {

class Basewindow : public wxFrame {
 public:
  // The frame's own parameters, handed on unchanged. The icon is "iconoNorvane.png" of the
  // add-on's picture folder; a missing or unreadable file leaves the frame without it.
  Basewindow(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos = wxDefaultPosition,
             const wxSize& size = wxDefaultSize, long style = wxDEFAULT_FRAME_STYLE,
             const wxString& name = wxASCII_STR(wxFrameNameStr));
};

}  // namespace ui
