// The renovated building of an add-on set with the maker's products: the file it is written to in
// the sets' folder, its writing and the host's rating of it, which the hand-back gives the host as
// a whole-building set, and the set's rename, which takes the file along.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "addon/conjuntos_complemento.hpp"
#include "addon/estado.hpp"

namespace addon {

// The file of the set's renovated building in the sets' folder `carpeta`: the set's own file there
// (the one last written for it, else the one its whole-building group names), else a new name made
// from the set's name (core::winpath::nombreArchivoSeguro: no separator, "..", drive, control
// character or reserved name survives, so the file is always in the folder) with ".tarvo"; a name
// anything else already holds in the folder takes " (2)", " (3)" ..., so that no file but the
// set's own is ever replaced.
std::filesystem::path archivoParaConjunto(const ConjuntoComplemento& conjunto, const std::filesystem::path& carpeta);

// The set's own file in `carpeta` (see archivoParaConjunto), when it has one there.
std::optional<std::filesystem::path> archivoPropio(const ConjuntoComplemento& conjunto,
                                                   const std::filesystem::path& carpeta);

// The set's improved building made a base case (a project of its own, deleted once written) and
// saved as a host project file, whole or not at all, at archivoParaConjunto in the sets' folder
// beside the working project's file (made when missing); the set's `rutaEdificioRehabilitado`
// names it, the path its whole-building group is handed back with. A set bound to the host's
// whole-building group (read back from a saved project) is built from its measures as they are
// now, rated in an ordinary group of their own: its group and its own copies of the elements stay
// as they are. core::UserDataError for a working project without a file path, before anything is
// built.
std::filesystem::path escribirEdificioRehabilitado(EstadoComplemento& estado, ConjuntoComplemento& conjunto);

// The set as the host rates it once handed back: the renovated building written
// (escribirEdificioRehabilitado), then rated by the host as a whole-building group on that file,
// which is the set's improved building. A set in an ordinary group keeps that group, which takes
// the renovated building's rating; a set bound to a whole-building group takes a new one on the new
// file, rated, in its place (the group's original building kept), and only when its measures
// changed since its file was read (edificioRehabilitadoAlDia). Nothing for a premium set or a set
// without the maker's products.
void calificarConEdificioRehabilitado(EstadoComplemento& estado, ConjuntoComplemento& conjunto);

// Whether the set's renovated building is built from its measures as they are now (its
// `registrosEdificioRehabilitado` are their records): then the host's rating of that file is the
// set's. Always for a premium set or one without the maker's products, which have none.
bool edificioRehabilitadoAlDia(const ConjuntoComplemento& conjunto);

// A set rebuilt from a saved project with its whole-building group: the file the group names is
// its renovated building, built from the measures as they were rebuilt.
void edificioRehabilitadoLeido(ConjuntoComplemento& conjunto);

// A plain set rated as it stands (step 0's rating of it, and the hand-back's of a set whose
// renovated building is not its measures'): it takes the working project when it has none, its
// building-model set takes its name and group, a set in an ordinary group is rated in it, and one
// with the maker's products is rated from its renovated building (calificarConEdificioRehabilitado).
// Nothing is kept (ConjuntoComplemento::save is the caller's). Nothing for a premium set.
void calificarConjunto(EstadoComplemento& estado, ConjuntoComplemento& conjunto);

// Renames the set to `nombre`; its own file in the sets' folder, when it has one, takes a name made
// from the new name (as archivoParaConjunto makes it) and the set names it there. A file that
// cannot be renamed is a core::IoError naming it, and then the set keeps its name.
// A set of the building model that is no add-on set only takes the name.
void renombrarConjunto(EstadoComplemento& estado, model::ConjuntoMedidaMejora& conjunto, const std::string& nombre);

}  // namespace addon
