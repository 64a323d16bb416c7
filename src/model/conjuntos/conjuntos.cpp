// What the measure sets' operations share.
#include "model/conjuntos/conjuntos.hpp"

#include <string>

#include "core/errors.hpp"
#include "model/proyecto/proyecto.hpp"

namespace model::conjuntos {

double campoResultado(const Value& resultados, std::string_view campo, std::string_view de) {
  if (!resultados.isObject())
    throw core::UserDataError("No hay resultados " + std::string(de) + ": hay que calificarlo antes");
  const core::HostObject& objeto = resultados.object();
  if (!objeto.has(campo))
    throw core::FileError("Los resultados " + std::string(de) + " no tienen «" + std::string(campo) + "»");
  const Value& v = objeto.get(campo);
  if (v.isInt() || v.isLong() || v.isReal()) return v.asReal();
  throw core::FileError("Los resultados " + std::string(de) + " dan «" + std::string(campo) + "» como " +
                        core::toRepr(v) + ", que no es un número");
}

Proyecto& proyectoMejorado(const ConjuntoMedidaMejora& conjunto) {
  if (Proyecto* p = conjunto.parent(ConjuntoMedidaMejora::proyectoMejorado)) return *p;
  throw core::UserDataError("El conjunto de medidas de mejora «" +
                            core::hostText(conjunto.value(ConjuntoMedidaMejora::nombre)) +
                            "» aún no tiene su proyecto mejorado: hay que convertirlo en caso base antes");
}

}  // namespace model::conjuntos
