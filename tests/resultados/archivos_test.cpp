// The condensation chart's caption: the element, then the project file's name as the user reads it
// whatever its bytes, so that a name that is not UTF-8 never takes the caption (and the chart) with it.
#include "resultados/archivos.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "caes/actuacion.hpp"
#include "caes/cliente.hpp"
#include "core/escritura.hpp"
#include "model/proyecto/medidas.hpp"
#include "model/proyecto/models.hpp"
#include "model/proyecto/proyecto.hpp"
#include "support/carpeta_temporal.hpp"
#include "tarvo/standin/host_standin.hpp"

namespace resultados {
namespace {

TEST(RotuloGraficaCondensacion, NamesTheElementAndTheFileAsTheUserReadsIt) {
  const struct {
    const char* name;
    std::filesystem::path archivo;
    const char* rotulo;
  } casos[] = {
      {"plain name", "/proyectos/casa.tarvo", "Cerramiento «Muro norte» de casa.tarvo"},
      {"accented name", "/proyectos/Cañada.tarvo", "Cerramiento «Muro norte» de Cañada.tarvo"},
      {"a byte of another code page",
       "/proyectos/ca\xF1"
       "ada.tarvo",
       "Cerramiento «Muro norte» de ca\\xF1ada.tarvo"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(rotuloGraficaCondensacion("Muro norte", c.archivo), c.rotulo);
  }
}

// A set's name longer than a file name may be: each sheet's request still gets a file, its name
// cut as a set's file name is, the sheet's code kept.
TEST(FichasCaes, ALongSetNameGivesRequestFilesOfNamesTheDiskTakes) {
  static tarvo::standin::Host host;
  tarvo::setHost(&host);
  model::loadModels();
  caes::declareActuacion();
  orm::Store::instance().clear();
  auto* proyecto = orm::make<model::Proyecto>();
  proyecto->importarDeArchivoTarvo(std::filesystem::path(NV_DATA_DIR) / "muestra.tarvo");
  int n = 0;
  for (model::ConjuntoMedidaMejora* c : proyecto->related(model::Proyecto::conjuntos))
    c->set(model::ConjuntoMedidaMejora::nombre, core::Value(std::to_string(++n) + std::string(250, 'a')));
  const modeltest::CarpetaTemporal carpeta;
  const FichasCaes fichas = fichasCaes(*proyecto, core::Json::object(), carpeta.ruta());
  std::set<std::filesystem::path> escritas;
  for (const ConjuntoCaes& c : fichas.conjuntos) {
    EXPECT_FALSE(c.error) << *c.error;
    for (const FichaCaes& f : c.fichas) {
      const std::string nombre = f.peticion.filename().string();
      EXPECT_LE(nombre.size(), core::kLargoMaximoNombreEscrito) << nombre;
      EXPECT_EQ(nombre.substr(0, 2), c.nombre.substr(0, 2)) << nombre;
      EXPECT_TRUE(nombre.ends_with("-" + f.codigo + ".json")) << nombre;
      EXPECT_TRUE(std::filesystem::is_regular_file(f.peticion)) << nombre;
      escritas.insert(f.peticion);
    }
  }
  EXPECT_FALSE(escritas.empty());
  orm::Store::instance().clear();
}

}  // namespace
}  // namespace resultados
