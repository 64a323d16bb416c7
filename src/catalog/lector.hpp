// The catalogue reader: the language of the catalogue's texts, the supplier, version and
// default-price readers and the catalogue version check.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "addon/estado.hpp"
#include "addon/fixeddata.hpp"
#include "addon/medidas_fabricante.hpp"
#include "addon/productos.hpp"
#include "catalog/bbdd.hpp"
#include "catalog/filas.hpp"
#include "catalog/http.hpp"
#include "core/value.hpp"

namespace catalog {

// Reads the catalogue tables of one catalogue file into the add-on's state (addon::estado()).
class LectorCatalogo {
 public:
  // `idioma` is the host's language code, fixed for the reader's life; `fabricante` the maker word
  // naming the supplier's row.
  LectorCatalogo(BaseCatalogo base, std::string idioma, std::string fabricante = "Norvane");
  // The reader of the add-on: the catalogue file of the fixed data's documents folder, the language
  // the host reads now (tarvo::host().idioma()).
  // A catalogue change a kill stopped half-way is finished first (terminaCambioPendiente, under the
  // documents folder's lock, its staged catalogue read in that language), so that the catalogue read
  // is one update's whole; when it cannot be, the cause is logged and the catalogue read as it is,
  // and a record that is none to finish is removed, named on the log.
  static LectorCatalogo delComplemento(const addon::fixeddata::DatosFijos& fijos);

  const BaseCatalogo& base() const noexcept { return base_; }
  const std::string& idioma() const noexcept { return idioma_; }
  // A column's value in the reader's language: its Catalan twin exactly when the language is "ca".
  const core::Value& texto(const FilaCatalogo& fila, std::string_view columna) const {
    return valorIdioma(fila, columna, idioma_);
  }
  // The next loads read the whole file in one read transaction (ConexionCatalogo's `unaLectura`):
  // for a file no one else writes while it is read, as a staged catalogue. The add-on's own file is
  // read query by query, so that the host may write its tables in it while a load runs.
  void leerEnUnaLectura() noexcept { unaLectura_ = true; }
  // Where the queries of one load note the texts that lost characters (the load reports them once);
  // null: each query reports its own.
  void anotarRecortadosEn(TextosRecortados* recortados) noexcept { recortados_ = recortados; }
  std::vector<FilaCatalogo> consulta(const Consulta& c) const {
    return base_.consultaDatosTabla(c, recortados_, conexion_);
  }

  // The supplier's row of Norvane_Proveedor (the first whose `nombre` is the maker word) into the
  // thirteen supplier members of the state, all of them or, on a failure, none. No row is a
  // core::FileError.
  void catalogreaderProveedor() const;
  // The `version` of the supplier's first row of Norvane_VersionActual, as read (a number).
  core::Value catalogreaderVersionActual() const;
  // The ten default economic values of the supplier's first row of Norvane_PreciosEnergia, as read:
  // the eight prices, incrementoPrecio and tipoInteres.
  std::vector<core::Value> catalogreaderPreciosEnergia() const;

  // --- solution types and what a solution template takes from its rows ---
  // The supplier's solution types by their ID (an integer; anything else is a core::FileError).
  // A row whose type text is none the add-on knows is left out, with a warning on the catalogue's log.
  std::map<std::int64_t, addon::FilaTipoSolucion> catalogreaderTipoSolucion() const;
  // The advantage texts of a solution, in row order, in the reader's language.
  std::vector<std::string> catalogreaderVentajasSolucion(const core::Value& idSolucion = 1) const;
  // The first thermal-bridge row of a solution, if any.
  std::optional<FilaCatalogo> catalogreaderPuentesTermicos(const core::Value& idSolucion = 1) const;
  // The seven new thermal-bridge values (nuevoPT1 to nuevoPT7) of an insulation solution's row:
  // columns pt1 to pt7 of its first thermal-bridge row when it insulates from outside (`porExterior`
  // equal to true, a stored 1 too), otherwise seven empty texts and no thermal-bridge query. An
  // outside solution without a thermal-bridge row gets the empty texts as well, with a warning on
  // the catalogue's log, and the load goes on.
  std::array<core::Value, 7> nuevosPuentesTermicos(const FilaCatalogo& solucion) const;
  // The insulation templates by type: each of the supplier's insulation solutions, in query
  // order, becomes a MedidaMejoraAislamientoFabricante in a set of its own ("Conjunto - " and the
  // solution's name) on the state's proyectoAuxiliar; a later solution of a type replaces an earlier
  // one. A solution whose type is none of the state's listadoTipoSoluciones is a core::FileError,
  // unless the catalogue's type row is one that was left out for its text: the solution is then left
  // out too, with a warning on the catalogue's log (no step of the add-on could offer it).
  std::map<addon::TipoSolucion, addon::MedidaFabricante*> catalogreaderSolucionesAislamiento() const;
  // The window templates by type, solutions in ascending ID (the higher ID of a type wins): the
  // state's tertiary glasses for a tertiary type, its residential ones otherwise, the state's frames
  // that list the solution, the state's glass-and-frame prices. Types as for the insulation.
  std::map<addon::TipoSolucion, addon::MedidaFabricante*> catalogreaderSolucionesHuecos() const;

  // --- products: icons, insulation, boards and finishes ---
  // The supplier's feature icons, in the order the query returns them.
  std::vector<addon::IconoPtr> catalogreaderIconos() const;
  // The thicknesses of an insulation product, read in metres, in centimetres to the nearest tenth
  // (halves away from zero), ascending, repeats kept.
  std::vector<double> catalogreaderEspesoresMaterial(const core::Value& idMaterial = 1) const;
  // The supplier's insulation, board and finish products in the row order, texts in the reader's
  // language, icons from the state's listadoIconos.
  std::vector<std::shared_ptr<addon::Producto>> catalogreaderAislamientos() const;
  std::vector<std::shared_ptr<addon::ProductoPlaca>> catalogreaderPlacas() const;
  std::vector<std::shared_ptr<addon::ProductoAcabado>> catalogreaderAcabados() const;

  // --- envelope combinations and their prices ---
  // Every row of the combination table, whatever its supplier, in ascending ID: the solution
  // template `solucionDeId` gives for the row's `solucion` (null for none) and the state's
  // insulation, board and finish records of the row's IDs (null where the row has none or names no
  // loaded record). A row is never dropped.
  std::vector<std::shared_ptr<addon::RelacionSolucionAislamientoPlacaAcabado>>
  catalogreaderRelacionSolucionAislamientoPlacaAcabado(
      const std::function<core::Value(const core::Value& idSolucion)>& solucionDeId) const;
  // One price record per combination row pointing to a price row of the supplier: price rows in
  // ascending ID, the combination rows of each in query order.
  std::vector<std::shared_ptr<addon::PrecioSolucionAislamiento>> leerPreciosSolucionEnvolvente() const;

  // --- glazing: selection rules, glasses, frames, airtightness classes, pair prices ---
  // All in the row order (the glasses: ascending FS, then ID).
  std::vector<std::shared_ptr<addon::CaracteristicasSeleccionVidrioResidencial>>
  catalogreaderCaracteristicasSeleccionVidriosResidencial() const;
  std::vector<std::shared_ptr<addon::CaracteristicasSeleccionVidrioTerciario>>
  catalogreaderCaracteristicasSeleccionVidriosTerciario() const;
  // Every glass of the supplier with the rules of one program taken from the state's rule list of
  // that program ("Residencial"; any other text is the tertiary program) and its icons.
  std::vector<std::shared_ptr<addon::ProductoVidrio>> catalogreaderVidrios(std::string_view programa = "") const;
  // Frames with the glazing solutions their `solucion` text lists ("[3,4]"). A frame listing none
  // ("[]" or blank) gets an empty list and a warning on the catalogue's log; any other piece that is
  // not a whole number is a core::FileError naming the frame.
  std::vector<std::shared_ptr<addon::ProductoMarco>> catalogreaderMarcos() const;
  std::vector<std::shared_ptr<addon::CalidadHueco>> catalogreaderCalidadHuecos() const;
  std::vector<std::shared_ptr<addon::PrecioSolucionHueco>> leerPreciosSolucionHueco() const;

  // --- the whole catalogue ---
  // Runs the readers in their fixed order of twenty steps (supplier, default prices, version, icons,
  // solution types, insulation templates, insulation, board and finish products, envelope prices and
  // combinations, the glasses' rules of both programs, residential and tertiary glasses and the two
  // together, frames, glass-and-frame prices, window templates, airtightness classes), storing each
  // result in the state at once. The first failing step stops the load: the members stored before
  // keep their new values, the others what they held. Texts that lost characters are logged once.
  // Every query of the load runs on one connection to the catalogue file, closed when the load ends.
  void getInformacionBD();

 private:
  // The rows of a table whose `proveedor` is the state's supplier, in the catalogue row order.
  std::vector<FilaCatalogo> filasProveedorOrdenadas(std::string_view tabla) const;
  // catalogreaderVidrios of the glass rows `filas` (filasProveedorOrdenadas): a load reads them
  // once for both programs. `deOtroPrograma`: the glasses of the same rows read for the other
  // program, whose texts, figures and icons each glass takes as they are; only its rules are read.
  std::vector<std::shared_ptr<addon::ProductoVidrio>> vidriosDe(
      const std::vector<FilaCatalogo>& filas, std::string_view programa,
      const std::vector<std::shared_ptr<addon::ProductoVidrio>>* deOtroPrograma = nullptr) const;
  // A text column in the reader's language.
  std::string textoIdioma(const FilaCatalogo& fila, std::string_view columna) const;
  // The rows of a relation table whose column equals `valor`, in query order.
  std::vector<FilaCatalogo> filasDe(std::string_view tabla, std::string_view columna, const core::Value& valor) const;
  // The type of a solution row (see catalogreaderSolucionesAislamiento); none for one left out.
  std::optional<addon::TipoSolucion> tipoDeSolucion(const FilaCatalogo& fila) const;

  // The first row of a table whose column equals the value; a core::FileError when there is none.
  FilaCatalogo primeraFila(std::string_view tabla, std::string_view columna, const core::Value& valor) const;

  BaseCatalogo base_;
  std::string idioma_;
  std::string fabricante_;
  TextosRecortados* recortados_ = nullptr;
  // The connection of the load under way; null: each query opens the file.
  ConexionCatalogo* conexion_ = nullptr;
  bool unaLectura_ = false;
};

// Loads the catalogue file `archivo` as the add-on's start-up loads its own (getInformacionBD, in
// the language `idioma`, for the maker word `fabricante`), into a state and an auxiliary project of
// its own that are then dropped: the add-on's state and records stay as they are. What keeps the
// load from finishing is thrown as a core::FileError naming `nombrado` (a file the user can find;
// empty: `archivo`), with the loader's cause; so is a load the add-on's steps could not use, naming
// the table: one that gives none of the maker's insulation solutions, insulation products, glasses,
// frames or window solutions; none of its products in a combination of one of its insulation
// solutions, or none of the boards or finishes those combinations name, or no thickness to any of
// their products that take theirs from the catalogue, or a price to none of them; no airtightness
// class or no priced glass and frame pair where a window solution takes a frame; no rule offering
// any glass in the program (dwellings, tertiary buildings) a window solution serves.
void compruebaCatalogo(const std::filesystem::path& archivo, const std::string& idioma,
                       const std::string& fabricante = "Norvane", const std::filesystem::path& nombrado = {});

// The ID of the first of the state's solution types whose type text (not its display name) is
// `nombreTipoSolucion`; none when no type has it.
std::optional<std::int64_t> getIDTipoSolucionSegunNombre(std::string_view nombreTipoSolucion = "");

// Whether the catalogue server says `versionActual` is the current catalogue version: a GET of
// `server`/esLaVersionActual/<maker>/<version> (both parts percent-encoded) answered with exactly
// "True". When the server cannot be asked or answers with an error status, the failure is logged at
// warning level with its cause and the catalogue counts as current (true).
bool esLaVersionActual(const std::string& server, std::string_view fabricanteVersionComplemento,
                       const core::Value& versionActual, const http::Opciones& opciones = {});
// The same for the add-on: the fixed data's server and maker word, the state's `versionActual`.
bool OnComprobarVersionActual(const addon::fixeddata::DatosFijos& fijos, const http::Opciones& opciones = {});

}  // namespace catalog
