// Our results pipeline of a building on the rating stand-in's data and official factors.
#include "tarvo/standin/resultados_edificio.hpp"

#include <algorithm>
#include <array>

#include "core/errors.hpp"
#include "core/numtext.hpp"
#include "tarvo/cifras.hpp"
#include "tarvo/standin/calificacion.hpp"
#include "tarvo/standin/host_standin.hpp"

namespace tarvo::standin {
namespace {

using core::Value;

// Builds a building's yearly results per unit of floor area. The constructor copies the initial
// data into a record of its own, `dI`, and fills the gaps with defaults. Each service's results
// then pass through calculoResultadosParcialesEdificio, which sets the service's figures on the
// object and keeps its dictionaries by fuel in `servicios_`. The global totals and the electricity
// surplus are summed from that list, so they come after the services, and the surplus also after
// calculoContribuciones. The free functions supply the hot-water demand and the records the
// pipeline starts from.
constexpr std::string_view kElectricidad = "Electricidad";
constexpr double kTemperaturaACS = 60.0;        // °C
constexpr double kCapacidadAgua = 4.18 / 3600.0;  // kWh/(l·K)
// Mains-water temperature by winter letter (°C), as the rating stand-in has it.
constexpr std::array<std::pair<std::string_view, double>, 6> kTemperaturaRed{
    {{"alpha", 18.0}, {"A", 16.0}, {"B", 15.0}, {"C", 13.0}, {"D", 12.0}, {"E", 10.0}}};

// No value for a null, a record or an unreadable text: the caller decides whether that is an error
// (numero) or a 0 (calculoContribuciones).
std::optional<double> numeroDe(const Value& v) {
  if (v.isInt() || v.isReal()) return v.asReal();
  if (v.isText()) return core::num::parseDecimal(v.text());
  return std::nullopt;
}

// A missing attribute and an unreadable one are both a FileError; no default is put in their
// place. `donde` tells the reader of the error which record was being read.
double numero(const core::HostObject& o, std::string_view nombre, std::string_view donde) {
  if (!o.has(nombre)) throw core::FileError("Falta el dato «" + std::string(nombre) + "» de Tarvo", std::string(donde));
  const auto x = numeroDe(o.get(nombre));
  if (!x)
    throw core::FileError("El dato «" + std::string(nombre) + "» de Tarvo no es un número: «" +
                              core::hostText(o.get(nombre)) + "»",
                          std::string(donde));
  return *x;
}

// Callers divide by this figure. The negated test refuses a NaN as well as 0 and negative areas.
double area(const core::HostObject& dI) {
  const double a = numero(dI, "area", "dI");
  if (!(a > 0.0)) throw core::UserDataError("La superficie útil del edificio debe ser mayor que 0");
  return a;
}

core::ObjectPtr objeto(const char* clase, std::initializer_list<std::pair<const char*, Value>> attrs) {
  auto o = std::make_shared<core::HostObject>(clase);
  for (const auto& [n, v] : attrs) o->set(n, v);
  return o;
}

double suma(const PorCombustible& d) {
  double s = 0.0;
  for (const auto& [combustible, valor] : d) s += valor;
  return s;
}

}  // namespace

DatosEdificioResultados::DatosEdificioResultados(const Value& datosIniciales, const Value& datosGlobales)
    : ResultadosEdificio("datosEdificioResultados") {
  if (!datosIniciales.isObject())
    throw core::FileError("Los datos iniciales del edificio no son un registro de Tarvo", "datosIniciales");
  const core::HostObject& origen = datosIniciales.object();
  auto dI = std::make_shared<core::HostObject>("datosIniciales");
  // The attributes go into a new record, so the defaults set below do not add names to the
  // caller's one.
  for (const auto& [nombre, valor] : origen.attributes()) dI->set(nombre, valor);
  // A default is used only where the name is absent: an existing Q_ACS wins over consumoDiarioACS,
  // and with neither the consumption is 0.
  if (!dI->has("Q_ACS")) dI->set("Q_ACS", origen.has("consumoDiarioACS") ? origen.get("consumoDiarioACS") : Value(0.0));
  if (!dI->has("extrapeninsular"))
    dI->set("extrapeninsular", origen.has("esExtrapeninsular") ? origen.get("esExtrapeninsular") : Value(false));
  if (!dI->has("provincia")) dI->set("provincia", "");
  for (const char* grupo : {"ACS", "calefaccion", "refrigeracion"})
    if (!dI->has(grupo)) dI->set(grupo, Value(objeto("listadoEquipos", {{"listado", Value::makeList()}, {"coberturaM2", 0.0}})));
  for (const char* lista : {"sistemasIluminacion", "sistemasVentiladores", "sistemasBombas", "sistemasTorresRefrigeracion"})
    if (!dI->has(lista)) dI->set(lista, Value::makeList());
  if (!dI->has("contribuciones"))
    dI->set("contribuciones", listadoContribucionesEnergeticas());
  set("dI", Value(core::ObjectPtr(dI)));
  set("datosGlobales", datosGlobales);
  set(nombre(Cifra::ddaBrutaCal), 0.0);
  set(nombre(Cifra::ddaBrutaRef), 0.0);
}

// The net demands are the gross ones read back from this object, in the order of
// kServiciosDemanda. The zeros the constructor sets for heating and cooling stand until they are
// overwritten.
Value DatosEdificioResultados::calculoDdasNetas() {
  Value netas = Value::makeList();
  for (Servicio s : kServiciosDemanda)
    netas.list().push_back(numero(*this, nombre(*ddaBruta(s)), "datosEdificioResultados"));
  return netas;
}

// Call it once per service: a second call overwrites the service's figures, but `servicios_` keeps
// both entries and the totals add both. An unknown code throws before anything is stored.
void DatosEdificioResultados::calculoResultadosParcialesEdificio(const ResultadosParciales& r, std::string_view tipo) {
  const std::optional<Servicio> s = servicioDeCodigo(tipo);
  if (!s)
    throw core::InternalError("datosEdificioResultados.calculoResultadosParcialesEdificio: «" + std::string(tipo) +
                              "» no es un servicio de Tarvo");
  servicios_.emplace_back(std::string(tipo), r);
  set(nombre(cifra(Indicador::enFinal, *s)), suma(r.diccEnFinal));
  set(nombre(cifra(Indicador::emisiones, *s)), suma(r.diccEmisiones));
  set(nombre(cifra(Indicador::enPrim, *s)), suma(r.diccEnPrim));
  set(nombre(cifra(Indicador::enPrimRen, *s)), suma(r.diccEnPrimRen));
  set(nombre(cifra(Indicador::enPrimNoRen, *s)), suma(r.diccEnPrimNoRen));
}

// Sums power times hours over the floor area: a `potencia` of 2 with 3000 `horasFuncionamiento` on
// an area of 150 adds 2 · 3000 / 150 = 40. An empty list still records the service, with zeros,
// but the area must be valid even then.
void DatosEdificioResultados::electricidadDeSistemas(const Value& sistemas, std::string_view servicio) {
  const core::HostObject& datos = dI();
  const double superficie = area(datos);
  if (!sistemas.isList() && !sistemas.isTuple())
    throw core::FileError("Los sistemas de " + std::string(servicio) + " de Tarvo no son una lista", "dI");
  double energia = 0.0;
  for (const Value& s : sistemas.items()) {
    if (!s.isObject()) throw core::FileError("Un sistema de " + std::string(servicio) + " de Tarvo no es un registro", "dI");
    energia += numero(s.object(), "potencia", servicio) * numero(s.object(), "horasFuncionamiento", servicio) / superficie;
  }
  // Anything but a boolean true, a text or a number included, takes the mainland factors.
  const bool extrapeninsular = datos.get("extrapeninsular").isBool() && datos.get("extrapeninsular").asBool();
  const FactoresDePaso f = factoresDePaso(kElectricidad, extrapeninsular);
  const std::string e(kElectricidad);
  ResultadosParciales r;
  r.diccEnFinalReal[e] = energia;
  r.diccEnFinal[e] = energia;
  // At the final-energy stage all of the electricity counts as non-renewable; a renewable share
  // appears only in primary energy, through the factors.
  r.diccEnFinalRen[e] = 0.0;
  r.diccEnFinalNoRen[e] = energia;
  r.diccEmisiones[e] = energia * f.emisiones;
  r.diccEnPrim[e] = energia * f.total;
  // The renewable part is the total factor less the non-renewable one, so both parts add up to
  // diccEnPrim. With factors of, say, 2.4 and 2.0, an energy of 40 gives 96: 16 renewable and 80
  // not.
  r.diccEnPrimRen[e] = energia * (f.total - f.noRenovable);
  r.diccEnPrimNoRen[e] = energia * f.noRenovable;
  calculoResultadosParcialesEdificio(r, servicio);
}

void DatosEdificioResultados::calculoIluminacion(std::string_view servicio) {
  electricidadDeSistemas(dI().get("sistemasIluminacion"), servicio);
}

void DatosEdificioResultados::calculoEquiposGT(const Value& instalacion, std::string_view servicio) {
  // The installation is itself the list of systems, so it takes the same path as lighting.
  electricidadDeSistemas(instalacion, servicio);
}

// Unlike the other readers here, this one is lenient: a missing list, an entry without
// `electricidadGen` or an unreadable value adds 0. The sum is divided by the area to compare with
// the services' final energy; when it is 0 the area is not read at all.
void DatosEdificioResultados::calculoContribuciones() {
  const core::HostObject& datos = dI();
  double generada = 0.0;
  const Value& contribuciones = datos.get("contribuciones");
  if (contribuciones.isObject() && contribuciones.object().has("listado")) {
    const Value& listado = contribuciones.object().get("listado");
    if (listado.isList() || listado.isTuple())
      for (const Value& c : listado.items())
        if (c.isObject() && c.object().has("electricidadGen"))
          generada += numeroDe(c.object().get("electricidadGen")).value_or(0.0);
  }
  set(nombre(Cifra::enFinalGeneradaElectricidad), generada == 0.0 ? 0.0 : generada / area(datos));
}

// The sums start from zero on each call, so calling it again after adding a service gives the
// right totals. Generated electricity is not subtracted here.
void DatosEdificioResultados::calculoResultadosGlobalesEdificio() {
  double enFinal = 0.0, emisiones = 0.0, enPrim = 0.0, enPrimRen = 0.0, enPrimNoRen = 0.0;
  for (const auto& [servicio, r] : servicios_) {
    enFinal += suma(r.diccEnFinal);
    emisiones += suma(r.diccEmisiones);
    enPrim += suma(r.diccEnPrim);
    enPrimRen += suma(r.diccEnPrimRen);
    enPrimNoRen += suma(r.diccEnPrimNoRen);
  }
  set(nombre(Cifra::enFinal), enFinal);
  set(nombre(Cifra::emisiones), emisiones);
  set(nombre(Cifra::enPrim), enPrim);
  set(nombre(Cifra::enPrimRen), enPrimRen);
  set(nombre(Cifra::enPrimNoRen), enPrimNoRen);
}

// The surplus never goes below 0: 20 generated against 12 consumed leaves 8, against 40 leaves 0.
// If calculoContribuciones has not run, the generation counts as 0.
void DatosEdificioResultados::comprobacionConsumoEnergiaElectricaGenerada() {
  double consumida = 0.0;
  for (const auto& [servicio, r] : servicios_)
    if (const auto it = r.diccEnFinal.find(kElectricidad); it != r.diccEnFinal.end()) consumida += it->second;
  const std::string_view generadaNombre = nombre(Cifra::enFinalGeneradaElectricidad);
  const double generada = has(generadaNombre) ? numero(*this, generadaNombre, "datosEdificioResultados") : 0.0;
  set("electricidadGeneradaExcedente", std::max(0.0, generada - consumida));
}

// Heat to bring the daily litres from mains temperature to 60 °C over 365 days, per m². For 112
// litres a day in D3 (mains at 12 °C) and 150 m²: 112 · 365 · 4.18/3600 · 48 / 150 ≈ 15.19 kWh/m².
// The result holds this figure twice, then 0.
Value calculoDdaBrutaACS(const ArgumentosNombrados& argumentos) {
  auto argumento = [&](std::string_view nombre) -> const Value& {
    for (const auto& [n, v] : argumentos)
      if (n == nombre) return v;
    throw core::InternalError("calculoDdaBrutaACS: falta el argumento " + std::string(nombre));
  };
  const Value& q = argumento("Q_ACS");
  const Value& zona = argumento("zonaHE1PeninsularOExtrapeninsular");
  const std::optional<double> superficie = numeroDe(argumento("area"));
  if (!superficie || !(*superficie > 0.0))
    throw core::UserDataError("La superficie útil del edificio debe ser mayor que 0");
  const std::string textoZona = zona.isText() ? zona.text() : core::hostText(zona);
  std::optional<double> red;
  // Only the start of the zone is compared, and case matters, so "alpha3" does not match "A" and
  // at most one row fits.
  for (const auto& [letra, temperatura] : kTemperaturaRed)
    if (textoZona.starts_with(letra)) red = temperatura;
  if (!red) throw core::UserDataError("La zona climática «" + textoZona + "» no es una zona de Tarvo");
  // A null or unreadable consumption means no hot-water demand, whereas a bad area or zone is an
  // error.
  const double litros = q.isNull() ? 0.0 : numeroDe(q).value_or(0.0);
  const double sinAcumulacion = litros * 365.0 * kCapacidadAgua * (kTemperaturaACS - *red) / *superficie;
  return Value::makeTuple({sinAcumulacion, sinAcumulacion, 0.0});
}

Value datosEdificioGlobales(const Value& datosIniciales) {
  if (!datosIniciales.isObject())
    throw core::FileError("Los datos iniciales del edificio no son un registro de Tarvo", "datosIniciales");
  const core::HostObject& d = datosIniciales.object();
  // A `ventilacion` of 0.6 and an `altura` of 2.5 give 1.5; if either is missing or not a number,
  // numero throws.
  const double renh = numero(d, "ventilacion", "datosIniciales") * numero(d, "altura", "datosIniciales");
  return Value(objeto("datosEdificioGlobales", {{"renh", renh}}));
}

// Each call gives a new record with an empty list, which calculoContribuciones sums to 0.
Value listadoContribucionesEnergeticas() {
  return Value(objeto("ListadoContribucionesEnergeticas", {{"listado", Value::makeList()}}));
}

// The window is not used: the result depends on the two data values alone, and each call returns a
// new object with no services entered.
std::shared_ptr<ResultadosEdificio> Host::datosEdificioResultados(tarvo::MainWindow*, const Value& datosIniciales,
                                                                  const Value& datosGlobales) {
  return std::make_shared<DatosEdificioResultados>(datosIniciales, datosGlobales);
}

Value Host::calculoDdaBrutaACS(const ArgumentosNombrados& argumentos) { return standin::calculoDdaBrutaACS(argumentos); }

Value Host::datosEdificioGlobales(const Value& datosIniciales) { return standin::datosEdificioGlobales(datosIniciales); }

Value Host::listadoContribucionesEnergeticas() { return standin::listadoContribucionesEnergeticas(); }

}  // namespace tarvo::standin
