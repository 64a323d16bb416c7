// The building model's classes loaded once, as the programs load them, on a host without a main
// window: the start of the window program's tests, whose sessions install the host of their own.
#pragma once

#include "model/proyecto/models.hpp"
#include "tarvo/host.hpp"
#include "tarvo/standin/host_standin.hpp"

namespace modeltest {

inline void cargaModelosComoElPrograma() {
  tarvo::standin::Host anfitrion;
  tarvo::HostInstalado conHost(anfitrion);
  model::loadModels();
}

}  // namespace modeltest
