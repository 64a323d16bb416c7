// The auxiliary electric equipment of large tertiary buildings: the common base, its four
// definition modes, and fans, pumps and cooling towers in each mode.
#pragma once

#include <array>

#include "model/instalaciones.hpp"

namespace model {

// --- Levels (one per record class; each record class's chain follows its lookup order) ---

// The members of EquipoElectricoGranTerciario, by handle.
struct EquipoElectricoGranTerciarioCampos {
  static constexpr orm::Choice tipo{"tipo"};
  static constexpr orm::Choice servicio{"servicio"};
};

template <class Base>
class EquipoElectricoGranTerciarioMix : public Base, public EquipoElectricoGranTerciarioCampos {
  ORM_LEVEL(EquipoElectricoGranTerciario, Base)

 public:
  using Base::Base;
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
  explicit EquipoElectricoGranTerciarioConocidoMix(Init init) : Base(std::move(init)) {
    if (!this->holds(InstalacionCampos::modoDefinicion))
      this->set(InstalacionCampos::modoDefinicion, "Conocido (Ensayado/justificado)");
  }
};

// The members of EquipoElectricoGranTerciarioEstimado, by handle.
struct EquipoElectricoGranTerciarioEstimadoCampos {
  static constexpr orm::Real potencia{"potencia"};
  static constexpr orm::Real numeroHorasHayDemanda{"numeroHorasHayDemanda"};
  static constexpr orm::Bool funcionaCuandoNoHayDemanda{"funcionaCuandoNoHayDemanda"};
  static constexpr orm::Real numeroHorasTemporada{"numeroHorasTemporada"};
  static constexpr orm::Real fraccionPotenciaNoHayDemanda{"fraccionPotenciaNoHayDemanda"};
};

template <class Base>
class EquipoElectricoGranTerciarioEstimadoMix : public Base, public EquipoElectricoGranTerciarioEstimadoCampos {
  ORM_LEVEL(EquipoElectricoGranTerciarioEstimado, Base)

 public:
  explicit EquipoElectricoGranTerciarioEstimadoMix(Init init) : Base(std::move(init)) {
    if (!this->holds(InstalacionCampos::modoDefinicion)) this->set(InstalacionCampos::modoDefinicion, "Estimado");
  }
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
};

// The step and curve modes store their text after the estimated mode's and so replace it.
template <class Base>
class EquipoElectricoGranTerciarioEstimadoPorEscalonesMix
    : public Base,
      public EquipoElectricoGranTerciarioEstimadoPorEscalonesCampos {
  ORM_LEVEL(EquipoElectricoGranTerciarioEstimadoPorEscalones, Base)

 public:
  explicit EquipoElectricoGranTerciarioEstimadoPorEscalonesMix(Init init) : Base(std::move(init)) {
    this->set(InstalacionCampos::modoDefinicion, "Estimado por escalones");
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
  explicit EquipoElectricoGranTerciarioEstimadoPorCurvaMix(Init init) : Base(std::move(init)) {
    this->set(InstalacionCampos::modoDefinicion, "Estimado por curva");
  }
};

template <class Base>
class VentiladorMix : public Base {
  ORM_LEVEL(Ventilador, Base)

 public:
  using Base::Base;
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
class BombaMix : public Base {
  ORM_LEVEL(Bomba, Base)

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
class TorreRefrigeracionMix : public Base {
  ORM_LEVEL(TorreRefrigeracion, Base)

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
