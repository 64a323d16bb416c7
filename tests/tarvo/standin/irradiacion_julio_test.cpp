// The July irradiation table: zones, orientations, the Canary Islands' climates and its data file.
#include "tarvo/standin/irradiacion_julio.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/errors.hpp"

namespace tarvo {
namespace {

const char* const kZonas[] = {"alpha1", "alpha2", "alpha3", "alpha4", "A1", "A2", "A3", "A4", "B1", "B2",
                              "B3",     "B4",     "C1",     "C2",     "C3", "C4", "D1", "D2", "D3", "E1"};
const char* const kOrientaciones[] = {"Norte", "NE", "Este", "SE", "Sur", "SO", "Oeste", "NO", "Techo"};

TEST(IrradiacionJulioTest, HoldsTheTwentyZonesWithNineOrientationsWherever) {
  for (const char* provincia : {"Madrid", "Las Palmas", "Santa Cruz de Tenerife", ""}) {
    SCOPED_TRACE(provincia);
    const TablaIrradiacion& tabla = diccionarioIrradiacionJulio(provincia);
    EXPECT_EQ(tabla.size(), std::size(kZonas));
    for (const char* zona : kZonas) {
      ASSERT_TRUE(tabla.contains(zona)) << zona;
      EXPECT_EQ(tabla.at(zona).size(), std::size(kOrientaciones)) << zona;
      for (const char* o : kOrientaciones) {
        const double h = irradiacionJulio(zona, o, provincia);
        EXPECT_GT(h, 0.0) << zona << " " << o;
        // More sun falls on the roof in July than on any facade.
        if (std::string_view(o) != "Techo") {
          EXPECT_LT(h, irradiacionJulio(zona, "Techo", provincia)) << zona << o;
        }
      }
    }
  }
}

// Direct plus diffuse of July, from the reference climate's rows: the mainland's, but the islands'
// for a project in them and for the zones only they have.
TEST(IrradiacionJulioTest, SumsDirectAndDiffuseOfTheRightClimate) {
  struct Caso {
    const char* zona;
    const char* orientacion;
    const char* provincia;
    double esperado;
  };
  const Caso casos[] = {
      {"C3", "Sur", "Madrid", 44.2 + 45.62},
      {"C3", "Sur", "Las Palmas", 11.85 + 44.76},
      {"A3", "Sur", "Cádiz", 44.34 + 45.65},
      {"A3", "Sur", "Santa Cruz de Tenerife", 10.77 + 45.04},
      {"alpha3", "Techo", "Las Palmas", 188.25 + 31.66},
      {"alpha3", "Techo", "Madrid", 188.25 + 31.66},
      {"A1", "Norte", "Sevilla", 15.43 + 45.04},
      // The file's east and west names are mirrored: the south-west's figures are in its "SE" row.
      {"E1", "SO", "León", 60.72 + 45.88},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.zona) + " " + c.orientacion + " " + c.provincia);
    EXPECT_EQ(irradiacionJulio(c.zona, c.orientacion, c.provincia), c.esperado);
    EXPECT_EQ(diccionarioIrradiacionJulio(c.provincia).at(c.zona).at(c.orientacion), c.esperado);
  }
}

TEST(IrradiacionJulioTest, UnknownZoneOrOrientationIsTheUsersData) {
  struct Caso {
    const char* zona;
    const char* orientacion;
    const char* mensaje;
  };
  const Caso casos[] = {
      {"", "Sur", "No hay irradiación solar de julio para la zona climática «»"},
      {"a3", "Sur", "No hay irradiación solar de julio para la zona climática «a3»"},
      {"C3", "sur", "No hay irradiación solar de julio para la orientación «sur»"},
      {"C3", "", "No hay irradiación solar de julio para la orientación «»"},
  };
  for (const Caso& c : casos) {
    try {
      irradiacionJulio(c.zona, c.orientacion);
      ADD_FAILURE() << c.mensaje;
    } catch (const core::UserDataError& e) {
      EXPECT_STREQ(e.what(), c.mensaje);
    }
  }
}

TEST(IrradiacionJulioTest, MalformedDataFileIsAFileError) {
  const auto archivo =
      std::filesystem::temp_directory_path() / ("irradiacion-julio-" + std::to_string(::getpid()) + ".csv");
  const char* const filas[] = {
      "C3,S,7,44.2",         // four fields
      "C3,S,8,44.2,45.62",   // another month
      "C3,UP,7,44.2,45.62",  // an unknown surface
      "C3,S,7,44.2,mucho",   // no number
      ",S,7,44.2,45.62",     // no zone
  };
  for (const char* fila : filas) {
    SCOPED_TRACE(fila);
    {
      std::ofstream out(archivo);
      out << "zona,orientacion,mes,directa_kWh_m2,difusa_kWh_m2\nC3,N,7,1.0,2.0\n" << fila << "\n";
    }
    EXPECT_THROW(leeIrradiacionJulio(archivo), core::FileError);
  }
  {
    std::ofstream out(archivo);
    out << "zona,orientacion,mes,directa_kWh_m2,difusa_kWh_m2\r\nB1c,HZ,7,1.5,2.0\r\nC3,N,7,1.0,2.0\r\n";
  }
  const TablasIrradiacion t = leeIrradiacionJulio(archivo);
  EXPECT_EQ(t.peninsula.at("C3").at("Norte"), 3.0);
  EXPECT_FALSE(t.canarias.contains("C3"));
  EXPECT_EQ(t.canarias.at("B1").at("Techo"), 3.5);
  EXPECT_EQ(t.peninsula.at("B1").at("Techo"), 3.5);
  std::filesystem::remove(archivo);
  EXPECT_THROW(leeIrradiacionJulio(archivo), core::IoError);
}

}  // namespace
}  // namespace tarvo
