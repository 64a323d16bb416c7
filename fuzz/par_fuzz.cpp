// Fuzz target of a whole project's exchange-document pair: an input is the gbXML document, one NUL
// byte and the Quenta document. A pair read into a new project is written, the written pair reads
// into another and writes back the same documents (but for the registry's numbers in ids); a pair
// refused leaves no project behind. A failure throws only the system's error kinds.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "carpetas.hpp"
#include "check.hpp"
#include "model/intercambio/documentos_par.hpp"
#include "model/intercambio/importacion_documentos.hpp"
#include "model/proyecto/proyecto.hpp"
#include "model_setup.hpp"
#include "orm/model.hpp"
#include "support/par_textos.hpp"

namespace {

namespace fs = std::filesystem;
namespace imp = model::importacion_documentos;

// The folders of one process's pairs, emptied for each input: the input's (no pictures), and those
// of the first and second pair written, each pair's pictures beside it.
fs::path carpeta(const char* cual) { return fuzz::carpetaVacia("par", cual); }

std::size_t proyectos() { return orm::objects<model::Proyecto>().all()->size(); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes = fuzz::asText(data, size);
  const std::size_t nul = bytes.find('\0');
  if (nul == std::string_view::npos) return 0;
  fuzz::modeloVacio();
  const fs::path entrada = carpeta("entrada"), primera = carpeta("primera"), segunda = carpeta("segunda");
  std::optional<imp::ProyectoImportado> primero;
  const std::size_t antes = proyectos();
  if (!fuzz::reads([&] { primero = modeltest::leePar(bytes.substr(0, nul), bytes.substr(nul + 1), entrada); })) {
    fuzz::require(proyectos() == antes, "a refused pair leaves no project");
    orm::Store::instance().clear();
    return 0;
  }
  model::documentosIntercambio::Textos escrito;
  fuzz::require(fuzz::reads([&] { escrito = model::documentosIntercambio::escribir(*primero->proyecto, primera,
                                                                                  std::string("2026-01-01")); }),
                "a pair read is written");
  std::optional<imp::ProyectoImportado> segundo;
  fuzz::require(fuzz::reads([&] { segundo = modeltest::leePar(escrito.gbxml, escrito.quenta, primera); }), "a pair written reads back",
                escrito.gbxml + "\n" + escrito.quenta);
  model::documentosIntercambio::Textos reescrito;
  fuzz::require(fuzz::reads([&] { reescrito = model::documentosIntercambio::escribir(*segundo->proyecto, segunda,
                                                                                    std::string("2026-01-01")); }),
                "a pair read back is written");
  fuzz::require(modeltest::sinIds(reescrito.gbxml) == modeltest::sinIds(escrito.gbxml), "read and written twice: the same gbXML",
                escrito.gbxml + "\n----\n" + reescrito.gbxml);
  fuzz::require(modeltest::sinIds(reescrito.quenta) == modeltest::sinIds(escrito.quenta), "read and written twice: the same Quenta",
                escrito.quenta + "\n----\n" + reescrito.quenta);
  orm::Store::instance().clear();
  return 0;
}
