// Fuzz target of the whole import of a host project file and its save: a file that opens is saved,
// the saved file opens and is saved again, and from that second save on, opening and saving gives
// the same bytes. A failure throws only the system's error kinds.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "check.hpp"
#include "model/proyecto/proyecto.hpp"
#include "model_setup.hpp"
#include "orm/model.hpp"

namespace {

namespace fs = std::filesystem;

// One folder per process: the import reads a file, the save writes one.
const fs::path& carpeta() {
  static const fs::path c = [] {
    fs::path p = fs::temp_directory_path() / ("nv-fuzz-importacion-" + std::to_string(::getpid()));
    fs::create_directories(p);
    return p;
  }();
  return c;
}

std::string lee(const fs::path& ruta) {
  std::ifstream f(ruta, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// Runs a save or an open that must succeed: a failure of the system's own kinds breaks `que` with
// its message, which names what the file held.
template <class F>
void debeHacerse(F&& f, const char* que) {
  std::string motivo;
  const bool hecho = fuzz::reads([&] {
    try {
      f();
    } catch (const core::Error& e) {
      motivo = e.what();
      throw;
    }
  });
  if (!hecho) fuzz::broken(que, motivo);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::modeloVacio();
  const fs::path entrada = carpeta() / "entrada.tarvo";
  const fs::path primera = carpeta() / "primera.tarvo";
  {
    std::ofstream f(entrada, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  auto* p = orm::make<model::Proyecto>();
  if (!fuzz::reads([&] { p->importarDeArchivoTarvo(entrada); })) {
    orm::Store::instance().clear();
    return 0;
  }
  // Saved and opened twice, then saved once more: the first save may turn a record into the one the
  // host reads it as (a known ground floor becomes an estimated one, with an export notice), and
  // from there on a save opened and saved again gives the same bytes. Every save goes under the
  // same name: the file holds its own name.
  const auto guarda = [&](model::Proyecto& proyecto, const char* que) {
    fs::remove(primera);
    debeHacerse([&] { proyecto.saveArchivoTarvo(primera); }, que);
    return lee(primera);
  };
  const auto abre = [&] {
    auto* q = orm::make<model::Proyecto>();
    debeHacerse([&] { q->importarDeArchivoTarvo(primera); }, "a saved file opens");
    return q;
  };
  guarda(*p, "a file that opens is saved");
  const std::string segunda = guarda(*abre(), "a saved file opened is saved again");
  fuzz::require(guarda(*abre(), "a saved file opened is saved again") == segunda,
                "saved, opened and saved again, twice: the same bytes");
  orm::Store::instance().clear();
  return 0;
}
