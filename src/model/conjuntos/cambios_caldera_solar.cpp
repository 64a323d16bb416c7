// The two questions the energy-savings certificates ask of an installations measure: whether it
// replaces a boiler by a heat pump, and whether it adds solar thermal collectors for hot water.
#include <string_view>
#include <vector>

#include "model/instalaciones/contribuciones.hpp"
#include "model/instalaciones/generadores.hpp"
#include "model/instalaciones/instalaciones.hpp"
#include "model/proyecto/medidas.hpp"

namespace model {
namespace {

// Whether any of the records has an own class the rule takes.
bool algunaDeClase(const std::vector<Instalacion*>& registros, bool (*esDeClase)(std::string_view)) {
  for (const Instalacion* i : registros)
    if (esDeClase(i->cls().name())) return true;
  return false;
}

}  // namespace

bool MedidaMejoraInstalaciones::hay_cambio_caldera_por_BdC() const {
  const CambiosInstalaciones c = get_cambios_medida_SoloACS_SoloCal_Mixto2();
  const bool calderaQuitada = algunaDeClase(c.quitadas, &generadores::esClaseCaldera);
  const bool bombaAnadida = algunaDeClase(c.anadidas, &generadores::esClaseBombaDeCalor);
  return calderaQuitada && bombaAnadida;
}

bool MedidaMejoraInstalaciones::hay_cambios_instalaciones_SolarTermicaACS() const {
  InstalacionesPorTipo anadidas;
  for (Instalacion* i : get_cambios_medida_ContribucionesEnergeticas().anadidas) i->anadeA(anadidas);
  for (const ContribucionEnergetica* c : anadidas.contribuciones)
    if (c->get(ContribucionEnergetica::esSolarTermicaACS)) return true;
  return false;
}

}  // namespace model
