// The engine project of one ISO 52016 run and the copies of its project's opaque elements,
// openings and thermal bridges, with the figures the engines read of each copy.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/value.hpp"
#include "iso52016/motores.hpp"
#include "iso52016/perfiles.hpp"
#include "model/envolvente/cerramiento.hpp"
#include "model/envolvente/huecos.hpp"
#include "model/envolvente/puentes_termicos.hpp"
#include "model/proyecto/proyecto.hpp"

namespace iso52016 {

class HuecoISO52016;
class PuenteTermicoISO52016;
class ProyectoISO52016;
// The solar collecting areas of the monthly method (iso52016/captacion_solar.hpp).
struct AreaCaptadoraHueco;
struct AreaCaptadoraOpaco;

// What an opening is to the engines: a window or door in a wall, or a roof light.
enum class ClaseHueco : std::uint8_t { Hueco, Lucernario };
std::string_view texto(ClaseHueco c);

// The one derivation of an opening's kind: a roof light when it sits in a roof (its orientation
// "Techo") or is itself a roof light; every other opening is in a wall. Tilt, sky view and the
// hourly tag all follow it.
ClaseHueco claseHueco(std::string_view orientacion, bool esLucernario = false);

// The engine project's values that the copies read (the rest of the project lives with the engine
// project's own tables).
struct DatosProyectoISO52016 {
  std::string tipoEdificio = "Bloque de Viviendas";
  std::optional<double> umbralActivacionProteccionSolar = 300.0;
  std::string colorPersiana = "blanco";
  std::string provincia = "Madrid";
  std::string localidad = "Madrid";
  std::string zonaHE1 = "D3";
  std::string zonaHE1PeninsularOExtrapeninsular = "D3_peninsular";
  double tasaVentilacion = 0.63;
  // W for the whole building; m (storeys, free height); m²; kg.
  double potenciaIluminacion = 0.0;
  std::optional<double> numeroPlantas{};
  double altura = 0.0;
  double area = 0.0;
  double inerciaParticionesInteriores = 0.0;
};

// The copy of an opaque element (`CerramientoISO52016`). Its values are a snapshot taken when the
// run starts; its areas follow the opening copies attached to it.
class CerramientoISO52016 {
 public:
  const model::Cerramiento* instancia = nullptr;
  std::string nombre;
  // nullopt: a kind or contact outside the model's sets (the figures take the "any other" rows).
  std::optional<model::TipoCerramiento> tipo = model::TipoCerramiento::Fachada;
  std::optional<model::ContactoCerramiento> enContactoCon = model::ContactoCerramiento::Aire;
  std::string orientacion = "Norte";
  // W/m²K with the standard surface resistances; kg/m²; gross area, m².
  double U = 0.0;
  double masaM2 = 0.0;
  double superficieBruta = 0.0;
  std::string patronSombras = "Sin patrón";
  std::vector<const HuecoISO52016*> huecosIso;
  std::vector<const PuenteTermicoISO52016*> puentesTermicosIso;

  // m²: the areas of the attached opening copies, and the gross area less them.
  double superficieHuecos() const;
  double superficie() const;
  std::string_view getTipoCerramiento() const;
  // The element class of the hourly method: "OP", "GR" or "AD"; UserDataError for an element the
  // method has no class for.
  std::string_view subTipo() const;
  double getAbsortividadExterior() const { return 0.6; }

  // Surface heat transfer, W/m²K, at the given air temperatures (°C).
  double coeficienteConveccionInterior(double temperaturaInterior, double temperaturaExterior) const;
  double coeficienteConveccionExterior(double temperaturaInterior, double temperaturaExterior) const;
  double uSinResistenciasSuperficiales() const;
  double uCorregida(double temperaturaInterior, double temperaturaExterior) const;

  // The hourly engine's orientation tag ("NORTE" ... "TECHO", "Suelo", "Medianera", "Partición
  // Interior") and the sky view factor.
  std::string orientacionISO52016Horario() const;
  double factorVistaCielo() const;

  // The monthly method's collecting area, its orientation class ("Sur", "Cubierta", "Suelo",
  // "Medianera", "Partición Interior"), the area (net of the attached openings) and U.
  AreaCaptadoraOpaco areaCaptadoraSolarEfectiva() const;
};

// The copy of an opening (`HuecoISO52016`).
class HuecoISO52016 {
 public:
  const model::Hueco* instancia = nullptr;
  // The engine project the copy belongs to, set when it joins it.
  const ProyectoISO52016* proyecto = nullptr;
  CerramientoISO52016* cerramiento = nullptr;
  std::string nombre;
  // m², as the source holds it: the model's opening area already counts its `multiplicador`.
  double superficie = 0.0;
  double multiplicador = 1.0;
  std::optional<double> longitud;
  std::optional<double> altura;
  ClaseHueco tipo = ClaseHueco::Hueco;
  // "Estimado" or "Conocido": how the source opening is defined (kept apart from the kind).
  std::string modoDefinicion;
  std::string orientacion = "Norte";
  double correctorFSCTE = 1.0;
  double correctorFSInvierno = 1.0;
  double correctorFSVerano = 1.0;
  std::optional<double> umbralActivacionProteccionSolar;
  std::string colorPersiana = "blanco";
  // The copy's own glazing and frame; U is the source's while `Uvidrio` is none.
  std::optional<double> Uvidrio;
  double Umarco = 5.7;
  double porcMarco = 20.0;
  std::string patronSombras = "Sin patrón";
  // The fixed monthly shutter reduction, January first.
  std::array<double, 12> sombreamientoPorPesianasTarvo{};

  // W/m²K: the copy's own `Uhueco` when its glazing is given, else the source opening's.
  double U() const;
  // The source opening's glazing solar factor, read live; a copy of no model opening (one the
  // host's lists give) keeps the host's figure in `gVidrioHost`.
  double Gvidrio() const;
  std::optional<double> gVidrioHost;

  double coeficienteConveccionInterior(double temperaturaInterior, double temperaturaExterior) const;
  double coeficienteConveccionExterior(double temperaturaInterior, double temperaturaExterior) const;
  double uSinResistenciasSuperficiales() const;
  double uCorregida(double temperaturaInterior, double temperaturaExterior) const;

  // Radians: azimuth from south, positive towards west; tilt from the horizontal.
  double anguloOrientacion() const;
  double anguloInclinacion() const;
  std::string orientacionISO52016Horario() const;
  double factorVistaCielo() const;

  // The summer and winter correctors of the source opening's solar protections, read live; 1.0 for
  // a copy made from no opening.
  double correctorFactorSolarVerano() const;
  double correctorFactorSolarInvierno() const;
  // One ratio of the glazing's solar factor at the month's angles to its normal-incidence value per
  // simulated hour (iso52016/horas.hpp): 9504 values, all 0 for a glazing whose solar factor is 0.
  std::vector<double> modificadorGPorAnguloDeIndicidencia() const;
  // The monthly effective solar factor, January first, with the shutters: the fixed summer
  // reduction of homes without a threshold; with a threshold, the time the host's table gives the
  // shutters down. UserDataError when the table has no row for the opening's orientation,
  // threshold and the project's HE1 zone.
  std::vector<double> gEfectiva() const;
  AreaCaptadoraHueco areaCaptadoraSolarEfectiva() const;
  // One factor of the glazing's solar transmittance per row of the run's hourly climate table
  // (position 2 the month 1-12; `diccionarioColumnas` gives, by hourly orientation, the position of
  // the radiation incident on it, W/m²), at most 9504.
  std::vector<double> correccionHorariaTransmisionSolar(
      std::span<const std::vector<double>> tablaClimaData,
      const std::map<std::string, std::size_t, std::less<>>& diccionarioColumnas) const;
};

// The copy of a linear thermal bridge (`PuenteTermicoISO52016`).
class PuenteTermicoISO52016 {
 public:
  const model::PuenteTermico* instancia = nullptr;
  CerramientoISO52016* cerramiento = nullptr;
  std::string nombre;
  std::string tipo;
  // ψ, W/(m·K); m.
  std::optional<double> fi;
  double longitud = 0.0;
};

// The engine project of one run: its values and its copies, which live as long as it does. A
// copy joins the project only once it is fully built; copies are linked to their wall's copy
// through the map from each original element to its copy, never by name.
class ProyectoISO52016 {
 public:
  explicit ProyectoISO52016(DatosProyectoISO52016 datos = {});
  ProyectoISO52016(const ProyectoISO52016&) = delete;
  ProyectoISO52016& operator=(const ProyectoISO52016&) = delete;

  // The engine project of a model project, built in the engines' order: the source's lighting
  // power and stored values, the host's building type, the copies, the set-point records, the
  // host's height, area, interior mass and zones, then the ventilation rate (`tasaVentilacion`
  // when given, 0.0 included; else from the host's global data). The source is not changed.
  // core::FileError for host data that lack a value; UserDataError from the copies and the rate.
  static std::unique_ptr<ProyectoISO52016> desdeProyecto(const model::Proyecto& origen,
                                                         const core::Value& datosIniciales,
                                                         const core::Value& datosGlobales,
                                                         std::optional<double> tasaVentilacion = std::nullopt);
  // Fills this project's copies and set-point records from the host's building object's lists
  // (`listadoCerramientos`, `listadoHuecos`, `listadoPT` of its initial data), party walls
  // included; openings and bridges find their element by the name the host gives
  // (`cerramientoAsociado`) among this project's copies. core::FileError naming the member for a
  // row that cannot be read or a name two copies bear.
  void creaDesdeDatosEdificio(const core::Value& datosIniciales);

  const DatosProyectoISO52016& datos() const { return datos_; }
  DatosProyectoISO52016& datos() { return datos_; }
  bool esResidencial() const { return iso52016::esResidencial(datos_.tipoEdificio); }
  // The whole engine project counts as heated and as cooled.
  static constexpr bool acondicionadoCalefaccion() { return true; }
  static constexpr bool acondicionadoRefrigeracion() { return true; }
  double getSuperficie() const { return datos_.area; }
  double getAlturaMediaLibre() const { return datos_.altura; }

  // Two new set-point records from the building type's rows (a type with no row keeps the
  // records' defaults).
  void inicializaCalendarios();
  const CalendarioConsigna& calendarioCalefaccion() const { return calendarioCalefaccion_; }
  const CalendarioConsigna& calendarioRefrigeracion() const { return calendarioRefrigeracion_; }
  // The use calendar of a kind, looked up by the name its profile gives; null when none bears it.
  // UserDataError for a building type of no profile.
  const Calendario* getCalendario(TipoCalendario tipo, const Calendarios& calendarios) const;

  // The climate key: zonaHE1, "_" and "canarias" for "Las Palmas" and "Santa Cruz de Tenerife",
  // else "peninsula".
  std::string claveClima() const;
  // The climate set on the project, else the record of the key (null when none bears it).
  const Clima* getClima(const Climas& climas) const;
  const Clima* clima = nullptr;

  // kg: the interior partitions' mass plus each copy's mass per m² times its net area, copies
  // against the ground left out.
  double getPesoEdificio() const;

  // The host's global data of the rating (null when none were given).
  core::Value datosGlobales;

  // The copies of the project's opaque elements (party walls left out), openings and bridges, in
  // this order. The source project is not changed.
  void creaCopias(const model::Proyecto& proyecto);
  CerramientoISO52016& creaCerramientoIso(const model::Cerramiento& elemento);
  HuecoISO52016& creaHuecoIso(const model::Hueco& hueco);
  PuenteTermicoISO52016& creaPuenteTermicoIso(const model::PuenteTermico& puente);
  // Attaches an opening copy to a wall copy (the wall's net area leaves the opening out).
  static void enlaza(HuecoISO52016& hueco, CerramientoISO52016& cerramiento);

  // A copy made here from scratch, for values that come from no model record.
  CerramientoISO52016& agregaCerramiento(CerramientoISO52016 copia);
  HuecoISO52016& agregaHueco(HuecoISO52016 copia);

  const std::vector<std::unique_ptr<CerramientoISO52016>>& cerramientosIso() const { return cerramientos_; }
  const std::vector<std::unique_ptr<HuecoISO52016>>& huecosIso() const { return huecos_; }
  const std::vector<std::unique_ptr<PuenteTermicoISO52016>>& puentesTermicosIso() const { return puentes_; }
  // The copy of an original element, null when it has none (a party wall, another project's).
  CerramientoISO52016* copiaDe(const model::Cerramiento& original) const;

 private:
  DatosProyectoISO52016 datos_;
  CalendarioConsigna calendarioCalefaccion_;
  CalendarioConsigna calendarioRefrigeracion_;
  std::vector<std::unique_ptr<CerramientoISO52016>> cerramientos_;
  std::vector<std::unique_ptr<HuecoISO52016>> huecos_;
  std::vector<std::unique_ptr<PuenteTermicoISO52016>> puentes_;
  std::map<const model::Cerramiento*, CerramientoISO52016*> copias_;
};

}  // namespace iso52016
