// The stand-in's folder service.
#include "tarvo/standin/directorios.hpp"

#include <cstdlib>

namespace tarvo::standin {

std::string directorioDocumentos() {
  const char* home = std::getenv("HOME");
  // An empty HOME counts as unset; otherwise the result would be "/Documents" at the root.
  return home && *home ? std::string(home) + "/Documents" : std::string(".");
}

std::filesystem::path directorioActual() {
  // An empty variable counts as unset, and the environment is read again on each call.
  if (const char* dir = std::getenv("NV_DIRECTORIO_ACTUAL"); dir && *dir) return dir;
  return NV_DIRECTORIO_ACTUAL;
}

std::filesystem::path rutaActual() {
  if (const char* dir = std::getenv("NV_RUTA_ACTUAL"); dir && *dir) return dir;
  return NV_DATA_DIR;
}

}  // namespace tarvo::standin
