// The project's share of the Quenta document: its head (building, certificate, certifier and client
// blocks) and the results of the rated building, on fake results that offer, omit, null or fail
// figures, and on the stand-in's own rating.
#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/numtext.hpp"
#include "core/xml.hpp"
#include "error_esperado.hpp"
#include "model/proyecto/datos.hpp"
#include "model/proyecto/proyecto.hpp"
#include "model/proyecto/tarvo.hpp"
#include "model_fixture.hpp"
#include "tarvo/host.hpp"

namespace modeltest {
namespace {

using core::xml::Element;
using model::Proyecto;
using model::Tarvo;
using ::testing::ElementsAre;

using ProyectoQuentaTest = ModelTest;

// Host results holding the figures given, by name.
Value resultados(const std::vector<std::pair<std::string, Value>>& figuras) {
  // The record holds the names in the list and no others, so a test can tell apart a figure given
  // as a null Value and one left out altogether. The export has to cope with both.
  auto r = std::make_shared<core::HostObject>("datosResultados");
  for (const auto& [nombre, valor] : figuras) r->set(nombre, valor);
  return Value(core::ObjectPtr(r));
}

// The project rated with `resultados` as its results record.
void calificado(Proyecto* p, Value resultados) {
  // No rating runs here. The record is placed where the rated building keeps it, under
  // `datosResultados` of the `datosEdificio` object in the project's Tarvo data, so that
  // `exportarAXML` finds it there. `datosIniciales` and `datosGlobales` are left out, as these
  // tests need the results alone.
  auto edificio = std::make_shared<core::HostObject>("datosEdificio");
  edificio->set("datosResultados", std::move(resultados));
  p->tarvo().set(Tarvo::datosEdificio, Value(core::ObjectPtr(edificio)));
}

// Takes the direct children alone, in document order and with repeats kept. Matched with
// `ElementsAre`, it therefore checks the order of the blocks and that there is no extra one.
std::vector<std::string> etiquetas(const Element& e) {
  std::vector<std::string> t;
  for (std::size_t i = 0; i < e.childCount(); ++i) t.push_back(e.child(i).tag());
  return t;
}

// Every element below `e`, one a line in document order: its path, and " = " and its text when it
// has one.
void listar(const Element& e, const std::string& prefijo, std::string& out) {
  // Walks parents before children. The prefix is empty at the top call alone, so paths start at
  // the children of the first element: `Indicadores`, then `Indicadores/Demanda`, then
  // `Indicadores/Demanda/Cal`.
  for (std::size_t i = 0; i < e.childCount(); ++i) {
    const Element& h = e.child(i);
    const std::string ruta = prefijo.empty() ? h.tag() : prefijo + "/" + h.tag();
    // An element without text still gets its line, only without " = ". An empty element and a
    // missing one therefore give different listings, which the expected table relies on.
    out += ruta + (h.text().empty() ? "" : " = " + h.text()) + "\n";
    listar(h, ruta, out);
  }
}
// The tag of `e` itself is not in the result, so the number of lines is the number of its
// descendants. Callers that count a group with its own element add one.
std::string listado(const Element& e) {
  std::string out;
  listar(e, "", out);
  return out;
}

// The element at a path of tags below `e`, taking the first child of each tag; fails the test when
// it is missing.
const Element& en(const Element& e, const std::vector<const char*>& ruta) {
  // A pointer walks down because a reference cannot be made to refer to another element. The
  // reference returned points into the tree of `e`, so the root must outlive it and should not be
  // changed while it is in use.
  const Element* actual = &e;
  for (const char* tag : ruta) {
    const Element* siguiente = nullptr;
    // The second condition ends the search at the first match. With two exports appended to one
    // parent, a path through `EPC` would reach the first set.
    for (std::size_t i = 0; i < actual->childCount() && !siguiente; ++i)
      if (actual->child(i).tag() == tag) siguiente = &actual->child(i);
    // The exception leaves the test body and GoogleTest reports it as a failure with the missing
    // tag, so callers can chain `.text()` without checking for null.
    if (!siguiente) throw std::runtime_error(std::string("falta ") + tag);
    actual = siguiente;
  }
  // An empty path gives back `e` itself.
  return *actual;
}

// The whole results section, each value element with the figure that fills it. The results of the
// test below give `enFinalIlum` and `emisiones_limiteAB` as null and lack `enPrimNoRenVentiladores`
// and `ddaBrutaCal_nota`: those four elements are there and empty. Lighting is `ilu` in the
// indicators and `Ilu` in the grades; scales stop at F.
constexpr const char* kResultadosEsperados = R"(Indicadores
Indicadores/Demanda
Indicadores/Demanda/Cal = ddaBrutaCal
Indicadores/Demanda/Ref = ddaBrutaRef
Indicadores/Demanda/Acs = ddaBrutaACS
Indicadores/EnergiaFinal
Indicadores/EnergiaFinal/Cal = enFinalCal
Indicadores/EnergiaFinal/Ref = enFinalRef
Indicadores/EnergiaFinal/Acs = enFinalACS
Indicadores/EnergiaFinal/ilu
Indicadores/EnergiaFinal/Ven = enFinalVentiladores
Indicadores/EnergiaFinal/Tot = enFinal
Indicadores/EnergiaPrimariaNoRenovable
Indicadores/EnergiaPrimariaNoRenovable/Cal = enPrimNoRenCal
Indicadores/EnergiaPrimariaNoRenovable/Ref = enPrimNoRenRef
Indicadores/EnergiaPrimariaNoRenovable/Acs = enPrimNoRenACS
Indicadores/EnergiaPrimariaNoRenovable/ilu = enPrimNoRenIlum
Indicadores/EnergiaPrimariaNoRenovable/Ven
Indicadores/EnergiaPrimariaNoRenovable/Tot = enPrimNoRen
Indicadores/Emisiones
Indicadores/Emisiones/Cal = emisionesCal
Indicadores/Emisiones/Ref = emisionesRef
Indicadores/Emisiones/Acs = emisionesACS
Indicadores/Emisiones/ilu = emisionesIlum
Indicadores/Emisiones/Ven = emisionesVentiladores
Indicadores/Emisiones/Tot = emisiones
Indicadores/EnergiaFinalVectores
Indicadores/EnergiaFinalVectores/Vector
Indicadores/EnergiaFinalVectores/Vector/Nombre
Indicadores/EnergiaFinalVectores/Vector/Consumo
Indicadores/EnergiaFinalVectores/Vector/Consumo/Cal
Indicadores/EnergiaFinalVectores/Vector/Consumo/Ref
Indicadores/EnergiaFinalVectores/Vector/Consumo/Acs
Indicadores/EnergiaFinalVectores/Vector/Consumo/ilu
Indicadores/EnergiaFinalVectores/Vector/Consumo/Ven
Indicadores/EnergiaFinalVectores/Vector/Consumo/Tot
IndicadoresReferencia
IndicadoresReferencia/Demanda
IndicadoresReferencia/Demanda/Cal
IndicadoresReferencia/Demanda/Ref
IndicadoresReferencia/Demanda/Acs
IndicadoresReferencia/EnergiaFinal
IndicadoresReferencia/EnergiaFinal/Cal
IndicadoresReferencia/EnergiaFinal/Ref
IndicadoresReferencia/EnergiaFinal/Acs
IndicadoresReferencia/EnergiaFinal/ilu
IndicadoresReferencia/EnergiaFinal/Ven
IndicadoresReferencia/EnergiaFinal/Tot
IndicadoresReferencia/EnergiaPrimariaNoRenovable
IndicadoresReferencia/EnergiaPrimariaNoRenovable/Cal
IndicadoresReferencia/EnergiaPrimariaNoRenovable/Ref
IndicadoresReferencia/EnergiaPrimariaNoRenovable/Acs
IndicadoresReferencia/EnergiaPrimariaNoRenovable/ilu
IndicadoresReferencia/EnergiaPrimariaNoRenovable/Ven
IndicadoresReferencia/EnergiaPrimariaNoRenovable/Tot
IndicadoresReferencia/Emisiones
IndicadoresReferencia/Emisiones/Cal
IndicadoresReferencia/Emisiones/Ref
IndicadoresReferencia/Emisiones/Acs
IndicadoresReferencia/Emisiones/ilu
IndicadoresReferencia/Emisiones/Ven
IndicadoresReferencia/Emisiones/Tot
Tablas
Tablas/EnergiasRenovables
Tablas/EnergiasRenovables/Termica
Tablas/EnergiasRenovables/Termica/Sistema
Tablas/EnergiasRenovables/Termica/Sistema/Id
Tablas/EnergiasRenovables/Termica/Sistema/Nombre
Tablas/EnergiasRenovables/Termica/Sistema/Tipo
Tablas/EnergiasRenovables/Termica/Sistema/PotenciaInstalada
Tablas/EnergiasRenovables/Termica/Sistema/EnergiaGenerada
Tablas/EnergiasRenovables/Termica/Sistema/CoberturaConsumoFinalCal
Tablas/EnergiasRenovables/Termica/Sistema/CoberturaConsumoFinalAcs
Tablas/EnergiasRenovables/Termica/Sistema/CoberturaDemandaAcs
Tablas/EnergiasRenovables/Electrica
Tablas/EnergiasRenovables/Electrica/Sistema
Tablas/EnergiasRenovables/Electrica/Sistema/Id
Tablas/EnergiasRenovables/Electrica/Sistema/Nombre
Tablas/EnergiasRenovables/Electrica/Sistema/Tipo
Tablas/EnergiasRenovables/Electrica/Sistema/PotenciaInstalada
Tablas/EnergiasRenovables/Electrica/Sistema/EnergiaGenerada
Tablas/EnergiasRenovables/Electrica/Sistema/CoberturaConsumoFinalCal
Tablas/EnergiasRenovables/Electrica/Sistema/CoberturaConsumoFinalAcs
Tablas/EnergiasRenovables/Electrica/Sistema/CoberturaDemandaAcs
Tablas/DesgloseEmisiones
Tablas/DesgloseEmisiones/ConsumoElectrico
Tablas/DesgloseEmisiones/ConsumoOtros
Tablas/DesgloseEmisiones/TotalConsumoElectrico
Tablas/DesgloseEmisiones/TotalConsumoOtros
Escalas
Escalas/Demanda
Escalas/Demanda/Cal
Escalas/Demanda/Cal/A = ddaBrutaCal_limiteAB
Escalas/Demanda/Cal/B = ddaBrutaCal_limiteBC
Escalas/Demanda/Cal/C = ddaBrutaCal_limiteCD
Escalas/Demanda/Cal/D = ddaBrutaCal_limiteDE
Escalas/Demanda/Cal/E = ddaBrutaCal_limiteEF
Escalas/Demanda/Cal/F = ddaBrutaCal_limiteFG
Escalas/Demanda/Ref
Escalas/Demanda/Ref/A = ddaBrutaRef_limiteAB
Escalas/Demanda/Ref/B = ddaBrutaRef_limiteBC
Escalas/Demanda/Ref/C = ddaBrutaRef_limiteCD
Escalas/Demanda/Ref/D = ddaBrutaRef_limiteDE
Escalas/Demanda/Ref/E = ddaBrutaRef_limiteEF
Escalas/Demanda/Ref/F = ddaBrutaRef_limiteFG
Escalas/EnergiaPrimariaNoRenovable
Escalas/EnergiaPrimariaNoRenovable/Tot
Escalas/EnergiaPrimariaNoRenovable/Tot/A = enPrimNoRen_limiteAB
Escalas/EnergiaPrimariaNoRenovable/Tot/B = enPrimNoRen_limiteBC
Escalas/EnergiaPrimariaNoRenovable/Tot/C = enPrimNoRen_limiteCD
Escalas/EnergiaPrimariaNoRenovable/Tot/D = enPrimNoRen_limiteDE
Escalas/EnergiaPrimariaNoRenovable/Tot/E = enPrimNoRen_limiteEF
Escalas/EnergiaPrimariaNoRenovable/Tot/F = enPrimNoRen_limiteFG
Escalas/Emisiones
Escalas/Emisiones/Tot
Escalas/Emisiones/Tot/A
Escalas/Emisiones/Tot/B = emisiones_limiteBC
Escalas/Emisiones/Tot/C = emisiones_limiteCD
Escalas/Emisiones/Tot/D = emisiones_limiteDE
Escalas/Emisiones/Tot/E = emisiones_limiteEF
Escalas/Emisiones/Tot/F = emisiones_limiteFG
Calificacion
Calificacion/Demanda
Calificacion/Demanda/Cal
Calificacion/Demanda/Ref = ddaBrutaRef_nota
Calificacion/EnergiaPrimariaNoRenovable
Calificacion/EnergiaPrimariaNoRenovable/Cal = enPrimNoRenCal_nota
Calificacion/EnergiaPrimariaNoRenovable/Ref = enPrimNoRenRef_nota
Calificacion/EnergiaPrimariaNoRenovable/Acs = enPrimNoRenACS_nota
Calificacion/EnergiaPrimariaNoRenovable/Ilu = enPrimNoRenIlum_nota
Calificacion/EnergiaPrimariaNoRenovable/Tot = enPrimNoRen_nota
Calificacion/Emisiones
Calificacion/Emisiones/Cal = emisionesCal_nota
Calificacion/Emisiones/Ref = emisionesRef_nota
Calificacion/Emisiones/Acs = emisionesACS_nota
Calificacion/Emisiones/Ilu = emisionesIlum_nota
Calificacion/Emisiones/Tot = emisiones_nota
)";

// Each figure the listing names is given a value of its own (numbers 1.5, 2.5, ... in listing
// order; letters A to G in turn), so that an element filled from another figure shows.
TEST_F(ProyectoQuentaTest, ResultsFollowTheElementTable) {
  // The listing is read twice. This first pass invents a value for each figure named and remembers
  // its text; the second puts those texts in place of the names to form the expected output. Table
  // and input data cannot drift apart, since both come from the one constant.
  std::vector<std::pair<std::string, Value>> figuras;
  std::map<std::string, std::string> textos;
  std::istringstream lineas(kResultadosEsperados);
  int numeros = 0, letras = 0;
  for (std::string linea; std::getline(lineas, linea);) {
    // Lines without the separator are groups or elements expected to be empty. They supply no
    // figure, which is how `enPrimNoRenVentiladores` and `ddaBrutaCal_nota` come to be missing
    // from the record.
    const auto igual = linea.find(" = ");
    if (igual == std::string::npos) continue;
    // The separator is three characters long, so the name starts at `igual + 3`.
    const std::string nombre = linea.substr(igual + 3);
    // The suffix decides the kind of value: names ending in `_nota` are grades and get a letter,
    // the others get a number.
    const bool nota = nombre.ends_with("_nota");
    const std::string texto =
        nota ? std::string(1, static_cast<char>('A' + letras++ % 7)) : std::to_string(++numeros) + ".5";
    // This must follow the line that builds `texto`, where `numeros` is advanced. For the first
    // figure, `ddaBrutaCal`, the counter goes from 0 to 1, the text is "1.5" and the value 1 + 0.5
    // = 1.5. The halves are exact in binary, so text and number agree.
    figuras.emplace_back(nombre, nota ? Value(texto) : Value(numeros + 0.5));
    textos[nombre] = texto;
  }
  // Null or missing, their elements stay empty.
  figuras.emplace_back("enFinalIlum", Value());
  // Given after the loop because the listing shows these two without a name. They cover the null
  // case, while the two figures never added cover the missing one.
  figuras.emplace_back("emisiones_limiteAB", Value());
  std::string esperado;
  std::istringstream esperadas(kResultadosEsperados);
  for (std::string linea; std::getline(esperadas, linea);) {
    const auto igual = linea.find(" = ");
    // Keeps the path and the separator and swaps the name for its text: `Indicadores/Demanda/Ref =
    // ddaBrutaRef` becomes `Indicadores/Demanda/Ref = 2.5`. `at` would throw for a name the first
    // pass had not stored.
    esperado += igual == std::string::npos ? linea : linea.substr(0, igual + 3) + textos.at(linea.substr(igual + 3));
    // `getline` drops the line end, and `listar` ends each line with one, so it is put back for
    // the comparison.
    esperado += "\n";
  }
  Proyecto* p = orm::make<Proyecto>();
  // The helper `resultados` has to be called before the local variable of the same name is
  // declared below, since from there on the name means the element.
  calificado(p, resultados(figuras));
  Element padre("Quentaxml");
  p->exportarAXML(padre);
  const Element& resultados = en(padre, {"EPC", "Resultados"});
  // One comparison of the whole text covers missing, extra, misplaced and wrongly filled elements
  // together.
  EXPECT_EQ(listado(resultados), esperado);
  EXPECT_THAT(etiquetas(resultados), ElementsAre("Indicadores", "IndicadoresReferencia", "Tablas", "Escalas",
                                                 "Calificacion"));
  // Element counts per group, the group itself included.
  for (const auto& [grupo, cuenta] : std::vector<std::pair<const char*, std::size_t>>{
           {"Indicadores", 36}, {"IndicadoresReferencia", 26}, {"Tablas", 27}, {"Escalas", 32}, {"Calificacion", 16}}) {
    // `listado` leaves out the group's own element, hence the one added to the count of line ends.
    // `Indicadores`, for example, has 35 descendants and counts 36. The cast avoids comparing the
    // signed result of `std::count` with an unsigned number.
    std::string l = listado(en(resultados, {grupo}));
    EXPECT_EQ(static_cast<std::size_t>(std::count(l.begin(), l.end(), '\n')) + 1, cuenta) << grupo;
  }
}

// A record that is present but offers nothing still produces the full set of elements. This
// differs from a project without a results record, whose `Resultados` has no children at all.
TEST_F(ProyectoQuentaTest, RecordWithoutFiguresGivesEveryElementEmpty) {
  // A record of the host that offers none of the figures: a plain host object.
  Proyecto* p = orm::make<Proyecto>();
  calificado(p, Value(core::ObjectPtr(std::make_shared<core::HostObject>("datosResultados"))));
  Element padre("Quentaxml");
  p->exportarAXML(padre);
  const std::string l = listado(en(padre, {"EPC", "Resultados"}));
  // The sum of the five groups with their own elements: 36 + 26 + 27 + 32 + 16 = 137.
  EXPECT_EQ(std::count(l.begin(), l.end(), '\n'), 137);
  // `listar` writes " = " just for an element with text, so its absence shows that they are all
  // empty.
  EXPECT_EQ(l.find(" = "), std::string::npos) << l;
}

TEST_F(ProyectoQuentaTest, FigureTextIsTheHostsPercentSTextOfAReal) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct Row {
    const char* caso;
    Value valor;
    const char* texto;
  };
  // The texts are literals, so the format itself is fixed here: at most twelve significant digits,
  // and ".0" after a whole number written without exponent. 1234567890123.0 has thirteen digits,
  // so it turns to exponent form and its last 3 is rounded away, giving 1.23456789012e+12.
  const Row rows[] = {
      {"entero en real", 100.0, "100.0"},
      {"cero es un valor", 0.0, "0.0"},
      {"doce cifras", 1.0 / 3.0, "0.333333333333"},
      {"pequeño en exponente", 0.00001, "1e-05"},
      {"grande en exponente", 1e16, "1e+16"},
      // Twelve digits before the point still fit; thirteen take the exponent.
      {"doce cifras enteras", 123456789012.0, "123456789012.0"},
      {"trece cifras enteras", 1234567890123.0, "1.23456789012e+12"},
      {"decimal", 42.5, "42.5"},
      {"negativo", -3.25, "-3.25"},
      {"infinito", -inf, "-inf"},
      {"no es un número", nan, "nan"},
      // Every figure is read as a real: an integer and a text holding a number are written as one.
      {"entero", 7, "7.0"},
      {"entero negativo", -12, "-12.0"},
      {"texto con un número", "42.5", "42.5"},
      {"texto del host con un entero", Value::bytes(" 8 "), "8.0"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.caso);
    Proyecto* p = orm::make<Proyecto>();
    // The same value goes into an indicator and a scale limit, so that both parts of the section
    // are held to one number format.
    calificado(p, resultados({{"ddaBrutaCal", row.valor}, {"emisiones_limiteFG", row.valor}}));
    Element padre("Quentaxml");
    p->exportarAXML(padre);
    const Element& resultados = en(padre, {"EPC", "Resultados"});
    EXPECT_EQ(en(resultados, {"Indicadores", "Demanda", "Cal"}).text(), row.texto);
    EXPECT_EQ(en(resultados, {"Escalas", "Emisiones", "Tot", "F"}).text(), row.texto);
  }
  // A letter is its own text, the host's byte text included.
  for (const Value& letra : {Value("B"), Value::bytes("B")}) {
    Proyecto* p = orm::make<Proyecto>();
    // Grades take a different way from numbers: the letter must come out bare, without quotes or
    // any mark of its being byte text.
    calificado(p, resultados({{"emisiones_nota", letra}}));
    Element padre("Quentaxml");
    p->exportarAXML(padre);
    EXPECT_EQ(en(padre, {"EPC", "Resultados", "Calificacion", "Emisiones", "Tot"}).text(), "B");
  }
}

// The messages name the figure and show the value as it was found: a text in «», a list or a truth
// value without them. A truth value is refused and not read as 1, and grades are held to the
// scale's letters, so "H" is refused as well.
TEST_F(ProyectoQuentaTest, FigureThatIsNoNumberFailsTheWholeExportAndAppendsNothing) {
  struct Row {
    const char* caso;
    const char* figura;
    Value valor;
    const char* mensaje;
  };
  const Row rows[] = {
      {"una lista", "ddaBrutaRef", Value::makeList({1.0}),
       "«ddaBrutaRef» no es un número en los resultados del proyecto: [1.0]"},
      {"un límite en palabras", "emisiones_limiteFG", "mucho",
       "«emisiones_limiteFG» no es un número en los resultados del proyecto: «mucho»"},
      {"un lógico", "enFinal", true, "«enFinal» no es un número en los resultados del proyecto: True"},
      {"una nota fuera de la escala", "emisiones_nota", "H",
       "«emisiones_nota» no es una letra de calificación en los resultados del proyecto: «H»"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.caso);
    Proyecto* p = orm::make<Proyecto>();
    // `ddaBrutaCal` is good and comes before each of the bad figures in the element order, so the
    // failure arises when part of the section could already have been built.
    calificado(p, resultados({{"ddaBrutaCal", 1.0}, {row.figura, row.valor}}));
    Element padre("Quentaxml");
    // An element already in the parent shows that a failed export leaves earlier content in place
    // as well as adding none of its own.
    padre.append("Anterior");
    EXPECT_TRUE(fallaCon([&] { p->exportarAXML(padre); }, core::ErrorKind::File, row.mensaje));
    EXPECT_THAT(etiquetas(padre), ElementsAre("Anterior"));
  }
}

// The rows are three ways of having no results: no rating object, one without the
// `datosResultados` key, and one where the key holds null. None of them is an error, and the head
// must be written the same in all three.
TEST_F(ProyectoQuentaTest, HeadIsWrittenAndResultsStayEmptyWithoutRatedResults) {
  struct Row {
    const char* caso;
    bool conEdificio;
    bool conResultados;
    Value resultados;
  };
  const Row rows[] = {
      {"sin calificar", false, false, Value()},
      {"objeto de calificación sin resultados", true, false, Value()},
      {"resultados nulos", true, true, Value()},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.caso);
    Proyecto* p = orm::make<Proyecto>();
    p->set(Proyecto::programa, "Pequeño Terciario");
    if (row.conEdificio) {
      auto edificio = std::make_shared<core::HostObject>("datosEdificio");
      // Setting a null differs from not setting the key, so the second and third rows need this
      // condition.
      if (row.conResultados) edificio->set("datosResultados", row.resultados);
      p->tarvo().set(Tarvo::datosEdificio, Value(core::ObjectPtr(edificio)));
    }
    Element padre("Quentaxml");
    p->exportarAXML(padre);
    // `ASSERT` and not `EXPECT`, because the lines below take children 0 to 2 by position and must
    // not run when they are absent. The same holds for the four children of `EPC` further down.
    ASSERT_THAT(etiquetas(padre), ElementsAre("Building", "SRI", "EPC"));
    EXPECT_EQ(padre.child(0).attribute("id"), "Building" + std::to_string(p->id()));
    // The general data's nineteen elements.
    EXPECT_EQ(padre.child(0).childCount(), 19u);
    EXPECT_EQ(padre.child(0).child(0).tag(), "CadastralReference");
    // The `SRI` element is there but holds neither children nor text.
    EXPECT_EQ(padre.child(1).childCount(), 0u);
    EXPECT_EQ(padre.child(1).text(), "");
    const Element& epc = padre.child(2);
    ASSERT_THAT(etiquetas(epc), ElementsAre("ProgramType", "PersonInfo", "Tarvo", "Resultados"));
    EXPECT_EQ(epc.child(0).text(), "Pequeño Terciario");
    // The id is that of the related certifier record, while `Building` above carries the project's
    // own.
    EXPECT_EQ(epc.child(1).attribute("id"), std::to_string(p->related(Proyecto::datosCertificador)->id()));
    EXPECT_EQ(epc.child(2).child(0).tag(), "CustomerData");
    // `Resultados` itself is present with no children, unlike the 137 empty elements that a record
    // without figures gives.
    EXPECT_EQ(epc.child(3).childCount(), 0u);
  }
}

TEST_F(ProyectoQuentaTest, BuildingIdIsTheProjectsAndTwoCallsAppendTwoSets) {
  Proyecto* p = nullptr;
  // Ids count up from 1 within a test, so the twelfth project has id 12. A fixed number or a count
  // of exports in the `Building` id would then show.
  for (int i = 0; i < 12; ++i) p = orm::make<Proyecto>();
  ASSERT_EQ(p->id(), 12);
  Element padre("Quentaxml");
  p->exportarAXML(padre);
  p->exportarAXML(padre);
  EXPECT_THAT(etiquetas(padre), ElementsAre("Building", "SRI", "EPC", "Building", "SRI", "EPC"));
  EXPECT_EQ(padre.child(0).attribute("id"), "Building12");
  // Each call appends three elements, so 0 and 3 are the two `Building` blocks and 2 and 5 the two
  // `EPC` blocks. Comparing their serialized text covers attributes and all descendants, and shows
  // that the first export changed nothing that the second one writes.
  EXPECT_EQ(core::xml::serialize(padre.child(0)), core::xml::serialize(padre.child(3)));
  EXPECT_EQ(core::xml::serialize(padre.child(2)), core::xml::serialize(padre.child(5)));
}

TEST_F(ProyectoQuentaTest, FailureOfAWriterAppendsNothing) {
  // A building picture needs the project's file, beside which it is saved.
  Proyecto* p = orm::make<Proyecto>();
  // With a null file name there is no folder for the picture set below, and that makes the export
  // fail on the building's data.
  p->tarvo().set(Tarvo::filename, Value());
  p->related(Proyecto::datosGenerales)
      ->set(model::DatosGenerales::imagen,
            "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg==");
  // The results are good on purpose, so the failure can come from the head alone and must still
  // hold back the `EPC` block.
  calificado(p, resultados({{"ddaBrutaCal", 1.0}}));
  Element padre("Quentaxml");
  EXPECT_TRUE(fallaCon([&] { p->exportarAXML(padre); }, core::ErrorKind::UserData,
                       "El proyecto no tiene archivo: no hay carpeta donde guardar las imágenes del edificio"));
  EXPECT_EQ(padre.childCount(), 0u);
}

TEST_F(ProyectoQuentaTest, StandInRatingFillsTheValueElements) {
  Proyecto* p = orm::make<Proyecto>();
  p->tarvo().importarDeArchivo(std::filesystem::path(NV_DATA_DIR) / "muestra.tarvo");
  // The rating works on the imported data, so it comes after the import. The check that follows
  // stops the test if the case is not valid, before the results are read as an object.
  p->calculoCalificacion();
  ASSERT_TRUE(p->casoValido());
  const core::HostObject& r = p->resultados().object();
  // Here the parent is the project's own root element, so the serialized text parsed below is that
  // of a full document.
  Element raiz = p->getRootXML();
  p->exportarAXML(raiz);
  // The document reads back.
  EXPECT_NO_THROW(core::xml::parse(core::xml::serialize(raiz)));
  const Element& resultados = en(raiz, {"EPC", "Resultados"});
  // Each figure in its element, a null one (the house's lighting grades) leaving it empty.
  struct Row {
    // The path starts below `Resultados`. Case matters in it: the lighting grade is under `Ilu`,
    // and `ilu` would not be found.
    std::vector<const char*> ruta;
    const char* figura;
  };
  const Row rows[] = {
      {{"Indicadores", "Demanda", "Cal"}, "ddaBrutaCal"},
      {{"Indicadores", "EnergiaFinal", "Ref"}, "enFinalRef"},
      {{"Indicadores", "EnergiaFinal", "Ven"}, "enFinalVentiladores"},
      {{"Indicadores", "Emisiones", "Tot"}, "emisiones"},
      {{"Escalas", "Emisiones", "Tot", "A"}, "emisiones_limiteAB"},
      {{"Escalas", "Demanda", "Ref", "F"}, "ddaBrutaRef_limiteFG"},
      {{"Calificacion", "Emisiones", "Tot"}, "emisiones_nota"},
      {{"Calificacion", "Emisiones", "Ilu"}, "emisionesIlum_nota"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.figura);
    const Value& v = r.get(row.figura);
    // The expected text comes from the value the rating produced: empty for null, the host's
    // number text for a real, the text itself for a grade. This test therefore checks that each
    // figure lands in its element; the number format is checked with literals in the test of
    // figure texts.
    const std::string esperado = v.isNull() ? "" : v.isReal() ? core::num::textoHost(v.asReal()) : v.text();
    EXPECT_EQ(en(resultados, row.ruta).text(), esperado);
  }
  // Without these two checks, a rating that gave nulls would pass the loop by comparing empty
  // texts with empty elements.
  EXPECT_FALSE(r.get("emisiones_nota").isNull());
  EXPECT_FALSE(r.get("emisiones_limiteAB").isNull());
}

}  // namespace
}  // namespace modeltest
