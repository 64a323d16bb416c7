// The auxiliary electric equipment of large tertiary buildings: the common base, its four
// definition modes, and fans, pumps and cooling towers in each mode.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "model/instalaciones.hpp"
#include "tarvo/host.hpp"

namespace model {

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
  // The kind's Quenta element and its type child; empty for the cooling tower, which has none.
  std::string_view elementoQuenta;
  std::string_view hijoTipo;
};
extern const TipoEquipoTerciario kTipoVentilador;
extern const TipoEquipoTerciario kTipoBomba;
extern const TipoEquipoTerciario kTipoTorre;

// What code asks of every fan, pump and cooling tower, whatever its mode: the kind gives
// `tipoEquipo`, the mode the rest.
class FamiliaEquipoTerciario {
 public:
  virtual ~FamiliaEquipoTerciario() = default;
  virtual const TipoEquipoTerciario& tipoEquipo() const = 0;
  // The yearly consumption (kWh) as rows and documents write it: the stored value of the known
  // mode (null when unset), the estimate of the others.
  virtual Value consumoEquipo() const = 0;
  // Fills the mode's positions of the row the kind built.
  virtual void escribirModo(core::List& fila) const = 0;
  // Reads the mode's positions of the stored host row.
  virtual void importarDeTarvoDatosConcretos() = 0;
  // Reads a host row; a null or empty one re-reads the row stored before.
  virtual void importarDeTarvo(const Value& fila) = 0;
};

namespace equipos {
// The host's rows: twenty positions for fans and pumps, fourteen for cooling towers.
Value exportarAAplicacionTarvo(const Model& r, const FamiliaEquipoTerciario& f);
void importarDeTarvo(Model& r, FamiliaEquipoTerciario& f, const Value& fila);
// The positions of the record's type, service and definition mode in the host's option lists.
std::int64_t exportarAAplicacionTarvoTipo(const Model& r, const TipoEquipoTerciario& t);
std::int64_t exportarAAplicacionTarvoServicio(const Model& r, const TipoEquipoTerciario& t);
std::int64_t exportarAAplicacionTarvoModoDefinicion(const Model& r, const TipoEquipoTerciario& t);
// The modes' consumptions, kWh to one decimal.
double consumoEstimado(const Model& r);
double consumoEscalones(const Model& r, const TipoEquipoTerciario& t);
double consumoCurva(const Model& r, const TipoEquipoTerciario& t);
// The ten step fractions as "%s" texts, the 10 % step first ("None" for a missing one).
Value arrayFraccionPotenciaEscalones(const Model& r);
// The modes' own positions of the host rows.
void importarConocido(Model& r, const TipoEquipoTerciario& t);
void escribirEstimado(const Model& r, const TipoEquipoTerciario& t, core::List& fila);
void importarEstimado(Model& r, const TipoEquipoTerciario& t);
void escribirEscalones(const Model& r, const TipoEquipoTerciario& t, core::List& fila);
void importarEscalones(Model& r, const TipoEquipoTerciario& t);
void escribirCurva(const Model& r, core::List& fila);
void importarCurva(Model& r, const TipoEquipoTerciario& t);
// Named values given at construction, converted to numbers.
void construirConocido(Model& r, const Kwargs& kw);
void construirEstimado(Model& r, const Kwargs& kw);
void construirEscalones(Model& r, const Kwargs& kw);
void construirCurva(Model& r, const Kwargs& kw);
// The kind-and-mode class a host row of the kind stands for, by the type and mode texts its
// positions 3 and 6 name in the host's lists (how the host's installation import chooses it); null
// when they name no mode of the kind.
const orm::ClassInfo* claseDeFila(const TipoEquipoTerciario& t, const Value& fila);
// InternalError: a record of a base class without kind or without mode.
[[noreturn]] void sinTipo(const Model& r);
[[noreturn]] void sinModo(const Model& r);
}  // namespace equipos

// --- Levels (one per record class; each record class's chain follows its lookup order) ---

// The members of EquipoElectricoGranTerciario, by handle.
struct EquipoElectricoGranTerciarioCampos {
  static constexpr orm::TextChoice tipo{"tipo"};
  static constexpr orm::TextChoice servicio{"servicio"};
  static constexpr orm::Computed<core::Value> tipoInstalacion{"tipoInstalacion"};
};

// The base writes and reads the row; the kind gives what tells it apart, the mode its values.
template <class Base>
class EquipoElectricoGranTerciarioMix : public Base,
                                        public FamiliaEquipoTerciario,
                                        public EquipoElectricoGranTerciarioCampos {
  ORM_LEVEL(EquipoElectricoGranTerciario, Base)

 public:
  using Base::Base;

  Value exportarAAplicacionTarvo() override { return equipos::exportarAAplicacionTarvo(*this, *this); }
  Value tipoInstalacion() const override { return Value(std::string(tipoEquipo().codigo)); }
  void importarDeTarvo(const Value& fila) override { equipos::importarDeTarvo(*this, *this, fila); }

  const TipoEquipoTerciario& tipoEquipo() const override { equipos::sinTipo(*this); }
  Value consumoEquipo() const override { equipos::sinModo(*this); }
  void escribirModo(core::List&) const override { equipos::sinModo(*this); }
  void importarDeTarvoDatosConcretos() override { equipos::sinModo(*this); }
};

// The members of EquipoElectricoGranTerciarioConocido, by handle.
struct EquipoElectricoGranTerciarioConocidoCampos {
  static constexpr orm::Real consumo{"consumo"};
};

// The mode text is stored before the named values in the host's order, so a named value
// `modoDefinicion` given at construction is the one that stays.
template <class Base>
class EquipoElectricoGranTerciarioConocidoMix : public Base, public EquipoElectricoGranTerciarioConocidoCampos {
  ORM_LEVEL(EquipoElectricoGranTerciarioConocido, Base)

 public:
  explicit EquipoElectricoGranTerciarioConocidoMix(Init init) : Base(init) {
    if (!this->holds(InstalacionCampos::modoDefinicion))
      this->set(InstalacionCampos::modoDefinicion, "Conocido (Ensayado/justificado)");
    equipos::construirConocido(*this, init.kw);
  }
  Value consumoEquipo() const override { return this->value(EquipoElectricoGranTerciarioConocidoCampos::consumo); }
  void escribirModo(core::List&) const override {}
  void importarDeTarvoDatosConcretos() override { equipos::importarConocido(*this, this->tipoEquipo()); }
};

// The members of EquipoElectricoGranTerciarioEstimado, by handle.
struct EquipoElectricoGranTerciarioEstimadoCampos {
  static constexpr orm::Real potencia{"potencia"};
  static constexpr orm::Real numeroHorasHayDemanda{"numeroHorasHayDemanda"};
  static constexpr orm::Bool funcionaCuandoNoHayDemanda{"funcionaCuandoNoHayDemanda"};
  static constexpr orm::Real numeroHorasTemporada{"numeroHorasTemporada"};
  static constexpr orm::Real fraccionPotenciaNoHayDemanda{"fraccionPotenciaNoHayDemanda"};
  // The yearly consumption, kWh.
  static constexpr orm::Computed<double> consumo{"consumo"};
};

template <class Base>
class EquipoElectricoGranTerciarioEstimadoMix : public Base, public EquipoElectricoGranTerciarioEstimadoCampos {
  ORM_LEVEL(EquipoElectricoGranTerciarioEstimado, Base)

 public:
  explicit EquipoElectricoGranTerciarioEstimadoMix(Init init) : Base(init) {
    if (!this->holds(InstalacionCampos::modoDefinicion)) this->set(InstalacionCampos::modoDefinicion, "Estimado");
    equipos::construirEstimado(*this, init.kw);
  }
  Value consumoEquipo() const override { return Value(equipos::consumoEstimado(*this)); }
  void escribirModo(core::List& fila) const override { equipos::escribirEstimado(*this, this->tipoEquipo(), fila); }
  void importarDeTarvoDatosConcretos() override { equipos::importarEstimado(*this, this->tipoEquipo()); }
};

// The members of EquipoElectricoGranTerciarioEstimadoPorEscalones, by handle.
struct EquipoElectricoGranTerciarioEstimadoPorEscalonesCampos {
  static constexpr orm::Real fraccionPotenciaEscalon10Porc{"fraccionPotenciaEscalon10Porc"};
  static constexpr orm::Real fraccionPotenciaEscalon20Porc{"fraccionPotenciaEscalon20Porc"};
  static constexpr orm::Real fraccionPotenciaEscalon30Porc{"fraccionPotenciaEscalon30Porc"};
  static constexpr orm::Real fraccionPotenciaEscalon40Porc{"fraccionPotenciaEscalon40Porc"};
  static constexpr orm::Real fraccionPotenciaEscalon50Porc{"fraccionPotenciaEscalon50Porc"};
  static constexpr orm::Real fraccionPotenciaEscalon60Porc{"fraccionPotenciaEscalon60Porc"};
  static constexpr orm::Real fraccionPotenciaEscalon70Porc{"fraccionPotenciaEscalon70Porc"};
  static constexpr orm::Real fraccionPotenciaEscalon80Porc{"fraccionPotenciaEscalon80Porc"};
  static constexpr orm::Real fraccionPotenciaEscalon90Porc{"fraccionPotenciaEscalon90Porc"};
  static constexpr orm::Real fraccionPotenciaEscalon100Porc{"fraccionPotenciaEscalon100Porc"};
  // The steps at 10 %, 20 %, ... 100 % of the load.
  static constexpr std::array<const orm::Real*, 10> fraccionesPotenciaEscalon{
      &fraccionPotenciaEscalon10Porc, &fraccionPotenciaEscalon20Porc, &fraccionPotenciaEscalon30Porc,
      &fraccionPotenciaEscalon40Porc, &fraccionPotenciaEscalon50Porc, &fraccionPotenciaEscalon60Porc,
      &fraccionPotenciaEscalon70Porc, &fraccionPotenciaEscalon80Porc, &fraccionPotenciaEscalon90Porc,
      &fraccionPotenciaEscalon100Porc};
  static constexpr orm::Computed<core::Value> arrayFraccionPotenciaEscalones{"arrayFraccionPotenciaEscalones"};
};

// The step and curve modes store their text after the estimated mode's and so replace it.
template <class Base>
class EquipoElectricoGranTerciarioEstimadoPorEscalonesMix
    : public Base,
      public EquipoElectricoGranTerciarioEstimadoPorEscalonesCampos {
  ORM_LEVEL(EquipoElectricoGranTerciarioEstimadoPorEscalones, Base)

 public:
  explicit EquipoElectricoGranTerciarioEstimadoPorEscalonesMix(Init init) : Base(init) {
    this->set(InstalacionCampos::modoDefinicion, "Estimado por escalones");
    equipos::construirEscalones(*this, init.kw);
  }
  Value consumoEquipo() const override { return Value(equipos::consumoEscalones(*this, this->tipoEquipo())); }
  void escribirModo(core::List& fila) const override {
    Base::escribirModo(fila);
    equipos::escribirEscalones(*this, this->tipoEquipo(), fila);
  }
  void importarDeTarvoDatosConcretos() override {
    Base::importarDeTarvoDatosConcretos();
    equipos::importarEscalones(*this, this->tipoEquipo());
  }
};

// The members of EquipoElectricoGranTerciarioEstimadoPorCurva, by handle.
struct EquipoElectricoGranTerciarioEstimadoPorCurvaCampos {
  static constexpr orm::Real c1{"c1"};
  static constexpr orm::Real c2{"c2"};
  static constexpr orm::Real c3{"c3"};
  static constexpr orm::Real c4{"c4"};
  static constexpr std::array<const orm::Real*, 4> coeficientesCurva{&c1, &c2, &c3, &c4};
};

template <class Base>
class EquipoElectricoGranTerciarioEstimadoPorCurvaMix : public Base,
                                                        public EquipoElectricoGranTerciarioEstimadoPorCurvaCampos {
  ORM_LEVEL(EquipoElectricoGranTerciarioEstimadoPorCurva, Base)

 public:
  explicit EquipoElectricoGranTerciarioEstimadoPorCurvaMix(Init init) : Base(init) {
    this->set(InstalacionCampos::modoDefinicion, "Estimado por curva");
    equipos::construirCurva(*this, init.kw);
  }
  Value consumoEquipo() const override { return Value(equipos::consumoCurva(*this, this->tipoEquipo())); }
  void escribirModo(core::List& fila) const override {
    Base::escribirModo(fila);
    equipos::escribirCurva(*this, fila);
  }
  void importarDeTarvoDatosConcretos() override {
    Base::importarDeTarvoDatosConcretos();
    equipos::importarCurva(*this, this->tipoEquipo());
  }
};

// The kinds: each gives what tells it apart; the kind-and-mode levels add nothing but their
// schema.
template <class Base>
class VentiladorMix : public Base {
  ORM_LEVEL(Ventilador, Base)

 public:
  using Base::Base;
  const TipoEquipoTerciario& tipoEquipo() const override { return kTipoVentilador; }
};

template <class Base>
class BombaMix : public Base {
  ORM_LEVEL(Bomba, Base)

 public:
  using Base::Base;
  const TipoEquipoTerciario& tipoEquipo() const override { return kTipoBomba; }
};

template <class Base>
class TorreRefrigeracionMix : public Base {
  ORM_LEVEL(TorreRefrigeracion, Base)

 public:
  using Base::Base;
  const TipoEquipoTerciario& tipoEquipo() const override { return kTipoTorre; }
};

template <class Base>
class VentiladorConocidoMix : public Base {
  ORM_LEVEL(VentiladorConocido, Base)

 public:
  using Base::Base;
};

template <class Base>
class VentiladorEstimadoMix : public Base {
  ORM_LEVEL(VentiladorEstimado, Base)

 public:
  using Base::Base;
};

template <class Base>
class VentiladorEstimadoPorEscalonesMix : public Base {
  ORM_LEVEL(VentiladorEstimadoPorEscalones, Base)

 public:
  using Base::Base;
};

template <class Base>
class VentiladorEstimadoPorCurvaMix : public Base {
  ORM_LEVEL(VentiladorEstimadoPorCurva, Base)

 public:
  using Base::Base;
};

template <class Base>
class BombaConocidaMix : public Base {
  ORM_LEVEL(BombaConocida, Base)

 public:
  using Base::Base;
};

template <class Base>
class BombaEstimadaMix : public Base {
  ORM_LEVEL(BombaEstimada, Base)

 public:
  using Base::Base;
};

template <class Base>
class BombaEstimadaPorEscalonesMix : public Base {
  ORM_LEVEL(BombaEstimadaPorEscalones, Base)

 public:
  using Base::Base;
};

template <class Base>
class BombaEstimadaPorCurvaMix : public Base {
  ORM_LEVEL(BombaEstimadaPorCurva, Base)

 public:
  using Base::Base;
};

template <class Base>
class TorreRefrigeracionConocidaMix : public Base {
  ORM_LEVEL(TorreRefrigeracionConocida, Base)

 public:
  using Base::Base;
};

template <class Base>
class TorreRefrigeracionEstimadaMix : public Base {
  ORM_LEVEL(TorreRefrigeracionEstimada, Base)

 public:
  using Base::Base;
};

template <class Base>
class TorreRefrigeracionEstimadaPorEscalonesMix : public Base {
  ORM_LEVEL(TorreRefrigeracionEstimadaPorEscalones, Base)

 public:
  using Base::Base;
};

template <class Base>
class TorreRefrigeracionEstimadaPorCurvaMix : public Base {
  ORM_LEVEL(TorreRefrigeracionEstimadaPorCurva, Base)

 public:
  using Base::Base;
};

// --- Record classes ---

// Equipment of a large tertiary building with its type and covered service; no record is
// made of it or of its modes alone, only of a kind in a mode.
ORM_CHAIN_CLASS(EquipoElectricoGranTerciario, EquipoElectricoGranTerciarioMix, InstalacionMix);

// Mode: the yearly consumption is known.
ORM_CHAIN_CLASS(EquipoElectricoGranTerciarioConocido, EquipoElectricoGranTerciarioConocidoMix,
                EquipoElectricoGranTerciarioMix, InstalacionMix);

// Mode: the consumption is estimated from the power and the hours.
ORM_CHAIN_CLASS(EquipoElectricoGranTerciarioEstimado, EquipoElectricoGranTerciarioEstimadoMix,
                EquipoElectricoGranTerciarioMix, InstalacionMix);

// Mode: estimated with the power fraction at ten load steps.
ORM_CHAIN_CLASS(EquipoElectricoGranTerciarioEstimadoPorEscalones, EquipoElectricoGranTerciarioEstimadoPorEscalonesMix,
                EquipoElectricoGranTerciarioEstimadoMix, EquipoElectricoGranTerciarioMix, InstalacionMix);

// Mode: estimated with a part-load curve of four coefficients.
ORM_CHAIN_CLASS(EquipoElectricoGranTerciarioEstimadoPorCurva, EquipoElectricoGranTerciarioEstimadoPorCurvaMix,
                EquipoElectricoGranTerciarioEstimadoMix, EquipoElectricoGranTerciarioMix, InstalacionMix);

// A fan: the kind gives the host's type and service choices.
ORM_CHAIN_CLASS(Ventilador, VentiladorMix, EquipoElectricoGranTerciarioMix, InstalacionMix);

// Fans in the four modes; each estimated mode admits one single type.
ORM_CHAIN_CLASS(VentiladorConocido, VentiladorConocidoMix, VentiladorMix, EquipoElectricoGranTerciarioConocidoMix,
                EquipoElectricoGranTerciarioMix, InstalacionMix);

ORM_CHAIN_CLASS(VentiladorEstimado, VentiladorEstimadoMix, VentiladorMix, EquipoElectricoGranTerciarioEstimadoMix,
                EquipoElectricoGranTerciarioMix, InstalacionMix);

ORM_CHAIN_CLASS(VentiladorEstimadoPorEscalones, VentiladorEstimadoPorEscalonesMix, VentiladorEstimadoMix, VentiladorMix,
                EquipoElectricoGranTerciarioEstimadoPorEscalonesMix, EquipoElectricoGranTerciarioEstimadoMix,
                EquipoElectricoGranTerciarioMix, InstalacionMix);

ORM_CHAIN_CLASS(VentiladorEstimadoPorCurva, VentiladorEstimadoPorCurvaMix, VentiladorEstimadoMix, VentiladorMix,
                EquipoElectricoGranTerciarioEstimadoPorCurvaMix, EquipoElectricoGranTerciarioEstimadoMix,
                EquipoElectricoGranTerciarioMix, InstalacionMix);

// A pump: the kind gives the host's type and service choices.
ORM_CHAIN_CLASS(Bomba, BombaMix, EquipoElectricoGranTerciarioMix, InstalacionMix);

// Pumps in the four modes; each estimated mode admits one single type.
ORM_CHAIN_CLASS(BombaConocida, BombaConocidaMix, BombaMix, EquipoElectricoGranTerciarioConocidoMix,
                EquipoElectricoGranTerciarioMix, InstalacionMix);

ORM_CHAIN_CLASS(BombaEstimada, BombaEstimadaMix, BombaMix, EquipoElectricoGranTerciarioEstimadoMix,
                EquipoElectricoGranTerciarioMix, InstalacionMix);

ORM_CHAIN_CLASS(BombaEstimadaPorEscalones, BombaEstimadaPorEscalonesMix, BombaEstimadaMix, BombaMix,
                EquipoElectricoGranTerciarioEstimadoPorEscalonesMix, EquipoElectricoGranTerciarioEstimadoMix,
                EquipoElectricoGranTerciarioMix, InstalacionMix);

ORM_CHAIN_CLASS(BombaEstimadaPorCurva, BombaEstimadaPorCurvaMix, BombaEstimadaMix, BombaMix,
                EquipoElectricoGranTerciarioEstimadoPorCurvaMix, EquipoElectricoGranTerciarioEstimadoMix,
                EquipoElectricoGranTerciarioMix, InstalacionMix);

// A cooling tower: the kind gives the host's type and service choices.
ORM_CHAIN_CLASS(TorreRefrigeracion, TorreRefrigeracionMix, EquipoElectricoGranTerciarioMix, InstalacionMix);

// Cooling towers in the four modes; each estimated mode admits one single type.
ORM_CHAIN_CLASS(TorreRefrigeracionConocida, TorreRefrigeracionConocidaMix, TorreRefrigeracionMix,
                EquipoElectricoGranTerciarioConocidoMix, EquipoElectricoGranTerciarioMix, InstalacionMix);

ORM_CHAIN_CLASS(TorreRefrigeracionEstimada, TorreRefrigeracionEstimadaMix, TorreRefrigeracionMix,
                EquipoElectricoGranTerciarioEstimadoMix, EquipoElectricoGranTerciarioMix, InstalacionMix);

ORM_CHAIN_CLASS(TorreRefrigeracionEstimadaPorEscalones, TorreRefrigeracionEstimadaPorEscalonesMix,
                TorreRefrigeracionEstimadaMix, TorreRefrigeracionMix,
                EquipoElectricoGranTerciarioEstimadoPorEscalonesMix, EquipoElectricoGranTerciarioEstimadoMix,
                EquipoElectricoGranTerciarioMix, InstalacionMix);

ORM_CHAIN_CLASS(TorreRefrigeracionEstimadaPorCurva, TorreRefrigeracionEstimadaPorCurvaMix,
                TorreRefrigeracionEstimadaMix, TorreRefrigeracionMix, EquipoElectricoGranTerciarioEstimadoPorCurvaMix,
                EquipoElectricoGranTerciarioEstimadoMix, EquipoElectricoGranTerciarioMix, InstalacionMix);

}  // namespace model
