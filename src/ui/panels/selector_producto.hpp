// The product picker: a wizard frame over the step that opened it, listing the products on offer
// with their name and picture, the current choice marked; its continue confirms the line chosen.
#pragma once

#include <wx/imaglist.h>
#include <wx/listctrl.h>

#include <functional>
#include <optional>
#include <utility>

#include "ui/logica/seleccion_producto.hpp"
#include "ui/widgets/labelfield.hpp"
#include "ui/widgets/modal.hpp"
#include "ui/widgets/stepshell.hpp"

namespace ui {

class WizardSeleccionProducto : public Stepshell {
 public:
  // Built hidden and not modal, over `parent` (the step's frame or a window inside it). A
  // confirmation of a chosen line closes the picker, makes the top-level window of `parent` modal
  // again and then hands that line to `alConfirmar`; a confirmation with no line chosen does
  // nothing. Back and the close box close it the same way without calling back.
  WizardSeleccionProducto(wxWindow* parent, ListaSeleccion lista, std::function<void(std::size_t)> alConfirmar);

  // The picture shown beside each name, in pixels.
  static constexpr int kAnchoImagen = 96;
  static constexpr int kAltoImagen = 72;

  const ListaSeleccion lista;
  Labelfield* tituloText = nullptr;
  wxListCtrl* listadoProductos = nullptr;

  // The line chosen in the list, if any.
  std::optional<std::size_t> elegida() const;
  // Confirms the line chosen.
  void OnButtonSiguiente(wxCommandEvent& event) override;

 private:
  void _init_lista();

  std::function<void(std::size_t)> alConfirmar_;
  wxImageList imagenes_;
};

// Opens the picker over `parent`, shown and modal, on the products `ofrecidos` (bare or shared
// records of kind T) with `actual` (may be null) marked; a confirmed product reaches `alConfirmar`.
template <class T, class Rango>
WizardSeleccionProducto* abrirSeleccionProducto(wxWindow* parent, const Rango& ofrecidos, T* actual,
                                                std::function<void(T&)> alConfirmar) {
  SeleccionProducto<T> s = seleccionProducto<T>(ofrecidos, actual);
  ListaSeleccion lista = s.lista;
  auto* w = new WizardSeleccionProducto(parent, std::move(lista),
                                        [s = std::move(s), alConfirmar = std::move(alConfirmar)](std::size_t i) {
                                          if (T* p = s.confirmar(i)) alConfirmar(*p);
                                        });
  abrirModal(w);
  return w;
}

}  // namespace ui
