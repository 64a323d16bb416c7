// The check a new catalogue passes before it replaces the one in place: the add-on's loader reads it
// into a state of its own, and a catalogue its steps could not use is refused, naming the table.
#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <unordered_set>

#include "addon/estado.hpp"
#include "catalog/columnas.hpp"
#include "catalog/lector.hpp"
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

constexpr std::string_view kTablaCombinaciones = "Norvane_RelacionMaterialesEnvolvente";

// A catalogue table that leaves the add-on's steps without something they need of it, and what.
struct Falta {
  std::string_view tabla;
  std::string_view que;  // words with one "%s", the maker word
};

// A kind of building the add-on serves, as a combination's `tipoEdificio` names it, and what the
// check says of a catalogue that offers it no combination, or none priced.
struct TipoEdificio {
  std::string_view texto;
  std::string_view sinCombinacion;
  std::string_view sinPrecio;
};
constexpr TipoEdificio kTiposEdificio[] = {
    {"Residencial",
     core::traducible("no tiene ninguna combinación de productos de %s que el complemento pueda ofrecer en viviendas"),
     core::traducible("no da precio a ninguna combinación de productos de %s que el complemento ofrezca en viviendas")},
    {"Terciario",
     core::traducible(
         "no tiene ninguna combinación de productos de %s que el complemento pueda ofrecer en edificios terciarios"),
     core::traducible(
         "no da precio a ninguna combinación de productos de %s que el complemento ofrezca en edificios terciarios")},
};

// Whether the steps offer a combination in a building of the kind: the kind its `tipoEdificio`
// names, or every kind when it names none, as the steps themselves do not look at it.
bool seOfreceEn(const addon::RelacionSolucionAislamientoPlacaAcabado& r, const TipoEdificio& tipo) {
  const core::Value& t = r.tipoEdificio;
  if (t.isNull() || (t.isText() && t.text().empty())) return true;
  return t.isText() && t.text() == tipo.texto;
}

// The first table of a loaded catalogue (the state `e`, read by `lector`) that gives none of a kind
// the add-on's steps offer or need: a kind of the maker's products, what its insulation solutions
// offer (a combination of its products, the boards and finishes those name, the thicknesses of the
// products that take them from the catalogue, a price; a combination, and a priced one, in each
// kind of building the add-on serves), and what its window solutions need (an airtightness class
// and a pair's price where a frame is chosen, a rule that offers a glass in the programs they
// serve). Where only some of a kind is missing (a product without thicknesses, a combination
// without price) the steps offer the rest, as the catalogue in place would.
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
    return Falta{kTablaCombinaciones,
                 core::traducible("no tiene ninguna combinación de productos de %s que el complemento pueda ofrecer")};
  }
  // The boards and finishes the solutions' combination rows name, found or not: a combination
  // keeps no ID it found nothing for.
  Ids idsSoluciones;
  for (const auto& [tipo, plantilla] : e.soluciones)
    if (plantilla) idsSoluciones.insert(core::Value(plantilla->id()));
  const std::vector<FilaCatalogo> filas = lector.consulta({.nombreTabla = std::string(kTablaCombinaciones)});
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
  const auto conPrecio = [&](const addon::RelacionSolucionAislamientoPlacaAcabado* r) {
    const core::Value idSolucion(r->solucion.template recordAs<addon::MedidaFabricante>()->id());
    const auto [desde, hasta] = precios.equal_range(r->aislamiento->id);
    return std::any_of(desde, hasta, [&](const auto& p) {
      return p.second->esDe(idSolucion, r->aislamiento->id, idDe(r->placa), idDe(r->acabado));
    });
  };
  if (std::none_of(ofrecidas.begin(), ofrecidas.end(), conPrecio)) {
    return Falta{"Norvane_Precio", core::traducible("no da precio a ninguna combinación de productos de %s")};
  }
  // Each kind of building the add-on serves is offered a priced combination of its own: without
  // one, its steps would offer no insulation product, or price each by its solution's default.
  for (const TipoEdificio& tipo : kTiposEdificio) {
    const auto deTipo = [&](const auto* r) { return seOfreceEn(*r, tipo); };
    if (std::none_of(ofrecidas.begin(), ofrecidas.end(), deTipo))
      return Falta{kTablaCombinaciones, tipo.sinCombinacion};
    if (std::none_of(ofrecidas.begin(), ofrecidas.end(), [&](const auto* r) { return deTipo(r) && conPrecio(r); }))
      return Falta{"Norvane_Precio", tipo.sinPrecio};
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

// Why a catalogue is refused: the table at fault and what it holds, in words that follow "su tabla
// «…»".
struct Rechazo {
  std::string tabla;
  core::Mensaje que;
};

// A kind of figure the catalogue gives a product or a solution, and the figures a product can have.
struct ClaseCifra {
  std::string_view cual;   // its words, with one "%s" for the value
  std::string_view regla;  // what a product's is, with a "%s" for each bound
  std::vector<double> limites;
  bool (*posible)(double);
};

// A thickness as the steps offer it, in centimetres to the millimetre, no thicker than a user may
// type one.
constexpr double kEspesorMinimo = 0.1;
const ClaseCifra kEspesor{core::traducible("un espesor de %s cm"),
                          core::traducible("el espesor de un producto es de %s cm a %s cm"),
                          {kEspesorMinimo, addon::kEspesorMaximoLibre},
                          [](double cm) { return cm >= kEspesorMinimo && cm <= addon::kEspesorMaximoLibre; }};
const ClaseCifra kConductividad{core::traducible("una conductividad de %s W/(m·K)"),
                                core::traducible("la conductividad de un producto es mayor que 0"),
                                {},
                                [](double l) { return l > 0.0 && std::isfinite(l); }};
bool esPrecio(double p) { return p >= 0.0 && std::isfinite(p); }
const ClaseCifra kCosteUnitario{
    core::traducible("un coste unitario de %s €/m²"), core::traducible("un precio no es negativo"), {}, esPrecio};
const ClaseCifra kCosteVariable{core::traducible("un coste variable de %s € por m² y cm"),
                                core::traducible("un precio no es negativo"),
                                {},
                                esPrecio};

// The refusal of a figure no product can have, or none: `palabras` say where the table gives it,
// filled by `donde` and then by the figure and the rule.
std::optional<Rechazo> siImposible(std::string_view tabla, std::string_view palabras,
                                   std::vector<core::Mensaje::Relleno> donde, const core::Value& valor,
                                   const ClaseCifra& clase) {
  if (clase.posible(valor.asReal())) return std::nullopt;
  std::vector<core::Mensaje::Relleno> limites;
  for (const double l : clase.limites) limites.emplace_back(core::toText(core::Value(l)));
  donde.emplace_back(core::Mensaje(clase.cual, {core::toText(valor)}));
  donde.emplace_back(core::Mensaje(clase.regla, std::move(limites)));
  return Rechazo{std::string(tabla), core::Mensaje(palabras, std::move(donde))};
}

// A figure of a table's row, named by the row's ID and, where the row is a product's or a
// solution's, by its name in the reader's language.
std::optional<Rechazo> siImposibleEnFila(std::string_view tabla, const core::Value& idFila, const std::string& nombre,
                                         const core::Value& valor, const ClaseCifra& clase) {
  if (nombre.empty()) {
    return siImposible(tabla, core::traducible("da en su fila %s %s, que ningún producto puede tener: %s"),
                       {core::toText(idFila)}, valor, clase);
  }
  return siImposible(tabla, core::traducible("da en su fila %s, de «%s», %s, que ningún producto puede tener: %s"),
                     {core::toText(idFila), nombre}, valor, clase);
}

// The first figure of a loaded catalogue that no product can have: a thickness the steps offer of
// the maker's insulation products, a conductivity of its products, a price of its combinations, of
// its glass-and-frame pairs or a solution's own. Each reaches what the steps offer, a U or an
// investment. A price that is no number the loader has refused already, or leaves as it is.
std::optional<Rechazo> cifraImposibleEn(const LectorCatalogo& lector, const addon::EstadoComplemento& e) {
  for (const auto& p : e.listadoProductos) {
    if (!p) continue;
    for (const double cm : p->listaEspesores) {
      if (auto r = siImposible("Norvane_EspesorMaterial",
                               core::traducible("da al producto aislante %s, «%s», %s, que ningún producto puede "
                                                "tener: %s"),
                               {core::toText(p->id), p->nombre}, core::Value(cm), kEspesor))
        return r;
    }
  }
  const auto conductividades = [&](std::string_view tabla, const auto& lista) -> std::optional<Rechazo> {
    for (const auto& p : lista) {
      if (!p) continue;
      if (auto r = siImposibleEnFila(tabla, p->id, p->nombre, core::Value(p->conductividad), kConductividad)) return r;
    }
    return std::nullopt;
  };
  if (auto r = conductividades("Norvane_MaterialAislamiento", e.listadoProductos)) return r;
  if (auto r = conductividades("Norvane_MaterialPlaca", e.listadoPlacas)) return r;
  if (auto r = conductividades("Norvane_MaterialAcabado", e.listadoAcabados)) return r;
  // The price rows of the supplier, by their ID, as the loader reads them.
  const struct {
    std::string_view tabla;
    std::vector<std::pair<std::string_view, const ClaseCifra*>> cifras;
  } tablasPrecio[] = {
      {"Norvane_Precio", {{"costeUnitario", &kCosteUnitario}, {"costeVariable", &kCosteVariable}}},
      {"Norvane_Relacion_PrecioVidrioMarco", {{"costeUnitario", &kCosteUnitario}}},
  };
  for (const auto& t : tablasPrecio) {
    std::string columnas = "ID";
    for (const auto& [columna, clase] : t.cifras) columnas += "," + std::string(columna);
    std::vector<FilaCatalogo> filas = lector.consulta({.nombreTabla = std::string(t.tabla),
                                                       .nombreCampo1 = "proveedor",
                                                       .valorCampo1 = e.idProveedor,
                                                       .nombreCampoFiltro1 = columnas});
    std::stable_sort(filas.begin(), filas.end(), filaMenor);
    for (const FilaCatalogo& fila : filas) {
      for (const auto& [columna, clase] : t.cifras) {
        if (auto r = siImposibleEnFila(t.tabla, fila.at("ID"), {}, core::Value(numeroDe(fila, columna)), *clase))
          return r;
      }
    }
  }
  // A solution's own price is what a combination without one of its own costs.
  for (const auto& [tabla, plantillas] : {std::pair{"Norvane_SolucionAislamiento", &e.soluciones},
                                          std::pair{"Norvane_SolucionHueco", &e.solucionesHuecos}}) {
    for (const auto& [tipo, plantilla] : *plantillas) {
      if (!plantilla) continue;
      const core::Value& coste = plantilla->value(addon::MedidaFabricante::costeUnitario);
      if (!coste.isNumber() || coste.isBool()) continue;
      if (auto r = siImposibleEnFila(tabla, core::Value(plantilla->id()),
                                     plantilla->get(model::MedidaMejora::nombre).value_or(std::string()), coste,
                                     kCosteUnitario))
        return r;
    }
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
  // One the add-on's steps could not use would leave them empty, or price what they offer by
  // default, where the catalogue in place fills and prices them; a figure no product has would be
  // offered, or priced, as it is.
  std::optional<Rechazo> rechazo;
  try {
    lector.getInformacionBD();
    if (const std::optional<Falta> f = faltaEn(lector, estado)) {
      rechazo.emplace(Rechazo{std::string(f->tabla), core::Mensaje(f->que, {fabricante})});
    } else {
      rechazo = cifraImposibleEn(lector, estado);
    }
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
  if (rechazo) {
    throw core::FileError(
        core::Mensaje(
            core::traducible("El catálogo nuevo no se puede usar, y el que hay se conserva: su tabla «%s» %s"),
            {std::move(rechazo->tabla), std::move(rechazo->que)}),
        donde);
  }
}

}  // namespace catalog
