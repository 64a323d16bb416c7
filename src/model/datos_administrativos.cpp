// Schema of the administrative data of a project's building.
#include "model/datos_administrativos.hpp"

#include "model/proyecto.hpp"

namespace model {

void DatosAdministrativos::schema(orm::ClassBuilder& b) {
  b.registry()
      .link(DatosAdministrativosCampos::proyecto,
            orm::OneToOneField{.model = "Proyecto", .related_name = ProyectoCampos::datosAdministrativos})
      .field(DatosAdministrativosCampos::nombre,
             orm::CharField{.verbose_name = "Nombre del edificio", .required = true, .unico = false})
      .field(DatosAdministrativosCampos::direccion,
             orm::CharField{.verbose_name = "Dirección del edificio", .required = true})
      // Spanish postal codes have five digits; the limit must be a whole number for the length
      // check to apply.
      .field(DatosAdministrativosCampos::codigoPostal,
             orm::CharField{.verbose_name = "Código postal", .max_length = 5, .required = true})
      .field(DatosAdministrativosCampos::listadoReferenciasCatastrales,
             orm::ListField{.verbose_name = "Referencia catastral", .required = true});
  b.attribute(DatosTarvoCampos::datosOriginalTarvo);
}

}  // namespace model
