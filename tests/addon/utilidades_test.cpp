// Tests for the glazing offer per orientation, the appearance choices and the checks of economic
// values, measure costs and set names.
#include "addon/utilidades.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "addon/estado.hpp"
#include "addon/medidas_fabricante.hpp"
#include "core/errors.hpp"
#include "model/proyecto/proyecto.hpp"
#include "tarvo/standin/host_standin.hpp"

namespace addon {
namespace {

using core::Value;

// Built on the first call and kept until the program ends, so the address given to tarvo::setHost
// stays valid from one test to the next.
tarvo::standin::Host& host() {
  static tarvo::standin::Host h;
  return h;
}

// Sets the attributes one by one, in the order written, on a new host object of the class given.
// Values may themselves be objects or lists, which is how the building nests its initial data
// below.
Value objeto(const char* clase, std::initializer_list<std::pair<const char*, Value>> attrs) {
  auto o = std::make_shared<core::HostObject>(clase);
  for (const auto& [n, v] : attrs) o->set(n, v);
  return Value(core::ObjectPtr(o));
}

Value cerramiento(const char* orientacion, double bruta, double neta) {
  return objeto("cerramiento", {{"orientacion", orientacion}, {"superficieBruta", bruta}, {"superficieNeta", neta}});
}

// Two south walls of 100 and 50 m² (net 80 and 40), a roof of 30 (net 25), an element facing
// "Lucernarios" of 10 (net 10), a north wall without area.
Value datosIniciales(const char* programa) {
  // The zone "D3" has to equal the one that regla() writes into the rules, or no glass would
  // match. The programme decides which rule type the tests pair with it: residential or tertiary.
  return objeto("datosIniciales",
                {{"zonaHE1", "D3"},
                 {"programa", programa},
                 {"listadoCerramientos",
                  Value::makeList({cerramiento("Sur", 100, 80), cerramiento("Techo", 30, 25), cerramiento("Sur", 50, 40),
                                   cerramiento("Lucernarios", 10, 10), cerramiento("Norte", 0, 0)})}});
}

// Shares are taken over summed areas, not averaged per element. "Sur": gross 100 + 50 = 150, net
// 80 + 40 = 120, so 30 / 150 = 20 %. "Lucernarios" adds the roof to its own element: (40 - 35) /
// 40 = 12.5 %. "Techo" counts the roof alone, 5 / 30, which has no exact decimal and is therefore
// written as a division.
TEST(PorcentajeHuecos, GrossLessNetOverGrossOfTheOrientationsElements) {
  const Value datos = datosIniciales("Residencial");
  const struct {
    const char* orientacion;
    double porcentaje;
  } casos[] = {
      {"Sur", 20.0},
      {"Lucernarios", 12.5},  // the roof and the element facing skylights
      {"Techo", 100.0 * 5 / 30},
      {"Norte", 0.0},  // gross area zero: 0 %, not a division by zero
      {"Este", 0.0},   // no element
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.orientacion);
    EXPECT_DOUBLE_EQ(porcentajeHuecos(datos, c.orientacion), c.porcentaje);
  }
}

// Shared ground for the glazing tests. The selectors take no state as an argument, so a test
// prepares `estado`, which `instalado` puts in place for them. The order is: building data and
// glasses first, then medida(), then the queries. A glass made after medida() is not in the list
// handed to the measure.
class OfertaVidriosTest : public ::testing::Test {
 protected:
  // GoogleTest runs this once for each suite, and a fixture derived from this one inherits it, so
  // the declarations are made again for that suite and must bear being repeated.
  static void SetUpTestSuite() {
    tarvo::setHost(&host());
    declareMedidasFabricante();
  }
  void SetUp() override {
    tarvo::setHost(&host());
    // Emptied before the set is made: the other way round, the clear would come after the set that
    // `estado` points to.
    orm::Store::instance().clear();
    estado.conjunto = orm::make<model::ConjuntoMedidaMejora>();
  }
  // Runs while the fixture's members still exist. From here on the model pointers held in `estado`
  // must not be followed.
  void TearDown() override { orm::Store::instance().clear(); }

  // Serves both rule types, which share these three fields. The opening-share bounds exist for
  // tertiary rules and are filled in by the test that needs them.
  template <class Regla>
  static std::shared_ptr<Regla> regla(const char* orientacion, bool premium) {
    auto r = std::make_shared<Regla>();
    r->zonaClimatica = "D3";
    r->orientacion = orientacion;
    r->esPremium = premium;
    return r;
  }
  // Glasses are kept in the order of the calls, and the expected lists below rely on that order.
  std::shared_ptr<ProductoVidrio> vidrio(const char* nombre, const char* aspecto, std::vector<ReglaVidrioPtr> reglas) {
    auto v = std::make_shared<ProductoVidrio>();
    v->nombre = nombre;
    v->aspecto = aspecto;
    v->listadoSeleccionSegunCaracteristicas = std::move(reglas);
    vidrios.push_back(v);
    return v;
  }
  // The measure being edited offers the glasses made so far.
  void medida() {
    // Keeps the address of the measure that the call returns by reference, so that measure has to
    // outlive this function.
    estado.medidaSeleccionada = &nuevaMedidaMejoraHuecoFabricante({.conjunto = estado.conjunto, .listadoVidrios = vidrios});
  }
  // Keeps the order of the list, so comparing names also checks the order of the offer. The
  // pointers must not be null.
  static std::vector<std::string> nombres(const std::vector<ProductoVidrio*>& lista) {
    std::vector<std::string> n;
    for (const ProductoVidrio* v : lista) n.push_back(v->nombre);
    return n;
  }

  std::vector<std::shared_ptr<ProductoVidrio>> vidrios;
  EstadoComplemento estado;
  // Declared after `estado` because it is built from it: members are constructed in declaration
  // order and destroyed in reverse, so the installed state never outlasts what it refers to.
  EstadoInstalado instalado{estado};
};

TEST_F(OfertaVidriosTest, AResidentialBuildingSelectsByZoneOrientationAndPremiumFlag) {
  using R = CaracteristicasSeleccionVidrioResidencial;
  estado.objDatosEdificioOriginal = objeto("edificio", {{"datosIniciales", datosIniciales("Residencial")}});
  vidrio("Norte", "", {regla<R>("Norte", false)});
  vidrio("Norte premium", "", {regla<R>("Norte", true)});
  vidrio("Sur", "", {regla<R>("Sur", false)});
  medida();
  // The premium flag has to match exactly. Without the second argument the premium glass is left
  // out, and with true the ordinary one is.
  EXPECT_EQ(nombres(getListadoVidrios("Norte")), (std::vector<std::string>{"Norte"}));
  EXPECT_EQ(nombres(getListadoVidrios("Norte", true)), (std::vector<std::string>{"Norte premium"}));
  EXPECT_TRUE(getListadoVidrios("Oeste").empty());
  // "Todas": the orientations of the set's openings; a set without project has none.
  EXPECT_TRUE(getListadoVidrios("Todas").empty());
}

// The south share of the initial data is 20 %, exactly on a bound of two rules, which shows the
// range to be open below and closed above: 20 to 40 fails, 10 to 20 passes, 0 to 100 passes. Under
// "Todas" with an appearance the share is not looked at, so the glass of 20 to 40 comes back.
TEST_F(OfertaVidriosTest, ATertiaryBuildingAlsoSelectsByTheOrientationsOpeningShare) {
  using T = CaracteristicasSeleccionVidrioTerciario;
  estado.objDatosEdificioOriginal = objeto("edificio", {{"datosIniciales", datosIniciales("Pequeño Terciario")}});
  auto entre = [](double minimo, double maximo) {
    auto r = regla<T>("Sur", false);
    r->porcentajeMinimo = minimo;
    r->porcentajeMaximo = maximo;
    return r;
  };
  vidrio("20 a 40", "Mate", {entre(20, 40)});  // the lower bound is excluded
  vidrio("10 a 20", "Transparente", {entre(10, 20)});  // the upper bound is included
  vidrio("0 a 100", "Mate", {entre(0, 100)});
  medida();
  EXPECT_EQ(nombres(getListadoVidrios("Sur")), (std::vector<std::string>{"10 a 20", "0 a 100"}));
  // The appearance narrows the offer already made for the south: "20 a 40" is also "Mate" but
  // stays out because of its share.
  EXPECT_EQ(nombres(getListadoVidriosFiltradoPorAspecto("Sur", "Mate")), (std::vector<std::string>{"0 a 100"}));
  // "Todas" with an appearance asks only for the zone (and no premium rule).
  EXPECT_EQ(nombres(getListadoVidriosFiltradoPorAspecto("Todas", "Mate")), (std::vector<std::string>{"20 a 40", "0 a 100"}));
}

// "Todas" asks for the orientations of the set's openings, skylights left out: on the sample house,
// whose openings face south, north, east, west and the roof.
TEST_F(OfertaVidriosTest, AllOrientationsAreThoseOfTheSetsOpeningsButTheSkylights) {
  using R = CaracteristicasSeleccionVidrioResidencial;
  auto* casa = orm::make<model::Proyecto>();
  casa->importarDeArchivoTarvo(std::filesystem::path(NV_DATA_DIR) / "muestra.tarvo");
  // SetUp makes the set without a project, and its orientations are read through this link, so it
  // must be in place before the first query.
  estado.conjunto->set(model::ConjuntoMedidaMejora::proyecto, casa);
  EXPECT_EQ(getListadoOrientacionesHuecosEdificio(*estado.conjunto),
            (std::vector<std::string>{"Sur", "Norte", "Este", "Oeste", "Lucernarios"}));

  // Zone and programme still come from the handmade data, not from the imported house, which
  // supplies just the orientations of the openings.
  estado.objDatosEdificioOriginal = objeto("edificio", {{"datosIniciales", datosIniciales("Residencial")}});
  vidrio("Lucernario", "", {regla<R>("Lucernarios", false)});
  vidrio("Este", "", {regla<R>("Este", false)});
  medida();
  // The skylight glass is missing here although "Lucernarios" is among the set's orientations
  // above. Asked for by name, it is offered.
  EXPECT_EQ(nombres(getListadoVidrios("Todas")), (std::vector<std::string>{"Este"}));
  EXPECT_EQ(nombres(getListadoVidrios("Lucernarios")), (std::vector<std::string>{"Lucernario"}));
}

// Byte order puts capitals before small letters and accented letters after both: M is 4D, T is 54,
// a is 61, t is 74 and Á is C1 in hexadecimal. The empty appearance gives no choice and the
// repeated "Mate" gives one.
TEST(ChoicesAspectoVidrio, DistinctAppearancesSortedByTheirCp1252Bytes) {
  std::vector<std::shared_ptr<ProductoVidrio>> vidrios;
  std::vector<ProductoVidrio*> lista;
  for (const char* a : {"Mate", "", "translúcido", "Mate", "Transparente", "Ámbar", "azul"}) {
    vidrios.push_back(std::make_shared<ProductoVidrio>());
    vidrios.back()->aspecto = a;
    // The raw pointer stays good when `vidrios` grows, since growth moves the shared pointers and
    // not the glasses they own.
    lista.push_back(vidrios.back().get());
  }
  using P = std::pair<std::string, std::string>;
  EXPECT_EQ(getChoicesAspectoVidrio(lista), (std::vector<P>{{"Mate", "Mate"},
                                                            {"Transparente", "Transparente"},
                                                            {"azul", "azul"},
                                                            {"translúcido", "translúcido"},
                                                            {"Ámbar", "Ámbar"}}));
  EXPECT_TRUE(getChoicesAspectoVidrio({}).empty());
}

// Hands each text back unchanged, so the expected warnings can be written out literally.
std::string identidad(std::string_view s) { return std::string(s); }

TEST(PreciosEnergia, MissingValuesTakeTheDefaultsAndAreNamedInTheWarning) {
  // One default per position, of mixed kinds on purpose. A number read from the host is rewritten
  // as a decimal ("2" gives "2.0"), while a default goes in as it is: the whole number 2 gives "2"
  // and the text "3.5" stays "3.5".
  const std::vector<Value> defecto{0.085, 0.11, 0.21, 0.12, 0.06, 0.13, 0.045, 0.065, 2, "3.5"};
  const struct {
    const char* name;
    std::vector<Value> enTarvo;
    ComprobacionPreciosEnergia esperado;
  } casos[] = {
      {"all numbers, blanks and whole numbers",
       {"0.0602", " 0.05 ", 3, "0.1", "0.1", "0.1", "0.1", "0.1", "2", "3"},
       {true, {"0.0602", "0.05", "3.0", "0.1", "0.1", "0.1", "0.1", "0.1", "2.0", "3.0"}, ""}},
      {"a decimal comma is read", {"0,07"}, {true, {"0.07"}, ""}},
      {"empty list", {}, {true, {}, ""}},
      {"positions 1 and 8 empty",
       {"0.1", "", "0.1", "0.1", "0.1", "0.1", "0.1", "0.1", Value(), "4"},
       {false,
        {"0.1", "0.11", "0.1", "0.1", "0.1", "0.1", "0.1", "0.1", "2", "4.0"},
        "No se han definido todos los valores en la pestaña \"Datos económicos\" del \"Análisis económico\".\n\n"
        "Se van completar con los siguientes valores: \n\tGasóleo-C = 0.11 €/kWh"
        "\n\tIncremento anual del precio de la energía = 2 %\n\n"
        "Puede cambiar dichos valores en la pestaña \"Datos económicos\" del \"Análisis económico\"."}},
      {"three values, a word among them",
       {"0.1", "gasoil", "0.2"},
       {false,
        {"0.1", "0.11", "0.2"},
        "No se han definido todos los valores en la pestaña \"Datos económicos\" del \"Análisis económico\".\n\n"
        "Se van completar con los siguientes valores: \n\tGasóleo-C = 0.11 €/kWh\n\n"
        "Puede cambiar dichos valores en la pestaña \"Datos económicos\" del \"Análisis económico\"."}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.name);
    // Compares the flag, the values and the warning together. The result is as long as the input:
    // three values come back as three, not padded to ten.
    EXPECT_EQ(OnComprobarPreciosEnergia(c.enTarvo, defecto, &identidad), c.esperado);
  }
  // A text default passes unchanged.
  EXPECT_EQ(OnComprobarPreciosEnergia(std::vector<Value>(10, ""), defecto, &identidad).valores.back(), "3.5");
  // Past the tenth, or without a default, a value that is no number cannot be completed.
  std::vector<Value> once(10, "0.1");
  // An eleventh value has neither a default nor a name for the warning, so a word there raises an
  // error instead of being completed.
  once.push_back("x");
  EXPECT_THROW(OnComprobarPreciosEnergia(once, defecto, &identidad), core::FileError);
  EXPECT_THROW(OnComprobarPreciosEnergia({""}, {}, &identidad), core::FileError);
}

TEST(CosteMedida, TheLastRowOfTheMeasureInItsSetWins) {
  // Cells go by position: measure, set, type, then service life, investment and maintenance, the
  // three that the lookup returns in that order.
  auto fila = [](const char* medida, const char* conjunto, Value vida, Value inversion, Value mantenimiento) {
    return Value::makeList({medida, conjunto, "tipo", vida, inversion, mantenimiento});
  };
  const Value filas = Value::makeList({
      fila("Caldera", "Conjunto A", "20", "3000", "50"),
      fila("Caldera", "Conjunto B", "25", "4000", "60"),
      fila("Caldera", "Conjunto A", "", "3500,5", "x"),  // later: wins
  });
  // The later row wins as a whole. Its blank life stays blank instead of falling back to the 20 of
  // the first row, "3500,5" is read with its decimal comma as 3500.5, and "x" becomes blank.
  const std::array<Value, 3> a = OnGetCosteMedida(filas, "Conjunto A", "Caldera");
  EXPECT_EQ(a, (std::array<Value, 3>{"", 3500.5, ""}));
  EXPECT_EQ(OnGetCosteMedida(filas, "Conjunto B", "Caldera"), (std::array<Value, 3>{25.0, 4000.0, 60.0}));
  EXPECT_EQ(OnGetCosteMedida(filas, "conjunto b", "Caldera"), (std::array<Value, 3>{"", "", ""}));
  EXPECT_EQ(OnGetCosteMedida(), (std::array<Value, 3>{"", "", ""}));
  // A matching row too short to hold the three figures is an error, unlike a measure that is not
  // found, which gives three blanks.
  EXPECT_THROW(OnGetCosteMedida(Value::makeList({Value::makeList({"Caldera", "Conjunto A", "t"})}), "Conjunto A", "Caldera"),
               core::FileError);
}

// Adds nothing of its own; it takes the store handling of the base and gives these tests a suite
// name.
class NombresConjuntosTest : public OfertaVidriosTest {};

TEST_F(NombresConjuntosTest, OnlyTheExactNameOfASetIsTaken) {
  auto* a = orm::make<model::ConjuntoMedidaMejora>({orm::arg(model::ConjuntoMedidaMejora::nombre, "Fachada")});
  auto* b = orm::make<model::ConjuntoMedidaMejora>({orm::arg(model::ConjuntoMedidaMejora::nombre, "Ventanas")});
  // The check looks at the list it is given, so the unnamed set made by SetUp plays no part.
  const std::vector<const model::ConjuntoMedidaMejora*> conjuntos{a, b};
  // A taken name gives the text "error" and a free one gives no value. Letter case and a trailing
  // space both make a name different.
  EXPECT_EQ(OnComprobarNombresConjuntosMM(conjuntos, "Ventanas"), "error");
  EXPECT_EQ(OnComprobarNombresConjuntosMM(conjuntos, "ventanas"), std::nullopt);
  EXPECT_EQ(OnComprobarNombresConjuntosMM(conjuntos, "Fachada "), std::nullopt);
  EXPECT_EQ(OnComprobarNombresConjuntosMM({}, "Fachada"), std::nullopt);
}

}  // namespace
}  // namespace addon
