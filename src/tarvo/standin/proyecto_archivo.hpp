// The host classes a project file may hold, the only ones its reader builds, and the version line
// the file opens with.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/pickle.hpp"
#include "core/value.hpp"

namespace tarvo::standin {

// The host's measure groups (and whole-building groups), its layered compositions, its opening
// objects and its zones: the objects the host stores in its project files.
const std::vector<core::pickle::AllowedClass>& clasesDelArchivoDeProyecto();

// What a project file's version line "Tarvov<number> <program>" says, decoded: the host's version
// number and the program the project was made in ("Residencial", "PequeñoTerciario",
// "GranTerciario").
struct VersionDelArchivo {
  std::string numero;
  std::string programa;
};
// The version line read (host bytes or a text); none for a line of another form.
std::optional<VersionDelArchivo> leeVersionDelArchivo(const core::Value& linea);

}  // namespace tarvo::standin
