// The host's table of the time shutters spend lowered: the bundled rows, the islands' climates and
// what a malformed file reports.
#include "tarvo/standin/persianas_bajadas.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/errors.hpp"

namespace tarvo::standin {
namespace {

// Scans the table in order and returns a pointer into `t`, valid only while that vector lives, or
// null when no row matches. The threshold is compared exactly, which works because 200, 300 and
// 500 have exact double values.
const PersianasBajadas* busca(const std::vector<PersianasBajadas>& t, const char* orientacion, double umbral,
                              const char* zona) {
  for (const PersianasBajadas& r : t)
    if (r.orientacion == orientacion && r.umbralActivacionProteccionSolar == umbral && r.zonaClimatica == zona)
      return &r;
  return nullptr;
}

TEST(PersianasBajadasTest, EachZoneSurfaceAndThresholdHasItsRowWhereTheProjectIs) {
  const auto& peninsula = listadoInstanciasPersianasBajadas("Madrid");
  const auto& canarias = listadoInstanciasPersianasBajadas("Las Palmas");
  // 12 mainland zones and 8 island-only ones, 9 surfaces, 3 thresholds; the islands have 20.
  EXPECT_EQ(peninsula.size(), 20u * 9u * 3u);
  EXPECT_EQ(canarias.size(), 20u * 9u * 3u);
  struct Caso {
    const std::vector<PersianasBajadas>* tabla;
    const char* orientacion;
    double umbral;
    const char* zona;
    double enero, junio, diciembre;
  };
  const Caso casos[] = {
      {&peninsula, "Sur", 300.0, "D3", 0.8, 0.53, 0.77},
      {&peninsula, "Sur", 500.0, "D3", 0.55, 0.0, 0.55},
      // The islands' D3 is another climate.
      {&canarias, "Sur", 300.0, "D3", 0.73, 0.0, 0.7},
      // A zone only the islands have is there for a mainland project too.
      {&peninsula, "Norte", 200.0, "alpha2", 0.0, 0.25, 0.0},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.zona) + " " + c.orientacion);
    const PersianasBajadas* r = busca(*c.tabla, c.orientacion, c.umbral, c.zona);
    // Fatal, so a missing row ends the test here and the lines below never dereference null.
    ASSERT_NE(r, nullptr);
    EXPECT_DOUBLE_EQ(r->fraccion[0], c.enero);
    EXPECT_DOUBLE_EQ(r->fraccion[5], c.junio);
    // A zero in `diciembre` leaves December unchecked, as in the alpha2 row. The months count from
    // January at 0, so index 11 is December.
    if (c.diciembre > 0.0) { EXPECT_DOUBLE_EQ(r->fraccion[11], c.diciembre); }
  }
  EXPECT_NE(busca(peninsula, "Techo", 200.0, "E1"), nullptr);
  // A threshold between two listed ones finds no row: nothing is interpolated for 250 from 200 and
  // 300.
  EXPECT_EQ(busca(peninsula, "Sur", 250.0, "D3"), nullptr);
}

class PersianasBajadasArchivo : public ::testing::Test {
 protected:
  void TearDown() override { std::filesystem::remove(archivo_); }
  // The twelve months of "C3" south, then `extra`; `sin` a month left out.
  TablasPersianasBajadas leer(const std::string& extra, int sin = 0) {
    {
      // The inner block closes the stream before the file is read; otherwise rows still in its
      // buffer could be missing.
      std::ofstream f(archivo_);
      f << "zona,orientacion,mes,fsh_200,fsh_300,fsh_500\r\n";
      // The 500 column carries the month's last digit, so a value shows where it came from: July
      // writes 0.7, and October wraps to 0.0, which keeps the factor below 1. The default `sin` of
      // 0 matches no month and writes the full year.
      for (int m = 1; m <= 12; ++m)
        if (m != sin) f << "C3,S," << m << ",0.9,0.5,0." << m % 10 << "\r\n";
      f << extra;
    }
    return leePersianasBajadas(archivo_);
  }
  // The process id keeps test processes running at the same time from overwriting each other's
  // file.
  const std::filesystem::path archivo_ =
      std::filesystem::temp_directory_path() / ("persianas-bajadas-" + std::to_string(::getpid()) + ".csv");
};

TEST_F(PersianasBajadasArchivo, OneRecordPerThresholdInOrder) {
  const TablasPersianasBajadas t = leer("");
  ASSERT_EQ(t.peninsula.size(), 3u);
  EXPECT_TRUE(t.canarias.empty());
  EXPECT_EQ(t.peninsula[0].umbralActivacionProteccionSolar, 200.0);
  EXPECT_EQ(t.peninsula[2].umbralActivacionProteccionSolar, 500.0);
  EXPECT_EQ(t.peninsula[1].orientacion, "Sur");
  EXPECT_EQ(t.peninsula[1].zonaClimatica, "C3");
  // Each record takes one column of the twelve lines: record 1 holds the 300 column, 0.5 in April,
  // and record 2 the 500 column, 0.7 in July.
  EXPECT_DOUBLE_EQ(t.peninsula[1].fraccion[3], 0.5);
  EXPECT_DOUBLE_EQ(t.peninsula[2].fraccion[6], 0.7);
}

TEST_F(PersianasBajadasArchivo, AMalformedOrIncompleteFileIsAFileError) {
  struct Caso {
    const char* que;
    std::string extra;
    int sin;
  };
  // `extra` goes after the C3 rows, so the repeated January meets a year already complete; the
  // last case leaves C3 with eleven months.
  const Caso casos[] = {
      {"five fields", "D3,S,1,0.1,0.2\n", 0},
      {"an unknown surface", "D3,UP,1,0.1,0.2,0.3\n", 0},
      {"month 13", "D3,S,13,0.1,0.2,0.3\n", 0},
      {"a factor above 1", "D3,S,1,0.1,1.2,0.3\n", 0},
      {"a factor that is no number", "D3,S,1,0.1,poco,0.3\n", 0},
      {"a repeated month", "C3,S,1,0.1,0.2,0.3\n", 0},
      {"a month missing", "", 7},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    try {
      leer(c.extra, c.sin);
      ADD_FAILURE() << "no error";
    } catch (const core::Error& e) {
      // The base class is caught so that an error of another kind shows as a mismatch here.
      EXPECT_EQ(e.kind(), core::ErrorKind::File);
    }
  }
}

}  // namespace
}  // namespace tarvo::standin
