// The monthly reference climates, read from the bundled temperature and irradiation data.
#include "tarvo/standin/clima_mensual.hpp"

#include <fstream>
#include <optional>
#include <set>
#include <tuple>
#include <vector>

#include "core/errors.hpp"
#include "core/numtext.hpp"
#include "tarvo/localizacion.hpp"

namespace tarvo::standin {
namespace {

constexpr std::size_t kSuperficies = 9;


std::optional<std::size_t> mesDe(const std::string& s) {
  const auto m = core::num::parseInt(s);
  if (!m || *m < 1 || *m > 12) return std::nullopt;
  return static_cast<std::size_t>(*m - 1);
}

// The zone of a data row as the model names it, and whether it is one of the islands' climates:
// "D3c" is the islands' D3, and their alpha winter zone is written "alpha" by the model.
std::pair<std::string, bool> zonaDe(std::string zona) {
  const bool islas = zona.size() > 1 && zona.back() == 'c';
  if (islas) zona.pop_back();
  if (zona.starts_with("Alfa")) zona = "alpha" + zona.substr(4);
  return {zona, islas};
}

// Reads the data rows of a CSV file with a header line, handing each with where it is.
template <typename Fila>
void leerFilas(const std::filesystem::path& archivo, std::size_t numCampos, Fila fila) {
  std::ifstream in(archivo);
  if (!in) throw core::IoError("cannot read the climate data " + archivo.string());
  std::string linea;
  std::size_t n = 0;
  while (std::getline(in, linea)) {
    ++n;
    if (!linea.empty() && linea.back() == '\r') linea.pop_back();
    if (n == 1 || linea.empty()) continue;
    const std::string donde = archivo.string() + ":" + std::to_string(n);
    const auto f = campos(linea);
    if (f.size() != numCampos || f[0].empty())
      throw core::FileError("a climate row has a zone and " + std::to_string(numCampos - 1) + " more fields", donde);
    fila(f, donde);
  }
}

const TablasClimas& tablas() {
  static const TablasClimas t = leeClimasMensuales(dataDirectory() / "temperatura-mensual-cte.csv",
                                                   dataDirectory() / "radiacion-mensual-cte.csv");
  return t;
}

}  // namespace

bool esProvinciaCanaria(std::string_view provincia) {
  return provincia == "Las Palmas" || provincia == "Santa Cruz de Tenerife";
}

TablasClimas leeClimasMensuales(const std::filesystem::path& temperaturas, const std::filesystem::path& radiacion) {
  TablasClimas t;
  auto tabla = [&t](bool islas) -> TablaClimas& { return islas ? t.canarias : t.peninsula; };
  // Every (zone, month) and (zone, surface, month) read, to find a missing or repeated one.
  std::set<std::tuple<std::string, bool, std::size_t>> meses;
  std::set<std::tuple<std::string, bool, std::string, std::size_t>> irradiaciones;

  leerFilas(temperaturas, 4, [&](const std::vector<std::string>& f, const std::string& donde) {
    const auto mes = mesDe(f[1]);
    const auto temperatura = core::num::parseReal(f[2]);
    if (!mes || !temperatura) throw core::FileError("a temperature row is zone, month 1-12 and a temperature", donde);
    const auto [zona, islas] = zonaDe(f[0]);
    if (!meses.emplace(zona, islas, *mes).second) throw core::FileError("a zone's month is repeated", donde);
    tabla(islas)[zona].temperatura[*mes] = *temperatura;
  });
  leerFilas(radiacion, 5, [&](const std::vector<std::string>& f, const std::string& donde) {
    const auto orientacion = orientacionDe(f[1]);
    const auto mes = mesDe(f[2]);
    const auto directa = core::num::parseReal(f[3]);
    const auto difusa = core::num::parseReal(f[4]);
    if (!orientacion || !mes || !directa || !difusa)
      throw core::FileError("an irradiation row is zone, surface, month 1-12 and two numbers", donde);
    const auto [zona, islas] = zonaDe(f[0]);
    TablaClimas& destino = tabla(islas);
    if (!destino.contains(zona)) throw core::FileError("the zone " + f[0] + " has no temperatures", donde);
    if (!irradiaciones.emplace(zona, islas, *orientacion, *mes).second)
      throw core::FileError("a zone's surface and month are repeated", donde);
    destino[zona].irradiacion[*orientacion][*mes] = *directa + *difusa;
  });
  for (bool islas : {false, true}) {
    for (const auto& [zona, clima] : tabla(islas)) {
      const std::string nombre = zona + (islas ? " (Canarias)" : "");
      for (std::size_t mes = 0; mes < 12; ++mes)
        if (!meses.contains({zona, islas, mes}))
          throw core::FileError("the climate " + nombre + " lacks the temperature of month " + std::to_string(mes + 1),
                                temperaturas.string());
      if (clima.irradiacion.size() != kSuperficies)
        throw core::FileError("the climate " + nombre + " lacks the irradiation of a surface", radiacion.string());
      for (const auto& [orientacion, valores] : clima.irradiacion)
        for (std::size_t mes = 0; mes < 12; ++mes)
          if (!irradiaciones.contains({zona, islas, orientacion, mes}))
            throw core::FileError("the climate " + nombre + " lacks the irradiation on " + orientacion + " of month " +
                                      std::to_string(mes + 1),
                                  radiacion.string());
    }
  }
  // Zones only the islands have are theirs wherever the project is.
  for (const auto& [zona, clima] : t.canarias) t.peninsula.try_emplace(zona, clima);
  return t;
}

const ClimaMensual& climaMensual(std::string_view zona, std::string_view provincia) {
  const TablaClimas& tabla = esProvinciaCanaria(provincia) ? tablas().canarias : tablas().peninsula;
  auto z = tabla.find(zona);
  if (z == tabla.end())
    throw core::UserDataError("No hay clima de referencia para la zona climática «" + std::string(zona) + "»");
  return z->second;
}

std::vector<std::string> campos(const std::string& linea) {
  std::vector<std::string> out;
  std::size_t inicio = 0;
  for (;;) {
    std::size_t pos = linea.find(',', inicio);
    out.push_back(linea.substr(inicio, pos - inicio));
    if (pos == std::string::npos) return out;
    inicio = pos + 1;
  }
}

// The data name the surfaces by compass points, the model by its orientation names. The data's
// figures were worked out with the azimuth counted from the south, east positive, while their names
// read it with east negative: a row named "E" (azimuth -90) holds the west-facing surface's figures,
// and so every eastern name the western surface's and the other way round (see data/README.md).
std::optional<std::string> orientacionDe(std::string_view s) {
  static const std::pair<const char*, const char*> kNombres[] = {
      {"HZ", "Techo"}, {"N", "Norte"}, {"NE", "NO"},  {"E", "Oeste"}, {"SE", "SO"},
      {"S", "Sur"},    {"SW", "SE"},   {"W", "Este"}, {"NW", "NE"},
  };
  for (const auto& [dato, nombre] : kNombres)
    if (s == dato) return nombre;
  return std::nullopt;
}

}  // namespace tarvo::standin
