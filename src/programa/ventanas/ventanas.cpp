// The window program's host frame and the add-on windows it opens.
#include "programa/ventanas/ventanas.hpp"

#include "addon/fixeddata.hpp"
#include "catalog/actualizacion.hpp"
#include "catalog/descarga.hpp"
#include "core/encoding.hpp"
#include "core/value.hpp"
#include "ui/catalogo/avisos_wx.hpp"
#include "ui/panels/frame.hpp"
#include "ui/widgets/mensajes.hpp"

namespace programa::ventanas {

ui::offline::ActualizarCatalogo actualizacionCatalogo(SesionVentanas& sesion) {
  return [&sesion]() -> std::optional<std::string> {
    ui::AvisosWx avisos;
    const catalog::EntornoDescarga entorno =
        catalog::entornoDelComplemento(addon::fixeddata::datos(), sesion.sesion().base(), avisos);
    return catalog::OnCatalogupdate(entorno, core::Value());
  };
}

tarvo::ventanas::VentanaTarvo* abrirTarvo(SesionVentanas& sesion) {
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
  auto* host = new tarvo::ventanas::VentanaTarvo(
      sesion.sesion().ventana(), std::move(abrir),
      wxString::FromUTF8("Tarvo - " + core::escapeInvalidUtf8(sesion.opciones().archivo.filename().string())),
      [&sesion] { sesion.sesion().guardar(); });
  host->wxFrame::Show(true);
  return host;
}

}  // namespace programa::ventanas
