// Hot-water storage tanks: the heat-loss coefficient of each mode, the temperature check and the
// tank rows both ways.
#include <gmock/gmock.h>

#include "instalaciones_fixture.hpp"
#include "model/instalaciones/instalaciones.hpp"

namespace modeltest {
namespace {

using namespace model;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

using DA = DepositoAcumulacion;
using DV = DepositoAcumulacion;
using DE = DepositoAcumulacion;
using DC = DepositoAcumulacion;

Value L(std::initializer_list<Value> v) { return Value::makeList(v); }

// Both an equal and a lower high temperature give this text, so the comparison is strict: 60
// against 60 fails just as 50 against 60 does.
const std::string kOrden = "La temperatura alta (ºC) debe ser superior a la temperatura baja (ºC)";

using DepositoTest = ModelTest;

// Volume is in litres. Returning the base pointer lets the lambdas in the tables below convert to
// a plain function pointer without spelling out their return type.
orm::Model* defecto(double volumen, double multiplicador) {
  return orm::make<DepositoAcumulacionDefecto>(
      {orm::arg(DV::volumen, volumen), orm::arg(DV::multiplicador, multiplicador)});
}

// Volume is in litres and thickness in metres. The temperatures are left at the tank's own
// defaults, 80 and 60, which the expected rows further down rely on.
orm::Model* estimado(double volumen, const char* aislamiento, double espesor, double multiplicador = 1.0) {
  return orm::make<DepositoAcumulacionEstimado>(
      {orm::arg(DV::volumen, volumen), orm::arg(DV::multiplicador, multiplicador),
       orm::arg(DE::tipoAislamiento, aislamiento), orm::arg(DE::espesorAislamiento, espesor)});
}

// A closed cylinder 1 m across: S = π/2 + 4·V (V in m³), times the multiplier.
TEST_F(DepositoTest, TheCoefficientOfEachModeToOneDecimal) {
  struct Caso {
    const char* que;
    // A function rather than a finished tank, so each model is built inside the loop, under the
    // trace of its own case. Lambdas that call orm::make directly must state orm::Model* as their
    // return type, or they would not convert to this pointer.
    orm::Model* (*crear)();
    double uA;
  };
  const Caso casos[] = {
      // S = 2.37080 m²; 2.1875 · S = 5.186
      {"default, 200 l", [] { return defecto(200.0, 1.0); }, 5.2},
      // the multiplier goes in before the rounding: 10.372, not twice 5.2
      {"default, 200 l, twice", [] { return defecto(200.0, 2.0); }, 10.4},
      {"default, 1000 l", [] { return defecto(1000.0, 1.0); }, 12.2},
      // the ends alone give π/2 m²
      {"default, 0.2 l", [] { return defecto(0.2, 1.0); }, 3.4},
      // 0.038 / 0.05 · S = 1.8018
      {"mineral wool", [] { return estimado(200.0, "Lana Mineral", 0.05); }, 1.8},
      {"rigid polyurethane", [] { return estimado(200.0, "Poliuretano Rígido", 0.05); }, 0.9},
      // 0.024 / 0.02 · S = 2.845 for both
      {"polyurethane foam", [] { return estimado(200.0, "Espuma de Poliuretano", 0.02); }, 2.8},
      {"sprayed polyurethane", [] { return estimado(200.0, "Poliuretano Proyectado", 0.02); }, 2.8},
      {"known, 3.333",
       []() -> orm::Model* { return orm::make<DepositoAcumulacionConocido>({orm::arg(DC::uAConocida, 3.333)}); }, 3.3},
      // a half goes away from zero; 0.15 is held just below its half
      {"known, 0.25",
       []() -> orm::Model* { return orm::make<DepositoAcumulacionConocido>({orm::arg(DC::uAConocida, 0.25)}); }, 0.3},
      {"known, 0.15",
       []() -> orm::Model* { return orm::make<DepositoAcumulacionConocido>({orm::arg(DC::uAConocida, 0.15)}); }, 0.1},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    orm::Model* d = c.crear();
    // Exact comparison of doubles works because the coefficient is already rounded to one decimal,
    // which gives the same double as the literal in the table.
    EXPECT_EQ(d->get(DA::uA), c.uA);
    // The field and the typed accessor are two ways to the same number and must not drift apart.
    EXPECT_EQ(orm::as<DepositoAcumulacion>(d)->uAWK(), c.uA);
  }
}

// The error comes from reading the coefficient, not from building the tank: the export test below
// builds the same «Corcho» and zero-thickness tanks without trouble and gets a false row from
// them.
TEST_F(DepositoTest, ACoefficientThatCannotBeComputedSaysWhy) {
  expectError<core::UserDataError>([] { estimado(200.0, "Corcho", 0.05)->get(DA::uA); },
                                   "El dato «Tipo de aislamiento» no es un aislamiento conocido: «Corcho»");
  // The thickness divides the conductivity, so 0 has to be caught by name instead of giving an
  // infinite coefficient.
  expectError<core::UserDataError>(
      [] { estimado(200.0, "Lana Mineral", 0.0)->get(DA::uA); },
      "No se puede calcular el UA del depósito de acumulación: el dato «Espesor del aislamiento (m)» es 0");
  expectError<core::UserDataError>([] { orm::make<DepositoAcumulacionDefecto>()->get(DA::uA); },
                                   "Falta el dato «Volumen (m3)»");
  expectError<core::UserDataError>(
      [] { orm::make<DepositoAcumulacionConocido>()->get(DA::uA); },
      "Falta el dato «Transmitancia térmica de la superficie [W/m²K] por metros cuadrados de superficie de "
      "envolvente»");
}

// The range check wins over the comparison. A high temperature of 0 against 58 breaks both rules,
// yet gives the range message alone. With 90 against 150 the order is wrong too, but the low value
// is itself out of range, so the high field stays silent.
TEST_F(DepositoTest, TheHighTemperatureIsCheckedBeforeItIsComparedWithTheLowOne) {
  struct Caso {
    const char* que;
    const char* cls;
    double alta, baja;
    // The full list expected on the high temperature's field; an empty list means that field has
    // nothing to report.
    orm::Messages mensajes;
  };
  const Caso casos[] = {
      {"equal, default", "DepositoAcumulacionDefecto", 60.0, 60.0, {kOrden}},
      {"below, estimated", "DepositoAcumulacionEstimado", 50.0, 60.0, {kOrden}},
      {"zero, known", "DepositoAcumulacionConocido", 0.0, 58.0, {"El valor debe ser superior a 0.0"}},
      // the low temperature's own messages stay on its field
      {"low out of range, known", "DepositoAcumulacionConocido", 90.0, 150.0, {}},
      {"150 is fine for an estimated tank", "DepositoAcumulacionEstimado", 150.0, 60.0, {}},
      {"not for a known tank",
       "DepositoAcumulacionConocido",
       150.0,
       60.0,
       {"El valor debe ser inferior o igual a 100.0"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    orm::Model* d = modelClass(c.cls).construct();
    // Both temperatures are set before the errors are asked for, since the check of the high one
    // also reads the low one.
    d->set(DA::temperaturaAlta, c.alta);
    d->set(DA::temperaturaBaja, c.baja);
    EXPECT_EQ(d->getErroresDelDescriptor(DA::temperaturaAlta.name()), c.mensajes);
  }
}

// Positions, counted from 0: validity flag, volume, high temperature, low temperature,
// coefficient, mode. The default tank then adds its multiplier; the estimated one adds thickness,
// insulation and multiplier. The known tank adds nothing and leaves its volume empty. An invalid
// tank gives a single false.
TEST_F(DepositoTest, EachModeWritesItsRowAndAnInvalidTankWritesFalse) {
  struct Caso {
    const char* que;
    orm::Model* (*crear)();
    Value fila;
  };
  const Caso casos[] = {
      {"known",
       []() -> orm::Model* {
         return orm::make<DepositoAcumulacionConocido>({orm::arg(DC::uAConocida, 3.333),
                                                        orm::arg(DA::temperaturaAlta, 80.0),
                                                        orm::arg(DA::temperaturaBaja, 60.0)});
       },
       L({true, "", "80.0", "60.0", "3.3", "Conocido"})},
      {"estimated", [] { return estimado(200.0, "Lana Mineral", 0.05); },
       L({true, "200.0", "80.0", "60.0", "1.8", "Estimado", "0.05", "Lana Mineral", "1.0"})},
      {"default", [] { return defecto(200.0, 2.0); }, L({true, "200.0", "80.0", "60.0", "10.4", "Por defecto", "2.0"})},
      {"temperatures equal",
       [] {
         orm::Model* d = estimado(200.0, "Lana Mineral", 0.05);
         // 60 equals the default low temperature, so this alone turns a valid estimated tank into
         // an invalid one.
         d->set(DA::temperaturaAlta, 60.0);
         return d;
       },
       L({false})},
      {"no thickness", [] { return estimado(200.0, "Lana Mineral", 0.0); }, L({false})},
      {"insulation outside the list", [] { return estimado(200.0, "Corcho", 0.05); }, L({false})},
      {"known without its coefficient", []() -> orm::Model* { return orm::make<DepositoAcumulacionConocido>(); },
       L({false})},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    EXPECT_EQ(orm::as<DepositoAcumulacion>(c.crear())->exportarAAplicacionTarvo(), c.fila);
  }
}

TEST_F(DepositoTest, EachModeReadsItsOwnPositions) {
  struct Caso {
    const char* que;
    const char* cls;
    Value fila;
    // Pointers to the field descriptors let one table name different fields for each mode; the
    // loop reads them back through get.
    std::vector<std::pair<const DepositoAcumulacion::H::Real*, double>> valores;
  };
  // The rows vary the form of the numbers on purpose: "50" without decimals, " 0.04 " with blanks
  // around it and 65.0 as a real number instead of text. 0.125 is exact in binary, so its rounding
  // to 0.13 shows a half going up.
  const Caso casos[] = {
      // only the default tank rounds its volume
      {"default",
       "DepositoAcumulacionDefecto",
       L({true, "0.125", "70.0", "50", "9.9", "Por defecto", "2"}),
       {{&DV::volumen, 0.13}, {&DA::temperaturaAlta, 70.0}, {&DA::temperaturaBaja, 50.0}, {&DV::multiplicador, 2.0}}},
      {"estimated",
       "DepositoAcumulacionEstimado",
       L({true, "0.125", "70.0", "50.0", "9.9", "Estimado", " 0.04 ", "Lana de Vidrio", "3.0"}),
       {{&DV::volumen, 0.125}, {&DE::espesorAislamiento, 0.04}, {&DV::multiplicador, 3.0}}},
      {"known",
       "DepositoAcumulacionConocido",
       L({true, "", 65.0, "55.0", "3.333", "Conocido"}),
       {{&DC::uAConocida, 3.333}, {&DA::temperaturaAlta, 65.0}, {&DA::temperaturaBaja, 55.0}}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    orm::Model* d = modelClass(c.cls).construct();
    orm::as<DepositoAcumulacion>(d)->importarDeTarvo(c.fila);
    for (const auto& [h, v] : c.valores) EXPECT_EQ(d->get(*h), v) << h->name();
    // The row is kept as it came, unrounded and with its blanks, which is what makes the second
    // reading below possible.
    EXPECT_EQ(d->value(DepositoAcumulacion::datosOriginalTarvo), c.fila);
    // read again from the row it keeps
    d->set(DA::temperaturaAlta, 1.0);
    orm::as<DepositoAcumulacion>(d)->importarDeTarvo();
    // No row in the table holds 1.0, so any other value shows that the kept row was read again.
    EXPECT_NE(d->get(DA::temperaturaAlta), 1.0);
  }
  orm::Model* d = modelClass("DepositoAcumulacionEstimado").construct();
  // The insulation may also arrive as bytes; it has to be stored as text, or it would not match
  // the list of known insulations.
  orm::as<DepositoAcumulacion>(d)->importarDeTarvo(
      L({true, "1", "70.0", "50.0", "9.9", "Estimado", "0.04", Value::bytes("Lana de Vidrio"), "3.0"}));
  EXPECT_EQ(d->get(DE::tipoAislamiento), "Lana de Vidrio");
  // A tank that was never given a row has an empty one. The first position missed is 1, the
  // volume, and the message gives both the position and the field's label.
  expectError<core::UserDataError>(
      [] { orm::as<DepositoAcumulacion>(orm::make<DepositoAcumulacionDefecto>())->importarDeTarvo(); },
      "A la fila de Tarvo del depósito de acumulación «Por defecto» le falta la posición 1 (Volumen (m3)): tiene 0 "
      "posiciones");
}

}  // namespace
}  // namespace modeltest
