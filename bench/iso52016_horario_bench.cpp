// Figures of the hourly engine's inputs: an engine project of 10^3 elements (half opaque, half
// openings, no two alike, so none merge) filled into an engine of 9504 time steps, beside a plain
// loop that fills the same arrays from numbers already at hand.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>

#include "bench_size.hpp"
#include "iso52016/calculo_horario.hpp"
#include "iso52016/horas.hpp"

namespace {

using namespace iso52016;

// Times calculoHorario, which fills an hourly engine's inputs from a project, against bucleSimple,
// and prints both times with their ratio. The project is built once, before any timing, and each
// run fills a new MotorVacio obtained through FabricaVacia, whose calculation methods do nothing
// or return constants. Both fills take the openings' hourly factors from correccion, so that cost
// is on both sides. The element counts are checked before any figure is printed, and a mismatch
// ends the program with status 1.
struct Sizes {
  int elementos = 1000;
  int runs = 5;
};
Sizes sizes;

double seconds(const std::function<void()>& work) {
  auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// An engine that only holds its inputs: what is measured is the filling.
class MotorVacio : public MotorHorario {
 public:
  // The table has one row per simulated hour. Adding one to mesDeHora gives the month numbers that
  // correccion compares with 6 and 9.
  MotorVacio() : tabla_(horasSimuladas) {
    for (std::size_t h = 0; h < horasSimuladas; ++h) tabla_[h].mes = static_cast<int>(mesDeHora(h)) + 1;
  }
  const TablaClima& tablaClimData() const override { return tabla_; }
  std::size_t numeroPasos() const override { return horasSimuladas; }
  std::vector<double> getTemperaturasMedias() override { return std::vector<double>(12, 15.0); }
  void inicializaParametrosCalculados() override {}
  std::vector<std::vector<double>> getTablaRadiacionIndidente(const TablaClima&,
                                                              const std::vector<std::string>&) override {
    return {};
  }
  // Does nothing, so no simulation can enter the measured time.
  void calcula(const core::Value&) override {}
  double ddaBrutaCal() const override { return 0.0; }
  double ddaBrutaRef() const override { return 0.0; }

 private:
  TablaClima tabla_;
};

class FabricaVacia : public FabricaMotorHorario {
 public:
  // Ignores the arguments: each call gives a new engine, owned by the caller.
  std::unique_ptr<MotorHorario> crea(const ArgumentosMotorHorario&) override { return std::make_unique<MotorVacio>(); }
};

// One factor per row of the table: month 7 gives 0.7, month 10 gives 1.0. Months 6 and 9 are both
// inside the reduced range.
std::vector<double> correccion(const HuecoISO52016&, const TablaClima& t) {
  std::vector<double> v(t.size());
  for (std::size_t h = 0; h < t.size(); ++h) v[h] = t[h].mes >= 6 && t[h].mes <= 9 ? 0.7 : 1.0;
  return v;
}

std::unique_ptr<ProyectoISO52016> proyecto(int n) {
  DatosProyectoISO52016 d;
  d.tipoEdificio = "Bloque de Viviendas";
  d.area = 1000.0;
  d.altura = 2.7;
  auto iso = std::make_unique<ProyectoISO52016>(d);
  // The openings take the remainder, so an odd n still gives n elements: 5 makes 2 opaque ones and
  // 3 openings.
  for (int i = 0; i < n / 2; ++i) {
    CerramientoISO52016 c;
    c.nombre = "C" + std::to_string(i);
    // The step in U is what keeps the elements distinct: with 500 of them it runs from 0.3 to
    // 0.799. Equal ones could be merged, and the count checked in main would fall short.
    c.U = 0.3 + 0.001 * i;
    c.masaM2 = 200.0;
    c.superficieBruta = 10.0;
    iso->agregaCerramiento(std::move(c));
  }
  for (int i = 0; i < n - n / 2; ++i) {
    HuecoISO52016 h;
    h.nombre = "H" + std::to_string(i);
    h.Uvidrio = 1.5 + 0.001 * i;
    h.porcMarco = 0.0;
    h.gVidrioHost = 0.6;
    h.orientacion = "Sur";
    h.superficie = 2.0;
    iso->agregaHueco(std::move(h));
  }
  return iso;
}

// The same arrays from plain numbers: what any filling must cost at least.
void bucleSimple(int n, const TablaClima& tabla, EntradasMotorHorario& e) {
  // Starts again from empty arrays. Without this, the second run would append to the first and
  // leave 2n elements, which main rejects.
  e = {};
  ElementosMotorHorario& el = e.elementos;
  for (int i = 0; i < n; ++i) {
    const bool opaco = i < n / 2;
    el.Name_eli.push_back((opaco ? "C" : "H") + std::to_string(i));
    el.TypeSub_eli.push_back(opaco ? "OP" : "W");
    el.TypeClass_eli.push_back(opaco ? "D" : "F");
    // Here i runs on through the openings, so the values are not those of the project; the loop
    // matches the amount of data, not the numbers.
    el.R_c_eli.push_back(1.0 / (0.3 + 0.001 * i));
    el.kappa_m_eli.push_back(opaco ? 240000.0 : 0.0);
    el.A_eli.push_back(opaco ? 10.0 : 2.0);
    el.a_sol_eli.push_back(opaco ? 0.6 : 0.0);
    el.g_w_eli.push_back(opaco ? 0.0 : 0.6);
    el.Or_eli.push_back(opaco ? "NORTE" : "SUR");
    el.h_ci_eli.push_back(2.0);
    el.h_ri_eli.push_back(5.13);
    el.h_ce_eli.push_back(20.0);
    el.h_re_eli.push_back(4.14);
    el.F_sk_eli.push_back(0.5);
    // The bulk of the data: each element gets its own row of hourly factors. At 9504 doubles a
    // row, 1000 elements take about 76 MB.
    if (opaco)
      e.modificacionTauSol.emplace_back(horasSimuladas, 1.0);
    else
      e.modificacionTauSol.push_back(correccion(HuecoISO52016{}, tabla));
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (bench::smallest(argc, argv)) sizes = {.elementos = 20, .runs = 1};
  const auto iso = proyecto(sizes.elementos);
  FabricaVacia fabrica;
  // Lends its climate table to the plain loop, and is built outside the timed part.
  const MotorVacio referencia;
  EntradasMotorHorario simple;
  // Larger than any real time, so the first run replaces it.
  double tMotor = 1e300;
  double tSimple = 1e300;
  std::size_t elementos = 0;
  for (int r = 0; r < sizes.runs; ++r) {
    // Declared outside the timed lambda, so the engine is destroyed at the end of the round, after
    // its time has been taken.
    std::unique_ptr<MotorHorario> motor;
    tMotor = std::min(tMotor, seconds([&] { motor = calculoHorario(*iso, fabrica, correccion); }));
    elementos = motor->entradas.elementos.size();
    tSimple = std::min(tSimple, seconds([&] { bucleSimple(sizes.elementos, referencia.tablaClimData(), simple); }));
  }
  // The times compare only if both sides filled the same number of elements; merged copies would
  // show here as a smaller count.
  if (elementos != static_cast<std::size_t>(sizes.elementos) || simple.elementos.size() != elementos) {
    std::fprintf(stderr, "filled %zu elements; expected %d\n", elementos, sizes.elementos);
    return 1;
  }
  std::printf("Hourly engine inputs, %d elements x %zu hours (seconds, best of %d)\n", sizes.elementos, horasSimuladas,
              sizes.runs);
  // The aim is only printed: a ratio above 2 does not change the exit status.
  std::printf("  calculoHorario (copies merged, arrays filled)  %9.5f\n", tMotor);
  std::printf("  plain loop filling the same arrays             %9.5f   ratio %.2f (aim: within 2)\n", tSimple,
              tMotor / tSimple);
  return 0;
}
