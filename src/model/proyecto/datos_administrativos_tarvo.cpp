// The administrative data of a project's building in and out of the host's administrative row.
#include <string>
#include <vector>

#include "core/errors.hpp"
#include "model/proyecto/datos.hpp"
#include "model/proyecto/datos_administrativos.hpp"
#include "model/proyecto/datos_tarvo.hpp"
#include "model/proyecto/filas_tarvo.hpp"
#include "model/proyecto/funciones.hpp"
#include "model/proyecto/proyecto.hpp"

namespace model {

namespace {

using A = DatosAdministrativos;

constexpr std::string_view kFila = "datos administrativos";
constexpr std::size_t kLongitudFila = 26;
// The host's word for a town its list does not hold; the town's name then goes to position 4.
constexpr std::string_view kOtro = "Otro";

// The cadastral references go into the row as one list of their own; none is an empty list.
Value lista(const Value& v) {
  if (v.isNull()) return Value::makeList();
  return filas::haciaTarvo(v.isList() || v.isTuple() ? Value::makeList(core::List(v.items())) : v);
}
const filas::Conversion kReferencias{&filas::desdeTarvo, &lista};

// The building's own positions; the client's and certifier's are theirs (DatosCliente,
// DatosCertificador).
const filas::Columna kEdificio[] = {
    {0, &A::nombre, filas::kTexto},
    {1, &A::direccion, filas::kTexto},
    {14, &A::codigoPostal, datosTarvo::kCodigoPostal},
    {15, &A::listadoReferenciasCatastrales, kReferencias},
};
constexpr std::size_t kPosicionLocalidad = 2;
constexpr std::size_t kPosicionProvincia = 3;
constexpr std::size_t kPosicionOtraLocalidad = 4;

// Positions 2, 3 and 4: the town as the host's list names it (or "Otro"), the province, and a
// town the list does not hold.
void ubicacion(const Proyecto& p, core::List& fila) {
  const filas::Columna localidad{kPosicionOtraLocalidad, &Proyecto::localidad, filas::kTexto};
  const filas::Columna provincia{kPosicionProvincia, &Proyecto::provincia, filas::kTexto};
  if (!p.getErroresDelDescriptor(Proyecto::provincia).empty()) {
    fila[kPosicionLocalidad] = Value::bytes("");
    fila[kPosicionProvincia] = Value::bytes("");
    fila[kPosicionOtraLocalidad] = datosTarvo::escrita(p, localidad);
    return;
  }
  fila[kPosicionProvincia] = datosTarvo::escrita(p, provincia);
  if (localidadVaEnLista(p)) {
    fila[kPosicionLocalidad] = datosTarvo::escrita(p, localidad);
    fila[kPosicionOtraLocalidad] = Value::bytes("");
  } else {
    fila[kPosicionLocalidad] = Value::bytes(std::string(kOtro));
    fila[kPosicionOtraLocalidad] = datosTarvo::escrita(p, localidad);
  }
}

// Where each of the building's columns goes in EdificioTarvo.
struct Destino {
  const orm::Handle* miembro;
  Value EdificioTarvo::*dato;
};
const Destino kDestinos[] = {
    {&A::nombre, &EdificioTarvo::nombre},
    {&A::direccion, &EdificioTarvo::direccion},
    {&A::codigoPostal, &EdificioTarvo::codigoPostal},
    {&A::listadoReferenciasCatastrales, &EdificioTarvo::referenciasCatastrales},
};

// The cell of a column, read as the record's import reads it; `fila` names the row in the error.
Value leida(const core::List& celdas, const filas::Columna& columna, std::string_view fila) {
  if (columna.posicion >= celdas.size())
    throw core::IndexError(std::string(fila) + ": no hay posición " + std::to_string(columna.posicion));
  const Value& celda = celdas[columna.posicion];
  return columna.conversion.leer ? columna.conversion.leer(celda) : celda;
}

}  // namespace

const Value& EdificioTarvo::localidadEscrita() const {
  return localidad.isText() && localidad.text() == kOtro ? otraLocalidad : localidad;
}

EdificioTarvo edificioDeTarvo(const Value& administrativos, const Value* generales) {
  constexpr std::string_view kAdministrativos = "datosAdministrativos";
  const core::List& celdas = administrativos.items();
  EdificioTarvo e;
  for (const filas::Columna& columna : kEdificio)
    for (const Destino& d : kDestinos)
      if (d.miembro == columna.miembro) e.*d.dato = leida(celdas, columna, kAdministrativos);
  e.localidad = leida(celdas, {kPosicionLocalidad, &Proyecto::localidad, filas::kTexto}, kAdministrativos);
  e.provincia = leida(celdas, {kPosicionProvincia, &Proyecto::provincia, filas::kTexto}, kAdministrativos);
  e.otraLocalidad = leida(celdas, {kPosicionOtraLocalidad, &Proyecto::localidad, filas::kTexto}, kAdministrativos);
  if (generales)
    e.anyoConstruccion =
        leida(generales->items(), datosTarvo::columnaGenerales(DatosGenerales::anyoConstruccion), "datosGenerales");
  return e;
}

bool estaLocalidadEnListaDeTarvo(const Proyecto& proyecto) {
  const Value localidad = convierteAUnicode(proyecto.value(Proyecto::localidad));
  if (localidad.isNull() || localidad == Value(kOtro)) return false;
  const Value localidades = instanciaClaseLocalizacionTarvo().getLocalidadesDeProvincia(
      convierteAUnicode(proyecto.value(Proyecto::provincia)));
  for (const Value& fila : localidades.items())
    if ((fila.isList() || fila.isTuple()) && !fila.items().empty() && convierteAUnicode(fila.items()[0]) == localidad)
      return true;
  return false;
}

bool localidadVaEnLista(const Proyecto& proyecto) {
  const Value localidad = convierteAUnicode(proyecto.value(Proyecto::localidad));
  return localidad.isNull() || localidad == Value("") || estaLocalidadEnListaDeTarvo(proyecto);
}

void DatosAdministrativos::importarDeTarvo() {
  filas::leerTodoONada(*this, [this] {
    datosTarvo::Leidos leidos;
    datosTarvo::tomar(leidos, *this, filas::celdas(value(DatosAdministrativos::datosOriginalTarvo), kFila), kEdificio,
                      kFila);
    datosTarvo::poner(*this, leidos);
  });
}

Value DatosAdministrativos::exportarAAplicacionTarvo() const {
  const Proyecto& p = at(proyecto);
  core::List fila(kLongitudFila, Value::bytes(""));
  ubicacion(p, fila);
  datosTarvo::escribirEn(fila, *this, kEdificio);
  Value datos = Value::makeList(std::move(fila));
  // The client's and certifier's positions as their own exports write them.
  if (const DatosCliente* cliente = p.related(Proyecto::datosCliente)) datos = cliente->exportarAAplicacionTarvo(datos);
  if (const DatosCertificador* certificador = p.related(Proyecto::datosCertificador))
    datos = certificador->exportarAAplicacionTarvo(datos);
  return datos;
}

}  // namespace model
