#include "tarvo/huecos_tarvo.hpp"

#include "core/value.hpp"

namespace tarvo {

bool esHuecoDeClase(const core::HostObject& o, std::string_view clase) {
  const std::string_view nombre = o.className();
  const std::size_t punto = nombre.rfind('.');
  if ((punto == std::string_view::npos ? nombre : nombre.substr(punto + 1)) == clase) return true;
  if (!o.has(atributosHueco::kClase)) return false;
  const core::Value& propia = o.get(atributosHueco::kClase);
  return (propia.isText() || propia.isBytes()) && core::hostText(propia) == clase;
}

}  // namespace tarvo
