// The opaque step panel without the toolkit: the insulation, board and finish offered for the measure
// being defined, the one chosen of each, the thickness entries and the thickness read back, what the
// panel shows of them, and what its buttons do.
#pragma once

#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "addon/estado.hpp"
#include "addon/medidas_fabricante.hpp"
#include "addon/productos.hpp"
#include "addon/traduccion.hpp"
#include "ui/logica/logica.hpp"

namespace ui {

// The key of the thickness entry with which the user types a thickness of their own.
inline constexpr std::string_view kClaveOtro = addon::traducible("Otro");
// A product's maximum thickness (cm) that lets the user type one, and the most the user may type.
inline constexpr double kEspesorMaximoLibre = addon::kEspesorMaximoLibre;

inline constexpr std::string_view kDebeSeleccionarAislamiento = addon::traducible("Debe seleccionar un aislamiento");
inline constexpr std::string_view kDebeSeleccionarPlaca = addon::traducible("Debe seleccionar una placa");
inline constexpr std::string_view kDebeSeleccionarAcabado = addon::traducible("Debe seleccionar un acabado");
// Continue with an insulation chosen and no thickness it takes (addon::Producto::admiteEspesor); the
// bound is kEspesorMaximoLibre.
inline constexpr std::string_view kEspesorNoValido = addon::traducible(
    "El dato «Espesor» del aislamiento debe ser un número mayor que 0 y no mayor que 200 (en cm)");
static_assert(kEspesorMaximoLibre == 200.0, "kEspesorNoValido names the bound");

// The three kinds of product of the panel.
enum class ProductoOpaco { Aislamiento, Placa, Acabado };

// The thickness text of the panel: "%.12g" with ".0" on whole values (4 -> "4.0").
std::string textoEspesor(double cm);

// A typed thickness: decimal comma or point, blanks around it; only a finite number above 0 counts.
std::optional<double> leerEspesor(std::string_view texto);

// What the panel holds: the offers, the choices (catalogue records, or the measure's own copy of
// its insulation) and the thickness dropdown as the panel shows it.
struct EstadoPanelOpaco {
  std::vector<std::shared_ptr<addon::Producto>> listadoProductos;
  std::vector<std::string> listadoNombreProductos;
  std::vector<std::shared_ptr<addon::ProductoPlaca>> listadoPlacas;
  std::vector<std::shared_ptr<addon::ProductoAcabado>> listadoAcabados;
  addon::Producto* aislamientoSeleccionado = nullptr;
  addon::ProductoPlaca* placaSeleccionado = nullptr;
  addon::ProductoAcabado* acabadoSeleccionado = nullptr;

  // The thickness dropdown: its entries, the one selected (-1: none) and the typed thickness field.
  Pares espesores;
  int espesorElegido = -1;
  std::string textoOtro;

  // The three product fields.
  std::string textoAislamiento;
  std::string textoPlaca;
  std::string textoAcabado;

  // The key of the selected thickness entry; empty when none is.
  std::string claveEspesor() const;
  // Whether the typed thickness field and its unit show: the "Otro" entry is selected.
  bool otroVisible() const { return claveEspesor() == kClaveOtro; }
  // The thickness chosen (cm): the selected entry's, or the typed one with "Otro"; none when nothing
  // reads as a thickness, or the typed one is none the product takes (addon::Producto::admiteEspesor).
  std::optional<double> getAislamientoSeleccionado() const;
};

// The measure being defined loaded into the panel: its products, the insulations its solution offers
// (a chosen one kept only when its name is offered, else the single offer, else none), its thickness,
// the board and finish lists and their fields.
void cargarDatos(EstadoPanelOpaco& e, const addon::MedidaFabricante& medida);

// The thickness entries of the chosen insulation: one per catalogue thickness, then "Otro" when its
// maximum is 200; the first entry selected only when it lists no thickness.
void cargarListaEspesores(EstadoPanelOpaco& e);
// Selects a thickness: its entry when listed, else "Otro" (when offered) with the thickness typed in.
void cargarEspesorAislamiento(EstadoPanelOpaco& e, std::optional<double> espesor);

// Another form of a product's thickness choices, built and not applied to the panel: one entry per
// catalogue thickness in its order, keyed by the thickness itself (cm) and labelled with its text
// and " cm" (4 -> "4.0 cm"), then the entry of a thickness the user defines: no key and the label
// kEspesorDefinidoPorUsuario, untranslated. The maximum thickness plays no part.
struct EntradaEspesor {
  std::optional<double> espesor;  // none: the user's own thickness
  std::string etiqueta;
  friend bool operator==(const EntradaEspesor&, const EntradaEspesor&) = default;
};
inline constexpr std::string_view kEspesorDefinidoPorUsuario = "Definido por usuario";
std::vector<EntradaEspesor> crearListaChoicesEspesorAislamiento(const addon::Producto& producto);

// An insulation confirmed in the picker: the thickness chosen so far stays where the new product
// allows it, and the board and finish lists follow.
void cargarAislamientoSeleccionado(EstadoPanelOpaco& e, const addon::MedidaFabricante& medida,
                                   addon::Producto* producto);

// The board and finish lists for the chosen insulation (and board), each product once in catalogue
// order: a single offer is chosen, a choice is kept by its exact name, and no finish is offered
// while boards are and none is chosen.
void cargarListaPlacas(EstadoPanelOpaco& e, const addon::MedidaFabricante& medida);
void cargarListaAcabados(EstadoPanelOpaco& e, const addon::MedidaFabricante& medida);
// A board or finish confirmed in the picker (a board rebuilds the finish list).
void cargarPlacaSeleccionado(EstadoPanelOpaco& e, const addon::MedidaFabricante& medida, addon::ProductoPlaca* placa);
void cargarAcabadoSeleccionado(EstadoPanelOpaco& e, addon::ProductoAcabado* acabado);

// --- what the panel shows ---

// One product icon: its tooltip and its picture's path (none: the placeholder stays).
struct IconoVista {
  std::optional<std::filesystem::path> ruta;
  std::string tip;
  friend bool operator==(const IconoVista&, const IconoVista&) = default;
};
// One product row: its title and field, its edit and more-info buttons and its five icons (none:
// hidden).
struct FilaVista {
  bool fila = true;
  bool editar = true;
  bool masInfo = false;
  std::array<std::optional<IconoVista>, 5> iconos{};
  friend bool operator==(const FilaVista&, const FilaVista&) = default;
};
struct VistaPanelOpaco {
  FilaVista aislamiento;
  FilaVista placa;
  FilaVista acabado;
  bool otro = false;
  friend bool operator==(const VistaPanelOpaco&, const VistaPanelOpaco&) = default;
};

// The view of the panel's lists and choices; an empty board or finish list drops its choice, and a
// single board shows its name. Icon pictures come from `carpetaIconos` by a bare file name that is
// there; any other name keeps the placeholder.
VistaPanelOpaco controlViewElementos(EstadoPanelOpaco& e, const std::filesystem::path& carpetaIconos);

// The picture of an icon named by the catalogue: a bare file name (no folder part, not "." or "..")
// of an existing file in `carpeta`; none otherwise.
std::optional<std::filesystem::path> rutaIcono(const std::filesystem::path& carpeta, std::string_view imagen);

// --- the buttons ---

// The notice a more-info button gives when its kind has no product chosen.
std::string_view avisoSinProducto(ProductoOpaco tipo);

// --- Continue ---

// Writes the panel's choices into the measure (see addon::ponerProductosAislamiento): refused with
// core::UserDataError (kEspesorNoValido) when an insulation is chosen without a valid thickness,
// before anything changes.
void completarMedidaOpaca(addon::EstadoComplemento& estado, addon::MedidaFabricante& medida, const EstadoPanelOpaco& e);

}  // namespace ui
