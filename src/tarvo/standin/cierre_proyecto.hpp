// The host's main frame closed over a project with changes its file does not have: the question it
// asks and what each answer does.
#pragma once

#include <string_view>

#include "core/mensaje.hpp"

namespace tarvo::standin {

// Before translation: the frame shows them in the host's language.
inline constexpr std::string_view kPreguntaGuardarCambios =
    core::traducible("¿Desea guardar los cambios del proyecto antes de salir?\nSi no los guarda, se perderán.");
inline constexpr std::string_view kTituloGuardarCambios = core::traducible("Aviso");
// The question's buttons, in their order.
inline constexpr std::string_view kBotonGuardar = core::traducible("Guardar");
inline constexpr std::string_view kBotonNoGuardar = core::traducible("No guardar");
inline constexpr std::string_view kBotonCancelar = core::traducible("Cancelar");

enum class RespuestaGuardar { Guardar, NoGuardar, Cancelar };

// The frame as its close drives it.
class MarcoProyecto {
 public:
  virtual ~MarcoProyecto() = default;
  // Whether the project holds changes that its file does not; throws when it cannot tell.
  virtual bool modificado() = 0;
  // kPreguntaGuardarCambios, answered.
  virtual RespuestaGuardar preguntarGuardar() = 0;
  // The save "Archivo" › "Guardar" runs: true once the project is in its file; false when the user
  // chose no file or the save failed, the failure already shown.
  virtual bool guardar() = 0;
};

// Whether the frame may close. With nothing unsaved it closes without a question; else the answer
// decides: "Guardar" closes once the save is done (a cancelled or failed save keeps the frame open),
// "No guardar" closes and "Cancelar" keeps it open. A project whose changes cannot be told is asked
// about as a changed one: only the user lets them go.
bool puedeCerrar(MarcoProyecto& marco);

}  // namespace tarvo::standin
