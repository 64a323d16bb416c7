// Messages held as their words and fills.
#include "core/mensaje.hpp"

namespace core {

std::string Mensaje::Relleno::texto(const Traduccion* traduccion) const {
  if (!mensaje_) return texto_;
  return traduccion ? mensaje_->texto(*traduccion) : mensaje_->texto();
}

std::string Mensaje::texto(const Traduccion* traduccion) const {
  const std::string palabras = traduccion ? (*traduccion)(palabras_) : palabras_;
  if (!conRellenos_) return palabras;
  std::string r;
  std::size_t desde = 0, siguiente = 0;
  for (std::size_t p; (p = palabras.find("%s", desde)) != std::string::npos && siguiente < rellenos_.size();
       desde = p + 2)
    r.append(palabras, desde, p - desde).append(rellenos_[siguiente++].texto(traduccion));
  return r.append(palabras, desde);
}

}  // namespace core
