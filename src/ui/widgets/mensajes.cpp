// The add-on windows' message boxes, handler guard and link launcher on the toolkit.
#include "ui/widgets/mensajes.hpp"

#include <spdlog/spdlog.h>
#include <wx/msgdlg.h>
#include <wx/utils.h>
// After the base it builds on.
#include <wx/generic/msgdlgg.h>

#include <exception>

#include "addon/traduccion.hpp"
#include "core/errors.hpp"
#include "tarvo/caja_wx.hpp"
#include "ui/logica/cierre.hpp"
#include "ui/logica/enlaces.hpp"
#include "ui/widgets/modal.hpp"

namespace ui {
namespace {

wxString wx(std::string_view texto) { return wxString::FromUTF8(texto.data(), texto.size()); }

// The toolkit's own dialog rather than the platform's: one of the application's windows, which
// a test can find and answer.
int mostrar(std::string_view texto, std::string_view titulo, long estilo) {
  tarvo::CajaMensaje dialogo(nullptr, wx(texto), wx(titulo), estilo | wxCENTRE);
  // The add-on's own words on its questions' buttons, in the host's language even where the toolkit
  // has no catalogue of its own for it.
  if ((estilo & wxYES_NO) != 0)
    dialogo.SetYesNoLabels(wx("&" + addon::traducir("Sí")), wx("&" + addon::traducir("No")));
  return dialogo.ShowModal();
}

void navegadorDelEscritorio(const std::string& direccion) {
  wxLaunchDefaultBrowser(wxString::FromUTF8(direccion), wxBROWSER_NEW_WINDOW);
}

Navegador& navegador() {
  static Navegador n = navegadorDelEscritorio;
  return n;
}

}  // namespace

bool preguntar(std::string_view texto, std::string_view titulo) {
  const int respuesta =
      mostrar(addon::traducir(texto), addon::traducir(titulo), wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION);
  return respuesta == wxID_YES;
}

void avisar(std::string_view texto, std::string_view titulo, bool traducido) {
  if (traducido) {
    mostrar(texto, addon::traducir(titulo), wxOK);
  } else {
    mostrar(addon::traducir(texto), addon::traducir(titulo), wxOK);
  }
}

void avisarTalCual(std::string_view texto, std::string_view titulo) {
  mostrar(texto, titulo, wxOK | wxICON_INFORMATION);
}

bool protegido(wxWindow* ventana, const std::function<void()>& trabajo) {
  bool eraModal = false;
  try {
    eraModal = ventana != nullptr && esModal(ventana);
  } catch (const std::exception&) {
    // A window outside every frame has no modality to keep.
  }
  std::exception_ptr fallo;
  try {
    trabajo();
    return true;
  } catch (...) {
    fallo = std::current_exception();
  }
  try {
    if (eraModal && !esModal(ventana)) MakeModal(ventana, true);
  } catch (const std::exception& e) {
    spdlog::default_logger()->warn("Exception: {}", e.what());
  }
  avisarFallo(fallo);
  return false;
}

void avisarFallo(std::exception_ptr fallo) {
  spdlog::default_logger()->warn("Exception: {}", core::textoDelError(fallo));
  avisar(addon::traducirFallo(fallo), kAviso, true);
}

void abrirEnlace(std::string_view direccion) {
  if (!direccionWebValida(direccion)) {
    avisar(kEnlaceFallido, kAviso);
    return;
  }
  try {
    navegador()(std::string(direccion));
  } catch (const std::exception&) {
    avisar(kEnlaceFallido, kAviso);
  }
}

Navegador setNavegador(Navegador nuevo) {
  Navegador anterior = std::move(navegador());
  navegador() = std::move(nuevo);
  return anterior;
}

}  // namespace ui
