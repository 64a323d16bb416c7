// What the measure sets' operations share: the results they compare.
#pragma once

#include <string_view>

#include "model/proyecto/medidas.hpp"

namespace model::conjuntos {

// A number of a host results object (`datosResultados`) by its field name; `de` says whose results
// they are for the message. UserDataError when the results are missing (not rated) and FileError
// when the field is no number.
double campoResultado(const Value& resultados, std::string_view campo, std::string_view de);

}  // namespace model::conjuntos
