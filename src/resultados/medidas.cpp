// A set's measures as plain structs, with the maker's solutions and the products chosen.
#include "resultados/medidas.hpp"

#include <algorithm>

#include "addon/conjuntos_complemento.hpp"
#include "addon/medidas_fabricante.hpp"
#include "addon/productos.hpp"
#include "model/proyecto/medidas.hpp"

namespace resultados {
namespace {

using addon::MedidaFabricante;
using model::MedidaMejora;

// Three members filled by position, in the order `ProductoElegido` declares them. The insulation,
// board and finish of a solution all go through here.
ProductoElegido producto(const addon::ProductoComun& p) { return {p.nombre, p.memoria, p.imagen}; }

// Each chosen product comes as a pointer and is tested before its figures are read: an orientation
// with a glass and no frame gives `vidrio` filled and `marco` none. The airtightness is passed on
// as the stored value, with no default put in its place.
HuecoElegido huecoElegido(const MedidaFabricante& m, addon::Orientacion o) {
  HuecoElegido h;
  h.orientacion = std::string(orm::choiceText(o));
  if (const addon::ProductoVidrio* v = m.vidrioElegido(o)) h.vidrio = VidrioElegido{v->nombre, v->U, v->FS};
  if (const addon::ProductoMarco* p = m.marcoElegido(o)) h.marco = MarcoElegido{p->nombre, p->U};
  h.estanqueidad = m.value(*MedidaFabricante::seleccion(o).estanqueidad);
  return h;
}

// An insulation measure returns before any opening is read, so its `orientaciones` stays empty and
// its `todas` keeps no glass or frame. A window measure leaves `nombreFinal`, `aislante`, `placa`
// and `acabado` empty in the same way.
SolucionFabricante solucion(const MedidaFabricante& m) {
  SolucionFabricante s;
  s.aislamiento = m.esAislamiento();
  // As stored, a text outside the set too.
  s.tipoSolucion = orm::ValueAs<std::string>::from(m.value(MedidaFabricante::tipoSolucion)).value_or(std::string());
  s.descripcion = m.getOr(MedidaFabricante::descripcion, std::string());
  s.imagen = m.getOr(MedidaFabricante::imagen, std::string());
  s.ventajas = m.textosVentajas();
  if (s.aislamiento) {
    s.nombreFinal = m.getOr(MedidaFabricante::nombreMMFinal, std::string());
    // `AislamientoElegido` derives from `ProductoElegido`, so the first value in the braces fills
    // the base, then come thickness and conductivity in the order they are declared.
    if (const addon::Producto* p = m.aislamientoElegido())
      s.aislante = AislamientoElegido{producto(*p), p->espesor, p->conductividad};
    if (const addon::ProductoPlaca* p = m.placaElegida()) s.placa = producto(*p);
    if (const addon::ProductoAcabado* p = m.acabadoElegido()) s.acabado = producto(*p);
    return s;
  }
  // The last of the stored orientations is the choice for all of them.
  s.todas = huecoElegido(m, addon::Orientacion::Todas);
  // `Todas` is skipped because it already stands apart in `todas`; without the test it would be
  // listed twice.
  for (const addon::Orientacion o : addon::kOrientaciones)
    if (o != addon::Orientacion::Todas) s.orientaciones.push_back(huecoElegido(m, o));
  return s;
}

}  // namespace

// The kind comes from the caller, which knows the list the measure was in; nothing here checks it
// against the measure. A missing name becomes an empty text, while missing costs stay none and so
// differ from a cost of zero.
VistaMedida vistaMedida(const MedidaMejora& medida, TipoMedida tipo) {
  VistaMedida v;
  v.tipo = tipo;
  v.clase = medida.className();
  v.nombre = medida.getOr(MedidaMejora::nombre, std::string());
  v.inversion = medida.get(MedidaMejora::inversion);
  v.vidaUtil = medida.get(MedidaMejora::vidaUtil);
  v.costeMantenimiento = medida.get(MedidaMejora::costeMantenimiento);
  if (const MedidaFabricante* f = addon::comoMedidaFabricante(&medida)) v.fabricante = solucion(*f);
  return v;
}

std::vector<VistaMedida> medidasDe(const model::ConjuntoMedidaMejora& conjunto) {
  std::vector<VistaMedida> r;
  // Generic, so that it takes whatever list type the two kinds of set return. The order of the
  // calls below is the order of the result.
  const auto anade = [&r](const auto& lista, TipoMedida tipo) {
    for (const MedidaMejora* m : lista) r.push_back(vistaMedida(*m, tipo));
  };
  // An add-on set answers from its own lists and returns here, so the model's lists are not
  // appended to them.
  if (const addon::ConjuntoComplemento* c = addon::comoConjuntoComplemento(&conjunto)) {
    anade(c->medidasConjuntoAislamiento(), TipoMedida::Aislamiento);
    anade(c->medidasConjuntoHuecos(), TipoMedida::Huecos);
    anade(c->medidasConjuntoPT(), TipoMedida::PuentesTermicos);
    anade(c->medidasConjuntoInstalaciones(), TipoMedida::Instalaciones);
    return r;
  }
  anade(conjunto.listado_medidasMejora_aislamiento(), TipoMedida::Aislamiento);
  anade(conjunto.listado_medidasMejora_Hueco(), TipoMedida::Huecos);
  anade(conjunto.listado_medidasMejora_PT(), TipoMedida::PuentesTermicos);
  anade(conjunto.listado_medidasMejora_instalaciones(), TipoMedida::Instalaciones);
  return r;
}

bool hayMedidasFabricante(const model::ConjuntoMedidaMejora& conjunto) {
  if (const addon::ConjuntoComplemento* c = addon::comoConjuntoComplemento(&conjunto)) return c->tieneProductos();
  // The relation is read only when the set holds it; a set that does not has no maker's measure to
  // find.
  if (!conjunto.holds(model::ConjuntoMedidaMejora::medidas)) return false;
  const auto medidas = conjunto.related(model::ConjuntoMedidaMejora::medidas);
  return std::any_of(medidas.begin(), medidas.end(),
                     [](const MedidaMejora* m) { return addon::esMedidaFabricante(m); });
}

}  // namespace resultados
