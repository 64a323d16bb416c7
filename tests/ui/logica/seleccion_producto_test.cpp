// The product picker's list: which line stands marked for a current choice on offer, a copy of one,
// or one off the offer, and what a confirmation hands back, for each product kind.
#include "ui/logica/seleccion_producto.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ui {
namespace {

std::shared_ptr<addon::ProductoMarco> marco(const char* nombre, int id, const char* imagen = "") {
  auto m = std::make_shared<addon::ProductoMarco>();
  m->nombre = nombre;
  m->id = id;
  m->imagen = imagen;
  return m;
}

class SeleccionMarcos : public testing::Test {
 protected:
  std::vector<std::shared_ptr<addon::ProductoMarco>> oferta = {marco("PVC", 1, "pvc.png"), marco("Aluminio", 2),
                                                               marco("Madera", 3, "madera.jpg")};
};

TEST_F(SeleccionMarcos, TheLinesAreTheOfferInOrderAndTheCurrentChoiceIsMarked) {
  struct Caso {
    const char* nombre;
    addon::ProductoMarco* actual;
    std::optional<std::size_t> marcada;
    std::size_t lineas;
  };
  addon::ProductoMarco copiaDeMadera = *oferta[2];
  addon::ProductoMarco fueraDeOferta = *marco("Acero", 9);
  // Same ID as an offered frame, another name: not that frame.
  addon::ProductoMarco otroNombre = *marco("PVC reforzado", 1);
  const std::vector<Caso> casos = {
      {"no current choice", nullptr, std::nullopt, 3},
      {"the record on offer", oferta[1].get(), 1, 3},
      // The step keeps a copy of the frame it was given: it marks the line of the same product.
      {"a copy of one on offer", &copiaDeMadera, 2, 3},
      {"off the offer: a line of its own, last", &fueraDeOferta, 3, 4},
      {"same ID, another name", &otroNombre, 3, 4},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    const SeleccionProducto<addon::ProductoMarco> s = seleccionProducto(oferta, c.actual);
    EXPECT_EQ(s.lista.marcada, c.marcada);
    ASSERT_EQ(s.lista.entradas.size(), c.lineas);
    ASSERT_EQ(s.productos.size(), c.lineas);
    EXPECT_EQ(s.lista.entradas[0], (EntradaSeleccion{"PVC", "pvc.png"}));
    EXPECT_EQ(s.lista.entradas[1], (EntradaSeleccion{"Aluminio", ""}));
    EXPECT_EQ(s.lista.entradas[2], (EntradaSeleccion{"Madera", "madera.jpg"}));
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(s.productos[i], oferta[i].get());
    EXPECT_EQ(s.lista.actualAnadida, c.lineas == 4);
    if (c.lineas == 4) {
      EXPECT_EQ(s.lista.entradas[3].nombre, c.actual->nombre);
      // Confirmed again, the line off the offer is that very record.
      EXPECT_EQ(s.confirmar(3), c.actual);
    }
  }
}

TEST_F(SeleccionMarcos, AConfirmationHandsBackTheLineChosenAndNothingWithoutOne) {
  addon::ProductoMarco copia = *oferta[0];
  const SeleccionProducto<addon::ProductoMarco> s = seleccionProducto(oferta, &copia);
  EXPECT_EQ(s.confirmar(std::nullopt), nullptr);
  EXPECT_EQ(s.confirmar(5), nullptr);
  EXPECT_EQ(s.confirmar(2), oferta[2].get());
  // The marked line of a copy confirms the record on offer, never the copy.
  EXPECT_EQ(s.confirmar(*s.lista.marcada), oferta[0].get());
}

TEST(SeleccionProducto, AnEmptyOfferListsOnlyTheCurrentChoice) {
  std::vector<addon::ProductoVidrio*> ninguno;
  EXPECT_TRUE(seleccionProducto<addon::ProductoVidrio>(ninguno, nullptr).lista.entradas.empty());
  addon::ProductoVidrio v;
  v.nombre = "Guardado";
  const auto s = seleccionProducto(ninguno, &v);
  ASSERT_EQ(s.lista.entradas.size(), 1u);
  EXPECT_EQ(s.lista.marcada, 0u);
  EXPECT_EQ(s.confirmar(0), &v);
}

TEST(SeleccionProducto, ProductsOfAnotherKindWithTheSameIDAndNameAreNotTheSameProduct) {
  // Bare records, as the glazing step's lists hold them; a finish and a board share ID and name.
  addon::ProductoAcabado acabado;
  acabado.nombre = "Mortero";
  acabado.id = 4;
  addon::ProductoPlaca placa;
  placa.nombre = "Mortero";
  placa.id = 4;
  std::vector<addon::ProductoComun*> oferta = {&acabado};
  const auto s = seleccionProducto<addon::ProductoComun>(oferta, &placa);
  EXPECT_EQ(s.lista.marcada, 1u);
  EXPECT_TRUE(s.lista.actualAnadida);
}

}  // namespace
}  // namespace ui
