// `Tarvo`: blank host arrays, reading the frame, the project file, general data, measure groups
// and the host rating object.
#include "model/tarvo.hpp"

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>

#include "core/pickle.hpp"
#include "model/envolvente_opaca_tarvo.hpp"
#include "model_fixture.hpp"
#include "tarvo/calificacion.hpp"

namespace modeltest {
namespace {

using ::testing::ElementsAre;
using namespace model;

using TarvoTest = ModelTest;

Value b(const char* s) { return Value::bytes(s); }

std::filesystem::path tempFile(const std::string& name) { return std::filesystem::temp_directory_path() / name; }

std::shared_ptr<core::HostObject> grupo(const char* nombre) {
  auto g = std::make_shared<core::HostObject>("MedidasDeMejora.objetoGrupoMejoras.grupoMedidasMejora");
  g->set("nombre", b(nombre));
  return g;
}

TEST_F(TarvoTest, NewObjectHasBlankArrays) {
  Tarvo* t = orm::make<Tarvo>();
  Value admin = t->get("datosAdmin");
  ASSERT_EQ(admin.list().size(), 26u);
  EXPECT_EQ(admin.list()[15], Value::makeList());
  EXPECT_EQ(admin.list()[14], b(""));
  Value gen = t->get("datosGen");
  ASSERT_EQ(gen.list().size(), 21u);
  EXPECT_EQ(gen.list()[11], Value(false));
  EXPECT_EQ(gen.list()[14], Value(false));
  EXPECT_EQ(gen.list()[13], Value::makeList({false, b(""), b("")}));
  EXPECT_EQ(t->get("datosEnvolvente").list().size(), 4u);
  EXPECT_EQ(t->get("datosInstalaciones").list().size(), 12u);
  EXPECT_EQ(t->get("datosAnalisis").list()[1].list().size(), 10u);
  Value informe = t->get("configuracionInforme");
  ASSERT_EQ(informe.list().size(), 7u);
  EXPECT_EQ(informe.list()[6], Value::makeList({b(""), b(""), b("")}));
  EXPECT_EQ(t->get("esEdificioExistente"), Value(true));
  EXPECT_EQ(t->get("filename"), b(""));
  EXPECT_FALSE(t->has("datosEdificio"));
  EXPECT_THROW(orm::make<Tarvo>({{"version", "x"}}), core::TypeError);
}

TEST_F(TarvoTest, TwoObjectsShareNothingAndReinitialisingRenumbers) {
  Tarvo* a = orm::make<Tarvo>();
  Tarvo* c = orm::make<Tarvo>();
  EXPECT_EQ(c->id(), a->id() + 1);
  a->listadoCerramientos().list().push_back(Value::makeList());
  EXPECT_TRUE(c->listadoCerramientos().list().empty());
  EXPECT_EQ(a->get("datosEnvolvente").list()[0].list().size(), 1u);  // the listing is the array itself
  c->delete_();
  a->set("datosEdificio", 7);
  a->inicializar();
  EXPECT_EQ(a->id(), 2);
  EXPECT_EQ(orm::objects<Tarvo>().all()->size(), 1u);
  EXPECT_TRUE(a->listadoCerramientos().list().empty());
  EXPECT_EQ(a->get("datosEdificio"), Value(7));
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
    t->set("version", c.version);
    auto [numero, variante] = t->getVersion();
    EXPECT_EQ(numero, b(c.numero));
    EXPECT_EQ(variante, b(c.variante));
  }
  t->set("version", "Tarvov2.3 Residencial");  // a decoded text stays decoded
  EXPECT_TRUE(t->getVersion().second.isText());
  struct Bad {
    Value version;
    bool indexError;
  } bad[] = {{b(""), false}, {b("Tarvov2.3 Peque\xf1o Terciario"), false}, {b("v2.3 Residencial"), true}};
  for (const auto& c : bad) {
    t->set("version", c.version);
    if (c.indexError)
      EXPECT_THROW(t->getVersion(), core::IndexError);
    else
      EXPECT_THROW(t->getVersion(), core::ValueError);
  }
}

TEST_F(TarvoTest, ZonesFallBackOnTheZoneList) {
  Tarvo* t = orm::make<Tarvo>();
  t->set("zonas", Value::makeList({b("Z1")}));
  EXPECT_EQ(t->listadoZonas(), Value::makeList());  // four items: item 3, even with `zonas`
  t->get("datosEnvolvente").list().pop_back();
  EXPECT_EQ(t->listadoZonas(), Value::makeList({b("Z1")}));
  Tarvo* sinZonas = orm::make<Tarvo>();
  sinZonas->get("datosEnvolvente").list().pop_back();
  EXPECT_THROW(sinZonas->listadoZonas(), core::AttributeError);
}

TEST_F(TarvoTest, CaseValidityFollowsTheRatingObject) {
  Tarvo* t = orm::make<Tarvo>();
  EXPECT_THROW(t->getCasoValido(), core::AttributeError);
  auto edificio = std::make_shared<core::HostObject>("datosEdificio");
  t->set("datosEdificio", Value(core::ObjectPtr(edificio)));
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
  EXPECT_THROW(t->procesarDatosGeneralesTarvo(datos), core::TypeError);  // converted values are no longer texts
  EXPECT_THROW(t->procesarDatosGeneralesTarvo(Value::makeList()), core::IndexError);
}

TEST_F(TarvoTest, MeasureGroups) {
  Tarvo* t = orm::make<Tarvo>();
  EXPECT_THROW(t->borrarConjunto(b("A")), core::IndexError);
  auto a1 = grupo("A"), bb = grupo("B"), a2 = grupo("A");
  t->get("listadoConjuntosMMUsuario").list() = {Value(core::ObjectPtr(a1)), Value(core::ObjectPtr(bb)),
                                                Value(core::ObjectPtr(a2))};
  core::List found = t->filterMedidaMejora({{"nombre", b("A")}});
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0].objectPtr(), a1);
  EXPECT_THROW(t->filterMedidaMejora({{"coste", 1}}), core::AttributeError);
  t->borrarConjunto(b("A"));
  const core::List& left = t->get("listadoConjuntosMMUsuario").list();
  ASSERT_EQ(left.size(), 2u);
  EXPECT_EQ(left[1].objectPtr(), a2);  // the first of the two namesakes went
  t->eliminarInstanciasConjuntos();
  EXPECT_EQ(a2->get("conjuntomedidamejora"), b("None"));
}

TEST_F(TarvoTest, ArraysFromARatingObject) {
  Tarvo* t = orm::make<Tarvo>();
  Value sombrasAntes = t->get("datosSombras");
  auto edificio = std::make_shared<core::HostObject>("datosEdificio");
  edificio->set("datosGenerales", Value::makeList({b("1,5")}));
  edificio->set("datosEnvolvente", Value::makeList({Value::makeList()}));
  edificio->set("datosInstalaciones", Value::makeList());
  edificio->set("esEdificioExistente", false);
  edificio->set("subgrupos", Value::makeList({b("Z")}));
  t->importarDeDatosEdificio(Value(core::ObjectPtr(edificio)));
  EXPECT_EQ(t->get("version"), Value(""));
  EXPECT_EQ(t->get("datosGen"), Value::makeList({b("1,5")}));           // no decimal-comma reading here
  EXPECT_EQ(t->get("datosSombras").listPtr(), sombrasAntes.listPtr());  // missing member: kept
  EXPECT_EQ(t->get("zonas"), Value::makeList({b("Z")}));
  EXPECT_EQ(t->get("esEdificioExistente"), Value(false));
  EXPECT_EQ(t->get("listadoConjuntosMMUsuario"), Value::makeList());
  EXPECT_THROW(t->importarDeDatosEdificio(), core::AttributeError);
}

// A project with content in every record, the shading names in the host's form.
Tarvo* filledProject() {
  Tarvo* t = orm::make<Tarvo>();
  t->set("version", b("Tarvov2.3 Residencial"));
  t->get("datosAdmin").list()[0] = b("Vivienda en Le\xf3n");
  t->get("datosGen").list()[2] = b("Le\xf3n");
  t->listadoCerramientos().list().push_back(Value::makeList({b("Muro"), b("Fachada"), b("20.00")}));
  auto composicion = std::make_shared<core::HostObject>("LibreriasTarvo.menuCerramientos.composicionCerramiento");
  composicion->set("nombre", b("Muro de ladrillo"));
  t->get("listadoComposicionesCerramientos").list().push_back(Value(core::ObjectPtr(composicion)));
  t->get("listadoConjuntosMMUsuario").list().push_back(Value(core::ObjectPtr(grupo("Mejora 1"))));
  t->get("nuevoListadoSombras").list() = {Value::makeTuple({"Sin patrón", "Sin patrón"}),
                                          Value::makeTuple({b("Patr\xf3n A"), b("Patr\xf3n A")})};
  t->get("diccInformacionExtra").dict().set(b("Norvane"), b("{}"));
  t->set("esEdificioExistente", false);
  return t;
}

TEST_F(TarvoTest, ProjectFileRoundTrip) {
  Tarvo* t = filledProject();
  auto path = tempFile("nv-proyecto.tarvo");
  t->saveTarvo(path);
  EXPECT_EQ(t->get("versionArchivoGuardado"), t->get("version"));
  EXPECT_EQ(t->get("filename"), b(""));  // writing leaves the path alone
  EXPECT_FALSE(std::filesystem::exists(path.string() + ".tmp"));
  Tarvo* back = orm::make<Tarvo>();
  back->importarDeArchivo(path);
  for (const char* m : {"version", "datosAdmin", "datosGen", "datosEnvolvente", "datosInstalaciones", "datosAnalisis",
                        "libreriaVidriosMarcos", "datosSombras", "configuracionInforme", "diccInformacionExtra",
                        "esEdificioExistente", "nuevoListadoSombras"})
    EXPECT_EQ(back->get(m), t->get(m)) << m;
  EXPECT_EQ(back->get("listadoNombresSistemasConstrutivos"), Value::makeList({b("Muro de ladrillo")}));
  EXPECT_EQ(back->get("listadoConjuntosMMUsuario").list()[0].object().get("nombre"), b("Mejora 1"));
  EXPECT_EQ(back->get("filename"), Value(path.string()));
  EXPECT_FALSE(back->has("versionArchivoGuardado"));
}

TEST_F(TarvoTest, ShadingNamesComeBackBehindTheNoPatternPair) {
  Tarvo* t = orm::make<Tarvo>();
  t->get("nuevoListadoSombras").list() = {Value::makeTuple({b("X"), b("X")}), Value::makeTuple({b("A"), b("B")})};
  std::size_t pos = 0;
  std::string data = t->cogerDatosTarvoEnFormatoPickle();
  Tarvo* back = orm::make<Tarvo>();
  back->importarDeFormatoPickle(data, pos);
  EXPECT_EQ(pos, data.size());
  EXPECT_EQ(back->get("nuevoListadoSombras"),
            Value::makeList({Value::makeTuple({"Sin patrón", "Sin patrón"}), Value::makeTuple({b("A"), b("A")})}));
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
    EXPECT_EQ(t->get("esEdificioExistente"), Value(true));
    EXPECT_EQ(t->get("diccInformacionExtra").dict().empty(), !c.dictKept);
    EXPECT_EQ(t->get("version"), b("Tarvov2.3 Residencial"));
  }
  // Ending before the optional records fails and leaves the project as it was.
  Tarvo* t = orm::make<Tarvo>();
  std::size_t pos = 0;
  std::string data = firstRecords(recs, 11);
  EXPECT_THROW(t->importarDeFormatoPickle(data, pos), core::FileError);
  EXPECT_EQ(t->get("version"), b(""));
  EXPECT_TRUE(t->listadoCerramientos().list().empty());
  std::string cut = firstRecords(recs, 14);
  cut.resize(cut.size() / 2);
  pos = 0;
  EXPECT_THROW(t->importarDeFormatoPickle(cut, pos), core::FileError);
  EXPECT_EQ(t->get("version"), b(""));
}

TEST_F(TarvoTest, FilesNamingOtherClassesAreRefused) {
  auto path = tempFile("nv-malicioso.tarvo");
  std::ofstream(path, std::ios::binary) << "cos\nsystem\n(S'echo hola'\ntR.";
  Tarvo* t = orm::make<Tarvo>();
  try {
    t->importarDeArchivo(path);
    FAIL();
  } catch (const core::FileError& e) {
    EXPECT_NE(std::string(e.what()).find("os"), std::string::npos) << e.what();
  }
  EXPECT_EQ(t->get("version"), b(""));
  EXPECT_THROW(t->importarDeArchivo(tempFile("nv-no-existe.tarvo")), core::IoError);
}

TEST_F(TarvoTest, RatingChoosesTheBuildingClassByProgram) {
  Tarvo* t = orm::make<Tarvo>();
  EXPECT_THROW(t->creaDatosEdificioTarvo(), core::ValueError);  // blank version
  EXPECT_FALSE(t->has("datosEdificio"));
  struct Case {
    Value version;
    const char* clase;
  } cases[] = {{b("Tarvov2.3 Residencial"), "datosEdificio"},
               {"Tarvov2.3 PequeñoTerciario", "datosEdificioTerciario"},
               {b("Tarvov2.3 GranTerciario"), "datosEdificioTerciario"}};
  for (const auto& c : cases) {
    t->set("version", c.version);
    t->creaDatosEdificioTarvo();
    EXPECT_EQ(t->get("datosEdificio").object().className(), c.clase);
    EXPECT_TRUE(t->get("programa").isBytes());  // a decoded variant is encoded for the host
  }
  t->get("datosEnvolvente").list().pop_back();  // three items and no `zonas`: an empty zone list
  t->creaDatosEdificioTarvo();
  EXPECT_EQ(t->get("datosEdificio").object().get("subgrupos"), Value::makeList());
  Value first = t->get("datosEdificio");
  t->creaDatosEdificioTarvo();
  EXPECT_NE(t->get("datosEdificio").objectPtr(), first.objectPtr());
}

}  // namespace
}  // namespace modeltest
