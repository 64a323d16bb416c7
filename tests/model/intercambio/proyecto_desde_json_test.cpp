// A host project file built from a JSON description on a blank large-tertiary host file.
#include "model/intercambio/proyecto_desde_json.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/json.hpp"
#include "core/numtext.hpp"
#include "error_esperado.hpp"
#include "model/envolvente/cerramiento.hpp"
#include "model/envolvente/huecos.hpp"
#include "model/envolvente/protecciones.hpp"
#include "model/instalaciones/iluminacion.hpp"
#include "model/instalaciones/instalaciones.hpp"
#include "model/proyecto/proyecto.hpp"
#include "model/proyecto/tarvo.hpp"
#include "model/proyecto/zonas.hpp"
#include "model_fixture.hpp"

namespace modeltest {
namespace {

using Json = nlohmann::ordered_json;
using model::Cerramiento;
using model::Hueco;
using model::Proyecto;

const std::filesystem::path kDatos = NV_DATA_DIR;
const std::filesystem::path kEnBlanco = kDatos / "gran-terciario-en-blanco.tarvo";
// A tertiary file with an envelope and installations of every kind, as a blank file that is not empty.
const std::filesystem::path kTerciario = kDatos / "terciario.tarvo";

std::string leer(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The nine lists, empty.
Json vacia() {
  Json d = Json::object();
  for (const char* k : {"espacios", "fachadasExteriores", "cubiertasExteriores", "suelosExteriores", "suelosTerreno",
                        "fachadasTerreno", "particionesInterioresSuelos", "huecos", "iluminacion"})
    d[k] = Json::array();
  return d;
}

Json opaco(const char* nombre, const char* espacio, double superficie) {
  return {{"nombre", nombre},     {"superficie", superficie}, {"espacio", espacio}, {"orientacion", "Sur"},
          {"transmitanciaTermica", 0.5}, {"masa", 200.0}};
}

Json hueco(const char* nombre, const char* cerramiento, Json retranqueo = 0.1) {
  return {{"nombre", nombre},
          {"superficie", 2.0},
          {"cerramiento", cerramiento},
          {"transmitanciaTermica", 1.4},
          {"factorSolar", 0.6},
          {"transmitanciaTermicaMarco", 2.2},
          {"altura", 1.0},
          {"anchura", 2.0},
          {"porcentajeMarco", 20.0},
          {"retranqueo", retranqueo}};
}

// One space of 50 m² with a facade and a roof, a window in each and its lighting.
Json pequena() {
  Json d = vacia();
  d["espacios"].push_back({{"nombre", "Oficina"}, {"superficie", 50}});
  d["fachadasExteriores"].push_back(opaco("Fachada", "Oficina", 20.0));
  d["cubiertasExteriores"].push_back(opaco("Cubierta", "Oficina", 50.0));
  d["huecos"].push_back(hueco("Ventana", "Fachada"));
  d["huecos"].push_back(hueco("Lucernario", "Cubierta", 0));
  d["iluminacion"].push_back({{"espacio", "Oficina"}, {"potencia", 10}, {"veeiObjeto", 4}});
  return d;
}

model::ProyectoDesdeJson construye(const Json& d, const std::filesystem::path& enBlanco = kEnBlanco) {
  return model::proyectoDesdeDescripcionJson(core::fromJson(d), enBlanco);
}

std::vector<model::Instalacion*> instalacionesDe(const Proyecto& p) {
  std::vector<model::Instalacion*> out;
  for (model::Instalacion* i : p.related(Proyecto::instalaciones)) out.push_back(i);
  return out;
}

// Every installation in the class registries, whatever its class.
std::size_t instalacionesRegistradas() {
  std::set<const orm::Model*> vistas;
  const orm::ClassInfo& base = orm::info<model::Instalacion>();
  for (const orm::ClassInfo* c : orm::allClasses()) {
    if (c != &base && !c->isSubclassOf(base)) continue;
    try {
      for (const orm::Model* r : *c->objects().all())
        if (orm::as<model::Instalacion>(const_cast<orm::Model*>(r))) vistas.insert(r);
    } catch (const core::AttributeError&) {
      // A class of the hierarchy without a registry of its own.
    }
  }
  return vistas.size();
}

class ProyectoDesdeJsonTest : public ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    model::LocalidadTarvo::create();
    dir_ = std::filesystem::temp_directory_path() / ("nv-desde-json-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override {
    std::filesystem::remove_all(dir_);
    ModelTest::TearDown();
  }
  std::filesystem::path escribe(const std::string& nombre, const std::string& texto) const {
    std::ofstream(dir_ / nombre, std::ios::binary) << texto;
    return dir_ / nombre;
  }
  std::filesystem::path dir_;
};

// The bundled description on the bundled blank file: the file written opens with the host-file
// reader, the rating stand-in rates it, and it holds what the description lists.
TEST_F(ProyectoDesdeJsonTest, TheBundledDescriptionBuildsAFileTheReaderOpensAndTheRatingRates) {
  const std::filesystem::path salida = dir_ / "descrito.tarvo";
  const std::vector<std::string> avisos =
      model::creaUnTarvoDesdeUnJson(kDatos / "descripcion.json", kEnBlanco, salida);
  for (const std::string& a : avisos) EXPECT_THAT(a, ::testing::Not(::testing::HasSubstr("hueco «"))) << a;

  auto* leido = orm::make<Proyecto>();
  leido->importarDeArchivoTarvo(salida);
  EXPECT_TRUE(leido->tarvo().getCasoValido());
  EXPECT_EQ(leido->value(Proyecto::programa), Value("Gran Terciario"));
  EXPECT_DOUBLE_EQ(leido->at(Proyecto::superficie), 480.0);
  EXPECT_EQ(leido->related(Proyecto::cerramientos).size(), 13u);
  EXPECT_EQ(leido->related(Proyecto::huecos).size(), 5u);
  std::vector<std::string> luces;
  for (model::Instalacion* i : instalacionesDe(*leido)) {
    EXPECT_EQ(i->className(), "IluminacionConocida");
    luces.push_back(i->getOr(model::Instalacion::nombre, std::string()) + " " +
                    core::num::pyStr(orm::as<model::Iluminacion>(i)->at(model::Iluminacion::potenciaInstalada)));
  }
  EXPECT_THAT(luces, ::testing::ElementsAre("Iluminacion: Planta baja 1920.0", "Iluminacion: Planta primera 1800.0"));
}

// The nine lists empty: the blank case's envelope stays, no installation of it does (they are
// deleted, not only left out of the list), the area is 0 and the programme large tertiary.
TEST_F(ProyectoDesdeJsonTest, EmptyListsKeepTheBlankEnvelopeAndDeleteItsInstallations) {
  const model::ProyectoDesdeJson hecho = construye(vacia(), kTerciario);
  const Proyecto& p = *hecho.proyecto;
  EXPECT_TRUE(hecho.avisos.empty());
  EXPECT_TRUE(instalacionesDe(p).empty());
  EXPECT_EQ(instalacionesRegistradas(), 0u);
  EXPECT_DOUBLE_EQ(p.at(Proyecto::superficie), 0.0);
  EXPECT_EQ(p.value(Proyecto::programa), Value("Gran Terciario"));
  EXPECT_FALSE(p.related(Proyecto::cerramientos).empty());

  // One lighting entry gives the saved file exactly one installation, whatever the blank file held.
  const std::filesystem::path salida = dir_ / "una-luz.tarvo";
  Json d = pequena();
  std::ofstream(dir_ / "d.json") << d.dump();
  model::creaUnTarvoDesdeUnJson(dir_ / "d.json", kTerciario, salida);
  auto* leido = orm::make<Proyecto>();
  leido->importarDeArchivoTarvo(salida);
  ASSERT_EQ(instalacionesDe(*leido).size(), 1u);
  EXPECT_EQ(instalacionesDe(*leido)[0]->value(model::Instalacion::nombre), Value("Iluminacion: Oficina"));
}

// Installed power = power per m² × the space's area; illuminance = power ÷ VEEI × 100, a real
// division also for whole numbers; two entries for one space give two installations.
TEST_F(ProyectoDesdeJsonTest, LightingPowerAndIlluminanceFromTheSpaceArea) {
  struct Caso {
    Json potencia, veei;
    double W, lux;
  };
  const Caso casos[] = {{10, 4, 500.0, 250.0}, {10, 3, 500.0, 1000.0 / 3.0}, {7.5, 2.5, 375.0, 300.0}};
  Json d = pequena();
  d["iluminacion"] = Json::array();
  for (const Caso& c : casos) d["iluminacion"].push_back({{"espacio", "Oficina"}, {"potencia", c.potencia}, {"veeiObjeto", c.veei}});
  const model::ProyectoDesdeJson hecho = construye(d);
  const auto luces = instalacionesDe(*hecho.proyecto);
  ASSERT_EQ(luces.size(), std::size(casos));
  for (std::size_t k = 0; k < luces.size(); ++k) {
    SCOPED_TRACE(k);
    ASSERT_EQ(luces[k]->className(), "IluminacionConocida");
    const model::Iluminacion& i = *orm::as<model::Iluminacion>(luces[k]);
    EXPECT_EQ(luces[k]->value(model::Instalacion::nombre), Value("Iluminacion: Oficina"));
    EXPECT_DOUBLE_EQ(i.at(model::Iluminacion::potenciaInstalada), casos[k].W);
    EXPECT_NEAR(i.at(model::Iluminacion::iluminanciaMediaHorizontal), casos[k].lux, 1e-9);
    EXPECT_DOUBLE_EQ(i.at(model::Iluminacion::superficieConControlIluminacion), 50.0);
    EXPECT_EQ(luces[k]->parent(model::Instalacion::zona)->value(model::Zona::nombre), Value("Oficina"));
  }
}

// Names are looked up in the project only: a zone of the same name in another project is never
// taken. A name that matches nothing is reported: the element stays without zone, the opening
// without element is not made. An opening may hang on a roof, and every opening gets its reveal, a
// depth of 0 included.
TEST_F(ProyectoDesdeJsonTest, NamesAreLookedUpInTheProjectOnlyAndUnmatchedOnesReported) {
  auto* otro = orm::make<Proyecto>();
  auto* ajena = orm::make<model::Zona>();
  ajena->set(model::Zona::proyecto, otro);
  ajena->set(model::Zona::nombre, "Oficina");
  Json d = pequena();
  d["suelosTerreno"].push_back(opaco("Solera", "Sótano", 50.0));
  d["huecos"].push_back(hueco("Ventana perdida", "Fachada trasera"));
  d["fachadasExteriores"][0]["transmitanciaTermica"] = "0.35";  // a number spelt as text

  const model::ProyectoDesdeJson hecho = construye(d);
  EXPECT_THAT(hecho.avisos,
              ::testing::ElementsAre(
                  "El cerramiento «Solera» nombra el espacio «Sótano», que el proyecto no tiene: queda sin espacio",
                  "El hueco «Ventana perdida» nombra el cerramiento «Fachada trasera», que el proyecto no tiene: "
                  "no se crea"));
  std::map<std::string, Cerramiento*> elementos;
  for (Cerramiento* c : hecho.proyecto->related(Proyecto::cerramientos))
    elementos[c->getOr(Cerramiento::nombre, std::string())] = c;
  ASSERT_EQ(elementos.size(), 3u);
  const model::Zona* zona = elementos.at("Fachada")->parent(Cerramiento::zona);
  ASSERT_NE(zona, nullptr);
  EXPECT_NE(zona, ajena);
  EXPECT_EQ(zona->parent(model::Zona::proyecto), hecho.proyecto);
  EXPECT_EQ(elementos.at("Solera")->parent(Cerramiento::zona), nullptr);
  EXPECT_EQ(elementos.at("Solera")->className(), "SueloTerrenoDefecto");
  EXPECT_DOUBLE_EQ(elementos.at("Solera")->at(Cerramiento::profundidad), 0.0);
  EXPECT_DOUBLE_EQ(elementos.at("Fachada")->at(Cerramiento::uConocida), 0.35);

  std::map<std::string, Hueco*> huecos;
  for (Hueco* h : hecho.proyecto->related(Proyecto::huecos)) huecos[h->getOr(Hueco::nombre, std::string())] = h;
  ASSERT_EQ(huecos.size(), 2u);
  EXPECT_EQ(huecos.at("Lucernario")->parent(Hueco::cerramiento), elementos.at("Cubierta"));
  EXPECT_EQ(huecos.at("Ventana")->parent(Hueco::cerramiento), elementos.at("Fachada"));
  for (const auto& [nombre, h] : huecos) {
    SCOPED_TRACE(nombre);
    const model::Proteccion* r = h->related(Hueco::retranqueo);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->className(), "Retranqueo");
    EXPECT_DOUBLE_EQ(r->at(model::Proteccion::anchura), 2.0);
    EXPECT_DOUBLE_EQ(r->at(model::Proteccion::altura), 1.0);
    EXPECT_DOUBLE_EQ(r->at(model::Proteccion::profundidad), nombre == "Lucernario" ? 0.0 : 0.1);
  }
}

// A run that stops writes nothing where the output goes: a file already there keeps its bytes and
// none is made otherwise. Each failure says what is wrong and where.
TEST_F(ProyectoDesdeJsonTest, ARunThatStopsLeavesTheOutputAsItWas) {
  struct Caso {
    const char* que;
    std::function<void(Json&)> cambia;
    core::ErrorKind tipo;
    std::string mensaje;
  };
  const Caso casos[] = {
      {"a list missing", [](Json& d) { d.erase("suelosExteriores"); }, core::ErrorKind::File,
       "Falta la lista «suelosExteriores» en la descripción del edificio (/suelosExteriores)"},
      {"a list of numbers", [](Json& d) { d["espacios"] = Json::array({1}); }, core::ErrorKind::File,
       "Una entrada de «espacios» de la descripción del edificio no es un objeto (/espacios/0)"},
      {"a key missing", [](Json& d) { d["huecos"][1].erase("retranqueo"); }, core::ErrorKind::File,
       "Falta la clave «retranqueo» en la descripción del edificio (/huecos/1)"},
      {"a decimal comma", [](Json& d) { d["huecos"][0]["factorSolar"] = "0,6"; }, core::ErrorKind::File,
       "La clave «factorSolar» de la descripción del edificio no es un número: \"0,6\" (/huecos/0/factorSolar)"},
      {"an area as text", [](Json& d) { d["fachadasExteriores"][0]["superficie"] = "20"; }, core::ErrorKind::File,
       "La clave «superficie» de la descripción del edificio no es un número: \"20\" (/fachadasExteriores/0/superficie)"},
      {"an orientation outside the list", [](Json& d) { d["fachadasExteriores"][0]["orientacion"] = "Noreste"; },
       core::ErrorKind::File,
       "La orientación «Noreste» de la descripción del edificio no es ninguna de Norte, Sur, Este, Oeste, SO, SE, NO "
       "y NE (/fachadasExteriores/0/orientacion)"},
      {"an opening of no element with a bad value", [](Json& d) {
         d["huecos"][0]["cerramiento"] = "Nada";
         d["huecos"][0]["altura"] = true;
       },
       core::ErrorKind::File, "La clave «altura» de la descripción del edificio no es un número: true (/huecos/0/altura)"},
      {"two spaces of one name", [](Json& d) { d["espacios"].push_back({{"nombre", "Oficina"}, {"superficie", 5}}); },
       core::ErrorKind::UserData, "Se han encontrado múltiples objetos: el proyecto tiene 2 espacios de nombre «Oficina»"},
      {"lighting of no space", [](Json& d) { d["iluminacion"][0]["espacio"] = "Almacén"; }, core::ErrorKind::UserData,
       "La iluminación del espacio «Almacén» no puede hacerse: el proyecto no tiene ese espacio"},
      {"a VEEI of 0", [](Json& d) { d["iluminacion"][0]["veeiObjeto"] = 0; }, core::ErrorKind::UserData,
       "La iluminación del espacio «Oficina» tiene un valor de eficiencia energética (VEEI) de 0"},
  };
  const std::filesystem::path existente = escribe("existente.tarvo", "antes");
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    Json d = pequena();
    c.cambia(d);
    const std::filesystem::path descripcion = escribe("d.json", d.dump());
    EXPECT_TRUE(fallaCon([&] { model::creaUnTarvoDesdeUnJson(descripcion, kEnBlanco, dir_ / "nuevo.tarvo"); }, c.tipo,
                         c.mensaje));
    EXPECT_FALSE(std::filesystem::exists(dir_ / "nuevo.tarvo"));
    EXPECT_TRUE(fallaCon([&] { model::creaUnTarvoDesdeUnJson(descripcion, kEnBlanco, existente); }, c.tipo, c.mensaje));
    EXPECT_EQ(leer(existente), "antes");
  }
  // Nothing left in the folder but the two files the test wrote: no temporary file either.
  std::size_t archivos = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir_)) ++archivos;
  EXPECT_EQ(archivos, 2u);
}

// The files themselves: a description that is no JSON, one that is missing, a blank file that is
// missing, and a folder that is not there to write in.
TEST_F(ProyectoDesdeJsonTest, FilesThatCannotBeReadOrWrittenFailWithTheirKind) {
  const std::filesystem::path buena = escribe("d.json", pequena().dump());
  const std::filesystem::path rota = escribe("rota.json", R"({"espacios": [)");
  struct Caso {
    const char* que;
    std::filesystem::path descripcion, enBlanco, salida;
    core::ErrorKind tipo;
  };
  const Caso casos[] = {
      {"no JSON", rota, kEnBlanco, dir_ / "a.tarvo", core::ErrorKind::File},
      {"no description", dir_ / "falta.json", kEnBlanco, dir_ / "b.tarvo", core::ErrorKind::Io},
      {"no blank file", buena, dir_ / "falta.tarvo", dir_ / "c.tarvo", core::ErrorKind::Io},
      {"no folder", buena, kEnBlanco, dir_ / "no" / "d.tarvo", core::ErrorKind::Io},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    try {
      model::creaUnTarvoDesdeUnJson(c.descripcion, c.enBlanco, c.salida);
      ADD_FAILURE() << "no error";
    } catch (const core::Error& e) {
      EXPECT_EQ(e.kind(), c.tipo) << e.what();
    }
    EXPECT_FALSE(std::filesystem::exists(c.salida));
  }
}

// A lighting entry that cannot be made stops the run before the blank file's installations go.
TEST_F(ProyectoDesdeJsonTest, ALightingEntryThatFailsLeavesTheBlankInstallations) {
  const std::size_t antes = [] {
    auto* p = orm::make<Proyecto>();
    p->importarDeArchivoTarvo(kTerciario);
    return p->related(Proyecto::instalaciones).size();
  }();
  ASSERT_GT(antes, 0u);
  Json d = pequena();
  d["iluminacion"].push_back({{"espacio", "Oficina"}, {"potencia", 10}, {"veeiObjeto", 0}});
  EXPECT_THROW(construye(d, kTerciario), core::UserDataError);
  const auto proyectos = orm::objects<Proyecto>().all();
  const Proyecto& p = *orm::as<Proyecto>(proyectos->back());
  EXPECT_EQ(p.related(Proyecto::instalaciones).size(), antes);
  EXPECT_EQ(instalacionesRegistradas(), 2 * antes);
  EXPECT_TRUE(p.related(Proyecto::zonas).empty());
}

// The program: its usage, a run that fails (its message, exit 1, no file) and one that succeeds.
TEST_F(ProyectoDesdeJsonTest, TheProgramSaysWhatWentWrongAndWritesOnlyOnSuccess) {
  Json d = pequena();
  d["iluminacion"][0]["veeiObjeto"] = 0;
  const std::filesystem::path mala = escribe("mala.json", d.dump());
  const std::filesystem::path buena = escribe("buena.json", pequena().dump());
  const std::filesystem::path salida = dir_ / "salida.tarvo";
  struct Caso {
    std::string argumentos;
    int estado;
    std::string contiene;
    bool escrito;
  };
  const Caso casos[] = {
      {"'" + buena.string() + "'", 2, "uso: ", false},
      {"'" + mala.string() + "' '" + kEnBlanco.string() + "' '" + salida.string() + "'", 1,
       "No se ha podido crear el proyecto " + salida.string() +
           ": La iluminación del espacio «Oficina» tiene un valor de eficiencia energética (VEEI) de 0\n",
       false},
      {"'" + buena.string() + "' '" + kEnBlanco.string() + "' '" + salida.string() + "'", 0,
       "escrito: " + salida.string() + "\n", true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.argumentos);
    const std::filesystem::path texto = dir_ / "salida.txt";
    const std::string orden = "'" + std::string(NV_DESDE_JSON) + "' " + c.argumentos + " >'" + texto.string() + "' 2>&1";
    const int estado = std::system(orden.c_str());
    ASSERT_TRUE(WIFEXITED(estado));
    EXPECT_EQ(WEXITSTATUS(estado), c.estado);
    EXPECT_THAT(leer(texto), ::testing::HasSubstr(c.contiene));
    EXPECT_EQ(std::filesystem::exists(salida), c.escrito);
  }
}

// The bundled description on the bundled blank file leaves the project's data records empty: the
// program writes the file, and says on standard error, one plain line each, which records to revise,
// named as the user reads them: no level before the line, no record class of the model.
TEST_F(ProyectoDesdeJsonTest, TheProgramsWarningsNameTheRecordsAsTheUserReadsThem) {
  const std::filesystem::path salida = dir_ / "o.tarvo";
  const std::filesystem::path salidas = dir_ / "salidas.txt";
  const std::filesystem::path errores = dir_ / "errores.txt";
  const std::string orden = "'" + std::string(NV_DESDE_JSON) + "' '" + (kDatos / "descripcion.json").string() + "' '" +
                            kEnBlanco.string() + "' '" + salida.string() + "' >'" + salidas.string() + "' 2>'" +
                            errores.string() + "'";
  const int estado = std::system(orden.c_str());
  ASSERT_TRUE(WIFEXITED(estado));
  EXPECT_EQ(WEXITSTATUS(estado), 0);
  EXPECT_EQ(leer(salidas), "escrito: " + salida.string() + "\n");
  std::vector<std::string> lineas;
  std::istringstream texto(leer(errores));
  for (std::string l; std::getline(texto, l);) lineas.push_back(l);
  const std::vector<std::string> comienzos = {
      "Revise el proyecto: Consumo diario de ACS (l/día): El campo es obligatorio.",
      "Revise los datos administrativos: Nombre del edificio: El campo es obligatorio.",
      "Revise los datos del cliente: ",
      "Revise los datos del certificador: ",
  };
  ASSERT_EQ(lineas.size(), comienzos.size()) << leer(errores);
  // A class name of the model is a word with a capital inside it ("DatosAdministrativos").
  const std::regex nombreDeClase("[A-Z][a-z]+[A-Z][a-z]");
  for (std::size_t i = 0; i < lineas.size(); ++i) {
    EXPECT_TRUE(lineas[i].starts_with(comienzos[i])) << lineas[i];
    EXPECT_FALSE(std::regex_search(lineas[i], nombreDeClase)) << lineas[i];
  }
}

// A description the program cannot use as one: the file named and why, in the user's words (never
// the JSON reader's), exit 1 and no project written.
TEST_F(ProyectoDesdeJsonTest, TheProgramSaysInSpanishWhyADescriptionCannotBeRead) {
  const std::string completa = pequena().dump();
  const std::filesystem::path salida = dir_ / "salida.tarvo";
  const struct {
    const char* nombre;
    std::filesystem::path descripcion;
    std::string porque;  // after the description's name
  } casos[] = {
      // The reader stops where the text does: one byte past its end.
      {"cut short", escribe("cortada.json", completa.substr(0, 40)), " no es un texto JSON válido (byte 41)"},
      {"missing", dir_ / "nope.json", ": no existe el archivo o la carpeta"},
      {"a folder", dir_, ": es una carpeta"},
      {"empty", escribe("vacia.json", ""), " no es un texto JSON válido (byte 1)"},
      {"not JSON", escribe("texto.json", "espacios: Oficina\n"), " no es un texto JSON válido (byte 1)"},
      {"JSON that is no object", escribe("lista.json", "[" + completa + "]"), " no es un objeto JSON"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    const bool leida = std::filesystem::is_regular_file(c.descripcion);
    const std::string esperado =
        "No se ha podido crear el proyecto " + salida.string() + ": " +
        (leida ? "La descripción del edificio «" : "No se puede leer la descripción del edificio «") +
        c.descripcion.string() + "»" + c.porque + "\n";
    const std::filesystem::path salidas = dir_ / "salidas.txt";
    const std::filesystem::path errores = dir_ / "errores.txt";
    const std::string orden = "'" + std::string(NV_DESDE_JSON) + "' '" + c.descripcion.string() + "' '" +
                              kEnBlanco.string() + "' '" + salida.string() + "' >'" + salidas.string() + "' 2>'" +
                              errores.string() + "'";
    const int estado = std::system(orden.c_str());
    ASSERT_TRUE(WIFEXITED(estado));
    EXPECT_EQ(WEXITSTATUS(estado), 1);
    EXPECT_EQ(leer(errores), esperado);
    EXPECT_EQ(leer(salidas), "");
    EXPECT_FALSE(std::filesystem::exists(salida));
  }
}

}  // namespace
}  // namespace modeltest
