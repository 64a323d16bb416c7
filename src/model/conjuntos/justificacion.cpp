// The writer of the measure sets' justification texts.
#include "model/conjuntos/justificacion.hpp"

#include "core/numtext.hpp"
#include "model/proyecto/funciones.hpp"

namespace model::conjuntos::justificacion {

namespace {
constexpr std::string_view kFinTermino = " +";
}

// The text goes in unescaped, so an element's name must pass through nombre first.
std::string subindice(std::string_view texto) { return "<sub size=6 rise=3>" + std::string(texto) + "</sub>"; }

std::string numero(double x, int decimales) { return core::num::fixed(x, decimales); }

std::string nombre(std::string_view texto) { return escapaMarcado(texto); }

// No space is put before the term: label "A =" with " 1" and " 2" holds "A = 1 + 2 +".
void SumaEscrita::anade(std::string_view termino) {
  texto_ += termino;
  texto_ += kFinTermino;
  conTerminos_ = true;
}

std::string SumaEscrita::cerrada() const {
  // Without this check a sum with no terms would lose label characters: "A =" would become "A".
  if (!conTerminos_) return texto_;
  return texto_.substr(0, texto_.size() - kFinTermino.size());
}

// An empty vector gives an empty string, without a line feed.
std::string lineas(const std::vector<std::string>& lineas) {
  std::string out;
  for (const std::string& l : lineas) {
    out += l;
    out += '\n';
  }
  return out;
}

}  // namespace model::conjuntos::justificacion
