// The layered construction: transmittance and mass of its layers, filling layers, thickness checks.
#include "model/construcciones/sistema_constructivo.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "core/errors.hpp"
#include "model/construcciones/biblioteca.hpp"
#include "model_fixture.hpp"

namespace modeltest {
namespace {

using model::Material;
using model::SistemaConstructivo;

// Builds materials and constructions for the layer tests. The helpers number layers from 1, as the
// member names do (material1, espesorMaterial1), while the descriptor arrays count from 0.
class CapasTest : public ModelTest {
 protected:
  // Conductivity and density are Values so that a test can pass an empty one for a missing datum.
  // The material's own espesor is not what capa writes to a layer; incorporaMaterial is what
  // copies it. The name "Yeso" is quoted in the expected error texts.
  static Material* material(Value conductividad, Value densidad, double espesor = 0.1) {
    return orm::make<Material>({orm::arg(Material::nombre, "Yeso"), orm::arg(Material::conductividad, conductividad),
                                orm::arg(Material::densidad, densidad), orm::arg(Material::espesor, espesor),
                                orm::arg(Material::calorEspecifico, 1000.0)});
  }
  static SistemaConstructivo* sistema() { return orm::make<SistemaConstructivo>(); }
  // Layer n, from 1.
  static void capa(SistemaConstructivo* s, int n, Material* m, Value espesor) {
    // Layer 3 is slot 2. n must be at least 1: 0 would turn into a huge index in the cast to
    // size_t.
    const auto k = static_cast<std::size_t>(n - 1);
    s->set(*SistemaConstructivo::materialesCapa[k], Value(m));
    // Stored as given, so a layer can hold a material with an empty, zero or negative thickness.
    s->set(*SistemaConstructivo::espesoresMaterial[k], espesor);
  }
  static std::optional<double> espesor(const SistemaConstructivo* s, int n) {
    return s->get(*SistemaConstructivo::espesoresMaterial[static_cast<std::size_t>(n - 1)]);
  }
};

TEST_F(CapasTest, TransmittanceAndMassOfTheSetLayers) {
  auto* s = sistema();
  auto* mortero = material(0.5, 1000.0);
  auto* aislante = material(0.04, 30.0);
  capa(s, 1, mortero, 0.02);
  capa(s, 2, aislante, 0.10);
  // U is the inverse of the summed thickness / conductivity: 0.02 / 0.5 = 0.04 and 0.10 / 0.04 =
  // 2.5, so 1 / 2.54, about 0.394.
  EXPECT_NEAR(s->U(), 1.0 / (0.04 + 2.5), 1e-12);
  // Mass is thickness times density: 0.02 * 1000 = 20 plus 0.10 * 30 = 3. The materials' own
  // thickness of 0.1 would give 103 instead.
  EXPECT_NEAR(s->masaM2(), 23.0, 1e-12);
  // The computed attributes give the same as the typed reads.
  EXPECT_EQ(s->get(SistemaConstructivo::Calculado::U), s->U());
  EXPECT_EQ(s->get(SistemaConstructivo::Calculado::masaM2), s->masaM2());

  // One material in two layers counts twice, each with its own thickness; an empty layer between
  // set ones and a thickness on an empty layer count for nothing.
  auto* t = sistema();
  capa(t, 1, mortero, 0.05);
  // Layer 2 has no material, so this thickness must be skipped, neither subtracted nor reported.
  t->set(SistemaConstructivo::espesorMaterial2, -1.0);
  capa(t, 3, mortero, 0.10);
  EXPECT_NEAR(t->U(), 1.0 / (0.05 / 0.5 + 0.10 / 0.5), 1e-12);
  // 0.05 * 1000 + 0.10 * 1000 = 150; the -1.0 of layer 2 leaves no trace.
  EXPECT_NEAR(t->masaM2(), 150.0, 1e-12);
  // The list follows layer order, keeps repeated materials and has no placeholder for the empty
  // layer 2.
  EXPECT_EQ(t->materiales(), Value::makeList({Value(mortero), Value(mortero)}));
  EXPECT_EQ(t->get(SistemaConstructivo::Calculado::materiales), t->materiales());
}

// What cannot be computed fails with the construction's name and what is missing, never a value.
TEST_F(CapasTest, WhatCannotBeComputedNamesTheConstructionAndTheMissingDatum) {
  const std::string u = "No se puede calcular la U del sistema constructivo «Fachada»: ";
  const std::string masa = "No se puede calcular la masa por metro cuadrado del sistema constructivo «Fachada»: ";
  // Each case states both outcomes, because the two results need different data: a missing
  // conductivity stops U but not the mass, and a missing density the reverse.
  struct Caso {
    const char* que;
    std::function<void(SistemaConstructivo*)> capas;
    std::string errorU;     // empty: U is computed
    std::string errorMasa;  // empty: the mass is computed
  };
  const Caso casos[] = {
      {"no layer", [](SistemaConstructivo*) {}, u + "no tiene ninguna capa", ""},
      {"a layer without thickness",
       [](SistemaConstructivo* s) {
         // Layer 1 is complete, so the message has to single out layer 2.
         capa(s, 1, material(0.5, 1000.0), 0.1);
         capa(s, 2, material(0.5, 1000.0), Value());
       },
       u + "falta el dato «Espesor Material 2(m)»", masa + "falta el dato «Espesor Material 2(m)»"},
      {"a material without conductivity", [](SistemaConstructivo* s) { capa(s, 1, material(Value(), 1000.0), 0.1); },
       u + "falta el dato «Conductividad (W/mK)» del material «Yeso» de la capa 1", ""},
      {"a conductivity of zero",
       [](SistemaConstructivo* s) {
         // Layer 2 stays empty: the message must give the layer's own number, 3, not its place
         // among the set layers, 2.
         capa(s, 1, material(0.5, 1000.0), 0.1);
         capa(s, 3, material(0.0, 1000.0), 0.1);
       },
       u + "el dato «Conductividad (W/mK)» del material «Yeso» de la capa 3 es cero", ""},
      {"a material without density", [](SistemaConstructivo* s) { capa(s, 1, material(0.5, Value()), 0.1); }, "",
       masa + "falta el dato «Densidad kg/m3» del material «Yeso» de la capa 1"},
      // layers whose resistances cancel out leave nothing to invert
      {"no resistance",
       [](SistemaConstructivo* s) {
         // 0.1 / 0.5 and -0.1 / 0.5 add up to exactly zero. The mass also sums to zero, 100 - 100,
         // but that is a valid result and raises no error.
         capa(s, 1, material(0.5, 1000.0), 0.1);
         capa(s, 2, material(0.5, 1000.0), -0.1);
       },
       u + "la resistencia térmica de sus capas suma cero", ""},
      // A conductivity so small that the resistance passes the reals: the host would be handed a
      // transmittance of zero, and one too large to be a number the other way round.
      {"a resistance beyond the reals", [](SistemaConstructivo* s) { capa(s, 1, material(1e-320, 1000.0), 1.0); },
       u + "la transmitancia de sus capas resulta nula", ""},
      {"a resistance too small to invert", [](SistemaConstructivo* s) { capa(s, 1, material(1.0, 1000.0), 1e-320); },
       u + "la transmitancia de sus capas no es un número finito", ""},
  };
  // Returns the message of a UserDataError, or an empty text when the read succeeds, which matches
  // the empty entries of the table. Other exceptions are not caught and fail the test.
  auto error = [](const std::function<double()>& leer) -> std::string {
    try {
      leer();
    } catch (const core::UserDataError& e) {
      return e.what();
    }
    return "";
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    auto* s = orm::make<SistemaConstructivo>();
    // The name goes in before the reads because both error prefixes quote it.
    s->set(SistemaConstructivo::nombre, "Fachada");
    c.capas(s);
    EXPECT_EQ(error([&] { return s->get(SistemaConstructivo::Calculado::U); }), c.errorU);
    EXPECT_EQ(error([&] { return s->get(SistemaConstructivo::Calculado::masaM2); }), c.errorMasa);
  }
}

TEST_F(CapasTest, ALayerHoldingSomethingOtherThanAMaterialIsAFaultOfTheCode) {
  auto* s = sistema();
  // The write itself is accepted; the wrong kind of value is reported when the layers are read.
  s->set(SistemaConstructivo::material3, "Yeso");
  try {
    s->materiales();
    FAIL() << "a text taken for a material";
  } catch (const core::InternalError& e) {
    // The message names the member and the value held. It is an InternalError, unlike the
    // UserDataError given for missing data.
    EXPECT_STREQ(e.what(), "SistemaConstructivo::material3 holds u'Yeso', not a Material");
  }
}

TEST_F(CapasTest, IncorporaMaterialFillsTheFirstEmptyLayerWithACopyOfItsThickness) {
  auto* s = sistema();
  auto* a = material(0.5, 1000.0, 0.12);
  // Layers 1 and 3 are taken, so the first empty one is the gap at 2, not the layer after the last
  // set one.
  capa(s, 1, a, 0.02);
  capa(s, 3, a, 0.03);
  s->incorporaMaterial(a);
  EXPECT_EQ(s->value(SistemaConstructivo::material2), Value(a));
  EXPECT_EQ(espesor(s, 2), 0.12);
  // A later change to the material must not reach the layer, which keeps the 0.12 it was given.
  a->set(Material::espesor, 0.5);
  EXPECT_EQ(espesor(s, 2), 0.12);

  // With every layer taken, the call returns without an error and changes no thickness; the new
  // material's 0.3 would show up in an overwritten layer.
  auto* lleno = sistema();
  for (int n = 1; n <= model::kCapasSistemaConstructivo; ++n) capa(lleno, n, a, 0.01);
  lleno->incorporaMaterial(material(1.0, 1.0, 0.3));
  for (int n = 1; n <= model::kCapasSistemaConstructivo; ++n) EXPECT_EQ(espesor(lleno, n), 0.01) << n;
}

TEST_F(CapasTest, ThicknessesAreCheckedOnlyWhereALayerIsSet) {
  auto* nuevo = sistema();
  const orm::ErrorDict errores = nuevo->getDiccErrores();
  const orm::Messages obligatorio{"El campo es obligatorio"};
  // Layer 1 is mandatory: its material and its thickness are both reported even though nothing has
  // been set.
  EXPECT_EQ(errores.at(SistemaConstructivo::material1.name()).error, obligatorio);
  EXPECT_EQ(errores.at(SistemaConstructivo::espesorMaterial1.name()).error, obligatorio);
  // Starts at index 1, which is layer 2, since layer 1 has just been seen to report.
  for (std::size_t k = 1; k < SistemaConstructivo::espesoresMaterial.size(); ++k)
    EXPECT_EQ(errores.find(SistemaConstructivo::espesoresMaterial[k]->name()), nullptr) << k;

  auto* s = sistema();
  auto* m = material(0.5, 1000.0);
  // Fills the mandatory layer so that the whole record can be correct further down.
  capa(s, 1, m, 0.1);
  struct Caso {
    Value espesor;
    std::vector<std::string> mensajes;
  };
  // The lower limit is exclusive: 0.0 is refused and 0.03 passes.
  const Caso casos[] = {
      {Value(), {"El campo es obligatorio"}}, {0.0, {"El valor debe ser superior a 0.0"}}, {0.03, {}}};
  const std::string_view espesor5 = SistemaConstructivo::espesorMaterial5.name();
  for (const Caso& c : casos) {
    capa(s, 5, m, c.espesor);
    EXPECT_EQ(s->getErroresDelDescriptor(espesor5), c.mensajes) << c.espesor;
  }
  // Without its material the layer's thickness is no longer checked, so even -1.0 gives no message
  // and the record is correct.
  s->set(SistemaConstructivo::material5, nullptr);
  s->set(SistemaConstructivo::espesorMaterial5, -1.0);
  EXPECT_TRUE(s->getErroresDelDescriptor(espesor5).empty());
  EXPECT_TRUE(s->esCorrecto());
  // The last layer has its check like the others.
  capa(s, 14, m, 0.0);
  EXPECT_EQ(s->getErroresDelDescriptor(SistemaConstructivo::espesorMaterial14.name()),
            orm::Messages{"El valor debe ser superior a 0.0"});
}

TEST_F(CapasTest, TextFormKeepsOnlyAscii) {
  auto* s = sistema();
  EXPECT_EQ(s->repr(), "SistemaConstructivo: Sistema Construtivo");
  s->set(SistemaConstructivo::nombre, "Fábrica de ladrillo");
  // The accented letter is dropped, not replaced by a plain one: "Fábrica" becomes "Fbrica".
  EXPECT_EQ(s->repr(), "SistemaConstructivo: Fbrica de ladrillo");
}

}  // namespace
}  // namespace modeltest
