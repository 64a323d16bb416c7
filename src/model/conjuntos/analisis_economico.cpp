// A measure set's investment and the host's economic indicators of its measures.
#include <algorithm>
#include <exception>
#include <span>
#include <string>
#include <utility>

#include "core/diagnostics.hpp"
#include "core/errors.hpp"
#include "core/numtext.hpp"
#include "model/conjuntos/conjuntos.hpp"
#include "model/proyecto/datos.hpp"
#include "model/proyecto/medidas.hpp"
#include "tarvo/host.hpp"

namespace model {
namespace {

// What a financial function of the host is handed. The measures' values go as lists in the order
// of `medidas` (position i of each list is one measure), or the maintenance as one total; the
// rates are the project's percentages as fractions.
enum class Dato {
  Inversiones,
  Mantenimientos,
  MantenimientoTotal,
  VidasUtiles,
  AhorroEconomicoAnual,
  TipoInteres,
  IncrementoPrecioEnergia
};

struct Argumento {
  const char* nombre;
  Dato dato;
};

// A financial function of the host with its named inputs in the host's order.
struct FuncionFinanciera {
  const char* nombre;
  core::Value (tarvo::Host::*llamada)(const tarvo::ArgumentosNombrados&);
  std::span<const Argumento> argumentos;
  // The payback answers "-" for an investment never repaid.
  bool guionEsNinguno = false;
};

constexpr Argumento kArgumentosTir[] = {
    {"arrayInversionInicial", Dato::Inversiones},
    {"ahorroEconomicoAnual", Dato::AhorroEconomicoAnual},
    {"tasaIncrementoPrecioEnergia", Dato::IncrementoPrecioEnergia},
    {"arrayCostesMantenimientoAnual", Dato::Mantenimientos},
    {"arrayVidaUtil", Dato::VidasUtiles},
};
constexpr Argumento kArgumentosVan[] = {
    {"inversionInicial", Dato::Inversiones},
    {"costesMantenimientoAnual", Dato::MantenimientoTotal},
    {"vidaUtil", Dato::VidasUtiles},
    {"ahorroEconomicoAnual", Dato::AhorroEconomicoAnual},
    {"tasaRetornoInversion", Dato::TipoInteres},
    {"tasaIncrementoPrecioEnergia", Dato::IncrementoPrecioEnergia},
};
constexpr Argumento kArgumentosPayBack[] = {
    {"inversionInicial", Dato::Inversiones},
    {"costesMantenimientoAnual", Dato::MantenimientoTotal},
    {"vidaUtil", Dato::VidasUtiles},
    {"ahorroEconomicoAnual", Dato::AhorroEconomicoAnual},
};

const FuncionFinanciera kTir{"tir", &tarvo::Host::tir, kArgumentosTir};
const FuncionFinanciera kVan{"van", &tarvo::Host::van, kArgumentosVan};
const FuncionFinanciera kPayBack{"payBack", &tarvo::Host::payBack, kArgumentosPayBack, true};

bool pide(const FuncionFinanciera& f, Dato dato) {
  for (const Argumento& a : f.argumentos)
    if (a.dato == dato) return true;
  return false;
}

using Costes = ConjuntoMedidaMejora::CostesAnalisis;

// The measures' values as the host's functions take them: each a list with one item a measure, in
// the measures' order, and the maintenance total.
struct Valores {
  Value inversiones = Value::makeList();
  Value mantenimientos = Value::makeList();
  Value vidasUtiles = Value::makeList();
  double mantenimientoTotal = 0.0;
};

// The measures' own values, as each measure holds them (a whole number stays whole).
Valores valoresDe(const ConjuntoMedidaMejora& conjunto) {
  Valores v;
  for (const MedidaMejora* m : conjunto.related(ConjuntoMedidaMejora::medidas)) {
    v.inversiones.list().push_back(m->value(MedidaMejora::inversion));
    v.mantenimientos.list().push_back(m->value(MedidaMejora::costeMantenimiento));
    v.vidasUtiles.list().push_back(m->value(MedidaMejora::vidaUtil));
    v.mantenimientoTotal += m->at(MedidaMejora::costeMantenimiento);
  }
  return v;
}

Valores valoresDe(const std::vector<Costes>& costes) {
  Valores v;
  for (const Costes& c : costes) {
    v.inversiones.list().push_back(*c.inversion);
    v.mantenimientos.list().push_back(*c.costeMantenimiento);
    v.vidasUtiles.list().push_back(*c.vidaUtil);
    v.mantenimientoTotal += *c.costeMantenimiento;
  }
  return v;
}

// A rate of the project's energy prices, in per cent, as a fraction.
double fraccion(const Proyecto& proyecto, const PreciosEnergia::H::Real& tasa) {
  const PreciosEnergia* precios = proyecto.related(Proyecto::preciosEnergia);
  if (!precios) throw core::UserDataError("Falta el dato «" + proyecto.label(Proyecto::preciosEnergia) + "»");
  return precios->at(tasa) / 100.0;
}

// The inputs are gathered in a fixed order whatever the function's: the measures' values, the
// saving, then the rates.
tarvo::ArgumentosNombrados entradas(const ConjuntoMedidaMejora& conjunto, const Valores& valores,
                                    const FuncionFinanciera& f) {
  std::vector<std::pair<Dato, Value>> datos;
  datos.emplace_back(Dato::Inversiones, valores.inversiones);
  if (pide(f, Dato::Mantenimientos)) datos.emplace_back(Dato::Mantenimientos, valores.mantenimientos);
  if (pide(f, Dato::MantenimientoTotal)) datos.emplace_back(Dato::MantenimientoTotal, valores.mantenimientoTotal);
  datos.emplace_back(Dato::VidasUtiles, valores.vidasUtiles);
  datos.emplace_back(Dato::AhorroEconomicoAnual, conjunto.ahorroEconomicoAnual());
  const Proyecto& proyecto = conjunto.at(ConjuntoMedidaMejora::proyecto);
  if (pide(f, Dato::TipoInteres)) datos.emplace_back(Dato::TipoInteres, fraccion(proyecto, PreciosEnergia::tipoInteres));
  if (pide(f, Dato::IncrementoPrecioEnergia))
    datos.emplace_back(Dato::IncrementoPrecioEnergia, fraccion(proyecto, PreciosEnergia::incrementoPrecioEnergia));

  tarvo::ArgumentosNombrados argumentos;
  for (const Argumento& a : f.argumentos)
    for (const auto& d : datos)
      if (d.first == a.dato) argumentos.emplace_back(a.nombre, d.second);
  return argumentos;
}

bool esGuion(const Value& v) { return (v.isText() || v.isBytes()) && core::hostText(v) == "-"; }

// An indicator is none rather than an error: a set that cannot be analysed is no fault of the
// caller's. What stopped it is logged.
template <class Precios>
Value indicador(const ConjuntoMedidaMejora& conjunto, const Precios& precios, const FuncionFinanciera& f) {
  try {
    const tarvo::ArgumentosNombrados argumentos = entradas(conjunto, valoresDe(precios), f);
    Value respuesta = (tarvo::host().*f.llamada)(argumentos);
    return f.guionEsNinguno && esGuion(respuesta) ? Value() : respuesta;
  } catch (const std::exception& e) {
    core::reportDiagnostic("No se puede calcular «" + std::string(f.nombre) + "» " + conjuntos::delConjunto(conjunto) +
                           ": " + e.what());
    return Value();
  }
}

}  // namespace

std::optional<double> ConjuntoMedidaMejora::inversion() const {
  if (!holds(medidas)) {
    core::reportDiagnostic("No se puede sumar la inversión " + conjuntos::delConjunto(*this) +
                           ": nunca ha tenido medidas");
    return std::nullopt;
  }
  double suma = 0.0;
  for (const MedidaMejora* m : related(medidas)) {
    const std::optional<double> inversion = m->get(MedidaMejora::inversion);
    if (!inversion) {
      core::reportDiagnostic("No se puede sumar la inversión " + conjuntos::delConjunto(*this) + ": falta el dato «" +
                             m->label(MedidaMejora::inversion) + "» de la medida «" +
                             core::hostText(m->value(MedidaMejora::nombre)) + "»");
      return std::nullopt;
    }
    suma += *inversion;
  }
  return suma;
}

bool ConjuntoMedidaMejora::sePuedeCalcularAnalisisEconomico() const {
  if (!holds(medidas)) return false;
  for (const MedidaMejora* m : related(medidas))
    for (const MedidaMejora::H::Real* campo :
         {&MedidaMejora::inversion, &MedidaMejora::costeMantenimiento, &MedidaMejora::vidaUtil})
      if (!m->get(*campo)) return false;
  return true;
}

namespace {

// The host's cash flows run over the whole years of the longest service life: under a year there
// is no year to analyse, and a figure (the investment alone as the net present value) would read as
// the measures' analysis. A set without measures is no such case: the host is asked about its empty
// lists.
std::optional<core::Mensaje> sinAnos(const ConjuntoMedidaMejora& conjunto, const std::vector<double>& vidas) {
  if (vidas.empty()) return std::nullopt;
  const double larga = *std::max_element(vidas.begin(), vidas.end());
  if (larga >= 1.0) return std::nullopt;
  return core::Mensaje(core::traducible("El conjunto de medidas de mejora «%s» no tiene análisis económico: su vida "
                                        "útil, %s años, no llega a un año, y la TIR, el VAN y el plazo de retorno se "
                                        "calculan año a año."),
                       {core::hostText(conjunto.value(ConjuntoMedidaMejora::nombre)), core::num::textoHost(larga)});
}

// Every value given: the host's functions take no measure without its three.
bool completos(const std::vector<Costes>& costes) {
  return std::all_of(costes.begin(), costes.end(),
                     [](const Costes& c) { return c.vidaUtil && c.inversion && c.costeMantenimiento; });
}

std::vector<double> vidasDe(const std::vector<Costes>& costes) {
  std::vector<double> vidas;
  for (const Costes& c : costes) vidas.push_back(*c.vidaUtil);
  return vidas;
}

Value indicadorDeSusMedidas(const ConjuntoMedidaMejora& conjunto, const FuncionFinanciera& f) {
  if (!conjunto.sePuedeCalcularAnalisisEconomico() || conjunto.sinAnosDeAnalisis()) return Value();
  return indicador(conjunto, conjunto, f);
}

Value indicadorCon(const ConjuntoMedidaMejora& conjunto, const std::vector<Costes>& costes,
                   const FuncionFinanciera& f) {
  if (!completos(costes) || sinAnos(conjunto, vidasDe(costes))) return Value();
  return indicador(conjunto, costes, f);
}

}  // namespace

std::optional<core::Mensaje> ConjuntoMedidaMejora::sinAnosDeAnalisis() const {
  if (!sePuedeCalcularAnalisisEconomico()) return std::nullopt;
  std::vector<double> vidas;
  for (const MedidaMejora* m : related(medidas)) vidas.push_back(m->at(MedidaMejora::vidaUtil));
  return sinAnos(*this, vidas);
}

std::optional<core::Mensaje> ConjuntoMedidaMejora::sinAnosDeAnalisisConCostes(
    const std::vector<CostesAnalisis>& costes) const {
  if (!completos(costes)) return std::nullopt;
  return sinAnos(*this, vidasDe(costes));
}

Value ConjuntoMedidaMejora::tir() const { return indicadorDeSusMedidas(*this, kTir); }
Value ConjuntoMedidaMejora::van() const { return indicadorDeSusMedidas(*this, kVan); }
Value ConjuntoMedidaMejora::payBack() const { return indicadorDeSusMedidas(*this, kPayBack); }
Value ConjuntoMedidaMejora::tirConCostes(const std::vector<CostesAnalisis>& costes) const {
  return indicadorCon(*this, costes, kTir);
}
Value ConjuntoMedidaMejora::vanConCostes(const std::vector<CostesAnalisis>& costes) const {
  return indicadorCon(*this, costes, kVan);
}
Value ConjuntoMedidaMejora::payBackConCostes(const std::vector<CostesAnalisis>& costes) const {
  return indicadorCon(*this, costes, kPayBack);
}

}  // namespace model
