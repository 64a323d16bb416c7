// The building model module: its load sequence, the host parts it binds and the choices it takes.
#pragma once

#include <string_view>

#include "core/value.hpp"
#include "model/proyecto/registro_modelo.hpp"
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
class Cerramiento;
class Hueco;
class Proteccion;
class Instalacion;
class EquipoGeneracion;

// The installation kinds an owner lists by class (their modes included), in the order of the host
// installation groups 6 to 11; each installation names its own (Instalacion::claseListada).
enum class ClaseInstalacion { ContribucionEnergetica, Iluminacion, AirePrimario, Ventilador, Bomba, TorreRefrigeracion };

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
