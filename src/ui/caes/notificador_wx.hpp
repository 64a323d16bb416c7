// The server clients' notifier in the add-on's windows: an error is a modal dialog.
#pragma once

#include <wx/window.h>

#include "caes/cliente.hpp"

namespace ui {

// Errors in a modal dialog captioned "Error", with the error icon and one OK button, over `padre`
// (none: over the application's windows); lines and warnings go where a program's go.
class NotificadorVentana : public caes::NotificadorConsola {
 public:
  explicit NotificadorVentana(wxWindow* padre = nullptr) : padre_(padre) {}
  // Returns once the user has closed the dialog.
  void error(std::string_view mensaje) override;

 private:
  wxWindow* padre_;
};

}  // namespace ui
