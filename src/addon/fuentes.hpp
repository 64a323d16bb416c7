// The font faces the add-on names, and the installed faces that stand in for them.
#pragma once

#include <string>
#include <string_view>

namespace addon {

// The face to ask the system for when the add-on names `cara`: "Verdana" is drawn with Veranda
// (a free face of nearly the same design and widths) and "Arial" with Liberation Sans (metrically
// compatible). Any other face is asked for as it is.
std::string caraInstalada(std::string_view cara);

}  // namespace addon
