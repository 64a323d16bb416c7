// The XML layer over libxml2.
#include "core/xml.hpp"

#include <libxml/SAX2.h>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <optional>
#include <unordered_set>

#include "core/encoding.hpp"
#include "core/errors.hpp"

namespace core::xml {
namespace {

const xmlChar* X(const std::string& s) { return reinterpret_cast<const xmlChar*>(s.c_str()); }
std::string S(const xmlChar* s) { return s ? std::string(reinterpret_cast<const char*>(s)) : std::string(); }

void initOnce() {
  static const bool done = [] {
    xmlInitParser();
    return true;
  }();
  (void)done;
}

struct DocDeleter {
  void operator()(xmlDoc* d) const { xmlFreeDoc(d); }
};
using DocPtr = std::unique_ptr<xmlDoc, DocDeleter>;
struct CtxtDeleter {
  void operator()(xmlParserCtxt* c) const { xmlFreeParserCtxt(c); }
};

std::pair<std::string, std::string> splitQName(const std::string& name) {
  auto colon = name.find(':');
  if (colon == std::string::npos) return {std::string(), name};
  return {name.substr(0, colon), name.substr(colon + 1)};
}

// libxml2 reads a name up to its first zero byte and takes its bytes as UTF-8 unchecked: a name
// with a zero byte, or with bytes that are no UTF-8, is refused before it is asked.
void checkName(const std::string& name, const char* what) {
  if (name.empty() || name.find('\0') != std::string::npos || !isValidUtf8(name) ||
      xmlValidateQName(X(name), 0) != 0)
    throw FileError(std::string("not a valid XML ") + what + " name: '" + escapeInvalidUtf8(name) + "'");
}

// A byte XML leaves out: those below a blank but tab, line feed and carriage return.
constexpr bool outsideXml(unsigned char b) { return b < 0x20 && b != '\t' && b != '\n' && b != '\r'; }

// What a reader of the document refuses in a text or an attribute's value: bytes that are no UTF-8,
// the control characters XML leaves out, and U+FFFE and U+FFFF. A document holding one is not
// written, rather than written unreadable. `attribute` is the value's attribute, or null for the
// element's text.
void checkText(std::string_view text, const std::string& tag, const std::string* attribute) {
  unsigned char bytes = 0;
  bool control = false;
  for (const char c : text) {
    bytes |= static_cast<unsigned char>(c);
    control |= outsideXml(static_cast<unsigned char>(c));
  }
  if (!control && bytes < 0x80) return;
  const std::string where =
      (attribute ? "the value of attribute '" + escapeInvalidUtf8(*attribute) + "' of element '" : "the text of element '") +
      escapeInvalidUtf8(tag) + "'";
  if (!isValidUtf8(text)) throw FileError(where + " is not valid UTF-8");
  const auto refusal = [&](const std::string& code) {
    return FileError(where + " holds the character " + code + ", which XML does not allow");
  };
  for (const char c : text)
    if (outsideXml(static_cast<unsigned char>(c))) {
      char code[8];
      std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned char>(c));
      throw refusal(code);
    }
  for (const auto& [bytesOf, code] : {std::pair{std::string_view("\xEF\xBF\xBE"), "U+FFFE"},
                                      std::pair{std::string_view("\xEF\xBF\xBF"), "U+FFFF"}})
    if (text.find(bytesOf) != std::string_view::npos) throw refusal(code);
}

xmlNs* findNs(xmlDoc* doc, xmlNode* node, const std::string& prefix, const std::string& qname) {
  xmlNs* ns = xmlSearchNs(doc, node, prefix.empty() ? nullptr : X(prefix));
  if (!ns && !prefix.empty()) throw FileError("undeclared namespace prefix in '" + qname + "'");
  return ns;
}

// libxml2 writes a namespace URI between quotes exactly as it holds it, without escaping, so it is
// given already escaped; the parser hands back the unescaped text.
std::string escapedUri(const std::string& uri) { return escaped(uri, Escape::Attribute); }

void build(xmlDoc* doc, xmlNode* parent, const Element& e) {
  checkName(e.tag(), "element");
  xmlNode* node = xmlNewDocNode(doc, nullptr, X(splitQName(e.tag()).second), nullptr);
  if (!node) throw InternalError("out of memory building an XML element");
  if (parent)
    xmlAddChild(parent, node);
  else
    xmlDocSetRootElement(doc, node);
  for (const auto& [name, value] : e.attributes()) checkText(value, e.tag(), &name);
  checkText(e.text(), e.tag(), nullptr);
  // Declarations first, so that the element's own prefix and its attributes' resolve against them.
  for (const auto& [name, value] : e.attributes()) {
    if (name == "xmlns")
      xmlNewNs(node, X(escapedUri(value)), nullptr);
    else if (name.starts_with("xmlns:"))
      xmlNewNs(node, X(escapedUri(value)), X(name.substr(6)));
  }
  auto [tagPrefix, tagLocal] = splitQName(e.tag());
  if (xmlNs* ns = findNs(doc, node, tagPrefix, e.tag())) xmlSetNs(node, ns);
  for (const auto& [name, value] : e.attributes()) {
    if (name == "xmlns" || name.starts_with("xmlns:")) continue;
    checkName(name, "attribute");
    auto [prefix, local] = splitQName(name);
    if (prefix.empty())
      xmlNewProp(node, X(local), X(value));
    else
      xmlNewNsProp(node, findNs(doc, node, prefix, name), X(local), X(value));
  }
  if (!e.text().empty()) xmlNodeAddContent(node, X(e.text()));
  for (std::size_t i = 0; i < e.childCount(); ++i) build(doc, node, e.child(i));
}

// The characters each kind of text writes as references, and their references.
const char* referencia(char c, Escape escape) {
  switch (c) {
    case '&':
      return "&amp;";
    case '<':
      return "&lt;";
    case '>':
      return "&gt;";
    case '\r':
      return escape != Escape::Markup ? "&#13;" : nullptr;
    case '"':
      return escape == Escape::Attribute ? "&quot;" : nullptr;
    case '\t':
      return escape == Escape::Attribute ? "&#9;" : nullptr;
    case '\n':
      return escape == Escape::Attribute ? "&#10;" : nullptr;
    default:
      return nullptr;
  }
}

// `text` with its references into `out`, which takes (const char*, size) runs; the runs between
// the characters that take a reference are written whole.
template <class Salida>
void escribeEscapado(Salida& out, std::string_view text, Escape escape) {
  std::size_t desde = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // Every character that takes a reference is below '?'.
    if (static_cast<unsigned char>(c) > '>') continue;
    const char* ref = referencia(c, escape);
    if (!ref) continue;
    out.append(text.data() + desde, i - desde);
    out.append(ref, std::strlen(ref));
    desde = i + 1;
  }
  out.append(text.data() + desde, text.size() - desde);
}

// A namespace declaration's attribute name ("xmlns", "xmlns:p").
bool esDeclaracion(std::string_view name) {
  return name.starts_with("xmlns") && (name.size() == 5 || name[5] == ':');
}

// Each byte's part in an ASCII name: 2 may start a part, 1 only follow.
constexpr auto kClaseAscii = [] {
  std::array<unsigned char, 256> clase{};
  for (int c = 'a'; c <= 'z'; ++c) clase[static_cast<std::size_t>(c)] = 2;
  for (int c = 'A'; c <= 'Z'; ++c) clase[static_cast<std::size_t>(c)] = 2;
  clase['_'] = 2;
  for (int c = '0'; c <= '9'; ++c) clase[static_cast<std::size_t>(c)] = 1;
  clase['-'] = 1;
  clase['.'] = 1;
  return clase;
}();

// What xmlValidateQName accepts at once, without the call: ASCII letters, digits, '_', '-' and '.',
// not starting with a digit, '-' or '.', in one or two parts around a ':'. Anything else is asked
// of libxml2, so that both say the same of every name.
bool qNameAsciiValido(std::string_view name) {
  const auto clase = [&](std::size_t i) { return kClaseAscii[static_cast<unsigned char>(name[i])]; };
  std::size_t i = 0;
  for (int parte = 0; parte < 2; ++parte) {
    if (i >= name.size() || clase(i) != 2) return false;
    ++i;
    while (i < name.size() && clase(i) != 0) ++i;
    if (i == name.size()) return true;
    if (name[i] != ':' || parte == 1) return false;
    ++i;
  }
  return false;
}

// The same for a name without a prefix, as xmlValidateNCName takes it (up to its end mark).
bool ncNameAsciiValido(const xmlChar* name) {
  if (kClaseAscii[*name] != 2) return false;
  for (++name; *name; ++name)
    if (kClaseAscii[*name] == 0) return false;
  return true;
}

void checkNameRapido(const std::string& name, const char* what) {
  if (!qNameAsciiValido(name)) checkName(name, what);
}

// The text libxml2's formatted UTF-8 output gives the same tree, written straight from ours:
// building libxml2's own tree only to write it costs as much as writing. What that output does is
// reproduced byte for byte (declarations before attributes, two blanks of indentation per level,
// no indentation inside an element holding text, the characters each context escapes); a tree
// outside what is reproduced here (the indentation's cap at depth 30, a prefix declared twice on
// one element or the reserved "xml" declared) is written through libxml2 instead.
class Escritor {
 public:
  struct FueraDeAlcance {};

  std::string escribe(const Element& raiz) {
    append(kDeclaracion.data(), kDeclaracion.size());
    elemento(raiz, 0, true);
    append("\n", 1);
    // One string of exactly the text's length, filled from the pieces: every piece is full but the
    // last. A string grown as it is written would hold the old and the doubled storage at once at
    // each step (up to three times the text) and hand its freed stretches back in sizes nothing
    // else asks for.
    const std::size_t enElUltimo = kTramo - static_cast<std::size_t>(fin_ - cursor_);
    std::string out;
    out.reserve((tramos_.size() - 1) * kTramo + enElUltimo);
    for (std::size_t i = 0; i + 1 < tramos_.size(); ++i) out.append(tramos_[i].get(), kTramo);
    out.append(tramos_.back().get(), enElUltimo);
    return out;
  }

  // The text is written into pieces of a fixed size, each filled whole before the next: a copy
  // without a bounds check per character, and nothing touched that is not written.
  [[gnu::always_inline]] void append(const char* datos, std::size_t n) {
    if (static_cast<std::size_t>(fin_ - cursor_) >= n) [[likely]] {
      std::memcpy(cursor_, datos, n);
      cursor_ += n;
      return;
    }
    appendPartido(datos, n);
  }

 private:
  static constexpr std::size_t kProfundidadMaxima = 30;
  static constexpr std::string_view kDeclaracion = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  // A newline and the deepest indentation written here.
  static constexpr std::string_view kSangria =
      "\n                                                            ";
  static_assert(kSangria.size() == 1 + 2 * kProfundidadMaxima);

  // A piece's size: small enough that a short document holds little and that the pieces freed
  // serve the next small blocks, large enough that moving to the next is rare.
  static constexpr std::size_t kTramo = 64 * 1024;

  // What does not fit in the current piece: the piece filled, the rest into new ones.
  [[gnu::noinline]] void appendPartido(const char* datos, std::size_t n) {
    while (n > 0) {
      if (cursor_ == fin_) nuevoTramo();
      const std::size_t cabe = std::min(n, static_cast<std::size_t>(fin_ - cursor_));
      std::memcpy(cursor_, datos, cabe);
      cursor_ += cabe;
      datos += cabe;
      n -= cabe;
    }
  }
  void nuevoTramo() {
    // Not value-initialised: only what is written is touched.
    tramos_.push_back(std::unique_ptr<char[]>(new char[kTramo]));
    cursor_ = tramos_.back().get();
    fin_ = cursor_ + kTramo;
  }
  void pon(char c) { append(&c, 1); }
  void pon(std::string_view s) { append(s.data(), s.size()); }
  void sangria(std::size_t nivel) { append(kSangria.data(), 1 + 2 * nivel); }

  void elemento(const Element& e, std::size_t profundidad, bool conFormato) {
    if (profundidad >= kProfundidadMaxima) throw FueraDeAlcance{};
    checkNameRapido(e.tag(), "element");
    const std::size_t ambito = prefijos_.size();
    bool declara = false;
    for (const auto& [name, value] : e.attributes()) {
      if (!esDeclaracion(name)) continue;
      declara = true;
      const std::string_view prefijo = name.size() == 5 ? std::string_view() : std::string_view(name).substr(6);
      if (prefijo == "xml") throw FueraDeAlcance{};
      for (std::size_t i = ambito; i < prefijos_.size(); ++i)
        if (prefijos_[i] == prefijo) throw FueraDeAlcance{};
      prefijos_.push_back(prefijo);
    }
    exigePrefijo(e.tag());
    for (const auto& [name, value] : e.attributes()) checkText(value, e.tag(), &name);
    checkText(e.text(), e.tag(), nullptr);
    pon('<');
    pon(e.tag());
    if (declara)
      for (const auto& [name, value] : e.attributes()) {
        if (!esDeclaracion(name)) continue;
        pon(' ');
        pon(name);
        pon("=\"");
        // libxml2 writes a URI as it holds it, and it holds it escaped (see escapedUri).
        escribeEscapado(*this, value, Escape::Attribute);
        pon('"');
      }
    for (const auto& [name, value] : e.attributes()) {
      if (declara && esDeclaracion(name)) continue;
      checkNameRapido(name, "attribute");
      exigePrefijo(name);
      pon(' ');
      pon(name);
      pon("=\"");
      escribeEscapado(*this, value, Escape::Attribute);
      pon('"');
    }
    if (e.text().empty() && e.childCount() == 0) {
      pon("/>");
      prefijos_.resize(ambito);
      return;
    }
    pon('>');
    // libxml2 indents the children only of an element holding nothing but elements.
    const bool formatoHijos = conFormato && e.text().empty();
    escribeEscapado(*this, e.text(), Escape::Text);
    for (std::size_t i = 0; i < e.childCount(); ++i) {
      if (formatoHijos) sangria(profundidad + 1);
      elemento(e.child(i), profundidad + 1, formatoHijos);
    }
    if (formatoHijos) sangria(profundidad);
    pon("</");
    pon(e.tag());
    pon('>');
    prefijos_.resize(ambito);
  }

  // A prefixed name's prefix must be declared on the element or above it ("xml" always is).
  void exigePrefijo(const std::string& qname) const {
    const std::size_t colon = qname.find(':');
    if (colon == std::string::npos) return;
    const std::string_view prefijo = std::string_view(qname).substr(0, colon);
    if (prefijo == "xml") return;
    for (std::string_view p : prefijos_)
      if (p == prefijo) return;
    throw FileError("undeclared namespace prefix in '" + qname + "'");
  }

  std::vector<std::unique_ptr<char[]>> tramos_;
  char* cursor_ = nullptr;
  char* fin_ = nullptr;
  // The prefixes declared on the element being written and its ancestors, innermost last; the
  // default namespace as an empty one.
  std::vector<std::string_view> prefijos_;
};

std::string serializeThroughLibxml2(const Element& root) {
  initOnce();
  DocPtr doc(xmlNewDoc(X(std::string("1.0"))));
  if (!doc) throw InternalError("out of memory building an XML document");
  build(doc.get(), nullptr, root);
  xmlChar* mem = nullptr;
  int size = 0;
  xmlDocDumpFormatMemoryEnc(doc.get(), &mem, &size, "UTF-8", 1);
  if (!mem) throw InternalError("could not write the XML document");
  std::string out(reinterpret_cast<const char*>(mem), static_cast<std::size_t>(size));
  xmlFree(mem);
  return out;
}

}  // namespace

namespace {

const std::string* sinEspacioDeNombres() {
  static const std::string vacio;
  return &vacio;
}

const std::string* uriCompartida(std::string uri) {
  if (uri.empty()) return sinEspacioDeNombres();
  static std::mutex cerrojo;
  // Never destroyed: elements in static storage may still point into it at exit.
  static auto* uris = new std::unordered_set<std::string>();
  const std::lock_guard<std::mutex> bloqueo(cerrojo);
  return &*uris->insert(std::move(uri)).first;
}

}  // namespace

Element::Element(std::string tag, std::vector<Attribute> attributes)
    : tag_(std::move(tag)), namespaceUri_(sinEspacioDeNombres()), attributes_(std::move(attributes)) {}

void Element::setNamespaceUri(std::string uri) { namespaceUri_ = uriCompartida(std::move(uri)); }

Element::Element(const Element& other)
    : tag_(other.tag_), namespaceUri_(other.namespaceUri_), attributes_(other.attributes_), text_(other.text_) {
  for (const auto& c : other.children_) children_.push_back(std::make_unique<Element>(*c));
}

Element& Element::operator=(const Element& other) {
  if (this != &other) *this = Element(other);
  return *this;
}

Element::~Element() = default;

std::string Element::localName() const { return std::string(localNameView()); }

std::string_view Element::localNameView() const noexcept {
  const std::string_view tag(tag_);
  const std::size_t colon = tag.find(':');
  return colon == std::string_view::npos ? tag : tag.substr(colon + 1);
}

std::optional<std::string> Element::attribute(std::string_view name) const {
  for (const auto& [n, v] : attributes_)
    if (n == name) return v;
  return std::nullopt;
}

void Element::setAttribute(std::string_view name, std::string value) {
  for (auto& [n, v] : attributes_)
    if (n == name) {
      v = std::move(value);
      return;
    }
  attributes_.emplace_back(std::string(name), std::move(value));
}

// A few children's room at the first: most elements that have children have only a few, and
// growing one at a time reallocates at each power of two.
constexpr std::size_t kHijosIniciales = 4;

Element& Element::append(Element child) {
  if (children_.capacity() == 0) children_.reserve(kHijosIniciales);
  children_.push_back(std::make_unique<Element>(std::move(child)));
  return *children_.back();
}

Element& Element::append(std::string tag, std::vector<Attribute> attributes) {
  if (children_.capacity() == 0) children_.reserve(kHijosIniciales);
  children_.push_back(std::make_unique<Element>(std::move(tag), std::move(attributes)));
  return *children_.back();
}

std::vector<const Element*> Element::children(std::string_view namespaceUri, std::string_view localName) const {
  std::vector<const Element*> out;
  for (const auto& c : children_)
    if (*c->namespaceUri_ == namespaceUri && c->localNameView() == localName) out.push_back(c.get());
  return out;
}

void appendEscaped(std::string& out, std::string_view text, Escape escape) {
  struct Cadena {
    std::string& s;
    void append(const char* datos, std::size_t n) { s.append(datos, n); }
  } salida{out};
  escribeEscapado(salida, text, escape);
}

std::string escaped(std::string_view text, Escape escape) {
  std::string out;
  out.reserve(text.size());
  appendEscaped(out, text, escape);
  return out;
}

std::string serialize(const Element& root) {
  initOnce();
  try {
    return Escritor().escribe(root);
  } catch (const Escritor::FueraDeAlcance&) {
    return serializeThroughLibxml2(root);
  }
}

namespace {

// Without entity substitution libxml2 keeps an '&' of an attribute value as "&#38;", so that it is
// not taken for an entity reference; a namespace URI is kept as that raw value.
std::string namespaceUri(const xmlChar* href) {
  std::string uri = S(href);
  for (std::size_t at = uri.find("&#38;"); at != std::string::npos; at = uri.find("&#38;", at + 1))
    uri.replace(at, 5, "&");
  return uri;
}

// The element tree built from the parser's events, with no tree of libxml2's own in between.
// Events of the parser's inner contexts (the check of an internal entity's replacement text) come
// with that inner context as their user data, not the document's: they are ignored, so an entity
// reference stays unexpanded and is left out of the text.
struct Constructor {
  xmlParserCtxt* ctxt{};
  std::optional<Element> raiz{};
  // The open elements and the text gathered for each.
  std::vector<Element*> abiertos{};
  std::vector<std::string> textos{};
  // A name that is well-formed XML but not namespace-well-formed, which could not be written back.
  std::string rechazo{};
  int lineaRechazo = 0;
  // The namespace the parser last named (it names each by one pointer) and an element read in it.
  const xmlChar* ultimaUri = nullptr;
  const Element* enUltimaUri = nullptr;
};

Constructor* constructorDe(void* ctx) {
  auto* ctxt = static_cast<xmlParserCtxt*>(ctx);
  auto* c = ctxt ? static_cast<Constructor*>(ctxt->_private) : nullptr;
  return c && c->ctxt == ctxt && c->rechazo.empty() ? c : nullptr;
}

void rechaza(Constructor& c, std::string nombre) {
  c.rechazo = "not a valid XML name in its namespace: '" + nombre + "'";
  c.lineaRechazo = xmlSAX2GetLineNumber(c.ctxt);
  xmlStopParser(c.ctxt);
}

// A name read as prefix and local part: libxml2 reads "p:", ":r" or "a:b" with "a" undeclared with
// a local part that is no NCName, or with a prefix bound to no namespace.
bool nombreValido(Constructor& c, const xmlChar* local, const xmlChar* prefijo, const xmlChar* uri) {
  if ((ncNameAsciiValido(local) || xmlValidateNCName(local, 0) == 0) && (!prefijo || uri)) return true;
  rechaza(c, prefijo ? S(prefijo) + ":" + S(local) : S(local));
  return false;
}

// An attribute's value as the parser hands it over. One without '&' is the text itself; one with
// holds "&#38;" for an '&' and the references to declared entities, resolved as libxml2's own
// tree would resolve them (the replacement text of an internal entity, nothing of an external one).
std::string valorAtributo(Constructor& c, const xmlChar* inicio, const xmlChar* fin) {
  const auto longitud = static_cast<std::size_t>(fin - inicio);
  const char* texto = reinterpret_cast<const char*>(inicio);
  if (std::memchr(texto, '&', longitud) == nullptr) return std::string(texto, longitud);
  xmlNode* nodos = xmlStringLenGetNodeList(c.ctxt->myDoc, inicio, static_cast<int>(longitud));
  xmlChar* valor = xmlNodeListGetString(c.ctxt->myDoc, nodos, 1);
  std::string out = S(valor);
  xmlFree(valor);
  xmlFreeNodeList(nodos);
  return out;
}

void alAbrir(void* ctx, const xmlChar* local, const xmlChar* prefijo, const xmlChar* uri, int nDeclaraciones,
             const xmlChar** declaraciones, int nAtributos, int nPorDefecto, const xmlChar** atributos) {
  Constructor* c = constructorDe(ctx);
  if (!c || !nombreValido(*c, local, prefijo, uri)) return;
  std::vector<Element::Attribute> attrs;
  // Attributes defaulted from a DTD are left out, as libxml2's own tree leaves them out unless
  // told to complete attributes.
  const int propios = nAtributos - nPorDefecto;
  attrs.reserve(static_cast<std::size_t>(nDeclaraciones + propios));
  for (int i = 0; i < nDeclaraciones; ++i) {
    const xmlChar* p = declaraciones[2 * i];
    attrs.emplace_back(p ? "xmlns:" + S(p) : std::string("xmlns"), namespaceUri(declaraciones[2 * i + 1]));
  }
  for (int i = 0; i < propios; ++i) {
    const xmlChar** a = atributos + 5 * i;
    if (!nombreValido(*c, a[0], a[1], a[2])) return;
    attrs.emplace_back(a[1] ? S(a[1]) + ":" + S(a[0]) : S(a[0]), valorAtributo(*c, a[3], a[4]));
  }
  std::string tag;
  const auto* localTexto = reinterpret_cast<const char*>(local);
  if (prefijo) {
    const auto* prefijoTexto = reinterpret_cast<const char*>(prefijo);
    tag.reserve(std::strlen(prefijoTexto) + 1 + std::strlen(localTexto));
    tag.append(prefijoTexto).append(1, ':');
  }
  tag.append(localTexto);
  // Made in place, where it stays: no element moved into its parent.
  Element* abierto = nullptr;
  if (c->abiertos.empty()) {
    c->raiz.emplace(std::move(tag), std::move(attrs));
    abierto = &*c->raiz;
  } else {
    abierto = &c->abiertos.back()->append(std::move(tag), std::move(attrs));
  }
  const bool mismaUri = uri && uri == c->ultimaUri;
  if (mismaUri)
    abierto->setNamespaceUriOf(*c->enUltimaUri);
  else if (uri)
    abierto->setNamespaceUri(namespaceUri(uri));
  if (uri && !mismaUri) {
    c->ultimaUri = uri;
    c->enUltimaUri = abierto;
  }
  c->abiertos.push_back(abierto);
  c->textos.emplace_back();
}

void alCerrar(void* ctx, const xmlChar*, const xmlChar*, const xmlChar*) {
  Constructor* c = constructorDe(ctx);
  if (!c || c->abiertos.empty()) return;
  c->abiertos.back()->setText(std::move(c->textos.back()));
  c->abiertos.pop_back();
  c->textos.pop_back();
}

// Text and CDATA sections, all of an element's joined, whitespace between its children included.
void alTexto(void* ctx, const xmlChar* texto, int longitud) {
  Constructor* c = constructorDe(ctx);
  if (!c || c->textos.empty()) return;
  c->textos.back().append(reinterpret_cast<const char*>(texto), static_cast<std::size_t>(longitud));
}

}  // namespace

Element parse(std::string_view document) {
  initOnce();
  if (document.size() > static_cast<std::size_t>(INT32_MAX)) throw FileError("XML document too large");
  std::unique_ptr<xmlParserCtxt, CtxtDeleter> ctxt(
      xmlCreateMemoryParserCtxt(document.data(), static_cast<int>(document.size())));
  if (!ctxt) throw InternalError("out of memory reading an XML document");
  // No network, no errors written to the console; DTD loading and entity substitution stay off
  // (their options are simply not given).
  xmlCtxtUseOptions(ctxt.get(), XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
  // The context's own handlers (libxml2's, which keep the DTD's declarations in a document of
  // their own), but the elements and their text come here.
  xmlSAXHandler* sax = ctxt->sax;
  sax->startElementNs = alAbrir;
  sax->endElementNs = alCerrar;
  sax->characters = alTexto;
  sax->ignorableWhitespace = alTexto;
  sax->cdataBlock = alTexto;
  sax->reference = nullptr;
  sax->comment = nullptr;
  sax->processingInstruction = nullptr;
  Constructor constructor{ctxt.get()};
  ctxt->_private = &constructor;
  xmlParseDocument(ctxt.get());
  const DocPtr declaraciones(ctxt->myDoc);
  ctxt->myDoc = nullptr;
  if (!constructor.rechazo.empty())
    throw FileError(constructor.rechazo, "line " + std::to_string(constructor.lineaRechazo));
  if (!ctxt->wellFormed) {
    const xmlError* err = xmlCtxtGetLastError(ctxt.get());
    std::string message = err && err->message ? S(reinterpret_cast<const xmlChar*>(err->message)) : "malformed XML";
    while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) message.pop_back();
    throw FileError(message, "line " + std::to_string(err ? err->line : 0));
  }
  if (!constructor.raiz) throw FileError("XML document without a root element");
  return std::move(*constructor.raiz);
}

}  // namespace core::xml
