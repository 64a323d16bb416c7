// The hourly engine's inputs from an engine project.
#include "iso52016/calculo_horario.hpp"

#include <string>
#include <utility>

#include "core/errors.hpp"
#include "iso52016/agregados.hpp"

namespace iso52016 {
namespace {

// Internal heat capacity of the zone per m² of floor (kJ/m²K as the engines have it, × 1200).
constexpr double kCapacidadResidencial = 45.0;
constexpr double kCapacidadTerciario = 35.0;
constexpr double kFactorCapacidad = 1200.0;
// Power limits per m² of floor, W.
constexpr double kPotenciaCalefaccionM2 = 150.0;
constexpr double kPotenciaRefrigeracionM2 = -200.0;
// Interior and exterior radiative coefficients, W/m²K; outer solar absorptance of opaque elements.
constexpr double kHri = 5.13;
constexpr double kHre = 4.14;
constexpr double kAbsortividad = 0.6;

template <class T>
void anade(std::vector<T>& v, T x) {
  v.push_back(std::move(x));
}

// Appends one entry to each of the element arrays, as anadeHueco does. The arrays are parallel, so
// index i must mean the same element in all of them; a new array needs an entry in both functions.
void anadeOpaco(ElementosMotorHorario& e, const CerramientoAuxiliar& a) {
  anade(e.Name_eli, a.nombre);
  anade(e.TypeSub_eli, a.clave.subTipo);
  anade(e.TypeClass_eli, std::string("D"));
  // The resistance between the two faces is the inverse of the transmittance without surface
  // resistances: 0.5 W/m²K gives 2 m²K/W.
  anade(e.R_c_eli, 1.0 / a.clave.uSinResistenciasSuperficiales);
  // A mass of 100 per m² gives a capacity of 120000.
  anade(e.kappa_m_eli, a.clave.masaM2 * 1200);
  anade(e.A_eli, a.superficie);
  anade(e.a_sol_eli, kAbsortividad);
  // An opaque element transmits no sun; its solar gain goes through the absorptance above.
  anade(e.g_w_eli, 0.0);
  anade(e.Or_eli, a.clave.orientacionISO52016Horario);
  anade(e.h_ci_eli, a.coeficienteConveccionInterior);
  anade(e.h_ri_eli, kHri);
  anade(e.h_ce_eli, a.coeficienteConveccionExterior);
  anade(e.h_re_eli, kHre);
  anade(e.F_sk_eli, a.factorVistaCielo);
}

// The reverse of an opaque element in its solar terms: no absorptance, and the glazing's own
// transmittance. It also stores no heat, so its capacity is zero.
void anadeHueco(ElementosMotorHorario& e, const HuecoAuxiliar& a) {
  anade(e.Name_eli, a.nombre);
  anade(e.TypeSub_eli, std::string("W"));
  anade(e.TypeClass_eli, std::string("F"));
  anade(e.R_c_eli, 1.0 / a.uSinResistenciasSuperficiales);
  anade(e.kappa_m_eli, 0.0);
  anade(e.A_eli, a.superficie);
  anade(e.a_sol_eli, 0.0);
  anade(e.g_w_eli, a.clave.Gvidrio);
  anade(e.Or_eli, a.orientacionISO52016Horario);
  anade(e.h_ci_eli, a.coeficienteConveccionInterior);
  anade(e.h_ri_eli, kHri);
  anade(e.h_ce_eli, a.coeficienteConveccionExterior);
  anade(e.h_re_eli, kHre);
  anade(e.F_sk_eli, a.factorVistaCielo);
}

}  // namespace

// Each row starts with the hour's index, the outdoor temperature and the month, and the radiation
// values follow from index 3 on.
std::vector<std::vector<double>> filasTablaClima(const TablaClima& tabla) {
  std::vector<std::vector<double>> filas;
  filas.reserve(tabla.size());
  for (std::size_t h = 0; h < tabla.size(); ++h) {
    const FilaClima& f = tabla[h];
    std::vector<double> fila{static_cast<double>(h), f.temperaturaExterior, static_cast<double>(f.mes)};
    fila.insert(fila.end(), f.radiacion.begin(), f.radiacion.end());
    filas.push_back(std::move(fila));
  }
  return filas;
}

const std::map<std::string, std::size_t, std::less<>>& diccionarioColumnas() {
  static const auto columnas = [] {
    std::map<std::string, std::size_t, std::less<>> c;
    // The offset of 3 skips the hour, temperature and month cells that filasTablaClima puts first.
    // Changing those leading cells means changing this number too.
    for (std::size_t i = 0; i < kColumnasRadiacion.size(); ++i) c.emplace(kColumnasRadiacion[i], 3 + i);
    return c;
  }();
  return columnas;
}

// The whole climate table is converted again on each call, so the cost grows with the number of
// openings that ask for their correction.
std::vector<double> correccionHorariaDelHueco(const HuecoISO52016& hueco, const TablaClima& tabla) {
  return hueco.correccionHorariaTransmisionSolar(filasTablaClima(tabla), diccionarioColumnas());
}

// A factor of 1 for each hour leaves the glazing's transmittance as it is.
std::vector<double> sinCorreccionTransmisionSolar(const HuecoISO52016&, const TablaClima& tabla) {
  return std::vector<double>(tabla.size(), 1.0);
}

// Builds the engine, fills its inputs and runs it, in an order that matters: the elements must be
// complete before the radiation table is asked for, and the inputs set before the calculation. The
// caller owns the engine returned, with its inputs still in it.
std::unique_ptr<MotorHorario> calculoHorario(const ProyectoISO52016& proyecto, FabricaMotorHorario& fabrica,
                                             const CorreccionTransmisionSolar& correccion,
                                             const core::Value& barraProgreso) {
  const DatosProyectoISO52016& d = proyecto.datos();
  const bool residencial = proyecto.esResidencial();
  // The profile keys are read first: a building type of no profile fails before any engine exists.
  ArgumentosMotorHorario args{.A_use = d.area,
                              .volumen = d.area * d.altura,
                              .tasaVentilacion = d.tasaVentilacion,
                              .clima = d.zonaHE1PeninsularOExtrapeninsular,
                              .tipoCalendarioHoras = std::string(tipoCalendarioHoras(d.tipoEdificio)),
                              .tipoCalendarioIntensidad = std::string(tipoCalendarioIntensidad(d.tipoEdificio)),
                              .potenciaEspecificaIluminacion = 0.0};
  if (!residencial) {
    // Written as a negation so that a NaN area is refused along with zero and negative ones.
    // Residential buildings skip the check because they never divide by the area here.
    if (!(d.area > 0.0))
      throw core::UserDataError(
          "La superficie útil del edificio debe ser mayor que 0 para repartir la potencia de iluminación");
    // 500 W over 100 m² gives 5 W/m².
    args.potenciaEspecificaIluminacion = d.potenciaIluminacion / d.area;
  }

  std::unique_ptr<MotorHorario> motor = fabrica.crea(args);
  EntradasMotorHorario& e = motor->entradas;
  e.controlTermostato = "Temperatura ambiente";
  e.f_int_c = 0.4;
  e.f_sol_c = 0.8;
  e.f_HC_c = 1.0;
  e.f_H_c = 1.0;
  e.f_C_c = 1.0;
  e.Delta_Theta_er = 11.0;

  e.H_tb = 0.0;
  // A thermal bridge with no `fi` adds nothing: 0.1 over 20 m plus one without a value gives 2.0
  // W/K.
  for (const auto& pt : proyecto.puentesTermicosIso()) e.H_tb += pt->fi.value_or(0.0) * pt->longitud;

  // Both are emptied because the loops below only append.
  e.modificacionTauSol.clear();
  e.elementos = {};
  // The merged elements of this run only: nothing of them is left after it, whatever happens.
  AgregadosHorarios agregados;
  // All the elements are merged before any is passed on, since an aggregate's area and name are
  // final only after the last one.
  for (const auto& c : proyecto.cerramientosIso()) agregados.agregaCerramiento(*c);
  for (const CerramientoAuxiliar& a : agregados.cerramientos()) {
    anadeOpaco(e.elementos, a);
    // The hourly factors follow the order of the elements, opaque first and openings after, so
    // entry i of both belongs to the same element. Opaque ones get a neutral 1 for each step.
    e.modificacionTauSol.emplace_back(motor->numeroPasos(), 1.0);
  }

  const TablaClima& tabla = motor->tablaClimData();
  if (!proyecto.huecosIso().empty()) {
    // Adapts the two-argument correction to the one that the aggregates call, and falls back to
    // factors of 1 when none is given. It captures by reference, so it must not outlive this call.
    const auto porHueco = [&correccion, &tabla](const HuecoISO52016& h) {
      return correccion ? correccion(h, tabla) : sinCorreccionTransmisionSolar(h, tabla);
    };
    for (const auto& h : proyecto.huecosIso()) agregados.agregaHueco(*h, porHueco);
    // Holds one threshold per merged opening and none for opaque elements: with 6 opaque
    // aggregates, threshold 0 belongs to element 6.
    std::vector<std::optional<double>> umbrales;
    // The loop keeps the returned vector alive until it ends, so the hourly factors can be moved
    // out of each aggregate.
    for (HuecoAuxiliar& a : agregados.extraeHuecos()) {
      anadeHueco(e.elementos, a);
      umbrales.push_back(a.clave.umbralActivacionProteccionSolar);
      e.modificacionTauSol.push_back(std::move(a.correccionHorariaTransmisionSolar));
    }
    e.umbralesActivacionProteccionSolar = std::move(umbrales);
  }

  e.R_gr_ve = 1e-06;
  e.R_gr = 1e-06;
  e.K_gr = 1000000.0;
  e.K_gr_vi = 0.0;
  // For 100 m² this gives 5,400,000 J/K in a residential building and 4,200,000 in any other.
  e.C_int = d.area * (residencial ? kCapacidadResidencial : kCapacidadTerciario) * kFactorCapacidad;
  e.tasaVentilacion = d.tasaVentilacion;
  e.Theta_gr_ve = motor->getTemperaturasMedias();
  e.Phi_H_nd_max = kPotenciaCalefaccionM2 * d.area;
  // The cooling limit is negative, the heating one positive: 100 m² gives -20000 W and 15000 W.
  e.Phi_C_nd_max = kPotenciaRefrigeracionM2 * d.area;
  motor->inicializaParametrosCalculados();
  // Needs the orientations of all the elements, so it comes after both groups have been appended.
  e.tablaRadiacionIncidente = motor->getTablaRadiacionIndidente(motor->tablaClimData(), e.elementos.Or_eli);
  motor->calcula(barraProgreso);
  return motor;
}

}  // namespace iso52016
