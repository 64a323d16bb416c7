// What the add-on's start-up rebuilds from the host and what its hand-back leaves in the host's
// lists, run on the host's open project.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/value.hpp"
#include "resultados/medidas.hpp"
#include "resultados/resultado_mm.hpp"

namespace addon {
struct EstadoComplemento;
}  // namespace addon
namespace catalog {
class BaseCatalogo;
}  // namespace catalog

namespace resultados {

// The file names of the renovated buildings the host's whole-building groups name (where the host
// looks for them: beside the project), in the groups' order; groups naming none are left out.
std::vector<std::string> archivosEdificioCompleto(const core::Value& grupos);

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
// The start-up on the project open in the current host, with the catalogue in `base` read in the
// host's language: the projects, the host's rating, the catalogue, the energy prices and the sets
// rebuilt from the host's groups and the stored record (the maker word `fabricante`).
ArranqueComplemento arrancaComplemento(addon::EstadoComplemento& estado, const catalog::BaseCatalogo& base,
                                       std::string_view fabricante);

struct DevolucionComplemento {
  std::string registro;  // the stored record the hand-back leaves under the maker word
  std::vector<std::string> gruposAntes;  // the host's groups by name, before and after
  std::vector<std::string> gruposDespues;
  std::size_t composicionesAntes = 0;  // the host's construction list
  std::size_t composicionesDespues = 0;
  std::size_t filasCostesAntes = 0;  // the host's cost rows
  std::size_t filasCostesDespues = 0;
};
// The hand-back of the add-on's sets to the current host.
DevolucionComplemento devuelveComplemento(addon::EstadoComplemento& estado, std::string_view fabricante);

}  // namespace resultados
