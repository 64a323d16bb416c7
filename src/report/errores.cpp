// The report's failures, in the user's words.
#include "report/errores.hpp"

#include "addon/traduccion.hpp"

namespace report {

// The translated text is kept in the object because what() returns a pointer into it.
FuenteAusente::FuenteAusente()
    : texto_(addon::traducir(
          "Falta la fuente Verdana. Debe instalarla en su ordenador para obtener el informe de certificación.")) {}

// The fixed sentence and the cause are translated separately, so what() never includes the file's
// details.
BorradoInformeCertificacion::BorradoInformeCertificacion(const core::Mensaje& detalle)
    : texto_(addon::traducir("No se ha podido generar el informe de medidas de mejora. Si hay algún documento abierto "
                             "con el mismo nombre debe cerrarlo.")),
      detalle_(addon::traducir(detalle)) {}

}  // namespace report
