// The hourly reference climates' keys and folder.
#include "tarvo/climas_horarios.hpp"

#include <algorithm>

namespace tarvo {

bool esZonaClimaHorario(std::string_view clave) {
  return std::find(kZonasClimaHorario.begin(), kZonasClimaHorario.end(), clave) != kZonasClimaHorario.end();
}

std::filesystem::path carpetaClimasHorarios(const std::filesystem::path& directorioActual) {
  return directorioActual / "ISO52016" / "climas";
}

}  // namespace tarvo
