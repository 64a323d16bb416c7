// The host shading calculation stand-in.
#include "tarvo/standin/sombras.hpp"

#include <gtest/gtest.h>

#include "core/errors.hpp"

namespace tarvo::standin {
namespace {

using core::Value;

Value poligono(double a1, double e1, double a2, double e2, double a3, double e3, double a4, double e4) {
  return Value::makeList({a1, e1, a2, e2, a3, e3, a4, e4});
}

double mes(const Value& r, int m) { return r.list().at(static_cast<std::size_t>(m)).asReal(); }

TEST(SombrasTest, ObstaclesHideTheSunByWhereTheyStand) {
  // Nothing on the sky hides nothing; a box over the whole sky hides everything.
  const Value nada = calculoPorcentajesSombras(Value::makeList(), "Madrid");
  ASSERT_EQ(nada.list().size(), 12u);
  for (int m = 0; m < 12; ++m) EXPECT_EQ(mes(nada, m), 0.0);
  const Value todo =
      calculoPorcentajesSombras(Value::makeList({poligono(-180, 0, 180, 0, 180, 90, -180, 90)}), "Madrid");
  for (int m = 0; m < 12; ++m) EXPECT_EQ(mes(todo, m), 100.0);

  // A low building to the south hides much of the winter sun and little of the summer sun.
  const Value sur = Value::makeList({poligono(-60, 0, 60, 0, 60, 30, -60, 30)});
  const Value r = calculoPorcentajesSombras(sur, "Madrid");
  EXPECT_GT(mes(r, 11), 50.0);
  EXPECT_LT(mes(r, 5), 10.0);
  EXPECT_GT(mes(r, 11), mes(r, 5));
  // Further south the sun stands higher: the same obstacle hides less in winter.
  EXPECT_LT(mes(calculoPorcentajesSombras(sur, "Las Palmas"), 11), mes(r, 11));
  // A north obstacle never meets the winter sun.
  const Value norte = Value::makeList({poligono(120, 0, 180, 0, 180, 40, 120, 40)});
  EXPECT_EQ(mes(calculoPorcentajesSombras(norte, "Madrid"), 0), 0.0);
  // Morning and afternoon are mirror images.
  const Value este = Value::makeList({poligono(-120, 0, -60, 0, -60, 30, -120, 30)});
  const Value oeste = Value::makeList({poligono(60, 0, 120, 0, 120, 30, 60, 30)});
  EXPECT_EQ(calculoPorcentajesSombras(este, "Sevilla"), calculoPorcentajesSombras(oeste, "Sevilla"));
}

TEST(SombrasTest, CoordinatesMayComeAsTextsWithADecimalPoint) {
  const Value numeros = Value::makeList({poligono(-60, 0, 60, 0, 60, 30.5, -60, 30.5)});
  const Value textos = Value::makeList(
      {Value::makeList({"-60", "0", "60.0", "0", Value::bytes("60"), Value::bytes("30.5"), "-60", "30.5"})});
  EXPECT_EQ(calculoPorcentajesSombras(textos, Value::bytes("Madrid")), calculoPorcentajesSombras(numeros, "Madrid"));
}

TEST(SombrasTest, BadInputIsRefused) {
  struct Row {
    const char* name;
    Value poligonos;
    Value provincia;
    const char* message;
  };
  const Row rows[] = {
      {"unknown province", Value::makeList(), "Atlántida",
       "La provincia «Atlántida» no está en la lista de provincias de Tarvo"},
      {"a number for a province", Value::makeList({poligono(0, 0, 0, 0, 0, 0, 0, 0)}), 5,
       "La provincia «5» no está en la lista de provincias de Tarvo"},
      {"two coordinates", Value::makeList({poligono(0, 0, 0, 0, 0, 0, 0, 0), Value::makeList({1.0, 2.0})}), "Madrid",
       "El polígono de sombras 2 no tiene las ocho coordenadas de sus cuatro vértices"},
      // The host reads coordinates with a decimal point only.
      {"decimal comma", Value::makeList({Value::makeList({"0", "0", "1,5", "0", "0", "0", "0", "0"})}), "Madrid",
       "La coordenada 3 del polígono de sombras 1 no es un número: «1,5»"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    try {
      calculoPorcentajesSombras(row.poligonos, row.provincia);
      ADD_FAILURE() << "no error";
    } catch (const core::ValueError& e) {
      EXPECT_STREQ(e.what(), row.message);
    }
  }
}

}  // namespace
}  // namespace tarvo::standin
