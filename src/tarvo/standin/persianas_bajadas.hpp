// The host's table of the time shutters spend lowered, read from the bundled monthly factors of
// movable solar protections.
#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

#include "tarvo/persianas_bajadas.hpp"

namespace tarvo::standin {

// The table for mainland projects and for projects in the Canary Islands (the islands' climates of
// the zones both have; zones only the islands have are in both).
struct TablasPersianasBajadas {
  std::vector<PersianasBajadas> peninsula;
  std::vector<PersianasBajadas> canarias;
};

// Both tables from rows `zona,orientacion,mes,fsh_200,fsh_300,fsh_500` (zones as the reference climates
// name them: "D3", "D3c" for the islands', "Alfa1c"; surfaces "N" ... "NW" and "HZ"): each (zone,
// surface) gives one record per threshold, 200, 300 and 500 W/m² in this order, whose month `m` is
// that month's factor of the threshold. FileError for a malformed or repeated row, a factor outside 0
// to 1, or a (zone, surface) that lacks a month; IoError for a file that cannot be read.
TablasPersianasBajadas leePersianasBajadas(const std::filesystem::path& archivo);

// The table of the host for a project in `provincia`, from `persianas-bajadas-cte.csv` of the data
// folder, read once.
const std::vector<PersianasBajadas>& listadoInstanciasPersianasBajadas(std::string_view provincia);

}  // namespace tarvo::standin
