// The project's import entry points and the fixed chain of steps they run.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "core/errors.hpp"
#include "model/envolvente/cerramiento.hpp"
#include "model/envolvente/huecos.hpp"
#include "model/envolvente/puentes_termicos.hpp"
#include "model/instalaciones/instalaciones.hpp"
#include "model/proyecto/datos.hpp"
#include "model/proyecto/medidas.hpp"
#include "model/proyecto/datos_administrativos.hpp"
#include "model/proyecto/proyecto.hpp"
#include "model/proyecto/tarvo.hpp"
#include "model_fixture.hpp"
#include "support/estado_registro.hpp"

namespace modeltest {
namespace {

using model::Proyecto;
using model::Tarvo;

const std::filesystem::path kMuestra = std::filesystem::path(NV_DATA_DIR) / "muestra.tarvo";

using ImportacionProyectoTest = ModelTest;

// How many records of each class hang from the project's lists.
std::map<std::string, int> registrosPorClase(const Proyecto& p) {
  std::map<std::string, int> cuenta;
  for (const char* nombre :
       {"zonas", "patronesSombra", "cerramientos", "huecos", "puentesTermicos", "instalaciones", "conjuntos"}) {
    if (!p.hasPlain(nombre)) continue;
    for (const Value& r : p.findPlain(nombre)->list())
      ++cuenta[std::string(static_cast<const orm::Model*>(r.record())->className())];
  }
  return cuenta;
}

// The project's satellites as one text.
std::string satelites(const Proyecto& p) {
  return nvtest::estadoCompleto(*p.related(Proyecto::datosGenerales)) +
         nvtest::estadoCompleto(*p.related(Proyecto::datosAdministrativos)) +
         nvtest::estadoCompleto(*p.related(Proyecto::datosCliente)) +
         nvtest::estadoCompleto(*p.related(Proyecto::datosCertificador)) +
         nvtest::estadoCompleto(*p.related(Proyecto::preciosEnergia)) +
         nvtest::estadoCompleto(*p.related(Proyecto::datosInforme));
}

// The whole chain on the sample house: the file's path is the project's, the additional records,
// the general data and every envelope and installation list are read, in the chain's order.
TEST_F(ImportacionProyectoTest, TheSampleFileGoesThroughTheWholeChain) {
  auto* p = orm::make<Proyecto>();
  p->importarDeArchivoTarvo(kMuestra);
  EXPECT_EQ(p->rutaArchivo(), Value(kMuestra.string()));
  const Tarvo& t = p->tarvo();
  EXPECT_EQ(p->related(Proyecto::cerramientos).size(), t.listadoCerramientos().items().size());
  EXPECT_EQ(p->related(Proyecto::huecos).size(), t.listadoHuecos().items().size());
  EXPECT_EQ(p->related(Proyecto::puentesTermicos).size(), t.listadoPuentesTermicos().items().size());
  std::size_t filas = 0;
  for (const Value& lista : t.value(Tarvo::datosInstalaciones).list()) filas += lista.list().size();
  EXPECT_EQ(p->related(Proyecto::instalaciones).size(), filas);
  EXPECT_EQ(p->value(Proyecto::programa), Value("Residencial"));
  EXPECT_FALSE(p->value(Proyecto::superficie).isNull());  // the general data
  // the sample's two measure groups and its whole-building group, each a set of the project
  const std::vector<model::ConjuntoMedidaMejora*> conjuntos = p->related(Proyecto::conjuntos);
  ASSERT_EQ(conjuntos.size(), 3u);
  EXPECT_EQ(conjuntos[0]->value(model::ConjuntoMedidaMejora::nombre), Value("Envolvente"));
  EXPECT_EQ(conjuntos[1]->value(model::ConjuntoMedidaMejora::nombre), Value("Instalaciones"));
  EXPECT_EQ(conjuntos[2]->value(model::ConjuntoMedidaMejora::nombre), Value("muestra-rehabilitada"));
  EXPECT_EQ(conjuntos[2]->className(), "ConjuntoMedidaMejoraEdificioCompleto");
  EXPECT_TRUE(p->problemasDeImportacion().empty());
}

// Each entry point is all-or-nothing over the project's records: a failure of the filling, of the
// rating or of any step leaves the project's records, its satellites and its lists as they were.
TEST_F(ImportacionProyectoTest, AFailingEntryPointLeavesTheProjectsRecordsAsTheyWere) {
  auto* p = orm::make<Proyecto>();
  p->importarDeArchivoTarvoCasoBase(kMuestra);
  const auto clases = registrosPorClase(*p);
  const std::string antes = satelites(*p);
  const Value programa = p->value(Proyecto::programa), version = p->value(Proyecto::numeroVersion);
  ASSERT_FALSE(clases.empty());

  // No file: the reader fails before any step.
  EXPECT_THROW(p->importarDeArchivoTarvo(std::filesystem::path(NV_DATA_DIR) / "no-existe.tarvo"), core::Error);
  EXPECT_EQ(registrosPorClase(*p), clases);
  // No rating object: the rating fails.
  EXPECT_THROW(p->importarDeDatosEdificioTarvo(), core::Error);
  EXPECT_EQ(registrosPorClase(*p), clases);
  // The sample's own rating object under a program word no one knows: the additional records are
  // read again (administrative, client, ...), then the version step stops the chain; all of it is
  // undone, the satellites included.
  const Tarvo& t = p->tarvo();
  const Value datosEdificio = t.value(Tarvo::datosEdificio);
  p->related(Proyecto::datosCliente)->set(model::DatosCliente::nombre, "Cliente anterior");
  const std::string conCliente = satelites(*p);
  EXPECT_THROW(p->importarDeDatosEdificioTarvo(datosEdificio, Value::makeList(), t.value(Tarvo::datosAnalisis),
                                               "Tarvov2.3 Chalet"),
               core::UserDataError);
  EXPECT_EQ(registrosPorClase(*p), clases);
  EXPECT_EQ(satelites(*p), conCliente);
  EXPECT_EQ(p->value(Proyecto::programa), programa);
  EXPECT_EQ(p->value(Proyecto::numeroVersion), version);
  EXPECT_NE(conCliente, antes);
}

// The base-case variants import no sets; the chain's calculation part alone reads no additional
// record.
TEST_F(ImportacionProyectoTest, TheSequencesReadWhatTheyName) {
  auto* p = orm::make<Proyecto>();
  p->tarvo().importarDeArchivo(kMuestra);
  p->importarDeTarvoCasoBaseDatosMinimosParaCalculo();
  EXPECT_FALSE(p->related(Proyecto::cerramientos).empty());
  EXPECT_TRUE(p->related(Proyecto::datosAdministrativos)->value(model::DatosAdministrativos::nombre).isNull() ||
              p->related(Proyecto::datosAdministrativos)->value(model::DatosAdministrativos::nombre) == Value(""));
}

// A whole-building set's project: its base case from the group's original building, completed
// with the parent's lists (shared, not copied), its energy prices and its program.
TEST_F(ImportacionProyectoTest, AWholeBuildingSetTakesItsBaseCaseWithItsParentsData) {
  auto* padre = orm::make<Proyecto>();
  padre->importarDeArchivoTarvoCasoBase(kMuestra);
  ASSERT_TRUE(padre->hasPlain(Proyecto::sistemasConstructivos.name()));
  auto grupo = std::make_shared<core::HostObject>("mejoraEdificioCompleto");
  grupo->set("datosEdificioOriginal", padre->tarvo().value(Tarvo::datosEdificio));

  auto* p = orm::make<Proyecto>();
  p->set(Proyecto::programa, "Gran Terciario");
  // Without its parent, or with a parent whose economic data lack the prices, nothing is made.
  EXPECT_THROW(p->importarDeConjuntoMedidaEdificioCompleto(Value(grupo)), core::InternalError);
  auto* sinPrecios = orm::make<Proyecto>();
  sinPrecios->tarvo().set(Tarvo::datosAnalisis, Value::makeList({Value::makeList()}));
  p->set(Proyecto::proyectoPadre, Value(static_cast<orm::Model*>(sinPrecios)));
  EXPECT_THROW(p->importarDeConjuntoMedidaEdificioCompleto(Value(grupo)), core::FileError);
  EXPECT_TRUE(registrosPorClase(*p).empty());
  EXPECT_THROW(p->importarDeConjuntoMedidaEdificioCompleto(), core::FileError);  // no group

  p->set(Proyecto::proyectoPadre, Value(static_cast<orm::Model*>(padre)));
  p->importarDeConjuntoMedidaEdificioCompleto(Value(grupo));
  EXPECT_EQ(registrosPorClase(*p).at("HuecoConocido"), registrosPorClase(*padre).at("HuecoConocido"));
  EXPECT_EQ(p->related(Proyecto::cerramientos).size(), padre->related(Proyecto::cerramientos).size());
  EXPECT_EQ(p->value(Proyecto::programa), padre->value(Proyecto::programa));
  const Tarvo& t = p->tarvo();
  const Tarvo& tp = padre->tarvo();
  const core::List& analisis = t.value(Tarvo::datosAnalisis).list();
  ASSERT_EQ(analisis.size(), 3u);
  EXPECT_TRUE(analisis[0].list().empty());
  EXPECT_EQ(&analisis[1].list(), &tp.value(Tarvo::datosAnalisis).list()[1].list());
  EXPECT_TRUE(analisis[2].list().empty());
  EXPECT_TRUE(t.value(Tarvo::listadoConjuntosMMUsuario).list().empty());
  EXPECT_EQ(&t.value(Tarvo::datosAdmin).list(), &tp.value(Tarvo::datosAdmin).list());
  EXPECT_EQ(&t.value(Tarvo::listadoComposicionesCerramientos).list(),
            &tp.value(Tarvo::listadoComposicionesCerramientos).list());
  // One list of constructions: the set's import added its own to the parent's too.
  EXPECT_EQ(&p->findPlain(Proyecto::sistemasConstructivos.name())->list(),
            &padre->findPlain(Proyecto::sistemasConstructivos.name())->list());
}

}  // namespace
}  // namespace modeltest
