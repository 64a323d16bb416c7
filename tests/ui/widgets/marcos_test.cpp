// Window tests of the image button, the tab book, the add-on's frame, modality and the wizard frame
// with its button bar.
#include <gtest/gtest.h>
#include <wx/sizer.h>
#include <wx/uiaction.h>

#include <filesystem>

#include "addon/fixeddata.hpp"
#include "core/errors.hpp"
#include "ui/widgets/basewindow.hpp"
#include "ui/widgets/formato.hpp"
#include "ui/widgets/imagebutton.hpp"
#include "ui/widgets/modal.hpp"
#include "ui/widgets/stepshell.hpp"
#include "ui/widgets/tabbook.hpp"
#include "ventana.hpp"

namespace ui {
namespace {

using prueba::EnVentana;
using prueba::imagenLisa;
using prueba::mismaImagen;
using prueba::procesar;

// Hands the button a made-up pointer event. Its handlers run before this returns, so callers check
// the result without running the event loop, and the real pointer plays no part.
void pasar(wxWindow* w, wxEventType tipo) {
  wxMouseEvent evento(tipo);
  evento.SetEventObject(w);
  w->ProcessWindowEvent(evento);
}

std::filesystem::path imagenes() { return addon::fixeddata::datos().DirectorioImagenes; }

using ImagebuttonTest = EnVentana;

// Feeds enter and leave directly. Several rounds show that leaving brings back the normal picture
// each time and that a later enter still finds the hover one.
TEST_F(ImagebuttonTest, SwapsToTheHoverPictureWhileThePointerIsOver) {
  const wxBitmap normal = imagenLisa(40, 20, *wxBLUE);
  const wxBitmap encima = imagenLisa(40, 20, *wxRED);
  auto* boton = new Imagebutton(panel, {.bitmap = normal, .size = wxSize(40, 20), .bitmapOver = encima});
  EXPECT_TRUE(mismaImagen(boton->GetBitmapLabel(), normal));
  for (int vuelta = 0; vuelta < 3; ++vuelta) {
    pasar(boton, wxEVT_ENTER_WINDOW);
    EXPECT_TRUE(mismaImagen(boton->GetBitmapLabel(), encima)) << "round " << vuelta;
    pasar(boton, wxEVT_LEAVE_WINDOW);
    EXPECT_TRUE(mismaImagen(boton->GetBitmapLabel(), normal)) << "round " << vuelta;
  }
}

// The same swap driven by the pointer of the display, so it also depends on the button being on
// screen and receiving the toolkit's own events.
TEST_F(ImagebuttonTest, TheRealPointerSwapsThePictures) {
  const wxBitmap normal = imagenLisa(60, 30, *wxBLUE);
  const wxBitmap encima = imagenLisa(60, 30, *wxRED);
  auto* boton = new Imagebutton(
      panel, {.bitmap = normal, .pos = wxPoint(100, 100), .size = wxSize(60, 30), .bitmapOver = encima});
  procesar();
  wxUIActionSimulator raton;
  // Starts outside the button, so that the next move is a true entry wherever the pointer was
  // before. With the button at (100, 100) of the panel, the moves go to (70, 70), then to its
  // centre at (130, 115), then back out.
  raton.MouseMove(boton->GetScreenRect().GetTopLeft() - wxPoint(30, 30));
  procesar(10);
  raton.MouseMove(boton->GetScreenRect().GetPosition() + wxPoint(30, 15));
  procesar(10);
  EXPECT_TRUE(mismaImagen(boton->GetBitmapLabel(), encima));
  raton.MouseMove(boton->GetScreenRect().GetTopLeft() - wxPoint(30, 30));
  procesar(10);
  EXPECT_TRUE(mismaImagen(boton->GetBitmapLabel(), normal));
}

TEST_F(ImagebuttonTest, AClickRunsOnlyTheUsersHandlerAndKeepsThePicture) {
  const wxBitmap normal = imagenLisa(60, 30, *wxGREEN);
  auto* boton = new Imagebutton(panel, {.id = 4321,
                                        .bitmap = normal,
                                        .pos = wxPoint(50, 60),
                                        .size = wxSize(60, 30),
                                        .name = "botonFicha",
                                        .bitmapOver = imagenLisa(60, 30, *wxRED),
                                        .stringId = "Este"});
  wxString fila;
  int clics = 0;
  // Reads the row from the event's object, as a handler shared by several buttons would;
  // `stringId` is optional and is dereferenced here because this button was given one.
  boton->Bind(wxEVT_BUTTON, [&](wxCommandEvent& e) {
    fila = *static_cast<Imagebutton*>(e.GetEventObject())->stringId;
    ++clics;
  });
  // A leave with no enter before it must keep the normal picture too; the check after the click
  // covers both events.
  pasar(boton, wxEVT_LEAVE_WINDOW);
  wxCommandEvent clic(wxEVT_BUTTON, boton->GetId());
  clic.SetEventObject(boton);
  boton->ProcessWindowEvent(clic);
  EXPECT_EQ(clics, 1);
  EXPECT_EQ(fila, "Este");
  EXPECT_TRUE(mismaImagen(boton->GetBitmapLabel(), normal));
  EXPECT_EQ(boton->GetId(), 4321);
  EXPECT_EQ(boton->GetName(), "botonFicha");
  EXPECT_EQ(boton->GetPosition(), wxPoint(50, 60));
  EXPECT_EQ(boton->buttonId, std::nullopt);
}

// Two ways of having no visible hover: no picture given, which leaves `bitmapOver` invalid, and
// the same picture given twice. In both, entering must not blank the button.
TEST_F(ImagebuttonTest, WithoutAHoverPictureItKeepsItsPicture) {
  const wxBitmap logo = imagenLisa(30, 30, *wxCYAN);
  auto* sinOver = new Imagebutton(panel, {.bitmap = logo, .buttonId = "7"});
  auto* mismo = new Imagebutton(panel, {.bitmap = logo, .bitmapOver = logo});
  EXPECT_FALSE(sinOver->bitmapOver.IsOk());
  EXPECT_EQ(sinOver->buttonId, wxString("7"));
  EXPECT_EQ(sinOver->stringId, std::nullopt);
  for (Imagebutton* boton : {sinOver, mismo}) {
    pasar(boton, wxEVT_ENTER_WINDOW);
    EXPECT_TRUE(mismaImagen(boton->GetBitmapLabel(), logo));
    pasar(boton, wxEVT_LEAVE_WINDOW);
    EXPECT_TRUE(mismaImagen(boton->GetBitmapLabel(), logo));
  }
}

using TabbookTest = EnVentana;

TEST_F(TabbookTest, BoldLabelsAndItsHolderAsParent) {
  auto* libro = new Tabbook(panel, wxNB_FIXEDWIDTH);
  // The room its holder's sizer gives it in the windows: left at the toolkit's default size, its
  // tabs would not fit and GTK would warn.
  libro->SetSize(panel->GetClientSize());
  EXPECT_EQ(libro->parent, panel);
  EXPECT_EQ(libro->GetParent(), panel);
  const wxFont f = libro->GetFont();
  EXPECT_EQ(f.GetFaceName(), "Veranda");
  EXPECT_EQ(f.GetPointSize(), 12);
  EXPECT_EQ(f.GetWeight(), wxFONTWEIGHT_BOLD);
  libro->AddPage(new wxPanel(libro), "Soluciones Norvane");
  libro->AddPage(new wxPanel(libro), "Contacto");
  libro->SetSelection(1);
  EXPECT_EQ(libro->GetPageCount(), 2u);
  EXPECT_EQ(libro->GetPageText(0), "Soluciones Norvane");
}

using BasewindowTest = EnVentana;

TEST_F(BasewindowTest, OpensWhiteWithTheAddOnIcon) {
  auto* ventana = new Basewindow(frame, wxID_ANY, "Ficha", wxDefaultPosition, wxSize(300, 200),
                                 wxDEFAULT_FRAME_STYLE | wxFRAME_FLOAT_ON_PARENT);
  EXPECT_EQ(ventana->GetBackgroundColour(), wxColour(255, 255, 255));
  // Asserted rather than expected, because the next check reads the icon at index 0.
  ASSERT_EQ(ventana->GetIcons().GetIconCount(), 1u);
  EXPECT_EQ(ventana->GetIcons().GetIconByIndex(0).GetWidth(), 48);
  EXPECT_EQ(ventana->GetTitle(), "Ficha");
  EXPECT_TRUE(ventana->HasFlag(wxFRAME_FLOAT_ON_PARENT));
  ventana->Destroy();
}

// Moves the icon file aside before the window is built, so the window is created with no picture
// to find.
TEST_F(BasewindowTest, WithoutTheIconFileItStillOpensWhite) {
  const auto icono = imagenes() / "iconoNorvane.png";
  const auto apartado = imagenes() / "iconoNorvane.png.apartado";
  std::filesystem::rename(icono, apartado);
  // Puts the file back when the test's scope ends, also if it ends early: the icon belongs to the
  // shared image folder and later tests need it. It is declared after the first rename, so if that
  // one throws there is nothing to undo.
  struct Devolver {
    std::filesystem::path de, a;
    ~Devolver() { std::filesystem::rename(de, a); }
  } devolver{apartado, icono};
  auto* ventana = new Basewindow(nullptr, wxID_ANY, "Sin icono");
  ventana->Show();
  procesar();
  EXPECT_TRUE(ventana->GetIcons().IsEmpty());
  EXPECT_EQ(ventana->GetBackgroundColour(), wxColour(255, 255, 255));
  ventana->Destroy();
}

// Both functions reject a null window with an error, so a caller that may have no window has to
// check before calling.
TEST(MakeModal, RefusesAMissingWindow) {
  EXPECT_THROW(MakeModal(nullptr, true), core::InternalError);
  EXPECT_THROW(esModal(nullptr), core::InternalError);
}

// The add-on's panels make their frame modal: a panel stands for the top-level window holding it.
TEST(MakeModal, ActsOnTheTopLevelWindowOfAPanel) {
  auto* marco = new wxFrame(nullptr, wxID_ANY, "Marco");
  // Two panels deep, so looking just at the direct parent would not reach the frame.
  auto* interior = new wxPanel(new wxPanel(marco));
  auto* otro = new wxFrame(nullptr, wxID_ANY, "Otro");
  MakeModal(interior, true);
  EXPECT_TRUE(marco->IsEnabled());
  EXPECT_FALSE(otro->IsEnabled());
  // Modality is read from which windows take input: `marco` is modal while it is enabled and
  // `otro` is not. Once `otro` is enabled again, `marco` stops being modal although nothing
  // changed in it.
  EXPECT_TRUE(esModal(interior));
  EXPECT_TRUE(esModal(marco));
  EXPECT_FALSE(esModal(otro));
  MakeModal(interior, false);
  EXPECT_TRUE(otro->IsEnabled());
  EXPECT_FALSE(esModal(marco)) << "another window takes input too";
  marco->Destroy();
  otro->Destroy();
  procesar();
}

// A body panel that tells how the shell built it.
struct Construccion {
  int veces = 0;
  bool conEspecifico = false;
  // Stays null when the shell passes no specific panel.
  wxWindow* especifico = nullptr;
};

// The factory returned keeps a reference to `anotado`, which must therefore outlive it; the tests
// declare it before the step. Each body built adds one to `veces` and overwrites `conEspecifico`,
// while `especifico` changes only when a panel factory comes along.
FabricaCuerpo cuerpoQueAnota(Construccion& anotado) {
  return [&anotado](wxWindow* parent, const std::optional<FabricaPanel>& especifico) -> wxWindow* {
    ++anotado.veces;
    auto* cuerpo = new wxPanel(parent);
    anotado.conEspecifico = especifico.has_value();
    if (especifico) anotado.especifico = (*especifico)(cuerpo);
    return cuerpo;
  };
}

// Works on a pointer whose window may already be deleted: the address is looked up in the
// toolkit's list first, and the window is touched only if found there. One still listed but
// already being destroyed counts as gone. It serves top-level windows only, since others are not
// in that list.
bool vivo(const wxWindow* w) {
  return wxTopLevelWindows.Find(const_cast<wxWindow*>(w)) != nullptr && !w->IsBeingDeleted();
}

// Gives each test a visible main frame, 700 by 600 at the screen's corner, to act as opener. Steps
// that a test leaves open are cleaned up here.
class StepshellTest : public testing::Test {
 protected:
  void SetUp() override {
    principal = new wxFrame(nullptr, wxID_ANY, "Principal", wxPoint(0, 0), wxSize(700, 600));
    principal->Show();
  }
  void TearDown() override {
    // Lifts modality first, so that no window is left disabled by the test. Destroying a frame is
    // deferred by the toolkit, so the event rounds at the end do the actual deletion before the
    // next test starts.
    MakeModal(principal, false);
    for (wxWindow* w : wxTopLevelWindows) w->Destroy();
    procesar();
  }
  wxFrame* principal = nullptr;
};

TEST_F(StepshellTest, DefaultsAndLayout) {
  Construccion anotado;
  auto* paso = new Stepshell(principal, cuerpoQueAnota(anotado));
  // The body is built inside the shell's constructor, before the window is shown.
  EXPECT_EQ(anotado.veces, 1);
  EXPECT_FALSE(anotado.conEspecifico);
  EXPECT_EQ(paso->GetTitle(), "");
  EXPECT_EQ(paso->GetSize(), wxSize(880, 500));
  EXPECT_EQ(paso->parent, principal);
  EXPECT_TRUE(paso->HasFlag(wxFRAME_FLOAT_ON_PARENT));
  EXPECT_FALSE(paso->IsShown()) << "built hidden";
  EXPECT_EQ(paso->GetBackgroundColour(), wxColour(255, 255, 255));

  abrirModal(paso);
  procesar();
  const wxSize cliente = paso->GetClientSize();
  EXPECT_EQ(paso->panelCabecera->GetPosition().y, 0);
  // GetBottom gives the last pixel inside the rectangle, hence the +1: a header at 0 with a height
  // of 60 ends at 59 and the body starts at 60. For the same reason the button bar ends at the
  // client height minus 1.
  EXPECT_EQ(paso->panelCuerpo->GetPosition().y, paso->panelCabecera->GetRect().GetBottom() + 1);
  EXPECT_EQ(paso->panelBotones->GetRect().GetBottom(), cliente.y - 1);
  for (wxWindow* fila : std::initializer_list<wxWindow*>{paso->panelCabecera, paso->panelCuerpo, paso->panelBotones}) {
    EXPECT_EQ(fila->GetSize().x, cliente.x);
  }
  EXPECT_GT(paso->panelCuerpo->GetSize().y, cliente.y / 2) << "the body takes the remaining height";
}

// The shell passes the panel factory on and the body calls it with itself as parent. Equal
// pointers show that the panel recorded by the body is the one this factory made.
TEST_F(StepshellTest, HandsTheSpecificPanelToTheBody) {
  Construccion anotado;
  wxWindow* creado = nullptr;
  FabricaPanel especifico = [&](wxWindow* p) { return creado = new wxPanel(p); };
  auto* paso = new Stepshell(principal, cuerpoQueAnota(anotado), especifico, "Huecos", wxSize(900, 600));
  EXPECT_TRUE(anotado.conEspecifico);
  EXPECT_EQ(anotado.especifico, creado);
  EXPECT_EQ(paso->GetTitle(), "Huecos");
  EXPECT_EQ(paso->GetSize(), wxSize(900, 600));
}

TEST_F(StepshellTest, ButtonBarKeepsItsButtonsAtTheEdges) {
  Construccion anotado;
  auto* paso = new Stepshell(principal, cuerpoQueAnota(anotado));
  abrirModal(paso);
  const auto* barra = paso->panelBotones;
  const wxBitmap anteriorOver = cargarImagen(imagenes() / "botonAnterior_Over.png");
  const wxBitmap continuar = cargarImagen(imagenes() / "botonContinuar.png");
  // A file that cannot be read gives an empty bitmap, whose size would be no use for the
  // comparisons below.
  ASSERT_TRUE(anteriorOver.IsOk());
  ASSERT_TRUE(continuar.IsOk());
  // The second width checks that the continue button follows the right edge when the step grows,
  // while the back button stays at the left.
  for (int ancho : {880, 1200}) {
    paso->SetSize(wxSize(ancho, 500));
    procesar();
    const wxSize tamano = barra->GetClientSize();
    const wxRect atras = barra->buttonAnterior->GetRect();
    const wxRect sigue = barra->buttonSiguiente->GetRect();
    // The back button is measured against its hover picture and the continue button against its
    // normal one; replacing either file with one of another size changes what is expected here.
    EXPECT_EQ(atras.GetSize(), anteriorOver.GetSize()) << ancho;
    EXPECT_EQ(sigue.GetSize(), continuar.GetSize()) << ancho;
    EXPECT_EQ(atras.GetLeft(), 10) << ancho;
    // The gap is counted from the last pixel: in a bar 880 wide, a button whose last column is 869
    // leaves 880 - 1 - 869 = 10.
    EXPECT_EQ(tamano.x - 1 - sigue.GetRight(), 10) << ancho;
    EXPECT_EQ(tamano.y - 1 - atras.GetBottom(), 10) << ancho;
    EXPECT_EQ(tamano.y - 1 - sigue.GetBottom(), 10) << ancho;
  }
}

TEST_F(StepshellTest, BarButtonsShowTheirHoverPictures) {
  Construccion anotado;
  auto* paso = new Stepshell(principal, cuerpoQueAnota(anotado));
  const struct {
    Imagebutton* boton;
    const char* normal;
    const char* over;
  } casos[] = {{paso->panelBotones->buttonAnterior, "botonAnterior.png", "botonAnterior_Over.png"},
               {paso->panelBotones->buttonSiguiente, "botonContinuar.png", "botonContinuar_Over.png"}};
  // `mismaImagen` is false for two empty bitmaps, so a missing picture file fails here instead of
  // matching a button that has none.
  for (const auto& c : casos) {
    EXPECT_TRUE(mismaImagen(c.boton->GetBitmapLabel(), cargarImagen(imagenes() / c.normal))) << c.normal;
    pasar(c.boton, wxEVT_ENTER_WINDOW);
    EXPECT_TRUE(mismaImagen(c.boton->GetBitmapLabel(), cargarImagen(imagenes() / c.over))) << c.over;
    pasar(c.boton, wxEVT_LEAVE_WINDOW);
    EXPECT_TRUE(mismaImagen(c.boton->GetBitmapLabel(), cargarImagen(imagenes() / c.normal))) << c.normal;
  }
}

// A step that counts its own handlers, as the add-on's steps replace them.
class PasoPropio : public Stepshell {
 public:
  using Stepshell::Stepshell;
  // Does not call the base handler; it keeps the event's object so the test can tell which button
  // the click came from.
  void OnButtonSiguiente(wxCommandEvent& e) override {
    ++siguientes;
    origen = e.GetEventObject();
  }
  // Neither calls the base handler nor destroys the window, so the step stays open after Close and
  // is left to the fixture's TearDown.
  void OnCloseWindow(wxCloseEvent&) override { ++cierres; }
  int siguientes = 0;
  int cierres = 0;
  wxObject* origen = nullptr;
};

// Clicks the centre of the button through the display. The move is processed before the click, so
// the button already has the pointer over it, and the rounds after it let press and release arrive
// and the handlers run.
void clicReal(wxWindow* boton) {
  wxUIActionSimulator raton;
  raton.MouseMove(boton->GetScreenRect().GetPosition() + wxPoint(boton->GetSize().x / 2, boton->GetSize().y / 2));
  procesar();
  raton.MouseClick();
  procesar(10);
}

TEST_F(StepshellTest, ClicksReachTheStepsOwnHandlers) {
  Construccion anotado;
  auto* paso = new PasoPropio(principal, cuerpoQueAnota(anotado), std::nullopt, "Paso");
  abrirModal(paso);
  // The window must be in its place on screen before its button's screen position is used to aim
  // the pointer.
  procesar(10);
  clicReal(paso->panelBotones->buttonSiguiente);
  EXPECT_EQ(paso->siguientes, 1);
  EXPECT_EQ(paso->origen, paso->panelBotones->buttonSiguiente);
  paso->Close();
  // A deferred deletion would happen in these rounds, so finding the step alive afterwards means
  // that it was not closed.
  procesar();
  EXPECT_EQ(paso->cierres, 1) << "the step's own close handler";
  EXPECT_TRUE(vivo(paso)) << "the step's handler did not close it";
}

TEST_F(StepshellTest, ContinueOnABareShellDoesNothing) {
  Construccion anotado;
  auto* paso = new Stepshell(principal, cuerpoQueAnota(anotado));
  abrirModal(paso);
  procesar(10);
  clicReal(paso->panelBotones->buttonSiguiente);
  EXPECT_TRUE(vivo(paso));
  EXPECT_TRUE(paso->IsShown());
  // The main frame is still disabled: the click did not release modality either.
  EXPECT_FALSE(principal->IsEnabled());
}

// Opens a second step from the first and closes it in both ways. The first step survives each
// round and opens the next one, so modality is also shown to be handed over repeatedly.
TEST_F(StepshellTest, BackAndCloseHandModalityToTheOpeningStep) {
  Construccion anotado;
  auto* primero = new Stepshell(principal, cuerpoQueAnota(anotado), std::nullopt, "Paso 1");
  abrirModal(primero);
  // One step opened by the back button, one by the close box.
  for (bool porCierre : {false, true}) {
    auto* segundo = new Stepshell(primero, cuerpoQueAnota(anotado), std::nullopt, "Paso 2");
    abrirModal(segundo);
    procesar();
    // With the second step open, both the main frame and the opening step are disabled; closing
    // must enable the opener alone.
    EXPECT_FALSE(principal->IsEnabled());
    EXPECT_FALSE(primero->IsEnabled());
    EXPECT_TRUE(segundo->IsEnabled());
    if (porCierre) {
      segundo->Close();
    } else {
      clicReal(segundo->panelBotones->buttonAnterior);
    }
    procesar();
    // `segundo` may point to a deleted window by now, so it is used only through `vivo`.
    EXPECT_FALSE(vivo(segundo)) << (porCierre ? "close box" : "back");
    EXPECT_TRUE(primero->IsEnabled());
    EXPECT_FALSE(principal->IsEnabled()) << "the opening step is the only window that takes input";
  }
}

// A step opened from a panel (as the main tab opens step 0) hands modality back to the panel's frame.
TEST_F(StepshellTest, ClosingAStepOpenedFromAPanelMakesThePanelsFrameModal) {
  Construccion anotado;
  // The opener is a panel two levels inside the main frame, so the step's parent is not itself a
  // top-level window.
  auto* pestana = new wxPanel(new wxPanel(principal));
  // Tells handing modality back from merely lifting it: lifting would leave this frame enabled
  // too.
  auto* otro = new wxFrame(nullptr, wxID_ANY, "Otro");
  otro->Show();
  auto* paso = new Stepshell(pestana, cuerpoQueAnota(anotado), std::nullopt, "Desde una pestaña");
  abrirModal(paso);
  procesar();
  EXPECT_FALSE(principal->IsEnabled());
  paso->Close();
  procesar();
  EXPECT_FALSE(vivo(paso));
  EXPECT_TRUE(principal->IsEnabled());
  EXPECT_FALSE(otro->IsEnabled()) << "the frame of the panel is modal again";
}

// With no opener there is no window to make modal, so closing lifts modality altogether.
TEST_F(StepshellTest, ClosingAStepWithoutOpenerEnablesEveryWindow) {
  Construccion anotado;
  auto* paso = new Stepshell(nullptr, cuerpoQueAnota(anotado), std::nullopt, "Suelto");
  abrirModal(paso);
  procesar();
  EXPECT_FALSE(principal->IsEnabled());
  // `MakeModal` throws on a null window, so the close handler must not pass it the missing opener.
  EXPECT_NO_THROW(paso->Close());
  procesar();
  EXPECT_FALSE(vivo(paso));
  EXPECT_TRUE(principal->IsEnabled());
}

// A body wider than its step grows the step up to what it needs, or, kept within a window, no wider
// than that window and moved inside its sides; the body scrolls for the rest.
TEST_F(StepshellTest, ABodyWiderThanItsStepGrowsItWithinTheWindowItIsKeptIn) {
  struct Caso {
    const char* que;
    bool dentro;  // kept within `principal` (700 wide at the screen's left)
    int anchoMinimo, anchoMaximo;
  };
  // Unbounded, the step must reach the 900 its content needs; 2000 is just a generous ceiling.
  // Kept within the main frame, it may stay at its 500 or grow, but not pass 700.
  for (const Caso& c : {Caso{"unbounded", false, 900, 2000}, Caso{"kept within", true, 500, 700}}) {
    SCOPED_TRACE(c.que);
    Construccion anotado;
    auto* paso = new Stepshell(principal, cuerpoQueAnota(anotado), std::nullopt, "Ancho", wxSize(500, 300));
    // From 400, a step 500 wide ends at 899, beyond the main frame's last column, 699. Even
    // without growing it has to move left, to 200 or less, to fit.
    paso->SetPosition(wxPoint(400, 0));
    auto* fila = new wxBoxSizer(wxHORIZONTAL);
    // A sizer takes a window's size when added as its minimum, so this panel makes the body ask
    // for a width of 900. Its height of 50 asks for no more than the step has.
    fila->Add(new wxPanel(paso->panelCuerpo, wxID_ANY, wxDefaultPosition, wxSize(900, 50)));
    paso->panelCuerpo->SetSizer(fila);
    abrirModal(paso);
    procesar();
    // A null second argument means no window limits the growth.
    crecerHastaContenido(paso->panelCuerpo, c.dentro ? principal : nullptr);
    procesar();
    const wxRect r = paso->GetScreenRect();
    EXPECT_GE(r.width, c.anchoMinimo);
    EXPECT_LE(r.width, c.anchoMaximo);
    EXPECT_EQ(r.height, 300) << "tall enough already";
    if (c.dentro) {
      EXPECT_GE(r.x, principal->GetScreenRect().x);
      EXPECT_LE(r.GetRight(), principal->GetScreenRect().GetRight());
    }
    paso->Close();
    procesar();
  }
}

// A plain frame has no back or continue handlers for the bar to call, so the constructor refuses
// it. The half-built bar is undone by the exception, and the empty child list shows that it left
// nothing behind in the frame.
TEST(Stepbuttons, RefusesAnOwnerWithoutBackAndContinue) {
  auto* marco = new wxFrame(nullptr, wxID_ANY, "x");
  EXPECT_THROW(new Stepbuttons(marco), core::InternalError);
  EXPECT_TRUE(marco->GetChildren().empty());
  marco->Destroy();
  procesar();
}

}  // namespace
}  // namespace ui
