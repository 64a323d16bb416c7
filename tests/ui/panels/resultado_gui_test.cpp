// The result panel in a real window: the letter's picture and the two figures' texts, laid out
// under its title. Picture: NV_CAPTURAS_DIR/resultado.png, for a person to look at.
#include <gtest/gtest.h>

#include "addon/fixeddata.hpp"
#include "contestador.hpp"
#include "ui/panels/outcomeview.hpp"
#include "ui/widgets/formato.hpp"
#include "ventana.hpp"

namespace ui {
namespace {

class ResultadoVentana : public prueba::EnVentana {};

TEST_F(ResultadoVentana, ShowsTheLetterAndBothFiguresAsTheirRulesSay) {
  const struct {
    const char* nombre;
    std::optional<tarvo::Letra> letra;
    double ahorro, incremento;
    const char* textoAhorro;
    const char* textoIncremento;
  } casos[] = {
      {"B, a half saving, a negative value", tarvo::Letra::B, 950.25, -3, "950.3", "-"},
      {"no letter, no saving, zero value", std::nullopt, 0, 0, "-", "0.0"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    resultados::ResultadoMM r;
    r.notaEmisGlobales = c.letra;
    r.ahorroEconomicoAnualTeorico = resultados::Cifra::de(c.ahorro);
    r.vanTeorico = resultados::Cifra::de(c.incremento);
    auto* vista = new Outcomeview(panel, r);
    prueba::procesar();
    const auto notas = addon::fixeddata::datos().DirectorioImagenes / "notas";
    for (tarvo::Letra l : tarvo::kLetras) EXPECT_TRUE(vista->imagenesNota[static_cast<std::size_t>(l)].IsOk());
    // A letter is its picture; no letter is the list's "-", no picture.
    if (c.letra) {
      ASSERT_NE(vista->notaMostrada, nullptr);
      EXPECT_EQ(vista->sinNota, nullptr);
      EXPECT_TRUE(prueba::mismaImagen(vista->notaMostrada->GetBitmap(),
                                      cargarImagen(notas / (std::string(tarvo::texto(*c.letra)) + ".png"))));
    } else {
      EXPECT_EQ(vista->notaMostrada, nullptr);
      ASSERT_NE(vista->sinNota, nullptr);
      EXPECT_EQ(vista->sinNota->GetLabel().utf8_string(), "-");
    }
    EXPECT_EQ(vista->textoAhorro->GetLabel().utf8_string(), c.textoAhorro);
    EXPECT_EQ(vista->textoIncremento->GetLabel().utf8_string(), c.textoIncremento);
    EXPECT_EQ(vista->tituloDescripcionText->GetLabel().utf8_string(),
              "Resultados al implementar las medidas de mejora");
    EXPECT_EQ(vista->tituloDescripcionLinea->GetSize(), wxSize(550, 16));
    vista->Destroy();
  }
}

TEST_F(ResultadoVentana, CapturedInAStepZeroSizedFrame) {
  resultados::ResultadoMM r;
  r.notaEmisGlobales = tarvo::Letra::C;
  r.ahorroEconomicoAnualTeorico = resultados::Cifra::de(1234.56);
  r.vanTeorico = resultados::Cifra::de(8765.4);
  frame->SetSize(wxSize(800, 300));
  auto* vista = new Outcomeview(panel, r);
  auto* columna = new wxBoxSizer(wxVERTICAL);
  columna->Add(vista, 1, wxALL | wxEXPAND, 0);
  panel->SetBackgroundColour(*wxWHITE);
  panel->SetSizer(columna);
  panel->Layout();
  prueba::procesar(10);
  // The rows lie under the title and the rule, captions on the left of their values.
  EXPECT_GT(vista->notaMostrada->GetPosition().y, vista->tituloDescripcionLinea->GetRect().GetBottom());
  EXPECT_GT(vista->textoAhorro->GetPosition().y, vista->notaMostrada->GetRect().GetBottom());
  EXPECT_GT(vista->textoIncremento->GetPosition().y, vista->textoAhorro->GetRect().GetBottom());
  ASSERT_TRUE(prueba::guardarCaptura(prueba::capturar(frame), "resultado.png"));
}

}  // namespace
}  // namespace ui
