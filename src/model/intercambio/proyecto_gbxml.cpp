// The project's gbXML document: the location, the building with its spaces and storey, the
// surfaces, the window types, the installations, a construction per opaque element, a layer and a
// material per material, the zones and the document history, each record through its own writer.
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "core/errors.hpp"
#include "model/construcciones/biblioteca.hpp"
#include "model/construcciones/biblioteca_documentos.hpp"
#include "model/construcciones/sistema_constructivo.hpp"
#include "model/envolvente/cerramiento.hpp"
#include "model/envolvente/cerramiento_documentos.hpp"
#include "model/envolvente/gbxml_superficies.hpp"
#include "model/envolvente/huecos.hpp"
#include "model/envolvente/huecos_documentos.hpp"
#include "model/instalaciones/instalaciones.hpp"
#include "model/proyecto/datos.hpp"
#include "model/proyecto/datos_administrativos.hpp"
#include "model/proyecto/ids_gbxml.hpp"
#include "model/proyecto/proyecto.hpp"
#include "model/proyecto/tablas.hpp"
#include "model/proyecto/zonas.hpp"

namespace model {

using core::xml::Element;

namespace {

using gbxml::kNombreEdificioObjeto;

// The coordinates the surfaces are drawn at: the same sequence for every export, so that one
// project always gives one document. splitmix64, its top 53 bits as a fraction of 100 m.
class Coordenadas {
 public:
  double operator()() {
    std::uint64_t z = (estado_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    z ^= z >> 31;
    return static_cast<double>(z >> 11) * 0x1.0p-53 * 100.0;
  }

 private:
  std::uint64_t estado_ = 0;
};

// The date of the documents' history: the moment the program first writes one, the same for
// every document it writes.
const std::string& fechaDocumentos() {
  static const std::string fecha = ahoraEnMadrid();
  return fecha;
}

std::string texto(const Value& v) { return v.isNull() ? std::string() : core::hostText(v); }

// The materials of the project's layered constructions and of those its elements link, each once,
// in the order of first use: each gets one `Layer` and one `Material`, so ids stay unique and every
// `LayerId` a construction writes names a layer of the document.
std::vector<const Material*> materialesDe(const Proyecto& p) {
  std::vector<const Material*> materiales;
  std::unordered_set<const Material*> vistos;
  const auto anade = [&](const SistemaConstructivo& s) {
    const Value lista = s.materiales();
    for (const Value& m : lista.list())
      if (const auto* material = static_cast<const Material*>(m.record()); material && vistos.insert(material).second)
        materiales.push_back(material);
  };
  if (p.holds(Proyecto::sistemasConstructivos))
    for (const SistemaConstructivo* s : p.related(Proyecto::sistemasConstructivos)) anade(*s);
  if (p.holds(Proyecto::cerramientos))
    for (const Cerramiento* e : p.related(Proyecto::cerramientos))
      if (const SistemaConstructivo* s = cerramientos::sistemaConstructivoDe(*e)) anade(*s);
  return materiales;
}

}  // namespace

void Proyecto::exportarAGbXML(Element& elementoPadre, Element& root) const {
  exportarAGbXML(elementoPadre, root, fechaDocumentos());
}

void Proyecto::exportarAGbXML(Element& elementoPadre, Element& root, const std::string& fecha) const {
  // Both shares are built apart and appended only once whole: a failure leaves the caller's tree
  // as it was. The project is only read: a project without zones gets its whole-building space and
  // zone in the document alone.
  Element campus("Campus");
  Element raiz("gbXML");

  // 1. Location.
  const DatosAdministrativos& administrativos = satelite(Proyecto::datosAdministrativos);
  administrativos.exportarAGbXML(campus);

  // 2. Building.
  // A typology the table lacks (the host's tertiary ones, "Oficinas" and the like) is gbXML's
  // "Unknown": the Quenta document carries the typology itself.
  const Value tipo = value(Proyecto::tipoEdificio);
  const Value* tabla = tipo.isNull() ? nullptr : tablas().diccionarioConversionTipoEdificio.dict().find(tipo);
  const std::string buildingType = tabla ? core::hostText(*tabla) : std::string("Unknown");
  // m². A project without area (a pair read without one) is written without it, as read.
  const std::optional<double> area = get(Proyecto::superficie);
  const std::optional<std::string> textoArea =
      area ? std::optional(gbxml::numero(*area, "«" + label(Proyecto::superficie) + "»")) : std::nullopt;
  Element& building = campus.append(
      "Building", {{"id", gbxml::idEdificio(administrativos.id())}, {"buildingType", buildingType}});
  building.append("Name").setText(texto(administrativos.value(DatosAdministrativos::nombre)));
  building.append("StreetAddress").setText(texto(administrativos.value(DatosAdministrativos::direccion)));
  if (textoArea) building.append("Area").setText(*textoArea);

  // 3. Spaces.
  const bool conZonas = holds(Proyecto::zonas);
  if (conZonas) {
    for (const Zona* z : related(Proyecto::zonas)) z->exportarAGbXML(building);
  } else {
    // m² times m: the volume in m³, where both are known.
    const std::optional<double> altura = get(Proyecto::alturaMediaLibre);
    Element& space = building.append(
        "Space", {{"id", gbxml::idEspacioEdificioObjeto()}, {"zoneIdRef", gbxml::idZonaEdificioObjeto()}});
    space.append("Name").setText(std::string(kNombreEdificioObjeto));
    if (textoArea) space.append("Area").setText(*textoArea);
    if (area && altura)
      space.append("Volume").setText(
          gbxml::numero(*area * *altura, "volumen del edificio «" + std::string(kNombreEdificioObjeto) + "»"));
  }

  // 4. Storey.
  Element& planta = building.append("BuildingStorey", {{"id", "Planta_"}});
  planta.append("Name");
  planta.append("Level", {{"unit", "Meters"}}).setText("0");

  // 5. Surfaces.
  gbxml::OpcionesSuperficie opciones;
  opciones.aleatorio = Coordenadas();
  const bool conCerramientos = holds(Proyecto::cerramientos);
  if (conCerramientos)
    for (const Cerramiento* e : related(Proyecto::cerramientos)) gbxml::exportarSuperficieAGbXML(*e, campus, opciones);

  // 6. Window types.
  if (holds(Proyecto::huecos))
    for (const Hueco* h : related(Proyecto::huecos)) huecos_documentos::exportarTipoVentanaAGbXML(*h, raiz);

  // 7. Installations.
  if (holds(Proyecto::instalaciones))
    for (const Instalacion* i : related(Proyecto::instalaciones)) i->exportarAGbXML(raiz);

  // 8. One construction per opaque element.
  if (conCerramientos)
    for (const Cerramiento* e : related(Proyecto::cerramientos))
      cerramientos::exportarConstruccionAGbXML(*e, e->UWm2K(), raiz);

  // 9 and 10. Layers, then materials.
  const std::vector<const Material*> materiales = materialesDe(*this);
  for (const Material* m : materiales) biblioteca::exportarCapaAGbXML(*m, raiz);
  for (const Material* m : materiales) m->exportarAGbXML(raiz);

  // 11. Zones.
  if (conZonas) {
    for (const Zona* z : related(Proyecto::zonas)) z->exportarAGbXML(raiz, false);
  } else {
    Element& zona = raiz.append("Zone", {{"id", gbxml::idZonaEdificioObjeto()}});
    zona.append("Name").setText("TZ: " + std::string(kNombreEdificioObjeto));
    zona.append("DesignHeatT", {{"unit", "C"}}).setText(Zona::kTemperaturaDisenoCalefaccion);
  }

  // 12. Document history.
  satelite(Proyecto::datosCertificador).exportarAGbXML(raiz.append("DocumentHistory"), fecha);

  for (std::size_t k = 0; k < campus.childCount(); ++k) elementoPadre.append(std::move(campus.child(k)));
  for (std::size_t k = 0; k < raiz.childCount(); ++k) root.append(std::move(raiz.child(k)));
}

}  // namespace model
