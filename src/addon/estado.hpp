// The add-on's shared state: the supplier, the catalogue version and defaults, and the catalogue's
// lists, set at start-up and read by every screen.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "addon/informacion_serializada.hpp"
#include "addon/productos.hpp"
#include "addon/tipo_solucion.hpp"
#include "core/mensaje.hpp"
#include "core/value.hpp"
#include "orm/model.hpp"

namespace model {
class Proyecto;
class ConjuntoMedidaMejora;
enum class TipoPuenteTermico;
}  // namespace model

namespace addon {

class MedidaFabricante;
class ConjuntoComplemento;

// A host group the host's own rating refused (its rating failed on the group's file or data), with
// the host's reason.
struct GrupoQueTarvoNoCalifica {
  core::Value grupo;
  core::Mensaje motivo;
};

// A whole-building set the start-up rated again from its measures on the project: its name and
// where its renovated building was not the project with its measures (diferenciasConElProyecto),
// a line each.
struct ConjuntoRehecho {
  std::string nombre;
  std::vector<core::Mensaje> diferencias;
};

// One row of the catalogue's solution types: its display name in the catalogue language, its icon's
// file name and its type, the key by which the add-on names a kind of solution.
struct FilaTipoSolucion {
  std::string nombre;
  std::string icono;
  TipoSolucion tipo;
  friend bool operator==(const FilaTipoSolucion&, const FilaTipoSolucion&) = default;
};

// What an element held before a set's measure improved it, as deleting the measure gives it back:
// values by the element's member handle (an opaque element's `uConocida`, an opening's
// `GvidrioConocido`, `UvidrioConocido`, `UmarcoConocido`, `permeabilidad` and `porcMarco`; those
// the element holds) and, for an opaque element, each thermal bridge's linear transmittance
// (W/m·K) by the bridge's name and type (none for a stored type outside the set).
struct ValoresElemento {
  std::map<const orm::Handle*, double> valores{};
  std::map<std::string, std::map<std::optional<model::TipoPuenteTermico>, double>, std::less<>> puentes{};
  friend bool operator==(const ValoresElemento&, const ValoresElemento&) = default;
};
// A set's previous values, by the element of its project they are of (never by name: two elements
// may share one).
using ValoresConjunto = std::map<const orm::Model*, ValoresElemento>;

// Members hold the objects last stored in them; a reload replaces them with new ones.
struct EstadoComplemento {
  // --- the supplier, from the catalogue's supplier table ---
  std::string logo;
  std::string url_Web;  // the maker's web address
  std::string url_Web2;
  core::Value idProveedor;  // the supplier key, filter of every later catalogue read
  std::string url_Contacto1;
  std::string url_Contacto2;
  std::string url_Contacto3;
  std::string url_Contacto4;
  std::string url_1;  // brand web addresses
  std::string url_2;
  std::string url_3;
  std::string url_4;
  core::Value mostrarImagenAsistenciaTecnica;  // as read

  // --- the catalogue version and default economic values ---
  core::Value versionActual;
  // The ten default economic values, as read: eight prices (€/kWh), the yearly increase of the
  // energy price and the interest rate (%).
  std::vector<core::Value> datosEconomicosDefecto;

  // --- the catalogue's lists ---
  std::map<std::int64_t, FilaTipoSolucion> listadoTipoSoluciones;  // by the type's ID
  std::vector<IconoPtr> listadoIconos;
  std::vector<std::shared_ptr<Producto>> listadoProductos;
  std::vector<std::shared_ptr<ProductoPlaca>> listadoPlacas;
  std::vector<std::shared_ptr<ProductoAcabado>> listadoAcabados;
  std::vector<std::shared_ptr<PrecioSolucionAislamiento>> listadoPreciosSolucionesAislamiento;
  std::vector<std::shared_ptr<RelacionSolucionAislamientoPlacaAcabado>> listadoRelacionEnvolvente;
  std::vector<std::shared_ptr<CaracteristicasSeleccionVidrioResidencial>>
      listadoCaracteristicasSeleccionVidriosResidencial;
  std::vector<std::shared_ptr<CaracteristicasSeleccionVidrioTerciario>> listadoCaracteristicasSeleccionVidriosTerciario;
  std::vector<std::shared_ptr<ProductoVidrio>> listadoVidriosResidencial;
  std::vector<std::shared_ptr<ProductoVidrio>> listadoVidriosTerciario;
  std::vector<std::shared_ptr<ProductoVidrio>> listadoVidrios;  // the residential glasses first
  std::vector<std::shared_ptr<ProductoMarco>> listadoMarcos;
  std::vector<std::shared_ptr<PrecioSolucionHueco>> listadoPreciosSolucionesHuecos;
  std::vector<std::shared_ptr<CalidadHueco>> listadoCalidadHuecos;

  // --- the solution templates (records of the maker's measure classes, in sets of their own) ---
  // By type; a later solution of the same type replaces an earlier one.
  std::map<TipoSolucion, MedidaFabricante*> soluciones;        // insulation
  std::map<TipoSolucion, MedidaFabricante*> solucionesHuecos;  // windows
  // The records the loads made for the templates (their sets too) and not yet discarded: a whole
  // load discards those of the loads before it, which nothing then holds.
  std::vector<orm::Store::Held> registrosPlantillas;

  // --- set by the add-on's start-up and screens ---
  // The second, untouched import of the user's project, which the templates' sets belong to.
  model::Proyecto* proyectoAuxiliar = nullptr;
  // The host's rating object of the existing building (its `datosIniciales`).
  core::Value objDatosEdificioOriginal;
  // The set and the measure being edited.
  model::ConjuntoMedidaMejora* conjunto = nullptr;
  MedidaFabricante* medidaSeleccionada = nullptr;
  // Whether a measure is being added or edited (set as the step after step 0 opens).
  bool editando = false;
  // Their undo copies (the main window's OnCrearConjuntoCopia and OnCrearMMSeleccionadaCopia):
  // records outside every registry, which the screens restore from when the user discards edits.
  model::ConjuntoMedidaMejora* conjuntoCopia = nullptr;
  MedidaFabricante* medidaSeleccionadaCopia = nullptr;
  // The records each copy is made of (the copy and the records it reached), until a later copy, or
  // none, replaces it: the replaced copy is then discarded, unless the state holds it as a live
  // record (ui/logica/copias.hpp), so that the store stays flat however often edits are opened.
  std::vector<orm::Store::Held> registrosConjuntoCopia;
  std::vector<orm::Store::Held> registrosMedidaSeleccionadaCopia;
  // The host project's ten economic values (as its economic panel gives them) and what that panel
  // returns (its element 2 holds the host's cost rows).
  std::vector<core::Value> datosEconomicosPreciosEnergia;
  core::Value listadoConjuntosMMCostesTarvo;

  // --- the add-on's projects and sets, set by the start-up ---
  // The project the user works on (an add-on project, see proyecto_complemento.hpp); the auxiliary
  // project above is its untouched twin.
  model::Proyecto* proyecto = nullptr;
  // The path of the host's project file as the last import read it ("" before any).
  std::string filename;
  // The host's measure groups as its main window holds them (the same list object).
  core::Value listadoConjuntosMMTarvo;
  // Whether every host measure group was a valid case at the last check.
  bool conjuntosValidos = false;
  // The host's groups the host could not rate at the last start-up, in their order (held by
  // identity): the rebuild keeps each as it stands and names it with the host's reason.
  std::vector<GrupoQueTarvoNoCalifica> gruposQueTarvoNoCalifica;
  // The stored record of the sets as the start-up read it (empty before and when there is none).
  InformacionSerializada listadoConjuntosDiccInformacionExtra;
  // The add-on's sets as the host last received them (the start-up's rebuild, or the last hand-back):
  // written as the stored record would hold them (none when a set could not be written), and the
  // host's groups then (their items, held by identity); none before.
  struct ConjuntosDevueltos {
    std::optional<std::string> registro;
    core::Value grupos;
    // Each set as the host received it: what the set was (its name, its entry of the record and its
    // measures' cost rows, its host group; null when it could not be written), and what the host
    // holds of it, its group and its cost rows, which the next hand-back gives the host again while
    // the set is what it was. The set is held by identity, as the record store holds it (a set
    // deleted since is no set of the list, whatever record takes its place), and never dereferenced.
    struct Conjunto {
      orm::Store::Held conjunto{};
      core::Value huella;
      core::Value grupo;
      core::Value filas;
    };
    std::vector<Conjunto> conjuntos;
    // The stored record as the host holds it, each entry with its text.
    InformacionSerializada entradas;
    // The host names of the groups kept as the host gave them (Proyecto::nombresGruposSinLeer): one the
    // user deleted since is a change the host must receive.
    std::vector<std::string> conservados{};
  };
  std::optional<ConjuntosDevueltos> conjuntosDevueltos;
  // The sets the last hand-back set aside, each with why and what the host keeps of it, for the user's
  // language (exportarAInterfazTarvo, devolucion.hpp); none once a hand-back gave them all.
  std::vector<core::Mensaje> conjuntosNoDevueltos;
  // The add-on's measure sets (records of its own set class, conjuntos_complemento.hpp), in the
  // user's order.
  std::vector<ConjuntoComplemento*> listadoConjuntosMM;
  // Why the last rebuild kept sets as they stand, a line each (ConjuntosReconstruidos::
  // entradasRechazadas), for the user's language: the start-up tells the user.
  std::vector<core::Mensaje> conjuntosRechazados;
  // The sets the last rebuild rated again because their renovated building was not the project
  // with their measures (ConjuntosReconstruidos::conjuntosRehechos): the start-up tells the user
  // (avisoNoCoincideConElProyecto).
  std::vector<ConjuntoRehecho> conjuntosRehechos;
  // The stored record's entries no host group claimed at the last rebuild: every hand-back keeps
  // them in the record as they were read.
  std::vector<std::string> entradasSinConjunto;
  // The elements of the measure being edited by kind.
  std::map<TipoElemento, std::vector<orm::Model*>> listadoElementos;
  // The elements' previous values by set, the set held by identity (sets are renamed); written by a
  // set's save, read when one of its measures is deleted. A key is never dereferenced.
  std::map<const model::ConjuntoMedidaMejora*, ValoresConjunto> valoresAnteriores;
  // The measures' own copies of their products, of every kind: the insulation products (so that a
  // thickness is the measure's alone) and the frames the glazing panel picks. A measure holds its
  // product by identity; the state keeps the copy alive.
  std::vector<std::shared_ptr<ProductoComun>> productosPropiosMedidas;
};

// The add-on's state. The add-on sets it once at start-up (test fixtures for each test); using it
// when none is set is a core::InternalError.
EstadoComplemento& estado();
// The state set, null when none is.
EstadoComplemento* estadoFijado();
// Sets the state (null for none) and returns the one it replaces. The state is not owned.
EstadoComplemento* setEstado(EstadoComplemento* e);

// Makes `e` the state for the guard's life and then puts the previous one back.
class EstadoInstalado {
 public:
  explicit EstadoInstalado(EstadoComplemento& e) : anterior_(setEstado(&e)) {}
  ~EstadoInstalado() { setEstado(anterior_); }
  EstadoInstalado(const EstadoInstalado&) = delete;
  EstadoInstalado& operator=(const EstadoInstalado&) = delete;

 private:
  EstadoComplemento* anterior_;
};

}  // namespace addon
