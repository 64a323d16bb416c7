// The gbXML `Surface` of an opaque envelope element, written from the row its class gives.
#include "model/envolvente/gbxml_superficies.hpp"

#include <cmath>
#include <numbers>
#include <random>

#include "core/diagnostics.hpp"
#include "core/errors.hpp"
#include "core/numtext.hpp"
#include "model/envolvente/cerramiento.hpp"
#include "model/envolvente/cerramiento_documentos.hpp"
#include "model/envolvente/huecos.hpp"
#include "model/envolvente/huecos_documentos.hpp"
#include "model/proyecto/documentos_intercambio.hpp"
#include "model/proyecto/funciones.hpp"
#include "model/proyecto/zonas.hpp"

namespace model::gbxml {

using core::xml::Element;

std::string texto(const core::Value& v) { return v.isNull() ? std::string() : core::hostText(v); }

std::optional<int> acimutDeOrientacion(std::string_view orientacion) {
  for (const auto& [acimut, nombre] : diccOrientacion)
    if (nombre == orientacion) return acimut;
  return std::nullopt;
}

double aleatorioPorDefecto() {
  static std::mt19937_64 generador{std::random_device{}()};
  return std::uniform_real_distribution<double>(0.0, 100.0)(generador);
}

namespace {

using P = Poligono;
using A = Acimut;

// A dimension counts when it is neither absent nor zero.
std::optional<double> presente(const Cerramiento& r, const Cerramiento::H::Real& h) {
  auto v = r.get(h);
  if (v && *v == 0.0) return std::nullopt;
  return v;
}

void escribePunto(Element& padre, const Punto& p, std::string_view que) {
  Element& punto = padre.append("CartesianPoint");
  punto.append("Coordinate").setText(numero(p.x, que));
  punto.append("Coordinate").setText(numero(p.y, que));
  punto.append("Coordinate").setText(numero(p.z, que));
}

std::string nombreElemento(const Cerramiento& elemento) {
  auto nombre = elemento.get(Cerramiento::nombre);
  return nombre ? *nombre : "";
}

// "la altura", "la longitud y la superficie", ...: the data a drawing lacks, in Spanish.
std::string enumera(const std::vector<std::string_view>& datos) {
  std::string out;
  for (std::size_t i = 0; i < datos.size(); ++i) {
    if (i > 0) out += i + 1 == datos.size() ? " y " : ", ";
    out += datos[i];
  }
  return out;
}

// A shape with no computable corners is left out of the document, and the user told which
// element lacks which data.
void avisaSinEsquinas(std::string_view que, const std::vector<std::string_view>& faltan) {
  core::reportDiagnostic("No se pueden calcular las esquinas " + std::string(que) + ": " +
                         (faltan.size() == 1 ? "le falta " : "le faltan ") + enumera(faltan) +
                         "; se escribe sin punto de referencia ni polígono");
}

// The class writes its azimuth from the orientation, or draws its polygon along it.
bool porOrientacion(const FilaSuperficie& fila) {
  return fila.acimut == Acimut::DeOrientacion || fila.poligono == Poligono::Fachada;
}

}  // namespace

std::vector<std::string> faltasSuperficie(const Cerramiento& elemento) {
  std::vector<std::string> faltas;
  const FilaSuperficie* fila = elemento.filaSuperficie();
  if (!fila) return faltas;
  if (porOrientacion(*fila)) {
    const std::string orientacion = elemento.getOr(Cerramiento::orientacion, std::string());
    if (!acimutDeOrientacion(orientacion))
      faltas.push_back("La orientación «" + orientacion + "» del cerramiento «" + nombreElemento(elemento) +
                       "» no es una de las ocho de la rosa de los vientos");
  }
  return faltas;
}

bool exportarSuperficieAGbXML(const Cerramiento& elemento, Element& elementoPadre, const OpcionesSuperficie& opciones) {
  const FilaSuperficie* fila = elemento.filaSuperficie();
  if (!fila) return false;
  const std::string id = std::to_string(elemento.id());

  if (const std::vector<std::string> faltas = faltasSuperficie(elemento); !faltas.empty())
    throw core::UserDataError(faltas.front());
  // The direction of a facade, from its orientation, also draws its openings.
  std::optional<int> acimut;
  if (porOrientacion(*fila)) acimut = acimutDeOrientacion(elemento.getOr(Cerramiento::orientacion, std::string()));

  // 1 to 3: the surface, its name and the space it borders.
  std::vector<Element::Attribute> atributos{{"surfaceType", std::string(fila->surfaceType)},
                                            {"id", idSuperficie(elemento.id())},
                                            {"constructionIdRef", idConstruccion(elemento.cls().name(), elemento.id())}};
  if (fila->expuestoAlSol) atributos.emplace_back("exposedToSun", "true");
  Element& surface = elementoPadre.append("Surface", std::move(atributos));
  surface.append("Name").setText(texto(elemento.value(Cerramiento::nombre)));
  // A reference must name a space of the document: an element without zone has none.
  if (Zona* zona = elemento.parent(Cerramiento::zona))
    surface.append("AdjacentSpaceId", {{"spaceIdRef", zona->idEspacioGbXML()}});

  // 4 to 6: the rectangle, whose sides' product is all the surface's reader takes for the area. An
  // element whose own sides give its area (by the rule every reader of dimensions takes) is written
  // with each side it holds, a 0 too: left out, it would read back as no side, and a floor on the
  // ground would not read back at all. One whose sides do not (a side of 0 or none beside its area,
  // or a multiplier, which a surface does not carry) is written as the square of its area, whose
  // sides stay here: the element keeps its own dimensions.
  Element& geometria = surface.append("RectangularGeometry");
  if (fila->acimut == Acimut::DeOrientacion) geometria.append("Azimuth").setText(std::to_string(*acimut));
  if (fila->acimut == Acimut::Fijo) geometria.append("Azimuth").setText(std::string(fila->acimutFijo));
  geometria.append("Tilt").setText(std::string(fila->inclinacion));
  std::optional<double> longitud = presente(elemento, Cerramiento::longitud);
  std::optional<double> altura = presente(elemento, Cerramiento::altura);
  const std::optional<double> superficie = presente(elemento, Cerramiento::superficie);
  if (const std::optional<double> area =
          superficieDeCuadrado(elemento.get(Cerramiento::longitud), elemento.get(Cerramiento::altura),
                               elemento.get(Cerramiento::multiplicador), elemento.get(Cerramiento::superficie), 1.0)) {
    // A negative area has no square: said of the element, in its own words.
    if (*area < 0.0)
      throw core::UserDataError("No se puede escribir el cerramiento «" + elemento.nombreDe() + "»: su dato «" +
                                elemento.label(Cerramiento::superficie) + "» es negativo (" + core::num::pyStr(*area) +
                                ")");
    const double lado = std::sqrt(*area);
    geometria.append("Width").setText(numero(lado, "Width"));
    geometria.append("Height").setText(numero(lado, "Height"));
    longitud = altura = lado;
  } else {
    if (const auto l = elemento.get(Cerramiento::longitud)) geometria.append("Width").setText(numero(*l, "Width"));
    if (const auto a = elemento.get(Cerramiento::altura)) geometria.append("Height").setText(numero(*a, "Height"));
  }

  // 7: the origin, drawn for every surface.
  const auto aleatorio = opciones.aleatorio ? opciones.aleatorio : std::function<double()>(aleatorioPorDefecto);
  Punto v1;
  v1.x = aleatorio();
  v1.y = aleatorio();
  v1.z = aleatorio();

  // Direction of the wall in plan; rounding to 8 decimals makes the axes exact.
  double dx = 1.0;
  double dy = 0.0;
  if (fila->poligono == Poligono::Fachada) {
    const double radianes = *acimut * std::numbers::pi / 180.0;
    dx = core::num::pyRound(std::cos(radianes), 8);
    dy = core::num::pyRound(std::sin(radianes), 8);
  }

  // 8: the openings in a row along the wall, 0.05 m apart and 0.05 m above its bottom; an opening
  // standing for m openings is drawn √m times as wide and as high.
  if (fila->huecos && elemento.holds(Cerramiento::huecos)) {
    constexpr double kMargen = 0.05;  // m
    Punto inicio{v1.x + kMargen * dx, v1.y + kMargen * dy, v1.z + kMargen};
    for (const Hueco* h : elemento.related(Cerramiento::huecos)) {
      const Hueco& hueco = *h;
      const std::optional<double> multiplicador = hueco.get(Hueco::multiplicador);
      // Drawn with the sides its `Opening` gives it.
      const auto [anchoHueco, altoHueco] = huecos_documentos::ladosGbXML(hueco);
      if (!multiplicador || !anchoHueco || !altoHueco) {
        // An opening without a drawn size is written without corners, and takes no room in the row.
        std::vector<std::string_view> faltan;
        if (!anchoHueco) faltan.push_back("la longitud");
        if (!altoHueco) faltan.push_back("la altura");
        if (!multiplicador) faltan.push_back("el multiplicador");
        if (opciones.ponCoordenadasAleatorias)
          avisaSinEsquinas("del hueco «" + hueco.getOr(Hueco::nombre, std::string()) + "» del cerramiento «" +
                               nombreElemento(elemento) + "»",
                           faltan);
        if (opciones.escribeHueco)
          opciones.escribeHueco(hueco, surface, nullptr);
        else
          huecos_documentos::exportarOpeningAGbXML(hueco, surface, {},
                                                   huecos_documentos::OpcionesGbXML(false, aleatorio));
        continue;
      }
      const double raiz = std::sqrt(*multiplicador);
      const double w = *anchoHueco * raiz;
      const double alto = *altoHueco * raiz;
      const Punto v2{inicio.x + w * dx, inicio.y + w * dy, inicio.z};
      const std::array<Punto, 4> vertices{inicio, v2, Punto{v2.x, v2.y, inicio.z + alto},
                                          Punto{inicio.x, inicio.y, inicio.z + alto}};
      if (opciones.escribeHueco) {
        opciones.escribeHueco(hueco, surface, &vertices);
      } else {
        // The openings' own writer, with this document's switch and draw.
        std::vector<std::array<double, 3>> esquinas;
        for (const Punto& p : vertices) esquinas.push_back({p.x, p.y, p.z});
        huecos_documentos::exportarOpeningAGbXML(
            hueco, surface, esquinas, huecos_documentos::OpcionesGbXML(opciones.ponCoordenadasAleatorias, aleatorio));
      }
      inicio.x = inicio.x + (kMargen + w) * dx;
      inicio.y = inicio.y + (kMargen + w) * dy;
    }
  }

  // 9 to 11: reference point and polygon.
  if (!opciones.ponCoordenadasAleatorias) return true;
  // L falls back to the area's square side; H only for the horizontal shapes that do not keep
  // their stored dimensions; a class drawn only with both dimensions takes no side from the area.
  std::optional<double> L = longitud;
  std::optional<double> H = altura;
  const bool vertical = fila->poligono == Poligono::Fachada || fila->poligono == Poligono::VerticalAcimut0;
  const bool deSuperficie = !fila->coordenadasSoloConDimensiones && superficie.has_value();
  if (!fila->dimensionesGuardadas && !vertical && deSuperficie) {
    if (!L) L = std::sqrt(*superficie);
    if (!H) H = std::sqrt(*superficie);
  }
  if (vertical && !L && deSuperficie) L = std::sqrt(*superficie);
  if (!L || !H) {
    // The area counts among what is missing where it would have given the side.
    const bool areaDaLado = !fila->coordenadasSoloConDimensiones && !fila->dimensionesGuardadas;
    std::vector<std::string_view> faltan;
    if (!L) faltan.push_back("la longitud");
    if (!H) faltan.push_back("la altura");
    if (areaDaLado && (!L || (!H && !vertical))) faltan.push_back("la superficie");
    avisaSinEsquinas("del cerramiento «" + nombreElemento(elemento) + "»", faltan);
    return true;
  }
  escribePunto(geometria, v1, "Coordinate");

  std::array<Punto, 4> esquinas;
  switch (fila->poligono) {
    case Poligono::Fachada:
    case Poligono::VerticalAcimut0: {
      const Punto v2{v1.x + *L * dx, v1.y + *L * dy, v1.z};
      esquinas = {v1, v2, Punto{v2.x, v2.y, v1.z + *H}, Punto{v1.x, v1.y, v1.z + *H}};
      break;
    }
    case Poligono::XPrimero: {
      const double x = v1.x + *L;
      const double y = v1.y + *H;
      esquinas = {v1, Punto{x, v1.y, v1.z}, Punto{x, y, v1.z}, Punto{v1.x, y, v1.z}};
      break;
    }
    case Poligono::YPrimero: {
      const double x = v1.x + *L;
      const double y = v1.y + *H;
      esquinas = {v1, Punto{v1.x, y, v1.z}, Punto{x, y, v1.z}, Punto{x, v1.y, v1.z}};
      break;
    }
  }
  Element& loop = surface.append("PlanarGeometry").append("PolyLoop");
  for (const Punto& p : esquinas) escribePunto(loop, p, "Coordinate");
  return true;
}

bool esDeLaFila(const core::xml::Element& surface, const FilaSuperficie& fila) {
  const core::xml::Element* geometria = documentos::hijo(surface, kNamespaceGbXML, "RectangularGeometry");
  const core::xml::Element* inclinacion = geometria ? documentos::hijo(*geometria, kNamespaceGbXML, "Tilt") : nullptr;
  const bool alSol = surface.attribute("exposedToSun").value_or("") == "true";
  return inclinacion && inclinacion->text() == fila.inclinacion &&
         surface.attribute("surfaceType").value_or("") == fila.surfaceType && alSol == fila.expuestoAlSol;
}

}  // namespace model::gbxml
