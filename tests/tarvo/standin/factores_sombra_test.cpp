// The host's shading functions of solar protections, as our stand-in answers them.
#include "tarvo/standin/factores_sombra.hpp"

#include <gtest/gtest.h>

#include <string>

#include "core/errors.hpp"

namespace tarvo::standin {
namespace {

using core::Value;

double real(const Value& v) { return v.asReal(); }

// Every function, with arguments in range, in each facade orientation.
struct Llamada {
  FuncionSombra f;
  ArgumentosSombra argumentos;  // without Orientacion
  bool conOrientacion;
};

const Llamada kLlamadas[] = {
    {FuncionSombra::Voladizos, {{"L", 0.8}, {"H", 1.5}, {"D", 0.2}}, true},
    {FuncionSombra::VoladizosCalculos, {{"L", 0.8}, {"H", 1.5}, {"D", 0.2}}, true},
    {FuncionSombra::Retranqueo, {{"R", 0.3}, {"H", 1.1}, {"W", 1.6}}, true},
    {FuncionSombra::RetranqueoCalculos, {{"R", 0.3}, {"H", 1.1}, {"W", 1.6}}, true},
    {FuncionSombra::LamasHorizontales, {{"Beta", 30.0}}, true},
    {FuncionSombra::LamasHorizontalesCalculos, {{"Beta", 30.0}}, true},
    {FuncionSombra::LamasVerticales, {{"Beta", 60}}, true},
    {FuncionSombra::LamasVerticalesCalculos, {{"Beta", 60}}, true},
    {FuncionSombra::Lucernarios, {{"x", 1.0}, {"y", 1.2}, {"z", 0.5}}, false},
    {FuncionSombra::ToldosA, {{"tipo_tejido", "Opaco"}, {"angulo", 90.0}}, true},
    {FuncionSombra::ToldosB, {{"tipo_tejido", "Translucido"}, {"angulo", 45.0}}, true},
};

const char* const kOrientaciones[] = {"Norte", "NE", "Este", "SE", "Sur", "SO", "Oeste", "NO"};

bool esPar(FuncionSombra f) {
  return f == FuncionSombra::VoladizosCalculos || f == FuncionSombra::RetranqueoCalculos ||
         f == FuncionSombra::LamasHorizontalesCalculos || f == FuncionSombra::LamasVerticalesCalculos;
}

TEST(FactoresSombraTest, EveryFunctionAnswersFactorsBetweenZeroAndOneAlwaysTheSame) {
  ASSERT_EQ(std::size(kLlamadas), kFuncionSombraCount);
  for (const Llamada& l : kLlamadas) {
    for (const char* o : kOrientaciones) {
      SCOPED_TRACE(std::string(nombre(l.f)) + " " + o);
      ArgumentosSombra args = l.argumentos;
      if (l.conOrientacion) args.emplace_back("Orientacion", o);
      const Value r = factorSombra(l.f, args);
      EXPECT_EQ(factorSombra(l.f, args), r);
      if (esPar(l.f)) {
        ASSERT_TRUE(r.isList());
        ASSERT_EQ(r.list().size(), 2u);
        for (const Value& v : r.list()) {
          EXPECT_GE(real(v), 0.0);
          EXPECT_LE(real(v), 1.0);
        }
        // The winter sun is lower: a fixed protection stops less of it.
        EXPECT_GE(real(r.list()[0]), real(r.list()[1]));
      } else {
        ASSERT_TRUE(r.isReal());
        EXPECT_GE(real(r), 0.0);
        EXPECT_LE(real(r), 1.0);
      }
    }
  }
}

TEST(FactoresSombraTest, SingleFactorIsTheSummerOneOfItsTwin) {
  const std::pair<FuncionSombra, FuncionSombra> gemelas[] = {
      {FuncionSombra::Voladizos, FuncionSombra::VoladizosCalculos},
      {FuncionSombra::Retranqueo, FuncionSombra::RetranqueoCalculos},
      {FuncionSombra::LamasHorizontales, FuncionSombra::LamasHorizontalesCalculos},
      {FuncionSombra::LamasVerticales, FuncionSombra::LamasVerticalesCalculos},
  };
  for (const auto& [unica, par] : gemelas) {
    for (const Llamada& l : kLlamadas) {
      if (l.f != unica) continue;
      ArgumentosSombra args = l.argumentos;
      args.emplace_back("Orientacion", "SO");
      EXPECT_EQ(factorSombra(unica, args), factorSombra(par, args).list()[1]) << nombre(unica);
    }
  }
}

// The reveal's factor is the code's table: by orientation, then R/W, then R/H.
TEST(FactoresSombraTest, RevealFollowsTheCodesTable) {
  struct Caso {
    double r, h, w;
    const char* orientacion;
    double esperado;
  };
  const Caso casos[] = {
      // R/W 0.19 and R/H 0.27 (the worked example of the table).
      {0.30, 1.10, 1.60, "Sur", 0.51},
      {0.30, 1.10, 1.60, "SE", 0.56},
      {0.30, 1.10, 1.60, "SO", 0.56},
      {0.30, 1.10, 1.60, "Este", 0.68},
      // NE and NW take the E/O column; north is 1.
      {0.30, 1.10, 1.60, "NO", 0.68},
      {0.30, 1.10, 1.60, "Norte", 1.0},
      // Band edges belong to the lower band: R/W 0.1 and R/H 0.5.
      {0.10, 0.20, 1.00, "Sur", 0.56},
      // Deep reveals.
      {1.00, 1.00, 1.00, "Sur", 0.17},
      {1.00, 1.00, 1.00, "Oeste", 0.39},
      // A reveal thinner than 5 % of both sides shades nothing.
      {0.05, 1.00, 1.00, "Sur", 1.0},
      {0.0, 1.00, 1.00, "Sur", 1.0},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::to_string(c.r) + " " + c.orientacion);
    const ArgumentosSombra args{{"R", c.r}, {"H", c.h}, {"W", c.w}, {"Orientacion", c.orientacion}};
    EXPECT_EQ(real(factorSombra(FuncionSombra::Retranqueo, args)), c.esperado);
    const Value par = factorSombra(FuncionSombra::RetranqueoCalculos, args);
    EXPECT_EQ(real(par.list()[1]), c.esperado);
    EXPECT_DOUBLE_EQ(real(par.list()[0]), 1.0 - (1.0 - c.esperado) / 2.0);
  }
}

TEST(FactoresSombraTest, LargerProtectionsShadeMore) {
  // Overhangs: a longer projection shades more, one standing higher above the lintel less.
  auto voladizo = [](double l, double d, const char* o) {
    return real(factorSombra(FuncionSombra::Voladizos, {{"L", l}, {"H", 1.5}, {"D", d}, {"Orientacion", o}}));
  };
  EXPECT_LT(voladizo(1.0, 0.2, "Sur"), voladizo(0.5, 0.2, "Sur"));
  EXPECT_GT(voladizo(0.5, 0.5, "Sur"), voladizo(0.5, 0.2, "Sur"));
  EXPECT_EQ(voladizo(0.0, 0.0, "Sur"), 1.0);
  EXPECT_EQ(voladizo(1.0, 0.2, "Norte"), 1.0);
  // The high summer sun of a south facade meets an overhang more than the low sun of the east.
  EXPECT_LT(voladizo(0.5, 0.2, "Sur"), voladizo(0.5, 0.2, "Este"));

  // A deeper light well lets less light down; a wider one more.
  auto lucernario = [](double x, double y, double z) {
    return real(factorSombra(FuncionSombra::Lucernarios, {{"x", x}, {"y", y}, {"z", z}}));
  };
  EXPECT_EQ(lucernario(1.0, 1.0, 0.0), 1.0);
  EXPECT_DOUBLE_EQ(lucernario(1.0, 1.0, 1.0), 0.5);
  EXPECT_LT(lucernario(1.0, 1.0, 2.0), lucernario(1.0, 1.0, 1.0));
  EXPECT_GT(lucernario(2.0, 2.0, 1.0), lucernario(1.0, 1.0, 1.0));

  // Awnings: an opaque fabric stops more than a translucent one; a wider angle more than a narrow.
  auto toldo = [](FuncionSombra f, const char* tejido, double angulo, const char* o) {
    return real(factorSombra(f, {{"tipo_tejido", tejido}, {"Orientacion", o}, {"angulo", angulo}}));
  };
  EXPECT_LT(toldo(FuncionSombra::ToldosA, "Opaco", 60, "Sur"), toldo(FuncionSombra::ToldosA, "Translucido", 60, "Sur"));
  EXPECT_LT(toldo(FuncionSombra::ToldosA, "Opaco", 60, "Sur"), toldo(FuncionSombra::ToldosA, "Opaco", 30, "Sur"));
  EXPECT_NE(toldo(FuncionSombra::ToldosA, "Opaco", 60, "Sur"), toldo(FuncionSombra::ToldosB, "Opaco", 60, "Sur"));
  EXPECT_LT(toldo(FuncionSombra::ToldosA, "Opaco", 60, "Sur"), toldo(FuncionSombra::ToldosA, "Opaco", 60, "Norte"));
  // Over a roof opening an awning stops the high sun as in a south facade.
  EXPECT_EQ(toldo(FuncionSombra::ToldosB, "Opaco", 60, "Techo"), toldo(FuncionSombra::ToldosB, "Opaco", 60, "Sur"));

  // Horizontal slats suit the south, vertical ones the east and west.
  auto lamas = [](FuncionSombra f, const char* o) {
    return real(factorSombra(f, {{"Beta", 45.0}, {"Orientacion", o}}));
  };
  EXPECT_LT(lamas(FuncionSombra::LamasHorizontales, "Sur"), lamas(FuncionSombra::LamasVerticales, "Sur"));
  EXPECT_GT(lamas(FuncionSombra::LamasHorizontales, "Este"), lamas(FuncionSombra::LamasVerticales, "Este"));
}

TEST(FactoresSombraTest, WrongArgumentsAreErrorsNamingFunctionAndArgument) {
  struct Caso {
    const char* que;
    FuncionSombra f;
    ArgumentosSombra argumentos;
    const char* mensaje;
  };
  const Caso casos[] = {
      {"missing",
       FuncionSombra::Voladizos,
       {{"L", 0.8}, {"D", 0.2}, {"Orientacion", "Sur"}},
       "Factor_Sombra_Voladizos: falta el argumento «H»"},
      {"unknown",
       FuncionSombra::Lucernarios,
       {{"x", 1.0}, {"y", 1.0}, {"z", 1.0}, {"Orientacion", "Sur"}},
       "Factor_Sombra_Lucernarios: argumento desconocido «Orientacion»"},
      {"repeated",
       FuncionSombra::LamasVerticales,
       {{"Beta", 1.0}, {"Beta", 2.0}, {"Orientacion", "Sur"}},
       "Factor_Sombra_Lamas_Verticales: argumento repetido «Beta»"},
      {"valueless",
       FuncionSombra::LamasHorizontalesCalculos,
       {{"Beta", Value()}, {"Orientacion", "Sur"}},
       "Factor_Sombra_Lamas_Horizontales_Calculos: el argumento «Beta» no tiene valor"},
      {"text for a number",
       FuncionSombra::ToldosA,
       {{"tipo_tejido", "Opaco"}, {"Orientacion", "Sur"}, {"angulo", "90"}},
       "Factor_Sombra_Toldos_A: el argumento «angulo» debe ser un número y es «90»"},
      {"negative",
       FuncionSombra::RetranqueoCalculos,
       {{"R", -0.1}, {"H", 1.0}, {"W", 1.0}, {"Orientacion", "Sur"}},
       "Factor_Sombra_Retranqueo_Calculos: el argumento «R» debe ser un número no negativo y es -0.1"},
      {"zero height",
       FuncionSombra::Voladizos,
       {{"L", 0.8}, {"H", 0.0}, {"D", 0.2}, {"Orientacion", "Sur"}},
       "Factor_Sombra_Voladizos: el argumento «H» debe ser mayor que cero"},
      {"zero plan",
       FuncionSombra::Lucernarios,
       {{"x", 1.0}, {"y", 0}, {"z", 1.0}},
       "Factor_Sombra_Lucernarios: el argumento «y» debe ser mayor que cero"},
      // Only awnings stand over roof openings; the others are never asked for one.
      {"roof",
       FuncionSombra::Retranqueo,
       {{"R", 0.3}, {"H", 1.0}, {"W", 1.0}, {"Orientacion", "Techo"}},
       "Factor_Sombra_Retranqueo: orientación desconocida «Techo»"},
      {"case of the orientation",
       FuncionSombra::Voladizos,
       {{"L", 0.8}, {"H", 1.0}, {"D", 0.2}, {"Orientacion", "techo"}},
       "Factor_Sombra_Voladizos: orientación desconocida «techo»"},
      {"fabric",
       FuncionSombra::ToldosB,
       {{"tipo_tejido", "opaco"}, {"Orientacion", "Sur"}, {"angulo", 30.0}},
       "Factor_Sombra_Toldos_B: tipo de tejido desconocido «opaco»"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    try {
      factorSombra(c.f, c.argumentos);
      ADD_FAILURE() << "no error";
    } catch (const core::ValueError& e) {
      EXPECT_STREQ(e.what(), c.mensaje);
    }
  }
}

}  // namespace
}  // namespace tarvo::standin
