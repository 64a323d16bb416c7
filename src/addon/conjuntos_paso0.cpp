// What step 0 does on an add-on set: its measures in list order, restoring it from its undo copy,
// the kinds it already improves, keeping it, and deleting one of its measures with the previous
// values of the elements that measure improved.
#include <algorithm>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "addon/conjuntos_complemento.hpp"
#include "addon/estado.hpp"
#include "addon/medidas_fabricante.hpp"
#include "core/errors.hpp"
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

// The element members a deletion gives back, by the key each is kept under: the opaque elements'
// known transmittance, then the openings' glass, frame and airtightness values.
struct MiembroAnterior {
  std::string_view clave;
  const orm::Handle* miembro;
};
constexpr MiembroAnterior kMiembrosOpacos[] = {{"uConocida", &model::Cerramiento::uConocida}};
constexpr MiembroAnterior kMiembrosHuecos[] = {{"GvidrioConocido", &model::Hueco::GvidrioConocido},
                                               {"UvidrioConocido", &model::Hueco::UvidrioConocido},
                                               {"UmarcoConocido", &model::Hueco::UmarcoConocido},
                                               {"permeabilidad", &model::Hueco::permeabilidad},
                                               {"porcMarco", &model::Hueco::porcMarco}};

std::span<const MiembroAnterior> miembrosDe(const orm::Model& elemento) {
  if (dynamic_cast<const model::Cerramiento*>(&elemento)) return kMiembrosOpacos;
  if (dynamic_cast<const model::Hueco*>(&elemento)) return kMiembrosHuecos;
  return {};
}

std::string nombreDe(const orm::Model& registro) {
  const std::optional<Value> v = registro.tryGet("nombre");
  return v && !v->isNull() ? core::toText(*v) : std::string();
}

// The elements a maker's measure acts on, in its order (none for any other measure).
std::vector<orm::Model*> elementosDe(const MedidaMejora& medida) {
  const MedidaFabricante* m = comoMedidaFabricante(&medida);
  return m ? m->registrosElementos() : std::vector<orm::Model*>{};
}

// What an element holds now, in the layout a deletion reads.
ValoresElemento valoresDe(const orm::Model& elemento) {
  ValoresElemento r;
  for (const MiembroAnterior& m : miembrosDe(elemento)) {
    const std::optional<Value> v = elemento.tryGet(m.miembro->name());
    if (v && v->isNumber()) r.valores.emplace(std::string(m.clave), v->asReal());
  }
  if (const auto* opaco = dynamic_cast<const model::Cerramiento*>(&elemento))
    for (const model::PuenteTermico* p : opaco->related(model::Cerramiento::puentesTermicos)) {
      const Value psi = p->value(model::PuenteTermico::transmitanciaTermicaLineal);
      if (psi.isNumber()) r.puentes[nombreDe(*p)][core::toText(p->value(model::PuenteTermico::tipo))] = psi.asReal();
    }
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
  std::vector<const orm::Model*> huecosMejorados;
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
  for (const MedidaMejora* m : medidasConjuntoHuecos())
    for (const orm::Model* e : elementosDe(*m)) huecosMejorados.push_back(e);
  // A building without openings has none left to improve.
  const std::vector<model::Hueco*> todos = huecos();
  b.mejoradoTodosHuecos = std::all_of(todos.begin(), todos.end(), [&](const model::Hueco* h) {
    return std::find(huecosMejorados.begin(), huecosMejorados.end(), h) != huecosMejorados.end();
  });
  return b;
}

namespace {

// The opaque element or opening of that name in a project, or null.
orm::Model* elementoDelNombre(const model::Proyecto* p, std::string_view buscado) {
  if (!p) return nullptr;
  if (p->holds(model::Proyecto::cerramientos))
    for (model::Cerramiento* c : p->related(model::Proyecto::cerramientos))
      if (nombreDe(*c) == buscado) return c;
  if (p->holds(model::Proyecto::huecos))
    for (model::Hueco* h : p->related(model::Proyecto::huecos))
      if (nombreDe(*h) == buscado) return h;
  return nullptr;
}

}  // namespace

orm::Model* ConjuntoComplemento::elementoPropio(std::string_view buscado) const {
  return elementoDelNombre(parent(proyectoMejorado), buscado);
}

void ConjuntoComplemento::save(EstadoComplemento& estado) {
  ValoresConjunto& anteriores = estado.valoresAnteriores[this];
  for (const MedidaMejora* m : medidasEnOrden())
    for (const orm::Model* e : elementosDe(*m)) {
      const std::string n = nombreDe(*e);
      if (anteriores.contains(n)) continue;
      // The building before the measures: the set's project's element of that name.
      const orm::Model* base = elementoDelNombre(parent(proyecto), n);
      anteriores.emplace(n, valoresDe(base ? *base : *e));
    }
  guardarResultadosConjunto();
}

void ConjuntoComplemento::eliminarMedida(MedidaMejora& medida, const EstadoComplemento& estado) {
  // What each own copy takes back, all read before any is written.
  std::vector<std::pair<orm::Model*, const ValoresElemento*>> restaurar;
  const auto entrada = estado.valoresAnteriores.find(this);
  for (const orm::Model* e : elementosDe(medida)) {
    const std::string n = nombreDe(*e);
    orm::Model* propio = elementoPropio(n);
    if (!propio) continue;
    if (entrada == estado.valoresAnteriores.end()) throw core::UserDataError(faltan(n));
    const auto valores = entrada->second.find(n);
    if (valores == entrada->second.end()) throw core::UserDataError(faltan(n));
    if (const auto* opaco = dynamic_cast<const model::Cerramiento*>(propio))
      for (const model::PuenteTermico* p : opaco->related(model::Cerramiento::puentesTermicos)) {
        const auto puente = valores->second.puentes.find(nombreDe(*p));
        if (puente == valores->second.puentes.end() ||
            !puente->second.contains(core::toText(p->value(model::PuenteTermico::tipo))))
          throw core::UserDataError(faltan(n) + ", puente térmico «" + nombreDe(*p) + "»");
      }
    restaurar.emplace_back(propio, &valores->second);
  }
  for (auto [elemento, valores] : restaurar) {
    for (const MiembroAnterior& m : miembrosDe(*elemento))
      if (const auto v = valores->valores.find(m.clave); v != valores->valores.end())
        elemento->set(*m.miembro, Value(v->second));
    if (auto* opaco = dynamic_cast<model::Cerramiento*>(elemento))
      for (model::PuenteTermico* p : opaco->related(model::Cerramiento::puentesTermicos))
        p->set(model::PuenteTermico::transmitanciaTermicaLineal,
               Value(valores->puentes.at(nombreDe(*p)).at(core::toText(p->value(model::PuenteTermico::tipo)))));
  }
  if (medida.parent(MedidaMejora::conjunto) == this) medida.delete_();
}

}  // namespace addon
