// The table of the time shutters spend lowered, from the monthly factors of movable protections.
#include "tarvo/standin/persianas_bajadas.hpp"

#include <array>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <tuple>

#include "core/errors.hpp"
#include "core/numtext.hpp"
#include "tarvo/localizacion.hpp"
#include "tarvo/standin/clima_mensual.hpp"
#include "tarvo/standin/host_standin.hpp"

namespace tarvo::standin {
namespace {

// Gathers the rows of the shutter file by zone, island flag and surface, then turns each group
// into three records, one per threshold. Groups keep the order in which the file first names them,
// and the records follow it. The records are split between two tables, and the lookup by province
// picks one of them from a pair loaded on first use.
constexpr std::array<double, 3> kUmbrales{200.0, 300.0, 500.0};

// A (zone, islands, surface) in the order the file first names it, with its three thresholds' months.
struct Superficie {
  std::string zona;
  bool islas = false;
  std::string orientacion;
  std::array<std::array<double, 12>, 3> fracciones{};
  // Months read so far, 0 to 11. The factors start at zero, which is also a valid factor, so only
  // this set can tell a missing month from a month of zeros.
  std::set<std::size_t> meses;
};

}  // namespace

TablasPersianasBajadas leePersianasBajadas(const std::filesystem::path& archivo) {
  std::ifstream in(archivo);
  if (!in) throw core::IoError("cannot read the shutter data " + archivo.string());
  std::vector<Superficie> superficies;
  std::map<std::tuple<std::string, bool, std::string>, std::size_t> indice;
  std::string linea;
  std::size_t n = 0;
  while (std::getline(in, linea)) {
    ++n;
    if (!linea.empty() && linea.back() == '\r') linea.pop_back();
    // The first line is skipped as the header but still counted, so `donde` gives the true line
    // number in the file.
    if (n == 1 || linea.empty()) continue;
    const std::string donde = archivo.string() + ":" + std::to_string(n);
    const std::vector<std::string> f = campos(linea);
    if (f.size() != 6 || f[0].empty())
      throw core::FileError("a shutter row is zone, surface, month 1-12 and three factors", donde);
    const auto orientacion = orientacionDe(f[1]);
    const auto mes = core::num::parseInt(f[2]);
    if (!orientacion || !mes || *mes < 1 || *mes > 12)
      throw core::FileError("a shutter row is zone, surface, month 1-12 and three factors", donde);
    std::array<double, 3> factores{};
    for (std::size_t k = 0; k < 3; ++k) {
      const auto v = core::num::parseReal(f[3 + k]);
      // The range test is negated so that a NaN, for which both comparisons are false, is refused
      // too.
      if (!v || !(*v >= 0.0 && *v <= 1.0)) throw core::FileError("a shutter factor is a number from 0 to 1", donde);
      factores[k] = *v;
    }
    std::string zona = f[0];
    // The island mark comes off before the name is normalised: "Alfa1c" turns into "Alfa1" with
    // the flag set, then "alpha1".
    const bool islas = zona.size() > 1 && zona.back() == 'c';
    if (islas) zona.pop_back();
    if (zona.starts_with("Alfa")) zona = "alpha" + zona.substr(4);
    // The index holds positions, not pointers, because push_back may move the groups. The size
    // stored here is the position the new group takes on the next line.
    const auto [it, nueva] = indice.try_emplace({zona, islas, *orientacion}, superficies.size());
    if (nueva) superficies.push_back({.zona = zona, .islas = islas, .orientacion = *orientacion, .fracciones = {}, .meses = {}});
    Superficie& s = superficies[it->second];
    const auto m = static_cast<std::size_t>(*mes - 1);
    if (!s.meses.insert(m).second) throw core::FileError("a zone's surface and month are repeated", donde);
    for (std::size_t k = 0; k < 3; ++k) s.fracciones[k][m] = factores[k];
  }
  TablasPersianasBajadas t;
  std::set<std::string> peninsulares;
  // This needs a pass of its own: an island zone may come before its mainland namesake in the
  // file.
  for (const Superficie& s : superficies)
    if (!s.islas) peninsulares.insert(s.zona);
  for (const Superficie& s : superficies) {
    if (s.meses.size() != 12)
      throw core::FileError("the climate " + s.zona + (s.islas ? " (Canarias)" : "") + " lacks a month on " +
                                s.orientacion,
                            archivo.string());
    for (std::size_t k = 0; k < 3; ++k) {
      const PersianasBajadas r{.orientacion = s.orientacion,
                               .umbralActivacionProteccionSolar = kUmbrales[k],
                               .zonaClimatica = s.zona,
                               .fraccion = s.fracciones[k]};
      // With D3 and D3c both in the file, D3c goes to the Canary table alone and D3 to the
      // mainland one alone, so neither table has two records for one zone, surface and threshold.
      if (s.islas) t.canarias.push_back(r);
      // Zones only the islands have are theirs wherever the project is.
      if (!s.islas || !peninsulares.contains(s.zona)) t.peninsula.push_back(r);
    }
  }
  return t;
}

const std::vector<PersianasBajadas>& listadoInstanciasPersianasBajadas(std::string_view provincia) {
  // If the read throws, the static stays unset and the next call tries again.
  static const TablasPersianasBajadas t = leePersianasBajadas(dataDirectory() / "persianas-bajadas-cte.csv");
  return esProvinciaCanaria(provincia) ? t.canarias : t.peninsula;
}

const std::vector<PersianasBajadas>& Host::listadoInstanciasPersianasBajadas(std::string_view provincia) {
  return standin::listadoInstanciasPersianasBajadas(provincia);
}

}  // namespace tarvo::standin
