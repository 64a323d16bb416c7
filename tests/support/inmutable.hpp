// A file that no one may write, rename over or remove, the administrator included, as a test makes
// it: the file system's immutable attribute, the stand-in for a file the system keeps from being
// replaced (on the host's own system, a read-only attribute). Only a process that may set it (the
// administrator) on a file system that has it can; puesto() tells. Taken away again when it goes.
#pragma once

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <filesystem>
#include <utility>

namespace modeltest {

class Inmutable {
 public:
  explicit Inmutable(std::filesystem::path ruta) : ruta_(std::move(ruta)) { puesto_ = fija(true); }
  ~Inmutable() { quita(); }
  Inmutable(const Inmutable&) = delete;
  Inmutable& operator=(const Inmutable&) = delete;

  bool puesto() const noexcept { return puesto_; }
  // The file may be replaced again.
  void quita() {
    if (puesto_ && fija(false)) puesto_ = false;
  }

 private:
  bool fija(bool inmutable) const {
    const int fd = ::open(ruta_.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    // The kernel reads and writes the attributes as an int, whatever the request's declared type.
    int atributos = 0;
    bool hecho = ::ioctl(fd, FS_IOC_GETFLAGS, &atributos) == 0;
    if (hecho) {
      atributos = inmutable ? atributos | FS_IMMUTABLE_FL : atributos & ~FS_IMMUTABLE_FL;
      hecho = ::ioctl(fd, FS_IOC_SETFLAGS, &atributos) == 0;
    }
    ::close(fd);
    return hecho;
  }

  std::filesystem::path ruta_;
  bool puesto_ = false;
};

}  // namespace modeltest
