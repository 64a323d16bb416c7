// What the add-on's start-up left, and its hand-back run on the host's open project and what it leaves.
#include "resultados/complemento.hpp"

#include "addon/arranque.hpp"
#include "addon/conjuntos_complemento.hpp"
#include "addon/devolucion.hpp"
#include "addon/estado.hpp"
#include "resultados/texto.hpp"
#include "tarvo/grupo_medidas.hpp"
#include "tarvo/host.hpp"

namespace resultados {

using core::Value;
namespace g = tarvo::atributosGrupo;

namespace {

// The host's groups by name, in order.
std::vector<std::string> nombresDeGrupos(const Value& grupos) {
  // The result has one entry per group in the host's list, so its size is also the number of
  // groups. A group that is no object or has no name still takes its place, under a placeholder
  // text.
  std::vector<std::string> r;
  if (!grupos.isList()) return r;
  for (const Value& grupo : grupos.list())
    r.push_back(grupo.isObject() && grupo.object().has(g::kNombre) ? valorHost(grupo.object().get(g::kNombre))
                                                                   : "(sin nombre)");
  return r;
}

}  // namespace

ArranqueComplemento vistaArranque(addon::EstadoComplemento& estado, const addon::PreciosEnergiaArranque& precios) {
  // Nothing below names this object; it is held for its lifetime, from before the first set is
  // read until the view has been filled. Keep it as the first declaration.
  addon::EstadoInstalado instalado(estado);
  ArranqueComplemento a;
  a.preciosEnergia = precios.estanPreciosEnergia;
  a.avisoPrecios = precios.mensajeAvisoPreciosEnergia;
  a.conjuntosValidos = estado.conjuntosValidos;
  // Of the result that resultadoVacio gives, just the class is kept.
  for (const addon::ConjuntoComplemento* c : estado.listadoConjuntosMM)
    a.conjuntos.push_back({c->value(model::ConjuntoMedidaMejora::nombre), resultadoVacio(*c).clase, medidasDe(*c)});
  return a;
}

DevolucionComplemento devuelveComplemento(addon::EstadoComplemento& estado, std::string_view fabricante) {
  addon::EstadoInstalado instalado(estado);
  tarvo::MainWindow& ventana = *tarvo::host().mainWindow();
  DevolucionComplemento d;
  // These three readings must stay ahead of the export and their counterparts behind it. Taken on
  // the same side, the before and after figures would describe one state and show no change.
  d.gruposAntes = nombresDeGrupos(ventana.get(tarvo::MemberId::ListadoConjuntosMMUsuario));
  d.composicionesAntes = ventana.get(tarvo::MemberId::ListadoComposicionesCerramientos).list().size();
  d.filasCostesAntes = ventana.panel(tarvo::PanelId::CosteMedidas).cogerDatos().list().size();
  d.dejadosFuera = addon::exportarAInterfazTarvo(estado, fabricante);
  const Value dicc = ventana.get(tarvo::MemberId::DiccInformacionExtra);
  // The dictionary is read after the export, so the record shown is what the hand-back left there.
  // The key is a bytes Value built from the maker word, not a text one.
  d.registro = valorHost(dicc.dict().at(Value::bytes(std::string(fabricante))));
  d.gruposDespues = nombresDeGrupos(ventana.get(tarvo::MemberId::ListadoConjuntosMMUsuario));
  d.composicionesDespues = ventana.get(tarvo::MemberId::ListadoComposicionesCerramientos).list().size();
  d.filasCostesDespues = ventana.panel(tarvo::PanelId::CosteMedidas).cogerDatos().list().size();
  return d;
}

}  // namespace resultados
