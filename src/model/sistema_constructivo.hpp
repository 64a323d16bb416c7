// The layered construction of a project: a name and up to fourteen material layers.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/xml.hpp"
#include "model/models.hpp"

namespace model {

class Material;
class Proyecto;

// The layers' materials are plain attributes `material1` .. `material14` (a `Material` or null),
// not fields; each layer's thickness, m, is the field `espesorMaterial` + its number.
inline constexpr int kCapasSistemaConstructivo = 14;

namespace capas {
// Transmittance of the set layers alone (no surface resistances), W/m²K. A construction without
// layers, a layer without thickness, or a material without conductivity (or with a conductivity of
// zero) cannot give one: UserDataError naming the construction and what is missing.
double U(const Model& s);
// Mass per area of the set layers, kg/m²; 0.0 without layers. A layer without thickness or a
// material without density: UserDataError naming the construction and what is missing.
double masaM2(const Model& s);
// The set layers' materials, layer 1 first.
Value materiales(const Model& s);
// The material of layer `capa` (from 0), or null when the layer is empty.
Material* materialDeCapa(const Model& s, std::size_t capa);
// Puts the material into the first empty layer with the material's default thickness; a full
// construction stays as it is.
void incorporaMaterial(Model& s, Model* material);
// The thickness check of layer `capa` (from 0; layers 2 to 14 have one): the thickness of an empty
// layer is not checked, that of a set layer is required.
orm::Messages validadorEspesor(const Model& s, std::size_t capa);
std::string repr(const Model& s);
// The construction's name from the `Name` of its gbXML `Construction`, when it holds one.
void importarNombreDesdeDocumento(Model& s, const core::xml::Element& construccion);
// Puts the material in layer 1 with its default thickness, each layer moving one down; what layer
// 14 held is dropped.
void incorporaMaterialPorElPrincipio(Model& s, Model* material);
// The host material rows of the set layers, layer 1 first, each with its layer's thickness.
Value exportarAAplicacionTarvoMateriales(const Model& s);
// The construction's name as the host keeps a composition's: cp1252 bytes (ValueError naming the
// construction when the name holds a character cp1252 lacks).
Value nombreComposicion(const Model& s);
// Writes the construction into its project's host lists: its name into
// `listadoNombresSistemasConstrutivos` and its composition into `listadoComposicionesCerramientos`,
// each unless one of that name is there. Everything is computed first, so a failure changes neither
// list. A construction whose composition differs from the one already written under its name is
// added to the project's `erroresExportacion` (once).
void exportarAAplicacionTarvo(const Model& s);
// Fills the construction from a host composition (or, given none, from the one it keeps): its name
// and a layer per host material row, each the registry material of the row's group with the row's
// seven values, or a new material read from the row. Layers past the fourteenth cannot be held:
// `avisos` gets a message naming them. A failure removes the materials and groups the import made
// and leaves the construction as it was.
void importarDeTarvo(Model& s, std::vector<std::string>& avisos, const Value& datosOriginalTarvo);
// The message for a source of `capas` layers, more than a construction holds.
std::string avisoCapasDeMas(const Model& s, std::size_t capas);
}  // namespace capas

// The members of SistemaConstructivo, by handle.
struct SistemaConstructivoCampos {
  static constexpr orm::Computed<double> U{"U"};
  static constexpr orm::Computed<double> masaM2{"masaM2"};
  static constexpr orm::Computed<core::Value> materiales{"materiales"};
  static constexpr orm::Link<Proyecto> proyecto{"proyecto"};
  static constexpr orm::Text nombre{"nombre"};
  static constexpr orm::Real espesorMaterial1{"espesorMaterial1"};
  static constexpr orm::Real espesorMaterial2{"espesorMaterial2"};
  static constexpr orm::Real espesorMaterial3{"espesorMaterial3"};
  static constexpr orm::Real espesorMaterial4{"espesorMaterial4"};
  static constexpr orm::Real espesorMaterial5{"espesorMaterial5"};
  static constexpr orm::Real espesorMaterial6{"espesorMaterial6"};
  static constexpr orm::Real espesorMaterial7{"espesorMaterial7"};
  static constexpr orm::Real espesorMaterial8{"espesorMaterial8"};
  static constexpr orm::Real espesorMaterial9{"espesorMaterial9"};
  static constexpr orm::Real espesorMaterial10{"espesorMaterial10"};
  static constexpr orm::Real espesorMaterial11{"espesorMaterial11"};
  static constexpr orm::Real espesorMaterial12{"espesorMaterial12"};
  static constexpr orm::Real espesorMaterial13{"espesorMaterial13"};
  static constexpr orm::Real espesorMaterial14{"espesorMaterial14"};
  // The layers' materials are plain attributes, not fields (null, or a material record).
  static constexpr orm::Any material1{"material1"};
  static constexpr orm::Any material2{"material2"};
  static constexpr orm::Any material3{"material3"};
  static constexpr orm::Any material4{"material4"};
  static constexpr orm::Any material5{"material5"};
  static constexpr orm::Any material6{"material6"};
  static constexpr orm::Any material7{"material7"};
  static constexpr orm::Any material8{"material8"};
  static constexpr orm::Any material9{"material9"};
  static constexpr orm::Any material10{"material10"};
  static constexpr orm::Any material11{"material11"};
  static constexpr orm::Any material12{"material12"};
  static constexpr orm::Any material13{"material13"};
  static constexpr orm::Any material14{"material14"};
  // Layer n (from 1) at position n - 1.
  static constexpr std::array<const orm::Real*, 14> espesoresMaterial{
      &espesorMaterial1,  &espesorMaterial2,  &espesorMaterial3,  &espesorMaterial4, &espesorMaterial5,
      &espesorMaterial6,  &espesorMaterial7,  &espesorMaterial8,  &espesorMaterial9, &espesorMaterial10,
      &espesorMaterial11, &espesorMaterial12, &espesorMaterial13, &espesorMaterial14};
  static constexpr std::array<const orm::Any*, 14> materialesCapa{
      &material1, &material2, &material3,  &material4,  &material5,  &material6,  &material7,
      &material8, &material9, &material10, &material11, &material12, &material13, &material14};
  static constexpr orm::Related<FamiliaCerramiento> cerramientos{"cerramientos"};
  static constexpr orm::Related<FamiliaCerramiento> particionInteriorVertical{"particionInteriorVertical"};
};

template <class Base>
class SistemaConstructivoMix : public Base, public SistemaConstructivoCampos {
  ORM_LEVEL(SistemaConstructivo, Base)

 public:
  // Layers are filled one by one afterwards, so a new construction starts with none, whatever
  // named values it was given.
  explicit SistemaConstructivoMix(Init init) : Base(std::move(init)) {
    for (const orm::Any* material : materialesCapa) this->set(*material, Value());
  }

  // Typed reads of the computed attributes (whose handles are SistemaConstructivoCampos::U, ...).
  double U() const { return capas::U(*this); }
  double masaM2() const { return capas::masaM2(*this); }
  Value materiales() const { return capas::materiales(*this); }
  void incorporaMaterial(Model* material) { capas::incorporaMaterial(*this, material); }
  std::string repr() const override { return capas::repr(*this); }
  // Takes the construction's name from its gbXML `Construction`; the layers are read by the caller
  // (see construirDesdeDocumentos).
  void importarDesdeQuentaATarvo(const core::xml::Element& /*raizGBXML*/, const core::xml::Element& /*raizXML*/,
                                 const core::xml::Element& elemento) {
    capas::importarNombreDesdeDocumento(*this, elemento);
  }
  void incorporaMaterialPorElPrincipio(Model* material) { capas::incorporaMaterialPorElPrincipio(*this, material); }
  Value exportarAAplicacionTarvoMateriales() const { return capas::exportarAAplicacionTarvoMateriales(*this); }
  void exportarAAplicacionTarvo() const { capas::exportarAAplicacionTarvo(*this); }
  void importarDeTarvo(std::vector<std::string>& avisos, const Value& datosOriginalTarvo = Value()) {
    capas::importarDeTarvo(*this, avisos, datosOriginalTarvo);
  }
};

ORM_CHAIN_CLASS(SistemaConstructivo, SistemaConstructivoMix);

// The layered construction of an element read from the exchange documents: null when its gbXML
// `Construction` lists no layer; otherwise a new construction of the project, named from the
// document, with a new material per `LayerId` in document order. Layers past the fourteenth cannot
// be held: their materials are read but left out, and `avisos` gets a message saying so. A reading
// that fails removes the construction, materials and groups it made.
SistemaConstructivo* construirDesdeDocumentos(const core::xml::Element& raizGBXML, const core::xml::Element& raizXML,
                                              const core::xml::Element& construccion, Proyecto* proyecto,
                                              std::vector<std::string>& avisos);

// A new construction of the project read from a host composition (see capas::importarDeTarvo);
// when the reading fails, the construction is removed with what the reading made.
SistemaConstructivo* construirDesdeTarvo(const Value& composicion, Proyecto* proyecto,
                                         std::vector<std::string>& avisos);

}  // namespace model
