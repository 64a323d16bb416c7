// `Tarvo`: one host project held as the host's own arrays, and its exchanges with the host.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>
#include <utility>

#include "model/models.hpp"

namespace model {

// The host arrays are plain attributes of the record (no typed fields): `version`, `datosAdmin`,
// `datosGen`, `datosEnvolvente`, `datosInstalaciones`, `listadoConjuntosMMUsuario`, `datosAnalisis`,
// `libreriaVidriosMarcos`, `datosSombras`, `nuevoListadoSombras`, `configuracionInforme`,
// `diccInformacionExtra`, `esEdificioExistente`, `listadoNombresSistemasConstrutivos`,
// `listadoComposicionesCerramientos`, `filename`; later `datosEdificio`, `programa`, `zonas`,
// `versionArchivoGuardado`. Texts in them are the host's cp1252 byte texts. Members hold the very
// lists and objects they were given, never copies.
class Tarvo : public Model {
  ORM_RECORD(Tarvo, Model)

 public:
  explicit Tarvo(Init init);
  static void schema(orm::ClassBuilder& b);

  // Sets every member to its blank value (what construction does).
  void inicializar();
  Value member(std::string_view name) const { return get(name); }

  // --- reading the frame ---
  Value resultados() const;
  Value getTipoEdificio() const;
  Value getNormativaVigente() const;
  bool getCasoValido() const;
  // The version number and the program variant of `version` ("Tarvov2.3 Residencial").
  std::pair<Value, Value> getVersion() const;
  Value listadoCerramientos() const;
  Value listadoHuecos() const;
  Value listadoPuentesTermicos() const;
  Value listadoZonas() const;
  Value listadoInstanciasEnvolvente() const;

  // --- the host project file ---
  void importarDeArchivo(const std::filesystem::path& filename);
  void importarDeFormatoPickle(std::string_view data, std::size_t& pos);
  void saveTarvo(const std::filesystem::path& filename);
  std::string cogerDatosTarvoEnFormatoPickle() const;

  // --- general data, measure groups ---
  Value procesarDatosGeneralesTarvo(const Value& datos);
  core::List filterMedidaMejora(const Kwargs& kw) const;
  void borrarConjunto(const Value& nombreConjunto = "");
  void eliminarInstanciasConjuntos();

  // --- the running host (the main window of the host stand-in) ---
  void importarDeAplicacion();
  void importarDeDatosEdificio(const Value& datosEdificio = Value(), const Value& listadoConjuntosMM = Value(),
                               const Value& datosAnalisisEconomico = Value(), const Value& versionTarvo = "");

  // --- the host rating object ---
  void creaDatosEdificioTarvo();
  void calculoCalificacion();

  // --- loading, closing and recalculating the host's panels ---
  void actualizarPanelDatosAdministrativosTarvo();
  void actualizarPanelDatosGeneralesTarvo();
  void actualizarPatronesSombra();
  void actualizarPanelEnvolvente();
  void actualizarPanelInstalaciones();
  void actualizarPanelGeneracionInforme();
  void actualizarInformacionExtra();
  void actualizarPanelCalificacionEnAplicacionTarvo();
  void actualizarPanelAnalisisEconomicoPreciosEnergiaEnAplicacionTarvo();
  void actualizarPanelAnalisisEconomicoCosteMedidasEnAplicacionTarvo();
  void actualizarPanelMMEnAplicacionTarvo();
  void actualizarPanelAnalisisEconomicoEnAplicacionTarvo();
  void actualizarPanelesCasoBaseAplicacionTarvo();
  void actualizarTodosLosPanelesEnAplicacionTarvo();
  void cerrarPanelCalificacionEnAplicacionTarvo();
  void cerrarPanelMMEnAplicacionTarvo();
  void cerrarPanelAnalisisEconomicoEnAplicacionTarvo();
  void recalcularMMYActualizarPanel();
  void recalcularAnalisisEconomicoYActualizarPanel();
  void abrirProyectoNuevoEnBlancoEnAplicacionTarvo();
};

}  // namespace model
