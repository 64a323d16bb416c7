// The result of a rated measure set (`ResultadoMM`): what the result panel, step 0, the report and the
// main program show of it, computed in one call.
#pragma once

#include <optional>

#include "addon/costes_medidas.hpp"
#include "core/mensaje.hpp"
#include "resultados/cifra.hpp"
#include "tarvo/letras.hpp"

namespace model {
class ConjuntoMedidaMejora;
class Proyecto;
}  // namespace model

namespace resultados {

// How the set is rated: written into its host group and rated there (a plain set or a
// whole-building one, read from its renovated building), or handed to the host as it is (premium).
enum class ClaseConjunto { Normal, EdificioCompleto, Premium };

struct ResultadoMM {
  // The result of a set without measures: nothing rated, no figure.
  bool vacio = true;
  ClaseConjunto clase = ClaseConjunto::Normal;
  // Whether the set holds one of the maker's measures (the report rates its demands with stars).
  bool hayMedidasFabricante = false;
  // The set is not rated: its last rating did not end (addon::ConjuntoComplemento::sinCalificar).
  // It has no letter, and every figure a rating gives is none, saying so; the project's own rating
  // and the measures' investment, which no rating of the set gives, stay.
  bool sinCalificar = false;

  // The improved building's rating: a premium set's from its premium results, any other set's from
  // its rated group's improved building. Emissions in kg CO2/m²·year, primary energy in kWh/m²·year.
  std::optional<tarvo::Letra> notaEmisGlobales;
  std::optional<double> emisiones;
  std::optional<tarvo::Letra> notaEnPrimNoRen;
  std::optional<double> enPrimNoRen;
  // Why the improved building has no rating though the set was rated: the host could not rate it
  // (model::conjuntos::porQueTarvoNoCalificaElMejorado, the host's own words), for step 0 to say
  // where the letter would be.
  std::optional<core::Mensaje> sinCalificacionDeTarvo;
  // The project's rated building, before the measures.
  std::optional<tarvo::Letra> notaEmisionesAntes;
  std::optional<double> emisionesAntes;

  // Reductions in per cent of the project's figure (negative when the measures raise it): gross and
  // net heating and cooling demands, non-renewable primary energy in all and by service; the
  // non-renewable primary energy saved, kWh/m²·year.
  Cifra porcAhorroDdaCal;
  Cifra porcAhorroDdaRef;
  Cifra porcAhorroDdaNetaCal;
  Cifra porcAhorroDdaNetaRef;
  Cifra porcReduccionEnPrimNoRen;
  Cifra porcReduccionEnPrimNoRenCal;
  Cifra porcReduccionEnPrimNoRenRef;
  Cifra ahorroEnPrimNoRen;

  // €/year: the improved building's energy cost over the host's final energy by fuel and over its
  // real consumption, and what the measures save on each against the project's.
  Cifra costeEnergeticoAnual;
  Cifra costeEnergeticoRealAnual;
  Cifra ahorroEconomicoAnualTeorico;
  Cifra ahorroEconomicoRealAnual;

  // The measures' investment (€), the host's internal rate of return, net present value (€) and
  // payback (years): for a set the host prices by a cost row of its own (costesTarvo), the row's.
  Cifra inversion;
  Cifra tir;
  Cifra vanTeorico;
  Cifra payBack;
  // The host's own cost row of a whole-building set read back from a saved project, where it is not
  // what the set's measures give (addon::ConjuntoComplemento::filaDelHost), and what they give: the
  // set's figures above are the row's until its measures change.
  struct CostesTarvo {
    addon::CostesFila delHost;
    addon::CostesFila deLasMedidas;
  };
  std::optional<CostesTarvo> costesTarvo;
  // Why the rate of return, net present value and payback have no value though every cost is given
  // (model::ConjuntoMedidaMejora::sinAnosDeAnalisis: a service life under a year), for step 0 and the
  // report to say beside their "-"; each of the three holds it as its reason too.
  std::optional<core::Mensaje> sinAnalisisEconomico;

  // The renovated envelope, m² and per cent of the project's (whole, and opaque only).
  Cifra superficieEnvolventeRehabilitada;
  Cifra porcentajeEnvolventeRehabilitada;
  Cifra superficieEnvolventeOpacaRehabilitada;
  Cifra porcentajeEnvolventeOpacaRehabilitada;
};

// The empty result of a set (step 0 gives one to a set without measures): its kind and whether it
// holds a maker's measure, every figure none.
ResultadoMM resultadoVacio(const model::ConjuntoMedidaMejora& conjunto);

// The result of a set once it has been rated (a premium set by exportarATarvo, any other by
// calculoCalificacion); an add-on set whose last rating did not end is not rated (sinCalificar).
// Each figure the model cannot compute is none with the model's reason. A set
// is compared with its own project, but a premium one with `proyectoSinMedidas` (the add-on's
// untouched project, its state's `proyectoAuxiliar`; null leaves the comparison without values,
// saying why), and its measures, which the host holds, have no investment or indicators here.
ResultadoMM resultadoMM(const model::ConjuntoMedidaMejora& conjunto, const model::Proyecto* proyectoSinMedidas);

// What step 0 and the report tell of a set the host prices by its own cost row: that its figures are
// the row's, and that its measures' own costs are others, each value in the host's number text
// ("-" where none is given).
core::Mensaje avisoCostesTarvo(const ResultadoMM::CostesTarvo& costes);

}  // namespace resultados
