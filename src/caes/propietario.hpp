// The owner of a project's energy savings and the owner's representative.
#pragma once

#include <string>
#include <string_view>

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

// The project's extra-information entry that keeps the owner of the savings with the representative:
// a JSON object (ASCII) of the owner's text fields by their names, the representative's under
// "representante". The bundled samples carry one.
inline constexpr std::string_view kInformacionPropietario = "propietarioAhorro";

// The entry's text for `propietario` and its representative, if any; unset fields are left out.
std::string textoPropietarioGuardado(const PropietarioAhorro& propietario);

// The owner the project's entry keeps, with its representative, linked to the project; the owner
// it already has when it has one; none when neither. An entry that is not such an object (a key
// that is no field, a value that is no text) is a core::FileError naming the entry, and the
// project gains nothing.
PropietarioAhorro* leerPropietarioGuardado(model::Proyecto& proyecto);

// Puts `texto` as the owner's entry into a host project's extra-information dictionary, replacing
// the one it holds.
void ponerPropietarioGuardado(core::Value& diccInformacionExtra, const std::string& texto);

// The bundled samples' owners, as their entries' texts: the house's, a person with a family
// member as representative, and the tertiary sample's, a company with its manager.
std::string propietarioMuestraVivienda();
std::string propietarioMuestraTerciario();

}  // namespace caes
