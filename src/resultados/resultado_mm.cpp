// The result of a rated measure set, from the model's figures of the set and of its project.
#include "resultados/resultado_mm.hpp"

#include <string>

#include "addon/conjuntos_complemento.hpp"
#include "addon/estado.hpp"
#include "core/numtext.hpp"
#include "model/conjuntos/conjuntos.hpp"
#include "model/proyecto/medidas.hpp"
#include "model/proyecto/proyecto.hpp"
#include "resultados/figuras.hpp"
#include "resultados/medidas.hpp"

namespace resultados {
namespace {

using core::Value;
using model::ConjuntoMedidaMejora;

ClaseConjunto claseDe(const ConjuntoMedidaMejora& conjunto) {
  if (const addon::ConjuntoComplemento* c = addon::comoConjuntoComplemento(&conjunto))
    return c->premium() ? ClaseConjunto::Premium
           : c->tieneProductos() ? ClaseConjunto::EdificioCompleto
                                 : ClaseConjunto::Normal;
  return model::conjuntos::comparaPorElementos(conjunto) ? ClaseConjunto::EdificioCompleto : ClaseConjunto::Normal;
}

// An indicator as the host answers it: a number, a text holding one, or none (a text that holds no
// number is kept as the reason).
Cifra indicadorHost(const Value& v) {
  if (v.isNull()) return Cifra::de(std::nullopt);
  if (v.isInt() || v.isReal()) return Cifra::de(v.asReal());
  const std::string texto = core::hostText(v);
  if (const std::optional<double> x = core::num::parseReal(texto)) return Cifra::de(*x);
  return Cifra::sinValor(texto);
}

// A rated building's emissions and primary energy into the result.
void ponDespues(ResultadoMM& r, const FigurasEdificio& f) {
  r.notaEmisGlobales = f.notaEmisiones;
  r.emisiones = f.emisiones;
  r.notaEnPrimNoRen = f.notaEnPrimNoRen;
  r.enPrimNoRen = f.enPrimNoRen;
}

void ponAntes(ResultadoMM& r, const model::Proyecto* proyecto) {
  if (!proyecto) return;
  try {
    const FigurasEdificio f = figurasDe(proyecto->resultados());
    r.notaEmisionesAntes = f.notaEmisiones;
    r.emisionesAntes = f.emisiones;
  } catch (const core::Error&) {
    // A project not rated yet has no figures before the measures.
  }
}

// A figure's reduction by the model's rule: (base − improved) × 100 / base, rounded to `decimales`
// halves away from zero, 0 when the base is 0 or below.
Cifra reduccion(const std::optional<double>& base, const std::optional<double>& mejorada, int decimales,
                const std::string& falta) {
  if (!base || !mejorada) return Cifra::sinValor(falta, core::ErrorKind::File);
  if (!(*base > 0.0)) return Cifra::de(0.0);
  return Cifra::calcula([&] { return core::num::pyRound((*base - *mejorada) * 100.0 / *base, decimales); });
}

ResultadoMM premium(const addon::ConjuntoComplemento& conjunto, ResultadoMM r) {
  const Value mejorados = conjunto.value(addon::ConjuntoComplemento::resultado);
  const FigurasEdificio despues = figurasDe(mejorados);
  ponDespues(r, despues);
  const std::string de = model::conjuntos::delConjunto(conjunto);
  const model::Proyecto* base = nullptr;
  std::string sinBase;
  try {
    base = addon::estado().proyectoAuxiliar;
    if (!base) sinBase = "El complemento no tiene el proyecto con el que comparar " + de;
  } catch (const core::Error& e) {
    sinBase = e.what();
  }
  ponAntes(r, base);
  const auto sinValor = [&](Cifra& c, const std::string& motivo) { c = Cifra::sinValor(motivo); };
  for (Cifra* c : {&r.inversion, &r.tir, &r.vanTeorico, &r.payBack})
    sinValor(*c, "Tarvo guarda las medidas " + de + ", que es premium");
  for (Cifra* c : {&r.superficieEnvolventeRehabilitada, &r.porcentajeEnvolventeRehabilitada,
                   &r.superficieEnvolventeOpacaRehabilitada, &r.porcentajeEnvolventeOpacaRehabilitada})
    sinValor(*c, "Tarvo guarda la envolvente que rehabilita " + de + ", que es premium");
  if (!base) {
    for (Cifra* c : {&r.porcAhorroDdaCal, &r.porcAhorroDdaRef, &r.porcAhorroDdaNetaCal, &r.porcAhorroDdaNetaRef,
                     &r.porcReduccionEnPrimNoRen, &r.porcReduccionEnPrimNoRenCal, &r.porcReduccionEnPrimNoRenRef,
                     &r.ahorroEnPrimNoRen, &r.costeEnergeticoAnual, &r.costeEnergeticoRealAnual,
                     &r.ahorroEconomicoAnualTeorico, &r.ahorroEconomicoRealAnual})
      sinValor(*c, sinBase);
    return r;
  }
  FigurasEdificio antes;
  try {
    antes = figurasDe(base->resultados());
  } catch (const core::Error&) {
  }
  const std::string falta = "Faltan cifras de los resultados " + de + " o del proyecto";
  r.porcAhorroDdaCal = reduccion(antes.ddaBrutaCal, despues.ddaBrutaCal, 2, falta);
  r.porcAhorroDdaRef = reduccion(antes.ddaBrutaRef, despues.ddaBrutaRef, 2, falta);
  r.porcAhorroDdaNetaCal = reduccion(antes.ddaNetaCal, despues.ddaNetaCal, 2, falta);
  r.porcAhorroDdaNetaRef = reduccion(antes.ddaNetaRef, despues.ddaNetaRef, 2, falta);
  r.porcReduccionEnPrimNoRen = reduccion(antes.enPrimNoRen, despues.enPrimNoRen, 1, falta);
  r.porcReduccionEnPrimNoRenCal = reduccion(antes.enPrimNoRenCal, despues.enPrimNoRenCal, 2, falta);
  r.porcReduccionEnPrimNoRenRef = reduccion(antes.enPrimNoRenRef, despues.enPrimNoRenRef, 2, falta);
  r.ahorroEnPrimNoRen = antes.enPrimNoRen && despues.enPrimNoRen
                            ? Cifra::de(*antes.enPrimNoRen - *despues.enPrimNoRen)
                            : Cifra::sinValor(falta, core::ErrorKind::File);
  using model::ConsumoEnergia;
  r.costeEnergeticoAnual = Cifra::calcula([&] { return base->costeEnergetico(mejorados, ConsumoEnergia::PorCombustible); });
  r.costeEnergeticoRealAnual = Cifra::calcula([&] { return base->costeEnergetico(mejorados, ConsumoEnergia::Real); });
  r.ahorroEconomicoAnualTeorico = Cifra::calcula([&] {
    const double antes = base->costeEnergeticoAnual();
    return antes - r.costeEnergeticoAnual.at();
  });
  r.ahorroEconomicoRealAnual = Cifra::calcula([&] {
    const double antes = base->costeEnergeticoRealAnual();
    return antes - r.costeEnergeticoRealAnual.at();
  });
  return r;
}

}  // namespace

ResultadoMM resultadoVacio(const ConjuntoMedidaMejora& conjunto) {
  ResultadoMM r;
  r.clase = claseDe(conjunto);
  r.hayMedidasFabricante = hayMedidasFabricante(conjunto);
  return r;
}

ResultadoMM resultadoMM(const ConjuntoMedidaMejora& c) {
  ResultadoMM r = resultadoVacio(c);
  r.vacio = false;
  if (r.clase == ClaseConjunto::Premium) return premium(*addon::comoConjuntoComplemento(&c), r);

  ponDespues(r, figurasDe(c.resultados()));
  ponAntes(r, c.parent(ConjuntoMedidaMejora::proyecto));
  // In the order the model has always been asked: the host's indicators follow the saving.
  r.porcAhorroDdaCal = Cifra::calcula([&] { return c.porcAhorroDdaBrutaCal(); });
  r.porcAhorroDdaRef = Cifra::calcula([&] { return c.porcAhorroDdaBrutaRef(); });
  r.porcAhorroDdaNetaCal = Cifra::calcula([&] { return c.porcAhorroDdaNetaCal(); });
  r.porcAhorroDdaNetaRef = Cifra::calcula([&] { return c.porcAhorroDdaNetaRef(); });
  r.porcReduccionEnPrimNoRen = Cifra::calcula([&] { return c.porcReduccionEnPrimNoRen(); });
  r.porcReduccionEnPrimNoRenCal = Cifra::calcula([&] { return c.porcReduccionEnPrimNoRenCal(); });
  r.porcReduccionEnPrimNoRenRef = Cifra::calcula([&] { return c.porcReduccionEnPrimNoRenRef(); });
  r.ahorroEnPrimNoRen = Cifra::calcula([&] { return c.ahorroEnPrimNoRen(); });
  r.costeEnergeticoAnual = Cifra::calcula([&] { return c.costeEnergeticoAnual(); });
  r.costeEnergeticoRealAnual = Cifra::calcula([&] { return c.costeEnergeticoRealAnual(); });
  r.ahorroEconomicoAnualTeorico = Cifra::calcula([&] { return c.ahorroEconomicoAnual(); });
  r.ahorroEconomicoRealAnual = Cifra::calcula([&] { return c.ahorroEconomicoRealAnual(); });
  r.inversion = Cifra::de(c.inversion());
  r.tir = indicadorHost(c.tir());
  r.vanTeorico = indicadorHost(c.van());
  r.payBack = indicadorHost(c.payBack());
  r.superficieEnvolventeRehabilitada = Cifra::calcula([&] { return c.superficie_envolvente_rehabilitada(); });
  r.porcentajeEnvolventeRehabilitada = Cifra::calcula([&] { return c.porcentaje_envolvente_rehabilitada(); });
  r.superficieEnvolventeOpacaRehabilitada =
      Cifra::calcula([&] { return c.superficie_envolvente_opaca_rehabilitada(); });
  r.porcentajeEnvolventeOpacaRehabilitada =
      Cifra::calcula([&] { return c.porcentaje_envolvente_opaca_rehabilitada(); });
  return r;
}

}  // namespace resultados
