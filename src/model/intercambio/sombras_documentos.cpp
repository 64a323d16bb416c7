// A shading pattern's Quenta `ShadowPattern`: its name, the elements and openings it shades, and its
// polygons. It sits above the envelope, which the zones' own documents beneath it do not know.
#include <string>

#include "core/numtext.hpp"
#include "model/envolvente/cerramiento.hpp"
#include "model/envolvente/huecos.hpp"
#include "model/proyecto/ids_gbxml.hpp"
#include "model/proyecto/zonas.hpp"

namespace model {
namespace {

using core::xml::Element;

// A value as document text: host byte texts are cp1252, numbers take the general number form.
std::string textoDocumento(const Value& v) {
  if (v.isInt()) return core::num::pyStr(v.asReal());
  return core::hostText(v);
}

}  // namespace

void PatronSombra::exportarAXML(Element& elementoPadre) const {
  Element& e = elementoPadre.append("ShadowPattern", {{"id", "ShadowPattern" + std::to_string(id())}});
  e.append("Name").setText(textoDocumento(value(nombre)));
  for (const Cerramiento* c : related(cerramientos))
    e.append("AdjacentSurfaceId", {{"surfaceIdRef", gbxml::idSuperficie(c->id())}});
  for (const Hueco* h : related(huecos))
    e.append("AdjacentWindowId", {{"windowIdRef", gbxml::idVentana(h->id())}});
  for (const PoligonoSombra* p : related(poligonosSombra)) p->exportarAXML(e);
}

}  // namespace model
