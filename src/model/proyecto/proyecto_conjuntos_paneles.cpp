// The project's measure sets handed to the host and their cost rows, a set deleted by name, and the
// host's panels driven from the project.
#include <string>
#include <vector>

#include "model/proyecto/medidas.hpp"
#include "model/proyecto/proyecto.hpp"

namespace model {

// --- measure sets handed to the host ---

void Proyecto::exportarAAplicacionTarvoConjuntosMM() {
  Tarvo& t = tarvo();
  Value grupos = Value::makeList();
  for (ConjuntoMedidaMejora* conjunto : related(Proyecto::conjuntos))
    grupos.list().push_back(conjunto->exportarAAplicacionTarvo());
  incluyeGruposSinLeer(grupos.list());
  t.set(Tarvo::listadoConjuntosMMUsuario, grupos);
}

Value Proyecto::exportarAAplicacionTarvoCosteConjuntos() const {
  Value filas = Value::makeList();
  for (const ConjuntoMedidaMejora* conjunto : related(Proyecto::conjuntos))
    for (const MedidaMejora* medida : conjunto->related(ConjuntoMedidaMejora::medidas))
      filas.list().push_back(medida->exportarAAplicacionTarvoDatosAnalisisEconomico());
  incluyeFilasSinLeer(filas.list());
  return filas;
}

void Proyecto::borrarConjunto(std::string_view nombreConjunto) {
  std::vector<ConjuntoMedidaMejora*> llamados;
  for (ConjuntoMedidaMejora* conjunto : related(Proyecto::conjuntos)) {
    const Value nombre = conjunto->value(ConjuntoMedidaMejora::nombre);
    if ((nombre.isText() || nombre.isBytes()) && core::hostText(nombre) == nombreConjunto) llamados.push_back(conjunto);
  }
  const std::string nombre(nombreConjunto);
  if (llamados.empty())
    throw core::UserDataError("El proyecto no tiene ningún conjunto de medidas de mejora llamado «" + nombre + "»");
  if (llamados.size() > 1)
    throw core::UserDataError("El proyecto tiene " + std::to_string(llamados.size()) +
                              " conjuntos de medidas de mejora llamados «" + nombre +
                              "»: cambie el nombre de los que no quiera borrar");
  ConjuntoMedidaMejora& conjunto = *llamados.front();
  // The host's group goes first: a host list that is no list stops here with the set whole.
  tarvo().quitarGrupoMedidas(conjunto.value(ConjuntoMedidaMejora::conjuntoTarvo));
  // Out of its registry and the project's list; its measures and openings are deleted with it.
  conjunto.delete_();
}

// --- the host's panels ---

void Proyecto::actualizarPanelesCasoBaseEnAplicacionTarvo() { tarvo().actualizarPanelesCasoBaseAplicacionTarvo(); }
void Proyecto::actualizarPanelMMEnAplicacionTarvo() { tarvo().actualizarPanelMMEnAplicacionTarvo(); }
void Proyecto::actualizarPanelAnalisisEconomicoEnAplicacionTarvo() {
  tarvo().actualizarPanelAnalisisEconomicoEnAplicacionTarvo();
}
void Proyecto::actualizarTodosLosPanelesEnAplicacionTarvo() { tarvo().actualizarTodosLosPanelesEnAplicacionTarvo(); }
void Proyecto::abrirProyectoNuevoEnBlancoEnAplicacionTarvo() { tarvo().abrirProyectoNuevoEnBlancoEnAplicacionTarvo(); }
void Proyecto::cerrarPanelCalificacionEnAplicacionTarvo() { tarvo().cerrarPanelCalificacionEnAplicacionTarvo(); }
void Proyecto::cerrarPanelMMEnAplicacionTarvo() { tarvo().cerrarPanelMMEnAplicacionTarvo(); }
void Proyecto::cerrarPanelAnalisisEconomicoEnAplicacionTarvo() {
  tarvo().cerrarPanelAnalisisEconomicoEnAplicacionTarvo();
}
void Proyecto::crearDatosEdificio() { tarvo().creaDatosEdificioTarvo(); }

void Proyecto::cerrarTodosLosPanelesEnAplicacionTarvo() {
  cerrarPanelCalificacionEnAplicacionTarvo();
  cerrarPanelMMEnAplicacionTarvo();
  cerrarPanelAnalisisEconomicoEnAplicacionTarvo();
}

}  // namespace model
