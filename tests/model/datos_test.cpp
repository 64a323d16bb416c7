// The project's data records: declarations, links to the project, field checks, energy-price
// completion and the fuel price table, and the extra-information records.
#include "model/datos.hpp"

#include <gmock/gmock.h>

#include "model/proyecto.hpp"
#include "model_fixture.hpp"

namespace modeltest {
namespace {

using model::PreciosEnergia;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The expected choices come from the host's own province list, so the tests do not spell out
// provinces that would have to follow it.
Value provincias() { return model::firstItems(model::instanciaClaseLocalizacionTarvo().getListadoProvincias()); }
// A province that is sure to be a valid choice. The host's list must not be empty, because front()
// on an empty list is undefined.
Value unaProvincia() { return provincias().list().front(); }

// Runs one test per row of miembrosDatos(), each comparing a declared member with its expected
// description.
class DatosMemberTest : public ModelTest, public ::testing::WithParamInterface<MemberRow> {};

TEST_P(DatosMemberTest, DeclaresMember) { expectMember(GetParam()); }

// Built when the suite registers, not at static initialisation: rows read the host's lists.
std::vector<MemberRow> miembrosDatos() {
  // A row gives the class, the member, the kind of field, its default, its label and the options
  // to compare. Empty braces stand for no default or no label. Choice lists are read from the host
  // here too.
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
       {{"choices", model::firstItems(tarvo::listadosWeb().normativaVigente)}, {"required", true}}},
      {"DatosGenerales",
       "masaParticiones",
       "ChoiceField",
       {},
       "Masa de las particiones internas",
       {{"choices", model::firstItems(tarvo::listadosWeb().listadoMasas)}, {"required", true}}},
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

INSTANTIATE_TEST_SUITE_P(Datos, DatosMemberTest, ::testing::ValuesIn(miembrosDatos()));

using DatosTest = ModelTest;

TEST_F(DatosTest, FiveDataRecordsAreOneToOneWithTheProjectAndExtraInformationManyToOne) {
  // Pairs a record class with the name under which the project reaches its record.
  struct Row {
    const char* cls;
    const char* relatedName;
  };
  auto* proyecto = orm::make<model::Proyecto>();
  for (const Row& row : {Row{"PreciosEnergia", "preciosEnergia"}, Row{"DatosCertificador", "datosCertificador"},
                         Row{"DatosGenerales", "datosGenerales"}, Row{"DatosCliente", "datosCliente"},
                         Row{"DatosInforme", "datosInforme"}}) {
    SCOPED_TRACE(row.cls);
    EXPECT_THAT(lookupOrder(row.cls), ElementsAre(row.cls, "Model"));
    // Constructing a second record with the project makes it the one the project's link returns,
    // in place of the record the project created for itself.
    orm::Model* r = modelClass(row.cls).construct({{"proyecto", proyecto}});
    EXPECT_EQ(r->id(), 2);  // the project made the first one
    EXPECT_EQ(proyecto->get(row.relatedName), Value(r));
  }

  // Two records with the same name are allowed; the name does not identify them.
  auto* a = orm::make<model::InformacionExtra>({{"nombre", "Norvane"}});
  auto* b = orm::make<model::InformacionExtra>({{"nombre", "Norvane"}});
  // The project is linked by assignment because the constructor refuses it as an argument.
  a->set("proyecto", proyecto);
  b->set("proyecto", proyecto);
  // Many-to-one: the second link does not displace the first, and both records are listed in
  // order.
  EXPECT_THAT(*proyecto->related("informacionExtra"), ElementsAre(Value(a), Value(b)));
  // The ids start at 1 here, since the project makes no extra-information record of its own; the
  // five classes above were already at 2.
  EXPECT_EQ(b->id(), 2);
}

TEST_F(DatosTest, CertifierDeclaresItsOwnEmptyMandatoryAttributeList) {
  // ownMember is asked of the class itself, so a list that was merely inherited would not satisfy
  // the test. The ASSERT stops before a null pointer is read.
  const orm::Member* own = modelClass("DatosCertificador").ownMember("listaAtributosObligatorios");
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(own->setting, Value::makeList());
}

// One field of a fresh record written with a value and checked alone.
struct FieldCheckRow {
  // Also used as the test's name by the generator below, so it must be unique and hold only
  // letters and digits.
  const char* caso;
  const char* cls;
  const char* field;
  Value value;
  // The complete list expected, in order; empty when the value is valid.
  orm::Messages messages;
};

// GoogleTest finds this overload through the row's namespace and prints the row readably in
// failures, so it must stay in the same namespace as the type.
void PrintTo(const FieldCheckRow& row, std::ostream* os) {
  *os << row.caso << ": " << row.cls << "." << row.field << " = " << row.value;
}

class DatosFieldCheckTest : public ModelTest, public ::testing::WithParamInterface<FieldCheckRow> {};

TEST_P(DatosFieldCheckTest, GivesTheExactMessages) {
  const FieldCheckRow& row = GetParam();
  orm::Model* r = modelClass(row.cls).construct();
  // Writing does not validate: unknown provinces, overlong texts and even a number in a text field
  // are stored, and are judged by the check that follows.
  r->set(row.field, row.value);
  // Checks this one field, so the other required fields, still unset in the fresh record, add no
  // messages.
  EXPECT_EQ(r->getErroresDelDescriptor(row.field), row.messages);
}

const std::string kObligatorio = "El campo es obligatorio";
const std::string kNoValido = "El campo no es válido";

// The same value can be judged differently by class: an unset province is an error for the
// certifier and valid for the client, while an unknown one is refused in both. For the postcode,
// "28001" just fits the limit of 5 and "280010" exceeds it by one. The year must be text: the
// number 1975 is refused, not converted.
INSTANTIATE_TEST_SUITE_P(
    Datos, DatosFieldCheckTest,
    ::testing::Values(
        FieldCheckRow{"CertifierProvinceMissing", "DatosCertificador", "provincia", Value(), {kObligatorio}},
        FieldCheckRow{"CertifierProvinceUnknown", "DatosCertificador", "provincia", "Atlántida", {kNoValido}},
        FieldCheckRow{"CertifierProvinceKnown", "DatosCertificador", "provincia", unaProvincia(), {}},
        FieldCheckRow{"ClientProvinceMissing", "DatosCliente", "provincia", Value(), {}},
        FieldCheckRow{"ClientProvinceUnknown", "DatosCliente", "provincia", "Atlántida", {kNoValido}},
        FieldCheckRow{"ClientProvinceKnown", "DatosCliente", "provincia", unaProvincia(), {}},
        FieldCheckRow{"CertifierPostcode", "DatosCertificador", "codigoPostal", "28001", {}},
        FieldCheckRow{"CertifierPostcodeTooLong",
                      "DatosCertificador",
                      "codigoPostal",
                      "280010",
                      {"El campo no puede tener más de 5 caracteres"}},
        FieldCheckRow{"ClientPostcodeTooLong",
                      "DatosCliente",
                      "codigoPostal",
                      "E-28001",
                      {"El campo no puede tener más de 5 caracteres"}},
        FieldCheckRow{"ClientPostcodeEmpty", "DatosCliente", "codigoPostal", "", {kObligatorio}},
        FieldCheckRow{"RegulationFromHostList", "DatosGenerales", "normativaVigente", "CTE 2013", {}},
        FieldCheckRow{"RegulationNotInHostList", "DatosGenerales", "normativaVigente", "CTE 2006", {kNoValido}},
        FieldCheckRow{"MassFromHostList", "DatosGenerales", "masaParticiones", "Media", {}},
        FieldCheckRow{"MassNotInHostList", "DatosGenerales", "masaParticiones", "Muy pesada", {kNoValido}},
        FieldCheckRow{"YearIsText", "DatosGenerales", "anyoConstruccion", 1975, {"El campo tiene que ser unicode"}},
        FieldCheckRow{"ReportDateUnset", "DatosInforme", "fechaInforme", Value(), {}}),
    [](const ::testing::TestParamInfo<FieldCheckRow>& info) { return std::string(info.param.caso); });

TEST_F(DatosTest, NewReportDataIsValidWithEmptyTextsAndNoDates) {
  auto* informe = orm::make<model::DatosInforme>();
  // The error list is printed on failure, to show which field made the new record invalid.
  EXPECT_TRUE(informe->getDiccErrores().empty()) << testing::PrintToString(informe->getListaErrores());
  EXPECT_TRUE(informe->get("fechaInforme").isNull());
  // Texts start as the empty text while dates start as null, so the two are compared differently.
  EXPECT_EQ(informe->get("conjunto1SeleccionadoNombre"), Value(""));
  EXPECT_EQ(informe->get("comentarios"), Value(""));
}

TEST_F(DatosTest, NewGeneralDataReportsOnlyItsRequiredChoicesAndYear) {
  auto* generales = orm::make<model::DatosGenerales>();
  std::vector<std::string> campos;
  // Collects the field names in the order the error dictionary gives them; the comparison below
  // checks that order as well as the names.
  for (const auto& [name, entry] : generales->getDiccErrores()) campos.push_back(name);
  // The blower door value is absent because its default of 0.0 equals its minimum, which is
  // allowed.
  EXPECT_THAT(campos, ElementsAre("normativaVigente", "masaParticiones", "anyoConstruccion"));
}

// The eight prices in €/kWh and the two rates in percent, with the default completion values.
struct PrecioRow {
  const char* field;
  double porDefecto;
};
// The order of the rows matters: the test that passes 1.0 to 10.0 counts along this table, so a
// row moved or inserted here must be matched by the arguments there.
constexpr PrecioRow kPrecios[] = {
    {"precioGasNatural", 0.08},
    {"precioGasoleo", 0.09},
    {"precioElectricidad", 0.18},
    {"precioGLP", 0.08},
    {"precioCarbon", 0.15},
    {"precioBiocarburante", 0.09},
    {"precioBiomasaNoDensificada", 0.05},
    {"precioBiomasaDensificada", 0.05},
    {"incrementoPrecioEnergia", 5.0},
    {"tipoInteres", 1.5},
};

TEST_F(DatosTest, NewEnergyPricesAreAllUnsetAndValid) {
  auto* precios = orm::make<PreciosEnergia>();
  for (const PrecioRow& p : kPrecios) EXPECT_TRUE(precios->get(p.field).isNull()) << p.field;
  // None of the ten values is required, so a record with all of them null has no errors.
  EXPECT_TRUE(precios->getDiccErrores().empty());
}

TEST_F(DatosTest, CompletingPricesFillsOnlyUnsetValues) {
  // 0.0 is a price that was given, not a missing one; completion must test for null rather than
  // for zero.
  auto* precios = orm::make<PreciosEnergia>({{"precioElectricidad", 0.0}, {"tipoInteres", 3.0}});
  precios->set("precioGLP", 0.11);
  // A price that was written and then cleared counts as unset again and receives its default,
  // 0.08.
  precios->set("precioGLP", Value());
  precios->completarPreciosEnergia();
  for (const PrecioRow& p : kPrecios) {
    SCOPED_TRACE(p.field);
    // The two values given at construction must survive; the other eight, the cleared one
    // included, take the default of their row.
    if (std::string_view(p.field) == "precioElectricidad")
      EXPECT_EQ(precios->get(p.field), Value(0.0));
    else if (std::string_view(p.field) == "tipoInteres")
      EXPECT_EQ(precios->get(p.field), Value(3.0));
    else
      EXPECT_EQ(precios->get(p.field), Value(p.porDefecto));
  }
}

TEST_F(DatosTest, CompletingPricesUsesEachArgumentForItsOwnValue) {
  auto* precios = orm::make<PreciosEnergia>();
  // Ten different values, so that two swapped arguments would show. Designated initialisers must
  // keep the order in which the struct declares its members, or the call does not compile.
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
  // Rises by one per row, from 1.0 for the first price to 10.0 for the interest rate, in step with
  // the arguments above.
  double expected = 1.0;
  for (const PrecioRow& p : kPrecios) EXPECT_EQ(precios->get(p.field), Value(expected++)) << p.field;
}

TEST_F(DatosTest, FuelPriceTableHoldsCurrentPricesByFuelKey) {
  // Two fuel prices and one rate are set; the rate must not appear in the table, which has eight
  // keys, one per fuel.
  auto* precios = orm::make<PreciosEnergia>(
      {{"precioGasNatural", 0.07}, {"precioBiomasaDensificada", 0.04}, {"incrementoPrecioEnergia", 2.0}});
  Value dicc = precios->get("diccPreciosCombustibles");
  // Stops here if the attribute is not a dictionary, because the loop below reads it as one.
  ASSERT_TRUE(dicc.isDict());
  std::vector<Value> keys, values;
  for (const auto& [k, v] : dicc.dict()) {
    keys.push_back(k);
    values.push_back(v);
  }
  // The keys are the fuel names, not the field names, and their order is part of what is checked.
  EXPECT_THAT(keys, ElementsAre("Gas Natural", "Gasóleo-C", "Electricidad", "GLP", "Carbón", "Biocarburante",
                                "Biomasa/Renovable", "BiomasaDens"));
  // Unset prices stay in the table as nulls: reading it neither drops their keys nor fills in the
  // defaults, which is left to completarPreciosEnergia.
  EXPECT_THAT(values, ElementsAre(0.07, Value(), Value(), Value(), Value(), Value(), Value(), 0.04));

  // Read on each call: a later price shows.
  precios->set("precioBiocarburante", 0.12);
  // Read through the typed method this time, which must give the same table as the attribute by
  // name.
  EXPECT_EQ(precios->diccPreciosCombustibles().dict().at("Biocarburante"), Value(0.12));
}

TEST_F(DatosTest, ExtraInformationKeepsNameAndContentAsPlainAttributes) {
  // The content looks like JSON but is kept and returned as the same text, not parsed.
  auto* conTexto = orm::make<model::InformacionExtra>({{"nombre", "Norvane"}, {"informacion", "{\"conjuntos\": []}"}});
  EXPECT_EQ(conTexto->get("nombre"), Value("Norvane"));
  EXPECT_EQ(conTexto->get("informacion"), Value("{\"conjuntos\": []}"));

  auto* sinTexto = orm::make<model::InformacionExtra>({{"nombre", ""}});
  // The content may be left out and then reads as the empty text, not null.
  EXPECT_EQ(sinTexto->get("informacion"), Value(""));
  // The project link is the only declared field. Name and content are plain attributes outside the
  // field checks, which is why an empty name gives no error.
  EXPECT_THAT(sinTexto->getNombresDescriptoresInstancia(), ElementsAre("proyecto"));
  EXPECT_TRUE(sinTexto->hasPlain("nombre"));
  EXPECT_TRUE(sinTexto->getDiccErrores().empty());
}

TEST_F(DatosTest, ExtraInformationRefusesOtherConstructionValues) {
  auto* proyecto = orm::make<model::Proyecto>();
  // A label for the trace and the construction values to be refused.
  struct Row {
    const char* caso;
    Kwargs kw;
  };
  // The name is mandatory and the content optional, and the project is not accepted even beside a
  // valid name.
  const Row rechazados[] = {
      {"no values", {}},
      {"content without a name", {{"informacion", "x"}}},
      // The link is assigned after construction.
      {"name and project", {{"nombre", "a"}, {"proyecto", proyecto}}},
  };
  for (const Row& row : rechazados) {
    SCOPED_TRACE(row.caso);
    EXPECT_THROW(orm::make<model::InformacionExtra>(row.kw), core::TypeError);
  }
  // A refused construction must leave nothing behind: no record among the class's objects and, for
  // the case that passed the project, no entry in its related list.
  EXPECT_TRUE(orm::objects<model::InformacionExtra>().all()->empty());
  EXPECT_THAT(*proyecto->related("informacionExtra"), IsEmpty());
}

}  // namespace
}  // namespace modeltest
