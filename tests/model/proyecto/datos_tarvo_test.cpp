// The project's general data and satellite records from and to the host arrays: the general-data
// row, the administrative row, the report configuration, the energy prices, the extra
// information, the economic-analysis list and the yearly energy cost of the rated base case.
#include <gmock/gmock.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/date.hpp"
#include "core/encoding.hpp"
#include "error_esperado.hpp"
#include "model/proyecto/datos.hpp"
#include "model/proyecto/datos_administrativos.hpp"
#include "model/proyecto/filas_tarvo.hpp"
#include "model/proyecto/proyecto.hpp"
#include "model/proyecto/tarvo.hpp"
#include "model_fixture.hpp"
#include "tarvo/standin/muestra.hpp"

namespace modeltest {
namespace {

using model::DatosCertificador;
using model::DatosCliente;
using model::DatosGenerales;
using model::DatosInforme;
using model::InformacionExtra;
using model::PreciosEnergia;
using model::Proyecto;
using model::Tarvo;
using P = model::Proyecto;
using G = model::DatosGenerales;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

using DatosTarvoTest = ModelTest;

// A host text.
Value b(const char* texto) { return Value::bytes(core::encodeCp1252(texto)); }

// A project whose arrays are the sample's.
Proyecto* proyectoDeMuestra(const tarvo::ArraysTarvo& a) {
  // The project is made through orm::make and handed back as a raw pointer that none of these
  // tests deletes. The set calls hand over the sample's own lists without copying them: the
  // administrative round trip below finds the same list address in a record and in the sample.
  Proyecto* p = orm::make<Proyecto>();
  Tarvo& t = p->tarvo();
  t.set(Tarvo::version, a.version);
  t.set(Tarvo::datosAdmin, a.datosAdmin);
  t.set(Tarvo::datosGen, a.datosGen);
  t.set(Tarvo::datosEnvolvente, a.datosEnvolvente);
  t.set(Tarvo::datosInstalaciones, a.datosInstalaciones);
  t.set(Tarvo::datosAnalisis, a.datosAnalisis);
  t.set(Tarvo::datosSombras, a.datosSombras);
  t.set(Tarvo::configuracionInforme, a.configuracionInforme);
  t.set(Tarvo::diccInformacionExtra, a.diccInformacionExtra);
  t.set(Tarvo::esEdificioExistente, a.esEdificioExistente);
  // This import runs last because it reads what the set calls above have put in tarvo(). Tests
  // that build a project without it set P::programa by hand where the kind of building matters.
  p->importarDeTarvoCasoBaseDatosMinimosParaCalculo();
  return p;
}

// The sample house's general-data row with the cells given changed.
Value filaGeneral(std::initializer_list<std::pair<std::size_t, Value>> cambios) {
  // A copied Value shares its list, so the writes below land in the sample's own row. This works
  // because viviendaMuestra() builds new arrays at each call; with one shared row, the "Otro" of
  // one table entry would still be there in the next.
  Value fila = tarvo::viviendaMuestra().datosGen;
  // at() throws std::out_of_range for a position the row lacks, so a change can replace a cell but
  // never add one. A shorter row has to be built apart, as the test of unreadable rows does.
  for (const auto& [posicion, valor] : cambios) fila.list().at(posicion) = valor;
  return fila;
}

// Gives the project's own record by reference, so a set on it changes the project's data. The
// pointer is not checked for null: the tests use it straight after orm::make, which relies on a
// new project having its one-to-one records already.
template <class T>
T& satelite(Proyecto* p, const P::H::RelatedOne<T>& h) {
  return *p->related(h);
}

// Every position of two host rows, by what the cells say; the positions that differ.
std::vector<std::size_t> posicionesDistintas(const Value& a, const Value& b) {
  // A position that exists in one row and not in the other counts as different, so rows of 21 and
  // 20 cells give at least {20}. The two size checks come first in the condition because the
  // indexing after them must not pass the end of the shorter row.
  std::vector<std::size_t> distintas;
  for (std::size_t i = 0; i < std::max(a.items().size(), b.items().size()); ++i)
    if (i >= a.items().size() || i >= b.items().size() || !core::mismoValorHost(a.items()[i], b.items()[i]))
      distintas.push_back(i);
  return distintas;
}

// --- the general-data row ---

TEST_F(DatosTarvoTest, GeneralDataRowIntoTheProjectAndItsRecord) {
  // The version decides how positions 1 and 20 are read. For "PequeñoTerciario", position 1,
  // "Intensidad Media - 12h", is the use profile and position 20, "Local", the building type. For
  // "Residencial", position 1 is the type and the profile comes out as an empty text.
  struct Row {
    const char* caso;
    Value version;
    Value fila;
    Value localidad, tipoEdificio, perfilDeUso, superficie;
    // With a default here, a table entry that leaves out the last field expects the sample's
    // 140.0. The entry with the blank cell gives Value() itself, since a blank number must become
    // null and not zero.
    Value consumoDiarioACS = 140.0;
  };
  const Row rows[] = {
      {"la casa de muestra", b("Tarvov2.3 Residencial"), filaGeneral({}), "Madrid", "Unifamiliar", "", 150.0},
      {"localidad fuera de la lista", b("Tarvov2.3 Residencial"), filaGeneral({{3, b("Otro")}, {12, b("Alcalá")}}),
       "Alcalá", "Unifamiliar", "", 150.0},
      // Only the exact word sends the reading to position 12.
      {"otro en minúsculas", b("Tarvov2.3 Residencial"), filaGeneral({{3, b("otro")}, {12, b("Alcalá")}}), "otro",
       "Unifamiliar", "", 150.0},
      // A dwelling takes its type from position 1 whatever position 20 holds.
      {"vivienda con tipo terciario en la 20", b("Tarvov2.3 Residencial"), filaGeneral({{20, b("Local")}}), "Madrid",
       "Unifamiliar", "", 150.0},
      {"pequeño terciario", b("Tarvov2.3 PequeñoTerciario"),
       filaGeneral({{1, b("Intensidad Media - 12h")}, {20, b("Local")}}), "Madrid", "Local", "Intensidad Media - 12h",
       150.0},
      {"gran terciario", b("Tarvov2.3 GranTerciario"),
       filaGeneral({{1, b("Intensidad Alta - 24h")}, {20, b("Edificio completo")}}), "Madrid", "Edificio completo",
       "Intensidad Alta - 24h", 150.0},
      // The host takes the number as the user typed it.
      {"coma decimal", b("Tarvov2.3 Residencial"), filaGeneral({{6, b("150,5")}}), "Madrid", "Unifamiliar", "", 150.5},
      {"número ya convertido", b("Tarvov2.3 Residencial"), filaGeneral({{6, Value(98.25)}}), "Madrid", "Unifamiliar",
       "", 98.25},
      // An empty number is one not given.
      {"consumo de ACS vacío", b("Tarvov2.3 Residencial"), filaGeneral({{9, b("")}}), "Madrid", "Unifamiliar", "",
       150.0, Value()},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.caso);
    Proyecto* p = orm::make<Proyecto>();
    // Version and row both have to be in place before the imports below, since the same cells mean
    // different things for a dwelling and for a tertiary building.
    p->tarvo().set(Tarvo::version, row.version);
    p->tarvo().set(Tarvo::datosGen, row.fila);
    p->importarDeTarvoCasoBaseDatosMinimosParaCalculo();
    p->importarDeTarvoDatosGenerales();
    EXPECT_EQ(p->value(P::localidad), row.localidad);
    EXPECT_EQ(p->value(P::tipoEdificio), row.tipoEdificio);
    EXPECT_EQ(p->value(P::perfilDeUso), row.perfilDeUso);
    EXPECT_EQ(p->value(P::superficie), row.superficie);
    // Host texts come in as text.
    EXPECT_EQ(p->value(P::provincia), Value("Madrid"));
    EXPECT_EQ(p->value(P::HE1), Value("D3"));
    EXPECT_EQ(p->value(P::HE4), Value("IV"));
    EXPECT_EQ(p->value(P::NBE), Value(""));
    EXPECT_EQ(p->value(P::alturaMediaLibre), Value(2.7));
    EXPECT_EQ(p->value(P::numeroPlantas), Value(2.0));
    EXPECT_EQ(p->value(P::ventilacion), Value(0.63));
    EXPECT_EQ(p->value(P::consumoDiarioACS), row.consumoDiarioACS);
    const DatosGenerales& g = satelite(p, P::datosGenerales);
    EXPECT_EQ(g.value(G::normativaVigente), Value("Anterior"));
    EXPECT_EQ(g.value(G::masaParticiones), Value("Media"));
    // The year stays a text and is not turned into a number, which is what lets a project carry a
    // value such as "Año 1960" in the same field further down.
    EXPECT_EQ(g.value(G::anyoConstruccion), Value("1985"));
    EXPECT_EQ(g.value(G::extrapeninsular), Value(false));
    EXPECT_EQ(g.value(G::blowerDoorTestCheck), Value(false));
    // The sample's test is not ticked, so both figures must be null. Null is distinct from 0.0
    // here: on export a null figure gives an empty text and a real zero gives "0.00".
    EXPECT_EQ(g.value(G::blowerDoorTestQ50), Value());
    EXPECT_EQ(g.value(G::blowerDoorTestN), Value());
    // The record keeps the very row.
    EXPECT_EQ(&g.value(G::datosOriginalTarvo).list(), &p->tarvo().value(Tarvo::datosGen).list());
  }
}

// Position 13 is a list of its own: the tick, then q50, then n. With the tick, "3,5" and "0.6"
// become 3.5 and 0.6; without it the same kind of figures is dropped and both fields are null.
// Blank figures under a tick are also null and raise no error.
TEST_F(DatosTarvoTest, BlowerDoorFiguresCountOnlyOnceTheTestIsTicked) {
  struct Row {
    const char* caso;
    Value ensayo;
    Value q50, n;
  };
  const Row rows[] = {
      {"ensayado", Value::makeList({true, b("3,5"), b("0.6")}), 3.5, 0.6},
      {"no ensayado con cifras", Value::makeList({false, b("3.5"), b("0.6")}), Value(), Value()},
      {"ensayado sin cifras", Value::makeList({true, b(""), b("")}), Value(), Value()},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.caso);
    Proyecto* p = proyectoDeMuestra(tarvo::viviendaMuestra());
    // The row is replaced after the sample project is complete, so the import on the next line
    // sees the sample's data with nothing but position 13 changed.
    p->tarvo().set(Tarvo::datosGen, filaGeneral({{13, row.ensayo}}));
    p->importarDeTarvoDatosGenerales();
    const DatosGenerales& g = satelite(p, P::datosGenerales);
    EXPECT_EQ(g.value(G::blowerDoorTestQ50), row.q50);
    EXPECT_EQ(g.value(G::blowerDoorTestN), row.n);
  }
}

// A row that cannot be read leaves the project and its general-data record as they were.
TEST_F(DatosTarvoTest, AGeneralDataRowThatCannotBeReadChangesNothing) {
  struct Row {
    const char* caso;
    Value fila;
    core::ErrorKind tipo;
    const char* mensaje;
  };
  // This copies the cells into a separate core::List, and dropping the last leaves positions 0 to
  // 19. The error must therefore name 20 as the missing position, although the row "has 20
  // positions".
  core::List corta = filaGeneral({}).list();
  corta.pop_back();
  // The two error kinds split by cause. A cell whose text is not a number is UserData and its
  // message quotes the field and the text; a row or inner list of the wrong shape is File. A lone
  // comma is accepted as the decimal mark ("150,5" elsewhere), but "1.500,5", with both marks, is
  // refused.
  const Row rows[] = {
      {"texto en la superficie", filaGeneral({{6, b("ciento cincuenta")}}), core::ErrorKind::UserData,
       "El dato «Superficie (m²)» debe ser un número y es «ciento cincuenta»"},
      // The last number read: the fields read before it are put back.
      {"texto en el consumo de ACS", filaGeneral({{9, b("12 l")}}), core::ErrorKind::UserData,
       "El dato «Consumo diario de ACS (l/día)» debe ser un número y es «12 l»"},
      {"miles con punto y coma", filaGeneral({{6, b("1.500,5")}}), core::ErrorKind::UserData,
       "El dato «Superficie (m²)» debe ser un número y es «1.500,5»"},
      {"q50 del ensayo", filaGeneral({{13, Value::makeList({true, b("mucho"), b("0.6")})}}), core::ErrorKind::UserData,
       "El dato «Ensayo Blower door test - q50 (l/s)» debe ser un número y es «mucho»"},
      {"fila de 20 posiciones", Value::makeList(corta), core::ErrorKind::File,
       "La fila de datos generales del proyecto de Tarvo tiene 20 posiciones y le falta la 20 («Tipo de edificio»)"},
      {"ensayo sin lista", filaGeneral({{13, b("")}}), core::ErrorKind::File,
       "La fila de datos generales, posición 13 del proyecto de Tarvo no es una lista"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.caso);
    Proyecto* p = orm::make<Proyecto>();
    // These earlier values differ from the sample row's, so a partly applied import would show:
    // the row would bring Madrid over Toledo and 1985 over 1960. P::localidad is left unset on
    // purpose, to check that null also survives.
    p->set(P::superficie, 80.0);
    p->set(P::provincia, "Toledo");
    DatosGenerales& g = satelite(p, P::datosGenerales);
    g.set(G::anyoConstruccion, "1960");
    p->tarvo().set(Tarvo::datosGen, row.fila);
    EXPECT_TRUE(fallaCon([&] { p->importarDeTarvoDatosGenerales(); }, row.tipo, row.mensaje));
    EXPECT_EQ(p->value(P::superficie), Value(80.0));
    EXPECT_EQ(p->value(P::provincia), Value("Toledo"));
    EXPECT_EQ(p->value(P::localidad), Value());
    EXPECT_EQ(g.value(G::anyoConstruccion), Value("1960"));
    // The original row is kept on the record once the reading has succeeded. If it were stored
    // first, a failed import would leave the record pointing at a row whose values it does not
    // have.
    EXPECT_FALSE(g.holds(G::datosOriginalTarvo));
  }
}

// An empty list counts as no data and is passed over without an error, while a row with some cells
// but too few is a File error. The record must not hold the empty row either, so holds() stays
// false.
TEST_F(DatosTarvoTest, AnEmptyGeneralDataRowChangesNothing) {
  Proyecto* p = orm::make<Proyecto>();
  p->set(P::superficie, 80.0);
  p->tarvo().set(Tarvo::datosGen, Value::makeList());
  p->importarDeTarvoDatosGenerales();
  EXPECT_EQ(p->value(P::superficie), Value(80.0));
  EXPECT_FALSE(satelite(p, P::datosGenerales).holds(G::datosOriginalTarvo));
}

// Both samples' rows come back from the project as they went in, but for the number of floors,
// which the host typed as a whole number and the project writes as a real.
TEST_F(DatosTarvoTest, GeneralDataRowRoundTrip) {
  for (const tarvo::ArraysTarvo& muestra : {tarvo::viviendaMuestra(), tarvo::terciarioMuestra()}) {
    SCOPED_TRACE(core::hostText(muestra.version));
    Proyecto* p = proyectoDeMuestra(muestra);
    p->importarDeTarvoDatosGenerales();
    // The export has to build a new row. The project was given the sample's list itself, so
    // writing into that list would change both sides of the comparison below and no position would
    // ever differ.
    p->exportarAAplicacionTarvoDatosGenerales();
    const Value fila = p->tarvo().value(Tarvo::datosGen);
    // The quantities go out with two decimals, the storeys in their plain form.
    const bool terciario = core::hostText(muestra.version).find("Terciario") != std::string::npos;
    // These are the cells whose written form changes although the quantity does not, because the
    // export formats numbers its own way. A position missing from this list must come back exactly
    // as the sample had it, so a new entry here means a change in what the host receives.
    const std::vector<std::size_t> distintas =
        terciario ? std::vector<std::size_t>{6, 7, 8, 9, 16} : std::vector<std::size_t>{6, 7, 8, 9};
    EXPECT_EQ(posicionesDistintas(fila, muestra.datosGen), distintas);
    EXPECT_EQ(fila.list()[6], terciario ? b("400.00") : b("150.00"));
    EXPECT_EQ(fila.list()[8], b("2.0"));
    EXPECT_EQ(p->tarvo().value(Tarvo::version), muestra.version);
    // Texts go out as host texts.
    EXPECT_EQ(fila.list()[0], b("Anterior"));
    // The unticked test was read as two null figures, and these go out as empty texts with the
    // tick kept as a boolean, so the inner list returns in the form it came in.
    EXPECT_EQ(fila.list()[13], Value::makeList({false, b(""), b("")}));
  }
}

TEST_F(DatosTarvoTest, GeneralDataRowWrittenFromTheRecords) {
  Proyecto* p = orm::make<Proyecto>();
  // The program is what sends the use profile to position 1 and the building type to position 20
  // in the row written below; no version array is set in this test.
  p->set(P::programa, "Pequeño Terciario");
  p->set(P::provincia, "Madrid");
  p->set(P::localidad, "Villanueva Inventada");
  p->set(P::tipoEdificio, "Local");
  p->set(P::perfilDeUso, "Intensidad Baja - 8h");
  p->set(P::superficie, 120.5);
  DatosGenerales& g = satelite(p, P::datosGenerales);
  g.set(G::blowerDoorTestCheck, true);
  g.set(G::blowerDoorTestQ50, 3.5);
  g.set(G::blowerDoorTestN, 0.6);
  g.set(G::anyoConstruccion, "Año 1960");
  // The call is made on the general-data record, yet the row also carries the area, the town and
  // the building type, which belong to the project. The record reaches its project for them, so
  // the project's fields have to be set before this call.
  const Value fila = g.exportarAAplicacionTarvo();
  // This must be an ASSERT: the checks below index up to position 20, and a shorter row would be
  // read past its end if the test went on.
  ASSERT_EQ(fila.items().size(), 21u);
  EXPECT_EQ(fila.items()[1], b("Intensidad Baja - 8h"));
  EXPECT_EQ(fila.items()[20], b("Local"));
  // A town the host's list lacks: "Otro" and its name apart.
  EXPECT_EQ(fila.items()[3], b("Otro"));
  EXPECT_EQ(fila.items()[12], b("Villanueva Inventada"));
  EXPECT_EQ(fila.items()[6], b("120.50"));
  EXPECT_EQ(fila.items()[7], b(""));
  EXPECT_EQ(fila.items()[13], Value::makeList({true, b("3.50"), b("0.60")}));
  EXPECT_EQ(fila.items()[14], Value(false));
  EXPECT_EQ(fila.items()[19], b("Año 1960"));

  // Read back into a new project of the same program, the values are the same.
  Proyecto* leido = orm::make<Proyecto>();
  // The row does not say which program it belongs to, so the new project is told by hand before
  // the import. Without it, nothing here would tell the import to take "Local" from position 20
  // and the profile from position 1.
  leido->set(P::programa, "Pequeño Terciario");
  leido->tarvo().set(Tarvo::datosGen, fila);
  leido->importarDeTarvoDatosGenerales();
  // The town is the telling case of this loop: the row holds "Otro" at position 3, and the reading
  // must follow it to position 12 to get "Villanueva Inventada" back.
  for (const orm::Handle* h : std::initializer_list<const orm::Handle*>{&P::localidad, &P::tipoEdificio,
                                                                        &P::perfilDeUso, &P::superficie, &P::provincia})
    EXPECT_EQ(leido->value(*h), p->value(*h)) << h->name();
  const DatosGenerales& gl = satelite(leido, P::datosGenerales);
  EXPECT_EQ(gl.value(G::blowerDoorTestQ50), Value(3.5));
  EXPECT_EQ(gl.value(G::anyoConstruccion), Value("Año 1960"));
}

// Where the project is, by the host's town rule: positions 2 (province), 3 (town), 4 (HE1), 5 (HE4),
// 12 (other town) and 15 (NBE zone or representative town), and the zones the project keeps.
TEST_F(DatosTarvoTest, GeneralDataRowTownRule) {
  // The expected representative town is asked of the model's own location class rather than
  // written out, so the table checks which cell it goes to and under which conditions, not which
  // town it is.
  const Value d3 = b(core::toText(model::instanciaClaseLocalizacionTarvo().getCiudadRepresentativa(Value("D3"))).c_str());
  struct Row {
    const char* caso;
    Value provincia, localidad, he1, he4;
    std::vector<Value> esperadas;  // positions 2, 3, 4, 5, 12, 15
    Value he1Despues;
  };
  // Position 15 depends on the HE1 zone alone: "Z9" blanks both 4 and 15 while HE4 "IV" still goes
  // out, and HE4 "Z" blanks 5 while 15 keeps the town of D3. With a refused province even a listed
  // town such as Madrid moves to position 12 and the other five cells are blank.
  const Row rows[] = {
      // A: the province is refused; the zones are not written and stay.
      {"A provincia no válida", "Atlántida", "Madrid", "C1", "II", {b(""), b(""), b(""), b(""), b("Madrid"), b("")},
       "C1"},
      // B: a town of the list gives the municipality's zones, which the project takes.
      {"B de la lista", "Madrid", "Madrid", "C1", "II", {b("Madrid"), b("Madrid"), b("D3"), b("IV"), b(""), b("")},
       "D3"},
      // C: no town; the zone's representative town at 15.
      {"C sin localidad", "Madrid", "", "D3", "IV", {b("Madrid"), b(""), b("D3"), b("IV"), b(""), d3}, "D3"},
      {"C zona HE1 no válida", "Madrid", "", "Z9", "IV", {b("Madrid"), b(""), b(""), b("IV"), b(""), b("")}, "Z9"},
      // D: a town the list lacks, "Otro" itself included.
      {"D fuera de la lista", "Madrid", "Villanueva Inventada", "D3", "IV",
       {b("Madrid"), b("Otro"), b("D3"), b("IV"), b("Villanueva Inventada"), d3}, "D3"},
      {"D Otro", "Madrid", "Otro", "D3", "Z", {b("Madrid"), b("Otro"), b("D3"), b(""), b("Otro"), d3}, "D3"},
  };
  // An empty representative town would look the same as a blank cell, and the entries that expect
  // it at position 15 would prove nothing. The test stops here in that case.
  ASSERT_NE(d3, b(""));
  for (const Row& row : rows) {
    SCOPED_TRACE(row.caso);
    Proyecto* p = orm::make<Proyecto>();
    p->set(P::provincia, row.provincia);
    p->set(P::localidad, row.localidad);
    p->set(P::HE1, row.he1);
    p->set(P::HE4, row.he4);
    // The export can also change the project. For a listed town it replaces the zones with the
    // municipality's, so in case B a project with HE1 "C1" holds "D3" afterwards, which the last
    // check of the loop looks at.
    const Value fila = satelite(p, P::datosGenerales).exportarAAplicacionTarvo();
    std::vector<Value> ubicacion;
    for (std::size_t i : {2, 3, 4, 5, 12, 15}) ubicacion.push_back(fila.items()[i]);
    EXPECT_EQ(ubicacion, row.esperadas);
    EXPECT_EQ(p->value(P::HE1), row.he1Despues);
  }
}

// Quantities with two decimals, the storeys in their plain form, the blower-door figures with two
// decimals only when they are real numbers.
TEST_F(DatosTarvoTest, GeneralDataRowNumberForms) {
  struct Row {
    const char* caso;
    Value superficie, plantas, q50;
    Value en6, en8, q50Escrito;
  };
  // The area accepts an integer (85 gives "85.00"), but a blower-door figure does not: 0.0 is
  // written "0.00" and the integer 0 is left blank. The type of the number therefore matters as
  // well as its size.
  const Row rows[] = {
      {"enteros", 85, 3.0, 0.0, b("85.00"), b("3.0"), b("0.00")},
      {"redondeo", 2.456, 2.0, 3.5, b("2.46"), b("2.0"), b("3.50")},
      // Unset values go out as the empty text; an integer figure is left blank.
      {"sin valor", Value(), Value(), Value(0), b(""), b(""), b("")},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.caso);
    Proyecto* p = orm::make<Proyecto>();
    p->set(P::superficie, row.superficie);
    p->set(P::numeroPlantas, row.plantas);
    DatosGenerales& g = satelite(p, P::datosGenerales);
    g.set(G::blowerDoorTestQ50, row.q50);
    const Value fila = g.exportarAAplicacionTarvo();
    EXPECT_EQ(fila.items()[6], row.en6);
    EXPECT_EQ(fila.items()[8], row.en8);
    // The tick is false in these entries and the figures still go out, so the tick filters them on
    // import and not on export. The n figure is never set here and comes out as "0.00": a new
    // record starts with a real zero there, unlike an imported record with an unticked test, which
    // holds null.
    EXPECT_EQ(fila.items()[13], Value::makeList({false, row.q50Escrito, b("0.00")}));
    EXPECT_EQ(fila.items()[14], Value(false));
  }
}

// The town is looked up within its province and must match letter for letter, accents and capitals
// included. Host bytes and model text for the same town compare as equal, as "Alcalá de Henares"
// shows. A null town gives false, not an error.
TEST_F(DatosTarvoTest, LocalidadInTheHostsList) {
  struct Row {
    const char* caso;
    Value provincia, localidad;
    bool enLista;
  };
  const Row rows[] = {
      {"de la lista", "Madrid", "Madrid", true},
      {"bytes del anfitrión", "Madrid", b("Alcalá de Henares"), true},
      {"otra provincia", "Madrid", "Barcelona", false},
      {"mayúsculas", "Madrid", "MADRID", false},
      {"sin acento", "Madrid", "Alcala de Henares", false},
      {"Otro", "Madrid", "Otro", false},
      {"sin localidad", "Madrid", Value(), false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.caso);
    Proyecto* p = orm::make<Proyecto>();
    p->set(P::provincia, row.provincia);
    p->set(P::localidad, row.localidad);
    EXPECT_EQ(p->estaLocalidadEnListaDeTarvo(), row.enLista);
  }
}

// --- the administrative row ---

// The sample's administrative row read into the three records and written back is the same row.
TEST_F(DatosTarvoTest, AdministrativeRowRoundTrip) {
  // The sample is held in a local variable because the check of the kept row compares list
  // addresses, and a second call to viviendaMuestra() would give another list.
  const tarvo::ArraysTarvo muestra = tarvo::viviendaMuestra();
  Proyecto* p = proyectoDeMuestra(muestra);
  p->importarDeTarvoDatosGenerales();
  p->importarDeTarvoDatosAdmin();
  p->importarDeTarvoDatosCertificador();
  p->importarDeTarvoDatosCliente();
  const DatosCliente& cliente = satelite(p, P::datosCliente);
  const DatosCertificador& certificador = satelite(p, P::datosCertificador);
  EXPECT_EQ(cliente.value(DatosCliente::contacto), Value("Ana Ruiz Soler"));
  EXPECT_EQ(cliente.value(DatosCliente::codigoPostal), Value("28035"));
  EXPECT_EQ(certificador.value(DatosCertificador::empresa), Value("Estudio de Certificación Ejemplo"));
  EXPECT_EQ(certificador.value(DatosCertificador::titulacion), Value("Arquitecto técnico"));
  EXPECT_EQ(satelite(p, P::datosAdministrativos).value(model::DatosAdministrativos::listadoReferenciasCatastrales),
            Value::makeList({"0000001VK0000A0001AA"}));
  // The three records keep the one row.
  EXPECT_EQ(&cliente.value(DatosCliente::datosOriginalTarvo).list(), &muestra.datosAdmin.list());

  // The row is emptied before the export so that the comparison below can pass only if the export
  // has written it anew. Left in place, the imported row would match even if nothing were written.
  p->tarvo().set(Tarvo::datosAdmin, Value::makeList());
  p->exportarAAplicacionDatosAdmin();
  EXPECT_EQ(p->tarvo().value(Tarvo::datosAdmin), tarvo::viviendaMuestra().datosAdmin);
  EXPECT_THAT(p->value(P::erroresExportacion).list(), IsEmpty());
}

// Each record that fails its own check is written all the same and listed, in the order
// administrative record, client, certifier.
TEST_F(DatosTarvoTest, AdministrativeExportListsTheRecordsThatFailTheirCheck) {
  struct Row {
    const char* caso;
    bool admin, cliente, certificador;
  };
  const Row rows[] = {
      {"ninguno", false, false, false},
      {"solo el cliente", false, true, false},
      {"los tres", true, true, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.caso);
    Proyecto* p = proyectoDeMuestra(tarvo::viviendaMuestra());
    p->importarDeTarvoDatosGenerales();
    p->importarDeTarvoDatosAdmin();
    p->importarDeTarvoDatosCertificador();
    p->importarDeTarvoDatosCliente();
    // The expected list holds the record pointers themselves, pushed in the order administrative,
    // client, certifier. Comparing pointers checks that the export lists the project's own records
    // and not copies or messages.
    std::vector<orm::Model*> esperados;
    if (row.admin) {
      satelite(p, P::datosAdministrativos).set(model::DatosAdministrativos::nombre, Value());
      esperados.push_back(p->related(P::datosAdministrativos));
    }
    if (row.cliente) {
      satelite(p, P::datosCliente).set(DatosCliente::email, Value());
      esperados.push_back(p->related(P::datosCliente));
    }
    if (row.certificador) {
      // The client and administrative records fail through a missing value; this one fails through
      // a value that is present but not accepted. Position 22 must go out blank, so the refused
      // province never reaches the host.
      satelite(p, P::datosCertificador).set(DatosCertificador::provincia, "Atlántida");
      esperados.push_back(p->related(P::datosCertificador));
    }
    p->exportarAAplicacionDatosAdmin();
    const Value fila = p->tarvo().value(Tarvo::datosAdmin);
    EXPECT_EQ(fila.list()[0], row.admin ? b("") : b("Vivienda unifamiliar de muestra"));
    EXPECT_EQ(fila.list()[9], row.cliente ? b("") : b("ana.ruiz@example.com"));
    // A province the check refuses goes out empty.
    EXPECT_EQ(fila.list()[22], row.certificador ? b("") : b("Madrid"));
    // This cell belongs to the certifier and is expected in all three table entries, including the
    // one where that record fails. A failed check blanks the offending cell and leaves the rest of
    // the record in the row.
    EXPECT_EQ(fila.list()[25], b("Arquitecto técnico"));
    std::vector<orm::Model*> listados;
    for (const Value& r : p->value(P::erroresExportacion).list()) listados.push_back(r.recordAs<orm::Model>());
    EXPECT_EQ(listados, esperados);
  }
}

TEST_F(DatosTarvoTest, AdministrativeRecordsReadAllOrNothingAndWriteHostTexts) {
  Proyecto* p = orm::make<Proyecto>();
  DatosCertificador& certificador = satelite(p, P::datosCertificador);
  certificador.set(DatosCertificador::nombre, "Antes");
  // A row of 24 cells ends at position 23, and the certifier's record needs 24 for its postal
  // code. The other cells all hold "x", so a reading that stored fields as it went would have
  // replaced the name "Antes" set above.
  p->tarvo().set(Tarvo::datosAdmin, Value::makeList(core::List(24, b("x"))));
  EXPECT_TRUE(fallaCon([&] { p->importarDeTarvoDatosCertificador(); }, core::ErrorKind::File,
                       "La fila de datos administrativos del proyecto de Tarvo tiene 24 posiciones y le falta la 24 "
                       "(«Código Postal»)"));
  EXPECT_EQ(certificador.value(DatosCertificador::nombre), Value("Antes"));
  EXPECT_FALSE(certificador.holds(DatosCertificador::datosOriginalTarvo));

  // A name the host's code page cannot hold is the user's to change.
  satelite(p, P::datosCliente).set(DatosCliente::nombre, "Ana 李");
  // Unlike a record that fails its check, which is written and listed, a text that Windows-1252
  // cannot encode stops the export with an error. The message names the field and quotes the text.
  EXPECT_TRUE(fallaCon([&] { p->exportarAAplicacionDatosAdmin(); }, core::ErrorKind::UserData,
                       "El dato «Nombre y apellidos» tiene caracteres que Tarvo no admite: «Ana 李»"));
}

// --- the report configuration ---

TEST_F(DatosTarvoTest, ReportConfiguration) {
  // In the configuration list, position 3 holds the comments, 5 the report date and 6 the visit
  // date, each date being a list of day, month and year texts.
  struct Row {
    const char* caso;
    Value configuracion;
    Value comentarios, fechaInforme, fechaVisita;
  };
  const Value muestra = tarvo::viviendaMuestra().configuracionInforme;
  const Value textos = Value::makeList({b("A"), b("B"), b("C"), b("Sin reformas"), b("Planos")});
  auto con = [&](std::initializer_list<Value> fechas) {
    // The deep copy is needed because the pushes on the next line go into the copied list. With a
    // plain copy they would land in textos, and each table entry would also carry the dates of
    // those before it.
    Value c = core::deepCopy(textos);
    for (const Value& f : fechas) c.list().push_back(f);
    return c;
  };
  const Value partes = Value::makeList({b("5"), b("3"), b("2025")});
  // A date that cannot be formed becomes null without affecting the other: {31, 2, 2025} gives no
  // report date, while {5, 3, 2025} beside it is still read as 5 March. A list that stops before
  // the visit date is accepted, and an empty one leaves all three fields null.
  const Row rows[] = {
      {"la muestra", muestra, "Vivienda unifamiliar aislada de 1985, sin reformas de la envolvente.",
       core::Date::make(2026, 12, 16), core::Date::make(2026, 12, 10)},
      {"sin fecha de visita", con({partes}), "Sin reformas", core::Date::make(2025, 3, 5), Value()},
      {"fecha que no existe", con({Value::makeList({b("31"), b("2"), b("2025")}), partes}), "Sin reformas", Value(),
       core::Date::make(2025, 3, 5)},
      {"fechas en blanco", con({Value::makeList({b(""), b(""), b("")}), Value::makeList({b(""), b(""), b("")})}),
       "Sin reformas", Value(), Value()},
      {"vacía", Value::makeList(), Value(), Value(), Value()},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.caso);
    Proyecto* p = orm::make<Proyecto>();
    p->tarvo().set(Tarvo::configuracionInforme, row.configuracion);
    p->importarDeTarvoDatosInforme();
    const DatosInforme& informe = satelite(p, P::datosInforme);
    EXPECT_EQ(informe.value(DatosInforme::comentarios), row.comentarios);
    EXPECT_EQ(informe.value(DatosInforme::fechaInforme), row.fechaInforme);
    EXPECT_EQ(informe.value(DatosInforme::fechaVisita), row.fechaVisita);
  }

  Proyecto* p = orm::make<Proyecto>();
  p->tarvo().set(Tarvo::configuracionInforme, muestra);
  p->importarDeTarvoDatosInforme();
  // The configuration is cleared first, so the match below shows that the export rebuilt all of it
  // from the record, including the texts and the two dates.
  p->tarvo().set(Tarvo::configuracionInforme, Value());
  p->exportarAAplicacionTarvoDatosInforme();
  EXPECT_EQ(p->tarvo().value(Tarvo::configuracionInforme), tarvo::viviendaMuestra().configuracionInforme);
  // Day and month of two digits, the year of four.
  DatosInforme& fechas = *orm::make<DatosInforme>();
  fechas.set(DatosInforme::fechaInforme, core::Date::make(2021, 3, 5));
  fechas.set(DatosInforme::fechaVisita, core::Date::make(987, 11, 30));
  const Value escrita = fechas.exportarAAplicacionTarvo();
  EXPECT_EQ(escrita.list()[5], Value::makeList({b("05"), b("03"), b("2021")}));
  EXPECT_EQ(escrita.list()[6], Value::makeList({b("30"), b("11"), b("0987")}));
  // An unset report writes the host's blank configuration.
  EXPECT_EQ(orm::make<DatosInforme>()->exportarAAplicacionTarvo(),
            Value::makeList({b(""), b(""), b(""), b(""), b(""), Value::makeList({b(""), b(""), b("")}),
                             Value::makeList({b(""), b(""), b("")})}));

  p->tarvo().set(Tarvo::configuracionInforme, Value::makeList({b("A"), b("B"), b("C")}));
  EXPECT_TRUE(fallaCon([&] { p->importarDeTarvoDatosInforme(); }, core::ErrorKind::File,
                       "La fila de configuración del informe del proyecto de Tarvo tiene 3 posiciones y le falta la 3 "
                       "(«Comentarios»)"));
  // The project still has the sample's visit date from the import further up. The list of three
  // cells fails at the comments, and the date must survive that failure.
  EXPECT_EQ(satelite(p, P::datosInforme).value(DatosInforme::fechaVisita), Value(core::Date::make(2026, 12, 10)));
}

// --- the energy prices ---

TEST_F(DatosTarvoTest, EnergyPrices) {
  // The prices are entry 1 of the analysis list. Within it, position 0 is natural gas, 7 densified
  // biomass and 9 the interest rate. Reading is more lenient than for the general-data row:
  // "barato" gives null where a bad area raises an error, and an entry with one cell is accepted.
  struct Row {
    const char* caso;
    Value entrada;
    Value gasNatural, biomasaDensificada, tipoInteres;
  };
  const Row rows[] = {
      {"la muestra", tarvo::viviendaMuestra().datosAnalisis.list()[1], 0.07, 0.06, 4.0},
      {"coma decimal",
       Value::makeList({b("0,08"), b(""), b(""), b(""), b(""), b(""), b(""), b("0,05"), b(""), b("1,5")}), 0.08, 0.05,
       1.5},
      // A price that does not read as one is a price not given.
      {"texto", Value::makeList({b("barato"), b(""), b(""), b(""), b(""), b(""), b(""), b(""), b(""), b("")}), Value(),
       Value(), Value()},
      {"entrada corta", Value::makeList({b("0.08")}), 0.08, Value(), Value()},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.caso);
    Proyecto* p = orm::make<Proyecto>();
    // The empty lists around the price entry are placeholders that put it at position 1, where the
    // import looks for it.
    p->tarvo().set(Tarvo::datosAnalisis, Value::makeList({Value::makeList(), row.entrada, Value::makeList()}));
    p->importarDeTarvoPreciosEnergia();
    const PreciosEnergia& precios = satelite(p, P::preciosEnergia);
    EXPECT_EQ(precios.value(PreciosEnergia::precioGasNatural), row.gasNatural);
    EXPECT_EQ(precios.value(PreciosEnergia::precioBiomasaDensificada), row.biomasaDensificada);
    EXPECT_EQ(precios.value(PreciosEnergia::tipoInteres), row.tipoInteres);
  }

  Proyecto* p = orm::make<Proyecto>();
  PreciosEnergia& precios = satelite(p, P::preciosEnergia);
  precios.set(PreciosEnergia::precioGasNatural, 0.08);
  precios.set(PreciosEnergia::incrementoPrecioEnergia, 5.0);
  // Prices are written in the plain form of the number, not with two decimals: 5.0 goes out as
  // "5.0". The eight prices never set are empty texts, so the row keeps its ten cells and each
  // price its position.
  EXPECT_EQ(precios.exportarAAplicacionTarvo(),
            Value::makeList({b("0.08"), b(""), b(""), b(""), b(""), b(""), b(""), b(""), b("5.0"), b("")}));
  // An analysis list without its price entry is a damaged project; the prices stay.
  p->tarvo().set(Tarvo::datosAnalisis, Value::makeList({Value::makeList()}));
  EXPECT_TRUE(fallaCon([&] { p->importarDeTarvoPreciosEnergia(); }, core::ErrorKind::File,
                       "La lista «datosAnalisis» del proyecto de Tarvo tiene 1 posición y le falta la 1"));
  EXPECT_EQ(precios.value(PreciosEnergia::precioGasNatural), Value(0.08));
}

// --- the extra information ---

TEST_F(DatosTarvoTest, ExtraInformationOneRecordPerEntry) {
  // An empty dictionary creates no records and leaves the relation unheld. The export further down
  // depends on that state: it tells a project that never had extra information from one whose
  // records should replace the host's dictionary.
  Proyecto* p = orm::make<Proyecto>();
  p->tarvo().set(Tarvo::diccInformacionExtra, Value::makeDict());
  p->importarDeTarvoInformacionExtra();
  EXPECT_FALSE(p->holds(P::informacionExtra));
  // With no record ever linked, the host's dictionary stays.
  const Value delAnfitrion = Value::makeDict({{b("Nota"), b("del anfitrión")}});
  p->tarvo().set(Tarvo::diccInformacionExtra, delAnfitrion);
  p->exportarAAplicacionTarvoInformacionExtra();
  // Comparing addresses shows that the dictionary was left alone, not rebuilt with equal contents.
  EXPECT_EQ(&p->tarvo().value(Tarvo::diccInformacionExtra).dict(), &delAnfitrion.dict());

  p->tarvo().set(Tarvo::diccInformacionExtra, Value::makeDict({{b("Orientación"), b("Sur")}, {b("Año"), b("1985")}}));
  p->importarDeTarvoInformacionExtra();
  // The second call is deliberate. An import adds its records to those already linked and does not
  // replace them, so two entries read twice give four records, in the dictionary's order each
  // time.
  p->importarDeTarvoInformacionExtra();
  std::vector<std::string> nombres;
  for (const InformacionExtra* e : p->related(P::informacionExtra)) {
    nombres.push_back(e->value(InformacionExtra::nombre).text());
    EXPECT_EQ(e->parent(InformacionExtra::proyecto), p);
  }
  EXPECT_THAT(nombres, ElementsAre("Orientación", "Año", "Orientación", "Año"));

  // A later record of the same name wins.
  p->related(P::informacionExtra).back()->set(InformacionExtra::informacion, "2001");
  p->exportarAAplicacionTarvoInformacionExtra();
  EXPECT_EQ(p->tarvo().value(Tarvo::diccInformacionExtra),
            Value::makeDict({{b("Orientación"), b("Sur")}, {b("Año"), b("2001")}}));
}

// --- the economic-analysis list ---

TEST_F(DatosTarvoTest, EconomicAnalysisList) {
  Proyecto* p = orm::make<Proyecto>();
  // A project just made already has an entry 0 in its analysis list. It is kept here to check by
  // address that both exports carry that same object over instead of copying or resetting it.
  const Value entrada0 = p->tarvo().posicion(Tarvo::datosAnalisis, 0);
  satelite(p, P::preciosEnergia).set(PreciosEnergia::precioElectricidad, 0.18);
  p->exportarAAplicacionTarvoAnalisisEconomico();
  const Value primera = p->tarvo().value(Tarvo::datosAnalisis);
  ASSERT_EQ(primera.list().size(), 4u);
  EXPECT_EQ(&primera.list()[0].list(), &entrada0.list());
  EXPECT_EQ(primera.list()[1],
            Value::makeList({b(""), b(""), b("0.18"), b(""), b(""), b(""), b(""), b(""), b(""), b("")}));
  EXPECT_EQ(primera.list()[2], Value::makeList());
  EXPECT_TRUE(primera.list()[3].isNull());
  p->exportarAAplicacionTarvoAnalisisEconomico();
  const Value segunda = p->tarvo().value(Tarvo::datosAnalisis);
  // Each export puts a new outer list in place, so a list obtained earlier, such as primera, does
  // not change under its holder. The entries inside may still be shared, as the next check shows
  // for entry 0.
  EXPECT_NE(&segunda.list(), &primera.list());
  EXPECT_EQ(&segunda.list()[0].list(), &entrada0.list());

  // With no entry 0 to carry over, the export fails, and it must do so before replacing anything:
  // the address check at the end finds the same empty list still in place.
  const Value vacia = Value::makeList();
  p->tarvo().set(Tarvo::datosAnalisis, vacia);
  EXPECT_TRUE(fallaCon([&] { p->exportarAAplicacionTarvoAnalisisEconomico(); }, core::ErrorKind::File,
                       "La lista «datosAnalisis» del proyecto de Tarvo tiene 0 posiciones y le falta la 0"));
  EXPECT_EQ(&p->tarvo().value(Tarvo::datosAnalisis).list(), &vacia.list());
}

// --- energy costs ---

// Host results whose consumption by fuel is the map given.
class ResultadosFijos : public tarvo::ResultadosCalificacion {
 public:
  // The object stands in for a rating result, so the fuel list can be tested with a consumption
  // map of one's choosing and without running a calculation. The map is taken by value and moved
  // into the member.
  explicit ResultadosFijos(Value consumo) : ResultadosCalificacion("datosResultados"), consumo_(std::move(consumo)) {}
  Value calculoConsumoEnFinalSegunCombustible() const override { return consumo_; }

 private:
  Value consumo_;
};

// The comparison with zero is strict: 0.0 and -1.0 are left out, and the integer 2 counts just as
// the real 35.2 does. An empty map gives an empty list and no error.
TEST_F(DatosTarvoTest, FuelsUsedAreThoseConsumedAboveZero) {
  struct Row {
    const char* caso;
    Value consumo;
    std::vector<std::string> combustibles;
  };
  const Row rows[] = {
      {"cero y negativo fuera",
       Value::makeDict({{"Electricidad", 35.2}, {"Gas Natural", 0.0}, {"GLP", -1.0}, {"Carbón", 2}}),
       {"Electricidad", "Carbón"}},
      {"vacío", Value::makeDict(), {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.caso);
    Proyecto* p = orm::make<Proyecto>();
    auto edificio = std::make_shared<core::HostObject>("datosEdificio");
    // The project finds the results by going from its datosEdificio object to the attribute of
    // this name, so the two objects are linked the same way here.
    edificio->set("datosResultados", Value(core::ObjectPtr(std::make_shared<ResultadosFijos>(row.consumo))));
    p->tarvo().set(Tarvo::datosEdificio, Value(core::ObjectPtr(edificio)));
    EXPECT_EQ(p->getListadoCombustiblesUtilizados(), row.combustibles);
  }
}

// The sample house rated by the stand-in: its yearly energy cost at its own prices.
TEST_F(DatosTarvoTest, EnergyCostOfTheRatedSampleHouse) {
  Proyecto* p = proyectoDeMuestra(tarvo::viviendaMuestra());
  // The cost needs a rating. Before calculoCalificacion() has run, the call raises a UserData
  // error rather than returning zero, which could be taken for a real cost.
  EXPECT_TRUE(fallaCon([&] { (void)p->costeEnergeticoAnual(); }, core::ErrorKind::UserData,
                       "El proyecto aún no se ha calificado"));
  p->importarDeTarvoDatosGenerales();
  p->importarDeTarvoPreciosEnergia();
  p->calculoCalificacion();
  const core::HostObject& r = p->resultados().object();
  // The sample's prices (€/kWh) by the figure of each fuel's consumption (kWh/m²·year).
  const std::pair<const char*, double> precios[] = {
      {"enFinalReal_GasNatural", 0.07},    {"enFinalReal_Gasoil", 0.09},      {"enFinalReal_Electricidad", 0.21},
      {"enFinalReal_GLP", 0.11},           {"enFinalReal_Carbon", 0.05},      {"enFinalReal_Biocarburante", 0.1},
      {"enFinalReal_BiomasaNoDens", 0.04}, {"enFinalReal_BiomasaDens", 0.06},
  };
  double esperado = 0.0;
  // Each figure is per square metre, so it is multiplied by the sample's 150 m² and by the price.
  // A consumption of 10 kWh/m² of natural gas would add 10 × 150 × 0.07 = 105 € a year.
  for (const auto& [figura, precio] : precios) esperado += r.get(figura).asReal() * 150.0 * precio;
  // The tolerance below is a fraction of this total. If the total were zero, a cost of zero would
  // match it exactly and the comparison would say nothing about the sum.
  ASSERT_GT(esperado, 0.0);
  EXPECT_NEAR(p->costeEnergeticoAnual(), esperado, 1e-9 * esperado);
  EXPECT_NEAR(p->costeEnergeticoRealAnual(), esperado, 1e-9 * esperado);
  // The house's generators burn natural gas and diesel; the rest is electricity. In the host's order.
  EXPECT_THAT(p->getListadoCombustiblesUtilizados(), ElementsAre("Gas Natural", "Gasóleo-C", "Electricidad"));

  // A fuel the house burns without a price is the user's to give.
  satelite(p, P::preciosEnergia).set(PreciosEnergia::precioGasNatural, Value());
  // Both cost methods are run through the same check by means of member pointers, so the missing
  // price must stop each of them with the same message. A null price is therefore not counted as
  // zero.
  for (auto coste : {&Proyecto::costeEnergeticoAnual, &Proyecto::costeEnergeticoRealAnual})
    EXPECT_TRUE(fallaCon([&] { (void)(p->*coste)(); }, core::ErrorKind::UserData,
                         "Falta el precio de «Gas Natural» (€/kWh), que el edificio consume"));
  // A fuel it does not use needs none.
  satelite(p, P::preciosEnergia).set(PreciosEnergia::precioGasNatural, 0.07);
  // The gas price is put back and the coal price taken away. The total must equal the earlier one,
  // because the check for missing prices covers just the fuels with consumption.
  satelite(p, P::preciosEnergia).set(PreciosEnergia::precioCarbon, Value());
  EXPECT_NEAR(p->costeEnergeticoAnual(), esperado, 1e-9 * esperado);
}

// Each read asks the host again, with the real figures of all eight fuels.
TEST_F(DatosTarvoTest, EnergyCostAsksTheHostAtEveryRead) {
  HostFalso& host = instalarHostFalso();
  Proyecto* p = proyectoDeMuestra(tarvo::viviendaMuestra());
  p->importarDeTarvoDatosGenerales();
  p->importarDeTarvoPreciosEnergia();
  p->calculoCalificacion();
  // The rating has made host calls of its own. They are cleared here so that the count of two
  // below stands for the two reads alone, one call each; a stored result would give fewer.
  host.clearCalls();
  (void)p->costeEnergeticoRealAnual();
  (void)p->costeEnergeticoRealAnual();
  ASSERT_EQ(host.calls().size(), 2u);
  EXPECT_EQ(host.calls()[0], host.calls()[1]);
  // The quotes around each name make the search match a whole key and not part of a longer one.
  // All eight must appear, including fuels this house does not burn, such as coal.
  for (const char* combustible : {"Gasóleo-C", "GLP", "Electricidad", "Biocarburante", "BiomasaDens",
                                  "Biomasa/Renovable", "Carbón", "Gas Natural"})
    EXPECT_NE(host.calls()[0].find(std::string("'") + combustible + "'"), std::string::npos) << combustible;
  // The area has to reach the host as the real "150.0".
  EXPECT_NE(host.calls()[0].find("area=150.0"), std::string::npos) << host.calls()[0];
}

}  // namespace
}  // namespace modeltest
