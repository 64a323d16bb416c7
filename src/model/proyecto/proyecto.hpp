// The municipality registry, the installations listing base and `Proyecto`, the root of the
// building model.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/xml.hpp"
#include "model/proyecto/busqueda_documentos.hpp"
#include "model/proyecto/models.hpp"
#include "model/proyecto/tarvo.hpp"
#include "tarvo/cifras.hpp"

namespace model {

// The rating program a project is rated with, which sets the building's use.
enum class Programa { Residencial, PequenoTerciario, GranTerciario };

}  // namespace model

template <>
struct orm::Choice<model::Programa> {
  static constexpr ChoiceEntry<model::Programa> entries[] = {{model::Programa::Residencial, "Residencial"},
                                                             {model::Programa::PequenoTerciario, "Pequeño Terciario"},
                                                             {model::Programa::GranTerciario, "Gran Terciario"}};
};

namespace model {

// The kind of CTE 2020 verification a project takes: a new building, an extension of more or less
// than 10 % of its area, a change of use, or a renovation of more or less than 25 % of its
// envelope.
enum class TipoComprobacion {
  EdificioNuevo,
  AmpliacionMas10,
  AmpliacionMenos10,
  CambioUso,
  ReformaMas25Envolvente,
  ReformaMenos25Envolvente
};

}  // namespace model

template <>
struct orm::Choice<model::TipoComprobacion> {
  static constexpr ChoiceEntry<model::TipoComprobacion> entries[] = {
      {model::TipoComprobacion::EdificioNuevo, "edificioNuevo"},
      {model::TipoComprobacion::AmpliacionMas10, "ampliacionMas10"},
      {model::TipoComprobacion::AmpliacionMenos10, "ampliacionMenos10"},
      {model::TipoComprobacion::CambioUso, "cambioUso"},
      {model::TipoComprobacion::ReformaMas25Envolvente, "reformaMas25Envolvente"},
      {model::TipoComprobacion::ReformaMenos25Envolvente, "reformaMenos25Envolvente"}};
};

namespace model {

// The word a host version text gives each program ("Tarvov2.3 PequeñoTerciario"), and the program a
// host version word names (a word starting "Peque" is the small tertiary one, whatever its code
// page made of the "ñ"); none for a word of no program.
std::string_view palabraVersion(Programa programa);
std::optional<Programa> programaDeVersion(std::string_view palabra);

struct ServiciosCubiertos;
class Zona;
class ContribucionEnergetica;

// A municipality the host knows, with its climate zones; filled once at load.
class LocalidadTarvo : public orm::Record<LocalidadTarvo, RegistroModelo> {
  ORM_SCHEMA(LocalidadTarvo)

 public:
  core::Mensaje nombreParaElUsuario() const override { return conNombre(core::traducible("la localidad")); }
  using H = orm::Of<LocalidadTarvo>;
  static constexpr H::TextChoice HE1{"HE1"};
  static constexpr H::TextChoice HE4{"HE4"};
  static constexpr H::TextChoice NBE{"NBE"};
  static constexpr H::TextChoice provincia{"provincia"};

  using Record::Record;
  static void schema(orm::ClassBuilder& b);
  // The shared members the family has (see RegistroModelo).
  std::optional<std::string> nombreRegistro() const override { return nombrePropio(); }
  // Fills the registry from the host's location list (the module's own by default): one record per
  // municipality name and province. A row that lacks a position read ends the fill with a
  // core::FileError saying where; the records made before it stay.
  static void create(const tarvo::Localizacion& localizacion = instanciaClaseLocalizacionTarvo());
  // "Municipio: " and the name without its characters outside ASCII.
  std::string repr() const override;
};

// What tells the owners of installations apart (a project, an installations measure): the entry
// of their record classes, which have InstalacionesAuxiliar in their lookup order.
struct DuenoInstalaciones {
  // The owner's related list of installations.
  const orm::Related<Instalacion>* lista;
  // Whether an installation of the list is the owner's to list by service and to write: a project
  // writes its own and not those a measure brought in; a measure writes the ones that point to it.
  bool (*esPropia)(const Model& instalacion);
  // Whether the owner writes installations that point to a measure (a project writes none).
  bool escribeLasDeMedidas;
  // The list where the owner's export problems go: the project's, or that of the project of the
  // measure's set.
  core::List& (*erroresExportacion)(const Model& owner);
  // The same project's `motivosExportacion`.
  core::List& (*motivosExportacion)(const Model& owner);
};

// The installations of an owner (a project or an installations measure) by service and by kind,
// and the host installation arrays written from them. Lists hold the owner's own installation
// records, never copies. InstalacionesAuxiliar is also the record class in both owners' lookup
// order that declares these lists as computed attributes; it has no records of its own.
class InstalacionesAuxiliar {
  ORM_SCHEMA(InstalacionesAuxiliar)

 public:
  using Clase = ClaseInstalacion;

  // The computed attributes, for the generic machinery (the members below compute them). Both
  // owners' families have them, so they belong to no one family.
  struct Calculado {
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

  static void schema(orm::ClassBuilder& b);

  // The installations of `owner`, a record of a class with a DuenoInstalaciones entry
  // (InternalError otherwise).
  explicit InstalacionesAuxiliar(const Model& owner);

  // The generators of the owner whose three service flags equal the three given.
  core::List getInstalacionesSgServicio(bool cubreServicioACS = false, bool cubreServicioCal = false,
                                        bool cubreServicioRef = false) const;
  core::List instalacionesSoloACS() const { return getInstalacionesSgServicio(true, false, false); }
  core::List instalacionesSoloCal() const { return getInstalacionesSgServicio(false, true, false); }
  core::List instalacionesSoloRef() const { return getInstalacionesSgServicio(false, false, true); }
  core::List instalacionesClima() const { return getInstalacionesSgServicio(false, true, true); }
  core::List instalacionesMixto2() const { return getInstalacionesSgServicio(true, true, false); }
  core::List instalacionesMixto3() const { return getInstalacionesSgServicio(true, true, true); }
  // The six service groups joined in their host order.
  core::List instalacionesTermicas() const;
  // The owner's installations of a kind.
  core::List porClase(Clase clase) const;
  core::List contribucionesEnergeticas() const { return porClase(Clase::ContribucionEnergetica); }
  core::List instalacionesIluminacion() const { return porClase(Clase::Iluminacion); }
  core::List instalacionesAirePrimario() const { return porClase(Clase::AirePrimario); }
  core::List ventiladores() const { return porClase(Clase::Ventilador); }
  core::List bombas() const { return porClase(Clase::Bomba); }
  core::List torresRefrigeracion() const { return porClase(Clase::TorreRefrigeracion); }
  // The floor areas (m²) heated and cooled by the owner's generators: the sums of the covered
  // areas over the thermal installations.
  double supCal() const;
  double supRef() const;
  // Whether the owner has its list of installations at all (it may be empty).
  bool tieneInstalaciones() const;

  // The host installation arrays: twelve groups of host installation rows. Installations that
  // cannot be written (validation errors, a measure's installation in a project, a generator whose
  // services no group holds) are appended to the project's `erroresExportacion`.
  Value getArrayAplicacionTarvoInstalaciones() const;
  // The host rows of the installations given; the ones that cannot be written are reported.
  core::List getArrayAplicacionTarvoInstalacionesSegunTipo(const std::vector<Instalacion*>& instalaciones) const;

  // The same lists typed: the generators whose three service flags equal the three given, and
  // the six service groups joined in their host order; the owner's installations of a kind, and
  // its energy contributions.
  std::vector<EquipoGeneracion*> generadoresSgServicio(bool cubreServicioACS, bool cubreServicioCal,
                                                       bool cubreServicioRef) const;
  std::vector<EquipoGeneracion*> generadoresTermicos() const;
  std::vector<Instalacion*> deClase(Clase clase) const;
  std::vector<ContribucionEnergetica*> contribuciones() const;

  // Clears the owner's thermal generation for the services asked, the one removal of a project and
  // of an installations measure. Over the generators of the owner's list: those whose three flags
  // equal the request, or that serve one single asked service, are deleted with their tanks (so no
  // list or registry keeps them, nor a tank without its generator); on the others the covered area
  // of each asked service they serve is set to 0.0. Flags never change, installations that are no
  // generators are never touched, and an owner without installations is left as it is.
  void eliminaTodasLasInstalacionesQueCubrenLosServicios(bool servicioACS, bool servicioCal, bool servicioRef) const;

 private:
  std::vector<Instalacion*> instalaciones() const;
  std::vector<EquipoGeneracion*> generadoresPorServicio(ServiciosCubiertos servicios) const;

  const Model& owner_;
  const DuenoInstalaciones& dueno_;
};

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
class ConjuntoMedidaMejora;

// A verdict of a data check and the text that explains it to the user (empty when correct).
using Comprobacion = std::pair<bool, std::string>;

// Where a project description takes the current time and the computer's time zone from; tests put
// their own in place. `zonaHoraria` may throw: the description then names "Europe/Paris".
struct FuentesTiempo {
  std::function<std::chrono::system_clock::time_point()> ahora;
  std::function<std::string()> zonaHoraria;
};
FuentesTiempo& fuentesTiempoDescripcion();

// Notes in a project's `motivosExportacion` why the export left `registro` out when its own check
// does not say: it names `nombrado`, a record left out too, or writing it failed with `mensaje`
// (the other one null); once per export.
void anotaMotivoExportacion(core::List& motivos, const Value& registro, const Value& nombrado, const Value& mensaje);

// A record listed in a project's `erroresExportacion`: its class, the record, its error
// dictionary as computed when asked, the record left out of the export that it names, when it was
// left out for naming it (an opening on an element that fails its check), and the message of the
// failure writing it, when that left it out (a row that cannot be written from the user's data).
struct ErrorExportacion {
  const orm::ClassInfo* clase{};
  RegistroModelo* registro{};
  orm::ErrorDict errores{};
  RegistroModelo* dependeDe = nullptr;
  std::string motivo{};
};

// An element listed in a project's `avisosExportacion`: its class, the element, and what the user
// is told of the form the host was handed it in.
struct AvisoExportacion {
  const orm::ClassInfo* clase;
  RegistroModelo* registro;
  std::string aviso;
};

// What a yearly energy cost reads of a building's host results: the host's own final energy by
// fuel, or its eight real consumption figures.
enum class ConsumoEnergia { PorCombustible, Real };

// One energy-certification project: the root of the building model. Construction makes its
// `tarvo` and its six satellites (energy prices, report data, client, certifier, administrative
// and general data). Derived quantities are computed from the live records at every read.
class Proyecto : public orm::Record<Proyecto, RegistroModelo> {
  ORM_SCHEMA(Proyecto)

 public:
  core::Mensaje nombreParaElUsuario() const override { return core::Mensaje(core::traducible("el proyecto")); }
  using H = orm::Of<Proyecto>;
  // The project's host arrays (the link `tarvo`; the member function tarvo() reads it).
  static constexpr H::Link<Tarvo> registroTarvo{"tarvo"};
  static constexpr H::Text localidad{"localidad"};
  static constexpr H::Choice<Programa> programa{"programa"};
  static constexpr H::Real numeroVersion{"numeroVersion"};
  static constexpr H::TextChoice tipoEdificio{"tipoEdificio"};
  static constexpr H::TextChoice perfilDeUso{"perfilDeUso"};
  static constexpr H::TextChoice provincia{"provincia"};
  static constexpr H::Real superficie{"superficie"};
  static constexpr H::TextChoice HE1{"HE1"};
  static constexpr H::TextChoice HE4{"HE4"};
  static constexpr H::TextChoice NBE{"NBE"};
  static constexpr H::Real alturaMediaLibre{"alturaMediaLibre"};
  static constexpr H::Real numeroPlantas{"numeroPlantas"};
  static constexpr H::Real consumoDiarioACS{"consumoDiarioACS"};
  static constexpr H::Real ventilacion{"ventilacion"};
  static constexpr H::Choice<TipoComprobacion> CTE2020_tipoComprobacion{"CTE2020_tipoComprobacion"};
  static constexpr H::Bool CTE2020_seHanReformadoLasInstalacionesTermicas{
      "CTE2020_seHanReformadoLasInstalacionesTermicas"};
  static constexpr H::Bool CTE2020_cumple{"CTE2020_cumple"};
  static constexpr H::Bool CTE2020_cumpleHE0{"CTE2020_cumpleHE0"};
  static constexpr H::Bool CTE2020_cumpleHE1{"CTE2020_cumpleHE1"};
  static constexpr H::Bool CTE2020_cumpleHE0_enPrimNoRen{"CTE2020_cumpleHE0_enPrimNoRen"};
  static constexpr H::Real CTE2020_HE0_enPrimNoRen{"CTE2020_HE0_enPrimNoRen"};
  static constexpr H::Real CTE2020_HE0_enPrimNoRenLimite{"CTE2020_HE0_enPrimNoRenLimite"};
  static constexpr H::Bool CTE2020_cumpleHE0_enPrimTotal{"CTE2020_cumpleHE0_enPrimTotal"};
  static constexpr H::Real CTE2020_HE0_enPrimTotal{"CTE2020_HE0_enPrimTotal"};
  static constexpr H::Real CTE2020_HE0_enPrimTotalLimite{"CTE2020_HE0_enPrimTotalLimite"};
  static constexpr H::Bool CTE2020_cumpleHE1_ULimite{"CTE2020_cumpleHE1_ULimite"};
  static constexpr H::Bool CTE2020_cumpleHE1_KLimite{"CTE2020_cumpleHE1_KLimite"};
  static constexpr H::Real CTE2020_HE1_K{"CTE2020_HE1_K"};
  static constexpr H::Real CTE2020_HE1_KLimite{"CTE2020_HE1_KLimite"};
  static constexpr H::Bool CTE2020_cumpleHE1_controlSolar{"CTE2020_cumpleHE1_controlSolar"};
  static constexpr H::Real CTE2020_HE1_controlSolar{"CTE2020_HE1_controlSolar"};
  static constexpr H::Real CTE2020_HE1_controlSolarLimite{"CTE2020_HE1_controlSolarLimite"};
  static constexpr H::Bool CTE2020_cumpleHE1_permeabilidadAire{"CTE2020_cumpleHE1_permeabilidadAire"};
  static constexpr H::Bool CTE2020_cumpleHE1_relacionCambioAire{"CTE2020_cumpleHE1_relacionCambioAire"};
  static constexpr H::Real CTE2020_HE1_relacionCambioAire{"CTE2020_HE1_relacionCambioAire"};
  static constexpr H::Real CTE2020_HE1_relacionCambioAireLimite{"CTE2020_HE1_relacionCambioAireLimite"};
  static constexpr H::Bool CTE2020_cumpleHS1_condensacionesIntersticiales{
      "CTE2020_cumpleHS1_condensacionesIntersticiales"};
  // A choice among numbers (W/m²) and null.
  static constexpr H::Any umbralActivacionProteccionSolar{"umbralActivacionProteccionSolar"};
  static constexpr H::TextChoice colorPersiana{"colorPersiana"};
  static constexpr H::Real desnivelSobreCapitalProvincia{"desnivelSobreCapitalProvincia"};
  static constexpr H::Real tasaRenovacionEstimadaMedida{"tasaRenovacionEstimadaMedida"};
  static constexpr H::Text idReporte{"idReporte"};
  static constexpr H::Related<Zona> zonas{"zonas"};
  static constexpr H::Related<PatronSombra> patronesSombra{"patronesSombra"};
  static constexpr H::Related<SistemaConstructivo> sistemasConstructivos{"sistemasConstructivos"};
  static constexpr H::Related<Cerramiento> cerramientos{"cerramientos"};
  static constexpr H::Related<PuenteTermico> puentesTermicos{"puentesTermicos"};
  static constexpr H::RelatedOne<DatosAdministrativos> datosAdministrativos{"datosAdministrativos"};
  static constexpr H::Related<ConjuntoMedidaMejora> conjuntos{"conjuntos"};
  static constexpr H::RelatedOne<ConjuntoMedidaMejora> conjuntoMejora{"conjuntoMejora"};
  // The owner of the project's energy savings, a record of the savings-certificate module.
  static constexpr H::RelatedOne<orm::Model> propietarioAhorro{"propietarioAhorro"};
  static constexpr H::Related<Hueco> huecos{"huecos"};
  // Both owners of installations have such a list (see DuenoInstalaciones): it belongs to no one
  // family.
  static constexpr orm::Related<Instalacion> instalaciones{"instalaciones"};
  static constexpr H::RelatedOne<PreciosEnergia> preciosEnergia{"preciosEnergia"};
  static constexpr H::RelatedOne<DatosCertificador> datosCertificador{"datosCertificador"};
  static constexpr H::RelatedOne<DatosGenerales> datosGenerales{"datosGenerales"};
  static constexpr H::RelatedOne<DatosCliente> datosCliente{"datosCliente"};
  static constexpr H::RelatedOne<DatosInforme> datosInforme{"datosInforme"};
  static constexpr H::Related<InformacionExtra> informacionExtra{"informacionExtra"};
  // What an export could not write (records of any family, in a list of the project's own that no
  // link fills), and the hourly results of the ISO 52016 calculation.
  static constexpr H::Related<RegistroModelo> erroresExportacion{"erroresExportacion"};
  // The elements an export wrote as elements of another class, which the host and the saved file
  // read them back as (a list of the project's own, as the one above).
  static constexpr H::Related<Cerramiento> avisosExportacion{"avisosExportacion"};
  // Why records of `erroresExportacion` were left out when their checks do not say, each as
  // [record, the left-out record it names or null, the message of the failure writing it or null].
  static constexpr H::Any motivosExportacion{"motivosExportacion", orm::kNotInJson};
  static constexpr H::Any problemasImportacion{"problemasImportacion"};
  // The host's measure groups the import could not take in as sets (a whole-building group whose
  // file is nowhere to be found), kept as the host gave them so that every export writes them back
  // unchanged: a list of [position in the host's list, the group, its rows of the host's cost table].
  static constexpr H::Any gruposSinLeer{"gruposSinLeer", orm::kNotInJson};
  // The rows of the host's cost table that were the costs of no measure of the project's sets nor
  // of a group kept above (a measure's or set's name mistyped by hand), kept as the host gave them
  // so that every export writes them back: a list of rows.
  static constexpr H::Any filasSinMedida{"filasSinMedida", orm::kNotInJson};
  // The rows of the host's cost table of a measure that an earlier row was already the costs of
  // (the measure takes the first), kept as the host gave them so that every export writes them
  // back after the measure's own: a list of rows.
  static constexpr H::Any filasRepetidas{"filasRepetidas", orm::kNotInJson};
  // The project a whole-building set's project derives from (set by whoever makes it, before
  // importarDeConjuntoMedidaEdificioCompleto); none for a base case.
  static constexpr H::Link<Proyecto> proyectoPadre{"proyectoPadre"};
  static constexpr H::Any resultadoIso52016Horario{"resultadoIso52016Horario"};
  // The ventilation rate the kept hourly result was computed with (none: the engine's own).
  static constexpr H::Any tasaVentilacionIso52016Horario{"tasaVentilacionIso52016Horario", orm::kNotInJson};
  // The folder the pictures named by an exchange document are read from: set by whoever starts
  // the document import (the documents' own folder, as a rule); none until then.
  static constexpr H::Any rutaSource{"rutaSource", orm::kNotInJson};
  // The computed attributes, for the generic machinery (the members below compute them). Host byte
  // texts, host objects and values that may be null stay values; listings are lists of records;
  // areas in m², volume in m³, power in W, load in W/m².
  struct Calculado {
    static constexpr H::Computed<core::Value> version{"version"};
    static constexpr H::Computed<core::Value> normativaVigente{"normativaVigente"};
    static constexpr H::Computed<bool> casoValido{"casoValido"};
    static constexpr H::Computed<core::Value> rutaArchivo{"rutaArchivo"};
    static constexpr H::Computed<std::string> rutaInformeCertificacion{"rutaInformeCertificacion"};
    static constexpr H::Computed<core::Value> datosEdificio{"datosEdificio"};
    static constexpr H::Computed<core::Value> resultados{"resultados"};
    static constexpr H::Computed<core::Value> resultadosEdifRef{"resultadosEdifRef"};
    static constexpr H::Computed<core::Value> listadoFachadas{"listadoFachadas"};
    static constexpr H::Computed<double> superficieBrutaFachadas{"superficieBrutaFachadas"};
    static constexpr H::Computed<double> superficieNetaFachadas{"superficieNetaFachadas"};
    static constexpr H::Computed<core::Value> listadoCubiertas{"listadoCubiertas"};
    static constexpr H::Computed<double> superficieBrutaCubiertas{"superficieBrutaCubiertas"};
    static constexpr H::Computed<double> superficieNetaCubiertas{"superficieNetaCubiertas"};
    static constexpr H::Computed<core::Value> listadoSuelos{"listadoSuelos"};
    static constexpr H::Computed<double> superficieSuelos{"superficieSuelos"};
    static constexpr H::Computed<core::Value> listadoSuelosTerreno{"listadoSuelosTerreno"};
    static constexpr H::Computed<double> superficieSuelosTerreno{"superficieSuelosTerreno"};
    static constexpr H::Computed<core::Value> listadoSuelosAire{"listadoSuelosAire"};
    static constexpr H::Computed<double> superficieSuelosAire{"superficieSuelosAire"};
    static constexpr H::Computed<core::Value> listadoParticionesInterioresVerticales{
        "listadoParticionesInterioresVerticales"};
    static constexpr H::Computed<double> superficieParticionesInterioresVerticales{
        "superficieParticionesInterioresVerticales"};
    static constexpr H::Computed<core::Value> listadoParticionesInterioresHorizontalesSuperiores{
        "listadoParticionesInterioresHorizontalesSuperiores"};
    static constexpr H::Computed<double> superficieParticionesInterioresHorizontalesSuperiores{
        "superficieParticionesInterioresHorizontalesSuperiores"};
    static constexpr H::Computed<core::Value> listadoParticionesInterioresHorizontalesInferiores{
        "listadoParticionesInterioresHorizontalesInferiores"};
    static constexpr H::Computed<double> superficieParticionesInterioresHorizontalesInferiores{
        "superficieParticionesInterioresHorizontalesInferiores"};
    static constexpr H::Computed<core::Value> listadoParticionesInterioresHorizontales{
        "listadoParticionesInterioresHorizontales"};
    static constexpr H::Computed<double> superficieEnvolvente{"superficieEnvolvente"};
    static constexpr H::Computed<double> superficieEnvolventeEnContactoConAire{"superficieEnvolventeEnContactoConAire"};
    static constexpr H::Computed<double> superficieNetaEnvolvente{"superficieNetaEnvolvente"};
    static constexpr H::Computed<double> superficieNetaEnvolventeAire{"superficieNetaEnvolventeAire"};
    static constexpr H::Computed<double> superficie_envolvente{"superficie_envolvente"};
    static constexpr H::Computed<double> superficieHuecos{"superficieHuecos"};
    static constexpr H::Computed<double> permeabilidadMediaHuecos{"permeabilidadMediaHuecos"};
    static constexpr H::Computed<double> volumen{"volumen"};
    static constexpr H::Computed<double> compacidad{"compacidad"};
    static constexpr H::Computed<double> potenciaIluminacion{"potenciaIluminacion"};
    static constexpr H::Computed<double> potenciaInstaladaIluminacion{"potenciaInstaladaIluminacion"};
    static constexpr H::Computed<double> cargaInterna{"cargaInterna"};
    static constexpr H::Computed<core::Value> ccaa{"ccaa"};
    static constexpr H::Computed<bool> estaEnCanarias{"estaEnCanarias"};
    static constexpr H::Computed<bool> esExtrapeninsular{"esExtrapeninsular"};
    static constexpr H::Computed<core::Value> HE1invierno{"HE1invierno"};
    static constexpr H::Computed<core::Value> mensajeAvisoDatosEdificio{"mensajeAvisoDatosEdificio"};
    static constexpr H::Computed<bool> casoValidoAFaltaInstalaciones{"casoValidoAFaltaInstalaciones"};
  };

  explicit Proyecto(Init init);
  static void schema(orm::ClassBuilder& b);
  // The shared members the family has (see RegistroModelo).
  std::optional<std::string> nombreRegistro() const override { return nombrePropio(); }

  // A listing of records of mixed families shows a project as "proyecto", whatever its name.
  std::string nombreEnListados() const override { return "proyecto"; }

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

  // --- installations ---
  // The project's own installations (not those a measure brought in) by service and kind.
  InstalacionesAuxiliar instalacionesAuxiliar() const { return InstalacionesAuxiliar(*this); }
  core::List getInstalacionesSgServicio(bool cubreServicioACS = false, bool cubreServicioCal = false,
                                        bool cubreServicioRef = false) const {
    return instalacionesAuxiliar().getInstalacionesSgServicio(cubreServicioACS, cubreServicioCal, cubreServicioRef);
  }
  core::List instalacionesTermicas() const { return instalacionesAuxiliar().instalacionesTermicas(); }
  // The twelve host installation groups (see InstalacionesAuxiliar).
  Value getArrayAplicacionTarvoInstalaciones() const {
    return instalacionesAuxiliar().getArrayAplicacionTarvoInstalaciones();
  }

  // --- exchange with the host arrays ---
  // The whole export: re-initialises `tarvo` (keeping its file name, glazing and frame library,
  // whether the building is an existing one and the compositions no element writes again), empties
  // `erroresExportacion` and `avisosExportacion`, then writes the base
  // case, the measure groups, the economic analysis, the report configuration and the extra
  // information. A record that fails its check is listed in `erroresExportacion` and the export
  // goes on; an element written as one of another class is listed in `avisosExportacion`; a
  // failure inside a step ends it there.
  void exportarAAplicacionTarvo();
  // The project's own check (the project is listed when its own fields fail), then the
  // administrative row, version and general data, shading patterns, opaque elements, openings,
  // thermal bridges, zones and installations, in that order. Appends to `erroresExportacion`.
  void exportarAAplicacionTarvoCasoBase();
  // The whole export, then the host project file at that path; a path that cannot be written
  // (the empty one included) fails after the export, and no file is written.
  void saveArchivoTarvo(const std::filesystem::path& rutaArchivo = {});
  // Each record of `erroresExportacion` in its order with its class and its error dictionary as it
  // stands now (empty for a record corrected since).
  std::vector<ErrorExportacion> getErroresExportacion() const;
  // Each element of `avisosExportacion` in its order with its class and what the user is told.
  std::vector<AvisoExportacion> getAvisosExportacion() const;
  // Whether the project carries its list of measure sets (every constructed project does).
  bool tieneConjuntos() const;

  // --- the building's elements into the host arrays ---
  // Each replaces its host entry with a new list, in the order of the project's related list, of
  // the records that pass their check; a record that fails it is listed in `erroresExportacion`
  // (once per export) and left out. So is one that names a record of these lists that is left out
  // (an opening or bridge its element, an element its zone or shading pattern, a subzone its root),
  // with the record it names in `motivosExportacion`: the saved file holds nothing that names what
  // it does not hold. One whose row cannot be written from the user's data is left out as well,
  // with the failure's message there, and what names it goes with it. The list is stored once the whole loop has run: a failure
  // inside it leaves the entry as it was. A project without such records writes an empty list.
  // `datosSombras` and `nuevoListadoSombras` (the pair "Sin patrón" first, then one pair of its
  // name per pattern written).
  void exportarAAplicacionTarvoPatronesSombra();
  // `datosEnvolvente` position 0: opaque elements, party walls included; an element written as one
  // of another class (a known floor on the ground) is listed in `avisosExportacion`.
  void exportarAAplicacionTarvoCerramientos();
  // The host opening objects of the openings that pass their check, without storing them.
  Value getArrayAplicacionTarvoHuecos();
  // `datosEnvolvente` position 1, from getArrayAplicacionTarvoHuecos.
  void exportarAAplicacionTarvoHuecos();
  // `datosEnvolvente` position 2: thermal bridges.
  void exportarAAplicacionTarvoPuentesTermicos();
  // `datosEnvolvente` position 3: zones and subzones.
  void exportarAAplicacionTarvoZonas();
  // `datosInstalaciones` as a whole, from getArrayAplicacionTarvoInstalaciones.
  void exportarAAplicacionTarvoInstalaciones();
  // --- the project's import from its host arrays (intercambio/proyecto_importacion.cpp) ---
  // The entry points: each fills `tarvo`'s host arrays from one source (a host project file, the
  // running host's window, a host rating object, a whole-building group), has the host rate them,
  // then runs one import sequence below. Each is all-or-nothing over the project's records: when it
  // fails, the project, its satellite records and its lists are as they were and what it made is
  // removed (the host arrays already replaced stay replaced); the error names the row by kind,
  // position and name. What went wrong without stopping it is in `problemasImportacion`.
  void importarDeArchivoTarvo(const std::filesystem::path& rutaArchivo = {});
  void importarDeArchivoTarvoCasoBase(const std::filesystem::path& rutaArchivo = {});
  void importarDeAplicacionTarvo();
  void importarDeAplicacionTarvoCasoBase();
  // Rates twice: before the import and, through calculoCalificacion, after it.
  void importarDeAplicacionTarvoCasoBaseSoloDatosNecesariosParaElCalculo();
  void importarDeDatosEdificioTarvo(const Value& datosEdificio = Value(), const Value& listadoConjuntosMM = Value(),
                                    const Value& datosAnalisisEconomico = Value(), const Value& versionTarvo = "");
  // The base case of a whole-building host group (`conjuntoTarvo`, its `datosEdificioOriginal` the
  // rating object of the building before the measure), completed with the parent project's
  // (`proyectoPadre`): its layered constructions (one list both projects share), its
  // administrative row and wall compositions (the same lists), its energy prices (the same entry,
  // in a new economic-analysis list with no costs). The version text is this project's number with
  // the parent's program, so that the host rates the set as the building it belongs to. No sets.
  void importarDeConjuntoMedidaEdificioCompleto(const Value& conjuntoTarvo = Value());
  // The sequences: the base case, then the measure sets; the base case alone (the additional
  // records, then the calculation data); the calculation data alone: version and program, general
  // data, zones, shading patterns, opaque elements, openings, thermal bridges, installations.
  void importarDeTarvo();
  void importarDeTarvoCasoBase();
  void importarDeTarvoCasoBaseDatosMinimosParaCalculo();
  // The texts the last import noted without stopping (a set it could not import, layers a
  // construction cannot hold, ...), in order.
  std::vector<std::string> problemasDeImportacion() const;
  void anotaProblemaImportacion(std::string texto);
  // The host version number and program from `tarvo`'s version text ("Tarvov2.3 PequeñoTerciario"):
  // the number into `numeroVersion`, then the program word, decoded from the host's code page, into
  // `programa` ("Residencial", "PequeñoTerciario" or any word starting "Peque", "GranTerciario").
  // A version text not of that form stops it first (Tarvo::getVersion), and a number that is no
  // number is a FileError; neither changes anything. A word with a byte the code page leaves
  // undefined is a FileError, and a word of no program a UserDataError naming it, both with
  // `numeroVersion` already set.
  void importarDeTarvoVersion();
  // The records a new host file needs and no rating reads: administrative, certifier and client.
  void importarDeTarvoCasoBaseDatosMinimosGenerarArchivo();
  // Every record the rating does not read, in this order: administrative, certifier, client,
  // extra information, energy prices, report data. The version text is not read.
  void importarDeTarvoCasoBaseDatosAdicionales();

  // --- measure sets taken from the host ---
  // One set per group of the host's list of measure groups, in list order, each looked up among
  // this project's sets by the very host group it wraps: a host measure group gives a
  // ConjuntoMedidaMejora (a new one takes the group's name, one found again keeps its own), a
  // whole-building group a ConjuntoMedidaMejoraEdificioCompleto named by the set name its group's
  // name stands for (tarvo::nombreConjuntoEdificioCompleto, as the add-on reads it; the whole name
  // is its `ruta`), imported only once its file is found (see
  // corrigeRutaDelArchivoDeLaMedidaDeMejora). Items of another host class are skipped. Each set is
  // imported through its own `importarDeTarvo` with the host cost table. What goes wrong with one
  // group does not stop the others: it is returned as a problem naming the set and why, and a set
  // whose import failed is removed from the project with its measures and openings. Then each
  // measure of the sets it read that has no row in the cost table (it keeps its kind's costs) and
  // each row that is none of their measures' nor a kept group's is a problem naming it; such a row is kept
  // (filasSinMedida) and goes back at every export. A host list that is no list is a FileError;
  // two sets of the project wrapping the same group are a UserDataError ("Se han encontrado
  // múltiples objetos") that stops the import there.
  std::vector<std::string> importarDeTarvoConjuntos();
  std::vector<std::string> importarDeTarvoConjuntosMM();
  // Looks for the file of a whole-building host group (its `mejoras`) beside the project's host
  // file: in the project's folder, then in that folder followed by the last one, two ... of the
  // folders the stored path names (never the first, the drive or the empty text before a leading
  // separator). The first candidate that exists (a file or a folder) becomes the group's `mejoras`,
  // kept as the kind of text the group gave. A candidate that would climb out of the project's folder ("..")
  // is never tried. Returns the candidates tried, in order. FileError when the group holds no path
  // text.
  std::vector<std::string> corrigeRutaDelArchivoDeLaMedidaDeMejora(const Value& conjuntoTarvo) const;
  // The groups the import could not take in (gruposSinLeer) put back into `grupos`, the groups the
  // host is given, each at its place in the host's list as it was read; and their cost rows added
  // to `filas`, after the sets' own, then the rows of no measure (filasSinMedida) but those whose
  // measure and set columns a row of `filas` already holds; a measure's repeated row
  // (filasRepetidas) goes right after the row of its measure and set columns, at the end when none
  // holds them. Nothing of the user's is lost by a set
  // the import left out or a row it could not tell the measure of.
  void incluyeGruposSinLeer(core::List& grupos) const;
  // Keeps a group that gives no set (see gruposSinLeer) at `posicion` of the host's list, with the
  // rows of the host cost table `costes` whose set column names the group (a whole-building
  // group's by its set name); and forgets them all, and the rows of no measure with them.
  void guardaGrupoSinLeer(std::size_t posicion, const Value& grupo, const Value& costes);
  void olvidaGruposSinLeer();
  // Forgets the kept group the host names `nombreGrupo` (the first of that name), its cost rows with
  // it: the user deleted that set, and no export gives it back. The kept groups after it in the
  // host's list keep their places among the others. Whether there was one.
  bool olvidaGrupoSinLeer(std::string_view nombreGrupo);
  void incluyeFilasSinLeer(core::List& filas) const;
  // The host names of the groups kept so (a whole-building group's name, "casa.tarvo").
  std::vector<std::string> nombresGruposSinLeer() const;
  // The names of the whole-building groups of the host's list that stand for the set name the group
  // name `nombreGrupo` stands for ("Rehab.tarvo" and "Rehab.tarvo (2)" both for «Rehab»), in the
  // list's order; none when the project holds no host list.
  std::vector<std::string> gruposDelMismoConjunto(std::string_view nombreGrupo) const;
  // The groups kept so, in the order they were read: each at its place in the host's list, with its
  // rows of the host's cost table, and whether it is a whole-building group.
  struct GrupoSinLeer {
    std::size_t posicion;
    Value grupo;
    Value filas;
    bool edificioCompleto;
  };
  std::vector<GrupoSinLeer> gruposSinLeerGuardados() const;

  // The envelope from the host arrays, one step per host list, each adding records to the project
  // in the list's order. Each record is made, linked to the project, filled by its own reading and
  // its name decoded from the host's code page. A step that fails leaves the project's records as
  // they were (what it made is removed) and its error names the item by kind, place (counted from
  // 1) and name.
  // A zone or subzone per host zone whose name the project does not hold yet; a subzone's missing
  // roots are made on the way. Roots that hang from each other in a ring are a user-data error
  // naming the zones of the ring.
  void importarDeTarvoZonas();
  // A shading pattern per host shading entry, whatever the names the project holds.
  void importarDeTarvoPatronesSombra();
  // A layered construction per host wall composition, then an opaque element per host envelope
  // row, of the class its kind, contact and mode give (claseCerramientoTarvo); a row of no class
  // is a file error naming it.
  void importarDeTarvoCerramientos();
  // An opening per host opening object, of the class claseHuecoTarvo gives; the openings made.
  std::vector<Hueco*> importarDeTarvoHuecos();
  // A thermal bridge per host thermal-bridge row, joined to the project's element of its name; the
  // bridges made.
  std::vector<PuenteTermico*> importarDeTarvoPuentesTermicos();

  // One installation record per row of the twelve lists of the host's `datosInstalaciones`, in
  // their order (generators of the six service lists, energy contributions, lighting, primary air,
  // fans, pumps, cooling towers), each of the class its row stands for, linked to the project and
  // filled from its row. It only adds records. A list missing, a row no class reads or a row its
  // record cannot read fails the whole step naming the list, the row's position and its name, and
  // leaves the project's records as they were.
  void importarDeTarvoInstalaciones();
  // The generators of one host list, each given the services named here (its row's own service
  // code, when it has one, overrides them); all-or-nothing as the step above.
  void importarDeTarvoInstalacionesSegunServicioCubierto(const Value& listadoInstalacionesTarvo = Value::makeList(),
                                                         bool servicioACS = false, bool servicioCal = false,
                                                         bool servicioRef = false);

  // --- measure sets handed to the host ---
  // Replaces the host's list of measure groups with the group of each set, in the order of
  // `conjuntos`, each set written into its group first (a measure set without one makes it). The
  // new list is stored once every set has given its group: a failing set leaves the host's list as
  // it was.
  void exportarAAplicacionTarvoConjuntosMM();
  // A new list of the cost rows of every measure of every set (MedidaMejora's host cost row): the
  // sets in the order of `conjuntos`, each set's measures in the order of its `medidas`.
  Value exportarAAplicacionTarvoCosteConjuntos() const;
  // Deletes the project's set of that name (a whole-building set too): its measures, its openings
  // and its group in the host's list go with it. UserDataError naming the name when no set of the
  // project has it, or several do; sets of other projects are never looked at.
  void borrarConjunto(std::string_view nombreConjunto);

  // --- the host's panels, driven from the project through its `tarvo` ---
  void actualizarPanelesCasoBaseEnAplicacionTarvo();
  void actualizarPanelMMEnAplicacionTarvo();
  void actualizarPanelAnalisisEconomicoEnAplicacionTarvo();
  void actualizarTodosLosPanelesEnAplicacionTarvo();
  void abrirProyectoNuevoEnBlancoEnAplicacionTarvo();
  void cerrarPanelCalificacionEnAplicacionTarvo();
  void cerrarPanelMMEnAplicacionTarvo();
  void cerrarPanelAnalisisEconomicoEnAplicacionTarvo();
  // Builds the host rating object from the host arrays, without rating it.
  void crearDatosEdificio();
  // The rating page, then the measures page, then the economic-analysis page; a close that fails
  // ends it.
  void cerrarTodosLosPanelesEnAplicacionTarvo();

  // --- general data and satellite records from and to the host arrays ---
  // Each step reads or writes the host arrays of `tarvo`, texts decoded from and encoded to the
  // host's code page, and leaves the project and its records as they were when it fails.
  // The general-data row into the project's own fields (floor area, province, town, building type
  // or use profile by the program, climate zones, height, floors, hot water, ventilation), then
  // into `datosGenerales`; an empty row changes nothing. Numbers may be typed with a decimal comma;
  // an empty number is unset; another text is a UserDataError naming the field.
  void importarDeTarvoDatosGenerales();
  // Whether the project's town is one of the host's towns of its province (and not "Otro").
  bool estaLocalidadEnListaDeTarvo() const;
  // The administrative row into the administrative, certifier and client records; the report
  // configuration into `datosInforme`; the energy-price entry (item 1 of `datosAnalisis`) into
  // `preciosEnergia`.
  void importarDeTarvoDatosAdmin();
  void importarDeTarvoDatosCertificador();
  void importarDeTarvoDatosCliente();
  void importarDeTarvoDatosInforme();
  void importarDeTarvoPreciosEnergia();
  // One new InformacionExtra linked to the project per entry of the host's extra-information
  // dictionary, in its order; the project's earlier ones stay.
  void importarDeTarvoInformacionExtra();
  // The administrative row from the administrative, client and certifier records in turn; each
  // of them that fails its own check is written all the same and listed in `erroresExportacion`.
  void exportarAAplicacionDatosAdmin();
  // The version text and the general-data row.
  void exportarAAplicacionTarvoDatosGenerales();
  // The report configuration.
  void exportarAAplicacionTarvoDatosInforme();
  // The extra-information dictionary from the project's InformacionExtra records (a later name
  // replaces an earlier one); left as it is when the project never had any.
  void exportarAAplicacionTarvoInformacionExtra();

  // --- economic analysis and energy costs ---
  // A new economic-analysis list: the arrays' own entry 0 (the same object), the ten energy-price
  // texts, the cost table of the measure sets, and null.
  Value exportarAAplicacionTarvoDatosEconomicos() const;
  // Puts that list in place of `datosAnalisis`; nothing changes when building it fails.
  void exportarAAplicacionTarvoAnalisisEconomico();
  // The host fuel names the rated base case consumes (more than 0 kWh/m²·year), in the order the
  // host's results give them.
  std::vector<std::string> getListadoCombustiblesUtilizados() const;
  // The yearly energy cost (€) of the rated base case: the host's fuel-cost function over its
  // final energy by fuel, or over its real consumption figures, the energy prices and the floor
  // area. UserDataError "El proyecto aún no se ha calificado" before a rating.
  double costeEnergeticoAnual() const;
  double costeEnergeticoRealAnual() const;
  // The same for any rated building of the project, the base case or the building a measure set
  // improves, from its host results `resultados`, so that both sides of a saving are priced alike:
  // over the host's own final energy by fuel (`PorCombustible`, whatever fuels the host lists) or
  // over the eight real consumption figures (`Real`, every fuel present). Unrounded.
  double costeEnergetico(const tarvo::CifrasCalificacion& resultados, ConsumoEnergia consumo) const;
  // The host fuel names that host results consume (more than 0 kWh/m²·year), in the host's order.
  static std::vector<std::string> combustiblesUtilizados(const tarvo::CifrasCalificacion& resultados);

  // --- host-derived properties, rating and report paths ---
  // The project's program; none when it holds no program of the set (it is then no valid project,
  // which its own check says).
  std::optional<Programa> programaElegido() const;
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
  // Whether the CTE 2020 check is of a renovation (of more or less than 25 % of the envelope).
  bool comprobacionDeReforma() const;
  bool esExtrapeninsular() const;
  // The winter part of the HE1 zone ("alpha", "A" ... "E"), or null.
  Value HE1invierno() const;

  // --- CTE 2020 verification (intercambio/proyecto_cte2020.cpp) ---
  // Results are stored in the CTE2020_ fields as true, false, null or "faltanDatos" (Cumplimiento);
  // nothing is caught: results written before a failure stay. `barraProgreso` is the caller's
  // progress object, handed on unchanged to the hourly ISO 52016 calculation.
  // Back to the state before a verification: the verdicts null, the figures 0.0, the HS1 verdict
  // null and the kept hourly result dropped (a stale one never feeds a later verification); the two
  // inputs stay.
  void inicializacionVariables_CTE2020();
  // Runs HE0 and HE1 and stores the overall verdict, once: a verdict already stored (true or false)
  // makes it do nothing until the reset.
  void calculoCumple_CTE2020(const Value& barraProgreso = Value());
  // --- ISO 52016 calculations and hourly climate (intercambio/proyecto_iso52016.cpp) ---
  // Both runs go through the seam `calculoIso52016` with the host's global data of the project's
  // rating; nothing is caught. UserDataError for a project not yet rated, before any run.
  // A monthly run: a new result at each call, nothing kept.
  Value calculoISO52016();
  // The hourly result: the one kept in `resultadoIso52016Horario` when there is one for the same
  // ventilation rate (none included; the progress object is then ignored); else a new run, with the ventilation rate given (air changes per hour; none
  // for the engine to work it out) and the progress object handed on, kept once it succeeds.
  Value calculoISO52016Horario(const Value& barraProgreso = Value(),
                               std::optional<double> tasaVentilacion = std::nullopt);
  // The hourly climate of the project's climate zone (`zonaHE1PeninsularOExtrapeninsular` of the
  // rating's initial data): the parsed content of its file in the host's climate folder, whole.
  // UserDataError for a project not yet rated or a zone outside the 32 climates, refused before any
  // path is formed; FileError naming the zone for a file missing, unreadable or not JSON.
  Value getValoresClimaHorarios() const;
  // HE0: whether it applies to the kind of verification; its two sub-checks and their verdict.
  bool aplicaCTE2020_HE0() const;
  void calculoCumple_CTE2020_HE0(const Value& barraProgreso = Value());
  void calculoCumple_CTE2020_HE0_enPrimNoRen(const Value& barraProgreso = Value());
  void calculoCumple_CTE2020_HE0_enPrimTotal(const Value& barraProgreso = Value());
  // kWh/m² per year. UserDataError naming the field for a project without winter letter, a program
  // not chosen, or a dwelling whose kind of verification has no limit.
  double getCTE2020_HE0_enPrimNoRenLimite() const;
  double getCTE2020_HE0_enPrimTotalLimite() const;
  // HE1: the sub-checks the kind of verification asks for, combined into `CTE2020_cumpleHE1`.
  void calculoCumple_CTE2020_HE1();
  void calculoCumple_CTE2020_HE1_ULimite();
  // K = ΣUA/ΣA (W/m²K) over the elements against air or ground, their thermal bridges and every
  // opening; UserDataError when no such element has area. Its limit interpolated on V/A between 1
  // and 4 by winter letter; UserDataError for a dwelling whose kind of verification has no table.
  double getCTE2020_HE1_K() const;
  double getCTE2020_HE1_KLimite() const;
  void calculoCumple_CTE2020_HE1_KLimite();
  // The computation of K element by element in paragraph markup; names are markup-escaped.
  std::string getCTE2020_HE1_K_justificacion() const;
  // q_sol;jul (kWh/m² per month) and its limit (2.0 for dwellings, 4.0 otherwise).
  void calculoCumple_CTE2020_HE1_controlSolarLimite();
  double getCTE2020_HE1_controlSolar() const;
  double getCTE2020_HE1_controlSolarLimite() const;
  void calculoCumple_CTE2020_HE1_permeabilidadAire();
  // n50 (renewals per hour) and its limit by compactness.
  void calculoCumple_CTE2020_HE1_relacionCambioAire();
  double getCTE2020_HE1_relacionCambioAire(bool noCumplePorFormula = false) const;
  double getCTE2020_HE1_relacionCambioAireLimite() const;
  // HS1: every element against outside air checks itself; the last false or "faltanDatos" met, in
  // list order, is the project's value, true when there is none.
  void calculoCumple_CTE2020_HS1_condensacionesIntersticiales();
  Value getCTE2020_HS1_condensacionesIntersticiales();

  // --- hot water: mains-water temperatures and demand profile (agua_caliente_sanitaria.cpp) ---
  // Pure functions of their arguments: neither reads the project's own height difference or daily
  // hot water. The twelve monthly mains-water temperatures (°C, January first) of a provincial
  // capital, named exactly as the table writes it, lowered by 0.0066 °C per metre of
  // `diferenciaAltura` (m above the capital) from October to March and 0.0033 °C from April to
  // September; twelve values 12.8, uncorrected, for a name the table does not hold.
  static std::vector<double> temperaturasAguaDeRed(std::string_view capital = "Madrid", double diferenciaAltura = 0.0);
  // The share of the annual hot-water demand in each of the 8760 hours of a year (hour 0 of
  // 1 January first, no leap day) and in each month: the daily profile, weighted by the colder
  // mains water of each month, normalised to add up to 1.
  static std::pair<std::vector<double>, std::vector<double>> valoresMensualesDemandaACS();

  // --- whole-project changes of the envelope and the installations (intercambio/proyecto_calculos.cpp) ---
  // Replaces every estimated opening (exactly HuecoEstimado or PuertaEstimada) by its known twin,
  // then every opaque element of a default or estimated class that the known-mode conversion of a
  // whole project covers (not walls against the ground, nor party walls); each twin keeps the
  // name and lands at the end of its list. Lists are walked from the last position down with the
  // count fixed first, so that no twin is visited. A conversion that fails stops it; the ones
  // before it stay.
  void convertirACerramientosConocidos();
  // Clears the project's thermal generation for the services asked: generators whose three flags
  // equal the request, or that serve one single asked service, are taken out of the project and
  // deleted (so neither the project nor their zone keeps a dangling one); the covered area of
  // each asked service is set to 0.0 on every other generator that serves it. Flags never change;
  // installations that are no generators are never touched.
  void eliminaTodasLasInstalacionesQueCubrenLosServicios(bool servicioACS = false, bool servicioCal = false,
                                                         bool servicioRef = false);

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
  // Appends to `elementoPadre` the project's share of the Quenta document: `Building`
  // ("Building<id>", with what the general data write), an empty `SRI` and `EPC` (the program, the
  // certifier's and the client's blocks, and `Resultados`, filled from the results of the rated
  // building when the project has them). A figure the results do not offer, or a null one, leaves
  // its element empty; any other failure reaches the caller and nothing is appended.
  void exportarAXML(core::xml::Element& elementoPadre) const;
  // The same, the building's pictures saved in `carpetaImagenes` (see DatosGenerales::exportarAXML).
  void exportarAXML(core::xml::Element& elementoPadre, const std::filesystem::path& carpetaImagenes) const;
  // Appends the project's gbXML document: to `elementoPadre` (the campus) the `Location`, the
  // `Building` (name, address, area, one `Space` per zone, the storey "Planta_") and one `Surface`
  // per opaque element; to `root`, after what it holds, the window types, the installations'
  // elements, one `Construction` per opaque element, one `Layer` and one `Material` per material,
  // one `Zone` per zone and the `DocumentHistory` dated `fecha` (by default the moment the program
  // first wrote a document). A project without zones gets one space and zone for the whole
  // building, "Edificio objeto", in the document only: the project is never changed. Ids come from
  // gbxml's id functions and numbers from its number text, so one project always gives the same
  // document. A typology gbXML's table lacks is its "Unknown". Everything is built apart: a failure
  // (an area missing, a record its writer refuses) reaches the caller and appends nothing.
  void exportarAGbXML(core::xml::Element& elementoPadre, core::xml::Element& root) const;
  void exportarAGbXML(core::xml::Element& elementoPadre, core::xml::Element& root, const std::string& fecha) const;

  // What a reading of the exchange-document pair reports without stopping: the bridges and shading
  // patterns it could not link (each with its document id), what its readers warn of, and their
  // validity notices (a plain line for each estimated element read whole and correct, no warning).
  struct InformeImportacion {
    std::vector<std::string> problemas;
    std::vector<std::string> avisos;
    std::vector<std::string> notas;
  };
  // Fills the project from a gbXML document and its Quenta companion, in this order: the building's
  // identification and its four data records, the building-wide values, the zones, the opaque
  // elements, the openings with their protections, the thermal bridges, the shading patterns, the
  // generators and the lighting, primary-air, fan and pump installations. `ns` binds "g" and "d"
  // to the namespaces of the two documents. Missing roots, or a map without "g" or "d", are refused
  // before anything changes. All or nothing: when a step fails, every record the reading made is
  // removed, the project's and its data records' fields are put back and the error goes on; records
  // are linked through the documents' ids, never given one. The images the Quenta document names
  // are read from the folder in `rutaSource`, and only from there. `documentosLeidos`, when given, is
  // called once nothing more is read from the documents, before the measure sets they hold are
  // rated: their owner may free them there (a large building's trees are then not held through the
  // sets' ratings).
  InformeImportacion importarDesdeQuentaATarvo(const core::xml::Element* raizGbXML, const core::xml::Element* raizXML,
                                               const documentos::Prefijos& ns,
                                               std::function<void()> documentosLeidos = {});

 private:
  core::List listado(std::string_view tipo, std::optional<std::string_view> enContactoCon) const;
  // The satellite record the project holds under `h`; UserDataError naming it when it has none.
  template <class T>
  T& satelite(const H::RelatedOne<T>& h) const;
  Comprobacion comprobar(const Model& registro, const Kwargs& kw, std::string_view cabecera) const;
  orm::Messages validadorZona(const H::TextChoice& propia, const orm::Of<LocalidadTarvo>::TextChoice& registrada) const;
};

template <class T>
T& Proyecto::satelite(const H::RelatedOne<T>& h) const {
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

// The opaque element class of a host envelope row, chosen by its kind (position 1), its contact
// (last item) and its definition mode (position 8), the texts compared as the characters they
// stand for: a facade against another building is a party wall whatever its mode, a floor on the
// ground of a mode other than estimated or default a known one. Null for a row of no class (a row
// under nine positions among them).
const orm::ClassInfo* claseCerramientoTarvo(const Value& fila);
// The opening class of a host opening object: an estimated one (host class "HuecoEstimadas") whose
// frame share is the text "100" is a door, any other estimated one a window; an opening of another
// host class is a known one. Null for what is no host object, or an estimated one without its
// frame share.
const orm::ClassInfo* claseHuecoTarvo(const Value& objeto);

}  // namespace model
