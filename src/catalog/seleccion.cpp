// The catalogue's selection queries and the combination lists of a solution.
#include "catalog/seleccion.hpp"

#include <algorithm>

#include "addon/estado.hpp"

namespace catalog {
namespace detalle {

// A text key is returned as it stands. Any other key is turned into text only when formaTexto is
// true; otherwise it throws core::TypeError, which is what getSolucionSegunCaracteristicas gets,
// since it passes false.
std::string nombreAtributo(const core::Value& clave, bool formaTexto) {
  if (clave.isText()) return clave.text();
  if (formaTexto) return core::toText(clave);
  throw core::TypeError("el nombre de un atributo es un texto, no " + core::toRepr(clave));
}

}  // namespace detalle

// The source is left with both lists empty, so its destructor discards none of the records that
// now belong to this object.
SolucionesCopiadas::SolucionesCopiadas(SolucionesCopiadas&& o) noexcept
    : medidas_(std::move(o.medidas_)), copias_(std::move(o.copias_)) {
  o.medidas_.clear();
  o.copias_.clear();
}

SolucionesCopiadas& SolucionesCopiadas::operator=(SolucionesCopiadas&& o) noexcept {
  if (this == &o) return *this;
  // The copies held until now are discarded before their lists are overwritten, since nothing else
  // here would discard them. The self-assignment test above keeps an object from discarding its
  // own copies.
  for (const auto& hechos : copias_) orm::discard(hechos);
  medidas_ = std::move(o.medidas_);
  copias_ = std::move(o.copias_);
  o.medidas_.clear();
  o.copias_.clear();
  return *this;
}

SolucionesCopiadas::~SolucionesCopiadas() {
  for (const auto& hechos : copias_) orm::discard(hechos);
}

// Takes copy i out of the selection's care: its list of made records is emptied, so the destructor
// leaves them in place. The copy stays in medidas_, and the other copies are still discarded. The
// index is checked by at() before copias_[i], which relies on both lists having one entry per
// copy.
addon::MedidaFabricante& SolucionesCopiadas::conserva(std::size_t i) {
  addon::MedidaFabricante& copia = *medidas_.at(i);
  copias_[i].clear();
  return copia;
}

SolucionesCopiadas getSolucionSegunTipo(const std::map<addon::TipoSolucion, addon::MedidaFabricante*>& soluciones,
                                        addon::TipoSolucion tipo) {
  core::Dict caracteristicas;
  caracteristicas.set(core::Value(std::string(addon::MedidaFabricante::tipoSolucion.name())),
                      core::Value(std::string(orm::choiceText(tipo))));
  return getSolucionSegunCaracteristicas(soluciones, caracteristicas);
}

// Copies each template whose attributes equal all the given values, in the order of the map's
// keys. Empty characteristics match every template. If a later template throws, the destructor of
// resultado discards the copies already made.
SolucionesCopiadas getSolucionSegunCaracteristicas(
    const std::map<addon::TipoSolucion, addon::MedidaFabricante*>& soluciones, const core::Dict& caracteristicas) {
  SolucionesCopiadas resultado;
  for (const auto& par : soluciones) {
    const addon::MedidaFabricante& plantilla = *par.second;
    bool cumple = true;
    for (const auto& [clave, valor] : caracteristicas) {
      // The loop goes on after a mismatch, so a key that is not text throws even when an earlier
      // one has already ruled the template out.
      if (plantilla.value(detalle::nombreAtributo(clave, false)) != valor) cumple = false;
    }
    if (!cumple) continue;
    // What a copy made goes with the selection, a copy that fails halfway included.
    orm::Store& store = orm::Store::instance();
    const orm::Store::Mark antes = store.mark();
    addon::MedidaFabricante* copia = nullptr;
    try {
      copia = &plantilla.copia();
    } catch (...) {
      orm::discard(store.madeSince(antes));
      throw;
    }
    // Stored before the pointer, at the same index: conserva(i) and the destructor depend on this
    // pairing.
    resultado.copias_.push_back(store.madeSince(antes));
    resultado.medidas_.push_back(copia);
  }
  return resultado;
}

bool OnComprobarMedidaEsFabricante(const orm::Model* medida) { return addon::esMedidaFabricante(medida); }

namespace {

using Relacion = addon::RelacionSolucionAislamientoPlacaAcabado;

// The argument a combination needs; a missing one is the caller's fault.
template <class T>
const T& requerido(const T* p, const char* operacion, const char* argumento) {
  // The lists call this inside their loops, so a missing argument throws only once a combination
  // reaches the check; with no combinations the result is just an empty list.
  if (!p) throw core::InternalError(std::string(operacion) + ": falta el argumento «" + argumento + "»");
  return *p;
}

// Whether a combination is of the solution's type (a combination without template is of none).
bool esDelTipo(const Relacion& r, const addon::MedidaFabricante& solucion) {
  const auto* plantilla = r.solucion.recordAs<addon::MedidaFabricante>();
  return plantilla && plantilla->value(addon::MedidaFabricante::tipoSolucion) ==
                          solucion.value(addon::MedidaFabricante::tipoSolucion);
}

bool mismoNombre(const std::shared_ptr<addon::Producto>& a, const addon::Producto& b) { return a && a->nombre == b.nombre; }

// The premium rule of the board and finish lists.
bool cumplePremium(const Relacion& r, bool esPremium) { return !esPremium || r.esPremium == core::Value(true); }

// Keeps the order of first appearance. Shared pointers compare by identity, so two distinct
// products with the same name both stay, while a list of names holds that name once.
template <class T>
void anadirUnaVez(std::vector<T>& lista, const T& x) {
  if (std::find(lista.begin(), lista.end(), x) == lista.end()) lista.push_back(x);
}

const std::vector<std::shared_ptr<Relacion>>& relaciones() { return addon::estado().listadoRelacionEnvolvente; }

}  // namespace

// The premium flag is ignored here: insulations of premium and other combinations are listed
// alike.
std::vector<std::shared_ptr<addon::Producto>> getListadoAislamientos(const addon::MedidaFabricante* solucion, bool) {
  std::vector<std::shared_ptr<addon::Producto>> resultado;
  for (const auto& r : relaciones()) {
    if (!esDelTipo(*r, requerido(solucion, "getListadoAislamientos", "solucion")) || !r->aislamiento) continue;
    anadirUnaVez(resultado, r->aislamiento);
  }
  return resultado;
}

std::vector<std::string> getListadoNombresAislamientos(const addon::MedidaFabricante* solucion, bool esPremium) {
  std::vector<std::string> resultado;
  for (const auto& r : relaciones()) {
    if (!esDelTipo(*r, requerido(solucion, "getListadoNombresAislamientos", "solucion"))) continue;
    // The flag must match exactly, so false leaves premium combinations out; under cumplePremium,
    // false lets them all through.
    if (r->esPremium != core::Value(esPremium) || !r->aislamiento) continue;
    anadirUnaVez(resultado, r->aislamiento->nombre);
  }
  return resultado;
}

std::vector<std::shared_ptr<addon::ProductoPlaca>> getListadoPlacas(const addon::MedidaFabricante* solucion,
                                                                    const addon::Producto* aislamiento, bool esPremium) {
  std::vector<std::shared_ptr<addon::ProductoPlaca>> resultado;
  for (const auto& r : relaciones()) {
    if (!esDelTipo(*r, requerido(solucion, "getListadoPlacas", "solucion"))) continue;
    if (!mismoNombre(r->aislamiento, requerido(aislamiento, "getListadoPlacas", "aislamiento"))) continue;
    if (!cumplePremium(*r, esPremium) || !r->placa) continue;
    anadirUnaVez(resultado, r->placa);
  }
  return resultado;
}

std::vector<std::shared_ptr<addon::ProductoAcabado>> getListadoAcabados(const addon::MedidaFabricante* solucion,
                                                                       const addon::Producto* aislamiento,
                                                                       const addon::ProductoPlaca* placa, bool esPremium) {
  std::vector<std::shared_ptr<addon::ProductoAcabado>> resultado;
  for (const auto& r : relaciones()) {
    if (!esDelTipo(*r, requerido(solucion, "getListadoAcabados", "solucion"))) continue;
    if (!mismoNombre(r->aislamiento, requerido(aislamiento, "getListadoAcabados", "aislamiento"))) continue;
    // With a board given, the combinations with a board of its name; in any case those without board.
    const bool conPlaca = placa && r->placa;
    // Given board "A", a combination with "A" or with no board passes and one with "B" is skipped.
    // Given no board, conPlaca is false and any combination that has one is skipped.
    if (conPlaca ? r->placa->nombre != placa->nombre : r->placa != nullptr) continue;
    if (!cumplePremium(*r, esPremium) || !r->acabado) continue;
    anadirUnaVez(resultado, r->acabado);
  }
  return resultado;
}

}  // namespace catalog
