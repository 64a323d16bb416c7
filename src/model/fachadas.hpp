// Exterior facades and walls against the ground, in the three definition modes of the U value.
#pragma once

#include <string_view>
#include <vector>

#include "model/cerramiento.hpp"

namespace model {

class ContextoImportacion;

// Called by declareFachadasCubiertasSuelos, which fixes the order of the three families.
void declareFachadas(orm::Module& m);

// The known-mode classes that replace the default and estimated facades and walls against the
// ground.
const orm::ClassInfo& claseFachadaExteriorConocida();
const orm::ClassInfo& claseFachadaTerrenoConocida();

// The exterior facade's own cells of the host envelope row: its orientation at position 5, a
// cp1252 text.
std::span<const filas::Columna> columnasFachadaExterior();

// What the estimated facade and the estimated wall against the ground give on their own: the data
// list of the host's estimated tables, U and mass, and the class's list at position 9 of the host
// envelope row, both ways.
namespace fachadas {
Value datosFachadaEstimada(const Model& r);
PropiedadesTermicas propiedadesFachadaEstimada(const Model& r);
Value colaFachadaEstimada(const Model& r);
void importarColaFachadaEstimada(Model& r, const Value& datosOriginalTarvo);
orm::Messages validadorPosicionAislamiento(const Model& r);

Value datosMuroEstimado(const Model& r);
PropiedadesTermicas propiedadesMuroEstimado(const Model& r);
Value colaMuroEstimado(const Model& r);
void importarColaMuroEstimado(Model& r, const Value& datosOriginalTarvo);
std::span<const filas::Columna> columnasMuroTerreno();
std::span<const filas::Columna> columnasMuroTerrenoDefecto();

// The Quenta `Construction` records: the estimated facade's, the known elements' (their mass, only
// when both U and mass are known), the estimated wall's.
void registroFachadaEstimada(const Model& r, core::xml::Element& elementoPadre);
void registroConocido(const Model& r, core::xml::Element& elementoPadre);
void registroMuroEstimado(const Model& r, core::xml::Element& elementoPadre);

// The class the exchange-document import makes of a gbXML `Surface` whose construction has the id
// `idConstruccion`: a vertical surface ("90" tilt) of type "ExteriorWall" exposed to the sun is an
// exterior facade, one of type "UndergroundWall" not exposed a wall against the ground; the mode is
// the estimated one when the id holds "Estimada", else the known one when it holds "Conocida",
// else the default one. Null for any other surface.
const orm::ClassInfo* claseDeSuperficie(const core::xml::Element& surface, std::string_view idConstruccion);
// Reads every exterior facade and wall against the ground of the context's document pair into
// its project: for each gbXML `Construction`, in document order, the surfaces that name it, each
// read with the Quenta record when the Quenta document holds a construction of that id. All or
// nothing: a failed reading leaves every registry as it was. The elements read, in order.
std::vector<Model*> importarDesdeQuentaATarvo(ContextoImportacion& ctx);
}  // namespace fachadas

// The compass orientation of an exterior facade (a mixin with no bases and no registry).
struct FachadaExterior {
  ORM_SCHEMA(FachadaExterior)
  static void schema(orm::ClassBuilder& b);
};

// The members of FachadaExterior, by handle.
struct FachadaExteriorCampos {};

template <class Base>
class FachadaExteriorMix : public Base, public FachadaExteriorCampos {
  ORM_LEVEL(FachadaExterior, Base)

 public:
  using Base::Base;
};

template <class Base>
class FachadaExteriorDefectoMix : public Base {
  ORM_LEVEL(FachadaExteriorDefecto, Base)

 public:
  explicit FachadaExteriorDefectoMix(Init init) : Base(std::move(init)) {
    fijaElemento(*this, "Fachada", "aire", "Por defecto");
  }
  // The gbXML surface type of a default facade; none for a class derived from it.
  std::optional<std::string> tipoFachada() const {
    if (this->cls().name() == "FachadaExteriorDefecto") return std::string("ExteriorWall");
    return std::nullopt;
  }
  const orm::ClassInfo* claseConocida() const override { return &claseFachadaExteriorConocida(); }
  std::span<const filas::Columna> columnasFilaTarvo() const override { return columnasFachadaExterior(); }
};

// Its lookup order ends [..., Cerramiento, Model, FachadaExterior]: the mixin, which stands on
// nothing, comes after `Model`; the chain keeps `Model` at its root.
ORM_CHAIN_CLASS(FachadaExteriorDefecto, FachadaExteriorDefectoMix, CerramientoDefectoMix, CerramientoMix,
                FachadaExteriorMix);

// The members of FachadaExteriorEstimada, by handle.
struct FachadaExteriorEstimadaCampos {
  static constexpr orm::TextChoice tipoFachada{"tipoFachada"};
  static constexpr orm::TextChoice tipoCamaraAire{"tipoCamaraAire"};
  static constexpr orm::TextChoice composicionMuro{"composicionMuro"};
  static constexpr orm::TextChoice posicionAislamiento{"posicionAislamiento"};
};

template <class Base>
class FachadaExteriorEstimadaMix : public Base, public FachadaExteriorEstimadaCampos {
  ORM_LEVEL(FachadaExteriorEstimada, Base)

 public:
  explicit FachadaExteriorEstimadaMix(Init init) : Base(std::move(init)) {
    fijaElemento(*this, "Fachada", "aire", "Estimadas");
  }
  const orm::ClassInfo* claseConocida() const override { return &claseFachadaExteriorConocida(); }
  std::span<const filas::Columna> columnasFilaTarvo() const override { return columnasFachadaExterior(); }
  Value getDatosCerramientoParaCalculoPropiedadesTermicasTarvo() const override {
    return fachadas::datosFachadaEstimada(*this);
  }
  PropiedadesTermicas calculoPropiedadesTermicas() const override {
    return fachadas::propiedadesFachadaEstimada(*this);
  }
  Value getDatosConcretosParaExportarAAplicacionTarvo() const override { return fachadas::colaFachadaEstimada(*this); }
  void importarDeTarvoDatosConcretos(const Value& datosOriginalTarvo) override {
    fachadas::importarColaFachadaEstimada(*this, datosOriginalTarvo);
  }
  void exportarAXML(core::xml::Element& elementoPadre) const override {
    fachadas::registroFachadaEstimada(*this, elementoPadre);
  }
};

ORM_CHAIN_CLASS(FachadaExteriorEstimada, FachadaExteriorEstimadaMix, FachadaExteriorMix, CerramientoEstimadoMix,
                CerramientoMix);

template <class Base>
class FachadaExteriorConocidaMix : public Base {
  ORM_LEVEL(FachadaExteriorConocida, Base)

 public:
  explicit FachadaExteriorConocidaMix(Init init) : Base(std::move(init)) {
    fijaElemento(*this, "Fachada", "aire", "Conocidas");
  }
  std::span<const filas::Columna> columnasFilaTarvo() const override { return columnasFachadaExterior(); }
  void exportarAXML(core::xml::Element& elementoPadre) const override {
    fachadas::registroConocido(*this, elementoPadre);
  }
};

ORM_CHAIN_CLASS(FachadaExteriorConocida, FachadaExteriorConocidaMix, CerramientoConocidoMix, CerramientoMix,
                FachadaExteriorMix);

// Walls against the ground have no compass orientation: construction leaves an empty host byte
// text as a plain attribute, outside the field declarations (the host's own value, kept apart from
// an empty text wherever it is copied).
template <class Base>
class FachadaTerrenoDefectoMix : public Base {
  ORM_LEVEL(FachadaTerrenoDefecto, Base)

 public:
  explicit FachadaTerrenoDefectoMix(Init init) : Base(std::move(init)) {
    fijaElemento(*this, "Fachada", "terreno", "Por defecto");
    this->set(CerramientoCampos::orientacion, Value::bytes(""));
  }
  const orm::ClassInfo* claseConocida() const override { return &claseFachadaTerrenoConocida(); }
  std::span<const filas::Columna> columnasFilaTarvo() const override { return fachadas::columnasMuroTerrenoDefecto(); }
};

ORM_CHAIN_CLASS(FachadaTerrenoDefecto, FachadaTerrenoDefectoMix, CerramientoDefectoMix, CerramientoMix);

// Defined by typed values, never by layers.
template <class Base>
class FachadaTerrenoConocidaMix : public Base {
  ORM_LEVEL(FachadaTerrenoConocida, Base)

 public:
  explicit FachadaTerrenoConocidaMix(Init init) : Base(std::move(init)) {
    fijaElemento(*this, "Fachada", "terreno", "Conocidas");
    this->set(CerramientoCampos::orientacion, Value::bytes(""));
    this->set(CerramientoCampos::definidoPorCapas, false);
  }
  void exportarAXML(core::xml::Element& elementoPadre) const override {
    fachadas::registroConocido(*this, elementoPadre);
  }
};

ORM_CHAIN_CLASS(FachadaTerrenoConocida, FachadaTerrenoConocidaMix, CerramientoConocidoMix, CerramientoMix);

// The members of FachadaTerrenoEstimada, by handle.
struct FachadaTerrenoEstimadaCampos {
  static constexpr orm::Real profundidad{"profundidad"};
};

template <class Base>
class FachadaTerrenoEstimadaMix : public Base, public FachadaTerrenoEstimadaCampos {
  ORM_LEVEL(FachadaTerrenoEstimada, Base)

 public:
  explicit FachadaTerrenoEstimadaMix(Init init) : Base(std::move(init)) {
    fijaElemento(*this, "Fachada", "terreno", "Estimadas");
    this->set(CerramientoCampos::orientacion, Value::bytes(""));
  }
  const orm::ClassInfo* claseConocida() const override { return &claseFachadaTerrenoConocida(); }
  std::span<const filas::Columna> columnasFilaTarvo() const override { return fachadas::columnasMuroTerreno(); }
  Value getDatosCerramientoParaCalculoPropiedadesTermicasTarvo() const override {
    return fachadas::datosMuroEstimado(*this);
  }
  PropiedadesTermicas calculoPropiedadesTermicas() const override { return fachadas::propiedadesMuroEstimado(*this); }
  Value getDatosConcretosParaExportarAAplicacionTarvo() const override { return fachadas::colaMuroEstimado(*this); }
  void importarDeTarvoDatosConcretos(const Value& datosOriginalTarvo) override {
    fachadas::importarColaMuroEstimado(*this, datosOriginalTarvo);
  }
  void exportarAXML(core::xml::Element& elementoPadre) const override {
    fachadas::registroMuroEstimado(*this, elementoPadre);
  }
};

ORM_CHAIN_CLASS(FachadaTerrenoEstimada, FachadaTerrenoEstimadaMix, CerramientoEstimadoMix, CerramientoMix);

}  // namespace model
