// The linear thermal bridge `PuenteTermico` of a project, attached to one envelope element: the family and its members.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "core/xml.hpp"
#include "model/envolvente/cerramiento.hpp"
#include "model/proyecto/models.hpp"

namespace model {

// The kinds of thermal bridge the host knows.
enum class TipoPuenteTermico {
  PilarIntegradoEnFachada,
  PilarEnEsquina,
  ContornoDeHueco,
  CajaDePersiana,
  FachadaConForjado,
  FachadaConVoladizo,
  FachadaConCubierta,
  FachadaConSueloAlAire,
  FachadaConSolera,
  Jamba,
  Dintel,
  Alfeizar,
  EsquinaHaciaElExterior,
  EsquinaHaciaElInterior,
};

}  // namespace model

template <>
struct orm::Choice<model::TipoPuenteTermico> {
  using T = model::TipoPuenteTermico;
  static constexpr ChoiceEntry<T> entries[] = {
      {T::PilarIntegradoEnFachada, "Pilar integrado en fachada"},
      {T::PilarEnEsquina, "Pilar en Esquina"},
      {T::ContornoDeHueco, "Contorno de hueco"},
      {T::CajaDePersiana, "Caja de Persiana"},
      {T::FachadaConForjado, "Encuentro de fachada con forjado"},
      {T::FachadaConVoladizo, "Encuentro de fachada con voladizo"},
      {T::FachadaConCubierta, "Encuentro de fachada con cubierta"},
      {T::FachadaConSueloAlAire, "Encuentro de fachada con suelo en contacto con el aire"},
      {T::FachadaConSolera, "Encuentro de fachada con solera"},
      {T::Jamba, "Jamba"},
      {T::Dintel, "Dintel"},
      {T::Alfeizar, "Alfeizar"},
      {T::EsquinaHaciaElExterior, "Esquina hacia el exterior"},
      {T::EsquinaHaciaElInterior, "Esquina hacia el interior"},
  };
};

namespace model {

class Proyecto;
class ContextoImportacion;

// A linear thermal bridge of a project, attached to one envelope element: a family of one record
// class. Construction takes only `cerramiento` and `datosOriginalTarvo` (the host thermal-bridge
// row); a bridge given its element belongs to that element's project.
class PuenteTermico : public orm::Record<PuenteTermico, RegistroModelo> {
  ORM_SCHEMA(PuenteTermico)

 public:
  core::Mensaje nombreParaElUsuario() const override { return conNombre(core::traducible("el puente térmico")); }
  using H = orm::Of<PuenteTermico>;
  static constexpr H::Link<Cerramiento> cerramiento{"cerramiento"};
  static constexpr H::Choice<TipoPuenteTermico> tipo{"tipo"};
  // W/(m·K): the heat lost per metre of bridge and kelvin of difference.
  static constexpr H::Real transmitanciaTermicaLineal{"transmitanciaTermicaLineal"};
  static constexpr H::Real longitud{"longitud"};

  explicit PuenteTermico(orm::Init init);
  static void schema(orm::ClassBuilder& b);
  // The shared members the family has (see RegistroModelo).
  std::optional<std::string> nombreRegistro() const override { return nombrePropio(); }
  Proyecto* proyectoRegistro() const override { return proyectoPropio(); }
  core::Value datosTarvoRegistro() const override { return datosTarvoPropios(); }

  // Fills the bridge from a host row (or, given none, from the row it keeps). The element is the
  // one of the bridge's project bearing the row's element name. Every cell is read and the element
  // found before anything is set: a row under eight entries, a number that is no number or an
  // element not found is the user's data at fault, and the bridge is left as it was. The element is
  // found in `indice` when given (a step reading many bridges), else in the registry.
  void importarDeTarvo(const Value& datosOriginalTarvo = Value::makeList(), const IndiceCerramientos* indice = nullptr);
  // A new host row of nine entries; nothing of the bridge changes. A bridge without element is the
  // user's data at fault.
  Value exportarAAplicacionTarvo() const;
  // The Quenta document. A bridge is one `ThermalBridge` (id "ThermalBridge_<bridge id>", its kind
  // in `type`) holding its name, the `Surface` of its element, ψ in W/(m·K) and its length in
  // metres. Every value is read before anything is appended: a bridge without element, or with a
  // value that is no finite number, appends nothing, is told in `problemas` and gives false.
  bool exportarAXML(core::xml::Element& elementoPadre, std::vector<std::string>* problemas = nullptr) const;
  // Fills name, kind, ψ and length from a `ThermalBridge`; its units and references are not read.
  // All read before any is set: a missing child or a text that is no finite number with a decimal
  // point is a FileError and leaves the bridge as it was.
  void importarDesdeQuentaATarvo(const core::xml::Element& elemento);
  // A bridge has nothing of its own in the gbXML document.
  void exportarAGbXML() const {}
  // "PT: <name>", the name reduced to ASCII.
  std::string repr() const override;
};

namespace puentes {
// The project's bridges from the host thermal-bridge list of its host arrays, in list order, each
// joined to the project's element of its name. A row that cannot be read leaves no bridge: given
// `problemas`, its error is told there and the next row is read; otherwise the bridges this call
// made are removed too and the error goes on to the caller. The bridges made, in order.
std::vector<PuenteTermico*> importarDeTarvoPuentesTermicos(Proyecto& proyecto,
                                                           std::vector<std::string>* problemas = nullptr);
// Every `ThermalBridge` of the Quenta document, in document order, becomes a bridge of the element
// this import made from the `Surface` it names (the import's id map: never a number taken from the
// document). A bridge naming no surface the import read is skipped; one that cannot be read is
// removed again and told among the import's problems. The bridges made, in order.
std::vector<PuenteTermico*> importarPuentesTermicos(ContextoImportacion& ctx);
}  // namespace puentes

}  // namespace model
