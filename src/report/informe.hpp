// The report object: what the page builders read of the building and the report while a set's
// chapter is built, and the pages each builder contributes.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "core/value.hpp"
#include "report/estilos.hpp"
#include "report/flujo.hpp"

namespace addon {
class ConjuntoComplemento;
}

namespace report {

// The page, A4 portrait, in points.
inline constexpr double PAGE_WIDTH = 21.0 * kCm;
inline constexpr double PAGE_HEIGHT = 29.7 * kCm;

// What the page builders read, set once before any chapter is built.
struct Informe {
  Estilos estilos;
  Caras caras;                            // the report's faces, for what a drawing measures before it draws
  std::filesystem::path filename;         // the report file
  std::filesystem::path imagenesInforme;  // DirectorioImagenesInforme
  std::filesystem::path imagenesAddon;    // DirectorioImagenes
  std::filesystem::path imagenesDoc;      // DirectorioImagenesDoc: product pictures
  core::Value objDatosEdificioOriginal;
  core::Value nombreProyecto;
  std::string direccionProyecto;
  core::Value tipoEdificio;
  core::Value annoConstruccion;
  core::Value superficieHabitable;
  core::Value referenciaCatastral;
  std::vector<core::Value> datosEconomicosPreciosEnergia;
  // Whether the set whose chapter is being built holds a maker measure.
  bool hayMedidasNorvane = false;
};

// The measure pages of a set, appended to `historia`: the proposed-measures table with its legal
// notice, then the pages of each maker measure in their order.
void paginasMedidas(Historia& historia, const Informe& informe, const addon::ConjuntoComplemento& conjunto);

}  // namespace report
