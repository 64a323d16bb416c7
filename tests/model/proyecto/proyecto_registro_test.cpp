// The project record: construction with its host arrays and satellites, text form, duplication,
// reset of the registries, version text, rating and report paths.
#include <gmock/gmock.h>

#include "core/encoding.hpp"
#include "core/winpath.hpp"
#include "model/proyecto/datos.hpp"
#include "model/proyecto/datos_administrativos.hpp"
#include "model/proyecto/medidas.hpp"
#include "model/proyecto/proyecto.hpp"
#include "model/proyecto/zonas.hpp"
#include "model_fixture.hpp"
#include "tarvo/host.hpp"

namespace modeltest {
namespace {

using namespace model;
using ::testing::ElementsAre;
using ::testing::ThrowsMessage;

// Host texts are Windows-1252 bytes while the literals here are UTF-8, so values expected on the
// host side pass through this. A bytes Value is used for the arrays and a plain text Value for the
// project's own members such as programa.
Value b(const std::string& utf8) { return Value::bytes(core::encodeCp1252(utf8)); }

using ProyectoTest = ModelTest;

// The table tells blank values apart: empty text, false, 0.0, null and an empty list are different
// defaults, and a member that moved from one to another would fail its row.
TEST_F(ProyectoTest, NewProjectHasItsArraysSatellitesAndDefaults) {
  Proyecto* p = orm::make<Proyecto>();
  struct Row {
    const orm::Handle& member;
    Value expected;
  } rows[] = {
      {Proyecto::programa, "Residencial"},
      {Proyecto::numeroVersion, 2.3},
      {Proyecto::perfilDeUso, ""},
      {Proyecto::CTE2020_tipoComprobacion, "edificioNuevo"},
      {Proyecto::CTE2020_seHanReformadoLasInstalacionesTermicas, false},
      {Proyecto::umbralActivacionProteccionSolar, 300.0},
      {Proyecto::colorPersiana, "blanco"},
      {Proyecto::desnivelSobreCapitalProvincia, 0.0},
      {Proyecto::idReporte, Value()},
      {Proyecto::CTE2020_cumple, Value()},
      {Proyecto::resultadoIso52016Horario, Value()},
      {Proyecto::erroresExportacion, Value::makeList()},
      {Proyecto::conjuntos, Value::makeList()},
  };
  // The member's name is streamed into the message because the loop gives the same source position
  // for every row.
  for (const Row& r : rows) EXPECT_EQ(p->value(r.member), r.expected) << r.member.name();
  // Comparing equal to null does not by itself show that the member is held, so that is asserted
  // separately from the table.
  EXPECT_TRUE(p->holds(Proyecto::resultadoIso52016Horario));
  EXPECT_EQ(p->tarvo().related(Tarvo::proyecto), p);
  // Each satellite is linked back to its project.
  EXPECT_EQ(&p->related(Proyecto::preciosEnergia)->at(PreciosEnergia::proyecto), p);
  // at() yields a reference, so taking its address compares identity: the satellite must point at
  // this very project, not at an equal one.
  EXPECT_EQ(&p->related(Proyecto::datosInforme)->at(DatosInforme::proyecto), p);
  EXPECT_EQ(&p->related(Proyecto::datosCliente)->at(DatosCliente::proyecto), p);
  EXPECT_EQ(&p->related(Proyecto::datosCertificador)->at(DatosCertificador::proyecto), p);
  EXPECT_EQ(&p->related(Proyecto::datosAdministrativos)->at(DatosAdministrativos::proyecto), p);
  EXPECT_EQ(&p->related(Proyecto::datosGenerales)->at(DatosGenerales::proyecto), p);
  // Construction takes no named values.
  EXPECT_THAT([] { orm::make<Proyecto>({orm::arg(Proyecto::superficie, 1.0)}); },
              ThrowsMessage<core::TypeError>("Proyecto is constructed without named values; got 'superficie'"));
}

// Two projects are made so that sharing shows up. With one project, a satellite common to all
// projects would look the same as one made for it.
TEST_F(ProyectoTest, EachProjectMakesOneOfEachSatellite) {
  Proyecto* a = orm::make<Proyecto>();
  Proyecto* c = orm::make<Proyecto>();
  EXPECT_EQ(c->id(), a->id() + 1);
  EXPECT_NE(&c->tarvo(), &a->tarvo());
  EXPECT_EQ(orm::objects<Tarvo>().all()->size(), 2u);
  // The classes are looked up by name, which lets one loop cover different types. Two objects for
  // two projects means one each: a shared satellite would leave 1, and one made twice for each
  // project would leave 4.
  for (const char* cls : {"PreciosEnergia", "DatosInforme", "DatosCliente", "DatosCertificador", "DatosAdministrativos",
                          "DatosGenerales"})
    EXPECT_EQ(modelClass(cls).objects().all()->size(), 2u) << cls;
}

// Characters outside ASCII are dropped, not replaced by their base letter. "Peñón" loses ñ and ó
// and becomes "Pen", and "Álvarez" becomes "lvarez"; the space between the words stays.
TEST_F(ProyectoTest, TextFormKeepsOnlyAscii) {
  Proyecto* p = orm::make<Proyecto>();
  p->related(Proyecto::datosAdministrativos)->set(DatosAdministrativos::nombre, "Edificio Peñón Álvarez");
  EXPECT_EQ(p->repr(), "Proyecto: Edificio Pen lvarez");
  // With the satellite unlinked there is no name to show, so the text falls back to the project's
  // id instead of failing.
  p->set(Proyecto::datosAdministrativos, Value());
  EXPECT_EQ(p->repr(), "Proyecto sin datosAdministrativos: " + std::to_string(p->id()));
}

TEST_F(ProyectoTest, ResetEmptiesEveryRegistryButProjectsAndMunicipalities) {
  // The municipality registry is filled first, so that its survival is tested on real records and
  // not on an empty registry.
  LocalidadTarvo::create();
  std::size_t municipios = orm::objects<LocalidadTarvo>().all()->size();
  Proyecto* p = orm::make<Proyecto>();
  Model* zona = orm::make<Zona>();
  // The link is made before the reset because the last check follows it afterwards, when the zone
  // is in no registry any more.
  zona->set(Zona::proyecto, p);
  Proyecto::resetTodosObjetos();
  EXPECT_EQ(orm::objects<Proyecto>().all()->size(), 1u);
  EXPECT_EQ(orm::objects<LocalidadTarvo>().all()->size(), municipios);
  EXPECT_TRUE(orm::objects<Zona>().all()->empty());
  EXPECT_TRUE(orm::objects<Tarvo>().all()->empty());
  EXPECT_TRUE(orm::objects<DatosGenerales>().all()->empty());
  // Numbering restarts at 1 although the earlier zone still exists and hangs from p. After a
  // reset, an id no longer tells apart objects made before and after it.
  EXPECT_EQ(orm::make<Zona>()->id(), 1);
  EXPECT_THAT(p->related(Proyecto::zonas),
              ElementsAre(orm::as<model::Zona>(zona)));  // nothing is deleted or unlinked
}

// The duplicate is built from the copied arrays, not from the members of the source. The source
// still says 2.3 and "Residencial", while the version text on its arrays says 2.4 and
// "PequeñoTerciario"; the duplicate takes the latter pair and gets the space in the program's name
// back.
TEST_F(ProyectoTest, DuplicateRebuildsFromACopyOfTheArrays) {
  Proyecto* p = orm::make<Proyecto>();
  Tarvo& t = p->tarvo();
  t.set(Tarvo::version, b("Tarvov2.4 PequeñoTerciario"));
  // A list the calculation data's import does not read (the duplicate imports the arrays it copies).
  t.value(Tarvo::datosAnalisis).list()[0].list().push_back(Value::makeList({b("Muro"), b("Fachada")}));
  // A host object is put on the arrays to check that the copy goes deeper than the lists; a copied
  // pointer would leave both projects with one object.
  t.set(Tarvo::datosEdificio, Value(std::make_shared<core::HostObject>("datosEdificio")));
  ConjuntoMedidaMejora* conjunto = orm::make<ConjuntoMedidaMejora>();
  // This group hangs from the project and is not part of the arrays, so the duplicate is expected
  // to have no groups.
  conjunto->set(ConjuntoMedidaMejora::proyecto, p);

  Proyecto* d = p->duplicar();
  EXPECT_NE(d->id(), p->id());
  EXPECT_EQ(d->tarvo().related(Tarvo::proyecto), d);
  EXPECT_EQ(d->get(Proyecto::numeroVersion), 2.4);
  EXPECT_EQ(d->value(Proyecto::programa), Value("Pequeño Terciario"));
  EXPECT_TRUE(d->related(Proyecto::conjuntos).empty());
  EXPECT_NE(d->related(Proyecto::datosGenerales), p->related(Proyecto::datosGenerales));
  // Equality of content has to be checked before the edits below, which make the two sides differ
  // on purpose.
  EXPECT_EQ(d->tarvo().value(Tarvo::datosAnalisis), t.value(Tarvo::datosAnalisis));

  // Lists and host objects are the copy's own, both ways.
  d->tarvo().value(Tarvo::datosAnalisis).list()[0].list().clear();
  // The one row pushed at the start is still here after the copy's list was cleared, so the inner
  // lists are separate too, not just the outer one.
  EXPECT_EQ(t.value(Tarvo::datosAnalisis).list()[0].list().size(), 1u);
  t.value(Tarvo::datosInstalaciones).list()[3].list().push_back(b("fila"));
  // The opposite direction: a row added to the source after the copy must not appear in the
  // duplicate.
  EXPECT_TRUE(d->tarvo().value(Tarvo::datosInstalaciones).list()[3].list().empty());
  EXPECT_NE(d->tarvo().value(Tarvo::datosEdificio).objectPtr(), t.value(Tarvo::datosEdificio).objectPtr());
  EXPECT_EQ(p->value(Proyecto::programa), Value("Residencial"));  // the duplicated project is left as it was

  // Any named value is refused, even one for a valid member, and the message gives the name of the
  // argument.
  EXPECT_THAT([&] { p->duplicar({orm::arg(ConjuntoMedidaMejora::proyecto, p)}); },
              ThrowsMessage<core::TypeError>("Proyecto::duplicar takes no named values; got 'proyecto'"));
}

// The project's host arrays and measure groups must be there for the operations that use them.
TEST_F(ProyectoTest, ArraysThatAreMissingOrMalformed) {
  Proyecto* p = orm::make<Proyecto>();
  // Null in place of the list is reported as a file error naming the array; no new list is started
  // in its place.
  p->tarvo().set(Tarvo::listadoConjuntosMMUsuario, Value());
  EXPECT_THAT([&] { p->annadirConjunto(); },
              ThrowsMessage<core::FileError>(
                  "Los conjuntos de medidas de mejora de Tarvo no son una lista (listadoConjuntosMMUsuario)"));
  // This step comes last because the one above still needs the arrays. Without them tarvo()
  // throws, and a calculated member that reads through it, such as rutaArchivo, passes on the same
  // error.
  p->set(Proyecto::registroTarvo, Value());
  EXPECT_THAT([&] { p->tarvo(); }, ThrowsMessage<core::UserDataError>("Falta el dato «tarvo»"));
  EXPECT_THAT([&] { p->get(Proyecto::Calculado::rutaArchivo); },
              ThrowsMessage<core::UserDataError>("Falta el dato «tarvo»"));
}

// The same group given twice is kept twice, in order, and a call without a group appends a null
// entry. Entries are therefore neither unique nor certain to hold an object.
TEST_F(ProyectoTest, MeasureGroupsAreAppendedAsGiven) {
  Proyecto* p = orm::make<Proyecto>();
  Value grupo(std::make_shared<core::HostObject>("conjuntoMedidas"));
  p->annadirConjunto(grupo);
  p->annadirConjunto(grupo);
  p->annadirConjunto();
  EXPECT_THAT(p->tarvo().value(Tarvo::listadoConjuntosMMUsuario).list(), ElementsAre(grupo, grupo, Value()));
}

// The text is "Tarvov", the number, a space and the program without its inner spaces: 2.3 with
// "Pequeño Terciario" gives "Tarvov2.3 PequeñoTerciario".
TEST_F(ProyectoTest, VersionTextFollowsTheProgram) {
  Proyecto* p = orm::make<Proyecto>();
  EXPECT_EQ(p->version(), b("Tarvov2.3 Residencial"));
  p->set(Proyecto::programa, "Pequeño Terciario");
  // The byte is spelled out here so that the encoding is checked without the helper. The hex
  // escape ends at the "o", which is no hex digit.
  EXPECT_EQ(p->version(), Value::bytes("Tarvov2.3 Peque\xf1oTerciario"));
  p->set(Proyecto::programa, "Gran Terciario");
  // A whole number keeps its decimal, so 2.0 is written "2.0" and not "2".
  p->set(Proyecto::numeroVersion, 2.0);
  EXPECT_EQ(p->get(Proyecto::Calculado::version), b("Tarvov2.0 GranTerciario"));
  // Without a program the whole version is null, not a text with the last part left out.
  p->set(Proyecto::programa, Value());
  EXPECT_EQ(p->version(), Value());
}

struct RutaRow {
  const char* name;
  // A Value and not a string, because the host may hold the file name as text or as bytes.
  Value filename;
  const char* fabricante;
  const char* informe;
  const char* certificacion;  // null: the documents folder
};
// GoogleTest finds this by argument-dependent lookup and prints the row's name in place of a dump
// of its bytes.
void PrintTo(const RutaRow& r, std::ostream* os) { *os << r.name; }

// WithParamInterface adds only the parameter, so the fixture keeps ModelTest as its base and its
// setup.
class RutasTest : public ModelTest, public ::testing::WithParamInterface<RutaRow> {};

// Only the last extension is cut: "casa.obra.tarvo" gives "casa.obra_ABC.pdf". A name that is just
// ".tarvo" has no extension and stays whole.
TEST_P(RutasTest, ReportsBesideTheProjectFile) {
  const RutaRow& r = GetParam();
  Proyecto* p = orm::make<Proyecto>();
  p->tarvo().set(Tarvo::filename, r.filename);
  EXPECT_EQ(p->rutaInforme(r.fabricante), r.informe);
  // The null row must be tested before use, since building a std::string from a null pointer is
  // undefined.
  std::string esperado = r.certificacion
                             ? r.certificacion
                             : core::winpath::join(tarvo::host().directorioDocumentos(), "informeCalificacion.pdf");
  EXPECT_EQ(p->get(Proyecto::Calculado::rutaInformeCertificacion), esperado);
}

// In the maker's name each backslash, slash and colon becomes an underscore while dots stay, so
// "..\A/B:C" ends as ".._A_B_C".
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

// Null differs from the empty name in the table above: the maker's report throws here, whereas an
// empty name gives "_ABC.pdf". The certification report uses the documents folder in both cases.
TEST_F(ProyectoTest, WithoutFilePathOnlyTheCertificationReportHasAPlace) {
  Proyecto* p = orm::make<Proyecto>();
  p->tarvo().set(Tarvo::filename, Value());
  EXPECT_THAT(
      [&] { p->rutaInforme("ABC"); },
      ThrowsMessage<core::UserDataError>("El proyecto no tiene archivo: no hay carpeta donde guardar el informe"));
  EXPECT_EQ(p->rutaInformeCertificacion(),
            core::winpath::join(tarvo::host().directorioDocumentos(), "informeCalificacion.pdf"));
}

TEST_F(ProyectoTest, RatingLeavesItsObjectOnTheArrays) {
  Proyecto* p = orm::make<Proyecto>();
  // Before a rating there is no host rating object to read.
  for (const orm::Handle* h : std::initializer_list<const orm::Handle*>{
           &Proyecto::Calculado::datosEdificio, &Proyecto::Calculado::casoValido, &Proyecto::Calculado::resultados,
           &Proyecto::Calculado::resultadosEdifRef, &Proyecto::Calculado::mensajeAvisoDatosEdificio})
    EXPECT_THAT([&] { p->value(*h); }, ThrowsMessage<core::UserDataError>("El proyecto aún no se ha calificado"))
        << h->name();
  p->tarvo().set(Tarvo::version, b("Tarvov2.3 Residencial"));
  // The rating leaves its host object in datosEdificio on the arrays, and the calculated members
  // below read from that object.
  p->calculoCalificacion();
  EXPECT_TRUE(p->datosEdificio().isObject());
  EXPECT_EQ(p->get(Proyecto::Calculado::resultados), p->datosEdificio().object().get("datosResultados"));
  EXPECT_EQ(p->resultadosEdifRef(), p->datosEdificio().object().get("datosResultadosEdifRef"));
  // An invalid case is no error: the rating object is still there and its results can be read, so
  // callers have to check casoValido.
  EXPECT_FALSE(p->get(Proyecto::Calculado::casoValido));  // blank arrays cannot be rated
  EXPECT_EQ(p->get(Proyecto::Calculado::normativaVigente), p->tarvo().value(Tarvo::datosGen).list()[0]);
  // A host rating object without the reference building's results.
  p->tarvo().set(Tarvo::datosEdificio, Value(std::make_shared<core::HostObject>("datosEdificio")));
  // A rating object that lacks an attribute raises a file error, unlike the user data error for a
  // project not rated yet.
  EXPECT_THAT([&] { p->resultadosEdifRef(); },
              ThrowsMessage<core::FileError>("Falta «datosResultadosEdifRef» en los datos de Tarvo (datosEdificio)"));
}

TEST_F(ProyectoTest, ExportThenRateStartsFromFreshArrays) {
  Proyecto* p = orm::make<Proyecto>();
  p->set(Proyecto::programa, "Gran Terciario");
  p->tarvo().set(Tarvo::filename, "C:\\Proyectos\\casa.tarvo");
  // A leftover problem is planted so that the final comparison shows the list was emptied and not
  // just appended to.
  p->value(Proyecto::erroresExportacion).list().push_back(Value(p));
  // The id is kept instead of a reference, because the arrays object is replaced by the call
  // below.
  std::int64_t antes = p->tarvo().id();
  p->exportarYCalculoCalificacion();
  EXPECT_NE(p->tarvo().id(), antes);  // construction ran again on the same object
  // The file the arrays belong to is no array: it stays.
  EXPECT_EQ(p->get(Proyecto::Calculado::rutaArchivo), Value("C:\\Proyectos\\casa.tarvo"));
  // The program set above survives the rebuild and goes into the new version text; the test never
  // wrote that text itself.
  EXPECT_EQ(p->tarvo().value(Tarvo::version), b("Tarvov2.3 GranTerciario"));
  // The problems start afresh: the blank project and its blank satellites, each once.
  EXPECT_EQ(p->value(Proyecto::erroresExportacion),
            Value::makeList({Value(p), Value(p->related(Proyecto::datosAdministrativos)),
                             Value(p->related(Proyecto::datosCliente)), Value(p->related(Proyecto::datosCertificador))}));
  // The class of the host object follows the program: "Gran Terciario" is rated with the tertiary
  // one.
  EXPECT_EQ(p->datosEdificio().object().className(), "datosEdificioTerciario");
}

}  // namespace
}  // namespace modeltest
