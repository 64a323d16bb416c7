// Engine fakes: an hourly engine that records its arguments, the inputs it holds at each call and
// the order of the calls, and gives scripted demands; a monthly engine that gives scripted months.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "iso52016/copias.hpp"
#include "iso52016/motores.hpp"

namespace iso52016test {

class MotorHorarioFake : public iso52016::MotorHorario {
 public:
  struct Registro {
    std::vector<std::string> llamadas;
    iso52016::ArgumentosMotorHorario argumentos;
    // The inputs as the engine held them when `calcula` was called.
    iso52016::EntradasMotorHorario entradasAlCalcular;
    std::vector<std::string> orientacionesRadiacion;
    int vivos = 0;
    // Called as `calcula` starts, for a test to see what else has happened by then.
    std::function<void()> alCalcular;
  };

  MotorHorarioFake(Registro& r, const iso52016::ArgumentosMotorHorario& a, std::size_t pasos, double cal, double ref)
      : r_(r), pasos_(pasos), cal_(cal), ref_(ref) {
    r_.argumentos = a;
    ++r_.vivos;
    tabla_.resize(pasos);
    for (std::size_t h = 0; h < pasos; ++h) tabla_[h].mes = static_cast<int>(h % 12) + 1;
  }
  ~MotorHorarioFake() override { --r_.vivos; }

  const iso52016::TablaClima& tablaClimData() const override { return tabla_; }
  std::size_t numeroPasos() const override { return pasos_; }
  std::vector<double> getTemperaturasMedias() override {
    r_.llamadas.push_back("getTemperaturasMedias");
    return {12.5};
  }
  void inicializaParametrosCalculados() override { r_.llamadas.push_back("inicializaParametrosCalculados"); }
  std::vector<std::vector<double>> getTablaRadiacionIndidente(const iso52016::TablaClima& tabla,
                                                              const std::vector<std::string>& Or_eli) override {
    r_.llamadas.push_back("getTablaRadiacionIndidente");
    r_.orientacionesRadiacion = Or_eli;
    return std::vector<std::vector<double>>(Or_eli.size(), std::vector<double>(tabla.size(), 7.0));
  }
  void calcula(const core::Value& barraProgreso) override {
    r_.llamadas.push_back("calcula");
    if (r_.alCalcular) r_.alCalcular();
    r_.entradasAlCalcular = entradas;
    if (barraProgreso.isText() && barraProgreso.text() == "falla") throw core::InternalError("el motor falla");
  }
  double ddaBrutaCal() const override { return cal_; }
  double ddaBrutaRef() const override { return ref_; }

 private:
  Registro& r_;
  std::size_t pasos_;
  double cal_;
  double ref_;
  iso52016::TablaClima tabla_;
};

class FabricaFake : public iso52016::FabricaMotorHorario {
 public:
  std::unique_ptr<iso52016::MotorHorario> crea(const iso52016::ArgumentosMotorHorario& a) override {
    registro.llamadas.push_back("crea");
    return std::make_unique<MotorHorarioFake>(registro, a, pasos, ddaBrutaCal, ddaBrutaRef);
  }
  MotorHorarioFake::Registro registro;
  std::size_t pasos = 24;
  double ddaBrutaCal = 40.0;
  double ddaBrutaRef = -12.5;
};

class MotorMensualFake : public iso52016::MotorMensual {
 public:
  iso52016::ResultadoMensual calculaDemandasISO52016(const iso52016::ProyectoISO52016& proyecto) override {
    visto = &proyecto;
    return resultado;
  }
  iso52016::ResultadoMensual resultado;
  const iso52016::ProyectoISO52016* visto = nullptr;
};

// A results base that keeps what it was given and answers a record of the two demands.
class BaseResultadosFake : public iso52016::BaseResultados {
 public:
  core::Value construye(const core::Value& datosIniciales, const core::Value& datosGlobales,
                        const iso52016::DemandasBrutasISO52016& demandas) override {
    ++llamadas;
    iniciales = datosIniciales;
    globales = datosGlobales;
    if (falla) throw core::UserDataError("la base falla");
    auto r = std::make_shared<core::HostObject>("DatosEdificioResultadosISO52016");
    r->set("ddaBrutaCal", demandas.ddaBrutaCal);
    r->set("ddaBrutaRef", demandas.ddaBrutaRef);
    return core::Value(core::ObjectPtr(r));
  }
  int llamadas = 0;
  bool falla = false;
  core::Value iniciales;
  core::Value globales;
};

}  // namespace iso52016test
