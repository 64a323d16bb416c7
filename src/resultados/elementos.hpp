// The envelope elements a set renovates, each with its area and transmittance before and after, and
// the mean transmittance of what its measures insulate.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "resultados/cifra.hpp"

namespace model {
class ConjuntoMedidaMejora;
}  // namespace model

namespace resultados {

enum class TipoElemento { Hueco, Cerramiento };

struct ElementoRehabilitado {
  TipoElemento tipo = TipoElemento::Hueco;
  std::string nombre;
  // m²: an opaque element's net area (its gross one when the net cannot be read), an opening's area.
  double superficie = 0.0;
  // W/m²K in the project and in the improved project; none after when the improved project has no
  // element of its name.
  double Uantes = 0.0;
  std::optional<double> Udespues;
};

// The base project's elements the measures renovated (model::ConjuntoMedidaMejora::
// get_listado_elementos_envolvente_rehabilitados): the openings, then the opaque elements, each in
// the project's order. Raises what the model raises (no project, no improved project yet, a
// missing transmittance).
std::vector<ElementoRehabilitado> elementosRehabilitados(const model::ConjuntoMedidaMejora& conjunto);

// The area-weighted mean U (W/m²K) of the opaque elements the set's measures insulate, over the
// project and over the improved project, and the net area (m²) of the latter; each none with the
// model's reason where it has none.
struct TransmitanciasMedias {
  Cifra antes;
  Cifra despues;
  Cifra superficie;
};
TransmitanciasMedias transmitanciasMedias(const model::ConjuntoMedidaMejora& conjunto);

}  // namespace resultados
