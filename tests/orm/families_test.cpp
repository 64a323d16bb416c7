// Families of record classes: one C++ class holding the behaviour, its record classes rows of
// data (declaration and entry), handles that know their family, closed choices as enums, and
// checks with typed options.
#include <gmock/gmock.h>

#include <mutex>

#include "orm/test_classes.hpp"

namespace ormtest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using namespace orm;

enum class Regimen { Continuo, Intermitente };

}  // namespace
}  // namespace ormtest

template <>
struct orm::Choice<ormtest::Regimen> {
  static constexpr ChoiceEntry<ormtest::Regimen> entries[] = {{ormtest::Regimen::Continuo, "Continuo"},
                                                              {ormtest::Regimen::Intermitente, "Intermitente"}};
};

namespace ormtest {
namespace {

class Bomba;
class Sala;
// What tells the modes of a pump apart.
struct ModoBomba {
  std::string_view texto;
  double (*consumo)(const Bomba&);
};

class Bomba : public Record<Bomba> {
 public:
  using H = Of<Bomba>;
  static constexpr H::Real potencia{"potencia"};
  static constexpr H::Real horas{"horas"};
  static constexpr H::Choice<Regimen> regimen{"regimen"};

  explicit Bomba(Init init) : Record(std::move(init)) {
    if (const ModoBomba* m = cls().entry<ModoBomba>()) set(Bomba::modo, std::string(m->texto));
  }
  // Null for a pump of the base class, which has no mode.
  std::optional<double> consumoKWh() const {
    const ModoBomba* m = cls().entry<ModoBomba>();
    if (!m) return std::nullopt;
    return m->consumo(*this);
  }
  static constexpr H::Text modo{"modo"};
  static constexpr H::Link<Sala> sala{"sala"};
  // Given in the known mode, computed in the estimated one.
  static constexpr H::Real consumo{"consumo"};
};

// A family built on the pumps: its records have the pumps' members and their own.
class BombaDoble : public Record<BombaDoble, Bomba> {
 public:
  static constexpr Of<BombaDoble>::Int cuerpos{"cuerpos"};
  using Record::Record;
};

// Another family.
class Sala : public Record<Sala> {
 public:
  static constexpr Of<Sala>::Real superficie{"superficie"};
  static constexpr Of<Sala>::Computed<double> doble{"doble"};
  using Record::Record;
  Messages validadorSuperficie() const {
    return getOr(superficie, 0.0) > 100.0 ? Messages{"Demasiado grande"} : Messages{};
  }
  double calculaDoble() const { return 2 * getOr(superficie, 0.0); }
};

// A base of two families declares the member both have, once; each class gives it its own label.
class ConNombre : public Record<ConNombre> {
 public:
  static constexpr Of<ConNombre>::Text nombre{"nombre"};
  using Record::Record;
};
class Tubo : public Record<Tubo, ConNombre> {
 public:
  using Record::Record;
};
class Valvula : public Record<Valvula, ConNombre> {
 public:
  using Record::Record;
};

ORM_CLASS(BombaBase, Bomba);
ORM_CLASS(BombaConocida, Bomba);
ORM_CLASS(BombaEstimada, Bomba);
ORM_CLASS(BombaDobleEstimada, BombaDoble);
ORM_CLASS(SalaFam, Sala);
ORM_CLASS(TuboFam, Tubo);
ORM_CLASS(ValvulaFam, Valvula);
ORM_CLASS(ValvulaSinNombre, Valvula);

const ModoBomba kConocida{"Conocido", [](const Bomba& b) { return b.at(Bomba::potencia); }};
const ModoBomba kEstimada{"Estimado", [](const Bomba& b) { return b.at(Bomba::potencia) * b.at(Bomba::horas); }};

void BombaBase::schema(ClassBuilder& b) {
  b.registry()
      .field(Bomba::potencia, FloatField{.verbose_name = "Potencia", .min = 0.0})
      .field(Bomba::regimen, ChoiceField{.val = "Continuo", .verbose_name = "Régimen",
                                         .choices = Value::makeList({"Continuo", "Intermitente"})})
      .field(Bomba::modo, CharField{});
}
void BombaConocida::schema(ClassBuilder& b) {
  b.bases<BombaBase>()
      .entry(kConocida)
      .field(Bomba::consumo, FloatField{.verbose_name = "Consumo"})
      .link(Bomba::sala, ForeignKey{.model = "SalaFam"});
}
// The estimated mode relabels the power and adds the hours: the same handle, another label. It
// holds the known mode's link to the room as a plain attribute.
void BombaEstimada::schema(ClassBuilder& b) {
  b.bases<BombaBase>()
      .entry(kEstimada)
      .attribute(Bomba::sala)
      .field(Bomba::potencia, FloatField{.verbose_name = "Potencia media", .min = 0.0})
      .field(Bomba::horas, FloatField{.verbose_name = "Horas", .required = true})
      .computed(Bomba::consumo, [](const Model& m) { return *static_cast<const Bomba&>(m).consumoKWh(); });
}
void BombaDobleEstimada::schema(ClassBuilder& b) {
  b.bases<BombaEstimada>().field(BombaDoble::cuerpos, IntegerField{.val = 2});
}
// Hooks and computed members may be the family's own member functions.
void SalaFam::schema(ClassBuilder& b) {
  b.registry()
      .field(Sala::superficie, FloatField{})
      .hook(Sala::superficie, &Sala::validadorSuperficie)
      .computed(Sala::doble, &Sala::calculaDoble);
}

void TuboFam::schema(ClassBuilder& b) { b.registry().field(ConNombre::nombre, CharField{.verbose_name = "Tubo"}); }
void ValvulaFam::schema(ClassBuilder& b) {
  b.registry().field(ConNombre::nombre, CharField{.val = "V-1", .verbose_name = "Válvula"});
}
void ValvulaSinNombre::schema(ClassBuilder& b) { b.registry(); }

// What does not compile: a handle of another family on a record whose family is known. A family's
// handles work on the families built on it, handles of no family on any record.
template <class R, class H>
concept Lee = requires(const R& r, const H& h) { r.get(h); };
static_assert(Lee<Bomba, decltype(Bomba::potencia)>);
static_assert(Lee<BombaDoble, decltype(Bomba::potencia)>);
static_assert(Lee<BombaDoble, decltype(BombaDoble::cuerpos)>);
static_assert(!Lee<Bomba, decltype(BombaDoble::cuerpos)>);
static_assert(!Lee<Bomba, decltype(Sala::superficie)>);
static_assert(!Lee<Sala, decltype(Bomba::horas)>);
static_assert(Lee<Sala, decltype(Edificio::superficie)>);
static_assert(Lee<Model, decltype(Sala::superficie)>);  // the generic machinery reads any member
static_assert(Lee<Tubo, decltype(Tubo::nombre)>);       // a member of the families' common base
static_assert(!Lee<Sala, decltype(Tubo::nombre)>);
// A pointer to a class that is no record is written to links only: never read as a flag.
struct Interfaz {
  virtual ~Interfaz() = default;
};
template <class R, class H, class V>
concept Escribe = requires(R& r, const H& h, V v) { r.set(h, v); };
static_assert(Escribe<Bomba, decltype(Bomba::potencia), double>);
static_assert(!Escribe<Bomba, decltype(Bomba::potencia), Interfaz*>);
static_assert(!Escribe<Bomba, decltype(Bomba::potencia), Regimen>);
static_assert(Escribe<Bomba, decltype(Bomba::regimen), Regimen>);
static_assert(std::is_same_v<decltype(make<BombaEstimada>()), Bomba*>);
static_assert(std::is_same_v<decltype(make<BombaDobleEstimada>()), BombaDoble*>);

class FamiliesTest : public OrmTest {
 protected:
  static void SetUpTestSuite() {
    static std::once_flag once;
    std::call_once(once, [] {
      Module& m = module("tests.orm.familias");
      m.declare<BombaBase>();
      m.declare<BombaConocida>();
      m.declare<BombaEstimada>();
      m.declare<BombaDobleEstimada>();
      m.declare<SalaFam>();
      m.declare<TuboFam>();
      m.declare<ValvulaFam>();
      m.declare<ValvulaSinNombre>();
    });
  }
};

template <class E, class F>
std::string messageOf(F&& f) {
  try {
    f();
  } catch (const E& e) {
    return e.what();
  } catch (const std::exception& e) {
    return std::string("other kind: ") + e.what();
  }
  return "no exception";
}

TEST_F(FamiliesTest, EachRecordClassIsARowOfItsFamily) {
  Bomba* base = make<BombaBase>();
  Bomba* conocida = make<BombaConocida>({arg(Bomba::potencia, 2.0)});
  Bomba* estimada = make<BombaEstimada>({arg(Bomba::potencia, 2.0), arg(Bomba::horas, 10.0)});
  BombaDoble* doble = make<BombaDobleEstimada>({arg(Bomba::potencia, 1.0), arg(Bomba::horas, 3.0)});

  EXPECT_EQ(conocida->cls().name(), "BombaConocida");
  EXPECT_EQ(conocida->className(), "BombaConocida");
  // The lookup order is data, from the declared bases.
  std::vector<std::string> orden;
  for (const ClassInfo* c : doble->cls().mro()) orden.push_back(c->name());
  EXPECT_THAT(orden, ElementsAre("BombaDobleEstimada", "BombaEstimada", "BombaBase", "Model"));

  // The mode entry is found along the lookup order; the base class has none.
  EXPECT_EQ(base->consumoKWh(), std::nullopt);
  EXPECT_EQ(conocida->consumoKWh(), 2.0);
  EXPECT_EQ(estimada->consumoKWh(), 20.0);
  EXPECT_EQ(doble->consumoKWh(), 3.0);
  EXPECT_EQ(doble->get(BombaDoble::cuerpos), 2);
  EXPECT_EQ(estimada->get(Bomba::modo), "Estimado");

  // One handle, the class's own label; the registry is shared by the family's classes.
  EXPECT_EQ(conocida->label(Bomba::potencia), "Potencia");
  EXPECT_EQ(estimada->label(Bomba::potencia), "Potencia media");
  EXPECT_EQ(info<BombaBase>().objects().all()->size(), 4u);

  // A member some class of the family lacks stays an internal error naming both.
  EXPECT_EQ(messageOf<core::InternalError>([&] { (void)conocida->get(Bomba::horas); }),
            "BombaEstimada::horas is not a member of BombaConocida");

  // Records of a family class go through the generic machinery like any other.
  auto* copia = static_cast<Bomba*>(estimada->duplicar());
  EXPECT_EQ(copia->cls().name(), "BombaEstimada");
  EXPECT_EQ(copia->consumoKWh(), 20.0);
}

// Code holding a record of either family reads the member through the base. No one class owns the
// member, so a class lacking it is named alone.
TEST_F(FamiliesTest, AMemberOfACommonBaseIsDeclaredByEachFamilyWithItsOwnLabel) {
  Tubo* tubo = make<TuboFam>({arg(Tubo::nombre, "T-1")});
  Valvula* valvula = make<ValvulaFam>();
  for (ConNombre* r : std::initializer_list<ConNombre*>{tubo, valvula}) EXPECT_TRUE(r->get(ConNombre::nombre));
  EXPECT_EQ(tubo->get(ConNombre::nombre), "T-1");
  EXPECT_EQ(valvula->get(Valvula::nombre), "V-1");  // the class's own default
  EXPECT_EQ(tubo->label(ConNombre::nombre), "Tubo");
  EXPECT_EQ(valvula->label(ConNombre::nombre), "Válvula");
  EXPECT_EQ(ConNombre::nombre.owner(), nullptr);
  Valvula* sinNombre = make<ValvulaSinNombre>();
  EXPECT_FALSE(sinNombre->cls().declares(ConNombre::nombre));
  EXPECT_EQ(messageOf<core::InternalError>([&] { (void)sinNombre->get(ConNombre::nombre); }),
            "nombre is not a member of ValvulaSinNombre");
  // A class relabelling a member of its base keeps the base as the member's owner.
  EXPECT_EQ(Bomba::potencia.owner(), &info<BombaBase>());
}

TEST_F(FamiliesTest, ClosedChoicesReadAndWriteAsEnums) {
  Bomba* b = make<BombaConocida>();
  EXPECT_EQ(b->get(Bomba::regimen), Regimen::Continuo);  // the declared default, read as its enum
  b->set(Bomba::regimen, Regimen::Intermitente);
  EXPECT_EQ(b->value(Bomba::regimen), Value("Intermitente"));  // stored as its text
  EXPECT_EQ(b->get(Bomba::regimen), Regimen::Intermitente);
  b->set(Bomba::regimen, Value::bytes("Continuo"));  // host byte texts read as their characters
  EXPECT_EQ(b->get(Bomba::regimen), Regimen::Continuo);
  // A text outside the set is the user's data at fault.
  b->set(Bomba::regimen, "A ratos");
  EXPECT_EQ(messageOf<core::UserDataError>([&] { (void)b->get(Bomba::regimen); }),
            "El dato «Régimen» debe ser una de sus opciones y es «A ratos»");
  EXPECT_THAT(choiceTexts<Regimen>(), ElementsAre("Continuo", "Intermitente"));
  EXPECT_EQ(choiceList<Regimen>(), Value::makeList({"Continuo", "Intermitente"}));
}

TEST_F(FamiliesTest, LinksTakeRecordsOfTheirTarget) {
  Sala* s = make<SalaFam>();
  // A class with the link, and one that holds the same member as a plain attribute.
  for (Bomba* b : {make<BombaConocida>(), make<BombaEstimada>()}) {
    SCOPED_TRACE(b->cls().name());
    EXPECT_EQ(b->parent(Bomba::sala), nullptr);
    b->set(Bomba::sala, s);
    EXPECT_EQ(b->parent(Bomba::sala), s);
    b->set(Bomba::sala, nullptr);
    EXPECT_EQ(b->parent(Bomba::sala), nullptr);
  }
  EXPECT_EQ(info<BombaEstimada>().resolve(Bomba::sala).member->kind, Member::Kind::Attribute);
  EXPECT_EQ(info<BombaConocida>().resolve(Bomba::sala).member->kind, Member::Kind::Link);
}

TEST_F(FamiliesTest, HooksAndComputedMembersAreTheFamilysMemberFunctions) {
  Sala* s = make<SalaFam>({arg(Sala::superficie, 120.0)});
  EXPECT_THAT(s->getErroresDelDescriptor(Sala::superficie), ElementsAre("Demasiado grande"));
  EXPECT_EQ(s->get(Sala::doble), 240.0);
  s->set(Sala::superficie, 50.0);
  EXPECT_THAT(s->getErroresDelDescriptor(Sala::superficie), IsEmpty());
  EXPECT_EQ(s->value(Sala::doble), Value(100.0));
}

// One member: a field where it is given, computed where a mode computes it.
TEST_F(FamiliesTest, AMemberIsAFieldInOneClassAndComputedInAnother) {
  Bomba* conocida = make<BombaConocida>({arg(Bomba::consumo, 7.0)});
  Bomba* estimada = make<BombaEstimada>({arg(Bomba::potencia, 2.0), arg(Bomba::horas, 10.0)});
  EXPECT_EQ(conocida->get(Bomba::consumo), 7.0);
  EXPECT_EQ(estimada->get(Bomba::consumo), 20.0);
  estimada->set(Bomba::horas, 5.0);
  EXPECT_EQ(estimada->get(Bomba::consumo), 10.0);  // computed at every read
}

TEST_F(FamiliesTest, ChecksTakeTypedOptionsByHandle) {
  Bomba* b = make<BombaEstimada>({arg(Bomba::potencia, -1.0)});
  EXPECT_THAT(b->errores(Bomba::horas), ElementsAre("El campo es obligatorio"));
  EXPECT_THAT(b->errores(Bomba::horas, {.required = false}), IsEmpty());
  EXPECT_THAT(b->errores(Bomba::potencia, {.min = -5.0}), IsEmpty());
  EXPECT_THAT(b->errores(Bomba::potencia, {.noMin = true}), IsEmpty());  // the declared bound lifted
  EXPECT_EQ(b->errores(Bomba::potencia).size(), 1u);
  // The options are in force for one check only.
  EXPECT_EQ(b->errores(Bomba::potencia).size(), 1u);
  EXPECT_EQ(messageOf<core::InternalError>([&] { (void)b->errores(Bomba::potencia, {.max_length = 3}); }),
            "BombaEstimada::potencia has no check option 'max_length'");
  Bomba* conocida = make<BombaConocida>();
  EXPECT_EQ(messageOf<core::InternalError>([&] { (void)conocida->errores(Bomba::horas); }),
            "BombaEstimada::horas is not a member of BombaConocida");
}

}  // namespace
}  // namespace ormtest
