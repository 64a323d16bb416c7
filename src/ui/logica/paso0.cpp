// Step 0's decisions.
#include "ui/logica/paso0.hpp"

#include <algorithm>

#include "addon/grupos_tarvo.hpp"
#include "addon/medidas_fabricante.hpp"
#include "addon/proyecto_complemento.hpp"
#include "addon/utilidades.hpp"
#include "core/errors.hpp"
#include "core/numtext.hpp"
#include "model/proyecto/medidas.hpp"
#include "model/proyecto/proyecto.hpp"
#include "tarvo/grupo_medidas.hpp"
#include "ui/logica/huecos.hpp"

namespace ui {
namespace {

using core::Value;
using model::MedidaMejora;

// A figure of the measure (years, €) as the page writes every real: a whole number an earlier
// version stored as one reads as the same figure made in the session does ("40.0").
std::string textoValor(const Value& v) {
  if (v.isInt()) return core::num::textoHost(static_cast<double>(v.asInt()));
  if (v.isReal()) return core::num::textoHost(v.asReal());
  // Text and bytes are shown as stored, without number formatting; a value of any other kind, an
  // unset one included, gives an empty cell.
  if (v.isText() || v.isBytes()) return core::hostText(v);
  return {};
}

// A row is editable only if its group allows it and the measure is a maker's one, so a host
// measure among the insulation rows still gets no edit button.
FilaPaso0 fila(MedidaMejora* m, bool conEdicion) {
  FilaPaso0 f{.medida = m};
  const addon::MedidaFabricante* fabricante = addon::comoMedidaFabricante(m);
  f.nombre = fabricante ? fabricante->nombreEnLaPagina() : textoValor(m->value(MedidaMejora::nombre));
  f.vidaUtil = textoValor(m->value(MedidaMejora::vidaUtil));
  f.coste = textoValor(m->value(MedidaMejora::inversion));
  f.editable = conEdicion && fabricante != nullptr;
  return f;
}

// Returns the very object the state points to, not a copy. Callers test for an add-on set first,
// so the throw marks a broken precondition and not a user error.
addon::ConjuntoComplemento& conjuntoEditado(const addon::EstadoComplemento& estado) {
  addon::ConjuntoComplemento* c = addon::comoConjuntoComplemento(estado.conjunto);
  if (!c) throw core::InternalError("step 0: the state has no add-on set being edited");
  return *c;
}

// Sets are told apart by address, not by name: -1 means this object is not stored yet, even if
// another set is called the same.
std::ptrdiff_t posicionEnListado(const addon::EstadoComplemento& estado, const addon::ConjuntoComplemento& c) {
  const auto& l = estado.listadoConjuntosMM;
  const auto it = std::find(l.begin(), l.end(), &c);
  return it == l.end() ? -1 : it - l.begin();
}

}  // namespace

// The order of these loops fixes the row keys, and with them the button ids. With two insulation
// measures and one window measure, the window row has key 2 and its delete button id 10002.
std::vector<FilaPaso0> filasPaso0(const addon::ConjuntoComplemento& conjunto) {
  std::vector<FilaPaso0> r;
  for (MedidaMejora* m : conjunto.medidasConjuntoAislamiento()) r.push_back(fila(m, true));
  for (MedidaMejora* m : conjunto.medidasConjuntoHuecos()) r.push_back(fila(m, true));
  for (MedidaMejora* m : conjunto.medidasConjuntoPT()) r.push_back(fila(m, false));
  const auto instalaciones = conjunto.medidasConjuntoInstalaciones();
  if (!instalaciones.empty()) r.push_back(fila(instalaciones.front(), false));
  return r;
}

std::string avisoPrecios(const addon::ConjuntoComplemento& conjunto, const addon::EstadoComplemento& estado) {
  std::string r;
  // Goes through the rows of filasPaso0 so that the notices follow the order seen on the page;
  // host measures are skipped.
  for (const FilaPaso0& f : filasPaso0(conjunto)) {
    const addon::MedidaFabricante* m = addon::comoMedidaFabricante(f.medida);
    if (!m) continue;
    if (const std::optional<core::Mensaje> porque =
            m->porQueNoEsPrecioDelCatalogo(estado.listadoPreciosSolucionesAislamiento))
      r += (r.empty() ? "" : "\n") + addon::traducir(*porque);
  }
  return r;
}

std::optional<std::string_view> avisoEditarConjunto(long fila, std::size_t conjuntos) {
  // The empty list is tested first, so no sets with row -1 asks the user to define one, not to
  // select one. With two sets, rows 0 and 1 pass and row 2 does not.
  if (conjuntos == 0) return kSinConjuntosQueEditar;
  if (fila < 0 || static_cast<std::size_t>(fila) >= conjuntos) return kSeleccioneConjunto;
  return std::nullopt;
}

std::string nombreConservado(const addon::ConjuntoConservado& conjunto) {
  return addon::traducir(core::Mensaje(kConjuntoConservado, {conjunto.nombre}));
}

std::string preguntaEliminarConservado(const addon::ConjuntoConservado& conjunto) {
  return addon::traducir(core::Mensaje(kPreguntaEliminarConservado, {conjunto.nombre}));
}

void continuarPaso0(addon::EstadoComplemento& estado, VentanaPaso0& ventana) {
  if (!addon::comoConjuntoComplemento(estado.conjunto)) return ventana.salir();
  addon::ConjuntoComplemento& c = conjuntoEditado(estado);
  // The position is taken before the question and used after it, so the set list must not change
  // while the question is open.
  const std::ptrdiff_t posicion = posicionEnListado(estado, c);
  if (c.sinMedidas()) {
    if (!ventana.preguntar(kPreguntaConjuntoVacio)) return;
    // Only the list entry goes; `estado.conjunto` still points to the set.
    if (posicion >= 0) estado.listadoConjuntosMM.erase(estado.listadoConjuntosMM.begin() + posicion);
    ventana.salir();
    return;
  }
  // A stored set keeps its place (it is the very object stored there); a new one joins at the end.
  if (posicion < 0) estado.listadoConjuntosMM.push_back(&c);
  ventana.salir();
}

void cerrarPaso0(addon::EstadoComplemento& estado, VentanaPaso0& ventana) {
  // Nothing being edited, nothing to keep.
  if (!addon::comoConjuntoComplemento(estado.conjunto)) return ventana.salir();
  // Saving an empty set leads to a second question, the one continuarPaso0 asks before removing
  // it.
  if (ventana.preguntar(kPreguntaGuardarConjunto)) return continuarPaso0(estado, ventana);
  addon::ConjuntoComplemento& c = conjuntoEditado(estado);
  // A new set was never put in the list, so leaving is enough to discard it, and an empty one
  // brings no further question.
  if (posicionEnListado(estado, c) < 0) return ventana.salir();
  // The restore writes into the same object, so its address and its place in the list hold and
  // continuarPaso0 finds it as stored. If the restored set has no measures, the empty-set question
  // still comes.
  if (estado.conjuntoCopia) c.restaurarDesde(*estado.conjuntoCopia);
  continuarPaso0(estado, ventana);
}

DecisionNombre decidirNombreNuevo(std::string_view nombre,
                                  const std::vector<const model::ConjuntoMedidaMejora*>& listado,
                                  const std::vector<std::string>& conservados) {
  if (nombre.empty()) return DecisionNombre::Vacio;
  if (nombreOcupado(nombre, listado, conservados)) return DecisionNombre::Duplicado;
  return DecisionNombre::Renombrar;
}

model::Proyecto* proyectoDeConjuntos(const addon::EstadoComplemento& estado) {
  return estado.proyectoAuxiliar ? estado.proyectoAuxiliar : estado.proyecto;
}

bool mostrarBotonAnadir(const addon::BanderasConjunto& b) {
  // One host flag is enough for the facade, while the other two count only together: a facade
  // insulated from outside alone leaves the button showing.
  const bool fachada = b.hayMMFachadaDefinidasEnTarvo || (b.aislaFachadaExterior && b.aislaFachadaInterior);
  return !(fachada && b.aislaCubierta && b.aislaSuelo && b.mejoradoTodosHuecos);
}

std::optional<std::string_view> motivoSinAnadir(const addon::ConjuntoComplemento* conjunto) {
  if (conjunto && conjunto->premium()) return kPremiumSinMedidasFabricante;
  return std::nullopt;
}

Edicion edicionDe(const MedidaMejora& medida, bool residencial) {
  if (!addon::esMedidaFabricante(&medida)) return Edicion::Ninguna;
  if (addon::comoMedidaFabricante(&medida)->esAislamiento()) {
    // The order decides when several flags are set: a measure for both facade and roof reopens as
    // Fachada. An unset flag counts as false.
    if (medida.getOr(MedidaMejora::aislaFachada, false)) return Edicion::Fachada;
    if (medida.getOr(MedidaMejora::aislaCubierta, false)) return Edicion::Cubierta;
    if (medida.getOr(MedidaMejora::aislaSuelo, false)) return Edicion::Suelo;
    return Edicion::Ninguna;
  }
  // A maker's measure that is not insulation is taken to be a window measure.
  return residencial ? Edicion::HuecosResidencial : Edicion::Huecos;
}

Edicion prepararEdicion(addon::EstadoComplemento& estado, MedidaMejora& medida) {
  estado.editando = true;
  addon::MedidaFabricante* fabricante = addon::comoMedidaFabricante(&medida);
  // For a host measure this is null, which also clears the measure selected before, and no
  // elements are loaded.
  estado.medidaSeleccionada = fabricante;
  if (!fabricante) return Edicion::Ninguna;
  // Replaces whatever was held for this kind of element; the entries of other kinds stay.
  estado.listadoElementos[addon::elementoDe(fabricante->choice(addon::MedidaFabricante::tipoSolucion))] =
      fabricante->registrosElementos();
  return edicionDe(medida, edificioResidencial(estado));
}

resultados::ResultadoMM calificarPaso0(addon::EstadoComplemento& estado, addon::ConjuntoComplemento& conjunto) {
  // This early exit skips the rating and the save, and leaves the shared element selection as it
  // was.
  if (conjunto.sinMedidas()) return resultados::resultadoVacio(conjunto);
  conjunto.calificarPaso0(estado);
  resultados::ResultadoMM r = resultados::resultadoMM(conjunto, estado.proyectoAuxiliar);
  if (!conjunto.premium()) conjunto.save(estado);
  // Emptied last, because the rating and the save both receive the state that holds this
  // selection.
  estado.listadoElementos.clear();
  return r;
}

void eliminarMedidaPaso0(addon::EstadoComplemento& estado, addon::ConjuntoComplemento& conjunto, MedidaMejora& medida) {
  // Done before the deletion, while `medida` can still be compared, so the state does not go on
  // pointing to a measure that has left the set. For a host measure the cast gives null, and the
  // line changes nothing.
  if (estado.medidaSeleccionada == addon::comoMedidaFabricante(&medida)) estado.medidaSeleccionada = nullptr;
  conjunto.eliminarMedida(medida, estado);
}

}  // namespace ui
