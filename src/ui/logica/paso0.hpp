// What step 0 decides without a window: its measure list and row keys, its exits, the add-button
// rule, the editing road of a measure, the set's rating while the step is built and the deletion
// of a measure.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "addon/conjuntos_complemento.hpp"
#include "addon/estado.hpp"
#include "addon/traduccion.hpp"
#include "addon/utilidades.hpp"
#include "resultados/resultado_mm.hpp"
#include "ui/logica/renombrar.hpp"

namespace ui {

// --- the measure list ---

// A delete button's id is its row key plus this; an edit button's id is the row key itself.
inline constexpr int kDesplazamientoEliminar = 10000;

struct FilaPaso0 {
  model::MedidaMejora* medida = nullptr;
  std::string nombre;
  std::string vidaUtil;
  std::string coste;
  // Only the maker's insulation and window measures are reopened in their wizards.
  bool editable = false;
};

// One row per measure of the set: every insulation measure, then every window measure, every
// thermal-bridge measure and the first installation measure (a later one gets no row); the row key
// is the position in this list. A maker's measure shows its finished name (`nombreMMFinal`) when it
// has one, any other measure its `nombre`; service life and investment as reals are written, a whole
// number as the real it is (25.0, 1e-05; fixed up to 12 digits: 1e11 as 100000000000.0, 1e12 as
// 1e+12), "" when unset.
std::vector<FilaPaso0> filasPaso0(const addon::ConjuntoComplemento& conjunto);
// What column 3 shows where a row has no edit button.
inline constexpr std::string_view kSinEdicion = "-";
// What the page says under the list of the measures whose price is not the catalogue's own for what
// they hold (addon::MedidaFabricante::porQueNoEsPrecioDelCatalogo, against the state's insulation
// prices), one line each in the list's order, in the user's language; empty when every price is the
// catalogue's.
std::string avisoPrecios(const addon::ConjuntoComplemento& conjunto, const addon::EstadoComplemento& estado);

// --- opening a set in step 0 ---

// What the main tab's "Editar conjunto" says (under "Aviso", through the translation) when it opens
// no set: the list holds none, or none is selected. Nothing when row `fila` (-1: none selected) is
// one of the `conjuntos` listed, which step 0 then opens.
inline constexpr std::string_view kSinConjuntosQueEditar = addon::traducible(
    "No hay ningún conjunto de medidas de mejora definido. Pinche en \"Definir solución\" para definir uno");
inline constexpr std::string_view kSeleccioneConjunto =
    addon::traducible("Seleccione en la lista el conjunto de medidas de mejora que desea editar");
std::optional<std::string_view> avisoEditarConjunto(long fila, std::size_t conjuntos);

// --- a set kept as the host gave it, in the main list ---

// How the main list names a kept set (addon::conjuntosConservados), after the add-on's sets: its
// name, marked, with no letter; in the user's language.
inline constexpr std::string_view kConjuntoConservado = addon::traducible("%s (se conserva tal como está)");
std::string nombreConservado(const addon::ConjuntoConservado& conjunto);
// What "Editar conjunto" asks of a kept set, which step 0 cannot open: whether to delete it; in the
// user's language.
inline constexpr std::string_view kPreguntaEliminarConservado = addon::traducible(
    "El conjunto «%s» se conserva en el proyecto tal como está: no se puede calificar ni cambiar en el complemento. "
    "¿Desea eliminarlo del proyecto?\nTarvo dejará de tenerlo, con sus costes, al cerrar el complemento.");
std::string preguntaEliminarConservado(const addon::ConjuntoConservado& conjunto);

// --- leaving step 0 ---

inline constexpr std::string_view kPreguntaConjuntoVacio = addon::traducible(
    "El conjunto no tiene ninguna medida definida. ¿Desea continuar?\n    - Si continúa, se eliminará el conjunto");
inline constexpr std::string_view kPreguntaGuardarConjunto =
    addon::traducible("¿Desea guardar los cambios del conjunto de medidas?");
inline constexpr std::string_view kPreguntaEliminarMedida =
    addon::traducible("¿Desea eliminar la medida de mejora del conjunto?");

// The window actions of leaving step 0, in order (the frame's own exits).
enum class AccionSalida { SoltarModal, Destruir, IniciaPestanas };
inline constexpr AccionSalida kSalidaPaso0[] = {AccionSalida::SoltarModal, AccionSalida::Destruir,
                                                AccionSalida::IniciaPestanas};

// The window step 0's exits work on: its questions and its leaving.
class VentanaPaso0 {
 public:
  virtual ~VentanaPaso0() = default;
  // A yes/no question (through the translation, under "Aviso"); true only for Yes.
  virtual bool preguntar(std::string_view texto) = 0;
  // Leaves step 0 by kSalidaPaso0.
  virtual void salir() = 0;
};

// Continue: a set with measures stays at its place in the set list, or joins it at the end; an
// empty set is, after the question, taken out of the list (a new one is never added); No to it
// keeps the step open with nothing changed.
void continuarPaso0(addon::EstadoComplemento& estado, VentanaPaso0& ventana);
// Back and the close box: Yes continues as above; No restores a stored set from its undo copy and
// then continues, or leaves at once with a new set unstored. With no add-on set being edited both
// leave at once.
void cerrarPaso0(addon::EstadoComplemento& estado, VentanaPaso0& ventana);

// --- the new-set wizard ---

// What Continue does with the name typed for a new set: Vacio and Duplicado as in the rename
// dialog (a listed set's name, or a kept one's of `conservados`); Renombrar for a name it takes.
DecisionNombre decidirNombreNuevo(std::string_view nombre,
                                  const std::vector<const model::ConjuntoMedidaMejora*>& listado,
                                  const std::vector<std::string>& conservados);

// The project the add-on's sets belong to, as the start-up gives it (the untouched twin of the
// working project, else the working project itself).
model::Proyecto* proyectoDeConjuntos(const addon::EstadoComplemento& estado);

// --- the add button ---

// Shown unless the facade (by the host's own measures, or from outside and from inside), the roof,
// the floors and every opening are improved already.
bool mostrarBotonAnadir(const addon::BanderasConjunto& b);

inline constexpr std::string_view kPremiumSinMedidasFabricante = addon::traducible(
    "Este conjunto es un conjunto premium de Tarvo: Tarvo lo califica con sus propias medidas y no admite medidas "
    "del fabricante. Para añadir medidas del fabricante, defina un conjunto nuevo.");
// Why the add button opens no step 1 for `conjunto` (none: it opens it). A premium set is rated by
// the host on its own group and goes back to the host as that group, which holds the host's measures
// alone: a maker's measure in it would be listed, and neither rated nor handed back.
std::optional<std::string_view> motivoSinAnadir(const addon::ConjuntoComplemento* conjunto);

// --- editing a measure ---

// The wizards a measure reopens in, by the first row that holds: insulation of the facade, of the
// roof, of the floors; windows on a residential building, on any other; none.
enum class Edicion { Ninguna, Fachada, Cubierta, Suelo, HuecosResidencial, Huecos };
Edicion edicionDe(const model::MedidaMejora& medida, bool residencial);
// Makes `medida` the one being edited and puts its elements under its kind in `listadoElementos`;
// returns the wizards it reopens in. The undo copy is the main window's to take.
Edicion prepararEdicion(addon::EstadoComplemento& estado, model::MedidaMejora& medida);

// --- the set's rating while step 0 is built ---

// A set without measures gets the empty result, nothing else. Any other is rated as the set rates
// itself on step 0 (ConjuntoComplemento::calificarPaso0: a premium one by the host against the
// building's own rating; a plain one with the maker's products, which the hand-back gives the host
// as a whole-building set, from its renovated building, the figures the host holds once the set is
// handed back), and a plain one then kept (save). The shared element selection is emptied after a
// rating. The result is the read side's.
resultados::ResultadoMM calificarPaso0(addon::EstadoComplemento& estado, addon::ConjuntoComplemento& conjunto);

// --- deleting a measure ---

// The deletion on the set (its own copies of the elements take back their previous values, the
// measure goes; a missing previous value is a core::UserDataError naming the element and changes
// nothing). The step 0 built again rates the set; then ConjuntoComplemento::calificarTrasEliminar keeps it.
void eliminarMedidaPaso0(addon::EstadoComplemento& estado, addon::ConjuntoComplemento& conjunto,
                         model::MedidaMejora& medida);

}  // namespace ui
