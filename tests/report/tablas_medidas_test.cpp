// The measure pages' data without drawing: cost texts by the kind the record holds, row heights,
// which measures get pages, product tables and glass tables.
#include "report/tablas_medidas.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "addon/conjuntos_complemento.hpp"
#include "addon/medidas_fabricante.hpp"
#include "model/proyecto/medidas.hpp"
#include "resultados/medidas.hpp"
#include "support/complemento_fixture.hpp"

namespace report::medidas {
namespace {

using core::Value;
using model::MedidaMejora;
using modeltest::medidaEn;
using resultados::HuecoElegido;
using resultados::SolucionFabricante;

TEST(TextosCostes, EachFigureReadsAsThePageWritesItWhateverKindItWasStoredAs) {
  const struct {
    const char* caso;
    std::optional<double> x;
    const char* texto;
  } casos[] = {
      {"real", 1500.0, "1500.0"},
      {"decimals", 12.34, "12.34"},
      {"exponent form from 1e12", 3.5e15, "3.5e+15"},
      {"small exponent", 0.00005, "5e-05"},
      {"zero", 0.0, "0.0"},
      {"none", std::nullopt, "-"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    EXPECT_EQ(textoCifra(c.x), c.texto);
  }
}

TEST(AltosFilas, RowsGrowByStartedGroupsOf34CharactersFrom102On) {
  const struct {
    std::size_t longitud;
    double alto;
  } casos[] = {{0, 1.5}, {101, 1.5}, {102, 1.5}, {103, 2.0}, {136, 2.0}, {137, 2.5}, {171, 3.0}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.longitud);
    EXPECT_DOUBLE_EQ(altoFilaMedidaCm(std::string(c.longitud, 'a')), c.alto);
    // Characters, not bytes: "ó" is two bytes and one character.
    std::string acentos;
    for (std::size_t i = 0; i < c.longitud; ++i) acentos += "ó";
    EXPECT_DOUBLE_EQ(altoFilaMedidaCm(acentos), c.alto);
  }
  EXPECT_EQ(puntosTituloMedida(std::string(67, 'x')), 14.0);
  EXPECT_EQ(puntosTituloMedida(std::string(68, 'x')), 11.0);
  std::string nombre;
  for (int i = 0; i < 67; ++i) nombre += "ñ";
  EXPECT_EQ(puntosTituloMedida(nombre), 14.0) << "134 bytes, 67 characters";
}

class FilasConjuntoTest : public modeltest::ComplementoTest {};

// Every measure has a row, in the order of the four lists; only the maker's insulation and window
// measures get pages, insulation first, each kind in its list's order.
TEST_F(FilasConjuntoTest, RowsListEveryMeasureAndPagesOnlyTheMakersOnes) {
  addon::ConjuntoComplemento& c = addon::nuevoConjunto("Todo", modeltest::grupoHostVacio("Todo"));
  MedidaMejora& d = medidaEn<addon::MedidaMejoraHuecoFabricante>(c, "D ventana");
  MedidaMejora& inst = medidaEn<model::MedidaMejoraInstalaciones>(c, "Instalaciones");
  MedidaMejora& a = medidaEn<addon::MedidaMejoraAislamientoFabricante>(c, "A fachada");
  medidaEn<model::MedidaMejoraAislamiento>(c, "B propia");
  medidaEn<addon::MedidaMejoraAislamientoFabricante>(c, "C cubierta");
  medidaEn<model::MedidaMejoraPT>(c, "Frentes");
  medidaEn<model::MedidaMejoraHueco>(c, "Ventana propia");
  // The catalogue gives the service life as a whole number, the host rows as reals; an earlier
  // version stored a whole-number cost: each reads as the same figure stored as a real.
  a.set(MedidaMejora::vidaUtil, Value(std::int64_t{40}));
  a.set(MedidaMejora::inversion, Value(14500.0));
  d.set(MedidaMejora::inversion, Value(std::int64_t{0}));
  d.set(MedidaMejora::costeMantenimiento, Value());
  inst.set(MedidaMejora::vidaUtil, Value(20.0));
  inst.set(MedidaMejora::costeMantenimiento, Value(150.0));

  const std::vector<resultados::VistaMedida> vistas = resultados::medidasDe(c);
  const std::vector<FilaMedidaPropuesta> filas = filasMedidasPropuestas(vistas);
  const struct {
    const char* nombre;
    const char* coste;
    const char* vida;
    const char* mantenimiento;
  } esperadas[] = {
      // What is not set shows the record's defaults (0.0 €, 15.0 years).
      {"A fachada", "14500.0", "40.0", "0.0"},
      {"B propia", "0.0", "15.0", "0.0"},
      {"C cubierta", "0.0", "15.0", "0.0"},
      {"D ventana", "0.0", "15.0", "-"},  // a whole-number cost, no maintenance
      {"Ventana propia", "0.0", "15.0", "0.0"},
      {"Frentes", "0.0", "15.0", "0.0"},
      {"Instalaciones", "0.0", "20.0", "150.0"},
  };
  ASSERT_EQ(filas.size(), std::size(esperadas));
  for (std::size_t i = 0; i < filas.size(); ++i) {
    SCOPED_TRACE(esperadas[i].nombre);
    EXPECT_EQ(filas[i].nombre, esperadas[i].nombre);
    EXPECT_EQ(filas[i].coste, esperadas[i].coste);
    EXPECT_EQ(filas[i].vidaUtil, esperadas[i].vida);
    EXPECT_EQ(filas[i].mantenimiento, esperadas[i].mantenimiento);
    EXPECT_EQ(filas[i].altoCm, 1.5);
  }

  std::vector<std::string> paginas;
  for (const resultados::VistaMedida* v : medidasConPaginas(vistas)) paginas.push_back(v->nombre);
  EXPECT_EQ(paginas, (std::vector<std::string>{"A fachada", "C cubierta", "D ventana"}));
}

SolucionFabricante aislamiento(bool conAislante, bool conPlaca, bool conAcabado) {
  SolucionFabricante s;
  s.aislamiento = true;
  if (conAislante) {
    resultados::AislamientoElegido a;
    a.nombre = "Panel LM 035";
    a.memoria = "Panel rígido.<saltoLinea>Para fachadas.";
    a.imagen = "lm035.png";
    a.espesor = 8.0;
    a.conductividad = 0.032;
    s.aislante = a;
  }
  if (conPlaca) s.placa = resultados::ProductoElegido{"Placa de yeso 15", "Placa.<saltoLinea>Yeso.", "placa15.png"};
  if (conAcabado) s.acabado = resultados::ProductoElegido{"Mortero acrílico", "Fino.<saltoLinea>Blanco.", ""};
  return s;
}

TEST(TablasProducto, EachChosenProductGivesItsTableInTheFixedOrder) {
  const struct {
    const char* caso;
    bool aislante, placa, acabado;
    std::vector<MiembroProducto> miembros;
  } casos[] = {
      {"none", false, false, false, {}},
      {"finish only", false, false, true, {MiembroProducto::Acabado}},
      {"all three", true, true, true, {MiembroProducto::Aislamiento, MiembroProducto::Placa, MiembroProducto::Acabado}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    std::vector<MiembroProducto> miembros;
    for (const TablaProducto& t : tablasProducto(aislamiento(c.aislante, c.placa, c.acabado)))
      miembros.push_back(t.miembro);
    EXPECT_EQ(miembros, c.miembros);
  }

  const std::vector<TablaProducto> t = tablasProducto(aislamiento(true, true, true));
  ASSERT_EQ(t.size(), 3u);
  EXPECT_TRUE(t[0].conValores);
  EXPECT_EQ(t[0].espesor, "8.0");
  EXPECT_EQ(t[0].conductividad, "0.032");
  EXPECT_FALSE(t[0].separada);
  EXPECT_EQ(t[0].etiqueta, "Aislamiento");
  EXPECT_FALSE(t[1].conValores);
  EXPECT_TRUE(t[1].separada);
  EXPECT_TRUE(t[2].separada);
  EXPECT_EQ(t[1].etiqueta, "Placa");
  EXPECT_EQ(t[2].etiqueta, "Mortero o acabado");
  EXPECT_EQ((std::vector<double>{t[0].altoDescripcionCm, t[1].altoDescripcionCm, t[2].altoDescripcionCm}),
            (std::vector<double>{3.5, 2.5, 4.1}));
  // Only the finish makes its marks a blank line.
  EXPECT_EQ(t[0].descripcion, "Panel rígido.<saltoLinea>Para fachadas.");
  EXPECT_EQ(t[1].descripcion, "Placa.<saltoLinea>Yeso.");
  EXPECT_EQ(t[2].descripcion, "Fino.<br/><br/>Blanco.");
  EXPECT_EQ(t[2].imagen, "");
  EXPECT_EQ(descripcionProducto("a<saltoLinea>b<saltoLinea>", true), "a<br/><br/>b<br/><br/>");

  resultados::AislamientoElegido sinEspesor;
  sinEspesor.conductividad = 0.035;
  SolucionFabricante s;
  s.aislante = sinEspesor;
  EXPECT_EQ(tablasProducto(s).at(0).espesor, "0.0") << "a thickness never set";
}

// A window solution with a glass (and frame) for the orientations listed, and maybe for all.
SolucionFabricante ventana(const char* tipo, std::vector<std::string> conVidrio, bool todas = false,
                           std::vector<std::string> soloMarco = {}) {
  SolucionFabricante s;
  s.tipoSolucion = tipo;
  s.todas.orientacion = "Todas";
  if (todas) {
    s.todas.vidrio = resultados::VidrioElegido{"Doble bajo emisivo", 1.1, 0.6};
    s.todas.marco = resultados::MarcoElegido{"PVC 5 cámaras", 1.3};
  }
  for (const char* o : {"Norte", "NE", "Este", "SE", "Sur", "SO", "Oeste", "NO", "Lucernarios"}) {
    HuecoElegido h;
    h.orientacion = o;
    if (std::find(conVidrio.begin(), conVidrio.end(), o) != conVidrio.end())
      h.vidrio = resultados::VidrioElegido{std::string("Vidrio ") + o, 1.0, 0.5};
    if (std::find(soloMarco.begin(), soloMarco.end(), o) != soloMarco.end() ||
        std::find(conVidrio.begin(), conVidrio.end(), o) != conVidrio.end())
      h.marco = resultados::MarcoElegido{std::string("Marco ") + o, 1.4};
    s.orientaciones.push_back(h);
  }
  return s;
}

TEST(EspecificacionVidrios, OrientationsWithAGlassGoThreeToATable) {
  using V = std::vector<std::string>;
  const std::vector<std::string> nueve{"Norte", "NE", "Este", "SE", "Sur", "SO", "Oeste", "NO", "Lucernarios"};
  const struct {
    const char* caso;
    SolucionFabricante s;
    bool todas;
    std::vector<V> tablas;  // the orientation of each column
  } casos[] = {
      {"all orientations", ventana("Vidrio", {}, true), true, {{"Todas"}}},
      // Per-orientation choices are ignored once a glass is chosen for all.
      {"all orientations wins", ventana("Vidrio", {"Norte", "Sur"}, true), true, {{"Todas"}}},
      {"five orientations",
       ventana("Vidrio", {"Norte", "Este", "Sur", "Oeste", "Lucernarios"}),
       false,
       {{"Norte", "Este", "Sur"}, {"Oeste", "Lucernarios"}}},
      {"exactly three", ventana("Vidrio", {"NE", "SE", "SO"}), false, {{"NE", "SE", "SO"}}},
      {"all nine",
       ventana("Vidrio", nueve),
       false,
       {{"Norte", "NE", "Este"}, {"SE", "Sur", "SO"}, {"Oeste", "NO", "Lucernarios"}}},
      {"none", ventana("Vidrio", {}), false, {}},
      // A frame whose orientation has no glass is shown nowhere.
      {"frame without its glass", ventana("VidrioYMarco", {"Sur"}, false, {"Norte"}), false, {{"Sur"}}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    const EspecificacionVidrios e = especificacionVidrios(c.s);
    EXPECT_EQ(e.todas, c.todas);
    std::vector<V> tablas;
    for (const TablaVidrios& t : e.tablas) {
      V columnas;
      for (const ColumnaVidrio& col : t.columnas) columnas.push_back(col.orientacion);
      tablas.push_back(columnas);
    }
    EXPECT_EQ(tablas, c.tablas);
  }

  const EspecificacionVidrios todas = especificacionVidrios(ventana("VidrioYMarco", {}, true));
  ASSERT_EQ(todas.tablas.size(), 1u);
  EXPECT_TRUE(todas.tablas[0].conMarco);
  EXPECT_EQ(todas.tablas[0].altoCm(), 6.0);
  ASSERT_TRUE(todas.tablas[0].columnas[0].marco);
  EXPECT_EQ(todas.tablas[0].columnas[0].marco->nombre, "PVC 5 cámaras");
  EXPECT_EQ(especificacionVidrios(ventana("Vidrio", {"Sur"})).tablas.at(0).altoCm(), 4.0);
}

TEST(EspecificacionVidrios, OnlyTheTwoWholeWindowKindsShowTheFrameAndItsPrice) {
  const struct {
    const char* tipo;
    bool marco;
  } casos[] = {
      {"Vidrio", false}, {"VidrioYMarco", true}, {"VidrioYMarcoTerciario", true}, {"vidrioymarco", false}, {"", false}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.tipo);
    EXPECT_EQ(conMarco(c.tipo), c.marco);
    EXPECT_EQ(especificacionVidrios(ventana(c.tipo, {"Sur"})).tablas.at(0).conMarco, c.marco);
  }
  // The price's second text goes with every kind but the glass alone, the empty one included.
  EXPECT_EQ(textosNotaPrecios("Vidrio").size(), 1u);
  EXPECT_EQ(textosNotaPrecios("VidrioYMarco").size(), 2u);
  EXPECT_EQ(textosNotaPrecios("").size(), 2u);
  const std::vector<std::string> textos = textosNotaPrecios("VidrioYMarcoTerciario");
  EXPECT_NE(textos[0].find("Estos" + std::string(9, ' ') + "precios"), std::string::npos);
  EXPECT_NE(textos[0].find("sistema" + std::string(9, ' ') + "de fachada"), std::string::npos);
  EXPECT_EQ(textos[1].front(), '\n');
  EXPECT_NE(textos[1].find("estimado" + std::string(13, ' ') + "para"), std::string::npos);
}

}  // namespace
}  // namespace report::medidas
