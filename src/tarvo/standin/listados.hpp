// The stand-in's option lists.
#pragma once

#include "core/value.hpp"
#include "tarvo/listados.hpp"

namespace tarvo::standin {

// The stand-in's lists, built once.
const Listados& listados();

// Each fills its own lists (general lists; boiler lists; large-equipment and lighting lists).
void fillListadosGenerales(Listados& l);
void fillListadosCalderas(Listados& l);
void fillListadosEquipos(Listados& l);

}  // namespace tarvo::standin
