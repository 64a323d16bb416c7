// The gbXML surfaces, constructions and layers of opaque elements, checked against the gbXML 6.01
// schema kept in the repository.
#include "model/envolvente/gbxml_superficies.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <deque>
#include <string>
#include <vector>

#include "core/diagnostics.hpp"
#include "core/errors.hpp"
#include "core/xml.hpp"
#include "envolvente_fixture.hpp"
#include "error_esperado.hpp"
#include "esquema_gbxml.hpp"
#include "model/construcciones/biblioteca.hpp"
#include "model/construcciones/biblioteca_documentos.hpp"
#include "model/construcciones/sistema_constructivo.hpp"
#include "model/envolvente/cerramiento.hpp"
#include "model/envolvente/cerramiento_documentos.hpp"
#include "model/envolvente/cubiertas.hpp"
#include "model/envolvente/fachadas.hpp"
#include "model/envolvente/huecos.hpp"
#include "model/envolvente/huecos_documentos.hpp"
#include "model/envolvente/particiones.hpp"
#include "model/envolvente/suelos.hpp"
#include "model/proyecto/contexto_importacion.hpp"
#include "model/proyecto/documentos_intercambio.hpp"
#include "model/proyecto/proyecto.hpp"
#include "model/proyecto/zonas.hpp"
#include "model_fixture.hpp"

namespace modeltest {
namespace {

using core::xml::Element;
using model::Cerramiento;
using orm::Model;
namespace gbxml = model::gbxml;

// The smallest document the schema accepts around what a test puts in its campus and root.
struct DocumentoGbXML {
  // The tree is held by value and the two pointers point inside it, so a copy of the struct would
  // still point into the first one's tree. A test keeps one instance in place and writes through
  // `campus`, `building` and `raiz`.
  Element raiz = raizGbXML();
  Element* campus = nullptr;
  Element* building = nullptr;
  DocumentoGbXML() {
    // `c` ends with the constructor, but its members are references to elements that live on
    // outside it, so the addresses taken here stay good afterwards.
    const CampusGbXML c = anadeCampusGbXML(raiz);
    campus = &c.campus;
    building = &c.building;
  }
};

// Draws from a fixed list, so that coordinates are known.
struct Sorteo {
  // Values leave from the front, in the order they were listed. There must be at least as many as
  // the writer draws, because `front` on an empty deque is undefined.
  std::deque<double> valores;
  double operator()() {
    const double v = valores.front();
    valores.pop_front();
    return v;
  }
};

// Options whose origin is the point (10, 20, 30): the writer draws x, then y, then z. One drawn
// surface uses up the three numbers, so the tests ask for fresh options for each surface they draw
// this way.
gbxml::OpcionesSuperficie origenFijo() {
  // The list sits behind a shared pointer because the callable may be copied with the options: the
  // copies then go on drawing from the same list, where a list captured by value would start again
  // at 10 in every copy.
  auto sorteo = std::make_shared<Sorteo>(Sorteo{{10.0, 20.0, 30.0}});
  gbxml::OpcionesSuperficie o;
  o.aleatorio = [sorteo] { return (*sorteo)(); };
  return o;
}

// The texts are returned as written and not parsed, so a comparison also checks the number form:
// "10.0" passes where "10" would not. Children are taken in document order, which for a point is
// x, y, z.
std::vector<std::string> coordenadas(const Element& cartesianPoint) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < cartesianPoint.childCount(); ++i) out.push_back(cartesianPoint.child(i).text());
  return out;
}

// Tags and texts of an element's children, "Tag=text" each.
std::vector<std::string> hijos(const Element& e) {
  // Order is kept, so comparing the whole list checks the sequence of the elements as well as
  // their presence; an unexpected extra child also makes it fail.
  std::vector<std::string> out;
  for (std::size_t i = 0; i < e.childCount(); ++i) {
    const Element& c = e.child(i);
    // A child without text appears as its bare tag. That covers both an element that only holds
    // other elements, such as `RectangularGeometry`, and one written empty, such as the `Name` of
    // an element without a name.
    out.push_back(c.text().empty() ? c.tag() : c.tag() + "=" + c.text());
  }
  return out;
}

// Looks at direct children only and gives the first with that tag, or null. The pointer goes into
// `e`, so it must not outlive the element or be kept while its children change.
const Element* hijo(const Element& e, std::string_view tag) {
  for (std::size_t i = 0; i < e.childCount(); ++i)
    if (e.child(i).tag() == tag) return &e.child(i);
  return nullptr;
}

// The corners in the order they are written, one list of three texts for each. The order matters
// to the tests, since it gives the direction in which the polygon is traversed.
std::vector<std::vector<std::string>> poligono(const Element& surface) {
  std::vector<std::vector<std::string>> out;
  const Element* planar = hijo(surface, "PlanarGeometry");
  // No polygon gives an empty list, the same as the `{}` of a case that expects none, so one
  // comparison serves for drawn and undrawn surfaces.
  if (!planar) return out;
  // The first child is taken to be the loop without looking at its tag, and each child of the loop
  // to be a point.
  const Element& loop = planar->child(0);
  for (std::size_t i = 0; i < loop.childCount(); ++i) out.push_back(coordenadas(loop.child(i)));
  return out;
}

using GbXMLTest = ModelTest;

// The decimal form itself is tested with the number text; here, that the writer uses it and names
// the element of a value that is not a number.
TEST_F(GbXMLTest, NumbersHaveTheFormTheSchemasDecimalsAccept) {
  // Twelve significant digits: 3.16227766016838 becomes 3.16227766017. The expected sides and
  // coordinates further down are rounded in the same way.
  EXPECT_EQ(gbxml::numero(std::sqrt(10.0), "Width"), "3.16227766017");
  // A value this small would be given an exponent by the usual general format; here it has to come
  // out with all its zeros.
  EXPECT_EQ(gbxml::numero(-2.5e-7, "Width"), "-0.00000025");
  EXPECT_TRUE(fallaCon([] { gbxml::numero(NAN, "Width"); }, core::ErrorKind::UserData,
                       "El dato Width no es un número finito"));
}

// Each class writes the common form with its row's differences.
TEST_F(GbXMLTest, EachClassWritesItsRowOfTheSurfaceTable) {
  // One row of the table: what goes into the element and what the surface must then hold. An empty
  // `Value` leaves that datum without a value, which differs from 0, and an empty `poligono` means
  // that no polygon is expected.
  struct Caso {
    const orm::ClassInfo& clase;
    Value longitud, altura, superficie;
    std::vector<Element::Attribute> atributos;
    std::vector<std::string> geometria;
    std::vector<std::vector<std::string>> poligono;
  };
  const std::vector<std::string> origen{"CartesianPoint"};
  // From the corner (10, 20, 30) a roof of 8 by 5 grows along x to 18 and along y to 25, with z
  // fixed. The exposed floor has the same four corners with the second and fourth exchanged, so it
  // runs the other way round and faces down. A wall of 4 by 2.5 grows along x to 14 and upwards to
  // 32.5. With an area of 10 and no sides, both sides are the square root of 10, and x reaches
  // 13.1622776602.
  const Caso casos[] = {
      {orm::info<model::CubiertaExteriorEstimada>(),
       8.0,
       5.0,
       40.0,
       {{"surfaceType", "Roof"},
        {"id", "Surface_1"},
        {"constructionIdRef", "CubiertaExteriorEstimada_1"},
        {"exposedToSun", "true"}},
       {"Tilt=0", "Width=8.0", "Height=5.0", "CartesianPoint"},
       {{"10.0", "20.0", "30.0"}, {"18.0", "20.0", "30.0"}, {"18.0", "25.0", "30.0"}, {"10.0", "25.0", "30.0"}}},
      {orm::info<model::SueloExteriorDefecto>(),
       8.0,
       5.0,
       40.0,
       {{"surfaceType", "ExposedFloor"}, {"id", "Surface_1"}, {"constructionIdRef", "SueloExteriorDefecto_1"}},
       {"Tilt=180", "Width=8.0", "Height=5.0", "CartesianPoint"},
       {{"10.0", "20.0", "30.0"}, {"10.0", "25.0", "30.0"}, {"18.0", "25.0", "30.0"}, {"18.0", "20.0", "30.0"}}},
      {orm::info<model::ParticionInteriorVerticalDefecto>(),
       4.0,
       2.5,
       10.0,
       {{"surfaceType", "InteriorWall"},
        {"id", "Surface_1"},
        {"constructionIdRef", "ParticionInteriorVerticalDefecto_1"}},
       {"Tilt=90", "Width=4.0", "Height=2.5", "CartesianPoint"},
       {{"10.0", "20.0", "30.0"}, {"14.0", "20.0", "30.0"}, {"14.0", "20.0", "32.5"}, {"10.0", "20.0", "32.5"}}},
      {orm::info<model::FachadaTerrenoEstimada>(),
       4.0,
       2.5,
       10.0,
       {{"surfaceType", "UndergroundWall"}, {"id", "Surface_1"}, {"constructionIdRef", "FachadaTerrenoEstimada_1"}},
       {"Azimuth=0", "Tilt=90", "Width=4.0", "Height=2.5", "CartesianPoint"},
       {{"10.0", "20.0", "30.0"}, {"14.0", "20.0", "30.0"}, {"14.0", "20.0", "32.5"}, {"10.0", "20.0", "32.5"}}},
      // Walls against the ground of every mode share the estimated wall's row.
      {orm::info<model::FachadaTerrenoDefecto>(),
       4.0,
       2.5,
       10.0,
       {{"surfaceType", "UndergroundWall"}, {"id", "Surface_1"}, {"constructionIdRef", "FachadaTerrenoDefecto_1"}},
       {"Azimuth=0", "Tilt=90", "Width=4.0", "Height=2.5", "CartesianPoint"},
       {{"10.0", "20.0", "30.0"}, {"14.0", "20.0", "30.0"}, {"14.0", "20.0", "32.5"}, {"10.0", "20.0", "32.5"}}},
      {orm::info<model::FachadaTerrenoConocida>(),
       4.0,
       2.5,
       10.0,
       {{"surfaceType", "UndergroundWall"}, {"id", "Surface_1"}, {"constructionIdRef", "FachadaTerrenoConocida_1"}},
       {"Azimuth=0", "Tilt=90", "Width=4.0", "Height=2.5", "CartesianPoint"},
       {{"10.0", "20.0", "30.0"}, {"14.0", "20.0", "30.0"}, {"14.0", "20.0", "32.5"}, {"10.0", "20.0", "32.5"}}},
      // The square of the area, its sides written whole, as every class writes them: their product
      // is the area read back.
      {orm::info<model::ParticionInteriorVerticalConocida>(),
       Value(),
       Value(),
       10.0,
       {{"surfaceType", "InteriorWall"},
        {"id", "Surface_1"},
        {"constructionIdRef", "ParticionInteriorVerticalConocida_1"}},
       {"Tilt=90", "Width=3.16227766017", "Height=3.16227766017", "CartesianPoint"},
       {{"10.0", "20.0", "30.0"},
        {"13.1622776602", "20.0", "30.0"},
        {"13.1622776602", "20.0", "33.1622776602"},
        {"10.0", "20.0", "33.1622776602"}}},
      // A length and no height beside an area is no area: the area given is, as a host row reads,
      // and the rectangle and the polygon are the square of it.
      {orm::info<model::CubiertaExteriorDefecto>(),
       8.0,
       Value(),
       24.0,
       {{"surfaceType", "Roof"},
        {"id", "Surface_1"},
        {"constructionIdRef", "CubiertaExteriorDefecto_1"},
        {"exposedToSun", "true"}},
       {"Tilt=0", "Width=4.89897948557", "Height=4.89897948557", "CartesianPoint"},
       {{"10.0", "20.0", "30.0"},
        {"14.8989794856", "20.0", "30.0"},
        {"14.8989794856", "24.8989794856", "30.0"},
        {"10.0", "24.8989794856", "30.0"}}},
      {orm::info<model::ParticionHorizontalSuperiorDefecto>(),
       2.0,
       3.0,
       6.0,
       {{"surfaceType", "Ceiling"}, {"id", "Surface_1"}, {"constructionIdRef", "ParticionHorizontalSuperiorDefecto_1"}},
       {"Azimuth=90", "Tilt=90", "Width=2.0", "Height=3.0", "CartesianPoint"},
       {{"10.0", "20.0", "30.0"}, {"12.0", "20.0", "30.0"}, {"12.0", "23.0", "30.0"}, {"10.0", "23.0", "30.0"}}},
      {orm::info<model::ParticionHorizontalInferiorDefecto>(),
       2.0,
       3.0,
       6.0,
       {{"surfaceType", "InteriorFloor"},
        {"id", "Surface_1"},
        {"constructionIdRef", "ParticionHorizontalInferiorDefecto_1"}},
       {"Azimuth=90", "Tilt=90", "Width=2.0", "Height=3.0", "CartesianPoint"},
       {{"10.0", "20.0", "30.0"}, {"10.0", "23.0", "30.0"}, {"12.0", "23.0", "30.0"}, {"12.0", "20.0", "30.0"}}},
      // A length and no height: no polygon for a known facade, nor its reference point.
      {orm::info<model::FachadaExteriorConocida>(),
       4.0,
       Value(),
       Value(),
       {{"surfaceType", "ExteriorWall"},
        {"id", "Surface_1"},
        {"constructionIdRef", "FachadaExteriorConocida_1"},
        {"exposedToSun", "true"}},
       {"Azimuth=180", "Tilt=90", "Width=4.0"},
       {}},
  };
  // Each case builds one element of the given class, writes its surface into a bare parent and
  // compares attributes, rectangle and polygon with the row. The trace names the class, since the
  // assertions are the same for every row.
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.clase.name());
    // The expected ids all end in `_1`, so each element has to be the first record of an emptied
    // store. Nothing kept from the previous turn is used after this.
    orm::Store::instance().clear();
    Model* r = c.clase.construct();
    r->set(Cerramiento::nombre, "E1");
    r->set(Cerramiento::longitud, c.longitud);
    r->set(Cerramiento::altura, c.altura);
    r->set(Cerramiento::superficie, c.superficie);
    // Not every class declares an orientation, hence the question before setting one. A value that
    // the class starts with is respected; only an empty one becomes "Sur", which gives the known
    // facade its azimuth of 180.
    if (r->cls().declares(Cerramiento::orientacion) && r->getOr(Cerramiento::orientacion, std::string()).empty())
      r->set(Cerramiento::orientacion, "Sur");
    Element padre("Campus");
    // The assertion stops the test when no surface is written, since the next line reads the first
    // child of `padre`. The fixed origin is built anew here so that every case starts from 10, 20,
    // 30.
    ASSERT_TRUE(gbxml::exportarSuperficieAGbXML(comoElemento(r), padre, origenFijo()));
    const Element& surface = padre.child(0);
    EXPECT_EQ(surface.attributes(), c.atributos);
    // Only the first child is looked at, so this checks that the name comes ahead of the geometry.
    EXPECT_EQ(hijos(surface).front(), "Name=E1");
    const Element& geometria = *hijo(surface, "RectangularGeometry");
    EXPECT_EQ(hijos(geometria), c.geometria);
    // The condition cannot hide a missing point: whether `CartesianPoint` is there was already
    // compared with the list of the case. This adds its coordinates, which are the first corner of
    // the polygon too.
    if (const Element* punto = hijo(geometria, "CartesianPoint")) {
      EXPECT_EQ(coordenadas(*punto), (std::vector<std::string>{"10.0", "20.0", "30.0"}));
    }
    // For a length without height or area, as in the known facade's row, both sides of this
    // comparison are empty lists.
    EXPECT_EQ(poligono(surface), c.poligono);
    // The writer leaves the element's dimensions as they were.
    EXPECT_EQ(r->value(Cerramiento::longitud), c.longitud);
    EXPECT_EQ(r->value(Cerramiento::altura), c.altura);
  }
}

TEST_F(GbXMLTest, AnElementWithoutNameOrZoneHasAnEmptyNameAndNoAdjacentSpace) {
  auto* r = orm::make<model::ParticionHorizontalSuperiorConocida>();
  Element padre("Campus");
  // Written with the default options, as there will be no coordinates to compare. The two lists
  // below are complete, so they also show that neither an adjacent space nor a polygon was added.
  gbxml::exportarSuperficieAGbXML(comoElemento(r), padre);
  EXPECT_EQ(hijos(padre.child(0)), (std::vector<std::string>{"Name", "RectangularGeometry"}));
  // No dimensions and no area: no sides, so neither polygon nor reference point.
  EXPECT_EQ(hijos(padre.child(0).child(1)), (std::vector<std::string>{"Azimuth=90", "Tilt=90"}));
}

// A class without a row is not an error: the writer returns false and leaves the parent as it was,
// so a caller can offer it any element and count the surfaces from the results.
TEST_F(GbXMLTest, ClassesWithoutARowWriteNoSurface) {
  for (const orm::ClassInfo* clase : {&orm::info<model::Medianera>(), &orm::info<model::SueloTerrenoConocido>()}) {
    Model* r = clase->construct();
    Element padre("Campus");
    EXPECT_FALSE(gbxml::exportarSuperficieAGbXML(comoElemento(r), padre));
    EXPECT_EQ(padre.childCount(), 0u);
  }
}

TEST_F(GbXMLTest, AFacadesOpeningsStandInARowAlongItsWall) {
  struct Caso {
    const char* orientacion;
    std::vector<std::array<double, 3>> primerHueco;
    // The x of the second opening's first corner for "Norte", and its y for "Este".
    double inicioSegundo;  // along the wall's axis
  };
  const Caso casos[] = {
      {"Norte", {{10.05, 20.0, 30.05}, {11.05, 20.0, 30.05}, {11.05, 20.0, 31.25}, {10.05, 20.0, 31.25}}, 11.1},
      {"Este", {{10.0, 20.05, 30.05}, {10.0, 21.05, 30.05}, {10.0, 21.05, 31.25}, {10.0, 20.05, 31.25}}, 21.1},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.orientacion);
    auto* f = orm::make<model::FachadaExteriorDefecto>({orm::arg(Cerramiento::nombre, "F1")});
    f->set(Cerramiento::orientacion, c.orientacion);
    f->set(Cerramiento::longitud, 8.0);
    f->set(Cerramiento::altura, 3.0);
    // Two openings of equal size, so that the start of the second shows the width of the first and
    // the gap between them.
    for (int k = 0; k < 2; ++k) {
      auto* h = orm::make<model::Hueco>();
      h->set(model::Hueco::longitud, 1.0);
      h->set(model::Hueco::altura, 1.2);
      // The link is set on the opening's side only; the facade is told nothing, and its writer
      // still has to find both.
      h->set(model::Hueco::cerramiento, f);
    }
    auto opciones = origenFijo();
    std::vector<std::array<gbxml::Punto, 4>> dibujados;
    // Takes the place of the openings' own writer: it receives the opening, the surface being
    // written and the opening's four corners, or null when it has no drawn size. The assertion
    // leaves only this callback when it fails, so the count is asserted again after the export.
    opciones.escribeHueco = [&](const Model&, Element& surface, const std::array<gbxml::Punto, 4>* v) {
      surface.append("Opening");
      ASSERT_NE(v, nullptr);
      // The corners are copied out, because the pointer belongs to the caller and is not relied
      // upon after the callback returns.
      dibujados.push_back(*v);
    };
    Element padre("Campus");
    gbxml::exportarSuperficieAGbXML(comoElemento(f), padre, opciones);
    // Both openings must have been drawn before the indices 0 and 1 are read below.
    ASSERT_EQ(dibujados.size(), 2u);
    // Compared with a tolerance: sums such as 10 + 0.05 + 1.0 + 0.05 are not exact in binary
    // floating point.
    for (std::size_t i = 0; i < 4; ++i) {
      EXPECT_NEAR(dibujados[0][i].x, c.primerHueco[i][0], 1e-9);
      EXPECT_NEAR(dibujados[0][i].y, c.primerHueco[i][1], 1e-9);
      EXPECT_NEAR(dibujados[0][i].z, c.primerHueco[i][2], 1e-9);
    }
    const double eje = std::string(c.orientacion) == "Norte" ? dibujados[1][0].x : dibujados[1][0].y;
    EXPECT_NEAR(eje, c.inicioSegundo, 1e-9);
    // Openings come after the rectangle and before the polygon.
    EXPECT_EQ(hijos(padre.child(0)),
              (std::vector<std::string>{"Name=F1", "RectangularGeometry", "Opening", "Opening", "PlanarGeometry"}));
    // Removes this turn's facade and openings before the next orientation is built. `f` is not
    // used after this.
    orm::Store::instance().clear();
  }
}

// Collects the diagnostics reported while it lives.
struct Avisos {
  // Declared before `antes` on purpose: members are built in order, so the list already exists
  // when the handler that appends to it is installed.
  std::vector<std::string> lineas;
  core::DiagnosticHandler antes;
  // `setDiagnosticHandler` returns the handler it replaces, which is kept for the destructor. The
  // new one captures `this`, so an instance must stay where it was built and not be copied.
  Avisos() : antes(core::setDiagnosticHandler([this](const std::string& l) { lineas.push_back(l); })) {}
  // Puts the earlier handler back even when a failed assertion leaves the test early; otherwise
  // later diagnostics would be sent to a destroyed list. Instances in nested scopes undo
  // themselves in the right order.
  ~Avisos() { core::setDiagnosticHandler(antes); }
};

// Without the sides of its shape an element has no corners: it is written without reference point
// and polygon, and the user is told which element lacks what.
TEST_F(GbXMLTest, AnElementWithoutCornersIsWrittenWithoutThemAndReported) {
  struct Caso {
    const orm::ClassInfo& clase;
    Value longitud, altura, superficie;
    std::vector<std::string> geometria;
    std::string aviso;  // empty: drawn, nothing reported
  };
  // The tail that each notice shares; `de` is its head. A case only spells out what is missing
  // between the two.
  const std::string sin = "; se escribe sin punto de referencia ni polígono";
  const std::string de = "No se pueden calcular las esquinas del cerramiento «E1»: ";
  // Three outcomes are covered. Without the sides and without an area to replace them, the
  // rectangle keeps the dimensions it has, the point is left out and a notice names what is
  // missing. A side of 0 is written as 0.0 and still named as missing. With an area and fewer than
  // two usable sides, the square is drawn: 12 gives 3.46410161514 for both sides, and 0 by 2.7
  // with an area of 54 gives 7.34846922835.
  const Caso casos[] = {
      {orm::info<model::FachadaExteriorDefecto>(),
       4.0,
       Value(),
       Value(),
       {"Azimuth=180", "Tilt=90", "Width=4.0"},
       de + "le falta la altura" + sin},
      {orm::info<model::FachadaExteriorDefecto>(),
       Value(),
       3.0,
       0.0,
       {"Azimuth=180", "Tilt=90", "Height=3.0"},
       de + "le faltan la longitud y la superficie" + sin},
      // Sides of 0 are written as they are (read back, no side would give the default facade an
      // area of 1 m²), and draw nothing.
      {orm::info<model::FachadaExteriorDefecto>(),
       0.0,
       0.0,
       Value(),
       {"Azimuth=180", "Tilt=90", "Width=0.0", "Height=0.0"},
       de + "le faltan la longitud, la altura y la superficie" + sin},
      {orm::info<model::SueloTerrenoEstimado>(),
       8.5,
       0.0,
       0.0,
       {"Tilt=0", "Width=8.5", "Height=0.0"},
       de + "le falta la altura" + sin},
      {orm::info<model::FachadaTerrenoDefecto>(),
       4.0,
       Value(),
       Value(),
       {"Azimuth=0", "Tilt=90", "Width=4.0"},
       de + "le falta la altura" + sin},
      {orm::info<model::CubiertaExteriorDefecto>(),
       Value(),
       Value(),
       Value(),
       {"Tilt=0"},
       de + "le faltan la longitud, la altura y la superficie" + sin},
      // Classes that draw their stored dimensions only: the area is not what they lack.
      {orm::info<model::CubiertaExteriorConocida>(),
       8.0,
       Value(),
       Value(),
       {"Tilt=0", "Width=8.0"},
       de + "le falta la altura" + sin},
      {orm::info<model::FachadaExteriorConocida>(),
       Value(),
       3.0,
       Value(),
       {"Azimuth=180", "Tilt=90", "Height=3.0"},
       de + "le falta la longitud" + sin},
      // The area's square: drawn, nothing to report.
      {orm::info<model::FachadaExteriorDefecto>(),
       Value(),
       Value(),
       9.0,
       {"Azimuth=180", "Tilt=90", "Width=3.0", "Height=3.0", "CartesianPoint"},
       ""},
      // One side beside an area is no area (a host row reads the area given): the square of the
      // area is written and drawn, whichever side the element holds and however its class draws.
      {orm::info<model::FachadaExteriorDefecto>(),
       Value(),
       3.0,
       12.0,
       {"Azimuth=180", "Tilt=90", "Width=3.46410161514", "Height=3.46410161514", "CartesianPoint"},
       ""},
      {orm::info<model::FachadaExteriorEstimada>(),
       4.0,
       Value(),
       12.0,
       {"Azimuth=180", "Tilt=90", "Width=3.46410161514", "Height=3.46410161514", "CartesianPoint"},
       ""},
      {orm::info<model::FachadaTerrenoDefecto>(),
       4.0,
       Value(),
       10.0,
       {"Azimuth=0", "Tilt=90", "Width=3.16227766017", "Height=3.16227766017", "CartesianPoint"},
       ""},
      {orm::info<model::CubiertaExteriorConocida>(),
       8.0,
       Value(),
       40.0,
       {"Tilt=0", "Width=6.32455532034", "Height=6.32455532034", "CartesianPoint"},
       ""},
      {orm::info<model::FachadaExteriorConocida>(),
       Value(),
       3.0,
       12.0,
       {"Azimuth=180", "Tilt=90", "Width=3.46410161514", "Height=3.46410161514", "CartesianPoint"},
       ""},
      {orm::info<model::FachadaExteriorConocida>(),
       0.0,
       2.7,
       54.0,
       {"Azimuth=180", "Tilt=90", "Width=7.34846922835", "Height=7.34846922835", "CartesianPoint"},
       ""},
  };
  for (const Caso& c : casos) {
    // The same class appears in several rows, so its name does not identify the case; the last
    // entry of the expected geometry is added to tell them apart.
    SCOPED_TRACE(std::string(c.clase.name()) + " " + c.geometria.back());
    orm::Store::instance().clear();
    Model* r = c.clase.construct();
    r->set(Cerramiento::nombre, "E1");
    r->set(Cerramiento::longitud, c.longitud);
    r->set(Cerramiento::altura, c.altura);
    r->set(Cerramiento::superficie, c.superficie);
    // Set whatever the class starts with, unlike in the table test above. The wall against the
    // ground is nevertheless expected with an azimuth of 0, not the 180 of "Sur".
    if (r->cls().declares(Cerramiento::orientacion)) r->set(Cerramiento::orientacion, "Sur");
    // Installed once the element is filled in, so that only what the writer reports is collected,
    // and inside the loop, so that each case starts from an empty list.
    Avisos avisos;
    Element padre("Campus");
    ASSERT_TRUE(gbxml::exportarSuperficieAGbXML(comoElemento(r), padre, origenFijo()));
    EXPECT_EQ(hijos(*hijo(padre.child(0), "RectangularGeometry")), c.geometria);
    // The polygon is there exactly when the case expects no notice: an element is either drawn or
    // reported, never both and never neither.
    EXPECT_EQ(hijo(padre.child(0), "PlanarGeometry") != nullptr, c.aviso.empty());
    // The whole list is compared, so a second notice for the same element fails as much as a
    // missing one.
    EXPECT_EQ(avisos.lineas, c.aviso.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.aviso});
    // Without coordinates asked for, nothing is left out and nothing reported.
    avisos.lineas.clear();
    // This second export adds another surface to the same parent, which does no harm because only
    // the diagnostics are looked at from here on.
    gbxml::OpcionesSuperficie sinCoordenadas;
    sinCoordenadas.ponCoordenadasAleatorias = false;
    gbxml::exportarSuperficieAGbXML(comoElemento(r), padre, sinCoordenadas);
    EXPECT_EQ(avisos.lineas, std::vector<std::string>{});
  }
}

// What is left out keeps the document valid: a surface without corners and an opening without
// size inside it.
TEST_F(GbXMLTest, ASurfaceWithoutCornersStaysValid) {
  // Surfaces go into the campus while constructions and window types go into the root. The schema
  // checks references between them, so each facade needs its construction and the opening its
  // window type before the document is validated.
  DocumentoGbXML doc;
  // The schema asks a campus for four surfaces at least.
  std::vector<Model*> fachadas;
  for (const char* nombre : {"F1", "F2", "F3", "F4"}) {
    auto* f = orm::make<model::FachadaExteriorDefecto>({orm::arg(Cerramiento::nombre, nombre)});
    f->set(Cerramiento::orientacion, "Oeste");
    // A length with neither height nor area: each of the four facades lacks its corners.
    f->set(Cerramiento::longitud, 4.0);
    fachadas.push_back(f);
  }
  auto* h = orm::make<model::HuecoConocido>({orm::arg(model::Hueco::nombre, "H1")});
  // The opening receives a length and no height, so it has no drawn size either. It hangs from the
  // first facade only.
  h->set(model::Hueco::longitud, 1.0);
  h->set(model::Hueco::porcMarco, 25.0);
  h->set(model::Hueco::UvidrioConocido, 2.8);
  h->set(model::Hueco::GvidrioConocido, 0.62);
  h->set(model::Hueco::UmarcoConocido, 1.8);
  h->set(model::Hueco::cerramiento, fachadas[0]);
  Avisos avisos;
  for (Model* f : fachadas) {
    // Both writers are called for each facade: the surface names its construction by id, and the
    // construction with that id is added to the root.
    ASSERT_TRUE(gbxml::exportarSuperficieAGbXML(comoElemento(f), *doc.campus));
    model::cerramientos::exportarConstruccionAGbXML(comoElemento(f), 1.2, doc.raiz);
  }
  model::huecos_documentos::exportarTipoVentanaAGbXML(*h, doc.raiz);
  // One notice for each of the four facades and one for the opening.
  EXPECT_EQ(avisos.lineas.size(), 5u);
  const std::string texto = core::xml::serialize(doc.raiz);
  // Searching the whole text covers reference points and polygon corners at once, of the surfaces
  // and of the opening, since both are written as `CartesianPoint`.
  EXPECT_EQ(texto.find("CartesianPoint"), std::string::npos) << texto;
  EXPECT_EQ(erroresEsquemaGbXML(texto), std::vector<std::string>{}) << texto;
}

// An opening without length, height or multiplier has no drawn size: it is written without
// corners, takes no room in the row, and is reported; the facade keeps its polygon.
TEST_F(GbXMLTest, AnOpeningWithoutSizeIsWrittenWithoutCornersAndReported) {
  // `falta` refers to the column that will be emptied, so the same body serves for the three data;
  // `dato` is how the notice names it, article included.
  struct Caso {
    const model::Hueco::H::Real& falta;
    std::string dato;
  };
  const Caso casos[] = {{model::Hueco::longitud, "la longitud"},
                        {model::Hueco::altura, "la altura"},
                        {model::Hueco::multiplicador, "el multiplicador"}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.dato);
    orm::Store::instance().clear();
    auto* f = orm::make<model::FachadaExteriorDefecto>({orm::arg(Cerramiento::nombre, "F1")});
    f->set(Cerramiento::orientacion, "Norte");
    f->set(Cerramiento::longitud, 8.0);
    f->set(Cerramiento::altura, 3.0);
    std::vector<model::Hueco*> huecos;
    // Three openings, with the incomplete one in the middle: only then can the position of the
    // next one show whether it took up room.
    for (const char* nombre : {"H1", "H2", "H3"}) {
      auto* h = orm::make<model::HuecoConocido>({orm::arg(model::Hueco::nombre, nombre)});
      h->set(model::Hueco::longitud, 1.0);
      h->set(model::Hueco::altura, 1.2);
      h->set(model::Hueco::cerramiento, f);
      huecos.push_back(h);
    }
    // Empties one datum of "H2". The multiplier was not set by the test, so for that case this
    // removes the value the class itself gives.
    huecos[1]->set(c.falta, Value());

    // The row: the third opening starts where the second would have.
    auto opciones = origenFijo();
    // The pointers are kept only to see which are null. They are not dereferenced after the
    // export; the coordinate needed is read inside the callback, while the corners are still
    // there.
    std::vector<const std::array<gbxml::Punto, 4>*> dibujados;
    std::vector<double> inicios;
    opciones.escribeHueco = [&](const Model&, Element&, const std::array<gbxml::Punto, 4>* v) {
      dibujados.push_back(v);
      if (v) inicios.push_back((*v)[0].x);
    };
    Avisos avisos;
    Element padre("Campus");
    gbxml::exportarSuperficieAGbXML(comoElemento(f), padre, opciones);
    // The callback is also called for the opening without size, with a null pointer, so a writer
    // can still put it in the document.
    ASSERT_EQ(dibujados.size(), 3u);
    EXPECT_EQ(dibujados[1], nullptr);
    ASSERT_EQ(inicios.size(), 2u);
    EXPECT_NEAR(inicios[0], 10.05, 1e-9);
    // 10.05 + 1.0 + 0.05: the place next to "H1", as if "H2" did not exist. Had it kept its room,
    // "H3" would start beyond it.
    EXPECT_NEAR(inicios[1], 11.1, 1e-9);
    EXPECT_NE(hijo(padre.child(0), "PlanarGeometry"), nullptr);
    const std::vector<std::string> aviso{
        "No se pueden calcular las esquinas del hueco «H2» del cerramiento «F1»: le falta " + c.dato +
        "; se escribe sin punto de referencia ni polígono"};
    EXPECT_EQ(avisos.lineas, aviso);

    // By the openings' own writer: the second `Opening` has neither point nor polygon.
    avisos.lineas.clear();
    Element otro("Campus");
    // Default options this time, so no callback replaces the openings' own writer. The notice must
    // be the same again, whichever of the two writes the opening.
    gbxml::exportarSuperficieAGbXML(comoElemento(f), otro);
    EXPECT_EQ(avisos.lineas, aviso);
    std::vector<std::string> conPoligono;
    for (std::size_t i = 0; i < otro.child(0).childCount(); ++i) {
      const Element& o = otro.child(0).child(i);
      if (o.tag() != "Opening") continue;
      const bool punto = hijo(*hijo(o, "RectangularGeometry"), "CartesianPoint") != nullptr;
      // An opening counts as drawn only with both its reference point and its polygon, so one that
      // had just one of them would appear without the mark and fail the comparison.
      conPoligono.push_back(hijos(o).front() + (punto && hijo(o, "PlanarGeometry") ? " dibujado" : ""));
    }
    EXPECT_EQ(conPoligono, (std::vector<std::string>{"Name=H1 dibujado", "Name=H2", "Name=H3 dibujado"}));
  }
}

// An opening's corners are drawn with the square root of its multiplier: a negative one (a host
// file may hold it, its bound refuses it) is refused naming the opening, not written as «nan».
TEST_F(GbXMLTest, AnOpeningOfNegativeMultiplierIsRefusedNamingIt) {
  auto* f = orm::make<model::FachadaExteriorDefecto>({orm::arg(Cerramiento::nombre, "F1")});
  f->set(Cerramiento::orientacion, "Norte");
  f->set(Cerramiento::longitud, 8.0);
  f->set(Cerramiento::altura, 3.0);
  auto* h = orm::make<model::HuecoConocido>({orm::arg(model::Hueco::nombre, "Ventana Sur 1")});
  h->set(model::Hueco::longitud, 1.0);
  h->set(model::Hueco::altura, 1.2);
  // The record takes the negative value without complaint; the refusal is expected from the
  // export, further down.
  h->set(model::Hueco::multiplicador, -1.0);
  h->set(model::Hueco::cerramiento, f);
  Element padre("Campus");
  EXPECT_TRUE(fallaCon([&] { gbxml::exportarSuperficieAGbXML(comoElemento(f), padre); }, core::ErrorKind::UserData,
                       "No se puede escribir el hueco «Ventana Sur 1»: el multiplicador es negativo: -1.0"));
}

// Lacking sides is only reported and the surface is still written, but an unknown orientation
// stops the export with a user data error that names the element and the value. The record itself
// accepts "Arriba", so the writer is where it is detected.
TEST_F(GbXMLTest, AFacadeWhoseOrientationIsNoneOfTheEightIsReported) {
  auto* f = orm::make<model::FachadaExteriorEstimada>({orm::arg(Cerramiento::nombre, "F1")});
  f->set(Cerramiento::orientacion, "Arriba");
  Element padre("Campus");
  EXPECT_TRUE(fallaCon([&] { gbxml::exportarSuperficieAGbXML(comoElemento(f), padre); }, core::ErrorKind::UserData,
                       "La orientación «Arriba» del cerramiento «F1» no es una de las ocho de la rosa de los vientos"));
}

// The three forms of an element's construction.
TEST_F(GbXMLTest, AnElementsConstructionInItsThreeForms) {
  // A known facade with its mass and no layers: the form that gives a name with "U and Mass" and
  // the U-value.
  auto* conocida = orm::make<model::FachadaExteriorConocida>({orm::arg(Cerramiento::nombre, "F1")});
  conocida->set(model::Cerramiento::masaM2Conocida, 200.0);
  auto* s = orm::make<model::SistemaConstructivo>({orm::arg(model::SistemaConstructivo::nombre, "Muro 1")});
  auto* m = orm::make<model::Material>({orm::arg(model::Material::nombre, "Ladrillo & mortero")});
  // The same material goes in twice because a construction may repeat a layer: two `LayerId` with
  // the same reference are expected, not one.
  s->incorporaMaterial(m);
  s->incorporaMaterial(m);
  auto* capas = orm::make<model::FachadaExteriorConocida>();
  // The layered form of a known facade takes both this flag and a constructive system. The element
  // has no name, which does not matter here, as the construction is named after the system.
  capas->set(Cerramiento::definidoPorCapas, true);
  capas->set(model::Cerramiento::sistemaConstructivo, s);
  // A default-mode element read with layers keeps them as a plain attribute: it is described.
  auto* defecto = orm::make<model::FachadaExteriorDefecto>({orm::arg(Cerramiento::nombre, "F3")});
  defecto->set(model::Cerramiento::sistemaConstructivo, s);
  // With layers and a mass present, neither may decide the form: a default-mode element is
  // described by its mode.
  defecto->set(model::Cerramiento::masaM2Conocida, 200.0);

  Element raiz("gbXML");
  // 0.125 has three decimals so that a shortened value would show. Compare the described form
  // below, where 1/3 is written as 0.33.
  model::cerramientos::exportarConstruccionAGbXML(comoElemento(conocida), 0.125, raiz);
  // The U of 0.5 given here does not reach the document: a construction by layers holds its name
  // and its layers and nothing else.
  model::cerramientos::exportarConstruccionAGbXML(comoElemento(capas), 0.5, raiz);
  model::cerramientos::exportarConstruccionAGbXML(comoElemento(defecto), 1.0 / 3.0, raiz);
  model::cerramientos::exportarConstruccionAGbXML(comoElemento(orm::make<model::SueloTerrenoEstimado>()), std::nullopt,
                                                  raiz);
  ASSERT_EQ(raiz.childCount(), 4u);
  const std::string idC = std::to_string(conocida->id());
  // Class name and record id, the same form as the `constructionIdRef` of the surfaces, which is
  // what ties the two together.
  EXPECT_EQ(raiz.child(0).attribute("id"), "FachadaExteriorConocida_" + idC);
  // A known U is the element's own datum, written whole: its reader takes it back as it was.
  EXPECT_EQ(hijos(raiz.child(0)), (std::vector<std::string>{"Name=Defined by U and Mass " + idC, "U-value=0.125"}));
  const std::string capa = model::biblioteca::idCapa(*m);
  // The layer's id comes from the material's record id, not from its name, which here contains
  // spaces and an ampersand.
  EXPECT_EQ(capa, "Layer_Material" + std::to_string(m->id()));
  EXPECT_EQ(hijos(raiz.child(1)), (std::vector<std::string>{"Name=Muro 1", "LayerId", "LayerId"}));
  EXPECT_EQ(raiz.child(1).child(1).attribute("layerIdRef"), capa);
  EXPECT_EQ(hijos(raiz.child(2)),
            (std::vector<std::string>{"Name=Default F3 construction for Tarvo " + std::to_string(defecto->id()),
                                      "U-value=0.33"}));
  // Without a U the schema lets the element go without one.
  EXPECT_EQ(hijos(raiz.child(3)).size(), 1u);
  // A known partition's own mass counts as the known mode's.
  auto* particion = orm::make<model::ParticionInteriorVerticalConocida>();
  // Only the mass is set, which is enough to choose the form with "U and Mass".
  particion->set(model::Cerramiento::masaM2Conocida, 90.0);
  model::cerramientos::exportarConstruccionAGbXML(comoElemento(particion), 2.0, raiz);
  EXPECT_EQ(hijos(raiz.child(4)),
            (std::vector<std::string>{"Name=Defined by U and Mass " + std::to_string(particion->id()), "U-value=2.0"}));
  EXPECT_EQ(orm::make<model::SueloTerrenoEstimado>()->descripcionModo(), "Estimated");
  EXPECT_EQ(orm::make<model::FachadaExteriorEstimada>()->descripcionModo(), "Known");
}

// Surfaces of every class with a row, their constructions and the layers they name, in a minimal
// document, satisfy the schema: ids, references between them and every number.
TEST_F(GbXMLTest, SurfacesConstructionsAndLayersValidateAgainstTheSchema) {
  DocumentoGbXML doc;
  auto* proyecto = orm::make<model::Proyecto>();
  proyecto->set(model::Proyecto::alturaMediaLibre, 2.5);
  auto* zona =
      orm::make<model::Zona>({orm::arg(model::Zona::nombre, "Planta_1"), orm::arg(model::Zona::superficie, 80.0)});
  zona->set(model::Zona::proyecto, proyecto);
  // The zone is written twice: into the building here and, with a second argument of false, into
  // the root at the end. The surfaces that belong to the zone need it in the document.
  zona->exportarAGbXML(*doc.building);

  auto* s = orm::make<model::SistemaConstructivo>({orm::arg(model::SistemaConstructivo::nombre, "Muro 1")});
  std::vector<model::Material*> materiales;
  for (const char* nombre : {"Ladrillo perforado 1/2 pie", "EPS 0,04"}) {
    // A thickness the general number form would write with an exponent.
    auto* m = orm::make<model::Material>(
        {orm::arg(model::Material::nombre, nombre), orm::arg(model::Material::espesor, 0.00001),
         orm::arg(model::Material::conductividad, 0.04), orm::arg(model::Material::densidad, 30.0)});
    s->incorporaMaterial(m);
    materiales.push_back(m);
  }

  std::vector<Model*> elementos;
  // The order counts: below, index 0 receives the opening and index 1 the layers. Classes without
  // a row are left out, because the number of surfaces written is checked.
  const orm::ClassInfo* clases[] = {&orm::info<model::FachadaExteriorDefecto>(),
                                    &orm::info<model::FachadaExteriorConocida>(),
                                    &orm::info<model::FachadaTerrenoEstimada>(),
                                    &orm::info<model::CubiertaExteriorEstimada>(),
                                    &orm::info<model::SueloExteriorDefecto>(),
                                    &orm::info<model::SueloTerrenoEstimado>(),
                                    &orm::info<model::ParticionInteriorVerticalConocida>(),
                                    &orm::info<model::ParticionHorizontalInferiorEstimada>(),
                                    &orm::info<model::FachadaExteriorEstimada>(),
                                    &orm::info<model::FachadaTerrenoDefecto>(),
                                    &orm::info<model::FachadaTerrenoConocida>(),
                                    &orm::info<model::CubiertaTerrenoDefecto>(),
                                    &orm::info<model::CubiertaTerrenoConocida>()};
  int k = 0;
  for (const orm::ClassInfo* clase : clases) {
    Model* r = clase->construct();
    // `k` is raised inside this expression, so the next lines already see the new number: the
    // first element is "Elemento 1", with an area of 0.00001.
    r->set(Cerramiento::nombre, "Elemento " + std::to_string(++k));
    // Areas this small, without sides, give sides and coordinates from very small numbers, which
    // puts the decimal form to the test in every surface.
    r->set(Cerramiento::superficie, 0.00001 * k);
    if (r->cls().declares(Cerramiento::orientacion) && r->getOr(Cerramiento::orientacion, std::string()).empty())
      r->set(Cerramiento::orientacion, "SE");
    // Odd elements have a zone and even ones have none, so the document validates surfaces with
    // and without an adjacent space.
    if (k % 2) r->set(Cerramiento::zona, zona);
    elementos.push_back(r);
  }
  // Index 1 is the known facade. It is the one element built by layers, so the layers and
  // materials written below are there for its references.
  elementos[1]->set(Cerramiento::definidoPorCapas, true);
  elementos[1]->set(model::Cerramiento::sistemaConstructivo, s);
  // An opening of the facade, written inside its surface by the openings' own writer.
  auto* hueco = orm::make<model::HuecoConocido>(
      {orm::arg(model::Hueco::nombre, "Ventana"), orm::arg(model::Hueco::longitud, 1.2),
       orm::arg(model::Hueco::altura, 1.5), orm::arg(model::Hueco::cerramiento, elementos[0]),
       orm::arg(model::Hueco::proyecto, proyecto)});
  hueco->set(model::Hueco::superficie, 1.8);
  hueco->set(model::Hueco::porcMarco, 25.0);
  hueco->set(model::Hueco::UvidrioConocido, 2.8);
  hueco->set(model::Hueco::GvidrioConocido, 0.62);
  hueco->set(model::Hueco::UmarcoConocido, 1.8);

  gbxml::OpcionesSuperficie opciones;
  int escritas = 0;
  // The writer returns whether it wrote a surface, and each true adds 1: the total of 13 says that
  // every class in the list has a row.
  for (Model* r : elementos) escritas += gbxml::exportarSuperficieAGbXML(comoElemento(r), *doc.campus, opciones);
  EXPECT_EQ(escritas, 13);
  // A U that the general format would write as 1.2345e-05, an exponent that the schema's decimals
  // do not accept.
  for (Model* r : elementos) model::cerramientos::exportarConstruccionAGbXML(comoElemento(r), 0.000012345, doc.raiz);
  // The layers and the materials they name, by the library's own writers.
  for (model::Material* m : materiales) model::biblioteca::exportarCapaAGbXML(*m, doc.raiz);
  // The layers name materials by id, so writing the layers alone would leave references that point
  // to nothing.
  for (model::Material* m : materiales) m->exportarAGbXML(doc.raiz);
  model::huecos_documentos::exportarTipoVentanaAGbXML(*hueco, doc.raiz);
  zona->exportarAGbXML(doc.raiz, false);

  const std::string texto = core::xml::serialize(doc.raiz);
  EXPECT_EQ(erroresEsquemaGbXML(texto), std::vector<std::string>{}) << texto;
  // One opening, inside the first surface, naming its window type.
  const std::size_t opening = texto.find("<Opening ");
  ASSERT_NE(opening, std::string::npos);
  EXPECT_EQ(texto.find("<Opening ", opening + 1), std::string::npos);
  // The opening lies after the start of the first surface and, by the next line, before the start
  // of the second, which places it inside the first one. The space in the searched text keeps it
  // from matching a longer tag.
  EXPECT_LT(texto.find("<Surface "), opening);
  EXPECT_GT(texto.find("<Surface ", texto.find("<Surface ") + 1), opening);
  EXPECT_NE(texto.find("Window_" + std::to_string(hueco->id()), opening), std::string::npos);
  // What the schema refuses is caught: an exponent in a decimal, a layer named by a material's name.
  for (auto [de, a] : {std::pair{std::string("0.00001"), std::string("1e-05")},
                       std::pair{model::biblioteca::idCapa(*materiales[0]), std::string("Ladrillo perforado")}}) {
    // Each change is made on a fresh copy of the valid text, so that a failure has a single cause.
    std::string malo = texto;
    // Only the first appearance is replaced. It must exist: `replace` throws when `find` has
    // returned `npos`.
    malo.replace(malo.find(de), de.size(), a);
    EXPECT_FALSE(erroresEsquemaGbXML(malo).empty()) << a;
  }
}

// What the writers put in the gbXML document reads back through the element reader: the surface's
// zone, geometry and orientation, and the layers its construction names.
TEST_F(GbXMLTest, AnElementWrittenReadsBack) {
  DocumentoGbXML doc;
  auto* proyecto = orm::make<model::Proyecto>();
  proyecto->set(model::Proyecto::alturaMediaLibre, 2.5);
  auto* zona =
      orm::make<model::Zona>({orm::arg(model::Zona::nombre, "Planta_1"), orm::arg(model::Zona::superficie, 80.0)});
  zona->set(model::Zona::proyecto, proyecto);
  zona->exportarAGbXML(*doc.building);
  auto* s = orm::make<model::SistemaConstructivo>({orm::arg(model::SistemaConstructivo::nombre, "Muro 1")});
  std::vector<model::Material*> materiales;
  for (const char* nombre : {"Ladrillo perforado", "Enlucido de yeso"}) {
    auto* m = orm::make<model::Material>(
        {orm::arg(model::Material::nombre, nombre), orm::arg(model::Material::espesor, 0.115)});
    s->incorporaMaterial(m);
    materiales.push_back(m);
  }
  auto* f = orm::make<model::FachadaExteriorConocida>({orm::arg(Cerramiento::nombre, "Fachada sur")});
  // The area is not set: the reader has to work it out from the width and height written.
  f->set(Cerramiento::orientacion, "SO");
  f->set(Cerramiento::longitud, 6.5);
  f->set(Cerramiento::altura, 2.75);
  f->set(Cerramiento::zona, zona);
  f->set(Cerramiento::definidoPorCapas, true);
  f->set(model::Cerramiento::sistemaConstructivo, s);

  gbxml::exportarSuperficieAGbXML(comoElemento(f), *doc.campus);
  // No U is given, as the construction is described by its layers.
  model::cerramientos::exportarConstruccionAGbXML(comoElemento(f), std::nullopt, doc.raiz);
  for (model::Material* m : materiales) model::biblioteca::exportarCapaAGbXML(*m, doc.raiz);
  Element quenta("Quenta", {{"xmlns", std::string(model::kNamespaceQuenta)}});
  // The materials are written by hand into both documents under one id, which is the one the
  // layers refer to. The gbXML one holds the physical values and the other the group, so the id is
  // what joins the two halves.
  for (model::Material* m : materiales) {
    const std::string id = model::biblioteca::idMaterial(*m);
    Element& g = doc.raiz.append("Material", {{"id", id}});
    g.append("Thickness", {{"unit", "Meters"}}).setText("0.115");
    g.append("Conductivity", {{"unit", "WPerMeterK"}}).setText("0.5");
    g.append("Density", {{"unit", "KgPerCubicM"}}).setText("1000.0");
    quenta.append("Material", {{"id", id}}).append("Group").setText("Fábricas");
  }
  // Going through text and back makes the reader work on what a file would hold, and not on the
  // tree the writers built.
  const Element gbxmlLeido = core::xml::parse(core::xml::serialize(doc.raiz));
  const Element quentaLeido = core::xml::parse(core::xml::serialize(quenta));

  // A second project with its own zone, which shares only the name with the first. The original is
  // still in the store, so this tells whether the reader looks for the zone in the project it
  // imports into.
  auto* otro = orm::make<model::Proyecto>();
  auto* otraZona = orm::make<model::Zona>({orm::arg(model::Zona::nombre, "Planta_1")});
  otraZona->set(model::Zona::proyecto, otro);
  model::ContextoImportacion ctx(gbxmlLeido, quentaLeido, otro);
  // The first child of the root is the campus, where the surface was written.
  const Element& surface =
      *model::documentos::hijo(gbxmlLeido.child(0), std::string(model::kNamespaceGbXML), "Surface");
  Model& r = model::cerramientos::leeCerramiento(ctx, orm::info<model::FachadaExteriorConocida>(), surface, false);
  EXPECT_EQ(r.get(Cerramiento::nombre), "Fachada sur");
  EXPECT_EQ(r.get(Cerramiento::orientacion), "SO");
  // 6.5 by 2.75 is 17.875. The three numbers are exact in binary, so plain equality is enough.
  EXPECT_EQ(r.get(Cerramiento::superficie), 6.5 * 2.75);
  EXPECT_EQ(r.parent(Cerramiento::zona), otraZona);
  const model::SistemaConstructivo* leida = model::cerramientos::sistemaConstructivoDe(comoElemento(&r));
  ASSERT_NE(leida, nullptr);
  EXPECT_EQ(leida->get(model::SistemaConstructivo::nombre), "Muro 1");
  const Value capas = leida->materiales();
  // Asserted before indexing. The order is part of the check: layer `k` must be the material that
  // was added in position `k`.
  ASSERT_EQ(capas.list().size(), 2u);
  for (std::size_t k = 0; k < 2; ++k) {
    const Model& m = *static_cast<Model*>(capas.list()[k].record());
    EXPECT_EQ(m.get(model::Material::nombre), materiales[k]->get(model::Material::nombre));
    EXPECT_EQ(m.get(model::Material::espesor), 0.115);
  }
}

}  // namespace
}  // namespace modeltest
