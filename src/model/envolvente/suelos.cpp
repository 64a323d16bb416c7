// Floors over outside air and floors on the ground: their behaviour, entries and schemas.
#include "model/envolvente/suelos.hpp"

#include <string>

#include "core/encoding.hpp"
#include "core/errors.hpp"
#include "core/numtext.hpp"
#include "model/envolvente/cerramiento.hpp"
#include "model/envolvente/cerramiento_documentos.hpp"
#include "model/envolvente/fachadas.hpp"
#include "model/envolvente/gbxml_superficies.hpp"
#include "model/proyecto/funciones.hpp"
#include "tarvo/host.hpp"

namespace model {

namespace {

using C = Cerramiento;

// Passed to `filas::celda` below with the position and the label of the field being read, so a
// cell is asked for by row kind, place and field together.
constexpr std::string_view kFila = filas::kFilaEnvolvente;

// Ignores the cell it is given, so it can serve both as the reading and as the writing conversion
// of a column: whatever the row holds, the result is "Suelo".
Value suelo(const Value& /*celda*/) { return Value("Suelo"); }

// Entry 5 of the row is the orientation. Reading stores "Suelo" over whatever came, and writing
// puts "Suelo" whatever the element holds. The three modes of floor over outside air share this
// table; the ground floors do not use it, since they write entry 5 otherwise.
const filas::Columna kColumnasSuelo[] = {{5, &C::orientacion, {&suelo, &suelo}}};

using cerramientos::oNulo;
using cerramientos::textoNumero;
// Gives a reference to the tail, not a copy: `fila` has to outlive every use of the list.
const core::List& cola(const Value& fila) { return cerramientos::colaFilaTarvo(fila); }

// 0.456 becomes "0.46" and 320 becomes "320.00". A missing value becomes the empty text and not
// "0.00", so that the host row keeps unset apart from zero.
Value dosDecimales(const std::optional<double>& v) { return v ? Value(core::num::fixed(*v, 2)) : Value(""); }

// The order of the four entries is what the host's tables go by. The insulation flag travels as an
// entry of its own, next to a list with the insulation's data that is filled whether or not the
// floor is insulated.
Value datosTablasExteriorEstimada(const Cerramiento& r) {
  // The nested list changes its length with the way the insulation is defined: type, thickness and
  // conductivity when it goes by type, the resistance alone otherwise. A floor with "EPS", 0.05
  // and no conductivity gives a list of three whose last entry is null.
  const Value aislamiento =
      r.value(Cerramiento::definidoPorTipoAislamiento).truthy()
          ? Value::makeList({r.value(Cerramiento::tipoAislamiento), r.value(Cerramiento::espesorAislamiento),
                             r.value(Cerramiento::conductividadAislamiento)})
          : Value::makeList({r.value(Cerramiento::resistenciaAislamiento)});
  return Value::makeList({r.value(Cerramiento::tipoForjado), r.value(Cerramiento::piezasDeEntrevigado),
                          r.value(Cerramiento::tieneAislamiento), aislamiento});
}

// Takes two host calls. The tables first give a U and a density for the slab's description; then
// the U goes through the calculation for exterior elements with downward heat flow. The density
// skips that second call and is returned as the mass.
PropiedadesTermicas propiedadesExteriorEstimada(const Cerramiento& r) {
  // The host's tables take the mode as "Estimado", not as the element stores it.
  const core::ObjectPtr valores = tarvo::host().tablasValores(r.value(C::tipo), r.value(C::enContactoCon),
                                                              datosTablasExteriorEstimada(r), "Estimado");
  const cerramientos::ValoresTablas v = cerramientos::valoresTablas(valores);
  return {tarvo::host().cerramientosExteriores(v.UCerramiento, "HorizontalFlujoDescendente"), v.densidad};
}

// Writes the nine entries that `importarDatosConcretosExteriorEstimada` reads by position: 0 slab,
// 1 infill pieces, 2 insulated, 3 defined by type, 4 the opposite of 3, 5 insulation type, 6
// thickness, 7 conductivity, 8 resistance. A change of order here needs the same change there. An
// unset insulation type goes as the empty text.
Value datosConcretosExteriorEstimada(const Cerramiento& r) {
  // An unset flag goes to the host as false, so after a round trip the floor reads as uninsulated
  // and no longer as unset.
  const Value tiene = r.value(Cerramiento::tieneAislamiento);
  return Value::makeList(
      {r.value(Cerramiento::tipoForjado), r.value(Cerramiento::piezasDeEntrevigado),
       tiene.isNull() ? Value(false) : tiene, r.value(Cerramiento::definidoPorTipoAislamiento),
       !r.value(Cerramiento::definidoPorTipoAislamiento).truthy(),
       r.value(Cerramiento::tipoAislamiento).isNull() ? Value("") : r.value(Cerramiento::tipoAislamiento),
       textoNumero(r.value(Cerramiento::espesorAislamiento)),
       textoNumero(r.value(Cerramiento::conductividadAislamiento)),
       textoNumero(r.value(Cerramiento::resistenciaAislamiento))});
}

// Reads the tail in two steps: the descriptive entries 0 to 5 first, then just the numbers that
// the flags among them call for. With entry 2 true, entry 3 true and "EPS" in entry 5, a 0.05 in
// entry 6 becomes the thickness, and entries 7 and 8 are left alone.
void importarDatosConcretosExteriorEstimada(Cerramiento& r, const Value& fila) {
  const core::List& d = cola(fila);
  // Ties each position to the field it fills, so that the label handed to `filas::celda` names the
  // field being read. It returns a reference into the row, which stays valid because `fila` lives
  // for the whole call.
  const auto en = [&](std::size_t k, const orm::Handle& h) -> const Value& {
    return filas::celda(d, k, kFila, r.label(h));
  };
  r.set(Cerramiento::tipoForjado, oNulo(en(0, Cerramiento::tipoForjado)));
  // The host gives the infill pieces in its code page ("Cerámicas").
  r.set(Cerramiento::piezasDeEntrevigado, oNulo(filas::desdeTarvo(en(1, Cerramiento::piezasDeEntrevigado))));
  // This flag and the next one have to be stored before the tests below, which read them back from
  // the element and not from the row.
  r.set(Cerramiento::tieneAislamiento, oNulo(en(2, Cerramiento::tieneAislamiento)));
  r.set(Cerramiento::definidoPorTipoAislamiento, oNulo(en(3, Cerramiento::definidoPorTipoAislamiento)));
  // Entry 4 is passed over because it repeats entry 3 negated. The type is stored for an
  // uninsulated floor too, as it stands before the early return.
  r.set(Cerramiento::tipoAislamiento, oNulo(en(5, Cerramiento::tipoAislamiento)));
  // An uninsulated floor stops here: its number cells are not converted, whatever they hold, and
  // the thickness, conductivity and resistance the element already had are left as they were.
  if (!r.value(Cerramiento::tieneAislamiento).truthy()) return;
  if (r.value(Cerramiento::definidoPorTipoAislamiento).truthy()) {
    r.set(Cerramiento::espesorAislamiento, flotante(en(6, Cerramiento::espesorAislamiento)));
    // Just an insulation of type "Otro" takes its conductivity from the row. For the named types
    // entry 7 is ignored and the element's conductivity is not touched.
    if (r.aislamiento() == TipoAislamiento::Otro)
      r.set(Cerramiento::conductividadAislamiento, flotante(en(7, Cerramiento::conductividadAislamiento)));
    // Leaves before the resistance: an insulation defined by type does not take entry 8, and a
    // resistance set earlier stays in the element.
    return;
  }
  // Reached by an insulated floor whose insulation is not defined by type, for which the
  // resistance is the one number needed.
  r.set(Cerramiento::resistenciaAislamiento, flotante(en(8, Cerramiento::resistenciaAislamiento)));
}

// The tail of a known floor has four entries: values given, defined by layers, U and mass. A
// layered floor with U 0.456 and 320 kg/m² gives false, true, "0.46", "320.00".
Value datosConcretosExteriorConocida(const Cerramiento& r) {
  // U and mass are worked out at the moment of writing. Either may come back without a value, and
  // `dosDecimales` then writes the empty text.
  const PropiedadesTermicas p = r.calculoPropiedadesTermicas();
  const bool porCapas = r.value(C::definidoPorCapas).truthy();
  // The two flags are opposites by construction. The importer below relies on this order, with the
  // given-values flag at 0 and the U at 2.
  return Value::makeList({!porCapas, porCapas, dosDecimales(p.U), dosDecimales(p.masaM2)});
}

void importarDatosConcretosExteriorConocida(Cerramiento& r, const Value& fila) {
  // The flag of given values first, then the flag of layers (written for the host, never read).
  cerramientos::importarDeTarvoConocido(r, fila, {.posicionDados = 0, .posicionU = 2, .compruebaU = false});
}

using H = cerramientos::HijoRegistro;
// An unset insulation flag is written "False", as an uninsulated floor.
const H kRegistroExteriorEstimada[] = {
    {"SlabType", &Cerramiento::tipoForjado, H::Cuando::TieneValor, H::Forma::Texto},
    {"SlabHollowBlockType", &Cerramiento::piezasDeEntrevigado, H::Cuando::TieneValor, H::Forma::Texto},
    {"InsulationIsPresent", &Cerramiento::tieneAislamiento, H::Cuando::Siempre, H::Forma::Booleano},
    {"InsulationType", &Cerramiento::tipoAislamiento, H::Cuando::Aislado, H::Forma::Texto},
    {"Thickness", &Cerramiento::espesorAislamiento, H::Cuando::Aislado, H::Forma::Numero, "Meters"},
    {"R-value", &Cerramiento::resistenciaAislamiento, H::Cuando::Aislado, H::Forma::Numero, "SquareMeterKPerW"},
    // W/mK, of an insulation of another kind given by its thickness: its U needs it back.
    {"Conductivity", &Cerramiento::conductividadAislamiento, H::Cuando::Aislado, H::Forma::Numero, "WPerMeterK",
     nullptr, true},
};

// The calculation type is the masculine form documents already carry, not the class name.
void registroExteriorEstimada(const Cerramiento& r, core::xml::Element& elementoPadre) {
  cerramientos::exportarRegistroAXML(r, elementoPadre, "SueloExteriorEstimado", kRegistroExteriorEstimada);
}

void registroExteriorConocida(const Cerramiento& r, core::xml::Element& elementoPadre) {
  // A known floor writes the same record as a façade, so a change to that record reaches the
  // floors too.
  fachadas::registroConocido(r, elementoPadre);
}

// Starts from the data common to the default elements and replaces its third entry by the depth
// band, so that list must have at least three entries.
Value datosTablasTerrenoDefecto(const Cerramiento& r) {
  // One depth boundary everywhere: at most 0.5 m is a slab.
  constexpr double kProfundidadSolera = 0.5;
  Value datos = cerramientos::datosTablasDefecto(r);
  const std::optional<double> profundidad = r.get(C::profundidad);
  // The limit belongs to the slab: 0.5 gives "-0.5" and 0.51 gives "+0.5". An unset depth counts
  // as a slab, the same choice `esSolera` makes; the two have to agree, or a floor would be rated
  // in one band and exported in the other.
  datos.list().at(2) = Value(profundidad && *profundidad > kProfundidadSolera ? "+0.5" : "-0.5");
  return datos;
}

// The mode tables hold the address of this function and not the class description itself, so the
// description is asked for when the function is called and not while the tables are being
// initialised.
const orm::ClassInfo& claseExteriorConocida() { return orm::info<SueloExteriorConocida>(); }
// Named by the mixin's table, from which the default and the estimated ground floors take their
// known twin.
const orm::ClassInfo& claseTerrenoConocido() { return orm::info<SueloTerrenoConocido>(); }

// An overload of the cell conversion of the same name, chosen by its argument. The constructors of
// the six concrete classes end their common part with it. The orientation is a plain attribute
// with no choices to check, so this assignment is what gives it its value.
void suelo(Cerramiento& r) { r.set(C::orientacion, "Suelo"); }

using gbxml::Acimut;
using gbxml::FilaSuperficie;
using gbxml::Poligono;
// The floors' gbXML surfaces, drawn from the dimensions they hold.
constexpr FilaSuperficie kSuperficieSueloExterior{"ExposedFloor", false, Acimut::NoSeEscribe, "",
                                                  "180",          false, Poligono::YPrimero,  true};
// Shared by the default and the estimated ground floors. The known one names no surface in its
// table and is written through its record instead.
constexpr FilaSuperficie kSuperficieSueloTerreno{"SlabOnGrade", false, Acimut::NoSeEscribe, "",
                                                 "0",           false, Poligono::YPrimero,  true};

// Has no entries for the tail or the record: members left out of the braces keep the defaults of
// `ModoCerramiento`. The known twin is named because a default floor can be replaced by a known
// one.
const ModoCerramiento kExteriorDefecto{.construye =
                                           [](Cerramiento& r) {
                                             // Kind, contact and mode are fixed together, and they
                                             // are what sets the floors apart: the six concrete
                                             // classes differ here in the contact or the mode.
                                             r.fijaElemento(TipoCerramiento::Suelo, ContactoCerramiento::Aire,
                                                            ModoDefinicionU::PorDefecto);
                                             suelo(r);
                                           },
                                       .columnas = kColumnasSuelo,
                                       .gemeloConocido = &claseExteriorConocida,
                                       .superficie = &kSuperficieSueloExterior};
// Names no known twin, being itself the class the other two modes turn into. The tail's reader and
// writer are a pair and must keep the same positions.
const ModoCerramiento kExteriorConocida{.construye =
                                            [](Cerramiento& r) {
                                              r.fijaElemento(TipoCerramiento::Suelo, ContactoCerramiento::Aire,
                                                             ModoDefinicionU::Conocidas);
                                              suelo(r);
                                            },
                                        .importaCola = &importarDatosConcretosExteriorConocida,
                                        .cola = &datosConcretosExteriorConocida,
                                        .columnas = kColumnasSuelo,
                                        .registro = &registroExteriorConocida,
                                        .superficie = &kSuperficieSueloExterior};
// The slab, its hollow blocks and the insulation it names.
constexpr const orm::Handle* kCamposExteriorEstimada[] = {&C::tipoForjado, &C::piezasDeEntrevigado,
                                                          &C::tipoAislamiento};
// The estimated classes of feminine name are "Known" in the described constructions.
const ModoCerramiento kExteriorEstimada{.construye =
                                            [](Cerramiento& r) {
                                              // The element stores this mode, while the
                                              // calculation hands the host's tables the text
                                              // "Estimado". Changing one does not change the
                                              // other.
                                              r.fijaElemento(TipoCerramiento::Suelo, ContactoCerramiento::Aire,
                                                             ModoDefinicionU::Estimadas);
                                              suelo(r);
                                            },
                                        .propiedades = &propiedadesExteriorEstimada,
                                        .datosTablas = &datosTablasExteriorEstimada,
                                        .importaCola = &importarDatosConcretosExteriorEstimada,
                                        .cola = &datosConcretosExteriorEstimada,
                                        .columnas = kColumnasSuelo,
                                        .gemeloConocido = &claseExteriorConocida,
                                        .registro = &registroExteriorEstimada,
                                        .superficie = &kSuperficieSueloExterior,
                                        .descripcion = "Known",
                                        .camposRegistro = kCamposExteriorEstimada};

// The depth of the floor.
constexpr const orm::Handle* kCamposSueloTerreno[] = {&C::profundidad};
// Floors on the ground read and write their own row of 17 entries.
const ModoCerramiento kSueloTerreno{.importa = &suelosTerreno::importarDeTarvo,
                                    .fila = &suelosTerreno::exportarAAplicacionTarvo,
                                    .gemeloConocido = &claseTerrenoConocido,
                                    .camposRegistro = kCamposSueloTerreno};
// It travels in its record alone: its surface's data, its known U and mass, and the perimeter.
constexpr const orm::Handle* kCamposTerrenoConocido[] = {&C::nombre,         &C::longitud,   &C::altura,
                                                         &C::multiplicador,  &C::superficie, &C::uConocida,
                                                         &C::masaM2Conocida, &C::perimetro};
const ModoCerramiento kTerrenoConocido{.construye =
                                           [](Cerramiento& r) {
                                             // The mode is the estimated one although the U is
                                             // given, because the host receives this floor as an
                                             // estimated slab.
                                             r.fijaElemento(TipoCerramiento::Suelo, ContactoCerramiento::Terreno,
                                                            ModoDefinicionU::Estimadas);
                                             suelo(r);
                                             // The U and the mass of this floor are given values.
                                             // Its importer sets the flag to false again after
                                             // reading them.
                                             r.set(C::definidoPorCapas, false);
                                             // The same mass the estimated ground floors are
                                             // given. It is a starting value: importing a row
                                             // replaces it with the row's own mass entry.
                                             r.set(C::masaM2Conocida, 750.0);  // kg/m²
                                             // Zero stands for not given. `perimetroConocido` then
                                             // takes the length and, if that is missing or zero
                                             // too, four times the square root of the area: 25 m²
                                             // gives 20 m.
                                             r.set(C::perimetro, 0.0);
                                           },
                                       .importaCola = &suelosTerreno::importarDatosConcretosConocido,
                                       .fila = &suelosTerreno::exportarAAplicacionTarvoConocido,
                                       .cola = &suelosTerreno::datosConcretosConocido,
                                       // The host's floors on the ground are estimated slabs only.
                                       .avisoExportacionTarvo =
                                           "Tarvo no tiene soleras de U conocida: se guarda como una solera "
                                           "estimada con un aislamiento de resistencia 1/U, y leída de nuevo es un "
                                           "suelo estimado, con la U y la masa que Tarvo estima",
                                       .registro = &suelosTerreno::exportarRegistroConocido,
                                       .camposRegistro = kCamposTerrenoConocido};
// The row of 17 entries and the known twin are not repeated here; they come from the entry of
// `SueloTerreno`, the first base of the class that uses this table.
const ModoCerramiento kTerrenoDefecto{
    .construye =
        [](Cerramiento& r) {
          r.fijaElemento(TipoCerramiento::Suelo, ContactoCerramiento::Terreno, ModoDefinicionU::PorDefecto);
          suelo(r);
        },
    .datosTablas = &datosTablasTerrenoDefecto,
    // The twin's perimeter is worked out before anything is copied: a floor without one fails first.
    .datosAlGemelo =
        [](const Cerramiento& r, Cerramiento& gemelo) {
          // Takes the outline from length and height when both are present and not zero: 5 m by 4
          // m gives 18 m. Otherwise it assumes a square of the same area, and a negative area
          // throws.
          const double perimetro = suelosTerreno::perimetroDefecto(r);
          r.copiaDatosComunesAlGemelo(gemelo);
          // Replaces the 0.0 the twin's constructor gave it, which would otherwise make the twin
          // fall back on its length.
          gemelo.set(C::perimetro, perimetro);
        },
    .registro = &suelosTerreno::exportarRegistroDefecto,
    .superficie = &kSuperficieSueloTerreno};
// The perimeter, the insulation and the slab's resistance.
constexpr const orm::Handle* kCamposTerrenoEstimado[] = {&C::tieneAislamiento,
                                                         &C::perimetro,
                                                         &C::tipoInstalacionAislamiento,
                                                         &C::modoDefinirResistencia,
                                                         &C::espesorAislamiento,
                                                         &C::resistenciaAislamiento,
                                                         &C::definidoPorEspesorAislamiento,
                                                         &C::resistenciaForjado};
// What its record gives only for an insulated floor.
constexpr const orm::Handle* kCamposTerrenoEstimadoSoloAislado[] = {
    &C::tipoInstalacionAislamiento, &C::modoDefinirResistencia, &C::espesorAislamiento, &C::resistenciaAislamiento,
    &C::definidoPorEspesorAislamiento, &C::resistenciaForjado};
const ModoCerramiento kTerrenoEstimado{.construye =
                                           [](Cerramiento& r) {
                                             // Here the estimated mode is the floor's real one:
                                             // its U comes from `propiedadesEstimado`, which
                                             // chooses between the slab and the buried case by the
                                             // depth.
                                             r.fijaElemento(TipoCerramiento::Suelo, ContactoCerramiento::Terreno,
                                                            ModoDefinicionU::Estimadas);
                                             suelo(r);
                                           },
                                       .propiedades = &suelosTerreno::propiedadesEstimado,
                                       .importaCola = &suelosTerreno::importarDatosConcretosEstimado,
                                       .cola = &suelosTerreno::datosConcretosEstimado,
                                       // The twin keeps the slab's perimeter as it is, unset included.
                                       .datosAlGemelo =
                                           [](const Cerramiento& r, Cerramiento& gemelo) {
                                             r.copiaDatosComunesAlGemelo(gemelo);
                                             // Copies the raw value, so a missing perimeter raises
                                             // nothing. The twin then finds none and works one out
                                             // from its length or its area when it is exported.
                                             gemelo.set(C::perimetro, r.value(C::perimetro));
                                           },
                                       .registro = &suelosTerreno::exportarRegistroEstimado,
                                       .lectura = LecturaDocumentos::Solera,
                                       .dimensionesObligatorias = true,
                                       .superficie = &kSuperficieSueloTerreno,
                                       .descripcion = "Estimated",
                                       .guardaSistemaConstructivo = true,
                                       .guardaUConocida = UConocidaGuardada::ComoAtributo,
                                       .camposRegistro = kCamposTerrenoEstimado,
                                       .camposSoloAislado = kCamposTerrenoEstimadoSoloAislado};

}  // namespace

using namespace orm;

void SueloExteriorDefecto::schema(ClassBuilder& b) { b.bases<CerramientoDefecto>().entry(kExteriorDefecto); }

void SueloExteriorConocida::schema(ClassBuilder& b) { b.bases<CerramientoConocido>().entry(kExteriorConocida); }

// Replaces the insulation types of `CerramientoEstimado` with a list that also admits an unknown
// insulation.
void SueloExteriorEstimada::schema(ClassBuilder& b) {
  // The texts of these choices are also what the element stores, what the host's tables receive
  // and what the record writes, so rewording one breaks the match with data already saved. "Otro"
  // is besides the type that makes the importer read a conductivity.
  b.bases<CerramientoEstimado>()
      .entry(kExteriorEstimada)
      .field(C::tipoForjado,
             ChoiceField{.verbose_name = "Tipos de forjado",
                         .choices = Value::makeList({"Unidireccional", "Reticular", "Losa", "De Madera"}),
                         .required = true})
      .field(C::piezasDeEntrevigado,
             ChoiceField{.verbose_name = "Piezas que conforman el entrevigado",
                         .choices = Value::makeList({"Cerámicas", "De Hormigón", "Recuperables"}),
                         .required = true})
      .field(C::tipoAislamiento,
             ChoiceField{.verbose_name = "Tipo de aislamiento",
                         .choices = Value::makeList({"EPS", "XPS", "MW", "PUR", "Otro", "Desconocido"}),
                         .required = false});
}

void SueloTerreno::schema(ClassBuilder& b) {
  // Required as a field, yet the calculations accept an unset depth and treat it as a slab.
  b.entry(kSueloTerreno).field(C::profundidad, FloatField{.verbose_name = "Profundidad", .required = true});
}

void SueloTerrenoConocido::schema(ClassBuilder& b) {
  // `SueloTerreno` is left out of the bases, so the 17-entry writer is named in this class's own
  // table. The perimeter is an attribute and not a required field, since zero or none has a
  // fallback.
  b.bases<CerramientoConocido>().entry(kTerrenoConocido).attribute(C::perimetro);
}

void SueloTerrenoDefecto::schema(ClassBuilder& b) {
  // The order of the bases matters: with `CerramientoDefecto` first, the common 15-entry row would
  // be found before the ground floor's own.
  b.bases<SueloTerreno, CerramientoDefecto>().entry(kTerrenoDefecto);
}

// Its reader of the exchange documents keeps on it what other elements keep in fields: the layered
// construction, the given U and the mass.
void SueloTerrenoEstimado::schema(ClassBuilder& b) {
  // The insulation fields are optional because an uninsulated slab needs none, but the U's
  // calculation requires the one its flags point to. A thickness of 0.05 m is divided by 0.046
  // W/mK and gives 1.087 m²K/W. The perimeter is required because the area is divided by half of
  // it: 20 m² with 18 m gives 2.22.
  b.bases<SueloTerreno, Cerramiento>()
      .entry(kTerrenoEstimado)
      .attribute(C::uConocida)
      .attribute(C::masaM2Conocida)
      .attribute(C::sistemaConstructivo)
      .field(C::tieneAislamiento,
             BooleanField{.val = false, .verbose_name = "Indique si tiene aislamiento la solera.", .required = true})
      .field(C::perimetro,
             FloatField{.verbose_name = "Perímetro de la solera en contacto con el exterior", .required = true})
      .field(C::tipoInstalacionAislamiento,
             ChoiceField{.verbose_name = "Tipo de instalación del aislamiento: continuo o perimetral",
                         .choices = Value::makeList({"Continuo", "Perimetral"}),
                         .required = false})
      .field(C::modoDefinirResistencia,
             ChoiceField{.verbose_name = "La resistencia del aislamiento es conocida o no conocida.",
                         .choices = Value::makeList({"Conocida", "No conocida"}),
                         .required = false})
      .field(C::espesorAislamiento,
             FloatField{
                 .verbose_name = "Espesor del valor de aislamiento [m].", .min = 0.0, .max = 1.0, .required = false})
      .field(C::resistenciaAislamiento,
             FloatField{.verbose_name = "Resistencia del aislamiento [m²K/W].", .min = 0.0, .required = false})
      .field(C::definidoPorEspesorAislamiento,
             BooleanField{.val = false, .verbose_name = "La resistencia está definida por espesor.", .required = false})
      .field(C::resistenciaForjado,
             FloatField{.verbose_name = "Resistencia del forjado [m²K/W].", .min = 0.0, .required = false});
}

// Declares the six concrete floors and the mixin that two of them are built on.
void declareSuelos(Module& m) {
  m.declare<SueloExteriorDefecto>();
  m.declare<SueloExteriorConocida>();
  m.declare<SueloExteriorEstimada>();
  // Declared ahead of the default and estimated ground floors, which name it as their first base.
  // It goes through `declareMixin` because it is not an element by itself.
  m.declareMixin<SueloTerreno>();
  m.declare<SueloTerrenoConocido>();
  m.declare<SueloTerrenoDefecto>();
  m.declare<SueloTerrenoEstimado>();
}

}  // namespace model
