// The steps of a measure of the opaque elements and of step 1: which kind or solution comes next,
// their notices, what a step does to the windows below it when it ends, and what it does to the
// measure being defined.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "addon/estado.hpp"
#include "addon/medidas_fabricante.hpp"
#include "addon/traduccion.hpp"
#include "ui/logica/cadena.hpp"
#include "ui/logica/salida_pasos.hpp"

namespace ui {

// --- notices and questions ---
inline constexpr std::string_view kDebeSeleccionarElemento =
    addon::traducible("Debe seleccionar al menos un elemento del edificio a mejorar.");
inline constexpr std::string_view kDebeSeleccionarFachada =
    addon::traducible("Debe seleccionar al menos un tipo de medida de fachada.");
// The system's own wording, without a final full stop.
inline constexpr std::string_view kDebeSeleccionarTrasdosado =
    addon::traducible("Debe seleccionar al menos un tipo de trasdosado interior");
// An opaque measure the project has no element for: none of the elements offered is one its solution
// insulates.
inline constexpr std::string_view kSinElementosQueAislar = addon::traducible(
    "La medida «%s» no se añade: el proyecto no tiene ningún elemento que esta solución aísle (las medianerías no "
    "se aíslan).");
// A ticked solution the catalogue has none of.
std::string avisoSinSolucion(std::string_view tipoSolucion);
// A solution the catalogue offers no insulation product for: without one the measure has no
// conductivity nor thickness, and neither the host nor the hand-back could rate it.
inline constexpr std::string_view kSinAislamientoEnCatalogo = addon::traducible(
    "La medida «%s» no se añade: el catálogo no tiene ningún aislamiento para la solución «%s».");
// Why a measure of this solution cannot be made (kSinAislamientoEnCatalogo, naming the measure and
// its solution), none when the catalogue offers an insulation for it.
std::optional<core::Mensaje> porQueNoHayMedida(const addon::MedidaFabricante& medida);

// --- what a step does to the windows below it ---

// The window actions (AccionVentana, AccionPaso, Secuencia) are in salida_pasos.hpp.

// Step 1 once no ticked kind is left, or at once for the premium solution: both old frames go
// before the new step 0 is built.
Secuencia secuenciaFinPaso1();
// Step 1's close answered Yes: the new step 0 first.
Secuencia secuenciaCerrarPaso1();
// A step-2 frame's (facade, roof, floor) close answered Yes, over step 1 when adding, over step 0
// when editing: a fresh step 0, then every frame of the chain down to the old step 0, newest first.
Secuencia secuenciaCancelarPaso2(bool creandoMedida);
// The facade step once no ticked solution is left: back to step 1's walk when adding; when editing
// (no walk below it) a fresh step 0.
Secuencia secuenciaFinFachada(bool creandoMedida);

// The opaque step 2 a step-3 frame stands on (none: the floor's edit opens step 3 over step 0).
enum class PasoOpaco { Fachada, Cubierta, Suelo };
// The opaque step 3's Continue once its measure is saved: when adding, the step that walks the
// kinds or solutions goes on (the facade step just below, step 1 below the roof or floor step);
// when editing, a fresh step 0 and every frame down to the old step 0.
Secuencia secuenciaContinuarPaso3(PasoOpaco paso, bool creandoMedida);

// --- step 1 ---

// Step 1's premium solution, which no step of the add-on defines: Continue with it chosen adds no
// measure, and says so before step 0 comes back.
inline constexpr std::string_view kSolucionPremiumSinMedidas = addon::traducible(
    "No se ha añadido ninguna medida: el complemento no tiene pasos para definir la solución premium. Para añadir "
    "medidas del fabricante, elija \"Mejorar elementos del edificio\" y los elementos a mejorar.");

enum class ElementoPaso1 { Muros, Cubiertas, Suelos, Huecos };
// The kinds in the walk's order.
inline constexpr std::array<ElementoPaso1, 4> kElementosPaso1{ElementoPaso1::Muros, ElementoPaso1::Cubiertas,
                                                              ElementoPaso1::Suelos, ElementoPaso1::Huecos};
// The kinds still to do, in the walk's order.
using MarcasPaso1 = std::array<bool, kElementosPaso1.size()>;
// The first ticked kind, none when nothing is.
std::optional<ElementoPaso1> siguienteElemento(const MarcasPaso1& marcas);

// --- the facade step ---

// The check boxes of the facade step's body.
enum class CasillaFachada { TrasdosadoInterior, RellenoCamara, FachadaVentilada, Sate };
// What Continue read of the body: the four solutions ticked and the two lining kinds chosen.
struct EleccionFachada {
  bool trasdosadoInterior = false;
  bool trasdosadoDirecto = false;
  bool trasdosadoAutoportante = false;
  bool rellenoCamara = false;
  bool fachadaVentilada = false;
  bool sate = false;
  friend bool operator==(const EleccionFachada&, const EleccionFachada&) = default;
};
// The check box that ticks a facade solution (a type of the walls); none for any other type.
std::optional<CasillaFachada> casilla(addon::TipoSolucion solucion);
// The notice a Continue with this choice shows, none when it may go on.
std::optional<std::string_view> avisoFachada(const EleccionFachada& eleccion);
// The next solution to define, in the fixed order (a direct lining before a self-supporting one:
// one pass defines at most one lining); none when nothing ticked is left.
std::optional<addon::TipoSolucion> siguienteSolucion(const EleccionFachada& eleccion);
// Crosses a finished solution off (its check box's member); the lining kinds stay as read.
void tachar(EleccionFachada& eleccion, addon::TipoSolucion solucion);

// --- the measure ---

// Makes the measure the catalogue solution of `tipo` (also when its type does not change); a
// measure of another type than before loses its board and finish.
void aplicarSolucion(addon::MedidaFabricante& medida,
                     const std::map<addon::TipoSolucion, addon::MedidaFabricante*>& soluciones,
                     addon::TipoSolucion tipo);

// A confirmed cancel: when the set being edited holds the measure being defined, its undo copy
// takes its place in the set (the same position) and becomes the measure being defined; a new
// measure not yet in the set leaves both as they are. Returns whether it restored.
bool restaurarMedidaEditada(addon::EstadoComplemento& estado);

// The elements an opaque measure acts on until the step-3 panel chooses them: those it holds, else
// every element of its set's project its kind (by its flags: facade, roof, floor) admits and its record
// changes (MedidaFabricante::elementosSobreLosQueActua: no party wall, no partition for a solution of
// facades alone).
std::vector<orm::Model*> elementosPorDefecto(const addon::MedidaFabricante& medida,
                                             const model::ConjuntoMedidaMejora& conjunto);

// Saves an opaque measure into the set being edited: its elements (those of `elementos` it acts on,
// MedidaFabricante::elementosSobreLosQueActua), its cost per m² from the catalogue's prices, and the
// set, which it joins at the end when it is not in it yet. core::InternalError when no set is being
// edited; a core::UserDataError, and then nothing changes, when the measure has no insulation
// (porQueNoHayMedida when the catalogue offers none, else "Debe seleccionar un aislamiento") or acts
// on none of the elements (kSinElementosQueAislar, naming the measure).
void guardarMedidaOpaca(addon::EstadoComplemento& estado, addon::MedidaFabricante& medida,
                        const std::vector<orm::Model*>& elementos);

}  // namespace ui
