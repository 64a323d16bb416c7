// Reading the schedule data file once.
#include "hostlib/schedules.hpp"

#include <fstream>
#include <iterator>
#include <string>

#include "core/errors.hpp"
#include "core/pickle.hpp"
#include "tarvo/host.hpp"

namespace hostlib::schedules {

// Loads three consecutive serialized objects from one binary file and keeps them for the life of
// the process. The path is built from the host's folder, `leer` takes the whole file into memory
// and decodes the objects one after another, and `datos` holds the result in a local static.
// Failures come out as exceptions that carry the file's path, before any partial result can be
// returned.
std::filesystem::path rutaArchivo(const std::filesystem::path& rutaActual) { return rutaActual / kArchivo; }

Datos leer(const std::filesystem::path& archivo) {
  std::ifstream in(archivo, std::ios::binary);
  if (!in) throw core::IoError("No se puede abrir el archivo de calendarios " + archivo.string());
  const std::string datos((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) throw core::IoError("No se puede leer el archivo de calendarios " + archivo.string());
  static constexpr const char* kObjetos[] = {"calendarios", "periodosAnuales", "periodosDiarios"};
  core::Value leidos[3];
  std::size_t pos = 0;
  for (std::size_t i = 0; i < 3; ++i) {
    try {
      // `pos` carries over from one object to the next, so each read starts where the previous one
      // ended.
      leidos[i] = core::pickle::load(datos, pos, {});
    } catch (const core::pickle::ReadError& e) {
      // A truncated read means a missing object only when no bytes are left at `pos`; one cut
      // short elsewhere is reported as damaged. Since `i` counts the objects already read, a file
      // that ends before the third says it has 2 of 3.
      const std::string causa = e.fault() == core::pickle::ReadFault::Truncated && pos >= datos.size()
                                    ? "termina antes del objeto «" + std::string(kObjetos[i]) + "» (tiene " +
                                          std::to_string(i) + " de los 3 objetos)"
                                : e.fault() == core::pickle::ReadFault::ClassRefused
                                    ? "guarda una instancia de la clase «" + e.className() + "» en el objeto «" +
                                          kObjetos[i] + "»; solo puede guardar datos"
                                    : "tiene dañado el objeto «" + std::string(kObjetos[i]) + "»: " + e.what();
      throw core::FileError("El archivo de calendarios " + causa, archivo.string());
    }
  }
  return Datos{std::move(leidos[0]), std::move(leidos[1]), std::move(leidos[2])};
}

// The language lets one thread run the initialiser while others wait. The folder is asked for only
// then, so a later change of `rutaActual` has no effect once a read has succeeded.
const Datos& datos() {
  // A static whose initialiser throws is initialised again on the next call.
  static const Datos leidos = leer(rutaArchivo(tarvo::host().rutaActual()));
  return leidos;
}

}  // namespace hostlib::schedules
