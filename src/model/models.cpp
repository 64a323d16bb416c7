// The load sequence of the building model.
#include "model/models.hpp"

#include "model/declarations.hpp"
#include "model/proyecto.hpp"
#include "model/tablas.hpp"

namespace model {

orm::Module& modelsModule() { return orm::module(kModulePath); }

const tarvo::Localizacion& instanciaClaseLocalizacionTarvo() {
  static const tarvo::Localizacion instance;
  return instance;
}

Value firstItems(const Value& hostList) {
  Value out = Value::makeList();
  for (const Value& e : hostList.items()) out.list().push_back(e.isList() || e.isTuple() ? e.items().at(0) : e);
  return out;
}

void loadModels() {
  static const bool loaded = [] {
    tablas();  // the module tables and `ahora`, the load time
    instanciaClaseLocalizacionTarvo();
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
