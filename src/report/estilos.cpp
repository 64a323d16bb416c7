// The report's faces, its paragraph styles and its heading row.
#include "report/estilos.hpp"

#include "report/errores.hpp"

namespace report {

// Styles refer to faces by their registered names, so a fallback changes nothing for them: when
// Verdanab.ttf is not usable, "VerdanaB" is simply backed by Arial bold.
Caras carasInforme(const Caras::Origen& origen) {
  struct Cara {
    const char* nombre;
    const char* archivo;
    const char* respaldo;
    bool negrita, cursiva;
  };
  static constexpr Cara kCaras[] = {
      {"Verdana", "Verdana.ttf", "arial.ttf", false, false},
      {"VerdanaB", "Verdanab.ttf", "arialbd.ttf", true, false},
      {"VerdanaK", "Verdanai.ttf", "ariali.ttf", false, true},
      {"VerdanaBK", "Verdanaz.ttf", "arialbi.ttf", true, true},
  };
  Caras caras(origen);
  for (const Cara& c : kCaras) {
    // The order of the candidates is the preference. Each face is settled on its own, so one
    // report can have normal text in Verdana and bold text in Arial.
    const bool hecha = caras.registra(
        c.nombre, {{c.archivo, "Verdana", c.negrita, c.cursiva}, {c.respaldo, "Arial", c.negrita, c.cursiva}});
    // Throwing here discards the local set, so a caller never receives one with some faces
    // lacking.
    if (!hecha) throw FuenteAusente();
  }
  // Binding comes after the loop because it names all four registered faces. It is what lets bold
  // or italic mark-up inside a "Verdana" paragraph reach the matching face.
  caras.familia("Verdana", "Verdana", "VerdanaB", "VerdanaK", "VerdanaBK");
  return caras;
}

Estilos estilosInforme() {
  // Fields not set here keep the defaults of EstiloParrafo, such as no space before or after and
  // no indents.
  auto estilo = [](const char* nombre, const char* cara, double tamano, double interlineado, Alineacion a) {
    EstiloParrafo e;
    e.nombre = nombre;
    e.cara = cara;
    e.tamano = tamano;
    e.interlineado = interlineado;
    e.alineacion = a;
    e.color = kGrisInforme;
    return e;
  };
  using A = Alineacion;
  Estilos s;
  // The two titles leave their leading to their font: the set's name in 16 points at a 12-point
  // leading would set its lines on one another once it wraps.
  s.titulo1 = estilo("titulo1", "VerdanaB", 16, 12, A::Izquierda);
  s.titulo1.alturaDeFuente = true;
  s.titulo2 = estilo("titulo2", "VerdanaB", 10, 12, A::Izquierda);
  s.titulo2.alturaDeFuente = true;
  s.tabla1ContenidosN = estilo("tabla1ContenidosN", "VerdanaB", 10, 10, A::Justificada);
  s.tabla1Contenidos = estilo("tabla1Contenidos", "Verdana", 10, 10, A::Justificada);
  s.tabla1Contenidos2 = estilo("tabla1Contenidos2", "Verdana", 10, 10, A::Centro);
  s.tabla1ContenidosD = estilo("tabla1ContenidosD", "Verdana", 10, 10, A::Izquierda);
  s.tablaContenidos = estilo("tablaContenidos", "Verdana", 10, 10, A::Izquierda);
  s.tablaContenidosMini = estilo("tablaContenidosMini", "Verdana", 6, 10, A::Izquierda);
  s.tabla2ContenidosN = estilo("tabla2ContenidosN", "VerdanaB", 10, 10, A::Centro);
  s.tabla2ContenidosNL = estilo("tabla2ContenidosNL", "VerdanaB", 10, 10, A::Izquierda);
  s.tabla2Contenidos = estilo("tabla2Contenidos", "Verdana", 10, 10, A::Centro);
  s.tabla3Contenidos = estilo("tabla3Contenidos", "Verdana", 6, 5, A::Centro);
  s.tablaVentajas = estilo("tablaVentajas", "Verdana", 10, 10, A::Izquierda);
  // The layout adds this space only when something already stands above on the page; at the head
  // of a page it is dropped.
  s.tablaVentajas.espacioAntes = 10;
  s.tablaVentajas.sangriaIzquierda = 10;
  s.tablaVentajas.caraVineta = "Symbol";
  s.tablaVentajas.tamanoVineta = 50;
  s.tablaVentajas.rellenoBorde = 50;
  s.estiloTextoLegal = estilo("estiloTextoLegal", "VerdanaK", 6, 10, A::Justificada);
  return s;
}

Historia titulosApartados(const std::filesystem::path& imagenesInforme, std::string_view titulo) {
  Historia h;
  h.anade(imagen(imagenesInforme / "imagenTexto.png", 50, 10, Alineacion::Izquierda));
  h.anade(espacio(1 * kCm, 0));
  // The title is copied into the callback, since drawing happens after layout, when the caller's
  // view may no longer be valid. The block is 0 × 0, so its origin is the lower-left corner of the
  // icon just placed.
  h.anade(dibujado([texto = std::string(titulo)](Lienzo& l) {
    l.fuente("Verdana", 12);
    l.colorRelleno(Color::rgb255(130, 139, 136));
    // 2.2 cm is about 62.4 points, which leaves some 12 points clear after the 50-point icon; the
    // baseline is about 2.8 points above the icon's bottom edge.
    l.texto(2.2 * kCm, 0.1 * kCm, texto);
  }));
  // The spacer and the title add no height, so the rule begins right under the icon.
  h.anade(imagen(imagenesInforme / "linea.png", 300, 10, Alineacion::Izquierda));
  return h;
}

}  // namespace report
