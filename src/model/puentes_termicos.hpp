// The linear thermal bridge `PuenteTermico` of a project, attached to one envelope element.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "core/xml.hpp"
#include "model/cerramiento.hpp"
#include "model/models.hpp"

namespace model {

class Proyecto;
class ContextoImportacion;
class PuenteTermico;

// The host thermal-bridge row, both ways.
namespace puentes {
// Fills the bridge from a host row (or, given none, from the row it keeps). The element is the one
// of the bridge's project bearing the row's element name. Every cell is read and the element found
// before anything is set: a row under eight entries, a number that is no number or an element not
// found is the user's data at fault, and the bridge is left as it was.
void importarDeTarvo(Model& r, const Value& datosOriginalTarvo);
// A new host row of nine entries; nothing of the bridge changes. A bridge without element is the
// user's data at fault.
Value exportarAAplicacionTarvo(const Model& r);
// "PT: <name>", the name reduced to ASCII.
std::string repr(const Model& r);
// The project's bridges from the host thermal-bridge list of its host arrays, in list order, each
// joined to the project's element of its name. A row that cannot be read leaves no bridge: given
// `problemas`, its error is told there and the next row is read; otherwise the bridges this call
// made are removed too and the error goes on to the caller. The bridges made, in order.
std::vector<PuenteTermico*> importarDeTarvoPuentesTermicos(Proyecto& proyecto,
                                                           std::vector<std::string>* problemas = nullptr);

// The Quenta document. A bridge is one `ThermalBridge` (id "ThermalBridge_<bridge id>", its kind
// in `type`) holding its name, the `Surface` of its element, ψ in W/(m·K) and its length in
// metres. Every value is read before anything is appended: a bridge without element, or with a
// value that is no finite number, appends nothing, is told in `problemas` and gives false.
bool exportarAXML(const Model& r, core::xml::Element& elementoPadre, std::vector<std::string>* problemas = nullptr);
// Fills name, kind, ψ and length from a `ThermalBridge`; its units and references are not read.
// All read before any is set: a missing child or a text that is no finite number with a decimal
// point is a FileError and leaves the bridge as it was.
void importarDesdeQuentaATarvo(Model& r, const core::xml::Element& elemento);
// Every `ThermalBridge` of the Quenta document, in document order, becomes a bridge of the element
// this import made from the `Surface` it names (the import's id map: never a number taken from the
// document). A bridge naming no surface the import read is skipped; one that cannot be read is
// removed again and told among the import's problems. The bridges made, in order.
std::vector<PuenteTermico*> importarPuentesTermicos(ContextoImportacion& ctx);
}  // namespace puentes

// The members of PuenteTermico, by handle.
struct PuenteTermicoCampos : DatosTarvoCampos {
  static constexpr orm::Link<Proyecto> proyecto{"proyecto"};
  static constexpr orm::Link<FamiliaCerramiento> cerramiento{"cerramiento"};
  static constexpr orm::Text nombre{"nombre"};
  static constexpr orm::TextChoice tipo{"tipo"};
  static constexpr orm::Real transmitanciaTermicaLineal{"transmitanciaTermicaLineal"};
  static constexpr orm::Real longitud{"longitud"};
};

// Construction takes only `cerramiento` and `datosOriginalTarvo` (the host thermal-bridge row); a
// bridge given its element belongs to that element's project.
template <class Base>
class PuenteTermicoMix : public Base, public PuenteTermicoCampos {
  ORM_LEVEL(PuenteTermico, Base)

 public:
  explicit PuenteTermicoMix(Init init) : Base(Init{init.cls, {}}) {
    ArgumentosConstruccion argumentos(std::move(init.kw));
    const Value cerramiento = argumentos.toma(PuenteTermicoCampos::cerramiento).value_or(Value());
    const Value datos = argumentos.toma(DatosTarvoCampos::datosOriginalTarvo).value_or(Value::makeList());
    argumentos.exigeVacio(*init.cls);
    this->set(PuenteTermicoCampos::cerramiento, cerramiento);
    this->set(DatosTarvoCampos::datosOriginalTarvo, datos);
    if (const FamiliaCerramiento* elemento = this->parent(PuenteTermicoCampos::cerramiento))
      this->set(PuenteTermicoCampos::proyecto, orm::recordOf(elemento)->value(CerramientoCampos::proyecto));
  }

  void importarDeTarvo(const Value& datosOriginalTarvo = Value::makeList()) {
    puentes::importarDeTarvo(*this, datosOriginalTarvo);
  }
  Value exportarAAplicacionTarvo() const { return puentes::exportarAAplicacionTarvo(*this); }
  bool exportarAXML(core::xml::Element& elementoPadre, std::vector<std::string>* problemas = nullptr) const {
    return puentes::exportarAXML(*this, elementoPadre, problemas);
  }
  void importarDesdeQuentaATarvo(const core::xml::Element& elemento) {
    puentes::importarDesdeQuentaATarvo(*this, elemento);
  }
  // A bridge has nothing of its own in the gbXML document.
  void exportarAGbXML() const {}
  std::string repr() const override { return puentes::repr(*this); }
};

ORM_CHAIN_CLASS(PuenteTermico, PuenteTermicoMix);

}  // namespace model
