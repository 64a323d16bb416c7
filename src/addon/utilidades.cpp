// The glazing offer per orientation and the checks of economic values, measure costs and set names.
#include "addon/utilidades.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "addon/estado.hpp"
#include "addon/medidas_fabricante.hpp"
#include "addon/traduccion.hpp"
#include "core/encoding.hpp"
#include "core/errors.hpp"
#include "core/numtext.hpp"
#include "model/proyecto/medidas.hpp"
#include "model/proyecto/proyecto.hpp"
#include "tarvo/grupo_medidas.hpp"

namespace addon {
namespace {

using core::Value;

// Returns a reference, not a copy, so `objeto` has to outlive the use of what comes back.
const Value& atributoHost(const Value& objeto, std::string_view nombre) { return objeto.object().get(nombre); }

const Value& datosIniciales() { return atributoHost(estado().objDatosEdificioOriginal, "datosIniciales"); }

// Both glazing queries end here. A null selection is an internal error and not an empty offer, so
// a screen has to put the measure in the state before it asks for glasses.
MedidaFabricante& medidaEditada() {
  MedidaFabricante* m = estado().medidaSeleccionada;
  if (!m) throw core::InternalError("addon::getListadoVidrios: no hay medida seleccionada en el estado del complemento");
  return *m;
}

// The orientations of the set being edited, skylights left out.
Value orientacionesSinLucernarios() {
  // The set is needed only for "Todas", so a query for a single orientation works without one in
  // the state. The order of getListadoOrientacionesHuecosEdificio is kept, and a set whose
  // openings are all skylights gives an empty list.
  const model::ConjuntoMedidaMejora* conjunto = estado().conjunto;
  if (!conjunto) throw core::InternalError("addon::getListadoVidrios: no hay conjunto en el estado del complemento");
  Value lista = Value::makeList();
  for (const std::string& o : getListadoOrientacionesHuecosEdificio(*conjunto)) {
    if (o != "Lucernarios") lista.list().emplace_back(o);
  }
  return lista;
}

// A value of the host read as a number: a number, or a text with a point or a decimal comma.
std::optional<double> numero(const Value& v) {
  // A boolean is turned away here and, being neither text nor bytes, ends as "no number" on the
  // next line, so a true value does not pass as 1.
  if (v.isNumber() && !v.isBool()) return v.asReal();
  if (!v.isText() && !v.isBytes()) return std::nullopt;
  std::optional<double> d = core::num::parseDecimal(core::hostText(v));
  // A text that parses to infinity or NaN counts as no number, so the caller falls back to its
  // default or to the empty text.
  if (d && !std::isfinite(*d)) return std::nullopt;
  return d;
}

// The label is the Spanish catalogue key, translated only when the warning is written; the unit is
// printed as it stands.
struct PosicionEconomica {
  const char* etiqueta;
  const char* unidad;
};
// The index is the position in the host's list, so the order here must follow that list: index 3
// is "GLP", and indexes 8 and 9 are the two percentages. The size also bounds the positions that
// OnComprobarPreciosEnergia can fill with a default.
constexpr std::array<PosicionEconomica, 10> kPosiciones{{
    {traducible("Gas Natural"), "€/kWh"},
    {traducible("Gasóleo-C"), "€/kWh"},
    {traducible("Electricidad"), "€/kWh"},
    {traducible("GLP"), "€/kWh"},
    {traducible("Carbón"), "€/kWh"},
    {traducible("Biocarburante"), "€/kWh"},
    {traducible("Biomasa no densificada"), "€/kWh"},
    {traducible("Biomasa densificada"), "€/kWh"},
    {traducible("Incremento anual del precio de la energía"), "%"},
    {traducible("Tipo de interés o coste de oportunidad"), "%"},
}};

constexpr std::string_view kAvisoPrecios = traducible(
    "No se han definido todos los valores en la pestaña \"Datos económicos\" del \"Análisis económico\".\n\n"
    "Se van completar con los siguientes valores: %s\n\n"
    "Puede cambiar dichos valores en la pestaña \"Datos económicos\" del \"Análisis económico\".");

// The text form of a number; a whole default stays in plain digits, a text default as it is.
std::string formaTexto(const Value& v) {
  if (v.isReal()) return core::num::textoHost(v.asReal());
  return core::hostText(v);
}

}  // namespace

// The areas are added up before dividing, so large elements weigh more than small ones. Two walls
// of 40 and 60 gross and 30 and 45 net give (100 − 75) / 100 × 100 = 25 %.
double porcentajeHuecos(const Value& datos, std::string_view orientacion) {
  double bruta = 0.0, neta = 0.0;
  for (const Value& c : atributoHost(datos, "listadoCerramientos").items()) {
    const Value& o = atributoHost(c, "orientacion");
    const bool cuenta = o == Value(orientacion) || (orientacion == "Lucernarios" && o == Value("Techo"));
    if (!cuenta) continue;
    bruta += atributoHost(c, "superficieBruta").asReal();
    neta += atributoHost(c, "superficieNeta").asReal();
  }
  // Without this exit an orientation with no elements would compute 0 / 0 and put a NaN in the
  // selection.
  if (bruta == 0.0) return 0.0;
  return (bruta - neta) / bruta * 100.0;
}

std::vector<ProductoVidrio*> getListadoVidrios(std::string_view orientacion, bool esPremium) {
  const Value& datos = datosIniciales();
  const Value& zona = atributoHost(datos, "zonaHE1");
  const bool residencial = atributoHost(datos, "programa") == Value("Residencial");
  core::Dict seleccion;
  seleccion.set("zonaClimatica", zona);
  // "Todas" sends a list of orientations under a key of its own and no opening share, whatever the
  // building's program; a single orientation uses the key "orientacion".
  if (orientacion == "Todas") {
    seleccion.set("listadoOrientaciones", orientacionesSinLucernarios());
  } else {
    seleccion.set("orientacion", Value(orientacion));
    if (!residencial) seleccion.set("porcentajeHuecos", porcentajeHuecos(datos, orientacion));
  }
  seleccion.set("esPremium", esPremium);
  return medidaEditada().getListadoVidrios(seleccion);
}

// The program is not read here: an opening share goes with every single orientation, so the caller
// has to know that the building is tertiary. The appearance travels in a second dictionary, apart
// from the selection by zone and orientation.
std::vector<ProductoVidrio*> getListadoVidriosFiltradoPorAspecto(std::string_view orientacion, std::string_view aspecto) {
  const Value& datos = datosIniciales();
  core::Dict seleccion;
  seleccion.set("zonaClimatica", atributoHost(datos, "zonaHE1"));
  if (orientacion != "Todas") {
    seleccion.set("orientacion", Value(orientacion));
    seleccion.set("porcentajeHuecos", porcentajeHuecos(datos, orientacion));
  }
  core::Dict vidrio;
  vidrio.set("aspecto", Value(aspecto));
  return medidaEditada().getListadoVidrios(seleccion, vidrio);
}

// Null glasses and empty appearances are skipped. "Neutro", "Azul", "Neutro" gives the two choices
// "Azul" and "Neutro".
std::vector<std::pair<std::string, std::string>> getChoicesAspectoVidrio(const std::vector<ProductoVidrio*>& listadoVidrios) {
  std::vector<std::string> aspectos;
  for (const ProductoVidrio* v : listadoVidrios) {
    if (v && !v->aspecto.empty() && std::find(aspectos.begin(), aspectos.end(), v->aspecto) == aspectos.end())
      aspectos.push_back(v->aspecto);
  }
  // The catalogue's texts hold only what cp1252 can.
  std::stable_sort(aspectos.begin(), aspectos.end(), [](const std::string& a, const std::string& b) {
    // Characters outside cp1252 are dropped from the sort key only, not from the choice shown.
    // Texts whose keys become equal that way keep the order in which they were found, because the
    // sort is stable.
    return core::encodeCp1252(a, core::OnError::Ignore) < core::encodeCp1252(b, core::OnError::Ignore);
  });
  std::vector<std::pair<std::string, std::string>> opciones;
  for (const std::string& a : aspectos) opciones.emplace_back(a, a);
  return opciones;
}

ComprobacionPreciosEnergia OnComprobarPreciosEnergia(const std::vector<Value>& enTarvo, const std::vector<Value>& defecto,
                                                     Traductor traductor) {
  // The type of `traductor` picks the overload of `traducir` that takes a string_view. It is
  // called only when something was filled in, so a complete list can be checked before any
  // translation is loaded.
  if (!traductor) traductor = &traducir;
  ComprobacionPreciosEnergia r;
  std::array<bool, kPosiciones.size()> rellenado{};
  for (std::size_t i = 0; i < enTarvo.size(); ++i) {
    if (const std::optional<double> d = numero(enTarvo[i])) {
      r.valores.push_back(core::num::textoHost(*d));
      continue;
    }
    // This test must come before `rellenado[i]` and `defecto[i]` are touched: it keeps both
    // indexes in range here and in the loop that writes the warning. The message counts from 1, so
    // index 10 is reported as value 11.
    if (i >= kPosiciones.size() || i >= defecto.size()) {
      throw core::FileError("El valor económico " + std::to_string(i + 1) + " de Tarvo, «" + core::hostText(enTarvo[i]) +
                            "», no es un número y no hay valor por defecto que lo complete");
    }
    r.completos = false;
    rellenado[i] = true;
    r.valores.push_back(formaTexto(defecto[i]));
  }
  if (r.completos) return r;
  std::string lineas;
  // A set flag proves that `defecto[i]` exists. A default of 0.0602 for the first position gives a
  // new line, a tab and "Gas Natural = 0.0602 €/kWh", with the label translated.
  for (std::size_t i = 0; i < kPosiciones.size(); ++i) {
    if (!rellenado[i]) continue;
    lineas += "\n\t" + traductor(kPosiciones[i].etiqueta) + " = " + formaTexto(defecto[i]) + " " + kPosiciones[i].unidad;
  }
  r.aviso = core::Mensaje(kAvisoPrecios, {std::move(lineas)}).texto(traductor);
  return r;
}

std::array<Value, 3> OnGetCosteMedida(const Value& filas, const Value& nombreConjunto, const Value& nombreMM) {
  // Both sides must be text or bytes, so a null or numeric name matches no row. They are compared
  // once decoded, which lets a name held as bytes equal the same name held as text.
  auto mismo = [](const Value& celda, const Value& nombre) {
    return (celda.isText() || celda.isBytes()) && (nombre.isText() || nombre.isBytes()) &&
           core::hostText(celda) == core::hostText(nombre);
  };
  std::array<Value, 3> costes{"", "", ""};
  const core::List& tabla = filas.items();
  for (std::size_t i = 0; i < tabla.size(); ++i) {
    const Value& fila = tabla[i];
    // This check covers every row of the table, also those of other measures, while the six-cell
    // check below applies to matching rows only.
    if (!(fila.isList() || fila.isTuple()) || fila.items().size() < 2)
      throw core::FileError("La fila " + std::to_string(i + 1) +
                            " de la tabla de costes de Tarvo no tiene el nombre de su medida y de su conjunto");
    const core::List& celdas = fila.items();
    if (!mismo(celdas[0], nombreMM) || !mismo(celdas[1], nombreConjunto)) continue;
    if (celdas.size() < 6)
      throw core::FileError("La fila " + std::to_string(i + 1) + " de la tabla de costes de Tarvo tiene " +
                            std::to_string(celdas.size()) + " datos de los 6 que debe tener");
    // The later matching row wins.
    for (std::size_t k = 0; k < 3; ++k) {
      // Cell 2 is not read. A later matching row replaces all three costs, so a cell of it that is
      // no number also blanks the figure an earlier row gave.
      const std::optional<double> d = numero(celdas[3 + k]);
      costes[k] = d ? Value(*d) : Value("");
    }
  }
  return costes;
}

std::optional<std::string> OnComprobarNombresConjuntosMM(const std::vector<const model::ConjuntoMedidaMejora*>& conjuntos,
                                                         const Value& nombre) {
  for (const model::ConjuntoMedidaMejora* c : conjuntos) {
    // Null entries are skipped. The set being renamed must not be in the list, or its own
    // unchanged name would count as taken.
    if (c && c->value(model::ConjuntoMedidaMejora::nombre) == nombre) return "error";
  }
  return std::nullopt;
}

std::vector<std::string> nombresConjuntosConservados(const EstadoComplemento& e) {
  std::vector<std::string> r;
  if (!e.proyecto) return r;
  // Each group contributes both names, whether or not it is a whole-building one, unlike
  // conjuntosConservados, which picks the one to show. The result may therefore hold the same name
  // more than once.
  for (const std::string& grupo : e.proyecto->nombresGruposSinLeer()) {
    r.push_back(grupo);
    r.push_back(tarvo::nombreConjuntoEdificioCompleto(grupo));
  }
  r.insert(r.end(), e.entradasSinConjunto.begin(), e.entradasSinConjunto.end());
  return r;
}

std::vector<ConjuntoConservado> conjuntosConservados(const EstadoComplemento& e) {
  std::vector<ConjuntoConservado> r;
  if (!e.proyecto) return r;
  for (const model::Proyecto::GrupoSinLeer& g : e.proyecto->gruposSinLeerGuardados()) {
    // A stored group that is no object or has no name is left out of the list, so nombreDelGrupo
    // is called only on groups that carry one.
    if (!g.grupo.isObject() || !g.grupo.object().has(tarvo::atributosGrupo::kNombre)) continue;
    const std::string grupo = tarvo::nombreDelGrupo(g.grupo);
    r.push_back({g.edificioCompleto ? tarvo::nombreConjuntoEdificioCompleto(grupo) : grupo, grupo});
  }
  return r;
}

bool eliminarConjuntoConservado(EstadoComplemento& e, std::string_view grupo) {
  // Without a project the answer is false and nothing is changed.
  return e.proyecto && e.proyecto->olvidaGrupoSinLeer(grupo);
}

}  // namespace addon
