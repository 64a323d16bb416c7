// The administrative data of a project's building: name, address, postal code, cadastral references.
#pragma once

#include <string>
#include <utility>

#include "core/xml.hpp"
#include "model/models.hpp"

namespace model {

class Proyecto;

// The host's administrative row is 26 entries long; entry 15 holds the cadastral references.
inline Value filaDatosAdministrativosVacia() {
  Value fila = Value::makeList();
  for (int i = 0; i < 26; ++i) fila.list().push_back(i == 15 ? Value::makeList() : Value(""));
  return fila;
}

// The host administrative row and the exchange documents, both ways.
namespace datos_administrativos {
// Fills name, address, postcode and cadastral references from the row the record keeps, as the
// row holds them. A row without one of those positions is a FileError naming it, and the record
// is left as it was.
void importarDeTarvo(Model& r);
// A new row of 26 entries: the record's four values, the project's town and province by the host's
// location rule, and the client's and certifier's values; nothing changes. A postcode held as a
// number is written as its five digits, leading zeros included.
Value exportarAAplicacionTarvo(const Model& r);
// "<address>, <postcode>, <town> (<province>)", the town and province being the project's.
std::string getDireccion(const Model& r);
// Whether the project's town is one of the host's towns of its province (and not "Otro").
bool estaLocalidadEnListaDeTarvo(const Proyecto& proyecto);
// Appends `Location` with the building's postcode under `elementoPadre` (the element that then
// takes the `Building`).
void exportarAGbXML(const Model& r, core::xml::Element& elementoPadre);
// Name and address from the first gbXML `Building`, the postcode from the first
// `ZipcodeOrPostalCode` ("-" for either when absent), the references from the first Quenta
// `CadastralReference` (none when absent). All read before any is set: a document without a
// `Building`, or whose first `Building` has no `Name`, is a FileError and leaves the record as it
// was.
void importarDesdeQuentaATarvo(Model& r, const core::xml::Element& raizGBXML, const core::xml::Element& raizXML);
}  // namespace datos_administrativos

// The members of DatosAdministrativos, by handle.
struct DatosAdministrativosCampos : DatosTarvoCampos {
  static constexpr orm::Link<Proyecto> proyecto{"proyecto"};
  static constexpr orm::Text nombre{"nombre"};
  static constexpr orm::Text direccion{"direccion"};
  static constexpr orm::Text codigoPostal{"codigoPostal"};
  static constexpr orm::Any listadoReferenciasCatastrales{"listadoReferenciasCatastrales"};
};

// Construction takes only the host row `datosOriginalTarvo` (an empty row when not given).
template <class Base>
class DatosAdministrativosMix : public Base, public DatosAdministrativosCampos {
  ORM_LEVEL(DatosAdministrativos, Base)

 public:
  explicit DatosAdministrativosMix(Init init) : Base(Init{init.cls, {}}) {
    Value datos = filaDatosAdministrativosVacia();
    for (auto& [name, v] : init.kw) {
      if (name != DatosAdministrativosCampos::datosOriginalTarvo.name())
        throw core::TypeError("DatosAdministrativos is constructed from datosOriginalTarvo only; got '" + name + "'");
      datos = std::move(v);
    }
    this->set(DatosAdministrativosCampos::datosOriginalTarvo, std::move(datos));
  }

  void importarDeTarvo() { datos_administrativos::importarDeTarvo(*this); }
  Value exportarAAplicacionTarvo() const { return datos_administrativos::exportarAAplicacionTarvo(*this); }
  std::string getDireccion() const { return datos_administrativos::getDireccion(*this); }
  void exportarAGbXML(core::xml::Element& elementoPadre) const {
    datos_administrativos::exportarAGbXML(*this, elementoPadre);
  }
  void importarDesdeQuentaATarvo(const core::xml::Element& raizGBXML, const core::xml::Element& raizXML) {
    datos_administrativos::importarDesdeQuentaATarvo(*this, raizGBXML, raizXML);
  }
};

ORM_CHAIN_CLASS(DatosAdministrativos, DatosAdministrativosMix);

}  // namespace model
