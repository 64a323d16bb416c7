// The window tests' program: starts the toolkit on the (virtual) display, loads the add-on's fixed
// data with the build tree as the host's program folder, and runs every test on the UI thread.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/image.h>
#include <wx/init.h>

#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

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

// GTK's warnings and criticals (a control given less room than it needs, a size below zero) are
// faults of our windows that reach the user's terminal: each test's standard error is kept aside,
// passed on once the test ends, and a test during which GTK warned makes the run fail, named.
class AvisosGtk : public testing::EmptyTestEventListener {
 public:
  void OnTestStart(const testing::TestInfo&) override {
    std::fflush(stderr);
    archivo_ = std::tmpfile();
    if (archivo_ == nullptr) return;
    salvado_ = dup(STDERR_FILENO);
    dup2(fileno(archivo_), STDERR_FILENO);
  }
  void OnTestEnd(const testing::TestInfo& prueba) override {
    if (archivo_ == nullptr) return;
    std::fflush(stderr);
    dup2(salvado_, STDERR_FILENO);
    close(salvado_);
    std::string texto;
    std::rewind(archivo_);
    char trozo[4096];
    for (std::size_t n; (n = std::fread(trozo, 1, sizeof trozo, archivo_)) > 0;) texto.append(trozo, n);
    std::fclose(archivo_);
    archivo_ = nullptr;
    std::fwrite(texto.data(), 1, texto.size(), stderr);
    for (const char* marca : {"Gtk-WARNING", "Gtk-CRITICAL", "Gdk-WARNING", "Gdk-CRITICAL", "GLib-GObject-WARNING",
                              "GLib-GObject-CRITICAL", "GLib-CRITICAL"})
      if (texto.find(marca) != std::string::npos) {
        conAvisos.push_back(std::string(prueba.test_suite_name()) + "." + prueba.name());
        break;
      }
  }
  std::vector<std::string> conAvisos;

 private:
  std::FILE* archivo_ = nullptr;
  int salvado_ = -1;
};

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
  auto* avisos = new ui::prueba::AvisosGtk;
  testing::UnitTest::GetInstance()->listeners().Append(avisos);
  int resultado = RUN_ALL_TESTS();
  for (const std::string& prueba : avisos->conAvisos) {
    std::fprintf(stderr, "GTK warned during %s (its standard error above)\n", prueba.c_str());
    resultado = 1;
  }
  wxTheApp->OnExit();
  wxEntryCleanup();
  return resultado;
}
