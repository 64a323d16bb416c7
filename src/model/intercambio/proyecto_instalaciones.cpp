// The project's installation records from its host installation lists: one record per host row, of
// the class the row's list and cells stand for, made and filled in the host's order.
#include <array>
#include <string>

#include "core/errors.hpp"
#include "importacion_tarvo.hpp"
#include "model/instalaciones/clases_filas_tarvo.hpp"
#include "model/instalaciones/instalaciones.hpp"
#include "model/proyecto/proyecto.hpp"
#include "model/proyecto/tarvo.hpp"

namespace model {
namespace {

using clasesFila::kListasInstalaciones;
using clasesFila::ListaInstalaciones;

// The name of a host row as the messages give it: its first cell, decoded from the host's code page.
std::string nombreDeFila(const Value& fila) {
  if ((!fila.isList() && !fila.isTuple()) || fila.items().empty()) return {};
  const Value& nombre = fila.items()[0];
  return nombre.isText() || nombre.isBytes() ? core::hostText(nombre) : core::toText(nombre);
}

// The error of a row passed on with the row in front: its list, its position in it and its name;
// the error keeps its kind.
[[noreturn]] void fallaLaFila(const core::Error& e, std::string_view lista, std::size_t posicion, const Value& fila) {
  const std::string m = "Instalaciones de Tarvo, lista de " + std::string(lista) + ", posición " +
                        std::to_string(posicion) + " («" + nombreDeFila(fila) + "»): " + e.what();
  switch (e.kind()) {
    case core::ErrorKind::UserData:
      throw core::UserDataError(m);
    case core::ErrorKind::File:
      throw core::FileError(m);
    case core::ErrorKind::Io:
      throw core::IoError(m);
    case core::ErrorKind::Network:
      throw core::NetworkError(m);
    case core::ErrorKind::Internal:
      break;
  }
  throw core::InternalError(m);
}

// The rows of one of the host's lists; anything but a list is the host file at fault.
const core::List& filasDeLista(const Value& lista, std::string_view nombre) {
  if (!lista.isList() && !lista.isTuple())
    throw core::FileError(
        "La lista de " + std::string(nombre) + " de las instalaciones del proyecto de Tarvo no es una lista",
        std::string(Tarvo::datosInstalaciones.name()));
  return lista.items();
}

// The import frame of a host installation row: the record of the row's class made without values,
// a generator given the services of its list, linked to the project, then filled from the row
// through its family's interface, its name decoded from the host's code page. A row no class reads is
// the host file at fault.
void importarFila(Proyecto& proyecto, const ListaInstalaciones& lista, std::size_t posicion, const Value& fila,
                  const ServiciosCubiertos* servicios) {
  try {
    const orm::ClassInfo* clase = lista.clase(fila);
    if (!clase) throw core::FileError("ninguna clase de instalación lee la fila");
    orm::Model* registro = clase->construct();
    if (servicios) {
      auto* generador = orm::as<EquipoGeneracion>(registro);
      if (!generador)
        throw core::InternalError("La clase " + clase->name() + " de un generador no es un EquipoGeneracion");
      generador->set(EquipoGeneracion::servicioACS, servicios->acs);
      generador->set(EquipoGeneracion::servicioCal, servicios->cal);
      generador->set(EquipoGeneracion::servicioRef, servicios->ref);
    }
    auto* instalacion = orm::as<Instalacion>(registro);
    if (!instalacion) throw core::InternalError("La clase " + clase->name() + " no es una Instalacion");
    instalacion->set(Instalacion::proyecto, &proyecto);
    lista.importar(*registro, fila);
    importacion::PasoTarvo::decodificaNombre(*instalacion);
  } catch (const core::Error& e) {
    fallaLaFila(e, lista.nombre, posicion, fila);
  }
}

void importarLista(Proyecto& proyecto, const ListaInstalaciones& lista, const core::List& filas,
                   const ServiciosCubiertos* servicios) {
  for (std::size_t k = 0; k < filas.size(); ++k) importarFila(proyecto, lista, k, filas[k], servicios);
}

// The generator list that stands for these services (the lists' own, for a call that names them);
// the first one, under a plain name, for any other.
const ListaInstalaciones& listaDeGeneradores(const ServiciosCubiertos& servicios) {
  for (std::size_t g = 0; g < 6; ++g)
    if (kListasInstalaciones[g].servicios == servicios) return kListasInstalaciones[g];
  static const ListaInstalaciones generadores{
      "generadores", kListasInstalaciones[0].clase, kListasInstalaciones[0].importar, {}};
  return generadores;
}

}  // namespace

void Proyecto::importarDeTarvoInstalaciones() {
  // The twelve lists are all read before any record is made.
  const Value datos = tarvo().miembro(Tarvo::datosInstalaciones);
  if (!datos.isList() && !datos.isTuple())
    throw core::FileError("Las instalaciones del proyecto de Tarvo no son una lista",
                          std::string(Tarvo::datosInstalaciones.name()));
  if (datos.items().size() < kListasInstalaciones.size())
    throw core::FileError("Las instalaciones del proyecto de Tarvo tienen " + std::to_string(datos.items().size()) +
                              " listas de las " + std::to_string(kListasInstalaciones.size()) + " que deben tener",
                          std::string(Tarvo::datosInstalaciones.name()));
  std::array<const core::List*, clasesFila::kNumeroListasInstalaciones> filas{};
  for (std::size_t g = 0; g < filas.size(); ++g)
    filas[g] = &filasDeLista(datos.items()[g], kListasInstalaciones[g].nombre);
  orm::allOrNothing(*this, [&] {
    for (std::size_t g = 0; g < 6; ++g) {
      const ServiciosCubiertos& s = kListasInstalaciones[g].servicios;
      importarDeTarvoInstalacionesSegunServicioCubierto(datos.items()[g], s.acs, s.cal, s.ref);
    }
    for (std::size_t g = 6; g < filas.size(); ++g) importarLista(*this, kListasInstalaciones[g], *filas[g], nullptr);
  });
}

void Proyecto::importarDeTarvoInstalacionesSegunServicioCubierto(const Value& listadoInstalacionesTarvo,
                                                                 bool servicioACS, bool servicioCal, bool servicioRef) {
  const ServiciosCubiertos servicios{.acs = servicioACS, .cal = servicioCal, .ref = servicioRef};
  const ListaInstalaciones& lista = listaDeGeneradores(servicios);
  const core::List& filas = filasDeLista(listadoInstalacionesTarvo, lista.nombre);
  orm::allOrNothing(*this, [&] { importarLista(*this, lista, filas, &servicios); });
}

}  // namespace model
