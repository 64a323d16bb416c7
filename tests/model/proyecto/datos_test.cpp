// The project's data records: declarations, links to the project, field checks, energy-price
// completion and the fuel price table, and the extra-information records.
#include "model/proyecto/datos.hpp"

#include <gmock/gmock.h>

#include "model/proyecto/proyecto.hpp"
#include "model_fixture.hpp"
#include "tarvo/host.hpp"

namespace modeltest {
namespace {

using model::PreciosEnergia;
using model::Proyecto;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::ThrowsMessage;

// The list is read from the location listing on each call, so the expected choices follow that
// listing instead of a copy kept here that could drift from it.
Value provincias() { return model::firstItems(model::instanciaClaseLocalizacionTarvo().getListadoProvincias()); }
// Gives the accepted value for the two "ProvinceKnown" rows. front() needs a listing with at least
// one province; with an empty one the behaviour is undefined.
Value unaProvincia() { return provincias().list().front(); }

// Each MemberRow becomes a test of its own, so a wrong declaration fails alone and the other rows
// still run.
class DatosMemberTest : public ModelTest, public ::testing::WithParamInterface<MemberRow> {};

TEST_P(DatosMemberTest, DeclaresMember) { expectMember(GetParam()); }

// Built when the suite registers, not at static initialisation: rows read the host's lists.
std::vector<MemberRow> miembrosDatos() {
  // The columns are class, member, field type, default, label and settings. Empty braces in the
  // default or label column stand for no value, which differs from a real default such as 0.0 or
  // false further down.
  return {
      {"PreciosEnergia",
       "proyecto",
       "OneToOneField",
       {},
       {},
       {{"model", "Proyecto"}, {"related_name", "preciosEnergia"}}},
      {"PreciosEnergia",
       "precioBiomasaDensificada",
       "FloatField",
       {},
       "Precio Biomasa densificada (pelets) €/kWh",
       {{"min", Value()}, {"max", Value()}, {"required", false}}},
      {"PreciosEnergia", "tipoInteres", "FloatField", {}, "Tipo de interés (tanto por uno)", {{"required", false}}},
      {"DatosCertificador", "nombre", "CharField", {}, "Nombre y apellidos", {{"required", true}, {"unico", false}}},
      // A whole-number limit, so that the length check applies.
      {"DatosCertificador", "codigoPostal", "CharField", {}, "Código Postal", {{"max_length", 5}, {"required", true}}},
      {"DatosCertificador",
       "provincia",
       "ChoiceField",
       {},
       "Provincia",
       {{"choices", provincias()}, {"required", true}}},
      {"DatosGenerales",
       "proyecto",
       "OneToOneField",
       {},
       {},
       {{"model", "Proyecto"}, {"related_name", "datosGenerales"}}},
      {"DatosGenerales",
       "normativaVigente",
       "ChoiceField",
       {},
       "Normativa vigente en el momento de construcción del edificio",
       {{"choices", model::firstItems(tarvo::host().listados().normativaVigente)}, {"required", true}}},
      {"DatosGenerales",
       "masaParticiones",
       "ChoiceField",
       {},
       "Masa de las particiones internas",
       {{"choices", model::firstItems(tarvo::host().listados().listadoMasas)}, {"required", true}}},
      {"DatosGenerales",
       "blowerDoorTestQ50",
       "FloatField",
       0.0,
       "Ensayo Blower door test - q50 (l/s)",
       {{"min", 0.0}, {"required", false}}},
      {"DatosGenerales", "anyoConstruccion", "CharField", {}, "Año de construcción", {{"required", true}}},
      {"DatosGenerales",
       "extrapeninsular",
       "BooleanField",
       false,
       "¿Es un emplazamiento situado fuera de la península?",
       {{"required", false}}},
      {"DatosCliente", "provincia", "ChoiceField", {}, "Provincia", {{"choices", provincias()}, {"required", false}}},
      {"DatosCliente", "email", "CharField", {}, "Email", {{"required", true}}},
      {"DatosInforme", "proyecto", "OneToOneField", {}, {}, {{"model", "Proyecto"}, {"related_name", "datosInforme"}}},
      // Null, not the empty text: neither date is required.
      {"DatosInforme", "fechaVisita", "DateField", {}, "Fecha de de la visita", {{"required", false}}},
      {"DatosInforme", "documentacion", "CharField", "", "Documentación", {{"required", false}}},
      {"InformacionExtra",
       "proyecto",
       "ForeignKey",
       {},
       {},
       {{"model", "Proyecto"}, {"related_name", "informacionExtra"}}},
  };
}

// No name generator is given, so the tests are numbered by row position, starting at 0. Inserting
// a row in the middle renumbers those after it, which matters to filters that select by number.
INSTANTIATE_TEST_SUITE_P(Datos, DatosMemberTest, ::testing::ValuesIn(miembrosDatos()));

using DatosTest = ModelTest;

// Checks both ends of each link: from the project to the record and from the record back to the
// project. The last part contrasts this with the many-to-one link, where two records share one
// project.
TEST_F(DatosTest, FiveDataRecordsAreOneToOneWithTheProjectAndExtraInformationManyToOne) {
  struct Row {
    const char* cls;
    // References are enough here because the handles are static members of the model classes and
    // outlive the table.
    const orm::Handle& link;
    const orm::Handle& related;
  };
  // One project serves all the rows. Creating it also creates one record of each of the five
  // one-to-one classes, which the id check below depends on.
  auto* proyecto = orm::make<Proyecto>();
  for (const Row& row : {Row{"PreciosEnergia", PreciosEnergia::proyecto, Proyecto::preciosEnergia},
                         Row{"DatosCertificador", model::DatosCertificador::proyecto, Proyecto::datosCertificador},
                         Row{"DatosGenerales", model::DatosGenerales::proyecto, Proyecto::datosGenerales},
                         Row{"DatosCliente", model::DatosCliente::proyecto, Proyecto::datosCliente},
                         Row{"DatosInforme", model::DatosInforme::proyecto, Proyecto::datosInforme}}) {
    SCOPED_TRACE(row.cls);
    // The lookup order must be the class and then Model, so an intermediate base class added to
    // one of these records would fail here.
    EXPECT_THAT(lookupOrder(row.cls), ElementsAre(row.cls, "Model"));
    orm::Model* r = modelClass(row.cls).construct({orm::arg(row.link, proyecto)});
    EXPECT_EQ(r->id(), 2);  // the project made the first one
    // The project already had a record of this class, so this shows that linking a second one
    // takes the first one's place on the one-to-one side.
    EXPECT_EQ(proyecto->value(row.related), Value(r));
    EXPECT_EQ(r->parent(row.link.name()), proyecto);
  }

  // The link is set in a separate step because this class refuses it as a construction value. Both
  // records carry the same nombre on purpose: a duplicate name must neither be rejected nor
  // replace the earlier record.
  auto* a = orm::make<model::InformacionExtra>({orm::arg(model::InformacionExtra::nombre, "Norvane")});
  auto* b = orm::make<model::InformacionExtra>({orm::arg(model::InformacionExtra::nombre, "Norvane")});
  a->set(model::InformacionExtra::proyecto, proyecto);
  b->set(model::InformacionExtra::proyecto, proyecto);
  // Both records are kept, in the order in which they were linked.
  EXPECT_THAT(proyecto->related(Proyecto::informacionExtra), ElementsAre(a, b));
  // Ids count per class and the project creates no record of this one, so a gets 1 and b gets 2,
  // despite the many records of other classes made above.
  EXPECT_EQ(b->id(), 2);
}

TEST_F(DatosTest, CertifierDeclaresItsOwnEmptyMandatoryAttributeList) {
  // Asks for the member declared on the class itself, so one merely inherited from Model would not
  // satisfy the test.
  const orm::Member* own = modelClass("DatosCertificador").ownMember("listaAtributosObligatorios");
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(own->setting, Value::makeList());
}

// One field of a fresh record written with a value and checked alone.
struct FieldCheckRow {
  // Used as the test name suffix by the generator at the end of the table, so it must be unique
  // and hold only letters, digits and underscores.
  const char* caso;
  const char* cls;
  const orm::Handle* field;
  Value value;
  // The complete expected list, in order. An empty list means that the value is accepted.
  orm::Messages messages;
};

// GoogleTest finds this overload through the row's namespace and uses it in failure output;
// without it the row would be printed as raw bytes.
void PrintTo(const FieldCheckRow& row, std::ostream* os) {
  *os << row.caso << ": " << row.cls << "." << row.field->name() << " = " << row.value;
}

class DatosFieldCheckTest : public ModelTest, public ::testing::WithParamInterface<FieldCheckRow> {};

// Other required fields of the fresh record are still unset, but only the messages of the row's
// own field are read, so they cannot disturb the result.
TEST_P(DatosFieldCheckTest, GivesTheExactMessages) {
  const FieldCheckRow& row = GetParam();
  orm::Model* r = modelClass(row.cls).construct();
  // Storing an invalid value must not throw: set() takes it as it is, and the problem shows up
  // only when the field is checked on the next line.
  r->set(*row.field, row.value);
  EXPECT_EQ(r->getErroresDelDescriptor(row.field->name()), row.messages);
}

using model::DatosCertificador;
using model::DatosCliente;
using model::DatosGenerales;
using model::DatosInforme;

// These texts are compared in full, so a change of wording in the model's messages has to be
// repeated here.
const std::string kObligatorio = "El campo es obligatorio";
const std::string kNoValido = "El campo no es válido";

// Some rows are pairs that differ in one rule. A missing province is an error for the certifier,
// where the field is required, but not for the client; an unknown one is an error for both. The
// postcode limit is 5: "28001" has five characters and passes, while "280010" has six and
// "E-28001" seven, so both fail. The year 1975 given as a number is reported as not being text
// instead of being converted.
INSTANTIATE_TEST_SUITE_P(
    Datos, DatosFieldCheckTest,
    ::testing::Values(
        FieldCheckRow{
            "CertifierProvinceMissing", "DatosCertificador", &DatosCertificador::provincia, Value(), {kObligatorio}},
        FieldCheckRow{
            "CertifierProvinceUnknown", "DatosCertificador", &DatosCertificador::provincia, "Atlántida", {kNoValido}},
        FieldCheckRow{"CertifierProvinceKnown", "DatosCertificador", &DatosCertificador::provincia, unaProvincia(), {}},
        FieldCheckRow{"ClientProvinceMissing", "DatosCliente", &DatosCliente::provincia, Value(), {}},
        FieldCheckRow{"ClientProvinceUnknown", "DatosCliente", &DatosCliente::provincia, "Atlántida", {kNoValido}},
        FieldCheckRow{"ClientProvinceKnown", "DatosCliente", &DatosCliente::provincia, unaProvincia(), {}},
        FieldCheckRow{"CertifierPostcode", "DatosCertificador", &DatosCertificador::codigoPostal, "28001", {}},
        FieldCheckRow{"CertifierPostcodeTooLong",
                      "DatosCertificador",
                      &DatosCertificador::codigoPostal,
                      "280010",
                      {"El campo no puede tener más de 5 caracteres"}},
        FieldCheckRow{"ClientPostcodeTooLong",
                      "DatosCliente",
                      &DatosCliente::codigoPostal,
                      "E-28001",
                      {"El campo no puede tener más de 5 caracteres"}},
        FieldCheckRow{"ClientPostcodeEmpty", "DatosCliente", &DatosCliente::codigoPostal, "", {kObligatorio}},
        FieldCheckRow{"RegulationFromHostList", "DatosGenerales", &DatosGenerales::normativaVigente, "CTE 2013", {}},
        FieldCheckRow{
            "RegulationNotInHostList", "DatosGenerales", &DatosGenerales::normativaVigente, "CTE 2006", {kNoValido}},
        FieldCheckRow{"MassFromHostList", "DatosGenerales", &DatosGenerales::masaParticiones, "Media", {}},
        FieldCheckRow{
            "MassNotInHostList", "DatosGenerales", &DatosGenerales::masaParticiones, "Muy pesada", {kNoValido}},
        FieldCheckRow{"YearIsText",
                      "DatosGenerales",
                      &DatosGenerales::anyoConstruccion,
                      1975,
                      {"El campo tiene que ser unicode"}},
        // The blower-door values must be decimal numbers only once the test is ticked.
        FieldCheckRow{"BlowerDoorUntickedTakesText", "DatosGenerales", &DatosGenerales::blowerDoorTestQ50, "mucho", {}},
        FieldCheckRow{"ReportDateUnset", "DatosInforme", &DatosInforme::fechaInforme, Value(), {}}),
    [](const ::testing::TestParamInfo<FieldCheckRow>& info) { return std::string(info.param.caso); });

TEST_F(DatosTest, NewReportDataIsValidWithEmptyTextsAndNoDates) {
  auto* informe = orm::make<model::DatosInforme>();
  // The error list is streamed so that a failure shows which fields were rejected.
  EXPECT_TRUE(informe->getDiccErrores().empty()) << testing::PrintToString(informe->getListaErrores());
  EXPECT_FALSE(informe->get(DatosInforme::fechaInforme));
  EXPECT_EQ(informe->get(DatosInforme::conjunto1SeleccionadoNombre), "");
  EXPECT_EQ(informe->get(DatosInforme::comentarios), "");
}

// Fields with a default or marked as not required must stay out of the report, so a new required
// field without a default would break this list.
TEST_F(DatosTest, NewGeneralDataReportsOnlyItsRequiredChoicesAndYear) {
  auto* generales = orm::make<model::DatosGenerales>();
  std::vector<std::string> campos;
  // Only the field names are kept. The dictionary's order is part of the expectation below, and it
  // is not alphabetical: normativaVigente comes before anyoConstruccion.
  for (const auto& [name, entry] : generales->getDiccErrores()) campos.push_back(name);
  EXPECT_THAT(campos, ElementsAre("normativaVigente", "masaParticiones", "anyoConstruccion"));
}

// The eight prices in €/kWh and the two rates in percent, with the default completion values.
struct PrecioRow {
  // Points to the static handle itself, so tests can recognise a given price by comparing
  // addresses.
  const PreciosEnergia::H::Real* field;
  double porDefecto;
};
// The order of the rows matters. One test gives the values 1 to 10 by position, another matches
// the rows with a list of labels, and that one also expects tipoInteres to be last.
constexpr PrecioRow kPrecios[] = {
    {&PreciosEnergia::precioGasNatural, 0.08},
    {&PreciosEnergia::precioGasoleo, 0.09},
    {&PreciosEnergia::precioElectricidad, 0.18},
    {&PreciosEnergia::precioGLP, 0.08},
    {&PreciosEnergia::precioCarbon, 0.15},
    {&PreciosEnergia::precioBiocarburante, 0.09},
    {&PreciosEnergia::precioBiomasaNoDensificada, 0.05},
    {&PreciosEnergia::precioBiomasaDensificada, 0.05},
    {&PreciosEnergia::incrementoPrecioEnergia, 5.0},
    {&PreciosEnergia::tipoInteres, 1.5},
};

TEST_F(DatosTest, NewEnergyPricesAreAllUnsetAndValid) {
  auto* precios = orm::make<PreciosEnergia>();
  // An unset price reads as false. This is a test for "no value", not for a price of zero.
  for (const PrecioRow& p : kPrecios) EXPECT_FALSE(precios->get(*p.field)) << p.field->name();
  EXPECT_TRUE(precios->getDiccErrores().empty());
}

TEST_F(DatosTest, CompletingPricesFillsOnlyUnsetValues) {
  // Electricity is deliberately set to 0.0. Completion must look for missing values, not for zero
  // ones, or this price would turn into 0.18.
  auto* precios = orm::make<PreciosEnergia>(
      {orm::arg(PreciosEnergia::precioElectricidad, 0.0), orm::arg(PreciosEnergia::tipoInteres, 3.0)});
  precios->set(PreciosEnergia::precioGLP, 0.11);
  // Setting and then clearing the price makes it unset again, so completion must give it the
  // default 0.08 and not bring back 0.11.
  precios->set(PreciosEnergia::precioGLP, Value());
  precios->completarPreciosEnergia();
  for (const PrecioRow& p : kPrecios) {
    SCOPED_TRACE(p.field->name());
    if (p.field == &PreciosEnergia::precioElectricidad)
      EXPECT_EQ(precios->get(*p.field), 0.0);
    else if (p.field == &PreciosEnergia::tipoInteres)
      EXPECT_EQ(precios->get(*p.field), 3.0);
    else
      EXPECT_EQ(precios->get(*p.field), p.porDefecto);
  }
}

TEST_F(DatosTest, CompletingPricesUsesEachArgumentForItsOwnValue) {
  auto* precios = orm::make<PreciosEnergia>();
  // Ten different values are used so that two swapped arguments would show up. Designated
  // initialisers must follow the declaration order of the argument struct, so reordering its
  // members stops this from compiling.
  precios->completarPreciosEnergia({.precioGasNaturalPorDefecto = 1.0,
                                    .precioGasoleoPorDefecto = 2.0,
                                    .precioElectricidadPorDefecto = 3.0,
                                    .precioGLPPorDefecto = 4.0,
                                    .precioCarbonPorDefecto = 5.0,
                                    .precioBiocarburantePorDefecto = 6.0,
                                    .precioBiomasaNoDensificadaPorDefecto = 7.0,
                                    .precioBiomasaDensificadaPorDefecto = 8.0,
                                    .incrementoPrecioEnergiaPorDefecto = 9.0,
                                    .tipoInteresPorDefecto = 10.0});
  double expected = 1.0;
  // The counter advances with the table: precioGasNatural expects 1.0, precioGasoleo 2.0, and so
  // on up to 10.0 for tipoInteres.
  for (const PrecioRow& p : kPrecios) EXPECT_EQ(precios->get(*p.field), expected++) << p.field->name();

  // A default given as none leaves its value unset, and listed as missing.
  auto* sinInteres = orm::make<PreciosEnergia>();
  // Leaving an argument out differs from passing nullopt. The omitted gas price falls back to its
  // default 0.08, while the explicit nullopt turns completion off for the interest rate.
  sinInteres->completarPreciosEnergia({.precioElectricidadPorDefecto = 0.2, .tipoInteresPorDefecto = std::nullopt});
  EXPECT_EQ(sinInteres->get(PreciosEnergia::precioElectricidad), 0.2);
  EXPECT_EQ(sinInteres->get(PreciosEnergia::precioGasNatural), 0.08);
  EXPECT_FALSE(sinInteres->get(PreciosEnergia::tipoInteres));
  EXPECT_EQ(sinInteres->listadoCombustiblesFaltaPrecio(), std::vector<std::string>{"Tipo de interés (tanto por uno)"});
}

// Which values are missing: the completeness flag and the labels of the unset values, in
// declaration order (0.0 counts as set).
TEST_F(DatosTest, MissingPricesAreListedByLabel) {
  struct Row {
    const char* caso;
    // The prices that the case sets, all to 0.0; the others stay unset.
    std::vector<const orm::Handle*> puestos;
    std::vector<std::string> faltan;
  };
  std::vector<const orm::Handle*> todos;
  std::vector<std::string> etiquetas;
  for (const PrecioRow& p : kPrecios) todos.push_back(p.field);
  const std::vector<std::string> todasLasEtiquetas{"Precio Gas natural €/kWh",
                                                   "Precio Gasóleo €/kWh",
                                                   "Precio Electricidad €/kWh",
                                                   "Precio GLP €/kWh",
                                                   "Precio Carbón €/kWh",
                                                   "Precio Biocarburante €/kWh",
                                                   "Precio Biomasa no densificada €/kWh",
                                                   "Precio Biomasa densificada (pelets) €/kWh",
                                                   "Incremento precio energía (tanto por uno)",
                                                   "Tipo de interés (tanto por uno)"};
  // Drops the last entry, which is tipoInteres in kPrecios.
  std::vector<const orm::Handle*> sinInteres(todos.begin(), todos.end() - 1);
  const Row rows[] = {
      {"ninguno", {}, todasLasEtiquetas},
      {"solo falta el interés", sinInteres, {"Tipo de interés (tanto por uno)"}},
      {"todos", todos, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.caso);
    auto* precios = orm::make<PreciosEnergia>();
    for (const orm::Handle* h : row.puestos) precios->set(*h, 0.0);
    EXPECT_EQ(precios->listadoCombustiblesFaltaPrecio(), row.faltan);
    // The flag and the list must agree: the flag is true exactly when no label is listed.
    EXPECT_EQ(precios->estanTodosPreciosEnergia(), row.faltan.empty());
    // Completion must end with nothing missing from any starting point, including the last case,
    // where there is nothing left to fill.
    precios->completarPreciosEnergia();
    EXPECT_TRUE(precios->listadoCombustiblesFaltaPrecio().empty());
    EXPECT_TRUE(precios->estanTodosPreciosEnergia());
  }
}

TEST_F(DatosTest, FuelPriceTableHoldsCurrentPricesByFuelKey) {
  // The increment is set as well, to show that a rate does not appear in the fuel table even when
  // it has a value.
  auto* precios = orm::make<PreciosEnergia>({orm::arg(PreciosEnergia::precioGasNatural, 0.07),
                                             orm::arg(PreciosEnergia::precioBiomasaDensificada, 0.04),
                                             orm::arg(PreciosEnergia::incrementoPrecioEnergia, 2.0)});
  // Read here as a calculated member through get(), and further down by calling the method
  // directly, so both ways in are covered.
  Value dicc = precios->get(model::PreciosEnergia::Calculado::diccPreciosCombustibles);
  ASSERT_TRUE(dicc.isDict());
  std::vector<Value> keys, values;
  for (const auto& [k, v] : dicc.dict()) {
    keys.push_back(k);
    values.push_back(v);
  }
  // The order of the keys is checked too. They are fuel keys, not the labels used in the list of
  // missing prices, and the two biomass prices have separate keys.
  EXPECT_THAT(keys, ElementsAre("Gas Natural", "Gasóleo-C", "Electricidad", "GLP", "Carbón", "Biocarburante",
                                "Biomasa/Renovable", "BiomasaDens"));
  // A fuel without a price keeps its key with a null value, so a reader of the table must expect
  // nulls rather than absent keys.
  EXPECT_THAT(values, ElementsAre(0.07, Value(), Value(), Value(), Value(), Value(), Value(), 0.04));

  // Read on each call: a later price shows.
  precios->set(PreciosEnergia::precioBiocarburante, 0.12);
  EXPECT_EQ(precios->diccPreciosCombustibles().dict().at("Biocarburante"), Value(0.12));
}

using model::InformacionExtra;

TEST_F(DatosTest, ExtraInformationKeepsNameAndContentAsPlainAttributes) {
  auto* conTexto = orm::make<InformacionExtra>(
      {orm::arg(InformacionExtra::nombre, "Norvane"), orm::arg(InformacionExtra::informacion, "{\"conjuntos\": []}")});
  // The two attributes are read in different ways, nombre through get() and informacion through
  // value(), and both must return what was given at construction.
  EXPECT_EQ(conTexto->get(InformacionExtra::nombre), "Norvane");
  EXPECT_EQ(conTexto->value(InformacionExtra::informacion), Value("{\"conjuntos\": []}"));

  auto* sinTexto = orm::make<InformacionExtra>({orm::arg(InformacionExtra::nombre, "")});
  EXPECT_EQ(sinTexto->value(InformacionExtra::informacion), Value(""));
  // The project link is the only field descriptor of the record. The name and content are held as
  // attributes outside the field checks.
  EXPECT_THAT(sinTexto->getNombresDescriptoresInstancia(), ElementsAre("proyecto"));
  EXPECT_TRUE(sinTexto->holds(InformacionExtra::nombre));
  EXPECT_TRUE(sinTexto->getDiccErrores().empty());
}

// Construction needs a nombre, may also take informacion, and refuses anything else. Both refusals
// are checked, along with the absence of side effects.
TEST_F(DatosTest, ExtraInformationRefusesOtherConstructionValues) {
  auto* proyecto = orm::make<Proyecto>();
  struct Row {
    const char* caso;
    Kwargs kw;
    const char* mensaje;
  };
  const Row rechazados[] = {
      {"no values", {}, "InformacionExtra is constructed with a nombre"},
      {"content without a name",
       {orm::arg(InformacionExtra::informacion, "x")},
       "InformacionExtra is constructed with a nombre"},
      // The link is assigned after construction.
      {"name and project",
       {orm::arg(InformacionExtra::nombre, "a"), orm::arg(InformacionExtra::proyecto, proyecto)},
       "InformacionExtra is constructed from nombre and informacion only; got 'proyecto'"},
  };
  for (const Row& row : rechazados) {
    SCOPED_TRACE(row.caso);
    // The call is wrapped in a lambda because ThrowsMessage has to run it itself. The whole
    // message must match, not just a part of it.
    EXPECT_THAT([&] { orm::make<InformacionExtra>(row.kw); }, ThrowsMessage<core::TypeError>(row.mensaje));
  }
  // A refused construction must leave no trace: no record is registered and the project has no new
  // link, even though the last case passed that project in. Validation that ran only after
  // registering the record would fail here.
  EXPECT_TRUE(orm::objects<InformacionExtra>().all()->empty());
  EXPECT_THAT(proyecto->related(Proyecto::informacionExtra), IsEmpty());
}

}  // namespace
}  // namespace modeltest
