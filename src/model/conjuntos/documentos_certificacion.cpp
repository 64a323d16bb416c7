// The certificate report and XML document of a measure set's improved building, written by the host.
#include <string>

#include "core/errors.hpp"
#include "model/conjuntos/conjuntos.hpp"
#include "model/proyecto/datos.hpp"
#include "model/proyecto/datos_administrativos.hpp"
#include "model/proyecto/medidas.hpp"
#include "tarvo/host.hpp"

namespace model {
namespace {

// Where the host's report configuration keeps the comments and the documentation.
constexpr std::size_t kComentarios = 3;
// The higher of the two positions, so the length check in datosInforme against this one covers
// both.
constexpr std::size_t kDocumentacion = 4;

// What both writers are handed of the rated set: its improved building and the project's host
// administrative row (the very list).
struct Entradas {
  // Not null once entradas has returned.
  Value edificio;
  Value datosAdmin;
  Value configuracion;
};

// Expects the set to be rated already: both writers call calculoCalificacion first. A missing
// building is therefore an internal error, while missing administrative data is reported as the
// user's to fill in.
Entradas entradas(const ConjuntoMedidaMejora& conjunto) {
  const Value edificio = conjuntos::edificioMejorado(conjunto);
  if (edificio.isNull())
    throw core::InternalError(conjunto.cls().name() +
                              "::calculoCalificacion left the host measure group without datosNuevoEdificio");
  const Proyecto& proyecto = conjunto.at(ConjuntoMedidaMejora::proyecto);
  const DatosAdministrativos* admin = proyecto.related(Proyecto::datosAdministrativos);
  if (!admin) throw core::UserDataError("Falta el dato «" + proyecto.label(Proyecto::datosAdministrativos) + "»");
  return {edificio, admin->value(DatosAdministrativos::datosOriginalTarvo), conjunto.datosInforme()};
}

}  // namespace

Value ConjuntoMedidaMejora::datosInforme() const {
  const Proyecto& proyecto = at(ConjuntoMedidaMejora::proyecto);
  const DatosInforme* informe = proyecto.related(Proyecto::datosInforme);
  // A project without a report row and a row without host data both end up null here and get the
  // same error.
  const Value original = informe ? informe->value(DatosInforme::datosOriginalTarvo) : Value();
  if (original.isNull())
    throw core::UserDataError(
        "El proyecto no tiene la configuración del informe de Tarvo: no se ha leído de un proyecto de Tarvo");
  if (!original.isList())
    throw core::FileError("La configuración del informe del proyecto de Tarvo no es una lista, sino " +
                              core::toRepr(original),
                          std::string(Tarvo::configuracionInforme.name()));
  // Positions count from 0: a list of four ends at 3 and is refused as lacking 4, and five is the
  // shortest accepted. The indexing below relies on this.
  if (original.list().size() <= kDocumentacion)
    throw core::FileError("La configuración del informe del proyecto de Tarvo tiene " +
                              std::to_string(original.list().size()) +
                              (original.list().size() == 1 ? " posición" : " posiciones") + " y le falta la " +
                              std::to_string(kDocumentacion),
                          std::string(Tarvo::configuracionInforme.name()));
  // Both texts are replaced in a deep copy, so the project's stored configuration keeps its own
  // comments and documentation.
  Value copia = core::deepCopy(original);
  copia.list()[kComentarios] = Value::bytes("-");
  copia.list()[kDocumentacion] = Value::bytes("-");
  return copia;
}

// The order matters: the rating produces the improved building, entradas collects and checks what
// the writer needs, and only then is the host called. An exception from either earlier step means
// the host is not asked to write.
void ConjuntoMedidaMejora::generarInformeCertificacion(const std::string& nombreArchivo) {
  calculoCalificacion();
  const Entradas e = entradas(*this);
  // The lists of user measure sets and economic data go in empty, so the report receives the
  // improved building as its subject, without the sets that lead to it.
  tarvo::host().generaInforme({{"filename", Value(nombreArchivo)},
                               {"objEdificio", e.edificio},
                               {"datosAdmin", e.datosAdmin},
                               {"listadoConjuntosMMUsuario", Value::makeList()},
                               {"datosEconomicos", Value::makeList()},
                               {"datosConfiguracionInforme", e.configuracion}});
}

// Follows the same steps as the report, with the same configuration copy. The host call differs in
// its arguments: it takes no economic data and names the kind of procedure, as bytes.
void ConjuntoMedidaMejora::generarXMLCertificacion(const std::string& nombreArchivo) {
  calculoCalificacion();
  const Entradas e = entradas(*this);
  tarvo::host().escribirXML({{"filename", Value(nombreArchivo)},
                             {"objEdificio", e.edificio},
                             {"datosAdmin", e.datosAdmin},
                             {"listadoConjuntosMMUsuario", Value::makeList()},
                             {"datosConfiguracionInforme", e.configuracion},
                             {"tipoProcedimiento", Value::bytes("CertificacionExistente")}});
}

}  // namespace model
