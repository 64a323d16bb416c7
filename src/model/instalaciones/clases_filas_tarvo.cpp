// The record class each host installation row stands for, by the host's own import rules.
#include "model/instalaciones/clases_filas_tarvo.hpp"

#include <initializer_list>
#include <optional>
#include <span>
#include <string>

#include "core/errors.hpp"
#include "model/instalaciones/contribuciones.hpp"
#include "model/instalaciones/equipos_terciario.hpp"
#include "model/instalaciones/generadores.hpp"
#include "model/instalaciones/iluminacion.hpp"
#include "model/instalaciones/instalaciones.hpp"
#include "model/proyecto/filas_tarvo.hpp"
#include "tarvo/host.hpp"

namespace model::clasesFila {
namespace {

// A host cell as the text it says; nullopt for a cell that is no text (it matches no text).
std::optional<std::string> texto(const core::Value& celda) {
  if (!celda.isText() && !celda.isBytes()) return std::nullopt;
  return core::hostText(celda);
}

// --- generators ---

constexpr const char* kModoConocido = "Conocido (Ensayado/justificado)";
constexpr const char* kModoEstimado = "Estimado según Instalación";
constexpr const char* kModoCurva = "Estimado según curva de rendimiento";

enum class Combustible { Cualquiera, NoElectricidad, Electricidad };

// One line of the table: the types it stands for (empty: any type the lines before left), what it
// asks of the fuel and of the mode (null: any), and its class (null: no class reads the row).
struct LineaGenerador {
  std::initializer_list<TipoGenerador> tipos;
  Combustible combustible;
  const char* modo;
  const orm::ClassInfo& (*clase)();
};

using TG = TipoGenerador;
constexpr std::initializer_list<TG> kCalderas = {TG::CalderaEstandar, TG::CalderaCondensacion,
                                                 TG::CalderaBajaTemperatura};
// Chillers of both kinds become heat pumps.
constexpr std::initializer_list<TG> kBombas = {TG::BombaDeCalor, TG::BombaDeCalorCaudalVariable, TG::MaquinaFrigorifica,
                                               TG::MaquinaFrigorificaCaudalVariable};

constexpr LineaGenerador kLineasGenerador[] = {
    {kCalderas, Combustible::NoElectricidad, kModoConocido, &orm::info<CalderaConocida>},
    {kCalderas, Combustible::NoElectricidad, kModoEstimado, &orm::info<CalderaEstimada>},
    {kCalderas, Combustible::NoElectricidad, kModoCurva, &orm::info<CalderaEstimadaPorCurva>},
    // a fuel boiler of another mode is never tried against the electric boilers
    {kCalderas, Combustible::NoElectricidad, nullptr, nullptr},
    {kCalderas, Combustible::Electricidad, kModoConocido, &orm::info<CalderaElectricaConocida>},
    {kCalderas, Combustible::Electricidad, nullptr, &orm::info<CalderaElectricaEstimada>},
    {{TG::EfectoJoule}, Combustible::Cualquiera, kModoConocido, &orm::info<EfectoJouleConocida>},
    {{TG::EfectoJoule}, Combustible::Cualquiera, nullptr, &orm::info<EfectoJouleEstimada>},
    {{TG::RendimientoConstante}, Combustible::Cualquiera, nullptr, &orm::info<EquipoRendimientoConstante>},
    {kBombas, Combustible::Cualquiera, kModoConocido, &orm::info<BombaDeCalorConocida>},
    {kBombas, Combustible::Cualquiera, kModoEstimado, &orm::info<BombaDeCalorEstimada>},
    {kBombas, Combustible::Cualquiera, kModoCurva, &orm::info<BombaDeCalorEstimadaPorCurva>},
    {kBombas, Combustible::Cualquiera, nullptr, nullptr},
    {{}, Combustible::Cualquiera, nullptr, nullptr},
};

constexpr std::size_t kPosicionTipo = 3, kPosicionCombustible = 4, kPosicionModo = 6, kPosicionModoIluminacion = 8;

// --- fans, pumps and cooling towers ---

// A kind's rule: its two type texts, and for each the mode list consulted with the class (by mode
// index of EquipoElectricoGranTerciario::kModos) of each mode text, first that fits.
struct ModoDeLista {
  const char* texto;
  std::size_t modo;  // index into TipoEquipoTerciario::clases
};
constexpr std::size_t kConocido = 0, kEstimado = 1, kEscalones = 2, kCurva = 3;
constexpr ModoDeLista kModosCaudalConstante[] = {{kModoConocido, kConocido}, {"Estimado", kEstimado}};
constexpr ModoDeLista kModosCaudalVariable[] = {
    {kModoConocido, kConocido}, {"Estimado por escalones", kEscalones}, {"Estimado por curva", kCurva}};

struct ReglaEquipo {
  const TipoEquipoTerciario* tipo;
  const char* listaTipos;  // the host's name of the kind's type list (its constant text is the kind's own)
  const char* tipoVariable;
};
const ReglaEquipo kReglasEquipo[] = {
    {&kTipoVentilador, "listadoOpcionesVentiladores", "Ventilador de varias velocidades"},
    {&kTipoBomba, "listadoOpcionesBombas", "Bomba de varias velocidades"},
    {&kTipoTorre, "listadoOpcionesTorreDeRefrigeracion", "Torre de refrigeración: velocidad variable"},
};

// The position of the first entry of a host list whose first element is the text. A list without it
// is a FileError naming the list and the text.
std::size_t posicion(const core::Value& lista, std::string_view nombreLista, std::string_view textoBuscado) {
  if (lista.isList() || lista.isTuple()) {
    const core::List& entradas = lista.items();
    for (std::size_t k = 0; k < entradas.size(); ++k) {
      const core::Value& e = entradas[k];
      if ((e.isList() || e.isTuple()) && !e.items().empty() && texto(e.items()[0]) == textoBuscado) return k;
    }
  }
  throw core::FileError("La lista de opciones de Tarvo «" + std::string(nombreLista) + "» no tiene la opción «" +
                        std::string(textoBuscado) + "»");
}

// Whether a row's cell holds that position: a number equal to it.
bool esPosicion(const core::Value& celda, std::size_t k) {
  if (celda.isInt()) return celda.asInt() >= 0 && static_cast<std::size_t>(celda.asInt()) == k;
  if (celda.isReal()) return celda.asReal() == static_cast<double>(k);
  return false;
}

const orm::ClassInfo* claseDeModo(const TipoEquipoTerciario& t, const core::Value& celdaModo, const core::Value& lista,
                                  std::string_view nombreLista, std::span<const ModoDeLista> modos) {
  for (const ModoDeLista& m : modos)
    if (esPosicion(celdaModo, posicion(lista, nombreLista, m.texto))) return &t.clases[m.modo]();
  return nullptr;
}

}  // namespace

const orm::ClassInfo* generador(const core::Value& fila) {
  const core::List& c = filas::celdas(fila, kFilaGenerador);
  const std::optional<std::string> tipoTexto = texto(filas::celda(c, kPosicionTipo, kFilaGenerador, "tipo"));
  const std::optional<TG> tipo = tipoTexto ? orm::choiceOf<TG>(*tipoTexto) : std::nullopt;
  for (const LineaGenerador& l : kLineasGenerador) {
    bool tipoValido = l.tipos.size() == 0;
    for (TG x : l.tipos) tipoValido = tipoValido || tipo == x;
    if (!tipoValido) continue;
    if (l.combustible != Combustible::Cualquiera) {
      const bool electrico = orm::storedChoice<tarvo::Combustible>(filas::celda(
                                 c, kPosicionCombustible, kFilaGenerador, "combustible")) == tarvo::Combustible::Electricidad;
      if (electrico != (l.combustible == Combustible::Electricidad)) continue;
    }
    if (l.modo && texto(filas::celda(c, kPosicionModo, kFilaGenerador, "modo de definición")) != l.modo) continue;
    return l.clase ? &l.clase() : nullptr;
  }
  return nullptr;
}

std::optional<std::string> tipoGeneradorAjeno(const core::Value& fila) {
  const core::Value& celda = filas::celda(filas::celdas(fila, kFilaGenerador), kPosicionTipo, kFilaGenerador, "tipo");
  const std::optional<std::string> tipoTexto = texto(celda);
  if (tipoTexto && orm::choiceOf<TG>(*tipoTexto)) return std::nullopt;
  return "El tipo de generador «" + (tipoTexto ? *tipoTexto : core::toRepr(celda)) + "» no es ninguno de los de Tarvo";
}

const orm::ClassInfo* iluminacion(const core::Value& fila) {
  const core::List& c = filas::celdas(fila, kFilaIluminacion);
  const std::optional<std::string> modo =
      texto(filas::celda(c, kPosicionModoIluminacion, kFilaIluminacion, "modo de definición"));
  if (modo == "Conocido(ensayado/justificado)") return &orm::info<IluminacionConocida>();
  if (modo == "Estimado") return &orm::info<IluminacionEstimada>();
  return nullptr;
}

const orm::ClassInfo* equipo(const TipoEquipoTerciario& t, const core::Value& fila) {
  const ReglaEquipo* regla = nullptr;
  for (const ReglaEquipo& r : kReglasEquipo)
    if (r.tipo == &t) regla = &r;
  if (!regla) throw core::InternalError("clasesFila::equipo: tipo de equipo sin regla «" + std::string(t.codigo) + "»");
  const core::List& c = filas::celdas(fila, t.nombreFila);
  const core::Value& celdaTipo = filas::celda(c, kPosicionTipo, t.nombreFila, "tipo");
  const tarvo::Listados& listados = tarvo::host().listados();
  constexpr std::string_view kConstante = "listadoOpcionesConsumoBombasOVentiladores";
  constexpr std::string_view kVariable = "listadoOpcionesConsumoBombasOVentiladoresCaudalVariable";
  const core::Value& tipos = listados.*t.tipos;
  if (esPosicion(celdaTipo, posicion(tipos, regla->listaTipos, t.tipoCaudalConstante)))
    return claseDeModo(t, filas::celda(c, kPosicionModo, t.nombreFila, "modo de definición"),
                       listados.listadoOpcionesConsumoBombasOVentiladores, kConstante, kModosCaudalConstante);
  if (esPosicion(celdaTipo, posicion(tipos, regla->listaTipos, regla->tipoVariable)))
    return claseDeModo(t, filas::celda(c, kPosicionModo, t.nombreFila, "modo de definición"),
                       listados.listadoOpcionesConsumoBombasOVentiladoresCaudalVariable, kVariable,
                       kModosCaudalVariable);
  return nullptr;
}

namespace {

template <class T>
const orm::ClassInfo* siempre(const core::Value&) {
  return &orm::info<T>();
}

template <const TipoEquipoTerciario& T>
const orm::ClassInfo* equipoDe(const core::Value& fila) {
  return equipo(T, fila);
}

}  // namespace

const std::array<ListaInstalaciones, kNumeroListasInstalaciones> kListasInstalaciones{{
    {"generadores de ACS", &generador, {.acs = true}, &tipoGeneradorAjeno},
    {"generadores de calefacción",
     &generador,
     {.cal = true},
     &tipoGeneradorAjeno},
    {"generadores de refrigeración",
     &generador,
     {.ref = true},
     &tipoGeneradorAjeno},
    {"generadores de calefacción y refrigeración",
     &generador,
     {.cal = true, .ref = true},
     &tipoGeneradorAjeno},
    {"generadores de ACS y calefacción",
     &generador,
     {.acs = true, .cal = true},
     &tipoGeneradorAjeno},
    {"generadores de ACS, calefacción y refrigeración",
     &generador,
     {.acs = true, .cal = true, .ref = true},
     &tipoGeneradorAjeno},
    {"contribuciones energéticas", &siempre<ContribucionEnergetica>, {}},
    {"iluminación", &iluminacion, {}},
    {"aire primario", &siempre<AirePrimario>, {}},
    {"ventiladores", &equipoDe<kTipoVentilador>, {}},
    {"bombas", &equipoDe<kTipoBomba>, {}},
    {"torres de refrigeración", &equipoDe<kTipoTorre>, {}},
}};

}  // namespace model::clasesFila
