// Roofs to outside air in their three definition modes: host rows, U and mass, checks, conversion.
#include "model/envolvente/cubiertas.hpp"

#include <gmock/gmock.h>

#include "core/diagnostics.hpp"
#include "core/numtext.hpp"
#include "core/xml.hpp"
#include "envolvente_fixture.hpp"
#include "error_esperado.hpp"
#include "model/construcciones/biblioteca.hpp"
#include "model/construcciones/sistema_constructivo.hpp"
#include "model/envolvente/gbxml_superficies.hpp"
#include "model/envolvente/huecos.hpp"
#include "model/envolvente/protecciones.hpp"
#include "model/envolvente/puentes_termicos.hpp"
#include "model/proyecto/datos.hpp"
#include "model/proyecto/proyecto.hpp"
#include "model/proyecto/tarvo.hpp"
#include "model_fixture.hpp"
#include "support/estado_registro.hpp"
#include "tarvo/standin/envolvente.hpp"

namespace modeltest {
namespace {

using model::Cerramiento;
using model::CubiertaExteriorConocida;
using model::CubiertaExteriorDefecto;
using model::CubiertaExteriorEstimada;
using model::Proyecto;
using C = model::Cerramiento;
using K = model::Cerramiento;
using E = model::Cerramiento;
using D = model::Cerramiento;
using Est = model::Cerramiento;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Counts the live objects through the class's own manager. Asked of a base class it also counts
// the subclasses: the conversion tests ask for Cerramiento and get the known roofs.
std::size_t cuantos(const orm::ClassInfo& c) { return c.objects().all()->size(); }
// Host rows mix text and byte strings: the element kind at position 1 and the surroundings in the
// last position are bytes. Hand-built rows and expected values go through this helper to have the
// same type as the exported ones.
Value b(const char* s) { return Value::bytes(s); }

// A roof of the class with a project, name and area, ready to be written to a host row.
template <class T>
orm::made_t<T>* cubierta(Proyecto* p) {
  // The area is a number here and comes out in the row as the text "80.00". No roof kind is set,
  // so a test whose mode needs one has to add it.
  return orm::make<T>({orm::arg(C::proyecto, p), orm::arg(C::nombre, "Azotea"), orm::arg(C::superficie, 80.0)});
}

// Position 9 of a row holds the nested list with the data of the definition mode. The result is a
// reference into the row, so the row has to outlive it; do not pass a temporary and keep the list.
const core::List& cola(const Value& fila) { return fila.list().at(9).list(); }

// What the host's export of a material needs beyond its thermal data.
void completaParaElHost(orm::Model* material) {
  // A new group is made on every call, so two materials completed here do not share one. The cast
  // to orm::Model* is what lets the group be stored as a Value in the relation.
  auto* grupo = orm::make<model::GrupoMaterial>();
  grupo->set(model::GrupoMaterial::nombre, "Aislantes");
  material->set(model::Material::grupo, Value(static_cast<orm::Model*>(grupo)));
  material->set(model::Material::calorEspecifico, 1000.0);
  material->set(model::Material::imagen, "");
}

using CubiertaExterior = ModelTest;

// --- default mode ---

TEST_F(CubiertaExterior, DefaultRoofAsksTheTablesWithItsKindAfterTheProjectsData) {
  // With the fake host in place the values are the fixed 0.38 and 344.5, so the test checks what
  // is asked and not what the tables hold.
  HostFalso& host = instalarHostFalso();
  host.fijaValoresTablas(0.38, 344.5);
  Proyecto* p = proyectoEn(2, "D3", "Y");
  auto* r = cubierta<CubiertaExteriorDefecto>(p);
  r->set(D::tipoCubierta, "Cubierta plana");
  // Forgets whatever the set-up asked of the host, so that the list below holds just the calls of
  // the two queries.
  host.clearCalls();
  // U and mass are separate queries and nothing is kept between them: the two lines below produce
  // two identical calls. Each call sends the project's 2, D3 and Y first and the roof kind last.
  EXPECT_EQ(familia(r).UWm2K(), 0.38);
  EXPECT_EQ(familia(r).masaKgM2(), 344.5);
  EXPECT_THAT(host.calls(), ElementsAre("tablasValores Cubierta aire [2, u'D3', u'Y', u'Cubierta plana'] Por defecto",
                                        "tablasValores Cubierta aire [2, u'D3', u'Y', u'Cubierta plana'] Por defecto"));
}

TEST_F(CubiertaExterior, DefaultRoofRowRoundTripsItsKindAndAlwaysWritesTecho) {
  Proyecto* p = proyectoEn(3, "D3", "Y");
  auto* r = cubierta<CubiertaExteriorDefecto>(p);
  r->set(D::tipoCubierta, "Cubierta inclinada");
  // Whatever the attribute holds, the row says "Techo".
  r->set(C::orientacion, "Norte");
  const Value fila = familia(r).exportarAAplicacionTarvo();
  // This is an assertion that stops the test, because the lines below index into the row. A roof
  // to outside air has 15 entries; one against the ground has 16.
  ASSERT_EQ(fila.list().size(), 15u);
  EXPECT_EQ(fila.list()[5], Value("Techo"));
  EXPECT_EQ(fila.list()[8], Value("Por defecto"));
  EXPECT_THAT(cola(fila), ElementsAre(Value("Cubierta inclinada")));
  // The 2013 tables for a roof in D.
  EXPECT_EQ(fila.list()[3], Value(0.4));

  // The roof that reads gets the project beforehand, since the export at the end has to work out U
  // and mass again from the project's data.
  auto* leida = orm::make<CubiertaExteriorDefecto>({orm::arg(C::proyecto, p)});
  familia(leida).importarDeTarvo(fila);
  EXPECT_EQ(leida->value(D::tipoCubierta), Value("Cubierta inclinada"));
  EXPECT_EQ(leida->value(C::orientacion), Value("Techo"));
  EXPECT_EQ(leida->value(C::nombre), Value("Azotea"));
  // Comparing two exports checks the whole row at once. They agree even though one roof holds
  // "Norte" and the other "Techo", because the export does not take the orientation from the
  // attribute.
  EXPECT_EQ(familia(leida).exportarAAplicacionTarvo(), familia(r).exportarAAplicacionTarvo());
}

TEST_F(CubiertaExterior, DefaultRoofRowWithoutTailIsAFileError) {
  auto* r = orm::make<CubiertaExteriorDefecto>();
  // A complete row except for its tail, which is an empty list. Position 0 of the tail is then the
  // first one missing, and that is what the message counts: 0 positions, lacking number 0.
  Value fila = Value::makeList({"Azotea", b("Cubierta"), "80.00", 0.4, 344.0, "Techo", "", "Sin patrón", "Por defecto",
                                Value::makeList(), "", "", "1.0", "Edificio Objeto", b("aire")});
  // A kind is set before the failing read so that the last check can tell "left alone" from
  // "cleared": the value must still be there after the error.
  r->set(D::tipoCubierta, "Cubierta plana");
  EXPECT_TRUE(fallaCon([&] { familia(r).importarDeTarvoDatosConcretos(fila); }, core::ErrorKind::File,
                       "La fila de elemento de la envolvente del proyecto de Tarvo tiene 0 posiciones y le falta la 0 "
                       "(«Tipo de cubierta»)"));
  EXPECT_EQ(r->value(D::tipoCubierta), Value("Cubierta plana"));
}

// --- estimated mode: the slab types a roof kind admits ---

struct CasoForjado {
  // A null Value stands for a field the user has not filled in. The messages are compared as a
  // whole list, so an empty list means that no error at all is expected for the slab.
  Value tipoCubierta;
  Value tipoForjado;
  orm::Messages mensajes;
};
// GoogleTest finds this by argument-dependent lookup and uses it to print the parameter when a
// case fails.
void PrintTo(const CasoForjado& c, std::ostream* os) {
  *os << core::toRepr(c.tipoCubierta) << " " << core::toRepr(c.tipoForjado);
}

class ForjadoAdmitido : public ModelTest, public ::testing::WithParamInterface<CasoForjado> {};

TEST_P(ForjadoAdmitido, DependsOnTheRoofKind) {
  const CasoForjado& c = GetParam();
  auto* r = orm::make<CubiertaExteriorEstimada>();
  r->set(Est::tipoCubierta, c.tipoCubierta);
  r->set(Est::tipoForjado, c.tipoForjado);
  // Asks for the errors of one descriptor only, so the other fields left unset on this roof do not
  // get into the result.
  EXPECT_EQ(r->getErroresDelDescriptor(Est::tipoForjado.name()), c.mensajes);
}

// The answer depends on the pair: "Tablero soporte" is accepted on an inclined roof and refused on
// a flat or a ventilated inclined one. A missing slab gives the required-field message alone,
// without the one about the pair. The message names the slab first and the roof kind second.
INSTANTIATE_TEST_SUITE_P(
    Cubiertas, ForjadoAdmitido,
    ::testing::Values(
        CasoForjado{"Cubierta inclinada", Value(), {"El campo es obligatorio"}},
        CasoForjado{"Cubierta inclinada",
                    "Reticular",
                    {"El tipo de forjado: Reticular no es una opcion válida para la cubierta: Cubierta inclinada"}},
        CasoForjado{"Cubierta inclinada", "Tablero soporte", {}},
        CasoForjado{"Cubierta plana",
                    "Tablero soporte",
                    {"El tipo de forjado: Tablero soporte no es una opcion válida para la cubierta: Cubierta plana"}},
        CasoForjado{"Cubierta plana ventilada", "Casetones recuperables", {}},
        CasoForjado{"Cubierta inclinada ventilada",
                    "Tablero soporte",
                    {"El tipo de forjado: Tablero soporte no es una opcion válida para la cubierta: Cubierta "
                     "inclinada ventilada"}},
        CasoForjado{"Cubierta inclinada ventilada", "Losa", {}},
        // a garden roof, or no kind, admits every slab; a slab outside the choices goes unreported
        CasoForjado{"Cubierta ajardinada", "Tablero soporte", {}}, CasoForjado{Value(), "Tablero soporte", {}},
        CasoForjado{Value(), "Hormigón", {}},
        CasoForjado{"Cubierta plana",
                    "Hormigón",
                    {"El tipo de forjado: Hormigón no es una opcion válida para la cubierta: Cubierta plana"}}));

// --- estimated mode: U and mass ---

model::Cerramiento* estimada(Proyecto* p) {
  // Base roof of the estimated tests. Its layers add 1/2.0 + 0.20 + 0 = 0.70 m²K/W before
  // insulation, which with 0.14 of surface resistances gives a U of 1/0.84 = 1.19 when
  // uninsulated. Insulation is left unset for each test to decide.
  auto* r = cubierta<CubiertaExteriorEstimada>(p);
  r->set(Est::tipoCubierta, "Cubierta plana");
  r->set(Est::tipoForjado, "Unidireccional");
  r->set(Est::tipoCamaraAire, "Ventilada");
  return r;
}

TEST_F(CubiertaExterior, EstimatedRoofAddsUpwardSurfaceResistancesToTheTablesLayers) {
  HostFalso& host = instalarHostFalso();
  auto* r = estimada(proyectoEn(3, "D3", "Y"));
  // How the insulation is defined is not stated here, and the query still carries the by-type
  // form: type, thickness and a null conductivity.
  r->set(E::tieneAislamiento, true);
  r->set(E::tipoAislamiento, "EPS");
  r->set(E::espesorAislamiento, 0.05);
  host.clearCalls();
  const auto p = familia(r).calculoPropiedadesTermicas();
  // Layers: 1/2.00 (flat roof) + 0.20 (one-way slab) + 0 (ventilated chamber) + 0.05/0.037 (EPS);
  // then Rsi 0.10 and Rse 0.04 for upward flow.
  const double capas = 1.0 / 2.0 + 0.20 + 0.05 / 0.037;
  // With numbers: the layers give 0.5 + 0.2 + 1.351 = 2.051 m²K/W, the surfaces bring it to 2.191,
  // and U is 0.456. The comparison is at double precision, so this path must not round U.
  EXPECT_DOUBLE_EQ(*p.U, 1.0 / (capas + 0.14));
  EXPECT_EQ(p.masaM2, 300.0);
  // One computation of both properties takes two calls in this order: the tables give the layers'
  // values, then the exterior-element function adds the surface resistances.
  ASSERT_EQ(host.calls().size(), 2u);
  EXPECT_EQ(host.calls()[0],
            "tablasValores Cubierta aire [u'Cubierta plana', u'Unidireccional', u'Ventilada', True, [u'EPS', 0.05, "
            "None]] Estimado");
  // A starts-with check: rfind limited to position 0 finds the name there or not at all. The
  // arguments in between are left out of the comparison; only the name and the heat-flow direction
  // are pinned.
  EXPECT_EQ(host.calls()[1].rfind("cerramientosExteriores ", 0), 0u);
  EXPECT_NE(host.calls()[1].find(" HorizontalFlujoAscendente"), std::string::npos);
}

struct CasoEstimada {
  const char* que;
  Value tieneAislamiento;
  Value porTipo;
  Value tipo;
  Value espesor;
  Value conductividad;
  Value resistencia;
  // The resistance in m²K/W that the insulation must add to the layers, which is 0 when it must
  // not count. The next field is the list sent to the tables, and the two can disagree: an
  // uninsulated roof still sends its list.
  double RAislamiento;
  Value aislamientoEnLista;
};
void PrintTo(const CasoEstimada& c, std::ostream* os) { *os << c.que; }

class CubiertaEstimadaU : public ModelTest, public ::testing::WithParamInterface<CasoEstimada> {};

TEST_P(CubiertaEstimadaU, CountsTheInsulationAsTheRoofDefinesIt) {
  const CasoEstimada& c = GetParam();
  auto* r = estimada(proyectoEn(3, "D3", "Y"));
  // Sets every insulation field, including those the case should ignore. That is how "by
  // resistance" shows that its type and thickness play no part.
  r->set(E::tieneAislamiento, c.tieneAislamiento);
  r->set(E::definidoPorTipoAislamiento, c.porTipo);
  r->set(E::tipoAislamiento, c.tipo);
  r->set(E::espesorAislamiento, c.espesor);
  r->set(E::conductividadAislamiento, c.conductividad);
  r->set(E::resistenciaAislamiento, c.resistencia);
  // The insulation is the last item of the query. Defined by type it is [type, thickness,
  // conductivity]; defined by resistance it is a list of one number.
  EXPECT_EQ(familia(r).getDatosCerramientoParaCalculoPropiedadesTermicasTarvo().list().back(), c.aislamientoEnLista);
  // The expected U is 1 / (0.70 + R + 0.14). By resistance, R is 1.5 and U is 1/2.34 = 0.427; for
  // XPS, R is 0.08/0.034 = 2.353 and U is 1/3.193 = 0.313.
  EXPECT_DOUBLE_EQ(*familia(r).UWm2K(), 1.0 / (1.0 / 2.0 + 0.20 + c.RAislamiento + 0.14));
}

// The worst conductivity used for an unknown type is 0.04 W/mK: 0.04 m of it gives a resistance of
// 1.0. For "Otro" the conductivity comes from the roof, 0.06/0.03 = 2.0; for a named type it comes
// from the tables and the list carries a null.
INSTANTIATE_TEST_SUITE_P(
    Cubiertas, CubiertaEstimadaU,
    ::testing::Values(CasoEstimada{"uninsulated: the list is built, not counted", false, true, "XPS", 0.08, Value(),
                                   Value(), 0.0, Value::makeList({"XPS", 0.08, Value()})},
                      CasoEstimada{"XPS", true, true, "XPS", 0.08, Value(), Value(), 0.08 / 0.034,
                                   Value::makeList({"XPS", 0.08, Value()})},
                      CasoEstimada{"unknown type takes the worst conductivity", true, true, "Desconocido", 0.04,
                                   Value(), Value(), 1.0, Value::makeList({"Desconocido", 0.04, Value()})},
                      CasoEstimada{"other type by its conductivity", true, true, "Otro", 0.06, 0.03, Value(), 2.0,
                                   Value::makeList({"Otro", 0.06, 0.03})},
                      CasoEstimada{"by resistance", true, false, "EPS", 0.05, Value(), 1.5, 1.5,
                                   Value::makeList({1.5})}));

TEST_F(CubiertaExterior, EstimatedTablesFollowTheChoicesAndRefuseUnknownOnes) {
  // Asks the tables directly, with no roof or project involved. The insulated flag is false in
  // every query, so the 1.0 in the last list fills its place and the results differ just by roof,
  // slab and chamber.
  const auto U = [](const char* cubierta, const char* forjado, const char* camara) {
    const Value datos = Value::makeList({cubierta, forjado, camara, false, Value::makeList({1.0})});
    return tarvo::standin::tablasValores("Cubierta", "aire", datos, "Estimado")->get("UCerramiento").asReal();
  };
  // A sheltered or slightly ventilated roof, a heavier slab: a lower U.
  EXPECT_LT(U("Cubierta plana ventilada", "Losa", "Ventilada"), U("Cubierta plana", "Losa", "Ventilada"));
  EXPECT_LT(U("Cubierta plana", "Losa", "Ligeramente ventilada"), U("Cubierta plana", "Losa", "Ventilada"));
  EXPECT_LT(U("Cubierta plana", "Unidireccional", "Ventilada"), U("Cubierta plana", "Losa", "Ventilada"));
  // Garden roofs carry their soil.
  const Value ajardinada = Value::makeList({"Cubierta ajardinada", "Losa", "Ventilada", false, Value::makeList({1.0})});
  EXPECT_EQ(tarvo::standin::tablasValores("Cubierta", "aire", ajardinada, "Estimado")->get("densidadCerramiento"),
            Value(600.0));
  // An empty slab name is looked up like any other and refused with a user-data error that quotes
  // it, instead of counting as a layer of no resistance.
  EXPECT_TRUE(fallaCon([&] { U("Cubierta plana", "", "Ventilada"); }, core::ErrorKind::UserData,
                       "Las tablas de valores estimados no conocen el tipo de forjado «»"));
  // Thickness is demanded once the insulated flag is true. The null is printed as None in the
  // message. The tables do not assume a default here, unlike the row reader, which takes 0.01 m
  // for an empty thickness.
  EXPECT_TRUE(fallaCon(
      [&] {
        tarvo::standin::tablasValores(
            "Cubierta", "aire",
            Value::makeList({"Cubierta plana", "Losa", "Ventilada", true, Value::makeList({"EPS", Value(), Value()})}),
            "Estimado");
      },
      core::ErrorKind::UserData, "Las tablas de valores estimados no tienen el espesor del aislamiento: None"));
}

// --- estimated mode: the host row ---

TEST_F(CubiertaExterior, EstimatedRoofWritesItsNineItemsAndReadsThemBack) {
  Proyecto* p = proyectoEn(3, "D3", "Y");
  // Both flags are set explicitly below because the row carries them at positions 3 and 4 of the
  // tail, and they decide which of the later values are read.
  auto* r = estimada(p);
  r->set(E::tieneAislamiento, true);
  r->set(E::definidoPorTipoAislamiento, true);
  r->set(E::tipoAislamiento, "EPS");
  r->set(E::espesorAislamiento, 0.05);
  const Value fila = familia(r).exportarAAplicacionTarvo();
  ASSERT_EQ(fila.list().size(), 15u);
  EXPECT_EQ(fila.list()[5], Value("Techo"));
  EXPECT_EQ(fila.list()[8], Value("Estimadas"));
  // The tail ends in thickness, resistance, conductivity, in that order, whereas the query to the
  // tables puts the conductivity right after the thickness. Numbers travel as text and unset ones
  // as empty text; the flags stay booleans.
  EXPECT_THAT(cola(fila), ElementsAre(Value("Cubierta plana"), Value("Unidireccional"), Value("Ventilada"), Value(true),
                                      Value(true), Value("EPS"), Value("0.05"), Value(""), Value("")));

  auto* leida = orm::make<CubiertaExteriorEstimada>({orm::arg(C::proyecto, p)});
  // These two values differ from anything in the row, so the checks at the end can tell a field
  // the reader skipped from one it overwrote with an empty value.
  leida->set(E::conductividadAislamiento, 0.9);
  leida->set(E::resistenciaAislamiento, 0.7);
  familia(leida).importarDeTarvo(fila);
  // The handles have different static types, so each is cast to the common base to fit in one
  // list. Their names go into the failure message.
  for (const orm::Handle* h :
       {static_cast<const orm::Handle*>(&Est::tipoCubierta), static_cast<const orm::Handle*>(&Est::tipoForjado),
        static_cast<const orm::Handle*>(&Est::tipoCamaraAire), static_cast<const orm::Handle*>(&E::tieneAislamiento),
        static_cast<const orm::Handle*>(&E::definidoPorTipoAislamiento),
        static_cast<const orm::Handle*>(&E::tipoAislamiento), static_cast<const orm::Handle*>(&E::espesorAislamiento)})
    EXPECT_EQ(leida->value(*h), r->value(*h)) << h->name();
  // What the row's case does not read stays as it was.
  EXPECT_EQ(leida->value(E::conductividadAislamiento), Value(0.9));
  EXPECT_EQ(leida->value(E::resistenciaAislamiento), Value(0.7));
}

struct CasoColaEstimada {
  const char* que;
  Value aislado;
  Value porTipo;
  Value tipo;
  // The first three are the texts placed in the tail, declared in the order of the tail:
  // thickness, resistance, conductivity. The next three are the values the roof must hold after
  // reading, in that same order.
  Value espesor, resistencia, conductividad;
  Value espesorLeido, resistenciaLeida, conductividadLeida;
  // What the import reports while reading the row.
  std::vector<std::string> avisos = {};
};
void PrintTo(const CasoColaEstimada& c, std::ostream* os) { *os << c.que; }

class ColaEstimada : public ModelTest, public ::testing::WithParamInterface<CasoColaEstimada> {};

TEST_P(ColaEstimada, ReadsTheInsulationValuesOfItsCase) {
  const CasoColaEstimada& c = GetParam();
  auto* r = orm::make<CubiertaExteriorEstimada>();
  // Only the insulation part of the tail changes between cases. Kind, slab and chamber are valid,
  // so that a failure points to the insulation.
  const Value fila =
      Value::makeList({"Azotea", b("Cubierta"), "80.00", 0.4, 300.0, "Techo", "", "Sin patrón", "Estimadas",
                       Value::makeList({"Cubierta plana", "Losa", "Ventilada", c.aislado, c.porTipo, c.tipo, c.espesor,
                                        c.resistencia, c.conductividad}),
                       "", "", "1.0", "Edificio Objeto", b("aire")});
  std::vector<std::string> avisos;
  // The handler belongs to the whole process and this one refers to a local vector, so the
  // previous one is put back right after the import and before the checks.
  const core::DiagnosticHandler antes =
      core::setDiagnosticHandler([&](const std::string& linea) { avisos.push_back(linea); });
  familia(r).importarDeTarvo(fila);
  core::setDiagnosticHandler(antes);
  // The notices are compared as a whole list, so a case that declares none also checks that its
  // import stays quiet.
  EXPECT_EQ(avisos, c.avisos);
  EXPECT_EQ(r->value(E::espesorAislamiento), c.espesorLeido);
  EXPECT_EQ(r->value(E::resistenciaAislamiento), c.resistenciaLeida);
  EXPECT_EQ(r->value(E::conductividadAislamiento), c.conductividadLeida);
}

// The flags decide which texts are looked at. By resistance, "2.5" is read while the "0.05" and
// "0.03" beside it are ignored; with no insulation none of the three is read. An empty thickness
// is tolerated with a notice, but that applies when the roof is insulated by type.
INSTANTIATE_TEST_SUITE_P(
    Cubiertas, ColaEstimada,
    ::testing::Values(CasoColaEstimada{"by type", true, true, "EPS", "0.05", "", "", 0.05, Value(), Value()},
                      // host rows rely on it
                      CasoColaEstimada{"by type, empty thickness reads 1 cm and says so",
                                       true,
                                       true,
                                       "EPS",
                                       "",
                                       "",
                                       "",
                                       0.01,
                                       Value(),
                                       Value(),
                                       {"La cubierta «Azotea» tiene aislamiento sin espesor: se toma 0.01 m"}},
                      CasoColaEstimada{"other type reads the conductivity", true, true, "Otro", "0.06", "", "0.031",
                                       0.06, Value(), 0.031},
                      CasoColaEstimada{"by resistance", true, false, "", "0.05", "2.5", "0.03", Value(), 2.5, Value()},
                      CasoColaEstimada{"not insulated reads none", false, true, "EPS", "0.05", "2.5", "0.03", Value(),
                                       Value(), Value()},
                      CasoColaEstimada{"an empty flag is no insulation", "", true, "EPS", "0.05", "2.5", "0.03",
                                       Value(), Value(), Value()}));

TEST_F(CubiertaExterior, EstimatedRowWithAnUnreadableNumberIsAValueError) {
  auto* r = orm::make<CubiertaExteriorEstimada>();
  // "Otro" makes the reader need the conductivity, which is empty in the last position. Unlike the
  // thickness, it has no value to fall back on.
  const Value fila =
      Value::makeList({"Azotea", b("Cubierta"), "80.00", 0.4, 300.0, "Techo", "", "Sin patrón", "Estimadas",
                       Value::makeList({"Cubierta plana", "Losa", "Ventilada", true, true, "Otro", "0.05", "", ""}), "",
                       "", "1.0", "Edificio Objeto", b("aire")});
  // The snapshot is taken before the import so that the whole record can be compared afterwards. A
  // reader that sets fields one by one has to undo them when a later one fails.
  const std::string antes = nvtest::estadoCompleto(*r);
  EXPECT_THROW(familia(r).importarDeTarvo(fila), core::Error);
  // The thickness read before the conductivity failed is put back with the rest.
  EXPECT_EQ(nvtest::estadoCompleto(*r), antes);
}

// --- known mode ---

TEST_F(CubiertaExterior, KnownTypedRoofWritesItsFourItemsAndReadsThemBack) {
  Proyecto* p = proyectoEn(3, "D3", "Y");
  auto* r = cubierta<CubiertaExteriorConocida>(p);
  // Six decimals, so that the rounded U of entry 3 (0.46) and the full one in the tail can be told
  // apart when the row is read back.
  r->set(K::uConocida, 0.456789);
  // No mass given: the known roof's fallback, unrounded in the tail.
  const Value fila = familia(r).exportarAAplicacionTarvo();
  EXPECT_EQ(fila.list()[5], Value("Techo"));
  EXPECT_EQ(fila.list()[3], Value(0.46));
  // The tail is kind, flag, U and mass. The flag is true when the roof is defined by its values
  // and false when it is defined by layers, the reverse of definidoPorCapas.
  EXPECT_THAT(cola(fila), ElementsAre(Value("Cubierta plana"), Value(true), Value("0.456789"), Value("344.0")));

  auto* leida = orm::make<CubiertaExteriorConocida>({orm::arg(C::proyecto, p)});
  familia(leida).importarDeTarvo(fila);
  EXPECT_EQ(leida->value(C::definidoPorCapas), Value(false));
  // Reading 0.456789 and not 0.46 shows that U came from the tail. The mass of 344.0, a fallback
  // in the first roof, becomes a stored value in the second.
  EXPECT_EQ(leida->value(K::uConocida), Value(0.456789));
  EXPECT_EQ(leida->value(K::masaM2Conocida), Value(344.0));
}

// A known roof's row naming a construction, with the given flag at position 1 of its tail.
Value filaConocida(const Value& dados, const Value& sistema = "Cubierta invertida") {
  // The two places that hold U and mass disagree on purpose: 0.33 and 410.0 in the row's entries,
  // 0.5 and 300.0 in the tail. The values a roof ends up with tell which place was read.
  return Value::makeList({"Azotea", b("Cubierta"), "80.00", 0.33, 410.0, "Techo", sistema, "Sin patrón", "Conocidas",
                          Value::makeList({"Cubierta plana", dados, "0.5", "300.0"}), "", "", "1.0", "Edificio Objeto",
                          b("aire")});
}

struct CasoDados {
  Value dados;
  // True when the flag is expected to mean "by layers". It describes the row, not the result: the
  // roof in this test ends up defined by values in both cases.
  bool porCapas;
};
void PrintTo(const CasoDados& c, std::ostream* os) { *os << core::toRepr(c.dados); }

class BanderaConocida : public ModelTest, public ::testing::WithParamInterface<CasoDados> {};

TEST_P(BanderaConocida, ReadsTheFlagAtTheSecondPlaceOfTheTail) {
  Proyecto* p = proyectoEn(3, "D3", "Y");
  auto* r = orm::make<CubiertaExteriorConocida>({orm::arg(C::proyecto, p)});
  familia(r).importarDeTarvo(filaConocida(GetParam().dados));
  // With a layered flag the reader looks for "Cubierta invertida", finds no construction of that
  // name and falls back to a roof defined by values. Both branches therefore end with this field
  // false and differ in where the numbers come from.
  EXPECT_EQ(r->value(C::definidoPorCapas), Value(false));
  if (GetParam().porCapas) {
    // No construction of the name anywhere: the row's element values.
    EXPECT_EQ(r->value(K::uConocida), Value(0.33));
    EXPECT_EQ(r->value(K::masaM2Conocida), Value(410.0));
  } else {
    EXPECT_EQ(r->value(K::uConocida), Value(0.5));
    EXPECT_EQ(r->value(K::masaM2Conocida), Value(300.0));
  }
}

TEST_F(CubiertaExterior, KnownRoofReadsATailOfThreeInTheOtherFamiliesLayout) {
  Proyecto* p = proyectoEn(3, "D3", "Y");
  Value fila = filaConocida(true);
  // Three items with no roof kind in front: flag, U and mass. The reader has to tell the layouts
  // apart by length, or it would take "0.95" for the flag and "380.0" for U.
  fila.list()[9] = Value::makeList({true, "0.95", "380.0"});
  auto* r = orm::make<CubiertaExteriorConocida>({orm::arg(C::proyecto, p)});
  familia(r).importarDeTarvo(fila);
  EXPECT_EQ(r->value(C::definidoPorCapas), Value(false));
  EXPECT_EQ(r->value(K::uConocida), Value(0.95));
  EXPECT_EQ(r->value(K::masaM2Conocida), Value(380.0));
}

// The flag is judged by truthiness and not by its text: false, 0 and an empty text mean layered,
// while "False" is a non-empty text and counts as true, so that roof is read by its values.
INSTANTIATE_TEST_SUITE_P(Cubiertas, BanderaConocida,
                         ::testing::Values(CasoDados{false, true}, CasoDados{0, true}, CasoDados{"", true},
                                           CasoDados{true, false}, CasoDados{"False", false}, CasoDados{1, false}));

TEST_F(CubiertaExterior, KnownLayeredRoofsShareTheCompositionWhateverTheRowsU) {
  Proyecto* p = proyectoEn(3, "D3", "Y");
  const Value capa = Value::makeList({b("XPS"), 0.08, 0.034, 35, 1450, b(""), b("C"), b("Aislantes"), 1});
  // Two compositions with the same name: the first has one layer, the second has none. The row
  // brings 0.33 and 410.0, which match neither 0.9 and 400.0 nor 0.2 and 100.0, so a choice made
  // by comparing values would find nothing.
  p->tarvo().set(
      model::Tarvo::listadoComposicionesCerramientos,
      Value::makeList(
          {Value(tarvo::standin::composicionCerramiento(b("Cubierta invertida"), 0.9, 400.0, Value::makeList({capa}))),
           Value(tarvo::standin::composicionCerramiento(b("Cubierta invertida"), 0.2, 100.0, Value::makeList()))}));
  // Taken before the imports so that the check is on the growth and does not depend on
  // constructions that already exist.
  const std::size_t sistemas = cuantos(orm::info<model::SistemaConstructivo>());
  auto* primera = orm::make<CubiertaExteriorConocida>({orm::arg(C::proyecto, p)});
  auto* segunda = orm::make<CubiertaExteriorConocida>({orm::arg(C::proyecto, p)});
  // Entry 3 agrees with neither composition: a roof takes the first of the name all the same.
  familia(primera).importarDeTarvo(filaConocida(false));
  // The first import creates the construction and this one must find it by name. Two roofs add one
  // construction and point to the same object.
  familia(segunda).importarDeTarvo(filaConocida(false));
  EXPECT_EQ(cuantos(orm::info<model::SistemaConstructivo>()), sistemas + 1);
  // Stops here if the construction is missing, because the rest of the test follows this pointer
  // to its first material.
  ASSERT_NE(primera->parent(K::sistemaConstructivo), nullptr);
  EXPECT_EQ(primera->parent(K::sistemaConstructivo), segunda->parent(K::sistemaConstructivo));
  EXPECT_EQ(primera->value(C::definidoPorCapas), Value(true));
  // One layer of 0.08 m of conductivity 0.034, with the upward-flow surface resistances.
  EXPECT_DOUBLE_EQ(*familia(primera).UWm2K(), 1.0 / (0.08 / 0.034 + 0.14));

  // Written and read back, it stays layered on the same construction. (The host's layer rows give
  // no specific heat to the composition's reader; the host's export needs one.)
  auto* sistema = primera->parent(K::sistemaConstructivo);
  completaParaElHost(static_cast<orm::Model*>(sistema->value(*model::SistemaConstructivo::materialesCapa[0]).record()));
  const Value fila = familia(primera).exportarAAplicacionTarvo();
  EXPECT_EQ(fila.list()[6], Value("Cubierta invertida"));
  // False in the second place of the tail is how a layered roof is written. Together with the name
  // in entry 6 it lets the next roof find the construction again.
  EXPECT_EQ(cola(fila)[1], Value(false));
  auto* otra = orm::make<CubiertaExteriorConocida>({orm::arg(C::proyecto, p)});
  familia(otra).importarDeTarvo(fila);
  EXPECT_EQ(otra->value(C::definidoPorCapas), Value(true));
  EXPECT_EQ(otra->parent(K::sistemaConstructivo), primera->parent(K::sistemaConstructivo));
}

// --- conversion ---

TEST_F(CubiertaExterior, DefaultAndEstimatedRoofsBecomeKnownRoofsWithTheirOpenings) {
  Proyecto* p = proyectoEn(3, "D3", "Y");
  auto* defecto = cubierta<CubiertaExteriorDefecto>(p);
  defecto->set(D::tipoCubierta, "Cubierta plana");
  auto* est = estimada(p);
  // The opening hangs from the estimated roof and not from the default one, so the two conversions
  // cover a roof with openings and one without.
  auto* lucernario = orm::make<model::HuecoConocido>(
      {orm::arg(model::Hueco::superficie, 2.0), orm::arg(model::Hueco::cerramiento, est)});
  lucernario->set(model::Hueco::nombre, "Lucernario");
  // The skylight's light well goes with it.
  auto* pozo = orm::make<model::Lucernario>();
  pozo->set(model::Proteccion::altura, 1.2);
  pozo->set(model::Proteccion::hueco, Value(static_cast<orm::Model*>(lucernario)));
  // Read before converting, because the conversion replaces this roof by another object. The known
  // roof keeps the value rounded to two decimals.
  const double UEstimada = *familia(est).UWm2K();

  for (orm::Model* r : {static_cast<orm::Model*>(defecto), static_cast<orm::Model*>(est)}) {
    EXPECT_EQ(familia(r).claseConocida(), &orm::info<CubiertaExteriorConocida>());
  }
  orm::Model* g1 = familia(defecto).convertirACerramientoConocido();
  orm::Model* g2 = familia(est).convertirACerramientoConocido();
  EXPECT_TRUE(g1->isA(orm::info<CubiertaExteriorConocida>()));
  EXPECT_EQ(g1->value(K::uConocida), Value(0.4));
  // A conversion freezes what was computed until now: 0.4 and 344.0 came from the tables through
  // the project's data, and from here on they are the roof's own values.
  EXPECT_EQ(g1->value(K::masaM2Conocida), Value(344.0));
  EXPECT_EQ(g2->value(K::uConocida), Value(core::num::pyRound(UEstimada, 2)));
  EXPECT_EQ(g2->value(K::masaM2Conocida), Value(300.0));
  EXPECT_EQ(g2->value(C::orientacion), Value("Techo"));
  EXPECT_EQ(g2->parent(C::proyecto), p);
  ASSERT_EQ(g2->related(C::huecos).size(), 1u);
  orm::Model* copia = g2->related(C::huecos)[0];
  EXPECT_EQ(copia->value(model::Hueco::nombre), Value("Lucernario"));
  // Two roofs, one opening and one light well remain, as at the start: the originals are gone and
  // nothing was duplicated.
  EXPECT_EQ(cuantos(orm::info<model::Cerramiento>()), 2u);
  EXPECT_EQ(cuantos(orm::info<model::Hueco>()), 1u);
  ASSERT_EQ(cuantos(orm::info<model::Lucernario>()), 1u);
  // The well is the same object as before, now tied to the new opening, and the relation holds
  // from both ends. If it were still tied to the old opening, it could not be reached from the new
  // roof.
  EXPECT_EQ(copia->related(model::Hueco::lucernario), pozo);
  EXPECT_EQ(pozo->parent(model::Proteccion::hueco), copia);
  EXPECT_EQ(pozo->value(model::Proteccion::altura), Value(1.2));
}

TEST_F(CubiertaExterior, AFailedConversionLeavesTheRoofAsItWas) {
  HostFalso& host = instalarHostFalso();
  Proyecto* p = proyectoEn(3, "D3", "Y");
  auto* est = estimada(p);
  orm::make<model::HuecoConocido>({orm::arg(model::Hueco::cerramiento, est)});
  // The failure comes while the conversion is asking for U and mass. The host's message arrives
  // unchanged inside an internal error.
  host.failOn("tablasValores", "tablas no disponibles");
  EXPECT_TRUE(fallaCon([&] { familia(est).convertirACerramientoConocido(); }, core::ErrorKind::Internal,
                       "tablas no disponibles"));
  // One roof, one opening and the link between them: no half-made known roof is left behind and
  // the opening has not been moved.
  EXPECT_EQ(cuantos(orm::info<model::Cerramiento>()), 1u);
  EXPECT_EQ(cuantos(orm::info<model::Hueco>()), 1u);
  EXPECT_EQ(est->related(C::huecos).size(), 1u);
}

// --- roofs against the ground ---

using model::CubiertaTerrenoConocida;
using model::CubiertaTerrenoDefecto;
using model::CubiertaTerrenoEstimada;
using KT = model::Cerramiento;
using ET = model::Cerramiento;

// A construction of one layer of the given thickness (m), conductivity (W/mK) and density (kg/m³).
model::SistemaConstructivo* sistemaDeUnaCapa(Proyecto* p, double espesor, double conductividad, double densidad) {
  // The layers' U is conductivity over thickness and the mass is thickness times density. With
  // 0.2, 2.0 and 1500 that is 10.0 W/m²K and 300 kg/m², the figures the tests below start from.
  auto* material = orm::make<model::Material>(
      {orm::arg(model::Material::nombre, "Hormigón"), orm::arg(model::Material::espesor, espesor),
       orm::arg(model::Material::conductividad, conductividad), orm::arg(model::Material::densidad, densidad),
       orm::arg(model::Material::calorEspecifico, 1000.0)});
  auto* s = orm::make<model::SistemaConstructivo>({orm::arg(model::SistemaConstructivo::nombre, "Losa enterrada")});
  s->set(model::SistemaConstructivo::proyecto, p);
  // Gives the material its group and the other data the export asks for; without this, the tests
  // that write a layered roof to a row could not do it.
  completaParaElHost(material);
  s->incorporaMaterial(material);
  return s;
}

using CubiertaEnterrada = ModelTest;

TEST_F(CubiertaEnterrada, DefaultRoofWritesSixteenEntriesWithAnEmptyThickness) {
  Proyecto* p = proyectoEn(3, "D3", "Y");
  auto* r = cubierta<CubiertaTerrenoDefecto>(p);
  // Length and height are entries of their own in the row. They are chosen to agree with the area
  // of 80 set by the helper, which is written separately.
  r->set(C::longitud, 10.0);
  r->set(C::altura, 8.0);
  const Value fila = familia(r).exportarAAplicacionTarvo();
  // The 2013 roof of zone D (0.40) under the tables' 0.30 m of earth at 2.0 W/mK:
  // 1 / (1/0.40 + 0.15) = 0.377, written to two decimals.
  EXPECT_THAT(fila.list(),
              ElementsAre(Value("Azotea"), b("Cubierta"), Value("80.00"), Value(0.38), Value(400.0), Value("Techo"),
                          Value(""), Value("Sin patrón"), Value("Por defecto"), Value::makeList(), Value(""),
                          Value("10.0"), Value("8.0"), Value("1.0"), Value("Edificio Objeto"), b("terreno")));
  // A row against the ground has the earth's thickness at entry 10, so length and height move to
  // entries 11 and 12. Reading them back checks that the reader makes the same shift.
  auto* leida = orm::make<CubiertaTerrenoDefecto>({orm::arg(C::proyecto, p)});
  familia(leida).importarDeTarvo(fila);
  EXPECT_EQ(leida->value(C::longitud), Value(10.0));
  EXPECT_EQ(leida->value(C::superficie), Value(80.0));
  EXPECT_EQ(familia(leida).exportarAAplicacionTarvo(), fila);
}

TEST_F(CubiertaEnterrada, KnownLayeredRoofCountsItsEarthAndReadsBackLayered) {
  HostFalso& host = instalarHostFalso();
  Proyecto* p = proyectoEn(3, "D3", "Y");
  // 0.2 m of concrete, λ 2.0, 1500 kg/m³: layers' U 10.0, mass 300 kg/m².
  auto* sistema = sistemaDeUnaCapa(p, 0.2, 2.0, 1500.0);
  auto* r = cubierta<CubiertaTerrenoConocida>(p);
  r->set(C::definidoPorCapas, true);
  r->set(K::sistemaConstructivo, static_cast<orm::Model*>(sistema));
  r->set(KT::espesorCapaProteccionTierra, 0.5);
  host.clearCalls();
  const auto prop = familia(r).calculoPropiedadesTermicas();
  // 1800 kg/m³ of earth; Rsi 0.10 + Rse 0.04 and 0.5 m of earth at λ 2.0.
  EXPECT_EQ(prop.masaM2, 1200.0);
  // The layers of U 10.0 resist 0.1 m²K/W, the surfaces 0.14 and the earth 0.5/2.0 = 0.25: 1/0.49
  // = 2.04. The mass above is 300 + 0.5 × 1800 = 1200.
  EXPECT_DOUBLE_EQ(*prop.U, 1.0 / (0.1 + 0.14 + 0.25));
  // The one host call takes the layers' U and the thickness of earth. The tables are not asked,
  // since the construction already gives the layers' values.
  EXPECT_THAT(host.calls(), ElementsAre("cubiertaTerreno 10.0 0.5"));

  const Value fila = familia(r).exportarAAplicacionTarvo();
  ASSERT_EQ(fila.list().size(), 16u);
  EXPECT_EQ(fila.list()[6], Value("Losa enterrada"));
  EXPECT_EQ(fila.list()[3], Value(2.04));
  EXPECT_EQ(fila.list()[10], Value("0.5"));
  // The tail has three items, without a roof kind. U and mass include the earth, although the
  // construction named in entry 6 does not.
  EXPECT_THAT(cola(fila), ElementsAre(Value(false), Value("2.04"), Value("1200.0")));

  auto* leida = orm::make<CubiertaTerrenoConocida>({orm::arg(C::proyecto, p)});
  familia(leida).importarDeTarvo(fila);
  // The roof is read as layered because the construction of that name, under 0.5 m of earth, gives
  // the 2.04 of entry 3. The thickness has to be known before that comparison can be made.
  EXPECT_EQ(leida->value(C::definidoPorCapas), Value(true));
  EXPECT_EQ(leida->parent(K::sistemaConstructivo), sistema);
  EXPECT_EQ(leida->value(KT::espesorCapaProteccionTierra), Value(0.5));

  // A row whose U the construction under its earth does not give keeps the row's values.
  Value otra = fila;
  // The name still matches but 1.5 is not 2.04, so the construction is rejected. A roof to outside
  // air behaves differently: it takes the first construction of the name without comparing U.
  otra.list()[3] = 1.5;
  auto* distinta = orm::make<CubiertaTerrenoConocida>({orm::arg(C::proyecto, p)});
  familia(distinta).importarDeTarvo(otra);
  EXPECT_EQ(distinta->value(C::definidoPorCapas), Value(false));
  EXPECT_EQ(distinta->parent(K::sistemaConstructivo), nullptr);
  // The U kept is the 1.5 of entry 3 and not the "2.04" still present in the tail.
  EXPECT_EQ(distinta->value(K::uConocida), Value(1.5));
  EXPECT_EQ(distinta->value(K::masaM2Conocida), Value(1200.0));
}

TEST_F(CubiertaEnterrada, KnownRoofAsksForTheThicknessOnlyWhenLayered) {
  Proyecto* p = proyectoEn(3, "D3", "Y");
  auto* r = cubierta<CubiertaTerrenoConocida>(p);
  // A new roof is defined by its values, so a missing thickness is no error until the flag below
  // changes that.
  EXPECT_THAT(r->getErroresDelDescriptor(KT::espesorCapaProteccionTierra.name()), IsEmpty());
  r->set(C::definidoPorCapas, true);
  EXPECT_THAT(r->getErroresDelDescriptor(KT::espesorCapaProteccionTierra.name()),
              ElementsAre("El campo es obligatorio"));
  r->set(K::sistemaConstructivo, static_cast<orm::Model*>(sistemaDeUnaCapa(p, 0.2, 2.0, 1500.0)));
  // The calculation does its own check and names the field, so a layered roof without a thickness
  // fails instead of being computed as if it had no earth.
  EXPECT_TRUE(fallaCon([&] { familia(r).UWm2K(); }, core::ErrorKind::UserData,
                       "Falta el dato «Espesor de la capa de protección de tierra [m]»"));
  // Zero is a valid thickness and is not the same as unset: the field passes its check and the
  // mass stays at the 300 kg/m² of the layers.
  r->set(KT::espesorCapaProteccionTierra, 0.0);
  EXPECT_THAT(r->getErroresDelDescriptor(KT::espesorCapaProteccionTierra.name()), IsEmpty());
  EXPECT_EQ(familia(r).masaKgM2(), 300.0);
}

TEST_F(CubiertaEnterrada, KnownRoofByValuesWritesAnEmptyThicknessAndReadsItUnset) {
  Proyecto* p = proyectoEn(3, "D3", "Y");
  auto* r = cubierta<CubiertaTerrenoConocida>(p);
  r->set(K::uConocida, 0.8);
  r->set(K::masaM2Conocida, 500.0);
  const Value fila = familia(r).exportarAAplicacionTarvo();
  EXPECT_EQ(fila.list()[10], Value(""));
  // U is written with at least two decimals, so 0.8 becomes "0.80". The true flag says that the
  // roof is defined by these values.
  EXPECT_THAT(cola(fila), ElementsAre(Value(true), Value("0.80"), Value("500.0")));
  auto* leida = orm::make<CubiertaTerrenoConocida>({orm::arg(C::proyecto, p)});
  familia(leida).importarDeTarvo(fila);
  EXPECT_EQ(leida->value(K::uConocida), Value(0.8));
  EXPECT_EQ(leida->value(K::masaM2Conocida), Value(500.0));
  // An empty thickness comes back as unset and not as 0, which would be a valid value.
  EXPECT_EQ(leida->value(KT::espesorCapaProteccionTierra), Value());
}

struct CasoEnterradaEstimada {
  const char* que;
  Value aislado, porTipo, tipo, espesor, conductividad, resistencia;
  Value lista;
  // U of the roof's layers as the tables give it, before surfaces and earth. Without insulation it
  // is 2.5, a resistance of 0.4 m²K/W to which each insulated case adds its own.
  double UCapas;
};
void PrintTo(const CasoEnterradaEstimada& c, std::ostream* os) { *os << c.que; }

class EnterradaEstimada : public ModelTest, public ::testing::WithParamInterface<CasoEnterradaEstimada> {};

TEST_P(EnterradaEstimada, AsksTheTablesWithItsInsulationAndAddsTheEarth) {
  const CasoEnterradaEstimada& c = GetParam();
  auto* r = cubierta<CubiertaTerrenoEstimada>(proyectoEn(3, "D3", "Y"));
  r->set(E::tieneAislamiento, c.aislado);
  r->set(E::definidoPorTipoAislamiento, c.porTipo);
  r->set(E::tipoAislamiento, c.tipo);
  r->set(E::espesorAislamiento, c.espesor);
  r->set(E::conductividadAislamiento, c.conductividad);
  r->set(E::resistenciaAislamiento, c.resistencia);
  r->set(ET::espesorCapaProteccionTierra, 0.3);
  // The whole query is the insulation: there is no roof kind, slab or chamber as in a roof to
  // outside air. An uninsulated roof sends the word "SinAislamiento" and leaves out its type and
  // thickness.
  EXPECT_EQ(familia(r).getDatosCerramientoParaCalculoPropiedadesTermicasTarvo(), Value::makeList({c.lista}));
  const auto p = familia(r).calculoPropiedadesTermicas();
  // Rounded to 2 decimals; 0.3 m of earth at λ 2.0 and 1800 kg/m³ over the tables' 450 kg/m².
  EXPECT_EQ(p.U, core::num::pyRound(1.0 / (1.0 / c.UCapas + 0.14 + 0.15), 2));
  // 450 + 540 = 990 kg/m². For U, the uninsulated case gives 0.4 + 0.14 + 0.15 = 0.69 m²K/W and
  // 1/0.69 = 1.449, rounded to 1.45. The estimated roof to outside air does not round.
  EXPECT_DOUBLE_EQ(*p.masaM2, 450.0 + 0.3 * 1800.0);

  // Its row reads back into the same insulation and thickness.
  const Value fila = familia(r).exportarAAplicacionTarvo();
  ASSERT_EQ(fila.list().size(), 16u);
  EXPECT_EQ(fila.list()[10], Value("0.3"));
  // Made without a project: neither reading the row nor building the query needs one. U is not
  // asked of this roof.
  auto* leida = orm::make<CubiertaTerrenoEstimada>();
  familia(leida).importarDeTarvo(fila);
  EXPECT_EQ(familia(leida).getDatosCerramientoParaCalculoPropiedadesTermicasTarvo(), Value::makeList({c.lista}));
  EXPECT_EQ(leida->value(ET::espesorCapaProteccionTierra), Value(0.3));
}

// A missing conductivity goes as an empty text and a resistance as the text "2.0", where a roof to
// outside air sends a null and a number. The resistance case has U 1/2.4 because 2.0 is added to
// the 0.4 of the bare roof.
INSTANTIATE_TEST_SUITE_P(
    Cubiertas, EnterradaEstimada,
    ::testing::Values(CasoEnterradaEstimada{"uninsulated", false, true, "EPS", 0.05, Value(), Value(),
                                            Value::makeList({"SinAislamiento"}), 2.5},
                      CasoEnterradaEstimada{"other type", true, true, "Otro", 0.06, 0.035, Value(),
                                            Value::makeList({"Otro", 0.06, 0.035}), 1.0 / (0.4 + 0.06 / 0.035)},
                      CasoEnterradaEstimada{"EPS without conductivity", true, true, "EPS", 0.04, Value(), Value(),
                                            Value::makeList({"EPS", 0.04, ""}), 1.0 / (0.4 + 0.04 / 0.037)},
                      CasoEnterradaEstimada{"by resistance, as text", true, false, Value(), Value(), Value(), 2.0,
                                            Value::makeList({"2.0"}), 1.0 / 2.4}));

TEST_F(CubiertaEnterrada, ConversionKeepsTheEarthInTheValuesAndCarriesTheOpenings) {
  Proyecto* p = proyectoEn(3, "D3", "Y");
  auto* r = cubierta<CubiertaTerrenoEstimada>(p);
  // With no insulation set, the roof is the uninsulated one: 1/(0.4 + 0.14 + 0.15) rounds to 1.45
  // and the mass is 450 + 0.3 × 1800 = 990, the values checked below.
  r->set(ET::espesorCapaProteccionTierra, 0.3);
  orm::make<model::HuecoConocido>({orm::arg(model::Hueco::cerramiento, r)});
  auto* d = cubierta<CubiertaTerrenoDefecto>(p);
  orm::Model* g = familia(r).convertirACerramientoConocido();
  EXPECT_TRUE(g->isA(orm::info<CubiertaTerrenoConocida>()));
  EXPECT_EQ(g->value(K::uConocida), Value(1.45));
  EXPECT_EQ(g->value(K::masaM2Conocida), Value(990.0));
  // The thickness is not carried over. The earth is already inside 1.45 and 990, and the new roof
  // is defined by those values.
  EXPECT_EQ(g->value(KT::espesorCapaProteccionTierra), Value());
  EXPECT_EQ(g->related(C::huecos).size(), 1u);
  orm::Model* g2 = familia(d).convertirACerramientoConocido();
  // The default roof's U under its earth: 1 / (1/0.40 + 0.15) = 0.377.
  EXPECT_EQ(g2->value(K::uConocida), Value(0.38));
  // Each converted roof took the place of its original, so the count is still two.
  EXPECT_EQ(cuantos(orm::info<model::Cerramiento>()), 2u);
}

TEST_F(CubiertaEnterrada, EveryModeWritesARoofSurfaceOutOfTheSun) {
  // The classes are reached through their descriptors, so one loop covers the three modes without
  // a template. The roofs get just a name and an area, which is enough to export the surface.
  for (const orm::ClassInfo* clase : {&orm::info<CubiertaTerrenoDefecto>(), &orm::info<CubiertaTerrenoConocida>(),
                                      &orm::info<CubiertaTerrenoEstimada>()}) {
    orm::Model* r = clase->construct();
    r->set(C::nombre, "Patio");
    r->set(C::superficie, 40.0);
    core::xml::Element padre("Campus");
    EXPECT_TRUE(model::gbxml::exportarSuperficieAGbXML(comoElemento(r), padre)) << clase->name();
    const std::string texto = core::xml::serialize(padre);
    EXPECT_NE(texto.find("surfaceType=\"Roof\""), std::string::npos) << texto;
    // The attribute must be absent altogether; writing it with the value false would fail this
    // check too.
    EXPECT_EQ(texto.find("exposedToSun"), std::string::npos) << texto;
  }
}

}  // namespace
}  // namespace modeltest
