// The project's import entry points and the fixed chain of steps they run.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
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
#include "tarvo/standin/muestra.hpp"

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


// The entry points that read the project open in the running host: the sample house with its two
// measure groups open in the host's window under the name the host gave its file.
class ImportacionAplicacionTest : public ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    host = &instalarHostFalso();
    tarvo::ArraysTarvo a = tarvo::viviendaMuestra();
    tarvo::gruposMedidasMuestra(a);
    host->ventana().abrirProyecto(a, Value(kArchivoEnElHost));
    host->clearCalls();
  }

  // The positions in the host's log of its ratings of the arrays (a new rating object each).
  std::vector<std::size_t> calificaciones() const {
    std::vector<std::size_t> en;
    for (std::size_t i = 0; i < host->calls().size(); ++i)
      if (host->calls()[i] == "datosEdificio") en.push_back(i);
    return en;
  }

  static constexpr const char* kArchivoEnElHost = "C:\\Obras\\casa.tarvo";
  HostFalso* host = nullptr;
};

// The whole chain on the host's open project: its file name is the project's, the envelope and
// installation lists and the measure groups are read, the host rates once, before the import.
TEST_F(ImportacionAplicacionTest, TheHostsOpenProjectGoesThroughTheWholeChain) {
  auto* p = orm::make<Proyecto>();
  p->importarDeAplicacionTarvo();
  EXPECT_EQ(p->rutaArchivo(), Value(kArchivoEnElHost));
  const Tarvo& t = p->tarvo();
  EXPECT_FALSE(t.listadoCerramientos().items().empty());
  EXPECT_EQ(p->related(Proyecto::cerramientos).size(), t.listadoCerramientos().items().size());
  EXPECT_EQ(p->related(Proyecto::huecos).size(), t.listadoHuecos().items().size());
  EXPECT_EQ(p->related(Proyecto::puentesTermicos).size(), t.listadoPuentesTermicos().items().size());
  std::size_t filas = 0;
  for (const Value& lista : t.value(Tarvo::datosInstalaciones).list()) filas += lista.list().size();
  EXPECT_EQ(p->related(Proyecto::instalaciones).size(), filas);
  const std::vector<model::ConjuntoMedidaMejora*> conjuntos = p->related(Proyecto::conjuntos);
  ASSERT_EQ(conjuntos.size(), 2u);
  EXPECT_EQ(conjuntos[0]->value(model::ConjuntoMedidaMejora::nombre), Value("Envolvente"));
  EXPECT_EQ(conjuntos[1]->value(model::ConjuntoMedidaMejora::nombre), Value("Instalaciones"));
  EXPECT_EQ(calificaciones().size(), 1u);
  EXPECT_TRUE(p->problemasDeImportacion().empty());
}

// The variant for the calculation alone reads what a rating needs and nothing more: the same
// elements and installations as the whole chain, no measure set although the host holds two, no
// administrative record. It rates again once the import is done: the project ends holding a
// rating made after its records.
TEST_F(ImportacionAplicacionTest, TheCalculationVariantReadsWhatARatingNeedsAndRatesAgainAfter) {
  auto* completo = orm::make<Proyecto>();
  completo->importarDeAplicacionTarvo();
  const auto clases = registrosPorClase(*completo);
  host->clearCalls();

  auto* p = orm::make<Proyecto>();
  p->importarDeAplicacionTarvoCasoBaseSoloDatosNecesariosParaElCalculo();
  EXPECT_EQ(p->rutaArchivo(), Value(kArchivoEnElHost));
  auto sinConjuntos = clases;
  for (auto it = sinConjuntos.begin(); it != sinConjuntos.end();)
    it = it->first.starts_with("ConjuntoMedidaMejora") ? sinConjuntos.erase(it) : std::next(it);
  ASSERT_NE(sinConjuntos, clases);
  EXPECT_EQ(registrosPorClase(*p), sinConjuntos);
  EXPECT_TRUE(p->related(Proyecto::conjuntos).empty());
  const Value administrativo = p->related(Proyecto::datosAdministrativos)->value(model::DatosAdministrativos::nombre);
  EXPECT_TRUE(administrativo.isNull() || administrativo == Value("")) << administrativo;
  EXPECT_NE(completo->related(Proyecto::datosAdministrativos)->value(model::DatosAdministrativos::nombre),
            administrativo);

  // Two ratings, the second after the last record the import made (the host's lists of zones and
  // option tables are called while the elements are read).
  const std::vector<std::size_t> en = calificaciones();
  ASSERT_EQ(en.size(), 2u);
  const std::vector<std::string>& log = host->calls();
  EXPECT_TRUE(std::any_of(log.begin() + static_cast<std::ptrdiff_t>(en[0]) + 1,
                          log.begin() + static_cast<std::ptrdiff_t>(en[1]),
                          [](const std::string& c) { return !c.starts_with("datosEdificio"); }))
      << "nothing of the import between the two ratings";
}

// Each entry point from the host is all-or-nothing: outside the host it fails before anything, and
// a failure inside the chain leaves the project without any of the records made before it.
TEST_F(ImportacionAplicacionTest, AFailureLeavesTheProjectAsItWas) {
  struct Caso {
    const char* que;
    std::function<void(HostFalso&)> prepara;
    void (Proyecto::*entrada)();
    const char* mensaje;
  };
  const Caso casos[] = {
      {"whole chain outside the host", [](HostFalso& h) { h.fueraDelHost(); }, &Proyecto::importarDeAplicacionTarvo,
       "name 'application' is not defined"},
      {"calculation variant outside the host", [](HostFalso& h) { h.fueraDelHost(); },
       &Proyecto::importarDeAplicacionTarvoCasoBaseSoloDatosNecesariosParaElCalculo,
       "name 'application' is not defined"},
      // The rating fails after the arrays were read: no step has run.
      {"the host's rating fails", [](HostFalso& h) { h.failOn("datosEdificio.calificacion", "la calificación falla"); },
       &Proyecto::importarDeAplicacionTarvoCasoBaseSoloDatosNecesariosParaElCalculo, "la calificación falla"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    SetUp();
    auto* p = orm::make<Proyecto>();
    const std::string antes = satelites(*p);
    c.prepara(*host);
    try {
      (p->*c.entrada)();
      ADD_FAILURE() << "no error";
    } catch (const core::Error& e) {
      EXPECT_EQ(std::string(e.what()), c.mensaje);
    }
    EXPECT_TRUE(registrosPorClase(*p).empty());
    EXPECT_EQ(satelites(*p), antes);
    TearDown();
  }
}

}  // namespace
}  // namespace modeltest
