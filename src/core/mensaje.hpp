// A message of the system held as its words and what fills them, so that the windows can show it in
// the user's language where they show it.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace core {

// Marks a text kept in a constant or a table and translated where it is shown, so that the check of
// the catalogues finds it among the add-on's texts. The text itself is unchanged.
template <class Texto>
constexpr Texto traducible(Texto texto) {
  return texto;
}

// The words of a message are Spanish, as the code writes them, each "%s" standing for one fill, in
// order; a translation looks the words up whole and the fills go into the translated words. A fill
// is a text shown as it is (a path, a name, a number), or a message of its own (a cause), which is
// translated in its turn. In a message with fills "%%" is one percent sign; a message without fills
// is a text looked up whole: its "%" stay as they are.
//
// This is the system's one way of putting words and what fills them together for the user: a
// notice, a question, a line of a window, a report's text and a failure (core::Error carries one).
// New code builds a Mensaje with its words marked `traducible` and lets the window, the report or
// the program that shows it translate it (addon::traducir); it does not fill a translated text by
// hand, nor translate a text already filled. The Catalan catalogue holds the words with their "%s".
// A "{0}" is no fill: it is the maker's display name, fixed data the catalogue's texts already hold,
// put in before the lookup (ui::conFabricante).
class Mensaje {
 public:
  // A translation of a message's words (UTF-8 in and out): the words unchanged when it has none.
  using Traduccion = std::function<std::string(std::string_view)>;

  class Relleno {
   public:
    // A text shown as it is.
    // NOLINTNEXTLINE(google-explicit-constructor)
    Relleno(std::string texto) : texto_(std::move(texto)) {}
    // NOLINTNEXTLINE(google-explicit-constructor)
    Relleno(const char* texto) : texto_(texto) {}
    // NOLINTNEXTLINE(google-explicit-constructor)
    Relleno(std::string_view texto) : texto_(texto) {}
    // A message of its own.
    // NOLINTNEXTLINE(google-explicit-constructor)
    Relleno(Mensaje mensaje) : mensaje_(std::make_shared<const Mensaje>(std::move(mensaje))) {}

    std::string texto(const Traduccion* traduccion) const;

   private:
    std::string texto_;
    std::shared_ptr<const Mensaje> mensaje_;
  };

  Mensaje() = default;
  // A text looked up whole.
  explicit Mensaje(std::string texto) : palabras_(std::move(texto)) {}
  // `palabras` with its "%s" filled by `rellenos`, one each. A "%s" without a fill stays as it is;
  // a fill without a "%s" is left out.
  Mensaje(std::string_view palabras, std::vector<Relleno> rellenos)
      : palabras_(palabras), rellenos_(std::move(rellenos)), conRellenos_(true) {}

  // The message in Spanish.
  std::string texto() const { return texto(nullptr); }
  // The message in the language of `traduccion`.
  std::string texto(const Traduccion& traduccion) const { return texto(&traduccion); }
  // The words before they are filled.
  const std::string& palabras() const noexcept { return palabras_; }

 private:
  std::string texto(const Traduccion* traduccion) const;

  std::string palabras_;
  std::vector<Relleno> rellenos_;
  bool conRellenos_ = false;
};

}  // namespace core
