// The list of defined sets.
#include "ui/panels/panel_list_ctrl.hpp"

#include <wx/sizer.h>

#include "addon/estado.hpp"
#include "addon/traduccion.hpp"
#include "core/value.hpp"
#include "resultados/resultado_mm.hpp"
#include "resultados/texto.hpp"
#include "ui/logica/cierre.hpp"
#include "ui/logica/paso0.hpp"
#include "ui/logica/resultado.hpp"
#include "ui/panels/maintab.hpp"
#include "ui/widgets/formato.hpp"
#include "ui/widgets/mensajes.hpp"

namespace ui {
namespace {

// Lists the sets in a two-column report whose row numbers run through two vectors, first
// `conjuntos` and then `conservados`. The button and the activation of a row both end in editar,
// which tells from the row number whether to open a set through the main tab or offer to delete a
// kept one. Both vectors are filled once in the constructor, so rows and indices agree only while
// a removal takes the entry out of the vector and the list alike.
wxString wx(const std::string& texto) { return wxString::FromUTF8(texto); }

// The set's letter, or "-" for a set not rated or whose result cannot be read.
std::string letra(const addon::ConjuntoComplemento& c) {
  // A result that cannot be computed costs only its own row the letter; without the catch it would
  // stop the whole list from being built.
  try {
    return resultados::letra(resultados::resultadoMM(c, addon::estado().proyectoAuxiliar).notaEmisGlobales);
  } catch (const std::exception&) {
    return std::string(kSinValor);
  }
}

}  // namespace

PanelList_ctrl::PanelList_ctrl(PestanaPpal* parent) : wxPanel(parent), parent(parent) {
  lista = new wxListCtrl(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLC_REPORT | wxLC_SINGLE_SEL);
  lista->SetFont(fuenteWidgets(10, wxFONTWEIGHT_NORMAL));
  lista->AppendColumn(wx(addon::traducir("Conjunto de medidas")), wxLIST_FORMAT_LEFT, 520);
  lista->AppendColumn(wx(addon::traducir("Calificación")), wxLIST_FORMAT_CENTRE, 120);
  conjuntos = addon::estado().listadoConjuntosMM;
  for (std::size_t i = 0; i < conjuntos.size(); ++i) {
    const long fila = lista->InsertItem(static_cast<long>(i),
                                        wx(core::toText(conjuntos[i]->value(model::ConjuntoMedidaMejora::nombre))));
    lista->SetItem(fila, 1, wx(letra(*conjuntos[i])));
  }
  conservados = addon::conjuntosConservados(addon::estado());
  for (const addon::ConjuntoConservado& c : conservados) {
    // Inserting at the current count appends: with 3 sets listed, the first kept set lands in row
    // 3.
    const long fila = lista->InsertItem(lista->GetItemCount(), wx(nombreConservado(c)));
    lista->SetItem(fila, 1, wx(std::string(kSinValor)));
  }
  botonEditar = new wxButton(this, wxID_ANY, wx(addon::traducir("Editar conjunto")));
  botonEditar->Bind(wxEVT_BUTTON, &PanelList_ctrl::OnEditar, this);
  lista->Bind(wxEVT_LIST_ITEM_ACTIVATED, &PanelList_ctrl::OnActivado, this);

  auto* columna = new wxBoxSizer(wxVERTICAL);
  columna->Add(lista, 1, wxEXPAND);
  columna->Add(botonEditar, 0, wxTOP | wxALIGN_RIGHT, 6);
  SetSizer(columna);
  // Room for the button from the start: the panel is laid out once at the toolkit's default size
  // before the tab gives it its own, and the button squeezed into that warned.
  SetSize(columna->GetMinSize());
  SetBackgroundColour(*wxWHITE);
}

void PanelList_ctrl::editar(long fila) {
  if (fila < 0) return;
  if (static_cast<std::size_t>(fila) >= conjuntos.size()) {
    // With 3 sets listed, row 4 is index 1 of the kept ones.
    const std::size_t i = static_cast<std::size_t>(fila) - conjuntos.size();
    if (i >= conservados.size()) return;
    if (!preguntar(preguntaEliminarConservado(conservados[i]), kAviso)) return;
    // The group is read from the entry before erase destroys it. Vector and list then shrink
    // together: with 3 sets and 2 kept, deleting row 3 moves the former row 4 to row 3, which is
    // index 0 again.
    addon::eliminarConjuntoConservado(addon::estado(), conservados[i].grupo);
    conservados.erase(conservados.begin() + static_cast<std::ptrdiff_t>(i));
    lista->DeleteItem(fila);
    return;
  }
  // The set has to be the state's current one first, because neither call below receives it as an
  // argument.
  addon::estado().conjunto = conjuntos[static_cast<std::size_t>(fila)];
  parent->parent0->OnCrearConjuntoCopia();
  parent->OnCargarStartflow();
}

void PanelList_ctrl::OnEditar(wxCommandEvent&) {
  // Starting from -1 searches the whole list, and gives -1 when no row is selected.
  const long fila = lista->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
  // A press that opens nothing says what to do.
  if (const std::optional<std::string_view> aviso = avisoEditarConjunto(fila, conjuntos.size() + conservados.size())) {
    avisar(*aviso, kAviso);
    return;
  }
  protegido(this, [this, fila] { editar(fila); });
}

void PanelList_ctrl::OnActivado(wxListEvent& event) {
  const long fila = event.GetIndex();
  protegido(this, [this, fila] { editar(fila); });
}

}  // namespace ui
