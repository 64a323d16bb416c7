// Tests for the catalogue's records: their defaults, the lookup of attributes by name, the
// thickness test and the glasses' selection test.
#include "addon/productos.hpp"

#include <gtest/gtest.h>

#include "core/errors.hpp"

namespace addon {
namespace {

using core::Value;

// Wraps the braces in a list Value, so a table row can hold a list next to numbers and texts. With
// no elements it gives an empty list, which is a different kind from the null of Value().
Value lista(std::initializer_list<Value> v) { return Value::makeList(v); }

// Each row reads one attribute by its text name and compares it with the value a fresh record must
// give. A default changed in a record class shows up here as a failing row.
TEST(Productos, DefaultsAsTheCatalogueReaderRelyOnThem) {
  // The four arguments come back as nombre, listaEspesores, conductividad and memoria. The other
  // rows for this record check what the constructor fills in by itself, such as 200.0 for
  // espesorMaximo.
  const Producto producto("LM 035", {4.0, 5.0}, 0.035, "Panel");
  const ProductoPlaca placa;
  const ProductoAcabado acabado;
  const ProductoVidrio vidrio;
  const ProductoMarco marco;
  const Icono icono;
  const RelacionSolucionAislamientoPlacaAcabado relacion;
  const PrecioSolucionAislamiento precio;
  const CaracteristicasSeleccionVidrioResidencial residencial;
  const CaracteristicasSeleccionVidrioTerciario terciario;
  const CalidadHueco calidad;
  const PrecioSolucionHueco precioHueco;
  // Record, attribute, value; null is "no value".
  const struct {
    // Held by reference to the common base, so records of different classes share one table. The
    // locals above must therefore outlive it.
    const RegistroCatalogo& registro;
    const char* atributo;
    Value valor;
  } casos[] = {
      {producto, "nombre", "LM 035"},
      {producto, "listaEspesores", lista({4.0, 5.0})},
      {producto, "conductividad", 0.035},
      {producto, "memoria", "Panel"},
      {producto, "espesor", 0.0},
      {producto, "espesorMaximo", 200.0},
      {producto, "soluciones", lista({})},
      {producto, "imagen", ""},
      {producto, "url", ""},
      {producto, "caracteristicas", ""},
      {producto, "icono1", Value()},
      {producto, "icono5", Value()},
      {producto, "id", ""},
      {placa, "nombre", ""},
      {placa, "conductividad", 0.0},
      {placa, "listaEspesores", lista({})},
      {placa, "icono3", Value()},
      {placa, "id", ""},
      {acabado, "nombreCompleto", ""},
      {acabado, "nombreAcabado2", ""},
      {acabado, "id", ""},
      {vidrio, "id", 1},
      {vidrio, "U", 0.0},
      {vidrio, "FS", 0.0},
      {vidrio, "aspecto", ""},
      {vidrio, "listadoSeleccionSegunCaracteristicas", lista({})},
      {marco, "id", 1},
      {marco, "porcentaje", 0.0},
      {marco, "soluciones", lista({})},
      {icono, "tip", ""},
      {icono, "id", ""},
      {relacion, "solucion", Value()},
      {relacion, "aislamiento", Value()},
      {relacion, "placa", Value()},
      {relacion, "acabado", Value()},
      {relacion, "esPremium", false},
      {relacion, "tipoEdificio", Value()},
      {precio, "idSolucion", 1},
      {precio, "idAcabado", 1},
      {precio, "limiteCosteUnitarioCosteVariable", 0.0},
      {residencial, "id", 1},
      {residencial, "superficieMaxima", 0.0},
      {residencial, "esPremium", false},
      {terciario, "porcentajeMinimo", 0.0},
      {terciario, "orientacion", ""},
      {calidad, "nombre", ""},
      {calidad, "permeabilidad", 0.0},
      {precioHueco, "idVidrio", ""},
      {precioHueco, "costeUnitario", 0.0},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.registro.className()) + "." + c.atributo);
    const Value v = c.registro.atributo(c.atributo);
    // The kind is compared apart from the value because equality crosses kinds: 1, 1.0 and true
    // are equal. Without this line an esPremium default of 0 would pass for false, and an id of
    // 1.0 for 1.
    EXPECT_EQ(v.kind(), c.valor.kind());
    EXPECT_EQ(v, c.valor);
  }
}

TEST(Productos, ARecordShowsItsClassAndReferencesOthersByIdentity) {
  auto aislamiento = std::make_shared<Producto>("LM", std::vector<double>{}, 0.035, "");
  auto icono = std::make_shared<Icono>();
  // The array counts from zero and the attribute names from one, so iconos[1] is read back as
  // "icono2".
  aislamiento->iconos[1] = icono;
  RelacionSolucionAislamientoPlacaAcabado relacion;
  relacion.aislamiento = aislamiento;
  // Compares addresses, not contents: the attribute must lead to the very object that was
  // assigned, and a copy with equal fields would fail.
  EXPECT_EQ(relacion.atributo("aislamiento").record(), aislamiento.get());
  EXPECT_EQ(aislamiento->atributo("icono2").record(), icono.get());
  EXPECT_EQ(aislamiento->atributo("icono2").recordAs<Icono>(), icono.get());
  // The product sheet tells the classes apart at run time.
  const ProductoAcabado acabado;
  // Seen through the base reference, the record must still give its own class name, so className
  // has to follow the dynamic type.
  const ProductoComun& p = acabado;
  EXPECT_EQ(p.className(), "ProductoAcabado");
  EXPECT_EQ(aislamiento->className(), "Producto");
}

TEST(Productos, AnAttributeTheClassLacksIsAnErrorNamingClassAndAttribute) {
  const ProductoMarco marco;
  try {
    (void)marco.atributo("FS");
    // Reached only if the lookup returns normally. Without it the test would pass when no error is
    // thrown.
    ADD_FAILURE() << "a frame gave a solar factor";
  } catch (const core::AttributeError& e) {
    EXPECT_STREQ(e.what(), "«ProductoMarco» no tiene el atributo «FS»");
  }
}

// Membership is plain equality of doubles with no tolerance, so a thickness that differs in its
// last binary digit is not in the list.
TEST(Productos, TheChosenThicknessIsInTheListOnlyWhenExactlyEqual) {
  const struct {
    const char* name;
    std::vector<double> lista;
    double espesor;
    bool esta;
  } casos[] = {
      {"in_list", {4.0, 5.0, 6.0}, 5.0, true},
      {"empty_list", {}, 0.0, false},
      // 0.07 * 100 is 7.000000000000001: a thickness typed by the user, not the list's 7.
      {"last_binary_digit", {0.07 * 100}, 7.0, false},
      {"not_in_list", {4.0, 6.0}, 5.0, false},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.name);
    Producto p("LM", c.lista, 0.035, "");
    // Set after construction because the constructor takes no chosen thickness; it starts at 0.0.
    // The empty_list row thus matches a product with no thicknesses and none chosen.
    p.espesor = c.espesor;
    EXPECT_EQ(p.estaEspesorEnListaEspesores(), c.esta);
  }
}

// Builds a tertiary rule. The share of openings must lie above minimo and may equal maximo: with
// 20 and 40, a share of 20 fails while 20.5 and 40 pass.
std::shared_ptr<CaracteristicasSeleccionVidrioTerciario> terciaria(Value zona, double minimo, double maximo,
                                                                  Value orientacion, Value premium) {
  auto r = std::make_shared<CaracteristicasSeleccionVidrioTerciario>();
  r->zonaClimatica = std::move(zona);
  r->porcentajeMinimo = minimo;
  r->porcentajeMaximo = maximo;
  r->orientacion = std::move(orientacion);
  r->esPremium = std::move(premium);
  return r;
}

// Builds a residential rule, which has no share limits. The flag is taken as a Value so that a
// caller can store the number 0 in place of false.
std::shared_ptr<CaracteristicasSeleccionVidrioResidencial> residencial(Value zona, Value orientacion, Value premium) {
  auto r = std::make_shared<CaracteristicasSeleccionVidrioResidencial>();
  r->zonaClimatica = std::move(zona);
  r->orientacion = std::move(orientacion);
  r->esPremium = std::move(premium);
  return r;
}

// One rule has to meet the whole selection by itself; entries met by different rules do not add
// up. With no rules the answer is false, even though no entry was failed.
TEST(CumpleCaracteristicas, SomeRuleMustMeetEveryEntry) {
  const auto t20a40 = terciaria("D3", 20, 40, "Sur", false);
  const auto otraZona = terciaria("E1", 0, 100, "Sur", false);
  const auto premiumNorte = terciaria("D3", 0, 100, "Norte", true);
  const auto ceroPremium = residencial("D3", "Sur", 0);  // a flag stored as 0
  const struct {
    const char* name;
    std::vector<ReglaVidrioPtr> reglas;
    core::Dict seleccion;
    bool cumple;
  } casos[] = {
      {"no_rules", {}, {{"porcentajeHuecos", 30}}, false},
      {"empty_map_is_esPremium_false", {t20a40}, {}, true},
      {"share_equal_to_minimum", {t20a40}, {{"porcentajeHuecos", 20}}, false},
      {"share_above_minimum", {t20a40}, {{"porcentajeHuecos", 20.5}}, true},
      {"share_equal_to_maximum", {t20a40}, {{"porcentajeHuecos", 40}}, true},
      {"share_above_maximum", {t20a40}, {{"porcentajeHuecos", 40.5}}, false},
      {"orientation_in_list", {t20a40}, {{"listadoOrientaciones", lista({"Norte", "Sur"})}}, true},
      {"empty_orientation_list", {t20a40}, {{"listadoOrientaciones", lista({})}}, false},
      {"first_fails_on_zone_second_meets", {otraZona, t20a40}, {{"zonaClimatica", "D3"}}, true},
      {"orientation_key_by_equality", {t20a40}, {{"orientacion", "Sur"}}, true},
      {"orientation_key_is_case_sensitive", {t20a40}, {{"orientacion", "sur"}}, false},
      // The missing flag counts as false.
      {"premium_rule_without_flag", {premiumNorte}, {{"zonaClimatica", "D3"}}, false},
      {"premium_rule_with_flag", {premiumNorte}, {{"esPremium", true}}, true},
      // 1 == 1.0 == true: a flag stored as 0 meets a requested false.
      {"flag_zero_meets_false", {ceroPremium}, {{"esPremium", false}}, true},
      {"number_kinds_compare_by_value", {t20a40}, {{"porcentajeMaximo", 40}, {"porcentajeMinimo", 20.0}}, true},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.name);
    ProductoVidrio vidrio;
    vidrio.listadoSeleccionSegunCaracteristicas = c.reglas;
    // The call writes into the map it receives, so it gets a copy and the row keeps the original
    // for the checks below.
    core::Dict seleccion = c.seleccion;
    EXPECT_EQ(vidrio.cumpleCaracteristicas(seleccion), c.cumple);
    // The caller's own map gets the flag when it had none, and keeps the one it had.
    ASSERT_TRUE(seleccion.contains("esPremium"));
    EXPECT_EQ(seleccion.at("esPremium"),
              c.seleccion.contains("esPremium") ? c.seleccion.at("esPremium") : Value(false));
    // An added flag must go after the caller's entries: {zonaClimatica} stays first and esPremium
    // follows. Only in an empty map does the flag come first.
    EXPECT_EQ(seleccion.items().front().first, c.seleccion.empty() ? Value("esPremium") : c.seleccion.items().front().first);
  }
}

// Entries are tested in the map's order and a rule is dropped at its first failed entry, so the
// order of the keys decides between a plain false and an error.
TEST(CumpleCaracteristicas, AKeyTheRuleLacksFailsOnlyWhenItIsReached) {
  ProductoVidrio vidrio;
  vidrio.listadoSeleccionSegunCaracteristicas = {residencial("D3", "Sur", false)};
  // Tested after an entry the rule fails: never reached.
  core::Dict antes{{"zonaClimatica", "E1"}, {"porcentajeHuecos", 30}};
  // E1 differs from the rule's D3, so the rule is dropped before the share is looked at and
  // nothing is thrown.
  EXPECT_FALSE(vidrio.cumpleCaracteristicas(antes));
  // Reached: the share of openings belongs to tertiary rules.
  core::Dict alcanzada{{"zonaClimatica", "D3"}, {"porcentajeHuecos", 30}};
  try {
    vidrio.cumpleCaracteristicas(alcanzada);
    ADD_FAILURE() << "a residential rule was tested on the share of openings";
  } catch (const core::AttributeError& e) {
    // The error names porcentajeMinimo, the rule attribute that the share is compared with, and
    // not the porcentajeHuecos key of the selection.
    EXPECT_STREQ(e.what(), "«CaracteristicasSeleccionVidrioResidencial» no tiene el atributo «porcentajeMinimo»");
  }
  // A key with no special meaning is looked up on the rule under its own name. The matching zone
  // comes first so that "color" is reached.
  core::Dict desconocida{{"zonaClimatica", "D3"}, {"color", "azul"}};
  EXPECT_THROW(vidrio.cumpleCaracteristicas(desconocida), core::AttributeError);
}

}  // namespace
}  // namespace addon
