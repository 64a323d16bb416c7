// The host's main frame's close over unsaved changes: when it asks, and what each answer does.
#include "tarvo/standin/cierre_proyecto.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>

namespace tarvo::standin {
namespace {

// A frame whose answers are given; it counts the questions and saves.
class MarcoDado : public MarcoProyecto {
 public:
  std::optional<bool> cambios;  // none: the check throws
  RespuestaGuardar respuesta = RespuestaGuardar::Cancelar;
  bool guardado = false;
  int preguntas = 0;
  int guardados = 0;

  bool modificado() override {
    if (!cambios) throw std::runtime_error("No se ha podido leer el proyecto");
    return *cambios;
  }
  RespuestaGuardar preguntarGuardar() override {
    ++preguntas;
    return respuesta;
  }
  bool guardar() override {
    ++guardados;
    return guardado;
  }
};

TEST(CierreProyectoTest, AsksOnlyOverUnsavedChangesAndClosesAsTheAnswerSays) {
  using R = RespuestaGuardar;
  const struct {
    const char* nombre;
    std::optional<bool> cambios;
    R respuesta;
    bool guardado;  // what the save gives
    bool cierra;
    int preguntas;
    int guardados;
  } casos[] = {
      {"nothing unsaved closes unasked", false, R::Guardar, true, true, 0, 0},
      {"Guardar with the save done closes", true, R::Guardar, true, true, 1, 1},
      // The user chose no file, or the save failed and said so.
      {"Guardar with no save stays open", true, R::Guardar, false, false, 1, 1},
      {"No guardar closes unsaved", true, R::NoGuardar, true, true, 1, 0},
      {"Cancelar stays open", true, R::Cancelar, true, false, 1, 0},
      // Not knowing is no reason to lose the work.
      {"a check that fails asks", std::nullopt, R::Cancelar, true, false, 1, 0},
      {"a check that fails, then No guardar, closes", std::nullopt, R::NoGuardar, true, true, 1, 0},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    MarcoDado marco;
    marco.cambios = c.cambios;
    marco.respuesta = c.respuesta;
    marco.guardado = c.guardado;
    EXPECT_EQ(puedeCerrar(marco), c.cierra);
    EXPECT_EQ(marco.preguntas, c.preguntas);
    EXPECT_EQ(marco.guardados, c.guardados);
  }
}

}  // namespace
}  // namespace tarvo::standin
