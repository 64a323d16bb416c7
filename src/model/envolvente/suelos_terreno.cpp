// Floors on the ground: their 17-entry host row, the slab's U, their Quenta records and the
// perimeter their known twin takes.
#include "model/envolvente/suelos_terreno.hpp"

#include <cmath>
#include <span>
#include <string>
#include <vector>

#include "core/encoding.hpp"
#include "core/errors.hpp"
#include "core/numtext.hpp"
#include "core/xml.hpp"
#include "model/envolvente/cerramiento_documentos.hpp"
#include "model/envolvente/suelos.hpp"
#include "model/proyecto/filas_tarvo.hpp"
#include "model/proyecto/funciones.hpp"
#include "model/proyecto/proyecto.hpp"
#include "model/proyecto/zonas.hpp"
#include "tarvo/host.hpp"

namespace model::suelosTerreno {
namespace {

using C = Cerramiento;
using core::xml::Element;

constexpr std::string_view kFila = filas::kFilaEnvolvente;
constexpr std::size_t kPosicionCola = 9;
constexpr std::size_t kPosicionBandera = 9;
constexpr std::size_t kPosicionProfundidad = 10;
constexpr std::size_t kPosicionColaSuelo = 11;
// m: the deepest a slab on the ground lies.
constexpr double kProfundidadSolera = 0.5;
// W/m²K: above it the host takes a known floor for a slab at ground level; above the second, for
// a slab 1 m deep; otherwise for one 10 m deep.
constexpr double kUSoleraSomera = 0.37;
constexpr double kUSoleraMedia = 0.33;
// kg/m²: the mass per area of an estimated floor on the ground, whatever it is made of.
constexpr double kMasaSolera = 750.0;

// --- Cells ---

Value cp1252(const Value& v) { return v.isText() ? Value::bytes(core::encodeCp1252(v.text())) : v; }
// "%s" of a real, or an empty byte text when there is none.
Value textoOBytesVacio(const Value& v) { return v.isNull() ? Value::bytes("") : Value(core::num::pyStr(v.asReal())); }
// "%s" of a number, the empty text for none.
Value textoNumero(const Value& v) { return cerramientos::textoNumero(v); }
// A host number, or no value for an empty cell.
Value numeroOVacio(const Value& v) { return cerramientos::celdaVacia(v) ? Value() : Value(flotante(v)); }
Value noEs(const Value& v) { return Value(!v.truthy()); }

bool somera(const Value& profundidad) { return profundidad.isNull() || profundidad.asReal() <= kProfundidadSolera; }
Value banderaSolera(const Value& profundidad) { return Value(somera(profundidad)); }
Value textoProfundidad(const Value& profundidad) {
  return somera(profundidad) ? Value("") : Value(core::num::pyStr(profundidad.asReal()));
}

// The depth band a known floor is handed to the host in, by its unrounded U.
Value banderaConocido(const Value& U) { return Value(U.asReal() > kUSoleraSomera); }
Value textoProfundidadConocido(const Value& U) {
  if (U.asReal() > kUSoleraSomera) return Value("");
  return Value(U.asReal() > kUSoleraMedia ? "1.0" : "10.0");
}

constexpr filas::Conversion kNumeroOVacio{&numeroOVacio, &textoNumero};
constexpr filas::Conversion kTalCualONulo{&cerramientos::oNulo, nullptr};

// The depth entries, and the cells the ground floors write otherwise than the element base: the
// kind again as a host byte text, the dimensions' empty byte texts.
const filas::Columna kProfundidad[] = {
    {kPosicionBandera, &Cerramiento::profundidad, {nullptr, &banderaSolera}},
    {kPosicionProfundidad, &Cerramiento::profundidad, {nullptr, &textoProfundidad}},
};
const filas::Columna kProfundidadConocido[] = {
    {kPosicionBandera, &C::U, {nullptr, &banderaConocido}},
    {kPosicionProfundidad, &C::U, {nullptr, &textoProfundidadConocido}},
};
const filas::Columna kCeldasSuelo[] = {
    {5, &C::tipo, {nullptr, &cp1252}},
    {12, &C::longitud, {nullptr, &textoOBytesVacio}},
    {13, &C::altura, {nullptr, &textoOBytesVacio}},
};

// The estimated floor's tail: a slab's and a buried floor's. Entry 4 (the resistance is given as a
// value) is written for the host and never read.
const filas::Columna kColaSolera[] = {
    {0, &Cerramiento::perimetro, kNumeroOVacio},
    {1, &Cerramiento::tieneAislamiento},
    {2, &Cerramiento::tipoInstalacionAislamiento, kTalCualONulo},
    {3, &Cerramiento::modoDefinirResistencia, kTalCualONulo},
    {4, &Cerramiento::definidoPorEspesorAislamiento, {nullptr, &noEs}},
    {5, &Cerramiento::resistenciaAislamiento, kNumeroOVacio},
    {6, &Cerramiento::definidoPorEspesorAislamiento},
    {7, &Cerramiento::espesorAislamiento, kNumeroOVacio},
};
const filas::Columna kColaEnterrada[] = {
    {0, &Cerramiento::perimetro, kNumeroOVacio},
    {1, &Cerramiento::tieneAislamiento},
    {2, &Cerramiento::tipoInstalacionAislamiento, kTalCualONulo},
    {3, &Cerramiento::modoDefinirResistencia, kTalCualONulo},
    {4, &Cerramiento::definidoPorEspesorAislamiento, {nullptr, &noEs}},
    {5, &Cerramiento::resistenciaForjado, kNumeroOVacio},
    {6, &Cerramiento::definidoPorEspesorAislamiento},
    {7, &Cerramiento::espesorAislamiento, kNumeroOVacio},
    {8, &Cerramiento::profundidad, kNumeroOVacio},
};
// What the reader always takes from the tail; the thickness or the resistance only when the
// insulation's resistance is known.
const filas::Columna kColaSiempre[] = {kColaSolera[0], kColaSolera[1], kColaSolera[2], kColaSolera[3], kColaSolera[6]};

// A known floor given by values: the U and mass of its row.
const filas::Columna kValoresConocido[] = {
    {3, &Cerramiento::uConocida, kNumeroOVacio},
    {4, &Cerramiento::masaM2Conocida, kNumeroOVacio},
};

void sobreescribe(const Cerramiento& r, Value& fila, std::span<const filas::Columna> tabla) {
  for (const filas::Columna& col : tabla) {
    const Value v = r.value(*col.miembro);
    fila.list().at(col.posicion) = col.conversion.escribir ? col.conversion.escribir(v) : v;
  }
}

// The element base's 15-entry row made the ground floor's 17-entry one.
Value filaSuelo(const Cerramiento& r, Value fila, std::span<const filas::Columna> profundidad) {
  core::List& c = fila.list();
  c.insert(c.begin() + static_cast<std::ptrdiff_t>(kPosicionCola), 2, Value());
  sobreescribe(r, fila, profundidad);
  sobreescribe(r, fila, kCeldasSuelo);
  c.at(6) = Value::bytes("");
  return fila;
}

// The cell `n` places from the end (1 is the last).
const Value& desdeElFinal(const core::List& fila, std::size_t n, std::string_view que) {
  return filas::celdaDesdeElFinal(fila, n, kFila, que);
}

std::string nombreDe(const Cerramiento& r) {
  const auto n = r.get(C::nombre);
  return n ? *n : std::string();
}

// The known floor's U, which its row and tail are made from.
double uConocido(const Cerramiento& r) {
  const std::optional<double> U = r.UWm2K();
  if (!U) return r.at(Cerramiento::uConocida);
  if (*U == 0.0)
    throw core::UserDataError("La transmitancia del suelo en contacto con el terreno «" + nombreDe(r) +
                              "» es nula: el suelo no se puede entregar a Tarvo como solera");
  return *U;
}

double ladoPorCuatro(const Cerramiento& r) {
  const double superficie = r.at(C::superficie);
  if (superficie < 0.0)
    throw core::UserDataError("La superficie del suelo en contacto con el terreno «" + nombreDe(r) +
                              "» es negativa: no se puede estimar su perímetro");
  return 4.0 * std::sqrt(superficie);
}

bool noNulo(const std::optional<double>& v) { return v && *v != 0.0; }

}  // namespace

bool esSolera(const Cerramiento& r) { return somera(r.value(Cerramiento::profundidad)); }

Value exportarAAplicacionTarvo(const Cerramiento& r) {
  return filaSuelo(r, cerramientos::exportarAAplicacionTarvo(r), kProfundidad);
}

void importarDeTarvo(Cerramiento& r, const Value& datosOriginalTarvo) {
  if (!filas::vacia(datosOriginalTarvo)) r.set(Cerramiento::datosOriginalTarvo, datosOriginalTarvo);
  const Value fila = r.value(Cerramiento::datosOriginalTarvo);
  const core::List& c = filas::celdas(fila, kFila);
  const Value nombre = filas::celda(c, 0, kFila, r.label(C::nombre));
  const Value superficie = filas::celda(c, 2, kFila, r.label(C::superficie));
  const Value& bandera = filas::celda(c, kPosicionBandera, kFila, r.label(Cerramiento::profundidad));
  const Value profundidad =
      bandera == Value(true)
          ? Value(0.0)
          : numeroOVacio(filas::celda(c, kPosicionProfundidad, kFila, r.label(Cerramiento::profundidad)));
  const Value& longitud = desdeElFinal(c, 5, r.label(C::longitud));
  const Value& altura = desdeElFinal(c, 4, r.label(C::altura));
  const Value& multiplicador = desdeElFinal(c, 3, r.label(C::multiplicador));
  r.compruebaDimensiones(longitud, altura, multiplicador, superficie);
  r.set(C::nombre, nombre);
  r.set(Cerramiento::profundidad, profundidad);
  r.importarDeTarvoDatosConcretos(fila);
  r.importarDimensiones(longitud, altura, multiplicador, superficie);
  const Value zona = convierteAUnicode(desdeElFinal(c, 2, r.label(C::zona)));
  if (Proyecto* proyecto = r.parent(C::proyecto)) r.set(C::zona, Value(proyecto->getZona(zona)));
}

Value exportarAAplicacionTarvoConocido(const Cerramiento& r) {
  // Checked first: a floor the host cannot take as a slab gives no row at all.
  uConocido(r);
  return filaSuelo(r, cerramientos::exportarAAplicacionTarvo(r), kProfundidadConocido);
}

double perimetroConocido(const Cerramiento& r) {
  if (const auto perimetro = r.get(Cerramiento::perimetro); noNulo(perimetro)) return *perimetro;
  if (const auto longitud = r.get(C::longitud); noNulo(longitud)) return *longitud;
  return ladoPorCuatro(r);
}

Value datosConcretosConocido(const Cerramiento& r) {
  const double U = uConocido(r);
  Value cola = Value::makeList({core::num::pyStr(perimetroConocido(r)), true, "Continuo", "Conocida", true,
                                core::num::pyStr(1.0 / U), false, ""});
  if (U <= kUSoleraSomera) cola.list().push_back(textoProfundidadConocido(Value(U)));
  return cola;
}

void importarDatosConcretosConocido(Cerramiento& r, const Value& fila) {
  filas::leer(r, fila, kValoresConocido, kFila);
  r.set(C::definidoPorCapas, false);
}

Value datosConcretosEstimado(const Cerramiento& r) {
  if (esSolera(r)) return filas::escribir(r, kColaSolera, std::size(kColaSolera));
  return filas::escribir(r, kColaEnterrada, std::size(kColaEnterrada));
}

void importarDatosConcretosEstimado(Cerramiento& r, const Value& fila) {
  const core::List& c = filas::celdas(fila, kFila);
  const Value& cola = filas::celda(c, kPosicionColaSuelo, kFila, "datosConcretos");
  filas::leer(r, cola, kColaSiempre, kFila);
  if (!r.value(Cerramiento::tieneAislamiento).truthy() ||
      r.eleccion<ResistenciaAislamiento>(Cerramiento::modoDefinirResistencia) != ResistenciaAislamiento::Conocida)
    return;
  // The depth was read from the same row before the tail.
  const filas::Columna& valor = r.value(Cerramiento::definidoPorEspesorAislamiento).truthy() ? kColaSolera[7]
                                : esSolera(r)                                                ? kColaSolera[5]
                                                                                             : kColaEnterrada[5];
  filas::leer(r, cola, std::span(&valor, 1), kFila);
}

PropiedadesTermicas propiedadesEstimado(const Cerramiento& r) {
  // The perimeter's share, and 100 m for a floor without perimeter to the outside.
  constexpr double kFraccionPerimetro = 0.5;
  constexpr double kSinPerimetro = 100.0;
  // Insulation band widths, m: continuous, along the edge.
  constexpr double kBandaContinua = 1.5;
  constexpr double kBandaPerimetral = 0.5;
  // m²K/W: an insulation of unknown resistance; the slab's own.
  constexpr double kResistenciaDesconocida = 0.5;
  constexpr double kResistenciaForjado = 0.12;
  // W/mK: the conductivity an insulation given by its thickness is taken with.
  constexpr double kConductividad = 0.046;

  const double superficie = r.at(C::superficie);
  const double mitadPerimetro = kFraccionPerimetro * r.at(Cerramiento::perimetro);
  const double B = mitadPerimetro == 0.0 ? kSinPerimetro : superficie / mitadPerimetro;
  const bool aislado = r.value(Cerramiento::tieneAislamiento).truthy();
  const bool desconocida =
      r.eleccion<ResistenciaAislamiento>(Cerramiento::modoDefinirResistencia) == ResistenciaAislamiento::NoConocida;
  const bool porEspesor = r.value(Cerramiento::definidoPorEspesorAislamiento).truthy();
  if (esSolera(r)) {
    double D = 0.0, R = 0.0;
    if (aislado) {
      D = r.eleccion<InstalacionAislamiento>(Cerramiento::tipoInstalacionAislamiento) ==
                  InstalacionAislamiento::Continuo
              ? kBandaContinua
              : kBandaPerimetral;
      R = desconocida  ? kResistenciaDesconocida
          : porEspesor ? r.at(Cerramiento::espesorAislamiento) / kConductividad
                       : r.at(Cerramiento::resistenciaAislamiento);
    }
    return {tarvo::host().sueloTerrenoCaso1(D, R, B), kMasaSolera};
  }
  double R = kResistenciaForjado;
  if (aislado)
    R = desconocida  ? kResistenciaDesconocida
        : porEspesor ? r.at(Cerramiento::espesorAislamiento) / kConductividad + kResistenciaForjado
                     : r.at(Cerramiento::resistenciaForjado);
  return {tarvo::host().sueloTerrenoCaso2(r.at(Cerramiento::profundidad), R, B), kMasaSolera};
}

double perimetroDefecto(const Cerramiento& r) {
  const auto longitud = r.get(C::longitud);
  const auto altura = r.get(C::altura);
  if (noNulo(longitud) && noNulo(altura)) return 2.0 * (*longitud + *altura);
  return ladoPorCuatro(r);
}

// --- Quenta records ---

namespace {

// When a child of a record gets its text; a child is always written, without text otherwise, but
// for one written only with its text.
enum class Cuando : std::uint8_t {
  Siempre,
  Aislado,        // the floor is insulated
  AisladoNoNulo,  // the floor is insulated and the value is not 0
  SoloNoNulo,     // the child only, with its text, when the value is a number other than 0
};

struct HijoSolera {
  std::string_view nombre;
  const orm::Handle* miembro;
  Cuando cuando;
  std::string_view unidad = {};
};

constexpr std::string_view kMetros = "Meters";
constexpr std::string_view kResistencia = "SquareMeterKPerW";

// A buried floor's record, and a slab's (whose attribute name lacks an "l": documents written carry
// both names). A resistance of 0 is one its field takes, and goes as 0.0: left out, it would read
// back as none. A thickness goes only when not 0, its presence being what says the insulation is
// given by it.
const HijoSolera kRegistroEnterrado[] = {
    {"SlabDepth", &Cerramiento::profundidad, Cuando::Siempre},
    {"Perimeter", &Cerramiento::perimetro, Cuando::Siempre, kMetros},
    {"InsulationIsPresent", &Cerramiento::tieneAislamiento, Cuando::Siempre},
    {"HowDefineInsulationResistance", &Cerramiento::modoDefinirResistencia, Cuando::Aislado},
    {"Thickness", &Cerramiento::espesorAislamiento, Cuando::AisladoNoNulo, kMetros},
    {"R-valueWithoutSurfaceResistances", &Cerramiento::resistenciaForjado, Cuando::Aislado, kResistencia},
};
// A slab's depth is read as 0.0 (ground level) without its child: another goes in one.
const HijoSolera kRegistroSolera[] = {
    {"SlabDepth", &Cerramiento::profundidad, Cuando::SoloNoNulo},
    {"Perimeter", &Cerramiento::perimetro, Cuando::Siempre, kMetros},
    {"InsulationIsPresent", &Cerramiento::tieneAislamiento, Cuando::Siempre},
    {"InsulationLocation", &Cerramiento::tipoInstalacionAislamiento, Cuando::Aislado},
    {"HowDefineInsulationResistance", &Cerramiento::modoDefinirResistencia, Cuando::Aislado},
    {"Thickness", &Cerramiento::espesorAislamiento, Cuando::AisladoNoNulo, kMetros},
    {"R-value", &Cerramiento::resistenciaAislamiento, Cuando::Aislado, kResistencia},
};
const HijoSolera kRegistroDefecto[] = {{"SlabDepth", &Cerramiento::profundidad, Cuando::Siempre}};

// A value's text: a flag as "True" or "False", a number as "%s"; no value, no text.
std::string textoDe(const Value& v) {
  if (v.isBool()) return v.asBool() ? "True" : "False";
  if (v.isNumber()) return core::num::pyStr(v.asReal());
  return core::hostText(v);
}

// Whether a child gets its value as text.
bool conTexto(Cuando cuando, bool aislado, const Value& v) {
  switch (cuando) {
    case Cuando::Siempre:
    case Cuando::SoloNoNulo:
      return true;
    case Cuando::Aislado:
      return aislado;
    case Cuando::AisladoNoNulo:
      return aislado && v.truthy();
  }
  return false;
}

void escribeRegistro(const Cerramiento& r, Element& elementoPadre, std::string_view atributoTipo, std::string_view tipo,
                     std::span<const HijoSolera> hijos, bool aislado) {
  Element& construccion = elementoPadre.append("Construction", {{"id", r.cls().name() + "_" + std::to_string(r.id())},
                                                                {std::string(atributoTipo), std::string(tipo)}});
  for (const HijoSolera& h : hijos) {
    const Value v = r.value(*h.miembro);
    if (h.cuando == Cuando::SoloNoNulo && !(v.isNumber() && v.asReal() != 0.0)) continue;
    std::vector<Element::Attribute> atributos;
    if (!h.unidad.empty()) atributos.emplace_back("unit", std::string(h.unidad));
    Element& hijo = construccion.append(std::string(h.nombre), std::move(atributos));
    if (conTexto(h.cuando, aislado, v) && !v.isNull()) hijo.setText(textoDe(v));
  }
}

constexpr std::string_view kCalculationType = "calculationType";
constexpr std::string_view kEnterrado = "SueloEnterradoEstimado";

}  // namespace

void exportarRegistroDefecto(const Cerramiento& r, Element& elementoPadre) {
  // A floor at ground level needs no record, which its reader reads as a depth of 0.0; any other
  // depth goes in its record (its field takes any, -1 too, and a shallow one is rated as a slab
  // all the same), or it would read back as 0.0.
  const Value profundidad = r.value(Cerramiento::profundidad);
  if (profundidad.isNull() || profundidad == Value(0.0)) return;
  // A default floor holds no insulation.
  escribeRegistro(r, elementoPadre, kCalculationType, kEnterrado, kRegistroDefecto, false);
}

namespace {
using HR = cerramientos::HijoRegistro;
// The zone's name, which names its gbXML space.
Value nombreZona(const Cerramiento& r) {
  const Zona* z = r.parent(C::zona);
  return z ? z->value(Zona::nombre) : Value();
}
const HR kRegistroConocido[] = {
    {"Name", &C::nombre, HR::Cuando::TieneValor, HR::Forma::Texto, {}, nullptr, true},
    {"Width", &C::longitud, HR::Cuando::TieneValor, HR::Forma::Numero, "Meters", nullptr, true},
    {"Height", &C::altura, HR::Cuando::TieneValor, HR::Forma::Numero, "Meters", nullptr, true},
    {"Area", &C::superficie, HR::Cuando::TieneValor, HR::Forma::Numero, "SquareMeters", nullptr, true},
    {"AdjacentSpaceId", nullptr, HR::Cuando::TieneValor, HR::Forma::Texto, {}, &nombreZona, true},
    {"U-value", &C::uConocida, HR::Cuando::TieneValor, HR::Forma::Numero, "WPerSquareMeterK", nullptr, true},
    {"Mass", &C::masaM2Conocida, HR::Cuando::TieneValor, HR::Forma::Numero, "KgPerSquareMeter", nullptr, true},
    {"Perimeter", &C::perimetro, HR::Cuando::TieneValor, HR::Forma::Numero, "Meters", nullptr, true},
};
}  // namespace

void exportarRegistroConocido(const Cerramiento& r, Element& elementoPadre) {
  cerramientos::exportarRegistroAXML(r, elementoPadre, kTipoRegistroConocido, kRegistroConocido);
}

void exportarRegistroEstimado(const Cerramiento& r, Element& elementoPadre) {
  const bool aislado = r.value(Cerramiento::tieneAislamiento).truthy();
  if (esSolera(r)) {
    escribeRegistro(r, elementoPadre, "caculationType", "SueloConTerrenoEstimado", kRegistroSolera, aislado);
    return;
  }
  escribeRegistro(r, elementoPadre, kCalculationType, kEnterrado, kRegistroEnterrado, aislado);
}

}  // namespace model::suelosTerreno
