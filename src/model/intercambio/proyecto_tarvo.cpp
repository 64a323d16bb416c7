// The project's exchange with its host arrays: what exists of the export and of the base-case
// import. The record-level steps (general data, zones, shading patterns, elements, openings,
// thermal bridges; measure sets, economic analysis, report data, extra information) join these
// operations in their fixed places as their records learn to read and write host rows.
#include "core/encoding.hpp"
#include "model/envolvente/cubiertas.hpp"
#include "model/envolvente/fachadas.hpp"
#include "model/envolvente/particiones.hpp"
#include "model/envolvente/suelos.hpp"
#include "model/proyecto/funciones.hpp"
#include "model/proyecto/proyecto.hpp"

namespace model {

void Proyecto::exportarAAplicacionTarvo() {
  Tarvo& t = tarvo();
  t.inicializar();
  set(Proyecto::erroresExportacion, Value::makeList());
  // The base case: the version text, then the installations.
  t.set(Tarvo::version, version());
  t.set(Tarvo::datosInstalaciones, getArrayAplicacionTarvoInstalaciones());
}

void Proyecto::exportarYCalculoCalificacion() {
  exportarAAplicacionTarvo();
  tarvo().calculoCalificacion();
}

}  // namespace model
