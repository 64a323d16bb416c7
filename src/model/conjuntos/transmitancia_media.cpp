// The area-weighted mean transmittance of the opaque elements a set's insulation measures act on,
// over the base and the improved project, and its justification texts.
#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/errors.hpp"
#include "model/conjuntos/cambios.hpp"
#include "model/conjuntos/conjuntos.hpp"
#include "model/conjuntos/justificacion.hpp"
#include "model/envolvente/cerramiento.hpp"
#include "model/envolvente/puentes_termicos.hpp"
#include "model/proyecto/medidas.hpp"
#include "model/proyecto/proyecto.hpp"

namespace model {

namespace {

namespace j = conjuntos::justificacion;

// One element met by one measure, with what the mean and its text take of it.
struct ElementoSeleccionado {
  const Cerramiento* elemento;
  double U;               // W/m²K
  double superficieNeta;  // m²
};

// The elements the set's insulation measures select in one project and the mean over them. An
// element selected by several measures is met once per measure: the measures are independent.
struct Seleccion {
  std::vector<ElementoSeleccionado> elementos;
  double sumaUA = 0.0;  // W/K
  double sumaA = 0.0;   // m²
  double media = 0.0;   // W/m²K
};

enum class CasoProyecto { Base, Mejorado };

// The walk every mean and text of the set makes: the project's opaque elements an insulation
// measure of the set changes (what the set changes, cambios()), each once whatever the number of
// measures on it, in the project's order, taken as they are in the project asked for (the improved
// project's counterpart).
Seleccion selecciona(const ConjuntoMedidaMejora& conjunto, CasoProyecto caso) {
  Seleccion s;
  const std::shared_ptr<const conjuntos::CambiosConjunto> cambios = conjunto.cambios();
  const auto aislada = [](const conjuntos::CambioCerramiento& c) {
    return std::any_of(c.medidas.begin(), c.medidas.end(),
                       [](const MedidaMejora* m) { return m->claseMedida() == ClaseMedida::Aislamiento; });
  };
  const bool alguna = std::any_of(cambios->cerramientos().begin(), cambios->cerramientos().end(), aislada);
  if (alguna && caso == CasoProyecto::Mejorado) {
    (void)conjuntos::proyectoMejorado(conjunto);
    conjuntos::exigeDistinguibles(cambios->ambiguos(), conjunto);
  }
  for (const conjuntos::CambioCerramiento& c : cambios->cerramientos()) {
    if (!aislada(c)) continue;
    const Cerramiento* e = caso == CasoProyecto::Mejorado ? c.homologo : c.elemento;
    if (!e) continue;
    const double U = e->UWm2KExigida();
    const double A = e->superficieNetaM2();
    s.elementos.push_back({e, U, A});
    s.sumaUA += U * A;
    s.sumaA += A;
  }
  // No measure, no element of their families or no net area: there is nothing to average.
  if (s.sumaA == 0.0)
    throw core::UserDataError(
        "La superficie neta de los cerramientos sobre los que actúan las medidas de aislamiento del conjunto «" +
        core::hostText(conjunto.value(ConjuntoMedidaMejora::nombre)) + "» es 0 m² en el proyecto " +
        (caso == CasoProyecto::Base ? "base" : "mejorado") + ": no tiene transmitancia media");
  s.media = s.sumaUA / s.sumaA;
  return s;
}

std::string justificacion(const Seleccion& s) {
  const std::string sigma(j::kSigma);
  const std::string m2(j::kM2);
  // The formula names the openings' area, which this mean never fills.
  std::vector<std::string> lineas{sigma + "UA =" + sigma + "UA" + j::subindice("op") + " <br/>",
                                  "        " + sigma + "A =" + sigma + "A" + j::subindice("op") + " + " + sigma + "A" +
                                      j::subindice("H") + "<br/>        ",
                                  "        <br/><u>Listado elementos opacos de la envolvente modificados:</u> <br/>"};
  j::SumaEscrita sumaUA(sigma + "UA" + j::subindice("op") + "=");
  j::SumaEscrita sumaA(sigma + "A" + j::subindice("op") + "=");
  for (const ElementoSeleccionado& e : s.elementos) {
    const std::string U = j::numero(e.U, 2);
    const std::string A = j::numero(e.superficieNeta, 1);
    lineas.push_back("<b>" + j::nombre(e.elemento->textoParaTabla()) + "</b> " + U + " W/" + m2 + "K x " + A + " " +
                     m2 + "<br/>");
    sumaUA.anade(U + " \u00B7 " + A);
    sumaA.anade(A);
  }
  return j::lineas(lineas) + sumaUA.cerrada() + " = " + j::numero(s.sumaUA, 1) + " <br/>" + sumaA.cerrada() + " = " +
         j::numero(s.sumaA, 1) + " <br/>" + sigma + "A = " + j::numero(s.sumaA, 1) + " <br/>" + "<br/>U" +
         j::subindice("media") + " = <b>" + sigma + "UA / " + sigma + "A  = " + j::numero(s.media, 2) + "</b>";
}

// --- a whole-building set: every opaque element paired with its counterpart ---

struct PuenteMostrado {
  std::string nombre;
  double psi;       // W/mK
  double longitud;  // m
};
struct ElementoMostrado {
  const Cerramiento* elemento;
  double U;               // W/m²K
  double superficieNeta;  // m²
  std::vector<PuenteMostrado> puentes;
};
// The renovated opaque elements of one side and the sums over them: the element's U·A and its
// bridges' ψ·L are added in turn into `sumaUAconPT`, which is the one divided.
struct SeleccionPorElementos {
  std::vector<ElementoMostrado> elementos;
  double sumaUAconPT = 0.0;  // W/K
  double sumaUA = 0.0;       // W/K, elements alone
  double sumaPT = 0.0;       // W/K, bridges alone
  double sumaA = 0.0;        // m²
  double media() const { return sumaA != 0.0 ? sumaUAconPT / sumaA : 0.0; }
};

// The renovated opaque elements (what the set changes, cambios(): its counterpart's U strictly
// lower), shown as the base element or as its counterpart.
SeleccionPorElementos seleccionaPorElementos(const ConjuntoMedidaMejora& conjunto, CasoProyecto caso) {
  SeleccionPorElementos s;
  const std::shared_ptr<const conjuntos::CambiosConjunto> cambios = conjunto.cambios();
  conjuntos::exigeRehabilitadosConocidos(*cambios, conjunto);
  for (const conjuntos::CambioCerramiento& c : cambios->cerramientos()) {
    if (!c.rehabilitado || !c.homologo) continue;
    const Cerramiento& mostrado = caso == CasoProyecto::Base ? *c.elemento : *c.homologo;
    ElementoMostrado m{&mostrado, mostrado.UWm2KExigida(), mostrado.superficieNetaM2(), {}};
    s.sumaUAconPT += m.U * m.superficieNeta;
    s.sumaA += m.superficieNeta;
    s.sumaUA += m.U * m.superficieNeta;
    for (const PuenteTermico* p : mostrado.related(Cerramiento::puentesTermicos)) {
      PuenteMostrado pm{core::hostText(p->value(PuenteTermico::nombre)),
                        p->at(PuenteTermico::transmitanciaTermicaLineal), p->at(PuenteTermico::longitud)};
      s.sumaUAconPT += pm.longitud * pm.psi;
      s.sumaPT += pm.longitud * pm.psi;
      m.puentes.push_back(std::move(pm));
    }
    s.elementos.push_back(std::move(m));
  }
  return s;
}

std::string justificacion(const SeleccionPorElementos& s) {
  const std::string sigma(j::kSigma);
  const std::string psiL = sigma + "<greek>Y</greek>L" + j::subindice("pt");
  const std::string m2(j::kM2);
  // The formula names the openings' area, which this mean never fills.
  std::vector<std::string> cerramientos{sigma + "UA =" + sigma + "UA" + j::subindice("op") + " + " + psiL + "<br/>" +
                                        "\n        " + sigma + "A =" + sigma + "A" + j::subindice("op") + " + " +
                                        sigma + "A" + j::subindice("H") + "<br/>" + "        \n        " +
                                        "<br/><u>Listado elementos opacos de la envolvente modificados:</u> <br/>"};
  std::vector<std::string> puentes{"<br/><u>Listado puentes térmicos en elementos de fachada modifiados:</u> <br/>"};
  j::SumaEscrita sumaUA(sigma + "UA" + j::subindice("op") + "=");
  j::SumaEscrita sumaA(sigma + "A" + j::subindice("op") + "=");
  j::SumaEscrita sumaPT("<greek>SY</greek>L" + j::subindice("pt") + "=");
  for (const ElementoMostrado& e : s.elementos) {
    const std::string U = j::numero(e.U, 2);
    const std::string A = j::numero(e.superficieNeta, 1);
    cerramientos.push_back("<b>" + j::nombre(e.elemento->textoParaTabla()) + "</b> " + U + " W/" + m2 + "K x " + A +
                           " " + m2 + "<br/>");
    sumaUA.anade(U + " \u00B7 " + A);
    sumaA.anade(A);
    for (const PuenteMostrado& p : e.puentes) {
      const std::string psi = j::numero(p.psi, 2);
      const std::string L = j::numero(p.longitud, 1);
      puentes.push_back("<b>" + j::nombre(p.nombre) + "</b> " + psi + " W/mK x " + L + " m<br/>");
      sumaPT.anade(psi + " \u00B7 " + L);
    }
  }
  std::string out = j::lineas(cerramientos) + sumaUA.cerrada() + " = " + j::numero(s.sumaUA, 1) + " <br/>" +
                    sumaA.cerrada() + " = " + j::numero(s.sumaA, 1) + " <br/>";
  for (std::size_t i = 0; i < puentes.size(); ++i) out += (i ? "\n" : "") + puentes[i];
  out += puentes.size() > 1 ? sumaPT.cerrada() + " = " + j::numero(s.sumaPT, 1) + " <br/>"
                            : std::string("No hay puentes térmicos.<br/>");
  return out + "<br/><br/>" + sigma + "UA =" + sigma + "UA" + j::subindice("op") + " + " + psiL + "  = " + "\n" +
         "         " + j::numero(s.sumaUA, 1) + " + " + j::numero(s.sumaPT, 1) + " = " + j::numero(s.sumaUAconPT, 1) +
         "<br/>" + sigma + "A = " + j::numero(s.sumaA, 1) + " <br/>" + "<br/>U" + j::subindice("media") + " = <b>" +
         sigma + "UA / " + sigma + "A  = " + j::numero(s.media(), 2) + "</b>";
}

}  // namespace

double ConjuntoMedidaMejora::get_UcasoBase() const {
  if (conjuntos::comparaPorElementos(*this)) return seleccionaPorElementos(*this, CasoProyecto::Base).media();
  return selecciona(*this, CasoProyecto::Base).media;
}

ConjuntoMedidaMejora::TransmitanciaMedia ConjuntoMedidaMejora::get_UcasoMejorado() const {
  if (conjuntos::comparaPorElementos(*this)) {
    const SeleccionPorElementos s = seleccionaPorElementos(*this, CasoProyecto::Mejorado);
    return {s.media(), s.sumaA};
  }
  const Seleccion s = selecciona(*this, CasoProyecto::Mejorado);
  return {s.media, s.sumaA};
}

std::string ConjuntoMedidaMejora::get_UcasoBase_justificacion() const {
  if (conjuntos::comparaPorElementos(*this)) return justificacion(seleccionaPorElementos(*this, CasoProyecto::Base));
  return justificacion(selecciona(*this, CasoProyecto::Base));
}

std::string ConjuntoMedidaMejora::get_UcasoMejorado_justificacion() const {
  if (conjuntos::comparaPorElementos(*this))
    return justificacion(seleccionaPorElementos(*this, CasoProyecto::Mejorado));
  return justificacion(selecciona(*this, CasoProyecto::Mejorado));
}

}  // namespace model
