// What the measure sets' operations share: the results they compare.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/proyecto/medidas.hpp"

namespace model::conjuntos {

// A number of a host results object (`datosResultados`) by its field name; `de` says whose results
// they are for the message. UserDataError when the results are missing (not rated) and FileError
// when the field is no number.
double campoResultado(const Value& resultados, std::string_view campo, std::string_view de);

// "del conjunto de medidas de mejora «Envolvente»": whose results or data a message speaks of.
std::string delConjunto(const ConjuntoMedidaMejora& conjunto);

// The improved building of a rated set: `datosNuevoEdificio` of its host measure group; null while
// the set has no group or its group has not been rated.
Value edificioMejorado(const ConjuntoMedidaMejora& conjunto);
// Its results (`datosResultados`); null while there is no improved building.
Value resultadosMejorados(const ConjuntoMedidaMejora& conjunto);
// The same for an operation that needs them: UserDataError while the set is unrated.
Value resultadosMejoradosCalificados(const ConjuntoMedidaMejora& conjunto);

// The set's measures whose own class is named `clase` exactly ("MedidaMejoraAislamiento"), in the
// order of `medidas`; a class derived under another name matches none. Empty for a set that never
// had a measure.
std::vector<MedidaMejora*> medidasDeClase(const ConjuntoMedidaMejora& conjunto, std::string_view clase);

// Notes on the set what its improved project is built from: a deep copy of the `mejoras` its host
// measure group holds now (null when it has no group, or a group without them). Whoever links a
// newly built improved project to the set calls it, so that the equipment comparisons know when
// the set's group has been given other measures since and the project must be built again.
void anotaMejorasDelProyectoMejorado(ConjuntoMedidaMejora& conjunto);
// Whether the set has an improved project noted as built from the `mejoras` its group holds now.
bool proyectoMejoradoAlDia(const ConjuntoMedidaMejora& conjunto);

}  // namespace model::conjuntos
