// What a measure set changes, worked out once from its measures, its project and its improved
// building, held by the set and worked out again only when one of those has changed.
#include "model/conjuntos/cambios.hpp"

#include <algorithm>
#include <bit>
#include <optional>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/errors.hpp"
#include "model/conjuntos/conjuntos.hpp"
#include "model/envolvente/cerramiento.hpp"
#include "model/envolvente/huecos.hpp"
#include "model/proyecto/proyecto.hpp"

namespace model::conjuntos {
namespace {

std::uint64_t numero(const orm::Model* r) { return r ? orm::Store::instance().held(*r).serial : 0; }

// The project's list of a family.
template <class E>
const orm::Related<E, Proyecto>& listaDe() {
  if constexpr (std::is_same_v<E, Cerramiento>)
    return Proyecto::cerramientos;
  else
    return Proyecto::huecos;
}

template <class E>
std::vector<E*> elementosDe(const Proyecto* p) {
  if (!p) return {};
  return p->related(listaDe<E>());
}

template <class E>
std::optional<std::vector<E*>> nombrados(const MedidaMejora& m) {
  if constexpr (std::is_same_v<E, Cerramiento>)
    return m.cerramientosNombrados();
  else
    return m.huecosNombrados();
}

// The kind of measure whose host record reaches elements of the family.
template <class E>
constexpr ClaseMedida claseQueLoCambia() {
  if constexpr (std::is_same_v<E, Cerramiento>)
    return ClaseMedida::Aislamiento;
  else
    return ClaseMedida::Hueco;
}

// Whether the element touches another building (an opening: its element does). Such an element
// loses no heat: no measure renovates it, and the renovated share's envelope leaves it out.
bool enOtroEdificio(const Cerramiento& e) { return e.contacto() == ContactoCerramiento::Edificio; }
bool enOtroEdificio(const Hueco& h) {
  const Cerramiento* suyo = h.parent(Hueco::cerramiento);
  return suyo && enOtroEdificio(*suyo);
}

// W/m²K, as the comparison of a set by elements reads it.
double transmitancia(const Cerramiento& e) { return e.UWm2KExigida(); }
double transmitancia(const Hueco& h) { return h.Uhueco(); }

// What one walk of the value's inputs notes.
class Apunte {
 public:
  explicit Apunte(CambiosConjunto::Huella& h) : h_(h) {}
  void n(std::uint64_t x) { h_.numeros.push_back(x); }
  void t(std::optional<std::string> x) {
    n(x.has_value());
    h_.textos.push_back(std::move(x).value_or(std::string()));
  }
  // What the pairing holds against a renamed element's counterpart (datosSalvoNombre).
  template <class E>
  void datos(const E& e) {
    for (const Value& v : datosSalvoNombre(e)) t(v.isNull() ? std::nullopt : std::optional(core::toRepr(v)));
  }
  // A transmittance the comparison by elements reads, or that it has none.
  template <class E>
  void U(const E& e) {
    try {
      n(std::bit_cast<std::uint64_t>(transmitancia(e)));
    } catch (const core::Error&) {
      n(~std::uint64_t{0});
    }
  }

 private:
  CambiosConjunto::Huella& h_;
};

void apuntaMedida(Apunte& a, const MedidaMejora& m) {
  a.n(numero(&m));
  a.n(static_cast<std::uint64_t>(m.claseMedida().value_or(ClaseMedida::EdificioCompleto)) + 1);
  a.n(m.banderasDelRegistro());
  const auto lista = [&](const auto& nombrados) {
    a.n(nombrados ? nombrados->size() + 1 : 0);
    if (nombrados)
      for (const orm::Model* e : *nombrados) a.n(numero(e));
  };
  lista(m.cerramientosNombrados());
  lista(m.huecosNombrados());
}

void apuntaCerramiento(Apunte& a, const Cerramiento& e) {
  a.n(numero(&e));
  a.n(static_cast<std::uint64_t>(e.tipoElemento().has_value() ? static_cast<int>(*e.tipoElemento()) + 1 : 0));
  a.n(static_cast<std::uint64_t>(e.contacto().has_value() ? static_cast<int>(*e.contacto()) + 1 : 0));
  a.t(nombreParaEmparejar(e));
  a.datos(e);
}

void apuntaHueco(Apunte& a, const Hueco& h) {
  a.n(numero(&h));
  const Cerramiento* suyo = h.parent(Hueco::cerramiento);
  a.n(numero(suyo));
  a.n(h.esTodoMarco());
  a.t(nombreParaEmparejar(h));
  // Its orientation among them.
  a.datos(h);
}

// --- the value's walk ---

template <class E>
struct Familia {
  std::vector<CambioElemento<E>>& entradas;
  std::unordered_map<const E*, std::size_t>& indice;
  std::vector<E*>& sueltos;
};

// The project's elements of a family, each paired with its counterpart in the improved building.
template <class E>
void empareja(Familia<E> f, const std::vector<E*>& propios, const std::vector<E*>& mejorados,
              std::vector<std::string>& ambiguos) {
  f.entradas.reserve(propios.size());
  for (E* e : propios) {
    f.indice.emplace(e, f.entradas.size());
    f.entradas.emplace_back().elemento = e;
  }
  if (mejorados.empty()) return;
  Emparejamiento par = emparejaElementos(propios, mejorados);
  std::vector<bool> tomado(mejorados.size(), false);
  for (std::size_t i = 0; i < propios.size(); ++i) {
    if (!par.homologos[i]) continue;
    E* h = mejorados[*par.homologos[i]];
    tomado[*par.homologos[i]] = true;
    f.entradas[i].homologo = h;
    f.indice.emplace(h, i);
  }
  for (std::size_t j = 0; j < mejorados.size(); ++j)
    if (!tomado[j]) f.sueltos.push_back(mejorados[j]);
  for (std::string& n : par.ambiguos)
    if (std::find(ambiguos.begin(), ambiguos.end(), n) == ambiguos.end()) ambiguos.push_back(std::move(n));
}

// The entry of an element a measure names: the project's or the improved building's own, else its
// counterpart among the project's elements (the lists of each other building paired once).
template <class E>
class Localizador {
 public:
  Localizador(const Familia<E>& f, const std::vector<E*>& propios) : f_(f), propios_(propios) {}
  std::optional<std::size_t> entrada(const E& e) {
    if (const auto it = f_.indice.find(&e); it != f_.indice.end()) return it->second;
    const Proyecto* suyo = e.parent(E::proyecto);
    if (!suyo) return std::nullopt;
    auto [otro, nuevo] = otros_.try_emplace(suyo);
    if (nuevo) {
      const std::vector<E*> suyos = elementosDe<E>(suyo);
      const Emparejamiento par = emparejaElementos(suyos, propios_);
      for (std::size_t i = 0; i < suyos.size(); ++i)
        if (par.homologos[i]) otro->second.emplace(suyos[i], *par.homologos[i]);
    }
    const auto it = otro->second.find(&e);
    if (it == otro->second.end()) return std::nullopt;
    return it->second;
  }

 private:
  const Familia<E>& f_;
  const std::vector<E*>& propios_;
  std::unordered_map<const Proyecto*, std::unordered_map<const E*, std::size_t>> otros_;
};

template <class E>
void anadeMedida(CambioElemento<E>& entrada, MedidaMejora* m) {
  if (entrada.medidas.empty() || entrada.medidas.back() != m) entrada.medidas.push_back(m);
}

// A set that decides by its measures: each measure on the elements it names, or on those its host
// record reaches.
template <class E>
void decidePorMedidas(const Familia<E>& f, const std::vector<E*>& propios, const std::vector<MedidaMejora*>& medidas) {
  Localizador<E> localiza(f, propios);
  for (MedidaMejora* m : medidas) {
    if (const std::optional<std::vector<E*>> suyos = nombrados<E>(*m)) {
      for (const E* e : *suyos)
        if (const std::optional<std::size_t> i = localiza.entrada(*e)) anadeMedida(f.entradas[*i], m);
      continue;
    }
    if (m->claseMedida() != claseQueLoCambia<E>()) continue;
    for (CambioElemento<E>& entrada : f.entradas)
      if (registroActuaSobre(*m, *entrada.elemento)) anadeMedida(entrada, m);
  }
  for (CambioElemento<E>& entrada : f.entradas)
    entrada.rehabilitado = !entrada.medidas.empty() && !enOtroEdificio(*entrada.elemento);
}

// A set that decides by elements: renovated where its counterpart's transmittance is lower,
// compared as computed, with no tolerance.
template <class E>
void decidePorElementos(const Familia<E>& f, const std::vector<MedidaMejora*>& medidas) {
  for (CambioElemento<E>& entrada : f.entradas) {
    if (!entrada.homologo || enOtroEdificio(*entrada.elemento)) continue;
    if (!(transmitancia(*entrada.homologo) < transmitancia(*entrada.elemento))) continue;
    entrada.rehabilitado = true;
    entrada.medidas = medidas;
  }
}

template <class E>
const CambioElemento<E>* entradaDe(const std::vector<CambioElemento<E>>& entradas,
                                   const std::unordered_map<const E*, std::size_t>& indice, const E& e) {
  const auto it = indice.find(&e);
  return it == indice.end() ? nullptr : &entradas[it->second];
}

template <class E>
bool con(const CambioElemento<E>* entrada, const MedidaMejora& m) {
  return entrada && std::find(entrada->medidas.begin(), entrada->medidas.end(), &m) != entrada->medidas.end();
}

template <class E>
std::vector<E*> deLaMedida(const std::vector<CambioElemento<E>>& entradas, const MedidaMejora& m) {
  std::vector<E*> r;
  for (const CambioElemento<E>& e : entradas)
    if (con(&e, m)) r.push_back(e.elemento);
  return r;
}

template <class E>
std::vector<E*> rehabilitadosDe(const std::vector<CambioElemento<E>>& entradas) {
  std::vector<E*> r;
  for (const CambioElemento<E>& e : entradas)
    if (e.rehabilitado) r.push_back(e.elemento);
  return r;
}

}  // namespace

CambiosConjunto::Huella CambiosConjunto::huellaDe(const ConjuntoMedidaMejora& c) {
  Huella h;
  Apunte a(h);
  const Proyecto* base = c.parent(ConjuntoMedidaMejora::proyecto);
  const Proyecto* mejorado = c.parent(ConjuntoMedidaMejora::proyectoMejorado);
  const std::vector<MedidaMejora*> medidas = c.related(ConjuntoMedidaMejora::medidas);
  // A set that may tell its renovated elements by their counterparts reads their transmittances.
  const bool elementos = comparaPorElementos(c) || medidas.empty();
  a.n(elementos);
  a.n(numero(base));
  a.n(numero(mejorado));
  a.n(c.holds(ConjuntoMedidaMejora::medidas));
  a.n(medidas.size());
  for (const MedidaMejora* m : medidas) apuntaMedida(a, *m);
  for (const Proyecto* p : {base, mejorado}) {
    const std::vector<Cerramiento*> cerramientos = elementosDe<Cerramiento>(p);
    const std::vector<Hueco*> huecos = elementosDe<Hueco>(p);
    a.n(cerramientos.size());
    for (const Cerramiento* e : cerramientos) {
      apuntaCerramiento(a, *e);
      if (elementos) a.U(*e);
    }
    a.n(huecos.size());
    for (const Hueco* e : huecos) {
      apuntaHueco(a, *e);
      if (elementos) a.U(*e);
    }
  }
  return h;
}

CambiosConjunto CambiosConjunto::de(const ConjuntoMedidaMejora& c) { return de(c, huellaDe(c)); }

CambiosConjunto CambiosConjunto::de(const ConjuntoMedidaMejora& c, Huella huella) {
  CambiosConjunto r;
  r.huella_ = std::move(huella);
  const Proyecto* base = c.parent(ConjuntoMedidaMejora::proyecto);
  r.mejorado_ = c.parent(ConjuntoMedidaMejora::proyectoMejorado);
  const std::vector<MedidaMejora*> medidas = c.related(ConjuntoMedidaMejora::medidas);
  const bool completo = comparaPorElementos(c);
  r.segunElGrupo_ = !completo && medidas.empty();
  // A set without measures of its own has what its group's rating changed: its improved building
  // tells, as a whole-building set's does.
  r.porElementos_ = completo || (r.segunElGrupo_ && r.mejorado_);

  const std::vector<Cerramiento*> cerramientos = elementosDe<Cerramiento>(base);
  const std::vector<Hueco*> huecos = elementosDe<Hueco>(base);
  const Familia<Cerramiento> opacos{r.cerramientos_, r.indiceCerramientos_, r.cerramientosSueltos_};
  const Familia<Hueco> vanos{r.huecos_, r.indiceHuecos_, r.huecosSueltos_};
  empareja(opacos, cerramientos, elementosDe<Cerramiento>(r.mejorado_), r.ambiguos_);
  empareja(vanos, huecos, elementosDe<Hueco>(r.mejorado_), r.ambiguos_);
  if (r.porElementos_) {
    decidePorElementos(opacos, medidas);
    decidePorElementos(vanos, medidas);
  } else {
    decidePorMedidas(opacos, cerramientos, medidas);
    decidePorMedidas(vanos, huecos, medidas);
  }
  return r;
}

const CambioCerramiento* CambiosConjunto::de(const Cerramiento& e) const {
  return entradaDe(cerramientos_, indiceCerramientos_, e);
}
const CambioHueco* CambiosConjunto::de(const Hueco& h) const { return entradaDe(huecos_, indiceHuecos_, h); }

bool CambiosConjunto::rehabilita(const Cerramiento& e) const {
  const CambioCerramiento* c = de(e);
  return c && c->rehabilitado;
}
bool CambiosConjunto::rehabilita(const Hueco& h) const {
  const CambioHueco* c = de(h);
  return c && c->rehabilitado;
}

bool CambiosConjunto::cambiaCon(const MedidaMejora& m, const Cerramiento& e) const { return con(de(e), m); }
bool CambiosConjunto::cambiaCon(const MedidaMejora& m, const Hueco& h) const { return con(de(h), m); }

std::vector<Cerramiento*> CambiosConjunto::cerramientosDe(const MedidaMejora& m) const {
  return deLaMedida(cerramientos_, m);
}
std::vector<Hueco*> CambiosConjunto::huecosDe(const MedidaMejora& m) const { return deLaMedida(huecos_, m); }

std::vector<Cerramiento*> CambiosConjunto::cerramientosRehabilitados() const { return rehabilitadosDe(cerramientos_); }
std::vector<Hueco*> CambiosConjunto::huecosRehabilitados() const { return rehabilitadosDe(huecos_); }

void exigeRehabilitadosConocidos(const CambiosConjunto& cambios, const ConjuntoMedidaMejora& conjunto) {
  // A whole-building set has no measure to tell by: only its improved building tells.
  if (comparaPorElementos(conjunto)) (void)proyectoMejorado(conjunto);
  if (cambios.porElementos()) exigeDistinguibles(cambios.ambiguos(), conjunto);
}

double superficieRehabilitada(const Cerramiento& e) {
  try {
    return e.superficieNetaM2();
  } catch (const core::UserDataError&) {
    return e.at(Cerramiento::superficie);
  }
}
double superficieRehabilitada(const Hueco& h) { return h.at(Hueco::superficie); }

}  // namespace model::conjuntos

namespace model {

std::shared_ptr<const conjuntos::CambiosConjunto> ConjuntoMedidaMejora::cambios() const {
  using conjuntos::CambiosConjunto;
  if (cambios_ && cambiosAlDia_ == orm::Store::ediciones()) return cambios_;
  CambiosConjunto::Huella huella = CambiosConjunto::huellaDe(*this);
  if (!cambios_ || !(cambios_->huella() == huella))
    cambios_ = std::make_shared<const CambiosConjunto>(CambiosConjunto::de(*this, std::move(huella)));
  cambiosAlDia_ = orm::Store::ediciones();
  return cambios_;
}

namespace {

// A measure asked of an element: through its set's value when the element is of the set's project
// or improved building and the set lists the measure; else by its own elements, or their
// counterparts in the element's building.
template <class E>
std::optional<bool> actuaSobreDe(const MedidaMejora& m, const E& e) {
  const std::optional<std::vector<E*>> suyos = conjuntos::nombrados<E>(m);
  if (!suyos && m.claseMedida() != conjuntos::claseQueLoCambia<E>()) return false;
  const ConjuntoMedidaMejora* c = m.parent(MedidaMejora::conjunto);
  const Proyecto* dondeEsta = e.parent(E::proyecto);
  if (c && dondeEsta && m.listed(MedidaMejora::conjunto) &&
      (dondeEsta == c->parent(ConjuntoMedidaMejora::proyecto) ||
       dondeEsta == c->parent(ConjuntoMedidaMejora::proyectoMejorado)))
    return c->cambios()->cambiaCon(m, e);
  if (!suyos) return std::nullopt;
  if (std::find(suyos->begin(), suyos->end(), &e) != suyos->end()) return true;
  if (!dondeEsta) return false;
  // Each other building's list paired with the element's once.
  std::unordered_map<const Proyecto*, std::optional<conjuntos::Homologos<E>>> pares;
  for (const E* s : *suyos) {
    const Proyecto* suyo = s->parent(E::proyecto);
    if (!suyo || suyo == dondeEsta) continue;
    std::optional<conjuntos::Homologos<E>>& par = pares[suyo];
    if (!par) par.emplace(suyo->related(conjuntos::listaDe<E>()), dondeEsta->related(conjuntos::listaDe<E>()));
    if (par->de(*s) == &e) return true;
  }
  return false;
}

}  // namespace

std::optional<bool> MedidaMejora::actuaSobreElemento(const Cerramiento& elemento) const {
  return actuaSobreDe(*this, elemento);
}

std::optional<bool> MedidaMejora::actuaSobreElemento(const Hueco& hueco) const { return actuaSobreDe(*this, hueco); }

}  // namespace model
