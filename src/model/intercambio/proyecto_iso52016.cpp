// A project's ISO 52016 calculations, monthly and hourly (the hourly result kept per project), and
// the hourly climate of its climate zone.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "core/errors.hpp"
#include "core/json.hpp"
#include "model/proyecto/iso52016.hpp"
#include "model/proyecto/proyecto.hpp"
#include "model/proyecto/tarvo.hpp"
#include "tarvo/climas_horarios.hpp"
#include "tarvo/host.hpp"

namespace model {
namespace {

// The host's global data of the project's rating, null when the rating object holds none (the
// engine then works them out). UserDataError for a project not yet rated.
Value datosGlobales(const Proyecto& p) {
  const Value edificio = p.datosEdificio();
  if (edificio.isObject() && !edificio.object().has("datosGlobales")) return Value();
  return miembroHost(edificio, "datosGlobales", Tarvo::datosEdificio.name());
}

// The climate-zone key of the project's rating, checked against the 32 climates before it names
// any file.
std::string zonaClimaHorario(const Proyecto& p) {
  const Value iniciales = miembroHost(p.datosEdificio(), "datosIniciales", Tarvo::datosEdificio.name());
  const Value& clave = miembroHost(iniciales, "zonaHE1PeninsularOExtrapeninsular", "datosIniciales");
  if (!clave.isText() && !clave.isBytes())
    throw core::FileError("La zona climática de los datos de Tarvo no es un texto: «" + core::hostText(clave) + "»",
                          "datosIniciales");
  std::string zona = clave.isText() ? clave.text() : clave.bytesData();
  if (!tarvo::esZonaClimaHorario(zona))
    throw core::UserDataError("No hay clima horario de referencia para la zona climática «" + zona + "»");
  return zona;
}

}  // namespace

Value Proyecto::calculoISO52016() { return calculoIso52016().mensual(*this, datosGlobales(*this)); }

Value Proyecto::calculoISO52016Horario(const Value& barraProgreso, std::optional<double> tasaVentilacion) {
  // The kept result answers only a call with the same ventilation rate (none included).
  const Value tasa = tasaVentilacion ? Value(*tasaVentilacion) : Value();
  if (!value(resultadoIso52016Horario).isNull() && value(tasaVentilacionIso52016Horario) == tasa)
    return value(resultadoIso52016Horario);
  const Value resultado = calculoIso52016().horario(*this, datosGlobales(*this), tasaVentilacion, barraProgreso);
  // Kept only once the run succeeded: after a failure the next call runs again.
  set(resultadoIso52016Horario, resultado);
  set(tasaVentilacionIso52016Horario, tasa);
  return resultado;
}

Value Proyecto::getValoresClimaHorarios() const {
  const std::string zona = zonaClimaHorario(*this);
  const std::filesystem::path archivo =
      tarvo::carpetaClimasHorarios(tarvo::host().directorioActual()) / (zona + ".json");
  std::error_code ec;
  if (!std::filesystem::is_regular_file(archivo, ec))
    throw core::FileError("No se encuentra el archivo de clima horario de la zona «" + zona + "»", archivo.string());
  std::string texto;
  {
    std::ifstream in(archivo, std::ios::binary);
    std::ostringstream contenido;
    if (in) contenido << in.rdbuf();
    if (!in || in.bad())
      throw core::FileError("No se puede leer el archivo de clima horario de la zona «" + zona + "»", archivo.string());
    texto = std::move(contenido).str();
  }
  try {
    return core::parseJson(texto);
  } catch (const core::Error&) {
    throw core::FileError("El archivo de clima horario de la zona «" + zona + "» no es un documento JSON válido",
                          archivo.string());
  }
}

}  // namespace model
