// The project's envelope from its host arrays, one step per host list: zones, shading patterns,
// constructions and opaque elements, openings, thermal bridges.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/encoding.hpp"
#include "core/numtext.hpp"
#include "error_esperado.hpp"
#include "model/construcciones/biblioteca.hpp"
#include "model/construcciones/sistema_constructivo.hpp"
#include "model/envolvente/cerramiento.hpp"
#include "model/envolvente/huecos.hpp"
#include "model/envolvente/puentes_termicos.hpp"
#include "model/proyecto/proyecto.hpp"
#include "model/proyecto/tarvo.hpp"
#include "model/proyecto/zonas.hpp"
#include "model_fixture.hpp"
#include "support/estado_registro.hpp"
#include "tarvo/host.hpp"
#include "tarvo/huecos_tarvo.hpp"
#include "tarvo/standin/envolvente.hpp"
#include "tarvo/standin/muestra.hpp"

namespace modeltest {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using model::Proyecto;
using model::Tarvo;

// A host text in the host's code page.
Value b(const char* texto) { return Value::bytes(core::encodeCp1252(texto)); }

// Counts through the class and not through a project, so a record that was made and then left
// without a project still shows in the number.
std::size_t cuantos(const orm::ClassInfo& c) { return c.objects().all()->size(); }

// How many records of every class an envelope step may make there are, and the project as it is.
std::string estado(const Proyecto& p) {
  // The failure tests take this text before and after a step and compare the two, so whatever a
  // failed step leaves behind shows as a difference. The counts add the records that cannot be
  // reached from the project.
  std::string texto = nvtest::estadoCompleto(p) + "\n";
  // A class that a step starts to make belongs in this list too, or its leftovers would go
  // uncounted.
  for (const orm::ClassInfo* c :
       {&orm::info<model::Zona>(), &orm::info<model::PatronSombra>(), &orm::info<model::PoligonoSombra>(),
        &orm::info<model::SistemaConstructivo>(), &orm::info<model::Material>(), &orm::info<model::GrupoMaterial>(),
        &orm::info<model::Cerramiento>(), &orm::info<model::Hueco>(), &orm::info<model::PuenteTermico>()})
    texto += c->name() + "=" + std::to_string(cuantos(*c)) + " ";
  return texto;
}

// Gives each test a new project whose host lists it fills through lista() before calling the
// import steps. The steps read those lists from the project's own Tarvo, so filling one is all the
// preparation a step needs.
class EnvolventeTarvoTest : public ModelTest {
 protected:
  void SetUp() override {
    // The base fixture goes first, so the project is made in the state that it prepares.
    ModelTest::SetUp();
    proyecto = orm::make<Proyecto>();
  }

  // Follows the pointer at each call: a test that points proyecto at another project makes t() and
  // lista() work on that one.
  Tarvo& t() { return proyecto->tarvo(); }
  // Replaces one host list whole and appends nothing. Position 0 holds the opaque elements, 1 the
  // openings, 2 the thermal bridges and 3 the zones; the position must already exist, since at()
  // does not make it.
  void lista(std::size_t posicion, core::List items) {
    t().value(Tarvo::datosEnvolvente).list().at(posicion) = Value::makeList(std::move(items));
  }

  // Name and root go in as host bytes, so the step has to decode them. A root of "Edificio Objeto"
  // stands for the building and gives a Zona; the name of another zone gives a Subzona.
  static Value zonaTarvo(const char* nombre, const char* raiz, Value superficie = "10") {
    core::ObjectPtr o = tarvo::host().nuevaZonaTarvo();
    o->set("nombre", b(nombre));
    o->set("superficie", superficie);
    o->set("raiz", b(raiz));
    return Value(o);
  }

  // "<class> <name>" of each record of the list, in order.
  template <class T>
  static std::vector<std::string> nombres(const std::vector<T*>& registros) {
    // className() is asked of the record itself, so a list of a base type shows the derived
    // classes: a list of Zona can give "Subzona B". hostText reads bytes and text alike, so this
    // result does not prove that a name was decoded.
    std::vector<std::string> out;
    for (const T* r : registros) out.push_back(std::string(r->className()) + " " + core::hostText(r->value(T::nombre)));
    return out;
  }

  // Set anew for each test by SetUp; one test swaps it for a second project for a while and then
  // puts it back.
  Proyecto* proyecto = nullptr;
};

// --- zones ---

struct CasoZonas {
  // Also the source of the test's name, so two cases must still differ once their spaces and
  // punctuation have become underscores.
  const char* nombre;
  std::vector<std::pair<const char*, const char*>> zonas;  // name, root
  // Only a subzone has the third part: "Zona A", but "Subzona B A".
  std::vector<std::string> hechas;                          // "<class> <name> <root>" in list order
};

// GoogleTest finds this by its name and uses it to show the case; without it a failure would print
// the struct's raw bytes.
void PrintTo(const CasoZonas& c, std::ostream* os) { *os << c.nombre; }

class ZonasTarvo : public EnvolventeTarvoTest, public ::testing::WithParamInterface<CasoZonas> {};

TEST_P(ZonasTarvo, OneZonePerNameWithItsRootsMadeOnDemand) {
  const CasoZonas& caso = GetParam();
  core::List zonas;
  for (const auto& [nombre, raiz] : caso.zonas) zonas.push_back(zonaTarvo(nombre, raiz));
  lista(3, zonas);
  proyecto->importarDeTarvoZonas();
  std::vector<std::string> hechas;
  // The expected order is the one in which zones joined the project, which is not the host's order
  // when a root is made on demand.
  for (const model::Zona* z : proyecto->related(Proyecto::zonas)) {
    const Value nombre = z->value(model::Zona::nombre);
    // Names are the characters the host's texts stand for.
    EXPECT_TRUE(nombre.isText()) << core::toRepr(nombre);
    std::string texto = std::string(z->className()) + " " + core::hostText(nombre);
    // Only a subzone has a root. Its name is read through the link to the root's record, so a
    // subzone joined to the wrong zone would show here.
    if (const auto* s = dynamic_cast<const model::Subzona*>(z))
      texto += " " + core::hostText(s->at(model::Subzona::zonaRaiz).value(model::Zona::nombre));
    hechas.push_back(texto);
  }
  // Compares the whole list, so a zone too many, one missing or one out of place fails as well as
  // a wrong root.
  EXPECT_EQ(hechas, caso.hechas);
}

// In the bottom-up case entry C finds no zone B, so B is made, which in turn makes A; the list is
// then C, B, A and the entries of B and A add nothing. In the repeated name the second A has a
// root X that no entry bears, and still causes no error, because the entry is skipped for its name
// before its root matters.
INSTANTIATE_TEST_SUITE_P(
    Proyecto, ZonasTarvo,
    ::testing::Values(
        CasoZonas{"root first", {{"A", "Edificio Objeto"}, {"B", "A"}}, {"Zona A", "Subzona B A"}},
        // The subzone makes its root, whose own entry is then skipped; the root joins the list after it.
        CasoZonas{"root last", {{"B", "A"}, {"A", "Edificio Objeto"}}, {"Subzona B A", "Zona A"}},
        CasoZonas{"three levels bottom-up",
                  {{"C", "B"}, {"B", "A"}, {"A", "Edificio Objeto"}},
                  {"Subzona C B", "Subzona B A", "Zona A"}},
        CasoZonas{"a name twice: the first", {{"A", "Edificio Objeto"}, {"A", "X"}}, {"Zona A"}},
        // The root's name in the host's code page is found again once decoded.
        CasoZonas{"accented names, root made on demand",
                  {{"Baño", "Planta ñ"}, {"Aseo", "Planta ñ"}, {"Planta ñ", "Edificio Objeto"}},
                  {"Subzona Baño Planta ñ", "Zona Planta ñ", "Subzona Aseo Planta ñ"}},
        CasoZonas{"no zones", {}, {}}),
    [](const auto& info) {
      // GoogleTest accepts only letters, digits and underscores in a test name: "root first"
      // becomes "root_first". The cast to unsigned char is needed because isalnum is undefined for
      // a negative char.
      std::string n = info.param.nombre;
      for (char& c : n)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      return n;
    });

TEST_F(EnvolventeTarvoTest, AZoneTheProjectHoldsIsKeptAsItIs) {
  // The area of 99 differs from the host's 10 on purpose: a step that wrote over the zone would be
  // seen in the check below.
  auto* a = orm::make<model::Zona>({orm::arg(model::Zona::nombre, "A"), orm::arg(model::Zona::superficie, 99.0)});
  a->set(model::Zona::proyecto, proyecto);
  lista(3, {zonaTarvo("A", "Edificio Objeto", "10"), zonaTarvo("B", "A")});
  proyecto->importarDeTarvoZonas();
  EXPECT_THAT(nombres(proyecto->related(Proyecto::zonas)), ElementsAre("Zona A", "Subzona B"));
  EXPECT_EQ(a->at(model::Zona::superficie), 99.0);
  const auto* sub = dynamic_cast<const model::Subzona*>(proyecto->related(Proyecto::zonas)[1]);
  ASSERT_NE(sub, nullptr);
  // The same record and not just the same name: B must hang from the zone that was there before,
  // not from a second A.
  EXPECT_EQ(sub->parent(model::Subzona::zonaRaiz), a);
}

// Roots hanging from each other in a ring would be made without end: the step fails naming the
// ring and the zone whose entry started it, and makes nothing.
TEST_F(EnvolventeTarvoTest, ARingOfRootsIsAnErrorNamingItsZonesAndLeavesNoZone) {
  // The third case is no ring: its root differs from "Edificio Objeto" only in its capitals. It is
  // therefore taken for the name of a zone, and none bears it.
  struct Caso {
    const char* que;
    std::vector<std::pair<const char*, const char*>> zonas;
    const char* mensaje;
  };
  // The messages count zones from 1 in host order. In the first case Z is zone 1, so the ring that
  // starts at A is reported at zone 2: A needs B, and B needs A again.
  const Caso casos[] = {
      {"two zones",
       {{"Z", "Edificio Objeto"}, {"A", "B"}, {"B", "A"}},
       "Las zonas raíz de las subzonas forman un ciclo: A → B → A (zona 2 «A» del proyecto de Tarvo)"},
      {"its own root", {{"A", "A"}}, "Las zonas raíz de las subzonas forman un ciclo: A → A (zona 1 «A» del proyecto de Tarvo)"},
      {"no host zone of the root's name",
       {{"Z", "Edificio Objeto"}, {"B", "edificio objeto"}},
       "No se encuentra la zona raíz «edificio objeto» de la subzona «B» (zona 2 «B» del proyecto de Tarvo)"},
  };
  // The cases share one project. That works because each must leave it unchanged and lista()
  // replaces the zones of the case before.
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.que);
    core::List zonas;
    for (const auto& [nombre, raiz] : caso.zonas) zonas.push_back(zonaTarvo(nombre, raiz));
    lista(3, zonas);
    // Taken after the host list is filled, so the two texts can differ only by what the step does.
    const std::string antes = estado(*proyecto);
    EXPECT_TRUE(fallaCon([&] { proyecto->importarDeTarvoZonas(); }, core::ErrorKind::UserData, caso.mensaje));
    EXPECT_EQ(estado(*proyecto), antes);
  }
}

// --- shading patterns ---

Value patronTarvo(const char* nombre, core::List poligonos) {
  // An entry is a pair: the name in host bytes, then the list of its polygons, which may be empty.
  return Value::makeList({b(nombre), Value::makeList(std::move(poligonos))});
}
// Builds a new list at each call, so a test can damage one polygon without touching another.
Value poligono() { return Value::makeList({b("10"), b("5"), b("20"), b("5"), b("20"), b("30"), b("10"), b("30")}); }

// The step runs twice over two entries of the same name and gives 2 x 2 = 4 patterns: unlike
// zones, patterns are not matched by name with those already in the project.
TEST_F(EnvolventeTarvoTest, OnePatternPerShadingEntryEveryTime) {
  t().set(Tarvo::datosSombras, Value::makeList({patronTarvo("Árbol", {poligono(), poligono()}), patronTarvo("Árbol", {})}));
  proyecto->importarDeTarvoPatronesSombra();
  proyecto->importarDeTarvoPatronesSombra();
  const auto patrones = proyecto->related(Proyecto::patronesSombra);
  EXPECT_THAT(nombres(patrones), ElementsAre("PatronSombra Árbol", "PatronSombra Árbol", "PatronSombra Árbol",
                                             "PatronSombra Árbol"));
  EXPECT_EQ(patrones[0]->value(model::PatronSombra::nombre), Value("Árbol"));
  EXPECT_EQ(patrones[0]->related(model::PatronSombra::poligonosSombra).size(), 2u);
  // The entry itself, not a copy.
  EXPECT_EQ(patrones[0]->value(model::PatronSombra::datosOriginalTarvo).listPtr(),
            t().value(Tarvo::datosSombras).list()[0].listPtr());
}

// The sound entry comes first, so a step that kept what it had made before the damaged one would
// leave a pattern behind.
TEST_F(EnvolventeTarvoTest, ADamagedShadingEntryLeavesNoPattern) {
  Value danado = poligono();
  // One of the eight numbers becomes a word, so the entry keeps its shape and fails only when its
  // polygon is read.
  danado.list()[3] = b("alto");
  t().set(Tarvo::datosSombras, Value::makeList({patronTarvo("Bien", {poligono()}), patronTarvo("Mal", {danado})}));
  const std::string antes = estado(*proyecto);
  try {
    proyecto->importarDeTarvoPatronesSombra();
    // Records a failure without throwing, so the catch below does not take it for the expected
    // error.
    ADD_FAILURE() << "a damaged polygon row was read";
  } catch (const core::Error& e) {
    // Only the ending is checked: the beginning is the polygon reader's own message, to which the
    // step adds the entry's place, counted from 1, and its name.
    EXPECT_THAT(e.what(), ::testing::EndsWith("(patrón de sombra 2 «Mal» del proyecto de Tarvo)"));
  }
  EXPECT_EQ(estado(*proyecto), antes);
}

// --- opaque elements ---

// A host envelope row of 15 positions with its kind, mode and contact.
Value filaElemento(Value tipo, Value modo, Value contacto, const char* nombre = "E") {
  // Position 1 is the kind, 2 the area, 6 the construction's name, 8 the mode and 14, the last,
  // the contact. The kind, mode and contact come ready made as Values, so that a test can give
  // them as host bytes or as text.
  return Value::makeList({b(nombre), tipo, b("10.00"), b(""), b(""), b(""), b(""), b("Sin patrón"), modo,
                          Value::makeList(), b(""), b(""), b("1.0"), b("Edificio Objeto"), contacto});
}

// Row `k` of the sample house's envelope, a copy named `nombre`.
Value filaMuestra(std::size_t k, const char* nombre) {
  // Builds a new outer list, so the new name does not reach the sample's row. Rows count from 0
  // here, while the error messages count them from 1.
  Value fila = Value::makeList(tarvo::viviendaMuestra().datosEnvolvente.list().at(0).list().at(k).items());
  fila.list()[0] = b(nombre);
  return fila;
}

struct CasoClase {
  const char* tipo;
  const char* contacto;
  const char* modo;
  const char* clase;  // null: no class
};

// A null class is printed as "none", because streaming a null char pointer is undefined.
void PrintTo(const CasoClase& c, std::ostream* os) {
  *os << c.tipo << " / " << c.contacto << " / " << c.modo << " -> " << (c.clase ? c.clase : "none");
}

class ClaseElemento : public EnvolventeTarvoTest, public ::testing::WithParamInterface<CasoClase> {};

TEST_P(ClaseElemento, TheRowsKindContactAndModeGiveTheClass) {
  const CasoClase& c = GetParam();
  // As the host gives them, and as texts: the characters count, not their code page.
  for (const Value& fila : {filaElemento(b(c.tipo), b(c.modo), b(c.contacto)),
                            filaElemento(Value(c.tipo), Value(c.modo), Value(c.contacto))}) {
    const orm::ClassInfo* clase = model::claseCerramientoTarvo(fila);
    if (!c.clase) {
      // The name is streamed only if the check fails, which is when clase is not null, so the null
      // pointer of a passing case is never followed.
      EXPECT_EQ(clase, nullptr) << clase->name();
      continue;
    }
    // Ends the test on a null class, since the next line follows the pointer.
    ASSERT_NE(clase, nullptr);
    EXPECT_EQ(clase->name(), c.clase);
  }
}

// Each row gives kind, contact, mode and expected class. Texts must match exactly, accents and
// capitals included: "estimadas" gives no class on a facade to the air, yet on a floor to the
// ground it gives the known class, because there whatever is neither "Estimadas" nor "Por defecto"
// counts as known. The class names are compared letter by letter, so their differing endings
// (SueloExteriorEstimada, SueloTerrenoEstimado) matter.
const CasoClase kClasesElemento[] = {
    {"Fachada", "aire", "Estimadas", "FachadaExteriorEstimada"},
    {"Fachada", "aire", "Por defecto", "FachadaExteriorDefecto"},
    {"Fachada", "aire", "Conocidas", "FachadaExteriorConocida"},
    {"Fachada", "terreno", "Estimadas", "FachadaTerrenoEstimada"},
    {"Fachada", "terreno", "Por defecto", "FachadaTerrenoDefecto"},
    {"Fachada", "terreno", "Conocidas", "FachadaTerrenoConocida"},
    // A party wall whatever its position 8 holds.
    {"Fachada", "edificio", "Estimadas", "Medianera"},
    {"Fachada", "edificio", "Conocidas", "Medianera"},
    {"Fachada", "edificio", "Por defecto", "Medianera"},
    {"Fachada", "edificio", "", "Medianera"},
    {"Fachada", "edificio", "4.5", "Medianera"},
    {"Cubierta", "aire", "Estimadas", "CubiertaExteriorEstimada"},
    {"Cubierta", "aire", "Por defecto", "CubiertaExteriorDefecto"},
    {"Cubierta", "aire", "Conocidas", "CubiertaExteriorConocida"},
    {"Cubierta", "terreno", "Estimadas", "CubiertaTerrenoEstimada"},
    {"Cubierta", "terreno", "Por defecto", "CubiertaTerrenoDefecto"},
    {"Cubierta", "terreno", "Conocidas", "CubiertaTerrenoConocida"},
    {"Suelo", "aire", "Estimadas", "SueloExteriorEstimada"},
    {"Suelo", "aire", "Por defecto", "SueloExteriorDefecto"},
    {"Suelo", "aire", "Conocidas", "SueloExteriorConocida"},
    {"Suelo", "terreno", "Estimadas", "SueloTerrenoEstimado"},
    {"Suelo", "terreno", "Por defecto", "SueloTerrenoDefecto"},
    // A floor on the ground of any other mode is a known one.
    {"Suelo", "terreno", "Conocidas", "SueloTerrenoConocido"},
    {"Suelo", "terreno", "", "SueloTerrenoConocido"},
    {"Suelo", "terreno", "estimadas", "SueloTerrenoConocido"},
    {"Partición Interior", "vertical", "Estimadas", "ParticionInteriorVerticalEstimada"},
    {"Partición Interior", "vertical", "Por defecto", "ParticionInteriorVerticalDefecto"},
    {"Partición Interior", "vertical", "Conocidas", "ParticionInteriorVerticalConocida"},
    {"Partición Interior", "horizontal superior", "Estimadas", "ParticionHorizontalSuperiorEstimada"},
    {"Partición Interior", "horizontal superior", "Por defecto", "ParticionHorizontalSuperiorDefecto"},
    {"Partición Interior", "horizontal superior", "Conocidas", "ParticionHorizontalSuperiorConocida"},
    {"Partición Interior", "horizontal inferior", "Estimadas", "ParticionHorizontalInferiorEstimada"},
    {"Partición Interior", "horizontal inferior", "Por defecto", "ParticionHorizontalInferiorDefecto"},
    {"Partición Interior", "horizontal inferior", "Conocidas", "ParticionHorizontalInferiorConocida"},
    // Outside the table.
    {"Suelo", "aire", "", nullptr},
    {"Cubierta", "edificio", "Estimadas", nullptr},
    {"Suelo", "edificio", "Estimadas", nullptr},
    {"Fachada", "vertical", "Estimadas", nullptr},
    {"Cubierta", "horizontal superior", "Conocidas", nullptr},
    {"Partición Interior", "aire", "Estimadas", nullptr},
    {"Partición Interior", "terreno", "Conocidas", nullptr},
    {"Partición Interior", "edificio", "Conocidas", nullptr},
    {"Fachada", "aire", "estimadas", nullptr},
    {"Particion Interior", "vertical", "Estimadas", nullptr},
    {"Muro", "aire", "Estimadas", nullptr},
    {"Fachada", "aire", "Por Defecto", nullptr},
};

// With no name generator the tests are numbered by their place in the table, so a row put in the
// middle shifts the numbers of those after it.
INSTANTIATE_TEST_SUITE_P(Proyecto, ClaseElemento, ::testing::ValuesIn(kClasesElemento));

TEST_F(EnvolventeTarvoTest, TheContactIsTheRowsLastItemAndARowNeedsNinePositions) {
  // With one item more the row has "terreno" at position 14 and "aire" at 15. The class is that of
  // the air, so the contact is read from the end and not from a fixed position.
  Value larga = filaElemento(b("Fachada"), b("Estimadas"), b("terreno"));
  larga.list().push_back(b("aire"));
  ASSERT_NE(model::claseCerramientoTarvo(larga), nullptr);
  EXPECT_EQ(model::claseCerramientoTarvo(larga)->name(), "FachadaExteriorEstimada");
  // Eight positions, 0 to 7, so position 8 is missing. A facade against another building needs no
  // mode to be a party wall, but a row this short is still given no class.
  const Value corta =
      Value::makeList({b("M"), b("Fachada"), b("1"), b(""), b(""), b(""), b(""), b("edificio")});
  EXPECT_EQ(model::claseCerramientoTarvo(corta), nullptr);
  // A value that is no list gives a null class and not an error; it is the import step that turns
  // the null into a message.
  EXPECT_EQ(model::claseCerramientoTarvo(Value(3)), nullptr);
}

// A row of no class, or too short to say, fails the step naming the row; the constructions and
// elements made before it go too.
TEST_F(EnvolventeTarvoTest, ARowOfNoClassFailsNamingItAndLeavesTheProjectAsItWas) {
  const tarvo::ArraysTarvo muestra = tarvo::viviendaMuestra();
  // Gives the step constructions to make before it reaches the elements, so that the check covers
  // their removal as well.
  t().set(Tarvo::listadoComposicionesCerramientos, muestra.listadoComposicionesCerramientos);
  // The kind, mode and contact stay sound, so this row gets its class and fails only later, when
  // its area is read.
  Value areaMala = filaMuestra(0, "Muro");
  areaMala.list()[2] = b("abc");
  struct Caso {
    Value mala;
    const char* mensaje;  // null: the element's own message, the row named after it
  };
  // Rows are counted from 1 and positions from 0: a row of 8 positions lacks "la 8", the ninth.
  // The number 7 has no name to quote, so its message gives only the row's place.
  const Caso casos[] = {
      {filaElemento(b("Cubierta"), b("Estimadas"), b("edificio"), "Techo"),
       "El elemento es de un tipo, un contacto y un modo que no se conocen: «Cubierta», «edificio», «Estimadas» "
       "(elemento de la envolvente 2 «Techo» del proyecto de Tarvo)"},
      {Value::makeList({b("Medianería"), b("Fachada"), b("1"), b(""), b(""), b(""), b(""), b("edificio")}),
       "La fila de elemento de la envolvente del proyecto de Tarvo tiene 8 posiciones y le falta la 8 («modo de "
       "definición») (elemento de la envolvente 2 «Medianería» del proyecto de Tarvo)"},
      {Value(7),
       "La fila de elemento de la envolvente del proyecto de Tarvo no es una lista (elemento de la envolvente 2 del "
       "proyecto de Tarvo)"},
      {areaMala, nullptr},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(core::toRepr(caso.mala));
    // The sound row goes first, so there is an element to undo when the second fails.
    lista(0, {filaMuestra(0, "Bien"), caso.mala});
    const std::string antes = estado(*proyecto);
    try {
      proyecto->importarDeTarvoCerramientos();
      ADD_FAILURE() << "the step did not fail";
    } catch (const core::Error& e) {
      // For a row that has no class the kind and the whole message are fixed. For a bad area the
      // text before the row's name is the element's own, so the test asks only that the error is
      // not an internal one and that it ends with the row.
      if (caso.mensaje) {
        EXPECT_EQ(e.kind(), core::ErrorKind::File);
        EXPECT_EQ(std::string(e.what()), caso.mensaje);
      } else {
        EXPECT_NE(e.kind(), core::ErrorKind::Internal) << e.what();
        EXPECT_THAT(e.what(), ::testing::EndsWith("(elemento de la envolvente 2 «Muro» del proyecto de Tarvo)"));
      }
    }
    EXPECT_EQ(estado(*proyecto), antes);
  }
}

TEST_F(EnvolventeTarvoTest, ConstructionsComeFirstOnePerCompositionAndNamesAreDecoded) {
  const Value capa = Value::makeList({b("Lana"), 0.1, 0.05, 40, 1000, b(""), b("C"), b("Aislantes"), 1});
  const auto composicion = [&](const char* nombre) {
    return Value(tarvo::standin::composicionCerramiento(b(nombre), 0.5, 4.0, Value::makeList({capa})));
  };
  // Two compositions share a name and both must become constructions; the wall below names the
  // third, whose name appears once.
  t().set(Tarvo::listadoComposicionesCerramientos,
          Value::makeList({composicion("Muro añadido"), composicion("Muro añadido"), composicion("Muro único")}));
  Value porCapas = filaElemento(b("Fachada"), b("Conocidas"), b("aire"), "Fachada Año");
  // Position 6 names the construction in host bytes while the record holds decoded text, so the
  // wall finds it only if its side is decoded too.
  porCapas.list()[6] = b("Muro único");
  porCapas.list()[9] = Value::makeList({false, b(""), b("")});
  lista(0, {porCapas});
  // One call makes both the constructions and the elements; the constructions have to exist first,
  // or the wall would find none to join.
  proyecto->importarDeTarvoCerramientos();
  const auto sistemas = proyecto->related(Proyecto::sistemasConstructivos);
  EXPECT_THAT(nombres(sistemas), ElementsAre("SistemaConstructivo Muro añadido", "SistemaConstructivo Muro añadido",
                                             "SistemaConstructivo Muro único"));
  const auto elementos = proyecto->related(Proyecto::cerramientos);
  ASSERT_EQ(elementos.size(), 1u);
  EXPECT_EQ(elementos[0]->value(model::Cerramiento::nombre), Value("Fachada Año"));
  // The name passes its field's check; the row is the host's own.
  EXPECT_THAT(elementos[0]->getListaErrores(), ::testing::Not(::testing::Contains(::testing::HasSubstr("unicode"))));
  EXPECT_EQ(elementos[0]->value(model::Cerramiento::datosOriginalTarvo).listPtr(), porCapas.listPtr());
  EXPECT_EQ(elementos[0]->parent(model::Cerramiento::sistemaConstructivo), sistemas[2]);
}

// --- openings ---

// An opening object of the sample house of the host class given, with the frame share given, facing
// north as the wall the tests put it in (a row of the sample's north facade) does.
Value huecoTarvo(const char* claseTarvo, Value porcMarco, const char* nombre = "H") {
  // Takes the sample's first opening of the wanted class and overwrites three attributes; the rest
  // stays as the sample has it, including the associated element, which a test must set if it
  // needs a certain one.
  const tarvo::ArraysTarvo muestra = tarvo::viviendaMuestra();
  for (const Value& o : muestra.datosEnvolvente.list().at(1).items()) {
    if (!tarvo::host().esHuecoTarvo(o, claseTarvo)) continue;
    // Copies of a Value share one object, so the changes below need a deep copy to stay on this
    // opening alone.
    Value copia = core::deepCopy(o);
    copia.object().set(tarvo::atributosHueco::kPorcMarco, porcMarco);
    copia.object().set("descripcion", b(nombre));
    copia.object().set(tarvo::atributosHueco::kOrientacion, b("Norte"));
    return copia;
  }
  // Reached only when the sample has no opening of that class, which means the test cannot be set
  // up.
  throw core::InternalError("the sample house has no opening of that class");
}

// The object without its frame share.
Value sinPorcMarco(Value objeto) {
  // The parameter is a copy of the Value but not of its object, so the caller's object loses the
  // attribute too. The callers here pass an opening made for the call.
  std::erase_if(objeto.object().attributes(),
                [](const auto& a) { return a.first == tarvo::atributosHueco::kPorcMarco; });
  return objeto;
}

TEST_F(EnvolventeTarvoTest, TheOpeningsClassIsItsHostClassThenItsFrameShareAsText) {
  struct Caso {
    const char* que;
    Value objeto;
    const char* clase;
  };
  // Only the exact characters "100", as bytes or text, make an estimated opening a door: "100.0",
  // " 100" and the number 100 have the same value and still give HuecoEstimado. A known opening
  // stays HuecoConocido even with "100".
  const Caso casos[] = {
      {"estimated, '100'", huecoTarvo(tarvo::kHuecoEstimadas, b("100")), "PuertaEstimada"},
      {"estimated, '100' as text", huecoTarvo(tarvo::kHuecoEstimadas, Value("100")), "PuertaEstimada"},
      {"estimated, '100.0'", huecoTarvo(tarvo::kHuecoEstimadas, b("100.0")), "HuecoEstimado"},
      {"estimated, '100,0'", huecoTarvo(tarvo::kHuecoEstimadas, b("100,0")), "HuecoEstimado"},
      {"estimated, the number 100", huecoTarvo(tarvo::kHuecoEstimadas, Value(100)), "HuecoEstimado"},
      {"estimated, ' 100'", huecoTarvo(tarvo::kHuecoEstimadas, b(" 100")), "HuecoEstimado"},
      {"estimated, '25'", huecoTarvo(tarvo::kHuecoEstimadas, b("25")), "HuecoEstimado"},
      {"known, '100'", huecoTarvo(tarvo::kHuecoConocidas, b("100")), "HuecoConocido"},
      {"known, '25'", huecoTarvo(tarvo::kHuecoConocidas, b("25")), "HuecoConocido"},
      // The frame share is read only of an estimated opening.
      {"known without a frame share", sinPorcMarco(huecoTarvo(tarvo::kHuecoConocidas, b("25"))), "HuecoConocido"},
      {"estimated without a frame share", sinPorcMarco(huecoTarvo(tarvo::kHuecoEstimadas, b("25"))), nullptr},
      {"no object", Value::makeList({b("100")}), nullptr},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.que);
    const orm::ClassInfo* clase = model::claseHuecoTarvo(caso.objeto);
    if (!caso.clase) {
      EXPECT_EQ(clase, nullptr);
      continue;
    }
    ASSERT_NE(clase, nullptr);
    EXPECT_EQ(clase->name(), caso.clase);
  }
}

TEST_F(EnvolventeTarvoTest, OneOpeningPerObjectInHostOrderEachKeepingItsObject) {
  lista(0, {filaMuestra(0, "Fachada Señal")});
  const Value puerta = huecoTarvo(tarvo::kHuecoEstimadas, b("100"), "Puerta");
  const Value ventana = huecoTarvo(tarvo::kHuecoEstimadas, b("30"), "Ventana ñ");
  const Value conocido = huecoTarvo(tarvo::kHuecoConocidas, b("100"), "Conocido");
  // The braces hold copies of the three Values, but each copy shares its object, so the name set
  // here is seen through puerta, ventana and conocido.
  for (const Value& o : {puerta, ventana, conocido}) o.object().set("cerramientoAsociado", b("Fachada Señal"));
  lista(1, {puerta, ventana, conocido});
  // Must run before the openings' step, which looks for each opening's element among those the
  // project already has and fails if there is none.
  proyecto->importarDeTarvoCerramientos();
  const std::vector<model::Hueco*> hechos = proyecto->importarDeTarvoHuecos();
  EXPECT_THAT(nombres(hechos),
              ElementsAre("PuertaEstimada Puerta", "HuecoEstimado Ventana ñ", "HuecoConocido Conocido"));
  // Compares pointers in order: the step returns the very records that the project now lists.
  EXPECT_EQ(proyecto->related(Proyecto::huecos), hechos);
  EXPECT_EQ(hechos[0]->value(model::Hueco::datosOriginalTarvo).objectPtr(), puerta.objectPtr());
  EXPECT_EQ(hechos[2]->value(model::Hueco::datosOriginalTarvo).objectPtr(), conocido.objectPtr());
  // The element of its name, once decoded on both sides.
  EXPECT_EQ(hechos[1]->parent(model::Hueco::cerramiento), proyecto->related(Proyecto::cerramientos).at(0));
}

TEST_F(EnvolventeTarvoTest, AnOpeningThatCannotBeReadLeavesNoOpening) {
  lista(0, {filaMuestra(0, "Norte")});
  proyecto->importarDeTarvoCerramientos();
  const Value bueno = huecoTarvo(tarvo::kHuecoEstimadas, b("30"), "Bueno");
  // The class is settled without reading the frame share of a known opening, so this one fails
  // only when its data are read.
  const Value malo = huecoTarvo(tarvo::kHuecoConocidas, b("cuarenta"), "Malo");
  const Value huerfano = huecoTarvo(tarvo::kHuecoConocidas, b("25"), "Huérfano");
  for (const Value& o : {bueno, malo}) o.object().set("cerramientoAsociado", b("Norte"));
  huerfano.object().set("cerramientoAsociado", b("Sur"));
  struct Caso {
    Value objeto;
    const char* final;
  };
  const Caso casos[] = {
      {malo, "(hueco 2 «Malo» del proyecto de Tarvo)"},
      {Value(5), "No es un hueco de Tarvo, o es uno estimado sin su porcentaje de marco (hueco 2 del proyecto de "
                 "Tarvo)"},
      {sinPorcMarco(huecoTarvo(tarvo::kHuecoEstimadas, b("25"), "Sin marco")),
       "No es un hueco de Tarvo, o es uno estimado sin su porcentaje de marco (hueco 2 «Sin marco» del proyecto de "
       "Tarvo)"},
      // An element the project lacks: an opening could be neither rated nor saved without it, so it
      // is refused as a thermal bridge is.
      {huerfano,
       "No se ha encontrado el cerramiento asociado al hueco <Huérfano> (hueco 2 «Huérfano» del proyecto de Tarvo)"},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.final);
    // The sound opening comes first in each case, so the bad one is number 2 in the message and
    // there is something to undo.
    lista(1, {bueno, caso.objeto});
    const std::string antes = estado(*proyecto);
    try {
      proyecto->importarDeTarvoHuecos();
      ADD_FAILURE() << "the step did not fail";
    } catch (const core::Error& e) {
      EXPECT_NE(e.kind(), core::ErrorKind::Internal) << e.what();
      EXPECT_THAT(e.what(), ::testing::EndsWith(caso.final));
    }
    EXPECT_EQ(estado(*proyecto), antes);
  }
}

// --- thermal bridges ---

Value puenteTarvo(const char* nombre, const char* elemento) {
  // Nine positions: the name is at 0 and the name of the element it belongs to at 7, both in host
  // bytes.
  return Value::makeList(
      {b(nombre), b("PT"), b("Frente de forjado"), b("0.5"), b("12.0"), b("usuario_fi"), b("usuario"), b(elemento),
       b("Edificio Objeto")});
}

TEST_F(EnvolventeTarvoTest, OneBridgePerRowJoinedToItsElement) {
  lista(0, {filaMuestra(0, "Fachada Señal")});
  lista(2, {puenteTarvo("PT ñ", "Fachada Señal"), puenteTarvo("PT 2", "Fachada Señal")});
  // The elements come first, as for openings: a bridge is joined to an element that the project
  // already holds.
  proyecto->importarDeTarvoCerramientos();
  const std::vector<model::PuenteTermico*> hechos = proyecto->importarDeTarvoPuentesTermicos();
  EXPECT_THAT(nombres(hechos), ElementsAre("PuenteTermico PT ñ", "PuenteTermico PT 2"));
  EXPECT_EQ(proyecto->related(Proyecto::puentesTermicos), hechos);
  for (const model::PuenteTermico* p : hechos)
    EXPECT_EQ(p->parent(model::PuenteTermico::cerramiento), proyecto->related(Proyecto::cerramientos).at(0));
}

// The second of three rows names an element the project lacks: no bridge is left, and the message
// is the bridge's own with the row named after it.
TEST_F(EnvolventeTarvoTest, ABridgeWithoutItsElementFailsAndLeavesNoBridge) {
  lista(0, {filaMuestra(0, "Norte")});
  proyecto->importarDeTarvoCerramientos();
  // The good rows on both sides show that one bad row undoes the whole step: PT 1, though sound,
  // must not remain.
  lista(2, {puenteTarvo("PT 1", "Norte"), puenteTarvo("PT 2", "Sur"), puenteTarvo("PT 3", "Norte")});
  const std::string antes = estado(*proyecto);
  EXPECT_TRUE(fallaCon([&] { proyecto->importarDeTarvoPuentesTermicos(); }, core::ErrorKind::UserData,
                       "No se ha encontrado el cerramiento asociado al PT <PT 2> (puente térmico 2 «PT 2» del proyecto "
                       "de Tarvo)"));
  EXPECT_EQ(estado(*proyecto), antes);
}

// Openings and bridges find their element by name among their own project's elements only; two of
// the project's elements of one name are an error of both steps, which then leave nothing.
TEST_F(EnvolventeTarvoTest, OpeningsAndBridgesTakeTheElementOfTheirNameInTheirProjectOnly) {
  // Keeps the test's project at hand while proyecto points to a second one, so that lista() fills
  // the other's host lists.
  Proyecto* propio = proyecto;
  proyecto = orm::make<Proyecto>();
  lista(0, {filaMuestra(0, "Norte ñ")});
  proyecto->importarDeTarvoCerramientos();
  // An element of the same name in the other project; a search over all elements would find two
  // and not know which to take.
  model::Cerramiento* ajeno = proyecto->related(Proyecto::cerramientos).at(0);
  proyecto = propio;

  const Value hueco = huecoTarvo(tarvo::kHuecoEstimadas, b("30"), "Ventana");
  hueco.object().set("cerramientoAsociado", b("Norte ñ"));
  // The wanted element is the second of the list, so a step that simply took the first would be
  // caught.
  lista(0, {filaMuestra(0, "Sur"), filaMuestra(0, "Norte ñ")});
  lista(1, {hueco});
  lista(2, {puenteTarvo("PT", "Norte ñ")});
  proyecto->importarDeTarvoCerramientos();
  model::Cerramiento* norte = proyecto->related(Proyecto::cerramientos).at(1);
  ASSERT_NE(norte, ajeno);
  EXPECT_EQ(proyecto->importarDeTarvoHuecos().at(0)->parent(model::Hueco::cerramiento), norte);
  EXPECT_EQ(proyecto->importarDeTarvoPuentesTermicos().at(0)->parent(model::PuenteTermico::cerramiento), norte);

  // A second element of that name in the project.
  lista(0, {filaMuestra(0, "Norte ñ")});
  // The step adds to the elements already there: the list becomes Sur, Norte ñ, Norte ñ, which is
  // why the message speaks of the 2nd and the 3rd.
  proyecto->importarDeTarvoCerramientos();
  // Already includes the opening and the bridge made above, so the failing steps must not remove
  // those either.
  const std::string antes = estado(*proyecto);
  // The two lambdas have different types, so the list's type is written out to hold both as
  // std::function.
  for (const std::function<void()>& paso : std::initializer_list<std::function<void()>>{
           [&] { proyecto->importarDeTarvoHuecos(); }, [&] { proyecto->importarDeTarvoPuentesTermicos(); }}) {
    try {
      paso();
      ADD_FAILURE() << "the step did not fail";
    } catch (const core::Error& e) {
      // The user is told which elements share the name, by their place in the list and their kind.
      EXPECT_EQ(e.kind(), core::ErrorKind::UserData);
      // Stops at the open bracket because what follows names the row, an opening in one step and a
      // bridge in the other.
      EXPECT_THAT(e.what(),
                  ::testing::HasSubstr("Se han encontrado múltiples objetos: el nombre «Norte ñ» lo llevan 2 "
                                       "cerramientos del proyecto, el 2.º (Fachada) y el 3.º (Fachada) de su "
                                       "lista, y no se sabe de cuál se habla; dé a cada cerramiento un nombre "
                                       "distinto ("));
    }
    EXPECT_EQ(estado(*proyecto), antes);
  }
}

TEST_F(EnvolventeTarvoTest, EmptyHostListsMakeNothing) {
  const std::string antes = estado(*proyecto);
  proyecto->importarDeTarvoZonas();
  proyecto->importarDeTarvoPatronesSombra();
  proyecto->importarDeTarvoCerramientos();
  EXPECT_TRUE(proyecto->importarDeTarvoHuecos().empty());
  EXPECT_TRUE(proyecto->importarDeTarvoPuentesTermicos().empty());
  EXPECT_EQ(estado(*proyecto), antes);
}

// --- the sample house ---

// "<class> <name>" of the project's elements, openings (with their element) and bridges (with
// theirs).
std::vector<std::string> registros(const Proyecto& p) {
  // Groups the records by kind, elements, then openings, then bridges, so two projects that read
  // the kinds in a different order still compare equal; the order within a kind counts.
  std::vector<std::string> out;
  const auto nombre = [](const orm::Model* r, const orm::Handle& h) { return core::hostText(r->value(h)); };
  for (const model::Cerramiento* c : p.related(Proyecto::cerramientos))
    out.push_back(std::string(c->className()) + " " + nombre(c, model::Cerramiento::nombre));
  for (const model::Hueco* h : p.related(Proyecto::huecos)) {
    const orm::Model* e = h->parent(model::Hueco::cerramiento);
    out.push_back(std::string(h->className()) + " " + nombre(h, model::Hueco::nombre) + " en " +
                  (e ? nombre(e, model::Cerramiento::nombre) : "-"));
  }
  for (const model::PuenteTermico* t : p.related(Proyecto::puentesTermicos))
    out.push_back("PuenteTermico " + nombre(t, model::PuenteTermico::nombre) + " en " +
                  nombre(t->parent(model::PuenteTermico::cerramiento), model::Cerramiento::nombre));
  return out;
}

// The sample file through the steps gives the records the main program's own loops make of it: its
// estimated door, whose frame share the host writes as "100", is a door by the text and by the
// number alike.
TEST_F(EnvolventeTarvoTest, TheSampleThroughTheStepsGivesTheMainProgramsRecords) {
  const std::filesystem::path archivo = std::filesystem::path(NV_DATA_DIR) / "muestra.tarvo";
  // Fills the project's host arrays from the file; the steps below work on those. The elements'
  // step has to come before the openings and bridges, which look for their element by name.
  proyecto->tarvo().importarDeArchivo(archivo);
  proyecto->importarDeTarvoVersion();
  proyecto->importarDeTarvoZonas();
  proyecto->importarDeTarvoPatronesSombra();
  proyecto->importarDeTarvoCerramientos();
  proyecto->importarDeTarvoHuecos();
  proyecto->importarDeTarvoPuentesTermicos();

  // The main program's loops, on a project of their own.
  auto* principal = orm::make<Proyecto>();
  // From here on t is the second project's Tarvo and hides the fixture's t().
  Tarvo& t = principal->tarvo();
  t.importarDeArchivo(archivo);
  principal->importarDeTarvoVersion();
  for (const Value& fila : t.listadoCerramientos().items()) {
    const orm::ClassInfo* clase = model::claseCerramientoTarvo(fila);
    ASSERT_NE(clase, nullptr) << core::toRepr(fila);
    // The class is found from the row first and the record built with its project, and only then
    // does it read the row.
    orm::Model* r = clase->construct({orm::arg(model::Cerramiento::proyecto, principal)});
    orm::as<model::Cerramiento>(r)->importarDeTarvo(fila);
  }
  std::vector<std::string> problemas;
  // The bridges are read before the openings here and after them in the steps; both orders work,
  // since each needs only the elements.
  model::puentes::importarDeTarvoPuentesTermicos(*principal, &problemas);
  EXPECT_THAT(problemas, ::testing::IsEmpty());
  for (const Value& objeto : t.listadoHuecos().list()) {
    model::Hueco* hueco = nullptr;
    // Whatever is not an estimated opening is taken for a known one in this loop, while the step
    // refuses an object that is neither.
    if (tarvo::host().esHuecoTarvo(objeto, tarvo::kHuecoEstimadas)) {
      // Compares the frame share as a number, where the step compares it as text: "100.0" would be
      // a door here and a window there. The two agree on the sample because its door is written
      // "100".
      const auto porcMarco = core::num::parseReal(core::hostText(objeto.object().get("porcMarco")));
      // The two branches make different classes, so one is cast to the common base to give the
      // expression a single type.
      hueco = porcMarco == 100.0 ? static_cast<model::Hueco*>(orm::make<model::PuertaEstimada>())
                                 : orm::make<model::HuecoEstimado>();
    } else {
      hueco = orm::make<model::HuecoConocido>();
    }
    // The project is set before the object is read, because the opening's element is sought among
    // that project's elements.
    hueco->set(model::Hueco::proyecto, principal);
    hueco->importarDeTarvo(objeto);
  }

  const std::vector<std::string> esperados = registros(*principal);
  // Makes sure that the door is in the expected list at all; two lists that both lacked it would
  // still be equal.
  EXPECT_NE(std::find(esperados.begin(), esperados.end(), "PuertaEstimada Puerta del jardín en Fachada Este"),
            esperados.end());
  EXPECT_THAT(registros(*proyecto), ElementsAreArray(esperados));
  // A fixed count of 34 elements and 10 openings catches a loss common to both sides. A change to
  // the sample file's elements or openings has to be followed here.
  EXPECT_EQ(registros(*proyecto).size(), 34u + 10u + t.listadoPuentesTermicos().list().size());

  // One construction per host composition, which the layered elements hold; the main program made
  // their own on the way.
  const auto sistemas = proyecto->related(Proyecto::sistemasConstructivos);
  // As many constructions as host compositions: the step makes one for each, whether or not an
  // element uses it.
  ASSERT_EQ(sistemas.size(), t.value(Tarvo::listadoComposicionesCerramientos).list().size());
  std::size_t porCapas = 0;
  for (const model::Cerramiento* c : proyecto->related(Proyecto::cerramientos)) {
    if (!c->value(model::Cerramiento::definidoPorCapas).truthy()) continue;
    ++porCapas;
    // Looks for the pointer itself, so a layered element that held a construction of its own,
    // equal but outside the project's list, would fail.
    EXPECT_NE(std::find(sistemas.begin(), sistemas.end(), c->parent(model::Cerramiento::sistemaConstructivo)),
              sistemas.end());
  }
  // The extension wall, and the wall and roof of the condensation checks.
  EXPECT_EQ(porCapas, 3u);
  // Every name is the characters the host's text stands for.
  for (const model::Cerramiento* c : proyecto->related(Proyecto::cerramientos))
    EXPECT_TRUE(c->value(model::Cerramiento::nombre).isText()) << c->repr();
  // Checked apart because registros() passes names through hostText, which would hide a name left
  // in host bytes.
  for (const model::Hueco* h : proyecto->related(Proyecto::huecos))
    EXPECT_TRUE(h->value(model::Hueco::nombre).isText()) << h->repr();
}

}  // namespace
}  // namespace modeltest
