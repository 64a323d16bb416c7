// The layered construction at the head of its layers and as the host's wall composition.
#include "core/encoding.hpp"
#include "core/errors.hpp"
#include "model/biblioteca.hpp"
#include "model/proyecto.hpp"
#include "model/sistema_constructivo.hpp"
#include "model/tarvo.hpp"
#include "tarvo/envolvente.hpp"
#include "tarvo/host.hpp"

namespace model::capas {

namespace {

using Campos = SistemaConstructivoCampos;

// The host keeps composition names in ISO-8859-15; a byte name is the library's cp1252.
Value nombreLatin9(const Model& s) {
  const Value nombre = s.value(Campos::nombre);
  if (nombre.isBytes())
    return Value::bytes(
        core::encodeLatin9(core::decodeCp1252(nombre.bytesData(), core::OnError::Strict), core::OnError::Strict));
  return Value::bytes(core::encodeLatin9(s.at(Campos::nombre), core::OnError::Strict));
}

}  // namespace

void incorporaMaterialPorElPrincipio(Model& s, Model* material) {
  if (!material)
    throw core::InternalError("SistemaConstructivo::incorporaMaterialPorElPrincipio called without a material");
  const Value espesor = material->value(MaterialCampos::espesor);
  for (std::size_t k = Campos::materialesCapa.size() - 1; k > 0; --k) {
    s.set(*Campos::materialesCapa[k], s.value(*Campos::materialesCapa[k - 1]));
    s.set(*Campos::espesoresMaterial[k], s.value(*Campos::espesoresMaterial[k - 1]));
  }
  s.set(*Campos::materialesCapa[0], Value(material));
  s.set(*Campos::espesoresMaterial[0], espesor);
}

Value exportarAAplicacionTarvoMateriales(const Model& s) {
  Value filas = Value::makeList();
  for (std::size_t k = 0; k < Campos::materialesCapa.size(); ++k) {
    const Material* material = materialDeCapa(s, k);
    if (!material) continue;
    Value fila = bbdd::exportarAAplicacionTarvo(*material);
    // The layer's own thickness, not the material's default one.
    fila.list()[bbdd::kEspesorFilaTarvo] = s.value(*Campos::espesoresMaterial[k]);
    filas.list().push_back(std::move(fila));
  }
  return filas;
}

void exportarAAplicacionTarvo(const Model& s) {
  const Value nombre = nombreLatin9(s);
  core::ObjectPtr composicion =
      tarvo::host().composicionCerramiento(nombre, U(s), masaM2(s), exportarAAplicacionTarvoMateriales(s));
  const Proyecto& proyecto = s.at(Campos::proyecto);
  Value listado = proyecto.tarvo().value(TarvoCampos::listadoComposicionesCerramientos);
  for (const Value& existente : listado.items())
    if (existente.isObject() && existente.object().has("nombre") && existente.object().get("nombre") == nombre) return;
  listado.list().push_back(Value(composicion));
}

}  // namespace model::capas
