// The record class each host installation row stands for: one table per row kind (generator,
// lighting, fan, pump and cooling tower), as data.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "core/value.hpp"
#include "model/instalaciones/instalaciones.hpp"
#include "orm/model.hpp"

namespace model {

struct TipoEquipoTerciario;

namespace clasesFila {

// What the messages call a host generator row, whatever list it comes from.
inline constexpr std::string_view kFilaGenerador = "generador";
inline constexpr std::string_view kFilaIluminacion = "iluminación";

// The generator class of a host row by its type (position 3), fuel (position 4, read for the three
// boiler types only) and definition mode (position 6, not read for constant-efficiency equipment):
// the first line of the table that fits. Null when the row names a type, fuel or mode no class
// reads. A row that is no list, or lacks a position a line reaches, is a FileError naming it.
const orm::ClassInfo* generador(const core::Value& fila);

// Why no class reads a generator row whose type (position 3) is none of the host's generator types:
// "El tipo de generador «<text>» no es ninguno de los de Tarvo"; nullopt for a row of a host type,
// whose class its fuel and mode decide. Only the host's four heat-pump and chiller types lead to a
// heat pump: a type outside the list is never taken for one. A row without position 3 is a
// FileError.
std::optional<std::string> tipoGeneradorAjeno(const core::Value& fila);

// The lighting class of a host row by its mode (position 8): "Conocido(ensayado/justificado)"
// (the host writes it without a blank, unlike the generators' mode) or "Estimado"; null for any
// other. A row without position 8 is a FileError.
const orm::ClassInfo* iluminacion(const core::Value& fila);

// The class of a fan, pump or cooling-tower row by the positions its type (position 3) and mode
// (position 6) hold in the host's lists: the constant-flow type takes its mode from the
// constant-flow list, the multi-speed type from the variable-flow one. A cell matches a text when it
// is a number equal to the text's position (a text in its place matches nothing). Null when the
// positions name no class. A short row, or a host list without the text a test reaches, is a
// FileError.
const orm::ClassInfo* equipo(const TipoEquipoTerciario& tipo, const core::Value& fila);

// One of the host's twelve installation lists (`datosInstalaciones`, in their fixed order): what
// the messages call it, the class a row of it stands for (null: none; a record of it is filled from
// the row by its family's Instalacion::importarDeTarvo), for the six generator lists the services
// the list stands for, and what says why no class reads a row where the list can tell (null, or
// nullopt from it: the row is simply read by none).
struct ListaInstalaciones {
  std::string_view nombre;
  const orm::ClassInfo* (*clase)(const core::Value& fila);
  ServiciosCubiertos servicios;
  std::optional<std::string> (*sinClase)(const core::Value& fila) = nullptr;
};
inline constexpr std::size_t kNumeroListasInstalaciones = 12;
extern const std::array<ListaInstalaciones, kNumeroListasInstalaciones> kListasInstalaciones;

}  // namespace clasesFila
}  // namespace model
