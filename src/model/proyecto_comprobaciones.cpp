// A project's climate zones held against its municipality, its region facts, and the checks of
// its data before certification.
#include "model/proyecto.hpp"
#include "tarvo/aplicacion.hpp"

namespace model {

// --- climate zones ---

orm::Messages Proyecto::validadorZona(std::string_view campo) const {
  // Both criteria must match, since municipalities in different provinces can share a name. The
  // same `campo` is read on the municipality and on the project, so a zone field needs one name in
  // both models.
  Model* localidad =
      orm::objects<LocalidadTarvo>().get({{"provincia", get("provincia")}, {"nombre", get("localidad")}});
  Value propia = get(campo);
  // A municipality whose zone the location list leaves blank cannot tell the zone either.
  if (localidad) {
    Value registrada = localidad->get(campo);
    bool conocida = !registrada.isNull() && !(registrada.isText() && registrada.text().empty());
    // An unset zone is not compared here but left to the field's own checks below. A mismatch
    // returns alone, without those checks: HE1 "D3" where the list holds "C2" gives "La zona HE1
    // está mal, debería ser C2 en vez de D3".
    if (conocida && !propia.isNull() && !(registrada == propia))
      return {"La zona " + std::string(campo) + " está mal, debería ser " + core::toText(registrada) + " en vez de " +
              core::toText(propia)};
  }
  return getListaErroresDeDescriptor(campo);
}

orm::Messages Proyecto::validador_HE1() const { return validadorZona("HE1"); }
orm::Messages Proyecto::validador_HE4() const { return validadorZona("HE4"); }
orm::Messages Proyecto::validador_NBE() const { return validadorZona("NBE"); }

// The module's one location list answers as a fresh one would: the list never changes.
Value Proyecto::ccaa() const { return instanciaClaseLocalizacionTarvo().getCCAA(get("provincia")); }

bool Proyecto::estaEnCanarias() const { return ccaa() == Value("Canarias"); }

// Goes by exact province name, while `estaEnCanarias` goes by the region looked up for the
// province.
bool Proyecto::esExtrapeninsular() const {
  Value provincia = get("provincia");
  for (const char* p : {"Illes Balears", "Santa Cruz de Tenerife", "Las Palmas", "Ceuta", "Melilla"})
    if (provincia == Value(p)) return true;
  return false;
}

Value Proyecto::HE1invierno() const {
  Value he1 = get("HE1");
  // An unset HE1 also ends here with a TypeError; the null result below is kept for a text that
  // holds none of the letters.
  if (!he1.isText()) throw core::TypeError("argument of type '" + he1.typeName() + "' is not iterable");
  // The first match in this order wins and case counts, so "alpha3" gives "alpha" and not "A", and
  // "D3" gives "D".
  for (const char* parte : {"alpha", "A", "B", "C", "D", "E"})
    if (he1.text().find(parte) != std::string::npos) return parte;
  return Value();
}

// --- checks before certification ---

Comprobacion Proyecto::comprobar(const Model& registro, const Kwargs& kw, std::string_view cabecera) const {
  // The same `kw` goes to the verdict and to the error list, so the lines shown belong to the
  // rules that failed the record.
  if (registro.esCorrecto(false, kw)) return {true, std::string()};
  std::string texto = tarvo::traduccion(cabecera);
  for (const std::string& linea : registro.getListaErrores(false, kw)) texto += "     - " + linea + "\n";
  return {false, texto};
}

Comprobacion Proyecto::comprobarDatosParaCertificar() const {
  return comprobar(*this, {}, "Revise los siguientes datos del proyecto: \n");
}

Comprobacion Proyecto::comprobarDatosGenerales() const {
  // The picture and the plan are made compulsory for this check alone, through the extra
  // arguments.
  return comprobar(satelite("datosGenerales"), {{"imagen", "required"}, {"plano", "required"}},
                   "Revise los siguientes datos del edificio: \n");
}

Comprobacion Proyecto::comprobarDatosCliente() const {
  return comprobar(satelite("datosCliente"), {}, "Revise los siguientes datos del cliente: \n");
}

Comprobacion Proyecto::comprobarDatosAdministrativos() const {
  return comprobar(satelite("datosAdministrativos"), {}, "Revise los siguientes datos administrativos: \n");
}

Comprobacion Proyecto::comprobarDatosTecnicoCertificador() const {
  return comprobar(satelite("datosCertificador"), {}, "Revise los siguientes datos del técnico certificador: \n");
}

Comprobacion Proyecto::comprobarDatosParaInformeCertificacion() const {
  Comprobacion total = comprobarDatosParaCertificar();
  // All the checks run even after one has failed, so the user gets every group of errors in one
  // text, in this order. A passed check adds an empty text. The client's data take no part in this
  // total.
  for (Comprobacion c :
       {comprobarDatosGenerales(), comprobarDatosAdministrativos(), comprobarDatosTecnicoCertificador()}) {
    if (!c.first) total.first = false;
    total.second += c.second;
  }
  return total;
}

Value Proyecto::mensajeAvisoDatosEdificio() const {
  Value edificio = datosEdificio();
  if (!edificio.isObject())
    throw core::AttributeError("'" + edificio.typeName() + "' object has no attribute 'mensajeAviso'");
  return edificio.object().get("mensajeAviso");
}

bool Proyecto::casoValidoAFaltaInstalaciones() const {
  // A valid case returns before the building data are read, so the AttributeError of
  // `mensajeAvisoDatosEdificio` can only arise for a case that is not valid.
  if (casoValido()) return true;
  Value aviso = mensajeAvisoDatosEdificio();
  bool vacio = (aviso.isText() && aviso.text().empty()) || (aviso.isBytes() && aviso.bytesData().empty());
  return !vacio;
}

}  // namespace model
