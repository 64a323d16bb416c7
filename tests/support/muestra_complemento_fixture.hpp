// The sample house as the add-on's start-up rebuilds it on the recording host: its project file in
// a temporary folder beside its renovated building, the sample catalogue loaded, the building rated
// and the three sets made (a premium one, "Envolvente"; a plain one, "Instalaciones"; a
// whole-building one, "muestra-rehabilitada"). Tests that use it link addon_muestra and catalog.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "addon/arranque.hpp"
#include "addon/conjuntos_complemento.hpp"
#include "addon/estado.hpp"
#include "addon/medidas_fabricante.hpp"
#include "addon/muestra_complemento.hpp"
#include "addon/proyecto_complemento.hpp"
#include "catalog/bbdd.hpp"
#include "catalog/lector.hpp"
#include "model/envolvente/cerramiento.hpp"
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

  // The plain set "Instalaciones" with a maker's facade measure (Panel LM 035 of 8 cm on the house's
  // first wall, named `nombre` as the finished measure) beside its installations: a set with the
  // maker's products, rated from its renovated building.
  addon::ConjuntoComplemento& instalacionesConFachada(const std::string& nombre = "SATE Norvane 8 cm") {
    using core::Value;
    using model::MedidaMejora;
    addon::ConjuntoComplemento& c = conjunto("Instalaciones");
    addon::MedidaFabricante& sate = estado.soluciones.at(addon::TipoSolucion::Sate)->copia();
    sate.set(addon::MedidaFabricante::nombreMMFinal, Value(nombre));
    sate.set(MedidaMejora::vidaUtil, Value(40.0));
    sate.set(MedidaMejora::inversion, Value(14500.0));
    sate.set(MedidaMejora::aislaFachada, Value(true));
    sate.set(MedidaMejora::nuevoEspesor, Value(8.0));  // cm
    sate.set(MedidaMejora::conductividadAislamiento, Value(0.035));
    model::Cerramiento* muro = c.cerramientos().front();
    sate.set(addon::MedidaFabricante::elementos, Value::makeList({Value(static_cast<core::RecordBase*>(muro))}));
    sate.set(MedidaMejora::conjunto, &c);
    return c;
  }

  // A file where the project's sets' folder stands: no renovated building can be written there, so
  // a set with the maker's products stops rating once its own host group is rated, as the rating of
  // a set whose file cannot be written does. Even for root, whom a folder's permissions stop not.
  std::filesystem::path sinCarpetaDeConjuntos() {
    const std::filesystem::path sets = addon::crearCarpetaConjuntos(*estado.proyecto);
    std::filesystem::remove_all(sets);
    std::ofstream(sets) << "no es una carpeta";
    return sets;
  }

  CarpetaTemporal carpeta;
  HostFalso host;
  tarvo::HostInstalado instalado{host};
  catalog::BaseCatalogo base{carpeta.ruta()};
  addon::EstadoComplemento estado;
  addon::EstadoInstalado estadoInstalado{estado};
};

}  // namespace modeltest
