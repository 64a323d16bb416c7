// Figures without the model: round ticks, the panels' layout, and the renderer's files and errors.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <limits>
#include <fstream>
#include <string>
#include <vector>

#include "core/errors.hpp"
#include "graficas/dibujo.hpp"
#include "graficas/figura.hpp"

namespace graficas {
namespace {

// Marks are the multiples of the step that fall inside the closed range, so an end is marked only
// when it is a multiple itself: -250 to 250 in steps of 100 gives -200 to 200, while 0 to 300 in
// steps of 50 keeps both ends. A range that is empty, inverted or infinite gives no marks.
TEST(MarcasRedondas, StepsOfOneTwoOrFiveTimesAPowerOfTen) {
  struct Fila {
    const char* nombre;
    double min, max;
    // A target rather than an exact count: asking for 6 gives 4 marks in "Presiones" and 7 in
    // "Agua".
    int cuantas;
    std::vector<double> esperadas;
  };
  const Fila filas[] = {
      {"Presiones", 500.0, 2400.0, 6, {500.0, 1000.0, 1500.0, 2000.0}},
      {"Agua", 0.0, 300.0, 6, {0.0, 50.0, 100.0, 150.0, 200.0, 250.0, 300.0}},
      {"PasoDeDos", 0.0, 1.0, 5, {0.0, 0.2, 0.4, 0.6000000000000001, 0.8, 1.0}},
      // Steps are counted from zero: 0.3 is 3 × 0.1, never 0.1 + 0.1 + 0.1.
      {"Decimas", 0.1, 0.35, 3, {0.1, 0.2, 0.30000000000000004}},
      {"Negativos", -250.0, 250.0, 5, {-200.0, -100.0, 0.0, 100.0, 200.0}},
      {"SinRango", 5.0, 5.0, 6, {}},
      {"Invertido", 10.0, 0.0, 6, {}},
      {"NoFinito", 0.0, std::numeric_limits<double>::infinity(), 6, {}},
  };
  for (const Fila& f : filas) {
    SCOPED_TRACE(f.nombre);
    const auto marcas = marcasRedondas(f.min, f.max, f.cuantas);
    // Stops here on a mismatch, because the loop below uses one index for both vectors.
    ASSERT_EQ(marcas.size(), f.esperadas.size());
    for (std::size_t k = 0; k < marcas.size(); ++k) EXPECT_NEAR(marcas[k], f.esperadas[k], 1e-12) << k;
  }
}

// Every panel has the same ranges, x from 0 to 10 and y from -1 to 1; the geometry test relies on
// these values to find the panel corners.
Figura rejilla(int filas, int columnas) {
  Figura f;
  f.anchoPulgadas = 6.0;
  f.altoPulgadas = 8.0;
  f.filas = filas;
  f.columnas = columnas;
  for (int p = 0; p < filas * columnas; ++p) {
    Panel panel;
    panel.x.min = 0.0;
    panel.x.max = 10.0;
    panel.x.marcas = {0.0, 5.0, 10.0};
    panel.x.etiquetas = {"0", "5", "10"};
    panel.y.min = -1.0;
    panel.y.max = 1.0;
    panel.y.marcas = {-1.0, 0.0, 1.0};
    panel.series.push_back({{0.0, 10.0}, {-1.0, 1.0}, Color::Rojo, Trazo::Linea, "a"});
    f.paneles.push_back(panel);
  }
  return f;
}

// Panels fill the grid row by row, left to right and top to bottom, all of one size, and a point
// maps into its own panel's area.
TEST(Geometria, PanelsRowByRow) {
  const Figura f = rejilla(4, 3);
  const Geometria g(f, 600.0, 800.0);
  ASSERT_EQ(g.paneles().size(), 12u);
  // Units of the drawing per typographic point: 600 across 6 inches of 72 points is about 1.39.
  // The height agrees, 800 over 8 inches, so one scale serves both directions.
  EXPECT_DOUBLE_EQ(g.escala(), 600.0 / (6.0 * 72.0));
  for (std::size_t p = 0; p < 12; ++p) {
    SCOPED_TRACE(p);
    const Area& a = g.paneles()[p];
    EXPECT_DOUBLE_EQ(a.ancho, g.paneles()[0].ancho);
    EXPECT_DOUBLE_EQ(a.alto, g.paneles()[0].alto);
    // Panels outside the first column have a left neighbour: 4 is checked against 3. The strict
    // comparison demands a gap between them, not just touching edges.
    if (p % 3 != 0) {
      EXPECT_GT(a.x, g.paneles()[p - 1].x + g.paneles()[p - 1].ancho);
      EXPECT_DOUBLE_EQ(a.y, g.paneles()[p - 1].y);
    }
    // From the second row on, the panel above is three places back: 7 is checked against 4.
    if (p >= 3) {
      EXPECT_GT(a.y, g.paneles()[p - 3].y + g.paneles()[p - 3].alto);
      EXPECT_DOUBLE_EQ(a.x, g.paneles()[p - 3].x);
    }
    // Vertical positions grow downwards, so the smallest y value lands on the bottom edge, a.y +
    // a.alto, and the largest on a.y.
    const Punto abajoIzquierda = g.punto(p, 0.0, -1.0);
    const Punto arribaDerecha = g.punto(p, 10.0, 1.0);
    EXPECT_DOUBLE_EQ(abajoIzquierda.x, a.x);
    EXPECT_DOUBLE_EQ(abajoIzquierda.y, a.y + a.alto);
    EXPECT_DOUBLE_EQ(arribaDerecha.x, a.x + a.ancho);
    EXPECT_DOUBLE_EQ(arribaDerecha.y, a.y);
  }
}

// The process id in the folder name keeps test processes running at the same time apart. Tests in
// one process share the name, so each must remove the folder when it ends.
class Archivos : public testing::Test {
 protected:
  void SetUp() override {
    carpeta_ = std::filesystem::temp_directory_path() / ("nv-graficas-" + std::to_string(::getpid()));
    std::filesystem::create_directories(carpeta_);
  }
  void TearDown() override { std::filesystem::remove_all(carpeta_); }
  std::filesystem::path carpeta_;
};

// An image that is not a readable PNG stops the drawing before any file is made.
TEST_F(Archivos, AnUnreadableImageLeavesNoFile) {
  Figura f = rejilla(1, 1);
  const std::string imagen = (carpeta_ / "logo.png").string();
  // The temporary stream closes at the end of the statement, so the bytes are on disk before any
  // drawing starts. The name ends in .png but the content does not begin as a PNG.
  std::ofstream(imagen) << "GIF89a";
  f.imagen = Imagen{imagen, 0.7, 0.8, 0.2, 0.2};
  const std::string mensaje = "No se puede leer la imagen «" + imagen + "»: no es un archivo PNG legible.";
  const auto pdf = carpeta_ / "f.pdf";
  const auto png = carpeta_ / "f.png";
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    try {
      if (k == 0) escribePdf(f, pdf.string());
      if (k == 1) escribePng(f, png.string(), 50.0);
      // The local path named png hides the function of that name, hence the qualified call in the
      // next case.
      if (k == 2) graficas::png(f, 50.0);
      // Records the failure without leaving the test, so the remaining writers are still tried.
      ADD_FAILURE() << "no error";
    } catch (const core::FileError& e) {
      EXPECT_EQ(e.what(), mensaje);
    }
  }
  EXPECT_FALSE(std::filesystem::exists(pdf));
  EXPECT_FALSE(std::filesystem::exists(png));
}

TEST_F(Archivos, AFileThatCannotBeWrittenIsAnIoErrorNamingIt) {
  const Figura f = rejilla(1, 1);
  // The folder "no" is never created, so opening either file fails for lack of its parent.
  const std::string pdf = (carpeta_ / "no" / "f.pdf").string();
  const std::string png = (carpeta_ / "no" / "f.png").string();
  try {
    escribePdf(f, pdf);
    ADD_FAILURE() << "no error";
  } catch (const core::IoError& e) {
    EXPECT_EQ(e.what(), "No se ha podido guardar «" + pdf + "»: no existe el archivo o la carpeta");
  }
  try {
    escribePng(f, png, 50.0);
    ADD_FAILURE() << "no error";
  } catch (const core::IoError& e) {
    EXPECT_EQ(e.what(), "No se ha podido guardar «" + png + "»: no existe el archivo o la carpeta");
  }
}

}  // namespace
}  // namespace graficas
