// The flow engine's canvas, on which drawn blocks, headers and footers paint, and the story's block
// builders.
#include <algorithm>
#include <filesystem>

#include "report/flujo_interno.hpp"

namespace report {

using namespace detalle;

namespace {

namespace fs = std::filesystem;

}  // namespace

namespace detalle {

void fuenteCairo(cairo_t* cr, const Color& c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

}  // namespace detalle

// ------------------------------------------------------------------------------------------------
// Canvas

void Lienzo::colorRelleno(const Color& c) { relleno_ = c; }
// The stroke colour goes straight into the cairo context, while the fill colour waits in relleno_.
// Filling and writing set relleno_ between a save and a restore, so the stroke colour survives
// them.
void Lienzo::colorTrazo(const Color& c) { fuenteCairo(cr_, c); }
void Lienzo::grosor(double puntos) { cairo_set_line_width(cr_, puntos); }
void Lienzo::fuente(const std::string& cara, double tamano) {
  cara_ = cara;
  tamano_ = tamano;
}

namespace detalle {

// No width is set, so nothing wraps: the text stays on one line unless it holds a line break
// itself. The length is passed because a string_view need not end in a null byte.
Disposicion lineaTexto(const Caras& caras, const std::string& cara, double tamano, std::string_view texto) {
  Disposicion l(pango_layout_new(contextoPango().ctx.get()));
  DescripcionFuente d = descripcion(caras.fuente(cara), tamano);
  pango_layout_set_font_description(l.get(), d.get());
  pango_layout_set_text(l.get(), texto.data(), static_cast<int>(texto.size()));
  return l;
}

// The logical width, which counts spaces at the ends as well as ink. Pango measures in units of
// 1/1024, so 51200 units are 50 points.
double anchoLinea(PangoLayout* l) {
  PangoRectangle r;
  pango_layout_get_extents(l, nullptr, &r);
  return static_cast<double>(r.width) / PANGO_SCALE;
}

void sinGuiones(PangoAttrList* atributos) {
  PangoAttribute* a = pango_attr_insert_hyphens_new(FALSE);
  a->start_index = 0;
  a->end_index = PANGO_ATTR_INDEX_TO_TEXT_END;
  // The list takes ownership of the attribute, so it is not freed here.
  pango_attr_list_insert(atributos, a);
}

double altoMayorDeLinea(PangoLayout* l) {
  double alto = 0.0;
  for (int i = 0, n = pango_layout_get_line_count(l); i < n; ++i) {
    PangoRectangle logico;
    pango_layout_line_get_extents(pango_layout_get_line_readonly(l, i), nullptr, &logico);
    alto = std::max(alto, static_cast<double>(logico.height) / PANGO_SCALE);
  }
  return alto;
}

}  // namespace detalle

// Lets Pango choose the breaks, then returns the matching slices of the caller's text without the
// spaces left at each line's end.
LineasDeTexto parteEnLineas(const Caras& caras, const std::string& cara, double tamano, std::string_view texto,
                            double ancho) {
  LineasDeTexto r;
  Disposicion l = lineaTexto(caras, cara, tamano, texto);
  Atributos atributos{pango_attr_list_new()};
  sinGuiones(atributos.get());
  pango_layout_set_attributes(l.get(), atributos.get());
  pango_layout_set_wrap(l.get(), PANGO_WRAP_WORD_CHAR);
  // Pango reads a negative width as no wrapping at all, so the width is kept at one point or more.
  pango_layout_set_width(l.get(), static_cast<int>(std::max(1.0, ancho) * PANGO_SCALE));
  for (int i = 0, n = pango_layout_get_line_count(l.get()); i < n; ++i) {
    const PangoLayoutLine* linea = pango_layout_get_line_readonly(l.get(), i);
    // Pango's start and length count bytes, not characters, so they index the UTF-8 text directly.
    std::string_view t =
        texto.substr(static_cast<std::size_t>(linea->start_index), static_cast<std::size_t>(linea->length));
    while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
    r.lineas.emplace_back(t);
  }
  r.interlineado = altoMayorDeLinea(l.get());
  return r;
}

double Lienzo::anchoTexto(std::string_view texto) const {
  Disposicion l = lineaTexto(*caras_, cara_, tamano_, texto);
  return anchoLinea(l.get());
}

// Places the baseline at y, measured up from the bottom, and moves the text left by a share of its
// width. Centred (0.5) at x = 200, a text 60 wide starts at 170; on a canvas 800 high, y = 100
// becomes 700 for cairo.
void Lienzo::escribe(double x, double y, std::string_view texto, double desplazamiento) {
  if (texto.empty()) return;
  Disposicion l = lineaTexto(*caras_, cara_, tamano_, texto);
  const double ancho = anchoLinea(l.get());
  cairo_save(cr_);
  // The path is not part of what cairo saves and restores, so one left over from earlier is
  // dropped here.
  cairo_new_path(cr_);
  fuenteCairo(cr_, relleno_);
  cairo_move_to(cr_, x - desplazamiento * ancho, alto_ - y);
  pango_cairo_show_layout_line(cr_, pango_layout_get_line_readonly(l.get(), 0));
  cairo_restore(cr_);
}

void Lienzo::texto(double x, double y, std::string_view t) { escribe(x, y, t, 0.0); }
void Lienzo::textoDerecha(double x, double y, std::string_view t) { escribe(x, y, t, 1.0); }
void Lienzo::textoCentrado(double x, double y, std::string_view t) { escribe(x, y, t, 0.5); }

// Fills before stroking, so that the fill does not cover the inner half of the outline. When both
// are asked for, the fill must preserve the path or there would be nothing left to stroke. The
// last call drops the path when neither is asked for.
void Lienzo::pintaTrayecto(bool relleno, bool trazo) {
  if (relleno) {
    cairo_save(cr_);
    fuenteCairo(cr_, relleno_);
    trazo ? cairo_fill_preserve(cr_) : cairo_fill(cr_);
    cairo_restore(cr_);
  }
  if (trazo) cairo_stroke(cr_);
  cairo_new_path(cr_);
}

void Lienzo::rectangulo(double x, double y, double ancho, double alto, bool relleno, bool trazo) {
  cairo_new_path(cr_);
  // The caller's y is the lower edge and cairo wants the upper one: with a canvas 800 high, y =
  // 100 and a height of 50, the rectangle starts at 650.
  cairo_rectangle(cr_, x, alto_ - y - alto, ancho, alto);
  pintaTrayecto(relleno, trazo);
}

void Lienzo::linea(double x1, double y1, double x2, double y2) {
  cairo_new_path(cr_);
  cairo_move_to(cr_, x1, alto_ - y1);
  cairo_line_to(cr_, x2, alto_ - y2);
  cairo_stroke(cr_);
}

void Lienzo::poligono(const std::vector<std::pair<double, double>>& puntos, bool relleno, bool trazo, bool cerrado) {
  if (puntos.empty()) return;
  cairo_new_path(cr_);
  cairo_move_to(cr_, puntos[0].first, alto_ - puntos[0].second);
  for (std::size_t i = 1; i < puntos.size(); ++i) cairo_line_to(cr_, puntos[i].first, alto_ - puntos[i].second);
  // Closing matters to the outline alone, since cairo closes an open path by itself when filling.
  if (cerrado) cairo_close_path(cr_);
  pintaTrayecto(relleno, trazo);
}

void Lienzo::imagen(const fs::path& ruta, double x, double y, double ancho, double alto) {
  const Imagen im(ruta, {ancho, alto});
  // As with rectangulo, y is the picture's lower edge and pintaImagen takes the upper one.
  pintaImagen(cr_, im.superficie(), x, alto_ - y - alto, ancho, alto);
}

// ------------------------------------------------------------------------------------------------
// Stories and builders

Historia& Historia::anade(PBloque b) {
  bloques_.push_back(std::move(b));
  return *this;
}

Historia& Historia::anade(const Historia& otra) {
  // The pointers are copied, not the blocks, so both stories share the same blocks afterwards.
  bloques_.insert(bloques_.end(), otra.bloques_.begin(), otra.bloques_.end());
  return *this;
}

PBloque parrafo(std::string marcado, const EstiloParrafo& estilo) {
  return std::make_shared<Parrafo>(std::move(marcado), estilo);
}
// Escaping makes tags and ampersands in the text print as typed. The style comes by value, so
// letting long words break here leaves the caller's style as it was.
PBloque parrafoDeUsuario(std::string_view texto, EstiloParrafo estilo) {
  estilo.partePalabras = true;
  return std::make_shared<Parrafo>(escapa(texto), estilo);
}
PBloque espacio(double ancho, double alto) { return std::make_shared<Espacio>(ancho, alto); }
PBloque imagen(const fs::path& ruta, double ancho, double alto, Alineacion a) {
  return std::make_shared<BloqueImagen>(Imagen(ruta, {ancho, alto}), ancho, alto, a);
}
PBloque saltoPagina() { return std::make_shared<SaltoPagina>(); }
PBloque cambioPlantilla(std::string plantilla) { return std::make_shared<CambioPlantilla>(std::move(plantilla)); }
PBloque saltoCondicional(double alto) { return std::make_shared<SaltoCondicional>(alto); }
PBloque sangria(double izquierda, double derecha) { return std::make_shared<Sangria>(izquierda, derecha); }
PBloque dibujado(Dibujo dibujo, double ancho, double alto, Alineacion a) {
  auto d = std::make_shared<Dibujado>(std::move(dibujo), ancho, alto);
  d->alineacionH = a;
  return d;
}
PBloque tabla(Tabla t) { return std::make_shared<Tabla>(std::move(t)); }
PBloque lista(Lista l) { return std::make_shared<Lista>(std::move(l)); }

}  // namespace report
