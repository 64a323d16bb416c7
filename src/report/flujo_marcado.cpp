// The flow engine's mark-up: texts escaped, catalogue texts kept to their tags, and mark-up read
// into Pango runs.
#include <cmath>
#include <optional>
#include <string>

#include "core/errors.hpp"
#include "report/flujo_interno.hpp"

namespace report {

using namespace detalle;

// ------------------------------------------------------------------------------------------------
// Mark-up

std::string escapa(std::string_view texto) {
  // Going byte by byte is sound for UTF-8, because the three characters replaced are ASCII and
  // never occur inside a longer sequence. The reserved size is a starting point that entities may
  // exceed.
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

// Copies the listed tags in one spelling each and escapes everything else. The match is exact, so
// a tag in capitals or with attributes comes out as visible text, and an entity already in the
// text has its ampersand escaped again.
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
    // One byte is escaped at a time, so the text after a rejected tag opening is still searched
    // for tags.
    r += escapa(texto.substr(i, 1));
    ++i;
  }
  return r;
}

namespace {

// How text looks at one depth of nesting. An opening tag pushes a changed copy and its closing tag
// pops it, which brings back the look around it.
struct EstadoMarcado {
  std::string cara;
  bool negrita = false;
  bool cursiva = false;
  double tamano = 10.0;
  Color color;
};

// Finds an attribute's value inside a tag. From font size="12" color=red, size gives 12 and color
// gives red; a quoted value may hold spaces, a bare one ends at the first space. A missing value
// or an unclosed quote gives nothing.
std::optional<std::string> atributo(std::string_view etiqueta, std::string_view nombre) {
  std::size_t p = 0;
  while ((p = etiqueta.find(nombre, p)) != std::string_view::npos) {
    std::size_t q = p + nombre.size();
    while (q < etiqueta.size() && etiqueta[q] == ' ') ++q;
    // The name must start the tag or follow a space, and an equals sign must come next. Otherwise
    // the match is part of another word and the search goes on after it.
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

// Reads six hex digits after a hash sign, or one of a few names in any case. For #ff8000 the
// shifts take out 255, 128 and 0. Nothing comes back for an unknown name, and the caller then
// keeps the colour it had.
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

// Appends a code point as one to four UTF-8 bytes, six bits in each byte after the first. 0xE9
// splits into 3 and 0x29 and becomes C3 A9.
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

}  // namespace

namespace detalle {

// Reads `marcado` as mark-up: whitespace runs are one space (none at either end of a line), tags
// change the run's face, size and colour, "<br/>" breaks the line, an unknown tag is text.
Corrido leeMarcado(std::string_view marcado, const EstiloParrafo& estilo, const Caras& caras) {
  Corrido c;
  // The first state is the paragraph's own style and is never popped: pila holds one entry more
  // than abiertas, and both grow and shrink together, so pila.back() is valid throughout.
  std::vector<EstadoMarcado> pila{{estilo.cara, false, false, estilo.tamano, estilo.color}};
  std::vector<std::string> abiertas;
  std::size_t inicioTramo = 0;
  // Gives the text added since the last call the font and colour on top of the stack. It must
  // therefore run before the stack changes, or the text would take the look of the tag that
  // follows it. Offsets are in bytes, as Pango expects.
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
    // Pango's colour channels have 16 bits: 0.5 becomes 32768, and values outside 0 to 1 are
    // clamped first.
    auto comp = [](double v) { return static_cast<guint16>(std::lround(std::clamp(v, 0.0, 1.0) * 65535.0)); };
    a = pango_attr_foreground_new(comp(e.color.r), comp(e.color.g), comp(e.color.b));
    a->start_index = static_cast<guint>(inicioTramo);
    a->end_index = static_cast<guint>(fin);
    pango_attr_list_insert(c.atributos.get(), a);
    inicioTramo = fin;
  };
  // Looks at the last character written, whichever run it belongs to, so spaces on both sides of a
  // tag still make one. At the start of the text or after a line break, blanks are dropped.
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
        // Without a closing bracket the rest is plain text, and entities in it are not decoded.
        texto(marcado.substr(i));
        break;
      }
      // Trailing spaces and slashes are removed next, so the three usual spellings of the br tag
      // all read as br.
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
      // Spaces before the break go, and the run stays open, because a break changes no style.
      if (nombre == "br") {
        while (!c.texto.empty() && c.texto.back() == ' ') c.texto.pop_back();
        c.texto += '\n';
        i = fin + 1;
        continue;
      }
      cierraTramo();
      if (cierre) {
        // A closing tag counts only if it names the innermost open one. Closing b while i is still
        // open does nothing, and strong does not close b.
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
          // When both are given, face wins over name because it is read later.
          if (auto v = atributo(cuerpo, "face")) e.cara = *v;
          if (auto v = atributo(cuerpo, "size")) {
            // A size that stod rejects leaves the surrounding size in force.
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
      // Takes what lies before the next semicolon, however far off. If that is no known entity,
      // the ampersand is kept as text and reading goes on right after it.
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
          // Decimal 233 and hexadecimal xE9 name the same letter.
          const unsigned long cp = ent[1] == 'x' || ent[1] == 'X' ? std::stoul(std::string(ent.substr(2)), nullptr, 16)
                                                                  : std::stoul(std::string(ent.substr(1)));
          utf8(r, cp);
        } catch (const std::exception&) {
        }
      }
      if (!r.empty()) {
        // Decoded characters skip the blank handling and are not read again, so an escaped bracket
        // never opens a tag.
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
  // The last run has no tag after it to close it; tags still open simply reach to the end.
  cierraTramo();
  return c;
}

// Justified text maps to left as well, and mideParrafo turns justification on separately.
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

}  // namespace detalle

}  // namespace report
