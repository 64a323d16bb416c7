// A rated measure set for the rating, documents, costs, economics and duplication tests: a project
// rated by hand, a set wrapping a host measure group, and a host that rates groups as told.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "model/proyecto/datos.hpp"
#include "model/proyecto/medidas.hpp"
#include "model/proyecto/proyecto.hpp"
#include "model/proyecto/tarvo.hpp"
#include "model_fixture.hpp"

namespace modeltest {

// Host results: the figures given as attributes, and the final energy by fuel the host reports.
class ResultadosPrueba : public tarvo::ResultadosCalificacion {
 public:
  explicit ResultadosPrueba(Value consumo = Value::makeDict())
      : ResultadosCalificacion("datosResultados"), consumo_(std::move(consumo)) {}
  Value calculoConsumoEnFinalSegunCombustible() const override { return consumo_; }
  core::ObjectPtr clone() const override { return std::make_shared<ResultadosPrueba>(*this); }

 private:
  Value consumo_;
};

inline Value resultados(const std::vector<std::pair<std::string, Value>>& figuras, Value consumo = Value::makeDict()) {
  auto r = std::make_shared<ResultadosPrueba>(std::move(consumo));
  for (const auto& [nombre, valor] : figuras) r->set(nombre, valor);
  return Value(core::ObjectPtr(r));
}

// A rating object holding the results given, as the host leaves it once rated.
inline Value edificioCon(const Value& resultados) {
  auto edificio = std::make_shared<core::HostObject>("datosEdificio");
  edificio->set("datosResultados", resultados);
  return Value(core::ObjectPtr(edificio));
}

// The recording fake, rating measure groups itself while the stand-in's rating is elsewhere: a
// rating leaves in the group a new improved building holding the results `mejorados` holds at
// that moment, with no improved opening. The certificate writers only keep what they were handed.
class HostCalificador : public HostFalso {
 public:
  Value mejorados = resultados({});
  std::vector<const core::HostObject*> calificados;
  std::string fallo;
  std::vector<std::pair<std::string, tarvo::ArgumentosNombrados>> escritos;

  void calificacionGrupoMedidasMejora(core::HostObject& grupo) override {
    calificados.push_back(&grupo);
    if (!fallo.empty()) throw core::InternalError(fallo);
    grupo.set("datosNuevoEdificio", edificioCon(mejorados));
    grupo.set("huecosMejorados", Value::makeList());
  }
  void generaInforme(const tarvo::ArgumentosNombrados& argumentos) override {
    escritos.emplace_back("GeneraInforme", argumentos);
  }
  void escribirXML(const tarvo::ArgumentosNombrados& argumentos) override {
    escritos.emplace_back("escribirXML", argumentos);
  }
};

// A project rated by hand (its base results given) with 150 m², and one set "Envolvente" of it
// wrapping a host measure group not rated yet.
class ConjuntoTest : public ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    host.fueraDelHost();
    anterior_ = tarvo::setHost(&host);
    proyecto = orm::make<model::Proyecto>();
    proyecto->set(model::Proyecto::superficie, 150.0);
    grupo = std::make_shared<core::HostObject>("grupoMedidasMejora");
    grupo->set("nombre", Value::bytes("Envolvente"));
    grupo->set("datosEdificioOriginal", edificioCon(resultados({})));
    grupo->set("mejoras", Value::makeList({Value::makeList(), Value::makeList({Value::bytes(""), Value::makeList(), false})}));
    conjunto = orm::make<model::ConjuntoMedidaMejora>({orm::arg(model::ConjuntoMedidaMejora::nombre, "Envolvente")});
    conjunto->set(model::ConjuntoMedidaMejora::proyecto, proyecto);
    conjunto->set(model::ConjuntoMedidaMejora::conjuntoTarvo, Value(core::ObjectPtr(grupo)));
  }
  void TearDown() override {
    tarvo::setHost(anterior_);
    ModelTest::TearDown();
  }

  // The project's rating before the measures.
  void calificaProyecto(const Value& base) {
    proyecto->tarvo().set(model::Tarvo::datosEdificio, edificioCon(base));
  }
  // The group rated as the host leaves it.
  void calificaGrupo(const Value& mejorados) { grupo->set("datosNuevoEdificio", edificioCon(mejorados)); }
  model::PreciosEnergia& precios() { return *proyecto->related(model::Proyecto::preciosEnergia); }

  HostCalificador host;
  model::Proyecto* proyecto = nullptr;
  std::shared_ptr<core::HostObject> grupo;
  model::ConjuntoMedidaMejora* conjunto = nullptr;

 private:
  tarvo::Host* anterior_ = nullptr;
};

}  // namespace modeltest
