// Window tests of the label, text, choice, radio and tick controls.
#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/fontenum.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include "core/errors.hpp"
#include "ui/widgets/dropdown.hpp"
#include "ui/widgets/formato.hpp"
#include "ui/widgets/labelfield.hpp"
#include "ui/widgets/radiofield.hpp"
#include "ui/widgets/textfield.hpp"
#include "ui/widgets/tickfield.hpp"
#include "ventana.hpp"

namespace ui {
namespace {

using prueba::EnVentana;
using prueba::procesar;

// The look a format setter must leave: the add-on's face at `puntos` and `peso`, upright, plain, grey.
void esperarFormato(const wxWindow* w, int puntos, wxFontWeight peso, const char* donde) {
  const wxFont f = w->GetFont();
  EXPECT_EQ(f.GetFaceName(), "Veranda") << donde;
  EXPECT_EQ(f.GetPointSize(), puntos) << donde;
  EXPECT_EQ(f.GetWeight(), peso) << donde;
  EXPECT_EQ(f.GetStyle(), wxFONTSTYLE_NORMAL) << donde;
  EXPECT_FALSE(f.GetUnderlined()) << donde;
  EXPECT_EQ(w->GetForegroundColour(), wxColour(105, 105, 105)) << donde;
}

TEST(Faces, TheStandInFacesAreInstalled) {
  EXPECT_TRUE(wxFontEnumerator::IsValidFacename("Veranda"));
  EXPECT_TRUE(wxFontEnumerator::IsValidFacename("Liberation Sans"));
}

using LabelfieldTest = EnVentana;

TEST_F(LabelfieldTest, EachSetterGivesItsFormatAndALaterOneReplacesIt) {
  const struct {
    const char* name;
    void (Labelfield::*setter)();
    int puntos;
    wxFontWeight peso;
  } casos[] = {
      {"normal", &Labelfield::SetFormatoTextoNormal, 10, wxFONTWEIGHT_NORMAL},
      {"normal bold", &Labelfield::SetFormatoTextoNormalNegrita, 10, wxFONTWEIGHT_BOLD},
      {"large", &Labelfield::SetFormatoTextoGrande, 12, wxFONTWEIGHT_NORMAL},
      {"small", &Labelfield::SetFormatoTextoPequeno, 8, wxFONTWEIGHT_NORMAL},
      {"title", &Labelfield::SetFormatoTextoTitulo, 12, wxFONTWEIGHT_BOLD},
  };
  auto* label = new Labelfield(panel, wxID_ANY, "Conjunto 1");
  for (const auto& c : casos) {
    (label->*c.setter)();
    esperarFormato(label, c.puntos, c.peso, c.name);
  }
}

TEST_F(LabelfieldTest, WithoutASetterItKeepsTheToolkitsLook) {
  auto* label = new Labelfield(panel, wxID_ANY, "Texto", wxDefaultPosition, wxDefaultSize, 0, "etiqueta");
  auto* plain = new wxStaticText(panel, wxID_ANY, "Texto");
  EXPECT_EQ(label->GetFont(), plain->GetFont());
  EXPECT_EQ(label->GetForegroundColour(), plain->GetForegroundColour());
  EXPECT_EQ(label->GetName(), "etiqueta");
  EXPECT_EQ(label->GetLabel(), "Texto");
}

using TextfieldTest = EnVentana;

TEST_F(TextfieldTest, ReadsItsContentAsANumberWithinStrictBounds) {
  const struct {
    const char* contenido;
    std::optional<double> min;
    std::optional<double> max;
    std::optional<double> esperado;
  } casos[] = {
      {"12,5", {}, {}, 12.5},  {"12.5", {}, {}, 12.5},    {" 7 ", {}, {}, 7.0}, {"-0,25", {}, {}, -0.25},
      {"1,234.5", {}, {}, {}}, {"1.234,5", {}, {}, {}},   {"0", 0.0, {}, {}},   {"0,001", 0.0, {}, 0.001},
      {"100", {}, 100.0, {}},  {"99,9", {}, 100.0, 99.9}, {"", {}, {}, {}},     {" ", {}, {}, {}},
      {"nan", 0.0, 100.0, {}}, {"inf", {}, {}, {}},
  };
  auto* campo = new Textfield(panel);
  for (const auto& c : casos) {
    campo->ChangeValue(c.contenido);
    const auto conMensaje = campo->GetValueAndComprobacion("Valor no válido", c.min, c.max);
    const auto sinMensaje = campo->GetValueAndComprobacion("Error", c.min, c.max);
    if (c.esperado) {
      ASSERT_TRUE(std::holds_alternative<double>(conMensaje)) << c.contenido;
      EXPECT_DOUBLE_EQ(std::get<double>(conMensaje), *c.esperado) << c.contenido;
    } else {
      ASSERT_TRUE(std::holds_alternative<wxString>(conMensaje)) << c.contenido;
      EXPECT_EQ(std::get<wxString>(conMensaje), "Valor no válido") << c.contenido;
      EXPECT_EQ(std::get<wxString>(sinMensaje), "Error") << c.contenido;
    }
  }
  EXPECT_EQ(std::get<wxString>(Textfield::convertirEnFloat("1,234.5")), "1.234.5");
}

TEST_F(TextfieldTest, GetValueStrAnswersOnlyForAnExactlyEmptyField) {
  auto* campo = new Textfield(panel);
  EXPECT_EQ(campo->GetValueStr(), wxString("Error"));
  EXPECT_EQ(campo->GetValueStr("Escriba un nombre"), wxString("Escriba un nombre"));
  campo->ChangeValue(" ");
  EXPECT_EQ(campo->GetValueStr(), std::nullopt);
}

TEST_F(TextfieldTest, SetValueWritesTextsAndNumbersAsTheAddOnShowsThem) {
  auto* campo = new Textfield(panel, {.value = "inicial"});
  EXPECT_EQ(campo->GetValue(), "inicial");
  campo->SetValue(2.0);
  EXPECT_EQ(campo->GetValue(), "2.0");
  campo->SetValue(3);
  EXPECT_EQ(campo->GetValue(), "3");
  campo->SetValue(1.0 / 3.0);
  EXPECT_EQ(campo->GetValue(), "0.333333333333");
  campo->SetValue("Vidrio 4/16/4 bajo emisivo");
  EXPECT_EQ(campo->GetValue(), "Vidrio 4/16/4 bajo emisivo");
  campo->SetValue();
  EXPECT_EQ(campo->GetValue(), "");
}

TEST_F(TextfieldTest, ReadsWhatTheUserTypes) {
  auto* campo = new Textfield(panel, {.size = wxSize(200, -1)});
  campo->SetFocus();
  procesar();
  wxUIActionSimulator teclado;
  teclado.Text("12,5");
  procesar(10);
  EXPECT_EQ(campo->GetValue(), "12,5");
  const auto leido = campo->GetValueAndComprobacion("Error", 0.0, 100.0);
  ASSERT_TRUE(std::holds_alternative<double>(leido));
  EXPECT_DOUBLE_EQ(std::get<double>(leido), 12.5);
}

TEST_F(TextfieldTest, KeepsItsRowKeyAndFormats) {
  auto* conClave = new Textfield(panel, {.size = wxSize(80, -1), .name = "vidrioNorte", .stringId = "Norte"});
  auto* sinClave = new Textfield(panel);
  auto* plain = new wxTextCtrl(panel, wxID_ANY);
  EXPECT_EQ(conClave->stringId, wxString("Norte"));
  EXPECT_EQ(conClave->GetName(), "vidrioNorte");
  EXPECT_EQ(sinClave->stringId, std::nullopt);
  EXPECT_EQ(sinClave->GetFont(), plain->GetFont()) << "no setter yet: the toolkit's font";
  sinClave->SetFormatoTextoTitulo();
  esperarFormato(sinClave, 12, wxFONTWEIGHT_BOLD, "title");
  sinClave->SetFormatoTextoNormal();
  esperarFormato(sinClave, 10, wxFONTWEIGHT_NORMAL, "normal");
}

using DropdownTest = EnVentana;

// Entries that repeat a label (1 and 2) and a key (3 and 4), as a screen may build them.
const std::vector<ParDropdown> kPares = {
    {"simple", "Simple"}, {"doble", "Igual"}, {"triple", "Igual"}, {"k", "Cinco"}, {"k", "Seis"}};

TEST_F(DropdownTest, ShowsTheLabelsAndAnswersWithTheKeyOfTheSelectedEntry) {
  auto* lista = new Dropdown(panel, {.choices = kPares});
  ASSERT_EQ(lista->GetCount(), 5u);
  EXPECT_EQ(lista->GetString(1), "Igual");
  EXPECT_EQ(lista->GetStringSelection(), "") << "nothing selected";
  const char* claves[] = {"simple", "doble", "triple", "k", "k"};
  for (unsigned i = 0; i < 5; ++i) {
    lista->SetSelection(static_cast<int>(i));
    // Two entries with one label keep their own keys.
    EXPECT_EQ(lista->GetStringSelection(), claves[i]) << "entry " << i;
  }
}

TEST_F(DropdownTest, AnEmptyLabelAnswersEmptyAndAForeignEntryIsAKeyError) {
  auto* lista = new Dropdown(panel, {.choices = {{"clave", ""}, {"otra", "Otra"}}});
  lista->SetSelection(0);
  EXPECT_EQ(lista->GetStringSelection(), "");
  lista->Append("Añadida");
  lista->SetSelection(2);
  try {
    lista->GetStringSelection();
    ADD_FAILURE() << "no error";
  } catch (const core::KeyError& e) {
    EXPECT_STREQ(e.what(), "'Añadida'");
  }
}

TEST_F(DropdownTest, SetStringSelectionValueSelectsByStoredKey) {
  auto* lista = new Dropdown(panel, {.choices = kPares});
  const struct {
    const char* valor;
    int esperado;
  } casos[] = {
      {"", 0},
      {"triple", 2},  // its own entry, not the first entry showing "Igual"
      {"k", 4},       // a repeated key: its last pair's entry
      {"otro", 3},    // no key: four distinct keys, entry 3
  };
  for (const auto& c : casos) {
    lista->SetSelection(wxNOT_FOUND);
    lista->SetStringSelectionValue(c.valor);
    EXPECT_EQ(lista->GetSelection(), c.esperado) << c.valor;
  }
  EXPECT_EQ(lista->GetCount(), 5u);

  auto* vacia = new Dropdown(panel);
  EXPECT_EQ(vacia->GetCount(), 0u);
  EXPECT_EQ(vacia->GetStringSelection(), "");
  vacia->SetStringSelectionValue("");
  vacia->SetStringSelectionValue("x");
  EXPECT_EQ(vacia->GetSelection(), wxNOT_FOUND);
}

TEST_F(DropdownTest, SetItemsReplacesEntriesAndKeys) {
  auto* lista = new Dropdown(panel, {.choices = kPares});
  lista->SetSelection(1);
  lista->SetItems({{"20", "20 mm"}, {"40", "40 mm"}, {"libre", "Otro espesor"}});
  EXPECT_EQ(lista->GetSelection(), wxNOT_FOUND);
  EXPECT_EQ(lista->GetCount(), 3u);
  lista->SetStringSelectionValue("35");
  EXPECT_EQ(lista->GetStringSelection(), "libre") << "a typed-in value selects the last entry";
  lista->SetStringSelectionValue("triple");
  EXPECT_EQ(lista->GetStringSelection(), "libre") << "old keys are gone";
}

TEST_F(DropdownTest, TwoDropdownsKeepTheirOwnKeysForOneLabel) {
  auto* a = new Dropdown(panel, {.choices = {{"a1", "Comun"}}});
  auto* b = new Dropdown(panel, {.choices = {{"b1", "Comun"}}});
  a->SetSelection(0);
  b->SetSelection(0);
  EXPECT_EQ(a->GetStringSelection(), "a1");
  EXPECT_EQ(b->GetStringSelection(), "b1");
}

TEST_F(DropdownTest, InsertAndSetStringAreRefusedAndChangeNothing) {
  auto* lista = new Dropdown(panel, {.choices = kPares});
  EXPECT_THROW(lista->Insert("Nueva", 0u), core::InternalError);
  EXPECT_THROW(lista->SetString(0, "Cambiada"), core::InternalError);
  wxChoice* base = lista;
  EXPECT_THROW(base->SetString(0, "Cambiada"), core::InternalError);
  EXPECT_EQ(lista->GetCount(), 5u);
  EXPECT_EQ(lista->GetString(0), "Simple");
}

// The toolkit's own operations, reached through the base classes, keep entries and keys in step.
TEST_F(DropdownTest, EntriesChangedThroughTheToolkitKeepTheirKeys) {
  auto* lista = new Dropdown(panel, {.choices = {{"a", "Uno"}, {"b", "Dos"}, {"c", "Tres"}}});
  wxItemContainer* base = lista;
  base->Delete(0);
  ASSERT_EQ(lista->GetCount(), 2u);
  lista->SetSelection(0);
  EXPECT_EQ(lista->GetString(0), "Dos");
  EXPECT_EQ(lista->GetStringSelection(), "b") << "the shown label answers its own key";
  base->Append("Cuatro");  // after the paired entries: an entry without a pair
  lista->SetSelection(2);
  EXPECT_THROW(lista->GetStringSelection(), core::KeyError);
  base->Delete(2);
  EXPECT_THROW(base->Insert("Antes", 0), core::InternalError);  // would shift the keys after it
  EXPECT_EQ(lista->GetCount(), 2u);
  lista->SetSelection(1);
  EXPECT_EQ(lista->GetStringSelection(), "c");
  base->Clear();
  EXPECT_EQ(lista->GetCount(), 0u);
  base->Append("Sin clave");
  lista->SetSelection(0);
  EXPECT_THROW(lista->GetStringSelection(), core::KeyError) << "the old keys went with the entries";
  lista->SetItems({{"x", "Equis"}});
  lista->SetSelection(0);
  EXPECT_EQ(lista->GetStringSelection(), "x");
}

TEST_F(DropdownTest, HandlersReadTheRowKeyAndTheFormatIsGreyOnWhite) {
  auto* lista = new Dropdown(panel, {.size = wxSize(150, -1), .choices = kPares, .stringId = "Sur"});
  auto* plain = new wxChoice(panel, wxID_ANY);
  EXPECT_EQ(lista->GetFont(), plain->GetFont()) << "no setter yet: the toolkit's font";
  wxString fila, clave;
  panel->Bind(wxEVT_CHOICE, [&](wxCommandEvent& e) {
    auto* origen = static_cast<Dropdown*>(e.GetEventObject());
    fila = *origen->stringId;
    clave = origen->GetStringSelection();
  });
  lista->SetSelection(2);
  wxCommandEvent evento(wxEVT_CHOICE, lista->GetId());
  evento.SetEventObject(lista);
  evento.SetInt(2);
  lista->ProcessWindowEvent(evento);
  EXPECT_EQ(fila, "Sur");
  EXPECT_EQ(clave, "triple");
  EXPECT_EQ((new Dropdown(panel))->stringId, std::nullopt);

  lista->SetFormatoNormal();
  esperarFormato(lista, 10, wxFONTWEIGHT_NORMAL, "dropdown");
  EXPECT_EQ(lista->GetBackgroundColour(), wxColour(255, 255, 255));
}

using RadiofieldTest = EnVentana;

TEST_F(RadiofieldTest, StartsInItsNormalLookAndKeepsItsTag) {
  auto* primero = new Radiofield(panel, {.label = "Mismas características", .style = wxRB_GROUP});
  auto* segundo =
      new Radiofield(panel, {.label = "Aislamiento por el exterior", .name = "radioOpcion2", .tipo = "SATE"});
  esperarFormato(primero, 12, wxFONTWEIGHT_NORMAL, "built");
  EXPECT_EQ(primero->tipo, "");
  EXPECT_EQ(segundo->tipo, "SATE");
  EXPECT_EQ(segundo->GetName(), "radioOpcion2");
  EXPECT_EQ(segundo->GetLabel(), "Aislamiento por el exterior");
  EXPECT_TRUE(primero->HasFlag(wxRB_GROUP));

  segundo->SetFormatoPequeno();
  esperarFormato(segundo, 10, wxFONTWEIGHT_NORMAL, "small");
  segundo->SetFormatoNormal();
  esperarFormato(segundo, 12, wxFONTWEIGHT_NORMAL, "normal again");

  segundo->SetValue(true);
  EXPECT_FALSE(primero->GetValue()) << "one group";
}

using TickfieldTest = EnVentana;

TEST_F(TickfieldTest, StartsInItsNormalLookAndTellsItsRowToHandlers) {
  auto* tick = new Tickfield(panel, {.label = "Norte", .pos = wxPoint(20, 20), .stringId = "Norte"});
  auto* plain = new wxCheckBox(panel, wxID_ANY, "Sur");
  esperarFormato(tick, 12, wxFONTWEIGHT_NORMAL, "built");
  tick->SetFormatoPequeno();
  esperarFormato(tick, 10, wxFONTWEIGHT_NORMAL, "small");
  tick->SetFormatoNormal();
  esperarFormato(tick, 12, wxFONTWEIGHT_NORMAL, "normal again");
  EXPECT_EQ(tick->GetBackgroundColour(), plain->GetBackgroundColour());
  EXPECT_EQ((new Tickfield(panel))->stringId, std::nullopt);

  wxString fila;
  int veces = 0;
  tick->Bind(wxEVT_CHECKBOX, [&](wxCommandEvent& e) {
    fila = *static_cast<Tickfield*>(e.GetEventObject())->stringId;
    ++veces;
  });
  procesar();
  wxUIActionSimulator raton;
  raton.MouseMove(tick->GetScreenRect().GetLeftTop() + wxPoint(8, tick->GetSize().y / 2));
  procesar();
  raton.MouseClick();
  procesar(10);
  EXPECT_EQ(veces, 1);
  EXPECT_EQ(fila, "Norte");
  EXPECT_TRUE(tick->GetValue());
}

}  // namespace
}  // namespace ui
