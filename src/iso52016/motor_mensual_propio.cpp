// Our monthly engine on an engine project: the project read once into plain arrays, then our own
// monthly calculation.
#include "iso52016/motor_mensual_propio.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include "core/errors.hpp"
#include "iso52016/captacion_solar.hpp"
#include "iso52016/cargas_internas.hpp"
#include "iso52016/mensual_detalle.hpp"

namespace iso52016 {
namespace {

// The day's use begins when the night's reduction ends.
constexpr int kFinNoche = 7;

// Whole hours of a record's field, 0 to 24.
int horasEnteras(double horas, const char* campo) {
  mensual::detalle::finito(horas, campo);
  return static_cast<int>(std::clamp(std::round(horas), 0.0, 24.0));
}

}  // namespace

ClimaMensual climaMensual(const Clima& clima, std::string clave) {
  std::map<SuperficieClima, std::vector<double>> irradiancia;
  for (const auto& [nombre, meses] : clima.irradiacion) {
    // "Techo" is the records' horizontal; the compass names are the model's orientation words.
    const std::optional<SuperficieClima> s = nombre == "Techo" ? SuperficieClima::HZ : superficieClima(nombre);
    if (!s) continue;
    std::vector<double>& w = irradiancia[*s];
    for (std::size_t m = 0; m < meses.size(); ++m)
      w.push_back(ClimaMensual::irradianciaDesdeKWh(meses[m], static_cast<int>(m) + 1));
  }
  return ClimaMensual(std::move(clave), std::move(irradiancia),
                      std::vector<double>(clima.temperaturaExterior.begin(), clima.temperaturaExterior.end()));
}

std::array<double, 24> consignasDelDia(const CalendarioConsigna& c) {
  mensual::detalle::finito(c.temperaturaConsigna, "la temperatura de consigna");
  mensual::detalle::finito(c.temperaturaReducida, "la temperatura de consigna reducida");
  mensual::detalle::finito(c.numeroDeVecesQueSeRepiteLaReduccionNocturnaALaSemana,
                           "el número de veces que se repite la reducción nocturna a la semana");
  const int noche = c.numeroDeVecesQueSeRepiteLaReduccionNocturnaALaSemana > 0
                        ? horasEnteras(c.numeroHorasDiariosReduccionDuranteLaNoche,
                                       "el número de horas diarias de reducción durante la noche")
                        : 0;
  const int uso = 24 - noche;
  const int dia = std::min(uso, horasEnteras(c.numeroHorasDiariosReduccionDuranteElDia,
                                             "el número de horas diarias de reducción durante el día"));
  std::array<double, 24> horas{};
  horas.fill(c.temperaturaConsigna);
  for (int k = 0; k < noche; ++k) horas[static_cast<std::size_t>((kFinNoche - noche + k + 24) % 24)] = c.temperaturaReducida;
  const int inicioDia = kFinNoche + (uso - dia) / 2;
  for (int k = 0; k < dia; ++k) horas[static_cast<std::size_t>((inicioDia + k) % 24)] = c.temperaturaReducida;
  return horas;
}

CaptacionCopias captacionDeLasCopias() {
  CaptacionCopias c;
  c.opaco = [](const CerramientoISO52016& x) {
    AreaCaptadoraOpaco a = x.areaCaptadoraSolarEfectiva();
    return CaptacionCopias::Opaco{a.aSol, std::move(a.orientacion)};
  };
  c.hueco = [](const HuecoISO52016& h) { return h.areaCaptadoraSolarEfectiva().aSol; };
  return c;
}

EntradaMotorMensual entradaMotorMensual(const ProyectoISO52016& p, const CaptacionCopias& captacion) {
  const DatosProyectoISO52016& d = p.datos();
  EntradaMotorMensual e;
  leeElementos(p, captacion, e);
  e.superficieUtil = mensual::detalle::finito(p.getSuperficie(), "la superficie útil del edificio");
  e.claseConstruccion = tipoConstruccion(p.getPesoEdificio(), p.getSuperficie());
  const double altura = mensual::detalle::finito(p.getAlturaMediaLibre(), "la altura libre del edificio");
  const double tasa = mensual::detalle::finito(d.tasaVentilacion, "la tasa de ventilación");
  // m³/s: air changes an hour over the volume.
  e.caudalVentilacion = tasa * p.getSuperficie() * altura / 3600.0;
  e.potenciaIluminacion = potenciaMediaMensualIluminacion(d.tipoEdificio, p.getSuperficie(), d.potenciaIluminacion);
  // The equipment's gains go where the engine takes the other internal gains (P × t alike).
  e.potenciaOcupacionSensible = potenciaMediaMensualEquiposDefecto(d.tipoEdificio, p.getSuperficie());
  e.consignaCalefaccion = consignasDelDia(p.calendarioCalefaccion());
  e.consignaRefrigeracion = consignasDelDia(p.calendarioRefrigeracion());
  return e;
}

ResultadoMensual resultadoMensual(const ResultadoMotorMensual& r) {
  ResultadoMensual s;
  s.repartoMensualDdaCal = r.repartoMensualDdaCal;
  s.repartoMensualDdaRef = r.repartoMensualDdaRef;
  for (const RepartoElemento& e : r.repartoPorElemento) {
    Mensuales& cal = s.diccRepartoDdaCalEltos[e.nombre];
    Mensuales& ref = s.diccRepartoDdaRefEltos[e.nombre];
    for (std::size_t m = 0; m < 12; ++m) cal[m] += e.calefaccion[m], ref[m] += e.refrigeracion[m];
  }
  return s;
}

ClimaMensual climaMensualDelProyecto(const ProyectoISO52016& p, const Climas& climas) {
  const Clima* clima = p.getClima(climas);
  if (!clima) throw core::UserDataError("No hay datos del clima «" + p.claveClima() + "» para el cálculo mensual");
  return climaMensual(*clima, p.claveClima());
}

ResultadoMensual MotorMensualPropio::calculaDemandasISO52016(const ProyectoISO52016& proyecto) {
  const ClimaMensual clima = climaMensualDelProyecto(proyecto, climas_);
  const EntradaMotorMensual entrada = entradaMotorMensual(proyecto, captacionDeLasCopias());
  ultimo_ = iso52016::calculaDemandasISO52016(entrada, clima);
  return resultadoMensual(ultimo_);
}

}  // namespace iso52016
