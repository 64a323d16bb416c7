// Helpers the opaque-element tests share: a project of a given period and climate zones, an
// element seen through its family interface, and an exchange-document element's children as text.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "core/xml.hpp"
#include "model/construcciones/sistema_constructivo.hpp"
#include "model/envolvente/cerramiento.hpp"
#include "model/proyecto/proyecto.hpp"

namespace modeltest {

// A project built in the given period (its position in the host's list of building codes), in the
// given HE1 and NBE climate zones.
model::Proyecto* proyectoEn(std::size_t periodo, const char* he1, const char* nbe);

model::Cerramiento& familia(orm::Model* r);
// A record of the opaque-element family, as the family (a test's records are built by class).
model::Cerramiento& comoElemento(orm::Model* r);
const model::Cerramiento& comoElemento(const orm::Model* r);

// A construction of the project `p` of one layer of 0.1 m at 0.05 W/mK (U of the layers 0.5 W/m²K)
// and 1000 kg/m³ (100 kg/m²), its material in a group and with its specific heat.
model::SistemaConstructivo* sistemaDeUnaCapa(model::Proyecto* p, const char* nombre);

// "Tag[unit]=text" of each child of `e`, in order, the unit and the text only when there.
std::vector<std::string> hijos(const core::xml::Element& e);

}  // namespace modeltest
