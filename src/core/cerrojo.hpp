// Advisory locks between runs of the programs: a folder's, and the hold a run keeps on a file or
// folder it is making or using.
#pragma once

#include <filesystem>

namespace core {

// Holds the advisory lock (flock) of a folder for its life, waiting while another holder, in this
// or another process, has it: two holders of one folder run one after the other. The lock belongs
// to the open folder, so two holders in one process exclude each other as two processes do. A folder
// that cannot be opened or locked (missing, unreadable, or on a file system without such locks) is
// not locked: tomado() says whether it is. A folder this run holds as its own temporary one
// (cerrojo::anotaPropia) is no other run's to use, and is taken as held without a lock, which
// would wait for ever for the run's own hold of it.
class CerrojoDeCarpeta {
 public:
  explicit CerrojoDeCarpeta(const std::filesystem::path& carpeta);
  ~CerrojoDeCarpeta();
  CerrojoDeCarpeta(const CerrojoDeCarpeta&) = delete;
  CerrojoDeCarpeta& operator=(const CerrojoDeCarpeta&) = delete;
  bool tomado() const noexcept { return fd_ >= 0 || propia_; }

 private:
  int fd_ = -1;
  bool propia_ = false;
};

namespace cerrojo {

// Takes the hold of the file or folder `ruta` that this run has just made and opened as `fd`,
// without waiting: an exclusive flock that no other run's cleaner can take while `fd` stays open.
// False when a cleaner of another run (or another open description in this one) took it first, or
// when `ruta` no longer names what `fd` is (the cleaner removed it): the maker then closes `fd`
// and makes another. A file system without such locks gives true: nothing there can be cleaned.
bool sujeta(int fd, const std::filesystem::path& ruta) noexcept;

// The folder open as `fd`, held by sujeta, is this run's own until olvidaPropia (for
// CerrojoDeCarpeta, which takes it as held).
void anotaPropia(int fd) noexcept;
void olvidaPropia(int fd) noexcept;

// What a leftover is: a regular file or a folder.
enum class Clase { Archivo, Carpeta };

// Removes `ruta`, a folder with everything in it, when it is a `clase` of this user that no run
// holds (sujeta): what a run killed before it removed it left. Never follows a link and never
// removes one, another user's file or one of another kind. What cannot be opened, locked or removed
// stays. True when it is gone.
bool retiraSiAbandonado(const std::filesystem::path& ruta, Clase clase) noexcept;

}  // namespace cerrojo

}  // namespace core
