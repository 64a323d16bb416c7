// The host's folder service.
#pragma once

#include <filesystem>
#include <string>

namespace tarvo {

namespace standin {
// The user's documents folder: $HOME/Documents, or the working folder when HOME is not set.
std::string directorioDocumentos();
// The interface library's data folder (`directorioActual`): NV_DIRECTORIO_ACTUAL when set, else the
// folder the build fills with the hourly climate files converted from data/climas.
std::filesystem::path directorioActual();
// The folder of the schedule data file "calendarios.dump": NV_RUTA_ACTUAL when set, else the
// repository's data folder, which holds our own schedule data.
std::filesystem::path rutaActual();
}  // namespace standin

}  // namespace tarvo
