// The window tests' program: starts the toolkit on the (virtual) display, loads the add-on's fixed
// data with the build tree as the host's program folder, and runs every test on the UI thread.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/image.h>
#include <wx/init.h>

#include <clocale>
#include <cstdio>
#include <cstring>

#include "addon/fixeddata.hpp"
#include "ventana.hpp"

namespace ui::prueba {

void procesar(int vueltas) {
  for (int i = 0; i < vueltas; ++i) {
    wxTheApp->ProcessPendingEvents();
    wxYield();
    wxTheApp->ProcessIdle();
  }
}

bool mismaImagen(const wxBitmap& a, const wxBitmap& b) {
  if (!a.IsOk() || !b.IsOk() || a.GetSize() != b.GetSize()) return false;
  const wxImage ia = a.ConvertToImage();
  const wxImage ib = b.ConvertToImage();
  const auto bytes = static_cast<std::size_t>(ia.GetWidth()) * static_cast<std::size_t>(ia.GetHeight());
  if (std::memcmp(ia.GetData(), ib.GetData(), bytes * 3) != 0) return false;
  if (ia.HasAlpha() != ib.HasAlpha()) return false;
  return !ia.HasAlpha() || std::memcmp(ia.GetAlpha(), ib.GetAlpha(), bytes) == 0;
}

wxBitmap imagenLisa(int ancho, int alto, const wxColour& color) {
  wxImage imagen(ancho, alto);
  imagen.SetRGB(wxRect(0, 0, ancho, alto), color.Red(), color.Green(), color.Blue());
  return wxBitmap(imagen);
}

void EnVentana::SetUp() {
  frame = new wxFrame(nullptr, wxID_ANY, "Prueba", wxPoint(0, 0), wxSize(640, 480));
  panel = new wxPanel(frame);
  frame->Show();
  procesar();
}

void EnVentana::TearDown() {
  frame->Destroy();
  procesar();
}

namespace {

class AppPruebas : public wxApp {
 public:
  bool OnInit() override {
    wxInitAllImageHandlers();
    return true;
  }
};

// A toolkit assertion is a failed test, never a dialog waiting for a click.
void asercionDelToolkit(const wxString& file, int line, const wxString& func, const wxString& cond,
                        const wxString& msg) {
  ADD_FAILURE() << "wx assertion " << cond.utf8_string() << " in " << func.utf8_string() << " (" << file.utf8_string()
                << ":" << line << "): " << msg.utf8_string();
}

}  // namespace
}  // namespace ui::prueba

wxIMPLEMENT_APP_NO_MAIN(ui::prueba::AppPruebas);

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  wxSetAssertHandler(ui::prueba::asercionDelToolkit);
  if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit()) {
    std::fprintf(stderr, "the toolkit could not start (no display?)\n");
    return 1;
  }
  // The tests' texts are UTF-8 literals; the toolkit reads narrow texts in the C library's encoding.
  std::setlocale(LC_CTYPE, "C.UTF-8");
  addon::fixeddata::cargar({.Directorio = NV_TARVO_DIR, .DirectorioDoc = NV_DOC_DIR, .modoDesarrollador = {}});
  const int resultado = RUN_ALL_TESTS();
  wxTheApp->OnExit();
  wxEntryCleanup();
  return resultado;
}
