// The add-on's project: its own registry, the reset of the add-on's classes, the set folder beside
// the host project file and the elements a measure may act on.
#include "addon/proyecto_complemento.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "addon/conjuntos_complemento.hpp"
#include "addon/medidas_fabricante.hpp"
#include "support/carpeta_temporal.hpp"
#include "core/errors.hpp"
#include "model/envolvente/fachadas.hpp"
#include "model/envolvente/huecos.hpp"
#include "model/proyecto/medidas.hpp"
#include "model/proyecto/tarvo.hpp"
#include "tarvo/standin/host_standin.hpp"

namespace addon {
namespace {

tarvo::standin::Host& host() {
  static tarvo::standin::Host h;
  return h;
}

class ProyectoComplementoTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    tarvo::setHost(&host());
    declareProyectoComplemento();
    declareMedidasFabricante();
    declareConjuntosComplemento();
  }
  void SetUp() override {
    tarvo::setHost(&host());
    orm::Store::instance().clear();
  }
  void TearDown() override { orm::Store::instance().clear(); }

  static std::size_t enRegistro(const orm::ClassInfo& c) { return c.registry()->all()->size(); }
};

// The start-up resets the add-on's classes and the building model's registries before it makes its
// two projects; neither reset touches the add-on's project registry, so a second start-up numbers
// its projects after the first's, and the building model's project registry never holds them.
TEST_F(ProyectoComplementoTest, ProjectIdsContinueAcrossStartUps) {
  std::vector<std::int64_t> ids;
  for (int arranque = 0; arranque < 2; ++arranque) {
    resetearTodasLasClases();
    model::Proyecto::resetTodosObjetos();
    for (int i = 0; i < 2; ++i) {
      model::Proyecto& p = nuevoProyecto();
      EXPECT_TRUE(p.isA(orm::info<Proyecto>()));
      EXPECT_TRUE(p.isA(orm::info<model::Proyecto>()));
      ids.push_back(p.id());
    }
  }
  EXPECT_EQ(ids, (std::vector<std::int64_t>{1, 2, 3, 4}));
  EXPECT_EQ(enRegistro(orm::info<Proyecto>()), 4u);
  EXPECT_EQ(enRegistro(orm::info<model::Proyecto>()), 0u);
}

TEST_F(ProyectoComplementoTest, ResetEmptiesTheSetAndMeasureRegistriesOnly) {
  model::Proyecto& p = nuevoProyecto();
  model::ConjuntoMedidaMejora* conjunto = &nuevoConjunto("Envolvente", core::Value());
  auto* conjuntoModelo = orm::make<model::ConjuntoMedidaMejora>();
  auto* pt = orm::make<model::MedidaMejoraPT>();
  const std::vector<const orm::ClassInfo*> vaciadas = {
      &orm::info<ConjuntoMedidaMejora>(), &orm::info<MedidaMejoraAislamientoFabricante>(),
      &orm::info<MedidaMejoraHuecoFabricante>(), &orm::info<model::MedidaMejoraAislamiento>(),
      &orm::info<model::MedidaMejoraHueco>()};
  orm::make<MedidaMejoraAislamientoFabricante>()->set(model::MedidaMejora::conjunto, conjunto);
  orm::make<MedidaMejoraHuecoFabricante>();
  orm::make<model::MedidaMejoraAislamiento>();
  orm::make<model::MedidaMejoraHueco>();
  for (const auto* c : vaciadas) ASSERT_GT(enRegistro(*c), 0u) << c->name();

  resetearTodasLasClases();
  for (const auto* c : vaciadas) EXPECT_EQ(enRegistro(*c), 0u) << c->name();
  EXPECT_EQ(enRegistro(orm::info<Proyecto>()), 1u);
  EXPECT_EQ(enRegistro(orm::info<model::MedidaMejoraPT>()), 1u);
  // The building model's sets are the model's reset's (importarDeInterfazDeTarvo), not the add-on's.
  EXPECT_EQ(enRegistro(orm::info<model::ConjuntoMedidaMejora>()), 1u);
  EXPECT_EQ(conjuntoModelo->id(), 1);
  // Records stay reachable through their links.
  EXPECT_EQ(pt->id(), 1);
  EXPECT_EQ(p.id(), 1);
  resetearTodasLasClases();  // on empty registries
  for (const auto* c : vaciadas) EXPECT_EQ(enRegistro(*c), 0u) << c->name();
}

struct CasoRuta {
  const char* ruta;
  const char* nombreArchivo;
  const char* rutaArchivosConjuntos;
};

std::ostream& operator<<(std::ostream& os, const CasoRuta& c) { return os << "ruta «" << c.ruta << "»"; }

class RutasProyectoTest : public ProyectoComplementoTest, public ::testing::WithParamInterface<CasoRuta> {};

TEST_P(RutasProyectoTest, FileNameAndSetFolderFollowTheHostPathRules) {
  model::Proyecto& p = nuevoProyecto();
  p.tarvo().set(model::Tarvo::filename, core::Value(GetParam().ruta));
  EXPECT_EQ(nombreArchivo(p), GetParam().nombreArchivo);
  EXPECT_EQ(rutaArchivosConjuntos(p), GetParam().rutaArchivosConjuntos);
}

INSTANTIATE_TEST_SUITE_P(
    Tabla, RutasProyectoTest,
    ::testing::Values(CasoRuta{R"(D:\obras\casa.tarvo)", "casa", R"(D:\obras\casa)"},
                      CasoRuta{R"(D:\obras\casa.fase2.tarvo)", "casa.fase2", R"(D:\obras\casa.fase2)"},
                      CasoRuta{R"(D:\obras\casa)", "casa", R"(D:\obras\casa)"},
                      CasoRuta{"casa.tarvo", "casa", "casa"},
                      CasoRuta{R"(D:\casa.tarvo)", "casa", R"(D:\casa)"},
                      CasoRuta{"D:casa.tarvo", "casa", "D:casa"},
                      // The join puts a backslash, whatever separators the folder uses.
                      CasoRuta{"D:/obras/casa.tarvo", "casa", R"(D:/obras\casa)"},
                      // Blanks stay in the name and leave the folder's.
                      CasoRuta{R"(D:\obras\ casa .tarvo)", " casa ", R"(D:\obras\casa)"},
                      CasoRuta{R"(D:\obras\casa.)", "casa", R"(D:\obras\casa)"},
                      // A path ending in a separator has an empty name.
                      CasoRuta{R"(D:\obras\)", "", R"(D:\obras\)"},
                      // A name that is a dot and a word has no extension.
                      CasoRuta{R"(D:\obras\.tarvo)", ".tarvo", R"(D:\obras\.tarvo)"},
                      // Runs of separators before the name collapse into one.
                      CasoRuta{R"(D:\obras\\\casa.tarvo)", "casa", R"(D:\obras\casa)"},
                      CasoRuta{"", "", ""}));

TEST_F(ProyectoComplementoTest, AProjectWithoutPathIsAUserDataError) {
  model::Proyecto& p = nuevoProyecto();
  p.tarvo().set(model::Tarvo::filename, core::Value());
  for (auto leer : {nombreArchivo, rutaArchivosConjuntos}) {
    try {
      leer(p);
      ADD_FAILURE() << "sin error";
    } catch (const core::UserDataError& e) {
      EXPECT_NE(std::string(e.what()).find("guarde el proyecto en Tarvo"), std::string::npos) << e.what();
    }
  }
}

TEST_F(ProyectoComplementoTest, TheSetFolderIsMadeBesideTheProjectFileWithItsParents) {
  modeltest::CarpetaTemporal tmp;
  model::Proyecto& p = nuevoProyecto();
  p.tarvo().set(model::Tarvo::filename, core::Value((tmp.ruta() / "obras" / "casa.tarvo").string()));
  const std::filesystem::path carpeta = crearCarpetaConjuntos(p);
  EXPECT_EQ(carpeta, tmp.ruta() / "obras" / "casa");
  EXPECT_TRUE(std::filesystem::is_directory(carpeta));
  // Something already there is left as it is.
  EXPECT_EQ(crearCarpetaConjuntos(p), carpeta);
  p.tarvo().set(model::Tarvo::filename, core::Value((tmp.ruta() / "archivo.tarvo").string()));
  { std::ofstream(tmp.ruta() / "archivo") << "x"; }
  EXPECT_EQ(crearCarpetaConjuntos(p), tmp.ruta() / "archivo");
  EXPECT_TRUE(std::filesystem::is_regular_file(tmp.ruta() / "archivo"));
}

// A project the host never saved has no path or only a name: nothing is made, least of all a
// folder in the working directory.
TEST_F(ProyectoComplementoTest, AProjectNeverSavedMakesNoFolder) {
  modeltest::CarpetaTemporal tmp;
  const auto antes = std::filesystem::current_path();
  std::filesystem::current_path(tmp.ruta());
  model::Proyecto& p = nuevoProyecto();
  for (const char* ruta : {"", "casa.tarvo", R"(obras\casa.tarvo)", "D:casa.tarvo"}) {
    SCOPED_TRACE(ruta);
    p.tarvo().set(model::Tarvo::filename, core::Value(ruta));
    EXPECT_THROW(crearCarpetaConjuntos(p), core::UserDataError);
  }
  EXPECT_TRUE(std::filesystem::is_empty(tmp.ruta()));
  std::filesystem::current_path(antes);
}

// One element of each tipo and contact the filter tells apart, and two openings named alike.
class ElementosTest : public ProyectoComplementoTest {
 protected:
  void SetUp() override {
    ProyectoComplementoTest::SetUp();
    p = &nuevoProyecto();
    cerramiento("F", "Fachada", "aire");
    cerramiento("PV", "Partición Interior", "vertical");
    cerramiento("PHS", "Partición Interior", "horizontal superior");
    cerramiento("PHI", "Partición Interior", "horizontal inferior");
    cerramiento("C", "Cubierta", "aire");
    cerramiento("S", "Suelo", "terreno");
    cerramiento("PA", "Partición Interior", "aire");
    cerramiento("PT", "Partición Interior", "terreno");
    cerramiento("PE", "Partición Interior", "edificio");
    for (const char* n : {"H", "H"}) {
      auto* h = orm::make<model::HuecoConocido>();
      h->set(model::Hueco::nombre, n);
      h->set(model::Hueco::proyecto, p);
    }
  }
  void cerramiento(const char* nombre, const char* tipo, const char* contacto) {
    model::Cerramiento* e = orm::make<model::FachadaExteriorConocida>(
        {orm::arg(model::Cerramiento::proyecto, p), orm::arg(model::Cerramiento::nombre, nombre)});
    e->set(model::Cerramiento::tipo, core::Value(tipo));
    e->set(model::Cerramiento::enContactoCon, core::Value(contacto));
  }
  static std::vector<std::string> nombres(const std::vector<orm::Model*>& elementos) {
    std::vector<std::string> r;
    for (const orm::Model* e : elementos) r.push_back(core::toText(e->value("nombre")));
    return r;
  }
  model::Proyecto* p = nullptr;
};

TEST_F(ElementosTest, KindAndScopeTable) {
  struct Caso {
    const char* tipoAMostrar;
    const char* tipo;
    std::vector<std::string> esperados;
  };
  const std::vector<Caso> casos = {
      {"muro", "aislaTodo", {"F", "PV"}},
      {"muro", "porExterior", {"F"}},
      {"muro", "aislaCubierta", {"F", "PV"}},  // any scope but from outside admits the partitions
      {"muro", "otraCosa", {"F", "PV"}},
      {"cubierta", "aislaTodo", {"PHS", "PHI", "C"}},
      {"cubierta", "aislaCubierta", {"C"}},
      {"cubierta", "aislaHorizontalSuperior", {"PHS"}},
      {"cubierta", "aislaHorizontalInferior", {"PHI"}},
      {"cubierta", "aislaSuelo", {}},
      {"suelo", "aislaTodo", {"PHI", "S"}},
      {"suelo", "aislaSuelo", {"S"}},
      {"suelo", "aislaHorizontalInferior", {"PHI"}},
      {"suelo", "porExterior", {}},
      {"hueco", "porExterior", {"H", "H"}},
      {"hueco", "otraCosa", {"H", "H"}},
      {"Muro", "aislaTodo", {}},  // kind words are lower case
      {"", "aislaTodo", {}},
      {"ventana", "aislaTodo", {}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.tipoAMostrar) + " / " + c.tipo);
    EXPECT_EQ(nombres(getListadoElementos(*p, c.tipoAMostrar, c.tipo)), c.esperados);
  }
  EXPECT_TRUE(getListadoElementos(*p).empty());
  EXPECT_EQ(nombres(getListadoElementos(*p, TipoElemento::Cubierta)), (std::vector<std::string>{"PHS", "PHI", "C"}));
}

TEST_F(ElementosTest, AProjectWithoutElementsOffersNone) {
  model::Proyecto& vacio = nuevoProyecto();
  for (const char* tipo : {"muro", "cubierta", "suelo", "hueco"}) EXPECT_TRUE(getListadoElementos(vacio, tipo).empty()) << tipo;
}

}  // namespace
}  // namespace addon
