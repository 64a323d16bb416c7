// A read-only view of one host envelope row, its positions given names.
#pragma once

#include "core/value.hpp"

namespace model {

// Not a record: built from a row, it copies or converts the row's positions into named
// attributes and keeps no reference to the row.
class EnvolventeOpacaTarvo : public core::HostObject {
 public:
  // Throws for a row of fewer than 14 positions or positions 2 to 4 (area, U, mass) that are not
  // numbers; floors against the ground read their ground data from position 11.
  explicit EnvolventeOpacaTarvo(const core::Value& arrayTarvo);
  core::ObjectPtr clone() const override { return std::make_shared<EnvolventeOpacaTarvo>(*this); }
};

}  // namespace model
