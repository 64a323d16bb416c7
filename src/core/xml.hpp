// The system's one XML layer (over libxml2): element trees to build and write documents, and a
// namespace-aware reader that never touches the network or external entities.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace core::xml {

// One element: its tag as written (a prefix included), its attributes in the order given, its
// text and its children. Namespace declarations are attributes like any other ("xmlns",
// "xmlns:xsi"), as the exchange documents spell them. Elements read by `parse` also know the
// namespace URI their tag resolves to.
class Element {
 public:
  using Attribute = std::pair<std::string, std::string>;

  explicit Element(std::string tag, std::vector<Attribute> attributes = {});
  Element(const Element& other);
  Element& operator=(const Element& other);
  Element(Element&&) noexcept = default;
  Element& operator=(Element&&) noexcept = default;
  ~Element();

  const std::string& tag() const noexcept { return tag_; }
  // The tag without its prefix.
  std::string localName() const;
  // The same without a copy, for comparing: valid while the element lives and keeps its tag.
  std::string_view localNameView() const noexcept;
  // The namespace URI of the tag (read documents only; empty for built elements and for elements
  // in no namespace).
  const std::string& namespaceUri() const noexcept { return *namespaceUri_; }
  void setNamespaceUri(std::string uri);
  // The namespace URI `other` has, without looking it up: for a reader that meets the same one on
  // element after element.
  void setNamespaceUriOf(const Element& other) noexcept { namespaceUri_ = other.namespaceUri_; }

  const std::vector<Attribute>& attributes() const noexcept { return attributes_; }
  std::optional<std::string> attribute(std::string_view name) const;
  // Replaces the value of an attribute of that name, or adds it at the end.
  void setAttribute(std::string_view name, std::string value);

  const std::string& text() const noexcept { return text_; }
  void setText(std::string text) { text_ = std::move(text); }

  std::size_t childCount() const noexcept { return children_.size(); }
  const Element& child(std::size_t i) const { return *children_.at(i); }
  Element& child(std::size_t i) { return *children_.at(i); }
  // Adds a child at the end and returns it; the reference stays valid while this element lives.
  Element& append(Element child);
  Element& append(std::string tag, std::vector<Attribute> attributes = {});
  // The children whose namespace URI and local name are the ones given, in document order.
  std::vector<const Element*> children(std::string_view namespaceUri, std::string_view localName) const;

 private:
  std::string tag_;
  // One shared copy of each URI (a document holds a handful, on every element of it), never freed.
  const std::string* namespaceUri_;
  std::vector<Attribute> attributes_;
  std::string text_;
  std::vector<std::unique_ptr<Element>> children_;
};

// The document whose root is `root`, as UTF-8 text with the XML declaration, indented.
// Throws core::FileError for a tag or attribute that XML cannot hold (an undeclared prefix, an
// empty name).
std::string serialize(const Element& root);

// Which characters a text written into markup gets as character references. `&`, `<` and `>`
// always, and nothing else for `Markup` (the host's rich-text markup of the justification texts,
// whose readers keep carriage returns as they are); element text (`Text`) also a carriage return,
// which a reader would turn into a newline; an attribute value (`Attribute`) also `"`, tab and
// newline, which a reader would normalise to blanks.
enum class Escape { Markup, Text, Attribute };
// `text` with those characters as references (`&amp;`, `&#13;`, …), appended to `out`.
void appendEscaped(std::string& out, std::string_view text, Escape escape);
std::string escaped(std::string_view text, Escape escape);

// Reads a document. DTDs are neither fetched nor applied, entities are not expanded, nothing is
// loaded from the network. Throws core::FileError ("line N: message") for a malformed document.
Element parse(std::string_view document);

}  // namespace core::xml
