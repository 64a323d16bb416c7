// The start-up's projects and sets: the host project taken in, the sets rebuilt from the host's
// groups and the stored record, and their measures.
#include "addon/arranque_conjuntos.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <type_traits>
#include <unordered_set>

#include "addon/busqueda_catalogo.hpp"
#include "addon/contraste_rehabilitado.hpp"
#include "addon/costes_medidas.hpp"
#include "addon/edificio_rehabilitado.hpp"
#include "addon/grupos_tarvo.hpp"
#include "addon/medidas_fabricante.hpp"
#include "addon/proyecto_complemento.hpp"
#include "core/diagnostics.hpp"
#include "core/encoding.hpp"
#include "core/errors.hpp"
#include "core/json.hpp"
#include "core/numtext.hpp"
#include "model/conjuntos/conjuntos.hpp"
#include "model/envolvente/cerramiento.hpp"
#include "model/envolvente/huecos.hpp"
#include "model/proyecto/datos_administrativos.hpp"
#include "model/proyecto/models.hpp"
#include "model/proyecto/proyecto.hpp"
#include "orm/descarte.hpp"
#include "tarvo/grupo_medidas.hpp"
#include "tarvo/host.hpp"

namespace addon {
namespace {

using core::Value;
using model::MedidaMejora;
using M = MedidaFabricante;

tarvo::MainWindow& ventanaTarvo(std::string_view operacion) {
  tarvo::MainWindow* v = tarvo::host().mainWindow();
  if (!v) throw core::InternalError("addon::" + std::string(operacion) + ": the add-on runs outside the host");
  return *v;
}

// The host's project must have a file: the set folder goes beside it.
void exigeProyectoGuardado(tarvo::MainWindow& ventana) {
  const Value ruta = ventana.get(tarvo::MemberId::Filename);
  if (ruta.isNull() || !(ruta.isText() || ruta.isBytes()) || core::hostText(ruta).empty())
    throw core::UserDataError("El proyecto de Tarvo no tiene archivo: guarde el proyecto en Tarvo antes de abrir el complemento");
}

// A new measure of class T in the set: a copy of the template of its solution type when the catalogue
// has one.
template <class T>
M& medidaDesdePlantilla(const std::map<TipoSolucion, M*>& plantillas, ConjuntoComplemento& conjunto,
                        const std::string& tipo, std::vector<std::string>& diagnosticos) {
  const std::optional<TipoSolucion> t = orm::choiceOf<TipoSolucion>(tipo);
  const auto it = t ? plantillas.find(*t) : plantillas.end();
  if (it != plantillas.end() && it->second) {
    const orm::Store::Mark antes = orm::Store::instance().mark();
    M& m = it->second->copia();
    m.set(MedidaMejora::conjunto, &conjunto);
    // The copy of the template's own set, which the measure has left: nothing holds it.
    std::vector<orm::Store::Held> setDeLaPlantilla = orm::Store::instance().madeSince(antes);
    std::erase_if(setDeLaPlantilla, [&m](const orm::Store::Held& h) { return h.record == &m; });
    orm::discard(setDeLaPlantilla);
    return m;
  }
  M* m = orm::make<T>();
  diagnosticos.push_back("La solución «" + tipo + "» del conjunto «" + core::toText(conjunto.value(ConjuntoComplemento::nombre)) +
                         "» no está en el catálogo: la medida se reconstruye sin sus datos de catálogo");
  core::reportDiagnostic(diagnosticos.back());
  m->set(MedidaMejora::conjunto, &conjunto);
  return *m;
}

std::string tipoSolucionDe(const Value& tipo, const ConjuntoComplemento& conjunto) {
  if (tipo.isNull())
    throw core::FileError("En el registro guardado de los conjuntos, a una medida del conjunto «" +
                          core::toText(conjunto.value(ConjuntoComplemento::nombre)) + "» le falta «tipoSolucion»");
  return core::toText(tipo);
}

void ponCostesGuardados(M& m, const CostesGuardados& c) {
  if (!c.vidaUtil.isNull()) m.set(MedidaMejora::vidaUtil, c.vidaUtil);
  if (!c.costeMedida.isNull()) m.set(MedidaMejora::inversion, c.costeMedida);
  if (!c.costeMantenimiento.isNull()) m.set(MedidaMejora::costeMantenimiento, c.costeMantenimiento);
}

template <class R>
void ponProducto(M& m, const M::H::Ref<R>& h, const std::vector<std::shared_ptr<R>>& catalogo,
                 const std::optional<ProductoGuardado>& guardado) {
  if (!guardado) return;
  if (const std::shared_ptr<R> r = buscar(catalogo, *guardado)) m.set(h, r.get());
}

// Why a rebuilt measure cannot tell its elements of the name `nombre`: the renovated building and
// the project hold several, not in the same order.
core::Mensaje noSeDistinguen(const std::string& medida, const std::string& nombre) {
  return core::Mensaje(
      core::traducible("la medida «%s» actúa sobre elementos llamados «%s», y el edificio rehabilitado y el "
                       "proyecto tienen varios con ese nombre que no están en el mismo orden: no se sabe "
                       "cuáles ganaría o perdería. Dé a cada elemento un nombre distinto"),
      {medida, nombre});
}

// Why a rebuilt measure cannot tell its elements of the name `nombre`: the record names it `veces`
// times and the building has `hay` elements of that name the measure may act on.
core::Mensaje noSeSabenLosSuyos(const std::string& medida, const std::string& nombre, std::size_t veces,
                                std::size_t hay) {
  return core::Mensaje(core::traducible("la medida «%s» nombra «%s» %s veces y el edificio tiene %s elementos de ese "
                                        "nombre sobre los que puede actuar: no se sabe cuáles son los suyos. Dé a cada "
                                        "elemento un nombre distinto"),
                       {medida, nombre, std::to_string(veces), std::to_string(hay)});
}

// The elements of a rebuilt measure read against the set's elements by their names alone: the
// stored names of those its record changes (elementosPorNombre); a name borne by more of them than
// the record names it is told in `diagnosticos`, which of them it meant being unknown. For a set
// whose renovated building gives no rows to pair with.
template <class E>
void ponerElementosPorNombre(M& m, const ConjuntoComplemento& c, const std::vector<E*>& delConjunto,
                             const std::vector<std::string>& nombres, std::vector<std::string>& diagnosticos) {
  const std::vector<E*> candidatos = m.elementosSobreLosQueActua(std::span<E* const>(delConjunto));
  std::vector<std::string> sinDistinguir;
  const std::vector<E*> nombrados = elementosPorNombre(candidatos, nombres, &sinDistinguir);
  m.ponerElementos(std::vector<orm::Model*>(nombrados.begin(), nombrados.end()));
  for (const std::string& nombre : sinDistinguir) {
    diagnosticos.push_back("La medida «" + core::toText(m.value(MedidaMejora::nombre)) + "» del conjunto «" +
                           core::toText(c.value(ConjuntoComplemento::nombre)) + "» nombra «" + nombre +
                           "» menos veces que elementos del edificio lo llevan: no se puede saber cuáles son los "
                           "suyos, y actúa sobre los primeros");
    core::reportDiagnostic(diagnosticos.back());
  }
}

// The elements a rebuilt measure acts on: the project's own (those a measure made now acts on, and
// the host's rows they were read from, in their order). The stored record names them as the
// renovated building written with it names them, a name as many times as its elements there bear
// it: each is that building's row of its name (of the rows whose element the measure's record
// changes, or that the project no longer has), and its element is the one of the project's row it
// pairs with (emparejaConElProyecto), so that a name changed in the host since changes nothing. An
// element the project no longer has is left (the start-up names it); one added since that the
// measure's record changes is the measure's too, as it is a measure's made now. Where the rows that
// are the measure's cannot be told (a name the record gives fewer times than those rows bear it, or
// rows of one name the pairing cannot tell apart, which the measure would gain or lose), a
// core::UserDataError naming the measure and the name: the set is kept as it stands. Without rows of
// a renovated building to pair with, or a project whose elements are not its rows, the stored names
// are read against the set's elements (ponerElementosPorNombre).
template <class E>
void ponerElementosGuardados(M& m, const ConjuntoComplemento& c, const std::vector<E*>& delConjunto,
                             const std::vector<std::string>& nombres, std::vector<std::string>& diagnosticos) {
  constexpr bool huecos = std::is_same_v<E, model::Hueco>;
  const ListaEnvolvente lista = huecos ? ListaEnvolvente::Huecos : ListaEnvolvente::Opacos;
  const Value rehabilitadas = filasRehabilitadas(c, lista);
  const Value proyecto = filasDelProyecto(c, lista);
  // The project's own elements, one for each of its rows, in their order.
  std::vector<E*> delProyecto;
  if (const model::Proyecto* p = c.parent(ConjuntoComplemento::proyecto)) {
    if constexpr (huecos) {
      if (p->holds(model::Proyecto::huecos)) delProyecto = p->related(model::Proyecto::huecos);
    } else if (p->holds(model::Proyecto::cerramientos)) {
      delProyecto = p->related(model::Proyecto::cerramientos);
    }
  }
  const auto alineados = [&] {
    if (!(proyecto.isList() || proyecto.isTuple()) || proyecto.items().size() != delProyecto.size()) return false;
    for (std::size_t k = 0; k < delProyecto.size(); ++k)
      if (model::conjuntos::nombreParaEmparejar(*delProyecto[k]) != nombreDeFila(proyecto.items()[k])) return false;
    return true;
  };
  if (!(rehabilitadas.isList() || rehabilitadas.isTuple()) || !alineados() || !tieneFilasCalificadas(c))
    return ponerElementosPorNombre(m, c, delConjunto, nombres, diagnosticos);
  const core::List& filas = rehabilitadas.items();
  const core::List& filasProyecto = proyecto.items();
  const FilasEmparejadas pares = emparejaConElProyecto(lista, rehabilitadas, proyecto);
  const std::vector<E*> suyos = m.elementosSobreLosQueActua(std::span<E* const>(delProyecto));
  const std::unordered_set<const E*> actua(suyos.begin(), suyos.end());
  const std::string medida = core::toText(m.value(MedidaMejora::nombre));
  const auto nombreFila = [](const Value& fila) { return nombreDeFila(fila).value_or(""); };
  const auto noSeSabe = [&](const std::string& nombre) {
    return std::find(pares.ambiguos.begin(), pares.ambiguos.end(), nombre) != pares.ambiguos.end();
  };
  // The renovated building's rows the measure may name, by name, in their order.
  std::map<std::string, std::vector<std::size_t>> porNombre;
  for (std::size_t k = 0; k < filas.size(); ++k) {
    const std::optional<std::string> nombre = nombreDeFila(filas[k]);
    const std::optional<std::size_t> suya = pares.delRehabilitado[k];
    if (nombre && (!suya || actua.contains(delProyecto[*suya]))) porNombre[*nombre].push_back(k);
  }
  std::map<std::string, std::size_t> veces;
  std::vector<std::size_t> nombradas;
  for (const std::string& nombre : nombres) {
    const std::vector<std::size_t>& deNombre = porNombre[nombre];
    const std::size_t vez = veces[nombre]++;
    if (vez < deNombre.size()) nombradas.push_back(deNombre[vez]);
  }
  for (const std::string& nombre : nombres)
    if (veces[nombre] < porNombre[nombre].size())
      throw core::UserDataError(noSeSabenLosSuyos(medida, nombre, veces[nombre], porNombre[nombre].size()));
  // Rows of one name the pairing cannot tell apart, which the measure acts on on either side.
  for (const std::size_t k : nombradas)
    if (!pares.delRehabilitado[k] && noSeSabe(nombreFila(filas[k])))
      throw core::UserDataError(noSeDistinguen(medida, nombreFila(filas[k])));
  for (std::size_t j = 0; j < delProyecto.size(); ++j)
    if (!pares.delProyecto[j] && actua.contains(delProyecto[j]) && noSeSabe(nombreFila(filasProyecto[j])))
      throw core::UserDataError(noSeDistinguen(medida, nombreFila(filasProyecto[j])));
  // The project's elements: the stored ones in their order, then those added since in the project's.
  std::vector<orm::Model*> elementos;
  std::unordered_set<const E*> puestos;
  for (const std::size_t k : nombradas)
    if (const std::optional<std::size_t> j = pares.delRehabilitado[k])
      if (puestos.insert(delProyecto[*j]).second) elementos.push_back(delProyecto[*j]);
  for (std::size_t j = 0; j < delProyecto.size(); ++j)
    if (!pares.delProyecto[j] && actua.contains(delProyecto[j]) && puestos.insert(delProyecto[j]).second)
      elementos.push_back(delProyecto[j]);
  m.ponerElementos(elementos);
}

void reconstruirAislamiento(EstadoComplemento& e, ConjuntoComplemento& c, const MedidaAislamientoGuardada& g,
                            std::vector<std::string>& diagnosticos) {
  const std::string tipo = tipoSolucionDe(g.tipoSolucion, c);
  M& m = medidaDesdePlantilla<MedidaMejoraAislamientoFabricante>(e.soluciones, c, tipo, diagnosticos);
  e.medidaSeleccionada = &m;
  m.set(M::tipoSolucion, g.tipoSolucion);
  if (g.productoSeleccionado) {
    // The measure's own copy, with the stored thickness.
    if (std::shared_ptr<Producto> p = buscar(e.listadoProductos, *g.productoSeleccionado)) {
      e.productosPropiosMedidas.push_back(p);
      m.set(M::productoSeleccionado, p.get());
      // The layer it adds, as the opaque step leaves it: a set rated again rates that thickness.
      m.ponerCapaDelAislamiento();
    }
  }
  ponProducto(m, M::acabadoSeleccionado, e.listadoAcabados, g.acabadoSeleccionado);
  ponProducto(m, M::placaSeleccionado, e.listadoPlacas, g.placaSeleccionado);
  ponerElementosGuardados(m, c, c.cerramientos(), g.elementos.value_or(std::vector<std::string>{}), diagnosticos);
  ponCostesGuardados(m, g.costes);
  (void)m.OnCalcularCosteMedida(e.listadoPreciosSolucionesAislamiento);
  m.anotarComoLeida();
  c.guardarResultadosConjunto();
}

// The name of the measure a stored entry of solution type `tipo` becomes: its catalogue template's,
// else the type as stored.
std::string nombreMedidaGuardada(const std::map<TipoSolucion, M*>& plantillas, const Value& tipo) {
  const std::string texto = tipo.isNull() ? std::string() : core::toText(tipo);
  const std::optional<TipoSolucion> t = orm::choiceOf<TipoSolucion>(texto);
  const auto it = t ? plantillas.find(*t) : plantillas.end();
  if (it != plantillas.end() && it->second)
    if (const std::optional<std::string> nombre = it->second->get(MedidaMejora::nombre); nombre && !nombre->empty())
      return *nombre;
  return texto;
}

void reconstruirHueco(EstadoComplemento& e, ConjuntoComplemento& c, const MedidaHuecoGuardada& g,
                      std::vector<std::string>& diagnosticos) {
  const std::string tipo = tipoSolucionDe(g.tipoSolucion, c);
  M& m = medidaDesdePlantilla<MedidaMejoraHuecoFabricante>(e.solucionesHuecos, c, tipo, diagnosticos);
  e.medidaSeleccionada = &m;
  {
    std::vector<PrecioSolucionHueco*> precios;
    for (const auto& p : e.listadoPreciosSolucionesHuecos) precios.push_back(p.get());
    m.set(M::listadoPreciosSolucionesHuecos, precios);
  }
  m.set(M::tipoSolucion, g.tipoSolucion);
  for (const Orientacion o : kOrientaciones) {
    const SeleccionOrientacionGuardada& s = g.orientaciones[indiceOrientacion(o)];
    const M::SeleccionOrientacion& h = M::seleccion(o);
    ponProducto(m, *h.vidrio, e.listadoVidrios, s.vidrio);
    ponProducto(m, *h.marco, e.listadoMarcos, s.marco);
    // Any other airtightness is none chosen: one that tests false, as the writer leaves it out (an
    // entry holding one that names no class is not rebuilt: problemaEntradaGuardada).
    if (s.estanqueidad.isText() && s.estanqueidad.truthy())
      m.set(*h.estanqueidad, Value(claveEstanqueidad(e.listadoCalidadHuecos, s.estanqueidad.text())));
  }
  // Its flags and new glass and frame, as step 3 left them: a rating after any change of the set
  // writes every measure it holds, this one untouched too. Its flags tell the openings it changes.
  m.ponerDatosDeLasElecciones();
  ponerElementosGuardados(m, c, c.huecos(), g.elementos, diagnosticos);
  e.listadoElementos[TipoElemento::Hueco] = m.registrosElementos();
  ponCostesGuardados(m, g.costes);
  m.anotarComoLeida();
}

void reconstruirInstalacion(EstadoComplemento& e, ConjuntoComplemento& c, const std::string& nombreC,
                            const MedidaInstalacionGuardada& g) {
  if (g.datosInstalaciones.isNull())
    throw core::FileError("En el registro guardado de los conjuntos, a la medida de instalaciones del conjunto «" +
                          nombreC + "» le falta «instalaciones»");
  const CostesMedida costes =
      costesMedida(e.listadoConjuntosMMCostesTarvo, nombreC, kMedidaInstalacionesEnCostes, g.costes);
  // The measure's host record: the empty text, the stored installation arrays, true.
  const Value registro = Value::makeList({Value(""), g.datosInstalaciones, Value(true)});
  nuevaMedidaMejoraInstalaciones(c, std::string(kMedidaInstalacionesEnCostes), registro, costes.vidaUtil,
                                 costes.costeMedida, costes.costeMantenimiento);
}

void reconstruirPT(EstadoComplemento& e, ConjuntoComplemento& c, const std::string& nombreC, const MedidaPTGuardada& g) {
  if (!(g.pt.isList() || g.pt.isTuple()) || g.pt.items().empty() ||
      !(g.pt.items()[0].isText() || g.pt.items()[0].isBytes()))
    throw core::FileError("En el registro guardado de los conjuntos, a una medida de puentes térmicos del conjunto «" +
                          nombreC + "» le falta su fila de Tarvo («pt») con su nombre");
  const std::string nombre = core::hostText(g.pt.items()[0]);
  const CostesMedida costes = costesMedida(e.listadoConjuntosMMCostesTarvo, nombreC, nombre, g.costes);
  nuevaMedidaMejoraPT(c, nombre, g.pt, costes.vidaUtil, costes.costeMedida, costes.costeMantenimiento);
}

// What the rebuild had made up to a point, to take back what it made since: the records, the
// measure being edited, its openings and the products measures copied.
struct HechoHasta {
  orm::Store::Mark registros;
  MedidaFabricante* medida = nullptr;
  std::optional<std::vector<orm::Model*>> huecos;
  std::size_t productosPropios = 0;

  static HechoHasta de(const EstadoComplemento& e) {
    const auto h = e.listadoElementos.find(TipoElemento::Hueco);
    return {orm::Store::instance().mark(), e.medidaSeleccionada,
            h == e.listadoElementos.end() ? std::nullopt : std::optional(h->second), e.productosPropiosMedidas.size()};
  }
  void devuelve(EstadoComplemento& e) const {
    orm::discardMadeSince(registros);
    e.medidaSeleccionada = medida;
    if (huecos)
      e.listadoElementos[TipoElemento::Hueco] = *huecos;
    else
      e.listadoElementos.erase(TipoElemento::Hueco);
    e.productosPropiosMedidas.resize(productosPropios);
  }
};

}  // namespace

void calculoObjEdificio(EstadoComplemento& e) {
  EstadoInstalado instalado(e);
  tarvo::MainWindow& ventana = ventanaTarvo("calculoObjEdificio");
  exigeProyectoGuardado(ventana);
  resetearTodasLasClases();
  e.proyecto = &nuevoProyecto();
  importarDeInterfazDeTarvo(*e.proyecto);
  e.proyectoAuxiliar = &nuevoProyecto();
  importarDeInterfazDeTarvo(*e.proyectoAuxiliar);
  e.proyectoAuxiliar->related(model::Proyecto::datosAdministrativos)
      ->set(model::DatosAdministrativos::nombre, Value(std::string(kNombreProyectoAuxiliar)));
  ventana.calculoCalificacion();
  e.objDatosEdificioOriginal = ventana.objEdificio();
  (void)crearCarpetaConjuntos(*e.proyecto);
}

namespace {

// The first text in a value of the stored record (a host row, its lists walked) that the host's code
// page cannot hold; none when every one fits.
std::optional<std::string> textoQueTarvoNoGuarda(const Value& v) {
  switch (v.kind()) {
    case Value::Kind::Text:
      try {
        (void)core::encodeCp1252(v.text(), core::OnError::Strict);
      } catch (const core::ValueError&) {
        return v.text();
      }
      return std::nullopt;
    case Value::Kind::List:
    case Value::Kind::Tuple:
      for (const Value& e : v.items())
        if (std::optional<std::string> t = textoQueTarvoNoGuarda(e)) return t;
      return std::nullopt;
    default:
      return std::nullopt;
  }
}

// What of a stored measure's costs the steps would not have made (esCosteMedida): the first held
// that is no finite number of 0 or more, named, and why.
std::optional<std::pair<core::Mensaje, core::Mensaje>> problemaCostes(const CostesGuardados& c) {
  const std::pair<const char*, const Value*> costes[] = {{core::traducible("la vida útil"), &c.vidaUtil},
                                                         {core::traducible("la inversión"), &c.costeMedida},
                                                         {core::traducible("el coste de mantenimiento"), &c.costeMantenimiento}};
  for (const auto& [que, v] : costes) {
    if (v->isNull() || esCosteMedida(*v)) continue;
    const std::optional<std::string> es = v->isInt() ? std::optional(std::to_string(v->asInt()))
                                          : v->isReal() && std::isfinite(v->asReal())
                                              ? std::optional(core::num::textoHost(v->asReal()))
                                              : std::nullopt;
    return std::pair{core::Mensaje(que),
                     es ? core::Mensaje(core::traducible("es %s, y debe ser un número de 0 o más"), {*es})
                        : core::Mensaje(core::traducible("no es un número, y debe ser un número de 0 o más"))};
  }
  return std::nullopt;
}

// A stored product that no catalogue record matches: the text that says so.
template <class R>
std::optional<core::Mensaje> productoFuera(const std::vector<std::shared_ptr<R>>& catalogo,
                                           const std::optional<ProductoGuardado>& p,
                                           std::shared_ptr<R>* hallado = nullptr) {
  if (!p) return std::nullopt;
  std::shared_ptr<R> r;
  try {
    r = buscar(catalogo, *p);
  } catch (const core::FileError& error) {
    return core::Mensaje(core::traducible("no se puede buscar en el catálogo: %s"), {error.mensaje()});
  }
  if (hallado) *hallado = r;
  if (r) return std::nullopt;
  return core::Mensaje(core::traducible("no es ninguno de los productos del catálogo"));
}

std::string listaEspesores(const std::vector<double>& lista) {
  std::string r;
  for (std::size_t i = 0; i < lista.size(); ++i)
    r += (i == 0 ? "" : i + 1 == lista.size() ? " o " : ", ") + core::num::textoHost(lista[i]);
  return r.empty() ? std::string("ninguno") : r;
}

// The first measure of a premium or plain set's stored entry that the set is not rebuilt with: the
// set is rebuilt from its host group, so of its entry it takes none of a premium set's (the host
// rates it with its own) and none of the maker's measures of a plain one (a set with the maker's
// products goes back as a whole-building group); the hand-back would write the entry without it.
std::optional<core::Mensaje> medidaQueNoSeReconstruye(const EstadoComplemento& e, const std::string& nombreC,
                                                      const ConjuntoGuardado& entrada, bool premium) {
  const auto laMedida = [](const std::string& nombre) {
    return nombre.empty() ? core::Mensaje(core::traducible("una medida de huecos"))
                          : core::Mensaje(core::traducible("la medida «%s»"), {nombre});
  };
  std::optional<core::Mensaje> medida;
  for (const GrupoMedidasGuardado& grupo : entrada.listadoMedidas) {
    // Only the maker's insulation measures are stored.
    if (!grupo.medidasAislamiento.empty())
      medida = laMedida(nombreMedidaGuardada(e.soluciones, grupo.medidasAislamiento.front().tipoSolucion));
    for (const MedidaHuecoGuardada& g : grupo.medidasHueco)
      // A window measure of the host's own is stored without a solution type.
      if (!medida && (premium || !g.tipoSolucion.isNull()))
        medida = laMedida(nombreMedidaGuardada(e.solucionesHuecos, g.tipoSolucion));
    if (!medida && premium && grupo.medidaInstalacion) medida = laMedida(std::string(kMedidaInstalacionesEnCostes));
    if (!medida && premium && !grupo.medidasPT.empty()) {
      const Value& pt = grupo.medidasPT.front().pt;
      const bool conNombre = (pt.isList() || pt.isTuple()) && !pt.items().empty() && pt.items()[0].isText();
      medida = laMedida(conNombre ? pt.items()[0].text() : std::string());
    }
    if (medida) break;
  }
  if (!medida) return std::nullopt;
  if (premium)
    return core::Mensaje(core::traducible("El conjunto «%s» no se reconstruye: es un conjunto premium de Tarvo, que Tarvo "
                                          "califica con sus propias medidas, y en el registro guardado tiene %s, que el "
                                          "complemento no le da"),
                         {nombreC, std::move(*medida)});
  return core::Mensaje(core::traducible("El conjunto «%s» no se reconstruye: en el registro guardado tiene %s, con "
                                        "productos del fabricante, y en Tarvo es un conjunto de medidas sin ellos"),
                       {nombreC, std::move(*medida)});
}

// The host's cost row of a whole-building set's group, which the set is priced by while its measures
// stay as they were rebuilt when it is not what they give. A table or row that cannot be read gives
// none: the measures' own costs stand, as for a group without a row.
void ponerFilaDelHost(const EstadoComplemento& e, ConjuntoComplemento& c, const Value& grupo) {
  try {
    const Value nombre(tarvo::nombreDelGrupo(grupo));
    const bool porNombreDeConjunto = !e.proyecto || e.proyecto->gruposDelMismoConjunto(nombre.text()).size() <= 1;
    if (const std::optional<CostesFila> fila =
            filaDelGrupo(filasCostesTarvo(e.listadoConjuntosMMCostesTarvo), nombre, porNombreDeConjunto))
      c.tomarFilaDelHost(*fila);
  } catch (const core::Error&) {
    // The import named the row among its problems already.
  }
}

}  // namespace

std::optional<core::Mensaje> problemaEntradaGuardada(const EstadoComplemento& e, const std::string& nombreC,
                                                     const ConjuntoGuardado& entrada, TipoConjuntoArranque tipo) {
  if (tipo == TipoConjuntoArranque::Premium || tipo == TipoConjuntoArranque::Normal)
    return medidaQueNoSeReconstruye(e, nombreC, entrada, tipo == TipoConjuntoArranque::Premium);
  const auto problema = [&](core::Mensaje que, const std::string& medida, core::Mensaje porque) {
    return core::Mensaje(
        core::traducible("El conjunto «%s» no se reconstruye: en el registro guardado, %s de su medida «%s» %s"),
        {nombreC, std::move(que), medida, std::move(porque)});
  };
  const auto tipoFuera = [](const std::map<TipoSolucion, M*>& plantillas, const Value& tipo) {
    const std::optional<TipoSolucion> t = tipo.isText() ? orm::choiceOf<TipoSolucion>(tipo.text()) : std::nullopt;
    return !t || !plantillas.contains(*t) || !plantillas.at(*t);
  };
  const auto tipoTexto = [](const Value& tipo) { return tipo.isText() ? tipo.text() : core::dumpJson(tipo); };
  for (const GrupoMedidasGuardado& grupo : entrada.listadoMedidas) {
    for (const MedidaAislamientoGuardada& g : grupo.medidasAislamiento) {
      const std::string medida = nombreMedidaGuardada(e.soluciones, g.tipoSolucion);
      if (tipoFuera(e.soluciones, g.tipoSolucion))
        return problema(core::Mensaje(core::traducible("la solución «%s»"), {tipoTexto(g.tipoSolucion)}), medida,
                        core::Mensaje(core::traducible("no está en el catálogo")));
      std::shared_ptr<Producto> aislamiento;
      // Found by what it is; its thickness, which the catalogue's record does not fix, is looked at next.
      std::optional<ProductoGuardado> buscado = g.productoSeleccionado;
      if (buscado && !buscado->espesor) buscado->espesor = 0.0;
      if (std::optional<core::Mensaje> fuera = productoFuera(e.listadoProductos, buscado, &aislamiento))
        return problema(core::Mensaje(core::traducible("el aislamiento «%s»"), {g.productoSeleccionado->nombre}), medida,
                        *fuera);
      if (aislamiento) {
        const std::optional<double> espesor = g.productoSeleccionado->espesor;
        if (!espesor || !aislamiento->admiteEspesor(*espesor)) {
          const bool escrito = aislamiento->admiteEspesorEscrito();
          const std::string limite =
              escrito ? core::num::textoHost(kEspesorMaximoLibre) : listaEspesores(aislamiento->listaEspesores);
          core::Mensaje porque =
              espesor ? core::Mensaje(escrito ? core::traducible("es %s, y debe ser un número mayor que 0 y no mayor que %s (en cm)")
                                              : core::traducible("es %s, y debe ser uno de los espesores del producto en el catálogo: %s (en cm)"),
                                      {core::num::textoHost(*espesor), limite})
                      : core::Mensaje(escrito ? core::traducible("no es un número, y debe ser un número mayor que 0 y no mayor que %s (en cm)")
                                              : core::traducible("no es un número, y debe ser uno de los espesores del producto en el catálogo: %s (en cm)"),
                                      {limite});
          return problema(core::Mensaje(core::traducible("el espesor del aislamiento «%s»"), {g.productoSeleccionado->nombre}),
                          medida, std::move(porque));
        }
      }
      if (std::optional<core::Mensaje> fuera = productoFuera(e.listadoAcabados, g.acabadoSeleccionado))
        return problema(core::Mensaje(core::traducible("el acabado «%s»"), {g.acabadoSeleccionado->nombre}), medida, *fuera);
      if (std::optional<core::Mensaje> fuera = productoFuera(e.listadoPlacas, g.placaSeleccionado))
        return problema(core::Mensaje(core::traducible("la placa «%s»"), {g.placaSeleccionado->nombre}), medida, *fuera);
      if (const auto costes = problemaCostes(g.costes)) return problema(costes->first, medida, costes->second);
    }
    for (const MedidaHuecoGuardada& g : grupo.medidasHueco) {
      const std::string medida = nombreMedidaGuardada(e.solucionesHuecos, g.tipoSolucion);
      if (tipoFuera(e.solucionesHuecos, g.tipoSolucion))
        return problema(core::Mensaje(core::traducible("la solución «%s»"), {tipoTexto(g.tipoSolucion)}), medida,
                        core::Mensaje(core::traducible("no está en el catálogo")));
      for (const Orientacion o : kOrientaciones) {
        const SeleccionOrientacionGuardada& s = g.orientaciones[indiceOrientacion(o)];
        const std::string orientacion(kOrientacionesGuardadas[indiceOrientacion(o)]);
        if (std::optional<core::Mensaje> fuera = productoFuera(e.listadoVidrios, s.vidrio))
          return problema(core::Mensaje(core::traducible("el vidrio «%s» de «%s»"), {s.vidrio->nombre, orientacion}),
                          medida, *fuera);
        if (std::optional<core::Mensaje> fuera = productoFuera(e.listadoMarcos, s.marco))
          return problema(core::Mensaje(core::traducible("el marco «%s» de «%s»"), {s.marco->nombre, orientacion}),
                          medida, *fuera);
        // An orientation given a frame was given its class too: the step takes none without one
        // (a glass alone, of a measure of glasses, takes neither).
        const Value& estanqueidad = s.estanqueidad;
        if (!estanqueidad.truthy() && !s.marco) continue;
        if (estanqueidad.isText() && calidadNombrada(e.listadoCalidadHuecos, estanqueidad.text())) continue;
        return problema(core::Mensaje(core::traducible("la estanqueidad «%s» de «%s»"),
                                      {estanqueidad.isText()   ? estanqueidad.text()
                                       : estanqueidad.isNull() ? std::string()
                                                               : core::dumpJson(estanqueidad),
                                       orientacion}),
                        medida, core::Mensaje(core::traducible("no es ninguna de las clases de estanqueidad del catálogo")));
      }
      if (const auto costes = problemaCostes(g.costes)) return problema(costes->first, medida, costes->second);
    }
    if (const std::optional<MedidaInstalacionGuardada>& g = grupo.medidaInstalacion) {
      const std::string medida(kMedidaInstalacionesEnCostes);
      if (std::optional<std::string> t = textoQueTarvoNoGuarda(g->datosInstalaciones))
        return problema(core::Mensaje(core::traducible("el texto «%s»"), {*t}), medida,
                        core::Mensaje(core::traducible("tiene caracteres que Tarvo no puede guardar")));
      if (const auto costes = problemaCostes(g->costes)) return problema(costes->first, medida, costes->second);
    }
    for (const MedidaPTGuardada& g : grupo.medidasPT) {
      const bool conNombre = (g.pt.isList() || g.pt.isTuple()) && !g.pt.items().empty() && g.pt.items()[0].isText();
      const std::string medida = conNombre ? g.pt.items()[0].text() : std::string();
      for (const Value* v : {&g.pt, &g.puentes})
        if (std::optional<std::string> t = textoQueTarvoNoGuarda(*v))
          return problema(core::Mensaje(core::traducible("el texto «%s»"), {*t}), medida,
                        core::Mensaje(core::traducible("tiene caracteres que Tarvo no puede guardar")));
      if (const auto costes = problemaCostes(g.costes)) return problema(costes->first, medida, costes->second);
    }
  }
  return std::nullopt;
}

void reconstruirMedidas(EstadoComplemento& e, ConjuntoComplemento& conjunto, const std::string& nombreC,
                        const ConjuntoGuardado& entrada, std::vector<std::string>& diagnosticos) {
  for (const GrupoMedidasGuardado& grupo : entrada.listadoMedidas) {
    for (const MedidaAislamientoGuardada& g : grupo.medidasAislamiento) reconstruirAislamiento(e, conjunto, g, diagnosticos);
    for (const MedidaHuecoGuardada& g : grupo.medidasHueco) reconstruirHueco(e, conjunto, g, diagnosticos);
    if (grupo.medidaInstalacion) reconstruirInstalacion(e, conjunto, nombreC, *grupo.medidaInstalacion);
    for (const MedidaPTGuardada& g : grupo.medidasPT) reconstruirPT(e, conjunto, nombreC, g);
  }
}

ConjuntosReconstruidos importarConjuntosTarvo(EstadoComplemento& e, const Value& listadoConjuntosTarvo,
                                              std::string_view fabricante) {
  EstadoInstalado instalado(e);
  declareConjuntosComplemento();
  ConjuntosReconstruidos r;
  if (e.proyectoAuxiliar) r.errorRegistro = cargarInformacionSerializada(e, fabricante);
  if (r.errorRegistro) core::reportDiagnostic(*r.errorRegistro);
  // With a record that could not be read no whole-building group is checked against it.
  const InformacionSerializada sinRegistro;
  const InformacionSerializada& info = r.errorRegistro ? sinRegistro : e.listadoConjuntosDiccInformacionExtra;
  if (listadoConjuntosTarvo.isNull()) return r;
  if (!(listadoConjuntosTarvo.isList() || listadoConjuntosTarvo.isTuple()))
    throw core::FileError("Los conjuntos de medidas de mejora de Tarvo no son una lista");

  auto modelosDelProyecto = [&] {
    std::vector<model::ConjuntoMedidaMejora*> l;
    if (e.proyecto && e.proyecto->holds(model::Proyecto::conjuntos)) l = e.proyecto->related(model::Proyecto::conjuntos);
    return l;
  };
  // What this call makes is taken back when it fails, as made and no further: a whole-building
  // set's improved building shares its parent's constructions, which a cascading delete of that
  // building would take with it. So is what one whole-building set's rebuild made when it fails.
  const HechoHasta antes = HechoHasta::de(e);
  // The groups that give no add-on set go back to the host at the hand-back as the host gave them.
  if (e.proyecto) e.proyecto->olvidaGruposSinLeer();
  // A group that yields no set is kept whole: its group, cost rows and stored entry go back to the
  // host as they came, and the user is told why.
  const auto conservar = [&](const ConjuntoArranque& clase, std::size_t enLista, const Value& grupo) {
    r.diagnosticos.push_back(clase.diagnostico);
    core::reportDiagnostic(clase.diagnostico);
    if (clase.aviso) r.entradasRechazadas.push_back(*clase.aviso);
    if (!e.proyecto) return;
    Value costes;
    try {
      costes = filasCostesTarvo(e.listadoConjuntosMMCostesTarvo);
    } catch (const core::FileError&) {
      // Economic data without cost rows: the group goes back without any.
    }
    e.proyecto->guardaGrupoSinLeer(enLista, grupo, costes);
  };
  // The names the host's groups claim in the stored record.
  std::vector<std::string> reclamados;
  try {
    std::size_t posicion = 0;
    for (const Value& grupo : listadoConjuntosTarvo.items()) {
      const std::size_t enLista = posicion++;
      ConjuntoArranque clase = clasificarGrupo(grupo, info, enLista);
      reclamados.push_back(clase.nombre);
      if (r.errorRegistro && clase.tipo == TipoConjuntoArranque::Ninguno && esGrupoEdificioCompleto(grupo) &&
          !sinCalificar(grupo)) {
        clase.aviso = core::Mensaje(core::traducible("El conjunto «%s» de edificio completo no se reconstruye: no se ha "
                                                     "podido leer el registro guardado"),
                                    {clase.nombre});
        clase.diagnostico = clase.aviso->texto();
      }
      // A group the host itself could not rate has no results to rebuild its set from, whatever an
      // earlier rating left in it: it is kept as it stands, with the host's reason.
      if (const core::Mensaje* motivo = porQueTarvoNoLoCalifica(e.gruposQueTarvoNoCalifica, grupo)) {
        clase.tipo = TipoConjuntoArranque::Ninguno;
        clase.entrada = nullptr;
        clase.aviso = core::Mensaje(core::traducible("El conjunto «%s» no se reconstruye: %s"),
                                    {clase.nombre, core::Mensaje(core::traducible("Tarvo no puede calificarlo (%s)"), {*motivo})});
        clase.diagnostico = clase.aviso->texto();
      }
      // An entry holding what the steps would not have made, what the hand-back could not write
      // back, or measures the set is not rebuilt with, rebuilds no set: the group is kept as it
      // stands, as one whose entry is missing.
      if (clase.tipo != TipoConjuntoArranque::Ninguno && clase.entrada)
        if (std::optional<core::Mensaje> problema = problemaEntradaGuardada(e, clase.nombre, *clase.entrada, clase.tipo)) {
          clase.tipo = TipoConjuntoArranque::Ninguno;
          clase.diagnostico = problema->texto();
          clase.aviso = std::move(*problema);
        }
      if (clase.tipo == TipoConjuntoArranque::Ninguno) {
        conservar(clase, enLista, grupo);
        continue;
      }
      // Economic data without its cost rows is the project's fault, not one set's.
      const Value costes =
          clase.tipo == TipoConjuntoArranque::Normal ? filasCostesTarvo(e.listadoConjuntosMMCostesTarvo) : Value();
      const HechoHasta antesDelConjunto = HechoHasta::de(e);
      try {
        ConjuntoComplemento& c = nuevoConjunto(clase.nombre, grupo);
        switch (clase.tipo) {
          case TipoConjuntoArranque::Ninguno:
            break;
          case TipoConjuntoArranque::Premium:
            c.set(ConjuntoComplemento::esPremium, Value(true));
            c.importarDeTarvo();
            c.exportarATarvo(e.objDatosEdificioOriginal);
            break;
          case TipoConjuntoArranque::Normal:
            c.set(ConjuntoComplemento::proyecto, e.proyectoAuxiliar);
            c.crearConjuntoInterfazTarvo();
            c.importarDeTarvo(costes);
            c.set(ConjuntoComplemento::conjuntoInterfazTarvo, Value(getConjunto(modelosDelProyecto(), clase.nombre)));
            c.calculoCalificacion();
            c.exportarAInterfazTarvo();
            c.save();
            break;
          case TipoConjuntoArranque::EdificioCompleto: {
            c.set(ConjuntoComplemento::esPremium, Value(clase.entrada->esPremium));
            c.set(ConjuntoComplemento::proyecto, e.proyectoAuxiliar);
            c.importarDeConjuntoMedidaEdificioCompleto(grupo);
            c.convertirACerramientosConocidos();
            reconstruirMedidas(e, c, clase.nombre, *clase.entrada, r.diagnosticos);
            // A renovated building that is not the project with the set's measures (the project
            // edited since, a measure the file lacks) is not the set's: its rating would be another
            // building's. The set is rated from its measures on the project as it is now.
            const std::vector<core::Mensaje> diferencias = diferenciasConElProyecto(c);
            if (diferencias.empty()) c.edificioRehabilitadoLeido();
            ponerFilaDelHost(e, c, grupo);
            c.exportarAInterfazTarvo();
            if (!diferencias.empty()) {
              // Told by whoever starts the add-on, from `conjuntosRehechos`: once.
              c.rehacerSobreElProyecto(e, avisoNoCoincideConElProyecto(clase.nombre, diferencias));
              r.conjuntosRehechos.push_back({clase.nombre, diferencias});
            }
            break;
          }
        }
        r.conjuntos.push_back(&c);
      } catch (const core::Error& error) {
        // What the group or its entry lacks or holds wrong is that set's alone (a measure of the
        // group the import refuses, what the entry holds wrong): it is kept as it stands, and
        // what its rebuild made is taken back.
        if (error.kind() != core::ErrorKind::File && error.kind() != core::ErrorKind::UserData) throw;
        antesDelConjunto.devuelve(e);
        clase.aviso =
            core::Mensaje(core::traducible("El conjunto «%s» no se reconstruye: %s"), {clase.nombre, error.mensaje()});
        clase.diagnostico = clase.aviso->texto();
        conservar(clase, enLista, grupo);
      }
    }
  } catch (...) {
    antes.devuelve(e);
    throw;
  }
  // An entry no group claims (a set the host lost, or a name the main program once saved otherwise)
  // is kept in the record as it was, and named.
  for (const auto& [nombre, entrada] : info)
    if (std::find(reclamados.begin(), reclamados.end(), nombre) == reclamados.end()) {
      r.entradasSinConjunto.push_back(nombre);
      core::reportDiagnostic(avisoEntradaSinConjunto(nombre).texto());
    }
  return r;
}

core::Mensaje avisoEntradaSinConjunto(const std::string& nombre) {
  return core::Mensaje(core::traducible("La entrada «%s» del registro guardado del complemento no es de ningún conjunto "
                                        "de medidas de mejora de Tarvo: se conserva en el registro tal como está"),
                       {nombre});
}

ConjuntosReconstruidos crearSolucionesComplemento(EstadoComplemento& e, std::string_view fabricante) {
  ConjuntosReconstruidos r = importarConjuntosTarvo(e, e.listadoConjuntosMMTarvo, fabricante);
  e.listadoConjuntosMM = r.conjuntos;
  e.conjuntosRechazados = r.entradasRechazadas;
  e.conjuntosRehechos = r.conjuntosRehechos;
  e.entradasSinConjunto = r.entradasSinConjunto;
  return r;
}

}  // namespace addon
