// Whether an installations measure replaces a boiler by a heat pump, and whether it adds solar
// thermal collectors for hot water, over a base project and a measure read from host rows.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/encoding.hpp"
#include "error_esperado.hpp"
#include "instalaciones_fixture.hpp"
#include "model/instalaciones/instalaciones.hpp"
#include "model/proyecto/medidas.hpp"
#include "model/proyecto/proyecto.hpp"
#include "model/proyecto/tarvo.hpp"
#include "model_fixture.hpp"

namespace modeltest {
namespace {

using model::ConjuntoMedidaMejora;
using model::Instalacion;
using model::MedidaMejora;
using model::MedidaMejoraInstalaciones;
using model::Proyecto;
using model::Tarvo;

Value b(const std::string& utf8) { return Value::bytes(core::encodeCp1252(utf8)); }
Value L(std::initializer_list<Value> v) { return Value::makeList(v); }

// A generator row of known seasonal efficiencies (per cent, "" for a service not covered) over
// 50 m² of each covered service: its class follows from its type and fuel. A known boiler's tail
// holds the efficiencies of its covered services only, a heat pump's all three.
Value generador(const char* nombre, const char* codigo, const char* tipo, const char* combustible, const char* acs,
                const char* cal, const char* ref) {
  const auto cubre = [](const char* e) { return *e ? L({b("50.00"), b("33.33")}) : L({b(""), b("")}); };
  Value cola = L({b(acs), b(cal), b(ref)});
  if (std::string(tipo).starts_with("Caldera")) {
    cola = Value::makeList();
    for (const char* e : {acs, cal, ref})
      if (*e) cola.list().push_back(b(e));
  }
  return L({b(nombre), b(codigo), L({b(acs), b(cal), b(ref)}), b(tipo), b(combustible),
            L({cubre(acs), cubre(cal), cubre(ref)}), b("Conocido (Ensayado/justificado)"), cola, L({false}),
            b("Edificio Objeto")});
}
// An energy contribution row: its shares of hot water, heating and cooling (per cent, "" for none),
// whether it is renewable and whether it generates electricity.
Value contribucion(const char* nombre, const char* acs, const char* cal, bool renovable, bool electricidad) {
  return L({b(nombre), b("renovable"), L({b(acs), b(cal), b(""), false}),
            L({b(electricidad ? "1500.0" : ""), b(""), b(""), b(""), b(""), b("")}), L({renovable, electricidad}),
            b("Edificio Objeto")});
}

// Twelve host lists, empty but for the rows given (list, row).
Value listas(const std::vector<std::pair<std::size_t, Value>>& filas) {
  core::List grupos(12);
  for (Value& g : grupos) g = Value::makeList();
  for (const auto& [g, fila] : filas) grupos[g].list().push_back(fila);
  return Value::makeList(std::move(grupos));
}

const Value kCalderaMixta =
    generador("Caldera de gas", "mixto2", "Caldera Estándar", "Gas Natural", "92.0", "92.0", "");
const Value kBombaMixta =
    generador("Bomba aerotérmica", "mixto2", "Bomba de Calor", "Electricidad", "250.0", "300.0", "");
const Value kCalderaElectricaMixta =
    generador("Caldera eléctrica", "mixto2", "Caldera Estándar", "Electricidad", "96.0", "96.0", "");
const Value kCalderaCalefaccion =
    generador("Caldera de apoyo", "calefaccion", "Caldera Condensación", "Gasóleo-C", "", "95.0", "");
const Value kCalderaACS = generador("Caldera de ACS", "ACS", "Caldera Baja Temperatura", "GLP", "90.0", "", "");
const Value kBombaRefrigeracion =
    generador("Enfriadora", "refrigeracion", "Bomba de Calor", "Electricidad", "", "", "280.0");
const Value kBombaTresServicios =
    generador("Bomba de tres servicios", "mixto3", "Bomba de Calor", "Electricidad", "250.0", "300.0", "280.0");
const Value kMaquinaMixta =
    generador("Máquina mixta", "mixto2", "Maquina frigorífica", "Electricidad", "250.0", "300.0", "");
const Value kSolarACS = contribucion("Captadores solares", "60.0", "", true, false);
const Value kSolarConCalefaccion = contribucion("Captadores combinados", "40.0", "20.0", true, false);
const Value kFotovoltaica = contribucion("Paneles fotovoltaicos", "", "", true, true);
const Value kNoRenovable = contribucion("Recuperador", "30.0", "", false, false);

// A residential project whose installations and whose set's installations measure are read from
// the host rows a case gives.
class CalderaSolarTest : public ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    proyecto = orm::make<Proyecto>();
    proyecto->set(Proyecto::superficie, 150.0);
    proyecto->set(Proyecto::HE1, "D3");
    zonaDe(proyecto, "Edificio Objeto", 150.0);
    conjunto = orm::make<ConjuntoMedidaMejora>({orm::arg(ConjuntoMedidaMejora::nombre, "Mejoras")});
    conjunto->set(ConjuntoMedidaMejora::proyecto, proyecto);
    medida = orm::make<MedidaMejoraInstalaciones>();
    medida->set(MedidaMejora::conjunto, conjunto);
  }
  void lee(const std::vector<std::pair<std::size_t, Value>>& base,
           const std::vector<std::pair<std::size_t, Value>>& mejoradas) {
    proyecto->tarvo().set(Tarvo::datosInstalaciones, listas(base));
    proyecto->importarDeTarvoInstalaciones();
    medida->set(MedidaMejora::datosOriginalTarvo, L({b(""), listas(mejoradas), true}));
    medida->importarDeTarvoInstalaciones();
  }

  Proyecto* proyecto = nullptr;
  ConjuntoMedidaMejora* conjunto = nullptr;
  MedidaMejoraInstalaciones* medida = nullptr;
};

// The rows read as the classes the answers turn on.
TEST_F(CalderaSolarTest, TheRowsAreTheClassesTheCasesNeed) {
  lee({}, {{4, kCalderaMixta},
           {4, kBombaMixta},
           {4, kCalderaElectricaMixta},
           {1, kCalderaCalefaccion},
           {0, kCalderaACS},
           {2, kBombaRefrigeracion},
           {5, kBombaTresServicios},
           {4, kMaquinaMixta}});
  std::vector<std::string> clases;
  for (const Instalacion* i : medida->related(MedidaMejoraInstalaciones::instalaciones))
    clases.push_back(i->cls().name());
  // in the lists' order: hot water, heating, cooling, the four hot-water-and-heating rows, three services
  EXPECT_THAT(clases, ::testing::ElementsAre("CalderaConocida", "CalderaConocida", "BombaDeCalorConocida",
                                             "CalderaConocida", "BombaDeCalorConocida", "CalderaElectricaConocida",
                                             "BombaDeCalorConocida", "BombaDeCalorConocida"));
}

TEST_F(CalderaSolarTest, BoilerByHeatPumpAndAddedSolarThermalForHotWater) {
  struct Caso {
    const char* nombre;
    std::vector<std::pair<std::size_t, Value>> base, medida;
    bool calderaPorBomba, solarACS;
  } casos[] = {
      {"a heat pump in the boiler's place", {{4, kCalderaMixta}}, {{4, kBombaMixta}}, true, false},
      {"the same rows on both sides",
       {{4, kCalderaMixta}, {6, kSolarACS}},
       {{4, kCalderaMixta}, {6, kSolarACS}},
       false,
       false},
      // an electric boiler is no boiler for this question
      {"an electric boiler replaced", {{4, kCalderaElectricaMixta}}, {{4, kBombaMixta}}, false, false},
      {"a chiller type makes a heat pump", {{1, kCalderaCalefaccion}}, {{4, kMaquinaMixta}}, true, false},
      // the cooling-only generators are not compared
      {"a heat pump added for cooling only", {{1, kCalderaCalefaccion}}, {{2, kBombaRefrigeracion}}, false, false},
      // a three-service generator counts among the added ones
      {"a hot-water boiler replaced by a three-service heat pump",
       {{0, kCalderaACS}},
       {{5, kBombaTresServicios}},
       true,
       false},
      {"a heat pump added, the boiler kept",
       {{4, kCalderaMixta}},
       {{4, kCalderaMixta}, {5, kBombaTresServicios}},
       false,
       false},
      {"a boiler removed, nothing added", {{4, kCalderaMixta}, {4, kBombaMixta}}, {{4, kBombaMixta}}, false, false},
      {"solar thermal for hot water added", {{6, kFotovoltaica}}, {{6, kFotovoltaica}, {6, kSolarACS}}, false, true},
      {"both at once", {{4, kCalderaMixta}}, {{4, kBombaMixta}, {6, kSolarACS}}, true, true},
      // removed contributions do not count, solar or not
      {"solar thermal removed", {{6, kSolarACS}, {6, kFotovoltaica}}, {{6, kFotovoltaica}}, false, false},
      {"a contribution with a heating share added", {}, {{6, kSolarConCalefaccion}}, false, false},
      {"photovoltaic panels added", {}, {{6, kFotovoltaica}}, false, false},
      {"a non-renewable contribution added", {}, {{6, kNoRenovable}}, false, false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    for (Instalacion* i : medida->related(MedidaMejoraInstalaciones::instalaciones)) i->delete_();
    for (Instalacion* i : proyecto->related(Proyecto::instalaciones)) i->delete_();
    lee(c.base, c.medida);
    EXPECT_EQ(medida->hay_cambio_caldera_por_BdC(), c.calderaPorBomba);
    EXPECT_EQ(medida->hay_cambios_instalaciones_SolarTermicaACS(), c.solarACS);
  }
}

// Without a set (or a set without project) there is no base to compare with.
TEST_F(CalderaSolarTest, AMeasureWithoutSetHasNoAnswer) {
  lee({{4, kCalderaMixta}}, {{4, kBombaMixta}});
  medida->set(MedidaMejora::conjunto, Value());
  const std::string mensaje = "La medida «Nuevas Instalaciones» no pertenece a ningún conjunto de medidas de mejora";
  EXPECT_TRUE(fallaCon([&] { medida->hay_cambio_caldera_por_BdC(); }, core::ErrorKind::UserData, mensaje));
  EXPECT_TRUE(
      fallaCon([&] { medida->hay_cambios_instalaciones_SolarTermicaACS(); }, core::ErrorKind::UserData, mensaje));
}

}  // namespace
}  // namespace modeltest
