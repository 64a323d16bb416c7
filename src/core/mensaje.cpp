// Messages held as their words and fills.
#include "core/mensaje.hpp"

namespace core {

// A null `traduccion` means Spanish; a nested message passes the same translation down to its own
// fills.
std::string Mensaje::Relleno::texto(const Traduccion* traduccion) const {
  if (!mensaje_) return texto_;
  return traduccion ? mensaje_->texto(*traduccion) : mensaje_->texto();
}

std::string Mensaje::texto(const Traduccion* traduccion) const {
  // Translated before filling, since the lookup needs the "%s" still in place.
  const std::string palabras = traduccion ? (*traduccion)(palabras_) : palabras_;
  if (!conRellenos_) return palabras;
  std::string r;
  std::size_t siguiente = 0;
  for (std::size_t i = 0; i < palabras.size(); ++i) {
    // "50%% de %s" filled with "disco" gives "50% de disco".
    if (palabras[i] == '%' && i + 1 < palabras.size()) {
      if (palabras[i + 1] == '%') {
        r += '%';
        ++i;
        continue;
      }
      if (palabras[i + 1] == 's' && siguiente < rellenos_.size()) {
        // The fill is not scanned again, so a "%s" inside a path stays as it is.
        r += rellenos_[siguiente++].texto(traduccion);
        ++i;
        continue;
      }
    }
    r += palabras[i];
  }
  return r;
}

}  // namespace core
