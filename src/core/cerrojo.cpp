// Advisory locks between runs: flock, which belongs to an open file description and goes with it,
// so a killed run leaves no lock behind.
#include "core/cerrojo.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>
#include <optional>
#include <set>
#include <system_error>
#include <utility>

namespace core {

namespace {

int bloquea(int fd, int como) {
  int r = 0;
  do {
    r = ::flock(fd, como);
  } while (r != 0 && errno == EINTR);
  return r;
}

bool mismo(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Whether `ruta` still names the file open as `fd` (and not a link to it).
bool nombra(const std::filesystem::path& ruta, int fd) {
  struct stat abierto {};
  struct stat nombrado {};
  return ::fstat(fd, &abierto) == 0 && ::lstat(ruta.c_str(), &nombrado) == 0 && mismo(abierto, nombrado);
}

// The folders this run holds as its own, by device and inode: a folder's path may be spelt many ways.
struct Propias {
  std::mutex mutex;
  std::set<std::pair<dev_t, ino_t>> carpetas;
};
Propias& propias() {
  static Propias p;
  return p;
}

std::optional<std::pair<dev_t, ino_t>> identidad(int fd) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return std::nullopt;
  return std::pair{st.st_dev, st.st_ino};
}

struct Cierra {
  int fd;
  ~Cierra() {
    if (fd >= 0) ::close(fd);
  }
};

}  // namespace

CerrojoDeCarpeta::CerrojoDeCarpeta(const std::filesystem::path& carpeta)
    : fd_(::open(carpeta.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
  if (fd_ < 0) return;
  if (const auto id = identidad(fd_)) {
    Propias& p = propias();
    const std::lock_guard<std::mutex> cerrado(p.mutex);
    propia_ = p.carpetas.contains(*id);
  }
  if (propia_ || bloquea(fd_, LOCK_EX) != 0) {
    ::close(fd_);
    fd_ = -1;
  }
}

CerrojoDeCarpeta::~CerrojoDeCarpeta() {
  if (fd_ >= 0) ::close(fd_);
}

namespace cerrojo {

bool sujeta(int fd, const std::filesystem::path& ruta) noexcept {
  // A cleaner that got the lock first removes the file while it holds it; one that found it
  // unlocked and is gone has removed it already. Either way the name is no longer this file's.
  if (bloquea(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) return false;
  return nombra(ruta, fd);
}

void anotaPropia(int fd) noexcept {
  try {
    if (const auto id = identidad(fd)) {
      Propias& p = propias();
      const std::lock_guard<std::mutex> cerrado(p.mutex);
      p.carpetas.insert(*id);
    }
  } catch (...) {  // NOLINT(bugprone-empty-catch): without memory for it the folder is only locked as others are
  }
}

void olvidaPropia(int fd) noexcept {
  if (const auto id = identidad(fd)) {
    Propias& p = propias();
    const std::lock_guard<std::mutex> cerrado(p.mutex);
    p.carpetas.erase(*id);
  }
}

bool retiraSiAbandonado(const std::filesystem::path& ruta, Clase clase) noexcept {
  const bool carpeta = clase == Clase::Carpeta;
  struct stat antes {};
  if (::lstat(ruta.c_str(), &antes) != 0) return false;
  if (carpeta ? !S_ISDIR(antes.st_mode) : !S_ISREG(antes.st_mode)) return false;
  if (antes.st_uid != ::geteuid()) return false;
  // O_NONBLOCK: what was a file a moment ago may be a pipe now, whose opening would wait.
  const Cierra abierto{
      ::open(ruta.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | (carpeta ? O_DIRECTORY : 0))};
  if (abierto.fd < 0) return false;
  struct stat st {};
  if (::fstat(abierto.fd, &st) != 0 || !mismo(antes, st)) return false;
  if (bloquea(abierto.fd, LOCK_EX | LOCK_NB) != 0) return false;
  // Locked now, but the file may have been a live write's that was renamed into its place and let go
  // of since it was opened: only what still bears the leftover's name goes.
  if (!nombra(ruta, abierto.fd)) return false;
  if (!carpeta) return ::unlink(ruta.c_str()) == 0;
  try {
    std::error_code error;
    std::filesystem::remove_all(ruta, error);
    return !error;
  } catch (...) {  // no memory to walk the folder: it stays, as anything that cannot be removed does
    return false;
  }
}

}  // namespace cerrojo

}  // namespace core
