// The layered construction of a project: a name and up to fourteen material layers.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <vector>

#include "core/xml.hpp"
#include "model/models.hpp"

namespace model {

// The layers' materials are plain attributes `material1` .. `material14` (a `Material` or null),
// not fields; each layer's thickness, m, is the field `espesorMaterial` + its number.
inline constexpr int kCapasSistemaConstructivo = 14;

namespace capas {
// Transmittance of the set layers alone (no surface resistances), W/m²K. Throws ValueError
// ("float division by zero") when no layer is set or a conductivity is zero, TypeError when a set
// layer lacks its thickness or its material's conductivity.
double U(const Model& s);
// Mass per area of the set layers, kg/m²; 0.0 without layers.
double masaM2(const Model& s);
// The set layers' materials, layer 1 first.
Value materiales(const Model& s);
// Puts the material into the first empty layer with the material's default thickness; a full
// construction stays as it is.
void incorporaMaterial(Model& s, Model* material);
// The thickness check of layers 2 to 14: an empty layer's thickness is not checked.
std::optional<orm::Messages> validadorEspesor(const Model& s, std::string_view name);
std::string repr(const Model& s);
// The construction's name from the `Name` of its gbXML `Construction`, when it holds one.
void importarNombreDesdeDocumento(Model& s, const core::xml::Element& construccion);
// Puts the material in layer 1 with its default thickness, each layer moving one down; what layer
// 14 held is dropped.
void incorporaMaterialPorElPrincipio(Model& s, Model* material);
// The host material rows of the set layers, layer 1 first, each with its layer's thickness.
Value exportarAAplicacionTarvoMateriales(const Model& s);
// Adds the construction to its project's host wall compositions unless one of its name is there.
void exportarAAplicacionTarvo(const Model& s);
}  // namespace capas

template <class Base>
class SistemaConstructivoMix : public Base {
  ORM_LEVEL(SistemaConstructivo, Base)

 public:
  // Layers are filled one by one afterwards, so a new construction starts with none, whatever
  // named values it was given.
  explicit SistemaConstructivoMix(Init init) : Base(std::move(init)) {
    for (int n = 1; n <= kCapasSistemaConstructivo; ++n) this->set("material" + std::to_string(n), Value());
  }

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

 protected:
  std::optional<orm::Messages> validador(std::string_view name, const Kwargs& kw) const override {
    if (auto m = capas::validadorEspesor(*this, name)) return m;
    return Base::validador(name, kw);
  }
  std::optional<Value> computed(std::string_view name) const override {
    if (name == "U") return Value(U());
    if (name == "masaM2") return Value(masaM2());
    if (name == "materiales") return materiales();
    return Base::computed(name);
  }
};

ORM_CHAIN_CLASS(SistemaConstructivo, SistemaConstructivoMix);

// The layered construction of an element read from the exchange documents: null when its gbXML
// `Construction` lists no layer; otherwise a new construction of the project, named from the
// document, with a new material per `LayerId` in document order. Layers past the fourteenth cannot
// be held: their materials are read but left out, and `avisos` gets a message saying so.
SistemaConstructivo* construirDesdeDocumentos(const core::xml::Element& raizGBXML, const core::xml::Element& raizXML,
                                              const core::xml::Element& construccion, Model* proyecto,
                                              std::vector<std::string>& avisos);

}  // namespace model
