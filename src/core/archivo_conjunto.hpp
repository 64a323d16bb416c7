// Where a project finds the renovated building that one of its whole-building sets names.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace core {

struct BusquedaArchivoConjunto {
  // The file found, as a path of this system; none when no place holds it.
  std::optional<std::string> encontrado;
  // Every place looked at, in order.
  std::vector<std::string> probadas;
};

// The file the project at `archivoProyecto` reads for the path `ruta` that one of its sets names
// (as it lay where the project was saved): `ruta` itself when it is a file in the project's folder
// (or below it) that lies in no other project's sets' folder (a folder beside a project file of its
// name, "D:\a\casa\x.tarvo" beside "D:\a\casa.tarvo", other than this project's own); else the first
// of winpath::candidatasDelProyecto that is a file, so that a project copied or moved with its sets'
// folder reads its own copies; else `ruta` itself when it is such a file elsewhere. A project never
// reads the files another project keeps for its sets.
BusquedaArchivoConjunto buscaArchivoDelConjunto(std::string_view archivoProyecto, std::string_view ruta);

// Whether the file at `ruta` lies in another project's sets' folder: a folder beside a project
// file of its name that is not `archivoProyecto`.
bool enCarpetaDeOtroProyecto(std::string_view ruta, std::string_view archivoProyecto);

// Whether the path lies in the folder of the project file or below it, by the text alone.
bool enCarpetaDelProyecto(std::string_view ruta, std::string_view archivoProyecto);

}  // namespace core
