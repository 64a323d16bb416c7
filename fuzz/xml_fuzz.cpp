// Fuzz target of the XML layer: a document read writes back, and reads back to the same tree.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "check.hpp"
#include "core/xml.hpp"

namespace {

bool blank(const std::string& s) { return s.find_first_not_of(" \t\r\n") == std::string::npos; }

// The same tree; text made only of blanks is the writer's indentation and counts as none.
bool same(const core::xml::Element& a, const core::xml::Element& b, std::string& where) {
  where = a.tag();
  if (a.tag() != b.tag() || a.namespaceUri() != b.namespaceUri() || a.attributes() != b.attributes()) return false;
  if (a.text() != b.text() && !(blank(a.text()) && blank(b.text()))) return false;
  if (a.childCount() != b.childCount()) return false;
  for (std::size_t i = 0; i < a.childCount(); ++i)
    if (!same(a.child(i), b.child(i), where)) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = fuzz::asText(data, size);
  std::optional<core::xml::Element> doc;
  if (!fuzz::reads([&] { doc.emplace(core::xml::parse(text)); })) return 0;
  std::string written;
  fuzz::require(fuzz::reads([&] { written = core::xml::serialize(*doc); }), "a document read can be written");
  std::optional<core::xml::Element> back;
  fuzz::require(fuzz::reads([&] { back.emplace(core::xml::parse(written)); }), "a written document reads back",
                written);
  std::string where;
  fuzz::require(same(*doc, *back, where), "a document read back is the same tree at", where + "\n" + written);
  return 0;
}
