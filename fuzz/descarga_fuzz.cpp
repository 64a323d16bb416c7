// Fuzz target of the online catalogue update as the add-on runs it (OnCatalogupdate: the tables
// downloaded into a staged file and read with the add-on's loader, the pictures they name downloaded
// and checked, and both put in as one change). The input is the server's answer: pieces separated by
// zero bytes, each its first byte and then its body. A first byte below 0x80 answers the table of the
// step it numbers (modulo 23) with the body; one of 0x80 or more answers the picture it numbers
// (modulo the pictures the sample catalogue names, in their order) with the body unescaped (0x01 0x01
// is a zero byte, 0x01 0x02 is 0x01), so that a picture may hold any byte. What the input does not
// answer the loopback server answers with the sample catalogue's tables and the build's pictures.
// Each table answer given is also read as the download reads it, as it is parsed, and as a JSON tree
// checked and loaded by the tree's own loader: both fail with the same message or load the same
// table. Then either the update fails, and the documents folder holds what it held (but the version
// table, which may hold the placeholder row), or it succeeds: the catalogue holds the tables as
// served beside the host's own, the image folder each picture as served, nothing staged is left,
// and the loader reads the catalogue or fails with one of the system's error kinds.
#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <spdlog/spdlog.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "addon/medidas_fabricante.hpp"
#include "catalog/actualizacion.hpp"
#include "catalog/bbdd.hpp"
#include "catalog/carga.hpp"
#include "catalog/descarga.hpp"
#include "catalog/imagenes.hpp"
#include "catalog/registro.hpp"
#include "catalog/respuesta.hpp"
#include "catalog/servidor_catalogo.hpp"
#include "catalogo_comun.hpp"
#include "check.hpp"
#include "core/errors.hpp"
#include "core/escritura.hpp"
#include "core/json.hpp"
#include "model_setup.hpp"
#include "tarvo/standin/bbdd.hpp"

namespace {

namespace fs = std::filesystem;

// The rows of a table in key order, each value with its kind.
std::string filasDe(SQLite::Database& db, std::string_view tabla) {
  std::string r;
  SQLite::Statement filas(db, "SELECT * FROM \"" + std::string(tabla) + "\" ORDER BY ID");
  while (filas.executeStep()) {
    for (int i = 0; i < filas.getColumnCount(); ++i)
      r += std::to_string(filas.getColumn(i).getType()) + ":" + filas.getColumn(i).getString() + "|";
    r += "\n";
  }
  return r;
}

struct Entorno {
  fs::path raiz = fs::temp_directory_path() / ("nv-fuzz-descarga-" + std::to_string(::getpid()));
  fs::path inicial = raiz / "inicial.dat";
  catalogtest::ServidorCatalogo servidor;
  fuzz::SinPantalla avisos;
  // The pictures the sample catalogue names, in their order, with the bytes served for each.
  std::vector<std::string> nombres;
  std::map<std::string, std::string> imagenes;
  // The version table's rows as a failed update's placeholder leaves them.
  std::string versionProvisional;
  Entorno() {
    fs::create_directories(raiz);
    tarvo::crearBaseDatosDesdeScript(inicial, NV_DATA_DIR "/catalogo.sql");
    servidor.servirCatalogo(inicial);
    std::vector<fs::path> propias;
    for (const auto& e : fs::directory_iterator(NV_IMAGENES_PRODUCTOS_DIR)) propias.push_back(e.path());
    std::sort(propias.begin(), propias.end());
    for (const core::Value& n : catalog::nombresImagenes(catalog::BaseCatalogo::deArchivo(inicial))) {
      if (!n.isText() || !catalog::esNombreImagen(n.text())) continue;
      const fs::path suya = fs::path(NV_IMAGENES_PRODUCTOS_DIR) / n.text();
      nombres.push_back(n.text());
      imagenes[n.text()] = fuzz::bytesDe(fs::exists(suya) ? suya : propias.at(0));
    }
    {
      const fs::path marcador = raiz / "version.dat";
      catalog::cargarDatosTabla(marcador, catalog::versionProvisional(core::Value(7)), /*provisional=*/true);
      SQLite::Database db(marcador.string(), SQLite::OPEN_READONLY);
      versionProvisional = filasDe(db, "Norvane_VersionActual");
    }
    // The update's and the loader's warnings would only slow the run down.
    catalog::registro().set_level(spdlog::level::off);
    spdlog::set_level(spdlog::level::off);
  }
};

Entorno& entorno() {
  static Entorno* e = new Entorno;
  return *e;
}

// The answer as a JSON tree, read by the program's rule for outside JSON, checked for the shape the
// download reads and loaded as a tree.
void comoArbol(std::string_view cuerpo, const catalog::PasoDescarga& paso, const fs::path& ruta) {
  const std::string donde = "respuesta de " + std::string(paso.funcionURL);
  if (const std::optional<std::string> exceso = core::excesoDeFuera(cuerpo))
    throw core::FileError("La respuesta del servidor del catálogo " + *exceso, donde + ", tabla " + std::string(paso.tabla));
  const core::Json j = core::parseJsonDeFuera(cuerpo);
  if (j.is_discarded() || !j.is_array() || j.size() < 2)
    throw core::FileError("La respuesta del servidor del catálogo no es una lista de registros y tipos", donde);
  if (!j[0].is_array()) throw core::FileError("Los registros de la respuesta no son una lista", donde);
  for (const core::Json& r : j[0])
    if (!r.is_object() || !r.contains("pk") || !r.contains("fields") || !r["fields"].is_object())
      throw core::FileError("Un registro de la respuesta no tiene \"pk\" y \"fields\"", donde);
  if (!j[1].is_object()) throw core::FileError("Los tipos de la respuesta no son un objeto", donde);
  catalog::CargaTabla c = catalog::cargaDePaso(paso);
  c.listaCampos = j[0];
  c.tipoCampos = j[1];
  catalog::cargarDatosTabla(ruta, c, /*provisional=*/true);
}

// Every table of the file: its declaration and its rows.
std::string volcado(const fs::path& ruta) {
  SQLite::Database db(ruta.string(), SQLite::OPEN_READONLY);
  std::string r;
  SQLite::Statement tablas(db, "SELECT name, sql, type FROM sqlite_master ORDER BY name");
  while (tablas.executeStep()) {
    r += tablas.getColumn(1).getString() + "\n";
    if (tablas.getColumn(2).getString() != "table" || tablas.getColumn(0).getString().starts_with("sqlite_")) continue;
    r += filasDe(db, tablas.getColumn(0).getString());
  }
  return r;
}

// The rows of the tables the download loads from the answers, and of the host's table.
std::map<std::string, std::string> filasCatalogo(const fs::path& ruta) {
  SQLite::Database db(ruta.string(), SQLite::OPEN_READONLY);
  std::map<std::string, std::string> r;
  for (std::string_view t : catalog::kTablasCatalogo) r[std::string(t)] = filasDe(db, t);
  r["Proyectos"] = filasDe(db, "Proyectos");
  return r;
}

// What a load did: the tables it left, or the message it failed with.
template <class Cargar>
std::string desenlace(const fs::path& ruta, Cargar cargar) {
  std::string error;
  if (!fuzz::reads([&] {
        try {
          cargar(ruta);
        } catch (const core::Error& e) {
          error = e.what();
          throw;
        }
      }))
    return "error: " + error;
  return "bien:\n" + volcado(ruta);
}

// A picture piece's body with its escapes undone.
std::string sinEscapes(std::string_view cuerpo) {
  std::string r;
  r.reserve(cuerpo.size());
  for (std::size_t i = 0; i < cuerpo.size(); ++i) {
    if (cuerpo[i] == '\x01' && i + 1 < cuerpo.size() && (cuerpo[i + 1] == '\x01' || cuerpo[i + 1] == '\x02')) {
      r += cuerpo[i + 1] == '\x01' ? '\0' : '\x01';
      ++i;
    } else {
      r += cuerpo[i];
    }
  }
  return r;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::modeloVacio();
  static const bool declarado = [] {
    addon::declareMedidasFabricante();
    return true;
  }();
  (void)declarado;
  Entorno& en = entorno();
  en.servidor.cuerpos.clear();
  en.servidor.imagenes = en.imagenes;
  // The body the server sends for each step: the input's or the sample's.
  std::map<std::string, std::string> cuerpos;
  const std::string_view entrada = fuzz::asText(data, size);
  for (std::size_t inicio = 0; inicio < entrada.size();) {
    std::size_t fin = entrada.find('\0', inicio);
    if (fin == std::string_view::npos) fin = entrada.size();
    if (fin > inicio) {
      const auto primero = static_cast<unsigned char>(entrada[inicio]);
      const std::string_view cuerpo = entrada.substr(inicio + 1, fin - inicio - 1);
      if (primero >= 0x80) {
        en.servidor.imagenes[en.nombres[(primero - 0x80u) % en.nombres.size()]] = sinEscapes(cuerpo);
      } else {
        const catalog::PasoDescarga& paso = catalog::kPasosDescarga[primero % catalog::kPasosDescarga.size()];
        en.servidor.cuerpos[std::string(paso.funcionURL)] = std::string(cuerpo);
        const catalog::ArchivoProvisional arbol(en.inicial), leida(en.inicial);
        const std::string porArbol = desenlace(arbol.ruta(), [&](const fs::path& r) { comoArbol(cuerpo, paso, r); });
        const std::string alLeerla = desenlace(leida.ruta(), [&](const fs::path& r) {
          catalog::cargarFilasTabla(r, catalog::cargaDePaso(paso), catalog::leerRespuesta(cuerpo, paso.funcionURL, paso.tabla),
                                    /*provisional=*/true);
        });
        fuzz::require(alLeerla == porArbol, "an answer read as it is parsed loads as its JSON tree does",
                      "\nas parsed: " + alLeerla + "\nas a tree: " + porArbol);
      }
    }
    inicio = fin + 1;
  }

  // A documents folder as the add-on leaves it: the sample catalogue beside a table of the host's
  // own, and pictures an earlier update put in (each one other than the one served now).
  const fs::path documentos = en.raiz / "Documentos";
  fs::remove_all(documentos);
  fs::create_directories(documentos);
  const catalog::BaseCatalogo base(documentos);
  fs::copy_file(en.inicial, base.ruta());
  {
    SQLite::Database db(base.ruta().string(), SQLite::OPEN_READWRITE);
    db.exec("CREATE TABLE Proyectos (id INTEGER PRIMARY KEY, nombre TEXT); INSERT INTO Proyectos VALUES (1, 'Casa')");
  }
  fs::create_directories(base.directorioImagenes());
  for (std::size_t i = 0; i < en.nombres.size(); ++i)
    core::escribeArchivoSeguro(base.directorioImagenes() / en.nombres[i], en.imagenes[en.nombres[(i + 1) % en.nombres.size()]]);
  const auto imagenesAntes = fuzz::contenido(base.directorioImagenes());
  const auto filasAntes = filasCatalogo(base.ruta());

  const catalog::EntornoDescarga descarga{
      .base = base,
      .avisos = en.avisos,
      .traducir = [](std::string_view t) { return std::string(t); },
      .server = en.servidor.server(),
      .serverImagenes = en.servidor.serverImagenes(),
      .opciones = {.conexion = std::chrono::seconds(5), .total = std::chrono::seconds(10)},
  };
  std::optional<std::string> fallo;
  fuzz::require(fuzz::reads([&] { fallo = catalog::OnCatalogupdate(descarga, core::Value(7), false); }),
                "the update tells its failures, it does not throw them");
  // Nothing staged or recorded is left beside the catalogue, whatever the outcome.
  for (const auto& e : fs::directory_iterator(documentos)) {
    const std::string nombre = e.path().filename().string();
    fuzz::require(nombre == "bbdd.dat" || nombre == descarga.fabricante,
                  "the update leaves nothing of its own in the documents folder", nombre);
  }
  for (const auto& [nombre, bytes] : fuzz::contenido(base.directorioImagenes())) {
    (void)bytes;
    fuzz::require(en.imagenes.contains(nombre), "the update leaves nothing of its own in the image folder", nombre);
  }

  if (fallo) {
    fuzz::require(fuzz::contenido(base.directorioImagenes()) == imagenesAntes, "an update that fails changes no picture");
    auto filas = filasCatalogo(base.ruta());
    auto antes = filasAntes;
    // The one table a failure rewrites: the version, as the placeholder that offers the update again.
    const std::string version = filas["Norvane_VersionActual"];
    fuzz::require(version == antes["Norvane_VersionActual"] || version == en.versionProvisional,
                  "an update that fails leaves the version or its placeholder", version);
    filas.erase("Norvane_VersionActual");
    antes.erase("Norvane_VersionActual");
    fuzz::require(filas == antes, "an update that fails changes no other table");
    return 0;
  }

  // The tables as served: each answer loaded into a file of its own as the download loads it.
  const catalog::ArchivoProvisional servido(en.inicial);
  for (const catalog::PasoDescarga& paso : catalog::kPasosDescarga) {
    const auto dado = en.servidor.cuerpos.find(std::string(paso.funcionURL));
    const std::string cuerpo = dado != en.servidor.cuerpos.end()
                                   ? dado->second
                                   : core::dumpJson(en.servidor.respuestas.at(std::string(paso.funcionURL)));
    catalog::cargarFilasTabla(servido.ruta(), catalog::cargaDePaso(paso),
                              catalog::leerRespuesta(cuerpo, paso.funcionURL, paso.tabla), /*provisional=*/true);
  }
  {
    SQLite::Database db(servido.ruta().string(), SQLite::OPEN_READWRITE);
    db.exec("CREATE TABLE Proyectos (id INTEGER PRIMARY KEY, nombre TEXT); INSERT INTO Proyectos VALUES (1, 'Casa')");
  }
  fuzz::require(filasCatalogo(base.ruta()) == filasCatalogo(servido.ruta()),
                "an update that succeeds leaves the tables as served beside the host's own");
  for (const core::Value& n : catalog::nombresImagenes(base)) {
    if (!n.isText() || !catalog::esNombreImagen(n.text())) continue;
    const auto servida = en.servidor.imagenes.find(n.text());
    fuzz::require(servida != en.servidor.imagenes.end() &&
                      fuzz::bytesDe(base.directorioImagenes() / n.text()) == servida->second,
                  "an update that succeeds puts in each picture as served", n.text());
  }

  fuzz::leeComoAlArrancar(base);
  return 0;
}
