// The administrative data of a project's building: declaration, construction and address.
#include "model/proyecto/datos_administrativos.hpp"

#include <cctype>
#include <cmath>
#include <string>

#include "core/errors.hpp"
#include "core/numtext.hpp"
#include "model/proyecto/proyecto.hpp"

namespace model {

namespace {

// A text of a record for the address: empty when unset, host byte texts as the characters they
// stand for.
std::string textoDe(const Value& v) { return v.isNull() ? std::string() : core::hostText(v); }

// Spanish postcodes are five digits; a leading zero (Barcelona's 08xxx) is part of the code.
constexpr std::size_t kCifrasCodigoPostal = 5;

}  // namespace

void DatosAdministrativos::schema(orm::ClassBuilder& b) {
  b.registry()
      .link(DatosAdministrativos::proyecto,
            orm::OneToOneField{.model = "Proyecto", .related_name = Proyecto::datosAdministrativos})
      .field(DatosAdministrativos::nombre,
             orm::CharField{.verbose_name = "Nombre del edificio", .required = true, .unico = false})
      .field(DatosAdministrativos::direccion,
             orm::CharField{.verbose_name = "Dirección del edificio", .required = true})
      // Spanish postal codes have five digits; the limit must be a whole number for the length
      // check to apply.
      .field(DatosAdministrativos::codigoPostal,
             orm::CharField{.verbose_name = "Código postal", .max_length = 5, .required = true})
      .field(DatosAdministrativos::listadoReferenciasCatastrales,
             orm::ListField{.verbose_name = "Referencia catastral", .required = true});
  b.attribute(datosOriginalTarvo);
}

DatosAdministrativos::DatosAdministrativos(Init init) : Record(Init{init.cls, {}}) {
  Value datos = filaDatosAdministrativosVacia();
  for (auto& [name, v] : init.kw) {
    if (name != datosOriginalTarvo.name())
      throw core::TypeError("DatosAdministrativos is constructed from datosOriginalTarvo only; got '" + name + "'");
    datos = std::move(v);
  }
  set(datosOriginalTarvo, std::move(datos));
}

Value DatosAdministrativos::codigoPostalEscrito(const Value& v) {
  if (!v.isInt() && !v.isReal()) return v.isNull() ? Value("") : v;
  const double x = v.asReal();
  if (!std::isfinite(x)) return Value(core::num::pyStr(x));
  std::string s = core::num::fixed(x, 0);
  bool cifras = true;
  for (char c : s) cifras = cifras && std::isdigit(static_cast<unsigned char>(c));
  if (cifras && s.size() < kCifrasCodigoPostal) s.insert(0, kCifrasCodigoPostal - s.size(), '0');
  return Value(s);
}

std::string DatosAdministrativos::getDireccion() const {
  const Proyecto& p = at(proyecto);
  return textoDe(value(direccion)) + ", " + textoDe(value(codigoPostal)) + ", " +
         textoDe(p.value(Proyecto::localidad)) + " (" + textoDe(p.value(Proyecto::provincia)) + ")";
}

}  // namespace model
