// The large tertiary equipment family: its kind and mode entries, the family class and its twenty
// record classes (fans, pumps and cooling towers, each in four definition modes).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "model/instalaciones/instalaciones.hpp"
#include "model/proyecto/filas_tarvo.hpp"
#include "tarvo/host.hpp"

namespace model {

class EquipoElectricoGranTerciario;

// What tells fans, pumps and cooling towers apart: their host code and option lists, the type whose
// modes the host's constant-flow list holds, their part-load models, and the cooling tower's own
// row (fourteen positions, the steps at 12, no service) and consumption (cooling demand always,
// never running without demand).
struct TipoEquipoTerciario {
  std::string_view codigo;
  // What the kind's host rows are called in messages.
  std::string_view nombreFila;
  core::Value tarvo::Listados::*tipos;
  // Null for the cooling tower, which covers no service.
  core::Value tarvo::Listados::*servicios;
  std::string_view tipoCaudalConstante;
  tarvo::ModeloEquipo modeloEscalones;
  tarvo::ModeloEquipo modeloCurva;
  bool torre;
  // The group that lists the kind's records.
  ClaseInstalacion clase;
  // The kind's Quenta element and its type child.
  std::string_view elementoQuenta;
  std::string_view hijoTipo;
  // The kind's record class in each mode, in the order of EquipoElectricoGranTerciario::kModos.
  std::array<const orm::ClassInfo& (*)(), 4> clases;
};
extern const TipoEquipoTerciario kTipoVentilador;
extern const TipoEquipoTerciario kTipoBomba;
extern const TipoEquipoTerciario kTipoTorre;

// The services a fan or pump covers, as the host's lists name them. The field keeps the host's
// text (its options are the host's); the consumption and the row read it as one of these.
enum class ServicioEquipo { ACS, Calefaccion, Refrigeracion };

}  // namespace model

template <>
struct orm::Choice<model::ServicioEquipo> {
  static constexpr ChoiceEntry<model::ServicioEquipo> entries[] = {
      {model::ServicioEquipo::ACS, "ACS"},
      {model::ServicioEquipo::Calefaccion, "Calefacción"},
      {model::ServicioEquipo::Refrigeracion, "Refrigeración"}};
};

namespace model {

// What tells the four definition modes apart: the mode text, the yearly consumption and the mode's
// own positions of the host row. The step and curve modes build on the estimated one: its steps run
// first, then theirs.
struct ModoEquipoTerciario {
  std::string_view texto;
  // The known and plain estimated modes store their text only when no text was given; the step and
  // curve modes store theirs after the estimated mode's, so they replace any.
  bool reemplazaTexto;
  const ModoEquipoTerciario* base;
  // The yearly consumption, kWh: the stored value of the known mode (none when unset), the
  // estimate of the others, to one decimal.
  std::optional<double> (EquipoElectricoGranTerciario::*consumoKWh)() const;
  // The mode's positions of the host row, read and written through its members; then what the
  // table cannot say (null when nothing).
  std::span<const filas::Columna> columnas;
  void (EquipoElectricoGranTerciario::*escribir)(core::List& fila) const;
  void (EquipoElectricoGranTerciario::*leer)();
};

// Equipment of a large tertiary building with its type and covered service. The kind entry gives
// what tells fans, pumps and towers apart, the mode entry the values and the consumption; no
// record is made of this class or of its modes or kinds alone, only of a kind in a mode.
class EquipoElectricoGranTerciario : public orm::Record<EquipoElectricoGranTerciario, Instalacion> {
  ORM_SCHEMA(EquipoElectricoGranTerciario)

 public:
  using H = orm::Of<EquipoElectricoGranTerciario>;
  static constexpr H::TextChoice servicio{"servicio"};
  // The yearly consumption, kWh: given in the known mode, computed in the estimated ones.
  static constexpr H::Real consumo{"consumo"};
  // The estimated modes: power (kW), hours and the running without demand.
  static constexpr H::Real potencia{"potencia"};
  static constexpr H::Real numeroHorasHayDemanda{"numeroHorasHayDemanda"};
  static constexpr H::Bool funcionaCuandoNoHayDemanda{"funcionaCuandoNoHayDemanda"};
  static constexpr H::Real numeroHorasTemporada{"numeroHorasTemporada"};
  static constexpr H::Real fraccionPotenciaNoHayDemanda{"fraccionPotenciaNoHayDemanda"};
  // The step mode: the fraction of the power drawn at 10 %, 20 %, ... 100 % of the load.
  static constexpr H::Real fraccionPotenciaEscalon10Porc{"fraccionPotenciaEscalon10Porc"};
  static constexpr H::Real fraccionPotenciaEscalon20Porc{"fraccionPotenciaEscalon20Porc"};
  static constexpr H::Real fraccionPotenciaEscalon30Porc{"fraccionPotenciaEscalon30Porc"};
  static constexpr H::Real fraccionPotenciaEscalon40Porc{"fraccionPotenciaEscalon40Porc"};
  static constexpr H::Real fraccionPotenciaEscalon50Porc{"fraccionPotenciaEscalon50Porc"};
  static constexpr H::Real fraccionPotenciaEscalon60Porc{"fraccionPotenciaEscalon60Porc"};
  static constexpr H::Real fraccionPotenciaEscalon70Porc{"fraccionPotenciaEscalon70Porc"};
  static constexpr H::Real fraccionPotenciaEscalon80Porc{"fraccionPotenciaEscalon80Porc"};
  static constexpr H::Real fraccionPotenciaEscalon90Porc{"fraccionPotenciaEscalon90Porc"};
  static constexpr H::Real fraccionPotenciaEscalon100Porc{"fraccionPotenciaEscalon100Porc"};
  static constexpr std::array<const H::Real*, 10> fraccionesPotenciaEscalon{
      &fraccionPotenciaEscalon10Porc, &fraccionPotenciaEscalon20Porc, &fraccionPotenciaEscalon30Porc,
      &fraccionPotenciaEscalon40Porc, &fraccionPotenciaEscalon50Porc, &fraccionPotenciaEscalon60Porc,
      &fraccionPotenciaEscalon70Porc, &fraccionPotenciaEscalon80Porc, &fraccionPotenciaEscalon90Porc,
      &fraccionPotenciaEscalon100Porc};
  // The ten steps as "%s" texts, the 10 % step first ("None" for a missing one).
  static constexpr H::Computed<core::Value> arrayFraccionPotenciaEscalones{"arrayFraccionPotenciaEscalones"};
  // The curve mode: the four coefficients of the part-load curve.
  static constexpr H::Real c1{"c1"};
  static constexpr H::Real c2{"c2"};
  static constexpr H::Real c3{"c3"};
  static constexpr H::Real c4{"c4"};
  static constexpr std::array<const H::Real*, 4> coeficientesCurva{&c1, &c2, &c3, &c4};

  // The four modes, in the order the host lists them.
  static const ModoEquipoTerciario kConocido, kEstimado, kEscalones, kCurva;
  static const std::array<const ModoEquipoTerciario*, 4> kModos;

  // The installation's construction, then the mode's steps (the mode it builds on first).
  explicit EquipoElectricoGranTerciario(orm::Init init);
  static void schema(orm::ClassBuilder& b);

  // InternalError for a record of a class without kind, or without mode.
  const TipoEquipoTerciario& tipoEquipo() const;
  const ModoEquipoTerciario& modo() const;
  // Whether the record's mode stores its consumption (the known mode), or estimates it from the
  // estimated mode's values (the other three); neither without mode.
  bool guardaConsumo() const;
  bool estimado() const;
  // The service the field names, none for a text outside the three.
  std::optional<ServicioEquipo> servicioCubierto() const;

  // The yearly consumption as rows and documents write it (see ModoEquipoTerciario::consumoKWh).
  std::optional<double> consumoKWh() const;

  // The host's rows: twenty positions for fans and pumps, fourteen for cooling towers.
  Value exportarAAplicacionTarvo() override;
  Value tipoInstalacion() const override;
  // The kind's group; none for a record of a mode alone, which no group lists.
  std::optional<ClaseInstalacion> claseListada() const override;
  // Fans, pumps and cooling towers travel in the Quenta document alone.
  void exportarAXML(core::xml::Element& elementoPadre) const override;
  // Reads a host row; a null or empty one re-reads the row stored before. A row that cannot be read
  // leaves the record as it was.
  void importarDeTarvo(const Value& fila) override;
  // The positions of the record's type, service and definition mode in the host's option lists.
  std::int64_t posicionTipo() const;
  std::int64_t posicionServicio() const;
  std::int64_t posicionModoDefinicion() const;
  // The ten steps as the host row holds them.
  Value arrayEscalones() const;

  // The checks the schemas hook to members.
  orm::Messages validarTemporada() const;
  orm::Messages validarFraccionSinDemanda() const;
  orm::Messages validarEscalon(std::size_t k) const;
  orm::Messages validarTorreFunciona() const;
  orm::Messages validarOpcionesTarvo() const;

 private:
  void construir(const ModoEquipoTerciario& m);
  void escribirModo(const ModoEquipoTerciario& m, core::List& fila) const;
  void leerModo(const ModoEquipoTerciario& m);
  std::string texto(const orm::Handle& h) const;
  const core::List& filaGuardada() const;
  double consumoCargaParcial(const tarvo::ModeloCargaParcial& modelo) const;

  // The modes' steps (see ModoEquipoTerciario).
  std::optional<double> consumoConocidoKWh() const;
  std::optional<double> consumoEstimadoKWh() const;
  std::optional<double> consumoEscalonesKWh() const;
  std::optional<double> consumoCurvaKWh() const;
  void escribirEstimado(core::List& fila) const;
  void escribirEscalones(core::List& fila) const;
  void leerConocido();
  void leerEstimado();
  void leerEscalones();
  static const filas::Columna kColumnasEstimado[2];
  static const filas::Columna kColumnasCurva[4];
};

// --- Record classes: rows of the family ---

// The modes alone, with no kind.
ORM_CLASS(EquipoElectricoGranTerciarioConocido, EquipoElectricoGranTerciario);
ORM_CLASS(EquipoElectricoGranTerciarioEstimado, EquipoElectricoGranTerciario);
ORM_CLASS(EquipoElectricoGranTerciarioEstimadoPorEscalones, EquipoElectricoGranTerciario);
ORM_CLASS(EquipoElectricoGranTerciarioEstimadoPorCurva, EquipoElectricoGranTerciario);

// The large tertiary equipment (a fan, pump or cooling tower, of any mode) an installation is, told
// by its kind entry; null for any other installation.
const EquipoElectricoGranTerciario* equipoGranTerciario(const Instalacion& instalacion) noexcept;

// The kinds alone, with no mode; then each kind in the four modes, the kind before the mode in
// the lookup order. Each estimated mode admits one single type.
ORM_CLASS(Ventilador, EquipoElectricoGranTerciario);
ORM_CLASS(VentiladorConocido, EquipoElectricoGranTerciario);
ORM_CLASS(VentiladorEstimado, EquipoElectricoGranTerciario);
ORM_CLASS(VentiladorEstimadoPorEscalones, EquipoElectricoGranTerciario);
ORM_CLASS(VentiladorEstimadoPorCurva, EquipoElectricoGranTerciario);
ORM_CLASS(Bomba, EquipoElectricoGranTerciario);
ORM_CLASS(BombaConocida, EquipoElectricoGranTerciario);
ORM_CLASS(BombaEstimada, EquipoElectricoGranTerciario);
ORM_CLASS(BombaEstimadaPorEscalones, EquipoElectricoGranTerciario);
ORM_CLASS(BombaEstimadaPorCurva, EquipoElectricoGranTerciario);
ORM_CLASS(TorreRefrigeracion, EquipoElectricoGranTerciario);
ORM_CLASS(TorreRefrigeracionConocida, EquipoElectricoGranTerciario);
ORM_CLASS(TorreRefrigeracionEstimada, EquipoElectricoGranTerciario);
ORM_CLASS(TorreRefrigeracionEstimadaPorEscalones, EquipoElectricoGranTerciario);
ORM_CLASS(TorreRefrigeracionEstimadaPorCurva, EquipoElectricoGranTerciario);

}  // namespace model
