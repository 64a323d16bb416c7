// The declarations of the families of the project, its zones and satellites, which the load sequence calls in its order.
#pragma once

#include "orm/classinfo.hpp"

namespace model {

class Proyecto;

void declareLocalidadTarvo(orm::Module& m);           // municipality registry
void declareProyecto(orm::Module& m);                 // Tarvo, Proyecto
void declareZonas(orm::Module& m);                    // zones and shading patterns
void declareMedidas(orm::Module& m);                  // improvement-measure sets and measures
void declareDatosProyecto(orm::Module& m);        // energy prices, certifier, general data
void declareDatosClienteInforme(orm::Module& m);  // client, report data, extra information

// The members of the project's schema that the layers above the project know (its envelope and
// lighting figures): the load sequence sets it before the project is declared, and the project's
// schema calls it in their place. Unset, the project lacks those members.
// The calculation data of a duplicate, imported from its host arrays by the exchange layer above
// (set at load); a duplicate made before the model is loaded is an internal error.
inline void (*importacionCalculoDeArriba)(Proyecto& proyecto) = nullptr;
inline void (*esquemaProyectoDeArriba)(orm::ClassBuilder& b) = nullptr;

}  // namespace model
