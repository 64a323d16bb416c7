// The layered construction at the head of its layers and as the host's wall composition.
#include "core/encoding.hpp"
#include "core/errors.hpp"
#include "model/biblioteca.hpp"
#include "model/proyecto.hpp"
#include "model/sistema_constructivo.hpp"
#include "tarvo/envolvente.hpp"

namespace model::capas {

namespace {
std::string materialDe(int n) { return "material" + std::to_string(n); }
std::string espesorDe(int n) { return "espesorMaterial" + std::to_string(n); }

// The host keeps composition names in ISO-8859-15; a byte name is the library's cp1252.
Value nombreLatin9(const Value& nombre) {
  if (nombre.isText()) return Value::bytes(core::encodeLatin9(nombre.text(), core::OnError::Strict));
  if (nombre.isBytes())
    return Value::bytes(
        core::encodeLatin9(core::decodeCp1252(nombre.bytesData(), core::OnError::Strict), core::OnError::Strict));
  throw core::AttributeError("'" + nombre.typeName() + "' object has no attribute 'encode'");
}
}  // namespace

void incorporaMaterialPorElPrincipio(Model& s, Model* material) {
  for (int n = kCapasSistemaConstructivo; n >= 2; --n) {
    s.set(materialDe(n), s.get(materialDe(n - 1)));
    s.set(espesorDe(n), s.get(espesorDe(n - 1)));
  }
  s.set(materialDe(1), Value(material));
  s.set(espesorDe(1), material->get("espesor"));
}

Value exportarAAplicacionTarvoMateriales(const Model& s) {
  Value filas = Value::makeList();
  for (int n = 1; n <= kCapasSistemaConstructivo; ++n) {
    const Value material = s.get(materialDe(n));
    if (material.isNull()) continue;
    Value fila = bbdd::exportarAAplicacionTarvo(*material.recordAs<Model>());
    fila.list()[1] = s.get(espesorDe(n));
    filas.list().push_back(std::move(fila));
  }
  return filas;
}

void exportarAAplicacionTarvo(const Model& s) {
  const Value nombre = nombreLatin9(s.get("nombre"));
  core::ObjectPtr composicion =
      tarvo::composicionCerramiento(nombre, U(s), masaM2(s), exportarAAplicacionTarvoMateriales(s));
  auto* proyecto = s.parentAs<Proyecto>("proyecto");
  if (!proyecto) throw core::AttributeError("'NoneType' object has no attribute 'tarvo'");
  Value listado = proyecto->tarvo().get("listadoComposicionesCerramientos");
  for (const Value& existente : listado.items())
    if (existente.isObject() && existente.object().has("nombre") && existente.object().get("nombre") == nombre) return;
  listado.list().push_back(Value(composicion));
}

}  // namespace model::capas
