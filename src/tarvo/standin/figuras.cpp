// The stand-in's display of figures: the PNG written into the documents folder.
#include "tarvo/standin/figuras.hpp"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "core/errors.hpp"
#include "tarvo/standin/directorios.hpp"
#include "tarvo/standin/host_standin.hpp"

namespace tarvo::standin {

std::string rutaFigura(std::string_view titulo) {
  std::string nombre;
  for (char c : titulo) {
    const auto u = static_cast<unsigned char>(c);
    const bool prohibido = u < 0x20 || u == 0x7F || std::strchr("/\\:*?\"<>|", c) != nullptr;
    nombre += prohibido ? '_' : c;
  }
  if (nombre.empty()) nombre = "figura";
  return (std::filesystem::path(directorioDocumentos()) / (nombre + ".png")).string();
}

std::string mostrarFigura(std::string_view titulo, const std::vector<unsigned char>& png) {
  const std::string ruta = rutaFigura(titulo);
  const auto falla = [&ruta](const std::string& porque) {
    return core::IoError("No se puede escribir el archivo «" + ruta + "»: " + porque);
  };
  std::error_code error;
  std::filesystem::create_directories(std::filesystem::path(ruta).parent_path(), error);
  if (error) throw falla(error.message());
  std::ofstream out(std::filesystem::path(ruta), std::ios::binary | std::ios::trunc);
  if (!out) throw falla(std::strerror(errno));
  out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  out.close();
  if (!out) throw falla(std::strerror(errno));
  return ruta;
}

std::string Host::mostrarFigura(std::string_view titulo, const std::vector<unsigned char>& png) {
  return standin::mostrarFigura(titulo, png);
}

}  // namespace tarvo::standin
