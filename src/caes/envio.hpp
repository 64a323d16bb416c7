// The submission of a savings action to the savings-certificate server: one request per sheet,
// the server's price and savings kept on each sheet.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "caes/cliente.hpp"
#include "core/json.hpp"

namespace caes {

// What the submission needs of one sheet.
class FichaEnviable {
 public:
  virtual ~FichaEnviable() = default;
  // The sheet's data map, as the server reads it.
  virtual core::Json datos() const = 0;
  // Keeps the server's figures as they came.
  virtual void guardarRespuesta(const core::Json& precioCAEkWh, const core::Json& ahorroEnergetico) = 0;
  // Keeps a refusal: no price and no savings figure.
  virtual void guardarRechazo() = 0;
};

// What the submission needs of the action and of its project's owner.
struct ActuacionEnviable {
  std::function<core::Json()> datosEdificio;  // the action's building data
  std::vector<FichaEnviable*> fichas;         // in the action's order
  // The owner's data, none when the project has no owner; the representative's, none when the
  // owner has none.
  std::function<std::optional<core::Json>()> propietario;
  std::function<std::optional<core::Json>()> representante;
};

// A map as a form field's JSON text: 4-blank indentation, "," and ": " as separators, ASCII only.
std::string textoJson(const core::Json& j);

// Sends every sheet of `actuacion` in turn with the building data, `profile` (the query user's when
// none or empty), the owner and representative when `aceptado` (else "{}" each), "aceptado" itself
// and the file `rutaInforme`, through the client with `token` as it comes. A reply with "error", or
// without both "precioCAEkWh" and "ahorroEnergetico", is a refusal: the line "Error en la
// respuesta del servidor: {}" and the sheet keeps no figures; an accepted reply's figures are kept
// on the sheet. Returns the last reply; without sheets {"errors": "No hay ficha estandard para esta
// actuación"} and nothing is sent. An accepted submission whose project has no owner is a
// core::UserDataError before anything is sent or kept.
core::Json conexionServidorCaes(ClienteCaes& cliente, Notificador& notificador, const ActuacionEnviable& actuacion,
                                const std::optional<core::Json>& profile = std::nullopt,
                                const std::optional<std::string>& token = std::nullopt, bool aceptado = false,
                                const std::optional<std::filesystem::path>& rutaInforme = std::nullopt);

}  // namespace caes
