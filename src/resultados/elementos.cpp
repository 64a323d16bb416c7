// The envelope elements a set renovates and the mean transmittances of what it insulates.
#include "resultados/elementos.hpp"

#include <memory>

#include "model/conjuntos/cambios.hpp"
#include "model/conjuntos/conjuntos.hpp"
#include "model/envolvente/cerramiento.hpp"
#include "model/envolvente/huecos.hpp"
#include "model/proyecto/medidas.hpp"
#include "model/proyecto/proyecto.hpp"

namespace resultados {
namespace {

using model::Cerramiento;
using model::Hueco;

// One overload per element type lets the template below write U(*e) for openings and opaque
// elements alike, though the model names the two transmittances differently.
double U(const Hueco& h) { return h.Uhueco(); }
double U(const Cerramiento& e) { return e.UWm2KExigida(); }

template <class T>
void anade(std::vector<ElementoRehabilitado>& r, TipoElemento tipo, const std::vector<T*>& elementos,
           const model::conjuntos::CambiosConjunto& cambios) {
  for (const T* e : elementos) {
    // An element without a name is listed with an empty one instead of being dropped, so the list
    // keeps one entry per element.
    ElementoRehabilitado v{tipo, e->nombreRegistro().value_or(""), model::conjuntos::superficieRehabilitada(*e), U(*e),
                           std::nullopt};
    // The transmittance afterwards needs both a change entry for the element and a counterpart in
    // it; lacking either, Udespues stays empty, which is not the same as a U of 0.
    if (const auto* entrada = cambios.de(*e); entrada && entrada->homologo) v.Udespues = U(*entrada->homologo);
    r.push_back(std::move(v));
  }
}

}  // namespace

std::vector<ElementoRehabilitado> elementosRehabilitados(const model::ConjuntoMedidaMejora& conjunto) {
  const model::ConjuntoMedidaMejora::ElementosRehabilitados listado =
      conjunto.get_listado_elementos_envolvente_rehabilitados();
  // This local shares ownership of the changes, so the reference handed to both calls below stays
  // valid until the list is complete.
  const std::shared_ptr<const model::conjuntos::CambiosConjunto> cambios = conjunto.cambios();
  std::vector<ElementoRehabilitado> r;
  anade(r, TipoElemento::Hueco, listado.huecos, *cambios);
  anade(r, TipoElemento::Cerramiento, listado.cerramientos, *cambios);
  return r;
}

TransmitanciasMedias transmitanciasMedias(const model::ConjuntoMedidaMejora& conjunto) {
  TransmitanciasMedias t;
  // The improved project's mean first, as the sets' section has always asked them.
  try {
    // Both figures come from this one call, so a failure leaves the two without value and with the
    // same reason.
    const model::ConjuntoMedidaMejora::TransmitanciaMedia despues = conjunto.get_UcasoMejorado();
    t.despues = Cifra::de(despues.U);
    t.superficie = Cifra::de(despues.superficie);
  } catch (const core::Error& e) {
    t.despues = t.superficie = Cifra::sinValor(e);
  }
  // Worked out apart from the improved project's mean, so the base figure is still asked for when
  // that one failed.
  t.antes = Cifra::calcula([&] { return conjunto.get_UcasoBase(); });
  return t;
}

}  // namespace resultados
