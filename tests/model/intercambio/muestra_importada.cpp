// A host project file read into a project by the record imports that exist.
#include "muestra_importada.hpp"

#include "core/errors.hpp"
#include "core/numtext.hpp"
#include "model/envolvente/cerramiento.hpp"
#include "model/envolvente/huecos.hpp"
#include "model/envolvente/puentes_termicos.hpp"
#include "model/instalaciones/contribuciones.hpp"
#include "model/instalaciones/equipos_terciario.hpp"
#include "model/instalaciones/generadores.hpp"
#include "model/instalaciones/iluminacion.hpp"
#include "model/instalaciones/instalaciones.hpp"
#include "model/proyecto/funciones.hpp"
#include "model/proyecto/tarvo.hpp"
#include "model/proyecto/zonas.hpp"
#include "model/proyecto/filas_tarvo.hpp"
#include "tarvo/envolvente.hpp"
#include "tarvo/host.hpp"
#include "tarvo/huecos_tarvo.hpp"

namespace modeltest {
namespace {

using core::Value;
using model::Proyecto;
using model::Tarvo;

// Names stay the host's byte texts after a record's own import: the project-level import decodes
// them, as here.
void decodificar(orm::Model& r, const orm::Handle& nombre) { r.set(nombre, model::filas::desdeTarvo(r.value(nombre))); }

// Makes one record per listed zone and hands it the host object to read. Nothing is removed first,
// so a second call on the same project adds the zones again.
void zonas(Proyecto& p) {
  for (const Value& z : p.tarvo().listadoZonas().list()) {
    // The parent decides the class: a zone whose `raiz` cell matches the building object hangs
    // directly from the building and becomes a Zona, and one with another parent becomes a
    // Subzona. The cast gives both arms of the conditional the same pointer type.
    model::Zona* zona = model::filas::mismaCelda(z.object().get("raiz"), Value(tarvo::kEdificioObjeto))
                            ? orm::make<model::Zona>({orm::arg(model::Zona::proyecto, &p)})
                            : static_cast<model::Zona*>(orm::make<model::Subzona>({orm::arg(model::Subzona::proyecto, &p)}));
    zona->importarDeTarvo(z);
    // Has to follow the import, which is what puts the byte text in the name; decoding earlier
    // would work on a name not yet read.
    decodificar(*zona, model::Zona::nombre);
  }
}

void patrones(Proyecto& p) {
  for (const Value& fila : p.tarvo().miembro(Tarvo::datosSombras).list()) {
    auto* patron = orm::make<model::PatronSombra>({orm::arg(model::PatronSombra::proyecto, &p)});
    patron->importarDeTarvo(fila);
    decodificar(*patron, model::PatronSombra::nombre);
  }
}

void cerramientos(Proyecto& p, std::vector<std::string>& sinLeer) {
  // Counts the rows without a class too, so the number reported is the row's place in the host
  // list: if only the third row fails, the line reads "datosEnvolvente[0] 2: sin clase".
  std::size_t i = 0;
  for (const Value& fila : p.tarvo().listadoCerramientos().list()) {
    const orm::ClassInfo* clase = model::claseCerramientoTarvo(fila);
    if (!clase) {
      sinLeer.push_back("datosEnvolvente[0] " + std::to_string(i) + ": sin clase");
    } else {
      orm::Model* r = clase->construct({orm::arg(model::Cerramiento::proyecto, &p)});
      orm::as<model::Cerramiento>(r)->importarDeTarvo(fila);
      decodificar(*r, model::Cerramiento::nombre);
    }
    ++i;
  }
}

// The opening variant the host object's class gives; an estimated one all frame is a door.
void huecos(Proyecto& p) {
  for (const Value& objeto : p.tarvo().listadoHuecos().list()) {
    model::Hueco* hueco = nullptr;
    if (tarvo::host().esHuecoTarvo(objeto, tarvo::kHuecoEstimadas)) {
      const auto porcMarco = core::num::parseReal(core::hostText(objeto.object().get(model::Hueco::porcMarco.name())));
      // The frame share is compared as a number, and just 100 gives the door; a share of 99.5
      // stays an estimated opening.
      hueco = porcMarco == 100.0 ? static_cast<model::Hueco*>(orm::make<model::PuertaEstimada>())
                                 : orm::make<model::HuecoEstimado>();
    } else {
      // Every opening that is not of the estimated class lands here, so this loop has no unread
      // case to report.
      hueco = orm::make<model::HuecoConocido>();
    }
    hueco->set(model::Hueco::proyecto, &p);
    hueco->importarDeTarvo(objeto);
    decodificar(*hueco, model::Hueco::nombre);
  }
}

// Picks the reader by the record's dynamic type, the first matching family winning. A family added
// to the class choice also needs a branch here, or its first row stops the whole import with the
// exception below instead of being listed as unread.
void instalacion(orm::Model& r, const Value& fila) {
  if (auto* g = dynamic_cast<model::EquipoGeneracion*>(&r)) return g->importarDeTarvo(fila);
  if (auto* l = dynamic_cast<model::Iluminacion*>(&r)) return l->importarDeTarvo(fila);
  if (auto* a = dynamic_cast<model::AirePrimario*>(&r)) return a->importarDeTarvo(fila);
  if (auto* e = dynamic_cast<model::EquipoElectricoGranTerciario*>(&r)) return e->importarDeTarvo(fila);
  if (auto* c = dynamic_cast<model::ContribucionEnergetica*>(&r)) return c->importarDeTarvo(fila);
  throw core::InternalError("no reader for " + r.cls().name());
}

void instalaciones(Proyecto& p, std::vector<std::string>& sinLeer) {
  for (std::size_t g = 0; g < 12; ++g) {
    // Restarts with each group, so a reported position is counted within its own group.
    std::size_t i = 0;
    for (const Value& fila : p.tarvo().posicion(Tarvo::datosInstalaciones, g).list()) {
      // Group 6 takes a single class whatever its rows hold; in the other groups the row's content
      // takes part in the choice and may yield none.
      const orm::ClassInfo* clase = g == 6 ? &orm::info<model::ContribucionEnergetica>()
                                           : model::claseDeFilaInstalacion(g, fila);
      if (!clase) {
        sinLeer.push_back("datosInstalaciones[" + std::to_string(g) + "] " + std::to_string(i) + ": sin clase");
      } else {
        orm::Model* r = clase->construct({orm::arg(model::Instalacion::proyecto, Value(&p))});
        instalacion(*r, fila);
        decodificar(*r, model::Instalacion::nombre);
      }
      ++i;
    }
  }
}

}  // namespace

std::vector<std::string> importarArchivoTarvo(Proyecto& p, const std::filesystem::path& archivo) {
  std::vector<std::string> sinLeer;
  // Made only when the store holds none, so importing several projects into one store does not
  // pile up copies.
  if (orm::objects<model::LocalidadTarvo>().all()->empty()) model::LocalidadTarvo::create();
  // Comes before all the steps below, which take their data from the arrays this call fills.
  p.tarvo().importarDeArchivo(archivo);
  p.importarDeTarvoVersion();
  p.importarDeTarvoDatosAdmin();
  p.importarDeTarvoDatosCertificador();
  p.importarDeTarvoDatosCliente();
  p.importarDeTarvoDatosGenerales();
  p.importarDeTarvoDatosInforme();
  p.importarDeTarvoPreciosEnergia();
  p.importarDeTarvoInformacionExtra();
  zonas(p);
  patrones(p);
  cerramientos(p, sinLeer);
  huecos(p);
  // The bridges' import builds the records itself and returns them, leaving only the names to
  // decode.
  for (model::PuenteTermico* puente : model::puentes::importarDeTarvoPuentesTermicos(p))
    decodificar(*puente, model::PuenteTermico::nombre);
  instalaciones(p, sinLeer);
  // Empty when each opaque element and installation row found a class; the other loops add nothing
  // to it.
  return sinLeer;
}

std::filesystem::path archivoMuestra() { return std::filesystem::path(NV_DATA_DIR) / "muestra.tarvo"; }

}  // namespace modeltest
