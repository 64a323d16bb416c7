// The layered construction of a project: a name and up to fourteen material layers.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/xml.hpp"
#include "model/proyecto/models.hpp"

namespace model {

class Material;
class Proyecto;

// The layers' materials are plain attributes `material1` .. `material14` (a `Material` or null),
// not fields; each layer's thickness, m, is the field `espesorMaterial` + its number.
inline constexpr int kCapasSistemaConstructivo = 14;

class SistemaConstructivo : public orm::Record<SistemaConstructivo, RegistroModelo> {
  ORM_SCHEMA(SistemaConstructivo)

 public:
  core::Mensaje nombreParaElUsuario() const override { return conNombre(core::traducible("el sistema constructivo")); }
  using H = orm::Of<SistemaConstructivo>;
  static constexpr H::Real espesorMaterial1{"espesorMaterial1"};
  static constexpr H::Real espesorMaterial2{"espesorMaterial2"};
  static constexpr H::Real espesorMaterial3{"espesorMaterial3"};
  static constexpr H::Real espesorMaterial4{"espesorMaterial4"};
  static constexpr H::Real espesorMaterial5{"espesorMaterial5"};
  static constexpr H::Real espesorMaterial6{"espesorMaterial6"};
  static constexpr H::Real espesorMaterial7{"espesorMaterial7"};
  static constexpr H::Real espesorMaterial8{"espesorMaterial8"};
  static constexpr H::Real espesorMaterial9{"espesorMaterial9"};
  static constexpr H::Real espesorMaterial10{"espesorMaterial10"};
  static constexpr H::Real espesorMaterial11{"espesorMaterial11"};
  static constexpr H::Real espesorMaterial12{"espesorMaterial12"};
  static constexpr H::Real espesorMaterial13{"espesorMaterial13"};
  static constexpr H::Real espesorMaterial14{"espesorMaterial14"};
  // The layers' materials are plain attributes, not fields (null, or a material record).
  static constexpr H::Any material1{"material1"};
  static constexpr H::Any material2{"material2"};
  static constexpr H::Any material3{"material3"};
  static constexpr H::Any material4{"material4"};
  static constexpr H::Any material5{"material5"};
  static constexpr H::Any material6{"material6"};
  static constexpr H::Any material7{"material7"};
  static constexpr H::Any material8{"material8"};
  static constexpr H::Any material9{"material9"};
  static constexpr H::Any material10{"material10"};
  static constexpr H::Any material11{"material11"};
  static constexpr H::Any material12{"material12"};
  static constexpr H::Any material13{"material13"};
  static constexpr H::Any material14{"material14"};
  // Layer n (from 1) at position n - 1.
  static constexpr std::array<const H::Real*, 14> espesoresMaterial{
      &espesorMaterial1,  &espesorMaterial2,  &espesorMaterial3,  &espesorMaterial4, &espesorMaterial5,
      &espesorMaterial6,  &espesorMaterial7,  &espesorMaterial8,  &espesorMaterial9, &espesorMaterial10,
      &espesorMaterial11, &espesorMaterial12, &espesorMaterial13, &espesorMaterial14};
  static constexpr std::array<const H::Any*, 14> materialesCapa{
      &material1, &material2, &material3,  &material4,  &material5,  &material6,  &material7,
      &material8, &material9, &material10, &material11, &material12, &material13, &material14};
  static constexpr H::Related<Cerramiento> cerramientos{"cerramientos"};
  static constexpr H::Related<Cerramiento> particionInteriorVertical{"particionInteriorVertical"};
  // The computed attributes, for the generic machinery (U(), masaM2() and materiales() compute them).
  struct Calculado {
    static constexpr H::Computed<double> U{"U"};
    static constexpr H::Computed<double> masaM2{"masaM2"};
    static constexpr H::Computed<core::Value> materiales{"materiales"};
  };

  // Layers are filled one by one afterwards, so a new construction starts with none, whatever
  // named values it was given.
  explicit SistemaConstructivo(Init init);
  static void schema(orm::ClassBuilder& b);
  // The shared members the family has (see RegistroModelo).
  std::optional<std::string> nombreRegistro() const override { return nombrePropio(); }
  Proyecto* proyectoRegistro() const override { return proyectoPropio(); }
  core::Value datosTarvoRegistro() const override { return datosTarvoPropios(); }

  // Transmittance of the set layers alone (no surface resistances), W/m²K. A construction without
  // layers, a layer without thickness, or a material without conductivity (or with a conductivity
  // of zero) cannot give one: UserDataError naming the construction and what is missing.
  double U() const;
  // Mass per area of the set layers, kg/m²; 0.0 without layers. A layer without thickness or a
  // material without density: UserDataError naming the construction and what is missing.
  double masaM2() const;
  // The set layers' materials, layer 1 first.
  Value materiales() const;
  // The material of layer `capa` (from 0), or null when the layer is empty.
  Material* materialDeCapa(std::size_t capa) const;
  // Puts the material into the first empty layer with the material's default thickness; a full
  // construction stays as it is.
  void incorporaMaterial(Model* material);
  // Puts the material in layer 1 with its default thickness, each layer moving one down; what
  // layer 14 held is dropped.
  void incorporaMaterialPorElPrincipio(Model* material);
  // The thickness check of layer `capa` (from 0; layers 2 to 14 have one): the thickness of an
  // empty layer is not checked, that of a set layer is required.
  orm::Messages validadorEspesor(std::size_t capa) const;
  std::string repr() const override;
  // Takes the construction's name from the `Name` of its gbXML `Construction`, when it holds one;
  // the layers are read by the caller (see construirDesdeDocumentos).
  void importarDesdeQuentaATarvo(const core::xml::Element& raizGBXML, const core::xml::Element& raizXML,
                                 const core::xml::Element& elemento);
  // The host material rows of the set layers, layer 1 first, each with its layer's thickness.
  Value exportarAAplicacionTarvoMateriales() const;
  // The construction's name as the host keeps a composition's: cp1252 bytes (ValueError naming the
  // construction when the name holds a character cp1252 lacks).
  Value nombreComposicion() const;
  // Writes the construction into its project's host lists: its name into
  // `listadoNombresSistemasConstrutivos` and its composition into
  // `listadoComposicionesCerramientos`, each unless one of that name is there. Everything is
  // computed first, so a failure changes neither list. A construction whose composition differs
  // from the one already written under its name is added to the project's `erroresExportacion`
  // (once).
  void exportarAAplicacionTarvo() const;
  // Fills the construction from a host composition (or, given none, from the one it keeps): its
  // name and a layer per host material row, each the registry material of the row's group with the
  // row's seven values, or a new material read from the row. Layers past the fourteenth cannot be
  // held: `avisos` gets a message naming them. A failure removes the materials and groups the
  // import made and leaves the construction as it was.
  void importarDeTarvo(std::vector<std::string>& avisos, const Value& datosOriginalTarvo = Value());
  // The message for a source of `capas` layers, more than a construction holds.
  std::string avisoCapasDeMas(std::size_t capas) const;
};

// The name the other families' files still spell; it goes once those files name the family class.

// The layers of a construction the other families hold as a record (see SistemaConstructivo).
namespace capas {}  // namespace capas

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
