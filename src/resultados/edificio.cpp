// What a project shows of its building, gathered from its records with their checks run.
#include "resultados/edificio.hpp"

#include <algorithm>

#include "model/construcciones/condensaciones.hpp"
#include "model/construcciones/sistema_constructivo.hpp"
#include "model/envolvente/cerramiento.hpp"
#include "model/envolvente/huecos.hpp"
#include "model/envolvente/puentes_termicos.hpp"
#include "model/instalaciones/instalaciones.hpp"
#include "model/proyecto/datos.hpp"
#include "model/proyecto/datos_administrativos.hpp"
#include "model/proyecto/medidas.hpp"
#include "model/proyecto/proyecto.hpp"
#include "model/proyecto/tarvo.hpp"
#include "model/proyecto/zonas.hpp"
#include "resultados/texto.hpp"

namespace resultados {

using core::Value;

VistaEdificio vistaEdificio(const model::Tarvo& t) {
  using model::Tarvo;
  VistaEdificio v;
  // The version call returns both values together and std::tie spreads them over the two fields,
  // version first.
  std::tie(v.version, v.programa) = t.getVersion();
  v.datosAdmin = t.miembro(Tarvo::datosAdmin);
  v.datosGen = t.miembro(Tarvo::datosGen);
  v.cerramientos = t.listadoCerramientos().list().size();
  v.huecos = t.listadoHuecos().list().size();
  v.puentesTermicos = t.listadoPuentesTermicos().list().size();
  // The six generator lists lead the installations arrays.
  for (std::size_t g = 0; g < 6; ++g) v.generadores += t.posicion(Tarvo::datosInstalaciones, g).list().size();
  // From here the view takes one of two forms: a project without a valid case returns early with
  // messages and no figures, and a rated one gets figures and no messages.
  v.calificado = t.getCasoValido();
  if (!v.calificado) {
    const Value edificio = t.miembro(Tarvo::datosEdificio);
    // The error goes before the warning, and an absent or empty one is skipped. With an empty
    // error and a warning "x", the list holds just "x".
    for (const char* m : {"mensajeError", "mensajeAviso"})
      if (edificio.object().has(m) && !valorHost(edificio.object().get(m)).empty())
        v.mensajes.push_back(valorHost(edificio.object().get(m)));
    return v;
  }
  v.cifras = tarvo::leeCifras(t.resultados(), "del proyecto");
  return v;
}

// Records are counted under the name of their actual class, not of the relation they hang from, so
// one relation can feed several entries.
std::map<std::string, std::size_t> registrosPorClase(const model::Proyecto& proyecto) {
  using P = model::Proyecto;
  std::map<std::string, std::size_t> n;
  // Indexing the map creates a missing counter at zero before adding one. A class with no records
  // therefore has no entry at all, which clasesConOtroNumero takes as zero.
  const auto cuenta = [&n](const auto& registros) {
    for (const orm::Model* r : registros) ++n[std::string(r->cls().name())];
  };
  cuenta(proyecto.related(P::zonas));
  cuenta(proyecto.related(P::patronesSombra));
  cuenta(proyecto.related(P::sistemasConstructivos));
  cuenta(proyecto.related(P::cerramientos));
  cuenta(proyecto.related(P::huecos));
  cuenta(proyecto.related(P::puentesTermicos));
  cuenta(proyecto.related(P::instalaciones));
  cuenta(proyecto.related(P::conjuntos));
  cuenta(proyecto.related(P::informacionExtra));
  // These relations hold a single record or null, and a null one is left uncounted.
  const auto uno = [&n](const orm::Model* r) {
    if (r) ++n[std::string(r->cls().name())];
  };
  uno(proyecto.related(P::datosAdministrativos));
  uno(proyecto.related(P::datosGenerales));
  uno(proyecto.related(P::datosCliente));
  uno(proyecto.related(P::datosCertificador));
  uno(proyecto.related(P::datosInforme));
  uno(proyecto.related(P::preciosEnergia));
  return n;
}

std::vector<std::string> clasesConOtroNumero(const std::map<std::string, std::size_t>& antes,
                                             const std::map<std::string, std::size_t>& ahora) {
  // Joins both maps by class, with each pair starting at 0 and 0, so a class found on one side
  // alone is compared with zero. Before {A: 4, B: 2} and now {A: 3, B: 2, C: 1} give "A: 4 -> 3"
  // and "C: 0 -> 1". The lines come out in order of class name.
  std::map<std::string, std::pair<std::size_t, std::size_t>> clases;
  for (const auto& [c, n] : antes) clases[c].first = n;
  for (const auto& [c, n] : ahora) clases[c].second = n;
  std::vector<std::string> distintas;
  for (const auto& [c, n] : clases)
    if (n.first != n.second)
      distintas.push_back(c + ": " + std::to_string(n.first) + " -> " + std::to_string(n.second));
  return distintas;
}

// Areas are added up by name, since names may repeat: two openings called "V1" of 1.5 and 2 m²
// make one entry of 3.5. The words before the name keep an opaque element and an opening of the
// same name apart, and superficiesQueFaltan prints the key as it is, so it must read well in a
// sentence. A missing area counts as 0.
std::map<std::string, double> superficiesDeLaEnvolvente(const model::Proyecto& proyecto) {
  using model::Cerramiento;
  using model::Hueco;
  std::map<std::string, double> s;
  for (const Cerramiento* c : proyecto.related(model::Proyecto::cerramientos))
    s["el cerramiento «" + c->getOr(Cerramiento::nombre, std::string()) + "»"] +=
        c->getOr(Cerramiento::superficie, 0.0);
  for (const Hueco* h : proyecto.related(model::Proyecto::huecos))
    s["el hueco «" + h->getOr(Hueco::nombre, std::string()) + "»"] += h->getOr(Hueco::superficie, 0.0);
  return s;
}

std::vector<std::string> superficiesQueFaltan(const std::map<std::string, double>& antes,
                                              const std::map<std::string, double>& ahora) {
  // Half the hundredth areas are shown to: what the digits a writer writes leave of an area (a
  // square's side of 12 digits) never reaches it.
  constexpr double kTolerancia = 0.005;  // m²
  // The comparison goes one way: an area that grew, or an element found just in the second map,
  // gives no line. An element that is gone counts as 0 m². From 12.00 m², a reading of 11.996 is
  // 0.004 short and passes, while 11.98 is 0.02 short and is reported.
  std::vector<std::string> faltan;
  for (const auto& [elemento, area] : antes) {
    const auto it = ahora.find(elemento);
    const double leida = it == ahora.end() ? 0.0 : it->second;
    if (area - leida > kTolerancia)
      faltan.push_back("Leído de nuevo, " + elemento + " tiene " + fijo(leida, 2) + " m² de los " + fijo(area, 2) +
                       " m² que tiene en el proyecto");
  }
  return faltan;
}

// Takes the project as non-const because the limit check is run on its own elements. A failed
// estimate costs the element its check, not its row, so there are as many rows as elements.
std::vector<VistaCerramiento> cerramientos(model::Proyecto& proyecto) {
  using model::Cerramiento;
  std::vector<VistaCerramiento> r;
  for (Cerramiento* elemento : proyecto.related(model::Proyecto::cerramientos)) {
    VistaCerramiento v;
    v.nombre = elemento->getOr(Cerramiento::nombre, std::string());
    v.clase = elemento->cls().name();
    v.modo = elemento->getOr(Cerramiento::modoDefinicionU, std::string());
    // Only a known element's mode links a construction; a reader may leave the flag on the others.
    if (elemento->value(Cerramiento::definidoPorCapas).truthy() &&
        elemento->primero(&model::ModoCerramiento::sistemaEnlazado))
      v.sistemaPorCapas = elemento->at(Cerramiento::sistemaConstructivo).value(model::SistemaConstructivo::nombre);
    // An estimated element's U and mass come from its family's own estimate; a family without one
    // says so, and the others still go through.
    try {
      // If the U is obtained and the mass then fails, the row keeps that U next to the error.
      v.U = elemento->UWm2K();
      v.masa = elemento->masaKgM2();
    } catch (const core::Error& e) {
      v.error = e.what();
      r.push_back(std::move(v));
      // The row has just been moved into the list, so the rest of the loop must not go on filling
      // it.
      continue;
    }
    // Has to come before the two reads below: they take the verdict and the limit from the
    // element's fields, not from a value this call returns.
    elemento->calculoCumple_CTE2020_HE1_Ulimite();
    v.he1 = model::cumplimiento(*elemento, Cerramiento::CTE2020_cumpleHE1_ULimite);
    v.uLimite = elemento->value(Cerramiento::CTE2020_HE1_ULimite);
    r.push_back(std::move(v));
  }
  return r;
}

std::vector<VistaCondensacion> condensaciones(model::Proyecto& proyecto) {
  using model::Cerramiento;
  using model::CerramientoCondInterst;
  std::vector<VistaCondensacion> r;
  for (Cerramiento* elemento : proyecto.related(model::Proyecto::cerramientos)) {
    // Elements in contact with anything but air get no row, so this list can be shorter than the
    // one cerramientos gives and can't be matched to it by position.
    if (elemento->contacto() != model::ContactoCerramiento::Aire) continue;
    VistaCondensacion v;
    v.nombre = elemento->getOr(Cerramiento::nombre, std::string());
    try {
      elemento->calculoCumple_CTE2020_HS1_condensacionesIntersticiales();
    } catch (const core::Error& e) {
      v.error = e.what();
      r.push_back(std::move(v));
      continue;
    }
    v.verdicto = model::cumplimiento(*elemento, Cerramiento::CTE2020_cumpleHS1_condensacionesIntersticiales);
    // The verdict above comes from the element's field; the monthly detail comes from this
    // separate check, built from the element's own arguments. It stands outside the try, so an
    // error here leaves the function instead of becoming the row's.
    CerramientoCondInterst comprobacion(elemento->argumentosCondensacion());
    comprobacion.calculoCumpleCondInterst();
    // Without a distribution there are no months to read, and taking the first or last one below
    // would be undefined. The row then keeps its verdict, with no starting month or water added.
    if (!comprobacion.distribucionCondensadoAcumulado.empty()) {
      v.conCapas = true;
      // The cycle starts with the first condensing month; its own pressures hold no water yet.
      const std::vector<bool> primerMes = CerramientoCondInterst::comparaPresiones(
          comprobacion.distribucionPresionesSaturacion.front(), comprobacion.distribucionPresionesVapor.front());
      if (std::find(primerMes.begin(), primerMes.end(), true) != primerMes.end())
        v.condensaDesde = comprobacion.meses.front();
      // Adds up the accumulated water of the last month over its positions: 0.1, 0 and 0.25 give
      // 0.35. Earlier months are not added, as the amounts are already accumulated.
      for (double x : comprobacion.distribucionCondensadoAcumulado.back()) v.aguaFinal += x;
    }
    r.push_back(std::move(v));
  }
  return r;
}

PuentesTermicos puentesTermicos(model::Proyecto& proyecto) {
  using T = model::PuenteTermico;
  PuentesTermicos r;
  for (T* puente : proyecto.related(model::Proyecto::puentesTermicos)) {
    VistaPuenteTermico v;
    v.psi = puente->at(T::transmitanciaTermicaLineal);
    v.longitud = puente->at(T::longitud);
    // Each bridge's loss is its linear transmittance times its length, and the total adds them
    // unrounded: 0.1 by 12 m and 0.5 by 4 m give 1.2 and 2, 3.2 in all.
    v.psiL = v.psi * v.longitud;
    r.total += v.psiL;
    v.nombre = puente->value(T::nombre);
    v.tipo = puente->value(T::tipo);
    v.cerramiento = puente->at(T::cerramiento).value(model::Cerramiento::nombre);
    r.puentes.push_back(std::move(v));
  }
  return r;
}

VistaDatosAdministrativos datosAdministrativos(model::Proyecto& proyecto) {
  using A = model::DatosAdministrativos;
  // The project must have its administrative record, as the pointer is followed at once;
  // registrosPorClase, by contrast, accepts a project without one.
  const A& admin = *proyecto.related(model::Proyecto::datosAdministrativos);
  VistaDatosAdministrativos v{admin.value(A::nombre), admin.value(A::direccion), admin.value(A::codigoPostal), {}};
  // The references start out empty and stay so when the stored value is not a list.
  const Value referencias = admin.value(A::listadoReferenciasCatastrales);
  if (referencias.isList()) v.referenciasCatastrales = referencias.list();
  return v;
}

// An opening gets its row whether or not its figures come through, so the result has the project's
// order and number of openings.
std::vector<VistaHueco> huecos(model::Proyecto& proyecto) {
  using H = model::Hueco;
  std::vector<VistaHueco> r;
  for (H* hueco : proyecto.related(model::Proyecto::huecos)) {
    VistaHueco v;
    v.nombre = hueco->getOr(H::nombre, std::string());
    v.clase = hueco->className();
    v.orientacion = hueco->orientacion();
    // In the order the figures depend on each other; the first that fails ends the opening's.
    try {
      // Figures obtained before a failure remain in the row. If correctorFactorSolar raises, the U
      // and the summer solar factor are kept, and the correctors and the checks are left unset.
      v.U = hueco->Uhueco();
      v.factorSolarVerano = hueco->factorSolarHuecoVerano();
      v.correctorFactorSolar = hueco->correctorFactorSolar();
      v.correctorInvierno = hueco->correctorFactorSolarInvierno();
      v.correctorVerano = hueco->correctorFactorSolarVerano();
      hueco->calculoCumple_CTE2020_HE1_Ulimite();
      hueco->calculoCumple_CTE2020_HE1_permeabilidadAire();
      // Set once both checks have run, so a failure in the second leaves it false even though the
      // first was done. The limits and verdicts below are read from the opening's fields, after
      // the checks.
      v.comprobado = true;
      v.uLimite = hueco->value(H::CTE2020_HE1_ULimite);
      v.he1ULimite = model::cumplimiento(*hueco, H::CTE2020_cumpleHE1_ULimite);
      v.permeabilidadLimite = hueco->value(H::CTE2020_HE1_permeabilidadAireLimite);
      v.he1Permeabilidad = model::cumplimiento(*hueco, H::CTE2020_cumpleHE1_permeabilidadAire);
    } catch (const core::Error& e) {
      v.error = e.what();
    }
    r.push_back(std::move(v));
  }
  return r;
}

}  // namespace resultados
