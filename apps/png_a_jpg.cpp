// Writes a PNG picture as a JPEG, for the add-on's pictures that the windows read under a ".jpg" name.
// Usage: nv-png-a-jpg ENTRADA.png SALIDA.jpg
#include <wx/image.h>
#include <wx/init.h>

#include <cstdio>

int main(int argc, char** argv) {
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
  if (!imagen.SaveFile(wxString::FromUTF8(argv[2]), wxBITMAP_TYPE_JPEG)) {
    std::fprintf(stderr, "nv-png-a-jpg: no se puede escribir %s\n", argv[2]);
    return 1;
  }
  return 0;
}
