// The sheet-by-sheet submission of a savings action.
#include "caes/envio.hpp"

#include <cmath>

#include "caes/actuacion.hpp"
#include "caes/fichas.hpp"
#include "caes/propietario.hpp"
#include "core/errors.hpp"
#include "core/numtext.hpp"
#include "model/proyecto/proyecto.hpp"

namespace caes {
namespace {

// The owner's and the representative's maps when the request is accepted, empty maps otherwise.
std::pair<core::Json, core::Json> datosPropietario(const Actuacion& actuacion, bool aceptado) {
  if (!aceptado) return {core::Json::object(), core::Json::object()};
  const model::Proyecto& proyecto = Actuacion::proyectoDe(actuacion.conjuntoDeMedidas());
  const auto* propietario = dynamic_cast<const PropietarioAhorro*>(proyecto.related(model::Proyecto::propietarioAhorro));
  if (!propietario) {
    throw core::UserDataError(
        "Para enviar la actuación aceptada, el proyecto necesita el propietario del ahorro; no se ha enviado nada");
  }
  const RepresentanteAhorro* representante = propietario->related(PropietarioAhorro::representante);
  return {core::toJson(propietario->get_dict_datos()),
          representante ? core::toJson(representante->get_dict_datos()) : core::Json::object()};
}

core::Json perfilAEnviar(ClienteCaes& cliente, const std::optional<core::Json>& profile) {
  if (!profile || profile->is_null() || profile->empty()) return cliente.perfilConsulta();
  return *profile;
}

// A figure of an accepted reply: a number, or a text that reads as one (decimal figures may come
// as texts); none for anything else.
std::optional<double> cifra(const core::Json& j) {
  if (j.is_number()) return j.get<double>();
  if (j.is_string()) return core::num::parseFiniteReal(j.get<std::string>());
  return std::nullopt;
}

// The most a sheet's answer can hold: a price per kWh and a yearly saving no building comes near.
// Past them, or below 0, the figures are no answer about a building, and their product (the
// economic saving, and the action's totals) would leave the finite numbers.
constexpr double kPrecioMaximoKWh = 1e3;
constexpr double kAhorroMaximoKWh = 1e12;

// Why the answer's figures are no figures of a sheet; none when they are.
std::optional<std::string> problemaCifras(double precio, double ahorro) {
  const auto fuera = [](const char* clave, double v, double maximo) -> std::optional<std::string> {
    if (std::isfinite(v) && v >= 0 && v <= maximo) return std::nullopt;
    return std::string("«") + clave + "» es " + core::num::pyRepr(v) + ", y debe ser un número de 0 a " +
           core::num::pyRepr(maximo);
  };
  if (auto p = fuera("precioCAEkWh", precio, kPrecioMaximoKWh)) return p;
  return fuera("ahorroEnergetico", ahorro, kAhorroMaximoKWh);
}

}  // namespace

std::string textoJson(const core::Json& j) { return j.dump(4, ' ', true); }

catalog::http::Pares PeticionFicha::campos() const {
  return {{"profile", textoJson(profile)},
          {"proyecto", textoJson(proyecto)},
          {"ficha", textoJson(ficha)},
          {"propietarioAhorro", textoJson(propietarioAhorro)},
          {"representante", textoJson(representante)},
          {"aceptado", aceptado ? "True" : "False"}};
}

core::Json PeticionFicha::comoJson() const {
  core::Json j = core::Json::object();
  j["profile"] = profile;
  j["proyecto"] = proyecto;
  j["ficha"] = ficha;
  j["propietarioAhorro"] = propietarioAhorro;
  j["representante"] = representante;
  j["aceptado"] = aceptado;
  return j;
}

std::vector<PeticionFicha> peticionesDeActuacion(const Actuacion& actuacion, const core::Json& perfil, bool aceptado) {
  const core::Json edificio = core::toJson(actuacion.get_dict_datos());
  if (!actuacion.holds(Actuacion::fichas)) return {};
  const std::vector<Ficha*> fichas = actuacion.listaFichas();
  if (fichas.empty()) return {};
  const auto [propietario, representante] = datosPropietario(actuacion, aceptado);
  std::vector<PeticionFicha> peticiones;
  for (const Ficha* f : fichas)
    peticiones.push_back({perfil, edificio, core::toJson(f->get_dict_datos()), propietario, representante, aceptado});
  return peticiones;
}

core::Json conexionServidorCaes(Actuacion& actuacion, ClienteCaes& cliente, Notificador& notificador,
                                const std::optional<core::Json>& profile, const std::optional<std::string>& token,
                                bool aceptado, const std::optional<std::filesystem::path>& rutaInforme) {
  const core::Json edificio = core::toJson(actuacion.get_dict_datos());
  const core::Json perfil = perfilAEnviar(cliente, profile);
  const std::vector<Ficha*> fichas =
      actuacion.holds(Actuacion::fichas) ? actuacion.listaFichas() : std::vector<Ficha*>{};
  if (fichas.empty()) {
    core::Json r = core::Json::object();
    r["errors"] = "No hay ficha estandard para esta actuación";
    return r;
  }
  const auto [propietario, representante] = datosPropietario(actuacion, aceptado);
  core::Json respuesta;
  // A server that did not answer one sheet is not asked again for the next: each would wait as long.
  std::optional<RespuestaEnvio> sinServidor;
  for (Ficha* ficha : fichas) {
    const PeticionFicha peticion{perfil,  edificio, core::toJson(ficha->get_dict_datos()), propietario,
                                 representante, aceptado};
    const RespuestaEnvio r =
        sinServidor ? *sinServidor : cliente.postCreacionActuacionCae(peticion.campos(), token, rutaInforme);
    if (r.sinServidor) sinServidor = r;
    if (!r.respuesta) {
      notificador.linea("La ficha «" + std::string(ficha->getOr(Ficha::codigo, "")) + "» queda sin enviar: " + r.causa);
      ficha->guardarSinEnviar();
      respuesta = core::Json::object();
      respuesta["error"] = r.causa;
      continue;
    }
    respuesta = *r.respuesta;
    const bool esMapa = respuesta.is_object();
    if (esMapa && respuesta.contains("error")) {
      const core::Json& e = respuesta["error"];
      notificador.linea("Error en la respuesta del servidor: " + (e.is_string() ? e.get<std::string>() : e.dump()));
      ficha->guardarRechazo();
      continue;
    }
    const std::optional<double> precio = esMapa && respuesta.contains("precioCAEkWh")
                                             ? cifra(respuesta["precioCAEkWh"]) : std::nullopt;
    const std::optional<double> ahorro = esMapa && respuesta.contains("ahorroEnergetico")
                                             ? cifra(respuesta["ahorroEnergetico"]) : std::nullopt;
    if (!precio || !ahorro) {
      notificador.linea(
          "Error en la respuesta del servidor: la respuesta no da «precioCAEkWh» y «ahorroEnergetico» como números");
      ficha->guardarRechazo();
    } else if (const std::optional<std::string> problema = problemaCifras(*precio, *ahorro)) {
      notificador.linea("Error en la respuesta del servidor: " + *problema);
      ficha->guardarRechazo();
    } else {
      ficha->guardarRespuesta(*precio, *ahorro);
    }
  }
  return respuesta;
}

}  // namespace caes
