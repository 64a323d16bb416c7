// A test program's environment with the add-on's Spanish translation loaded, as the add-on's
// windows and report have it; its folders from the build tree's host program folder.
#pragma once

#include <gtest/gtest.h>

#include "addon/fixeddata.hpp"
#include "addon/traduccion.hpp"
#include "support/host_fake.hpp"

namespace modeltest {

class ConTraduccion : public testing::Environment {
 public:
  void SetUp() override {
    HostFalso host;
    tarvo::HostInstalado conHost(host);
    host.fijaIdioma("es");
    addon::cargarTraduccion(addon::fixeddata::construir({NV_TARVO_DIR, "/tmp", std::nullopt}));
  }
};

}  // namespace modeltest
