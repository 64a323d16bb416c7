// Which web addresses the add-on's link buttons hand to the browser, and the maker's phone numbers
// the support dialog shows.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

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

// The phone support dialog's title, and its heading where it has no banner.
inline constexpr std::string_view kTituloAsistencia = "Asistencia técnica telefónica";

// What the phone support dialog shows where no banner was downloaded: its title, then
// "Teléfono: <number>" for each "tel:" address (the scheme in any case) among the maker's contact
// addresses `contactos`, in their order, the number as written after the scheme (none left out
// that is empty). The title and the label go through the translation.
std::vector<std::string> textosAsistencia(std::span<const std::string> contactos);

}  // namespace ui
