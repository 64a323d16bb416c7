// The declaration of each family of record classes, called by the load sequence in this order.
#pragma once

#include "orm/classinfo.hpp"

namespace model {

void declareLocalidadTarvo(orm::Module& m);           // municipality registry
void declareProyecto(orm::Module& m);                 // InstalacionesAuxiliar, Tarvo, Proyecto
void declareZonas(orm::Module& m);                    // zones and shading patterns
void declareBiblioteca(orm::Module& m);               // construction library
void declareCerramientoBase(orm::Module& m);          // constructive systems and the opaque-element base
void declareFachadasCubiertasSuelos(orm::Module& m);  // facades, roofs and floors
void declareParticiones(orm::Module& m);              // party walls, partitions, thermal bridges, administrative data
void declareMedidas(orm::Module& m);                  // improvement-measure sets and measures
void declareHuecos(orm::Module& m);                   // openings and solar protections
void declareInstalacionesBase(orm::Module& m);    // installations base, storage tanks, constant-efficiency equipment
void declareGeneradores(orm::Module& m);          // boilers, heat pumps, Joule effect, electric boilers
void declareEquiposTerciario(orm::Module& m);     // lighting, primary air, large tertiary equipment, contributions
void declareDatosProyecto(orm::Module& m);        // energy prices, certifier, general data
void declareDatosClienteInforme(orm::Module& m);  // client, report data, extra information

}  // namespace model
