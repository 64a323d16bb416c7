// The improved project of a measure set: the improved building of its rated host measure group built
// as a project of its own that looks like a base case.
#pragma once

#include <cstddef>
#include <functional>

#include "model/proyecto/medidas.hpp"

namespace model::conjuntos {

// Builds the improved project from the set's host measure group as its last rating left it (it
// does not rate), links it as the set's `proyectoMejorado` and returns it. The base project's
// administrative, general, certifier and client data are duplicated onto it (the building named
// "<building> -MM: <set>"), its host arrays are the base project's with the group's improved
// installations and building and the elements the set's measures change put in (a plain set: the
// other elements stay the base project's, see filasCerramientoConocidas; an opening changed enters
// as a known one) or the improved building's own (a whole-building set: the set's class entry says
// which), and its records are made by the project's
// host importers: shading patterns, opaque elements, openings, thermal bridges, installations.
// All-or-nothing: when it fails, the records it made are removed and the set is as it was. The
// improved project the set held before is deleted with its records once the new one is made; when it
// was built here, every record its construction made then leaves the record store (orm::discard).
// UserDataError when the set has no host measure group or the group has not been rated; FileError
// naming what is missing or damaged in the group's arrays.
Proyecto& construyeProyectoMejorado(ConjuntoMedidaMejora& conjunto);

// Whether the set's measures act on the element of the base project's row at that position
// (ConjuntoMedidaMejora::cambiaElemento of the element the row was read into).
using CambiaElemento = std::function<bool(std::size_t filaBase)>;

// A plain set's improved envelope rows: a new list, a row for each row of `cerramientosMejorados`
// (the group's are not changed). An element the set leaves as it was keeps its counterpart's row of
// the base project's `filasBase` (conjuntos::emparejaPorPosicion, by the rows' names) as it is: one
// whose improved row is that row, or one `cambia` (when given) says the measures do not act on.
// Every other element takes its improved row with the mode "Conocidas" and its family's known data:
// the improved U as the host keeps a U typed in (two decimals, in the row's own cell too) and the
// row's mass; a facade, a roof or a floor leaves its composition, which its typed values replace. A
// party wall, a floor of another contact and a row of another type keep the improved row as it is.
Value filasCerramientoConocidas(const Value& cerramientosMejorados, const Value& filasBase,
                                const CambiaElemento& cambia = {});

// The improved project's host file name from the base project's: the base file's stem in lower
// case followed by "-" and the set's name, then ".tarvo"; the folders are kept as they are and the
// extension is recognised in any case. In the set's name, folder separators, ".." and control
// characters become "_", so that the file stays beside the base one. A name without the extension
// is only lower-cased; an empty one stays empty. Kept as the kind of text `filename` is.
Value archivoProyectoMejorado(const Value& filename, const Value& nombreConjunto);

}  // namespace model::conjuntos
