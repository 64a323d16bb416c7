// Zones and subzones of a project, its shading patterns and their four-corner polygons.
#pragma once

#include <optional>
#include <string_view>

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
};

// One shading polygon: four corners, each an azimuth and an elevation in degrees.
ORM_CHAIN_CLASS(PoligonoSombra, PoligonoSombraMix);

}  // namespace model
