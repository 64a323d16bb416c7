// Zones and shading patterns in the exchange documents: a zone's gbXML `Space` or `Zone`, a
// pattern's polygons, and both read back (the pattern's own `ShadowPattern`, which names the
// elements and openings it shades, is written by the exchange layer).
#include <string>

#include "core/numtext.hpp"
#include "model/proyecto/documentos_intercambio.hpp"
#include "model/proyecto/ids_gbxml.hpp"
#include "model/proyecto/proyecto.hpp"
#include "model/proyecto/zonas.hpp"

namespace model {

namespace {

using core::xml::Element;

// A value as document text: host byte texts are cp1252, numbers take the general number form.
std::string textoDocumento(const Value& v) {
  if (v.isInt()) return core::num::pyStr(v.asReal());
  return core::hostText(v);
}

// The children of a `ShadowPolygon`, in the order of the polygon's coordinates.
constexpr const char* kCoordenadasXML[] = {"Acimut1", "Elevacion1", "Acimut2", "Elevacion2",
                                           "Acimut3", "Elevacion3", "Acimut4", "Elevacion4"};

}  // namespace

std::string Zona::idEspacioGbXML() const { return gbxml::idEspacio(id(), textoDocumento(value(nombre))); }

void Zona::exportarAGbXML(Element& elementoPadre, bool interno) const {
  const std::string idZona = gbxml::idZona(id());
  const std::string texto = textoDocumento(value(nombre));
  if (!interno) {
    Element& z = elementoPadre.append("Zone", {{"id", idZona}});
    z.append("Name").setText("TZ: " + texto);
    z.append("DesignHeatT", {{"unit", "C"}}).setText(kTemperaturaDisenoCalefaccion);
    return;
  }
  // m² times m: the volume in m³. Both read before anything is appended.
  const double area = at(superficie);
  const std::string textoArea = gbxml::numero(area, "«" + label(superficie) + "» de la zona «" + texto + "»");
  const std::string textoVolumen =
      gbxml::numero(area * at(proyecto).at(Proyecto::alturaMediaLibre), "volumen de la zona «" + texto + "»");
  Element& space = elementoPadre.append("Space", {{"id", idEspacioGbXML()}, {"zoneIdRef", idZona}});
  space.append("Name").setText(texto);
  space.append("Area").setText(textoArea);
  space.append("Volume").setText(textoVolumen);
}

void Zona::importarDesdeQuentaATarvo(const Element& /*raizGBXML*/, const Element& /*raizXML*/,
                                     const Element& elemento) {
  const auto ns = kNamespaceGbXML;
  set(nombre, documentos::hijoObligatorio(elemento, ns, "Name").text());
  set(superficie, documentos::numero(documentos::hijoObligatorio(elemento, ns, "Area")));
}

void PatronSombra::importarDesdeQuentaATarvo(const Element& /*raizGBXML*/, const Element& /*raizXML*/,
                                             const Element& elemento) {
  const auto ns = kNamespaceQuenta;
  set(nombre, documentos::hijoObligatorio(elemento, ns, "Name").text());
  for (std::size_t i = 0; i < elemento.childCount(); ++i) {
    const Element& e = elemento.child(i);
    if (e.namespaceUri() != ns || e.localName() != "ShadowPolygon") continue;
    PoligonoSombra* poligono = orm::make<PoligonoSombra>();
    poligono->set(PoligonoSombra::patronSombra, this);
    for (std::size_t k = 0; k < PoligonoSombra::coordenadas.size(); ++k) {
      const Element& c = documentos::hijoObligatorio(e, ns, kCoordenadasXML[k]);
      if (documentos::tieneValor(&c)) poligono->set(*PoligonoSombra::coordenadas[k], documentos::numero(c));
    }
  }
}

void PoligonoSombra::exportarAXML(Element& elementoPadre) const {
  Element& e = elementoPadre.append("ShadowPolygon");
  for (std::size_t i = 0; i < coordenadas.size(); ++i) {
    Element& c = e.append(kCoordenadasXML[i]);
    // An unset coordinate is written empty, which reads back as unset.
    const Value v = value(*coordenadas[i]);
    if (!v.isNull()) c.setText(textoDocumento(v));
  }
}

}  // namespace model
