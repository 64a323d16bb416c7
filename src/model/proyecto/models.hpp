// The building model module: its load sequence, the host parts it binds and the choices it takes.
#pragma once

#include <string_view>

#include "core/value.hpp"
#include "orm/model.hpp"
#include "tarvo/listados.hpp"
#include "tarvo/localizacion.hpp"

namespace model {

using core::Value;
using orm::Init;
using orm::Kwargs;
using orm::Model;

// The family interfaces: what code calls on any zone, opaque element, opening, solar protection,
// installation or generator, whatever its class (each declared in its family's header): their
// family classes.
class Zona;
using FamiliaZona = Zona;
class Cerramiento;
using FamiliaCerramiento = Cerramiento;
class Hueco;
class Proteccion;
using FamiliaHueco = Hueco;
using FamiliaProteccion = Proteccion;
class Instalacion;
using FamiliaInstalacion = Instalacion;
class EquipoGeneracion;
using FamiliaGenerador = EquipoGeneracion;

// The host data a record was imported from (a host row or object), which every record kind that
// keeps it declares through this one handle; it never enters the record's JSON form.
struct DatosTarvoCampos {
  static constexpr orm::Any datosOriginalTarvo{"datosOriginalTarvo", orm::kNotInJson};
};

inline constexpr std::string_view kModulePath = "Norvane.librerias.interfazTarvo_v23443.models";

// Loads the building model once: builds the module tables, binds the host's location list and
// option lists, declares every record class in its fixed order and fills the municipality
// registry. Later calls do nothing. The current host (`tarvo::host()`) must be set before.
void loadModels();
orm::Module& modelsModule();

// The current host's location list.
const tarvo::Localizacion& instanciaClaseLocalizacionTarvo();

// The choices a field takes from a host list: the first item of every entry, in order; an entry
// that is not a list or tuple is a choice itself.
Value firstItems(const Value& hostList);

}  // namespace model
