// Writes a PNG picture as a JPEG, for the add-on's pictures that the windows read under a ".jpg" name.
// Usage: nv-png-a-jpg ENTRADA.png SALIDA.jpg
#include <wx/image.h>
#include <wx/init.h>
#include <wx/mstream.h>

#include <cstdio>
#include <exception>
#include <string_view>
#include <vector>

#include "core/errors.hpp"
#include "core/escritura.hpp"
#include "core/proceso.hpp"

int main(int argc, char** argv) {
  core::preparaPrograma();
  if (argc != 3) {
    std::fprintf(stderr, "uso: nv-png-a-jpg ENTRADA.png SALIDA.jpg\n");
    return 2;
  }
  wxInitializer inicio;
  if (!inicio.IsOk()) {
    std::fprintf(stderr, "nv-png-a-jpg: no se ha podido iniciar el toolkit\n");
    return 1;
  }
  wxImage::AddHandler(new wxPNGHandler);
  wxImage::AddHandler(new wxJPEGHandler);
  wxImage imagen;
  if (!imagen.LoadFile(wxString::FromUTF8(argv[1]), wxBITMAP_TYPE_PNG)) {
    std::fprintf(stderr, "nv-png-a-jpg: no se puede leer %s\n", argv[1]);
    return 1;
  }
  // A JPEG has no transparency: what was transparent shows the windows' white.
  if (imagen.HasAlpha()) {
    const int pixeles = imagen.GetWidth() * imagen.GetHeight();
    unsigned char* rgb = imagen.GetData();
    const unsigned char* alfa = imagen.GetAlpha();
    for (int i = 0; i < pixeles; ++i)
      for (int c = 0; c < 3; ++c)
        rgb[3 * i + c] = static_cast<unsigned char>((rgb[3 * i + c] * alfa[i] + 255 * (255 - alfa[i])) / 255);
    imagen.ClearAlpha();
  }
  imagen.SetOption(wxIMAGE_OPTION_QUALITY, 95);
  // Encoded whole in memory, then written in one piece: a failure leaves any earlier file as it was.
  wxMemoryOutputStream jpeg;
  if (!imagen.SaveFile(jpeg, wxBITMAP_TYPE_JPEG)) {
    std::fprintf(stderr, "nv-png-a-jpg: no se puede codificar %s como JPEG\n", argv[1]);
    return 1;
  }
  std::vector<char> bytes(static_cast<std::size_t>(jpeg.GetLength()));
  jpeg.CopyTo(bytes.data(), bytes.size());
  try {
    core::escribeArchivoSeguro(argv[2], std::string_view(bytes.data(), bytes.size()));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "nv-png-a-jpg: %s\n", core::textoDelError(std::current_exception()).c_str());
    return 1;
  }
  return 0;
}
