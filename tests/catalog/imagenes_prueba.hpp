// Pictures made for the picture check's tests: JPEGs the JPEG library writes, of any number of
// components and any scans, and edits of their scans; GIFs of many frames; an SVG whose drawing
// repeats one element past what its drawing library draws.
#pragma once

#include <functional>
#include <string>

namespace catalogtest {

// How a JPEG's coefficients are laid out in its scans.
enum class Barridos {
  Uno,                // one scan of every component: a baseline picture
  Progresivos,        // the JPEG library's own progression
  UnoPorComponente,   // a scan for each component, each whole
  SinAproximaciones,  // progressive: the first coefficient of every component, then the others of each
                      // component, each scan to the last bit (so that a scan repeated reads the same)
};
// The value of component `c` of the pixel at (x, y).
using Muestra = std::function<unsigned char(int x, int y, int c)>;
// A JPEG of `ancho` × `alto` pixels (of a gentle gradient unless `muestra` gives them), with
// `componentes` components: 1 is grey, 3 colour, 4 CMYK (with the marker that says so), any other
// number of no colour space; at the JPEG library's quality `calidad`.
std::string jpegDe(int ancho, int alto, int componentes, Barridos barridos = Barridos::Uno, const Muestra& muestra = {},
                   int calidad = 75);
// `jpeg` cut after its first `n` scans, its end marker put back.
std::string jpegTrasBarridos(const std::string& jpeg, int n);
// `jpeg` with its first scan repeated, `veces` times in all.
std::string jpegConPrimerBarrido(const std::string& jpeg, int veces);
// A GIF whose screen is `ancho` × `alto` pixels, of `fotogramas` frames of one pixel each.
std::string gifDe(int ancho, int alto, int fotogramas);
// An SVG of 4 × 4 pixels that draws one square 2 to the 20th times through its references: its
// drawing library stops drawing past 500,000 of them.
std::string svgDeReferenciasRepetidas();

}  // namespace catalogtest
