// The attributes of the host's measure groups, as the host names them, for the model's reading and
// writing of them.
#pragma once

#include <string>
#include <string_view>

#include "core/encoding.hpp"
#include "core/value.hpp"

namespace tarvo::atributosGrupo {

inline constexpr std::string_view kNombre = "nombre";
inline constexpr std::string_view kMejoras = "mejoras";
// What the rating leaves: the building rated against, the improved building (a rating object with
// its `datosResultados` and `datosGlobales`) and its parts.
inline constexpr std::string_view kDatosEdificioOriginal = "datosEdificioOriginal";
inline constexpr std::string_view kDatosNuevoEdificio = "datosNuevoEdificio";
inline constexpr std::string_view kHuecosMejorados = "huecosMejorados";
inline constexpr std::string_view kCerramientosMejorados = "cerramientosMejorados";
inline constexpr std::string_view kPuentesTermicosMejorados = "puentesTermicosMejorados";
inline constexpr std::string_view kMedidasMejoraEnvolvente = "medidasMejoraEnvolvente";
inline constexpr std::string_view kDatosInstalaciones = "datosInstalaciones";
// Of a rating object.
inline constexpr std::string_view kDatosResultados = "datosResultados";
inline constexpr std::string_view kDatosGlobales = "datosGlobales";
// Of a rating object: its envelope arrays (opaque elements, openings, thermal bridges).
inline constexpr std::string_view kDatosEnvolvente = "datosEnvolvente";

}  // namespace tarvo::atributosGrupo

namespace tarvo {

// A measure group's name as text; empty when the group is no host object or its name is no text.
inline std::string nombreDelGrupo(const core::Value& grupo) {
  if (!grupo.isObject() || !grupo.object().has(atributosGrupo::kNombre)) return {};
  const core::Value nombre = grupo.object().get(atributosGrupo::kNombre);
  return nombre.isText() || nombre.isBytes() ? core::hostText(nombre) : std::string();
}

// The set name a whole-building group's name stands for, the one reading of it in every program:
// the name up to its last ".tarvo" (case counts), the whole name when it holds none. The groups are
// written as the set's name followed by ".tarvo", which this gives back whatever the name holds
// ("Opción 1.5.tarvo" gives "Opción 1.5", "a.tarvo.b.tarvo" gives "a.tarvo.b"); a name the host
// wrote with more after the extension keeps its base ("Fachadas.tarvo (2)" gives "Fachadas").
inline std::string nombreConjuntoEdificioCompleto(std::string_view nombreGrupo) {
  constexpr std::string_view kExtension = ".tarvo";
  return std::string(nombreGrupo.substr(0, nombreGrupo.rfind(kExtension)));
}

// The name a whole-building set's group is written with, which its cost row carries too: the name
// the group holds while it is of the set's name and the extension ("Rehab.tarvo (2)", as the host
// names a second set of one name, stays so), else the set's name followed by ".tarvo".
inline std::string nombreGrupoEdificioCompleto(std::string_view nombreConjunto, std::string_view nombreGrupo) {
  constexpr std::string_view kExtension = ".tarvo";
  if (nombreGrupo.rfind(kExtension) != std::string_view::npos &&
      nombreConjuntoEdificioCompleto(nombreGrupo) == nombreConjunto)
    return std::string(nombreGrupo);
  return std::string(nombreConjunto) + std::string(kExtension);
}

}  // namespace tarvo
