// The condensation checks of an opaque element: the monthly interstitial check of its layers (a
// method of the Glaser type) and the surface check of a host element.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/value.hpp"
#include "model/proyecto/tipo_cerramiento.hpp"

namespace model {

// The hygrometry class of the interior spaces.
enum class Higrometria { Clase3, Clase4, Clase5 };

// The class a text names, for a check given its class as text: "higrometria 3" as the element wrote
// it and "higrometria3" as the checks spelt it name one class. Nullopt for any other text.
std::optional<Higrometria> higrometriaDe(std::string_view texto);

// The one reader of a layer row's numeric positions: a number (not a boolean), or a text or byte
// text that reads whole as a finite number with a decimal point. Nullopt otherwise: "nan", "inf",
// a decimal comma or an empty text are not numbers here.
std::optional<double> numeroDeCapa(const core::Value& v);

// One provincial capital of the monthly climate table: mean exterior temperature (°C) and
// relative humidity (%) from January to December.
struct ClimaCapital {
  std::string_view capital;
  std::array<double, 12> T;
  std::array<int, 12> HR;
};

// The 52 capitals, Ceuta and Melilla included, spelled as the table's keys ("Avila" without accent).
std::span<const ClimaCapital> datosClimaticosMensualesCondensaciones();
// The capital of that exact name (case, accents and blanks count); null when the table lacks it.
const ClimaCapital* climaDeCapital(std::string_view capital);

// The interstitial-condensation checker of one layered element. The element builds one for every
// check from its own data, its construction's layers and its project's location; nothing is stored.
class CerramientoCondInterst {
 public:
  struct Argumentos {
    core::Value nombre;
    // None for an element whose kind is no kind of the set: it takes the wall's surface resistance
    // and its layers as stored.
    std::optional<TipoCerramiento> tipo;
    // The project's HE1 zone ("D3"); kept, not used by the check.
    core::Value zonaClimaticaInvierno;
    Higrometria higrometria = Higrometria::Clase3;
    core::Value localidad;
    core::Value provincia;
    // Metres above the province's capital; no value, or below 0, counts as 0.
    core::Value desnivelSobreCapitalProvincia;
    // The label the height's own field shows, for the message when it is not a number.
    std::string etiquetaDesnivel = "Desnivel sobre capital de provincia (m)";
    // The construction names, and the host material row of each layer in slot order.
    core::Value nombreListadoCapas = core::Value::makeList();
    core::Value listadoCapas = core::Value::makeList();
    bool tieneBarreraVapor = false;
  };

  // One layer as its host row gives it: name (position 0), thickness in m (1), thermal
  // conductivity in W/(m·K) (2) and water-vapour diffusion resistance factor (8).
  struct Capa {
    std::string nombre;
    double espesor = 0.0;
    double conductividad = 0.0;
    double factorDifusion = 0.0;
  };

  static constexpr double kRse = 0.04;
  static constexpr int kSegundosMes = 2592000;
  // Given unrounded to every condensation point of an element without vapour resistance.
  static constexpr double kCantidadSinResistencia = 99.0;

  explicit CerramientoCondInterst(Argumentos argumentos) : a_(std::move(argumentos)) {}

  // The verdict: a vapour barrier complies; no layers, or a row without a numeric diffusion factor
  // (ninth entry), is "faltanDatos"; otherwise the monthly calculation, true when nothing condenses
  // or when all that condensed has evaporated by the end of the cycle, false else. Every other
  // failure is a UserDataError naming the element (or the layer, province or field at fault), and
  // the verdict keeps the value it had.
  void calculoCumpleCondInterst();
  // What the verdict does once the twelve months of pressures are there: month order, condensed
  // quantities, verdict.
  void calculoCumpleDesdePresiones();
  // Appends the twelve calendar months of saturation and vapour pressures.
  void calculoPresionesDeVapor();

  // Twelve exterior temperatures (°C) and relative humidities (fractions), January first: the
  // town's own when `localidad`, trimmed, is a capital of the table; else its province's capital's
  // with 1 °C less per 100 m of height and the capital's vapour pressure, the humidity capped at
  // 0.999. A province the host's map lacks or a height that is not a number is a UserDataError.
  std::pair<std::array<double, 12>, std::array<double, 12>> condicionesExteriores() const;
  // 20 °C, and 0.70 for class 5, 0.62 for class 4, 0.55 for class 3.
  std::pair<double, double> condicionesInteriores() const;

  // Rotates `meses` and both pressure distributions to begin with the first month, scanning from
  // August, in which some point's vapour pressure reaches its saturation pressure. False (no value)
  // when no month does, and nothing changes.
  bool ordenaMeses();
  // The month-by-month condensed (positive) and evaporated (negative) water at each of the n
  // positions, kg/m², in the order of `meses`; fills `distribucionCondensadoAcumulado`, `distribucionS`
  // and `sTotal`, and gives every point that holds water at the start of a month its saturation
  // pressure in that month's vapour-pressure list.
  std::vector<std::vector<double>> calculoCantidadCondensada();

  // Saturation vapour pressure (Pa) after EN ISO 13788; 610.5 at 0 °C.
  static double presionDeSaturacion(double temperatura = 0.0);
  static double presionDeVapor(double temperatura = 0.0, double humedadRelativa = 0.55);
  // Thermal resistance of the layers plus both surface resistances, m²·K/W; a conductivity of 0 is
  // a UserDataError naming the layer.
  double calculoR(double Rse = 0.0, double Rsi = 0.0, std::span<const Capa> listaCapas = {}) const;
  // Equivalent air-layer thickness, m: thickness × μ, or exactly 10^6 m for μ ≥ 10^6.
  static double calculoS(std::span<const Capa> listaCapas = {});
  // n + 1 temperatures from the exterior surface to the interior air.
  std::vector<double> calculoDistribucionTemperaturas(double tinterior = 20.0, double texterior = 0.0) const;
  static std::vector<double> calculoDistribucionPresionesSaturacion(std::span<const double> distribucionTemperaturas);
  // The cumulative S at the n + 1 points (0 at point 0), and the total.
  static std::pair<std::vector<double>, double> getDistribucionS(std::span<const Capa> listaMaterialesOrdenada);
  // Straight in S from the exterior to the interior vapour pressure (`pVInterior` everywhere when S
  // is 0), cut off at saturation point by point.
  std::vector<double> calculoDistribucionPresionVapor(double pVInterior = 1285.32, double pVExterior = 549.45,
                                                      std::span<const double> presionesDeSaturacion = {}) const;
  // True where the saturation pressure is not above the vapour pressure.
  static std::vector<bool> comparaPresiones(std::span<const double> distribucionPresionesSaturacion,
                                            std::span<const double> distribucionPresionesVapor);
  // The layers from the exterior face inwards: a "Suelo" reversed, any other kind as stored. A
  // thickness, conductivity or diffusion factor that is not a number is a UserDataError naming the
  // layer and the element.
  std::vector<Capa> getListaMaterialesOrdenada() const;
  // The interface positions, m from the exterior face: 0, then the running sum of the ordered
  // layers' thicknesses (n + 1 values).
  std::vector<double> posicionesInterfaces() const;

  // The vapour-pressure chart of this check, shown by the host (condensaciones_grafica.cpp): drawn
  // from what `calculoCumpleCondInterst` left; a check that computed nothing is a UserDataError
  // naming the element.
  void graficaPresionesVapor(const std::string& textoDisclaimer = "", const std::string& imFile = "") const;

  const core::Value& cumpleCondInterst() const noexcept { return cumple_; }
  const Argumentos& argumentos() const noexcept { return a_; }
  // The element's name as messages show it.
  std::string nombreCerramiento() const;

  // The monthly state, in one month order (January first until ordenaMeses rotates it).
  std::vector<std::string> meses{"Enero", "Febrero", "Marzo",      "Abril",   "Mayo",      "Junio",
                                 "Julio", "Agosto",  "Septiembre", "Octubre", "Noviembre", "Diciembre"};
  // Per month, n + 1 pressures in Pa from the exterior face inwards.
  std::vector<std::vector<double>> distribucionPresionesSaturacion;
  std::vector<std::vector<double>> distribucionPresionesVapor;
  // Per month, n quantities in kg/m²: the month's own, and what each position holds at its end.
  std::vector<std::vector<double>> distribucionCondensaciones;
  std::vector<std::vector<double>> distribucionCondensadoAcumulado;
  // The cumulative equivalent air-layer thickness at the n + 1 points and its total, m.
  std::vector<double> distribucionS;
  double sTotal = 0.0;
  // What the calculation had to leave out, in the user's words (a month whose exterior face reaches
  // saturation takes no interstitial balance there).
  std::vector<std::string> notas;

 private:
  Capa leeCapa(const core::Value& fila) const;

  Argumentos a_;
  core::Value cumple_;
};

// The surface-condensation check of a host opaque element (an object offering `nombre` and `U`):
// f_Rsi = 1 − 0.25 U must be strictly greater than the f_Rsi,min of the hygrometry class and the
// winter zone.
class CerramientoCondSuperf {
 public:
  // `nombre` is copied once; a host element without it is an AttributeError.
  CerramientoCondSuperf(core::ObjectPtr cerramientoTarvo, std::string zonaClimaticaInvierno,
                        std::string higrometria = "");

  // Sets f_RSI_min, f_RSI and the verdict. A class or zone outside the table, or a U that is not a
  // number, is a UserDataError and leaves all three as they were.
  void calculoCumpleCondSuperf();

  const core::ObjectPtr& cerramientoTarvo() const noexcept { return cerramientoTarvo_; }
  std::string zonaClimaticaInvierno;
  std::string higrometria;
  const core::Value& nombre() const noexcept { return nombre_; }
  double f_RSI_min() const noexcept { return f_RSI_min_; }
  double f_RSI() const noexcept { return f_RSI_; }
  // No value until checked.
  std::optional<bool> cumpleCondSuperf() const noexcept { return cumple_; }

 private:
  core::ObjectPtr cerramientoTarvo_;
  core::Value nombre_;
  double f_RSI_min_ = 0.0;
  double f_RSI_ = 0.0;
  std::optional<bool> cumple_;
};

}  // namespace model
