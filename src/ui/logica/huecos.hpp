// The openings' step 3: what its Continue reads of the glazing panel, checks and writes onto the
// opening measure, its cancel's undo, and the ordered window actions by which both leave the step.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "addon/estado.hpp"
#include "addon/informacion_serializada.hpp"
#include "addon/medidas_fabricante.hpp"
#include "addon/productos.hpp"
#include "addon/traduccion.hpp"
#include "ui/logica/salida_pasos.hpp"

namespace ui {

inline constexpr std::string_view kTituloHuecos = addon::traducible("Definición de la solución {0}");
inline constexpr std::string_view kReviseCampos = addon::traducible("Revise los siguientes campos: %s");
inline constexpr std::string_view kMedidaRepetida = addon::traducible(
    "Ya se ha definido una medida de mejora que afecta a %s. No se puede definir otra en el mismo conjunto.");
// A window measure whose orientations face no opening it can change.
inline constexpr std::string_view kSinHuecosQueCambiar = addon::traducible(
    "La medida «%s» no se añade: en las orientaciones elegidas el proyecto no tiene ningún hueco que cambiar (las "
    "puertas no se cambian).");
// The openings a window measure leaves because its glass and frame would not lower their U, each
// with its U now and with the measure (kHuecoQueNoMejora, joined by "; "): said when the measure is
// saved, and when it is refused for having no other opening to change.
inline constexpr std::string_view kHuecosQueNoMejora = addon::traducible(
    "La medida «%s» deja como están estos huecos, porque con el vidrio y el marco elegidos su transmitancia no "
    "bajaría: %s.");
inline constexpr std::string_view kSinHuecosQueMejorar = addon::traducible(
    "La medida «%s» no se añade: con el vidrio y el marco elegidos ningún hueco de las orientaciones elegidas "
    "bajaría su transmitancia: %s.");
inline constexpr std::string_view kHuecoQueNoMejora = addon::traducible("«%s», de %s a %s W/m²K");

// Whether the openings' solution type is a residential one, whose step 3 stands on the residential
// step 2 (none, a stored text outside the set, is not).
bool esTipoHuecoResidencial(std::optional<addon::TipoSolucion> tipoSolucion);
// Whether the host's rated building (the state's `objDatosEdificioOriginal`) is residential: its
// `programa` (or, where it has none, its initial data's) is "Residencial". Not residential when the
// state holds no such building.
bool edificioResidencial(const addon::EstadoComplemento& estado);

// The default title of the openings' step 3: the maker's name put in, then translated.
std::string tituloHuecos();

// One row of the glazing panel: one orientation's choices, or all orientations' together.
struct FilaHuecos {
  addon::ProductoVidrio* vidrio = nullptr;  // none chosen: null
  addon::ProductoMarco* marco = nullptr;
  std::string estanqueidad;  // the airtightness class's key; empty when none is chosen
  bool marcada = false;      // the orientation's tick (per-orientation choice only)
};

// What Continue reads of the glazing panel.
struct EleccionesHuecos {
  // One choice for all orientations (else one per ticked orientation).
  bool todas = true;
  FilaHuecos filaTodas;
  // The rows the panel shows, by orientation word (the first nine of kOrientacionesGuardadas).
  std::map<std::string, FilaHuecos, std::less<>> filas;
};

// What a Continue would write onto the measure, in the order of kOrientacionesGuardadas ("Todas"
// last), and the warning's lines for each missing choice (empty when nothing is missing).
struct EscrituraHuecos {
  struct Valores {
    addon::ProductoVidrio* vidrio = nullptr;
    addon::ProductoMarco* marco = nullptr;
    std::string estanqueidad;
  };
  std::array<Valores, addon::kOrientacionesGuardadas.size()> valores{};
  std::string faltan;
};
// A "Vidrio" measure has no frame nor airtightness: those are neither read nor asked for.
EscrituraHuecos leerEleccionesHuecos(const EleccionesHuecos& elecciones,
                                     std::optional<addon::TipoSolucion> tipoSolucion);

// Continue on the measure for `conjunto`: every choice is checked, and the set's other window
// measures, and that the orientations chosen face an opening the measure changes, before anything
// is written. A failure changes nothing and gives the warning's text (translated); a success writes
// the choices, has the measure join the set when it is not in it, and finishes it
// (OnGuardarMedidaMejora), its text naming the openings the measure leaves, if any
// (kHuecosQueNoMejora), for the step to show.
enum class FinContinuarHuecos { Incompleta, Repetida, SinHuecos, Guardada };
struct ContinuarHuecos {
  FinContinuarHuecos fin;
  std::string aviso;
};
ContinuarHuecos continuarHuecos(addon::MedidaFabricante& medida, model::ConjuntoMedidaMejora& conjunto,
                                const EleccionesHuecos& elecciones);

// A confirmed cancel's undo: when the set holds the measure being edited, its undo copy takes the
// measure's place in the set and becomes the measure being edited. Whether it undid anything.
bool deshacerEdicionHuecos(addon::EstadoComplemento& estado);

// After a saved Continue: the chain below the step is told by the measure's type (a residential
// type's step 3 stands on the residential step 2).
std::vector<AccionPaso> salidaContinuarHuecos(bool creandoMedida, std::optional<addon::TipoSolucion> tipoSolucion);
// After a confirmed cancel: the fresh step 0 first, then every frame below the main tab, the
// newest first.
std::vector<AccionPaso> salidaCancelarHuecos(bool creandoMedida, bool residencial);
// How many steps up the step the main tab is.
int nivelPestanaHuecos(bool creandoMedida, bool residencial);

}  // namespace ui
