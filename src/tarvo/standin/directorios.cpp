// The stand-in's folder service.
#include "tarvo/standin/directorios.hpp"

#include <cstdlib>

namespace tarvo::standin {

std::string directorioDocumentos() {
  const char* home = std::getenv("HOME");
  return home && *home ? std::string(home) + "/Documents" : std::string(".");
}

}  // namespace tarvo::standin
