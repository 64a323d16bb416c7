// Schema of the energy contributions.
#include "model/contribuciones.hpp"

#include "tarvo/host.hpp"

namespace model {

using orm::ChoiceField;
using orm::FloatField;

void ContribucionEnergetica::schema(orm::ClassBuilder& b) {
  b.bases<Instalacion>().registry();
  // Shares in percent of each service's demand; energies in kWh.
  auto optionalAmount = [&b](const orm::Real& name, const char* label) {
    b.field(name, FloatField{.val = 0.0, .verbose_name = label, .min = 0.0, .required = false});
  };
  optionalAmount(porcACS, "Porcentaje renovable de ACS [%]");
  optionalAmount(porcCal, "Porcentaje renovable de calefacción [%]");
  optionalAmount(porcRef, "Porcentaje renovable de refrigeración [%]");
  optionalAmount(energiaGenerada, "Energía eléctrica generada [kWh]");
  optionalAmount(calorRecuperadoACS, "Calor recuperado para ACS [kWh]");
  optionalAmount(calorRecuperadoCal, "Calor recuperado para calefacción [kWh]");
  optionalAmount(frioRecuperado, "Energía recuperada para refrigeración [kWh]");
  optionalAmount(energiaConsumida, "Energía consumida [kWh]");
  b.field(ContribucionEnergeticaCampos::combustible,
          ChoiceField{.verbose_name = "Combustible",
                      .choices = firstItems(tarvo::host().listados().listadoCombustibles),
                      .required = false});
}

void declareContribuciones(orm::Module& m) { m.declare<ContribucionEnergetica>(); }

}  // namespace model
