// Roofs and exterior floors in the exchange documents: their Quenta records, and each mode written to a
// gbXML and Quenta pair, checked against the gbXML schema and read back.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/errors.hpp"
#include "core/xml.hpp"
#include "envolvente_fixture.hpp"
#include "error_esperado.hpp"
#include "esquema_gbxml.hpp"
#include "model/construcciones/biblioteca.hpp"
#include "model/construcciones/sistema_constructivo.hpp"
#include "model/envolvente/cerramiento_documentos.hpp"
#include "model/envolvente/cubiertas.hpp"
#include "model/envolvente/suelos.hpp"
#include "model/proyecto/contexto_importacion.hpp"
#include "model/proyecto/documentos_intercambio.hpp"
#include "model/proyecto/proyecto.hpp"
#include "model/proyecto/zonas.hpp"
#include "model_fixture.hpp"

namespace modeltest {
namespace {

using core::xml::Element;
using orm::Model;
using C = model::Cerramiento;
using K = model::Cerramiento;
using E = model::Cerramiento;
using D = model::Cerramiento;
using Est = model::Cerramiento;
using ET = model::Cerramiento;
using SE = model::Cerramiento;

// Rebuilds the id that the records are expected to carry: class name, underscore, record id, so
// record 7 of CubiertaTerrenoDefecto gives "CubiertaTerrenoDefecto_7". The expectations compute it
// from the live object, so they don't depend on how many records were made before.
std::string id(const Model* r) { return r->cls().name() + "_" + std::to_string(r->id()); }

// A construction of one layer, its material complete enough for both documents.
model::SistemaConstructivo* sistema(const char* nombre, double espesor) {
  // Callers choose just the name and the thickness; the group and the other properties are the
  // same each time. Each call makes a new group, material and construction, so two constructions
  // from here never share a material record.
  auto* grupo = orm::make<model::GrupoMaterial>();
  grupo->set(model::GrupoMaterial::nombre, "Hormigones");
  auto* m = orm::make<model::Material>(
      {orm::arg(model::Material::nombre, "Hormigón armado"), orm::arg(model::Material::espesor, espesor),
       orm::arg(model::Material::conductividad, 2.3), orm::arg(model::Material::densidad, 2400.0),
       orm::arg(model::Material::calorEspecifico, 1000.0)});
  m->set(model::Material::grupo, Value(static_cast<Model*>(grupo)));
  m->set(model::Material::imagen, "");
  auto* s = orm::make<model::SistemaConstructivo>({orm::arg(model::SistemaConstructivo::nombre, nombre)});
  s->incorporaMaterial(m);
  return s;
}

using RegistrosCubiertasSuelos = ModelTest;

// Each class's record: attributes, then every child in order with its text when it has one.
TEST_F(RegistrosCubiertasSuelos, EachClassWritesItsConstructionRecord) {
  // The records are built first and the expectations follow in one table, because the expected ids
  // need records that already exist.
  auto* porDefecto = orm::make<model::CubiertaExteriorDefecto>();
  porDefecto->set(D::tipoCubierta, "Cubierta inclinada");

  // Fixes the roof, slab and air cavity kinds and varies the four insulation values, so a
  // difference between two estimated roofs comes from insulation alone. A Value() argument leaves
  // that field with no value, which is not the same as passing 0.0.
  const auto estimada = [](Value aislado, Value tipo, Value espesor, Value resistencia) {
    auto* r = orm::make<model::CubiertaExteriorEstimada>();
    r->set(Est::tipoCubierta, "Cubierta plana");
    r->set(Est::tipoForjado, "Losa");
    r->set(Est::tipoCamaraAire, "Ventilada");
    r->set(E::tieneAislamiento, aislado);
    r->set(E::tipoAislamiento, tipo);
    r->set(E::espesorAislamiento, espesor);
    r->set(E::resistenciaAislamiento, resistencia);
    return r;
  };
  // Values held but not insulated are not written; a zero thickness of an insulated roof is.
  auto* sinAislar = estimada(false, "EPS", 0.05, 2.0);
  // Neither type nor thickness is given and definidoPorTipoAislamiento is not touched. The record
  // must still hold the InsulationType and Thickness children, without text, and carry 2.5 as its
  // R-value.
  auto* porResistencia = estimada(true, Value(), Value(), 2.5);
  auto* espesorCero = estimada(true, "XPS", 0.0, Value());

  auto* porCapas = orm::make<model::CubiertaExteriorConocida>();
  porCapas->set(C::definidoPorCapas, true);
  porCapas->set(K::sistemaConstructivo, sistema("Losa con grava", 0.25));
  // definidoPorCapas is left alone, so this roof is defined by its values. Its expected record has
  // a WallComposition without text and the mass 350.0; the U of 0.45 appears nowhere in it.
  auto* porValores = orm::make<model::CubiertaExteriorConocida>();
  porValores->set(K::uConocida, 0.45);
  porValores->set(K::masaM2Conocida, 350.0);

  // The insulation flag is fixed at true here, so these cases differ in the earth thickness and in
  // which of type, thickness and resistance hold a value.
  const auto terreno = [](Value espesorTierra, Value tipo, Value espesor, Value resistencia) {
    auto* r = orm::make<model::CubiertaTerrenoEstimada>();
    r->set(ET::espesorCapaProteccionTierra, espesorTierra);
    r->set(E::tieneAislamiento, true);
    r->set(E::tipoAislamiento, tipo);
    r->set(E::espesorAislamiento, espesor);
    r->set(E::resistenciaAislamiento, resistencia);
    return r;
  };
  // Zero thickness and resistance, and an empty type, are no values under the earth.
  auto* terrenoCeros = terreno(1.0 / 3.0, "", 0.0, 0.0);
  // Together with the roof above, this pins how numbers turn into text: 1.0 / 3.0 must come out as
  // 0.333333333333, with twelve digits, and 0.00001 in exponent form as 1e-05.
  auto* terrenoTipo = terreno(0.5, "XPS", 0.00001, Value());

  // Same argument order as the roof helpers: flag, type, thickness, resistance. The slab kind and
  // its block pieces are fixed.
  const auto suelo = [](Value aislado, Value tipo, Value espesor, Value resistencia) {
    auto* r = orm::make<model::SueloExteriorEstimada>();
    r->set(SE::tipoForjado, "Unidireccional");
    r->set(SE::piezasDeEntrevigado, "De Hormigón");
    r->set(E::tieneAislamiento, aislado);
    r->set(E::tipoAislamiento, tipo);
    r->set(E::espesorAislamiento, espesor);
    r->set(E::resistenciaAislamiento, resistencia);
    return r;
  };
  // The flag has no value at all, rather than false. The record must still say
  // InsulationIsPresent=False and leave the EPS type and the 0.05 thickness without text, as for
  // the roof whose flag is false.
  auto* sueloSinAislar = suelo(Value(), "EPS", 0.05, Value());
  auto* sueloTipo = suelo(true, "EPS", 0.05, Value());
  auto* sueloResistencia = suelo(true, Value(), Value(), 2.0);
  auto* sueloConocido = orm::make<model::SueloExteriorConocida>();
  sueloConocido->set(K::uConocida, 0.6);
  sueloConocido->set(K::masaM2Conocida, 280.0);

  // An entry in hijos is the tag alone for a child without text, or tag=text for one with it:
  // "InsulationType" and "InsulationType=XPS" are different expectations. Both vectors are
  // compared whole, so an extra, missing or reordered item fails the case.
  struct Caso {
    const char* que;
    Model* r;
    std::vector<Element::Attribute> atributos;
    std::vector<std::string> hijos;
  };
  // The type texts are literals because they do not follow from the class: a SueloExteriorEstimada
  // writes SueloExteriorEstimado, and a SueloExteriorConocida writes CerramientoConocido. Don't
  // replace them with the class name. Whole numbers keep one decimal, so a mass of 350 is "350.0"
  // and a thickness of 0 is "0.0".
  const Caso casos[] = {
      {"default roof: its kind, which the reader takes back",
       porDefecto,
       {{"id", id(porDefecto)}, {"calculationType", "CubiertaExteriorDefecto"}},
       {"ConstructionType=Cubierta inclinada"}},
      {"estimated roof without insulation",
       sinAislar,
       {{"id", id(sinAislar)}, {"calculationType", "CubiertaExteriorEstimada"}},
       {"ConstructionType=Cubierta plana", "WallComposition", "SlabType=Losa", "AirCavityType=Ventilada",
        "InsulationIsPresent=False", "InsulationType", "Thickness[Meters]", "R-value[SquareMeterKPerW]"}},
      {"estimated roof by its resistance",
       porResistencia,
       {{"id", id(porResistencia)}, {"calculationType", "CubiertaExteriorEstimada"}},
       {"ConstructionType=Cubierta plana", "WallComposition", "SlabType=Losa", "AirCavityType=Ventilada",
        "InsulationIsPresent=True", "InsulationType", "Thickness[Meters]", "R-value[SquareMeterKPerW]=2.5"}},
      {"estimated roof with a zero thickness",
       espesorCero,
       {{"id", id(espesorCero)}, {"calculationType", "CubiertaExteriorEstimada"}},
       {"ConstructionType=Cubierta plana", "WallComposition", "SlabType=Losa", "AirCavityType=Ventilada",
        "InsulationIsPresent=True", "InsulationType=XPS", "Thickness[Meters]=0.0", "R-value[SquareMeterKPerW]"}},
      {"known layered roof names its construction",
       porCapas,
       {{"id", id(porCapas)}, {"caculationType", "CubiertaExteriorDefecto"}},
       {"ConstructionType=Cubierta", "WallComposition=Losa con grava"}},
      {"known roof by values keeps its mass",
       porValores,
       {{"id", id(porValores)}, {"caculationType", "CubiertaExteriorDefecto"}},
       {"ConstructionType=Cubierta", "WallComposition", "Mass[KgPerSquareMeter]=350.0"}},
      // A thickness or a resistance of 0 is one its field takes: left out, it would read back as none.
      {"roof against the ground: zeros are written, an empty type is left out",
       terrenoCeros,
       {{"id", id(terrenoCeros)}, {"caculationType", "CubiertaExteriorEstimada"}},
       {"BurialDepth=0.333333333333", "InsulationIsPresent=True", "InsulationType", "Thickness[Meters]=0.0",
        "R-value[SquareMeterKPerW]=0.0"}},
      {"roof against the ground by type",
       terrenoTipo,
       {{"id", id(terrenoTipo)}, {"caculationType", "CubiertaExteriorEstimada"}},
       {"BurialDepth=0.5", "InsulationIsPresent=True", "InsulationType=XPS", "Thickness[Meters]=1e-05",
        "R-value[SquareMeterKPerW]"}},
      {"exterior floor with no insulation flag",
       sueloSinAislar,
       {{"id", id(sueloSinAislar)}, {"calculationType", "SueloExteriorEstimado"}},
       {"SlabType=Unidireccional", "SlabHollowBlockType=De Hormigón", "InsulationIsPresent=False", "InsulationType",
        "Thickness[Meters]", "R-value[SquareMeterKPerW]"}},
      {"exterior floor by type",
       sueloTipo,
       {{"id", id(sueloTipo)}, {"calculationType", "SueloExteriorEstimado"}},
       {"SlabType=Unidireccional", "SlabHollowBlockType=De Hormigón", "InsulationIsPresent=True", "InsulationType=EPS",
        "Thickness[Meters]=0.05", "R-value[SquareMeterKPerW]"}},
      {"exterior floor by resistance",
       sueloResistencia,
       {{"id", id(sueloResistencia)}, {"calculationType", "SueloExteriorEstimado"}},
       {"SlabType=Unidireccional", "SlabHollowBlockType=De Hormigón", "InsulationIsPresent=True", "InsulationType",
        "Thickness[Meters]", "R-value[SquareMeterKPerW]=2.0"}},
      {"known exterior floor: the known elements' mass record",
       sueloConocido,
       {{"id", id(sueloConocido)}, {"calculationType", "CerramientoConocido"}},
       {"Mass[KgPerSquareMeter]=280.0"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    // The parent starts with an attribute and one child, so the new record has to be child 1. The
    // count of two also shows that a single record was added.
    Element padre("Tarvo", {{"order", "0"}});
    padre.append("Previo");
    orm::as<model::Cerramiento>(c.r)->exportarAXML(padre);
    // Appended after what the parent held; the element itself is not changed.
    ASSERT_EQ(padre.childCount(), 2u);
    // The assertion above ends the test if the count is wrong, so child(1) is not reached when no
    // record was written.
    EXPECT_EQ(padre.child(1).tag(), "Construction");
    EXPECT_EQ(padre.child(1).attributes(), c.atributos);
    EXPECT_EQ(hijos(padre.child(1)), c.hijos);
  }

  // No record: the default floor.
  Element padre("Tarvo");
  // The parent is empty this time, so a count of 0 means the export added nothing.
  orm::as<model::Cerramiento>(orm::make<model::SueloExteriorDefecto>())->exportarAXML(padre);
  EXPECT_EQ(padre.childCount(), 0u);
}

// Roofs against the ground by default and known write a record of their own: their kind, and the
// known one what defines it that its gbXML construction does not carry.
TEST_F(RegistrosCubiertasSuelos, RoofsAgainstTheGroundWriteTheirOwnRecord) {
  auto* porDefecto = orm::make<model::CubiertaTerrenoDefecto>();
  // No earth thickness is set on this roof, and its expected record has no BurialDepth child at
  // all, unlike the insulation children above, which stay in place without text.
  auto* porValores = orm::make<model::CubiertaTerrenoConocida>();
  porValores->set(K::uConocida, 0.4);
  porValores->set(K::masaM2Conocida, 900.0);
  auto* porCapas = orm::make<model::CubiertaTerrenoConocida>();
  porCapas->set(C::definidoPorCapas, true);
  porCapas->set(K::sistemaConstructivo, sistema("Losa enterrada", 0.3));
  // This 0.5 is what has to come out as BurialDepth=0.5, after the construction's name.
  porCapas->set(model::Cerramiento::espesorCapaProteccionTierra, 0.5);
  struct Caso {
    const char* que;
    Model* r;
    std::vector<Element::Attribute> atributos;
    std::vector<std::string> hijos;
  };
  // Here both known modes name their own class in calculationType, whether defined by values or by
  // layers.
  const Caso casos[] = {
      {"default", porDefecto, {{"id", id(porDefecto)}, {"calculationType", "CubiertaTerrenoDefecto"}},
       {"ConstructionType=Cubierta"}},
      {"known by values: the user's mass",
       porValores,
       {{"id", id(porValores)}, {"calculationType", "CubiertaTerrenoConocida"}},
       {"ConstructionType=Cubierta", "WallComposition", "Mass[KgPerSquareMeter]=900.0"}},
      {"known by layers: the construction and the earth over it",
       porCapas,
       {{"id", id(porCapas)}, {"calculationType", "CubiertaTerrenoConocida"}},
       {"ConstructionType=Cubierta", "WallComposition=Losa enterrada", "BurialDepth=0.5"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    Element padre("Tarvo");
    orm::as<model::Cerramiento>(c.r)->exportarAXML(padre);
    ASSERT_EQ(padre.childCount(), 1u);
    EXPECT_EQ(padre.child(0).attributes(), c.atributos);
    EXPECT_EQ(hijos(padre.child(0)), c.hijos);
  }
}

// --- each mode through a document pair ---

// A project's gbXML document as the program writes it (in the campus the exchange writer begins),
// and a Quenta document for the records a test adds.
struct Par {
  // Filled once, in the constructor, from the project as it stands then. Elements added to the
  // project or changed afterwards do not reach it, so a test has to finish its project before
  // making the pair.
  Element gbxml;
  Element quenta{"Quenta", {{"xmlns", std::string(model::kNamespaceQuenta)}}};
  // The root is copied into the member first; the body then appends the campus and hands the
  // project both the campus and the root that holds it.
  explicit Par(const model::Proyecto& p) : gbxml(p.getRootGbXML()) {
    p.exportarAGbXML(gbxml.append("Campus", {{"id", "Campus_1"}}), gbxml);
  }
};

// The class the document pair's reader makes of a surface: roofs by tilt "0" and the sun, floors by
// their surface type; within the family, the mode named in the construction id.
const orm::ClassInfo* claseDeSuperficie(const Element& surface) {
  // Missing attributes become empty strings, so a surface without a type or a construction id goes
  // through the same comparisons and needs no separate check.
  const std::string tipo = surface.attribute("surfaceType").value_or("");
  const std::string construccion = surface.attribute("constructionIdRef").value_or("");
  const auto sol = surface.attribute("exposedToSun");
  // Picks one of three classes by looking for a piece of text in the construction id. An id with
  // neither word, an empty one included, counts as the default mode.
  const auto modo = [&](const orm::ClassInfo& defecto, const orm::ClassInfo& estimada,
                        const orm::ClassInfo& conocida) -> const orm::ClassInfo* {
    if (construccion.find("Estimada") != std::string::npos) return &estimada;
    if (construccion.find("Conocida") != std::string::npos) return &conocida;
    return &defecto;
  };
  const std::string kG(model::kNamespaceGbXML);
  // Either element may be absent. Both lookups then leave a null pointer, and the roof condition
  // below tests it before reading the text.
  const Element* geometria = model::documentos::hijo(surface, kG, "RectangularGeometry");
  const Element* tilt = geometria ? model::documentos::hijo(*geometria, kG, "Tilt") : nullptr;
  // The tilt is compared as text, so "0" matches and "0.0" would not.
  if (tipo == "Roof" && tilt && tilt->text() == "0") {
    // The sun attribute separates the two roof families: "true" gives an exterior roof, while an
    // absent or empty one gives a roof against the ground. Another value, such as "false", matches
    // neither and ends in the null return.
    if (sol == "true")
      return modo(orm::info<model::CubiertaExteriorDefecto>(), orm::info<model::CubiertaExteriorEstimada>(),
                  orm::info<model::CubiertaExteriorConocida>());
    if (!sol || sol->empty())
      return modo(orm::info<model::CubiertaTerrenoDefecto>(), orm::info<model::CubiertaTerrenoEstimada>(),
                  orm::info<model::CubiertaTerrenoConocida>());
  }
  if (tipo == "ExposedFloor")
    return modo(orm::info<model::SueloExteriorDefecto>(), orm::info<model::SueloExteriorEstimada>(),
                orm::info<model::SueloExteriorConocida>());
  // A surface outside these families has no class here. The round trip compares this pointer with
  // the original's class before it reads anything, so a null stops the test there.
  return nullptr;
}

// A test has to set origen first and then zona before it calls elemento, which puts both into the
// new element. The order of the elemento calls matters too, because the tests find the written
// surfaces by position.
class CubiertasSuelosIdaYVuelta : public ModelTest {
 protected:
  // An element of class T in the project's zone, 8 m by 5 m.
  template <class T>
  orm::made_t<T>* elemento(const char* nombre) {
    // The area is given outright and not worked out here from the sides; 8.0 by 5.0 agrees with
    // the 40.0, and a change to one needs the other.
    auto* r = orm::make<T>({orm::arg(C::proyecto, origen), orm::arg(C::nombre, nombre), orm::arg(C::superficie, 40.0)});
    r->set(C::zona, zona);
    r->set(C::longitud, 8.0);
    r->set(C::altura, 5.0);
    return r;
  }

  model::Proyecto* origen = nullptr;
  model::Zona* zona = nullptr;
};

// Every mode of roof and exterior floor, written as the project's writers write it, satisfies the
// gbXML schema and reads back into its own class with what defines it, U and mass.
TEST_F(CubiertasSuelosIdaYVuelta, EveryModeReadsBackIntoItsClass) {
  origen = proyectoEn(3, "D3", "Y");
  origen->set(model::Proyecto::superficie, 80.0);
  // The zone's space takes its volume from the project's free height.
  origen->set(model::Proyecto::alturaMediaLibre, 2.5);
  zona = orm::make<model::Zona>({orm::arg(model::Zona::nombre, "Planta_1"), orm::arg(model::Zona::superficie, 80.0)});
  zona->set(model::Zona::proyecto, origen);

  // campos lists the fields that define this mode and must come back equal. An empty list still
  // leaves the class, name, area, zone, U and mass to be checked.
  struct Caso {
    Model* r;
    std::vector<const orm::Handle*> campos;
  };
  // The order of this list has to be the order in which the elements are made: surfaces are
  // matched to cases by index, and the last check takes the fifth element by its position.
  std::vector<Caso> casos;

  auto* defecto = elemento<model::CubiertaExteriorDefecto>("Cubierta del porche");
  defecto->set(D::tipoCubierta, "Cubierta inclinada");
  casos.push_back({defecto, {&D::tipoCubierta}});

  auto* estimadaTipo = elemento<model::CubiertaExteriorEstimada>("Azotea");
  estimadaTipo->set(Est::tipoCubierta, "Cubierta plana");
  estimadaTipo->set(Est::tipoForjado, "Reticular");
  estimadaTipo->set(Est::tipoCamaraAire, "Ligeramente ventilada");
  estimadaTipo->set(E::tieneAislamiento, true);
  estimadaTipo->set(E::tipoAislamiento, "XPS");
  estimadaTipo->set(E::espesorAislamiento, 0.06);
  // definidoPorTipoAislamiento is compared although it was not set here, so the element read must
  // hold the same value the original had without being told.
  casos.push_back({estimadaTipo,
                   {&Est::tipoCubierta, &Est::tipoForjado, &Est::tipoCamaraAire, &E::tieneAislamiento,
                    &E::tipoAislamiento, &E::espesorAislamiento, &E::definidoPorTipoAislamiento}});

  auto* estimadaR = elemento<model::CubiertaExteriorEstimada>("Azotea del garaje");
  estimadaR->set(Est::tipoCubierta, "Cubierta inclinada");
  estimadaR->set(Est::tipoForjado, "Tablero soporte");
  estimadaR->set(Est::tipoCamaraAire, "Ventilada");
  estimadaR->set(E::tieneAislamiento, true);
  // The flag is turned off so that the resistance of 1.75 defines the insulation; type and
  // thickness stay unset.
  estimadaR->set(E::definidoPorTipoAislamiento, false);
  estimadaR->set(E::resistenciaAislamiento, 1.75);
  casos.push_back({estimadaR,
                   {&Est::tipoCubierta, &Est::tipoForjado, &E::tieneAislamiento, &E::resistenciaAislamiento,
                    &E::definidoPorTipoAislamiento}});

  auto* conocidaValores = elemento<model::CubiertaExteriorConocida>("Cubierta de chapa");
  conocidaValores->set(K::uConocida, 0.45);
  conocidaValores->set(K::masaM2Conocida, 35.5);
  casos.push_back({conocidaValores, {&K::uConocida, &K::masaM2Conocida, &C::definidoPorCapas}});

  // Fifth element made, so index 4 in the destination project. Inserting a case before it shifts
  // the position used at the end of the test.
  auto* conocidaCapas = elemento<model::CubiertaExteriorConocida>("Losa de la terraza");
  conocidaCapas->set(C::definidoPorCapas, true);
  model::SistemaConstructivo* losa = sistema("Losa de hormigón", 0.25);
  losa->set(model::SistemaConstructivo::proyecto, origen);
  conocidaCapas->set(K::sistemaConstructivo, losa);
  casos.push_back({conocidaCapas, {&C::definidoPorCapas}});

  casos.push_back({elemento<model::CubiertaTerrenoDefecto>("Patio sobre el sótano"), {}});

  auto* terrenoEstimada = elemento<model::CubiertaTerrenoEstimada>("Jardín sobre el garaje");
  terrenoEstimada->set(ET::espesorCapaProteccionTierra, 0.4);
  terrenoEstimada->set(E::tieneAislamiento, true);
  terrenoEstimada->set(E::tipoAislamiento, "EPS");
  terrenoEstimada->set(E::espesorAislamiento, 0.08);
  casos.push_back(
      {terrenoEstimada,
       {&ET::espesorCapaProteccionTierra, &E::tieneAislamiento, &E::tipoAislamiento, &E::espesorAislamiento}});

  auto* terrenoConocida = elemento<model::CubiertaTerrenoConocida>("Plaza sobre el aparcamiento");
  terrenoConocida->set(K::uConocida, 0.38);
  terrenoConocida->set(K::masaM2Conocida, 900.0);
  casos.push_back({terrenoConocida, {&K::uConocida, &K::masaM2Conocida, &C::definidoPorCapas}});

  casos.push_back({elemento<model::SueloExteriorDefecto>("Suelo del porche"), {}});

  auto* sueloEstimado = elemento<model::SueloExteriorEstimada>("Suelo sobre el pasaje");
  sueloEstimado->set(SE::tipoForjado, "Reticular");
  sueloEstimado->set(SE::piezasDeEntrevigado, "De Hormigón");
  sueloEstimado->set(E::tieneAislamiento, true);
  sueloEstimado->set(E::tipoAislamiento, "MW");
  sueloEstimado->set(E::espesorAislamiento, 0.04);
  casos.push_back({sueloEstimado,
                   {&SE::tipoForjado, &SE::piezasDeEntrevigado, &E::tieneAislamiento, &E::tipoAislamiento,
                    &E::espesorAislamiento}});

  auto* sueloConocido = elemento<model::SueloExteriorConocida>("Voladizo");
  sueloConocido->set(K::uConocida, 0.55);
  sueloConocido->set(K::masaM2Conocida, 310.0);
  casos.push_back({sueloConocido, {&K::uConocida, &K::masaM2Conocida}});

  // The documents, as the program writes them.
  Par par(*origen);
  for (const Caso& c : casos) orm::as<model::Cerramiento>(c.r)->exportarAXML(par.quenta);
  // Held in a local so that the Value lives through the whole loop. A temporary inside the range
  // expression could be destroyed before the first pass.
  const Value materiales = losa->materiales();
  for (const Value& m : materiales.list())
    static_cast<model::Material*>(static_cast<Model*>(m.record()))->exportarAXML(par.quenta);
  const std::string textoGbXML = core::xml::serialize(par.gbxml);
  // Comparing with an empty vector, not just asking whether there are errors, makes a failure
  // print the schema errors themselves, followed by the document.
  EXPECT_EQ(erroresEsquemaGbXML(textoGbXML), std::vector<std::string>{}) << textoGbXML;

  // Read into another project with a zone of that name.
  const Element gbxml = core::xml::parse(textoGbXML);
  // Both documents go through text and back, so the reader works from what a file would hold and
  // not from the trees the writers built.
  const Element quenta = core::xml::parse(core::xml::serialize(par.quenta));
  model::Proyecto* destino = proyectoEn(3, "D3", "Y");
  auto* otraZona = orm::make<model::Zona>({orm::arg(model::Zona::nombre, "Planta_1")});
  otraZona->set(model::Zona::proyecto, destino);
  model::ContextoImportacion ctx(gbxml, quenta, destino);
  const std::string kG(model::kNamespaceGbXML);
  // child(0) is taken as the campus that Par appended. The surfaces are pointers, so the parsed
  // document has to stay alive while they are used.
  const auto superficies = gbxml.child(0).children(kG, "Surface");
  ASSERT_EQ(superficies.size(), casos.size());
  for (std::size_t k = 0; k < casos.size(); ++k) {
    const Model& original = *casos[k].r;
    SCOPED_TRACE(original.cls().name());
    const Element& surface = *superficies[k];
    const orm::ClassInfo* clase = claseDeSuperficie(surface);
    // Class descriptions are compared by address. A mismatch ends the test before an element is
    // read into the wrong class.
    ASSERT_EQ(clase, &original.cls());
    const std::string idConstruccion = surface.attribute("constructionIdRef").value_or("");
    // Tells the reader whether a construction was found under the surface's id. It is asked per
    // surface because not every mode exports a record: the default floor writes none.
    const bool estaXML = ctx.buscaXML("Construction", idConstruccion) != nullptr;
    Model& leido = model::cerramientos::leeCerramiento(ctx, *clase, surface, estaXML);
    EXPECT_EQ(leido.get(C::nombre), original.get(C::nombre));
    EXPECT_EQ(leido.get(C::superficie), 40.0);
    EXPECT_EQ(leido.parent(C::zona), otraZona);
    for (const orm::Handle* h : casos[k].campos) EXPECT_EQ(leido.value(*h), original.value(*h)) << h->name();
    // The const was added by the reference above; the record was made non-const, so casting it
    // away is valid.
    auto* antes = orm::as<model::Cerramiento>(const_cast<Model*>(&original));
    auto* despues = orm::as<model::Cerramiento>(&leido);
    ASSERT_TRUE(despues->UWm2K().has_value());
    EXPECT_NEAR(*despues->UWm2K(), *antes->UWm2K(), 1e-9);
    // A missing mass turns into NAN, and no difference from NAN is within the tolerance, so the
    // check fails instead of dereferencing an empty optional.
    EXPECT_NEAR(despues->masaKgM2().value_or(NAN), *antes->masaKgM2(), 1e-9);
  }
  // at(4) is the layered roof, the fifth case read into the destination. This follows its
  // construction and checks it by name, since the original construction is a record of another
  // project.
  const Model* leidaLosa =
      model::cerramientos::sistemaConstructivoDe(*destino->related(model::Proyecto::cerramientos).at(4));
  ASSERT_NE(leidaLosa, nullptr);
  EXPECT_EQ(leidaLosa->get(model::SistemaConstructivo::nombre), "Losa de hormigón");
}

// A roof the documents cannot make whole is not made at all: neither the roof nor the construction
// and materials its reading made are left behind.
TEST_F(CubiertasSuelosIdaYVuelta, ARoofTheDocumentsCannotMakeWholeLeavesNothing) {
  origen = proyectoEn(3, "D3", "Y");
  origen->set(model::Proyecto::superficie, 80.0);
  origen->set(model::Proyecto::alturaMediaLibre, 2.5);
  zona = orm::make<model::Zona>({orm::arg(model::Zona::nombre, "Planta_1"), orm::arg(model::Zona::superficie, 80.0)});
  zona->set(model::Zona::proyecto, origen);

  // A roof against the ground by layers read without its record has no earth over it, and its U
  // cannot be worked out without it.
  auto* enterrada = elemento<model::CubiertaTerrenoConocida>("Losa bajo el jardín");
  enterrada->set(C::definidoPorCapas, true);
  model::SistemaConstructivo* losa = sistema("Losa enterrada", 0.3);
  enterrada->set(K::sistemaConstructivo, losa);
  enterrada->set(model::Cerramiento::espesorCapaProteccionTierra, 0.5);
  // An estimated roof whose earth cover is written with a decimal comma.
  auto* estimada = elemento<model::CubiertaTerrenoEstimada>("Jardín");
  estimada->set(ET::espesorCapaProteccionTierra, 0.4);

  Par par(*origen);
  // The list type is spelled out because the two pointers have different classes and no common
  // type could be deduced.
  for (Model* r : std::initializer_list<Model*>{enterrada, estimada})
    orm::as<model::Cerramiento>(r)->exportarAXML(par.quenta);
  const Value materiales = losa->materiales();
  for (const Value& m : materiales.list())
    static_cast<model::Material*>(static_cast<Model*>(m.record()))->exportarAXML(par.quenta);
  std::string textoQuenta = core::xml::serialize(par.quenta);
  // The searched text is 17 characters long: 13 for the tag, 3 for the number and 1 for the
  // closing "<", which keeps a longer number from matching. The other roof holds 0.5, so this one
  // is hit. If the text were absent, find would return npos and replace would throw
  // std::out_of_range, so the test cannot go on with an unchanged document.
  textoQuenta.replace(textoQuenta.find("<BurialDepth>0.4<"), 17, "<BurialDepth>0,4<");
  const Element gbxml = core::xml::parse(core::xml::serialize(par.gbxml));
  const Element quenta = core::xml::parse(textoQuenta);

  model::Proyecto* destino = proyectoEn(3, "D3", "Y");
  orm::make<model::Zona>({orm::arg(model::Zona::nombre, "Planta_1"), orm::arg(model::Zona::superficie, 80.0)})
      ->set(model::Zona::proyecto, destino);
  const auto cuantos = [](const orm::ClassInfo& c) { return c.objects().all()->size(); };
  // Counted after the source project and the destination zone exist and before the first read.
  // What the source holds is in both counts, so a difference can come only from the two readings.
  const std::size_t elementos = cuantos(orm::info<model::Cerramiento>());
  const std::size_t sistemas = cuantos(orm::info<model::SistemaConstructivo>());
  const std::size_t materialesAntes = cuantos(orm::info<model::Material>());
  model::ContextoImportacion ctx(gbxml, quenta, destino);
  const auto superficies = gbxml.child(0).children(std::string(model::kNamespaceGbXML), "Surface");
  ASSERT_EQ(superficies.size(), 2u);
  // The surfaces come in the order the roofs were made, so index 0 is the layered one. The class
  // is passed directly and the last argument is false, which makes the reader go without the
  // record although the document has it.
  EXPECT_TRUE(fallaCon(
      [&] {
        model::cerramientos::leeCerramiento(ctx, orm::info<model::CubiertaTerrenoConocida>(), *superficies[0], false);
      },
      core::ErrorKind::UserData, "Falta el dato «Espesor de la capa de protección de tierra [m]»"));
  // Here the record is used, and its "0,4" does not read as a number. The failure is a FileError
  // about the document, not the user data error of the missing thickness above.
  EXPECT_THROW(
      model::cerramientos::leeCerramiento(ctx, orm::info<model::CubiertaTerrenoEstimada>(), *superficies[1], true),
      core::FileError);
  // Checked after both failures, so a leftover from either one shows. The last check also looks
  // from the project's side: its list of elements must be empty too.
  EXPECT_EQ(cuantos(orm::info<model::Cerramiento>()), elementos);
  EXPECT_EQ(cuantos(orm::info<model::SistemaConstructivo>()), sistemas);
  EXPECT_EQ(cuantos(orm::info<model::Material>()), materialesAntes);
  EXPECT_TRUE(destino->related(model::Proyecto::cerramientos).empty());
}

}  // namespace
}  // namespace modeltest
