// The product picker in real windows: its lines with names and pictures, the current choice marked,
// a confirmation that reaches the opener and one with nothing chosen that changes nothing, and its
// close and back, which make the opener's frame modal again and no other window. Picture:
// NV_CAPTURAS_DIR/selector_producto.png.
#include <gtest/gtest.h>
#include <wx/frame.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "abiertas.hpp"
#include "addon/fixeddata.hpp"
#include "contestador.hpp"
#include "ui/panels/selector_producto.hpp"
#include "ui/widgets/modal.hpp"
#include "ventana.hpp"

namespace ui {
namespace {

using prueba::abiertas;
using prueba::procesar;
using prueba::pulsar;
using prueba::vivo;

class SelectorVentana : public testing::Test {
 protected:
  void SetUp() override {
    docs = addon::fixeddata::datos().DirectorioImagenesDoc;
    std::filesystem::create_directories(docs);
    std::filesystem::copy_file(addon::fixeddata::datos().DirectorioImagenes / "iconoNorvane.png",
                               docs / "prueba_selector.png", std::filesystem::copy_options::overwrite_existing);
    for (const char* nombre : {"Bajo emisivo 4/16/4", "Control solar 6/12/4", "Triple 4/12/4/12/4"}) {
      auto v = std::make_shared<addon::ProductoVidrio>();
      v->nombre = nombre;
      oferta.push_back(v);
    }
    oferta[0]->imagen = "prueba_selector.png";
    oferta[2]->imagen = "no_descargada.png";
    // The main window below, the step above it: the step is the modal one.
    principal = new wxFrame(nullptr, wxID_ANY, "Principal");
    principal->Show();
    paso = new wxFrame(principal, wxID_ANY, "Paso 3", wxDefaultPosition, wxSize(800, 600));
    cuerpo = new wxPanel(paso);
    abrirModal(paso);
    procesar();
  }
  void TearDown() override {
    prueba::cerrarTodas();
    std::filesystem::remove(docs / "prueba_selector.png");
  }
  // Opened from a window inside the step, as the step panels open it.
  WizardSeleccionProducto* abrir(addon::ProductoVidrio* actual) {
    WizardSeleccionProducto* w = abrirSeleccionProducto<addon::ProductoVidrio>(
        cuerpo, oferta, actual, [this](addon::ProductoVidrio& v) { confirmados.push_back(&v); });
    procesar();
    return w;
  }
  static void elegir(WizardSeleccionProducto* w, long fila) {
    if (fila < 0) {
      for (long i = 0; i < w->listadoProductos->GetItemCount(); ++i)
        w->listadoProductos->SetItemState(i, 0, wxLIST_STATE_SELECTED);
    } else {
      w->listadoProductos->SetItemState(fila, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    }
    procesar();
  }
  // The step modal again, the main window still kept from input.
  void pasoModalOtraVez() const {
    EXPECT_TRUE(abiertas<WizardSeleccionProducto>().empty());
    EXPECT_TRUE(esModal(paso));
    EXPECT_FALSE(principal->IsEnabled());
  }

  std::filesystem::path docs;
  std::vector<std::shared_ptr<addon::ProductoVidrio>> oferta;
  std::vector<addon::ProductoVidrio*> confirmados;
  wxFrame* principal = nullptr;
  wxFrame* paso = nullptr;
  wxPanel* cuerpo = nullptr;
};

TEST_F(SelectorVentana, ListsTheOfferWithPicturesAboveTheStepAndConfirmsTheLineChosen) {
  WizardSeleccionProducto* w = abrir(oferta[1].get());
  ASSERT_EQ(abiertas<WizardSeleccionProducto>(), std::vector<WizardSeleccionProducto*>{w});
  EXPECT_EQ(w->GetTitle().utf8_string(), "Selección de producto");
  EXPECT_EQ(w->GetParent(), cuerpo);
  EXPECT_TRUE(w->HasFlag(wxFRAME_FLOAT_ON_PARENT));
  EXPECT_TRUE(esModal(w));
  EXPECT_FALSE(paso->IsEnabled());
  ASSERT_EQ(w->listadoProductos->GetItemCount(), 3);
  for (long i = 0; i < 3; ++i) {
    EXPECT_EQ(w->listadoProductos->GetItemText(i).utf8_string(), oferta[std::size_t(i)]->nombre);
    wxListItem linea;
    linea.SetId(i);
    linea.SetMask(wxLIST_MASK_IMAGE);
    ASSERT_TRUE(w->listadoProductos->GetItem(linea));
    EXPECT_EQ(linea.GetImage(), i) << "each line has its own picture";
  }
  wxImageList* imagenes = w->listadoProductos->GetImageList(wxIMAGE_LIST_SMALL);
  ASSERT_NE(imagenes, nullptr);
  EXPECT_EQ(imagenes->GetImageCount(), 3);
  EXPECT_EQ(imagenes->GetBitmap(0).GetSize(),
            wxSize(WizardSeleccionProducto::kAnchoImagen, WizardSeleccionProducto::kAltoImagen));
  // The product's picture and the placeholder (no picture, or one not downloaded) differ.
  EXPECT_FALSE(prueba::mismaImagen(imagenes->GetBitmap(0), imagenes->GetBitmap(1)));
  EXPECT_TRUE(prueba::mismaImagen(imagenes->GetBitmap(1), imagenes->GetBitmap(2)));
  EXPECT_EQ(w->elegida(), 1u) << "the current choice starts marked";
  ASSERT_TRUE(prueba::guardarCaptura(prueba::capturar(w), "selector_producto.png"));

  elegir(w, 2);
  EXPECT_EQ(w->elegida(), 2u);
  pulsar(w->panelBotones->buttonSiguiente);
  EXPECT_EQ(confirmados, std::vector<addon::ProductoVidrio*>{oferta[2].get()});
  pasoModalOtraVez();
}

TEST_F(SelectorVentana, AChoiceOffTheOfferShowsMarkedLastAndConfirmsItself) {
  addon::ProductoVidrio guardado;
  guardado.nombre = "Vidrio ya retirado";
  WizardSeleccionProducto* w = abrir(&guardado);
  ASSERT_EQ(w->listadoProductos->GetItemCount(), 4);
  EXPECT_EQ(w->listadoProductos->GetItemText(3).utf8_string(), "Vidrio ya retirado");
  EXPECT_EQ(w->elegida(), 3u);
  // Activating a line (a double click, or Enter) confirms it as continue does.
  wxListEvent activada(wxEVT_LIST_ITEM_ACTIVATED, w->listadoProductos->GetId());
  activada.SetEventObject(w->listadoProductos);
  w->listadoProductos->GetEventHandler()->ProcessEvent(activada);
  procesar();
  EXPECT_EQ(confirmados, std::vector<addon::ProductoVidrio*>{&guardado});
  pasoModalOtraVez();
}

TEST_F(SelectorVentana, ConfirmingWithNothingChosenChangesNothingAndLeavingCallsNoOneBack) {
  WizardSeleccionProducto* w = abrir(nullptr);
  EXPECT_EQ(w->elegida(), std::nullopt) << "no current choice, no line marked";
  pulsar(w->panelBotones->buttonSiguiente);
  EXPECT_TRUE(confirmados.empty());
  EXPECT_TRUE(vivo(w)) << "the picker stays, still the modal window";
  EXPECT_TRUE(esModal(w));

  // A line chosen and then unchosen is nothing chosen.
  elegir(w, 0);
  elegir(w, -1);
  pulsar(w->panelBotones->buttonSiguiente);
  EXPECT_TRUE(confirmados.empty());
  EXPECT_TRUE(vivo(w));

  // Back, with a line chosen: no callback.
  elegir(w, 0);
  pulsar(w->panelBotones->buttonAnterior);
  EXPECT_TRUE(confirmados.empty());
  pasoModalOtraVez();

  // The close box, likewise.
  w = abrir(oferta[0].get());
  w->Close();
  procesar();
  EXPECT_TRUE(confirmados.empty());
  pasoModalOtraVez();
}

}  // namespace
}  // namespace ui
