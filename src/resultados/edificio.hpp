// What a project shows of its building: the host's data and rating, the records the import made,
// the opaque elements with their checks, the thermal bridges, the administrative data and the
// openings.
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/value.hpp"
#include "model/proyecto/cte2020.hpp"
#include "tarvo/cifras.hpp"

namespace model {
class Proyecto;
class Tarvo;
}  // namespace model

namespace resultados {

// --- the building and its rating ---

struct VistaEdificio {
  core::Value version;  // the host's version and programme
  core::Value programa;
  core::Value datosAdmin;  // the host's administrative and general rows, as they are
  core::Value datosGen;
  std::size_t cerramientos = 0;
  std::size_t huecos = 0;
  std::size_t puentesTermicos = 0;
  std::size_t generadores = 0;  // of the six generator lists
  bool calificado = false;
  // When the host could not rate it: its error and warning texts, those that say something.
  std::vector<std::string> mensajes;
  // Its rating's figures, once rated.
  std::optional<tarvo::CifrasCalificacion> cifras;
};
VistaEdificio vistaEdificio(const model::Tarvo& tarvo);

// --- the records ---

// The project's records by the name of their class: its lists and its satellites.
std::map<std::string, std::size_t> registrosPorClase(const model::Proyecto& proyecto);
// The classes whose number of records differs between two counts, as "Clase: antes -> ahora".
std::vector<std::string> clasesConOtroNumero(const std::map<std::string, std::size_t>& antes,
                                             const std::map<std::string, std::size_t>& ahora);

// The envelope's gross areas, m²: each opaque element's and each opening's, added up by the element
// as a user names it ("el cerramiento «Fachada Sur»", "el hueco «Ventana Sur 1»"); an element
// without an area counts 0.
std::map<std::string, double> superficiesDeLaEnvolvente(const model::Proyecto& proyecto);
// Each element of which `ahora` gives less area than `antes`, by more than the hundredth of a
// square metre areas are shown in, as the line that says so: "Leído de nuevo, el cerramiento
// «Fachada Sur» tiene 0.00 m² de los 54.00 m² que tiene en el proyecto".
std::vector<std::string> superficiesQueFaltan(const std::map<std::string, double>& antes,
                                              const std::map<std::string, double>& ahora);

// --- the opaque elements ---

struct VistaCerramiento {
  std::string nombre;
  std::string clase;
  std::string modo;  // the definition mode as stored
  // A known element defined by its layers: the construction's name.
  std::optional<core::Value> sistemaPorCapas;
  // Why its U and mass cannot be given (its family has no estimate of them); then nothing follows.
  std::optional<std::string> error;
  std::optional<double> U;  // W/m²K
  std::optional<double> masa;  // kg/m²
  // HE1: the verdict against the limit U, and the limit as stored.
  model::Cumplimiento he1 = model::Cumplimiento::SinValor;
  core::Value uLimite;
};
// Each opaque element, its HE1 check run.
std::vector<VistaCerramiento> cerramientos(model::Proyecto& proyecto);

// HS1, interstitial condensation, of an element in contact with outside air.
struct VistaCondensacion {
  std::string nombre;
  std::optional<std::string> error;  // the check could not run
  model::Cumplimiento verdicto = model::Cumplimiento::SinValor;
  // A layered element: the first month of its cycle when it condenses then, and the water left at
  // the end of the year (kg/m²).
  bool conCapas = false;
  std::optional<std::string> condensaDesde;
  double aguaFinal = 0.0;
};
std::vector<VistaCondensacion> condensaciones(model::Proyecto& proyecto);

// --- thermal bridges ---

struct VistaPuenteTermico {
  core::Value nombre;
  core::Value tipo;
  core::Value cerramiento;  // the name of the element it belongs to
  double psi = 0.0;  // W/mK
  double longitud = 0.0;  // m
  double psiL = 0.0;  // W/K
};
struct PuentesTermicos {
  std::vector<VistaPuenteTermico> puentes;
  double total = 0.0;  // Σ ψ·L, W/K
};
PuentesTermicos puentesTermicos(model::Proyecto& proyecto);

// --- administrative data ---

struct VistaDatosAdministrativos {
  core::Value nombre;
  core::Value direccion;
  core::Value codigoPostal;
  // None when the record holds no list.
  std::optional<std::vector<core::Value>> referenciasCatastrales;
};
VistaDatosAdministrativos datosAdministrativos(model::Proyecto& proyecto);

// --- openings ---

struct VistaHueco {
  std::string nombre;
  std::string clase;
  std::optional<std::string> orientacion;
  // What stops the figures; whatever was gathered before it stays.
  std::optional<std::string> error;
  std::optional<double> U;  // W/m²K
  std::optional<double> factorSolarVerano;
  std::optional<double> correctorFactorSolar;
  std::optional<double> correctorInvierno;
  std::optional<double> correctorVerano;
  // HE1 2020, checks run: the limits as stored and their verdicts.
  bool comprobado = false;
  core::Value uLimite;
  model::Cumplimiento he1ULimite = model::Cumplimiento::SinValor;
  core::Value permeabilidadLimite;
  model::Cumplimiento he1Permeabilidad = model::Cumplimiento::SinValor;
};
std::vector<VistaHueco> huecos(model::Proyecto& proyecto);

}  // namespace resultados
