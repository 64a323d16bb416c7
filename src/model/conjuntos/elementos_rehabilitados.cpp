// The envelope elements a set renovated, found by comparing the base and improved projects, and the
// justification of the renovated share.
#include <optional>
#include <string>
#include <vector>

#include "core/errors.hpp"
#include "model/conjuntos/conjuntos.hpp"
#include "model/conjuntos/justificacion.hpp"
#include "model/envolvente/cerramiento.hpp"
#include "model/envolvente/huecos.hpp"
#include "model/proyecto/medidas.hpp"
#include "model/proyecto/proyecto.hpp"

namespace model {

namespace {

namespace j = conjuntos::justificacion;

// W/m²K: the opaque element's transmittance, which the comparison cannot do without.
double transmitancia(const Cerramiento& e) {
  if (const std::optional<double> U = e.UWm2K()) return *U;
  throw core::UserDataError("Falta la transmitancia del cerramiento «" + e.nombreDe() + "»");
}
double transmitancia(const Hueco& h) { return h.Uhueco(); }

// The base project's elements of one family that the measures renovated: those whose counterpart
// in the improved project (conjuntos::Homologos) has a strictly lower transmittance (compared as
// computed, with no tolerance), and those without counterpart. The improved project is needed only
// once a base element looks for its counterpart.
template <class T>
std::vector<T*> rehabilitados(const ConjuntoMedidaMejora& conjunto, const Proyecto& base,
                              const orm::Related<T, Proyecto>& lista) {
  std::vector<T*> out;
  const std::vector<T*> elementos = base.related(lista);
  if (elementos.empty()) return out;
  const conjuntos::Homologos<T> homologos(elementos, conjuntos::proyectoMejorado(conjunto).related(lista));
  conjuntos::exigeDistinguibles(homologos.ambiguos(), conjunto);
  for (T* e : elementos) {
    const T* mejorado = homologos.de(*e);
    if (!mejorado || transmitancia(*e) > transmitancia(*mejorado)) out.push_back(e);
  }
  return out;
}

// m²: an opaque element counts its net area, so that its renovated openings are not counted
// twice; an opening, or an element whose net area cannot be read, its area.
double superficie(const Cerramiento& e) {
  try {
    return e.superficieNetaM2();
  } catch (const core::UserDataError&) {
    return e.at(Cerramiento::superficie);
  }
}
double superficie(const Hueco& h) { return h.at(Hueco::superficie); }

}  // namespace

ConjuntoMedidaMejora::ElementosRehabilitados ConjuntoMedidaMejora::get_listado_elementos_envolvente_rehabilitados()
    const {
  const Proyecto& base = at(proyecto);
  ElementosRehabilitados out;
  out.huecos = rehabilitados(*this, base, Proyecto::huecos);
  out.cerramientos = rehabilitados(*this, base, Proyecto::cerramientos);
  return out;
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
  for (const Hueco* h : listado.huecos) anade(core::hostText(h->value(Hueco::nombre)), superficie(*h));
  for (const Cerramiento* e : listado.cerramientos) anade(e->nombreDe(), superficie(*e));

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
