// The sample house as the add-on's start-up rebuilds it on the recording host: its project file in
// a temporary folder beside its renovated building, the sample catalogue loaded, the building rated
// and the three sets made (a premium one, "Envolvente"; a plain one, "Instalaciones"; a
// whole-building one, "muestra-rehabilitada"). Tests that use it link addon_muestra and catalog.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "addon/arranque.hpp"
#include "addon/conjuntos_complemento.hpp"
#include "addon/estado.hpp"
#include "addon/muestra_complemento.hpp"
#include "catalog/bbdd.hpp"
#include "catalog/lector.hpp"
#include "support/carpeta_temporal.hpp"
#include "support/host_fake.hpp"
#include "tarvo/standin/bbdd.hpp"
#include "tarvo/standin/muestra.hpp"

namespace modeltest {

class MuestraComplementoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    orm::Store::instance().clear();
    const std::filesystem::path datos(NV_DATA_DIR);
    std::filesystem::copy_file(datos / tarvo::kArchivoRehabilitadaMuestra,
                               carpeta.ruta() / tarvo::kArchivoRehabilitadaMuestra);
    tarvo::ArraysTarvo a = tarvo::viviendaMuestra();
    tarvo::gruposMedidasMuestra(a);
    tarvo::grupoEdificioCompletoMuestra(a);
    addon::complementoMuestra(a, carpeta.ruta() / tarvo::kArchivoRehabilitadaMuestra, "Norvane");
    host.ventana().abrirProyecto(a, core::Value((carpeta.ruta() / "muestra.tarvo").string()));
    tarvo::crearBaseDatosDesdeScript(base.ruta(), datos / "catalogo.sql");
    addon::calculoObjEdificio(estado);
    catalog::LectorCatalogo(base, "es").getInformacionBD();
    ASSERT_TRUE(addon::inicializarCalculo(estado, "Norvane").estanPreciosEnergia);
  }
  void TearDown() override { orm::Store::instance().clear(); }

  // The add-on's set of that name.
  addon::ConjuntoComplemento& conjunto(const char* nombre) const {
    for (addon::ConjuntoComplemento* c : estado.listadoConjuntosMM)
      if (c->value(model::ConjuntoMedidaMejora::nombre) == core::Value(nombre)) return *c;
    throw std::runtime_error(nombre);
  }

  CarpetaTemporal carpeta;
  HostFalso host;
  tarvo::HostInstalado instalado{host};
  catalog::BaseCatalogo base{carpeta.ruta()};
  addon::EstadoComplemento estado;
  addon::EstadoInstalado estadoInstalado{estado};
};

}  // namespace modeltest
