// The result of a rated measure set, from the model's figures of the set and of its project.
#include "resultados/resultado_mm.hpp"

#include <string>
#include <vector>

#include "addon/conjuntos_complemento.hpp"
#include "core/numtext.hpp"
#include "model/conjuntos/conjuntos.hpp"
#include "model/proyecto/medidas.hpp"
#include "model/proyecto/proyecto.hpp"
#include "resultados/medidas.hpp"
#include "resultados/texto.hpp"
#include "tarvo/cifras.hpp"

namespace resultados {
namespace {

using core::Value;
using model::ConjuntoMedidaMejora;

ClaseConjunto claseDe(const ConjuntoMedidaMejora& conjunto) {
  // Premium is asked before the products, so a premium set that also has products is still
  // `Premium`. `resultadoMM` relies on this being the sole way to that class: it then uses the
  // add-on set without testing the pointer again.
  if (const addon::ConjuntoComplemento* c = addon::comoConjuntoComplemento(&conjunto))
    return c->premium() ? ClaseConjunto::Premium
           : c->tieneProductos() ? ClaseConjunto::EdificioCompleto
                                 : ClaseConjunto::Normal;
  return model::conjuntos::comparaPorElementos(conjunto) ? ClaseConjunto::EdificioCompleto : ClaseConjunto::Normal;
}

// An indicator as the host answers it: a number, a text holding one, or none (a text that holds no
// number is kept as the reason).
Cifra indicadorHost(const Value& v) {
  // Null is answered before the conversion to text, so that it gives a figure without a value and
  // not a text passed off as the reason.
  if (v.isNull()) return Cifra::de(std::nullopt);
  if (v.isInt() || v.isReal()) return Cifra::de(v.asReal());
  const std::string texto = core::hostText(v);
  if (const std::optional<double> x = core::num::parseReal(texto)) return Cifra::de(*x);
  return Cifra::sinValor(texto);
}

using tarvo::CifrasCalificacion;
using tarvo::Graduada;
using Clave = tarvo::Cifra;

// A rated building's emissions and primary energy into the result.
void ponDespues(ResultadoMM& r, const CifrasCalificacion& f) {
  r.notaEmisGlobales = f.nota(Graduada::emisiones);
  r.emisiones = f[Clave::emisiones];
  r.notaEnPrimNoRen = f.nota(Graduada::enPrimNoRen);
  r.enPrimNoRen = f[Clave::enPrimNoRen];
}

// The project's figures, none while it is not rated (or its results cannot be read).
std::optional<CifrasCalificacion> cifrasDe(const model::Proyecto* proyecto) {
  // A null project and one whose figures raise a `core::Error` both end as none, so a caller
  // cannot tell them apart and words its own reason. Other exceptions pass through.
  if (!proyecto) return std::nullopt;
  try {
    return model::conjuntos::cifrasDelProyecto(*proyecto);
  } catch (const core::Error&) {
    return std::nullopt;
  }
}

// Without figures the two fields keep their none; they are plain optionals and carry no reason.
void ponAntes(ResultadoMM& r, const std::optional<CifrasCalificacion>& f) {
  if (!f) return;
  r.notaEmisionesAntes = f->nota(Graduada::emisiones);
  r.emisionesAntes = (*f)[Clave::emisiones];
}

// Both sets of figures are read inside `Cifra::calcula`, so a figure that cannot be given costs
// this one reduction and not the whole result. `decimales` is handed on to the model.
Cifra reduccion(const CifrasCalificacion& antes, const CifrasCalificacion& despues, Clave clave, int decimales) {
  return Cifra::calcula([&] { return model::conjuntos::porcentajeReduccion(antes, despues, clave, decimales); });
}

// Every figure of a rating: what a set not rated has none of.
constexpr Cifra ResultadoMM::*kCifrasDeLaCalificacion[] = {
    &ResultadoMM::porcAhorroDdaCal,
    &ResultadoMM::porcAhorroDdaRef,
    &ResultadoMM::porcAhorroDdaNetaCal,
    &ResultadoMM::porcAhorroDdaNetaRef,
    &ResultadoMM::porcReduccionEnPrimNoRen,
    &ResultadoMM::porcReduccionEnPrimNoRenCal,
    &ResultadoMM::porcReduccionEnPrimNoRenRef,
    &ResultadoMM::ahorroEnPrimNoRen,
    &ResultadoMM::costeEnergeticoAnual,
    &ResultadoMM::costeEnergeticoRealAnual,
    &ResultadoMM::ahorroEconomicoAnualTeorico,
    &ResultadoMM::ahorroEconomicoRealAnual,
    &ResultadoMM::tir,
    &ResultadoMM::vanTeorico,
    &ResultadoMM::payBack,
    &ResultadoMM::superficieEnvolventeRehabilitada,
    &ResultadoMM::porcentajeEnvolventeRehabilitada,
    &ResultadoMM::superficieEnvolventeOpacaRehabilitada,
    &ResultadoMM::porcentajeEnvolventeOpacaRehabilitada,
};

// A set whose last rating did not end: whatever its group or premium results hold is no rating of
// its measures.
ResultadoMM sinCalificar(const addon::ConjuntoComplemento& conjunto, const model::Proyecto* base, ResultadoMM r) {
  // `r` arrives by value with its class, its maker's flag and any cost row already filled in, and
  // those are kept.
  r.sinCalificar = true;
  const std::string motivo = "El conjunto de medidas de mejora «" +
                             core::toText(conjunto.value(ConjuntoMedidaMejora::nombre)) +
                             "» no está calificado: su calificación no ha terminado";
  // The table leaves out `inversion`, which is settled on its own below. A new figure that depends
  // on a rating has to join the table, or an unrated set would show it without this reason.
  for (Cifra ResultadoMM::*cifra : kCifrasDeLaCalificacion) r.*cifra = Cifra::sinValor(motivo);
  ponAntes(r, cifrasDe(base));
  // Three cases: a premium set has no investment to give, a set with the host's own cost row takes
  // the row's, and any other takes what its measures add up to in the model.
  r.inversion = r.clase == ClaseConjunto::Premium ? Cifra::sinValor(motivo)
                : r.costesTarvo                  ? Cifra::de(r.costesTarvo->delHost.inversion)
                                                 : Cifra::de(conjunto.inversion());
  return r;
}

// Works in two stages: first it collects what the comparison lacks in `falta`, and leaves early
// with that reason on every compared figure; past that point `antes`, `despues` and `base` can be
// used without further tests.
ResultadoMM premium(const addon::ConjuntoComplemento& conjunto, const model::Proyecto* base, ResultadoMM r) {
  const std::string de = model::conjuntos::delConjunto(conjunto);
  const auto sinValor = [](std::initializer_list<Cifra*> cifras, const std::string& motivo) {
    for (Cifra* c : cifras) *c = Cifra::sinValor(motivo);
  };
  // These two groups get their reasons whatever the rating gives, since no later step in this
  // function fills them.
  sinValor({&r.inversion, &r.tir, &r.vanTeorico, &r.payBack}, "Tarvo guarda las medidas " + de + ", que es premium");
  sinValor({&r.superficieEnvolventeRehabilitada, &r.porcentajeEnvolventeRehabilitada,
            &r.superficieEnvolventeOpacaRehabilitada, &r.porcentajeEnvolventeOpacaRehabilitada},
           "Tarvo guarda la envolvente que rehabilita " + de + ", que es premium");
  // What the comparison lacks, when it does: the premium rating, or the project rated before it.
  std::string falta;
  std::optional<CifrasCalificacion> despues;
  // A failed reading is kept as a text and not thrown on, so that the project's own rating can
  // still be filled in below.
  try {
    despues = tarvo::leeCifras(conjunto.value(addon::ConjuntoComplemento::resultado), de);
    ponDespues(r, *despues);
  } catch (const core::Error& e) {
    falta = e.what();
  }
  const std::optional<CifrasCalificacion> antes = cifrasDe(base);
  ponAntes(r, antes);
  // The first obstacle is the one told: when the premium results cannot be read and there is no
  // rated project either, the reason stays that of the results.
  if (!antes && falta.empty()) falta = "No hay proyecto calificado con el que comparar los resultados " + de;
  if (!falta.empty()) {
    sinValor({&r.porcAhorroDdaCal, &r.porcAhorroDdaRef, &r.porcAhorroDdaNetaCal, &r.porcAhorroDdaNetaRef,
              &r.porcReduccionEnPrimNoRen, &r.porcReduccionEnPrimNoRenCal, &r.porcReduccionEnPrimNoRenRef,
              &r.ahorroEnPrimNoRen, &r.costeEnergeticoAnual, &r.costeEnergeticoRealAnual,
              &r.ahorroEconomicoAnualTeorico, &r.ahorroEconomicoRealAnual},
             falta);
    return r;
  }
  // `antes` holds a value only if `base` was not null, since `cifrasDe` gives none for a null
  // project. That is why `base` is dereferenced freely from here on.
  const auto reduce = [&](Clave clave, int decimales) { return reduccion(*antes, *despues, clave, decimales); };
  r.porcAhorroDdaCal = reduce(Clave::ddaBrutaCal, 2);
  r.porcAhorroDdaRef = reduce(Clave::ddaBrutaRef, 2);
  r.porcAhorroDdaNetaCal = reduce(Clave::ddaNetaCal, 2);
  r.porcAhorroDdaNetaRef = reduce(Clave::ddaNetaRef, 2);
  // One decimal here, against two for the other reductions.
  r.porcReduccionEnPrimNoRen = reduce(Clave::enPrimNoRen, 1);
  r.porcReduccionEnPrimNoRenCal = reduce(Clave::enPrimNoRenCal, 2);
  r.porcReduccionEnPrimNoRenRef = reduce(Clave::enPrimNoRenRef, 2);
  // An absolute difference and not a percentage, before minus after: 120 kWh/m²·year before and 80
  // after give 40, and 130 after would give -10.
  r.ahorroEnPrimNoRen = Cifra::calcula(
      [&] { return antes->requerida(Clave::enPrimNoRen) - despues->requerida(Clave::enPrimNoRen); });
  using model::ConsumoEnergia;
  // It is the project that prices the set's figures: the same `base` is asked for the cost before
  // and the cost after, so the savings below compare like with like.
  r.costeEnergeticoAnual = Cifra::calcula([&] { return base->costeEnergetico(*despues, ConsumoEnergia::PorCombustible); });
  r.costeEnergeticoRealAnual = Cifra::calcula([&] { return base->costeEnergetico(*despues, ConsumoEnergia::Real); });
  // The project's cost is asked first, as the model asks it: a project that cannot price its own
  // building fails before the set's.
  r.ahorroEconomicoAnualTeorico = Cifra::calcula([&] {
    const double costeAntes = base->costeEnergeticoAnual();
    // Reads the cost computed above, so that assignment has to come first. The same holds for the
    // real cost in the next block.
    return costeAntes - r.costeEnergeticoAnual.at();
  });
  r.ahorroEconomicoRealAnual = Cifra::calcula([&] {
    const double costeAntes = base->costeEnergeticoRealAnual();
    return costeAntes - r.costeEnergeticoRealAnual.at();
  });
  return r;
}

}  // namespace

ResultadoMM resultadoVacio(const ConjuntoMedidaMejora& conjunto) {
  // `vacio` is left at its default of true; `resultadoMM` starts from this result and clears it.
  ResultadoMM r;
  r.clase = claseDe(conjunto);
  r.hayMedidasFabricante = hayMedidasFabricante(conjunto);
  return r;
}

// Sorts the set into one of three paths: an add-on set whose rating did not end, a premium set,
// and any other, which is answered by the model figure by figure. The tests run in that order, and
// what is filled in before them is shared by all the paths.
ResultadoMM resultadoMM(const ConjuntoMedidaMejora& c, const model::Proyecto* proyectoSinMedidas) {
  ResultadoMM r = resultadoVacio(c);
  // Cleared before any return, so that an unrated set is not mistaken for one without measures.
  r.vacio = false;
  const addon::ConjuntoComplemento* complemento = addon::comoConjuntoComplemento(&c);
  // The cost row is looked up before the test for an unfinished rating because `sinCalificar`
  // takes the investment from it. A set without such a row leaves `costesTarvo` none, and that
  // choice decides the economic branch further down.
  if (complemento && r.clase != ClaseConjunto::Premium)
    if (const std::optional<addon::CostesFila> fila = complemento->filaDelHost())
      r.costesTarvo = ResultadoMM::CostesTarvo{*fila, complemento->costesDeSusMedidas()};
  // Tested before the premium path, so that a premium set whose rating did not end does not have
  // its stored results read as if they were its rating. The project compared with follows the
  // class: the one passed in for a premium set, the set's own parent for the others.
  if (complemento && complemento->sinCalificar())
    return sinCalificar(
        *complemento, r.clase == ClaseConjunto::Premium ? proyectoSinMedidas : c.parent(ConjuntoMedidaMejora::proyecto),
        r);
  if (r.clase == ClaseConjunto::Premium) return premium(*complemento, proyectoSinMedidas, r);

  try {
    ponDespues(r, model::conjuntos::cifrasMejoradas(c));
  } catch (const core::Error&) {
    // Without its improved building's figures the set has no rating to show; the figures below say why.
  }
  // Asked whether or not the reading above failed; the reason found goes into the `%s` of the
  // message.
  if (const std::optional<std::string> motivo = model::conjuntos::porQueTarvoNoCalificaElMejorado(c))
    r.sinCalificacionDeTarvo =
        core::Mensaje(core::traducible("Tarvo no puede calificar el edificio mejorado de este conjunto: %s"), {*motivo});
  ponAntes(r, cifrasDe(c.parent(ConjuntoMedidaMejora::proyecto)));
  // In the order the model has always been asked: the host's indicators follow the saving.
  r.porcAhorroDdaCal = Cifra::calcula([&] { return c.porcAhorroDdaBrutaCal(); });
  // Each figure has its own `calcula`, so one that fails keeps its reason and the following ones
  // are still asked.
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
  if (r.costesTarvo) {
    // The host prices the set by its one row, as a measure of the whole building.
    const addon::CostesFila& fila = r.costesTarvo->delHost;
    // A list of one entry, filled by position: service life, investment, maintenance. All the
    // indicators below are asked on this same list, so they cannot mix the row's costs with those
    // of the measures.
    const std::vector<ConjuntoMedidaMejora::CostesAnalisis> costes = {
        {fila.vidaUtil, fila.inversion, fila.costeMantenimiento}};
    r.inversion = Cifra::de(fila.inversion);
    r.tir = indicadorHost(c.tirConCostes(costes));
    r.vanTeorico = indicadorHost(c.vanConCostes(costes));
    r.payBack = indicadorHost(c.payBackConCostes(costes));
    r.sinAnalisisEconomico = c.sinAnosDeAnalisisConCostes(costes);
  } else {
    // Without a row of the host's own, the set is asked directly and uses the costs it holds.
    r.inversion = Cifra::de(c.inversion());
    r.tir = indicadorHost(c.tir());
    r.vanTeorico = indicadorHost(c.van());
    r.payBack = indicadorHost(c.payBack());
    r.sinAnalisisEconomico = c.sinAnosDeAnalisis();
  }
  // Placed after both branches so that it replaces whatever the indicators answered: the three
  // then give the same reason. The investment is not touched, as it does not depend on the years
  // of analysis.
  if (r.sinAnalisisEconomico)
    for (Cifra* cifra : {&r.tir, &r.vanTeorico, &r.payBack}) *cifra = Cifra::sinValor(r.sinAnalisisEconomico->texto());
  r.superficieEnvolventeRehabilitada = Cifra::calcula([&] { return c.superficie_envolvente_rehabilitada(); });
  r.porcentajeEnvolventeRehabilitada = Cifra::calcula([&] { return c.porcentaje_envolvente_rehabilitada(); });
  r.superficieEnvolventeOpacaRehabilitada =
      Cifra::calcula([&] { return c.superficie_envolvente_opaca_rehabilitada(); });
  r.porcentajeEnvolventeOpacaRehabilitada =
      Cifra::calcula([&] { return c.porcentaje_envolvente_opaca_rehabilitada(); });
  return r;
}

core::Mensaje avisoCostesTarvo(const ResultadoMM::CostesTarvo& costes) {
  // Only a missing value becomes "-"; a cost of zero is a value and goes through `textoHost` like
  // any other.
  const auto texto = [](const std::optional<double>& v) { return v ? textoHost(*v) : std::string("-"); };
  const addon::CostesFila& t = costes.delHost;
  const addon::CostesFila& m = costes.deLasMedidas;
  // The six values fill the six `%s` in order: investment, service life and maintenance of the
  // host's row, then the same three of the measures. A row with no maintenance cost reads
  // "mantenimiento - €/año". A change in the wording must keep that order.
  return core::Mensaje(
      core::traducible("Las cifras económicas de este conjunto son las de su fila en la tabla de costes de Tarvo: "
                       "inversión %s €, vida útil %s años, mantenimiento %s €/año. Los costes de sus medidas son "
                       "otros (inversión %s €, vida útil %s años, mantenimiento %s €/año): si cambia las medidas, el "
                       "conjunto toma los suyos."),
      {texto(t.inversion), texto(t.vidaUtil), texto(t.costeMantenimiento), texto(m.inversion), texto(m.vidaUtil),
       texto(m.costeMantenimiento)});
}

}  // namespace resultados
