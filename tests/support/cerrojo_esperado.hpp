// Whether a save waits for another: the system's table of locks shows every request that waits for
// a flock, so a test can hold a folder's lock and know, without guessing a time, when a save of its
// own (a thread or a program) has come to wait for it.
#pragma once

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace modeltest {

// Whether some request waits for the lock of the file or folder `ruta` ("->" lines of /proc/locks,
// whose last field but the range is "major:minor:inode").
inline bool alguienEsperaSuCerrojo(const std::filesystem::path& ruta) {
  struct stat st {};
  if (::stat(ruta.c_str(), &st) != 0) return false;
  const std::string inodo = ":" + std::to_string(st.st_ino);
  std::ifstream locks("/proc/locks");
  for (std::string linea; std::getline(locks, linea);) {
    if (linea.find("->") == std::string::npos) continue;
    std::istringstream campos(linea);
    for (std::string campo; campos >> campo;)
      if (campo.size() > inodo.size() && campo.ends_with(inodo) && campo.find(':') != campo.rfind(':')) return true;
  }
  return false;
}

// Waits until a request waits for the lock of `ruta` (true), or until `acabado()` says the one that
// should have waited is done without it (false). A minute without either is a hang: false too.
template <class Acabado>
bool esperaAQueEspere(const std::filesystem::path& ruta, Acabado acabado) {
  const auto limite = std::chrono::steady_clock::now() + std::chrono::minutes(1);
  while (std::chrono::steady_clock::now() < limite) {
    if (alguienEsperaSuCerrojo(ruta)) return true;
    if (acabado()) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return false;
}

}  // namespace modeltest
