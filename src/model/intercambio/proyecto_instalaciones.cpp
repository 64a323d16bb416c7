// The project's installation records from its host installation lists: one record per host row, of
// the class the row's list and cells stand for, made and filled in the host's order.
#include <array>
#include <string>

#include "core/encoding.hpp"
#include "core/errors.hpp"
#include "importacion_tarvo.hpp"
#include "model/instalaciones/clases_filas_tarvo.hpp"
#include "model/instalaciones/instalaciones.hpp"
#include "model/proyecto/medidas.hpp"
#include "model/proyecto/proyecto.hpp"
#include "model/proyecto/tarvo.hpp"

namespace model {
namespace {

using clasesFila::kListasInstalaciones;
using clasesFila::ListaInstalaciones;

constexpr std::string_view kInstalacion = "instalación";

// The name of a host row: its first cell, as the host gives it.
Value nombreDeFila(const Value& fila) {
  if ((!fila.isList() && !fila.isTuple()) || fila.items().empty()) return Value();
  return fila.items()[0];
}

// Whose host installation arrays are read, for the messages: "del proyecto de Tarvo" and the
// project's member, or a measure's.
struct Origen {
  std::string deQuien;
  std::string donde;
};
Origen origenProyecto() { return {"del proyecto de Tarvo", std::string(Tarvo::datosInstalaciones.name())}; }

// The rows of one of the host's lists; anything but a list is the host file at fault.
const core::List& filasDeLista(const Value& lista, std::string_view nombre, const Origen& origen) {
  if (!lista.isList() && !lista.isTuple())
    throw core::FileError(
        "La lista de " + std::string(nombre) + " de las instalaciones " + origen.deQuien + " no es una lista",
        origen.donde);
  return lista.items();
}

// A host installation row through the import frame: the record of the row's class, a generator given
// the services of its list, filled from the row through its family's interface. A row no class reads
// is the host file at fault.
void importarFila(importacion::PasoTarvo& paso, const ListaInstalaciones& lista, std::size_t posicion,
                  const Value& fila, const ServiciosCubiertos* servicios) {
  const importacion::Entrada entrada{kInstalacion, posicion, nombreDeFila(fila), lista.nombre};
  const orm::ClassInfo* clase = lista.clase(fila);
  if (!clase) throw core::FileError("Ninguna clase de instalación lee la fila", entrada.donde());
  paso.importa<Instalacion>(*clase, entrada, [&](Instalacion& registro) {
    if (servicios) {
      auto* generador = orm::as<EquipoGeneracion>(&registro);
      if (!generador)
        throw core::InternalError("importarFila: la clase " + clase->name() + " de un generador no es un EquipoGeneracion");
      generador->set(EquipoGeneracion::servicioACS, servicios->acs);
      generador->set(EquipoGeneracion::servicioCal, servicios->cal);
      generador->set(EquipoGeneracion::servicioRef, servicios->ref);
    }
    lista.importar(registro, fila);
  });
}

void importarLista(importacion::PasoTarvo& paso, const ListaInstalaciones& lista, const core::List& filas,
                   const ServiciosCubiertos* servicios) {
  for (std::size_t k = 0; k < filas.size(); ++k) importarFila(paso, lista, k, filas[k], servicios);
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

// The host installation arrays, twelve lists, each made into records in the step; the lists are
// all read before any record is made.
void importarArrays(importacion::PasoTarvo& paso, const Value& datos, const Origen& origen) {
  if (!datos.isList() && !datos.isTuple())
    throw core::FileError("Las instalaciones " + origen.deQuien + " no son una lista", origen.donde);
  if (datos.items().size() < kListasInstalaciones.size())
    throw core::FileError("Las instalaciones " + origen.deQuien + " tienen " + std::to_string(datos.items().size()) +
                              " listas de las " + std::to_string(kListasInstalaciones.size()) + " que deben tener",
                          origen.donde);
  std::array<const core::List*, clasesFila::kNumeroListasInstalaciones> filas{};
  for (std::size_t g = 0; g < filas.size(); ++g)
    filas[g] = &filasDeLista(datos.items()[g], kListasInstalaciones[g].nombre, origen);
  paso.todoONada([&] {
    for (std::size_t g = 0; g < 6; ++g)
      importarLista(paso, kListasInstalaciones[g], *filas[g], &kListasInstalaciones[g].servicios);
    for (std::size_t g = 6; g < filas.size(); ++g) importarLista(paso, kListasInstalaciones[g], *filas[g], nullptr);
  });
}

}  // namespace

void Proyecto::importarDeTarvoInstalaciones() {
  importacion::PasoTarvo paso(*this);
  importarArrays(paso, tarvo().miembro(Tarvo::datosInstalaciones), origenProyecto());
}

void MedidaMejoraInstalaciones::importarDeTarvoInstalaciones() {
  const ConjuntoMedidaMejora& conjunto = at(MedidaMejora::conjunto);
  Proyecto& proyecto = conjunto.at(ConjuntoMedidaMejora::proyecto);
  const Origen origen{"de la medida «" + core::hostText(value(MedidaMejora::nombre)) +
                          "» del conjunto de medidas de mejora «" +
                          core::hostText(conjunto.value(ConjuntoMedidaMejora::nombre)) + "» de Tarvo",
                      "mejoras"};
  // The measure's host record is its set's installations entry: the arrays are its item 1.
  const Value entrada = value(MedidaMejora::datosOriginalTarvo);
  if ((!entrada.isList() && !entrada.isTuple()) || entrada.items().size() < 2)
    throw core::FileError("La entrada de instalaciones " + origen.deQuien + " no tiene sus instalaciones",
                          origen.donde);
  importacion::PasoTarvo paso(proyecto, *this, Instalacion::medida);
  importarArrays(paso, entrada.items()[1], origen);
}

Value MedidaMejoraInstalaciones::exportarAAplicacionTarvo() const {
  return Value::makeList({Value::bytes(""), instalacionesAuxiliar().getArrayAplicacionTarvoInstalaciones(), true});
}

void Proyecto::importarDeTarvoInstalacionesSegunServicioCubierto(const Value& listadoInstalacionesTarvo,
                                                                 bool servicioACS, bool servicioCal, bool servicioRef) {
  const ServiciosCubiertos servicios{.acs = servicioACS, .cal = servicioCal, .ref = servicioRef};
  const ListaInstalaciones& lista = listaDeGeneradores(servicios);
  const core::List& filas = filasDeLista(listadoInstalacionesTarvo, lista.nombre, origenProyecto());
  importacion::PasoTarvo paso(*this);
  paso.todoONada([&] { importarLista(paso, lista, filas, &servicios); });
}

}  // namespace model
