// The project's installation records from its host installation lists: one record per host row, of
// the class the row's list and cells stand for, made and filled in the host's order.
#include <array>
#include <optional>
#include <string>
#include <vector>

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
Origen origenMedida(const MedidaMejoraInstalaciones& medida) {
  std::string deQuien = "de la medida «" + core::hostText(medida.value(MedidaMejora::nombre)) + "»";
  if (const ConjuntoMedidaMejora* conjunto = medida.parent(MedidaMejora::conjunto))
    deQuien +=
        " del conjunto de medidas de mejora «" + core::hostText(conjunto->value(ConjuntoMedidaMejora::nombre)) + "»";
  return {deQuien + " de Tarvo", "mejoras"};
}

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
// (or too short for the cells that choose its class) is the host file at fault, and the message
// names the list and the row.
void importarFila(importacion::PasoTarvo& paso, const ListaInstalaciones& lista, std::size_t posicion,
                  const Value& fila, const ServiciosCubiertos* servicios, const Origen& origen) {
  const importacion::Entrada entrada{kInstalacion, posicion, nombreDeFila(fila), lista.nombre, origen.deQuien};
  const orm::ClassInfo* clase = nullptr;
  std::optional<std::string> sinClase;
  try {
    clase = lista.clase(fila);
    if (!clase && lista.sinClase) sinClase = lista.sinClase(fila);
  } catch (const core::Error& e) {
    importacion::relanza(e, entrada);
  }
  if (!clase) throw core::FileError(sinClase.value_or("Ninguna clase de instalación lee la fila"), entrada.donde());
  paso.importa<Instalacion>(*clase, entrada, [&](Instalacion& registro) {
    if (servicios) registro.fijaServiciosCubiertos(*servicios);
    registro.importarDeTarvo(fila);
  });
}

void importarLista(importacion::PasoTarvo& paso, const ListaInstalaciones& lista, const core::List& filas,
                   const ServiciosCubiertos* servicios, const Origen& origen) {
  for (std::size_t k = 0; k < filas.size(); ++k) importarFila(paso, lista, k, filas[k], servicios, origen);
}

// The generator list that stands for these services (the lists' own, for a call that names them);
// the first one, under a plain name, for any other.
const ListaInstalaciones& listaDeGeneradores(const ServiciosCubiertos& servicios) {
  for (std::size_t g = 0; g < 6; ++g)
    if (kListasInstalaciones[g].servicios == servicios) return kListasInstalaciones[g];
  static const ListaInstalaciones generadores{
      "generadores", kListasInstalaciones[0].clase, {}, kListasInstalaciones[0].sinClase};
  return generadores;
}

// The rows of the host installation arrays, twelve lists, each checked before any record is made.
using Listas = std::array<const core::List*, clasesFila::kNumeroListasInstalaciones>;
Listas listasDe(const Value& datos, const Origen& origen) {
  if (!datos.isList() && !datos.isTuple())
    throw core::FileError("Las instalaciones " + origen.deQuien + " no son una lista", origen.donde);
  if (datos.items().size() < kListasInstalaciones.size())
    throw core::FileError("Las instalaciones " + origen.deQuien + " tienen " + std::to_string(datos.items().size()) +
                              " listas de las " + std::to_string(kListasInstalaciones.size()) + " que deben tener",
                          origen.donde);
  Listas filas{};
  for (std::size_t g = 0; g < filas.size(); ++g)
    filas[g] = &filasDeLista(datos.items()[g], kListasInstalaciones[g].nombre, origen);
  return filas;
}

// The host installation arrays, twelve lists, each made into records in the step; the lists are
// all read before any record is made.
void importarArrays(importacion::PasoTarvo& paso, const Value& datos, const Origen& origen) {
  const Listas filas = listasDe(datos, origen);
  paso.todoONada([&] {
    for (std::size_t g = 0; g < 6; ++g)
      importarLista(paso, kListasInstalaciones[g], *filas[g], &kListasInstalaciones[g].servicios, origen);
    for (std::size_t g = 6; g < filas.size(); ++g)
      importarLista(paso, kListasInstalaciones[g], *filas[g], nullptr, origen);
  });
}

// The generators of one host list made into records in the step, all-or-nothing.
void importarGeneradores(importacion::PasoTarvo& paso, const Value& listadoInstalacionesTarvo,
                         const ServiciosCubiertos& servicios, const Origen& origen) {
  const ListaInstalaciones& lista = listaDeGeneradores(servicios);
  const core::List& filas = filasDeLista(listadoInstalacionesTarvo, lista.nombre, origen);
  paso.todoONada([&] { importarLista(paso, lista, filas, &servicios, origen); });
}

// The measure's host arrays: item 1 of its host record (its set's installations entry).
Value arraysDeLaMedida(const MedidaMejoraInstalaciones& medida, const Origen& origen) {
  const Value entrada = medida.value(MedidaMejora::datosOriginalTarvo);
  if ((!entrada.isList() && !entrada.isTuple()) || entrada.items().size() < 2)
    throw core::FileError("La entrada de instalaciones " + origen.deQuien + " no tiene sus instalaciones",
                          origen.donde);
  return entrada.items()[1];
}

// The project of the measure's set, in which its records find their zones.
Proyecto& proyectoDeLaMedida(const MedidaMejoraInstalaciones& medida) {
  return medida.at(MedidaMejora::conjunto).at(ConjuntoMedidaMejora::proyecto);
}

}  // namespace

void Proyecto::importarDeTarvoInstalaciones() {
  importacion::PasoTarvo paso(*this);
  importarArrays(paso, tarvo().miembro(Tarvo::datosInstalaciones), origenProyecto());
}

void Proyecto::importarDeTarvoInstalacionesSegunServicioCubierto(const Value& listadoInstalacionesTarvo,
                                                                 bool servicioACS, bool servicioCal, bool servicioRef) {
  importacion::PasoTarvo paso(*this);
  importarGeneradores(paso, listadoInstalacionesTarvo, {.acs = servicioACS, .cal = servicioCal, .ref = servicioRef},
                      origenProyecto());
}

void MedidaMejoraInstalaciones::importarDeTarvoInstalaciones() {
  Proyecto& proyecto = proyectoDeLaMedida(*this);
  const Origen origen = origenMedida(*this);
  const Value arrays = arraysDeLaMedida(*this, origen);
  importacion::PasoTarvo paso(proyecto, *this, Instalacion::medida);
  importarArrays(paso, arrays, origen);
}

void MedidaMejoraInstalaciones::importarDeTarvoInstalacionesSegunServicioCubierto(
    const Value& listadoInstalacionesTarvo, bool servicioACS, bool servicioCal, bool servicioRef) {
  Proyecto& proyecto = proyectoDeLaMedida(*this);
  importacion::PasoTarvo paso(proyecto, *this, Instalacion::medida);
  importarGeneradores(paso, listadoInstalacionesTarvo, {.acs = servicioACS, .cal = servicioCal, .ref = servicioRef},
                      origenMedida(*this));
}

Value MedidaMejoraInstalaciones::exportarAAplicacionTarvo() const {
  return Value::makeList({Value::bytes(""), instalacionesAuxiliar().getArrayAplicacionTarvoInstalaciones(), true});
}

void MedidaMejoraInstalaciones::exportarComoCasoBase(Proyecto& proyecto) const {
  // The measure's lists are checked, then copied: the project never shares them with the measure.
  const Origen origen = origenMedida(*this);
  const Value arrays = arraysDeLaMedida(*this, origen);
  listasDe(arrays, origen);
  const Value copia = core::deepCopy(arrays);
  Tarvo& tarvo = proyecto.tarvo();
  const Value anteriores = tarvo.miembro(Tarvo::datosInstalaciones);
  const std::vector<Instalacion*> propias = proyecto.related(Proyecto::instalaciones);
  // The project's import is all-or-nothing; its host arrays go back with it when it fails.
  tarvo.set(Tarvo::datosInstalaciones, copia);
  try {
    proyecto.importarDeTarvoInstalaciones();
  } catch (...) {
    tarvo.set(Tarvo::datosInstalaciones, anteriores);
    throw;
  }
  // Only once the new records are whole do the old ones go, last first, each generator's tank
  // (which a deletion does not follow) before it.
  for (auto i = propias.rbegin(); i != propias.rend(); ++i) {
    if (DepositoAcumulacion* deposito = (*i)->deposito()) deposito->delete_();
    (*i)->delete_();
  }
}

}  // namespace model
