// The undo copies of the set and of the measure being edited: independent of what they copy, none
// for none, and each gone from the store once another replaces it.
#include "ui/logica/copias.hpp"

#include <gtest/gtest.h>

#include "addon/conjuntos_complemento.hpp"
#include "addon/medidas_fabricante.hpp"
#include "addon/proyecto_complemento.hpp"
#include "model/proyecto/medidas.hpp"
#include "orm/model.hpp"
#include "support/complemento_fixture.hpp"

namespace ui {
namespace {

using core::Value;
using model::ConjuntoMedidaMejora;
using model::MedidaMejora;

class CopiasTest : public modeltest::ComplementoTest {
 protected:
  addon::MedidaFabricante& medida(ConjuntoMedidaMejora& c, double inversion) {
    addon::MedidaFabricante& m = *orm::make<addon::MedidaMejoraAislamientoFabricante>();
    m.set(MedidaMejora::conjunto, &c);
    m.set(MedidaMejora::inversion, inversion);
    return m;
  }

};

TEST_F(CopiasTest, TheSetsCopyKeepsItsNameAndMeasuresWhateverTheSetBecomes) {
  addon::ConjuntoComplemento& c = addon::nuevoConjunto("Fachadas", modeltest::grupoHostVacio("Fachadas"));
  MedidaMejora& m1 = medida(c, 1000);
  medida(c, 2000);
  estado.conjunto = &c;
  const std::size_t conjuntosDelProyecto = estado.proyecto->related(model::Proyecto::conjuntos).size();
  crearConjuntoCopia(estado);
  ConjuntoMedidaMejora* copia = estado.conjuntoCopia;
  ASSERT_NE(copia, nullptr);
  ASSERT_NE(copia, &c);
  // The copy is of the set's own class, so that restoring it keeps what kind of set it is.
  EXPECT_EQ(&copia->cls(), &c.cls());

  c.set(ConjuntoMedidaMejora::nombre, Value("Otro nombre"));
  m1.set(MedidaMejora::inversion, 5.0);
  m1.set(MedidaMejora::conjunto, nullptr);

  EXPECT_EQ(copia->value(ConjuntoMedidaMejora::nombre), Value("Fachadas"));
  const std::vector<MedidaMejora*> medidas = copia->related(ConjuntoMedidaMejora::medidas);
  ASSERT_EQ(medidas.size(), 2u);
  EXPECT_NE(medidas[0], &m1);
  EXPECT_EQ(medidas[0]->get(MedidaMejora::inversion), 1000.0);
  EXPECT_EQ(medidas[1]->get(MedidaMejora::inversion), 2000.0);
  EXPECT_EQ(medidas[0]->value(MedidaMejora::conjunto).record(), copia);
  // The copy shares the project, which does not list it.
  EXPECT_EQ(copia->value(ConjuntoMedidaMejora::proyecto), c.value(ConjuntoMedidaMejora::proyecto));
  EXPECT_EQ(estado.proyecto->related(model::Proyecto::conjuntos).size(), conjuntosDelProyecto);

  // A later copy replaces the earlier one; a copy of none is none.
  crearConjuntoCopia(estado);
  EXPECT_NE(estado.conjuntoCopia, copia);
  EXPECT_EQ(estado.conjuntoCopia->value(ConjuntoMedidaMejora::nombre), Value("Otro nombre"));
  EXPECT_EQ(estado.conjuntoCopia->related(ConjuntoMedidaMejora::medidas).size(), 1u);
  estado.conjunto = nullptr;
  crearConjuntoCopia(estado);
  EXPECT_EQ(estado.conjuntoCopia, nullptr);
}

TEST_F(CopiasTest, TheMeasuresCopyStaysAsItWasWhenTheMeasureChanges) {
  addon::ConjuntoComplemento& c = addon::nuevoConjunto("Fachadas", modeltest::grupoHostVacio("Fachadas"));
  addon::MedidaFabricante& m = medida(c, 1000);
  m.set(addon::MedidaFabricante::descripcion, "Aislamiento por el exterior");
  estado.medidaSeleccionada = &m;
  crearMedidaSeleccionadaCopia(estado);
  addon::MedidaFabricante* copia = estado.medidaSeleccionadaCopia;
  ASSERT_NE(copia, nullptr);
  ASSERT_NE(copia, &m);
  m.set(addon::MedidaFabricante::descripcion, "Otra");
  m.set(MedidaMejora::inversion, 1.0);
  EXPECT_EQ(copia->value(addon::MedidaFabricante::descripcion), Value("Aislamiento por el exterior"));
  EXPECT_EQ(copia->get(MedidaMejora::inversion), 1000.0);
  estado.medidaSeleccionada = nullptr;
  crearMedidaSeleccionadaCopia(estado);
  EXPECT_EQ(estado.medidaSeleccionadaCopia, nullptr);
}

// Opening edits again and again (a copy of the set and of its measure each time) keeps the store
// flat: each copy replaces the one before, which goes from the store. With none to copy the copy
// before goes too.
TEST_F(CopiasTest, OpeningEditsAgainAndAgainLeavesTheStoreFlat) {
  addon::ConjuntoComplemento& c = addon::nuevoConjunto("Fachadas", modeltest::grupoHostVacio("Fachadas"));
  addon::MedidaFabricante& m = medida(c, 1000);
  medida(c, 2000);
  estado.listadoConjuntosMM = {&c};
  const orm::Store& almacen = orm::Store::instance();
  const std::size_t sinCopias = almacen.size();
  estado.conjunto = &c;
  estado.medidaSeleccionada = &m;
  crearConjuntoCopia(estado);
  crearMedidaSeleccionadaCopia(estado);
  const std::size_t conCopias = almacen.size();
  ASSERT_GT(conCopias, sinCopias);
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    const orm::Store::Held anterior = almacen.held(*estado.conjuntoCopia);
    crearConjuntoCopia(estado);
    crearMedidaSeleccionadaCopia(estado);
    EXPECT_EQ(almacen.size(), conCopias);
    EXPECT_FALSE(almacen.holds(anterior));
  }
  // The originals are as they were.
  EXPECT_EQ(c.related(ConjuntoMedidaMejora::medidas).size(), 2u);
  EXPECT_EQ(m.value(MedidaMejora::conjunto).record(), &c);
  EXPECT_EQ(estado.conjuntoCopia->related(ConjuntoMedidaMejora::medidas).size(), 2u);

  estado.conjunto = nullptr;
  estado.medidaSeleccionada = nullptr;
  crearConjuntoCopia(estado);
  crearMedidaSeleccionadaCopia(estado);
  EXPECT_EQ(almacen.size(), sinCopias);
}

// A copy the state holds as a live record (a screen restored the set being edited from it) is not
// the copy's to discard: it stays when a later copy replaces it.
TEST_F(CopiasTest, ACopyRestoredAsTheSetBeingEditedStays) {
  addon::ConjuntoComplemento& c = addon::nuevoConjunto("Fachadas", modeltest::grupoHostVacio("Fachadas"));
  addon::MedidaFabricante& m = medida(c, 1000);
  estado.conjunto = &c;
  estado.medidaSeleccionada = &m;
  crearConjuntoCopia(estado);
  crearMedidaSeleccionadaCopia(estado);
  const orm::Store& almacen = orm::Store::instance();
  ConjuntoMedidaMejora* restaurado = estado.conjuntoCopia;
  auto* medidaRestaurada = estado.medidaSeleccionadaCopia;
  const orm::Store::Held conjuntoRestaurado = almacen.held(*restaurado);
  const orm::Store::Held medidaRestauradaHeld = almacen.held(*medidaRestaurada);
  estado.conjunto = restaurado;
  estado.medidaSeleccionada = medidaRestaurada;
  crearConjuntoCopia(estado);
  crearMedidaSeleccionadaCopia(estado);
  EXPECT_TRUE(almacen.holds(conjuntoRestaurado));
  EXPECT_TRUE(almacen.holds(medidaRestauradaHeld));
  EXPECT_EQ(restaurado->value(ConjuntoMedidaMejora::nombre), Value("Fachadas"));
  EXPECT_EQ(medidaRestaurada->get(MedidaMejora::inversion), 1000.0);
  // From here the copies of the restored records come and go as any other.
  const std::size_t conCopias = almacen.size();
  crearConjuntoCopia(estado);
  crearMedidaSeleccionadaCopia(estado);
  EXPECT_EQ(almacen.size(), conCopias);
  EXPECT_TRUE(almacen.holds(conjuntoRestaurado));
}

}  // namespace
}  // namespace ui
