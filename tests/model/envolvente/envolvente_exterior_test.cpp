// Facades, roofs and floors: declarations, shared registry, construction values and field checks.
#include <gtest/gtest.h>

#include "error_esperado.hpp"
#include "model/envolvente/cubiertas.hpp"
#include "model/envolvente/fachadas.hpp"
#include "model/envolvente/suelos.hpp"
#include "model/proyecto/proyecto.hpp"
#include "model_fixture.hpp"

namespace modeltest {
namespace {

using EnvolventeExteriorTest = ModelTest;
using C = model::Cerramiento;
using Estimado = model::Cerramiento;
using Conocido = model::Cerramiento;

Value lista(std::initializer_list<Value> items) { return Value::makeList(items); }

// Names go to modelClass in the registry test below. The mixins FachadaExterior, CubiertaTerreno
// and SueloTerreno are left out because that test expects a null registry for them. The
// construction test further down repeats the same names in a table of its own, so a new element
// class has to be entered in both places to be covered by both tests.
const char* const kClases[] = {
    "FachadaExteriorDefecto",   "FachadaExteriorEstimada", "FachadaExteriorConocida", "FachadaTerrenoDefecto",
    "FachadaTerrenoConocida",   "FachadaTerrenoEstimada",  "CubiertaExteriorDefecto", "CubiertaExteriorEstimada",
    "CubiertaExteriorConocida", "CubiertaTerrenoDefecto",  "CubiertaTerrenoConocida", "CubiertaTerrenoEstimada",
    "SueloExteriorDefecto",     "SueloExteriorConocida",   "SueloExteriorEstimada",   "SueloTerrenoConocido",
    "SueloTerrenoDefecto",      "SueloTerrenoEstimado",
};

// Each row gives the class, the member name, the kind of field, the default, the label and a set
// of attributes. A null Value() in the default column stands for a field without a default, while
// the boolean rows give an explicit false. Inside the attributes a null also carries meaning:
// {"max", Value()} expects no upper bound for the depth of the buried wall, next to a lower bound
// of 0.0.
TEST_F(EnvolventeExteriorTest, FieldsAsDeclared) {
  // Shared by the roof and the exterior floor, the two estimated classes that declare the
  // insulation types again. The last entry is the one that matters: FieldChecks accepts
  // "Desconocido" on these two classes and refuses it on the three that keep the declaration of
  // CerramientoEstimado.
  const Value aislamientoConDesconocido = lista({"EPS", "XPS", "MW", "PUR", "Otro", "Desconocido"});
  const MemberRow rows[] = {
      // Reached through the mixin, which follows the mode base.
      {"FachadaExteriorConocida",
       "orientacion",
       "ChoiceField",
       Value(),
       "Orientación",
       {{"required", true}, {"choices", lista({"Norte", "Sur", "Este", "Oeste", "SO", "SE", "NO", "NE"})}}},
      {"FachadaExteriorEstimada",
       "composicionMuro",
       "ChoiceField",
       Value(),
       "Composición del muro de la fachada estimada",
       {{"required", true},
        {"choices",
         lista({"1/2 pie de fábrica de ladrillo", "1 pie de fábrica de ladrillo", "Fábrica de bloques de hormigón",
                "Fábrica de bloques de picón", "Muro de piedra", "Muro de adobe/tapial"})}}},
      {"FachadaExteriorEstimada",
       "posicionAislamiento",
       "ChoiceField",
       Value(),
       "Posición del aislamiento",
       {{"required", false}, {"choices", lista({"Por el exterior", "Por el interior"})}}},
      {"FachadaTerrenoEstimada",
       "profundidad",
       "FloatField",
       Value(),
       "Profundidad de la parte enterrada",
       {{"required", true}, {"min", 0.0}, {"max", Value()}}},
      {"CubiertaExteriorDefecto",
       "tipoCubierta",
       "ChoiceField",
       Value(),
       "Tipo de cubierta",
       {{"required", true}, {"choices", lista({"Cubierta plana", "Cubierta inclinada"})}}},
      {"CubiertaExteriorEstimada",
       "tipoForjado",
       "ChoiceField",
       Value(),
       "Tipo de forjado",
       {{"required", true},
        {"choices", lista({"Unidireccional", "Reticular", "Casetones recuperables", "Losa", "Tablero soporte"})}}},
      {"CubiertaExteriorEstimada",
       "tipoAislamiento",
       "ChoiceField",
       Value(),
       "Tipo de aislamiento",
       {{"required", false}, {"choices", aislamientoConDesconocido}}},
      {"CubiertaTerrenoConocida",
       "espesorCapaProteccionTierra",
       "FloatField",
       Value(),
       "Espesor de la capa de protección de tierra [m]",
       {{"required", false}}},
      {"CubiertaTerrenoEstimada",
       "espesorCapaProteccionTierra",
       "FloatField",
       Value(),
       "Espesor de la capa de protección de tierra [m]",
       {{"required", true}}},
      // "Tipos", unlike the roof's label.
      {"SueloExteriorEstimada",
       "tipoForjado",
       "ChoiceField",
       Value(),
       "Tipos de forjado",
       {{"required", true}, {"choices", lista({"Unidireccional", "Reticular", "Losa", "De Madera"})}}},
      {"SueloExteriorEstimada",
       "tipoAislamiento",
       "ChoiceField",
       Value(),
       "Tipo de aislamiento",
       {{"required", false}, {"choices", aislamientoConDesconocido}}},
      // The depth of the mixin has no lower bound, unlike the wall's.
      {"SueloTerrenoDefecto",
       "profundidad",
       "FloatField",
       Value(),
       "Profundidad",
       {{"required", true}, {"min", Value()}}},
      {"SueloTerrenoEstimado",
       "tieneAislamiento",
       "BooleanField",
       false,
       "Indique si tiene aislamiento la solera.",
       {{"required", true}}},
      {"SueloTerrenoEstimado",
       "espesorAislamiento",
       "FloatField",
       Value(),
       "Espesor del valor de aislamiento [m].",
       {{"required", false}, {"min", 0.0}, {"max", 1.0}}},
      {"SueloTerrenoEstimado",
       "definidoPorEspesorAislamiento",
       "BooleanField",
       false,
       "La resistencia está definida por espesor.",
       {{"required", false}}},
  };
  for (const MemberRow& row : rows) expectMember(row);
}

// Pins which class supplies a field when several bases could. For tipoAislamiento,
// CubiertaExteriorEstimada must answer with its own name because it declares the field again,
// while CubiertaTerrenoEstimada must answer CerramientoEstimado. Moving a declaration up or down
// the hierarchy changes the answer here even if the values read from an object stay the same.
TEST_F(EnvolventeExteriorTest, WhichClassDeclaresAName) {
  struct Row {
    const char* cls;
    // The handles are static members reached through Cerramiento, whatever class the row is about.
    // Just the handle's name is used in this test; the class that gets searched comes from cls.
    // That is why a row can pair a handle with a class that has no such field.
    const orm::Handle* member;
    const char* declaredBy;  // null: no class in the lookup order declares it
  };
  const Row rows[] = {
      {"FachadaExteriorDefecto", &C::orientacion, "FachadaExterior"},
      {"FachadaTerrenoEstimada", &C::orientacion, nullptr},
      {"CubiertaExteriorDefecto", &C::orientacion, nullptr},
      {"SueloTerrenoEstimado", &C::orientacion, nullptr},
      // Declared again with the unknown insulation, or kept from the estimated base.
      {"CubiertaExteriorEstimada", &Estimado::tipoAislamiento, "CubiertaExteriorEstimada"},
      {"SueloExteriorEstimada", &Estimado::tipoAislamiento, "SueloExteriorEstimada"},
      {"FachadaExteriorEstimada", &Estimado::tipoAislamiento, "CerramientoEstimado"},
      {"CubiertaTerrenoEstimada", &Estimado::tipoAislamiento, "CerramientoEstimado"},
      {"CubiertaTerrenoDefecto", &model::Cerramiento::espesorCapaProteccionTierra, nullptr},
      {"SueloTerrenoDefecto", &model::Cerramiento::profundidad, "SueloTerreno"},
      {"SueloTerrenoEstimado", &model::Cerramiento::profundidad, "SueloTerreno"},
      {"SueloTerrenoConocido", &model::Cerramiento::profundidad, nullptr},
      // The slab on the ground has none of the generic estimated fields.
      {"SueloTerrenoEstimado", &Estimado::tipoAislamiento, nullptr},
      {"SueloTerrenoEstimado", &Estimado::definidoPorTipoAislamiento, nullptr},
      {"SueloTerrenoEstimado", &Estimado::conductividadAislamiento, nullptr},
      {"SueloTerrenoEstimado", &model::Cerramiento::espesorAislamiento, "SueloTerrenoEstimado"},
      {"SueloTerrenoConocido", &Conocido::masaM2Conocida, "CerramientoConocido"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.cls) + "." + std::string(row.member->name()));
    // The search starts at the row's class and follows its lookup order, so the result may be the
    // class itself, a mixin or a more distant base. It is null when no class in that order
    // declares the name.
    const orm::ClassInfo* owner = modelClass(row.cls).declaringClass(row.member->name());
    // Both sides may be null, so each is turned into the text "(none)" before comparing. This
    // avoids calling name() on a null owner and building text from a null pointer, and a failure
    // then prints two readable class names.
    EXPECT_EQ(owner ? owner->name() : "(none)", row.declaredBy ? row.declaredBy : "(none)");
  }
}

// The order decides which declaration of a name wins and which fields exist at all, so the full
// sequence is compared, not just membership. SueloTerrenoEstimado shows the effect:
// CerramientoEstimado is missing from its order, which is why the previous test finds no owner for
// tipoAislamiento there. SueloTerrenoConocido likewise lacks SueloTerreno and so has no
// profundidad. Changing or reordering the bases of a class must be matched here.
TEST_F(EnvolventeExteriorTest, LookupOrdersOfTheMultiBaseClasses) {
  using Order = std::vector<std::string>;
  const std::pair<const char*, Order> rows[] = {
      // A base-less mixin after the mode base comes after Model.
      {"FachadaExteriorDefecto",
       {"FachadaExteriorDefecto", "CerramientoDefecto", "Cerramiento", "Model", "FachadaExterior"}},
      {"FachadaExteriorConocida",
       {"FachadaExteriorConocida", "CerramientoConocido", "Cerramiento", "Model", "FachadaExterior"}},
      {"FachadaExteriorEstimada",
       {"FachadaExteriorEstimada", "FachadaExterior", "CerramientoEstimado", "Cerramiento", "Model"}},
      {"CubiertaTerrenoDefecto",
       {"CubiertaTerrenoDefecto", "CubiertaTerreno", "CerramientoDefecto", "Cerramiento", "Model"}},
      {"CubiertaTerrenoConocida",
       {"CubiertaTerrenoConocida", "CubiertaTerreno", "CerramientoConocido", "Cerramiento", "Model"}},
      {"CubiertaTerrenoEstimada",
       {"CubiertaTerrenoEstimada", "CubiertaTerreno", "CerramientoEstimado", "Cerramiento", "Model"}},
      {"SueloTerrenoDefecto", {"SueloTerrenoDefecto", "SueloTerreno", "CerramientoDefecto", "Cerramiento", "Model"}},
      {"SueloTerrenoEstimado", {"SueloTerrenoEstimado", "SueloTerreno", "Cerramiento", "Model"}},
      {"SueloTerrenoConocido", {"SueloTerrenoConocido", "CerramientoConocido", "Cerramiento", "Model"}},
  };
  for (const auto& [cls, order] : rows) EXPECT_EQ(lookupOrder(cls), order) << cls;
}

TEST_F(EnvolventeExteriorTest, EveryElementSharesTheRegistryOfCerramiento) {
  // Held by reference so that the loop can compare addresses: the classes must share this very
  // manager, not merely have managers with equal contents.
  orm::Manager& cerramientos = orm::objects<model::Cerramiento>();
  for (const char* cls : kClases) EXPECT_EQ(modelClass(cls).registry(), &cerramientos) << cls;
  // The mixins contribute fields to the element classes but keep no registry themselves, so null
  // is the expected answer here and not a failed lookup.
  for (const char* mixin : {"FachadaExterior", "CubiertaTerreno", "SueloTerreno"})
    EXPECT_EQ(modelClass(mixin).registry(), nullptr) << mixin;

  // One element from each family, created through three different classes. The ids 1, 2 and 3 show
  // a single counter running across the families in order of construction. The numbers also
  // require that the test starts with no elements registered, so nothing may be constructed before
  // these lines.
  auto* fachada = orm::make<model::FachadaExteriorDefecto>();
  auto* solera = orm::make<model::SueloTerrenoEstimado>();
  auto* cubierta = orm::make<model::CubiertaTerrenoConocida>();
  EXPECT_EQ(fachada->id(), 1);
  EXPECT_EQ(solera->id(), 2);
  EXPECT_EQ(cubierta->id(), 3);
  // Asking through SueloTerrenoEstimado still returns the facade and the roof, in order of
  // creation: the class named in objects<> selects the shared registry and does not filter by
  // type. Code that walks such a list must not assume that each entry is of the class it asked
  // through.
  const auto listed = orm::objects<model::SueloTerrenoEstimado>().all()->snapshot();
  EXPECT_EQ(listed, (std::vector<orm::Model*>{fachada, solera, cubierta}));
}

// Construction of every class with no named values, by class name.
TEST_F(EnvolventeExteriorTest, ConstructionFixesTheCommonFields) {
  // What each class fixes for itself when nothing is passed in. The four texts are compared with
  // the values held by the new object.
  struct Row {
    const char* cls;
    const char* tipo;
    const char* enContactoCon;
    const char* modoDefinicionU;
    const char* orientacion;  // null: the facade's field, left unset
  };
  const Row rows[] = {
      {"FachadaExteriorDefecto", "Fachada", "aire", "Por defecto", nullptr},
      {"FachadaExteriorEstimada", "Fachada", "aire", "Estimadas", nullptr},
      {"FachadaExteriorConocida", "Fachada", "aire", "Conocidas", nullptr},
      {"FachadaTerrenoDefecto", "Fachada", "terreno", "Por defecto", ""},
      {"FachadaTerrenoConocida", "Fachada", "terreno", "Conocidas", ""},
      {"FachadaTerrenoEstimada", "Fachada", "terreno", "Estimadas", ""},
      {"CubiertaExteriorDefecto", "Cubierta", "aire", "Por defecto", "Techo"},
      {"CubiertaExteriorEstimada", "Cubierta", "aire", "Estimadas", "Techo"},
      {"CubiertaExteriorConocida", "Cubierta", "aire", "Conocidas", "Techo"},
      {"CubiertaTerrenoDefecto", "Cubierta", "terreno", "Por defecto", "Techo"},
      {"CubiertaTerrenoConocida", "Cubierta", "terreno", "Conocidas", "Techo"},
      {"CubiertaTerrenoEstimada", "Cubierta", "terreno", "Estimadas", "Techo"},
      {"SueloExteriorDefecto", "Suelo", "aire", "Por defecto", "Suelo"},
      {"SueloExteriorConocida", "Suelo", "aire", "Conocidas", "Suelo"},
      {"SueloExteriorEstimada", "Suelo", "aire", "Estimadas", "Suelo"},
      // Known transmittance, but the host handles it in the estimated mode.
      {"SueloTerrenoConocido", "Suelo", "terreno", "Estimadas", "Suelo"},
      {"SueloTerrenoDefecto", "Suelo", "terreno", "Por defecto", "Suelo"},
      {"SueloTerrenoEstimado", "Suelo", "terreno", "Estimadas", "Suelo"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.cls);
    // Built through the class descriptor, since the class is known here just by its name. The
    // result is therefore a plain orm::Model*, and the fields are read through the handles of
    // Cerramiento.
    orm::Model* r = modelClass(row.cls).construct();
    // Compares addresses: looking up the same name twice has to give the same descriptor, and the
    // object must carry the descriptor of its concrete class, not that of a base.
    EXPECT_EQ(&r->cls(), &modelClass(row.cls));
    EXPECT_EQ(r->get(C::tipo), row.tipo);
    EXPECT_EQ(r->get(C::enContactoCon), row.enContactoCon);
    EXPECT_EQ(r->get(C::modoDefinicionU), row.modoDefinicionU);
    // Every element answers its orientation through the family interface, field or plain attribute.
    const auto orientacion = orm::as<model::Cerramiento>(r)->orientacionTexto();
    // The pointer picks the branch, not the text it points to. With "Techo" for a roof, the value
    // must be found as a plain attribute and orientacionTexto() must return the same text. With a
    // null pointer, for an exterior facade, the orientation is a declared field that has no value
    // yet.
    if (row.orientacion) {
      const Value* plain = r->findPlain(C::orientacion.name());
      // Stops the test before the dereference below. As this is an ASSERT inside the loop, the
      // rows after a failing one are not checked.
      ASSERT_NE(plain, nullptr);
      EXPECT_EQ(*plain, Value(row.orientacion));
      EXPECT_EQ(orientacion, row.orientacion);
    } else {
      // A plain attribute of the same name must not exist beside the declared field. The interface
      // reports the unset field as nullopt, so callers can tell a facade with no orientation
      // chosen from an element whose orientation is fixed.
      EXPECT_FALSE(r->hasPlain(C::orientacion.name()));
      EXPECT_EQ(orientacion, std::nullopt);
    }
    // Whatever the construction sets must pass the common fields' own checks.
    for (const orm::Handle* field : {&C::tipo, &C::enContactoCon, &C::modoDefinicionU})
      EXPECT_TRUE(r->getListaErroresDeDescriptor(field->name()).empty()) << field->name();
  }
}

// Covers the values this class sets beyond the common ones. Its bases are CerramientoConocido and
// Cerramiento without the SueloTerreno mixin, so it has a perimeter but no depth.
TEST_F(EnvolventeExteriorTest, GroundFloorWithKnownTransmittance) {
  auto* suelo = orm::make<model::SueloTerrenoConocido>();
  EXPECT_EQ(suelo->get(Conocido::masaM2Conocida), 750.0);
  EXPECT_EQ(suelo->get(C::definidoPorCapas), false);
  // Checks that the object holds a perimeter at all before its value is read; 0.0 is a value set
  // by construction, not the sign of a missing one.
  ASSERT_TRUE(suelo->holds(model::Cerramiento::perimetro));
  EXPECT_EQ(suelo->get(model::Cerramiento::perimetro), 0.0);
  EXPECT_FALSE(suelo->cls().declares(model::Cerramiento::profundidad));
  // The preset mass of 750.0 has to satisfy the field's own check, otherwise a newly built floor
  // would report an error nobody caused.
  EXPECT_TRUE(suelo->getListaErroresDeDescriptor(Conocido::masaM2Conocida.name()).empty());

  // The known ground facade comes from another family but has to start with the same flag, so the
  // preset is not particular to floors.
  auto* muro = orm::make<model::FachadaTerrenoConocida>();
  EXPECT_EQ(muro->get(C::definidoPorCapas), false);
}

// The arguments are given to a concrete roof class and must arrive in the fields declared by
// Cerramiento, while the values the class fixes, such as "Cubierta" and "Techo", are still set
// alongside them.
TEST_F(EnvolventeExteriorTest, NamedValuesReachCerramiento) {
  auto* proyecto = orm::make<model::Proyecto>();
  auto* cubierta = orm::make<model::CubiertaTerrenoEstimada>(
      {orm::arg(C::nombre, "Cubierta enterrada"), orm::arg(C::superficie, 42.5), orm::arg(C::proyecto, proyecto)});
  EXPECT_EQ(cubierta->get(C::nombre), "Cubierta enterrada");
  EXPECT_EQ(cubierta->get(C::superficie), 42.5);
  // The link is checked from both ends: the roof knows its project, and the project lists one
  // element although nothing was added to it explicitly. Passing the project at construction is
  // enough to fill the reverse side.
  EXPECT_EQ(cubierta->parent(C::proyecto), proyecto);
  ASSERT_EQ(proyecto->related(model::Proyecto::cerramientos).size(), 1u);
  EXPECT_EQ(cubierta->get(C::tipo), "Cubierta");
  EXPECT_EQ(cubierta->get(C::orientacion), "Techo");
}

// Construction takes a closed set of names. An unknown name fails at once as an Internal error
// whose message gives the concrete class and the rejected name, whereas a bad value in a known
// field is reported later as a message from the field checks.
TEST_F(EnvolventeExteriorTest, ConstructionAcceptsOnlyTheValuesOfCerramiento) {
  // Even a field the class declares cannot be given at construction: a fault of the caller.
  EXPECT_TRUE(fallaCon([] { orm::make<model::FachadaExteriorDefecto>({orm::arg(C::orientacion, "Sur")}); },
                       core::ErrorKind::Internal,
                       "FachadaExteriorDefecto construction takes no named value 'orientacion'"));
  EXPECT_TRUE(
      fallaCon([] { orm::make<model::FachadaTerrenoEstimada>({orm::arg(model::Cerramiento::profundidad, 1.5)}); },
               core::ErrorKind::Internal, "FachadaTerrenoEstimada construction takes no named value 'profundidad'"));
  // The accepted nombre comes first and perimetro second. One refused name must fail the whole
  // call, even when others in the same list are valid.
  EXPECT_TRUE(fallaCon(
      [] {
        orm::make<model::SueloTerrenoEstimado>(
            {orm::arg(C::nombre, "Solera"), orm::arg(model::Cerramiento::perimetro, 20.0)});
      },
      core::ErrorKind::Internal, "SueloTerrenoEstimado construction takes no named value 'perimetro'"));
  // None of the three refused calls may leave an element behind. If the object were registered
  // before its names were checked, a partly built element would show up in this list.
  EXPECT_TRUE(orm::objects<model::Cerramiento>().all()->snapshot().empty());
}

// Runs single fields through their checks, with limits tested on both sides. For the slab's
// insulation thickness, 1.0 passes and 1.5 is refused, so the upper limit is inclusive; for the
// buried wall's depth, 0.0 passes and -0.5 does not. The same -0.5 passes on SueloTerrenoDefecto,
// whose depth has no lower bound.
TEST_F(EnvolventeExteriorTest, FieldChecks) {
  const std::string noValido = "El campo no es válido";
  const std::string obligatorio = "El campo es obligatorio";
  struct Row {
    const char* cls;
    const orm::Handle* field;
    Value value;  // null: left unset
    // The complete list of messages for that one field; an empty list means the value is accepted.
    orm::Messages expected;
  };
  const Row rows[] = {
      {"FachadaExteriorDefecto", &C::orientacion, "Sur", {}},
      {"FachadaExteriorEstimada", &C::orientacion, "NE", {}},
      {"FachadaExteriorConocida", &C::orientacion, "Techo", {noValido}},
      {"FachadaExteriorConocida", &C::orientacion, Value(), {obligatorio}},
      // "Desconocido" only where the class declares the insulation types again.
      {"CubiertaExteriorEstimada", &Estimado::tipoAislamiento, "Desconocido", {}},
      {"SueloExteriorEstimada", &Estimado::tipoAislamiento, "Desconocido", {}},
      {"FachadaExteriorEstimada", &Estimado::tipoAislamiento, "Desconocido", {noValido}},
      {"FachadaTerrenoEstimada", &Estimado::tipoAislamiento, "Desconocido", {noValido}},
      {"CubiertaTerrenoEstimada", &Estimado::tipoAislamiento, "Desconocido", {noValido}},
      {"CubiertaExteriorEstimada", &Estimado::tipoAislamiento, Value(), {}},
      {"CubiertaExteriorEstimada", &model::Cerramiento::tipoForjado, "Tablero soporte", {}},
      {"SueloExteriorEstimada", &model::Cerramiento::tipoForjado, "Tablero soporte", {noValido}},
      {"SueloExteriorEstimada", &model::Cerramiento::tipoForjado, "De Madera", {}},
      {"CubiertaExteriorDefecto", &model::Cerramiento::tipoCubierta, "Cubierta ajardinada", {noValido}},
      {"CubiertaExteriorEstimada", &model::Cerramiento::tipoCubierta, "Cubierta ajardinada", {}},
      {"CubiertaExteriorEstimada", &model::Cerramiento::tipoCamaraAire, "No ventilada", {noValido}},
      {"FachadaExteriorEstimada", &model::Cerramiento::tipoCamaraAire, "Rellena de Aislamiento", {}},
      {"FachadaExteriorEstimada", &model::Cerramiento::composicionMuro, "Muro de adobe/tapial", {}},
      {"FachadaExteriorEstimada", &model::Cerramiento::posicionAislamiento, Value(), {}},
      {"CubiertaTerrenoEstimada", &model::Cerramiento::espesorCapaProteccionTierra, Value(), {obligatorio}},
      {"CubiertaTerrenoConocida", &model::Cerramiento::espesorCapaProteccionTierra, Value(), {}},
      {"FachadaTerrenoEstimada", &model::Cerramiento::profundidad, -0.5, {"El valor debe ser superior o igual a 0.0"}},
      {"FachadaTerrenoEstimada", &model::Cerramiento::profundidad, 0.0, {}},
      {"FachadaTerrenoEstimada", &model::Cerramiento::profundidad, Value(), {obligatorio}},
      {"SueloTerrenoDefecto", &model::Cerramiento::profundidad, Value(), {obligatorio}},
      {"SueloTerrenoDefecto", &model::Cerramiento::profundidad, -0.5, {}},
      {"SueloTerrenoEstimado", &model::Cerramiento::perimetro, Value(), {obligatorio}},
      {"SueloTerrenoEstimado", &model::Cerramiento::espesorAislamiento, 1.0, {}},
      {"SueloTerrenoEstimado",
       &model::Cerramiento::espesorAislamiento,
       1.5,
       {"El valor debe ser inferior o igual a 1.0"}},
      {"SueloTerrenoEstimado",
       &model::Cerramiento::resistenciaAislamiento,
       -0.1,
       {"El valor debe ser superior o igual a 0.0"}},
      {"SueloTerrenoEstimado",
       &model::Cerramiento::resistenciaForjado,
       -0.1,
       {"El valor debe ser superior o igual a 0.0"}},
      {"SueloTerrenoEstimado", &model::Cerramiento::tipoInstalacionAislamiento, "Perimetral", {}},
      {"SueloTerrenoEstimado", &model::Cerramiento::modoDefinirResistencia, "Desconocida", {noValido}},
      {"SueloTerrenoEstimado", &model::Cerramiento::tieneAislamiento, Value(), {}},  // unset reads its default false
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.cls) + "." + std::string(row.field->name()) + " = " + core::toRepr(row.value));
    // A new object for each row, so a value set by one row cannot influence the next.
    orm::Model* r = modelClass(row.cls).construct();
    // A null is not passed to set, which leaves the field exactly as construction left it. That is
    // how the rows with Value() test a missing value: a required field such as orientacion then
    // gives the "obligatorio" message, while an optional one such as posicionAislamiento gives
    // none.
    if (!row.value.isNull()) r->set(*row.field, row.value);
    // Setting a value does not validate it. "Techo" can be stored in the orientation of a
    // FachadaExteriorConocida, and the error appears when the field's errors are asked for here.
    EXPECT_EQ(r->getListaErroresDeDescriptor(row.field->name()), row.expected);
  }
}

// Looks at the errors of the whole element instead of one field, and so shows which classes
// include the orientation in their validation.
TEST_F(EnvolventeExteriorTest, OnlyExteriorFacadesValidateTheirOrientation) {
  // The dictionary is kept in a local variable because find returns a pointer to an entry, which
  // is read several lines further down.
  const orm::ErrorDict fachada = orm::make<model::FachadaExteriorEstimada>()->getDiccErrores();
  const orm::ErrorEntry* orientacion = fachada.find(C::orientacion.name());
  ASSERT_NE(orientacion, nullptr);
  EXPECT_EQ(orientacion->error, orm::Messages{"El campo es obligatorio"});
  // The entry carries the field's label next to the messages, so the text shown to a user can name
  // the field without looking up its declaration.
  EXPECT_EQ(orientacion->verbose_name, "Orientación");

  // The casts give the three pointers one common type, which the braced list needs before the loop
  // can deduce its element type.
  for (orm::Model* r : {static_cast<orm::Model*>(orm::make<model::CubiertaExteriorDefecto>()),
                        static_cast<orm::Model*>(orm::make<model::FachadaTerrenoDefecto>()),
                        static_cast<orm::Model*>(orm::make<model::SueloExteriorConocida>())}) {
    // Replaces the orientation fixed at construction. As these classes declare no such field, the
    // new value takes no part in validation, and no entry for it may appear. Other fields may
    // still report errors, so just this one name is looked up.
    r->set(C::orientacion, "Sur");
    EXPECT_EQ(r->getDiccErrores().find(C::orientacion.name()), nullptr) << r->cls().name();
  }
}

}  // namespace
}  // namespace modeltest
