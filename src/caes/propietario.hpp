// The owner of a project's energy savings and the owner's representative.
#pragma once

#include <string>

#include "model/proyecto/models.hpp"
#include "model/proyecto/proyecto.hpp"

namespace caes {

class RepresentanteAhorro;

// The owner of the savings: a person or a company, with its address and bank account. The bank
// account never leaves the record.
class PropietarioAhorro : public orm::Record<PropietarioAhorro> {
  ORM_SCHEMA(PropietarioAhorro)

 public:
  using H = orm::Of<PropietarioAhorro>;
  static constexpr H::Link<model::Proyecto> proyecto{"proyecto"};
  static constexpr H::Text nombreYApellidos{"nombreYApellidos"};
  static constexpr H::Text nif{"nif"};
  static constexpr H::Text direccion{"direccion"};
  static constexpr H::Text localidad{"localidad"};
  static constexpr H::Text codigoPostal{"codigoPostal"};
  static constexpr H::Text provincia{"provincia"};
  static constexpr H::Text telefono{"telefono"};
  static constexpr H::Text email{"email"};
  static constexpr H::Text titularCuentaBancaria{"titularCuentaBancaria"};
  static constexpr H::Text Iban{"Iban"};
  static constexpr H::RelatedOne<RepresentanteAhorro> representante{"representante"};
  static constexpr H::Computed<std::string> direccionCompleta{"direccionCompleta"};

  using Record::Record;
  static void schema(orm::ClassBuilder& b);

  // "{direccion}, {cp}, {localidad} ({provincia})"; an unset part is the empty text.
  std::string direccionUnida() const;
  // Name, tax identifier, joined address, telephone and e-mail; unset fields are null.
  core::Value get_dict_datos() const;
};

// The owner's representative; every field is optional.
class RepresentanteAhorro : public orm::Record<RepresentanteAhorro> {
  ORM_SCHEMA(RepresentanteAhorro)

 public:
  using H = orm::Of<RepresentanteAhorro>;
  static constexpr H::Text nombreYApellidos{"nombreYApellidos"};
  static constexpr H::Text nif{"nif"};
  static constexpr H::Text direccion{"direccion"};
  static constexpr H::Text email{"email"};
  static constexpr H::Text telefono{"telefono"};
  static constexpr H::Link<PropietarioAhorro> propietarioAhorro{"propietarioAhorro"};

  using Record::Record;
  static void schema(orm::ClassBuilder& b);

  core::Value get_dict_datos() const;
};

}  // namespace caes
