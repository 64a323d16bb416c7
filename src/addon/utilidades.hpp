// The add-on's small operations for its screens and start-up: the glasses offered per orientation
// and their appearance choices, the completeness of the host's economic values, a measure's costs
// in the host's cost rows and the uniqueness of a set's name.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "addon/productos.hpp"
#include "core/value.hpp"

namespace model {
class ConjuntoMedidaMejora;
}  // namespace model

namespace addon {

struct EstadoComplemento;

// --- the glazing offer ---
// They read the state's objDatosEdificioOriginal (the host's rating object: the climate zone
// `zonaHE1`, the `programa` and the opaque elements `listadoCerramientos` of its `datosIniciales`),
// its `conjunto` and its `medidaSeleccionada`, and answer what the measure offers
// (MedidaFabricante::getListadoVidrios).

// The share of openings of an orientation, %: (gross − net) / gross × 100 over the host's opaque
// elements of that orientation (for "Lucernarios" the roofs, "Techo", too), in list order. A
// gross area of zero (no element of the orientation) is 0 %.
double porcentajeHuecos(const core::Value& datosIniciales, std::string_view orientacion);

// The glasses the measure being edited offers for an orientation ("Todas": every orientation of the
// set's openings but the skylights). Residential building: by climate zone, orientation and premium
// flag; tertiary building (any other program): also by the opening share of the orientation.
std::vector<ProductoVidrio*> getListadoVidrios(std::string_view orientacion = "", bool esPremium = false);
// The same for a tertiary building narrowed to one appearance: "Todas" by climate zone alone,
// another orientation by zone, orientation and opening share; no premium flag.
std::vector<ProductoVidrio*> getListadoVidriosFiltradoPorAspecto(std::string_view orientacion = "",
                                                                 std::string_view aspecto = "");
// The appearance dropdown's choices (key and label equal): the distinct non-empty appearances of the
// glasses, sorted by their cp1252 bytes (upper case before lower case, accented letters last).
std::vector<std::pair<std::string, std::string>> getChoicesAspectoVidrio(const std::vector<ProductoVidrio*>& listadoVidrios);

// --- economic values, measure costs, set names ---

// What the check of the host's economic values answers.
struct ComprobacionPreciosEnergia {
  bool completos = true;  // every value was a number
  std::vector<std::string> valores;  // the completed list, each value's text form
  std::string aviso;  // empty when complete
  friend bool operator==(const ComprobacionPreciosEnergia&, const ComprobacionPreciosEnergia&) = default;
};
using Traductor = std::string (*)(std::string_view);
// Checks the host's economic values (eight prices in €/kWh, the yearly price increase and the
// interest rate in %): each that reads as a number (a point or a decimal comma, blanks around)
// passes in its text form ("5.0", "0.0602"); each other takes the default at its position, and the
// warning names them with their translated labels, defaults and units. A value past the tenth, or
// without a default, that is no number is a core::FileError naming its position.
ComprobacionPreciosEnergia OnComprobarPreciosEnergia(const std::vector<core::Value>& listadoDatosEconomicosEnTarvo = {},
                                                     const std::vector<core::Value>& datosEconomicosDefecto = {},
                                                     Traductor traductor = nullptr);

// Service life, investment and maintenance of a measure of a set in the host's cost rows (measure
// name at index 0, set name at 1, the costs at 3 to 5; names compared exactly as the characters
// they stand for): of the last row that is the measure's, each read as a number (a point or a
// decimal comma), or the empty text when it is no number or no row is the measure's. A row too
// short to compare, or a matching one of fewer than six cells, is a core::FileError.
std::array<core::Value, 3> OnGetCosteMedida(const core::Value& listadoCosteMedidas = core::Value::makeList(),
                                            const core::Value& nombreConjunto = "", const core::Value& nombreMM = "");

// "error" when a set of the list bears exactly that name (case and blanks count); none otherwise.
std::optional<std::string> OnComprobarNombresConjuntosMM(const std::vector<const model::ConjuntoMedidaMejora*>& listadoConjuntos = {},
                                                         const core::Value& nombreNuevoConjuntoMM = "");

// The names of the sets the start-up kept as the host gave them (Proyecto::nombresGruposSinLeer):
// each group's name and the set name it stands for; and the names of the stored record's entries no
// group claims (EstadoComplemento::entradasSinConjunto). They stay taken: a set of such a name would
// take the kept set's stored entry, cost rows and file, or the kept entry. None without a project.
std::vector<std::string> nombresConjuntosConservados(const EstadoComplemento& e);

// A set the start-up kept as the host gave it (Proyecto::gruposSinLeerGuardados), as the main list
// names it: its set name and the name of its host group ("Rehab" and "Rehab.tarvo").
struct ConjuntoConservado {
  std::string nombre;
  std::string grupo;
  friend bool operator==(const ConjuntoConservado&, const ConjuntoConservado&) = default;
};
// The kept sets in the order they were read; none without a project.
std::vector<ConjuntoConservado> conjuntosConservados(const EstadoComplemento& e);
// Deletes the kept set of host group `grupo` as the user asks it: the next hand-back gives the host
// neither its group, nor its cost rows, nor its stored entry, and its name is free. Whether there was
// one.
bool eliminarConjuntoConservado(EstadoComplemento& e, std::string_view grupo);

}  // namespace addon
