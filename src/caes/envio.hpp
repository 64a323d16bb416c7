// The submission of a savings action to the savings-certificate server: one request per sheet,
// the server's price and savings kept on each sheet.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "caes/cliente.hpp"
#include "core/json.hpp"

namespace caes {

class Actuacion;
class Ficha;

// A map as a form field's JSON text: 4-blank indentation, "," and ": " as separators, ASCII only.
std::string textoJson(const core::Json& j);

// Sends every sheet of `actuacion` in turn with the action's building data, `profile` (the query
// user's when none or empty), the owner of the savings and the owner's representative when
// `aceptado` (else "{}" each), "aceptado" itself and the file `rutaInforme`, through the client with
// `token` as it comes. A sheet without the server's answer (the login or the exchange failed, a
// status of 400 or more: ClienteCaes::postCreacionActuacionCae) is "Sin enviar", with the line
// "La ficha «<code>» queda sin enviar: <cause>", and keeps no figures; once the server could not be
// reached or did not answer in time, the sheets after it are not sent and are left so too (and,
// through the same client, those of every later action: its requests share one time limit). Only
// a success's reply (2xx) is an answer: a redirect is none. An answer with "error", or
// without both figures "precioCAEkWh" and "ahorroEnergetico" as numbers, or with a figure that is
// not finite, below 0 or past what a building can save, is a refusal: the line "Error en la
// respuesta del servidor: {}" and the sheet keeps no figures; an accepted answer's figures are kept
// on the sheet. Returns the last answer ({"error": <cause>} for a sheet without one); without sheets
// {"errors": "No hay ficha estandard para esta actuación"} and nothing is sent. An accepted
// submission whose project has no owner is a core::UserDataError before anything is sent or kept.
core::Json conexionServidorCaes(Actuacion& actuacion, ClienteCaes& cliente, Notificador& notificador,
                                const std::optional<core::Json>& profile = std::nullopt,
                                const std::optional<std::string>& token = std::nullopt, bool aceptado = false,
                                const std::optional<std::filesystem::path>& rutaInforme = std::nullopt);

// One sheet's request: the maps it carries and the acceptance flag. A map not sent (the owner's and
// the representative's when not accepted) is an empty map, whose text is "{}".
struct PeticionFicha {
  core::Json profile, proyecto, ficha, propietarioAhorro, representante;
  bool aceptado = false;

  // The form fields: each map as its JSON text (textoJson), "aceptado" as "True" or "False".
  catalog::http::Pares campos() const;
  // The maps under their field names, "aceptado" as a flag.
  core::Json comoJson() const;
};

// The request of every sheet of `actuacion` with `perfil`, as conexionServidorCaes would send them,
// in the action's order; none when the action has no sheets. The same checks as the submission's.
std::vector<PeticionFicha> peticionesDeActuacion(const Actuacion& actuacion, const core::Json& perfil, bool aceptado);

}  // namespace caes
