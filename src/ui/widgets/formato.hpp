// The widgets' shared look: the grey of their texts, the fonts of their format setters, and the
// loading of their pictures.
#pragma once

#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/font.h>

#include <filesystem>

#include "addon/traduccion.hpp"

namespace ui {

// The grey of every widget text: red, green and blue 105.
wxColour rgbGris();

// A new font of the add-on's face ("Verdana", drawn with its installed stand-in) in the Swiss
// family, upright, not underlined, at `puntos` points and weight `peso`. Every format setter builds
// its own font on each call.
wxFont fuenteWidgets(int puntos, wxFontWeight peso);

using addon::enSuIdioma;
// A picture file of the add-on or the catalogue (PNG, JPEG, GIF: the types the toolkit's own readers
// know, never an SVG), in its language (enSuIdioma). A missing or unreadable file gives an empty
// bitmap and no message: the caller decides what an absent picture means.
wxBitmap cargarImagen(const std::filesystem::path& ruta);

}  // namespace ui
