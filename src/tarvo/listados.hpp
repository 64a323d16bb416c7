// The host's option lists: ordered lists whose entries' first item is what a field may hold.
#pragma once

#include "core/value.hpp"

namespace tarvo {

// Each list holds entries that are lists themselves; position 0 of an entry is the option.
struct Listados {
  core::Value listadoCombustibles = core::Value::makeList();
  core::Value listadoInstalaciones = core::Value::makeList();
  core::Value listadoOpcionesAislamientoCaldera = core::Value::makeList();
  core::Value normativaVigente = core::Value::makeList();
  core::Value listadoMasas = core::Value::makeList();
  core::Value tablaZona1 = core::Value::makeList();
  core::Value tablaZona2 = core::Value::makeList();
  core::Value listaTipoEquipo = core::Value::makeList();
  core::Value listadoOpcionesVentiladores = core::Value::makeList();
  core::Value listadoOpcionesServicioVentiladores = core::Value::makeList();
  core::Value listadoOpcionesConsumoBombasOVentiladores = core::Value::makeList();
  core::Value listadoOpcionesConsumoBombasOVentiladoresCaudalVariable = core::Value::makeList();
  core::Value listadoOpcionesBombas = core::Value::makeList();
  core::Value listadoOpcionesServicioBombas = core::Value::makeList();
  core::Value listadoOpcionesTorreDeRefrigeracion = core::Value::makeList();
};

// An entry of a host list from its items.
core::Value entry(std::initializer_list<core::Value> items);

}  // namespace tarvo
