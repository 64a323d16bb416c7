// The main program's monthly ISO 52016 figures, as printed: each line says which figure it is (the
// engine's signed balance or the gross demand), and no figure is a negative zero.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

#include "support/orden.hpp"

namespace {

// The figures printed after `etiqueta` on the line it opens, below `desde` in `salida`; none when no
// line opens with it there.
std::vector<double> cifras(const std::string& salida, std::size_t desde, const std::string& etiqueta) {
  const std::size_t inicio = salida.find("\n" + etiqueta, desde);
  if (inicio == std::string::npos) return {};
  const std::size_t cabeza = inicio + 1 + etiqueta.size();
  const std::string resto = salida.substr(cabeza, salida.find('\n', cabeza) - cabeza);
  std::vector<double> r;
  const std::regex numero(R"(-?\d+\.\d)");
  for (std::sregex_iterator i(resto.begin(), resto.end(), numero), fin; i != fin; ++i) r.push_back(std::stod(i->str()));
  return r;
}

// The sum of the months January = 0 ... December = 11 that `cuenta` keeps.
double suma(const std::vector<double>& meses, const std::vector<bool>& cuenta) {
  double s = 0.0;
  for (std::size_t m = 0; m < meses.size(); ++m)
    if (cuenta[m]) s += meses[m];
  return s;
}

TEST(NorvaneMensual, EachLineSaysWhichFigureItIsAndNoneIsANegativeZero) {
  const auto [salida, estado] = modeltest::corre("'" + std::string(NV_NORVANE) + "'");
  ASSERT_EQ(estado, 0) << salida;
  // Nowhere in the run, the monthly block or any other: "-0", "-0.0", "-0.00".
  std::smatch cero;
  EXPECT_FALSE(std::regex_search(salida, cero, std::regex(R"((^|[^0-9.])-0(\.0+)?([^0-9.]|$))")))
      << "«" << cero.str() << "» at " << cero.position();

  const std::vector<bool> todos(12, true);
  const struct {
    const char* proyecto;
    const char* meses;  // what the gross demands count, as the line says it
    std::vector<bool> calefaccion, refrigeracion;
  } casos[] = {
      // A home counts heating from October to June and cooling from June to September.
      {"/muestra.tarvo (Tarvo",
       "de una vivienda, solo los meses de su temporada",
       {true, true, true, true, true, true, false, false, false, true, true, true},
       {false, false, false, false, false, true, true, true, true, false, false, false}},
      {"/terciario.tarvo (Tarvo", "todos los meses", todos, todos},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.proyecto);
    const std::size_t proyecto = salida.find(c.proyecto);
    ASSERT_NE(proyecto, std::string::npos) << salida;
    const std::size_t bloque = salida.find("\nCálculo mensual ISO 52016 (nuestro cálculo mensual propio)\n", proyecto);
    ASSERT_NE(bloque, std::string::npos) << salida;
    const std::vector<double> calefaccion = cifras(
        salida, bloque, "  Calefacción por mes, balance con signo del motor (kWh/m², el calor aportado en positivo):");
    const std::vector<double> refrigeracion = cifras(
        salida, bloque, "  Refrigeración por mes, balance con signo del motor (kWh/m², el calor extraído en negativo):");
    const std::vector<double> sumas = cifras(
        salida, bloque, "  Sumas del año del balance con signo del motor (los 12 meses): calefacción ");
    const std::vector<double> brutas =
        cifras(salida, bloque, std::string("  Demandas brutas (en positivo; ") + c.meses + "): calefacción ");
    ASSERT_EQ(calefaccion.size(), 12u) << salida.substr(bloque, 1500);
    ASSERT_EQ(refrigeracion.size(), 12u) << salida.substr(bloque, 1500);
    ASSERT_EQ(sumas.size(), 2u) << salida.substr(bloque, 1500);
    ASSERT_EQ(brutas.size(), 2u) << salida.substr(bloque, 1500);
    for (std::size_t m = 0; m < 12; ++m) {
      EXPECT_GE(calefaccion[m], 0.0) << m;
      EXPECT_LE(refrigeracion[m], 0.0) << m;
    }
    // The figures were printed to one decimal: each carries up to half a tenth.
    const auto tolerancia = [](const std::vector<bool>& cuenta) {
      return 0.05 * (static_cast<double>(std::count(cuenta.begin(), cuenta.end(), true)) + 1) + 1e-9;
    };
    EXPECT_NEAR(sumas[0], suma(calefaccion, todos), tolerancia(todos));
    EXPECT_NEAR(sumas[1], suma(refrigeracion, todos), tolerancia(todos));
    EXPECT_GT(brutas[1], 0.0);
    EXPECT_NEAR(brutas[0], suma(calefaccion, c.calefaccion), tolerancia(c.calefaccion));
    EXPECT_NEAR(brutas[1], -suma(refrigeracion, c.refrigeracion), tolerancia(c.refrigeracion));
  }
}

}  // namespace
