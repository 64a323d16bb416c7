// The module tables of the building model and its load time.
#include "model/proyecto/tablas.hpp"

#include <date/tz.h>

#include <chrono>
#include <cstdio>

namespace model {
namespace {

using core::Value;

// A dictionary from pairs, keys and values both given.
Value table(std::initializer_list<std::pair<Value, Value>> rows) { return Value::makeDict(rows); }

Value inverse(const Value& t) {
  Value out = Value::makeDict();
  for (const auto& [k, v] : t.dict()) out.dict().set(v, k);
  return out;
}

// ISO 8601 in Europe/Madrid with the offset, microseconds only when there are any.
std::string madridNow() {
  auto now = std::chrono::time_point_cast<std::chrono::microseconds>(std::chrono::system_clock::now());
  auto zoned = date::make_zoned("Europe/Madrid", now);
  auto local = zoned.get_local_time();
  auto day = date::floor<date::days>(local);
  date::year_month_day ymd{day};
  date::hh_mm_ss<std::chrono::microseconds> tod{local - day};
  long offsetMinutes = static_cast<long>(zoned.get_info().offset.count() / 60);
  char buf[64];
  int n = std::snprintf(buf, sizeof buf, "%04d-%02u-%02uT%02ld:%02ld:%02ld", static_cast<int>(ymd.year()),
                        static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                        static_cast<long>(tod.hours().count()), static_cast<long>(tod.minutes().count()),
                        static_cast<long>(tod.seconds().count()));
  if (long us = static_cast<long>(tod.subseconds().count()); us != 0)
    n += std::snprintf(buf + n, sizeof buf - static_cast<std::size_t>(n), ".%06ld", us);
  char sign = offsetMinutes < 0 ? '-' : '+';
  long a = offsetMinutes < 0 ? -offsetMinutes : offsetMinutes;
  std::snprintf(buf + n, sizeof buf - static_cast<std::size_t>(n), "%c%02ld:%02ld", sign, a / 60, a % 60);
  return buf;
}

Tablas build() {
  Tablas t;
  t.diccionarioConversionCombustibleAGbgxml = table({{"Gas Natural", "NaturalGas"},
                                                     {"Gasóleo-C", "Diesel"},
                                                     {"Electricidad", "Electricity"},
                                                     {"GLP", "Propane"},
                                                     {"Carbón", "FuelOil1"},
                                                     {"Biocarburante", "Biogas"},
                                                     {"Biomasa/Renovable", "Biogas"},
                                                     {"BiomasaDens", "Biogas"}});
  // The three biomass fuels share one document word; the last of them wins on the way back.
  t.diccionarioConversionCombustibleATarvo = inverse(t.diccionarioConversionCombustibleAGbgxml);
  t.diccAzimuth = table(
      {{"Norte", 0}, {"NE", 45}, {"Este", 90}, {"SE", 135}, {"Sur", 180}, {"SO", 225}, {"Oeste", 270}, {"NO", 315}});
  t.diccOrientacion = inverse(t.diccAzimuth);
  t.diccionarioConversionTipoEdificio = table({{"Unifamiliar", "SingleFamily"},
                                               {"Bloque de Viviendas", "MultiFamily"},
                                               {"Vivienda Individual", "Unknown"},
                                               {"Edificio completo", "Office"},
                                               {"Local", "Unknown"}});
  t.diccionarioConversionActividadAGbxml =
      table({{"Administrativo en general", "General Administration"},
             {"Salas de diagnóstico", "Diagnostic Rooms"},
             {"Pabellones de exposición o ferias", "Exhibition or Fair Pavilions"},
             {"Aulas y laboratorios", "Classrooms and Laboratories"},
             {"Habitaciones de hospital", "Hospital Rooms"},
             {"Zonas comunes", "Common Areas"},
             {"Almacenes, archivos, salas técnicas y cocinas", "Warehouses, Archives, Technical Rooms, and Kitchens"},
             {"Espacios deportivos", "Sports Spaces"},
             {"Otros", "Others"}});
  t.diccionarioConversionActividadATarvo = inverse(t.diccionarioConversionActividadAGbxml);
  t.diccionarioConversionTipoLamaparaAGbxml = table({{"Incandescentes halógenas", "Incandescent halogen"},
                                                     {"Fluorescencia lineal de 26 mm", "26mm linear fluorescence"},
                                                     {"Fluorescencia lineal de 16 mm", "16mm linear fluorescence"},
                                                     {"Fluorescencia compacta", "compact fluorescence"},
                                                     {"Sodio Blanco", "White Sodium"},
                                                     {"Vapor de Mercurio", "Mercury Vapor"},
                                                     {"Halogenuros metálicos", "metal halides"},
                                                     {"Inducción", "induction"},
                                                     {"LED", "LED"}});
  t.diccionarioConversionTipoLamaparaATarvo = inverse(t.diccionarioConversionTipoLamaparaAGbxml);
  t.diccionarioTipoEquipo = table({{"ACS", "Equipo ACS"},
                                   {"calefaccion", "Equipo sólo calefacción"},
                                   {"refrigeracion", "Equipo sólo refrigeración"},
                                   {"mixto2", "Equipo mixto de calefacción y ACS"},
                                   {"climatizacion", "Equipo de calefacción y refrigeración"},
                                   {"mixto3", "Equipo mixto de calefacción, refrigeración y ACS"},
                                   {"iluminacion", "Equipos de iluminación"},
                                   {"ventilacion", "Equipos de aire primario"},
                                   {"ventiladores", "Ventiladores"},
                                   {"bombas", "Equipos de bombeo"},
                                   {"torresRefrigeracion", "Torres de refrigeración"}});
  t.ponCoordenadasAleatorias = true;
  t.ahora = madridNow();
  return t;
}

}  // namespace

std::string ahoraEnMadrid() { return madridNow(); }

const Tablas& tablas() {
  static const Tablas t = build();
  return t;
}

}  // namespace model
