// Fuzz target of the change record a killed catalogue update leaves (bbdd.dat.cambio), finished by
// the next start. The input is the record's bytes, put into a documents folder that holds a live
// catalogue with a table of the host's own, staged catalogues of the update's names (a good one of
// another version, one without its supplier, one of text, one in an archive's extraction folder),
// staged pictures beside their places (one a picture, one a text under a picture's name), files of
// the host's own and a link to a folder outside. The
// completion either finishes the change or removes the record, or fails with one of the system's
// error kinds; the record is then gone, and nothing outside the documents folder changes. Inside
// it, a file appears only where a staged file of its name was put in, and each file that was there
// either is as it was, is a staged name now gone, or holds what its staged file held; the catalogue keeps the host's
// table and loads with the add-on's loader, its tables the live ones or the good staged ones' (their version the
// placeholder when a place kept its file).
#include <SQLiteCpp/Database.h>
#include <spdlog/spdlog.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <system_error>

#include "addon/medidas_fabricante.hpp"
#include "catalog/bbdd.hpp"
#include "catalog/cambio.hpp"
#include "catalog/lector.hpp"
#include "catalog/registro.hpp"
#include "catalogo_comun.hpp"
#include "check.hpp"
#include "model_setup.hpp"
#include "tarvo/standin/bbdd.hpp"

namespace {

namespace fs = std::filesystem;

const fs::path& raiz() {
  static const fs::path r = fs::temp_directory_path() / ("nv-fuzz-cambio-" + std::to_string(::getpid()));
  return r;
}

void escribir(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }

// A PNG picture of one pixel.
const std::string kPng(
    "\x89PNG\r\n\x1a\n\x00\x00\x00\x0dIHDR\x00\x00\x00\x01\x00\x00\x00\x01\x08\x02\x00\x00\x00\x90\x77\x53"
    "\xde\x00\x00\x00\x0cIDAT\x78\xda\x63\x90\x93\x3b\x01\x00\x01\x62\x01\x05\x2f\xe6\x70\x8d\x00\x00\x00"
    "\x00IEND\xae\x42\x60\x82",
    69);

// The version of a catalogue file, or -1 when it cannot be read.
long long version(const fs::path& catalogo) {
  try {
    SQLite::Database db(catalogo.string(), SQLite::OPEN_READONLY);
    return db.execAndGet("SELECT version FROM \"Norvane_VersionActual\"").getInt64();
  } catch (const std::exception&) {
    return -1;
  }
}

// The documents folder every input starts from, made once: "plantilla/Documentos" and its
// "plantilla/fuera".
const fs::path& plantilla() {
  static const fs::path p = [] {
    const fs::path d = raiz() / "plantilla" / "Documentos";
    const fs::path fuera = raiz() / "plantilla" / "fuera";
    fs::remove_all(raiz() / "plantilla");
    fs::create_directories(d / "Norvane" / "imagenes");
    fs::create_directories(fuera);
    const fs::path vivo = d / "bbdd.dat";
    tarvo::crearBaseDatosDesdeScript(vivo, NV_DATA_DIR "/catalogo.sql");
    const fs::path nuevo = d / "bbdd.dat.nuevo-abcdefghijkl";
    fs::copy_file(vivo, nuevo);
    SQLite::Database(nuevo.string(), SQLite::OPEN_READWRITE)
        .exec("UPDATE \"Norvane_VersionActual\" SET version = 20261205");
    fs::copy_file(vivo, d / "bbdd.dat.nuevo-vacia0000000");
    SQLite::Database((d / "bbdd.dat.nuevo-vacia0000000").string(), SQLite::OPEN_READWRITE)
        .exec("DELETE FROM \"Norvane_Proveedor\"");
    escribir(d / "bbdd.dat.nuevo-bbbbbbbbbbbb", "basura\n");
    fs::create_directories(d / ".norvane-archivo-abcdefghijkl");
    fs::copy_file(nuevo, d / ".norvane-archivo-abcdefghijkl" / "bbdd.dat");
    SQLite::Database(vivo.string(), SQLite::OPEN_READWRITE)
        .exec("CREATE TABLE HostPropia (a); INSERT INTO HostPropia VALUES ('mio')");
    escribir(d / "Norvane" / "imagenes" / "a.png", "imagen vieja");
    escribir(d / "Norvane" / "imagenes" / "a.png.nuevo-abcdefghijkl", "imagen nueva a");
    escribir(d / "Norvane" / "imagenes" / "b.png.nuevo-abcdefghijkl", kPng);
    escribir(d / "propio.txt", "del anfitrión\n");
    escribir(d / "propio.txt.nuevo-abcdefghijkl", "preparado a mano\n");
    escribir(d / "notas.txt", "hola\n");
    escribir(fuera / "marca.txt", "fuera\n");
    escribir(fuera / "marca.txt.nuevo-abcdefghijkl", "fuera preparado\n");
    fs::create_directory_symlink("../fuera", d / "enlace");
    // The completion's and the loader's warnings would only slow the run down.
    catalog::registro().set_level(spdlog::level::off);
    spdlog::set_level(spdlog::level::off);
    return raiz() / "plantilla";
  }();
  return p;
}

// Every entry below a folder, links not followed: a file's bytes, a link's target, a folder's mark.
std::map<std::string, std::string> entradas(const fs::path& carpeta) {
  std::map<std::string, std::string> r;
  for (auto it = fs::recursive_directory_iterator(carpeta); it != fs::recursive_directory_iterator(); ++it) {
    const std::string nombre = it->path().lexically_relative(carpeta).generic_string();
    const fs::file_status estado = it->symlink_status();
    if (fs::is_symlink(estado)) {
      r[nombre] = "-> " + fs::read_symlink(it->path()).string();
    } else if (fs::is_directory(estado)) {
      r[nombre] = "/";
    } else if (fs::is_regular_file(estado)) {
      r[nombre] = fuzz::bytesDe(it->path());
    } else {
      r[nombre] = "?";
    }
  }
  return r;
}

bool esNombrePreparado(const std::string& nombre) {
  const std::size_t p = nombre.rfind(catalog::kNuevo);
  return p != std::string::npos && nombre.size() == p + catalog::kNuevo.size() + 12;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::modeloVacio();
  static const bool declarado = [] {
    addon::declareMedidasFabricante();
    return true;
  }();
  (void)declarado;
  const fs::path& origen = plantilla();
  const fs::path trabajo = raiz() / "trabajo";
  // A signal may interrupt the copy (libFuzzer's timer for -timeout is one): it is made again.
  for (int intento = 1;; ++intento) {
    try {
      fs::remove_all(trabajo);
      fs::copy(origen, trabajo, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
      break;
    } catch (const fs::filesystem_error& e) {
      if (e.code() != std::errc::interrupted || intento == 100) throw;
    }
  }
  const fs::path documentos = trabajo / "Documentos";
  const fs::path fuera = trabajo / "fuera";
  const catalog::BaseCatalogo base(documentos);
  escribir(catalog::registroCambio(base), std::string(fuzz::asText(data, size)));
  auto antes = entradas(documentos);
  antes.erase("bbdd.dat.cambio");
  const auto antesFuera = entradas(fuera);

  catalog::CambioPendiente pendiente;
  const bool bien = fuzz::reads([&] { pendiente = catalog::terminaCambioPendiente(base, "es", "Norvane"); });
  fuzz::require(entradas(fuera) == antesFuera, "nothing outside the documents folder changes");
  if (bien) {
    fuzz::require(pendiente.estado != catalog::CambioPendiente::Estado::Ninguno, "a record there is found");
    fuzz::require(!fs::exists(fs::symlink_status(catalog::registroCambio(base))), "the record is gone");
    catalog::CambioPendiente otra;
    fuzz::require(fuzz::reads([&] { otra = catalog::terminaCambioPendiente(base, "es", "Norvane"); }) &&
                      otra.estado == catalog::CambioPendiente::Estado::Ninguno,
                  "the next start finds no record");
  }
  const auto despues = entradas(documentos);
  // Whether `nombre` now holds what a staged file of its own held, that staged file gone.
  const auto dePreparado = [&](const std::string& nombre, const std::string& bytes) {
    for (const auto& [otro, suyos] : antes) {
      if (esNombrePreparado(otro) && otro.starts_with(nombre + std::string(catalog::kNuevo)) && suyos == bytes &&
          !despues.count(otro))
        return true;
    }
    return false;
  };
  for (const auto& [nombre, bytes] : despues) {
    fuzz::require(antes.count(nombre) == 1 || nombre == "bbdd.dat.cambio" || dePreparado(nombre, bytes),
                  "no file appears but a staged one put in:", nombre);
  }
  for (const auto& [nombre, bytes] : antes) {
    if (nombre == "bbdd.dat") continue;
    const auto d = despues.find(nombre);
    if (d == despues.end()) {
      fuzz::require(esNombrePreparado(nombre) || nombre.starts_with(".norvane-archivo-abcdefghijkl"),
                    "only staged names go:", nombre);
      continue;
    }
    fuzz::require(d->second == bytes || dePreparado(nombre, d->second),
                  "a file changes only by its staged file put in:", nombre);
  }
  const long long v = version(base.ruta());
  // A change finished with a place that kept its file leaves the catalogue marked for another update.
  const bool marcado = pendiente.estado == catalog::CambioPendiente::Estado::Terminado &&
                       !pendiente.conservados.empty() && !pendiente.sinMarcar;
  fuzz::require(marcado ? v == 99999999 : v == 20261104 || v == 20261205,
                "the catalogue's tables are the live ones or the good staged ones', marked for another update when a "
                "place kept its file",
                std::to_string(v));
  if (pendiente.estado == catalog::CambioPendiente::Estado::Retirado) {
    fuzz::require(v == 20261104, "a removed record swaps nothing in");
  }
  {
    SQLite::Database db(base.ruta().string(), SQLite::OPEN_READONLY);
    fuzz::require(db.execAndGet("SELECT count(*) FROM HostPropia").getInt() == 1, "the host's table stays");
  }
  fuzz::require(fuzz::reads([&] { catalog::compruebaCatalogo(base.ruta(), "es"); }),
                "the catalogue loads with the add-on's loader");
  return 0;
}
