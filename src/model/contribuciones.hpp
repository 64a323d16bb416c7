// The energy contributions of a project: renewable shares, generated electricity, reclaimed heat and cold.
#pragma once

#include <string>

#include "model/instalaciones.hpp"

namespace model {

// The members of ContribucionEnergetica, by handle.
struct ContribucionEnergeticaCampos {
  static constexpr orm::Real porcACS{"porcACS"};
  static constexpr orm::Real porcCal{"porcCal"};
  static constexpr orm::Real porcRef{"porcRef"};
  static constexpr orm::Real energiaGenerada{"energiaGenerada"};
  static constexpr orm::Real calorRecuperadoACS{"calorRecuperadoACS"};
  static constexpr orm::Real calorRecuperadoCal{"calorRecuperadoCal"};
  static constexpr orm::Real frioRecuperado{"frioRecuperado"};
  static constexpr orm::Real energiaConsumida{"energiaConsumida"};
  static constexpr orm::TextChoice combustible{"combustible"};
  // Some renewable share differs from 0.
  static constexpr orm::Computed<bool> checkRenovable{"checkRenovable"};
  // Some generated, reclaimed or consumed energy differs from 0.
  static constexpr orm::Computed<bool> checkGeneracionElectricidad{"checkGeneracionElectricidad"};
  // A renewable share of hot water alone, with no energy: a solar thermal system for hot water.
  static constexpr orm::Computed<bool> esSolarTermicaACS{"esSolarTermicaACS"};
  // Always "renovable".
  static constexpr orm::Computed<std::string> tipoInstalacion{"tipoInstalacion"};
};

// The installation code of every contribution.
inline constexpr const char* kCodigoContribucion = "renovable";

// The contribution to a service (its `consumoACS`, `consumoCal`, `consumoRef`), kWh per m² of the
// project: the reclaimed energy per m² plus the renewable share of the gross demand.
double consumoContribucion(const Model& contribucion, Servicio servicio);

// The six-position host row of a contribution, from its current values.
Value filaContribucion(const Model& contribucion);

// Reads a contribution from its host row: `fila` when it is neither null nor an empty list (it is
// then kept as the record's row), else the row the record already holds. The whole row is read
// before any member is written: a row too short or holding a non-number at a position it reads is
// a UserDataError naming the row and the position, and leaves the record as it was.
void leerFilaContribucion(Model& contribucion, const Value& fila = Value());

template <class Base>
class ContribucionEnergeticaMix : public Base, public ContribucionEnergeticaCampos {
  ORM_LEVEL(ContribucionEnergetica, Base)

 public:
  using Base::Base;
  Value exportarAAplicacionTarvo() override { return filaContribucion(*this); }
  Value tipoInstalacion() const override { return Value(kCodigoContribucion); }
  double consumo(Servicio servicio) const override { return consumoContribucion(*this, servicio); }
  void importarDeTarvo(const Value& fila = Value()) { leerFilaContribucion(*this, fila); }
};

ORM_CHAIN_CLASS(ContribucionEnergetica, ContribucionEnergeticaMix, InstalacionMix);

void declareContribuciones(orm::Module& m);

}  // namespace model
