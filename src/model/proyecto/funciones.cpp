// The building model's free functions.
#include "model/proyecto/funciones.hpp"

#include <glib.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <memory>
#include <span>
#include <string_view>
#include <utility>

#include "core/encoding.hpp"
#include "core/errors.hpp"
#include "core/numtext.hpp"
#include "core/xml.hpp"

namespace model {

// Small conversions, with no shared state, between host values, the words of exchange documents
// and plain text. Word lookups fall back to a default instead of failing, while flotante and the
// image reader throw. superficieDeCuadrado builds on superficieDeDimensiones, so both follow one
// area rule. The definition mode is found by substring, "Defecto" before "Estimado", so a text
// holding both gives "Default".
std::string tipoFormateado(std::string_view tipo) {
  if (tipo.find("Defecto") != std::string_view::npos) return "Default";
  if (tipo.find("Estimado") != std::string_view::npos) return "Estimated";
  return "Known";
}

namespace {
// The document's word for a text of ours, or `otro` for a text the table lacks.
std::string traduce(std::span<const std::pair<std::string_view, std::string_view>> tabla, std::string_view texto,
                    std::string_view otro) {
  // The match is exact, case included: "acs" is not in the loop table, so getLoopType gives
  // "CoolWater" for it.
  for (const auto& [nuestro, suyo] : tabla)
    if (texto == nuestro) return std::string(suyo);
  return std::string(otro);
}
constexpr std::pair<std::string_view, std::string_view> kLazos[] = {{"ACS", "DomesticHotWater"},
                                                                    {"calefaccion", "HotWater"}};
constexpr std::pair<std::string_view, std::string_view> kHuecos[] = {{"HuecoEstimado", "EstimatedWindow"},
                                                                     {"PuertaEstimada", "EstimatedDoor"}};
}  // namespace

std::string getLoopType(std::string_view servicio) { return traduce(kLazos, servicio, "CoolWater"); }

std::string getTipoHueco(std::string_view tipo) { return traduce(kHuecos, tipo, "Window"); }

std::string codificar_imagen_base64(const std::filesystem::path& path) {
  // Binary mode keeps the bytes as stored; text mode would translate line ends on some platforms
  // and alter the image.
  std::ifstream in(path, std::ios::binary);
  if (!in) throw core::IoError("cannot read " + path.string());
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) throw core::IoError("cannot read " + path.string());
  // GLib allocates the encoded text, so g_free must release it, once the return has copied it into
  // a std::string.
  std::unique_ptr<gchar, decltype(&g_free)> encoded(
      g_base64_encode(reinterpret_cast<const guchar*>(bytes.data()), bytes.size()), &g_free);
  return encoded.get();
}

core::Value convierteAUnicode(const core::Value& valor) {
  if (valor.isBytes()) return core::decodeCp1252(valor.bytesData(), core::OnError::Ignore);
  return valor;
}

core::Value procesadoValoresFlotantes(std::string_view valor) {
  // A text without a number is no error here: the result is then a text, so its kind must be
  // checked before it is used as a number.
  if (auto n = core::num::parseDecimal(valor)) return *n;
  return "";
}

std::optional<double> superficieDeDimensiones(std::optional<double> longitud, std::optional<double> altura,
                                              std::optional<double> multiplicador,
                                              std::optional<double> superficie) {
  // Sides 4 and 2.5 with multiplier 2 give 20, even beside a different given area. With a side of
  // 0 a given area of 12 stands; with none given, the product 0 is returned.
  if (longitud && altura && multiplicador && (!superficie || (*longitud != 0.0 && *altura != 0.0)))
    return *longitud * *altura * *multiplicador;
  return superficie;
}

std::optional<double> superficieDeCuadrado(std::optional<double> longitud, std::optional<double> altura,
                                           std::optional<double> multiplicador, std::optional<double> superficie,
                                           double multiplicadorLeido) {
  // Sides 5 and 3 with multiplier 2 give 30. A reader using multiplier 1 would get 15 from them,
  // so 30 is returned; one using 2 gets 30 and needs no square.
  const std::optional<double> area = superficieDeDimensiones(longitud, altura, multiplicador, superficie);
  // An area of 0 is what no sides give as well: the element's own are written then.
  if (!area || *area == 0.0 || !(multiplicadorLeido > 0.0)) return std::nullopt;
  // The same product the rule makes, so that sides that give the area compare equal.
  if (longitud && altura && *longitud * *altura * multiplicadorLeido == *area) return std::nullopt;
  return area;
}

double flotante(const core::Value& valor) {
  // A number cell returns before the finite test, which covers only texts.
  if (valor.isNumber()) return valor.asReal();
  if (valor.isText() || valor.isBytes()) {
    // The host's float() also reads "nan" and "inf", but no quantity of a project is ever one.
    if (auto d = core::num::parseReal(valor.isText() ? valor.text() : valor.bytesData()); d && std::isfinite(*d))
      return *d;
    throw core::ValueError("El texto «" + core::hostText(valor) + "» no es un número");
  }
  // Only host data comes here: a cell of another kind is a damaged project.
  if (valor.isNull()) throw core::FileError("Falta un número en los datos de Tarvo");
  throw core::FileError("Se esperaba un número en los datos de Tarvo y hay " + core::toRepr(valor));
}

std::string soloAscii(const core::Value& valor) {
  if (!valor.isText() && !valor.isBytes()) return core::toText(valor);
  std::string out;
  // In UTF-8 every byte of a non-ASCII character is 0x80 or more, so the character goes whole:
  // "Adición" gives "Adicin". Without the cast, a signed char would be negative there and pass the
  // test.
  for (char c : valor.isText() ? valor.text() : valor.bytesData())
    if (static_cast<unsigned char>(c) < 0x80) out += c;
  return out;
}

std::string escapaMarcado(std::string_view texto) { return core::xml::escaped(texto, core::xml::Escape::Markup); }

std::string textoPlanoDeMarcado(std::string_view marcado) {
  static constexpr std::pair<std::string_view, std::string_view> kEntidades[] = {
      {"&amp;", "&"}, {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&#39;", "'"}};
  std::string plano;
  bool griego = false;
  // Each branch advances `i` past what it consumed, so output is never scanned again: "&amp;lt;"
  // gives "&lt;", not "<".
  for (std::size_t i = 0; i < marcado.size();) {
    const std::string_view resto = marcado.substr(i);
    if (resto.starts_with('<')) {
      const std::size_t fin = resto.find('>');
      // A "<" that is never closed ends the scan, and the text from it onwards is left out.
      if (fin == std::string_view::npos) break;
      const std::string_view etiqueta = resto.substr(1, fin - 1);
      // "/b" closes, "br/" stands alone: the name is what comes before a blank or a closing slash.
      const std::string_view nombre = etiqueta.substr(0, etiqueta.find_first_of(" /", etiqueta.starts_with('/') ? 1 : 0));
      if (nombre == "br") plano += '\n';
      if (nombre == "greek") griego = true;
      if (nombre == "/greek") griego = false;
      if (nombre == "sub") plano += '_';
      // Only a superscript of exactly 2 is turned into a sign, and its digit and closing tag are
      // skipped so that "m<super>2</super>" gives "m²". For any other, such as 3, the tags drop
      // and the digit stays.
      if (nombre == "super" && resto.substr(fin + 1).starts_with("2</super>")) {
        plano += "²";
        i += fin + 1 + std::string_view("2</super>").size();
        continue;
      }
      i += fin + 1;
      continue;
    }
    bool entidad = false;
    for (const auto& [escrita, caracter] : kEntidades)
      if (resto.starts_with(escrita)) {
        plano += caracter;
        i += escrita.size();
        entidad = true;
        break;
      }
    if (entidad) continue;
    const char c = resto.front();
    if (griego && c == 'S')
      plano += "Σ";
    else if (griego && c == 'Y')
      plano += "Ψ";
    else
      plano += c == '\n' ? ' ' : c;
    ++i;
  }
  std::string salida;
  std::size_t desde = 0;
  // Line breaks in `plano` come only from br tags, as raw ones became blanks above. The `<=` lets
  // the piece after the last break be handled, even when empty.
  while (desde <= plano.size()) {
    std::size_t hasta = plano.find('\n', desde);
    if (hasta == std::string::npos) hasta = plano.size();
    // A blank is kept only after a non-blank, so "  a   b " becomes "a b " and the trim below
    // leaves "a b".
    std::string limpia;
    for (std::size_t k = desde; k < hasta; ++k)
      if (plano[k] != ' ' || (!limpia.empty() && limpia.back() != ' ')) limpia += plano[k];
    while (!limpia.empty() && limpia.back() == ' ') limpia.pop_back();
    if (!limpia.empty()) salida += limpia + '\n';
    desde = hasta + 1;
  }
  return salida;
}

}  // namespace model
