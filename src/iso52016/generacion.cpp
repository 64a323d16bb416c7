// The generation step of the ISO 52016 results: reference generator and per-generator accounting.
#include "iso52016/generacion.hpp"

#include <algorithm>

#include "core/errors.hpp"
#include "core/numtext.hpp"
#include "tarvo/host.hpp"

namespace iso52016 {
namespace {

// texto(Servicio) indexes this by the enumerator's value, so the order must stay that of Servicio.
constexpr std::array<std::string_view, 3> kTextoServicio{"ACS", "Cal", "Ref"};

// The generator that stands in for the uncovered area, by service.
struct Referencia {
  const char* combustible;
  double rendimiento;  // %
};
constexpr Referencia kReferenciaCalefaccion{"Gas Natural", 92.0};
constexpr Referencia kReferenciaRefrigeracion{"Electricidad", 260.0};

// The kind text that marks a heat pump, anywhere in the generator's kind.
constexpr std::string_view kBombaDeCalor = "Bomba de Calor";

// The negated test also rejects NaN, which `areaM2 <= 0.0` would let through. The area is a
// divisor in both functions that call this.
void comprobarArea(double areaM2) {
  if (!(areaM2 > 0.0))
    throw core::UserDataError(
        "La superficie útil del edificio debe ser mayor que 0 para repartir la demanda entre sus generadores");
}

// A value that is not an object is reported like a missing member, so after one successful read
// the caller may use `object()` on it.
const core::Value& miembro(const core::Value& objeto, std::string_view nombre, const std::string& donde) {
  if (!objeto.isObject() || !objeto.object().has(nombre))
    throw core::FileError("Falta el dato «" + std::string(nombre) + "» de Tarvo", donde);
  return objeto.object().get(nombre);
}

std::optional<std::string> textoOpcional(const core::Value& v) {
  if (v.isText()) return v.text();
  if (v.isBytes()) return v.bytesData();
  return std::nullopt;
}

// Integers and reals pass directly and texts are parsed, so "92,5" reads as 92.5. Whatever else
// arrives throws with the value quoted.
double numero(const core::Value& objeto, std::string_view nombre, const std::string& donde) {
  const core::Value& v = miembro(objeto, nombre, donde);
  if (v.isInt() || v.isReal()) return v.asReal();
  if (auto t = textoOpcional(v))
    if (auto x = core::num::parseDecimal(*t)) return *x;
  throw core::FileError("El dato «" + std::string(nombre) + "» de Tarvo no es un número: «" + core::hostText(v) + "»", donde);
}

std::string texto(const core::Value& objeto, std::string_view nombre, const std::string& donde) {
  const core::Value& v = miembro(objeto, nombre, donde);
  if (auto t = textoOpcional(v)) return *t;
  throw core::FileError("El dato «" + std::string(nombre) + "» de Tarvo no es un texto: «" + core::hostText(v) + "»", donde);
}

// The first use of a fuel creates its entry at 0.0, so generators sharing a fuel add up, and
// adding 0 still leaves the fuel listed.
void anadir(PorCombustible& dicc, const std::string& combustible, double valor) { dicc[combustible] += valor; }

}  // namespace

double FactoresDelHost::emisiones(std::string_view combustible, const Ubicacion& u) const {
  return tarvo::host().coeficienteDePasoEmisiones(combustible, u.provincia, u.extrapeninsular);
}

std::array<double, 3> FactoresDelHost::energiaPrimaria(std::string_view combustible, const Ubicacion& u) const {
  return tarvo::host().coeficienteDePasoEnergiaPrimaria(combustible, u.provincia, u.extrapeninsular);
}

std::string_view texto(Servicio servicio) { return kTextoServicio[static_cast<std::size_t>(servicio)]; }

ListadoEquipos leerListadoEquipos(const core::Value& instalacion, std::string_view donde) {
  const std::string d(donde);
  ListadoEquipos l;
  l.coberturaM2 = numero(instalacion, "coberturaM2", d);
  const core::Value& listado = miembro(instalacion, "listado", d);
  if (!listado.isList() && !listado.isTuple())
    throw core::FileError("El dato «listado» de Tarvo no es una lista: «" + core::hostText(listado) + "»", d);
  for (std::size_t i = 0; i < listado.items().size(); ++i) {
    const core::Value& fila = listado.items()[i];
    // The path goes into the errors of the row: for `donde` "calefaccion", the third record is
    // "calefaccion.listado[2]".
    const std::string dg = d + ".listado[" + std::to_string(i) + "]";
    EquipoGeneracion g;
    g.tipo = texto(fila, "tipo", dg);
    g.rendimiento = numero(fila, "rendimiento", dg);
    g.combustible = texto(fila, "combustible", dg);
    g.coberturaM2 = numero(fila, "coberturaM2", dg);
    // The reads above have already thrown if the row is not an object.
    const core::HostObject& o = fila.object();
    // The name only labels messages, so a missing one or one that is not text becomes empty
    // instead of failing.
    g.nombre = o.has("nombre") ? textoOpcional(o.get("nombre")).value_or("") : "";
    // A null counts as absent in the two optional members; a value that is present must be of the
    // right kind or it throws.
    if (o.has("coberturaPorc") && !o.get("coberturaPorc").isNull()) g.coberturaPorc = numero(fila, "coberturaPorc", dg);
    if (o.has("generador") && !o.get("generador").isNull()) g.generador = texto(fila, "generador", dg);
    l.listado.push_back(std::move(g));
  }
  return l;
}

ListadoEquipos instalacionConReferencia(Servicio tipo, const ListadoEquipos& instalacionEdificio, double areaM2) {
  comprobarArea(areaM2);
  ListadoEquipos copia = instalacionEdificio;
  // The covered fraction comes from the list's own `coberturaM2`, not from a sum over its
  // generators. With 60 m² of 100, p is 0.6 and the reference generator gets 40 m² and a
  // `coberturaPorc` of 0.4.
  const double p = copia.coberturaM2 / areaM2;
  // Full or excess coverage needs no reference; the negated test makes a NaN fraction return the
  // plain copy too.
  if (!(p < 1.0)) return copia;
  const Referencia& r = tipo == Servicio::Cal ? kReferenciaCalefaccion : kReferenciaRefrigeracion;
  EquipoGeneracion g;
  g.tipo = std::string(kTipoReferencia);
  g.rendimiento = r.rendimiento;
  g.combustible = r.combustible;
  g.coberturaM2 = (1.0 - p) * areaM2;
  g.coberturaPorc = 1.0 - p;
  // The list's `coberturaM2` keeps the area covered before the addition, so passing the result
  // through this function again would add a second reference generator.
  copia.listado.push_back(std::move(g));
  return copia;
}

ResultadosServicio calculoEquiposGeneracion(double dda, const ListadoEquipos& instalacion, Servicio servicio,
                                            double areaM2, const Ubicacion& ubicacion,
                                            const FactoresDePaso& factores) {
  comprobarArea(areaM2);
  // Hot water is taken as given: area its generators leave uncovered adds no energy. Heating and
  // cooling get the reference generator first.
  const ListadoEquipos completa = servicio == Servicio::ACS
                                      ? instalacion
                                      : instalacionConReferencia(servicio, instalacion, areaM2);
  ResultadosServicio r;
  for (const EquipoGeneracion& g : completa.listado) {
    // A seasonal efficiency of 0 % would make its final energy a thousand times its demand.
    if (!(g.rendimiento > 0.0))
      throw core::UserDataError("El rendimiento estacional del generador «" + g.nombre + "» debe ser mayor que 0 (es " +
                                core::num::pyStr(g.rendimiento) + " %)");
    const double eta = g.rendimiento / 100.0;
    const double c = g.coberturaM2 / areaM2;
    const double emision = factores.emisiones(g.combustible, ubicacion);
    const std::array<double, 3> fp = factores.energiaPrimaria(g.combustible, ubicacion);
    // With dda 50, 250 % and 60 of 100 m², E = 50 / 2.5 × 0.6 = 12. For a heat pump in heating Q =
    // 1.5 × 12 = 18, and E + Q = 30 is the 60 % of the demand it serves.
    const double E = (dda / eta) * c;
    // The heat a heat pump takes from its surroundings is renewable primary energy; below 100 % it
    // takes none (a negative term would remove renewable energy no source gave).
    double Q = 0.0;
    // The match is case-sensitive. A record without `generador`, such as the reference ones added
    // above, is no heat pump.
    const bool bombaDeCalor = g.generador && g.generador->find(kBombaDeCalor) != std::string::npos;
    if (bombaDeCalor && servicio != Servicio::Ref) Q = std::max(0.0, (eta - 1.0) * E);
    // A reference generator adds 0 instead of being skipped, so each map ends up with the same
    // fuels.
    anadir(r.enFinalReal, g.combustible, g.tipo != kTipoReferencia ? E : 0.0);
    anadir(r.enFinal, g.combustible, E);
    anadir(r.enFinalRen, g.combustible, E * 0.0);
    anadir(r.enFinalNoRen, g.combustible, E * 1.0);
    anadir(r.emisiones, g.combustible, E * emision);
    // `fp` holds total, renewable and non-renewable factors in that order. Q enters the total and
    // the renewable part alike, so it leaves the non-renewable figure untouched.
    anadir(r.enPrim, g.combustible, E * fp[0] + Q);
    anadir(r.enPrimRen, g.combustible, E * fp[1] + Q);
    anadir(r.enPrimNoRen, g.combustible, E * fp[2]);
  }
  return r;
}

}  // namespace iso52016
