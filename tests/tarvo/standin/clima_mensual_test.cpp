// The monthly reference climates: zones, the Canary Islands' rows, zones the data lack and the data files.
#include "tarvo/standin/clima_mensual.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/errors.hpp"

namespace tarvo::standin {
namespace {

const char* const kZonas[] = {"alpha1", "alpha2", "alpha3", "alpha4", "A1", "A2", "A3", "A4", "B1", "B2",
                              "B3",     "B4",     "C1",     "C2",     "C3", "C4", "D1", "D2", "D3", "E1"};

TEST(ClimaMensualTest, EveryZoneHasTwelveMonthsOnNineSurfacesWherever) {
  for (const char* provincia : {"Madrid", "Las Palmas", "Santa Cruz de Tenerife", ""}) {
    for (const char* zona : kZonas) {
      SCOPED_TRACE(std::string(zona) + " " + provincia);
      const ClimaMensual& c = climaMensual(zona, provincia);
      ASSERT_EQ(c.irradiacion.size(), 9u);
      for (std::size_t m = 0; m < 12; ++m) {
        EXPECT_GT(c.temperatura[m], -5.0) << m + 1;
        EXPECT_LT(c.temperatura[m], 35.0) << m + 1;
        // The noon sun of summer is high: more falls on the roof than on a north facade.
        EXPECT_GT(c.irradiacion.at("Techo")[m], c.irradiacion.at("Norte")[m]) << m + 1;
      }
      // Winter is colder than summer in every reference climate.
      EXPECT_LT(c.temperatura[0], c.temperatura[6]);
    }
  }
}

// The rows of the data files, unchanged: the mainland's climate of a zone, the islands' one for a
// project in either Canary province and, wherever the project is, for the zones only they have.
TEST(ClimaMensualTest, ReadsTheRowsOfTheProjectsClimate) {
  struct Caso {
    const char* zona;
    const char* provincia;
    std::size_t mes;
    double temperatura;
    const char* orientacion;
    double irradiacion;  // direct plus diffuse
  };
  const Caso casos[] = {
      {"D3", "Madrid", 1, 4.9, "Sur", 69.03 + 18.18},
      {"D3", "Madrid", 7, 24.3, "Techo", 188.25 + 31.68},
      {"D3", "", 1, 4.9, "Sur", 69.03 + 18.18},
      {"D3", "Las Palmas", 1, 5.0, "Sur", 43.43 + 17.56},
      {"D3", "Santa Cruz de Tenerife", 7, 24.2, "Norte", 18.8 + 44.7},
      {"A3", "Las Palmas", 6, 20.9, "Sur", 6.58 + 44.14},
      {"E1", "León", 1, 2.9, "Norte", 0.0 + 17.58},
      // the islands' alpha zone, wherever; its June is cooler than its May in the source
      {"alpha1", "Madrid", 6, 16.2, "Sur", 4.83 + 44.91},
      {"alpha1", "Las Palmas", 1, 17.8, "Sur", 125.52 + 28.44},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.zona) + " " + c.provincia + " " + std::to_string(c.mes));
    const ClimaMensual& clima = climaMensual(c.zona, c.provincia);
    EXPECT_DOUBLE_EQ(clima.temperatura[c.mes - 1], c.temperatura);
    EXPECT_DOUBLE_EQ(clima.irradiacion.at(c.orientacion)[c.mes - 1], c.irradiacion);
  }
}

TEST(ClimaMensualTest, AZoneTheDataLackIsTheUsersData) {
  // "D4" and "E2" are well-formed zones no reference climate covers; "D3c" is the data's own name.
  for (const char* zona : {"D4", "E2", "D3c", "a3", ""}) {
    for (const char* provincia : {"Madrid", "Las Palmas"}) {
      SCOPED_TRACE(std::string(zona) + " " + provincia);
      try {
        climaMensual(zona, provincia);
        ADD_FAILURE() << "no error";
      } catch (const core::UserDataError& e) {
        EXPECT_EQ(std::string(e.what()),
                  std::string("No hay clima de referencia para la zona climática «") + zona + "»");
      }
    }
  }
}

class ClimaMensualArchivos : public ::testing::Test {
 protected:
  void TearDown() override {
    std::filesystem::remove(temperaturas_);
    std::filesystem::remove(radiacion_);
  }
  // A one-zone climate "C3" (mainland) in the two files, every month and surface, then `extraT` and
  // `extraR` appended; `sin` is a row left out of the irradiation file.
  TablasClimas leer(const std::string& extraT, const std::string& extraR, const std::string& sin = "") {
    {
      std::ofstream t(temperaturas_);
      t << "zona,mes,temperatura_seca_media_C,humedad_relativa_media_pct\r\n";
      for (int m = 1; m <= 12; ++m) t << "C3," << m << "," << m << ".5,60.0\r\n";
      t << extraT;
      std::ofstream r(radiacion_);
      r << "zona,orientacion,mes,directa_kWh_m2,difusa_kWh_m2\n";
      for (const char* s : {"HZ", "N", "NE", "E", "SE", "S", "SW", "W", "NW"})
        for (int m = 1; m <= 12; ++m) {
          const std::string fila = std::string("C3,") + s + "," + std::to_string(m);
          if (fila != sin) r << fila << ",10.0,2.5\n";
        }
      r << extraR;
    }
    return leeClimasMensuales(temperaturas_, radiacion_);
  }
  const std::string pid_ = std::to_string(::getpid());
  const std::filesystem::path temperaturas_ =
      std::filesystem::temp_directory_path() / ("temperatura-mensual-" + pid_ + ".csv");
  const std::filesystem::path radiacion_ =
      std::filesystem::temp_directory_path() / ("radiacion-mensual-" + pid_ + ".csv");
};

TEST_F(ClimaMensualArchivos, SumDirectAndDiffuseAndKeepTheIslandsApart) {
  const TablasClimas t = leer("", "");
  EXPECT_DOUBLE_EQ(t.peninsula.at("C3").temperatura[0], 1.5);
  EXPECT_DOUBLE_EQ(t.peninsula.at("C3").temperatura[11], 12.5);
  EXPECT_DOUBLE_EQ(t.peninsula.at("C3").irradiacion.at("SO")[6], 12.5);
  EXPECT_FALSE(t.canarias.contains("C3"));
}

TEST_F(ClimaMensualArchivos, AMalformedOrIncompleteFileIsAFileError) {
  struct Caso {
    const char* que;
    std::string extraT, extraR, sin;
  };
  const Caso casos[] = {
      {"a temperature row of three fields", "D3,1,4.9\n", "", ""},
      {"month 13", "D3,13,4.9,70\n", "", ""},
      {"no temperature", "D3,1,frío,70\n", "", ""},
      {"no zone", ",1,4.9,70\n", "", ""},
      {"a repeated month", "C3,1,4.9,70\n", "", ""},
      {"a zone with one month", "D3,1,4.9,70\n", "", ""},
      {"an unknown surface", "", "C3,UP,7,1.0,2.0\n", ""},
      {"no number", "", "C3,S,7,1.0,mucho\n", ""},
      {"month 0", "", "C3,S,0,1.0,2.0\n", ""},
      {"irradiation of a zone without temperatures", "", "D3,S,1,1.0,2.0\n", ""},
      {"a month of a surface missing", "", "", "C3,S,7"},
      {"a repeated surface and month", "", "C3,S,7,1.0,2.0\n", ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    EXPECT_THROW(leer(c.extraT, c.extraR, c.sin), core::FileError);
  }
  // A zone with temperatures and no irradiation at all.
  std::string d3;
  for (int m = 1; m <= 12; ++m) d3 += "D3c," + std::to_string(m) + ",5.0,70\n";
  EXPECT_THROW(leer(d3, ""), core::FileError);
  std::filesystem::remove(radiacion_);
  EXPECT_THROW(leeClimasMensuales(temperaturas_, radiacion_), core::IoError);
}

}  // namespace
}  // namespace tarvo::standin
