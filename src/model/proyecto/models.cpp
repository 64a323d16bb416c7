// The building model module's own pieces: its module, the host's location list and the choices read
// from host lists.
#include "model/proyecto/models.hpp"

#include "model/proyecto/proyecto.hpp"
#include "model/proyecto/tablas.hpp"
#include "tarvo/host.hpp"

namespace model {

orm::Module& modelsModule() { return orm::module(kModulePath); }

const tarvo::Localizacion& instanciaClaseLocalizacionTarvo() { return tarvo::host().localizacion(); }

Value firstItems(const Value& hostList) {
  Value out = Value::makeList();
  for (const Value& e : hostList.items()) {
    if (!e.isList() && !e.isTuple()) {
      out.list().push_back(e);
      continue;
    }
    if (e.items().empty()) throw core::InternalError("a host option list has an empty entry");
    out.list().push_back(e.items().front());
  }
  return out;
}

}  // namespace model
