// The engine project's ventilation rate from the host's renh and the project's primary air.
#include "iso52016/ventilacion.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/errors.hpp"
#include "model/instalaciones/iluminacion.hpp"
#include "model/proyecto/proyecto.hpp"
#include "model_fixture.hpp"

namespace modeltest {
namespace {

using namespace model;
using I = Instalacion;
using A = AirePrimario;

// Every test starts with a project without primary air; the helpers add units to it and wrap renh
// as the host's global data.
class VentilacionTest : public ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    proyecto = orm::make<Proyecto>();
  }
  // Without an efficiency the recovery fields are not passed at all, so the unit keeps its
  // defaults for them.
  void airePrimario(double caudal, std::optional<double> recuperador) {
    Kwargs kw{orm::arg(I::nombre, "UTA"), orm::arg(A::caudal, caudal)};
    if (recuperador) {
      kw.push_back(orm::arg(A::tieneRecuperadorDeCalor, true));
      kw.push_back(orm::arg(A::rendEstRecuperador, *recuperador));
    }
    // Setting the project is what ties the unit to it; the rate function is given only the project
    // and has to reach the units from there.
    orm::make<AirePrimario>(std::move(kw))->set(I::proyecto, proyecto);
  }
  // Takes any value, so a test can also pass a text or a whole number as renh.
  static Value globales(Value renh) {
    auto g = std::make_shared<core::HostObject>("datosEdificioGlobales");
    g->set("renh", std::move(renh));
    return Value(core::ObjectPtr(g));
  }

  Proyecto* proyecto = nullptr;
};

// The rate is renh / height plus, for each unit, flow × (1 − efficiency) / area / height. The last
// row gives 0.6 + 500/250 + 100/250 = 3.0.
TEST_F(VentilacionTest, RenhAndPrimaryAirHandCalculations) {
  struct Fila {
    const char* nombre;
    std::vector<std::pair<double, std::optional<double>>> aires;  // flow, recovery efficiency %
    double tasa;
  };
  // renh 1.5 on 2.5 m of height and 100 m² of floor
  const Fila filas[] = {
      {"without primary air: renh / altura", {}, 0.6},
      {"500 m³/h: 0.6 + 500/100/2.5", {{500.0, std::nullopt}}, 2.6},
      {"with 60 % recovery: 200 m³/h count", {{500.0, 60.0}}, 1.4},
      {"two units add up", {{500.0, std::nullopt}, {250.0, 60.0}}, 3.0},
  };
  for (const Fila& f : filas) {
    SCOPED_TRACE(f.nombre);
    // A new project for each row, or the units of earlier rows would add to the flow.
    proyecto->delete_();
    proyecto = orm::make<Proyecto>();
    for (const auto& aire : f.aires) airePrimario(aire.first, aire.second);
    EXPECT_NEAR(iso52016::tasaVentilacion(*proyecto, globales(1.5), 2.5, 100.0), f.tasa, 1e-12);
  }
}

TEST_F(VentilacionTest, ZeroHeightOrAreaIsAUserDataError) {
  struct Fila {
    double altura;
    double area;
    const char* mensaje;
  };
  // Only one of the two is 0 in each row, so the message shows which check raised it.
  const Fila filas[] = {
      {0.0, 100.0, "La altura libre del edificio debe ser mayor que 0 para calcular su tasa de ventilación"},
      {2.5, 0.0, "La superficie útil del edificio debe ser mayor que 0 para calcular su tasa de ventilación"},
  };
  for (const Fila& f : filas) {
    try {
      (void)iso52016::tasaVentilacion(*proyecto, globales(1.5), f.altura, f.area);
      ADD_FAILURE() << "no error";
    } catch (const core::UserDataError& e) {
      EXPECT_STREQ(e.what(), f.mensaje);
    }
  }
}

TEST_F(VentilacionTest, MissingOrBadGlobalData) {
  EXPECT_THROW((void)iso52016::tasaVentilacion(*proyecto, Value(), 2.5, 100.0), core::UserDataError);
  // A decimal comma in a text is not converted: renh has to be a number already.
  EXPECT_THROW((void)iso52016::tasaVentilacion(*proyecto, globales("1,5"), 2.5, 100.0), core::FileError);
  auto sinRenh = std::make_shared<core::HostObject>("datosEdificioGlobales");
  EXPECT_THROW((void)iso52016::tasaVentilacion(*proyecto, Value(core::ObjectPtr(sinRenh)), 2.5, 100.0),
               core::FileError);
  // A whole number serves as well: 3 / 2.0 = 1.5. The area plays no part without primary air.
  EXPECT_NEAR(iso52016::tasaVentilacion(*proyecto, globales(Value(std::int64_t{3})), 2.0, 50.0), 1.5, 1e-12);
}

}  // namespace
}  // namespace modeltest
