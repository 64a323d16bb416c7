// The improved project of a measure set: the improved building of its rated host measure group built
// as a project of its own that looks like a base case.
#pragma once

#include "model/proyecto/medidas.hpp"

namespace model::conjuntos {

// Builds the improved project from the set's host measure group as its last rating left it (it
// does not rate), links it as the set's `proyectoMejorado` and returns it. The base project's
// administrative, general, certifier and client data are duplicated onto it (the building named
// "<building> -MM: <set>"), its host arrays are the base project's with the group's improved
// envelope, installations and building put in (a plain set) or the improved building's own (a
// whole-building set: the set's class entry says which), and its records are made by the project's
// host importers: shading patterns, opaque elements, openings, thermal bridges, installations.
// All-or-nothing: when it fails, the records it made are removed and the set is as it was. The
// improved project the set held before is deleted with its records once the new one is made; when it
// was built here, every record its construction made then leaves the record store (orm::discard).
// UserDataError when the set has no host measure group or the group has not been rated; FileError
// naming what is missing or damaged in the group's arrays.
Proyecto& construyeProyectoMejorado(ConjuntoMedidaMejora& conjunto);

// A plain set's improved envelope rows in the known mode: a new list holding a deep copy of each
// row of `cerramientosMejorados` (the group's are not changed) in which facades (but party walls),
// roofs, floors and interior partitions take the mode "Conocidas" and mode data made of the row's
// improved U and mass. A floor takes the U of the first insulation record of
// `medidasMejoraEnvolvente` that insulates floors, and keeps its mode when there is none.
Value filasCerramientoConocidas(const Value& cerramientosMejorados, const Value& medidasMejoraEnvolvente);

// The improved project's host file name from the base project's: the base file's stem in lower
// case followed by "-" and the set's name, then ".tarvo"; the folders are kept as they are and the
// extension is recognised in any case. In the set's name, folder separators, ".." and control
// characters become "_", so that the file stays beside the base one. A name without the extension
// is only lower-cased; an empty one stays empty. Kept as the kind of text `filename` is.
Value archivoProyectoMejorado(const Value& filename, const Value& nombreConjunto);

}  // namespace model::conjuntos
