// Zones and subzones of a project, its shading patterns and their four-corner polygons.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/xml.hpp"
#include "model/proyecto/models.hpp"
#include "tarvo/envolvente.hpp"

namespace model {

class Proyecto;
class Subzona;
class PatronSombra;
class PoligonoSombra;

// The entry of the record classes a copy of an installation takes along (the installations, their
// tanks and the zones they stand in): through them a copy reaches nothing else (a project, a set,
// a measure is never copied).
struct CopiaConInstalacion {};
inline constexpr CopiaConInstalacion kCopiaConInstalacion{};

// A thermal zone hanging directly from the building; envelope elements and installations point to
// it. The family of every zone: a subzone (`Subzona`) is a zone hanging from another zone. Both
// exchange their host zone objects and their exchange-document elements through these members.
class Zona : public orm::Record<Zona, RegistroModelo> {
  ORM_SCHEMA(Zona)

 public:
  core::Mensaje nombreParaElUsuario() const override { return conNombre(core::traducible("la zona")); }
  using H = orm::Of<Zona>;
  // The floor area, m².
  static constexpr H::Real superficie{"superficie"};
  static constexpr H::Related<Subzona> subzonas{"subzonas"};
  static constexpr H::Related<Cerramiento> cerramientos{"cerramientos"};
  static constexpr H::Related<Instalacion> instalaciones{"instalaciones"};

  using Record::Record;
  static void schema(orm::ClassBuilder& b);
  // The shared members the family has (see RegistroModelo).
  std::optional<std::string> nombreRegistro() const override { return nombrePropio(); }
  Proyecto* proyectoRegistro() const override { return proyectoPropio(); }
  core::Value datosTarvoRegistro() const override { return datosTarvoPropios(); }

  // Fills the zone from a host zone object; without one (null or an empty list) it reads the one
  // it was imported from before. A subzone also finds or creates its root; its project must be set
  // first. All or nothing: an object that cannot be read leaves the zone as it was and no root made.
  virtual void importarDeTarvo(const Value& datosOriginalTarvo);
  void importarDeTarvo() { importarDeTarvo(Value::makeList()); }
  // A new host zone object: the zone's name and area, and the building or the root zone as root.
  virtual core::ObjectPtr exportarAAplicacionTarvo() const;
  // With `interno`, the zone's `Space` as the last child of the building element; without, its
  // `Zone` as the last child of the document root.
  void exportarAGbXML(core::xml::Element& elementoPadre, bool interno = true) const;
  // The Quenta document has no zone element.
  void exportarAXML(core::xml::Element&) const {}
  // Name and area from the zone's gbXML `Space`; the zone keeps its own registry id.
  void importarDesdeQuentaATarvo(const core::xml::Element& raizGBXML, const core::xml::Element& raizXML,
                                 const core::xml::Element& elemento);
  // No design temperature is kept for a zone: its `Zone` carries the heating set point of the rating.
  static constexpr const char* kTemperaturaDisenoCalefaccion = "20.0";
  // The `id` of the zone's gbXML `Space`, which the surfaces next to the zone name in `spaceIdRef`:
  // gbxml::idEspacio of the zone's id and name, a valid XML id whatever the name holds.
  std::string idEspacioGbXML() const;
  // The area check against the direct subzones' areas.
  orm::Messages validadorSuperficie() const;

 protected:
  // The host zone object as `raiz` names the zone's root.
  core::ObjectPtr exportarConRaiz(const Value& raiz) const;
  // The host zone object the zone is imported from, kept as its source.
  Value zonaOriginal(const Value& datosOriginalTarvo);
  void nombreYSuperficie(const core::HostObject& original);
};

// A zone hanging from another zone; numbered in a registry of its own, apart from the zones.
class Subzona : public orm::Record<Subzona, Zona> {
  ORM_SCHEMA(Subzona)

 public:
  // A zone or another subzone.
  static constexpr orm::Of<Subzona>::Link<Zona> zonaRaiz{"zonaRaiz"};

  using Record::Record;
  static void schema(orm::ClassBuilder& b);

  using Zona::importarDeTarvo;
  // Links the subzone to its root, found among the project's zones or created, with every missing
  // root above it, from the host zone list.
  void importarDeTarvo(const Value& datosOriginalTarvo) override;
  // Hangs from its root zone, named as the root's own name.
  core::ObjectPtr exportarAAplicacionTarvo() const override;

 private:
  // `cadena` holds the names of the subzones whose roots are being looked for, the first one
  // first: a root among them means the host list's roots go round in a circle.
  void importarDeTarvo(const Value& datosOriginalTarvo, std::vector<Value>& cadena);
};

// A named shading pattern of a project, made of shading polygons.
class PatronSombra : public orm::Record<PatronSombra, RegistroModelo> {
  ORM_SCHEMA(PatronSombra)

 public:
  core::Mensaje nombreParaElUsuario() const override { return conNombre(core::traducible("el patrón de sombras")); }
  using H = orm::Of<PatronSombra>;
  static constexpr H::Related<PoligonoSombra> poligonosSombra{"poligonosSombra"};
  static constexpr H::Related<Cerramiento> cerramientos{"cerramientos"};
  static constexpr H::Related<Hueco> huecos{"huecos"};
  // The computed attributes, for the generic machinery (the members below compute them).
  struct Calculado {
    // The host polygon rows, a list.
    static constexpr H::Computed<core::Value> listadoCoordenadasPoligonos{"listadoCoordenadasPoligonos"};
    // Whatever the host's shading calculation gives; the model only hands it back to the host.
    static constexpr H::Computed<core::Value> arrayPorcentajesSombra{"arrayPorcentajesSombra"};
  };

  using Record::Record;
  static void schema(orm::ClassBuilder& b);
  // The shared members the family has (see RegistroModelo).
  std::optional<std::string> nombreRegistro() const override { return nombrePropio(); }
  Proyecto* proyectoRegistro() const override { return proyectoPropio(); }
  core::Value datosTarvoRegistro() const override { return datosTarvoPropios(); }

  // Fills the pattern from a host pattern row and creates its polygons (added to any it has); all
  // or nothing.
  void importarDeTarvo(const Value& datosOriginalTarvo = Value::makeList());
  // The host polygon rows of the pattern's polygons.
  Value listadoCoordenadasPoligonos() const;
  // The host's shading percentages for the polygons at the project's province, computed anew.
  Value arrayPorcentajesSombra() const;
  // A new host pattern row: name, polygon rows, shading percentages.
  Value exportarAAplicacionTarvo() const;

  // The pattern's `ShadowPattern`, appended to the Quenta element given.
  void exportarAXML(core::xml::Element& elementoPadre) const;
  // The gbXML document holds nothing of a pattern.
  void exportarAGbXML() const {}
  // Name and polygons from a `ShadowPattern`; the caller sets the project and the links.
  void importarDesdeQuentaATarvo(const core::xml::Element& raizGBXML, const core::xml::Element& raizXML,
                                 const core::xml::Element& elemento);
};

// One shading polygon: four corners, each an azimuth and an elevation in degrees.
class PoligonoSombra : public orm::Record<PoligonoSombra, RegistroModelo> {
  ORM_SCHEMA(PoligonoSombra)

 public:
  core::Mensaje nombreParaElUsuario() const override { return conNombre(core::traducible("el polígono de sombras")); }
  using H = orm::Of<PoligonoSombra>;
  static constexpr H::Link<PatronSombra> patronSombra{"patronSombra"};
  static constexpr H::Real acimut1{"acimut1"};
  static constexpr H::Real elevacion1{"elevacion1"};
  static constexpr H::Real acimut2{"acimut2"};
  static constexpr H::Real elevacion2{"elevacion2"};
  static constexpr H::Real acimut3{"acimut3"};
  static constexpr H::Real elevacion3{"elevacion3"};
  static constexpr H::Real acimut4{"acimut4"};
  static constexpr H::Real elevacion4{"elevacion4"};
  // The corners in order, and the eight coordinates in the order of the host's polygon row.
  static constexpr std::array<const H::Real*, 4> acimuts{&acimut1, &acimut2, &acimut3, &acimut4};
  static constexpr std::array<const H::Real*, 4> elevaciones{&elevacion1, &elevacion2, &elevacion3, &elevacion4};
  static constexpr std::array<const H::Real*, 8> coordenadas{&acimut1, &elevacion1, &acimut2, &elevacion2,
                                                             &acimut3, &elevacion3, &acimut4, &elevacion4};

  using Record::Record;
  static void schema(orm::ClassBuilder& b);
  // The shared members the family has (see RegistroModelo).
  core::Value datosTarvoRegistro() const override { return datosTarvoPropios(); }

  void importarDeTarvo(const Value& datosOriginalTarvo = Value::makeList());
  // A new host polygon row: the eight coordinates as stored.
  Value exportarAAplicacionTarvo() const;
  // The polygon's `ShadowPolygon`, appended to its pattern's `ShadowPattern`.
  void exportarAXML(core::xml::Element& elementoPadre) const;
};

// The `id` of a zone's gbXML `Space`, for the surfaces next to it (see Zona::idEspacioGbXML).
namespace zonas {}  // namespace zonas

}  // namespace model
