// Writes our own schedule data file for the ISO 52016 engines: the three objects calendarios,
// periodosAnuales and periodosDiarios, one protocol-0 record each, in that order (data/README.md).
// nv-escribir-calendarios <calendarios.dump>
#include <exception>
#include <initializer_list>
#include <iostream>
#include <string>

#include "core/errors.hpp"
#include "core/escritura.hpp"
#include "core/pickle.hpp"
#include "core/proceso.hpp"
#include "core/value.hpp"

namespace {

using core::Value;

Value lista(std::initializer_list<Value> v) { return Value::makeList(v); }
Value periodo(int mesInicio, int diaInicio, int mesFin, int diaFin) {
  return Value::makeTuple({mesInicio, diaInicio, mesFin, diaFin});
}
// Seven day types, Monday first.
Value semana(int laborables, const char* sexto, const char* septimo) {
  core::List dias(static_cast<std::size_t>(laborables), Value("laborable"));
  if (laborables < 6) dias.push_back(sexto);
  if (laborables < 7) dias.push_back(septimo);
  return Value::makeList(std::move(dias));
}
// 24 hourly fractions from 0 h: `dentro` from the first hour up to (not including) the last, else
// `fuera`.
Value horas(int desde, int hasta, double dentro, double fuera) {
  core::List h;
  for (int i = 0; i < 24; ++i) h.push_back(i >= desde && i < hasta ? dentro : fuera);
  return Value::makeList(std::move(h));
}

Value calendarios() {
  return Value::makeDict({
      {"residencial", semana(5, "sabado", "festivo")},
      {"oficina", semana(5, "sabado", "festivo")},
      {"comercio", semana(6, "", "festivo")},
      {"continuo", semana(7, "", "")},
  });
}

Value periodosAnuales() {
  return Value::makeDict({
      {"invierno", lista({periodo(1, 1, 5, 31), periodo(10, 1, 12, 31)})},
      {"verano", lista({periodo(6, 1, 9, 30)})},
      {"todoElAnno", lista({periodo(1, 1, 12, 31)})},
  });
}

Value periodosDiarios() {
  // The house is fully occupied at night and in the evening, a quarter by day.
  core::List residencial = horas(0, 24, 1.0, 1.0).list();
  for (int i = 8; i < 16; ++i) residencial[static_cast<std::size_t>(i)] = 0.25;
  for (int i = 16; i < 19; ++i) residencial[static_cast<std::size_t>(i)] = 0.5;
  return Value::makeDict({
      {"residencial", Value::makeList(std::move(residencial))},
      {"oficina", horas(8, 18, 1.0, 0.0)},
      {"comercio", horas(9, 21, 1.0, 0.0)},
      {"continuo", horas(0, 24, 1.0, 1.0)},
  });
}

}  // namespace

int main(int argc, char** argv) {
  core::preparaPrograma();
  if (argc != 2) {
    std::cerr << "uso: " << argv[0] << " <calendarios.dump>\n";
    return 2;
  }
  try {
    const std::string datos = core::pickle::dump(calendarios()) + core::pickle::dump(periodosAnuales()) +
                              core::pickle::dump(periodosDiarios());
    core::escribeArchivoSeguro(argv[1], datos);
  } catch (const std::exception& e) {
    std::cerr << argv[0] << ": " << core::textoDelError(std::current_exception()) << "\n";
    return 1;
  }
  return 0;
}
