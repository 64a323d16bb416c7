// The widgets' reading of a picture file.
#include "ui/widgets/formato.hpp"

#include <gtest/gtest.h>
#include <wx/image.h>

#include <filesystem>
#include <fstream>

#include "support/carpeta_temporal.hpp"

namespace ui {
namespace {

// A picture is read by the toolkit's own readers, in its format whatever its name; an SVG is never
// drawn (the toolkit would hand it to gdk-pixbuf, which draws it at its own size, minutes for a
// catalogue's picture of nested blurs): an empty bitmap, which the product list shows as its
// placeholder.
TEST(CargarImagen, ReadsThePicturesTheToolkitReadsAndDrawsNoSvg) {
  modeltest::CarpetaTemporal carpeta;
  wxImage imagen(6, 4);
  imagen.SetRGB(wxRect(0, 0, 6, 4), 20, 120, 220);
  ASSERT_TRUE(imagen.SaveFile(wxString::FromUTF8((carpeta.ruta() / "a.png").string()), wxBITMAP_TYPE_PNG));
  ASSERT_TRUE(imagen.SaveFile(wxString::FromUTF8((carpeta.ruta() / "b.jpg").string()), wxBITMAP_TYPE_JPEG));
  // A PNG under a JPEG's name.
  std::filesystem::copy_file(carpeta.ruta() / "a.png", carpeta.ruta() / "c.jpg");
  std::ofstream(carpeta.ruta() / "d.svg")
      << R"(<svg xmlns="http://www.w3.org/2000/svg" width="6" height="4"><rect width="6" height="4"/></svg>)";
  std::ofstream(carpeta.ruta() / "e.png") << "no es una imagen";
  const struct {
    const char* nombre;
    bool leida;
  } casos[] = {{"a.png", true}, {"b.jpg", true}, {"c.jpg", true}, {"d.svg", false}, {"e.png", false}, {"f.png", false}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    const wxBitmap b = cargarImagen(carpeta.ruta() / c.nombre);
    ASSERT_EQ(b.IsOk(), c.leida);
    if (c.leida) {
      EXPECT_EQ(b.GetWidth(), 6);
      EXPECT_EQ(b.GetHeight(), 4);
    }
  }
}

}  // namespace
}  // namespace ui
