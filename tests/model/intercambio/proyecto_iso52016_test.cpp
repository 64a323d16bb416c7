// A project's ISO 52016 calls through the engine seam (monthly: a new run each time; hourly: kept
// per project, also after a change of the model, until the reset) and the hourly climate of its
// zone: the key table, the file's content whole, missing and damaged files, the shipped climates.
#include <gmock/gmock.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "core/errors.hpp"
#include "core/json.hpp"
#include "error_esperado.hpp"
#include "model/proyecto/iso52016.hpp"
#include "model/proyecto/proyecto.hpp"
#include "model_fixture.hpp"
#include "tarvo/climas_horarios.hpp"
#include "tarvo/standin/clima_horario.hpp"

namespace modeltest {
namespace {

using namespace model;
using P = Proyecto;
namespace fs = std::filesystem;

// The engine as the project's calls see it: each run a new result, the runs and their arguments
// recorded, a failure on demand.
struct MotorFalso : CalculoIso52016 {
  Value mensual(Proyecto&, const Value& globales) override {
    ++mensuales;
    datosGlobales = globales;
    return resultado(10.0);
  }
  Value horario(Proyecto&, const Value& globales, std::optional<double> tasa, const Value& barra) override {
    ++horarios;
    datosGlobales = globales;
    tasaVentilacion = tasa;
    barraProgreso = barra;
    if (falla) throw core::InternalError("the hourly engine failed");
    return resultado(20.0);
  }
  static Value resultado(double enPrim) {
    auto r = std::make_shared<core::HostObject>("DatosEdificioResultadosISO52016");
    r->set("enPrim", enPrim);
    return Value(core::ObjectPtr(r));
  }
  int mensuales = 0;
  int horarios = 0;
  bool falla = false;
  Value datosGlobales;
  std::optional<double> tasaVentilacion;
  Value barraProgreso;
};

class Iso52016Test : public ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    anterior_ = setCalculoIso52016(&motor);
  }
  void TearDown() override {
    setCalculoIso52016(anterior_);
    ModelTest::TearDown();
  }

  // A project the host has rated: its climate-zone key, global data and results as given.
  static Proyecto* calificado(Value zona = "D3_peninsular", bool conGlobales = true) {
    Proyecto* p = orm::make<Proyecto>();
    auto iniciales = std::make_shared<core::HostObject>("datosIniciales");
    iniciales->set("zonaHE1PeninsularOExtrapeninsular", std::move(zona));
    auto resultados = std::make_shared<core::HostObject>("datosResultados");
    resultados->set("ddaBrutaCal", 55.5);
    resultados->set("ddaBrutaRef", 7.25);
    resultados->set("enPrimNoRen", 120.0);
    resultados->set("enPrim", 140.0);
    auto edificio = std::make_shared<core::HostObject>("datosEdificio");
    edificio->set("datosIniciales", Value(core::ObjectPtr(iniciales)));
    edificio->set("datosResultados", Value(core::ObjectPtr(resultados)));
    if (conGlobales) edificio->set("datosGlobales", Value(core::ObjectPtr(std::make_shared<core::HostObject>("globales"))));
    p->tarvo().set(Tarvo::datosEdificio, Value(core::ObjectPtr(edificio)));
    return p;
  }
  static Value globalesDe(Proyecto* p) { return p->datosEdificio().object().get("datosGlobales"); }

  MotorFalso motor;

 private:
  CalculoIso52016* anterior_ = nullptr;
};

TEST_F(Iso52016Test, MonthlyRunsAnewAtEachCallAndKeepsNothing) {
  Proyecto* p = calificado();
  const Value a = p->calculoISO52016();
  const Value b = p->calculoISO52016();
  EXPECT_EQ(motor.mensuales, 2);
  EXPECT_NE(a.objectPtr(), b.objectPtr());
  EXPECT_EQ(motor.datosGlobales.objectPtr(), globalesDe(p).objectPtr());
  EXPECT_TRUE(p->value(P::resultadoIso52016Horario).isNull());
  EXPECT_EQ(motor.horarios, 0);
}

TEST_F(Iso52016Test, HourlyRunsOnceAndKeepsItsResultForTheSameRate) {
  Proyecto* p = calificado();
  const Value r = p->calculoISO52016Horario();
  // Without arguments the engine works the ventilation rate out itself.
  EXPECT_EQ(motor.tasaVentilacion, std::nullopt);
  EXPECT_TRUE(motor.barraProgreso.isNull());
  EXPECT_EQ(motor.datosGlobales.objectPtr(), globalesDe(p).objectPtr());
  EXPECT_EQ(p->value(P::resultadoIso52016Horario).objectPtr(), r.objectPtr());
  // A change of the model and a progress object with the same rate: the same record, no new run.
  p->set(P::superficie, 250.0);
  EXPECT_EQ(p->calculoISO52016Horario(Value("barra")).objectPtr(), r.objectPtr());
  EXPECT_EQ(motor.horarios, 1);
  // Another rate runs again and keeps its own result, which then answers that rate.
  const Value r06 = p->calculoISO52016Horario(Value("barra"), 0.6);
  EXPECT_NE(r06.objectPtr(), r.objectPtr());
  EXPECT_EQ(motor.horarios, 2);
  EXPECT_EQ(motor.tasaVentilacion, 0.6);
  EXPECT_EQ(p->calculoISO52016Horario(Value(), 0.6).objectPtr(), r06.objectPtr());
  EXPECT_EQ(motor.horarios, 2);
  // A rate of 0.0 is a rate of its own, not the engine's.
  p->calculoISO52016Horario(Value(), 0.0);
  EXPECT_EQ(motor.horarios, 3);
  EXPECT_EQ(motor.tasaVentilacion, 0.0);
  p->calculoISO52016Horario();
  EXPECT_EQ(motor.horarios, 4);
  EXPECT_EQ(motor.tasaVentilacion, std::nullopt);
  // Another project has its own.
  Proyecto* otro = calificado();
  EXPECT_NE(otro->calculoISO52016Horario().objectPtr(), r.objectPtr());
  EXPECT_EQ(motor.horarios, 5);
  // After the reset the rate and progress object given reach the engine.
  p->inicializacionVariables_CTE2020();
  EXPECT_TRUE(p->value(P::tasaVentilacionIso52016Horario).isNull());
  EXPECT_NE(p->calculoISO52016Horario(Value("barra"), 0.6).objectPtr(), r06.objectPtr());
  EXPECT_EQ(motor.horarios, 6);
  EXPECT_EQ(motor.tasaVentilacion, 0.6);
  EXPECT_EQ(motor.barraProgreso, Value("barra"));
}

TEST_F(Iso52016Test, AFailedHourlyRunKeepsNothingAndTheNextCallRunsAgain) {
  Proyecto* p = calificado();
  motor.falla = true;
  EXPECT_TRUE(fallaCon([&] { p->calculoISO52016Horario(); }, core::ErrorKind::Internal, "the hourly engine failed"));
  EXPECT_TRUE(p->value(P::resultadoIso52016Horario).isNull());
  motor.falla = false;
  EXPECT_EQ(p->calculoISO52016Horario().object().get("enPrim"), Value(20.0));
  EXPECT_EQ(motor.horarios, 2);
}

TEST_F(Iso52016Test, AProjectNotRatedRunsNoEngine) {
  Proyecto* p = orm::make<Proyecto>();
  for (auto llamada : {+[](Proyecto* q) { q->calculoISO52016(); }, +[](Proyecto* q) { q->calculoISO52016Horario(); },
                       +[](Proyecto* q) { q->getValoresClimaHorarios(); }})
    EXPECT_TRUE(fallaCon([&] { llamada(p); }, core::ErrorKind::UserData, "El proyecto aún no se ha calificado"));
  EXPECT_EQ(motor.mensuales + motor.horarios, 0);
  // A rating object without global data: the engine is given none and works them out.
  Proyecto* sinGlobales = calificado("D3_peninsular", false);
  sinGlobales->calculoISO52016();
  EXPECT_TRUE(motor.datosGlobales.isNull());
}

// The model has no calculation of its own: a program that rates links one that installs itself at
// start. Without one, a run is a fault of the program, named, and nothing is kept.
TEST_F(Iso52016Test, WithoutAnInstalledCalculationARunIsAProgramFault) {
  setCalculoIso52016(nullptr);
  Proyecto* p = calificado();
  for (auto llamada : {+[](Proyecto* q) { q->calculoISO52016(); }, +[](Proyecto* q) { q->calculoISO52016Horario(); }})
    EXPECT_TRUE(fallaCon([&] { llamada(p); }, core::ErrorKind::Internal,
                         "model::calculoIso52016: no ISO 52016 calculation is installed "
                         "(the library iso52016_provisional installs one at the program's start)"));
  EXPECT_TRUE(p->value(P::resultadoIso52016Horario).isNull());
  EXPECT_EQ(setCalculoIso52016(&motor), nullptr);
  EXPECT_EQ(p->calculoISO52016Horario().object().get("enPrim"), Value(20.0));
}

// --- hourly climate ---

class ClimaHorarioProyectoTest : public Iso52016Test {
 protected:
  void SetUp() override {
    Iso52016Test::SetUp();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process id keeps test programs run at the same time apart.
    directorio_ = fs::temp_directory_path() /
                  ("nv-directorio-actual-" + std::to_string(::getpid()) + "-" + info->name());
    fs::remove_all(directorio_);
    fs::create_directories(carpeta());
    host_ = &instalarHostFalso();
    host_->cambiaDirectorioActual(directorio_);
  }
  void TearDown() override {
    fs::remove_all(directorio_);
    Iso52016Test::TearDown();
  }
  fs::path carpeta() const { return tarvo::carpetaClimasHorarios(directorio_); }
  void archivo(const std::string& nombre, const std::string& texto) const {
    std::ofstream(carpeta() / nombre, std::ios::binary) << texto;
  }
  bool seFormoUnaRuta() const {
    for (const std::string& c : host_->calls())
      if (c == "directorioActual") return true;
    return false;
  }

  fs::path directorio_;
  HostFalso* host_ = nullptr;
};

TEST_F(ClimaHorarioProyectoTest, OnlyTheThirtyTwoKeysNameAFile) {
  archivo("D3_peninsular.json", R"({"zona": "D3_peninsular"})");
  archivo("alpha3_extrapeninsular.json", R"({"zona": "alpha3_extrapeninsular"})");
  // A file under a name that is not a key is never read.
  archivo("A1_peninsular.json", R"({"zona": "A1_peninsular"})");
  archivo("d3_peninsular.json", "{}");
  fs::create_directories(directorio_ / "ISO52016" / "secreto");
  std::ofstream(directorio_ / "ISO52016" / "secreto" / "clave.json") << "{}";
  struct Caso {
    const char* zona;
    bool conocida;
  } casos[] = {
      {"D3_peninsular", true},
      {"alpha3_extrapeninsular", true},
      // The islands' zones with a mainland territory, and the territory left out.
      {"A1_peninsular", false},
      {"D3", false},
      {"alpha3", false},
      // Case and padding count.
      {"d3_peninsular", false},
      {" D3_peninsular", false},
      {"D3_peninsular.json", false},
      {"", false},
      // Path-like keys.
      {"../secreto/clave", false},
      {"../../ISO52016/climas/D3_peninsular", false},
      {"/etc/passwd", false},
      {"D3_peninsular/../D3_peninsular", false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string("'") + c.zona + "'");
    host_->clearCalls();
    Proyecto* p = calificado(c.zona);
    if (c.conocida) {
      EXPECT_EQ(p->getValoresClimaHorarios(), core::parseJson(std::string(R"({"zona": ")") + c.zona + "\"}"));
      EXPECT_TRUE(seFormoUnaRuta());
    } else {
      EXPECT_TRUE(fallaCon([&] { p->getValoresClimaHorarios(); }, core::ErrorKind::UserData,
                           std::string("No hay clima horario de referencia para la zona climática «") + c.zona + "»"));
      EXPECT_FALSE(seFormoUnaRuta());
    }
  }
  // A key that is not a text is the host's data at fault.
  EXPECT_TRUE(fallaCon([&] { calificado(Value(3))->getValoresClimaHorarios(); }, core::ErrorKind::File,
                       "La zona climática de los datos de Tarvo no es un texto: «3» (datosIniciales)"));
  EXPECT_TRUE(calificado(Value::bytes("alpha3_extrapeninsular"))->getValoresClimaHorarios().isDict());
}

TEST_F(ClimaHorarioProyectoTest, TheDocumentComesBackWholeHoweverItIsShaped) {
  struct Caso {
    const char* forma;
    const char* texto;
  } casos[] = {
      {"map", R"({"temperaturaSeca": [10.0, 9.5], "fuente": {"año": 2007, "horas": 2}, "vacio": null})"},
      {"list", R"([1, 2.5, "tres", [true, false], {}])"},
      {"number", "8760"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.forma);
    archivo("C2_extrapeninsular.json", c.texto);
    EXPECT_EQ(calificado("C2_extrapeninsular")->getValoresClimaHorarios(), core::parseJson(c.texto));
  }
}

TEST_F(ClimaHorarioProyectoTest, AMissingOrDamagedFileIsAnErrorNamingTheZone) {
  const std::string ruta = (carpeta() / "C1_peninsular.json").string();
  Proyecto* p = calificado("C1_peninsular");
  EXPECT_TRUE(fallaCon([&] { p->getValoresClimaHorarios(); }, core::ErrorKind::File,
                       "No se encuentra el archivo de clima horario de la zona «C1_peninsular» (" + ruta + ")"));
  // A folder under the file's name is no file either.
  fs::create_directories(ruta);
  EXPECT_TRUE(fallaCon([&] { p->getValoresClimaHorarios(); }, core::ErrorKind::File,
                       "No se encuentra el archivo de clima horario de la zona «C1_peninsular» (" + ruta + ")"));
  fs::remove(ruta);
  for (const char* texto : {"", "{\"temperaturaSeca\": [10.0, ", "nan", "{} {}"}) {
    SCOPED_TRACE(texto);
    archivo("C1_peninsular.json", texto);
    EXPECT_TRUE(fallaCon([&] { p->getValoresClimaHorarios(); }, core::ErrorKind::File,
                         "El archivo de clima horario de la zona «C1_peninsular» no es un documento JSON válido (" +
                             ruta + ")"));
  }
}

// The climates the build converts from the shipped EPW files, read through the stand-in host.
TEST_F(Iso52016Test, TheShippedClimatesHoldEveryHourOfTheirZone) {
  const fs::path carpeta = tarvo::carpetaClimasHorarios(tarvo::host().directorioActual());
  for (std::string_view zona : tarvo::kZonasClimaHorario)
    EXPECT_TRUE(fs::is_regular_file(carpeta / (std::string(zona) + ".json"))) << zona;
  struct Caso {
    const char* zona;
    const char* epw;
  } casos[] = {{"D3_peninsular", "D3_peninsula.epw"}, {"alpha3_extrapeninsular", "alpha3_canarias.epw"}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.zona);
    const Value clima = calificado(c.zona)->getValoresClimaHorarios();
    const tarvo::standin::ClimaHorario epw = tarvo::standin::leeEpw(fs::path(NV_DATA_DIR) / "climas" / c.epw);
    EXPECT_EQ(clima.dict().at("zona"), Value(c.zona));
    EXPECT_EQ(clima.dict().at("localizacion").dict().at("latitud"), Value(epw.latitud));
    const core::List& seca = clima.dict().at("temperaturaSeca").list();
    const core::List& directa = clima.dict().at("radiacionDirectaNormal").list();
    ASSERT_EQ(seca.size(), 8760u);
    ASSERT_EQ(directa.size(), 8760u);
    for (std::size_t h : {std::size_t{0}, std::size_t{171 * 24 + 11}, std::size_t{8759}}) {
      EXPECT_EQ(seca[h], Value(epw.temperaturaSeca[h])) << h;
      EXPECT_EQ(directa[h], Value(epw.radiacionDirectaNormal[h])) << h;
    }
  }
  // The first and last hour of D3 as the file's rows give them.
  const Value d3 = calificado("D3_peninsular")->getValoresClimaHorarios();
  EXPECT_EQ(d3.dict().at("temperaturaSeca").list().front(), Value(10.0));
  EXPECT_EQ(d3.dict().at("temperaturaSeca").list().back(), Value(2.5));
}

}  // namespace
}  // namespace modeltest
