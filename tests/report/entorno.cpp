// The report's tests run with the add-on's Spanish translation loaded, as the report does.
#include <gtest/gtest.h>

#include "addon/fixeddata.hpp"
#include "addon/traduccion.hpp"
#include "support/host_fake.hpp"

namespace {

class ConTraduccion : public testing::Environment {
 public:
  void SetUp() override {
    modeltest::HostFalso host;
    tarvo::HostInstalado conHost(host);
    host.fijaIdioma("es");
    addon::cargarTraduccion(addon::fixeddata::construir({NV_TARVO_DIR, "/tmp", std::nullopt}));
  }
};

const testing::Environment* const entorno = testing::AddGlobalTestEnvironment(new ConTraduccion);

}  // namespace
