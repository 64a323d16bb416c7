// Lighting and primary air in the host's rows: the installation row of each, and the lighting
// modes' data.
#include <string>

#include "model/instalaciones/iluminacion.hpp"
#include "model/proyecto/filas_tarvo.hpp"

namespace model {
namespace {

// These two name the row in messages. The codes written at position 1 are others: "iluminacion",
// without accent, and "ventilacion".
constexpr std::string_view kFilaIluminacion = "iluminación";
constexpr std::string_view kFilaAire = "aire primario";

// "%s" of a number: its plain text form (100.0), "None" for an unset one; texts as they are.
Value textoS(const Value& v) { return v.isText() || v.isBytes() ? v : Value(core::toText(v)); }
// The two directions differ: a cell is read as a number but written as text, so an area of 100
// leaves as "100.0" and comes back as 100.
const filas::Conversion kNumeroTexto{filas::kNumero.leer, &textoS};
const filas::Conversion kTexto{nullptr, &textoS};

// The lighting positions read and written through the record's own members.
const filas::Columna kColumnasIluminacion[] = {
    {0, &Instalacion::nombre},
    {5, &Iluminacion::superficie, kNumeroTexto},
    {6, &Iluminacion::esZonaRepresentacion},
    {7, &Iluminacion::actividad},
};
// Written only: the host recomputes nothing from the mode text, the reader's caller chooses the
// class by it.
const filas::Columna kModo{8, &Instalacion::modoDefinicion};
// Both positions hold nested lists, so they stay out of the flat column table: 9 is the mode's
// value and the illuminance, 10 is the regulation flag and the regulated area.
constexpr std::size_t kDatosModo = 9, kRegulacion = 10;
constexpr std::size_t kLongitudIluminacion = 12;

// Positions 4 and 5 are handled apart: the efficiency depends on the flag at 3, and the zone name
// has to be resolved to a zone.
const filas::Columna kColumnasAire[] = {
    {0, &Instalacion::nombre},
    {2, &AirePrimario::caudal, kNumeroTexto},
    {3, &AirePrimario::tieneRecuperadorDeCalor},
};
constexpr std::size_t kLongitudAire = 6;
constexpr std::size_t kRendimiento = 4;
constexpr std::size_t kZona = 5;

// Strict test: an unset value, a number or a text counts as false.
bool verdadero(const Value& v) { return v.isBool() && v.asBool(); }

}  // namespace

// --- Lighting ---

// The mode data: the mode's own value, then the illuminance.
const filas::Columna Iluminacion::kDatosConocida[2] = {{0, &potenciaInstalada, kNumeroTexto},
                                                       {1, &iluminanciaMediaHorizontal, kNumeroTexto}};
const filas::Columna Iluminacion::kDatosEstimada[2] = {{0, &tipoLampara, kTexto},
                                                       {1, &iluminanciaMediaHorizontal, kNumeroTexto}};

Value Iluminacion::exportarAAplicacionTarvo() {
  // The area is written even when regulation is off; a record with the default values gives false
  // and "0.0".
  Value regulacion = Value::makeList({value(controlDeLaIluminacion), textoS(value(superficieConControlIluminacion))});
  Value fila = filas::escribir(*this, kColumnasIluminacion, kLongitudIluminacion);
  // A reference into fila: the assignments below fill the row that is returned.
  core::List& c = fila.list();
  c[1] = Value("iluminacion");
  // Positions 1 to 4 are not read back; the importer takes the fields the power is worked out
  // from. If one of those is missing, potenciaW() throws and no row is returned.
  c[2] = Value(potenciaW());
  c[3] = Value(veeiW());
  c[4] = Value::bytes("");
  c[kModo.posicion] = value(*kModo.miembro);
  const ModoIluminacion& m = modoONada();
  // The length comes from the mode's own column array, so the two cannot drift apart.
  c[kDatosModo] = filas::escribir(*this, m.datosTarvo, m.datosTarvo.size());
  c[kRegulacion] = std::move(regulacion);
  c[11] = instalaciones::nombreZona(*this);
  return fila;
}

void Iluminacion::importarDeTarvo(const Value& fila) {
  filas::leerTodoONada(*this, [&] {
    // Only a list or tuple with cells replaces the stored row. Anything else falls through to the
    // row already stored, and from here on both cases read that stored value.
    if ((fila.isList() || fila.isTuple()) && !fila.items().empty()) set(Instalacion::datosOriginalTarvo, fila);
    const Value guardada = value(Instalacion::datosOriginalTarvo);
    const core::List& c = filas::celdas(guardada, kFilaIluminacion);
    instalaciones::leerFila(*this, guardada, kColumnasIluminacion, kFilaIluminacion);
    // back() below needs at least one cell, and the test above covers only the row given, not the
    // one stored earlier.
    if (c.empty()) throw core::FileError("La fila de iluminación del proyecto de Tarvo está vacía");
    // The zone name is the last cell whatever the length, which is position 11 in the
    // twelve-position row written above.
    instalaciones::resolverNombreZona(*this, c.back());
    // A list of the row, named as its messages name it.
    const auto dentro = [&](std::size_t posicion) {
      return "la lista de la posición " + std::to_string(posicion) + " de " +
             instalaciones::filaDe(*this, kFilaIluminacion);
    };
    const core::List& regulacion =
        filas::celdas(filas::celda(c, kRegulacion, kFilaIluminacion, "regulación"), kFilaIluminacion);
    const Value& control = filas::celda(regulacion, 0, kFilaIluminacion, label(controlDeLaIluminacion));
    set(controlDeLaIluminacion, control);
    // With regulation off the area cell is not looked at and the record keeps its area; true with
    // "25.0" stores 25.
    if (verdadero(control))
      set(superficieConControlIluminacion,
          Value(instalaciones::numeroDeFila(*this, regulacion, 1, superficieConControlIluminacion, kFilaIluminacion,
                                            dentro(kRegulacion))));
    // The columns come from the record's class, not from the text at position 8. The first cell
    // goes to potenciaInstalada in a known record and to tipoLampara in an estimated one, so the
    // record must already be of the right class.
    instalaciones::leerFila(*this, filas::celda(c, kDatosModo, kFilaIluminacion, "datos del modo"),
                            modoONada().datosTarvo, kFilaIluminacion, dentro(kDatosModo));
  });
}

// --- Primary air ---

Value AirePrimario::exportarAAplicacionTarvo() {
  Value fila = filas::escribir(*this, kColumnasAire, kLongitudAire);
  core::List& c = fila.list();
  c[1] = Value(std::string(kCodigo));
  // Without recovery the stored efficiency is ignored and the integer 0 written; with it, 75 goes
  // out as the text "75.0".
  c[kRendimiento] =
      verdadero(value(tieneRecuperadorDeCalor)) ? textoS(value(rendEstRecuperador)) : Value(std::int64_t{0});
  c[kZona] = instalaciones::nombreZona(*this);
  return fila;
}

void AirePrimario::importarDeTarvo(const Value& fila) {
  filas::leerTodoONada(*this, [&] {
    if ((fila.isList() || fila.isTuple()) && !fila.items().empty()) set(Instalacion::datosOriginalTarvo, fila);
    const Value guardada = value(Instalacion::datosOriginalTarvo);
    instalaciones::leerFila(*this, guardada, kColumnasAire, kFilaAire);
    const core::List& c = filas::celdas(guardada, kFilaAire);
    // The flag is taken from the record, so leerFila has to run first to set it from position 3.
    // When it is false, the 0 in the row is not stored and the efficiency stays as it was.
    if (verdadero(value(tieneRecuperadorDeCalor)))
      set(rendEstRecuperador,
          Value(instalaciones::numeroDeFila(*this, c, kRendimiento, rendEstRecuperador, kFilaAire)));
    // Taken by its fixed position, unlike the lighting row, where it is the last cell.
    instalaciones::resolverNombreZona(*this, filas::celda(c, kZona, kFilaAire, "nombre de la zona"));
  });
}

}  // namespace model
