// Floors over outside air and floors on the ground, in the three definition modes of the U value.
#pragma once

#include <span>

#include "model/cerramiento.hpp"
#include "model/filas_tarvo.hpp"
#include "model/suelos_terreno.hpp"

namespace model {

// Called by declareFachadasCubiertasSuelos, which fixes the order of the three families.
void declareSuelos(orm::Module& m);

class SueloExteriorConocida;
class SueloTerrenoConocido;

// What the floor classes supply to the element base; each takes the floor (a record of the family).
namespace suelos {

// The floors' own cell of the host row: entry 5 is always "Suelo", written and never read.
std::span<const filas::Columna> columnasFila();
// Exterior floor, estimated mode: the data list, U through the host's appendix E with downward
// heat flow, the nine-item class tail both ways.
Value datosTablasExteriorEstimada(const Model& r);
PropiedadesTermicas propiedadesExteriorEstimada(const Model& r);
Value datosConcretosExteriorEstimada(const Model& r);
void importarDatosConcretosExteriorEstimada(Model& r, const Value& fila);
// Exterior floor, known mode: the four-item class tail both ways.
Value datosConcretosExteriorConocida(const Model& r);
void importarDatosConcretosExteriorConocida(Model& r, const Value& fila);
// Exterior floors in the Quenta document: the estimated floor's `Construction` record (slab and
// insulation); the known floor writes the known facade's mass record.
void registroExteriorEstimada(const Model& r, core::xml::Element& elementoPadre);
void registroExteriorConocida(const Model& r, core::xml::Element& elementoPadre);

// Ground floor, default mode: the base's data list with the depth band ("-0.5" up to 0.5 m deep,
// an unset depth included; "+0.5" deeper) in place of the NBE zone.
Value datosTablasTerrenoDefecto(const Model& r);

}  // namespace suelos

// A floor's orientation is always "Suelo", kept as a plain attribute: floors have no compass
// orientation field to validate it against.
template <class Base>
class SueloExteriorDefectoMix : public Base {
  ORM_LEVEL(SueloExteriorDefecto, Base)

 public:
  explicit SueloExteriorDefectoMix(Init init) : Base(std::move(init)) {
    fijaElemento(*this, "Suelo", "aire", "Por defecto");
    this->set(CerramientoCampos::orientacion, "Suelo");
  }

  std::span<const filas::Columna> columnasFilaTarvo() const override { return suelos::columnasFila(); }
  const orm::ClassInfo* claseConocida() const override;
};

ORM_CHAIN_CLASS(SueloExteriorDefecto, SueloExteriorDefectoMix, CerramientoDefectoMix, CerramientoMix);

template <class Base>
class SueloExteriorConocidaMix : public Base {
  ORM_LEVEL(SueloExteriorConocida, Base)

 public:
  explicit SueloExteriorConocidaMix(Init init) : Base(std::move(init)) {
    fijaElemento(*this, "Suelo", "aire", "Conocidas");
    this->set(CerramientoCampos::orientacion, "Suelo");
  }

  Value getDatosConcretosParaExportarAAplicacionTarvo() const override {
    return suelos::datosConcretosExteriorConocida(*this);
  }
  void importarDeTarvoDatosConcretos(const Value& datosOriginalTarvo) override {
    suelos::importarDatosConcretosExteriorConocida(*this, datosOriginalTarvo);
  }
  void exportarAXML(core::xml::Element& elementoPadre) const override {
    suelos::registroExteriorConocida(*this, elementoPadre);
  }
  std::span<const filas::Columna> columnasFilaTarvo() const override { return suelos::columnasFila(); }
};

ORM_CHAIN_CLASS(SueloExteriorConocida, SueloExteriorConocidaMix, CerramientoConocidoMix, CerramientoMix);

// The members of SueloExteriorEstimada, by handle.
struct SueloExteriorEstimadaCampos {
  static constexpr orm::TextChoice tipoForjado{"tipoForjado"};
  static constexpr orm::TextChoice piezasDeEntrevigado{"piezasDeEntrevigado"};
};

template <class Base>
class SueloExteriorEstimadaMix : public Base, public SueloExteriorEstimadaCampos {
  ORM_LEVEL(SueloExteriorEstimada, Base)

 public:
  explicit SueloExteriorEstimadaMix(Init init) : Base(std::move(init)) {
    fijaElemento(*this, "Suelo", "aire", "Estimadas");
    this->set(CerramientoCampos::orientacion, "Suelo");
  }

  Value getDatosCerramientoParaCalculoPropiedadesTermicasTarvo() const override {
    return suelos::datosTablasExteriorEstimada(*this);
  }
  PropiedadesTermicas calculoPropiedadesTermicas() const override { return suelos::propiedadesExteriorEstimada(*this); }
  Value getDatosConcretosParaExportarAAplicacionTarvo() const override {
    return suelos::datosConcretosExteriorEstimada(*this);
  }
  void importarDeTarvoDatosConcretos(const Value& datosOriginalTarvo) override {
    suelos::importarDatosConcretosExteriorEstimada(*this, datosOriginalTarvo);
  }
  void exportarAXML(core::xml::Element& elementoPadre) const override {
    suelos::registroExteriorEstimada(*this, elementoPadre);
  }
  std::span<const filas::Columna> columnasFilaTarvo() const override { return suelos::columnasFila(); }
  const orm::ClassInfo* claseConocida() const override;
};

ORM_CHAIN_CLASS(SueloExteriorEstimada, SueloExteriorEstimadaMix, CerramientoEstimadoMix, CerramientoMix);

// The depth of a floor on the ground (a mixin with no bases and no registry). It stands before the
// base that follows it, so what it carries is found before what `Cerramiento` carries.
struct SueloTerreno {
  ORM_SCHEMA(SueloTerreno)
  static void schema(orm::ClassBuilder& b);
};

// The members of SueloTerreno, by handle.
struct SueloTerrenoCampos {
  static constexpr orm::Real profundidad{"profundidad"};
  static constexpr orm::Real perimetro{"perimetro"};
};

template <class Base>
class SueloTerrenoMix : public Base, public SueloTerrenoCampos {
  ORM_LEVEL(SueloTerreno, Base)

 public:
  using Base::Base;
  using Base::importarDeTarvo;

  void importarDeTarvo(const Value& datosOriginalTarvo) override {
    suelosTerreno::importarDeTarvo(*this, datosOriginalTarvo);
  }
  Value exportarAAplicacionTarvo() const override { return suelosTerreno::exportarAAplicacionTarvo(*this); }
  const orm::ClassInfo* claseConocida() const override;
};

// A floor on the ground with a known U value but not `SueloTerreno`, so without a depth. The host
// treats it in the estimated mode and with a fixed mass per area; the perimeter is a plain attribute.
template <class Base>
class SueloTerrenoConocidoMix : public Base {
  ORM_LEVEL(SueloTerrenoConocido, Base)

 public:
  explicit SueloTerrenoConocidoMix(Init init) : Base(std::move(init)) {
    fijaElemento(*this, "Suelo", "terreno", "Estimadas");
    this->set(CerramientoCampos::orientacion, "Suelo");
    this->set(CerramientoCampos::definidoPorCapas, false);
    this->set(CerramientoConocidoCampos::masaM2Conocida, 750.0);  // kg/m²
    this->set(SueloTerrenoCampos::perimetro, 0.0);
  }

  void importarDeTarvoDatosConcretos(const Value& datosOriginalTarvo) override {
    suelosTerreno::importarDatosConcretosConocido(*this, datosOriginalTarvo);
  }
  Value exportarAAplicacionTarvo() const override { return suelosTerreno::exportarAAplicacionTarvoConocido(*this); }
  Value getDatosConcretosParaExportarAAplicacionTarvo() const override {
    return suelosTerreno::datosConcretosConocido(*this);
  }
};

ORM_CHAIN_CLASS(SueloTerrenoConocido, SueloTerrenoConocidoMix, CerramientoConocidoMix, CerramientoMix);

template <class Base>
class SueloTerrenoDefectoMix : public Base {
  ORM_LEVEL(SueloTerrenoDefecto, Base)

 public:
  explicit SueloTerrenoDefectoMix(Init init) : Base(std::move(init)) {
    fijaElemento(*this, "Suelo", "terreno", "Por defecto");
    this->set(CerramientoCampos::orientacion, "Suelo");
  }

  Value getDatosCerramientoParaCalculoPropiedadesTermicasTarvo() const override {
    return suelos::datosTablasTerrenoDefecto(*this);
  }
  // The twin's perimeter is worked out before anything is copied: a floor without one fails first.
  void convertirACerramientoConocidoDatosConcretos(FamiliaCerramiento& nuevoCerramiento) const override {
    const double perimetro = suelosTerreno::perimetroDefecto(*this);
    Base::convertirACerramientoConocidoDatosConcretos(nuevoCerramiento);
    orm::recordOf(&nuevoCerramiento)->set(SueloTerrenoCampos::perimetro, perimetro);
  }
  void exportarAXML(core::xml::Element& elementoPadre) const override {
    suelosTerreno::exportarRegistroDefecto(*this, elementoPadre);
  }
};

ORM_CHAIN_CLASS(SueloTerrenoDefecto, SueloTerrenoDefectoMix, SueloTerrenoMix, CerramientoDefectoMix, CerramientoMix);

// The members of SueloTerrenoEstimado, by handle.
struct SueloTerrenoEstimadoCampos {
  static constexpr orm::Bool tieneAislamiento{"tieneAislamiento"};
  static constexpr orm::TextChoice tipoInstalacionAislamiento{"tipoInstalacionAislamiento"};
  static constexpr orm::TextChoice modoDefinirResistencia{"modoDefinirResistencia"};
  static constexpr orm::Real espesorAislamiento{"espesorAislamiento"};
  static constexpr orm::Real resistenciaAislamiento{"resistenciaAislamiento"};
  static constexpr orm::Bool definidoPorEspesorAislamiento{"definidoPorEspesorAislamiento"};
  static constexpr orm::Real resistenciaForjado{"resistenciaForjado"};
};

// A slab on the ground stands on `Cerramiento` directly: its insulation is described by fields of
// its own, too different from the generic estimated ones of `CerramientoEstimado`.
template <class Base>
class SueloTerrenoEstimadoMix : public Base, public SueloTerrenoEstimadoCampos {
  ORM_LEVEL(SueloTerrenoEstimado, Base)

 public:
  explicit SueloTerrenoEstimadoMix(Init init) : Base(std::move(init)) {
    fijaElemento(*this, "Suelo", "terreno", "Estimadas");
    this->set(CerramientoCampos::orientacion, "Suelo");
  }

  PropiedadesTermicas calculoPropiedadesTermicas() const override { return suelosTerreno::propiedadesEstimado(*this); }
  Value getDatosConcretosParaExportarAAplicacionTarvo() const override {
    return suelosTerreno::datosConcretosEstimado(*this);
  }
  void importarDeTarvoDatosConcretos(const Value& datosOriginalTarvo) override {
    suelosTerreno::importarDatosConcretosEstimado(*this, datosOriginalTarvo);
  }
  // The twin keeps the slab's perimeter as it is, unset included.
  void convertirACerramientoConocidoDatosConcretos(FamiliaCerramiento& nuevoCerramiento) const override {
    Base::convertirACerramientoConocidoDatosConcretos(nuevoCerramiento);
    orm::recordOf(&nuevoCerramiento)->set(SueloTerrenoCampos::perimetro, this->value(SueloTerrenoCampos::perimetro));
  }
  void exportarAXML(core::xml::Element& elementoPadre) const override {
    suelosTerreno::exportarRegistroEstimado(*this, elementoPadre);
  }
};

ORM_CHAIN_CLASS(SueloTerrenoEstimado, SueloTerrenoEstimadoMix, SueloTerrenoMix, CerramientoMix);

// Default and estimated exterior floors are replaced by known ones.
template <class Base>
const orm::ClassInfo* SueloExteriorDefectoMix<Base>::claseConocida() const {
  return &orm::info<SueloExteriorConocida>();
}
template <class Base>
const orm::ClassInfo* SueloExteriorEstimadaMix<Base>::claseConocida() const {
  return &orm::info<SueloExteriorConocida>();
}
// Default and estimated floors on the ground are replaced by known ones.
template <class Base>
const orm::ClassInfo* SueloTerrenoMix<Base>::claseConocida() const {
  return &orm::info<SueloTerrenoConocido>();
}

}  // namespace model
