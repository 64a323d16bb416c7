// A host project file read into a project by the record imports that exist: the satellites and
// general data, then zones, shading patterns, opaque elements, openings, thermal bridges and
// installations, each host row or object by its own record.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "model/proyecto/proyecto.hpp"

namespace modeltest {

// Reads the file into the project's host arrays and the arrays into records. The rows no record
// class reads are told in the list returned, one line each ("<array> <position>: <why>").
std::vector<std::string> importarArchivoTarvo(model::Proyecto& proyecto, const std::filesystem::path& archivo);

// The bundled sample house.
std::filesystem::path archivoMuestra();

}  // namespace modeltest
