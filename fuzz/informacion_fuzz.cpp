// Fuzz target of the add-on's stored record of its measure sets (the JSON text of its extra
// information): a text read writes back, reads back equal and writes back the same text; a text
// refused throws only the system's error kinds.
#include <cstddef>
#include <cstdint>
#include <string>

#include "addon/informacion_serializada.hpp"
#include "check.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  addon::InformacionSerializada leida;
  if (!fuzz::reads([&] { leida = addon::leerInformacionSerializada(fuzz::asText(data, size)); })) return 0;
  std::string escrita;
  fuzz::require(fuzz::reads([&] { escrita = addon::escribirInformacionSerializada(leida); }), "a record read is written");
  addon::InformacionSerializada releida;
  fuzz::require(fuzz::reads([&] { releida = addon::leerInformacionSerializada(escrita); }), "a record written reads back",
                escrita);
  fuzz::require(releida == leida, "a record written reads back equal", escrita);
  fuzz::require(addon::escribirInformacionSerializada(releida) == escrita, "read and written twice: the same text",
                escrita);
  return 0;
}
