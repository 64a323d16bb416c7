// Fuzz target of the whole project-file read: the fourteen records into a project's host arrays. A
// failed read throws only the system's error kinds and leaves the project as it was; a file read
// writes back to bytes that read into another project and write back the same.
#include <cstddef>
#include <cstdint>
#include <string>

#include "check.hpp"
#include "model/proyecto/proyecto.hpp"
#include "model/proyecto/tarvo.hpp"
#include "model_setup.hpp"
#include "orm/model.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::modeloVacio();
  const std::string_view bytes = fuzz::asText(data, size);
  model::Tarvo& t = orm::make<model::Proyecto>()->tarvo();
  t.set(model::Tarvo::filename, core::Value("anterior.tarvo"));
  const std::string antes = t.cogerDatosTarvoEnFormatoPickle();
  std::size_t pos = 0;
  if (!fuzz::reads([&] { t.importarDeFormatoPickle(bytes, pos); })) {
    fuzz::require(t.cogerDatosTarvoEnFormatoPickle() == antes, "a failed read leaves the project as it was");
    fuzz::require(t.value(model::Tarvo::filename) == core::Value("anterior.tarvo"), "a failed read keeps the name");
    return 0;
  }
  fuzz::require(pos <= bytes.size(), "the read stops inside the file");
  std::string escrito;
  fuzz::require(fuzz::reads([&] { escrito = t.cogerDatosTarvoEnFormatoPickle(); }), "a project read can be written");
  model::Tarvo& otro = orm::make<model::Proyecto>()->tarvo();
  std::size_t otraPos = 0;
  fuzz::require(fuzz::reads([&] { otro.importarDeFormatoPickle(escrito, otraPos); }), "what was written reads back",
                escrito);
  fuzz::require(otraPos == escrito.size(), "the whole written file is read");
  fuzz::require(otro.cogerDatosTarvoEnFormatoPickle() == escrito, "written, read and written again: the same bytes");
  return 0;
}
