// The linear thermal bridge `PuenteTermico` of a project, attached to one envelope element.
#pragma once

#include <utility>

#include "model/cerramiento.hpp"
#include "model/models.hpp"

namespace model {

class Proyecto;

// The members of PuenteTermico, by handle.
struct PuenteTermicoCampos : DatosTarvoCampos {
  static constexpr orm::Link<Proyecto> proyecto{"proyecto"};
  static constexpr orm::Link<FamiliaCerramiento> cerramiento{"cerramiento"};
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
    ArgumentosConstruccion argumentos(std::move(init.kw));
    const Value cerramiento = argumentos.toma(PuenteTermicoCampos::cerramiento).value_or(Value());
    const Value datos = argumentos.toma(DatosTarvoCampos::datosOriginalTarvo).value_or(Value::makeList());
    argumentos.exigeVacio(*init.cls);
    this->set(PuenteTermicoCampos::cerramiento, cerramiento);
    this->set(DatosTarvoCampos::datosOriginalTarvo, datos);
    if (const FamiliaCerramiento* elemento = this->parent(PuenteTermicoCampos::cerramiento))
      this->set(PuenteTermicoCampos::proyecto, orm::recordOf(elemento)->value(CerramientoCampos::proyecto));
  }
};

ORM_CHAIN_CLASS(PuenteTermico, PuenteTermicoMix);

}  // namespace model
