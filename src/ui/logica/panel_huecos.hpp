// The glazing panel of the openings' step 3 without the toolkit: its rows (one for all
// orientations, one per orientation shown), what each of their controls shows, and what each user
// action and product-picker answer does to them. The window mirrors it.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "addon/medidas_fabricante.hpp"
#include "addon/productos.hpp"
#include "addon/traduccion.hpp"
#include "ui/logica/huecos.hpp"

namespace addon {
struct EstadoComplemento;
}  // namespace addon

namespace ui {

// The panel's rows in the order they are built and loaded: the choice for all orientations, then
// the nine orientations ("Lucernarios": the skylights).
inline constexpr std::string_view kFilaTodas = "Todas";
inline constexpr std::array<std::string_view, 10> kOrientacionesPanel{"Todas", "Norte", "NE",    "Este", "SE",
                                                                      "Sur",   "SO",    "Oeste", "NO",   "Lucernarios"};
// The orientations whose "huecos<orientación>Check" flag a redefined measure's rows follow.
inline constexpr std::array<std::string_view, 9> kOrientacionesCasilla{"Norte", "NE",    "Este", "SE",         "Sur",
                                                                       "SO",    "Oeste", "NO",   "Lucernarios"};

// The panel's own texts (translated by the window, but for the orientation ticks' labels, which
// take the host's translation).
inline constexpr std::string_view kOpcionTodas =
    addon::traducible("Características del hueco similares para todas las orientaciones");
inline constexpr std::string_view kOpcionPorOrientacion =
    addon::traducible("Características del hueco según la orientación");
inline constexpr std::string_view kTituloAspecto = addon::traducible("Aspecto del vidrio");
inline constexpr std::string_view kTituloVidrio = addon::traducible("Vidrio");
inline constexpr std::string_view kTituloMarco = addon::traducible("Marco");
inline constexpr std::string_view kTituloEstanqueidad = addon::traducible("Estanqueidad");
inline constexpr std::string_view kTituloUvidrio = addon::traducible("Uvid");
inline constexpr std::string_view kTituloFactorSolar = addon::traducible("g");
inline constexpr std::string_view kTituloUventana = addon::traducible("Uvent");
inline constexpr std::string_view kDebeSeleccionarVidrio = addon::traducible("Debe seleccionar un vidrio");
inline constexpr std::string_view kDebeSeleccionarMarco = addon::traducible("Debe seleccionar un marco");
// Shown (under "Aviso") when the window U of a row cannot be worked out; "%s" is the frame's name.
inline constexpr std::string_view kFaltaPorcentajeMarco =
    addon::traducible("No se puede calcular la U del hueco: falta el porcentaje de marco del marco «%s»");

// The panel's relayout, in order: the root sizer set again and fitted, the panel laid out and
// redrawn, then its parent (the step's body) laid out, redrawn and fitted inside. It ends every
// user action and picker answer.
enum class PasoRelayout { SetSizerAndFit, Layout, Refresh, LayoutParent, RefreshParent, FitInsideParent };
inline constexpr std::array<PasoRelayout, 6> kRelayoutPanel{
    PasoRelayout::SetSizerAndFit, PasoRelayout::Layout,        PasoRelayout::Refresh,
    PasoRelayout::LayoutParent,   PasoRelayout::RefreshParent, PasoRelayout::FitInsideParent};

// (key, label) entries of a dropdown; the aspects have key and label equal, the airtightness classes the
// untranslated name as key.
using EntradasDesplegable = std::vector<std::pair<std::string, std::string>>;

// A read-only text field of a row.
struct TextoFila {
  std::string texto;  // "" shows nothing
  bool visible = true;
};
// A dropdown of a row: whether it is shown and the key of the entry it shows ("" for none).
// Selecting a key it has no entry for leaves the entry shown as it was.
struct DesplegableFila {
  bool visible = true;
  std::string seleccion;
};
struct BotonFila {
  bool visible = true;
};
struct CasillaFila {
  bool visible = true;
  bool marcada = false;  // ticked
};

// One row of the panel: its twelve controls as they stand and its five data. The "Todas" row's
// tick has no size and no handler; it is kept and read like any other.
struct FilaPanelHuecos {
  std::string orientacion;  // the row's key, one of kOrientacionesPanel

  // --- the twelve controls ---
  CasillaFila orientacionCheckBox;
  DesplegableFila aspectoChoice{.visible = false};  // its entries are listadoAspectoChoices
  TextoFila vidrioTextCtrl;
  BotonFila editarVidrioButton;
  BotonFila masInfoVidrioButton;
  TextoFila marcoTextCtrl;
  BotonFila editarMarcoButton;
  BotonFila masInfoMarcoButton;
  DesplegableFila estanqueidadChoice;  // its entries are ModeloPanelHuecos::choicesEstanqueidad()
  TextoFila UvidrioTextCtrl;
  TextoFila factorSolarTextCtrl;
  TextoFila UventanaTextCtrl;

  // --- the choices and what the row offers ---
  // The row's glass: a record of its offer (or a stored glass appended to it); null for none.
  addon::ProductoVidrio* vidrioSeleccionado = nullptr;
  // The row's frame: a record of the measure's frames, or the row's own copy of the one picked
  // (which the state keeps alive); null for none.
  addon::ProductoMarco* marcoSeleccionado = nullptr;
  std::vector<addon::ProductoVidrio*> listadoVidrios;
  std::vector<addon::ProductoMarco*> listadoMarcos;  // the measure's frames, the same in every row
  EntradasDesplegable listadoAspectoChoices;
  // Counts the times listadoAspectoChoices was given to the aspect dropdown again after the row was
  // built: the window sets the dropdown's entries anew when it changes.
  int recargasAspecto = 0;
};

// Which title labels show. Built as the panel starts: all but the aspect title of the block for all
// orientations.
struct TitulosHuecos {
  bool aspectoTitulo = false;
  bool vidrioTitulo = true;
  bool marcoTitulo = true;
  bool estanqueidadTitulo = true;
  bool UvidrioTitulo = true;
  bool factorSolarTitulo = true;
  bool UventanaTitulo = true;
  bool vacioTituloPorOrientacion = true;
  bool aspectoTituloPorOrientacion = true;
  bool vidrioTituloPorOrientacion = true;
  bool marcoTituloPorOrientacion = true;
  bool estanqueidadTituloPorOrientacion = true;
  bool UvidrioTituloPorOrientacion = true;
  bool factorSolarTituloPorOrientacion = true;
  bool UventanaTituloPorOrientacion = true;
  friend bool operator==(const TitulosHuecos&, const TitulosHuecos&) = default;
};

// What the panel reads of the measure being edited, its set, the building and the catalogue. The
// window builds it from the add-on's state (entornoPanelHuecos); tests build it by hand.
struct EntornoPanelHuecos {
  bool residencial = false;                  // the rated building's `programa` is "Residencial"
  std::optional<addon::TipoSolucion> tipoSolucion;  // the measure's; Vidrio: glass only
  bool creandoMedida = true;                 // a new measure (else one of the set redefined)
  std::size_t medidasConjuntoHuecos = 0;     // the set's window measures
  bool medidaEnConjunto = false;             // the measure being edited is one of them
  bool huecosTodasCheck = false;             // the measure applies one choice to all orientations
  std::vector<std::string> controlMMHuecos;  // the set's orientations still open to a window measure
  std::array<bool, kOrientacionesCasilla.size()> huecosCheck{};  // the measure's flags, by kOrientacionesCasilla
  std::vector<addon::ProductoMarco*> listadoMarcos;              // the measure's frames
  // The airtightness classes in catalogue order: the untranslated name the measure keeps, the name
  // shown in the host's language.
  EntradasDesplegable calidades;
  addon::DiccInterfaz diccInterfaz;  // what the measure holds, for "Todas" and each orientation
  // The glasses offered for an orientation ("Todas" included), and those of one aspect.
  std::function<std::vector<addon::ProductoVidrio*>(std::string_view orientacion)> getListadoVidrios;
  std::function<std::vector<addon::ProductoVidrio*>(std::string_view orientacion, std::string_view aspecto)>
      getListadoVidriosFiltradoPorAspecto;
  // The aspect entries of a list of glasses.
  std::function<EntradasDesplegable(const std::vector<addon::ProductoVidrio*>&)> getChoicesAspectoVidrio;
  // The set's window U; none when it cannot be worked out (the frame share is missing).
  std::function<std::optional<double>(double Uvidrio, double Umarco, std::optional<double> porcMarco,
                                      std::string_view orientacion)>
      calculoUHueco;
  // Keeps a picked frame's copy alive for as long as the state lives, and gives it back.
  std::function<addon::ProductoMarco*(const addon::ProductoMarco&)> guardarCopiaMarco;
};

// The environment of the panel from the add-on's state: its measure being edited, its set being
// edited, its rated building and its catalogue lists. core::InternalError when the state has no
// measure or set being edited.
EntornoPanelHuecos entornoPanelHuecos(addon::EstadoComplemento& estado, bool creandoMedida);

// The rows that must appear besides "Todas": the set's open orientations, then, for a redefined
// measure, each orientation (in kOrientacionesCasilla order) whose flag is set, without a test for
// repeats.
std::vector<std::string> orientacionesQueTienenQueAparecer(const EntornoPanelHuecos& entorno);

// The open product picker: the products it lists and the row's current choice (null for none; it
// may be no element of the list, as a picked frame's copy is not).
enum class TipoSelectorHuecos { Vidrio, Marco };
struct SelectorHuecos {
  TipoSelectorHuecos tipo = TipoSelectorHuecos::Vidrio;
  std::vector<const addon::ProductoComun*> listadoProductos;
  const addon::ProductoComun* productoSeleccionado = nullptr;
};

// A more-information button's answer: the product whose data sheet opens, or the warning (its
// untranslated text, shown under "Aviso") when the row has none.
struct MasInfoHuecos {
  const addon::ProductoComun* producto = nullptr;
  std::string_view aviso;
};

class ModeloPanelHuecos {
 public:
  // Builds the rows: "Todas" and each orientation of orientacionesQueTienenQueAparecer, once, in
  // kOrientacionesPanel order, each with the glasses offered for it, the measure's frames and the
  // aspects of its glasses; no choice made, no tick, no option selected.
  explicit ModeloPanelHuecos(EntornoPanelHuecos entorno);

  // --- what the panel shows ---
  const std::vector<FilaPanelHuecos>& filas() const { return filas_; }
  // The row of that key; core::InternalError when the panel has none.
  const FilaPanelHuecos& fila(std::string_view orientacion) const;
  const FilaPanelHuecos* buscarFila(std::string_view orientacion) const;
  const std::vector<std::string>& listadoOrientacionesQueTienenQueAparecer() const { return aparecen_; }
  // The airtightness dropdowns' entries, (name, name) of each class.
  const EntradasDesplegable& choicesEstanqueidad() const { return calidades_; }
  // The first option selected (one choice for all orientations); else the choice is per orientation.
  bool opcion1() const { return opcion1_; }
  bool opcion1Visible() const { return opcion1Visible_; }
  bool vacioTextVisible() const { return vacioTextVisible_; }
  const TitulosHuecos& titulos() const { return titulos_; }
  // The orientation whose picker was opened last (none before the first).
  const std::optional<std::string>& orientacionSeleccionada() const { return orientacionSeleccionada_; }
  const EntornoPanelHuecos& entorno() const { return entorno_; }

  // --- loading ---
  // Loads the measure: the option, then each row shown and "Todas" last, then the view refresh.
  void cargarDatos();

  // --- user actions; each is followed by the panel's relayout ---
  void OnOpcion1RadioButton();
  void OnOpcion2RadioButton();
  // A row's tick changed to `marcada`.
  void OnEditarCheckOrientacion(std::string_view orientacion, bool marcada);
  // A row's aspect dropdown now shows `aspecto`.
  void OnAspectoChoice(std::string_view orientacion, std::string_view aspecto);
  // The edit buttons: the picker to open, the row remembered for its answer.
  SelectorHuecos OnEditarVidrioButton(std::string_view orientacion);
  SelectorHuecos OnEditarMarcoButton(std::string_view orientacion);
  // The open picker's confirmation with `elegido` (one of its products or its current choice).
  // Null (nothing chosen) changes nothing. core::InternalError when no picker was opened.
  void cargarProductoSeleccionado(const addon::ProductoComun* elegido);
  // The glass picker's answer: the row records the glass itself. Null changes nothing.
  void cargarVidrioSeleccionado(addon::ProductoVidrio* elegido);
  // The frame picker's answer: the row records its own copy of the frame. Null changes nothing.
  void cargarMarcoSeleccionado(const addon::ProductoMarco* elegido);
  // The more-information buttons.
  MasInfoHuecos OnMasInfoVidrioButton(std::string_view orientacion) const;
  MasInfoHuecos OnMasInfoMarcoButton(std::string_view orientacion) const;

  // Messages left by the last actions (translated), to be shown under "Aviso"; taking them empties
  // the list.
  std::vector<std::string> tomarAvisos();

  // What the step's Continue reads: the option, each row's glass, frame, airtightness and tick.
  EleccionesHuecos elecciones() const;

  // --- the steps the actions are made of ---
  // Offers or withdraws the first option, then the view refresh (titles, every row, every row's
  // more-information buttons).
  void controlViewOpcionSeleccionada();
  void controlViewTitulos();
  void controlViewPorElemento(std::string_view orientacion);
  void controlViewMasInfoButton(std::string_view orientacion);
  void cargarValoresVidrio(std::string_view orientacion);
  void cargarValoresMarco(std::string_view orientacion);
  void cargarValoresHueco(std::string_view orientacion);
  void cargarVidrioCuandoSoloHayUnaOpcion(std::string_view orientacion);
  void cargarMarcoCuandoSoloHayUnaOpcion(std::string_view orientacion);
  void anadirVidrioSeleccionadoAListadoVidrios(std::string_view orientacion, addon::ProductoVidrio* vidrio);

 private:
  FilaPanelHuecos& filaMutable(std::string_view orientacion);
  SelectorHuecos abrirSelector(std::string_view orientacion, SelectorHuecos selector);
  void refrescarVista();

  EntornoPanelHuecos entorno_;
  std::vector<std::string> aparecen_;
  EntradasDesplegable calidades_;
  std::vector<FilaPanelHuecos> filas_;
  bool opcion1_ = false;
  bool opcion1Visible_ = true;
  bool vacioTextVisible_ = false;
  TitulosHuecos titulos_;
  std::optional<std::string> orientacionSeleccionada_;
  std::optional<TipoSelectorHuecos> selectorAbierto_;
  std::vector<std::string> avisos_;
};

}  // namespace ui
