// The window program's decisions without a display: its options, and the session it opens on the
// sample house (started, or left unstarted for the offline window) or fails to open on a bad file.
#include "programa/programa.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <variant>
#include <vector>

#include "addon/conjuntos_complemento.hpp"
#include "addon/devolucion.hpp"
#include "addon/fixeddata.hpp"
#include "addon/informacion_serializada.hpp"
#include "addon/registro_conjuntos.hpp"
#include "addon/traduccion.hpp"
#include "core/errors.hpp"
#include "core/temporal.hpp"
#include "core/value.hpp"
#include "model/proyecto/models.hpp"
#include "support/host_fake.hpp"
#include "tarvo/host.hpp"
#include "tarvo/standin/host_standin.hpp"

namespace programa {
namespace {

namespace fs = std::filesystem;

const fs::path kMuestra = fs::path(NV_DATA_DIR) / "muestra.tarvo";
const fs::path kScript = fs::path(NV_DATA_DIR) / "catalogo.sql";
// The sets the add-on's start-up builds from the sample house's groups, in their order.
const std::vector<std::string> kConjuntosMuestra = {"Envolvente", "Instalaciones", "muestra-rehabilitada"};

// The model's classes, the windows' fixed data and the Spanish translation, loaded once as the program loads them.
class ConDatosFijos : public testing::Environment {
 public:
  void SetUp() override {
    modeltest::HostFalso host;
    tarvo::HostInstalado conHost(host);
    host.fijaIdioma("es");
    model::loadModels();
    const auto& fijos = addon::fixeddata::cargar({NV_TARVO_DIR, fs::temp_directory_path(), std::nullopt});
    addon::cargarTraduccion(fijos);
  }
};
const testing::Environment* const entorno = testing::AddGlobalTestEnvironment(new ConDatosFijos);

TEST(LeerOpciones, TakesOneFileAndTheOfflineFlagInEitherOrder) {
  struct Caso {
    std::vector<std::string> argumentos;
    Opciones esperadas;
  };
  const std::vector<Caso> casos = {
      {{}, {kMuestra, Entrada::Complemento}},
      {{"--sin-catalogo"}, {kMuestra, Entrada::SinCatalogo}},
      {{"casa.tarvo"}, {"casa.tarvo", Entrada::Complemento}},
      {{"casa.tarvo", "--sin-catalogo"}, {"casa.tarvo", Entrada::SinCatalogo}},
      {{"--sin-catalogo", "/p/casa.tarvo"}, {"/p/casa.tarvo", Entrada::SinCatalogo}},
  };
  for (const Caso& c : casos) {
    const auto r = leerOpciones(c.argumentos, kMuestra);
    ASSERT_TRUE(std::holds_alternative<Opciones>(r)) << testing::PrintToString(c.argumentos);
    EXPECT_EQ(std::get<Opciones>(r), c.esperadas) << testing::PrintToString(c.argumentos);
  }
}

TEST(LeerOpciones, NamesWhatIsWrongWithTheArguments) {
  struct Caso {
    std::vector<std::string> argumentos;
    std::string error;
  };
  const std::vector<Caso> casos = {
      {{"a.tarvo", "b.tarvo"}, "sobra el archivo «b.tarvo»"},
      {{"--complemento"}, "no se conoce la opción «--complemento»"},
      {{"-s", "a.tarvo"}, "no se conoce la opción «-s»"},
      {{"--sin-catalogo", "--sin-catalogo"}, "«--sin-catalogo» está repetida"},
      {{""}, "el nombre del archivo está vacío"},
  };
  for (const Caso& c : casos) {
    const auto r = leerOpciones(c.argumentos, kMuestra);
    ASSERT_TRUE(std::holds_alternative<std::string>(r)) << testing::PrintToString(c.argumentos);
    EXPECT_EQ(std::get<std::string>(r), c.error);
  }
}

// The session opens its project on the current host, as the program's host without a main window.
class SesionVentanasTest : public testing::Test {
 protected:
  tarvo::standin::Host anfitrion;
  tarvo::HostInstalado conHost{anfitrion};
};

std::vector<std::string> nombresConjuntos(const addon::EstadoComplemento& estado) {
  std::vector<std::string> r;
  for (const auto* c : estado.listadoConjuntosMM)
    r.push_back(core::toText(c->value(model::ConjuntoMedidaMejora::nombre)));
  return r;
}

// The start-up builds the sample's sets in the state the windows read, on a copy that goes with the
// session; the original file is never the one the host holds.
TEST_F(SesionVentanasTest, StartsTheAddOnOnACopyOfTheSampleAndRemovesItAtTheEnd) {
  addon::EstadoComplemento* antes = addon::setEstado(nullptr);
  addon::setEstado(antes);
  fs::path copia;
  {
    SesionVentanas s({kMuestra, Entrada::Complemento}, kScript);
    copia = s.sesion().copia();
    EXPECT_NE(fs::canonical(copia), fs::canonical(kMuestra));
    EXPECT_EQ(&addon::estado(), &s.sesion().estado()) << "the windows read the session's state";
    EXPECT_TRUE(addon::estado().listadoConjuntosMM.empty()) << "nothing before the start-up";
    EXPECT_EQ(s.arrancar(), std::nullopt) << "the sample's energy prices are all numbers";
    EXPECT_EQ(nombresConjuntos(addon::estado()), kConjuntosMuestra);
  }
  EXPECT_FALSE(fs::exists(copia.parent_path()));
  EXPECT_EQ(addon::setEstado(antes), antes) << "the state before the session is put back";
}

// The offline window holds no add-on state: its session opens the project and starts nothing.
TEST_F(SesionVentanasTest, WithoutACatalogueTheStartUpDoesNotRun) {
  SesionVentanas s({kMuestra, Entrada::SinCatalogo}, kScript);
  EXPECT_EQ(s.entrada(), Entrada::SinCatalogo);
  EXPECT_EQ(s.arrancar(), std::nullopt);
  EXPECT_TRUE(addon::estado().listadoConjuntosMM.empty());
}

TEST_F(SesionVentanasTest, AProjectThatCannotBeOpenedIsNamedToTheUser) {
  const fs::path carpeta = fs::temp_directory_path() / "programa-ventanas-prueba";
  fs::create_directories(carpeta);
  const fs::path roto = carpeta / "roto.tarvo";
  std::ofstream(roto) << "esto no es un proyecto";
  struct Caso {
    fs::path archivo;
    std::string causa;  // the start of the cause after the file's name
  };
  for (const Caso& c : {Caso{carpeta / "no-esta.tarvo", "el archivo no existe"}, Caso{roto, ""}}) {
    try {
      SesionVentanas s({c.archivo, Entrada::Complemento}, kScript);
      ADD_FAILURE() << c.archivo << " opened";
    } catch (const core::UserDataError& e) {
      const std::string esperado =
          "No se ha podido abrir el complemento sobre el proyecto «" + c.archivo.string() + "»: ";
      EXPECT_EQ(std::string(e.what()).substr(0, esperado.size()), esperado) << e.what();
      EXPECT_GT(std::string(e.what()).size(), esperado.size()) << "a cause follows";
      if (!c.causa.empty()) {
        EXPECT_EQ(std::string(e.what()).substr(esperado.size()), c.causa);
      }
    }
  }
  fs::remove_all(carpeta);
}

// The host's save writes what its main window shows (here the groups and stored record a hand-back
// left, and the general data as the host's texts) into the copy: a session on the saved file opens
// and rebuilds the same sets from the same record. A copy that cannot be written is an I/O error.
TEST_F(SesionVentanasTest, TheHostsSaveWritesTheProjectItShowsIntoItsCopy) {
  const fs::path carpeta = core::temporal::creaCarpeta(fs::temp_directory_path(), "programa-guardar-");
  std::string registro;
  {
    SesionVentanas s({kMuestra, Entrada::Complemento}, kScript);
    ASSERT_EQ(s.arrancar(), std::nullopt);
    addon::EstadoComplemento& estado = s.sesion().estado();
    ASSERT_TRUE(addon::exportarAInterfazTarvo(estado, "Norvane").empty());
    registro = addon::escribirInformacionSerializada(addon::informacionSerializadaDe(estado.listadoConjuntosMM));
    s.sesion().guardar();
    for (const auto& archivo : fs::directory_iterator(s.sesion().copia().parent_path()))
      if (archivo.is_regular_file()) fs::copy_file(archivo.path(), carpeta / archivo.path().filename());
    fs::remove(s.sesion().copia());
    fs::create_directory(s.sesion().copia());
    EXPECT_THROW(s.sesion().guardar(), core::IoError);
  }
  {
    SesionVentanas s({carpeta / kMuestra.filename(), Entrada::Complemento}, kScript);
    ASSERT_EQ(s.arrancar(), std::nullopt);
    EXPECT_EQ(nombresConjuntos(s.sesion().estado()), kConjuntosMuestra);
    EXPECT_EQ(
        addon::escribirInformacionSerializada(addon::informacionSerializadaDe(s.sesion().estado().listadoConjuntosMM)),
        registro);
  }
  fs::remove_all(carpeta);
}

}  // namespace
}  // namespace programa
