// The hourly reference climates: our reader of their EnergyPlus weather (EPW) files and the hourly
// climate files of the ISO 52016 calculation written from them.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/value.hpp"

namespace tarvo::standin {

inline constexpr std::size_t kHorasAnno = 8760;

// One reference climate, hour by hour: each series holds 8760 values from hour 0 of 1 January (the
// file's row of hour 1, which ends at 01:00), without 29 February.
struct ClimaHorario {
  // The LOCATION line.
  std::string nombre;
  double latitud = 0.0;      // degrees, north positive
  double longitud = 0.0;     // degrees, east positive
  double zonaHoraria = 0.0;  // hours from UTC
  double altitud = 0.0;      // m
  std::vector<double> temperaturaSeca;                // dry bulb, °C
  std::vector<double> temperaturaRocio;               // dew point, °C
  std::vector<double> humedadRelativa;                // %
  std::vector<double> presionAtmosferica;             // Pa
  std::vector<double> radiacionInfrarrojaHorizontal;  // W·h/m²
  std::vector<double> radiacionGlobalHorizontal;      // W·h/m²
  std::vector<double> radiacionDirectaNormal;         // W·h/m²
  std::vector<double> radiacionDifusaHorizontal;      // W·h/m²
  std::vector<double> direccionViento;                // degrees from north, clockwise
  std::vector<double> velocidadViento;                // m/s
};

// Reads an EPW file: the LOCATION line, the header up to DATA PERIODS, then 8760 hourly rows of one
// year in order (month, day, hour 1 to 24; no 29 February) and nothing after them. FileError naming
// the file and line for a row missing, out of order, short of fields or with a field that is not a
// finite number; IoError for a file that cannot be read.
ClimaHorario leeEpw(const std::filesystem::path& archivo);

// The EPW file of a climate-zone key among the reference climates: "D3_peninsular" is
// "D3_peninsula.epw", "D3_extrapeninsular" "D3_canarias.epw" (the islands' reference climate) and
// "alpha3_extrapeninsular" "alpha3_canarias.epw". InternalError for a text that is not a key.
std::string archivoEpw(std::string_view zona);

// The content of a climate's hourly climate file: a map of "zona" (the key), "localizacion" (a map
// of "nombre", "latitud", "longitud", "zonaHoraria", "altitud") and one list of 8760 numbers per
// series, named as the members above.
core::Value climaHorarioComoValor(std::string_view zona, const ClimaHorario& clima);

// Writes the hourly climate file of every key (`carpetaClimasHorarios(directorioActual)/<key>.json`)
// from the EPW files in `carpetaEpw`, making the folders as needed. Each file appears whole or not
// at all (core::escribeArchivoSeguro).
void escribeClimasHorarios(const std::filesystem::path& carpetaEpw, const std::filesystem::path& directorioActual);

}  // namespace tarvo::standin
