// Names as the catalogue's messages and its log quote them, and the maker's name put in its messages.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace catalog {

// The most bytes of a name that a message quotes: a picture's whole path below the documents folder
// (the maker's folders and a name of the 255 bytes a file system takes) fits.
inline constexpr std::size_t kLargoCita = 300;

// `nombre` between « and », as a reader can see it and a line of the log can hold it: a control
// character written as a JSON text writes it ("\u0000" for a NUL, which would otherwise end the
// line for some readers or hide what follows), bytes that are not UTF-8 as "\xNN"
// (core::escapeInvalidUtf8), and a name longer than kLargoCita bytes cut to its first kLargoCita,
// at a character's start, followed by "…".
std::string cita(std::string_view nombre);

// A message with its "{0}" filled with the maker's display name, as it is looked up in the add-on's
// catalogue.
std::string rellenaFabricante(std::string_view texto, std::string_view fabricante);

}  // namespace catalog
