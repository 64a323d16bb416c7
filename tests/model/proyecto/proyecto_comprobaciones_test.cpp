// A project's climate zones against its municipality, its region facts, and the data checks
// before certification with their exact texts.
#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>

#include "model/proyecto/datos.hpp"
#include "model/proyecto/datos_administrativos.hpp"
#include "model/proyecto/proyecto.hpp"
#include "model_fixture.hpp"
#include "tarvo/host.hpp"

namespace modeltest {
namespace {

using namespace model;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::ThrowsMessage;

// Two municipalities with known zones, and one whose NBE zone the list leaves blank.
void municipios() {
  auto path = std::filesystem::temp_directory_path() / "nv-zonas-proyecto-test.csv";
  std::ofstream(path) << "Madrid;Madrid;D3;Y;IV\nLas Palmas;Agaete;alpha3;W;V\nSoria;Rebollar;E1;;III\n";
  LocalidadTarvo::create(tarvo::Localizacion(path));
}

// A project whose data pass every check.
Proyecto* proyectoCompleto() {
  Proyecto* p = orm::make<Proyecto>();
  p->set(Proyecto::localidad, "Madrid");
  p->set(Proyecto::provincia, "Madrid");
  p->set(Proyecto::tipoEdificio, "Unifamiliar");
  p->set(Proyecto::superficie, 150.0);
  p->set(Proyecto::HE1, "D3");
  p->set(Proyecto::HE4, "IV");
  p->set(Proyecto::NBE, "Y");
  p->set(Proyecto::alturaMediaLibre, 2.7);
  p->set(Proyecto::numeroPlantas, 2.0);
  p->set(Proyecto::consumoDiarioACS, 112.0);
  p->set(Proyecto::ventilacion, 0.63);
  DatosGenerales& g = *p->related(Proyecto::datosGenerales);
  g.set(DatosGenerales::normativaVigente, tarvo::host().listados().normativaVigente.list()[0].list()[0]);
  g.set(DatosGenerales::masaParticiones, "Media");
  g.set(DatosGenerales::anyoConstruccion, "1985");
  g.set(DatosGenerales::imagen, "foto.jpg");
  g.set(DatosGenerales::plano, "plano.jpg");
  DatosAdministrativos& a = *p->related(Proyecto::datosAdministrativos);
  a.set(DatosAdministrativos::nombre, "Casa");
  a.set(DatosAdministrativos::direccion, "Calle Mayor 1");
  a.set(DatosAdministrativos::codigoPostal, "28013");
  a.set(DatosAdministrativos::listadoReferenciasCatastrales, Value::makeList({"9872023VH5797S0001WX"}));
  DatosCertificador& c = *p->related(Proyecto::datosCertificador);
  c.set(DatosCertificador::nombre, "x");
  for (const auto* f : {&DatosCertificador::nif, &DatosCertificador::empresa, &DatosCertificador::cif,
                        &DatosCertificador::direccion, &DatosCertificador::localidad, &DatosCertificador::telefono,
                        &DatosCertificador::email, &DatosCertificador::titulacion})
    c.set(*f, "x");
  c.set(DatosCertificador::provincia, "Madrid");
  c.set(DatosCertificador::codigoPostal, "28013");
  DatosCliente& cl = *p->related(Proyecto::datosCliente);
  cl.set(DatosCliente::nombre, "x");
  for (const auto* f :
       {&DatosCliente::direccion, &DatosCliente::telefono, &DatosCliente::email, &DatosCliente::localidad})
    cl.set(*f, "x");
  cl.set(DatosCliente::codigoPostal, "28013");
  return p;
}

using ZonasTest = ModelTest;

TEST_F(ZonasTest, ZoneValidatorsHoldZonesAgainstTheMunicipality) {
  municipios();
  Proyecto* p = proyectoCompleto();
  EXPECT_THAT(p->validador_HE1(), IsEmpty());
  EXPECT_THAT(p->validador_HE4(), IsEmpty());
  EXPECT_THAT(p->validador_NBE(), IsEmpty());

  p->set(Proyecto::HE4, "III");
  p->set(Proyecto::NBE, "X");
  p->set(Proyecto::HE1, "C2");
  EXPECT_THAT(p->validador_HE4(), ElementsAre("La zona HE4 está mal, debería ser IV en vez de III"));
  EXPECT_THAT(p->validador_NBE(), ElementsAre("La zona NBE está mal, debería ser Y en vez de X"));
  EXPECT_THAT(p->validador_HE1(), ElementsAre("La zona HE1 está mal, debería ser D3 en vez de C2"));
  // The record's validation runs the hooks in place of the fields' own checks: a value outside
  // the choices that differs gives only the mismatch.
  p->set(Proyecto::HE4, "VII");
  EXPECT_THAT(p->getErroresDelDescriptor(Proyecto::HE4.name()),
              ElementsAre("La zona HE4 está mal, debería ser IV en vez de VII"));
  EXPECT_THAT(p->getErroresDelDescriptor(Proyecto::NBE.name()),
              ElementsAre("La zona NBE está mal, debería ser Y en vez de X"));

  // Zone not set: the field's own checks, found or not.
  for (const auto* zona : {&Proyecto::HE1, &Proyecto::HE4, &Proyecto::NBE}) p->set(*zona, Value());
  EXPECT_THAT(p->validador_HE1(), ElementsAre("El campo es obligatorio"));
  EXPECT_THAT(p->validador_NBE(), ElementsAre("El campo es obligatorio"));
  p->set(Proyecto::localidad, "Atlántida");
  EXPECT_THAT(p->validador_HE4(), ElementsAre("El campo es obligatorio"));
  p->set(Proyecto::HE4, "I");
  EXPECT_THAT(p->validador_HE4(), IsEmpty());  // not in the registry: own checks only
}

TEST_F(ZonasTest, BlankRegistryZoneCannotContradict) {
  municipios();
  Proyecto* p = proyectoCompleto();
  p->set(Proyecto::provincia, "Soria");
  p->set(Proyecto::localidad, "Rebollar");
  p->set(Proyecto::NBE, "Z");
  EXPECT_THAT(p->validador_NBE(), IsEmpty());
}

// The NBE zone as the host writes it at position 15 of its general data: the town's zone, blank
// where its list of towns has none, the zone's representative town for a town outside the list.
// Only a zone that contradicts the list's, or none at all, is at fault; HE4 keeps its own checks.
TEST_F(ZonasTest, TheNbeZoneTheHostWritesIsAccepted) {
  municipios();
  const struct {
    const char* nombre;
    const char* provincia;
    const char* localidad;
    Value nbe;
    orm::Messages esperados;
  } casos[] = {
      {"listed_zone", "Madrid", "Madrid", "Y", {}},
      {"blank_in_the_list_and_in_the_project", "Soria", "Rebollar", "", {}},
      {"town_outside_the_list_representative_town", "Madrid", "Atlántida", "Madrid", {}},
      {"contradicts_the_list", "Madrid", "Madrid", "", {"La zona NBE está mal, debería ser Y en vez de "}},
      {"not_set", "Soria", "Rebollar", Value(), {"El campo es obligatorio"}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    Proyecto* p = proyectoCompleto();
    p->set(Proyecto::provincia, c.provincia);
    p->set(Proyecto::localidad, c.localidad);
    p->set(Proyecto::NBE, c.nbe);
    EXPECT_EQ(p->validador_NBE(), c.esperados);
    EXPECT_EQ(p->getErroresDelDescriptor(Proyecto::NBE.name()), c.esperados);
  }
  // A blank HE4 zone is still no zone of its choices.
  Proyecto* p = proyectoCompleto();
  p->set(Proyecto::localidad, "Atlántida");
  p->set(Proyecto::HE4, "");
  EXPECT_THAT(p->validador_HE4(), ElementsAre("El campo no es válido"));
}

TEST_F(ZonasTest, RegionFacts) {
  Proyecto* p = orm::make<Proyecto>();
  for (const char* prov : {"Las Palmas", "Santa Cruz de Tenerife", "Illes Balears", "Ceuta", "Melilla"}) {
    p->set(Proyecto::provincia, prov);
    EXPECT_TRUE(p->get(Proyecto::Calculado::esExtrapeninsular)) << prov;
  }
  p->set(Proyecto::provincia, "las palmas");
  EXPECT_FALSE(p->esExtrapeninsular());
  p->set(Proyecto::provincia, "Las Palmas");
  EXPECT_TRUE(p->get(Proyecto::Calculado::estaEnCanarias));
  p->set(Proyecto::provincia, "Madrid");
  EXPECT_FALSE(p->estaEnCanarias());
  EXPECT_EQ(p->get(Proyecto::Calculado::ccaa), instanciaClaseLocalizacionTarvo().getCCAA("Madrid"));

  struct Row {
    Value he1, invierno;
  } rows[] = {{"alpha2", "alpha"}, {"A1", "A"}, {"C4", "C"}, {"D3", "D"}, {"E1", "E"}, {"", Value()}, {"x9", Value()}};
  for (const Row& r : rows) {
    p->set(Proyecto::HE1, r.he1);
    EXPECT_EQ(p->get(Proyecto::Calculado::HE1invierno), r.invierno) << r.he1;
  }
  // The winter part is read from the zone, which must be there.
  p->set(Proyecto::HE1, Value());
  EXPECT_THAT([&] { p->HE1invierno(); }, ThrowsMessage<core::UserDataError>("Falta el dato «Zona HE1»"));
}

using ComprobacionesTest = ModelTest;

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
  p->related(Proyecto::datosCliente)->set(DatosCliente::email, Value());
  p->related(Proyecto::datosCliente)->set(DatosCliente::telefono, "");
  auto [ok, texto] = p->comprobarDatosCliente();
  EXPECT_FALSE(ok);
  EXPECT_EQ(texto,
            "Revise los siguientes datos del cliente: \n"
            "     - Teléfono: El campo es obligatorio. \n"
            "     - Email: El campo es obligatorio. \n");
  EXPECT_EQ(p->comprobarDatosParaInformeCertificacion(), Comprobacion(true, ""));
}

TEST_F(ComprobacionesTest, ReportCheckJoinsTheFailingSectionsInOrder) {
  municipios();
  Proyecto* p = proyectoCompleto();
  p->set(Proyecto::HE4, "III");
  p->set(Proyecto::superficie, -1.0);
  p->related(Proyecto::datosCertificador)->set(DatosCertificador::nif, "");
  auto [ok, texto] = p->comprobarDatosParaInformeCertificacion();
  EXPECT_FALSE(ok);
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
  DatosGenerales& g = *p->related(Proyecto::datosGenerales);
  g.set(DatosGenerales::imagen, "");
  g.set(DatosGenerales::plano, Value());
  g.set(DatosGenerales::blowerDoorTestCheck, true);
  g.set(DatosGenerales::blowerDoorTestN, "mucho");
  EXPECT_TRUE(g.getErroresDelDescriptor(DatosGenerales::imagen.name()).empty());
  EXPECT_EQ(p->comprobarDatosGenerales(),
            Comprobacion(false,
                         "Revise los siguientes datos del edificio: \n"
                         "     - n: El campo debe ser flotante. \n"
                         "     - Imagen del edificio: El campo es obligatorio. \n"
                         "     - Plano de situación del edificio: El campo es obligatorio. \n"));
}

TEST_F(ComprobacionesTest, FieldWithTwoMessagesGivesOneLine) {
  Proyecto* p = orm::make<Proyecto>();
  DatosAdministrativos& a = *p->related(Proyecto::datosAdministrativos);
  a.set(DatosAdministrativos::nombre, "Casa");
  a.set(DatosAdministrativos::direccion, "Calle Mayor 1");
  a.set(DatosAdministrativos::listadoReferenciasCatastrales, Value::makeList({"r"}));
  a.set(DatosAdministrativos::codigoPostal, 28013);
  auto [ok, texto] = p->comprobarDatosAdministrativos();
  EXPECT_FALSE(ok);
  EXPECT_THAT(texto, ::testing::StartsWith("Revise los siguientes datos administrativos: \n     - Código postal: "));
  EXPECT_EQ(std::count(texto.begin(), texto.end(), '\n'), 2);
}

// A satellite taken off the project is missing data the check names.
TEST_F(ComprobacionesTest, CheckOfAMissingSatelliteNamesIt) {
  Proyecto* p = orm::make<Proyecto>();
  p->set(Proyecto::datosCliente, Value());
  EXPECT_THAT([&] { p->comprobarDatosCliente(); }, ThrowsMessage<core::UserDataError>("Falta el dato «datosCliente»"));
}

TEST_F(ComprobacionesTest, ValidityApartFromInstallations) {
  Proyecto* p = orm::make<Proyecto>();
  // Not rated yet: there is no verdict of the host to read.
  EXPECT_THAT([&] { p->casoValidoAFaltaInstalaciones(); },
              ThrowsMessage<core::UserDataError>("El proyecto aún no se ha calificado"));
  auto edificio = std::make_shared<core::HostObject>("datosEdificio");
  p->tarvo().set(Tarvo::datosEdificio, Value(edificio));
  EXPECT_THAT([&] { p->mensajeAvisoDatosEdificio(); },
              ThrowsMessage<core::FileError>("Falta «mensajeAviso» en los datos de Tarvo (datosEdificio)"));
  struct Row {
    bool valido;
    const char* aviso;
    bool expected;
  } rows[] = {{true, "Falta algo", true}, {true, "", true}, {false, "", false}, {false, "Falta la iluminación", true}};
  for (const Row& r : rows) {
    edificio->set("casoValido", r.valido);
    edificio->set("mensajeAviso", r.aviso);
    EXPECT_EQ(p->get(Proyecto::Calculado::casoValidoAFaltaInstalaciones), r.expected) << r.valido << " " << r.aviso;
    EXPECT_EQ(p->mensajeAvisoDatosEdificio(), Value(r.aviso));
  }
}

}  // namespace
}  // namespace modeltest
