// The project's exchange with its host arrays: what exists of the export and of the base-case
// import. The record-level steps (general data, zones, shading patterns, elements, openings,
// thermal bridges; measure sets, economic analysis, report data, extra information) join these
// operations in their fixed places as their records learn to read and write host rows.
#include "core/encoding.hpp"
#include "model/funciones.hpp"
#include "model/proyecto.hpp"

namespace model {

void Proyecto::exportarAAplicacionTarvo() {
  Tarvo& t = tarvo();
  t.inicializar();
  set(ProyectoCampos::erroresExportacion, Value::makeList());
  // The base case: the version text, then the installations.
  t.set(TarvoCampos::version, version());
  t.set(TarvoCampos::datosInstalaciones, getArrayAplicacionTarvoInstalaciones());
}

void Proyecto::importarDeTarvoCasoBaseDatosMinimosParaCalculo() {
  auto [numero, palabra] = tarvo().getVersion();
  set(ProyectoCampos::numeroVersion, flotante(numero));
  std::string programa =
      palabra.isBytes() ? core::decodeCp1252(palabra.bytesData(), core::OnError::Strict) : palabra.text();
  if (programa == "Residencial")
    set(ProyectoCampos::programa, "Residencial");
  else if (programa == "PequeñoTerciario" || programa.starts_with("Peque"))
    set(ProyectoCampos::programa, "Pequeño Terciario");
  else if (programa == "GranTerciario")
    set(ProyectoCampos::programa, "Gran Terciario");
}

}  // namespace model
