// The harness of the window tests: a real frame per test, event processing, and picture checks.
#pragma once

#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/frame.h>
#include <wx/panel.h>

namespace ui::prueba {

// Lets the toolkit handle what is pending: events, painting and deferred deletions.
void procesar(int vueltas = 5);

// Two pictures with the same size and pixels.
bool mismaImagen(const wxBitmap& a, const wxBitmap& b);

// A solid picture, for buttons whose pictures must be told apart.
wxBitmap imagenLisa(int ancho, int alto, const wxColour& color);

// Each test builds its controls on `panel`, in a frame shown on the virtual display.
class EnVentana : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  wxFrame* frame = nullptr;
  wxPanel* panel = nullptr;
};

}  // namespace ui::prueba
