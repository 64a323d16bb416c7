// The product picker's list and its marked line.
#include "ui/logica/seleccion_producto.hpp"

#include <algorithm>

namespace ui {
namespace {

// Turns the products on offer into picker lines, in their order, then looks for the current choice
// in three steps: the same object, an equal catalogue record, and last a line added for it.
EntradaSeleccion entrada(const addon::ProductoComun& p) { return {.nombre = p.nombre, .imagen = p.imagen}; }

bool mismoProductoDelCatalogo(const addon::ProductoComun& a, const addon::ProductoComun& b) {
  return a.className() == b.className() && a.id == b.id && a.nombre == b.nombre;
}

}  // namespace

ListaSeleccion listaSeleccion(std::span<const addon::ProductoComun* const> ofrecidos,
                              const addon::ProductoComun* actual) {
  ListaSeleccion l;
  // Each pointer is dereferenced unchecked; seleccionProducto drops nulls before it calls.
  for (const addon::ProductoComun* p : ofrecidos) l.entradas.push_back(entrada(*p));
  if (actual == nullptr) return l;
  const auto mismo = std::find(ofrecidos.begin(), ofrecidos.end(), actual);
  if (mismo != ofrecidos.end()) {
    l.marcada = static_cast<std::size_t>(mismo - ofrecidos.begin());
    return l;
  }
  const auto copia = std::find_if(ofrecidos.begin(), ofrecidos.end(),
                                  [&](const addon::ProductoComun* p) { return mismoProductoDelCatalogo(*p, *actual); });
  if (copia != ofrecidos.end()) {
    l.marcada = static_cast<std::size_t>(copia - ofrecidos.begin());
    return l;
  }
  l.entradas.push_back(entrada(*actual));
  // With three products on offer the added line is number 3, the index at which seleccionProducto
  // appends the product itself.
  l.marcada = l.entradas.size() - 1;
  l.actualAnadida = true;
  return l;
}

}  // namespace ui
