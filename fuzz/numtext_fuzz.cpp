// Fuzz target of number text: what reads as a number writes back to text that reads the same.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>

#include "check.hpp"
#include "core/numtext.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = fuzz::asText(data, size);
  namespace num = core::num;
  if (auto x = num::parseReal(text)) {
    const std::string repr = num::pyRepr(*x);
    auto back = num::parseReal(repr);
    fuzz::require(back.has_value(), "repr reads back", repr);
    fuzz::require(std::isnan(*x) ? std::isnan(*back) : std::memcmp(&*x, &*back, sizeof(double)) == 0,
                  "repr reads back to the same real", repr);
    const std::string str = num::pyStr(*x);
    fuzz::require(num::parseReal(str).has_value(), "str reads back", str);
    const int decimals = size > 0 ? data[0] % 20 : 2;
    const std::string fixed = num::fixed(*x, decimals);
    fuzz::require(num::parseReal(fixed).has_value(), "fixed text reads back", fixed);
    fuzz::reads([&] { num::pyRound(*x, decimals - 10); });
  }
  // Held to str()'s 12 digits without its text where the text has no more: the same bits as the
  // round trip through it.
  const std::optional<double> doce = num::parseFiniteRealAsStr(text);
  const std::optional<double> finito = num::parseFiniteReal(text);
  fuzz::require(doce.has_value() == finito.has_value(), "a quantity held to 12 digits is a quantity",
                std::string(text));
  if (finito) {
    const double idaYVuelta = num::parseReal(num::pyStr(*finito)).value_or(*finito);
    fuzz::require(std::memcmp(&*doce, &idaYVuelta, sizeof(double)) == 0,
                  "a quantity held to 12 digits is its round trip through str", std::string(text));
  }
  if (auto n = num::parseInt(text)) {
    const std::string str = num::pyStr(*n);
    fuzz::require(num::parseInt(str) == n, "an integer reads back", str);
    // (An integer text may have blanks after its sign, which a real text may not.)
    fuzz::require(num::parseReal(str) == static_cast<double>(*n), "an integer's text reads as that real", str);
  }
  num::parseDecimal(text);
  return 0;
}
