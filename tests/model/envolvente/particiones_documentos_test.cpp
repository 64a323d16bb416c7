// Interior partitions and the party wall in the exchange documents: Quenta records, readers of the
// document pair, gbXML surfaces checked against the schema, and each mode through a round trip.
#include "model/envolvente/particiones_documentos.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/errors.hpp"
#include "core/xml.hpp"
#include "envolvente_fixture.hpp"
#include "error_esperado.hpp"
#include "esquema_gbxml.hpp"
#include "model/construcciones/biblioteca.hpp"
#include "model/construcciones/sistema_constructivo.hpp"
#include "model/envolvente/cerramiento.hpp"
#include "model/envolvente/cerramiento_documentos.hpp"
#include "model/envolvente/gbxml_superficies.hpp"
#include "model/envolvente/particiones.hpp"
#include "model/proyecto/contexto_importacion.hpp"
#include "model/proyecto/documentos_intercambio.hpp"
#include "model/proyecto/proyecto.hpp"
#include "model/proyecto/zonas.hpp"
#include "model_fixture.hpp"

namespace modeltest {
namespace {

using core::xml::Element;
using model::Proyecto;
using orm::Model;
using C = model::Cerramiento;
using E = model::Cerramiento;
using I = model::Cerramiento;
using K = model::Cerramiento;
namespace cerr = model::cerramientos;

// Held as strings so that they can be joined to literals when a document text is built. A document
// here must declare its namespace, since the surfaces are searched for by namespace and name.
const std::string kG = std::string(model::kNamespaceGbXML);
const std::string kD = std::string(model::kNamespaceQuenta);

// The result of the cast is dereferenced at once, so the record passed in has to be an enclosure
// and not null.
model::Cerramiento& f(Model* r) { return *orm::as<model::Cerramiento>(r); }

using ParticionRegistroTest = ModelTest;

// Each class's record: id, calculation type and its children in order, empty ones included. The
// estimated partitions' own U travels whether insulated or not.
TEST_F(ParticionRegistroTest, EachClassWritesItsRecord) {
  // One record to write and what must come out. The classes are given as class info, so a single
  // loop can construct them all.
  struct Caso {
    const char* caso;
    const orm::ClassInfo& clase;
    // Receives the project too, because a partition defined by layers needs a construction that is
    // created in it.
    std::function<void(Model&, Proyecto*)> prepara;
    const char* calculationType;
    // Each text is the child's name, its unit in brackets if it has one, and its content after
    // "=". A text without "=" stands for an element that is written but left empty.
    std::vector<std::string> hijos;
  };
  // For cases that check the defaults: the expected kind of space then comes from the class and
  // not from the test.
  const auto sinNada = [](Model&, Proyecto*) {};
  const Caso casos[] = {
      {"vertical, sin aislar, U por defecto",
       orm::info<model::ParticionInteriorVerticalEstimada>(),
       [](Model& r, Proyecto*) {
         // With the U left to its default, the record says False for a U given by value and writes
         // both the U and the construction as empty elements. The children stay the same eight in
         // every estimated vertical case.
         r.set(E::superficieCerramiento, 30.0);
         r.set(E::gradoVentilacion, "Ventilado");
         r.set(E::modoDefinicionUparticion, "Por defecto");
       },
       "ParticionInteriorVerticalEstimada",
       {"NonHabitableExteriorEnvelopeArea[SquareMeters]=30.0", "NonHabitableSpaceVentilationGrade=Ventilado",
        "InsulationIsPresent=False", "ThermalInsulatedSurface", "HowDefineInsulationResistance=Por defecto",
        "PartitionThermalTrasmitanceDefinition=False", "PartitionU-value[WPerSquareMeterK]", "PartitionConstruction"}},
      {"vertical, aislada en ambos, U dada",
       orm::info<model::ParticionInteriorVerticalEstimada>(),
       [](Model& r, Proyecto*) {
         // Two separate flags become one text: both set give "Ambos". As the U is given by value
         // here, 0.35 is written and the construction stays empty.
         r.set(E::superficieCerramiento, 12.5);
         r.set(E::tieneAislamiento, true);
         r.set(E::tieneAislamientoElCerramiento, true);
         r.set(E::tieneAislamientoLaParticion, true);
         r.set(E::modoDefinicionUparticion, "Conocida");
         r.set(E::UparticionConocidaDefinidaPorTransmitanciaTermica, true);
         r.set(E::UParticionConocida, 0.35);
       },
       "ParticionInteriorVerticalEstimada",
       {"NonHabitableExteriorEnvelopeArea[SquareMeters]=12.5", "NonHabitableSpaceVentilationGrade",
        "InsulationIsPresent=True", "ThermalInsulatedSurface=Ambos", "HowDefineInsulationResistance=Conocida",
        "PartitionThermalTrasmitanceDefinition=True", "PartitionU-value[WPerSquareMeterK]=0.35",
        "PartitionConstruction"}},
      // Insulated with neither flag: the enclosure, as the host reads it.
      {"superior, aislada sin decir dónde, por capas",
       orm::info<model::ParticionHorizontalSuperiorEstimada>(),
       [](Model& r, Proyecto* p) {
         // The U is not flagged as given by value, so the record says False, leaves the U empty
         // and names the construction instead. The reader later finds the construction by that
         // name.
         r.set(E::tieneAislamiento, true);
         r.set(E::modoDefinicionUparticion, "Conocida");
         r.set(E::UParticionConocida, 0.0);
         r.set(E::sistemaConstructivoParticion, Value(static_cast<Model*>(sistemaDeUnaCapa(p, "Tabicón"))));
       },
       "ParticionInteriorHorizontalConNHSuperiorEstimada",
       {"NonHabitableSpaceType=Espacio bajo cubierta inclinada", "NonHabitableExteriorEnvelopeArea[SquareMeters]",
        "NonHabitableSpaceVentilationGrade", "InsulationIsPresent=True", "ThermalInsulatedSurface=El cerramiento",
        "HowDefineInsulationResistance=Conocida", "PartitionThermalTrasmitanceDefinition=False",
        "PartitionU-value[WPerSquareMeterK]", "PartitionConstruction=Tabicón"}},
      {"superior por defecto",
       orm::info<model::ParticionHorizontalSuperiorDefecto>(),
       sinNada,
       "ParticionInteriorHorizontalConNHSuperiorDefecto",
       {"NonHabitableSpaceType=Otro"}},
      {"superior conocida",
       orm::info<model::ParticionHorizontalSuperiorConocida>(),
       sinNada,
       "ParticionInteriorHorizontalConNHSuperiorConocida",
       {"NonHabitableSpaceType[SquareMeters]=Otro"}},
      {"inferior por defecto",
       orm::info<model::ParticionHorizontalInferiorDefecto>(),
       sinNada,
       "ParticionInteriorHorizontalConNHInferiorDefecto",
       {"NonHabitableSpaceType=Garaje/espacio enterrado"}},
      {"inferior conocida sobre un local",
       orm::info<model::ParticionHorizontalInferiorConocida>(),
       [](Model& r, Proyecto*) { r.set(model::Cerramiento::tipoEspacioNoHabitable, "Local en superficie"); },
       "ParticionInteriorHorizontalConNHInferiorConocida",
       {"NonHabitableSpaceType[SquareMeters]=Local en superficie"}},
      {"inferior sobre garaje, U dada",
       orm::info<model::ParticionHorizontalInferiorEstimada>(),
       [](Model& r, Proyecto*) {
         // This class uses the definition element differently: it carries the text "Conocida",
         // where the vertical and upper partitions write True or False. The perimeter is not set
         // and gives an empty element. The ventilation grade is the class's default.
         r.set(I::superficieCerramiento, 45.5);
         r.set(I::volumenEspacioNoHabitable, 120.0);
         r.set(I::modoDefinicionUparticion, "Conocida");
         r.set(I::UparticionConocidaDefinidaPorTransmitanciaTermica, true);
         r.set(I::UParticionConocida, 1.2);
       },
       "ParticionInteriorHorizontalConNHInferiorEstimada",
       {"NonHabitableSpaceType[SquareMeters]=Garaje/espacio enterrado", "Perimeter[Meters]",
        "NonHabitableExteriorEnvelopeArea[SquareMeters]=45.5",
        "NonHabitableSpaceVentilationGrade=Ligeramente Ventilado", "NonHabitableSpaceVolume[CubicMeters]=120.0",
        "PartitionThermalTrasmitanceDefinition=Conocida", "PartitionU-value[WPerSquareMeterK]=1.2",
        "PartitionConstruction"}},
      // A zero perimeter is written; a zero area or volume is not.
      {"inferior sobre cámara sanitaria, por capas",
       orm::info<model::ParticionHorizontalInferiorEstimada>(),
       [](Model& r, Proyecto* p) {
         r.set(I::tipoEspacioNoHabitable, "Cámara Sanitaria");
         r.set(I::perimetro, 0.0);
         r.set(I::superficieCerramiento, 0.0);
         // Clears the class's default grade, which shows that a null is written as an empty
         // element and not replaced by the default again.
         r.set(I::gradoVentilacion, Value());
         r.set(I::modoDefinicionUparticion, "Conocida");
         // A U of 1.2 is stored but not flagged as the definition, so it does not reach the
         // document. The construction below does.
         r.set(I::UParticionConocida, 1.2);
         r.set(I::sistemaConstructivoParticion, Value(static_cast<Model*>(sistemaDeUnaCapa(p, "Forjado"))));
       },
       "ParticionInteriorHorizontalConNHInferiorEstimada",
       {"NonHabitableSpaceType[SquareMeters]=Cámara Sanitaria", "Perimeter[Meters]=0.0",
        "NonHabitableExteriorEnvelopeArea[SquareMeters]", "NonHabitableSpaceVentilationGrade",
        "NonHabitableSpaceVolume[CubicMeters]", "PartitionThermalTrasmitanceDefinition=Conocida",
        "PartitionU-value[WPerSquareMeterK]", "PartitionConstruction=Forjado"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.caso);
    // Each case starts from an empty store, so constructions and partitions of the previous case
    // cannot take part. It has to come before the project is made, because records made earlier
    // are gone afterwards.
    orm::Store::instance().clear();
    auto* p = orm::make<Proyecto>();
    Model* r = c.clase.construct();
    // Linked before the case prepares the record, so the construction it may add and the partition
    // belong to the same project.
    r->set(C::proyecto, p);
    c.prepara(*r, p);
    Element padre("Tarvo");
    f(r).exportarAXML(padre);
    // Exactly one record per partition. The test stops otherwise, as the next line takes the first
    // child.
    ASSERT_EQ(padre.childCount(), 1u);
    const Element& construccion = padre.child(0);
    // The id joins class name and record number, the same form the surface uses in its
    // construction reference, and that is what ties the documents together. The calculation type
    // is a separate text: for horizontal partitions it differs from the class name.
    EXPECT_EQ(construccion.attributes(),
              (std::vector<Element::Attribute>{{"id", c.clase.name() + "_" + std::to_string(r->id())},
                                               {"calculationType", c.calculationType}}));
    // The full list is compared, so an element that is left out, added or moved fails the case.
    EXPECT_EQ(hijos(construccion), c.hijos);
  }
}

// The known vertical partition and the default vertical one write no record; the party wall, which
// writes no surface, writes its own (read back whole in the pair's round trip).
TEST_F(ParticionRegistroTest, ClassesWithoutARecordWriteNothing) {
  for (const orm::ClassInfo* clase :
       {&orm::info<model::ParticionInteriorVerticalConocida>(), &orm::info<model::ParticionInteriorVerticalDefecto>()}) {
    SCOPED_TRACE(clase->name());
    Model* r = clase->construct();
    // An area is set so that an empty result is due to the class and not to a partition without
    // dimensions.
    r->set(C::superficie, 10.0);
    Element padre("Tarvo");
    f(r).exportarAXML(padre);
    EXPECT_EQ(padre.childCount(), 0u);
  }
  Model* medianera = orm::make<model::Medianera>({orm::arg(C::superficie, 10.0)});
  Element campus("Campus");
  // The refusal is told by the return value, and the campus must be left untouched, so a caller
  // can go through its enclosures without sorting out the party walls first.
  EXPECT_FALSE(model::gbxml::exportarSuperficieAGbXML(comoElemento(medianera), campus));
  EXPECT_EQ(campus.childCount(), 0u);
}

// --- Readers ---

// A surface "Surface_1" of construction `id` in a gbXML document holding that construction
// (`construccion` its children, plus `masGbXML` after it) and a Quenta document holding the record
// (`quenta` its children).
struct Par {
  // The two documents are kept together because a reading needs both: the geometry comes from the
  // first and the partition's own data from the second.
  Element gbxml;
  Element xml;
  // Goes from the root to the campus and from there to the surface, by position, so the campus
  // must be the root's first child. The reference points into this object, which has to outlive
  // it.
  const Element& surface() const { return gbxml.child(0).child(0); }
};

// The id is written in three places: the surface's reference and both Construction elements. A
// test for a lost record has to replace the Quenta document afterwards. The surface always names
// the space P1, the name of the fixture's zone.
Par par(const std::string& id, const std::string& geometria, const std::string& construccion, const std::string& quenta,
        const std::string& masGbXML = "", const std::string& masQuenta = "") {
  return {core::xml::parse("<gbXML xmlns='" + kG + "'><Campus><Surface id='Surface_1' constructionIdRef='" + id +
                           "'><Name>Partición</Name><AdjacentSpaceId spaceIdRef='P1'/><RectangularGeometry>" +
                           geometria + "</RectangularGeometry></Surface></Campus><Construction id='" + id + "'>" +
                           construccion + "</Construction>" + masGbXML + "</gbXML>"),
          core::xml::parse("<Quenta xmlns='" + kD + "'><Construction id='" + id + "'>" + quenta + "</Construction>" +
                           masQuenta + "</Quenta>")};
}

// Prepares a project with one zone and gives the tests a single way to read a surface. What the
// reader reported is kept aside for the test to look at.
class ParticionLecturaTest : public ModelTest {
 protected:
  // The base set-up goes first, since the project and zone made here must survive it.
  void SetUp() override {
    ModelTest::SetUp();
    proyecto = proyectoEn(3, "D3", "Y");
    // The name must equal the space reference in the surfaces that par() builds, because the
    // reader finds the zone by it.
    zona = orm::make<model::Zona>({orm::arg(model::Zona::nombre, "P1")});
    zona->set(model::Zona::proyecto, proyecto);
  }

  // Each reading gets a context of its own, so problems do not pile up from one call to the next.
  // The context ends with the call while the record stays available, which is why the problems are
  // copied out first. `estaXML` tells the reader whether to look for the Quenta record.
  Model& lee(const orm::ClassInfo& clase, const Par& d, bool estaXML = true) {
    model::ContextoImportacion ctx(d.gbxml, d.xml, proyecto);
    Model& r = cerr::leeCerramiento(ctx, clase, d.surface(), estaXML);
    problemas = ctx.problemas();
    // The reader must leave the record in the context under the surface's id, so that later steps
    // can find it from there.
    EXPECT_EQ(ctx.registroDe("Surface_1"), &r);
    return r;
  }

  // Counts the enclosures of every class together, so a record left behind by a failed reading is
  // noticed whatever its class.
  std::size_t elementos() const { return orm::objects<model::Cerramiento>().all()->size(); }

  Proyecto* proyecto = nullptr;
  model::Zona* zona = nullptr;
  // Holds the problems of the latest call to lee() only.
  std::vector<std::string> problemas;
};

// Known partitions: the area the product of both sides, as every reader of dimensions takes it, the U
// of the gbXML construction, the kind of space of the Quenta record; 0.01 for a U the documents do
// not give, and no area or kind of space where they give none; no orientation, no layers, and the
// mass is never written.
TEST_F(ParticionLecturaTest, KnownPartitionsTakeSidesUAndSpaceKind) {
  struct Caso {
    const char* caso;
    const char* geometria;
    const char* construccion;
    const char* quenta;
    bool estaXML;
    // The expected values. A null says that the field must stay without a value, which is not the
    // same as zero or as the class's default.
    Value superficie, U, espacio;
  };
  const Caso casos[] = {
      {"medidas y U", "<Azimuth>90</Azimuth><Width>2.345</Width><Height>2</Height>", "<U-value>0.0</U-value>",
       "<NonHabitableSpaceType>Cámara Sanitaria</NonHabitableSpaceType>", true, 4.69, 0.0, "Cámara Sanitaria"},
      // Not held to two decimals: the area of the sides written, which its writer writes back.
      {"medidas de tres decimales", "<Width>2.345</Width><Height>2.1</Height>", "<U-value>0.0</U-value>",
       "<NonHabitableSpaceType>Cámara Sanitaria</NonHabitableSpaceType>", true, 2.345 * 2.1, 0.0, "Cámara Sanitaria"},
      {"sin alto ni U", "<Width>3</Width>", "<U-value>\n</U-value>",
       "<NonHabitableSpaceType>\n</NonHabitableSpaceType>", true, Value(), 0.01, Value()},
      // A record without the kind of space is one of a partition without it. Its sides' product is
      // its area, 0 m² too, as every reader of dimensions takes it (its writer writes it back so).
      {"ancho cero", "<Width>0</Width><Height>3</Height>", "<U-value unit='WPerSquareMeterK'>1.5</U-value>", "", true,
       0.0, 1.5, Value()},
      // Without the record the Quenta document is not read, and the partition has no kind of space
      // (not its class's).
      {"sin registro", "<Width>2</Width><Height>2</Height>", "",
       "<NonHabitableSpaceType>Local en superficie</NonHabitableSpaceType>", false, 4.0, 0.01, Value()},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.caso);
    // The id does not decide the class, which is passed to lee() directly. It only has to be the
    // same in both documents.
    const Par d = par("ParticionHorizontalInferiorConocida_9", c.geometria, c.construccion, c.quenta);
    Model& r = lee(orm::info<model::ParticionHorizontalInferiorConocida>(), d, c.estaXML);
    EXPECT_EQ(r.value(C::nombre), Value("Partición"));
    EXPECT_EQ(r.value(C::superficie), c.superficie);
    EXPECT_EQ(r.value(K::uConocida), c.U);
    EXPECT_EQ(r.value(model::Cerramiento::tipoEspacioNoHabitable), c.espacio);
    // The first case does give an azimuth of 90. It must be ignored, because a horizontal
    // partition faces no direction.
    EXPECT_EQ(r.value(C::orientacion), Value(""));
    EXPECT_EQ(r.parent(C::zona), zona);
    // Reading U and mass leaves the stored mass alone.
    f(&r).masaKgM2();
    EXPECT_TRUE(r.value(K::masaM2Conocida).isNull());
  }
  // The known vertical partition takes the same reader; its layers are not read.
  const Par d = par("ParticionInteriorVerticalConocida_2", "<Width>2</Width><Height>3</Height>",
                    "<LayerId layerIdRef='L1'/><U-value>0.7</U-value>", "");
  // Counted beforehand so that the layer reference in the construction can be shown to have
  // created nothing. The document holds no layer with that id.
  const std::size_t sistemas = orm::objects<model::SistemaConstructivo>().all()->size();
  // Read without a Quenta record, as this class writes none. The U of 0.7 therefore has to come
  // from the gbXML construction, and the area is 2 by 3.
  Model& r = lee(orm::info<model::ParticionInteriorVerticalConocida>(), d, false);
  EXPECT_EQ(r.value(K::uConocida), Value(0.7));
  EXPECT_EQ(r.value(C::superficie), Value(6.0));
  EXPECT_EQ(orm::objects<model::SistemaConstructivo>().all()->size(), sistemas);
}

// Estimated vertical and upper partitions: sides, area and orientation from the surface, the
// record's data, each location text setting its flags, "True" the only true text.
TEST_F(ParticionLecturaTest, EstimatedPartitionsTakeTheRecordsData) {
  // `presente` and `ubicacion` are the texts in the record, and the three booleans are the flags
  // they must give.
  struct Caso {
    const char* ubicacion;
    const char* presente;
    bool particion, cerramiento, tiene;
  };
  // The location sets its flags whether or not insulation is declared: "El cerramiento" with
  // "true" in lower case gives the enclosure's flag but no insulation. A blank text sets nothing.
  const Caso casos[] = {
      {"La partición", "True", true, false, true},
      {"El cerramiento", "true", false, true, false},
      {"Ambos", "", true, true, false},
      {"\n", "\n", false, false, false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.ubicacion);
    // Must exist before the reading, because the record carries only a name and the reader looks
    // it up in the project.
    sistemaDeUnaCapa(proyecto, "Tabicón");
    // The mass holds just a line break, to show that white space counts as not given. No layers
    // are named in the gbXML construction.
    const Par d =
        par("ParticionInteriorVerticalEstimada_4", "<Azimuth>270</Azimuth><Width>2.5</Width><Height>3</Height>", "",
            std::string("<Mass>\n</Mass><NonHabitableExteriorEnvelopeArea>30</NonHabitableExteriorEnvelopeArea>"
                        "<NonHabitableSpaceVentilationGrade>Ventilado</NonHabitableSpaceVentilationGrade>"
                        "<InsulationIsPresent>") +
                c.presente + "</InsulationIsPresent><ThermalInsulatedSurface>" + c.ubicacion +
                "</ThermalInsulatedSurface><HowDefineInsulationResistance>Conocida"
                "</HowDefineInsulationResistance><PartitionThermalTrasmitanceDefinition>False"
                "</PartitionThermalTrasmitanceDefinition><PartitionU-value>0.35</PartitionU-value>"
                "<PartitionConstruction>Tabicón</PartitionConstruction>");
    Model& r = lee(orm::info<model::ParticionInteriorVerticalEstimada>(), d);
    // The width of 2.5 by the height of 3. The envelope area of 30 belongs to the space next to it
    // and must not be taken for this one.
    EXPECT_EQ(r.value(C::superficie), Value(7.5));
    // The azimuth of 270 degrees is west. An estimated vertical partition keeps its orientation,
    // while the horizontal ones drop it.
    EXPECT_EQ(r.value(C::orientacion), Value("Oeste"));
    EXPECT_EQ(r.value(E::superficieCerramiento), Value(30.0));
    EXPECT_EQ(r.value(E::gradoVentilacion), Value("Ventilado"));
    EXPECT_EQ(r.value(E::tieneAislamiento), Value(c.tiene));
    EXPECT_EQ(r.value(E::tieneAislamientoLaParticion), Value(c.particion));
    EXPECT_EQ(r.value(E::tieneAislamientoElCerramiento), Value(c.cerramiento));
    EXPECT_EQ(r.value(E::modoDefinicionUparticion), Value("Conocida"));
    EXPECT_EQ(r.value(E::UparticionConocidaDefinidaPorTransmitanciaTermica), Value(false));
    EXPECT_EQ(r.value(E::UParticionConocida), Value(0.35));
    // The construction named is the project's, linked again.
    const Model* s = r.parent(E::sistemaConstructivoParticion);
    // Stops here if the link was not made, as the next line reads through the pointer.
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->value(model::SistemaConstructivo::nombre), Value("Tabicón"));
    EXPECT_FALSE(r.holds(model::Cerramiento::masaM2Conocida));
    // The named construction describes the partition's U and does not make the element one defined
    // by its layers.
    EXPECT_EQ(r.value(C::definidoPorCapas), Value(false));
    EXPECT_EQ(problemas, std::vector<std::string>{});
  }
}

// A construction named that the project lacks, or a partition whose documents leave its U without
// a source, is read all the same and reported.
TEST_F(ParticionLecturaTest, ALostUSourceIsReported) {
  // The record says that the U is known but gives no value for it and names a construction the
  // project does not have, so neither source of U is left.
  const Par d = par("ParticionHorizontalSuperiorEstimada_4", "<Width>2</Width><Height>3</Height>", "",
                    "<NonHabitableExteriorEnvelopeArea>30</NonHabitableExteriorEnvelopeArea>"
                    "<NonHabitableSpaceVentilationGrade>Ventilado</NonHabitableSpaceVentilationGrade>"
                    "<HowDefineInsulationResistance>Conocida</HowDefineInsulationResistance>"
                    "<PartitionConstruction>Perdido</PartitionConstruction>");
  // The reading must return normally. A missing construction is something for the user to complete
  // and not a reason to reject the document.
  Model& r = lee(orm::info<model::ParticionHorizontalSuperiorEstimada>(), d);
  EXPECT_EQ(r.parent(E::sistemaConstructivoParticion), nullptr);
  // Two problems in this order: first the name that was not found, then its consequence, the U
  // that cannot be calculated. The label is asked of the record so that the test follows the
  // class's wording.
  EXPECT_EQ(problemas, (std::vector<std::string>{
                           "El sistema constructivo «Perdido» de la partición «Partición» no está en el proyecto",
                           "No se puede calcular la transmitancia de la partición «Partición»: Falta el dato "
                           "«" +
                               r.label(E::sistemaConstructivoParticion) + "»"}));
}

// The lower estimated partition: the gbXML construction's U when it has no layers, the record's
// data under its own names, a U given by value defining the partition by it.
TEST_F(ParticionLecturaTest, LowerEstimatedPartitionReadsItsRecord) {
  // The definition element holds "Conocida" here, the form this class writes, and not True or
  // False. The perimeter is a line break, which leaves it without a value.
  const Par d = par("ParticionHorizontalInferiorEstimada_3",
                    "<Azimuth>90</Azimuth><Width>4</Width><Height>2.5</Height>", "<U-value>0.9</U-value>",
                    "<Mass>120</Mass><NonHabitableSpaceType>Cámara Sanitaria</NonHabitableSpaceType>"
                    "<Perimeter>\n</Perimeter><NonHabitableExteriorEnvelopeArea>45.5</NonHabitableExteriorEnvelopeArea>"
                    "<NonHabitableSpaceVentilationGrade>Ventilado</NonHabitableSpaceVentilationGrade>"
                    "<NonHabitableSpaceVolume>120</NonHabitableSpaceVolume>"
                    "<PartitionThermalTrasmitanceDefinition>Conocida</PartitionThermalTrasmitanceDefinition>"
                    "<PartitionU-value>1.2</PartitionU-value>");
  Model& r = lee(orm::info<model::ParticionHorizontalInferiorEstimada>(), d);
  // The width of 4 by the height of 2.5, again apart from the 45.5 of the adjoining space.
  EXPECT_EQ(r.value(C::superficie), Value(10.0));
  // The fixed azimuth of a horizontal partition's surface is no orientation of it.
  EXPECT_EQ(r.value(C::orientacion), Value(""));
  // Two different U values are kept: 0.9, from the gbXML construction, is that of the whole
  // element, and 1.2, from the record, is that of the partition alone. Mixing them up would change
  // the calculated result.
  EXPECT_EQ(r.value(model::Cerramiento::uConocida), Value(0.9));
  EXPECT_EQ(r.value(model::Cerramiento::masaM2Conocida), Value(120.0));
  EXPECT_EQ(r.value(I::tipoEspacioNoHabitable), Value("Cámara Sanitaria"));
  EXPECT_TRUE(r.value(I::perimetro).isNull());
  EXPECT_EQ(r.value(I::superficieCerramiento), Value(45.5));
  EXPECT_EQ(r.value(I::volumenEspacioNoHabitable), Value(120.0));
  EXPECT_EQ(r.value(I::modoDefinicionUparticion), Value("Conocida"));
  EXPECT_EQ(r.value(I::UParticionConocida), Value(1.2));
  // The flag is not in the document under its own name. It follows from the record giving a U by
  // value.
  EXPECT_EQ(r.value(I::UparticionConocidaDefinidaPorTransmitanciaTermica), Value(true));
  // Over a crawl space the estimate needs the perimeter, which the record left empty.
  ASSERT_EQ(problemas.size(), 1u);
  // Looks only for the label inside the message, so the wording around it is free to change. The
  // message is printed if the search fails.
  EXPECT_NE(problemas[0].find("Falta el dato «" + r.label(I::perimetro) + "»"), std::string::npos) << problemas[0];
}

// What stops a reading: it leaves no element, construction nor material behind.
TEST_F(ParticionLecturaTest, AFailedReadingLeavesNothing) {
  struct Caso {
    const char* caso;
    const orm::ClassInfo& clase;
    const char* geometria;
    const char* construccion;
    bool estaXML;
    // An empty text means that any file error will do, so only the kind of error and the cleaning
    // up are checked in that case.
    std::string mensaje;
  };
  const std::string capas = "<Name>Capas</Name><LayerId layerIdRef='Layer_M1'/>";
  // A complete layer and material, so that the layers can be read and the failure comes later,
  // when there is already something to undo.
  const std::string masGbXML =
      "<Layer id='Layer_M1'><Name>Capa</Name><MaterialId materialIdRef='M1'/></Layer><Material id='M1'>"
      "<Thickness unit='Meters'>0.1</Thickness><Conductivity unit='WPerMeterK'>0.5</Conductivity>"
      "<Density unit='KgPerCubicM'>1000</Density><SpecificHeat unit='JPerKgK'>900</SpecificHeat></Material>";
  // The cases fail at different stages: on the azimuth, on the width, and on the Quenta record
  // once the layers have been read. An azimuth has to be written as a whole number, so "90.0" is
  // refused although its value is one of the eight.
  const Caso casos[] = {
      {"acimut con decimales", orm::info<model::ParticionInteriorVerticalEstimada>(),
       "<Azimuth>90.0</Azimuth><Width>4</Width><Height>2</Height>", "<U-value>1</U-value>", true,
       "El elemento Azimuth no contiene uno de los ocho acimuts (0, 45, ... 315 grados): «90.0»"},
      {"ancho con coma", orm::info<model::ParticionInteriorVerticalConocida>(), "<Width>2,5</Width>", "", true, ""},
      {"sin registro Quenta, tras las capas", orm::info<model::ParticionHorizontalSuperiorEstimada>(),
       "<Width>4</Width><Height>2</Height>", "LAYERS", true, "El documento Quenta no tiene la construcción «Otra_1»"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.caso);
    // "LAYERS" is a marker in the row and not document text. It swaps in the construction with
    // layers, the id Otra_1 and the additional gbXML.
    const bool conCapas = std::string(c.construccion) == "LAYERS";
    const std::string id = conCapas ? "Otra_1" : "Sup_1";
    Par d = par(id, c.geometria, conCapas ? capas : c.construccion, "", conCapas ? masGbXML : "");
    // The record is missing, the materials' Quenta data are not.
    if (conCapas)
      d.xml =
          core::xml::parse("<Quenta xmlns='" + kD + "'><Material id='M1'><Group>Fábricas</Group></Material></Quenta>");
    // All three counts are taken before the reading, as the failure must undo the element, its
    // construction and its materials.
    const std::size_t antes = elementos();
    const std::size_t sistemas = orm::objects<model::SistemaConstructivo>().all()->size();
    const std::size_t materiales = orm::objects<model::Material>().all()->size();
    // Declared outside the try block, so that it can still be asked afterwards whether the failed
    // surface was left registered in it.
    model::ContextoImportacion ctx(d.gbxml, d.xml, proyecto);
    try {
      cerr::leeCerramiento(ctx, c.clase, d.surface(), c.estaXML);
      // Reached only when no error was raised. Errors of another type are not caught below and
      // fail the test by themselves.
      ADD_FAILURE() << "read";
    } catch (const core::FileError& e) {
      if (!c.mensaje.empty()) {
        EXPECT_EQ(std::string(e.what()), c.mensaje);
      }
    }
    // Compared with the count from before and not with zero, because earlier cases and the fixture
    // share the same registries.
    EXPECT_EQ(elementos(), antes);
    EXPECT_EQ(orm::objects<model::SistemaConstructivo>().all()->size(), sistemas);
    EXPECT_EQ(orm::objects<model::Material>().all()->size(), materiales);
    // A record that had been undone but was still registered would leave the context pointing to
    // something that no longer exists.
    EXPECT_EQ(ctx.registroDe("Surface_1"), nullptr);
  }
}

// --- Surfaces and round trips ---

// Each partition class's surface, by kind: vertical walls without azimuth, ceilings and floors with
// azimuth and tilt 90, their polygons along x then y (ceilings) or y then x (floors); the class
// name in the construction reference.
TEST_F(ParticionRegistroTest, EachPartitionClassWritesTheSurfaceOfItsKind) {
  // Both lists are named variables because the cases hold references to them, so they have to live
  // as long as the table does.
  const std::vector<std::string> vertical{"Tilt=90", "Width=4.0", "Height=2.5", "CartesianPoint"};
  const std::vector<std::string> horizontal{"Azimuth=90", "Tilt=90", "Width=4.0", "Height=2.5", "CartesianPoint"};
  struct Caso {
    const orm::ClassInfo& clase;
    const char* surfaceType;
    const std::vector<std::string>& geometria;
    // The second corner shows which way the polygon runs from its first point at 10, 20, 30. A
    // ceiling goes along x by the width, 10 + 4 = 14, and a floor along y by the height, 20 + 2.5
    // = 22.5.
    std::vector<std::string> segundaEsquina;
  };
  const Caso casos[] = {
      {orm::info<model::ParticionInteriorVerticalConocida>(), "InteriorWall", vertical, {"14.0", "20.0", "30.0"}},
      {orm::info<model::ParticionInteriorVerticalDefecto>(), "InteriorWall", vertical, {"14.0", "20.0", "30.0"}},
      {orm::info<model::ParticionInteriorVerticalEstimada>(), "InteriorWall", vertical, {"14.0", "20.0", "30.0"}},
      {orm::info<model::ParticionHorizontalSuperiorConocida>(), "Ceiling", horizontal, {"14.0", "20.0", "30.0"}},
      {orm::info<model::ParticionHorizontalSuperiorDefecto>(), "Ceiling", horizontal, {"14.0", "20.0", "30.0"}},
      {orm::info<model::ParticionHorizontalSuperiorEstimada>(), "Ceiling", horizontal, {"14.0", "20.0", "30.0"}},
      {orm::info<model::ParticionHorizontalInferiorConocida>(), "InteriorFloor", horizontal, {"10.0", "22.5", "30.0"}},
      {orm::info<model::ParticionHorizontalInferiorDefecto>(), "InteriorFloor", horizontal, {"10.0", "22.5", "30.0"}},
      {orm::info<model::ParticionHorizontalInferiorEstimada>(), "InteriorFloor", horizontal, {"10.0", "22.5", "30.0"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.clase.name());
    Model* r = c.clase.construct();
    r->set(C::nombre, "P");
    r->set(C::longitud, 4.0);
    r->set(C::altura, 2.5);
    r->set(C::superficie, 10.0);
    // Stands in for the random position of the surface, which makes the coordinates predictable.
    // It holds three numbers, one for each axis.
    std::vector<double> sorteos{10.0, 20.0, 30.0};
    model::gbxml::OpcionesSuperficie opciones;
    // Takes the numbers from the front, one per call. The list is captured by reference and must
    // outlive the options, and a fourth call would find it empty, so the writer may draw no more
    // than three times.
    opciones.aleatorio = [&sorteos] {
      const double v = sorteos.front();
      sorteos.erase(sorteos.begin());
      return v;
    };
    Element padre("Campus");
    ASSERT_TRUE(model::gbxml::exportarSuperficieAGbXML(comoElemento(r), padre, opciones));
    const Element& surface = padre.child(0);
    // The number comes from the record in both ids, and the construction reference starts with the
    // class name, which is how an importer can tell the mode.
    EXPECT_EQ(surface.attributes(),
              (std::vector<Element::Attribute>{{"surfaceType", c.surfaceType},
                                               {"id", "Surface_" + std::to_string(r->id())},
                                               {"constructionIdRef", c.clase.name() + "_" + std::to_string(r->id())}}));
    // No zone: no adjacent space.
    ASSERT_EQ(surface.childCount(), 3u);
    EXPECT_EQ(hijos(surface.child(1)), c.geometria);
    // The third child holds the polygon and its first child the points. The two levels are taken
    // by position, after the count of children has been confirmed.
    const Element& loop = surface.child(2).child(0);
    ASSERT_EQ(loop.childCount(), 4u);
    EXPECT_EQ(hijos(loop.child(1)),
              (std::vector<std::string>{"Coordinate=" + c.segundaEsquina[0], "Coordinate=" + c.segundaEsquina[1],
                                        "Coordinate=" + c.segundaEsquina[2]}));
  }
}

// Every partition class with a surface, in a minimal document the schema accepts; each one written
// (surface, construction, record) and read back into another project keeps what its mode carries.
TEST_F(ParticionLecturaTest, EachModeSurvivesADocumentRoundTripAndItsSurfaceValidates) {
  struct Caso {
    const orm::ClassInfo& clase;
    std::function<void(Model&)> prepara;
    // The fields that must be equal after the round trip. It lists only what the documents carry
    // for the mode, so an empty list is right for a class without a record and without typed
    // values.
    std::vector<const orm::Handle*> conservados;
  };
  // Shared by the vertical and the upper estimated partitions, which write the same data.
  const std::vector<const orm::Handle*> estimada = {
      &E::superficieCerramiento,    &E::gradoVentilacion,
      &E::tieneAislamiento,         &E::tieneAislamientoLaParticion,
      &E::modoDefinicionUparticion, &E::UparticionConocidaDefinidaPorTransmitanciaTermica,
      &E::UParticionConocida};
  // Gives the U by value, so that the partition needs no construction from the project. The
  // importing project would not have it and would report a problem.
  const auto prepEstimada = [](Model& r) {
    r.set(E::superficieCerramiento, 40.0);
    r.set(E::gradoVentilacion, "Ligeramente Ventilado");
    r.set(E::tieneAislamiento, true);
    r.set(E::tieneAislamientoLaParticion, true);
    r.set(E::modoDefinicionUparticion, "Conocida");
    r.set(E::UparticionConocidaDefinidaPorTransmitanciaTermica, true);
    r.set(E::UParticionConocida, 1.5);
  };
  const auto sinNada = [](Model&) {};
  // The order counts: the surfaces are written in this order and each is read back with the class
  // at the same position.
  const Caso casos[] = {
      {orm::info<model::ParticionInteriorVerticalConocida>(),
       [](Model& r) { r.set(K::uConocida, 0.8); },
       {&K::uConocida}},
      {orm::info<model::ParticionInteriorVerticalDefecto>(), sinNada, {}},
      {orm::info<model::ParticionInteriorVerticalEstimada>(), prepEstimada, estimada},
      {orm::info<model::ParticionHorizontalSuperiorConocida>(),
       [](Model& r) {
         r.set(K::uConocida, 0.8);
         r.set(model::Cerramiento::tipoEspacioNoHabitable, "Espacio bajo cubierta inclinada");
       },
       {&K::uConocida, &model::Cerramiento::tipoEspacioNoHabitable}},
      {orm::info<model::ParticionHorizontalSuperiorDefecto>(),
       [](Model& r) { r.set(model::Cerramiento::tipoEspacioNoHabitable, "Espacio bajo cubierta inclinada"); },
       {&model::Cerramiento::tipoEspacioNoHabitable}},
      {orm::info<model::ParticionHorizontalSuperiorEstimada>(), prepEstimada, estimada},
      {orm::info<model::ParticionHorizontalInferiorConocida>(),
       [](Model& r) {
         r.set(K::uConocida, 0.8);
         r.set(model::Cerramiento::tipoEspacioNoHabitable, "Local en superficie");
       },
       {&K::uConocida, &model::Cerramiento::tipoEspacioNoHabitable}},
      {orm::info<model::ParticionHorizontalInferiorDefecto>(),
       [](Model& r) { r.set(model::Cerramiento::tipoEspacioNoHabitable, "Cámara Sanitaria"); },
       {&model::Cerramiento::tipoEspacioNoHabitable}},
      {orm::info<model::ParticionHorizontalInferiorEstimada>(),
       [](Model& r) {
         // The kind of space stays at the class's default. A crawl space would need a perimeter
         // for its U, and the end of the test expects no problems.
         r.set(I::superficieCerramiento, 45.0);
         r.set(I::volumenEspacioNoHabitable, 90.0);
         r.set(I::gradoVentilacion, "Ventilado");
         r.set(I::modoDefinicionUparticion, "Conocida");
         r.set(I::UparticionConocidaDefinidaPorTransmitanciaTermica, true);
         r.set(I::UParticionConocida, 1.2);
       },
       {&I::tipoEspacioNoHabitable, &I::superficieCerramiento, &I::volumenEspacioNoHabitable, &I::gradoVentilacion,
        &I::modoDefinicionUparticion, &I::UparticionConocidaDefinidaPorTransmitanciaTermica, &I::UParticionConocida}},
  };

  // The minimal document of the schema around the surfaces and their constructions.
  Element raiz = raizGbXML();
  const auto [campus, building] = anadeCampusGbXML(raiz);
  proyecto->set(model::Proyecto::alturaMediaLibre, 2.5);
  zona->set(model::Zona::superficie, 80.0);
  // The zone goes into the building before the partitions are written, since their surfaces refer
  // to it as the adjacent space. It is written once more at the root after the constructions.
  zona->exportarAGbXML(building);
  // The namespace is declared on the root, so that the records, once serialized and parsed again,
  // are found as Quenta elements.
  Element quenta("Quenta", {{"xmlns", kD}});

  std::vector<Model*> escritos;
  for (const Caso& c : casos) {
    Model* r = c.clase.construct();
    r->set(C::proyecto, proyecto);
    // Without a zone the surface would have no adjacent space, and the reader could not link the
    // partition to a zone on the way back.
    r->set(C::zona, zona);
    r->set(C::nombre, "P " + c.clase.name());
    r->set(C::longitud, 4.0);
    r->set(C::altura, 2.5);
    r->set(C::superficie, 10.0);
    c.prepara(*r);
    ASSERT_TRUE(model::gbxml::exportarSuperficieAGbXML(comoElemento(r), campus)) << c.clase.name();
    // The U is calculated here and written as a number. For modes that store it as typed, it is
    // this number that the reader takes back.
    cerr::exportarConstruccionAGbXML(comoElemento(r), f(r).UWm2K(), raiz);
    // Adds nothing for the two vertical classes that have no record, so the Quenta document has
    // fewer constructions than there are surfaces.
    f(r).exportarAXML(quenta);
    escritos.push_back(r);
  }
  zona->exportarAGbXML(raiz, false);
  const std::string texto = core::xml::serialize(raiz);
  // The whole document is validated at once, and its text is printed on failure, because a schema
  // error is hard to place without it.
  EXPECT_EQ(erroresEsquemaGbXML(texto), std::vector<std::string>{}) << texto;

  // The reading starts from text and not from the elements in memory, so escaping, number format
  // and namespaces are part of what is tested.
  const Element gbxml = core::xml::parse(texto);
  const Element xml = core::xml::parse(core::xml::serialize(quenta));
  // Created with the same arguments as the first project, so a difference in U cannot be put down
  // to the project's own data.
  auto* otro = proyectoEn(3, "D3", "Y");
  // Both zones are called P1. The partition read must be linked to this one, which shows that the
  // search stays within the importing project.
  auto* otraZona = orm::make<model::Zona>({orm::arg(model::Zona::nombre, "P1")});
  otraZona->set(model::Zona::proyecto, otro);
  // One context serves all the readings, so the check at the end covers the problems of every
  // class.
  model::ContextoImportacion ctx(gbxml, xml, otro);
  const auto surfaces = model::documentos::descendientes(gbxml, kG, "Surface");
  // Each surface is matched to its case by position, so the test cannot go on if one is missing.
  ASSERT_EQ(surfaces.size(), std::size(casos));
  for (std::size_t k = 0; k < surfaces.size(); ++k) {
    const Caso& c = casos[k];
    const Model& original = *escritos[k];
    SCOPED_TRACE(c.clase.name());
    const std::string id = *surfaces[k]->attribute("constructionIdRef");
    // Asked of the document and not assumed from the class. It is false for the two classes that
    // write no record, and the reader then takes what the gbXML document gives.
    const bool estaXML = ctx.buscaXML("Construction", id) != nullptr;
    Model& leido = cerr::leeCerramiento(ctx, c.clase, *surfaces[k], estaXML);
    EXPECT_EQ(leido.value(C::nombre), original.value(C::nombre));
    EXPECT_EQ(leido.value(C::superficie), Value(10.0));
    EXPECT_EQ(leido.parent(C::zona), otraZona);
    // Compares with the original record and not with constants, so the values in the preparation
    // functions can be changed without touching this line.
    for (const orm::Handle* h : c.conservados) EXPECT_EQ(leido.value(*h), original.value(*h)) << h->name();
    // The U comes back as it was written.
    EXPECT_EQ(f(&leido).UWm2K(), f(const_cast<Model*>(&original)).UWm2K());
  }
  // Every mode here has a source for its U and names no construction, so any problem reported
  // points to data lost between writing and reading.
  EXPECT_EQ(ctx.problemas(), std::vector<std::string>{});
}

}  // namespace
}  // namespace modeltest
