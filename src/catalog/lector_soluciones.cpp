// The catalogue reader's solution types, solution advantages and thermal-bridge values.
#include "addon/estado.hpp"
#include "catalog/columnas.hpp"
#include "catalog/lector.hpp"
#include "catalog/registro.hpp"
#include "core/errors.hpp"

namespace catalog {

std::map<std::int64_t, addon::TipoSolucion> LectorCatalogo::catalogreaderTipoSolucion() const {
  std::map<std::int64_t, addon::TipoSolucion> tipos;
  for (const FilaCatalogo& fila : filasDe("Norvane_TipoSolucion", "proveedor", addon::estado().idProveedor)) {
    const core::Value& id = fila.at("ID");
    if (!id.isInt()) {
      throw core::FileError("La columna «ID» de la tabla «Norvane_TipoSolucion» del catálogo no guarda un número entero: «" +
                            core::toText(id) + "»");
    }
    tipos[id.asInt()] = {.nombre = textoIdioma(fila, "nombre"), .icono = textoDe(fila, "icono"), .tipo = textoDe(fila, "tipo")};
  }
  return tipos;
}

std::vector<std::string> LectorCatalogo::catalogreaderVentajasSolucion(const core::Value& idSolucion) const {
  std::vector<std::string> ventajas;
  for (const FilaCatalogo& fila : filasDe("Norvane_VentajaSolucion", "solucion", idSolucion)) {
    ventajas.push_back(textoIdioma(fila, "descripcion"));
  }
  return ventajas;
}

std::optional<FilaCatalogo> LectorCatalogo::catalogreaderPuentesTermicos(const core::Value& idSolucion) const {
  std::vector<FilaCatalogo> filas = filasDe("Norvane_PuenteTermico", "solucion", idSolucion);
  if (filas.empty()) return std::nullopt;
  return std::move(filas.front());
}

std::array<core::Value, 7> LectorCatalogo::nuevosPuentesTermicos(const FilaCatalogo& solucion) const {
  std::array<core::Value, 7> valores;
  valores.fill(core::Value(""));
  if (solucion.at("porExterior") != core::Value(true)) return valores;
  const core::Value& id = solucion.at("ID");
  const std::optional<FilaCatalogo> fila = catalogreaderPuentesTermicos(id);
  if (!fila) {
    registro().warn("La solución {} del catálogo aísla por el exterior pero no tiene puentes térmicos: quedan vacíos",
                    core::toText(id));
    return valores;
  }
  static constexpr std::array<std::string_view, 7> kColumnas{"pt1", "pt2", "pt3", "pt4", "pt5", "pt6", "pt7"};
  for (std::size_t i = 0; i < kColumnas.size(); ++i) valores[i] = fila->at(kColumnas[i]);
  return valores;
}

std::optional<std::int64_t> getIDTipoSolucionSegunNombre(std::string_view nombreTipoSolucion) {
  for (const auto& [id, tipo] : addon::estado().listadoTipoSoluciones) {
    if (tipo.tipo == nombreTipoSolucion) return id;
  }
  return std::nullopt;
}

}  // namespace catalog
