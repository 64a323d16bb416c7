// The main window's confirmed close: its steps in order, which host windows it calls, and what a
// failing step leaves.
#include "ui/logica/cierre.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/errors.hpp"

namespace ui {
namespace {

using Registro = std::vector<std::string>;

// Host windows and the main window writing every call into one record; the call named in
// `falla` throws after it is recorded.
struct Escena {
  // The record is shared by the frame and the host windows of a scene, so one list shows the order
  // of calls across all of them.
  Registro registro;
  // Compared with the whole text of an entry, argument included: "frame.MakeModal(false)" makes
  // giving modality up fail, while a later "frame.MakeModal(true)" would still go through.
  std::string falla;

  // The entry is written before the throw, so the failing step stays in the record. With `falla`
  // set to "exportar", the record ends in "exportar" at the throw, and what follows it is what the
  // close did to recover.
  void anotar(const std::string& llamada) {
    registro.push_back(llamada);
    if (llamada == falla) throw std::runtime_error("falla " + llamada);
  }
};

// `clase` is what nombreClase() answers and so what the close can choose by; `nombre` is only the
// prefix of the entries. The scene and the parent are borrowed, so both must outlive the window.
class VentanaGrabada : public tarvo::VentanaHost {
 public:
  VentanaGrabada(Escena& e, std::string clase, std::string nombre, VentanaHost* padre = nullptr)
      : e_(e), clase_(std::move(clase)), nombre_(std::move(nombre)), padre_(padre) {}
  std::string_view nombreClase() const override { return clase_; }
  VentanaHost* parent() override { return padre_; }
  void actualizarDatosDesdeNorvane() override { e_.anotar(nombre_ + ".actualizarDatosDesdeNorvane"); }
  void Show() override { e_.anotar(nombre_ + ".Show"); }
  void MakeModal(bool m) override { e_.anotar(nombre_ + ".MakeModal(" + (m ? "true" : "false") + ")"); }
  void Raise() override { e_.anotar(nombre_ + ".Raise"); }

 private:
  Escena& e_;
  std::string clase_, nombre_;
  VentanaHost* padre_;
};

// The frame's side of the close. Its modality entries begin with "frame.", which keeps them apart
// from the "asistente.MakeModal(true)" of a host window.
class MarcoGrabado : public MarcoCierre {
 public:
  explicit MarcoGrabado(Escena& e) : e_(e) {}
  void hacerModal(bool m) override { e_.anotar(std::string("frame.MakeModal(") + (m ? "true" : "false") + ")"); }
  void exportar() override { e_.anotar("exportar"); }
  void destruir() override { e_.anotar("frame.Destroy"); }

 private:
  Escena& e_;
};

struct Caso {
  const char* nombre;
  std::optional<std::string> clasePadre;  // none: the window has no parent
  std::string falla;
  // The whole record in order: an extra call fails the case as much as a missing or a misplaced
  // one.
  Registro esperado;
  bool lanza;
};

TEST(CerrarConfirmado, RunsItsStepsInOrderAndTakesModalityBackWhenOneFails) {
  const std::string panel(kPanelWizardListadoConjuntos);
  // The full handover: the panel refreshes its data, then the panel's parent, not the panel, is
  // shown, made modal and raised. The frame goes last, when the host already has a modal window in
  // front.
  const Registro entrega{"frame.MakeModal(false)",
                         "exportar",
                         "panel.actualizarDatosDesdeNorvane",
                         "asistente.Show",
                         "asistente.MakeModal(true)",
                         "asistente.Raise",
                         "frame.Destroy"};
  const Caso casos[] = {
      {"no parent: export, then destroy",
       std::nullopt,
       "",
       {"frame.MakeModal(false)", "exportar", "frame.Destroy"},
       false},
      {"the set-list panel gets control back before the window goes", panel, "", entrega, false},
      {"any other host window is not called",
       "MainWindow",
       "",
       {"frame.MakeModal(false)", "exportar", "frame.Destroy"},
       false},
      {"a class derived from the panel has a name of its own",
       "PanelWizardListadoConjuntosDerivado",
       "",
       {"frame.MakeModal(false)", "exportar", "frame.Destroy"},
       false},
      {"the name compares exactly",
       "panelwizardlistadoconjuntos",
       "",
       {"frame.MakeModal(false)", "exportar", "frame.Destroy"},
       false},
      // A failure ends the close where it happens; the window takes its modality back.
      {"the export fails", panel, "exportar", {"frame.MakeModal(false)", "exportar", "frame.MakeModal(true)"}, true},
      {"the panel's refresh fails",
       panel,
       "panel.actualizarDatosDesdeNorvane",
       {"frame.MakeModal(false)", "exportar", "panel.actualizarDatosDesdeNorvane", "frame.MakeModal(true)"},
       true},
      {"raising the host window fails",
       panel,
       "asistente.Raise",
       {"frame.MakeModal(false)", "exportar", "panel.actualizarDatosDesdeNorvane", "asistente.Show",
        "asistente.MakeModal(true)", "asistente.Raise", "frame.MakeModal(true)"},
       true},
      // Nothing to take back before modality was given up.
      {"giving modality up fails", std::nullopt, "frame.MakeModal(false)", {"frame.MakeModal(false)"}, true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    // A new scene for each case, so no entry or failure carries over to the next one.
    Escena escena{.registro = {}, .falla = c.falla};
    // Declared before the panel because the panel keeps a plain pointer to it; locals are
    // destroyed in reverse order, so the panel goes first.
    VentanaGrabada asistente(escena, "Asistente", "asistente");
    std::optional<VentanaGrabada> padre;
    // Without a class the optional stays unset and the close gets a null parent.
    if (c.clasePadre) padre.emplace(escena, *c.clasePadre, "panel", &asistente);
    MarcoGrabado marco(escena);
    if (c.lanza) {
      EXPECT_THROW(cerrarConfirmado(marco, padre ? &*padre : nullptr), std::runtime_error);
    } else {
      EXPECT_NO_THROW(cerrarConfirmado(marco, padre ? &*padre : nullptr));
    }
    EXPECT_EQ(escena.registro, c.esperado);
  }
}

TEST(CerrarConfirmado, AFailedCloseThenASuccessfulOneExportsAgainFromTheStart) {
  Escena escena{.registro = {}, .falla = "exportar"};
  MarcoGrabado marco(escena);
  EXPECT_THROW(cerrarConfirmado(marco, nullptr), std::runtime_error);
  // Both are cleared: the failure, so that the export works this time, and the record, so that the
  // comparison below sees the second close alone.
  escena.falla.clear();
  escena.registro.clear();
  cerrarConfirmado(marco, nullptr);
  EXPECT_EQ(escena.registro, (Registro{"frame.MakeModal(false)", "exportar", "frame.Destroy"}));
}

// The set-list panel without a window of its own: the close stops there, modal again, naming the
// panel's class.
TEST(CerrarConfirmado, APanelWithoutParentWindowIsAnInternalError) {
  Escena escena;
  // Built without a parent, so parent() answers null. The refresh needs only the panel itself and
  // is still recorded; the error comes when its window is needed.
  VentanaGrabada panel(escena, std::string(kPanelWizardListadoConjuntos), "panel");
  MarcoGrabado marco(escena);
  try {
    cerrarConfirmado(marco, &panel);
    // FAIL leaves the test at once, so the record is compared only after the expected error.
    FAIL() << "no error";
  } catch (const core::InternalError& e) {
    // Only this part of the message is required; the text around it is free to change.
    EXPECT_NE(std::string(e.what()).find("PanelWizardListadoConjuntos::parent"), std::string::npos) << e.what();
  }
  EXPECT_EQ(escena.registro, (Registro{"frame.MakeModal(false)", "exportar", "panel.actualizarDatosDesdeNorvane",
                                       "frame.MakeModal(true)"}));
}

}  // namespace
}  // namespace ui
