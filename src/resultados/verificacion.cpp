// A project's CTE 2020 verification run and read back, its mains-water temperatures and its host
// cost table as the measures' import looks it up.
#include "resultados/verificacion.hpp"

#include <algorithm>

#include "model/proyecto/datos.hpp"
#include "model/proyecto/datos_administrativos.hpp"
#include "model/proyecto/medidas.hpp"
#include "model/proyecto/proyecto.hpp"
#include "model/proyecto/tarvo.hpp"
#include "resultados/conjuntos.hpp"

namespace resultados {

using core::Value;

namespace {

using P = model::Proyecto;

struct Comprobacion {
  ComprobacionCTE comprobacion;
  const P::H::Real* valor;
  const P::H::Real* limite;
  const P::H::Bool* cumple;
};
constexpr Comprobacion kComprobaciones[] = {
    {ComprobacionCTE::HE0EnPrimNoRen, &P::CTE2020_HE0_enPrimNoRen, &P::CTE2020_HE0_enPrimNoRenLimite,
     &P::CTE2020_cumpleHE0_enPrimNoRen},
    {ComprobacionCTE::HE0EnPrimTotal, &P::CTE2020_HE0_enPrimTotal, &P::CTE2020_HE0_enPrimTotalLimite,
     &P::CTE2020_cumpleHE0_enPrimTotal},
    {ComprobacionCTE::HE0, nullptr, nullptr, &P::CTE2020_cumpleHE0},
    {ComprobacionCTE::HE1ULimite, nullptr, nullptr, &P::CTE2020_cumpleHE1_ULimite},
    {ComprobacionCTE::HE1K, &P::CTE2020_HE1_K, &P::CTE2020_HE1_KLimite, &P::CTE2020_cumpleHE1_KLimite},
    {ComprobacionCTE::HE1ControlSolar, &P::CTE2020_HE1_controlSolar, &P::CTE2020_HE1_controlSolarLimite,
     &P::CTE2020_cumpleHE1_controlSolar},
    {ComprobacionCTE::HE1Permeabilidad, nullptr, nullptr, &P::CTE2020_cumpleHE1_permeabilidadAire},
    {ComprobacionCTE::HE1CambioAire, &P::CTE2020_HE1_relacionCambioAire, &P::CTE2020_HE1_relacionCambioAireLimite,
     &P::CTE2020_cumpleHE1_relacionCambioAire},
    {ComprobacionCTE::HS1Condensaciones, nullptr, nullptr, &P::CTE2020_cumpleHS1_condensacionesIntersticiales},
    {ComprobacionCTE::HE1, nullptr, nullptr, &P::CTE2020_cumpleHE1},
    {ComprobacionCTE::CTE2020, nullptr, nullptr, &P::CTE2020_cumple},
};

// A stored figure: a number (not a flag), or none.
std::optional<double> numeroGuardado(const Value& v) {
  if (v.isNumber() && !v.isBool()) return v.asReal();
  return std::nullopt;
}

}  // namespace

VerificacionCTE2020 verificacionCTE2020(model::Proyecto& proyecto) {
  VerificacionCTE2020 v;
  v.tipoComprobacion = proyecto.value(P::CTE2020_tipoComprobacion);
  proyecto.inicializacionVariables_CTE2020();
  // HE0 reads the primary energy of the project's hourly ISO 52016 run, built on the rating's data.
  v.calificado = proyecto.tarvo().getCasoValido();
  if (v.calificado) {
    try {
      proyecto.calculoCumple_CTE2020();
    } catch (const core::UserDataError& e) {
      v.detenida = e.what();
    }
  }
  for (const Comprobacion& c : kComprobaciones) {
    ResultadoComprobacion r{c.comprobacion, model::cumplimiento(proyecto, *c.cumple)};
    // A check that did not run holds the reset's 0.0: only its verdict says anything.
    r.conCifra = c.valor && r.cumplimiento != model::Cumplimiento::SinValor;
    if (r.conCifra) {
      r.valor = numeroGuardado(proyecto.value(*c.valor));
      r.limite = numeroGuardado(proyecto.value(*c.limite));
    }
    v.comprobaciones.push_back(r);
  }
  try {
    v.justificacionK = ConMotivo<std::vector<std::string>>::de(lineasDeTextoPlano(proyecto.getCTE2020_HE1_K_justificacion()));
  } catch (const core::UserDataError& e) {
    v.justificacionK = ConMotivo<std::vector<std::string>>::sinValor(e);
  }
  // The capital of the project's province, at the height the project gives above it (none: 0 m).
  v.capital = core::hostText(proyecto.value(P::provincia));
  v.desnivel = numeroGuardado(proyecto.value(P::desnivelSobreCapitalProvincia)).value_or(0.0);
  v.temperaturasAguaDeRed = P::temperaturasAguaDeRed(v.capital, v.desnivel);
  return v;
}

std::vector<ErrorDeExportacion> erroresExportacion(model::Proyecto& proyecto) {
  const std::vector<const orm::Model*> escritosIgualmente = {
      &proyecto, proyecto.related(P::datosAdministrativos), proyecto.related(P::datosCliente),
      proyecto.related(P::datosCertificador)};
  std::vector<ErrorDeExportacion> r;
  for (const model::ErrorExportacion& e : proyecto.getErroresExportacion()) {
    ErrorDeExportacion v{.clase = e.clase->name(), .nombre = e.registro->nombreEnListados()};
    v.dejadoFuera = std::find(escritosIgualmente.begin(), escritosIgualmente.end(), e.registro) ==
                    escritosIgualmente.end();
    if (const model::ConjuntoMedidaMejora* c = e.registro->conjuntoRegistro()) v.conjunto = c->nombreEnListados();
    if (e.dependeDe) v.dependeDe = e.dependeDe->cls().name() + " «" + e.dependeDe->nombreEnListados() + "»";
    v.motivo = e.motivo;
    for (const auto& [campo, entrada] : e.errores)
      v.campos.push_back({entrada.verbose_name.empty() ? campo : entrada.verbose_name, entrada.error});
    r.push_back(std::move(v));
  }
  return r;
}

std::vector<AvisoDeExportacion> avisosExportacion(const model::Proyecto& proyecto) {
  std::vector<AvisoDeExportacion> r;
  for (const model::AvisoExportacion& a : proyecto.getAvisosExportacion())
    r.push_back({a.clase->name(), a.registro->nombreEnListados(), a.aviso});
  return r;
}

TablaDeCostes tablaDeCostes(model::Proyecto& proyecto) {
  TablaDeCostes t;
  const Value tabla = proyecto.tarvo().posicion(model::Tarvo::datosAnalisis, 2);
  t.esLista = tabla.isList() || tabla.isTuple();
  if (!t.esLista) return t;
  for (const Value& fila : tabla.items()) {
    const core::List& celdas = fila.items();
    // A whole-building measure's row names the host's new user-defined building in its first cell.
    const bool edificioCompleto = celdas.at(0) == Value("Nuevo Edificio Definido por el Usuario");
    const Value& medida = edificioCompleto ? celdas.at(1) : celdas.at(0);
    // Each row's own costs, a measure's second row too (the measure itself takes its first).
    t.filas.push_back({medida, celdas.at(1),
                       hostlib::getDatosEconomicosMedidas(Value::makeList({fila}), medida, celdas.at(1),
                                                          edificioCompleto)});
  }
  return t;
}

}  // namespace resultados
