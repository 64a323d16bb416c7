// The one way the programs write a file: a temporary file beside it, flushed, renamed into place.
#include "core/escritura.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>
#include <utility>

#include "core/cerrojo.hpp"
#include "core/encoding.hpp"
#include "core/errors.hpp"
#include "core/temporal.hpp"

namespace core {

namespace {

std::filesystem::path carpetaDe(const std::filesystem::path& ruta) {
  return ruta.has_parent_path() ? ruta.parent_path() : std::filesystem::path(".");
}

IoError fallo(const std::filesystem::path& ruta, int codigo) {
  return IoError(mensajeNoSeGuarda(ruta, mensajeMotivoSistema(std::error_code(codigo, std::generic_category()))));
}

}  // namespace

Mensaje mensajeNoSeGuarda(const std::filesystem::path& ruta, Mensaje motivo) {
  return Mensaje("No se ha podido guardar «%s»: %s", {escapeInvalidUtf8(ruta.string()), std::move(motivo)});
}

void compruebaReemplazable(const std::filesystem::path& ruta) {
  struct stat st {};
  if (::stat(ruta.c_str(), &st) != 0) return;
  if (S_ISDIR(st.st_mode)) throw fallo(ruta, EISDIR);
  // A rename takes no notice of the file it replaces: a file no one may write (write-protected,
  // which holds for the administrator too), or this user may not, is refused as opening it to
  // write would be refused.
  if ((st.st_mode & 0222) == 0 || (::access(ruta.c_str(), W_OK) != 0 && errno == EACCES)) throw fallo(ruta, EACCES);
}

EscrituraPreparada::EscrituraPreparada(std::filesystem::path ruta) : ruta_(std::move(ruta)) {
  const std::filesystem::path carpeta = carpetaDe(ruta_);
  retiraRestosDeEscritura(ruta_);
  compruebaReemplazable(ruta_);
  std::error_code creado;
  temporal_ = temporal::creaArchivo(carpeta, "." + ruta_.filename().string() + ".", "", creado, 0600, &fd_);
  if (creado) throw fallo(ruta_, creado.value());
  estado_ = Estado::Abierta;
  // The temporary file is its owner's alone until it takes the old file's mode, or the mode a new
  // file gets under the process's umask.
  struct stat antes {};
  mode_t modo;
  if (::stat(ruta_.c_str(), &antes) == 0) {
    if (S_ISDIR(antes.st_mode)) abandona(EISDIR);
    modo = antes.st_mode & 07777;
  } else {
    const mode_t mascara = ::umask(0);
    ::umask(mascara);
    modo = 0666 & ~mascara;
  }
  if (::fchmod(fd_, modo) != 0) abandona(errno);
}

EscrituraPreparada::EscrituraPreparada(std::filesystem::path ruta, std::string_view datos)
    : EscrituraPreparada(std::move(ruta)) {
  escribe(datos);
  termina();
}

EscrituraPreparada::EscrituraPreparada(EscrituraPreparada&& otra) noexcept
    : ruta_(std::move(otra.ruta_)),
      temporal_(std::move(otra.temporal_)),
      fd_(std::exchange(otra.fd_, -1)),
      estado_(std::exchange(otra.estado_, Estado::Gastada)) {}

EscrituraPreparada::~EscrituraPreparada() {
  // Removed before it is let go of: no other run finds it unheld while it is still there.
  if (estado_ == Estado::Abierta || estado_ == Estado::Terminada) ::unlink(temporal_.c_str());
  if (fd_ >= 0) ::close(fd_);
}

void EscrituraPreparada::abandona(int codigo) {
  ::unlink(temporal_.c_str());
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  estado_ = Estado::Gastada;
  throw fallo(ruta_, codigo);
}

void EscrituraPreparada::exige(Estado estado, const char* que) const {
  if (estado_ != estado)
    throw InternalError(std::string("core::EscrituraPreparada::") + que + ": the write of '" + ruta_.string() +
                        "' is past that step");
}

void EscrituraPreparada::escribe(std::string_view datos) {
  exige(Estado::Abierta, "escribe");
  for (std::size_t hecho = 0; hecho < datos.size();) {
    const ssize_t n = ::write(fd_, datos.data() + hecho, datos.size() - hecho);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) abandona(n < 0 ? errno : ENOSPC);
    hecho += static_cast<std::size_t>(n);
  }
}

void EscrituraPreparada::termina() {
  if (estado_ == Estado::Terminada) return;
  exige(Estado::Abierta, "termina");
  // The descriptor stays open, and with it the hold that keeps other runs' cleaners off the file,
  // until the file is in its place: fsync has given every error a close could.
  if (::fsync(fd_) != 0) abandona(errno);
  estado_ = Estado::Terminada;
}

void EscrituraPreparada::coloca() {
  termina();
  if (::rename(temporal_.c_str(), ruta_.c_str()) != 0) abandona(errno);
  estado_ = Estado::Colocada;
  // Let go of only now that the file bears its own name, which no cleaner takes for a leftover.
  ::close(fd_);
  fd_ = -1;
  sincronizaCarpeta(carpetaDe(ruta_));
}

void sincronizaCarpeta(const std::filesystem::path& carpeta) noexcept {
  const int dir = ::open(carpeta.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
}

void escribeArchivoSeguro(const std::filesystem::path& ruta, std::string_view datos) {
  EscrituraPreparada(ruta, datos).coloca();
}

GuardadoExclusivo::GuardadoExclusivo(const std::filesystem::path& destino) : cerrojo_(carpetaDe(destino)) {}

void retiraRestosDeEscritura(const std::filesystem::path& ruta) noexcept {
  try {
    const std::string nombre = ruta.filename().string();
    std::error_code ec;
    for (std::filesystem::directory_iterator it(carpetaDe(ruta), ec), fin; !ec && it != fin; it.increment(ec))
      if (esTemporalDeEscritura(it->path().filename().string(), nombre))
        cerrojo::retiraSiAbandonado(it->path(), cerrojo::Clase::Archivo);
  } catch (...) {  // NOLINT(bugprone-empty-catch): a leftover that stays is no failure of the caller's
  }
}

bool esTemporalDeEscritura(std::string_view nombre, std::string_view de) {
  constexpr std::size_t kLetras = temporal::kLetrasNombre;
  // "." + a name of at least one byte + "." + the letters.
  if (nombre.size() < kLetras + 3 || nombre.front() != '.' || nombre[nombre.size() - kLetras - 1] != '.') return false;
  const std::string_view base = nombre.substr(1, nombre.size() - kLetras - 2);
  if (de.empty() ? base.empty() : base != de) return false;
  for (const char c : nombre.substr(nombre.size() - kLetras))
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
  return true;
}

}  // namespace core
