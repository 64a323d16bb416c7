// The one way the programs write a file: a temporary file beside it, flushed, renamed into place.
#include "core/escritura.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>

#include "core/errors.hpp"
#include "core/temporal.hpp"

namespace core {

namespace {

// What a write of `ruta` killed before its rename left beside it: ".<name>." and the 12 letters or
// digits of a temporary name, a file. Removed before the next write of the same file; a folder or a
// link of such a name is no leftover of ours and stays.
void quitaRestos(const std::filesystem::path& carpeta, const std::string& nombre) {
  const std::string prefijo = "." + nombre + ".";
  std::error_code ec;
  for (std::filesystem::directory_iterator it(carpeta, ec), fin; !ec && it != fin; it.increment(ec)) {
    const std::string n = it->path().filename().string();
    if (n.size() != prefijo.size() + 12 || !n.starts_with(prefijo)) continue;
    bool temporal = true;
    for (std::size_t i = prefijo.size(); i < n.size(); ++i)
      temporal = temporal && ((n[i] >= 'a' && n[i] <= 'z') || (n[i] >= '0' && n[i] <= '9'));
    std::error_code tipo;
    if (!temporal || !it->is_regular_file(tipo) || it->is_symlink(tipo)) continue;
    std::error_code ignorado;
    std::filesystem::remove(it->path(), ignorado);
  }
}

}  // namespace

void escribeArchivoSeguro(const std::filesystem::path& ruta, std::string_view datos) {
  const auto fallo = [&](const std::error_code& e) {
    return IoError("No se ha podido guardar «" + ruta.string() + "»: " + motivoSistema(e));
  };
  const std::filesystem::path carpeta = ruta.has_parent_path() ? ruta.parent_path() : std::filesystem::path(".");
  quitaRestos(carpeta, ruta.filename().string());
  std::error_code creado;
  int fd = -1;
  const std::filesystem::path tmp =
      temporal::creaArchivo(carpeta, "." + ruta.filename().string() + ".", "", creado, 0600, &fd);
  if (creado) throw fallo(creado);
  const auto abandonar = [&](int codigo) {
    ::close(fd);
    ::unlink(tmp.c_str());
    throw fallo(std::error_code(codigo, std::generic_category()));
  };
  // The temporary file is its owner's alone until it takes the old file's mode, or the mode a new
  // file gets under the process's umask.
  struct stat antes {};
  mode_t modo;
  if (::stat(ruta.c_str(), &antes) == 0) {
    if (S_ISDIR(antes.st_mode)) abandonar(EISDIR);
    modo = antes.st_mode & 07777;
  } else {
    const mode_t mascara = ::umask(0);
    ::umask(mascara);
    modo = 0666 & ~mascara;
  }
  if (::fchmod(fd, modo) != 0) abandonar(errno);
  for (std::size_t hecho = 0; hecho < datos.size();) {
    const ssize_t n = ::write(fd, datos.data() + hecho, datos.size() - hecho);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) abandonar(n < 0 ? errno : ENOSPC);
    hecho += static_cast<std::size_t>(n);
  }
  if (::fsync(fd) != 0) abandonar(errno);
  if (::close(fd) != 0) {
    const int e = errno;
    ::unlink(tmp.c_str());
    throw fallo(std::error_code(e, std::generic_category()));
  }
  if (::rename(tmp.c_str(), ruta.c_str()) != 0) {
    const int e = errno;
    ::unlink(tmp.c_str());
    throw fallo(std::error_code(e, std::generic_category()));
  }
  // The new file is in place; a folder that cannot be flushed only weakens the guarantee.
  const int dir = ::open(carpeta.c_str(), O_RDONLY | O_DIRECTORY);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
}

}  // namespace core
