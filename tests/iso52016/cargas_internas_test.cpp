// The thermal-mass class and the monthly lighting and equipment gains, against hand calculations.
#include "iso52016/cargas_internas.hpp"

#include <gtest/gtest.h>

#include <string>

#include "core/errors.hpp"

namespace iso52016 {
namespace {

// Runs tables of hand-worked figures through the thermal-mass class and the monthly gains,
// comparing what comes back row by row. The class rows sit on the band bounds and just past them,
// where a wrong comparison would show. Other cases expect core::UserDataError for an area that is
// not positive and for a building type that gives no profile. No test leaves state behind for
// another, so their order does not matter.
struct FilaClase {
  double pesoKg;
  double area;
  ClaseConstructiva clase;
};

// The rows work with 800 J/(kg·K): 20625 kg over 100 m² is 206.25 kg/m², times 800 is 165 000. A
// figure equal to a bound stays in the lighter class, so one kilogram more moves 10000 kg from
// MuyLigero to Ligero.
TEST(TipoConstruccion, BandsWithTheirBoundsInTheLighterClass) {
  const FilaClase filas[] = {
      {30000.0, 200.0, ClaseConstructiva::Medio},   // 150 kg/m², 120 000 J/(m²·K)
      {10000.0, 100.0, ClaseConstructiva::MuyLigero},  // 100 kg/m² exactly: 80 000
      {10001.0, 100.0, ClaseConstructiva::Ligero},
      {13750.0, 100.0, ClaseConstructiva::Ligero},  // 137.5 kg/m²: 110 000
      {20625.0, 100.0, ClaseConstructiva::Medio},   // 206.25 kg/m²: 165 000
      {32500.0, 100.0, ClaseConstructiva::Pesado},  // 325 kg/m²: 260 000
      {32501.0, 100.0, ClaseConstructiva::MuyPesado},
      {0.0, 100.0, ClaseConstructiva::MuyLigero},
  };
  for (const FilaClase& f : filas) {
    SCOPED_TRACE(std::to_string(f.pesoKg) + " kg on " + std::to_string(f.area) + " m²");
    // Comparing the texts makes a mismatch print class names.
    EXPECT_EQ(texto(tipoConstruccion(f.pesoKg, f.area)), texto(f.clase));
  }
  EXPECT_EQ(texto(ClaseConstructiva::MuyPesado), "Muy pesado");
}

TEST(TipoConstruccion, ZeroAreaIsAUserDataError) {
  // Zero would be a division by zero and -1 a negative weight per m²; both must give the same
  // message.
  for (double area : {0.0, -1.0}) {
    try {
      (void)tipoConstruccion(1000.0, area);
      // Without this line a call that returned normally would let the test pass.
      ADD_FAILURE() << "no error for " << area;
    } catch (const core::UserDataError& e) {
      EXPECT_STREQ(e.what(), "La superficie útil del edificio debe ser mayor que 0 para calcular su clase de inercia");
    }
  }
}

struct FilaPotencias {
  const char* tipoEdificio;
  double area;
  double potenciaIluminacion;
  double iluminacion;  // W each month
  double equipos;      // W each month, from the fixed values
};

TEST(PotenciasMensuales, HandCalculations) {
  const FilaPotencias filas[] = {
      {"Bloque de Viviendas", 100.0, 5000.0, 187.0, 187.0},  // 1.87 W/m², lighting power ignored
      {"Intensidad Media - 12h", 1000.0, 8000.0, 3200.0, 2400.0},  // 0.4 × 8000; 6.0 × 0.4 × 1000
      {"Intensidad Baja - 8h", 500.0, 1000.0, 290.0, 290.0},       // 0.29 × 1000; 2.0 × 0.29 × 500
      {"Intensidad Alta - 16h", 100.0, 1000.0, 520.0, 520.0},      // 10.0 × 0.52 × 100
      {"Intensidad Alta - 24h", 200.0, 1000.0, 760.0, 1520.0},     // 10.0 × 0.76 × 200
  };
  for (const FilaPotencias& f : filas) {
    SCOPED_TRACE(f.tipoEdificio);
    const Mensual ilum = potenciaMediaMensualIluminacion(f.tipoEdificio, f.area, f.potenciaIluminacion);
    const Mensual equi = potenciaMediaMensualEquiposDefecto(f.tipoEdificio, f.area);
    // The expected power is one figure per row, so every month must give it, whatever its length.
    for (std::size_t m = 0; m < 12; ++m) {
      EXPECT_NEAR(ilum[m], f.iluminacion, 1e-9);
      EXPECT_NEAR(equi[m], f.equipos, 1e-9);
    }
  }
}

TEST(PotenciasMensuales, TypeWithoutAProfileIsAUserDataError) {
  EXPECT_THROW((void)potenciaMediaMensualIluminacion("Local", 100.0, 1000.0), core::UserDataError);
  EXPECT_THROW((void)potenciaMediaMensualEquiposDefecto("Local", 100.0), core::UserDataError);
  // an hour mark without an intensity gives no base power
  EXPECT_THROW((void)potenciaMediaMensualEquiposDefecto("Uso 12h", 100.0), core::UserDataError);
}

// The result has one value per calendar entry, here three: 200 × 0.5 = 100. A null calendar gives
// twelve zeros instead of an error.
TEST(PotenciasMensuales, EquipmentFromTheCalendarScalesItsValues) {
  const std::vector<double> calendario{1.0, 0.5, 0.25};
  EXPECT_EQ(potenciaMediaMensualEquipos(200.0, &calendario), (std::vector<double>{200.0, 100.0, 50.0}));
  EXPECT_EQ(potenciaMediaMensualEquipos(200.0, nullptr), std::vector<double>(12, 0.0));
}

}  // namespace
}  // namespace iso52016
