// What an opening derives: dimensions and area, glass and frame values of each mode, opening
// transmittance and summer solar factor, angles, combined protection correctors and the HE1 checks.
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "error_esperado.hpp"
#include "model/envolvente/cubiertas.hpp"
#include "model/envolvente/fachadas.hpp"
#include "model/envolvente/huecos.hpp"
#include "model/envolvente/protecciones.hpp"
#include "model/proyecto/proyecto.hpp"
#include "model_fixture.hpp"

namespace modeltest {
namespace {

using H = model::Hueco;
using K = model::Hueco;

// The helpers build the chain an opening reads from: a project carrying zone and kind of check, a
// facade carrying the orientation, and the opening linked to both. They return raw pointers to
// records made through orm::make, and the tests do not free them with delete.
class HuecosCalculosTest : public ModelTest {
 protected:
  // Without arguments this is a new building in zone D3. Tests about zones or applicability pass
  // their own texts, and unknown ones such as "Z9" are accepted here, so a bad zone only shows
  // when a calculation needs it.
  model::Proyecto* proyecto(const char* HE1 = "D3", const char* tipoComprobacion = "edificioNuevo") {
    auto* p = orm::make<model::Proyecto>();
    p->set(model::Proyecto::HE1, HE1);
    p->set(model::Proyecto::CTE2020_tipoComprobacion, tipoComprobacion);
    return p;
  }
  // The orientation is taken as plain text and is not checked here, which lets the angle test pass
  // "norte" or an empty text.
  orm::Model* fachada(model::Proyecto* p, const char* orientacion) {
    auto* f = orm::make<model::FachadaExteriorConocida>(
        {orm::arg(model::Cerramiento::proyecto, p), orm::arg(model::Cerramiento::nombre, "Fachada")});
    f->set(model::Cerramiento::orientacion, orientacion);
    return f;
  }
  // A known window in a south facade of a project in zone D3.
  model::Hueco* conocido(double U, double g, double Um, double porcMarco, bool doble = false) {
    // Each call makes its own project and facade, so two windows built here share no state.
    // porcMarco is a percentage from 0 to 100, not a fraction. No area or dimension is given, and
    // construction accepts that.
    auto* p = proyecto();
    return orm::make<model::HuecoConocido>({orm::arg(H::proyecto, p), orm::arg(H::cerramiento, fachada(p, "Sur")),
                                            orm::arg(H::nombre, "Ventana"), orm::arg(K::UvidrioConocido, U),
                                            orm::arg(K::GvidrioConocido, g), orm::arg(K::UmarcoConocido, Um),
                                            orm::arg(H::porcMarco, porcMarco), orm::arg(H::tieneDobleVentana, doble)});
  }
  // Gives const access to the calculations from any record pointer. The result of the conversion
  // is dereferenced unchecked, so pass only openings.
  static const model::Hueco& f(const orm::Model* h) { return *orm::as<model::Hueco>(h); }
};

TEST_F(HuecosCalculosTest, ConstructionSettlesTheAreaFromTheDimensions) {
  // Expected results are Values rather than doubles so that a row can expect a field to be unset,
  // written Value().
  struct Row {
    const char* que;
    Kwargs kw;
    Value superficie;
    Value longitud;
    Value multiplicador;
  };
  // The area is length × height × multiplier, and a missing multiplier becomes 1. So 2.0 × 1.5 × 1
  // gives 3.0, and 2.0 × 1.0 × 3 gives 6.0 even though 10.0 was passed. Text is stored as a
  // number, with surrounding spaces ignored. A side of 0 remains stored as 0 although it does not
  // take part in the area.
  const Row rows[] = {
      {"length and height", {orm::arg(H::longitud, 2.0), orm::arg(H::altura, 1.5)}, 3.0, 2.0, 1.0},
      {"the product wins over a given area",
       {orm::arg(H::longitud, 2.0), orm::arg(H::altura, 1.0), orm::arg(H::multiplicador, 3.0),
        orm::arg(H::superficie, 10.0)},
       6.0,
       2.0,
       3.0},
      {"an area alone, as text", {orm::arg(H::superficie, "4.25")}, 4.25, Value(), 1.0},
      {"numbers given as text", {orm::arg(H::longitud, " 1.5 "), orm::arg(H::altura, "2")}, 3.0, 1.5, 1.0},
      // A side of 0 is none, as the host writes it: the area given stands.
      {"sides of 0 beside an area",
       {orm::arg(H::longitud, 0.0), orm::arg(H::altura, 0.0), orm::arg(H::superficie, 1.8)},
       1.8,
       0.0,
       1.0},
      {"one side of 0 beside an area",
       {orm::arg(H::longitud, 1.2), orm::arg(H::altura, 0.0), orm::arg(H::superficie, 1.8)},
       1.8,
       1.2,
       1.0},
      {"sides of 0 and no area", {orm::arg(H::longitud, 0.0), orm::arg(H::altura, 0.0)}, 0.0, 0.0, 1.0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.que);
    auto* h = orm::make<model::HuecoConocido>(row.kw);
    EXPECT_EQ(h->value(H::superficie), row.superficie);
    EXPECT_EQ(h->value(H::longitud), row.longitud);
    EXPECT_EQ(h->value(H::multiplicador), row.multiplicador);
  }
  // A threshold given at construction is not kept: only copies carry one over.
  auto* h = orm::make<model::HuecoEstimado>({orm::arg(H::umbralActivacionProteccionSolar, 300.0)});
  EXPECT_EQ(h->value(H::umbralActivacionProteccionSolar), Value());
}

TEST_F(HuecosCalculosTest, ConstructionRefusesANumberItCannotRead) {
  struct Row {
    Value superficie;
    const char* mensaje;
  };
  // A missing value and an empty text get different messages: the first is reported as absent, the
  // second as something that is not a number. Passing an unset area explicitly is refused, while
  // leaving the argument out, as the fixture's helper does, is not.
  const Row rows[] = {
      {"4,25", "El dato «Superficie [m²]» debe ser un número y es '4,25'"},
      {Value(), "Falta el dato «Superficie [m²]»"},
      {"", "El dato «Superficie [m²]» debe ser un número y es ''"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.mensaje);
    // Counted inside the loop, just before each failing construction, so the comparison afterwards
    // concerns that one attempt alone.
    const std::size_t antes = orm::objects<model::Hueco>().all()->size();
    EXPECT_TRUE(fallaCon([&] { orm::make<model::HuecoConocido>({orm::arg(H::superficie, row.superficie)}); },
                         core::ErrorKind::UserData, row.mensaje));
    // The half-made record is not left in the registry.
    EXPECT_EQ(orm::objects<model::Hueco>().all()->size(), antes);
  }
}

TEST_F(HuecosCalculosTest, DimensionsKeepWhatDoesNotReadAndHostTextsTakeADecimalComma) {
  auto* h = orm::make<model::HuecoConocido>({orm::arg(H::longitud, 2.0), orm::arg(H::altura, 1.0)});
  // The arguments are length, height, multiplier and area, in that order. Four empty texts replace
  // nothing, so the area stays at 2.0 × 1.0 × 1.
  h->importarDimensiones("", "", "", "");
  EXPECT_EQ(h->value(H::superficie), Value(2.0));
  // The model's own values are point-only: the old length stays and the product wins over 7.
  h->importarDimensiones("2,5", "", "", "7");
  // "2,5" does not read as a number without the host flag, and the failure is silent: the length
  // stays 2.0 and no error is raised.
  EXPECT_EQ(h->value(H::longitud), Value(2.0));
  EXPECT_EQ(h->value(H::superficie), Value(2.0));
  // The host's texts may carry a decimal comma.
  h->importarDimensiones(Value::bytes("2,5"), Value::bytes("1,2"), Value::bytes("1.0"), Value::bytes(""), true);
  // With the final flag the commas are read: 2.5 × 1.2 × 1.0 gives 3.0. The comparison allows for
  // rounding because the area is a floating-point product.
  EXPECT_DOUBLE_EQ(h->at(H::superficie), 3.0);
  EXPECT_EQ(h->value(H::longitud), Value(2.5));
}

TEST_F(HuecosCalculosTest, AreaIsCheckedOnlyWhenTheDimensionsDoNotGiveIt) {
  struct Row {
    const char* que;
    Kwargs kw;
    orm::Messages mensajes;
  };
  // An empty message list means the field passes. The multiplier defaults to 1, so length and
  // height are enough to skip the check. Without a height there is no product, and the area must
  // then be present and not negative.
  const Row rows[] = {
      {"all three dimensions", {orm::arg(H::longitud, 1.0), orm::arg(H::altura, 1.0)}, {}},
      {"no height and no area", {orm::arg(H::longitud, 1.0)}, {"El campo es obligatorio"}},
      {"no height, an area", {orm::arg(H::longitud, 1.0), orm::arg(H::superficie, 2.0)}, {}},
      {"no height, a negative area",
       {orm::arg(H::longitud, 1.0), orm::arg(H::superficie, -2.0)},
       {"El valor debe ser superior o igual a 0.0"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.que);
    auto* h = orm::make<model::HuecoConocido>(row.kw);
    EXPECT_EQ(h->getErroresDelDescriptor(H::superficie.name()), row.mensajes);
  }
  // A record whose dimensions give the area passes even with the area unset afterwards.
  auto* h = orm::make<model::HuecoConocido>({orm::arg(H::longitud, 1.0), orm::arg(H::altura, 1.0)});
  // Clearing the area after construction separates the two paths: a validator that looked at the
  // field would report it as mandatory, while one that sees 1.0 × 1.0 has nothing to ask for.
  h->set(H::superficie, Value());
  EXPECT_EQ(h->validadorSuperficie(), orm::Messages{});
}

TEST_F(HuecosCalculosTest, KnownValuesGoThroughTheFrameShareAndDoubleWindowRules) {
  struct Row {
    const char* que;
    double porcMarco;
    bool doble;
    double Uvidrio, Gvidrio, Umarco;
  };
  // U 2.0, g 0.6, frame 5.7: a double window gives 1/(1/2 + 0.18), 0.6 × 0.82 and 1/(1/5.7 + 0.18).
  const Row rows[] = {
      {"plain", 25.0, false, 2.0, 0.6, 5.7},
      {"double window", 25.0, true, 1.0 / 0.68, 0.492, 1.0 / (1.0 / 5.7 + 0.18)},
      {"all frame", 100.0, false, 0.0, 0.0, 5.7},
      {"all frame, double window", 100.0, true, 0.0, 0.0, 1.0 / (1.0 / 5.7 + 0.18)},
      {"almost all frame", 99.9, false, 2.0, 0.6, 5.7},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.que);
    auto* h = conocido(2.0, 0.6, 5.7, row.porcMarco, row.doble);
    EXPECT_NEAR(f(h).Uvidrio(), row.Uvidrio, 1e-12);
    EXPECT_NEAR(f(h).Gvidrio(), row.Gvidrio, 1e-12);
    EXPECT_NEAR(f(h).Umarco(), row.Umarco, 1e-12);
  }
  // The zeroing has no counterpart for the frame: with a frame share of 0 its value is still
  // worked out, 1 / (1/5.7 + 0.18) = 2.8134.
  EXPECT_NEAR(f(conocido(2.0, 0.6, 5.7, 0.0, true)).Umarco(), 2.813425, 1e-6);
}

TEST_F(HuecosCalculosTest, ADoubleWindowOnAZeroTransmittanceNamesTheOpening) {
  // The double window formula divides by the transmittance, so a zero has to become a user error
  // that names the opening instead of an infinite intermediate value. Glass and frame are tested
  // apart, each with the other value valid, because each has its own message.
  auto* vidrio = conocido(0.0, 0.6, 5.7, 25.0, true);
  EXPECT_TRUE(
      fallaCon([&] { f(vidrio).Uvidrio(); }, core::ErrorKind::UserData,
               "No se puede calcular la doble ventana del hueco «Ventana»: la transmitancia del vidrio es nula"));
  auto* marco = conocido(2.0, 0.6, 0.0, 25.0, true);
  EXPECT_TRUE(
      fallaCon([&] { f(marco).Umarco(); }, core::ErrorKind::UserData,
               "No se puede calcular la doble ventana del hueco «Ventana»: la transmitancia del marco es nula"));
  // Without a double window a zero is a value like any other.
  EXPECT_EQ(f(conocido(0.0, 0.6, 0.0, 25.0)).Umarco(), 0.0);
}

TEST_F(HuecosCalculosTest, EstimatedModesAskTheHostTableEveryTime) {
  HostFalso& host = instalarHostFalso();
  struct Row {
    const char* que;
    model::Hueco* hueco;
    std::vector<std::string> llamadas;
    double Uhueco;
  };
  auto* ventana = orm::make<model::HuecoEstimado>({orm::arg(model::Hueco::tipoVidrio, "Doble"),
                                                   orm::arg(model::Hueco::tipoMarco, "Metálico sin RPT"),
                                                   orm::arg(H::porcMarco, 25.0)});
  // A door is all frame: its glass is not looked up, and its glass type is the empty text.
  auto* puerta =
      orm::make<model::PuertaEstimada>({orm::arg(model::Hueco::tipoMarco, "Madera"), orm::arg(H::porcMarco, 100.0)});
  // With a frame share below 100 the glass is looked up as well, still with an empty glass type,
  // so this door makes two calls where the all-frame door makes one.
  auto* puertaAcristalada =
      orm::make<model::PuertaEstimada>({orm::arg(model::Hueco::tipoMarco, "PVC"), orm::arg(H::porcMarco, 50.0)});
  // The window's call appears twice because glass and frame each ask the table for the same pair;
  // nothing is remembered between them. Its result is 2.475 + 1.425 = 3.9. Caching the lookup
  // would change these call lists.
  const Row rows[] = {
      // Glass 3.3 and frame 5.7 of the stand-in's table: 3.3 × 0.75 + 5.7 × 0.25.
      {"window",
       ventana,
       {"tablasValores Hueco Doble|Metálico sin RPT", "tablasValores Hueco Doble|Metálico sin RPT"},
       3.3 * 0.75 + 5.7 * 0.25},
      {"door", puerta, {"tablasValores Hueco |Madera"}, 2.2},
      {"door with glass", puertaAcristalada, {"tablasValores Hueco |PVC", "tablasValores Hueco |PVC"}, 1.1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.que);
    // Clearing the log first leaves only the calls made by this row's calculation, so the order
    // here is clear, calculate, compare.
    host.clearCalls();
    EXPECT_DOUBLE_EQ(row.hueco->Uhueco(), row.Uhueco);
    EXPECT_EQ(host.calls(), row.llamadas);
  }
  // A type outside the table is the user's data.
  ventana->set(model::Hueco::tipoMarco, "Aluminio");
  EXPECT_TRUE(fallaCon([&] { f(ventana).Umarco(); }, core::ErrorKind::UserData,
                       "El tipo de marco «Aluminio» no está en la tabla de valores de huecos"));
  // A window without a glass type is refused with its own message, unlike the doors above, for
  // which the missing type goes to the table as empty text.
  EXPECT_TRUE(fallaCon([&] { f(orm::make<model::HuecoEstimado>()).Uvidrio(); }, core::ErrorKind::UserData,
                       "Falta el dato «Tipo de vidrio»"));
}

TEST_F(HuecosCalculosTest, TransmittanceAndSummerSolarFactorFollowTheFrameShare) {
  struct Row {
    double porcMarco;
    double Uhueco;
    double factorSolar;  // no protection, frame absorptance 0.5
  };
  // Glass 3.3 and g 0.8, frame 4.0: U = Ug(1 − FM) + Um·FM; g = (1 − FM)·g + FM·0.04·Um·α.
  const Row rows[] = {
      {25.0, 3.475, 0.75 * 0.8 + 0.25 * 0.04 * 4.0 * 0.5},
      {0.0, 3.3, 0.8},
      {100.0, 4.0, 0.04 * 4.0 * 0.5},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.porcMarco);
    auto* h = conocido(3.3, 0.8, 4.0, row.porcMarco);
    h->set(H::absortividad, 0.5);
    EXPECT_NEAR(h->Uhueco(), row.Uhueco, 1e-12);
    // The weighting the glazing panel shows for a glass and a frame of the catalogue.
    EXPECT_NEAR(model::transmitanciaHueco(3.3, 4.0, row.porcMarco), row.Uhueco, 1e-12);
    EXPECT_NEAR(h->factorSolarHuecoVerano(), row.factorSolar, 1e-12);
    // The same through the records' computed attributes.
    EXPECT_EQ(h->get(H::Calculados::Uhueco), h->Uhueco());
    EXPECT_EQ(h->get(model::Hueco::Calculados::Umarco), 4.0);
  }
  // A summer corrector of 0.5 halves it: 0.5 × (0.6 + 0.02).
  auto* h = conocido(3.3, 0.8, 4.0, 25.0);
  h->set(H::absortividad, 0.5);
  // Winter and summer correctors differ on purpose of the check: taking the winter one would give
  // 0.9 × 0.62 = 0.558. The summer one multiplies the whole factor, frame part included; applied
  // to the glass alone it would give 0.32. The protection takes effect through its link to the
  // opening.
  auto* otro = orm::make<model::OtroElementoCorrectorSolar>();
  otro->set(model::Proteccion::Dados::correctorFactorSolarInvierno, 0.9);
  otro->set(model::Proteccion::Dados::correctorFactorSolarVerano, 0.5);
  otro->set(model::Proteccion::hueco, orm::as<model::Hueco>(h));
  EXPECT_NEAR(h->factorSolarHuecoVerano(), 0.31, 1e-12);
}

TEST_F(HuecosCalculosTest, AnglesFollowTheHostsSolarModel) {
  struct Row {
    const char* orientacion;
    double grados;
  };
  // Degrees count from south, negative towards the east and positive towards the west. The steps
  // are uneven (30, 60, then 135), so the angles cannot be computed from the compass point. Names
  // are case-sensitive, and an unknown or empty one falls back to 0, the same as south.
  const Row rows[] = {{"Norte", 180}, {"Sur", 0},  {"Este", -60}, {"Oeste", 60}, {"SO", 30},
                      {"SE", -30},    {"NO", 135}, {"NE", -135},  {"norte", 0},  {"", 0}};
  auto* p = proyecto();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.orientacion);
    auto* h = orm::make<model::HuecoConocido>({orm::arg(H::cerramiento, fachada(p, row.orientacion))});
    EXPECT_DOUBLE_EQ(h->anguloOrientacion(), row.grados * std::numbers::pi / 180.0);
    // The inclination of an opening in a facade is a right angle whatever the orientation,
    // including the unrecognised ones.
    EXPECT_DOUBLE_EQ(h->anguloInclinacion(), std::numbers::pi / 2);
  }
  auto* cubierta = orm::make<model::CubiertaExteriorConocida>();
  // A roof opening reports 0 without needing an orientation, so 0 alone does not tell a skylight
  // from a south window.
  auto* lucernario = orm::make<model::HuecoConocido>({orm::arg(H::cerramiento, cubierta)});
  EXPECT_EQ(lucernario->anguloOrientacion(), 0.0);
}

// The July irradiation of the opening's zone and orientation: the islands' climate for a project
// in a Canary province, the horizontal's for a roof opening.
TEST_F(HuecosCalculosTest, JulyIrradiationByZoneOrientationAndProvince) {
  struct Row {
    const char* HE1;
    const char* provincia;
    bool enCubierta;
    double kWh;
  };
  // The first two rows share zone C3 and orientation and differ only in province: 89.82 against
  // 56.61. The third, on a roof, gives 219.93.
  const Row rows[] = {{"C3", "Madrid", false, 44.2 + 45.62},
                      {"C3", "Las Palmas", false, 11.85 + 44.76},
                      {"D3", "Madrid", true, 188.25 + 31.68}};
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.HE1) + " " + row.provincia);
    auto* p = proyecto(row.HE1);
    p->set(model::Proyecto::provincia, row.provincia);
    orm::Model* elemento =
        row.enCubierta ? static_cast<orm::Model*>(orm::make<model::CubiertaExteriorConocida>()) : fachada(p, "Sur");
    // The project is linked to the opening itself. The roof above is made without one, so zone and
    // province have to be reached through this link.
    auto* h = orm::make<model::HuecoConocido>({orm::arg(H::proyecto, p), orm::arg(H::cerramiento, elemento)});
    EXPECT_NEAR(h->get(H::Calculados::irradiacionSolarMesJulio), row.kWh, 1e-9);
  }
  auto* p = proyecto("Z9");
  auto* h = orm::make<model::HuecoConocido>({orm::arg(H::proyecto, p), orm::arg(H::cerramiento, fachada(p, "Sur"))});
  // A zone that is not recognised raises a user data error; it does not count as an irradiation of
  // 0.
  EXPECT_THROW((void)h->get(H::Calculados::irradiacionSolarMesJulio), core::UserDataError);
}

// Needs no fixture, because the function combines plain values and touches no records.
TEST(CombinaCorrectores, ProductsForWinterAndTheCodeAndTheSmallestForSummer) {
  using C = model::CorrectoresProteccion;
  struct Row {
    const char* que;
    std::vector<C> porTipo;
    double cte, invierno, verano;
  };
  // Each list has seven entries, one per kind of protection, holding the code, winter and summer
  // parts in that order; an empty part counts as 1. Overhang and slats multiply to 0.9 × 0.8 =
  // 0.72 for the code and winter, but summer takes the smaller of 0.9 and 0.7, not their product
  // 0.63. With 1.2 alone the products keep 1.2, while the summer minimum meets the 1 of the absent
  // kinds and gives 1.0.
  const Row rows[] = {
      {"no protection", {C{}, C{}, C{}, C{}, C{}, C{}, C{}}, 1.0, 1.0, 1.0},
      {"an awning alone (no winter part)", {C{}, C{}, C{}, C{}, C{0.8, {}, 0.8}, C{}, C{}}, 0.8, 1.0, 0.8},
      {"overhang and vertical slats",
       {C{0.9, 0.9, 0.9}, C{}, C{}, C{0.8, 0.8, 0.7}, C{}, C{}, C{}},
       0.9 * 0.8,
       0.72,
       0.7},
      {"another corrector alone (no code part)", {C{}, C{}, C{}, C{}, C{}, C{}, C{{}, 0.6, 0.5}}, 1.0, 0.6, 0.5},
      {"a summer value above 1 gives way to an absent kind",
       {C{1.2, 1.2, 1.2}, C{}, C{}, C{}, C{}, C{}, C{}},
       1.2,
       1.2,
       1.0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.que);
    const model::CorrectoresCombinados c = model::combinaCorrectores(row.porTipo);
    EXPECT_DOUBLE_EQ(c.cte, row.cte);
    EXPECT_DOUBLE_EQ(c.invierno, row.invierno);
    EXPECT_DOUBLE_EQ(c.verano, row.verano);
  }
}

TEST_F(HuecosCalculosTest, ProtectionsAreSeenInTheirFixedOrderAndCountedForTheHost) {
  auto* p = proyecto();
  auto* cubierta = orm::make<model::CubiertaExteriorConocida>();
  auto* lucernario = orm::make<model::HuecoConocido>({orm::arg(H::proyecto, p), orm::arg(H::cerramiento, cubierta)});
  EXPECT_FALSE(lucernario->tieneElementosProteccionSolar());
  // With no protections the corrector is the neutral 1, so it can be multiplied in
  // unconditionally.
  EXPECT_EQ(lucernario->correctorFactorSolarVerano(), 1.0);

  // Attached in reverse order, listed in the fixed one.
  auto* otro = orm::make<model::OtroElementoCorrectorSolar>();
  otro->set(model::Proteccion::Dados::correctorFactorSolarInvierno, 0.6);
  otro->set(model::Proteccion::Dados::correctorFactorSolarVerano, 0.5);
  otro->set(model::Proteccion::hueco, orm::as<model::Hueco>(lucernario));
  // This kind has no code part, so the code corrector stays at 1 while winter and summer take the
  // values given. The three are read before the overhang is attached, so they depend on this
  // protection alone.
  EXPECT_DOUBLE_EQ(lucernario->correctorFactorSolar(), 1.0);
  EXPECT_DOUBLE_EQ(lucernario->correctorFactorSolarInvierno(), 0.6);
  EXPECT_DOUBLE_EQ(lucernario->correctorFactorSolarVerano(), 0.5);
  auto* voladizo = orm::make<model::Voladizo>();
  voladizo->set(model::Proteccion::hueco, orm::as<model::Hueco>(lucernario));
  // The comparison is by pointer, so the list must hold these very records, with the overhang
  // first although it was attached last.
  EXPECT_EQ(lucernario->elementosProteccionSolar(), (std::vector<model::Proteccion*>{voladizo, otro}));
  EXPECT_TRUE(lucernario->tieneElementosProteccionSolar());
  EXPECT_TRUE(lucernario->tieneElementosProteccionSolarParaExportacionAAplicacionTarvo());
  // An overhang alone does not count for the host on a roof.
  otro->delete_();
  // Deleting the record is enough to take it off the opening's list; nothing is called on the
  // opening itself. The pointer to the deleted protection is not used again.
  EXPECT_EQ(lucernario->elementosProteccionSolar(), (std::vector<model::Proteccion*>{voladizo}));
  EXPECT_TRUE(lucernario->tieneElementosProteccionSolar());
  EXPECT_FALSE(lucernario->tieneElementosProteccionSolarParaExportacionAAplicacionTarvo());
}

TEST_F(HuecosCalculosTest, HE1TransmittanceLimitByWinterZoneAndFrameShare) {
  struct Row {
    const char* HE1;
    double porcMarco;
    double limite;
  };
  // The letter part of the zone selects the limit and the digit plays no part. A frame share above
  // 50 gives 5.7 instead; the boundary is strict, since B3 at exactly 50 still gets 2.3 and at
  // 50.5 gets 5.7. The share is decided first, which is why Z9 with 60 % frame has a limit
  // although it has no winter letter.
  const Row rows[] = {{"alpha3", 25, 3.2}, {"A3", 25, 2.7}, {"B3", 50, 2.3}, {"B3", 50.5, 5.7},
                      {"C2", 25, 2.1},     {"D3", 25, 1.8}, {"E1", 25, 1.8}, {"Z9", 60, 5.7}};
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.HE1) + " " + std::to_string(row.porcMarco));
    auto* p = proyecto(row.HE1);
    auto* h = orm::make<model::HuecoConocido>(
        {orm::arg(H::proyecto, p), orm::arg(H::porcMarco, row.porcMarco), orm::arg(H::nombre, "Ventana")});
    EXPECT_EQ(h->getCTE2020_HE1_ULimite(), row.limite);
  }
  // The same zone at 25 % frame does need the letter, so here the missing one becomes an error
  // naming the opening.
  auto* h = orm::make<model::HuecoConocido>(
      {orm::arg(H::proyecto, proyecto("Z9")), orm::arg(H::porcMarco, 25.0), orm::arg(H::nombre, "Ventana")});
  EXPECT_TRUE(fallaCon([&] { h->getCTE2020_HE1_ULimite(); }, core::ErrorKind::UserData,
                       "No hay transmitancia límite para el hueco «Ventana»: el proyecto no tiene zona climática de "
                       "invierno"));
}

TEST_F(HuecosCalculosTest, HE1ChecksDecideApplicabilityFirst) {
  struct Row {
    const char* que;
    const char* HE1;
    const char* tipoComprobacion;
    bool modificado;
    bool modificadoPermeabilidad;
    double permeabilidad;
    Value ULimite, cumpleU, permeabilidadLimite, cumplePermeabilidad;
  };
  // A window of U 1.8 exactly (glass 1.8, no frame).
  const Row rows[] = {
      {"new building, limit met exactly", "D3", "edificioNuevo", false, false, 9.0, 1.8, true, 9.0, true},
      {"new building, zone B", "B3", "edificioNuevo", true, true, 27.0, 2.3, true, 27.0, true},
      {"zone C, permeability above", "C2", "ampliacionMas10", true, true, 9.5, 2.1, true, 9.0, false},
      {"renovation, opening left alone", "D3", "reformaMenos25Envolvente", false, false, 50.0, Value(), Value(),
       Value(), Value()},
      {"renovation, only the window changed", "D3", "reformaMas25Envolvente", true, false, 50.0, 1.8, true, Value(),
       Value()},
      // An exempt opening needs no winter letter; one the check applies to gets a false verdict
      // for permeability without a limit.
      {"renovation, no winter letter, exempt", "Z9", "reformaMas25Envolvente", false, true, 9.0, Value(), Value(),
       Value(), false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.que);
    auto* p = proyecto(row.HE1, row.tipoComprobacion);
    // A frame share of 0 gives the frame no weight, so the opening's transmittance is the glass's
    // 1.8 and no frame value has to be supplied.
    auto* h = orm::make<model::HuecoConocido>({orm::arg(H::proyecto, p), orm::arg(H::cerramiento, fachada(p, "Sur")),
                                               orm::arg(H::nombre, "Ventana"), orm::arg(K::UvidrioConocido, 1.8),
                                               orm::arg(K::GvidrioConocido, 0.6), orm::arg(H::porcMarco, 0.0),
                                               orm::arg(H::permeabilidad, row.permeabilidad)});
    // The flags must be set before the two calculations, which read them and leave limit and
    // verdict in the record's fields, where the comparisons below find them.
    h->set(H::CTE2020_HE1_modificado, row.modificado);
    h->set(H::CTE2020_HE1_modificadoPermeabilidad, row.modificadoPermeabilidad);
    h->calculoCumple_CTE2020_HE1_Ulimite();
    h->calculoCumple_CTE2020_HE1_permeabilidadAire();
    EXPECT_EQ(h->value(H::CTE2020_HE1_ULimite), row.ULimite);
    EXPECT_EQ(h->value(H::CTE2020_cumpleHE1_ULimite), row.cumpleU);
    EXPECT_EQ(h->value(H::CTE2020_HE1_permeabilidadAireLimite), row.permeabilidadLimite);
    EXPECT_EQ(h->value(H::CTE2020_cumpleHE1_permeabilidadAire), row.cumplePermeabilidad);
  }
}

TEST_F(HuecosCalculosTest, TextFormIsClassNameAndIdInAscii) {
  auto* h = orm::make<model::HuecoEstimado>({orm::arg(H::nombre, "Ventana baño")});
  // The ñ is dropped, not replaced by an n, so the name shortens to "Ventana bao". The prefix is
  // the concrete class, not the common base of the openings.
  EXPECT_EQ(h->repr(), "HuecoEstimado: Ventana bao (" + std::to_string(h->id()) + ")");
}

}  // namespace
}  // namespace modeltest
