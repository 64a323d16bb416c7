// Host measure groups for the tests: a rated group built by hand, and a host whose groups are made
// and rated by the least the sets rely on.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "core/value.hpp"
#include "support/host_fake.hpp"

namespace modeltest {

// A host measure group rated already: its improved building (`datosNuevoEdificio`) holds the
// results given as its `datosResultados`.
core::Value grupoCalificado(const core::Value& resultados);

// A rated host building, as a project's `datosEdificio` holds it, with the results given.
core::Value edificioCalificado(const core::Value& resultados);

// The recording fake whose measure groups are plain host objects of the three named values, and
// whose rating of a group leaves an improved building (its results a deep copy of the base
// building's, or those set in `resultadosMejorados`), the improved openings set in
// `huecosMejorados` (deep copies, at each rating) and empty lists of the other improved elements.
// It counts the groups made and the ratings, keeps the base building each rating was given, and
// fails a rating when told to. A whole-building group it rates as the stand-in does, from its file.
class HostGrupos : public HostFalso {
 public:
  core::ObjectPtr grupoMedidasMejora(const core::Value& nombre, const core::Value& datosEdificioOriginal,
                                     const core::Value& mejoras) override;
  void calificacionGrupoMedidasMejora(core::HostObject& grupo) override;

  std::vector<core::Value> huecosMejorados;
  core::Value resultadosMejorados;
  std::size_t gruposHechos = 0;
  std::size_t calificaciones = 0;
  std::vector<core::Value> edificiosCalificados;
  bool fallaCalificacion = false;
};

}  // namespace modeltest
