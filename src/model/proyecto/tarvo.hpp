// `Tarvo`: one host project held as the host's own arrays, and its exchanges with the host.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "model/proyecto/models.hpp"

namespace tarvo {
class ObjetoCalificacion;
}  // namespace tarvo

namespace model {

// The host arrays are plain attributes of the record (no typed fields): `version`, `datosAdmin`,
// `datosGen`, `datosEnvolvente`, `datosInstalaciones`, `listadoConjuntosMMUsuario`, `datosAnalisis`,
// `libreriaVidriosMarcos`, `datosSombras`, `nuevoListadoSombras`, `configuracionInforme`,
// `diccInformacionExtra`, `esEdificioExistente`, `listadoNombresSistemasConstrutivos`,
// `listadoComposicionesCerramientos`, `filename`; later `datosEdificio`, `programa`, `zonas`,
// `versionArchivoGuardado`. Texts in them are the host's cp1252 byte texts. Members hold the very
// lists and objects they were given, never copies. Everything it asks of the host goes through
// the current host (`tarvo::host()`).
class Tarvo : public orm::Record<Tarvo, RegistroModelo> {
  ORM_SCHEMA(Tarvo)

 public:
  core::Mensaje nombreParaElUsuario() const override {
    return core::Mensaje(core::traducible("los datos del proyecto en Tarvo"));
  }
  using H = orm::Of<Tarvo>;
  static constexpr H::RelatedOne<> proyecto{"proyecto"};
  // The host arrays and members the record holds.
  static constexpr H::Any version{"version"};
  static constexpr H::Any programa{"programa"};
  static constexpr H::Any filename{"filename"};
  static constexpr H::Any esEdificioExistente{"esEdificioExistente"};
  static constexpr H::Any datosGen{"datosGen"};
  // The general data as the running host's panel gave them (its texts), before the numbers of
  // `datosGen` were read from them: what a file of the project's building holds. Only a project read
  // from the running host has it (a project file's `datosGen` is already the panel's texts).
  static constexpr H::Any datosGenDelPanel{"datosGenDelPanel"};
  static constexpr H::Any datosAdmin{"datosAdmin"};
  static constexpr H::Any datosEnvolvente{"datosEnvolvente"};
  static constexpr H::Any datosInstalaciones{"datosInstalaciones"};
  static constexpr H::Any datosAnalisis{"datosAnalisis"};
  static constexpr H::Any datosEdificio{"datosEdificio"};
  static constexpr H::Any datosSombras{"datosSombras"};
  static constexpr H::Any nuevoListadoSombras{"nuevoListadoSombras"};
  static constexpr H::Any configuracionInforme{"configuracionInforme"};
  static constexpr H::Any diccInformacionExtra{"diccInformacionExtra"};
  static constexpr H::Any libreriaVidriosMarcos{"libreriaVidriosMarcos"};
  static constexpr H::Any listadoComposicionesCerramientos{"listadoComposicionesCerramientos"};
  static constexpr H::Any listadoConjuntosMMUsuario{"listadoConjuntosMMUsuario"};
  static constexpr H::Any listadoNombresSistemasConstrutivos{"listadoNombresSistemasConstrutivos"};
  static constexpr H::Any versionArchivoGuardado{"versionArchivoGuardado"};
  static constexpr H::Any zonas{"zonas"};

  explicit Tarvo(Init init);
  static void schema(orm::ClassBuilder& b);

  // Sets every member to its blank value (what construction does).
  void inicializar();
  // The member the record holds, as the very object; InternalError when it holds none (the arrays
  // are there from construction on, so only a fault of the program takes one away).
  Value miembro(const H::Any& h) const;
  // Item i of the host array held in h; FileError naming the array when it is not a list or is too
  // short for the position.
  Value posicion(const H::Any& h, std::size_t i) const;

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
  // The measure groups as a project file keeps them: each group a copy of its own class without
  // what the host's rating left on it (the building rated against, the improved building and its
  // parts), which every import links and rates again. The groups themselves are left as they are.
  static Value gruposParaArchivo(const Value& grupos);

  // --- general data, measure groups ---
  Value procesarDatosGeneralesTarvo(const Value& datos);
  core::List filterMedidaMejora(const Kwargs& kw) const;
  void borrarConjunto(const Value& nombreConjunto = "");
  // Takes that very host group (compared by identity) out of the measure groups; false when they do
  // not hold it. FileError when the measure groups are not a list.
  bool quitarGrupoMedidas(const Value& grupo);
  void eliminarInstanciasConjuntos();

  // --- the running host's main window ---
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

 private:
  // The report settings of a project that has none: five empty texts and two blank dates.
  static Value informeEnBlanco();
  // The zone list of the envelope array (its item 3), when it has one.
  std::optional<Value> zonasDeLaEnvolvente() const;
  // The host rating object held; InternalError before the first build.
  core::ObjectPtr edificioCalificado() const;
  // A member of the host rating object; InternalError when it lacks it (it has not been rated).
  Value resultadoDelEdificio(std::string_view nombre) const;
  // Builds the host rating object from the arrays and keeps it in `datosEdificio`.
  std::shared_ptr<tarvo::ObjetoCalificacion> construirEdificio();
};

// The name the other families' files still spell; it goes once those files name the family class.

}  // namespace model
