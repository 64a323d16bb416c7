// What the measure sets' operations share.
#include "model/conjuntos/conjuntos.hpp"

#include <string>

#include "core/errors.hpp"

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

}  // namespace model::conjuntos
