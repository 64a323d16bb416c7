// The add-on's top-level windows on screen, as the window tests look for them, and a user's click
// of a button and choice in a dropdown.
#pragma once

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/toplevel.h>

#include <typeinfo>
#include <vector>

#include "ui/widgets/stepbuttons.hpp"
#include "ui/widgets/stepshell.hpp"
#include "ventana.hpp"

namespace ui::prueba {

// Whether `w` is still a top-level window on screen (not destroyed, nor about to be).
inline bool vivo(const wxWindow* w) {
  return wxTopLevelWindows.Find(const_cast<wxWindow*>(w)) != nullptr && !w->IsBeingDeleted();
}

// The top-level windows of class T on screen, in the toolkit's order.
template <class T>
std::vector<T*> abiertas() {
  std::vector<T*> r;
  for (wxWindow* w : wxTopLevelWindows)
    if (auto* t = dynamic_cast<T*>(w); t && !t->IsBeingDeleted()) r.push_back(t);
  return r;
}

// The one open window of its class; null (and a failure) when there are none or several.
template <class T>
T* unico() {
  const auto v = abiertas<T>();
  EXPECT_EQ(v.size(), 1u) << typeid(T).name();
  return v.size() == 1 ? v[0] : nullptr;
}

// Every top-level window enabled again and destroyed, its deletion done: a window test's end.
inline void cerrarTodas() {
  for (wxWindow* w : wxTopLevelWindows) w->Enable(true);
  for (wxWindow* w : wxTopLevelWindows) w->Destroy();
  procesar();
}

// A click of `boton` as the user's, handled and followed by the events it queued.
inline void pulsar(wxWindow* boton) {
  wxCommandEvent clic(wxEVT_BUTTON, boton->GetId());
  clic.SetEventObject(boton);
  boton->GetEventHandler()->ProcessEvent(clic);
  procesar();
}

// The user's choice of a dropdown's entry, its event handled and followed by the events it queued.
inline void elegir(wxChoice* c, int posicion) {
  c->SetSelection(posicion);
  wxCommandEvent ev(wxEVT_CHOICE, c->GetId());
  ev.SetEventObject(c);
  ev.SetInt(posicion);
  c->ProcessWindowEvent(ev);
  procesar();
}

// The user's tick of a box, its event handled and followed by the events it queued.
inline void marcar(wxCheckBox* c) {
  c->SetValue(true);
  wxCommandEvent ev(wxEVT_CHECKBOX, c->GetId());
  ev.SetEventObject(c);
  ev.SetInt(1);
  c->ProcessWindowEvent(ev);
  procesar();
}

// A step's Continue, as the user clicks it.
inline void continuar(Stepshell* s) { pulsar(s->panelBotones->buttonSiguiente); }

}  // namespace ui::prueba
