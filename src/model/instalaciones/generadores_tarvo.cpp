// The host-row tails (position 7) of the boilers and heat pumps, their readers, and the class a host generator row stands for.
#include "model/instalaciones/generadores.hpp"

#include <optional>
#include <span>
#include <string>

#include "model/proyecto/filas_tarvo.hpp"
#include "model/proyecto/funciones.hpp"

namespace model {
namespace {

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

const filas::Columna kTipo[] = {{kPosicionTipo, &EquipoGeneracion::tipo, kTextoHost}};

// Estimated boiler: insulation state, combustion efficiency, mean load and power, then (index 4)
// seven flags the host keeps for itself and (index 5) the staging fractions.
const filas::Columna kColaEstimada[] = {{0, &EquipoGeneracion::estadoCaldera, kTextoHost},
                                        {1, &EquipoGeneracion::rendCombustion, kNumeroTexto},
                                        {2, &EquipoGeneracion::Bcomb, kNumeroTexto},
                                        {3, &EquipoGeneracion::potencia, kNumeroTexto}};
const filas::Columna kFracciones[] = {{0, &EquipoGeneracion::fraccionPotenciaTotalAportada, kTextoPlano},
                                      {1, &EquipoGeneracion::fraccionPotenciaEntra, kTextoPlano}};
constexpr std::size_t kPosicionFracciones = 5;

// Curve boiler: power, nominal efficiency and the part-load range, an empty text the host keeps
// for itself (index 4), then the three water temperatures and the four curve coefficients.
const filas::Columna kColaCurva[] = {{0, &EquipoGeneracion::potencia, kNumeroTexto},
                                     {1, &EquipoGeneracion::rendNominal, kNumeroTexto},
                                     {2, &EquipoGeneracion::factorCargaParcialMinimo, kNumeroTexto},
                                     {3, &EquipoGeneracion::factorCargaParcialMaximo, kNumeroTexto}};
const filas::Columna kTemperaturasCurva[] = {{0, &EquipoGeneracion::temperaturaMinimaImpulsionAgua, kNumeroTexto},
                                             {1, &EquipoGeneracion::temperaturaMaximaImpulsionAgua, kNumeroTexto},
                                             {2, &EquipoGeneracion::temperaturaSalidaAgua, kNumeroTexto}};
const filas::Columna kCoeficientesCurva[] = {{0, &EquipoGeneracion::c1, kNumeroTexto},
                                             {1, &EquipoGeneracion::c2, kNumeroTexto},
                                             {2, &EquipoGeneracion::c3, kNumeroTexto},
                                             {3, &EquipoGeneracion::c4, kNumeroTexto}};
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

constexpr const EquipoGeneracion::H::Real* kNominales[] = {
    &EquipoGeneracion::rendNominalACS, &EquipoGeneracion::rendNominalCal, &EquipoGeneracion::rendNominalRef};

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
Value indiceTipoBomba(const EquipoGeneracion& bomba, const EquipoGeneracion::H::TextChoice& campo) {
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

const filas::Columna kEscalonamiento[] = {{0, &EquipoGeneracion::existenVariosGeneradores, filas::kTalCual},
                                          {1, &EquipoGeneracion::fraccionPotenciaAportada, kTextoPlano},
                                          {2, &EquipoGeneracion::fraccionPotenciaEntra, kTextoPlano}};
const filas::Columna kFraccionesBomba[] = {{1, &EquipoGeneracion::fraccionPotenciaAportada, kNumeroTexto},
                                           {2, &EquipoGeneracion::fraccionPotenciaEntra, kNumeroTexto}};

// Curve heat pump: power, nominal efficiency, part-load range and reference temperature, an empty
// list the host keeps for itself (index 5), then the ten curve coefficients.
const filas::Columna kColaBombaCurva[] = {{0, &EquipoGeneracion::potencia, kNumeroTexto},
                                          {1, &EquipoGeneracion::rendNominal, kNumeroTexto},
                                          {2, &EquipoGeneracion::factorCargaParcialMinimo, kNumeroTexto},
                                          {3, &EquipoGeneracion::factorCargaParcialMaximo, kNumeroTexto},
                                          {4, &EquipoGeneracion::temperatura, kNumeroTexto}};
const filas::Columna kCoeficientesBomba[] = {
    {0, &EquipoGeneracion::a0, kNumeroTexto}, {1, &EquipoGeneracion::a1, kNumeroTexto},
    {2, &EquipoGeneracion::a2, kNumeroTexto}, {3, &EquipoGeneracion::a3, kNumeroTexto},
    {4, &EquipoGeneracion::b0, kNumeroTexto}, {5, &EquipoGeneracion::b1, kNumeroTexto},
    {6, &EquipoGeneracion::b2, kNumeroTexto}, {7, &EquipoGeneracion::b3, kNumeroTexto},
    {8, &EquipoGeneracion::b4, kNumeroTexto}, {9, &EquipoGeneracion::b5, kNumeroTexto}};
constexpr std::size_t kPosicionCoeficientesBomba = 6;

}  // namespace

Value colaBombaEstimada(const EquipoGeneracion& bomba) {
  const ServiciosCubiertos s = bomba.serviciosCubiertos();
  const bool cubiertos[] = {s.acs, s.cal, s.ref};
  core::List nominales;
  for (std::size_t i = 0; i < 3; ++i)
    nominales.emplace_back(cubiertos[i] ? Value(core::hostText(bomba.value(*kNominales[i]))) : Value(""));
  const Value antiguedad = bomba.value(EquipoGeneracion::antiguedad);
  core::List edades;
  bool conocida = false;
  const std::optional<Antiguedad> edad = choiceDe<Antiguedad>(antiguedad);
  for (const orm::ChoiceEntry<Antiguedad>& a : orm::Choice<Antiguedad>::entries) {
    edades.emplace_back(edad == a.value);
    conocida = conocida || edad == a.value;
  }
  if (!conocida)
    throw core::UserDataError("El dato «" + bomba.label(EquipoGeneracion::antiguedad) + "» de " + nombreBomba(bomba) +
                              " no es válido: '" + core::hostText(antiguedad) + "'");
  Value escalonamiento = Value::makeList();
  if (escalonable(s))
    escalonamiento = filas::escribir(bomba, kEscalonamiento, 3);
  else if (s.acs && !s.cal && !s.ref)
    escalonamiento = Value::makeList({false, "1.0", "0.0"});
  core::List cola{Value::makeList(std::move(nominales)), Value::makeList(std::move(edades)), escalonamiento};
  if (soloRefrigeracion(bomba)) cola.push_back(indiceTipoBomba(bomba, EquipoGeneracion::tipoBombaDeCalor));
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
  const Value& edades = elemento(cola, 1, tipoFila, bomba.label(EquipoGeneracion::antiguedad));
  for (std::size_t i = 0; i < 3; ++i) {
    if (elemento(edades, i, tipoFila, bomba.label(EquipoGeneracion::antiguedad)) == Value(true)) {
      bomba.set(EquipoGeneracion::antiguedad, Value(std::string(orm::Choice<Antiguedad>::entries[i].text)));
      break;
    }
  }
  const Value& escalonamiento = elemento(cola, 2, tipoFila, "escalonamiento");
  if (escalonable(s)) {
    bomba.set(EquipoGeneracion::existenVariosGeneradores,
              elemento(escalonamiento, 0, tipoFila, bomba.label(EquipoGeneracion::existenVariosGeneradores)));
    if (bomba.value(EquipoGeneracion::existenVariosGeneradores) == Value(true))
      filas::leer(bomba, escalonamiento, kFraccionesBomba, "escalonamiento de " + nombreBomba(bomba));
  } else {
    bomba.set(EquipoGeneracion::existenVariosGeneradores, false);
    bomba.set(EquipoGeneracion::fraccionPotenciaAportada, 1.0);
    bomba.set(EquipoGeneracion::fraccionPotenciaEntra, 0.0);
  }
  bomba.set(EquipoGeneracion::tipoBombaDeCalor,
            soloRefrigeracion(bomba) ? tipoBombaDeIndice(bomba, elemento(cola, 3, tipoFila, "tipo de bomba de calor"))
                                     : Value());
}

Value colaBombaCurva(const EquipoGeneracion& bomba) {
  Value cola = filas::escribir(bomba, kColaBombaCurva, 7);
  cola.list()[5] = Value::makeList();
  cola.list()[kPosicionCoeficientesBomba] = curvaBomba(bomba);
  if (soloRefrigeracion(bomba)) cola.list().push_back(indiceTipoBomba(bomba, EquipoGeneracion::tipoBombaDeCalor));
  return cola;
}

void importarColaBombaCurva(EquipoGeneracion& bomba) {
  const Value cola = tipoYColaBomba(bomba);
  const std::string tipoFila = "datos de " + nombreBomba(bomba);
  filas::leer(bomba, cola, kColaBombaCurva, tipoFila);
  leerLista(bomba, cola, kPosicionCoeficientesBomba, tipoFila, "coeficientes", nombreBomba(bomba), kCoeficientesBomba);
  if (!soloRefrigeracion(bomba)) {
    bomba.set(EquipoGeneracion::tipoBombaDeCalor, Value());
    return;
  }
  // The type is the tail's last element, whatever its length.
  const core::List& celdas = filas::celdas(cola, tipoFila);
  if (celdas.empty()) elemento(cola, 0, tipoFila, "tipo de bomba de calor");
  bomba.set(EquipoGeneracion::tipoBombaDeCalor, tipoBombaDeIndice(bomba, celdas.back()));
}

void importarColaBombaConocida(EquipoGeneracion& bomba) {
  tipoYColaBomba(bomba);
  instalaciones::importarRendimientosConstantes(bomba);
}

}  // namespace generadores
}  // namespace model
