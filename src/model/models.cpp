// The load sequence of the building model.
#include "model/models.hpp"

#include "model/declarations.hpp"
#include "model/proyecto.hpp"
#include "model/tablas.hpp"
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

void loadModels() {
  static const bool loaded = [] {
    tablas();                           // the module tables and `ahora`, the load time
    instanciaClaseLocalizacionTarvo();  // the host's location list, which the declarations read
    orm::Module& m = modelsModule();
    declareLocalidadTarvo(m);
    LocalidadTarvo::create();
    declareProyecto(m);
    declareZonas(m);
    declareBiblioteca(m);
    declareCerramientoBase(m);
    declareFachadasCubiertasSuelos(m);
    declareParticiones(m);
    declareMedidas(m);
    declareHuecos(m);
    declareInstalacionesBase(m);
    declareGeneradores(m);
    declareEquiposTerciario(m);
    declareDatosProyecto(m);
    declareDatosClienteInforme(m);
    orm::verifyDeclarations();
    return true;
  }();
  (void)loaded;
}

}  // namespace model
