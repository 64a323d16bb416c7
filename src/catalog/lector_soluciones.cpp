// The catalogue reader's solution types, solution advantages and thermal-bridge values.
#include <algorithm>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "addon/estado.hpp"
#include "catalog/columnas.hpp"
#include "catalog/lector.hpp"
#include "catalog/registro.hpp"
#include "core/errors.hpp"
#include "model/proyecto/medidas.hpp"
#include "orm/model.hpp"

namespace catalog {
namespace {

// The set of its own a template is built in, on the state's auxiliary project. The set points to
// the project one way: the project's list of sets does not hold it, so that nothing the project does
// with its sets (exports, ratings, descriptions) meets a template.
model::ConjuntoMedidaMejora* conjuntoPlantilla(const std::string& nombreSolucion) {
  auto* conjunto = orm::make<model::ConjuntoMedidaMejora>(
      {orm::arg(model::ConjuntoMedidaMejora::nombre, core::Value("Conjunto - " + nombreSolucion))});
  if (model::Proyecto* proyecto = addon::estado().proyectoAuxiliar) {
    conjunto->set(model::ConjuntoMedidaMejora::proyecto, proyecto);
    core::List& conjuntos = *proyecto->relatedList(model::Proyecto::conjuntos);
    std::erase_if(conjuntos, [conjunto](const core::Value& v) { return v.isRecord() && v.record() == conjunto; });
  }
  return conjunto;
}

// The frames that list each window solution, in the order of the state's frames, each once: built
// once per read of the templates, so that a template's frames are not looked for among all of them.
class MarcosPorSolucion {
 public:
  explicit MarcosPorSolucion(const std::vector<std::shared_ptr<addon::ProductoMarco>>& marcos) {
    std::unordered_set<std::pair<core::Value, const addon::ProductoMarco*>, ParHash> puestos;
    for (const std::shared_ptr<addon::ProductoMarco>& marco : marcos) {
      if (!marco) continue;
      for (const core::Value& solucion : marco->soluciones) {
        if (puestos.emplace(solucion, marco.get()).second) porSolucion_[solucion].push_back(marco);
      }
    }
  }
  std::vector<std::shared_ptr<addon::ProductoMarco>> de(const core::Value& idSolucion) const {
    const auto it = porSolucion_.find(idSolucion);
    return it == porSolucion_.end() ? std::vector<std::shared_ptr<addon::ProductoMarco>>{} : it->second;
  }

 private:
  struct ParHash {
    std::size_t operator()(const std::pair<core::Value, const addon::ProductoMarco*>& p) const {
      return core::ValueHash{}(p.first) ^ (std::hash<const void*>{}(p.second) * 31);
    }
  };
  std::unordered_map<core::Value, std::vector<std::shared_ptr<addon::ProductoMarco>>, core::ValueHash> porSolucion_;
};

// One window solution of each type is offered: when the catalogue has more, the one taken and those
// left out are named once for the type (the first few of them, then how many more).
void avisarSolucionesRepetidas(addon::TipoSolucion tipo, const std::vector<core::Value>& ids) {
  if (ids.size() < 2) return;
  constexpr std::size_t kNombradas = 10;
  std::string fuera;
  for (std::size_t i = 0; i + 1 < ids.size() && i < kNombradas; ++i) fuera += (i ? ", " : "") + core::toText(ids[i]);
  if (ids.size() - 1 > kNombradas) fuera += " y " + std::to_string(ids.size() - 1 - kNombradas) + " más";
  registro().warn(
      "La tabla «Norvane_SolucionHueco» del catálogo tiene {} soluciones del tipo «{}»: se toma la {}, la de ID "
      "mayor, y {} {}",
      ids.size(), orm::choiceText(tipo), core::toText(ids.back()),
      ids.size() == 2 ? "se deja fuera la" : "se dejan fuera las", fuera);
}

// A solution's service life as the measure's service life holds it, a real number of years: the
// column's whole number (40) would show and be handed on as "40" where every measure read back
// from the host shows "40.0". Anything else stays as the column gives it, for the steps to refuse.
core::Value vidaUtilDe(const FilaCatalogo& fila) {
  const core::Value& v = fila.at("vidaUtil");
  return v.isInt() ? core::Value(v.asReal()) : v;
}

}  // namespace

std::optional<addon::TipoSolucion> LectorCatalogo::tipoDeSolucion(const FilaCatalogo& fila) const {
  const core::Value& tipo = fila.at("tipo");
  const auto& tipos = addon::estado().listadoTipoSoluciones;
  if (const auto it = tipo.isInt() ? tipos.find(tipo.asInt()) : tipos.end(); it != tipos.end()) return it->second.tipo;
  if (tipo.isInt()) {
    for (const FilaCatalogo& t : filasDe("Norvane_TipoSolucion", "ID", tipo)) {
      if (t.at("proveedor") != addon::estado().idProveedor) continue;
      const std::string texto = textoDe(t, "tipo");
      if (orm::choiceOf<addon::TipoSolucion>(texto)) continue;
      registro().warn(
          "La solución {} de la tabla «{}» del catálogo es del tipo «{}», que el complemento no conoce: "
          "se deja fuera",
          core::toText(fila.at("ID")), fila.tabla(), texto);
      return std::nullopt;
    }
  }
  throw core::FileError("La solución " + core::toText(fila.at("ID")) + " de la tabla «" + fila.tabla() +
                        "» del catálogo es de un tipo que el catálogo no tiene: " + core::toRepr(tipo));
}

std::map<std::int64_t, addon::FilaTipoSolucion> LectorCatalogo::catalogreaderTipoSolucion() const {
  std::map<std::int64_t, addon::FilaTipoSolucion> tipos;
  for (const FilaCatalogo& fila : filasDe("Norvane_TipoSolucion", "proveedor", addon::estado().idProveedor)) {
    const core::Value& id = fila.at("ID");
    if (!id.isInt()) {
      throw core::FileError("La columna «ID» de la tabla «Norvane_TipoSolucion» del catálogo no guarda un número entero: «" +
                            core::toText(id) + "»");
    }
    const std::string texto = textoDe(fila, "tipo");
    const std::optional<addon::TipoSolucion> tipo = orm::choiceOf<addon::TipoSolucion>(texto);
    if (!tipo) {
      // A type of a later catalogue than the add-on: no step could offer its solutions.
      registro().warn(
          "El tipo de solución {} del catálogo es «{}», que el complemento no conoce: se deja fuera con sus "
          "soluciones",
          id.asInt(), texto);
      continue;
    }
    tipos[id.asInt()] = {.nombre = textoIdioma(fila, "nombre"), .icono = textoDe(fila, "icono"), .tipo = *tipo};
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

std::map<addon::TipoSolucion, addon::MedidaFabricante*> LectorCatalogo::catalogreaderSolucionesAislamiento() const {
  addon::declareMedidasFabricante();
  std::map<addon::TipoSolucion, addon::MedidaFabricante*> soluciones;
  for (const FilaCatalogo& fila : filasDe("Norvane_SolucionAislamiento", "proveedor", addon::estado().idProveedor)) {
    const core::Value& id = fila.at("ID");
    std::vector<std::string> ventajas = catalogreaderVentajasSolucion(id);
    const std::array<core::Value, 7> puentes = nuevosPuentesTermicos(fila);
    const std::string nombre = textoIdioma(fila, "nombre");
    const std::optional<addon::TipoSolucion> tipo = tipoDeSolucion(fila);
    if (!tipo) continue;
    addon::MedidaFabricante& plantilla = addon::nuevaMedidaMejoraAislamientoFabricante({
        .conjunto = conjuntoPlantilla(nombre),
        .nombre = nombre,
        .nombreMMFinal = textoIdioma(fila, "nombreMMFinal"),
        .tipoSolucion = std::string(orm::choiceText(*tipo)),
        .descripcion = textoIdioma(fila, "descripcion"),
        .ventajas = std::move(ventajas),
        .costeUnitario = fila.at("costeUnitario"),
        .vidaUtil = vidaUtilDe(fila),
        .imagen = fila.at("imagen"),
        .porExterior = fila.at("porExterior"),
        .url = fila.at("url"),
        .nuevosPT = puentes,
        .aislaFachada = fila.at("aislaFachada"),
        .aislaCubierta = fila.at("aislaCubierta"),
        .aislaSuelo = fila.at("aislaSuelo"),
        .aislaVertical = fila.at("aislaVertical"),
        .aislaHorizontalSuperior = fila.at("aislaHorizontalSuperior"),
        .aislaHorizontalInferior = fila.at("aislaHorizontalInferior"),
        .id = id,
    });
    soluciones[*tipo] = &plantilla;
  }
  return soluciones;
}

std::map<addon::TipoSolucion, addon::MedidaFabricante*> LectorCatalogo::catalogreaderSolucionesHuecos() const {
  addon::declareMedidasFabricante();
  const addon::EstadoComplemento& e = addon::estado();
  // The glasses and the prices are the same for every template of the load: one list of each,
  // which every template holds.
  const addon::ListaRegistros<addon::ProductoVidrio> vidriosResidencial(e.listadoVidriosResidencial);
  const addon::ListaRegistros<addon::ProductoVidrio> vidriosTerciario(e.listadoVidriosTerciario);
  const addon::ListaRegistros<addon::PrecioSolucionHueco> precios(e.listadoPreciosSolucionesHuecos);
  const MarcosPorSolucion marcosPorSolucion(e.listadoMarcos);
  std::map<addon::TipoSolucion, addon::MedidaFabricante*> soluciones;
  // The solutions of each type in the order read: the last is the one taken.
  std::map<addon::TipoSolucion, std::vector<core::Value>> idsDeTipo;
  for (const FilaCatalogo& fila : filasProveedorOrdenadas("Norvane_SolucionHueco")) {
    const core::Value& id = fila.at("ID");
    std::vector<std::string> ventajas = catalogreaderVentajasSolucion(id);
    const std::optional<addon::TipoSolucion> tipo = tipoDeSolucion(fila);
    if (!tipo) continue;
    const std::string nombre = textoIdioma(fila, "nombre");
    addon::MedidaFabricante& plantilla = addon::nuevaMedidaMejoraHuecoFabricante({
        .conjunto = conjuntoPlantilla(nombre),
        .nombre = nombre,
        .descripcion = textoIdioma(fila, "descripcion"),
        .descripcionResumen = textoIdioma(fila, "descripcionResumen"),
        .tipoSolucion = std::string(orm::choiceText(*tipo)),
        .ventajas = std::move(ventajas),
        .costeUnitario = fila.at("costeUnitario"),
        .vidaUtil = vidaUtilDe(fila),
        .imagen = fila.at("imagen"),
        .url = fila.at("url"),
        .listadoVidrios = addon::hechos(*tipo).terciario ? vidriosTerciario : vidriosResidencial,
        .listadoMarcos = marcosPorSolucion.de(id),
        .listadoPreciosSolucionesHuecos = precios,
    });
    idsDeTipo[*tipo].push_back(id);
    soluciones[*tipo] = &plantilla;
  }
  for (const auto& [tipo, ids] : idsDeTipo) avisarSolucionesRepetidas(tipo, ids);
  return soluciones;
}

std::optional<std::int64_t> getIDTipoSolucionSegunNombre(std::string_view nombreTipoSolucion) {
  const std::optional<addon::TipoSolucion> buscado = orm::choiceOf<addon::TipoSolucion>(nombreTipoSolucion);
  for (const auto& [id, tipo] : addon::estado().listadoTipoSoluciones) {
    if (tipo.tipo == buscado) return id;
  }
  return std::nullopt;
}

}  // namespace catalog
