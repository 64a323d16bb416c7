// Opaque envelope elements read from the exchange-document pair, and their gbXML constructions.
#include "model/envolvente/cerramiento_documentos.hpp"

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/errors.hpp"
#include "core/numtext.hpp"
#include "model/construcciones/biblioteca.hpp"
#include "model/construcciones/biblioteca_documentos.hpp"
#include "model/construcciones/sistema_constructivo.hpp"
#include "model/envolvente/cerramiento.hpp"
#include "model/envolvente/cubiertas.hpp"
#include "model/envolvente/fachadas.hpp"
#include "model/envolvente/gbxml_superficies.hpp"
#include "model/envolvente/particiones.hpp"
#include "model/envolvente/particiones_documentos.hpp"
#include "model/envolvente/suelos.hpp"
#include "model/envolvente/suelos_terreno.hpp"
#include "model/proyecto/contexto_importacion.hpp"
#include "model/proyecto/documentos_intercambio.hpp"
#include "model/proyecto/funciones.hpp"
#include "model/proyecto/ids_gbxml.hpp"
#include "model/proyecto/proyecto.hpp"
#include "model/proyecto/zonas.hpp"

namespace model::cerramientos {

using core::xml::Element;

namespace {

constexpr auto kG = kNamespaceGbXML;
constexpr auto kD = kNamespaceQuenta;

// --- Tests on a document element: no text is ever trimmed ---

bool tieneTexto(const Element* e) { return e && !e->text().empty(); }
bool esSaltoDeLinea(const Element* e) { return e && e->text() == "\n"; }

std::string atributoObligatorio(const Element& e, std::string_view nombre) {
  if (auto v = e.attribute(nombre)) return *v;
  std::string donde = e.localName();
  if (auto id = e.attribute("id")) donde += " «" + *id + "»";
  throw core::FileError("El elemento " + donde + " no tiene el atributo " + std::string(nombre));
}

// The azimuth, whole degrees, as an orientation name.
std::string orientacionDeAcimut(const Element& e) {
  const auto grados = core::num::parseInt(e.text());
  if (grados)
    for (const auto& [acimut, nombre] : diccOrientacion)
      if (acimut == *grados) return std::string(nombre);
  throw core::FileError("El elemento Azimuth no contiene uno de los ocho acimuts (0, 45, ... 315 grados): «" +
                        e.text() + "»");
}

// The class's own layered construction (the known mode's link), not the plain attribute the reader
// leaves on the other modes.
bool sistemaPropio(const Cerramiento& e) { return e.primero(&ModoCerramiento::sistemaEnlazado); }
// The class's own known U and mass (the known modes' fields), not the plain attributes the reader
// leaves on the other modes.
bool uYMasaPropias(const Cerramiento& e) {
  return e.primero(&ModoCerramiento::guardaUConocida) == UConocidaGuardada::ComoCampo;
}

// The mode's reader. Default and known share the steps; the estimated mode runs the known mode's
// form of them, with its own steps at the end. An estimated floor on the ground stands on no mode
// base: it needs both dimensions and reads its slab's data.
using Modo = LecturaDocumentos;

Modo modoDe(const Cerramiento& elemento) {
  const Modo modo = elemento.lecturaDocumentos();
  if (modo == Modo::Ninguna)
    throw core::InternalError(elemento.cls().name() + " has no exchange-document reader of the three definition modes");
  return modo;
}

// --- The mode-specific data of the Quenta construction, as one table ---

// When a row's value is taken from its child.
enum class Cuando {
  Siempre,     // whatever the child holds
  TieneTexto,  // the child has a text (a lone line feed counts)
  NoEsSalto,   // the child's text is not a lone line feed (no text counts)
  TieneValor,  // a text that is neither empty nor a lone line feed
};
// What is stored.
enum class Forma {
  Texto,   // the text unchanged; no value for an element without text
  Numero,  // the text read as a number with a point
  EsTrue,  // true exactly for the text "True"
  Cierto,  // true: the child holds a value
};

struct FilaQuenta {
  std::string_view hijo;
  const orm::Handle* campo;
  Cuando cuando;
  Forma forma;
  // A required child must be there when the class's record gives the row's member
  // (Cerramiento::registroDa); a row of a member it does not give is not read.
  bool obligatorio;
  // Stored when the value is not taken (and, in the default mode, when the Quenta document holds
  // no construction of the element); a null value keeps what the member held.
  Value porDefecto = Value();
  // A record without the child, or with the child empty, unsets the member: what the writer writes
  // for an unset one.
  bool sinHijoSinValor = false;
};

// Default mode: the roof's kind, the slab's depth, the unheated space next to a partition.
const FilaQuenta kFilasDefecto[] = {
    {"ConstructionType", &Cerramiento::tipoCubierta, Cuando::TieneTexto, Forma::Texto, false, Value("Cubierta plana")},
    {"SlabDepth", &Cerramiento::profundidad, Cuando::TieneTexto, Forma::Numero, false, Value(0.0)},
    {"NonHabitableSpaceType", &Cerramiento::tipoEspacioNoHabitable, Cuando::TieneValor, Forma::Texto, false, Value(),
     true},
};

// Estimated mode: construction choices by class, then the insulation every estimated element has.
const FilaQuenta kFilasEstimado[] = {
    {"ConstructionType", &Cerramiento::tipoFachada, Cuando::Siempre, Forma::Texto, true},
    {"ConstructionType", &Cerramiento::tipoCubierta, Cuando::Siempre, Forma::Texto, true},
    {"WallComposition", &Cerramiento::composicionMuro, Cuando::TieneTexto, Forma::Texto, true},
    {"AirCavityType", &Cerramiento::tipoCamaraAire, Cuando::TieneTexto, Forma::Texto, true},
    {"SlabType", &Cerramiento::tipoForjado, Cuando::TieneTexto, Forma::Texto, true},
    // m: the depth of the buried part of a wall, or the earth cover of a roof.
    {"BurialDepth", &Cerramiento::profundidad, Cuando::TieneTexto, Forma::Numero, true},
    {"SlabHollowBlockType", &Cerramiento::piezasDeEntrevigado, Cuando::TieneTexto, Forma::Texto, true},
    {"BurialDepth", &Cerramiento::espesorCapaProteccionTierra, Cuando::TieneTexto, Forma::Numero, true},
    {"InsulationIsPresent", &Cerramiento::tieneAislamiento, Cuando::NoEsSalto, Forma::EsTrue, true},
    {"InsulationPosition", &Cerramiento::posicionAislamiento, Cuando::NoEsSalto, Forma::Texto, false},
    {"InsulationType", &Cerramiento::tipoAislamiento, Cuando::NoEsSalto, Forma::Texto, true},
    // m.
    {"Thickness", &Cerramiento::espesorAislamiento, Cuando::TieneValor, Forma::Numero, true},
    // m²K/W.
    {"R-value", &Cerramiento::resistenciaAislamiento, Cuando::TieneValor, Forma::Numero, true},
    // W/mK, written only where there is one.
    {"Conductivity", &Cerramiento::conductividadAislamiento, Cuando::TieneValor, Forma::Numero, false},
};

// Known mode: the earth over a roof against the ground, m (the mass is read for every mode).
const FilaQuenta kFilasConocido[] = {
    {"BurialDepth", &Cerramiento::espesorCapaProteccionTierra, Cuando::TieneValor, Forma::Numero, false},
};

// Estimated floor on the ground: the depth (none, or an empty one, is ground level), the perimeter,
// the insulation, and the resistances of the insulation and of the slab. An insulation given by
// its thickness is what a thickness in the record says.
const FilaQuenta kFilasSolera[] = {
    // m.
    {"SlabDepth", &Cerramiento::profundidad, Cuando::TieneValor, Forma::Numero, false, Value(0.0)},
    {"Perimeter", &Cerramiento::perimetro, Cuando::TieneValor, Forma::Numero, false},
    {"InsulationIsPresent", &Cerramiento::tieneAislamiento, Cuando::NoEsSalto, Forma::EsTrue, true},
    {"InsulationLocation", &Cerramiento::tipoInstalacionAislamiento, Cuando::TieneValor, Forma::Texto, false,
     Value("Continuo")},
    {"HowDefineInsulationResistance", &Cerramiento::modoDefinirResistencia, Cuando::TieneValor, Forma::Texto, false,
     Value("No conocida")},
    {"Thickness", &Cerramiento::definidoPorEspesorAislamiento, Cuando::TieneValor, Forma::Cierto, true},
    {"Thickness", &Cerramiento::espesorAislamiento, Cuando::TieneValor, Forma::Numero, true},
    // m²K/W.
    {"R-value", &Cerramiento::resistenciaAislamiento, Cuando::TieneValor, Forma::Numero, false},
    {"R-valueWithoutSurfaceResistances", &Cerramiento::resistenciaForjado, Cuando::TieneValor, Forma::Numero, false},
};

bool seToma(Cuando cuando, const Element& e) {
  switch (cuando) {
    case Cuando::Siempre:
      return true;
    case Cuando::TieneTexto:
      return tieneTexto(&e);
    case Cuando::NoEsSalto:
      return !esSaltoDeLinea(&e);
    case Cuando::TieneValor:
      return documentos::tieneValor(&e);
  }
  return false;
}

Value lee(Forma forma, const Element& e) {
  switch (forma) {
    case Forma::Texto:
      return tieneTexto(&e) ? Value(e.text()) : Value();
    case Forma::Numero:
      return documentos::numero(e);
    case Forma::EsTrue:
      return e.text() == "True";
    case Forma::Cierto:
      return true;
  }
  return Value();
}

// Every value is read before any is stored, so that a failing row leaves the element unchanged.
// What the record gives only for an insulated element is, for one the record says is not, what its
// writer writes then: an empty child.
void aplicaFilas(Cerramiento& elemento, const Element& construccion, std::span<const FilaQuenta> filas) {
  static const Element kVacio("vacio");
  std::vector<std::pair<const orm::Handle*, Value>> valores;
  std::optional<bool> aislado;
  for (const FilaQuenta& f : filas) {
    if (!elemento.registroDa(*f.campo)) continue;
    const Element* e = documentos::hijo(construccion, kD, f.hijo);
    if (e && elemento.registroDaSoloAislado(*f.campo) &&
        !aislado.value_or(elemento.value(Cerramiento::tieneAislamiento).truthy()))
      e = &kVacio;
    if (!e) {
      if (f.obligatorio) documentos::hijoObligatorio(construccion, kD, f.hijo);
      if (!f.porDefecto.isNull() || f.sinHijoSinValor) valores.emplace_back(f.campo, f.porDefecto);
      continue;
    }
    if (seToma(f.cuando, *e)) {
      valores.emplace_back(f.campo, lee(f.forma, *e));
      if (f.campo == &Cerramiento::tieneAislamiento) aislado = valores.back().second.truthy();
    } else if (!f.porDefecto.isNull() || f.sinHijoSinValor) {
      valores.emplace_back(f.campo, f.porDefecto);
    }
  }
  for (auto& [campo, valor] : valores) elemento.set(*campo, std::move(valor));
}

// Without a record the element takes what a record without the child gives it.
void aplicaPorDefecto(Cerramiento& elemento, std::span<const FilaQuenta> filas) {
  for (const FilaQuenta& f : filas)
    if ((!f.porDefecto.isNull() || f.sinHijoSinValor) && elemento.registroDa(*f.campo))
      elemento.set(*f.campo, f.porDefecto);
}

// --- Shared steps ---

std::string textoNombre(const Cerramiento& elemento) {
  auto nombre = elemento.get(Cerramiento::nombre);
  return nombre ? *nombre : "sin nombre";
}

// The layers of the gbXML construction: a new construction of the element's project with a material
// per layer, in document order, one material per gbXML layer of the documents. Layers past the fourteenth are read but cannot be held:
// the context's problems say so.
void leeCapas(Cerramiento& elemento, ContextoImportacion& ctx, const Element& construccion,
              const std::vector<const Element*>& capas) {
  auto* s = ctx.crea<SistemaConstructivo>();
  s->importarDesdeQuentaATarvo(ctx.raizGbXML(), ctx.raizXML(), construccion);
  elemento.set(Cerramiento::sistemaConstructivo, s);
  if (Proyecto* p = elemento.parent(Cerramiento::proyecto)) s->set(SistemaConstructivo::proyecto, p);
  for (const Element* capa : capas) {
    // Layers of one material (their writer writes one per layer that uses it) are one material, as
    // the host file's reading keeps them: a renovated building read after the pair finds it once.
    const std::string idCapa = capa->attribute("layerIdRef").value_or("");
    if (Material* leido = idCapa.empty() ? nullptr : ctx.materialDeCapa(idCapa)) {
      s->incorporaMaterial(leido);
      continue;
    }
    auto* material = ctx.crea<Material>();
    // A group the reader makes is the reading's, also when a later value of the material then
    // fails to read.
    std::vector<GrupoMaterial*>& grupos = ctx.gruposMaterial();
    const std::size_t antes = grupos.size();
    const auto anotaNuevos = [&] {
      for (std::size_t i = antes; i < grupos.size(); ++i) ctx.anota(grupos[i]);
    };
    try {
      biblioteca::importarMaterialDesdeQuentaATarvo(*material, ctx.indiceGbXML(), ctx.indiceXML(), *capa, &grupos);
    } catch (...) {
      anotaNuevos();
      throw;
    }
    anotaNuevos();
    if (!idCapa.empty()) {
      ctx.asocia(idCapa, material);
      ctx.asociaMaterialDeCapa(idCapa, material);
    }
    s->incorporaMaterial(material);
  }
  if (capas.size() > static_cast<std::size_t>(kCapasSistemaConstructivo))
    ctx.problema(s->avisoCapasDeMas(capas.size()));
}

void lee(Cerramiento& elemento, ContextoImportacion& ctx, const Element& surface, bool estaXML, Modo modo) {
  // S1: the element joins the project's list before anything is read.
  elemento.set(Cerramiento::proyecto, ctx.proyecto());

  // S2, name.
  const Element& nombre = documentos::hijoObligatorio(surface, kG, "Name");
  if (tieneTexto(&nombre)) elemento.set(Cerramiento::nombre, nombre.text());

  // S3, dimensions, m.
  const Element& geometria = documentos::hijoObligatorio(surface, kG, "RectangularGeometry");
  // The area of a default exterior facade or an estimated slab is always their product: one given
  // without text is not a number either. A facade without both (its writer writes none for a
  // facade that has neither dimensions nor area) has no area; a slab needs both, as its U needs
  // the area (its writer cannot write one without).
  const bool dimensionesObligatorias = elemento.primero(&ModoCerramiento::dimensionesObligatorias);
  const bool ambas = modo == Modo::Solera;
  const Element* ancho =
      ambas ? &documentos::hijoObligatorio(geometria, kG, "Width") : documentos::hijo(geometria, kG, "Width");
  const Element* alto =
      ambas ? &documentos::hijoObligatorio(geometria, kG, "Height") : documentos::hijo(geometria, kG, "Height");
  if (dimensionesObligatorias) {
    if (ancho) documentos::numero(*ancho);
    if (alto) documentos::numero(*alto);
  }
  const std::optional<double> longitud =
      documentos::tieneValor(ancho) ? std::optional(documentos::numero(*ancho)) : std::nullopt;
  const std::optional<double> altura =
      documentos::tieneValor(alto) ? std::optional(documentos::numero(*alto)) : std::nullopt;
  if (longitud) elemento.set(Cerramiento::longitud, *longitud);
  if (altura) elemento.set(Cerramiento::altura, *altura);

  // S4, area, m², by the rule every reader of dimensions takes: a surface carries no area and no
  // multiplier, and its writer gives it the sides whose product is the element's area. Without both
  // sides the default mode takes 1 m² and the known and estimated ones 0 m².
  const std::optional<double> area = superficieDeDimensiones(elemento.get(Cerramiento::longitud),
                                                             elemento.get(Cerramiento::altura), 1.0, std::nullopt);
  if (modo == Modo::Solera || dimensionesObligatorias) {
    if (area) elemento.set(Cerramiento::superficie, *area);
  } else if (modo == Modo::Defecto) {
    elemento.set(Cerramiento::superficie, area.value_or(1.0));
  } else {
    elemento.set(Cerramiento::superficie, area.value_or(0.0));
    if (modo == Modo::Estimado && area.value_or(0.0) == 0.0)
      ctx.aviso("la superficie de " + textoNombre(elemento) + " es cero porque no hay ni longitud ni altura");
  }

  // S5, orientation; without an azimuth the element keeps the one its class gives it, as does a
  // class whose surfaces carry a fixed azimuth that says nothing of the element.
  const gbxml::FilaSuperficie* fila = elemento.filaSuperficie();
  if (const Element* acimut = documentos::hijo(geometria, kG, "Azimuth");
      documentos::tieneValor(acimut) && !(fila && !fila->acimutDaOrientacion))
    elemento.set(Cerramiento::orientacion, orientacionDeAcimut(*acimut));

  // S6, zone.
  leeZonaAdyacente(elemento, ctx, surface);

  // S7, S8: the gbXML construction, and its layers.
  const std::string idConstruccion = atributoObligatorio(surface, "constructionIdRef");
  const Element* construccion = ctx.buscaGbXML("Construction", idConstruccion);
  if (!construccion)
    throw core::FileError("No se encuentra la construcción «" + idConstruccion + "» de la superficie «" +
                          surface.attribute("id").value_or("") + "»");
  // Layers are read only where the class's writer writes them back: a class of its own
  // construction whose elements have a surface (one that travels in its record alone is read back
  // from the record, which holds no layers). For any other they are no part of the element.
  const auto capasDocumento = construccion->children(kG, "LayerId");
  const bool porCapas = !capasDocumento.empty() && sistemaPropio(elemento) &&
                        elemento.filaSuperficie() != nullptr;
  elemento.set(Cerramiento::definidoPorCapas, porCapas);
  if (porCapas) leeCapas(elemento, ctx, *construccion, capasDocumento);

  // S9, transmittance, W/m²K, where the class has one and no layers give it.
  // The writer leaves it out for an element without one, which is read so.
  if (!porCapas && elemento.primero(&ModoCerramiento::guardaUConocida).has_value()) {
    const Element* u = documentos::hijo(*construccion, kG, "U-value");
    if (documentos::tieneValor(u)) elemento.set(Cerramiento::uConocida, documentos::numero(*u));
  }

  if (estaXML) {
    // S10, S11: the Quenta construction of the same id, and its mass, kg/m².
    const Element* quenta = ctx.buscaXML("Construction", idConstruccion);
    if (!quenta) throw core::FileError("El documento Quenta no tiene la construcción «" + idConstruccion + "»");
    if (const Element* masa = documentos::hijo(*quenta, kD, "Mass"); masa && !esSaltoDeLinea(masa))
      elemento.set(Cerramiento::masaM2Conocida, documentos::numero(*masa));
    if (modo == Modo::Defecto) aplicaFilas(elemento, *quenta, kFilasDefecto);
    if (modo == Modo::Conocido) aplicaFilas(elemento, *quenta, kFilasConocido);
    if (modo == Modo::Estimado) {
      aplicaFilas(elemento, *quenta, kFilasEstimado);
      // The record does not say how the insulation is given: one that brings a resistance and no
      // thickness was given by its resistance, and is read so (else its U would ask for the
      // thickness it never had).
      if (elemento.value(Cerramiento::espesorAislamiento).isNull() &&
          !elemento.value(Cerramiento::resistenciaAislamiento).isNull())
        elemento.set(Cerramiento::definidoPorTipoAislamiento, false);
    }
    if (modo == Modo::Solera) aplicaFilas(elemento, *quenta, kFilasSolera);
  } else if (modo == Modo::Defecto) {
    aplicaPorDefecto(elemento, kFilasDefecto);
  }

  // K1: the element's own thermal calculation, run once for what it leaves on the element (the
  // fallback mass of an element given by values); a layered element's needs its construction and
  // its heat-flow direction.
  if (modo == Modo::Conocido) elemento.calculoPropiedadesTermicas();
  // E14: the validity notice, a plain line and no warning.
  if (modo == Modo::Estimado && estaXML && elemento.esCorrecto())
    ctx.nota("El cerramiento:" + textoNombre(elemento) + " se ha exportado correctamente");
}

}  // namespace

std::vector<std::string> faltasEscritura(const Cerramiento& elemento) { return gbxml::faltasSuperficie(elemento); }

ErroresDeLosValores erroresDeLosValores(const Cerramiento& elemento) {
  orm::Model::ErroresDeValores errores = elemento.getErroresDeValores();
  ErroresDeLosValores r{std::move(errores.deLimites), {}};
  for (const auto& [nombre, entrada] : errores.delRegistro) {
    if (elemento.value(nombre).isNull()) continue;
    std::string texto = entrada.verbose_name + ": ";
    for (std::size_t i = 0; i < entrada.error.size(); ++i) texto += (i ? ". " : "") + entrada.error[i];
    r.delRegistro.push_back(std::move(texto));
  }
  return r;
}

std::vector<std::string> faltasEscrituraEnProyecto(const Cerramiento& elemento) {
  std::vector<std::string> faltas = faltasEscritura(elemento);
  if (!faltas.empty()) return faltas;
  // The construction needs the element's U, which its mode works out from what was read and from
  // the project (an estimate's tables, the rules in force), and the record writes what its mode
  // needs: both are written aside.
  try {
    Element aparte("gbXML");
    exportarConstruccionAGbXML(elemento, elemento.UWm2K(), aparte);
    elemento.exportarAXML(aparte);
  } catch (const core::UserDataError& e) {
    faltas.emplace_back(e.what());
  }
  return faltas;
}

void importarDesdeQuentaATarvo(Cerramiento& elemento, ContextoImportacion& ctx, const Element& surface, bool estaXML) {
  // The partitions of the known and estimated modes read in their own way.
  const auto propio = elemento.lectorPropio();
  const Modo modo = propio ? Modo::Defecto : modoDe(elemento);
  // The element is the import's own: a failed reading removes it with the rest.
  ctx.anota(&elemento);
  try {
    ctx.todoONada([&] {
      if (propio)
        propio(elemento, ctx, surface, estaXML);
      else
        lee(elemento, ctx, surface, estaXML, modo);
      ctx.exigeEscribible("el cerramiento «" + textoNombre(elemento) + "»", surface.attribute("id").value_or(""),
                          faltasEscritura(elemento));
    });
  } catch (...) {
    ctx.descarta(&elemento);
    throw;
  }
  if (auto id = surface.attribute("id")) ctx.asocia(*id, &elemento);
}

Cerramiento& leeCerramiento(ContextoImportacion& ctx, const orm::ClassInfo& clase, const Element& surface,
                            bool estaXML) {
  return *ctx.todoONada([&] {
    // The classes the readers name are the family's.
    auto* elemento = static_cast<Cerramiento*>(ctx.crea(clase));
    importarDesdeQuentaATarvo(*elemento, ctx, surface, estaXML);
    return elemento;
  });
}

namespace {

// An element that travels in its record alone (a known floor on the ground): its surface's data,
// then its own.
const FilaQuenta kFilasSinSuperficie[] = {
    {"Name", &Cerramiento::nombre, Cuando::TieneValor, Forma::Texto, false},
    // m, m, m².
    {"Width", &Cerramiento::longitud, Cuando::TieneValor, Forma::Numero, false},
    {"Height", &Cerramiento::altura, Cuando::TieneValor, Forma::Numero, false},
    {"Multiplier", &Cerramiento::multiplicador, Cuando::TieneValor, Forma::Numero, false},
    {"Area", &Cerramiento::superficie, Cuando::TieneValor, Forma::Numero, false},
    // W/m²K, kg/m², m; a party wall's mass is the one the user gave.
    {"U-value", &Cerramiento::uConocida, Cuando::TieneValor, Forma::Numero, false},
    {"Mass", &Cerramiento::masaM2Conocida, Cuando::TieneValor, Forma::Numero, false},
    {"Mass", &Cerramiento::masaDelMuro, Cuando::TieneValor, Forma::Numero, false},
    {"Perimeter", &Cerramiento::perimetro, Cuando::TieneValor, Forma::Numero, false},
};

// The classes whose elements travel so, by the record's calculation type.
struct ClaseSinSuperficie {
  std::string_view calculationType;
  const orm::ClassInfo& (*clase)();
};
const ClaseSinSuperficie kClasesSinSuperficie[] = {
    {suelosTerreno::kTipoRegistroConocido, []() -> const orm::ClassInfo& { return orm::info<SueloTerrenoConocido>(); }},
    {particiones::kTipoRegistroMedianera, []() -> const orm::ClassInfo& { return orm::info<Medianera>(); }},
};

// Links the zone of the project named `nombre` (the last of several of that name); false when
// the project has none of that name. The writers name only zones of the element's project.
bool leeZona(Cerramiento& elemento, const std::string& nombre) {
  Proyecto* p = elemento.parent(Cerramiento::proyecto);
  if (!p || !p->holds(Proyecto::zonas)) return false;
  bool hallada = false;
  for (Zona* z : p->related(Proyecto::zonas))
    if (z->get(Zona::nombre) == nombre) {
      elemento.set(Cerramiento::zona, z);
      hallada = true;
    }
  return hallada;
}

std::string faltaZona(const std::string& nombre) {
  return "su AdjacentSpaceId «" + nombre + "» no es ninguna zona del proyecto";
}

}  // namespace

Cerramiento& leeRegistro(ContextoImportacion& ctx, const orm::ClassInfo& clase, const Element& registro) {
  const std::string id = registro.attribute("id").value_or("");
  return *ctx.todoONada([&] {
    auto* elemento = static_cast<Cerramiento*>(ctx.crea(clase));
    elemento->set(Cerramiento::proyecto, ctx.proyecto());
    aplicaFilas(*elemento, registro, kFilasSinSuperficie);
    // The area by the rule every reader of dimensions takes, from what the record gives of them.
    if (const std::optional<double> area =
            superficieDeDimensiones(elemento->get(Cerramiento::longitud), elemento->get(Cerramiento::altura),
                                    elemento->get(Cerramiento::multiplicador), elemento->get(Cerramiento::superficie)))
      elemento->set(Cerramiento::superficie, *area);
    std::vector<std::string> faltas;
    if (const Element* espacio = documentos::hijo(registro, kD, "AdjacentSpaceId"); documentos::tieneValor(espacio))
      if (!leeZona(*elemento, espacio->text())) faltas.push_back(faltaZona(espacio->text()));
    for (std::string& f : faltasEscritura(*elemento)) faltas.push_back(std::move(f));
    ctx.exigeEscribible("el cerramiento «" + textoNombre(*elemento) + "»", id, faltas);
    ctx.asocia(id, elemento);
    return elemento;
  });
}

std::vector<Cerramiento*> importarRegistrosSinSuperficie(ContextoImportacion& ctx) {
  return ctx.todoONada([&] {
    std::vector<Cerramiento*> leidos;
    for (const Element* c : documentos::descendientes(ctx.raizXML(), kD, "Construction")) {
      const std::string tipo = c->attribute(kAtributoCalculationType).value_or("");
      for (const ClaseSinSuperficie& k : kClasesSinSuperficie)
        if (k.calculationType == tipo) leidos.push_back(&leeRegistro(ctx, k.clase(), *c));
    }
    return leidos;
  });
}

std::string orientacionDelAcimut(const Element& azimuth) { return orientacionDeAcimut(azimuth); }

void leeZonaAdyacente(Cerramiento& elemento, ContextoImportacion& ctx, const Element& surface) {
  // An element without zone is written without the reference: it is read without zone.
  const Element* adyacente = documentos::hijo(surface, kG, "AdjacentSpaceId");
  if (!adyacente) return;
  const std::string ref = adyacente->attribute("spaceIdRef").value_or("");
  if (auto* zona = orm::as<Zona>(ctx.registroDe(ref));
      zona && zona->parent(Zona::proyecto) == elemento.parent(Cerramiento::proyecto)) {
    elemento.set(Cerramiento::zona, zona);
    return;
  }
  // The message names the zone as the document does: its space's `Name`, else the reference.
  std::string nombre = ref;
  if (const Element* espacio = ctx.buscaGbXML("Space", ref)) {
    if (const Element* n = documentos::hijo(*espacio, kG, "Name")) {
      if (leeZona(elemento, n->text())) return;
      nombre = n->text();
    }
  }
  if (!leeZona(elemento, ref))
    ContextoImportacion::exigeEscribible("el cerramiento «" + textoNombre(elemento) + "»",
                                         surface.attribute("id").value_or(""), {faltaZona(nombre)});
}

bool leeCapasDeLaConstruccion(Cerramiento& elemento, ContextoImportacion& ctx, const Element& construccion) {
  const auto capasDocumento = construccion.children(kG, "LayerId");
  if (capasDocumento.empty() || !sistemaPropio(elemento)) return false;
  leeCapas(elemento, ctx, construccion, capasDocumento);
  return true;
}

SistemaConstructivo* sistemaConstructivoDe(const Cerramiento& elemento) {
  if (!elemento.primero(&ModoCerramiento::guardaSistemaConstructivo).value_or(false)) return nullptr;
  if (!elemento.value(Cerramiento::sistemaConstructivo).isRecord()) return nullptr;
  return elemento.parent(Cerramiento::sistemaConstructivo);
}

namespace {

// The schema lets a construction go without its U: an element without one leaves it out. A U the
// element is given (a known one) is its own datum and is written whole, for its reader takes it
// back; a U the element's mode works out is shown to two decimals.
void escribeU(Element& construccion, const Cerramiento& elemento, std::optional<double> U) {
  if (!U) return;
  const double texto = uYMasaPropias(elemento) ? *U : core::num::pyRound(*U, 2);
  construccion.append("U-value", {{"unit", "WPerSquareMeterK"}}).setText(gbxml::numero(texto, "U-value"));
}

}  // namespace

void exportarConstruccionAGbXML(const Cerramiento& elemento, std::optional<double> U, Element& raiz) {
  const std::string id = gbxml::idConstruccion(elemento.cls().name(), elemento.id());
  Element& construccion = raiz.append("Construction", {{"id", id}});
  // Only a class of its own known mass or construction counts, not what a reader left on an
  // element of another mode (an attribute of the same member there). An element defined by its
  // layers is written so whatever mass it also holds (its Quenta record carries the mass), as its
  // reader takes layers before anything else.
  const SistemaConstructivo* sistema =
      sistemaPropio(elemento) ? sistemaConstructivoDe(elemento) : nullptr;
  if (sistema && elemento.value(Cerramiento::definidoPorCapas).truthy()) {
    construccion.append("Name").setText(gbxml::texto(sistema->value(SistemaConstructivo::nombre)));
    const Value materiales = sistema->materiales();
    for (const Value& m : materiales.list())
      construccion.append("LayerId", {{"layerIdRef", biblioteca::idCapa(*static_cast<const Material*>(m.record()))}});
    return;
  }
  if (uYMasaPropias(elemento)) {
    const std::optional<double> m = elemento.get(Cerramiento::masaM2Conocida);
    if (m && *m != 0.0) {
      construccion.append("Name").setText("Defined by U and Mass " + std::to_string(elemento.id()));
      escribeU(construccion, elemento, U);
      return;
    }
  }
  construccion.append("Name").setText(std::string(elemento.descripcionModo()) + " " +
                                      core::hostText(elemento.value(Cerramiento::nombre)) + " construction for Tarvo " +
                                      std::to_string(elemento.id()));
  escribeU(construccion, elemento, U);
}

void exportarRegistroAXML(const Cerramiento& elemento, Element& elementoPadre, std::string_view calculationType,
                          std::span<const HijoRegistro> hijos, std::string_view atributoTipo) {
  using Cuando = HijoRegistro::Cuando;
  using Forma = HijoRegistro::Forma;
  Element& construccion =
      elementoPadre.append("Construction", {{"id", gbxml::idConstruccion(elemento.cls().name(), elemento.id())},
                                            {std::string(atributoTipo), std::string(calculationType)}});
  // Asked only by the children that depend on it: known elements hold no insulation.
  const auto aislado = [&] { return elemento.value(Cerramiento::tieneAislamiento).truthy(); };
  for (const HijoRegistro& h : hijos) {
    const Value v = h.valor ? h.valor(elemento) : h.miembro ? elemento.value(*h.miembro) : Value();
    const bool textoNoVacio = (v.isText() || v.isBytes()) && !core::hostText(v).empty();
    const bool numeroNoNulo = v.isNumber() && v.asReal() != 0.0;
    bool escribe = false;
    if (h.miembro || h.valor) {
      switch (h.cuando) {
        case Cuando::TieneValor:
          escribe = !v.isNull();
          break;
        case Cuando::TextoNoVacio:
          escribe = textoNoVacio;
          break;
        case Cuando::NumeroNoNulo:
          escribe = numeroNoNulo;
          break;
        case Cuando::Aislado:
          escribe = aislado() && !v.isNull();
          break;
        case Cuando::AisladoTexto:
          escribe = aislado() && textoNoVacio;
          break;
        case Cuando::AisladoNoNulo:
          escribe = aislado() && numeroNoNulo;
          break;
        case Cuando::Siempre:
          escribe = true;
          break;
      }
    }
    std::optional<std::string> texto;
    if (escribe) {
      switch (h.forma) {
        case Forma::Texto:
          texto = core::hostText(v);
          break;
        case Forma::Numero:
          texto = v.isNumber() ? core::num::pyStr(v.asReal()) : core::hostText(v);
          break;
        case Forma::True:
          if (v.truthy()) texto = "True";
          break;
        case Forma::Booleano:
          texto = v.truthy() ? "True" : "False";
          break;
        case Forma::NombreSistemaConstructivo:
          if (const Model* s = sistemaConstructivoDe(elemento))
            texto = gbxml::texto(s->value(SistemaConstructivo::nombre));
          break;
      }
    }
    if (h.soloConTexto && !texto) continue;
    std::vector<Element::Attribute> atributos;
    if (!h.unidad.empty()) atributos.emplace_back("unit", std::string(h.unidad));
    Element& hijo = construccion.append(std::string(h.nombre), std::move(atributos));
    if (texto) hijo.setText(*texto);
  }
}

void exportarRegistrosAXML(const Proyecto& proyecto, Element& elementoPadre) {
  for (const Cerramiento* e : proyecto.related(Proyecto::cerramientos)) e->exportarAXML(elementoPadre);
}

}  // namespace model::cerramientos
