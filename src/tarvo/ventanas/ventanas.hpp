// The host's windows as stand-ins on the toolkit: its main frame over the stand-in main window,
// with a menu entry that opens the add-on, and its set-list wizard with the measure groups.
#pragma once

#include <wx/frame.h>
#include <wx/listbox.h>
#include <wx/panel.h>
#include <wx/stattext.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/mensaje.hpp"
#include "tarvo/standin/aplicacion.hpp"
#include "tarvo/standin/cierre_proyecto.hpp"
#include "tarvo/ventana_host.hpp"
#include "tarvo/ventana_wx.hpp"

namespace tarvo::ventanas {

class PanelWizardListadoConjuntos;

// The texts of the host's windows, before translation.
inline constexpr std::string_view kMenuArchivo = core::traducible("Archivo");
inline constexpr std::string_view kMenuGuardar = core::traducible("Guardar");
inline constexpr std::string_view kMenuComplementos = core::traducible("Complementos");
inline constexpr std::string_view kMenuMedidasFabricante = core::traducible("Medidas de mejora del fabricante…");
inline constexpr std::string_view kTituloError = core::traducible("Error");
inline constexpr std::string_view kTituloAsistenteConjuntos = core::traducible("Conjuntos de medidas de mejora");
inline constexpr std::string_view kConjuntosDefinidos = core::traducible("Conjuntos de medidas de mejora definidos");

// Opens the add-on on the host window given (the set-list panel).
using AbrirComplemento = std::function<void(tarvo::VentanaHostWx& ventana)>;
// Writes the main window's open project into its project file: true once written, false when the
// user chose no file; throws what stopped it. `marco` is the host's frame: the parent of any dialog
// the save shows, whose title names the project's file.
using GuardarProyecto = std::function<bool(wxFrame& marco)>;
// Whether the open project holds changes its file does not; may throw when it cannot tell.
using ProyectoModificado = std::function<bool()>;
// The texts of the host's windows in the user's language (UTF-8 in and out); the texts as they are
// when none is given.
using Traduccion = core::Mensaje::Traduccion;

// What marks a whole-building group the host could not rate in its list ("%s": the group's name).
inline constexpr std::string_view kGrupoSinCalificar =
    core::traducible("%s (sin calificar: no se encuentra su archivo)");

// The names of the window's measure groups, in its order; a whole-building group the host could not
// rate (its file not found when the project was opened) is marked so (kGrupoSinCalificar), in the
// language of `traduccion`.
std::vector<std::string> nombresGrupos(tarvo::MainWindow& ventana, const core::Mensaje::Traduccion& traduccion = {});

// The host's main frame: its data panels and project file name are the stand-in main window's.
class VentanaTarvo : public wxFrame, public tarvo::VentanaHostWx, private standin::MarcoProyecto {
 public:
  // With `guardar`, the menu "Archivo" offers "Guardar"; with `modificado` too, closing the frame
  // over unsaved changes asks first (standin::puedeCerrar). Its menus, boxes and the set-list wizard
  // show their texts through `traduccion`, a failure's message (core::Error::mensaje) with its causes.
  VentanaTarvo(standin::MainWindow& ventana, AbrirComplemento abrir, const wxString& titulo = "Tarvo",
               GuardarProyecto guardar = {}, ProyectoModificado modificado = {}, Traduccion traduccion = {});

  // The menu entry "Medidas de mejora del fabricante": the set-list wizard, shown and modal, and
  // the add-on opened on its panel.
  void OnAbrirComplemento(wxCommandEvent& event);
  // The set-list wizard last opened (null before the first).
  PanelWizardListadoConjuntos* panelListado() const noexcept { return panel_; }
  static constexpr int kIdAbrirComplemento = wxID_HIGHEST + 1;
  // The menu entry "Guardar": the project written into its file; a failure is said in a box
  // "Error", and the frame's line is asked again.
  void OnGuardar(wxCommandEvent& event);
  static constexpr int kIdGuardar = wxID_SAVE;
  // The close: a close that may be refused asks about unsaved changes in a box "Aviso" with the
  // buttons "Guardar", "No guardar" and "Cancelar", and is vetoed unless the answer lets it go.
  void OnCloseWindow(wxCloseEvent& event);
  // The frame's line on its project: "Proyecto: " and the stand-in main window's file, unless
  // `linea` gives another text, which is asked again after each save and each failed one. A long one
  // breaks into lines that fit the frame.
  void nombrarProyecto(std::function<std::string()> linea);
  const wxStaticText* lineaProyecto() const noexcept { return linea_; }
  // A text of the host's windows in the user's language.
  wxString texto(std::string_view texto) const;
  // The frame's translation of the host's texts; none when the texts are shown as they are.
  const Traduccion& traduccion() const noexcept { return traduccion_; }

  std::string_view nombreClase() const override { return "MainWindow"; }
  VentanaHost* parent() override { return nullptr; }
  Panel* panelDatosAdministrativos() override { return principal_.panelDatosAdministrativos(); }
  Panel* panelDatosGenerales() override { return principal_.panelDatosGenerales(); }
  std::optional<core::Value> filename() override { return principal_.filename(); }
  void Show() override;
  void MakeModal(bool modal) override;
  void Raise() override;
  wxWindow* ventanaWx() override { return this; }

  standin::MainWindow& ventana;

 private:
  bool modificado() override;
  standin::RespuestaGuardar preguntarGuardar() override;
  bool guardar() override;
  void dibujarLinea(const std::string& texto);

  VentanaPrincipalHost principal_;
  AbrirComplemento abrir_;
  GuardarProyecto guardar_;
  ProyectoModificado modificado_;
  Traduccion traduccion_;
  PanelWizardListadoConjuntos* panel_ = nullptr;
  wxStaticText* linea_ = nullptr;
  std::function<std::string()> textoLinea_;
};

// The host's set-list wizard frame, on the main frame.
class FrameWizardConjuntos : public wxFrame, public tarvo::VentanaHostWx {
 public:
  explicit FrameWizardConjuntos(VentanaTarvo& padre);

  PanelWizardListadoConjuntos* panel = nullptr;

  std::string_view nombreClase() const override { return "FrameWizardConjuntos"; }
  VentanaHost* parent() override { return &padre_; }
  void Show() override;
  void MakeModal(bool modal) override;
  void Raise() override;
  wxWindow* ventanaWx() override { return this; }

 private:
  VentanaTarvo& padre_;
};

// The set-list panel: the measure groups of the main window, drawn again when the add-on hands
// its sets back.
class PanelWizardListadoConjuntos : public wxPanel, public tarvo::VentanaHostWx {
 public:
  // Its texts through `marco`'s translation.
  PanelWizardListadoConjuntos(FrameWizardConjuntos& padre, VentanaTarvo& marco);

  wxListBox* listaGrupos = nullptr;
  // How many times the add-on has handed control back.
  int actualizaciones = 0;

  std::string_view nombreClase() const override { return "PanelWizardListadoConjuntos"; }
  VentanaHost* parent() override { return &padre_; }
  void actualizarDatosDesdeNorvane() override;
  void Show() override;
  void MakeModal(bool modal) override;
  void Raise() override;
  wxWindow* ventanaWx() override { return this; }

 private:
  void dibujar();
  FrameWizardConjuntos& padre_;
  VentanaTarvo& marco_;
  tarvo::MainWindow& ventana_;
};

}  // namespace tarvo::ventanas
