// The choice of the savings sheets: both trees as one table of what a set changes.
#include "caes/eleccion.hpp"

#include <gmock/gmock.h>

#include "caes/actuacion.hpp"
#include "caes/fichas.hpp"
#include "model_fixture.hpp"

namespace modeltest {
namespace {

using caes::Arbol;
using caes::Indicadores;

// Checks which savings sheets a set of improvement measures earns, first on the bare decision
// trees and then on a stored action. The table feeds each tree its flags and a function that gives
// the share of the envelope affected, and compares the sheet classes returned and whether the
// share was asked for. The last test builds a project without an envelope, where asking for the
// share fails, and checks that the action keeps the sheet it had.
class EleccionTest : public ModelTest {
 protected:
  // Hides the base's static function of the same name, which the test framework would then not
  // run, so it is called here.
  static void SetUpTestSuite() {
    ModelTest::SetUpTestSuite();
    caes::declareActuacion();
  }
};

// Flags, in Indicadores order: Canarias, aislamiento, huecos, instalaciones, termicasOIluminacion,
// calderaPorBombaDeCalor, solarTermicaACS, iluminacion.
struct Caso {
  const char* nombre;
  Arbol arbol;
  // A row writes its flags up to the last one that is true; the rest stay false. {false, true} is
  // insulation alone, outside Canarias.
  Indicadores i;
  double porcentaje;
  std::vector<std::string> fichas;
  // Whether the tree must ask for the share. In the table it does so exactly when the
  // installations flag is off.
  bool leePorcentaje;
};

constexpr Arbol R = Arbol::Residencial;
constexpr Arbol T = Arbol::Terciario;
// Every ordered comparison with NaN is false, so it is neither above 25 nor up to 25, and its row
// expects no sheet.
const double kNaN = std::nan("");

// The sheets are compared in order. With insulation and windows at 10 %, the residential tree
// gives RES020 alone, the tertiary one TER060 and then TER020.
const Caso kCasos[] = {
    // 25.0 belongs to the lower branch, 25.01 to the upper.
    {"insulation at 25.0", R, {false, true}, 25.0, {"Ficha_Res020_envolvente_reformaMenos25"}, true},
    {"insulation at 25.0, Canarias", R, {true, true}, 25.0, {"Ficha_Res021_envolvente_reformaMenos25"}, true},
    {"insulation at 25.01", R, {false, true}, 25.01, {"Ficha_Res010_envolvente_reformaMas25"}, true},
    {"insulation at 25.01, Canarias", R, {true, true}, 25.01, {"Ficha_Res011_envolvente_reformaMas25"}, true},
    {"windows above 25", R, {false, false, true}, 40.0, {"Ficha_Res010_envolvente_reformaMas25"}, true},
    {"windows up to 25", R, {false, false, true}, 10.0, {"Ficha_Res070_envolvente_renovacionHuecos"}, true},
    {"windows, Canarias", R, {true, false, true}, 10.0, {"Ficha_Res071_envolvente_renovacionHuecos"}, true},
    {"insulation and windows: insulation only", R, {false, true, true}, 10.0,
     {"Ficha_Res020_envolvente_reformaMenos25"}, true},
    {"nothing up to 25", R, {}, 10.0, {}, true},
    {"share not a number", R, {false, true}, kNaN, {}, true},
    {"nothing above 25 still gets RES010", R, {}, 30.0, {"Ficha_Res010_envolvente_reformaMas25"}, true},
    {"boiler, solar and lighting", R, {false, false, false, true, true, true, true, true}, 0.0,
     {"Ficha_Res060_instalacion_bombaDeCalor", "Ficha_Res030_instalacion_solarTermica",
      "Ficha_Ter030_instalacion_luminariasLED"},
     false},
    {"insulation and thermal changes: deep renovation", R, {false, true, false, true, true, true, true, true}, 0.0,
     {"Ficha_Res080_envolvente_rehabilitacionProfunda"}, false},
    {"insulation, installations without thermal change", R, {false, true, false, true}, 0.0, {}, false},
    // The tertiary tree.
    {"tertiary windows then insulation", T, {false, true, true}, 10.0,
     {"Ficha_Ter060_envolvente_renovacionHuecos", "Ficha_Ter020_envolvente_reformaMenos25"}, true},
    {"tertiary windows then insulation, Canarias", T, {true, true, true}, 10.0,
     {"Ficha_Ter061_envolvente_renovacionHuecos", "Ficha_Ter021_envolvente_reformaMenos25"}, true},
    {"tertiary above 25, Canarias", T, {true, true}, 25.01, {"Ficha_Ter011_envolvente_reformaMas25"}, true},
    {"tertiary above 25", T, {false, false, true}, 80.0, {"Ficha_Ter010_envolvente_reformaMas25"}, true},
    {"tertiary boiler only", T, {false, false, false, true, true, true}, 0.0, {}, false},
    {"tertiary boiler and insulation", T, {false, true, false, true, false, true}, 0.0,
     {"Ficha_Ter080_envolvente_rehabilitacionProfunda"}, false},
    {"tertiary lighting", T, {false, false, false, true, true, false, false, true}, 0.0,
     {"Ficha_Ter030_instalacion_luminariasLED"}, false},
    {"tertiary nothing", T, {}, 10.0, {}, true},
};

TEST_F(EleccionTest, TreesAsOneTable) {
  for (const Caso& c : kCasos) {
    SCOPED_TRACE(c.nombre);
    bool leido = false;
    // Records that it was called, so a tree that takes the share without needing it fails the row
    // even when its sheets are right. On a real project that needless call could throw.
    const auto porcentaje = [&] {
      leido = true;
      return c.porcentaje;
    };
    std::vector<std::string> nombres;
    for (const orm::ClassInfo* cls : caes::fichasQueCorresponden(c.arbol, c.i, porcentaje)) nombres.push_back(cls->name());
    EXPECT_EQ(nombres, c.fichas);
    EXPECT_EQ(leido, c.leePorcentaje);
  }
}

TEST_F(EleccionTest, ASetWithoutMeasuresGetsNoSheetAndARunReplacesTheEarlierOne) {
  auto* p = orm::make<model::Proyecto>();
  auto* c = orm::make<model::ConjuntoMedidaMejora>({orm::arg(model::ConjuntoMedidaMejora::nombre, "Vacío")});
  c->set(model::ConjuntoMedidaMejora::proyecto, p);
  auto* a = orm::make<caes::Actuacion>({orm::arg(caes::Actuacion::conjunto, c)});
  const Indicadores i = caes::indicadores(*c);
  EXPECT_FALSE(i.aislamiento || i.huecos || i.instalaciones);
  // A sheet of an earlier run goes, with its documents.
  caes::Ficha* anterior = static_cast<caes::Ficha*>(caes::Ficha_Res010_envolvente_reformaMas25::classInfo().construct());
  anterior->set(caes::Ficha::actuacion, a);
  // One sheet brings seven documents, so this also shows that no other sheet is stored yet.
  ASSERT_EQ(caes::Documento::classInfo().objects().all()->size(), 7u);
  // The project has no envelope: its share cannot be taken, and nothing changes.
  EXPECT_THROW(a->calculoTerciario(), core::UserDataError);
  // A run that removed the old sheets before taking the share would leave 0 here.
  EXPECT_EQ(a->listaFichas().size(), 1u);
}

}  // namespace
}  // namespace modeltest
