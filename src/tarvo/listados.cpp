// Entries of the host's option lists.
#include "tarvo/listados.hpp"

namespace tarvo {

core::Value entry(std::initializer_list<core::Value> items) { return core::Value::makeList(items); }

}  // namespace tarvo
