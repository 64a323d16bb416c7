// The linear thermal bridge `PuenteTermico` of a project, attached to one envelope element.
#pragma once

#include <utility>

#include "model/models.hpp"

namespace model {

// The members of PuenteTermico, by handle.
struct PuenteTermicoCampos : DatosTarvoCampos {
  static constexpr orm::Link<> proyecto{"proyecto"};
  static constexpr orm::Link<> cerramiento{"cerramiento"};
  static constexpr orm::Text nombre{"nombre"};
  static constexpr orm::Choice tipo{"tipo"};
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
    Value cerramiento;
    Value datos = Value::makeList();
    for (auto& [name, v] : init.kw) {
      if (name == "cerramiento")
        cerramiento = std::move(v);
      else if (name == "datosOriginalTarvo")
        datos = std::move(v);
      else
        throw core::TypeError("__init__() got an unexpected keyword argument '" + name + "'");
    }
    this->set("cerramiento", cerramiento);
    this->set("datosOriginalTarvo", std::move(datos));
    if (auto* elemento = cerramiento.recordAs<Model>()) this->set("proyecto", elemento->get("proyecto"));
  }
};

ORM_CHAIN_CLASS(PuenteTermico, PuenteTermicoMix);

}  // namespace model
