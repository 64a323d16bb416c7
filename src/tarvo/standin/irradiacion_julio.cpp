// The July irradiation table, read from the bundled reference-climate data.
#include "tarvo/standin/irradiacion_julio.hpp"

#include <fstream>
#include <optional>
#include <vector>

#include "core/errors.hpp"
#include "core/numtext.hpp"
#include "tarvo/localizacion.hpp"
#include "tarvo/standin/clima_mensual.hpp"
#include "tarvo/standin/host_standin.hpp"

namespace tarvo {
namespace {

const TablasIrradiacion& tablas() {
  // Loaded on first use. If the read throws, the static stays uninitialised and the next call
  // tries again.
  static const TablasIrradiacion t = leeIrradiacionJulio(dataDirectory() / "radiacion-julio-cte.csv");
  return t;
}

}  // namespace

// Splits the rows into two tables by the zone's suffix. A repeated zone and orientation keeps the
// last row's sum. The final fill works on whole zones: a mainland zone that lacks an orientation
// does not borrow it from the islands.
TablasIrradiacion leeIrradiacionJulio(const std::filesystem::path& archivo) {
  std::ifstream in(archivo);
  if (!in) throw core::IoError("cannot read the irradiation table " + archivo.string());
  TablasIrradiacion t;
  std::string linea;
  std::size_t n = 0;
  while (std::getline(in, linea)) {
    // Counted before any row is skipped, so `donde` gives the real line of the file. The first
    // line is the header.
    ++n;
    // Done before the empty-line test, so a blank line ending in CR LF is skipped too.
    if (!linea.empty() && linea.back() == '\r') linea.pop_back();
    if (n == 1 || linea.empty()) continue;
    const std::string donde = archivo.string() + ":" + std::to_string(n);
    const auto f = standin::campos(linea);
    if (f.size() != 5) throw core::FileError("an irradiation row has five fields", donde);
    const auto orientacion = standin::orientacionDe(f[1]);
    const auto directa = core::num::parseReal(f[3]);
    const auto difusa = core::num::parseReal(f[4]);
    // The empty-zone test also protects `zona.back()` below, which is undefined on an empty
    // string.
    if (f[0].empty() || !orientacion || f[2] != "7" || !directa || !difusa)
      throw core::FileError("an irradiation row is zone, orientation, 7 and two numbers", donde);
    std::string zona = f[0];
    // "C3c" goes to the islands' table as "C3", and "Alfa3c" as "alpha3".
    const bool islas = zona.back() == 'c';
    if (islas) zona.pop_back();
    // The islands' alpha winter zone is written "alpha" by the model.
    if (zona.starts_with("Alfa")) zona = "alpha" + zona.substr(4);
    (islas ? t.canarias : t.peninsula)[zona][*orientacion] = *directa + *difusa;
  }
  // Zones only the islands have are theirs wherever the project is.
  for (const auto& [zona, fila] : t.canarias) t.peninsula.try_emplace(zona, fila);
  return t;
}

// The reference points into the static tables, so it stays valid until the program ends.
const TablaIrradiacion& diccionarioIrradiacionJulio(std::string_view provincia) {
  return standin::esProvinciaCanaria(provincia) ? tablas().canarias : tablas().peninsula;
}

double irradiacionJulio(std::string_view zona, std::string_view orientacion, std::string_view provincia) {
  const TablaIrradiacion& tabla = diccionarioIrradiacionJulio(provincia);
  // Looked up with `find`, so an unknown zone becomes an error instead of a zero.
  auto z = tabla.find(zona);
  if (z == tabla.end())
    throw core::UserDataError("No hay irradiación solar de julio para la zona climática «" + std::string(zona) + "»");
  auto o = z->second.find(orientacion);
  if (o == z->second.end())
    throw core::UserDataError("No hay irradiación solar de julio para la orientación «" + std::string(orientacion) +
                              "»");
  return o->second;
}

double standin::Host::irradiacionJulio(std::string_view zona, std::string_view orientacion,
                                       std::string_view provincia) {
  // Qualified because the bare name would call this member again.
  return tarvo::irradiacionJulio(zona, orientacion, provincia);
}

}  // namespace tarvo
