// A record as one text, for tests that check a failed step left it as it was.
#pragma once

#include <string>

#include "orm/model.hpp"

namespace nvtest {

// Everything a reader may change of a record: each declared member by name (the host row and
// other members the JSON form leaves out included), its parents, its plain attributes with the
// records of its related lists (class, id and members of each).
std::string estadoCompleto(const orm::Model& registro);

}  // namespace nvtest
