// The host's folder service.
#include "tarvo/directorios.hpp"

#include <cstdlib>

namespace tarvo {

BuscaDirectorios::BuscaDirectorios() {
  const char* home = std::getenv("HOME");
  directorioDoc_ = home && *home ? std::string(home) + "/Documents" : std::string(".");
}

}  // namespace tarvo
