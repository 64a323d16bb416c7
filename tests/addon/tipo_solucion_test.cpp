// The catalogue's solution types: their stored texts both ways, the element list each fills, and
// the maker's measure member that stores them.
#include "addon/tipo_solucion.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "addon/medidas_fabricante.hpp"
#include "core/value.hpp"
#include "support/complemento_fixture.hpp"

namespace addon {
namespace {

using T = TipoSolucion;
using E = TipoElemento;

// Every text the catalogue's `tipo` column uses, with its type and the list its measure's elements
// go under while it is edited.
struct Caso {
  const char* texto;
  T tipo;
  E elemento;
};
constexpr Caso kCasos[] = {
    {"Sate", T::Sate, E::Muro},
    {"RellenoCamara", T::RellenoCamara, E::Muro},
    {"VidrioYMarco", T::VidrioYMarco, E::Hueco},
    {"VidrioYMarcoTerciario", T::VidrioYMarcoTerciario, E::Hueco},
    {"TrasdosadoInteriorDirecto", T::TrasdosadoInteriorDirecto, E::Muro},
    {"TrasdosadoInteriorAutoportante", T::TrasdosadoInteriorAutoportante, E::Muro},
    {"FachadaVentilada", T::FachadaVentilada, E::Muro},
    {"CubiertaInterior", T::CubiertaInterior, E::Cubierta},
    {"CubiertaExterior", T::CubiertaExterior, E::Cubierta},
    {"SueloExterior", T::SueloExterior, E::Suelo},
    {"SueloInterior", T::SueloInterior, E::Suelo},
    {"Vidrio", T::Vidrio, E::Hueco},
};

TEST(TipoSolucionTest, EachCatalogueTextIsOneTypeBothWaysAndFillsItsElementList) {
  static_assert(std::size(kCasos) == std::size(orm::Choice<T>::entries));
  for (const Caso& c : kCasos) {
    SCOPED_TRACE(c.texto);
    EXPECT_EQ(orm::choiceOf<T>(c.texto), c.tipo);
    EXPECT_EQ(orm::choiceText(c.tipo), c.texto);
    EXPECT_EQ(elementoDe(c.tipo), c.elemento);
  }
}

// A text outside the set is no type, and its measure's elements are taken for openings, as every
// solution that is no insulation is a window's.
TEST(TipoSolucionTest, ATextOutsideTheSetIsNoTypeAndItsElementsAreOpenings) {
  for (const char* texto : {"sate", "Sate ", "", "Aislamiento por el exterior", "CubiertaAjardinada"}) {
    SCOPED_TRACE(texto);
    EXPECT_EQ(orm::choiceOf<T>(texto), std::nullopt);
    EXPECT_EQ(elementoDe(orm::choiceOf<T>(texto)), E::Hueco);
  }
}

// The stored record keeps the catalogue's text: the member writes a type as its text and keeps a
// text of no type as it was, read as no type.
class MiembroTipoSolucionTest : public modeltest::ComplementoTest {};

TEST_F(MiembroTipoSolucionTest, TheMeasuresMemberStoresTheCatalogueTextAndKeepsAnUnknownOne) {
  MedidaFabricante& m = *orm::make<MedidaMejoraHuecoFabricante>();
  m.set(MedidaFabricante::tipoSolucion, T::VidrioYMarcoTerciario);
  EXPECT_EQ(m.value(MedidaFabricante::tipoSolucion), core::Value("VidrioYMarcoTerciario"));
  EXPECT_EQ(m.choice(MedidaFabricante::tipoSolucion), T::VidrioYMarcoTerciario);
  m.set(MedidaFabricante::tipoSolucion, core::Value("Desconocida"));
  EXPECT_EQ(m.value(MedidaFabricante::tipoSolucion), core::Value("Desconocida"));
  EXPECT_EQ(m.choice(MedidaFabricante::tipoSolucion), std::nullopt);
}

}  // namespace
}  // namespace addon
