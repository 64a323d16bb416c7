// A project's climate zones against its municipality, its region facts, and the data checks
// before certification with their exact texts.
#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>

#include "model/proyecto.hpp"
#include "model_fixture.hpp"

namespace modeltest {
namespace {

using namespace model;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Two municipalities with known zones, and one whose NBE zone the list leaves blank.
void municipios() {
  // The path is fixed and the file is written again on each call, so its content does not depend
  // on earlier tests.
  auto path = std::filesystem::temp_directory_path() / "nv-zonas-proyecto-test.csv";
  // The stream is a temporary, destroyed at the end of this statement, which flushes and closes
  // the file before the next line reads it. A named stream could leave the text in its buffer. The
  // columns are province, municipality, HE1, NBE and HE4, so NBE comes before HE4.
  std::ofstream(path) << "Madrid;Madrid;D3;Y;IV\nLas Palmas;Agaete;alpha3;W;V\nSoria;Rebollar;E1;;III\n";
  LocalidadTarvo::create(tarvo::Localizacion(path));
}

// Returns the linked record itself, so a set() through it is seen by the project's later checks.
// The cast is unchecked: name has to be a field of the project that holds a record.
Model& sat(Proyecto* p, const char* name) { return *static_cast<Model*>(p->get(name).record()); }

// A project whose data pass every check.
Proyecto* proyectoCompleto() {
  // The zones D3, IV and Y repeat the Madrid row written by municipios(). Changing one side alone
  // makes the zone validators report a mismatch.
  Proyecto* p = orm::make<Proyecto>();
  for (const auto& [k, v] : Kwargs{{"localidad", "Madrid"},
                                   {"provincia", "Madrid"},
                                   {"tipoEdificio", "Unifamiliar"},
                                   {"superficie", 150.0},
                                   {"HE1", "D3"},
                                   {"HE4", "IV"},
                                   {"NBE", "Y"},
                                   {"alturaMediaLibre", 2.7},
                                   {"numeroPlantas", 2.0},
                                   {"consumoDiarioACS", 112.0},
                                   {"ventilacion", 0.63}})
    p->set(k, v);
  Model& g = sat(p, "datosGenerales");
  // Takes the first value of the first option in the list, so the project stays valid if the
  // wording of the options changes.
  g.set("normativaVigente", tarvo::listadosWeb().normativaVigente.list()[0].list()[0]);
  g.set("masaParticiones", "Media");
  g.set("anyoConstruccion", "1985");
  g.set("imagen", "foto.jpg");
  g.set("plano", "plano.jpg");
  Model& a = sat(p, "datosAdministrativos");
  a.set("nombre", "Casa");
  a.set("direccion", "Calle Mayor 1");
  a.set("codigoPostal", "28013");
  a.set("listadoReferenciasCatastrales", Value::makeList({"9872023VH5797S0001WX"}));
  Model& c = sat(p, "datosCertificador");
  // A plain "x" is enough even for nif, telefono and email, because the checks ask for these to be
  // present and not for a format. The postal code gets a realistic text instead.
  for (const char* f : {"nombre", "nif", "empresa", "cif", "direccion", "localidad", "telefono", "email", "titulacion"})
    c.set(f, "x");
  c.set("provincia", "Madrid");
  c.set("codigoPostal", "28013");
  Model& cl = sat(p, "datosCliente");
  for (const char* f : {"nombre", "direccion", "telefono", "email", "localidad"}) cl.set(f, "x");
  cl.set("codigoPostal", "28013");
  return p;
}

using ZonasTest = ModelTest;

TEST_F(ZonasTest, ZoneValidatorsHoldZonesAgainstTheMunicipality) {
  municipios();
  Proyecto* p = proyectoCompleto();
  EXPECT_THAT(p->validador_HE1(), IsEmpty());
  EXPECT_THAT(p->validador_HE4(), IsEmpty());
  EXPECT_THAT(p->validador_NBE(), IsEmpty());

  // The municipality stays Madrid, so each zone now contradicts the registry. The message names
  // the registry's zone first and the project's second.
  p->set("HE4", "III");
  p->set("NBE", "X");
  p->set("HE1", "C2");
  EXPECT_THAT(p->validador_HE4(), ElementsAre("La zona HE4 está mal, debería ser IV en vez de III"));
  EXPECT_THAT(p->validador_NBE(), ElementsAre("La zona NBE está mal, debería ser Y en vez de X"));
  EXPECT_THAT(p->validador_HE1(), ElementsAre("La zona HE1 está mal, debería ser D3 en vez de C2"));
  // A value outside the choices that differs gives only the mismatch.
  p->set("HE4", "VII");
  // The errors asked for by field name carry the validator's text, so this validator also runs
  // when the field is checked in the ordinary way.
  EXPECT_THAT(p->getErroresDelDescriptor("HE4"), ElementsAre("La zona HE4 está mal, debería ser IV en vez de VII"));

  // Zone not set: the field's own checks, found or not.
  for (const char* zona : {"HE1", "HE4", "NBE"}) p->set(zona, Value());
  // Madrid is still in the registry here, but an unset zone is not compared with it: the required
  // message comes alone, without a mismatch.
  EXPECT_THAT(p->validador_HE1(), ElementsAre("El campo es obligatorio"));
  EXPECT_THAT(p->validador_NBE(), ElementsAre("El campo es obligatorio"));
  p->set("localidad", "Atlántida");
  EXPECT_THAT(p->validador_HE4(), ElementsAre("El campo es obligatorio"));
  // With Madrid this value would be a mismatch against IV. For a municipality that is not found
  // there is nothing to compare, and the value passes the field's own checks.
  p->set("HE4", "I");
  EXPECT_THAT(p->validador_HE4(), IsEmpty());  // not in the registry: own checks only
}

// Only NBE is asked for, because the project keeps the other Madrid zones: its HE1 is still D3,
// while Rebollar has E1.
TEST_F(ZonasTest, BlankRegistryZoneCannotContradict) {
  municipios();
  Proyecto* p = proyectoCompleto();
  p->set("provincia", "Soria");
  p->set("localidad", "Rebollar");
  p->set("NBE", "Z");
  EXPECT_THAT(p->validador_NBE(), IsEmpty());
}

TEST_F(ZonasTest, RegionFacts) {
  Proyecto* p = orm::make<Proyecto>();
  // Names are matched exactly, capitals included, as the lower-case "las palmas" below shows.
  for (const char* prov : {"Las Palmas", "Santa Cruz de Tenerife", "Illes Balears", "Ceuta", "Melilla"}) {
    p->set("provincia", prov);
    EXPECT_TRUE(p->esExtrapeninsular()) << prov;
  }
  p->set("provincia", "las palmas");
  EXPECT_FALSE(p->esExtrapeninsular());
  p->set("provincia", "Las Palmas");
  EXPECT_TRUE(p->estaEnCanarias());
  p->set("provincia", "Madrid");
  EXPECT_FALSE(p->estaEnCanarias());
  // Setting provincia is enough: ccaa is never set here, yet reading it gives the region of the
  // current province.
  EXPECT_EQ(p->get("ccaa"), instanciaClaseLocalizacionTarvo().getCCAA("Madrid"));

  struct Row {
    Value he1, invierno;
  } rows[] = {{"alpha2", "alpha"}, {"A1", "A"}, {"C4", "C"}, {"D3", "D"}, {"E1", "E"}, {"", Value()}, {"x9", Value()}};
  // The winter part is what stands before the digit: "alpha2" gives "alpha" and "C4" gives "C". An
  // empty or unknown zone such as "x9" gives an unset value.
  for (const Row& r : rows) {
    p->set("HE1", r.he1);
    EXPECT_EQ(p->HE1invierno(), r.invierno) << r.he1;
  }
  p->set("HE1", Value());
  // An unset HE1 throws, unlike the empty text in the table above, so callers have to make sure
  // the zone is set before asking.
  EXPECT_THROW(p->HE1invierno(), core::TypeError);
}

using ComprobacionesTest = ModelTest;

// A result is a pair of flag and text, and success means true with an empty text. The
// municipalities are loaded first because the project data include zones that are compared with
// them.
TEST_F(ComprobacionesTest, CompleteDataPassEveryCheck) {
  municipios();
  Proyecto* p = proyectoCompleto();
  for (auto c : {p->comprobarDatosParaCertificar(), p->comprobarDatosGenerales(), p->comprobarDatosCliente(),
                 p->comprobarDatosAdministrativos(), p->comprobarDatosTecnicoCertificador(),
                 p->comprobarDatosParaInformeCertificacion()})
    EXPECT_EQ(c, Comprobacion(true, ""));
}

TEST_F(ComprobacionesTest, ClientIsNotPartOfTheReportCheck) {
  municipios();
  Proyecto* p = proyectoCompleto();
  sat(p, "datosCliente").set("email", Value());
  sat(p, "datosCliente").set("telefono", "");
  auto [ok, texto] = p->comprobarDatosCliente();
  EXPECT_FALSE(ok);
  // The lines follow the order of the fields, not that of the changes: email was cleared first but
  // is listed after the telephone. An unset value and an empty text give the same message.
  EXPECT_EQ(texto,
            "Revise los siguientes datos del cliente: \n"
            "     - Teléfono: El campo es obligatorio. \n"
            "     - Email: El campo es obligatorio. \n");
  // The client is still incomplete at this point, so a report can pass its check while
  // comprobarDatosCliente() fails.
  EXPECT_EQ(p->comprobarDatosParaInformeCertificacion(), Comprobacion(true, ""));
}

TEST_F(ComprobacionesTest, ReportCheckJoinsTheFailingSectionsInOrder) {
  municipios();
  Proyecto* p = proyectoCompleto();
  p->set("HE4", "III");
  p->set("superficie", -1.0);
  sat(p, "datosCertificador").set("nif", "");
  auto [ok, texto] = p->comprobarDatosParaInformeCertificacion();
  EXPECT_FALSE(ok);
  // Only failing sections get a heading; the administrative data are complete and leave no trace.
  // Within the project section the area comes before HE4, although HE4 was changed first. The
  // area's lower bound is exclusive, hence "superior a 0.0".
  EXPECT_EQ(texto,
            "Revise los siguientes datos del proyecto: \n"
            "     - Superficie (m²): El valor debe ser superior a 0.0. \n"
            "     - Zona HE4: La zona HE4 está mal, debería ser IV en vez de III. \n"
            "Revise los siguientes datos del técnico certificador: \n"
            "     - NIF del técnico certificador: El campo es obligatorio. \n");
}

TEST_F(ComprobacionesTest, PictureAndPlanAreCompulsoryOnlyInTheCheck) {
  municipios();
  Proyecto* p = proyectoCompleto();
  Model& g = sat(p, "datosGenerales");
  g.set("imagen", "");
  g.set("plano", Value());
  g.set("blowerDoorTestCheck", true);
  g.set("blowerDoorTestN", "mucho");
  // The field itself accepts an empty picture. The requirement is added by
  // comprobarDatosGenerales(), so code that looks only at the field's errors will not see it.
  EXPECT_TRUE(g.getErroresDelDescriptor("imagen").empty());
  // The fields' own errors come first, here the text given for a number, and the two compulsory
  // files are added after them.
  EXPECT_EQ(p->comprobarDatosGenerales(),
            Comprobacion(false,
                         "Revise los siguientes datos del edificio: \n"
                         "     - n: El campo debe ser flotante. \n"
                         "     - Imagen del edificio: El campo es obligatorio. \n"
                         "     - Plano de situación del edificio: El campo es obligatorio. \n"));
}

// No municipalities are loaded, since the administrative check compares no zones. The other fields
// are filled, so the postal code, given as a number instead of text, is the only one that fails.
TEST_F(ComprobacionesTest, FieldWithTwoMessagesGivesOneLine) {
  Proyecto* p = orm::make<Proyecto>();
  Model& a = sat(p, "datosAdministrativos");
  a.set("nombre", "Casa");
  a.set("direccion", "Calle Mayor 1");
  a.set("listadoReferenciasCatastrales", Value::makeList({"r"}));
  a.set("codigoPostal", 28013);
  auto [ok, texto] = p->comprobarDatosAdministrativos();
  EXPECT_FALSE(ok);
  EXPECT_THAT(texto, ::testing::StartsWith("Revise los siguientes datos administrativos: \n     - Código postal: "));
  // One line break ends the heading and one ends the field's line. If each message had its own
  // line, two messages would make the count 3.
  EXPECT_EQ(std::count(texto.begin(), texto.end(), '\n'), 2);
}

TEST_F(ComprobacionesTest, ValidityApartFromInstallations) {
  Proyecto* p = orm::make<Proyecto>();
  // Until datosEdificio exists on the tarvo object the question has no answer, and the call throws
  // instead of returning false.
  EXPECT_THROW(p->casoValidoAFaltaInstalaciones(), core::AttributeError);
  auto edificio = std::make_shared<core::HostObject>("datosEdificio");
  // The project shares this object instead of copying it, so the changes made through edificio in
  // the loop reach the calls on p.
  p->tarvo().set("datosEdificio", Value(edificio));
  struct Row {
    bool valido;
    const char* aviso;
    bool expected;
  } rows[] = {{true, "Falta algo", true}, {true, "", true}, {false, "", false}, {false, "Falta la iluminación", true}};
  for (const Row& r : rows) {
    // Both attributes are set on every round, so no row depends on what the previous one left.
    edificio->set("casoValido", r.valido);
    edificio->set("mensajeAviso", r.aviso);
    EXPECT_EQ(p->casoValidoAFaltaInstalaciones(), r.expected) << r.valido << " " << r.aviso;
    // The notice is passed on unchanged, and an empty one comes back as an empty text, not as an
    // unset value.
    EXPECT_EQ(p->mensajeAvisoDatosEdificio(), Value(r.aviso));
  }
}

}  // namespace
}  // namespace modeltest
