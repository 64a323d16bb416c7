// The start-up's projects and sets: the host project taken in, the sets rebuilt from the host's
// groups and the stored record, and their measures.
#include "addon/arranque_conjuntos.hpp"

#include <algorithm>
#include <map>
#include <optional>

#include "addon/busqueda_catalogo.hpp"
#include "addon/costes_medidas.hpp"
#include "addon/edificio_rehabilitado.hpp"
#include "addon/grupos_tarvo.hpp"
#include "addon/medidas_fabricante.hpp"
#include "addon/proyecto_complemento.hpp"
#include "core/diagnostics.hpp"
#include "core/errors.hpp"
#include "core/json.hpp"
#include "core/numtext.hpp"
#include "model/envolvente/cerramiento.hpp"
#include "model/envolvente/huecos.hpp"
#include "model/proyecto/datos_administrativos.hpp"
#include "model/proyecto/models.hpp"
#include "orm/descarte.hpp"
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
  m.set(M::elementos,
        elementosPorNombre(c.cerramientos(), g.elementos.value_or(std::vector<std::string>{})));
  ponCostesGuardados(m, g.costes);
  (void)m.OnCalcularCosteMedida(e.listadoPreciosSolucionesAislamiento);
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
  const std::vector<model::Hueco*> huecos = elementosPorNombre(c.huecos(), g.elementos);
  m.set(M::elementosHuecos, huecos);
  // Its flags and new glass and frame, as step 3 left them: a rating after any change of the set
  // writes every measure it holds, this one untouched too.
  m.ponerDatosDeLasElecciones();
  e.listadoElementos[TipoElemento::Hueco] = std::vector<orm::Model*>(huecos.begin(), huecos.end());
  ponCostesGuardados(m, g.costes);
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
  nuevaMedidaMejoraInstalaciones(c, std::string(kNombreMedidaInstalaciones), registro, costes.vidaUtil,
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

std::optional<core::Mensaje> problemaEntradaGuardada(const EstadoComplemento& e, const std::string& nombreC,
                                                     const ConjuntoGuardado& entrada) {
  const auto problema = [&](core::Mensaje que, const std::string& medida, core::Mensaje porque) {
    return core::Mensaje(
        core::traducible("El conjunto «%s» no se reconstruye: en el registro guardado, %s de su medida «%s» %s"),
        {nombreC, std::move(que), medida, std::move(porque)});
  };
  for (const GrupoMedidasGuardado& grupo : entrada.listadoMedidas) {
    for (const MedidaAislamientoGuardada& g : grupo.medidasAislamiento) {
      if (!g.productoSeleccionado) continue;
      const std::optional<double> espesor = g.productoSeleccionado->espesor;
      if (espesor && esEspesorAislamiento(*espesor)) continue;
      return problema(
          core::Mensaje(core::traducible("el espesor del aislamiento «%s»"), {g.productoSeleccionado->nombre}),
          nombreMedidaGuardada(e.soluciones, g.tipoSolucion),
          espesor ? core::Mensaje(core::traducible("es %s, y debe ser un número mayor que 0 (en cm)"),
                                  {core::num::textoHost(*espesor)})
                  : core::Mensaje(core::traducible("no es un número, y debe ser un número mayor que 0 (en cm)")));
    }
    for (const MedidaHuecoGuardada& g : grupo.medidasHueco) {
      for (const Orientacion o : kOrientaciones) {
        const Value& estanqueidad = g.orientaciones[indiceOrientacion(o)].estanqueidad;
        if (!estanqueidad.truthy()) continue;
        if (estanqueidad.isText() && calidadNombrada(e.listadoCalidadHuecos, estanqueidad.text())) continue;
        return problema(core::Mensaje(core::traducible("la estanqueidad «%s» de «%s»"),
                                      {estanqueidad.isText() ? estanqueidad.text() : core::dumpJson(estanqueidad),
                                       std::string(kOrientacionesGuardadas[indiceOrientacion(o)])}),
                        nombreMedidaGuardada(e.solucionesHuecos, g.tipoSolucion),
                        core::Mensaje(core::traducible("no es ninguna de las clases de estanqueidad del catálogo")));
      }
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
  // building would take with it.
  const orm::Store::Mark registrosAntes = orm::Store::instance().mark();
  // The measure being edited, its openings and the products measures copied, put back when the
  // rebuild fails: what it made is gone.
  MedidaFabricante* const medidaAntes = e.medidaSeleccionada;
  const auto huecosAntes = e.listadoElementos.find(TipoElemento::Hueco);
  const std::optional<std::vector<orm::Model*>> elementosHuecoAntes =
      huecosAntes == e.listadoElementos.end() ? std::nullopt : std::optional(huecosAntes->second);
  const std::size_t productosPropiosAntes = e.productosPropiosMedidas.size();
  // The groups that give no add-on set go back to the host at the hand-back as the host gave them.
  if (e.proyecto) e.proyecto->olvidaGruposSinLeer();
  try {
    std::size_t posicion = 0;
    for (const Value& grupo : listadoConjuntosTarvo.items()) {
      const std::size_t enLista = posicion++;
      ConjuntoArranque clase = clasificarGrupo(grupo, info);
      if (r.errorRegistro && clase.tipo == TipoConjuntoArranque::Ninguno && esGrupoEdificioCompleto(grupo))
        clase.diagnostico = "El conjunto «" + clase.nombre +
                            "» de edificio completo no se reconstruye: no se ha podido leer el registro guardado";
      // An entry holding what the steps would not have made rebuilds no set: the group is kept as
      // it stands, as one whose entry is missing.
      if (clase.tipo == TipoConjuntoArranque::EdificioCompleto)
        if (std::optional<core::Mensaje> problema = problemaEntradaGuardada(e, clase.nombre, *clase.entrada)) {
          clase.tipo = TipoConjuntoArranque::Ninguno;
          clase.diagnostico = problema->texto();
          r.entradasRechazadas.push_back(std::move(*problema));
        }
      switch (clase.tipo) {
        case TipoConjuntoArranque::Ninguno:
          r.diagnosticos.push_back(clase.diagnostico);
          core::reportDiagnostic(clase.diagnostico);
          if (e.proyecto) {
            Value costes;
            try {
              costes = filasCostesTarvo(e.listadoConjuntosMMCostesTarvo);
            } catch (const core::FileError&) {
              // Economic data without cost rows: the group goes back without any.
            }
            e.proyecto->guardaGrupoSinLeer(enLista, grupo, costes);
          }
          continue;
        case TipoConjuntoArranque::Premium: {
          ConjuntoComplemento& c = nuevoConjunto(clase.nombre, grupo);
          c.set(ConjuntoComplemento::esPremium, Value(true));
          c.importarDeTarvo();
          c.exportarATarvo(e.objDatosEdificioOriginal);
          r.conjuntos.push_back(&c);
          continue;
        }
        case TipoConjuntoArranque::Normal: {
          ConjuntoComplemento& c = nuevoConjunto(clase.nombre, grupo);
          c.set(ConjuntoComplemento::proyecto, e.proyectoAuxiliar);
          c.crearConjuntoInterfazTarvo();
          c.importarDeTarvo(filasCostesTarvo(e.listadoConjuntosMMCostesTarvo));
          c.set(ConjuntoComplemento::conjuntoInterfazTarvo, Value(getConjunto(modelosDelProyecto(), clase.nombre)));
          c.calculoCalificacion();
          c.exportarAInterfazTarvo();
          c.save();
          r.conjuntos.push_back(&c);
          continue;
        }
        case TipoConjuntoArranque::EdificioCompleto: {
          ConjuntoComplemento& c = nuevoConjunto(clase.nombre, grupo);
          c.set(ConjuntoComplemento::esPremium, Value(clase.entrada->esPremium));
          c.set(ConjuntoComplemento::proyecto, e.proyectoAuxiliar);
          c.importarDeConjuntoMedidaEdificioCompleto(grupo);
          c.convertirACerramientosConocidos();
          reconstruirMedidas(e, c, clase.nombre, *clase.entrada, r.diagnosticos);
          c.edificioRehabilitadoLeido();
          c.exportarAInterfazTarvo();
          r.conjuntos.push_back(&c);
          continue;
        }
      }
    }
  } catch (...) {
    orm::discardMadeSince(registrosAntes);
    e.medidaSeleccionada = medidaAntes;
    if (elementosHuecoAntes)
      e.listadoElementos[TipoElemento::Hueco] = *elementosHuecoAntes;
    else
      e.listadoElementos.erase(TipoElemento::Hueco);
    e.productosPropiosMedidas.resize(productosPropiosAntes);
    throw;
  }
  return r;
}

ConjuntosReconstruidos crearSolucionesComplemento(EstadoComplemento& e, std::string_view fabricante) {
  ConjuntosReconstruidos r = importarConjuntosTarvo(e, e.listadoConjuntosMMTarvo, fabricante);
  e.listadoConjuntosMM = r.conjuntos;
  e.conjuntosRechazados = r.entradasRechazadas;
  return r;
}

}  // namespace addon
