// The gbXML `Surface` of an opaque envelope element: the one form every envelope class writes, with
// the differences each class gives in its row (its entry's FilaSuperficie).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/xml.hpp"
#include "model/proyecto/ids_gbxml.hpp"
#include "model/proyecto/models.hpp"

namespace model {
class Cerramiento;
}  // namespace model

namespace model::gbxml {

// An element's text from a record's value: host texts decoded, no value giving an empty element.
std::string texto(const core::Value& v);

// Azimuth of a wall by orientation name, whole degrees clockwise from north; nullopt for a text
// that is not one of the eight.
std::optional<int> acimutDeOrientacion(std::string_view orientacion);

// A point, m; z is the vertical.
struct Punto {
  double x = 0.0, y = 0.0, z = 0.0;
};

// How the writer draws coordinates and writes the openings set in a facade.
struct OpcionesSuperficie {
  // A real drawn uniformly from 0 (included) to 100 (excluded), m; by default a generator of the
  // program's own, seeded once from the system.
  std::function<double()> aleatorio;
  // Writes one opening into the facade's `Surface`, with its four corners (bottom start, bottom
  // end, top end, top start), or null for an opening without length, height or multiplier, which
  // has none. Unset, the openings' own `Opening` writer, with the switch and draw above (and
  // without coordinates for an opening that has no corners).
  std::function<void(const Model& hueco, core::xml::Element& surface, const std::array<Punto, 4>* vertices)>
      escribeHueco;
  // Whether reference points and polygons are written at all.
  bool ponCoordenadasAleatorias = true;
};

// The default draw: uniform from 0 to 100.
double aleatorioPorDefecto();

// --- What a class writes differently from the common form ---

enum class Acimut : std::uint8_t {
  DeOrientacion,  // the azimuth of the element's orientation
  Fijo,           // the row's fixed text
  NoSeEscribe,
};

enum class Poligono : std::uint8_t {
  Fachada,          // along the azimuth's direction, standing vertical
  VerticalAcimut0,  // the facade shape along x
  XPrimero,         // horizontal, along x then y
  YPrimero,         // horizontal, along y then x
};

// A class gives its row in its entry (ModoCerramiento::superficie).
struct FilaSuperficie {
  std::string_view surfaceType;
  bool expuestoAlSol;
  Acimut acimut;
  std::string_view acimutFijo;  // for Acimut::Fijo
  std::string_view inclinacion;
  bool huecos;  // the openings set in the element are written inside its surface
  Poligono poligono;
  // The polygon takes length and height as the element holds them, without the area's square.
  bool dimensionesGuardadas = false;
  // Reference point and polygon only when length and height are both present.
  bool coordenadasSoloConDimensiones = false;
  // The document's reader takes the element's orientation from the azimuth; false for a class
  // whose fixed azimuth is no orientation of the element.
  bool acimutDaOrientacion = true;
};

// Whether a document's surface is of the row's form, as its writer writes it: the same surface
// type, sun exposure and tilt.
bool esDeLaFila(const core::xml::Element& surface, const FilaSuperficie& fila);

// What the surface writer would refuse of the element, each as a sentence naming it (empty when
// nothing): an orientation that is none of the eight where the class writes or draws by it. The
// writer refuses the first; the document readers hand the list to the import's writability rule.
std::vector<std::string> faltasSuperficie(const Cerramiento& elemento);

// Appends the element's `Surface` under `elementoPadre` and returns true; a class without a row
// writes nothing and gives false. The element is never changed: an element without length and
// height is written as the square of its area, which it keeps to itself. Reference point and
// polygon need the sides of their shape: without them (no height, or no length and no area) both
// are left out (the schema allows it) and the element is named in the diagnostics; an opening
// without length, height or multiplier likewise.
bool exportarSuperficieAGbXML(const Cerramiento& elemento, core::xml::Element& elementoPadre,
                              const OpcionesSuperficie& opciones = {});

}  // namespace model::gbxml
