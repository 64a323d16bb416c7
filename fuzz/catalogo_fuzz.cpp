// Fuzz target of the catalogue update from outside files: the first byte chooses the SQLite file
// whose tables replace the live catalogue's (even), or the password-protected archive of the
// offline update (odd); the rest is that file. Either it succeeds, the live catalogue holds every
// catalogue table and the loader reads it or fails with one of the system's error kinds, or it fails
// and the catalogue file and the documents folder are as they were. A failure throws only the
// system's error kinds.
#include <spdlog/spdlog.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>

#include "catalog/actualizacion.hpp"
#include "catalog/avisos.hpp"
#include "catalog/bbdd.hpp"
#include "catalog/carga.hpp"
#include "catalog/descarga.hpp"
#include "catalog/lector.hpp"
#include "catalog/registro.hpp"
#include "catalogo_comun.hpp"
#include "check.hpp"
#include "model/proyecto/proyecto.hpp"
#include "model_setup.hpp"
#include "orm/model.hpp"
#include "tarvo/standin/bbdd.hpp"

namespace {

namespace fs = std::filesystem;

const fs::path& raiz() {
  static const fs::path r = fs::temp_directory_path() / ("nv-fuzz-catalogo-" + std::to_string(::getpid()));
  return r;
}

// The live catalogue of the sample, made once and copied for each input.
const fs::path& catalogoInicial() {
  static const fs::path c = [] {
    fs::create_directories(raiz());
    const fs::path p = raiz() / "inicial.dat";
    tarvo::crearBaseDatosDesdeScript(p, NV_DATA_DIR "/catalogo.sql");
    // The update's and the loader's warnings would only slow the run down.
    catalog::registro().set_level(spdlog::level::off);
    spdlog::set_level(spdlog::level::off);
    return p;
  }();
  return c;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const fs::path documentos = raiz() / "Documentos";
  fs::remove_all(documentos);
  fs::create_directories(documentos);
  const catalog::BaseCatalogo base(documentos);
  fs::copy_file(catalogoInicial(), base.ruta());
  const fs::path archivo = raiz() / "entrada";
  {
    std::ofstream f(archivo, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));
  }
  const auto antes = fuzz::contenido(documentos);
  bool bien = false;
  if (data[0] % 2 == 0) {
    bien = fuzz::reads([&] { catalog::reemplazarTablas(base.ruta(), archivo); });
  } else {
    fuzz::SinPantalla avisos;
    const catalog::EntornoDescarga entorno{.base = base,
                                           .avisos = avisos,
                                           .traducir = [](std::string_view t) { return std::string(t); },
                                           .server = "http://127.0.0.1:9",
                                           .serverImagenes = "http://127.0.0.1:9",
                                           .tamanoMaximoArchivo = std::uint64_t{1} << 24};
    std::optional<std::string> fallo;
    fuzz::require(fuzz::reads([&] { fallo = catalog::OnCatalogupdateDesdeArchivoComprimido(entorno, false, archivo); }),
                  "the archive update tells its failures, it does not throw them");
    bien = !fallo;
  }
  if (!bien) {
    fuzz::require(fuzz::contenido(documentos) == antes, "an update that fails changes nothing");
    return 0;
  }
  fuzz::require(catalog::tablasAusentes(base.ruta()).empty(), "an update that succeeds leaves every catalogue table");
  // The loader reads the updated catalogue as the next start-up would.
  fuzz::modeloVacio();
  fuzz::leeComoAlArrancar(base);
  return 0;
}
