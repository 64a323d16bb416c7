// A wizard frame holding every widget, saved as a picture under the build folder for a person to
// look at (NV_CAPTURAS_DIR/stepshell.png); it also checks that every text fits its control.
#include <gtest/gtest.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/sizer.h>

#include <filesystem>

#include "addon/fixeddata.hpp"
#include "ui/widgets/dropdown.hpp"
#include "ui/widgets/formato.hpp"
#include "ui/widgets/imagebutton.hpp"
#include "ui/widgets/labelfield.hpp"
#include "ui/widgets/modal.hpp"
#include "ui/widgets/radiofield.hpp"
#include "ui/widgets/stepshell.hpp"
#include "ui/widgets/tabbook.hpp"
#include "ui/widgets/textfield.hpp"
#include "ui/widgets/tickfield.hpp"
#include "ventana.hpp"

namespace ui {
namespace {

// A step body with one of each widget, laid out as the add-on's step panels are.
wxWindow* cuerpoDeMuestra(wxWindow* parent, std::vector<wxWindow*>& controles) {
  auto* cuerpo = new wxPanel(parent);
  auto* rejilla = new wxFlexGridSizer(2, 8, 16);
  // Puts one pair of controls in the next row of the two-column grid and records both, so the
  // caller's size check covers what is added through here. A control added straight to the grid
  // would be drawn but not measured.
  const auto fila = [&](wxWindow* izquierda, wxWindow* derecha) {
    rejilla->Add(izquierda, 0, wxALIGN_CENTER_VERTICAL);
    rejilla->Add(derecha, 0, wxALIGN_CENTER_VERTICAL);
    controles.push_back(izquierda);
    controles.push_back(derecha);
  };
  // Takes the format as a pointer to member, so each row can show another text style with the same
  // construction.
  const auto etiqueta = [&](const wxString& texto, void (Labelfield::*formato)()) {
    auto* l = new Labelfield(cuerpo, wxID_ANY, texto);
    (l->*formato)();
    return l;
  };

  fila(etiqueta("Conjunto de medidas 1", &Labelfield::SetFormatoTextoTitulo),
       etiqueta("Orientación", &Labelfield::SetFormatoTextoNormalNegrita));
  // The field is built and formatted by a lambda called on the spot. The two arguments of `fila`
  // may be evaluated in either order, so which control is created first is not fixed; their cells
  // in the grid are.
  fila(etiqueta("Nombre del conjunto:", &Labelfield::SetFormatoTextoGrande), [&] {
    auto* t = new Textfield(cuerpo, {.value = "Rehabilitación fachada", .size = wxSize(220, -1)});
    t->SetFormatoTextoTitulo();
    return t;
  }());
  fila(etiqueta("Transmitancia del hueco (W/m²K)", &Labelfield::SetFormatoTextoNormal), [&] {
    auto* t = new Textfield(cuerpo, {.size = wxSize(120, -1), .stringId = "Norte"});
    t->SetFormatoTextoNormal();
    t->SetValue(1.4);
    return t;
  }());
  fila(etiqueta("Espesor del aislamiento", &Labelfield::SetFormatoTextoNormal), [&] {
    auto* d = new Dropdown(cuerpo, {.choices = {{"40", "40 mm"}, {"60", "60 mm"}, {"libre", "Otro espesor"}}});
    d->SetFormatoNormal();
    d->SetStringSelectionValue("60");
    return d;
  }());
  // wxRB_GROUP starts a new group at the first radio button; the second, created next without it,
  // joins that group.
  auto* radio1 = new Radiofield(cuerpo, {.label = "Mismas características", .style = wxRB_GROUP});
  auto* radio2 = new Radiofield(cuerpo, {.label = "Por orientación", .tipo = "orientacion"});
  radio2->SetFormatoPequeno();
  fila(radio1, radio2);
  auto* tick = new Tickfield(cuerpo, {.label = "Norte", .stringId = "Norte"});
  tick->SetValue(true);
  fila(tick, new Tickfield(cuerpo, {.label = "Sur", .stringId = "Sur"}));
  const auto carpeta = addon::fixeddata::datos().DirectorioImagenes;
  const wxBitmap icono = cargarImagen(carpeta / "iconoNorvane.png");
  fila(etiqueta("Ficha del producto (pasa el ratón)", &Labelfield::SetFormatoTextoPequeno),
       new Imagebutton(cuerpo, {.bitmap = icono, .size = icono.GetSize(), .bitmapOver = icono}));

  // The pages must be children of the book, while the book itself is a child of the body. Only the
  // book is recorded for the size check, not the labels on its pages.
  auto* libro = new Tabbook(cuerpo, wxNB_FIXEDWIDTH);
  for (const char* pagina : {"Soluciones Norvane", "Contacto"}) {
    auto* hoja = new wxPanel(libro);
    hoja->SetBackgroundColour(*wxWHITE);
    auto* texto = new Labelfield(hoja, wxID_ANY, "Contenido de la pestaña");
    texto->SetFormatoTextoNormal();
    auto* s = new wxBoxSizer(wxVERTICAL);
    s->Add(texto, 0, wxALL, 8);
    hoja->SetSizer(s);
    libro->AddPage(hoja, pagina);
  }
  // Fixes a least width of 360 and leaves the height (-1) to the book's own best size.
  libro->SetMinSize(wxSize(360, -1));
  controles.push_back(libro);

  auto* columnas = new wxBoxSizer(wxHORIZONTAL);
  columnas->Add(rejilla, 0, wxALL, 16);
  // Proportion 1 gives the book the width left over by the grid, which keeps its own.
  columnas->Add(libro, 1, wxEXPAND | wxALL, 16);
  cuerpo->SetSizer(columnas);
  return cuerpo;
}

TEST(Captura, AWizardFrameWithEveryWidget) {
  std::vector<wxWindow*> controles;
  auto* paso = new Stepshell(
      nullptr, [&](wxWindow* parent, const std::optional<FabricaPanel>&) { return cuerpoDeMuestra(parent, controles); },
      std::nullopt, "Paso 3: huecos", wxSize(880, 500));
  // The window has to be shown, laid out and painted before it is measured and copied; the event
  // rounds between the calls let the pending paints happen.
  abrirModal(paso);
  paso->Layout();
  prueba::procesar(20);
  paso->Update();
  prueba::procesar(10);

  // More room than the best size is fine, less is a cut text: a control whose best width is 130
  // fails at 120, and its label names it in the message.
  for (const wxWindow* control : controles) {
    const wxSize mejor = control->GetBestSize();
    const wxSize real = control->GetSize();
    EXPECT_GE(real.x, mejor.x) << control->GetLabel().utf8_string();
    EXPECT_GE(real.y, mejor.y) << control->GetLabel().utf8_string();
  }

  const wxSize tamano = paso->GetClientSize();
  wxBitmap captura(tamano.x, tamano.y, 24);
  {
    // The block ends both device contexts before the picture is saved: a bitmap still selected
    // into a memory context is not to be used elsewhere.
    wxClientDC pantalla(paso);
    wxMemoryDC memoria(captura);
    ASSERT_TRUE(memoria.Blit(0, 0, tamano.x, tamano.y, &pantalla, 0, 0));
  }
  std::filesystem::create_directories(NV_CAPTURAS_DIR);
  const auto destino = std::filesystem::path(NV_CAPTURAS_DIR) / "stepshell.png";
  ASSERT_TRUE(captura.SaveFile(wxString::FromUTF8(destino.string()), wxBITMAP_TYPE_PNG));
  // Leaves the picture's path in the test report, for whoever wants to open it.
  RecordProperty("captura", destino.string());

  paso->Close();
  prueba::procesar();
}

}  // namespace
}  // namespace ui
