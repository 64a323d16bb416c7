// The product picker's list: the products on offer with their name and picture, which entry stands
// marked as the current choice, and what a confirmation hands back. Any product kind of the
// catalogue (insulation, board, finish, glass, frame).
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "addon/productos.hpp"
#include "addon/traduccion.hpp"

namespace ui {

inline constexpr std::string_view kTituloSeleccionProducto = addon::traducible("Selección de producto");
inline constexpr std::string_view kSeleccioneProducto = addon::traducible("Seleccione un producto");

// One line of the picker: the product's name and its picture's file name (empty: none).
struct EntradaSeleccion {
  std::string nombre;
  std::string imagen;
  bool operator==(const EntradaSeleccion&) const = default;
};

// The lines in the order of the offer; `marcada` is the current choice's line (none: no current
// choice). A current choice that is not on offer gets a line of its own, the last one
// (`actualAnadida`), so that it still shows marked and can be confirmed again; a record that is
// the same catalogue product as one on offer (a copy of it: same ID and name) marks that line.
struct ListaSeleccion {
  std::vector<EntradaSeleccion> entradas;
  std::optional<std::size_t> marcada;
  bool actualAnadida = false;
};
ListaSeleccion listaSeleccion(std::span<const addon::ProductoComun* const> ofrecidos,
                              const addon::ProductoComun* actual);

// The picker's list over products of kind T: each line's product, in line order.
template <class T>
struct SeleccionProducto {
  ListaSeleccion lista;
  std::vector<T*> productos;

  // The product of the line confirmed; null when no line is chosen (or the line does not exist):
  // such a confirmation changes nothing.
  T* confirmar(std::optional<std::size_t> elegida) const {
    if (!elegida || *elegida >= productos.size()) return nullptr;
    return productos[*elegida];
  }
};

namespace detalle {
template <class T>
T* direccion(T* p) {
  return p;
}
template <class T>
T* direccion(const std::shared_ptr<T>& p) {
  return p.get();
}
}  // namespace detalle

// `ofrecidos`: any sequence of records of kind T, bare or shared; `actual` may be null, on offer or not.
template <class T, class Rango>
SeleccionProducto<T> seleccionProducto(const Rango& ofrecidos, T* actual) {
  SeleccionProducto<T> s;
  std::vector<const addon::ProductoComun*> comunes;
  for (const auto& p : ofrecidos) {
    T* r = detalle::direccion(p);
    if (r == nullptr) continue;
    s.productos.push_back(r);
    comunes.push_back(r);
  }
  s.lista = listaSeleccion(comunes, actual);
  if (s.lista.actualAnadida) s.productos.push_back(actual);
  return s;
}

}  // namespace ui
