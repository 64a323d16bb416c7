// Solar protections: construction, text form, validation and correction factors from the host's shading functions.
#include "model/envolvente/protecciones.hpp"

#include <string>
#include <vector>

#include "error_esperado.hpp"
#include "model/envolvente/cubiertas.hpp"
#include "model/envolvente/fachadas.hpp"
#include "model/envolvente/huecos.hpp"
#include "model_fixture.hpp"

namespace modeltest {
namespace {

using H = model::Hueco;
using tarvo::FuncionSombra;

// Every test here starts from a fresh ModelTest environment with a fake host installed. The tests
// build openings with hueco(), read factors through familia(), and use host_ both to set replies
// and to read the log of calls.
class ProteccionesTest : public ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    // The base class is set up first. The fake host comes back by reference, so host_ is a
    // borrowed pointer that the fixture never deletes.
    host_ = &instalarHostFalso();
  }

  // A window 1.5 m high and 1.2 m wide in a facade facing `orientacion`; "Techo" puts it in a roof.
  model::Hueco* hueco(const std::string& orientacion, const char* nombre = "Ventana") {
    orm::Model* elemento = nullptr;
    // The match is exact: "techo" in lower case falls to the facade branch and is stored as an
    // ordinary orientation. On the roof branch no orientation is set here, so the 'Techo' seen
    // later in host calls comes from the model itself.
    if (orientacion == "Techo") {
      elemento = orm::make<model::CubiertaExteriorDefecto>();
    } else {
      elemento = orm::make<model::FachadaExteriorConocida>();
      elemento->set(model::Cerramiento::orientacion, orientacion);
    }
    auto* h = orm::make<model::HuecoEstimado>();
    // Both branches produce an enclosure seen through its common base, so the opening is linked
    // the same way whichever kind was built.
    h->set(H::cerramiento, orm::as<model::Cerramiento>(elemento));
    h->set(H::nombre, nombre);
    // These two sizes come back throughout the expectations: 1.5 as altura, H and x, and 1.2 as
    // anchura, W and y. Changing them here breaks the expected host calls below.
    h->set(H::altura, 1.5);
    h->set(H::longitud, 1.2);
    return h;
  }

  // Gives the common protection interface of any record built by class name. The result is
  // dereferenced unchecked, so p must be a protection.
  static const model::Proteccion& familia(const orm::Model* p) { return *orm::as<model::Proteccion>(p); }

  HostFalso* host_ = nullptr;
};

// --- construction ---

// Named values are taken in the class's order, real fields converted; the link is made both ways;
// missing dimensions come from the opening where the kind says so; other names are ignored.
TEST_F(ProteccionesTest, ConstructionTakesItsNamedValuesAndDefaultsFromTheOpening) {
  // One construction: the class by name, whether it gets an opening, the values passed and the
  // fields to read back. A field expected as Value() must have stayed empty.
  struct Caso {
    const char* que;
    const char* cls;
    bool conHueco;
    Kwargs valores;  // besides the opening
    std::vector<std::pair<const orm::Handle*, Value>> esperado;
  };
  using namespace model;
  // Conversion applies to number fields only: angle "45" becomes 45.0, while tipo "C" stays as it
  // came. Opening sizes fill only what was not given, so an overhang given "2.5" keeps 2.5 and one
  // given nothing gets 1.5.
  const Caso casos[] = {
      {"awning, whole angle",
       "Toldo",
       true,
       {orm::arg(Proteccion::tipo, "A"), orm::arg(Proteccion::tipoTejido, "translúcido"),
        orm::arg(Proteccion::angulo, 45)},
       {{&Proteccion::tipo, "A"}, {&Proteccion::tipoTejido, "translúcido"}, {&Proteccion::angulo, 45.0}}},
      {"awning, angle as text", "Toldo", false, {orm::arg(Proteccion::angulo, "45")}, {{&Proteccion::angulo, 45.0}}},
      // Choices are stored as given, even outside the choices.
      {"awning, unchecked case", "Toldo", false, {orm::arg(Proteccion::tipo, "C")}, {{&Proteccion::tipo, "C"}}},
      {"overhang, height from the opening",
       "Voladizo",
       true,
       {orm::arg(Proteccion::longitud, 0.8)},
       {{&Proteccion::longitud, 0.8}, {&Proteccion::distancia, Value()}, {&Proteccion::altura, 1.5}}},
      {"overhang, given height wins",
       "Voladizo",
       true,
       {orm::arg(Proteccion::altura, "2.5")},
       {{&Proteccion::altura, 2.5}}},
      {"overhang, unlinked takes nothing", "Voladizo", false, {}, {{&Proteccion::altura, Value()}}},
      {"overhang, misspelt name ignored",
       "Voladizo",
       true,
       {{"alturas", 3.0}, {"longitud_", 1.0}},
       {{&Proteccion::altura, 1.5}, {&Proteccion::longitud, Value()}}},
      {"reveal, height and width from the opening",
       "Retranqueo",
       true,
       {orm::arg(Proteccion::profundidad, 0.3)},
       {{&Proteccion::profundidad, 0.3}, {&Proteccion::altura, 1.5}, {&Proteccion::anchura, 1.2}}},
      {"reveal, width given",
       "Retranqueo",
       true,
       {orm::arg(Proteccion::anchura, 2)},
       {{&Proteccion::altura, 1.5}, {&Proteccion::anchura, 2.0}}},
      {"slats, defaults",
       "LamasHorizontales",
       true,
       {},
       {{&Proteccion::angulo, Value()}, {&Proteccion::transmisividad, 0.5}, {&Proteccion::reflectividad, 0.5}}},
      {"slats, all given",
       "LamasVerticales",
       false,
       {orm::arg(Proteccion::angulo, "30"), orm::arg(Proteccion::transmisividad, 0),
        orm::arg(Proteccion::reflectividad, 0.1)},
       {{&Proteccion::angulo, 30.0}, {&Proteccion::transmisividad, 0.0}, {&Proteccion::reflectividad, 0.1}}},
      {"given correctors",
       "OtroElementoCorrectorSolar",
       true,
       {orm::arg(Proteccion::Dados::correctorFactorSolarInvierno, 1),
        orm::arg(Proteccion::Dados::correctorFactorSolarVerano, "0.5")},
       {{&Proteccion::Dados::correctorFactorSolarInvierno, 1.0},
        {&Proteccion::Dados::correctorFactorSolarVerano, 0.5}}},
      {"light well, X and Y from the opening",
       "Lucernario",
       true,
       {},
       {{&Proteccion::altura, 1.5}, {&Proteccion::anchura, 1.2}, {&Proteccion::profundidad, Value()}}},
      {"light well, given X and Y",
       "Lucernario",
       true,
       {orm::arg(Proteccion::altura, "0.8"), orm::arg(Proteccion::anchura, 1)},
       {{&Proteccion::altura, 0.8}, {&Proteccion::anchura, 1.0}}},
      // A host text may carry a decimal comma.
      {"light well, depth with a decimal comma",
       "Lucernario",
       false,
       {orm::arg(Proteccion::profundidad, " 0,6 ")},
       {{&Proteccion::profundidad, 0.6}}},
      {"light well, unlinked",
       "Lucernario",
       false,
       {orm::arg(Proteccion::altura, 0.8)},
       {{&Proteccion::anchura, Value()}}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    // An unlinked case passes no opening argument at all, which is different from passing an empty
    // one.
    model::Hueco* h = c.conHueco ? hueco("Sur") : nullptr;
    Kwargs kw = c.valores;
    if (h) kw.insert(kw.begin(), {"hueco", Value(h)});
    const orm::ClassInfo& cls = modelClass(c.cls);
    // Records of earlier cases stay in the registry, so the count is taken anew for each case. The
    // third awning finds 2 records and must become number 3.
    const std::size_t antes = cls.objects().all()->size();
    orm::Model* p = cls.construct(kw);
    EXPECT_EQ(cls.objects().all()->size(), antes + 1);
    // Identifiers run from 1 within each class. Comparing them with the count works because
    // nothing is deleted in this test.
    EXPECT_EQ(p->id(), static_cast<std::int64_t>(antes + 1));
    for (const auto& [campo, valor] : c.esperado) {
      EXPECT_EQ(p->value(*campo), valor) << campo->name();
      // The kind of number is checked as well as its value: a whole 45 must be stored as the real
      // 45.0, and a transmissivity given as 0 as 0.0.
      EXPECT_EQ(p->value(*campo).isReal(), valor.isReal()) << campo->name();
    }
    EXPECT_FALSE(p->has("alturas"));
    // Without an opening h is null, so this also checks that an unlinked protection reports a null
    // opening.
    EXPECT_EQ(familia(p).huecoProtegido(), h);
  }
}

TEST_F(ProteccionesTest, LinkingMakesTheProtectionReachableFromItsOpening) {
  // Three protections of different kinds share this opening. Each kind has its own reverse
  // relation, so linking one must not displace another.
  model::Hueco* h = hueco("Sur");
  auto* toldo = orm::make<model::Toldo>({orm::arg(model::Proteccion::hueco, Value(h))});
  auto* otro = orm::make<model::OtroElementoCorrectorSolar>({orm::arg(model::Proteccion::hueco, Value(h))});
  auto* lamas = orm::make<model::LamasVerticales>({orm::arg(model::Proteccion::hueco, Value(h))});
  EXPECT_EQ(h->related(H::toldo), toldo);
  EXPECT_EQ(h->related(H::otroElementoControlSolar), otro);
  EXPECT_EQ(h->related(H::lamasVerticales), lamas);
  // No opening given, or none: nothing to copy.
  auto* suelto = orm::make<model::Lucernario>({orm::arg(model::Proteccion::hueco, Value())});
  EXPECT_EQ(suelto->value(model::Proteccion::altura), Value());
  EXPECT_EQ(suelto->value(model::Proteccion::anchura), Value());
  // An opening without height gives a protection without height, and no error.
  h->set(H::altura, Value());
  // Only the height was cleared, so the width is still copied. It comes from the opening's
  // longitud, 1.2, and one missing size does not stop the other.
  auto* sinAltura = orm::make<model::Retranqueo>({orm::arg(model::Proteccion::hueco, Value(h))});
  EXPECT_EQ(sinAltura->value(model::Proteccion::altura), Value());
  EXPECT_EQ(sinAltura->value(model::Proteccion::anchura), 1.2);
  EXPECT_EQ(h->related(H::retranqueo), sinAltura);
  // The height is put back before the overhang is built, so that there is a 1.5 to copy. The later
  // change to 2.0 must not reach the overhang, which keeps its own value.
  h->set(H::altura, 1.5);
  // A copy of a dimension is taken at construction only.
  auto* voladizo = orm::make<model::Voladizo>({orm::arg(model::Proteccion::hueco, Value(h))});
  h->set(H::altura, 2.0);
  EXPECT_EQ(voladizo->get(model::Proteccion::altura), 1.5);
}

// The conversions of facades and roofs copy each protection onto the new opening; deleting a
// protection leaves its opening without that kind.
TEST_F(ProteccionesTest, CopyGoesToTheNewOpeningAndDeletionEmptiesTheOpeningsKind) {
  model::Hueco* viejo = hueco("Sur");
  model::Hueco* nuevo = hueco("Sur", "Nueva");
  // The reflectivity of 0.2 differs from the default of 0.5, so a copy that fell back on defaults
  // instead of taking the source's values would fail below.
  auto* lamas = orm::make<model::LamasHorizontales>({orm::arg(model::Proteccion::hueco, Value(viejo)),
                                                     orm::arg(model::Proteccion::angulo, 20.0),
                                                     orm::arg(model::Proteccion::reflectividad, 0.2)});
  // The argument given to duplicar replaces the source's own opening in the copy. The source must
  // keep its link, so afterwards each opening has its own slats.
  orm::Model* copia = lamas->duplicar({orm::arg(model::Proteccion::hueco, Value(nuevo))});
  EXPECT_EQ(nuevo->related(H::lamasHorizontales), copia);
  EXPECT_EQ(viejo->related(H::lamasHorizontales), lamas);
  EXPECT_EQ(copia->get(model::Proteccion::angulo), 20.0);
  EXPECT_EQ(copia->get(model::Proteccion::reflectividad), 0.2);
  // The text form follows the opening the copy is linked to, here "Nueva", which shows that the
  // link was replaced and not just added on one side.
  EXPECT_EQ(copia->repr(), "LamasHorizontales: Nueva");
  EXPECT_EQ(modelClass("LamasHorizontales").objects().all()->size(), 2u);

  // Deleting the source must clear the reverse link on its own opening only. The copy is an
  // independent record and stays both linked and registered.
  lamas->delete_();
  EXPECT_EQ(viejo->related(H::lamasHorizontales), nullptr);
  EXPECT_EQ(nuevo->related(H::lamasHorizontales), copia);
  EXPECT_EQ(modelClass("LamasHorizontales").objects().all()->size(), 1u);
}

// A value that is no number stops the construction; the record is not left half-made in its
// registry nor linked to the opening.
TEST_F(ProteccionesTest, ValueThatIsNoNumberFailsTheConstructionAndLeavesNothing) {
  // The message is compared with the whole expected text, which names the field by its label and
  // not by its name in the code.
  struct Caso {
    const char* cls;
    Kwargs valores;
    const char* mensaje;
  };
  using namespace model;
  // An empty value given explicitly is an error, although leaving the same argument out is
  // accepted and the field stays empty. The message ends differently for no value, for a text,
  // which is quoted, and for another kind of value such as a list, shown as [].
  const Caso casos[] = {
      {"Voladizo",
       {orm::arg(Proteccion::longitud, Value())},
       "El dato «Indique longitud del vuelo [m]» debe ser un número y no tiene valor"},
      {"Retranqueo",
       {orm::arg(Proteccion::profundidad, 0.3), orm::arg(Proteccion::altura, "alto")},
       "El dato «Indique la altura del hueco [m]» debe ser un número y es «alto»"},
      {"LamasHorizontales",
       {orm::arg(Proteccion::angulo, Value())},
       "El dato «Indique el ángulo de inclinación [º]» debe ser un número y no tiene valor"},
      {"Toldo",
       {orm::arg(Proteccion::angulo, "noventa")},
       "El dato «Indique el ángulo abarcado por el toldo [º]» debe ser un número y es «noventa»"},
      {"Lucernario",
       {orm::arg(Proteccion::anchura, Value::makeList())},
       "El dato «Dimensión Y [m]» debe ser un número y es []"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.cls);
    model::Hueco* h = hueco("Sur");
    Kwargs kw = c.valores;
    // The opening is among the arguments, so a link could have been made before the bad number was
    // met. The checks below need that chance to mean anything.
    kw.insert(kw.begin(), {"hueco", Value(h)});
    const orm::ClassInfo& cls = modelClass(c.cls);
    // Bad input of this sort is classed as the user's data and not as an internal error, so the
    // message is one the user can act on.
    EXPECT_TRUE(fallaCon([&] { cls.construct(kw); }, core::ErrorKind::UserData, c.mensaje));
    // Zero is the right count because each class appears once in the table and no record of it was
    // built earlier in this test.
    EXPECT_EQ(cls.objects().all()->size(), 0u);
    // All five relations are read for every case, whichever class failed, so a link left on the
    // wrong kind would show too.
    EXPECT_FALSE(h->value(H::voladizo).truthy());
    EXPECT_FALSE(h->value(H::retranqueo).truthy());
    EXPECT_FALSE(h->value(H::lamasHorizontales).truthy());
    EXPECT_FALSE(h->value(H::toldo).truthy());
    EXPECT_FALSE(h->value(H::lucernario).truthy());
  }
}

// --- text form ---

TEST_F(ProteccionesTest, TextFormIsClassAndOpeningNameInAscii) {
  // Characters outside ASCII are dropped, not replaced by a plain letter: "Ventaña" gives "Ventaa"
  // and "salón" gives "saln".
  model::Hueco* h = hueco("Sur", "Ventaña del salón");
  for (const char* cls : {"Toldo", "Voladizo", "Retranqueo", "OtroElementoCorrectorSolar", "LamasHorizontales",
                          "LamasVerticales", "Lucernario"}) {
    orm::Model* p = modelClass(cls).construct({{"hueco", Value(h)}});
    EXPECT_EQ(p->repr(), std::string(cls) + ": Ventaa del saln");
  }
  // With no opening the text is the class name alone, without a colon.
  EXPECT_EQ(orm::make<model::Voladizo>()->repr(), "Voladizo");
}

// --- validation ---

TEST_F(ProteccionesTest, SlatsCannotTransmitAndReflectMoreThanTheyReceive) {
  // The expected messages are those of the reflectivity field alone, which is where an excessive
  // sum is reported.
  struct Caso {
    double transmisividad;
    double reflectividad;
    orm::Messages esperado;
  };
  const std::string suma =
      "La suma de «Indique la transmisividad de la lama []» y «Indique la reflectividad de la lama []» no puede ser "
      "mayor que 1";
  // A sum of exactly 1 is allowed, as in 0.5 + 0.5, while 0.6 + 0.41 = 1.01 is refused. In the
  // last row the sum is 2.0 but the reflectivity shows no message, because the transmissivity is
  // already outside its own range.
  const Caso casos[] = {
      {0.5, 0.5, {}},
      {0.0, 1.0, {}},
      {0.75, 0.75, {suma}},
      {0.6, 0.41, {suma}},
      // Each field's own range is reported first, and alone.
      {0.5, 1.01, {"El valor debe ser inferior o igual a 1.0"}},
      {1.5, 0.5, {}},
  };
  for (const char* cls : {"LamasHorizontales", "LamasVerticales"}) {
    for (const Caso& c : casos) {
      SCOPED_TRACE(std::string(cls) + " " + std::to_string(c.transmisividad) + " " + std::to_string(c.reflectividad));
      // No opening is linked, and the record must still count as correct when its own fields are.
      // Construction accepts the out-of-range numbers; they are reported only when validation is
      // asked for.
      orm::Model* p = modelClass(cls).construct({orm::arg(model::Proteccion::angulo, 10.0),
                                                 orm::arg(model::Proteccion::transmisividad, c.transmisividad),
                                                 orm::arg(model::Proteccion::reflectividad, c.reflectividad)});
      EXPECT_EQ(p->getErroresDelDescriptor(model::Proteccion::reflectividad.name()), c.esperado);
      // The second condition is for the row with transmissivity 1.5: the reflectivity has no
      // message there, yet the record as a whole is wrong.
      EXPECT_EQ(p->esCorrecto(), c.esperado.empty() && c.transmisividad <= 1.0);
    }
  }
}

// --- correctors ---

TEST_F(ProteccionesTest, AwningCallsTheFunctionOfItsCaseWithTheFabricAsTheHostNamesIt) {
  // llamada is the exact log line expected from the host: function name, then each argument with
  // its name, in order.
  struct Caso {
    const char* tipo;
    const char* tejido;
    const char* orientacion;
    FuncionSombra funcion;
    std::string llamada;
  };
  // tipo picks the function, A or B. The fabric is stored in lower case with its accent but sent
  // as 'Opaco' or 'Translucido', so the stored text cannot be passed through as it is.
  const Caso casos[] = {
      {"A", "opaco", "Sur", FuncionSombra::ToldosA,
       "Factor_Sombra_Toldos_A tipo_tejido='Opaco' Orientacion='Sur' angulo=90.0"},
      {"B", "translúcido", "Oeste", FuncionSombra::ToldosB,
       "Factor_Sombra_Toldos_B tipo_tejido='Translucido' Orientacion='Oeste' angulo=90.0"},
      // No roof short cut for awnings.
      {"A", "translúcido", "Techo", FuncionSombra::ToldosA,
       "Factor_Sombra_Toldos_A tipo_tejido='Translucido' Orientacion='Techo' angulo=90.0"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.llamada);
    auto* toldo = orm::make<model::Toldo>(
        {orm::arg(model::Proteccion::hueco, Value(hueco(c.orientacion))), orm::arg(model::Proteccion::tipo, c.tipo),
         orm::arg(model::Proteccion::tipoTejido, c.tejido), orm::arg(model::Proteccion::angulo, 90)});
    // The reply is set and the log emptied before any factor is read, so the log compared below
    // holds nothing but the calls of these reads.
    host_->respondeSombra(c.funcion, 0.42);
    host_->clearCalls();
    EXPECT_EQ(familia(toldo).correctorFactorSolar(), 0.42);
    EXPECT_EQ(familia(toldo).correctorFactorSolarVerano(), 0.42);
    // Drawn back in winter: the host is not asked.
    EXPECT_EQ(familia(toldo).correctorFactorSolarInvierno(), 1.0);
    // Two entries for three reads: the single factor and the summer one each ask the same
    // function, and winter asks nothing. No reply is kept from one read to the next.
    EXPECT_EQ(host_->calls(), (std::vector<std::string>{c.llamada, c.llamada}));
  }
}

TEST_F(ProteccionesTest, AwningOutsideItsChoicesIsTheUsersDataNamingTheAwning) {
  // Both fields are Value and not text so that a row can also hold no value, which the messages
  // show as «».
  struct Caso {
    Value tipo;
    Value tejido;
    const char* mensaje;
  };
  // The comparison is exact: a missing accent, a capital "Opaco" or a small "a" is refused. The
  // third row has both fields wrong and must report the fabric.
  const Caso casos[] = {
      {"A", "translucido", "El tejido del toldo «Toldo: Terraza» debe ser «opaco» o «translúcido» y es «translucido»"},
      {"A", Value(), "El tejido del toldo «Toldo: Terraza» debe ser «opaco» o «translúcido» y es «»"},
      // The fabric is looked at before the case.
      {"C", "Opaco", "El tejido del toldo «Toldo: Terraza» debe ser «opaco» o «translúcido» y es «Opaco»"},
      {"a", "opaco", "El tipo del toldo «Toldo: Terraza» debe ser «A» o «B» y es «a»"},
      {Value(), "translúcido", "El tipo del toldo «Toldo: Terraza» debe ser «A» o «B» y es «»"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.mensaje);
    auto* toldo = orm::make<model::Toldo>(
        {orm::arg(model::Proteccion::hueco, Value(hueco("Sur", "Terraza"))), orm::arg(model::Proteccion::tipo, c.tipo),
         orm::arg(model::Proteccion::tipoTejido, c.tejido), orm::arg(model::Proteccion::angulo, 30)});
    host_->clearCalls();
    // Both reads that need the host fail with the same message, and the empty log afterwards shows
    // that the choices are checked before the host is called.
    EXPECT_TRUE(fallaCon([&] { familia(toldo).correctorFactorSolar(); }, core::ErrorKind::UserData, c.mensaje));
    EXPECT_TRUE(fallaCon([&] { familia(toldo).correctorFactorSolarVerano(); }, core::ErrorKind::UserData, c.mensaje));
    EXPECT_TRUE(host_->calls().empty());
  }
}

// Overhangs, reveals and slats: the fields as stored go to the host by its names, the single
// function for the single factor, the twin for each seasonal one.
struct Estacional {
  // One protection kind with the two host functions it uses. unica gives one number, par a pair
  // with winter first and summer second.
  const char* cls;
  Kwargs valores;
  FuncionSombra unica;
  FuncionSombra par;
  std::string argumentos;  // as the host's log shows them, for an opening facing SE
};

// The list is built anew on each call and returned by value, so a test can copy and extend the
// arguments without affecting another.
std::vector<Estacional> estacionales() {
  using namespace model;
  // H=1.5 and W=1.2 are not among the given values: they are the copies taken from the opening.
  // The slats have zero transmissivity and reflectivity so that the host's pair reaches the reader
  // unchanged.
  return {
      {"Voladizo",
       {orm::arg(Proteccion::longitud, 0.8), orm::arg(Proteccion::distancia, 0.2)},
       FuncionSombra::Voladizos,
       FuncionSombra::VoladizosCalculos,
       "L=0.8 H=1.5 D=0.2 Orientacion='SE'"},
      {"Retranqueo",
       {orm::arg(Proteccion::profundidad, 0.3)},
       FuncionSombra::Retranqueo,
       FuncionSombra::RetranqueoCalculos,
       "R=0.3 H=1.5 W=1.2 Orientacion='SE'"},
      {"LamasHorizontales",
       {orm::arg(Proteccion::angulo, 30), orm::arg(Proteccion::transmisividad, 0.0),
        orm::arg(Proteccion::reflectividad, 0.0)},
       FuncionSombra::LamasHorizontales,
       FuncionSombra::LamasHorizontalesCalculos,
       "Beta=30.0 Orientacion='SE'"},
      {"LamasVerticales",
       {orm::arg(Proteccion::angulo, 30), orm::arg(Proteccion::transmisividad, 0.0),
        orm::arg(Proteccion::reflectividad, 0.0)},
       FuncionSombra::LamasVerticales,
       FuncionSombra::LamasVerticalesCalculos,
       "Beta=30.0 Orientacion='SE'"},
  };
}

TEST_F(ProteccionesTest, SeasonalKindsCallTheirTwoFunctionsOnEveryRead) {
  for (const Estacional& e : estacionales()) {
    SCOPED_TRACE(e.cls);
    Kwargs kw = e.valores;
    // The orientation must be SE, since the expected argument texts are written for it.
    kw.insert(kw.begin(), {"hueco", Value(hueco("SE"))});
    orm::Model* p = modelClass(e.cls).construct(kw);
    // The host's pair may come as a list or a tuple, its numbers whole or not.
    host_->respondeSombra(e.unica, 0.6);
    // The whole number 1 must be read as the factor 1.0. The pair is a tuple here; the slat test
    // below answers with lists.
    host_->respondeSombra(e.par, Value::makeTuple({1, 0.75}));
    host_->clearCalls();
    EXPECT_EQ(familia(p).correctorFactorSolar(), 0.6);
    EXPECT_EQ(familia(p).correctorFactorSolarInvierno(), 1.0);
    EXPECT_EQ(familia(p).correctorFactorSolarVerano(), 0.75);
    const std::string unica = std::string(tarvo::nombre(e.unica)) + " " + e.argumentos;
    const std::string par = std::string(tarvo::nombre(e.par)) + " " + e.argumentos;
    // Each seasonal read asks for the whole pair and keeps one half, so reading winter and then
    // summer makes two identical calls. A cache would break this expectation.
    EXPECT_EQ(host_->calls(), (std::vector<std::string>{unica, par, par}));
  }
}

TEST_F(ProteccionesTest, RoofOpeningsNeedNoOverhangRevealNorSlatFactor) {
  for (const Estacional& e : estacionales()) {
    SCOPED_TRACE(e.cls);
    // No dimension at all: the host would refuse it, but it is not asked.
    orm::Model* p = modelClass(e.cls).construct({{"hueco", Value(hueco("Techo"))}});
    // Emptied after construction, so the check below concerns the factor reads alone.
    host_->clearCalls();
    // On a roof all three factors are 1.0, that is, no correction, and this is decided before the
    // dimensions or the host come into play.
    EXPECT_EQ(familia(p).correctorFactorSolar(), 1.0);
    EXPECT_EQ(familia(p).correctorFactorSolarInvierno(), 1.0);
    EXPECT_EQ(familia(p).correctorFactorSolarVerano(), 1.0);
    EXPECT_TRUE(host_->calls().empty());
  }
  // Only the exact name is a roof.
  auto* voladizo = orm::make<model::Voladizo>({orm::arg(model::Proteccion::hueco, Value(hueco("techo")))});
  host_->clearCalls();
  // This overhang has no longitud or distancia either, but a reply set in advance is returned
  // without the fake host refusing the missing values. What counts is that it was asked once.
  host_->respondeSombra(FuncionSombra::Voladizos, 0.9);
  EXPECT_EQ(familia(voladizo).correctorFactorSolar(), 0.9);
  EXPECT_EQ(host_->calls().size(), 1u);
}

// Slats raise the host's pair by what they let through and reflect, without any limit.
TEST_F(ProteccionesTest, SlatsRaiseTheSeasonalFactorsByTransmissivityAndReflectivity) {
  // respuesta is the pair the host gives; invierno and verano are what the protection must make of
  // it.
  struct Caso {
    double transmisividad;
    double reflectividad;
    Value respuesta;
    double invierno;
    double verano;
  };
  // Each factor f becomes f + (1 - f) × (transmissivity + reflectivity). With 0.25 and 0.25, 0.5
  // gives 0.5 + 0.5 × 0.5 = 0.75 and 0.75 gives 0.875. With 0.75 and 0.75 the sum is 1.5 and 0.5
  // gives 1.25, above 1, since the result is not capped.
  const Caso casos[] = {
      {0.0, 0.0, Value::makeList({0.5, 0.75}), 0.5, 0.75},
      {0.25, 0.25, Value::makeList({0.5, 0.75}), 0.75, 0.875},
      {0.75, 0.75, Value::makeList({0.5, 0.75}), 1.25, 1.125},
      {0.5, 0.5, Value::makeList({0.3, 0.1}), 1.0, 1.0},
  };
  for (const char* cls : {"LamasHorizontales", "LamasVerticales"}) {
    const bool horizontales = std::string(cls) == "LamasHorizontales";
    for (const Caso& c : casos) {
      SCOPED_TRACE(std::string(cls) + " " + std::to_string(c.transmisividad));
      orm::Model* p = modelClass(cls).construct({{"hueco", Value(hueco("Sur"))},
                                                 orm::arg(model::Proteccion::angulo, 30.0),
                                                 orm::arg(model::Proteccion::transmisividad, c.transmisividad),
                                                 orm::arg(model::Proteccion::reflectividad, c.reflectividad)});
      // The two slat classes share the arithmetic but ask different host functions, so the reply
      // has to be set on the one that belongs to the class under test.
      host_->respondeSombra(
          horizontales ? FuncionSombra::LamasHorizontalesCalculos : FuncionSombra::LamasVerticalesCalculos,
          c.respuesta);
      // 0.2 matches no seasonal result in the table, so a single factor wrongly taken from the
      // pair, or wrongly raised, would be noticed.
      host_->respondeSombra(horizontales ? FuncionSombra::LamasHorizontales : FuncionSombra::LamasVerticales, 0.2);
      // The pair holds winter first and summer second, and the two seasonal reads must give the
      // same halves. The first three rows use fractions that binary numbers hold exactly, which
      // suits an exact comparison.
      EXPECT_EQ(familia(p).calculoCorrectorFactorSolarInviernoYVerano(), std::make_pair(c.invierno, c.verano));
      EXPECT_EQ(familia(p).correctorFactorSolarInvierno(), c.invierno);
      EXPECT_EQ(familia(p).correctorFactorSolarVerano(), c.verano);
      // The single factor is the host's alone.
      EXPECT_EQ(familia(p).correctorFactorSolar(), 0.2);
    }
  }
}

TEST_F(ProteccionesTest, HostAnswersThatAreNoFactorAndHostErrorsReachTheReader) {
  // All the dimensions are present, the height coming from the opening, so each failure below is
  // due to the host's reply and not to missing data.
  auto* voladizo = orm::make<model::Voladizo>({orm::arg(model::Proteccion::hueco, Value(hueco("Sur"))),
                                               orm::arg(model::Proteccion::longitud, 0.5),
                                               orm::arg(model::Proteccion::distancia, 0.1)});
  const model::Proteccion& f = familia(voladizo);
  // A pair must have exactly two items: neither a list of three nor, further down, a bare number
  // is accepted. A malformed reply is an internal error, because the user's data did not cause it.
  host_->respondeSombra(FuncionSombra::VoladizosCalculos, Value::makeList({1.0, 0.5, 0.2}));
  EXPECT_TRUE(
      fallaCon([&] { f.correctorFactorSolarVerano(); }, core::ErrorKind::Internal,
               "Factor_Sombra_Voladizos_Calculos answered [1.0, 0.5, 0.2], not a pair of winter and summer factors"));
  host_->respondeSombra(FuncionSombra::VoladizosCalculos, 0.5);
  EXPECT_TRUE(fallaCon([&] { f.correctorFactorSolarInvierno(); }, core::ErrorKind::Internal,
                       "Factor_Sombra_Voladizos_Calculos answered 0.5, not a pair of winter and summer factors"));
  // This sets the reply of the single function; the bad reply set for its twin does not affect it.
  host_->respondeSombra(FuncionSombra::Voladizos, "mucho");
  EXPECT_TRUE(fallaCon([&] { f.correctorFactorSolar(); }, core::ErrorKind::Internal,
                       "Factor_Sombra_Voladizos answered u'mucho', not a number"));
  // A number in a text is read.
  host_->respondeSombra(FuncionSombra::Voladizos, "0.25");
  EXPECT_EQ(f.correctorFactorSolar(), 0.25);

  // A light well in a roof still asks the host, unlike the overhangs, reveals and slats. That is
  // what lets the host's own error arise here, and its text must arrive unchanged.
  auto* lucernario = orm::make<model::Lucernario>({orm::arg(model::Proteccion::hueco, Value(hueco("Techo")))});
  host_->failOn("Factor_Sombra_Lucernarios", "the well is too deep");
  EXPECT_TRUE(
      fallaCon([&] { familia(lucernario).correctorFactorSolar(); }, core::ErrorKind::Internal, "the well is too deep"));
}

// With the stand-in host itself: a value the user never gave reaches it as no value, and it says so.
TEST_F(ProteccionesTest, StandInRefusesDimensionsNeverGiven) {
  // The length is given and the height is copied from the opening, so the distance is the one
  // argument missing and the message must name D.
  auto* voladizo = orm::make<model::Voladizo>(
      {orm::arg(model::Proteccion::hueco, Value(hueco("Sur"))), orm::arg(model::Proteccion::longitud, 0.5)});
  EXPECT_TRUE(fallaCon([&] { familia(voladizo).correctorFactorSolar(); }, core::ErrorKind::UserData,
                       "Factor_Sombra_Voladizos: el argumento «D» no tiene valor"));
  // The same record answers once the distance is set: the fields are read again at each call and
  // the earlier failure leaves no trace.
  voladizo->set(model::Proteccion::distancia, 0.1);
  const double f = familia(voladizo).correctorFactorSolar();
  // No reply was set, so the number is the fake host's own. Only its range is checked, strictly
  // between 0 and 1.
  EXPECT_GT(f, 0.0);
  EXPECT_LT(f, 1.0);
}

TEST_F(ProteccionesTest, ProtectionWithoutOpeningCannotAnswer) {
  // These are the kinds whose host call carries the orientation, which they can only get from an
  // opening.
  for (const char* cls : {"Toldo", "Voladizo", "Retranqueo", "LamasHorizontales", "LamasVerticales"}) {
    SCOPED_TRACE(cls);
    // The case and fabric are valid so that the awning cannot fail on its choices first; the other
    // kinds ignore names they do not have. Dimensions are missing too, yet the missing opening is
    // what must be reported.
    orm::Model* p = modelClass(cls).construct({{"tipo", "A"}, {"tipoTejido", "opaco"}});
    const std::string mensaje = std::string("La protección solar «") + cls + "» no está unida a ningún hueco";
    EXPECT_TRUE(fallaCon([&] { familia(p).correctorFactorSolar(); }, core::ErrorKind::UserData, mensaje));
    EXPECT_TRUE(fallaCon([&] { familia(p).correctorFactorSolarVerano(); }, core::ErrorKind::UserData, mensaje));
  }
}

TEST_F(ProteccionesTest, LightWellGivesOneFactorForEverySeasonWhateverTheOrientation) {
  for (const char* orientacion : {"Techo", "Norte", "Sur"}) {
    SCOPED_TRACE(orientacion);
    // The height and width are copied from the opening and only the depth is given. They reach the
    // host as x, y and z, in that order.
    auto* lucernario = orm::make<model::Lucernario>(
        {orm::arg(model::Proteccion::hueco, Value(hueco(orientacion))), orm::arg(model::Proteccion::profundidad, 0.6)});
    host_->clearCalls();
    const model::Proteccion& f = familia(lucernario);
    const double factor = f.correctorFactorSolar();
    EXPECT_GT(factor, 0.0);
    EXPECT_LT(factor, 1.0);
    // Exact equality is fair here because all three reads send the same arguments to the same
    // function.
    EXPECT_EQ(f.correctorFactorSolarInvierno(), factor);
    EXPECT_EQ(f.correctorFactorSolarVerano(), factor);
    const std::string llamada = "Factor_Sombra_Lucernarios x=1.5 y=1.2 z=0.6";
    // Three reads make three equal calls, so this kind keeps no reply either. No orientation is
    // sent, which is why the facing does not change the factor.
    EXPECT_EQ(host_->calls(), (std::vector<std::string>{llamada, llamada, llamada}));
    // Both angles are 0 for each of the three orientations tried, so they do not follow the
    // enclosure the opening is in.
    EXPECT_EQ(lucernario->anguloOrientacion(), 0.0);
    EXPECT_EQ(lucernario->anguloInclinacion(), 0.0);
  }
}

TEST_F(ProteccionesTest, OtherCorrectorElementGivesItsOwnFields) {
  // Only the winter value is given. Construction accepts that, and the gap is reported when the
  // summer factor is read.
  auto* otro = orm::make<model::OtroElementoCorrectorSolar>(
      {orm::arg(model::Proteccion::hueco, Value(hueco("Sur"))),
       orm::arg(model::Proteccion::Dados::correctorFactorSolarInvierno, 0.7)});
  const model::Proteccion& f = familia(otro);
  host_->clearCalls();
  // A caller must ask this before correctorFactorSolar: this kind has no single factor, and
  // reading it anyway throws an internal error, as checked below.
  EXPECT_FALSE(f.tieneCorrectorFactorSolar());
  EXPECT_EQ(f.correctorFactorSolarInvierno(), 0.7);
  EXPECT_TRUE(fallaCon([&] { f.correctorFactorSolarVerano(); }, core::ErrorKind::UserData,
                       "Falta el dato «Corrector factor solar verano»"));
  otro->set(model::Proteccion::Dados::correctorFactorSolarVerano, 0.5);
  EXPECT_EQ(f.correctorFactorSolarVerano(), 0.5);
  EXPECT_THROW(f.correctorFactorSolar(), core::InternalError);
  // Both seasonal factors come from the record's own fields, so the host is not asked at any
  // point.
  EXPECT_TRUE(host_->calls().empty());
  // These protections have neither opening nor values, so the answer depends on the kind and not
  // on whether a factor could be worked out now.
  for (const char* cls : {"Toldo", "Voladizo", "Lucernario"})
    EXPECT_TRUE(familia(modelClass(cls).construct()).tieneCorrectorFactorSolar()) << cls;
}

}  // namespace
}  // namespace modeltest
