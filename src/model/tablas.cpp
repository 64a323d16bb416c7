// Placeholder: the module tables.
#include "model/tablas.hpp"

namespace model {

const Tablas& tablas() {
  static const Tablas t;
  return t;
}

}  // namespace model
