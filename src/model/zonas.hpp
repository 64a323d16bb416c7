// Zones and subzones of a project, its shading patterns and their four-corner polygons.
#pragma once

#include <array>

#include "core/xml.hpp"
#include "model/models.hpp"
#include "tarvo/envolvente.hpp"

namespace model {

class Proyecto;
class Subzona;
class PatronSombra;
class PoligonoSombra;
class FamiliaHueco;

// What every zone offers, whether it hangs from the building (`Zona`) or from another zone
// (`Subzona`): the exchange with the host's zone objects and with the two exchange documents.
class FamiliaZona {
 public:
  virtual ~FamiliaZona() = default;

  // Fills the zone from a host zone object; without one (null or an empty list) it reads the one
  // it was imported from before. A subzone also finds or creates its root; its project must be set
  // first.
  virtual void importarDeTarvo(const Value& datosOriginalTarvo) = 0;
  void importarDeTarvo() { importarDeTarvo(Value::makeList()); }
  // A new host zone object: the zone's name and area, and the building or the root zone as root.
  virtual core::ObjectPtr exportarAAplicacionTarvo() const = 0;
  // With `interno`, the zone's `Space` as the last child of the building element; without, its
  // `Zone` as the last child of the document root.
  virtual void exportarAGbXML(core::xml::Element& elementoPadre, bool interno) const = 0;
  void exportarAGbXML(core::xml::Element& elementoPadre) const { exportarAGbXML(elementoPadre, true); }
  // The Quenta document has no zone element.
  virtual void exportarAXML(core::xml::Element& elementoPadre) const = 0;
  // Name and area from the zone's gbXML `Space`; the zone keeps its own registry id.
  virtual void importarDesdeQuentaATarvo(const core::xml::Element& raizGBXML, const core::xml::Element& raizXML,
                                         const core::xml::Element& elemento) = 0;
};

// The host's zone objects (`nombre`, `superficie`, `raiz`) in and out of zone records, the zone
// area check, and the host rows of shading patterns and polygons.
namespace zonas {
void importarZona(Model& zona, const Value& datosOriginalTarvo);
void importarSubzona(Model& subzona, const Value& datosOriginalTarvo);
// `raiz` is the root's name as the host zone object takes it.
core::ObjectPtr exportarZona(const Model& zona, const Value& raiz);
// The area check of a zone or subzone against its direct subzones.
orm::Messages validadorSuperficie(const Model& zona);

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
// The `id` of a zone's gbXML `Space`, which the surfaces next to the zone name in `spaceIdRef`.
std::string idEspacioGbXML(const Model& zona);
void importarZonaDesdeQuentaATarvo(Model& zona, const core::xml::Element& elemento);
void exportarPatronAXML(const Model& patron, core::xml::Element& elementoPadre);
void importarPatronDesdeQuentaATarvo(Model& patron, const core::xml::Element& elemento);
void exportarPoligonoAXML(const Model& poligono, core::xml::Element& elementoPadre);
}  // namespace zonas

// The members of Zona, by handle.
struct ZonaCampos : DatosTarvoCampos {
  static constexpr orm::Text nombre{"nombre"};
  static constexpr orm::Real superficie{"superficie"};
  static constexpr orm::Link<Proyecto> proyecto{"proyecto"};
  static constexpr orm::Related<Subzona> subzonas{"subzonas"};
  static constexpr orm::Related<FamiliaCerramiento> cerramientos{"cerramientos"};
  static constexpr orm::Related<FamiliaInstalacion> instalaciones{"instalaciones"};
};

template <class Base>
class ZonaMix : public Base, public ZonaCampos, public FamiliaZona {
  ORM_LEVEL(Zona, Base)

 public:
  using Base::Base;
  using FamiliaZona::exportarAGbXML;
  using FamiliaZona::importarDeTarvo;

  void importarDeTarvo(const Value& datosOriginalTarvo) override { zonas::importarZona(*this, datosOriginalTarvo); }
  // Hangs from the building.
  core::ObjectPtr exportarAAplicacionTarvo() const override {
    return zonas::exportarZona(*this, tarvo::kEdificioObjeto);
  }
  void exportarAGbXML(core::xml::Element& elementoPadre, bool interno) const override {
    zonas::exportarZonaAGbXML(*this, elementoPadre, interno);
  }
  void exportarAXML(core::xml::Element&) const override {}
  void importarDesdeQuentaATarvo(const core::xml::Element& /*raizGBXML*/, const core::xml::Element& /*raizXML*/,
                                 const core::xml::Element& elemento) override {
    zonas::importarZonaDesdeQuentaATarvo(*this, elemento);
  }
};

// A thermal zone hanging directly from the building; envelope elements and installations point to it.
ORM_CHAIN_CLASS(Zona, ZonaMix);

// The members of Subzona, by handle.
struct SubzonaCampos {
  // A zone or another subzone.
  static constexpr orm::Link<FamiliaZona> zonaRaiz{"zonaRaiz"};
};

template <class Base>
class SubzonaMix : public Base, public SubzonaCampos {
  ORM_LEVEL(Subzona, Base)

 public:
  using Base::Base;
  using Base::importarDeTarvo;

  // Links the subzone to its root, found among the project's zones or created, with every missing
  // root above it, from the host zone list.
  void importarDeTarvo(const Value& datosOriginalTarvo) override { zonas::importarSubzona(*this, datosOriginalTarvo); }
  // Hangs from its root zone, named as the root's own name.
  core::ObjectPtr exportarAAplicacionTarvo() const override {
    return zonas::exportarZona(*this, orm::recordOf(&this->at(SubzonaCampos::zonaRaiz))->value(ZonaCampos::nombre));
  }
};

// A zone hanging from another zone; numbered in a registry of its own, apart from the zones.
ORM_CHAIN_CLASS(Subzona, SubzonaMix, ZonaMix);

// The members of PatronSombra, by handle.
struct PatronSombraCampos : DatosTarvoCampos {
  static constexpr orm::Link<Proyecto> proyecto{"proyecto"};
  static constexpr orm::Text nombre{"nombre"};
  // The host polygon rows, a list.
  static constexpr orm::Computed<core::Value> listadoCoordenadasPoligonos{"listadoCoordenadasPoligonos"};
  // Whatever the host's shading calculation gives; the model only hands it back to the host.
  static constexpr orm::Computed<core::Value> arrayPorcentajesSombra{"arrayPorcentajesSombra"};
  static constexpr orm::Related<PoligonoSombra> poligonosSombra{"poligonosSombra"};
  static constexpr orm::Related<FamiliaCerramiento> cerramientos{"cerramientos"};
  static constexpr orm::Related<FamiliaHueco> huecos{"huecos"};
};

template <class Base>
class PatronSombraMix : public Base, public PatronSombraCampos {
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
};

// A named shading pattern of a project, made of shading polygons.
ORM_CHAIN_CLASS(PatronSombra, PatronSombraMix);

// The members of PoligonoSombra, by handle.
struct PoligonoSombraCampos : DatosTarvoCampos {
  static constexpr orm::Link<PatronSombra> patronSombra{"patronSombra"};
  static constexpr orm::Real acimut1{"acimut1"};
  static constexpr orm::Real elevacion1{"elevacion1"};
  static constexpr orm::Real acimut2{"acimut2"};
  static constexpr orm::Real elevacion2{"elevacion2"};
  static constexpr orm::Real acimut3{"acimut3"};
  static constexpr orm::Real elevacion3{"elevacion3"};
  static constexpr orm::Real acimut4{"acimut4"};
  static constexpr orm::Real elevacion4{"elevacion4"};
  // The corners in order, and the eight coordinates in the order of the host's polygon row.
  static constexpr std::array<const orm::Real*, 4> acimuts{&acimut1, &acimut2, &acimut3, &acimut4};
  static constexpr std::array<const orm::Real*, 4> elevaciones{&elevacion1, &elevacion2, &elevacion3, &elevacion4};
  static constexpr std::array<const orm::Real*, 8> coordenadas{&acimut1, &elevacion1, &acimut2, &elevacion2,
                                                               &acimut3, &elevacion3, &acimut4, &elevacion4};
};

template <class Base>
class PoligonoSombraMix : public Base, public PoligonoSombraCampos {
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
