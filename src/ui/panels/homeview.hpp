// The main window's main panel: the maker's logo, the report button, the header and the tab book.
#pragma once

#include <wx/bitmap.h>
#include <wx/panel.h>

#include "ui/logica/cadena.hpp"
#include "ui/logica/informe.hpp"
#include "ui/widgets/imagebutton.hpp"
#include "ui/widgets/tabbook.hpp"

namespace ui {

class FrameFabricante;
class PestanaPpal;
class PestanaContacto;

// The report writer the report button hands its data to; returns the one it replaces. Until one is
// put, every report fails as the writer does when it cannot write.
GeneraInforme* setEscritorInforme(GeneraInforme* escritor);

class Homeview : public wxPanel, public Eslabon {
 public:
  explicit Homeview(FrameFabricante* parent);

  FrameFabricante* const parent;
  wxBitmap imagenLogoNorvane;
  wxBitmap imagenButtonInformeMM;
  wxBitmap imagenButtonInformeMMOver;
  Imagebutton* buttonLogoNorvane = nullptr;
  Imagebutton* buttonInformeMM = nullptr;
  Tabbook* pestanas = nullptr;
  PestanaPpal* pestanaPpal = nullptr;
  PestanaContacto* pestanaContacto = nullptr;

  // Builds both pages anew (the main tab first, selected) and makes the main window modal.
  void IniciaPestanas();

  // The link commands: each opens one of the supplier's addresses (OnButtonLogoVitrane and
  // OnButtonLogoKARSEL the same one); only the logo button is bound.
  void OnButtonLogoKARSEL(wxCommandEvent& event);
  void OnButtonLogoVitrane(wxCommandEvent& event);
  void OnButtonLogoLunbrek(wxCommandEvent& event);
  void OnButtonLogoGravin(wxCommandEvent& event);
  void OnButtonLogoMoltra(wxCommandEvent& event);
  void OnButtonLogoNorvane(wxCommandEvent& event);
  // Writes the report of every set, or says why not.
  void OnButtonInformeMM(wxCommandEvent& event);

  Eslabon* parentEslabon() const override;
  std::string_view claseEslabon() const override { return "Homeview"; }

 private:
  void _init_ctrls();
  void abrirDireccion(std::string addon::EstadoComplemento::*direccion);
};

}  // namespace ui
