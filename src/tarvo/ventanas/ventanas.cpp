// The host's window stand-ins on the toolkit.
#include "tarvo/ventanas/ventanas.hpp"

#include <wx/menu.h>
#include <wx/msgdlg.h>
// The generic box needs the message box's declarations first.
#include <wx/generic/msgdlgg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/toplevel.h>

#include <algorithm>
#include <exception>

#include "core/archivo_conjunto.hpp"
#include "core/errors.hpp"
#include "core/lineas.hpp"
#include "core/value.hpp"
#include "tarvo/caja_wx.hpp"
#include "tarvo/grupo_medidas.hpp"
#include "tarvo/standin/grupo_medidas.hpp"

namespace tarvo::ventanas {

namespace {

// The host's own modality: while one of its frames is modal, every other top-level window takes no
// input.
void hazModal(wxWindow* ventana, bool modal) {
  // Accepts any window, a panel included, and works on the frame that holds it.
  wxWindow* marco = wxGetTopLevelParent(ventana);
  for (wxWindow* otra : wxTopLevelWindows)
    if (otra != marco) otra->Enable(!modal);
  // The frame may itself have been disabled by another window's modality, so it is enabled
  // explicitly. Releasing does not restore an earlier state: it enables every other top-level
  // window.
  if (modal && marco != nullptr) marco->Enable(true);
}

}  // namespace

// Gives one name per group, in the list's order, and an empty result when the member holds no
// list. An empty `traduccion` leaves the marked names in their source text.
std::vector<std::string> nombresGrupos(tarvo::MainWindow& ventana, const core::Mensaje::Traduccion& traduccion) {
  std::vector<std::string> nombres;
  const core::Value grupos = ventana.get(MemberId::ListadoConjuntosMMUsuario);
  if (!grupos.isList()) return nombres;
  const core::Value proyecto = ventana.get(MemberId::Filename);
  // A project without a path counts as an empty path in the search for the group's file below.
  const std::string archivoProyecto = proyecto.isText() || proyecto.isBytes() ? core::hostText(proyecto) : "";
  for (const core::Value& g : grupos.items()) {
    std::string nombre = core::hostText(g.object().get(atributosGrupo::kNombre));
    // Compares only the end of the class name, so a name with a module prefix matches as well.
    const bool edificioCompleto = g.object().className().ends_with(standin::kClaseGrupoEdificioCompleto);
    const core::Value ruta = g.object().has(atributosGrupo::kMejoras) ? g.object().get(atributosGrupo::kMejoras)
                                                                       : core::Value();
    // A name is marked only when the group is of the whole-building class, carries a path and that
    // file is not found. A group without the attribute, or with a value that is not text, keeps
    // its plain name.
    if (edificioCompleto && (ruta.isText() || ruta.isBytes()) &&
        !core::buscaArchivoDelConjunto(archivoProyecto, core::hostText(ruta)).encontrado) {
      const core::Mensaje marcado(kGrupoSinCalificar, {nombre});
      nombre = traduccion ? marcado.texto(traduccion) : marcado.texto();
    }
    nombres.push_back(std::move(nombre));
  }
  return nombres;
}

VentanaTarvo::VentanaTarvo(standin::MainWindow& v, AbrirComplemento abrir, const wxString& titulo,
                           GuardarProyecto guardar, ProyectoModificado modificado, Traduccion traduccion)
    : wxFrame(nullptr, wxID_ANY, titulo, wxDefaultPosition, wxSize(1180, 760)),
      ventana(v),
      principal_(v),
      abrir_(std::move(abrir)),
      guardar_(std::move(guardar)),
      modificado_(std::move(modificado)),
      traduccion_(std::move(traduccion)) {
  auto* barra = new wxMenuBar;
  // The member is tested, not the parameter, which has been moved from by now. Without a save
  // callback the window gets neither the menu nor its handler.
  if (guardar_) {
    auto* archivo = new wxMenu;
    archivo->Append(kIdGuardar, texto(kMenuGuardar));
    barra->Append(archivo, texto(kMenuArchivo));
    Bind(wxEVT_MENU, &VentanaTarvo::OnGuardar, this, kIdGuardar);
  }
  auto* menu = new wxMenu;
  menu->Append(kIdAbrirComplemento, texto(kMenuMedidasFabricante));
  barra->Append(menu, texto(kMenuComplementos));
  SetMenuBar(barra);
  Bind(wxEVT_MENU, &VentanaTarvo::OnAbrirComplemento, this, kIdAbrirComplemento);
  Bind(wxEVT_CLOSE_WINDOW, &VentanaTarvo::OnCloseWindow, this);
  Centre();
  auto* fondo = new wxPanel(this);
  linea_ = new wxStaticText(fondo, wxID_ANY, "", wxPoint(20, 20));
  // Needs `linea_` in place, since the line is measured with that control's font and position.
  dibujarLinea("Proyecto: " + core::toText(v.get(MemberId::Filename)));
}

wxString VentanaTarvo::texto(std::string_view t) const {
  const std::string traducido = traduccion_ ? traduccion_(t) : std::string(t);
  return wxString::FromUTF8(traducido);
}

// The function is kept and called again after a save or a failed save, so whatever it refers to
// must live as long as it is set here. An empty function leaves the drawn line as it is and stops
// later redraws.
void VentanaTarvo::nombrarProyecto(std::function<std::string()> linea) {
  textoLinea_ = std::move(linea);
  if (textoLinea_) dibujarLinea(textoLinea_());
}

void VentanaTarvo::dibujarLinea(const std::string& texto) {
  // As wide as the frame leaves beside the line's margins: a path has no blanks to break at.
  const int ancho = std::max(GetClientSize().x, FromDIP(600)) - 2 * linea_->GetPosition().x;
  // `SetLabelText` shows an ampersand in a path as it is, where `SetLabel` would take it for a
  // shortcut mark. Widths are measured in pixels with the control's own font, the unit of `ancho`.
  linea_->SetLabelText(wxString::FromUTF8(core::partirEnLineas(texto, ancho, [this](std::string_view t) {
    return linea_->GetTextExtent(wxString::FromUTF8(t.data(), t.size())).x;
  })));
}

// The assistant is shown and made modal before the callback runs, so the add-on receives a panel
// that is already on screen. `abrir_` is called without a test and must be set.
void VentanaTarvo::OnAbrirComplemento(wxCommandEvent&) {
  auto* asistente = new FrameWizardConjuntos(*this);
  panel_ = asistente->panel;
  asistente->wxFrame::Show(true);
  hazModal(asistente, true);
  abrir_(*panel_);
}

void VentanaTarvo::OnGuardar(wxCommandEvent&) { guardar(); }

// True only when the callback reports that it saved. A missing callback, a false result and an
// exception all give false; only the exception shows a message.
bool VentanaTarvo::guardar() {
  if (!guardar_) return false;
  try {
    const bool guardado = guardar_(*this);
    if (guardado && textoLinea_) dibujarLinea(textoLinea_());
    return guardado;
  } catch (const std::exception&) {
    // Reads the exception being handled, so it has to run inside this handler.
    const core::Mensaje fallo = core::mensajeDelError(std::current_exception());
    // The line says what the failure left: the project is not in its file.
    if (textoLinea_) dibujarLinea(textoLinea_());
    const wxString mensaje = wxString::FromUTF8(traduccion_ ? fallo.texto(traduccion_) : fallo.texto());
    // The toolkit's generic box, as the add-on's: a window test answers it.
    CajaMensaje caja(this, mensaje, texto(kTituloError), wxOK | wxICON_ERROR);
    caja.ShowModal();
    return false;
  }
}

void VentanaTarvo::OnCloseWindow(wxCloseEvent& event) {
  // A close that cannot be vetoed skips the question altogether, as `CanVeto` is tested first.
  if (event.CanVeto() && !standin::puedeCerrar(*this)) {
    event.Veto();
    return;
  }
  // The frame's own close: it is destroyed.
  event.Skip();
}

// Without a callback the project counts as unmodified.
bool VentanaTarvo::modificado() { return modificado_ && modificado_(); }

standin::RespuestaGuardar VentanaTarvo::preguntarGuardar() {
  CajaMensaje caja(this, texto(standin::kPreguntaGuardarCambios), texto(standin::kTituloGuardarCambios),
                   wxYES_NO | wxCANCEL | wxYES_DEFAULT | wxICON_QUESTION | wxCENTRE);
  caja.SetYesNoCancelLabels(texto(standin::kBotonGuardar), texto(standin::kBotonNoGuardar),
                            texto(standin::kBotonCancelar));
  switch (caja.ShowModal()) {
    case wxID_YES:
      return standin::RespuestaGuardar::Guardar;
    case wxID_NO:
      return standin::RespuestaGuardar::NoGuardar;
    default:
      // The box's close and Escape are its cancel.
      return standin::RespuestaGuardar::Cancelar;
  }
}

void VentanaTarvo::Show() { wxFrame::Show(true); }
void VentanaTarvo::MakeModal(bool modal) { hazModal(this, modal); }
// The qualified call is needed: a plain `Raise()` would call this method again without end.
void VentanaTarvo::Raise() { wxFrame::Raise(); }

FrameWizardConjuntos::FrameWizardConjuntos(VentanaTarvo& padre)
    : wxFrame(&padre, wxID_ANY, padre.texto(kTituloAsistenteConjuntos), wxDefaultPosition, wxSize(640, 420),
              wxDEFAULT_FRAME_STYLE | wxFRAME_FLOAT_ON_PARENT),
      padre_(padre) {
  // The panel draws its list while it is being constructed, so the groups are read from the main
  // window at this point.
  panel = new PanelWizardListadoConjuntos(*this, padre);
  auto* columna = new wxBoxSizer(wxVERTICAL);
  columna->Add(panel, 1, wxEXPAND);
  SetSizer(columna);
  CentreOnParent();
  // While open it is the host's modal window: once it goes, the main frame takes input again.
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& event) {
    // Has to happen while this frame still exists, because `hazModal` starts from it. Without this
    // step the main frame would stay disabled after the assistant closes.
    hazModal(this, false);
    event.Skip();
  });
}

void FrameWizardConjuntos::Show() { wxFrame::Show(true); }
void FrameWizardConjuntos::MakeModal(bool modal) { hazModal(this, modal); }
void FrameWizardConjuntos::Raise() { wxFrame::Raise(); }

PanelWizardListadoConjuntos::PanelWizardListadoConjuntos(FrameWizardConjuntos& padre, VentanaTarvo& marco)
    : wxPanel(&padre), padre_(padre), marco_(marco), ventana_(marco.ventana) {
  auto* titulo = new wxStaticText(this, wxID_ANY, marco.texto(kConjuntosDefinidos));
  listaGrupos = new wxListBox(this, wxID_ANY);
  auto* columna = new wxBoxSizer(wxVERTICAL);
  columna->Add(titulo, 0, wxALL, 10);
  columna->Add(listaGrupos, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);
  SetSizer(columna);
  // Comes last because it fills `listaGrupos`, which must exist by then.
  dibujar();
}

// Rebuilds the list from the main window's current data. Clearing first prevents duplicates, and
// each group's file is looked up again, so a mark can appear or vanish between two drawings.
void PanelWizardListadoConjuntos::dibujar() {
  listaGrupos->Clear();
  for (const std::string& nombre : nombresGrupos(ventana_, marco_.traduccion()))
    listaGrupos->Append(wxString::FromUTF8(nombre));
}

void PanelWizardListadoConjuntos::actualizarDatosDesdeNorvane() {
  // Counts the refreshes asked for through this method; the first drawing, in the constructor, is
  // not included.
  ++actualizaciones;
  dibujar();
}

void PanelWizardListadoConjuntos::Show() { wxPanel::Show(true); }
// The panel is no top-level window itself; `hazModal` finds the assistant frame around it, so the
// effect is the same as calling the frame's own `MakeModal`.
void PanelWizardListadoConjuntos::MakeModal(bool modal) { hazModal(this, modal); }
void PanelWizardListadoConjuntos::Raise() { wxPanel::Raise(); }

}  // namespace tarvo::ventanas
