// The project read from the exchange-document pair: the building's identification and building-wide
// values, the zones, the opaque elements by the family their surface calls for, the openings, the
// thermal bridges, the shading patterns and the installations, all or nothing.
#include "model/intercambio/importacion_documentos.hpp"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/errors.hpp"
#include "model/envolvente/cerramiento.hpp"
#include "model/envolvente/cerramiento_documentos.hpp"
#include "model/envolvente/cubiertas.hpp"
#include "model/envolvente/fachadas.hpp"
#include "model/envolvente/huecos.hpp"
#include "model/envolvente/huecos_documentos.hpp"
#include "model/envolvente/particiones.hpp"
#include "model/envolvente/protecciones.hpp"
#include "model/envolvente/puentes_termicos.hpp"
#include "model/envolvente/suelos.hpp"
#include "model/instalaciones/contribuciones_documentos.hpp"
#include "model/instalaciones/efecto_joule.hpp"
#include "model/instalaciones/equipos_terciario_documentos.hpp"
#include "model/instalaciones/generadores_documentos.hpp"
#include "model/instalaciones/iluminacion_documentos.hpp"
#include "model/instalaciones/instalaciones.hpp"
#include "model/intercambio/conjuntos_documentos.hpp"
#include "model/proyecto/busqueda_documentos.hpp"
#include "model/proyecto/contexto_importacion.hpp"
#include "model/proyecto/datos.hpp"
#include "model/proyecto/datos_administrativos.hpp"
#include "model/proyecto/documentos_intercambio.hpp"
#include "model/proyecto/ids_gbxml.hpp"
#include "model/proyecto/indice_documentos.hpp"
#include "model/proyecto/proyecto.hpp"
#include "model/proyecto/zonas.hpp"
#include "orm/snapshot.hpp"

namespace model {

using core::xml::Element;

namespace importacion_documentos {
namespace {

// One family of opaque elements as its surfaces are written: surface type, sun exposure, tilt
// text, the words that name its modes in a construction's id, and its three classes.
struct FamiliaSuperficie {
  std::string_view surfaceType;
  bool expuestoAlSol;
  std::string_view inclinacion;
  // Besides "Estimada" and "Conocida": the masculine words of the families whose classes end in o
  // or that are read so.
  bool estimadoMasculino;
  bool conocidoMasculino;
  const orm::ClassInfo& (*estimada)();
  const orm::ClassInfo& (*conocida)();
  const orm::ClassInfo& (*defecto)();
};

template <class T>
const orm::ClassInfo& clase() {
  return orm::info<T>();
}

// Tried in this order; the first that fits is taken.
const FamiliaSuperficie kFamilias[] = {
    {"ExteriorWall", true, "90", false, false, &clase<FachadaExteriorEstimada>, &clase<FachadaExteriorConocida>,
     &clase<FachadaExteriorDefecto>},
    {"Roof", true, "0", false, false, &clase<CubiertaExteriorEstimada>, &clase<CubiertaExteriorConocida>,
     &clase<CubiertaExteriorDefecto>},
    {"Roof", false, "0", false, false, &clase<CubiertaTerrenoEstimada>, &clase<CubiertaTerrenoConocida>,
     &clase<CubiertaTerrenoDefecto>},
    {"UndergroundWall", false, "90", false, false, &clase<FachadaTerrenoEstimada>, &clase<FachadaTerrenoConocida>,
     &clase<FachadaTerrenoDefecto>},
    {"ExposedFloor", false, "180", false, false, &clase<SueloExteriorEstimada>, &clase<SueloExteriorConocida>,
     &clase<SueloExteriorDefecto>},
    // A known floor on the ground is named "SueloTerrenoConocido" by its class: read as known.
    {"SlabOnGrade", false, "0", true, true, &clase<SueloTerrenoEstimado>, &clase<SueloTerrenoConocido>,
     &clase<SueloTerrenoDefecto>},
    {"InteriorWall", false, "90", true, false, &clase<ParticionInteriorVerticalEstimada>,
     &clase<ParticionInteriorVerticalConocida>, &clase<ParticionInteriorVerticalDefecto>},
    {"Ceiling", false, "90", true, false, &clase<ParticionHorizontalSuperiorEstimada>,
     &clase<ParticionHorizontalSuperiorConocida>, &clase<ParticionHorizontalSuperiorDefecto>},
    {"InteriorFloor", false, "90", true, false, &clase<ParticionHorizontalInferiorEstimada>,
     &clase<ParticionHorizontalInferiorConocida>, &clase<ParticionHorizontalInferiorDefecto>},
};

bool contiene(std::string_view texto, std::string_view palabra) {
  return texto.find(palabra) != std::string_view::npos;
}

const orm::ClassInfo& claseDelModo(const FamiliaSuperficie& f, std::string_view id) {
  if (contiene(id, "Estimada") || (f.estimadoMasculino && contiene(id, "Estimado"))) return f.estimada();
  if (contiene(id, "Conocida") || (f.conocidoMasculino && contiene(id, "Conocido"))) return f.conocida();
  return f.defecto();
}

}  // namespace

const orm::ClassInfo* claseDeSuperficie(const Element& surface, std::string_view idConstruccion) {
  static const documentos::Busqueda busqueda;
  const Element* geometria = busqueda.primero(surface, "g:RectangularGeometry");
  const Element* tilt = geometria ? busqueda.primero(*geometria, "g:Tilt") : nullptr;
  // No tilt, or one without text, equals no family's tilt.
  if (documentos::estadoTexto(tilt) != documentos::EstadoTexto::ConTexto) return nullptr;
  const std::string tipo = surface.attribute("surfaceType").value_or("");
  const std::optional<std::string> sol = surface.attribute("exposedToSun");
  const bool expuesto = sol && *sol == "true";
  const bool sinExposicion = !sol || sol->empty();
  for (const FamiliaSuperficie& f : kFamilias) {
    if (tilt->text() != f.inclinacion || tipo != f.surfaceType) continue;
    if (f.expuestoAlSol ? !expuesto : !sinExposicion) continue;
    return &claseDelModo(f, idConstruccion);
  }
  return nullptr;
}

namespace {

constexpr std::string_view kPatronNoCreado = "Error no se ha podido crear el patron sombra.";

// The records of the context's project that a list of references names through the id map, each
// once, in the order named; a reference the map does not hold names nothing. A reference element
// without its attribute fails the pattern.
template <class T>
std::vector<T*> nombrados(const ContextoImportacion& ctx, const Element& patron, std::string_view ruta,
                          std::string_view atributo, const orm::Handle& proyectoDe) {
  std::vector<T*> out;
  for (const Element* ref : ctx.busqueda().todos(patron, ruta)) {
    const std::optional<std::string> id = ref->attribute(atributo);
    if (!id) throw core::FileError("su " + ref->localName() + " no tiene el atributo " + std::string(atributo));
    T* r = orm::as<T>(ctx.registroDe(*id));
    if (!r || r->Model::parent(proyectoDe.name()) != ctx.proyecto()) continue;
    if (std::find(out.begin(), out.end(), r) == out.end()) out.push_back(r);
  }
  return out;
}

// Points `r` to the pattern, noting how to put back the pattern it had.
template <class T, class L>
void apunta(ContextoImportacion& ctx, T* r, const L& enlace, PatronSombra* patron) {
  PatronSombra* antes = r->parent(enlace);
  ctx.alDeshacer([r, &enlace, antes] { r->set(enlace, antes); });
  r->set(enlace, patron);
}

}  // namespace

void importarPatronesSombra(ContextoImportacion& ctx) {
  for (const Element* e : ctx.busqueda().todos(ctx.raizXML(), ".//d:ShadowPattern")) {
    try {
      ctx.todoONada([&] {
        auto* patron = ctx.crea<PatronSombra>();
        patron->set(PatronSombra::proyecto, ctx.proyecto());
        const auto elementos =
            nombrados<Cerramiento>(ctx, *e, "d:AdjacentSurfaceId", "surfaceIdRef", Cerramiento::proyecto);
        const auto huecos = nombrados<Hueco>(ctx, *e, "d:AdjacentWindowId", "windowIdRef", Hueco::proyecto);
        for (Cerramiento* c : elementos) apunta(ctx, c, Cerramiento::patronSombra, patron);
        for (Hueco* h : huecos) apunta(ctx, h, Hueco::patronSombra, patron);
        patron->importarDesdeQuentaATarvo(ctx.raizGbXML(), ctx.raizXML(), *e);
      });
    } catch (const core::Error& err) {
      ctx.problema(std::string(kPatronNoCreado) + " ShadowPattern «" + e->attribute("id").value_or("") +
                   "»: " + err.what());
    }
  }
}

namespace {

// A project made for a reading that failed goes, with the records its construction made (its data
// records and its host arrays), which deleting the project alone leaves in their registries.
void descartaProyectoNuevo(Proyecto& p) noexcept {
  try {
    std::vector<Model*> propios;
    for (const std::string& nombre : p.getNombresAtributosInstancia())
      if (const Value* v = p.findPlain(nombre); v && v->isRecord()) propios.push_back(static_cast<Model*>(v->record()));
    if (Model* arrays = p.Model::parent(Proyecto::registroTarvo.name())) propios.push_back(arrays);
    p.delete_();
    for (Model* r : propios) r->delete_();
  } catch (...) {  // NOLINT(bugprone-empty-catch): the failure of the reading goes on
  }
}

}  // namespace

ProyectoImportado importarEnProyectoNuevo(tarvo::documentosIntercambio::ParLeido&& par) {
  auto* proyecto = orm::make<Proyecto>();
  try {
    proyecto->set(Proyecto::rutaSource, Value(par.rutaSource.string()));
    Proyecto::InformeImportacion informe =
        proyecto->importarDesdeQuentaATarvo(&par.gbXML, &par.quenta, par.prefijos, [&par] {
          // Each tree goes as soon as the reading lets it go.
          par.gbXML = core::xml::Element(std::string());
          par.quenta = core::xml::Element(std::string());
        });
    return {proyecto, std::move(informe)};
  } catch (...) {
    descartaProyectoNuevo(*proyecto);
    throw;
  }
}

ProyectoImportado importarArchivosEnProyectoNuevo(const std::filesystem::path& rutaGbXML,
                                                  const std::filesystem::path& rutaXML) {
  return importarEnProyectoNuevo(tarvo::documentosIntercambio::leerPar(rutaGbXML, rutaXML));
}

}  // namespace importacion_documentos

namespace {

using documentos::textoUtil;

// Rows 1 to 3 of the identification: the program (a text that names none of the three is refused:
// the program decides every later rating; an empty one, what a project without program writes, leaves
// the program unset and is reported), then province and town (no element: the empty text; an
// element without text: no value).
void leeProgramaYLugar(Proyecto& p, ContextoImportacion& ctx) {
  const documentos::Busqueda& b = ctx.busqueda();
  if (const Element* e = b.primero(ctx.raizXML(), ".//d:ProgramType")) {
    if (e->text().empty()) {
      p.set(Proyecto::programa, Value());
      ctx.problema("El elemento ProgramType del documento Quenta está vacío: el proyecto queda sin programa");
    } else {
      const std::optional<Programa> programa = orm::choiceOf<Programa>(e->text());
      if (!programa)
        throw core::FileError("El documento Quenta da el programa «" + e->text() +
                              "» en ProgramType, que no es ninguno de «Residencial», «Pequeño Terciario» o «Gran "
                              "Terciario»");
      p.set(Proyecto::programa, *programa);
    }
  }
  const auto textoODefecto = [&](const orm::Handle& campo, std::string_view ruta) {
    const Element* e = b.primero(ctx.raizXML(), ruta);
    if (!e)
      p.set(campo, Value(std::string()));
    else if (e->text().empty())
      p.set(campo, Value());
    else
      p.set(campo, Value(e->text()));
  };
  textoODefecto(Proyecto::provincia, ".//d:State");
  textoODefecto(Proyecto::localidad, ".//d:City");
}

// Rows 4 to 7: the climate zones only when given; typology and usage profile else the empty text.
// Then the NBE zone from the add-on's own element, its text as written (the host's blank included);
// a document without it (an older one) leaves the zone as it was.
void leeZonasClimaticasYUso(Proyecto& p, const ContextoImportacion& ctx) {
  struct Fila {
    const orm::Handle* campo;
    std::string_view ruta;
    bool soloConValor;
  };
  static const Fila kFilas[] = {{&Proyecto::HE1, ".//d:HE1ClimaticZone", true},
                                {&Proyecto::HE4, ".//d:HE4ClimaticZone", true},
                                {&Proyecto::tipoEdificio, ".//d:Tipology", false},
                                {&Proyecto::perfilDeUso, ".//d:UsageProfile", false}};
  for (const Fila& f : kFilas) {
    std::optional<std::string> t = textoUtil(ctx.busqueda().primero(ctx.raizXML(), f.ruta));
    if (t || !f.soloConValor) p.set(*f.campo, Value(t.value_or("")));
  }
  if (const Element* nbe = ctx.busqueda().primero(ctx.raizXML(), ".//d:" + std::string(kElementoZonaNBE)))
    p.set(Proyecto::NBE, Value(nbe->text()));
}

// The building-wide values: each a decimal number with a point when its element has a usable text;
// otherwise the field holds no value (never the empty text, which no number field can hold). The
// text "None" is the Quenta writer's for an unset quantity: it reads back as one.
void leeValoresEdificio(Proyecto& p, const ContextoImportacion& ctx) {
  const documentos::Busqueda& b = ctx.busqueda();
  const Element* edificio = b.primero(ctx.raizGbXML(), ".//g:Building");
  if (!edificio) throw core::FileError("El documento gbXML no tiene ningún elemento Building");
  static constexpr std::string_view kSinValor = "None";
  struct Fila {
    const orm::Handle* campo;
    const Element* desde;
    std::string_view ruta;
  };
  const Fila filas[] = {{&Proyecto::superficie, edificio, "g:Area"},
                        {&Proyecto::alturaMediaLibre, &ctx.raizXML(), ".//d:NominalFloorToCeilingHeight"},
                        {&Proyecto::numeroPlantas, &ctx.raizXML(), ".//d:NumberOfStories"},
                        {&Proyecto::ventilacion, &ctx.raizXML(), ".//d:AirChangesPerHou"},
                        {&Proyecto::consumoDiarioACS, &ctx.raizXML(), ".//d:DHWDailyDemand"}};
  // Every value is read before any is stored.
  std::vector<std::pair<const orm::Handle*, Value>> leidos;
  for (const Fila& f : filas) {
    const Element* e = b.primero(*f.desde, f.ruta);
    if (const std::optional<std::string> t = textoUtil(e); !t || *t == kSinValor) {
      leidos.emplace_back(f.campo, Value());
      continue;
    }
    try {
      leidos.emplace_back(f.campo, Value(documentos::numero(*e)));
    } catch (const core::FileError&) {
      throw core::FileError("El dato «" + p.label(*f.campo) + "» del documento (" + e->localName() +
                            ") no es un número con punto decimal: «" + e->text() + "»");
    }
  }
  for (auto& [campo, valor] : leidos) p.set(*campo, std::move(valor));
}

// One zone for every `Space` but the whole building's (by the id our writer gives it, or by the name
// other writers use as its id), in document order, noted in the id map under the space's id, so
// that the surfaces find their zone through the document.
void importarZonas(Proyecto& p, ContextoImportacion& ctx) {
  for (const Element* s : ctx.busqueda().todos(ctx.raizGbXML(), ".//g:Space")) {
    const std::optional<std::string> id = s->attribute("id");
    if (!id) throw core::FileError("El documento gbXML tiene un elemento Space sin id");
    if (gbxml::esEspacioEdificioObjeto(*id)) continue;
    auto* zona = ctx.crea<Zona>();
    zona->importarDesdeQuentaATarvo(ctx.raizGbXML(), ctx.raizXML(), *s);
    zona->set(Zona::proyecto, &p);
    ctx.asocia(*id, zona);
  }
}

// For each gbXML `Construction`, in document order, the first surface naming it that fits a family;
// then the elements that travel in their Quenta record alone.
void importarEnvolvente(ContextoImportacion& ctx) {
  const documentos::Busqueda& b = ctx.busqueda();
  std::set<std::string, std::less<>> enQuenta;
  for (const Element* c : b.todos(ctx.raizXML(), ".//d:Construction"))
    if (auto id = c->attribute("id")) enQuenta.insert(*id);
  std::map<std::string, std::vector<const Element*>, std::less<>> superficies;
  for (const Element* s : b.todos(ctx.raizGbXML(), ".//g:Surface"))
    if (auto ref = s->attribute("constructionIdRef")) superficies[*ref].push_back(s);
  for (const Element* c : b.todos(ctx.raizGbXML(), ".//g:Construction")) {
    // A construction without id is named by no surface.
    const std::optional<std::string> id = c->attribute("id");
    if (!id) continue;
    auto it = superficies.find(*id);
    if (it == superficies.end()) continue;
    for (const Element* s : it->second) {
      const orm::ClassInfo* clase = importacion_documentos::claseDeSuperficie(*s, *id);
      if (!clase) continue;
      cerramientos::leeCerramiento(ctx, *clase, *s, enQuenta.contains(*id));
      break;
    }
  }
  cerramientos::importarRegistrosSinSuperficie(ctx);
}

// The values the record holds beyond its own bounds, then those of the records it owns (an
// opening's protections, an installation's tank), which its writers write with it.
template <class Propio>
std::vector<std::string> fueraDeLimites(const Model& registro, const std::vector<Propio*>& propios) {
  std::vector<std::string> errores = registro.getErroresDeLimites();
  for (const Propio* r : propios)
    for (std::string& e : r->getErroresDeLimites()) errores.push_back(std::move(e));
  return errores;
}

// What each reader accepted, the pair's writers write back once the whole project is read: an
// element's construction needs its U, which its mode works out from the project's data too (the
// rules in force, the climate), and an opening's writers need what its mode writes. What this
// reading made and its writers would refuse fails the reading, naming it and its document id; so
// does a value the record's own bounds refuse (a tank's multiplier of 0, an opening's of -1), which
// the host file's save would leave out, before what its writers would make of it.
void exigeEscribibleEnProyecto(Proyecto& p, ContextoImportacion& ctx) {
  const auto nombre = [](const Model& r, const orm::Handle& h) {
    const Value n = r.value(h);
    return n.isText() || n.isBytes() ? core::hostText(n) : std::string("sin nombre");
  };
  if (p.holds(Proyecto::cerramientos))
    for (const Cerramiento* e : p.related(Proyecto::cerramientos)) {
      if (!ctx.creado(e)) continue;
      const std::string elemento = "el cerramiento «" + nombre(*e, Cerramiento::nombre) + "»";
      // The bounds and the record's own check in one pass over the element's members; the bounds
      // are what a value from outside is held to first, the writers next.
      const cerramientos::ErroresDeLosValores errores = cerramientos::erroresDeLosValores(*e);
      ctx.exigeDentroDeLimites(elemento, ctx.idDe(e), errores.deLimites);
      ctx.exigeEscribible(elemento, ctx.idDe(e), cerramientos::faltasEscrituraEnProyecto(*e));
      ctx.exigeDentroDeLimites(elemento, ctx.idDe(e), errores.delRegistro);
    }
  if (p.holds(Proyecto::huecos))
    for (const Hueco* h : p.related(Proyecto::huecos)) {
      if (!ctx.creado(h)) continue;
      const std::string elemento = "el hueco «" + nombre(*h, Hueco::nombre) + "»";
      ctx.exigeDentroDeLimites(elemento, ctx.idDe(h), fueraDeLimites(*h, h->elementosProteccionSolar()));
      ctx.exigeEscribible(elemento, ctx.idDe(h), huecos_documentos::faltasEscrituraEnProyecto(*h));
    }
  // An installation's writers are its own: what they refuse shows when it is written aside, both
  // documents, as the pair's writer writes it.
  if (p.holds(Proyecto::instalaciones))
    for (const Instalacion* i : p.related(Proyecto::instalaciones)) {
      if (!ctx.creado(i)) continue;
      const std::string elemento = "la instalación «" + instalaciones::nombreDe(*i) + "»";
      std::vector<const DepositoAcumulacion*> deposito;
      if (const DepositoAcumulacion* d = i->deposito()) deposito.push_back(d);
      ctx.exigeDentroDeLimites(elemento, ctx.idDe(i), fueraDeLimites(*i, deposito));
      std::vector<std::string> faltas;
      try {
        Element aparte("gbXML");
        i->exportarAGbXML(aparte);
        i->exportarAXML(aparte);
      } catch (const core::UserDataError& e) {
        faltas.emplace_back(e.what());
      }
      ctx.exigeEscribible(elemento, ctx.idDe(i), faltas);
    }
}

// The opening of each gbXML `WindowType`, noted in the id map under its `Opening`'s id, which the
// shading patterns name.
void importarHuecos(Proyecto& p, ContextoImportacion& ctx) {
  const huecos_documentos::IndicesHuecos indices(ctx.raizGbXML(), ctx.raizXML(), ctx.indiceGbXML(), ctx.indiceXML());
  for (const Element* tipo : ctx.busqueda().todos(ctx.raizGbXML(), ".//g:WindowType")) {
    Hueco* hueco = huecos_documentos::leerHueco(ctx.raizGbXML(), ctx.raizXML(), *tipo, p, ctx.lecturaHuecos(&indices));
    if (!hueco) continue;
    if (const Element* opening = indices.openingDe(tipo->attribute("id").value_or("")))
      if (auto id = opening->attribute("id")) ctx.asocia(*id, hueco);
  }
}

// One of the four data records every project is made with.
template <class T, class F>
T& datosDelProyecto(const Proyecto& p, const orm::RelatedOne<T, F>& h) {
  T* r = p.related(h);
  if (!r)
    throw core::InternalError("Proyecto::importarDesdeQuentaATarvo: el proyecto no tiene " + std::string(h.name()));
  return *r;
}

// The equipment of every loop, in document order: the boilers, heat pumps and chillers, else the
// Joule-effect generators and electric boilers.
void importarGeneradores(ContextoImportacion& ctx) {
  for (const Element* lazo : ctx.busqueda().todos(ctx.raizGbXML(), ".//g:HydronicLoop"))
    for (const Element* equipo : ctx.busqueda().todos(*lazo, "g:HydronicLoopEquipment"))
      if (!generadores_documentos::importarGenerador(ctx, *equipo)) efectoJoule::importarGenerador(ctx, *equipo);
}

// Each piece of extra information, in document order; a project read into keeps the pieces it had.
void importarInformacionExtra(ContextoImportacion& ctx) {
  const std::string ruta = ".//d:" + std::string(kElementoInformacionExtra);
  for (const Element* e : ctx.busqueda().todos(ctx.raizXML(), ruta)) {
    const Element* nombre = documentos::hijo(*e, kNamespaceQuenta, "Name");
    if (!nombre)
      throw core::FileError("El elemento " + std::string(kElementoInformacionExtra) + " «" +
                            e->attribute("id").value_or("") + "» del documento Quenta no tiene Name");
    const Element* informacion = documentos::hijo(*e, kNamespaceQuenta, "Information");
    auto* extra = ctx.crea<InformacionExtra>(
        {orm::arg(InformacionExtra::nombre, nombre->text()),
         orm::arg(InformacionExtra::informacion, informacion ? informacion->text() : std::string())});
    extra->set(InformacionExtra::proyecto, ctx.proyecto());
  }
}

void exigeRaiz(const Element* raiz, std::string_view documento) {
  if (!raiz)
    throw core::InternalError("Proyecto::importarDesdeQuentaATarvo: falta la raíz del documento " +
                              std::string(documento));
}

void exigePrefijo(const documentos::Prefijos& ns, std::string_view prefijo, std::string_view uri) {
  auto it = ns.find(prefijo);
  if (it == ns.end())
    throw core::InternalError("Proyecto::importarDesdeQuentaATarvo: el mapa de prefijos no tiene el prefijo «" +
                              std::string(prefijo) + "»");
  // The records read their own elements in the namespaces the system writes.
  if (it->second != uri)
    throw core::InternalError("Proyecto::importarDesdeQuentaATarvo: el mapa de prefijos da a «" + std::string(prefijo) +
                              "» el espacio de nombres «" + it->second + "» y no «" + std::string(uri) + "»");
}

void exigeDocumento(const Element& raiz, std::string_view uri, std::string_view nombre, std::string_view documento) {
  if (raiz.namespaceUri() != uri || raiz.localName() != nombre)
    throw core::FileError("El documento " + std::string(documento) + " no lo es: su raíz es «" + raiz.tag() +
                          "» en el espacio de nombres «" + raiz.namespaceUri() + "»");
}

}  // namespace

Proyecto::InformeImportacion Proyecto::importarDesdeQuentaATarvo(const Element* raizGbXML, const Element* raizXML,
                                                                 const documentos::Prefijos& ns,
                                                                 std::function<void()> documentosLeidos) {
  exigeRaiz(raizXML, "Quenta");
  exigeRaiz(raizGbXML, "gbXML");
  exigePrefijo(ns, "d", kNamespaceQuenta);
  exigePrefijo(ns, "g", kNamespaceGbXML);
  exigeDocumento(*raizGbXML, kNamespaceGbXML, "gbXML", "gbXML");
  exigeDocumento(*raizXML, kNamespaceQuenta, "Quentaxml", "Quenta");

  std::optional<documentos::IndicePorNombre> indiceGbXML(std::in_place, *raizGbXML), indiceXML(std::in_place, *raizXML);
  ContextoImportacion ctx(*raizGbXML, *raizXML, this);
  ctx.usaPrefijos(ns);
  ctx.alSoltarDocumentos([&, documentosLeidos = std::move(documentosLeidos)] {
    indiceGbXML.reset();
    indiceXML.reset();
    if (documentosLeidos) documentosLeidos();
  });
  // The records the reading writes to or links to besides its own, as they stand: the project,
  // its data records and the zones it had, whose lists the elements and installations read join.
  std::vector<Model*> tocados{this};
  for (Model* datos : std::initializer_list<Model*>{related(datosAdministrativos), related(datosCliente),
                                                    related(datosCertificador), related(datosGenerales)})
    if (datos) tocados.push_back(datos);
  if (holds(zonas))
    for (Zona* z : related(zonas)) tocados.push_back(z);
  std::vector<orm::Snapshot> antes;
  antes.reserve(tocados.size());
  for (Model* r : tocados) antes.emplace_back(*r);

  ctx.todoONada([&] {
    // Run once the records the reading made are gone: the records it touched go back as they were.
    ctx.alDeshacer([&antes] {
      for (auto it = antes.rbegin(); it != antes.rend(); ++it) it->restore();
    });
    leeProgramaYLugar(*this, ctx);
    datosDelProyecto(*this, datosAdministrativos).importarDesdeQuentaATarvo(*raizGbXML, *raizXML);
    datosDelProyecto(*this, datosCliente).importarDesdeQuentaATarvo(*raizGbXML, *raizXML);
    datosDelProyecto(*this, datosCertificador).importarDesdeQuentaATarvo(*raizGbXML, *raizXML);
    datosDelProyecto(*this, datosGenerales).importarDesdeQuentaATarvo(*raizGbXML, *raizXML);
    leeZonasClimaticasYUso(*this, ctx);
    leeValoresEdificio(*this, ctx);
    importarZonas(*this, ctx);
    importarEnvolvente(ctx);
    importarHuecos(*this, ctx);
    puentes::importarPuentesTermicos(ctx);
    importacion_documentos::importarPatronesSombra(ctx);
    importarGeneradores(ctx);
    generadores_documentos::importarRendimientosConstantes(ctx);
    importarIluminaciones(ctx);
    importarAiresPrimarios(ctx);
    importarEquiposDesdeQuenta(ctx);
    importarContribucionesDesdeQuenta(ctx);
    importarInformacionExtra(ctx);
    exigeEscribibleEnProyecto(*this, ctx);
    // Last: a set is rebuilt against the project as read whole, and what fails in it is a problem.
    importarConjuntosDesdeQuenta(ctx);
  });
  ctx.confirmar();
  return {ctx.problemas(), ctx.avisos(), ctx.notas()};
}

}  // namespace model
