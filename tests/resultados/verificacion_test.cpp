// What the export's problems tell of the records it left out.
#include "resultados/verificacion.hpp"

#include <gtest/gtest.h>

#include "model/instalaciones/iluminacion.hpp"
#include "model/proyecto/medidas.hpp"
#include "model/proyecto/proyecto.hpp"
#include "model_fixture.hpp"

namespace resultados {
namespace {

using namespace model;
using ErroresExportacionTest = modeltest::ModelTest;

// Two lighting installations of one name fail their checks: the project's own, and the copy an
// installations measure of the set «Instalaciones» holds. Only the copy's problem names the set:
// without it the user cannot tell which of the two to mend.
TEST_F(ErroresExportacionTest, AnInstallationsCopyIsNamedWithItsSet) {
  auto* p = orm::make<Proyecto>();
  p->set(Proyecto::superficie, 100.0);
  auto* conjunto = orm::make<ConjuntoMedidaMejora>();
  conjunto->set(ConjuntoMedidaMejora::nombre, "Instalaciones");
  conjunto->set(ConjuntoMedidaMejora::proyecto, Value(p));
  auto* medida = orm::make<MedidaMejoraInstalaciones>();
  medida->set(MedidaMejora::conjunto, Value(conjunto));
  // Neither gives its required values.
  auto* propia = orm::make<IluminacionConocida>();
  propia->set(Instalacion::nombre, "Luz");
  propia->set(Instalacion::proyecto, Value(p));
  auto* copia = orm::make<IluminacionConocida>();
  copia->set(Instalacion::nombre, "Luz");
  copia->set(Instalacion::medida, Value(medida));
  p->getArrayAplicacionTarvoInstalaciones();
  medida->instalacionesAuxiliar().getArrayAplicacionTarvoInstalaciones();

  const std::vector<ErrorDeExportacion> errores = erroresExportacion(*p);
  ASSERT_EQ(errores.size(), 2u);
  EXPECT_EQ(errores[0].nombre, "Luz");
  EXPECT_EQ(errores[0].conjunto, "");
  EXPECT_EQ(errores[1].nombre, "Luz");
  EXPECT_EQ(errores[1].conjunto, "Instalaciones");
  EXPECT_FALSE(errores[1].campos.empty());
}

}  // namespace
}  // namespace resultados
