// The bundled data read for showing: the construction library's walls with the U their layers give,
// the schedule data file's sizes, and the maker's catalogue as the add-on reads it.
#include "resultados/catalogo.hpp"

#include <algorithm>

#include "addon/estado.hpp"
#include "addon/medidas_fabricante.hpp"
#include "addon/utilidades.hpp"
#include "catalog/bbdd.hpp"
#include "catalog/lector.hpp"
#include "catalog/seleccion.hpp"
#include "core/cerrojo.hpp"
#include "hostlib/schedules.hpp"
#include "model/construcciones/biblioteca.hpp"
#include "model/construcciones/sistema_constructivo.hpp"
#include "model/proyecto/medidas.hpp"
#include "model/proyecto/proyecto.hpp"
#include "tarvo/host.hpp"

namespace resultados {

using core::Value;

// Loads the tables and joins them by name: a layer row names its wall and its material. For each
// wall a construction system is built from the matching materials and asked for its U, to set
// beside the value the library states.
BibliotecaConstruccion bibliotecaConstruccion(const std::filesystem::path& baseDatos) {
  // The paths must be set before the loads below, which take no path of their own.
  for (const orm::ClassInfo* cls : {&orm::info<model::GrupoMaterial>(), &orm::info<model::Material>(),
                                    &orm::info<model::CerramientoBD>(), &orm::info<model::Compone>()})
    cls->assignSetting(orm::setting::rutaBaseDatos, baseDatos.string());
  model::cargaTablaDesdeBBDD<model::Material>();
  model::cargaTablaDesdeBBDD<model::CerramientoBD>();
  model::cargaTablaDesdeBBDD<model::Compone>();
  const auto materiales = orm::objects<model::Material>().all();
  const auto muros = orm::objects<model::CerramientoBD>().all();
  const auto capas = orm::objects<model::Compone>().all();
  BibliotecaConstruccion b;
  b.materiales = materiales->size();
  for (const orm::Model* muro : *muros) {
    // Its layers in their order, each the library material of that name.
    std::vector<const orm::Model*> filas;
    // Every layer row is scanned for every wall, so the cost grows with walls times rows.
    for (const orm::Model* capa : *capas)
      if (capa->value(model::Compone::name_cerr) == muro->value(model::CerramientoBD::nombre)) filas.push_back(capa);
    // The rows come in table order, and the system takes its layers in the order they are added,
    // so they are sorted first. Rows with an equal `orden` end up in no defined order.
    std::sort(filas.begin(), filas.end(), [](const orm::Model* a, const orm::Model* c) {
      return a->at(model::Compone::orden) < c->at(model::Compone::orden);
    });
    auto* sistema = orm::make<model::SistemaConstructivo>();
    for (const orm::Model* fila : filas) {
      for (orm::Model* material : *materiales) {
        // The first material of that name is used and the search stops there. A row whose name
        // matches no material adds no layer to the system.
        if (material->value(model::Material::nombre) != fila->value(model::Compone::name_mat)) continue;
        sistema->incorporaMaterial(material);
        // The size after adding is the new layer's position counted from one, so the third
        // material gives 3 and its thickness goes in the field at index 2. This relies on the
        // material having just been added at the end.
        const std::size_t capa = sistema->materiales().list().size();
        sistema->set(*model::SistemaConstructivo::espesoresMaterial.at(capa - 1), fila->value(model::Compone::espesor));
        break;
      }
    }
    // `capas` counts the wall's layer rows, and `Ucapas` starts empty and stays so without any.
    // Otherwise the system's U is turned into a resistance, the surfaces are added and the sum is
    // inverted: a U of 0.5 gives 1 / (2 + 0.17), about 0.46.
    MuroBiblioteca m{muro->value(model::CerramientoBD::nombre), muro->value(model::CerramientoBD::transmitanciaTermica),
                     filas.size(), std::nullopt};
    // The library states U with both surface resistances (0.17 m²K/W in all).
    if (!filas.empty()) m.Ucapas = 1.0 / (1.0 / sistema->U() + 0.17);
    b.muros.push_back(std::move(m));
  }
  return b;
}

DatosCalendarios datosCalendarios() {
  const hostlib::schedules::Datos& d = hostlib::schedules::datos();
  // Counts the entries of a dict or the items of a list or tuple; a value of another kind counts
  // as zero instead of failing.
  const auto tamano = [](const Value& v) {
    return v.isDict() ? v.dict().size() : v.isList() || v.isTuple() ? v.items().size() : std::size_t{0};
  };
  return {tamano(d.calendarios), tamano(d.periodosAnuales), tamano(d.periodosDiarios)};
}

// Each table is read on its own, so one that fails keeps its error text and the rest are still
// counted.
ContenidoCatalogo contenidoCatalogo(const catalog::BaseCatalogo& base) {
  // Under the documents folder's lock: an update another run has under way is waited for, and what
  // it leaves is read.
  const core::CerrojoDeCarpeta cerrojo(base.DirectorioBD());
  ContenidoCatalogo c;
  for (std::string_view tabla : catalog::kTablasCatalogo) {
    // `filas` starts without a value so that a table that cannot be read differs from one that is
    // empty, which gives 0.
    TablaCatalogo t{std::string(tabla), std::nullopt, {}};
    try {
      t.filas = base.consultaDatosTabla({.nombreTabla = std::string(tabla)}).size();
    } catch (const std::exception& e) {
      t.error = e.what();
    }
    c.tablas.push_back(std::move(t));
  }
  // A catalogue without its version table has no version to show.
  try {
    for (const auto& fila : base.consultaDatosTabla({.nombreTabla = "Norvane_VersionActual"}))
      c.versiones.push_back(fila.at("version"));
  } catch (const std::exception&) {
  }
  // Versions gathered before a failure in the loop above are kept, since the handler discards
  // nothing.
  return c;
}

// --- the maker's catalogue ---

struct LecturaCatalogo::Estado {
  // The project is loaded and set as the state's auxiliary project before the reader is created,
  // so the reader starts with both in place.
  Estado(const catalog::BaseCatalogo& base, const std::filesystem::path& casa) : base(base) {
    proyecto = orm::make<model::Proyecto>();
    proyecto->importarDeArchivoTarvo(casa);
    estado.proyectoAuxiliar = proyecto;
    lector.emplace(base, tarvo::host().idioma());
  }
  catalog::BaseCatalogo base;
  addon::EstadoComplemento estado;
  // Built from `estado`, so it must stay declared after it: members are constructed in this order
  // and destroyed in the reverse one, which ends the installation before the state goes.
  addon::EstadoInstalado instalado{estado};
  model::Proyecto* proyecto = nullptr;
  // Optional because it is created in the constructor's body, after the project has been loaded,
  // and not with the other members.
  std::optional<catalog::LectorCatalogo> lector;
  // Owns the window solution copies that the state's selected measure and set point into, so it
  // has to outlive their use and cannot be a local of `lee`.
  catalog::SolucionesCopiadas ventana;
};

LecturaCatalogo::LecturaCatalogo(const catalog::BaseCatalogo& base, const std::filesystem::path& casa)
    : e_(std::make_unique<Estado>(base, casa)) {}
LecturaCatalogo::~LecturaCatalogo() = default;

const std::string& LecturaCatalogo::idioma() const { return e_->lector->idioma(); }

namespace {

// Serves any list of pointers to products with a `nombre`; order and repeated names are kept.
template <class P>
std::vector<std::string> nombresDe(const std::vector<P>& productos) {
  std::vector<std::string> n;
  for (const auto& p : productos) n.push_back(p->nombre);
  return n;
}

std::vector<VidrioCatalogo> vidriosDe(const std::vector<std::shared_ptr<addon::ProductoVidrio>>& vidrios) {
  std::vector<VidrioCatalogo> r;
  for (const auto& v : vidrios) r.push_back({v->nombre, v->U, v->FS, v->aspecto, v->listadoSeleccionSegunCaracteristicas.size()});
  return r;
}

}  // namespace

// First the reader fills the add-on's state, then the lists are copied out of it, and last the
// facade and window solutions are queried for what they can combine. The window part needs a
// measure selected in the state, so its order of steps matters.
CatalogoFabricante LecturaCatalogo::lee() {
  addon::EstadoComplemento& estado = e_->estado;
  // Everything below is read from the state, so this has to run first.
  e_->lector->getInformacionBD();
  CatalogoFabricante c;
  c.version = estado.versionActual;
  for (const auto& [id, tipo] : estado.listadoTipoSoluciones)
    c.tipos.push_back({id, std::string(orm::choiceText(tipo.tipo)), tipo.nombre});
  // The insulation map goes before the window one, which gives `soluciones` its order.
  for (const auto* mapa : {&estado.soluciones, &estado.solucionesHuecos})
    for (const auto& [tipo, plantilla] : *mapa)
      c.soluciones.push_back({std::string(orm::choiceText(tipo)), plantilla->value(model::MedidaMejora::nombre),
                              plantilla->at(model::MedidaMejora::conjunto).value(model::ConjuntoMedidaMejora::nombre)});
  for (const auto& p : estado.listadoProductos) c.aislamientos.push_back({p->nombre, p->conductividad, p->listaEspesores});
  c.placas = nombresDe(estado.listadoPlacas);
  c.acabados = nombresDe(estado.listadoAcabados);
  c.vidriosResidencial = vidriosDe(estado.listadoVidriosResidencial);
  c.vidriosTerciario = vidriosDe(estado.listadoVidriosTerciario);
  c.marcos = nombresDe(estado.listadoMarcos);

  // Only the first solution of this type is looked at. With none, `aislamientosSate` stays without
  // a value, which differs from a solution that offers an empty list.
  const catalog::SolucionesCopiadas sate = catalog::getSolucionSegunTipo(estado.soluciones, addon::TipoSolucion::Sate);
  if (!sate.empty()) {
    const addon::MedidaFabricante* medida = sate.front();
    c.aislamientosSate = catalog::getListadoNombresAislamientos(medida);
    for (const auto& aislamiento : catalog::getListadoAislamientos(medida)) {
      // The finishes are asked for once without a board and once per board, so an insulation with
      // two boards gives one plain list and two lists by board.
      const auto placas = catalog::getListadoPlacas(medida, aislamiento.get());
      CombinacionesAislamiento comb{aislamiento->nombre, nombresDe(placas),
                                    nombresDe(catalog::getListadoAcabados(medida, aislamiento.get())), {}};
      for (const auto& placa : placas)
        comb.acabadosConPlaca.emplace_back(placa->nombre,
                                           nombresDe(catalog::getListadoAcabados(medida, aislamiento.get(), placa.get())));
      c.combinacionesSate.push_back(std::move(comb));
    }
  }

  // The window solution's copy stays selected in the state until the next reading replaces it.
  estado.medidaSeleccionada = nullptr;
  // The measure and the set are both cleared before `ventana` is replaced, because on a second
  // reading they point into the copies about to be discarded.
  estado.conjunto = nullptr;
  e_->ventana = catalog::getSolucionSegunTipo(estado.solucionesHuecos, addon::TipoSolucion::VidrioYMarco);
  // Without a window solution the selection stays cleared, `conVentana` stays false and the list
  // by orientation stays empty.
  if (e_->ventana.empty()) return c;
  c.conVentana = true;
  estado.medidaSeleccionada = e_->ventana.front();
  estado.conjunto = &e_->ventana.front()->at(model::MedidaMejora::conjunto);
  // The glass lookup below is given just an orientation, so the measure, its set and the
  // building's data are put in the state before it is called.
  estado.objDatosEdificioOriginal = e_->proyecto->datosEdificio();
  const Value& datos = estado.objDatosEdificioOriginal.object().get("datosIniciales");
  c.programa = datos.object().get("programa");
  c.zona = datos.object().get("zonaHE1");
  // "Todas" is put in by hand ahead of the building's own orientations, so a building without any
  // still gives one entry.
  std::vector<std::string> orientaciones{"Todas"};
  for (const std::string& o : addon::getListadoOrientacionesHuecosEdificio(*estado.conjunto)) orientaciones.push_back(o);
  for (const std::string& o : orientaciones) {
    const std::vector<addon::ProductoVidrio*> vidrios = addon::getListadoVidrios(o);
    VidriosOrientacion v{o, {}, {}};
    for (const addon::ProductoVidrio* vidrio : vidrios) v.vidrios.push_back(vidrio->nombre);
    // The aspects come from the glasses just found for this orientation; the labels are kept and
    // the keys dropped.
    for (const auto& [clave, etiqueta] : addon::getChoicesAspectoVidrio(vidrios)) v.aspectos.push_back(etiqueta);
    c.vidriosPorOrientacion.push_back(std::move(v));
  }
  return c;
}

}  // namespace resultados
