// The administrative data of a project's building: name, address, postal code, cadastral references.
#pragma once

#include <utility>

#include "model/models.hpp"

namespace model {

class Proyecto;

// The host's administrative row is 26 entries long; entry 15 holds the cadastral references.
inline Value filaDatosAdministrativosVacia() {
  Value fila = Value::makeList();
  for (int i = 0; i < 26; ++i) fila.list().push_back(i == 15 ? Value::makeList() : Value(""));
  return fila;
}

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
};

ORM_CHAIN_CLASS(DatosAdministrativos, DatosAdministrativosMix);

}  // namespace model
