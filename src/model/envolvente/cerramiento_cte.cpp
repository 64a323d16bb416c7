// The CTE 2020 checks of an opaque element: the HE1 transmittance limit and HS1 interstitial
// condensation.
#include <array>
#include <string>

#include "core/errors.hpp"
#include "model/construcciones/biblioteca.hpp"
#include "model/construcciones/condensaciones.hpp"
#include "model/construcciones/sistema_constructivo.hpp"
#include "model/envolvente/cerramiento.hpp"
#include "model/proyecto/cte2020.hpp"
#include "model/proyecto/proyecto.hpp"

namespace model {
namespace {

using C = Cerramiento;

// Limit U, W/m²K, of the rows UM/US, UC and UT/UMD of Table 3.1.1.a of DB-HE (2019 edition), by
// winter letter (ZonaInvierno's order).
constexpr std::array<std::array<double, 6>, 3> kULimite{{
    {0.80, 0.70, 0.56, 0.49, 0.41, 0.37},  // walls and floors to outdoor air
    {0.55, 0.50, 0.44, 0.40, 0.35, 0.33},  // roofs to outdoor air
    {0.90, 0.80, 0.75, 0.70, 0.65, 0.59},  // to the ground or an adjacent building, interior partitions
}};

std::size_t filaLimite(const Cerramiento& r) {
  using T = TipoCerramiento;
  using K = ContactoCerramiento;
  const std::optional<T> tipo = r.tipoElemento();
  const std::optional<K> contacto = r.contacto();
  if ((tipo == T::Fachada || tipo == T::Suelo) && contacto == K::Aire) return 0;
  if (tipo == T::Cubierta && contacto == K::Aire) return 1;
  if (contacto == K::Terreno || contacto == K::Edificio || tipo == T::ParticionInterior) return 2;
  throw core::UserDataError("El cerramiento «" + r.getOr(C::nombre, std::string()) + "» (" +
                            r.getOr(C::tipo, std::string()) + " en contacto con " +
                            r.getOr(C::enContactoCon, std::string()) + ") no tiene U límite en el CTE 2020");
}

// The host row a layer's material was read from; null for a material that keeps none (a library
// material, or a material class that does not keep host rows).
Value filaTarvoDe(const Material& material) {
  const auto& fila = Material::datosOriginalTarvo;
  return material.cls().resolve(fila.name()) ? material.value(fila) : Value();
}

}  // namespace

double Cerramiento::getCTE2020_HE1_ULimite() const {
  const Cerramiento& r = *this;
  const std::size_t fila = filaLimite(r);
  const Proyecto& proyecto = r.at(C::proyecto);
  if (const std::optional<ZonaInvierno> zona = orm::storedChoice<ZonaInvierno>(proyecto.HE1invierno()))
    return kULimite[fila][static_cast<std::size_t>(*zona)];
  throw core::UserDataError("La zona climática HE1 del proyecto no tiene zona de invierno");
}

void Cerramiento::calculoCumple_CTE2020_HE1_Ulimite() {
  Cerramiento& r = *this;
  const double limite = getCTE2020_HE1_ULimite();
  const Proyecto& proyecto = r.at(C::proyecto);
  if (proyecto.comprobacionDeReforma() && !r.value(C::CTE2020_HE1_modificado).truthy()) {
    // An element the renovation leaves untouched is outside the check.
    r.set(C::CTE2020_HE1_ULimite, Value());
    r.set(C::CTE2020_cumpleHE1_ULimite, Value());
    return;
  }
  // U is computed before anything is stored: a failure leaves the element's results as they were.
  const std::optional<double> U = UWm2K();
  r.set(C::CTE2020_HE1_ULimite, limite);
  // Without a U there is nothing to compare: no verdict rather than a guessed one.
  r.set(C::CTE2020_cumpleHE1_ULimite, U ? Value(*U <= limite) : Value());
}

CerramientoCondInterst::Argumentos Cerramiento::argumentosCondensacion() const {
  const Cerramiento& r = *this;
  const Proyecto& proyecto = r.at(C::proyecto);
  CerramientoCondInterst::Argumentos a;
  a.higrometria = proyecto.programaElegido() == Programa::Residencial ? Higrometria::Clase3 : Higrometria::Clase4;
  // Only a layered known element has layers to check (a reader may leave the flag on the others).
  if (r.value(C::definidoPorCapas).truthy() && r.primero(&ModoCerramiento::sistemaEnlazado)) {
    if (const SistemaConstructivo* sistema = r.parent(C::sistemaConstructivo)) {
      a.nombreListadoCapas.list().push_back(sistema->value(SistemaConstructivo::nombre));
      const Value materiales = sistema->materiales();
      for (const Value& material : materiales.items())
        a.listadoCapas.list().push_back(filaTarvoDe(*static_cast<const Material*>(material.record())));
    }
  }
  a.nombre = r.value(C::nombre);
  a.tipo = r.tipoElemento();
  a.zonaClimaticaInvierno = proyecto.value(Proyecto::HE1);
  a.localidad = proyecto.value(Proyecto::localidad);
  a.provincia = proyecto.value(Proyecto::provincia);
  a.desnivelSobreCapitalProvincia = proyecto.value(Proyecto::desnivelSobreCapitalProvincia);
  a.etiquetaDesnivel = proyecto.label(Proyecto::desnivelSobreCapitalProvincia);
  a.tieneBarreraVapor = false;
  return a;
}

Value Cerramiento::getCTE2020_HS1_condensacionesIntersticiales() {
  Cerramiento& r = *this;
  if (r.contacto() != ContactoCerramiento::Aire) return r.value(C::CTE2020_cumpleHS1_condensacionesIntersticiales);
  CerramientoCondInterst comprobacion(argumentosCondensacion());
  comprobacion.calculoCumpleCondInterst();
  r.set(C::CTE2020_cumpleHS1_condensacionesIntersticiales, comprobacion.cumpleCondInterst());
  return r.value(C::CTE2020_cumpleHS1_condensacionesIntersticiales);
}

void Cerramiento::calculoCumple_CTE2020_HS1_condensacionesIntersticiales() {
  set(C::CTE2020_cumpleHS1_condensacionesIntersticiales, getCTE2020_HS1_condensacionesIntersticiales());
}

void Cerramiento::getCTE2020_HS1_condensacionesIntersticiales_graficaPresionesVapor(
    const std::string& imFile, const std::string& textoDisclaimer) const {
  if (contacto() != ContactoCerramiento::Aire) return;
  CerramientoCondInterst comprobacion(argumentosCondensacion());
  comprobacion.calculoCumpleCondInterst();
  comprobacion.graficaPresionesVapor(textoDisclaimer, imFile);
}

}  // namespace model
