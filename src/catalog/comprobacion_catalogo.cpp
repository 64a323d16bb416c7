// The check a new catalogue passes before it replaces the one in place: the add-on's loader reads it
// into a state of its own, and a catalogue its steps could not use is refused, naming the table.
#include "catalog/lector.hpp"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "addon/estado.hpp"
#include "core/encoding.hpp"
#include "core/errors.hpp"
#include "core/mensaje.hpp"
#include "model/proyecto/proyecto.hpp"
#include "orm/model.hpp"

namespace catalog {
namespace {

using Ids = std::unordered_set<core::Value, core::ValueHash>;

// The IDs of the records `cargados`.
template <typename Lista>
Ids idsDe(const Lista& cargados) {
  Ids ids;
  for (const auto& p : cargados)
    if (p) ids.insert(p->id);
  return ids;
}

// A catalogue table that leaves the add-on's steps without something they need of it, and what.
struct Falta {
  std::string_view tabla;
  std::string_view que;  // words with one "%s", the maker word
};

// The first table of a loaded catalogue (the state `e`, read by `lector`) that gives none of a kind
// the add-on's steps offer or need: a kind of the maker's products, what its insulation solutions
// offer (a combination of its products, the boards and finishes those name, the thicknesses of the
// products that take them from the catalogue, a price), and what its window solutions need (an
// airtightness class and a pair's price where a frame is chosen, a rule that offers a glass in the
// programs they serve). Where only some of a kind is missing (a product without thicknesses, a
// combination without price) the steps offer the rest, as the catalogue in place would.
std::optional<Falta> faltaEn(const LectorCatalogo& lector, const addon::EstadoComplemento& e) {
  using addon::TipoSolucion;
  const struct {
    bool ninguno;
    Falta falta;
  } clases[] = {
      {e.soluciones.empty(),
       {"Norvane_SolucionAislamiento",
        core::traducible("no tiene ninguna solución de aislamiento de %s que el complemento pueda ofrecer")}},
      {e.listadoProductos.empty(),
       {"Norvane_MaterialAislamiento",
        core::traducible("no tiene ningún producto aislante de %s que el complemento pueda ofrecer")}},
      {e.listadoVidrios.empty(),
       {"Norvane_Vidrio", core::traducible("no tiene ningún vidrio de %s que el complemento pueda ofrecer")}},
      {e.listadoMarcos.empty(),
       {"Norvane_Marco", core::traducible("no tiene ningún marco de %s que el complemento pueda ofrecer")}},
      {e.solucionesHuecos.empty(),
       {"Norvane_SolucionHueco",
        core::traducible("no tiene ninguna solución de huecos de %s que el complemento pueda ofrecer")}},
  };
  for (const auto& c : clases)
    if (c.ninguno) return c.falta;

  // What the insulation solutions offer: the combinations of one of their templates and a product.
  std::vector<const addon::RelacionSolucionAislamientoPlacaAcabado*> ofrecidas;
  for (const auto& r : e.listadoRelacionEnvolvente) {
    if (r && r->solucion.recordAs<addon::MedidaFabricante>() && r->aislamiento) ofrecidas.push_back(r.get());
  }
  if (ofrecidas.empty()) {
    return Falta{"Norvane_RelacionMaterialesEnvolvente",
                 core::traducible("no tiene ninguna combinación de productos de %s que el complemento pueda ofrecer")};
  }
  // The boards and finishes the solutions' combination rows name, found or not: a combination
  // keeps no ID it found nothing for.
  Ids idsSoluciones;
  for (const auto& [tipo, plantilla] : e.soluciones)
    if (plantilla) idsSoluciones.insert(core::Value(plantilla->id()));
  const std::vector<FilaCatalogo> filas = lector.consulta({.nombreTabla = "Norvane_RelacionMaterialesEnvolvente"});
  const auto nombrados = [&](std::string_view columna, const auto& cargados) {
    const Ids ids = idsDe(cargados);
    bool alguno = false;
    for (const FilaCatalogo& fila : filas) {
      const core::Value& id = fila.at(columna);
      if (id.isNull() || !idsSoluciones.contains(fila.at("solucion"))) continue;
      if (ids.contains(id)) return false;
      alguno = true;
    }
    return alguno;
  };
  if (nombrados("placa", e.listadoPlacas)) {
    return Falta{"Norvane_MaterialPlaca",
                 core::traducible("no tiene ninguna de las placas de %s que nombran las combinaciones del catálogo")};
  }
  if (nombrados("acabado", e.listadoAcabados)) {
    return Falta{"Norvane_MaterialAcabado",
                 core::traducible("no tiene ninguno de los acabados de %s que nombran las combinaciones del catálogo")};
  }
  // A product whose thickness may be typed needs none listed.
  bool sinEspesor = false, conEspesor = false;
  for (const auto* r : ofrecidas) {
    if (r->aislamiento->admiteEspesorEscrito()) continue;
    (r->aislamiento->listaEspesores.empty() ? sinEspesor : conEspesor) = true;
  }
  if (sinEspesor && !conEspesor) {
    return Falta{"Norvane_EspesorMaterial",
                 core::traducible("no da ningún espesor a los productos aislantes de %s que lo toman de ella")};
  }
  // The prices by their product: a combination looks only among those of its own.
  std::unordered_multimap<core::Value, const addon::PrecioSolucionAislamiento*, core::ValueHash> precios;
  for (const auto& p : e.listadoPreciosSolucionesAislamiento)
    if (p) precios.emplace(p->idAislamiento, p.get());
  const auto idDe = [](const auto& p) { return p ? p->id : core::Value(); };
  const bool conPrecio = std::any_of(ofrecidas.begin(), ofrecidas.end(), [&](const auto* r) {
    const core::Value idSolucion(r->solucion.template recordAs<addon::MedidaFabricante>()->id());
    const auto [desde, hasta] = precios.equal_range(r->aislamiento->id);
    return std::any_of(desde, hasta, [&](const auto& p) {
      return p.second->esDe(idSolucion, r->aislamiento->id, idDe(r->placa), idDe(r->acabado));
    });
  });
  if (!conPrecio) {
    return Falta{"Norvane_Precio", core::traducible("no da precio a ninguna combinación de productos de %s")};
  }

  // The window solutions: a frame is chosen in all but the glass-only one.
  const auto hay = [&](TipoSolucion t) { return e.solucionesHuecos.contains(t); };
  if (hay(TipoSolucion::VidrioYMarco) || hay(TipoSolucion::VidrioYMarcoTerciario)) {
    if (e.listadoCalidadHuecos.empty()) {
      return Falta{"Norvane_CalidadHueco",
                   core::traducible("no tiene ninguna clase de estanqueidad de %s que el complemento pueda ofrecer")};
    }
    const Ids vidrios = idsDe(e.listadoVidrios), marcos = idsDe(e.listadoMarcos);
    if (std::none_of(
            e.listadoPreciosSolucionesHuecos.begin(), e.listadoPreciosSolucionesHuecos.end(),
            [&](const auto& p) { return p && vidrios.contains(p->idVidrio) && marcos.contains(p->idMarco); })) {
      return Falta{"Norvane_Relacion_PrecioVidrioMarco",
                   core::traducible("no da precio a ningún par de vidrio y marco de %s")};
    }
  }
  const auto conReglas = [](const std::vector<std::shared_ptr<addon::ProductoVidrio>>& vidrios) {
    return std::any_of(vidrios.begin(), vidrios.end(),
                       [](const auto& v) { return v && !v->listadoSeleccionSegunCaracteristicas.empty(); });
  };
  if ((hay(TipoSolucion::Vidrio) || hay(TipoSolucion::VidrioYMarco)) && !conReglas(e.listadoVidriosResidencial)) {
    return Falta{"Norvane_Relacion_VidrioCaracteristicasSeleccionResidencial",
                 core::traducible("no da a ningún vidrio de %s una regla con que ofrecerlo en viviendas")};
  }
  if (hay(TipoSolucion::VidrioYMarcoTerciario) && !conReglas(e.listadoVidriosTerciario)) {
    return Falta{"Norvane_Relacion_VidrioCaracteristicasSeleccionTerciario",
                 core::traducible("no da a ningún vidrio de %s una regla con que ofrecerlo en edificios terciarios")};
  }
  return std::nullopt;
}

}  // namespace

void compruebaCatalogo(const std::filesystem::path& archivo, const std::string& idioma, const std::string& fabricante,
                       const std::filesystem::path& nombrado) {
  addon::declareMedidasFabricante();
  addon::EstadoComplemento estado;
  const addon::EstadoInstalado instalado(estado);
  const orm::Store::Mark antes = orm::Store::instance().mark();
  const struct Descarte {
    orm::Store::Mark antes;
    ~Descarte() { orm::discard(orm::Store::instance().madeSince(antes)); }
  } descarte{antes};
  estado.proyectoAuxiliar = orm::make<model::Proyecto>();
  LectorCatalogo lector(BaseCatalogo::deArchivo(archivo, fabricante), idioma, fabricante);
  // A staged catalogue: the update's own file, which nothing else writes while it is checked.
  lector.leerEnUnaLectura();
  // The file named is one the user can find: a staged file is gone once the update ends.
  const std::string donde = (nombrado.empty() ? archivo : nombrado).string();
  const auto falla = [&](std::string causa) {
    return core::FileError(
        core::Mensaje(core::traducible("El catálogo nuevo no se puede cargar, y el que hay se conserva: %s"),
                      {std::move(causa)}),
        donde);
  };
  try {
    lector.getInformacionBD();
  } catch (const core::FileError& e) {
    // Its message names the file already: that part goes, as the file named is `donde`.
    std::string causa = e.what();
    if (const std::string sufijo = " (" + core::escapeInvalidUtf8(archivo.string()) + ")";
        e.where() == archivo.string() && causa.ends_with(sufijo))
      causa.erase(causa.size() - sufijo.size());
    throw falla(std::move(causa));
  } catch (const std::exception& e) {
    throw falla(e.what());
  }
  // One the add-on's steps could not use would leave them empty, or price what they offer by
  // default, where the catalogue in place fills and prices them.
  if (const std::optional<Falta> f = faltaEn(lector, estado)) {
    throw core::FileError(
        core::Mensaje(
            core::traducible("El catálogo nuevo no se puede usar, y el que hay se conserva: su tabla «%s» %s"),
            {std::string(f->tabla), core::Mensaje(f->que, {fabricante})}),
        donde);
  }
}

}  // namespace catalog
