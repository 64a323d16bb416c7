// The layered construction: transmittance and mass of its layers, filling layers, thickness checks.
#include "model/sistema_constructivo.hpp"

#include <gtest/gtest.h>

#include "core/errors.hpp"
#include "model/biblioteca.hpp"
#include "model_fixture.hpp"

namespace modeltest {
namespace {

class CapasTest : public ModelTest {
 protected:
  model::Material* material(double conductividad, double densidad, double espesor = 0.1) {
    return orm::make<model::Material>(
        {{"conductividad", conductividad}, {"densidad", densidad}, {"espesor", espesor}, {"calorEspecifico", 1000.0}});
  }
  model::SistemaConstructivo* sistema() { return orm::make<model::SistemaConstructivo>(); }
  void capa(model::SistemaConstructivo* s, int n, model::Material* m, Value espesor) {
    s->set("material" + std::to_string(n), Value(m));
    s->set("espesorMaterial" + std::to_string(n), espesor);
  }
};

TEST_F(CapasTest, TransmittanceAndMassOfTheSetLayers) {
  auto* s = sistema();
  auto* mortero = material(0.5, 1000.0);
  auto* aislante = material(0.04, 30.0);
  capa(s, 1, mortero, 0.02);
  capa(s, 2, aislante, 0.10);
  EXPECT_NEAR(s->U(), 1.0 / (0.04 + 2.5), 1e-12);
  EXPECT_NEAR(s->masaM2(), 23.0, 1e-12);
  EXPECT_EQ(s->get("U"), Value(s->U()));

  // One material in two layers counts twice, each with its own thickness; an empty layer between
  // set ones and a thickness on an empty layer count for nothing.
  auto* t = sistema();
  capa(t, 1, mortero, 0.05);
  t->set("espesorMaterial2", -1.0);
  capa(t, 3, mortero, 0.10);
  EXPECT_NEAR(t->U(), 1.0 / (0.05 / 0.5 + 0.10 / 0.5), 1e-12);
  EXPECT_NEAR(t->masaM2(), 150.0, 1e-12);
  EXPECT_EQ(t->materiales(), Value::makeList({Value(mortero), Value(mortero)}));
}

TEST_F(CapasTest, WhatCannotBeComputedFailsInsteadOfGivingAValue) {
  auto* vacio = sistema();
  EXPECT_EQ(vacio->masaM2(), 0.0);
  EXPECT_THROW(vacio->U(), core::ValueError);
  auto* sinConductividad = sistema();
  capa(sinConductividad, 1, material(0.0, 1000.0), 0.1);
  EXPECT_THROW(sinConductividad->U(), core::ValueError);
  auto* sinEspesor = sistema();
  capa(sinEspesor, 1, material(0.5, 1000.0), Value());
  EXPECT_THROW(sinEspesor->U(), core::TypeError);
  EXPECT_THROW(sinEspesor->masaM2(), core::TypeError);
}

TEST_F(CapasTest, IncorporaMaterialFillsTheFirstEmptyLayerWithACopyOfItsThickness) {
  auto* s = sistema();
  auto* a = material(0.5, 1000.0, 0.12);
  capa(s, 1, a, 0.02);
  capa(s, 3, a, 0.03);
  s->incorporaMaterial(a);
  EXPECT_EQ(s->get("material2"), Value(a));
  EXPECT_EQ(s->get("espesorMaterial2"), Value(0.12));
  a->set("espesor", 0.5);
  EXPECT_EQ(s->get("espesorMaterial2"), Value(0.12));

  auto* lleno = sistema();
  for (int n = 1; n <= model::kCapasSistemaConstructivo; ++n) capa(lleno, n, a, 0.01);
  lleno->incorporaMaterial(material(1.0, 1.0, 0.3));
  for (int n = 1; n <= model::kCapasSistemaConstructivo; ++n)
    EXPECT_EQ(lleno->get("espesorMaterial" + std::to_string(n)), Value(0.01));
}

TEST_F(CapasTest, ThicknessesAreCheckedOnlyWhereALayerIsSet) {
  auto* nuevo = sistema();
  const orm::ErrorDict errores = nuevo->getDiccErrores();
  const orm::Messages obligatorio{"El campo es obligatorio"};
  EXPECT_EQ(errores.at("material1").error, obligatorio);
  EXPECT_EQ(errores.at("espesorMaterial1").error, obligatorio);
  for (int n = 2; n <= model::kCapasSistemaConstructivo; ++n)
    EXPECT_EQ(errores.find("espesorMaterial" + std::to_string(n)), nullptr) << n;

  auto* s = sistema();
  auto* m = material(0.5, 1000.0);
  capa(s, 1, m, 0.1);
  struct Caso {
    Value espesor;
    std::vector<std::string> mensajes;
  };
  const Caso casos[] = {{Value(), {"El campo es obligatorio"}},
                        {0.0, {"El valor debe ser superior a 0.0"}},
                        {0.03, {}}};
  for (const Caso& c : casos) {
    capa(s, 5, m, c.espesor);
    EXPECT_EQ(s->getErroresDelDescriptor("espesorMaterial5"), c.mensajes) << c.espesor;
  }
  s->set("material5", Value());
  s->set("espesorMaterial5", -1.0);
  EXPECT_TRUE(s->getErroresDelDescriptor("espesorMaterial5").empty());
  EXPECT_TRUE(s->esCorrecto());
}

TEST_F(CapasTest, TextFormKeepsOnlyAscii) {
  auto* s = sistema();
  EXPECT_EQ(s->repr(), "SistemaConstructivo: Sistema Construtivo");
  s->set("nombre", "Fábrica de ladrillo");
  EXPECT_EQ(s->repr(), "SistemaConstructivo: Fbrica de ladrillo");
}

}  // namespace
}  // namespace modeltest
