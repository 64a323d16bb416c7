// What the tests of a set's queries share.
#include "consultas_fixture.hpp"

#include <mutex>

namespace modeltest {

// Builds the records the query tests work on: a set tied to a project, then measures linked to
// that set, the insulation ones with chosen flags on.
void AislamientoDerivado::schema(orm::ClassBuilder& b) { b.bases<model::MedidaMejoraAislamiento>(); }
void InstalacionesDerivada::schema(orm::ClassBuilder& b) { b.bases<model::MedidaMejoraInstalaciones>(); }

void declaraMedidasDerivadas() {
  static std::once_flag once;
  // The setup of two suites runs this, so the flag keeps the second call from declaring the
  // classes again.
  std::call_once(once, [] {
    orm::Module& m = orm::module("tests.model.conjuntos");
    m.declare<AislamientoDerivado>();
    m.declare<InstalacionesDerivada>();
  });
}

model::ConjuntoMedidaMejora* conjuntoDe(model::Proyecto* p) {
  return orm::make<model::ConjuntoMedidaMejora>(
      {orm::arg(model::ConjuntoMedidaMejora::nombre, "C"), orm::arg(model::ConjuntoMedidaMejora::proyecto, p)});
}

model::MedidaMejora* aislamiento(model::ConjuntoMedidaMejora* c,
                                 const std::vector<const model::MedidaMejora::H::Bool*>& flags) {
  model::MedidaMejora* m = medidaDe<model::MedidaMejoraAislamiento>(c);
  // An empty list leaves the measure linked but insulating no family.
  for (const auto* flag : flags) m->set(*flag, true);
  return m;
}

}  // namespace modeltest
