// The envelope elements a set renovates, as what the set changes says, and the justification of the
// renovated share.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/errors.hpp"
#include "model/conjuntos/cambios.hpp"
#include "model/conjuntos/conjuntos.hpp"
#include "model/conjuntos/justificacion.hpp"
#include "model/envolvente/cerramiento.hpp"
#include "model/envolvente/huecos.hpp"
#include "model/proyecto/medidas.hpp"
#include "model/proyecto/proyecto.hpp"

namespace model {

namespace j = conjuntos::justificacion;

ConjuntoMedidaMejora::ElementosRehabilitados ConjuntoMedidaMejora::get_listado_elementos_envolvente_rehabilitados()
    const {
  // A set without project has nothing to list: the user is told it lacks one.
  (void)at(proyecto);
  const std::shared_ptr<const conjuntos::CambiosConjunto> cambios = this->cambios();
  conjuntos::exigeRehabilitadosConocidos(*cambios, *this);
  return {cambios->huecosRehabilitados(), cambios->cerramientosRehabilitados()};
}

std::string ConjuntoMedidaMejora::get_listado_elementos_envolvente_rehabilitados_justificacion() const {
  const ElementosRehabilitados listado = get_listado_elementos_envolvente_rehabilitados();
  std::vector<std::string> lineas{"<br/><br/><u>Listado elementos de la envolvente modificados:</u> <br/>"};
  double sumaA = 0.0;
  j::SumaEscrita sumaEscrita(std::string(j::kSigma) + "A=");
  const auto anade = [&](const std::string& nombre, double area) {
    sumaA += area;
    lineas.push_back("<b>" + j::nombre(nombre) + "</b>: " + j::numero(area, 1) + " " + std::string(j::kM2) + "<br/>");
    sumaEscrita.anade(j::numero(area, 1));
  };
  for (const Hueco* h : listado.huecos)
    anade(core::hostText(h->value(Hueco::nombre)), conjuntos::superficieRehabilitada(*h));
  for (const Cerramiento* e : listado.cerramientos) anade(e->nombreDe(), conjuntos::superficieRehabilitada(*e));

  const double envolvente = at(proyecto).superficie_envolvente();
  // The justification shows a ratio even for an envelope of no area; the shares refuse one.
  const double porcentaje = envolvente != 0.0 ? sumaA / envolvente * 100.0 : 0.0;
  const std::string m2 = " " + std::string(j::kM2) + "<br/>";
  return j::lineas(lineas) + sumaEscrita.cerrada() + " = " + j::numero(sumaA, 1) + m2 + "\n" + std::string(j::kSigma) +
         "A = " + j::numero(sumaA, 1) + m2 + "\n" + "<br/>A" + j::subindice("rehabilitado") + " /  A" +
         j::subindice("envolvente") + "= " + j::numero(sumaA, 1) + " / " + j::numero(envolvente, 1) + "= <b>" +
         j::numero(porcentaje, 1) + " %</b>";
}

}  // namespace model
