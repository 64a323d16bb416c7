// A project's climate zones held against its municipality, its region facts, and the checks of
// its data before certification.
#include <optional>
#include <string>

#include "model/proyecto/datos.hpp"
#include "model/proyecto/datos_administrativos.hpp"
#include "model/proyecto/proyecto.hpp"
#include "tarvo/host.hpp"

namespace model {

// --- climate zones ---

namespace {

// The message for a project zone that contradicts the zone the list of towns knows for its
// municipality; none when the municipality is not listed, its zone is blank or the zones agree.
std::optional<std::string> zonaContradicha(const Proyecto& p, const Proyecto::H::TextChoice& propia,
                                           const orm::Of<LocalidadTarvo>::TextChoice& registrada) {
  orm::Model* localidad =
      orm::objects<LocalidadTarvo>().get({orm::arg(LocalidadTarvo::provincia, p.value(Proyecto::provincia)),
                                          orm::arg(LocalidadTarvo::nombre, p.value(Proyecto::localidad))});
  if (!localidad) return std::nullopt;
  const Value zona = p.value(propia);
  const Value deLocalidad = localidad->value(registrada);
  const bool conocida = !deLocalidad.isNull() && !(deLocalidad.isText() && deLocalidad.text().empty());
  if (!conocida || zona.isNull() || deLocalidad == zona) return std::nullopt;
  return "La zona " + std::string(propia.name()) + " está mal, debería ser " + core::toText(deLocalidad) +
         " en vez de " + core::toText(zona);
}

}  // namespace

orm::Messages Proyecto::validadorZona(const H::TextChoice& propia,
                                      const orm::Of<LocalidadTarvo>::TextChoice& registrada) const {
  if (std::optional<std::string> contradiccion = zonaContradicha(*this, propia, registrada))
    return {std::move(*contradiccion)};
  return errores(propia);
}

orm::Messages Proyecto::validador_HE1() const { return validadorZona(Proyecto::HE1, LocalidadTarvo::HE1); }
orm::Messages Proyecto::validador_HE4() const { return validadorZona(Proyecto::HE4, LocalidadTarvo::HE4); }

// The host writes at position 15 whatever its town rule leaves there: the town's NBE zone, blank
// where its list of towns has none (as in the Canary Islands), or the zone's representative town for
// a town outside the list. So a zone that is set is wrong only where it contradicts the one the list
// knows; a zone not set at all still gets the field's own checks.
orm::Messages Proyecto::validador_NBE() const {
  if (value(Proyecto::NBE).isNull()) return errores(Proyecto::NBE);
  if (std::optional<std::string> contradiccion = zonaContradicha(*this, Proyecto::NBE, LocalidadTarvo::NBE))
    return {std::move(*contradiccion)};
  return {};
}

// The module's one location list answers as a fresh one would: the list never changes.
Value Proyecto::ccaa() const { return instanciaClaseLocalizacionTarvo().getCCAA(value(Proyecto::provincia)); }

bool Proyecto::estaEnCanarias() const { return ccaa() == Value("Canarias"); }

bool Proyecto::comprobacionDeReforma() const {
  const std::optional<TipoComprobacion> tipo = choice(CTE2020_tipoComprobacion);
  return tipo == TipoComprobacion::ReformaMas25Envolvente || tipo == TipoComprobacion::ReformaMenos25Envolvente;
}

bool Proyecto::esExtrapeninsular() const {
  Value provincia = value(Proyecto::provincia);
  for (const char* p : {"Illes Balears", "Santa Cruz de Tenerife", "Las Palmas", "Ceuta", "Melilla"})
    if (provincia == Value(p)) return true;
  return false;
}

Value Proyecto::HE1invierno() const {
  // The winter part of a zone code is the letter (or "alpha") before its summer digit.
  std::string he1 = at(Proyecto::HE1);
  for (const char* parte : {"alpha", "A", "B", "C", "D", "E"})
    if (he1.find(parte) != std::string::npos) return parte;
  return Value();
}

// --- checks before certification ---

Comprobacion Proyecto::comprobar(const Model& registro, const Kwargs& kw, std::string_view cabecera) const {
  if (registro.esCorrecto(false, kw)) return {true, std::string()};
  std::string texto = tarvo::host().traduccion(cabecera);
  for (const std::string& linea : registro.getListaErrores(false, kw)) texto += "     - " + linea + "\n";
  return {false, texto};
}

Comprobacion Proyecto::comprobarDatosParaCertificar() const {
  return comprobar(*this, {}, "Revise los siguientes datos del proyecto: \n");
}

Comprobacion Proyecto::comprobarDatosGenerales() const {
  return comprobar(satelite(Proyecto::datosGenerales),
                   {orm::arg(DatosGenerales::imagen, true), orm::arg(DatosGenerales::plano, true)},
                   "Revise los siguientes datos del edificio: \n");
}

Comprobacion Proyecto::comprobarDatosCliente() const {
  return comprobar(satelite(Proyecto::datosCliente), {}, "Revise los siguientes datos del cliente: \n");
}

Comprobacion Proyecto::comprobarDatosAdministrativos() const {
  return comprobar(satelite(Proyecto::datosAdministrativos), {}, "Revise los siguientes datos administrativos: \n");
}

Comprobacion Proyecto::comprobarDatosTecnicoCertificador() const {
  return comprobar(satelite(Proyecto::datosCertificador), {},
                   "Revise los siguientes datos del técnico certificador: \n");
}

Comprobacion Proyecto::comprobarDatosParaInformeCertificacion() const {
  Comprobacion total = comprobarDatosParaCertificar();
  for (Comprobacion c :
       {comprobarDatosGenerales(), comprobarDatosAdministrativos(), comprobarDatosTecnicoCertificador()}) {
    if (!c.first) total.first = false;
    total.second += c.second;
  }
  return total;
}

Value Proyecto::mensajeAvisoDatosEdificio() const {
  return miembroHost(datosEdificio(), "mensajeAviso", Tarvo::datosEdificio.name());
}

bool Proyecto::casoValidoAFaltaInstalaciones() const {
  if (casoValido()) return true;
  Value aviso = mensajeAvisoDatosEdificio();
  bool vacio = (aviso.isText() && aviso.text().empty()) || (aviso.isBytes() && aviso.bytesData().empty());
  return !vacio;
}

}  // namespace model
