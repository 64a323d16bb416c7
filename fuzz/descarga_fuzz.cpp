// Fuzz target of the catalogue download and of the loader that reads the downloaded catalogue into
// the add-on's state. The input is a list of the server's answers, each its step's byte (its number
// among the 23 steps, modulo 23) and then its body, separated by zero bytes; a step the input does
// not answer gets the sample catalogue's answer from the loopback server. Each answer given is read
// as the download reads it, as it is parsed, and as a JSON tree checked and loaded by the tree's own
// loader: both fail with the same message or load the same table. Then either the download fails,
// and the documents folder is as it was, or it succeeds, the live catalogue holds every catalogue
// table and the loader reads it or fails with one of the system's error kinds.
#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <spdlog/spdlog.h>
#include <unistd.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "addon/estado.hpp"
#include "addon/medidas_fabricante.hpp"
#include "catalog/avisos.hpp"
#include "catalog/bbdd.hpp"
#include "catalog/carga.hpp"
#include "catalog/descarga.hpp"
#include "catalog/lector.hpp"
#include "catalog/registro.hpp"
#include "catalog/respuesta.hpp"
#include "catalog/servidor_catalogo.hpp"
#include "catalogo_comun.hpp"
#include "check.hpp"
#include "core/errors.hpp"
#include "core/json.hpp"
#include "model/proyecto/proyecto.hpp"
#include "model_setup.hpp"
#include "orm/model.hpp"
#include "tarvo/standin/bbdd.hpp"

namespace {

namespace fs = std::filesystem;

struct Entorno {
  fs::path raiz = fs::temp_directory_path() / ("nv-fuzz-descarga-" + std::to_string(::getpid()));
  fs::path inicial = raiz / "inicial.dat";
  catalogtest::ServidorCatalogo servidor;
  fuzz::SinPantalla avisos;
  Entorno() {
    fs::create_directories(raiz);
    tarvo::crearBaseDatosDesdeScript(inicial, NV_DATA_DIR "/catalogo.sql");
    servidor.servirCatalogo(inicial);
    // The download's and the loader's warnings would only slow the run down.
    catalog::registro().set_level(spdlog::level::off);
    spdlog::set_level(spdlog::level::off);
  }
};

Entorno& entorno() {
  static Entorno* e = new Entorno;
  return *e;
}

// The table a step loads, with its relations.
catalog::CargaTabla destino(const catalog::PasoDescarga& paso) {
  catalog::CargaTabla c{.nombreTabla = std::string(paso.tabla)};
  if (!paso.tablaRelacion.empty()) {
    c.nombreTablaRelacion = std::string(paso.tablaRelacion);
    c.nombreCampoRelacion = std::string(paso.campoRelacion);
  }
  if (!paso.tablaRelacion2.empty()) {
    c.nombreTablaRelacion2 = std::string(paso.tablaRelacion2);
    c.nombreCampoRelacion2 = std::string(paso.campoRelacion2);
  }
  return c;
}

// The answer as a JSON tree, checked for the shape the download reads and loaded as a tree.
void comoArbol(std::string_view cuerpo, const catalog::PasoDescarga& paso, const fs::path& ruta) {
  const core::Json j = core::Json::parse(cuerpo.begin(), cuerpo.end(), nullptr, false);
  const std::string donde = "respuesta de " + std::string(paso.funcionURL);
  if (j.is_discarded() || !j.is_array() || j.size() < 2)
    throw core::FileError("La respuesta del servidor del catálogo no es una lista de registros y tipos", donde);
  if (!j[0].is_array()) throw core::FileError("Los registros de la respuesta no son una lista", donde);
  for (const core::Json& r : j[0])
    if (!r.is_object() || !r.contains("pk") || !r.contains("fields") || !r["fields"].is_object())
      throw core::FileError("Un registro de la respuesta no tiene \"pk\" y \"fields\"", donde);
  if (!j[1].is_object()) throw core::FileError("Los tipos de la respuesta no son un objeto", donde);
  catalog::CargaTabla c = destino(paso);
  c.listaCampos = j[0];
  c.tipoCampos = j[1];
  catalog::cargarDatosTabla(ruta, c, /*provisional=*/true);
}

// Every table of the file: its declaration and its rows in key order, each value with its kind.
std::string volcado(const fs::path& ruta) {
  SQLite::Database db(ruta.string(), SQLite::OPEN_READONLY);
  std::string r;
  SQLite::Statement tablas(db, "SELECT name, sql FROM sqlite_master ORDER BY name");
  while (tablas.executeStep()) {
    r += tablas.getColumn(1).getString() + "\n";
    if (tablas.getColumn(0).getString().starts_with("sqlite_") ||
        std::string(tablas.getColumn(1).getString()).starts_with("CREATE INDEX"))
      continue;
    SQLite::Statement filas(db, "SELECT * FROM \"" + tablas.getColumn(0).getString() + "\" ORDER BY ID");
    while (filas.executeStep()) {
      for (int i = 0; i < filas.getColumnCount(); ++i)
        r += std::to_string(filas.getColumn(i).getType()) + ":" + filas.getColumn(i).getString() + "|";
      r += "\n";
    }
  }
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
  const std::string_view entrada = fuzz::asText(data, size);
  for (std::size_t inicio = 0; inicio < entrada.size();) {
    std::size_t fin = entrada.find('\0', inicio);
    if (fin == std::string_view::npos) fin = entrada.size();
    if (fin > inicio) {
      const catalog::PasoDescarga& paso =
          catalog::kPasosDescarga[static_cast<unsigned char>(entrada[inicio]) % catalog::kPasosDescarga.size()];
      const std::string_view cuerpo = entrada.substr(inicio + 1, fin - inicio - 1);
      en.servidor.cuerpos[std::string(paso.funcionURL)] = std::string(cuerpo);
      const catalog::ArchivoProvisional arbol(en.inicial), leida(en.inicial);
      const std::string porArbol = desenlace(arbol.ruta(), [&](const fs::path& r) { comoArbol(cuerpo, paso, r); });
      const std::string alLeerla = desenlace(leida.ruta(), [&](const fs::path& r) {
        catalog::cargarFilasTabla(r, destino(paso), catalog::leerRespuesta(cuerpo, paso.funcionURL, paso.tabla),
                                  /*provisional=*/true);
      });
      fuzz::require(alLeerla == porArbol, "an answer read as it is parsed loads as its JSON tree does",
                    "\nas parsed: " + alLeerla + "\nas a tree: " + porArbol);
    }
    inicio = fin + 1;
  }

  const fs::path documentos = en.raiz / "Documentos";
  fs::remove_all(documentos);
  fs::create_directories(documentos);
  const catalog::BaseCatalogo base(documentos);
  fs::copy_file(en.inicial, base.ruta());
  const auto antes = fuzz::contenido(documentos);
  const catalog::EntornoDescarga descarga{
      .base = base,
      .avisos = en.avisos,
      .traducir = [](std::string_view t) { return std::string(t); },
      .server = en.servidor.server(),
      .serverImagenes = en.servidor.serverImagenes(),
      .opciones = {.conexion = std::chrono::seconds(5), .total = std::chrono::seconds(10)},
  };
  std::optional<std::string> fallo;
  fuzz::require(fuzz::reads([&] { fallo = catalog::actualizaBaseDeDatosTarvo(descarga); }),
                "the download tells its failures, it does not throw them");
  if (fallo) {
    fuzz::require(*fallo == catalog::kErrorBD, "only the server's bodies change: no request fails", *fallo);
    fuzz::require(fuzz::contenido(documentos) == antes, "a download that fails changes nothing");
    return 0;
  }
  fuzz::require(catalog::tablasAusentes(base.ruta()).empty(), "a download that succeeds leaves every catalogue table");

  fuzz::leeComoAlArrancar(base);
  return 0;
}
