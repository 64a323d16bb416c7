// The load sequence of the building model: every layer's families declared in their fixed order,
// and what the measure sets' layer does for the layers beneath it filled in. It sits in the top
// layer, the one that sees every other.
#include "model/conjuntos/grupo_tarvo.hpp"
#include "model/construcciones/declarations.hpp"
#include "model/envolvente/declarations.hpp"
#include "model/instalaciones/declarations.hpp"
#include "model/intercambio/declarations.hpp"
#include "model/proyecto/declarations.hpp"
#include "model/proyecto/models.hpp"
#include "model/proyecto/proyecto.hpp"
#include "model/proyecto/tablas.hpp"

namespace model {

void loadModels() {
  static const bool loaded = [] {
    tablas();                           // the module tables and `ahora`, the load time
    instanciaClaseLocalizacionTarvo();  // the host's location list, which the declarations read
    orm::Module& m = modelsModule();
    declareLocalidadTarvo(m);
    LocalidadTarvo::create();
    declareInstalacionesAuxiliar(m);  // a base of the project
    esquemaProyectoDeArriba = esquemaEnvolventeProyecto;
    importacionCalculoDeArriba = [](Proyecto& p) { p.importarDeTarvoCasoBaseDatosMinimosParaCalculo(); };
    declareProyecto(m);
    declareZonas(m);
    declareBiblioteca(m);
    declareCerramientoBase(m);
    declareFachadasCubiertasSuelos(m);
    declareParticiones(m);
    declareMedidas(m);
    conjuntos::conectaIntercambioGrupo();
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
