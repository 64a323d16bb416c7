// The party wall `Medianera` and the interior partitions against unconditioned spaces, by kind and mode.
#pragma once

#include <string_view>
#include <utility>

#include "model/cerramiento.hpp"
#include "model/particiones_documentos.hpp"

namespace model {

// A name every partition may hold: a field of the horizontal ones, a plain attribute of the
// vertical known one (its host row carries the cell as well).
struct ParticionInteriorCampos {
  static constexpr orm::TextChoice tipoEspacioNoHabitable{"tipoEspacioNoHabitable"};
};

// What the partition classes share, written once; each takes the element (a record of the family).
namespace particiones {

// The handle of the kind of unconditioned space in the element's class: a field of each horizontal
// class, ParticionInteriorCampos::tipoEspacioNoHabitable on the others.
const orm::Handle& tipoEspacio(const Model& r);

// The party wall: U 0 and a mass of 200 or 50 kg/m² by the wall's own mass; its 13-item host row.
PropiedadesTermicas propiedadesMedianera(const Model& r);
void importarMedianera(Model& r, const Value& datosOriginalTarvo);
Value exportarMedianera(const Model& r);

// Known partitions: the U of their row's class list, the kind of unconditioned space at position 5.
void importarConocida(Model& r, const Value& datosOriginalTarvo);
// One text: U with 2 decimals ("" when the partition holds none).
Value datosConcretosConocida(const Model& r);

// The generic row with the cells every vertical partition writes its own way: its kind unencoded,
// empty byte texts at 5, 6 and 12.
Value filaVertical(const Model& r);
// The row of the horizontal partitions.
Value filaHorizontal(const Model& r);

// The thermal properties of the vertical partitions, by mode.
PropiedadesTermicas propiedadesVerticalConocida(const Model& r);
PropiedadesTermicas propiedadesVerticalDefecto(const Model& r);
PropiedadesTermicas propiedadesVerticalEstimada(const Model& r);

// Estimated partitions: the default tables' data list (with the partition's insulation flag) and
// the class list of their host row, both ways.
Value datosTablasEstimada(const Model& r);
void importarEstimada(Model& r, const Value& datosOriginalTarvo);
Value datosConcretosEstimada(const Model& r);
// The checks of an estimated partition: where its insulation lies, and the enclosure's area.
orm::Messages validadorAislamiento(const Model& r);
orm::Messages validadorSuperficieCerramiento(const Model& r);

const orm::ClassInfo& claseVerticalConocida();
// The kind of unconditioned space of `r` given to its twin, as held.
void copiaTipoEspacio(const Model& r, Model& nuevo);

// Upper partitions: the space kind read from the row the element keeps, their row (no mode at
// position 6), their properties by mode and their known twin's class.
void importarTipoEspacio(Model& r);
Value filaSuperior(const Model& r);
PropiedadesTermicas propiedadesSuperiorConocida(const Model& r);
PropiedadesTermicas propiedadesSuperiorDefecto(const Model& r);
PropiedadesTermicas propiedadesSuperiorEstimada(const Model& r);
const orm::ClassInfo& claseSuperiorConocida();

// Lower partitions: over a crawl space, a garage or buried space, or premises at ground level.
PropiedadesTermicas propiedadesInferiorConocida(const Model& r);
PropiedadesTermicas propiedadesInferiorDefecto(const Model& r);
PropiedadesTermicas propiedadesInferiorEstimada(const Model& r);
void importarInferiorEstimada(Model& r, const Value& datosOriginalTarvo);
Value datosConcretosInferiorEstimada(const Model& r);
// The enclosure's area is checked but over a crawl space, whose estimate does not use it.
orm::Messages validadorSuperficieCerramientoInferior(const Model& r);
const orm::ClassInfo& claseInferiorConocida();

}  // namespace particiones

// What every partition class fixes at construction. `orientacion` is a plain attribute: a
// partition faces an unconditioned space, not a compass direction.
inline void fijaParticionInterior(Model& r, std::string_view enContactoCon, std::string_view modoDefinicionU) {
  fijaElemento(r, "Partición Interior", enContactoCon, modoDefinicionU);
  r.set(CerramientoCampos::orientacion, "");
}

// The members of Medianera, by handle.
struct MedianeraCampos {
  static constexpr orm::Real masaDelMuro{"masaDelMuro"};
};

// A wall shared with an adjoining building. Its own `masaDelMuro` is taken out of the named values
// first, because the element construction underneath accepts only its four values.
template <class Base>
class MedianeraMix : public Base, public MedianeraCampos {
  ORM_LEVEL(Medianera, Base)

 public:
  explicit MedianeraMix(Init init) : MedianeraMix(separaMasaDelMuro(std::move(init))) {}

  PropiedadesTermicas calculoPropiedadesTermicas() const override { return particiones::propiedadesMedianera(*this); }
  using Base::importarDeTarvo;
  void importarDeTarvo(const Value& datosOriginalTarvo) override {
    particiones::importarMedianera(*this, datosOriginalTarvo);
  }
  Value exportarAAplicacionTarvo() const override { return particiones::exportarMedianera(*this); }

 private:
  struct Partes {
    Init init;
    Value masaDelMuro;
  };
  static Partes separaMasaDelMuro(Init init) {
    ArgumentosConstruccion argumentos(std::move(init.kw));
    Value masaDelMuro = argumentos.toma(MedianeraCampos::masaDelMuro).value_or(Value());
    return Partes{Init{init.cls, std::move(argumentos).resto()}, std::move(masaDelMuro)};
  }
  explicit MedianeraMix(Partes p) : Base(std::move(p.init)) {
    this->set(MedianeraCampos::masaDelMuro, std::move(p.masaDelMuro));
    fijaElemento(*this, "Fachada", "edificio", "Conocidas");
    this->set(CerramientoCampos::orientacion, "");
  }
};

ORM_CHAIN_CLASS(Medianera, MedianeraMix, CerramientoMix);

// The members of ParticionInteriorConocida, by handle.
struct ParticionInteriorConocidaCampos {
  static constexpr orm::Real uConocida{"uConocida"};
  static constexpr orm::Real masaM2Conocida{"masaM2Conocida"};
};

// Known partitions stand on the element directly: they have neither the layered definition nor
// the constructive-system link of the other known-mode elements.
template <class Base>
class ParticionInteriorConocidaMix : public Base, public ParticionInteriorConocidaCampos {
  ORM_LEVEL(ParticionInteriorConocida, Base)

 public:
  explicit ParticionInteriorConocidaMix(Init init) : Base(std::move(init)) {
    this->set(CerramientoCampos::orientacion, "");
  }

  void importarDeTarvoDatosConcretos(const Value& datosOriginalTarvo) override {
    particiones::importarConocida(*this, datosOriginalTarvo);
  }
  Value getDatosConcretosParaExportarAAplicacionTarvo() const override {
    return particiones::datosConcretosConocida(*this);
  }
  Value exportarAAplicacionTarvo() const override { return particiones::filaVertical(*this); }
};

ORM_CHAIN_CLASS(ParticionInteriorConocida, ParticionInteriorConocidaMix, CerramientoMix);

// The members of ParticionInteriorEstimada, by handle.
struct ParticionInteriorEstimadaCampos {
  static constexpr orm::TextChoice gradoVentilacion{"gradoVentilacion"};
  static constexpr orm::Bool tieneAislamiento{"tieneAislamiento"};
  static constexpr orm::Bool tieneAislamientoElCerramiento{"tieneAislamientoElCerramiento"};
  static constexpr orm::Bool tieneAislamientoLaParticion{"tieneAislamientoLaParticion"};
  static constexpr orm::Real superficieCerramiento{"superficieCerramiento"};
  static constexpr orm::Bool UparticionConocidaDefinidaPorTransmitanciaTermica{
      "UparticionConocidaDefinidaPorTransmitanciaTermica"};
  static constexpr orm::TextChoice modoDefinicionUparticion{"modoDefinicionUparticion"};
  static constexpr orm::Real UParticionConocida{"UParticionConocida"};
  static constexpr orm::Link<SistemaConstructivo> sistemaConstructivoParticion{"sistemaConstructivoParticion"};
};

// The estimated vertical and upper partitions; unrelated to the estimated mode of other elements.
template <class Base>
class ParticionInteriorEstimadaMix : public Base, public ParticionInteriorEstimadaCampos {
  ORM_LEVEL(ParticionInteriorEstimada, Base)

 public:
  using Base::Base;

  Value getDatosCerramientoParaCalculoPropiedadesTermicasTarvo() const override {
    return particiones::datosTablasEstimada(*this);
  }
  void importarDeTarvoDatosConcretos(const Value& datosOriginalTarvo) override {
    particiones::importarEstimada(*this, datosOriginalTarvo);
  }
  Value getDatosConcretosParaExportarAAplicacionTarvo() const override {
    return particiones::datosConcretosEstimada(*this);
  }
};

ORM_CHAIN_CLASS(ParticionInteriorEstimada, ParticionInteriorEstimadaMix, CerramientoMix);

// Mixin of the horizontal partitions: listed first in their bases so that its host-row writing
// wins over that of the element.
struct ParticionInteriorHorizontal {
  ORM_SCHEMA(ParticionInteriorHorizontal)
  static void schema(orm::ClassBuilder& b);
};

template <class Base>
class ParticionInteriorHorizontalMix : public Base {
  ORM_LEVEL(ParticionInteriorHorizontal, Base)

 public:
  using Base::Base;

  Value exportarAAplicacionTarvo() const override { return particiones::filaHorizontal(*this); }
  // The shared copy, then the kind of unconditioned space, as held.
  void convertirACerramientoConocidoDatosConcretos(FamiliaCerramiento& nuevoCerramiento) const override {
    Base::convertirACerramientoConocidoDatosConcretos(nuevoCerramiento);
    particiones::copiaTipoEspacio(*this, *orm::recordOf(&nuevoCerramiento));
  }
};

// --- Vertical partitions ---

template <class Base>
class ParticionInteriorVerticalConocidaMix : public Base {
  ORM_LEVEL(ParticionInteriorVerticalConocida, Base)

 public:
  // `orientacion` stays as the known-partition base left it.
  explicit ParticionInteriorVerticalConocidaMix(Init init) : Base(std::move(init)) {
    fijaElemento(*this, "Partición Interior", "vertical", "Conocidas");
  }

  PropiedadesTermicas calculoPropiedadesTermicas() const override {
    return particiones::propiedadesVerticalConocida(*this);
  }
};

ORM_CHAIN_CLASS(ParticionInteriorVerticalConocida, ParticionInteriorVerticalConocidaMix, ParticionInteriorConocidaMix,
                CerramientoMix);

template <class Base>
class ParticionInteriorVerticalDefectoMix : public Base {
  ORM_LEVEL(ParticionInteriorVerticalDefecto, Base)

 public:
  explicit ParticionInteriorVerticalDefectoMix(Init init) : Base(std::move(init)) {
    fijaParticionInterior(*this, "vertical", "Por defecto");
  }

  PropiedadesTermicas calculoPropiedadesTermicas() const override {
    return particiones::propiedadesVerticalDefecto(*this);
  }
  Value exportarAAplicacionTarvo() const override { return particiones::filaVertical(*this); }
  const orm::ClassInfo* claseConocida() const override { return &particiones::claseVerticalConocida(); }
};

ORM_CHAIN_CLASS(ParticionInteriorVerticalDefecto, ParticionInteriorVerticalDefectoMix, CerramientoDefectoMix,
                CerramientoMix);

template <class Base>
class ParticionInteriorVerticalEstimadaMix : public Base {
  ORM_LEVEL(ParticionInteriorVerticalEstimada, Base)

 public:
  explicit ParticionInteriorVerticalEstimadaMix(Init init) : Base(std::move(init)) {
    fijaParticionInterior(*this, "vertical", "Estimadas");
  }

  PropiedadesTermicas calculoPropiedadesTermicas() const override {
    return particiones::propiedadesVerticalEstimada(*this);
  }
  Value exportarAAplicacionTarvo() const override { return particiones::filaVertical(*this); }
  const orm::ClassInfo* claseConocida() const override { return &particiones::claseVerticalConocida(); }
  void exportarAXML(core::xml::Element& elementoPadre) const override {
    particiones::exportarRegistro(*this, elementoPadre, particiones::Registro::VerticalEstimada);
  }
};

ORM_CHAIN_CLASS(ParticionInteriorVerticalEstimada, ParticionInteriorVerticalEstimadaMix, ParticionInteriorEstimadaMix,
                CerramientoMix);

// --- Upper horizontal partitions (the ceiling below an unconditioned space) ---

// The members of ParticionHorizontalSuperiorConocida, by handle.
struct ParticionHorizontalSuperiorConocidaCampos {
  static constexpr orm::TextChoice tipoEspacioNoHabitable{"tipoEspacioNoHabitable"};
};

template <class Base>
class ParticionHorizontalSuperiorConocidaMix : public Base, public ParticionHorizontalSuperiorConocidaCampos {
  ORM_LEVEL(ParticionHorizontalSuperiorConocida, Base)

 public:
  explicit ParticionHorizontalSuperiorConocidaMix(Init init) : Base(std::move(init)) {
    fijaParticionInterior(*this, "horizontal superior", "Conocidas");
  }

  PropiedadesTermicas calculoPropiedadesTermicas() const override {
    return particiones::propiedadesSuperiorConocida(*this);
  }
  Value exportarAAplicacionTarvo() const override { return particiones::filaSuperior(*this); }
  void exportarAXML(core::xml::Element& elementoPadre) const override {
    particiones::exportarRegistro(*this, elementoPadre, particiones::Registro::SuperiorConocida);
  }
};

ORM_CHAIN_CLASS(ParticionHorizontalSuperiorConocida, ParticionHorizontalSuperiorConocidaMix,
                ParticionInteriorHorizontalMix, ParticionInteriorConocidaMix, CerramientoMix);

// The members of ParticionHorizontalSuperiorDefecto, by handle.
struct ParticionHorizontalSuperiorDefectoCampos {
  static constexpr orm::TextChoice tipoEspacioNoHabitable{"tipoEspacioNoHabitable"};
};

template <class Base>
class ParticionHorizontalSuperiorDefectoMix : public Base, public ParticionHorizontalSuperiorDefectoCampos {
  ORM_LEVEL(ParticionHorizontalSuperiorDefecto, Base)

 public:
  explicit ParticionHorizontalSuperiorDefectoMix(Init init) : Base(std::move(init)) {
    fijaParticionInterior(*this, "horizontal superior", "Por defecto");
  }

  PropiedadesTermicas calculoPropiedadesTermicas() const override {
    return particiones::propiedadesSuperiorDefecto(*this);
  }
  void importarDeTarvoDatosConcretos(const Value& /*datosOriginalTarvo*/) override {
    particiones::importarTipoEspacio(*this);
  }
  Value exportarAAplicacionTarvo() const override { return particiones::filaSuperior(*this); }
  const orm::ClassInfo* claseConocida() const override { return &particiones::claseSuperiorConocida(); }
  void exportarAXML(core::xml::Element& elementoPadre) const override {
    particiones::exportarRegistro(*this, elementoPadre, particiones::Registro::SuperiorDefecto);
  }
};

ORM_CHAIN_CLASS(ParticionHorizontalSuperiorDefecto, ParticionHorizontalSuperiorDefectoMix,
                ParticionInteriorHorizontalMix, CerramientoDefectoMix, CerramientoMix);

// The members of ParticionHorizontalSuperiorEstimada, by handle.
struct ParticionHorizontalSuperiorEstimadaCampos {
  static constexpr orm::TextChoice tipoEspacioNoHabitable{"tipoEspacioNoHabitable"};
};

template <class Base>
class ParticionHorizontalSuperiorEstimadaMix : public Base, public ParticionHorizontalSuperiorEstimadaCampos {
  ORM_LEVEL(ParticionHorizontalSuperiorEstimada, Base)

 public:
  explicit ParticionHorizontalSuperiorEstimadaMix(Init init) : Base(std::move(init)) {
    fijaParticionInterior(*this, "horizontal superior", "Estimadas");
  }

  PropiedadesTermicas calculoPropiedadesTermicas() const override {
    return particiones::propiedadesSuperiorEstimada(*this);
  }
  void importarDeTarvoDatosConcretos(const Value& datosOriginalTarvo) override {
    Base::importarDeTarvoDatosConcretos(datosOriginalTarvo);
    particiones::importarTipoEspacio(*this);
  }
  Value exportarAAplicacionTarvo() const override { return particiones::filaSuperior(*this); }
  const orm::ClassInfo* claseConocida() const override { return &particiones::claseSuperiorConocida(); }
  void exportarAXML(core::xml::Element& elementoPadre) const override {
    particiones::exportarRegistro(*this, elementoPadre, particiones::Registro::SuperiorEstimada);
  }
};

ORM_CHAIN_CLASS(ParticionHorizontalSuperiorEstimada, ParticionHorizontalSuperiorEstimadaMix,
                ParticionInteriorHorizontalMix, ParticionInteriorEstimadaMix, CerramientoMix);

// --- Lower horizontal partitions (the floor above an unconditioned space) ---

// The members of ParticionHorizontalInferiorConocida, by handle.
struct ParticionHorizontalInferiorConocidaCampos {
  static constexpr orm::TextChoice tipoEspacioNoHabitable{"tipoEspacioNoHabitable"};
};

template <class Base>
class ParticionHorizontalInferiorConocidaMix : public Base, public ParticionHorizontalInferiorConocidaCampos {
  ORM_LEVEL(ParticionHorizontalInferiorConocida, Base)

 public:
  explicit ParticionHorizontalInferiorConocidaMix(Init init) : Base(std::move(init)) {
    fijaParticionInterior(*this, "horizontal inferior", "Conocidas");
  }

  PropiedadesTermicas calculoPropiedadesTermicas() const override {
    return particiones::propiedadesInferiorConocida(*this);
  }
  void exportarAXML(core::xml::Element& elementoPadre) const override {
    particiones::exportarRegistro(*this, elementoPadre, particiones::Registro::InferiorConocida);
  }
};

ORM_CHAIN_CLASS(ParticionHorizontalInferiorConocida, ParticionHorizontalInferiorConocidaMix,
                ParticionInteriorHorizontalMix, ParticionInteriorConocidaMix, CerramientoMix);

// The members of ParticionHorizontalInferiorDefecto, by handle.
struct ParticionHorizontalInferiorDefectoCampos {
  static constexpr orm::TextChoice tipoEspacioNoHabitable{"tipoEspacioNoHabitable"};
};

template <class Base>
class ParticionHorizontalInferiorDefectoMix : public Base, public ParticionHorizontalInferiorDefectoCampos {
  ORM_LEVEL(ParticionHorizontalInferiorDefecto, Base)

 public:
  explicit ParticionHorizontalInferiorDefectoMix(Init init) : Base(std::move(init)) {
    fijaParticionInterior(*this, "horizontal inferior", "Por defecto");
  }

  PropiedadesTermicas calculoPropiedadesTermicas() const override {
    return particiones::propiedadesInferiorDefecto(*this);
  }
  void importarDeTarvoDatosConcretos(const Value& /*datosOriginalTarvo*/) override {
    particiones::importarTipoEspacio(*this);
  }
  const orm::ClassInfo* claseConocida() const override { return &particiones::claseInferiorConocida(); }
  void exportarAXML(core::xml::Element& elementoPadre) const override {
    particiones::exportarRegistro(*this, elementoPadre, particiones::Registro::InferiorDefecto);
  }
};

ORM_CHAIN_CLASS(ParticionHorizontalInferiorDefecto, ParticionHorizontalInferiorDefectoMix,
                ParticionInteriorHorizontalMix, CerramientoDefectoMix, CerramientoMix);

// The members of ParticionHorizontalInferiorEstimada, by handle.
struct ParticionHorizontalInferiorEstimadaCampos {
  static constexpr orm::TextChoice tipoEspacioNoHabitable{"tipoEspacioNoHabitable"};
  static constexpr orm::Real perimetro{"perimetro"};
  static constexpr orm::TextChoice gradoVentilacion{"gradoVentilacion"};
  static constexpr orm::Real superficieCerramiento{"superficieCerramiento"};
  static constexpr orm::Real volumenEspacioNoHabitable{"volumenEspacioNoHabitable"};
  static constexpr orm::TextChoice modoDefinicionUparticion{"modoDefinicionUparticion"};
  static constexpr orm::Bool UparticionConocidaDefinidaPorTransmitanciaTermica{
      "UparticionConocidaDefinidaPorTransmitanciaTermica"};
  static constexpr orm::Real UParticionConocida{"UParticionConocida"};
  static constexpr orm::Link<SistemaConstructivo> sistemaConstructivoParticion{"sistemaConstructivoParticion"};
};

// Stands on the element itself, not on the estimated-partition base: it declares its own fields.
template <class Base>
class ParticionHorizontalInferiorEstimadaMix : public Base, public ParticionHorizontalInferiorEstimadaCampos {
  ORM_LEVEL(ParticionHorizontalInferiorEstimada, Base)

 public:
  explicit ParticionHorizontalInferiorEstimadaMix(Init init) : Base(std::move(init)) {
    fijaParticionInterior(*this, "horizontal inferior", "Estimadas");
  }

  PropiedadesTermicas calculoPropiedadesTermicas() const override {
    return particiones::propiedadesInferiorEstimada(*this);
  }
  Value getDatosCerramientoParaCalculoPropiedadesTermicasTarvo() const override {
    return cerramientos::datosTablasDefecto(*this);
  }
  void importarDeTarvoDatosConcretos(const Value& datosOriginalTarvo) override {
    particiones::importarInferiorEstimada(*this, datosOriginalTarvo);
  }
  Value getDatosConcretosParaExportarAAplicacionTarvo() const override {
    return particiones::datosConcretosInferiorEstimada(*this);
  }
  const orm::ClassInfo* claseConocida() const override { return &particiones::claseInferiorConocida(); }
  void exportarAXML(core::xml::Element& elementoPadre) const override {
    particiones::exportarRegistro(*this, elementoPadre, particiones::Registro::InferiorEstimada);
  }
};

ORM_CHAIN_CLASS(ParticionHorizontalInferiorEstimada, ParticionHorizontalInferiorEstimadaMix,
                ParticionInteriorHorizontalMix, CerramientoMix);

}  // namespace model
