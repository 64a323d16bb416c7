// A fresh add-on project on the recording host: the base of the tests that make the add-on's sets.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "addon/conjuntos_complemento.hpp"
#include "addon/estado.hpp"
#include "addon/proyecto_complemento.hpp"
#include "core/value.hpp"
#include "model/proyecto/medidas.hpp"
#include "orm/model.hpp"
#include "support/host_fake.hpp"
#include "tarvo/host.hpp"

namespace modeltest {

// The host's measure group of a set named `nombre`, as the host makes it before any measure.
inline core::Value grupoHostVacio(const char* nombre) {
  auto g = std::make_shared<core::HostObject>("grupoMedidasMejora");
  g->set("nombre", core::Value::bytes(nombre));
  g->set("mejoras",
         core::Value::makeList({core::Value::makeList(),
                                core::Value::makeList({core::Value::bytes(""), core::Value::makeList(), false})}));
  return core::Value(core::ObjectPtr(g));
}

// A new measure of record class C named `nombre`, joined to the set `c` (as its family's record).
template <class C>
auto& medidaEn(model::ConjuntoMedidaMejora& c, const std::string& nombre) {
  auto& m = *orm::make<C>();
  m.set(model::MedidaMejora::conjunto, &c);
  m.set(model::MedidaMejora::nombre, core::Value(nombre));
  return m;
}

class ComplementoTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    HostFalso h;
    tarvo::HostInstalado instalado(h);
    addon::declareConjuntosComplemento();
  }
  void SetUp() override {
    host.fueraDelHost();
    orm::Store::instance().clear();
    estado.proyecto = &addon::nuevoProyecto();
  }
  void TearDown() override { orm::Store::instance().clear(); }

  HostFalso host;
  tarvo::HostInstalado hostInstalado{host};
  addon::EstadoComplemento estado;
  addon::EstadoInstalado estadoInstalado{estado};
};

}  // namespace modeltest
