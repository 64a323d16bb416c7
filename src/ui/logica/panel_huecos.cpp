// The glazing panel's rows and rules: loading, option, ticks, titles, row visibility, values,
// aspect filter and the product pickers' answers.
#include "ui/logica/panel_huecos.hpp"

#include <algorithm>
#include <memory>

#include "addon/conjuntos_complemento.hpp"
#include "addon/estado.hpp"
#include "addon/traduccion.hpp"
#include "addon/utilidades.hpp"
#include "core/errors.hpp"
#include "core/numtext.hpp"
#include "core/value.hpp"

namespace ui {
namespace {

// Products are compared by address, so two records with equal data count as different. A null
// pointer is never contained.
template <class T>
bool contiene(const std::vector<T*>& lista, const T* p) {
  return p != nullptr && std::find(lista.begin(), lista.end(), p) != lista.end();
}

// A dropdown shows `clave` only when it has an entry for it; otherwise it keeps what it showed.
void seleccionar(DesplegableFila& d, const EntradasDesplegable& entradas, std::string_view clave) {
  // Only the key is compared, not the label, and the first match wins. Callers that need the key
  // shown must add its entry to the list first, as cargarDatos does for a stored aspect.
  const auto it = std::find_if(entradas.begin(), entradas.end(), [&](const auto& e) { return e.first == clave; });
  if (it != entradas.end()) d.seleccion = it->first;
}

// A product with an empty `memoria` gets no information button, just as a row without a product.
bool conFicha(const addon::ProductoComun* p) { return p != nullptr && !p->memoria.empty(); }

// A data sheet of the row's product, or the warning asking for one.
MasInfoHuecos masInfo(const addon::ProductoComun* producto, std::string_view aviso) {
  // One field or the other carries the answer: a null product comes with the warning, a product
  // with an empty warning.
  if (producto == nullptr) return {.producto = nullptr, .aviso = aviso};
  return {.producto = producto, .aviso = {}};
}

// The row of that key in `filas` (const or not), or null.
template <class Filas>
auto* filaEn(Filas& filas, std::string_view orientacion) {
  // The pointer leads into the container itself and stays good only while the container does not
  // reallocate. It takes its constness from `filas`, which lets the const and the mutable lookups
  // share this code.
  const auto it = std::find_if(filas.begin(), filas.end(), [&](const auto& f) { return f.orientacion == orientacion; });
  return it == filas.end() ? nullptr : &*it;
}

// Being noreturn, it lets callers dereference the row right after their null test.
[[noreturn]] void sinFila(std::string_view orientacion) {
  throw core::InternalError("ModeloPanelHuecos: no hay fila «" + std::string(orientacion) + "»");
}

}  // namespace

// With open orientations {Norte, Sur} and the flags of Sur and NO set, a redefined measure gives
// {Norte, Sur, Sur, NO}. The repeat builds no second row, because the constructor walks the
// panel's fixed order and only asks whether each name is present.
std::vector<std::string> orientacionesQueTienenQueAparecer(const EntornoPanelHuecos& entorno) {
  std::vector<std::string> r = entorno.controlMMHuecos;
  if (entorno.creandoMedida) return r;
  for (std::size_t k = 0; k < kOrientacionesCasilla.size(); ++k)
    if (entorno.huecosCheck[k]) r.emplace_back(kOrientacionesCasilla[k]);
  return r;
}

// The lists and flags are read once, here, but the functions stored at the end keep working on the
// live set and state: one holds the set's pointer, another a reference to `estado`. The
// environment, and a model built from it, must not use them after either is gone.
EntornoPanelHuecos entornoPanelHuecos(addon::EstadoComplemento& estado, bool creandoMedida) {
  addon::MedidaFabricante* medida = estado.medidaSeleccionada;
  const addon::ConjuntoComplemento* conjunto = addon::comoConjuntoComplemento(estado.conjunto);
  if (medida == nullptr || conjunto == nullptr)
    throw core::InternalError("entornoPanelHuecos: no hay medida o conjunto en edición");
  EntornoPanelHuecos e;
  e.residencial = edificioResidencial(estado);
  e.tipoSolucion = medida->choice(addon::MedidaFabricante::tipoSolucion);
  e.creandoMedida = creandoMedida;
  // Whether the measure belongs to the set is decided by address, not by name or contents.
  const std::vector<model::MedidaMejora*> huecos = conjunto->medidasConjuntoHuecos();
  e.medidasConjuntoHuecos = huecos.size();
  e.medidaEnConjunto = std::find(huecos.begin(), huecos.end(), medida) != huecos.end();
  e.huecosTodasCheck = medida->huecosTodasCheck();
  e.controlMMHuecos = conjunto->controlMMHuecos();
  e.diccInterfaz = medida->getDiccInterfaz();
  // huecosCheck starts all false, so an orientation the measure does not hold simply stays
  // unticked.
  for (std::size_t k = 0; k < kOrientacionesCasilla.size(); ++k)
    if (const auto it = e.diccInterfaz.find(kOrientacionesCasilla[k]); it != e.diccInterfaz.end())
      e.huecosCheck[k] = it->second.modificada;
  for (addon::ProductoMarco* marco : medida->get(addon::MedidaFabricante::listadoMarcos)) e.listadoMarcos.push_back(marco);
  // Null classes are skipped. The key is the name that gets stored and the label the one that is
  // read, so selection and saving do not depend on the language shown.
  for (const auto& c : estado.listadoCalidadHuecos)
    if (c) e.calidades.emplace_back(c->nombreGuardado(), c->nombre);
  e.getListadoVidrios = [](std::string_view o) { return addon::getListadoVidrios(o); };
  e.getListadoVidriosFiltradoPorAspecto = [](std::string_view o, std::string_view a) {
    return addon::getListadoVidriosFiltradoPorAspecto(o, a);
  };
  e.getChoicesAspectoVidrio = [](const std::vector<addon::ProductoVidrio*>& l) {
    return addon::getChoicesAspectoVidrio(l);
  };
  e.calculoUHueco = [conjunto](double Uvidrio, double Umarco, std::optional<double> porcMarco, std::string_view o) {
    return conjunto->calculoUHueco(Uvidrio, Umarco, porcMarco, o);
  };
  // The state's list owns the copy and the row only borrows the raw pointer. Growth of that list
  // moves the shared pointers, not the frame they own, so pointers given out earlier stay valid.
  // Each call adds one more copy.
  e.guardarCopiaMarco = [&estado](const addon::ProductoMarco& m) {
    auto copia = std::make_shared<addon::ProductoMarco>(m);
    estado.productosPropiosMedidas.push_back(copia);
    return copia.get();
  };
  return e;
}

// The body reads entorno_, since the parameter has already been moved from. Rows are added nowhere
// else, which is why the other methods may hold a reference to a row while calling helpers that
// look it up again.
ModeloPanelHuecos::ModeloPanelHuecos(EntornoPanelHuecos entorno) : entorno_(std::move(entorno)) {
  aparecen_ = orientacionesQueTienenQueAparecer(entorno_);
  calidades_ = entorno_.calidades;
  for (std::string_view o : kOrientacionesPanel) {
    // "Todas" always passes. An open orientation whose name is not in kOrientacionesPanel gets no
    // row here, and cargarDatos would then throw when it looks for it.
    if (o != kFilaTodas && std::find(aparecen_.begin(), aparecen_.end(), o) == aparecen_.end()) continue;
    FilaPanelHuecos f;
    f.orientacion = std::string(o);
    f.listadoVidrios = entorno_.getListadoVidrios(o);
    f.listadoMarcos = entorno_.listadoMarcos;
    f.listadoAspectoChoices = entorno_.getChoicesAspectoVidrio(f.listadoVidrios);
    filas_.push_back(std::move(f));
  }
}

const FilaPanelHuecos* ModeloPanelHuecos::buscarFila(std::string_view orientacion) const {
  return filaEn(filas_, orientacion);
}

const FilaPanelHuecos& ModeloPanelHuecos::fila(std::string_view orientacion) const {
  const FilaPanelHuecos* f = buscarFila(orientacion);
  if (f == nullptr) sinFila(orientacion);
  return *f;
}

// The mutable twin of fila(): it throws for an unknown key instead of creating a row.
FilaPanelHuecos& ModeloPanelHuecos::filaMutable(std::string_view orientacion) {
  FilaPanelHuecos* f = filaEn(filas_, orientacion);
  if (f == nullptr) sinFila(orientacion);
  return *f;
}

// --- loading ---

void ModeloPanelHuecos::cargarDatos() {
  // One choice for all orientations in a set without window measures, and for a measure of the set
  // that applies to all; else one choice per orientation (a new measure of a set that has some).
  const bool todas = entorno_.medidasConjuntoHuecos == 0 || (entorno_.medidaEnConjunto && entorno_.huecosTodasCheck);
  // Example: in a set with two window measures, a new measure starts per orientation, because it
  // is not yet in the set; redefining one of the two starts with a single choice only if its
  // huecosTodasCheck is set.
  opcion1_ = todas;
  if (todas) {
    // This must come before the loop, which keeps the glass taken here for "Todas" when it is the
    // only one offered. The frame taken next is not kept that way: the loop puts the stored one in
    // its place.
    cargarVidrioCuandoSoloHayUnaOpcion(kFilaTodas);
    cargarMarcoCuandoSoloHayUnaOpcion(kFilaTodas);
  } else {
    vacioTextVisible_ = true;
  }
  // A copy, so that adding "Todas" at the end leaves aparecen_ as it was. An orientation listed
  // twice is loaded twice with the same result: its glass and its aspect are already in the lists
  // the second time and are not added again.
  std::vector<std::string> recorrido = aparecen_;
  recorrido.emplace_back(kFilaTodas);
  for (const std::string& o : recorrido) {
    FilaPanelHuecos& f = filaMutable(o);
    const auto guardado = entorno_.diccInterfaz.find(o);
    if (guardado == entorno_.diccInterfaz.end())
      throw core::InternalError("ModeloPanelHuecos::cargarDatos: la medida no guarda «" + o + "»");
    const addon::InterfazOrientacion& g = guardado->second;
    // The single glass offered for all orientations stays the one just taken.
    addon::ProductoVidrio* vidrio =
        o == kFilaTodas && f.listadoVidrios.size() == 1 ? f.vidrioSeleccionado : g.vidrioSeleccionado;
    f.vidrioSeleccionado = vidrio;
    f.marcoSeleccionado = g.marcoSeleccionado;
    // A measure that applies to all orientations leaves every tick clear, even where the
    // orientation is marked as modified.
    f.orientacionCheckBox.marcada = g.modificada && !entorno_.huecosTodasCheck;
    // A glass of no aspect is not filtered by one: it would leave only the glasses of none.
    if (!entorno_.residencial && vidrio != nullptr && !vidrio->aspecto.empty()) {
      // The list is replaced, not narrowed in place, so the stored glass has to be put back
      // afterwards if the filter does not offer it. Appending it before this line would lose it.
      f.listadoVidrios = entorno_.getListadoVidriosFiltradoPorAspecto(o, vidrio->aspecto);
      const bool tieneAspecto =
          std::any_of(f.listadoAspectoChoices.begin(), f.listadoAspectoChoices.end(),
                      [&](const auto& e) { return e.first == vidrio->aspecto && e.second == vidrio->aspecto; });
      // The entry must exist before the selection below, since selecting an unknown key does
      // nothing. The counter tells the window that the dropdown's entries have changed.
      if (!tieneAspecto) {
        f.listadoAspectoChoices.emplace_back(vidrio->aspecto, vidrio->aspecto);
        ++f.recargasAspecto;
      }
      anadirVidrioSeleccionadoAListadoVidrios(o, vidrio);
      seleccionar(f.aspectoChoice, f.listadoAspectoChoices, vidrio->aspecto);
    } else {
      anadirVidrioSeleccionadoAListadoVidrios(o, vidrio);
    }
    // The test is on the stored frame, not on one filled in later by cargarValoresMarco. Without a
    // stored frame the empty key is passed, which changes the dropdown only if some entry has that
    // key.
    seleccionar(f.estanqueidadChoice, calidades_, g.marcoSeleccionado != nullptr ? g.estanqueidad : "");
    // The order matters: cargarValoresMarco may give the row the measure's only frame, and the
    // window U that follows needs both glass and frame.
    cargarValoresVidrio(o);
    cargarValoresMarco(o);
    cargarValoresHueco(o);
  }
  controlViewOpcionSeleccionada();
}

// --- option and ticks ---

void ModeloPanelHuecos::OnOpcion1RadioButton() {
  // Changing option alters only what is visible. The choices and ticks of all rows stay, so
  // switching back shows them again.
  opcion1_ = true;
  vacioTextVisible_ = false;
  controlViewOpcionSeleccionada();
}

void ModeloPanelHuecos::OnOpcion2RadioButton() {
  opcion1_ = false;
  vacioTextVisible_ = true;
  controlViewOpcionSeleccionada();
}

void ModeloPanelHuecos::controlViewOpcionSeleccionada() {
  const EntornoPanelHuecos& e = entorno_;
  // With one window measure in the set, the first option is offered when redefining it but not for
  // a new measure. With two, it is offered only when redefining one that applies to all. This
  // decides whether the option is shown and does not change which one is selected.
  opcion1Visible_ = e.medidasConjuntoHuecos == 0 || (e.medidasConjuntoHuecos == 1 && !e.creandoMedida) ||
                    (!e.creandoMedida && e.huecosTodasCheck);
  refrescarVista();
}

void ModeloPanelHuecos::refrescarVista() {
  // The information buttons go last because their pass has the final word on them:
  // controlViewPorElemento does not touch the glass button of "Todas" under the first option.
  controlViewTitulos();
  for (const FilaPanelHuecos& f : filas_) controlViewPorElemento(f.orientacion);
  for (const FilaPanelHuecos& f : filas_) controlViewMasInfoButton(f.orientacion);
}

void ModeloPanelHuecos::OnEditarCheckOrientacion(std::string_view orientacion, bool marcada) {
  // The single-option steps run on unticking too, so an unticked row may still gain a glass or a
  // frame. The tick must be stored before the refresh, which reads it for titles and columns.
  filaMutable(orientacion).orientacionCheckBox.marcada = marcada;
  cargarVidrioCuandoSoloHayUnaOpcion(orientacion);
  cargarMarcoCuandoSoloHayUnaOpcion(orientacion);
  refrescarVista();
}

// --- titles and row visibility ---

void ModeloPanelHuecos::controlViewTitulos() {
  TitulosHuecos& t = titulos_;
  const bool conMarco = entorno_.tipoSolucion != addon::TipoSolucion::Vidrio;
  // Sets the whole per-orientation block at once, aspect and frame titles included; the code
  // further down then corrects the ones with conditions of their own.
  const auto porOrientacion = [&](bool visible) {
    t.vacioTituloPorOrientacion = t.vidrioTituloPorOrientacion = t.UvidrioTituloPorOrientacion =
        t.factorSolarTituloPorOrientacion = t.aspectoTituloPorOrientacion = t.marcoTituloPorOrientacion =
            t.estanqueidadTituloPorOrientacion = t.UventanaTituloPorOrientacion = visible;
  };
  if (opcion1_) {
    t.vidrioTitulo = t.UvidrioTitulo = t.factorSolarTitulo = true;
    // On a residential building the aspect title keeps what it had (hidden since the panel began).
    if (!entorno_.residencial) t.aspectoTitulo = true;
    // A glass-only solution has no frame, and so no airtightness or window U to head either.
    t.marcoTitulo = t.estanqueidadTitulo = t.UventanaTitulo = conMarco;
    porOrientacion(false);
    return;
  }
  t.vidrioTitulo = t.UvidrioTitulo = t.factorSolarTitulo = t.marcoTitulo = t.estanqueidadTitulo = t.UventanaTitulo =
      t.aspectoTitulo = false;
  // Every row counts here, "Todas" included, although its controls are hidden under this option.
  const bool alguna =
      std::any_of(filas_.begin(), filas_.end(), [](const auto& f) { return f.orientacionCheckBox.marcada; });
  porOrientacion(alguna);
  // With no tick, the call above has already hidden the whole block, and the refinements below
  // would show parts of it again.
  if (!alguna) return;
  // Skylights have no aspect column of their own: only a ticked row of another orientation shows it.
  const bool soloLucernarios = aparecen_.size() == 1 && aparecen_.front() == "Lucernarios";
  // This overwrites the value just set for the block. Example on a non-residential building:
  // Lucernarios and Norte appear; ticking only Lucernarios leaves the aspect title hidden, and
  // ticking Norte as well shows it.
  t.aspectoTituloPorOrientacion =
      !entorno_.residencial && !soloLucernarios && std::any_of(filas_.begin(), filas_.end(), [](const auto& f) {
        return f.orientacion != "Lucernarios" && f.orientacionCheckBox.marcada;
      });
  t.marcoTituloPorOrientacion = t.estanqueidadTituloPorOrientacion = t.UventanaTituloPorOrientacion = conMarco;
}

void ModeloPanelHuecos::controlViewPorElemento(std::string_view orientacion) {
  FilaPanelHuecos& f = filaMutable(orientacion);
  const bool conMarco = entorno_.tipoSolucion != addon::TipoSolucion::Vidrio;
  const bool todas = orientacion == kFilaTodas;
  // The edit button needs a real choice: with one glass or none in the list it is hidden. The list
  // is the filtered one, so picking an aspect can make the button come or go.
  const auto columnasVidrio = [&] {
    f.vidrioTextCtrl.visible = true;
    f.editarVidrioButton.visible = f.listadoVidrios.size() > 1;
    f.aspectoChoice.visible = !entorno_.residencial && !f.listadoAspectoChoices.empty();
    f.UvidrioTextCtrl.visible = f.factorSolarTextCtrl.visible = true;
  };
  const auto columnasMarco = [&] {
    f.marcoTextCtrl.visible = f.estanqueidadChoice.visible = f.UventanaTextCtrl.visible = conMarco;
    f.editarMarcoButton.visible = conMarco && f.listadoMarcos.size() > 1;
    f.masInfoMarcoButton.visible = conMarco && conFicha(f.marcoSeleccionado);
  };
  if (opcion1_ && todas) {
    // Its glass's information button is left to the more-information pass.
    f.orientacionCheckBox.visible = true;
    columnasVidrio();
    columnasMarco();
    return;
  }
  // Everything is hidden first and then only what applies is shown, so no control keeps its
  // visibility from an earlier option or tick.
  f.orientacionCheckBox.visible = f.aspectoChoice.visible = f.vidrioTextCtrl.visible = f.editarVidrioButton.visible =
      f.masInfoVidrioButton.visible = f.marcoTextCtrl.visible = f.editarMarcoButton.visible =
          f.masInfoMarcoButton.visible = f.estanqueidadChoice.visible = f.UvidrioTextCtrl.visible =
              f.factorSolarTextCtrl.visible = f.UventanaTextCtrl.visible = false;
  // Only one side of the panel shows its rows: "Todas" under the first option, the orientations
  // under the second.
  if (opcion1_ || todas) return;
  f.orientacionCheckBox.visible = true;
  // An unticked orientation shows its tick box alone, so the user can still turn it on.
  if (!f.orientacionCheckBox.marcada) return;
  columnasVidrio();
  f.masInfoVidrioButton.visible = conFicha(f.vidrioSeleccionado);
  columnasMarco();
}

void ModeloPanelHuecos::controlViewMasInfoButton(std::string_view orientacion) {
  FilaPanelHuecos& f = filaMutable(orientacion);
  const bool todas = orientacion == kFilaTodas;
  // A row is covered when its choice is the one in use: "Todas" under the first option, a ticked
  // orientation under the second. Under the second option "Todas" is never covered, even if
  // ticked.
  const bool cubierta = opcion1_ ? todas : !todas && f.orientacionCheckBox.marcada;
  f.masInfoVidrioButton.visible = cubierta && conFicha(f.vidrioSeleccionado);
  f.masInfoMarcoButton.visible = cubierta && conFicha(f.marcoSeleccionado);
}

// --- values ---

void ModeloPanelHuecos::cargarValoresVidrio(std::string_view orientacion) {
  FilaPanelHuecos& f = filaMutable(orientacion);
  // Without a glass the three fields are emptied, so nothing of an earlier choice stays on show.
  const addon::ProductoVidrio* v = f.vidrioSeleccionado;
  f.vidrioTextCtrl.texto = v ? v->nombre : "";
  f.UvidrioTextCtrl.texto = v ? v->U.texto() : "";
  f.factorSolarTextCtrl.texto = v ? v->FS.texto() : "";
}

void ModeloPanelHuecos::cargarValoresMarco(std::string_view orientacion) {
  // This can change the row's choice and not just its text, so it has to run before
  // cargarValoresHueco.
  FilaPanelHuecos& f = filaMutable(orientacion);
  // The measure's only frame stands for a row that has none.
  if (f.marcoSeleccionado == nullptr && entorno_.listadoMarcos.size() == 1)
    f.marcoSeleccionado = entorno_.listadoMarcos.front();
  f.marcoTextCtrl.texto = f.marcoSeleccionado ? f.marcoSeleccionado->nombre : "";
}

void ModeloPanelHuecos::cargarValoresHueco(std::string_view orientacion) {
  FilaPanelHuecos& f = filaMutable(orientacion);
  // Cleared first, so that each early return below leaves the field blank instead of showing the U
  // of an earlier pair.
  f.UventanaTextCtrl.texto.clear();
  const addon::ProductoVidrio* v = f.vidrioSeleccionado;
  const addon::ProductoMarco* m = f.marcoSeleccionado;
  if (entorno_.tipoSolucion == addon::TipoSolucion::Vidrio || v == nullptr || m == nullptr) return;
  // The frame share is optional and is passed on as it is; an empty result leads to the message
  // below and not to an error.
  const std::optional<double> U = entorno_.calculoUHueco(v->U, m->U, m->porcentaje, orientacion);
  if (U) {
    f.UventanaTextCtrl.texto = core::num::fixed(*U, 1);
    return;
  }
  // Rows that share a frame without its share give the same text, which is kept once until
  // tomarAvisos empties the list. Loading four orientations with one such frame leaves a single
  // message.
  std::string aviso = addon::traducir(core::Mensaje(kFaltaPorcentajeMarco, {m->nombre}));
  if (std::find(avisos_.begin(), avisos_.end(), aviso) == avisos_.end()) avisos_.push_back(std::move(aviso));
}

void ModeloPanelHuecos::cargarVidrioCuandoSoloHayUnaOpcion(std::string_view orientacion) {
  FilaPanelHuecos& f = filaMutable(orientacion);
  // With exactly one glass offered it replaces whatever the row had. With none or several, the
  // row's choice is left alone. The window U is worked out again because it depends on the glass.
  if (f.listadoVidrios.size() != 1) return;
  f.vidrioSeleccionado = f.listadoVidrios.front();
  cargarValoresVidrio(orientacion);
  cargarValoresHueco(orientacion);
}

void ModeloPanelHuecos::cargarMarcoCuandoSoloHayUnaOpcion(std::string_view orientacion) {
  FilaPanelHuecos& f = filaMutable(orientacion);
  // A frame the row already had, even its own copy of one, gives way to the measure's single
  // record.
  if (f.listadoMarcos.size() != 1) return;
  f.marcoSeleccionado = f.listadoMarcos.front();
  cargarValoresMarco(orientacion);
  cargarValoresHueco(orientacion);
}

void ModeloPanelHuecos::anadirVidrioSeleccionadoAListadoVidrios(std::string_view orientacion,
                                                                addon::ProductoVidrio* vidrio) {
  FilaPanelHuecos& f = filaMutable(orientacion);
  // The list must hold the row's glass for it to be offered in the picker. Null adds nothing, and
  // a glass already there is not repeated.
  if (vidrio != nullptr && !contiene(f.listadoVidrios, vidrio)) f.listadoVidrios.push_back(vidrio);
}

// --- the aspect filter ---

void ModeloPanelHuecos::OnAspectoChoice(std::string_view orientacion, std::string_view aspecto) {
  FilaPanelHuecos& f = filaMutable(orientacion);
  // An aspect without an entry leaves the selection as it was, and the filter below then uses the
  // aspect still shown, not the argument.
  seleccionar(f.aspectoChoice, f.listadoAspectoChoices, aspecto);
  // Always from the catalogue again: any aspect can follow any other.
  f.listadoVidrios = entorno_.getListadoVidriosFiltradoPorAspecto(orientacion, f.aspectoChoice.seleccion);
  cargarVidrioCuandoSoloHayUnaOpcion(orientacion);
  cargarMarcoCuandoSoloHayUnaOpcion(orientacion);
  // Example: the row has glass A and the new aspect offers B and C, so A is dropped and the fields
  // are emptied. If it offers only B, the step above has already taken B. If it offers none, A
  // stays.
  if (f.listadoVidrios.size() > 1 && !contiene(f.listadoVidrios, f.vidrioSeleccionado)) {
    f.vidrioSeleccionado = nullptr;
    cargarValoresVidrio(orientacion);
    cargarValoresHueco(orientacion);
  }
  refrescarVista();
}

// --- the product pickers ---

SelectorHuecos ModeloPanelHuecos::OnEditarVidrioButton(std::string_view orientacion) {
  // The picker gets its own copy of the list, so later changes to the row's list do not reach it.
  // The pointers are the same, which lets the answer be recognised by address.
  const FilaPanelHuecos& f = fila(orientacion);
  return abrirSelector(
      orientacion,
      {TipoSelectorHuecos::Vidrio, {f.listadoVidrios.begin(), f.listadoVidrios.end()}, f.vidrioSeleccionado});
}

SelectorHuecos ModeloPanelHuecos::OnEditarMarcoButton(std::string_view orientacion) {
  const FilaPanelHuecos& f = fila(orientacion);
  return abrirSelector(
      orientacion, {TipoSelectorHuecos::Marco, {f.listadoMarcos.begin(), f.listadoMarcos.end()}, f.marcoSeleccionado});
}

SelectorHuecos ModeloPanelHuecos::abrirSelector(std::string_view orientacion, SelectorHuecos selector) {
  // Only one picker is remembered at a time: opening another replaces both the row and the kind
  // the answer will go to.
  orientacionSeleccionada_ = std::string(orientacion);
  selectorAbierto_ = selector.tipo;
  return selector;
}

void ModeloPanelHuecos::cargarProductoSeleccionado(const addon::ProductoComun* elegido) {
  if (!selectorAbierto_ || !orientacionSeleccionada_)
    throw core::InternalError("ModeloPanelHuecos: no hay selector de producto abierto");
  // The picker stays registered after an empty answer, so a later confirmation for the same row is
  // still accepted.
  if (elegido == nullptr) return;
  const FilaPanelHuecos& f = fila(*orientacionSeleccionada_);
  // The chosen record is found among what the picker was given: its list or the row's choice.
  const auto buscar = [&](const auto& lista, auto* actual) -> decltype(actual) {
    for (auto* p : lista)
      if (p == elegido) return p;
    return actual == elegido ? actual : nullptr;
  };
  if (*selectorAbierto_ == TipoSelectorHuecos::Vidrio) {
    addon::ProductoVidrio* v = buscar(f.listadoVidrios, f.vidrioSeleccionado);
    if (v == nullptr) throw core::InternalError("ModeloPanelHuecos: el vidrio elegido no estaba en el selector");
    cargarVidrioSeleccionado(v);
    return;
  }
  // The current frame may be a private copy that is not in the list, so confirming it again is
  // only recognised through the row's own choice.
  addon::ProductoMarco* m = buscar(f.listadoMarcos, f.marcoSeleccionado);
  if (m == nullptr) throw core::InternalError("ModeloPanelHuecos: el marco elegido no estaba en el selector");
  cargarMarcoSeleccionado(m);
}

void ModeloPanelHuecos::cargarVidrioSeleccionado(addon::ProductoVidrio* elegido) {
  if (elegido == nullptr) return;
  if (!orientacionSeleccionada_) throw core::InternalError("ModeloPanelHuecos: no hay selector de producto abierto");
  const std::string o = *orientacionSeleccionada_;
  FilaPanelHuecos& f = filaMutable(o);
  f.vidrioSeleccionado = elegido;
  // Only the kind is cleared; the orientation stays remembered. Another call to
  // cargarProductoSeleccionado now throws until a picker is opened again.
  selectorAbierto_.reset();
  // The dropdown and the list follow the aspect of the picked glass. A glass without an aspect
  // leaves both as they were, since filtering by none would hide the rest.
  if (!entorno_.residencial && !elegido->aspecto.empty()) {
    seleccionar(f.aspectoChoice, f.listadoAspectoChoices, elegido->aspecto);
    f.listadoVidrios = entorno_.getListadoVidriosFiltradoPorAspecto(o, elegido->aspecto);
  }
  // Runs after the list has been replaced, because the edit button depends on how many glasses the
  // row now offers.
  controlViewPorElemento(o);
  controlViewMasInfoButton(o);
  cargarValoresVidrio(o);
  cargarValoresHueco(o);
}

void ModeloPanelHuecos::cargarMarcoSeleccionado(const addon::ProductoMarco* elegido) {
  if (elegido == nullptr) return;
  if (!orientacionSeleccionada_) throw core::InternalError("ModeloPanelHuecos: no hay selector de producto abierto");
  // Each confirmation stores a new copy, even when the frame picked is the one the row already
  // had.
  const std::string o = *orientacionSeleccionada_;
  // The row's own copy: the measure will hold it, not the catalogue's record.
  filaMutable(o).marcoSeleccionado = entorno_.guardarCopiaMarco(*elegido);
  selectorAbierto_.reset();
  // Picking a frame does not change the row's lists, so only the information buttons need a new
  // look; the other controls keep their visibility.
  controlViewMasInfoButton(o);
  cargarValoresMarco(o);
  cargarValoresHueco(o);
}

MasInfoHuecos ModeloPanelHuecos::OnMasInfoVidrioButton(std::string_view orientacion) const {
  // The warning is returned untranslated, and an unknown orientation throws in fila().
  return masInfo(fila(orientacion).vidrioSeleccionado, kDebeSeleccionarVidrio);
}

MasInfoHuecos ModeloPanelHuecos::OnMasInfoMarcoButton(std::string_view orientacion) const {
  return masInfo(fila(orientacion).marcoSeleccionado, kDebeSeleccionarMarco);
}

// The exchange hands over the messages and leaves the list empty in one step, so the same text can
// be reported again later.
std::vector<std::string> ModeloPanelHuecos::tomarAvisos() { return std::exchange(avisos_, {}); }

// --- what Continue reads ---

EleccionesHuecos ModeloPanelHuecos::elecciones() const {
  EleccionesHuecos r;
  // Rows are reported whatever the option and their ticks; the reader has to use `todas` and
  // `marcada` to tell which ones count.
  r.todas = opcion1_;
  for (const FilaPanelHuecos& f : filas_) {
    // The glass and frame are the row's pointers, not copies, so they lead to the same records the
    // panel uses. "Todas" goes to its own field and never appears as a key of the map.
    FilaHuecos leida{.vidrio = f.vidrioSeleccionado,
                     .marco = f.marcoSeleccionado,
                     .estanqueidad = f.estanqueidadChoice.seleccion,
                     .marcada = f.orientacionCheckBox.marcada};
    if (f.orientacion == kFilaTodas)
      r.filaTodas = leida;
    else
      r.filas[f.orientacion] = leida;
  }
  return r;
}

}  // namespace ui
