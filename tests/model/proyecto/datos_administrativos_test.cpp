// The administrative data of a building: the host's 26-entry row both ways with its location rule,
// and the building's postcode, name, address and cadastral reference in the exchange documents.
#include "model/proyecto/datos_administrativos.hpp"

#include <gmock/gmock.h>

#include <string>
#include <utility>
#include <vector>

#include "core/encoding.hpp"
#include "core/xml.hpp"
#include "error_esperado.hpp"
#include "esquema_gbxml.hpp"
#include "model/proyecto/datos.hpp"
#include "model/proyecto/documentos_intercambio.hpp"
#include "model/proyecto/filas_tarvo.hpp"
#include "model/proyecto/proyecto.hpp"
#include "model_fixture.hpp"
#include "tarvo/standin/muestra.hpp"

namespace modeltest {
namespace {

using core::xml::Element;
using model::DatosAdministrativos;
using model::Proyecto;
using A = model::DatosAdministrativos;
using Cl = model::DatosCliente;
using Ce = model::DatosCertificador;
using P = model::Proyecto;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

using DatosAdministrativosTest = ModelTest;

// Turns a literal into the form the host uses: Windows-1252 bytes, not a text Value. The two forms
// differ once a letter has an accent, since the "á" of "Alcalá de Henares" is the single byte E1
// here. Expected row entries are built with it, so a value left as plain text would not match
// them.
Value b(const char* texto) { return Value::bytes(core::encodeCp1252(texto)); }
using model::filas::haciaTarvo;

// Dereferences the link without a check, so the tests rely on a newly made project already having
// its administrative record linked. The reference is to the project's own record: a change made
// through it is seen by the next export.
DatosAdministrativos& admin(Proyecto* p) { return *p->related(P::datosAdministrativos); }

using Campo = std::pair<const orm::Handle*, const char*>;

// A project whose building, client and certifier are filled in, in Madrid.
Proyecto* proyectoCompleto() {
  // Province and town are stored as plain text while the building's own fields below are stored as
  // bytes. The exported row is expected to hold bytes for both, so the fixture exercises the
  // conversion as well as the pass-through.
  Proyecto* p = orm::make<Proyecto>();
  p->set(P::provincia, "Madrid");
  p->set(P::localidad, "Madrid");
  DatosAdministrativos& a = admin(p);
  a.set(A::nombre, b("Vivienda de muestra"));
  a.set(A::direccion, b("Calle del Pinar 12"));
  a.set(A::codigoPostal, b("28035"));
  a.set(A::listadoReferenciasCatastrales, Value::makeList({b("0000001VK0000A0001AA")}));
  // The client lives in Getafe and the certifier in Toledo, while the building is in Madrid. Towns
  // and postcodes therefore differ between the three, and a town or postcode taken from the wrong
  // record shows up in the row.
  orm::Model& cliente = *p->related(P::datosCliente);
  // The first entry spells out Campo so that the braced list gets its element type; the remaining
  // pairs convert to it. Without that name the loop would not compile.
  for (auto [h, v] : {Campo{&Cl::nombre, "Ana Ruiz"},
                      {&Cl::direccion, "Calle del Pinar 12"},
                      {&Cl::telefono, "600000000"},
                      {&Cl::email, "ana@example.com"},
                      {&Cl::localidad, "Getafe"},
                      {&Cl::provincia, "Madrid"},
                      {&Cl::codigoPostal, "28901"}})
    cliente.set(*h, v);
  orm::Model& certificador = *p->related(P::datosCertificador);
  for (auto [h, v] : {Campo{&Ce::empresa, "Estudio"},
                      {&Ce::nombre, "Luis Prado"},
                      {&Ce::telefono, "910000000"},
                      {&Ce::email, "luis@example.com"},
                      {&Ce::nif, "00000000T"},
                      {&Ce::cif, "B00000000"},
                      {&Ce::direccion, "Calle Mayor 1"},
                      {&Ce::provincia, "Toledo"},
                      {&Ce::localidad, "Toledo"},
                      {&Ce::codigoPostal, "45001"},
                      {&Ce::titulacion, "Arquitecto técnico"}})
    certificador.set(*h, v);
  return p;
}

TEST_F(DatosAdministrativosTest, TheRowHoldsEveryRecordAtItsPosition) {
  Proyecto* p = proyectoCompleto();
  // The record is exported alone, yet the row also carries the project's location, the client and
  // the certifier: the export reaches them through the project the record belongs to.
  const Value fila = admin(p).exportarAAplicacionTarvo();
  // ElementsAre checks the count and the order at once, so one entry too many or too few fails as
  // well. Position 4 is blank because Madrid is a listed town, position 15 is a list inside the
  // row, and the client's town, province and postcode come at 16 to 18, well apart from the name
  // at 5.
  EXPECT_THAT(
      fila.items(),
      ElementsAre(b("Vivienda de muestra"), b("Calle del Pinar 12"), b("Madrid"), b("Madrid"), b(""), b("Ana Ruiz"),
                  b(""), b("Calle del Pinar 12"), b("600000000"), b("ana@example.com"), b("Estudio"), b("Luis Prado"),
                  b("910000000"), b("luis@example.com"), b("28035"), Value::makeList({b("0000001VK0000A0001AA")}),
                  b("Getafe"), b("Madrid"), b("28901"), b("00000000T"), b("B00000000"), b("Calle Mayor 1"), b("Toledo"),
                  b("Toledo"), b("45001"), b("Arquitecto técnico")));
}

// Positions 2, 3 and 4: the town as the host's list has it, the province, a town the list lacks.
TEST_F(DatosAdministrativosTest, LocationRule) {
  // The inputs are what the project holds; pos2 to pos4 are what the row must show, written as
  // plain text and converted when compared.
  struct Row {
    const char* caso;
    Value provincia, localidad;
    Value pos2, pos3, pos4;
  };
  // "Villanueva Inventada" in Madrid gives "Otro" at 2 and the typed name at 4, while an empty
  // town leaves both blank and is not taken for an unlisted one. With the province "Atlántida"
  // there is no list to look in, so 2 and 3 go blank and the town survives at 4. The word "Otro"
  // itself ends up in both 2 and 4.
  const Row rows[] = {
      {"localidad de la lista", "Madrid", "Madrid", "Madrid", "Madrid", ""},
      {"localidad en bytes del anfitrión", "Madrid", b("Alcalá de Henares"), b("Alcalá de Henares"), "Madrid", ""},
      {"localidad vacía", "Madrid", "", "", "Madrid", ""},
      {"localidad fuera de la lista", "Madrid", "Villanueva Inventada", "Otro", "Madrid", "Villanueva Inventada"},
      // A town of another province is not in this province's list.
      {"localidad de otra provincia", "Madrid", "Barcelona", "Otro", "Madrid", "Barcelona"},
      {"localidad Otro", "Madrid", "Otro", "Otro", "Madrid", "Otro"},
      {"provincia no válida", "Atlántida", "Madrid", "", "", "Madrid"},
      {"provincia no válida y sin localidad", Value(), "", "", "", ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.caso);
    // A new project for each case, so no location left by the previous row can hide a position the
    // export failed to fill.
    Proyecto* p = proyectoCompleto();
    p->set(P::provincia, row.provincia);
    p->set(P::localidad, row.localidad);
    const Value fila = admin(p).exportarAAplicacionTarvo();
    // Host texts, whatever the record held.
    EXPECT_EQ(fila.items()[2], haciaTarvo(row.pos2));
    EXPECT_EQ(fila.items()[3], haciaTarvo(row.pos3));
    EXPECT_EQ(fila.items()[4], haciaTarvo(row.pos4));
  }
}

// A postcode held as a number keeps its five digits; a text goes as it is.
TEST_F(DatosAdministrativosTest, PostcodesAndTheClientsProvince) {
  // The inputs take a real, an integer, a text, bytes or no value, since a postcode may be held in
  // any of these forms. Positions 14 and 18 are the building's and the client's postcodes, and 17
  // is the client's province.
  struct Row {
    const char* caso;
    Value edificio, cliente, provinciaCliente;
    Value pos14, pos17, pos18;
  };
  // 8001.0 and 8001 both become "08001": the number is padded on the left to five digits and loses
  // its decimals. No value gives a blank, not "00000". In the last case an unknown province blanks
  // position 17 but leaves the client's postcode at 18 untouched.
  const Row rows[] = {
      {"reales", 28001.0, 28901.0, "Madrid", "28001", "Madrid", "28901"},
      {"cero inicial de un real", 8001.0, 8001.0, "Madrid", "08001", "Madrid", "08001"},
      {"entero", 8001, 45001, "Madrid", "08001", "Madrid", "45001"},
      {"texto con su cero", "08001", b("08001"), "Madrid", "08001", "Madrid", b("08001")},
      {"sin valor", Value(), Value(), Value(), "", "", ""},
      {"provincia del cliente no válida", "28001", "28001", "Atlántida", "28001", "", "28001"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.caso);
    Proyecto* p = proyectoCompleto();
    admin(p).set(A::codigoPostal, row.edificio);
    orm::Model& cliente = *p->related(P::datosCliente);
    cliente.set(Cl::codigoPostal, row.cliente);
    cliente.set(Cl::provincia, row.provinciaCliente);
    const Value fila = admin(p).exportarAAplicacionTarvo();
    // The expected columns mix text and bytes, so they are brought to the host form before
    // comparing.
    EXPECT_EQ(fila.items()[14], haciaTarvo(row.pos14));
    EXPECT_EQ(fila.items()[17], haciaTarvo(row.pos17));
    EXPECT_EQ(fila.items()[18], haciaTarvo(row.pos18));
    EXPECT_EQ(fila.items()[3], b("Madrid"));  // the project's own province is not the client's
  }
}

// The row read back gives the same four values; writing it changes nothing of the record.
TEST_F(DatosAdministrativosTest, RowRoundTripKeepsTheReferencesApart) {
  struct Row {
    const char* caso;
    Value referencias;
    std::size_t cuantas;
  };
  // A record without any value for the references still exports an empty list, because the host
  // row needs a list at position 15. The null itself must stay in the record, which the comparison
  // with the row's input checks further down.
  const Row rows[] = {
      {"ninguna", Value::makeList(), 0},
      {"tres", Value::makeList({"1111111AA1111A0001AA", "2222222BB2222B0001BB", "3333333CC3333C0001CC"}), 3},
      {"sin valor", Value(), 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.caso);
    Proyecto* p = proyectoCompleto();
    DatosAdministrativos& a = admin(p);
    // A real whose text needs a leading zero shows both sides of the export: the row says "08001"
    // while the record must keep 8001.0.
    a.set(A::codigoPostal, 8001.0);
    a.set(A::listadoReferenciasCatastrales, row.referencias);
    Value fila = a.exportarAAplicacionTarvo();
    // Stops the test here if the row is short or position 15 is no list, as the lines below index
    // into both.
    ASSERT_EQ(fila.items().size(), 26u);
    ASSERT_TRUE(fila.items()[15].isList());
    EXPECT_EQ(fila.items()[15].items().size(), row.cuantas);
    // The row's list is its own: the host may change it without touching the record.
    fila.list()[15].list().push_back("9999999ZZ9999Z0001ZZ");
    EXPECT_EQ(a.value(A::listadoReferenciasCatastrales), row.referencias);
    EXPECT_EQ(a.value(A::codigoPostal), Value(8001.0));

    // Exports again, after the first row's list was given an extra reference. The count read back
    // must still be the record's, which would fail if both rows shared one list. The new record
    // gets the row as its original data, the place importarDeTarvo reads from.
    auto* leido = orm::make<DatosAdministrativos>({orm::arg(A::datosOriginalTarvo, a.exportarAAplicacionTarvo())});
    leido->importarDeTarvo();
    // Host texts come back as text.
    EXPECT_EQ(leido->value(A::nombre), Value("Vivienda de muestra"));
    EXPECT_EQ(leido->value(A::direccion), Value("Calle del Pinar 12"));
    // The round trip keeps the digits but not the type: the real 8001.0 comes back as the text
    // "08001".
    EXPECT_EQ(leido->value(A::codigoPostal), Value("08001"));
    EXPECT_EQ(leido->value(A::listadoReferenciasCatastrales).items().size(), row.cuantas);
  }
}

TEST_F(DatosAdministrativosTest, ReadingTheDefaultAndAShortRow) {
  // No row is given, so the reading works on the record's default one. It yields empty texts and
  // an empty list, not nulls, and it must not fail.
  auto* vacio = orm::make<DatosAdministrativos>();
  vacio->importarDeTarvo();
  EXPECT_EQ(vacio->value(A::nombre), Value(""));
  EXPECT_EQ(vacio->value(A::direccion), Value(""));
  EXPECT_EQ(vacio->value(A::codigoPostal), Value(""));
  EXPECT_EQ(vacio->value(A::listadoReferenciasCatastrales), Value::makeList());

  // Fifteen entries fill positions 0 to 14. Name, address and postcode are therefore present and
  // only the references at 15 are lacking, the hardest case for a reading that must be all or
  // nothing.
  core::List corta(15, Value("x"));
  auto* r = orm::make<DatosAdministrativos>({orm::arg(A::datosOriginalTarvo, Value::makeList(corta))});
  r->set(A::nombre, "Antes");
  EXPECT_TRUE(fallaCon([&] { r->importarDeTarvo(); }, core::ErrorKind::File,
                       "La fila de datos administrativos del proyecto de Tarvo tiene 15 posiciones y le falta la 15 "
                       "(«Referencia catastral»)"));
  EXPECT_EQ(r->value(A::nombre), Value("Antes"));
  // Position 14 did hold "x", but the postcode stays unset: the reading must have all its values
  // in hand before it stores the first one.
  EXPECT_EQ(r->value(A::codigoPostal), Value());
}

// The sample's row is a host administrative row: 26 entries, the references a list at 15, and the
// building's values where the record reads them.
TEST_F(DatosAdministrativosTest, TheSampleHouseRowReads) {
  // Ties the sample used by other tests to the layout this record expects, so a change in the
  // sample's positions is noticed here first.
  const Value fila = tarvo::viviendaMuestra().datosAdmin;
  ASSERT_EQ(fila.list().size(), 26u);
  auto* a = orm::make<DatosAdministrativos>({orm::arg(A::datosOriginalTarvo, fila)});
  a->importarDeTarvo();
  EXPECT_EQ(a->get(A::nombre), "Vivienda unifamiliar de muestra");
  EXPECT_EQ(a->get(A::direccion), "Calle del Pinar 12");
  EXPECT_EQ(a->get(A::codigoPostal), "28035");
  EXPECT_EQ(a->value(A::listadoReferenciasCatastrales), Value::makeList({"0000001VK0000A0001AA"}));
  // Position 15 must be a list and the other 25 must not be, which catches a reference list that
  // slipped to a neighbouring place.
  for (std::size_t i = 0; i < fila.list().size(); ++i) EXPECT_EQ(fila.list()[i].isList(), i == 15) << "posición " << i;
}

TEST_F(DatosAdministrativosTest, Address) {
  Proyecto* p = orm::make<Proyecto>();
  p->set(P::provincia, "Sevilla");
  p->set(P::localidad, "Sevilla");
  DatosAdministrativos& a = admin(p);
  a.set(A::direccion, "Plaza Nueva 2");
  a.set(A::codigoPostal, "41001");
  // The text joins address, postcode, town and province as "address, postcode, town (province)".
  // The record supplies the first two and its project the others.
  EXPECT_EQ(a.getDireccion(), "Plaza Nueva 2, 41001, Sevilla (Sevilla)");
}

// The building's data read back from the rows the exports write: the texts the record holds, the
// town the user typed where the row says "Otro", and a short row named by the position it lacks.
TEST_F(DatosAdministrativosTest, TheBuildingReadsBackFromTheHostRows) {
  Proyecto* p = proyectoCompleto();
  // A town the list lacks makes the row say "Otro" at 2 with the typed name at 4, so the raw town
  // and the one the user wrote can be told apart below.
  p->set(P::localidad, "Villanueva Inventada");
  p->related(P::datosGenerales)->set(model::DatosGenerales::anyoConstruccion, "1985");
  const Value administrativos = admin(p).exportarAAplicacionTarvo();
  const Value generales = p->related(P::datosGenerales)->exportarAAplicacionTarvo();
  // The general row is passed by pointer because it is optional; without it the building's year
  // stays unset, as checked below.
  const model::EdificioTarvo e = model::edificioDeTarvo(administrativos, &generales);
  EXPECT_EQ(e.nombre, Value("Vivienda de muestra"));
  EXPECT_EQ(e.direccion, Value("Calle del Pinar 12"));
  EXPECT_EQ(e.localidad, Value("Otro"));
  EXPECT_EQ(e.localidadEscrita(), Value("Villanueva Inventada"));
  EXPECT_EQ(e.provincia, Value("Madrid"));
  EXPECT_EQ(e.codigoPostal, Value("28035"));
  EXPECT_EQ(e.referenciasCatastrales, Value::makeList({Value("0000001VK0000A0001AA")}));
  EXPECT_EQ(e.anyoConstruccion, Value("1985"));
  EXPECT_EQ(model::edificioDeTarvo(administrativos).anyoConstruccion, Value());

  // With a listed town position 4 is blank, and localidadEscrita gives the town of position 2
  // instead.
  p->set(P::localidad, "Madrid");
  EXPECT_EQ(model::edificioDeTarvo(admin(p).exportarAAplicacionTarvo()).localidadEscrita(), Value("Madrid"));

  // Cuts a copy of a row to the given length and returns the message of the resulting IndexError.
  // A row of length 15 ends at position 14, so the first position it can lack is 15. The length
  // must be below the row's own, as resize would otherwise pad it.
  const auto falta = [](const Value& fila, std::size_t longitud, bool comoGenerales) -> std::string {
    core::List corta = fila.items();
    corta.resize(longitud);
    const Value acortada = Value::makeList(std::move(corta));
    try {
      if (comoGenerales) {
        // A complete, empty administrative row goes in first, so that an error can come just from
        // the shortened general row.
        const Value completa = model::filaDatosAdministrativosVacia();
        model::edificioDeTarvo(completa, &acortada);
      } else {
        model::edificioDeTarvo(acortada);
      }
    } catch (const core::IndexError& error) {
      return error.what();
    }
    // A reading that does not fail returns this text, which then shows up in the comparison
    // instead of passing unnoticed.
    return "sin error";
  };
  EXPECT_EQ(falta(administrativos, 15, false), "datosAdministrativos: no hay posición 15");
  EXPECT_EQ(falta(generales, 19, true), "datosGenerales: no hay posición 19");
}

// --- exchange documents ---

Element raizQuenta() { return Element("Quentaxml", {{"xmlns", std::string(model::kNamespaceQuenta)}}); }
// Sends a tree through its written form and back, so the readers under test work on what a parsed
// document gives them, with escaping and namespaces resolved.
Element releido(const Element& raiz) { return core::xml::parse(core::xml::serialize(raiz)); }

// The campus as the project's writer leaves it: `Location` from the record, then the `Building`
// with its name, address and area.
Element documentoGbXML(const DatosAdministrativos& a) {
  Element raiz = raizGbXML();
  Element& campus = raiz.append("Campus", {{"id", "Campus_1"}});
  // The export appends its own Location to the campus it is given. It runs before the Building is
  // added, and the test below counts on finding Location as the campus's first child.
  a.exportarAGbXML(campus);
  Element& edificio =
      campus.append("Building", {{"id", "Building" + std::to_string(a.id())}, {"buildingType", "SingleFamily"}});
  // The record may hold bytes, as proyectoCompleto stores them, while the document takes text;
  // hostText makes the change.
  edificio.append("Name").setText(core::hostText(a.value(A::nombre)));
  edificio.append("StreetAddress").setText(core::hostText(a.value(A::direccion)));
  edificio.append("Area").setText("120.0");
  return raiz;
}

TEST_F(DatosAdministrativosTest, LocationIsValidGbXMLAndTheRecordSurvivesARoundTrip) {
  struct Row {
    const char* caso;
    Value codigoPostal;
    const char* escrito;
  };
  const Row rows[] = {
      {"texto con su cero", "08001", "08001"},
      {"real", 28001.0, "28001"},
      {"real con cero inicial", 8001.0, "08001"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.caso);
    Proyecto* p = proyectoCompleto();
    DatosAdministrativos& a = admin(p);
    a.set(A::codigoPostal, row.codigoPostal);
    // Two references on purpose: one travels in the other document, so the list read back has a
    // single entry.
    a.set(A::listadoReferenciasCatastrales, Value::makeList({"1111111AA1111A0001AA", "2222222BB2222B0001BB"}));
    const Element gb = documentoGbXML(a);
    const std::string texto = core::xml::serialize(gb);
    EXPECT_EQ(erroresEsquemaGbXML(texto), std::vector<std::string>{}) << texto;
    const Element& location = gb.child(0).child(0);
    EXPECT_EQ(location.tag(), "Location");
    // Nothing but the postcode goes into Location; town, province and references must not appear
    // there.
    ASSERT_EQ(location.childCount(), 1u);
    EXPECT_EQ(location.child(0).tag(), "ZipcodeOrPostalCode");
    EXPECT_EQ(location.child(0).text(), row.escrito);

    // The first reference travels in the general data's element.
    Element xml = raizQuenta();
    xml.append("GeneralData").append("CadastralReference").setText("1111111AA1111A0001AA");
    auto* leido = orm::make<DatosAdministrativos>();
    // The two documents share the work: name, address and postcode come from the gbXML one, the
    // reference from the Quenta one.
    leido->importarDesdeQuentaATarvo(releido(gb), releido(xml));
    EXPECT_EQ(leido->value(A::nombre), Value("Vivienda de muestra"));
    EXPECT_EQ(leido->value(A::direccion), Value("Calle del Pinar 12"));
    EXPECT_EQ(leido->value(A::codigoPostal), Value(row.escrito));
    EXPECT_EQ(leido->value(A::listadoReferenciasCatastrales), Value::makeList({"1111111AA1111A0001AA"}));
  }
}

// What the reader takes from documents other programs may write: the first of each element, in
// document order, wherever the postcode and the reference stand.
TEST_F(DatosAdministrativosTest, ReaderTakesTheFirstOfEach) {
  Element gb = raizGbXML();
  Element& campus = gb.append("Campus", {{"id", "Campus_1"}});
  // This postcode stands in a Surface ahead of the one in Location. Document order decides, not
  // the parent, so 41001 is taken and 28001 is not.
  campus.append("Surface", {{"id", "S"}}).append("ZipcodeOrPostalCode").setText("41001");
  campus.append("Location").append("ZipcodeOrPostalCode").setText("28001");
  Element& primero = campus.append("Building", {{"id", "B1"}});
  primero.append("Name").setText("Primero");
  primero.append("Area").setText("1");
  Element& segundo = campus.append("Building", {{"id", "B2"}});
  segundo.append("Name").setText("Segundo");
  segundo.append("StreetAddress").setText("Calle 2");
  Element xml = raizQuenta();
  Element& datos = xml.append("GeneralData");
  datos.append("CadastralReference").setText("PRIMERA");
  datos.append("CadastralReference").setText("SEGUNDA");

  auto* a = orm::make<DatosAdministrativos>();
  a->importarDesdeQuentaATarvo(releido(gb), releido(xml));
  EXPECT_EQ(a->value(A::nombre), Value("Primero"));
  EXPECT_EQ(a->value(A::direccion), Value("-"));  // the second building's address is not taken
  EXPECT_EQ(a->value(A::codigoPostal), Value("41001"));
  EXPECT_EQ(a->value(A::listadoReferenciasCatastrales), Value::makeList({"PRIMERA"}));

  // Neither postcode nor reference: "-" and no reference.
  Element soloEdificio = raizGbXML();
  soloEdificio.append("Campus").append("Building").append("Name").setText("Solo");
  // The same record is read into again while it still holds 41001 and PRIMERA. Absent data
  // therefore replace the earlier values with "-" and an empty list; they do not leave them in
  // place.
  a->importarDesdeQuentaATarvo(releido(soloEdificio), releido(raizQuenta()));
  EXPECT_EQ(a->value(A::codigoPostal), Value("-"));
  EXPECT_EQ(a->value(A::listadoReferenciasCatastrales), Value::makeList());
}

TEST_F(DatosAdministrativosTest, AReadingThatFailsChangesNothing) {
  Element sinEdificio = raizGbXML();
  // The postcode is readable here, so a reader that stored it before looking for the Building
  // would be caught by the final checks.
  sinEdificio.append("Campus").append("Location").append("ZipcodeOrPostalCode").setText("28001");
  Element sinNombre = raizGbXML();
  // The first building has an address and no name, the second a name. The reader must fail on the
  // first and not fall back on the second.
  Element& campus = sinNombre.append("Campus");
  campus.append("Building", {{"id", "B1"}}).append("StreetAddress").setText("Calle 1");
  campus.append("Building", {{"id", "B2"}}).append("Name").setText("Segundo");
  struct Row {
    const char* caso;
    const Element* gb;
    std::string mensaje;
  };
  const Row rows[] = {
      {"sin Building", &sinEdificio, "El documento gbXML no tiene ningún elemento Building"},
      {"primer Building sin Name", &sinNombre, "El elemento Building «B1» no tiene el elemento Name"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.caso);
    auto* a = orm::make<DatosAdministrativos>();
    a->set(A::nombre, "Antes");
    a->set(A::codigoPostal, "11111");
    // Both documents are parsed outside the lambda, so a parsing error cannot be mistaken for the
    // reader's own refusal.
    const Element gb = releido(*row.gb);
    const Element xml = releido(raizQuenta());
    EXPECT_TRUE(fallaCon([&] { a->importarDesdeQuentaATarvo(gb, xml); }, core::ErrorKind::File, row.mensaje));
    EXPECT_EQ(a->value(A::nombre), Value("Antes"));
    EXPECT_EQ(a->value(A::codigoPostal), Value("11111"));
    // "Calle 1" was there to be read in the second case, yet the address stays unset: the name is
    // required before anything is stored.
    EXPECT_EQ(a->value(A::direccion), Value());
  }
}

}  // namespace
}  // namespace modeltest
