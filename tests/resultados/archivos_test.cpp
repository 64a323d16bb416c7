// The condensation chart's caption: the element, then the project file's name as the user reads it
// whatever its bytes, so that a name that is not UTF-8 never takes the caption (and the chart) with it.
#include "resultados/archivos.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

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
  std::set<std::string> tomados;
  const FichasCaes fichas = fichasCaes(*proyecto, core::Json::object(), carpeta.ruta(), tomados);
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

// Sets whose names make one file name (equal once what a file name leaves out is folded, or equal
// up to where a long name is cut) still write a request file for each sheet, each named in the
// listing as the file that holds that sheet's request; a second project of the same run likewise.
TEST(FichasCaes, EverySheetWritesARequestFileOfItsOwn) {
  static tarvo::standin::Host host;
  tarvo::setHost(&host);
  model::loadModels();
  caes::declareActuacion();
  const std::string largo(290, 'x');
  const struct {
    const char* name;
    std::vector<std::string> nombres;  // the sample's first set renamed, and its copies' names
    std::string inicio = {};           // how each of their files begins, when it is one text
  } casos[] = {
      {"punctuation_folded", {"Envolvente", "Envolvente!", "Envolvente?"}},
      {"blanks_and_signs_folded", {"Mejora 1", "Mejora-1", "Mejora (1)"}},
      {"long_names_sharing_their_start", {largo + " uno", largo + " dos", largo + " tres"}},
      // No letter or digit: a set's own word, never another file kind's.
      {"no_letter_or_digit", {" ", "-", ".."}, "conjunto-"},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.name);
    const modeltest::CarpetaTemporal carpeta;
    std::set<std::string> tomados;
    std::set<std::filesystem::path> escritas;
    std::size_t fichasVistas = 0;
    for (int proyectoDeLaCorrida = 0; proyectoDeLaCorrida < 2; ++proyectoDeLaCorrida) {
      orm::Store::instance().clear();
      auto* proyecto = orm::make<model::Proyecto>();
      proyecto->importarDeArchivoTarvo(std::filesystem::path(NV_DATA_DIR) / "muestra.tarvo");
      model::ConjuntoMedidaMejora* primero = proyecto->related(model::Proyecto::conjuntos).front();
      primero->set(model::ConjuntoMedidaMejora::nombre, core::Value(caso.nombres.front()));
      for (std::size_t k = 1; k < caso.nombres.size(); ++k) primero->duplicar(nullptr, core::Value(caso.nombres[k]));
      const FichasCaes fichas = fichasCaes(*proyecto, core::Json::object(), carpeta.ruta(), tomados);
      for (const ConjuntoCaes& c : fichas.conjuntos) {
        EXPECT_FALSE(c.error) << *c.error;
        for (const FichaCaes& f : c.fichas) {
          ++fichasVistas;
          const std::string nombre = f.peticion.filename().string();
          EXPECT_TRUE(escritas.insert(f.peticion).second) << nombre << " written twice";
          EXPECT_LE(nombre.size(), core::kLargoMaximoNombreEscrito) << nombre;
          EXPECT_NE(nombre.find("-" + f.codigo), std::string::npos) << nombre;
          if (std::find(caso.nombres.begin(), caso.nombres.end(), c.nombre) != caso.nombres.end()) {
            EXPECT_TRUE(nombre.starts_with(caso.inicio)) << nombre;
          }
          // The file the listing names holds this sheet's request.
          std::ifstream in(f.peticion, std::ios::binary);
          const std::string texto{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
          const core::Json peticion = core::Json::parse(texto);
          EXPECT_EQ(peticion.at("ficha").at("codigo").get<std::string>().substr(0, 6), f.codigo.substr(0, 6)) << nombre;
        }
      }
    }
    EXPECT_GE(fichasVistas, 2 * (3 + caso.nombres.size()));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(carpeta.ruta()), std::filesystem::directory_iterator()),
              static_cast<std::ptrdiff_t>(fichasVistas));
  }
  orm::Store::instance().clear();
}

}  // namespace
}  // namespace resultados
