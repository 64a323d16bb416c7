// The renderer of figures: cairo for the drawing, Pango for the texts.
#include "graficas/dibujo.hpp"

#include <cairo-pdf.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

#include "core/errors.hpp"
#include "core/escritura.hpp"
#include "graficas/cairo.hpp"

// Fontconfig keeps its font set for the process's life, which LeakSanitizer reports at exit in
// every program that draws a text; only that library's allocations are left out.
#if defined(__SANITIZE_ADDRESS__)
#define NV_CON_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define NV_CON_ASAN 1
#endif
#endif
#ifdef NV_CON_ASAN
// The sanitizer's runtime finds this function by its exact name, hence the C linkage.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
// Silences the summary of matched suppressions that would otherwise be printed at exit.
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }
#endif

namespace graficas {
namespace {

// The figure's layout, in fractions of its width and height: the grid of panels leaves room for
// the axis titles at the sides, the panel titles between rows and the legend at the foot.
constexpr double kIzquierda = 0.09;
constexpr double kDerecha = 0.91;
// This bound and the next are measured upwards from the foot, while cairo's y runs downwards, so
// `Geometria` turns them over: 0.89 puts the top of the grid 11% of the height below the upper
// edge.
constexpr double kAbajo = 0.12;
constexpr double kArriba = 0.89;
// The gap between neighbouring panels, taken as a fraction of the width between columns and of the
// height between rows.
constexpr double kHueco = 0.035;

constexpr double kPuntosPorPulgada = 72.0;
// Line widths, tick length and star radius are in typographic points; each use multiplies them by
// the scale, so they keep their proportion to the figure at any resolution.
constexpr double kGrosorSerie = 1.2;
constexpr double kGrosorMarco = 0.8;
constexpr double kGrosorRejilla = 0.4;
constexpr double kLargoMarca = 2.5;
constexpr double kRadioEstrella = 3.5;
constexpr const char* kFamilia = "Sans";

struct Rgb {
  double r, g, b;
};

Rgb rgb(Color c) {
  switch (c) {
    case Color::Rojo:
      return {1.0, 0.0, 0.0};
    case Color::Azul:
      return {0.0, 0.0, 1.0};
    case Color::Cian:
      return {0.0, 0.75, 0.75};
    case Color::Amarillo:
      return {1.0, 1.0, 0.0};
  }
  // A colour without a case above is drawn black.
  return {0.0, 0.0, 0.0};
}

void fuente(cairo_t* cr, Color c, double opacidad = 1.0) {
  const Rgb k = rgb(c);
  cairo_set_source_rgba(cr, k.r, k.g, k.b, opacidad);
}

// An axis whose ends coincide is drawn one unit wide around them.
std::pair<double, double> extremos(const Eje& e) {
  // Keeps the divisor in `fraccion` above zero: an axis from 5 to 5 is drawn from 4.5 to 5.5,
  // which puts the value 5 in the middle.
  if (e.max > e.min) return {e.min, e.max};
  return {e.min - 0.5, e.min + 0.5};
}

// The position of a value along its axis, 0 at the low end and 1 at the high one. It is not
// clamped: on an axis from 0 to 10, 2.5 gives 0.25 and 12 gives 1.2, so whoever draws with it must
// clip if nothing may leave the panel.
double fraccion(const Eje& e, double v) {
  const auto [lo, hi] = extremos(e);
  return (v - lo) / (hi - lo);
}

enum class AnclaH { Izquierda, Centro, Derecha };
enum class AnclaV { Arriba, Centro, Abajo };

// Writes texts at a size in points, anchored by a corner or middle of their box.
class Rotulador {
 public:
  // The context is borrowed and must outlive this object; `escala` turns sizes in points into user
  // units.
  Rotulador(cairo_t* cr, double escala) : cr_(cr), escala_(escala) {}

  // `giro` in quarter turns counterclockwise (1: reading upwards).
  void escribe(const std::string& texto, double tamano, double x, double y, AnclaH h, AnclaV v, int giro = 0) {
    // Lets callers pass titles and labels that may be empty without testing them first.
    if (texto.empty()) return;
    Disposicion l = disposicion(texto, tamano, -1);
    int w = 0;
    int a = 0;
    pango_layout_get_size(l.get(), &w, &a);
    // Pango measures in whole numbers of 1/PANGO_SCALE of a unit.
    const double ancho = static_cast<double>(w) / PANGO_SCALE;
    const double alto = static_cast<double>(a) / PANGO_SCALE;
    cairo_save(cr_);
    // The origin goes to the anchor before the turn, so the text rotates about (x, y); in the
    // opposite order it would swing around the target's origin.
    cairo_translate(cr_, x, y);
    // Positive angles turn clockwise in cairo when y points down, hence the minus sign.
    cairo_rotate(cr_, -giro * std::numbers::pi / 2.0);
    // The offsets apply in the turned frame, along and across the text itself: a centred text 40
    // units wide starts at -20 whatever its turn.
    const double dx = h == AnclaH::Izquierda ? 0.0 : h == AnclaH::Centro ? -ancho / 2.0 : -ancho;
    const double dy = v == AnclaV::Arriba ? 0.0 : v == AnclaV::Centro ? -alto / 2.0 : -alto;
    cairo_move_to(cr_, dx, dy);
    cairo_set_source_rgb(cr_, 0.0, 0.0, 0.0);
    // The layout was created before the turn, so it has to be brought in line with the context's
    // present transformation.
    pango_cairo_update_layout(cr_, l.get());
    pango_cairo_show_layout(cr_, l.get());
    cairo_restore(cr_);
  }

  // A text wrapped within `anchoMaximo`, its last line's baseline at (x, y): a long text grows
  // upwards and stays on the figure.
  void escribeParrafo(const std::string& texto, double tamano, double x, double y, double anchoMaximo) {
    if (texto.empty()) return;
    Disposicion l = disposicion(texto, tamano, anchoMaximo);
    PangoLayoutIter* it = pango_layout_get_iter(l.get());
    // The empty loop leaves the iterator on the last line, whose baseline Pango gives from the top
    // of the layout. With baselines at 10 and 22 and y = 300, the layout starts at 278 and its
    // last line rests on 300.
    while (pango_layout_iter_next_line(it)) {
    }
    const double base = static_cast<double>(pango_layout_iter_get_baseline(it)) / PANGO_SCALE;
    pango_layout_iter_free(it);
    cairo_save(cr_);
    cairo_move_to(cr_, x, y - base);
    cairo_set_source_rgb(cr_, 0.0, 0.0, 0.0);
    pango_cairo_update_layout(cr_, l.get());
    pango_cairo_show_layout(cr_, l.get());
    cairo_restore(cr_);
  }

  // The width and height of a one-line text.
  std::pair<double, double> mide(const std::string& texto, double tamano) {
    Disposicion l = disposicion(texto, tamano, -1);
    int w = 0;
    int a = 0;
    pango_layout_get_size(l.get(), &w, &a);
    return {static_cast<double>(w) / PANGO_SCALE, static_cast<double>(a) / PANGO_SCALE};
  }

 private:
  // The layout shared by measuring and drawing. A width of zero or less means no wrapping, which
  // is what the -1 of the one-line callers asks for.
  Disposicion disposicion(const std::string& texto, double tamano, double anchoMaximo) {
    Disposicion l(pango_cairo_create_layout(cr_));
    DescripcionFuente d(pango_font_description_new());
    pango_font_description_set_family(d.get(), kFamilia);
    // An absolute size is taken in user units, so Pango's own resolution plays no part and
    // `escala_` alone decides how large a point is.
    pango_font_description_set_absolute_size(d.get(), tamano * escala_ * PANGO_SCALE);
    pango_layout_set_font_description(l.get(), d.get());
    if (anchoMaximo > 0) {
      pango_layout_set_width(l.get(), static_cast<int>(anchoMaximo * PANGO_SCALE));
      // Breaks between words, and inside a word only when it does not fit on a line by itself.
      pango_layout_set_wrap(l.get(), PANGO_WRAP_WORD_CHAR);
    }
    pango_layout_set_text(l.get(), texto.c_str(), -1);
    return l;
  }

  cairo_t* cr_;
  double escala_;
};

// Adds a five-pointed star to the path and leaves the filling to the caller. Ten vertices, 36
// degrees apart, alternate between the full radius and 0.4 of it (10 and 4 for a radius of 10);
// the first angle, -90 degrees, points up because y runs downwards.
void estrella(cairo_t* cr, double x, double y, double radio) {
  for (int k = 0; k < 10; ++k) {
    const double r = k % 2 == 0 ? radio : radio * 0.4;
    const double angulo = -std::numbers::pi / 2.0 + k * std::numbers::pi / 5.0;
    const double px = x + r * std::cos(angulo);
    const double py = y + r * std::sin(angulo);
    if (k == 0)
      cairo_move_to(cr, px, py);
    else
      cairo_line_to(cr, px, py);
  }
  cairo_close_path(cr);
}

// A series through a mapping from data to target; a point that is not finite breaks the line.
template <class Mapa>
void dibujaSerie(cairo_t* cr, const Serie& s, double escala, Mapa mapa) {
  // When one vector is longer, its surplus values have no partner and are ignored.
  const std::size_t n = std::min(s.x.size(), s.y.size());
  fuente(cr, s.color);
  if (s.trazo == Trazo::Linea) {
    // Tells whether the current piece of line already has a point to continue from. With y values
    // 1, 2, NaN, 4, 5 the path holds two pieces, 1 to 2 and 4 to 5, and the single stroke after
    // the loop draws both.
    bool abierta = false;
    for (std::size_t i = 0; i < n; ++i) {
      if (!std::isfinite(s.x[i]) || !std::isfinite(s.y[i])) {
        abierta = false;
        continue;
      }
      const Punto p = mapa(s.x[i], s.y[i]);
      if (abierta)
        cairo_line_to(cr, p.x, p.y);
      else
        cairo_move_to(cr, p.x, p.y);
      abierta = true;
    }
    cairo_set_line_width(cr, kGrosorSerie * escala);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    return;
  }
  for (std::size_t i = 0; i < n; ++i) {
    if (!std::isfinite(s.x[i]) || !std::isfinite(s.y[i])) continue;
    const Punto p = mapa(s.x[i], s.y[i]);
    estrella(cr, p.x, p.y, kRadioEstrella * escala);
    cairo_fill(cr);
  }
}

// Draws one panel from back to front: white ground, rectangles, grid and series inside the clip,
// then frame, ticks and texts outside it. `p` must be the index of `panel` in the figure, because
// the geometry looks up the area and axes by it.
void dibujaPanel(cairo_t* cr, Rotulador& rot, const Geometria& g, std::size_t p, const Panel& panel) {
  const Area a = g.paneles()[p];
  const double e = g.escala();
  cairo_set_source_rgb(cr, 1.0, 1.0, 1.0);
  cairo_rectangle(cr, a.x, a.y, a.ancho, a.alto);
  cairo_fill(cr);

  // Cuts off whatever lies beyond the axis ranges, which `fraccion` lets through. The clip must be
  // undone before the ticks and labels, since they lie outside the panel.
  cairo_save(cr);
  cairo_rectangle(cr, a.x, a.y, a.ancho, a.alto);
  cairo_clip(cr);
  for (const Rectangulo& r : panel.rectangulos) {
    const Punto p0 = g.punto(p, r.x, r.y);
    const Punto p1 = g.punto(p, r.x + r.ancho, r.y + r.alto);
    fuente(cr, r.color, r.opacidad);
    // A larger data y is a smaller target y, so the two corners arrive upside down; taking the
    // minimum and the absolute difference gives a proper box, for negative sizes too.
    cairo_rectangle(cr, std::min(p0.x, p1.x), std::min(p0.y, p1.y), std::abs(p1.x - p0.x), std::abs(p1.y - p0.y));
    cairo_fill(cr);
  }
  if (panel.rejilla) {
    cairo_set_source_rgb(cr, 0.75, 0.75, 0.75);
    cairo_set_line_width(cr, kGrosorRejilla * e);
    for (double m : panel.x.marcas) {
      const double x = a.x + fraccion(panel.x, m) * a.ancho;
      cairo_move_to(cr, x, a.y);
      cairo_line_to(cr, x, a.y + a.alto);
    }
    // Horizontal grid lines follow the left axis only; the marks of the right one get just their
    // ticks.
    for (double m : panel.y.marcas) {
      const double y = a.y + (1.0 - fraccion(panel.y, m)) * a.alto;
      cairo_move_to(cr, a.x, y);
      cairo_line_to(cr, a.x + a.ancho, y);
    }
    cairo_stroke(cr);
  }
  for (const Serie& s : panel.series) dibujaSerie(cr, s, e, [&](double x, double y) { return g.punto(p, x, y); });
  for (const Serie& s : panel.series2) dibujaSerie(cr, s, e, [&](double x, double y) { return g.punto2(p, x, y); });
  cairo_restore(cr);

  // Drawn after the clip is lifted, which would otherwise hide the outer half of the line, and
  // after the series, so they do not cover it.
  cairo_set_source_rgb(cr, 0.0, 0.0, 0.0);
  cairo_set_line_width(cr, kGrosorMarco * e);
  cairo_rectangle(cr, a.x, a.y, a.ancho, a.alto);
  cairo_stroke(cr);

  // Ticks and their labels: under the panel, at its left and, for the right axis, at its right.
  const double marca = kLargoMarca * e;
  const double separacion = marca + 1.5 * e;
  // The ticks of all axes gather in one path, stroked once after the last of them. Labels can be
  // drawn in between because showing glyphs neither strokes nor clears that path. A mark beyond
  // the end of the labels gets a tick without text.
  for (std::size_t k = 0; k < panel.x.marcas.size(); ++k) {
    const double x = a.x + fraccion(panel.x, panel.x.marcas[k]) * a.ancho;
    cairo_move_to(cr, x, a.y + a.alto);
    cairo_line_to(cr, x, a.y + a.alto + marca);
    if (k < panel.x.etiquetas.size())
      rot.escribe(panel.x.etiquetas[k], panel.x.tamanoEtiquetas, x, a.y + a.alto + separacion, AnclaH::Centro,
                  AnclaV::Arriba);
  }
  // The widest label decides how far out the axis title goes, so that the two do not overlap.
  double anchoEtiquetasY = 0.0;
  for (std::size_t k = 0; k < panel.y.marcas.size(); ++k) {
    const double y = a.y + (1.0 - fraccion(panel.y, panel.y.marcas[k])) * a.alto;
    cairo_move_to(cr, a.x, y);
    cairo_line_to(cr, a.x - marca, y);
    if (k < panel.y.etiquetas.size()) {
      rot.escribe(panel.y.etiquetas[k], panel.y.tamanoEtiquetas, a.x - separacion, y, AnclaH::Derecha, AnclaV::Centro);
      anchoEtiquetasY = std::max(anchoEtiquetasY, rot.mide(panel.y.etiquetas[k], panel.y.tamanoEtiquetas).first);
    }
  }
  double anchoEtiquetasY2 = 0.0;
  if (panel.y2) {
    for (std::size_t k = 0; k < panel.y2->marcas.size(); ++k) {
      const double y = a.y + (1.0 - fraccion(*panel.y2, panel.y2->marcas[k])) * a.alto;
      cairo_move_to(cr, a.x + a.ancho, y);
      cairo_line_to(cr, a.x + a.ancho + marca, y);
      if (k < panel.y2->etiquetas.size()) {
        rot.escribe(panel.y2->etiquetas[k], panel.y2->tamanoEtiquetas, a.x + a.ancho + separacion, y, AnclaH::Izquierda,
                    AnclaV::Centro);
        anchoEtiquetasY2 =
            std::max(anchoEtiquetasY2, rot.mide(panel.y2->etiquetas[k], panel.y2->tamanoEtiquetas).first);
      }
    }
  }
  cairo_set_source_rgb(cr, 0.0, 0.0, 0.0);
  cairo_set_line_width(cr, kGrosorMarco * e);
  cairo_stroke(cr);

  rot.escribe(panel.titulo, panel.tamanoTitulo, a.x + a.ancho / 2.0, a.y - 2.0 * e, AnclaH::Centro, AnclaV::Abajo);
  // The horizontal axis reserves a fixed 10 points for its labels, whereas the vertical ones
  // measure theirs.
  rot.escribe(panel.x.titulo, panel.x.tamanoTitulo, a.x + a.ancho / 2.0, a.y + a.alto + separacion + 10.0 * e,
              AnclaH::Centro, AnclaV::Arriba);
  // Turned to read upwards, a text has its foot towards the right. The left title is therefore
  // anchored by its foot and the right one by its top, so both grow away from the panel.
  rot.escribe(panel.y.titulo, panel.y.tamanoTitulo, a.x - separacion - anchoEtiquetasY - 2.0 * e, a.y + a.alto / 2.0,
              AnclaH::Centro, AnclaV::Abajo, 1);
  if (panel.y2)
    rot.escribe(panel.y2->titulo, panel.y2->tamanoTitulo, a.x + a.ancho + separacion + anchoEtiquetasY2 + 2.0 * e,
                a.y + a.alto / 2.0, AnclaH::Centro, AnclaV::Arriba, 1);
}

// The box sits in the lower left corner and grows upwards with the number of entries, which is why
// the height of the target is needed but not its width.
void dibujaLeyenda(cairo_t* cr, Rotulador& rot, const Leyenda& leyenda, double alto, double e) {
  if (leyenda.entradas.empty()) return;
  const double margen = 4.0 * e;
  const double relleno = 4.0 * e;
  const double muestra = 18.0 * e;
  double anchoTextos = 0.0;
  double altoLinea = 0.0;
  for (const EntradaLeyenda& entrada : leyenda.entradas) {
    const auto [w, h] = rot.mide(entrada.etiqueta, leyenda.tamano);
    anchoTextos = std::max(anchoTextos, w);
    altoLinea = std::max(altoLinea, h);
  }
  // Three paddings: before the sample, between sample and text, and after the text. With e = 1 and
  // a widest label of 60, the box is 12 + 18 + 60 = 90 wide.
  const double ancho = relleno * 3.0 + muestra + anchoTextos;
  const double altoCaja = relleno * 2.0 + altoLinea * static_cast<double>(leyenda.entradas.size());
  const double x0 = margen;
  const double y0 = alto - margen - altoCaja;
  cairo_set_source_rgb(cr, 1.0, 1.0, 1.0);
  cairo_rectangle(cr, x0, y0, ancho, altoCaja);
  // Keeps the rectangle as the current path, so that the stroke below outlines the same box.
  cairo_fill_preserve(cr);
  cairo_set_source_rgb(cr, 0.8, 0.8, 0.8);
  cairo_set_line_width(cr, kGrosorMarco * e);
  cairo_stroke(cr);
  for (std::size_t k = 0; k < leyenda.entradas.size(); ++k) {
    const EntradaLeyenda& entrada = leyenda.entradas[k];
    // The middle of row k, shared by the sample and its label, which is anchored at its centre.
    const double y = y0 + relleno + altoLinea * (static_cast<double>(k) + 0.5);
    fuente(cr, entrada.color);
    if (entrada.trazo == Trazo::Linea) {
      cairo_move_to(cr, x0 + relleno, y);
      cairo_line_to(cr, x0 + relleno + muestra, y);
      cairo_set_line_width(cr, kGrosorSerie * e);
      cairo_stroke(cr);
    } else {
      estrella(cr, x0 + relleno + muestra / 2.0, y, kRadioEstrella * e);
      cairo_fill(cr);
    }
    rot.escribe(entrada.etiqueta, leyenda.tamano, x0 + relleno * 2.0 + muestra, y, AnclaH::Izquierda, AnclaV::Centro);
  }
}

// Fits the picture into its box without distortion, against the top and right edges. A picture of
// 100 × 200 in a box of 100 × 100 is scaled by 0.5 to 50 × 100 and moved 50 to the right.
void dibujaImagen(cairo_t* cr, cairo_surface_t* imagen, const Imagen& i, double ancho, double alto) {
  const double iw = cairo_image_surface_get_width(imagen);
  const double ih = cairo_image_surface_get_height(imagen);
  // An empty picture is skipped, as its size is a divisor below.
  if (iw <= 0 || ih <= 0) return;
  const double cajaW = i.ancho * ancho;
  const double cajaH = i.alto * alto;
  const double izquierda = i.izquierda * ancho;
  // `abajo` is the distance from the foot of the figure to the foot of the box, so the top edge
  // comes from subtracting both it and the box's height.
  const double arriba = (1.0 - i.abajo - i.alto) * alto;
  const double s = std::min(cajaW / iw, cajaH / ih);
  cairo_save(cr);
  // Moved before scaling, so that the offset counts in target units and not in pixels of the
  // picture.
  cairo_translate(cr, izquierda + cajaW - iw * s, arriba);
  cairo_scale(cr, s, s);
  cairo_set_source_surface(cr, imagen, 0.0, 0.0);
  cairo_paint(cr);
  cairo_restore(cr);
}

// Turns a surface's failed state into the error of the file it was writing.

// The figure's image, when it has one.
Superficie imagenDe(const Figura& figura) { return figura.imagen ? leePng(figura.imagen->ruta) : Superficie(); }

// Declared ahead for `lienzoPng`; the definition comes after the members of `Geometria`.
void dibujaFigura(cairo_t* cr, const Figura& figura, cairo_surface_t* imagen, double ancho, double alto);

Superficie lienzoPng(const Figura& figura, double ppp) {
  const Superficie imagen = imagenDe(figura);
  // Rounded to the nearest pixel and never below one: 6.5 inches at 150 pixels per inch give 975.
  const int w = std::max(1, static_cast<int>(std::lround(figura.anchoPulgadas * ppp)));
  const int h = std::max(1, static_cast<int>(std::lround(figura.altoPulgadas * ppp)));
  Superficie s(cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h));
  Contexto cr(cairo_create(s.get()));
  dibujaFigura(cr.get(), figura, imagen.get(), w, h);
  // A cairo context keeps its first error and ignores later drawing, so one check at the end
  // covers every step.
  compruebaEscritura(cairo_status(cr.get()), "PNG");
  return s;
}

}  // namespace

// Keeps a pointer to the figure and not a copy, so the figure must outlive this object and keep
// its panels unchanged.
Geometria::Geometria(const Figura& figura, double ancho, double alto) : figura_(&figura) {
  // Only the width sets the scale: a figure 6 inches wide on 900 units gives 900 / 432, about 2.08
  // units per point. A figure without width falls back to 1.
  escala_ = figura.anchoPulgadas > 0 ? ancho / (figura.anchoPulgadas * kPuntosPorPulgada) : 1.0;
  const int filas = std::max(1, figura.filas);
  const int columnas = std::max(1, figura.columnas);
  // The gaps are taken out before dividing: two columns share 0.82 - 0.035, so each panel is
  // 0.3925 of the width.
  const double anchoPanel = (kDerecha - kIzquierda - kHueco * (columnas - 1)) / columnas;
  const double altoPanel = (kArriba - kAbajo - kHueco * (filas - 1)) / filas;
  for (std::size_t p = 0; p < figura.paneles.size(); ++p) {
    // Panels fill the grid row by row from the top left: with two columns, panel 3 lands in row 1,
    // column 1, counting from zero.
    const int fila = static_cast<int>(p) / columnas;
    const int columna = static_cast<int>(p) % columnas;
    const double x = kIzquierda + columna * (anchoPanel + kHueco);
    const double arriba = kArriba - fila * (altoPanel + kHueco);
    paneles_.push_back({x * ancho, (1.0 - arriba) * alto, anchoPanel * ancho, altoPanel * alto});
  }
}

// Throws std::out_of_range for a panel the figure does not have. The vertical fraction is
// subtracted from 1 because data grow upwards and the target downwards.
Punto Geometria::punto(std::size_t p, double x, double y) const {
  const Area& a = paneles_.at(p);
  const Panel& panel = figura_->paneles.at(p);
  return {a.x + fraccion(panel.x, x) * a.ancho, a.y + (1.0 - fraccion(panel.y, y)) * a.alto};
}

Punto Geometria::punto2(std::size_t p, double x, double y) const {
  const Panel& panel = figura_->paneles.at(p);
  if (!panel.y2) return punto(p, x, y);
  const Area& a = paneles_.at(p);
  return {a.x + fraccion(panel.x, x) * a.ancho, a.y + (1.0 - fraccion(*panel.y2, y)) * a.alto};
}

namespace {

// Paints from back to front, so the order matters: the white grounds of the panels cover the
// image, and the legend and free texts lie over the panels. `imagen` may be null, for a figure
// without a picture.
void dibujaFigura(cairo_t* cr, const Figura& figura, cairo_surface_t* imagen, double ancho, double alto) {
  const Geometria g(figura, ancho, alto);
  Rotulador rot(cr, g.escala());
  cairo_save(cr);
  cairo_set_source_rgb(cr, 1.0, 1.0, 1.0);
  cairo_rectangle(cr, 0.0, 0.0, ancho, alto);
  cairo_fill(cr);
  // Beneath the panels.
  if (imagen && figura.imagen) dibujaImagen(cr, imagen, *figura.imagen, ancho, alto);
  for (std::size_t p = 0; p < figura.paneles.size(); ++p) dibujaPanel(cr, rot, g, p, figura.paneles[p]);
  if (figura.leyenda) dibujaLeyenda(cr, rot, *figura.leyenda, alto, g.escala());
  // Positions are fractions of the figure, with y from its foot, and lines may run up to 0.99 of
  // the width: a text at x = 0.1 on a target 1000 wide wraps at 890.
  for (const Texto& t : figura.textos)
    rot.escribeParrafo(t.texto, t.tamano, t.x * ancho, (1.0 - t.y) * alto, (0.99 - t.x) * ancho);
  cairo_restore(cr);
}

}  // namespace

void dibuja(cairo_t* cr, const Figura& figura, double ancho, double alto) {
  const Superficie imagen = imagenDe(figura);
  dibujaFigura(cr, figura, imagen.get(), ancho, alto);
}

std::vector<unsigned char> png(const Figura& figura, double ppp) {
  const Superficie s = lienzoPng(figura, ppp);
  std::vector<unsigned char> bytes;
  compruebaEscritura(cairo_surface_write_to_png_stream(s.get(), &acumula, &bytes), "PNG");
  return bytes;
}

void escribePng(const Figura& figura, const std::string& ruta, double ppp) {
  const std::vector<unsigned char> bytes = png(figura, ppp);
  // The view points into `bytes` without copying, so the vector has to live until the call
  // returns.
  core::escribeArchivoSeguro(ruta, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

void escribePdf(const Figura& figura, const std::string& ruta) {
  // A PDF surface counts in points, so the scale of the drawing comes out as 1.
  const double ancho = figura.anchoPulgadas * kPuntosPorPulgada;
  const double alto = figura.altoPulgadas * kPuntosPorPulgada;
  const Superficie imagen = imagenDe(figura);
  // Drawn whole in memory, then written in one piece: a failure leaves any earlier file as it was.
  std::vector<unsigned char> bytes;
  {
    // The surface writes into `bytes` through `acumula` for as long as it is open, so the vector
    // is declared outside this block and read only after it.
    Superficie s(cairo_pdf_surface_create_for_stream(&acumula, &bytes, ancho, alto));
    compruebaEscritura(cairo_surface_status(s.get()), "PDF");
    {
      Contexto cr(cairo_create(s.get()));
      dibujaFigura(cr.get(), figura, imagen.get(), ancho, alto);
      cairo_show_page(cr.get());
      compruebaEscritura(cairo_status(cr.get()), "PDF");
    }
    // Finishing pushes the rest of the PDF into `bytes`; without it the data would be incomplete.
    // The status is asked for again because an error can still arise in this last output.
    cairo_surface_finish(s.get());
    compruebaEscritura(cairo_surface_status(s.get()), "PDF");
  }
  core::escribeArchivoSeguro(ruta, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

Superficie leePng(const std::string& ruta) {
  Superficie s(cairo_image_surface_create_from_png(ruta.c_str()));
  // cairo reports failure through the status of the surface it returns, not through a null
  // pointer.
  if (cairo_surface_status(s.get()) != CAIRO_STATUS_SUCCESS)
    throw core::FileError("No se puede leer la imagen «" + ruta + "»: no es un archivo PNG legible.");
  return s;
}

// cairo delivers its output in pieces, in order, so appending each one rebuilds the whole file.
cairo_status_t acumula(void* destino, const unsigned char* datos, unsigned int largo) {
  auto* bytes = static_cast<std::vector<unsigned char>*>(destino);
  bytes->insert(bytes->end(), datos, datos + largo);
  return CAIRO_STATUS_SUCCESS;
}

void compruebaEscritura(cairo_status_t estado, const std::string& ruta) {
  if (estado == CAIRO_STATUS_SUCCESS) return;
  if (estado == CAIRO_STATUS_WRITE_ERROR || estado == CAIRO_STATUS_FILE_NOT_FOUND)
    throw core::IoError("No se puede escribir el archivo «" + ruta + "».");
  throw core::InternalError(std::string("graficas::dibuja: ") + cairo_status_to_string(estado));
}

}  // namespace graficas
