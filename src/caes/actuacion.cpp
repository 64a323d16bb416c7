// The energy-savings action record and the declaration of its module.
#include "caes/actuacion.hpp"

namespace caes {

void Actuacion::schema(orm::ClassBuilder& b) {
  b.registry().link(Actuacion::conjunto,
                    orm::OneToOneField{.model = "ConjuntoMedidaMejora",
                                       .related_name = model::ConjuntoMedidaMejora::actuacion});
}

void declareActuacion() {
  static const bool declared = [] {
    model::loadModels();
    orm::module(kModulePath).declare<Actuacion>();
    return true;
  }();
  (void)declared;
}

}  // namespace caes
