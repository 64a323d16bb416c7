// Roofs to outside air and roofs against the ground: their behaviour, entries and schemas.
#include "model/envolvente/cubiertas.hpp"

#include <array>
#include <string>

#include "core/diagnostics.hpp"
#include "core/encoding.hpp"
#include "core/numtext.hpp"
#include "model/construcciones/sistema_constructivo.hpp"
#include "model/envolvente/cerramiento.hpp"
#include "model/envolvente/cerramiento_documentos.hpp"
#include "model/envolvente/gbxml_superficies.hpp"
#include "model/proyecto/funciones.hpp"
#include "tarvo/host.hpp"

namespace model {

namespace {

using C = Cerramiento;

// Turns roofs into host rows and back, works out their U and mass, and lists the fields of their
// XML records, for roofs to air and against the ground. Each mode is a ModoCerramiento table of
// functions that the class's schema registers through `entry`. A tail's writer and its importer
// agree only by position, so the two have to change together. Importers set the flags first,
// because these decide which numbers are read next. Ground roofs pass the shared row through
// filaTerreno, which inserts the earth's cell and shifts the cells after it.
constexpr std::string_view kFila = filas::kFilaEnvolvente;
constexpr std::string_view kTecho = "Techo";
// An insulated roof given by type whose row leaves the thickness blank takes 1 cm: rows written by
// the host itself rely on it.
constexpr double kEspesorAislamientoVacio = 0.01;
// The known roof's class tail keeps a roof kind the known mode does not hold.
constexpr std::string_view kCubiertaPlana = "Cubierta plana";

// Ignores the cell it is given, so the orientation is "Techo" whatever a row or an element holds.
Value techo(const Value& /*celda*/) { return Value(kTecho); }

// Position 5 is one the shared row leaves blank. exportarAAplicacionTarvo writes these columns
// over the shared cells, so this text is the one that stays.
const filas::Columna kColumnasCubierta[] = {{5, &C::orientacion, {&techo, &techo}}};

using cerramientos::oNulo;
using cerramientos::textoNumero;
// The tail is the list nested at position 9 of the row. It is borrowed, not copied, so the row has
// to outlive it.
const core::List& cola(const Value& fila) { return cerramientos::colaFilaTarvo(fila); }
bool vacio(const Value& v) { return cerramientos::celdaVacia(v); }

// The slab types a roof kind admits; an empty list for a kind that admits every one.
std::span<const std::string_view> forjadosAdmitidos(std::optional<TipoCubierta> tipoCubierta) {
  // The arrays are static because the function returns a span over them, which would dangle over
  // locals.
  static constexpr std::array<std::string_view, 4> kPlana{"Unidireccional", "Reticular", "Casetones recuperables",
                                                          "Losa"};
  static constexpr std::array<std::string_view, 3> kInclinada{"Unidireccional", "Losa", "Tablero soporte"};
  static constexpr std::array<std::string_view, 2> kInclinadaVentilada{"Unidireccional", "Losa"};
  if (tipoCubierta == TipoCubierta::Plana || tipoCubierta == TipoCubierta::PlanaVentilada) return kPlana;
  if (tipoCubierta == TipoCubierta::Inclinada) return kInclinada;
  if (tipoCubierta == TipoCubierta::InclinadaVentilada) return kInclinadaVentilada;
  // Reached by a garden roof and by an unset kind; validadorTipoForjado reads the empty span as no
  // restriction.
  return {};
}

// Adds the roof's kind as a fourth item after the regulation's position, HE1 and NBE. The
// namespace in the call is needed: the bare name would find this same function and recurse without
// end.
Value datosTablasDefecto(const Cerramiento& r) {
  Value datos = cerramientos::datosTablasDefecto(r);
  datos.list().push_back(r.value(Cerramiento::tipoCubierta));
  return datos;
}

// A single item, which importarDatosConcretosDefecto reads back at position 0.
Value datosConcretosDefecto(const Cerramiento& r) { return Value::makeList({r.value(Cerramiento::tipoCubierta)}); }

void importarDatosConcretosDefecto(Cerramiento& r, const Value& fila) {
  r.set(Cerramiento::tipoCubierta, oNulo(filas::celda(cola(fila), 0, kFila, r.label(Cerramiento::tipoCubierta))));
}

// Checks the slab against the kind of roof, which the field's own list of choices cannot do.
// "Losa" passes on a ventilated pitched roof, while "Reticular" is refused there though the field
// offers it.
orm::Messages validadorTipoForjado(const Cerramiento& r) {
  const Value forjado = r.value(Cerramiento::tipoForjado);
  if (vacio(forjado)) return {"El campo es obligatorio"};
  const std::string tipoCubierta = r.getOr(Cerramiento::tipoCubierta, std::string());
  const auto admitidos = forjadosAdmitidos(r.eleccion<TipoCubierta>(Cerramiento::tipoCubierta));
  // This has to come before the loop: with nothing to match, the loop would end in the error and
  // refuse every slab.
  if (admitidos.empty()) return {};
  const std::string tipoForjado = core::hostText(forjado);
  for (std::string_view a : admitidos)
    if (a == tipoForjado) return {};
  return {"El tipo de forjado: " + tipoForjado + " no es una opcion válida para la cubierta: " + tipoCubierta};
}

// The last item is itself a list, of three values when the insulation is given by type and of one
// when it is given by resistance.
Value datosTablasEstimada(const Cerramiento& r) {
  // The insulation by type, thickness and conductivity, or by its resistance.
  const Value aislamiento =
      r.value(Cerramiento::definidoPorTipoAislamiento).truthy()
          ? Value::makeList({r.value(Cerramiento::tipoAislamiento), r.value(Cerramiento::espesorAislamiento),
                             r.value(Cerramiento::conductividadAislamiento)})
          : Value::makeList({r.value(Cerramiento::resistenciaAislamiento)});
  // Whether there is insulation travels as an item of its own, so the nested list is sent even for
  // a roof without any and may then hold nulls. The ground roof does otherwise and puts the
  // absence inside the list.
  return Value::makeList({r.value(Cerramiento::tipoCubierta), r.value(Cerramiento::tipoForjado),
                          r.value(Cerramiento::tipoCamaraAire), r.value(Cerramiento::tieneAislamiento), aislamiento});
}

PropiedadesTermicas propiedadesEstimada(const Cerramiento& r) {
  // The host's tables take the mode as "Estimado", not as the element stores it.
  const core::ObjectPtr valores =
      tarvo::host().tablasValores(r.value(C::tipo), r.value(C::enContactoCon), datosTablasEstimada(r), "Estimado");
  // Throws if the answer lacks the U or the density, so neither is used below without having been
  // found.
  const cerramientos::ValoresTablas v = cerramientos::valoresTablas(valores);
  // The table's U still has to be taken to that of an exterior element. The direction is fixed
  // because this function serves only roofs; it is the text direccionFlujo gives for them. The
  // density goes out as the mass, unchanged.
  return {tarvo::host().cerramientosExteriores(v.UCerramiento, "HorizontalFlujoAscendente"), v.densidad};
}

// Nine items whose order is the contract with importarDatosConcretosEstimada: thickness at 6,
// resistance at 7 and conductivity at 8. An item added anywhere but at the end moves the ones the
// importer reads. Missing texts and numbers go as empty texts, while the kind, the slab and the
// by-type flag go as they are held.
Value datosConcretosEstimada(const Cerramiento& r) {
  return Value::makeList(
      {r.value(Cerramiento::tipoCubierta), r.value(Cerramiento::tipoForjado),
       r.value(Cerramiento::tipoCamaraAire).isNull() ? Value("") : r.value(Cerramiento::tipoCamaraAire),
       r.value(Cerramiento::tieneAislamiento).isNull() ? Value("") : r.value(Cerramiento::tieneAislamiento),
       r.value(Cerramiento::definidoPorTipoAislamiento),
       r.value(Cerramiento::tipoAislamiento).isNull() ? Value("") : r.value(Cerramiento::tipoAislamiento),
       textoNumero(r.value(Cerramiento::espesorAislamiento)), textoNumero(r.value(Cerramiento::resistenciaAislamiento)),
       textoNumero(r.value(Cerramiento::conductividadAislamiento))});
}

// Reads the tail that datosConcretosEstimada writes. The six descriptive cells are always set; of
// the three numbers, only those that the flags call for are read, and the other fields are left as
// they were.
void importarDatosConcretosEstimada(Cerramiento& r, const Value& fila) {
  const core::List& d = cola(fila);
  // Reads cell k of the tail and passes the field's label along with it, so a cell is always asked
  // for together with the field it fills.
  const auto en = [&](std::size_t k, const orm::Handle& h) -> const Value& {
    return filas::celda(d, k, kFila, r.label(h));
  };
  // Blank cells are stored as null from here to the insulation type, so an empty text from the
  // host does not pass for a choice.
  r.set(Cerramiento::tipoCubierta, oNulo(en(0, Cerramiento::tipoCubierta)));
  r.set(Cerramiento::tipoForjado, oNulo(en(1, Cerramiento::tipoForjado)));
  r.set(Cerramiento::tipoCamaraAire, oNulo(en(2, Cerramiento::tipoCamaraAire)));
  r.set(Cerramiento::tieneAislamiento, oNulo(en(3, Cerramiento::tieneAislamiento)));
  r.set(Cerramiento::definidoPorTipoAislamiento, oNulo(en(4, Cerramiento::definidoPorTipoAislamiento)));
  r.set(Cerramiento::tipoAislamiento, oNulo(en(5, Cerramiento::tipoAislamiento)));
  // Without insulation the three numbers are not looked at, so whatever those cells hold cannot
  // stop the import.
  if (!r.value(Cerramiento::tieneAislamiento).truthy()) return;
  if (r.value(Cerramiento::definidoPorTipoAislamiento).truthy()) {
    const Value& espesor = en(6, Cerramiento::espesorAislamiento);
    // The substitution is reported because it changes the result: the roof is calculated with 1 cm
    // that its row did not state.
    if (vacio(espesor))
      core::reportDiagnostic("La cubierta «" + r.getOr(C::nombre, std::string()) +
                             "» tiene aislamiento sin espesor: se toma " + core::num::pyStr(kEspesorAislamientoVacio) +
                             " m");
    r.set(Cerramiento::espesorAislamiento, vacio(espesor) ? kEspesorAislamientoVacio : flotante(espesor));
    // The conductivity is read only for insulation of another kind. The test uses the type stored
    // a few steps above, so that set has to stay before it.
    if (r.aislamiento() == TipoAislamiento::Otro)
      r.set(Cerramiento::conductividadAislamiento, flotante(en(8, Cerramiento::conductividadAislamiento)));
    return;
  }
  // Insulation given by its resistance. Only the thickness has a substitute for a blank cell; this
  // one goes straight to flotante.
  r.set(Cerramiento::resistenciaAislamiento, flotante(en(7, Cerramiento::resistenciaAislamiento)));
}

// Four items: the fixed kind, the flag of given values, the U and the mass. The flag is the
// opposite of definidoPorCapas, true when the values were given. U and mass are the calculated
// ones, so a layered roof writes them too, where the shared datosConcretosConocido leaves both
// blank.
Value datosConcretosConocida(const Cerramiento& r) {
  const PropiedadesTermicas p = r.calculoPropiedadesTermicas();
  const auto texto = [](const std::optional<double>& v) { return v ? Value(core::num::pyStr(*v)) : Value(""); };
  // The mass goes unrounded: a roof's mass is never rounded.
  return Value::makeList({kCubiertaPlana, !r.value(C::definidoPorCapas).truthy(), texto(p.U), texto(p.masaM2)});
}

void importarDatosConcretosConocida(Cerramiento& r, const Value& fila) {
  // The flag of given values follows the roof kind; a construction found by name, or the first
  // host composition of that name, is taken as it is. A tail of three items is the layout the
  // other families write (flag, U, mass), which rows written before roofs had their own still hold.
  const bool deTresPosiciones = cola(fila).size() == 3;
  // The mass is not named in either layout because the shared import takes it from the cell after
  // the U: position 2 in a tail of three and position 3 in a tail of four.
  cerramientos::importarDeTarvoConocido(
      r, fila,
      deTresPosiciones ? cerramientos::ColaConocido{.posicionDados = 0, .posicionU = 1, .compruebaU = false}
                       : cerramientos::ColaConocido{.posicionDados = 1, .posicionU = 2, .compruebaU = false});
}

// The earth's thickness goes in front of the length, so a ground roof's row has 16 cells and the
// length moves from 10 to 11. importarDeTarvo counts the dimensions from the end for this reason:
// the fifth from last is 10 in a row of 15 and 11 in one of 16.
constexpr std::size_t kPosicionEspesorTierra = 10;
// The density of the earth over a roof, kg/m³: a thickness in metres gives kg/m².
constexpr double kDensidadTierra = 1800.0;

// The number of a row cell; an empty text is no value.
Value numeroOVacio(const Value& v) { return vacio(v) ? Value() : Value(flotante(v)); }

// Takes a finished row and adds the earth's cell. It has to run last, because the shared export
// writes by fixed position in a row of 15 cells, and an earlier insertion would put the
// dimensions, the zone and the contact one cell off.
Value filaTerreno(const Cerramiento& r, Value fila, const orm::Handle* espesorTierra) {
  core::List& c = fila.list();
  // No handle means a mode without a thickness. A blank cell is still inserted, so the rows of the
  // three ground modes have the same length.
  const Value espesor = espesorTierra ? textoNumero(r.value(*espesorTierra)) : Value("");
  // One copy inserted by count: GCC 12 takes the single-value insert's reallocation for a write into
  // an empty array (-Warray-bounds), which the row, 15 cells long, never is.
  c.insert(c.begin() + static_cast<std::ptrdiff_t>(kPosicionEspesorTierra), 1, espesor);
  return fila;
}

// Three items: the flag of given values, the U at 2 decimals and the mass. The roof's kind is not
// written in front as it is for the exterior known roof, so the flag stays at position 0. For a
// layered roof the U and the mass already count the earth.
Value datosConcretosTerrenoConocida(const Cerramiento& r) {
  const PropiedadesTermicas p = r.calculoPropiedadesTermicas();
  return Value::makeList({!r.value(C::definidoPorCapas).truthy(), p.U ? Value(core::num::fixed(*p.U, 2)) : Value(""),
                          p.masaM2 ? Value(core::num::pyStr(*p.masaM2)) : Value("")});
}

// Declared ahead because the import below calculates the roof to compare it with its row.
PropiedadesTermicas propiedadesTerrenoConocida(const Cerramiento& r);

// The shared import settles the flag and finds or builds the construction. Then the earth is read
// and the result is compared with the row, and a construction that does not agree is dropped for
// the row's own values.
void importarDatosConcretosTerrenoConocida(Cerramiento& r, const Value& fila) {
  // A construction found by name or rebuilt from the host is checked below against the U the roof
  // wrote at entry 3, which is the U under its earth.
  cerramientos::importarDeTarvoConocido(r, fila, {.posicionDados = 0, .compruebaU = false});
  // Also taken when the row asked for layers but no construction of that name was found, since the
  // shared import then passes the roof to given values. The earth's thickness is not read in
  // either case.
  if (!r.value(C::definidoPorCapas).truthy()) return;
  const core::List& c = filas::celdas(fila, kFila);
  // Set before the calculation below, which reads the thickness from the element and not from the
  // row.
  r.set(
      Cerramiento::espesorCapaProteccionTierra,
      numeroOVacio(filas::celda(c, kPosicionEspesorTierra, kFila, r.label(Cerramiento::espesorCapaProteccionTierra))));
  // Positions 3 and 4 come before the inserted cell, so they are the same as in a row without
  // earth.
  const Value posicionU = numeroOVacio(filas::celda(c, 3, kFila, r.label(C::U)));
  // With no U, a U of 0 or no thickness there is nothing to compare, and the construction stays
  // unchecked. A thickness of 0 is a value and does go on to the comparison.
  if (posicionU.isNull() || !posicionU.truthy() || !r.get(Cerramiento::espesorCapaProteccionTierra)) return;
  const PropiedadesTermicas p = propiedadesTerrenoConocida(r);
  // Compared at 2 decimals, the precision of the row's U: a calculated 0.324 agrees with a row's
  // 0.32, while 0.326 rounds to 0.33 and does not. A calculation without a U counts as
  // disagreement.
  if (p.U && core::num::pyRound(*p.U, 2) == core::num::pyRound(posicionU.asReal(), 2)) return;
  // The construction does not give the row's U: the roof keeps the row's values.
  r.set(C::definidoPorCapas, false);
  // The construction is cleared so that the roof does not keep one that contradicts its given
  // values. The thickness already read stays on the element.
  r.set(Cerramiento::sistemaConstructivo, Value());
  r.set(Cerramiento::uConocida, posicionU);
  // The mass comes from the main row, like the U above, and not from the tail; a blank cell leaves
  // it without value.
  r.set(Cerramiento::masaM2Conocida, numeroOVacio(filas::celda(c, 4, kFila, r.label(Cerramiento::masaM2Conocida))));
}

// Given values are returned with no earth added, so the thickness counts only for a layered roof.
// There the host works out the U from the construction's own U and the thickness, without the
// exterior correction that propiedadesConocido applies.
PropiedadesTermicas propiedadesTerrenoConocida(const Cerramiento& r) {
  if (!r.value(C::definidoPorCapas).truthy()) return cerramientos::propiedadesConocido(r);
  const SistemaConstructivo& sistema = r.at(Cerramiento::sistemaConstructivo);
  const double espesor = r.at(Cerramiento::espesorCapaProteccionTierra);
  // The mass adds the earth to the construction: 0.5 m of earth over 300 kg/m² gives 0.5 × 1800 +
  // 300 = 1200 kg/m². Here the mass is rounded and the U is not; the estimated ground roof does
  // the reverse.
  return {tarvo::host().cubiertaTerreno(sistema.U(), espesor),
          core::num::pyRound(espesor * kDensidadTierra + sistema.masaM2(), 2)};
}

// Asks for the thickness only of a layered roof, the one case where propiedadesTerrenoConocida
// reads it. The field is declared optional, so this hook is what makes it compulsory.
orm::Messages validadorEspesorTierraConocida(const Cerramiento& r) {
  if (!r.value(C::definidoPorCapas).truthy()) return {};
  return cerramientos::obligatorio(r, Cerramiento::espesorCapaProteccionTierra);
}

// Six items in an order of their own: the by-type flag, type, thickness, resistance, conductivity
// and, at the end, whether there is insulation. The exterior estimated tail has that last flag
// ahead of the others, so neither importer can read the other's tail.
Value datosConcretosTerrenoEstimada(const Cerramiento& r) {
  return Value::makeList(
      {r.value(Cerramiento::definidoPorTipoAislamiento),
       r.value(Cerramiento::tipoAislamiento).isNull() ? Value("") : r.value(Cerramiento::tipoAislamiento),
       textoNumero(r.value(Cerramiento::espesorAislamiento)), textoNumero(r.value(Cerramiento::resistenciaAislamiento)),
       textoNumero(r.value(Cerramiento::conductividadAislamiento)), r.value(Cerramiento::tieneAislamiento)});
}

// Reads the tail written by datosConcretosTerrenoEstimada and then the earth's thickness, which is
// in the main row and not in the tail.
void importarDatosConcretosTerrenoEstimada(Cerramiento& r, const Value& fila) {
  const core::List& d = cola(fila);
  const auto en = [&](std::size_t k, const orm::Handle& h) -> const Value& {
    return filas::celda(d, k, kFila, r.label(h));
  };
  r.set(Cerramiento::definidoPorTipoAislamiento, oNulo(en(0, Cerramiento::definidoPorTipoAislamiento)));
  r.set(Cerramiento::tipoAislamiento, oNulo(en(1, Cerramiento::tipoAislamiento)));
  // The last cell is read ahead of the numbers because it decides whether they are needed at all.
  r.set(Cerramiento::tieneAislamiento, oNulo(en(5, Cerramiento::tieneAislamiento)));
  const bool aislado = r.value(Cerramiento::tieneAislamiento).truthy();
  // By type, the thickness is read; by resistance, only the resistance; without insulation, none
  // of the numbers, and their fields keep what they had.
  if (aislado && r.value(Cerramiento::definidoPorTipoAislamiento).truthy()) {
    // A blank thickness is not replaced by 1 cm here, as it is for the exterior roof.
    r.set(Cerramiento::espesorAislamiento, flotante(en(2, Cerramiento::espesorAislamiento)));
    // Depends on the insulation type set above; the conductivity of the other types is not taken
    // from the row.
    if (r.aislamiento() == TipoAislamiento::Otro)
      r.set(Cerramiento::conductividadAislamiento, flotante(en(4, Cerramiento::conductividadAislamiento)));
  } else if (aislado) {
    r.set(Cerramiento::resistenciaAislamiento, flotante(en(3, Cerramiento::resistenciaAislamiento)));
  }
  // Uses the row kept on the element and not the argument. importarDeTarvo stores it before the
  // class's part runs; another caller has to do the same, or the thickness would come from an
  // earlier row.
  const core::List& c = filas::celdas(r.value(Cerramiento::datosOriginalTarvo), kFila);
  r.set(
      Cerramiento::espesorCapaProteccionTierra,
      numeroOVacio(filas::celda(c, kPosicionEspesorTierra, kFila, r.label(Cerramiento::espesorCapaProteccionTierra))));
}

// Gives one item, a list whose shape tells the case: "SinAislamiento" alone, the resistance alone,
// or type, thickness and conductivity. A resistance of 1.5 goes as the text "1.5", while a
// thickness goes as the number it is, with an empty text for a missing value.
Value datosTablasTerrenoEstimada(const Cerramiento& r) {
  const auto oVacio = [](const Value& v) { return v.isNull() ? Value("") : v; };
  Value aislamiento;
  // Tested first, so a type or resistance left over from before does not reach the tables once the
  // roof has no insulation.
  if (!r.value(Cerramiento::tieneAislamiento).truthy())
    aislamiento = Value::makeList({"SinAislamiento"});
  else if (!r.value(Cerramiento::definidoPorTipoAislamiento).truthy())
    aislamiento = Value::makeList({textoNumero(r.value(Cerramiento::resistenciaAislamiento))});
  else
    aislamiento = Value::makeList({oVacio(r.value(Cerramiento::tipoAislamiento)),
                                   oVacio(r.value(Cerramiento::espesorAislamiento)),
                                   oVacio(r.value(Cerramiento::conductividadAislamiento))});
  // The insulation list is wrapped in another one, so the tables receive a list with a single list
  // inside.
  return Value::makeList({aislamiento});
}

// Takes the U and the density of the bare roof from the tables, then adds the earth to both.
PropiedadesTermicas propiedadesTerrenoEstimada(const Cerramiento& r) {
  const core::ObjectPtr valores = tarvo::host().tablasValores(r.value(C::tipo), r.value(C::enContactoCon),
                                                              datosTablasTerrenoEstimada(r), "Estimado");
  const cerramientos::ValoresTablas v = cerramientos::valoresTablas(valores);
  // Read with no fallback, which is why the class declares the thickness as required.
  const double espesor = r.at(Cerramiento::espesorCapaProteccionTierra);
  const double U = tarvo::host().cubiertaTerreno(v.UCerramiento, espesor);
  // With a table density of 400 kg/m² and 0.3 m of earth the mass is 400 + 0.3 × 1800 = 940. Only
  // the U is rounded; the mass goes out as it is.
  return {core::num::pyRound(U, 2), v.densidad + espesor * kDensidadTierra};
}

using H = cerramientos::HijoRegistro;

// Each entry ties an XML child to the field it takes its content from, the condition for writing
// it and the form of its text. The tables below follow the same pattern.
const H kRegistroDefecto[] = {
    {"ConstructionType", &Cerramiento::tipoCubierta, H::Cuando::TieneValor, H::Forma::Texto},
};

const H kRegistroEstimada[] = {
    {"ConstructionType", &Cerramiento::tipoCubierta, H::Cuando::TieneValor, H::Forma::Texto},
    // Only facades declare a wall composition: a roof writes the child empty.
    {"WallComposition", nullptr, H::Cuando::TieneValor, H::Forma::Texto},
    {"SlabType", &Cerramiento::tipoForjado, H::Cuando::TieneValor, H::Forma::Texto},
    {"AirCavityType", &Cerramiento::tipoCamaraAire, H::Cuando::TieneValor, H::Forma::Texto},
    {"InsulationIsPresent", &Cerramiento::tieneAislamiento, H::Cuando::TieneValor, H::Forma::Booleano},
    {"InsulationType", &Cerramiento::tipoAislamiento, H::Cuando::Aislado, H::Forma::Texto},
    {"Thickness", &Cerramiento::espesorAislamiento, H::Cuando::Aislado, H::Forma::Numero, "Meters"},
    {"R-value", &Cerramiento::resistenciaAislamiento, H::Cuando::Aislado, H::Forma::Numero, "SquareMeterKPerW"},
    // W/mK, of an insulation of another kind given by its thickness: its U needs it back.
    {"Conductivity", &Cerramiento::conductividadAislamiento, H::Cuando::Aislado, H::Forma::Numero, "WPerMeterK",
     nullptr, true},
};

// The mass given by the user, kg/m², goes with the record so that the exchange import reads it back
// rather than the kind's default; a roof without one writes no `Mass`.
const H kRegistroConocida[] = {
    {"ConstructionType", &C::tipo, H::Cuando::TieneValor, H::Forma::Texto},
    {"WallComposition", &Cerramiento::sistemaConstructivo, H::Cuando::TieneValor, H::Forma::NombreSistemaConstructivo},
    {"Mass", &Cerramiento::masaM2Conocida, H::Cuando::TieneValor, H::Forma::Numero, "KgPerSquareMeter", nullptr, true},
};

// An insulated roof's thickness and resistance go whatever they hold, 0 included: their fields take
// it, and a child left out reads back as none.
const H kRegistroTerrenoEstimada[] = {
    // m of earth over the roof.
    {"BurialDepth", &Cerramiento::espesorCapaProteccionTierra, H::Cuando::TieneValor, H::Forma::Numero},
    {"InsulationIsPresent", &Cerramiento::tieneAislamiento, H::Cuando::TieneValor, H::Forma::Booleano},
    {"InsulationType", &Cerramiento::tipoAislamiento, H::Cuando::AisladoTexto, H::Forma::Texto},
    {"Thickness", &Cerramiento::espesorAislamiento, H::Cuando::Aislado, H::Forma::Numero, "Meters"},
    {"R-value", &Cerramiento::resistenciaAislamiento, H::Cuando::Aislado, H::Forma::Numero, "SquareMeterKPerW"},
    // W/mK.
    {"Conductivity", &Cerramiento::conductividadAislamiento, H::Cuando::Aislado, H::Forma::Numero, "WPerMeterK",
     nullptr, true},
};

// Roofs against the ground by default and known: nothing of theirs but their kind travels in the
// gbXML, so the record carries what defines them; the known one, the construction's name, the
// earth over it (m) and the mass given by the user (kg/m²), each only when held.
const H kRegistroTerrenoDefecto[] = {
    {"ConstructionType", &C::tipo, H::Cuando::TieneValor, H::Forma::Texto},
};
// The one ground table with the construction's name. The earth and the given mass are both kept
// because the name alone gives back neither.
const H kRegistroTerrenoConocida[] = {
    {"ConstructionType", &C::tipo, H::Cuando::TieneValor, H::Forma::Texto},
    {"WallComposition", &Cerramiento::sistemaConstructivo, H::Cuando::TieneValor, H::Forma::NombreSistemaConstructivo},
    {"BurialDepth", &Cerramiento::espesorCapaProteccionTierra, H::Cuando::TieneValor, H::Forma::Numero, {}, nullptr,
     true},
    {"Mass", &Cerramiento::masaM2Conocida, H::Cuando::TieneValor, H::Forma::Numero, "KgPerSquareMeter", nullptr, true},
};

// The calculation types are the texts documents already carry, spelling and all; no reader takes a
// roof's class from them.
void registroDefecto(const Cerramiento& r, core::xml::Element& elementoPadre) {
  cerramientos::exportarRegistroAXML(r, elementoPadre, "CubiertaExteriorDefecto", kRegistroDefecto);
}

void registroEstimada(const Cerramiento& r, core::xml::Element& elementoPadre) {
  cerramientos::exportarRegistroAXML(r, elementoPadre, "CubiertaExteriorEstimada", kRegistroEstimada);
}

void registroConocida(const Cerramiento& r, core::xml::Element& elementoPadre) {
  // The known roof carries the same calculation type as the default one, so the two records cannot
  // be told apart by it. Changing the text would make new documents differ from those already
  // written.
  cerramientos::exportarRegistroAXML(r, elementoPadre, "CubiertaExteriorDefecto", kRegistroConocida,
                                     cerramientos::kAtributoCaculationType);
}

void registroTerrenoEstimada(const Cerramiento& r, core::xml::Element& elementoPadre) {
  // Shares its calculation type with the exterior estimated roof; the children differ, since this
  // one adds the earth's depth.
  cerramientos::exportarRegistroAXML(r, elementoPadre, "CubiertaExteriorEstimada", kRegistroTerrenoEstimada,
                                     cerramientos::kAtributoCaculationType);
}

void registroTerrenoDefecto(const Cerramiento& r, core::xml::Element& elementoPadre) {
  cerramientos::exportarRegistroAXML(r, elementoPadre, "CubiertaTerrenoDefecto", kRegistroTerrenoDefecto);
}

void registroTerrenoConocida(const Cerramiento& r, core::xml::Element& elementoPadre) {
  cerramientos::exportarRegistroAXML(r, elementoPadre, "CubiertaTerrenoConocida", kRegistroTerrenoConocida);
}

// The mode tables hold a pointer to this function and not the class information itself, so the
// lookup runs when a conversion asks for the twin and not while the tables are being built.
const orm::ClassInfo& claseExteriorConocida() { return orm::info<CubiertaExteriorConocida>(); }
const orm::ClassInfo& claseTerrenoConocida() { return orm::info<CubiertaTerrenoConocida>(); }

// Gives a new roof its orientation. It shares its name with the cell conversion above, and the
// parameter's type tells which of the two is meant.
void techo(Cerramiento& r) { r.set(C::orientacion, "Techo"); }

using gbxml::Acimut;
using gbxml::FilaSuperficie;
using gbxml::Poligono;
// The roofs' gbXML surfaces; a known exterior roof draws the dimensions it holds.
constexpr FilaSuperficie kSuperficieCubierta{"Roof", true, Acimut::NoSeEscribe, "", "0", false, Poligono::XPrimero};
// Equal to the surface above except for the last value.
constexpr FilaSuperficie kSuperficieCubiertaConocida{"Roof", true,  Acimut::NoSeEscribe, "",
                                                     "0",    false, Poligono::XPrimero,  true};
// Differs from the first surface only in its second value.
constexpr FilaSuperficie kSuperficieCubiertaTerreno{"Roof", false, Acimut::NoSeEscribe, "",
                                                    "0",    false, Poligono::XPrimero};

// The kind of roof.
constexpr const orm::Handle* kCamposExteriorDefecto[] = {&C::tipoCubierta};
// Names no function for the properties, unlike the estimated roofs. What it adds to the default
// calculation is the kind of roof, through datosTablas.
const ModoCerramiento kExteriorDefecto{.construye =
                                           [](Cerramiento& r) {
                                             r.fijaElemento(TipoCerramiento::Cubierta, ContactoCerramiento::Aire,
                                                            ModoDefinicionU::PorDefecto);
                                             techo(r);
                                           },
                                       .datosTablas = &datosTablasDefecto,
                                       .importaCola = &importarDatosConcretosDefecto,
                                       .cola = &datosConcretosDefecto,
                                       .columnas = kColumnasCubierta,
                                       .gemeloConocido = &claseExteriorConocida,
                                       .registro = &registroDefecto,
                                       .superficie = &kSuperficieCubierta,
                                       .camposRegistro = kCamposExteriorDefecto};
// The kind of roof, its cavity and slab, and the insulation it names.
constexpr const orm::Handle* kCamposExteriorEstimada[] = {&C::tipoCamaraAire, &C::tipoAislamiento, &C::tipoCubierta,
                                                          &C::tipoForjado};
// The estimated classes of feminine name are "Known" in the described constructions.
const ModoCerramiento kExteriorEstimada{.construye =
                                            [](Cerramiento& r) {
                                              // Kind, contact and mode are fixed when the element
                                              // is made, so a class always stands for one
                                              // combination of the three.
                                              r.fijaElemento(TipoCerramiento::Cubierta, ContactoCerramiento::Aire,
                                                             ModoDefinicionU::Estimadas);
                                              techo(r);
                                            },
                                        .propiedades = &propiedadesEstimada,
                                        .datosTablas = &datosTablasEstimada,
                                        .importaCola = &importarDatosConcretosEstimada,
                                        .cola = &datosConcretosEstimada,
                                        .columnas = kColumnasCubierta,
                                        .gemeloConocido = &claseExteriorConocida,
                                        .registro = &registroEstimada,
                                        .superficie = &kSuperficieCubierta,
                                        .descripcion = "Known",
                                        .camposRegistro = kCamposExteriorEstimada};
// Has no known twin, being in the known mode already, and no data for the tables, because its
// values come from the construction or from the user.
const ModoCerramiento kExteriorConocida{.construye =
                                            [](Cerramiento& r) {
                                              r.fijaElemento(TipoCerramiento::Cubierta, ContactoCerramiento::Aire,
                                                             ModoDefinicionU::Conocidas);
                                              techo(r);
                                            },
                                        .importaCola = &importarDatosConcretosConocida,
                                        .cola = &datosConcretosConocida,
                                        .columnas = kColumnasCubierta,
                                        .registro = &registroConocida,
                                        .superficie = &kSuperficieCubiertaConocida};
// Roofs against the ground write the earth's thickness into the row of their mode.
const ModoCerramiento kTerrenoDefecto{
    .construye =
        [](Cerramiento& r) {
          // The default ground roof has no tail functions: its row differs from the shared one in
          // the orientation and in the blank cell that filaTerreno inserts.
          r.fijaElemento(TipoCerramiento::Cubierta, ContactoCerramiento::Terreno, ModoDefinicionU::PorDefecto);
          techo(r);
        },
    .fila = [](const Cerramiento& r) { return filaTerreno(r, cerramientos::exportarAAplicacionTarvo(r), nullptr); },
    .columnas = kColumnasCubierta,
    .gemeloConocido = &claseTerrenoConocida,
    .registro = &registroTerrenoDefecto,
    .superficie = &kSuperficieCubiertaTerreno};
// The earth over the roof.
constexpr const orm::Handle* kCamposTerrenoConocida[] = {&C::espesorCapaProteccionTierra};
// Brings its own properties function because the earth changes both the U and the mass of a
// layered roof.
const ModoCerramiento kTerrenoConocida{.construye =
                                           [](Cerramiento& r) {
                                             r.fijaElemento(TipoCerramiento::Cubierta, ContactoCerramiento::Terreno,
                                                            ModoDefinicionU::Conocidas);
                                             techo(r);
                                           },
                                       .propiedades = &propiedadesTerrenoConocida,
                                       .importaCola = &importarDatosConcretosTerrenoConocida,
                                       .fila =
                                           [](const Cerramiento& r) {
                                             // Starts from the known export, which puts the
                                             // construction's name at position 6 and exports the
                                             // construction as well. The earth goes in at 10, so
                                             // the name does not move.
                                             return filaTerreno(r, cerramientos::exportarAAplicacionTarvoConocido(r),
                                                                &Cerramiento::espesorCapaProteccionTierra);
                                           },
                                       .cola = &datosConcretosTerrenoConocida,
                                       .columnas = kColumnasCubierta,
                                       .registro = &registroTerrenoConocida,
                                       .superficie = &kSuperficieCubiertaTerreno,
                                       .camposRegistro = kCamposTerrenoConocida};
// The earth over the roof.
constexpr const orm::Handle* kCamposTerrenoEstimada[] = {&C::espesorCapaProteccionTierra};
// Its properties function sends datosTablasTerrenoEstimada to the tables and its row carries the
// thickness that the same function adds afterwards, so both depend on the earth being set.
const ModoCerramiento kTerrenoEstimada{
    .construye =
        [](Cerramiento& r) {
          r.fijaElemento(TipoCerramiento::Cubierta, ContactoCerramiento::Terreno, ModoDefinicionU::Estimadas);
          techo(r);
        },
    .propiedades = &propiedadesTerrenoEstimada,
    .datosTablas = &datosTablasTerrenoEstimada,
    .importaCola = &importarDatosConcretosTerrenoEstimada,
    .fila =
        [](const Cerramiento& r) {
          // The plain export is enough here, since an estimated roof has no construction to name
          // or to export.
          return filaTerreno(r, cerramientos::exportarAAplicacionTarvo(r), &Cerramiento::espesorCapaProteccionTierra);
        },
    .cola = &datosConcretosTerrenoEstimada,
    .columnas = kColumnasCubierta,
    .gemeloConocido = &claseTerrenoConocida,
    .registro = &registroTerrenoEstimada,
    .superficie = &kSuperficieCubiertaTerreno,
    .descripcion = "Known",
    .camposRegistro = kCamposTerrenoEstimada};

}  // namespace

using namespace orm;
using cerramientos::delElemento;

// Offers two kinds where the estimated roof offers five. The kind is required because it goes to
// the default tables as their fourth item.
void CubiertaExteriorDefecto::schema(ClassBuilder& b) {
  b.bases<CerramientoDefecto>()
      .entry(kExteriorDefecto)
      .field(C::tipoCubierta, ChoiceField{.verbose_name = "Tipo de cubierta",
                                          .choices = Value::makeList({"Cubierta plana", "Cubierta inclinada"}),
                                          .required = true});
}

// Replaces the insulation types of `CerramientoEstimado` with a list that also admits an unknown
// insulation.
void CubiertaExteriorEstimada::schema(ClassBuilder& b) {
  // The slab field offers every type that some kind of roof admits, and the hook narrows the list
  // to the roof's own kind. A new slab type has to be added here and in forjadosAdmitidos, or the
  // roofs with a restricted list will refuse it.
  b.bases<CerramientoEstimado>()
      .entry(kExteriorEstimada)
      .field(C::tipoCamaraAire, ChoiceField{.verbose_name = "Tipos de cámara de aire",
                                            .choices = Value::makeList({"Ligeramente ventilada", "Ventilada"}),
                                            .required = true})
      .field(C::tipoAislamiento,
             ChoiceField{.verbose_name = "Tipo de aislamiento",
                         .choices = Value::makeList({"EPS", "XPS", "MW", "PUR", "Otro", "Desconocido"}),
                         .required = false})
      .field(C::tipoCubierta, ChoiceField{.verbose_name = "Tipo de cubierta",
                                          .choices = Value::makeList({"Cubierta plana", "Cubierta plana ventilada",
                                                                      "Cubierta ajardinada", "Cubierta inclinada",
                                                                      "Cubierta inclinada ventilada"}),
                                          .required = true})
      .field(C::tipoForjado,
             ChoiceField{.verbose_name = "Tipo de forjado",
                         .choices = Value::makeList(
                             {"Unidireccional", "Reticular", "Casetones recuperables", "Losa", "Tablero soporte"}),
                         .required = true})
      .hook(C::tipoForjado, delElemento<&validadorTipoForjado>);
}

// Adds no fields of its own: what sets this roof apart from the other known elements is in its
// mode table.
void CubiertaExteriorConocida::schema(ClassBuilder& b) { b.bases<CerramientoConocido>().entry(kExteriorConocida); }

// Empty because the thickness of earth is not common to the three ground roofs: the default one
// has none, and the other two differ in whether it is required.
void CubiertaTerreno::schema(ClassBuilder&) {}

void CubiertaTerrenoDefecto::schema(ClassBuilder& b) {
  b.bases<CubiertaTerreno, CerramientoDefecto>().entry(kTerrenoDefecto);
}

// The thickness is optional in the declaration, since a roof with given values does not use it;
// the hook asks for it when the roof is defined by layers.
void CubiertaTerrenoConocida::schema(ClassBuilder& b) {
  b.bases<CubiertaTerreno, CerramientoConocido>()
      .entry(kTerrenoConocida)
      .field(C::espesorCapaProteccionTierra,
             FloatField{.verbose_name = "Espesor de la capa de protección de tierra [m]", .required = false})
      .hook(C::espesorCapaProteccionTierra, delElemento<&validadorEspesorTierraConocida>);
}

// The thickness is required without conditions, because the estimated calculation reads it in
// every case, with or without insulation.
void CubiertaTerrenoEstimada::schema(ClassBuilder& b) {
  b.bases<CubiertaTerreno, CerramientoEstimado>()
      .entry(kTerrenoEstimada)
      .field(C::espesorCapaProteccionTierra,
             FloatField{.verbose_name = "Espesor de la capa de protección de tierra [m]", .required = true});
}

// The common base of the ground roofs is declared as a mixin, ahead of the three classes that list
// it among their bases.
void declareCubiertas(Module& m) {
  m.declare<CubiertaExteriorDefecto>();
  m.declare<CubiertaExteriorEstimada>();
  m.declare<CubiertaExteriorConocida>();
  m.declareMixin<CubiertaTerreno>();
  m.declare<CubiertaTerrenoDefecto>();
  m.declare<CubiertaTerrenoConocida>();
  m.declare<CubiertaTerrenoEstimada>();
}

}  // namespace model
