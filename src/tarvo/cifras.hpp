// The figures of a rated building's results (`datosResultados`): their keys, the host's name of
// each, and the typed record read once from the host's results object.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/value.hpp"
#include "tarvo/combustibles.hpp"
#include "tarvo/letras.hpp"

namespace tarvo {

// --- keys ---

// The services the host breaks energy and emissions down by, in the host's order. Only the first
// three (hot water, heating, cooling) have demands.
enum class Servicio : std::uint8_t { ACS, Cal, Ref, Contrib, Ilum, Ventiladores, Bombas, TorresRef };
inline constexpr std::array<Servicio, 8> kServicios{Servicio::ACS,     Servicio::Cal,      Servicio::Ref,
                                                    Servicio::Contrib, Servicio::Ilum,     Servicio::Ventiladores,
                                                    Servicio::Bombas,  Servicio::TorresRef};
inline constexpr std::array<Servicio, 3> kServiciosDemanda{Servicio::ACS, Servicio::Cal, Servicio::Ref};

// The host's code of a service in its figures' names ("Cal" in "enPrimNoRenCal").
std::string_view codigo(Servicio s) noexcept;
// The service whose code this is, compared exactly; none for any other text.
std::optional<Servicio> servicioDeCodigo(std::string_view codigoHost) noexcept;

// The energy indicators the host gives for the building and for each service: final energy,
// primary energy total, renewable and non-renewable (kWh/m²·year), and emissions (kg CO2/m²·year).
enum class Indicador : std::uint8_t { enFinal, enPrim, enPrimRen, enPrimNoRen, emisiones };
inline constexpr std::array<Indicador, 5> kIndicadores{Indicador::enFinal, Indicador::enPrim, Indicador::enPrimRen,
                                                       Indicador::enPrimNoRen, Indicador::emisiones};

// The figures the host grades with a class letter and six class limits.
enum class Graduada : std::uint8_t {
  ddaBrutaCal,
  ddaBrutaRef,
  enPrimNoRen,
  emisiones,
  enPrimNoRenCal,
  emisionesCal,
  enPrimNoRenRef,
  emisionesRef,
  enPrimNoRenACS,
  emisionesACS,
  enPrimNoRenIlum,
  emisionesIlum,
};
inline constexpr std::size_t kNumeroGraduadas = 12;
inline constexpr std::array<Graduada, kNumeroGraduadas> kGraduadas{
    Graduada::ddaBrutaCal,    Graduada::ddaBrutaRef,  Graduada::enPrimNoRen,     Graduada::emisiones,
    Graduada::enPrimNoRenCal, Graduada::emisionesCal, Graduada::enPrimNoRenRef,  Graduada::emisionesRef,
    Graduada::enPrimNoRenACS, Graduada::emisionesACS, Graduada::enPrimNoRenIlum, Graduada::emisionesIlum,
};

// The limit between two neighbouring classes of a graded figure: below the AB limit the figure is
// class A, and so on; at or above FG it is G.
enum class Limite : std::uint8_t { AB, BC, CD, DE, EF, FG };
inline constexpr std::array<Limite, 6> kLimites{Limite::AB, Limite::BC, Limite::CD, Limite::DE, Limite::EF, Limite::FG};

// A numeric figure of the results, per m² of the building's area and year unless said otherwise.
// Each figure with a name of its own has an enumerator spelt as the host names it; the final energy
// by service and fuel, the real final energy by fuel and the class limits are made by enFinal(),
// enFinalReal() and limite() below.
enum class Cifra : std::uint16_t {
  superficie,  // the building's area, m²
  demanda,     // the joint gross demand, heating plus cooling, kWh/m²
  ddaBrutaACS,
  ddaBrutaCal,
  ddaBrutaRef,
  ddaNetaACS,
  ddaNetaCal,
  ddaNetaRef,
  // The gross hot-water demand without and with the storage's losses, as the results pipeline
  // keeps them.
  ddaBrutaACS_sinAcumulacion,
  ddaBrutaACS_acumulacion,
  enFinalGeneradaElectricidad,  // electricity generated in the building, kWh/m²
  // Each indicator for the building, then by service in the order of Servicio.
  enFinal,
  enFinalACS,
  enFinalCal,
  enFinalRef,
  enFinalContrib,
  enFinalIlum,
  enFinalVentiladores,
  enFinalBombas,
  enFinalTorresRef,
  enPrim,
  enPrimACS,
  enPrimCal,
  enPrimRef,
  enPrimContrib,
  enPrimIlum,
  enPrimVentiladores,
  enPrimBombas,
  enPrimTorresRef,
  enPrimRen,
  enPrimRenACS,
  enPrimRenCal,
  enPrimRenRef,
  enPrimRenContrib,
  enPrimRenIlum,
  enPrimRenVentiladores,
  enPrimRenBombas,
  enPrimRenTorresRef,
  enPrimNoRen,
  enPrimNoRenACS,
  enPrimNoRenCal,
  enPrimNoRenRef,
  enPrimNoRenContrib,
  enPrimNoRenIlum,
  enPrimNoRenVentiladores,
  enPrimNoRenBombas,
  enPrimNoRenTorresRef,
  emisiones,
  emisionesACS,
  emisionesCal,
  emisionesRef,
  emisionesContrib,
  emisionesIlum,
  emisionesVentiladores,
  emisionesBombas,
  emisionesTorresRef,
};

namespace detalle {
inline constexpr std::size_t kNombradas = static_cast<std::size_t>(Cifra::emisionesTorresRef) + 1;
inline constexpr std::size_t kPorCombustible = kNombradas;
inline constexpr std::size_t kReales = kPorCombustible + kServicios.size() * kCombustibles.size();
inline constexpr std::size_t kLimitesCifras = kReales + kCombustibles.size();
constexpr std::size_t indice(auto e) noexcept { return static_cast<std::size_t>(e); }
constexpr Cifra cifraEn(std::size_t i) noexcept { return static_cast<Cifra>(i); }
}  // namespace detalle

inline constexpr std::size_t kNumeroCifras = detalle::kLimitesCifras + kNumeroGraduadas * kLimites.size();

// The indicator for the building, and for one service.
constexpr Cifra cifra(Indicador i) noexcept {
  return detalle::cifraEn(detalle::indice(Cifra::enFinal) + detalle::indice(i) * (kServicios.size() + 1));
}
constexpr Cifra cifra(Indicador i, Servicio s) noexcept {
  return detalle::cifraEn(detalle::indice(cifra(i)) + 1 + detalle::indice(s));
}
// The gross and net demand of a service with a demand (hot water, heating, cooling); nullopt for
// any other service, which has none.
constexpr std::optional<Cifra> ddaBruta(Servicio s) noexcept {
  if (detalle::indice(s) >= kServiciosDemanda.size()) return std::nullopt;
  return detalle::cifraEn(detalle::indice(Cifra::ddaBrutaACS) + detalle::indice(s));
}
constexpr std::optional<Cifra> ddaNeta(Servicio s) noexcept {
  if (detalle::indice(s) >= kServiciosDemanda.size()) return std::nullopt;
  return detalle::cifraEn(detalle::indice(Cifra::ddaNetaACS) + detalle::indice(s));
}
// The final energy of a service that a fuel gives (`enFinalCal_GasNatural`).
constexpr Cifra enFinal(Servicio s, Combustible c) noexcept {
  return detalle::cifraEn(detalle::kPorCombustible + detalle::indice(s) * kCombustibles.size() + detalle::indice(c));
}
// The building's real consumption of a fuel, after the electricity it generates
// (`enFinalReal_Gasoil`).
constexpr Cifra enFinalReal(Combustible c) noexcept { return detalle::cifraEn(detalle::kReales + detalle::indice(c)); }
// The graded figure itself, and one of its class limits (`emisiones_limiteAB`).
constexpr Cifra cifra(Graduada g) noexcept {
  constexpr std::array<Cifra, kNumeroGraduadas> kCifras{
      Cifra::ddaBrutaCal,    Cifra::ddaBrutaRef,  Cifra::enPrimNoRen,     Cifra::emisiones,
      Cifra::enPrimNoRenCal, Cifra::emisionesCal, Cifra::enPrimNoRenRef,  Cifra::emisionesRef,
      Cifra::enPrimNoRenACS, Cifra::emisionesACS, Cifra::enPrimNoRenIlum, Cifra::emisionesIlum,
  };
  return kCifras[detalle::indice(g)];
}
constexpr Cifra limite(Graduada g, Limite l) noexcept {
  return detalle::cifraEn(detalle::kLimitesCifras + detalle::indice(g) * kLimites.size() + detalle::indice(l));
}

// Every key, in the order of their values.
std::array<Cifra, kNumeroCifras> todasLasCifras() noexcept;

// --- the host's names ---

// The host's name of the figure ("ddaBrutaCal", "enFinalCal_GasNatural", "emisiones_limiteFG").
std::string_view nombre(Cifra c) noexcept;
// The host's name of a graded figure's class letter ("emisiones_nota").
std::string_view nombreNota(Graduada g) noexcept;
// The host's name of the results' fuel table (`diccNombresCombustibles`): the host name of each
// fuel the results speak of, with the code its figures carry, in the host's order.
inline constexpr std::string_view kTablaCombustibles = "diccNombresCombustibles";

// --- the record ---

// One fuel's final energy as the host's `calculoConsumoEnFinalSegunCombustible` gives it, kWh/m²·year.
struct ConsumoCombustible {
  Combustible combustible;
  double consumo;
  friend bool operator==(const ConsumoCombustible&, const ConsumoCombustible&) = default;
};

// The results of a rated building: each figure a number or none (the host gave null or nothing),
// each graded figure's letter, the fuel table and the host's consumption by fuel. Read once by
// leeCifras; whose results they are (`de`) names them in messages.
class CifrasCalificacion {
 public:
  explicit CifrasCalificacion(std::string de = {}) : de_(std::move(de)) {}

  const std::optional<double>& operator[](Cifra c) const noexcept { return cifras_[detalle::indice(c)]; }
  std::optional<double>& operator[](Cifra c) noexcept { return cifras_[detalle::indice(c)]; }
  const std::optional<Letra>& nota(Graduada g) const noexcept { return notas_[detalle::indice(g)]; }
  std::optional<Letra>& nota(Graduada g) noexcept { return notas_[detalle::indice(g)]; }

  // The figure, which an operation cannot do without: FileError "Los resultados <de> no tienen
  // «<name>»" when the host gave none.
  double requerida(Cifra c) const;
  // The fuel table's fuels in its order: FileError as above when the results have no table.
  const std::vector<Combustible>& tablaCombustibles() const;

  // "del proyecto", "del conjunto de medidas de mejora «Envolvente»".
  const std::string& de() const noexcept { return de_; }

  // The fuels of `diccNombresCombustibles`, in its order; none when the results hold no table.
  std::optional<std::vector<Combustible>> combustibles;
  // The host's final energy by fuel, in its order; none when the results object offers no such
  // calculation.
  std::optional<std::vector<ConsumoCombustible>> consumoSegunCombustible;

 private:
  std::string de_;
  std::array<std::optional<double>, kNumeroCifras> cifras_{};
  std::array<std::optional<Letra>, kNumeroGraduadas> notas_{};
};

// Reads a host results object. A figure is a number or a text holding one (the host stores some as
// texts); null or missing is none. A figure present with anything else, a letter other than "A" to
// "G", a fuel table that is no dictionary or names a fuel the host does not have, and a consumption
// by fuel that is no dictionary of numbers by fuel name are FileErrors naming what and whose.
CifrasCalificacion leeCifras(const core::HostObject& resultados, std::string de);
// The same from a value: UserDataError "No hay resultados <de>: hay que calificarlo antes" when it
// holds no object (the building has not been rated).
CifrasCalificacion leeCifras(const core::Value& resultados, std::string de);

// A figure or a letter as the host holds it: a real or the letter's text, null for none.
core::Value valorHost(const std::optional<double>& cifra);
core::Value valorHost(const std::optional<Letra>& letra);

}  // namespace tarvo
