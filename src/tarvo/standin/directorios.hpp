// The host's folder service.
#pragma once

#include <string>

namespace tarvo {

namespace standin {
// The user's documents folder: $HOME/Documents, or the working folder when HOME is not set.
std::string directorioDocumentos();
}  // namespace standin

}  // namespace tarvo
