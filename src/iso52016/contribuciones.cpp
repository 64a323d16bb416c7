// The net yield of the building's energy contributions and the primary energy it corrects.
#include "iso52016/contribuciones.hpp"

#include <array>
#include <optional>
#include <string_view>

#include "core/errors.hpp"
#include "core/numtext.hpp"

namespace iso52016 {
namespace {

// How a member enters the yield: per m² of area, or as a percent of a gross demand.
enum class Modo { PorArea, PorcentajeACS, PorcentajeCal };

struct Termino {
  std::string_view miembro;
  const char* etiqueta;  // for the message when it cannot be read
  Modo modo;
  double signo;
};

constexpr std::array<Termino, 6> kTerminos{{
    {"electricidadGen", "la electricidad generada", Modo::PorArea, 1.0},
    {"calorRecupCal", "el calor recuperado para calefacción", Modo::PorArea, 1.0},
    {"calorRecupACS", "el calor recuperado para ACS", Modo::PorArea, 1.0},
    {"porcACS", "el porcentaje de la demanda de ACS cubierto", Modo::PorcentajeACS, 1.0},
    {"porcCal", "el porcentaje de la demanda de calefacción cubierto", Modo::PorcentajeCal, 1.0},
    {"enConsum", "la energía consumida", Modo::PorArea, -1.0},
}};

// The number a member holds: none when it holds nothing; the member's text when it cannot be read.
struct Lectura {
  std::optional<double> numero;
  bool ilegible = false;
};

Lectura leer(const core::Value& v) {
  if (v.isNull()) return {};
  if (v.isInt() || v.isReal()) return {v.asReal()};
  if (v.isText() || v.isBytes()) {
    const std::string t = v.isText() ? v.text() : v.bytesData();
    // An empty text is a datum the user left blank.
    if (t.find_first_not_of(" \t") == std::string::npos) return {};
    if (auto x = core::num::parseDecimal(t)) return {x};
  }
  return {std::nullopt, true};
}

}  // namespace

RendimientoContribuciones rendimientoContribuciones(const core::Value& listado, double areaM2, double ddaBrutaACS,
                                                    double ddaBrutaCal) {
  RendimientoContribuciones r;
  if (listado.isNull()) return r;
  if (!listado.isList() && !listado.isTuple())
    throw core::FileError("Las contribuciones energéticas de Tarvo no son una lista: «" + core::hostText(listado) + "»",
                          "contribuciones.listado");
  const core::List& contribuciones = listado.items();
  if (!contribuciones.empty() && !(areaM2 > 0.0))
    throw core::UserDataError(
        "La superficie útil del edificio debe ser mayor que 0 para repartir sus contribuciones energéticas");
  for (std::size_t i = 0; i < contribuciones.size(); ++i) {
    const core::Value& k = contribuciones[i];
    if (!k.isObject())
      throw core::FileError("La contribución energética " + std::to_string(i + 1) + " de Tarvo no es un registro: " +
                                "«" + core::hostText(k) + "»",
                            "contribuciones.listado[" + std::to_string(i) + "]");
    double neto = 0.0;
    for (const Termino& t : kTerminos) {
      if (!k.object().has(t.miembro)) continue;
      const Lectura l = leer(k.object().get(t.miembro));
      if (l.ilegible) {
        r.avisos.push_back("No se ha tenido en cuenta " + std::string(t.etiqueta) + " de la contribución energética " +
                           std::to_string(i + 1) + ": no es un número («" + core::hostText(k.object().get(t.miembro)) +
                           "»)");
        continue;
      }
      if (!l.numero) continue;
      switch (t.modo) {
        case Modo::PorArea: neto += t.signo * (*l.numero / areaM2); break;
        case Modo::PorcentajeACS: neto += t.signo * (*l.numero * ddaBrutaACS / 100.0); break;
        case Modo::PorcentajeCal: neto += t.signo * (*l.numero * ddaBrutaCal / 100.0); break;
      }
    }
    r.total += neto;
  }
  return r;
}

EnergiaPrimaria correccionEnergiaPrimaria(EnergiaPrimaria energia, const RendimientoContribuciones& rendimiento) {
  if (!(rendimiento.total > 0.0)) return energia;
  energia.enPrim += rendimiento.total;
  energia.enPrimRen += rendimiento.total;
  return energia;
}

}  // namespace iso52016
