// Our own monthly engine, built only from the monthly method's functions: per month the heat transfer
// by transmission and ventilation at the calculation set-points, the solar and internal gains, the
// utilisation factors from γ and the time constant, and the intermittency reductions.
#include "iso52016/motor_mensual.hpp"

#include <algorithm>
#include <cmath>
#include <span>

#include "core/errors.hpp"
#include "iso52016/mensual_detalle.hpp"

namespace iso52016 {
namespace {

using namespace mensual;

constexpr std::size_t kMeses = 12;

Serie suma(const Serie& a, const Serie& b) {
  Serie r(std::min(a.size(), b.size()));
  for (std::size_t m = 0; m < r.size(); ++m) r[m] = a[m] + b[m];
  return r;
}

// The month's hourly set-points: the day's profile over each of its days.
void horasDelMes(const std::array<double, 24>& dia, std::size_t mes, Serie& horas) {
  horas.clear();
  horas.reserve(static_cast<std::size_t>(diccPeridosTiempo().horas[mes]));
  for (int d = 0; d < diccPeridosTiempo().dias[mes]; ++d) horas.insert(horas.end(), dia.begin(), dia.end());
}

bool todasNumeros(std::span<const double> v) {
  return std::all_of(v.begin(), v.end(), [](double x) { return std::isfinite(x); });
}

using PorElemento = std::vector<Mensual>;

// W/K of the elements together: the bridges' series plus each element's in the input's order.
Serie sumaDeElementos(const PorElemento& porElemento, const Serie& puentes) {
  Serie total = puentes;
  for (const Mensual& h : porElemento)
    for (std::size_t m = 0; m < total.size(); ++m) total[m] = total[m] + h[m];
  return total;
}

// kWh/m² of a heat in MJ.
double porSuperficie(double megaJulios, double superficie) { return tokWh(megaJulios) / superficie; }

}  // namespace

mensual::FuncionU transmitanciaDe(double U) { return UConstante{U}; }

void leeElementos(const ProyectoISO52016& proyecto, const CaptacionCopias& captacion, EntradaMotorMensual& entrada) {
  if (!captacion.opaco || !captacion.hueco)
    throw core::InternalError("iso52016::leeElementos: faltan las áreas captadoras de las copias");
  std::vector<CerramientoMensual> cerramientos;
  for (const auto& c : proyecto.cerramientosIso()) {
    if (!c->tipo)
      throw core::UserDataError("El cerramiento «" + c->nombre + "» no tiene un tipo que el cálculo mensual conozca");
    TipoElementoOpaco tipo = TipoElementoOpaco::Fachada;
    switch (*c->tipo) {
      case model::TipoCerramiento::Fachada: tipo = TipoElementoOpaco::Fachada; break;
      case model::TipoCerramiento::Cubierta: tipo = TipoElementoOpaco::Cubierta; break;
      case model::TipoCerramiento::Suelo: tipo = TipoElementoOpaco::Suelo; break;
      case model::TipoCerramiento::ParticionInterior: tipo = TipoElementoOpaco::ParticionInterior; break;
    }
    CaptacionCopias::Opaco registro = captacion.opaco(*c);
    cerramientos.push_back(CerramientoMensual{c->nombre, tipo, std::move(registro.orientacion), c->superficie(), c->U,
                                              registro.areaCaptadora, transmitanciaDe(c->U)});
  }
  std::vector<HuecoMensual> huecos;
  for (const auto& h : proyecto.huecosIso())
    huecos.push_back(HuecoMensual{h->nombre, h->tipo, h->orientacion, h->superficie, h->U(), captacion.hueco(*h),
                                  transmitanciaDe(h->U())});
  std::vector<PuenteTermicoMensual> puentes;
  for (const auto& p : proyecto.puentesTermicosIso()) {
    if (!p->fi)
      throw core::UserDataError("El puente térmico «" + p->nombre + "» no tiene transmitancia térmica lineal");
    puentes.push_back(PuenteTermicoMensual{p->longitud, *p->fi});
  }
  // Nothing is changed until every copy was read.
  entrada.cerramientos = std::move(cerramientos);
  entrada.huecos = std::move(huecos);
  entrada.puentesTermicos = std::move(puentes);
}

ResultadoMotorMensual calculaDemandasISO52016(const EntradaMotorMensual& e, const ClimaMensual& clima) {
  detalle::finito(e.superficieUtil, "la superficie útil del edificio");
  if (!(e.superficieUtil > 0))
    throw core::UserDataError("La superficie útil del edificio debe ser mayor que 0 para calcular sus demandas");
  if (clima.temperaturasExteriores().size() < kMeses)
    throw core::UserDataError("El clima «" + clima.clave() + "» no tiene la temperatura exterior de los doce meses");
  const Serie exteriores(clima.temperaturasExteriores().begin(), clima.temperaturasExteriores().begin() + kMeses);

  // A month's hours are the day's profile over and over: its maximum is theirs, and where the day holds
  // only numbers so do they, and the set-point rules need not check them again (the heating day is
  // checked here, with the message a month of its hours gives).
  const Serie continuaCal(kMeses, determinacionConsignaCalefaccionContinua(e.consignaCalefaccion));
  const bool refComprobadas = todasNumeros(e.consignaRefrigeracion);

  const Serie hPuentes = getCoeficientesTransferenciaCalorPorPuentesTermicos(e.puentesTermicos);
  const Serie hVe(kMeses, getHve(std::vector<double>{e.caudalVentilacion}, std::vector<double>{1.0}));

  // The time constant comes from the coefficients at the continuous heating set-point: the calculation
  // set-points need it before their own coefficients exist.
  const double cm = getCapacidadCalorificaInterna(e.superficieUtil, texto(e.claseConstruccion));
  PorElemento hContinua;
  const bool uVaria = detalle::coeficientesPorElemento(e.cerramientos, e.huecos, continuaCal, exteriores, hContinua);
  const Serie hTContinua = sumaDeElementos(hContinua, hPuentes);
  const Serie tau = getConstanteTiempoEdificio(cm, hTContinua, hVe);

  // The heating reduction for intermittency takes the share of hours that are no intermittency period
  // as its fraction of hours: the reduced hours that stay are already in the calculation set-point's
  // mean, so counting them off the set-point again would reduce the need twice.
  Serie consignaCal(kMeses), consignaRef(kMeses), sinIntermitencia(kMeses), diasRef(kMeses);
  Serie horasCal, horasRef;
  for (std::size_t m = 0; m < kMeses; ++m) {
    horasDelMes(e.consignaCalefaccion, m, horasCal);
    horasDelMes(e.consignaRefrigeracion, m, horasRef);
    const detalle::ConsignaCalefaccionMes cal = detalle::consignaCalefaccionMes(horasCal, tau[m], exteriores[m], true);
    consignaCal[m] = cal.consigna;
    sinIntermitencia[m] = cal.fraccionSinIntermitencia;
    const detalle::ConsignaRefrigeracionMes ref =
        detalle::consignaRefrigeracionMes(horasRef, tau[m], exteriores[m], refComprobadas);
    consignaRef[m] = ref.consigna;
    diasRef[m] = ref.fraccionDias;
  }

  // Where no hour left the continuous set-point's mean, its coefficients are those of the calculation;
  // where every U is the same at any temperature, they are those of every set-point.
  PorElemento hCalPropios, hRefPropios;
  const PorElemento* hCal = &hContinua;
  const PorElemento* hRef = &hContinua;
  if (uVaria) {
    if (consignaCal != continuaCal) {
      detalle::coeficientesPorElemento(e.cerramientos, e.huecos, consignaCal, exteriores, hCalPropios);
      hCal = &hCalPropios;
    }
    detalle::coeficientesPorElemento(e.cerramientos, e.huecos, consignaRef, exteriores, hRefPropios);
    hRef = &hRefPropios;
  } else {
    if (consignaCal != continuaCal)
      detalle::compruebaTemperaturasPorElemento(e.cerramientos, e.huecos, consignaCal, exteriores);
    detalle::compruebaTemperaturasPorElemento(e.cerramientos, e.huecos, consignaRef, exteriores);
  }
  const Serie hTCal = hCal == &hContinua ? hTContinua : sumaDeElementos(*hCal, hPuentes);
  const Serie hTRef = hRef == &hContinua ? hTContinua : sumaDeElementos(*hRef, hPuentes);
  const Serie qtrCal = getTransferenciaTotalDeCalorPorTransmision(hTCal, consignaCal, exteriores);
  const Serie qtrRef = getTransferenciaTotalDeCalorPorTransmision(hTRef, consignaRef, exteriores);
  const Serie qveCal = getTransferenciaTotalDeCalorPorVentilacion(hVe, consignaCal, exteriores);
  const Serie qveRef = getTransferenciaTotalDeCalorPorVentilacion(hVe, consignaRef, exteriores);

  const Serie solares = suma(getTransferenciaDeCalorPorGananciasSolaresElementosOpacos(e.cerramientos, clima),
                             getTransferenciaDeCalorPorGananciasSolaresElementosAcristalados(e.huecos, clima));
  const Serie internas = suma(getTransferenciaDeCalorPorIluminacion(e.potenciaIluminacion),
                              getTransferenciaDeCalorPorOcupacionSensible(e.potenciaOcupacionSensible));
  if (solares.size() < kMeses)
    throw core::UserDataError("El clima «" + clima.clave() + "» no tiene la irradiancia de los doce meses");
  const Serie alfaH = getAlfaH(tau);
  const Serie alfaC = getAlfaC(tau);

  ResultadoMotorMensual r;
  // MJ: each month's heating and cooling needs and the heat transfers they are shared by.
  Serie qCal(kMeses), qRef(kMeses);
  for (std::size_t m = 0; m < kMeses; ++m) {
    const double qgn = solares[m] + internas[m];
    const double qhtCal = qtrCal[m] + qveCal[m];
    const double qhtRef = qtrRef[m] + qveRef[m];

    const double gammaH = getGammaHCalefaccion(qgn, qhtCal);
    const double etaH = factorUtilizacionGanaciasCalefaccion(gammaH, alfaH[m]);
    const double aH = factorReductorCalefaccionIntermitente(tau[m], gammaH, sinIntermitencia[m]);
    const double gammaC = getGammaCRefrigeracion(qgn, qhtRef);
    const double etaC = factorUtilizacionGanaciasRefrigeracion(gammaC, alfaC[m]);
    const double aC = factorReductorRefrigeracionIntermitente(tau[m], gammaC, diasRef[m]);

    // A month whose every run was dropped has the service off: no need at all. Otherwise the method
    // can give a negative need, which is none.
    qCal[m] = consignaCal[m] == kConsignaCalefaccionApagada ? 0.0 : std::max(0.0, aH * (qhtCal - etaH * qgn));
    qRef[m] = consignaRef[m] == kConsignaRefrigeracionApagada ? 0.0 : std::max(0.0, aC * (qgn - etaC * qhtRef));
    r.repartoMensualDdaCal[m] = porSuperficie(qCal[m], e.superficieUtil);
    r.repartoMensualDdaRef[m] = qRef[m] > 0 ? -porSuperficie(qRef[m], e.superficieUtil) : 0.0;
    r.registro[m] = RegistroMes{consignaCal[m], consignaRef[m], tau[m], qhtCal, qhtRef, solares[m], internas[m], etaH, etaC, aH, aC};
  }

  // Each element's share: its part of the month's heat transfer, of a need that is there. Every part has
  // the sign of the whole (one interior and one exterior temperature for all), also where the outdoor
  // air is the warmer; a month without any transfer has no shares. An element's transfer is
  // getTransferenciaTotalDeCalorPorTransmision's, on coefficients and temperatures already checked.
  // The month's part of every share, worked out once for all of them: the same operations in the same
  // order as for each share on its own, kept where a share's writes cannot reach them.
  const auto& t = diccPeridosTiempo().t;
  std::array<double, kMeses> qhtCal{}, qhtRef{}, saltoCal{}, saltoRef{}, ddaCal{}, ddaRef{}, tMes{}, qveCalMes{},
      qveRefMes{};
  std::array<bool, kMeses> conCal{}, conRef{};
  for (std::size_t m = 0; m < kMeses; ++m) {
    qhtCal[m] = qtrCal[m] + qveCal[m];
    qhtRef[m] = qtrRef[m] + qveRef[m];
    conCal[m] = qCal[m] > 0 && qhtCal[m] != 0;
    conRef[m] = qRef[m] > 0 && qhtRef[m] != 0;
    saltoCal[m] = consignaCal[m] - exteriores[m];
    saltoRef[m] = consignaRef[m] - exteriores[m];
    ddaCal[m] = r.repartoMensualDdaCal[m];
    ddaRef[m] = r.repartoMensualDdaRef[m];
    tMes[m] = t[m];
    qveCalMes[m] = qveCal[m];
    qveRefMes[m] = qveRef[m];
  }
  const auto reparte = [&](const std::string& nombre, std::span<const double> hCalX, std::span<const double> hRefX,
                           bool esVentilacion) {
    RepartoElemento& reparto = r.repartoPorElemento.emplace_back(RepartoElemento{nombre, {}, {}});
    for (std::size_t m = 0; m < kMeses; ++m) {
      if (conCal[m]) {
        const double qx = esVentilacion ? qveCalMes[m] : (hCalX[m] * saltoCal[m]) * tMes[m];
        reparto.calefaccion[m] = ddaCal[m] * (qx / qhtCal[m]);
      }
      if (conRef[m]) {
        const double qx = esVentilacion ? qveRefMes[m] : (hRefX[m] * saltoRef[m]) * tMes[m];
        reparto.refrigeracion[m] = ddaRef[m] * (qx / qhtRef[m]);
      }
    }
  };
  r.repartoPorElemento.reserve(hCal->size() + 2);
  std::size_t i = 0;
  for (const CerramientoMensual& c : e.cerramientos) reparte(c.nombre, (*hCal)[i], (*hRef)[i], false), ++i;
  for (const HuecoMensual& v : e.huecos) reparte(v.nombre, (*hCal)[i], (*hRef)[i], false), ++i;
  reparte("Puentes térmicos", hPuentes, hPuentes, false);
  reparte("Ventilación", {}, {}, true);
  return r;
}

}  // namespace iso52016
