// The project's import from its host arrays: the entry points (file, window, rating object), the
// fixed chain of steps they run.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/diagnostics.hpp"
#include "core/errors.hpp"
#include "model/proyecto/datos.hpp"
#include "model/proyecto/datos_administrativos.hpp"
#include "model/proyecto/proyecto.hpp"
#include "model/proyecto/tarvo.hpp"
#include "orm/snapshot.hpp"
#include "tarvo/grupo_medidas.hpp"

namespace model {
namespace {

// Runs an entry point all-or-nothing over the project's records: the project itself (its members
// and lists) and its satellite records, which the import fills in place; what it made is removed.
template <class F>
void todoONada(Proyecto& proyecto, F&& paso) {
  // Taken before the step runs and kept in order: the project's snapshot has to stay at the front,
  // since the restore below walks the list forwards.
  std::vector<std::unique_ptr<orm::Snapshot>> antes;
  antes.push_back(std::make_unique<orm::Snapshot>(proyecto));
  // A satellite the project does not have yet is skipped, as there is no earlier state to put
  // back.
  const auto guarda = [&](orm::Model* satelite) {
    if (satelite) antes.push_back(std::make_unique<orm::Snapshot>(*satelite));
  };
  guarda(proyecto.related(Proyecto::datosAdministrativos));
  guarda(proyecto.related(Proyecto::datosCertificador));
  guarda(proyecto.related(Proyecto::datosCliente));
  guarda(proyecto.related(Proyecto::datosGenerales));
  guarda(proyecto.related(Proyecto::datosInforme));
  guarda(proyecto.related(Proyecto::preciosEnergia));
  try {
    // Emptied after the snapshots and inside the try: each import starts with no problems noted,
    // and a failed one gives the project its previous list back.
    proyecto.set(Proyecto::problemasImportacion, Value::makeList());
    std::forward<F>(paso)();
  } catch (...) {
    // The project's snapshot (taken first) removes what was made; the satellites go back after.
    for (auto it = antes.begin(); it != antes.end(); ++it) (*it)->restore();
    // The original exception goes on to the caller once the records are back, so a FileError still
    // arrives as a FileError.
    throw;
  }
}

}  // namespace

// --- the chain ---

void Proyecto::importarDeTarvo() {
  importarDeTarvoCasoBase();
  for (std::string& problema : importarDeTarvoConjuntos()) anotaProblemaImportacion(std::move(problema));
}

void Proyecto::importarDeTarvoCasoBase() {
  importarDeTarvoCasoBaseDatosAdicionales();
  importarDeTarvoCasoBaseDatosMinimosParaCalculo();
}

void Proyecto::importarDeTarvoCasoBaseDatosMinimosParaCalculo() {
  importarDeTarvoVersion();
  importarDeTarvoDatosGenerales();
  // Zones come before the installations, whose records look up their zones in the project.
  importarDeTarvoZonas();
  importarDeTarvoPatronesSombra();
  importarDeTarvoCerramientos();
  importarDeTarvoHuecos();
  importarDeTarvoPuentesTermicos();
  importarDeTarvoInstalaciones();
}

std::vector<std::string> Proyecto::problemasDeImportacion() const {
  std::vector<std::string> textos;
  const Value lista = value(Proyecto::problemasImportacion);
  // Anything but a list, such as a null value, gives an empty result.
  if (lista.isList())
    for (const Value& t : lista.list()) textos.push_back(core::hostText(t));
  return textos;
}

// --- the entry points ---

void Proyecto::importarDeArchivoTarvo(const std::filesystem::path& rutaArchivo) {
  todoONada(*this, [&] {
    tarvo().set(Tarvo::proyecto, this);
    tarvo().importarDeArchivo(rutaArchivo);
    // The host side is filled and rated first; only then does the chain make the project's records
    // from it.
    tarvo().calculoCalificacion();
    importarDeTarvo();
  });
}

void Proyecto::importarDeArchivoTarvoCasoBase(const std::filesystem::path& rutaArchivo) {
  todoONada(*this, [&] {
    tarvo().set(Tarvo::proyecto, this);
    tarvo().importarDeArchivo(rutaArchivo);
    tarvo().calculoCalificacion();
    // Stops at the base case: the improvement sets are not imported.
    importarDeTarvoCasoBase();
  });
}

void Proyecto::importarDeAplicacionTarvo() {
  todoONada(*this, [&] {
    tarvo().set(Tarvo::proyecto, this);
    tarvo().importarDeAplicacion();
    tarvo().calculoCalificacion();
    importarDeTarvo();
  });
}

void Proyecto::importarDeAplicacionTarvoCasoBase() {
  todoONada(*this, [&] {
    tarvo().set(Tarvo::proyecto, this);
    tarvo().importarDeAplicacion();
    tarvo().calculoCalificacion();
    importarDeTarvoCasoBase();
  });
}

void Proyecto::importarDeAplicacionTarvoCasoBaseSoloDatosNecesariosParaElCalculo() {
  todoONada(*this, [&] {
    tarvo().set(Tarvo::proyecto, this);
    tarvo().importarDeAplicacion();
    tarvo().calculoCalificacion();
    importarDeTarvoCasoBaseDatosMinimosParaCalculo();
    // The project's own calculation runs inside the step too, so if it throws, the records just
    // imported are undone with it.
    calculoCalificacion();
  });
}

void Proyecto::importarDeDatosEdificioTarvo(const Value& datosEdificio, const Value& listadoConjuntosMM,
                                            const Value& datosAnalisisEconomico, const Value& versionTarvo) {
  todoONada(*this, [&] {
    tarvo().set(Tarvo::proyecto, this);
    tarvo().importarDeDatosEdificio(datosEdificio, listadoConjuntosMM, datosAnalisisEconomico, versionTarvo);
    tarvo().calculoCalificacion();
    importarDeTarvo();
  });
}

void Proyecto::importarDeConjuntoMedidaEdificioCompleto(const Value& conjuntoTarvo) {
  todoONada(*this, [&] {
    tarvo().set(Tarvo::proyecto, this);
    Proyecto* padre = parent(Proyecto::proyectoPadre);
    if (!padre)
      throw core::InternalError(
          "Proyecto::importarDeConjuntoMedidaEdificioCompleto: the project has no parent project");
    // A missing parent is a caller's error (InternalError); a set without its original building is
    // bad file content (FileError).
    if (!conjuntoTarvo.isObject() || !conjuntoTarvo.object().has(tarvo::atributosGrupo::kDatosEdificioOriginal))
      throw core::FileError(
          "El conjunto de medidas de edificio completo de Tarvo no tiene el edificio original "
          "(«datosEdificioOriginal»)");
    // One list of layered constructions for both projects: what either adds, the other sees.
    if (padre->hasPlain(Proyecto::sistemasConstructivos.name()))
      setPlain(Proyecto::sistemasConstructivos.name(), *padre->findPlain(Proyecto::sistemasConstructivos.name()));
    const Tarvo& tarvoPadre = padre->tarvo();
    const Value analisisPadre = tarvoPadre.value(Tarvo::datosAnalisis);
    // Item 1 is read just below, so a list of one entry is refused here.
    if (!analisisPadre.isList() || analisisPadre.list().size() < 2)
      throw core::FileError("El análisis económico del proyecto de Tarvo no tiene la entrada de precios de la energía",
                            std::string(Tarvo::datosAnalisis.name()));
    // Only the energy prices are kept, at the same position: a parent list [a, p, b] becomes [[],
    // p, []].
    const Value analisis = Value::makeList({Value::makeList(), analisisPadre.list()[1], Value::makeList()});
    // The parent's program, this project's version number.
    set(Proyecto::programa, padre->value(Proyecto::programa));
    tarvo().importarDeDatosEdificio(conjuntoTarvo.object().get(tarvo::atributosGrupo::kDatosEdificioOriginal),
                                    Value::makeList(), analisis, version());
    // Set after the building is read, so that the parent's values are the ones in place for the
    // rating and the chain below.
    tarvo().set(Tarvo::datosAdmin, tarvoPadre.value(Tarvo::datosAdmin));
    tarvo().set(Tarvo::listadoComposicionesCerramientos, tarvoPadre.value(Tarvo::listadoComposicionesCerramientos));
    tarvo().calculoCalificacion();
    // No sets were handed over above, and only the base case runs, so a whole-building set brings
    // in no sets of its own.
    importarDeTarvoCasoBase();
  });
}

}  // namespace model
