// The flow engine: mark-up read into Pango runs, blocks measured and cut into pages, pages drawn.
#include "report/flujo.hpp"

#include <cairo-pdf.h>
#include <fontconfig/fontconfig.h>
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <map>
#include <string_view>
#include <vector>

#include "addon/fuentes.hpp"
#include "core/errors.hpp"
#include "graficas/cairo.hpp"

namespace report {
namespace {

namespace fs = std::filesystem;
using graficas::Atributos;
using graficas::Contexto;
using graficas::DescripcionFuente;
using graficas::Disposicion;
using graficas::Superficie;

constexpr double kFuzz = 1e-6;

// Counts the faces added to the font system: a font map made before the last one is made again.
int versionCaras = 0;

std::string minusculas(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

bool igualSinCaso(std::string_view a, std::string_view b) {
  return minusculas(std::string(a)) == minusculas(std::string(b));
}

void fuenteCairo(cairo_t* cr, const Color& c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

DescripcionFuente descripcion(const Caras::Fuente& f, double tamano) {
  DescripcionFuente d(pango_font_description_new());
  pango_font_description_set_family(d.get(), f.familia.c_str());
  pango_font_description_set_weight(d.get(), f.negrita ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  pango_font_description_set_style(d.get(), f.cursiva ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
  pango_font_description_set_absolute_size(d.get(), tamano * PANGO_SCALE);
  return d;
}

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

ContextoPango& contextoPango() {
  // Rebuilt when faces are added, so that the font map sees them.
  static std::unique_ptr<ContextoPango> c;
  static int version = -1;
  if (!c || version != versionCaras) {
    c = std::make_unique<ContextoPango>();
    version = versionCaras;
  }
  return *c;
}

}  // namespace

// ------------------------------------------------------------------------------------------------
// Faces

namespace {

// The family, weight and slant of the font file `archivo`, once it is added to the font system.
std::optional<Caras::Fuente> fuenteDeArchivo(const fs::path& archivo) {
  int cuantas = 0;
  FcPattern* p = FcFreeTypeQuery(reinterpret_cast<const FcChar8*>(archivo.c_str()), 0, nullptr, &cuantas);
  if (!p) return std::nullopt;
  FcChar8* familia = nullptr;
  int peso = FC_WEIGHT_REGULAR;
  int inclinacion = FC_SLANT_ROMAN;
  std::optional<Caras::Fuente> f;
  if (FcPatternGetString(p, FC_FAMILY, 0, &familia) == FcResultMatch) {
    FcPatternGetInteger(p, FC_WEIGHT, 0, &peso);
    FcPatternGetInteger(p, FC_SLANT, 0, &inclinacion);
    f = Caras::Fuente{reinterpret_cast<const char*>(familia), peso >= FC_WEIGHT_BOLD, inclinacion != FC_SLANT_ROMAN,
                      archivo.string()};
  }
  FcPatternDestroy(p);
  if (!f) return std::nullopt;
  if (!FcConfigAppFontAddFile(FcConfigGetCurrent(), reinterpret_cast<const FcChar8*>(archivo.c_str())))
    return std::nullopt;
  ++versionCaras;
  return f;
}

std::optional<fs::path> archivoEnCarpeta(const fs::path& carpeta, const std::string& nombre) {
  std::error_code ec;
  const std::string buscado = minusculas(nombre);
  for (fs::directory_iterator it(carpeta, ec), fin; !ec && it != fin; it.increment(ec)) {
    if (minusculas(it->path().filename().string()) == buscado && it->is_regular_file(ec)) return it->path();
  }
  return std::nullopt;
}

// The installed face of `familia` with that weight and slant, when the font system has it.
std::optional<Caras::Fuente> fuenteInstalada(const std::string& familia, bool negrita, bool cursiva) {
  FcPattern* p = FcPatternCreate();
  FcPatternAddString(p, FC_FAMILY, reinterpret_cast<const FcChar8*>(familia.c_str()));
  FcPatternAddInteger(p, FC_WEIGHT, negrita ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(p, FC_SLANT, cursiva ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcConfigSubstitute(nullptr, p, FcMatchPattern);
  FcDefaultSubstitute(p);
  FcResult r = FcResultNoMatch;
  FcPattern* m = FcFontMatch(nullptr, p, &r);
  FcPatternDestroy(p);
  if (!m) return std::nullopt;
  std::optional<Caras::Fuente> f;
  FcChar8* hallada = nullptr;
  FcChar8* archivo = nullptr;
  int peso = FC_WEIGHT_REGULAR;
  int inclinacion = FC_SLANT_ROMAN;
  if (FcPatternGetString(m, FC_FAMILY, 0, &hallada) == FcResultMatch &&
      igualSinCaso(reinterpret_cast<const char*>(hallada), familia)) {
    FcPatternGetInteger(m, FC_WEIGHT, 0, &peso);
    FcPatternGetInteger(m, FC_SLANT, 0, &inclinacion);
    FcPatternGetString(m, FC_FILE, 0, &archivo);
    if ((peso >= FC_WEIGHT_BOLD) == negrita && (inclinacion != FC_SLANT_ROMAN) == cursiva)
      f = Caras::Fuente{reinterpret_cast<const char*>(hallada), negrita, cursiva,
                        archivo ? reinterpret_cast<const char*>(archivo) : ""};
  }
  FcPatternDestroy(m);
  return f;
}

}  // namespace

Caras::Caras() : Caras(Origen{}) {}
Caras::Caras(Origen origen) : origen_(std::move(origen)) { FcInit(); }

bool Caras::registra(const std::string& nombre, const std::vector<Candidato>& candidatos) {
  for (const Candidato& c : candidatos) {
    std::optional<Fuente> f;
    if (origen_.carpeta)
      if (const auto archivo = archivoEnCarpeta(*origen_.carpeta, c.archivo)) f = fuenteDeArchivo(*archivo);
    if (!f && origen_.sistema) f = fuenteInstalada(addon::caraInstalada(c.familia), c.negrita, c.cursiva);
    if (!f) continue;
    std::erase_if(caras_, [&](const auto& e) { return e.first == nombre; });
    caras_.emplace_back(nombre, *f);
    return true;
  }
  return false;
}

void Caras::familia(const std::string& nombre, const std::string& normal, const std::string& negrita,
                    const std::string& cursiva, const std::string& negritaCursiva) {
  std::erase_if(familias_, [&](const Familia& f) { return f.nombre == nombre; });
  familias_.push_back({nombre, normal, negrita, cursiva, negritaCursiva});
}

bool Caras::registrada(const std::string& cara) const {
  return std::any_of(caras_.begin(), caras_.end(), [&](const auto& e) { return e.first == cara; });
}

Caras::Fuente Caras::fuente(const std::string& cara, bool negrita, bool cursiva) const {
  std::string nombre = cara;
  for (const Familia& f : familias_) {
    const bool n = negrita || cara == f.negrita || cara == f.negritaCursiva;
    const bool k = cursiva || cara == f.cursiva || cara == f.negritaCursiva;
    if (cara == f.nombre || cara == f.normal || cara == f.negrita || cara == f.cursiva || cara == f.negritaCursiva) {
      nombre = n && k ? f.negritaCursiva : n ? f.negrita : k ? f.cursiva : f.normal;
      negrita = cursiva = false;
      break;
    }
  }
  for (const auto& [n, f] : caras_)
    if (n == nombre) {
      Fuente r = f;
      r.negrita = r.negrita || negrita;
      r.cursiva = r.cursiva || cursiva;
      return r;
    }
  return Fuente{addon::caraInstalada(nombre), negrita, cursiva, ""};
}

// ------------------------------------------------------------------------------------------------
// Mark-up

std::string escapa(std::string_view texto) {
  std::string r;
  r.reserve(texto.size());
  for (char c : texto) {
    if (c == '&')
      r += "&amp;";
    else if (c == '<')
      r += "&lt;";
    else if (c == '>')
      r += "&gt;";
    else
      r += c;
  }
  return r;
}

std::string marcadoCatalogo(std::string_view texto) {
  static constexpr std::string_view kConservadas[][2] = {
      {"<saltoLinea>", "<br/>"}, {"<br/>", "<br/>"}, {"<br>", "<br/>"}, {"<br />", "<br/>"}, {"<b>", "<b>"},
      {"</b>", "</b>"},          {"<i>", "<i>"},     {"</i>", "</i>"},
  };
  std::string r;
  std::size_t i = 0;
  while (i < texto.size()) {
    bool hecho = false;
    if (texto[i] == '<')
      for (const auto& par : kConservadas)
        if (texto.substr(i, par[0].size()) == par[0]) {
          r += par[1];
          i += par[0].size();
          hecho = true;
          break;
        }
    if (hecho) continue;
    r += escapa(texto.substr(i, 1));
    ++i;
  }
  return r;
}

namespace {

// A paragraph's text with its runs: what Pango lays out.
struct Corrido {
  std::string texto;
  Atributos atributos{pango_attr_list_new()};
};

struct EstadoMarcado {
  std::string cara;
  bool negrita = false;
  bool cursiva = false;
  double tamano = 10.0;
  Color color;
};

std::optional<std::string> atributo(std::string_view etiqueta, std::string_view nombre) {
  std::size_t p = 0;
  while ((p = etiqueta.find(nombre, p)) != std::string_view::npos) {
    std::size_t q = p + nombre.size();
    while (q < etiqueta.size() && etiqueta[q] == ' ') ++q;
    if (q < etiqueta.size() && etiqueta[q] == '=' && (p == 0 || etiqueta[p - 1] == ' ')) {
      ++q;
      while (q < etiqueta.size() && etiqueta[q] == ' ') ++q;
      if (q >= etiqueta.size()) return std::nullopt;
      const char comilla = etiqueta[q];
      if (comilla == '"' || comilla == '\'') {
        const std::size_t fin = etiqueta.find(comilla, q + 1);
        if (fin == std::string_view::npos) return std::nullopt;
        return std::string(etiqueta.substr(q + 1, fin - q - 1));
      }
      std::size_t fin = etiqueta.find(' ', q);
      return std::string(etiqueta.substr(q, fin == std::string_view::npos ? std::string_view::npos : fin - q));
    }
    p = q;
  }
  return std::nullopt;
}

std::optional<Color> colorDe(const std::string& s) {
  if (s.size() == 7 && s[0] == '#') {
    try {
      const unsigned long v = std::stoul(s.substr(1), nullptr, 16);
      return Color::rgb255(static_cast<int>((v >> 16) & 0xff), static_cast<int>((v >> 8) & 0xff),
                           static_cast<int>(v & 0xff));
    } catch (const std::exception&) {
      return std::nullopt;
    }
  }
  static const std::pair<std::string_view, Color> kNombres[] = {{"black", kNegro},
                                                                {"white", kBlanco},
                                                                {"red", {1, 0, 0, 1}},
                                                                {"green", {0, 0.5, 0, 1}},
                                                                {"blue", {0, 0, 1, 1}},
                                                                {"grey", Color::rgb255(128, 128, 128)},
                                                                {"gray", Color::rgb255(128, 128, 128)}};
  for (const auto& [n, c] : kNombres)
    if (minusculas(s) == n) return c;
  return std::nullopt;
}

void utf8(std::string& r, unsigned long cp) {
  if (cp < 0x80) {
    r += static_cast<char>(cp);
  } else if (cp < 0x800) {
    r += static_cast<char>(0xC0 | (cp >> 6));
    r += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    r += static_cast<char>(0xE0 | (cp >> 12));
    r += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    r += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    r += static_cast<char>(0xF0 | (cp >> 18));
    r += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    r += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    r += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Reads `marcado` as mark-up: whitespace runs are one space (none at either end of a line), tags
// change the run's face, size and colour, "<br/>" breaks the line, an unknown tag is text.
Corrido leeMarcado(std::string_view marcado, const EstiloParrafo& estilo, const Caras& caras) {
  Corrido c;
  std::vector<EstadoMarcado> pila{{estilo.cara, false, false, estilo.tamano, estilo.color}};
  std::vector<std::string> abiertas;
  std::size_t inicioTramo = 0;
  auto cierraTramo = [&] {
    const std::size_t fin = c.texto.size();
    if (fin == inicioTramo) return;
    const EstadoMarcado& e = pila.back();
    const Caras::Fuente f = caras.fuente(e.cara, e.negrita, e.cursiva);
    DescripcionFuente d = descripcion(f, e.tamano);
    PangoAttribute* a = pango_attr_font_desc_new(d.get());
    a->start_index = static_cast<guint>(inicioTramo);
    a->end_index = static_cast<guint>(fin);
    pango_attr_list_insert(c.atributos.get(), a);
    auto comp = [](double v) { return static_cast<guint16>(std::lround(std::clamp(v, 0.0, 1.0) * 65535.0)); };
    a = pango_attr_foreground_new(comp(e.color.r), comp(e.color.g), comp(e.color.b));
    a->start_index = static_cast<guint>(inicioTramo);
    a->end_index = static_cast<guint>(fin);
    pango_attr_list_insert(c.atributos.get(), a);
    inicioTramo = fin;
  };
  auto texto = [&](std::string_view s) {
    for (char ch : s) {
      const bool blanco = ch == ' ' || ch == '\n' || ch == '\t' || ch == '\r';
      if (blanco) {
        if (!c.texto.empty() && c.texto.back() != ' ' && c.texto.back() != '\n') c.texto += ' ';
      } else {
        c.texto += ch;
      }
    }
  };
  std::size_t i = 0;
  while (i < marcado.size()) {
    const char ch = marcado[i];
    if (ch == '<') {
      const std::size_t fin = marcado.find('>', i);
      if (fin == std::string_view::npos) {
        texto(marcado.substr(i));
        break;
      }
      std::string etiqueta(marcado.substr(i + 1, fin - i - 1));
      while (!etiqueta.empty() && (etiqueta.back() == ' ' || etiqueta.back() == '/')) etiqueta.pop_back();
      const bool cierre = !etiqueta.empty() && etiqueta[0] == '/';
      const std::string cuerpo = cierre ? etiqueta.substr(1) : etiqueta;
      const std::string nombre = minusculas(cuerpo.substr(0, cuerpo.find(' ')));
      const bool conocida = nombre == "b" || nombre == "strong" || nombre == "i" || nombre == "em" ||
                            nombre == "font" || nombre == "br" || nombre == "u";
      if (!conocida) {
        texto(marcado.substr(i, fin - i + 1));
        i = fin + 1;
        continue;
      }
      if (nombre == "br") {
        while (!c.texto.empty() && c.texto.back() == ' ') c.texto.pop_back();
        c.texto += '\n';
        i = fin + 1;
        continue;
      }
      cierraTramo();
      if (cierre) {
        if (!abiertas.empty() && abiertas.back() == nombre) {
          abiertas.pop_back();
          pila.pop_back();
        }
      } else {
        EstadoMarcado e = pila.back();
        if (nombre == "b" || nombre == "strong") e.negrita = true;
        if (nombre == "i" || nombre == "em") e.cursiva = true;
        if (nombre == "font") {
          if (auto v = atributo(cuerpo, "name")) e.cara = *v;
          if (auto v = atributo(cuerpo, "face")) e.cara = *v;
          if (auto v = atributo(cuerpo, "size")) {
            try {
              e.tamano = std::stod(*v);
            } catch (const std::exception&) {
            }
          }
          if (auto v = atributo(cuerpo, "color"))
            if (auto k = colorDe(*v)) e.color = *k;
        }
        pila.push_back(e);
        abiertas.push_back(nombre);
      }
      i = fin + 1;
      continue;
    }
    if (ch == '&') {
      const std::size_t fin = marcado.find(';', i);
      const std::string_view ent =
          fin == std::string_view::npos ? std::string_view() : marcado.substr(i + 1, fin - i - 1);
      std::string r;
      if (ent == "amp")
        r = "&";
      else if (ent == "lt")
        r = "<";
      else if (ent == "gt")
        r = ">";
      else if (ent == "quot")
        r = "\"";
      else if (ent == "apos")
        r = "'";
      else if (ent == "nbsp")
        r = "\xC2\xA0";
      else if (ent.size() > 1 && ent[0] == '#') {
        try {
          const unsigned long cp = ent[1] == 'x' || ent[1] == 'X' ? std::stoul(std::string(ent.substr(2)), nullptr, 16)
                                                                  : std::stoul(std::string(ent.substr(1)));
          utf8(r, cp);
        } catch (const std::exception&) {
        }
      }
      if (!r.empty()) {
        c.texto += r;
        i = fin + 1;
        continue;
      }
      texto("&");
      ++i;
      continue;
    }
    texto(marcado.substr(i, 1));
    ++i;
  }
  while (!c.texto.empty() && c.texto.back() == ' ') c.texto.pop_back();
  cierraTramo();
  return c;
}

PangoAlignment alineacionPango(Alineacion a) {
  switch (a) {
    case Alineacion::Centro:
      return PANGO_ALIGN_CENTER;
    case Alineacion::Derecha:
      return PANGO_ALIGN_RIGHT;
    default:
      return PANGO_ALIGN_LEFT;
  }
}

}  // namespace

// ------------------------------------------------------------------------------------------------
// Pictures

namespace {

Superficie desdePixbuf(GdkPixbuf* pb) {
  const int w = gdk_pixbuf_get_width(pb);
  const int h = gdk_pixbuf_get_height(pb);
  const int canales = gdk_pixbuf_get_n_channels(pb);
  const int paso = gdk_pixbuf_get_rowstride(pb);
  const guchar* px = gdk_pixbuf_read_pixels(pb);
  Superficie s(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h));
  cairo_surface_flush(s.get());
  unsigned char* dst = cairo_image_surface_get_data(s.get());
  const int pasoDst = cairo_image_surface_get_stride(s.get());
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const guchar* p = px + y * paso + x * canales;
      const unsigned a = canales == 4 ? p[3] : 255;
      auto pre = [a](unsigned v) { return (v * a + 127) / 255; };
      const std::uint32_t v = (a << 24) | (pre(p[0]) << 16) | (pre(p[1]) << 8) | pre(p[2]);
      std::memcpy(dst + y * pasoDst + x * 4, &v, 4);
    }
  }
  cairo_surface_mark_dirty(s.get());
  return s;
}

Superficie leeJpeg(const fs::path& ruta) {
  GError* error = nullptr;
  GdkPixbuf* pb = gdk_pixbuf_new_from_file(ruta.c_str(), &error);
  if (!pb) {
    if (error) g_error_free(error);
    throw core::FileError("No se puede leer la imagen «" + ruta.string() + "»: no es un archivo JPEG legible.");
  }
  Superficie s = desdePixbuf(pb);
  g_object_unref(pb);
  return s;
}

}  // namespace

namespace {

// Pictures read while a story that holds them lives are read once: the same surface is drawn at
// each place, and the PDF holds it once. A file changed since is read again.
struct ClaveImagen {
  std::string ruta;
  fs::file_time_type cambio;
  std::uintmax_t tamano;
  auto operator<=>(const ClaveImagen&) const = default;
};
std::map<ClaveImagen, std::weak_ptr<cairo_surface_t>>& imagenesLeidas() {
  static std::map<ClaveImagen, std::weak_ptr<cairo_surface_t>> m;
  return m;
}

}  // namespace

Imagen::Imagen(const fs::path& ruta) : ruta_(ruta) {
  std::error_code ec1, ec2;
  const ClaveImagen clave{ruta.string(), fs::last_write_time(ruta, ec1), fs::file_size(ruta, ec2)};
  if (!ec1 && !ec2) {
    auto& leidas = imagenesLeidas();
    if (const auto it = leidas.find(clave); it != leidas.end())
      if ((superficie_ = it->second.lock())) return;
    std::erase_if(leidas, [](const auto& e) { return e.second.expired(); });
  }
  lee();
  if (!ec1 && !ec2) imagenesLeidas()[clave] = superficie_;
}

void Imagen::lee() {
  const fs::path& ruta = ruta_;
  std::ifstream f(ruta, std::ios::binary);
  unsigned char cabeza[4] = {0, 0, 0, 0};
  if (!f || !f.read(reinterpret_cast<char*>(cabeza), 4))
    throw core::FileError("No se puede leer la imagen «" + ruta.string() + "»: no existe o está vacía.");
  Superficie s = cabeza[0] == 0xFF && cabeza[1] == 0xD8 ? leeJpeg(ruta) : graficas::leePng(ruta.string());
  superficie_ = std::shared_ptr<cairo_surface_t>(s.release(), graficas::BorraSuperficie{});
}

int Imagen::ancho() const noexcept { return cairo_image_surface_get_width(superficie_.get()); }
int Imagen::alto() const noexcept { return cairo_image_surface_get_height(superficie_.get()); }

std::optional<Imagen> leeImagenOpcional(const fs::path& ruta) {
  try {
    return Imagen(ruta);
  } catch (const core::FileError&) {
    return std::nullopt;
  }
}

namespace {

void pintaImagen(cairo_t* cr, cairo_surface_t* s, double x, double yArriba, double ancho, double alto) {
  const int w = cairo_image_surface_get_width(s);
  const int h = cairo_image_surface_get_height(s);
  if (w <= 0 || h <= 0 || ancho == 0.0 || alto == 0.0) return;
  cairo_save(cr);
  cairo_translate(cr, x, yArriba);
  cairo_scale(cr, ancho / w, alto / h);
  cairo_set_source_surface(cr, s, 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
  cairo_paint(cr);
  cairo_restore(cr);
}

}  // namespace

// ------------------------------------------------------------------------------------------------
// Canvas

void Lienzo::colorRelleno(const Color& c) { relleno_ = c; }
void Lienzo::colorTrazo(const Color& c) { fuenteCairo(cr_, c); }
void Lienzo::grosor(double puntos) { cairo_set_line_width(cr_, puntos); }
void Lienzo::fuente(const std::string& cara, double tamano) {
  cara_ = cara;
  tamano_ = tamano;
}

namespace {

Disposicion lineaTexto(const Caras& caras, const std::string& cara, double tamano, std::string_view texto) {
  Disposicion l(pango_layout_new(contextoPango().ctx.get()));
  DescripcionFuente d = descripcion(caras.fuente(cara), tamano);
  pango_layout_set_font_description(l.get(), d.get());
  pango_layout_set_text(l.get(), texto.data(), static_cast<int>(texto.size()));
  return l;
}

double anchoLinea(PangoLayout* l) {
  PangoRectangle r;
  pango_layout_get_extents(l, nullptr, &r);
  return static_cast<double>(r.width) / PANGO_SCALE;
}

}  // namespace

double Lienzo::anchoTexto(std::string_view texto) const {
  Disposicion l = lineaTexto(*caras_, cara_, tamano_, texto);
  return anchoLinea(l.get());
}

void Lienzo::escribe(double x, double y, std::string_view texto, double desplazamiento) {
  if (texto.empty()) return;
  Disposicion l = lineaTexto(*caras_, cara_, tamano_, texto);
  const double ancho = anchoLinea(l.get());
  cairo_save(cr_);
  cairo_new_path(cr_);
  fuenteCairo(cr_, relleno_);
  cairo_move_to(cr_, x - desplazamiento * ancho, alto_ - y);
  pango_cairo_show_layout_line(cr_, pango_layout_get_line_readonly(l.get(), 0));
  cairo_restore(cr_);
}

void Lienzo::texto(double x, double y, std::string_view t) { escribe(x, y, t, 0.0); }
void Lienzo::textoDerecha(double x, double y, std::string_view t) { escribe(x, y, t, 1.0); }
void Lienzo::textoCentrado(double x, double y, std::string_view t) { escribe(x, y, t, 0.5); }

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
  if (cerrado) cairo_close_path(cr_);
  pintaTrayecto(relleno, trazo);
}

void Lienzo::imagen(const fs::path& ruta, double x, double y, double ancho, double alto) {
  const Imagen im(ruta);
  pintaImagen(cr_, im.superficie(), x, alto_ - y - alto, ancho, alto);
}

// ------------------------------------------------------------------------------------------------
// Stories and builders

Historia& Historia::anade(PBloque b) {
  bloques_.push_back(std::move(b));
  return *this;
}

Historia& Historia::anade(const Historia& otra) {
  bloques_.insert(bloques_.end(), otra.bloques_.begin(), otra.bloques_.end());
  return *this;
}

PBloque parrafo(std::string marcado, const EstiloParrafo& estilo) {
  return std::make_shared<Parrafo>(std::move(marcado), estilo);
}
PBloque espacio(double ancho, double alto) { return std::make_shared<Espacio>(ancho, alto); }
PBloque imagen(const fs::path& ruta, double ancho, double alto, Alineacion a) {
  return std::make_shared<BloqueImagen>(Imagen(ruta), ancho, alto, a);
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

// ------------------------------------------------------------------------------------------------
// Measuring

namespace {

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

ParrafoMedido mideParrafo(const Parrafo& p, const Caras& caras, double ancho) {
  ParrafoMedido m;
  m.interlineado = p.estilo.interlineado;
  m.sangria = p.estilo.sangriaIzquierda;
  m.ancho = ancho;
  m.color = p.estilo.color;
  Corrido c = leeMarcado(p.marcado, p.estilo, caras);
  if (c.texto.empty()) return m;
  PangoLayout* l = pango_layout_new(contextoPango().ctx.get());
  m.layout.reset(l, g_object_unref);
  const double util = std::max(1.0, ancho - p.estilo.sangriaIzquierda - p.estilo.sangriaDerecha);
  DescripcionFuente d = descripcion(caras.fuente(p.estilo.cara), p.estilo.tamano);
  pango_layout_set_font_description(l, d.get());
  pango_layout_set_text(l, c.texto.c_str(), static_cast<int>(c.texto.size()));
  pango_layout_set_attributes(l, c.atributos.get());
  // Lines break between words only: a word wider than the width stands whole on a line of its own
  // and runs past the edge (a narrow cell's heading spills over its neighbours, as the layout has it).
  pango_layout_set_wrap(l, PANGO_WRAP_WORD);
  pango_layout_set_width(l, static_cast<int>(util * PANGO_SCALE));
  pango_layout_set_alignment(l, alineacionPango(p.estilo.alineacion));
  m.lineas = pango_layout_get_line_count(l);
  if (p.estilo.alineacion == Alineacion::Justificada) {
    // Justifying moves glyphs within lines, never where lines break: both layouts share their lines.
    m.alIzquierda.reset(pango_layout_copy(l), g_object_unref);
    pango_layout_set_justify(l, true);
    m.lineaAlIzquierda.assign(static_cast<std::size_t>(m.lineas), false);
    for (int i = 0; i < m.lineas; ++i) {
      const PangoLayoutLine* linea = pango_layout_get_line_readonly(l, i);
      std::string_view t(c.texto.data() + linea->start_index, static_cast<std::size_t>(linea->length));
      while (!t.empty() && (t.back() == ' ' || t.back() == '\n')) t.remove_suffix(1);
      m.lineaAlIzquierda[static_cast<std::size_t>(i)] = i == m.lineas - 1 || t.find(' ') == std::string_view::npos;
    }
  }
  PangoRectangle r;
  pango_layout_line_get_extents(pango_layout_get_line_readonly(l, 0), nullptr, &r);
  m.ascenso = -static_cast<double>(r.y) / PANGO_SCALE;
  return m;
}

// Lines [desde, hasta) of a measured paragraph, the first one's top at yArriba.
void pintaLineas(cairo_t* cr, const ParrafoMedido& m, int desde, int hasta, double x, double yArriba) {
  if (!m.layout) return;
  PangoLayoutIter* it = pango_layout_get_iter(m.layout.get());
  int i = 0;
  do {
    if (i >= desde && i < hasta) {
      const bool izquierda = m.alIzquierda && m.lineaAlIzquierda[static_cast<std::size_t>(i)];
      PangoRectangle r;
      pango_layout_iter_get_line_extents(it, nullptr, &r);
      PangoLayoutLine* linea =
          izquierda ? pango_layout_get_line_readonly(m.alIzquierda.get(), i) : pango_layout_iter_get_line_readonly(it);
      if (izquierda) pango_layout_line_get_extents(linea, nullptr, &r);
      const double base = yArriba + m.ascenso + (i - desde) * m.interlineado;
      cairo_save(cr);
      fuenteCairo(cr, m.color);
      cairo_move_to(cr, x + m.sangria + static_cast<double>(r.x) / PANGO_SCALE, base);
      pango_cairo_show_layout_line(cr, linea);
      cairo_restore(cr);
    }
    ++i;
  } while (pango_layout_iter_next_line(it));
  pango_layout_iter_free(it);
}

double espacioAntes(const Bloque& b) {
  return b.tipo() == TipoBloque::Parrafo ? static_cast<const Parrafo&>(b).estilo.espacioAntes : 0.0;
}
double espacioDespues(const Bloque& b) {
  return b.tipo() == TipoBloque::Parrafo ? static_cast<const Parrafo&>(b).estilo.espacioDespues : 0.0;
}

Medida mide(const Bloque& b, const Caras& caras, double ancho);

// Blocks stacked down a cell or a list item, within `ancho`; placed by `alineacion`.
Medida mideMonton(const Historia& h, const Caras& caras, double ancho, Alineacion alineacion) {
  struct Pieza {
    Medida m;
    double dx;
  };
  std::vector<Pieza> piezas;
  double alto = 0.0;
  double cursor = 0.0;
  std::vector<double> ys;
  for (std::size_t i = 0; i < h.size(); ++i) {
    const Bloque& b = h[i];
    if (b.tipo() == TipoBloque::SaltoPagina || b.tipo() == TipoBloque::CambioPlantilla ||
        b.tipo() == TipoBloque::SaltoCondicional || b.tipo() == TipoBloque::Sangria)
      continue;
    Medida m = mide(b, caras, ancho);
    cursor += espacioAntes(b);
    const Alineacion a = b.tipo() == TipoBloque::Parrafo ? Alineacion::Izquierda : alineacion;
    const double dx = a == Alineacion::Centro    ? (ancho - m.ancho) / 2.0
                      : a == Alineacion::Derecha ? ancho - m.ancho
                                                 : 0.0;
    ys.push_back(cursor);
    cursor += m.alto;
    alto = cursor;
    cursor += espacioDespues(b);
    piezas.push_back({std::move(m), dx});
  }
  Medida r;
  r.ancho = ancho;
  r.alto = alto;
  r.pinta = [piezas = std::move(piezas), ys = std::move(ys)](cairo_t* cr, double x, double y) {
    for (std::size_t i = 0; i < piezas.size(); ++i)
      if (piezas[i].m.pinta) piezas[i].m.pinta(cr, x + piezas[i].dx, y + ys[i]);
  };
  return r;
}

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
RangoAbs absoluto(const Tabla::Rango& r, int columnas, int filas) {
  auto fix = [](int v, int n) { return v < 0 ? v + n : v; };
  RangoAbs a{fix(r.c0, columnas), fix(r.f0, filas), fix(r.c1, columnas), fix(r.f1, filas)};
  a.c0 = std::clamp(a.c0, 0, columnas - 1);
  a.c1 = std::clamp(a.c1, 0, columnas - 1);
  a.f0 = std::clamp(a.f0, 0, filas - 1);
  a.f1 = std::clamp(a.f1, 0, filas - 1);
  return a;
}

// A plain-text cell: lines split at line breaks, 1.2 × the size apart.
Medida mideTextoCelda(const std::string& texto, const Tabla::FuenteCeldas& f, const Caras& caras) {
  std::vector<std::string> lineas;
  std::size_t p = 0;
  while (true) {
    const std::size_t q = texto.find('\n', p);
    lineas.push_back(texto.substr(p, q == std::string::npos ? std::string::npos : q - p));
    if (q == std::string::npos) break;
    p = q + 1;
  }
  const double interlineado = 1.2 * f.tamano;
  Medida m;
  m.alto = lineas.size() * interlineado;
  double ancho = 0.0;
  std::vector<std::shared_ptr<PangoLayout>> ls;
  for (const std::string& s : lineas) {
    Disposicion l = lineaTexto(caras, f.cara, f.tamano, s);
    ancho = std::max(ancho, anchoLinea(l.get()));
    ls.emplace_back(l.release(), g_object_unref);
  }
  m.ancho = ancho;
  m.pinta = [ls, interlineado, f](cairo_t* cr, double x, double y) {
    for (std::size_t i = 0; i < ls.size(); ++i) {
      cairo_save(cr);
      fuenteCairo(cr, f.color);
      cairo_move_to(cr, x, y + f.tamano + i * interlineado);
      pango_cairo_show_layout_line(cr, pango_layout_get_line_readonly(ls[i].get(), 0));
      cairo_restore(cr);
    }
  };
  return m;
}

double altoFilas(const TablaMedida& m, int desde, int hasta) {
  double h = 0.0;
  for (int f = desde; f < hasta; ++f) h += m.alto[f];
  return h;
}

std::shared_ptr<TablaMedida> mideTabla(const Tabla& t, const Caras& caras) {
  auto m = std::make_shared<TablaMedida>();
  m->t = &t;
  m->filas = static_cast<int>(t.filas.size());
  m->columnas = static_cast<int>(t.anchos.size());
  m->x.push_back(0.0);
  for (double a : t.anchos) m->x.push_back(m->x.back() + a);
  if (m->filas == 0 || m->columnas == 0) return m;
  m->celdas.assign(m->filas, std::vector<TablaMedida::CeldaMedida>(m->columnas));
  for (int f = 0; f < m->filas; ++f)
    for (int c = 0; c < m->columnas; ++c) {
      m->celdas[f][c].c1 = c;
      m->celdas[f][c].f1 = f;
    }
  for (const Tabla::Rango& u : t.uniones) {
    const RangoAbs a = absoluto(u, m->columnas, m->filas);
    for (int f = a.f0; f <= a.f1; ++f)
      for (int c = a.c0; c <= a.c1; ++c) m->celdas[f][c].oculta = f != a.f0 || c != a.c0;
    m->celdas[a.f0][a.c0].c1 = a.c1;
    m->celdas[a.f0][a.c0].f1 = a.f1;
  }
  auto cada = [&](const Tabla::Rango& r, auto fn) {
    const RangoAbs a = absoluto(r, m->columnas, m->filas);
    for (int f = a.f0; f <= a.f1; ++f)
      for (int c = a.c0; c <= a.c1; ++c) fn(m->celdas[f][c]);
  };
  for (const auto& r : t.rellenos)
    cada(r.rango, [&](TablaMedida::CeldaMedida& cm) {
      if (r.izquierda) cm.izq = *r.izquierda;
      if (r.derecha) cm.der = *r.derecha;
      if (r.arriba) cm.arriba = *r.arriba;
      if (r.abajo) cm.abajo = *r.abajo;
    });
  for (const auto& a : t.alineaciones)
    cada(a.rango, [&](TablaMedida::CeldaMedida& cm) {
      if (a.h) cm.h = *a.h;
      if (a.v) cm.v = *a.v;
    });
  for (const auto& fo : t.fondos) cada(fo.rango, [&](TablaMedida::CeldaMedida& cm) { cm.fondo = fo.color; });
  std::vector<std::vector<Tabla::FuenteCeldas>> fuentes(m->filas, std::vector<Tabla::FuenteCeldas>(m->columnas));
  for (const auto& fu : t.fuentes) {
    const RangoAbs a = absoluto(fu.rango, m->columnas, m->filas);
    for (int f = a.f0; f <= a.f1; ++f)
      for (int c = a.c0; c <= a.c1; ++c) fuentes[f][c] = fu;
  }
  for (int f = 0; f < m->filas; ++f)
    for (int c = 0; c < m->columnas; ++c) {
      auto& cm = m->celdas[f][c];
      if (cm.oculta || c >= static_cast<int>(t.filas[f].size())) continue;
      const Tabla::Celda& celda = t.filas[f][c];
      const double ancho = m->x[cm.c1 + 1] - m->x[c] - cm.izq - cm.der;
      if (!celda.bloques.empty())
        cm.contenido = mideMonton(celda.bloques, caras, ancho, cm.h);
      else if (!celda.texto.empty())
        cm.contenido = mideTextoCelda(celda.texto, fuentes[f][c], caras);
    }
  // Rows the table does not fix take their cells' height; a cell over several rows counts in none.
  m->alto.assign(m->filas, 0.0);
  for (int f = 0; f < m->filas; ++f) {
    if (f < static_cast<int>(t.altos.size()) && t.altos[f]) {
      m->alto[f] = *t.altos[f];
      continue;
    }
    double h = 0.0;
    for (int c = 0; c < m->columnas; ++c) {
      const auto& cm = m->celdas[f][c];
      if (cm.oculta || cm.f1 != f) continue;
      h = std::max(h, cm.contenido.alto + cm.arriba + cm.abajo);
    }
    m->alto[f] = h;
  }
  // A cell over several rows that its rows do not hold makes those of them the table does not fix
  // grow, sharing the extra height equally.
  for (int f = 0; f < m->filas; ++f)
    for (int c = 0; c < m->columnas; ++c) {
      const auto& cm = m->celdas[f][c];
      if (cm.oculta || cm.f1 == f) continue;
      const double falta = cm.contenido.alto + cm.arriba + cm.abajo - altoFilas(*m, f, cm.f1 + 1);
      std::vector<int> libres;
      for (int g = f; g <= cm.f1; ++g)
        if (!(g < static_cast<int>(t.altos.size()) && t.altos[g])) libres.push_back(g);
      if (falta <= 0 || libres.empty()) continue;
      for (int g : libres) m->alto[g] += falta / libres.size();
    }
  return m;
}

// Draws rows [desde, hasta) with the first one's top at (x, y).
void pintaTabla(cairo_t* cr, const TablaMedida& m, int desde, int hasta, double x, double y) {
  // Row edges from the first row drawn.
  std::vector<double> ys(m.filas + 1, 0.0);
  for (int f = desde; f < hasta; ++f) ys[f + 1] = ys[f] + m.alto[f];
  auto arriba = [&](int f) { return y + ys[f]; };
  for (int f = desde; f < hasta; ++f)
    for (int c = 0; c < m.columnas; ++c) {
      const auto& cm = m.celdas[f][c];
      if (cm.oculta || !cm.fondo) continue;
      const int f1 = std::min(cm.f1, hasta - 1);
      cairo_save(cr);
      fuenteCairo(cr, *cm.fondo);
      cairo_rectangle(cr, x + m.x[c], arriba(f), m.x[cm.c1 + 1] - m.x[c], ys[f1 + 1] - ys[f]);
      cairo_fill(cr);
      cairo_restore(cr);
    }
  for (int f = desde; f < hasta; ++f)
    for (int c = 0; c < m.columnas; ++c) {
      const auto& cm = m.celdas[f][c];
      if (cm.oculta || !cm.contenido.pinta) continue;
      const int f1 = std::min(cm.f1, hasta - 1);
      const double izq = x + m.x[c] + cm.izq;
      const double ancho = m.x[cm.c1 + 1] - m.x[c] - cm.izq - cm.der;
      const double top = arriba(f) + cm.arriba;
      const double bottom = arriba(f) + ys[f1 + 1] - ys[f] - cm.abajo;
      const double h = cm.contenido.alto;
      const double y0 = cm.v == AlineacionV::Arriba  ? top
                        : cm.v == AlineacionV::Medio ? (top + bottom - h) / 2.0
                                                     : bottom - h;
      double x0 = izq;
      const bool texto = m.t->filas[f][c].bloques.empty();
      if (texto) {
        if (cm.h == Alineacion::Centro) x0 = izq + (ancho - cm.contenido.ancho) / 2.0;
        if (cm.h == Alineacion::Derecha) x0 = izq + ancho - cm.contenido.ancho;
      }
      cm.contenido.pinta(cr, x0, y0);
    }
  // Lines as unit segments, none inside a merged cell.
  auto dentroH = [&](int fila, int c) {  // the edge above row `fila`, column c
    for (const Tabla::Rango& u : m.t->uniones) {
      const RangoAbs a = absoluto(u, m.columnas, m.filas);
      if (c >= a.c0 && c <= a.c1 && fila > a.f0 && fila <= a.f1) return true;
    }
    return false;
  };
  auto dentroV = [&](int col, int f) {  // the edge left of column col, row f
    for (const Tabla::Rango& u : m.t->uniones) {
      const RangoAbs a = absoluto(u, m.columnas, m.filas);
      if (f >= a.f0 && f <= a.f1 && col > a.c0 && col <= a.c1) return true;
    }
    return false;
  };
  for (const Tabla::Trazo& tr : m.t->trazos) {
    const RangoAbs a = absoluto(tr.rango, m.columnas, m.filas);
    cairo_save(cr);
    fuenteCairo(cr, tr.color);
    cairo_set_line_width(cr, tr.grosor);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE);
    auto horizontal = [&](int fila) {
      if (fila < desde || fila > hasta) return;
      for (int c = a.c0; c <= a.c1; ++c) {
        if (dentroH(fila, c) && fila != desde && fila != hasta) continue;
        cairo_move_to(cr, x + m.x[c], arriba(fila));
        cairo_line_to(cr, x + m.x[c + 1], arriba(fila));
      }
    };
    auto vertical = [&](int col) {
      for (int f = std::max(a.f0, desde); f <= std::min(a.f1, hasta - 1); ++f) {
        if (dentroV(col, f)) continue;
        cairo_move_to(cr, x + m.x[col], arriba(f));
        cairo_line_to(cr, x + m.x[col], arriba(f + 1));
      }
    };
    using L = Tabla::Linea;
    const bool caja = tr.linea == L::Caja || tr.linea == L::Cuadricula;
    const bool interiorH = tr.linea == L::Interior || tr.linea == L::Cuadricula || tr.linea == L::InteriorH;
    const bool interiorV = tr.linea == L::Interior || tr.linea == L::Cuadricula || tr.linea == L::InteriorV;
    if (caja) {
      horizontal(std::max(a.f0, desde));
      horizontal(std::min(a.f1 + 1, hasta));
      vertical(a.c0);
      vertical(a.c1 + 1);
    }
    if (interiorH)
      for (int f = a.f0 + 1; f <= a.f1; ++f) horizontal(f);
    if (interiorV)
      for (int c = a.c0 + 1; c <= a.c1; ++c) vertical(c);
    if (tr.linea == L::Encima)
      for (int f = a.f0; f <= a.f1; ++f) horizontal(f);
    if (tr.linea == L::Debajo)
      for (int f = a.f0; f <= a.f1; ++f) horizontal(f + 1);
    if (tr.linea == L::Antes)
      for (int c = a.c0; c <= a.c1; ++c) vertical(c);
    if (tr.linea == L::Despues)
      for (int c = a.c0; c <= a.c1; ++c) vertical(c + 1);
    cairo_stroke(cr);
    cairo_restore(cr);
  }
}

Medida mideLista(const Lista& l, const Caras& caras, double ancho) {
  struct Item {
    Medida m;
    Color color;
    double primera;
  };
  std::vector<Item> items;
  double alto = 0.0;
  for (const Lista::Elemento& e : l.elementos) {
    Medida m = mideMonton(e.contenido, caras, ancho - l.sangria, Alineacion::Izquierda);
    // The bullet stands on the item's first line.
    double primera = 12.0;
    for (const PBloque& b : e.contenido.bloques())
      if (b->tipo() == TipoBloque::Parrafo) {
        const auto& p = static_cast<const Parrafo&>(*b);
        primera = p.estilo.espacioAntes + p.estilo.interlineado / 2.0 + p.estilo.tamano * 0.2;
        break;
      }
    alto += m.alto;
    items.push_back({std::move(m), e.colorVineta, primera});
  }
  Medida r;
  r.ancho = ancho;
  r.alto = alto;
  const double lado = l.tamanoVineta;
  const double sangriaTexto = l.sangria;
  r.pinta = [items = std::move(items), lado, sangriaTexto](cairo_t* cr, double x, double y) {
    for (const Item& it : items) {
      cairo_save(cr);
      fuenteCairo(cr, it.color);
      cairo_rectangle(cr, x + (sangriaTexto - lado) / 2.0, y + it.primera - lado / 2.0, lado, lado);
      cairo_fill(cr);
      cairo_restore(cr);
      if (it.m.pinta) it.m.pinta(cr, x + sangriaTexto, y);
      y += it.m.alto;
    }
  };
  return r;
}

Pintor pintorDibujo(const Dibujo& d, const Caras& caras, double alto) {
  return [d, &caras, alto](cairo_t* cr, double x, double y) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    Lienzo l(cr, caras, alto);
    d(l);
    cairo_restore(cr);
  };
}

Medida mide(const Bloque& b, const Caras& caras, double ancho) {
  Medida r;
  switch (b.tipo()) {
    case TipoBloque::Parrafo: {
      auto pm = std::make_shared<ParrafoMedido>(mideParrafo(static_cast<const Parrafo&>(b), caras, ancho));
      r.ancho = ancho;
      r.alto = pm->lineas * pm->interlineado;
      const int n = pm->lineas;
      r.pinta = [pm, n](cairo_t* cr, double x, double y) { pintaLineas(cr, *pm, 0, n, x, y); };
      break;
    }
    case TipoBloque::Espacio: {
      const auto& e = static_cast<const Espacio&>(b);
      r.ancho = e.ancho;
      r.alto = e.alto;
      break;
    }
    case TipoBloque::Imagen: {
      const auto& i = static_cast<const BloqueImagen&>(b);
      r.ancho = i.ancho;
      r.alto = i.alto;
      auto s = i.imagen;
      r.pinta = [s, w = i.ancho, h = i.alto](cairo_t* cr, double x, double y) {
        pintaImagen(cr, s.superficie(), x, y, w, h);
      };
      break;
    }
    case TipoBloque::Tabla: {
      auto tm = mideTabla(static_cast<const Tabla&>(b), caras);
      r.ancho = tm->x.back();
      r.alto = altoFilas(*tm, 0, tm->filas);
      r.pinta = [tm](cairo_t* cr, double x, double y) { pintaTabla(cr, *tm, 0, tm->filas, x, y); };
      break;
    }
    case TipoBloque::Lista:
      r = mideLista(static_cast<const Lista&>(b), caras, ancho);
      break;
    case TipoBloque::Dibujado: {
      const auto& d = static_cast<const Dibujado&>(b);
      r.ancho = d.ancho;
      r.alto = d.alto;
      r.pinta = pintorDibujo(d.dibujo, caras, d.alto);
      break;
    }
    default:
      break;
  }
  return r;
}

}  // namespace

void Lienzo::dibujaBloque(const Bloque& bloque, double x, double y, double ancho) {
  const Medida m = mide(bloque, *caras_, ancho);
  if (!m.pinta) return;
  cairo_save(cr_);
  m.pinta(cr_, x, alto_ - y - m.alto);
  cairo_restore(cr_);
}

// ------------------------------------------------------------------------------------------------
// Pages

struct Maqueta::Datos {
  // Kept with the layout, which draws from them.
  Documento documento;
  Caras carasPropias;
  Historia historia;
  const Documento* doc = nullptr;
  const Caras* caras = nullptr;
  struct Pagina {
    const Plantilla* plantilla = nullptr;
    std::vector<std::pair<Colocacion, Pintor>> piezas;
  };
  std::vector<Pagina> paginas;
};

namespace {

const Plantilla& plantillaDe(const Documento& d, const std::string& id) {
  for (const Plantilla& p : d.plantillas)
    if (p.id == id) return p;
  if (d.posteriores && d.posteriores->id == id) return *d.posteriores;
  throw core::UserDataError("El documento no tiene la plantilla de página «" + id + "».");
}

// Lays the story out: blocks fill the current frame from its top; one that does not fit splits
// (paragraphs by lines, tables by rows) or goes on to the next page.
class Paginador {
 public:
  Paginador(Maqueta::Datos& d) : d_(d), doc_(*d.doc), caras_(*d.caras) {
    if (doc_.plantillas.empty()) throw core::UserDataError("El documento no tiene plantillas de página.");
    pendiente_ = &doc_.plantillas.front();
    empieza();
  }

  void coloca(const Historia& h) {
    for (const PBloque& b : h.bloques()) bloque(*b);
  }

 private:
  // A page begins as soon as the one before it ends (the template it is on is settled then, and a
  // switch met afterwards names the page after it); it is only put in once something stands on it.
  void empieza() { siguiente_ = doc_.posteriores ? &*doc_.posteriores : pendiente_; }
  void abre() {
    if (abierta_) return;
    const Plantilla* p = pendiente_;
    d_.paginas.push_back({p, {}});
    abierta_ = true;
    const Marco& m = p->marco;
    arriba_ = doc_.alto - (m.y + m.alto) + m.relleno;
    abajo_ = doc_.alto - m.y - m.relleno;
    enCabeza_ = true;
  }
  void cierra() {
    if (!abierta_) abre();
    abierta_ = false;
    pendiente_ = siguiente_;
    empieza();
  }
  double queda() const { return abajo_ - arriba_; }
  double izquierda() const {
    const Marco& m = d_.paginas.back().plantilla->marco;
    return m.x + m.relleno + sangriaIzq_;
  }
  double anchoUtil() const {
    const Marco& m = d_.paginas.back().plantilla->marco;
    return m.ancho - 2 * m.relleno - sangriaIzq_ - sangriaDer_;
  }
  double xAlineada(const Bloque& b, double ancho) const {
    const double util = anchoUtil();
    switch (b.alineacionH) {
      case Alineacion::Centro:
        return izquierda() + (util - ancho) / 2.0;
      case Alineacion::Derecha:
        return izquierda() + util - ancho;
      default:
        return izquierda();
    }
  }
  void pon(const Bloque& b, double x, double ancho, double alto, Pintor p) {
    Colocacion c;
    c.pagina = static_cast<int>(d_.paginas.size()) - 1;
    c.x = x;
    c.y = doc_.alto - (arriba_ + alto);
    c.ancho = ancho;
    c.alto = alto;
    c.bloque = &b;
    c.plantilla = d_.paginas.back().plantilla->id;
    const double y = arriba_;
    d_.paginas.back().piezas.emplace_back(c, [p, x, y](cairo_t* cr, double, double) {
      if (p) p(cr, x, y);
    });
    arriba_ += alto;
    enCabeza_ = false;
  }

  void bloque(const Bloque& b) {
    switch (b.tipo()) {
      case TipoBloque::SaltoPagina:
        cierra();
        return;
      case TipoBloque::CambioPlantilla:
        siguiente_ = &plantillaDe(doc_, static_cast<const CambioPlantilla&>(b).plantilla);
        return;
      case TipoBloque::SaltoCondicional:
        if (abierta_ && queda() + kFuzz < static_cast<const SaltoCondicional&>(b).alto && !enCabeza_) cierra();
        return;
      case TipoBloque::Sangria: {
        const auto& s = static_cast<const Sangria&>(b);
        sangriaIzq_ += s.izquierda;
        sangriaDer_ += s.derecha;
        return;
      }
      default:
        break;
    }
    abre();
    if (b.tipo() == TipoBloque::Parrafo) return parrafo(static_cast<const Parrafo&>(b));
    if (b.tipo() == TipoBloque::Tabla) return tabla(b);
    Medida m = mide(b, caras_, anchoUtil());
    if (m.alto > queda() + kFuzz && !enCabeza_) {
      cierra();
      abre();
      m = mide(b, caras_, anchoUtil());
    }
    pon(b, xAlineada(b, m.ancho), m.ancho, m.alto, m.pinta);
  }

  void parrafo(const Parrafo& p) {
    if (!enCabeza_) arriba_ += p.estilo.espacioAntes;
    auto pm = std::make_shared<ParrafoMedido>(mideParrafo(p, caras_, anchoUtil()));
    int desde = 0;
    while (true) {
      const int resto = pm->lineas - desde;
      const int caben = static_cast<int>(std::floor((queda() + kFuzz) / pm->interlineado));
      const int n = enCabeza_ ? std::max(1, std::min(resto, caben)) : std::min(resto, caben);
      if (n <= 0 && resto > 0) {
        cierra();
        abre();
        continue;
      }
      const int d = desde;
      const int h = desde + n;
      pon(p, izquierda(), anchoUtil(), n * pm->interlineado,
          [pm, d, h](cairo_t* cr, double x, double y) { pintaLineas(cr, *pm, d, h, x, y); });
      desde = h;
      if (desde >= pm->lineas) break;
      cierra();
      abre();
    }
    arriba_ += p.estilo.espacioDespues;
  }

  void tabla(const Bloque& b) {
    auto tm = mideTabla(static_cast<const Tabla&>(b), caras_);
    int desde = 0;
    // A row merged with the next ones keeps them on its page.
    auto corteValido = [&](int f) {
      for (const Tabla::Rango& u : tm->t->uniones) {
        const RangoAbs a = absoluto(u, tm->columnas, tm->filas);
        if (f > a.f0 && f <= a.f1) return false;
      }
      return true;
    };
    if (tm->filas == 0) {
      pon(b, xAlineada(b, tm->x.back()), tm->x.back(), 0.0, {});
      return;
    }
    while (desde < tm->filas) {
      int hasta = desde;
      int ultimoValido = desde;
      double h = 0.0;
      while (hasta < tm->filas && h + tm->alto[hasta] <= queda() + kFuzz) {
        h += tm->alto[hasta];
        ++hasta;
        if (corteValido(hasta) || hasta == tm->filas) ultimoValido = hasta;
      }
      hasta = ultimoValido;
      if (hasta == desde) {
        if (!enCabeza_) {
          cierra();
          abre();
          continue;
        }
        hasta = desde + 1;
        while (hasta < tm->filas && !corteValido(hasta)) ++hasta;
      }
      const double alto = altoFilas(*tm, desde, hasta);
      const int d = desde;
      const int f = hasta;
      pon(b, xAlineada(b, tm->x.back()), tm->x.back(), alto,
          [tm, d, f](cairo_t* cr, double x, double y) { pintaTabla(cr, *tm, d, f, x, y); });
      desde = hasta;
      if (desde < tm->filas) {
        cierra();
        abre();
      }
    }
  }

  Maqueta::Datos& d_;
  const Documento& doc_;
  const Caras& caras_;
  const Plantilla* pendiente_ = nullptr;  // of the page begun and not yet put in
  const Plantilla* siguiente_ = nullptr;  // of the page after it
  bool abierta_ = false;
  bool enCabeza_ = true;
  double arriba_ = 0.0;  // y downwards from the page's top
  double abajo_ = 0.0;
  double sangriaIzq_ = 0.0;
  double sangriaDer_ = 0.0;
};

}  // namespace

Maqueta::Maqueta(const Documento& documento, const Caras& caras, const Historia& historia)
    : d_(std::make_unique<Datos>()) {
  d_->documento = documento;
  d_->carasPropias = caras;
  d_->historia = historia;
  d_->doc = &d_->documento;
  d_->caras = &d_->carasPropias;
  Paginador p(*d_);
  p.coloca(d_->historia);
}

Maqueta::~Maqueta() = default;
Maqueta::Maqueta(Maqueta&&) noexcept = default;
Maqueta& Maqueta::operator=(Maqueta&&) noexcept = default;

int Maqueta::paginas() const noexcept { return static_cast<int>(d_->paginas.size()); }

const std::string& Maqueta::plantilla(int pagina) const { return d_->paginas.at(pagina).plantilla->id; }

std::vector<Colocacion> Maqueta::colocaciones() const {
  std::vector<Colocacion> r;
  for (const auto& p : d_->paginas)
    for (const auto& [c, _] : p.piezas) r.push_back(c);
  return r;
}

void Maqueta::dibujaPagina(cairo_t* cr, int pagina) const {
  const Datos::Pagina& p = d_->paginas.at(pagina);
  const Documento& doc = *d_->doc;
  if (p.plantilla->alEmpezar) {
    cairo_save(cr);
    Lienzo l(cr, *d_->caras, doc.alto);
    p.plantilla->alEmpezar(l, pagina + 1);
    cairo_restore(cr);
  }
  for (const auto& [c, pinta] : p.piezas) {
    cairo_save(cr);
    pinta(cr, 0.0, 0.0);
    cairo_restore(cr);
  }
  if (doc.rotulo) {
    cairo_save(cr);
    Lienzo l(cr, *d_->caras, doc.alto);
    doc.rotulo(l, pagina + 1, paginas());
    cairo_restore(cr);
  }
}

std::vector<unsigned char> Maqueta::pdf() const {
  std::vector<unsigned char> bytes;
  {
    Superficie s(cairo_pdf_surface_create_for_stream(&graficas::acumula, &bytes, d_->doc->ancho, d_->doc->alto));
    graficas::compruebaEscritura(cairo_surface_status(s.get()), "PDF");
    {
      Contexto cr(cairo_create(s.get()));
      for (int i = 0; i < paginas(); ++i) {
        dibujaPagina(cr.get(), i);
        cairo_show_page(cr.get());
      }
      graficas::compruebaEscritura(cairo_status(cr.get()), "PDF");
    }
    cairo_surface_finish(s.get());
    graficas::compruebaEscritura(cairo_surface_status(s.get()), "PDF");
  }
  return bytes;
}

}  // namespace report
