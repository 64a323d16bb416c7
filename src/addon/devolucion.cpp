// The return of the add-on's sets to the host.
#include "addon/devolucion.hpp"

#include <algorithm>
#include <array>
#include <exception>
#include <optional>
#include <string>

#include "addon/conjuntos_complemento.hpp"
#include "addon/costes_medidas.hpp"
#include "addon/edificio_rehabilitado.hpp"
#include "addon/grupos_tarvo.hpp"
#include "addon/registro_conjuntos.hpp"
#include "addon/traduccion.hpp"
#include "core/encoding.hpp"
#include "core/errors.hpp"
#include "model/conjuntos/conjuntos.hpp"
#include "model/proyecto/medidas.hpp"
#include "model/proyecto/proyecto.hpp"
#include "model/proyecto/tarvo.hpp"
#include "tarvo/grupo_medidas.hpp"
#include "tarvo/host.hpp"

namespace addon {
namespace {

using core::Value;
using tarvo::MemberId;

std::string nombreDe(const model::ConjuntoMedidaMejora& c) {
  const Value n = c.value(model::ConjuntoMedidaMejora::nombre);
  return n.isText() || n.isBytes() ? core::hostText(n) : std::string();
}

// Runs one step of a set; a failure comes back as an error of its kind that names the set.
// `palabras` names the set, then the cause: "No se ha podido … el conjunto de medidas de mejora «%s»: %s".
template <class F>
void paraConjunto(const model::ConjuntoMedidaMejora& c, const char* palabras, F&& paso) {
  try {
    paso();
  } catch (const core::Error& error) {
    const core::Mensaje mensaje(palabras, {nombreDe(c), error.mensaje()});
    switch (error.kind()) {
      case core::ErrorKind::UserData:
        throw core::UserDataError(mensaje);
      case core::ErrorKind::File:
        throw core::FileError(mensaje);
      case core::ErrorKind::Io:
        throw core::IoError(mensaje);
      case core::ErrorKind::Network:
        throw core::NetworkError(mensaje);
      case core::ErrorKind::Internal:
        throw core::InternalError(mensaje);
    }
    throw;
  }
}

std::string nombreComposicion(const Value& c) {
  if (!c.isObject() || !c.object().has("nombre"))
    throw core::FileError("Una composición de cerramientos de Tarvo no tiene nombre");
  return core::hostText(c.object().get("nombre"));
}

// The window's members the hand-back changes, as they were, to put back when a host call fails.
constexpr std::array<MemberId, 4> kMiembrosCambiados = {MemberId::ListadoComposicionesCerramientos,
                                                        MemberId::ListadoCerramientos,
                                                        MemberId::DiccInformacionExtra,
                                                        MemberId::ListadoConjuntosMMUsuario};

// The add-on set a building-model set of the project hands back, or null.
ConjuntoComplemento* delComplemento(const model::ConjuntoMedidaMejora& c, const std::vector<ConjuntoComplemento*>& conjuntos) {
  for (ConjuntoComplemento* a : conjuntos)
    if (a->conjuntoInterfaz() == &c) return a;
  return nullptr;
}

using Devuelto = EstadoComplemento::ConjuntosDevueltos::Conjunto;

// What a set is, as a hand-back tells whether the user changed it since the host received it: its
// name, its entry of the stored record, its measures (their host records, names and costs) and their
// cost rows, its host group (by identity) and its renovated building's file. Null for a set that
// cannot be written (never rated).
Value huellaDe(ConjuntoComplemento& c) {
  try {
    return Value::makeList({c.value(ConjuntoComplemento::nombre),
                            Value(escribirInformacionSerializada(informacionSerializadaDe({&c}))),
                            c.huellaDeLasMedidas(), c.costeMMTarvo(), c.value(ConjuntoComplemento::conjuntoTarvo),
                            c.value(ConjuntoComplemento::rutaEdificioRehabilitado)});
  } catch (const core::Error&) {
    return Value();
  }
}

// The sets of the list the user has not changed since the host received them, each with what the
// host holds of it.
std::vector<std::pair<ConjuntoComplemento*, const Devuelto*>> sinCambios(const EstadoComplemento& e) {
  std::vector<std::pair<ConjuntoComplemento*, const Devuelto*>> r;
  if (!e.conjuntosDevueltos) return r;
  const orm::Store& almacen = orm::Store::instance();
  for (ConjuntoComplemento* c : e.listadoConjuntosMM)
    for (const Devuelto& d : e.conjuntosDevueltos->conjuntos)
      if (d.conjunto.record == c && almacen.holds(d.conjunto) && !d.huella.isNull() && huellaDe(*c) == d.huella)
        r.emplace_back(c, &d);
  return r;
}

// What the host holds of a set of the list, as it last received it; null for a set it never did.
const Devuelto* devueltoDe(const EstadoComplemento& e, const ConjuntoComplemento* c) {
  if (!e.conjuntosDevueltos) return nullptr;
  const orm::Store& almacen = orm::Store::instance();
  for (const Devuelto& d : e.conjuntosDevueltos->conjuntos)
    if (d.conjunto.record == c && almacen.holds(d.conjunto) && d.grupo.isObject()) return &d;
  return nullptr;
}

const Devuelto* comoLoTieneElHost(const ConjuntoComplemento* c,
                                 const std::vector<std::pair<ConjuntoComplemento*, const Devuelto*>>& iguales) {
  for (const auto& [conjunto, devuelto] : iguales)
    if (conjunto == c) return devuelto;
  return nullptr;
}

// The rows of the host's cost table `tabla` the host holds for the group `grupo`: those whose set
// column is the group's name, the first of each measure and set names (a measure's second row goes
// back with the project's kept rows, model::Proyecto::incluyeFilasSinLeer).
Value filasDelGrupo(const Value& tabla, const Value& grupo) {
  Value r = Value::makeList();
  if (!grupo.isObject() || !(tabla.isList() || tabla.isTuple())) return r;
  const std::string nombre = tarvo::nombreDelGrupo(grupo);
  std::vector<std::string> medidas;
  for (const Value& f : tabla.items()) {
    if (!(f.isList() || f.isTuple()) || f.items().size() <= 1) continue;
    const Value& medida = f.items()[0];
    const Value& conjunto = f.items()[1];
    if (!(conjunto.isText() || conjunto.isBytes()) || core::hostText(conjunto) != nombre) continue;
    const std::string deLaMedida = medida.isText() || medida.isBytes() ? core::hostText(medida) : std::string();
    if (std::find(medidas.begin(), medidas.end(), deLaMedida) != medidas.end()) continue;
    medidas.push_back(deLaMedida);
    r.list().push_back(f);
  }
  return r;
}

// The host's cost table as the project holds it.
Value tablaDeCostes(const model::Proyecto& proyecto) {
  const Value datos = proyecto.tarvo().miembro(model::Tarvo::datosAnalisis);
  if ((datos.isList() || datos.isTuple()) && datos.items().size() > 2) return datos.items()[2];
  return Value();
}

// Takes out of the project the building-model sets no add-on set stands for any longer: those of the
// sets the user deleted, and the one a renamed set was handed back through before, when it is handed
// back through another now. Each would give the host a group and cost rows of a set the add-on no
// longer lists, and bring back its stored entry as the start-up read it. A set of the list that is
// itself a set of the project is its own.
void quitarLosQueNoSonDelComplemento(model::Proyecto& proyecto, const std::vector<ConjuntoComplemento*>& conjuntos) {
  if (!proyecto.holds(model::Proyecto::conjuntos)) return;
  for (model::ConjuntoMedidaMejora* c : proyecto.related(model::Proyecto::conjuntos)) {
    const bool propio = std::find(conjuntos.begin(), conjuntos.end(), c) != conjuntos.end();
    if (!propio && !delComplemento(*c, conjuntos)) c->delete_();
  }
}

// The project's building-model sets in the order the host lists them: those that hand the add-on's
// sets back in the add-on's order (the user's), then the others in the project's order.
std::vector<model::ConjuntoMedidaMejora*> enOrden(const model::Proyecto& proyecto,
                                                  const std::vector<ConjuntoComplemento*>& conjuntos) {
  std::vector<model::ConjuntoMedidaMejora*> todos = proyecto.related(model::Proyecto::conjuntos);
  std::vector<model::ConjuntoMedidaMejora*> r;
  for (const ConjuntoComplemento* a : conjuntos)
    for (model::ConjuntoMedidaMejora* c : todos)
      if (delComplemento(*c, {const_cast<ConjuntoComplemento*>(a)}) && std::find(r.begin(), r.end(), c) == r.end())
        r.push_back(c);
  for (model::ConjuntoMedidaMejora* c : todos)
    if (std::find(r.begin(), r.end(), c) == r.end()) r.push_back(c);
  return r;
}

// The rows of the host's cost table whose set column (item 1) is `nombre`, that column written
// `como` (the host's own text when it is the same name).
void filasDelNombre(const Value& filas, const std::string& nombre, const Value& como, Value& destino) {
  if (!(filas.isList() || filas.isTuple())) return;
  for (const Value& f : filas.items()) {
    if (!(f.isList() || f.isTuple()) || f.items().size() <= 1 || !(f.items()[1].isText() || f.items()[1].isBytes()) ||
        core::hostText(f.items()[1]) != nombre)
      continue;
    if (core::hostText(como) == nombre) {
      destino.list().push_back(f);
      continue;
    }
    core::List celdas = f.items();
    celdas[1] = como;
    destino.list().push_back(Value::makeList(std::move(celdas)));
  }
}

// The name of a premium set as the host stores it. UserDataError naming the field when the host's
// code page cannot hold it.
Value nombreParaElHost(const ConjuntoComplemento& a) {
  try {
    return Value::bytes(core::encodeCp1252(nombreDe(a), core::OnError::Strict));
  } catch (const core::ValueError&) {
    throw core::UserDataError("El dato «" + a.label(model::ConjuntoMedidaMejora::nombre) +
                              "» tiene caracteres que Tarvo no puede guardar");
  }
}

// What a building-model set of the project gives the host: its group and its cost rows. A set that
// hands an add-on set back gives what that add-on set holds: a premium set its group as the host
// rated it and the host's own rows of it (its measures are the host's), a set of measures the add-on
// set's group and rows (the model set holds no measure). A whole-building set, like any other set,
// gives its own: its name and file, and the row of its one measure, which the hand-back gave the
// add-on set's costs.
void paraElHost(model::ConjuntoMedidaMejora& c, const std::vector<ConjuntoComplemento*>& conjuntos,
                const Value& filasDelHost, Value& grupos, Value& filas) {
  ConjuntoComplemento* a = delComplemento(c, conjuntos);
  if (a && a->premium()) {
    Value grupo = c.value(model::ConjuntoMedidaMejora::conjuntoTarvo);
    // The host knows the set by its group's name, which a rename in step 0 leaves behind: the group
    // and its rows take the new one, and the set keeps the renamed group for the next hand-back.
    const std::string delHost = tarvo::nombreDelGrupo(grupo);
    const Value nombre = nombreParaElHost(*a);
    if (grupo.isObject() && delHost != nombreDe(*a)) {
      grupo = Value(grupo.object().clone());
      grupo.object().set(tarvo::atributosGrupo::kNombre, nombre);
      c.set(model::ConjuntoMedidaMejora::conjuntoTarvo, grupo);
      a->set(ConjuntoComplemento::conjuntoTarvo, grupo);
    }
    grupos.list().push_back(grupo);
    filasDelNombre(filasDelHost, delHost, nombre, filas);
    return;
  }
  model::ConjuntoMedidaMejora& fuente = a && !a->tieneProductos() ? *a : c;
  // A whole-building set left without the maker's products goes back as a set of measures, which the
  // whole-building group it was rebuilt from cannot hold: written into that group, its measures would
  // take the place of the renovated building's path and the next start-up could not rate the group.
  // It gets a group of measures of its own.
  if (&fuente == a && esGrupoEdificioCompleto(a->value(ConjuntoComplemento::conjuntoTarvo)))
    a->set(ConjuntoComplemento::conjuntoTarvo, Value());
  grupos.list().push_back(fuente.exportarAAplicacionTarvo());
  const Value propias = fuente.exportarAAplicacionTarvoDatosAnalisisEconomico();
  for (const Value& f : propias.items()) filas.list().push_back(f);
}

// The projects whose export problems the hand-back's writing notes: the state's, and the one the
// sets rebuilt from the host's groups belong to, where their installations measures note the
// installations they leave out.
std::vector<model::Proyecto*> proyectosDeLaDevolucion(const EstadoComplemento& e) {
  std::vector<model::Proyecto*> proyectos{e.proyecto};
  if (e.proyectoAuxiliar && e.proyectoAuxiliar != e.proyecto) proyectos.push_back(e.proyectoAuxiliar);
  return proyectos;
}

// The records the hand-back left out of the host's data, as the projects' export problems list them:
// each record named as the user reads it (model::RegistroModelo::nombreParaElUsuario), the fields
// at fault with their labels and messages as the record gives them.
std::vector<core::Mensaje> dejadosFuera(const std::vector<model::Proyecto*>& proyectos) {
  std::vector<model::ErrorExportacion> errores;
  for (const model::Proyecto* p : proyectos)
    for (model::ErrorExportacion& e : p->getErroresExportacion()) errores.push_back(std::move(e));
  std::vector<core::Mensaje> lineas;
  for (const model::ErrorExportacion& e : errores) {
    std::vector<core::Mensaje::Relleno> partes;
    if (const model::ConjuntoMedidaMejora* c = e.registro->conjuntoRegistro())
      partes.emplace_back(core::Mensaje(traducible("El conjunto de medidas de mejora «%s» no devuelve a Tarvo %s"),
                                        {c->nombreEnListados(), e.registro->nombreParaElUsuario()}));
    else
      partes.emplace_back(core::Mensaje(traducible("No se devuelve a Tarvo %s"), {e.registro->nombreParaElUsuario()}));
    if (e.dependeDe)
      partes.emplace_back(core::Mensaje(traducible(", que depende de %s"), {e.dependeDe->nombreParaElUsuario()}));
    if (!e.motivo.empty())
      partes.emplace_back(core::Mensaje(traducible(", que no se puede escribir: %s"), {e.motivo}));
    else if (!e.dependeDe || !e.errores.empty())
      partes.emplace_back(core::Mensaje(traducible(", que no pasa sus comprobaciones")));
    std::string campos;
    for (const auto& [campo, entrada] : e.errores) {
      campos += "; " + (entrada.verbose_name.empty() ? campo : entrada.verbose_name) + ":";
      for (const std::string& m : entrada.error) campos += " " + m;
    }
    partes.emplace_back(std::move(campos));
    std::string palabras;
    for (std::size_t i = 0; i < partes.size(); ++i) palabras += "%s";
    lineas.emplace_back(palabras, std::move(partes));
  }
  return lineas;
}

// The record the hand-back stores: the add-on sets' (as the host holds it for a set the user has not
// changed since the host received it), and, as they were read (their very text), the
// entries of the groups handed back as the host gave them (a whole-building set whose file is away,
// or that the start-up kept as it stands) and those no group claimed: the next start-up finds them as
// the last one did. A set the user deleted has no group any more, and no entry. An entry no group
// claimed is no listed set's, whatever a set is named: it is never replaced.
InformacionSerializada registroConLosDemas(const EstadoComplemento& e, const OperacionesDevolucion& op,
                                           const std::vector<ConjuntoComplemento*>& entregados,
                                           const std::vector<std::pair<ConjuntoComplemento*, const Devuelto*>>& iguales) {
  InformacionSerializada r = op.registro(entregados);
  // A set the user has not changed keeps its entry as the host holds it.
  for (const auto& [conjunto, devuelto] : iguales)
    r.conserva(e.conjuntosDevueltos->entradas, core::toText(conjunto->value(ConjuntoComplemento::nombre)));
  std::vector<std::string> nombres;
  for (const std::string& grupo : e.proyecto->nombresGruposSinLeer()) {
    nombres.push_back(grupo);
    nombres.push_back(tarvo::nombreConjuntoEdificioCompleto(grupo));
  }
  for (const std::string& nombre : nombres)
    if (!r.find(nombre)) r.conserva(e.listadoConjuntosDiccInformacionExtra, nombre);
  for (const std::string& nombre : e.entradasSinConjunto) r.conserva(e.listadoConjuntosDiccInformacionExtra, nombre);
  return r;
}

}  // namespace

void entregarConjunto(ConjuntoComplemento& c) {
  if (c.premium() || !c.tieneProductos()) return c.exportarAInterfazTarvoConjuntosMedidaMejora();
  // The host rates a whole-building set from its file alone: a set whose renovated building is not
  // its measures' (never rated by step 0, or put back to its measures before an edit) is rated as
  // step 0 rates it first, which writes that file.
  if (!c.edificioRehabilitadoAlDia()) {
    c.calificarNormal(estado());
    c.save(estado());
  }
  c.exportarAInterfazTarvoConjuntosEdificioCompleto();
}

OperacionesDevolucion operacionesConjuntos() { return {entregarConjunto, informacionSerializadaDe}; }

std::vector<Value> composicionesQueFaltan(const Value& enVentana, const Value& delProyecto) {
  std::vector<std::string> nombres;
  if (enVentana.isList() || enVentana.isTuple())
    for (const Value& c : enVentana.items()) nombres.push_back(nombreComposicion(c));
  std::vector<Value> faltan;
  if (!(delProyecto.isList() || delProyecto.isTuple())) return faltan;
  for (const Value& c : delProyecto.items())
    if (std::find(nombres.begin(), nombres.end(), nombreComposicion(c)) == nombres.end()) faltan.push_back(c);
  return faltan;
}

std::vector<core::Mensaje> exportarAInterfazTarvo(EstadoComplemento& e, std::string_view fabricante,
                                                  const OperacionesDevolucion& op) {
  if (!e.proyecto) throw core::InternalError("addon::exportarAInterfazTarvo: the state has no project");
  model::Proyecto& proyecto = *e.proyecto;
  tarvo::MainWindow& ventana = tarvo::host().requireMainWindow();
  // The sets' own operations read the state they work in.
  EstadoInstalado instalado(e);

  // --- prepared: nothing of the host changes ---
  // The sets the user has not changed since the host received them go back as the host holds them:
  // their groups, cost rows and entries, whatever the others do (iguales, below).
  // What the sets' exports leave out is noted here, this hand-back's alone.
  const std::vector<model::Proyecto*> proyectos = proyectosDeLaDevolucion(e);
  for (model::Proyecto* p : proyectos) p->set(model::Proyecto::erroresExportacion, Value::makeList());
  // A set that cannot be handed over (its rating refused, its file not written) holds no other set
  // back, nor the close: it is set aside, the host keeping what it holds of it (a set the host never
  // received stays in the add-on alone, unrated), and the user is told why.
  std::vector<std::pair<ConjuntoComplemento*, const Devuelto*>> iguales = sinCambios(e);
  std::vector<ConjuntoComplemento*> entregados;
  std::vector<ConjuntoComplemento*> apartados;
  std::vector<core::Mensaje> noDevueltos;
  for (ConjuntoComplemento* c : e.listadoConjuntosMM) {
    try {
      paraConjunto(*c, traducible("No se ha podido devolver a Tarvo el conjunto de medidas de mejora «%s»: %s"),
                   [&] { op.entregar(*c); });
      entregados.push_back(c);
    } catch (const core::Error& error) {
      apartados.push_back(c);
      const Devuelto* d = devueltoDe(e, c);
      if (d && !comoLoTieneElHost(c, iguales)) iguales.emplace_back(c, d);
      noDevueltos.emplace_back(
          "%s\n%s",
          std::vector<core::Mensaje::Relleno>{
              error.mensaje(),
              core::Mensaje(d ? traducible("Tarvo conserva el conjunto «%s» tal como lo recibió la última vez. El "
                                           "complemento lo tiene sin calificar, y se lo devolverá al cerrarse una vez "
                                           "resuelto lo que lo impide.")
                              : traducible("Tarvo no tiene el conjunto «%s»: sigue en el complemento, sin calificar, "
                                           "mientras Tarvo tenga abierto el proyecto, y se le devolverá al cerrarse el "
                                           "complemento una vez resuelto lo que lo impide."),
                            {nombreDe(*c)})});
    }
  }
  const auto apartado = [&](const ConjuntoComplemento* c) {
    return c && std::find(apartados.begin(), apartados.end(), c) != apartados.end();
  };
  quitarLosQueNoSonDelComplemento(proyecto, e.listadoConjuntosMM);
  const Value enVentana = ventana.get(MemberId::ListadoComposicionesCerramientos);
  const std::vector<Value> faltan =
      composicionesQueFaltan(enVentana, proyecto.tarvo().miembro(model::Tarvo::listadoComposicionesCerramientos));
  const std::string registro = escribirInformacionSerializada(registroConLosDemas(e, op, entregados, iguales));
  guardarInformacionSerializada(proyecto, fabricante, registro);
  proyecto.exportarAAplicacionTarvoInformacionExtra();
  Value grupos = Value::makeList();
  Value filas = Value::makeList();
  const Value filasDelHost = tablaDeCostes(proyecto);
  // The group each set of the list gives the host.
  std::vector<std::pair<ConjuntoComplemento*, Value>> gruposDados;
  const auto comoLoTiene = [&](ConjuntoComplemento* a, const Devuelto& igual) {
    grupos.list().push_back(igual.grupo);
    for (const Value& f : igual.filas.items()) filas.list().push_back(f);
    gruposDados.emplace_back(a, igual.grupo);
  };
  for (model::ConjuntoMedidaMejora* c : enOrden(proyecto, e.listadoConjuntosMM)) {
    ConjuntoComplemento* a = delComplemento(*c, e.listadoConjuntosMM);
    // A set of the list that is itself a set of the project hands itself back.
    if (ConjuntoComplemento* propio = comoConjuntoComplemento(c);
        !a && propio && std::find(e.listadoConjuntosMM.begin(), e.listadoConjuntosMM.end(), propio) !=
                            e.listadoConjuntosMM.end())
      a = propio;
    if (const Devuelto* igual = comoLoTieneElHost(a, iguales)) {
      comoLoTiene(a, *igual);
      continue;
    }
    // What a set set aside left in its building-model set is not for the host.
    if (apartado(a)) continue;
    const std::size_t antes = grupos.list().size();
    paraConjunto(*c, traducible("No se ha podido pasar a Tarvo el conjunto de medidas de mejora «%s»: %s"),
                 [&] { paraElHost(*c, e.listadoConjuntosMM, filasDelHost, grupos, filas); });
    if (a && grupos.list().size() > antes) gruposDados.emplace_back(a, grupos.list()[antes]);
  }
  // A set set aside that the host holds goes back as the host holds it, though it stands for no
  // building-model set of the project.
  for (ConjuntoComplemento* a : apartados)
    if (const Devuelto* igual = comoLoTieneElHost(a, iguales);
        igual && std::none_of(gruposDados.begin(), gruposDados.end(), [a](const auto& g) { return g.first == a; }))
      comoLoTiene(a, *igual);
  // The groups the project could not take in as sets go back as the host gave them.
  proyecto.incluyeGruposSinLeer(grupos.list());
  proyecto.incluyeFilasSinLeer(filas.list());
  proyecto.tarvo().set(model::Tarvo::listadoConjuntosMMUsuario, grupos);
  proyecto.exportarAAplicacionTarvoAnalisisEconomico();
  // The cost rows are those of the sets as the host receives them.
  {
    const Value datos = proyecto.tarvo().miembro(model::Tarvo::datosAnalisis);
    if (datos.isList() && datos.list().size() > 2) datos.list()[2] = filas;
  }
  std::vector<core::Mensaje> dejados = dejadosFuera(proyectos);

  // --- the host: its lists are replaced, never changed in place, and put back on a failure ---
  std::array<Value, kMiembrosCambiados.size()> antes;
  for (std::size_t i = 0; i < antes.size(); ++i) antes[i] = ventana.get(kMiembrosCambiados[i]);
  try {
    if (!faltan.empty()) {
      Value composiciones = Value::makeList(enVentana.isList() || enVentana.isTuple() ? enVentana.items() : core::List());
      const Value nombresAntes = ventana.get(MemberId::ListadoCerramientos);
      Value nombres = Value::makeList(nombresAntes.isList() || nombresAntes.isTuple() ? nombresAntes.items() : core::List());
      for (const Value& c : faltan) {
        composiciones.list().push_back(c);
        nombres.list().push_back(c.object().get("nombre"));
      }
      ventana.set(MemberId::ListadoComposicionesCerramientos, composiciones);
      ventana.set(MemberId::ListadoCerramientos, nombres);
    }
    proyecto.tarvo().actualizarInformacionExtra();
    proyecto.actualizarPanelMMEnAplicacionTarvo();
    proyecto.actualizarPanelAnalisisEconomicoEnAplicacionTarvo();
  } catch (...) {
    for (std::size_t i = 0; i < antes.size(); ++i) {
      try {
        tarvo::host().requireMainWindow().set(kMiembrosCambiados[i], antes[i]);
      } catch (...) {
        // The host refuses its own value back: the first error is the one to report.
      }
    }
    throw;
  }
  InformacionSerializada entradas;
  try {
    entradas = leerInformacionSerializada(registro);
  } catch (const core::FileError&) {
    // The writer's own text: read back, it holds what was written. Without it no entry is kept.
  }
  anotarConjuntosDevueltos(e, gruposDados, std::move(entradas));
  // What the host holds now is what each set is compared with from here on; a set set aside is not
  // what the host holds.
  for (ConjuntoComplemento* c : entregados) c->devuelto();
  e.conjuntosNoDevueltos = std::move(noDevueltos);
  return dejados;
}

namespace {

// The state's sets as the stored record writes them; none while a set cannot be written (one never
// rated has no results to keep).
std::optional<std::string> registroAhora(const EstadoComplemento& e) {
  try {
    return escribirInformacionSerializada(informacionSerializadaDe(e.listadoConjuntosMM));
  } catch (const core::Error&) {
    return std::nullopt;
  }
}

// The host's groups as its window holds them now.
Value gruposAhora() {
  const Value grupos = tarvo::host().requireMainWindow().get(MemberId::ListadoConjuntosMMUsuario);
  return Value::makeList(grupos.isList() || grupos.isTuple() ? grupos.items() : core::List());
}

}  // namespace

void anotarConjuntosDevueltos(EstadoComplemento& e,
                              const std::vector<std::pair<ConjuntoComplemento*, Value>>& grupos,
                              InformacionSerializada entradas) {
  EstadoComplemento::ConjuntosDevueltos d{.registro = registroAhora(e), .grupos = gruposAhora(), .conjuntos = {},
                                          .entradas = std::move(entradas),
                                          .conservados = e.proyecto ? e.proyecto->nombresGruposSinLeer()
                                                                    : std::vector<std::string>()};
  const Value tabla = e.proyecto ? tablaDeCostes(*e.proyecto) : Value();
  for (const auto& [c, grupo] : grupos)
    d.conjuntos.push_back({orm::Store::instance().held(*c), huellaDe(*c), grupo, filasDelGrupo(tabla, grupo)});
  e.conjuntosDevueltos = std::move(d);
}

void anotarConjuntosDevueltos(EstadoComplemento& e) {
  std::vector<std::pair<ConjuntoComplemento*, Value>> grupos;
  // A set the start-up rated again is not what the host holds: the host keeps the old building.
  for (ConjuntoComplemento* c : e.listadoConjuntosMM)
    if (!c->noCoincidiaConElProyecto()) grupos.emplace_back(c, c->value(ConjuntoComplemento::conjuntoTarvo));
  anotarConjuntosDevueltos(e, grupos, e.listadoConjuntosDiccInformacionExtra);
}

namespace {

// Whether the state lists the very sets the host last received, each by identity: a set deleted and
// defined again under its name, with the same measures, writes the same record and leaves the host's
// groups as they were, but it is another set, which the host does not hold.
bool losMismosConjuntos(const EstadoComplemento& e) {
  const orm::Store& almacen = orm::Store::instance();
  const std::vector<Devuelto>& devueltos = e.conjuntosDevueltos->conjuntos;
  if (devueltos.size() != e.listadoConjuntosMM.size()) return false;
  return std::all_of(e.listadoConjuntosMM.begin(), e.listadoConjuntosMM.end(), [&](const ConjuntoComplemento* c) {
    return std::any_of(devueltos.begin(), devueltos.end(),
                       [&](const Devuelto& d) { return d.conjunto.record == c && almacen.holds(d.conjunto); });
  });
}

}  // namespace

void releerCostesDelHost(EstadoComplemento& e) {
  const Value datos = tarvo::host().requireMainWindow().panel(tarvo::PanelId::AnalisisEconomico).cogerDatos();
  Value tabla;
  try {
    tabla = filasCostesTarvo(datos);
  } catch (const core::FileError&) {
    // Economic data without its cost rows: what the start-up read stands.
    return;
  }
  e.listadoConjuntosMMCostesTarvo = datos;
  if (!e.conjuntosDevueltos) return;
  for (const auto& igual : sinCambios(e)) {
    ConjuntoComplemento* c = igual.first;
    const Devuelto* devuelto = igual.second;
    // The rows the host holds of the set now are those a hand-back gives it back.
    Devuelto& d = *std::find_if(e.conjuntosDevueltos->conjuntos.begin(), e.conjuntosDevueltos->conjuntos.end(),
                                [devuelto](const Devuelto& x) { return &x == devuelto; });
    d.filas = filasDelGrupo(tabla, d.grupo);
    if (c->premium() || !esGrupoEdificioCompleto(d.grupo)) continue;
    const std::string nombre = tarvo::nombreDelGrupo(d.grupo);
    const bool porNombreDeConjunto = !e.proyecto || e.proyecto->gruposDelMismoConjunto(nombre).size() <= 1;
    try {
      if (const std::optional<CostesFila> fila = filaDelGrupo(tabla, Value(nombre), porNombreDeConjunto))
        c->tomarFilaDelHost(*fila);
    } catch (const core::FileError&) {
      // A row that cannot be read leaves the set priced as it was.
    }
  }
}

std::vector<core::Mensaje> devolverSiHayCambios(EstadoComplemento& e, std::string_view fabricante) {
  const std::vector<std::string> conservados = e.proyecto ? e.proyecto->nombresGruposSinLeer() : std::vector<std::string>();
  if (e.conjuntosDevueltos && e.conjuntosDevueltos->registro && registroAhora(e) == e.conjuntosDevueltos->registro &&
      gruposAhora() == e.conjuntosDevueltos->grupos && losMismosConjuntos(e) &&
      conservados == e.conjuntosDevueltos->conservados) {
    e.conjuntosNoDevueltos.clear();
    return {};
  }
  return exportarAInterfazTarvo(e, fabricante);
}

core::Mensaje avisoConjuntosNoDevueltos(const EstadoComplemento& e) {
  std::string palabras;
  std::vector<core::Mensaje::Relleno> lineas;
  for (const core::Mensaje& m : e.conjuntosNoDevueltos) {
    palabras += palabras.empty() ? "%s" : "\n\n%s";
    lineas.emplace_back(m);
  }
  return {palabras, std::move(lineas)};
}

core::Mensaje avisoConjuntosSinCalificar(const EstadoComplemento& e) {
  std::string palabras;
  std::vector<core::Mensaje::Relleno> lineas;
  for (const ConjuntoComplemento* c : e.listadoConjuntosMM) {
    if (c->premium()) continue;
    const std::optional<std::string> motivo = model::conjuntos::porQueTarvoNoCalificaElMejorado(*c);
    if (!motivo) continue;
    palabras += palabras.empty() ? "%s" : "\n\n%s";
    lineas.emplace_back(core::Mensaje(
        traducible("Tarvo tiene el conjunto de medidas de mejora «%s» sin calificar: no puede calificar su edificio "
                   "mejorado (%s). Cambie sus medidas, o el proyecto en Tarvo, para que se pueda calificar."),
        {nombreDe(*c), *motivo}));
  }
  return {palabras, std::move(lineas)};
}

core::Mensaje avisoDejadosFuera(const std::vector<core::Mensaje>& dejados) {
  if (dejados.empty()) return {};
  std::string palabras;
  std::vector<core::Mensaje::Relleno> lineas;
  for (const core::Mensaje& linea : dejados) {
    palabras += "  %s\n";
    lineas.emplace_back(linea);
  }
  return {dejados.size() == 1
              ? traducible("La devolución a Tarvo deja fuera %s registro que no pasa su comprobación:\n%s")
              : traducible("La devolución a Tarvo deja fuera %s registros que no pasan su comprobación:\n%s"),
          {std::to_string(dejados.size()), core::Mensaje(palabras, std::move(lineas))}};
}

}  // namespace addon
