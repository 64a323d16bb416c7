// The catalogue's queries for the wizard screens: solutions, products, glasses and frames by
// characteristics, the maker's-measure test, and the insulation, board and finish choices of a
// solution.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "addon/medidas_fabricante.hpp"
#include "addon/productos.hpp"
#include "core/errors.hpp"
#include "core/value.hpp"
#include "orm/model.hpp"

namespace catalog {

// --- selection by characteristics ---
// Characteristics map attribute names to the values the attributes must have (value equality:
// 1 == 1.0 == true; texts exactly). Every pair is judged for every item, so an item lacking a named
// attribute fails the query (core::AttributeError naming class and attribute) even after an earlier
// pair failed. An empty map matches every item. Results are new lists in the visiting order.

// The copies a selection of templates hands out, each with its copied set, in the visiting order.
// They belong to the selection: the copies the caller keeps (conserva) stay in the record store as
// any record; the rest leave it with the selection, since a window selects again on each choice of
// the user and what nobody holds must not pile up. A copy is reached only through a selection held
// by name: one about to go hands out none.
class SolucionesCopiadas {
 public:
  SolucionesCopiadas() = default;
  SolucionesCopiadas(SolucionesCopiadas&& o) noexcept;
  SolucionesCopiadas& operator=(SolucionesCopiadas&& o) noexcept;
  SolucionesCopiadas(const SolucionesCopiadas&) = delete;
  SolucionesCopiadas& operator=(const SolucionesCopiadas&) = delete;
  ~SolucionesCopiadas();

  std::size_t size() const noexcept { return medidas_.size(); }
  bool empty() const noexcept { return medidas_.empty(); }
  addon::MedidaFabricante* operator[](std::size_t i) const& { return medidas_.at(i); }
  addon::MedidaFabricante* operator[](std::size_t i) const&& = delete;
  addon::MedidaFabricante* front() const& { return medidas_.at(0); }
  addon::MedidaFabricante* front() const&& = delete;
  auto begin() const& { return medidas_.begin(); }
  auto end() const& { return medidas_.end(); }

  // Keeps the `i`-th copy and its set in the store beyond the selection: the caller's from now on.
  addon::MedidaFabricante& conserva(std::size_t i);

 private:
  friend SolucionesCopiadas getSolucionSegunCaracteristicas(
      const std::map<addon::TipoSolucion, addon::MedidaFabricante*>&, const core::Dict&);
  std::vector<addon::MedidaFabricante*> medidas_;
  // The records each copy made, in the order of `medidas_`; none for a copy the caller keeps.
  std::vector<std::vector<orm::Store::Held>> copias_;
};

// Copies (MedidaFabricante::copia) of the matching templates: each call hands out copies of its own,
// which the caller may change without touching the templates.
SolucionesCopiadas getSolucionSegunCaracteristicas(
    const std::map<addon::TipoSolucion, addon::MedidaFabricante*>& soluciones = {},
    const core::Dict& caracteristicas = {});
// The same for the one characteristic the screens ask by: the templates of solution type `tipo`.
SolucionesCopiadas getSolucionSegunTipo(const std::map<addon::TipoSolucion, addon::MedidaFabricante*>& soluciones,
                                        addon::TipoSolucion tipo);

namespace detalle {
// The name of the attribute a characteristic's key names: a text key itself; other keys by their
// text form when `formaTexto`, otherwise a core::TypeError.
std::string nombreAtributo(const core::Value& clave, bool formaTexto);
template <class R>
std::vector<std::shared_ptr<R>> seleccion(const std::vector<std::shared_ptr<R>>& lista, const core::Dict& caracteristicas,
                                          bool formaTexto) {
  std::vector<std::shared_ptr<R>> resultado;
  for (const std::shared_ptr<R>& item : lista) {
    bool cumple = true;
    for (const auto& [clave, valor] : caracteristicas) {
      if (item->atributo(nombreAtributo(clave, formaTexto)) != valor) cumple = false;
    }
    if (cumple) resultado.push_back(item);
  }
  return resultado;
}
}  // namespace detalle

// The matching records themselves (insulation, board or finish products).
template <class R>
std::vector<std::shared_ptr<R>> getMaterialSegunCaracteristicas(const std::vector<std::shared_ptr<R>>& listadoMateriales = {},
                                                                const core::Dict& caracteristicas = {}) {
  return detalle::seleccion(listadoMateriales, caracteristicas, false);
}
// The matching glasses and frames themselves; a key that is no text names the attribute of its
// text form.
inline std::vector<std::shared_ptr<addon::ProductoVidrio>> getVidrioSegunCaracteristicas(
    const std::vector<std::shared_ptr<addon::ProductoVidrio>>& listadoVidrios = {}, const core::Dict& caracteristicas = {}) {
  return detalle::seleccion(listadoVidrios, caracteristicas, true);
}
inline std::vector<std::shared_ptr<addon::ProductoMarco>> getMarcoSegunCaracteristicas(
    const std::vector<std::shared_ptr<addon::ProductoMarco>>& listadoMarcos = {}, const core::Dict& caracteristicas = {}) {
  return detalle::seleccion(listadoMarcos, caracteristicas, true);
}

// Whether a measure is one of the maker's (and so can be opened again for editing).
bool OnComprobarMedidaEsFabricante(const orm::Model* medida = nullptr);

// --- the insulation, board and finish choices of a solution ---
// Over the state's listadoRelacionEnvolvente, in its order. A combination is of the solution's type
// when its template's tipoSolucion equals the solution's; products are matched by their `nombre`.
// A missing solution (or insulation, where it is compared) is a core::InternalError as soon as a
// combination needs it; an empty combination list never reads the arguments.

// The distinct insulation products of the solution's type, premium combinations or not, in the
// order of their first combination.
std::vector<std::shared_ptr<addon::Producto>> getListadoAislamientos(const addon::MedidaFabricante* solucion = nullptr,
                                                                     bool esPremium = false);
// The distinct names of the insulation products of the combinations of the solution's type whose
// premium flag is `esPremium`.
std::vector<std::string> getListadoNombresAislamientos(const addon::MedidaFabricante* solucion = nullptr,
                                                       bool esPremium = false);
// The distinct boards of the combinations of the solution's type with an insulation of that name
// (premium combinations only when `esPremium`, all of them otherwise).
std::vector<std::shared_ptr<addon::ProductoPlaca>> getListadoPlacas(const addon::MedidaFabricante* solucion = nullptr,
                                                                    const addon::Producto* aislamiento = nullptr,
                                                                    bool esPremium = false);
// The distinct finishes of those combinations with a board of that name when a board is given, and
// of those without board in any case.
std::vector<std::shared_ptr<addon::ProductoAcabado>> getListadoAcabados(const addon::MedidaFabricante* solucion = nullptr,
                                                                       const addon::Producto* aislamiento = nullptr,
                                                                       const addon::ProductoPlaca* placa = nullptr,
                                                                       bool esPremium = false);

}  // namespace catalog
