// The opaque element's condensation chart: the element's check run on a fresh checker and its
// chart shown by the host, from the sample's layered elements to elements that have nothing to draw.
#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "envolvente_fixture.hpp"
#include "error_esperado.hpp"
#include "model/construcciones/biblioteca.hpp"
#include "model/construcciones/condensaciones.hpp"
#include "model/construcciones/condensaciones_grafica.hpp"
#include "model/construcciones/sistema_constructivo.hpp"
#include "model/envolvente/cerramiento.hpp"
#include "model/envolvente/fachadas.hpp"
#include "model/envolvente/suelos.hpp"
#include "model/proyecto/proyecto.hpp"
#include "model/proyecto/tarvo.hpp"
#include "model_fixture.hpp"
#include "tarvo/standin/muestra.hpp"

namespace modeltest {
namespace {

using model::Cerramiento;
using model::Proyecto;
using C = model::Cerramiento;

struct LiberaSuperficie {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using SuperficiePng = std::unique_ptr<cairo_surface_t, LiberaSuperficie>;

// The PNG the host was shown, as a cairo image (an error status when it is not a PNG).
SuperficiePng leePng(const std::vector<unsigned char>& bytes) {
  struct Lector {
    const std::vector<unsigned char>* bytes;
    std::size_t pos = 0;
  } lector{&bytes};
  return SuperficiePng(cairo_image_surface_create_from_png_stream(
      [](void* c, unsigned char* datos, unsigned int largo) {
        auto* l = static_cast<Lector*>(c);
        if (l->pos + largo > l->bytes->size()) return CAIRO_STATUS_READ_ERROR;
        std::copy_n(l->bytes->begin() + static_cast<std::ptrdiff_t>(l->pos), largo, datos);
        l->pos += largo;
        return CAIRO_STATUS_SUCCESS;
      },
      &lector));
}

// A residential project in Madrid, where the sample's elements stand.
Proyecto* proyectoEnMadrid() {
  Proyecto* p = proyectoEn(3, "D3", "Y");
  p->set(Proyecto::programa, "Residencial");
  p->set(Proyecto::localidad, "Madrid");
  p->set(Proyecto::provincia, "Madrid");
  return p;
}

// The sample house's element of that name, read from its host row with the sample's compositions.
Cerramiento* elementoDeMuestra(Proyecto* p, const char* nombre) {
  const tarvo::ArraysTarvo muestra = tarvo::viviendaMuestra();
  p->tarvo().set(model::Tarvo::listadoComposicionesCerramientos, muestra.listadoComposicionesCerramientos);
  for (const Value& fila : muestra.datosEnvolvente.list().at(0).items()) {
    if (!(fila.list().at(0) == Value::bytes(nombre))) continue;
    const orm::ClassInfo* clase = model::claseCerramientoTarvo(fila);
    if (!clase) return nullptr;
    orm::Model* r = clase->construct({orm::arg(C::proyecto, p)});
    familia(r).importarDeTarvo(fila);
    return &familia(r);
  }
  return nullptr;
}

// A layer's host material row: name, thickness, conductivity and, ninth, the diffusion factor.
Value fila(const char* nombre, double espesor, double conductividad, Value factor) {
  return Value::makeList({Value::bytes(nombre), espesor, conductividad, 1000, 1000, Value::bytes(""), Value::bytes("C"),
                          Value::bytes("G"), std::move(factor)});
}

// A construction of the project whose layers keep these host rows, in slot order.
model::SistemaConstructivo* sistemaDeFilas(Proyecto* p, const char* nombre, const std::vector<Value>& filas) {
  auto* s = orm::make<model::SistemaConstructivo>(
      {orm::arg(model::SistemaConstructivo::nombre, nombre), orm::arg(model::SistemaConstructivo::proyecto, p)});
  for (const Value& f : filas) {
    // The check reads the host row only; the material's own values do not matter here.
    auto* m = orm::make<model::Material>({orm::arg(model::Material::nombre, core::hostText(f.list().at(0))),
                                          orm::arg(model::Material::espesor, 0.1),
                                          orm::arg(model::Material::conductividad, 0.5)});
    m->set(model::Material::datosOriginalTarvo, f);
    s->incorporaMaterial(m);
  }
  return s;
}

template <class Clase>
Cerramiento* porCapas(Proyecto* p, const char* nombre, model::SistemaConstructivo* s) {
  auto* r = orm::make<Clase>({orm::arg(C::proyecto, p), orm::arg(C::nombre, nombre)});
  r->set(C::definidoPorCapas, true);
  r->set(C::sistemaConstructivo, Value(static_cast<orm::Model*>(s)));
  return r;
}

using GraficaCerramiento = ModelTest;

// The sample's wall (dries by spring) and roof (keeps water): each chart is shown to the host as a
// 19 by 25 cm PNG, whatever the verdict, and the element keeps the verdict it held.
TEST_F(GraficaCerramiento, TheSamplesLayeredElementsShowTheirChart) {
  struct Caso {
    const char* nombre;
    // What the element's own check gives; the chart leaves the other value stored.
    bool cumple;
  };
  for (const Caso& c : {Caso{"Muro del estudio", true}, Caso{"Cubierta del taller", false}}) {
    SCOPED_TRACE(c.nombre);
    Proyecto* p = proyectoEnMadrid();
    Cerramiento* elemento = elementoDeMuestra(p, c.nombre);
    ASSERT_NE(elemento, nullptr);
    HostFalso& host = instalarHostFalso();
    elemento->set(C::CTE2020_cumpleHS1_condensacionesIntersticiales, !c.cumple);
    elemento->getCTE2020_HS1_condensacionesIntersticiales_graficaPresionesVapor("", "Aviso");
    EXPECT_EQ(host.calls(), (std::vector<std::string>{"mostrarFigura Condensaciones " + std::string(c.nombre)}));
    const SuperficiePng s = leePng(host.figuraMostrada());
    ASSERT_EQ(cairo_surface_status(s.get()), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(cairo_image_surface_get_width(s.get()), 748);
    EXPECT_EQ(cairo_image_surface_get_height(s.get()), 984);
    EXPECT_EQ(elemento->value(C::CTE2020_cumpleHS1_condensacionesIntersticiales), Value(!c.cumple));
    EXPECT_EQ(elemento->getCTE2020_HS1_condensacionesIntersticiales(), Value(c.cumple));
  }
}

// The chart draws what the element's check computed: the months from the first condensing one,
// every panel its own month's pressures (with the water's overwrites) and the layers' positions.
TEST_F(GraficaCerramiento, TheChartReadsTheChecksOwnResults) {
  Proyecto* p = proyectoEnMadrid();
  Cerramiento* muro = elementoDeMuestra(p, "Muro del estudio");
  ASSERT_NE(muro, nullptr);
  model::CerramientoCondInterst comprobacion(muro->argumentosCondensacion());
  comprobacion.calculoCumpleCondInterst();
  const model::DatosGraficaPresionesVapor d = model::datosGraficaPresionesVapor(comprobacion);
  EXPECT_EQ(d.nombre, "Muro del estudio");
  EXPECT_EQ(d.meses.front(), "Diciembre");
  ASSERT_EQ(d.capas.size(), 3u);
  EXPECT_EQ(d.capas[1].material, "Lana mineral");
  EXPECT_DOUBLE_EQ(d.capas[1].espesor, 0.05);
  EXPECT_DOUBLE_EQ(d.capas[1].lambda, 0.04);

  const graficas::Figura figura = model::figuraPresionesVapor(d);
  ASSERT_EQ(figura.paneles.size(), 12u);
  bool agua = false;
  for (std::size_t m = 0; m < 12; ++m) {
    SCOPED_TRACE(m);
    const graficas::Panel& panel = figura.paneles[m];
    EXPECT_EQ(panel.titulo, comprobacion.meses[m]);
    EXPECT_EQ(panel.series[0].y, comprobacion.distribucionPresionesSaturacion[m]);
    const auto& vapor = comprobacion.distribucionPresionesVapor[m];
    EXPECT_EQ(std::vector<double>(panel.series[1].y.begin() + 1, panel.series[1].y.end() - 1), vapor);
    for (double w : comprobacion.distribucionCondensadoAcumulado[m]) agua = agua || w > 0.0;
  }
  // Water is held behind the wool in some month, so the overwrites are in what was drawn.
  EXPECT_TRUE(agua);
  const double marcas[] = {-0.03, 0.0, 0.24, 0.29, 0.305, 0.335};
  ASSERT_EQ(figura.paneles[0].x.marcas.size(), std::size(marcas));
  for (std::size_t k = 0; k < std::size(marcas); ++k) EXPECT_NEAR(figura.paneles[0].x.marcas[k], marcas[k], 1e-12) << k;
}

// A "Suelo" stored as A (0.2 m, 1.0 W/mK) then B (0.05 m of insulation) is drawn B first: its
// positions, its insulation band and its layer names come from the checker's ordered list.
TEST_F(GraficaCerramiento, AFloorIsDrawnFromItsExteriorSide) {
  Proyecto* p = proyectoEnMadrid();
  auto* s = sistemaDeFilas(p, "Forjado sobre porche", {fila("A", 0.2, 1.0, 80), fila("B", 0.05, 0.035, 1)});
  Cerramiento* suelo = porCapas<model::SueloExteriorConocida>(p, "Suelo del porche", s);
  ASSERT_EQ(suelo->value(C::tipo), Value("Suelo"));

  model::CerramientoCondInterst comprobacion(suelo->argumentosCondensacion());
  comprobacion.calculoCumpleCondInterst();
  const model::DatosGraficaPresionesVapor d = model::datosGraficaPresionesVapor(comprobacion);
  ASSERT_EQ(d.capas.size(), 2u);
  EXPECT_EQ(d.capas[0].material, "B");
  EXPECT_EQ(d.capas[1].material, "A");
  const graficas::Figura figura = model::figuraPresionesVapor(d);
  const graficas::Panel& panel = figura.paneles[11];
  ASSERT_EQ(panel.x.marcas.size(), 5u);
  const double marcas[] = {-0.03, 0.0, 0.05, 0.25, 0.28};
  for (std::size_t k = 0; k < 5; ++k) EXPECT_NEAR(panel.x.marcas[k], marcas[k], 1e-12) << k;
  EXPECT_EQ(panel.x.etiquetas, (std::vector<std::string>{"ext", "0", "0.05", "0.25", "int"}));
  // Exterior air, interior air, then the insulation next to the exterior face.
  ASSERT_EQ(panel.rectangulos.size(), 3u);
  EXPECT_EQ(panel.rectangulos[2].color, graficas::Color::Amarillo);
  EXPECT_DOUBLE_EQ(panel.rectangulos[2].x, 0.0);
  EXPECT_DOUBLE_EQ(panel.rectangulos[2].ancho, 0.05);

  HostFalso& host = instalarHostFalso();
  suelo->getCTE2020_HS1_condensacionesIntersticiales_graficaPresionesVapor("");
  EXPECT_EQ(host.calls(), (std::vector<std::string>{"mostrarFigura Condensaciones Suelo del porche"}));
}

// An element whose check computed nothing has no chart: the error names it and the host is shown
// nothing; the rows of a check that lacked data are not read for the chart either. An element not
// against the air does nothing at all.
TEST_F(GraficaCerramiento, NothingIsShownWithoutMonthlyResults) {
  Proyecto* p = proyectoEnMadrid();
  struct Caso {
    const char* nombre;
    // The layers' rows; none for an element given by its values.
    std::vector<Value> filas;
  };
  const Caso casos[] = {
      {"Fachada sin capas", {}},
      // Eight values: no diffusion factor, and a thickness that is no number.
      {"Fachada sin factor",
       {Value::makeList({Value::bytes("Ladrillo"), Value::bytes("x"), 0.5, 1000, 1000, Value::bytes(""),
                         Value::bytes("C"), Value::bytes("G")})}},
      {"Fachada con factor en blanco", {fila("Ladrillo", 0.1, 0.5, Value::bytes(""))}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    Cerramiento* elemento =
        c.filas.empty()
            ? orm::make<model::FachadaExteriorConocida>({orm::arg(C::proyecto, p), orm::arg(C::nombre, c.nombre)})
            : porCapas<model::FachadaExteriorConocida>(p, c.nombre, sistemaDeFilas(p, "Capas", c.filas));
    HostFalso& host = instalarHostFalso();
    EXPECT_TRUE(fallaCon(
        [&] { elemento->getCTE2020_HS1_condensacionesIntersticiales_graficaPresionesVapor("", "Aviso"); },
        core::ErrorKind::UserData,
        "No se ha calculado la comprobación de condensaciones del cerramiento «" + std::string(c.nombre) + "»."));
    EXPECT_TRUE(host.calls().empty());
    EXPECT_EQ(elemento->value(C::CTE2020_cumpleHS1_condensacionesIntersticiales), Value());
    EXPECT_EQ(elemento->getCTE2020_HS1_condensacionesIntersticiales(), Value("faltanDatos"));
  }

  auto* terreno = porCapas<model::FachadaTerrenoConocida>(
      p, "Muro de sótano", sistemaDeFilas(p, "Sótano", {fila("Hormigón", 0.3, 2.0, 80)}));
  HostFalso& host = instalarHostFalso();
  terreno->getCTE2020_HS1_condensacionesIntersticiales_graficaPresionesVapor("", "Aviso");
  EXPECT_TRUE(host.calls().empty());
  EXPECT_EQ(terreno->value(C::CTE2020_cumpleHS1_condensacionesIntersticiales), Value());
}

// A check that ends with an error shows nothing: the chart is not reached.
TEST_F(GraficaCerramiento, TheChecksErrorsComeFirst) {
  Proyecto* p = proyectoEnMadrid();
  p->set(Proyecto::localidad, "Alcalá");
  p->set(Proyecto::provincia, "Atlántida");
  auto* muro =
      porCapas<model::FachadaExteriorConocida>(p, "Muro", sistemaDeFilas(p, "Capas", {fila("Ladrillo", 0.1, 0.5, 10)}));
  HostFalso& host = instalarHostFalso();
  EXPECT_TRUE(fallaCon([&] { muro->getCTE2020_HS1_condensacionesIntersticiales_graficaPresionesVapor(""); },
                       core::ErrorKind::UserData,
                       "No se conoce la capital de la provincia «Atlántida»: no se pueden calcular las condensaciones "
                       "del cerramiento «Muro»"));
  EXPECT_TRUE(host.calls().empty());
}

}  // namespace
}  // namespace modeltest
