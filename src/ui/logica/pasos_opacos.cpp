// The opaque elements' steps and step 1: their orders, notices, window sequences and measure work.
#include "ui/logica/pasos_opacos.hpp"

#include <algorithm>

#include "addon/conjuntos_complemento.hpp"
#include "addon/proyecto_complemento.hpp"
#include "addon/traduccion.hpp"
#include "catalog/seleccion.hpp"
#include "core/errors.hpp"
#include "model/proyecto/medidas.hpp"
#include "ui/logica/huecos.hpp"
#include "ui/logica/panel_opaco.hpp"

namespace ui {
namespace {

using A = AccionVentana;
using addon::MedidaFabricante;
using model::MedidaMejora;

using addon::TipoSolucion;

// Row order is the walk order: siguienteSolucion returns the first pending row. Both lining types
// share one check box, so casilla maps them to the same value and crossing off either one clears
// that box for both.
struct FilaSolucionFachada {
  TipoSolucion solucion;
  CasillaFachada casilla;
};
// In the order the solutions are defined.
constexpr std::array<FilaSolucionFachada, 5> kSolucionesFachada{{
    {TipoSolucion::TrasdosadoInteriorDirecto, CasillaFachada::TrasdosadoInterior},
    {TipoSolucion::TrasdosadoInteriorAutoportante, CasillaFachada::TrasdosadoInterior},
    {TipoSolucion::RellenoCamara, CasillaFachada::RellenoCamara},
    {TipoSolucion::FachadaVentilada, CasillaFachada::FachadaVentilada},
    {TipoSolucion::Sate, CasillaFachada::Sate},
}};

// Whether Continue may define the solution with what was read.
bool pendiente(const EleccionFachada& e, TipoSolucion s) {
  // A lining needs its check box and its kind together. With the box, both kinds and Sate ticked,
  // the walk gives the direct lining; tachar then clears trasdosadoInterior, so the
  // self-supporting row fails here although its kind is still set, and Sate comes next. A type
  // that is not a facade solution is never pending.
  switch (s) {
    case TipoSolucion::TrasdosadoInteriorDirecto:
      return e.trasdosadoInterior && e.trasdosadoDirecto;
    case TipoSolucion::TrasdosadoInteriorAutoportante:
      return e.trasdosadoInterior && e.trasdosadoAutoportante;
    case TipoSolucion::RellenoCamara:
      return e.rellenoCamara;
    case TipoSolucion::FachadaVentilada:
      return e.fachadaVentilada;
    case TipoSolucion::Sate:
      return e.sate;
    default:
      return false;
  }
}

}  // namespace

// The catalogue's insulation list for this measure decides: one entry is enough for no message. A
// measure without a solution name still gets its message, with an empty second argument.
std::optional<core::Mensaje> porQueNoHayMedida(const MedidaFabricante& medida) {
  if (!catalog::getListadoAislamientos(&medida).empty()) return std::nullopt;
  return core::Mensaje(kSinAislamientoEnCatalogo,
                       {medida.nombreEnLaPagina(), medida.getOr(MedidaMejora::nombre, std::string())});
}

// Returns text already translated, ready to show, whereas porQueNoHayMedida hands back a message
// its caller still has to translate.
std::string avisoSinSolucion(std::string_view tipoSolucion) {
  return addon::traducir(
      core::Mensaje(addon::traducible("El catálogo no tiene ninguna solución del tipo «%s»"), {tipoSolucion}));
}

// The number in each pair counts parents up from the frame that ends, 0 being the frame itself.
// SalidaResuelta looks up every target before running any action, so the 2 still finds the main
// tab after frames 0 and 1 are destroyed.
Secuencia secuenciaFinPaso1() { return {{A::Destruir, 0}, {A::Destruir, 1}, {A::CargarStartflow, 2}}; }

Secuencia secuenciaCerrarPaso1() { return {{A::CargarStartflow, 2}, {A::Destruir, 0}, {A::Destruir, 1}}; }

// When adding, step 1 lies between this frame and the old step 0, so the chain is one link longer:
// frames 0, 1 and 2 go and the tab is at 3. When editing, the old step 0 is at 1 and the tab at 2.
Secuencia secuenciaCancelarPaso2(bool creandoMedida) {
  if (creandoMedida) return {{A::CargarStartflow, 3}, {A::Destruir, 0}, {A::Destruir, 1}, {A::Destruir, 2}};
  return {{A::CargarStartflow, 2}, {A::Destruir, 0}, {A::Destruir, 1}};
}

Secuencia secuenciaFinFachada(bool creandoMedida) {
  if (creandoMedida) return {{A::Destruir, 0}, {A::SiguienteElemento, 1}};
  return {{A::CargarStartflow, 2}, {A::Destruir, 0}, {A::Destruir, 1}};
}

Secuencia secuenciaContinuarPaso3(PasoOpaco paso, bool creandoMedida) {
  // The step-2 frames between this one and what walks the kinds: none over the facade step (it
  // walks its solutions itself), the roof or floor step over step 1.
  if (creandoMedida) {
    // Here 1 is the facade step itself, which must survive because it holds the solutions still to
    // define.
    if (paso == PasoOpaco::Fachada) return {{A::Destruir, 0}, {A::SiguienteElemento, 1}};
    // The roof or floor step at 1 has nothing more to walk and goes too, which leaves step 1, at
    // 2, to go on.
    return {{A::Destruir, 0}, {A::Destruir, 1}, {A::SiguienteElemento, 2}};
  }
  // Editing a floor opens step 3 directly over step 0, so there is one frame fewer to destroy than
  // for a facade or roof.
  if (paso == PasoOpaco::Suelo) return {{A::CargarStartflow, 2}, {A::Destruir, 0}, {A::Destruir, 1}};
  return {{A::CargarStartflow, 3}, {A::Destruir, 0}, {A::Destruir, 1}, {A::Destruir, 2}};
}

// Marks and kinds are paired by index: {false, true, false, true} gives Cubiertas. The marks are
// not changed here, so a caller must clear a finished kind or it will get the same one again.
std::optional<ElementoPaso1> siguienteElemento(const MarcasPaso1& marcas) {
  for (std::size_t i = 0; i < kElementosPaso1.size(); ++i)
    if (marcas[i]) return kElementosPaso1[i];
  return std::nullopt;
}

std::optional<CasillaFachada> casilla(TipoSolucion solucion) {
  for (const FilaSolucionFachada& f : kSolucionesFachada)
    if (f.solucion == solucion) return f.casilla;
  return std::nullopt;
}

// A lining kind chosen without its check box counts as nothing ticked. When no notice is returned,
// siguienteSolucion is sure to find a solution in the same choice.
std::optional<std::string_view> avisoFachada(const EleccionFachada& e) {
  if (!e.trasdosadoInterior && !e.rellenoCamara && !e.fachadaVentilada && !e.sate) return kDebeSeleccionarFachada;
  if (e.trasdosadoInterior && !e.trasdosadoDirecto && !e.trasdosadoAutoportante) return kDebeSeleccionarTrasdosado;
  return std::nullopt;
}

// Reads the choice without changing it; the walk advances only when tachar is called between two
// calls.
std::optional<TipoSolucion> siguienteSolucion(const EleccionFachada& eleccion) {
  for (const FilaSolucionFachada& f : kSolucionesFachada)
    if (pendiente(eleccion, f.solucion)) return f.solucion;
  return std::nullopt;
}

void tachar(EleccionFachada& eleccion, TipoSolucion solucion) {
  const std::optional<CasillaFachada> c = casilla(solucion);
  // A type outside the facade table has no check box, and the choice stays as it was.
  if (!c) return;
  switch (*c) {
    case CasillaFachada::TrasdosadoInterior:
      eleccion.trasdosadoInterior = false;
      break;
    case CasillaFachada::RellenoCamara:
      eleccion.rellenoCamara = false;
      break;
    case CasillaFachada::FachadaVentilada:
      eleccion.fachadaVentilada = false;
      break;
    case CasillaFachada::Sate:
      eleccion.sate = false;
      break;
  }
}

void aplicarSolucion(MedidaFabricante& medida, const std::map<TipoSolucion, MedidaFabricante*>& soluciones,
                     TipoSolucion tipo) {
  // Read before OnCambioSolucion gives the measure its new solution, since afterwards the old type
  // could not be compared.
  const std::optional<TipoSolucion> anterior = medida.choice(MedidaFabricante::tipoSolucion);
  medida.OnCambioSolucion(soluciones, tipo);
  // A measure that had no type yet also counts as changed, because an empty optional differs from
  // any value. Applying the same type again keeps the board and finish.
  if (anterior != tipo) {
    medida.set(MedidaFabricante::placaSeleccionado, nullptr);
    medida.set(MedidaFabricante::acabadoSeleccionado, nullptr);
  }
}

bool restaurarMedidaEditada(addon::EstadoComplemento& estado) {
  addon::ConjuntoComplemento* conjunto = addon::comoConjuntoComplemento(estado.conjunto);
  MedidaFabricante* actual = estado.medidaSeleccionada;
  MedidaFabricante* copia = estado.medidaSeleccionadaCopia;
  if (conjunto == nullptr || actual == nullptr || copia == nullptr) return false;
  const std::vector<MedidaMejora*> lista = conjunto->medidasConjuntoAislamiento();
  // The search is by address: the measure being defined must itself be in the set, not merely one
  // equal to it.
  if (std::find(lista.begin(), lista.end(), actual) == lista.end()) return false;
  conjunto->reemplazarMedida(*actual, *copia);
  estado.medidaSeleccionada = copia;
  return true;
}

std::vector<orm::Model*> elementosPorDefecto(const MedidaFabricante& medida,
                                             const model::ConjuntoMedidaMejora& conjunto) {
  // Elements already held win outright; the project is consulted only when there are none.
  if (std::vector<orm::Model*> propios = medida.registrosElementos(); !propios.empty()) return propios;
  const model::Proyecto* proyecto = conjunto.parent(model::ConjuntoMedidaMejora::proyecto);
  if (proyecto == nullptr) return {};
  // Only the wall listing takes this scope. The flags below are tested in the order facade, roof,
  // floor and the first one set decides; an unset flag counts as false, and with none set the
  // result is empty.
  const auto alcance = medida.getOr(MedidaMejora::porExterior, false) ? addon::AlcanceAislamiento::PorExterior
                                                                      : addon::AlcanceAislamiento::AislaTodo;
  // Of the family's elements, those the measure's record changes: a party wall, or a partition for a
  // solution of facades alone, is not offered.
  if (medida.getOr(MedidaMejora::aislaFachada, false))
    return medida.elementosSobreLosQueActua(addon::getListadoElementos(*proyecto, addon::TipoElemento::Muro, alcance));
  if (medida.getOr(MedidaMejora::aislaCubierta, false))
    return medida.elementosSobreLosQueActua(addon::getListadoElementos(*proyecto, addon::TipoElemento::Cubierta));
  if (medida.getOr(MedidaMejora::aislaSuelo, false))
    return medida.elementosSobreLosQueActua(addon::getListadoElementos(*proyecto, addon::TipoElemento::Suelo));
  return {};
}

void guardarMedidaOpaca(addon::EstadoComplemento& estado, MedidaFabricante& medida,
                        const std::vector<orm::Model*>& elementos) {
  // All the checks that can refuse the measure come before the first change to it, so a refused
  // save leaves its elements, cost and set untouched. Keep new checks above ponerElementos.
  if (estado.conjunto == nullptr) throw core::InternalError("guardarMedidaOpaca: no se está editando ningún conjunto");
  if (!medida.aislamientoElegido()) {
    // Tells apart a catalogue with nothing to choose from and a user who has not chosen yet.
    if (std::optional<core::Mensaje> porque = porQueNoHayMedida(medida)) throw core::UserDataError(std::move(*porque));
    throw core::UserDataError(core::Mensaje(std::string(kDebeSeleccionarAislamiento)));
  }
  const std::vector<orm::Model*> propios = medida.elementosSobreLosQueActua(elementos);
  if (propios.empty()) throw core::UserDataError(core::Mensaje(kSinElementosQueAislar, {medida.nombreEnLaPagina()}));
  medida.ponerElementos(propios);
  medida.OnCalcularCosteMedida(estado.listadoPreciosSolucionesAislamiento);
  // A measure already in this set skips the assignment, so saving an edit does not make it join
  // again.
  if (medida.parent(MedidaMejora::conjunto) != estado.conjunto) medida.set(MedidaMejora::conjunto, estado.conjunto);
  medida.calcularInversion();
}

}  // namespace ui
