// Fuzz target of the host record reader: what reads writes back to bytes that read back the same.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "check.hpp"
#include "core/pickle.hpp"

namespace {

const std::vector<core::pickle::AllowedClass> kAllowed = {{"hostlib", "Conjunto"}, {"hostlib", "Capa"}};

// Whether value equality can stand for sameness, and is cheap: instances compare by identity, NaN
// with nothing, and a container shared at many places is compared at each (exponential when
// references double at each level).
bool comparable(const core::Value& v, std::unordered_set<const void*>& seen, std::size_t depth = 0) {
  if (depth > core::kMaxNesting || v.isObject()) return false;
  if (const double* d = v.realIf()) return *d == *d;
  const void* id = v.isList()    ? static_cast<const void*>(v.listPtr().get())
                   : v.isTuple() ? static_cast<const void*>(&v.tuple())
                   : v.isDict()  ? static_cast<const void*>(v.dictPtr().get())
                                 : nullptr;
  if (!id) return true;
  if (!seen.insert(id).second) return false;
  if (v.isDict()) {
    for (const auto& [k, e] : v.dict())
      if (!comparable(k, seen, depth + 1) || !comparable(e, seen, depth + 1)) return false;
    return true;
  }
  for (const core::Value& e : v.items())
    if (!comparable(e, seen, depth + 1)) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes = fuzz::asText(data, size);
  std::size_t pos = 0;
  while (pos < bytes.size()) {
    const std::size_t before = pos;
    core::Value v;
    if (!fuzz::reads([&] { v = core::pickle::load(bytes, pos, kAllowed); })) return 0;
    fuzz::require(pos > before, "the reader moved forward");
    // Instances compare by identity, so the written bytes stand for the value.
    std::string written;
    fuzz::require(fuzz::reads([&] { written = core::pickle::dump(v); }), "a value read can be written");
    std::size_t again = 0;
    core::Value back;
    fuzz::require(fuzz::reads([&] { back = core::pickle::load(written, again, kAllowed); }), "written bytes read back",
                  written);
    fuzz::require(again == written.size(), "one record written is one record read");
    fuzz::require(core::pickle::dump(back) == written, "a value written, read and written again is the same bytes",
                  written);
    // Values without instances or NaN also compare equal.
    std::unordered_set<const void*> seen;
    const bool plain = comparable(v, seen);
    if (plain) {
      bool equal = false;
      fuzz::require(fuzz::reads([&] { equal = back == v; }), "values read compare");
      fuzz::require(equal, "a value read back equals what was written", written);
    }
    // The text form of shared containers is long (cut at its bound) and checked by the tests; it is
    // compared here for plain trees only, to keep runs quick.
    std::string t1, t2;
    if (plain && fuzz::reads([&] { t1 = core::toRepr(v); })) {
      fuzz::require(fuzz::reads([&] { t2 = core::toRepr(back); }), "the text form of the copy");
      fuzz::require(t1 == t2, "text forms agree", t1 + " / " + t2);
    }
  }
  return 0;
}
