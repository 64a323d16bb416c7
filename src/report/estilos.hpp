// The report's faces and paragraph styles, and the heading row every section opens with.
#pragma once

#include <filesystem>
#include <string_view>

#include "report/flujo.hpp"

namespace report {

// Registers the report's four faces, each from its own file or, failing that, from the matching
// Arial one, and binds them into the family "Verdana": "Verdana" (normal), "VerdanaB" (bold),
// "VerdanaK" (italic) and "VerdanaBK" (bold italic). Throws FuenteAusente at the first face
// neither of whose files can be used.
Caras carasInforme(const Caras::Origen& origen);

// The report's fourteen paragraph styles, each from the report's paragraph defaults, all grey.
struct Estilos {
  EstiloParrafo titulo1, titulo2, tabla1ContenidosN, tabla1Contenidos, tabla1Contenidos2, tabla1ContenidosD,
      tablaContenidos, tablaContenidosMini, tabla2ContenidosN, tabla2ContenidosNL, tabla2Contenidos, tabla3Contenidos,
      tablaVentajas, estiloTextoLegal;
};
Estilos estilosInforme();

// The report's grey, #808080.
inline constexpr Color kGrisInforme = Color::rgb255(128, 128, 128);

// The heading row: the icon "imagenTexto.png" (50 × 10 pt, left), a spacer 1 cm wide and 0 high,
// the title drawn in Verdana 12 #828B88 from (2.2 cm, 0.1 cm) of where the icon ended, literally,
// and the rule "linea.png" (300 × 10 pt, left) below. 20 pt in all.
Historia titulosApartados(const std::filesystem::path& imagenesInforme, std::string_view titulo);

}  // namespace report
