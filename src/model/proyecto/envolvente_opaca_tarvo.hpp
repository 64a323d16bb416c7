// A read-only view of one host envelope row, its positions given names.
#pragma once

#include "core/value.hpp"

namespace model {

// Not a record: built from a row, it copies or converts the row's positions into named
// attributes and keeps no reference to the row.
class EnvolventeOpacaTarvo : public core::HostObject {
 public:
  // A row that is not a list or has fewer than 14 positions, or a ground floor whose ground data
  // (position 11) are not a list of at least 8 entries, is a file error; positions 2 to 4 (area, U,
  // mass) that are not numbers fail as the host's number reading does.
  explicit EnvolventeOpacaTarvo(const core::Value& arrayTarvo);
  core::ObjectPtr clone() const override { return std::make_shared<EnvolventeOpacaTarvo>(*this); }
};

}  // namespace model
