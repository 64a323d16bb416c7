// Which web addresses the add-on's link buttons hand to the browser.
#pragma once

#include <string_view>

#include "addon/traduccion.hpp"

namespace ui {

// Shown (through the translation) when a link cannot be opened.
inline constexpr std::string_view kEnlaceFallido =
    addon::traducible("No se ha podido establecer la conexión a la página web correspondiente");

// A well-formed web address: "http://" or "https://" (the scheme in any case), then a host of
// letters, digits, dots and hyphens that neither starts nor ends with a dot or hyphen, an optional
// port of digits, and an optional path, query or fragment; no blank or control character anywhere.
// Only such an address reaches the browser: anything else (a file, a command, a script) would be
// opened by whatever program the desktop gives it to.
bool direccionWebValida(std::string_view direccion);

}  // namespace ui
