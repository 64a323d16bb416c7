// Taking back the records a failed step made, without touching the records it found.
#pragma once

#include "orm/model.hpp"

namespace orm {

// Takes every record made since the mark `made` out of its registry and out of its
// parents' related lists and records, latest first. Unlike a cascading delete it never follows a
// record's own lists: a record made by the step may share a list with one made before (an improved
// building shares its parent's constructions), and what that list held before stays. Records that a
// step made and then already deleted are left as they are.
void discardMadeSince(Store::Mark made) noexcept;

}  // namespace orm
