// The stand-in's display of figures: the PNG written into the documents folder.
#include "tarvo/standin/figuras.hpp"

#include <cstring>
#include <filesystem>
#include <string_view>

#include "core/errors.hpp"
#include "core/escritura.hpp"
#include "tarvo/standin/directorios.hpp"
#include "tarvo/standin/host_standin.hpp"

namespace tarvo::standin {

// Turns a figure title into a file path and writes the PNG bytes there. rutaFigura only computes
// the path, while mostrarFigura creates the folder, writes the file and returns the path.
std::string rutaFigura(std::string_view titulo) {
  std::string nombre;
  for (char c : titulo) {
    const auto u = static_cast<unsigned char>(c);
    // The unsigned value keeps bytes from 0x80 up, as in UTF-8 accents, out of the control range
    // where char is signed. "Planta 1/2" gives "Planta 1_2".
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
  // An existing folder sets no error, so repeated calls pass.
  std::filesystem::create_directories(std::filesystem::path(ruta).parent_path(), error);
  if (error) throw falla(core::motivoSistema(error));
  core::escribeArchivoSeguro(ruta, std::string_view(reinterpret_cast<const char*>(png.data()), png.size()));
  return ruta;
}

// The qualifier is needed: the bare name would find this member and recurse.
std::string Host::mostrarFigura(std::string_view titulo, const std::vector<unsigned char>& png) {
  return standin::mostrarFigura(titulo, png);
}

}  // namespace tarvo::standin
