// A figure as data: panels of series, filled rectangles and axes, a legend, texts and an image.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace graficas {

// The named colours a figure uses; their shades are the renderer's.
enum class Color { Rojo, Azul, Cian, Amarillo };

enum class Trazo {
  Linea,      // a solid line through the points
  Estrellas,  // a star at each point, no line
};

// Points of a panel, on its left axis or on its right one.
struct Serie {
  std::vector<double> x;
  std::vector<double> y;
  Color color = Color::Azul;
  Trazo trazo = Trazo::Linea;
  // Empty: the series has no legend entry.
  std::string etiqueta;
};

// A filled rectangle in the data units of a panel's left axis; a negative width or height extends
// it to the left of (or below) its corner.
struct Rectangulo {
  double x = 0.0;
  double y = 0.0;
  double ancho = 0.0;
  double alto = 0.0;
  Color color = Color::Azul;
  // 0 transparent, 1 opaque.
  double opacidad = 1.0;
};

// An axis: its range, its ticks (each with its label, or none at all when `etiquetas` is empty)
// and its title. Sizes are in points.
struct Eje {
  double min = 0.0;
  double max = 1.0;
  std::vector<double> marcas;
  std::vector<std::string> etiquetas;
  double tamanoEtiquetas = 6.0;
  // Empty: no title.
  std::string titulo;
  double tamanoTitulo = 8.0;
};

struct Panel {
  std::string titulo;
  double tamanoTitulo = 8.0;
  Eje x;
  Eje y;
  // The right-hand axis, sharing the horizontal one.
  std::optional<Eje> y2;
  // Beneath the series, in drawing order.
  std::vector<Rectangulo> rectangulos;
  std::vector<Serie> series;
  std::vector<Serie> series2;
  bool rejilla = true;
};

struct EntradaLeyenda {
  std::string etiqueta;
  Color color = Color::Azul;
  Trazo trazo = Trazo::Linea;
};

// One legend of the whole figure, at its lower-left corner.
struct Leyenda {
  std::vector<EntradaLeyenda> entradas;
  double tamano = 8.0;
};

// A text whose first character's baseline starts at (x, y), in fractions of the figure's width and
// height from its lower-left corner.
struct Texto {
  double x = 0.0;
  double y = 0.0;
  std::string texto;
  double tamano = 6.0;
};

// A PNG image shown, beneath the panels, in a box given in fractions of the figure from its
// lower-left corner; it keeps its proportions and sits at the box's top-right corner.
struct Imagen {
  std::string ruta;
  double izquierda = 0.0;
  double abajo = 0.0;
  double ancho = 0.0;
  double alto = 0.0;
};

// Panels are laid out row by row in a grid of `filas` by `columnas`.
struct Figura {
  double anchoPulgadas = 0.0;
  double altoPulgadas = 0.0;
  int filas = 1;
  int columnas = 1;
  std::vector<Panel> paneles;
  std::optional<Leyenda> leyenda;
  std::vector<Texto> textos;
  std::optional<Imagen> imagen;
};

// Up to about `cuantas` round tick values (steps of 1, 2 or 5 times a power of ten) between min and
// max, both included when they fall on a step.
std::vector<double> marcasRedondas(double min, double max, int cuantas);

}  // namespace graficas
