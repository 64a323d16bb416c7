// The product data sheet in real windows: its title, heading, description, picture (the product's,
// or the placeholder) and more-info button, where more-info leads, and its close back to the window
// that opened it. Picture: NV_CAPTURAS_DIR/ficha_producto.png.
#include <gtest/gtest.h>
#include <wx/frame.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "abiertas.hpp"
#include "addon/fixeddata.hpp"
#include "contestador.hpp"
#include "ui/logica/cierre.hpp"
#include "ui/logica/enlaces.hpp"
#include "ui/panels/caracteristicas_producto.hpp"
#include "ui/widgets/formato.hpp"
#include "ui/widgets/mensajes.hpp"
#include "ui/widgets/modal.hpp"
#include "ventana.hpp"

namespace ui {
namespace {

using prueba::abiertas;
using prueba::Contestador;
using prueba::procesar;
using prueba::vivo;

// Every test starts with a modal opener frame, a picture and a small PDF in the documents folder,
// and recording functions in place of the browser and the document opener. A test builds a product
// with vidrio(), shows its sheet through abrir(), presses more-info and compares what reached
// navegados and documentos. The replaced functions are shared by the whole program, so TearDown
// puts the earlier ones back before the windows and files go.
class FichaVentana : public testing::Test {
 protected:
  void SetUp() override {
    docs = addon::fixeddata::datos().DirectorioImagenesDoc;
    std::filesystem::create_directories(docs);
    // A product picture of the download: one of the add-on's own pictures under a product's name.
    std::filesystem::copy_file(addon::fixeddata::datos().DirectorioImagenes / "iconoNorvane.png",
                               docs / "prueba_vidrio.png", std::filesystem::copy_options::overwrite_existing);
    // A bare PDF header is enough, since the opener installed below only records the path it is
    // given.
    std::ofstream(docs / "prueba_ficha.pdf") << "%PDF-1.4";
    // The setter returns the function it replaces, which is kept for TearDown. The lambda captures
    // this fixture, so it must not stay installed after the test ends.
    navegadorAnterior = setNavegador([this](const std::string& d) { navegados.push_back(d); });
    abridorAnterior = setAbridorDocumento([this](const std::string& r) {
      documentos.push_back(r);
      return true;
    });
    padre = new wxFrame(nullptr, wxID_ANY, "Paso 3");
    abrirModal(padre);
    procesar();
  }
  void TearDown() override {
    // This also undoes an opener that a test installed itself, because abridorAnterior still holds
    // the one from before SetUp.
    setNavegador(navegadorAnterior);
    setAbridorDocumento(abridorAnterior);
    prueba::cerrarTodas();
    std::filesystem::remove(docs / "prueba_vidrio.png");
    std::filesystem::remove(docs / "prueba_ficha.pdf");
  }
  // Returns null unless exactly one sheet is open, so a test has to close its previous sheet
  // before calling this again.
  CaracteristicasProducto* abrir(const FichaProducto& f) {
    abrirFichaProducto(padre, f);
    procesar();
    const auto fichas = abiertas<CaracteristicasProducto>();
    return fichas.size() == 1 ? fichas[0] : nullptr;
  }
  static FichaProducto vidrio(const std::string& url, const std::string& imagen) {
    addon::ProductoVidrio v;
    v.nombre = "Vidrio BE";
    v.nombreCompleto = "Vidrio bajo emisivo 4/16/4 con cámara de argón";
    // The <saltoLinea> mark becomes an empty line in the sheet: the first test expects "\n\n" in
    // its place.
    v.memoria = "Doble acristalamiento con capa de baja emisividad.<saltoLinea>Reduce las pérdidas por el hueco.";
    v.url = url;
    v.imagen = imagen;
    return fichaProducto(v);
  }

  std::filesystem::path docs;
  wxFrame* padre = nullptr;
  Navegador navegadorAnterior;
  AbridorDocumento abridorAnterior;
  std::vector<std::string> navegados, documentos;
};

TEST_F(FichaVentana, ShowsTheProductOverItsOpenerModal) {
  CaracteristicasProducto* f = abrir(vidrio("http://127.0.0.1/vidrio-be", "prueba_vidrio.png"));
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->GetSize(), wxSize(880, 400));
  EXPECT_EQ(f->GetTitle().utf8_string(), "Características Vidrio BE");
  EXPECT_TRUE(f->HasFlag(wxFRAME_FLOAT_ON_PARENT));
  EXPECT_EQ(f->GetParent(), padre);
  EXPECT_TRUE(esModal(f));
  // While the sheet is modal its opener takes no input; closing the sheet at the end of the test
  // must give modality back.
  EXPECT_FALSE(padre->IsEnabled());
  EXPECT_EQ(f->nombreText->GetLabel().utf8_string(), "Características Vidrio bajo emisivo 4/16/4 con cámara de argón");
  EXPECT_EQ(f->tituloDescripcionText->GetLabel().utf8_string(), "Descripción");
  EXPECT_EQ(f->memoriaText->GetLabel().utf8_string(),
            "Doble acristalamiento con capa de baja emisividad.\n\nReduce las pérdidas por el hueco.");
  EXPECT_TRUE(f->buttonMasInfo->IsShown());
  EXPECT_EQ(f->buttonMasInfo->GetSize(), f->imagenButtonMasInfo.GetSize());
  EXPECT_TRUE(f->imagenButtonMasInfo.IsOk());
  EXPECT_TRUE(f->imagenButtonMasInfoOver.IsOk());
  ASSERT_NE(f->imagenProducto, nullptr);
  EXPECT_EQ(f->imagenProducto->GetBitmap().GetSize(), cargarImagen(docs / "prueba_vidrio.png").GetSize());
  // The heading row puts the button at its right end; the picture sits right of the description.
  EXPECT_GT(f->buttonMasInfo->GetPosition().x, f->nombreText->GetPosition().x);
  EXPECT_GT(f->imagenProducto->GetPosition().x, f->memoriaText->GetPosition().x);
  // Comparing left edges alone would let a wide description run under the picture, so its right
  // edge is checked too.
  EXPECT_LE(f->memoriaText->GetRect().GetRight(), f->imagenProducto->GetPosition().x);
  ASSERT_TRUE(prueba::guardarCaptura(prueba::capturar(f), "ficha_producto.png"));

  // Each press opens the page again; the sheet stays.
  for (int vez = 0; vez < 2; ++vez) {
    wxCommandEvent clic(wxEVT_BUTTON, f->buttonMasInfo->GetId());
    clic.SetEventObject(f->buttonMasInfo);
    // The click is handled before ProcessEvent returns, without needing the pointer or the focus.
    f->buttonMasInfo->GetEventHandler()->ProcessEvent(clic);
    procesar();
  }
  // Two presses leave two equal entries, so a repeated link is neither merged nor dropped.
  EXPECT_EQ(navegados, (std::vector<std::string>{"http://127.0.0.1/vidrio-be", "http://127.0.0.1/vidrio-be"}));
  EXPECT_TRUE(vivo(f));
  EXPECT_TRUE(esModal(f));

  f->Close();
  procesar();
  EXPECT_TRUE(abiertas<CaracteristicasProducto>().empty());
  EXPECT_TRUE(esModal(padre));
}

TEST_F(FichaVentana, WithoutLinkNoButtonAndWithoutPictureNone) {
  CaracteristicasProducto* f = abrir(vidrio("", ""));
  ASSERT_NE(f, nullptr);
  // Without a link the button still exists but is hidden, whereas without a picture name the
  // picture control is never made and its pointer stays null.
  EXPECT_FALSE(f->buttonMasInfo->IsShown());
  EXPECT_EQ(f->imagenProducto, nullptr);
  f->Close();
  procesar();
  // A picture the folder lacks shows the placeholder.
  // A long description is wrapped inside the window.
  FichaProducto larga = vidrio("", "");
  larga.memoria.clear();
  // 40 repeats of 39 characters make 1560 with no line break, so only wrapping can keep the text
  // inside the window.
  for (int i = 0; i < 40; ++i) larga.memoria += "Acristalamiento de altas prestaciones. ";
  f = abrir(larga);
  ASSERT_NE(f, nullptr);
  EXPECT_LE(f->memoriaText->GetRect().GetRight(), f->GetClientSize().x);
  // Taller than three lines of text, which shows that the label grew downwards instead of being
  // cut.
  EXPECT_GT(f->memoriaText->GetSize().y, 3 * f->memoriaText->GetCharHeight());
  f->Close();
  procesar();
  f = abrir(vidrio("", "no_descargada.png"));
  ASSERT_NE(f, nullptr);
  ASSERT_NE(f->imagenProducto, nullptr);
  EXPECT_TRUE(f->imagenProducto->GetBitmap().IsOk());
  // The placeholder is recognised by its size, not by its pixels.
  EXPECT_EQ(f->imagenProducto->GetBitmap().GetSize(),
            cargarImagen(addon::fixeddata::datos().DirectorioImagenes / "imagenNoDisponible.png").GetSize());
}

TEST_F(FichaVentana, MoreInfoOpensTheDocumentOfTheFolderOrSaysWhyNot) {
  // One link and what pressing more-info must leave behind: paths given to the document opener,
  // links given to the browser, and the notice shown. An empty aviso means that no box may appear.
  struct Caso {
    std::string url;
    std::vector<std::string> documentos;
    std::vector<std::string> navegados;
    std::string aviso;
  };
  // A plain name is looked up in the documents folder and reaches the opener as a full path. A
  // missing file and a name starting with ../ get the same notice, an upper-case web link goes to
  // the browser unchanged, and a link with a space is refused before the browser is called.
  const std::vector<Caso> casos = {
      {"prueba_ficha.pdf", {(docs / "prueba_ficha.pdf").string()}, {}, ""},
      {"falta.pdf", {}, {}, "No se ha podido abrir el documento falta.pdf"},
      {"../prueba_ficha.pdf", {}, {}, "No se ha podido abrir el documento ../prueba_ficha.pdf"},
      {"HTTP://WWW.NORVANE.EXAMPLE", {}, {"HTTP://WWW.NORVANE.EXAMPLE"}, ""},
      {"http://127.0.0.1/a b", {}, {}, std::string(kEnlaceFallido)},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.url);
    // Both lists belong to the fixture and would otherwise carry entries over from the previous
    // case.
    documentos.clear();
    navegados.clear();
    CaracteristicasProducto* f = abrir(vidrio(c.url, ""));
    ASSERT_NE(f, nullptr);
    // It must be running before the click, because a message box holds the click handler until it
    // is answered. With an empty queue any box fails the test instead of blocking it.
    Contestador contestador(c.aviso.empty() ? std::deque<int>{} : std::deque<int>{wxID_OK});
    wxCommandEvent clic(wxEVT_BUTTON, f->buttonMasInfo->GetId());
    clic.SetEventObject(f->buttonMasInfo);
    f->buttonMasInfo->GetEventHandler()->ProcessEvent(clic);
    procesar();
    EXPECT_EQ(documentos, c.documentos);
    EXPECT_EQ(navegados, c.navegados);
    if (c.aviso.empty()) {
      EXPECT_TRUE(contestador.vistas.empty());
    } else {
      // An ASSERT, since the next lines index the first box.
      ASSERT_EQ(contestador.vistas.size(), 1u);
      EXPECT_EQ(contestador.vistas[0].mensaje, c.aviso);
      EXPECT_EQ(contestador.vistas[0].titulo, kAviso);
    }
    // The next round's abrir() needs this sheet gone.
    f->Close();
    procesar();
  }
  // A document its application cannot open is said so.
  setAbridorDocumento([](const std::string&) { return false; });
  CaracteristicasProducto* f = abrir(vidrio("prueba_ficha.pdf", ""));
  ASSERT_NE(f, nullptr);
  Contestador contestador({wxID_OK});
  wxCommandEvent evento;
  // The handler is called directly with a blank event, so its result cannot depend on the event's
  // contents.
  f->OnButtonMasInfo(evento);
  procesar();
  ASSERT_EQ(contestador.vistas.size(), 1u);
  // The file exists here, so the notice comes from the opener returning false, and its wording
  // matches that for a missing file.
  EXPECT_EQ(contestador.vistas[0].mensaje, "No se ha podido abrir el documento prueba_ficha.pdf");
}

}  // namespace
}  // namespace ui
