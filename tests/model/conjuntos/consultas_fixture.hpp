// What the tests of a set's queries share: a set of a project, its measures by kind, and measure
// classes derived from the program's kinds under names of their own.
#pragma once

#include <vector>

#include "model/proyecto/medidas.hpp"
#include "model/proyecto/proyecto.hpp"
#include "model_fixture.hpp"

namespace modeltest {

// An insulation measure derived under another name, and an installations measure likewise: the
// queries tell kinds apart by family, so each is of its base's kind.
ORM_CLASS(AislamientoDerivado, model::MedidaMejora);
ORM_CLASS(InstalacionesDerivada, model::MedidaMejoraInstalaciones);

// Declares the derived classes once per test program.
void declaraMedidasDerivadas();

// A set named "C" of the project.
model::ConjuntoMedidaMejora* conjuntoDe(model::Proyecto* p);

// A new measure of class T linked to the set.
template <class T>
model::MedidaMejora* medidaDe(model::ConjuntoMedidaMejora* c) {
  model::MedidaMejora* m = orm::make<T>();
  m->set(model::MedidaMejora::conjunto, c);
  return m;
}

// An insulation measure of the set with the flags given set (the others false).
model::MedidaMejora* aislamiento(model::ConjuntoMedidaMejora* c,
                                 const std::vector<const model::MedidaMejora::H::Bool*>& flags);

}  // namespace modeltest
