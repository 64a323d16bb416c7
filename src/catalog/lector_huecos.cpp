// The catalogue reader's glazing readers: selection rules, glasses, frames, airtightness classes and
// the prices of glass and frame pairs.
#include <algorithm>
#include <unordered_map>

#include "addon/estado.hpp"
#include "catalog/columnas.hpp"
#include "catalog/lector.hpp"
#include "catalog/registro.hpp"
#include "core/errors.hpp"
#include "core/numtext.hpp"

namespace catalog {
namespace {

// Turns the supplier's rows of the glazing tables into shared records, one reader per table, in
// the order filasProveedorOrdenadas gives. The readers hand their lists back and store nothing in
// the add-on's state, yet vidriosDe reads that state: the rule lists and the icon list must be in
// place before the glasses are read, or no rule row finds its rule. Glasses are the same for both
// programs except for their rules, so one program's list can be built from the other's. Frames
// carry solution IDs, and prices carry glass and frame IDs, as plain values rather than pointers.
constexpr std::string_view kReglasResidencial = "Norvane_Relacion_VidrioCaracteristicasSeleccionResidencial";
constexpr std::string_view kReglasTerciario = "Norvane_Relacion_VidrioCaracteristicasSeleccionTerciario";

// What both rule classes take from their row alike.
void leerRegla(const FilaCatalogo& fila, addon::CaracteristicasSeleccionVidrio& r) {
  r.id = fila.at("ID");
  r.zonaClimatica = fila.at("zonaClimatica");
  r.orientacion = fila.at("orientacion");
  r.esPremium = fila.at("esPremium");
}

// The program's shared rules by ID, the first of an ID kept: built once per read of the glasses, so
// that finding a glass's rules does not walk the whole list for each of its rows.
using IndiceReglas = std::unordered_map<core::Value, addon::ReglaVidrioPtr, core::ValueHash>;
// A template because the two programs' lists hold different rule classes; each pointer converts to
// ReglaVidrioPtr as it enters the index.
template <class Regla>
IndiceReglas indiceReglas(const std::vector<std::shared_ptr<Regla>>& listado) {
  IndiceReglas indice;
  indice.reserve(listado.size());
  for (const auto& r : listado) {
    // emplace leaves a key already present as it is, which is what keeps the first rule of a
    // repeated ID; an assignment would keep the last. Null entries and IDs that are neither number
    // nor text are left out, and reglasDe skips such IDs in the same way.
    if (r && (r->id.isNumber() || r->id.isText())) indice.emplace(r->id, r);
  }
  return indice;
}

// The rules of one glass: each rule row's ID looked up in the program's shared list (the record
// itself); a row naming no rule there (another supplier's) adds nothing.
std::vector<addon::ReglaVidrioPtr> reglasDe(const std::vector<FilaCatalogo>& filas, const IndiceReglas& indice) {
  std::vector<addon::ReglaVidrioPtr> reglas;
  for (const FilaCatalogo& fila : filas) {
    const core::Value& id = fila.at("ID");
    if (!id.isNumber() && !id.isText()) continue;
    // The rules keep the order of the relation's rows, and a rule named by two rows is added
    // twice.
    if (const auto it = indice.find(id); it != indice.end()) reglas.push_back(it->second);
  }
  return reglas;
}

// The glazing solutions a frame's `solucion` text lists: brackets removed, pieces split at commas,
// each a whole number. A list of none (null too) is logged; the load goes on.
std::vector<core::Value> solucionesDeMarco(const FilaCatalogo& fila) {
  const std::string texto = textoDe(fila, "solucion");
  std::string resto;
  for (char c : texto) {
    // Brackets go wherever they stand, not just at the ends: "[3,5]" and "[3],[5]" both become
    // "3,5".
    if (c != '[' && c != ']') resto += c;
  }
  std::vector<core::Value> soluciones;
  // This test has to come before the split: the loop below takes at least one piece, so "[]" would
  // hand parseInt an empty text instead of giving an empty list.
  if (resto.find_first_not_of(" \t\r\n\f\v") == std::string::npos) {
    registro().warn("El marco {} del catálogo no figura en ninguna solución (su «solucion» es «{}»)",
                    core::toText(fila.at("ID")), texto);
    return soluciones;
  }
  std::size_t inicio = 0;
  while (true) {
    const std::size_t coma = resto.find(',', inicio);
    // For "3,5" the first turn finds the comma at 1, takes "3" and moves inicio to 2; the second
    // finds no comma, takes "5" and ends. A comma at the end gives one more piece, an empty one,
    // which goes to parseInt like the rest.
    const std::string pieza = resto.substr(inicio, coma == std::string::npos ? std::string::npos : coma - inicio);
    const std::optional<std::int64_t> n = core::num::parseInt(pieza);
    if (!n) {
      // Unlike an empty list, this is not caught here or in catalogreaderMarcos, so one bad piece
      // stops the reading of all the frames.
      throw core::FileError("La lista de soluciones «" + texto + "» del marco " + core::toText(fila.at("ID")) +
                            " de la tabla «" + fila.tabla() + "» del catálogo no es una lista de números enteros");
    }
    soluciones.emplace_back(*n);
    if (coma == std::string::npos) break;
    inicio = coma + 1;
  }
  return soluciones;
}

}  // namespace

// Glasses do not get their rules from this result directly: vidriosDe looks them up in the state's
// residential list, by the IDs set here.
std::vector<std::shared_ptr<addon::CaracteristicasSeleccionVidrioResidencial>>
LectorCatalogo::catalogreaderCaracteristicasSeleccionVidriosResidencial() const {
  std::vector<std::shared_ptr<addon::CaracteristicasSeleccionVidrioResidencial>> reglas;
  for (const FilaCatalogo& fila : filasProveedorOrdenadas(kReglasResidencial)) {
    auto r = std::make_shared<addon::CaracteristicasSeleccionVidrioResidencial>();
    leerRegla(fila, *r);
    r->superficieMinima = numeroDe(fila, "superficieMin");
    r->superficieMaxima = numeroDe(fila, "superficieMax");
    reglas.push_back(std::move(r));
  }
  return reglas;
}

// Works as the residential reader does, but the bounds of these rules are percentages instead of
// surfaces.
std::vector<std::shared_ptr<addon::CaracteristicasSeleccionVidrioTerciario>>
LectorCatalogo::catalogreaderCaracteristicasSeleccionVidriosTerciario() const {
  std::vector<std::shared_ptr<addon::CaracteristicasSeleccionVidrioTerciario>> reglas;
  for (const FilaCatalogo& fila : filasProveedorOrdenadas(kReglasTerciario)) {
    auto r = std::make_shared<addon::CaracteristicasSeleccionVidrioTerciario>();
    leerRegla(fila, *r);
    r->porcentajeMinimo = numeroDe(fila, "porcentajeMin");
    r->porcentajeMaximo = numeroDe(fila, "porcentajeMax");
    reglas.push_back(std::move(r));
  }
  return reglas;
}

// Passes no list of the other program, so each glass is filled from its own row, with one query
// for its rules and another for its icons.
std::vector<std::shared_ptr<addon::ProductoVidrio>> LectorCatalogo::catalogreaderVidrios(std::string_view programa) const {
  return vidriosDe(filasProveedorOrdenadas("Norvane_Vidrio"), programa);
}

std::vector<std::shared_ptr<addon::ProductoVidrio>> LectorCatalogo::vidriosDe(
    const std::vector<FilaCatalogo>& filas, std::string_view programa,
    const std::vector<std::shared_ptr<addon::ProductoVidrio>>* deOtroPrograma) const {
  const addon::EstadoComplemento& e = addon::estado();
  // Only the exact text "Residencial" selects the residential rules; any other value takes the
  // tertiary ones, both for the index and for the relation table queried below.
  const bool residencial = programa == "Residencial";
  const IndiceReglas indice = residencial ? indiceReglas(e.listadoCaracteristicasSeleccionVidriosResidencial)
                                          : indiceReglas(e.listadoCaracteristicasSeleccionVidriosTerciario);
  // Glasses and rows are paired by position, the k-th with the k-th. The sizes are all that is
  // compared here, so the caller must pass the very rows the other list was built from, in the
  // same order.
  if (deOtroPrograma && deOtroPrograma->size() != filas.size()) {
    throw core::InternalError("catalog::LectorCatalogo::vidriosDe: the other program's glasses are not of these rows");
  }
  std::vector<std::shared_ptr<addon::ProductoVidrio>> vidrios;
  for (std::size_t k = 0; k < filas.size(); ++k) {
    const FilaCatalogo& fila = filas[k];
    const core::Value& id = fila.at("ID");
    const std::vector<FilaCatalogo> filasReglas = filasDe(residencial ? kReglasResidencial : kReglasTerciario, "vidrio", id);
    // A copy, not the same pointer: the rules are replaced on the next line, and the other
    // program's glass must keep its own.
    auto v = deOtroPrograma ? std::make_shared<addon::ProductoVidrio>(*(*deOtroPrograma)[k])
                            : std::make_shared<addon::ProductoVidrio>();
    v->listadoSeleccionSegunCaracteristicas = reglasDe(filasReglas, indice);
    // The remaining fields do not depend on the program, so the copied values stand and the icon
    // query is not repeated.
    if (deOtroPrograma) {
      vidrios.push_back(std::move(v));
      continue;
    }
    const std::vector<FilaCatalogo> filasIconos = filasDe("Norvane_Relacion_IconoVidrio", "vidrio", id);
    v->nombre = textoIdioma(fila, "nombre");
    v->nombreSinTraducir = textoDe(fila, "nombre");
    v->nombreCatalan = gemeloCatalan(fila, "nombre");
    v->nombreCompleto = textoIdioma(fila, "nombreCompleto");
    v->memoria = textoIdioma(fila, "descripcion");
    v->aspecto = textoIdioma(fila, "aspecto");
    v->url = textoDe(fila, "url");
    v->U = numeroCatalogoDe(fila, "U");
    v->FS = numeroCatalogoDe(fila, "FS");
    v->imagen = textoDe(fila, "imagen");
    v->id = id;
    v->iconos = iconosDe(filasIconos, e.listadoIconos);
    vidrios.push_back(std::move(v));
  }
  return vidrios;
}

std::vector<std::shared_ptr<addon::ProductoMarco>> LectorCatalogo::catalogreaderMarcos() const {
  std::vector<std::shared_ptr<addon::ProductoMarco>> marcos;
  for (const FilaCatalogo& fila : filasProveedorOrdenadas("Norvane_Marco")) {
    auto m = std::make_shared<addon::ProductoMarco>();
    // Read first, so a frame whose list is malformed throws before any of its other columns is
    // read.
    m->soluciones = solucionesDeMarco(fila);
    m->nombre = textoIdioma(fila, "nombre");
    m->nombreSinTraducir = textoDe(fila, "nombre");
    m->nombreCatalan = gemeloCatalan(fila, "nombre");
    m->memoria = textoIdioma(fila, "descripcion");
    m->url = textoDe(fila, "url");
    m->U = numeroCatalogoDe(fila, "U");
    m->porcentaje = numeroOpcionalDe(fila, "porcentaje");
    m->imagen = textoDe(fila, "imagen");
    m->id = fila.at("ID");
    marcos.push_back(std::move(m));
  }
  return marcos;
}

std::vector<std::shared_ptr<addon::CalidadHueco>> LectorCatalogo::catalogreaderCalidadHuecos() const {
  std::vector<std::shared_ptr<addon::CalidadHueco>> calidades;
  for (const FilaCatalogo& fila : filasProveedorOrdenadas("Norvane_CalidadHueco")) {
    auto c = std::make_shared<addon::CalidadHueco>();
    // The three names come from the column "calidad"; this record takes no ID from its row.
    c->nombre = textoIdioma(fila, "calidad");
    c->nombreSinTraducir = textoDe(fila, "calidad");
    c->nombreCatalan = gemeloCatalan(fila, "calidad");
    c->permeabilidad = numeroDe(fila, "permeabilidad");
    calidades.push_back(std::move(c));
  }
  return calidades;
}

std::vector<std::shared_ptr<addon::PrecioSolucionHueco>> LectorCatalogo::leerPreciosSolucionHueco() const {
  std::vector<std::shared_ptr<addon::PrecioSolucionHueco>> precios;
  for (const FilaCatalogo& fila : filasProveedorOrdenadas("Norvane_Relacion_PrecioVidrioMarco")) {
    auto p = std::make_shared<addon::PrecioSolucionHueco>();
    // Both IDs are kept as the row gives them and are not looked up among the glasses or frames,
    // so a price for a pair that was not loaded is still returned.
    p->idVidrio = fila.at("vidrio");
    p->idMarco = fila.at("marco");
    p->costeUnitario = numeroDe(fila, "costeUnitario");
    precios.push_back(std::move(p));
  }
  return precios;
}

}  // namespace catalog
