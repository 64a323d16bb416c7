// The envelope elements a set renovates and the mean transmittances of what it insulates.
#include "resultados/elementos.hpp"

#include "model/conjuntos/conjuntos.hpp"
#include "model/envolvente/cerramiento.hpp"
#include "model/envolvente/huecos.hpp"
#include "model/proyecto/medidas.hpp"
#include "model/proyecto/proyecto.hpp"

namespace resultados {
namespace {

using model::Cerramiento;
using model::Hueco;

double U(const Hueco& h) { return h.Uhueco(); }
double U(const Cerramiento& e) {
  if (const std::optional<double> u = e.UWm2K()) return *u;
  throw core::UserDataError("Falta la transmitancia del cerramiento «" + e.nombreDe() + "»");
}

// The areas the model's justification of the renovated share takes.
double superficie(const Hueco& h) { return h.at(Hueco::superficie); }
double superficie(const Cerramiento& e) {
  try {
    return e.superficieNetaM2();
  } catch (const core::UserDataError&) {
    return e.at(Cerramiento::superficie);
  }
}

template <class T>
void anade(std::vector<ElementoRehabilitado>& r, TipoElemento tipo, const std::vector<T*>& elementos,
           const model::conjuntos::Homologos<T>& homologos) {
  for (const T* e : elementos) {
    ElementoRehabilitado v{tipo, e->nombreRegistro().value_or(""), superficie(*e), U(*e), std::nullopt};
    if (const T* mejorado = homologos.de(*e)) v.Udespues = U(*mejorado);
    r.push_back(std::move(v));
  }
}

}  // namespace

std::vector<ElementoRehabilitado> elementosRehabilitados(const model::ConjuntoMedidaMejora& conjunto) {
  using model::Proyecto;
  const model::ConjuntoMedidaMejora::ElementosRehabilitados listado =
      conjunto.get_listado_elementos_envolvente_rehabilitados();
  std::vector<ElementoRehabilitado> r;
  if (listado.huecos.empty() && listado.cerramientos.empty()) return r;
  // The list was made against the improved project: it exists.
  const Proyecto& mejorado = model::conjuntos::proyectoMejorado(conjunto);
  const Proyecto& base = conjunto.at(model::ConjuntoMedidaMejora::proyecto);
  const model::conjuntos::Homologos<Hueco> huecos(base.related(Proyecto::huecos), mejorado.related(Proyecto::huecos));
  const model::conjuntos::Homologos<Cerramiento> cerramientos(base.related(Proyecto::cerramientos),
                                                              mejorado.related(Proyecto::cerramientos));
  anade(r, TipoElemento::Hueco, listado.huecos, huecos);
  anade(r, TipoElemento::Cerramiento, listado.cerramientos, cerramientos);
  return r;
}

TransmitanciasMedias transmitanciasMedias(const model::ConjuntoMedidaMejora& conjunto) {
  TransmitanciasMedias t;
  // The improved project's mean first, as the sets' section has always asked them.
  try {
    const model::ConjuntoMedidaMejora::TransmitanciaMedia despues = conjunto.get_UcasoMejorado();
    t.despues = Cifra::de(despues.U);
    t.superficie = Cifra::de(despues.superficie);
  } catch (const core::Error& e) {
    t.despues = t.superficie = Cifra::sinValor(e);
  }
  t.antes = Cifra::calcula([&] { return conjunto.get_UcasoBase(); });
  return t;
}

}  // namespace resultados
