// The products an insulation measure is given by the opaque step, with its own copy of the insulation.
#include <memory>

#include "addon/estado.hpp"
#include "addon/medidas_fabricante.hpp"

namespace addon {

void ponerProductosAislamiento(EstadoComplemento& estado, MedidaFabricante& medida, const ProductosAislamiento& p) {
  using M = MedidaFabricante;
  if (!p.aislamiento) {
    medida.set(M::productoSeleccionado, nullptr);
    medida.set(M::placaSeleccionado, nullptr);
    medida.set(M::acabadoSeleccionado, nullptr);
    return;
  }
  auto propio = std::make_shared<Producto>(*p.aislamiento);
  propio->espesor = p.espesor;
  estado.productosPropiosMedidas.push_back(propio);
  medida.set(M::productoSeleccionado, propio.get());
  medida.set(M::placaSeleccionado, p.placa);
  medida.set(M::acabadoSeleccionado, p.acabado);
  medida.ponerCapaDelAislamiento();
  (void)medida.OnCalcularCosteMedida(estado.listadoPreciosSolucionesAislamiento);
}

}  // namespace addon
