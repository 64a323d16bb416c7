// The renderer of figures: draws any figure onto a cairo surface, and writes it as PNG or PDF.
#pragma once

#include <cairo.h>

#include <cstddef>
#include <string>
#include <vector>

#include "graficas/figura.hpp"

namespace graficas {

// A rectangle on the target, in its user units, y downwards from the top.
struct Area {
  double x = 0.0;
  double y = 0.0;
  double ancho = 0.0;
  double alto = 0.0;
};

struct Punto {
  double x = 0.0;
  double y = 0.0;
};

// Where a figure lies on a target of `ancho` × `alto` user units, worked out before anything is
// drawn: the plotting area of each panel, in the figure's panel order.
class Geometria {
 public:
  Geometria(const Figura& figura, double ancho, double alto);

  const std::vector<Area>& paneles() const noexcept { return paneles_; }
  // User units per typographic point.
  double escala() const noexcept { return escala_; }
  // A point of panel p given in the data units of its horizontal and left axes.
  Punto punto(std::size_t p, double x, double y) const;
  // The same on its right axis (the left one when it has none).
  Punto punto2(std::size_t p, double x, double y) const;

 private:
  const Figura* figura_;
  double escala_ = 1.0;
  std::vector<Area> paneles_;
};

// Draws `figura` onto `cr`, filling a target of `ancho` × `alto` user units from the origin. The
// figure's image is read first: an image that is not a readable PNG file is a core::FileError
// naming it, raised before anything is drawn.
void dibuja(cairo_t* cr, const Figura& figura, double ancho, double alto);

// The figure as a PNG file's bytes, at `ppp` pixels per inch.
std::vector<unsigned char> png(const Figura& figura, double ppp);
// The figure written as a PNG file at `ppp` pixels per inch, or as a one-page PDF file of the
// figure's size; core::IoError naming the file when it cannot be written.
void escribePng(const Figura& figura, const std::string& ruta, double ppp);
void escribePdf(const Figura& figura, const std::string& ruta);

}  // namespace graficas
