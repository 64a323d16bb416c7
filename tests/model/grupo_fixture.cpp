// Host measure groups for the tests.
#include "grupo_fixture.hpp"

#include <memory>
#include <string_view>

#include "core/errors.hpp"

namespace modeltest {

using core::Value;

// Builds a `datosEdificio` host object around the results it is given. No deep copy is made here,
// so a caller that needs the results kept apart from their source copies them first, as the rating
// below does.
Value edificioCalificado(const Value& resultados) {
  auto edificio = std::make_shared<core::HostObject>("datosEdificio");
  edificio->set("datosResultados", resultados);
  return Value(core::ObjectPtr(edificio));
}

Value grupoCalificado(const Value& resultados) {
  auto grupo = std::make_shared<core::HostObject>("grupoMedidasMejora");
  grupo->set("datosNuevoEdificio", edificioCalificado(resultados));
  return Value(core::ObjectPtr(grupo));
}

core::ObjectPtr HostGrupos::grupoMedidasMejora(const Value& nombre, const Value& datosEdificioOriginal,
                                               const Value& mejoras) {
  ++gruposHechos;
  auto grupo = std::make_shared<core::HostObject>("grupoMedidasMejora");
  grupo->set("nombre", nombre);
  grupo->set("datosEdificioOriginal", datosEdificioOriginal);
  grupo->set("mejoras", mejoras);
  return grupo;
}

void HostGrupos::calificacionGrupoMedidasMejora(core::HostObject& grupo) {
  // Counted before the failure check: a rating told to fail still adds one here, but records no
  // base building and sets nothing on the group.
  ++calificaciones;
  if (fallaCalificacion) throw core::InternalError("error raised inside the host");
  // A whole-building group is rated from its file, as the host rates it.
  const std::string_view clase = grupo.className();
  // A suffix test, so a class name with a qualifier in front still matches. Groups made by
  // grupoMedidasMejora above have another class name and take the second path.
  if (clase.ends_with("mejoraEdificioCompleto")) {
    edificiosCalificados.push_back(grupo.get("datosEdificioOriginal"));
    HostFalso::calificacionGrupoMedidasMejora(grupo);
    return;
  }
  const Value original = grupo.get("datosEdificioOriginal");
  edificiosCalificados.push_back(original);
  // The base building's results are read when `resultadosMejorados` is null. The copy keeps a
  // later change to the improved results from reaching the base building.
  const Value resultados =
      resultadosMejorados.isNull() ? core::deepCopy(original.object().get("datosResultados")) : resultadosMejorados;
  grupo.set("datosNuevoEdificio", edificioCalificado(resultados));
  core::List huecos;
  for (const Value& h : huecosMejorados) huecos.push_back(core::deepCopy(h));
  grupo.set("huecosMejorados", Value::makeList(std::move(huecos)));
  for (const char* lista : {"cerramientosMejorados", "puentesTermicosMejorados", "medidasMejoraEnvolvente"})
    grupo.set(lista, Value::makeList());
}

}  // namespace modeltest
