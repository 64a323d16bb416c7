// The writer of the measure sets' justification texts: inline paragraph markup for the sheets of
// the energy-savings certificates.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace model::conjuntos::justificacion {

// The markup's pieces: the summation sign, the square metre, a subscript.
inline constexpr std::string_view kSigma = "<greek>S</greek>";
inline constexpr std::string_view kM2 = "m<super rise=3 size=6>2</super>";
std::string subindice(std::string_view texto);

// A number in fixed notation with that many decimals, a point and no grouping, rounded from the
// exact double to the nearest with ties to even (12.25 -> "12.2", 2.35 -> "2.4").
std::string numero(double x, int decimales);

// An element's name as the markup shows it: "&", "<" and ">" escaped, so that no name is read as
// a tag. A name fitted to a width is fitted first: the escapes take no room of it.
std::string nombre(std::string_view texto);

// A sum written out: a label, then each term followed by " +". Closed, the last " +" is cut;
// with no term the label stays whole.
class SumaEscrita {
 public:
  explicit SumaEscrita(std::string etiqueta) : texto_(std::move(etiqueta)) {}
  void anade(std::string_view termino);
  std::string cerrada() const;

 private:
  std::string texto_;
  bool conTerminos_ = false;
};

// The lines joined by line feeds, with one more after the last.
std::string lineas(const std::vector<std::string>& lineas);

}  // namespace model::conjuntos::justificacion
