// Fuzz target of a whole project's exchange-document pair, record by record: an input is the gbXML
// document, one NUL byte and the Quenta document. A pair read into a new project is written, and
// the written pair read into another project holds the same records with the same members (its
// reals as the documents write them; a measure's costs whether its kind's or its row's), whatever
// their class. A failure throws only the system's error kinds.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <regex>
#include <set>
#include <string>

#include "carpetas.hpp"
#include "check.hpp"
#include "model/intercambio/documentos_par.hpp"
#include "model/intercambio/importacion_documentos.hpp"
#include "model/proyecto/proyecto.hpp"
#include "model_setup.hpp"
#include "orm/model.hpp"
#include "support/par_textos.hpp"
#include "support/registros_par.hpp"

namespace {

namespace fs = std::filesystem;
namespace imp = model::importacion_documentos;

// The folders of one process's pairs, emptied for each input: the input's (no pictures) and the
// written pair's pictures.
fs::path carpeta(const char* cual) { return fuzz::carpetaVacia("par-registros", cual); }

// The records, a measure's costs taken whether they are its kind's or its row's: a measure the pair
// gives no cost row keeps its kind's, and the written pair gives it their row (as a project file's
// save does), so they read back as the row's, the same numbers.
modeltest::RegistrosPorClase registros(const model::Proyecto& p) {
  static const std::regex kCosteDeClase("((?:inversion|vidaUtil|costeMantenimiento)=[^;]*) \\(por defecto\\);");
  modeltest::RegistrosPorClase r = modeltest::registrosPorClase(p, modeltest::Reales::ComoLosDocumentos);
  for (auto& [clase, textos] : r) {
    std::multiset<std::string> sinDefecto;
    for (const std::string& t : textos) sinDefecto.insert(std::regex_replace(t, kCosteDeClase, "$1;"));
    textos = std::move(sinDefecto);
  }
  return r;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes = fuzz::asText(data, size);
  const std::size_t nul = bytes.find('\0');
  if (nul == std::string_view::npos) return 0;
  fuzz::modeloVacio();
  const fs::path entrada = carpeta("entrada"), escrita = carpeta("escrita");
  std::optional<imp::ProyectoImportado> primero;
  if (!fuzz::reads([&] { primero = modeltest::leePar(bytes.substr(0, nul), bytes.substr(nul + 1), entrada); })) {
    orm::Store::instance().clear();
    return 0;
  }
  model::documentosIntercambio::Textos escrito;
  fuzz::require(fuzz::reads([&] {
                  escrito = model::documentosIntercambio::escribir(*primero->proyecto, escrita, std::string("2026-01-01"));
                }),
                "a pair read is written");
  std::optional<imp::ProyectoImportado> segundo;
  fuzz::require(fuzz::reads([&] { segundo = modeltest::leePar(escrito.gbxml, escrito.quenta, escrita); }),
                "a pair written reads back", escrito.gbxml + "\n" + escrito.quenta);
  const auto distintos = modeltest::registrosDistintos(registros(*primero->proyecto), registros(*segundo->proyecto));
  fuzz::require(distintos.empty(), "a pair written reads back the same records",
                modeltest::enLineas(distintos) + "\n" + escrito.gbxml + "\n" + escrito.quenta);
  orm::Store::instance().clear();
  return 0;
}
