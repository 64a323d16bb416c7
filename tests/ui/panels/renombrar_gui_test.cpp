// The rename dialog in real windows, opened from step 0 on the main tab: its refusals, the set's own
// name, a new name (a fresh step 0, the old one gone) and cancelling. Picture:
// NV_CAPTURAS_DIR/renombrar.png, for a person to look at.
#include <gtest/gtest.h>

#include <deque>
#include <vector>

#include "abiertas.hpp"
#include "addon/conjuntos_complemento.hpp"
#include "addon/estado.hpp"
#include "addon/proyecto_complemento.hpp"
#include "contestador.hpp"
#include "model/proyecto/medidas.hpp"
#include "support/complemento_fixture.hpp"
#include "ui/logica/cierre.hpp"
#include "ui/logica/renombrar.hpp"
#include "ui/panels/frame.hpp"
#include "ui/panels/homeview.hpp"
#include "ui/panels/maintab.hpp"
#include "ui/panels/outcomeview.hpp"
#include "ui/panels/panel_list_ctrl.hpp"
#include "ui/panels/renamebox.hpp"
#include "ui/panels/startflow.hpp"
#include "ui/widgets/modal.hpp"
#include "ventana.hpp"

namespace ui {
namespace {

using core::Value;
using prueba::abiertas;
using prueba::procesar;
using prueba::pulsar;

class RenombrarVentana : public modeltest::ComplementoTest {
 protected:
  void SetUp() override {
    ComplementoTest::SetUp();
    fachadas = &addon::nuevoConjunto("Fachadas", modeltest::grupoHostVacio("Fachadas"));
    estado.listadoConjuntosMM = {fachadas, &addon::nuevoConjunto("Ventanas", modeltest::grupoHostVacio("Ventanas"))};
    estado.conjunto = fachadas;
    principal = frame::create(nullptr, "Norvane", [] {});
    principal->homeview->pestanaPpal->OnCargarStartflow();
    procesar();
  }
  void TearDown() override {
    prueba::cerrarTodas();
    ComplementoTest::TearDown();
  }

  // Step 0 on screen and its rename dialog, opened by the page's command.
  Startflow* paso0() {
    const auto pasos = abiertas<Startflow>();
    return pasos.size() == 1 ? pasos[0] : nullptr;
  }
  DialogCambioNombreProducto* abrirDialogo() {
    pulsar(paso0()->panelCuerpo->buttonRedefinirNombreConjunto);
    const auto dialogos = abiertas<DialogCambioNombreProducto>();
    return dialogos.size() == 1 ? dialogos[0] : nullptr;
  }

  addon::ConjuntoComplemento* fachadas = nullptr;
  FrameFabricante* principal = nullptr;
};

TEST_F(RenombrarVentana, OpensEmptyModalAndRefusesEmptyAndDuplicateNames) {
  DialogCambioNombreProducto* d = abrirDialogo();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->GetSize(), wxSize(700, 200));
  EXPECT_EQ(d->GetTitle().utf8_string(), "Modificación del nombre del conjunto de medidas de mejora");
  EXPECT_EQ(d->nombreCuadro->GetValue(), "") << "the box opens empty, not with the set's name";
  EXPECT_TRUE(esModal(d));
  const struct {
    const char* tecleado;
    std::string_view aviso;
  } casos[] = {{"", kNombreVacio}, {"Ventanas", kNombreDuplicado}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.tecleado);
    d->nombreCuadro->ChangeValue(wxString::FromUTF8(c.tecleado));
    prueba::Contestador contestador({wxID_OK});
    pulsar(d->buttonAceptar);
    ASSERT_EQ(contestador.vistas.size(), 1u);
    EXPECT_EQ(contestador.vistas[0].mensaje, c.aviso);
    EXPECT_EQ(contestador.vistas[0].titulo, kAviso);
    EXPECT_EQ(abiertas<DialogCambioNombreProducto>().size(), 1u) << "the dialog stays";
    EXPECT_EQ(fachadas->value(model::ConjuntoMedidaMejora::nombre), Value("Fachadas"));
    EXPECT_TRUE(esModal(d));
  }
  d->nombreCuadro->ChangeValue(wxString::FromUTF8("Fachadas y cubierta"));
  procesar();
  ASSERT_TRUE(prueba::guardarCaptura(prueba::capturar(d), "renombrar.png"));
}

// The set's own name, the cancel button and the close box only close: step 0 stays and is modal.
TEST_F(RenombrarVentana, TheSameNameCancelAndTheCloseBoxOnlyClose) {
  Startflow* paso = paso0();
  for (int forma = 0; forma < 3; ++forma) {
    SCOPED_TRACE(forma);
    DialogCambioNombreProducto* d = abrirDialogo();
    ASSERT_NE(d, nullptr);
    d->nombreCuadro->ChangeValue(wxString::FromUTF8(forma == 0 ? "Fachadas" : "Otro nombre"));
    if (forma == 0) pulsar(d->buttonAceptar);
    if (forma == 1) pulsar(d->buttonCancelar);
    if (forma == 2) d->Close();
    procesar();
    EXPECT_TRUE(abiertas<DialogCambioNombreProducto>().empty());
    EXPECT_EQ(paso0(), paso) << "no new step 0";
    EXPECT_TRUE(esModal(paso)) << "the page's frame takes modality back";
    EXPECT_EQ(fachadas->value(model::ConjuntoMedidaMejora::nombre), Value("Fachadas"));
  }
}

TEST_F(RenombrarVentana, ANewNameIsStoredAndAFreshStepZeroShowsIt) {
  Startflow* viejo = paso0();
  DialogCambioNombreProducto* d = abrirDialogo();
  ASSERT_NE(d, nullptr);
  d->nombreCuadro->ChangeValue(wxString::FromUTF8("ventanas"));  // another case is another name
  pulsar(d->buttonAceptar);
  EXPECT_EQ(fachadas->value(model::ConjuntoMedidaMejora::nombre), Value("ventanas"));
  EXPECT_TRUE(abiertas<DialogCambioNombreProducto>().empty());
  Startflow* nuevo = paso0();
  ASSERT_NE(nuevo, nullptr) << "exactly one step 0: the old one is gone";
  EXPECT_NE(nuevo, viejo);
  EXPECT_EQ(nuevo->panelCuerpo->nombreText->GetLabel().utf8_string(), "ventanas");
  EXPECT_TRUE(esModal(nuevo));
  // The old frame was destroyed, not closed: the tabs were not rebuilt.
  EXPECT_EQ(nuevo->pestana, principal->homeview->pestanaPpal);
}

// The result panel of a set reads the set's result from the read side: a set never rated shows no
// letter and no figure.
TEST_F(RenombrarVentana, TheResultPanelOfASetNeverRatedShowsNoLetterAndNoFigures) {
  auto* vista = new Outcomeview(paso0()->panelCuerpo, *fachadas);
  EXPECT_EQ(vista->textos, (TextosResultado{std::nullopt, "-", "-"}));
  EXPECT_EQ(vista->notaMostrada, nullptr);
  ASSERT_NE(vista->sinNota, nullptr);
  EXPECT_EQ(vista->sinNota->GetLabel(), "-");
  EXPECT_EQ(vista->textoAhorro->GetLabel(), "-");
  EXPECT_EQ(vista->textoIncremento->GetLabel(), "-");
}

// The list of sets opens a set in step 0: it becomes the set being edited, with its undo copy.
TEST_F(RenombrarVentana, TheListOpensASetInStepZeroWithItsCopy) {
  paso0()->Destroy();
  procesar();
  PanelList_ctrl* lista = principal->homeview->pestanaPpal->panelList_ctrl;
  ASSERT_EQ(lista->lista->GetItemCount(), 2);
  EXPECT_EQ(lista->lista->GetItemText(1, 0).utf8_string(), "Ventanas");
  EXPECT_EQ(lista->lista->GetItemText(1, 1).utf8_string(), "-") << "a set never rated has no letter";
  lista->editar(1);
  procesar();
  EXPECT_EQ(estado.conjunto, estado.listadoConjuntosMM[1]);
  ASSERT_NE(estado.conjuntoCopia, nullptr);
  EXPECT_NE(estado.conjuntoCopia, estado.conjunto);
  EXPECT_EQ(estado.conjuntoCopia->value(model::ConjuntoMedidaMejora::nombre), Value("Ventanas"));
  Startflow* paso = paso0();
  ASSERT_NE(paso, nullptr);
  EXPECT_EQ(paso->panelCuerpo->nombreText->GetLabel().utf8_string(), "Ventanas");
  EXPECT_TRUE(esModal(paso));
}

}  // namespace
}  // namespace ui
