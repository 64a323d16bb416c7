// The undo copies of the shared state.
#include "ui/logica/copias.hpp"

#include <unordered_set>
#include <utility>
#include <vector>

#include "addon/conjuntos_complemento.hpp"
#include "addon/medidas_fabricante.hpp"
#include "model/proyecto/medidas.hpp"
#include "model/proyecto/proyecto.hpp"
#include "orm/model.hpp"

namespace ui {
namespace {

using Registros = std::vector<orm::Store::Held>;

// Whether the state holds one of `registros` as a live record: as the set or the measure being
// edited, as the other undo copy, as one of the add-on's sets or of its project's, or as a measure
// of any of these sets (a screen that restored from a copy holds it so).
bool enUso(const addon::EstadoComplemento& e, const Registros& registros) {
  std::unordered_set<const orm::Model*> vivos;
  const auto conMedidas = [&](const model::ConjuntoMedidaMejora* c) {
    if (c == nullptr) return;
    vivos.insert(c);
    for (const model::MedidaMejora* m : c->related(model::ConjuntoMedidaMejora::medidas)) vivos.insert(m);
  };
  conMedidas(e.conjunto);
  conMedidas(e.conjuntoCopia);
  vivos.insert(e.medidaSeleccionada);
  vivos.insert(e.medidaSeleccionadaCopia);
  for (const addon::ConjuntoComplemento* c : e.listadoConjuntosMM) conMedidas(c);
  if (e.proyecto != nullptr)
    for (const model::ConjuntoMedidaMejora* c : e.proyecto->related(model::Proyecto::conjuntos)) conMedidas(c);
  const orm::Store& almacen = orm::Store::instance();
  for (const orm::Store::Held& h : registros)
    if (almacen.holds(h) && vivos.contains(h.record)) return true;
  return false;
}

// The records `copiar` makes, with what it returns; a copy that fails halfway leaves none behind.
template <class Copiar>
auto copiaConRegistros(Registros& hechos, Copiar copiar) {
  const orm::Store::Mark antes = orm::Store::instance().mark();
  try {
    auto* copia = &copiar();
    hechos = orm::Store::instance().madeSince(antes);
    return copia;
  } catch (...) {
    orm::discard(orm::Store::instance().madeSince(antes));
    throw;
  }
}

// The copy just made (its records `nuevos`, none when there is no copy) takes the place of the one
// before, which is discarded unless the state still holds it as a live record; then it is left to
// the store as every record of the project.
void reemplazar(const addon::EstadoComplemento& e, Registros& registros, Registros nuevos) {
  const Registros anteriores = std::exchange(registros, std::move(nuevos));
  if (!anteriores.empty() && !enUso(e, anteriores)) orm::discard(anteriores);
}

}  // namespace

void crearConjuntoCopia(addon::EstadoComplemento& estado) {
  Registros nuevos;
  model::ConjuntoMedidaMejora* copia = nullptr;
  if (estado.conjunto != nullptr) {
    const model::ConjuntoMedidaMejora& conjunto = *estado.conjunto;
    copia = copiaConRegistros(nuevos, [&]() -> model::ConjuntoMedidaMejora& { return addon::copiaConjunto(conjunto); });
  }
  estado.conjuntoCopia = copia;
  reemplazar(estado, estado.registrosConjuntoCopia, std::move(nuevos));
}

void crearMedidaSeleccionadaCopia(addon::EstadoComplemento& estado) {
  Registros nuevos;
  addon::MedidaFabricante* copia = nullptr;
  if (estado.medidaSeleccionada != nullptr) {
    const addon::MedidaFabricante& medida = *estado.medidaSeleccionada;
    copia = copiaConRegistros(nuevos, [&]() -> addon::MedidaFabricante& { return medida.copia(); });
  }
  estado.medidaSeleccionadaCopia = copia;
  reemplazar(estado, estado.registrosMedidaSeleccionadaCopia, std::move(nuevos));
}

}  // namespace ui
