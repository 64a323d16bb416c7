// Our reader of the reference climates' EPW files: the shipped files hour by hour, the key to file
// names, and files that are short, out of order or hold a field that is not a number.
#include "tarvo/standin/clima_horario.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/errors.hpp"
#include "support/disco_lleno.hpp"
#include "tarvo/climas_horarios.hpp"

namespace tarvo::standin {
namespace {

namespace fs = std::filesystem;

const fs::path kClimas = fs::path(NV_DATA_DIR) / "climas";

// The first hour, the noon of 21 June and the last hour of two shipped files, as their rows give them.
TEST(ClimaHorarioTest, ReadsTheShippedFilesHourByHour) {
  struct Hora {
    std::size_t indice;
    double seca, rocio, humedad, infrarroja, global, directa, difusa, direccion;
  };
  struct Caso {
    const char* archivo;
    const char* nombre;
    double latitud, longitud, zonaHoraria, altitud;
    std::vector<Hora> horas;
  } casos[] = {
      {"D3_peninsula.epw", "D3_peninsula", 40.68, -4.13, 1, 667.0,
       {{0, 10.0, 5.8, 75, 310, 0, 0, 0, 218},
        // Hour 12 of 21 June ends at noon: 171 whole days and 11 hours after the first.
        {171 * 24 + 11, 29.5, 13.5, 37, 409, 840, 651, 245, 46},
        {8759, 2.5, -2.5, 69, 270, 0, 0, 0, 165}}},
      {"alpha3_canarias.epw", "alpha3_canarias", 28.33, -16.37, 0, 30.0,
       {{0, 18.7, 11.5, 63, 356, 0, 0, 0, 83}, {8759, 18.1, 14.5, 79, 357, 0, 0, 0, 33}}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.archivo);
    const ClimaHorario clima = leeEpw(kClimas / c.archivo);
    EXPECT_EQ(clima.nombre, c.nombre);
    EXPECT_EQ(clima.latitud, c.latitud);
    EXPECT_EQ(clima.longitud, c.longitud);
    EXPECT_EQ(clima.zonaHoraria, c.zonaHoraria);
    EXPECT_EQ(clima.altitud, c.altitud);
    for (const auto* serie : {&clima.temperaturaSeca, &clima.temperaturaRocio, &clima.humedadRelativa,
                              &clima.presionAtmosferica, &clima.radiacionInfrarrojaHorizontal,
                              &clima.radiacionGlobalHorizontal, &clima.radiacionDirectaNormal,
                              &clima.radiacionDifusaHorizontal, &clima.direccionViento, &clima.velocidadViento})
      ASSERT_EQ(serie->size(), kHorasAnno);
    for (const Hora& h : c.horas) {
      SCOPED_TRACE(h.indice);
      EXPECT_EQ(clima.temperaturaSeca[h.indice], h.seca);
      EXPECT_EQ(clima.temperaturaRocio[h.indice], h.rocio);
      EXPECT_EQ(clima.humedadRelativa[h.indice], h.humedad);
      EXPECT_EQ(clima.presionAtmosferica[h.indice], 101325.0);
      EXPECT_EQ(clima.radiacionInfrarrojaHorizontal[h.indice], h.infrarroja);
      EXPECT_EQ(clima.radiacionGlobalHorizontal[h.indice], h.global);
      EXPECT_EQ(clima.radiacionDirectaNormal[h.indice], h.directa);
      EXPECT_EQ(clima.radiacionDifusaHorizontal[h.indice], h.difusa);
      EXPECT_EQ(clima.direccionViento[h.indice], h.direccion);
      // The reference climates hold a constant wind speed.
      EXPECT_EQ(clima.velocidadViento[h.indice], 2.8);
    }
  }
}

TEST(ClimaHorarioTest, EveryZoneKeyHasItsShippedFile) {
  struct Caso {
    const char* zona;
    const char* archivo;
  } casos[] = {
      {"D3_peninsular", "D3_peninsula.epw"},
      {"D3_extrapeninsular", "D3_canarias.epw"},
      {"A1_extrapeninsular", "A1_canarias.epw"},
      {"alpha3_extrapeninsular", "alpha3_canarias.epw"},
  };
  for (const Caso& c : casos) EXPECT_EQ(archivoEpw(c.zona), c.archivo);
  for (std::string_view zona : kZonasClimaHorario) EXPECT_TRUE(fs::is_regular_file(kClimas / archivoEpw(zona))) << zona;
  EXPECT_TRUE(fs::is_regular_file(kClimas / "LICENSE.txt"));
  for (const char* clave : {"A1_peninsular", "D3", "../D3_peninsular"})
    EXPECT_THROW(archivoEpw(clave), core::InternalError) << clave;
}

// A well-formed file of the reference climates' shape, hour h (from 0) at h / 10 °C, as lines.
std::vector<std::string> epwValido() {
  std::vector<std::string> l = {"LOCATION,Prueba,-,ESP,CTE_DB_HE,,40.5,-3.5,1,600.0",
                                "DESIGN CONDITIONS,0",
                                "TYPICAL/EXTREME PERIODS,0",
                                "GROUND TEMPERATURES,0",
                                "HOLIDAYS/DAYLIGHT SAVINGS,No,0,0,0",
                                "COMMENTS 1, a made-up climate",
                                "COMMENTS 2,",
                                "DATA PERIODS,1,1,Data,Monday,1/1,12/31"};
  static constexpr int kDias[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  int h = 0;
  for (int mes = 1; mes <= 12; ++mes)
    for (int dia = 1; dia <= kDias[mes - 1]; ++dia)
      for (int hora = 1; hora <= 24; ++hora, ++h)
        l.push_back("2007," + std::to_string(mes) + "," + std::to_string(dia) + "," + std::to_string(hora) +
                    ",60,*?,"  + std::to_string(h / 10.0) +
                    ",5.8,75,101325,9999,9999,310,0,0,0,999999,999999,999999,9999,218,2.80,99,99,9999,99999,9");
  return l;
}

fs::path escribe(const std::vector<std::string>& lineas, const std::string& nombre) {
  // The process id keeps test programs run at the same time apart.
  const fs::path ruta = fs::temp_directory_path() / ("nv-clima-" + std::to_string(::getpid()) + "-" + nombre + ".epw");
  std::ofstream out(ruta, std::ios::binary);
  for (const std::string& l : lineas) out << l << "\n";
  return ruta;
}

TEST(ClimaHorarioTest, AWellFormedFileReadsEveryHourInOrder) {
  std::vector<std::string> l = epwValido();
  // Windows line ends are read as well.
  l[9] += "\r";
  const fs::path ruta = escribe(l, "valido");
  const ClimaHorario c = leeEpw(ruta);
  fs::remove(ruta);
  ASSERT_EQ(c.temperaturaSeca.size(), kHorasAnno);
  EXPECT_EQ(c.temperaturaSeca[1], 0.1);
  EXPECT_EQ(c.temperaturaSeca[8759], 875.9);
  EXPECT_EQ(c.nombre, "Prueba");
}

TEST(ClimaHorarioTest, AFileOfAnotherShapeIsRefusedWithItsLine) {
  // Line numbers count from 1: the header takes 8 lines, hour h (from 0) is line 9 + h.
  struct Caso {
    const char* nombre;
    std::size_t linea;  // the line changed (0: none), or the first removed
    const char* nueva;  // its new text; null removes it and every later line
    const char* mensaje;
  } casos[] = {
      {"short-year", 8768, nullptr, "the file holds 8759 hours, not 8760"},
      {"no-hours", 9, nullptr, "the file holds 0 hours, not 8760"},
      {"no-data-periods", 8, nullptr, "the header has no DATA PERIODS line"},
      {"no-location", 1, "COMMENTS 0,", "the header has no LOCATION line (@:8)"},
      {"location-latitude", 1, "LOCATION,Prueba,-,ESP,CTE_DB_HE,,norte,-3.5,1,600.0",
       "the latitude is not a number: 'norte' (@:1)"},
      {"location-short", 1, "LOCATION,Prueba", "the LOCATION line has nine fields (@:1)"},
      {"hour-skipped", 10, "2007,1,1,3,60,*?,0.1,5.8,75,101325,9999,9999,310,0,0,0,9,9,9,9,218,2.80",
       "the row is not hour 2 of 1/1 (@:10)"},
      // 28 February is followed by 1 March: the years are of 365 days.
      {"leap-day", 9 + 59 * 24, "2007,2,29,1,60,*?,0.1,5.8,75,101325,9999,9999,310,0,0,0,9,9,9,9,218,2.80",
       "the row is not hour 1 of 1/3 (@:1425)"},
      {"few-fields", 12, "2007,1,1,4,60,*?,0.1,5.8,75", "an hourly row has at least 22 fields (@:12)"},
      {"not-a-number", 13, "2007,1,1,5,60,*?,caliente,5.8,75,101325,9999,9999,310,0,0,0,9,9,9,9,218,2.80",
       "the temperaturaSeca is not a number: 'caliente' (@:13)"},
      {"not-finite", 14, "2007,1,1,6,60,*?,0.1,5.8,75,101325,9999,9999,310,0,0,0,9,9,9,9,nan,2.80",
       "the direccionViento is not a number: 'nan' (@:14)"},
      {"month-text", 15, "2007,enero,1,7,60,*?,0.1,5.8,75,101325,9999,9999,310,0,0,0,9,9,9,9,218,2.80",
       "the row is not hour 7 of 1/1 (@:15)"},
      {"row-after-year", 8769, "2007,1,1,1,60,*?,0.1,5.8,75,101325,9999,9999,310,0,0,0,9,9,9,9,218,2.80",
       "a row follows the 8760 hours of the year (@:8769)"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    std::vector<std::string> l = epwValido();
    if (c.nueva == nullptr)
      l.resize(c.linea - 1);
    else if (c.linea > l.size())
      l.push_back(c.nueva);
    else
      l[c.linea - 1] = c.nueva;
    const fs::path ruta = escribe(l, c.nombre);
    std::string esperado = c.mensaje;
    if (const auto at = esperado.find('@'); at != std::string::npos)
      esperado.replace(at, 1, ruta.string());
    else
      esperado += " (" + ruta.string() + ")";
    try {
      leeEpw(ruta);
      ADD_FAILURE() << "read";
    } catch (const core::FileError& e) {
      EXPECT_EQ(std::string(e.what()), esperado);
    }
    fs::remove(ruta);
  }
  EXPECT_THROW(leeEpw(fs::temp_directory_path() / "nv-clima-no-existe.epw"), core::IoError);
}

// The climate file's content: the key, the place and each series hour by hour under its name.
TEST(ClimaHorarioTest, TheClimateFileHoldsTheKeyThePlaceAndEverySeries) {
  const fs::path ruta = escribe(epwValido(), "valor");
  const core::Value v = climaHorarioComoValor("C1_peninsular", leeEpw(ruta));
  fs::remove(ruta);
  EXPECT_EQ(v.dict().at("zona"), core::Value("C1_peninsular"));
  const core::Value& sitio = v.dict().at("localizacion");
  EXPECT_EQ(sitio.dict().at("latitud"), core::Value(40.5));
  EXPECT_EQ(sitio.dict().at("altitud"), core::Value(600.0));
  for (const char* serie : {"temperaturaSeca", "temperaturaRocio", "humedadRelativa", "presionAtmosferica",
                            "radiacionInfrarrojaHorizontal", "radiacionGlobalHorizontal", "radiacionDirectaNormal",
                            "radiacionDifusaHorizontal", "direccionViento", "velocidadViento"})
    EXPECT_EQ(v.dict().at(serie).list().size(), kHorasAnno) << serie;
  EXPECT_EQ(v.dict().at("temperaturaSeca").list()[8759], core::Value(875.9));
  EXPECT_EQ(v.dict().at("direccionViento").list()[0], core::Value(218.0));
}

// A climate that cannot be read leaves no file of its key behind, not even half of one.
TEST(ClimaHorarioTest, AClimateThatCannotBeReadWritesNoFile) {
  const fs::path raiz = fs::temp_directory_path() / ("nv-climas-" + std::to_string(::getpid()));
  const fs::path epw = raiz / "epw";
  const fs::path directorio = raiz / "directorio";
  fs::remove_all(raiz);
  fs::create_directories(epw);
  std::vector<std::string> l = epwValido();
  l.resize(100);
  std::ofstream(epw / archivoEpw(kZonasClimaHorario[0]), std::ios::binary) << [&] {
    std::string texto;
    for (const std::string& linea : l) texto += linea + "\n";
    return texto;
  }();
  EXPECT_THROW(escribeClimasHorarios(epw, directorio), core::FileError);
  EXPECT_TRUE(fs::is_directory(carpetaClimasHorarios(directorio)));
  EXPECT_TRUE(fs::is_empty(carpetaClimasHorarios(directorio)));
  fs::remove_all(raiz);
}

// The disk fills while a climate file is written: the earlier file stays whole and nothing is left
// beside it.
TEST(ClimaHorarioTest, ADiskThatFillsMidWriteLeavesTheEarlierFile) {
  const fs::path raiz = fs::temp_directory_path() / ("nv-climas-lleno-" + std::to_string(::getpid()));
  const fs::path epw = raiz / "epw";
  const fs::path directorio = raiz / "directorio";
  fs::remove_all(raiz);
  fs::create_directories(epw);
  fs::create_directories(carpetaClimasHorarios(directorio));
  std::ofstream(epw / archivoEpw(kZonasClimaHorario[0]), std::ios::binary) << [] {
    std::string texto;
    for (const std::string& linea : epwValido()) texto += linea + "\n";
    return texto;
  }();
  const fs::path primero = carpetaClimasHorarios(directorio) / (std::string(kZonasClimaHorario[0]) + ".json");
  std::ofstream(primero, std::ios::binary) << "anterior";
  {
    const modeltest::DiscoLleno lleno(4096);
    EXPECT_THROW(escribeClimasHorarios(epw, directorio), core::IoError);
  }
  std::ifstream in(primero, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), "anterior");
  EXPECT_EQ(std::distance(fs::directory_iterator(carpetaClimasHorarios(directorio)), {}), 1);
  fs::remove_all(raiz);
}

}  // namespace
}  // namespace tarvo::standin
