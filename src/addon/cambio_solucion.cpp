// A maker's measure made the catalogue's solution of another type.
#include "addon/medidas_fabricante.hpp"

namespace addon {

// For now only the type changes; the template's values follow with the step wizards.
void MedidaFabricante::OnCambioSolucion(const std::map<std::string, MedidaFabricante*>&, std::string_view tipo) {
  set(tipoSolucion, std::string(tipo));
}

}  // namespace addon
