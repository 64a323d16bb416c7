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

// The members of LocalidadTarvo, by handle.
struct LocalidadTarvoCampos {
  static constexpr orm::Text nombre{"nombre"};
  static constexpr orm::TextChoice HE1{"HE1"};
  static constexpr orm::TextChoice HE4{"HE4"};
  static constexpr orm::TextChoice NBE{"NBE"};
  static constexpr orm::TextChoice provincia{"provincia"};
};

// A municipality the host knows, with its climate zones; filled once at load.
class LocalidadTarvo : public Model, public LocalidadTarvoCampos {
  ORM_RECORD(LocalidadTarvo, Model)

 public:
  using Model::Model;
  static void schema(orm::ClassBuilder& b);
  // Fills the registry from the host's location list (the module's own by default): one record per
  // municipality name and province. A row that lacks a position read ends the fill with a
  // core::FileError saying where; the records made before it stay.
  static void create(const tarvo::Localizacion& localizacion = instanciaClaseLocalizacionTarvo());
  // "Municipio: " and the name without its characters outside ASCII.
  std::string repr() const override;
};

// The work behind InstalacionesAuxiliar, for any owner of installations (a project or an
// installations measure). Lists hold the owner's own installation records, never copies.
namespace instalaciones_auxiliar {

// The installation kinds an owner lists by class (their modes included), in the order of the host
// installation groups 6 to 11.
enum class Clase { ContribucionEnergetica, Iluminacion, AirePrimario, Ventilador, Bomba, TorreRefrigeracion };

// The generators of the owner whose three service flags equal the three given.
core::List porServicio(const Model& owner, bool acs, bool cal, bool ref);
// The six service groups joined in their host order.
core::List termicas(const Model& owner);
// The owner's installations of a kind.
core::List porClase(const Model& owner, Clase clase);
// The floor areas (m²) heated and cooled by the owner's generators: the sums of the covered areas
// over the thermal installations.
double supCal(const Model& owner);
double supRef(const Model& owner);
// Whether the owner has its list of installations at all (it may be empty).
bool tieneInstalaciones(const Model& owner);
// The host rows of the installations given; the ones that cannot be written are reported.
core::List filasSegunTipo(Model& owner, const core::List& instalaciones);
// The twelve host installation groups.
Value filas(Model& owner);

}  // namespace instalaciones_auxiliar

// The members of InstalacionesAuxiliar, by handle.
struct InstalacionesAuxiliarCampos {
  static constexpr orm::Computed<double> supCal{"supCal"};
  static constexpr orm::Computed<double> supRef{"supRef"};
  static constexpr orm::Computed<core::Value> instalacionesTermicas{"instalacionesTermicas"};
  static constexpr orm::Computed<core::Value> instalacionesSoloACS{"instalacionesSoloACS"};
  static constexpr orm::Computed<core::Value> instalacionesSoloCal{"instalacionesSoloCal"};
  static constexpr orm::Computed<core::Value> instalacionesSoloRef{"instalacionesSoloRef"};
  static constexpr orm::Computed<core::Value> instalacionesClima{"instalacionesClima"};
  static constexpr orm::Computed<core::Value> instalacionesMixto2{"instalacionesMixto2"};
  static constexpr orm::Computed<core::Value> instalacionesMixto3{"instalacionesMixto3"};
  static constexpr orm::Computed<core::Value> contribucionesEnergeticas{"contribucionesEnergeticas"};
  static constexpr orm::Computed<core::Value> instalacionesIluminacion{"instalacionesIluminacion"};
  static constexpr orm::Computed<core::Value> instalacionesAirePrimario{"instalacionesAirePrimario"};
  static constexpr orm::Computed<core::Value> ventiladores{"ventiladores"};
  static constexpr orm::Computed<core::Value> bombas{"bombas"};
  static constexpr orm::Computed<core::Value> torresRefrigeracion{"torresRefrigeracion"};
  static constexpr orm::Computed<bool> tieneInstalaciones{"tieneInstalaciones"};
};

// What projects and installation measures share to list and export their installations.
template <class Base>
class InstalacionesAuxiliarMix : public Base, public InstalacionesAuxiliarCampos {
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
    return porClase(instalaciones_auxiliar::Clase::ContribucionEnergetica);
  }
  core::List instalacionesIluminacion() const { return porClase(instalaciones_auxiliar::Clase::Iluminacion); }
  core::List instalacionesAirePrimario() const { return porClase(instalaciones_auxiliar::Clase::AirePrimario); }
  core::List ventiladores() const { return porClase(instalaciones_auxiliar::Clase::Ventilador); }
  core::List bombas() const { return porClase(instalaciones_auxiliar::Clase::Bomba); }
  core::List torresRefrigeracion() const { return porClase(instalaciones_auxiliar::Clase::TorreRefrigeracion); }
  // Floor areas (m²) heated and cooled by the owner's generators.
  double supCal() const { return instalaciones_auxiliar::supCal(*this); }
  double supRef() const { return instalaciones_auxiliar::supRef(*this); }

  // The host installation arrays: twelve groups of host installation rows. Installations that
  // cannot be written (validation errors, a measure's installation in a project, a generator whose
  // services no group holds) are appended to the project's `erroresExportacion`.
  Value getArrayAplicacionTarvoInstalaciones() { return instalaciones_auxiliar::filas(*this); }
  core::List getArrayAplicacionTarvoInstalacionesSegunTipo(
      const core::List& listaInstalacionesInterfazTarvoSegunTipo = {}) {
    return instalaciones_auxiliar::filasSegunTipo(*this, listaInstalacionesInterfazTarvoSegunTipo);
  }

  // Whether the owner has its list of installations at all (it may be empty).
  bool tieneInstalaciones() const { return instalaciones_auxiliar::tieneInstalaciones(*this); }

 private:
  core::List porClase(instalaciones_auxiliar::Clase clase) const {
    return instalaciones_auxiliar::porClase(*this, clase);
  }
};

ORM_CHAIN_CLASS(InstalacionesAuxiliar, InstalacionesAuxiliarMix);

class Proyecto;
class PreciosEnergia;
class DatosInforme;
class DatosCliente;
class DatosCertificador;
class DatosAdministrativos;
class DatosGenerales;
class InformacionExtra;
class PatronSombra;
class SistemaConstructivo;
class PuenteTermico;
template <class Base>
class ConjuntoMedidaMejoraMix;

// The members of Proyecto, by handle. Zones, elements, openings and installations are of many
// classes whose C++ chains share no base but the record itself.
struct ProyectoCampos {
  static constexpr orm::Link<Tarvo> tarvo{"tarvo"};
  static constexpr orm::Text localidad{"localidad"};
  static constexpr orm::TextChoice programa{"programa"};
  static constexpr orm::Real numeroVersion{"numeroVersion"};
  static constexpr orm::TextChoice tipoEdificio{"tipoEdificio"};
  static constexpr orm::TextChoice perfilDeUso{"perfilDeUso"};
  static constexpr orm::TextChoice provincia{"provincia"};
  static constexpr orm::Real superficie{"superficie"};
  static constexpr orm::TextChoice HE1{"HE1"};
  static constexpr orm::TextChoice HE4{"HE4"};
  static constexpr orm::TextChoice NBE{"NBE"};
  static constexpr orm::Real alturaMediaLibre{"alturaMediaLibre"};
  static constexpr orm::Real numeroPlantas{"numeroPlantas"};
  static constexpr orm::Real consumoDiarioACS{"consumoDiarioACS"};
  static constexpr orm::Real ventilacion{"ventilacion"};
  static constexpr orm::TextChoice CTE2020_tipoComprobacion{"CTE2020_tipoComprobacion"};
  static constexpr orm::Bool CTE2020_seHanReformadoLasInstalacionesTermicas{
      "CTE2020_seHanReformadoLasInstalacionesTermicas"};
  static constexpr orm::Bool CTE2020_cumple{"CTE2020_cumple"};
  static constexpr orm::Bool CTE2020_cumpleHE0{"CTE2020_cumpleHE0"};
  static constexpr orm::Bool CTE2020_cumpleHE1{"CTE2020_cumpleHE1"};
  static constexpr orm::Bool CTE2020_cumpleHE0_enPrimNoRen{"CTE2020_cumpleHE0_enPrimNoRen"};
  static constexpr orm::Real CTE2020_HE0_enPrimNoRen{"CTE2020_HE0_enPrimNoRen"};
  static constexpr orm::Real CTE2020_HE0_enPrimNoRenLimite{"CTE2020_HE0_enPrimNoRenLimite"};
  static constexpr orm::Bool CTE2020_cumpleHE0_enPrimTotal{"CTE2020_cumpleHE0_enPrimTotal"};
  static constexpr orm::Real CTE2020_HE0_enPrimTotal{"CTE2020_HE0_enPrimTotal"};
  static constexpr orm::Real CTE2020_HE0_enPrimTotalLimite{"CTE2020_HE0_enPrimTotalLimite"};
  static constexpr orm::Bool CTE2020_cumpleHE1_ULimite{"CTE2020_cumpleHE1_ULimite"};
  static constexpr orm::Bool CTE2020_cumpleHE1_KLimite{"CTE2020_cumpleHE1_KLimite"};
  static constexpr orm::Real CTE2020_HE1_K{"CTE2020_HE1_K"};
  static constexpr orm::Real CTE2020_HE1_KLimite{"CTE2020_HE1_KLimite"};
  static constexpr orm::Bool CTE2020_cumpleHE1_controlSolar{"CTE2020_cumpleHE1_controlSolar"};
  static constexpr orm::Real CTE2020_HE1_controlSolar{"CTE2020_HE1_controlSolar"};
  static constexpr orm::Real CTE2020_HE1_controlSolarLimite{"CTE2020_HE1_controlSolarLimite"};
  static constexpr orm::Bool CTE2020_cumpleHE1_permeabilidadAire{"CTE2020_cumpleHE1_permeabilidadAire"};
  static constexpr orm::Bool CTE2020_cumpleHE1_relacionCambioAire{"CTE2020_cumpleHE1_relacionCambioAire"};
  static constexpr orm::Real CTE2020_HE1_relacionCambioAire{"CTE2020_HE1_relacionCambioAire"};
  static constexpr orm::Real CTE2020_HE1_relacionCambioAireLimite{"CTE2020_HE1_relacionCambioAireLimite"};
  static constexpr orm::Bool CTE2020_cumpleHS1_condensacionesIntersticiales{
      "CTE2020_cumpleHS1_condensacionesIntersticiales"};
  // A choice among numbers (W/m²) and null.
  static constexpr orm::Any umbralActivacionProteccionSolar{"umbralActivacionProteccionSolar"};
  static constexpr orm::TextChoice colorPersiana{"colorPersiana"};
  static constexpr orm::Real desnivelSobreCapitalProvincia{"desnivelSobreCapitalProvincia"};
  static constexpr orm::Real tasaRenovacionEstimadaMedida{"tasaRenovacionEstimadaMedida"};
  static constexpr orm::Text idReporte{"idReporte"};
  // Host byte texts, host objects and values that may be null stay values.
  static constexpr orm::Computed<core::Value> version{"version"};
  static constexpr orm::Computed<core::Value> normativaVigente{"normativaVigente"};
  static constexpr orm::Computed<bool> casoValido{"casoValido"};
  static constexpr orm::Computed<core::Value> rutaArchivo{"rutaArchivo"};
  static constexpr orm::Computed<std::string> rutaInformeCertificacion{"rutaInformeCertificacion"};
  static constexpr orm::Computed<core::Value> datosEdificio{"datosEdificio"};
  static constexpr orm::Computed<core::Value> resultados{"resultados"};
  static constexpr orm::Computed<core::Value> resultadosEdifRef{"resultadosEdifRef"};
  // Listings are lists of records; areas in m², volume in m³, power in W, load in W/m².
  static constexpr orm::Computed<core::Value> listadoFachadas{"listadoFachadas"};
  static constexpr orm::Computed<double> superficieBrutaFachadas{"superficieBrutaFachadas"};
  static constexpr orm::Computed<double> superficieNetaFachadas{"superficieNetaFachadas"};
  static constexpr orm::Computed<core::Value> listadoCubiertas{"listadoCubiertas"};
  static constexpr orm::Computed<double> superficieBrutaCubiertas{"superficieBrutaCubiertas"};
  static constexpr orm::Computed<double> superficieNetaCubiertas{"superficieNetaCubiertas"};
  static constexpr orm::Computed<core::Value> listadoSuelos{"listadoSuelos"};
  static constexpr orm::Computed<double> superficieSuelos{"superficieSuelos"};
  static constexpr orm::Computed<core::Value> listadoSuelosTerreno{"listadoSuelosTerreno"};
  static constexpr orm::Computed<double> superficieSuelosTerreno{"superficieSuelosTerreno"};
  static constexpr orm::Computed<core::Value> listadoSuelosAire{"listadoSuelosAire"};
  static constexpr orm::Computed<double> superficieSuelosAire{"superficieSuelosAire"};
  static constexpr orm::Computed<core::Value> listadoParticionesInterioresVerticales{
      "listadoParticionesInterioresVerticales"};
  static constexpr orm::Computed<double> superficieParticionesInterioresVerticales{
      "superficieParticionesInterioresVerticales"};
  static constexpr orm::Computed<core::Value> listadoParticionesInterioresHorizontalesSuperiores{
      "listadoParticionesInterioresHorizontalesSuperiores"};
  static constexpr orm::Computed<double> superficieParticionesInterioresHorizontalesSuperiores{
      "superficieParticionesInterioresHorizontalesSuperiores"};
  static constexpr orm::Computed<core::Value> listadoParticionesInterioresHorizontalesInferiores{
      "listadoParticionesInterioresHorizontalesInferiores"};
  static constexpr orm::Computed<double> superficieParticionesInterioresHorizontalesInferiores{
      "superficieParticionesInterioresHorizontalesInferiores"};
  static constexpr orm::Computed<core::Value> listadoParticionesInterioresHorizontales{
      "listadoParticionesInterioresHorizontales"};
  static constexpr orm::Computed<double> superficieEnvolvente{"superficieEnvolvente"};
  static constexpr orm::Computed<double> superficieEnvolventeEnContactoConAire{"superficieEnvolventeEnContactoConAire"};
  static constexpr orm::Computed<double> superficieNetaEnvolvente{"superficieNetaEnvolvente"};
  static constexpr orm::Computed<double> superficieNetaEnvolventeAire{"superficieNetaEnvolventeAire"};
  static constexpr orm::Computed<double> superficie_envolvente{"superficie_envolvente"};
  static constexpr orm::Computed<double> superficieHuecos{"superficieHuecos"};
  static constexpr orm::Computed<double> permeabilidadMediaHuecos{"permeabilidadMediaHuecos"};
  static constexpr orm::Computed<double> volumen{"volumen"};
  static constexpr orm::Computed<double> compacidad{"compacidad"};
  static constexpr orm::Computed<double> potenciaIluminacion{"potenciaIluminacion"};
  static constexpr orm::Computed<double> potenciaInstaladaIluminacion{"potenciaInstaladaIluminacion"};
  static constexpr orm::Computed<double> cargaInterna{"cargaInterna"};
  static constexpr orm::Computed<core::Value> ccaa{"ccaa"};
  static constexpr orm::Computed<bool> estaEnCanarias{"estaEnCanarias"};
  static constexpr orm::Computed<bool> esExtrapeninsular{"esExtrapeninsular"};
  static constexpr orm::Computed<core::Value> HE1invierno{"HE1invierno"};
  static constexpr orm::Computed<core::Value> mensajeAvisoDatosEdificio{"mensajeAvisoDatosEdificio"};
  static constexpr orm::Computed<bool> casoValidoAFaltaInstalaciones{"casoValidoAFaltaInstalaciones"};
  static constexpr orm::Related<FamiliaZona> zonas{"zonas"};
  static constexpr orm::Related<PatronSombra> patronesSombra{"patronesSombra"};
  static constexpr orm::Related<SistemaConstructivo> sistemasConstructivos{"sistemasConstructivos"};
  static constexpr orm::Related<FamiliaCerramiento> cerramientos{"cerramientos"};
  static constexpr orm::Related<PuenteTermico> puentesTermicos{"puentesTermicos"};
  static constexpr orm::RelatedOne<DatosAdministrativos> datosAdministrativos{"datosAdministrativos"};
  static constexpr orm::Related<ConjuntoMedidaMejoraMix<orm::Model>> conjuntos{"conjuntos"};
  static constexpr orm::RelatedOne<ConjuntoMedidaMejoraMix<orm::Model>> conjuntoMejora{"conjuntoMejora"};
  static constexpr orm::Related<FamiliaHueco> huecos{"huecos"};
  static constexpr orm::Related<FamiliaInstalacion> instalaciones{"instalaciones"};
  static constexpr orm::RelatedOne<PreciosEnergia> preciosEnergia{"preciosEnergia"};
  static constexpr orm::RelatedOne<DatosCertificador> datosCertificador{"datosCertificador"};
  static constexpr orm::RelatedOne<DatosGenerales> datosGenerales{"datosGenerales"};
  static constexpr orm::RelatedOne<DatosCliente> datosCliente{"datosCliente"};
  static constexpr orm::RelatedOne<DatosInforme> datosInforme{"datosInforme"};
  static constexpr orm::Related<InformacionExtra> informacionExtra{"informacionExtra"};
  // What an export could not write, and the hourly results of the ISO 52016 calculation.
  static constexpr orm::Any erroresExportacion{"erroresExportacion"};
  static constexpr orm::Any resultadoIso52016Horario{"resultadoIso52016Horario"};
};

template <class Base>
class ProyectoMix : public Base, public ProyectoCampos {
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
  // The project's host arrays; UserDataError when the link has been cleared.
  Tarvo& tarvo() const;
  // A new project built from a deep copy of this one's host arrays by the base-case import; no
  // record of this project is shared or copied. Takes no named values (core::TypeError otherwise).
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
  // for a file name first. UserDataError when the project has no file path.
  std::string rutaInforme(const Value& fabricante = "") const;
  // "<folder>\<stem>.pdf" beside the host project file; the host's documents folder and
  // "informeCalificacion.pdf" for a project without a file name.
  std::string rutaInformeCertificacion() const;
  // The host rating object; UserDataError "El proyecto aún no se ha calificado" before a rating.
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

 private:
  core::List listado(std::string_view tipo, std::optional<std::string_view> enContactoCon) const;
  // The satellite record the project holds under `h`; UserDataError naming it when it has none.
  template <class T>
  T& satelite(const orm::RelatedOne<T>& h) const;
  Comprobacion comprobar(const Model& registro, const Kwargs& kw, std::string_view cabecera) const;
  orm::Messages validadorZona(const orm::TextChoice& propia, const orm::TextChoice& registrada) const;
};

template <class T>
T& Proyecto::satelite(const orm::RelatedOne<T>& h) const {
  if (T* s = related(h)) return *s;
  throw core::UserDataError("Falta el dato «" + label(h) + "»");
}

// The member `nombre` of a host object (the host rating object, its results): FileError saying
// where when the host gave another kind of value or an object without it.
const Value& miembroHost(const Value& objeto, std::string_view nombre, std::string_view donde);

// The description of a project as JSON text, for a program to print or store. Byte texts the host
// gave in its own code page are written as the characters they stand for.
std::string textoDescripcionJson(const Proyecto& proyecto, const Value& versionComplemento = "",
                                 bool guardarInfoCasoBase = false, bool guardarInfoEnvolvente = false,
                                 bool guardarInfoInstalaciones = false, bool guardarResultados = true);

// The opaque element class of a host envelope row, chosen by its family (position 1), its
// definition mode (position 8) and its contact (last item); null for a row of a class with a
// reader of its own (floors on the ground, party walls) or of no known class.
const orm::ClassInfo* claseCerramientoTarvo(const Value& fila);

}  // namespace model
