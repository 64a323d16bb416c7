// The fuzz targets' folders: each process its own, under the temporary folder.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

namespace fuzz {

// This process's folder of the target `nombre`.
inline std::filesystem::path carpetaDelProceso(const std::string& nombre) {
  return std::filesystem::temp_directory_path() / ("nv-fuzz-" + nombre + "-" + std::to_string(::getpid()));
}

// The folder `cual` of it, made anew and empty for each input.
inline std::filesystem::path carpetaVacia(const std::string& nombre, const char* cual) {
  const std::filesystem::path p = carpetaDelProceso(nombre) / cual;
  std::filesystem::remove_all(p);
  std::filesystem::create_directories(p);
  return p;
}

// This process's folder, made once, with the renovated building the sample's whole-building group
// names copied into it from `datos`: a project file written there finds it beside it, as the host
// does.
inline std::filesystem::path carpetaConLaRehabilitada(const std::string& nombre, const std::filesystem::path& datos,
                                                      const std::string& rehabilitada) {
  const std::filesystem::path p = carpetaDelProceso(nombre);
  std::filesystem::create_directories(p);
  std::filesystem::copy_file(datos / rehabilitada, p / rehabilitada,
                             std::filesystem::copy_options::overwrite_existing);
  return p;
}

}  // namespace fuzz
