// Declarations of the boilers, heat pumps, Joule-effect equipment and electric boilers.
#include "model/generadores.hpp"

#include <limits>
#include <span>
#include <string>

#include "model/declarations.hpp"
#include "model/efecto_joule.hpp"
#include "model/filas_tarvo.hpp"
#include "model/funciones.hpp"
#include "model/instalaciones.hpp"
#include "model/proyecto.hpp"
#include "tarvo/host.hpp"

namespace model {
namespace {

using namespace orm;
using EG = EquipoGeneracion;

// A fuel-burning boiler never runs on electricity: electric boilers are a kind of their own.
Value combustiblesCaldera() {
  return Value::makeList(
      {"Gas Natural", "Gasóleo-C", "GLP", "Carbón", "Biocarburante", "Biomasa/Renovable", "BiomasaDens"});
}

Value soloElectricidad() { return Value::makeList({"Electricidad"}); }

// Source and sink of a heat pump; only the cooling calculation reads it.
Value tiposBombaDeCalor() { return Value::makeList({"Aire-Aire", "Aire-Agua", "Agua-Aire", "Agua-Agua"}); }

// The host's insulation states, as they stand when the class is declared.
Value estadosCaldera() { return firstItems(tarvo::host().listados().listadoOpcionesAislamientoCaldera); }

FloatField requeridoNoNegativo(const char* label, Value val = Value()) {
  return FloatField{.val = std::move(val), .verbose_name = label, .min = 0.0, .required = true};
}

// Curve coefficients take any real value, negative ones included.
FloatField coeficiente(const char* label) { return FloatField{.verbose_name = label, .required = true}; }

FloatField opcionalNoNegativo(const char* label) {
  return FloatField{.verbose_name = label, .min = 0.0, .required = false};
}

// A boiler of any mode is of one of the three boiler types, letter case included; the check
// replaces the field's own (and, for the known boiler, its base's constant-efficiency type check).
orm::Messages validadorTipoCaldera(const Model& caldera) {
  const Value tipo = caldera.value(EquipoGeneracion::tipo);
  const std::optional<TipoGenerador> t = choiceDe<TipoGenerador>(tipo);
  if (t == TipoGenerador::CalderaEstandar || t == TipoGenerador::CalderaCondensacion ||
      t == TipoGenerador::CalderaBajaTemperatura)
    return {};
  return {"El tipo de generador (" + core::hostText(tipo) + ") no está bien definido."};
}

// The maximum of a range may not fall below the record's minimum; a minimum without value leaves
// it without lower bound. The bound holds for this one check: the shared declaration stays as it is.
orm::Messages validadorMaximo(const EquipoGeneracion& r, const EquipoGeneracion::H::Real& maximo,
                              const EquipoGeneracion::H::Real& minimo) {
  return r.errores(maximo, {.min = r.get(minimo).value_or(-std::numeric_limits<double>::infinity())});
}

using CE = EquipoGeneracion;
using CC = EquipoGeneracion;
using BE = EquipoGeneracion;
using BC = EquipoGeneracion;

// The estimated modes' seasonal efficiencies, one computed value per service.
void rendimientosEstimados(ClassBuilder& b) {
  const EG::H::Computed<core::Value>* rendimientos[] = {&EG::rendEstACS, &EG::rendEstCal, &EG::rendEstRef};
  for (Servicio s : kServicios)
    b.computed(*rendimientos[static_cast<std::size_t>(s)],
               [s](const Model& r) { return static_cast<const EquipoGeneracion&>(r).valorRendEst(s); });
}

// A number in the host's plain text form (24.0, 0.3); texts (a fraction read back as it was) as
// they are.
Value textoPlano(const Value& v) { return v.isText() || v.isBytes() ? v : Value(core::toText(v)); }
const filas::Conversion kTextoPlano{nullptr, &textoPlano};
// Read as a number (the host's float()), written in plain text form.
Value numero(const Value& v) { return Value(flotante(v)); }
const filas::Conversion kNumeroTexto{&numero, &textoPlano};
// A host byte text as the text it stands for, so that it meets the declared choices.
const filas::Conversion kTextoHost{&convierteAUnicode, nullptr};

constexpr std::size_t kPosicionTipo = 3;
constexpr std::size_t kPosicionCola = 7;

const filas::Columna kTipo[] = {{kPosicionTipo, &EG::tipo, kTextoHost}};

// Estimated boiler: insulation state, combustion efficiency, mean load and power, then (index 4)
// seven flags the host keeps for itself and (index 5) the staging fractions.
const filas::Columna kColaEstimada[] = {{0, &CE::estadoCaldera, kTextoHost},
                                        {1, &CE::rendCombustion, kNumeroTexto},
                                        {2, &CE::Bcomb, kNumeroTexto},
                                        {3, &CE::potencia, kNumeroTexto}};
const filas::Columna kFracciones[] = {{0, &CE::fraccionPotenciaTotalAportada, kTextoPlano},
                                      {1, &CE::fraccionPotenciaEntra, kTextoPlano}};
constexpr std::size_t kPosicionFracciones = 5;

// Curve boiler: power, nominal efficiency and the part-load range, an empty text the host keeps
// for itself (index 4), then the three water temperatures and the four curve coefficients.
const filas::Columna kColaCurva[] = {{0, &CC::potencia, kNumeroTexto},
                                     {1, &CC::rendNominal, kNumeroTexto},
                                     {2, &CC::factorCargaParcialMinimo, kNumeroTexto},
                                     {3, &CC::factorCargaParcialMaximo, kNumeroTexto}};
const filas::Columna kTemperaturasCurva[] = {{0, &CC::temperaturaMinimaImpulsionAgua, kNumeroTexto},
                                             {1, &CC::temperaturaMaximaImpulsionAgua, kNumeroTexto},
                                             {2, &CC::temperaturaSalidaAgua, kNumeroTexto}};
const filas::Columna kCoeficientesCurva[] = {
    {0, &CC::c1, kNumeroTexto}, {1, &CC::c2, kNumeroTexto}, {2, &CC::c3, kNumeroTexto}, {3, &CC::c4, kNumeroTexto}};
constexpr std::size_t kPosicionTemperaturas = 5;
constexpr std::size_t kPosicionCoeficientes = 6;

std::string nombreCaldera(const EquipoGeneracion& caldera) { return "la caldera «" + instalaciones::nombreDe(caldera) + "»"; }

Value fila(const EquipoGeneracion& caldera) { return caldera.value(Instalacion::datosOriginalTarvo); }

// The tail of the stored row, after the generator type has been taken from it.
Value leerTipoYCola(EquipoGeneracion& caldera) {
  const Value row = fila(caldera);
  const std::string tipoFila = nombreCaldera(caldera);
  filas::leer(caldera, row, kTipo, tipoFila);
  return filas::celda(filas::celdas(row, tipoFila), kPosicionCola, tipoFila, "datos de la caldera");
}

// The element of a list cell of the tail, which must be there.
const Value& elemento(const Value& lista, std::size_t i, const std::string& tipoFila, std::string_view que) {
  return filas::celda(filas::celdas(lista, tipoFila), i, tipoFila, que);
}

// Reads the list at position `i` of a tail through its table. `que` names the list in the tail's
// messages and, after it the generator (`deGenerador`, "la caldera «X»"), in those of its cells.
void leerLista(EquipoGeneracion& r, const Value& cola, std::size_t i, const std::string& tipoFila, const std::string& que,
               const std::string& deGenerador, std::span<const filas::Columna> tabla) {
  filas::leer(r, elemento(cola, i, tipoFila, que), tabla, que + " de " + deGenerador);
}

}  // namespace

namespace generadores {

Value calculoPropiedadesTermicas(const EquipoGeneracion& generador, const orm::Kwargs& datosModo) {
  const Model& proyecto = instalaciones::padre(generador);
  orm::Kwargs argumentos{
      {"zonaHE1", proyecto.value(Proyecto::HE1)},
      {"programa", proyecto.value(Proyecto::programa)},
      // The use profile, not the project's own building type.
      {"tipoEdificio", proyecto.value(Proyecto::perfilDeUso)},
      {"tipoInstalacion", generador.tipoInstalacion()},
      {"modoDefinicion", generador.value(Instalacion::modoDefinicion)},
      {"tipoEquipo", generador.value(EG::tipo)},
      {"combustible", generador.value(EG::combustible)},
  };
  argumentos.insert(argumentos.end(), datosModo.begin(), datosModo.end());
  return tarvo::host().calculoRendimientoMedioEstacional(argumentos);
}

orm::Kwargs datosCalderaEstimada(const EquipoGeneracion& caldera) {
  return {{"aislanteCaldera", caldera.value(CE::estadoCaldera)},
          {"rendCombCaldera", caldera.value(CE::rendCombustion)},
          {"potenciaCaldera", caldera.value(CE::potencia)},
          {"cargaMediaCaldera", caldera.value(CE::Bcomb)}};
}

orm::Kwargs datosCalderaCurva(const EquipoGeneracion& caldera) {
  const Value minima = caldera.value(CC::temperaturaMinimaImpulsionAgua);
  return {{"curvaRendimiento", Value::makeList({caldera.value(CC::c1), caldera.value(CC::c2), caldera.value(CC::c3),
                                                caldera.value(CC::c4)})},
          {"rendNominalPG", caldera.value(CC::rendNominal)},
          {"factorCargaMinimo", caldera.value(CC::factorCargaParcialMinimo)},
          {"factorCargaMaximo", caldera.value(CC::factorCargaParcialMaximo)},
          {"potNominal", caldera.value(CC::potencia)},
          // The minimum flow temperature twice, as the host's function takes the list; the outlet
          // temperature is not among its data.
          {"temperaturas", Value::makeList({minima, caldera.value(CC::temperaturaMaximaImpulsionAgua), minima})}};
}

Value rendEstCaldera(const EquipoGeneracion& caldera, Servicio servicio, orm::Kwargs (*datosModo)(const EquipoGeneracion&)) {
  const EG::H::Bool* flag = servicio == Servicio::ACS   ? &EG::servicioACS
                          : servicio == Servicio::Cal ? &EG::servicioCal
                                                      : nullptr;
  if (!flag || !caldera.getOr(*flag, false)) return Value("");
  return calculoPropiedadesTermicas(caldera, datosModo(caldera));
}

Value colaCalderaEstimada(const EquipoGeneracion& caldera) {
  Value cola = filas::escribir(caldera, kColaEstimada, 6);
  cola.list()[4] = Value::makeList({true, false, false, false, false, true, false});
  cola.list()[kPosicionFracciones] = filas::escribir(caldera, kFracciones, 2);
  return cola;
}

void importarColaCalderaEstimada(EquipoGeneracion& caldera) {
  const Value cola = leerTipoYCola(caldera);
  const std::string tipoFila = "datos de " + nombreCaldera(caldera);
  filas::leer(caldera, cola, kColaEstimada, tipoFila);
  const Value& par = elemento(cola, kPosicionFracciones, tipoFila, "fracciones de potencia");
  const std::string tipoPar = "fracciones de potencia de " + nombreCaldera(caldera);
  // A fraction that is no number (the host leaves them empty) is kept as it is, and written back so.
  for (const filas::Columna& col : kFracciones) {
    const Value& v = elemento(par, col.posicion, tipoPar, caldera.label(*col.miembro));
    try {
      caldera.set(*col.miembro, flotante(v));
    } catch (const core::Error&) {
      caldera.set(*col.miembro, convierteAUnicode(v));
    }
  }
}

Value colaCalderaCurva(const EquipoGeneracion& caldera) {
  Value out = filas::escribir(caldera, kColaCurva, 7);
  out.list()[4] = Value("");
  out.list()[kPosicionTemperaturas] = filas::escribir(caldera, kTemperaturasCurva, 3);
  out.list()[kPosicionCoeficientes] = filas::escribir(caldera, kCoeficientesCurva, 4);
  return out;
}

void importarColaCalderaCurva(EquipoGeneracion& caldera) {
  const Value cola = leerTipoYCola(caldera);
  const std::string tipoFila = "datos de " + nombreCaldera(caldera);
  filas::leer(caldera, cola, kColaCurva, tipoFila);
  leerLista(caldera, cola, kPosicionTemperaturas, tipoFila, "temperaturas", nombreCaldera(caldera), kTemperaturasCurva);
  leerLista(caldera, cola, kPosicionCoeficientes, tipoFila, "coeficientes", nombreCaldera(caldera), kCoeficientesCurva);
}

namespace {

std::string nombreGenerador(const EquipoGeneracion& g) { return instalaciones::nombreDe(g); }

}  // namespace

orm::Kwargs datosBombaEstimada(const EquipoGeneracion& bomba) {
  // Staging only counts for a heat pump that heats only or cools only.
  const ServiciosCubiertos s = bomba.serviciosCubiertos();
  const bool escalonada = !s.acs && (s.cal != s.ref);
  const Value tipo = bomba.value(BE::tipoBombaDeCalor);
  return {{"rendNominalACS", bomba.value(BE::rendNominalACS)},
          {"rendNominalCal", bomba.value(BE::rendNominalCal)},
          {"rendNominalRef", bomba.value(BE::rendNominalRef)},
          {"variosGeneradoresCheck", escalonada ? bomba.value(BE::existenVariosGeneradores) : Value(false)},
          {"fraccionPotencia", escalonada ? bomba.value(BE::fraccionPotenciaAportada) : Value(1.0)},
          {"fraccionPotenciaEntrada", escalonada ? bomba.value(BE::fraccionPotenciaEntra) : Value(0.0)},
          {"tipoBdC", tipo.isNull() ? Value("") : tipo}};
}

Value curvaBomba(const EquipoGeneracion& bomba) {
  static constexpr const EG::H::Real* kCoeficientes[] = {&BC::a0, &BC::a1, &BC::a2, &BC::a3, &BC::b0,
                                                       &BC::b1, &BC::b2, &BC::b3, &BC::b4, &BC::b5};
  core::List out;
  for (const EG::H::Real* c : kCoeficientes) out.emplace_back(core::toText(bomba.value(*c)));
  return Value::makeList(std::move(out));
}

orm::Kwargs datosBombaCurva(const EquipoGeneracion& bomba) {
  orm::Kwargs out{{"curvaRendimiento", curvaBomba(bomba)},
                  {"rendNominalPG", bomba.value(BC::rendNominal)},
                  {"factorCargaMinimo", bomba.value(BC::factorCargaParcialMinimo)},
                  {"factorCargaMaximo", bomba.value(BC::factorCargaParcialMaximo)},
                  {"potNominal", bomba.value(BC::potencia)},
                  {"temperaturaAmbienteInt", bomba.value(BC::temperatura)}};
  // The kind of heat pump only matters to a heat pump that cools only.
  if (bomba.codigoServicio() == CodigoServicio::Refrigeracion)
    out.emplace_back("tipoBdC", bomba.value(BC::tipoBombaDeCalor));
  return out;
}

Value rendEstBombaEstimada(const EquipoGeneracion& bomba, Servicio servicio) {
  if (!bomba.cubre(servicio)) return Value();
  const ServiciosCubiertos s = bomba.serviciosCubiertos();
  // Hot water with cooling but no heating has no service code: no efficiency can be split out.
  if (s.acs && s.ref && !s.cal)
    throw core::UserDataError("La bomba de calor «" + nombreGenerador(bomba) +
                              "» da servicio de ACS y refrigeración sin calefacción, una combinación que Tarvo no "
                              "admite");
  const Value r = calculoPropiedadesTermicas(bomba, datosBombaEstimada(bomba));
  // Hot water alone: the answer is the efficiency itself.
  if (s.acs && !s.cal && !s.ref) return r;
  std::size_t item = 0;
  for (Servicio x : kServicios) {
    if (x == servicio) break;
    if (bomba.cubre(x)) ++item;
  }
  if (!(r.isList() || r.isTuple()) || r.items().size() <= item)
    throw core::InternalError("the host's seasonal efficiency for " + bomba.cls().name() + " has no item " +
                              std::to_string(item) + ": " + core::toRepr(r));
  return r.items()[item];
}

Value rendEstBombaCurva(const EquipoGeneracion& bomba, Servicio servicio) {
  if (!bomba.cubre(servicio)) return Value();
  return calculoPropiedadesTermicas(bomba, datosBombaCurva(bomba));
}

namespace {

// --- Heat pumps' host-row tails ---


constexpr const EG::H::Real* kNominales[] = {&BE::rendNominalACS, &BE::rendNominalCal, &BE::rendNominalRef};

std::string nombreBomba(const EquipoGeneracion& bomba) { return "la bomba de calor «" + nombreGenerador(bomba) + "»"; }

bool soloRefrigeracion(const EquipoGeneracion& g) {
  return g.codigoServicio() == CodigoServicio::Refrigeracion;
}

// The tail of the stored row, after the generator type has been taken from it.
Value tipoYColaBomba(EquipoGeneracion& bomba) {
  const Value row = fila(bomba);
  const std::string tipoFila = nombreBomba(bomba);
  filas::leer(bomba, row, kTipo, tipoFila);
  return filas::celda(filas::celdas(row, tipoFila), kPosicionCola, tipoFila, "datos de la bomba de calor");
}

// The host holds the heat-pump type as its place in the declared choices.
Value indiceTipoBomba(const EquipoGeneracion& bomba, const EG::H::TextChoice& campo) {
  const Value tipo = bomba.value(campo);
  const Value lista = tiposBombaDeCalor();
  const core::List& tipos = lista.list();
  for (std::size_t i = 0; i < tipos.size(); ++i)
    if (tipos[i] == tipo) return Value(static_cast<std::int64_t>(i));
  throw core::UserDataError("El dato «" + bomba.label(campo) + "» de " + nombreBomba(bomba) + " no es válido: '" +
                            core::hostText(tipo) + "'");
}

// The type a host index stands for; an index outside the choices is a damaged row.
Value tipoBombaDeIndice(const EquipoGeneracion& bomba, const Value& indice) {
  const Value lista = tiposBombaDeCalor();
  const core::List& tipos = lista.list();
  if (indice.isInt() && indice.asInt() >= 0 && static_cast<std::size_t>(indice.asInt()) < tipos.size())
    return tipos[static_cast<std::size_t>(indice.asInt())];
  throw core::FileError("El archivo de proyecto está dañado: el tipo de bomba de calor (" + core::hostText(indice) +
                        ") de " + nombreBomba(bomba) + " no es ninguno de los " + std::to_string(tipos.size()));
}

// The staging data only a heat pump for heating alone or for cooling alone carries.
bool escalonable(const ServiciosCubiertos& s) { return !s.acs && s.cal != s.ref; }

const filas::Columna kEscalonamiento[] = {{0, &BE::existenVariosGeneradores, filas::kTalCual},
                                          {1, &BE::fraccionPotenciaAportada, kTextoPlano},
                                          {2, &BE::fraccionPotenciaEntra, kTextoPlano}};
const filas::Columna kFraccionesBomba[] = {{1, &BE::fraccionPotenciaAportada, kNumeroTexto},
                                           {2, &BE::fraccionPotenciaEntra, kNumeroTexto}};

// Curve heat pump: power, nominal efficiency, part-load range and reference temperature, an empty
// list the host keeps for itself (index 5), then the ten curve coefficients.
const filas::Columna kColaBombaCurva[] = {{0, &BC::potencia, kNumeroTexto},
                                          {1, &BC::rendNominal, kNumeroTexto},
                                          {2, &BC::factorCargaParcialMinimo, kNumeroTexto},
                                          {3, &BC::factorCargaParcialMaximo, kNumeroTexto},
                                          {4, &BC::temperatura, kNumeroTexto}};
const filas::Columna kCoeficientesBomba[] = {
    {0, &BC::a0, kNumeroTexto}, {1, &BC::a1, kNumeroTexto}, {2, &BC::a2, kNumeroTexto}, {3, &BC::a3, kNumeroTexto},
    {4, &BC::b0, kNumeroTexto}, {5, &BC::b1, kNumeroTexto}, {6, &BC::b2, kNumeroTexto}, {7, &BC::b3, kNumeroTexto},
    {8, &BC::b4, kNumeroTexto}, {9, &BC::b5, kNumeroTexto}};
constexpr std::size_t kPosicionCoeficientesBomba = 6;

}  // namespace

Value colaBombaEstimada(const EquipoGeneracion& bomba) {
  const ServiciosCubiertos s = bomba.serviciosCubiertos();
  const bool cubiertos[] = {s.acs, s.cal, s.ref};
  core::List nominales;
  for (std::size_t i = 0; i < 3; ++i)
    nominales.emplace_back(cubiertos[i] ? Value(core::hostText(bomba.value(*kNominales[i]))) : Value(""));
  const Value antiguedad = bomba.value(BE::antiguedad);
  core::List edades;
  bool conocida = false;
  const std::optional<Antiguedad> edad = choiceDe<Antiguedad>(antiguedad);
  for (const orm::ChoiceEntry<Antiguedad>& a : orm::Choice<Antiguedad>::entries) {
    edades.emplace_back(edad == a.value);
    conocida = conocida || edad == a.value;
  }
  if (!conocida)
    throw core::UserDataError("El dato «" + bomba.label(BE::antiguedad) + "» de " + nombreBomba(bomba) +
                              " no es válido: '" + core::hostText(antiguedad) + "'");
  Value escalonamiento = Value::makeList();
  if (escalonable(s))
    escalonamiento = filas::escribir(bomba, kEscalonamiento, 3);
  else if (s.acs && !s.cal && !s.ref)
    escalonamiento = Value::makeList({false, "1.0", "0.0"});
  core::List cola{Value::makeList(std::move(nominales)), Value::makeList(std::move(edades)), escalonamiento};
  if (soloRefrigeracion(bomba)) cola.push_back(indiceTipoBomba(bomba, BE::tipoBombaDeCalor));
  return Value::makeList(std::move(cola));
}

void importarColaBombaEstimada(EquipoGeneracion& bomba) {
  const Value cola = tipoYColaBomba(bomba);
  const std::string tipoFila = "datos de " + nombreBomba(bomba);
  const ServiciosCubiertos s = bomba.serviciosCubiertos();
  const bool cubiertos[] = {s.acs, s.cal, s.ref};
  const Value& nominales = elemento(cola, 0, tipoFila, "rendimientos nominales");
  for (std::size_t i = 0; i < 3; ++i)
    if (cubiertos[i])
      bomba.set(*kNominales[i], flotante(elemento(nominales, i, tipoFila, bomba.label(*kNominales[i]))));
  const Value& edades = elemento(cola, 1, tipoFila, bomba.label(BE::antiguedad));
  for (std::size_t i = 0; i < 3; ++i) {
    if (elemento(edades, i, tipoFila, bomba.label(BE::antiguedad)) == Value(true)) {
      bomba.set(BE::antiguedad, Value(std::string(orm::Choice<Antiguedad>::entries[i].text)));
      break;
    }
  }
  const Value& escalonamiento = elemento(cola, 2, tipoFila, "escalonamiento");
  if (escalonable(s)) {
    bomba.set(BE::existenVariosGeneradores,
              elemento(escalonamiento, 0, tipoFila, bomba.label(BE::existenVariosGeneradores)));
    if (bomba.value(BE::existenVariosGeneradores) == Value(true))
      filas::leer(bomba, escalonamiento, kFraccionesBomba, "escalonamiento de " + nombreBomba(bomba));
  } else {
    bomba.set(BE::existenVariosGeneradores, false);
    bomba.set(BE::fraccionPotenciaAportada, 1.0);
    bomba.set(BE::fraccionPotenciaEntra, 0.0);
  }
  bomba.set(BE::tipoBombaDeCalor, soloRefrigeracion(bomba)
                                      ? tipoBombaDeIndice(bomba, elemento(cola, 3, tipoFila, "tipo de bomba de calor"))
                                      : Value());
}

Value colaBombaCurva(const EquipoGeneracion& bomba) {
  Value cola = filas::escribir(bomba, kColaBombaCurva, 7);
  cola.list()[5] = Value::makeList();
  cola.list()[kPosicionCoeficientesBomba] = curvaBomba(bomba);
  if (soloRefrigeracion(bomba)) cola.list().push_back(indiceTipoBomba(bomba, BC::tipoBombaDeCalor));
  return cola;
}

void importarColaBombaCurva(EquipoGeneracion& bomba) {
  const Value cola = tipoYColaBomba(bomba);
  const std::string tipoFila = "datos de " + nombreBomba(bomba);
  filas::leer(bomba, cola, kColaBombaCurva, tipoFila);
  leerLista(bomba, cola, kPosicionCoeficientesBomba, tipoFila, "coeficientes", nombreBomba(bomba), kCoeficientesBomba);
  if (!soloRefrigeracion(bomba)) {
    bomba.set(BC::tipoBombaDeCalor, Value());
    return;
  }
  // The type is the tail's last element, whatever its length.
  const core::List& celdas = filas::celdas(cola, tipoFila);
  if (celdas.empty()) elemento(cola, 0, tipoFila, "tipo de bomba de calor");
  bomba.set(BC::tipoBombaDeCalor, tipoBombaDeIndice(bomba, celdas.back()));
}

void importarColaBombaConocida(EquipoGeneracion& bomba) {
  tipoYColaBomba(bomba);
  instalaciones::importarRendimientosConstantes(bomba);
}

namespace {

constexpr const char* kModoConocido = "Conocido (Ensayado/justificado)";
constexpr const char* kModoEstimado = "Estimado según Instalación";
constexpr const char* kModoCurva = "Estimado según curva de rendimiento";

// The host's choice of class, first row that fits: the kinds a row may name, whether its fuel must
// (or must not) be electricity, and the mode (null: any).
struct ClaseFila {
  std::initializer_list<const char*> tipos;
  std::optional<bool> electrico;
  const char* modo;
  const orm::ClassInfo& (*clase)();
};

const std::initializer_list<const char*> kTiposCaldera = {"Caldera Estándar", "Caldera Condensación",
                                                          "Caldera Baja Temperatura"};
const std::initializer_list<const char*> kTiposBomba = {"Bomba de Calor", "Bomba de Calor - Caudal Ref. Variable",
                                                        "Maquina frigorífica",
                                                        "Máquina frigorífica - Caudal Ref. Variable"};
const ClaseFila kClasesFila[] = {
    {kTiposCaldera, false, kModoConocido, &orm::info<CalderaConocida>},
    {kTiposCaldera, false, kModoEstimado, &orm::info<CalderaEstimada>},
    {kTiposCaldera, false, kModoCurva, &orm::info<CalderaEstimadaPorCurva>},
    {kTiposCaldera, true, kModoConocido, &orm::info<CalderaElectricaConocida>},
    {kTiposCaldera, true, nullptr, &orm::info<CalderaElectricaEstimada>},
    {{"Efecto Joule"}, std::nullopt, kModoConocido, &orm::info<EfectoJouleConocida>},
    {{"Efecto Joule"}, std::nullopt, nullptr, &orm::info<EfectoJouleEstimada>},
    {{"Equipo de Rendimiento Constante"}, std::nullopt, nullptr, &orm::info<EquipoRendimientoConstante>},
    {kTiposBomba, std::nullopt, kModoConocido, &orm::info<BombaDeCalorConocida>},
    {kTiposBomba, std::nullopt, kModoEstimado, &orm::info<BombaDeCalorEstimada>},
    {kTiposBomba, std::nullopt, kModoCurva, &orm::info<BombaDeCalorEstimadaPorCurva>},
};

}  // namespace

const orm::ClassInfo* claseDeFilaTarvo(const Value& tipo, const Value& combustible, const Value& modo) {
  const auto texto = [](const Value& v) { return v.isText() || v.isBytes() ? core::hostText(v) : std::string(); };
  const std::string t = texto(tipo), m = texto(modo);
  const bool electrico = texto(combustible) == "Electricidad";
  for (const ClaseFila& c : kClasesFila) {
    bool tipoValido = false;
    for (const char* x : c.tipos) tipoValido = tipoValido || t == x;
    if (!tipoValido || (c.electrico && *c.electrico != electrico) || (c.modo && m != c.modo)) continue;
    return &c.clase();
  }
  return nullptr;
}

namespace {

// A named value given at construction, read again as a number (the host's float()); one that
// holds no number is the user's.
void numeroDeArgumento(EquipoGeneracion& r, const orm::Kwargs& kw, const EG::H::Real& campo) {
  const Value* v = orm::findKwarg(kw, campo.name());
  if (!v) return;
  try {
    r.set(campo, flotante(*v));
  } catch (const core::Error&) {
    throw core::UserDataError("El dato «" + r.label(campo) + "» debe ser un número y es '" + core::hostText(*v) + "'");
  }
}

}  // namespace

void construirCalderaCurva(EquipoGeneracion& caldera, const orm::Kwargs& kw) {
  static constexpr const EG::H::Real* kNumericos[] = {&CC::potencia,
                                                    &CC::rendNominal,
                                                    &CC::factorCargaParcialMinimo,
                                                    &CC::factorCargaParcialMaximo,
                                                    &CC::temperaturaMinimaImpulsionAgua,
                                                    &CC::temperaturaMaximaImpulsionAgua,
                                                    &CC::temperaturaSalidaAgua,
                                                    &CC::c1,
                                                    &CC::c2,
                                                    &CC::c3,
                                                    &CC::c4};
  for (const EG::H::Real* campo : kNumericos) numeroDeArgumento(caldera, kw, *campo);
}

void construirBombaEstimada(EquipoGeneracion& bomba, const orm::Kwargs& kw) {
  // A nominal efficiency counts only for a covered service; another stays as it was given.
  const ServiciosCubiertos s = bomba.serviciosCubiertos();
  const bool cubiertos[] = {s.acs, s.cal, s.ref};
  for (std::size_t i = 0; i < 3; ++i)
    if (cubiertos[i]) numeroDeArgumento(bomba, kw, *kNominales[i]);
  numeroDeArgumento(bomba, kw, BE::fraccionPotenciaAportada);
  numeroDeArgumento(bomba, kw, BE::fraccionPotenciaEntra);
}

void construirBombaCurva(EquipoGeneracion& bomba, const orm::Kwargs& kw) {
  static constexpr const EG::H::Real* kNumericos[] = {&BC::potencia,
                                                    &BC::rendNominal,
                                                    &BC::temperatura,
                                                    &BC::factorCargaParcialMinimo,
                                                    &BC::factorCargaParcialMaximo,
                                                    &BC::a0,
                                                    &BC::a1,
                                                    &BC::a2,
                                                    &BC::a3,
                                                    &BC::b0,
                                                    &BC::b1,
                                                    &BC::b2,
                                                    &BC::b3,
                                                    &BC::b4,
                                                    &BC::b5};
  for (const EG::H::Real* campo : kNumericos) numeroDeArgumento(bomba, kw, *campo);
}

}  // namespace generadores

Value EquipoGeneracion::calculoPropiedadesTermicas() const {
  return generadores::calculoPropiedadesTermicas(*this, getDatosConcretosCalculoPropiedadesTermicas());
}

// --- The kind classes ---

ClaseGenerador::ClaseGenerador(orm::Init init) : Record(std::move(init)) {
  // The kind's type is the generators' member, which the kind class admits as an attribute.
  if (const ClaseDeGenerador* c = cls().entry<ClaseDeGenerador>(); c && c->tipoFijo)
    static_cast<Model&>(*this).set(EquipoGeneracion::tipo, c->tipoFijo);
}

std::string ClaseGenerador::repr() const {
  const ClaseDeGenerador* c = cls().entry<ClaseDeGenerador>();
  if (!c || !c->reprConNombre) return Record::repr();
  return soloAscii(Value(cls().name() + ": " + core::hostText(Model::value(Instalacion::nombre))));
}

namespace {

const ClaseDeGenerador kClaseCaldera{.reprConNombre = true};
const ClaseDeGenerador kClaseBombaDeCalor{};
const ClaseDeGenerador kClaseEfectoJoule{.tipoFijo = orm::choiceText(TipoGenerador::EfectoJoule).data()};
const ClaseDeGenerador kClaseCalderaElectrica{};

// A covered service's seasonal efficiency (per cent) as a ratio; none for a service not covered.
Value ratio(const Model& r, Servicio servicio) {
  const auto* bomba = dynamic_cast<const EquipoGeneracion*>(&r);
  if (!bomba) throw core::InternalError(r.cls().name() + " is a heat pump kind without generator");
  if (!bomba->cubre(servicio)) return Value();
  const std::optional<double> rend = bomba->rendEstPorcentaje(servicio);
  static constexpr const EG::H::Computed<core::Value>* kNombres[] = {&EG::rendEstACS, &EG::rendEstCal,
                                                                     &EG::rendEstRef};
  if (!rend)
    throw core::UserDataError("Falta el dato «" + std::string(kNombres[static_cast<std::size_t>(servicio)]->name()) +
                              "» de la bomba de calor «" + instalaciones::nombreDe(*bomba) + "»");
  return Value(*rend / 100.0);
}

// A heat pump for cooling alone is a chiller; any other (no service code included) a heat pump.
// Hot water with cooling and no heating is a combination the host has no code for: no type can
// make it right, so it says so here, before anything asks for its efficiencies.
orm::Messages validadorTipoBomba(const EquipoGeneracion& bomba) {
  using enum TipoGenerador;
  const bool frio = bomba.codigoServicio() == CodigoServicio::Refrigeracion;
  const Value tipo = bomba.value(EG::tipo);
  const std::optional<TipoGenerador> t = bomba.tipoGenerador();
  const bool valido = frio ? t == MaquinaFrigorifica || t == MaquinaFrigorificaCaudalVariable
                           : t == BombaDeCalor || t == BombaDeCalorCaudalVariable;
  orm::Messages out;
  if (!valido)
    out.push_back("El tipo de generador (" + core::hostText(tipo) + ") no está bien definido.");
  const ServiciosCubiertos s = bomba.serviciosCubiertos();
  if (s.acs && s.ref && !s.cal)
    out.push_back(
        "La bomba de calor da servicio de ACS y refrigeración sin calefacción, una combinación que Tarvo no "
        "admite");
  return out;
}

// A field required only in some cases: the option holds for this one check (the declaration,
// shared by every record of the class, stays as it is); otherwise nothing is checked.
template <class H>
orm::Messages requeridoSi(const EquipoGeneracion& r, const H& campo, bool condicion) {
  if (!condicion) return {};
  return r.errores(campo, {.required = true});
}

// The project whose programme decides, or null for a heat pump that belongs to none.
const Model* proyectoDe(const EquipoGeneracion& bomba) {
  if (const Model* p = orm::recordOf(bomba.parent(Instalacion::proyecto))) return p;
  if (!instalaciones::conjuntoMedida(bomba)) return nullptr;
  return &instalaciones::padre(bomba);
}

// Only a chiller of a large tertiary building has to say its source and sink.
orm::Messages validadorTipoBombaDeCalor(const EquipoGeneracion& bomba) {
  const Model* p = proyectoDe(bomba);
  const bool granTerciario = p && core::hostText(p->value(Proyecto::programa)) == "Gran Terciario";
  return requeridoSi(bomba, EG::tipoBombaDeCalor,
                     granTerciario && bomba.codigoServicio() == CodigoServicio::Refrigeracion);
}

// --- The modes' construction steps ---

constexpr const char* kModoEstimado = "Estimado según Instalación";
constexpr const char* kModoCurva = "Estimado según curva de rendimiento";

void construirEstimado(EquipoGeneracion& g, const orm::Kwargs&) { g.set(Instalacion::modoDefinicion, kModoEstimado); }

void construirCurvaCaldera(EquipoGeneracion& g, const orm::Kwargs& kw) {
  g.set(Instalacion::modoDefinicion, kModoCurva);
  generadores::construirCalderaCurva(g, kw);
}

void construirBombaEstimadaModo(EquipoGeneracion& g, const orm::Kwargs& kw) {
  g.set(Instalacion::modoDefinicion, kModoEstimado);
  generadores::construirBombaEstimada(g, kw);
}

void construirCurvaBomba(EquipoGeneracion& g, const orm::Kwargs& kw) {
  g.set(Instalacion::modoDefinicion, kModoCurva);
  generadores::construirBombaCurva(g, kw);
}

// A Joule-effect generator is of type "Efecto Joule" whatever mode or named value says otherwise.
void construirEfectoJouleEstimada(EquipoGeneracion& g, const orm::Kwargs&) {
  g.set(EG::tipo, textoDe(TipoGenerador::EfectoJoule));
  g.set(Instalacion::modoDefinicion, kModoEstimado);
}

void construirEfectoJouleConocida(EquipoGeneracion& g, const orm::Kwargs& kw) {
  instalaciones::construirRendimientoConstante(g, kw);
  g.set(EG::tipo, textoDe(TipoGenerador::EfectoJoule));
}

// --- The modes' seasonal efficiencies and tails ---

Value rendEstCalderaEstimada(const EquipoGeneracion& g, Servicio s) {
  return generadores::rendEstCaldera(g, s, &generadores::datosCalderaEstimada);
}
Value rendEstCalderaCurva(const EquipoGeneracion& g, Servicio s) {
  return generadores::rendEstCaldera(g, s, &generadores::datosCalderaCurva);
}
Value rendEstConocido(const EquipoGeneracion& g, Servicio s) { return instalaciones::rendimientoConocido(g, s); }

// An electric boiler reads its boiler type from the host row, then the tail of its Joule mode.
void importarColaCalderaElectricaEstimada(EquipoGeneracion& g) {
  efectoJoule::importarTipoDeFila(g);
  efectoJoule::importarCola(g);
}
void importarColaCalderaElectricaConocida(EquipoGeneracion& g) {
  efectoJoule::importarTipoDeFila(g);
  instalaciones::importarRendimientosConstantes(g);
}

// --- The modes' documents ---

using generadores_documentos::DocumentosGenerador;
using generadores_documentos::IdsDocumentos;

// The documents of a boiler of mode M: its element and, but for the curve boiler, which has none,
// its gbXML loop.
template <ModoElementoCaldera M>
std::string idDocumentosCaldera(const EquipoGeneracion& g) {
  return idCaldera(g, M);
}
template <ModoElementoCaldera M>
void quentaCaldera(const EquipoGeneracion& g, core::xml::Element& padre, const std::string& id) {
  exportarCalderaAXML(g, padre, M, id);
}
template <ModoElementoCaldera M>
void gbXMLCaldera(const EquipoGeneracion& g, core::xml::Element& padre, const std::string& id, IdsDocumentos& ids) {
  const char* prefijo = M == ModoElementoCaldera::Estimada ? "ApproximatedBoiler" : "KnownBoiler";
  exportarCalderaAGbXML(g, padre, &EG::potencia, ids.reserva(idLazoCaldera(g, prefijo)), id);
}

const DocumentosGenerador kDocumentosCalderaEstimada{&idDocumentosCaldera<ModoElementoCaldera::Estimada>,
                                                     &quentaCaldera<ModoElementoCaldera::Estimada>,
                                                     &gbXMLCaldera<ModoElementoCaldera::Estimada>};
const DocumentosGenerador kDocumentosCalderaConocida{&idDocumentosCaldera<ModoElementoCaldera::Conocida>,
                                                     &quentaCaldera<ModoElementoCaldera::Conocida>,
                                                     &gbXMLCaldera<ModoElementoCaldera::Conocida>};
const DocumentosGenerador kDocumentosCalderaCurva{&idDocumentosCaldera<ModoElementoCaldera::Curva>,
                                                  &quentaCaldera<ModoElementoCaldera::Curva>, nullptr};

// The estimated heat pump's loop asks for its equipment's id: both are document ids, so the
// loop's takes a suffix.
const DocumentosGenerador kDocumentosBombaEstimada{
    [](const EquipoGeneracion& g) { return idBombaEstimada(g); },
    [](const EquipoGeneracion& g, core::xml::Element& padre, const std::string& id) {
      exportarBombaEstimadaAXML(g, padre, id);
    },
    [](const EquipoGeneracion& g, core::xml::Element& padre, const std::string& id, IdsDocumentos& ids) {
      exportarBombaEstimadaAGbXML(g, padre, ids.reserva(id), id);
    }};

// The heat pumps known by test or given by curve: the one element id they all share, the same
// Quenta element, and no gbXML loop (only the estimated heat pump has one).
const DocumentosGenerador kDocumentosBombaSinLazo{
    [](const EquipoGeneracion&) { return std::string(kIdBombaDocumento); },
    [](const EquipoGeneracion& g, core::xml::Element& padre, const std::string& id) { exportarBombaAXML(g, padre, id); },
    nullptr};

// The known Joule-effect modes have no records in the exchange documents: they write nothing
// there, so that the rest of the project's documents stay whole.
void sinDocumentos(const EquipoGeneracion&, core::xml::Element&) {}

}  // namespace

// --- The modes ---

const ModoGenerador kModoCalderaEstimada{
    .construir = &construirEstimado,
    .rendEst = &rendEstCalderaEstimada,
    .cola = &generadores::colaCalderaEstimada,
    .importarCola = &generadores::importarColaCalderaEstimada,
    .datosCalculo = &generadores::datosCalderaEstimada,
    .documentos = &kDocumentosCalderaEstimada,
    .importarQuenta = &generadores_documentos::importarCalderaEstimada,
    .reprConNombre = true,
};

// A known boiler's tail holds one efficiency per service it covers, by its service code.
const ModoGenerador kModoCalderaConocida{
    .construir = &instalaciones::construirRendimientoConstante,
    .rendEst = &rendEstConocido,
    .rendimientos = &instalaciones::rendimientosConstantes,
    .cola = &instalaciones::colaPorCodigo,
    .importarCola = &instalaciones::importarColaPorCodigo,
    .documentos = &kDocumentosCalderaConocida,
    .importarQuenta = &generadores_documentos::importarCalderaConocida,
    .reprConNombre = true,
};

const ModoGenerador kModoCalderaCurva{
    .construir = &construirCurvaCaldera,
    .rendEst = &rendEstCalderaCurva,
    .cola = &generadores::colaCalderaCurva,
    .importarCola = &generadores::importarColaCalderaCurva,
    .datosCalculo = &generadores::datosCalderaCurva,
    .documentos = &kDocumentosCalderaCurva,
    .reprConNombre = true,
};

const ModoGenerador kModoBombaEstimada{
    .construir = &construirBombaEstimadaModo,
    .rendEst = &generadores::rendEstBombaEstimada,
    .cola = &generadores::colaBombaEstimada,
    .importarCola = &generadores::importarColaBombaEstimada,
    .datosCalculo = &generadores::datosBombaEstimada,
    .documentos = &kDocumentosBombaEstimada,
    .importarQuenta = &generadores_documentos::importarBombaDeCalorEstimada,
};

// The known heat pump's tail is the constant-efficiency one.
const ModoGenerador kModoBombaConocida{
    .construir = &instalaciones::construirRendimientoConstante,
    .rendEst = &rendEstConocido,
    .rendimientos = &instalaciones::rendimientosConstantes,
    .cola = &instalaciones::rendimientosConstantes,
    .importarCola = &generadores::importarColaBombaConocida,
    .documentos = &kDocumentosBombaSinLazo,
    .reprConNombre = true,
};

const ModoGenerador kModoBombaCurva{
    .construir = &construirCurvaBomba,
    .rendEst = &generadores::rendEstBombaCurva,
    .cola = &generadores::colaBombaCurva,
    .importarCola = &generadores::importarColaBombaCurva,
    .datosCalculo = &generadores::datosBombaCurva,
    .documentos = &kDocumentosBombaSinLazo,
};

const ModoGenerador kModoEfectoJouleEstimada{
    .construir = &construirEfectoJouleEstimada,
    .rendEst = &efectoJoule::rendEst,
    .cola = &efectoJoule::cola,
    .importarCola = &efectoJoule::importarCola,
    .datosCalculo = &efectoJoule::datosCalculo,
    .exportarAXML = &efectoJoule::exportarAXML,
    .exportarAGbXML = &efectoJoule::exportarAGbXML,
};

const ModoGenerador kModoEfectoJouleConocida{
    .construir = &construirEfectoJouleConocida,
    .rendEst = &rendEstConocido,
    .rendimientos = &instalaciones::rendimientosConstantes,
    .cola = &instalaciones::rendimientosConstantes,
    .importarCola = &instalaciones::importarRendimientosConstantes,
    .exportarAXML = &sinDocumentos,
    .exportarAGbXML = &sinDocumentos,
    .reprConNombre = true,
};

const ModoGenerador kModoCalderaElectricaEstimada{
    .construir = &construirEfectoJouleEstimada,
    .rendEst = &efectoJoule::rendEst,
    .cola = &efectoJoule::cola,
    .importarCola = &importarColaCalderaElectricaEstimada,
    .datosCalculo = &efectoJoule::datosCalculo,
    .exportarAXML = &efectoJoule::exportarAXML,
    .exportarAGbXML = &efectoJoule::exportarAGbXML,
};

const ModoGenerador kModoCalderaElectricaConocida{
    .construir = &construirEfectoJouleConocida,
    .rendEst = &rendEstConocido,
    .rendimientos = &instalaciones::rendimientosConstantes,
    .cola = &instalaciones::rendimientosConstantes,
    .importarCola = &importarColaCalderaElectricaConocida,
    .exportarAXML = &sinDocumentos,
    .exportarAGbXML = &sinDocumentos,
    .reprConNombre = true,
};

// --- The declarations ---

// The kind classes stand first in their modes' lookup orders, so their fuel declaration replaces
// the generic one of `EquipoGeneracion` (boilers leave that to each mode).
void Caldera::schema(ClassBuilder& b) { b.registry().entry(kClaseCaldera); }

void CalderaEstimada::schema(ClassBuilder& b) {
  b.bases<Caldera, Instalacion, EquipoGeneracion>()
      .registry()
      .entry(kModoCalderaEstimada)
      .hook(EG::tipo, &validadorTipoCaldera)
      .field(EG::potencia, requeridoNoNegativo("Potencia nominal [kW]"))
      .field(EG::combustible,
             ChoiceField{.verbose_name = "Combustible", .choices = combustiblesCaldera(), .required = true})
      .field(EG::estadoCaldera,
             ChoiceField{.verbose_name = "Estado de la caldera", .choices = estadosCaldera(), .required = true})
      .field(EG::Bcomb, requeridoNoNegativo("Carga media estacional"))
      .field(EG::rendCombustion, requeridoNoNegativo("Rendimiento combustión"))
      .field(EG::fraccionPotenciaTotalAportada,
             requeridoNoNegativo("Fracción total de la potencia aportada por este generador en un escalonamiento", 1.0))
      .field(
          EG::fraccionPotenciaEntra,
          requeridoNoNegativo("Fracción de la potencia total cuando entra este generador en un escalonamiento", 0.0));
  rendimientosEstimados(b);
}

void CalderaConocida::schema(ClassBuilder& b) {
  b.bases<Caldera, EquipoRendimientoConstante>()
      .registry()
      .entry(kModoCalderaConocida)
      .hook(EG::tipo, &validadorTipoCaldera)
      .attribute(EG::potencia);
}

void CalderaEstimadaPorCurva::schema(ClassBuilder& b) {
  b.bases<Caldera, Instalacion, EquipoGeneracion>()
      .registry()
      .entry(kModoCalderaCurva)
      .hook(EG::tipo, &validadorTipoCaldera)
      .field(EG::potencia, requeridoNoNegativo("Potencia nominal [kW]"))
      .field(EG::combustible,
             ChoiceField{.verbose_name = "Combustible", .choices = combustiblesCaldera(), .required = true})
      .field(EG::rendNominal, requeridoNoNegativo("Rendimiento nominal a plena carga"))
      .field(EG::factorCargaParcialMinimo, requeridoNoNegativo("Factor de carga parcial mínimo", 1.0))
      .field(EG::factorCargaParcialMaximo, requeridoNoNegativo("Factor de carga parcial máximo", 1.0))
      .field(EG::c1, coeficiente("Coeficiente curva 1"))
      .field(EG::c2, coeficiente("Coeficiente curva 2"))
      .field(EG::c3, coeficiente("Coeficiente curva 3"))
      .field(EG::c4, coeficiente("Coeficiente curva 4"))
      .field(EG::temperaturaMinimaImpulsionAgua,
             FloatField{.val = 50.0, .verbose_name = "Temperatura mínima de impulsión del agua", .required = true})
      .field(EG::temperaturaMaximaImpulsionAgua,
             FloatField{.val = 85.0, .verbose_name = "Temperatura máxima de impulsión del agua", .required = true})
      .field(EG::temperaturaSalidaAgua,
             FloatField{.val = 50.0, .verbose_name = "Temperatura salida del agua", .required = true})
      .hook(EG::factorCargaParcialMaximo,
            [](const Model& r) {
              return validadorMaximo(static_cast<const EquipoGeneracion&>(r), EG::factorCargaParcialMaximo,
                                     EG::factorCargaParcialMinimo);
            })
      .hook(EG::temperaturaMaximaImpulsionAgua, [](const Model& r) {
        return validadorMaximo(static_cast<const EquipoGeneracion&>(r), EG::temperaturaMaximaImpulsionAgua,
                               EG::temperaturaMinimaImpulsionAgua);
      });
  rendimientosEstimados(b);
}

void BombaDeCalor::schema(ClassBuilder& b) {
  b.computed(EG::copACS, [](const Model& r) { return ratio(r, Servicio::ACS); })
      .computed(EG::copCal, [](const Model& r) { return ratio(r, Servicio::Cal); })
      .computed(EG::eerRef, [](const Model& r) { return ratio(r, Servicio::Ref); });
  b.registry().entry(kClaseBombaDeCalor).field(EG::combustible, ChoiceField{.val = "Electricidad",
                                                                           .verbose_name = "Combustible",
                                                                           .choices = combustiblesEquipoGeneracion(),
                                                                           .required = true});
}

void BombaDeCalorEstimada::schema(ClassBuilder& b) {
  b.bases<BombaDeCalor, Instalacion, EquipoGeneracion>()
      .registry()
      .entry(kModoBombaEstimada)
      .hook(EG::tipo, instalaciones::deFamilia(&validadorTipoBomba))
      .field(EG::rendNominalACS, opcionalNoNegativo("rendNominalACS"))
      .field(EG::rendNominalCal, opcionalNoNegativo("rendNominalCal"))
      .field(EG::rendNominalRef, opcionalNoNegativo("rendNominalRef"))
      .field(EG::antiguedad, ChoiceField{.verbose_name = "Antiguedad de la bomba de calor",
                                         .choices = textosDe<Antiguedad>(),
                                         .required = true})
      .field(EG::existenVariosGeneradores,
             BooleanField{.val = false, .verbose_name = "existenVariosGeneradores", .required = true})
      .field(EG::fraccionPotenciaAportada,
             FloatField{.verbose_name = "fraccionPotenciaAportada", .min = 0.0, .max = 1.0, .required = false})
      .field(EG::fraccionPotenciaEntra,
             FloatField{.verbose_name = "fraccionPotenciaEntra", .min = 0.0, .max = 1.0, .required = false})
      .field(EG::tipoBombaDeCalor, ChoiceField{.val = "Aire-Aire",
                                               .verbose_name = "tipoBombaDeCalor - solo en refrigeracion",
                                               .choices = tiposBombaDeCalor(),
                                               .required = false});
  const std::pair<const EG::H::Real*, const EG::H::Bool*> condicionados[] = {
      {&EG::rendNominalACS, &EG::servicioACS},
      {&EG::rendNominalCal, &EG::servicioCal},
      {&EG::rendNominalRef, &EG::servicioRef},
      {&EG::fraccionPotenciaAportada, &EG::existenVariosGeneradores},
      {&EG::fraccionPotenciaEntra, &EG::existenVariosGeneradores}};
  for (const auto& [campo, condicion] : condicionados)
    b.hook(*campo, [campo, condicion](const Model& r) {
      const auto& g = static_cast<const EquipoGeneracion&>(r);
      return requeridoSi(g, *campo, g.getOr(*condicion, false));
    });
  b.hook(EG::tipoBombaDeCalor, instalaciones::deFamilia(&validadorTipoBombaDeCalor));
  rendimientosEstimados(b);
}

void BombaDeCalorConocida::schema(ClassBuilder& b) {
  b.bases<BombaDeCalor, EquipoRendimientoConstante>()
      .registry()
      .entry(kModoBombaConocida)
      .hook(EG::tipo, instalaciones::deFamilia(&validadorTipoBomba));
}

void BombaDeCalorEstimadaPorCurva::schema(ClassBuilder& b) {
  b.bases<BombaDeCalor, Instalacion, EquipoGeneracion>()
      .registry()
      .entry(kModoBombaCurva)
      .hook(EG::tipo, instalaciones::deFamilia(&validadorTipoBomba))
      .field(EG::potencia, opcionalNoNegativo("Potencia Nominal"))
      .field(EG::rendNominal, requeridoNoNegativo("Rendimiento nominal a plena carga"))
      // One reference temperature whose meaning follows the service the curve is for.
      .field(EG::temperatura, FloatField{.val = 20.0,
                                         .verbose_name = "ACS - Temperatura acumulacion / Cal - Temperatura ambiente "
                                                         "interior / Ref - Temperatura húmeda interior",
                                         .required = true})
      .field(EG::factorCargaParcialMinimo, requeridoNoNegativo("Factor de carga parcial mínimo", 1.0))
      .field(EG::factorCargaParcialMaximo, requeridoNoNegativo("Factor de carga parcial máximo", 1.0))
      .field(EG::a0, coeficiente("Coeficiente curva a0"))
      .field(EG::a1, coeficiente("Coeficiente curva a1"))
      .field(EG::a2, coeficiente("Coeficiente curva a2"))
      .field(EG::a3, coeficiente("Coeficiente curva a3"))
      .field(EG::b0, coeficiente("Coeficiente curva b0"))
      .field(EG::b1, coeficiente("Coeficiente curva b1"))
      .field(EG::b2, coeficiente("Coeficiente curva b2"))
      .field(EG::b3, coeficiente("Coeficiente curva b3"))
      .field(EG::b4, coeficiente("Coeficiente curva b4"))
      .field(EG::b5, coeficiente("Coeficiente curva b5"))
      .field(EG::tipoBombaDeCalor, ChoiceField{.verbose_name = "tipoBombaDeCalor - solo en refrigeracion",
                                               .choices = tiposBombaDeCalor(),
                                               .required = false})
      .hook(EG::tipoBombaDeCalor, instalaciones::deFamilia(&validadorTipoBombaDeCalor));
  rendimientosEstimados(b);
}

void EfectoJoule::schema(ClassBuilder& b) {
  b.registry().entry(kClaseEfectoJoule).field(EG::combustible, ChoiceField{.val = "Electricidad",
                                                                          .verbose_name = "Combustible",
                                                                          .choices = soloElectricidad(),
                                                                          .required = true});
  b.attribute(EG::tipo);
  b.hook(EG::tipo, &efectoJoule::validadorTipo);
}

void EfectoJouleEstimada::schema(ClassBuilder& b) {
  b.bases<EfectoJoule, Instalacion, EquipoGeneracion>()
      .registry()
      .entry(kModoEfectoJouleEstimada)
      .field(EG::rendNominal, opcionalNoNegativo("rendNominal"))
      .hook(EG::servicioRef, instalaciones::deFamilia(&efectoJoule::validadorServicioRef));
  // Present only on a record read from the exchange documents.
  b.attribute(EG::rendNominalACS).attribute(EG::rendNominalCal).attribute(EG::rendNominalRef);
  rendimientosEstimados(b);
}

void EfectoJouleConocida::schema(ClassBuilder& b) {
  b.bases<EfectoJoule, EquipoRendimientoConstante>()
      .registry()
      .entry(kModoEfectoJouleConocida)
      .hook(EG::servicioRef, instalaciones::deFamilia(&efectoJoule::validadorServicioRef));
}

void CalderaElectrica::schema(ClassBuilder& b) {
  b.registry().entry(kClaseCalderaElectrica).field(EG::combustible, ChoiceField{.val = "Electricidad",
                                                                               .verbose_name = "Combustible",
                                                                               .choices = soloElectricidad(),
                                                                               .required = true});
  b.attribute(EG::tipo);
  b.hook(EG::tipo, &validadorTipoCaldera);
}

void CalderaElectricaEstimada::schema(ClassBuilder& b) {
  b.bases<CalderaElectrica, EfectoJouleEstimada>().registry().entry(kModoCalderaElectricaEstimada);
}

void CalderaElectricaConocida::schema(ClassBuilder& b) {
  b.bases<CalderaElectrica, EfectoJouleConocida, EquipoGeneracion>().registry().entry(kModoCalderaElectricaConocida);
}

void declareGeneradores(Module& m) {
  m.declare<Caldera>();
  m.declare<CalderaEstimada>();
  m.declare<CalderaConocida>();
  m.declare<CalderaEstimadaPorCurva>();
  m.declare<BombaDeCalor>();
  m.declare<BombaDeCalorEstimada>();
  m.declare<BombaDeCalorConocida>();
  m.declare<BombaDeCalorEstimadaPorCurva>();
  m.declare<EfectoJoule>();
  m.declare<EfectoJouleEstimada>();
  m.declare<EfectoJouleConocida>();
  m.declare<CalderaElectrica>();
  m.declare<CalderaElectricaEstimada>();
  m.declare<CalderaElectricaConocida>();
}

}  // namespace model
