// Temporary files and folders of fresh names.
#include "core/temporal.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <random>
#include <string>

#include "core/encoding.hpp"
#include "core/errors.hpp"

namespace core::temporal {

namespace {

namespace fs = std::filesystem;

// 36^12 names: a name taken by another file is tried again, as mkstemp does, a bounded number of
// times (a folder where that many are taken is not one to write in).
constexpr int kIntentos = 100;

std::string aleatorio() {
  static constexpr char kLetras[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::random_device azar;
  std::uniform_int_distribution<int> d(0, 35);
  std::string s(12, 'x');
  for (char& c : s) c = kLetras[d(azar)];
  return s;
}

void exigeNombre(std::string_view parte) {
  if (parte.find('/') != std::string_view::npos)
    throw InternalError("core::temporal: a name part with a path separator: '" + std::string(parte) + "'");
}

// Tries fresh names until `crea` makes one or fails for a reason other than the name being taken.
template <class Crea>
fs::path intenta(const fs::path& dentroDe, std::string_view prefijo, std::string_view sufijo, std::error_code& error,
                 Crea crea) {
  exigeNombre(prefijo);
  exigeNombre(sufijo);
  error.clear();
  for (int i = 0; i < kIntentos; ++i) {
    fs::path ruta = dentroDe / (std::string(prefijo) + aleatorio() + std::string(sufijo));
    if (crea(ruta)) return ruta;
    if (errno != EEXIST) {
      error.assign(errno, std::system_category());
      return {};
    }
  }
  error.assign(EEXIST, std::system_category());
  return {};
}

[[noreturn]] void falla(std::string_view que, const fs::path& dentroDe, const std::error_code& error) {
  throw IoError("No se puede crear " + std::string(que) + " temporal en la carpeta «" +
                escapeInvalidUtf8(dentroDe.string()) + "»: " + error.message());
}

}  // namespace

fs::path creaCarpeta(const fs::path& dentroDe, std::string_view prefijo, std::error_code& error) {
  return intenta(dentroDe, prefijo, {}, error, [](const fs::path& ruta) { return ::mkdir(ruta.c_str(), 0700) == 0; });
}

fs::path creaCarpeta(const fs::path& dentroDe, std::string_view prefijo) {
  std::error_code error;
  fs::path ruta = creaCarpeta(dentroDe, prefijo, error);
  if (error) falla("una carpeta", dentroDe, error);
  return ruta;
}

fs::path creaArchivo(const fs::path& dentroDe, std::string_view prefijo, std::string_view sufijo,
                     std::error_code& error, mode_t modo, int* abierto) {
  int fd = -1;
  fs::path ruta = intenta(dentroDe, prefijo, sufijo, error, [&](const fs::path& r) {
    fd = ::open(r.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, modo);
    return fd >= 0;
  });
  if (error) return ruta;
  if (abierto)
    *abierto = fd;
  else
    ::close(fd);
  return ruta;
}

fs::path creaArchivo(const fs::path& dentroDe, std::string_view prefijo, std::string_view sufijo, mode_t modo) {
  std::error_code error;
  fs::path ruta = creaArchivo(dentroDe, prefijo, sufijo, error, modo);
  if (error) falla("un archivo", dentroDe, error);
  return ruta;
}

}  // namespace core::temporal
