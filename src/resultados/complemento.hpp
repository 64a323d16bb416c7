// What the add-on's start-up rebuilt from the host, and what its hand-back, run on the host's open
// project, leaves in the host's lists.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/mensaje.hpp"
#include "core/value.hpp"
#include "resultados/medidas.hpp"
#include "resultados/resultado_mm.hpp"

namespace addon {
struct EstadoComplemento;
struct PreciosEnergiaArranque;
}  // namespace addon

namespace resultados {

struct ConjuntoArrancado {
  core::Value nombre;
  ClaseConjunto clase = ClaseConjunto::Normal;
  std::vector<VistaMedida> medidas;
};
struct ArranqueComplemento {
  bool preciosEnergia = false;  // the host gives its ten energy prices
  std::string avisoPrecios;  // else what the user is told
  bool conjuntosValidos = false;  // every host group was a valid case
  std::vector<ConjuntoArrancado> conjuntos;
};
// What the add-on's start-up (programa::SesionComplemento::arrancar) left: its energy-price outcome,
// and the sets rebuilt in the state with their measures.
ArranqueComplemento vistaArranque(addon::EstadoComplemento& estado, const addon::PreciosEnergiaArranque& precios);

struct DevolucionComplemento {
  std::string registro;  // the stored record the hand-back leaves under the maker word
  std::vector<std::string> gruposAntes;  // the host's groups by name, before and after
  std::vector<std::string> gruposDespues;
  std::size_t composicionesAntes = 0;  // the host's construction list
  std::size_t composicionesDespues = 0;
  std::size_t filasCostesAntes = 0;  // the host's cost rows
  std::size_t filasCostesDespues = 0;
  // A line for each record of a set the hand-back left out of the host's data.
  std::vector<core::Mensaje> dejadosFuera;
};
// The hand-back of the add-on's sets to the current host.
DevolucionComplemento devuelveComplemento(addon::EstadoComplemento& estado, std::string_view fabricante);

}  // namespace resultados
