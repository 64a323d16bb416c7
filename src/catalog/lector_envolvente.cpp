// The catalogue reader's envelope combinations and their prices.
#include <algorithm>

#include "addon/estado.hpp"
#include "catalog/columnas.hpp"
#include "catalog/lector.hpp"

namespace catalog {
namespace {

constexpr std::string_view kRelaciones = "Norvane_RelacionMaterialesEnvolvente";

// The first record of a list whose `id` equals the value; null when none does or the value is null.
template <class R>
std::shared_ptr<R> porId(const std::vector<std::shared_ptr<R>>& lista, const core::Value& id) {
  // Settled before any comparison, so that a row with an empty column is never paired with a
  // record whose own `id` is null.
  if (id.isNull()) return nullptr;
  // Null entries in the list are skipped, and of two records with the same `id` the earlier one is
  // taken.
  const auto it = std::find_if(lista.begin(), lista.end(), [&](const std::shared_ptr<R>& r) { return r && r->id == id; });
  return it == lista.end() ? nullptr : *it;
}

}  // namespace

std::vector<std::shared_ptr<addon::RelacionSolucionAislamientoPlacaAcabado>>
LectorCatalogo::catalogreaderRelacionSolucionAislamientoPlacaAcabado(
    const std::function<core::Value(const core::Value& idSolucion)>& solucionDeId) const {
  std::vector<FilaCatalogo> filas = consulta({.nombreTabla = std::string(kRelaciones)});
  // The sort is stable, so rows that filaMenor does not tell apart keep their query order.
  std::stable_sort(filas.begin(), filas.end(), filaMenor);
  // The product, board and finish lists must already be loaded: against an empty list every lookup
  // gives null, with no error. The combinations share the records found and do not copy them.
  const addon::EstadoComplemento& e = addon::estado();
  std::vector<std::shared_ptr<addon::RelacionSolucionAislamientoPlacaAcabado>> relaciones;
  for (const FilaCatalogo& fila : filas) {
    auto r = std::make_shared<addon::RelacionSolucionAislamientoPlacaAcabado>();
    r->solucion = solucionDeId(fila.at("solucion"));
    r->aislamiento = porId(e.listadoProductos, fila.at("aislamiento"));
    r->placa = porId(e.listadoPlacas, fila.at("placa"));
    r->acabado = porId(e.listadoAcabados, fila.at("acabado"));
    r->esPremium = fila.at("esPremium");
    r->tipoEdificio = fila.at("tipoEdificio");
    relaciones.push_back(std::move(r));
  }
  return relaciones;
}

// Joins two tables in nested loops: a price row that three combination rows point to gives three
// records with the same figures, and one that none points to gives no record.
std::vector<std::shared_ptr<addon::PrecioSolucionAislamiento>> LectorCatalogo::leerPreciosSolucionEnvolvente() const {
  std::vector<std::shared_ptr<addon::PrecioSolucionAislamiento>> precios;
  for (const FilaCatalogo& precio : filasProveedorOrdenadas("Norvane_Precio")) {
    const double costeUnitario = numeroDe(precio, "costeUnitario");
    const double costeVariable = numeroDe(precio, "costeVariable");
    const double limite = numeroDe(precio, "limiteCosteUnitarioCosteVariable");
    // The combination rows are not filtered by supplier themselves; the limit comes from the price
    // row, already one of the supplier's.
    for (const FilaCatalogo& fila : filasDe(kRelaciones, "precio", precio.at("ID"))) {
      auto p = std::make_shared<addon::PrecioSolucionAislamiento>();
      // The IDs are stored as read, without looking up records, so this method does not depend on
      // the product lists being loaded.
      p->idSolucion = fila.at("solucion");
      p->idAislamiento = fila.at("aislamiento");
      p->idPlaca = fila.at("placa");
      p->idAcabado = fila.at("acabado");
      p->costeUnitario = costeUnitario;
      p->costeVariable = costeVariable;
      p->limiteCosteUnitarioCosteVariable = limite;
      precios.push_back(std::move(p));
    }
  }
  return precios;
}

}  // namespace catalog
