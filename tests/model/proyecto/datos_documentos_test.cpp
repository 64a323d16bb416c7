// The certifier, client and general data in the exchange documents: the gbXML document history
// (validated against the 6.01 schema), the Quenta person, customer and building elements with the
// pictures saved beside the host file, and their readers.
#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "core/xml.hpp"
#include "error_esperado.hpp"
#include "esquema_gbxml.hpp"
#include "model/construcciones/biblioteca.hpp"
#include "model/construcciones/sistema_constructivo.hpp"
#include "model/envolvente/cerramiento.hpp"
#include "model/envolvente/huecos.hpp"
#include "model/envolvente/huecos_documentos.hpp"
#include "model/envolvente/puentes_termicos.hpp"
#include "model/instalaciones/instalaciones.hpp"
#include "model/proyecto/datos.hpp"
#include "model/proyecto/datos_administrativos.hpp"
#include "model/proyecto/documentos_intercambio.hpp"
#include "model/proyecto/funciones.hpp"
#include "model/proyecto/proyecto.hpp"
#include "model/proyecto/tarvo.hpp"
#include "model_fixture.hpp"
#include "support/disco_lleno.hpp"
#include "tarvo/standin/muestra.hpp"

namespace modeltest {
namespace {

namespace fs = std::filesystem;
using core::xml::Element;
using model::DatosCertificador;
using model::DatosCliente;
using model::DatosGenerales;
using model::Proyecto;
using Ce = model::DatosCertificador;
using Cl = model::DatosCliente;
using G = model::DatosGenerales;
using P = model::Proyecto;

using DatosDocumentosTest = ModelTest;

// The namespace is declared as the default one, so elements appended without a prefix belong to it
// once the text is parsed again.
Element raizQuenta() { return Element("Quentaxml", {{"xmlns", std::string(model::kNamespaceQuenta)}}); }
Element releido(const Element& raiz) { return core::xml::parse(core::xml::serialize(raiz)); }

// The tags of an element's children, in order.
std::vector<std::string> etiquetas(const Element& e) {
  // Together with textos this turns an element into two parallel lists, which lets a test compare
  // names and values position by position.
  std::vector<std::string> t;
  for (std::size_t i = 0; i < e.childCount(); ++i) t.push_back(e.child(i).tag());
  return t;
}
// The texts of an element's children, in order.
std::vector<std::string> textos(const Element& e) {
  // A child without text counts as "", so an empty element keeps its place in the list and the
  // later ones do not shift.
  std::vector<std::string> t;
  for (std::size_t i = 0; i < e.childCount(); ++i) t.push_back(e.child(i).text());
  return t;
}

using Campo = std::pair<const orm::Handle*, Value>;

// A folder of its own for one test, removed at the end.
struct CarpetaTemporal {
  fs::path ruta;
  // The path depends on the name alone, so two tests that may run at the same time need different
  // names. Whatever an interrupted run left there is removed before the folder is made.
  explicit CarpetaTemporal(const std::string& nombre) : ruta(fs::temp_directory_path() / ("nv_datos_doc_" + nombre)) {
    fs::remove_all(ruta);
    fs::create_directories(ruta);
  }
  ~CarpetaTemporal() {
    // The overload with an error code does not throw on a failed removal; an exception leaving a
    // destructor would end the whole test program.
    std::error_code ec;
    fs::remove_all(ruta, ec);
  }
};

// A 1×1 PNG.
constexpr const char* kPng =
    "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg==";

// --- the certifier ---

DatosCertificador& certificadorCompleto(Proyecto* p) {
  DatosCertificador& c = *p->related(P::datosCertificador);
  // Two values are chosen for what they put to the test: the "&" in the company must be escaped in
  // the document and come back whole, and the postcode is a real that must go out without
  // decimals. Since every field is set again, calling this on a project already read into restores
  // the full certifier.
  for (const Campo& campo : {Campo{&Ce::nombre, "Luis Prado Gil"},
                             {&Ce::nif, "00000000T"},
                             {&Ce::empresa, "Estudio & Asociados"},
                             {&Ce::cif, "B00000000"},
                             {&Ce::direccion, "Calle Mayor 1"},
                             {&Ce::provincia, "Madrid"},
                             {&Ce::localidad, "Madrid"},
                             {&Ce::codigoPostal, 28001.0},
                             {&Ce::telefono, "910000000"},
                             {&Ce::email, "luis@example.com"},
                             {&Ce::titulacion, "Arquitecto técnico"}})
    c.set(*campo.first, campo.second);
  return c;
}

TEST_F(DatosDocumentosTest, CertifierHistoryIsValidGbXMLAndBothDocumentsReadBack) {
  Proyecto* p = orm::make<Proyecto>();
  // Bound as const: exporting must work without changing the record.
  const DatosCertificador& c = certificadorCompleto(p);
  Element gb = raizGbXML();
  anadeCampusGbXML(gb);
  Element& historia = gb.append("DocumentHistory");
  // The date is given here, so the output is fixed and can be compared exactly; the other overload
  // takes the current time.
  c.exportarAGbXML(historia, "2026-12-17T10:30:00+01:00");
  const std::string texto = core::xml::serialize(gb);
  EXPECT_EQ(erroresEsquemaGbXML(texto), std::vector<std::string>{}) << texto;

  // The person's id is "Person" followed by the record's id. CreatedBy refers to it by that text,
  // so both attributes must be formed the same way or the document points to no one.
  const std::string persona = "Person" + std::to_string(c.id());
  ASSERT_THAT(etiquetas(historia), ::testing::ElementsAre("CreatedBy", "ProgramInfo", "PersonInfo"));
  EXPECT_EQ(historia.child(0).attribute("personId"), persona);
  // The program's id is not spelled out; what counts is that the reference and the element agree.
  EXPECT_EQ(historia.child(0).attribute("programId"), historia.child(1).attribute("id"));
  EXPECT_EQ(historia.child(0).attribute("date"), "2026-12-17T10:30:00+01:00");
  EXPECT_THAT(textos(historia.child(1)), ::testing::ElementsAre("Tarvo", "V2.3", "Windows"));
  const Element& p1 = historia.child(2);
  EXPECT_EQ(p1.attribute("id"), persona);
  // The order is part of what is checked. The record holds one full name, which goes whole into
  // FirstName, while LastName receives the fixed text "Unknown".
  EXPECT_THAT(etiquetas(p1), ::testing::ElementsAre("FirstName", "LastName", "Address1", "City", "State", "ZipCode",
                                                    "PhoneNumber", "Email1Address", "CompanyName"));
  // A postcode held as a number goes out as its digits.
  EXPECT_THAT(textos(p1), ::testing::ElementsAre("Luis Prado Gil", "Unknown", "Calle Mayor 1", "Madrid", "Madrid",
                                                 "28001", "910000000", "luis@example.com", "Estudio & Asociados"));

  Element xml = raizQuenta();
  Element& epc = xml.append("EPC");
  c.exportarAXML(epc);
  ASSERT_EQ(epc.childCount(), 1u);
  // In this document the id is the bare number, without the "Person" in front that the gbXML one
  // has.
  EXPECT_EQ(epc.child(0).attribute("id"), std::to_string(c.id()));
  // Just the tax numbers and the qualification travel here, company number first; the contact data
  // are in the gbXML document. The reader therefore needs both to rebuild the certifier.
  EXPECT_THAT(textos(epc.child(0)), ::testing::ElementsAre("B00000000", "00000000T", "Arquitecto técnico"));

  Proyecto* otro = orm::make<Proyecto>();
  // Another project's certifier, so the values compared below can come from nowhere but the
  // documents.
  DatosCertificador& leido = *otro->related(P::datosCertificador);
  leido.importarDesdeQuentaATarvo(releido(gb), releido(xml));
  for (const orm::Handle* h : std::initializer_list<const orm::Handle*>{&Ce::nombre, &Ce::nif, &Ce::empresa, &Ce::cif,
                               &Ce::direccion, &Ce::provincia, &Ce::localidad, &Ce::telefono, &Ce::email,
                               &Ce::titulacion})
    EXPECT_EQ(leido.value(*h), c.value(*h)) << h->name();
  // Compared apart from the other fields because its type changes: 28001.0 is written as digits
  // and comes back as text.
  EXPECT_EQ(leido.value(Ce::codigoPostal), Value("28001"));
}

// The creation date is the time the document is written, in Europe/Madrid with its offset.
TEST_F(DatosDocumentosTest, EachHistoryTakesTheTimeItIsWritten) {
  Proyecto* p = orm::make<Proyecto>();
  Element gb = raizGbXML();
  anadeCampusGbXML(gb);
  Element& historia = gb.append("DocumentHistory");
  certificadorCompleto(p).exportarAGbXML(historia);
  // The attribute may be absent, hence the dereference; the export without a date must write one.
  const std::string fecha = *historia.child(0).attribute("date");
  // The pattern leaves the moment open and fixes the form: date, time, an optional fraction of six
  // digits and an offset of one or two hours, such as 2026-12-17T10:30:00+01:00.
  EXPECT_TRUE(std::regex_match(fecha, std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d(\.\d{6})?[+-]0[12]:00)"))) << fecha;
  EXPECT_EQ(erroresEsquemaGbXML(core::xml::serialize(gb)), std::vector<std::string>{});
}

TEST_F(DatosDocumentosTest, CertifierReaderDefaultsAndRefusals) {
  // Puts the person inside a Campus and not in the DocumentHistory the writer uses, since the
  // reader has to find it at any depth. Each call adds a new Campus with a person of the same id.
  const auto persona = [](Element& raiz, std::initializer_list<std::pair<const char*, const char*>> hijos) {
    Element& e = raiz.append("Campus").append("PersonInfo", {{"id", "P"}});
    for (auto [tag, texto] : hijos) e.append(tag).setText(texto);
  };
  // Only the name, nested anywhere; a second person is not read.
  Element soloNombre = raizGbXML();
  persona(soloNombre, {{"FirstName", "Ana"}});
  // This person has the province the first one lacks. If the reader filled gaps from it, the
  // province below would be "Toledo" instead of blank.
  persona(soloNombre, {{"FirstName", "Otra"}, {"State", "Toledo"}});
  Element conCif = raizQuenta();
  conCif.append("EPC").append("PersonInfo").append("Cif");  // empty
  // Placed straight under the root, outside the EPC and PersonInfo elements, and still expected to
  // be found.
  conCif.append("Nif").setText("11111111H");

  Proyecto* p = orm::make<Proyecto>();
  // The certifier starts out full, so the test can tell a field reset to its default from one the
  // reader left alone.
  DatosCertificador& c = certificadorCompleto(p);
  c.importarDesdeQuentaATarvo(releido(soloNombre), releido(conCif));
  EXPECT_EQ(c.value(Ce::nombre), Value("Ana"));
  for (const orm::Handle* h : std::initializer_list<const orm::Handle*>{&Ce::empresa, &Ce::direccion, &Ce::localidad,
                               &Ce::codigoPostal, &Ce::telefono, &Ce::email})
    EXPECT_EQ(c.value(*h), Value("-")) << h->name();
  // A missing province gives a blank where the other missing texts give "-". The company number is
  // blank for another reason: its element exists but is empty.
  EXPECT_EQ(c.value(Ce::provincia), Value(""));
  EXPECT_EQ(c.value(Ce::cif), Value(""));
  EXPECT_EQ(c.value(Ce::nif), Value("11111111H"));
  // No qualification in the document: kept.
  EXPECT_EQ(c.value(Ce::titulacion), Value("Arquitecto técnico"));

  Element sinPersona = raizGbXML();
  anadeCampusGbXML(sinPersona);
  Element sinNombre = raizGbXML();
  // A surname is no substitute: without FirstName the reading is refused, and the message names
  // the person by its id, "P".
  persona(sinNombre, {{"LastName", "Prado"}});
  struct Row {
    const char* caso;
    const Element* gb;
    const char* mensaje;
  };
  const Row rows[] = {
      {"sin persona", &sinPersona, "El documento gbXML no tiene ningún elemento PersonInfo (técnico certificador)"},
      {"sin nombre", &sinNombre, "El elemento PersonInfo «P» no tiene el elemento FirstName"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.caso);
    // Fills the certifier again before each refusal, since the reading above replaced several of
    // its values.
    DatosCertificador& antes = certificadorCompleto(p);
    const Element gb = releido(*row.gb);
    EXPECT_TRUE(fallaCon([&] { antes.importarDesdeQuentaATarvo(gb, releido(raizQuenta())); }, core::ErrorKind::File,
                         row.mensaje));
    // Name and company still hold their old values after the error, so the refusal comes before
    // anything is stored.
    EXPECT_EQ(antes.value(Ce::nombre), Value("Luis Prado Gil"));
    EXPECT_EQ(antes.value(Ce::empresa), Value("Estudio & Asociados"));
  }
}

// --- the client ---

TEST_F(DatosDocumentosTest, ClientCustomerDataBothWays) {
  Proyecto* p = orm::make<Proyecto>();
  DatosCliente& c = *p->related(P::datosCliente);
  Element xml = raizQuenta();
  Element& epc = xml.append("EPC");
  // A new client: seven elements without text, inside the extension element.
  c.exportarAXML(epc);
  ASSERT_EQ(epc.childCount(), 1u);
  // The client is not placed directly in EPC: the writer wraps it in an extension element, and the
  // checks go down one more level from here.
  const Element& tarvo = epc.child(0);
  EXPECT_EQ(tarvo.tag(), "Tarvo");
  EXPECT_EQ(tarvo.attribute("order"), "0");
  ASSERT_THAT(etiquetas(tarvo), ::testing::ElementsAre("CustomerData"));
  EXPECT_THAT(etiquetas(tarvo.child(0)), ::testing::ElementsAre("Name", "Address", "State", "City",
                                                                "ZipcodeOrPostalCode", "PhoneNumber", "e-mail"));
  // Unset data are written as empty elements, not left out. The reader makes the difference count:
  // an empty one is read as unset, a missing one as unknown.
  EXPECT_THAT(textos(tarvo.child(0)), ::testing::Each(""));

  // The postcode is a text with a leading zero, which would be lost if it passed through a number
  // on its way.
  for (const Campo& campo : {Campo{&Cl::nombre, "Ana Ruiz"},
                             {&Cl::direccion, "Calle del Pinar 12"},
                             {&Cl::provincia, "Madrid"},
                             {&Cl::localidad, "Getafe"},
                             {&Cl::codigoPostal, "08901"},
                             {&Cl::telefono, "600000000"},
                             {&Cl::email, "ana@example.com"}})
    c.set(*campo.first, campo.second);
  Element escrito = raizQuenta();
  c.exportarAXML(escrito.append("EPC"));
  DatosCliente& leido = *orm::make<Proyecto>()->related(P::datosCliente);
  // The gbXML document is a bare root: everything the client needs must come from the Quenta one.
  leido.importarDesdeQuentaATarvo(releido(raizGbXML()), releido(escrito));
  for (const orm::Handle* h : std::initializer_list<const orm::Handle*>{&Cl::nombre, &Cl::direccion, &Cl::provincia,
                               &Cl::localidad, &Cl::codigoPostal, &Cl::telefono, &Cl::email})
    EXPECT_EQ(leido.value(*h), c.value(*h)) << h->name();
}

// The extension element holds the client and then every element list of the project, each in its
// link order: envelope, openings, thermal bridges, shading patterns, the materials of each
// construction's layers (once per layer) and the installations.
TEST_F(DatosDocumentosTest, ExtensionElementWritesTheListsInTheirFixedOrder) {
  const tarvo::ArraysTarvo a = tarvo::viviendaMuestra();
  Proyecto* p = orm::make<Proyecto>();
  // The sample house is handed over as the host's arrays. They must all be in place before the
  // import below, which builds the project's element lists from them.
  model::Tarvo& t = p->tarvo();
  t.set(model::Tarvo::version, a.version);
  t.set(model::Tarvo::datosGen, a.datosGen);
  t.set(model::Tarvo::datosEnvolvente, a.datosEnvolvente);
  t.set(model::Tarvo::datosInstalaciones, a.datosInstalaciones);
  t.set(model::Tarvo::datosSombras, a.datosSombras);
  t.set(model::Tarvo::listadoComposicionesCerramientos, a.listadoComposicionesCerramientos);
  t.set(model::Tarvo::libreriaVidriosMarcos, a.libreriaVidriosMarcos);
  t.set(model::Tarvo::esEdificioExistente, a.esEdificioExistente);
  p->importarDeTarvoCasoBaseDatosMinimosParaCalculo();
  // The materials below are reached through the constructions, so the test stops if the import
  // left none.
  ASSERT_TRUE(p->holds(P::sistemasConstructivos));

  // What each list writes on its own, in the fixed order.
  Element esperado("Tarvo");
  std::vector<std::size_t> finales;
  for (const model::Cerramiento* c : p->related(P::cerramientos)) c->exportarAXML(esperado);
  finales.push_back(esperado.childCount());
  // Openings are written by a free function and not by a method of theirs, but they append to the
  // same parent.
  for (const model::Hueco* h : p->related(P::huecos)) model::huecos_documentos::exportarAXML(*h, esperado);
  finales.push_back(esperado.childCount());
  for (const model::PuenteTermico* b : p->related(P::puentesTermicos)) b->exportarAXML(esperado);
  finales.push_back(esperado.childCount());
  std::size_t capas = 0;
  for (const model::SistemaConstructivo* s : p->related(P::sistemasConstructivos))
    for (std::size_t i = 0; i < model::SistemaConstructivo::materialesCapa.size(); ++i)
      if (const model::Material* m = s->materialDeCapa(i)) {
        // A material used in two layers is written twice, as the writer works by layer. Layers
        // without a material give null and are skipped.
        m->exportarAXML(esperado);
        ++capas;
      }
  // With at least two layers written, a wrong order or a lost repetition among the materials can
  // show.
  ASSERT_GT(capas, 1u);

  Element epc("EPC");
  p->related(P::datosCliente)->exportarAXML(epc);
  const Element& tarvo = epc.child(0);
  // Keeps the loop below in bounds: it reads up to child number esperado.childCount(), because
  // CustomerData moves the whole list one place on.
  ASSERT_GT(tarvo.childCount(), esperado.childCount());
  EXPECT_EQ(tarvo.child(0).tag(), "CustomerData");
  for (std::size_t i = 0; i < esperado.childCount(); ++i) {
    SCOPED_TRACE(i);
    // Compared as written text, so attributes and nested elements count too, not just the tag.
    EXPECT_EQ(core::xml::serialize(tarvo.child(i + 1)), core::xml::serialize(esperado.child(i)));
  }
  // The installations come last.
  Element instalaciones("Tarvo");
  // Installations that are not generation equipment are passed over here, so the first element
  // produced is the first generator in link order.
  for (const model::Instalacion* i : p->related(P::instalaciones))
    if (const auto* g = dynamic_cast<const model::EquipoGeneracion*>(i)) g->exportarAXML(instalaciones);
  ASSERT_GT(instalaciones.childCount(), 0u);
  // Skips CustomerData and the whole expected list; the next child must be the first installation.
  EXPECT_EQ(core::xml::serialize(tarvo.child(1 + esperado.childCount())), core::xml::serialize(instalaciones.child(0)));
}

TEST_F(DatosDocumentosTest, ClientReaderTakesTheFirstCustomerAndFillsTheGaps) {
  // The last three fields are what the client must hold after the reading, having started with
  // "Antes", "Antes" and "Madrid".
  struct Row {
    const char* caso;
    std::vector<std::pair<const char*, const char*>> hijos;  // of the first CustomerData; none: no element
    bool hay;
    Value nombre, direccion, provincia;
  };
  // Three outcomes for one datum: without any CustomerData the old values stay; with it, a missing
  // address becomes "-" and a missing province a blank; an element that is there but empty leaves
  // the datum unset.
  const Row rows[] = {
      {"sin CustomerData", {}, false, "Antes", "Antes", "Madrid"},
      {"solo el nombre", {{"Name", "Ana"}}, true, "Ana", "-", ""},
      // An empty datum is an unset one, as its writer writes an unset one; a missing one is unknown.
      {"vacíos", {{"Name", ""}, {"State", ""}}, true, Value(), "-", Value()},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.caso);
    Element xml = raizQuenta();
    if (row.hay) {
      Element& cliente = xml.append("EPC").append("Tarvo").append("CustomerData");
      for (auto [tag, texto] : row.hijos) cliente.append(tag).setText(texto);
      // A second customer, closer to the root but later in the document. Its name must not win,
      // which shows that order decides and not depth.
      xml.append("CustomerData").append("Name").setText("Segundo");
    }
    DatosCliente& c = *orm::make<Proyecto>()->related(P::datosCliente);
    c.set(Cl::nombre, "Antes");
    c.set(Cl::direccion, "Antes");
    c.set(Cl::provincia, "Madrid");
    c.importarDesdeQuentaATarvo(releido(raizGbXML()), releido(xml));
    EXPECT_EQ(c.value(Cl::nombre), row.nombre);
    EXPECT_EQ(c.value(Cl::direccion), row.direccion);
    EXPECT_EQ(c.value(Cl::provincia), row.provincia);
  }
}

// --- the general data ---

Proyecto* proyectoGeneral(const fs::path& archivo) {
  Proyecto* p = orm::make<Proyecto>();
  // The pictures are saved in a "source" folder beside this file, so the name must point into the
  // test's own folder. The file itself is never created.
  p->tarvo().set(model::Tarvo::filename, archivo.string());
  p->set(P::provincia, "Madrid");
  p->set(P::localidad, Value());
  p->set(P::tipoEdificio, "Unifamiliar");
  p->set(P::perfilDeUso, "");
  p->set(P::HE1, "D3");
  p->set(P::HE4, "IV");
  // Unset on purpose, as are the town and the leakage rate n: the export writes "None" for the
  // height and nothing for the other two. The reals keep a decimal, so 3.0 goes out as "3.0".
  p->set(P::alturaMediaLibre, Value());
  p->set(P::numeroPlantas, 3.0);
  p->set(P::ventilacion, 0.63);
  p->set(P::consumoDiarioACS, 112.0);
  DatosGenerales& g = *p->related(P::datosGenerales);
  g.set(G::normativaVigente, "Anterior");
  g.set(G::masaParticiones, "Media");
  g.set(G::anyoConstruccion, "1975");
  g.set(G::blowerDoorTestQ50, 2.5);
  return p;
}

TEST_F(DatosDocumentosTest, GeneralDataElementsInTheirOrderAndForms) {
  CarpetaTemporal carpeta("elementos");
  Proyecto* p = proyectoGeneral(carpeta.ruta / "casa.tarvo");
  Element edificio("Building");
  p->related(P::datosGenerales)->exportarAXML(edificio);
  // The tags are compared letter by letter as the documents carry them, so a respelling in the
  // writer fails here. The picture elements stand at 14 and 15, the positions the picture test
  // reads.
  EXPECT_THAT(etiquetas(edificio),
              ::testing::ElementsAre("CadastralReference", "City", "State", "ApplicableLegislation", "ConstructionYear",
                                     "Tipology", "UsageProfile", "HE1ClimaticZone", "HE4ClimaticZone",
                                     "NominalFloorToCeilingHeight", "NumberOfStories", "AirChangesPerHou",
                                     "DHWDailyDemand", "InternalPartitionMass", "LocationImage", "BuildingImage",
                                     "AirtightnessTest", "BloowerDoorTestQ50", "BloowerDoorTestN"));
  // No cadastral reference: an empty element; an unset height "None"; a zero n an empty element.
  EXPECT_THAT(textos(edificio),
              ::testing::ElementsAre("", "", "Madrid", "Anterior", "1975", "Unifamiliar", "", "D3", "IV", "None", "3.0",
                                     "0.63", "112.0", "Media", "", "", "False", "2.5", ""));
  // No picture: no folder either.
  EXPECT_FALSE(fs::exists(carpeta.ruta / "source"));
  // The NBE zone, which no element of the documents carries, in the add-on's own beside the HE1
  // and HE4 zones once the project holds one (the host's blank too); without one, none (above).
  for (const char* nbe : {"X", ""}) {
    SCOPED_TRACE(nbe);
    // The blank is a value too: it must add the element with no text, while an unset zone adds
    // none. That separates the 20 elements here from the 19 above.
    p->set(P::NBE, nbe);
    Element conZona("Building");
    p->related(P::datosGenerales)->exportarAXML(conZona);
    const std::vector<std::string> nombres = etiquetas(conZona);
    ASSERT_EQ(nombres.size(), 20u);
    EXPECT_EQ(nombres[8], "HE4ClimaticZone");
    // The new element goes in at 9 and moves the rest one place on, so code that reads these
    // elements by position depends on whether the zone is set.
    EXPECT_EQ(nombres[9], "NBEClimaticZone");
    EXPECT_EQ(textos(conZona)[9], nbe);
  }
}

TEST_F(DatosDocumentosTest, PicturesAreSavedBesideTheHostFileAndReadBack) {
  CarpetaTemporal carpeta("imagenes");
  Proyecto* p = proyectoGeneral(carpeta.ruta / "casa.tarvo");
  DatosGenerales& g = *p->related(P::datosGenerales);
  g.set(G::plano, kPng);
  Element edificio("Building");
  g.exportarAXML(edificio);
  // Only the plan: its element names the file, the photo's stays empty.
  EXPECT_EQ(edificio.child(14).text(), "fotoPlanoTarvo.png");
  // The element is written even without a photo; an empty text is how the document says there is
  // none.
  EXPECT_EQ(edificio.child(15).text(), "");
  const fs::path plano = carpeta.ruta / "source" / "fotoPlanoTarvo.png";
  ASSERT_TRUE(fs::is_regular_file(plano));

  // A second export replaces the file; the photo too now.
  g.set(G::imagen, kPng);
  Element otra("Building");
  g.exportarAXML(otra);
  EXPECT_EQ(otra.child(15).text(), "fotoEdificioTarvo.png");

  // The earlier elements stood alone; the reader looks inside a whole document, so the export is
  // repeated into a Building under the root.
  Element xml = raizQuenta();
  Element& leido = xml.append("Building");
  g.exportarAXML(leido);
  Proyecto* destino = orm::make<Proyecto>();
  // The writer finds the folder from the project's file name, the reader from rutaSource. The
  // target project has no file here, so the folder has to be given to it.
  destino->set(P::rutaSource, (carpeta.ruta / "source").string());
  DatosGenerales& dg = *destino->related(P::datosGenerales);
  dg.importarDesdeQuentaATarvo(releido(raizGbXML()), releido(xml));
  // The expected value is encoded from the file on disk and not taken from kPng, so the test holds
  // even if saving changed the bytes of the picture.
  EXPECT_EQ(dg.value(G::plano), Value(model::codificar_imagen_base64(plano)));
  EXPECT_THAT(dg.value(G::imagen).text(), ::testing::StartsWith("iVBORw0KGgo"));
  EXPECT_EQ(dg.value(G::anyoConstruccion), Value("1975"));
  EXPECT_EQ(dg.value(G::normativaVigente), Value("Anterior"));
}

// The disk fills while a picture is written: the earlier file stays whole, no temporary file is left
// beside it, and the error names the file.
TEST_F(DatosDocumentosTest, APictureCutShortByAFullDiskLeavesTheEarlierOne) {
  CarpetaTemporal carpeta("disco_lleno");
  Proyecto* p = proyectoGeneral(carpeta.ruta / "casa.tarvo");
  DatosGenerales& g = *p->related(P::datosGenerales);
  g.set(G::plano, kPng);
  Element primero("Building");
  g.exportarAXML(primero);
  const fs::path plano = carpeta.ruta / "source" / "fotoPlanoTarvo.png";
  // Swaps the saved picture for a known text. After the failed export, finding "anterior" whole
  // proves the old file was neither cut short nor replaced.
  std::ofstream(plano, std::ios::binary | std::ios::trunc) << "anterior";
  std::string error = "sin error";
  {
    // The disk counts as full for as long as this object lives. The block ends before the checks,
    // so reading the file and listing the folder run under normal conditions.
    const modeltest::DiscoLleno lleno(16);
    Element segundo("Building");
    try {
      g.exportarAXML(segundo);
    } catch (const core::IoError& e) {
      error = e.what();
    }
  }
  // rfind with position 0 asks whether the message starts with this text. What follows the colon
  // is the system's reason and is not compared.
  EXPECT_EQ(error.rfind("No se ha podido guardar «" + plano.string() + "»: ", 0), 0u) << error;
  std::ifstream in(plano, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), "anterior");
  // The folder must hold the picture and nothing else: a temporary file left from the failed write
  // would appear as a second name.
  std::vector<std::string> nombres;
  for (const auto& e : fs::directory_iterator(carpeta.ruta / "source")) nombres.push_back(e.path().filename().string());
  EXPECT_EQ(nombres, std::vector<std::string>{"fotoPlanoTarvo.png"});
}

TEST_F(DatosDocumentosTest, PictureWritingRefusals) {
  CarpetaTemporal carpeta("rechazos");
  struct Row {
    const char* caso;
    // Three states are needed: nullopt keeps the temporary folder's file, an empty Value means a
    // project without a file name, and Value("") is a name that is blank.
    std::optional<Value> archivo;  // the project's file name when not the temporary folder's
    Value plano;
    core::ErrorKind kind;
    const char* mensaje;
  };
  // For the size case, 33554432 / 3 + 1 is 11184811 groups of four characters, and three bytes
  // from each make 33554433, one over the limit. The message for something that is not a picture
  // ends at the colon, since the reason after it is left open.
  const Row rows[] = {
      {"sin archivo de proyecto", Value(), kPng, core::ErrorKind::UserData,
       "El proyecto no tiene archivo: no hay carpeta donde guardar las imágenes del edificio"},
      // A new project's file name is the empty text: no folder either, never the working one.
      {"archivo de nombre vacío", Value(""), kPng, core::ErrorKind::UserData,
       "El proyecto no tiene archivo: no hay carpeta donde guardar las imágenes del edificio"},
      {"no es una imagen", std::nullopt, "aG9sYQ==", core::ErrorKind::UserData,
       "El dato «Plano de situación del edificio» no es una imagen que se pueda leer: "},
      // Four Base64 characters are three bytes: one byte beyond the largest picture.
      {"demasiado grande", std::nullopt, std::string((G::kMaxBytesImagen / 3 + 1) * 4, 'A'), core::ErrorKind::UserData,
       "El dato «Plano de situación del edificio» es una imagen de 33554433 bytes; el máximo es 33554432"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.caso);
    Proyecto* p = proyectoGeneral(carpeta.ruta / "casa.tarvo");
    if (row.archivo) p->tarvo().set(model::Tarvo::filename, *row.archivo);
    DatosGenerales& g = *p->related(P::datosGenerales);
    g.set(G::plano, row.plano);
    Element edificio("Building");
    // The error is caught by hand because the messages are compared by their beginning, and one of
    // them goes on with a reason the test does not fix.
    try {
      g.exportarAXML(edificio);
      // Marks the test as failed but lets it go on, so the checks on the disk still run for this
      // case.
      ADD_FAILURE() << "did not fail";
    } catch (const core::Error& e) {
      EXPECT_EQ(e.kind(), row.kind);
      EXPECT_THAT(e.what(), ::testing::StartsWith(row.mensaje));
    }
    // Nothing is saved from a picture that is refused.
    EXPECT_FALSE(fs::exists(carpeta.ruta / "source" / "fotoPlanoTarvo.png"));
    // Looks in the working directory too: with a blank file name a relative "source" would end up
    // there.
    EXPECT_FALSE(fs::exists(fs::path("source") / "fotoPlanoTarvo.png"));
  }
}

TEST_F(DatosDocumentosTest, GeneralDataReaderDefaultsAndPictureNames) {
  CarpetaTemporal carpeta("lectura");
  // Three plain bytes are enough, as the reader encodes the file without checking that it is a
  // picture: "PNG" becomes "UE5H" in Base64.
  std::ofstream(carpeta.ruta / "plano.png", std::ios::binary) << "PNG";
  fs::create_directories(carpeta.ruta / "sub");
  // How a reading ends: the plan read or kept, or a file error for a name with a folder part or
  // for a name that is no file of the folder.
  enum class Fin { Lee, ConCarpeta, NoEsArchivo };
  struct Row {
    const char* caso;
    const char* nombre;  // LocationImage's text; null: no element
    // When false, rutaSource stays unset. A named picture is then not looked for, and the plan the
    // project had is kept without an error.
    bool conRuta;
    Value plano;  // what plano holds after a reading that succeeds
    Fin fin;
  };
  const Value antes("ANTES");
  // A lone line feed counts as no name. ".." has no separator but still leads out of the folder,
  // so it is refused like "../plano.png"; "sub" exists but is a directory, and gets the same error
  // as a missing file.
  const Row rows[] = {
      {"sin elemento", nullptr, true, antes, Fin::Lee},
      {"salto de línea", "\n", true, antes, Fin::Lee},
      {"sin carpeta", "plano.png", false, antes, Fin::Lee},
      {"el archivo", "plano.png", true, Value("UE5H"), Fin::Lee},
      {"con carpeta", "../plano.png", true, antes, Fin::ConCarpeta},
      {"dos puntos", "..", true, antes, Fin::ConCarpeta},
      {"una carpeta", "sub", true, antes, Fin::NoEsArchivo},
      {"no está", "falta.png", true, antes, Fin::NoEsArchivo},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.caso);
    Element xml = raizQuenta();
    Element& b = xml.append("Building");
    if (row.nombre) b.append("LocationImage").setText(row.nombre);
    Proyecto* p = orm::make<Proyecto>();
    if (row.conRuta) p->set(P::rutaSource, carpeta.ruta.string());
    DatosGenerales& g = *p->related(P::datosGenerales);
    g.set(G::plano, antes);
    // Kept as a lambda so the same reading can run directly or inside the check that expects it to
    // fail.
    const auto leer = [&] { g.importarDesdeQuentaATarvo(releido(raizGbXML()), releido(xml)); };
    // The null has to be replaced first, as a string cannot be built from a null pointer.
    const std::string nombre = row.nombre ? row.nombre : "";
    switch (row.fin) {
      case Fin::Lee:
        leer();
        break;
      case Fin::ConCarpeta:
        EXPECT_TRUE(fallaCon(leer, core::ErrorKind::File,
                             "El documento nombra la imagen «" + nombre +
                                 "» con una carpeta; se espera solo el nombre de un archivo de la carpeta de las "
                                 "imágenes (LocationImage)"));
        break;
      case Fin::NoEsArchivo:
        EXPECT_TRUE(fallaCon(leer, core::ErrorKind::File,
                             "La imagen «" + nombre + "» que nombra el documento no está en la carpeta " +
                                 carpeta.ruta.string() + " (LocationImage)"));
        break;
    }
    // In the failing cases the expected plan is the earlier one. The refusal protects the picture,
    // but not the whole record: the three texts below already hold their new values by then,
    // unlike the certifier's reading, which stores nothing when it fails.
    EXPECT_EQ(g.value(G::plano), row.plano);
    // The three texts are read first, with their defaults.
    EXPECT_EQ(g.value(G::normativaVigente), Value("-"));
    EXPECT_EQ(g.value(G::masaParticiones), Value(""));
    EXPECT_EQ(g.value(G::anyoConstruccion), Value("-"));
  }
}

}  // namespace
}  // namespace modeltest
