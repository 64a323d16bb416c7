// Deep copies of records that join no registry, reaching as far as their caller says.
#pragma once

#include <unordered_map>

#include "orm/model.hpp"

namespace orm {

// One copy operation. Its copies keep the class, the values and the id of the records they copy;
// they are not constructed: they take no new id, join no class registry and run no construction
// step (the store keeps them, as every record). A record reached more than once within the
// operation is copied once, so the copies link to each other as the copied records do; copies of
// two operations share nothing.
//
// How far a copy reaches is the caller's (`alcance`, asked of each parent and related record met):
// - a link to a parent within reach leads to the parent's copy, and the copy joins the related list
//   of that copy;
// - a many-to-one link to a parent beyond reach points to the original parent one way: none of the
//   parent's lists gains the copy; a one-to-one link beyond reach is left empty (its parent holds
//   one related record, the original's);
// - a related record the record holds (one-to-one) is copied when within reach and dropped
//   otherwise; a related list of a copy holds only the copies that link to it in the operation.
// Every other value is deep-copied, so that changing a copy never changes the record it copies.
class CopiaAcotada {
 public:
  using Alcance = bool (*)(const Model& registro);
  explicit CopiaAcotada(Alcance alcance) : alcance_(alcance) {}
  CopiaAcotada(const CopiaAcotada&) = delete;
  CopiaAcotada& operator=(const CopiaAcotada&) = delete;

  // The copy of `original` in this operation, made at the first call.
  Model& copia(const Model& original);
  template <class T>
  T& copia(const T& original) {
    return static_cast<T&>(copia(static_cast<const Model&>(original)));
  }

 private:
  Alcance alcance_;
  std::unordered_map<const Model*, Model*> hechas_;
};

}  // namespace orm
