// The views of a set's measures on a small set of every kind: their order, costs, the maker's
// solutions with the products chosen, and the verdict read from an element's stored check.
#include "resultados/medidas.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "addon/conjuntos_complemento.hpp"
#include "addon/estado.hpp"
#include "addon/medidas_fabricante.hpp"
#include "addon/productos.hpp"
#include "addon/proyecto_complemento.hpp"
#include "model/proyecto/medidas.hpp"
#include "resultados/resultado_mm.hpp"
#include "support/complemento_fixture.hpp"

namespace resultados {
namespace {

using addon::MedidaFabricante;
using core::Value;
using model::MedidaMejora;

class VistasMedidasTest : public modeltest::ComplementoTest {
 protected:
  static void costes(MedidaMejora& m, double vida, double inversion, double mantenimiento) {
    m.set(MedidaMejora::vidaUtil, vida);
    m.set(MedidaMejora::inversion, inversion);
    m.set(MedidaMejora::costeMantenimiento, mantenimiento);
  }
  template <class T>
  auto& medida(addon::ConjuntoComplemento& c, const char* nombre) {
    auto& m = *orm::make<T>();
    m.set(MedidaMejora::conjunto, &c);
    m.set(MedidaMejora::nombre, Value(nombre));
    return m;
  }

};

// Kinds in the order the report lists them whatever order the measures joined in; the maker's
// measures among their kind's.
TEST_F(VistasMedidasTest, MeasuresAreListedKindByKindWithTheirCosts) {
  addon::ConjuntoComplemento& c = addon::nuevoConjunto("Todo", modeltest::grupoHostVacio("Todo"));
  MedidaMejora& instalaciones = medida<model::MedidaMejoraInstalaciones>(c, "Nuevas instalaciones");
  costes(instalaciones, 20, 9000, 150);
  medida<model::MedidaMejoraPT>(c, "Frentes de forjado");
  medida<addon::MedidaMejoraHuecoFabricante>(c, "Ventana nueva");
  MedidaMejora& aislamiento = medida<model::MedidaMejoraAislamiento>(c, "Aislamiento propio");
  aislamiento.set(MedidaMejora::inversion, 1500.0);
  medida<model::MedidaMejoraHueco>(c, "Ventana propia");
  medida<addon::MedidaMejoraAislamientoFabricante>(c, "Fachada aislada");

  const std::vector<VistaMedida> v = medidasDe(c);
  const struct {
    TipoMedida tipo;
    const char* nombre;
    bool fabricante;
  } esperadas[] = {
      {TipoMedida::Aislamiento, "Aislamiento propio", false},
      {TipoMedida::Aislamiento, "Fachada aislada", true},
      {TipoMedida::Huecos, "Ventana nueva", true},
      {TipoMedida::Huecos, "Ventana propia", false},
      {TipoMedida::PuentesTermicos, "Frentes de forjado", false},
      {TipoMedida::Instalaciones, "Nuevas instalaciones", false},
  };
  ASSERT_EQ(v.size(), std::size(esperadas));
  for (std::size_t i = 0; i < v.size(); ++i) {
    SCOPED_TRACE(esperadas[i].nombre);
    EXPECT_EQ(v[i].tipo, esperadas[i].tipo);
    EXPECT_EQ(v[i].nombre, esperadas[i].nombre);
    EXPECT_EQ(v[i].fabricante.has_value(), esperadas[i].fabricante);
  }
  EXPECT_EQ(v[0].inversion, 1500.0);
  EXPECT_EQ(v[5].vidaUtil, 20.0);
  EXPECT_EQ(v[5].inversion, 9000.0);
  EXPECT_EQ(v[5].costeMantenimiento, 150.0);
  EXPECT_EQ(v[5].clase, "MedidaMejoraInstalaciones");
  EXPECT_TRUE(hayMedidasFabricante(c));
  EXPECT_TRUE(resultadoVacio(c).hayMedidasFabricante);
  EXPECT_TRUE(resultadoVacio(c).vacio);
}

TEST_F(VistasMedidasTest, AnInsulationMeasureShowsItsSolutionAndTheProductsChosen) {
  addon::ConjuntoComplemento& c = addon::nuevoConjunto("Fachadas", modeltest::grupoHostVacio("Fachadas"));
  auto aislante = std::make_shared<addon::Producto>("Panel LM 035", std::vector<double>{6, 8}, 0.035, "Lana mineral");
  aislante->espesor = 8.0;
  aislante->imagen = "panel.png";
  auto acabado = std::make_shared<addon::ProductoAcabado>();
  acabado->nombre = "Mortero acrílico";
  acabado->memoria = "Capa<saltoLinea>fina";
  MedidaFabricante& m = medida<addon::MedidaMejoraAislamientoFabricante>(c, "Fachada aislada por el exterior");
  m.set(MedidaFabricante::tipoSolucion, Value("Sate"));
  m.set(MedidaFabricante::descripcion, Value("Sistema por el exterior"));
  m.set(MedidaFabricante::imagen, Value("sate.png"));
  m.set(MedidaFabricante::ventajas, Value::makeList({Value("Sin obras dentro"), Value("Menos puentes")}));
  m.set(MedidaFabricante::productoSeleccionado, Value(aislante.get()));
  m.set(MedidaFabricante::acabadoSeleccionado, Value(acabado.get()));

  const std::vector<VistaMedida> v = medidasDe(c);
  ASSERT_EQ(v.size(), 1u);
  ASSERT_TRUE(v[0].fabricante);
  const SolucionFabricante& s = *v[0].fabricante;
  EXPECT_TRUE(s.aislamiento);
  EXPECT_EQ(s.tipoSolucion, "Sate");
  EXPECT_EQ(s.descripcion, "Sistema por el exterior");
  EXPECT_EQ(s.imagen, "sate.png");
  EXPECT_EQ(s.ventajas, (std::vector<std::string>{"Sin obras dentro", "Menos puentes"}));
  ASSERT_TRUE(s.aislante);
  EXPECT_EQ(s.aislante->nombre, "Panel LM 035");
  EXPECT_EQ(s.aislante->memoria, "Lana mineral");
  EXPECT_EQ(s.aislante->imagen, "panel.png");
  EXPECT_EQ(s.aislante->espesor, 8.0);
  EXPECT_EQ(s.aislante->conductividad, 0.035);
  // No board chosen; the finish keeps its description as the catalogue gives it.
  EXPECT_FALSE(s.placa);
  ASSERT_TRUE(s.acabado);
  EXPECT_EQ(s.acabado->memoria, "Capa<saltoLinea>fina");
}

// A window measure: the glass for all orientations, and per orientation in the fixed order, each
// with its frame where one was chosen.
TEST_F(VistasMedidasTest, AWindowMeasureShowsItsGlassAndFramePerOrientation) {
  addon::ConjuntoComplemento& c = addon::nuevoConjunto("Ventanas", modeltest::grupoHostVacio("Ventanas"));
  auto vidrio = std::make_shared<addon::ProductoVidrio>();
  vidrio->nombre = "Doble bajo emisivo";
  vidrio->U = 1.1;
  vidrio->FS = 0.6;
  auto triple = std::make_shared<addon::ProductoVidrio>();
  triple->nombre = "Triple";
  triple->U = 0.7;
  triple->FS = 0.5;
  auto marco = std::make_shared<addon::ProductoMarco>();
  marco->nombre = "PVC 5 cámaras";
  marco->U = 1.3;
  MedidaFabricante& m = medida<addon::MedidaMejoraHuecoFabricante>(c, "Ventana nueva");
  m.set(MedidaFabricante::tipoSolucion, Value("VidrioYMarco"));
  m.set(MedidaFabricante::vidrioSeleccionadoTodas, Value(vidrio.get()));
  m.set(MedidaFabricante::marcoSeleccionadoTodas, Value(marco.get()));
  m.set(MedidaFabricante::estanqueidadTodas, Value("Clase 3"));
  m.set(MedidaFabricante::vidrioSeleccionadoSur, Value(triple.get()));
  m.set(MedidaFabricante::vidrioSeleccionadoLucernarios, Value(vidrio.get()));
  m.set(MedidaFabricante::marcoSeleccionadoLucernarios, Value(marco.get()));
  // A frame is no glass: the glass member refuses it and stays empty.
  EXPECT_THROW(m.set(MedidaFabricante::vidrioSeleccionadoNorte, Value(marco.get())), core::InternalError);

  const std::vector<VistaMedida> v = medidasDe(c);
  ASSERT_EQ(v.size(), 1u);
  ASSERT_TRUE(v[0].fabricante);
  const SolucionFabricante& s = *v[0].fabricante;
  EXPECT_FALSE(s.aislamiento);
  EXPECT_EQ(s.todas.orientacion, "Todas");
  ASSERT_TRUE(s.todas.vidrio && s.todas.marco);
  EXPECT_EQ(s.todas.vidrio->nombre, "Doble bajo emisivo");
  EXPECT_EQ(s.todas.vidrio->U, 1.1);
  EXPECT_EQ(s.todas.vidrio->FS, 0.6);
  EXPECT_EQ(s.todas.marco->U, 1.3);
  EXPECT_EQ(s.todas.estanqueidad, Value("Clase 3"));
  std::vector<std::string> orientaciones, conVidrio;
  for (const HuecoElegido& h : s.orientaciones) {
    orientaciones.push_back(h.orientacion);
    if (h.vidrio) conVidrio.push_back(h.orientacion + " " + h.vidrio->nombre + (h.marco ? " + " + h.marco->nombre : ""));
  }
  EXPECT_EQ(orientaciones,
            (std::vector<std::string>{"Norte", "NE", "Este", "SE", "Sur", "SO", "Oeste", "NO", "Lucernarios"}));
  EXPECT_EQ(conVidrio, (std::vector<std::string>{"Sur Triple", "Lucernarios Doble bajo emisivo + PVC 5 cámaras"}));
}

// A building-model set lists its own kinds the same way, and has no maker's measure.
TEST_F(VistasMedidasTest, AModelSetListsItsKindsToo) {
  auto& c = *orm::make<model::ConjuntoMedidaMejora>();
  const auto una = [&c](auto* m, const char* nombre) {
    m->set(MedidaMejora::conjunto, &c);
    m->set(MedidaMejora::nombre, Value(nombre));
  };
  una(orm::make<model::MedidaMejoraInstalaciones>(), "Instalaciones");
  una(orm::make<model::MedidaMejoraHueco>(), "Huecos");
  una(orm::make<model::MedidaMejoraAislamiento>(), "Aislamiento");
  std::vector<std::string> nombres;
  for (const VistaMedida& v : medidasDe(c)) nombres.push_back(v.nombre);
  EXPECT_EQ(nombres, (std::vector<std::string>{"Aislamiento", "Huecos", "Instalaciones"}));
  EXPECT_FALSE(hayMedidasFabricante(c));
  EXPECT_EQ(resultadoVacio(c).clase, ClaseConjunto::Normal);
}

}  // namespace
}  // namespace resultados
