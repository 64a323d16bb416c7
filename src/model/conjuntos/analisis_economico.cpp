// A measure set's investment and the host's economic indicators of its measures.
#include <exception>
#include <span>
#include <string>
#include <utility>

#include "core/diagnostics.hpp"
#include "core/errors.hpp"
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

// One field of every measure, in the order of `medidas`, as a list.
Value listaDe(const std::vector<MedidaMejora*>& medidas, const MedidaMejora::H::Real& campo) {
  Value lista = Value::makeList();
  for (const MedidaMejora* m : medidas) lista.list().push_back(m->value(campo));
  return lista;
}

// A rate of the project's energy prices, in per cent, as a fraction.
double fraccion(const Proyecto& proyecto, const PreciosEnergia::H::Real& tasa) {
  const PreciosEnergia* precios = proyecto.related(Proyecto::preciosEnergia);
  if (!precios) throw core::UserDataError("Falta el dato «" + proyecto.label(Proyecto::preciosEnergia) + "»");
  return precios->at(tasa) / 100.0;
}

// The inputs are gathered in a fixed order whatever the function's: the measures' values, the
// saving, then the rates.
tarvo::ArgumentosNombrados entradas(const ConjuntoMedidaMejora& conjunto, const FuncionFinanciera& f) {
  const std::vector<MedidaMejora*> medidas = conjunto.related(ConjuntoMedidaMejora::medidas);
  std::vector<std::pair<Dato, Value>> datos;
  datos.emplace_back(Dato::Inversiones, listaDe(medidas, MedidaMejora::inversion));
  if (pide(f, Dato::Mantenimientos)) datos.emplace_back(Dato::Mantenimientos, listaDe(medidas, MedidaMejora::costeMantenimiento));
  if (pide(f, Dato::MantenimientoTotal)) {
    double total = 0.0;
    for (const MedidaMejora* m : medidas) total += m->at(MedidaMejora::costeMantenimiento);
    datos.emplace_back(Dato::MantenimientoTotal, total);
  }
  datos.emplace_back(Dato::VidasUtiles, listaDe(medidas, MedidaMejora::vidaUtil));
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
Value indicador(const ConjuntoMedidaMejora& conjunto, const FuncionFinanciera& f) {
  if (!conjunto.sePuedeCalcularAnalisisEconomico()) return Value();
  try {
    const tarvo::ArgumentosNombrados argumentos = entradas(conjunto, f);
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

Value ConjuntoMedidaMejora::tir() const { return indicador(*this, kTir); }
Value ConjuntoMedidaMejora::van() const { return indicador(*this, kVan); }
Value ConjuntoMedidaMejora::payBack() const { return indicador(*this, kPayBack); }

}  // namespace model
