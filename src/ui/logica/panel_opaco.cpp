// The opaque step panel's lists, choices, thickness and view, and its hand-over to the measure.
#include "ui/logica/panel_opaco.hpp"

#include <algorithm>

#include "addon/traduccion.hpp"
#include "catalog/seleccion.hpp"
#include "core/errors.hpp"
#include "core/numtext.hpp"

namespace ui {
namespace {

// Finds a record by exact name, passing over null entries; the first match wins and no match gives
// null. The pointer returned is borrowed: it lives as long as some shared_ptr owns the record.
template <class R>
R* enLista(const std::vector<std::shared_ptr<R>>& lista, const std::string& nombre) {
  for (const std::shared_ptr<R>& r : lista)
    if (r && r->nombre == nombre) return r.get();
  return nullptr;
}

// A list rebuilt: a single offer is chosen and shown; among several the choice stays (as the list's
// record of that name) or goes, and the field follows; an empty list drops the choice, its field
// left for the view to hide.
template <class R>
void elegirEnLista(const std::vector<std::shared_ptr<R>>& lista, R*& elegido, std::string& texto) {
  if (lista.empty()) {
    elegido = nullptr;
    return;
  }
  // A single offer replaces even an earlier choice of another name, so the user never has to
  // confirm the only possibility.
  if (lista.size() == 1) {
    elegido = lista.front().get();
    texto = elegido->nombre;
    return;
  }
  // The old choice is read for its name after the caller has already replaced the list, so its
  // record must be owned by something besides the old list. The swap matters because the choice
  // may be a different object with the same name.
  if (elegido) elegido = enLista(lista, elegido->nombre);
  texto = elegido ? elegido->nombre : std::string();
}

// The -1 for a missing key is the same "none selected" value that espesorElegido uses, so a result
// can be stored there directly.
int posicion(const Pares& pares, std::string_view clave) {
  for (std::size_t i = 0; i < pares.size(); ++i)
    if (pares[i].clave == clave) return static_cast<int>(i);
  return -1;
}

bool conOtro(const addon::Producto& p) { return p.admiteEspesorEscrito(); }

// Thicknesses are compared as text, not as doubles: 4.0000000000001 and 4 both read "4.0" at 12
// digits and count as one. The dropdown keys come from the same textoEspesor, so a thickness found
// here is also found by posicion once the list is built for this product.
bool listado(const addon::Producto& p, double espesor) {
  const std::string t = textoEspesor(espesor);
  return std::any_of(p.listaEspesores.begin(), p.listaEspesores.end(), [&t](double v) { return textoEspesor(v) == t; });
}

// Fills only what depends on the product; `fila` and `editar` keep their defaults for
// controlViewElementos to set. Without a product the row has no more-info button and no icons.
FilaVista filaDe(const addon::ProductoComun* p, const std::filesystem::path& carpetaIconos) {
  FilaVista f;
  if (!p) return f;
  f.masInfo = !p->memoria.empty();
  // Each icon keeps its own index, so a null one leaves its place hidden and the later ones do not
  // move up.
  for (std::size_t i = 0; i < p->iconos.size(); ++i)
    if (const addon::IconoPtr& icono = p->iconos[i])
      f.iconos[i] = IconoVista{rutaIcono(carpetaIconos, icono->imagen), icono->tip};
  return f;
}

}  // namespace

std::string textoEspesor(double cm) { return core::num::textoHost(cm); }

// Text that is not a number and a number outside the accepted range both give none, so callers
// cannot tell the two apart.
std::optional<double> leerEspesor(std::string_view texto) {
  const auto leido = convertirEnFloat(texto);
  const double* v = std::get_if<double>(&leido);
  if (!v || !addon::esEspesorAislamiento(*v)) return std::nullopt;
  return *v;
}

std::string EstadoPanelOpaco::claveEspesor() const {
  // The index is checked before the cast, so -1 or an index past the end gives the empty key
  // instead of reading outside the entries.
  if (espesorElegido < 0 || espesorElegido >= static_cast<int>(espesores.size())) return {};
  return espesores[static_cast<std::size_t>(espesorElegido)].clave;
}

std::optional<double> EstadoPanelOpaco::getAislamientoSeleccionado() const {
  const std::string clave = claveEspesor();
  if (clave.empty()) return std::nullopt;
  // A listed entry's thickness is read back from its key and is not put to admiteEspesor. That
  // lets the extra entry cargarDatos adds for a stored thickness count as chosen, although the
  // product does not list it.
  if (clave != kClaveOtro) return leerEspesor(clave);
  const std::optional<double> escrito = leerEspesor(textoOtro);
  if (!escrito || (aislamientoSeleccionado && !aislamientoSeleccionado->admiteEspesor(*escrito))) return std::nullopt;
  return escrito;
}

void cargarListaEspesores(EstadoPanelOpaco& e) {
  e.espesores.clear();
  e.espesorElegido = -1;
  if (!e.aislamientoSeleccionado) return;
  const addon::Producto& p = *e.aislamientoSeleccionado;
  for (double v : p.listaEspesores) e.espesores.push_back({textoEspesor(v), textoEspesor(v)});
  // The key stays untranslated and only the label is translated, so comparisons with kClaveOtro
  // work in every language.
  if (conOtro(p)) e.espesores.push_back({std::string(kClaveOtro), addon::traducir(kClaveOtro)});
  // With no listed thickness "Otro" is the sole entry, so it is preselected. A product listing 4
  // and 6 that also takes typed values gets "4.0", "6.0", "Otro" and the selection stays at -1.
  if (p.listaEspesores.empty() && !e.espesores.empty()) e.espesorElegido = 0;
}

void cargarEspesorAislamiento(EstadoPanelOpaco& e, std::optional<double> espesor) {
  if (!espesor || !e.aislamientoSeleccionado) return;
  if (listado(*e.aislamientoSeleccionado, *espesor)) {
    e.espesorElegido = posicion(e.espesores, textoEspesor(*espesor));
    return;
  }
  // Without an "Otro" entry the selection stays as it was, which is -1 just after
  // cargarListaEspesores for a product with listed thicknesses. The text is filled in all the
  // same, but stays hidden because otroVisible looks at the selected key.
  if (const int otro = posicion(e.espesores, kClaveOtro); otro >= 0) e.espesorElegido = otro;
  e.textoOtro = textoEspesor(*espesor);
}

std::vector<EntradaEspesor> crearListaChoicesEspesorAislamiento(const addon::Producto& producto) {
  std::vector<EntradaEspesor> r;
  for (double v : producto.listaEspesores) r.push_back({v, textoEspesor(v) + " cm"});
  r.push_back({std::nullopt, std::string(kEspesorDefinidoPorUsuario)});
  return r;
}

void cargarDatos(EstadoPanelOpaco& e, const addon::MedidaFabricante& medida) {
  e.aislamientoSeleccionado = medida.get(addon::MedidaFabricante::productoSeleccionado);
  e.placaSeleccionado = medida.get(addon::MedidaFabricante::placaSeleccionado);
  e.acabadoSeleccionado = medida.get(addon::MedidaFabricante::acabadoSeleccionado);
  e.listadoProductos = catalog::getListadoAislamientos(&medida);
  e.listadoNombreProductos = catalog::getListadoNombresAislamientos(&medida);
  // The insulation is matched by name but the measure's own pointer is kept, not swapped for the
  // catalogue record, because the stored thickness is read from it below.
  const auto& nombres = e.listadoNombreProductos;
  if (e.aislamientoSeleccionado &&
      std::find(nombres.begin(), nombres.end(), e.aislamientoSeleccionado->nombre) != nombres.end()) {
    addon::Producto& p = *e.aislamientoSeleccionado;
    e.textoAislamiento = p.nombre;
    cargarListaEspesores(e);
    if (listado(p, p.espesor)) {
      e.espesorElegido = posicion(e.espesores, textoEspesor(p.espesor));
    } else if (const int otro = posicion(e.espesores, kClaveOtro); otro >= 0) {
      e.espesorElegido = otro;
      e.textoOtro = textoEspesor(p.espesor);
    } else if (addon::esEspesorAislamiento(p.espesor)) {
      // A stored thickness the product no longer lists nor lets the user type: an entry of its
      // own, so that saving again keeps it.
      e.espesores.push_back({textoEspesor(p.espesor), textoEspesor(p.espesor)});
      // Taken after the push, so it points at the entry just added: with "4.0" and "6.0" listed
      // and 5 stored, "5.0" is entry 2.
      e.espesorElegido = static_cast<int>(e.espesores.size()) - 1;
      e.textoOtro = textoEspesor(p.espesor);
    }
  } else {
    // A stored insulation whose name is not offered is dropped here; with two or more offers
    // nothing replaces it and the user has to choose.
    e.aislamientoSeleccionado = e.listadoProductos.size() == 1 ? e.listadoProductos.front().get() : nullptr;
    e.textoAislamiento = e.aislamientoSeleccionado ? e.aislamientoSeleccionado->nombre : std::string();
    cargarListaEspesores(e);
  }
  // Boards come before finishes, because cargarListaAcabados reads both the board list and the
  // board chosen.
  cargarListaPlacas(e, medida);
  cargarListaAcabados(e, medida);
  // The fields are written again because the list loaders leave the text alone when a list is
  // empty, which would keep the name of a dropped choice.
  e.textoPlaca = e.placaSeleccionado ? e.placaSeleccionado->nombre : std::string();
  e.textoAcabado = e.acabadoSeleccionado ? e.acabadoSeleccionado->nombre : std::string();
}

void cargarAislamientoSeleccionado(EstadoPanelOpaco& e, const addon::MedidaFabricante& medida,
                                   addon::Producto* producto) {
  // An empty confirmation changes nothing.
  if (!producto) return;
  // Read before the product and its entries change, since cargarListaEspesores resets the
  // selection. With 6 cm chosen, a new product listing 6 selects "6.0", one without it but with
  // "Otro" gets 6.0 typed in, and one with neither is left with no thickness selected.
  const std::optional<double> anterior = e.getAislamientoSeleccionado();
  e.aislamientoSeleccionado = producto;
  e.textoAislamiento = producto->nombre;
  cargarListaEspesores(e);
  cargarEspesorAislamiento(e, anterior);
  cargarListaPlacas(e, medida);
  cargarListaAcabados(e, medida);
}

void cargarListaPlacas(EstadoPanelOpaco& e, const addon::MedidaFabricante& medida) {
  if (!e.aislamientoSeleccionado) {
    e.listadoPlacas.clear();
    e.placaSeleccionado = nullptr;
    return;
  }
  e.listadoPlacas = catalog::getListadoPlacas(&medida, e.aislamientoSeleccionado);
  elegirEnLista(e.listadoPlacas, e.placaSeleccionado, e.textoPlaca);
}

void cargarListaAcabados(EstadoPanelOpaco& e, const addon::MedidaFabricante& medida) {
  const bool conPlaca = e.placaSeleccionado != nullptr;
  // Finishes are listed in two cases: no boards offered and none chosen, or boards offered and one
  // chosen. The equality catches the other two: boards waiting for a choice (false == false) and a
  // board held while none is offered (true == true).
  if (!e.aislamientoSeleccionado || conPlaca == e.listadoPlacas.empty()) {
    e.listadoAcabados.clear();
    e.acabadoSeleccionado = nullptr;
    return;
  }
  e.listadoAcabados = catalog::getListadoAcabados(&medida, e.aislamientoSeleccionado, e.placaSeleccionado);
  elegirEnLista(e.listadoAcabados, e.acabadoSeleccionado, e.textoAcabado);
}

void cargarPlacaSeleccionado(EstadoPanelOpaco& e, const addon::MedidaFabricante& medida, addon::ProductoPlaca* placa) {
  if (!placa) return;
  e.placaSeleccionado = placa;
  e.textoPlaca = placa->nombre;
  // The finishes offered depend on the board, so the finish chosen before survives only if the new
  // list has its name or is replaced by a single offer.
  cargarListaAcabados(e, medida);
}

// Nothing is rebuilt after this, since no other list depends on the finish.
void cargarAcabadoSeleccionado(EstadoPanelOpaco& e, addon::ProductoAcabado* acabado) {
  if (!acabado) return;
  e.acabadoSeleccionado = acabado;
  e.textoAcabado = acabado->nombre;
}

std::optional<std::filesystem::path> rutaIcono(const std::filesystem::path& carpeta, std::string_view imagen) {
  // Both separators are refused on every platform, so a catalogue name is judged alike where a
  // backslash is an ordinary character in file names.
  if (imagen.empty() || imagen == "." || imagen == ".." || imagen.find('/') != std::string_view::npos ||
      imagen.find('\\') != std::string_view::npos)
    return std::nullopt;
  std::filesystem::path ruta = carpeta / std::filesystem::path(std::string(imagen));
  // With the error_code overload a failed lookup reads as "not a file" and gives none, instead of
  // throwing while the view is being built.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(ruta, ec)) return std::nullopt;
  return ruta;
}

VistaPanelOpaco controlViewElementos(EstadoPanelOpaco& e, const std::filesystem::path& carpetaIconos) {
  VistaPanelOpaco v;
  v.aislamiento = filaDe(e.aislamientoSeleccionado, carpetaIconos);
  // Only a single offer hides this edit button; an empty product list keeps it. The board and
  // finish rows need at least two offers.
  v.aislamiento.editar = e.listadoProductos.size() != 1;
  // The choices are dropped before filaDe reads them, otherwise a hidden row would still carry the
  // icons and more-info button of the old product. This is why the state is not const here.
  if (e.listadoPlacas.empty()) e.placaSeleccionado = nullptr;
  if (e.listadoPlacas.size() == 1 && e.placaSeleccionado) e.textoPlaca = e.placaSeleccionado->nombre;
  if (e.listadoAcabados.empty()) e.acabadoSeleccionado = nullptr;
  v.placa = filaDe(e.placaSeleccionado, carpetaIconos);
  v.placa.fila = !e.listadoPlacas.empty();
  v.placa.editar = e.listadoPlacas.size() > 1;
  v.acabado = filaDe(e.acabadoSeleccionado, carpetaIconos);
  v.acabado.fila = !e.listadoAcabados.empty();
  v.acabado.editar = e.listadoAcabados.size() > 1;
  v.otro = e.otroVisible();
  return v;
}

std::string_view avisoSinProducto(ProductoOpaco tipo) {
  switch (tipo) {
    case ProductoOpaco::Aislamiento:
      return kDebeSeleccionarAislamiento;
    case ProductoOpaco::Placa:
      return kDebeSeleccionarPlaca;
    case ProductoOpaco::Acabado:
      return kDebeSeleccionarAcabado;
  }
  // Reached only by a value outside the enumerators. Leaving out a default lets the compiler warn
  // when a new kind has no notice.
  return {};
}

void completarMedidaOpaca(addon::EstadoComplemento& estado, addon::MedidaFabricante& medida,
                          const EstadoPanelOpaco& e) {
  const std::optional<double> espesor = e.getAislamientoSeleccionado();
  if (e.aislamientoSeleccionado && !espesor) throw core::UserDataError(addon::traducir(kEspesorNoValido));
  // Past the check above, a missing thickness can only mean that no insulation is chosen, and it
  // is handed over as 0.0.
  addon::ponerProductosAislamiento(estado, medida,
                                   {.aislamiento = e.aislamientoSeleccionado,
                                    .espesor = espesor.value_or(0.0),
                                    .placa = e.placaSeleccionado,
                                    .acabado = e.acabadoSeleccionado});
}

}  // namespace ui
