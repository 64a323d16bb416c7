// The host's measure groups: a group of improvement measures on a rated building, and its rating,
// which applies the measures to copies of the building's arrays and rates the improved building.
#pragma once

#include "core/pickle.hpp"
#include "core/value.hpp"

namespace tarvo::standin {

// The host's module and class of a measure group, as a project file names them.
inline constexpr const char* kModuloGrupoMedidas = "MedidasDeMejora.objetoGrupoMejoras";
inline constexpr const char* kClaseGrupoMedidas = "grupoMedidasMejora";
inline constexpr const char* kClaseGrupoEdificioCompleto = "mejoraEdificioCompleto";

// The kind texts of the envelope measure records (item 1 of a record).
inline constexpr const char* kMedidaAislamiento = "Adición de Aislamiento Térmico";
inline constexpr const char* kMedidaHuecos = "Sustitución/mejora de Huecos";
inline constexpr const char* kMedidaPuentes = "Mejora de Puentes Térmicos";

// A new measure group holding the three values given, the very objects, as its attributes
// `nombre`, `datosEdificioOriginal` and `mejoras`. It is a host object of the host's class (kept as
// such in a project file) and is copied whole by core::deepCopy.
core::ObjectPtr grupoMedidasMejora(const core::Value& nombre, const core::Value& datosEdificioOriginal,
                                   const core::Value& mejoras);

// Rates a measure group: one `grupoMedidasMejora` made or one read back from a project file (any
// host object with the same attributes). Deep copies of the arrays of the rating object
// `datosEdificioOriginal` take the measures of `mejoras`:
//   - item 0, the envelope measure records [name, kind text, data list]: insulation gives the
//     flagged families of opaque elements their new U (given, or from the added thickness and
//     conductivity over the element's own U); openings give the openings of the ticked
//     orientations (doors excepted) their new glass, frame share, frame and permeability, each when
//     its check is set, an estimated opening with new glass or frame becoming a known one; bridges
//     give each bridge of a flagged kind its new ψ. A record of another kind is left aside;
//   - item 1, the installations entry ["", installation arrays, flag]: when the flag is set, those
//     arrays take the place of the building's.
// The improved building, a new rating object of the base's kind built from those arrays, is rated
// and left on the group with what it was built from: `datosNuevoEdificio`, `cerramientosMejorados`,
// `huecosMejorados`, `puentesTermicosMejorados` (items 0 to 2 of its envelope array, the very
// lists), `datosInstalaciones` (its installation arrays) and `medidasMejoraEnvolvente` (a copy of
// the records applied). The base building's arrays are never changed; on failure the group is left
// as it was. FileError naming the group when it holds no rating object or no measure list of the
// host's form, or a record of a known kind without its data; UserDataError naming the measure and
// the datum for a value that is no number or out of its range.
// A whole-building group of the measures (a file of a renovated building) is rated as
// calificacionMejoraEdificioCompleto rates it.
void calificacionGrupoMedidasMejora(core::HostObject& grupo);

// A new whole-building group: a renovation defined as a whole other project file. It holds
// `nombre`, `datosEdificioOriginal`, `caracteristicas` and `otrosDatos` as given and the path
// `fileName` as its `mejoras`; a host object of the host's class, kept as such in a project file.
core::ObjectPtr mejoraEdificioCompleto(const core::Value& nombre, const core::Value& datosEdificioOriginal,
                                       const core::Value& fileName, const core::Value& caracteristicas,
                                       const core::Value& otrosDatos);
// Rates a whole-building group (one made or one read back from a project file): reads the project
// file its `mejoras` names as the host reads its project files, rates the building it holds and
// leaves it on the group as `datosNuevoEdificio`, with its installation arrays as
// `datosInstalaciones`. FileError naming the path when the file is missing, cannot be read or holds
// no host project; on failure the group is left as it was.
void calificacionMejoraEdificioCompleto(core::HostObject& grupo);

}  // namespace tarvo::standin
