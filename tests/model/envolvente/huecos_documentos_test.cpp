// Openings and their protections in the exchange documents: the Quenta group, the gbXML Opening
// and WindowType (validated against the gbXML 6.01 schema), and the reading back of both.
#include "model/envolvente/huecos_documentos.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/errors.hpp"
#include "core/numtext.hpp"
#include "core/xml.hpp"
#include "error_esperado.hpp"
#include "esquema_gbxml.hpp"
#include "model/envolvente/cerramiento.hpp"
#include "model/envolvente/cubiertas.hpp"
#include "model/envolvente/protecciones.hpp"
#include "model/proyecto/contexto_importacion.hpp"
#include "model/proyecto/documentos_intercambio.hpp"
#include "model/proyecto/proyecto.hpp"
#include "model_fixture.hpp"

namespace modeltest {
namespace {

using core::xml::Element;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using H = model::Hueco;
namespace doc = model::huecos_documentos;

// An element as one line: tag[attributes]=text(children), the parts it lacks left out.
std::string forma(const Element& e) {
  // The local name has no namespace prefix, so a shape cannot tell gbXML elements from Quenta
  // ones. Attributes and children are printed in the order they are stored, which makes that order
  // part of every expected string.
  std::string out = e.localName();
  if (!e.attributes().empty()) {
    out += "[";
    for (std::size_t i = 0; i < e.attributes().size(); ++i)
      out += (i ? "," : "") + e.attributes()[i].first + "=" + e.attributes()[i].second;
    out += "]";
  }
  // Empty text prints nothing, so an element without text and one with an empty text give the same
  // shape. That is how an unused child of a Blind shows up as the bare word BlindTilt.
  if (!e.text().empty()) out += "=" + e.text();
  if (e.childCount()) {
    out += "(";
    for (std::size_t i = 0; i < e.childCount(); ++i) out += (i ? "," : "") + forma(e.child(i));
    out += ")";
  }
  return out;
}

// One string for each child, so that a failed comparison points at the child that differs. The
// parent's own tag and attributes are not part of the result.
std::vector<std::string> formasHijos(const Element& padre) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < padre.childCount(); ++i) out.push_back(forma(padre.child(i)));
  return out;
}

// The estimated modes' values from the host's window table, as the tests fix them.
doc::VidrioMarco valoresPrueba(const model::Hueco& hueco) {
  // A known opening supplies its own values through vidrioMarco, while both estimated modes get
  // the fixed numbers below. A door gets the glass pair 3.3 and 0.75 as well, yet its expected
  // WindowType has no glass elements, so the writer has to leave them out by the mode and not by
  // whether a value is there.
  if (hueco.isA(orm::info<model::HuecoConocido>())) return doc::vidrioMarco(hueco);
  return {.Uvidrio = 3.3, .Gvidrio = 0.75, .Umarco = 4.0};
}

// The reference point's coordinates, one after another.
doc::OpcionesGbXML opcionesFijas(bool coordenadas = true) {
  // With coordenadas false the writer leaves out the reference point, and for an opening without
  // vertices the polygon too. The generator keeps its counter inside the lambda, so the first
  // point of a fresh options object is 12.5, 25.0, 37.5.
  doc::OpcionesGbXML o;
  o.ponCoordenadasAleatorias = coordenadas;
  o.aleatorio = [n = 0.0]() mutable { return n += 12.5; };
  return o;
}

// One value for each concrete class the tests create. The switches on this type have no default
// branch, so a new mode needs its own case in each of them.
enum class Modo { Conocido, Estimado, Puerta };
// The names are the class names, used in parameter printing and failure traces. The last return is
// reached just for a value outside the enumeration.
const char* nombreModo(Modo m) {
  switch (m) {
    case Modo::Conocido:
      return "HuecoConocido";
    case Modo::Estimado:
      return "HuecoEstimado";
    case Modo::Puerta:
      return "PuertaEstimada";
  }
  return "?";
}

// Base of the opening tests. It provides one project and one facade, and hueco() ties each opening
// it makes to both, so a test that changes the facade changes the host of every such opening.
class HuecosDocumentos : public ModelTest {
 protected:
  // The base set-up runs before the first record is made. The orientation SO is what the gbXML
  // expectations below show as Azimuth=225, the south-west counted clockwise from north, and the
  // type Fachada is what lets the Opening be written at all.
  void SetUp() override {
    ModelTest::SetUp();
    proyecto = orm::make<model::Proyecto>();
    fachada = orm::make<model::CerramientoConocido>({orm::arg(model::Cerramiento::nombre, "Fachada sur")});
    fachada->set(model::Cerramiento::tipo, "Fachada");
    fachada->set(model::Cerramiento::orientacion, "SO");
  }

  // An opening of the mode given, 1.2 m by 1.5 m, in the south-west facade.
  model::Hueco* hueco(Modo modo, std::int64_t id = 4) {
    // The arguments common to the three classes are gathered once and moved into whichever
    // constructor call the switch picks. Just one branch runs, so kw is not used after the move.
    orm::Kwargs kw = {orm::arg(H::nombre, "Ventana salón"), orm::arg(H::longitud, 1.2), orm::arg(H::altura, 1.5),
                      orm::arg(H::cerramiento, fachada), orm::arg(H::proyecto, proyecto)};
    model::Hueco* h = nullptr;
    // Each mode sets the fields its own expectations depend on: numbers for a known window, glass
    // and frame names for an estimated one, a frame name alone for a door. A mode without a branch
    // would leave h null and the next statement would dereference it.
    switch (modo) {
      case Modo::Conocido:
        h = orm::make<model::HuecoConocido>(std::move(kw));
        h->set(model::Hueco::UvidrioConocido, 2.8);
        h->set(model::Hueco::GvidrioConocido, 0.62);
        h->set(model::Hueco::UmarcoConocido, 1.8);
        break;
      case Modo::Estimado:
        h = orm::make<model::HuecoEstimado>(std::move(kw));
        h->set(model::Hueco::tipoVidrio, "Doble");
        h->set(model::Hueco::tipoMarco, "PVC");
        break;
      case Modo::Puerta:
        h = orm::make<model::PuertaEstimada>(std::move(kw));
        h->set(model::Hueco::tipoMarco, "Madera");
        break;
    }
    // The ids in the documents are built from this number: 4 gives Window_4, Frame_4 and, by mode,
    // Window4, EstimatedWindow4 or EstimatedDoor4. Openings written into the same pair of
    // documents therefore need different ids.
    h->setId(id);
    // The area as the construction settles it from the two sides.
    h->set(H::superficie, 1.8);
    // A quarter of the opening is frame, written as FrameRate 25.0, so glass remains and the glass
    // type is read back. At 100.0 the rules change, as the tests of a whole frame show.
    h->set(H::porcMarco, 25.0);
    // The shutter colour appears in the Quenta frame of a known opening as the colorType
    // attribute. The estimated modes have the same colour set here, and their expected frames show
    // that it is not written.
    h->set(H::colorPersiana, "oscuro");
    return h;
  }

  // An element to read an opening into: a facade, as the openings' writer needs it.
  static orm::Model* dueno() {
    // Each call makes a new element, so a test can tell by identity which surface gave the owner.
    // Type and orientation are set because an opening whose host would not let it be written again
    // is refused on reading.
    orm::Model* r = orm::make<model::CerramientoConocido>();
    r->set(model::Cerramiento::tipo, "Fachada");
    r->set(model::Cerramiento::orientacion, "SO");
    return r;
  }

  // Both are filled in SetUp. GoogleTest builds a new fixture object for each test, so no test
  // sees the project or facade of another.
  model::Proyecto* proyecto = nullptr;
  orm::Model* fachada = nullptr;
};

// --- Quenta group ----------------------------------------------------------------------------

struct CasoGrupo {
  // The mode to write and the exact shapes expected in the Quenta parent, in document order.
  Modo modo;
  std::vector<std::string> grupo;
};
// GoogleTest finds this overload by the namespace of the argument. Without it a failing parameter
// would be printed as raw bytes.
void PrintTo(const CasoGrupo& c, std::ostream* os) { *os << nombreModo(c.modo); }

// Joins the opening fixture with the parameter source, so the test body can use both hueco() and
// GetParam().
class GrupoQuenta : public HuecosDocumentos, public ::testing::WithParamInterface<CasoGrupo> {};

// The estimated modes add their window type, write the mode in lower case and leave the frame's
// unit and shutter colour out; a door has no glass type.
TEST_P(GrupoQuenta, EachModeWritesItsGroup) {
  // The opening has no protections here, so the group consists of the opening and frame records,
  // preceded in the estimated modes by the window type.
  model::Hueco* h = hueco(GetParam().modo);
  Element padre("TARVO");
  doc::exportarAXML(*h, padre, valoresPrueba);
  EXPECT_EQ(formasHijos(padre), GetParam().grupo);
}

// Another test takes this text apart by position: the prefix up to the underscore is 18 characters
// long, so the id digit sits at index 18. A change to the beginning of the string has to be
// carried over to those substr calls.
const std::string kOpeningConocido =
    "Opening[id=Window_4](Multiplier=1.0,Area[unit=SquareMeters]=1.8,FrameRate[unit=Percent]=25.0,"
    "WindowAirPermeabilityDefinition=Valor Conocido,WindowAirPermeability=27.0)";
// Differs from the known text in the permeability definition alone, including the lower case of
// its second word. The 27.0 in both is the permeability an opening has when none is set.
const std::string kOpeningEstimado =
    "Opening[id=Window_4](Multiplier=1.0,Area[unit=SquareMeters]=1.8,FrameRate[unit=Percent]=25.0,"
    "WindowAirPermeabilityDefinition=Valor estimado,WindowAirPermeability=27.0)";

// The expected values show where each number comes from. The known frame carries 1.8 from the
// record itself, the estimated ones 4.0 from valoresPrueba, and the absorptance 0.75 is the class
// default, since hueco() does not set it.
INSTANTIATE_TEST_SUITE_P(
    Modos, GrupoQuenta,
    ::testing::Values(
        CasoGrupo{Modo::Conocido,
                  {kOpeningConocido,
                   "Frame[id=Frame_4](U-value[unit=WPerSquareMeterK]=1.8,Absortance[colorType=oscuro]=0.75)"}},
        CasoGrupo{Modo::Estimado,
                  {"WindowType[id=Window_4](GlazeType=Doble,FrameType=PVC)", kOpeningEstimado,
                   "Frame[id=Frame_4](U-value=4.0,Absortance=0.75)"}},
        CasoGrupo{Modo::Puerta,
                  {"WindowType[id=Window_4](FrameType=Madera)", kOpeningEstimado,
                   "Frame[id=Frame_4](U-value=4.0,Absortance=0.75)"}}));

TEST_F(HuecosDocumentos, QuentaWritesTheFourKindsOfProtectionInTheirOrderAndNoOther) {
  // Id 3 and not the usual 4, so that the identifiers of the opening and those of its protections
  // cannot be confused in the expected texts.
  model::Hueco* h = hueco(Modo::Conocido, 3);
  // Attached in another order than they are written; the reveal, light well and given correctors
  // travel elsewhere or not at all.
  orm::make<model::Toldo>({orm::arg(model::Proteccion::hueco, h), orm::arg(model::Proteccion::tipo, "B"),
                           orm::arg(model::Proteccion::tipoTejido, "translúcido"),
                           orm::arg(model::Proteccion::angulo, 45.0)});
  // Neither transmittance nor reflectance is given for these slats. The expected record shows 0.5
  // for both, the value a new protection starts with.
  orm::make<model::LamasVerticales>({orm::arg(model::Proteccion::hueco, h), orm::arg(model::Proteccion::angulo, 30.0)});
  orm::make<model::Retranqueo>({orm::arg(model::Proteccion::hueco, h), orm::arg(model::Proteccion::profundidad, 0.2)});
  orm::make<model::Lucernario>({orm::arg(model::Proteccion::hueco, h)});
  orm::make<model::OtroElementoCorrectorSolar>({orm::arg(model::Proteccion::hueco, h)});
  orm::make<model::LamasHorizontales>({orm::arg(model::Proteccion::hueco, h), orm::arg(model::Proteccion::angulo, 30.0),
                                       orm::arg(model::Proteccion::transmisividad, 0.1)});
  auto* voladizo =
      orm::make<model::Voladizo>({orm::arg(model::Proteccion::hueco, h), orm::arg(model::Proteccion::longitud, 0.8),
                                  orm::arg(model::Proteccion::distancia, 0.25)});
  // The explicit id shows that a Blind is named after the protection and not after its opening:
  // the overhang of opening 3 is written as Overhang_7.
  voladizo->setId(7);
  Element padre("TARVO");
  doc::exportarAXML(*h, padre, valoresPrueba);
  const std::vector<std::string> formas = formasHijos(padre);
  // One opening record, four blinds and one frame. The three other protections attached above add
  // nothing, and the assertion must hold before the entries are indexed.
  ASSERT_EQ(formas.size(), 6u);
  // Puts a 3 in place of the character at index 18, which turns Window_4 into Window_3 and keeps
  // the rest of the known text.
  EXPECT_EQ(formas[0], kOpeningConocido.substr(0, 18) + "3" + kOpeningConocido.substr(19));
  // Every Blind has its twelve children; only its kind's carry text.
  EXPECT_EQ(formas[1],
            "Blind[id=Overhang_7,calculationType=DA1Table12Overhang](OverhangDepth=0.8,OverhangHeight=0.25,BlindTilt,"
            "BlindAzimuth,BlindTransmittance,BlindReflectance,AwningType,AwningTilt,AwningFabric,SkylightWidth,"
            "SkylightLength,SkylightDepth)");
  // The tilt of horizontal slats goes to BlindTilt, while the same field of vertical slats goes to
  // BlindAzimuth in the next record. Transmittance is the 0.1 given, reflectance the default 0.5.
  EXPECT_EQ(formas[2],
            "Blind[id=HorizontalBlinds_1,calculationType=DA1Table14HorizontalBlinds](OverhangDepth,OverhangHeight,"
            "BlindTilt=30.0,BlindAzimuth,BlindTransmittance=0.1,BlindReflectance=0.5,AwningType,AwningTilt,"
            "AwningFabric,SkylightWidth,SkylightLength,SkylightDepth)");
  EXPECT_EQ(formas[3],
            "Blind[id=VerticalBlinds_1,calculationType=DA1Table14VerticalBlinds](OverhangDepth,OverhangHeight,"
            "BlindTilt,BlindAzimuth=30.0,BlindTransmittance=0.5,BlindReflectance=0.5,AwningType,AwningTilt,"
            "AwningFabric,SkylightWidth,SkylightLength,SkylightDepth)");
  // The stored values are turned into phrases: B becomes Caso B and translúcido becomes Tejido
  // translúcido. The reader recognises exactly these texts, so writer and reader have to change
  // together.
  EXPECT_EQ(formas[4],
            "Blind[id=Awning_1,calculationType=DA1Table15Awning](OverhangDepth,OverhangHeight,BlindTilt,BlindAzimuth,"
            "BlindTransmittance,BlindReflectance,AwningType=Caso B,AwningTilt=45.0,AwningFabric=Tejido translúcido,"
            "SkylightWidth,SkylightLength,SkylightDepth)");
  EXPECT_EQ(formas[5].substr(0, 15), "Frame[id=Frame_");

  // A protection deleted since writes nothing.
  voladizo->delete_();
  // The writer appends to whatever the parent already holds, so the second export needs an empty
  // parent for its child count to mean anything.
  Element otra("TARVO");
  doc::exportarAXML(*h, otra, valoresPrueba);
  // Opening, three blinds and frame. With the overhang gone the horizontal slats move up to the
  // place right after the opening.
  EXPECT_EQ(otra.childCount(), 5u);
  EXPECT_EQ(otra.child(1).attribute("id"), "HorizontalBlinds_1");
}

// A record that cannot be written whole is reported and nothing of it is appended.
TEST_F(HuecosDocumentos, AnOpeningThatCannotBeWrittenWholeAppendsNothing) {
  // Each case spoils one thing in an otherwise complete opening and gives the whole expected
  // message, which begins with the opening's name so that a user can find it.
  struct Caso {
    const char* que;
    std::function<void(orm::Model&)> estropear;
    const char* mensaje;
  };
  const Caso casos[] = {
      {"no area", [](orm::Model& h) { h.set(H::superficie, Value()); },
       "No se puede escribir el hueco «Ventana salón»: Falta el dato «Superficie [m²]»"},
      {"overhang without projection",
       [](orm::Model& h) { orm::make<model::Voladizo>({orm::arg(model::Proteccion::hueco, &h)}); },
       "No se puede escribir el hueco «Ventana salón»: Falta el dato «Indique longitud del vuelo [m]»"},
      {"awning without case",
       [](orm::Model& h) {
         // The angle is given so that the case letter is the one value lacking, and the message
         // can be about nothing else.
         orm::make<model::Toldo>({orm::arg(model::Proteccion::hueco, &h), orm::arg(model::Proteccion::angulo, 10.0)});
       },
       "No se puede escribir el hueco «Ventana salón»: Falta el dato «Indique como se se define el ángulo de "
       "apertura del toldo: A ó B»"},
      {"no frame transmittance", [](orm::Model& h) { h.set(model::Hueco::UmarcoConocido, Value()); },
       "No se puede escribir el hueco «Ventana salón»: Falta la transmitancia térmica del marco"},
      {"a number that is no number", [](orm::Model& h) { h.set(H::permeabilidad, std::nan("")); },
       "No se puede escribir el hueco «Ventana salón»: el valor «nan» no es un número"},
  };
  // Every case starts from a new opening and deletes it at the end, so the damage done by one case
  // does not reach the next.
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    model::Hueco* h = hueco(Modo::Conocido);
    c.estropear(*h);
    Element padre("TARVO");
    EXPECT_TRUE(fallaCon([&] { doc::exportarAXML(*h, padre, valoresPrueba); }, core::ErrorKind::UserData, c.mensaje));
    // The failing value may belong to a late element: the frame transmittance is needed for the
    // last record of the group, after the opening's own record. An empty parent therefore means
    // that nothing is attached until the whole group has been built.
    EXPECT_EQ(padre.childCount(), 0u);
    h->delete_();
  }
}

TEST_F(HuecosDocumentos, KnownValuesFollowTheFrameShareAndTheDoubleWindow) {
  model::Hueco* h = hueco(Modo::Conocido);
  h->set(H::tieneDobleVentana, true);
  const doc::VidrioMarco v = doc::vidrioMarco(*h);
  // The second window adds a resistance of 0.18 to the inverse of the transmittance: 1 / 2.8 is
  // 0.357, plus 0.18 is 0.537, and its inverse is about 1.86. The frame goes the same way from 1.8
  // to about 1.36, while the solar factor is multiplied by 0.82 and gives 0.5084.
  EXPECT_DOUBLE_EQ(*v.Uvidrio, 1.0 / (1.0 / 2.8 + 0.18));
  EXPECT_DOUBLE_EQ(*v.Gvidrio, 0.62 * 0.82);
  EXPECT_DOUBLE_EQ(*v.Umarco, 1.0 / (1.0 / 1.8 + 0.18));
  // With the frame over the whole opening there is no glass, and both glass values are 0.0 and not
  // absent. The reading tests rely on the same rule.
  h->set(H::porcMarco, 100.0);
  EXPECT_EQ(doc::vidrioMarco(*h).Uvidrio, 0.0);
  EXPECT_EQ(doc::vidrioMarco(*h).Gvidrio, 0.0);
  // The double window rule divides by the transmittance, so a zero is reported as a user data
  // error before it can turn into an infinite value.
  h->set(model::Hueco::UmarcoConocido, 0.0);
  EXPECT_TRUE(fallaCon([&] { doc::vidrioMarco(*h); }, core::ErrorKind::UserData,
                       "El dato «Transmitancia térmica del marco [W/m²K]» es nulo y el hueco tiene doble ventana"));
}

// The estimated modes write the values the opening's own rules give from the host's table; a door
// has no glass to write.
TEST_F(HuecosDocumentos, EstimatedValuesAreTheOpeningsOwn) {
  for (Modo m : {Modo::Estimado, Modo::Puerta}) {
    SCOPED_TRACE(nombreModo(m));
    model::Hueco* h = hueco(m);
    const auto* f = orm::as<model::Hueco>(h);
    const doc::VidrioMarco v = doc::vidrioMarco(*h);
    // The optional itself carries the information: it holds a value for an estimated window and is
    // empty for a door. The two guards below keep the door from dereferencing an empty optional.
    EXPECT_EQ(v.Uvidrio.has_value(), m == Modo::Estimado);
    EXPECT_EQ(v.Gvidrio.has_value(), m == Modo::Estimado);
    if (v.Uvidrio) {
      EXPECT_DOUBLE_EQ(*v.Uvidrio, f->Uvidrio());
    }
    if (v.Gvidrio) {
      EXPECT_DOUBLE_EQ(*v.Gvidrio, f->Gvidrio());
    }
    EXPECT_DOUBLE_EQ(*v.Umarco, f->Umarco());
  }
}

// The decimal form itself is tested with the number text; here, that the openings' writer uses
// it and refuses a value that is not a number.
TEST(NumeroDocumento, TwelveSignificantDigitsWithoutExponent) {
  // One third is cut to twelve significant digits. The next case needs thirteen digits before the
  // point and is still written out in full, with .0 at the end and no exponent, the form an XML
  // decimal can take.
  EXPECT_EQ(doc::numeroDocumento(1.0 / 3.0), "0.333333333333");
  EXPECT_EQ(doc::numeroDocumento(2.5e12), "2500000000000.0");
  EXPECT_TRUE(
      fallaCon([] { doc::numeroDocumento(INFINITY); }, core::ErrorKind::UserData, "el valor «inf» no es un número"));
}

// --- gbXML Opening ---------------------------------------------------------------------------

struct CasoLados {
  // The three inputs may be null, which stands for a value the user has not given. The first two
  // entries of geometria are Azimuth and Tilt; the Quenta comparison skips them by position, so
  // they must stay in front.
  Value longitud, altura, superficie;
  std::vector<std::string> geometria;  // children of RectangularGeometry, the point left out
};

// The gbXML `Opening` of a facade's opening and the Quenta record of a roof's give the same sides.
TEST_F(HuecosDocumentos, SidesComeFromTheDimensionsOrTheSquareOfTheArea) {
  // The roof is the host for the second half of each case. A gbXML Opening is refused on a roof,
  // and the Quenta record that carries the geometry without a surface is what is written there.
  orm::Model* cubierta = orm::make<model::CubiertaExteriorConocida>({orm::arg(model::Cerramiento::nombre, "Cubierta")});
  // Two sides that are both set and not zero are written as they are. Otherwise an area above zero
  // gives a square: 2.25 gives 1.5 by 1.5, 4.0 gives 2.0 by 2.0 and 3.0 gives 1.73205080757, the
  // root at twelve significant digits.
  const CasoLados casos[] = {
      {1.2, 1.5, 1.8, {"Azimuth=225", "Tilt=90", "Width=1.2", "Height=1.5"}},
      {Value(), Value(), 2.25, {"Azimuth=225", "Tilt=90", "Width=1.5", "Height=1.5"}},
      // Zero counts as missing.
      {0.0, 0.0, 4.0, {"Azimuth=225", "Tilt=90", "Width=2.0", "Height=2.0"}},
      // One side set, or a side of 0 beside one set, is no area: the area given is, as a host row
      // reads, and its square is written.
      {1.2, Value(), 3.0, {"Azimuth=225", "Tilt=90", "Width=1.73205080757", "Height=1.73205080757"}},
      {0.0, 1.5, 3.0, {"Azimuth=225", "Tilt=90", "Width=1.73205080757", "Height=1.73205080757"}},
      {Value(), Value(), Value(), {"Azimuth=225", "Tilt=90"}},
      // With no area to square, or one of 0, each side is written as it is: left out it would read
      // back as none.
      {0.0, Value(), Value(), {"Azimuth=225", "Tilt=90", "Width=0.0"}},
      {0.0, 1.5, 0.0, {"Azimuth=225", "Tilt=90", "Width=0.0", "Height=1.5"}},
  };
  for (const CasoLados& c : casos) {
    // The cases carry no name, so the trace identifies them by their position in the array,
    // counted from 0.
    SCOPED_TRACE(::testing::Message() << "case " << (&c - casos));
    model::Hueco* h = hueco(Modo::Conocido);
    h->set(H::longitud, c.longitud);
    h->set(H::altura, c.altura);
    h->set(H::superficie, c.superficie);
    Element superficie("Surface");
    doc::exportarOpeningAGbXML(*h, superficie, {}, opcionesFijas(false));
    ASSERT_EQ(superficie.childCount(), 1u);
    const Element& opening = superficie.child(0);
    EXPECT_EQ(forma(opening.child(0)), "Name=Ventana salón");
    EXPECT_EQ(formasHijos(opening.child(1)), c.geometria);
    // Name and RectangularGeometry alone. Without vertices and with the coordinates switched off
    // there is neither a reference point nor a PlanarGeometry.
    EXPECT_EQ(opening.childCount(), 2u);
    // The Quenta group, which carries the area apart, is written only with one; the record's
    // geometry is the sides alone.
    if (!c.superficie.isNull()) {
      // The opening is moved to the roof only after the Opening has been written, since that
      // writer needs a facade to take the azimuth from.
      h->set(H::cerramiento, cubierta);
      Element grupo("TARVO");
      doc::exportarAXML(*h, grupo, valoresPrueba);
      const std::vector<const Element*> registro = grupo.children("", doc::kRegistroSinSuperficie);
      ASSERT_EQ(registro.size(), 1u);
      EXPECT_EQ(forma(registro[0]->child(0)), "Name=Ventana salón");
      EXPECT_EQ(formasHijos(registro[0]->child(1)),
                std::vector<std::string>(c.geometria.begin() + 2, c.geometria.end()));
    }
    // The square's sides stay in the document.
    EXPECT_EQ(h->value(H::longitud), c.longitud);
    // The writer computes the square for the document alone. Storing it in the record would change
    // the user's sides as a side effect of exporting.
    EXPECT_EQ(h->value(H::altura), c.altura);
    h->delete_();
  }
}

TEST_F(HuecosDocumentos, OpeningNamesItsWindowTypeAndCarriesRevealPointAndPolygon) {
  // The mode is encoded in the prefix of the window type's id. The same three names are the ids in
  // the WindowType test below, and the reference holds only while both writers build them alike.
  const std::pair<Modo, const char*> tipos[] = {
      {Modo::Conocido, "Window4"}, {Modo::Estimado, "EstimatedWindow4"}, {Modo::Puerta, "EstimatedDoor4"}};
  for (const auto& [modo, tipo] : tipos) {
    model::Hueco* h = hueco(modo);
    Element superficie("Surface");
    doc::exportarOpeningAGbXML(*h, superficie, {}, opcionesFijas(false));
    // Compares the tag and attributes up to the first closing bracket; the children are left to
    // the rest of the test. The opening type is OperableWindow for a door too.
    EXPECT_EQ(forma(superficie.child(0)).substr(0, forma(superficie.child(0)).find(']') + 1),
              std::string("Opening[id=Window_4,windowTypeIdRef=") + tipo + ",openingType=OperableWindow]");
    h->delete_();
  }

  model::Hueco* h = hueco(Modo::Estimado, 9);
  auto* retranqueo = orm::make<model::Retranqueo>(
      {orm::arg(model::Proteccion::hueco, h), orm::arg(model::Proteccion::profundidad, 0.15)});
  Element superficie("Surface");
  // Four corners of a 1.2 by 1.5 rectangle in the vertical plane. They are written in the order
  // given, and the first corner is not repeated at the end.
  doc::exportarOpeningAGbXML(*h, superficie, {{0.0, 0.0, 0.0}, {1.2, 0.0, 0.0}, {1.2, 0.0, 1.5}, {0.0, 0.0, 1.5}},
                             opcionesFijas());
  EXPECT_THAT(formasHijos(superficie.child(0)),
              ElementsAre("Name=Ventana salón",
                          "RectangularGeometry(Azimuth=225,Tilt=90,Width=1.2,Height=1.5,"
                          "CartesianPoint(Coordinate=12.5,Coordinate=25.0,Coordinate=37.5))",
                          "Setback=0.15",
                          "PlanarGeometry(PolyLoop("
                          "CartesianPoint(Coordinate=0.0,Coordinate=0.0,Coordinate=0.0),"
                          "CartesianPoint(Coordinate=1.2,Coordinate=0.0,Coordinate=0.0),"
                          "CartesianPoint(Coordinate=1.2,Coordinate=0.0,Coordinate=1.5),"
                          "CartesianPoint(Coordinate=0.0,Coordinate=0.0,Coordinate=1.5)))"));
  // A reveal deleted since: no setback.
  retranqueo->delete_();
  // Without the reveal, the vertices and the coordinates, the name and the rectangular geometry
  // are what remains.
  Element otra("Surface");
  doc::exportarOpeningAGbXML(*h, otra, {}, opcionesFijas(false));
  EXPECT_EQ(otra.child(0).childCount(), 2u);
}

// By default the reference point is drawn anew for every opening, between 0 and 100 on each axis.
TEST_F(HuecosDocumentos, TheDefaultReferencePointIsDrawnForEachOpening) {
  model::Hueco* h = hueco(Modo::Conocido);
  Element superficie("Surface");
  // No options are passed, so the default generator is the one at work. The same opening is
  // written twice into one surface, which leaves the two drawn points side by side for comparison.
  doc::exportarOpeningAGbXML(*h, superficie, {});
  doc::exportarOpeningAGbXML(*h, superficie, {});
  std::vector<std::vector<double>> puntos;
  for (std::size_t i = 0; i < superficie.childCount(); ++i) {
    const Element& geometria = superficie.child(i).child(1);
    // The reference point is taken as the last child of RectangularGeometry, after the angles and
    // sides. The assertion on its name stops the test if that order changes.
    const Element& punto = geometria.child(geometria.childCount() - 1);
    ASSERT_EQ(punto.localName(), "CartesianPoint");
    std::vector<double> p;
    // A coordinate that cannot be parsed becomes -1.0, which lies outside the accepted range, so
    // bad text fails the range check below and does not throw.
    for (std::size_t k = 0; k < punto.childCount(); ++k)
      p.push_back(core::num::parseReal(punto.child(k).text()).value_or(-1.0));
    EXPECT_THAT(p, ::testing::Each(::testing::AllOf(::testing::Ge(0.0), ::testing::Le(100.0))));
    puntos.push_back(p);
    // Without vertices the polygon is empty.
    EXPECT_EQ(forma(superficie.child(i).child(2)), "PlanarGeometry(PolyLoop)");
  }
  ASSERT_EQ(puntos.size(), 2u);
  // A generator started from the same seed on every call would give the same point twice and fail
  // here. Two draws agreeing by chance on all three coordinates is too unlikely to matter.
  EXPECT_NE(puntos[0], puntos[1]);
}

TEST_F(HuecosDocumentos, AnOpeningWithoutAFacadeAzimuthOrWithAnUnwritableValueAppendsNothing) {
  struct Caso {
    const char* que;
    std::function<void(orm::Model&)> estropear;
    const char* mensaje;
  };
  // The first case changes the shared facade and not the opening, which is why its function
  // ignores its argument and captures the fixture.
  const Caso casos[] = {
      {"roof", [&](orm::Model&) { fachada->set(model::Cerramiento::tipo, "Cubierta"); },
       "No se puede escribir el hueco «Ventana salón»: la orientación «Techo» no es la de una fachada"},
      {"negative area",
       [](orm::Model& h) {
         // Both sides are cleared so that the writer has to fall back on the area. With the usual
         // 1.2 and 1.5 in place the square would not be needed and the negative area would go
         // unnoticed.
         h.set(H::longitud, Value());
         h.set(H::altura, Value());
         h.set(H::superficie, -1.0);
       },
       "No se puede escribir el hueco «Ventana salón»: la superficie es negativa"},
      {"reveal without depth",
       [](orm::Model& h) { orm::make<model::Retranqueo>({orm::arg(model::Proteccion::hueco, &h)}); },
       "No se puede escribir el hueco «Ventana salón»: Falta el dato «Indique la profundidad del retranqueo del hueco "
       "[m]»"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    model::Hueco* h = hueco(Modo::Conocido);
    c.estropear(*h);
    Element superficie("Surface");
    EXPECT_TRUE(fallaCon([&] { doc::exportarOpeningAGbXML(*h, superficie, {}, opcionesFijas()); },
                         core::ErrorKind::UserData, c.mensaje));
    EXPECT_EQ(superficie.childCount(), 0u);
    h->delete_();
    // Undoes the change of the roof case. Left as a roof, the facade would make the following
    // cases fail with the orientation message and not with their own.
    fachada->set(model::Cerramiento::tipo, "Fachada");
  }
}

// --- gbXML WindowType ------------------------------------------------------------------------

TEST_F(HuecosDocumentos, WindowTypeOfEachMode) {
  // The estimated modes share the name prefix DefaultDefinitionWindow, even for a door, and are
  // told apart by the id. A known window has no frame type to name, so its frame has an empty
  // Name, and its kind follows from the transmittance 1.8.
  const std::pair<Modo, const char*> casos[] = {
      {Modo::Conocido,
       "WindowType[id=Window4](Name=Window 4,U-value[unit=WPerSquareMeterK]=2.8,"
       "SolarHeatGainCoeff[unit=Fraction]=0.62,Frame[id=Frame_4,type=Insulated](Name))"},
      {Modo::Estimado,
       "WindowType[id=EstimatedWindow4](Name=DefaultDefinitionWindow 4,U-value[unit=WPerSquareMeterK]=3.3,"
       "SolarHeatGainCoeff[unit=Fraction]=0.75,Frame[id=Frame_4,type=Vinyl](Name=PVC))"},
      // A door has no glass values: the elements are left out, a decimal cannot be empty.
      {Modo::Puerta,
       "WindowType[id=EstimatedDoor4](Name=DefaultDefinitionWindow 4,Frame[id=Frame_4,type=Wood](Name=Madera))"},
  };
  for (const auto& [modo, esperado] : casos) {
    model::Hueco* h = hueco(modo);
    Element raiz("gbXML");
    doc::exportarTipoVentanaAGbXML(*h, raiz, valoresPrueba);
    EXPECT_EQ(formasHijos(raiz), std::vector<std::string>{esperado});
    h->delete_();
  }
}

TEST_F(HuecosDocumentos, FrameKindFromTheFrameTypeOrTheKnownFrameTransmittance) {
  const std::pair<const char*, const char*> marcos[] = {{"Madera", "Wood"},
                                                        {"PVC", "Vinyl"},
                                                        {"Metálico sin RPT", "Aluminum"},
                                                        {"Metálico con RPT", "AluminumWithBreak"}};
  for (const auto& [marco, tipo] : marcos) {
    // A door is the shortest opening that has a frame type, so nothing about glass takes part in
    // this check.
    model::Hueco* h = hueco(Modo::Puerta);
    h->set(model::Hueco::tipoMarco, marco);
    Element raiz("gbXML");
    doc::exportarTipoVentanaAGbXML(*h, raiz, valoresPrueba);
    // Looks the frame up by tag because its position varies: the glass elements in front of it are
    // absent for a door. at() throws if there is no frame, which fails the test.
    const Element& frame = *raiz.child(0).children("", "Frame").at(0);
    EXPECT_EQ(frame.attribute("type"), tipo);
    EXPECT_EQ(frame.child(0).text(), marco);
    h->delete_();
  }
  // The limit is 2.0 and belongs to the upper side: 1.99 is still Insulated, while 2.0 and
  // everything tested above it is Aluminum.
  const std::pair<Value, const char*> umarcos[] = {{1.99, "Insulated"}, {2.0, "Aluminum"}, {5.7, "Aluminum"}};
  for (const auto& [u, tipo] : umarcos) {
    model::Hueco* h = hueco(Modo::Conocido);
    h->set(model::Hueco::UmarcoConocido, u);
    Element raiz("gbXML");
    doc::exportarTipoVentanaAGbXML(*h, raiz, valoresPrueba);
    EXPECT_EQ(raiz.child(0).children("", "Frame").at(0)->attribute("type"), tipo);
    h->delete_();
  }
}

TEST_F(HuecosDocumentos, WindowTypeRefersToTheFourKindsAndFailsWholeOnAnUnknownFrame) {
  // None of the protections below has its dimensions set. The WindowType refers to them by id
  // alone, so the awning without a case and the overhang without a length, which the Quenta writer
  // refuses, do no harm here.
  model::Hueco* h = hueco(Modo::Estimado);
  orm::make<model::Toldo>({orm::arg(model::Proteccion::hueco, h)});
  orm::make<model::Voladizo>({orm::arg(model::Proteccion::hueco, h)});
  orm::make<model::Retranqueo>({orm::arg(model::Proteccion::hueco, h)});
  orm::make<model::LamasVerticales>({orm::arg(model::Proteccion::hueco, h)});
  Element raiz("gbXML");
  doc::exportarTipoVentanaAGbXML(*h, raiz, valoresPrueba);
  std::vector<std::string> blinds;
  // Collects the ids in document order. The awning was attached first and still comes last, so the
  // order is by kind, and the reveal is not referred to.
  for (const Element* b : raiz.child(0).children("", "Blind")) blinds.push_back(*b->attribute("id"));
  // Equal ids of different kinds stay apart by their prefixes.
  EXPECT_THAT(blinds, ElementsAre("Overhang_1", "VerticalBlinds_1", "Awning_1"));

  const std::pair<Value, const char*> malos[] = {
      {Value(), "No se puede escribir el hueco «Ventana salón»: Falta el dato «Tipo de marco»"},
      {"Aluminio", "No se puede escribir el hueco «Ventana salón»: el tipo de marco «Aluminio» no es válido"}};
  // The same opening serves both cases, since each sets the frame type afresh. A value absent and
  // a value not in the list give different messages, and in both the root stays empty.
  for (const auto& [marco, mensaje] : malos) {
    h->set(model::Hueco::tipoMarco, marco);
    Element otra("gbXML");
    EXPECT_TRUE(
        fallaCon([&] { doc::exportarTipoVentanaAGbXML(*h, otra, valoresPrueba); }, core::ErrorKind::UserData, mensaje));
    EXPECT_EQ(otra.childCount(), 0u);
  }
}

// --- Both documents --------------------------------------------------------------------------

const std::string kG = std::string(model::kNamespaceGbXML);
// The namespace of the Quenta document. The root declares it once as xmlns, and its descendants
// take it on when the text is parsed.
const std::string kD = std::string(model::kNamespaceQuenta);

// A minimal valid gbXML document around one facade surface and the root's window types: a campus
// needs its location, a building with a space and four surfaces, each with its construction.
Element documentoGbXML(const std::string& idSuperficie) {
  // The order of the appends is the order in the document, and superficieDe depends on it:
  // Location is child 0 of the campus, Building child 1 and the first surface child 2.
  Element raiz = raizGbXML();
  Element& campus = raiz.append("Campus", {{"id", "Campus1"}});
  Element& location = campus.append("Location");
  location.append("Name").setText("Madrid");
  location.append("ZipcodeOrPostalCode").setText("28001");
  Element& building = campus.append("Building", {{"id", "Building1"}, {"buildingType", "SingleFamily"}});
  building.append("Area").setText("150.0");
  building.append("Space", {{"id", "Space1"}}).append("Name").setText("Vivienda");
  // The first surface takes the id the test asks for and is the one that will hold the openings.
  // The three others have fixed ids, so a test must not pass one of those as idSuperficie.
  for (const std::string& id :
       {idSuperficie, std::string("Surface_90"), std::string("Surface_91"), std::string("Surface_92")}) {
    Element& s = campus.append("Surface", {{"id", id}, {"surfaceType", "ExteriorWall"}, {"constructionIdRef", "C1"}});
    s.append("AdjacentSpaceId", {{"spaceIdRef", "Space1"}});
  }
  // Every surface above refers to this construction through constructionIdRef, so without it the
  // reference C1 would point nowhere.
  raiz.append("Construction", {{"id", "C1"}});
  return raiz;
}

// Campus, then the child after Location and Building. The position is looked up at each use,
// because the window types are appended to the same root between one opening and the next.
Element& superficieDe(Element& raiz) { return raiz.child(0).child(2); }

// The documents are kept as text and not as trees, which lets a test edit the characters and makes
// each reading go through the real parser.
struct Pareja {
  std::string gbxml;
  std::string quenta;
};

// Both documents of the openings as the project's writers lay them out.
Pareja escribir(const std::vector<model::Hueco*>& huecos, const std::string& idSuperficie,
                const doc::OpcionesGbXML& opciones, const std::function<void(Element&, Element&)>& arbol = {}) {
  // Each opening goes to three places: its Opening into the surface, its WindowType into the gbXML
  // root and its Quenta group into TARVO. The shared ids are what ties them together again when
  // they are read.
  Element gbxml = documentoGbXML(idSuperficie);
  Element quenta("Quentaxml", {{"xmlns", kD}});
  Element& tarvo = quenta.append("TARVO", {{"order", "0"}});
  for (model::Hueco* h : huecos) {
    doc::exportarOpeningAGbXML(*h, superficieDe(gbxml), {{0.0, 0.0, 0.0}, {1.0, 0.0, 0.0}, {1.0, 0.0, 1.0}}, opciones);
    doc::exportarTipoVentanaAGbXML(*h, gbxml, valoresPrueba);
    doc::exportarAXML(*h, tarvo, valoresPrueba);
  }
  // The callback sees both trees complete, just before they become text. It suits structural
  // changes, while edits of the characters are made on the result.
  if (arbol) arbol(gbxml, quenta);
  return {core::xml::serialize(gbxml), core::xml::serialize(quenta)};
}

// Each protection is one bit, so kToldo | kVoladizo is 9 and kTodas is 1 + 2 + 4 + 8 + 16 = 31.
// The round trip counts the bits to know how many records to expect, so a new kind needs a bit of
// its own and a new total.
enum Protecciones : unsigned {
  kNinguna = 0,
  kVoladizo = 1,
  kHorizontales = 2,
  kVerticales = 4,
  kToldo = 8,
  kRetranqueo = 16,
  kTodas = 31
};

// Makes one protection for each bit set. The two kinds of slats get different numbers, 30, 0.1 and
// 0.3 against 15, 0.2 and 0.4, so that a reader that swapped them would be caught. Heights and
// widths are not given here, yet the round trip expects them.
void proteger(orm::Model* h, unsigned cuales) {
  if (cuales & kVoladizo)
    orm::make<model::Voladizo>({orm::arg(model::Proteccion::hueco, h), orm::arg(model::Proteccion::longitud, 0.8),
                                orm::arg(model::Proteccion::distancia, 0.25)});
  if (cuales & kHorizontales)
    orm::make<model::LamasHorizontales>(
        {orm::arg(model::Proteccion::hueco, h), orm::arg(model::Proteccion::angulo, 30.0),
         orm::arg(model::Proteccion::transmisividad, 0.1), orm::arg(model::Proteccion::reflectividad, 0.3)});
  if (cuales & kVerticales)
    orm::make<model::LamasVerticales>({orm::arg(model::Proteccion::hueco, h), orm::arg(model::Proteccion::angulo, 15.0),
                                       orm::arg(model::Proteccion::transmisividad, 0.2),
                                       orm::arg(model::Proteccion::reflectividad, 0.4)});
  if (cuales & kToldo)
    orm::make<model::Toldo>({orm::arg(model::Proteccion::hueco, h), orm::arg(model::Proteccion::tipo, "B"),
                             orm::arg(model::Proteccion::tipoTejido, "translúcido"),
                             orm::arg(model::Proteccion::angulo, 45.0)});
  if (cuales & kRetranqueo)
    orm::make<model::Retranqueo>(
        {orm::arg(model::Proteccion::hueco, h), orm::arg(model::Proteccion::profundidad, 0.15)});
}

// One combination of the grid: the class of the opening, a mask of protections and whether the
// reference point is written.
struct CasoDocumento {
  Modo modo;
  unsigned protecciones;
  bool coordenadas;
};
void PrintTo(const CasoDocumento& c, std::ostream* os) {
  *os << nombreModo(c.modo) << " protections " << c.protecciones << (c.coordenadas ? " with points" : "");
}

// Three modes by seven masks give 21 cases. The points are left out just where the overhang stands
// alone, so the layout without coordinates is covered in each mode without doubling the grid.
std::vector<CasoDocumento> casosDocumento() {
  std::vector<CasoDocumento> out;
  for (Modo m : {Modo::Conocido, Modo::Estimado, Modo::Puerta})
    for (unsigned p : {kNinguna, kVoladizo, kHorizontales, kVerticales, kToldo, kRetranqueo, kTodas})
      out.push_back({m, p, p != kVoladizo});
  return out;
}

// Both document tests below run over the same grid, so each combination is checked against the
// schema and also read back.
class DocumentosHueco : public HuecosDocumentos, public ::testing::WithParamInterface<CasoDocumento> {};

TEST_P(DocumentosHueco, OpeningAndWindowTypeValidateAgainstTheSchema) {
  model::Hueco* h = hueco(GetParam().modo);
  proteger(h, GetParam().protecciones);
  const Pareja p = escribir({h}, "Surface_1", opcionesFijas(GetParam().coordenadas));
  // Comparing with an empty list, and not merely asking whether there were errors, makes a failure
  // print the schema's messages.
  EXPECT_EQ(erroresEsquemaGbXML(p.gbxml), std::vector<std::string>{});
}

// Every value the documents carry comes back into a new opening and its protections.
TEST_P(DocumentosHueco, AWindowSurvivesTheRoundTrip) {
  model::Hueco* h = hueco(GetParam().modo);
  // These values differ from what a new opening starts with: 27.0 for the permeability, 0.75 for
  // the absorptance and 1.0 for the multiplier. A reader that skipped one of the elements would
  // leave the default and fail the comparison.
  h->set(H::permeabilidad, 9.0);
  h->set(H::absortividad, 0.6);
  h->set(H::multiplicador, 2.0);
  h->set(H::superficie, 3.6);
  proteger(h, GetParam().protecciones);
  const Pareja p = escribir({h}, "Surface_1", opcionesFijas(GetParam().coordenadas));
  // The documents are parsed from their text, so number formatting and character encoding are part
  // of the round trip. The name with its accent and the awning's fabric depend on that.
  const Element gbxml = core::xml::parse(p.gbxml);
  const Element quenta = core::xml::parse(p.quenta);

  // A second project, different from the one the opening was written from. The check of the parent
  // then proves that the reader uses the project it is given.
  auto* otroProyecto = orm::make<model::Proyecto>();
  auto* leida = dueno();
  // Read through the import's shared context: the owner from its id map, what is made noted in it.
  model::ContextoImportacion importacion(gbxml, quenta, otroProyecto);
  // Has to be done before the opening is read. The owner is looked up by the id of the surface,
  // and an opening without one is refused.
  importacion.asocia("Surface_1", leida);
  // Built from the same two trees that are passed to the reader, which checks this, and kept alive
  // until the reading is over.
  const doc::IndicesHuecos indices(gbxml, quenta);
  // The WindowType is the starting point: from its id the reader gets to the Opening that refers
  // to it, to the surface around that and to the Quenta records.
  model::Hueco* f = doc::leerHueco(gbxml, quenta, *model::documentos::hijo(gbxml, kG, "WindowType"), *otroProyecto,
                                   importacion.lecturaHuecos(&indices));
  ASSERT_NE(f, nullptr);
  orm::Model& r = *f;
  EXPECT_EQ(r.className(), h->className());
  // The import is told of the opening and of each protection made for it.
  const std::vector<orm::Model*>& anotados = importacion.creados();
  // The opening must have been noted first, and front() on an empty list would be undefined, so
  // the test stops here if nothing was noted.
  ASSERT_FALSE(anotados.empty());
  EXPECT_EQ(anotados.front(), &r);
  // One record for the opening plus one for each bit of the mask: 1 for kNinguna, 6 for kTodas.
  EXPECT_EQ(anotados.size(), 1u + static_cast<std::size_t>(__builtin_popcount(GetParam().protecciones)));
  EXPECT_EQ(r.parent(H::proyecto), otroProyecto);
  EXPECT_EQ(r.parent(H::cerramiento), orm::as<model::Cerramiento>(leida));
  // Compared for equality and not within a tolerance. The numbers used have few digits, so the
  // twelve digit text gives back the same double.
  for (const model::Hueco::H::Real* campo : {&H::longitud, &H::altura, &H::superficie, &H::multiplicador, &H::porcMarco,
                                             &H::permeabilidad, &H::absortividad})
    EXPECT_EQ(r.get(*campo), h->get(*campo)) << campo->name();
  EXPECT_EQ(r.get(H::nombre), "Ventana salón");
  switch (GetParam().modo) {
    case Modo::Conocido:
      for (const model::Hueco::H::Real* campo :
           {&model::Hueco::UvidrioConocido, &model::Hueco::GvidrioConocido, &model::Hueco::UmarcoConocido})
        EXPECT_EQ(r.get(*campo), h->get(*campo)) << campo->name();
      break;
    case Modo::Estimado:
      EXPECT_EQ(r.get(model::Hueco::tipoVidrio), "Doble");
      EXPECT_EQ(r.get(model::Hueco::tipoMarco), "PVC");
      break;
    case Modo::Puerta:
      EXPECT_EQ(r.get(model::Hueco::tipoMarco), "Madera");
      break;
  }
  const unsigned cuales = GetParam().protecciones;
  auto* voladizo = r.related(H::voladizo);
  // Checks both directions: a protection that was written must be there, and one that was not
  // written must not appear. As an assertion it stops the test on a mismatch.
  ASSERT_EQ(voladizo != nullptr, (cuales & kVoladizo) != 0);
  if (voladizo) {
    EXPECT_EQ(voladizo->get(model::Proteccion::longitud), 0.8);
    EXPECT_EQ(voladizo->get(model::Proteccion::distancia), 0.25);
    // The document holds no such value, and proteger does not set one. The reader gives the
    // overhang the height of its opening, 1.5, which is why the opening's sides must be known by
    // then.
    EXPECT_EQ(voladizo->get(model::Proteccion::altura), 1.5);
  }
  auto* horizontales = r.related(H::lamasHorizontales);
  ASSERT_EQ(horizontales != nullptr, (cuales & kHorizontales) != 0);
  if (horizontales) {
    EXPECT_EQ(horizontales->get(model::Proteccion::angulo), 30.0);
    EXPECT_EQ(horizontales->get(model::Proteccion::transmisividad), 0.1);
    EXPECT_EQ(horizontales->get(model::Proteccion::reflectividad), 0.3);
  }
  auto* verticales = r.related(H::lamasVerticales);
  ASSERT_EQ(verticales != nullptr, (cuales & kVerticales) != 0);
  if (verticales) {
    EXPECT_EQ(verticales->get(model::Proteccion::angulo), 15.0);
    EXPECT_EQ(verticales->get(model::Proteccion::transmisividad), 0.2);
    EXPECT_EQ(verticales->get(model::Proteccion::reflectividad), 0.4);
  }
  auto* toldo = r.related(H::toldo);
  ASSERT_EQ(toldo != nullptr, (cuales & kToldo) != 0);
  if (toldo) {
    // The awning was made from the texts B and translúcido, went through the document as phrases
    // and comes back as enumeration values.
    EXPECT_EQ(toldo->get(model::Proteccion::tipo), model::CasoToldo::B);
    EXPECT_EQ(toldo->get(model::Proteccion::tipoTejido), model::TejidoToldo::Translucido);
    EXPECT_EQ(toldo->get(model::Proteccion::angulo), 45.0);
  }
  auto* retranqueo = r.related(H::retranqueo);
  ASSERT_EQ(retranqueo != nullptr, (cuales & kRetranqueo) != 0);
  if (retranqueo) {
    EXPECT_EQ(retranqueo->get(model::Proteccion::profundidad), 0.15);
    // Width and height of the reveal are the opening's sides, 1.2 and 1.5. Setback carries the
    // depth alone.
    EXPECT_EQ(retranqueo->get(model::Proteccion::anchura), 1.2);
    EXPECT_EQ(retranqueo->get(model::Proteccion::altura), 1.5);
  }
}

INSTANTIATE_TEST_SUITE_P(ModosYProtecciones, DocumentosHueco, ::testing::ValuesIn(casosDocumento()));

// The schema check itself catches what the writers avoid.
TEST(EsquemaGbXML, RefusesAnEmptyDecimal) {
  // Starts from the minimal document, so the WindowType appended next is the one thing the schema
  // can object to.
  Element raiz = documentoGbXML("Surface_1");
  raiz.append("WindowType", {{"id", "Window1"}}).append("U-value", {{"unit", "WPerSquareMeterK"}});
  EXPECT_FALSE(erroresEsquemaGbXML(core::xml::serialize(raiz)).empty());
  // Addresses the WindowType just appended as the last child of the root and its U-value as the
  // first child. An exponent is not allowed in an XML decimal, while the same quantity as 0.00001
  // is accepted below.
  raiz.child(raiz.childCount() - 1).child(0).setText("1.0e-05");
  EXPECT_FALSE(erroresEsquemaGbXML(core::xml::serialize(raiz)).empty());
  raiz.child(raiz.childCount() - 1).child(0).setText("0.00001");
  EXPECT_EQ(erroresEsquemaGbXML(core::xml::serialize(raiz)), std::vector<std::string>{});
}

// --- Reading ---------------------------------------------------------------------------------

class LecturaHueco : public HuecosDocumentos {
 protected:
  // Writes the opening, lets `arbol` change the documents' trees and `editar` their text, and
  // reads it back.
  model::Hueco* leer(model::Hueco* h, const std::function<void(std::string&, std::string&)>& editar = {},
                     const std::string& idSuperficie = "Surface_1",
                     const std::function<void(Element&, Element&)>& arbol = {}) {
    // The order is fixed: tree changes, then text changes, then parsing. A text edit therefore
    // sees the serialised form with the changes of arbol already in it.
    Pareja p = escribir({h}, idSuperficie, opcionesFijas(), arbol);
    if (editar) editar(p.gbxml, p.quenta);
    // The surface read, unless the test says whose it is.
    if (conDueno) superficies.try_emplace(idSuperficie, fachada);
    // The parsed trees go into members, so a test can go on working with the documents after the
    // reading, as the one on the glass type does.
    gbxml = core::xml::parse(p.gbxml);
    quenta = core::xml::parse(p.quenta);
    return doc::leerHueco(gbxml, quenta, *model::documentos::hijo(gbxml, kG, "WindowType"), *proyecto, contexto);
  }

  // Replaces the first occurrence alone. If the text is not found the test is marked as failed, so
  // a change in the writer's format cannot turn an edit into a silent no-op. The assertion leaves
  // this function but not its caller.
  static void sustituir(std::string& s, const std::string& de, const std::string& a) {
    const std::size_t i = s.find(de);
    ASSERT_NE(i, std::string::npos) << de;
    s.replace(i, de.size(), a);
  }

  // Plays the part of the import's map from surface id to the element read from it. An entry a
  // test puts in beforehand is kept, since leer adds the facade only where the id is not there
  // yet.
  std::map<std::string, orm::Model*> superficies;
  bool conDueno = true;
  // The lookup gives null for a surface that is not in the map. With no indices the reader walks
  // the documents, and with no anota nobody is told of the records made. The lambda holds a
  // pointer to the fixture and sees later changes to the map.
  doc::ContextoLecturaHuecos contexto{.cerramientoDeSuperficie = [this](std::string_view id) -> model::Cerramiento* {
                                        auto it = superficies.find(std::string(id));
                                        return it == superficies.end() ? nullptr
                                                                       : orm::as<model::Cerramiento>(it->second);
                                      },
                                      .anota = {},
                                      .indices = nullptr};
  // Placeholders with no meaning of their own; leer, or the test itself, replaces them before they
  // are read.
  Element gbxml{"x"};
  Element quenta{"x"};
};

// Several openings in one pair of documents: each window type finds its own opening, frame and
// protections by their ids, and the document stays valid.
TEST_F(LecturaHueco, EachWindowTypeOfAPairReadsItsOwnOpening) {
  // Three openings with ids 4, 5 and 6 in one surface. Name, absorptance and set of protections
  // differ, so a value taken from a neighbour would show in the summary text.
  model::Hueco* ventana = hueco(Modo::Conocido, 4);
  model::Hueco* estimada = hueco(Modo::Estimado, 5);
  model::Hueco* puerta = hueco(Modo::Puerta, 6);
  estimada->set(H::nombre, "Ventana cocina");
  puerta->set(H::nombre, "Puerta");
  estimada->set(H::absortividad, 0.3);
  proteger(ventana, kToldo | kVoladizo);
  proteger(estimada, kToldo | kRetranqueo);
  proteger(puerta, kVoladizo);
  auto* muro = dueno();
  superficies["Surface_1"] = muro;
  const Pareja p = escribir({ventana, estimada, puerta}, "Surface_1", opcionesFijas());
  EXPECT_EQ(erroresEsquemaGbXML(p.gbxml), std::vector<std::string>{});
  gbxml = core::xml::parse(p.gbxml);
  quenta = core::xml::parse(p.quenta);
  // Walking the documents, then with them indexed once.
  const doc::IndicesHuecos indices(gbxml, quenta);
  // The list mixes a null and an address, so the cast gives both elements one pointer type. Both
  // passes have to give the same result, which shows that the indices are a shortcut and not a
  // different way of reading.
  for (const doc::IndicesHuecos* conIndices : {static_cast<const doc::IndicesHuecos*>(nullptr), &indices}) {
    contexto.indices = conIndices;
    std::vector<std::string> leidos;
    for (const Element* tipo : gbxml.children(kG, "WindowType")) {
      const orm::Model& r = *(doc::leerHueco(gbxml, quenta, *tipo, *proyecto, contexto));
      // Gathers the class, the name and the frame's absorptance in one line, with the protections
      // added below. The absorptance of 0.3 belongs to the second opening alone and shows that
      // each frame is found by its own id.
      std::string texto =
          std::string(r.className()) + " " + r.at(H::nombre) + " " + doc::numeroDocumento(r.at(H::absortividad));
      if (const auto* v = r.related(H::voladizo))
        texto += " voladizo " + doc::numeroDocumento(v->at(model::Proteccion::altura));
      if (r.related(H::toldo)) texto += " toldo";
      if (r.related(H::retranqueo)) texto += " retranqueo";
      EXPECT_EQ(r.parent(H::cerramiento), orm::as<model::Cerramiento>(muro));
      leidos.push_back(texto);
    }
    // The order is that of the WindowType elements in the root, which is the order in which
    // escribir received the openings.
    EXPECT_THAT(leidos, ElementsAre("HuecoConocido Ventana salón 0.75 voladizo 1.5 toldo",
                                    "HuecoEstimado Ventana cocina 0.3 toldo retranqueo",
                                    "PuertaEstimada Puerta 0.75 voladizo 1.5"));
  }
  // Indices of other documents are a fault of the caller.
  const Element otro = core::xml::parse(p.gbxml);
  // The other document is parsed from the same text and so has equal content. It is still refused,
  // because the indices belong to the elements they were built from and not to what those say.
  const doc::IndicesHuecos ajenos(otro, quenta);
  contexto.indices = &ajenos;
  EXPECT_TRUE(
      fallaCon([&] { doc::leerHueco(gbxml, quenta, *gbxml.children(kG, "WindowType").at(0), *proyecto, contexto); },
               core::ErrorKind::Internal, "IndicesHuecos given for other documents than the ones read"));
}

// An opening's id names its Quenta records and the surface that holds it: two openings of one id,
// in either document, would both take one's. The indices of the pair refuse it, naming the id.
TEST_F(LecturaHueco, TwoOpeningsOfOneIdAreRefused) {
  const Pareja p = escribir({hueco(Modo::Conocido, 4), hueco(Modo::Estimado, 5)}, "Surface_1", opcionesFijas());
  // The record type used for an opening whose surface cannot hold a gbXML Opening. Giving it the
  // id of one that has an Opening makes the id ambiguous between the two documents.
  const std::string registro = "<" + std::string(doc::kRegistroSinSuperficie) + " id=\"Window_4\"/>";
  struct Caso {
    const char* que;
    std::string de, a;
    bool enQuenta;
    const char* mensaje;
  };
  const Caso casos[] = {
      {"two gbXML openings", "<Opening id=\"Window_5\"", "<Opening id=\"Window_4\"", false,
       "El documento gbXML tiene dos elementos Opening con el id «Window_4»"},
      {"a Quenta record of an opening with a gbXML opening's id", "</TARVO>", registro + "</TARVO>", true,
       "El documento Quenta tiene un elemento OpeningRecord con el id «Window_4» de un elemento Opening del "
       "documento gbXML"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    // Copies, so that each case edits the intact pair and not the result of the previous case.
    std::string g = p.gbxml, q = p.quenta;
    sustituir(c.enQuenta ? q : g, c.de, c.a);
    const Element gb = core::xml::parse(g), qu = core::xml::parse(q);
    EXPECT_TRUE(fallaCon([&] { doc::IndicesHuecos indices(gb, qu); }, core::ErrorKind::File, c.mensaje));
  }
  // Two Quenta records of one opening that say different things are refused where they are looked up.
  std::string q = p.quenta;
  // Adds a second frame with the id of the first but without any content. Building the indices
  // still succeeds with it; the error comes from the reading, when Frame_4 is looked up.
  sustituir(q, "</TARVO>", "<Frame id=\"Frame_4\"/></TARVO>");
  gbxml = core::xml::parse(p.gbxml);
  quenta = core::xml::parse(q);
  const doc::IndicesHuecos indices(gbxml, quenta);
  contexto.indices = &indices;
  superficies.try_emplace("Surface_1", fachada);
  EXPECT_TRUE(fallaCon([&] { doc::leerHueco(gbxml, quenta, *gbxml.children(kG, "WindowType").at(0), *proyecto, contexto); },
                       core::ErrorKind::File, "El documento Quenta tiene dos elementos Frame con el id «Frame_4»"));
}

// The owner is the element the import read from that surface, never the element whose registry
// id the surface's name happens to hold.
TEST_F(LecturaHueco, TheOwnerComesFromTheImportsMapOfSurfaces) {
  model::Hueco* h = hueco(Modo::Conocido);
  auto* leida = dueno();
  // The surface's name is built on purpose from the registry id of the existing facade and mapped
  // to another element. A reader that took the number as a key would return the facade.
  superficies["Surface_" + std::to_string(fachada->id())] = leida;
  orm::Model& r = *(leer(h, {}, "Surface_" + std::to_string(fachada->id())));
  EXPECT_EQ(r.parent(H::cerramiento), orm::as<model::Cerramiento>(leida));

  // Without it the opening has no element to be written in: refused, naming it, nothing made.
  superficies.clear();
  // Keeps leer from adding the facade for the surface, so the lookup finds nothing. The count is
  // taken when the written opening already exists, so an equal count afterwards means that no
  // second one is left.
  conDueno = false;
  const std::size_t antes = orm::objects<model::Hueco>().all()->snapshot().size();
  EXPECT_TRUE(fallaCon([&] { leer(h, {}, "Surface_" + std::to_string(fachada->id())); }, core::ErrorKind::File,
                       "El documento de intercambio da el hueco «Ventana salón» (id «Window_4»), que no se podría "
                       "volver a escribir: no pertenece a ningún cerramiento"));
  EXPECT_EQ(orm::objects<model::Hueco>().all()->snapshot().size(), antes);
}

// A frame type its writer would refuse is refused by its reader, naming the opening and its id;
// the protections read with it are gone again.
TEST_F(LecturaHueco, AFrameTypeItsWriterRefusesIsRefused) {
  model::Hueco* h = hueco(Modo::Estimado);
  proteger(h, kToldo | kVoladizo);
  // Counts the classes that this reading would create. The written records are included both
  // before and after, so any difference is something left over from the failed reading.
  const auto cuenta = [] {
    return orm::objects<model::Hueco>().all()->snapshot().size() +
           orm::objects<model::Voladizo>().all()->snapshot().size() +
           orm::objects<model::Toldo>().all()->snapshot().size();
  };
  const std::size_t antes = cuenta();
  EXPECT_TRUE(fallaCon(
      [&] { leer(h, [](std::string& g, std::string&) { sustituir(g, "<Name>PVC</Name>", "<Name>Bambú</Name>"); }); },
      core::ErrorKind::File,
      "El documento de intercambio da el hueco «Ventana salón» (id «Window_4»), que no se podría volver a escribir: "
      "el tipo de marco «Bambú» no es válido"));
  EXPECT_EQ(cuenta(), antes);
}

TEST_F(LecturaHueco, ALaterSurfaceHoldingTheOpeningGivesTheOwner) {
  model::Hueco* h = hueco(Modo::Conocido);
  // Two distinct owners, the second under the fixed id of the next surface in the minimal
  // document.
  auto* primera = dueno();
  auto* segunda = dueno();
  superficies["Surface_1"] = primera;
  superficies["Surface_90"] = segunda;
  orm::Model& r = *(leer(h, {}, "Surface_1", [](Element& g, Element&) {
    // A copy of the opening in the second surface.
    Element& campus = g.child(0);
    // Child 3 of the campus is Surface_90. In the first surface child 0 is AdjacentSpaceId, so
    // child 1 is the opening. It is copied, so both surfaces hold an opening with the same id, and
    // the later one decides.
    campus.child(3).append(Element(campus.child(2).child(1)));
  }));
  EXPECT_EQ(r.parent(H::cerramiento), orm::as<model::Cerramiento>(segunda));
}

TEST_F(LecturaHueco, GlassTypeOnlyWhereTheFrameLeavesGlass) {
  // At 20 percent of frame there is glass and its type is read. At 100 percent the written type is
  // ignored and the field holds an empty text.
  const std::pair<double, const char*> casos[] = {{20.0, "Doble"}, {100.0, ""}};
  for (const auto& [porcMarco, vidrio] : casos) {
    model::Hueco* h = hueco(Modo::Estimado);
    h->set(H::porcMarco, porcMarco);
    orm::Model& r = *leer(h);
    EXPECT_EQ(r.get(model::Hueco::tipoVidrio), vidrio);
    h->delete_();
  }
}

TEST_F(LecturaHueco, WithoutItsQuentaElementsThereIsNoOpeningToRead) {
  model::Hueco* h = hueco(Modo::Conocido);
  const std::size_t antes = orm::objects<model::Hueco>().all()->snapshot().size();
  // For a known window the Opening is the one Quenta record under Window_4, so renaming it leaves
  // nothing to read and the result is null and not an error. An estimated window also has a
  // WindowType under that id, and the same change there still gives an opening.
  EXPECT_EQ(
      leer(h, [](std::string&, std::string& q) { sustituir(q, "<Opening id=\"Window_4\"", "<Opening id=\"W4\""); }),
      nullptr);
  EXPECT_EQ(orm::objects<model::Hueco>().all()->snapshot().size(), antes);
}

// A failed reading deletes the opening and every protection it made.
TEST_F(LecturaHueco, AFailedReadingRemovesWhatItMade) {
  struct Caso {
    const char* de;
    const char* a;
    const char* mensaje;
  };
  // The cases fail at different points: in the frame, in the opening's own values, in an awning,
  // in slats and in the reveal. NaN, infinity, a decimal comma and an overflowing exponent are all
  // turned down as numbers.
  const Caso casos[] = {
      {">0.75</Absortance>", ">nan</Absortance>", "El elemento Absortance no contiene un número: «nan»"},
      {"<WindowAirPermeability>27.0<", "<WindowAirPermeability>inf<",
       "El elemento WindowAirPermeability no contiene un número: «inf»"},
      // Documents are point-only.
      {"<AwningTilt>45.0<", "<AwningTilt>45,0<", "El elemento AwningTilt no contiene un número: «45,0»"},
      {"<BlindTilt>30.0<", "<BlindTilt>1e999<", "El elemento BlindTilt no contiene un número: «1e999»"},
      {"<Setback>0.15<", "<Setback>-nan<", "El elemento Setback no contiene un número: «-nan»"},
      {"<FrameRate unit=\"Percent\">25.0</FrameRate>", "",
       "El elemento Opening «Window_4» no tiene el elemento FrameRate"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.de);
    model::Hueco* h = hueco(Modo::Conocido);
    // The opening has all five protections, so a failure late in the reading has the largest
    // number of records to take back.
    proteger(h, kTodas);
    const auto cuenta = [] {
      return orm::objects<model::Hueco>().all()->snapshot().size() +
             orm::objects<model::Voladizo>().all()->snapshot().size() +
             orm::objects<model::LamasHorizontales>().all()->snapshot().size() +
             orm::objects<model::LamasVerticales>().all()->snapshot().size() +
             orm::objects<model::Toldo>().all()->snapshot().size() +
             orm::objects<model::Retranqueo>().all()->snapshot().size();
    };
    const std::size_t antes = cuenta();
    EXPECT_TRUE(fallaCon(
        [&] {
          leer(h, [&](std::string& g, std::string& q) {
            // Looks for the text in the gbXML and, if it is not there, in the Quenta document.
            // Setback is found in the first, the other texts in the second.
            sustituir(g.find(c.de) != std::string::npos ? g : q, c.de, c.a);
          });
        },
        core::ErrorKind::File, c.mensaje));
    EXPECT_EQ(cuenta(), antes);
    // The project's own list must hold the written opening alone. A deleted record that stayed in
    // this relation would pass the counts above and still be found through the project.
    EXPECT_THAT(proyecto->related(model::Proyecto::huecos), ElementsAre(orm::as<model::Hueco>(h)));
    h->delete_();
  }
}

// The first element of that tag at any depth below `raiz`.
Element& primero(Element& raiz, std::string_view tag) {
  // Goes through the tree in document order: each child is tested first and then searched inside,
  // before its next sibling. A frame nested in the first WindowType is therefore found before one
  // further on.
  for (std::size_t i = 0; i < raiz.childCount(); ++i) {
    if (raiz.child(i).localName() == tag) return raiz.child(i);
    if (raiz.child(i).childCount()) try {
        return primero(raiz.child(i), tag);
      } catch (const std::out_of_range&) {
      }
  }
  // Also the signal inside the recursion: a branch without the tag throws, the caller catches it
  // and goes on to the next sibling. Only when the whole tree has been searched does it reach the
  // test.
  throw std::out_of_range(std::string(tag));
}

// One change to the trees and the check of what is read from them. The change is made before the
// documents become text, so it goes through the parser as well.
struct CasoLectura {
  const char* que;
  Modo modo;
  std::function<void(Element& gbxml, Element& quenta)> editar;
  std::function<void(const orm::Model& leido)> comprobar;
};

TEST_F(LecturaHueco, WhatTheDocumentsLeaveOutOrAddIsReadAsTheyHoldIt) {
  using E = model::Hueco;
  const CasoLectura casos[] = {
      // With its height alone beside its area of 1.8 m², its sides are those of the square of that
      // area, which its writer writes.
      {"a width of one line feed is no value", Modo::Conocido,
       [](Element& g, Element&) { primero(g, "Width").setText("\n"); },
       [](const orm::Model& r) {
         // The width counts as absent, and one side alone does not describe the opening, so the
         // square of the area applies: the root of 1.8 is 1.3416407865 at twelve digits.
         EXPECT_EQ(r.get(H::longitud), 1.3416407865);
         EXPECT_EQ(r.get(H::altura), 1.3416407865);
         EXPECT_EQ(r.get(H::superficie), 1.8);
       }},
      {"an empty setback makes no reveal", Modo::Conocido,
       [](Element& g, Element&) { primero(g, "Opening").append("Setback"); },
       [](const orm::Model& r) { EXPECT_EQ(r.related(H::retranqueo), nullptr); }},
      {"without its Quenta opening the opening keeps its defaults", Modo::Estimado,
       [](Element&, Element& q) { primero(q, "Opening").setAttribute("id", "Otro"); },
       [](const orm::Model& r) {
         // These are the values of a new opening. The area has no default and stays without value,
         // even though the gbXML gives both sides.
         EXPECT_EQ(r.get(H::multiplicador), 1.0);
         EXPECT_EQ(r.get(H::porcMarco), 0.0);
         EXPECT_EQ(r.get(H::permeabilidad), 27.0);
         EXPECT_EQ(r.get(H::superficie), std::nullopt);
         // The glass type is still read, with no frame over the whole opening.
         EXPECT_EQ(r.get(E::tipoVidrio), "Doble");
       }},
      {"a later frame of the window type overrides an earlier one", Modo::Estimado,
       [](Element& g, Element& q) {
         // The new frame needs an entry in each document: the name comes from the gbXML frame, the
         // absorptance from the Quenta frame with the same id. Being appended, it comes after the
         // frame already written.
         primero(g, "WindowType")
             .append("Frame", {{"id", "Frame_99"}, {"type", "Wood"}})
             .append("Name")
             .setText("Madera");
         q.child(0).append("Frame", {{"id", "Frame_99"}}).append("Absortance").setText("0.4");
       },
       [](const orm::Model& r) {
         EXPECT_EQ(r.get(E::tipoMarco), "Madera");
         EXPECT_EQ(r.get(H::absortividad), 0.4);
       }},
      {"a known window keeps no frame name", Modo::Conocido,
       [](Element& g, Element&) { primero(primero(g, "WindowType"), "Frame").child(0).setText("PVC"); },
       [](const orm::Model& r) { EXPECT_EQ(r.get(model::Hueco::UmarcoConocido), 1.8); }},
      {"a known window's glass values left out stay without value", Modo::Conocido,
       [](Element& g, Element&) {
         // Builds a WindowType with the same attributes and just the frame, which drops the glass
         // elements. The id has to stay, as the opening refers to it, and the frame is copied
         // before the old element is overwritten.
         Element& tipo = primero(g, "WindowType");
         Element nuevo("WindowType", tipo.attributes());
         nuevo.append(Element(primero(tipo, "Frame")));
         tipo = std::move(nuevo);
       },
       [](const orm::Model& r) {
         EXPECT_EQ(r.get(model::Hueco::UvidrioConocido), std::nullopt);
         EXPECT_EQ(r.get(model::Hueco::GvidrioConocido), std::nullopt);
       }},
      // Its writer writes 0.0 for both, whatever the record held; so do the host's rows.
      {"a known window under a whole frame has the glass values its writer writes", Modo::Conocido,
       [](Element&, Element& q) { primero(q, "FrameRate").setText("100.0"); },
       [](const orm::Model& r) {
         // The document still gives 2.8 and 0.62, but with FrameRate at 100.0 the writer would put
         // 0.0 for both, so the reader stores what a new export would show.
         EXPECT_EQ(r.get(model::Hueco::UvidrioConocido), 0.0);
         EXPECT_EQ(r.get(model::Hueco::GvidrioConocido), 0.0);
       }},
      {"... with no glass values given too", Modo::Conocido,
       [](Element& g, Element& q) {
         primero(q, "FrameRate").setText("100.0");
         Element& tipo = primero(g, "WindowType");
         Element nuevo("WindowType", tipo.attributes());
         nuevo.append(Element(primero(tipo, "Frame")));
         tipo = std::move(nuevo);
       },
       [](const orm::Model& r) {
         EXPECT_EQ(r.get(model::Hueco::UvidrioConocido), 0.0);
         EXPECT_EQ(r.get(model::Hueco::GvidrioConocido), 0.0);
       }},
      // Not its class's 5.7 W/m²K and 0.75, which no document gave.
      {"a frame no Quenta frame answers gives no frame values", Modo::Conocido,
       [](Element& g, Element&) { primero(primero(g, "WindowType"), "Frame").setAttribute("id", "Frame_99"); },
       [](const orm::Model& r) {
         // The gbXML frame now has an id that no Quenta record carries, and a known window takes
         // both values from that record. They are set to no value, so the class defaults cannot
         // pass for data.
         EXPECT_EQ(r.get(model::Hueco::UmarcoConocido), std::nullopt);
         EXPECT_EQ(r.get(H::absortividad), std::nullopt);
       }},
      {"a Quenta frame without its absorptance gives none", Modo::Estimado,
       [](Element&, Element& q) {
         // The same rebuilding as for the glass values: a new frame with the old id and the
         // transmittance alone, so the absorptance is truly absent and not merely empty.
         Element& marco = primero(q, "Frame");
         Element nuevo("Frame", marco.attributes());
         nuevo.append(Element(primero(marco, "U-value")));
         marco = std::move(nuevo);
       },
       [](const orm::Model& r) {
         EXPECT_EQ(r.get(H::absortividad), std::nullopt);
         EXPECT_EQ(r.get(E::tipoMarco), "PVC");
       }},
  };
  for (const CasoLectura& c : casos) {
    SCOPED_TRACE(c.que);
    model::Hueco* h = hueco(c.modo);
    model::Hueco* leido = leer(h, {}, "Surface_1", c.editar);
    // A null result would be dereferenced by the check, so the test stops here.
    ASSERT_NE(leido, nullptr);
    c.comprobar(*leido);
    h->delete_();
  }
}

TEST_F(LecturaHueco, AGlassTypeAlreadySetIsKeptAndAMissingWindowTypeFailsTheReading) {
  model::Hueco* h = hueco(Modo::Estimado);
  // Run for the documents it leaves in the members; the opening it returns is not used. The width
  // is given with a blank in front and a line feed behind.
  leer(h, {}, "Surface_1", [](Element& g, Element&) { primero(g, "Width").setText(" 2.5\n"); });
  const Element& opening = *model::documentos::descendientes(gbxml, kG, "Opening").at(0);
  auto* otro = orm::make<model::HuecoEstimado>();
  otro->set(model::Hueco::tipoVidrio, "Simple");
  // Reads into a record that already exists, without going through leerHueco. The document says
  // Doble, so finding Simple afterwards shows that the reader fills the glass type only when none
  // is set.
  doc::importarDesdeQuentaATarvo(*otro, gbxml, quenta, opening, contexto);
  EXPECT_EQ(otro->get(model::Hueco::tipoVidrio), "Simple");
  // Blanks and line feeds around a number are allowed.
  EXPECT_EQ(otro->get(H::longitud), 2.5);
  // The reveal made before the failure goes with it.
  orm::make<model::Retranqueo>({orm::arg(model::Proteccion::hueco, h), orm::arg(model::Proteccion::profundidad, 0.1)});
  // Writes and reads the same opening once more, now with a reveal, so that the documents in the
  // members contain a Setback. The count taken next already includes the reveal this reading made.
  leer(h);
  const std::size_t revelados = orm::objects<model::Retranqueo>().all()->snapshot().size();
  Element falsa = core::xml::parse(core::xml::serialize(gbxml));
  const Element& sinTipo = *model::documentos::descendientes(falsa, kG, "Opening").at(0);
  // A detached copy of the opening, pointed at a window type that does not exist. The trees
  // themselves are unchanged, so the failure comes from this reference alone.
  Element copia(sinTipo);
  copia.setAttribute("windowTypeIdRef", "Ninguno");
  auto* tercero = orm::make<model::HuecoConocido>();
  EXPECT_TRUE(fallaCon([&] { doc::importarDesdeQuentaATarvo(*tercero, falsa, quenta, copia, contexto); },
                       core::ErrorKind::File, "No hay ningún WindowType «Ninguno» para el hueco «Window_4»"));
  EXPECT_EQ(orm::objects<model::Retranqueo>().all()->snapshot().size(), revelados);
  EXPECT_EQ(tercero->related(H::retranqueo), nullptr);
}

// A protection's reader stops at the first child it cannot read; what it read before stays.
TEST_F(LecturaHueco, ASlatsReaderStopsAtTheFirstChildItCannotRead) {
  // The first two fields are the texts given to the reader, the next two what the slats must hold
  // after the failure. A null transmittance means that the element is left out, which gives
  // another message than an empty one.
  struct Caso {
    const char* inclinacion;
    const char* transmitancia;
    std::optional<double> angulo;
    double transmisividad;
    const char* mensaje;
  };
  const Caso casos[] = {
      {"1,5", "0.2", std::nullopt, 0.5, "El elemento BlindTilt no contiene un número: «1,5»"},
      {"20", "", 20.0, 0.5, "El elemento BlindTransmittance no contiene un número: «»"},
      {"20", nullptr, 20.0, 0.5, "El elemento Blind no tiene el elemento BlindTransmittance"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.inclinacion);
    auto* lamas = orm::make<model::LamasHorizontales>();
    // A marker: the document offers 0.1 for the reflectance. Finding 0.9 at the end proves that
    // the reader did not go on to this child after the failure.
    lamas->set(model::Proteccion::reflectividad, 0.9);
    Element blind("Blind", {{"xmlns", kD}});
    blind.append("BlindTilt").setText(c.inclinacion);
    if (c.transmitancia) blind.append("BlindTransmittance").setText(c.transmitancia);
    blind.append("BlindReflectance").setText("0.1");
    // Serialised and parsed so that the children take on the Quenta namespace from the xmlns of
    // their parent. The reader is then given the same kind of element as in a real import.
    const Element leido = core::xml::parse(core::xml::serialize(blind));
    EXPECT_TRUE(
        fallaCon([&] { doc::importarProteccionDesdeQuentaATarvo(*lamas, leido); }, core::ErrorKind::File, c.mensaje));
    EXPECT_EQ(lamas->get(model::Proteccion::angulo), c.angulo);
    // Stays at 0.5, the value new slats start with, in all three cases. The angle, by contrast, is
    // kept at 20.0 once it has been read.
    EXPECT_EQ(lamas->get(model::Proteccion::transmisividad), c.transmisividad);
    EXPECT_EQ(lamas->get(model::Proteccion::reflectividad), 0.9);
  }
}

TEST_F(LecturaHueco, AnAwningKeepsItsFieldsForTextsOtherThanTheWrittenOnes) {
  // Near misses of the written phrase: wrong case, a trailing blank, a letter that is no case and
  // no text at all. The comparison is exact, with neither trimming nor folding of case.
  const char* const otros[] = {"Caso a", "Caso A ", "Caso C", ""};
  for (const char* texto : otros) {
    SCOPED_TRACE(texto);
    auto* toldo = orm::make<model::Toldo>();
    Element blind("Blind", {{"xmlns", kD}});
    blind.append("AwningType").setText(texto);
    blind.append("AwningTilt").setText(" 12.5\n");
    blind.append("AwningFabric").setText(std::string("Tejido ") + texto);
    const Element leido = core::xml::parse(core::xml::serialize(blind));
    doc::importarProteccionDesdeQuentaATarvo(*toldo, leido);
    // The new awning had no case and no fabric, and it still has none. A text that is not
    // recognised is skipped without an error, and the reading goes on, since the tilt is stored as
    // 12.5.
    EXPECT_EQ(toldo->get(model::Proteccion::tipo), std::nullopt);
    EXPECT_EQ(toldo->get(model::Proteccion::tipoTejido), std::nullopt);
    EXPECT_EQ(toldo->get(model::Proteccion::angulo), 12.5);
  }
}

}  // namespace
}  // namespace modeltest
