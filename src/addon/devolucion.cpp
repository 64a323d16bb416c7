// The return of the add-on's sets to the host.
#include "addon/devolucion.hpp"

#include <algorithm>
#include <array>
#include <exception>
#include <optional>
#include <string>

#include "addon/busqueda_catalogo.hpp"
#include "addon/conjuntos_complemento.hpp"
#include "addon/medidas_fabricante.hpp"
#include "core/errors.hpp"
#include "model/proyecto/medidas.hpp"
#include "model/proyecto/proyecto.hpp"
#include "model/proyecto/tarvo.hpp"
#include "tarvo/host.hpp"

namespace addon {
namespace {

using core::Value;
using tarvo::MemberId;

// The catalogue record a measure member holds, or null.
template <class R>
const R* registroDe(const Value& v) {
  return v.isRecord() ? dynamic_cast<const R*>(v.record()) : nullptr;
}

template <class R>
std::optional<ProductoGuardado> productoGuardado(const Value& v) {
  const R* r = registroDe<R>(v);
  if (!r) return std::nullopt;
  return guardado(*r);
}

CostesGuardados costes(const model::MedidaMejora& m) {
  return {m.get(model::MedidaMejora::vidaUtil), m.get(model::MedidaMejora::inversion),
          m.get(model::MedidaMejora::costeMantenimiento)};
}

MedidaAislamientoGuardada aislamiento(const MedidaFabricante& m) {
  return {.tipoSolucion = m.value(MedidaFabricante::tipoSolucion),
          .productoSeleccionado = productoGuardado<Producto>(m.value(MedidaFabricante::productoSeleccionado)),
          .acabadoSeleccionado = productoGuardado<ProductoAcabado>(m.value(MedidaFabricante::acabadoSeleccionado)),
          .placaSeleccionado = productoGuardado<ProductoPlaca>(m.value(MedidaFabricante::placaSeleccionado)),
          .ID = Value(m.id()),
          .costes = costes(m),
          .elementos = std::nullopt};
}

MedidaHuecoGuardada hueco(const model::MedidaMejora& m) {
  MedidaHuecoGuardada g;
  if (const auto* f = dynamic_cast<const MedidaFabricante*>(&m)) g.tipoSolucion = f->value(MedidaFabricante::tipoSolucion);
  g.costes = costes(m);
  return g;
}

// The host installation arrays of an installation measure's record ("", the arrays, true).
Value instalacionesDe(const model::MedidaMejora& m) {
  const Value registro = m.value(model::MedidaMejora::datosOriginalTarvo);
  if ((registro.isList() || registro.isTuple()) && registro.items().size() == 3) return registro.items()[1];
  return registro;
}

// The thermal-bridge list of the set's project (item 2 of its envelope arrays); an empty list when
// it has none.
Value puentesDe(const ConjuntoComplemento& c) {
  const Value proyecto = c.value(model::ConjuntoMedidaMejora::proyecto);
  if (!proyecto.isRecord()) return Value::makeList();
  const auto* p = dynamic_cast<const model::Proyecto*>(proyecto.record());
  if (!p) return Value::makeList();
  const Value envolvente = p->tarvo().miembro(model::Tarvo::datosEnvolvente);
  if ((envolvente.isList() || envolvente.isTuple()) && envolvente.items().size() > 2) return envolvente.items()[2];
  return Value::makeList();
}

std::string nombreDe(const model::ConjuntoMedidaMejora& c) {
  const Value n = c.value(model::ConjuntoMedidaMejora::nombre);
  return n.isText() || n.isBytes() ? core::hostText(n) : std::string();
}

// Runs one step of a set; a failure comes back as an error of its kind that names the set.
template <class F>
void paraConjunto(const model::ConjuntoMedidaMejora& c, const char* que, F&& paso) {
  try {
    paso();
  } catch (const core::Error& error) {
    const std::string mensaje = "No se ha podido " + std::string(que) + " el conjunto de medidas de mejora «" +
                                nombreDe(c) + "»: " + error.what();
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

}  // namespace

void entregarConjunto(ConjuntoComplemento& c) {
  if (c.premium() || !c.tieneProductos())
    c.exportarAInterfazTarvoConjuntosMedidaMejora();
  else
    c.exportarAInterfazTarvoConjuntosEdificioCompleto();
}

ConjuntoGuardado conjuntoGuardado(const ConjuntoComplemento& c) {
  ConjuntoGuardado g;
  g.esPremium = c.premium();
  const ResultadosConjunto r = c.resultadosConjunto();
  g.emisiones = r.emisiones;
  g.ddaBrutaCal = r.ddaBrutaCal;
  g.ddaBrutaRef = r.ddaBrutaRef;
  GrupoMedidasGuardado grupo;
  // Only the maker's insulation measures: the model's own have no product to find again.
  for (const model::MedidaMejora* m : c.medidasConjuntoAislamiento())
    if (const auto* f = dynamic_cast<const MedidaFabricante*>(m)) grupo.medidasAislamiento.push_back(aislamiento(*f));
  for (const model::MedidaMejora* m : c.medidasConjuntoHuecos()) grupo.medidasHueco.push_back(hueco(*m));
  const std::vector<model::MedidaMejora*> instalaciones = c.medidasConjuntoInstalaciones();
  if (!instalaciones.empty())
    grupo.medidaInstalacion =
        MedidaInstalacionGuardada{.datosInstalaciones = instalacionesDe(*instalaciones.back()),
                                  .costes = costes(*instalaciones.back())};
  for (const model::MedidaMejora* m : c.medidasConjuntoPT())
    grupo.medidasPT.push_back(MedidaPTGuardada{
        .pt = m->value(model::MedidaMejora::datosOriginalTarvo), .puentes = puentesDe(c), .costes = costes(*m)});
  if (!grupo.vacio()) g.listadoMedidas.push_back(std::move(grupo));
  return g;
}

InformacionSerializada informacionDeConjuntos(const std::vector<ConjuntoComplemento*>& conjuntos) {
  InformacionSerializada info;
  for (const ConjuntoComplemento* c : conjuntos)
    paraConjunto(*c, "guardar", [&] { info.put(nombreDe(*c), conjuntoGuardado(*c)); });
  return info;
}

OperacionesDevolucion operacionesConjuntos() { return {entregarConjunto, conjuntoGuardado}; }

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

void exportarAInterfazTarvo(EstadoComplemento& e, std::string_view fabricante, const OperacionesDevolucion& op) {
  if (!e.proyecto) throw core::InternalError("addon::exportarAInterfazTarvo: the state has no project");
  model::Proyecto& proyecto = *e.proyecto;
  tarvo::MainWindow& ventana = tarvo::host().requireMainWindow();
  // The sets' own operations read the state they work in.
  EstadoInstalado instalado(e);

  // --- prepared: nothing of the host changes ---
  for (ConjuntoComplemento* c : e.listadoConjuntosMM)
    paraConjunto(*c, "devolver a Tarvo", [&] { op.entregar(*c); });
  const Value enVentana = ventana.get(MemberId::ListadoComposicionesCerramientos);
  const std::vector<Value> faltan =
      composicionesQueFaltan(enVentana, proyecto.tarvo().miembro(model::Tarvo::listadoComposicionesCerramientos));
  InformacionSerializada info;
  for (const ConjuntoComplemento* c : e.listadoConjuntosMM)
    paraConjunto(*c, "guardar", [&] { info.put(nombreDe(*c), op.guardado(*c)); });
  guardarInformacionSerializada(proyecto, fabricante, escribirInformacionSerializada(info));
  proyecto.exportarAAplicacionTarvoInformacionExtra();
  Value grupos = Value::makeList();
  for (model::ConjuntoMedidaMejora* c : proyecto.related(model::Proyecto::conjuntos))
    paraConjunto(*c, "pasar a Tarvo", [&] { grupos.list().push_back(c->exportarAAplicacionTarvo()); });
  proyecto.tarvo().set(model::Tarvo::listadoConjuntosMMUsuario, grupos);
  proyecto.exportarAAplicacionTarvoAnalisisEconomico();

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
}

}  // namespace addon
