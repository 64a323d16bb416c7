// How a cascading delete takes its records out of their parents' related lists: each list in one
// pass, not one search and shift per record (a project's thousands of children would make it
// quadratic).
#pragma once

#include "core/value.hpp"

namespace orm {
class Model;
}

namespace orm::detail {

// Lives while a delete runs (the outermost one counts). Meanwhile a record leaving a related list is
// noted, and the list loses every record noted for it when it is next looked up through the
// record that holds it (any read or write of the list) or when the outermost delete ends; so
// whoever reads the list sees what one removal after another would have left. A child appended
// anew leaves the removals noted: they take out records the list held before it.
class Cascada {
 public:
  Cascada() noexcept;
  ~Cascada();
  Cascada(const Cascada&) = delete;
  Cascada& operator=(const Cascada&) = delete;
};

// Takes the first place of `r` out of `list`: now outside a delete, else when the list is next
// looked up.
void retira(const core::ListPtr& list, const Model* r);
// Whether removals are noted and not yet made.
bool hayRetiradas() noexcept;
// Makes the removals noted for `list`.
void aplicaRetiradas(const core::List& list) noexcept;

}  // namespace orm::detail

namespace orm {

// Deletes whose records leave their parents' related lists together: while one lives, a list loses
// the records deleted from it when it is next read, or when the batch ends, each list in one pass;
// appending to a list meanwhile leaves its removals noted. A walk that deletes the children of one
// list one after another, each making a twin, stays linear in the list.
class DeleteBatch {
 public:
  DeleteBatch() = default;
  DeleteBatch(const DeleteBatch&) = delete;
  DeleteBatch& operator=(const DeleteBatch&) = delete;

 private:
  detail::Cascada cascada_;
};

}  // namespace orm
