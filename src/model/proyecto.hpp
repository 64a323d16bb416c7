// The municipality registry, the installations listing base and `Proyecto`, the root of the
// building model.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "core/xml.hpp"
#include "model/models.hpp"
#include "model/tarvo.hpp"

namespace model {

// A municipality the host knows, with its climate zones; filled once at load.
class LocalidadTarvo : public Model {
  ORM_RECORD(LocalidadTarvo, Model)

 public:
  using Model::Model;
  static void schema(orm::ClassBuilder& b);
  // Fills the registry from the host's location list (the module's own by default): one record per
  // municipality name and province.
  static void create(const tarvo::Localizacion& localizacion = instanciaClaseLocalizacionTarvo());
  // "Municipio: " and the name without its characters outside ASCII.
  std::string repr() const override;
};

// The work behind InstalacionesAuxiliar, for any owner of installations (a project or an
// installations measure). Lists hold the owner's own installation records, never copies.
namespace instalaciones_auxiliar {

// The generators of the owner whose three service flags equal the three given.
core::List porServicio(const Model& owner, bool acs, bool cal, bool ref);
// The six service groups joined in their host order.
core::List termicas(const Model& owner);
// The owner's installations of a class (its modes included).
core::List porClase(const Model& owner, std::string_view clase);
// The sum of a covered-area field over the thermal installations.
double sumaSuperficies(const Model& owner, std::string_view campo);
// The host rows of the installations given; the ones that cannot be written are reported.
core::List filasSegunTipo(Model& owner, const core::List& instalaciones);
// The twelve host installation groups.
Value filas(Model& owner);
std::optional<Value> computed(const Model& owner, std::string_view name);

}  // namespace instalaciones_auxiliar

// What projects and installation measures share to list and export their installations.
template <class Base>
class InstalacionesAuxiliarMix : public Base {
  ORM_LEVEL(InstalacionesAuxiliar, Base)

 public:
  using Base::Base;

  core::List getInstalacionesSgServicio(bool cubreServicioACS = false, bool cubreServicioCal = false,
                                        bool cubreServicioRef = false) const {
    return instalaciones_auxiliar::porServicio(*this, cubreServicioACS, cubreServicioCal, cubreServicioRef);
  }
  core::List instalacionesSoloACS() const { return getInstalacionesSgServicio(true, false, false); }
  core::List instalacionesSoloCal() const { return getInstalacionesSgServicio(false, true, false); }
  core::List instalacionesSoloRef() const { return getInstalacionesSgServicio(false, false, true); }
  core::List instalacionesClima() const { return getInstalacionesSgServicio(false, true, true); }
  core::List instalacionesMixto2() const { return getInstalacionesSgServicio(true, true, false); }
  core::List instalacionesMixto3() const { return getInstalacionesSgServicio(true, true, true); }
  core::List instalacionesTermicas() const { return instalaciones_auxiliar::termicas(*this); }
  core::List contribucionesEnergeticas() const {
    return instalaciones_auxiliar::porClase(*this, "ContribucionEnergetica");
  }
  core::List instalacionesIluminacion() const { return instalaciones_auxiliar::porClase(*this, "Iluminacion"); }
  core::List instalacionesAirePrimario() const { return instalaciones_auxiliar::porClase(*this, "AirePrimario"); }
  core::List ventiladores() const { return instalaciones_auxiliar::porClase(*this, "Ventilador"); }
  core::List bombas() const { return instalaciones_auxiliar::porClase(*this, "Bomba"); }
  core::List torresRefrigeracion() const { return instalaciones_auxiliar::porClase(*this, "TorreRefrigeracion"); }
  // Floor areas (m²) heated and cooled by the owner's generators.
  double supCal() const { return instalaciones_auxiliar::sumaSuperficies(*this, "supCal"); }
  double supRef() const { return instalaciones_auxiliar::sumaSuperficies(*this, "supRef"); }

  // The host installation arrays: twelve groups of host installation rows. Installations that
  // cannot be written (validation errors, a measure's installation in a project, a generator whose
  // services no group holds) are appended to the project's `erroresExportacion`.
  Value getArrayAplicacionTarvoInstalaciones() { return instalaciones_auxiliar::filas(*this); }
  core::List getArrayAplicacionTarvoInstalacionesSegunTipo(
      const core::List& listaInstalacionesInterfazTarvoSegunTipo = {}) {
    return instalaciones_auxiliar::filasSegunTipo(*this, listaInstalacionesInterfazTarvoSegunTipo);
  }

  // Whether the owner has its list of installations at all (it may be empty).
  bool tieneInstalaciones() const { return this->hasPlain("instalaciones"); }

 protected:
  std::optional<Value> computed(std::string_view name) const override {
    if (auto v = instalaciones_auxiliar::computed(*this, name)) return v;
    return Base::computed(name);
  }
};

ORM_CHAIN_CLASS(InstalacionesAuxiliar, InstalacionesAuxiliarMix);

template <class Base>
class ProyectoMix : public Base {
  ORM_LEVEL(Proyecto, Base)

 public:
  using Base::Base;
};

// A verdict of a data check and the text that explains it to the user (empty when correct).
using Comprobacion = std::pair<bool, std::string>;

// Where a project description takes the current time and the computer's time zone from; tests put
// their own in place. `zonaHoraria` may throw: the description then names "Europe/Paris".
struct FuentesTiempo {
  std::function<std::chrono::system_clock::time_point()> ahora;
  std::function<std::string()> zonaHoraria;
};
FuentesTiempo& fuentesTiempoDescripcion();

// One energy-certification project: the root of the building model. Construction makes its
// `tarvo` and its six satellites (energy prices, report data, client, certifier, administrative
// and general data). Derived quantities are computed from the live records at every read.
class Proyecto : public orm::Chain<ProyectoMix, InstalacionesAuxiliarMix> {
  ORM_SCHEMA(Proyecto)

 public:
  using Base = orm::Chain<ProyectoMix, InstalacionesAuxiliarMix>;
  explicit Proyecto(Init init);
  static void schema(orm::ClassBuilder& b);

  // "Proyecto: " and the building's name without its characters outside ASCII, or
  // "Proyecto sin datosAdministrativos: " and the id.
  std::string repr() const override;

  // --- the record ---
  Tarvo& tarvo() const;
  // A new project built from a deep copy of this one's host arrays by the base-case import; no
  // record of this project is shared or copied. Takes no named values.
  Proyecto* duplicar(const Kwargs& kw = {}) override;
  // Appends a host measure group to the host arrays' measure groups, as it is.
  void annadirConjunto(const Value& objetoTarvo = Value());
  // Empties the registry of every class of the building model but Proyecto and LocalidadTarvo.
  // Records are not deleted and keep their links.
  static void resetTodosObjetos();

  // --- exchange with the host arrays ---
  // Writes the building model into a re-initialised `tarvo`, collecting what cannot be written
  // in `erroresExportacion`.
  void exportarAAplicacionTarvo();
  // Fills the project from its own `tarvo`: version number and program first, then the
  // calculation data.
  void importarDeTarvoCasoBaseDatosMinimosParaCalculo();

  // --- host-derived properties, rating and report paths ---
  // "Tarvov2.3 Residencial" and its tertiary twins as cp1252 byte texts; null for another program.
  Value version() const;
  Value normativaVigente() const;
  bool casoValido() const;
  Value rutaArchivo() const;
  // "<folder>\<stem>_<fabricante>.pdf" beside the host project file; the maker's name is made fit
  // for a file name first. Throws core::TypeError when the project has no file path.
  std::string rutaInforme(const Value& fabricante = "") const;
  // "<folder>\<stem>.pdf" beside the host project file; the host's documents folder and
  // "informeCalificacion.pdf" for a project without a file name.
  std::string rutaInformeCertificacion() const;
  Value datosEdificio() const;
  Value resultados() const;
  Value resultadosEdifRef() const;
  void calculoCalificacion();
  void exportarYCalculoCalificacion();

  // --- envelope areas and element listings (m², m³, W) ---
  core::List listadoFachadas() const;
  core::List listadoCubiertas() const;
  core::List listadoSuelos() const;
  core::List listadoSuelosTerreno() const;
  core::List listadoSuelosAire() const;
  core::List listadoParticionesInterioresVerticales() const;
  core::List listadoParticionesInterioresHorizontalesSuperiores() const;
  core::List listadoParticionesInterioresHorizontalesInferiores() const;
  core::List listadoParticionesInterioresHorizontales() const;
  double superficieBrutaFachadas() const;
  double superficieNetaFachadas() const;
  double superficieBrutaCubiertas() const;
  double superficieNetaCubiertas() const;
  double superficieSuelos() const;
  double superficieSuelosTerreno() const;
  double superficieSuelosAire() const;
  double superficieParticionesInterioresVerticales() const;
  double superficieParticionesInterioresHorizontalesSuperiores() const;
  double superficieParticionesInterioresHorizontalesInferiores() const;
  double superficieEnvolvente() const;
  double superficieEnvolventeEnContactoConAire() const;
  double superficieNetaEnvolvente() const;
  double superficieNetaEnvolventeAire() const;
  // Every element but party walls; 0.0 for a project without elements.
  double superficie_envolvente() const;
  double superficieHuecos() const;
  // Area-weighted mean air permeability of the openings (m³/h·m² at 100 Pa); 0.0 without area.
  double permeabilidadMediaHuecos() const;
  core::List listadoHuecosSegunOrientacion(const core::List& orientaciones = {}) const;
  double volumen() const;
  // Volume over envelope area; 0.0 for a project without envelope.
  double compacidad() const;
  Model* getZona(const Value& nombre = "") const;
  double potenciaIluminacion() const;
  double potenciaInstaladaIluminacion() const;
  // W/m²: 0.0 for dwellings, the host's building-load function otherwise.
  double cargaInterna() const;

  // --- climate zones and region facts ---
  orm::Messages validador_HE1() const;
  orm::Messages validador_HE4() const;
  orm::Messages validador_NBE() const;
  Value ccaa() const;
  bool estaEnCanarias() const;
  bool esExtrapeninsular() const;
  // The winter part of the HE1 zone ("alpha", "A" ... "E"), or null.
  Value HE1invierno() const;

  // --- data checks for certification ---
  Comprobacion comprobarDatosParaCertificar() const;
  Comprobacion comprobarDatosGenerales() const;
  Comprobacion comprobarDatosCliente() const;
  Comprobacion comprobarDatosAdministrativos() const;
  Comprobacion comprobarDatosTecnicoCertificador() const;
  Comprobacion comprobarDatosParaInformeCertificacion() const;
  Value mensajeAvisoDatosEdificio() const;
  bool casoValidoAFaltaInstalaciones() const;

  // --- the description of a project ---
  Value getDiccParaJson(const Value& versionComplemento = "", bool guardarInfoCasoBase = false,
                        bool guardarInfoEnvolvente = false, bool guardarInfoInstalaciones = false,
                        bool guardarResultados = true) const;
  Value getDiccParaJson_datosGenerales(const Value& versionComplemento = "", bool guardarInfoCasoBase = false) const;
  Value getDiccParaJson_datosCasoBase(bool guardarInfoEnvolvente = false, bool guardarInfoInstalaciones = false,
                                      bool guardarResultados = true) const;
  Value getDiccParaJson_conjuntos(bool guardarInfoEnvolvente = false, bool guardarInfoInstalaciones = false,
                                  bool guardarResultados = true) const;
  Value getDiccParaJson_datosResultados() const;
  Value getDiccParaJson_datosEnvolvente() const { return Value::makeList(); }
  Value getDiccParaJson_datosInstalaciones() const { return Value::makeList(); }

  // --- roots of the exchange documents ---
  core::xml::Element getRootGbXML() const;
  core::xml::Element getRootXML() const;

 protected:
  std::optional<Value> computed(std::string_view name) const override;
  std::optional<orm::Messages> validador(std::string_view name, const Kwargs& kw) const override;

 private:
  core::List listado(std::string_view tipo, std::optional<std::string_view> enContactoCon) const;
  Model& satelite(std::string_view nombre) const;
  Comprobacion comprobar(const Model& registro, const Kwargs& kw, std::string_view cabecera) const;
  orm::Messages validadorZona(std::string_view campo) const;
};

// The description of a project as JSON text, for a program to print or store. Byte texts the host
// gave in its own code page are written as the characters they stand for.
std::string textoDescripcionJson(const Proyecto& proyecto, const Value& versionComplemento = "",
                                 bool guardarInfoCasoBase = false, bool guardarInfoEnvolvente = false,
                                 bool guardarInfoInstalaciones = false, bool guardarResultados = true);

}  // namespace model
