// The party wall and the interior partitions: their thermal properties, host rows and checks, their
// entries and schemas, and the declaration of this family.
#include "model/envolvente/particiones.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/encoding.hpp"
#include "core/errors.hpp"
#include "core/numtext.hpp"
#include "model/construcciones/sistema_constructivo.hpp"
#include "model/envolvente/cerramiento_documentos.hpp"
#include "model/envolvente/declarations.hpp"
#include "model/envolvente/gbxml_superficies.hpp"
#include "model/envolvente/puentes_termicos.hpp"
#include "model/proyecto/datos.hpp"
#include "model/proyecto/datos_administrativos.hpp"
#include "model/proyecto/funciones.hpp"
#include "model/proyecto/proyecto.hpp"
#include "model/proyecto/tarvo.hpp"
#include "model/proyecto/zonas.hpp"
#include "tarvo/host.hpp"

namespace model {
namespace {

using C = Cerramiento;

constexpr std::string_view kFila = filas::kFilaEnvolvente;
constexpr std::string_view kSinPatron = "Sin patrón";
// Index of the nested list in the host's row. `filaHorizontal` places that list in its tenth cell,
// and the import functions of the known and estimated partitions read it back through
// `datosConcretos`, so the two must move together. The party wall's row has no such list: its cell
// 9 is the height.
constexpr std::size_t kDatosConcretos = 9;
// A party wall of at least this mass per area counts as heavy, kg/m²; the two masses it reports.
constexpr double kMasaMedianeraPesada = 200.0;
// Integers because the host's row writes the mass without decimals. `propiedadesMedianera`
// converts them to double for the calculation and `exportarMedianera` casts back.
constexpr std::int64_t kMasaPesada = 200;
constexpr std::int64_t kMasaLigera = 50;
// What the host takes as the mass of a partition given by its U, kg/m².
constexpr double kMasaParticion = 60.0;
// The kind and contact the host's tables know a partition's own U by.
constexpr std::string_view kTablaParticion = "Particion";
// Serves twice for the vertical estimated partition: as the kind the tables are asked for and as
// the heat flow for the surface resistances.
constexpr std::string_view kTablaVertical = "Vertical";
constexpr std::string_view kModoEstimado = "Estimado";
// The host composition's name attribute, as the host names it.
constexpr std::string_view kNombreComposicion = "nombre";
constexpr std::string_view kUPorDefecto = "Por defecto";
constexpr std::string_view kNormativaAnterior = "Anterior";
// What the tables and appendix E call the unconditioned space above a ceiling.
constexpr std::string_view kTablaBajoCubierta = "HorizontalSuperiorBajoCubierta";
constexpr std::string_view kTablaOtroEspacio = "HorizontalSuperiorOtro";
// The heat flow given to the host's surface resistances for a ceiling. It is not a table name: the
// tables are asked with one of the two names above, so the two must not be swapped.
constexpr std::string_view kPosicionSuperior = "HorizontalSuperior";
// What the tables and appendix E call the unconditioned space below a floor.
constexpr std::string_view kTablaCamara = "CamaraSanitaria";
// For a floor over a garage this is both the table name and the heat flow of the surface
// resistances.
constexpr std::string_view kTablaInferior = "HorizontalInferior";
// Over a crawl space: B' = A / (0.5 P), m, and its value for a floor without perimeter; the
// resistance of a floor whose U is zero, m²K/W.
constexpr double kMedioPerimetro = 0.5;
// Stands in for B' when half the perimeter is zero, which would otherwise be a division by zero.
// It is passed on like any computed B', both to the crawl space formula and to the tables.
constexpr double kDimensionSinPerimetro = 100.0;
// Used in place of 1 / U when U is zero, so the host receives a finite resistance.
constexpr double kResistenciaSinU = 1000000.0;
// Masses of the floors over unconditioned spaces, kg/m².
constexpr double kMasaSuelo = 333.0;
// The mass of a floor over a garage or over premises at ground level when the project's rule is
// the one before any thermal rule. A crawl space keeps 333 in either period.
constexpr double kMasaSueloAnterior = 50.0;

// Distinct from `Value("")`: some cells of the host's row hold empty bytes and others empty text,
// and the row builders below choose cell by cell. Keep the kind of each cell when editing them.
Value bytesVacio() { return Value::bytes(""); }
// Text becomes cp1252 bytes; any other value, null included, passes through unchanged.
Value cp1252(const Value& v) { return v.isText() ? Value::bytes(core::encodeCp1252(v.text())) : v; }
// A record without a shading pattern writes the fixed name "Sin patrón", so the cell is not left
// blank.
Value nombrePatron(const Cerramiento& r) {
  const Model* patron = r.parent(C::patronSombra);
  return patron ? patron->value(PatronSombra::nombre) : Value(kSinPatron);
}
// "%s" of a dimension given to the host, or the empty byte text when there is none.
Value dimensionTexto(const Value& v) { return v.isNull() ? bytesVacio() : Value(core::num::pyStr(v.asReal())); }
// "%s" of a number of a class list; the empty text when there is none.
Value numeroTexto(const Value& v) { return v.isNull() ? Value("") : Value(core::num::pyStr(v.asReal())); }
// A host number, or no value for an empty text.
Value numeroOVacio(const Value& v) {
  // Null, empty text and empty bytes all become a null value. A zero is a number and is kept, so a
  // U of 0 stays different from a U that was not given.
  if (v.isNull() || ((v.isText() || v.isBytes()) && core::hostText(v).empty())) return Value();
  return flotante(v);
}
// A missing number stays null in the row and is not turned into 0.
Value redondeo2(const std::optional<double>& v) { return v ? Value(core::num::pyRound(*v, 2)) : Value(); }

std::string nombreDe(const Cerramiento& r) { return r.nombreDe(); }

// The list is returned by reference, so the row passed in must stay alive for as long as the
// result is used.
const core::List& datosConcretos(const core::List& fila) {
  return filas::celdas(filas::celda(fila, kDatosConcretos, kFila, "datosConcretos"), kFila);
}

// The insulation case of the host's appendix E; a partition insulated nowhere is the user's data
// at fault, found before anything is asked of the host.
// Where the partition's insulation lies; none without insulation.
std::optional<UbicacionAislamiento> ubicacionDelAislamiento(const Cerramiento& r) {
  // The general flag rules over the other two: with it off, leftover place flags are ignored and
  // there is no insulation to locate.
  if (!r.value(Cerramiento::tieneAislamiento).truthy()) return std::nullopt;
  const bool cerramiento = r.value(Cerramiento::tieneAislamientoElCerramiento).truthy();
  const bool particion = r.value(Cerramiento::tieneAislamientoLaParticion).truthy();
  if (particion && !cerramiento) return UbicacionAislamiento::Particion;
  if (cerramiento && !particion) return UbicacionAislamiento::Cerramiento;
  if (cerramiento && particion) return UbicacionAislamiento::Ambos;
  // Reached only with the general flag on and both place flags off. `validadorAislamiento` reports
  // the same combination as a validation message; here it stops the calculation or the export.
  throw core::UserDataError("La partición «" + nombreDe(r) +
                            "» tiene aislamiento térmico pero no se indica si está en el cerramiento, en la "
                            "partición o en ambos");
}

// The insulation's case as the host's appendix E names it.
std::string_view casoAislamiento(const Cerramiento& r) {
  // With no insulation the host is told "Ninguno". This differs from the row, where
  // `ubicacionAislamiento` falls back to the enclosure.
  const std::optional<UbicacionAislamiento> ubicacion = ubicacionDelAislamiento(r);
  if (!ubicacion) return "Ninguno";
  switch (*ubicacion) {
    case UbicacionAislamiento::Cerramiento:
      return "AisladoCerramiento";
    case UbicacionAislamiento::Particion:
      return "AisladoParticion";
    case UbicacionAislamiento::Ambos:
      return "Ambos";
  }
  return "Ninguno";
}

// The insulation's place in the host row; the enclosure also when there is no insulation.
std::string_view ubicacionAislamiento(const Cerramiento& r) {
  // The fallback place does no harm when the row is read back: `importarEstimada` does not read
  // the place cell when the insulation cell is false, and clears both place flags.
  return orm::choiceText(ubicacionDelAislamiento(r).value_or(UbicacionAislamiento::Cerramiento));
}

// `h` is the ventilation's handle in the element's class (the lower estimated partition declares
// its own).
int indiceVentilacion(const Cerramiento& r, const Cerramiento::H::TextChoice& h = Cerramiento::gradoVentilacion) {
  // The host takes 0 for a slightly ventilated space and 1 for a ventilated one. A text outside
  // the set raises a user data error that names the field by the label of the handle `h`, which is
  // why the handle is a parameter.
  const std::string grado = r.at(h);
  if (const std::optional<GradoVentilacion> g = orm::choiceOf<GradoVentilacion>(grado))
    return *g == GradoVentilacion::LigeramenteVentilado ? 0 : 1;
  throw core::UserDataError("El dato «" + r.label(h) + "» de la partición «" + nombreDe(r) + "» no admite el valor '" +
                            grado + "'");
}

// The U and mass per area the host's tables give as a pair.
PropiedadesTermicas propiedadesDeTabla(const core::ObjectPtr& valores) {
  // These are the table's own figures for the whole element. No reduction factor b is applied,
  // unlike in `propiedadesEstimada`.
  const cerramientos::ValoresTablas v = cerramientos::valoresTablas(valores);
  return {v.UCerramiento, v.densidad};
}

// The construction of an estimated partition's row: the project's of that name, else a new one
// from the host composition of that name. Neither is the user's data at fault, and nothing is made.
SistemaConstructivo* sistemaDeLaFila(const Cerramiento& r, const Value& nombre) {
  // The search uses the name and the project together, so a construction of the same name in
  // another project is not taken. An existing one wins over the host's composition, and nothing is
  // then built.
  Proyecto* proyecto = r.parent(C::proyecto);
  Model* existente =
      orm::objects<SistemaConstructivo>().get({orm::arg(SistemaConstructivo::nombre, nombre),
                                               orm::arg(SistemaConstructivo::proyecto, static_cast<Model*>(proyecto))});
  if (existente) return static_cast<SistemaConstructivo*>(existente);
  // Without a project, or when the listing is not a list, the loop below runs over nothing and the
  // function ends in the error at its foot.
  const Value listado = proyecto ? proyecto->tarvo().value(Tarvo::listadoComposicionesCerramientos) : Value();
  for (const Value& composicion : listado.isList() ? listado.items() : core::List{}) {
    // Entries that are not objects or carry no name are skipped, so one odd composition does not
    // stop the search for the rest.
    if (!composicion.isObject() || !composicion.object().has(kNombreComposicion)) continue;
    // The host's name is converted to text before comparing, because both callers convert the
    // row's name in the same way. The first composition that matches is used.
    if (convierteAUnicode(composicion.object().get(kNombreComposicion)) != nombre) continue;
    // The warnings of an oversized composition have no one to go to from an element's row.
    std::vector<std::string> avisos;
    return construirDesdeTarvo(composicion, proyecto, avisos);
  }
  throw core::UserDataError("El sistema constructivo «" + core::hostText(nombre) + "» de la partición «" + nombreDe(r) +
                            "» no está ni en el proyecto ni en las composiciones de Tarvo");
}

// The estimated partition's pair: b from the host's appendix E times the partition's own U, which
// comes from the tables (as the kind `tabla`), from the U given (with the mass `masaDada` fixes)
// or from its layers (with both surface resistances for the heat flow `posicion`).
Value datosTablasEstimada(const Cerramiento& r);

PropiedadesTermicas propiedadesEstimada(const Cerramiento& r, std::string_view tabla, std::string_view posicion,
                                        double (*masaDada)(const Cerramiento&)) {
  // The insulation case and the ventilation index are worked out first because either can raise a
  // user data error, and that must happen before the host is asked.
  const std::string_view caso = casoAislamiento(r);
  const int ventilacion = indiceVentilacion(r);
  const double superficie = r.at(C::superficie);
  const double superficieCerramiento = r.at(Cerramiento::superficieCerramiento);
  // Everything the partition's own U needs is read before the host is asked anything.
  const bool porDefecto =
      r.eleccion<ModoUParticion>(Cerramiento::modoDefinicionUparticion) == ModoUParticion::PorDefecto;
  // The flag counts only when the mode is not the default one, so a value left from an earlier
  // choice does no harm. A mode that was never set is handled like a known one: by U if this flag
  // is on, else by layers.
  const bool porU = r.value(Cerramiento::UparticionConocidaDefinidaPorTransmitanciaTermica).truthy();
  std::optional<double> UConocida;
  double masa = 0.0;
  const SistemaConstructivo* sistema = nullptr;
  if (!porDefecto && porU) {
    UConocida = r.at(Cerramiento::UParticionConocida);
    masa = masaDada(r);
  }
  if (!porDefecto && !porU) sistema = &r.at(Cerramiento::sistemaConstructivoParticion);
  // Here b depends on the two areas, the insulation case and the ventilation, but not on the
  // partition's own U. That is why it can be asked for before the U is known, unlike for the
  // floors in `propiedadesInferiorEstimada`.
  const double b = tarvo::host().particionesInterioresCaso1(superficie, superficieCerramiento, caso, ventilacion);
  // In default mode the tables give both figures, but b scales only the U. With b = 0.8 and a
  // table U of 2.0 the result is 1.6, and the density is returned as the mass unchanged.
  if (porDefecto) {
    const core::ObjectPtr valores = tarvo::host().tablasValores(Value(kTablaParticion), Value(std::string(tabla)),
                                                                datosTablasEstimada(r), Value(kModoEstimado));
    const cerramientos::ValoresTablas v = cerramientos::valoresTablas(valores);
    return {b * v.UCerramiento, v.densidad};
  }
  // `UConocida` is set exactly when the mode is not default and the U was given. Past this line
  // `sistema` therefore points to a construction, and the dereference below relies on it.
  if (UConocida) return {b * *UConocida, masa};
  return {b * tarvo::host().particionesInterioresResistencias(sistema->U(), posicion), sistema->masaM2()};
}

// Whether the building was built before any thermal rule: the masses of the upper partitions
// follow it.
bool anterior(const Cerramiento& r) {
  // Needs a project with general data and raises a user data error without them. Every mass that
  // depends on the period passes through here, so even a ceiling with a known U under a pitched
  // roof cannot be calculated for a project that lacks them.
  const Proyecto& proyecto = r.at(C::proyecto);
  const DatosGenerales* datos = proyecto.related(Proyecto::datosGenerales);
  if (!datos) throw core::UserDataError("El proyecto no tiene datos generales");
  return datos->value(DatosGenerales::normativaVigente) == Value(kNormativaAnterior);
}

// kg/m², a partition under a pitched roof and any other space, before and after the first rule.
double masaBajoCubierta(const Cerramiento& r) { return anterior(r) ? 120.0 : 400.0; }
// These are the masses of ceilings under any space other than a pitched roof. `masaBajoCubierta`
// has the lighter pair, 120 and 400 against 220 and 500.
double masaOtroEspacio(const Cerramiento& r) { return anterior(r) ? 220.0 : 500.0; }

// U is zero, so a party wall exchanges no heat; only its mass class counts. The threshold is
// inclusive: 200 kg/m² reports 200, while 199.9 or a missing mass reports 50.
PropiedadesTermicas propiedadesMedianera(const Cerramiento& r) {
  const std::optional<double> masa = r.get(Cerramiento::masaDelMuro);
  const bool pesada = masa && *masa >= kMasaMedianeraPesada;
  return {0.0, static_cast<double>(pesada ? kMasaPesada : kMasaLigera)};
}

void importarMedianera(Cerramiento& r, const Value& datosOriginalTarvo) {
  // A null, an empty list or an empty tuple means that no row was given, and the row already
  // stored in the record is read again. A given row is stored further down, once its cells have
  // been read and its dimensions checked.
  const bool dada = !datosOriginalTarvo.isNull() && !((datosOriginalTarvo.isList() || datosOriginalTarvo.isTuple()) &&
                                                      datosOriginalTarvo.items().empty());
  const Value fila = dada ? datosOriginalTarvo : r.value(Cerramiento::datosOriginalTarvo);
  const core::List& c = filas::celdas(fila, kFila);
  // Every cell is read and checked before anything is set.
  const Value nombre = filas::celda(c, 0, kFila, r.label(C::nombre));
  const Value superficie = filas::celda(c, 2, kFila, r.label(C::superficie));
  const double masa = flotante(filas::celda(c, 4, kFila, r.label(Cerramiento::masaDelMuro)));
  const Value& longitud = filas::celda(c, 8, kFila, r.label(C::longitud));
  const Value& altura = filas::celda(c, 9, kFila, r.label(C::altura));
  const Value& multiplicador = filas::celda(c, 10, kFila, r.label(C::multiplicador));
  // The zone is counted from the end because the rows differ in length. It is cell 11 of the 13
  // that `exportarMedianera` writes, and cell 13 of the 15 that `filaHorizontal` writes.
  const Value zona = convierteAUnicode(c[c.size() - 2]);
  // Checked before the first `set`, with the same four values that `importarDimensiones` receives
  // below, so that a row refused here leaves the record as it was.
  r.compruebaDimensiones(longitud, altura, multiplicador, superficie);
  const Proyecto& proyecto = r.at(C::proyecto);
  if (dada) r.set(Cerramiento::datosOriginalTarvo, datosOriginalTarvo);
  r.set(C::nombre, nombre);
  r.set(Cerramiento::masaDelMuro, masa);
  r.importarDimensiones(longitud, altura, multiplicador, superficie);
  r.set(C::zona, Value(proyecto.getZona(zona)));
}

Value exportarMedianera(const Cerramiento& r) {
  // The mass cell carries the reported mass and not `masaDelMuro`: a wall of 350 kg/m² writes 200.
  // Read back, that 200 still falls in the heavy class and a 50 in the light one, so the
  // calculated properties survive the round trip although the exact mass does not.
  const PropiedadesTermicas p = r.calculoPropiedadesTermicas();
  const Value superficie = r.value(C::superficie);
  const Value tipo = r.value(C::tipo);
  const Value contacto = r.value(C::enContactoCon);
  // The positions matter: `importarMedianera` reads name, area, mass, length, height and
  // multiplier from cells 0, 2, 4, 8, 9 and 10, and the zone from the cell before the last. A cell
  // added or removed here must be matched there.
  return Value::makeList({
      r.value(C::nombre),
      cp1252(tipo),
      superficie.isNull() ? Value("") : Value(core::num::fixed(superficie.asReal(), 2)),
      // U is always 0, written as an integer.
      Value(static_cast<std::int64_t>(p.U.value_or(0.0))),
      Value::bytes(std::to_string(static_cast<std::int64_t>(p.masaM2.value_or(kMasaLigera)))),
      bytesVacio(),
      bytesVacio(),
      nombrePatron(r),
      dimensionTexto(r.value(C::longitud)),
      dimensionTexto(r.value(C::altura)),
      numeroTexto(r.value(C::multiplicador)),
      Value(r.textoZona()),
      cp1252(contacto),
  });
}

void importarConocida(Cerramiento& r, const Value& datosOriginalTarvo) {
  // The kind of space comes from cell 5 of the row itself, and the U from the first cell of the
  // nested list. Both are read before either is set. An empty U cell leaves the record without a U
  // instead of with 0.
  const core::List& c = filas::celdas(datosOriginalTarvo, kFila);
  const Value espacio = filas::celda(c, 5, kFila, r.label(C::tipoEspacioNoHabitable));
  const Value U = numeroOVacio(filas::celda(datosConcretos(c), 0, kFila, r.label(Cerramiento::uConocida)));
  r.set(C::tipoEspacioNoHabitable, convierteAUnicode(espacio));
  r.set(Cerramiento::uConocida, U);
}

Value datosConcretosConocida(const Cerramiento& r) {
  // The U travels as text with two decimals, so 1.234 is written as "1.23" and reads back as 1.23.
  // A missing U is an empty text, which `numeroOVacio` turns back into no value.
  const std::optional<double> U = r.UWm2K();
  return Value::makeList({U ? Value(core::num::fixed(*U, 2)) : Value("")});
}

Value filaVertical(const Cerramiento& r) {
  // Starts from the row shared by the enclosures and overwrites four cells. `at` checks the index,
  // so a shared row of fewer than 13 cells throws instead of writing out of bounds. Cell 5, which
  // holds the kind of unconditioned space in the horizontal rows, is blank here.
  Value fila = cerramientos::exportarAAplicacionTarvo(r);
  core::List& celdas = fila.list();
  celdas.at(1) = r.value(C::tipo);
  celdas.at(5) = bytesVacio();
  celdas.at(6) = bytesVacio();
  celdas.at(12) = bytesVacio();
  return fila;
}

Value filaHorizontal(const Cerramiento& r) {
  const PropiedadesTermicas p = r.calculoPropiedadesTermicas();
  const Value superficie = r.value(C::superficie);
  const Value modo = r.value(C::modoDefinicionU);
  const std::optional<double> masa = cerramientos::masaM2(r, p);
  // Fifteen cells. The kind of space must stay in cell 5 and the nested list in cell 9, where the
  // import functions look for them. The definition mode is written twice, in cells 6 and 8;
  // `filaSuperior` blanks the first of them.
  return Value::makeList({
      r.value(C::nombre),
      r.value(C::tipo),
      // "%s", not the two decimals of the other rows.
      numeroTexto(superficie),
      redondeo2(p.U),
      masa ? Value(*masa) : Value(),
      r.value(C::tipoEspacioNoHabitable),
      modo,
      nombrePatron(r),
      modo,
      r.getDatosConcretosParaExportarAAplicacionTarvo(),
      bytesVacio(),
      bytesVacio(),
      bytesVacio(),
      Value(r.textoZona()),
      cp1252(r.value(C::enContactoCon)),
  });
}

PropiedadesTermicas propiedadesVerticalConocida(const Cerramiento& r) {
  // A known vertical partition weighs what its row (or document) gives it, so that one made known
  // with its own U keeps its own mass; one that was given none weighs 60 kg/m².
  return {r.get(Cerramiento::uConocida), r.get(Cerramiento::masaM2Conocida).value_or(kMasaParticion)};
}

// The known partition's tail, and the mass its row holds when it is a mass of its own: 60 kg/m² is
// what any known partition weighs, and keeps nothing.
void importarVerticalConocida(Cerramiento& r, const Value& datosOriginalTarvo) {
  const core::List& c = filas::celdas(datosOriginalTarvo, kFila);
  // The mass is read before `importarConocida` sets anything, so a bad mass cell is found while
  // the record is still untouched.
  Value masa = numeroOVacio(filas::celda(c, 4, kFila, r.label(Cerramiento::masaM2Conocida)));
  // A mass of exactly 60 is stored as no value, and `propiedadesVerticalConocida` then supplies 60
  // again. A mass of 85 is stored and returned as 85. The number test comes first because an empty
  // cell is null by now.
  if (masa.isNumber() && masa.asReal() == kMasaParticion) masa = Value();
  importarConocida(r, datosOriginalTarvo);
  r.set(Cerramiento::masaM2Conocida, masa);
}

PropiedadesTermicas propiedadesVerticalDefecto(const Cerramiento& r) {
  // The record's own definition mode is passed to the tables, whereas the horizontal default
  // partitions pass the fixed text "Por defecto".
  const core::ObjectPtr valores = tarvo::host().tablasValores(
      Value(kTablaParticion), Value(kTablaVertical), cerramientos::datosTablasDefecto(r), r.value(C::modoDefinicionU));
  return propiedadesDeTabla(valores);
}

PropiedadesTermicas propiedadesVerticalEstimada(const Cerramiento& r) {
  // The mass of 60 applies only when the partition's U is given as a number. From the tables or
  // from layers, the mass comes with the U.
  return propiedadesEstimada(r, kTablaVertical, kTablaVertical, [](const Cerramiento&) { return kMasaParticion; });
}

Value datosTablasEstimada(const Cerramiento& r) {
  // The flag for insulation in the partition itself goes last, after the values that the default
  // partitions send. The host receives a plain list, so the order is what gives the flag its
  // meaning.
  Value datos = cerramientos::datosTablasDefecto(r);
  datos.list().push_back(r.value(Cerramiento::tieneAislamientoLaParticion).truthy());
  return datos;
}

void importarEstimada(Cerramiento& r, const Value& datosOriginalTarvo) {
  // The nested list holds ventilation grade, enclosure area, whether there is insulation, its
  // place, definition mode, whether the U is given, that U, and the construction's name, in cells
  // 0 to 7. `datosConcretosEstimada` writes the same order, and leaves out the last three unless
  // the mode is "Conocida".
  const core::List& datos = datosConcretos(filas::celdas(datosOriginalTarvo, kFila));
  auto celda = [&](std::size_t k, const orm::Handle& h) -> const Value& {
    return filas::celda(datos, k, kFila, r.label(h));
  };
  // Every cell is read, and the construction found, before anything is set.
  const Value grado = convierteAUnicode(celda(0, Cerramiento::gradoVentilacion));
  const Value superficieCerramiento = numeroOVacio(celda(1, Cerramiento::superficieCerramiento));
  const bool tiene = celda(2, Cerramiento::tieneAislamiento).truthy();
  // The first flag is the enclosure and the second the partition. Each is true unless the place is
  // solely the other one, so "both" gives true and true, and the partition alone gives false and
  // true. Left empty, it means that the two stored flags are not to be touched.
  std::optional<std::pair<bool, bool>> ubicacion;
  if (tiene) {
    // A text outside the set leaves the place as it was.
    if (const auto u = orm::storedChoice<UbicacionAislamiento>(convierteAUnicode(celda(3, Cerramiento::tieneAislamiento))))
      ubicacion = {*u != UbicacionAislamiento::Particion, *u != UbicacionAislamiento::Cerramiento};
  } else {
    ubicacion = {false, false};
  }
  const Value modo = convierteAUnicode(celda(4, Cerramiento::modoDefinicionUparticion));
  // The mode is judged from the row's text and not from the record, which still holds its former
  // mode at this point.
  const bool conocida = Cerramiento::elegido<ModoUParticion>(modo) == ModoUParticion::Conocida;
  bool porU = false;
  Value UParticion;
  Value nombreSistema;
  if (conocida) {
    // Compared with true and not merely tested for truth, so a non-empty text in this cell does
    // not count as a yes.
    porU = celda(5, Cerramiento::UparticionConocidaDefinidaPorTransmitanciaTermica) == Value(true);
    if (porU)
      UParticion = numeroOVacio(celda(6, Cerramiento::UParticionConocida));
    else
      nombreSistema = convierteAUnicode(celda(7, Cerramiento::sistemaConstructivoParticion));
  }
  // This can raise a user data error or build a new construction in the project. It runs only when
  // the row names a construction, and before the first `set`, so a name that is not found leaves
  // the partition unchanged.
  SistemaConstructivo* sistema = conocida && !porU ? sistemaDeLaFila(r, nombreSistema) : nullptr;
  r.set(Cerramiento::gradoVentilacion, grado);
  r.set(Cerramiento::superficieCerramiento, superficieCerramiento);
  r.set(Cerramiento::tieneAislamiento, tiene);
  if (ubicacion) {
    r.set(Cerramiento::tieneAislamientoElCerramiento, ubicacion->first);
    r.set(Cerramiento::tieneAislamientoLaParticion, ubicacion->second);
  }
  r.set(Cerramiento::modoDefinicionUparticion, modo);
  // In any other mode the U, its flag and the construction keep what they held. The calculation
  // does not use them while the mode is the default one.
  if (!conocida) return;
  r.set(Cerramiento::UparticionConocidaDefinidaPorTransmitanciaTermica, porU);
  if (porU)
    r.set(Cerramiento::UParticionConocida, UParticion);
  else
    r.set(Cerramiento::sistemaConstructivoParticion, Value(static_cast<Model*>(sistema)));
}

Value datosConcretosEstimada(const Cerramiento& r) {
  const bool tiene = r.value(Cerramiento::tieneAislamiento).truthy();
  Value datos =
      Value::makeList({r.value(Cerramiento::gradoVentilacion), numeroTexto(r.value(Cerramiento::superficieCerramiento)),
                       tiene, Value(ubicacionAislamiento(r)), r.value(Cerramiento::modoDefinicionUparticion)});
  // Any mode other than "Conocida" ends the list at five cells. The known mode adds three more,
  // and `importarEstimada` asks for cells 5 to 7 only in that mode.
  if (r.eleccion<ModoUParticion>(Cerramiento::modoDefinicionUparticion) != ModoUParticion::Conocida) return datos;
  const bool porU = r.value(Cerramiento::UparticionConocidaDefinidaPorTransmitanciaTermica).truthy();
  core::List& d = datos.list();
  d.push_back(porU);
  // Written even when the partition is defined by its construction, to keep the name in cell 7.
  // The reader ignores this cell when the flag before it is false.
  d.push_back(numeroTexto(r.value(Cerramiento::UParticionConocida)));
  if (porU) {
    d.push_back(Value(""));
    return datos;
  }
  const SistemaConstructivo& sistema = r.at(Cerramiento::sistemaConstructivoParticion);
  d.push_back(sistema.value(SistemaConstructivo::nombre));
  // The row carries only the construction's name, so the construction itself is exported as well.
  // When such a row is read, `sistemaDeLaFila` looks the name up in the project and then among the
  // host's compositions.
  sistema.exportarAAplicacionTarvo();
  return datos;
}

orm::Messages validadorAislamiento(const Cerramiento& r) {
  // The field's ordinary errors come first and the cross-field message is added to them. It
  // catches in the form the combination that would make `ubicacionDelAislamiento` throw during a
  // calculation.
  orm::Messages mensajes = r.errores(Cerramiento::tieneAislamiento);
  if (r.value(Cerramiento::tieneAislamiento).truthy() &&
      !r.value(Cerramiento::tieneAislamientoElCerramiento).truthy() &&
      !r.value(Cerramiento::tieneAislamientoLaParticion).truthy())
    mensajes.push_back("Indique si el aislamiento térmico está en el cerramiento, en la partición o en ambos");
  return mensajes;
}

orm::Messages validadorSuperficieCerramiento(const Cerramiento& r) {
  // The field is declared as optional in the schemas, but this check makes it required. For a
  // partition of 20 m² the enclosure's area gets a lower bound of 20.
  orm::Check opciones{.required = true};
  // Each record is checked against its own area; without one there is no lower bound.
  if (const std::optional<double> superficie = r.get(C::superficie)) opciones.min = *superficie;
  return r.errores(Cerramiento::superficieCerramiento, opciones);
}

// A function and not a stored reference: the tables below keep its address, so the class
// information is asked for when the function is called and not while the constants are being
// initialised.
const orm::ClassInfo& claseVerticalConocida() { return orm::info<ParticionInteriorVerticalConocida>(); }

void copiaTipoEspacio(const Cerramiento& r, Cerramiento& nuevo) {
  nuevo.set(C::tipoEspacioNoHabitable, r.value(C::tipoEspacioNoHabitable));
}

// Reads the row stored in the record and not one passed by the caller, so `datosOriginalTarvo`
// must already hold the row being imported. The entries that use it ignore their row argument for
// this step.
void importarTipoEspacio(Cerramiento& r) {
  const core::List& fila = filas::celdas(r.value(Cerramiento::datosOriginalTarvo), kFila);
  r.set(C::tipoEspacioNoHabitable, convierteAUnicode(filas::celda(fila, 5, kFila, r.label(C::tipoEspacioNoHabitable))));
}

Value filaSuperior(const Cerramiento& r) {
  // A ceiling's row differs from the other horizontal rows only in cell 6, which is blank where
  // they write the definition mode. The blank is text, not bytes.
  Value fila = filaHorizontal(r);
  fila.list().at(6) = Value("");
  return fila;
}

PropiedadesTermicas propiedadesSuperiorConocida(const Cerramiento& r) {
  // The mass of a known ceiling is fixed by the space above and the period; what was stored is
  // left alone (reading a value never writes it).
  const std::optional<EspacioNoHabitable> espacio = r.eleccion<EspacioNoHabitable>(C::tipoEspacioNoHabitable);
  // The stored mass survives only when the space is neither of the two kinds below, for instance
  // when none is set. Under a pitched roof the result is 120 or 400 kg/m², and under another space
  // 220 or 500, according to the period.
  std::optional<double> masa = r.get(Cerramiento::masaM2Conocida);
  if (espacio == EspacioNoHabitable::BajoCubiertaInclinada) masa = masaBajoCubierta(r);
  if (espacio == EspacioNoHabitable::Otro) masa = masaOtroEspacio(r);
  return {r.get(Cerramiento::uConocida), masa};
}

PropiedadesTermicas propiedadesSuperiorDefecto(const Cerramiento& r) {
  // Anything that is not a pitched roof, an unset kind included, goes to the table for other
  // spaces.
  const std::string_view tabla =
      r.eleccion<EspacioNoHabitable>(C::tipoEspacioNoHabitable) == EspacioNoHabitable::BajoCubiertaInclinada
          ? kTablaBajoCubierta
          : kTablaOtroEspacio;
  const core::ObjectPtr valores = tarvo::host().tablasValores(Value(kTablaParticion), Value(std::string(tabla)),
                                                              cerramientos::datosTablasDefecto(r), Value(kUPorDefecto));
  return propiedadesDeTabla(valores);
}

PropiedadesTermicas propiedadesSuperiorEstimada(const Cerramiento& r) {
  // Always a space under a pitched roof, whatever the field holds.
  return propiedadesEstimada(r, kTablaBajoCubierta, kPosicionSuperior, &masaBajoCubierta);
}

const orm::ClassInfo& claseSuperiorConocida() { return orm::info<ParticionHorizontalSuperiorConocida>(); }

// For floors over a garage and over premises at ground level: 50 kg/m² under the rule before any
// thermal rule, 333 otherwise. It needs the project's general data.
double masaGaraje(const Cerramiento& r) { return anterior(r) ? kMasaSueloAnterior : kMasaSuelo; }

PropiedadesTermicas propiedadesInferiorConocida(const Cerramiento& r) {
  // Fixed by the space below and the period; what was stored is left alone.
  const std::optional<EspacioNoHabitable> espacio = r.eleccion<EspacioNoHabitable>(C::tipoEspacioNoHabitable);
  std::optional<double> masa = r.get(Cerramiento::masaM2Conocida);
  if (espacio == EspacioNoHabitable::LocalEnSuperficie || espacio == EspacioNoHabitable::Garaje) masa = masaGaraje(r);
  // Fixed whatever the period, so a floor over a crawl space is calculated without consulting the
  // project's general data.
  if (espacio == EspacioNoHabitable::CamaraSanitaria) masa = kMasaSuelo;
  return {r.get(Cerramiento::uConocida), masa};
}

PropiedadesTermicas propiedadesInferiorDefecto(const Cerramiento& r) {
  // Only the crawl space has a table of its own. Garages, premises at ground level and an unset
  // kind share the general one for floors.
  const std::string_view tabla =
      r.eleccion<EspacioNoHabitable>(C::tipoEspacioNoHabitable) == EspacioNoHabitable::CamaraSanitaria ? kTablaCamara
                                                                                                       : kTablaInferior;
  const core::ObjectPtr valores = tarvo::host().tablasValores(Value(kTablaParticion), Value(std::string(tabla)),
                                                              cerramientos::datosTablasDefecto(r), Value(kUPorDefecto));
  return propiedadesDeTabla(valores);
}

PropiedadesTermicas propiedadesInferiorEstimada(const Cerramiento& r) {
  const std::optional<EspacioNoHabitable> espacio = r.eleccion<EspacioNoHabitable>(C::tipoEspacioNoHabitable);
  const std::optional<ModoUParticion> modo = r.eleccion<ModoUParticion>(Cerramiento::modoDefinicionUparticion);
  const bool porU = r.value(Cerramiento::UparticionConocidaDefinidaPorTransmitanciaTermica).truthy();
  // The two spaces follow different methods. Over a crawl space the host turns B' and the floor's
  // resistance directly into the final U. Over a garage it gives a factor b that multiplies the
  // partition's own U. Neither the ventilation grade nor the enclosure's area is read on this
  // branch.
  if (espacio == EspacioNoHabitable::CamaraSanitaria) {
    const double superficie = r.at(C::superficie);
    const double perimetro = r.at(Cerramiento::perimetro);
    const double divisor = kMedioPerimetro * perimetro;
    // With 100 m² and a perimeter of 40 m the divisor is 20 and B' is 5 m. A perimeter of 0 makes
    // the divisor 0, and B' is then taken as 100 m.
    const double dimension = divisor == 0.0 ? kDimensionSinPerimetro : superficie / divisor;
    double Up = 0.0;
    // This mass stands for a U given by the user and for one from the tables. Only a construction
    // replaces it with its own.
    double masa = kMasaSuelo;
    if (modo == ModoUParticion::Conocida && porU) {
      Up = r.at(Cerramiento::UParticionConocida);
    } else if (modo == ModoUParticion::Conocida) {
      // The construction's own U, without surface resistances: appendix E adds the crawl space's.
      const SistemaConstructivo& sistema = r.at(Cerramiento::sistemaConstructivoParticion);
      Up = sistema.U();
      masa = sistema.masaM2();
    } else {
      // Reached in default mode and also when no mode is set. The crawl space table needs B' as
      // one more value at the end of the list. Only the U is taken from its answer; the table's
      // density is not used here.
      Value datos = cerramientos::datosTablasDefecto(r);
      datos.list().push_back(dimension);
      Up = cerramientos::valoresTablas(
               tarvo::host().tablasValores(Value(kTablaParticion), Value(kTablaCamara), datos, Value(kModoEstimado)))
               .UCerramiento;
    }
    // The host wants a resistance, so the U is inverted: 2 W/m²K gives 0.5 m²K/W. A U of zero
    // would divide by zero and takes the fixed large resistance.
    const double resistencia = Up == 0.0 ? kResistenciaSinU : 1.0 / Up;
    return {tarvo::host().camaraSanitaria(dimension, resistencia), masa};
  }
  // Premises at ground level and an unset kind both end here. The kind is read with an empty
  // default so that the message can be built even when there is none.
  if (espacio != EspacioNoHabitable::Garaje)
    throw core::UserDataError("La partición «" + nombreDe(r) + "» no se puede estimar sobre un espacio «" +
                              r.getOr(C::tipoEspacioNoHabitable, std::string()) +
                              "»: solo sobre una cámara sanitaria o un garaje o espacio enterrado");
  // Everything is read before the host is asked anything.
  const int ventilacion = indiceVentilacion(r, Cerramiento::gradoVentilacion);
  const double superficie = r.at(C::superficie);
  const double superficieCerramiento = r.at(Cerramiento::superficieCerramiento);
  const double volumen = r.at(Cerramiento::volumenEspacioNoHabitable);
  double Up = 0.0;
  double masa = 0.0;
  // If the mode is not the default one, an unset mode included, the flag decides between the U
  // given and the construction. The crawl space branch above differs: there an unset mode goes to
  // the tables.
  if (modo == ModoUParticion::PorDefecto) {
    const core::ObjectPtr valores = tarvo::host().tablasValores(
        Value(kTablaParticion), Value(kTablaInferior), cerramientos::datosTablasDefecto(r), Value(kModoEstimado));
    const cerramientos::ValoresTablas v = cerramientos::valoresTablas(valores);
    Up = v.UCerramiento;
    masa = v.densidad;
  } else if (porU) {
    Up = r.at(Cerramiento::UParticionConocida);
    masa = masaGaraje(r);
  } else {
    const SistemaConstructivo& sistema = r.at(Cerramiento::sistemaConstructivoParticion);
    // Here the surface resistances for a downward partition are added through the host, while the
    // crawl space branch passes the construction's bare U.
    Up = tarvo::host().particionesInterioresResistencias(sistema.U(), kTablaInferior);
    masa = sistema.masaM2();
  }
  // For this case b depends on the partition's own U, so it has to be asked for last. With Up =
  // 1.5 and b = 0.7 the result is 1.05 W/m²K; the mass is not scaled.
  const double b =
      tarvo::host().particionesInterioresCaso2(superficie, Up, superficieCerramiento, ventilacion, volumen);
  return {b * Up, masa};
}

void importarInferiorEstimada(Cerramiento& r, const Value& datosOriginalTarvo) {
  const core::List& fila = filas::celdas(datosOriginalTarvo, kFila);
  // The nested list holds perimeter, ventilation grade, enclosure area, volume, definition mode,
  // whether the U is given, that U, and the construction's name. From cell 4 on it matches the
  // list of the other estimated partitions; the first four cells do not.
  const core::List& datos = datosConcretos(fila);
  auto celda = [&](std::size_t k, const orm::Handle& h) -> const Value& {
    return filas::celda(datos, k, kFila, r.label(h));
  };
  // Every cell is read, and the construction found, before anything is set.
  const Value espacio = convierteAUnicode(filas::celda(fila, 5, kFila, r.label(C::tipoEspacioNoHabitable)));
  // The kind decides which cells are read next, so it is taken from the row and not from the
  // record, which has not been changed yet.
  const bool camara = Cerramiento::elegido<EspacioNoHabitable>(espacio) == EspacioNoHabitable::CamaraSanitaria;
  // Only the cells that belong to the kind of space are converted to numbers.
  // `datosConcretosInferiorEstimada` leaves the others as empty texts, so converting them all
  // would trip over blanks in a valid row.
  const Value perimetro = camara ? Value(flotante(celda(0, Cerramiento::perimetro))) : Value();
  const Value superficieCerramiento = camara ? Value() : Value(flotante(celda(2, Cerramiento::superficieCerramiento)));
  const Value volumen = camara ? Value() : Value(flotante(celda(3, Cerramiento::volumenEspacioNoHabitable)));
  const Value grado = convierteAUnicode(celda(1, Cerramiento::gradoVentilacion));
  const Value modo = convierteAUnicode(celda(4, Cerramiento::modoDefinicionUparticion));
  const bool conocida = Cerramiento::elegido<ModoUParticion>(modo) == ModoUParticion::Conocida;
  Value porU;
  Value UParticion;
  SistemaConstructivo* sistema = nullptr;
  if (conocida) {
    porU = celda(5, Cerramiento::UparticionConocidaDefinidaPorTransmitanciaTermica);
    // Tested for truth, while `importarEstimada` compares its flag with true. The record receives
    // the tested value, so what is stored is a plain boolean.
    if (porU.truthy())
      UParticion = flotante(celda(6, Cerramiento::UParticionConocida));
    else
      sistema = sistemaDeLaFila(r, convierteAUnicode(celda(7, Cerramiento::sistemaConstructivoParticion)));
  }
  r.set(C::tipoEspacioNoHabitable, espacio);
  // Only the measures of the row's kind are set. Those of the other kind keep their former values,
  // and the calculation does not read them for this kind.
  if (camara) {
    r.set(Cerramiento::perimetro, perimetro);
  } else {
    r.set(Cerramiento::superficieCerramiento, superficieCerramiento);
    r.set(Cerramiento::volumenEspacioNoHabitable, volumen);
  }
  r.set(Cerramiento::gradoVentilacion, grado);
  r.set(Cerramiento::modoDefinicionUparticion, modo);
  // Outside the known mode the remaining three fields are left as they were, as `importarEstimada`
  // does.
  if (!conocida) return;
  r.set(Cerramiento::UparticionConocidaDefinidaPorTransmitanciaTermica, porU.truthy());
  if (porU.truthy())
    r.set(Cerramiento::UParticionConocida, UParticion);
  else
    r.set(Cerramiento::sistemaConstructivoParticion, Value(static_cast<Model*>(sistema)));
}

Value datosConcretosInferiorEstimada(const Cerramiento& r) {
  const bool camara = r.eleccion<EspacioNoHabitable>(C::tipoEspacioNoHabitable) == EspacioNoHabitable::CamaraSanitaria;
  // The measures that do not apply are written as empty texts to hold their positions: the
  // perimeter belongs to the crawl space, and the enclosure's area and the volume to the other
  // kind. The ventilation grade is written for both.
  Value datos = Value::makeList({camara ? numeroTexto(r.value(Cerramiento::perimetro)) : Value(""),
                                 r.value(Cerramiento::gradoVentilacion),
                                 camara ? Value("") : numeroTexto(r.value(Cerramiento::superficieCerramiento)),
                                 camara ? Value("") : numeroTexto(r.value(Cerramiento::volumenEspacioNoHabitable)),
                                 r.value(Cerramiento::modoDefinicionUparticion)});
  if (r.eleccion<ModoUParticion>(Cerramiento::modoDefinicionUparticion) != ModoUParticion::Conocida) return datos;
  const bool porU = r.value(Cerramiento::UparticionConocidaDefinidaPorTransmitanciaTermica).truthy();
  core::List& d = datos.list();
  d.push_back(porU);
  d.push_back(numeroTexto(r.value(Cerramiento::UParticionConocida)));
  if (porU) {
    d.push_back(Value(""));
    return datos;
  }
  const SistemaConstructivo& sistema = r.at(Cerramiento::sistemaConstructivoParticion);
  d.push_back(sistema.value(SistemaConstructivo::nombre));
  // Called for its effect, after the name has gone into the row: the row refers to the
  // construction by name and does not contain it.
  sistema.exportarAAplicacionTarvo();
  return datos;
}

orm::Messages validadorSuperficieCerramientoInferior(const Cerramiento& r) {
  // Over a crawl space the calculation uses the perimeter and not the enclosure's area, so the
  // area is neither required nor bounded by the partition's.
  if (r.eleccion<EspacioNoHabitable>(C::tipoEspacioNoHabitable) == EspacioNoHabitable::CamaraSanitaria) return {};
  return validadorSuperficieCerramiento(r);
}

const orm::ClassInfo& claseInferiorConocida() { return orm::info<ParticionHorizontalInferiorConocida>(); }

// `orientacion` is a plain attribute: a partition faces an unconditioned space, not a compass
// direction.
void sinOrientacion(Cerramiento& r) { r.set(C::orientacion, ""); }
// A partition's construction step: what it is in contact with and its definition mode.
template <ContactoCerramiento enContactoCon, ModoDefinicionU modoDefinicionU>
void fijaParticionInterior(Cerramiento& r) {
  // The orientation is blanked after the element is set up, so it ends empty whatever that step
  // left. As the contact and the mode are template arguments, each use is a plain function whose
  // address fits in an entry.
  r.fijaElemento(TipoCerramiento::ParticionInterior, enContactoCon, modoDefinicionU);
  sinOrientacion(r);
}

// The record kind is a template argument because the entry's slot takes a function with just these
// two parameters. Each instantiation carries its kind with it.
template <particiones::Registro R>
void registro(const Cerramiento& r, core::xml::Element& elementoPadre) {
  particiones::exportarRegistro(r, elementoPadre, R);
}
using R = particiones::Registro;

using gbxml::Acimut;
using gbxml::FilaSuperficie;
using gbxml::Poligono;
// The partitions' gbXML surfaces. A vertical partition's azimuth is not written; a horizontal
// partition writes azimuth 90 and tilt 90 although its polygon is horizontal.
constexpr FilaSuperficie kSuperficieVertical{"InteriorWall", false, Acimut::NoSeEscribe,      "",
                                             "90",           false, Poligono::VerticalAcimut0};
// The horizontal partitions write a fixed azimuth, which says nothing of their orientation: read
// back, they keep their own.
constexpr FilaSuperficie kSuperficieTecho{"Ceiling",          false, Acimut::Fijo, "90", "90", false,
                                          Poligono::XPrimero, false, false,        false};
// Differs from the ceiling's surface in its type and in the order of its polygon; the azimuth, the
// tilt and the flags are the same.
constexpr FilaSuperficie kSuperficieSueloInterior{"InteriorFloor",    false, Acimut::Fijo, "90", "90", false,
                                                  Poligono::YPrimero, false, false,        false};

// It travels in its record alone: its surface's data and the wall's mass.
constexpr const orm::Handle* kCamposMedianera[] = {&C::nombre,        &C::longitud,   &C::altura,
                                                   &C::multiplicador, &C::superficie, &C::masaDelMuro};
// A `ModoCerramiento` gathers the functions that serve one class, and the class's schema attaches
// it with `entry`. The party wall is set up as a façade in contact with a building and with a
// known U, not as an interior partition.
const ModoCerramiento kMedianera{.valorPropio = &C::masaDelMuro,
                                 .construye =
                                     [](Cerramiento& r) {
                                       r.fijaElemento(TipoCerramiento::Fachada, ContactoCerramiento::Edificio,
                                                      ModoDefinicionU::Conocidas);
                                       sinOrientacion(r);
                                     },
                                 .propiedades = &propiedadesMedianera,
                                 .importa = &importarMedianera,
                                 .fila = &exportarMedianera,
                                 .registro = &registro<R::Medianera>,
                                 .camposRegistro = kCamposMedianera};
// The unheated space next to it.
constexpr const orm::Handle* kCamposConocida[] = {&C::tipoEspacioNoHabitable};
// Shared by the known partitions. It only clears the orientation; the type, the contact and the
// mode are fixed by the concrete entries, such as `kVerticalConocida`.
const ModoCerramiento kConocida{.construye = &sinOrientacion,
                                .importaCola = &importarConocida,
                                .fila = &filaVertical,
                                .cola = &datosConcretosConocida,
                                .lee = &particiones::leeConocida,
                                .guardaUConocida = UConocidaGuardada::ComoCampo,
                                .camposRegistro = kCamposConocida};
// Whether it is insulated, and the unheated space next to it.
constexpr const orm::Handle* kCamposEstimada[] = {&C::tieneAislamiento, &C::tipoEspacioNoHabitable};
// Shared by the vertical and the upper estimated partitions. It names no construction step and no
// properties, which the concrete entries provide.
const ModoCerramiento kEstimada{.datosTablas = &datosTablasEstimada,
                                .importaCola = &importarEstimada,
                                .cola = &datosConcretosEstimada,
                                .lee = &particiones::leeEstimada,
                                .guardaSistemaConstructivo = true,
                                .camposRegistro = kCamposEstimada};
// The twin takes the shared copy, then the kind of unconditioned space, as held.
const ModoCerramiento kHorizontal{.fila = &filaHorizontal,
                                  .datosAlGemelo = [](const Cerramiento& r, Cerramiento& gemelo) {
                                    r.copiaDatosComunesAlGemelo(gemelo);
                                    copiaTipoEspacio(r, gemelo);
                                  }};

// `orientacion` stays as the known-partition base left it.
const ModoCerramiento kVerticalConocida{.construye =
                                            [](Cerramiento& r) {
                                              r.fijaElemento(TipoCerramiento::ParticionInterior,
                                                             ContactoCerramiento::Vertical, ModoDefinicionU::Conocidas);
                                            },
                                        .propiedades = &propiedadesVerticalConocida,
                                        .importaCola = &importarVerticalConocida,
                                        .superficie = &kSuperficieVertical};
const ModoCerramiento kVerticalDefecto{
    .construye = &fijaParticionInterior<ContactoCerramiento::Vertical, ModoDefinicionU::PorDefecto>,
    .propiedades = &propiedadesVerticalDefecto,
    .fila = &filaVertical,
    .gemeloConocido = &claseVerticalConocida,
    .superficie = &kSuperficieVertical};
// The estimated classes of feminine name are "Known" in the described constructions.
const ModoCerramiento kVerticalEstimada{
    .construye = &fijaParticionInterior<ContactoCerramiento::Vertical, ModoDefinicionU::Estimadas>,
    .propiedades = &propiedadesVerticalEstimada,
    .fila = &filaVertical,
    .gemeloConocido = &claseVerticalConocida,
    .registro = &registro<R::VerticalEstimada>,
    .superficie = &kSuperficieVertical,
    .descripcion = "Known"};

// The unheated space above.
constexpr const orm::Handle* kCamposSuperiorConocida[] = {&C::tipoEspacioNoHabitable};
const ModoCerramiento kSuperiorConocida{
    .construye = &fijaParticionInterior<ContactoCerramiento::HorizontalSuperior, ModoDefinicionU::Conocidas>,
    .propiedades = &propiedadesSuperiorConocida,
    .fila = &filaSuperior,
    .registro = &registro<R::SuperiorConocida>,
    .superficie = &kSuperficieTecho,
    .camposRegistro = kCamposSuperiorConocida};
// The unheated space above.
constexpr const orm::Handle* kCamposSuperiorDefecto[] = {&C::tipoEspacioNoHabitable};
// The import step takes a row but ignores it, since `importarTipoEspacio` works from the row
// stored in the record.
const ModoCerramiento kSuperiorDefecto{
    .construye = &fijaParticionInterior<ContactoCerramiento::HorizontalSuperior, ModoDefinicionU::PorDefecto>,
    .propiedades = &propiedadesSuperiorDefecto,
    .importaCola = [](Cerramiento& r, const Value&) { importarTipoEspacio(r); },
    .fila = &filaSuperior,
    .gemeloConocido = &claseSuperiorConocida,
    .registro = &registro<R::SuperiorDefecto>,
    .superficie = &kSuperficieTecho,
    .camposRegistro = kCamposSuperiorDefecto};
// The unheated space above.
constexpr const orm::Handle* kCamposSuperiorEstimada[] = {&C::tipoEspacioNoHabitable};
const ModoCerramiento kSuperiorEstimada{
    .construye = &fijaParticionInterior<ContactoCerramiento::HorizontalSuperior, ModoDefinicionU::Estimadas>,
    .propiedades = &propiedadesSuperiorEstimada,
    // The estimated partition's tail, then the kind of space of the row.
    .importaCola =
        [](Cerramiento& r, const Value& fila) {
          importarEstimada(r, fila);
          importarTipoEspacio(r);
        },
    .fila = &filaSuperior,
    .gemeloConocido = &claseSuperiorConocida,
    .registro = &registro<R::SuperiorEstimada>,
    .superficie = &kSuperficieTecho,
    .descripcion = "Known",
    .camposRegistro = kCamposSuperiorEstimada};

// The unheated space below.
constexpr const orm::Handle* kCamposInferiorConocida[] = {&C::tipoEspacioNoHabitable};
// Names no row builder, unlike the ceilings, which need `filaSuperior` to blank a cell.
const ModoCerramiento kInferiorConocida{
    .construye = &fijaParticionInterior<ContactoCerramiento::HorizontalInferior, ModoDefinicionU::Conocidas>,
    .propiedades = &propiedadesInferiorConocida,
    .registro = &registro<R::InferiorConocida>,
    .superficie = &kSuperficieSueloInterior,
    .camposRegistro = kCamposInferiorConocida};
// The unheated space below.
constexpr const orm::Handle* kCamposInferiorDefecto[] = {&C::tipoEspacioNoHabitable};
const ModoCerramiento kInferiorDefecto{
    .construye = &fijaParticionInterior<ContactoCerramiento::HorizontalInferior, ModoDefinicionU::PorDefecto>,
    .propiedades = &propiedadesInferiorDefecto,
    .importaCola = [](Cerramiento& r, const Value&) { importarTipoEspacio(r); },
    .gemeloConocido = &claseInferiorConocida,
    .registro = &registro<R::InferiorDefecto>,
    .superficie = &kSuperficieSueloInterior,
    .camposRegistro = kCamposInferiorDefecto};
// The unheated space below and its perimeter.
constexpr const orm::Handle* kCamposInferiorEstimada[] = {&C::tipoEspacioNoHabitable, &C::perimetro};
// The class derives from `Cerramiento` and not from `ParticionInteriorEstimada`, so the table
// data, the import and the nested list are named here in full. The table data carry no insulation
// flag, because this class declares no insulation fields.
const ModoCerramiento kInferiorEstimada{
    .construye = &fijaParticionInterior<ContactoCerramiento::HorizontalInferior, ModoDefinicionU::Estimadas>,
    .propiedades = &propiedadesInferiorEstimada,
    .datosTablas = &cerramientos::datosTablasDefecto,
    .importaCola = &importarInferiorEstimada,
    .cola = &datosConcretosInferiorEstimada,
    .gemeloConocido = &claseInferiorConocida,
    .registro = &registro<R::InferiorEstimada>,
    .lee = &particiones::leeInferiorEstimada,
    .superficie = &kSuperficieSueloInterior,
    .descripcion = "Known",
    .guardaSistemaConstructivo = true,
    .guardaUConocida = UConocidaGuardada::ComoAtributo,
    .camposRegistro = kCamposInferiorEstimada};

}  // namespace

using cerramientos::delElemento;

namespace {

// These texts are what the records hold. `indiceVentilacion` converts them to `GradoVentilacion`,
// so a choice added here without its counterpart there could be picked by the user but would fail
// in the calculation.
Value gradosVentilacion() { return Value::makeList({"Ligeramente Ventilado", "Ventilado"}); }
Value modosDefinicionUparticion() { return Value::makeList({"Conocida", "Por defecto"}); }
Value espaciosSuperiores() { return Value::makeList({"Otro", "Espacio bajo cubierta inclinada"}); }
// The three kinds suit the known and the default floors. The estimated floor lists its own two,
// because `propiedadesInferiorEstimada` rejects premises at ground level.
Value espaciosInferiores() {
  return Value::makeList({"Cámara Sanitaria", "Garaje/espacio enterrado", "Local en superficie"});
}

orm::ForeignKey enlaceSistemaConstructivoParticion() {
  // The lower estimated partition keeps the related name of the vertical one, so one related list
  // of the constructive system gathers every estimated partition that uses it.
  return orm::ForeignKey{.model = "SistemaConstructivo",
                         .related_name = SistemaConstructivo::particionInteriorVertical,
                         .required = false};
}

}  // namespace

// The mass is required of the user, although `propiedadesMedianera` copes without it by counting
// the wall as light.
void Medianera::schema(orm::ClassBuilder& b) {
  b.bases<Cerramiento>()
      .entry(kMedianera)
      .field(C::masaDelMuro, orm::FloatField{.verbose_name = "Masa del muro", .required = true});
}

// The kind of space is a bare attribute at this level, with no choices to check. The horizontal
// known classes declare it again as a required choice, while the vertical one leaves it as it is.
void ParticionInteriorConocida::schema(orm::ClassBuilder& b) {
  b.bases<Cerramiento>()
      .entry(kConocida)
      .field(
          C::uConocida,
          orm::FloatField{
              .verbose_name = "Transmitancia térmica de la fachada [W/m²K]", .min = 0.0, .max = 6.0, .required = false})
      .field(C::masaM2Conocida,
             orm::FloatField{
                 .verbose_name = "Masa por m2 de fachada [kg/m²]", .min = 0.0, .max = 10000.0, .required = false})
      .attribute(C::tipoEspacioNoHabitable);
}

// The enclosure's area, the mode and the U are optional fields, so a record can be incomplete. The
// check on the area is hooked in the concrete classes, and the insulation check is hooked here
// because both of them share it.
void ParticionInteriorEstimada::schema(orm::ClassBuilder& b) {
  b.bases<Cerramiento>()
      .entry(kEstimada)
      .field(C::gradoVentilacion, orm::ChoiceField{.verbose_name = "Grado ventilación espacio no habitable",
                                                   .choices = gradosVentilacion(),
                                                   .required = false})
      .field(C::tieneAislamiento,
             orm::BooleanField{.val = false, .verbose_name = "¿Tiene aislamiento térmico?", .required = true})
      .field(C::tieneAislamientoElCerramiento,
             orm::BooleanField{
                 .val = false, .verbose_name = "¿Tiene aislamiento térmico el cerramiento?", .required = true})
      .field(
          C::tieneAislamientoLaParticion,
          orm::BooleanField{.val = false, .verbose_name = "¿Tiene aislamiento térmico la partición?", .required = true})
      .field(C::superficieCerramiento,
             orm::FloatField{.verbose_name = "Superficie de cerramiento (m2)", .required = false})
      .field(
          C::UparticionConocidaDefinidaPorTransmitanciaTermica,
          orm::BooleanField{.val = false, .verbose_name = "UparticionDefinidaPorTransmitaciaTermica", .required = true})
      .field(C::modoDefinicionUparticion, orm::ChoiceField{.verbose_name = "Modo definición Uparticion",
                                                           .choices = modosDefinicionUparticion(),
                                                           .required = false})
      .field(C::UParticionConocida, orm::FloatField{.verbose_name = "uParticionConocida", .required = false})
      .link(C::sistemaConstructivoParticion, enlaceSistemaConstructivoParticion())
      .hook(C::tieneAislamiento, delElemento<&validadorAislamiento>)
      // What the exchange-document reader keeps on the element besides its fields.
      .attribute(C::tipoEspacioNoHabitable)
      .attribute(C::masaM2Conocida)
      .attribute(C::sistemaConstructivo);
}

// Has no base and no fields: it contributes its entry alone, and is therefore declared as a mixin.
void ParticionInteriorHorizontal::schema(orm::ClassBuilder& b) { b.entry(kHorizontal); }

void ParticionInteriorVerticalConocida::schema(orm::ClassBuilder& b) {
  b.bases<ParticionInteriorConocida>().entry(kVerticalConocida);
}

void ParticionInteriorVerticalDefecto::schema(orm::ClassBuilder& b) {
  b.bases<CerramientoDefecto>().entry(kVerticalDefecto);
}

void ParticionInteriorVerticalEstimada::schema(orm::ClassBuilder& b) {
  b.bases<ParticionInteriorEstimada>()
      .entry(kVerticalEstimada)
      .hook(C::superficieCerramiento, delElemento<&validadorSuperficieCerramiento>);
}

// The choice matters to the result: it replaces the stored mass with the one fixed for the kind of
// space and the period. A new record starts on "Otro", which weighs 220 or 500 kg/m².
void ParticionHorizontalSuperiorConocida::schema(orm::ClassBuilder& b) {
  b.bases<ParticionInteriorHorizontal, ParticionInteriorConocida>()
      .entry(kSuperiorConocida)
      .field(C::tipoEspacioNoHabitable, orm::ChoiceField{.val = "Otro",
                                                         .verbose_name = "Tipo de espacio no habitable",
                                                         .choices = espaciosSuperiores(),
                                                         .required = true});
}

// Here the kind of space selects the table that gives the U and the mass.
void ParticionHorizontalSuperiorDefecto::schema(orm::ClassBuilder& b) {
  b.bases<ParticionInteriorHorizontal, CerramientoDefecto>()
      .entry(kSuperiorDefecto)
      .field(C::tipoEspacioNoHabitable, orm::ChoiceField{.val = "Otro",
                                                         .verbose_name = "Tipo de espacio no habitable",
                                                         .choices = espaciosSuperiores(),
                                                         .required = true});
}

void ParticionHorizontalSuperiorEstimada::schema(orm::ClassBuilder& b) {
  // The estimated ceiling is always below a pitched roof; starting on its only choice keeps a new
  // record valid.
  b.bases<ParticionInteriorHorizontal, ParticionInteriorEstimada>()
      .entry(kSuperiorEstimada)
      .field(C::tipoEspacioNoHabitable,
             orm::ChoiceField{.val = "Espacio bajo cubierta inclinada",
                              .verbose_name = "Tipo de espacio no habitable",
                              .choices = Value::makeList({"Espacio bajo cubierta inclinada"}),
                              .required = true})
      .hook(C::superficieCerramiento, delElemento<&validadorSuperficieCerramiento>);
}

// The kind of space settles the mass. A new record starts on the garage, whose mass depends on the
// period, so calculating it needs the project's general data.
void ParticionHorizontalInferiorConocida::schema(orm::ClassBuilder& b) {
  b.bases<ParticionInteriorHorizontal, ParticionInteriorConocida>()
      .entry(kInferiorConocida)
      .field(C::tipoEspacioNoHabitable, orm::ChoiceField{.val = "Garaje/espacio enterrado",
                                                         .verbose_name = "Tipo de espacio no habitable",
                                                         .choices = espaciosInferiores(),
                                                         .required = true});
}

// Of the three kinds only "Cámara Sanitaria" changes the table; the other two give the same
// properties.
void ParticionHorizontalInferiorDefecto::schema(orm::ClassBuilder& b) {
  b.bases<ParticionInteriorHorizontal, CerramientoDefecto>()
      .entry(kInferiorDefecto)
      .field(C::tipoEspacioNoHabitable, orm::ChoiceField{.val = "Garaje/espacio enterrado",
                                                         .verbose_name = "Tipo de espacio no habitable",
                                                         .choices = espaciosInferiores(),
                                                         .required = true});
}

// The perimeter serves the crawl space, while the ventilation grade, the enclosure's area and the
// volume serve the garage. None of them is required by its field, since a record needs just one of
// the two groups. The ventilation grade starts on a value here, unlike in
// `ParticionInteriorEstimada`.
void ParticionHorizontalInferiorEstimada::schema(orm::ClassBuilder& b) {
  // The estimate covers crawl spaces and garages or buried spaces only: no premises at ground level.
  b.bases<ParticionInteriorHorizontal, Cerramiento>()
      .entry(kInferiorEstimada)
      .field(C::tipoEspacioNoHabitable,
             orm::ChoiceField{.val = "Garaje/espacio enterrado",
                              .verbose_name = "Tipo de espacio no habitable",
                              .choices = Value::makeList({"Cámara Sanitaria", "Garaje/espacio enterrado"}),
                              .required = true})
      .field(C::perimetro, orm::FloatField{.verbose_name = "Perimetro (m)", .required = false})
      .field(C::gradoVentilacion, orm::ChoiceField{.val = "Ligeramente Ventilado",
                                                   .verbose_name = "Grado ventilación espacio no habitable",
                                                   .choices = gradosVentilacion(),
                                                   .required = false})
      .field(C::superficieCerramiento,
             orm::FloatField{.verbose_name = "Superficie de cerramiento (m2)", .required = false})
      .field(C::volumenEspacioNoHabitable,
             orm::FloatField{.verbose_name = "Volumen del espacio no habitable (m3)", .required = false})
      .field(C::modoDefinicionUparticion, orm::ChoiceField{.verbose_name = "Modo definición Uparticion",
                                                           .choices = modosDefinicionUparticion(),
                                                           .required = false})
      .field(
          C::UparticionConocidaDefinidaPorTransmitanciaTermica,
          orm::BooleanField{.val = false, .verbose_name = "UparticionDefinidaPorTransmitaciaTermica", .required = true})
      .field(C::UParticionConocida, orm::FloatField{.verbose_name = "uParticionConocida", .required = false})
      .link(C::sistemaConstructivoParticion, enlaceSistemaConstructivoParticion())
      .hook(C::superficieCerramiento, delElemento<&validadorSuperficieCerramientoInferior>)
      // What the exchange-document reader keeps on the element besides its fields.
      .attribute(C::uConocida)
      .attribute(C::masaM2Conocida)
      .attribute(C::sistemaConstructivo);
}

// Within this list a base is declared before the classes that derive from it; keep that order when
// adding one. `Cerramiento` and `CerramientoDefecto` are bases too but are not declared here.
void declareParticiones(orm::Module& m) {
  m.declare<Medianera>();
  m.declare<ParticionInteriorConocida>();
  m.declare<ParticionInteriorEstimada>();
  m.declareMixin<ParticionInteriorHorizontal>();
  m.declare<ParticionInteriorVerticalConocida>();
  m.declare<ParticionInteriorVerticalDefecto>();
  m.declare<ParticionInteriorVerticalEstimada>();
  m.declare<ParticionHorizontalSuperiorConocida>();
  m.declare<ParticionHorizontalSuperiorDefecto>();
  m.declare<ParticionHorizontalSuperiorEstimada>();
  m.declare<ParticionHorizontalInferiorConocida>();
  m.declare<ParticionHorizontalInferiorDefecto>();
  m.declare<ParticionHorizontalInferiorEstimada>();
  // This class and the next are not partitions, but they are declared along with this family,
  // after it.
  m.declare<PuenteTermico>();
  m.declare<DatosAdministrativos>();
}

}  // namespace model
