// Schema of the administrative data of a project's building.
#include "model/datos_administrativos.hpp"

namespace model {

void DatosAdministrativos::schema(orm::ClassBuilder& b) {
  b.registry()
      .link("proyecto", orm::OneToOneField{.model = "Proyecto", .related_name = "datosAdministrativos"})
      .field("nombre", orm::CharField{.verbose_name = "Nombre del edificio", .required = true, .unico = false})
      .field("direccion", orm::CharField{.verbose_name = "Dirección del edificio", .required = true})
      // Spanish postal codes have five digits; the limit must be a whole number for the length
      // check to apply.
      .field("codigoPostal", orm::CharField{.verbose_name = "Código postal", .max_length = 5, .required = true})
      .field("listadoReferenciasCatastrales", orm::ListField{.verbose_name = "Referencia catastral", .required = true});
}

}  // namespace model
