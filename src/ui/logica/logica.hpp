// What the widgets decide without a window: numbers read from text fields, numbers written into
// them, and the key behind a dropdown's entries.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace ui {

// A typed text as a number: every decimal comma becomes a point, then the whole text must read
// as one finite number (blanks around it allowed). Otherwise the text comes back as it stands after
// the comma replacement ("1.234,5" -> "1.234.5"). "nan", "inf" and numbers too large for a double
// come back as text too: no bound could reject them.
std::variant<double, std::string> convertirEnFloat(std::string_view texto);

// The number a field holds when it reads as one and lies strictly between the bounds that are given.
std::optional<double> numeroEntreLimites(std::string_view contenido, std::optional<double> min,
                                         std::optional<double> max);

// A number as a text field shows it: reals with 12 significant digits and ".0" on whole values
// (2.0 -> "2.0"), integers in plain digits.
std::string textoDeNumero(double x);
std::string textoDeNumero(std::int64_t n);

// A dropdown entry: the key it answers with and the label it shows.
struct Par {
  std::string clave;
  std::string etiqueta;
  friend bool operator==(const Par&, const Par&) = default;
};
using Pares = std::vector<Par>;

// The key of the entry at `posicion`, which shows `etiqueta`: empty when nothing is selected
// (negative position) or when the label is empty. Entries are told apart by position, so two
// entries with the same label keep their own keys. Throws core::KeyError naming the label when the
// position has no pair (an entry added behind the dropdown's back).
std::string claveEnPosicion(const Pares& pares, int posicion, std::string_view etiqueta);

// The entry to select for a stored key: entry 0 for the empty text; the entry of the key's own pair
// (its last pair when the key comes twice); for any other value the entry at the number of distinct
// keys less one, which is the last entry, reserved for a typed-in value, when all keys differ.
// Negative when there is no such entry.
int posicionDeClave(const Pares& pares, std::string_view valor);

}  // namespace ui
