// The add-on windows' message boxes, the guard around their handlers and the link launcher.
#pragma once

#include <wx/window.h>

#include <exception>
#include <functional>
#include <string>
#include <string_view>

namespace ui {

// A question in a modal box without parent window: the text and the caption (both through the
// translation), the buttons "Sí" and "No" (also through the translation) with No as the default, the
// question icon. True only for Yes.
bool preguntar(std::string_view texto, std::string_view titulo);
// A notice in a modal box without parent window with one OK button; `texto` and `titulo` through
// the translation unless `traducido` says the text is already the user's.
void avisar(std::string_view texto, std::string_view titulo, bool traducido = false);
// A notice whose text and caption are both already the user's, in the same box: OK and the
// information icon, the look of the toolkit's default message box (the catalogue update's notices).
void avisarTalCual(std::string_view texto, std::string_view titulo);

// A failure caught (`std::current_exception()`): its cause logged at warning level (the default
// logger) in Spanish, and shown as a notice under "Aviso" in the user's language (addon::traducirFallo).
void avisarFallo(std::exception_ptr fallo);

// Runs a handler's work. An exception is caught: told as avisarFallo tells it, and the top-level
// window of `ventana` left as modal as it was before (a failing step may have given modality up).
// Returns whether the work ended.
bool protegido(wxWindow* ventana, const std::function<void()>& trabajo);

// Opens a web address in a new browser window when it is well formed (direccionWebValida); any
// other address, and a browser that cannot be asked, show the link-failure notice. The browser's
// own answer is not examined.
void abrirEnlace(std::string_view direccion);

// The browser behind abrirEnlace (the desktop's default browser unless a test puts another); returns
// the one it replaces.
using Navegador = std::function<void(const std::string& direccion)>;
Navegador setNavegador(Navegador navegador);

}  // namespace ui
