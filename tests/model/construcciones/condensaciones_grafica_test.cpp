// The vapour-pressure chart of the condensation check: its figure as data, its display through the
// host, and its renders written as PNG and PDF files.
#include "model/construcciones/condensaciones_grafica.hpp"

#include <cairo.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "error_esperado.hpp"
#include "graficas/dibujo.hpp"
#include "support/host_fake.hpp"

namespace model {
namespace {

using Capa = DatosGraficaPresionesVapor::Capa;
using graficas::Color;
using graficas::Trazo;
using modeltest::fallaCon;

const std::vector<std::string> kCalendario = {"Enero", "Febrero", "Marzo",      "Abril",   "Mayo",      "Junio",
                                              "Julio", "Agosto",  "Septiembre", "Octubre", "Noviembre", "Diciembre"};

// Twelve months of an element of these layers: saturation rising from 1000 Pa at the exterior face
// by 100 Pa per interface, vapour from 900 Pa by 10 Pa, each month 1 Pa above the one before it
// (so a panel shows which month it drew); no water.
DatosGraficaPresionesVapor datos(std::vector<Capa> capas) {
  DatosGraficaPresionesVapor d;
  d.nombre = "Fachada norte";
  d.capas = std::move(capas);
  d.meses = kCalendario;
  const std::size_t n = d.capas.size();
  for (std::size_t m = 0; m < 12; ++m) {
    std::vector<double> saturacion;
    std::vector<double> vapor;
    for (std::size_t k = 0; k <= n; ++k) {
      saturacion.push_back(1000.0 + 100.0 * static_cast<double>(k) + static_cast<double>(m));
      vapor.push_back(900.0 + 10.0 * static_cast<double>(k) + static_cast<double>(m));
    }
    d.distribucionPresionesSaturacion.push_back(saturacion);
    d.distribucionPresionesVapor.push_back(vapor);
    d.distribucionCondensadoAcumulado.emplace_back(n, 0.0);
  }
  return d;
}

struct Banda {
  double desde;
  double hasta;
  Color color;
  double opacidad;
};

// The span of a band, whichever way its width runs.
Banda banda(const graficas::Rectangulo& r) {
  return {std::min(r.x, r.x + r.ancho), std::max(r.x, r.x + r.ancho), r.color, r.opacidad};
}

struct FilaCapas {
  const char* nombre;
  std::vector<Capa> capas;
  std::vector<double> marcas;
  std::vector<std::string> etiquetas;
  // Exterior air, interior air, then the low-conductivity layers.
  std::vector<Banda> bandas;
};

void PrintTo(const FilaCapas& f, std::ostream* os) { *os << f.nombre; }

class CapasGrafica : public testing::TestWithParam<FilaCapas> {};

TEST_P(CapasGrafica, PositionsLabelsAndBandsFollowTheOrderedLayers) {
  const FilaCapas& f = GetParam();
  const graficas::Figura figura = figuraPresionesVapor(datos(f.capas));
  ASSERT_EQ(figura.paneles.size(), 12u);
  const double extremo = f.marcas.back();
  for (std::size_t p = 0; p < 12; ++p) {
    SCOPED_TRACE(p);
    const graficas::Panel& panel = figura.paneles[p];
    ASSERT_EQ(panel.x.marcas.size(), f.marcas.size());
    for (std::size_t k = 0; k < f.marcas.size(); ++k) EXPECT_NEAR(panel.x.marcas[k], f.marcas[k], 1e-12);
    EXPECT_DOUBLE_EQ(panel.x.min, -0.03);
    EXPECT_NEAR(panel.x.max, extremo, 1e-12);
    // Only the bottom row prints the positions.
    EXPECT_EQ(panel.x.etiquetas, p >= 9 ? f.etiquetas : std::vector<std::string>{});
    ASSERT_EQ(panel.rectangulos.size(), f.bandas.size());
    for (std::size_t b = 0; b < f.bandas.size(); ++b) {
      SCOPED_TRACE(b);
      const Banda real = banda(panel.rectangulos[b]);
      EXPECT_NEAR(real.desde, f.bandas[b].desde, 1e-12);
      EXPECT_NEAR(real.hasta, f.bandas[b].hasta, 1e-12);
      EXPECT_EQ(real.color, f.bandas[b].color);
      EXPECT_DOUBLE_EQ(real.opacidad, f.bandas[b].opacidad);
      EXPECT_DOUBLE_EQ(panel.rectangulos[b].y, panel.y.min);
      EXPECT_DOUBLE_EQ(panel.rectangulos[b].y + panel.rectangulos[b].alto, panel.y.max);
    }
    // The saturation line runs over the interfaces, the vapour line over the extended positions.
    EXPECT_EQ(panel.series[0].x.size(), f.marcas.size() - 2);
    EXPECT_EQ(panel.series[1].x.size(), f.marcas.size());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Condensaciones, CapasGrafica,
    testing::Values(
        FilaCapas{"UnaCapaDe2cmAislante",
                  {{"Aislante", 0.02, 0.035}},
                  {-0.03, 0.0, 0.02, 0.05},
                  // The interior face of a 2 cm layer is unlabelled; "int" stays.
                  {"ext", "0", "", "int"},
                  {{-0.03, 0.0, Color::Azul, 0.05}, {0.02, 0.05, Color::Rojo, 0.05}, {0.0, 0.02, Color::Amarillo, 0.15}}},
        FilaCapas{"LambdaExactamente0_1NoEsAislante",
                  {{"Ladrillo", 0.1, 0.1}},
                  {-0.03, 0.0, 0.1, 0.13},
                  {"ext", "0", "0.1", "int"},
                  {{-0.03, 0.0, Color::Azul, 0.05}, {0.1, 0.13, Color::Rojo, 0.05}}},
        FilaCapas{"Lambda0_099EsAislante",
                  {{"Ladrillo", 0.1, 1.0}, {"Corcho", 0.04, 0.099}, {"Yeso", 0.03, 0.3}},
                  {-0.03, 0.0, 0.1, 0.14, 0.17, 0.2},
                  {"ext", "0", "0.1", "0.14", "0.17", "int"},
                  {{-0.03, 0.0, Color::Azul, 0.05}, {0.17, 0.2, Color::Rojo, 0.05}, {0.1, 0.14, Color::Amarillo, 0.15}}},
        // 2.5 cm keeps the label of its interior side; 1 cm blanks it, also as the last layer.
        FilaCapas{"RotuloSegunEspesor",
                  {{"Mortero", 0.025, 1.3}, {"Lamina", 0.01, 0.2}, {"Ladrillo", 0.115, 0.5}, {"Enlucido", 0.01, 0.4}},
                  {-0.03, 0.0, 0.025, 0.035, 0.15, 0.16, 0.19},
                  {"ext", "0", "0.025", "", "0.15", "", "int"},
                  {{-0.03, 0.0, Color::Azul, 0.05}, {0.16, 0.19, Color::Rojo, 0.05}}},
        // A "Suelo" stored as A (0.2 m) then B (0.05 m) reaches the chart ordered B, A.
        FilaCapas{"SueloOrdenado",
                  {{"B", 0.05, 0.04}, {"A", 0.2, 1.0}},
                  {-0.03, 0.0, 0.05, 0.25, 0.28},
                  {"ext", "0", "0.05", "0.25", "int"},
                  {{-0.03, 0.0, Color::Azul, 0.05}, {0.25, 0.28, Color::Rojo, 0.05}, {0.0, 0.05, Color::Amarillo, 0.15}}}),
    [](const testing::TestParamInfo<FilaCapas>& info) { return std::string(info.param.nombre); });

// The pressure scale: the lowest of all 24 lists less 100 Pa, never below 0, to the highest plus
// 100 Pa, the same in every panel.
TEST(GraficaCondensaciones, PressureFloorAndCeilingSpanEveryMonth) {
  struct Fila {
    const char* nombre;
    double menor;
    double mayor;
    double suelo;
    double techo;
  };
  const Fila filas[] = {
      {"SueloRecortadoACero", 80.0, 2300.0, 0.0, 2400.0},
      {"SueloCienPorDebajo", 300.0, 1500.0, 200.0, 1600.0},
      {"SueloExactoEnCero", 100.0, 1500.0, 0.0, 1600.0},
  };
  for (const Fila& f : filas) {
    SCOPED_TRACE(f.nombre);
    auto d = datos({{"Ladrillo", 0.2, 0.5}});
    // The lowest in a vapour list of one month, the highest in a saturation list of another.
    d.distribucionPresionesVapor[7][0] = f.menor;
    d.distribucionPresionesSaturacion[2][1] = f.mayor;
    const auto figura = figuraPresionesVapor(d);
    for (const auto& panel : figura.paneles) {
      EXPECT_DOUBLE_EQ(panel.y.min, f.suelo);
      EXPECT_DOUBLE_EQ(panel.y.max, f.techo);
      ASSERT_FALSE(panel.y.marcas.empty());
      EXPECT_GE(panel.y.marcas.front(), f.suelo);
      EXPECT_LE(panel.y.marcas.back(), f.techo);
    }
  }
}

// The water axis: the largest water held in any month, at least 300 g/m²; the line in g/m², with
// 0 for the interior face.
TEST(GraficaCondensaciones, WaterAxisReachesTheLargestWaterHeld) {
  struct Fila {
    const char* nombre;
    double agua;
    double techo;
  };
  const Fila filas[] = {{"SinAgua", 0.0, 300.0}, {"Agua0_2", 0.2, 300.0}, {"Agua0_45", 0.45, 450.0}};
  for (const Fila& f : filas) {
    SCOPED_TRACE(f.nombre);
    auto d = datos({{"Ladrillo", 0.1, 0.5}, {"Aislante", 0.05, 0.03}});
    d.distribucionCondensadoAcumulado[4] = {0.0, f.agua};
    const auto figura = figuraPresionesVapor(d);
    for (std::size_t p = 0; p < 12; ++p) {
      const auto& panel = figura.paneles[p];
      ASSERT_TRUE(panel.y2.has_value());
      EXPECT_DOUBLE_EQ(panel.y2->min, 0.0);
      EXPECT_DOUBLE_EQ(panel.y2->max, f.techo);
      ASSERT_EQ(panel.series2.size(), 1u);
      const auto& agua = panel.series2[0];
      EXPECT_EQ(agua.etiqueta, "Agua acumulada");
      EXPECT_EQ(agua.color, Color::Cian);
      EXPECT_EQ(agua.x, (std::vector<double>{0.0, 0.1, 0.15000000000000002}));
      const double enMedio = p == 4 ? f.agua * 1000.0 : 0.0;
      EXPECT_EQ(agua.y, (std::vector<double>{0.0, enMedio, 0.0}));
    }
    // The legend lists the pressure axis's series, the markers included when none is drawn.
    ASSERT_TRUE(figura.leyenda.has_value());
    ASSERT_EQ(figura.leyenda->entradas.size(), 3u);
    EXPECT_EQ(figura.leyenda->entradas[0].etiqueta, "Presión saturación");
    EXPECT_EQ(figura.leyenda->entradas[0].color, Color::Rojo);
    EXPECT_EQ(figura.leyenda->entradas[1].etiqueta, "Presión vapor");
    EXPECT_EQ(figura.leyenda->entradas[1].color, Color::Azul);
    EXPECT_EQ(figura.leyenda->entradas[2].etiqueta, "Presencia condensado");
    EXPECT_EQ(figura.leyenda->entradas[2].trazo, Trazo::Estrellas);
  }
}

// Each panel draws its own month: the title and the three lists at the same position, in the
// (possibly rotated) order the checker left them.
TEST(GraficaCondensaciones, PanelsFollowTheRotatedMonths) {
  auto d = datos({{"Ladrillo", 0.1, 0.5}});
  std::rotate(d.meses.begin(), d.meses.begin() + 10, d.meses.end());
  const auto figura = figuraPresionesVapor(d);
  EXPECT_EQ(figura.paneles[0].titulo, "Noviembre");
  EXPECT_EQ(figura.paneles[1].titulo, "Diciembre");
  EXPECT_EQ(figura.paneles[2].titulo, "Enero");
  EXPECT_EQ(figura.paneles[9].titulo, "Agosto");
  EXPECT_EQ(figura.paneles[10].titulo, "Septiembre");
  EXPECT_EQ(figura.paneles[11].titulo, "Octubre");
  for (std::size_t p = 0; p < 12; ++p) {
    SCOPED_TRACE(p);
    const auto& panel = figura.paneles[p];
    EXPECT_EQ(panel.tamanoTitulo, 8.0);
    const double mes = static_cast<double>(p);
    EXPECT_EQ(panel.series[0].y, (std::vector<double>{1000.0 + mes, 1100.0 + mes}));
    // The vapour line is flat through both air films.
    EXPECT_EQ(panel.series[1].y, (std::vector<double>{900.0 + mes, 900.0 + mes, 910.0 + mes, 910.0 + mes}));
    EXPECT_EQ(panel.series[0].color, Color::Rojo);
    EXPECT_EQ(panel.series[1].color, Color::Azul);
  }
}

// The titles and tick labels of the axes by the panel's place: the pressure axis's in the first
// column, the water axis's in the last one, the positions in the bottom row.
TEST(GraficaCondensaciones, AxisLabelsByColumnAndRow) {
  const auto figura = figuraPresionesVapor(datos({{"Ladrillo", 0.2, 0.5}}));
  for (std::size_t p = 0; p < 12; ++p) {
    SCOPED_TRACE(p);
    const auto& panel = figura.paneles[p];
    const bool primera = p % 3 == 0;
    const bool ultima = p % 3 == 2;
    EXPECT_EQ(panel.y.titulo, primera ? "Pres. Vap. [Pa]" : "");
    EXPECT_EQ(panel.y.etiquetas.empty(), !primera);
    EXPECT_EQ(panel.y2->titulo, ultima ? "Agua acumulada. [g/m²]" : "");
    EXPECT_EQ(panel.y2->etiquetas.empty(), !ultima);
    EXPECT_EQ(panel.x.etiquetas.empty(), p < 9);
    EXPECT_EQ(panel.y.tamanoTitulo, 8.0);
    EXPECT_EQ(panel.y.tamanoEtiquetas, 6.0);
    EXPECT_EQ(panel.y2->tamanoEtiquetas, 6.0);
    EXPECT_EQ(panel.x.tamanoEtiquetas, 6.0);
    EXPECT_TRUE(panel.rejilla);
  }
  EXPECT_EQ(figura.paneles[0].y.marcas.size(), figura.paneles[0].y.etiquetas.size());
  EXPECT_EQ(figura.paneles[2].y2->etiquetas, (std::vector<std::string>{"0", "50", "100", "150", "200", "250", "300"}));
}

// A marker at every interface whose vapour pressure reaches its saturation pressure, placed on the
// saturation line; the series is there, empty, in a month without any.
TEST(GraficaCondensaciones, MarkersWhereVapourReachesSaturation) {
  auto d = datos({{"Ladrillo", 0.1, 0.5}, {"Aislante", 0.05, 0.03}, {"Yeso", 0.02, 0.3}});
  d.distribucionPresionesSaturacion[0] = {600.0, 800.0, 2000.0, 2300.0};
  d.distribucionPresionesVapor[0] = {500.0, 800.0, 2000.000001, 1200.0};
  d.distribucionPresionesSaturacion[1] = {600.0, 800.0, 2000.0, 2300.0};
  d.distribucionPresionesVapor[1] = {599.999, 799.9, 1999.0, 1200.0};
  const auto figura = figuraPresionesVapor(d);
  const auto& marcas = figura.paneles[0].series[2];
  EXPECT_EQ(marcas.etiqueta, "Presencia condensado");
  EXPECT_EQ(marcas.trazo, Trazo::Estrellas);
  EXPECT_EQ(marcas.color, Color::Cian);
  EXPECT_EQ(marcas.x, (std::vector<double>{0.1, 0.15000000000000002}));
  EXPECT_EQ(marcas.y, (std::vector<double>{800.0, 2000.0}));
  EXPECT_TRUE(figura.paneles[1].series[2].x.empty());
  EXPECT_EQ(figura.paneles[1].series[2].etiqueta, "Presencia condensado");
}

TEST(GraficaCondensaciones, FigureSizeDisclaimerAndImage) {
  const auto d = datos({{"Ladrillo", 0.2, 0.5}});
  const auto sinNada = figuraPresionesVapor(d);
  EXPECT_DOUBLE_EQ(sinNada.anchoPulgadas, 19.0 / 2.54);
  EXPECT_DOUBLE_EQ(sinNada.altoPulgadas, 25.0 / 2.54);
  EXPECT_EQ(sinNada.filas, 4);
  EXPECT_EQ(sinNada.columnas, 3);
  EXPECT_TRUE(sinNada.textos.empty());
  EXPECT_FALSE(sinNada.imagen.has_value());

  const auto conTodo = figuraPresionesVapor(d, "Resultado orientativo", "/ruta/logo.png");
  ASSERT_EQ(conTodo.textos.size(), 1u);
  EXPECT_EQ(conTodo.textos[0].texto, "Resultado orientativo");
  EXPECT_DOUBLE_EQ(conTodo.textos[0].x, 6.5 / 25.4);
  EXPECT_DOUBLE_EQ(conTodo.textos[0].y, 0.35 / 25.4);
  EXPECT_EQ(conTodo.textos[0].tamano, 6.0);
  ASSERT_TRUE(conTodo.imagen.has_value());
  EXPECT_EQ(conTodo.imagen->ruta, "/ruta/logo.png");
  EXPECT_EQ(conTodo.imagen->izquierda, 0.7);
  EXPECT_EQ(conTodo.imagen->abajo, 0.8);
  EXPECT_EQ(conTodo.imagen->ancho, 0.2);
  EXPECT_EQ(conTodo.imagen->alto, 0.2);
  // Everything else unchanged.
  EXPECT_EQ(conTodo.paneles.size(), sinNada.paneles.size());
  EXPECT_EQ(conTodo.paneles[11].x.etiquetas, sinNada.paneles[11].x.etiquetas);
}

// A check that stopped before its monthly lists (no layers, missing layer data, a vapour barrier)
// leaves nothing to draw; lists that do not match each other are a fault of the caller.
TEST(GraficaCondensaciones, NothingCalculatedOrListsThatDoNotMatch) {
  const std::string sinCalcular = "No se ha calculado la comprobación de condensaciones del cerramiento «Fachada norte».";
  struct Fila {
    const char* nombre;
    void (*estropea)(DatosGraficaPresionesVapor&);
    core::ErrorKind tipo;
    std::string mensaje;
  };
  const Fila filas[] = {
      {"TodoVacio",
       [](DatosGraficaPresionesVapor& d) {
         d.capas.clear();
         d.distribucionPresionesSaturacion.clear();
         d.distribucionPresionesVapor.clear();
         d.distribucionCondensadoAcumulado.clear();
       },
       core::ErrorKind::UserData, sinCalcular},
      // A vapour barrier: the layers are there, the lists are not.
      {"SinDistribuciones",
       [](DatosGraficaPresionesVapor& d) {
         d.distribucionPresionesSaturacion.clear();
         d.distribucionPresionesVapor.clear();
         d.distribucionCondensadoAcumulado.clear();
       },
       core::ErrorKind::UserData, sinCalcular},
      {"SinAguaAcumulada", [](DatosGraficaPresionesVapor& d) { d.distribucionCondensadoAcumulado.clear(); },
       core::ErrorKind::UserData, sinCalcular},
      {"OnceMeses", [](DatosGraficaPresionesVapor& d) { d.distribucionPresionesVapor.pop_back(); },
       core::ErrorKind::Internal,
       "model::DatosGraficaPresionesVapor::distribucionPresionesVapor: 11 months where 12 are drawn"},
      {"UnPuntoDeMas", [](DatosGraficaPresionesVapor& d) { d.distribucionPresionesSaturacion[3].push_back(1.0); },
       core::ErrorKind::Internal,
       "model::DatosGraficaPresionesVapor::distribucionPresionesSaturacion: a month of 3 values where the layers "
       "give 2"},
      {"NoEsNumero", [](DatosGraficaPresionesVapor& d) { d.distribucionCondensadoAcumulado[5][0] = std::nan(""); },
       core::ErrorKind::Internal,
       "model::DatosGraficaPresionesVapor::distribucionCondensadoAcumulado: holds a value that is not a finite "
       "number"},
  };
  for (const Fila& f : filas) {
    SCOPED_TRACE(f.nombre);
    auto d = datos({{"Ladrillo", 0.2, 0.5}});
    f.estropea(d);
    EXPECT_TRUE(fallaCon([&] { figuraPresionesVapor(d); }, f.tipo, f.mensaje));
  }
}

// --- drawing and display ---

std::filesystem::path capturas() {
  std::filesystem::path carpeta(NV_CAPTURAS_DIR);
  std::filesystem::create_directories(carpeta);
  return carpeta;
}

struct LiberaSuperficie {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using SuperficiePng = std::unique_ptr<cairo_surface_t, LiberaSuperficie>;

SuperficiePng leePng(const std::string& ruta) {
  SuperficiePng s(cairo_image_surface_create_from_png(ruta.c_str()));
  EXPECT_EQ(cairo_surface_status(s.get()), CAIRO_STATUS_SUCCESS) << ruta;
  return s;
}

SuperficiePng leePng(const std::vector<unsigned char>& bytes) {
  struct Lector {
    const std::vector<unsigned char>* bytes;
    std::size_t pos = 0;
  } lector{&bytes};
  SuperficiePng s(cairo_image_surface_create_from_png_stream(
      [](void* c, unsigned char* datos, unsigned int largo) {
        auto* l = static_cast<Lector*>(c);
        if (l->pos + largo > l->bytes->size()) return CAIRO_STATUS_READ_ERROR;
        std::copy_n(l->bytes->begin() + static_cast<std::ptrdiff_t>(l->pos), largo, datos);
        l->pos += largo;
        return CAIRO_STATUS_SUCCESS;
      },
      &lector));
  EXPECT_EQ(cairo_surface_status(s.get()), CAIRO_STATUS_SUCCESS);
  return s;
}

std::array<int, 3> pixel(cairo_surface_t* s, double x, double y) {
  cairo_surface_flush(s);
  const unsigned char* datos = cairo_image_surface_get_data(s);
  const int paso = cairo_image_surface_get_stride(s);
  const auto* p = reinterpret_cast<const std::uint32_t*>(datos + static_cast<int>(y) * paso) + static_cast<int>(x);
  return {static_cast<int>((*p >> 16) & 0xFF), static_cast<int>((*p >> 8) & 0xFF), static_cast<int>(*p & 0xFF)};
}

std::string salidaDe(const std::string& orden) {
  std::string salida;
  std::unique_ptr<FILE, int (*)(FILE*)> tubo(popen(orden.c_str(), "r"), pclose);
  if (!tubo) return salida;
  std::array<char, 256> trozo{};
  while (fgets(trozo.data(), static_cast<int>(trozo.size()), tubo.get())) salida += trozo.data();
  return salida;
}

// The value of a "Name:   value" line of pdfinfo's output.
std::string campo(const std::string& info, const std::string& nombre) {
  const auto inicio = info.find(nombre + ":");
  if (inicio == std::string::npos) return {};
  const auto valor = info.find_first_not_of(' ', inicio + nombre.size() + 1);
  return info.substr(valor, info.find('\n', valor) - valor);
}

// The sample element: brick, interior insulation without a barrier and plaster; it condenses at the
// insulation's exterior face in winter and holds water until spring.
DatosGraficaPresionesVapor muestra() {
  auto d = datos({{"Ladrillo perforado", 0.115, 0.5}, {"Lana mineral", 0.05, 0.035}, {"Yeso", 0.015, 0.3}});
  d.nombre = "Fachada con trasdosado";
  for (std::size_t m = 0; m < 12; ++m) {
    const double invierno = m < 3 || m > 9 ? 1.0 : 0.0;
    d.distribucionPresionesSaturacion[m] = {700.0 + 80.0 * m * (1 - invierno), 800.0, 2100.0, 2300.0};
    d.distribucionPresionesVapor[m] = {600.0, invierno ? 800.0 : 750.0, 1300.0, 1400.0};
    const double agua = invierno ? 0.12 * (m < 3 ? m + 3.0 : m - 9.0) : 0.0;
    d.distribucionCondensadoAcumulado[m] = {0.0, agua, 0.0};
  }
  return d;
}

// The sample chart as files a person can look at, and what a reader of them finds: the page's size,
// one page, and the air and insulation bands in their colours where the geometry puts them.
TEST(GraficaCondensaciones, SampleChartRendersAsPngAndPdf) {
  const auto figura = figuraPresionesVapor(muestra(), "Cálculo orientativo según el método de Glaser.");
  const auto carpeta = capturas();
  const std::string png = (carpeta / "condensaciones.png").string();
  const std::string pdf = (carpeta / "condensaciones.pdf").string();
  std::filesystem::remove(png);
  std::filesystem::remove(pdf);
  constexpr double kPpp = 100.0;
  graficas::escribePng(figura, png, kPpp);
  graficas::escribePdf(figura, pdf);

  const SuperficiePng s = leePng(png);
  ASSERT_EQ(cairo_image_surface_get_width(s.get()), 748);
  ASSERT_EQ(cairo_image_surface_get_height(s.get()), 984);

  const std::string info = salidaDe("pdfinfo '" + pdf + "'");
  EXPECT_EQ(campo(info, "Pages"), "1") << info;
  // 19 cm by 25 cm.
  EXPECT_EQ(campo(info, "Page size"), "538.583 x 708.661 pts") << info;

  // Above every line (the highest pressure drawn is 2300 Pa, the scale's ceiling 2400 Pa, the
  // grid's lines at the round hundreds).
  const graficas::Geometria g(figura, 748, 984);
  struct Punto {
    const char* nombre;
    double x;
    std::array<int, 3> color;
  };
  // White with blue or red at 5 %, yellow at 15 %.
  const Punto puntos[] = {
      {"AireExterior", -0.015, {242, 242, 255}},
      {"AireInterior", 0.195, {255, 242, 242}},
      {"Aislante", 0.14, {255, 255, 217}},
      {"Ladrillo", 0.06, {255, 255, 255}},
  };
  for (std::size_t p : {0u, 5u, 11u}) {
    for (const Punto& q : puntos) {
      SCOPED_TRACE(std::string(q.nombre) + " panel " + std::to_string(p));
      const auto xy = g.punto(p, q.x, 2350.0);
      const auto c = pixel(s.get(), xy.x, xy.y);
      for (int k = 0; k < 3; ++k) EXPECT_NEAR(c[k], q.color[k], 3) << k;
    }
  }
  // The saturation line is red where it crosses the brick.
  const auto xy = g.punto(0, 0.0575, 750.0);
  const auto rojo = pixel(s.get(), xy.x, xy.y);
  EXPECT_GT(rojo[0], 200);
  EXPECT_LT(rojo[2], 120);
}

class GraficaEnHost : public testing::Test {
 protected:
  modeltest::HostFalso host_;
  tarvo::HostInstalado instalado_{host_};
};

TEST_F(GraficaEnHost, TheHostIsShownTheDrawnChart) {
  graficaPresionesVapor(muestra(), "Aviso", "");
  EXPECT_EQ(host_.calls(), (std::vector<std::string>{"mostrarFigura Condensaciones Fachada con trasdosado"}));
  const SuperficiePng s = leePng(host_.figuraMostrada());
  EXPECT_EQ(cairo_image_surface_get_width(s.get()), 748);
  EXPECT_EQ(cairo_image_surface_get_height(s.get()), 984);
}

// An image that cannot be read, or a check that computed nothing: an error, and the host is shown
// nothing.
TEST_F(GraficaEnHost, NothingIsShownWhenTheChartCannotBeDrawn) {
  const auto carpeta = std::filesystem::temp_directory_path() / ("nv-grafica-" + std::to_string(::getpid()));
  std::filesystem::create_directories(carpeta);
  const std::string texto = (carpeta / "logo.png").string();
  std::ofstream(texto) << "no es una imagen";
  const std::string cortada = (carpeta / "cortada.png").string();
  {
    const auto bytes = graficas::png(figuraPresionesVapor(muestra()), 20.0);
    std::ofstream(cortada, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), 40);
  }
  const std::string falta = (carpeta / "no-existe.png").string();
  for (const std::string& ruta : {texto, cortada, falta, carpeta.string()}) {
    SCOPED_TRACE(ruta);
    EXPECT_TRUE(fallaCon([&] { graficaPresionesVapor(muestra(), "", ruta); }, core::ErrorKind::File,
                         "No se puede leer la imagen «" + ruta + "»: no es un archivo PNG legible."));
  }
  auto vacio = muestra();
  vacio.distribucionPresionesVapor.clear();
  EXPECT_TRUE(fallaCon([&] { graficaPresionesVapor(vacio, "", texto); }, core::ErrorKind::UserData,
                       "No se ha calculado la comprobación de condensaciones del cerramiento «Fachada con "
                       "trasdosado»."));
  EXPECT_TRUE(host_.calls().empty());
  std::filesystem::remove_all(carpeta);
}

// A checker that never ran its monthly calculation (a vapour barrier complies at once; a checker not
// yet run) has no chart, even with layers whose rows would read: the error names the element and
// the host is shown nothing.
TEST_F(GraficaEnHost, ACheckerWithoutMonthlyResultsShowsNothing) {
  struct Fila {
    const char* nombre;
    bool barrera;
    bool calculada;
  };
  for (const Fila& f : {Fila{"Barrera", true, true}, Fila{"SinCalcular", false, false}}) {
    SCOPED_TRACE(f.nombre);
    CerramientoCondInterst::Argumentos a;
    a.nombre = "Muro con barrera";
    a.localidad = "Madrid";
    a.listadoCapas = core::Value::makeList(
        {core::Value::makeList({core::Value::bytes("Ladrillo"), 0.1, 0.5, 1000, 1000, core::Value::bytes(""),
                                core::Value::bytes("C"), core::Value::bytes("G"), 10})});
    a.tieneBarreraVapor = f.barrera;
    CerramientoCondInterst comprobacion(a);
    if (f.calculada) comprobacion.calculoCumpleCondInterst();
    EXPECT_TRUE(datosGraficaPresionesVapor(comprobacion).capas.empty());
    EXPECT_TRUE(fallaCon([&] { comprobacion.graficaPresionesVapor("Aviso", ""); }, core::ErrorKind::UserData,
                         "No se ha calculado la comprobación de condensaciones del cerramiento «Muro con barrera»."));
    EXPECT_TRUE(host_.calls().empty());
  }
}

// A readable image is drawn at the figure's top right, beneath the panels.
TEST_F(GraficaEnHost, TheImageSitsAtTheTopRight) {
  const auto carpeta = std::filesystem::temp_directory_path() / ("nv-logo-" + std::to_string(::getpid()));
  std::filesystem::create_directories(carpeta);
  const std::string logo = (carpeta / "logo.png").string();
  {
    SuperficiePng l(cairo_image_surface_create(CAIRO_FORMAT_RGB24, 40, 20));
    cairo_t* cr = cairo_create(l.get());
    cairo_set_source_rgb(cr, 0.0, 0.5, 0.0);
    cairo_paint(cr);
    cairo_destroy(cr);
    ASSERT_EQ(cairo_surface_write_to_png(l.get(), logo.c_str()), CAIRO_STATUS_SUCCESS);
  }
  graficaPresionesVapor(muestra(), "", logo);
  const SuperficiePng s = leePng(host_.figuraMostrada());
  // The box is 0.2 of the figure wide and high from (0.7, 0.8); the 2:1 image fills its width and
  // the top of its height.
  const auto verde = pixel(s.get(), 748 * 0.85, 984 * 0.02);
  EXPECT_EQ(verde, (std::array<int, 3>{0, 128, 0}));
  const auto blanco = pixel(s.get(), 748 * 0.5, 984 * 0.02);
  EXPECT_EQ(blanco, (std::array<int, 3>{255, 255, 255}));
  std::filesystem::remove_all(carpeta);
}

}  // namespace
}  // namespace model
