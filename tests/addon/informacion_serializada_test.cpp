// The stored record of the add-on's sets: the JSON text its writer gives, the reader's round trip
// and its errors, and the record's place among the project's extra information.
#include "addon/informacion_serializada.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "addon/proyecto_complemento.hpp"
#include "core/errors.hpp"
#include "model/proyecto/datos.hpp"
#include "model/proyecto/tarvo.hpp"
#include "tarvo/standin/host_standin.hpp"

namespace addon {
namespace {

// The static local is built on the first call and lives until the program ends, so the address
// handed to tarvo::setHost stays valid for every test of the suite.
tarvo::standin::Host& host() {
  static tarvo::standin::Host h;
  return h;
}

using core::Value;
using nlohmann::json;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Gives the slot of an orientation in the orientaciones array of a window measure, which runs
// parallel to kOrientacionesGuardadas. An unknown name throws, so a misspelt orientation stops the
// test instead of filling some other slot.
std::size_t indice(std::string_view orientacion) {
  for (std::size_t i = 0; i < kOrientacionesGuardadas.size(); ++i)
    if (kOrientacionesGuardadas[i] == orientacion) return i;
  throw std::logic_error("orientación desconocida");
}

// Sets only the three fields an insulation product needs. U, FS and ID stay unset, and the tests
// below rely on the writer leaving unset product fields out of the text.
ProductoGuardado aislante(const char* nombre, double conductividad, double espesor) {
  ProductoGuardado p;
  p.nombre = nombre;
  p.conductividad = conductividad;
  p.espesor = espesor;
  return p;
}

// A whole-building set with a measure of each kind and accented names, and a premium set.
InformacionSerializada ejemplo() {
  // No placa is set here: KeysFollowWhatEachMeasureHolds checks that its key is then absent.
  MedidaAislamientoGuardada a;
  a.tipoSolucion = "Sate";
  a.productoSeleccionado = aislante("Lana mineral ñ", 0.035, 0.08);
  ProductoGuardado acabado;
  acabado.nombre = "Mortero acrílico";
  acabado.conductividad = 0.7;
  a.acabadoSeleccionado = acabado;
  a.ID = Value(12);
  // The order is vidaUtil, costeMedida, costeMantenimiento. The last is a real zero, to show that
  // a cost of 0 is written as a value and not taken for a missing one.
  a.costes = {30.0, 45.5, 0.0};
  a.elementos = std::vector<std::string>{"Fachada sur", "Fachada ñ"};

  MedidaHuecoGuardada h;
  h.tipoSolucion = "VidrioYMarco";
  ProductoGuardado vidrio;
  vidrio.nombre = "Bajo emisivo 4/16/4";
  vidrio.U = 1.1;
  vidrio.FS = 0.6;
  vidrio.ID = Value(7);
  ProductoGuardado marco;
  marco.nombre = "PVC";
  marco.U = 1.3;
  marco.ID = Value(3);
  // Norte gets all three parts and Lucernarios the glazing alone, so that each part can be seen to
  // be written or left out by itself.
  h.orientaciones[indice("Norte")] = {vidrio, marco, Value("Clase 4")};
  h.orientaciones[indice("Lucernarios")].vidrio = vidrio;
  // The repeated name is deliberate: element lists keep duplicates and their order.
  h.elementos = {"Ventana 1", "Ventana 1"};
  h.costes = {25.0, 300.0, 2.0};

  MedidaInstalacionGuardada inst;
  // A name followed by a nested list, mixing a whole number and a real, so that the round trip
  // covers lists inside lists.
  inst.datosInstalaciones = Value::makeList({Value("caldera"), Value::makeList({Value(1), Value(0.92)})});
  inst.costes = {20.0, 1500.5, 10.0};
  MedidaPTGuardada pt;
  pt.pt = Value::makeList({Value("Frente de forjado"), Value(0.35)});
  // pt is a single row, while puentes is a list of rows; here it holds that same row once.
  pt.puentes = Value::makeList({pt.pt});
  // Null costs on either side of a real one check that a missing cost keeps its position.
  pt.costes = {Value(), 80.0, Value()};

  GrupoMedidasGuardado grupo;
  grupo.medidasAislamiento = {a};
  grupo.medidasHueco = {h};
  grupo.medidaInstalacion = inst;
  // The same measure twice must come back as two: measures are not merged when equal.
  grupo.medidasPT = {pt, pt};

  ConjuntoGuardado completo;
  completo.esPremium = false;
  completo.emisiones = 12.5;
  completo.ddaBrutaCal = 80.25;
  completo.ddaBrutaRef = 3.0;
  completo.listadoMedidas = {grupo};

  // listadoMedidas stays empty, which is written as an empty list and not left out.
  ConjuntoGuardado premium;
  premium.esPremium = true;
  premium.emisiones = 9.0;
  premium.ddaBrutaCal = 40.0;
  premium.ddaBrutaRef = 1.0;

  InformacionSerializada info;
  info.put("Rehabilitación óptima", completo);
  info.put("Premium", premium);
  return info;
}

TEST(InformacionSerializadaTest, RoundTripKeepsEverySetMeasureAndProduct) {
  const InformacionSerializada info = ejemplo();
  const std::string texto = escribirInformacionSerializada(info);
  // The loop variable is unsigned because plain char may be signed: a byte of 0x80 or more would
  // then be negative and pass the comparison unnoticed.
  for (unsigned char c : texto) ASSERT_LT(c, 0x80) << texto;
  EXPECT_EQ(texto.find('\n'), std::string::npos);
  // In a raw string the backslash sequences are literal characters, so this looks for the escape
  // itself in the text, not for the accented letter.
  EXPECT_NE(texto.find(R"("Rehabilitaci\u00f3n \u00f3ptima")"), std::string::npos) << texto;
  EXPECT_NE(texto.find(R"("Lana mineral \u00f1")"), std::string::npos) << texto;
  EXPECT_EQ(leerInformacionSerializada(texto), info);
  // Comparing texts as well as records also pins what record equality might not show, such as the
  // order of keys and the way numbers are written.
  EXPECT_EQ(escribirInformacionSerializada(leerInformacionSerializada(texto)), texto);
}

TEST(InformacionSerializadaTest, KeysFollowWhatEachMeasureHolds) {
  // Parsing turns the escapes back into UTF-8, so the keys can be looked up here by their accented
  // names.
  const json j = json::parse(escribirInformacionSerializada(ejemplo()));
  const json& completo = j.at("Rehabilitación óptima");
  ASSERT_EQ(completo.at("listadoMedidas").size(), 1u);
  const json& grupo = completo.at("listadoMedidas")[0];

  const json& a = grupo.at("medidasAislamiento")[0];
  // Comparing whole objects also proves which keys are absent: this product has no U, FS or ID,
  // and no null in their place.
  EXPECT_EQ(a.at("productoSeleccionado"), json::parse(R"({"nombre": "Lana mineral ñ", "conductividad": 0.035, "espesor": 0.08})"));
  EXPECT_EQ(a.at("acabadoSeleccionado"), json::parse(R"({"nombre": "Mortero acrílico", "conductividad": 0.7})"));
  EXPECT_FALSE(a.contains("placaSeleccionado"));
  EXPECT_EQ(a.at("ID"), 12);
  // nlohmann::json compares numbers by value, so 0 would equal 0.0 here. Whether a number stays
  // whole or real is checked in AMeasuresWholeNumbersComeBackWholeAndItsRealsReal.
  EXPECT_EQ(a.at("costeMantenimiento"), 0.0);

  const json& h = grupo.at("medidasHueco")[0];
  EXPECT_EQ(h.at("vidrioSeleccionadoNorte"), json::parse(R"({"nombre": "Bajo emisivo 4/16/4", "U": 1.1, "FS": 0.6, "ID": 7})"));
  EXPECT_EQ(h.at("marcoSeleccionadoNorte"), json::parse(R"({"nombre": "PVC", "U": 1.3, "ID": 3})"));
  EXPECT_EQ(h.at("estanqueidadNorte"), "Clase 4");
  EXPECT_TRUE(h.contains("vidrioSeleccionadoLucernarios"));
  EXPECT_FALSE(h.contains("marcoSeleccionadoLucernarios"));
  EXPECT_FALSE(h.contains("estanqueidadLucernarios"));
  EXPECT_EQ(h.at("elementos"), json::parse(R"(["Ventana 1", "Ventana 1"])"));

  // The stored list has three items and datosInstalaciones is the middle one. The empty text and
  // the true around it come from the writer, since ejemplo sets neither.
  EXPECT_EQ(grupo.at("medidaInstalacion").at("instalaciones"), json::parse(R"(["", ["caldera", [1, 0.92]], true])"));
  // ejemplo gives this measure no elements, and the key is still written, as an empty list.
  EXPECT_EQ(grupo.at("medidaInstalacion").at("elementos"), json::array());
  EXPECT_EQ(grupo.at("medidasPT").size(), 2u);
  EXPECT_EQ(grupo.at("medidasPT")[0].at("puentes"), json::parse(R"([["Frente de forjado", 0.35]])"));

  EXPECT_EQ(j.at("Premium"), json::parse(R"({"esPremium": true, "emisiones": 9.0, "ddaBrutaCal": 40.0,
                                             "ddaBrutaRef": 1.0, "listadoMedidas": []})"));
}

TEST(InformacionSerializadaTest, WhatIsLeftOutOfTheText) {
  InformacionSerializada vacio;
  EXPECT_EQ(escribirInformacionSerializada(vacio), "{}");

  // An insulation measure without product or element list; a window measure with glazing for
  // "Todas" only and an air-tightness of zero; an empty group.
  MedidaAislamientoGuardada a;
  a.tipoSolucion = "Sate";
  MedidaHuecoGuardada h;
  h.tipoSolucion = "Vidrio";
  ProductoGuardado vidrio;
  vidrio.nombre = "Simple";
  vidrio.U = 5.7;
  h.orientaciones[indice("Todas")].vidrio = vidrio;
  // An air-tightness of zero counts as none: the expected object below has no estanqueidadSur.
  // This differs from the costs, where zero is kept.
  h.orientaciones[indice("Sur")].estanqueidad = Value(0);
  GrupoMedidasGuardado grupo;
  grupo.medidasAislamiento = {a};
  grupo.medidasHueco = {h};
  ConjuntoGuardado c;
  // The empty group comes first, so dropping it moves the other from position 1 to 0 in the
  // written list.
  c.listadoMedidas = {GrupoMedidasGuardado{}, grupo};
  ConjuntoGuardado sinMedidas;
  sinMedidas.listadoMedidas = {GrupoMedidasGuardado{}};
  InformacionSerializada info;
  info.put("C", c);
  info.put("Sin medidas", sinMedidas);

  const json j = json::parse(escribirInformacionSerializada(info));
  // ASSERT rather than EXPECT, because indexing a const json array past its end on the next line
  // would be undefined behaviour.
  ASSERT_EQ(j.at("C").at("listadoMedidas").size(), 1u);
  const json& g = j.at("C").at("listadoMedidas")[0];
  EXPECT_FALSE(g.contains("medidaInstalacion"));
  EXPECT_FALSE(g.contains("medidasPT"));
  // With no element list set, an insulation measure has no elementos key, while its unset ID and
  // costs are written as null. The window measure below does the opposite: elementos is an empty
  // list and there is no ID key.
  EXPECT_EQ(g.at("medidasAislamiento")[0], json::parse(R"({"tipoSolucion": "Sate", "ID": null, "vidaUtil": null,
                                                          "costeMedida": null, "costeMantenimiento": null})"));
  json esperado = json::parse(R"({"tipoSolucion": "Vidrio", "vidrioSeleccionadoTodas": {"nombre": "Simple", "U": 5.7},
                                  "elementos": [], "vidaUtil": null, "costeMedida": null, "costeMantenimiento": null})");
  EXPECT_EQ(g.at("medidasHueco")[0], esperado);
  EXPECT_EQ(j.at("Sin medidas").at("listadoMedidas"), json::array());
}

// A stored group without measures (written by no writer of ours) reads as none, so that what is
// read is what the writer writes back.
TEST(InformacionSerializadaTest, AnEmptyMeasureGroupReadsAsNoneAndWritesBackTheSame) {
  std::ifstream f(std::filesystem::path(NV_ADDON_TEST_DATA) / "known-grupo-vacio.json");
  // istreambuf_iterator takes every byte, blanks included, so the text is exactly what the data
  // file holds.
  const std::string texto{std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
  // A file that cannot be opened gives an empty text and no exception; stopping here tells that
  // case from an error in the reader.
  ASSERT_FALSE(texto.empty());
  const InformacionSerializada leida = leerInformacionSerializada(texto);
  const std::string escrito = escribirInformacionSerializada(leida);
  EXPECT_EQ(json::parse(escrito).at("a").at("listadoMedidas"), json::array());
  // This holds only if the reader itself drops the empty group. Were the writer alone to drop it,
  // leida would have one group and the second reading none.
  EXPECT_EQ(leerInformacionSerializada(escrito), leida);
  EXPECT_EQ(escribirInformacionSerializada(leerInformacionSerializada(escrito)), escrito);
  // A group with a measure beside it stays, alone.
  const InformacionSerializada dos = leerInformacionSerializada(
      R"({"a": {"esPremium": false, "listadoMedidas": [{}, {"medidasPT": [{"elementos": [], "pt": [], "puentes": []}]}]}})");
  // The medidasPT measure has only empty lists, yet its group stays: a group is empty when it has
  // no measures, whatever those measures contain.
  const std::string escritoDos = escribirInformacionSerializada(dos);
  EXPECT_EQ(json::parse(escritoDos).at("a").at("listadoMedidas").size(), 1u);
  EXPECT_EQ(leerInformacionSerializada(escritoDos), dos);
}

// Non-finite numbers are never written as NaN or Infinity (no JSON reader takes them back).
// The host's texts are bytes in its code page: its rows are written as the texts they stand for
// (ASCII-only JSON all the same) and read back as those texts.
TEST(InformacionSerializadaTest, TheHostsCodePageTextsAreWrittenAsTheirTexts) {
  // The byte F1 stands for ñ in the host's code page. It must leave as the escape for U+00F1 and
  // come back as the text ñ, no longer as bytes.
  const Value fila = Value::makeList({Value::bytes("Pilar en fachada \xF1"), Value::bytes("usuario"), Value(0.45)});
  ConjuntoGuardado c;
  // The same row goes in directly as pt and one list deeper as puentes and datosInstalaciones, so
  // the conversion has to reach nested lists.
  c.listadoMedidas.push_back(GrupoMedidasGuardado{
      .medidaInstalacion = MedidaInstalacionGuardada{.datosInstalaciones = Value::makeList({fila})},
      .medidasPT = {MedidaPTGuardada{.pt = fila, .puentes = Value::makeList({fila})}}});
  InformacionSerializada info;
  info.put("Puentes", c);
  const std::string texto = escribirInformacionSerializada(info);
  EXPECT_NE(texto.find("Pilar en fachada \\u00f1"), std::string::npos) << texto;
  const InformacionSerializada leida = leerInformacionSerializada(texto);
  // All texts come back as text values, even usuario, whose bytes are plain ASCII.
  const Value esperada = Value::makeList({Value("Pilar en fachada ñ"), Value("usuario"), Value(0.45)});
  const GrupoMedidasGuardado& g = leida.find("Puentes")->listadoMedidas.at(0);
  EXPECT_EQ(g.medidasPT.at(0).pt, esperada);
  EXPECT_EQ(g.medidasPT.at(0).puentes, Value::makeList({esperada}));
  EXPECT_EQ(g.medidaInstalacion->datosInstalaciones, Value::makeList({esperada}));
}

TEST(InformacionSerializadaTest, NonFiniteNumbersAreWrittenAsNullAndReadAsMissing) {
  ConjuntoGuardado c;
  c.emisiones = kNaN;
  c.ddaBrutaCal = kInf;
  c.ddaBrutaRef = -kInf;
  MedidaPTGuardada pt;
  // A number inside a row follows the same rule as a field: NaN becomes null and the row keeps its
  // two items.
  pt.pt = Value::makeList({Value("PT"), Value(kNaN)});
  pt.costes = {kInf, 5.0, kNaN};
  GrupoMedidasGuardado g;
  g.medidasPT = {pt};
  c.listadoMedidas = {g};
  InformacionSerializada info;
  info.put("N", c);

  const std::string texto = escribirInformacionSerializada(info);
  // Searching for Infinity also finds -Infinity, so two words cover the three forms.
  for (const char* prohibido : {"NaN", "Infinity"}) EXPECT_EQ(texto.find(prohibido), std::string::npos) << texto;
  const InformacionSerializada leido = leerInformacionSerializada(texto);
  const ConjuntoGuardado& n = *leido.find("N");
  EXPECT_FALSE(n.emisiones);
  EXPECT_FALSE(n.ddaBrutaCal);
  EXPECT_FALSE(n.ddaBrutaRef);
  const MedidaPTGuardada& leida = n.listadoMedidas.at(0).medidasPT.at(0);
  // The text written here holds null for these costs, so they read as null. A bare NaN word in the
  // text reads differently: see ANonFiniteEconomicValueReadsAsNotFinite.
  EXPECT_EQ(leida.costes, (CostesGuardados{Value(), 5.0, Value()}));
  EXPECT_TRUE(leida.pt.items().at(1).isNull());
}

// The host's own writer writes a number that is not finite as NaN, Infinity or -Infinity, which JSON
// lacks: each reads as none; the same words inside a text stay as they are.
TEST(InformacionSerializadaTest, TheHostWritersNonFiniteNumbersReadAsMissing) {
  // The set's name holds an escaped quote between the two words. A scan that took that quote for
  // the end of the text would treat the Infinity after it as a bare word and spoil the name.
  const InformacionSerializada leido = leerInformacionSerializada(
      R"({"NaN \" Infinity": {"esPremium": false, "emisiones": NaN, "ddaBrutaCal": Infinity, "ddaBrutaRef": -Infinity,)"
      R"( "listadoMedidas": [{"medidasAislamiento": [{"tipoSolucion": "NaN", "productoSeleccionado":)"
      R"( {"nombre": "Lana", "conductividad": 0.035, "espesor": NaN}, "elementos": []}]}]}})");
  const ConjuntoGuardado* c = leido.find("NaN \" Infinity");
  ASSERT_NE(c, nullptr);
  EXPECT_FALSE(c->emisiones);
  EXPECT_FALSE(c->ddaBrutaCal);
  EXPECT_FALSE(c->ddaBrutaRef);
  const MedidaAislamientoGuardada& m = c->listadoMedidas.at(0).medidasAislamiento.at(0);
  EXPECT_EQ(m.tipoSolucion, Value("NaN"));
  EXPECT_EQ(m.productoSeleccionado->conductividad, 0.035);
  EXPECT_FALSE(m.productoSeleccionado->espesor);
}

// A measure's economic value the host's writer wrote not finite reads as not finite, not as none:
// a cost the steps would refuse is told from one never stored.
TEST(InformacionSerializadaTest, ANonFiniteEconomicValueReadsAsNotFinite) {
  // costeMedida appears here as a key, as the value of ID and as a list item. Only the key may
  // make a following NaN count as a cost that is not finite.
  const InformacionSerializada leido = leerInformacionSerializada(
      R"({"a": {"esPremium": false, "listadoMedidas": [{"medidasAislamiento": [{"tipoSolucion": "Sate",)"
      R"( "vidaUtil": Infinity, "costeMedida": NaN, "elementos": [], "ID": "costeMedida"}],)"
      R"( "medidasPT": [{"pt": ["costeMedida", NaN], "puentes": [], "vidaUtil": 30}]}]}})");
  const CostesGuardados& c = leido.find("a")->listadoMedidas.at(0).medidasAislamiento.at(0).costes;
  // The kind is asserted first, since asReal is meant for a value that is real and a null here
  // would mean the cost was lost.
  ASSERT_TRUE(c.vidaUtil.isReal());
  // The stored word was Infinity: the reader keeps the fact that the value is not finite, not
  // which of the three words it was.
  EXPECT_TRUE(std::isnan(c.vidaUtil.asReal()));
  ASSERT_TRUE(c.costeMedida.isReal());
  EXPECT_TRUE(std::isnan(c.costeMedida.asReal()));
  // This cost has no key in the text, so it is null, unlike the two above.
  EXPECT_TRUE(c.costeMantenimiento.isNull());
  EXPECT_EQ(leido.find("a")->listadoMedidas.at(0).medidasAislamiento.at(0).ID, Value("costeMedida"));
  // A text of a cost's name in a list is no key: what follows it is none, as any other.
  const MedidaPTGuardada& pt = leido.find("a")->listadoMedidas.at(0).medidasPT.at(0);
  EXPECT_EQ(pt.pt, Value::makeList({Value("costeMedida"), Value()}));
  EXPECT_EQ(pt.costes.vidaUtil, Value(30));
}

// An entry kept from a record read (conserva) is written as the very text it was read from, words
// the writer would not write (NaN) and blanks included, between entries made anew; an entry made
// anew under its name (put) is written as the writer writes it. A record read and written whole is
// written anew.
TEST(InformacionSerializadaTest, AKeptEntryIsWrittenAsTheTextItWasReadFrom) {
  // Chosen to differ from the writer's own output: a blank before a colon, a NaN, blanks inside
  // the lists and two missing keys. Any rewriting of the entry would change it.
  const std::string conservado =
      R"({"esPremium" : false,"emisiones": NaN, "listadoMedidas": [ {"medidasPT": [{"pt": ["x \" y", "T\u15e9rmicos"], "puentes": [], "costeMedida": -1}]} ]})";
  // The extra blanks around the entry lie outside its value, so enBruto must not include them: its
  // text runs from the opening brace to the matching closing one.
  const std::string texto = R"( { "Opci\u00f3n 1.5" :  )" + conservado + R"(  , "otro": {"esPremium": true, "listadoMedidas": []} } )";
  const InformacionSerializada leido = leerInformacionSerializada(texto);
  ASSERT_NE(leido.enBruto("Opción 1.5"), nullptr);
  EXPECT_EQ(*leido.enBruto("Opción 1.5"), conservado);

  ConjuntoGuardado nuevo;
  nuevo.esPremium = true;
  InformacionSerializada r;
  r.put("antes", nuevo);
  r.conserva(leido, "Opción 1.5");
  r.put("después", nuevo);
  // A name the source record lacks adds nothing: the text expected below has just three entries.
  r.conserva(leido, "no está");
  const std::string nuevoEscrito = R"({"esPremium":true,"emisiones":null,"ddaBrutaCal":null,"ddaBrutaRef":null,"listadoMedidas":[]})";
  // Entries come out in the order they were added, kept and new alike. Only the value of a kept
  // entry is verbatim; its name is written by the writer.
  EXPECT_EQ(escribirInformacionSerializada(r),
            R"({"antes":)" + nuevoEscrito + R"(,"Opci\u00f3n 1.5":)" + conservado + R"(,"despu\u00e9s":)" + nuevoEscrito +
                "}");
  EXPECT_EQ(leerInformacionSerializada(escribirInformacionSerializada(r)), r);
  // put over a kept entry must also discard its raw text, or the old NaN would still be written in
  // place of the new set.
  r.put("Opción 1.5", nuevo);
  EXPECT_EQ(escribirInformacionSerializada(r).find("NaN"), std::string::npos);
  EXPECT_EQ(escribirInformacionSerializada(leido).find("NaN"), std::string::npos);
}

// A catalogue's service life is a whole number and shows as one ("40"); the record keeps it whole
// through the save, and a real stays a real, whole-valued or not.
TEST(InformacionSerializadaTest, AMeasuresWholeNumbersComeBackWholeAndItsRealsReal) {
  MedidaHuecoGuardada h;
  h.tipoSolucion = "VidrioYMarco";
  // Whole, real with a whole value, and whole zero: 1200.0 is the case that would turn into an
  // integer if the decimal part were dropped on writing.
  h.costes = {Value(40), Value(1200.0), Value(0)};
  GrupoMedidasGuardado g;
  g.medidasHueco = {h};
  ConjuntoGuardado c;
  c.listadoMedidas = {g};
  InformacionSerializada info;
  info.put("N", c);

  const std::string texto = escribirInformacionSerializada(info);
  // The only number that could give this text is the service life: the cost, written as 1200.0,
  // does not contain 40.0.
  EXPECT_EQ(texto.find("40.0"), std::string::npos) << texto;
  const CostesGuardados leidos = leerInformacionSerializada(texto).find("N")->listadoMedidas.at(0).medidasHueco.at(0).costes;
  EXPECT_TRUE(leidos.vidaUtil.isInt()) << texto;
  EXPECT_EQ(leidos.vidaUtil, Value(40));
  EXPECT_TRUE(leidos.costeMedida.isReal()) << texto;
  EXPECT_EQ(leidos.costeMedida, Value(1200.0));
  EXPECT_TRUE(leidos.costeMantenimiento.isInt()) << texto;
}

TEST(InformacionSerializadaTest, ALaterSetOfTheSameNameReplacesTheEarlierInPlace) {
  ConjuntoGuardado primero;
  primero.emisiones = 1.0;
  ConjuntoGuardado segundo;
  segundo.emisiones = 2.0;
  InformacionSerializada info;
  info.put("A", primero);
  info.put("B", primero);
  info.put("A", segundo);
  ASSERT_EQ(info.size(), 2u);
  // Order is checked on the record itself, because nlohmann::json sorts object keys and the parsed
  // text below could not show it.
  EXPECT_EQ(info.begin()->first, "A");
  EXPECT_EQ(info.find("A")->emisiones, 2.0);
  const json j = json::parse(escribirInformacionSerializada(info));
  EXPECT_EQ(j.at("A").at("emisiones"), 2.0);
}

TEST(InformacionSerializadaTest, ATextThatIsNotTheRecordIsAFileErrorSayingWhere) {
  struct Caso {
    const char* texto;
    const char* donde;  // "" for the whole text
  };
  // The first three fail as a whole: a text cut short, a bare word and a list where an object is
  // due. The others give a path with positions counted from 0. A required key that is missing is
  // named itself, as in /A/esPremium, the same path as when its value has the wrong type.
  const Caso casos[] = {
      {"{\"A\": {\"esPremium\": true", ""},
      {"NaN", ""},
      {"[1, 2]", ""},
      {R"({"A": {"listadoMedidas": []}})", "/A/esPremium"},
      {R"({"A": {"esPremium": "no", "listadoMedidas": []}})", "/A/esPremium"},
      {R"({"A": {"esPremium": false, "listadoMedidas": [{"medidasHueco": 3}]}})", "/A/listadoMedidas/0/medidasHueco"},
      {R"({"A": {"esPremium": false, "listadoMedidas": [{"medidasAislamiento": [{"productoSeleccionado": {"conductividad": 1}}]}]}})",
       "/A/listadoMedidas/0/medidasAislamiento/0/productoSeleccionado/nombre"},
      {R"({"A": {"esPremium": false, "listadoMedidas": [{"medidaInstalacion": {"instalaciones": [1]}}]}})",
       "/A/listadoMedidas/0/medidaInstalacion/instalaciones"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.texto);
    try {
      leerInformacionSerializada(c.texto);
      // Reached only when the reader accepts the text. An exception of another type is not caught
      // below and makes GoogleTest fail the test.
      ADD_FAILURE() << "sin error";
    } catch (const core::FileError& e) {
      EXPECT_NE(std::string(e.what()).find("registro guardado de los conjuntos"), std::string::npos) << e.what();
      EXPECT_EQ(e.where(), c.donde);
    }
  }
}

class RegistroEnProyectoTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    tarvo::setHost(&host());
    declareProyectoComplemento();
  }
  // The store is a single instance shared by the whole process, so it is emptied before the
  // project is made. proyecto is set anew for each test and must not be used once TearDown has
  // cleared the store.
  void SetUp() override {
    tarvo::setHost(&host());
    orm::Store::instance().clear();
    proyecto = &nuevoProyecto();
  }
  void TearDown() override { orm::Store::instance().clear(); }

  // Makes a record directly, without guardarInformacionSerializada, so that a test can have
  // several under one name, which storing through that function would replace.
  model::InformacionExtra* registro(const char* nombre, const char* informacion) {
    auto* r = orm::make<model::InformacionExtra>({orm::arg(model::InformacionExtra::nombre, Value(nombre)),
                                                  orm::arg(model::InformacionExtra::informacion, Value(informacion))});
    r->set(model::InformacionExtra::proyecto, proyecto);
    return r;
  }
  // Counts the project's records under every name, so a stray extra one shows up whatever it is
  // called.
  std::size_t registros() const { return proyecto->related(model::Proyecto::informacionExtra).size(); }
  model::Proyecto* proyecto = nullptr;
};

TEST_F(RegistroEnProyectoTest, TheNewestRecordUnderTheMakerWordIsRead) {
  // With no record under the name the result is empty, which differs from a record whose text is
  // empty.
  EXPECT_FALSE(textoInformacionSerializada(*proyecto, "Norvane"));
  registro("Norvane", "{\"viejo\": 1}");
  registro("Otro", "x");
  registro("Norvane", "{}");
  EXPECT_EQ(textoInformacionSerializada(*proyecto, "Norvane"), "{}");
  // The text is returned as stored, without being parsed: x is not JSON.
  EXPECT_EQ(textoInformacionSerializada(*proyecto, "Otro"), "x");
}

TEST_F(RegistroEnProyectoTest, StoringAgainReplacesTheTextAndTheHostDictionaryEndsWithIt) {
  registro("Otro", "x");
  guardarInformacionSerializada(*proyecto, "Norvane", "{\"a\": 1}");
  // Storing the first time adds a record beside Otro, 1 to 2. The second call finds its own name
  // and changes the text, so the count stays at 2.
  EXPECT_EQ(registros(), 2u);
  guardarInformacionSerializada(*proyecto, "Norvane", "{}");
  EXPECT_EQ(registros(), 2u);
  EXPECT_EQ(textoInformacionSerializada(*proyecto, "Norvane"), "{}");

  // The dictionary is read from the project's tarvo object after this call, which carries the
  // records over to it.
  proyecto->exportarAAplicacionTarvoInformacionExtra();
  const Value dicc = proyecto->tarvo().value(model::Tarvo::diccInformacionExtra);
  ASSERT_TRUE(dicc.isDict());
  std::vector<std::pair<std::string, std::string>> entradas;
  // Names and texts pass through hostText because the dictionary holds host values, while the
  // comparison needs plain strings.
  for (const auto& [nombre, texto] : dicc.dict()) entradas.emplace_back(core::hostText(nombre), core::hostText(texto));
  // A vector of pairs checks order as well as content: Otro, made first, stays first, and the
  // replaced text leaves no second entry.
  EXPECT_EQ(entradas, (std::vector<std::pair<std::string, std::string>>{{"Otro", "x"}, {"Norvane", "{}"}}));
}

}  // namespace
}  // namespace addon
