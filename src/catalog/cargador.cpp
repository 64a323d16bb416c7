// The catalogue loader: every reader in its fixed order, each result stored in the state at once.
#include <algorithm>

#include "addon/estado.hpp"
#include "catalog/lector.hpp"
#include "orm/model.hpp"

namespace catalog {
namespace {

// Reads a list of templates, noting the records it makes in the state; those of a read that fails
// are discarded at once, as nothing holds them.
template <class Leer>
auto conPlantillas(addon::EstadoComplemento& e, Leer leer) {
  const orm::Store::Mark antes = orm::Store::instance().mark();
  try {
    auto leidas = leer();
    for (const orm::Store::Held& h : orm::Store::instance().madeSince(antes)) e.registrosPlantillas.push_back(h);
    return leidas;
  } catch (...) {
    orm::discard(orm::Store::instance().madeSince(antes));
    throw;
  }
}

}  // namespace

void LectorCatalogo::getInformacionBD() {
  // One connection for the whole load: the file is opened and its schema read once, not per query.
  ConexionCatalogo conexion(base_, unaLectura_);
  TextosRecortados recortados;
  TextosRecortados* anteriores = recortados_;
  ConexionCatalogo* conexionAnterior = conexion_;
  recortados_ = &recortados;
  conexion_ = &conexion;
  struct AlSalir {
    LectorCatalogo& lector;
    TextosRecortados* anteriores;
    ConexionCatalogo* conexionAnterior;
    TextosRecortados& recortados;
    ~AlSalir() {
      lector.recortados_ = anteriores;
      lector.conexion_ = conexionAnterior;
      recortados.registrar();
    }
  } alSalir{*this, anteriores, conexionAnterior, recortados};

  addon::EstadoComplemento& e = addon::estado();
  catalogreaderProveedor();                                                      // 1
  e.datosEconomicosDefecto = catalogreaderPreciosEnergia();                      // 2
  e.versionActual = catalogreaderVersionActual();                                // 3
  e.listadoIconos = catalogreaderIconos();                                       // 4
  e.listadoTipoSoluciones = catalogreaderTipoSolucion();                         // 5
  const std::size_t plantillasAnteriores = e.registrosPlantillas.size();
  e.soluciones = conPlantillas(e, [&] { return catalogreaderSolucionesAislamiento(); });  // 6
  e.listadoProductos = catalogreaderAislamientos();                              // 7
  e.listadoPlacas = catalogreaderPlacas();                                       // 8
  e.listadoAcabados = catalogreaderAcabados();                                   // 9
  e.listadoPreciosSolucionesAislamiento = leerPreciosSolucionEnvolvente();       // 10
  // 11: a combination's solution is the insulation template of the row's solution ID.
  e.listadoRelacionEnvolvente = catalogreaderRelacionSolucionAislamientoPlacaAcabado(
      [&e](const core::Value& idSolucion) -> core::Value {
        for (const auto& par : e.soluciones) {
          if (par.second && core::Value(par.second->id()) == idSolucion) return core::Value(par.second);
        }
        return core::Value();
      });
  e.listadoCaracteristicasSeleccionVidriosResidencial = catalogreaderCaracteristicasSeleccionVidriosResidencial();  // 12
  e.listadoCaracteristicasSeleccionVidriosTerciario = catalogreaderCaracteristicasSeleccionVidriosTerciario();  // 13
  {
    // The glass rows of both programs, read once.
    const std::vector<FilaCatalogo> filasVidrios = filasProveedorOrdenadas("Norvane_Vidrio");
    e.listadoVidriosResidencial = vidriosDe(filasVidrios, "Residencial");  // 14
    e.listadoVidriosTerciario = vidriosDe(filasVidrios, "Terciario", &e.listadoVidriosResidencial);  // 15
  }
  std::vector<std::shared_ptr<addon::ProductoVidrio>> vidrios = e.listadoVidriosResidencial;  // 16
  vidrios.insert(vidrios.end(), e.listadoVidriosTerciario.begin(), e.listadoVidriosTerciario.end());
  e.listadoVidrios = std::move(vidrios);
  e.listadoMarcos = catalogreaderMarcos();                                        // 17
  e.listadoPreciosSolucionesHuecos = leerPreciosSolucionHueco();                  // 18
  e.solucionesHuecos = conPlantillas(e, [&] { return catalogreaderSolucionesHuecos(); });  // 19
  e.listadoCalidadHuecos = catalogreaderCalidadHuecos();                          // 20
  // The earlier loads' templates: the combinations and the state now hold this load's.
  orm::discard(std::span(e.registrosPlantillas).first(plantillasAnteriores));
  e.registrosPlantillas.erase(e.registrosPlantillas.begin(),
                              e.registrosPlantillas.begin() + static_cast<std::ptrdiff_t>(plantillasAnteriores));
}

}  // namespace catalog
