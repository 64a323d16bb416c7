// The host-row tails (position 7) of the boilers and heat pumps, their readers, and the class a host generator row stands for.
#include "model/instalaciones/generadores.hpp"

#include <optional>
#include <span>
#include <string>

#include "model/proyecto/filas_tarvo.hpp"
#include "model/proyecto/funciones.hpp"

namespace model {
namespace {

using EG = EquipoGeneracion;
using CE = EquipoGeneracion;
using CC = EquipoGeneracion;
using BE = EquipoGeneracion;
using BC = EquipoGeneracion;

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

// --- Heat pumps' host-row tails ---


constexpr const EG::H::Real* kNominales[] = {&BE::rendNominalACS, &BE::rendNominalCal, &BE::rendNominalRef};

std::string nombreBomba(const EquipoGeneracion& bomba) { return "la bomba de calor «" + instalaciones::nombreDe(bomba) + "»"; }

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
  std::initializer_list<TipoGenerador> tipos;
  std::optional<bool> electrico;
  const char* modo;
  const orm::ClassInfo& (*clase)();
};

using TG = TipoGenerador;
const std::initializer_list<TG> kTiposCaldera = {TG::CalderaEstandar, TG::CalderaCondensacion,
                                                 TG::CalderaBajaTemperatura};
const std::initializer_list<TG> kTiposBomba = {TG::BombaDeCalor, TG::BombaDeCalorCaudalVariable,
                                               TG::MaquinaFrigorifica, TG::MaquinaFrigorificaCaudalVariable};
const ClaseFila kClasesFila[] = {
    {kTiposCaldera, false, kModoConocido, &orm::info<CalderaConocida>},
    {kTiposCaldera, false, kModoEstimado, &orm::info<CalderaEstimada>},
    {kTiposCaldera, false, kModoCurva, &orm::info<CalderaEstimadaPorCurva>},
    {kTiposCaldera, true, kModoConocido, &orm::info<CalderaElectricaConocida>},
    {kTiposCaldera, true, nullptr, &orm::info<CalderaElectricaEstimada>},
    {{TG::EfectoJoule}, std::nullopt, kModoConocido, &orm::info<EfectoJouleConocida>},
    {{TG::EfectoJoule}, std::nullopt, nullptr, &orm::info<EfectoJouleEstimada>},
    {{TG::RendimientoConstante}, std::nullopt, nullptr, &orm::info<EquipoRendimientoConstante>},
    {kTiposBomba, std::nullopt, kModoConocido, &orm::info<BombaDeCalorConocida>},
    {kTiposBomba, std::nullopt, kModoEstimado, &orm::info<BombaDeCalorEstimada>},
    {kTiposBomba, std::nullopt, kModoCurva, &orm::info<BombaDeCalorEstimadaPorCurva>},
};

}  // namespace

const orm::ClassInfo* claseDeFilaTarvo(const Value& tipo, const Value& combustible, const Value& modo) {
  const auto texto = [](const Value& v) { return v.isText() || v.isBytes() ? core::hostText(v) : std::string(); };
  const std::optional<TipoGenerador> t = orm::choiceOf<TipoGenerador>(texto(tipo));
  const std::string m = texto(modo);
  const bool electrico = texto(combustible) == "Electricidad";
  for (const ClaseFila& c : kClasesFila) {
    bool tipoValido = false;
    for (TipoGenerador x : c.tipos) tipoValido = tipoValido || t == x;
    if (!tipoValido || (c.electrico && *c.electrico != electrico) || (c.modo && m != c.modo)) continue;
    return &c.clase();
  }
  return nullptr;
}

}  // namespace generadores
}  // namespace model
