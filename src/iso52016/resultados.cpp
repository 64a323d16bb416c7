// The results record of an ISO 52016 run: the host's pipeline, step by step, on the run's demands.
#include "iso52016/resultados.hpp"

#include <array>
#include <string>

#include "core/errors.hpp"
#include "core/numtext.hpp"
#include "iso52016/contribuciones.hpp"
#include "tarvo/cifras.hpp"
#include "tarvo/host.hpp"

namespace iso52016 {
namespace {

using core::Value;
using tarvo::Cifra;

// Used as the place in error messages, so that a failed figure points to this record.
constexpr std::string_view kClase = "DatosEdificioResultadosISO52016";

// Only an absent member throws here. A null one is returned as it is, and numero rejects it if a
// number is needed.
const Value& miembro(const core::HostObject& o, std::string_view nombre, std::string_view donde) {
  if (!o.has(nombre)) throw core::FileError("Falta el dato «" + std::string(nombre) + "» de Tarvo", std::string(donde));
  return o.get(nombre);
}

// Takes numbers and texts that parse as decimals. Null, bytes and other types are a FileError, so
// a host figure that is missing never passes as zero.
double numero(const Value& v, std::string_view nombre, std::string_view donde) {
  if (v.isInt() || v.isReal()) return v.asReal();
  if (v.isText())
    if (const auto x = core::num::parseDecimal(v.text())) return *x;
  throw core::FileError("El dato «" + std::string(nombre) + "» de Tarvo no es un número: «" + core::hostText(v) + "»",
                        std::string(donde));
}

double numero(const core::HostObject& o, std::string_view nombre, std::string_view donde) {
  return numero(miembro(o, nombre, donde), nombre, donde);
}

// A figure of the pipeline object; its failures name the results record.
double cifra(const core::HostObject& o, Cifra c) { return numero(o, tarvo::nombre(c), kClase); }

// The three values a host step must give; InternalError naming the step otherwise.
std::array<double, 3> tres(const Value& v, std::string_view paso) {
  const std::string donde = std::string(kClase) + ".calculoIndicadoresEnergeticos";
  // A wrong shape is an InternalError, since a host step broke its contract; an element that is
  // not a number is a FileError from numero.
  if (!(v.isList() || v.isTuple()) || v.items().size() != 3)
    throw core::InternalError(donde + ": " + std::string(paso) + " no ha dado tres valores: " + core::hostText(v));
  std::array<double, 3> out{};
  for (std::size_t i = 0; i < 3; ++i) out[i] = numero(v.items()[i], paso, donde);
  return out;
}

// Null or any value that is not a list or tuple counts as having no systems, so its step is
// skipped.
bool tieneElementos(const Value& v) { return (v.isList() || v.isTuple()) && !v.items().empty(); }

// Pairs this module's per-service results with the names the host's pipeline expects. Designated
// initialisers must keep the order in which the target type declares its members.
tarvo::ResultadosParciales parciales(const ResultadosServicio& r) {
  return {.diccEnFinalReal = r.enFinalReal,
          .diccEnFinal = r.enFinal,
          .diccEnFinalRen = r.enFinalRen,
          .diccEnFinalNoRen = r.enFinalNoRen,
          .diccEmisiones = r.emisiones,
          .diccEnPrim = r.enPrim,
          .diccEnPrimRen = r.enPrimRen,
          .diccEnPrimNoRen = r.enPrimNoRen};
}

[[noreturn]] void llamadoPorError(std::string_view metodo) {
  throw core::InternalError("Se ha llamado al método " + std::string(metodo));
}

}  // namespace

// The whole calculation runs in the constructor, so an object that exists is complete and a
// failure leaves none. The gross demands are set before the indicators are worked out, because
// later steps read them back from the host's object.
DatosEdificioResultadosISO52016::DatosEdificioResultadosISO52016(const Value& datosIniciales,
                                                                 const Value& datosGlobales, double ddaBrutaCal,
                                                                 double ddaBrutaRef) {
  tarvo::Host& host = tarvo::host();
  base_ = host.datosEdificioResultados(host.mainWindow(), datosIniciales, datosGlobales);
  // Must come before the first use of the pipeline object, which all the lines below dereference.
  if (!base_) throw core::InternalError(std::string(kClase) + ": el host no ha creado la cadena de resultados");
  base_->set(tarvo::nombre(Cifra::ddaBrutaCal), ddaBrutaCal);
  base_->set(tarvo::nombre(Cifra::ddaBrutaRef), ddaBrutaRef);
  calculoIndicadoresEnergeticos();
  base_->comprobacionConsumoEnergiaElectricaGenerada();
}

// These readers keep no copy: each call takes the current figure from the host's object, so after
// the contributions' correction they give the corrected values.
double DatosEdificioResultadosISO52016::ddaBrutaCal() const { return cifra(*base_, Cifra::ddaBrutaCal); }
double DatosEdificioResultadosISO52016::ddaBrutaRef() const { return cifra(*base_, Cifra::ddaBrutaRef); }
double DatosEdificioResultadosISO52016::enPrim() const { return cifra(*base_, Cifra::enPrim); }
double DatosEdificioResultadosISO52016::enPrimRen() const { return cifra(*base_, Cifra::enPrimRen); }
double DatosEdificioResultadosISO52016::enPrimNoRen() const { return cifra(*base_, Cifra::enPrimNoRen); }

// The gross demands are handed to the constructor, so the steps that would work them out must not
// run; calling one throws an InternalError with its name.
void DatosEdificioResultadosISO52016::calculoDdasBrutas() const { llamadoPorError("calculoDdasBrutas"); }
void DatosEdificioResultadosISO52016::calculoDdasBrutasPorVentilacion() const {
  llamadoPorError("calculoDdasBrutasPorVentilacion");
}
void DatosEdificioResultadosISO52016::calculoExperimentoFinal() const { llamadoPorError("calculoExperimentoFinal"); }

// Runs the pipeline in order of dependence: hot water demand, net demands, equipment per service,
// lighting and auxiliary systems, contributions, building totals and finally the primary energy
// correction. Results pass from step to step through the host's object, so moving a step can make
// it read figures not yet written.
void DatosEdificioResultadosISO52016::calculoIndicadoresEnergeticos() {
  const core::HostObject& dI = base_->dI();
  tarvo::Host& host = tarvo::host();

  const std::array<double, 3> acs =
      tres(host.calculoDdaBrutaACS({{"Q_ACS", miembro(dI, "Q_ACS", "dI")},
                                    {"instalacionACS", miembro(dI, "ACS", "dI")},
                                    {"zonaHE1PeninsularOExtrapeninsular",
                                     miembro(dI, "zonaHE1PeninsularOExtrapeninsular", "dI")},
                                    {"area", miembro(dI, "area", "dI")}}),
           "calculoDdaBrutaACS");
  // The host gives the three figures by position only, so the indices here must follow its order.
  base_->set(tarvo::nombre(Cifra::ddaBrutaACS), acs[0]);
  base_->set(tarvo::nombre(Cifra::ddaBrutaACS_sinAcumulacion), acs[1]);
  base_->set(tarvo::nombre(Cifra::ddaBrutaACS_acumulacion), acs[2]);

  const std::array<double, 3> netas = tres(base_->calculoDdasNetas(), "calculoDdasNetas");
  // The order is hot water, heating, cooling, and the same indices choose the service in the
  // equipment calls below.
  base_->set(tarvo::nombre(Cifra::ddaNetaACS), netas[0]);
  base_->set(tarvo::nombre(Cifra::ddaNetaCal), netas[1]);
  base_->set(tarvo::nombre(Cifra::ddaNetaRef), netas[2]);

  calculoEquiposGeneracion(netas[0], miembro(dI, "ACS", "dI"), Servicio::ACS);
  calculoEquiposGeneracion(netas[1], miembro(dI, "calefaccion", "dI"), Servicio::Cal);
  calculoEquiposGeneracion(netas[2], miembro(dI, "refrigeracion", "dI"), Servicio::Ref);

  // The member must exist even when the building has no lighting systems: an empty list skips the
  // step, an absent member throws.
  if (tieneElementos(miembro(dI, "sistemasIluminacion", "dI"))) base_->calculoIluminacion("Ilum");
  struct EquiposGT {
    const char* miembro;
    const char* servicio;
  };
  // Each row ties a member of the initial data to the service name its results go under. All three
  // kinds use the same host step and are skipped when empty.
  for (const EquiposGT& gt : {EquiposGT{"sistemasVentiladores", "Ventiladores"}, EquiposGT{"sistemasBombas", "Bombas"},
                              EquiposGT{"sistemasTorresRefrigeracion", "TorresRef"}}) {
    const Value& sistemas = miembro(dI, gt.miembro, "dI");
    if (tieneElementos(sistemas)) base_->calculoEquiposGT(sistemas, gt.servicio);
  }

  base_->calculoContribuciones();
  base_->calculoResultadosGlobalesEdificio();
  // Comes last because it reads the building's primary energy figures and writes them over. It
  // must run once: a second pass would correct figures already corrected.
  correcionEnergiaPrimariaRenovableYTotalDeLasContribuciones();
}

// Works out one service from its net demand: reads the equipment from the installation, calculates
// with the host's factors, and hands the partial results back to the host under the service's
// text.
void DatosEdificioResultadosISO52016::calculoEquiposGeneracion(double dda, const Value& instalacion,
                                                               Servicio servicio) {
  const core::HostObject& dI = base_->dI();
  const std::string servicioTexto(texto(servicio));
  const Value& extrapeninsular = miembro(dI, "extrapeninsular", "dI");
  const Value& provincia = miembro(dI, "provincia", "dI");
  // Only a true boolean marks the building as outside the mainland; a 1 or a text counts as false.
  // A province that is not text is turned into one instead of failing.
  const Ubicacion ubicacion{.provincia = provincia.isText() ? provincia.text() : core::hostText(provincia),
                            .extrapeninsular = extrapeninsular.isBool() && extrapeninsular.asBool()};
  const ListadoEquipos equipos = leerListadoEquipos(instalacion, "dI." + servicioTexto);
  // The namespace is needed: without it the name would find this method, which hides the free
  // function.
  const ResultadosServicio r =
      iso52016::calculoEquiposGeneracion(dda, equipos, servicio, numero(dI, "area", "dI"), ubicacion, FactoresDelHost());
  base_->calculoResultadosParcialesEdificio(parciales(r), servicioTexto);
}

void DatosEdificioResultadosISO52016::correcionEnergiaPrimariaRenovableYTotalDeLasContribuciones() {
  const core::HostObject& dI = base_->dI();
  const Value& contribuciones = miembro(dI, "contribuciones", "dI");
  // The contributions member is required, but its list is not: without one a null value is passed
  // on.
  const Value listado = contribuciones.isObject() && contribuciones.object().has("listado")
                            ? contribuciones.object().get("listado")
                            : Value();
  // Uses the gross demands of hot water and heating, not the net ones the equipment was calculated
  // with.
  const RendimientoContribuciones r =
      rendimientoContribuciones(listado, numero(dI, "area", "dI"), cifra(*base_, Cifra::ddaBrutaACS), ddaBrutaCal());
  // All the warnings go into one message, so the user sees every unreadable contribution at once.
  // It is thrown before anything is written, so no figure is left half corrected.
  if (!r.avisos.empty()) {
    std::string mensaje = "No se pueden leer las contribuciones energéticas del edificio:";
    for (const std::string& a : r.avisos) mensaje += "\n- " + a;
    throw core::UserDataError(mensaje);
  }
  // Both figures are read before either is overwritten, so the correction works on a matching
  // pair. The non-renewable figure is not written here and stays as the host's steps left it.
  const EnergiaPrimaria e = correccionEnergiaPrimaria({.enPrim = enPrim(), .enPrimRen = enPrimRen()}, r);
  base_->set(tarvo::nombre(Cifra::enPrim), e.enPrim);
  base_->set(tarvo::nombre(Cifra::enPrimRen), e.enPrimRen);
}

core::Value BaseResultadosTarvo::construye(const Value& datosIniciales, const Value& datosGlobales,
                                          const DemandasBrutasISO52016& demandas) {
  // The demands arrive already signed, cooling with its sign changed by repartoMensual or
  // demandasHorarias, and go on unchanged. The object lasts only for this expression; what the
  // caller keeps is the value taken from it.
  return DatosEdificioResultadosISO52016(datosIniciales, datosGlobales, demandas.ddaBrutaCal, demandas.ddaBrutaRef)
      .valor();
}

}  // namespace iso52016
