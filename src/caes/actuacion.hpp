// The energy-savings action record, joined one-to-one to an improvement-measure set.
#pragma once

#include <string_view>

#include "model/proyecto/medidas.hpp"
#include "model/proyecto/models.hpp"

namespace caes {

inline constexpr std::string_view kModulePath = "Norvane.librerias.interfazTarvo_v23443.caes.savingscerts";

// A savings action; a measure set has at most one, reached as the set's `actuacion`.
class Actuacion : public orm::Record<Actuacion> {
  ORM_SCHEMA(Actuacion)

 public:
  // Either kind of measure set: the plain one and the whole-building one.
  static constexpr orm::Of<Actuacion>::Link<model::ConjuntoMedidaMejora> conjunto{"conjunto"};

  using Record::Record;
  static void schema(orm::ClassBuilder& b);
};

// Loads the building model, then declares the savings-certificate classes once; later calls do
// nothing.
void declareActuacion();

}  // namespace caes
