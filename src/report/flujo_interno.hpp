// The flow engine's pieces its files share: the one Pango context, the mark-up read into runs,
// pictures drawn, and blocks measured into what the paginator cuts and places.
#pragma once

#include <pango/pangocairo.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "graficas/cairo.hpp"
#include "report/flujo.hpp"

namespace report::detalle {

using graficas::Atributos;
using graficas::DescripcionFuente;
using graficas::Disposicion;

inline constexpr double kFuzz = 1e-6;

std::string minusculas(std::string s);
void fuenteCairo(cairo_t* cr, const Color& c);
DescripcionFuente descripcion(const Caras::Fuente& f, double tamano);
Disposicion lineaTexto(const Caras& caras, const std::string& cara, double tamano, std::string_view texto);
double anchoLinea(PangoLayout* l);
// Lines broken inside a word take no hyphen, which would read as one of its letters.
void sinGuiones(PangoAttrList* atributos);
// The tallest line's height (its font's ascent and descent), at which a layout's lines stand clear of
// one another.
double altoMayorDeLinea(PangoLayout* l);

// One Pango context for measuring and drawing, its metrics unhinted and its glyphs where their
// advances put them, not rounded to whole points, so that a text is as wide as its font makes it
// at any size (a 6 pt word would otherwise gain or lose a point a letter) and what is measured is
// what the PDF shows.
struct ContextoPango {
  std::unique_ptr<PangoFontMap, graficas::BorraObjeto> mapa;
  std::unique_ptr<PangoContext, graficas::BorraObjeto> ctx;
  ContextoPango() {
    mapa.reset(pango_cairo_font_map_new());
    ctx.reset(pango_font_map_create_context(mapa.get()));
    pango_context_set_round_glyph_positions(ctx.get(), FALSE);
    cairo_font_options_t* op = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(op, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(op, CAIRO_HINT_STYLE_NONE);
    pango_cairo_context_set_font_options(ctx.get(), op);
    cairo_font_options_destroy(op);
    pango_cairo_context_set_resolution(ctx.get(), 72.0);
  }
};
ContextoPango& contextoPango();

// --- mark-up ---

// A paragraph's text with its runs: what Pango lays out.
struct Corrido {
  std::string texto;
  Atributos atributos{pango_attr_list_new()};
};
Corrido leeMarcado(std::string_view marcado, const EstiloParrafo& estilo, const Caras& caras);
PangoAlignment alineacionPango(Alineacion a);

// --- pictures ---

void pintaImagen(cairo_t* cr, cairo_surface_t* s, double x, double yArriba, double ancho, double alto);

// --- measuring ---

// Draws at (x, yArriba) on a y-down page.
using Pintor = std::function<void(cairo_t*, double x, double yArriba)>;

struct Medida {
  double ancho = 0.0;
  double alto = 0.0;
  Pintor pinta;
};

// A paragraph laid out at one width: its lines and where each one's baseline falls.
struct ParrafoMedido {
  std::shared_ptr<PangoLayout> layout;
  // A justified paragraph's same lines unjustified, and which lines are drawn from it: a line of one
  // word (Pango would spread its letters over the width) and the last line stand flush left.
  std::shared_ptr<PangoLayout> alIzquierda;
  std::vector<bool> lineaAlIzquierda;
  int lineas = 0;
  double ascenso = 0.0;
  double interlineado = 12.0;
  double ancho = 0.0;
  double sangria = 0.0;
  Color color;
};
ParrafoMedido mideParrafo(const Parrafo& p, const Caras& caras, double ancho);
void pintaLineas(cairo_t* cr, const ParrafoMedido& m, int desde, int hasta, double x, double yArriba);
double espacioAntes(const Bloque& b);
double espacioDespues(const Bloque& b);
Medida mide(const Bloque& b, const Caras& caras, double ancho);

// The table's geometry and how to draw a range of its rows.
struct TablaMedida {
  const Tabla* t = nullptr;
  int filas = 0, columnas = 0;
  std::vector<double> x;  // column edges from the table's left
  std::vector<double> alto;
  struct CeldaMedida {
    Medida contenido;
    double izq = 6, der = 6, arriba = 3, abajo = 3;
    Alineacion h = Alineacion::Izquierda;
    AlineacionV v = AlineacionV::Abajo;
    int c1 = 0, f1 = 0;  // last column and row it covers
    bool oculta = false;
    std::optional<Color> fondo;
  };
  std::vector<std::vector<CeldaMedida>> celdas;
};

struct RangoAbs {
  int c0, f0, c1, f1;
};
RangoAbs absoluto(const Tabla::Rango& r, int columnas, int filas);
double altoFilas(const TablaMedida& m, int desde, int hasta);
std::shared_ptr<TablaMedida> mideTabla(const Tabla& t, const Caras& caras);
void pintaTabla(cairo_t* cr, const TablaMedida& m, int desde, int hasta, double x, double y);

}  // namespace report::detalle
