// Interior partitions read from the exchange-document pair, and their Quenta construction records.
#include "model/envolvente/particiones_documentos.hpp"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/errors.hpp"
#include "model/construcciones/sistema_constructivo.hpp"
#include "model/envolvente/cerramiento.hpp"
#include "model/envolvente/cerramiento_documentos.hpp"
#include "model/envolvente/gbxml_superficies.hpp"
#include "model/envolvente/particiones.hpp"
#include "model/proyecto/contexto_importacion.hpp"
#include "model/proyecto/documentos_intercambio.hpp"
#include "model/proyecto/funciones.hpp"
#include "model/proyecto/proyecto.hpp"
#include "model/proyecto/zonas.hpp"

namespace model::particiones {

using core::xml::Element;

namespace {

constexpr auto kG = kNamespaceGbXML;
constexpr auto kD = kNamespaceQuenta;

using C = Cerramiento;

// What the documents give a known partition that lacks its U, W/m²K: its construction is written
// with it, and reads back the same. An area the documents do not give stays unset: its writer
// would draw a stand-in area as the sides of a square, which no document gave.
constexpr double kSinDato = 0.01;

// --- The Quenta construction's children, read back ---

enum class Lectura : std::uint8_t {
  Texto,        // the text unchanged
  Numero,       // a number with a decimal point
  EsTrue,       // true exactly for "True"
  TipoEspacio,  // the text, into the kind of unconditioned space of the element's class
  Ubicacion,    // where the insulation lies: sets one flag, or both, never clears one
  Sistema,      // a construction of the project, by name
  UPorValor,    // the partition's own U, which then defines it by value
};

struct FilaQuenta {
  std::string_view hijo;
  const orm::Handle* campo;
  Lectura lectura;
  // Taken unless its text is a lone line feed (an element without text counts as false); the other
  // rows are taken only when their text is neither empty nor a lone line feed.
  bool salvoSalto = false;
};

const FilaQuenta kFilasConocida[] = {
    {"NonHabitableSpaceType", nullptr, Lectura::TipoEspacio},
};

const FilaQuenta kFilasEstimada[] = {
    {"NonHabitableSpaceType", nullptr, Lectura::TipoEspacio},
    {"NonHabitableExteriorEnvelopeArea", &Cerramiento::superficieCerramiento, Lectura::Numero},
    {"NonHabitableSpaceVentilationGrade", &Cerramiento::gradoVentilacion, Lectura::Texto},
    {"InsulationIsPresent", &Cerramiento::tieneAislamiento, Lectura::EsTrue, true},
    {"ThermalInsulatedSurface", nullptr, Lectura::Ubicacion},
    {"HowDefineInsulationResistance", &Cerramiento::modoDefinicionUparticion, Lectura::Texto},
    {"PartitionThermalTrasmitanceDefinition", &Cerramiento::UparticionConocidaDefinidaPorTransmitanciaTermica,
     Lectura::EsTrue},
    {"PartitionU-value", &Cerramiento::UParticionConocida, Lectura::Numero},
    {"PartitionConstruction", &Cerramiento::sistemaConstructivoParticion, Lectura::Sistema},
};

// The lower estimated partition's record names the mode of the partition's U as its transmittance
// definition; the record carries no flag, so a U given by value sets it.
const FilaQuenta kFilasInferiorEstimada[] = {
    {"NonHabitableSpaceType", nullptr, Lectura::TipoEspacio},
    {"NonHabitableExteriorEnvelopeArea", &Cerramiento::superficieCerramiento, Lectura::Numero},
    {"Perimeter", &Cerramiento::perimetro, Lectura::Numero},
    {"NonHabitableSpaceVentilationGrade", &Cerramiento::gradoVentilacion, Lectura::Texto},
    {"NonHabitableSpaceVolume", &Cerramiento::volumenEspacioNoHabitable, Lectura::Numero},
    {"PartitionThermalTrasmitanceDefinition", &Cerramiento::modoDefinicionUparticion, Lectura::Texto},
    {"PartitionU-value", &Cerramiento::UParticionConocida, Lectura::UPorValor},
    {"PartitionConstruction", &Cerramiento::sistemaConstructivoParticion, Lectura::Sistema},
};

std::string nombreDe(const Cerramiento& r) {
  auto nombre = r.get(C::nombre);
  return nombre ? *nombre : "sin nombre";
}

// The project's construction of that name (the first, when several bear it), or null.
Model* sistemaDelProyecto(const Cerramiento& r, const std::string& nombre) {
  Proyecto* p = r.parent(C::proyecto);
  if (!p || !p->holds(Proyecto::sistemasConstructivos)) return nullptr;
  for (SistemaConstructivo* s : p->related(Proyecto::sistemasConstructivos))
    if (s->get(SistemaConstructivo::nombre) == nombre) return s;
  return nullptr;
}

// Every value is read before any is stored. A construction named but not found is reported, not
// fatal: the partition is read without it.
void aplicaFilas(Cerramiento& r, ContextoImportacion& ctx, const Element& quenta, std::span<const FilaQuenta> filas) {
  std::vector<std::pair<const orm::Handle*, Value>> valores;
  for (const FilaQuenta& f : filas) {
    const Element* e = documentos::hijo(quenta, kD, f.hijo);
    // A kind of space the record leaves out or gives without text is one the partition did not
    // have: the writer writes an unset kind so.
    if (f.lectura == Lectura::TipoEspacio && !documentos::tieneValor(e)) {
      valores.emplace_back(&C::tipoEspacioNoHabitable, Value());
      continue;
    }
    if (!e) continue;
    if (f.salvoSalto ? e->text() == "\n" : !documentos::tieneValor(e)) continue;
    switch (f.lectura) {
      case Lectura::Texto:
        valores.emplace_back(f.campo, Value(e->text()));
        break;
      case Lectura::Numero:
        valores.emplace_back(f.campo, documentos::numero(*e));
        break;
      case Lectura::EsTrue:
        valores.emplace_back(f.campo, e->text() == "True");
        break;
      case Lectura::TipoEspacio:
        valores.emplace_back(&C::tipoEspacioNoHabitable, Value(e->text()));
        break;
      case Lectura::Ubicacion: {
        const std::optional<UbicacionAislamiento> u = orm::choiceOf<UbicacionAislamiento>(e->text());
        if (u != UbicacionAislamiento::Cerramiento) valores.emplace_back(&Cerramiento::tieneAislamientoLaParticion, true);
        if (u != UbicacionAislamiento::Particion) valores.emplace_back(&Cerramiento::tieneAislamientoElCerramiento, true);
        break;
      }
      case Lectura::Sistema:
        if (Model* s = sistemaDelProyecto(r, e->text()))
          valores.emplace_back(f.campo, Value(s));
        else
          ctx.problema("El sistema constructivo «" + e->text() + "» de la partición «" + nombreDe(r) +
                       "» no está en el proyecto");
        break;
      case Lectura::UPorValor:
        valores.emplace_back(f.campo, documentos::numero(*e));
        valores.emplace_back(&Cerramiento::UparticionConocidaDefinidaPorTransmitanciaTermica, true);
        break;
    }
  }
  for (auto& [campo, valor] : valores) r.set(*campo, std::move(valor));
}

// A partition whose Quenta document holds no record of it has no kind of space (not its class's
// default): the writer writes none for it then.
void sinRegistro(Cerramiento& r, std::span<const FilaQuenta> filas) {
  for (const FilaQuenta& f : filas)
    if (f.lectura == Lectura::TipoEspacio) r.set(C::tipoEspacioNoHabitable, Value());
}

// How a partition's reading differs by mode.
struct FormaLectura {
  // Known: either side may be missing, no orientation, no layers, and a U the documents leave unset
  // takes kSinDato.
  bool conocida;
  // The gbXML construction's U, when it has no layers (the lower estimated partition).
  bool uDeLaConstruccion;
  std::span<const FilaQuenta> filas;
};

std::string idConstruccion(const Element& surface) {
  if (auto id = surface.attribute("constructionIdRef")) return *id;
  throw core::FileError("La superficie «" + surface.attribute("id").value_or("") +
                        "» no tiene el atributo constructionIdRef");
}

void lee(Cerramiento& r, ContextoImportacion& ctx, const Element& surface, bool estaXML, const FormaLectura& f) {
  r.set(C::proyecto, ctx.proyecto());

  const Element& nombre = documentos::hijoObligatorio(surface, kG, "Name");
  if (!nombre.text().empty()) r.set(C::nombre, nombre.text());

  // Dimensions, m, and the gross area, m².
  const Element& geometria = documentos::hijoObligatorio(surface, kG, "RectangularGeometry");
  // The area by the rule every reader of dimensions takes: a surface carries no area and no
  // multiplier, and its writer gives it the sides whose product is the partition's area (or the
  // square of it). The writer writes a side only where the partition has it (or an area to square):
  // without both there is no area.
  if (f.conocida) {
    if (const Element* ancho = documentos::hijo(geometria, kG, "Width")) r.set(C::longitud, documentos::numero(*ancho));
    if (const Element* alto = documentos::hijo(geometria, kG, "Height")) r.set(C::altura, documentos::numero(*alto));
    if (const std::optional<double> area =
            superficieDeDimensiones(r.get(C::longitud), r.get(C::altura), 1.0, std::nullopt))
      r.set(C::superficie, *area);
  } else {
    const Element* ancho = documentos::hijo(geometria, kG, "Width");
    const Element* alto = documentos::hijo(geometria, kG, "Height");
    const std::optional<double> L = ancho ? std::optional(documentos::numero(*ancho)) : std::nullopt;
    const std::optional<double> H = alto ? std::optional(documentos::numero(*alto)) : std::nullopt;
    if (L) r.set(C::longitud, *L);
    if (H) r.set(C::altura, *H);
    if (const std::optional<double> area = superficieDeDimensiones(L, H, 1.0, std::nullopt))
      r.set(C::superficie, *area);
    // Unless the class's surface carries a fixed azimuth that says nothing of the partition.
    const gbxml::FilaSuperficie* fila = r.filaSuperficie();
    if (const Element* acimut = documentos::hijo(geometria, kG, "Azimuth");
        documentos::tieneValor(acimut) && !(fila && !fila->acimutDaOrientacion))
      r.set(C::orientacion, cerramientos::orientacionDelAcimut(*acimut));
  }

  cerramientos::leeZonaAdyacente(r, ctx, surface);

  // The gbXML construction: a known partition takes its U, when there is one; the others need it
  // for their layers.
  const std::string id = idConstruccion(surface);
  const Element* construccion = ctx.buscaGbXML("Construction", id);
  if (f.conocida) {
    if (construccion) {
      const Element* u = documentos::hijo(*construccion, kG, "U-value");
      if (documentos::tieneValor(u)) r.set(Cerramiento::uConocida, documentos::numero(*u));
    }
  } else {
    if (!construccion)
      throw core::FileError("No se encuentra la construcción «" + id + "» de la superficie «" +
                            surface.attribute("id").value_or("") + "»");
    const bool porCapas = cerramientos::leeCapasDeLaConstruccion(r, ctx, *construccion);
    r.set(C::definidoPorCapas, porCapas);
    if (!porCapas && f.uDeLaConstruccion) {
      const Element* u = documentos::hijo(*construccion, kG, "U-value");
      if (documentos::tieneValor(u)) r.set(C::uConocida, documentos::numero(*u));
    }
  }

  if (estaXML) {
    const Element* quenta = ctx.buscaXML("Construction", id);
    if (!quenta) throw core::FileError("El documento Quenta no tiene la construcción «" + id + "»");
    // kg/m²; a known partition's mass is fixed by its class, never read.
    if (!f.conocida)
      if (const Element* masa = documentos::hijo(*quenta, kD, "Mass"); masa && masa->text() != "\n")
        r.set(C::masaM2Conocida, documentos::numero(*masa));
    aplicaFilas(r, ctx, *quenta, f.filas);
  } else {
    sinRegistro(r, f.filas);
  }

  if (f.conocida) {
    if (r.value(Cerramiento::uConocida).isNull()) r.set(Cerramiento::uConocida, kSinDato);
    return;
  }
  // The estimate takes the values as its record's check holds them: one it refuses (an envelope
  // smaller than the partition) refuses the pair, naming the element.
  ctx.exigeDentroDeLimites("el cerramiento «" + nombreDe(r) + "»", surface.attribute("id").value_or(""),
                           cerramientos::erroresDeLosValores(r).delRegistro);
  // An estimated partition whose documents do not say where its U comes from (nor the rest of
  // what the estimate needs) is read all the same, and the import says so.
  try {
    r.calculoPropiedadesTermicas();
  } catch (const core::UserDataError& e) {
    ctx.problema("No se puede calcular la transmitancia de la partición «" + nombreDe(r) + "»: " + e.what());
  }
}

}  // namespace

void leeConocida(Cerramiento& r, ContextoImportacion& ctx, const Element& surface, bool estaXML) {
  lee(r, ctx, surface, estaXML, FormaLectura{true, false, kFilasConocida});
}
void leeEstimada(Cerramiento& r, ContextoImportacion& ctx, const Element& surface, bool estaXML) {
  lee(r, ctx, surface, estaXML, FormaLectura{false, false, kFilasEstimada});
}
void leeInferiorEstimada(Cerramiento& r, ContextoImportacion& ctx, const Element& surface, bool estaXML) {
  lee(r, ctx, surface, estaXML, FormaLectura{false, true, kFilasInferiorEstimada});
}

namespace {

// --- The Quenta records ---

using H = cerramientos::HijoRegistro;

// The insulation's place, when insulated: both, the partition, else the enclosure.
Value ubicacionAislamiento(const Cerramiento& r) {
  if (!r.value(Cerramiento::tieneAislamiento).truthy()) return Value();
  const bool particion = r.value(Cerramiento::tieneAislamientoLaParticion).truthy();
  const bool cerramiento = r.value(Cerramiento::tieneAislamientoElCerramiento).truthy();
  const UbicacionAislamiento u = particion && cerramiento ? UbicacionAislamiento::Ambos
                                 : particion                ? UbicacionAislamiento::Particion
                                                            : UbicacionAislamiento::Cerramiento;
  return Value(std::string(orm::choiceText(u)));
}

Value nombreSistema(const Cerramiento& r) {
  const Model* s = r.parent(Cerramiento::sistemaConstructivoParticion);
  return s ? s->value(SistemaConstructivo::nombre) : Value();
}

// The lower partition's own U travels only when it defines the partition, and its construction
// only when it does not: either is what the estimate needs back.
Value uPorValorInferior(const Cerramiento& r) {
  if (r.eleccion<ModoUParticion>(Cerramiento::modoDefinicionUparticion) != ModoUParticion::Conocida) return Value();
  if (!r.value(Cerramiento::UparticionConocidaDefinidaPorTransmitanciaTermica).truthy()) return Value();
  return r.value(Cerramiento::UParticionConocida);
}
Value sistemaInferior(const Cerramiento& r) {
  if (r.eleccion<ModoUParticion>(Cerramiento::modoDefinicionUparticion) != ModoUParticion::Conocida) return Value();
  if (r.value(Cerramiento::UparticionConocidaDefinidaPorTransmitanciaTermica).truthy()) return Value();
  const Model* s = r.parent(Cerramiento::sistemaConstructivoParticion);
  return s ? s->value(SistemaConstructivo::nombre) : Value();
}

// The upper estimated partition's record; the vertical one's is the same without the kind of
// space. The partition's own U (mode, flag, value, construction) travels whether insulated or not:
// the estimate needs it either way.
const H kRegistroSuperiorEstimada[] = {
    {"NonHabitableSpaceType", &C::tipoEspacioNoHabitable, H::Cuando::TieneValor, H::Forma::Texto},
    {"NonHabitableExteriorEnvelopeArea", &Cerramiento::superficieCerramiento, H::Cuando::TieneValor, H::Forma::Numero,
     "SquareMeters"},
    {"NonHabitableSpaceVentilationGrade", &Cerramiento::gradoVentilacion, H::Cuando::TextoNoVacio, H::Forma::Texto},
    {"InsulationIsPresent", &Cerramiento::tieneAislamiento, H::Cuando::TieneValor, H::Forma::Booleano},
    {"ThermalInsulatedSurface", nullptr, H::Cuando::TieneValor, H::Forma::Texto, {}, &ubicacionAislamiento},
    {"HowDefineInsulationResistance", &Cerramiento::modoDefinicionUparticion, H::Cuando::TextoNoVacio, H::Forma::Texto},
    {"PartitionThermalTrasmitanceDefinition", &Cerramiento::UparticionConocidaDefinidaPorTransmitanciaTermica,
     H::Cuando::TieneValor, H::Forma::Booleano},
    {"PartitionU-value", &Cerramiento::UParticionConocida, H::Cuando::NumeroNoNulo, H::Forma::Numero,
     "WPerSquareMeterK"},
    {"PartitionConstruction", nullptr, H::Cuando::TieneValor, H::Forma::Texto, {}, &nombreSistema},
};
const std::span<const H> kRegistroVerticalEstimada = std::span<const H>(kRegistroSuperiorEstimada).subspan(1);

const H kRegistroSuperiorDefecto[] = {
    {"NonHabitableSpaceType", &C::tipoEspacioNoHabitable, H::Cuando::TieneValor, H::Forma::Texto}};
const H kRegistroSuperiorConocida[] = {
    {"NonHabitableSpaceType", &C::tipoEspacioNoHabitable, H::Cuando::TieneValor, H::Forma::Texto, "SquareMeters"}};
const H kRegistroInferiorDefecto[] = {
    {"NonHabitableSpaceType", &C::tipoEspacioNoHabitable, H::Cuando::TieneValor, H::Forma::Texto}};
const H kRegistroInferiorConocida[] = {
    {"NonHabitableSpaceType", &C::tipoEspacioNoHabitable, H::Cuando::TieneValor, H::Forma::Texto, "SquareMeters"}};
const H kRegistroInferiorEstimada[] = {
    {"NonHabitableSpaceType", &Cerramiento::tipoEspacioNoHabitable, H::Cuando::TieneValor, H::Forma::Texto,
     "SquareMeters"},
    {"Perimeter", &Cerramiento::perimetro, H::Cuando::TieneValor, H::Forma::Numero, "Meters"},
    {"NonHabitableExteriorEnvelopeArea", &Cerramiento::superficieCerramiento, H::Cuando::NumeroNoNulo, H::Forma::Numero,
     "SquareMeters"},
    {"NonHabitableSpaceVentilationGrade", &Cerramiento::gradoVentilacion, H::Cuando::TextoNoVacio, H::Forma::Texto},
    // m³, 0 included: the field takes it, and the estimate works with it.
    {"NonHabitableSpaceVolume", &Cerramiento::volumenEspacioNoHabitable, H::Cuando::TieneValor, H::Forma::Numero,
     "CubicMeters"},
    {"PartitionThermalTrasmitanceDefinition", &Cerramiento::modoDefinicionUparticion, H::Cuando::TieneValor,
     H::Forma::Texto},
    {"PartitionU-value", nullptr, H::Cuando::TieneValor, H::Forma::Numero, "WPerSquareMeterK", &uPorValorInferior},
    {"PartitionConstruction", nullptr, H::Cuando::TieneValor, H::Forma::Texto, {}, &sistemaInferior},
};

// The zone's name, which the reader looks the zone up by.
Value nombreZona(const Cerramiento& r) {
  const Zona* z = r.parent(C::zona);
  return z ? z->value(Zona::nombre) : Value();
}

// The party wall whole: dimensions m, m², and the wall's mass as the user gave it, kg/m² (its
// reported mass, 200 or 50, follows from it).
const H kRegistroMedianera[] = {
    {"Name", &C::nombre, H::Cuando::TieneValor, H::Forma::Texto, {}, nullptr, true},
    {"Width", &C::longitud, H::Cuando::TieneValor, H::Forma::Numero, "Meters", nullptr, true},
    {"Height", &C::altura, H::Cuando::TieneValor, H::Forma::Numero, "Meters", nullptr, true},
    {"Multiplier", &C::multiplicador, H::Cuando::TieneValor, H::Forma::Numero, {}, nullptr, true},
    {"Area", &C::superficie, H::Cuando::TieneValor, H::Forma::Numero, "SquareMeters", nullptr, true},
    {"AdjacentSpaceId", nullptr, H::Cuando::TieneValor, H::Forma::Texto, {}, &nombreZona, true},
    {"Mass", &C::masaDelMuro, H::Cuando::TieneValor, H::Forma::Numero, "KgPerSquareMeter", nullptr, true},
};

struct FilaRegistro {
  Registro registro;
  std::string_view calculationType;
  std::span<const H> hijos;
};

// The known upper partition's type follows the known lower one's.
const FilaRegistro kRegistros[] = {
    {Registro::VerticalEstimada, "ParticionInteriorVerticalEstimada", kRegistroVerticalEstimada},
    {Registro::SuperiorDefecto, "ParticionInteriorHorizontalConNHSuperiorDefecto", kRegistroSuperiorDefecto},
    {Registro::SuperiorEstimada, "ParticionInteriorHorizontalConNHSuperiorEstimada", kRegistroSuperiorEstimada},
    {Registro::SuperiorConocida, "ParticionInteriorHorizontalConNHSuperiorConocida", kRegistroSuperiorConocida},
    {Registro::InferiorDefecto, "ParticionInteriorHorizontalConNHInferiorDefecto", kRegistroInferiorDefecto},
    {Registro::InferiorEstimada, "ParticionInteriorHorizontalConNHInferiorEstimada", kRegistroInferiorEstimada},
    {Registro::InferiorConocida, "ParticionInteriorHorizontalConNHInferiorConocida", kRegistroInferiorConocida},
    {Registro::Medianera, kTipoRegistroMedianera, kRegistroMedianera},
};

}  // namespace

void exportarRegistro(const Cerramiento& r, Element& elementoPadre, Registro registro) {
  for (const FilaRegistro& f : kRegistros)
    if (f.registro == registro) return cerramientos::exportarRegistroAXML(r, elementoPadre, f.calculationType, f.hijos);
}

}  // namespace model::particiones
