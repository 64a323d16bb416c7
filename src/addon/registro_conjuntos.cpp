// The stored record of the add-on's sets, made from the sets.
#include "addon/registro_conjuntos.hpp"

#include <memory>
#include <string>

#include "addon/busqueda_catalogo.hpp"
#include "addon/medidas_fabricante.hpp"
#include "core/errors.hpp"
#include "model/conjuntos/cambios.hpp"
#include "model/conjuntos/conjuntos.hpp"
#include "model/envolvente/cerramiento.hpp"
#include "model/envolvente/huecos.hpp"
#include "tarvo/grupo_medidas.hpp"

namespace addon {
namespace {

using core::Value;
using model::MedidaMejora;
using M = MedidaFabricante;

CostesGuardados costesDe(const MedidaMejora& m) {
  // As the measure holds them: a whole number stays whole in the record.
  const auto numero = [&](const MedidaMejora::H::Real& h) {
    const Value v = m.value(h);
    return v.isInt() || v.isReal() ? v : Value();
  };
  return {numero(MedidaMejora::vidaUtil), numero(MedidaMejora::inversion), numero(MedidaMejora::costeMantenimiento)};
}

template <class R>
std::optional<ProductoGuardado> productoDe(const R* r) {
  if (!r) return std::nullopt;
  return guardado(*r);
}

// The names of the measure's elements, in its order, each the name of the element of the set's
// project it stands for (its counterpart, as what the set changes pairs them); none when it holds
// no list.
template <class E>
std::optional<std::vector<std::string>> nombresElementos(const M& m, const orm::RefList<E, M>& h,
                                                         const model::conjuntos::CambiosConjunto& cambios) {
  if (m.value(h).isNull()) return std::nullopt;
  std::vector<std::string> nombres;
  for (const E* e : m.get(h)) {
    const auto* entrada = cambios.de(*e);
    const Value nombre = (entrada ? *entrada->elemento : *e).value(model::RegistroModelo::nombre);
    nombres.push_back(nombre.isNull() ? std::string() : core::toText(nombre));
  }
  return nombres;
}

MedidaAislamientoGuardada aislamientoDe(const M& m, const model::conjuntos::CambiosConjunto& cambios) {
  MedidaAislamientoGuardada g;
  g.tipoSolucion = m.value(M::tipoSolucion);
  g.productoSeleccionado = productoDe(m.aislamientoElegido());
  g.acabadoSeleccionado = productoDe(m.acabadoElegido());
  g.placaSeleccionado = productoDe(m.placaElegida());
  g.ID = Value(m.id());
  g.costes = costesDe(m);
  g.elementos = nombresElementos(m, M::elementos, cambios);
  return g;
}

// A maker's window measure with what it chose; a model's with its costs alone.
MedidaHuecoGuardada huecoDe(const MedidaMejora& medida, const model::conjuntos::CambiosConjunto& cambios) {
  MedidaHuecoGuardada g;
  g.costes = costesDe(medida);
  const M* f = comoMedidaFabricante(&medida);
  if (!f) return g;
  const M& m = *f;
  g.tipoSolucion = m.value(M::tipoSolucion);
  for (const Orientacion o : kOrientaciones) {
    SeleccionOrientacionGuardada& s = g.orientaciones[indiceOrientacion(o)];
    s.vidrio = productoDe(m.vidrioElegido(o));
    s.marco = productoDe(m.marcoElegido(o));
    // As the measure holds it (a stored value that is no text comes back as it went), and not
    // written when it tests false (none, zero, the empty text).
    const Value estanqueidad = m.value(*M::seleccion(o).estanqueidad);
    if (estanqueidad.truthy()) s.estanqueidad = estanqueidad;
  }
  g.elementos = nombresElementos(m, M::elementosHuecos, cambios).value_or(std::vector<std::string>{});
  return g;
}

// The thermal-bridge list of the set's improved building: item 2 of the envelope arrays of the
// building its rated host group leaves (`datosNuevoEdificio`). A set with thermal-bridge measures
// is rated before its record is written; a group without that building or list is the host's data
// at fault.
Value puentesDe(const ConjuntoComplemento& c) {
  namespace g = tarvo::atributosGrupo;
  const Value edificio = model::conjuntos::edificioMejorado(c);
  const Value envolvente = edificio.isObject() && edificio.object().has(g::kDatosEnvolvente)
                               ? edificio.object().get(g::kDatosEnvolvente)
                               : Value();
  if (!(envolvente.isList() || envolvente.isTuple()) || envolvente.items().size() < 3)
    throw core::FileError("El edificio mejorado " + model::conjuntos::delConjunto(c) +
                          " no tiene su lista de puentes térmicos");
  return envolvente.items()[2];
}

}  // namespace

InformacionSerializada informacionSerializadaDe(const std::vector<ConjuntoComplemento*>& conjuntos) {
  InformacionSerializada info;
  for (const ConjuntoComplemento* c : conjuntos) {
    if (!c) throw core::InternalError("addon::informacionSerializadaDe: a null set in the list");
    ConjuntoGuardado g;
    g.esPremium = c->premium();
    // A set the host rated and could not rate (its improved building lacks a datum the host needs)
    // has no results to keep: its entry goes without them, as the host's group goes without a rating.
    if (c->premium() || !model::conjuntos::porQueTarvoNoCalificaElMejorado(*c)) {
      const ResultadosConjunto r = c->resultadosConjunto();
      g.emisiones = r.emisiones;
      g.ddaBrutaCal = r.ddaBrutaCal;
      g.ddaBrutaRef = r.ddaBrutaRef;
    }
    GrupoMedidasGuardado grupo;
    const std::shared_ptr<const model::conjuntos::CambiosConjunto> cambios = c->cambios();
    for (const MedidaMejora* m : c->medidasConjuntoAislamiento())
      if (const M* f = comoMedidaFabricante(m)) grupo.medidasAislamiento.push_back(aislamientoDe(*f, *cambios));
    for (const MedidaMejora* m : c->medidasConjuntoHuecos()) grupo.medidasHueco.push_back(huecoDe(*m, *cambios));
    const std::vector<MedidaMejora*> instalaciones = c->medidasConjuntoInstalaciones();
    if (!instalaciones.empty()) {
      const MedidaMejora& ultima = *instalaciones.back();
      // The record keeps the host installation arrays, item 1 of the measure's host record ("", the
      // arrays, true); the writer puts them back in that form.
      const Value registro = ultima.value(MedidaMejora::datosOriginalTarvo);
      const bool enRegistro = (registro.isList() || registro.isTuple()) && registro.items().size() == 3;
      grupo.medidaInstalacion = MedidaInstalacionGuardada{enRegistro ? registro.items()[1] : registro, costesDe(ultima)};
    }
    for (const MedidaMejora* m : c->medidasConjuntoPT())
      grupo.medidasPT.push_back(MedidaPTGuardada{m->value(MedidaMejora::datosOriginalTarvo), puentesDe(*c), costesDe(*m)});
    if (!grupo.vacio()) g.listadoMedidas.push_back(std::move(grupo));
    info.put(core::toText(c->value(ConjuntoComplemento::nombre)), std::move(g));
  }
  return info;
}

}  // namespace addon
