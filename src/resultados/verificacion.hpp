// What a project shows of its CTE 2020 verification, its mains-water temperatures, its export
// errors and its host cost table.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/value.hpp"
#include "hostlib/hostutils.hpp"
#include "model/proyecto/cte2020.hpp"
#include "resultados/cifra.hpp"

namespace model {
class Proyecto;
}  // namespace model

namespace resultados {

// One check of the verification as the driver stores it.
enum class ComprobacionCTE {
  HE0EnPrimNoRen,
  HE0EnPrimTotal,
  HE0,
  HE1ULimite,
  HE1K,
  HE1ControlSolar,
  HE1Permeabilidad,
  HE1CambioAire,
  HS1Condensaciones,
  HE1,
  CTE2020,
};
struct ResultadoComprobacion {
  ComprobacionCTE comprobacion{};
  model::Cumplimiento cumplimiento = model::Cumplimiento::SinValor;
  // A check with a figure, when it ran: its value and limit as stored (none when not a number).
  bool conCifra = false;
  std::optional<double> valor{};
  std::optional<double> limite{};
};

struct VerificacionCTE2020 {
  core::Value tipoComprobacion;  // the kind of verification as stored
  bool calificado = false;  // a building the host could not rate is not verified
  // The message of the check that stops the verification; those after it have no result.
  std::optional<std::string> detenida;
  std::vector<ResultadoComprobacion> comprobaciones;  // in the order of ComprobacionCTE
  // K's justification as plain text, one line each, or why there is none.
  ConMotivo<std::vector<std::string>> justificacionK;
  // Mains water of the province's capital at the project's height above it (0 m when none).
  std::string capital;
  double desnivel = 0.0;  // m
  std::vector<double> temperaturasAguaDeRed;  // °C, January to December
};
// Runs the verification for the project's kind of verification.
VerificacionCTE2020 verificacionCTE2020(model::Proyecto& proyecto);

// A record of the export that failed its check: its class, its name ("proyecto" for the project,
// "-" for a record of a family without one), each field with its messages, and whether the export
// left it out of the host arrays (every record but the project and its administrative, client and
// certifier data, which are written all the same).
struct ErrorDeExportacion {
  std::string clase{};
  std::string nombre{};
  struct Campo {
    std::string etiqueta;
    std::vector<std::string> mensajes;
  };
  std::vector<Campo> campos{};
  // The record left out that this one names, when it is left out for naming it: its class and
  // name, as "<class> «<name>»"; empty otherwise.
  std::string dependeDe{};
  // The message of the failure writing it, when that left it out; empty otherwise.
  std::string motivo{};
  bool dejadoFuera = true;
  // The measure set whose copy the record is (an installation of an installations measure), by
  // name; empty for the building's own records.
  std::string conjunto{};
};
// What the last export noted (Proyecto::getErroresExportacion).
std::vector<ErrorDeExportacion> erroresExportacion(model::Proyecto& proyecto);

// A record the last export wrote otherwise than the project holds it, and how
// (Proyecto::getAvisosExportacion).
struct AvisoDeExportacion {
  std::string clase;
  std::string nombre;
  std::string aviso;
};
std::vector<AvisoDeExportacion> avisosExportacion(const model::Proyecto& proyecto);

// A row of the host cost table with its own costs, read as a measure's import reads its row (a
// whole-building measure by its own name in the set column).
struct FilaDeCostes {
  core::Value medida;
  core::Value conjunto;
  std::optional<hostlib::DatosEconomicos> costes;  // none: no row is the measure's
};
struct TablaDeCostes {
  bool esLista = false;
  std::vector<FilaDeCostes> filas;
};
TablaDeCostes tablaDeCostes(model::Proyecto& proyecto);

}  // namespace resultados
