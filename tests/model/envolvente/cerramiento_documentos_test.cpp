// Opaque elements read from a gbXML and Quenta document pair, in the three definition modes.
#include "model/envolvente/cerramiento_documentos.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/errors.hpp"
#include "core/xml.hpp"
#include "envolvente_fixture.hpp"
#include "error_esperado.hpp"
#include "model/construcciones/biblioteca.hpp"
#include "model/construcciones/sistema_constructivo.hpp"
#include "model/envolvente/cerramiento.hpp"
#include "model/envolvente/cubiertas.hpp"
#include "model/envolvente/fachadas.hpp"
#include "model/envolvente/particiones.hpp"
#include "model/envolvente/suelos.hpp"
#include "model/proyecto/contexto_importacion.hpp"
#include "model/proyecto/documentos_intercambio.hpp"
#include "model/proyecto/proyecto.hpp"
#include "model/proyecto/zonas.hpp"
#include "model_fixture.hpp"
#include "support/host_fake.hpp"

namespace modeltest {
namespace {

using core::xml::Element;
using model::Cerramiento;
using model::ContextoImportacion;
using orm::Model;
namespace cerr = model::cerramientos;

const std::string kG = std::string(model::kNamespaceGbXML);
const std::string kD = std::string(model::kNamespaceQuenta);

// A surface named "Muro" of construction "C1"; `geometria` and `extra` are its children's XML. A
// geometry without azimuth faces south: a facade without orientation could not be written back.
std::string superficieSinAcimut(const std::string& geometria,
                               const std::string& extra = "<AdjacentSpaceId spaceIdRef='P1'/>",
                               const std::string& nombre = "<Name>Muro</Name>") {
  return "<Surface id='Surface_1' constructionIdRef='C1'>" + nombre + extra + "<RectangularGeometry>" + geometria +
         "</RectangularGeometry></Surface>";
}
std::string superficie(const std::string& geometria, const std::string& extra = "<AdjacentSpaceId spaceIdRef='P1'/>",
                       const std::string& nombre = "<Name>Muro</Name>") {
  const std::string acimut = geometria.find("<Azimuth") == std::string::npos ? "<Azimuth>180</Azimuth>" : "";
  return superficieSinAcimut(acimut + geometria, extra, nombre);
}

// A pair of documents: gbXML with the surface, construction C1 (`construccion` its children) and
// the layers' elements; Quenta with construction C1 (`quenta` its children) and the materials.
struct Documentos {
  Element gbxml;
  Element xml;
};

std::string capas(int n) {
  std::string ids, capasTxt, materialesG;
  for (int k = 1; k <= n; ++k) {
    const std::string m = "Material" + std::to_string(k);
    ids += "<LayerId layerIdRef='Layer_" + m + "'/>";
    capasTxt += "<Layer id='Layer_" + m + "'><Name>Capa " + std::to_string(k) + "</Name><MaterialId materialIdRef='" +
                m + "'/></Layer>";
    materialesG += "<Material id='" + m + "'><Thickness unit='Meters'>0." + std::to_string(k) +
                   "</Thickness><Conductivity unit='WPerMeterK'>0.5</Conductivity><Density unit='KgPerCubicM'>1000"
                   "</Density><SpecificHeat unit='JPerKgK'>900</SpecificHeat></Material>";
  }
  return ids + "</Construction>" + capasTxt + materialesG + "<Construction id='nada'>";
}

std::string materialesQuenta(int n) {
  std::string out;
  for (int k = 1; k <= n; ++k)
    out += "<Material id='Material" + std::to_string(k) + "'><Group>Fábricas</Group></Material>";
  return out;
}

Documentos documentos(const std::string& surface, const std::string& construccion, const std::string& quenta,
                      int nCapas = 0) {
  return {core::xml::parse("<gbXML xmlns='" + kG + "'><Campus>" + surface + "</Campus><Construction id='C1'>" +
                           construccion + (nCapas ? capas(nCapas) : "") + "</Construction></gbXML>"),
          core::xml::parse("<Quenta xmlns='" + kD + "'><Construction id='C1'>" + quenta + "</Construction>" +
                           materialesQuenta(nCapas) + "</Quenta>")};
}

const Element& surfaceDe(const Documentos& d) { return d.gbxml.child(0).child(0); }

// How many records the registries the readers fill hold.
struct Recuento {
  std::size_t cerramientos, sistemas, materiales, grupos, delProyecto;
  friend bool operator==(const Recuento&, const Recuento&) = default;
};

class CerramientoDocumentosTest : public ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    proyecto = orm::make<model::Proyecto>();
    // The zone the surfaces name unless a case says otherwise.
    zona("P1");
  }

  Recuento recuento() const {
    return {orm::objects<model::Cerramiento>().all()->size(), orm::objects<model::SistemaConstructivo>().all()->size(),
            orm::objects<model::Material>().all()->size(), orm::objects<model::GrupoMaterial>().all()->size(),
            proyecto->related(model::Proyecto::cerramientos).size()};
  }

  model::Zona* zona(const char* nombre) {
    auto* z = orm::make<model::Zona>({orm::arg(model::Zona::nombre, nombre)});
    z->set(model::Zona::proyecto, proyecto);
    return z;
  }

  // Reads an element of class T from the pair.
  template <class T>
  orm::made_t<T>& lee(const Documentos& d, bool estaXML = true) {
    ContextoImportacion ctx(d.gbxml, d.xml, proyecto);
    Model& r = cerr::leeCerramiento(ctx, orm::info<T>(), surfaceDe(d), estaXML);
    avisos = ctx.avisos();
    notas = ctx.notas();
    problemas = ctx.problemas();
    return static_cast<orm::made_t<T>&>(r);
  }

  model::Proyecto* proyecto = nullptr;
  std::vector<std::string> avisos;
  std::vector<std::string> notas;
  std::vector<std::string> problemas;
};

// Dimensions and area: the default mode takes any product and 1 m² without one; the known and
// estimated modes need both dimensions other than zero and take 0 m² otherwise (the estimated mode
// then says so).
TEST_F(CerramientoDocumentosTest, DimensionsAndAreaFollowTheMode) {
  struct Caso {
    const char* geometria;
    Value longitud, altura;
    double defecto, conocido;
  };
  const Caso casos[] = {
      {"<Width>4.5</Width><Height>2</Height>", 4.5, 2.0, 9.0, 9.0},
      {"<Width>4.5</Width>", 4.5, Value(), 1.0, 0.0},
      {"<Width>0</Width><Height>3</Height>", 0.0, 3.0, 0.0, 0.0},
      // An empty tag and a lone line feed hold no value.
      {"<Width/><Height>\n</Height>", Value(), Value(), 1.0, 0.0},
      {"<Width> 2.5 </Width><Height>\t2\n</Height>", 2.5, 2.0, 5.0, 5.0},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.geometria);
    const auto d = documentos(superficie(c.geometria), "<U-value>0.5</U-value>", "<Mass>100</Mass>");
    auto& def = lee<model::SueloExteriorDefecto>(d);
    EXPECT_EQ(def.value(Cerramiento::longitud), c.longitud);
    EXPECT_EQ(def.value(Cerramiento::altura), c.altura);
    EXPECT_EQ(def.get(Cerramiento::superficie), c.defecto);
    auto& con = lee<model::SueloExteriorConocida>(d);
    EXPECT_EQ(con.get(Cerramiento::superficie), c.conocido);
    lee<model::SueloExteriorEstimada>(
        documentos(superficie(c.geometria), "<U-value>0.5</U-value>",
                   "<Mass>100</Mass><SlabType>Losa</SlabType><SlabHollowBlockType>Cerámicas</SlabHollowBlockType>"
                   "<InsulationIsPresent>False</InsulationIsPresent><InsulationType/><Thickness/><R-value/>"));
    const bool cero = c.conocido == 0.0;
    EXPECT_EQ(avisos, cero ? std::vector<std::string>{"la superficie de Muro es cero porque no hay ni longitud "
                                                      "ni altura"}
                           : std::vector<std::string>{});
  }
}

TEST_F(CerramientoDocumentosTest, AzimuthGivesTheOrientationOrKeepsTheClasssOwn) {
  struct Caso {
    const char* acimut;
    const char* orientacion;
  };
  const Caso casos[] = {{"<Azimuth>90</Azimuth>", "Este"},
                        {"<Azimuth> 180 </Azimuth>", "Sur"},
                        {"<Azimuth>315</Azimuth>", "NO"},
                        {"", "Techo"},
                        {"<Azimuth/>", "Techo"}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.acimut);
    auto& r = lee<model::CubiertaExteriorDefecto>(documentos(superficieSinAcimut(c.acimut), "", "", 0), false);
    EXPECT_EQ(r.get(Cerramiento::orientacion), c.orientacion);
  }
}

// A reading that fails stops with a file error and leaves every registry, the project's list and
// the zone's list as they were: the element and the construction and materials it made are gone.
TEST_F(CerramientoDocumentosTest, AFailedReadingLeavesTheRegistriesAsBefore) {
  struct Caso {
    const char* que;
    std::string surface, construccion, quenta;
    const char* mensaje;
  };
  const std::string bien = "<Width>4</Width><Height>3</Height>";
  const Caso casos[] = {
      {"no name", superficie(bien, "", ""), "", "<Mass>1</Mass>",
       "El elemento Surface «Surface_1» no tiene el elemento Name"},
      {"no geometry", "<Surface id='Surface_1' constructionIdRef='C1'><Name>M</Name></Surface>", "", "",
       "El elemento Surface «Surface_1» no tiene el elemento RectangularGeometry"},
      {"a decimal comma", superficie("<Width>4,5</Width>"), "", "", "El elemento Width no contiene un número: «4,5»"},
      {"not a number", superficie("<Height>nan</Height>"), "", "", "El elemento Height no contiene un número: «nan»"},
      {"an azimuth with a point", superficie("<Azimuth>90.0</Azimuth>"), "", "",
       "El elemento Azimuth no contiene uno de los ocho acimuts (0, 45, ... 315 grados): «90.0»"},
      {"an azimuth of no orientation", superficie("<Azimuth>30</Azimuth>"), "", "",
       "El elemento Azimuth no contiene uno de los ocho acimuts (0, 45, ... 315 grados): «30»"},
      {"a construction of the gbXML document missing",
       "<Surface id='Surface_1' constructionIdRef='C9'><Name>M</Name><AdjacentSpaceId spaceIdRef='P1'/>"
       "<RectangularGeometry/></Surface>",
       "", "", "No se encuentra la construcción «C9» de la superficie «Surface_1»"},
      {"a mass written empty", superficie(bien), "<U-value>1</U-value>", "<Mass/>",
       "El elemento Mass no contiene un número: «»"},
      {"a material that does not read: after its group was made", superficie(bien),
       "<Name>C</Name><LayerId layerIdRef='Layer_Material1'/><LayerId layerIdRef='Layer_M'/>", "<Mass>1</Mass>",
       "El elemento Thickness no contiene un número: «delgado»"},
      {"a layer of no material: after the construction and a material were made", superficie(bien),
       "<Name>C</Name><LayerId layerIdRef='Layer_Material1'/><LayerId layerIdRef='nada'/>", "<Mass>1</Mass>",
       "No se encuentra el elemento Layer «nada»"},
  };
  zona("P1");
  // A material whose group was made before its thickness failed to read.
  const std::string malMaterial =
      "<Layer id='Layer_M'><Name>M</Name><MaterialId materialIdRef='M'/></Layer>"
      "<Material id='M'><Thickness>delgado</Thickness></Material>";
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    const Documentos d{
        core::xml::parse("<gbXML xmlns='" + kG + "'><Campus>" + c.surface + "</Campus><Construction id='C1'>" +
                         c.construccion + "</Construction>" + capas(1).substr(capas(1).find("</Construction>") + 15) +
                         "</Construction>" + malMaterial + "</gbXML>"),
        core::xml::parse("<Quenta xmlns='" + kD + "'><Construction id='C1'>" + c.quenta + "</Construction>" +
                         materialesQuenta(1) + "<Material id='M'><Group>G</Group></Material></Quenta>")};
    const Recuento antes = recuento();
    ContextoImportacion ctx(d.gbxml, d.xml, proyecto);
    EXPECT_TRUE(
        fallaCon([&] { cerr::leeCerramiento(ctx, orm::info<model::FachadaExteriorConocida>(), surfaceDe(d), true); },
                 core::ErrorKind::File, c.mensaje));
    EXPECT_EQ(recuento(), antes);
    EXPECT_EQ(ctx.registroDe("Surface_1"), nullptr);
    EXPECT_TRUE(ctx.creados().empty());
  }
}

TEST_F(CerramientoDocumentosTest, TheQuentaConstructionMustBeThereWhenTheFlagSaysSo) {
  const auto d = documentos(superficie(""), "<U-value>1</U-value>", "");
  const Documentos sinQuenta{d.gbxml, core::xml::parse("<Quenta xmlns='" + kD + "'/>")};
  const Recuento antes = recuento();
  ContextoImportacion ctx(sinQuenta.gbxml, sinQuenta.xml, proyecto);
  EXPECT_TRUE(fallaCon(
      [&] { cerr::leeCerramiento(ctx, orm::info<model::FachadaExteriorConocida>(), surfaceDe(sinQuenta), true); },
      core::ErrorKind::File, "El documento Quenta no tiene la construcción «C1»"));
  EXPECT_EQ(recuento(), antes);
  // Without the flag the Quenta document is not looked at.
  EXPECT_NO_THROW(cerr::leeCerramiento(ctx, orm::info<model::FachadaExteriorConocida>(), surfaceDe(sinQuenta), false));
}

// Layers make a new construction of the project with one new material per layer, in document
// order, for every element read of a class of its own construction, and no U-value is read then.
// A default-mode element reads none (its writer never writes them): it keeps no construction, and
// each element keeps its mass.
TEST_F(CerramientoDocumentosTest, LayersMakeANewConstructionOfTheProjectPerElement) {
  const auto d = documentos(superficie("<Width>4</Width><Height>3</Height>"), "<Name>Muro de ladrillo</Name>",
                            "<Mass>120</Mass>", 3);
  auto& conocido = lee<model::FachadaExteriorConocida>(d);
  auto& otro = lee<model::FachadaExteriorConocida>(d);
  auto& defecto = lee<model::FachadaTerrenoDefecto>(d);
  EXPECT_EQ(orm::objects<model::SistemaConstructivo>().all()->size(), 2u);
  for (const model::Cerramiento* r : {&conocido, &otro}) {
    EXPECT_EQ(r->get(Cerramiento::definidoPorCapas), true);
    const model::SistemaConstructivo* s = cerr::sistemaConstructivoDe(comoElemento(r));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->get(model::SistemaConstructivo::nombre), "Muro de ladrillo");
    EXPECT_EQ(s->parent(model::SistemaConstructivo::proyecto), proyecto);
    std::vector<std::string> nombres;
    const Value materiales = s->materiales();
    for (const Value& m : materiales.list())
      nombres.push_back(*static_cast<Model*>(m.record())->get(model::Material::nombre));
    EXPECT_EQ(nombres, (std::vector<std::string>{"Capa 1", "Capa 2", "Capa 3"}));
    EXPECT_EQ(r->get(Cerramiento::masaM2Conocida), 120.0);
  }
  EXPECT_NE(cerr::sistemaConstructivoDe(conocido), cerr::sistemaConstructivoDe(otro));
  EXPECT_FALSE(conocido.get(Cerramiento::uConocida));
  EXPECT_EQ(defecto.get(Cerramiento::definidoPorCapas), false);
  EXPECT_EQ(cerr::sistemaConstructivoDe(defecto), nullptr);
  EXPECT_EQ(defecto.value(Cerramiento::masaM2Conocida), Value(120.0));
}

TEST_F(CerramientoDocumentosTest, LayersPastTheFourteenthAreReadAndReported) {
  const auto d = documentos(superficie(""), "<Name>Gruesa</Name>", "", 16);
  auto& r = lee<model::CubiertaExteriorConocida>(d);
  const model::SistemaConstructivo* s = cerr::sistemaConstructivoDe(r);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->materiales().list().size(), 14u);
  EXPECT_EQ(orm::objects<model::Material>().all()->size(), 16u);
  EXPECT_EQ(problemas, (std::vector<std::string>{"La construcción «Gruesa» tiene 16 capas y solo se admiten 14: las "
                                                 "capas 15 a 16 no se han incorporado."}));
}

// The known mode reads its U when it has no layers; an element read without mass keeps none and
// reports its kind's fallback mass (reading its values stores nothing).
TEST_F(CerramientoDocumentosTest, TheKnownModeReadsItsUAndTakesTheFallbackMass) {
  struct Caso {
    const char* uValue;
    const char* quenta;
    bool estaXML;
    Value u, masaDada;
    double masa;
  };
  const Caso casos[] = {
      {"<U-value>0.45</U-value>", "<Mass>80</Mass>", true, 0.45, 80.0, 80.0},
      {"<U-value/>", "<Mass>80</Mass>", true, Value(), 80.0, 80.0},
      // A lone line feed is no mass: the fallback of an exterior roof.
      {"<U-value>0.45</U-value>", "<Mass>\n</Mass>", true, 0.45, Value(), 344.0},
      {"<U-value>0.45</U-value>", "<Mass>80</Mass>", false, 0.45, Value(), 344.0},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.uValue) + c.quenta);
    auto& r = lee<model::CubiertaExteriorConocida>(documentos(superficie(""), c.uValue, c.quenta), c.estaXML);
    EXPECT_EQ(r.value(Cerramiento::uConocida), c.u);
    EXPECT_EQ(r.value(Cerramiento::masaM2Conocida), c.masaDada);
    EXPECT_EQ(comoElemento(&r).masaKgM2(), c.masa);
  }
}

// A layered known element ends with its own thermal calculation: the host's exterior-element
// routine is asked once, with the heat-flow direction of the element's kind, and its failure fails
// the reading, which then leaves nothing behind.
TEST_F(CerramientoDocumentosTest, TheKnownModeEndsWithTheElementsOwnThermalCalculation) {
  HostFalso& host = instalarHostFalso();
  const auto d = documentos(superficie(""), "<Name>Muro de ladrillo</Name>", "<Mass>120</Mass>", 3);
  auto llamadasExteriores = [&] {
    std::vector<std::string> out;
    for (const std::string& c : host.calls())
      if (c.starts_with("cerramientosExteriores")) out.push_back(c.substr(c.rfind(' ') + 1));
    return out;
  };
  host.clearCalls();
  lee<model::FachadaExteriorConocida>(d);
  EXPECT_EQ(llamadasExteriores(), std::vector<std::string>{"Vertical"});
  host.clearCalls();
  lee<model::CubiertaExteriorConocida>(d);
  EXPECT_EQ(llamadasExteriores(), std::vector<std::string>{"HorizontalFlujoAscendente"});

  const Recuento antes = recuento();
  host.failOn("cerramientosExteriores", "apéndice roto");
  EXPECT_TRUE(fallaCon([&] { lee<model::FachadaExteriorConocida>(d); }, core::ErrorKind::Internal, "apéndice roto"));
  EXPECT_EQ(recuento(), antes);
}

TEST_F(CerramientoDocumentosTest, TheDefaultModeTakesItsClassesDataOrTheirDefaults) {
  struct Caso {
    const char* que;
    const orm::ClassInfo& clase;
    const char* quenta;
    bool estaXML;
    const orm::Handle& campo;
    Value esperado;
  };
  const Caso casos[] = {
      {"roof, no Quenta construction", orm::info<model::CubiertaExteriorDefecto>(), "", false,
       model::Cerramiento::tipoCubierta, "Cubierta plana"},
      {"roof", orm::info<model::CubiertaExteriorDefecto>(), "<ConstructionType>Cubierta inclinada</ConstructionType>",
       true, model::Cerramiento::tipoCubierta, "Cubierta inclinada"},
      {"roof, empty kind", orm::info<model::CubiertaExteriorDefecto>(), "<ConstructionType/>", true,
       model::Cerramiento::tipoCubierta, "Cubierta plana"},
      {"floor, no Quenta construction", orm::info<model::SueloTerrenoDefecto>(), "", false,
       model::Cerramiento::profundidad, 0.0},
      {"floor", orm::info<model::SueloTerrenoDefecto>(), "<SlabDepth>1.2</SlabDepth>", true,
       model::Cerramiento::profundidad, 1.2},
      // A record without the kind, or with it empty, is what the writer writes for an unset kind.
      {"partition above, nothing said", orm::info<model::ParticionHorizontalSuperiorDefecto>(), "", true,
       model::Cerramiento::tipoEspacioNoHabitable, Value()},
      {"partition below, a lone line feed", orm::info<model::ParticionHorizontalInferiorDefecto>(),
       "<NonHabitableSpaceType>\n</NonHabitableSpaceType>", true, model::Cerramiento::tipoEspacioNoHabitable,
       Value()},
      // Nor does a document without the record: not the class's kind, which no document gave.
      {"partition below, no Quenta construction", orm::info<model::ParticionHorizontalInferiorDefecto>(), "", false,
       model::Cerramiento::tipoEspacioNoHabitable, Value()},
      {"partition above, no Quenta construction", orm::info<model::ParticionHorizontalSuperiorDefecto>(), "", false,
       model::Cerramiento::tipoEspacioNoHabitable, Value()},
      {"partition below", orm::info<model::ParticionHorizontalInferiorDefecto>(),
       "<NonHabitableSpaceType>Cámara Sanitaria</NonHabitableSpaceType>", true,
       model::Cerramiento::tipoEspacioNoHabitable, "Cámara Sanitaria"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    const auto d = documentos(superficie(""), "", c.quenta);
    ContextoImportacion ctx(d.gbxml, d.xml, proyecto);
    Model& r = cerr::leeCerramiento(ctx, c.clase, surfaceDe(d), c.estaXML);
    EXPECT_EQ(r.value(c.campo), c.esperado);
    // No default-mode class reads a U.
    EXPECT_FALSE(r.cls().declares(Cerramiento::uConocida));
  }
  const auto d = documentos(superficie(""), "", "<SlabDepth>\n</SlabDepth>");
  ContextoImportacion ctx(d.gbxml, d.xml, proyecto);
  EXPECT_TRUE(fallaCon([&] { cerr::leeCerramiento(ctx, orm::info<model::SueloTerrenoDefecto>(), surfaceDe(d), true); },
                       core::ErrorKind::File, "El elemento SlabDepth no contiene un número: «\n»"));
}

const char* const kAislamiento =
    "<InsulationIsPresent>True</InsulationIsPresent><InsulationPosition>Por el exterior</InsulationPosition>"
    "<InsulationType>XPS</InsulationType><Thickness>0.04</Thickness><R-value>1.25</R-value>";

// The estimated mode reads the construction choices its class declares and the insulation data of
// every estimated element.
TEST_F(CerramientoDocumentosTest, TheEstimatedModeReadsWhatItsClassDeclares) {
  auto& fachada = lee<model::FachadaExteriorEstimada>(
      documentos(superficie("<Width>4</Width><Height>3</Height>"), "<U-value>0.6</U-value>",
                 std::string("<Mass>150</Mass><ConstructionType>Una hoja</ConstructionType><WallComposition>\n"
                             "</WallComposition><AirCavityType>Ventilada</AirCavityType><BurialDepth>x</BurialDepth>") +
                     kAislamiento));
  using F = model::Cerramiento;
  EXPECT_EQ(fachada.get(F::tipoFachada), "Una hoja");
  // A composition of a lone line feed has text: it is kept.
  EXPECT_EQ(fachada.get(F::composicionMuro), "\n");
  EXPECT_EQ(fachada.get(F::tipoCamaraAire), "Ventilada");
  EXPECT_EQ(fachada.get(F::posicionAislamiento), "Por el exterior");
  EXPECT_EQ(fachada.get(Cerramiento::tieneAislamiento), true);
  EXPECT_EQ(fachada.get(Cerramiento::tipoAislamiento), "XPS");
  EXPECT_EQ(fachada.get(Cerramiento::espesorAislamiento), 0.04);
  EXPECT_EQ(fachada.get(Cerramiento::resistenciaAislamiento), 1.25);
  EXPECT_EQ(fachada.get(Cerramiento::uConocida), 0.6);
  EXPECT_EQ(fachada.get(Cerramiento::masaM2Conocida), 150.0);

  auto& cubierta = lee<model::CubiertaTerrenoEstimada>(documentos(
      superficie(""), "<U-value>0.6</U-value>", std::string("<BurialDepth>0.5</BurialDepth>") + kAislamiento));
  EXPECT_EQ(cubierta.get(model::Cerramiento::espesorCapaProteccionTierra), 0.5);
  // Kept as read on a class that does not declare it.
  EXPECT_EQ(cubierta.get(model::Cerramiento::posicionAislamiento), "Por el exterior");
  auto& muro = lee<model::FachadaTerrenoEstimada>(documentos(
      superficie(""), "<U-value>0.6</U-value>", std::string("<BurialDepth>0.5</BurialDepth>") + kAislamiento));
  EXPECT_EQ(muro.get(model::Cerramiento::profundidad), 0.5);
  // A floor reads no construction type and needs none.
  auto& suelo = lee<model::SueloExteriorEstimada>(documentos(
      superficie(""), "<U-value>0.6</U-value>",
      std::string("<SlabType>Losa</SlabType><SlabHollowBlockType>Cerámicas</SlabHollowBlockType>") + kAislamiento));
  EXPECT_EQ(suelo.get(model::Cerramiento::tipoForjado), "Losa");
  EXPECT_EQ(suelo.get(model::Cerramiento::piezasDeEntrevigado), "Cerámicas");
}

TEST_F(CerramientoDocumentosTest, TheEstimatedInsulationData) {
  struct Caso {
    const char* aislamiento;
    Value tiene, posicion, tipo, resistencia;
  };
  const char* const resto = "<Thickness/>";
  const Caso casos[] = {
      {"<InsulationIsPresent>True</InsulationIsPresent><InsulationType/><R-value/>", true, "antes", Value(), 9.0},
      {"<InsulationIsPresent>true</InsulationIsPresent><InsulationType>\n</InsulationType><R-value>\n</R-value>", false,
       "antes", Value(), 9.0},
      // Of a roof that is not insulated its writer writes no insulation: the record's is what an empty
      // child gives.
      {"<InsulationIsPresent>1</InsulationIsPresent><InsulationPosition/><InsulationType>MW</InsulationType>"
       "<R-value>1.25</R-value>",
       false, Value(), Value(), 9.0},
      // No text is false; a lone line feed leaves the flag as it was.
      {"<InsulationIsPresent/><InsulationType>EPS</InsulationType><R-value/>", false, "antes", Value(), 9.0},
      {"<InsulationIsPresent>\n</InsulationIsPresent><InsulationType>EPS</InsulationType><R-value/>", true, "antes",
       "EPS", 9.0},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.aislamiento);
    const auto d = documentos(superficie(""), "<U-value>0.6</U-value>",
                              std::string("<ConstructionType>Cubierta plana</ConstructionType><AirCavityType/>"
                                          "<SlabType/>") +
                                  c.aislamiento + resto);
    ContextoImportacion ctx(d.gbxml, d.xml, proyecto);
    auto* r = ctx.crea<model::CubiertaExteriorEstimada>();
    r->set(Cerramiento::tieneAislamiento, true);
    r->set(model::Cerramiento::posicionAislamiento, "antes");
    r->set(Cerramiento::tipoAislamiento, "antes");
    r->set(Cerramiento::resistenciaAislamiento, 9.0);
    cerr::importarDesdeQuentaATarvo(comoElemento(r), ctx, surfaceDe(d), true);
    EXPECT_EQ(r->value(Cerramiento::tieneAislamiento), c.tiene);
    EXPECT_EQ(r->value(model::Cerramiento::posicionAislamiento), c.posicion);
    EXPECT_EQ(r->value(Cerramiento::tipoAislamiento), c.tipo);
    EXPECT_EQ(r->value(Cerramiento::resistenciaAislamiento), c.resistencia);
  }
}

TEST_F(CerramientoDocumentosTest, TheEstimatedModeNeedsItsRequiredChildren) {
  struct Caso {
    const char* quenta;
    const char* falta;
  };
  const Caso casos[] = {
      {"<InsulationType/><Thickness/><R-value/>", "InsulationIsPresent"},
      {"<InsulationIsPresent/><Thickness/><R-value/>", "InsulationType"},
      {"<InsulationIsPresent/><InsulationType/><R-value/>", "Thickness"},
      {"<InsulationIsPresent/><InsulationType/><Thickness/>", "R-value"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.falta);
    // A floor on top: no construction type needed.
    const auto d =
        documentos(superficie(""), "<U-value>1</U-value>", std::string("<SlabType/><SlabHollowBlockType/>") + c.quenta);
    const Recuento antes = recuento();
    ContextoImportacion ctx(d.gbxml, d.xml, proyecto);
    EXPECT_TRUE(
        fallaCon([&] { cerr::leeCerramiento(ctx, orm::info<model::SueloExteriorEstimada>(), surfaceDe(d), true); },
                 core::ErrorKind::File, std::string("El elemento Construction «C1» no tiene el elemento ") + c.falta));
    EXPECT_EQ(recuento(), antes);
  }
  // A facade's construction type is required.
  const auto d = documentos(superficie(""), "<U-value>1</U-value>", kAislamiento);
  ContextoImportacion ctx(d.gbxml, d.xml, proyecto);
  EXPECT_TRUE(
      fallaCon([&] { cerr::leeCerramiento(ctx, orm::info<model::FachadaExteriorEstimada>(), surfaceDe(d), true); },
               core::ErrorKind::File, "El elemento Construction «C1» no tiene el elemento ConstructionType"));
}

// Its two lines go to the import: the validity notice, a plain notice and no warning, only for a
// valid element read with its Quenta construction; the zero-area line, a warning.
TEST_F(CerramientoDocumentosTest, TheEstimatedModesNotices) {
  const std::string valida = std::string(
                                 "<ConstructionType>Una hoja</ConstructionType><WallComposition>Muro de piedra"
                                 "</WallComposition><AirCavityType>Ventilada</AirCavityType>") +
                             kAislamiento;
  const auto d =
      documentos(superficie("<Width>4</Width><Height>3</Height><Azimuth>0</Azimuth>"), "<U-value>1</U-value>", valida);
  // Standard output belongs to the program: the notices go to the import and the log only.
  testing::internal::CaptureStdout();
  lee<model::FachadaExteriorEstimada>(d);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(notas, (std::vector<std::string>{"El cerramiento:Muro se ha exportado correctamente"}));
  EXPECT_TRUE(avisos.empty());
  lee<model::FachadaExteriorEstimada>(d, false);
  EXPECT_TRUE(notas.empty());
  // A construction type not among the choices: no notice.
  const auto mala = documentos(superficie("<Width>4</Width><Height>3</Height><Azimuth>0</Azimuth>"),
                               "<U-value>1</U-value>", valida.substr(0, 18) + "Tres hojas" + valida.substr(26));
  lee<model::FachadaExteriorEstimada>(mala);
  EXPECT_TRUE(notas.empty());
  // Without area: the warning.
  lee<model::FachadaExteriorEstimada>(
      documentos(superficie("<Width>4</Width><Azimuth>0</Azimuth>"), "<U-value>1</U-value>", valida));
  EXPECT_EQ(avisos, (std::vector<std::string>{"la superficie de Muro es cero porque no hay ni longitud ni altura"}));
}

TEST_F(CerramientoDocumentosTest, TheZoneIsTheLastOfTheProjectsZonesOfThatName) {
  const auto d = documentos(superficie(""), "<U-value>1</U-value>", "");
  // A surface without adjacent space is an element without zone.
  const auto sinEspacio = documentos(superficie("", ""), "<U-value>1</U-value>", "");
  EXPECT_EQ(lee<model::FachadaExteriorConocida>(sinEspacio, false).parent(Cerramiento::zona), nullptr);
  auto* segunda = zona("P1");
  zona("P2");
  auto& r = lee<model::FachadaExteriorConocida>(d, false);
  EXPECT_EQ(r.parent(Cerramiento::zona), segunda);
  // A reference to a zone the project lacks is none the writer writes: refused, nothing made.
  const Recuento antes = recuento();
  for (const char* ref : {"P9", ""}) {
    SCOPED_TRACE(ref);
    const auto otra = documentos(superficie("", std::string("<AdjacentSpaceId spaceIdRef='") + ref + "'/>"),
                                 "<U-value>1</U-value>", "");
    EXPECT_TRUE(fallaCon([&] { lee<model::FachadaExteriorConocida>(otra, false); }, core::ErrorKind::File,
                         std::string("El documento de intercambio da el cerramiento «Muro» (id «Surface_1»), que no se "
                                     "podría volver a escribir: su AdjacentSpaceId «") +
                             ref + "» no es ninguna zona del proyecto"));
    EXPECT_EQ(recuento(), antes);
  }
}

// An element made before its reading is removed too when the reading fails: the import made it.
TEST_F(CerramientoDocumentosTest, AnElementWhoseReadingFailsIsRemoved) {
  const auto d = documentos(superficie("<Width>x</Width>"), "<U-value>1</U-value>", "");
  const Recuento antes = recuento();
  ContextoImportacion ctx(d.gbxml, d.xml, proyecto);
  for (bool delContexto : {true, false}) {
    model::Cerramiento* r =
        delContexto ? ctx.crea<model::CubiertaExteriorConocida>() : orm::make<model::CubiertaExteriorEstimada>();
    EXPECT_THROW(cerr::importarDesdeQuentaATarvo(comoElemento(r), ctx, surfaceDe(d), false), core::FileError);
    EXPECT_EQ(recuento(), antes);
  }
  EXPECT_TRUE(ctx.creados().empty());
}

// The id map names the element by its surface's id; a step that fails takes back what it wrote.
TEST_F(CerramientoDocumentosTest, TheIdMapNamesTheElementsReadAndForgetsAFailedStep) {
  const auto d = documentos(superficie(""), "<U-value>1</U-value>", "");
  ContextoImportacion ctx(d.gbxml, d.xml, proyecto);
  Model& r = cerr::leeCerramiento(ctx, orm::info<model::FachadaExteriorConocida>(), surfaceDe(d), false);
  EXPECT_EQ(ctx.registroDe("Surface_1"), &r);
  EXPECT_THROW(ctx.todoONada([&] {
    ctx.asocia("Surface_1", nullptr);
    ctx.asocia("Surface_2", &r);
    ctx.crea<model::FachadaExteriorConocida>();
    throw core::FileError("x");
  }),
               core::FileError);
  EXPECT_EQ(ctx.registroDe("Surface_1"), &r);
  EXPECT_EQ(ctx.registroDe("Surface_2"), nullptr);
  EXPECT_EQ(orm::objects<model::Cerramiento>().all()->size(), 1u);
}

}  // namespace
}  // namespace modeltest

namespace modeltest {
namespace {

// A default exterior facade takes the product of its dimensions, and keeps the U its construction
// gives as a plain value; a failed reading leaves nothing behind.
TEST_F(CerramientoDocumentosTest, ADefaultFacadeNeedsBothDimensionsAndKeepsTheGivenU) {
  auto& f = lee<model::FachadaExteriorDefecto>(
      documentos(superficie("<Azimuth>225</Azimuth><Width>4.5</Width><Height>3</Height>"), "<U-value>0.52</U-value>",
                 "<Mass>180.5</Mass>"));
  EXPECT_EQ(f.get(Cerramiento::superficie), 13.5);
  EXPECT_EQ(f.value(Cerramiento::uConocida), Value(0.52));
  EXPECT_EQ(f.value(Cerramiento::masaM2Conocida), Value(180.5));
  EXPECT_EQ(f.value(Cerramiento::orientacion), Value("SO"));
  auto& sinU = lee<model::FachadaExteriorDefecto>(
      documentos(superficie("<Width>4.5</Width><Height>3</Height>"), "<U-value/>", ""), false);
  EXPECT_FALSE(sinU.holds(Cerramiento::uConocida));

  struct Caso {
    const char* geometria;
    const char* mensaje;
  };
  // One side alone, as its writer writes a facade of one side and no area: no area.
  auto& unLado = lee<model::FachadaExteriorDefecto>(
      documentos(superficie("<Width>4.5</Width>"), "<U-value>0.5</U-value>", ""), false);
  EXPECT_EQ(unLado.get(Cerramiento::longitud), 4.5);
  EXPECT_EQ(unLado.get(Cerramiento::superficie), std::nullopt);

  const Caso casos[] = {
      {"<Width>4.5</Width><Height/>", "El elemento Height no contiene un número: «»"},
      {"<Width>4,5</Width><Height>3</Height>", "El elemento Width no contiene un número: «4,5»"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.geometria);
    const Recuento antes = recuento();
    EXPECT_TRUE(fallaCon(
        [&] {
          lee<model::FachadaExteriorDefecto>(documentos(superficie(c.geometria), "<U-value>0.5</U-value>", ""), false);
        },
        core::ErrorKind::File, c.mensaje));
    EXPECT_EQ(recuento(), antes);
  }
}

}  // namespace
}  // namespace modeltest

namespace modeltest {
namespace {

// The Quenta records the estimated facade and wall write read back into an element of their class.
TEST_F(CerramientoDocumentosTest, EstimatedRecordsReadBackThroughTheReader) {
  using F = model::Cerramiento;
  using E = model::Cerramiento;
  // The children of the record an element writes, as XML text.
  const auto registro = [](Model* r) {
    Element padre("Quenta");
    orm::as<model::Cerramiento>(r)->exportarAXML(padre);
    std::string out;
    for (std::size_t i = 0; i < padre.child(0).childCount(); ++i) {
      std::string hijo = core::xml::serialize(padre.child(0).child(i));
      // Each child alone, without the document's declaration.
      if (hijo.rfind("<?xml", 0) == 0) hijo.erase(0, hijo.find("?>") + 2);
      out += hijo;
    }
    return out;
  };
  auto* f = orm::make<model::FachadaExteriorEstimada>();
  f->set(F::tipoFachada, "Una hoja");
  f->set(F::composicionMuro, "Fábrica de bloques de picón");
  f->set(E::tieneAislamiento, true);
  f->set(E::definidoPorTipoAislamiento, false);
  f->set(E::resistenciaAislamiento, 1.25);
  f->set(F::posicionAislamiento, "Por el interior");
  auto& g = lee<model::FachadaExteriorEstimada>(documentos(
      superficie("<Azimuth>90</Azimuth><Width>4</Width><Height>2.5</Height>"), "<U-value>0.5</U-value>", registro(f)));
  for (const orm::Handle* h :
       std::initializer_list<const orm::Handle*>{&F::tipoFachada, &F::composicionMuro, &E::tieneAislamiento,
                                                 &E::resistenciaAislamiento, &F::posicionAislamiento})
    EXPECT_EQ(g.value(*h), f->value(*h)) << h->name();

  auto* m = orm::make<model::FachadaTerrenoEstimada>();
  m->set(model::Cerramiento::profundidad, 1.5);
  m->set(E::tieneAislamiento, true);
  m->set(E::tipoAislamiento, "XPS");
  m->set(E::espesorAislamiento, 0.06);
  auto& n = lee<model::FachadaTerrenoEstimada>(
      documentos(superficie("<Width>4</Width><Height>2.5</Height>"), "<U-value>0.5</U-value>", registro(m)));
  for (const orm::Handle* h : std::initializer_list<const orm::Handle*>{
           &model::Cerramiento::profundidad, &E::tieneAislamiento, &E::tipoAislamiento, &E::espesorAislamiento})
    EXPECT_EQ(n.value(*h), m->value(*h)) << h->name();
}

}  // namespace
}  // namespace modeltest
