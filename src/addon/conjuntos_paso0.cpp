// What step 0 does on an add-on set: its measures in list order, restoring it from its undo copy,
// the kinds it already improves, keeping it, and deleting one of its measures with the previous
// values of the elements that measure improved, each found by the element itself.
#include <algorithm>
#include <memory>
#include <span>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "addon/conjuntos_complemento.hpp"
#include "addon/estado.hpp"
#include "addon/medidas_fabricante.hpp"
#include "core/errors.hpp"
#include "model/conjuntos/cambios.hpp"
#include "model/conjuntos/conjuntos.hpp"
#include "model/envolvente/cerramiento.hpp"
#include "model/envolvente/huecos.hpp"
#include "model/envolvente/puentes_termicos.hpp"
#include "model/proyecto/proyecto.hpp"
#include "tarvo/grupo_medidas.hpp"

namespace addon {
namespace {

using core::Value;
using model::MedidaMejora;
using C = ConjuntoComplemento;
using M = MedidaFabricante;

// The element members a deletion gives back, each family's by its own handles: the opaque
// elements' known transmittance, the openings' glass, frame and airtightness values.
constexpr const model::Cerramiento::H::Real* kMiembrosOpacos[] = {&model::Cerramiento::uConocida};
constexpr const model::Hueco::H::Real* kMiembrosHuecos[] = {&model::Hueco::GvidrioConocido, &model::Hueco::UvidrioConocido,
                                                            &model::Hueco::UmarcoConocido, &model::Hueco::permeabilidad,
                                                            &model::Hueco::porcMarco};

std::span<const model::Cerramiento::H::Real* const> miembrosDe(const model::Cerramiento&) { return kMiembrosOpacos; }
std::span<const model::Hueco::H::Real* const> miembrosDe(const model::Hueco&) { return kMiembrosHuecos; }

std::string nombreDe(const model::RegistroModelo& registro) {
  return registro.get(model::RegistroModelo::nombre).value_or(std::string());
}

// The elements a measure names (a maker's measure its own), in its order, by family; none for any
// other measure.
struct Elementos {
  std::vector<model::Cerramiento*> opacos;
  std::vector<model::Hueco*> huecos;
};
Elementos elementosDe(const MedidaMejora& medida) {
  return {medida.cerramientosNombrados().value_or(std::vector<model::Cerramiento*>{}),
          medida.huecosNombrados().value_or(std::vector<model::Hueco*>{})};
}

// The thermal bridges' values of an element: only opaque elements have bridges.
void puentesDe(const model::Cerramiento& opaco, ValoresElemento& r) {
  for (const model::PuenteTermico* p : opaco.related(model::Cerramiento::puentesTermicos))
    if (const Value psi = p->value(model::PuenteTermico::transmitanciaTermicaLineal); psi.isNumber())
      r.puentes[nombreDe(*p)][p->choice(model::PuenteTermico::tipo)] = psi.asReal();
}
void puentesDe(const model::Hueco&, ValoresElemento&) {}

// What an element holds now, in the layout a deletion reads: a member its class lacks (an opaque
// element not in known mode has no `uConocida`) or that holds no number has nothing to give back.
template <class E>
ValoresElemento valoresDe(const E& elemento) {
  ValoresElemento r;
  for (const auto* miembro : miembrosDe(elemento)) {
    if (!elemento.cls().declares(*miembro)) continue;
    if (const Value v = elemento.value(*miembro); v.isNumber()) r.valores.emplace(miembro, v.asReal());
  }
  puentesDe(elemento, r);
  return r;
}

std::string faltan(const std::string& elemento) {
  return "No se puede eliminar la medida de mejora: no se conservan los valores anteriores del elemento «" + elemento +
         "»";
}

}  // namespace

std::vector<MedidaMejora*> ConjuntoComplemento::medidasEnOrden() const {
  std::vector<MedidaMejora*> r = medidasConjuntoAislamiento();
  for (auto lista : {medidasConjuntoHuecos(), medidasConjuntoPT(), medidasConjuntoInstalaciones()})
    r.insert(r.end(), lista.begin(), lista.end());
  return r;
}

bool ConjuntoComplemento::sinMedidas() const {
  if (!medidasEnOrden().empty()) return false;
  if (!premium()) return true;
  const Value grupo = value(conjuntoTarvo);
  if (!grupo.isObject() || !grupo.object().has(tarvo::atributosGrupo::kMejoras)) return true;
  // The host's measure list: its envelope measure records first.
  const Value mejoras = grupo.object().get(tarvo::atributosGrupo::kMejoras);
  if (!(mejoras.isList() || mejoras.isTuple()) || mejoras.items().empty()) return true;
  const Value& envolvente = mejoras.items().front();
  return !(envolvente.isList() || envolvente.isTuple()) || envolvente.items().empty();
}

void ConjuntoComplemento::reemplazarMedida(MedidaMejora& anterior, MedidaMejora& medida) {
  if (&anterior == &medida) return;
  const core::ListPtr lista = relatedList(medidas);
  const auto& items = *lista;
  const auto pos = std::find_if(items.begin(), items.end(), [&](const Value& v) { return v.record() == &anterior; });
  const std::ptrdiff_t indice = pos == items.end() ? -1 : pos - items.begin();
  if (anterior.parent(MedidaMejora::conjunto) == this) anterior.set(MedidaMejora::conjunto, nullptr);
  if (medida.parent(MedidaMejora::conjunto) != this) medida.set(MedidaMejora::conjunto, this);
  if (indice < 0) return;
  // The measure joined at the end (or stood elsewhere already): it moves to where `anterior` stood.
  core::List& ms = *relatedList(medidas);
  const auto actual = std::find_if(ms.begin(), ms.end(), [&](const Value& v) { return v.record() == &medida; });
  if (actual == ms.end()) return;
  Value v = *actual;
  ms.erase(actual);
  ms.insert(ms.begin() + std::min<std::ptrdiff_t>(indice, static_cast<std::ptrdiff_t>(ms.size())), std::move(v));
}

void ConjuntoComplemento::restaurarDesde(model::ConjuntoMedidaMejora& copia) {
  if (&copia == this) return;
  std::vector<MedidaMejora*> suyas;
  if (copia.holds(model::ConjuntoMedidaMejora::medidas)) suyas = copia.related(model::ConjuntoMedidaMejora::medidas);
  set(nombre, copia.value(model::ConjuntoMedidaMejora::nombre));
  if (holds(medidas))
    for (MedidaMejora* m : related(medidas))
      if (std::find(suyas.begin(), suyas.end(), m) == suyas.end()) m->delete_();
  for (MedidaMejora* m : suyas) m->set(MedidaMejora::conjunto, this);
  const C* premium = comoConjuntoComplemento(&copia);
  set(resultado, premium ? premium->value(resultado) : Value());
}

BanderasConjunto ConjuntoComplemento::controlMMConjunto() const {
  BanderasConjunto b;
  for (const MedidaMejora* m : medidasConjuntoAislamiento()) {
    const bool fachada = m->getOr(MedidaMejora::aislaFachada, false);
    // A facade measure defined in the host is any but the maker's.
    if (fachada && !esMedidaFabricante(m)) b.hayMMFachadaDefinidasEnTarvo = true;
    if (fachada && esMedidaFabricante(m)) {
      (m->getOr(MedidaMejora::porExterior, false) ? b.aislaFachadaExterior : b.aislaFachadaInterior) = true;
    }
    b.aislaCubierta = b.aislaCubierta || m->getOr(MedidaMejora::aislaCubierta, false);
    b.aislaSuelo = b.aislaSuelo || m->getOr(MedidaMejora::aislaSuelo, false);
  }
  // Every opening a windows measure can change (a door it never changes) is changed by one of the
  // set's windows measures, as what the set changes says. A building without openings has none left
  // to improve.
  const std::shared_ptr<const model::conjuntos::CambiosConjunto> cambios = this->cambios();
  b.mejoradoTodosHuecos = std::all_of(cambios->huecos().begin(), cambios->huecos().end(), [](const auto& c) {
    return c.elemento->esTodoMarco() ||
           std::any_of(c.medidas.begin(), c.medidas.end(),
                       [](const MedidaMejora* m) { return m->claseMedida() == model::ClaseMedida::Hueco; });
  });
  return b;
}

namespace {

// The element's first bridge without a previous value, or null (an opening has no bridges).
const model::PuenteTermico* puenteSinValor(const model::Cerramiento& opaco, const ValoresElemento& valores) {
  for (const model::PuenteTermico* p : opaco.related(model::Cerramiento::puentesTermicos)) {
    const auto puente = valores.puentes.find(nombreDe(*p));
    if (puente == valores.puentes.end() || !puente->second.contains(p->choice(model::PuenteTermico::tipo))) return p;
  }
  return nullptr;
}
const model::PuenteTermico* puenteSinValor(const model::Hueco&, const ValoresElemento&) { return nullptr; }

void restaurarPuentes(model::Cerramiento& opaco, const ValoresElemento& valores) {
  for (model::PuenteTermico* p : opaco.related(model::Cerramiento::puentesTermicos))
    p->set(model::PuenteTermico::transmitanciaTermicaLineal,
           valores.puentes.at(nombreDe(*p)).at(p->choice(model::PuenteTermico::tipo)));
}
void restaurarPuentes(model::Hueco&, const ValoresElemento&) {}

template <class E>
void restaurar(E& elemento, const ValoresElemento& valores) {
  for (const auto* miembro : miembrosDe(elemento))
    if (const auto v = valores.valores.find(miembro); v != valores.valores.end()) elemento.set(*miembro, v->second);
  restaurarPuentes(elemento, valores);
}

// The element of the set's project an element of its maker's measure is or stands for (its
// counterpart, as what the set changes pairs them), the key of its previous values; the element
// itself when it stands for none (a set without project).
template <class E>
const E& delProyecto(const model::conjuntos::CambiosConjunto& cambios, const E& e) {
  const auto* entrada = cambios.de(e);
  return entrada ? *entrada->elemento : e;
}

// The set's own copy of an element: its counterpart in the set's improved building, or the element
// itself when it is one of that building's; null when the set has none.
template <class E>
E* propioDe(const model::conjuntos::CambiosConjunto& cambios, E& e) {
  const model::Proyecto* mejorado = cambios.mejorado();
  if (!mejorado) return nullptr;
  if (e.parent(E::proyecto) == mejorado) return &e;
  const auto* entrada = cambios.de(e);
  return entrada ? entrada->homologo : nullptr;
}

// Each element's previous values, unless already kept, under the element of the set's project it
// stands for (the building before the measures), read from that element.
template <class E>
void guardarAnteriores(const std::vector<E*>& elementos, const model::conjuntos::CambiosConjunto& cambios,
                       ValoresConjunto& anteriores) {
  for (const E* e : elementos) {
    const E& base = delProyecto(cambios, *e);
    if (!anteriores.contains(&base)) anteriores.emplace(&base, valoresDe(base));
  }
}

template <class E>
using Restauraciones = std::vector<std::pair<E*, const ValoresElemento*>>;
// What the set's own copy of each element takes back, found by the element itself (never by its
// name: two elements may share one); every entry is checked.
template <class E>
Restauraciones<E> anterioresDe(const std::vector<E*>& elementos, const model::conjuntos::CambiosConjunto& cambios,
                               const ValoresConjunto* anteriores) {
  Restauraciones<E> r;
  for (E* e : elementos) {
    E* propio = propioDe(cambios, *e);
    if (!propio) continue;
    const E& base = delProyecto(cambios, *e);
    const std::string n = nombreDe(base);
    if (!anteriores) throw core::UserDataError(faltan(n));
    const auto valores = anteriores->find(&base);
    if (valores == anteriores->end()) throw core::UserDataError(faltan(n));
    if (const model::PuenteTermico* p = puenteSinValor(*propio, valores->second))
      throw core::UserDataError(faltan(n) + ", puente térmico «" + nombreDe(*p) + "»");
    r.emplace_back(propio, &valores->second);
  }
  return r;
}

}  // namespace

orm::Model* ConjuntoComplemento::elementoPropio(model::Cerramiento& elemento) const {
  return propioDe(*cambios(), elemento);
}

orm::Model* ConjuntoComplemento::elementoPropio(model::Hueco& hueco) const { return propioDe(*cambios(), hueco); }

void ConjuntoComplemento::save(EstadoComplemento& estado) {
  ValoresConjunto& anteriores = estado.valoresAnteriores[this];
  const std::shared_ptr<const model::conjuntos::CambiosConjunto> cambios = this->cambios();
  for (const MedidaMejora* m : medidasEnOrden()) {
    const Elementos e = elementosDe(*m);
    guardarAnteriores(e.opacos, *cambios, anteriores);
    guardarAnteriores(e.huecos, *cambios, anteriores);
  }
  guardarResultadosConjunto();
}

void ConjuntoComplemento::eliminarMedida(MedidaMejora& medida, const EstadoComplemento& estado) {
  // What each own copy takes back, all read before any is written.
  const auto entrada = estado.valoresAnteriores.find(this);
  const ValoresConjunto* anteriores = entrada == estado.valoresAnteriores.end() ? nullptr : &entrada->second;
  const Elementos e = elementosDe(medida);
  const std::shared_ptr<const model::conjuntos::CambiosConjunto> cambios = this->cambios();
  const Restauraciones<model::Cerramiento> opacos = anterioresDe(e.opacos, *cambios, anteriores);
  const Restauraciones<model::Hueco> vanos = anterioresDe(e.huecos, *cambios, anteriores);
  for (auto [elemento, valores] : opacos) restaurar(*elemento, *valores);
  for (auto [elemento, valores] : vanos) restaurar(*elemento, *valores);
  if (medida.parent(MedidaMejora::conjunto) == this) medida.delete_();
}

}  // namespace addon
