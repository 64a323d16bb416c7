// The rated building's figures: the host's name of each key, and the one reader of a results object
// on small hand-made ones.
#include "tarvo/cifras.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/errors.hpp"
#include "error_esperado.hpp"
#include "tarvo/host.hpp"

namespace {

using core::Value;
using modeltest::fallaCon;
using tarvo::Cifra;
using tarvo::Combustible;
using tarvo::Graduada;
using tarvo::Indicador;
using tarvo::Limite;
using tarvo::Servicio;

// With no attributes given, the object is empty, so each test sets what it is about and leaves the
// other figures missing. It is shared rather than returned by value because one test wraps it as
// an ObjectPtr inside a Value.
std::shared_ptr<core::HostObject> objeto(std::initializer_list<std::pair<std::string, Value>> atributos = {}) {
  auto o = std::make_shared<core::HostObject>("datosResultados");
  for (const auto& [n, v] : atributos) o->set(n, v);
  return o;
}

// The host's own spelling of one key of each kind, the first and last of every range among them:
// the names the host's results carry, written out rather than composed.
TEST(CifrasNombresTest, EachKindOfKeyHasTheHostsName) {
  struct Caso {
    Cifra cifra;
    const char* nombre;
  };
  // Keys come both as plain enumerators and through the composing functions, so a slip in the
  // composition shows as a wrong name. ddaBruta and ddaNeta may give nothing, and the rows that
  // dereference them keep to Ref and ACS, which do have a demand.
  const Caso casos[] = {
      {Cifra::superficie, "superficie"},
      {Cifra::demanda, "demanda"},
      {Cifra::ddaBrutaACS, "ddaBrutaACS"},
      {*tarvo::ddaBruta(Servicio::Ref), "ddaBrutaRef"},
      {*tarvo::ddaNeta(Servicio::ACS), "ddaNetaACS"},
      {Cifra::ddaNetaRef, "ddaNetaRef"},
      {Cifra::ddaBrutaACS_sinAcumulacion, "ddaBrutaACS_sinAcumulacion"},
      {Cifra::ddaBrutaACS_acumulacion, "ddaBrutaACS_acumulacion"},
      {Cifra::enFinalGeneradaElectricidad, "enFinalGeneradaElectricidad"},
      {tarvo::cifra(Indicador::enFinal), "enFinal"},
      {tarvo::cifra(Indicador::enFinal, Servicio::ACS), "enFinalACS"},
      {Cifra::enPrim, "enPrim"},
      {tarvo::cifra(Indicador::enPrimRen), "enPrimRen"},
      {tarvo::cifra(Indicador::enPrimNoRen, Servicio::Ilum), "enPrimNoRenIlum"},
      {Cifra::enPrimNoRenVentiladores, "enPrimNoRenVentiladores"},
      {tarvo::cifra(Indicador::emisiones, Servicio::Contrib), "emisionesContrib"},
      {Cifra::emisionesTorresRef, "emisionesTorresRef"},
      // Per service and fuel: the fuel's results code, not its name.
      {tarvo::enFinal(Servicio::ACS, Combustible::GasNatural), "enFinalACS_GasNatural"},
      {tarvo::enFinal(Servicio::Cal, Combustible::GasoleoC), "enFinalCal_Gasoil"},
      {tarvo::enFinal(Servicio::Contrib, Combustible::Electricidad), "enFinalContrib_Electricidad"},
      {tarvo::enFinal(Servicio::TorresRef, Combustible::BiomasaDensificada), "enFinalTorresRef_BiomasaDens"},
      {tarvo::enFinalReal(Combustible::GasNatural), "enFinalReal_GasNatural"},
      {tarvo::enFinalReal(Combustible::BiomasaNoDensificada), "enFinalReal_BiomasaNoDens"},
      {tarvo::enFinalReal(Combustible::Carbon), "enFinalReal_Carbon"},
      {tarvo::limite(Graduada::ddaBrutaCal, Limite::AB), "ddaBrutaCal_limiteAB"},
      {tarvo::limite(Graduada::enPrimNoRen, Limite::CD), "enPrimNoRen_limiteCD"},
      {tarvo::limite(Graduada::emisionesIlum, Limite::FG), "emisionesIlum_limiteFG"},
  };
  // All rows share one expectation, so the trace is what tells which row failed.
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    EXPECT_EQ(tarvo::nombre(c.cifra), c.nombre);
  }
  // Letters have names but no Cifra key, as they are not numbers. They are named from the graded
  // figure itself, with "_nota" added to its name.
  EXPECT_EQ(tarvo::nombreNota(Graduada::ddaBrutaRef), "ddaBrutaRef_nota");
  EXPECT_EQ(tarvo::nombreNota(Graduada::enPrimNoRenACS), "enPrimNoRenACS_nota");
  EXPECT_EQ(tarvo::nombreNota(Graduada::emisiones), "emisiones_nota");
  // A graded figure converts to the plain key of the same name, which is how its value is reached
  // beside its letter and limits.
  EXPECT_EQ(tarvo::cifra(Graduada::emisionesCal), Cifra::emisionesCal);
  // Only the three services with a demand have demand figures.
  EXPECT_FALSE(tarvo::ddaBruta(Servicio::Ilum));
  EXPECT_FALSE(tarvo::ddaNeta(Servicio::Contrib));
}

// Every key reads the attribute of its own name and no other: an object holding every name, each
// with a value of its own, gives back each key its value. Two keys sharing a name, or a key read
// from another's name, fail here.
TEST(CifrasNombresTest, EveryKeyReadsTheAttributeOfItsOwnName) {
  // A set drops repeats, so two keys with one name leave it smaller than the number of keys added,
  // which the size check below detects.
  std::set<std::string> nombres;
  auto o = objeto();
  const auto cifras = tarvo::todasLasCifras();
  for (std::size_t i = 0; i < cifras.size(); ++i) {
    nombres.emplace(tarvo::nombre(cifras[i]));
    // The values are all different, index 3 holding 1003.0 for instance, so a key that reads
    // another's attribute gives back a recognisably wrong number.
    o->set(tarvo::nombre(cifras[i]), 1000.0 + static_cast<double>(i));
  }
  // Letters run out before the index has to, hence the modulo: they start again from the first
  // one. Figures that lie a full round apart share a letter, so a mix-up between those would show
  // in the set of names, not in the letters.
  for (std::size_t i = 0; i < tarvo::kGraduadas.size(); ++i) {
    nombres.emplace(tarvo::nombreNota(tarvo::kGraduadas[i]));
    o->set(tarvo::nombreNota(tarvo::kGraduadas[i]), tarvo::texto(tarvo::kLetras[i % tarvo::kLetras.size()]));
  }
  // The fuel table's name counts towards uniqueness, which is the 1 added below, but the object
  // gets no such attribute: the table may be missing without making the read fail.
  nombres.emplace(tarvo::kTablaCombustibles);
  EXPECT_EQ(nombres.size(), tarvo::kNumeroCifras + tarvo::kNumeroGraduadas + 1);
  // A single empty name would still be distinct from the rest and satisfy the size check, so it is
  // ruled out separately.
  EXPECT_EQ(nombres.count(""), 0u);

  // The second argument is a phrase that goes as it stands into the error messages, after "los
  // resultados", so it must bring its own "del" or "de".
  const tarvo::CifrasCalificacion r = tarvo::leeCifras(*o, "del proyecto");
  for (std::size_t i = 0; i < cifras.size(); ++i) {
    SCOPED_TRACE(std::string(tarvo::nombre(cifras[i])));
    // The figure is optional, and an empty one is unequal to every number, so a key that was not
    // read fails here without being dereferenced. Exact comparison holds because small whole
    // numbers are exact in a double.
    EXPECT_EQ(r[cifras[i]], 1000.0 + static_cast<double>(i));
  }
  for (std::size_t i = 0; i < tarvo::kGraduadas.size(); ++i) {
    SCOPED_TRACE(std::string(tarvo::nombreNota(tarvo::kGraduadas[i])));
    EXPECT_EQ(r.nota(tarvo::kGraduadas[i]), tarvo::kLetras[i % tarvo::kLetras.size()]);
  }
}

// What a figure may hold: a number, a text holding one (as text or as the host's bytes), or null;
// anything else is a damaged results object, named with the figure and whose results they are.
TEST(CifrasLecturaTest, AFigureIsANumberOrATextHoldingOne) {
  const double inf = std::numeric_limits<double>::infinity();
  // A null error means the read succeeds. The two outcomes without a number differ: no error and
  // no cifra is a figure read as none, while an error means that the whole read fails.
  struct Caso {
    const char* caso;
    Value valor;
    std::optional<double> cifra;
    const char* error;  // the FileError's message, when it fails
  };
  // Null reads as none but an empty text is an error, and a boolean is refused rather than taken
  // as 1. In the messages a text stands between « and », while other values appear in the host's
  // notation, such as True or [1.0].
  const Caso casos[] = {
      {"real", 12.5, 12.5, nullptr},
      {"entero", 7, 7.0, nullptr},
      {"cero", 0.0, 0.0, nullptr},
      {"negativo", -3.25, -3.25, nullptr},
      {"texto", "42.75", 42.75, nullptr},
      {"texto con blancos y exponente", " 1e2 ", 100.0, nullptr},
      {"bytes del host", Value::bytes("8.5"), 8.5, nullptr},
      // The host's float() reads these words too.
      {"infinito en texto", "inf", inf, nullptr},
      {"nulo", Value(), std::nullopt, nullptr},
      {"coma decimal", "12,5", std::nullopt, "«enFinal» no es un número en los resultados del proyecto: «12,5»"},
      {"texto vacío", "", std::nullopt, "«enFinal» no es un número en los resultados del proyecto: «»"},
      {"palabra", "mucho", std::nullopt, "«enFinal» no es un número en los resultados del proyecto: «mucho»"},
      {"lógico", true, std::nullopt, "«enFinal» no es un número en los resultados del proyecto: True"},
      {"lista", Value::makeList({1.0}), std::nullopt,
       "«enFinal» no es un número en los resultados del proyecto: [1.0]"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.caso);
    // The object holds this one figure and nothing else, so a failure can come from no other
    // attribute.
    const auto o = objeto({{"enFinal", c.valor}});
    if (c.error) {
      // The read itself must fail, before any figure is asked for. The result is discarded because
      // just the error matters here.
      EXPECT_TRUE(fallaCon([&] { (void)tarvo::leeCifras(*o, "del proyecto"); }, core::ErrorKind::File, c.error));
      continue;
    }
    const tarvo::CifrasCalificacion r = tarvo::leeCifras(*o, "del proyecto");
    // Both sides are optional, so the null row demands an empty figure and would reject 0.0, while
    // the "cero" row demands a present 0.0.
    EXPECT_EQ(r[Cifra::enFinal], c.cifra);
  }
  // Nan is a number the host may give; it reads as itself.
  const tarvo::CifrasCalificacion r =
      tarvo::leeCifras(*objeto({{"emisiones", std::numeric_limits<double>::quiet_NaN()}}), "del proyecto");
  // The assertion ends the test if the figure is empty, since the next line dereferences it.
  ASSERT_TRUE(r[Cifra::emisiones]);
  // Nan is unequal even to itself, so it could not be a row of the table, which compares with
  // equality.
  EXPECT_TRUE(std::isnan(*r[Cifra::emisiones]));
}

TEST(CifrasLecturaTest, ALetterIsExactlyOneOfAToG) {
  struct Caso {
    const char* caso;
    Value valor;
    std::optional<tarvo::Letra> letra;
    const char* error;
  };
  // Letters are read more strictly than numbers: " 1e2 " is accepted as a figure despite its
  // blanks, but "B " is no letter. As with figures, null is none and not an error.
  const Caso casos[] = {
      {"A", "A", tarvo::Letra::A, nullptr},
      {"G", "G", tarvo::Letra::G, nullptr},
      {"bytes del host", Value::bytes("C"), tarvo::Letra::C, nullptr},
      {"nula", Value(), std::nullopt, nullptr},
      {"minúscula", "b", std::nullopt,
       "«emisiones_nota» no es una letra de calificación en los resultados del proyecto: «b»"},
      {"con blanco", "B ", std::nullopt,
       "«emisiones_nota» no es una letra de calificación en los resultados del proyecto: «B »"},
      {"fuera de la escala", "H", std::nullopt,
       "«emisiones_nota» no es una letra de calificación en los resultados del proyecto: «H»"},
      {"número", 1, std::nullopt, "«emisiones_nota» no es una letra de calificación en los resultados del proyecto: 1"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.caso);
    const auto o = objeto({{"emisiones_nota", c.valor}});
    if (c.error) {
      EXPECT_TRUE(fallaCon([&] { (void)tarvo::leeCifras(*o, "del proyecto"); }, core::ErrorKind::File, c.error));
      continue;
    }
    EXPECT_EQ(tarvo::leeCifras(*o, "del proyecto").nota(Graduada::emisiones), c.letra);
  }
}

// A graded figure with its letter and six limits, as a rated building's results hold them; the
// rest is none.
TEST(CifrasLecturaTest, GradedFigureWithItsLetterAndLimits) {
  // The limits come in mixed forms, a text, an integer and a null among the reals, and each is
  // read by the same rules as any figure. The letter agrees with them: 61.0 lies above the CD
  // limit of 30 and below the DE limit of 70, hence D. The attribute "otraCosa" matches no key and
  // is ignored, although its list would be an error in a figure.
  const auto o = objeto({{"enPrimNoRen", 61.0},
                         {"enPrimNoRen_nota", "D"},
                         {"enPrimNoRen_limiteAB", 10.0},
                         {"enPrimNoRen_limiteBC", "20.5"},
                         {"enPrimNoRen_limiteCD", 30},
                         {"enPrimNoRen_limiteDE", 70.0},
                         {"enPrimNoRen_limiteEF", 90.0},
                         {"enPrimNoRen_limiteFG", Value()},
                         {"otraCosa", Value::makeList()}});
  const tarvo::CifrasCalificacion r = tarvo::leeCifras(*o, "del proyecto");
  EXPECT_EQ(r[Cifra::enPrimNoRen], 61.0);
  EXPECT_EQ(r.nota(Graduada::enPrimNoRen), tarvo::Letra::D);
  // Indexed by the enumerator's value, so the entries must follow the order of Limite from AB to
  // FG, starting at zero.
  const std::optional<double> limites[] = {10.0, 20.5, 30.0, 70.0, 90.0, std::nullopt};
  for (Limite l : tarvo::kLimites) EXPECT_EQ(r[tarvo::limite(Graduada::enPrimNoRen, l)], limites[static_cast<int>(l)]);
  EXPECT_FALSE(r[Cifra::emisiones]);
  EXPECT_FALSE(r.nota(Graduada::emisiones));
  // A missing fuel table leaves the member empty. It becomes an error when tablaCombustibles() is
  // called, as the next test shows.
  EXPECT_FALSE(r.combustibles);
  // A plain host object offers no consumption by fuel.
  EXPECT_FALSE(r.consumoSegunCombustible);
}

TEST(CifrasLecturaTest, RequiredFigureAndUnratedBuildingSayWhoseResults) {
  const std::string de = "del conjunto de medidas de mejora «Envolvente»";
  // A list is treated like null: what is not an object counts as a building not rated yet. That is
  // a UserData error, which the user solves by rating it, whereas damaged results give a File
  // error.
  for (const Value& sinResultados : {Value(), Value::makeList({1.5})})
    EXPECT_TRUE(
        fallaCon([&] { (void)tarvo::leeCifras(sinResultados, de); }, core::ErrorKind::UserData,
                 "No hay resultados del conjunto de medidas de mejora «Envolvente»: hay que calificarlo antes"));
  const tarvo::CifrasCalificacion r =
      tarvo::leeCifras(Value(core::ObjectPtr(objeto({{"ddaNetaCal", 4.0}, {"ddaNetaRef", Value()}}))), de);
  // The phrase stays with the figures, so errors raised after the read can still say whose results
  // they are.
  EXPECT_EQ(r.de(), de);
  // The null ddaNetaRef did not stop the read above. Its absence fails when requerida asks for it,
  // where indexing would give an empty figure.
  EXPECT_EQ(r.requerida(Cifra::ddaNetaCal), 4.0);
  // Null and missing alike.
  for (Cifra c : {Cifra::ddaNetaRef, Cifra::ddaNetaACS})
    EXPECT_TRUE(fallaCon([&] { (void)r.requerida(c); }, core::ErrorKind::File,
                         "Los resultados del conjunto de medidas de mejora «Envolvente» no tienen «" +
                             std::string(tarvo::nombre(c)) + "»"));
  EXPECT_TRUE(fallaCon([&] { (void)r.tablaCombustibles(); }, core::ErrorKind::File,
                       "Los resultados del conjunto de medidas de mejora «Envolvente» no tienen "
                       "«diccNombresCombustibles»"));
}

// The fuel table gives the fuels in its own order by their results codes.
TEST(CifrasLecturaTest, FuelTableInItsOrder) {
  // Keys and codes may be text or the host's bytes, in which \xf3 is the "ó" of Gasóleo-C. The
  // fuel is found by the code on the right, so "Gasoil" gives GasoleoC.
  const Value tabla = Value::makeDict({{"Electricidad", "Electricidad"},
                                       {Value::bytes("Gas\xf3leo-C"), Value::bytes("Gasoil")},
                                       {"BiomasaDens", "BiomasaDens"}});
  const tarvo::CifrasCalificacion r = tarvo::leeCifras(*objeto({{"diccNombresCombustibles", tabla}}), "del proyecto");
  // Vectors compare element by element, so this checks the table's order as well as its contents.
  EXPECT_EQ(r.tablaCombustibles(), (std::vector<Combustible>{Combustible::Electricidad, Combustible::GasoleoC,
                                                             Combustible::BiomasaDensificada}));
  struct Caso {
    const char* caso;
    Value tabla;
    const char* error;
  };
  // An empty list is not accepted as an empty table. The entries after it fail on the code, and
  // the message quotes the fuel name it was given for.
  const Caso casos[] = {
      {"no es tabla", Value::makeList(),
       "«diccNombresCombustibles» de los resultados del proyecto no es una tabla: []"},
      // A fuel's name is not its code.
      {"nombre por código", Value::makeDict({{"Gasóleo-C", "Gasóleo-C"}}),
       "«diccNombresCombustibles» de los resultados del proyecto da a «Gasóleo-C» el código «Gasóleo-C», que no es el "
       "de un combustible de Tarvo"},
      {"código no texto", Value::makeDict({{"GLP", 3}}),
       "«diccNombresCombustibles» de los resultados del proyecto da a «GLP» el código 3, que no es el de un "
       "combustible de Tarvo"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.caso);
    const auto o = objeto({{"diccNombresCombustibles", c.tabla}});
    // A damaged table fails in leeCifras, unlike a missing one, which fails later and only if it
    // is required.
    EXPECT_TRUE(fallaCon([&] { (void)tarvo::leeCifras(*o, "del proyecto"); }, core::ErrorKind::File, c.error));
  }
}

// The host's results object computes the consumption by fuel; the reader asks it once.
class ResultadosConConsumo : public tarvo::ResultadosCalificacion {
 public:
  // The value is kept unchecked, so a test can offer a malformed consumption and see the reader
  // refuse it.
  explicit ResultadosConConsumo(Value consumo)
      : ResultadosCalificacion("datosResultados"), consumo_(std::move(consumo)) {}
  // objeto() uses the class name "datosResultados" too but offers no consumption, so what counts
  // is this C++ type and not the name.
  Value calculoConsumoEnFinalSegunCombustible() const override { return consumo_; }

 private:
  Value consumo_;
};

TEST(CifrasLecturaTest, ConsumptionByFuelAsTheHostComputesIt) {
  using C = tarvo::ConsumoCombustible;
  // The keys are fuel names, "Gas Natural", not the codes used in the fuel table. The amounts
  // follow the rules for figures: the integer 2 and the text "1.5" become 2.0 and 1.5.
  const ResultadosConConsumo bueno(Value::makeDict({{"Gas Natural", 50.0}, {"Electricidad", 2}, {"Carbón", "1.5"}}));
  EXPECT_EQ(
      tarvo::leeCifras(bueno, "del proyecto").consumoSegunCombustible,
      (std::vector<C>{{Combustible::GasNatural, 50.0}, {Combustible::Electricidad, 2.0}, {Combustible::Carbon, 1.5}}));
  // An empty dictionary gives a present but empty list, distinct from the absent one of a plain
  // host object.
  EXPECT_EQ(tarvo::leeCifras(ResultadosConConsumo(Value::makeDict()), "del proyecto").consumoSegunCombustible,
            std::vector<C>{});
  struct Caso {
    const char* caso;
    Value consumo;
    const char* error;
  };
  // Null is an error here although a null figure is none. "Gasoil" fails because it is a code,
  // where a name is expected.
  const Caso casos[] = {
      {"no es diccionario", Value(),
       "El consumo por combustible de los resultados del proyecto no es un diccionario: None"},
      {"combustible desconocido", Value::makeDict({{"Gasoil", 1.0}}),
       "El consumo por combustible de los resultados del proyecto da «Gasoil», que no es un combustible de Tarvo"},
      {"consumo no numérico", Value::makeDict({{"GLP", Value::makeList()}}),
       "El consumo por combustible de los resultados del proyecto da a «GLP» [], que no es un número"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.caso);
    const ResultadosConConsumo r(c.consumo);
    EXPECT_TRUE(fallaCon([&] { (void)tarvo::leeCifras(r, "del proyecto"); }, core::ErrorKind::File, c.error));
  }
}

}  // namespace
