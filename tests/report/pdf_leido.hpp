// A written PDF read back with the poppler tools: its page count, its words with their boxes (y
// downwards from the page's top, in points), its pages as PNG pictures.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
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

// Page `pagina` (from 1) of the PDF as `destino`.png at `ppp` pixels per inch.
inline bool pngDePagina(const std::filesystem::path& pdf, int pagina, const std::filesystem::path& destino,
                        int ppp = 60) {
  std::filesystem::create_directories(destino.parent_path());
  const std::string orden = "pdftoppm -png -r " + std::to_string(ppp) + " -f " + std::to_string(pagina) + " -l " +
                            std::to_string(pagina) + " -singlefile '" + pdf.string() + "' '" + destino.string() + "'";
  return std::system(orden.c_str()) == 0;
}

}  // namespace informetest
