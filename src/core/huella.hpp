// What a file held when a program read or wrote it, to tell on the program's next save whether
// another program has written the file since.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

namespace core {

// A file's contents as their length and a 64-bit hash of them (the standard library's): two
// contents that differ have fingerprints that differ but for a chance of one in 2^64. It lives in
// one run of the program and is never stored. What tells a change is what the file holds, not when
// or how it was written: a file touched, or copied back as it was, is no change; one rewritten with
// other contents of the same size, within one tick of the file system's clock, is.
class HuellaContenido {
 public:
  static HuellaContenido de(std::string_view contenido);
  friend bool operator==(const HuellaContenido&, const HuellaContenido&) = default;

 private:
  std::uint64_t longitud_ = 0;
  std::uint64_t hash_ = 0;
};

// The fingerprint of what the file at `ruta` holds now; none when there is no file there. Throws core::IoError naming the file when it cannot be read (a folder in its place, no
// permission).
std::optional<HuellaContenido> huellaDeArchivo(const std::filesystem::path& ruta);

// What became of a file since a program read or wrote it.
struct CambioDeArchivo {
  // It holds other contents than those known, or it cannot be read, and so may hold anything. A
  // file no longer there is no change: a save puts nothing of anyone's at risk.
  bool cambiado = false;
  // What it holds now: none when there is no file or it cannot be read.
  std::optional<HuellaContenido> ahora;
};
CambioDeArchivo cambioDesde(const std::filesystem::path& ruta, const HuellaContenido& conocida);

}  // namespace core
