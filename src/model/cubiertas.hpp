// Roofs to outside air and roofs against the ground, in the three definition modes of the U value.
#pragma once

#include <span>

#include "model/cerramiento.hpp"
#include "model/filas_tarvo.hpp"

namespace model {

// Called by declareFachadasCubiertasSuelos, which fixes the order of the three families.
void declareCubiertas(orm::Module& m);

class CubiertaExteriorConocida;
class CubiertaTerrenoConocida;

// What the roof classes supply to the element base; each takes the roof (a record of the family).
namespace cubiertas {

// The roofs' own cell of the host row: entry 5 is always "Techo", written and never read.
std::span<const filas::Columna> columnasFila();

// Exterior roof, default mode: the base's data list and the roof kind; the one-item class tail.
Value datosTablasDefecto(const Model& r);
Value datosConcretosDefecto(const Model& r);
void importarDatosConcretosDefecto(Model& r, const Value& fila);

// Exterior roof, estimated mode: the slab types each roof kind admits; the data list handed to the
// host's tables; U through the host's appendix E with upward heat flow; the nine-item class tail.
orm::Messages validadorTipoForjado(const Model& r);
Value datosTablasEstimada(const Model& r);
PropiedadesTermicas propiedadesEstimada(const Model& r);
Value datosConcretosEstimada(const Model& r);
void importarDatosConcretosEstimada(Model& r, const Value& fila);

// Exterior roof, known mode: the four-item class tail, both ways.
Value datosConcretosConocida(const Model& r);
void importarDatosConcretosConocida(Model& r, const Value& fila);

// Roofs against the ground: the shared row of 16 entries, the earth's thickness at entry 10 (an
// empty text for a class without it), built on the row of the element's mode.
Value filaTerreno(const Model& r, Value fila, const orm::Handle* espesorTierra);
// Known mode: the three-item class tail; its reader, the thickness for a layered roof; its U and
// mass under the earth; the thickness's check.
Value datosConcretosTerrenoConocida(const Model& r);
void importarDatosConcretosTerrenoConocida(Model& r, const Value& fila);
PropiedadesTermicas propiedadesTerrenoConocida(const Model& r);
orm::Messages validadorEspesorTierraConocida(const Model& r);
// Estimated mode: the six-item class tail, its reader, the data list and the U and mass.
Value datosConcretosTerrenoEstimada(const Model& r);
void importarDatosConcretosTerrenoEstimada(Model& r, const Value& fila);
Value datosTablasTerrenoEstimada(const Model& r);
PropiedadesTermicas propiedadesTerrenoEstimada(const Model& r);

// The Quenta `Construction` records: the default exterior roof's (its roof kind, which the
// exchange import reads back and would otherwise take as a flat roof), the estimated exterior roof's (roof kind, slab,
// air gap, insulation), the known exterior roof's (element kind, the name of its layered construction and its given
// mass) and the estimated roof against the ground's (earth cover and insulation).
void registroDefecto(const Model& r, core::xml::Element& elementoPadre);
void registroEstimada(const Model& r, core::xml::Element& elementoPadre);
void registroConocida(const Model& r, core::xml::Element& elementoPadre);
void registroTerrenoEstimada(const Model& r, core::xml::Element& elementoPadre);

}  // namespace cubiertas

// The members of CubiertaExteriorDefecto, by handle.
struct CubiertaExteriorDefectoCampos {
  static constexpr orm::TextChoice tipoCubierta{"tipoCubierta"};
};

// A roof's orientation is always "Techo", kept as a plain attribute: roofs have no compass
// orientation field to validate it against.
template <class Base>
class CubiertaExteriorDefectoMix : public Base, public CubiertaExteriorDefectoCampos {
  ORM_LEVEL(CubiertaExteriorDefecto, Base)

 public:
  explicit CubiertaExteriorDefectoMix(Init init) : Base(std::move(init)) {
    fijaElemento(*this, "Cubierta", "aire", "Por defecto");
    this->set(CerramientoCampos::orientacion, "Techo");
  }

  Value getDatosCerramientoParaCalculoPropiedadesTermicasTarvo() const override {
    return cubiertas::datosTablasDefecto(*this);
  }
  Value getDatosConcretosParaExportarAAplicacionTarvo() const override {
    return cubiertas::datosConcretosDefecto(*this);
  }
  void importarDeTarvoDatosConcretos(const Value& datosOriginalTarvo) override {
    cubiertas::importarDatosConcretosDefecto(*this, datosOriginalTarvo);
  }
  void exportarAXML(core::xml::Element& elementoPadre) const override {
    cubiertas::registroDefecto(*this, elementoPadre);
  }
  std::span<const filas::Columna> columnasFilaTarvo() const override { return cubiertas::columnasFila(); }
  const orm::ClassInfo* claseConocida() const override;
};

ORM_CHAIN_CLASS(CubiertaExteriorDefecto, CubiertaExteriorDefectoMix, CerramientoDefectoMix, CerramientoMix);

// The members of CubiertaExteriorEstimada, by handle.
struct CubiertaExteriorEstimadaCampos {
  static constexpr orm::TextChoice tipoCamaraAire{"tipoCamaraAire"};
  static constexpr orm::TextChoice tipoCubierta{"tipoCubierta"};
  static constexpr orm::TextChoice tipoForjado{"tipoForjado"};
};

template <class Base>
class CubiertaExteriorEstimadaMix : public Base, public CubiertaExteriorEstimadaCampos {
  ORM_LEVEL(CubiertaExteriorEstimada, Base)

 public:
  explicit CubiertaExteriorEstimadaMix(Init init) : Base(std::move(init)) {
    fijaElemento(*this, "Cubierta", "aire", "Estimadas");
    this->set(CerramientoCampos::orientacion, "Techo");
  }

  Value getDatosCerramientoParaCalculoPropiedadesTermicasTarvo() const override {
    return cubiertas::datosTablasEstimada(*this);
  }
  PropiedadesTermicas calculoPropiedadesTermicas() const override { return cubiertas::propiedadesEstimada(*this); }
  Value getDatosConcretosParaExportarAAplicacionTarvo() const override {
    return cubiertas::datosConcretosEstimada(*this);
  }
  void importarDeTarvoDatosConcretos(const Value& datosOriginalTarvo) override {
    cubiertas::importarDatosConcretosEstimada(*this, datosOriginalTarvo);
  }
  void exportarAXML(core::xml::Element& elementoPadre) const override {
    cubiertas::registroEstimada(*this, elementoPadre);
  }
  std::span<const filas::Columna> columnasFilaTarvo() const override { return cubiertas::columnasFila(); }
  const orm::ClassInfo* claseConocida() const override;
};

ORM_CHAIN_CLASS(CubiertaExteriorEstimada, CubiertaExteriorEstimadaMix, CerramientoEstimadoMix, CerramientoMix);

template <class Base>
class CubiertaExteriorConocidaMix : public Base {
  ORM_LEVEL(CubiertaExteriorConocida, Base)

 public:
  explicit CubiertaExteriorConocidaMix(Init init) : Base(std::move(init)) {
    fijaElemento(*this, "Cubierta", "aire", "Conocidas");
    this->set(CerramientoCampos::orientacion, "Techo");
  }

  Value getDatosConcretosParaExportarAAplicacionTarvo() const override {
    return cubiertas::datosConcretosConocida(*this);
  }
  void importarDeTarvoDatosConcretos(const Value& datosOriginalTarvo) override {
    cubiertas::importarDatosConcretosConocida(*this, datosOriginalTarvo);
  }
  void exportarAXML(core::xml::Element& elementoPadre) const override {
    cubiertas::registroConocida(*this, elementoPadre);
  }
  std::span<const filas::Columna> columnasFilaTarvo() const override { return cubiertas::columnasFila(); }
};

ORM_CHAIN_CLASS(CubiertaExteriorConocida, CubiertaExteriorConocidaMix, CerramientoConocidoMix, CerramientoMix);

// Default and estimated exterior roofs are replaced by known ones.
template <class Base>
const orm::ClassInfo* CubiertaExteriorDefectoMix<Base>::claseConocida() const {
  return &orm::info<CubiertaExteriorConocida>();
}
template <class Base>
const orm::ClassInfo* CubiertaExteriorEstimadaMix<Base>::claseConocida() const {
  return &orm::info<CubiertaExteriorConocida>();
}

// What the roofs against the ground share (a mixin with no bases and no registry). It stands before
// the mode base, so what it carries is found before what the mode base and `Cerramiento` carry.
struct CubiertaTerreno {
  ORM_SCHEMA(CubiertaTerreno)
  static void schema(orm::ClassBuilder& b);
};

template <class Base>
class CubiertaTerrenoMix : public Base {
  ORM_LEVEL(CubiertaTerreno, Base)

 public:
  using Base::Base;
};

template <class Base>
class CubiertaTerrenoDefectoMix : public Base {
  ORM_LEVEL(CubiertaTerrenoDefecto, Base)

 public:
  explicit CubiertaTerrenoDefectoMix(Init init) : Base(std::move(init)) {
    fijaElemento(*this, "Cubierta", "terreno", "Por defecto");
    this->set(CerramientoCampos::orientacion, "Techo");
  }

  Value exportarAAplicacionTarvo() const override {
    return cubiertas::filaTerreno(*this, Base::exportarAAplicacionTarvo(), nullptr);
  }
  std::span<const filas::Columna> columnasFilaTarvo() const override { return cubiertas::columnasFila(); }
  const orm::ClassInfo* claseConocida() const override;
};

ORM_CHAIN_CLASS(CubiertaTerrenoDefecto, CubiertaTerrenoDefectoMix, CubiertaTerrenoMix, CerramientoDefectoMix,
                CerramientoMix);

// The members of CubiertaTerrenoConocida, by handle.
struct CubiertaTerrenoConocidaCampos {
  static constexpr orm::Real espesorCapaProteccionTierra{"espesorCapaProteccionTierra"};
};

template <class Base>
class CubiertaTerrenoConocidaMix : public Base, public CubiertaTerrenoConocidaCampos {
  ORM_LEVEL(CubiertaTerrenoConocida, Base)

 public:
  explicit CubiertaTerrenoConocidaMix(Init init) : Base(std::move(init)) {
    fijaElemento(*this, "Cubierta", "terreno", "Conocidas");
    this->set(CerramientoCampos::orientacion, "Techo");
  }

  PropiedadesTermicas calculoPropiedadesTermicas() const override {
    return cubiertas::propiedadesTerrenoConocida(*this);
  }
  Value exportarAAplicacionTarvo() const override {
    return cubiertas::filaTerreno(*this, Base::exportarAAplicacionTarvo(), &espesorCapaProteccionTierra);
  }
  Value getDatosConcretosParaExportarAAplicacionTarvo() const override {
    return cubiertas::datosConcretosTerrenoConocida(*this);
  }
  void importarDeTarvoDatosConcretos(const Value& datosOriginalTarvo) override {
    cubiertas::importarDatosConcretosTerrenoConocida(*this, datosOriginalTarvo);
  }
  std::span<const filas::Columna> columnasFilaTarvo() const override { return cubiertas::columnasFila(); }
};

ORM_CHAIN_CLASS(CubiertaTerrenoConocida, CubiertaTerrenoConocidaMix, CubiertaTerrenoMix, CerramientoConocidoMix,
                CerramientoMix);

// The members of CubiertaTerrenoEstimada, by handle.
struct CubiertaTerrenoEstimadaCampos {
  static constexpr orm::Real espesorCapaProteccionTierra{"espesorCapaProteccionTierra"};
};

template <class Base>
class CubiertaTerrenoEstimadaMix : public Base, public CubiertaTerrenoEstimadaCampos {
  ORM_LEVEL(CubiertaTerrenoEstimada, Base)

 public:
  explicit CubiertaTerrenoEstimadaMix(Init init) : Base(std::move(init)) {
    fijaElemento(*this, "Cubierta", "terreno", "Estimadas");
    this->set(CerramientoCampos::orientacion, "Techo");
  }

  Value getDatosCerramientoParaCalculoPropiedadesTermicasTarvo() const override {
    return cubiertas::datosTablasTerrenoEstimada(*this);
  }
  PropiedadesTermicas calculoPropiedadesTermicas() const override {
    return cubiertas::propiedadesTerrenoEstimada(*this);
  }
  Value exportarAAplicacionTarvo() const override {
    return cubiertas::filaTerreno(*this, Base::exportarAAplicacionTarvo(), &espesorCapaProteccionTierra);
  }
  Value getDatosConcretosParaExportarAAplicacionTarvo() const override {
    return cubiertas::datosConcretosTerrenoEstimada(*this);
  }
  void importarDeTarvoDatosConcretos(const Value& datosOriginalTarvo) override {
    cubiertas::importarDatosConcretosTerrenoEstimada(*this, datosOriginalTarvo);
  }
  void exportarAXML(core::xml::Element& elementoPadre) const override {
    cubiertas::registroTerrenoEstimada(*this, elementoPadre);
  }
  std::span<const filas::Columna> columnasFilaTarvo() const override { return cubiertas::columnasFila(); }
  const orm::ClassInfo* claseConocida() const override;
};

ORM_CHAIN_CLASS(CubiertaTerrenoEstimada, CubiertaTerrenoEstimadaMix, CubiertaTerrenoMix, CerramientoEstimadoMix,
                CerramientoMix);

// Default and estimated roofs against the ground are replaced by known ones, openings included.
template <class Base>
const orm::ClassInfo* CubiertaTerrenoDefectoMix<Base>::claseConocida() const {
  return &orm::info<CubiertaTerrenoConocida>();
}
template <class Base>
const orm::ClassInfo* CubiertaTerrenoEstimadaMix<Base>::claseConocida() const {
  return &orm::info<CubiertaTerrenoConocida>();
}

}  // namespace model
