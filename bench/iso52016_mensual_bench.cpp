// Figures of our monthly engine: the run over a project of 10^3 elements beside a plain loop over the
// same arrays with the same formulas (continuous set-points, so both work at the same temperatures).
// Prints the best time of each side, their ratio, and the median of the ratios of one run of each
// timed back to back.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include "bench_size.hpp"
#include "iso52016/copias.hpp"
#include "iso52016/motor_mensual.hpp"

namespace {

using namespace iso52016;
using namespace iso52016::mensual;

constexpr double kConsignaCal = 20.0;
constexpr double kConsignaRef = 25.0;
const char* const kOrientaciones[] = {"Norte", "NE", "Este", "SE", "Sur", "SO", "Oeste", "NO"};

double seconds(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// A made-up climate: winter-to-summer irradiance and temperatures of a mild inland zone.
ClimaMensual clima() {
  std::map<SuperficieClima, std::vector<double>> irr;
  const double temperaturas[] = {6, 7, 10, 12, 16, 21, 25, 25, 21, 15, 10, 7};
  for (int s = 0; s <= static_cast<int>(SuperficieClima::HZ); ++s)
    for (int m = 0; m < 12; ++m)
      irr[static_cast<SuperficieClima>(s)].push_back(60.0 + 10.0 * s + 100.0 * std::sin(3.14159 * (m + 0.5) / 12.0));
  return ClimaMensual("banco", std::move(irr), std::vector<double>(std::begin(temperaturas), std::end(temperaturas)));
}

// The copies the arrays are read from, as a project holds them.
struct Proyecto {
  std::vector<std::unique_ptr<CerramientoISO52016>> opacos;
  std::vector<std::unique_ptr<HuecoISO52016>> huecos;
  EntradaMotorMensual entrada;
};

std::unique_ptr<Proyecto> proyecto(std::size_t elementos) {
  auto p = std::make_unique<Proyecto>();
  EntradaMotorMensual& e = p->entrada;
  for (std::size_t i = 0; i < elementos; ++i) {
    if (i % 10 < 7) {
      auto c = std::make_unique<CerramientoISO52016>();
      c->nombre = "Opaco " + std::to_string(i);
      const bool cubierta = i % 10 == 6;
      c->tipo = cubierta ? model::TipoCerramiento::Cubierta : model::TipoCerramiento::Fachada;
      c->orientacion = kOrientaciones[i % 8];
      c->U = 0.3 + 0.1 * static_cast<double>(i % 7);
      c->superficieBruta = 5.0 + static_cast<double>(i % 11);
      e.cerramientos.push_back(CerramientoMensual{
          c->nombre, cubierta ? TipoElementoOpaco::Cubierta : TipoElementoOpaco::Fachada,
          cubierta ? "Cubierta" : c->orientacion, c->superficie(), c->U,
          getAreaSolarEfectivaElementoOpaco(0.6, 0.0414, c->U, c->superficie()), transmitanciaDe(c->U)});
      p->opacos.push_back(std::move(c));
    } else {
      auto h = std::make_unique<HuecoISO52016>();
      h->nombre = "Hueco " + std::to_string(i);
      h->Uvidrio = 1.2 + 0.2 * static_cast<double>(i % 9);
      h->porcMarco = 0.0;
      h->orientacion = kOrientaciones[i % 8];
      h->superficie = 1.0 + static_cast<double>(i % 4);
      e.huecos.push_back(HuecoMensual{h->nombre, ClaseHueco::Hueco, h->orientacion, h->superficie, h->U(),
                                      Serie(12, 0.5 * h->superficie), transmitanciaDe(h->U())});
      p->huecos.push_back(std::move(h));
    }
  }
  e.puentesTermicos = {{200.0, 0.4}};
  e.superficieUtil = static_cast<double>(elementos) * 2.0;
  e.caudalVentilacion = 0.0002 * e.superficieUtil;
  e.potenciaIluminacion.fill(1.87 * e.superficieUtil);
  e.potenciaOcupacionSensible.fill(2.0 * e.superficieUtil);
  e.consignaCalefaccion.fill(kConsignaCal);
  e.consignaRefrigeracion.fill(kConsignaRef);
  return p;
}

// The same balance written out as one loop over the same arrays.
ResultadoMotorMensual buclePlano(const EntradaMotorMensual& e, const ClimaMensual& c) {
  ResultadoMotorMensual r;
  const auto& t = diccPeridosTiempo().t;
  const auto& te = c.temperaturasExteriores();
  const double hVe = 1211.224 * e.caudalVentilacion;
  const double cm = e.superficieUtil * 165000.0;
  double hPuentes = 0;
  for (const PuenteTermicoMensual& p : e.puentesTermicos) hPuentes += p.longitud * p.fi;
  for (std::size_t m = 0; m < 12; ++m) {
    double hCal = hPuentes, hRef = hPuentes, solar = 0;
    for (const CerramientoMensual& x : e.cerramientos) {
      hCal += x.superficie * x.uCorregida(kConsignaCal, te[m]);
      hRef += x.superficie * x.uCorregida(kConsignaRef, te[m]);
      const double f = x.orientacion == "Cubierta" ? 1.0 : 0.5;
      solar += x.areaCaptadora * c.radiacionPorOrientacion(x.orientacion)[m] - f * 0.0414 * x.U * x.superficie * 4.14 * 12.3;
    }
    for (const HuecoMensual& x : e.huecos) {
      hCal += x.superficie * x.uCorregida(kConsignaCal, te[m]);
      hRef += x.superficie * x.uCorregida(kConsignaRef, te[m]);
      solar += x.areasCaptadoras[m] * c.radiacionPorOrientacion(x.orientacion)[m] - 0.5 * 0.0414 * x.U * x.superficie * 4.14 * 12.3;
    }
    const double tau = (cm / 3600) / (hCal + hVe);
    const double alfa = 1.0 + tau / 15.0;
    const double qgn = (solar + e.potenciaIluminacion[m] + e.potenciaOcupacionSensible[m]) * t[m];
    const double qhtCal = (hCal + hVe) * (kConsignaCal - te[m]) * t[m];
    const double qhtRef = (hRef + hVe) * (kConsignaRef - te[m]) * t[m];
    const double gH = qhtCal > 0 ? qgn / qhtCal : 0, gC = qhtRef > 0 ? qgn / qhtRef : 0;
    const double etaH = gH == 1 ? alfa / (alfa + 1) : (1 - std::pow(gH, alfa)) / (1 - std::pow(gH, alfa + 1));
    const double etaC = gC <= 0 ? 1.0 : gC == 1 ? alfa / (alfa + 1) : (1 - std::pow(gC, -alfa)) / (1 - std::pow(gC, -(alfa + 1)));
    r.repartoMensualDdaCal[m] = std::max(0.0, qhtCal - etaH * qgn) / 3.6 / e.superficieUtil;
    r.repartoMensualDdaRef[m] = -std::max(0.0, qgn - etaC * qhtRef) / 3.6 / e.superficieUtil;
  }
  return r;
}

}  // namespace

int main(int argc, char** argv) {
  const bool pequeno = bench::smallest(argc, argv);
  const std::size_t elementos = pequeno ? 20 : 1000;
  const int vueltas = pequeno ? 1 : 200;
  const ClimaMensual c = clima();
  const std::unique_ptr<Proyecto> p = proyecto(elementos);

  ResultadoMotorMensual motor, plano;
  // Interleaved, the best of each: a busy machine slows one run or another, not one side only. Some of
  // this machine's processors run everything about 1.6 times slower for seconds at a time, and one can
  // turn slow or fast in the middle of a process: the pairs timed back to back share that state, and
  // their median ratio does not depend on which side had the last fast run.
  double tMotor = 1e30, tPlano = 1e30;
  std::vector<double> pares;
  for (int v = 0; v < vueltas; ++v) {
    const double m = seconds([&] { motor = calculaDemandasISO52016(p->entrada, c); });
    const double q = seconds([&] { plano = buclePlano(p->entrada, c); });
    tMotor = std::min(tMotor, m);
    tPlano = std::min(tPlano, q);
    pares.push_back(m / q);
  }
  std::nth_element(pares.begin(), pares.begin() + static_cast<std::ptrdiff_t>(pares.size() / 2), pares.end());
  double diferencia = 0;
  for (std::size_t m = 0; m < 12; ++m) {
    diferencia = std::max(diferencia, std::fabs(motor.repartoMensualDdaCal[m] - plano.repartoMensualDdaCal[m]));
    diferencia = std::max(diferencia, std::fabs(motor.repartoMensualDdaRef[m] - plano.repartoMensualDdaRef[m]));
  }
  std::printf("elementos %zu: motor mensual %.3f ms, bucle plano %.3f ms, %.2fx (objetivo: dentro de 3x)\n", elementos,
              tMotor * 1e3, tPlano * 1e3, tMotor / tPlano);
  std::printf("mediana de %d pares seguidos: %.2fx\n", vueltas, pares[pares.size() / 2]);
  std::printf("mayor diferencia entre ambos: %.3g kWh/m2\n", diferencia);
  return diferencia < 1e-6 ? 0 : 1;
}
