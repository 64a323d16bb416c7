// Materials written into the two exchange documents: the Quenta and gbXML `Material` elements, the
// gbXML `Layer`, their number texts, and what the material reader makes of them.
#include "model/construcciones/biblioteca_documentos.hpp"
#include "model/proyecto/ids_gbxml.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/errors.hpp"
#include "core/numtext.hpp"
#include "core/xml.hpp"
#include "error_esperado.hpp"
#include "esquema_gbxml.hpp"
#include "model/construcciones/biblioteca.hpp"
#include "model/construcciones/sistema_constructivo.hpp"
#include "model/proyecto/documentos_intercambio.hpp"
#include "model/proyecto/proyecto.hpp"
#include "model_fixture.hpp"

namespace modeltest {
namespace {

using core::xml::Element;
using model::GrupoMaterial;
using model::Material;
using orm::arg;
using orm::make;

// A std::string, since the literal XML further down is built with `+`, which two character
// literals do not have.
const std::string kG = std::string(model::kNamespaceGbXML);
const std::string kD = std::string(model::kNamespaceQuenta);

// Tag and text of each child, in order.
std::vector<std::pair<std::string, std::string>> hijos(const Element& e) {
  // A vector of pairs rather than a map, so repeated tags survive: a gbXML material has four
  // `Absorptance` children. Attributes and deeper levels are not collected, so tests that care
  // about them check them apart.
  std::vector<std::pair<std::string, std::string>> out;
  for (std::size_t i = 0; i < e.childCount(); ++i) out.emplace_back(e.child(i).tag(), e.child(i).text());
  return out;
}

// Each call registers a new record with its own id but the same name "Ladrillo", which is how the
// tests below get two materials that differ by id alone. Without an argument the material has no
// group. Tests change single values afterwards with `set`.
Material* ladrillo(GrupoMaterial* g = nullptr) {
  return make<Material>({arg(Material::nombre, "Ladrillo"), arg(Material::grupo, g), arg(Material::espesor, 0.115),
                         arg(Material::conductividad, 0.35), arg(Material::densidad, 1800.0),
                         arg(Material::calorEspecifico, 1000.0), arg(Material::factorDifusionVaporAgua, 10.0),
                         arg(Material::imagen, "C:\\Imagenes\\ladrillo.bmp")});
}

// --- number texts ---

TEST(NumeroGbXML, HasTheQuentaDigitsWithoutExponent) {
  struct Caso {
    double x;
    const char* quenta;
    const char* gbxml;
  };
  // Plain decimals are the same in both documents; only the very small and very large ones part.
  // For -2.5e-06 the point moves six places left and gives -0.0000025; 1.23456789012e+15 keeps its
  // twelve digits, is filled with zeros to sixteen and still ends in ".0".
  const Caso casos[] = {
      {0.035, "0.035", "0.035"},
      {1800.0, "1800.0", "1800.0"},
      {3.0, "3.0", "3.0"},
      {1e-05, "1e-05", "0.00001"},
      {-2.5e-06, "-2.5e-06", "-0.0000025"},
      {1.23456789012e-07, "1.23456789012e-07", "0.000000123456789012"},
      {1e+12, "1e+12", "1000000000000.0"},
      {-1.5e+13, "-1.5e+13", "-15000000000000.0"},
      {1.23456789012e+15, "1.23456789012e+15", "1234567890120000.0"},
      {0.0, "0.0", "0.0"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.quenta);
    EXPECT_EQ(core::num::pyStr(c.x), c.quenta);
    EXPECT_EQ(model::gbxml::numero(c.x, "x"), c.gbxml);
  }
  // Infinity and NaN have no decimal form, so they are refused instead of written. The second
  // argument of `numero` goes into the message after "El dato", so a caller must pass a phrase
  // that names both the datum and its owner.
  for (double x : {std::nan(""), HUGE_VAL, -HUGE_VAL})
    EXPECT_TRUE(fallaCon([&] { model::gbxml::numero(x, "«Densidad kg/m3» del material «L»"); },
                         core::ErrorKind::UserData,
                         "El dato «Densidad kg/m3» del material «L» no es un número finito"));
}

// --- the Quenta material ---

TEST_F(ModelTest, TheQuentaMaterialCarriesFactorGroupAndPictureFileName) {
  auto* g = make<GrupoMaterial>({arg(GrupoMaterial::nombre, "Fábricas")});
  struct Caso {
    const char* que;
    Value factor;
    Value imagen;
    bool conGrupo;
    std::vector<std::pair<std::string, std::string>> hijos;
  };
  // All six elements are expected in every case, in this order, even when they have no text. The
  // last three are empty throughout, so only the first three vary with the material.
  auto esperado = [](std::string factor, std::string grupo, std::string imagen) {
    return std::vector<std::pair<std::string, std::string>>{{"DifussionResistanceFactor", factor},
                                                            {"Group", grupo},
                                                            {"Image", imagen},
                                                            {"ElasticMaterial", ""},
                                                            {"DynamicStiffness", ""},
                                                            {"AirflowResistance", ""}};
  };
  // The picture keeps what follows its last separator, be it a backslash, a slash or a drive's
  // colon: "D:yeso.bmp" gives "yeso.bmp", and "img\" gives an empty text because nothing follows.
  // A single blank is kept as a blank. The bytes case holds 0xF1, which is ñ in cp1252 and must
  // reach the document as text.
  const Caso casos[] = {
      {"a path with folders", 10.0, "C:\\Imagenes\\ladrillo.bmp", true, esperado("10.0", "Fábricas", "ladrillo.bmp")},
      {"a path with slashes", 1e-05, "img/sub/yeso.png", true, esperado("1e-05", "Fábricas", "yeso.png")},
      {"a drive and no folder", 0.5, "D:yeso.bmp", true, esperado("0.5", "Fábricas", "yeso.bmp")},
      {"a bare file name", 1800.0, "yeso.bmp", true, esperado("1800.0", "Fábricas", "yeso.bmp")},
      {"a path ending in a folder", 3.0, "img\\", true, esperado("3.0", "Fábricas", "")},
      {"a blank picture", 3.0, " ", true, esperado("3.0", "Fábricas", " ")},
      {"the library's cp1252 bytes", 3.0, Value::bytes("c:\\x\\\xf1u.bmp"), true,
       esperado("3.0", "Fábricas", "ñu.bmp")},
      // Zero and no value are written alike; a material without group or picture writes no text.
      {"a factor of zero", 0.0, Value(), true, esperado("", "Fábricas", "")},
      {"no factor and no group", Value(), Value(), false, esperado("", "", "")},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    auto* m = make<Material>({arg(Material::factorDifusionVaporAgua, c.factor), arg(Material::imagen, c.imagen),
                              arg(Material::grupo, c.conGrupo ? g : nullptr)});
    // A new parent for each case, so that a count of one child shows that this export appended
    // exactly one element.
    Element padre("Extension");
    m->exportarAXML(padre);
    ASSERT_EQ(padre.childCount(), 1u);
    EXPECT_EQ(padre.child(0).tag(), "Material");
    EXPECT_EQ(padre.child(0).attribute("id"), "Material" + std::to_string(m->id()));
    EXPECT_EQ(hijos(padre.child(0)), c.hijos);
  }
}

// --- the gbXML material and layer ---

TEST_F(ModelTest, TheGbXMLMaterialWritesDecimalsAndLeavesOutWhatItLacks) {
  Material* m = ladrillo();
  // A thickness whose usual text would be 1e-05, to show that the element gets the form without
  // exponent.
  m->set(Material::espesor, 0.00001);
  m->set(Material::calorEspecifico, Value());
  Element padre("gbXML");
  m->exportarAGbXML(padre);
  ASSERT_EQ(padre.childCount(), 1u);
  const Element& e = padre.child(0);
  const std::string id = std::to_string(m->id());
  EXPECT_EQ(e.attribute("id"), "Material" + id);
  // Its name is the id's, the material's own travels in its layer; no specific heat, no element.
  EXPECT_EQ(hijos(e), (std::vector<std::pair<std::string, std::string>>{{"Name", "material " + id},
                                                                        {"Roughness", ""},
                                                                        {"Thickness", "0.00001"},
                                                                        {"Conductivity", "0.35"},
                                                                        {"Density", "1800.0"},
                                                                        {"Absorptance", "0.6"},
                                                                        {"Absorptance", "0.6"},
                                                                        {"Absorptance", "0.6"},
                                                                        {"Absorptance", "0.6"}}));
  // The roughness travels in an attribute, which is why its text is empty in the list above.
  EXPECT_EQ(e.child(1).attributes(), (std::vector<Element::Attribute>{{"value", "Smooth"}}));
  EXPECT_EQ(e.child(2).attribute("unit"), "Meters");
  EXPECT_EQ(e.child(3).attribute("unit"), "WPerMeterK");
  EXPECT_EQ(e.child(4).attribute("unit"), "KgPerCubicM");
  // The four absorptances share tag and text, so only their `type` tells them apart. They sit at
  // positions 5 to 8 because the missing specific heat leaves no element before them.
  std::vector<std::string> tipos;
  for (std::size_t i = 5; i < 9; ++i) {
    EXPECT_EQ(e.child(i).attribute("unit"), "Fraction");
    tipos.push_back(*e.child(i).attribute("type"));
  }
  EXPECT_EQ(tipos, (std::vector<std::string>{"ExtSolar", "IntSolar", "ExtVisible", "IntVisible"}));

  // A value that is no decimal appends nothing.
  m->set(Material::densidad, std::nan(""));
  EXPECT_TRUE(fallaCon([&] { m->exportarAGbXML(padre); }, core::ErrorKind::UserData,
                       "El dato «Densidad kg/m3» del material «Ladrillo» no es un número finito"));
  // Still the one child of the first export: had the element been appended before its numbers were
  // converted, a half-written second one would remain here.
  EXPECT_EQ(padre.childCount(), 1u);
}

TEST_F(ModelTest, ALayersIdComesFromItsMaterialsIdAndItsNameFromTheMaterial) {
  Material* a = ladrillo();
  Material* b = ladrillo();
  Material* sinNombre = make<Material>({arg(Material::nombre, "")});
  Element padre("gbXML");
  // The layers are appended in the order of this list, so child i of the parent belongs to
  // material i in the loop below.
  for (Material* m : {a, b, sinNombre}) model::biblioteca::exportarCapaAGbXML(*m, padre);
  for (std::size_t i = 0; i < 3; ++i) {
    const Element& capa = padre.child(i);
    const auto* m = std::vector<Material*>{a, b, sinNombre}[i];
    EXPECT_EQ(capa.attribute("id"), model::biblioteca::idCapa(*m));
    // The material reference is looked up as the last child because the name before it is
    // optional: it is at position 1 for the two named materials and at position 0 for the unnamed
    // one.
    EXPECT_EQ(capa.child(capa.childCount() - 1).attribute("materialIdRef"), model::biblioteca::idMaterial(*m));
  }
  // Two materials of one name keep two layers.
  EXPECT_NE(model::biblioteca::idCapa(*a), model::biblioteca::idCapa(*b));
  EXPECT_EQ(hijos(padre.child(0)).front(), (std::pair<std::string, std::string>{"Name", "Ladrillo"}));
  // An empty name is left out, never written as an empty element.
  EXPECT_EQ(padre.child(2).childCount(), 1u);
  EXPECT_EQ(padre.child(2).child(0).tag(), "MaterialId");
}

// The writers read the model and leave it as it was.
TEST_F(ModelTest, TheMaterialWritersChangeNothing) {
  auto* g = make<GrupoMaterial>({arg(GrupoMaterial::nombre, "Fábricas")});
  Material* m = ladrillo(g);
  // The whole serialised record is compared before and after, so a change to any field it holds
  // shows up, not just to those the writers read.
  const std::string antes = m->serializarInstanciaJson();
  const std::string grupoAntes = g->serializarInstanciaJson();
  Element padre("raiz");
  m->exportarAXML(padre);
  m->exportarAGbXML(padre);
  model::biblioteca::exportarCapaAGbXML(*m, padre);
  EXPECT_EQ(m->serializarInstanciaJson(), antes);
  EXPECT_EQ(g->serializarInstanciaJson(), grupoAntes);
  // Catches a writer that registers a material of its own while leaving this one untouched.
  EXPECT_EQ(orm::objects<Material>().all()->size(), 1u);
}

// Written as the project writer lays them out and read back by the material reader.
TEST_F(ModelTest, MaterialsWrittenAreReadBackEachWithItsOwnValues) {
  auto* g = make<GrupoMaterial>({arg(GrupoMaterial::nombre, "Fábricas")});
  Material* a = ladrillo(g);
  // Another material of the same name: its layer must not lead to the first one's values.
  Material* b = ladrillo();
  // The values of b differ from those of a in conductivity, factor, picture and group, so a mix-up
  // between the two shows in the checks at the end.
  b->set(Material::conductividad, 0.7);
  b->set(Material::factorDifusionVaporAgua, 0.0);
  b->set(Material::imagen, Value());

  Element gbxml("gbXML", {{"xmlns", kG}});
  // Appended first because the reader is later handed `g2.child(0)` as the construction; the
  // layers and materials must come after it.
  Element& construccion = gbxml.append("Construction", {{"id", "c1"}});
  construccion.append("Name").setText("Muro");
  // The order of these references is the order of the layers in the construction, so a must come
  // back as the first layer and b as the second.
  for (Material* m : {a, b}) construccion.append("LayerId", {{"layerIdRef", model::biblioteca::idCapa(*m)}});
  Element quenta("Quenta", {{"xmlns", kD}});
  for (Material* m : {a, b}) {
    model::biblioteca::exportarCapaAGbXML(*m, gbxml);
    m->exportarAGbXML(gbxml);
    m->exportarAXML(quenta);
  }
  // Going through text makes the reader work on what a file would hold, with escaping, namespaces
  // and number texts included, and not on the tree the writers built.
  const Element g2 = core::xml::parse(core::xml::serialize(gbxml));
  const Element d2 = core::xml::parse(core::xml::serialize(quenta));
  std::vector<std::string> avisos;
  auto* s = model::construirDesdeDocumentos(g2, d2, g2.child(0), nullptr, avisos);
  const core::List capas = s->materiales().items();
  ASSERT_EQ(capas.size(), 2u);
  const auto* ra = capas[0].recordAs<Material>();
  const auto* rb = capas[1].recordAs<Material>();
  // The originals are still registered under the same name, so this shows that the reader made a
  // new record and did not pick up an existing one.
  EXPECT_NE(ra, a);
  EXPECT_EQ(ra->get(Material::nombre), "Ladrillo");
  EXPECT_EQ(ra->get(Material::conductividad), 0.35);
  EXPECT_EQ(ra->get(Material::densidad), 1800.0);
  EXPECT_EQ(ra->get(Material::factorDifusionVaporAgua), 10.0);
  // The folder is lost on the way: the document holds just the file name of
  // "C:\Imagenes\ladrillo.bmp".
  EXPECT_EQ(ra->get(Material::imagen), "ladrillo.bmp");
  EXPECT_EQ(ra->at(Material::grupo).get(GrupoMaterial::nombre), "Fábricas");
  EXPECT_EQ(rb->get(Material::nombre), "Ladrillo");
  EXPECT_EQ(rb->get(Material::conductividad), 0.7);
  // A factor of zero (no material may hold one) is written as none, and comes back as none; no
  // picture as an empty one, no group as none.
  EXPECT_EQ(rb->value(Material::factorDifusionVaporAgua), Value());
  EXPECT_EQ(rb->get(Material::imagen), "");
  EXPECT_EQ(rb->parent(Material::grupo), nullptr);
  // The layers alone, without surface resistances: 0.115 / 0.35 + 0.115 / 0.7 is about 0.493, so U
  // is about 2.03. If both layers had taken the first material's values, it would be about 1.52.
  // The comparison is exact because the number texts give back the same doubles.
  EXPECT_EQ(s->U(), 1.0 / (0.115 / 0.35 + 0.115 / 0.7));
}

// A construction whose reading fails leaves no construction, material or group behind.
TEST_F(ModelTest, AConstructionReadInPartFromTheDocumentsIsRemoved) {
  auto* proyecto = make<model::Proyecto>();
  // The bad material is in the second layer: M1 has a readable thickness and conductivity, while
  // M2 has "0,1" with a decimal comma and no conductivity. The failure thus comes when there may
  // already be records of the first layer to undo.
  const Element g = core::xml::parse(
      "<gbXML xmlns='" + kG +
      "'><Construction id='c'><Name>Muro</Name><LayerId layerIdRef='L1'/><LayerId layerIdRef='L2'/></Construction>"
      "<Layer id='L1'><Name>A</Name><MaterialId materialIdRef='M1'/></Layer>"
      "<Layer id='L2'><Name>B</Name><MaterialId materialIdRef='M2'/></Layer>"
      "<Material id='M1'><Thickness>0.1</Thickness><Conductivity>0.5</Conductivity><Density/><SpecificHeat/>"
      "</Material><Material id='M2'><Thickness>0,1</Thickness><Conductivity/><Density/><SpecificHeat/></Material>"
      "</gbXML>");
  // Both materials name the group G, which does not exist beforehand, so a group made during the
  // reading would be left over if it were not removed too.
  const Element d = core::xml::parse("<Quenta xmlns='" + kD +
                                     "'><Material id='M1'><DifussionResistanceFactor/><Group>G</Group><Image/>"
                                     "</Material><Material id='M2'><DifussionResistanceFactor/><Group>G</Group>"
                                     "<Image/></Material></Quenta>");
  std::vector<std::string> avisos;
  EXPECT_THROW(model::construirDesdeDocumentos(g, d, g.child(0), proyecto, avisos), core::FileError);
  EXPECT_TRUE(orm::objects<model::SistemaConstructivo>().all()->empty());
  EXPECT_TRUE(orm::objects<Material>().all()->empty());
  EXPECT_TRUE(orm::objects<GrupoMaterial>().all()->empty());
  // The project is asked from its own side as well, since a removed construction must not stay in
  // its list.
  EXPECT_TRUE(proyecto->related(model::Proyecto::sistemasConstructivos).empty());
}

// --- the gbXML schema ---

TEST_F(ModelTest, TheGbXMLMaterialsAndLayersWrittenAreValid) {
  auto* g = make<GrupoMaterial>({arg(GrupoMaterial::nombre, "Fábricas")});
  // Names no XML id could hold, two materials of one name, numbers of extreme size, values unset.
  Material* a = ladrillo(g);
  a->set(Material::nombre, "Ladrillo perforado <1/2 pie> & ñ");
  Material* b = ladrillo(g);
  b->set(Material::nombre, "Ladrillo perforado <1/2 pie> & ñ");
  // One value from each end of the range where the usual text turns to an exponent; they must be
  // written as 0.00001 and 1000000000000.0.
  b->set(Material::espesor, 1e-05);
  b->set(Material::conductividad, 1e+12);
  Material* vacio = make<Material>({arg(Material::nombre, "")});

  Element doc = raizGbXML();
  Element& construccion = doc.append("Construction", {{"id", "Construction1"}});
  construccion.append("Name").setText("Muro");
  for (Material* m : {a, b, vacio}) {
    construccion.append("LayerId", {{"layerIdRef", model::biblioteca::idCapa(*m)}});
    model::biblioteca::exportarCapaAGbXML(*m, doc);
    m->exportarAGbXML(doc);
  }
  // Compared with an empty list instead of asking `empty()`, so a failure prints the schema errors
  // themselves.
  EXPECT_EQ(erroresEsquemaGbXML(core::xml::serialize(doc)), std::vector<std::string>{});

  // The validation finds what these writers avoid: a number in exponent form, an empty number and
  // a layer id taken from a material's name.
  struct Caso {
    const char* que;
    std::function<void(Element&)> romper;
  };
  // The positions follow from the order of writing above: child 0 is the construction, 1 the first
  // layer and 2 the first material, whose children 2 and 3 are its thickness and conductivity. A
  // change in what the writers append, or in its order, must be carried over here.
  const Caso casos[] = {
      {"an exponent", [](Element& d) { d.child(2).child(2).setText("1e-05"); }},
      {"an empty number", [](Element& d) { d.child(2).child(3).setText(""); }},
      {"a layer named by its material", [](Element& d) { d.child(1).setAttribute("id", "Ladrillo perforado"); }},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    // A copy for each case, so every document checked has a single defect and the rejection can
    // come from that one alone.
    Element roto = doc;
    c.romper(roto);
    EXPECT_FALSE(erroresEsquemaGbXML(core::xml::serialize(roto)).empty());
  }
}

}  // namespace
}  // namespace modeltest
