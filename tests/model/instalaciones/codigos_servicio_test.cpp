// A generator's host service code: read from its three service flags, and the flags set from a code.
#include <gmock/gmock.h>

#include <optional>
#include <string>

#include "instalaciones_fixture.hpp"
#include "model/instalaciones/generadores.hpp"
#include "model/instalaciones/instalaciones.hpp"

namespace modeltest {
namespace {

using namespace model;
using EG = EquipoGeneracion;

using CodigosServicioTest = ModelTest;

// Every combination of the three flags, with the code the host gives it (none for two of them).
struct FilaCodigo {
  ServiciosCubiertos servicios;
  std::optional<std::string> codigo;
};
const FilaCodigo kTabla[] = {
    {{.acs = true}, "ACS"},
    {{.cal = true}, "calefaccion"},
    {{.ref = true}, "refrigeracion"},
    {{.acs = true, .cal = true}, "mixto2"},
    {{.cal = true, .ref = true}, "climatizacion"},
    {{.acs = true, .cal = true, .ref = true}, "mixto3"},
    {{}, std::nullopt},
    {{.acs = true, .ref = true}, std::nullopt},
};

// The root generator, a constant-efficiency generator (generator part reached through its
// `Instalacion` base) and an estimated boiler (its own class first in the lookup order).
const char* const kGeneradores[] = {"EquipoGeneracion", "EquipoRendimientoConstante", "CalderaEstimada"};

orm::Model* nuevoGenerador(const char* cls, ServiciosCubiertos s) {
  return modelClass(cls).construct(
      {orm::arg(EG::servicioACS, s.acs), orm::arg(EG::servicioCal, s.cal), orm::arg(EG::servicioRef, s.ref)});
}

ServiciosCubiertos complemento(ServiciosCubiertos s) { return {.acs = !s.acs, .cal = !s.cal, .ref = !s.ref}; }

TEST_F(CodigosServicioTest, TheFlagsGiveTheirCodeOrNone) {
  for (const char* cls : kGeneradores)
    for (const FilaCodigo& fila : kTabla) {
      SCOPED_TRACE(std::string(cls) + " " + fila.codigo.value_or("(none)"));
      orm::Model* r = nuevoGenerador(cls, fila.servicios);
      const Value esperado = fila.codigo ? Value(*fila.codigo) : Value();
      EXPECT_EQ(r->get(Instalacion::codigoInstalacion), esperado);
      const std::optional<CodigoServicio> codigo = orm::as<EquipoGeneracion>(r)->codigoServicio();
      EXPECT_EQ(codigo ? std::optional<std::string>(orm::choiceText(*codigo)) : std::nullopt, fila.codigo);
    }
}

// Each code writes all three flags: starting from the opposite flags shows a flag left untouched.
TEST_F(CodigosServicioTest, ACodeSetsExactlyItsThreeFlags) {
  for (const char* cls : kGeneradores)
    for (const FilaCodigo& fila : kTabla) {
      if (!fila.codigo) continue;
      SCOPED_TRACE(std::string(cls) + " " + *fila.codigo);
      orm::Model* r = nuevoGenerador(cls, complemento(fila.servicios));
      auto* generador = orm::as<EquipoGeneracion>(r);
      generador->getServiciosCubiertosDesdeDatosOriginalTarvo(Value(*fila.codigo));
      EXPECT_EQ(generador->serviciosCubiertos(), fila.servicios);
      EXPECT_EQ(r->get(Instalacion::codigoInstalacion), Value(*fila.codigo));
      // the host keeps its codes as byte texts
      r = nuevoGenerador(cls, complemento(fila.servicios));
      orm::as<EquipoGeneracion>(r)->getServiciosCubiertosDesdeDatosOriginalTarvo(Value::bytes(*fila.codigo));
      EXPECT_EQ(orm::as<EquipoGeneracion>(r)->serviciosCubiertos(), fila.servicios);
    }
}

TEST_F(CodigosServicioTest, WithoutACodeTheGeneratorCoversHotWaterOnly) {
  orm::Model* r = nuevoGenerador("CalderaEstimada", {.cal = true, .ref = true});
  orm::as<EquipoGeneracion>(r)->getServiciosCubiertosDesdeDatosOriginalTarvo();
  EXPECT_EQ(orm::as<EquipoGeneracion>(r)->serviciosCubiertos(), ServiciosCubiertos{.acs = true});
}

TEST_F(CodigosServicioTest, ACodeOutsideTheTableLeavesTheFlags) {
  const ServiciosCubiertos antes{.acs = true, .ref = true};
  for (const Value& codigo :
       {Value("iluminacion"), Value("acs"), Value("ACS "), Value(""), Value(), Value(1), Value::makeList({"ACS"})}) {
    SCOPED_TRACE(::testing::PrintToString(codigo));
    orm::Model* r = nuevoGenerador("EquipoRendimientoConstante", antes);
    orm::as<EquipoGeneracion>(r)->getServiciosCubiertosDesdeDatosOriginalTarvo(codigo);
    EXPECT_EQ(orm::as<EquipoGeneracion>(r)->serviciosCubiertos(), antes);
    EXPECT_EQ(r->get(Instalacion::codigoInstalacion), Value());
  }
}

// The service code of a host generator row sits at its position 1; a row read from a damaged
// project file may stop before it.
TEST_F(CodigosServicioTest, TheHostRowGivesTheCodeOrAFileError) {
  auto* caldera =
      orm::make<CalderaEstimada>({orm::arg(Instalacion::nombre, "Caldera 1"),
                                  orm::arg(Instalacion::datosOriginalTarvo,
                                           Value::makeList({Value::bytes("Caldera 1"), Value::bytes("mixto2")}))});
  orm::as<EquipoGeneracion>(caldera)->getServiciosCubiertosDesdeDatosOriginalTarvo(
      celdaFilaTarvo(*caldera, kPosicionServicioFilaGenerador));
  EXPECT_EQ(caldera->get(Instalacion::codigoInstalacion), Value("mixto2"));

  caldera->set(Instalacion::datosOriginalTarvo, Value::makeList({Value::bytes("Caldera 1")}));
  expectError<core::FileError>(
      [&] { celdaFilaTarvo(*caldera, kPosicionServicioFilaGenerador); },
      "El archivo de proyecto está dañado: la fila de Tarvo de la instalación «Caldera 1» (CalderaEstimada) no tiene "
      "la posición 1: su longitud es 1");
  // a tuple row is a row too; an installation without a name is still told by its class
  auto* equipo =
      orm::make<EquipoRendimientoConstante>({orm::arg(Instalacion::datosOriginalTarvo, Value::makeTuple({"", "ACS"}))});
  EXPECT_EQ(celdaFilaTarvo(*equipo, kPosicionServicioFilaGenerador), Value("ACS"));
  expectError<core::FileError>([&] { celdaFilaTarvo(*equipo, 5); },
                               "El archivo de proyecto está dañado: la fila de Tarvo de la instalación sin nombre "
                               "(EquipoRendimientoConstante) no tiene la posición 5: su longitud es 2");
  equipo->set(Instalacion::datosOriginalTarvo, Value("ACS"));
  expectError<core::FileError>([&] { celdaFilaTarvo(*equipo, 0); },
                               "El archivo de proyecto está dañado: la fila de Tarvo de la instalación sin nombre "
                               "(EquipoRendimientoConstante) no es una lista");
}

}  // namespace
}  // namespace modeltest
