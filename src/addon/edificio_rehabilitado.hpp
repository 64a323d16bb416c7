// The renovated building of an add-on set with the maker's products: the file it is written to in
// the sets' folder (its writing and the host's rating of it, which the hand-back gives the host as
// a whole-building set, are the set's members) and the set's rename, which takes the file along.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "addon/conjuntos_complemento.hpp"
#include "addon/estado.hpp"

namespace addon {

// The file names of the renovated buildings the groups the start-up kept as the host gave them name
// (model::Proyecto::gruposSinLeerGuardados), the name alone, wherever the file lies or whether it is
// there at all: the host looks for each first by that name in the project's sets' folder, so a file
// of another set there under that name would be read as the kept set's. None without a project.
std::vector<std::string> archivosConservados(const EstadoComplemento& e);

// The file of the set's renovated building in the sets' folder `carpeta`: the set's own file there
// (the one last written for it, else the one its whole-building group names), else a new name made
// from the set's name (core::winpath::nombreArchivoSeguro: no separator, "..", drive, control
// character or reserved name survives, so the file is always in the folder) with ".tarvo"; a name
// anything else already holds in the folder, or one of `tomados` (archivosConservados), takes
// " (2)", " (3)" ..., so that no file but the set's own is ever replaced or read as another's.
std::filesystem::path archivoParaConjunto(const ConjuntoComplemento& conjunto, const std::filesystem::path& carpeta,
                                          const std::vector<std::string>& tomados);

// The set's own file in `carpeta` (see archivoParaConjunto), when it has one there.
std::optional<std::filesystem::path> archivoPropio(const ConjuntoComplemento& conjunto,
                                                   const std::filesystem::path& carpeta);

// Renames the set to `nombre`; its own file in the sets' folder, when it has one, takes a name made
// from the new name (as archivoParaConjunto makes it, the kept groups' file names taken too) and
// the set names it there. A file that cannot be renamed is a core::IoError naming it, and then the
// set keeps its name.
// A set of the building model that is no add-on set only takes the name.
void renombrarConjunto(EstadoComplemento& estado, model::ConjuntoMedidaMejora& conjunto, const std::string& nombre);

}  // namespace addon
