// The window program's host frame and the add-on windows it opens.
#include "programa/ventanas/ventanas.hpp"

#include <wx/filedlg.h>
#include <wx/stdpaths.h>

#include "addon/fixeddata.hpp"
#include "addon/traduccion.hpp"
#include "catalog/actualizacion.hpp"
#include "catalog/descarga.hpp"
#include "core/encoding.hpp"
#include "core/mensaje.hpp"
#include "core/value.hpp"
#include "tarvo/caja_wx.hpp"
#include "ui/catalogo/avisos_wx.hpp"
#include "ui/panels/frame.hpp"
#include "ui/widgets/mensajes.hpp"

namespace programa::ventanas {

// The callable keeps a reference to the session, so the session has to outlive it. The download
// environment is built anew on each call, which means the base path is the one the session has
// when the user asks for the update, not when the window opened.
ui::offline::ActualizarCatalogo actualizacionCatalogo(SesionVentanas& sesion) {
  return [&sesion]() -> std::optional<std::string> {
    ui::AvisosWx avisos;
    const catalog::EntornoDescarga entorno =
        catalog::entornoDelComplemento(addon::fixeddata::datos(), sesion.sesion().base(), avisos);
    return catalog::OnCatalogupdate(entorno, core::Value());
  };
}

InformeDeSesion::InformeDeSesion(SesionVentanas& sesion, std::function<void(const std::filesystem::path&)> abrir)
    : sesion_(sesion), pdf_(sesion.sesion().estado(), std::move(abrir)) {}

void InformeDeSesion::generar(const ui::DatosInforme& datos) {
  // The session is asked for the path before each report, because the writer outlives a single
  // report and would otherwise write to the previous destination.
  pdf_.destino = sesion_.rutaInforme();
  pdf_.generar(datos);
}

void mostrarError(const std::string& mensaje) {
  // The toolkit's generic box, its lines broken so that a long path stays on the screen.
  tarvo::CajaMensaje caja(nullptr, wxString::FromUTF8(mensaje), "Error", wxOK | wxICON_ERROR);
  caja.ShowModal();
}

bool confirmarReemplazo(wxWindow& padre, const std::filesystem::path& archivo) {
  const auto wx = [](std::string_view texto) { return wxString::FromUTF8(addon::traducir(texto)); };
  // A Linux file name may hold bytes that are not UTF-8, and wxString::FromUTF8 gives an empty
  // string for such input. Escaping them first keeps the question from showing up blank.
  const core::Mensaje pregunta(std::string(kPreguntaReemplazar), {core::escapeInvalidUtf8(archivo.string())});
  // wxCANCEL_DEFAULT puts the focus on the cancel button, so pressing Enter without reading does
  // not replace the file.
  tarvo::CajaMensaje caja(&padre, wxString::FromUTF8(addon::traducir(pregunta)), wx(kTituloReemplazar),
                          wxOK | wxCANCEL | wxCANCEL_DEFAULT | wxICON_WARNING | wxCENTRE);
  caja.SetOKCancelLabels(wx(kBotonReemplazar), wx(kBotonCancelarReemplazo));
  return caja.ShowModal() == wxID_OK;
}

std::optional<std::filesystem::path> elegirConDialogo(wxWindow& padre, const std::filesystem::path& sugerido) {
  const wxString tipos = wxString::FromUTF8(addon::traducir("Proyectos de Tarvo") + " (*.tarvo)|*.tarvo");
  // Only the file name of the suggestion is used: the dialog starts in the documents folder
  // whatever folder the suggestion has. The overwrite prompt is the toolkit's own and comes before
  // ShowModal returns.
  wxFileDialog dialogo(&padre, wxString::FromUTF8(addon::traducir("Guardar el proyecto")),
                       wxStandardPaths::Get().GetDocumentsDir(), wxString::FromUTF8(sugerido.filename().string()),
                       tipos, wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
  if (dialogo.ShowModal() != wxID_OK) return std::nullopt;
  return std::filesystem::path(dialogo.GetPath().utf8_string());
}

tarvo::ventanas::VentanaTarvo* abrirTarvo(SesionVentanas& sesion, ElegirArchivo elegir) {
  // The title is copied into the opening lambdas, since they run from the frame's menu after this
  // function has returned. The session goes in by reference.
  const wxString titulo = wxString::FromUTF8(addon::fixeddata::datos().textoFabricante);
  tarvo::ventanas::AbrirComplemento abrir;
  // A window that cannot be built is shown as the add-on's handlers show their failures; the host's
  // frame stays.
  if (sesion.entrada() == Entrada::SinCatalogo)
    abrir = [&sesion, titulo](tarvo::VentanaHostWx& v) {
      ui::protegido(v.ventanaWx(), [&] { ui::offline::create(&v, titulo, actualizacionCatalogo(sesion)); });
    };
  else
    abrir = [titulo](tarvo::VentanaHostWx& v) { ui::protegido(v.ventanaWx(), [&] { ui::frame::create(&v, titulo); }); };
  auto guardar = [&sesion, elegir = std::move(elegir)](wxFrame& marco) {
    const auto destino =
        sesion.guardar([&](const std::filesystem::path& sugerido) { return elegir(marco, sugerido); },
                       [&](const std::filesystem::path& archivo) { return confirmarReemplazo(marco, archivo); });
    // An empty destination means nothing was saved: the title stays as it was and the frame gets
    // false. After a save the title is read again, as the project may now have another file.
    if (destino) marco.SetTitle(wxString::FromUTF8(sesion.titulo()));
    return destino.has_value();
  };
  // The host's windows speak the host's language, with the add-on's catalogue.
  auto* host = new tarvo::ventanas::VentanaTarvo(
      sesion.sesion().ventana(), std::move(abrir), wxString::FromUTF8(sesion.titulo()), std::move(guardar),
      [&sesion] { return sesion.modificado(); }, [](std::string_view texto) { return addon::traducir(texto); });
  // The user's file, not the session's working copy, which goes when the program ends.
  host->nombrarProyecto([&sesion] { return addon::traducir(sesion.mensajeLineaProyecto()); });
  // The qualified call runs wxFrame's own Show, whatever override the host's frame may have.
  host->wxFrame::Show(true);
  return host;
}

}  // namespace programa::ventanas
