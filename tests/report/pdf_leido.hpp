// A written PDF read back with the poppler tools: its page count, its words with their boxes (y
// downwards from the page's top, in points), the words a figure covers, its pages as PNG pictures.
#pragma once

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace informetest {

inline std::string salidaDe(const std::string& orden) {
  std::string salida;
  std::unique_ptr<FILE, int (*)(FILE*)> tubo(popen(orden.c_str(), "r"), pclose);
  if (!tubo) return salida;
  std::array<char, 512> trozo{};
  while (fgets(trozo.data(), static_cast<int>(trozo.size()), tubo.get())) salida += trozo.data();
  return salida;
}

inline int paginasPdf(const std::filesystem::path& pdf) {
  const std::string info = salidaDe("pdfinfo '" + pdf.string() + "' 2>/dev/null");
  const auto p = info.find("Pages:");
  if (p == std::string::npos) return -1;
  return std::stoi(info.substr(p + 6));
}

// A field of the document information as pdfinfo shows it ("Title", "Creator"), in UTF-8; none when
// the PDF has no such field.
inline std::optional<std::string> campoPdf(const std::filesystem::path& pdf, const std::string& campo) {
  const std::string info = salidaDe("pdfinfo -enc UTF-8 '" + pdf.string() + "' 2>/dev/null");
  const std::string clave = campo + ":";
  for (std::size_t p = 0; p < info.size();) {
    const std::size_t fin = std::min(info.find('\n', p), info.size());
    if (info.compare(p, clave.size(), clave) == 0) {
      const std::size_t valor = info.find_first_not_of(' ', p + clave.size());
      return valor < fin ? info.substr(valor, fin - valor) : std::string();
    }
    p = fin + 1;
  }
  return std::nullopt;
}

// The fonts pdffonts lists, one name each.
inline std::vector<std::string> fuentesPdf(const std::filesystem::path& pdf) {
  const std::string s = salidaDe("pdffonts '" + pdf.string() + "' 2>/dev/null | tail -n +3 | cut -d' ' -f1");
  std::vector<std::string> r;
  std::size_t p = 0;
  while (p < s.size()) {
    const std::size_t q = s.find('\n', p);
    std::string linea = s.substr(p, q == std::string::npos ? std::string::npos : q - p);
    if (!linea.empty()) r.push_back(linea.substr(linea.find('+') == std::string::npos ? 0 : linea.find('+') + 1));
    if (q == std::string::npos) break;
    p = q + 1;
  }
  return r;
}

struct Palabra {
  int pagina = 0;  // from 1
  double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
  std::string texto;
};

inline std::string desentidad(std::string s) {
  static const std::pair<const char*, const char*> kEntidades[] = {
      {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}};
  for (const auto& [e, c] : kEntidades) {
    std::size_t p = 0;
    while ((p = s.find(e, p)) != std::string::npos) {
      s.replace(p, std::string(e).size(), c);
      p += 1;
    }
  }
  return s;
}

// Every word of the PDF, in reading order, with its page.
inline std::vector<Palabra> palabrasPdf(const std::filesystem::path& pdf) {
  const std::string html = salidaDe("pdftotext -bbox '" + pdf.string() + "' - 2>/dev/null");
  std::vector<Palabra> r;
  int pagina = 0;
  std::size_t p = 0;
  while (true) {
    const std::size_t pg = html.find("<page ", p);
    const std::size_t w = html.find("<word ", p);
    if (w == std::string::npos) break;
    if (pg != std::string::npos && pg < w) {
      ++pagina;
      p = pg + 6;
      continue;
    }
    auto valor = [&](const char* nombre) {
      const std::size_t a = html.find(std::string(nombre) + "=\"", w);
      return std::stod(html.substr(a + std::string(nombre).size() + 2));
    };
    Palabra pal;
    pal.pagina = pagina;
    pal.xMin = valor("xMin");
    pal.yMin = valor("yMin");
    pal.xMax = valor("xMax");
    pal.yMax = valor("yMax");
    const std::size_t ini = html.find('>', w) + 1;
    const std::size_t fin = html.find("</word>", ini);
    pal.texto = desentidad(html.substr(ini, fin - ini));
    r.push_back(pal);
    p = fin;
  }
  return r;
}

// The words of one page joined by spaces.
inline std::string textoPagina(const std::vector<Palabra>& palabras, int pagina) {
  std::string r;
  for (const Palabra& p : palabras)
    if (p.pagina == pagina) r += (r.empty() ? "" : " ") + p.texto;
  return r;
}

// The first word equal to `texto` (on `pagina` when given).
inline const Palabra* busca(const std::vector<Palabra>& palabras, const std::string& texto, int pagina = 0) {
  for (const Palabra& p : palabras)
    if (p.texto == texto && (pagina == 0 || p.pagina == pagina)) return &p;
  return nullptr;
}

// The words `toma` takes, in reading order, in lines (the words that follow one another on one box
// top), and their texts joined without blanks: what a text laid out in lines reads back as.
struct Renglones {
  std::vector<std::vector<const Palabra*>> lineas;
  std::string texto;
};
template <class Toma>
Renglones renglones(const std::vector<Palabra>& palabras, Toma toma) {
  Renglones r;
  for (const Palabra& p : palabras) {
    if (!toma(p)) continue;
    if (r.lineas.empty() || std::abs(r.lineas.back().front()->yMin - p.yMin) > 0.5) r.lineas.emplace_back();
    r.lineas.back().push_back(&p);
    r.texto += p.texto;
  }
  return r;
}

// A long text of words as a user may give one (a name): 296 characters of numbered words, the last
// one cut.
inline std::string palabrasNumeradas() {
  std::string r;
  for (int k = 0; k < 30; ++k) r += (k ? " palabra" : "palabra") + std::string(k < 10 ? "0" : "") + std::to_string(k);
  r.resize(296);
  return r;
}

// ------------------------------------------------------------------------------------------------
// Words drawn where a figure covers them, from each page's drawing as pdftocairo writes it as SVG
// (in paint order: glyphs at their origins, paths with their own transform, pictures).

// A box in points, y downwards from the page's top.
struct Caja {
  double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
};

// A word of the PDF with a figure of its page whose box covers the word's core (its box less a
// quarter of its height above and below, where the letters' bodies lie: a rule meeting a word's
// descenders does not count).
struct PalabraTapada {
  Palabra palabra;
  Caja figura;
  bool imagen = false;  // the figure is a picture
};

namespace detalle {

inline std::string atributo(const std::string& etiqueta, const std::string& nombre) {
  const std::string clave = " " + nombre + "=\"";
  const std::size_t a = etiqueta.find(clave);
  if (a == std::string::npos) return {};
  const std::size_t b = a + clave.size();
  return etiqueta.substr(b, etiqueta.find('"', b) - b);
}

// The transform="matrix(a,b,c,d,e,f)" of an element; the identity without one.
inline std::array<double, 6> matriz(const std::string& etiqueta) {
  std::array<double, 6> m{1, 0, 0, 1, 0, 0};
  const std::string t = atributo(etiqueta, "transform");
  if (!t.starts_with("matrix(")) return m;
  std::size_t p = 7;
  for (double& v : m) {
    std::size_t usados = 0;
    v = std::stod(t.substr(p), &usados);
    p += usados + 1;
  }
  return m;
}

inline std::array<double, 2> aplica(const std::array<double, 6>& m, double x, double y) {
  return {m[0] * x + m[2] * y + m[4], m[1] * x + m[3] * y + m[5]};
}

inline Caja cajaDe(const std::vector<std::array<double, 2>>& puntos, double margen) {
  Caja c{puntos[0][0], puntos[0][1], puntos[0][0], puntos[0][1]};
  for (const auto& [x, y] : puntos) {
    c.xMin = std::min(c.xMin, x);
    c.yMin = std::min(c.yMin, y);
    c.xMax = std::max(c.xMax, x);
    c.yMax = std::max(c.yMax, y);
  }
  return {c.xMin - margen, c.yMin - margen, c.xMax + margen, c.yMax + margen};
}

// The boxes a path paints: a filled one each of its outlines; an outlined one each of its
// segments (a frame round a cell covers its edges, not the cell), both widened by half the line.
inline std::vector<Caja> cajasDeTrazado(const std::string& etiqueta) {
  const std::string estilo = atributo(etiqueta, "style");
  const bool relleno = estilo.find("fill:none") == std::string::npos;
  const bool trazo = estilo.find("stroke:rgb") != std::string::npos;
  const auto m = matriz(etiqueta);
  double medioGrosor = 0;
  if (const std::size_t g = estilo.find("stroke-width:"); trazo && g != std::string::npos)
    medioGrosor = std::stod(estilo.substr(g + 13)) / 2 * std::abs(m[0]);
  // cairo writes absolute M, L, C and Z only: every pair of numbers is a point of the path.
  std::vector<std::vector<std::array<double, 2>>> contornos;
  const std::string d = atributo(etiqueta, "d");
  std::vector<double> numeros;
  for (std::size_t p = 0; p < d.size();) {
    const char c = d[p];
    if (c == 'M') {
      contornos.emplace_back();
      ++p;
    } else if (c == ' ' || std::isalpha(static_cast<unsigned char>(c))) {
      ++p;
    } else {
      char* siguiente = nullptr;
      numeros.push_back(std::strtod(d.c_str() + p, &siguiente));
      if (siguiente == d.c_str() + p) break;  // not a number: no path cairo writes
      p = static_cast<std::size_t>(siguiente - d.c_str());
      if (numeros.size() == 2 && !contornos.empty()) {
        contornos.back().push_back(aplica(m, numeros[0], numeros[1]));
        numeros.clear();
      }
    }
  }
  std::vector<Caja> r;
  for (const auto& contorno : contornos) {
    if (contorno.empty()) continue;
    if (relleno) {
      r.push_back(cajaDe(contorno, medioGrosor));
      continue;
    }
    for (std::size_t i = 1; i < contorno.size(); ++i) r.push_back(cajaDe({contorno[i - 1], contorno[i]}, medioGrosor));
  }
  return r;
}

inline bool dentro(const Caja& c, double x, double y, double margen) {
  return x >= c.xMin - margen && x <= c.xMax + margen && y >= c.yMin - margen && y <= c.yMax + margen;
}

}  // namespace detalle

// Every word of the PDF that a figure of its page covers, on every page. A figure is a run of paths
// painted one after another (filled or outlined: the saving arrow, a rule, a bullet), or a picture.
// A run's labels, the words painted right after it, each wholly on one of its paths, are its own;
// any other word on it is covered, painted before or after it. Texts are set over pictures on
// purpose (the banner, the rating label): a picture covers only the words painted before it.
inline std::vector<PalabraTapada> palabrasTapadas(const std::filesystem::path& pdf) {
  using detalle::atributo;
  const std::vector<Palabra> palabras = palabrasPdf(pdf);
  std::vector<PalabraTapada> r;
  const int paginas = paginasPdf(pdf);
  for (int pagina = 1; pagina <= paginas; ++pagina) {
    const std::string svg = salidaDe("pdftocairo -svg -f " + std::to_string(pagina) + " -l " + std::to_string(pagina) +
                                     " '" + pdf.string() + "' - 2>/dev/null");
    // What is painted, in order: a glyph's origin, or a figure's boxes.
    struct Trazo {
      bool glifo = false;
      double x = 0, y = 0;
      std::vector<Caja> cajas;
      bool imagen = false;
    };
    std::vector<Trazo> trazos;
    const std::size_t cuerpo = svg.find("</defs>");
    for (std::size_t p = cuerpo == std::string::npos ? 0 : cuerpo; (p = svg.find('<', p)) != std::string::npos;) {
      const std::size_t fin = svg.find('>', p);
      if (fin == std::string::npos) break;
      const std::string etiqueta = svg.substr(p, fin - p);
      p = fin;
      if (etiqueta.starts_with("<path ")) {
        trazos.push_back({false, 0, 0, detalle::cajasDeTrazado(etiqueta), false});
      } else if (etiqueta.starts_with("<use ")) {
        const std::string ref = atributo(etiqueta, "xlink:href");
        if (ref.starts_with("#glyph")) {
          trazos.push_back({true, std::stod(atributo(etiqueta, "x")), std::stod(atributo(etiqueta, "y")), {}, false});
        } else if (ref.starts_with("#image")) {
          // The picture's size in its own units, from its definition.
          const std::size_t def = svg.find("<image id=\"" + ref.substr(1) + "\"");
          if (def == std::string::npos) continue;
          const std::string imagen = svg.substr(def, svg.find('>', def) - def);
          const double w = std::stod(atributo(imagen, "width"));
          const double h = std::stod(atributo(imagen, "height"));
          const auto m = detalle::matriz(etiqueta);
          trazos.push_back(
              {false, 0, 0, {detalle::cajaDe({detalle::aplica(m, 0, 0), detalle::aplica(m, w, h)}, 0)}, true});
        }
      }
    }
    // The runs of figures, each with where it starts and the glyphs that are its own labels.
    struct Figura {
      std::vector<Caja> cajas;
      std::size_t desde = 0, hasta = 0;  // its paths, and its own labels up to `hasta`
      bool imagen = false;
    };
    std::vector<Figura> figuras;
    for (std::size_t i = 0; i < trazos.size();) {
      if (trazos[i].glifo) {
        ++i;
        continue;
      }
      Figura f;
      f.desde = i;
      f.imagen = trazos[i].imagen;
      while (i < trazos.size() && !trazos[i].glifo && trazos[i].imagen == f.imagen) {
        f.cajas.insert(f.cajas.end(), trazos[i].cajas.begin(), trazos[i].cajas.end());
        ++i;
      }
      while (!f.imagen && i < trazos.size() && trazos[i].glifo &&
             std::any_of(f.cajas.begin(), f.cajas.end(),
                         [&](const Caja& c) { return detalle::dentro(c, trazos[i].x, trazos[i].y, 0.5); }))
        ++i;
      f.hasta = i;
      figuras.push_back(std::move(f));
    }
    for (const Palabra& w : palabras) {
      if (w.pagina != pagina) continue;
      // Where the word is painted: its first glyph, whose origin lies on its box's left edge, on its
      // baseline.
      std::size_t pintada = trazos.size();
      for (std::size_t i = 0; i < trazos.size() && pintada == trazos.size(); ++i)
        if (trazos[i].glifo && std::abs(trazos[i].x - w.xMin) <= 1.0 && trazos[i].y >= w.yMin && trazos[i].y <= w.yMax)
          pintada = i;
      const double cuarto = (w.yMax - w.yMin) / 4;
      const Caja nucleo{w.xMin + 0.5, w.yMin + cuarto, w.xMax - 0.5, w.yMax - cuarto};
      for (const Figura& f : figuras) {
        if (f.imagen && pintada > f.desde) continue;
        const auto sobre = [&](const Caja& c) {
          return nucleo.xMin >= c.xMin - 0.5 && nucleo.xMax <= c.xMax + 0.5 && nucleo.yMin >= c.yMin - 0.5 &&
                 nucleo.yMax <= c.yMax + 0.5;
        };
        if (!f.imagen && pintada >= f.desde && pintada < f.hasta && std::any_of(f.cajas.begin(), f.cajas.end(), sobre))
          continue;
        const auto tapa = std::find_if(f.cajas.begin(), f.cajas.end(), [&](const Caja& c) {
          return c.xMin < nucleo.xMax && c.xMax > nucleo.xMin && c.yMin < nucleo.yMax && c.yMax > nucleo.yMin;
        });
        if (tapa != f.cajas.end()) {
          r.push_back({w, *tapa, f.imagen});
          break;
        }
      }
    }
  }
  return r;
}

// The covered words as a failure message reads them, a line each.
inline std::string describe(const std::vector<PalabraTapada>& tapadas) {
  std::string r;
  for (const PalabraTapada& t : tapadas) {
    char linea[256];
    std::snprintf(linea, sizeof linea, "page %d: \"%s\" (%.1f %.1f %.1f %.1f) under a %s (%.1f %.1f %.1f %.1f)\n",
                  t.palabra.pagina, t.palabra.texto.c_str(), t.palabra.xMin, t.palabra.yMin, t.palabra.xMax,
                  t.palabra.yMax, t.imagen ? "picture" : "drawn figure", t.figura.xMin, t.figura.yMin, t.figura.xMax,
                  t.figura.yMax);
    r += linea;
  }
  return r;
}

// Page `pagina` (from 1) of the PDF as `destino`.png at `ppp` pixels per inch.
inline bool pngDePagina(const std::filesystem::path& pdf, int pagina, const std::filesystem::path& destino,
                        int ppp = 60) {
  std::filesystem::create_directories(destino.parent_path());
  const std::string orden = "pdftoppm -png -r " + std::to_string(ppp) + " -f " + std::to_string(pagina) + " -l " +
                            std::to_string(pagina) + " -singlefile '" + pdf.string() + "' '" + destino.string() + "'";
  return std::system(orden.c_str()) == 0;
}

}  // namespace informetest
