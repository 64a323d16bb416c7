// Temporary files and folders of fresh names.
#include "core/temporal.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <random>
#include <string>
#include <utility>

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
  std::string s(kLetrasNombre, 'x');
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
                escapeInvalidUtf8(dentroDe.string()) + "»: " + motivoSistema(error));
}

// Whether `nombre` is `prefijo`, the letters or digits of a temporary name, then `sufijo`: a name
// intenta gives.
bool esNombreTemporal(std::string_view nombre, std::string_view prefijo, std::string_view sufijo) {
  if (nombre.size() != prefijo.size() + kLetrasNombre + sufijo.size() || !nombre.starts_with(prefijo) ||
      !nombre.ends_with(sufijo))
    return false;
  for (const char c : nombre.substr(prefijo.size(), kLetrasNombre))
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
  return true;
}

}  // namespace

fs::path carpetaDelSistema() {
  std::error_code error;
  fs::path ruta = fs::temp_directory_path(error);
  if (!error) return ruta;
  // The variables the standard library reads, in its order.
  std::string nombrada = "/tmp";
  for (const char* variable : {"TMPDIR", "TMP", "TEMP", "TEMPDIR"})
    if (const char* valor = std::getenv(variable); valor && *valor) {
      nombrada = valor;
      break;
    }
  throw IoError("No se puede usar la carpeta de archivos temporales «" + escapeInvalidUtf8(nombrada) +
                "»: " + motivoSistema(error));
}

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
    if (fd < 0 || !abierto || cerrojo::sujeta(fd, r)) return fd >= 0;
    // Another run's cleaner took it between its making and its hold: that one is the cleaner's to
    // remove, and another name is tried.
    ::close(fd);
    fd = -1;
    errno = EEXIST;
    return false;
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

Propio::Propio(fs::path ruta, int fd, bool carpeta) noexcept : ruta_(std::move(ruta)), fd_(fd), carpeta_(carpeta) {}

Propio Propio::carpeta(const fs::path& dentroDe, std::string_view prefijo) {
  retiraAbandonados(dentroDe, prefijo, {}, cerrojo::Clase::Carpeta);
  std::error_code error;
  int fd = -1;
  fs::path ruta = intenta(dentroDe, prefijo, {}, error, [&](const fs::path& r) {
    if (::mkdir(r.c_str(), 0700) != 0) return false;
    fd = ::open(r.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd >= 0 && cerrojo::sujeta(fd, r)) return true;
    const int motivo = errno;
    if (fd >= 0) {
      // Taken by another run's cleaner first, as in creaArchivo.
      ::close(fd);
      fd = -1;
      errno = EEXIST;
      return false;
    }
    // Gone before it could be opened: a cleaner took it; else the folder is of no use.
    if (motivo != ENOENT) ::rmdir(r.c_str());
    errno = motivo == ENOENT ? EEXIST : motivo;
    return false;
  });
  if (error) falla("una carpeta", dentroDe, error);
  cerrojo::anotaPropia(fd);
  return {std::move(ruta), fd, true};
}

Propio Propio::archivo(const fs::path& dentroDe, std::string_view prefijo, std::string_view sufijo) {
  retiraAbandonados(dentroDe, prefijo, sufijo, cerrojo::Clase::Archivo);
  std::error_code error;
  int fd = -1;
  fs::path ruta = creaArchivo(dentroDe, prefijo, sufijo, error, 0600, &fd);
  if (error) falla("un archivo", dentroDe, error);
  return {std::move(ruta), fd, false};
}

Propio::Propio(Propio&& otro) noexcept
    : ruta_(std::move(otro.ruta_)), fd_(std::exchange(otro.fd_, -1)), carpeta_(otro.carpeta_) {
  otro.ruta_.clear();
}

Propio& Propio::operator=(Propio&& otro) noexcept {
  if (this == &otro) return *this;
  retira();
  ruta_ = std::move(otro.ruta_);
  otro.ruta_.clear();
  fd_ = std::exchange(otro.fd_, -1);
  carpeta_ = otro.carpeta_;
  return *this;
}

Propio::~Propio() { retira(); }

void Propio::retira() noexcept {
  if (fd_ < 0) return;
  // Removed while still held, so that no other run ever sees it let go of and still there.
  try {
    std::error_code error;
    if (carpeta_)
      fs::remove_all(ruta_, error);
    else
      fs::remove(ruta_, error);
  } catch (...) {  // NOLINT(bugprone-empty-catch): what cannot be removed is the next run's to remove
  }
  if (carpeta_) cerrojo::olvidaPropia(fd_);
  ::close(fd_);
  fd_ = -1;
  ruta_.clear();
}

void retiraAbandonados(const fs::path& dentroDe, std::string_view prefijo, std::string_view sufijo,
                       cerrojo::Clase clase) noexcept {
  try {
    std::error_code ec;
    for (fs::directory_iterator it(dentroDe, ec), fin; !ec && it != fin; it.increment(ec))
      if (esNombreTemporal(it->path().filename().string(), prefijo, sufijo))
        cerrojo::retiraSiAbandonado(it->path(), clase);
  } catch (...) {  // NOLINT(bugprone-empty-catch): a leftover that stays is no failure of the caller's
  }
}

}  // namespace core::temporal
