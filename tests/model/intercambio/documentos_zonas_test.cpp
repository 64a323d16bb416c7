// Zones, shading patterns, layered constructions and library records in the exchange documents.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/errors.hpp"
#include "core/xml.hpp"
#include "error_esperado.hpp"
#include "model/construcciones/biblioteca.hpp"
#include "model/construcciones/biblioteca_documentos.hpp"
#include "model/construcciones/sistema_constructivo.hpp"
#include "model/envolvente/cerramiento.hpp"
#include "model/envolvente/huecos.hpp"
#include "model/proyecto/documentos_intercambio.hpp"
#include "model/proyecto/proyecto.hpp"
#include "model/proyecto/zonas.hpp"
#include "model_fixture.hpp"

namespace modeltest {
namespace {

using core::xml::Element;
namespace fs = std::filesystem;

const std::string kG = std::string(model::kNamespaceGbXML);
const std::string kD = std::string(model::kNamespaceQuenta);

// A written element read back as a document of its own, so that namespaces resolve as in a file.
Element releer(const Element& e, const std::string& ns) {
  Element raiz("raiz", {{"xmlns", ns}});
  raiz.append(e);
  return core::xml::parse(core::xml::serialize(raiz));
}

std::string texto(const Element& e, const char* hijo, const std::string& ns) {
  const Element* c = model::documentos::hijo(e, ns, hijo);
  return c ? c->text() : "<none>";
}

using DocumentosTest = ModelTest;
using Material = model::Material;
using Sistema = model::SistemaConstructivo;
using model::PatronSombra;
using model::PoligonoSombra;
using model::Zona;

TEST_F(DocumentosTest, AZoneIsWrittenAsSpaceAndZoneAndReadBackFromItsSpace) {
  auto* proyecto = orm::make<model::Proyecto>();
  proyecto->set(model::Proyecto::alturaMediaLibre, 2.5);
  auto* zona = orm::make<Zona>({orm::arg(Zona::nombre, "Planta 1"), orm::arg(Zona::superficie, 120.0)});
  zona->setId(7);
  zona->set(Zona::proyecto, proyecto);
  Element building("Building");
  zona->exportarAGbXML(building);
  Element raiz("gbXML");
  zona->exportarAGbXML(raiz, false);
  zona->exportarAXML(raiz);

  const Element& space = building.child(0);
  EXPECT_EQ(space.tag(), "Space");
  EXPECT_EQ(space.attributes(), (std::vector<Element::Attribute>{{"id", "Space_Planta_x0020_1_7"}, {"zoneIdRef", "Tz__Floor7"}}));
  const Element leido = releer(space, kG);
  EXPECT_EQ(texto(leido.child(0), "Name", kG), "Planta 1");
  EXPECT_EQ(texto(leido.child(0), "Area", kG), "120.0");
  EXPECT_EQ(texto(leido.child(0), "Volume", kG), "300.0");
  ASSERT_EQ(raiz.childCount(), 1u);
  EXPECT_EQ(raiz.child(0).attribute("id"), "Tz__Floor7");
  EXPECT_EQ(raiz.child(0).child(0).text(), "TZ: Planta 1");
  EXPECT_EQ(raiz.child(0).child(1).attribute("unit"), "C");

  // Read back: name and area; the zone keeps the id its registry gave it, whatever the Space's id.
  auto* otra = orm::make<Zona>();
  const std::int64_t id = otra->id();
  otra->importarDesdeQuentaATarvo(leido, leido, leido.child(0));
  EXPECT_EQ(otra->get(Zona::nombre), "Planta 1");
  EXPECT_EQ(otra->get(Zona::superficie), 120.0);
  EXPECT_EQ(otra->id(), id);
}

// The volume of a zone's Space needs its area and its project's mean free height; the Zone element
// needs neither.
TEST_F(DocumentosTest, AZoneSpaceNeedsItsAreaAndItsProjectsHeight) {
  struct Caso {
    const char* que;
    Value superficie;
    bool conProyecto;
    Value altura;
    const char* mensaje;
  };
  const Caso casos[] = {
      {"no area", Value(), true, 2.5, "Falta el dato «Superficie (m²)»"},
      {"no project", 50.0, false, Value(), "Falta el dato «proyecto»"},
      {"no height", 50.0, true, Value(), "Falta el dato «Altura media libre (m)»"},
      {"a height that is no number", 50.0, true, "alta",
       "El dato «Altura media libre (m)» debe ser un número y es «alta»"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    auto* zona = orm::make<Zona>({orm::arg(Zona::nombre, "Planta"), orm::arg(Zona::superficie, c.superficie)});
    if (c.conProyecto) {
      auto* proyecto = orm::make<model::Proyecto>();
      proyecto->set(model::Proyecto::alturaMediaLibre, c.altura);
      zona->set(Zona::proyecto, proyecto);
    }
    Element building("Building");
    EXPECT_TRUE(fallaCon([&] { zona->exportarAGbXML(building); }, core::ErrorKind::UserData, c.mensaje));
    Element raiz("gbXML");
    zona->exportarAGbXML(raiz, false);
    EXPECT_EQ(raiz.childCount(), 1u);
  }
}

TEST_F(DocumentosTest, ZoneSpacesWithAnEmptyNameOrNoAreaRead) {
  const Element doc = core::xml::parse(
      "<r xmlns='" + kG + "'><Space id='x'><Name/><Area> 12.5 </Area></Space><Space id='y'><Name>A</Name></Space></r>");
  auto* z = orm::make<Zona>();
  z->importarDesdeQuentaATarvo(doc, doc, doc.child(0));
  EXPECT_EQ(z->get(Zona::nombre), "");
  EXPECT_EQ(z->get(Zona::superficie), 12.5);
  EXPECT_THROW(z->importarDesdeQuentaATarvo(doc, doc, doc.child(1)), core::FileError);
}

TEST_F(DocumentosTest, AShadingPatternRoundTripsThroughItsQuentaElement) {
  auto* proyecto = orm::make<model::Proyecto>();
  auto* patron = orm::make<PatronSombra>({orm::arg(PatronSombra::nombre, "Patio")});
  patron->set(PatronSombra::proyecto, proyecto);
  auto* muro = orm::make<model::Cerramiento>();
  muro->set(model::Cerramiento::patronSombra, patron);
  auto* ventana = orm::make<model::HuecoConocido>();
  ventana->set(model::Hueco::patronSombra, patron);
  auto* p1 = orm::make<PoligonoSombra>({orm::arg(PoligonoSombra::patronSombra, patron)});
  const double coords[] = {30.0, 0.0, -12.5, 10.0, 0.1, 45.0, 1e-5, 90.0};
  for (std::size_t i = 0; i < PoligonoSombra::coordenadas.size(); ++i)
    p1->set(*PoligonoSombra::coordenadas[i], coords[i]);
  // The rest unset.
  orm::make<PoligonoSombra>({orm::arg(PoligonoSombra::patronSombra, patron), orm::arg(PoligonoSombra::acimut1, 5.0)});

  Element padre("Extension");
  patron->exportarAXML(padre);
  const Element& sp = padre.child(0);
  EXPECT_EQ(sp.attribute("id"), "ShadowPattern" + std::to_string(patron->id()));
  EXPECT_EQ(sp.child(1).tag(), "AdjacentSurfaceId");
  EXPECT_EQ(sp.child(1).attribute("surfaceIdRef"), "Surface_" + std::to_string(muro->id()));
  EXPECT_EQ(sp.child(2).attribute("windowIdRef"), "Window_" + std::to_string(ventana->id()));
  EXPECT_EQ(sp.child(3).child(0).text(), "30.0");
  EXPECT_EQ(sp.child(3).child(2).text(), "-12.5");
  EXPECT_EQ(sp.child(3).child(6).text(), "1e-05");
  EXPECT_EQ(sp.child(4).child(1).text(), "");  // an unset coordinate is written empty, not "None"

  const Element leido = releer(sp, kD);
  auto* copia = orm::make<PatronSombra>();
  copia->importarDesdeQuentaATarvo(leido, leido, leido.child(0));
  EXPECT_EQ(copia->get(PatronSombra::nombre), "Patio");
  const std::vector<PoligonoSombra*> poligonos = copia->related(PatronSombra::poligonosSombra);
  ASSERT_EQ(poligonos.size(), 2u);
  for (std::size_t i = 0; i < PoligonoSombra::coordenadas.size(); ++i)
    EXPECT_EQ(poligonos[0]->get(*PoligonoSombra::coordenadas[i]), coords[i]);
  EXPECT_EQ(poligonos[1]->get(PoligonoSombra::acimut1), 5.0);
  EXPECT_EQ(poligonos[1]->get(PoligonoSombra::elevacion1), std::nullopt);
  EXPECT_TRUE(copia->related(PatronSombra::cerramientos).empty());

  const Element roto = core::xml::parse("<r xmlns='" + kD +
                                        "'><ShadowPattern><Name/><ShadowPolygon><Acimut1>1</Acimut1>"
                                        "</ShadowPolygon></ShadowPattern></r>");
  auto* malo = orm::make<PatronSombra>();
  EXPECT_THROW(malo->importarDesdeQuentaATarvo(roto, roto, roto.child(0)), core::FileError);
  EXPECT_EQ(malo->get(PatronSombra::nombre), "");
}

// A gbXML document and its Quenta companion with `n` layers of one material and one with another.
struct Documentos {
  Element gbxml;
  Element quenta;
};

Documentos documentos(int capas, const std::string& nombre) {
  std::string g = "<gbXML xmlns='" + kG + "'><Construction id='c1'><Name>" + nombre + "</Name>";
  for (int i = 0; i < capas; ++i) g += std::string("<LayerId layerIdRef='") + (i % 2 ? "L2" : "L1") + "'/>";
  g += "</Construction>"
       "<Layer id='L1'><Name>Ladrillo perforado</Name><MaterialId materialIdRef='Material1'/></Layer>"
       "<Layer id='L2'><Name>\n</Name><MaterialId materialIdRef='Material2'/></Layer>"
       "<Material id='Material1'><Thickness unit='Meters'>0.115</Thickness><Conductivity>0.35</Conductivity>"
       "<Density>1000</Density><SpecificHeat>1000</SpecificHeat></Material>"
       "<Material id='Material2'><Thickness unit='Meters'>0.04</Thickness><Conductivity>0.035</Conductivity>"
       "<Density/><SpecificHeat>1000</SpecificHeat></Material></gbXML>";
  std::string d = "<Quenta xmlns='" + kD +
                  "'><Material id='Material1'><DifussionResistanceFactor>10</DifussionResistanceFactor>"
                  "<Group> Fábricas </Group><Image>ladrillo.bmp</Image></Material>"
                  "<Material id='Material2'><DifussionResistanceFactor/><Group>\n</Group></Material></Quenta>";
  return {core::xml::parse(g), core::xml::parse(d)};
}

TEST_F(DocumentosTest, ALayeredConstructionIsAssembledLayerByLayer) {
  auto* proyecto = orm::make<model::Proyecto>();
  Documentos doc = documentos(3, "Muro de fachada ñ");
  std::vector<std::string> avisos;
  auto* s = model::construirDesdeDocumentos(doc.gbxml, doc.quenta, doc.gbxml.child(0), proyecto, avisos);
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(avisos.empty());
  EXPECT_EQ(s->get(Sistema::nombre), "Muro de fachada ñ");
  EXPECT_EQ(s->parent(Sistema::proyecto), proyecto);
  EXPECT_EQ(s->materiales().list().size(), 3u);
  EXPECT_EQ(s->get(Sistema::espesorMaterial1), 0.115);
  EXPECT_EQ(s->get(Sistema::espesorMaterial2), 0.04);
  EXPECT_TRUE(s->value(Sistema::material4).isNull());
  EXPECT_NE(s->value(Sistema::material1), s->value(Sistema::material3));  // every layer has a material of its own
  EXPECT_NEAR(s->U(), 1.0 / (2 * 0.115 / 0.35 + 0.04 / 0.035), 1e-12);
  // The second material has no density: its mass cannot be formed.
  EXPECT_THROW(s->masaM2(), core::UserDataError);

  auto* ladrillo = s->value(Sistema::material1).recordAs<orm::Model>();
  EXPECT_EQ(ladrillo->get(Material::nombre), "Ladrillo perforado");
  EXPECT_EQ(ladrillo->get(Material::factorDifusionVaporAgua), 10.0);
  EXPECT_EQ(ladrillo->get(Material::imagen), "ladrillo.bmp");
  EXPECT_EQ(ladrillo->parent(Material::grupo)->get(model::GrupoMaterial::nombre), " Fábricas ");
  auto* aislante = s->value(Sistema::material2).recordAs<orm::Model>();
  // A name of one line feed is no name, not the class's "Material": its writer writes none back.
  EXPECT_EQ(aislante->value(Material::nombre), Value());
  // An empty factor is none; no picture is the empty name, as its writer writes it.
  EXPECT_EQ(aislante->value(Material::factorDifusionVaporAgua), Value());
  EXPECT_EQ(aislante->value(Material::imagen), Value(""));
  EXPECT_EQ(aislante->parent(Material::grupo), nullptr);
  // Two layers of one group name share the group, as a host file's reading keeps one per name: a
  // renovated building read after the pair finds it once.
  EXPECT_EQ(ladrillo->parent(Material::grupo),
            s->value(Sistema::material3).recordAs<orm::Model>()->parent(Material::grupo));
  EXPECT_EQ(orm::objects<model::GrupoMaterial>().all()->size(), 1u);
}

TEST_F(DocumentosTest, ConstructionNamesAndLayerCounts) {
  struct Caso {
    std::string nombre;
    Value esperado;
  };
  for (const Caso& c : {Caso{"", "Sistema Construtivo"}, Caso{"\n", "Sistema Construtivo"}, Caso{"\n  ", "\n  "}}) {
    Documentos doc = documentos(1, c.nombre);
    std::vector<std::string> avisos;
    auto* s = model::construirDesdeDocumentos(doc.gbxml, doc.quenta, doc.gbxml.child(0), nullptr, avisos);
    EXPECT_EQ(s->value(Sistema::nombre), c.esperado) << "[" << c.nombre << "]";
  }

  Documentos sinCapas = documentos(0, "Muro");
  std::vector<std::string> avisos;
  EXPECT_EQ(model::construirDesdeDocumentos(sinCapas.gbxml, sinCapas.quenta, sinCapas.gbxml.child(0), nullptr, avisos),
            nullptr);

  const std::size_t materialesAntes = orm::objects<model::Material>().all()->size();
  Documentos dieciseis = documentos(16, "Muro grueso");
  auto* s =
      model::construirDesdeDocumentos(dieciseis.gbxml, dieciseis.quenta, dieciseis.gbxml.child(0), nullptr, avisos);
  EXPECT_EQ(s->materiales().list().size(), 14u);
  EXPECT_EQ(orm::objects<model::Material>().all()->size(), materialesAntes + 16);
  ASSERT_EQ(avisos.size(), 1u);
  EXPECT_EQ(
      avisos[0],
      "La construcción «Muro grueso» tiene 16 capas y solo se admiten 14: las capas 15 a 16 no se han incorporado.");
}

TEST_F(DocumentosTest, MissingLayersAndMaterialsAreReported) {
  const Element g = core::xml::parse("<gbXML xmlns='" + kG +
                                     "'><Construction id='c'><Name>M</Name><LayerId layerIdRef='nada'/></Construction>"
                                     "<Layer id='L'><MaterialId materialIdRef='M9'/></Layer></gbXML>");
  const Element d = core::xml::parse("<Quenta xmlns='" + kD + "'/>");
  auto* m = orm::make<model::Material>();
  EXPECT_THROW(model::biblioteca::importarMaterialDesdeQuentaATarvo(*m, g, d, g.child(0).child(1)), core::FileError);
  const Element capa = core::xml::parse("<x xmlns='" + kG + "'><LayerId layerIdRef='L'/></x>");
  EXPECT_THROW(model::biblioteca::importarMaterialDesdeQuentaATarvo(*m, g, d, capa.child(0)), core::FileError);
}

// The writer writes no factor for a material of factor 0 (none may hold one): read, it is none.
TEST_F(DocumentosTest, AVapourDiffusionFactorOfZeroIsNone) {
  const std::pair<const char*, Value> casos[] = {{"0.0", Value()}, {"0", Value()}, {"12.5", 12.5}};
  for (const auto& [texto, factor] : casos) {
    SCOPED_TRACE(texto);
    const Element g = core::xml::parse("<gbXML xmlns='" + kG +
                                       "'><Layer id='L'><MaterialId materialIdRef='M'/></Layer><Material id='M'>"
                                       "<Thickness>0.1</Thickness><Conductivity>0.5</Conductivity></Material></gbXML>");
    const Element d = core::xml::parse("<Quenta xmlns='" + kD + "'><Material id='M'><DifussionResistanceFactor>" +
                                       texto + "</DifussionResistanceFactor></Material></Quenta>");
    const Element capa = core::xml::parse("<x xmlns='" + kG + "'><LayerId layerIdRef='L'/></x>");
    auto* m = orm::make<model::Material>();
    model::biblioteca::importarMaterialDesdeQuentaATarvo(*m, g, d, capa.child(0));
    EXPECT_EQ(m->value(Material::factorDifusionVaporAgua), factor);
  }
}

// A measured quantity is never non-finite, though a decimal reader would take these texts.
TEST_F(DocumentosTest, ALayerMaterialsNumbersMustBeFinite) {
  for (const char* texto : {"nan", "inf", " -Infinity ", "1e999"}) {
    SCOPED_TRACE(texto);
    const Element g = core::xml::parse("<gbXML xmlns='" + kG +
                                       "'><Layer id='L'><MaterialId materialIdRef='M'/></Layer><Material id='M'>"
                                       "<Thickness>0.1</Thickness><Conductivity>" +
                                       texto + "</Conductivity></Material></gbXML>");
    const Element d = core::xml::parse("<Quenta xmlns='" + kD + "'><Material id='M'/></Quenta>");
    const Element capa = core::xml::parse("<x xmlns='" + kG + "'><LayerId layerIdRef='L'/></x>");
    auto* m = orm::make<model::Material>();
    EXPECT_TRUE(fallaCon([&] { model::biblioteca::importarMaterialDesdeQuentaATarvo(*m, g, d, capa.child(0)); },
                         core::ErrorKind::File,
                         std::string("El elemento Conductivity no contiene un número: «") + texto + "»"));
  }
}

// The index of a document's elements by id finds what a search of the whole tree finds: the first
// element of that namespace and name, at any depth below the root, in document order. Elements alike
// under one id are one; two different ones are refused, naming the document, the element and the id.
TEST_F(DocumentosTest, ADocumentsIdIndexFindsWhatASearchOfTheTreeFinds) {
  const Element raiz = core::xml::parse("<gbXML id='R' xmlns='" + kG + "' xmlns:d='" + kD +
                                        "'><Layer id='A'><Layer id='B'><Name>uno</Name></Layer></Layer>"
                                        "<Material id='A'/><Layer id='B'><Name>uno</Name></Layer><d:Layer id='C'/>"
                                        "<d:Layer id='D'><d:Name>uno</d:Name></d:Layer><d:Layer id='D'/></gbXML>");
  const model::documentos::IndicePorId indice(raiz);
  struct Caso {
    std::string_view ns;
    const char* nombre;
    const char* id;
  };
  const Caso casos[] = {
      {kG, "Layer", "A"}, {kG, "Material", "A"},
      {kG, "Layer", "B"},                      // nested in the first layer, before the second layer B alike
      {kG, "Layer", "C"}, {kD, "Layer", "C"},  // the same name in the other namespace
      {kG, "gbXML", "R"},                      // the root itself is not below the root
      {kG, "Layer", "Z"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.ns) + " " + c.nombre + " " + c.id);
    EXPECT_EQ(indice.buscar(c.ns, c.nombre, c.id),
              model::documentos::buscarPorAtributo(raiz, c.ns, c.nombre, "id", c.id));
  }
  EXPECT_EQ(indice.buscar(kG, "Layer", "B"), &raiz.child(0).child(0));
  EXPECT_EQ(indice.buscar(kG, "Layer", "Z"), nullptr);
  EXPECT_TRUE(fallaCon([&] { indice.buscar(kD, "Layer", "D"); }, core::ErrorKind::File,
                       "El documento Quenta tiene dos elementos Layer con el id «D»"));
}

// A construction of a thousand layers, each naming its own layer and material: every material is
// read, the first fourteen make the construction, and the rest are reported.
TEST_F(DocumentosTest, AThousandLayerConstructionIsReadWhole) {
  std::ifstream in(fs::path(NV_TEST_MODEL_DATA) / "document-1000-layers.xml",
                   std::ios::binary);
  ASSERT_TRUE(in);
  const std::string texto((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The gbXML document and its Quenta companion, one after the other with a NUL between them.
  const std::size_t corte = texto.find('\0');
  ASSERT_NE(corte, std::string::npos);
  const Element g = core::xml::parse(std::string_view(texto).substr(0, corte));
  const Element d = core::xml::parse(std::string_view(texto).substr(corte + 1));

  const std::size_t materialesAntes = orm::objects<model::Material>().all()->size();
  std::vector<std::string> avisos;
  auto* s = model::construirDesdeDocumentos(g, d, g.child(0), nullptr, avisos);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->get(Sistema::nombre), "M");
  EXPECT_EQ(orm::objects<model::Material>().all()->size(), materialesAntes + 1000);
  const core::List capas = s->materiales().list();
  ASSERT_EQ(capas.size(), 14u);
  for (std::size_t k = 0; k < capas.size(); ++k) {
    auto* material = capas[k].recordAs<orm::Model>();
    EXPECT_EQ(material->value(Material::nombre), Value()) << k;  // the layers have no name
    EXPECT_EQ(material->get(Material::conductividad), 1.0) << k;
  }
  EXPECT_NEAR(s->U(), 1.0 / 1.4, 1e-12);
  EXPECT_EQ(avisos,
            std::vector<std::string>{"La construcción «M» tiene 1000 capas y solo se admiten 14: las capas 15 a "
                                     "1000 no se han incorporado."});
}

TEST_F(DocumentosTest, ALibraryFrameWritesItsQuentaElement) {
  auto* marco =
      orm::make<model::Marco>({orm::arg(model::Marco::UMARCO, 5.7), orm::arg(model::Marco::ABSORTIVIDAD, 0.6)});
  Element padre("Extension");
  model::biblioteca::exportarMarcoAXML(*marco, padre);
  const Element& f = padre.child(0);
  EXPECT_EQ(f.attribute("id"), "Frame_" + std::to_string(marco->id()));
  EXPECT_EQ(f.child(0).tag(), "U-value");
  EXPECT_EQ(f.child(0).attribute("unit"), "WPerSquareMeterK");
  EXPECT_EQ(f.child(0).text(), "5.7");
  EXPECT_EQ(f.child(1).text(), "0.6");

  // gbXML holds nothing of a frame: its writer leaves the written element and the frame as they were.
  const std::string antes = core::xml::serialize(padre);
  const Kwargs valores = marco->diccionarioTablaSqlite();
  marco->exportarAGbXML();
  EXPECT_EQ(core::xml::serialize(padre), antes);
  EXPECT_EQ(marco->diccionarioTablaSqlite(), valores);
}

}  // namespace
}  // namespace modeltest
