// The read-only view of one host envelope row: positions read, conversions, and malformed rows.
#include "model/proyecto/envolvente_opaca_tarvo.hpp"

#include <gtest/gtest.h>

#include "error_esperado.hpp"
#include "model_fixture.hpp"

namespace modeltest {
namespace {

Value b(const char* s) { return Value::bytes(s); }

// A host envelope row of 15 positions: the given head, empty texts up to position 9, positions 10
// and 11, an empty text, the zone and what the element is in contact with.
Value fila(std::initializer_list<Value> cabeza, Value p10, Value p11, Value contacto) {
  core::List r(cabeza);
  while (r.size() < 10) r.push_back(b(""));
  r.push_back(std::move(p10));
  r.push_back(std::move(p11));
  r.push_back(b("12"));
  r.push_back(b("Zona 1"));
  r.push_back(std::move(contacto));
  return Value::makeList(std::move(r));
}

using EnvolventeOpacaTarvoTest = ModelTest;

TEST_F(EnvolventeOpacaTarvoTest, NamesThePositionsOfTheRow) {
  const model::EnvolventeOpacaTarvo muro(
      fila({b("Muro N"), b("Fachada"), b("20.5"), b("0.45"), 250, b("Norte"), b("Lib"), b("Sin patrón")}, b("5.0"),
           b("3"), b("aire")));
  struct Row {
    const char* atributo;
    Value esperado;
  };
  const Row rows[] = {
      {"nombre", b("Muro N")},
      {"tipo", b("Fachada")},
      {"superficie", 20.5},
      {"U", 0.45},
      {"masa", 250.0},
      {"orientacion", b("Norte")},
      {"cerramientoLibreria", b("Lib")},
      {"patronSombras", b("Sin patrón")},
      {"noSeMuyBien2", b("12")},
      {"zona", b("Zona 1")},
      {"enContactoCon", b("aire")},
      {"longitud", 5.0},
      {"altura", 3.0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.atributo);
    EXPECT_EQ(muro.get(row.atributo), row.esperado);
    // Area, transmittance, mass and dimensions are real numbers, whatever the row held.
    if (row.esperado.isReal()) {
      EXPECT_TRUE(muro.get(row.atributo).isReal());
    }
  }
  EXPECT_FALSE(muro.has("perimetro"));

  // Empty dimensions are left out.
  const model::EnvolventeOpacaTarvo sinDimensiones(
      fila({b("Muro S"), b("Fachada"), 10, 1, 2}, b(""), b(""), b("aire")));
  EXPECT_FALSE(sinDimensiones.has("longitud"));
  EXPECT_FALSE(sinDimensiones.has("altura"));
}

TEST_F(EnvolventeOpacaTarvoTest, AGroundFloorReadsItsGroundData) {
  const Value terreno = Value::makeList({b("12.5"), true, b("XPS"), false, 1, 2, 3, b("0.04")});
  const model::EnvolventeOpacaTarvo solera(
      fila({b("Solera"), b("Suelo"), b("80"), b("0.6"), b("300")}, b(""), terreno, b("terreno")));
  EXPECT_EQ(solera.get("perimetro"), b("12.5"));
  EXPECT_EQ(solera.get("tieneAislamiento"), Value(true));
  EXPECT_EQ(solera.get("tipoAislamiento"), b("XPS"));
  EXPECT_EQ(solera.get("definirRa"), Value(false));
  EXPECT_EQ(solera.get("espesorAislamiento"), b("0.04"));
  EXPECT_FALSE(solera.has("longitud"));

  // Without ground data, or against anything but the ground, a floor has none of them.
  const model::EnvolventeOpacaTarvo sinDatos(
      fila({b("Solera"), b("Suelo"), 80, 0.6, 300}, b(""), Value::makeList(), b("terreno")));
  const model::EnvolventeOpacaTarvo alAire(fila({b("Forjado"), b("Suelo"), 80, 0.6, 300}, b(""), terreno, b("aire")));
  for (const model::EnvolventeOpacaTarvo* suelo : {&sinDatos, &alAire}) {
    EXPECT_FALSE(suelo->has("perimetro"));
    EXPECT_FALSE(suelo->has("altura"));
  }
}

TEST_F(EnvolventeOpacaTarvoTest, MalformedRowsAreFileErrors) {
  struct Caso {
    const char* que;
    Value fila;
    const char* mensaje;
  };
  const Caso casos[] = {
      {"a row that is no list", b("Muro"),
       "La fila de elemento de la envolvente del proyecto de Tarvo no es una lista"},
      {"a row of one position", Value::makeList({b("corta")}),
       "La fila de elemento de la envolvente del proyecto de Tarvo tiene 1 posiciones y le falta la 1 («tipo»)"},
      {"a row of 13 positions", Value::makeList(core::List(13, Value(1.0))),
       "La fila de elemento de la envolvente del proyecto de Tarvo tiene 13 posiciones y le falta la 13 («zona»)"},
      {"ground data that are no list", fila({b("Solera"), b("Suelo"), 1, 1, 1}, b(""), b("x"), b("terreno")),
       "La fila de datos del terreno de un suelo del proyecto de Tarvo no es una lista"},
      {"ground data of five entries",
       fila({b("Solera"), b("Suelo"), 1, 1, 1}, b(""), Value::makeList({1, 2, 3, 4, 5}), b("terreno")),
       "La fila de datos del terreno de un suelo del proyecto de Tarvo tiene 5 posiciones y le falta la 7 "
       "(«espesorAislamiento»)"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    EXPECT_TRUE(fallaCon([&] { model::EnvolventeOpacaTarvo e(c.fila); }, core::ErrorKind::File, c.mensaje));
  }
}

}  // namespace
}  // namespace modeltest
