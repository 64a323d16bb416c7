// The energy contributions of a project: renewable shares, generated electricity, reclaimed heat and cold.
#pragma once

#include <string>

#include "model/instalaciones/instalaciones.hpp"

namespace model {

// The installation code of every contribution.
inline constexpr const char* kCodigoContribucion = "renovable";

// An energy contribution: renewable shares of each service's demand, generated electricity,
// reclaimed heat and cold, and the energy it consumes.
class ContribucionEnergetica : public orm::Record<ContribucionEnergetica, Instalacion> {
  ORM_SCHEMA(ContribucionEnergetica)

 public:
  using H = orm::Of<ContribucionEnergetica>;
  static constexpr H::Real porcACS{"porcACS"};
  static constexpr H::Real porcCal{"porcCal"};
  static constexpr H::Real porcRef{"porcRef"};
  static constexpr H::Real energiaGenerada{"energiaGenerada"};
  static constexpr H::Real calorRecuperadoACS{"calorRecuperadoACS"};
  static constexpr H::Real calorRecuperadoCal{"calorRecuperadoCal"};
  static constexpr H::Real frioRecuperado{"frioRecuperado"};
  static constexpr H::Real energiaConsumida{"energiaConsumida"};
  // Some renewable share differs from 0.
  static constexpr H::Computed<bool> checkRenovable{"checkRenovable"};
  // Some generated, reclaimed or consumed energy differs from 0.
  static constexpr H::Computed<bool> checkGeneracionElectricidad{"checkGeneracionElectricidad"};
  // A renewable share of hot water alone, with no energy: a solar thermal system for hot water.
  static constexpr H::Computed<bool> esSolarTermicaACS{"esSolarTermicaACS"};

  using Record::Record;
  static void schema(orm::ClassBuilder& b);

  // The six-position host row of the contribution, from its current values.
  Value exportarAAplicacionTarvo() override;
  // Always "renovable".
  Value tipoInstalacion() const override { return Value(kCodigoContribucion); }
  // The contribution to a service (its `consumoACS`, `consumoCal`, `consumoRef`), kWh per m² of
  // the project: the reclaimed energy per m² plus the renewable share of the gross demand.
  double consumo(Servicio servicio) const override;
  void anadeA(InstalacionesPorTipo& tipos) override { tipos.contribuciones.push_back(this); }
  std::optional<ClaseInstalacion> claseListada() const override { return ClaseInstalacion::ContribucionEnergetica; }
  // Its own record in the Quenta document (see exportarContribucionAXML).
  void exportarAXML(core::xml::Element& elementoPadre) const override;
  // Reads the contribution from its host row: `fila` when it is neither null nor an empty list (it
  // is then kept as the record's row), else the row the record already holds. The whole row is
  // read before any member is written: a row too short or holding a non-number at a position it
  // reads is a UserDataError naming the row and the position, and leaves the record as it was.
  void importarDeTarvo(const Value& fila = Value()) override;
};

void declareContribuciones(orm::Module& m);

}  // namespace model
