// The catalogue download: one request per catalogue table, all 23 built aside into a staged file
// and checked before anything replaces the live catalogue.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "addon/fixeddata.hpp"
#include "catalog/avisos.hpp"
#include "catalog/bbdd.hpp"
#include "catalog/carga.hpp"
#include "catalog/http.hpp"
#include "core/json.hpp"

namespace catalog {

// The catalogue archive's password when no setting names another.
inline constexpr std::string_view kContrasenaArchivo = "90736150";
// The archive password setting: NV_CONTRASENA_ARCHIVO_CATALOGO when set and not empty, otherwise
// the default.
std::string contrasenaArchivoDesdeEntorno();

class CausaFallo;

// The translation of the texts the user sees (addon::traducir in the add-on).
using Traductor = std::function<std::string(std::string_view)>;

// What the catalogue commands need of the add-on: the catalogue file, the servers, the maker's
// names, the translation and the user's dialogs. conAvisos copies every member: a member added
// here is added there too.
struct EntornoDescarga {
  const BaseCatalogo& base;
  Avisos& avisos;
  Traductor traducir;
  std::string server;          // catalogue server's base address, no trailing slash
  std::string serverImagenes;  // image server's root address
  std::string fabricante = "Norvane";       // the maker word of the addresses and the image folder
  std::string textoFabricante = "Norvane";  // the maker's display name of the messages
  std::string fabricanteVersionComplemento = "Norvane";  // the add-on's name in the restart notice
  http::Opciones opciones{};
  // The host's language, in which a new catalogue is read before it replaces the live one.
  std::string idioma = "es";
  // The whole online update's time limit (the tables and the pictures): it ends by then at the
  // latest, and at the first request that runs out of time.
  std::chrono::milliseconds plazoActualizacion{std::chrono::minutes(10)};
  // The most the pictures of one online update may hold together.
  std::uint64_t tamanoMaximoImagenes = std::uint64_t{1} << 30;
  // The catalogue archive's password (a setting; never logged or shown) and the most its entries
  // may hold once extracted.
  std::string contrasenaArchivo = std::string(kContrasenaArchivo);
  std::uint64_t tamanoMaximoArchivo = std::uint64_t{1} << 30;
  // Where an online update keeps the cause of its failure for its message, when it does: the
  // download's failure, the loader's refusal, each picture's failure (the first one kept).
  CausaFallo* causa = nullptr;
};

// `entorno` with its dialogs and messages shown by `avisos`.
EntornoDescarga conAvisos(const EntornoDescarga& entorno, Avisos& avisos);

// The add-on's environment: the servers and names of its fixed data, the catalogue of its documents
// folder, addon::traducir, and the archive password setting.
EntornoDescarga entornoDelComplemento(const addon::fixeddata::DatosFijos& fijos, const BaseCatalogo& base,
                                      Avisos& avisos);

// One step of the download: the progress value shown before it, the server function, the table and
// its relations, and the column the add-on's loader looks the table's rows up by when it is none of
// the relations (a combination's price, a rule's glass).
struct PasoDescarga {
  int progreso;
  std::string_view funcionURL;
  std::string_view tabla;
  std::string_view tablaRelacion{};  // empty: none
  std::string_view campoRelacion{};
  std::string_view tablaRelacion2{};
  std::string_view campoRelacion2{};
  std::string_view campoBuscado{};  // empty: none
};
extern const std::array<PasoDescarga, 23> kPasosDescarga;

// The table a step loads, with its relations, and the searched column as cargarDatosTabla's
// camposBuscados: each gets an index in the staged file, which the swap carries into the catalogue.
CargaTabla cargaDePaso(const PasoDescarga& paso);

// Logs a warning when the server address is plain http; refuses (core::InternalError) any scheme
// other than http and https.
void avisarEsquema(const std::string& direccion);

// The two failure results of the download.
inline constexpr std::string_view kErrorUrl = "errorUrl";
inline constexpr std::string_view kErrorBD = "no se ha podido actualizar BD";

// GET "<server>/<funcionURL>/<nombreProveedor>": the parsed JSON answer, or an empty array when the
// body is not JSON. A request that fails (no connection, an error status, a time-out, a body over
// the cap) is a core::NetworkError; an address whose scheme is neither http nor https is a
// core::InternalError, and plain http is logged as a warning.
core::Json descargaDatosDelServidor(const std::string& server, std::string_view funcionURL,
                                    std::string_view nombreProveedor, const http::Opciones& opciones = {});

// Downloads the 23 tables in their order into `destino`, a staged catalogue file (each answer
// checked for shape: an array of at least two elements, records with "pk" and "fields", a type map),
// and reads them with the add-on's loader (compruebaCatalogo); the live catalogue is not touched:
// the online update puts the tables in together with their pictures (aplicaCambio). Shows a
// progress dialog (3 … 88 before the steps, then 92 once the tables are checked and 100; on a
// failure the values reached, then 100; Progreso::Espera while a request waits). Returns nothing on
// success, "errorUrl" when a request failed, "no se ha podido actualizar BD" after any other failure
// (each logged at warning level as "Exception" with the cause, and kept in entorno.causa when it is
// given). `alTenerlas`, when given, is called
// once every table is staged and before the loader reads them, to start what may go on beside the
// loader; what it throws fails the download as any other failure.
std::optional<std::string> descargaTablas(const EntornoDescarga& entorno, const std::filesystem::path& destino,
                                          const std::function<void()>& alTenerlas = {});

// The tables alone: descargaTablas into a file beside the catalogue file, and only when it
// succeeded the catalogue tables of bbdd.dat replaced in one transaction (the host's own tables
// never touched). The same results; a swap that fails is "no se ha podido actualizar BD", logged;
// on a failure the catalogue is as it was.
std::optional<std::string> actualizaBaseDeDatosTarvo(const EntornoDescarga& entorno);

}  // namespace catalog
