// `Tarvo`: blank host arrays, reading the frame, the project file, general data, measure groups
// and the host rating object.
#include "model/proyecto/tarvo.hpp"

#include <gmock/gmock.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include "core/pickle.hpp"
#include "model/proyecto/envolvente_opaca_tarvo.hpp"
#include "model_fixture.hpp"

namespace modeltest {
namespace {

using ::testing::ElementsAre;
using namespace model;

using TarvoTest = ModelTest;

Value b(const char* s) { return Value::bytes(s); }

Value blanks(int n) {
  core::List items(static_cast<std::size_t>(n), b(""));
  return Value::makeList(std::move(items));
}

std::filesystem::path tempFile(const std::string& name) { return std::filesystem::temp_directory_path() / name; }

std::shared_ptr<core::HostObject> grupo(const char* nombre) {
  auto g = std::make_shared<core::HostObject>("MedidasDeMejora.objetoGrupoMejoras.grupoMedidasMejora");
  g->set("nombre", b(nombre));
  return g;
}

// Runs `op` and checks that it fails with an error of kind E and exactly `message`.
template <class E>
void expectError(const std::function<void()>& op, const std::string& message) {
  try {
    op();
    ADD_FAILURE() << "no error";
  } catch (const E& e) {
    EXPECT_EQ(e.what(), message);
  } catch (const std::exception& e) {
    ADD_FAILURE() << "another kind of error: " << e.what();
  }
}

TEST_F(TarvoTest, NewObjectHasBlankArrays) {
  Tarvo* t = orm::make<Tarvo>();
  Value admin = t->miembro(Tarvo::datosAdmin);
  ASSERT_EQ(admin.list().size(), 26u);
  EXPECT_EQ(admin.list()[15], Value::makeList());
  EXPECT_EQ(admin.list()[14], b(""));
  Value gen = t->miembro(Tarvo::datosGen);
  ASSERT_EQ(gen.list().size(), 21u);
  EXPECT_EQ(gen.list()[11], Value(false));
  EXPECT_EQ(gen.list()[14], Value(false));
  EXPECT_EQ(gen.list()[13], Value::makeList({false, b(""), b("")}));
  EXPECT_EQ(t->miembro(Tarvo::datosEnvolvente).list().size(), 4u);
  EXPECT_EQ(t->miembro(Tarvo::datosInstalaciones).list().size(), 12u);
  EXPECT_EQ(t->posicion(Tarvo::datosAnalisis, 1).list().size(), 10u);
  Value informe = t->miembro(Tarvo::configuracionInforme);
  ASSERT_EQ(informe.list().size(), 7u);
  EXPECT_EQ(informe.list()[6], Value::makeList({b(""), b(""), b("")}));
  EXPECT_EQ(t->miembro(Tarvo::esEdificioExistente), Value(true));
  EXPECT_EQ(t->miembro(Tarvo::filename), b(""));
  EXPECT_FALSE(t->holds(Tarvo::datosEdificio));
  expectError<core::InternalError>([] { orm::make<Tarvo>({orm::arg(Tarvo::version, "x")}); },
                                   "Tarvo is made without named values: its arrays are filled after construction");
}

TEST_F(TarvoTest, TwoObjectsShareNothingAndReinitialisingRenumbers) {
  Tarvo* a = orm::make<Tarvo>();
  Tarvo* c = orm::make<Tarvo>();
  EXPECT_EQ(c->id(), a->id() + 1);
  a->listadoCerramientos().list().push_back(Value::makeList());
  EXPECT_TRUE(c->listadoCerramientos().list().empty());
  EXPECT_EQ(a->posicion(Tarvo::datosEnvolvente, 0).list().size(), 1u);  // the listing is the array itself
  c->delete_();
  a->set(Tarvo::datosEdificio, 7);
  a->inicializar();
  EXPECT_EQ(a->id(), 2);
  EXPECT_EQ(orm::objects<Tarvo>().all()->size(), 1u);
  EXPECT_TRUE(a->listadoCerramientos().list().empty());
  EXPECT_EQ(a->miembro(Tarvo::datosEdificio), Value(7));
}

TEST_F(TarvoTest, AMemberTakenOffIsAFaultOfTheProgram) {
  Tarvo* t = orm::make<Tarvo>();
  t->remove(Tarvo::datosEnvolvente);
  expectError<core::AttributeError>([&] { t->listadoHuecos(); },
                                    "Tarvo::datosEnvolvente is not held: a host array was taken off the record");
}

TEST_F(TarvoTest, VersionText) {
  Tarvo* t = orm::make<Tarvo>();
  struct Case {
    Value version;
    const char* numero;
    const char* variante;
  } ok[] = {{b("Tarvov2.3 Residencial"), "2.3", "Residencial"},
            {b("Tarvov2.3 Peque\xf1oTerciario"), "2.3", "Peque\xf1oTerciario"}};
  for (const auto& c : ok) {
    t->set(Tarvo::version, c.version);
    auto [numero, variante] = t->getVersion();
    EXPECT_EQ(numero, b(c.numero));
    EXPECT_EQ(variante, b(c.variante));
  }
  t->set(Tarvo::version, "Tarvov2.3 Residencial");  // a decoded text stays decoded
  EXPECT_TRUE(t->getVersion().second.isText());
  struct Bad {
    Value version;
    const char* texto;
  } bad[] = {{b(""), ""},  // the version of a new project
             {b("Tarvov2.3 Peque\xf1o Terciario"), "Tarvov2.3 Pequeño Terciario"},
             {b("v2.3 Residencial"), "v2.3 Residencial"}};
  for (const auto& c : bad) {
    SCOPED_TRACE(c.texto);
    t->set(Tarvo::version, c.version);
    expectError<core::ValueError>([&] { t->getVersion(); }, std::string("El texto de versión de Tarvo «") + c.texto +
                                                                "» no tiene la forma «Tarvov<versión> <programa>»");
  }
  t->set(Tarvo::version, 2.3);
  expectError<core::FileError>([&] { t->getVersion(); },
                               "El texto de versión del proyecto de Tarvo no es un texto: 2.3");
}

TEST_F(TarvoTest, ZonesFallBackOnTheZoneList) {
  Tarvo* t = orm::make<Tarvo>();
  t->set(Tarvo::zonas, Value::makeList({b("Z1")}));
  EXPECT_EQ(t->listadoZonas(), Value::makeList());  // four items: item 3, even with `zonas`
  t->miembro(Tarvo::datosEnvolvente).list().pop_back();
  EXPECT_EQ(t->listadoZonas(), Value::makeList({b("Z1")}));
  Tarvo* sinZonas = orm::make<Tarvo>();
  sinZonas->miembro(Tarvo::datosEnvolvente).list().pop_back();
  expectError<core::FileError>(
      [&] { sinZonas->listadoZonas(); },
      "El proyecto de Tarvo no tiene lista de zonas: «datosEnvolvente» no tiene la posición 3");
}

TEST_F(TarvoTest, ShortOrMalformedArraysAreNamed) {
  Tarvo* t = orm::make<Tarvo>();
  t->set(Tarvo::datosGen, Value::makeList({b("Anterior")}));
  EXPECT_EQ(t->getNormativaVigente(), b("Anterior"));
  expectError<core::FileError>([&] { t->getTipoEdificio(); },
                               "La lista «datosGen» del proyecto de Tarvo tiene 1 posición y le falta la 1");
  t->set(Tarvo::datosEnvolvente, b("no es una lista"));
  expectError<core::FileError>([&] { t->listadoCerramientos(); },
                               "La lista «datosEnvolvente» del proyecto de Tarvo no es una lista");
}

TEST_F(TarvoTest, CaseValidityFollowsTheRatingObject) {
  Tarvo* t = orm::make<Tarvo>();
  const std::string sinCalificar = "Tarvo::datosEdificio holds no host rating object: the project has not been rated";
  expectError<core::AttributeError>([&] { t->getCasoValido(); }, sinCalificar);
  expectError<core::AttributeError>([&] { t->resultados(); }, sinCalificar);
  auto edificio = std::make_shared<core::HostObject>("datosEdificio");
  t->set(Tarvo::datosEdificio, Value(core::ObjectPtr(edificio)));
  // Built, not rated yet.
  expectError<core::AttributeError>([&] { t->getCasoValido(); },
                                    "the host rating object has no casoValido: it has not been rated");
  for (auto [value, expected] : {std::pair<Value, bool>{1, true}, {0, false}, {Value(), false}}) {
    edificio->set("casoValido", value);
    EXPECT_EQ(t->getCasoValido(), expected);
  }
  edificio->set("datosResultados", Value::makeList({1.5}));
  EXPECT_EQ(t->resultados(), Value::makeList({1.5}));
}

TEST_F(TarvoTest, EnvelopeRowsAsViews) {
  Tarvo* t = orm::make<Tarvo>();
  auto row = [](std::initializer_list<Value> head, Value p10, Value p11, Value last) {
    core::List r(head);
    while (r.size() < 10) r.push_back(b(""));
    r.push_back(p10);
    r.push_back(p11);
    r.push_back(b(""));
    r.push_back(b("Zona 1"));
    r.push_back(last);
    return Value::makeList(std::move(r));
  };
  Value suelo = Value::makeList({b("12.5"), true, b("XPS"), false, 1, 2, 3, b("0.04")});
  t->listadoCerramientos().list() = {
      row({b("Muro N"), b("Fachada"), b("20.5"), b("0.45"), 250.0}, b("5.0"), b("3"), b("aire")),
      row({b("Muro S"), b("Fachada"), 10, b("1"), b("2")}, b(""), b(""), b("aire")),
      row({b("Solera"), b("Suelo"), b("80"), b("0.6"), b("300")}, b(""), suelo, b("terreno"))};
  Value views = t->listadoInstanciasEnvolvente();
  ASSERT_EQ(views.list().size(), 3u);
  const core::HostObject& norte = views.list()[0].object();
  EXPECT_EQ(norte.get("superficie"), Value(20.5));
  EXPECT_TRUE(norte.get("masa").isReal());
  EXPECT_EQ(norte.get("longitud"), Value(5.0));
  EXPECT_EQ(norte.get("altura"), Value(3.0));
  EXPECT_EQ(norte.get("zona"), b("Zona 1"));
  EXPECT_FALSE(views.list()[1].object().has("longitud"));
  const core::HostObject& solera = views.list()[2].object();
  EXPECT_EQ(solera.get("perimetro"), b("12.5"));
  EXPECT_EQ(solera.get("espesorAislamiento"), b("0.04"));
  EXPECT_FALSE(solera.has("longitud"));
  EXPECT_NE(t->listadoInstanciasEnvolvente().list()[0].objectPtr(), views.list()[0].objectPtr());
  // A row the view cannot be built from fails the listing as the view's construction does.
  t->listadoCerramientos().list().push_back(Value::makeList({b("corta")}));
  EXPECT_THROW(t->listadoInstanciasEnvolvente(), core::FileError);
}

TEST_F(TarvoTest, GeneralDataNumbersAreReadWithDecimalCommas) {
  Tarvo* t = orm::make<Tarvo>();
  core::List gen;
  for (int i = 0; i < 21; ++i) gen.push_back(b(""));
  gen[0] = b("Anterior");
  gen[6] = b("85,30");
  gen[7] = b("2.70");
  gen[8] = b("2");
  gen[9] = b("");  // an empty field is no failure
  gen[13] = Value::makeList({true, b("3,5"), b(""), b("extra")});
  gen[16] = b("1.234,5");  // a thousands point and a decimal comma read as no number
  Value datos = Value::makeList(std::move(gen));
  Value result = t->procesarDatosGeneralesTarvo(datos);
  EXPECT_EQ(result.listPtr(), datos.listPtr());
  const core::List& r = datos.list();
  EXPECT_EQ(r[6], Value(85.3));
  EXPECT_EQ(r[7], Value(2.7));
  EXPECT_EQ(r[8], Value(2.0));
  EXPECT_EQ(r[9], Value(""));
  EXPECT_EQ(r[13], Value::makeList({true, 3.5, ""}));
  EXPECT_EQ(r[16], Value(""));
  EXPECT_EQ(r[0], b("Anterior"));
  // Converted values are no longer texts: the array cannot be processed twice.
  expectError<core::FileError>([&] { t->procesarDatosGeneralesTarvo(datos); },
                               "La posición 6 de «datosGen» del proyecto de Tarvo no es un texto: 85.3");
  expectError<core::FileError>([&] { t->procesarDatosGeneralesTarvo(Value::makeList()); },
                               "La lista «datosGen» del proyecto de Tarvo tiene 0 posiciones y le falta la 6");
  // An air-tightness test of two items fails after the positions before it were converted.
  core::List corto(17, b("1"));
  corto[13] = Value::makeList({false, b("")});
  Value cortos = Value::makeList(std::move(corto));
  expectError<core::FileError>(
      [&] { t->procesarDatosGeneralesTarvo(cortos); },
      "La lista «datosGen, posición 13» del proyecto de Tarvo tiene 2 posiciones y le falta la 2");
  EXPECT_EQ(cortos.list()[9], Value(1.0));
  EXPECT_EQ(cortos.list()[16], b("1"));
}

TEST_F(TarvoTest, MeasureGroups) {
  Tarvo* t = orm::make<Tarvo>();
  expectError<core::UserDataError>([&] { t->borrarConjunto(b("A")); },
                                   "Tarvo no tiene ningún grupo de medidas de mejora llamado «A»");
  auto a1 = grupo("A"), bb = grupo("B"), a2 = grupo("A");
  t->miembro(Tarvo::listadoConjuntosMMUsuario).list() = {Value(core::ObjectPtr(a1)), Value(core::ObjectPtr(bb)),
                                                         Value(core::ObjectPtr(a2))};
  // The search is by the host groups' own members, named as the host names them.
  core::List found = t->filterMedidaMejora({{"nombre", b("A")}});
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0].objectPtr(), a1);
  expectError<core::InternalError>(
      [&] {
        t->filterMedidaMejora({{"coste", 1}});
      },
      "the host measure group at position 0 has no member 'coste'");
  t->borrarConjunto(b("A"));
  const core::List& left = t->miembro(Tarvo::listadoConjuntosMMUsuario).list();
  ASSERT_EQ(left.size(), 2u);
  EXPECT_EQ(left[1].objectPtr(), a2);  // the first of the two namesakes went
  t->eliminarInstanciasConjuntos();
  EXPECT_EQ(a2->get("conjuntomedidamejora"), b("None"));
  t->miembro(Tarvo::listadoConjuntosMMUsuario).list().push_back(b("suelto"));
  expectError<core::FileError>(
      [&] { t->eliminarInstanciasConjuntos(); },
      "La posición 2 de «listadoConjuntosMMUsuario» del proyecto de Tarvo no es un grupo de medidas de Tarvo");
}

TEST_F(TarvoTest, ArraysFromARatingObject) {
  Tarvo* t = orm::make<Tarvo>();
  Value sombrasAntes = t->miembro(Tarvo::datosSombras);
  auto edificio = std::make_shared<core::HostObject>("datosEdificio");
  edificio->set("datosGenerales", Value::makeList({b("1,5")}));
  edificio->set("datosEnvolvente", Value::makeList({Value::makeList()}));
  edificio->set("datosInstalaciones", Value::makeList());
  edificio->set("esEdificioExistente", false);
  edificio->set("subgrupos", Value::makeList({b("Z")}));
  t->importarDeDatosEdificio(Value(core::ObjectPtr(edificio)));
  EXPECT_EQ(t->miembro(Tarvo::version), Value(""));
  EXPECT_EQ(t->miembro(Tarvo::datosGen), Value::makeList({b("1,5")}));           // no decimal-comma reading here
  EXPECT_EQ(t->miembro(Tarvo::datosSombras).listPtr(), sombrasAntes.listPtr());  // missing member: kept
  EXPECT_EQ(t->miembro(Tarvo::zonas), Value::makeList({b("Z")}));
  EXPECT_EQ(t->miembro(Tarvo::esEdificioExistente), Value(false));
  EXPECT_EQ(t->miembro(Tarvo::listadoConjuntosMMUsuario), Value::makeList());

  Tarvo* sin = orm::make<Tarvo>();
  expectError<core::InternalError>([&] { sin->importarDeDatosEdificio(Value(), Value(), Value(), b("Tarvov2.3 X")); },
                                   "Tarvo::importarDeDatosEdificio was given no host rating object");
  EXPECT_EQ(sin->miembro(Tarvo::version), b("Tarvov2.3 X"));  // set before the failing step
  auto sinSubgrupos = std::make_shared<core::HostObject>("datosEdificio");
  sinSubgrupos->set("datosGenerales", Value::makeList());
  sinSubgrupos->set("esEdificioExistente", true);
  expectError<core::InternalError>([&] { sin->importarDeDatosEdificio(Value(core::ObjectPtr(sinSubgrupos))); },
                                   "the host rating object has no subgrupos");
}

// A project with content in every record, the shading names in the host's form.
Tarvo* filledProject() {
  Tarvo* t = orm::make<Tarvo>();
  t->set(Tarvo::version, b("Tarvov2.3 Residencial"));
  t->miembro(Tarvo::datosAdmin).list()[0] = b("Vivienda en Le\xf3n");
  t->miembro(Tarvo::datosGen).list()[2] = b("Le\xf3n");
  t->listadoCerramientos().list().push_back(Value::makeList({b("Muro"), b("Fachada"), b("20.00")}));
  auto composicion = std::make_shared<core::HostObject>("LibreriasTarvo.menuCerramientos.composicionCerramiento");
  composicion->set("nombre", b("Muro de ladrillo"));
  t->miembro(Tarvo::listadoComposicionesCerramientos).list().push_back(Value(core::ObjectPtr(composicion)));
  t->miembro(Tarvo::listadoConjuntosMMUsuario).list().push_back(Value(core::ObjectPtr(grupo("Mejora 1"))));
  t->miembro(Tarvo::nuevoListadoSombras).list() = {Value::makeTuple({"Sin patrón", "Sin patrón"}),
                                                   Value::makeTuple({b("Patr\xf3n A"), b("Patr\xf3n A")})};
  t->miembro(Tarvo::diccInformacionExtra).dict().set(b("Norvane"), b("{}"));
  t->set(Tarvo::esEdificioExistente, false);
  return t;
}

TEST_F(TarvoTest, ProjectFileRoundTrip) {
  Tarvo* t = filledProject();
  auto path = tempFile("nv-proyecto.tarvo");
  t->saveTarvo(path);
  EXPECT_EQ(t->miembro(Tarvo::versionArchivoGuardado), t->miembro(Tarvo::version));
  EXPECT_EQ(t->miembro(Tarvo::filename), b(""));  // writing leaves the path alone
  EXPECT_FALSE(std::filesystem::exists(path.string() + ".tmp"));
  Tarvo* back = orm::make<Tarvo>();
  back->importarDeArchivo(path);
  for (const Tarvo::H::Any* m :
       {&Tarvo::version, &Tarvo::datosAdmin, &Tarvo::datosGen, &Tarvo::datosEnvolvente, &Tarvo::datosInstalaciones,
        &Tarvo::datosAnalisis, &Tarvo::libreriaVidriosMarcos, &Tarvo::datosSombras, &Tarvo::configuracionInforme,
        &Tarvo::diccInformacionExtra, &Tarvo::esEdificioExistente, &Tarvo::nuevoListadoSombras})
    EXPECT_EQ(back->miembro(*m), t->miembro(*m)) << m->name();
  EXPECT_EQ(back->miembro(Tarvo::listadoNombresSistemasConstrutivos), Value::makeList({b("Muro de ladrillo")}));
  EXPECT_EQ(back->posicion(Tarvo::listadoConjuntosMMUsuario, 0).object().get("nombre"), b("Mejora 1"));
  EXPECT_EQ(back->miembro(Tarvo::filename), Value(path.string()));
  EXPECT_FALSE(back->holds(Tarvo::versionArchivoGuardado));
}

// A save killed before it put the file in left its unfinished copy beside it: the next run that
// opens the project removes it, and nothing else of a like name.
TEST_F(TarvoTest, OpeningAProjectRemovesWhatAKilledSaveOfItLeft) {
  const auto path = tempFile("nv-abierto.tarvo");
  filledProject()->saveTarvo(path);
  const auto carpeta = path.parent_path();
  const auto resto = carpeta / ".nv-abierto.tarvo.k3x9q2m7z0ab";
  const auto ajeno = carpeta / ".nv-otro.tarvo.k3x9q2m7z0ab";
  const auto carpetaParecida = carpeta / ".nv-abierto.tarvo.a1b2c3d4e5f6";
  std::ofstream(resto, std::ios::binary) << "cortado";
  std::ofstream(ajeno, std::ios::binary) << "ajeno";
  std::filesystem::create_directory(carpetaParecida);
  orm::make<Tarvo>()->importarDeArchivo(path);
  EXPECT_FALSE(std::filesystem::exists(resto));
  EXPECT_TRUE(std::filesystem::exists(ajeno));
  EXPECT_TRUE(std::filesystem::is_directory(carpetaParecida));
  for (const auto& f : {path, ajeno, carpetaParecida}) std::filesystem::remove(f);
}

// The names in a folder, sorted.
std::vector<std::string> nombresEn(const std::filesystem::path& carpeta) {
  std::vector<std::string> out;
  for (const auto& e : std::filesystem::directory_iterator(carpeta)) out.push_back(e.path().filename().string());
  std::sort(out.begin(), out.end());
  return out;
}

std::string contenido(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST_F(TarvoTest, SavingReplacesTheFileWholeAndTouchesNothingElse) {
  namespace fs = std::filesystem;
  const fs::path carpeta = tempFile("nv-guardar-" + std::to_string(::getpid()));
  fs::remove_all(carpeta);
  fs::create_directory(carpeta);
  const fs::path ruta = carpeta / "casa.tarvo";
  // A file that happens to bear the name a fixed temporary name would take, and the old project,
  // readable by its group only.
  std::ofstream(carpeta / "casa.tarvo.tmp", std::ios::binary) << "otro archivo";
  std::ofstream(ruta, std::ios::binary) << "proyecto anterior";
  fs::permissions(ruta, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  Tarvo* t = filledProject();
  t->saveTarvo(ruta);
  EXPECT_EQ(contenido(ruta), t->cogerDatosTarvoEnFormatoPickle());
  EXPECT_EQ(contenido(carpeta / "casa.tarvo.tmp"), "otro archivo");
  EXPECT_EQ(fs::status(ruta).permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_THAT(nombresEn(carpeta), ElementsAre("casa.tarvo", "casa.tarvo.tmp"));

  // A new file gets the mode any new file gets, not the temporary file's owner-only one.
  const mode_t mascara = ::umask(0);
  ::umask(mascara);
  t->saveTarvo(carpeta / "nueva.tarvo");
  EXPECT_EQ(static_cast<mode_t>(fs::status(carpeta / "nueva.tarvo").permissions()), 0666 & ~mascara);

  // A target that cannot be replaced (a folder) fails, leaves no temporary file behind and does not
  // count as written.
  fs::create_directory(carpeta / "ocupado.tarvo");
  std::ofstream(carpeta / "ocupado.tarvo" / "dentro", std::ios::binary) << "x";
  Tarvo* otro = filledProject();
  EXPECT_THROW(otro->saveTarvo(carpeta / "ocupado.tarvo"), core::IoError);
  EXPECT_THAT(nombresEn(carpeta), ElementsAre("casa.tarvo", "casa.tarvo.tmp", "nueva.tarvo", "ocupado.tarvo"));
  EXPECT_FALSE(otro->holds(Tarvo::versionArchivoGuardado));
  EXPECT_THROW(otro->saveTarvo(carpeta / "no-existe" / "casa.tarvo"), core::IoError);
  fs::remove_all(carpeta);
}

TEST_F(TarvoTest, ShadingNamesComeBackBehindTheNoPatternPair) {
  Tarvo* t = orm::make<Tarvo>();
  t->miembro(Tarvo::nuevoListadoSombras).list() = {Value::makeTuple({b("X"), b("X")}),
                                                   Value::makeTuple({b("A"), b("B")})};
  std::size_t pos = 0;
  std::string data = t->cogerDatosTarvoEnFormatoPickle();
  Tarvo* back = orm::make<Tarvo>();
  back->importarDeFormatoPickle(data, pos);
  EXPECT_EQ(pos, data.size());
  EXPECT_EQ(back->miembro(Tarvo::nuevoListadoSombras),
            Value::makeList({Value::makeTuple({"Sin patrón", "Sin patrón"}), Value::makeTuple({b("A"), b("A")})}));
  // An entry without a name cannot be written.
  t->miembro(Tarvo::nuevoListadoSombras).list().push_back(Value::makeTuple({}));
  expectError<core::FileError>(
      [&] { t->cogerDatosTarvoEnFormatoPickle(); },
      "La lista «nuevoListadoSombras, entrada 2» del proyecto de Tarvo tiene 0 posiciones y le falta la 0");
}

// The records of a project, each as written, to cut a file short.
std::vector<std::string> records(Tarvo* t) {
  std::string data = t->cogerDatosTarvoEnFormatoPickle();
  std::vector<std::string> out;
  std::size_t pos = 0;
  while (pos < data.size()) {
    std::size_t start = pos;
    core::pickle::load(data, pos,
                       {{"MedidasDeMejora.objetoGrupoMejoras", "grupoMedidasMejora"},
                        {"LibreriasTarvo.menuCerramientos", "composicionCerramiento"}});
    out.push_back(data.substr(start, pos - start));
  }
  return out;
}

std::string firstRecords(const std::vector<std::string>& recs, std::size_t n) {
  std::string out;
  for (std::size_t i = 0; i < n; ++i) out += recs[i];
  return out;
}

TEST_F(TarvoTest, OptionalRecordsAndShortFiles) {
  auto recs = records(filledProject());
  ASSERT_EQ(recs.size(), 14u);
  struct Case {
    const char* name;
    std::size_t keep;
    bool dictKept;
  } cases[] = {{"ends after record 12", 12, false}, {"ends after record 13", 13, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Tarvo* t = orm::make<Tarvo>();
    std::string data = firstRecords(recs, c.keep);
    std::size_t pos = 0;
    t->importarDeFormatoPickle(data, pos);
    EXPECT_EQ(t->miembro(Tarvo::esEdificioExistente), Value(true));
    EXPECT_EQ(t->miembro(Tarvo::diccInformacionExtra).dict().empty(), !c.dictKept);
    EXPECT_EQ(t->miembro(Tarvo::version), b("Tarvov2.3 Residencial"));
  }
  // Ending before the optional records fails and leaves the project as it was.
  Tarvo* t = orm::make<Tarvo>();
  std::size_t pos = 0;
  std::string data = firstRecords(recs, 11);
  EXPECT_THROW(t->importarDeFormatoPickle(data, pos), core::FileError);
  EXPECT_EQ(t->miembro(Tarvo::version), b(""));
  EXPECT_TRUE(t->listadoCerramientos().list().empty());
  std::string cut = firstRecords(recs, 14);
  cut.resize(cut.size() / 2);
  pos = 0;
  EXPECT_THROW(t->importarDeFormatoPickle(cut, pos), core::FileError);
  EXPECT_EQ(t->miembro(Tarvo::version), b(""));
}

// A project that holds something in every member, and its file as written.
struct Anterior {
  Tarvo* t;
  std::string arrays;
  Value filename;
};

Anterior proyectoAnterior() {
  Tarvo* t = filledProject();
  t->set(Tarvo::filename, Value("anterior.tarvo"));
  t->set(Tarvo::listadoNombresSistemasConstrutivos, Value::makeList({b("Muro de ladrillo")}));
  return {t, t->cogerDatosTarvoEnFormatoPickle(), t->miembro(Tarvo::filename)};
}

// The project still holds what it held before a read that failed.
void sigueComoEstaba(const Anterior& a) {
  EXPECT_EQ(a.t->cogerDatosTarvoEnFormatoPickle(), a.arrays);
  EXPECT_EQ(a.t->miembro(Tarvo::filename), a.filename);
  EXPECT_EQ(a.t->miembro(Tarvo::listadoNombresSistemasConstrutivos), Value::makeList({b("Muro de ladrillo")}));
}

// Only a file that ends exactly before record 13 or 14 is an older file without them: one cut at
// any other byte of those records, or holding data there that is no record, is damaged, and the
// message names the record and the byte.
TEST_F(TarvoTest, ACutOrDamagedOptionalRecordIsNoMissingOne) {
  const auto recs = records(filledProject());
  const std::string entero = firstRecords(recs, 14);
  const std::size_t fin12 = firstRecords(recs, 12).size(), fin13 = fin12 + recs[12].size();
  for (std::size_t n = fin12; n <= entero.size(); ++n) {
    SCOPED_TRACE("the first " + std::to_string(n) + " bytes");
    const std::string data = entero.substr(0, n);
    Anterior antes = proyectoAnterior();
    std::size_t pos = 0;
    if (n == fin12 || n == fin13 || n == entero.size()) {
      antes.t->importarDeFormatoPickle(data, pos);
      EXPECT_EQ(pos, n);
      continue;
    }
    expectError<core::FileError>([&] { antes.t->importarDeFormatoPickle(data, pos); },
                                 "El archivo de proyecto está dañado: el registro " + std::string(n < fin13 ? "13" : "14") +
                                     " está cortado: el archivo termina antes de que acabe (byte " + std::to_string(n) +
                                     ")");
    sigueComoEstaba(antes);
  }
  // Data in the place of record 13 or 14 that is no record at all.
  for (const std::size_t registro : {13u, 14u}) {
    SCOPED_TRACE(registro);
    const std::string prefijo = firstRecords(recs, registro - 1);
    Anterior antes = proyectoAnterior();
    std::size_t pos = 0;
    expectError<core::FileError>([&] { antes.t->importarDeFormatoPickle(prefijo + "x", pos); },
                                 "El archivo de proyecto está dañado: el registro " + std::to_string(registro) +
                                     " no se puede leer: sus datos no tienen la forma de un proyecto de Tarvo (byte " +
                                     std::to_string(prefijo.size()) + ")");
    sigueComoEstaba(antes);
  }
  // The sample house cut inside its extra information, where the savings owner is kept.
  std::ifstream in(std::filesystem::path(NV_DATA_DIR) / "muestra.tarvo", std::ios::binary);
  const std::string muestra((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_GT(muestra.size(), 36351u);
  Anterior antes = proyectoAnterior();
  std::size_t pos = 0;
  expectError<core::FileError>(
      [&] { antes.t->importarDeFormatoPickle(std::string_view(muestra).substr(0, 36351), pos); },
      "El archivo de proyecto está dañado: el registro 13 está cortado: el archivo termina antes de que acabe (byte "
      "36351)");
  sigueComoEstaba(antes);
}

TEST_F(TarvoTest, DamagedRecordsAreRefusedAndLeaveTheProjectAsItWas) {
  auto recs = records(filledProject());
  Tarvo* blank = orm::make<Tarvo>();
  // A changed copy: the arrays of the blank project are shared, never changed in place.
  auto conCambio = [](const Value& original, std::size_t i, Value item) {
    Value v = core::deepCopy(original);
    v.list()[i] = std::move(item);
    return v;
  };
  auto sinComposicionNombrada =
      std::make_shared<core::HostObject>("LibreriasTarvo.menuCerramientos.composicionCerramiento");
  struct Case {
    std::size_t registro;
    Value malo;
    std::string mensaje;
  } cases[] = {
      {1, Value(2.3), "el registro 1 («version») debe ser un texto y es un número"},
      {2, blanks(25), "el registro 2 («datosAdmin») tiene 25 posiciones y debe tener 26"},
      {3, conCambio(blank->miembro(Tarvo::datosGen), 13, Value::makeList({false, b("")})),
       "la posición 13 del registro 3 («datosGen») tiene 2 posiciones y debe tener 3"},
      {4, Value::makeDict(), "el registro 4 («datosEnvolvente») debe ser una lista y es un diccionario"},
      {5, Value::makeList({Value::makeList(), Value::makeList(), Value::makeList()}),
       "el registro 5 («datosInstalaciones») tiene 3 posiciones y debe tener 12"},
      {5, conCambio(blank->miembro(Tarvo::datosInstalaciones), 11, Value()),
       "la posición 11 del registro 5 («datosInstalaciones») debe ser una lista y es nulo"},
      // Rows of each installation group keep their kind's layout: a generator covering hot water has
      // ten positions, the coverage at 5 three pairs; a fan eleven steps short of its twenty.
      {5, conCambio(blank->miembro(Tarvo::datosInstalaciones), 4, Value::makeList({blanks(3)})),
       "la fila 0 de la posición 4 del registro 5 («datosInstalaciones») tiene 3 posiciones y debe tener 10"},
      {5, conCambio(blank->miembro(Tarvo::datosInstalaciones), 1, Value::makeList({b("Caldera")})),
       "la fila 0 de la posición 1 del registro 5 («datosInstalaciones») debe ser una lista y es un texto"},
      {5,
       conCambio(blank->miembro(Tarvo::datosInstalaciones), 2,
                 Value::makeList({conCambio(conCambio(conCambio(blanks(9), 2, blanks(3)), 7, blanks(2)), 5,
                                            Value::makeList({blanks(2), blanks(2), blanks(1)}))})),
       "la entrada 2 de la posición 5 de la fila 0 de la posición 2 del registro 5 («datosInstalaciones») tiene 1 "
       "posición y debe tener 2"},
      {5,
       conCambio(blank->miembro(Tarvo::datosInstalaciones), 9, Value::makeList({conCambio(blanks(20), 17, blanks(9))})),
       "la posición 17 de la fila 0 de la posición 9 del registro 5 («datosInstalaciones») tiene 9 posiciones y debe "
       "tener 10"},
      {6, Value::makeList({b("Mejora 1")}),
       "la posición 0 del registro 6 («listadoConjuntosMMUsuario») debe ser un grupo de medidas de mejora y es un "
       "texto"},
      {7, Value::makeList({Value::makeList(), blanks(10)}),
       "el registro 7 («datosAnalisis») tiene 2 posiciones y debe tener al menos 3"},
      {7, conCambio(blank->miembro(Tarvo::datosAnalisis), 1, blanks(9)),
       "la posición 1 del registro 7 («datosAnalisis») tiene 9 posiciones y debe tener 10"},
      {9, Value::makeList({Value(core::ObjectPtr(sinComposicionNombrada))}),
       "la posición 0 del registro 9 («listadoComposicionesCerramientos») es una composición de cerramiento sin "
       "«nombre»"},
      {10, b("sombras"), "el registro 10 («datosSombras») debe ser una lista y es un texto"},
      {11, Value(1), "el registro 11 («nuevoListadoSombras») debe ser una lista y es un número"},
      {12, conCambio(blank->miembro(Tarvo::configuracionInforme), 6, b("1/1/2020")),
       "la posición 6 del registro 12 («configuracionInforme») debe ser una lista y es un texto"},
      // A record 13 that is there must be the host's dictionary: it is never replaced by an empty one.
      {13, Value::makeList({b("Norvane"), b("{}")}),
       "el registro 13 («diccInformacionExtra») debe ser un diccionario y es una lista"},
      {14, b("True"), "el registro 14 («esEdificioExistente») debe ser un valor lógico y es un texto"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mensaje);
    std::vector<std::string> damaged = recs;
    damaged[c.registro - 1] = core::pickle::dump(c.malo);
    const std::string data = firstRecords(damaged, damaged.size());
    Anterior antes = proyectoAnterior();
    std::size_t pos = 0;
    expectError<core::FileError>([&] { antes.t->importarDeFormatoPickle(data, pos); },
                                 "El archivo de proyecto está dañado: " + c.mensaje);
    sigueComoEstaba(antes);
  }
  // A record the reader cannot make a value of says which record, why, and the byte it stops at.
  const std::string prefijo = firstRecords(recs, 6);
  const std::size_t p = prefijo.size();
  const std::string cortado = recs[6].substr(0, recs[6].size() / 2);
  struct Ilegible {
    std::string registro7;
    std::string mensaje;
  } ilegibles[] = {
      {cortado,
       "está cortado: el archivo termina antes de que acabe (byte " + std::to_string(p + cortado.size()) + ")"},
      // A list that holds itself through the memo; refused once the record is complete.
      {"(lp0\ng0\na.", "tiene un valor que se contiene a sí mismo (byte " + std::to_string(p + 9) + ")"},
      {"cos\nsystem\n(S'echo'\ntR.",
       "usa la clase «os.system» que no es de un proyecto de Tarvo (byte " + std::to_string(p) + ")"},
      {"(lp0\nF1.x\na.",
       "no se puede leer: sus datos no tienen la forma de un proyecto de Tarvo (byte " + std::to_string(p + 5) + ")"},
  };
  for (const auto& c : ilegibles) {
    SCOPED_TRACE(c.mensaje);
    Anterior antes = proyectoAnterior();
    std::size_t pos = 0;
    expectError<core::FileError>([&] { antes.t->importarDeFormatoPickle(prefijo + c.registro7, pos); },
                                 "El archivo de proyecto está dañado: el registro 7 " + c.mensaje);
    sigueComoEstaba(antes);
  }
}

// Damaged project files, each with the message its read gives.
const std::filesystem::path kDanados = std::filesystem::path(NV_TEST_MODEL_DATA) / "damaged";
const std::pair<const char*, const char*> kArchivosDanados[] = {
    {"project-composition-not-object.tarvo",
     "la posición 0 del registro 9 («listadoComposicionesCerramientos») debe ser una composición de cerramiento y es "
     "un número"},
    {"instalaciones-ocho-grupos.tarvo", "el registro 5 («datosInstalaciones») tiene 8 posiciones y debe tener 12"},
    {"instalaciones-grupo-texto.tarvo",
     "la posición 3 del registro 5 («datosInstalaciones») debe ser una lista y es un texto"},
    // The sample house with its boiler's row cut after the coverage array.
    {"instalaciones-fila-corta.tarvo",
     "la fila 0 de la posición 4 del registro 5 («datosInstalaciones») tiene 6 posiciones y debe tener 10"},
    // The sample house whose report settings (record 12) are a list holding itself.
    {"informe-se-contiene.tarvo", "el registro 12 tiene un valor que se contiene a sí mismo (byte 8785)"},
    // The sample house cut in the middle of its economic analysis.
    {"analisis-cortado.tarvo", "el registro 7 está cortado: el archivo termina antes de que acabe (byte 8663)"},
    // The blank large-tertiary file cut inside its extra information: no older file without it.
    {"registro-13-cortado.tarvo", "el registro 13 está cortado: el archivo termina antes de que acabe (byte 839)"},
};

TEST_F(TarvoTest, DamagedProjectFilesAreReadWholeOrNotAtAll) {
  for (const auto& caso : kArchivosDanados) {
    SCOPED_TRACE(caso.first);
    Anterior antes = proyectoAnterior();
    expectError<core::FileError>([&] { antes.t->importarDeArchivo(kDanados / caso.first); },
                                 std::string("El archivo de proyecto está dañado: ") + caso.second);
    sigueComoEstaba(antes);
  }
}

// The main program on each damaged file: it ends with its message and a failure status, never
// with a signal.
TEST_F(TarvoTest, TheMainProgramRefusesDamagedFilesWithItsMessage) {
  const std::filesystem::path err = tempFile("nv-norvane-" + std::to_string(::getpid()) + ".err");
  for (const auto& [archivo, mensaje] : kArchivosDanados) {
    SCOPED_TRACE(archivo);
    const std::filesystem::path ruta = kDanados / archivo;
    const std::string orden =
        std::string("'") + NV_NORVANE + "' '" + ruta.string() + "' >/dev/null 2>'" + err.string() + "'";
    const int estado = std::system(orden.c_str());
    ASSERT_TRUE(WIFEXITED(estado));
    EXPECT_EQ(WEXITSTATUS(estado), 1);
    EXPECT_EQ(contenido(err), "No se ha podido abrir el proyecto " + ruta.string() +
                                  ": El archivo de proyecto está dañado: " + mensaje + "\n");
  }
  std::filesystem::remove(err);
}

// A damaged tertiary file after a sound project: the message names the tertiary file.
TEST_F(TarvoTest, TheMainProgramNamesTheDamagedTertiaryFile) {
  const std::filesystem::path err = tempFile("nv-norvane-terciario-" + std::to_string(::getpid()) + ".err");
  const auto& [archivo, mensaje] = kArchivosDanados[0];
  const std::filesystem::path ruta = kDanados / archivo;
  const std::string orden = std::string("'") + NV_NORVANE + "' '" + NV_DATA_DIR + "/muestra.tarvo' '" + ruta.string() +
                            "' >/dev/null 2>'" + err.string() + "'";
  const int estado = std::system(orden.c_str());
  ASSERT_TRUE(WIFEXITED(estado));
  EXPECT_EQ(WEXITSTATUS(estado), 1);
  EXPECT_EQ(contenido(err), "No se ha podido abrir el proyecto " + ruta.string() +
                                ": El archivo de proyecto está dañado: " + mensaje + "\n");
  std::filesystem::remove(err);
}

// Sound project files whose generators hold a value the rating cannot take: the main program shows
// the rating's message naming the generator and the datum, and no rating. The files were made from the
// sample house as it stood before all its records passed their checks: the save leaves its garden
// door and its two daylight-controlled lights out (and a tank that fails its own), says so, and the
// run ends with 1.
TEST_F(TarvoTest, TheMainProgramRatesNoBuildingWithAnOutOfRangeGeneratorDatum) {
  const std::pair<const char*, const char*> casos[] = {
      {"rendimiento-1e308.tarvo",
       "El dato «Rendimiento estacional de calefacción (%)» del generador «Caldera de apoyo» es 1e+308 y debe ser un "
       "número mayor que 0 y no mayor que 1000."},
      {"rendimiento-nan.tarvo",
       "El dato «Rendimiento estacional de calefacción (%)» del generador «Caldera de apoyo» es nan y debe ser un "
       "número mayor que 0 y no mayor que 1000."},
      {"deposito-temperatura-negativa.tarvo",
       "El dato «Temperatura alta de acumulación (ºC)» del depósito del generador «Termo eléctrico» es «-62.0» y "
       "debe ser un número mayor que 0 y no mayor que 100."},
  };
  const std::filesystem::path out = tempFile("nv-norvane-fuera-de-rango-" + std::to_string(::getpid()) + ".out");
  for (const auto& [archivo, mensaje] : casos) {
    SCOPED_TRACE(archivo);
    const std::string orden =
        std::string("'") + NV_NORVANE + "' '" + (kDanados / archivo).string() + "' >'" + out.string() + "' 2>&1";
    const int estado = std::system(orden.c_str());
    ASSERT_TRUE(WIFEXITED(estado));
    EXPECT_EQ(WEXITSTATUS(estado), 1);
    const std::string salida = contenido(out);
    EXPECT_THAT(salida, ::testing::HasSubstr(" registros que no pasan su comprobación:\n"
                                             "  HuecoEstimado «Puerta del jardín»: Tipo de vidrio: El campo no es válido;\n"));
    EXPECT_THAT(salida, ::testing::HasSubstr(std::string("\nEl edificio no se ha podido calificar.\nEl edificio no se "
                                                         "puede calificar:\n- ") +
                                             mensaje + "\n"));
    EXPECT_THAT(salida, ::testing::Not(::testing::HasSubstr("Calificación energética")));
    EXPECT_THAT(salida, ::testing::Not(::testing::HasSubstr("Emisiones de CO2")));
    // Nor a CTE 2020 verification, whose primary-energy check would read the missing rating.
    EXPECT_THAT(salida, ::testing::HasSubstr("\nVerificación CTE 2020 (edificioNuevo)\n  No se verifica: el edificio "
                                             "no se ha podido calificar.\n  HE0 energía primaria no renovable: sin "
                                             "resultado\n"));
  }
  std::filesystem::remove(out);
}

TEST_F(TarvoTest, FilesNamingOtherClassesAreRefused) {
  auto path = tempFile("nv-malicioso.tarvo");
  std::ofstream(path, std::ios::binary) << "cos\nsystem\n(S'echo hola'\ntR.";
  Tarvo* t = orm::make<Tarvo>();
  try {
    t->importarDeArchivo(path);
    FAIL();
  } catch (const core::FileError& e) {
    EXPECT_EQ(std::string(e.what()),
              "El archivo de proyecto está dañado: el registro 1 usa la clase «os.system» que no es de un proyecto de "
              "Tarvo (byte 0)");
  }
  EXPECT_EQ(t->miembro(Tarvo::version), b(""));
  EXPECT_THROW(t->importarDeArchivo(tempFile("nv-no-existe.tarvo")), core::IoError);
}

TEST_F(TarvoTest, RatingChoosesTheBuildingClassByProgram) {
  Tarvo* t = orm::make<Tarvo>();
  EXPECT_THROW(t->creaDatosEdificioTarvo(), core::ValueError);  // blank version
  EXPECT_FALSE(t->holds(Tarvo::datosEdificio));
  struct Case {
    Value version;
    const char* clase;
  } cases[] = {{b("Tarvov2.3 Residencial"), "datosEdificio"},
               {"Tarvov2.3 PequeñoTerciario", "datosEdificioTerciario"},
               {b("Tarvov2.3 GranTerciario"), "datosEdificioTerciario"}};
  for (const auto& c : cases) {
    t->set(Tarvo::version, c.version);
    t->creaDatosEdificioTarvo();
    EXPECT_EQ(t->miembro(Tarvo::datosEdificio).object().className(), c.clase);
    EXPECT_TRUE(t->miembro(Tarvo::programa).isBytes());  // a decoded variant is encoded for the host
  }
  t->miembro(Tarvo::datosEnvolvente).list().pop_back();  // three items and no `zonas`: an empty zone list
  t->creaDatosEdificioTarvo();
  EXPECT_EQ(t->miembro(Tarvo::datosEdificio).object().get("subgrupos"), Value::makeList());
  Value first = t->miembro(Tarvo::datosEdificio);
  t->creaDatosEdificioTarvo();
  EXPECT_NE(t->miembro(Tarvo::datosEdificio).objectPtr(), first.objectPtr());
}

TEST_F(TarvoTest, RatingAsksTheHostInOrderAndKeepsTheLastGoodBuild) {
  HostFalso& host = instalarHostFalso();
  Tarvo* t = orm::make<Tarvo>();
  t->set(Tarvo::version, b("Tarvov2.3 Residencial"));
  Value zonas = Value::makeList({b("Z")});
  t->miembro(Tarvo::datosEnvolvente).list()[3] = zonas;
  t->calculoCalificacion();
  EXPECT_EQ(host.calls(),
            (std::vector<std::string>{"escalaResidencial", "datosEdificio", "datosEdificio.calificacion"}));
  const core::HostObject& edificio = t->miembro(Tarvo::datosEdificio).object();
  // The building is handed the very arrays of the project.
  EXPECT_EQ(edificio.get("datosGenerales").listPtr(), t->miembro(Tarvo::datosGen).listPtr());
  EXPECT_EQ(edificio.get("subgrupos").listPtr(), zonas.listPtr());
  EXPECT_EQ(edificio.get("programa"), b("Residencial"));
  EXPECT_TRUE(edificio.has("casoValido"));

  // A build that fails keeps the object built before, and nothing is rated.
  const Value antes = t->miembro(Tarvo::datosEdificio);
  host.clearCalls();
  host.failOn("datosEdificioTerciario", "la clase del edificio falla");
  t->set(Tarvo::version, b("Tarvov2.3 GranTerciario"));
  expectError<core::InternalError>([&] { t->calculoCalificacion(); }, "la clase del edificio falla");
  EXPECT_EQ(host.calls(), (std::vector<std::string>{"escalaTerciario", "datosEdificioTerciario"}));
  EXPECT_EQ(t->miembro(Tarvo::datosEdificio).objectPtr(), antes.objectPtr());
  EXPECT_EQ(t->miembro(Tarvo::programa), b("GranTerciario"));

  // A rating that fails leaves the new object in place, unrated.
  host.clearFailures();
  host.failOn("datosEdificioTerciario.calificacion", "el cálculo falla");
  expectError<core::InternalError>([&] { t->calculoCalificacion(); }, "el cálculo falla");
  EXPECT_NE(t->miembro(Tarvo::datosEdificio).objectPtr(), antes.objectPtr());
  EXPECT_FALSE(t->miembro(Tarvo::datosEdificio).object().has("casoValido"));
}

}  // namespace
}  // namespace modeltest
