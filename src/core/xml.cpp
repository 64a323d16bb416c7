// The XML layer over libxml2.
#include "core/xml.hpp"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>

#include <algorithm>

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

void checkName(const std::string& name, const char* what) {
  if (name.empty() || xmlValidateQName(X(name), 0) != 0)
    throw FileError(std::string("not a valid XML ") + what + " name: '" + name + "'");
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
    out_ = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    elemento(raiz, 0, true);
    out_ += '\n';
    return std::move(out_);
  }

 private:
  static constexpr std::size_t kProfundidadMaxima = 30;

  void elemento(const Element& e, std::size_t profundidad, bool conFormato) {
    if (profundidad >= kProfundidadMaxima) throw FueraDeAlcance{};
    checkName(e.tag(), "element");
    const std::size_t ambito = prefijos_.size();
    for (const auto& [name, value] : e.attributes()) {
      if (name != "xmlns" && !name.starts_with("xmlns:")) continue;
      const std::string_view prefijo = name == "xmlns" ? std::string_view() : std::string_view(name).substr(6);
      if (prefijo == "xml") throw FueraDeAlcance{};
      for (std::size_t i = ambito; i < prefijos_.size(); ++i)
        if (prefijos_[i] == prefijo) throw FueraDeAlcance{};
      prefijos_.push_back(prefijo);
    }
    exigePrefijo(e.tag());
    out_ += '<';
    out_ += e.tag();
    for (const auto& [name, value] : e.attributes()) {
      if (name != "xmlns" && !name.starts_with("xmlns:")) continue;
      out_ += ' ';
      out_ += name;
      out_ += "=\"";
      out_ += escapedUri(value);
      out_ += '"';
    }
    for (const auto& [name, value] : e.attributes()) {
      if (name == "xmlns" || name.starts_with("xmlns:")) continue;
      checkName(name, "attribute");
      exigePrefijo(name);
      out_ += ' ';
      out_ += name;
      out_ += "=\"";
      valorAtributo(value);
      out_ += '"';
    }
    if (e.text().empty() && e.childCount() == 0) {
      out_ += "/>";
      prefijos_.resize(ambito);
      return;
    }
    out_ += '>';
    // libxml2 indents the children only of an element holding nothing but elements.
    const bool formatoHijos = conFormato && e.text().empty();
    texto(e.text());
    for (std::size_t i = 0; i < e.childCount(); ++i) {
      if (formatoHijos) {
        out_ += '\n';
        out_.append(2 * (profundidad + 1), ' ');
      }
      elemento(e.child(i), profundidad + 1, formatoHijos);
    }
    if (formatoHijos) {
      out_ += '\n';
      out_.append(2 * profundidad, ' ');
    }
    out_ += "</";
    out_ += e.tag();
    out_ += '>';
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

  void texto(const std::string& t) { appendEscaped(out_, t, Escape::Text); }
  void valorAtributo(const std::string& v) { appendEscaped(out_, v, Escape::Attribute); }

  std::string out_;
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

Element::Element(std::string tag, std::vector<Attribute> attributes)
    : tag_(std::move(tag)), attributes_(std::move(attributes)) {}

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

Element& Element::append(Element child) {
  children_.push_back(std::make_unique<Element>(std::move(child)));
  return *children_.back();
}

Element& Element::append(std::string tag, std::vector<Attribute> attributes) {
  return append(Element(std::move(tag), std::move(attributes)));
}

std::vector<const Element*> Element::children(std::string_view namespaceUri, std::string_view localName) const {
  std::vector<const Element*> out;
  for (const auto& c : children_)
    if (c->namespaceUri_ == namespaceUri && c->localNameView() == localName) out.push_back(c.get());
  return out;
}

void appendEscaped(std::string& out, std::string_view text, Escape escape) {
  for (const char c : text) {
    const char* referencia = nullptr;
    switch (c) {
      case '&':
        referencia = "&amp;";
        break;
      case '<':
        referencia = "&lt;";
        break;
      case '>':
        referencia = "&gt;";
        break;
      case '\r':
        if (escape != Escape::Markup) referencia = "&#13;";
        break;
      case '"':
        if (escape == Escape::Attribute) referencia = "&quot;";
        break;
      case '\t':
        if (escape == Escape::Attribute) referencia = "&#9;";
        break;
      case '\n':
        if (escape == Escape::Attribute) referencia = "&#10;";
        break;
      default:
        break;
    }
    if (referencia)
      out += referencia;
    else
      out += c;
  }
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

Element convert(xmlDoc* doc, xmlNode* node);

}  // namespace

Element parse(std::string_view document) {
  initOnce();
  std::unique_ptr<xmlParserCtxt, CtxtDeleter> ctxt(xmlNewParserCtxt());
  if (!ctxt) throw InternalError("out of memory reading an XML document");
  if (document.size() > static_cast<std::size_t>(INT32_MAX)) throw FileError("XML document too large");
  // No network, no errors written to the console; DTD loading and entity substitution stay off
  // (their options are simply not given).
  const int options = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;
  DocPtr doc(
      xmlCtxtReadMemory(ctxt.get(), document.data(), static_cast<int>(document.size()), nullptr, nullptr, options));
  if (!doc || !ctxt->wellFormed) {
    const xmlError* err = xmlCtxtGetLastError(ctxt.get());
    std::string message = err && err->message ? S(reinterpret_cast<const xmlChar*>(err->message)) : "malformed XML";
    while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) message.pop_back();
    throw FileError(message, "line " + std::to_string(err ? err->line : 0));
  }
  xmlNode* root = xmlDocGetRootElement(doc.get());
  if (!root) throw FileError("XML document without a root element");
  return convert(doc.get(), root);
}

namespace {

// libxml2 reads a name that is well-formed XML but not namespace-well-formed ("p:", "a:b" with "a"
// undeclared, ":r") as a local name holding a colon; such a name could not be written back.
void checkLocalName(const xmlChar* name, xmlNode* node) {
  if (xmlValidateNCName(name, 0) != 0)
    throw FileError("not a valid XML name in its namespace: '" + S(name) + "'",
                    "line " + std::to_string(xmlGetLineNo(node)));
}

// Without entity substitution libxml2 keeps an '&' of an attribute value as "&#38;", so that it is
// not taken for an entity reference; a namespace URI is kept as that raw value.
std::string namespaceUri(const xmlChar* href) {
  std::string uri = S(href);
  for (std::size_t at = uri.find("&#38;"); at != std::string::npos; at = uri.find("&#38;", at + 1))
    uri.replace(at, 5, "&");
  return uri;
}

Element convert(xmlDoc* doc, xmlNode* node) {
  checkLocalName(node->name, node);
  std::string tag = node->ns && node->ns->prefix ? S(node->ns->prefix) + ":" + S(node->name) : S(node->name);
  std::vector<Element::Attribute> attrs;
  for (xmlNs* ns = node->nsDef; ns; ns = ns->next)
    attrs.emplace_back(ns->prefix ? "xmlns:" + S(ns->prefix) : std::string("xmlns"), namespaceUri(ns->href));
  for (xmlAttr* a = node->properties; a; a = a->next) {
    checkLocalName(a->name, node);
    std::string name = a->ns && a->ns->prefix ? S(a->ns->prefix) + ":" + S(a->name) : S(a->name);
    xmlChar* v = xmlNodeListGetString(doc, a->children, 1);
    attrs.emplace_back(std::move(name), S(v));
    xmlFree(v);
  }
  Element out(std::move(tag), std::move(attrs));
  if (node->ns) out.setNamespaceUri(namespaceUri(node->ns->href));
  std::string text;
  for (xmlNode* c = node->children; c; c = c->next) {
    if (c->type == XML_ELEMENT_NODE)
      out.append(convert(doc, c));
    else if ((c->type == XML_TEXT_NODE || c->type == XML_CDATA_SECTION_NODE) && c->content)
      text += reinterpret_cast<const char*>(c->content);
    // Entity references stay unexpanded and are left out.
  }
  out.setText(std::move(text));
  return out;
}

}  // namespace

}  // namespace core::xml
