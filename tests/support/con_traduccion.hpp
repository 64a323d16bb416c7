// A test program's environment with the add-on's translation loaded, as the add-on's windows and
// report have it: Spanish, or the language NV_IDIOMA_PRUEBA names (a second run of the same tests
// in Catalan); its folders from the build tree's host program folder.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "addon/fixeddata.hpp"
#include "addon/traduccion.hpp"
#include "support/host_fake.hpp"

namespace modeltest {

// The language of the run: NV_IDIOMA_PRUEBA, "es" when unset.
inline std::string idiomaPrueba() {
  const char* idioma = std::getenv("NV_IDIOMA_PRUEBA");
  return idioma != nullptr && *idioma != '\0' ? std::string(idioma) : std::string("es");
}

class ConTraduccion : public testing::Environment {
 public:
  void SetUp() override {
    HostFalso host;
    tarvo::HostInstalado conHost(host);
    host.fijaIdioma(idiomaPrueba());
    addon::cargarTraduccion(addon::fixeddata::construir({NV_TARVO_DIR, "/tmp", std::nullopt}));
  }
};

}  // namespace modeltest
