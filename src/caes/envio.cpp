// The sheet-by-sheet submission of a savings action.
#include "caes/envio.hpp"

#include "core/errors.hpp"

namespace caes {

std::string textoJson(const core::Json& j) { return j.dump(4, ' ', true); }

core::Json conexionServidorCaes(ClienteCaes& cliente, Notificador& notificador, const ActuacionEnviable& actuacion,
                                const std::optional<core::Json>& profile, const std::optional<std::string>& token,
                                bool aceptado, const std::optional<std::filesystem::path>& rutaInforme) {
  const core::Json edificio = actuacion.datosEdificio();
  const core::Json perfil = (!profile || profile->is_null() || profile->empty()) ? cliente.perfilConsulta() : *profile;
  if (actuacion.fichas.empty()) {
    core::Json r = core::Json::object();
    r["errors"] = "No hay ficha estandard para esta actuación";
    return r;
  }
  std::string textoPropietario = "{}";
  std::string textoRepresentante = "{}";
  if (aceptado) {
    const std::optional<core::Json> propietario = actuacion.propietario ? actuacion.propietario() : std::nullopt;
    if (!propietario) {
      throw core::UserDataError(
          "Para enviar la actuación aceptada, el proyecto necesita el propietario del ahorro; no se ha enviado nada");
    }
    textoPropietario = textoJson(*propietario);
    if (actuacion.representante) {
      if (const auto representante = actuacion.representante()) textoRepresentante = textoJson(*representante);
    }
  }
  const std::string textoPerfil = textoJson(perfil);
  const std::string textoEdificio = textoJson(edificio);
  core::Json respuesta;
  for (FichaEnviable* ficha : actuacion.fichas) {
    const catalog::http::Pares dicc{{"profile", textoPerfil},
                                    {"proyecto", textoEdificio},
                                    {"ficha", textoJson(ficha->datos())},
                                    {"propietarioAhorro", textoPropietario},
                                    {"representante", textoRepresentante},
                                    {"aceptado", aceptado ? "True" : "False"}};
    respuesta = cliente.postCreacionActuacionCae(dicc, token, rutaInforme);
    const bool esMapa = respuesta.is_object();
    if (esMapa && respuesta.contains("error")) {
      const core::Json& e = respuesta["error"];
      notificador.linea("Error en la respuesta del servidor: " + (e.is_string() ? e.get<std::string>() : e.dump()));
      ficha->guardarRechazo();
    } else if (esMapa && respuesta.contains("precioCAEkWh") && respuesta.contains("ahorroEnergetico")) {
      ficha->guardarRespuesta(respuesta["precioCAEkWh"], respuesta["ahorroEnergetico"]);
    } else {
      notificador.linea(
          "Error en la respuesta del servidor: la respuesta no tiene «precioCAEkWh» y «ahorroEnergetico»");
      ficha->guardarRechazo();
    }
  }
  return respuesta;
}

}  // namespace caes
