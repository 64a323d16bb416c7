// The project record: construction with its host arrays and satellites, text form, duplication,
// reset of the registries, version text, rating and report paths.
#include <gmock/gmock.h>

#include "core/encoding.hpp"
#include "core/winpath.hpp"
#include "model/datos.hpp"
#include "model/datos_administrativos.hpp"
#include "model/medidas.hpp"
#include "model/proyecto.hpp"
#include "model/zonas.hpp"
#include "model_fixture.hpp"
#include "tarvo/directorios.hpp"

namespace modeltest {
namespace {

using namespace model;
using ::testing::ElementsAre;

Value b(const std::string& utf8) { return Value::bytes(core::encodeCp1252(utf8)); }

using ProyectoTest = ModelTest;

TEST_F(ProyectoTest, NewProjectHasItsArraysSatellitesAndDefaults) {
  Proyecto* p = orm::make<Proyecto>();
  struct Row {
    const char* name;
    Value expected;
  } rows[] = {
      {"programa", "Residencial"},
      {"numeroVersion", 2.3},
      {"perfilDeUso", ""},
      {"CTE2020_tipoComprobacion", "edificioNuevo"},
      {"CTE2020_seHanReformadoLasInstalacionesTermicas", false},
      {"umbralActivacionProteccionSolar", 300.0},
      {"colorPersiana", "blanco"},
      {"desnivelSobreCapitalProvincia", 0.0},
      {"idReporte", Value()},
      {"CTE2020_cumple", Value()},
      {"resultadoIso52016Horario", Value()},
      {"erroresExportacion", Value::makeList()},
      {"conjuntos", Value::makeList()},
  };
  for (const Row& r : rows) EXPECT_EQ(p->get(r.name), r.expected) << r.name;
  EXPECT_EQ(p->tarvo().get("proyecto"), Value(p));
  for (const char* s : {"preciosEnergia", "datosInforme", "datosCliente", "datosCertificador", "datosAdministrativos",
                        "datosGenerales"}) {
    Value sat = p->get(s);
    ASSERT_TRUE(sat.isRecord()) << s;
    EXPECT_EQ(static_cast<Model*>(sat.record())->get("proyecto"), Value(p)) << s;
  }
  EXPECT_THROW(orm::make<Proyecto>({{"superficie", 1.0}}), core::TypeError);
}

TEST_F(ProyectoTest, EachProjectMakesOneOfEachSatellite) {
  Proyecto* a = orm::make<Proyecto>();
  Proyecto* c = orm::make<Proyecto>();
  EXPECT_EQ(c->id(), a->id() + 1);
  EXPECT_NE(&c->tarvo(), &a->tarvo());
  EXPECT_EQ(orm::objects<Tarvo>().all()->size(), 2u);
  for (const char* cls : {"PreciosEnergia", "DatosInforme", "DatosCliente", "DatosCertificador", "DatosAdministrativos",
                          "DatosGenerales"})
    EXPECT_EQ(modelClass(cls).objects().all()->size(), 2u) << cls;
}

TEST_F(ProyectoTest, TextFormKeepsOnlyAscii) {
  Proyecto* p = orm::make<Proyecto>();
  static_cast<Model*>(p->get("datosAdministrativos").record())->set("nombre", "Edificio Peñón Álvarez");
  EXPECT_EQ(p->repr(), "Proyecto: Edificio Pen lvarez");
  p->setPlain("datosAdministrativos", Value());
  EXPECT_EQ(p->repr(), "Proyecto sin datosAdministrativos: " + std::to_string(p->id()));
}

TEST_F(ProyectoTest, ResetEmptiesEveryRegistryButProjectsAndMunicipalities) {
  LocalidadTarvo::create();
  std::size_t municipios = orm::objects<LocalidadTarvo>().all()->size();
  Proyecto* p = orm::make<Proyecto>();
  Model* zona = orm::make<Zona>();
  zona->set("proyecto", p);
  Proyecto::resetTodosObjetos();
  EXPECT_EQ(orm::objects<Proyecto>().all()->size(), 1u);
  EXPECT_EQ(orm::objects<LocalidadTarvo>().all()->size(), municipios);
  EXPECT_TRUE(orm::objects<Zona>().all()->empty());
  EXPECT_TRUE(orm::objects<Tarvo>().all()->empty());
  EXPECT_TRUE(orm::objects<DatosGenerales>().all()->empty());
  EXPECT_EQ(orm::make<Zona>()->id(), 1);
  EXPECT_THAT(*p->related("zonas"), ElementsAre(Value(zona)));  // nothing is deleted or unlinked
}

TEST_F(ProyectoTest, DuplicateRebuildsFromACopyOfTheArrays) {
  Proyecto* p = orm::make<Proyecto>();
  Tarvo& t = p->tarvo();
  t.set("version", b("Tarvov2.4 PequeñoTerciario"));
  t.get("datosEnvolvente").list()[0].list().push_back(Value::makeList({b("Muro"), b("Fachada")}));
  t.set("datosEdificio", Value(std::make_shared<core::HostObject>("datosEdificio")));
  ConjuntoMedidaMejora* conjunto = orm::make<ConjuntoMedidaMejora>();
  conjunto->set("proyecto", p);

  Proyecto* d = p->duplicar();
  EXPECT_NE(d->id(), p->id());
  EXPECT_EQ(d->tarvo().get("proyecto"), Value(d));
  EXPECT_EQ(d->get("numeroVersion"), Value(2.4));
  EXPECT_EQ(d->get("programa"), Value("Pequeño Terciario"));
  EXPECT_EQ(d->get("conjuntos"), Value::makeList());
  EXPECT_NE(d->get("datosGenerales"), p->get("datosGenerales"));
  EXPECT_EQ(d->tarvo().get("datosEnvolvente"), t.get("datosEnvolvente"));

  // Lists and host objects are the copy's own, both ways.
  d->tarvo().get("datosEnvolvente").list()[0].list().clear();
  EXPECT_EQ(t.get("datosEnvolvente").list()[0].list().size(), 1u);
  t.get("datosInstalaciones").list()[3].list().push_back(b("fila"));
  EXPECT_TRUE(d->tarvo().get("datosInstalaciones").list()[3].list().empty());
  EXPECT_NE(d->tarvo().get("datosEdificio").objectPtr(), t.get("datosEdificio").objectPtr());
  EXPECT_EQ(p->get("programa"), Value("Residencial"));  // the duplicated project is left as it was

  EXPECT_THROW(p->duplicar({{"proyecto", p}}), core::TypeError);
}

TEST_F(ProyectoTest, MeasureGroupsAreAppendedAsGiven) {
  Proyecto* p = orm::make<Proyecto>();
  Value grupo(std::make_shared<core::HostObject>("conjuntoMedidas"));
  p->annadirConjunto(grupo);
  p->annadirConjunto(grupo);
  p->annadirConjunto();
  EXPECT_THAT(p->tarvo().get("listadoConjuntosMMUsuario").list(), ElementsAre(grupo, grupo, Value()));
}

TEST_F(ProyectoTest, VersionTextFollowsTheProgram) {
  Proyecto* p = orm::make<Proyecto>();
  EXPECT_EQ(p->version(), b("Tarvov2.3 Residencial"));
  p->set("programa", "Pequeño Terciario");
  EXPECT_EQ(p->version(), Value::bytes("Tarvov2.3 Peque\xf1oTerciario"));
  p->set("programa", "Gran Terciario");
  p->set("numeroVersion", 2.0);
  EXPECT_EQ(p->get("version"), b("Tarvov2.0 GranTerciario"));
  p->set("programa", Value());
  EXPECT_EQ(p->version(), Value());
}

struct RutaRow {
  const char* name;
  Value filename;
  const char* fabricante;
  const char* informe;
  const char* certificacion;  // null: the documents folder
};
void PrintTo(const RutaRow& r, std::ostream* os) { *os << r.name; }

class RutasTest : public ModelTest, public ::testing::WithParamInterface<RutaRow> {};

TEST_P(RutasTest, ReportsBesideTheProjectFile) {
  const RutaRow& r = GetParam();
  Proyecto* p = orm::make<Proyecto>();
  p->tarvo().set("filename", r.filename);
  EXPECT_EQ(p->rutaInforme(r.fabricante), r.informe);
  std::string esperado =
      r.certificacion ? r.certificacion
                      : core::winpath::join(tarvo::BuscaDirectorios().DirectorioDoc(), "informeCalificacion.pdf");
  EXPECT_EQ(p->rutaInformeCertificacion(), esperado);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, RutasTest,
    ::testing::Values(RutaRow{"TwoDots", "C:\\Proyectos\\casa.obra.tarvo", "ABC", "C:\\Proyectos\\casa.obra_ABC.pdf",
                              "C:\\Proyectos\\casa.obra.pdf"},
                      RutaRow{"NoMaker", "C:\\Proyectos\\casa.obra.tarvo", "", "C:\\Proyectos\\casa.obra_.pdf",
                              "C:\\Proyectos\\casa.obra.pdf"},
                      RutaRow{"NoExtension", "C:\\Proyectos\\casa", "ABC", "C:\\Proyectos\\casa_ABC.pdf",
                              "C:\\Proyectos\\casa.pdf"},
                      RutaRow{"LeadingDotOnly", "C:\\Proyectos\\.tarvo", "ABC", "C:\\Proyectos\\.tarvo_ABC.pdf",
                              "C:\\Proyectos\\.tarvo.pdf"},
                      // A maker's name never leaves the project's folder.
                      RutaRow{"UnsafeMaker", "C:\\Proyectos\\casa.tarvo", "..\\A/B:C",
                              "C:\\Proyectos\\casa_.._A_B_C.pdf", "C:\\Proyectos\\casa.pdf"},
                      RutaRow{"HostBytes", Value::bytes("C:\\Obras\\Casta\xf1o.tarvo"), "ABC",
                              "C:\\Obras\\Castaño_ABC.pdf", "C:\\Obras\\Castaño.pdf"},
                      // No file name: the report goes to the documents folder, never to a file named ".pdf".
                      RutaRow{"EmptyName", Value::bytes(""), "ABC", "_ABC.pdf", nullptr}));

TEST_F(ProyectoTest, WithoutFilePathOnlyTheCertificationReportHasAPlace) {
  Proyecto* p = orm::make<Proyecto>();
  p->tarvo().set("filename", Value());
  EXPECT_THROW(p->rutaInforme("ABC"), core::TypeError);
  EXPECT_EQ(p->rutaInformeCertificacion(),
            core::winpath::join(tarvo::BuscaDirectorios().DirectorioDoc(), "informeCalificacion.pdf"));
}

TEST_F(ProyectoTest, RatingLeavesItsObjectOnTheArrays) {
  Proyecto* p = orm::make<Proyecto>();
  EXPECT_THROW(p->datosEdificio(), core::AttributeError);
  EXPECT_THROW(p->casoValido(), core::AttributeError);
  p->tarvo().set("version", b("Tarvov2.3 Residencial"));
  p->calculoCalificacion();
  EXPECT_TRUE(p->datosEdificio().isObject());
  EXPECT_EQ(p->resultados(), p->datosEdificio().object().get("datosResultados"));
  EXPECT_EQ(p->resultadosEdifRef(), p->datosEdificio().object().get("datosResultadosEdifRef"));
  EXPECT_FALSE(p->casoValido());  // blank arrays cannot be rated
  EXPECT_EQ(p->normativaVigente(), p->tarvo().get("datosGen").list()[0]);
}

TEST_F(ProyectoTest, ExportThenRateStartsFromFreshArrays) {
  Proyecto* p = orm::make<Proyecto>();
  p->set("programa", "Gran Terciario");
  p->tarvo().set("filename", "C:\\Proyectos\\casa.tarvo");
  p->get("erroresExportacion").list().push_back(Value(p));
  std::int64_t antes = p->tarvo().id();
  p->exportarYCalculoCalificacion();
  EXPECT_NE(p->tarvo().id(), antes);  // construction ran again on the same object
  EXPECT_EQ(p->rutaArchivo(), Value::bytes(""));
  EXPECT_EQ(p->tarvo().get("version"), b("Tarvov2.3 GranTerciario"));
  EXPECT_EQ(p->get("erroresExportacion"), Value::makeList());
  EXPECT_EQ(p->datosEdificio().object().className(), "datosEdificioTerciario");
}

}  // namespace
}  // namespace modeltest
