// A whole file read through its descriptor, each failure kept as the system gave it.
#include "core/lectura.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>

namespace core {

// An empty file also gives an empty text, so `error` is what tells a failure; it is cleared first
// to drop an earlier call's reason.
std::string leeArchivo(const std::filesystem::path& ruta, std::error_code& error) {
  error.clear();
  const auto falla = [&](int codigo) {
    error = std::error_code(codigo, std::generic_category());
    return std::string();
  };
  const int fd = ::open(ruta.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return falla(errno);
  // Closes the descriptor on every return below, after falla has taken errno.
  struct Cierra {
    int fd;
    ~Cierra() { ::close(fd); }
  } cierra{fd};
  struct stat estado {};
  if (::fstat(fd, &estado) != 0) return falla(errno);
  if (S_ISDIR(estado.st_mode)) return falla(EISDIR);
  std::string datos;
  // The size only reserves memory; the loop reads until the end, even if the file grows meanwhile.
  if (S_ISREG(estado.st_mode)) datos.reserve(static_cast<std::size_t>(estado.st_size));
  std::array<char, 65536> trozo{};
  for (;;) {
    const ssize_t leidos = ::read(fd, trozo.data(), trozo.size());
    if (leidos == 0) return datos;
    if (leidos < 0) {
      // A signal interrupted the read before it took any bytes.
      if (errno == EINTR) continue;
      return falla(errno);
    }
    datos.append(trozo.data(), static_cast<std::size_t>(leidos));
  }
}

}  // namespace core
