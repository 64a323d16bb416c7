// Zones and subzones of a project, its shading patterns and their four-corner polygons.
#pragma once

#include <optional>
#include <string_view>

#include "core/xml.hpp"
#include "model/models.hpp"

namespace model {

// The host's zone objects (`nombre`, `superficie`, `raiz`) in and out of zone records, the zone
// area check, and the host rows of shading patterns and polygons.
namespace zonas {
void importarZona(Model& zona, const Value& datosOriginalTarvo);
void importarSubzona(Model& subzona, const Value& datosOriginalTarvo);
core::ObjectPtr exportarZona(const Model& zona, const Value& raiz);
std::optional<orm::Messages> validador(const Model& zona, std::string_view name);

void importarPatron(Model& patron, const Value& datosOriginalTarvo);
Value listadoCoordenadasPoligonos(const Model& patron);
Value arrayPorcentajesSombra(const Model& patron);
Value exportarPatron(const Model& patron);
void importarPoligono(Model& poligono, const Value& datosOriginalTarvo);
Value exportarPoligono(const Model& poligono);

// The exchange documents: a zone's gbXML `Space` (in the building) or `Zone` (under the root), a
// zone read back from its `Space`; a pattern's Quenta `ShadowPattern` with its polygons, and a
// pattern read back from it.
void exportarZonaAGbXML(const Model& zona, core::xml::Element& elementoPadre, bool interno);
void importarZonaDesdeQuentaATarvo(Model& zona, const core::xml::Element& elemento);
void exportarPatronAXML(const Model& patron, core::xml::Element& elementoPadre);
void importarPatronDesdeQuentaATarvo(Model& patron, const core::xml::Element& elemento);
void exportarPoligonoAXML(const Model& poligono, core::xml::Element& elementoPadre);
}  // namespace zonas

template <class Base>
class ZonaMix : public Base {
  ORM_LEVEL(Zona, Base)

 public:
  using Base::Base;

  // Fills the zone from a host zone object; without one (null or an empty list) it reads the one
  // it was imported from before.
  virtual void importarDeTarvo(const Value& datosOriginalTarvo = Value::makeList()) {
    zonas::importarZona(*this, datosOriginalTarvo);
  }
  // A new host zone object hanging from the building.
  virtual core::ObjectPtr exportarAAplicacionTarvo() const { return zonas::exportarZona(*this, "Edificio Objeto"); }

  // With `interno`, the zone's `Space` as the last child of the building element; without, its
  // `Zone` as the last child of the document root.
  void exportarAGbXML(core::xml::Element& elementoPadre, bool interno = true) const {
    zonas::exportarZonaAGbXML(*this, elementoPadre, interno);
  }
  // The Quenta document has no zone element.
  void exportarAXML(core::xml::Element&) const {}
  // Name and area from the zone's gbXML `Space`; the zone keeps its own registry id.
  void importarDesdeQuentaATarvo(const core::xml::Element& /*raizGBXML*/, const core::xml::Element& /*raizXML*/,
                                 const core::xml::Element& elemento) {
    zonas::importarZonaDesdeQuentaATarvo(*this, elemento);
  }

 protected:
  std::optional<orm::Messages> validador(std::string_view name, const Kwargs& kw) const override {
    if (auto m = zonas::validador(*this, name)) return m;
    return Base::validador(name, kw);
  }
};

// A thermal zone hanging directly from the building; envelope elements and installations point to it.
ORM_CHAIN_CLASS(Zona, ZonaMix);

template <class Base>
class SubzonaMix : public Base {
  ORM_LEVEL(Subzona, Base)

 public:
  using Base::Base;

  // Fills the subzone and links it to its root, found among the project's zones or created, with
  // every missing root above it, from the host zone list. The project must be set first.
  void importarDeTarvo(const Value& datosOriginalTarvo = Value::makeList()) override {
    zonas::importarSubzona(*this, datosOriginalTarvo);
  }
  // A new host zone object hanging from the subzone's root.
  core::ObjectPtr exportarAAplicacionTarvo() const override {
    const Value raiz = this->get("zonaRaiz");
    return zonas::exportarZona(*this, raiz.isNull() ? Value() : raiz.template recordAs<Model>()->get("nombre"));
  }
};

// A zone hanging from another zone; numbered in a registry of its own, apart from the zones.
ORM_CHAIN_CLASS(Subzona, SubzonaMix, ZonaMix);

template <class Base>
class PatronSombraMix : public Base {
  ORM_LEVEL(PatronSombra, Base)

 public:
  using Base::Base;

  // Fills the pattern from a host pattern row and creates its polygons (added to any it has).
  void importarDeTarvo(const Value& datosOriginalTarvo = Value::makeList()) {
    zonas::importarPatron(*this, datosOriginalTarvo);
  }
  // The host polygon rows of the pattern's polygons.
  Value listadoCoordenadasPoligonos() const { return zonas::listadoCoordenadasPoligonos(*this); }
  // The host's shading percentages for the polygons at the project's province, computed anew.
  Value arrayPorcentajesSombra() const { return zonas::arrayPorcentajesSombra(*this); }
  // A new host pattern row: name, polygon rows, shading percentages.
  Value exportarAAplicacionTarvo() const { return zonas::exportarPatron(*this); }

  // The pattern's `ShadowPattern`, appended to the Quenta element given.
  void exportarAXML(core::xml::Element& elementoPadre) const { zonas::exportarPatronAXML(*this, elementoPadre); }
  // The gbXML document holds nothing of a pattern.
  void exportarAGbXML() const {}
  // Name and polygons from a `ShadowPattern`; the caller sets the project and the links.
  void importarDesdeQuentaATarvo(const core::xml::Element& /*raizGBXML*/, const core::xml::Element& /*raizXML*/,
                                 const core::xml::Element& elemento) {
    zonas::importarPatronDesdeQuentaATarvo(*this, elemento);
  }

 protected:
  std::optional<Value> computed(std::string_view name) const override {
    if (name == "listadoCoordenadasPoligonos") return listadoCoordenadasPoligonos();
    if (name == "arrayPorcentajesSombra") return arrayPorcentajesSombra();
    return Base::computed(name);
  }
};

// A named shading pattern of a project, made of shading polygons.
ORM_CHAIN_CLASS(PatronSombra, PatronSombraMix);

template <class Base>
class PoligonoSombraMix : public Base {
  ORM_LEVEL(PoligonoSombra, Base)

 public:
  using Base::Base;

  void importarDeTarvo(const Value& datosOriginalTarvo = Value::makeList()) {
    zonas::importarPoligono(*this, datosOriginalTarvo);
  }
  // A new host polygon row: the eight coordinates as stored.
  Value exportarAAplicacionTarvo() const { return zonas::exportarPoligono(*this); }
  // The polygon's `ShadowPolygon`, appended to its pattern's `ShadowPattern`.
  void exportarAXML(core::xml::Element& elementoPadre) const { zonas::exportarPoligonoAXML(*this, elementoPadre); }
};

// One shading polygon: four corners, each an azimuth and an elevation in degrees.
ORM_CHAIN_CLASS(PoligonoSombra, PoligonoSombraMix);

}  // namespace model
