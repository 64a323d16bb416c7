// Text broken into lines no wider than a width, for the windows' message texts.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace core {

// The width a piece of UTF-8 text takes, in whatever unit the caller measures in (pixels of a font).
using AnchoTexto = std::function<int(std::string_view)>;

// `texto` (UTF-8) with line breaks put in so that no line is wider than `anchoMaximo` as `ancho`
// measures it. Its own breaks stay; a line breaks at a blank, which the break takes. A word too wide
// for a line alone (a path, an address) breaks after its last '/' or '\' that fits, else after its
// last character that fits: the toolkit's own wrapping leaves such a word whole, wider than the
// screen. A line holds at least one character, whatever the width; characters are never split.
std::string partirEnLineas(std::string_view texto, int anchoMaximo, const AnchoTexto& ancho);

}  // namespace core
