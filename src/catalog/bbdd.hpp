// The catalogue database file in the host's documents folder: its 23 catalogue tables, their
// removal and the one query every read of them goes through.
#pragma once

#include <array>
#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "catalog/filas.hpp"
#include "core/value.hpp"

namespace catalog {

// The catalogue tables, in the order they are removed (the download order is another).
inline constexpr std::array<std::string_view, 23> kTablasCatalogo{
    "Norvane_Proveedor",
    "Norvane_VersionActual",
    "Norvane_PreciosEnergia",
    "Norvane_TipoSolucion",
    "Norvane_Icono",
    "Norvane_Relacion_IconoMaterial",
    "Norvane_SolucionAislamiento",
    "Norvane_VentajaSolucion",
    "Norvane_PuenteTermico",
    "Norvane_SolucionHueco",
    "Norvane_MaterialAislamiento",
    "Norvane_MaterialPlaca",
    "Norvane_MaterialAcabado",
    "Norvane_EspesorMaterial",
    "Norvane_Precio",
    "Norvane_RelacionMaterialesEnvolvente",
    "Norvane_Vidrio",
    "Norvane_Marco",
    "Norvane_CalidadHueco",
    "Norvane_Relacion_IconoVidrio",
    "Norvane_Relacion_PrecioVidrioMarco",
    "Norvane_Relacion_VidrioCaracteristicasSeleccionResidencial",
    "Norvane_Relacion_VidrioCaracteristicasSeleccionTerciario",
};

bool esTablaCatalogo(std::string_view nombre) noexcept;

// How long each connection to a catalogue file waits for a lock another connection holds before it
// fails ("database is locked"): an update's swap holds the live file for its own work, and the
// host's programs read and write their own tables in it.
inline constexpr std::chrono::milliseconds kEsperaBloqueo{5000};

// The filter of one query. Filter values are texts (UTF-8) or integers; each is bound in its text
// form, so a column of integers compares numerically with the digits of an integer.
struct Consulta {
  std::string nombreTabla{};
  std::string nombreCampo1{};  // empty: every row
  core::Value valorCampo1 = "";
  std::string nombreCampoFiltro1 = "*";  // "*" or column names separated by commas
  std::string nombreCampo2{};  // applied only with nombreCampo1
  core::Value valorCampo2 = "";
};

// The tables and columns whose stored texts lost characters that cp1252 cannot hold, gathered over
// the queries of one catalogue load so that they are reported once.
class TextosRecortados {
 public:
  void anota(const std::string& tabla, const std::string& columna) { columnas_.emplace(tabla, columna); }
  bool vacio() const noexcept { return columnas_.empty(); }
  const std::set<std::pair<std::string, std::string>>& columnas() const noexcept { return columnas_; }
  // One warning on the catalogue's log naming every table and column, when there is any.
  void registrar() const;

 private:
  std::set<std::pair<std::string, std::string>> columnas_;
};

class ConexionCatalogo;

// The catalogue database file of one documents folder. Every operation opens its own connection and
// closes it before it returns, unless a query is given an open ConexionCatalogo; a missing file is
// created empty when opened.
class BaseCatalogo {
 public:
  // `fabricante` is the maker word naming the downloaded-image folder.
  explicit BaseCatalogo(std::filesystem::path directorioDoc, std::string_view fabricante = "Norvane");
  // A catalogue file of another name, in `archivo`'s folder (a staged one, read before it replaces
  // the live catalogue).
  static BaseCatalogo deArchivo(const std::filesystem::path& archivo, std::string_view fabricante = "Norvane");

  // The host's documents folder.
  const std::filesystem::path& DirectorioBD() const noexcept { return DirectorioBD_; }
  // The catalogue database file: bbdd.dat in the documents folder.
  const std::filesystem::path& ruta() const noexcept { return ruta_; }
  // The downloaded product pictures: the maker word, two slashes and "imagenes" under the documents
  // folder (the same folder as the fixed data's DirectorioImagenesDoc).
  const std::filesystem::path& directorioImagenes() const noexcept { return directorioImagenes_; }

  // Drops each named table in order. A name outside the catalogue table list is sent to no
  // statement; it and every drop that fails (a table that does not exist) are logged at warning
  // level as "Exception" with the cause, and the next name follows. Failing to open or commit the
  // file is a core::IoError.
  void eliminarElementosTabla(std::span<const std::string_view> listaTablas = kTablasCatalogo) const;

  // The rows of one catalogue table, in the order the database yields them, every value passed
  // through decodeEncodeDato. A table outside the list is a core::InternalError raised before the
  // file is opened; a filter or selected column the table lacks, a table missing from the file or a
  // file that cannot be read is a core::FileError, raised before any row is read; a stored text
  // that is not valid UTF-8 is a core::UserDataError naming table and column. Texts that lost characters are noted in
  // `recortados`, or logged once for this call when none is given. With `conexion` (a connection to
  // this file) the query runs on it instead of opening the file.
  std::vector<FilaCatalogo> consultaDatosTabla(const Consulta& consulta, TextosRecortados* recortados = nullptr,
                                               ConexionCatalogo* conexion = nullptr) const;

 private:
  std::filesystem::path DirectorioBD_;
  std::filesystem::path ruta_;
  std::filesystem::path directorioImagenes_;
};

// One connection to the catalogue file, for a run of queries that belong together (one catalogue
// load): the file is opened and its schema read once, each table's columns are looked up once and
// each statement text is prepared once, then reused. The table list of the file must not change
// while the connection is open. Opening it is a core::FileError as for a single query; the file is
// closed when the object goes.
//
// With `unaLectura` every query of the connection reads within one read transaction, held until the
// connection goes: no lock is taken and released for each query, and no other connection may write
// the file meanwhile. For a file no one else writes while it is read (a staged catalogue).
class ConexionCatalogo {
 public:
  explicit ConexionCatalogo(const BaseCatalogo& base, bool unaLectura = false);
  ~ConexionCatalogo();
  ConexionCatalogo(const ConexionCatalogo&) = delete;
  ConexionCatalogo& operator=(const ConexionCatalogo&) = delete;

  const std::filesystem::path& ruta() const noexcept;

 private:
  friend class BaseCatalogo;
  struct Datos;
  std::unique_ptr<Datos> datos_;
};

// One stored value as the catalogue rows hold it: values that are not texts unchanged; the texts
// "True", "False" and "None" (exactly) as true, false and null; any other text checked as UTF-8
// (core::ValueError when it is not) with the characters cp1252 cannot hold dropped. `recortado`,
// when given, is set when a character was dropped.
core::Value decodeEncodeDato(const core::Value& dato = core::Value(""), bool* recortado = nullptr);

}  // namespace catalog
