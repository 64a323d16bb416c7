// The widgets' shared look.
#include "ui/widgets/formato.hpp"

#include <wx/image.h>
#include <wx/log.h>

#include <string>
#include <system_error>

#include "addon/fuentes.hpp"
#include "addon/traduccion.hpp"

namespace ui {

namespace {
constexpr const char* kCara = "Verdana";
}

wxColour rgbGris() { return wxColour(105, 105, 105); }

wxFont fuenteWidgets(int puntos, wxFontWeight peso) {
  return wxFont(puntos, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, peso, false,
                wxString::FromUTF8(addon::caraInstalada(kCara)));
}

wxBitmap cargarImagen(const std::filesystem::path& ruta) {
  if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr) wxImage::AddHandler(new wxPNGHandler);
  if (wxImage::FindHandler(wxBITMAP_TYPE_JPEG) == nullptr) wxImage::AddHandler(new wxJPEGHandler);
  if (wxImage::FindHandler(wxBITMAP_TYPE_GIF) == nullptr) wxImage::AddHandler(new wxGIFHandler);
  // The toolkit reports a failed load in a message box of its own.
  wxLogNull sinAvisos;
  // Read by the toolkit's own readers: a bitmap would also take, through GTK, a picture of any format
  // gdk-pixbuf reads, an SVG drawn at its own size whatever its drawing costs (minutes, gigabytes),
  // which the catalogue's check reads but does not draw.
  wxImage imagen;
  if (!imagen.LoadFile(wxString::FromUTF8(enSuIdioma(ruta).string()), wxBITMAP_TYPE_ANY)) return wxBitmap();
  return wxBitmap(imagen);
}

}  // namespace ui
