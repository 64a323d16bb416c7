// The window program's decisions without a display: its options, and the session it opens on the
// sample house (started, or left unstarted for the offline window) or fails to open on a bad file.
#include "programa/programa.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "addon/arranque_conjuntos.hpp"
#include "addon/conjuntos_complemento.hpp"
#include "addon/devolucion.hpp"
#include "addon/fixeddata.hpp"
#include "addon/informacion_serializada.hpp"
#include "addon/registro_conjuntos.hpp"
#include "addon/traduccion.hpp"
#include "core/errors.hpp"
#include "core/escritura.hpp"
#include "core/value.hpp"
#include "model/proyecto/models.hpp"
#include "model/proyecto/tarvo.hpp"
#include "orm/model.hpp"
#include "support/carpeta_temporal.hpp"
#include "support/cerrojo_esperado.hpp"
#include "support/host_fake.hpp"
#include "tarvo/grupo_medidas.hpp"
#include "tarvo/host.hpp"
#include "tarvo/standin/host_standin.hpp"
#include "tarvo/standin/muestra.hpp"

namespace programa {

// A file a save takes along, printed as its two paths.
void PrintTo(const ArchivoAdjunto& a, std::ostream* os) { *os << a.origen << " -> " << a.destino; }

namespace {

namespace fs = std::filesystem;
using core::Value;

const fs::path kMuestra = fs::path(NV_DATA_DIR) / "muestra.tarvo";
const fs::path kScript = fs::path(NV_DATA_DIR) / "catalogo.sql";
// The sets the add-on's start-up builds from the sample house's groups, in their order.
const std::vector<std::string> kConjuntosMuestra = {"Envolvente", "Instalaciones", "muestra-rehabilitada"};
// A save whose file no other program wrote asks nothing.
const SesionVentanas::ConfirmarReemplazo kNadieMasEscribe = [](const fs::path& archivo) -> bool {
  throw std::logic_error("asked to replace " + archivo.string());
};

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

TEST(LeerOpciones, TakesOneFileTheOfflineFlagAndTheLanguageInAnyOrder) {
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
      {{"--idioma", "ca"}, {kMuestra, Entrada::Complemento, "ca"}},
      {{"casa.tarvo", "--idioma", "es", "--sin-catalogo"}, {"casa.tarvo", Entrada::SinCatalogo, "es"}},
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
      {{"--idioma"}, "falta el valor de la opción «--idioma»"},
      {{"--idioma", "fr"}, "idioma desconocido «fr»: los idiomas son «es» y «ca»"},
      {{"--idioma", "ca", "--idioma", "es"}, "«--idioma» está repetida"},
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
  // A folder is told as the main program's project reader tells it.
  for (const Caso& c :
       {Caso{carpeta / "no-esta.tarvo", "el archivo no existe"}, Caso{carpeta, "es una carpeta"}, Caso{roto, ""}}) {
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

std::string leer(const fs::path& archivo) {
  std::ifstream entrada(archivo, std::ios::binary);
  std::ostringstream s;
  s << entrada.rdbuf();
  return s.str();
}

// The catalogue's pictures go, with its start-up, where the windows and the report read the
// downloaded ones; the offline window's session, which reads no catalogue, puts none.
TEST_F(SesionVentanasTest, TheStartUpPutsTheCataloguesPicturesWhereTheyAreRead) {
  const modeltest::CarpetaTemporal carpeta;
  const fs::path incluidas = carpeta.ruta() / "imagenes";
  fs::create_directories(incluidas);
  // Names of this run alone: the documents folder of these tests is the shared temporary one.
  const std::string nombre = "sesion-" + carpeta.ruta().filename().string() + ".png";
  std::ofstream(incluidas / nombre) << "imagen";
  const fs::path leida = addon::fixeddata::datos().DirectorioImagenesDoc / nombre;
  {
    SesionVentanas s({kMuestra, Entrada::SinCatalogo}, {kScript, incluidas});
    s.arrancar();
    EXPECT_FALSE(fs::exists(leida));
  }
  {
    SesionVentanas s({kMuestra, Entrada::Complemento}, {kScript, incluidas});
    EXPECT_FALSE(fs::exists(leida)) << "not before the start-up";
    s.arrancar();
    EXPECT_EQ(leer(leida), "imagen");
  }
  fs::remove(leida);
}

// A user's folder holding the sample house and its renovated building, as the program is started on
// a project of the user's.
fs::path casaDelUsuario(const fs::path& carpeta) {
  fs::create_directories(carpeta);
  fs::copy_file(kMuestra, carpeta / kMuestra.filename());
  fs::copy_file(kMuestra.parent_path() / tarvo::kArchivoRehabilitadaMuestra,
                carpeta / tarvo::kArchivoRehabilitadaMuestra);
  return carpeta / kMuestra.filename();
}

std::string registroDe(const addon::EstadoComplemento& estado) {
  return addon::escribirInformacionSerializada(addon::informacionSerializadaDe(estado.listadoConjuntosMM));
}

// The host's whole-building group of the sample, as its main window holds it.
core::HostObject& grupoRehabilitada(SesionComplemento& sesion) {
  for (const Value& g : sesion.ventana().get(tarvo::MemberId::ListadoConjuntosMMUsuario).items())
    if (core::hostText(g.object().get(tarvo::atributosGrupo::kNombre)) == tarvo::kArchivoRehabilitadaMuestra)
      return g.object();
  throw std::runtime_error("the sample has no whole-building group");
}

// The sample's renovated building moved into the sets' folder beside the copy, and its group naming
// it there, as a hand-back leaves a set with the maker's products. Returns the file's name in that
// folder.
fs::path enLaCarpetaDeConjuntos(SesionComplemento& sesion) {
  const fs::path carpeta = sesion.copia().parent_path() / sesion.copia().stem();
  fs::create_directories(carpeta);
  const fs::path archivo = carpeta / tarvo::kArchivoRehabilitadaMuestra;
  fs::copy_file(kMuestra.parent_path() / tarvo::kArchivoRehabilitadaMuestra, archivo);
  grupoRehabilitada(sesion).set(tarvo::atributosGrupo::kMejoras, Value(archivo.string()));
  return sesion.copia().stem() / tarvo::kArchivoRehabilitadaMuestra;
}

Value grupoCompleto(Value mejoras) {
  auto g = std::make_shared<core::HostObject>("MedidasDeMejora.mejoraEdificioCompleto");
  g->set(tarvo::atributosGrupo::kNombre, Value("Obra"));
  g->set(tarvo::atributosGrupo::kMejoras, std::move(mejoras));
  return Value(g);
}

// Each group alone: what the saved file names and what goes into its sets' folder. Every file the
// session holds for a group (in the copy's sets' folder, or beside the copy as the host finds it)
// goes into the saved file's own sets' folder, named after the saved file, and the group names it
// there; files the session does not hold stay where the group says.
TEST(PlanGuardado, MovesTheFilesTheSessionHoldsIntoTheSavedFilesSetsFolder) {
  modeltest::CarpetaTemporal c;
  const fs::path sesion = c.ruta() / "sesion";
  const fs::path copia = sesion / "muestra.tarvo";
  const fs::path destino = c.ruta() / "casa" / "obra.tarvo";
  const fs::path fuera = c.ruta() / "fuera" / "otra.tarvo";
  for (const fs::path& f : {sesion / "muestra" / "Norvane.tarvo", sesion / "muestra-rehabilitada.tarvo",
                            sesion / "antigua" / "muestra-rehabilitada.tarvo", fuera}) {
    fs::create_directories(f.parent_path());
    std::ofstream(f) << "x";
  }
  const fs::path suya = c.ruta() / "casa" / "obra";
  const std::string enCarpeta = (sesion / "muestra" / "Norvane.tarvo").string();
  const ArchivoAdjunto deLaCarpeta{sesion / "muestra" / "Norvane.tarvo", suya / "Norvane.tarvo"};
  const ArchivoAdjunto deJunto{sesion / "muestra-rehabilitada.tarvo", suya / "muestra-rehabilitada.tarvo"};
  const std::string paraJunto = (suya / "muestra-rehabilitada.tarvo").string();
  struct Caso {
    const char* nombre;
    Value mejoras;
    Value guardadas;  // what the saved file's group names
    std::vector<ArchivoAdjunto> adjuntos;
  };
  const std::vector<Caso> casos = {
      {"the sets' folder", Value(enCarpeta), Value((suya / "Norvane.tarvo").string()), {deLaCarpeta}},
      {"host bytes stay bytes", Value::bytes(enCarpeta), Value::bytes((suya / "Norvane.tarvo").string()), {deLaCarpeta}},
      // Found beside the copy as the host finds it.
      {"a bare name", Value("muestra-rehabilitada.tarvo"), Value(paraJunto), {deJunto}},
      {"another machine's path", Value::bytes("C:\\Obras\\muestra-rehabilitada.tarvo"), Value::bytes(paraJunto), {deJunto}},
      {"a file outside the session", Value(fuera.string()), Value(fuera.string()), {}},
      {"a file the session lacks",
       Value((sesion / "muestra" / "falta.tarvo").string()),
       Value((sesion / "muestra" / "falta.tarvo").string()),
       {}},
      {"a path that climbs out",
       Value((sesion / ".." / "fuera" / "otra.tarvo").string()),
       Value((sesion / ".." / "fuera" / "otra.tarvo").string()),
       {}},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    const Value grupo = grupoCompleto(caso.mejoras);
    const PlanGuardado plan = planGuardado(Value::makeList({grupo}), copia, destino);
    ASSERT_EQ(plan.grupos.items().size(), 1u);
    EXPECT_EQ(plan.grupos.items()[0].object().get(tarvo::atributosGrupo::kMejoras), caso.guardadas);
    EXPECT_EQ(plan.adjuntos, caso.adjuntos);
    EXPECT_EQ(grupo.object().get(tarvo::atributosGrupo::kMejoras), caso.mejoras) << "the host's group stays";
  }
  // An ordinary group keeps its measures; two groups on one file write it once; two files of one
  // name from two places of the session take two names.
  const Value ordinario = grupoCompleto(Value::makeList({}));
  const PlanGuardado plan = planGuardado(
      Value::makeList({ordinario, grupoCompleto(Value("muestra-rehabilitada.tarvo")),
                       grupoCompleto(Value((sesion / "muestra-rehabilitada.tarvo").string())),
                       grupoCompleto(Value((sesion / "antigua" / "muestra-rehabilitada.tarvo").string()))}),
      copia, destino);
  EXPECT_EQ(plan.grupos.items()[0].objectPtr(), ordinario.objectPtr());
  EXPECT_EQ(plan.adjuntos,
            (std::vector<ArchivoAdjunto>{deJunto, {sesion / "antigua" / "muestra-rehabilitada.tarvo",
                                                   suya / "muestra-rehabilitada (2).tarvo"}}));
}

// A set's file the session holds beside the copy (as the saved road keeps its sets' files in a folder
// of their own) beside a group the save leaves as it is, whose path names a file of the same name
// (a kept set's file away, on this machine or another, or a file outside the session): the saved
// project looks for that group's file first by its name in its own sets' folder, so the set's file
// takes the next free name there, and the other group keeps its path.
TEST(PlanGuardado, AFileNameAGroupLeftAsItIsNamesIsTakenByNoOtherSet) {
  modeltest::CarpetaTemporal c;
  const fs::path copia = c.ruta() / "sesion" / "casa.tarvo";
  const fs::path origen = c.ruta() / "sesion" / "muestra" / "Fase_1.tarvo";
  const fs::path fuera = c.ruta() / "fuera" / "Fase_1.tarvo";
  for (const fs::path& f : {origen, fuera}) {
    fs::create_directories(f.parent_path());
    std::ofstream(f) << "x";
  }
  const fs::path destino = c.ruta() / "obra" / "casa.tarvo";
  const fs::path suya = destino.parent_path() / "casa";
  struct Caso {
    const char* nombre;
    Value otro;  // the other group's path
    std::string elegido;
  };
  const std::vector<Caso> casos = {
      {"a kept set's file away", Value((c.ruta() / "sesion" / "casa" / "Fase_1.tarvo").string()), "Fase_1 (2).tarvo"},
      {"the same, another machine's path", Value::bytes("C:\\Obras\\Casa\\casa\\Fase_1.tarvo"), "Fase_1 (2).tarvo"},
      {"a file outside the session", Value(fuera.string()), "Fase_1 (2).tarvo"},
      {"a file of another name", Value((c.ruta() / "sesion" / "casa" / "Fase_2.tarvo").string()), "Fase_1.tarvo"},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    const Value otro = grupoCompleto(caso.otro);
    otro.object().set(tarvo::atributosGrupo::kNombre, Value("Fase_1.tarvo"));
    const Value grupo = grupoCompleto(Value(origen.string()));
    grupo.object().set(tarvo::atributosGrupo::kNombre, Value("Fase:1.tarvo"));
    // In either order.
    for (const Value& grupos : {Value::makeList({otro, grupo}), Value::makeList({grupo, otro})}) {
      const PlanGuardado plan = planGuardado(grupos, copia, destino);
      EXPECT_EQ(plan.adjuntos, (std::vector<ArchivoAdjunto>{{origen, suya / caso.elegido}}));
      for (const Value& g : plan.grupos.items())
        if (tarvo::nombreDelGrupo(g) == "Fase_1.tarvo") {
          EXPECT_EQ(g.object().get(tarvo::atributosGrupo::kMejoras), caso.otro);
        }
    }
  }
}

// A project file of the sample's building whose groups are whole-building groups of these names
// naming these paths, as a save leaves it.
void proyectoConGrupos(const fs::path& archivo, const std::vector<std::pair<std::string, std::string>>& grupos) {
  auto* t = orm::make<model::Tarvo>();
  struct Quitar {
    model::Tarvo* t;
    ~Quitar() { t->delete_(); }
  } quitar{t};
  t->importarDeArchivo(kMuestra);
  core::List lista;
  for (const auto& [nombre, ruta] : grupos) {
    auto g = std::make_shared<core::HostObject>("MedidasDeMejora.objetoGrupoMejoras.mejoraEdificioCompleto");
    g->set(tarvo::atributosGrupo::kNombre, Value(nombre));
    g->set(tarvo::atributosGrupo::kMejoras, Value(ruta));
    lista.emplace_back(g);
  }
  t->set(model::Tarvo::listadoConjuntosMMUsuario, Value::makeList(std::move(lista)));
  core::escribeArchivoSeguro(archivo, t->cogerDatosTarvoEnFormatoPickle());
}

// Where a save puts a set's file when its name is taken in the saved project's sets' folder: over
// the set's own (the file the replaced project names for that set, or the very file it is written
// from), never over any other, which makes the set take the next free name.
TEST_F(SesionVentanasTest, TheSavePutsASetsFileOnlyOverTheSetsOwn) {
  modeltest::CarpetaTemporal c;
  const fs::path copia = c.ruta() / "sesion" / "casa.tarvo";
  const fs::path origen = c.ruta() / "sesion" / "casa" / "Nuevo.tarvo";
  fs::create_directories(origen.parent_path());
  std::ofstream(origen) << "del conjunto";
  const fs::path destino = c.ruta() / "obra" / "casa.tarvo";
  const fs::path suya = destino.parent_path() / "casa";
  const std::string enSuCarpeta = (suya / "Nuevo.tarvo").string();
  using Grupos = std::vector<std::pair<std::string, std::string>>;
  struct Caso {
    const char* nombre;
    std::vector<std::string> archivos;  // in the saved project's sets' folder before the save
    std::optional<Grupos> proyecto;     // the project the save replaces, when there is one
    std::string elegido;
  };
  const std::vector<Caso> casos = {
      {"nothing there", {}, std::nullopt, "Nuevo.tarvo"},
      {"a user's file, no project", {"Nuevo.tarvo"}, std::nullopt, "Nuevo (2).tarvo"},
      {"a user's files of both names", {"Nuevo.tarvo", "Nuevo (2).tarvo"}, std::nullopt, "Nuevo (3).tarvo"},
      {"the replaced project's file for the set", {"Nuevo.tarvo"}, Grupos{{"Nuevo.tarvo", enSuCarpeta}}, "Nuevo.tarvo"},
      {"the same, stored as another machine's path",
       {"Nuevo.tarvo"},
       Grupos{{"Nuevo.tarvo", "C:\\Obras\\Casa\\casa\\Nuevo.tarvo"}},
       "Nuevo.tarvo"},
      {"the replaced project's file for another set", {"Nuevo.tarvo"}, Grupos{{"Otro.tarvo", enSuCarpeta}}, "Nuevo (2).tarvo"},
      {"the free name an earlier save took",
       {"Nuevo.tarvo", "Nuevo (2).tarvo"},
       Grupos{{"Nuevo.tarvo", (suya / "Nuevo (2).tarvo").string()}},
       "Nuevo (2).tarvo"},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    fs::remove_all(destino.parent_path());
    fs::create_directories(suya);
    for (const std::string& a : caso.archivos) std::ofstream(suya / a) << "del usuario";
    if (caso.proyecto) proyectoConGrupos(destino, *caso.proyecto);
    const Value grupo = grupoCompleto(Value(origen.string()));
    grupo.object().set(tarvo::atributosGrupo::kNombre, Value("Nuevo.tarvo"));
    const PlanGuardado plan = planGuardado(Value::makeList({grupo}), copia, destino);
    EXPECT_EQ(plan.adjuntos, (std::vector<ArchivoAdjunto>{{origen, suya / caso.elegido}}));
    for (const std::string& a : caso.archivos) EXPECT_EQ(leer(suya / a), "del usuario") << "the plan writes nothing";
  }
  // A file there that is no project names no file as its own.
  fs::remove_all(destino.parent_path());
  fs::create_directories(suya);
  std::ofstream(suya / "Nuevo.tarvo") << "del usuario";
  std::ofstream(destino) << "no es un proyecto";
  const Value grupo = grupoCompleto(Value(origen.string()));
  grupo.object().set(tarvo::atributosGrupo::kNombre, Value("Nuevo.tarvo"));
  EXPECT_EQ(planGuardado(Value::makeList({grupo}), copia, destino).adjuntos,
            (std::vector<ArchivoAdjunto>{{origen, suya / "Nuevo (2).tarvo"}}));
  // A project saved over itself writes each set's file where it is.
  EXPECT_EQ(planGuardado(Value::makeList({grupo}), copia, copia).adjuntos,
            (std::vector<ArchivoAdjunto>{{origen, origen}}));
}

// The host's save into the user's file: what its main window shows (the groups and stored record a
// hand-back left, a set's renovated building in the sets' folder) goes into the file the program was
// started on, the renovated building into the sets' folder beside it, and a session on that file
// opens with the same sets from the same record. The session's copy and groups stay as they were.
TEST_F(SesionVentanasTest, TheSaveGoesIntoTheStartedFileWithTheSetsRenovatedBuildings) {
  modeltest::CarpetaTemporal c;
  const fs::path archivo = casaDelUsuario(c.ruta() / "casa");
  std::string registro;
  {
    SesionVentanas s({archivo, Entrada::Complemento}, kScript);
    ASSERT_EQ(s.arrancar(), std::nullopt);
    ASSERT_TRUE(addon::exportarAInterfazTarvo(s.sesion().estado(), "Norvane").empty());
    registro = registroDe(s.sesion().estado());
    const fs::path enCarpeta = enLaCarpetaDeConjuntos(s.sesion());
    const std::string copiaAntes = leer(s.sesion().copia());
    EXPECT_EQ(s.destinoGuardado(), archivo);
    EXPECT_EQ(s.lineaProyecto(), "Proyecto: «" + archivo.string() + "»") << "the user's file, not the copy";
    // The report goes beside the user's file, not the working copy.
    EXPECT_EQ(s.rutaInforme(), archivo.parent_path() / (archivo.stem().string() + "_informeNorvaneMedidasMejora.pdf"));
    const std::optional<fs::path> guardado =
        s.guardar([](const fs::path&) -> std::optional<fs::path> { throw std::logic_error("asked for a file"); },
                  kNadieMasEscribe);
    EXPECT_EQ(guardado, archivo);
    EXPECT_EQ(s.lineaProyecto(), "Proyecto guardado en «" + archivo.string() + "»");
    EXPECT_EQ(leer(archivo.parent_path() / enCarpeta), leer(s.sesion().copia().parent_path() / enCarpeta));
    EXPECT_EQ(leer(s.sesion().copia()), copiaAntes);
    EXPECT_EQ(core::hostText(grupoRehabilitada(s.sesion()).get(tarvo::atributosGrupo::kMejoras)),
              (s.sesion().copia().parent_path() / enCarpeta).string());
  }
  // Only the sets' folder holds it now.
  fs::remove(c.ruta() / "casa" / tarvo::kArchivoRehabilitadaMuestra);
  SesionVentanas s({archivo, Entrada::Complemento}, kScript);
  ASSERT_EQ(s.arrancar(), std::nullopt);
  EXPECT_EQ(nombresConjuntos(s.sesion().estado()), kConjuntosMuestra);
  EXPECT_EQ(registroDe(s.sesion().estado()), registro);
  // The host reads the session's copy of it, beside the copy, never the user's file.
  EXPECT_EQ(core::hostText(grupoRehabilitada(s.sesion()).get(tarvo::atributosGrupo::kMejoras)),
            (s.sesion().copia().parent_path() / "muestra" / tarvo::kArchivoRehabilitadaMuestra).string());

  // The user's folder moved elsewhere, its sets' folder with it: the host finds each renovated
  // building there, and the same sets come back.
  fs::rename(c.ruta() / "casa", c.ruta() / "movida");
  SesionVentanas movida({c.ruta() / "movida" / archivo.filename(), Entrada::Complemento}, kScript);
  ASSERT_EQ(movida.arrancar(), std::nullopt);
  EXPECT_EQ(nombresConjuntos(movida.sesion().estado()), kConjuntosMuestra);
  EXPECT_EQ(registroDe(movida.sesion().estado()), registro);
}

// A file that cannot be written is named in an I/O error, and the user's project stays as it was,
// whether the project itself or a renovated building beside it stops the save.
TEST_F(SesionVentanasTest, ASaveThatCannotBeWrittenNamesTheFileAndLeavesTheProject) {
  modeltest::CarpetaTemporal c;
  const fs::path archivo = casaDelUsuario(c.ruta() / "casa");
  SesionVentanas s({archivo, Entrada::Complemento}, kScript);
  ASSERT_EQ(s.arrancar(), std::nullopt);
  const fs::path enCarpeta = enLaCarpetaDeConjuntos(s.sesion());
  // A file where the sets' folder goes.
  std::ofstream(c.ruta() / "casa" / enCarpeta.parent_path()) << "no es una carpeta";
  fs::create_directory(c.ruta() / "casa" / "carpeta.tarvo");
  struct Caso {
    const char* nombre;
    fs::path destino;
    fs::path nombrado;  // the file the error names
  };
  const std::vector<Caso> casos = {
      {"a folder in the project's place", c.ruta() / "casa" / "carpeta.tarvo", c.ruta() / "casa" / "carpeta.tarvo"},
      {"a file in the sets' folder's place", archivo, c.ruta() / "casa" / enCarpeta},
  };
  const std::string antes = leer(archivo);
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    try {
      s.sesion().guardar(caso.destino);
      ADD_FAILURE() << "saved";
    } catch (const core::IoError& e) {
      const std::string esperado = "No se ha podido guardar «" + caso.nombrado.string() + "»: ";
      EXPECT_EQ(std::string(e.what()).substr(0, esperado.size()), esperado) << e.what();
    }
    EXPECT_EQ(leer(archivo), antes);
    EXPECT_TRUE(fs::is_directory(c.ruta() / "casa" / "carpeta.tarvo"));
  }
  std::vector<std::string> nombres;
  for (const auto& e : fs::directory_iterator(c.ruta() / "casa")) nombres.push_back(e.path().filename().string());
  std::sort(nombres.begin(), nombres.end());
  EXPECT_EQ(nombres,
            (std::vector<std::string>{"carpeta.tarvo", "muestra", "muestra-rehabilitada.tarvo", "muestra.tarvo"}))
      << "no file left half-written";
}

// What counts as unsaved is what "Guardar" would write: nothing as the project opens and the add-on
// starts; any change of it, however it came (a group changed in place, the window never told; a
// renovated building's contents; a measure deleted and handed back), and none once undone; until a
// save ends it, which a save the user cancels or one that fails does not.
TEST_F(SesionVentanasTest, WhatASaveWouldWriteTellsTheUnsavedChanges) {
  modeltest::CarpetaTemporal c;
  const fs::path archivo = casaDelUsuario(c.ruta() / "casa");
  // The user's folder taken as read-only: "Guardar" asks for the file, so that a save can fail.
  SesionVentanas s({archivo, Entrada::Complemento}, kScript, archivo.parent_path());
  EXPECT_FALSE(s.modificado()) << "as opened";
  ASSERT_EQ(s.arrancar(), std::nullopt);
  EXPECT_FALSE(s.modificado()) << "as the start-up left it";

  core::HostObject& grupo = grupoRehabilitada(s.sesion());
  const Value nombre = grupo.get(tarvo::atributosGrupo::kNombre);
  grupo.set(tarvo::atributosGrupo::kNombre, Value::bytes("Otra obra"));
  EXPECT_TRUE(s.modificado()) << "a group changed in place";
  grupo.set(tarvo::atributosGrupo::kNombre, nombre);
  EXPECT_FALSE(s.modificado()) << "the change undone";

  const fs::path rehabilitada = s.sesion().copia().parent_path() / tarvo::kArchivoRehabilitadaMuestra;
  const std::string edificio = leer(rehabilitada);
  std::ofstream(rehabilitada, std::ios::binary | std::ios::app) << "x";
  EXPECT_TRUE(s.modificado()) << "the renovated building the project takes along";
  std::ofstream(rehabilitada, std::ios::binary | std::ios::trunc) << edificio;
  EXPECT_FALSE(s.modificado());

  addon::EstadoComplemento& estado = s.sesion().estado();
  addon::ConjuntoComplemento* conjunto = nullptr;
  for (addon::ConjuntoComplemento* c : estado.listadoConjuntosMM)
    if (!c->medidasEnOrden().empty()) conjunto = c;
  ASSERT_NE(conjunto, nullptr);
  conjunto->medidasEnOrden().front()->delete_();
  EXPECT_FALSE(s.modificado()) << "the add-on's own sets are not the project until handed back";
  ASSERT_TRUE(addon::exportarAInterfazTarvo(estado, "Norvane").empty());
  EXPECT_TRUE(s.modificado()) << "a measure deleted and handed back";

  const fs::path otra = c.ruta() / "otra.tarvo";
  std::optional<fs::path> eleccion;
  const auto elegir = [&](const fs::path&) { return eleccion; };
  EXPECT_EQ(s.guardar(elegir, kNadieMasEscribe), std::nullopt);
  EXPECT_TRUE(s.modificado()) << "a save the user cancelled";
  eleccion = archivo;
  EXPECT_THROW(s.guardar(elegir, kNadieMasEscribe), core::UserDataError);
  EXPECT_TRUE(s.modificado()) << "a save that failed";
  eleccion = otra;
  EXPECT_EQ(s.guardar(elegir, kNadieMasEscribe), otra);
  EXPECT_FALSE(s.modificado()) << "saved";
  // The hand-back gave the window groups of its own.
  grupoRehabilitada(s.sesion()).set(tarvo::atributosGrupo::kNombre, Value::bytes("Otra obra"));
  EXPECT_TRUE(s.modificado()) << "a change after the save";
}

// The add-on closed with nothing changed leaves the project as its file holds it, nothing to save:
// on the sample as it opens (whose whole-building cost row and stored record a hand-back would
// write anew), and on the project saved after a change and opened again.
TEST_F(SesionVentanasTest, TheAddOnsCloseWithNothingChangedLeavesNothingUnsaved) {
  modeltest::CarpetaTemporal c;
  const fs::path archivo = casaDelUsuario(c.ruta() / "casa");
  const auto noElijas = [](const fs::path&) -> std::optional<fs::path> { throw std::logic_error("asked for a file"); };
  for (int vez = 0; vez < 2; ++vez) {
    SCOPED_TRACE(vez == 0 ? "the sample as it opens" : "the project saved and opened again");
    SesionVentanas s({archivo, Entrada::Complemento}, kScript);
    // The premium set's rename reaches its host group: reopened, nothing is kept aside or named.
    const std::optional<std::string> aviso = s.arrancar();
    EXPECT_FALSE(aviso) << *aviso;
    addon::EstadoComplemento& estado = s.sesion().estado();
    EXPECT_TRUE(addon::devolverSiHayCambios(estado, "Norvane").empty());
    EXPECT_FALSE(s.modificado());
    if (vez == 1) break;
    estado.listadoConjuntosMM.front()->set(model::ConjuntoMedidaMejora::nombre, Value("Envolvente nueva"));
    EXPECT_TRUE(addon::devolverSiHayCambios(estado, "Norvane").empty());
    EXPECT_TRUE(s.modificado()) << "a set renamed";
    EXPECT_EQ(s.guardar(noElijas, kNadieMasEscribe), archivo);
  }
}

// Started on the bundled sample (in the read-only folder), "Guardar" asks for a file, offering the
// sample's name: none saves nothing, one in the read-only folder is refused, another is saved into
// (the sample's renovated building beside it, found again when it is opened) and later saves go there
// without asking. The read-only folder stays as it was.
TEST_F(SesionVentanasTest, OnTheSampleTheSaveAsksForAFileAndNeverWritesTheBundledData) {
  modeltest::CarpetaTemporal c;
  const fs::path datos = c.ruta() / "datos";
  const fs::path muestra = casaDelUsuario(datos);
  const fs::path obra = c.ruta() / "casa" / "obra.tarvo";
  fs::create_directory(obra.parent_path());
  auto contenidoDe = [](const fs::path& carpeta) {
    std::vector<std::pair<std::string, std::string>> r;
    for (const auto& e : fs::recursive_directory_iterator(carpeta)) r.emplace_back(e.path().string(), leer(e.path()));
    std::sort(r.begin(), r.end());
    return r;
  };
  const auto datosAntes = contenidoDe(datos);
  {
    SesionVentanas s({muestra, Entrada::Complemento}, kScript, datos);
    ASSERT_EQ(s.arrancar(), std::nullopt);
    EXPECT_EQ(s.destinoGuardado(), std::nullopt);
    EXPECT_EQ(s.titulo(), "Tarvo - muestra.tarvo");
    EXPECT_EQ(s.lineaProyecto(), "Proyecto: «muestra.tarvo» (sin guardar)");
    // Nowhere of the user's yet: the report goes into the documents folder, as for a project never saved.
    EXPECT_EQ(s.rutaInforme(), addon::fixeddata::datos().DirectorioDoc / "informeNorvaneMedidasMejora.pdf");
    std::vector<fs::path> sugeridos;
    std::optional<fs::path> eleccion;
    auto elegir = [&](const fs::path& sugerido) {
      sugeridos.push_back(sugerido);
      return eleccion;
    };
    EXPECT_EQ(s.guardar(elegir, kNadieMasEscribe), std::nullopt) << "the user chose no file";
    eleccion = datos / "otra.tarvo";
    try {
      s.guardar(elegir, kNadieMasEscribe);
      ADD_FAILURE() << "saved into the read-only folder";
    } catch (const core::UserDataError& e) {
      EXPECT_EQ(std::string(e.what()), "No se puede guardar en «" + (datos / "otra.tarvo").string() +
                                           "».\nEs de los datos que trae el programa, que no se cambian: guarde "
                                           "el proyecto en otro archivo.");
    }
    EXPECT_EQ(s.destinoGuardado(), std::nullopt);
    EXPECT_EQ(s.lineaProyecto(), "Proyecto: «muestra.tarvo» (sin guardar)") << "a failed save saved nothing";
    eleccion = obra;
    EXPECT_EQ(s.guardar(elegir, kNadieMasEscribe), obra);
    EXPECT_EQ(sugeridos, std::vector<fs::path>(3, "muestra.tarvo"));
    EXPECT_EQ(s.titulo(), "Tarvo - obra.tarvo");
    EXPECT_EQ(s.lineaProyecto(), "Proyecto guardado en «" + obra.string() + "»");
    EXPECT_EQ(s.destinoGuardado(), obra);
    EXPECT_EQ(s.rutaInforme(), obra.parent_path() / "obra_informeNorvaneMedidasMejora.pdf");
    fs::remove(obra);
    EXPECT_EQ(s.guardar(elegir, kNadieMasEscribe), obra);
    EXPECT_EQ(sugeridos.size(), 3u) << "the second save does not ask";
  }
  EXPECT_EQ(contenidoDe(datos), datosAntes);
  // Into the saved file's own sets' folder.
  EXPECT_TRUE(fs::exists(c.ruta() / "casa" / "obra" / tarvo::kArchivoRehabilitadaMuestra));
  SesionVentanas s({obra, Entrada::Complemento}, kScript);
  ASSERT_EQ(s.arrancar(), std::nullopt);
  EXPECT_EQ(nombresConjuntos(s.sesion().estado()), kConjuntosMuestra);
}

// "Guardar" replaces the file it opened, or last saved into, without a question only while it holds
// what the session read or wrote there. Once another program has saved it (or anything has changed
// its contents) the user is asked, naming the file: no leaves the other program's file as it is and
// saves nothing; yes replaces it; a change while the question was up asks again. A file rewritten
// with the same contents, or removed, asks nothing; nor does a file the chooser gave.
TEST_F(SesionVentanasTest, GuardarAsksBeforeReplacingAFileThatChangedSinceItWasReadOrWritten) {
  modeltest::CarpetaTemporal c;
  const fs::path archivo = casaDelUsuario(c.ruta() / "casa");
  const std::string original = leer(archivo);
  const std::string otro = "el proyecto que guardó otro programa";
  const auto noElijas = [](const fs::path&) -> std::optional<fs::path> { throw std::logic_error("asked for a file"); };
  std::vector<fs::path> preguntados;
  std::deque<std::function<bool()>> respuestas;
  const auto confirmar = [&](const fs::path& f) {
    preguntados.push_back(f);
    if (respuestas.empty()) throw std::logic_error("asked once too often");
    const auto r = respuestas.front();
    respuestas.pop_front();
    return r();
  };
  const auto responde = [](bool si) { return [si] { return si; }; };
  const struct {
    const char* nombre;
    std::function<void()> antes;  // what happens to the file before "Guardar"
    std::vector<std::function<bool()>> respuestas;
    bool guardado;
    std::size_t preguntas;
  } casos[] = {
      {"the file as the session read it", [] {}, {}, true, 0},
      {"the file as the session wrote it", [] {}, {}, true, 0},
      {"saved by another program, not replaced",
       [&] { core::escribeArchivoSeguro(archivo, otro); },
       {responde(false)},
       false,
       1},
      {"still the other program's, replaced", [] {}, {responde(true)}, true, 1},
      {"changed again while the question was up",
       [&] { core::escribeArchivoSeguro(archivo, otro); },
       {[&] {
          core::escribeArchivoSeguro(archivo, otro + " otra vez");
          return true;
        },
        responde(true)},
       true,
       2},
      {"written again with the session's own contents",
       [&] { core::escribeArchivoSeguro(archivo, leer(archivo)); },
       {},
       true,
       0},
      {"removed", [&] { fs::remove(archivo); }, {}, true, 0},
  };
  {
    SesionVentanas s({archivo, Entrada::Complemento}, kScript);
    ASSERT_EQ(s.arrancar(), std::nullopt);
    for (const auto& caso : casos) {
      SCOPED_TRACE(caso.nombre);
      caso.antes();
      const std::string antes = fs::exists(archivo) ? leer(archivo) : "";
      preguntados.clear();
      respuestas.assign(caso.respuestas.begin(), caso.respuestas.end());
      const std::optional<fs::path> guardado = s.guardar(noElijas, confirmar);
      EXPECT_EQ(guardado.has_value(), caso.guardado);
      EXPECT_EQ(preguntados, std::vector<fs::path>(caso.preguntas, archivo));
      if (caso.guardado) {
        EXPECT_EQ(leer(archivo), s.sesion().escritura(archivo).proyecto);
      } else {
        EXPECT_EQ(leer(archivo), antes) << "nothing saved";
      }
    }
  }
  EXPECT_NE(leer(archivo), original);

  // Started on the bundled sample, the file chosen is the chooser's to ask about, even one another
  // program wrote; the next save into it is this session's own file.
  const fs::path datos = c.ruta() / "datos";
  const fs::path muestra = casaDelUsuario(datos);
  const fs::path obra = c.ruta() / "obra.tarvo";
  core::escribeArchivoSeguro(obra, otro);
  SesionVentanas m({muestra, Entrada::Complemento}, kScript, datos);
  ASSERT_EQ(m.arrancar(), std::nullopt);
  preguntados.clear();
  EXPECT_EQ(m.guardar([&](const fs::path&) { return std::optional<fs::path>(obra); }, confirmar), obra);
  core::escribeArchivoSeguro(obra, otro);
  respuestas.assign({responde(false)});
  EXPECT_EQ(m.guardar(noElijas, confirmar), std::nullopt);
  EXPECT_EQ(preguntados, std::vector<fs::path>{obra});
  EXPECT_EQ(leer(obra), otro);
}

// "Guardar" while another save of a file of the same folder is going on (another program's, say)
// waits until that one has put in all of its files, then puts in its own: the project is the
// session's, never the other save's.
TEST_F(SesionVentanasTest, TheSaveWaitsForAnotherSaveIntoTheSameFolder) {
  modeltest::CarpetaTemporal c;
  const fs::path archivo = casaDelUsuario(c.ruta() / "casa");
  SesionVentanas s({archivo, Entrada::Complemento}, kScript);
  ASSERT_EQ(s.arrancar(), std::nullopt);
  std::future<void> guardado;
  {
    const core::GuardadoExclusivo otra(archivo);
    ASSERT_TRUE(otra.tomado());
    guardado = std::async(std::launch::async, [&] { s.sesion().guardar(archivo); });
    const bool espero = modeltest::esperaAQueEspere(
        archivo.parent_path(), [&] { return guardado.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
    EXPECT_TRUE(espero) << "saved while another save held the folder";
    core::escribeArchivoSeguro(archivo, "la otra");
  }
  guardado.get();
  EXPECT_NE(leer(archivo), "la otra");
  SesionVentanas otraVez({archivo, Entrada::Complemento}, kScript);
  ASSERT_EQ(otraVez.arrancar(), std::nullopt);
  EXPECT_EQ(nombresConjuntos(otraVez.sesion().estado()), kConjuntosMuestra);
}

}  // namespace
}  // namespace programa
