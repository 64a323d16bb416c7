// What the report's measure pages show, as plain data: the proposed-measures rows, the product tables
// of an insulation measure, the glass tables of a window measure, the price note and which measures
// get pages. No drawing here; the page builders turn this into flowables.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "addon/traduccion.hpp"
#include "core/value.hpp"
#include "resultados/medidas.hpp"

namespace model {
class ConjuntoMedidaMejora;
}

namespace report::medidas {

// --- proposed measures ---

// The number text of a cost or service-life cell, in the host's "%s" form of a real (1500.0, 12.34,
// 3.5e+15), as the set's page writes it: a whole number an earlier version stored reads as the same
// figure ("40.0"); "-" for none.
std::string textoCifra(const std::optional<double>& x);

// Characters of a UTF-8 text (code points, not bytes).
std::size_t caracteres(std::string_view utf8);
// A measure row's fixed height: 1.5 cm for a name under 102 characters, else 0.5 cm per started
// 34 characters.
double altoFilaMedidaCm(std::string_view nombre);

struct FilaMedidaPropuesta {
  std::string nombre;
  std::string coste;
  std::string vidaUtil;
  std::string mantenimiento;
  double altoCm = 1.5;
};

// One row per measure of the set, of every kind and maker or not: insulation, windows, thermal
// bridges, installations, each kind in its list's order.
std::vector<FilaMedidaPropuesta> filasMedidasPropuestas(const std::vector<resultados::VistaMedida>& vistas);

// --- which measures get pages ---

// The maker's insulation measures in list order, then the maker's window measures in list order;
// thermal-bridge, installation and the host's own measures get none.
std::vector<const resultados::VistaMedida*> medidasConPaginas(const std::vector<resultados::VistaMedida>& vistas);

// --- title block ---

// Points of the measure's name in its title: 14 under 68 characters, else 11.
double puntosTituloMedida(std::string_view nombre);

// --- catalogue texts ---

// A product description as its table hands it to the catalogue mark-up: the finish table makes
// every "<saltoLinea>" a blank line (two line breaks); the other tables leave it as written.
std::string descripcionProducto(std::string_view memoria, bool saltoLinea);

// --- insulation measure: the product tables ---

enum class MiembroProducto { Aislamiento, Placa, Acabado };

// One product table (insulation, board or finish): the same grid for all three.
struct TablaProducto {
  MiembroProducto miembro = MiembroProducto::Aislamiento;
  std::string etiqueta;  // untranslated label of the header cell
  // Insulation only: the thickness and conductivity texts and their untranslated header labels.
  bool conValores = false;
  std::string etiquetaEspesor;
  std::string etiquetaConductividad;
  std::string espesor;
  std::string conductividad;
  std::string nombre;
  std::string descripcion;         // catalogue mark-up, not yet filtered
  std::string imagen;              // picture file name; empty: a blank cell
  double altoDescripcionCm = 3.5;  // the third row
  // Board and finish: a 0.5 cm spacer and a 3 cm conditional break go before the table.
  bool separada = false;
};

// The tables of the products chosen, in the order insulation, board, finish; a product not chosen
// gives none.
std::vector<TablaProducto> tablasProducto(const resultados::SolucionFabricante& s);

// --- window measure: the glass tables ---

struct ColumnaVidrio {
  std::string orientacion;  // "Todas" or an orientation key
  resultados::VidrioElegido vidrio;
  std::optional<resultados::MarcoElegido> marco;
};

struct TablaVidrios {
  std::vector<ColumnaVidrio> columnas;  // one to three glasses
  bool conMarco = false;                // the two frame rows
  double altoCm() const { return conMarco ? 6.0 : 4.0; }
};

// Whether the solution replaces the whole window: the frame rows and the second price text.
bool conMarco(std::string_view tipoSolucion);

// The glass tables: one for the glass chosen for all orientations, else the orientations with a
// glass in the fixed order, three to a table (a frame without its glass is not shown).
struct EspecificacionVidrios {
  bool todas = false;  // the one table is the all-orientations one
  std::vector<TablaVidrios> tablas;
};
EspecificacionVidrios especificacionVidrios(const resultados::SolucionFabricante& s);

// The untranslated texts of the window page's price note: the first always, the second for a
// solution that replaces the frame too.
std::vector<std::string> textosNotaPrecios(std::string_view tipoSolucion);

// The row labels of a glass table, untranslated: the glass rows, then the frame rows.
inline constexpr std::string_view kEtiquetasVidrio[] = {addon::traducible("Acristalamiento"),
                                                        addon::traducible("Transmitancia térmica vidrio"),
                                                        addon::traducible("Factor solar")};
inline constexpr std::string_view kEtiquetasMarco[] = {addon::traducible("Marco"),
                                                       addon::traducible("Transmitancia térmica marco")};

}  // namespace report::medidas
