// An installations measure of a set whose project holds an installation of every group: the sample
// office building's (hot-water-and-heating generators, one with a tank, lighting, primary air, fans,
// pumps and cooling towers in their four modes) with the sample house's hot-water, heating and
// energy-contribution rows, and a cooling, a heating-and-cooling and a three-service generator.
#pragma once

#include <gmock/gmock.h>

#include <cstddef>
#include <set>
#include <string>
#include <vector>

#include "core/encoding.hpp"
#include "model/instalaciones/instalaciones.hpp"
#include "model/proyecto/medidas.hpp"
#include "model/proyecto/proyecto.hpp"
#include "model/proyecto/tarvo.hpp"
#include "model/proyecto/zonas.hpp"
#include "model_fixture.hpp"
#include "tarvo/standin/muestra.hpp"

namespace modeltest {

// A constant-efficiency generator row of the service code given, each covered service at the
// efficiency given, over 50 m².
inline Value filaRendimientoConstante(const char* nombre, const char* codigo, const char* acs, const char* cal,
                                      const char* ref) {
  const auto L = [](std::initializer_list<Value> v) { return Value::makeList(v); };
  const auto cubre = [&](const char* e) { return *e ? L({Value("50.00"), Value("33.33")}) : L({Value(""), Value("")}); };
  return L({Value::bytes(nombre), Value::bytes(codigo), L({acs, cal, ref}), Value::bytes("Equipo de Rendimiento Constante"),
            Value::bytes("Electricidad"), L({cubre(acs), cubre(cal), cubre(ref)}),
            Value::bytes("Conocido (Ensayado/justificado)"), L({acs, cal, ref}), L({false}),
            Value::bytes("Edificio Objeto")});
}

class MedidaInstalacionesTest : public ModelTest {
 protected:
  using M = model::MedidaMejoraInstalaciones;
  using I = model::Instalacion;

  void SetUp() override {
    ModelTest::SetUp();
    tarvo::ArraysTarvo a = tarvo::terciarioMuestra();
    const tarvo::ArraysTarvo casa = tarvo::viviendaMuestra();
    core::List& grupos = a.datosInstalaciones.list();
    for (std::size_t g : {0, 1, 6}) grupos[g] = casa.datosInstalaciones.list()[g];
    grupos[2].list().push_back(filaRendimientoConstante("Enfriadora", "refrigeracion", "", "", "250.0"));
    grupos[3].list().push_back(filaRendimientoConstante("Bomba de clima", "climatizacion", "", "300.0", "250.0"));
    grupos[5].list().push_back(filaRendimientoConstante("Bomba de tres servicios", "mixto3", "280.0", "300.0", "250.0"));
    base = orm::make<model::Proyecto>();
    model::Tarvo& t = base->tarvo();
    t.set(model::Tarvo::version, a.version);
    t.set(model::Tarvo::datosAdmin, a.datosAdmin);
    t.set(model::Tarvo::datosGen, a.datosGen);
    t.set(model::Tarvo::datosEnvolvente, a.datosEnvolvente);
    t.set(model::Tarvo::datosInstalaciones, a.datosInstalaciones);
    t.set(model::Tarvo::datosAnalisis, a.datosAnalisis);
    t.set(model::Tarvo::datosSombras, a.datosSombras);
    t.set(model::Tarvo::configuracionInforme, a.configuracionInforme);
    t.set(model::Tarvo::diccInformacionExtra, a.diccInformacionExtra);
    t.set(model::Tarvo::esEdificioExistente, a.esEdificioExistente);
    base->importarDeTarvoCasoBaseDatosMinimosParaCalculo();
    // A zone of the base project, for the generator with the tank.
    zona = orm::make<model::Zona>(
        {orm::arg(model::Zona::nombre, "Planta baja"), orm::arg(model::Zona::superficie, 150.0),
         orm::arg(model::Zona::proyecto, Value(base))});
    for (I* i : base->related(model::Proyecto::instalaciones))
      if (const auto* g = orm::as<model::EquipoGeneracion>(i); g && g->deposito()) {
        i->set(I::zona, Value(zona));
        break;
      }
    conjunto = orm::make<model::ConjuntoMedidaMejora>({orm::arg(model::ConjuntoMedidaMejora::nombre, "Mejoras"),
                                                      orm::arg(model::ConjuntoMedidaMejora::proyecto, Value(base))});
    medida = orm::make<M>();
    medida->set(model::MedidaMejora::conjunto, Value(conjunto));
  }

  // The installation of the measure (or of the base project) of that name.
  static I* llamada(const std::vector<I*>& lista, const std::string& nombre) {
    for (I* i : lista)
      if (core::hostText(i->value(I::nombre)) == nombre) return i;
    ADD_FAILURE() << "no installation named " << nombre;
    return nullptr;
  }
  I* deLaMedida(const std::string& nombre) const { return llamada(medida->related(M::instalaciones), nombre); }
  I* delProyecto(const std::string& nombre) const {
    return llamada(base->related(model::Proyecto::instalaciones), nombre);
  }
  // Writes a member of the installation's own family (a generator's, a lighting's, ...).
  static void pon(orm::Model* instalacion, const orm::Handle& miembro, Value v) { instalacion->set(miembro, std::move(v)); }
  static std::vector<std::string> nombres(const std::vector<I*>& lista) {
    std::vector<std::string> out;
    for (const I* i : lista) out.push_back(core::hostText(i->value(I::nombre)));
    return out;
  }
  // The records of every registry an installation, a tank or a zone of the model may sit in.
  static std::size_t registros() {
    std::set<const orm::Manager*> vistos;
    std::size_t n = 0;
    for (const orm::ClassInfo* c : orm::allClasses())
      if (c->isSubclassOf(orm::info<I>()) || c->isSubclassOf(orm::info<model::DepositoAcumulacion>()) ||
          c->isSubclassOf(orm::info<model::Zona>()))
        if (const orm::Manager* m = c->registry(); m && vistos.insert(m).second) n += m->all()->size();
    return n;
  }
  // The host rows of the base project's installations, in its order.
  std::vector<Value> filasBase() const {
    std::vector<Value> out;
    for (I* i : base->related(model::Proyecto::instalaciones)) out.push_back(i->exportarAAplicacionTarvo());
    return out;
  }

  model::Proyecto* base = nullptr;
  model::Zona* zona = nullptr;
  model::ConjuntoMedidaMejora* conjunto = nullptr;
  M* medida = nullptr;
};

// The eight change lists, by name.
struct ListaCambios {
  const char* nombre;
  model::MedidaMejoraInstalaciones::CambiosInstalaciones (model::MedidaMejoraInstalaciones::*cambios)() const;
};
inline constexpr ListaCambios kListasCambios[] = {
    {"SoloACS_SoloCal_Mixto2", &model::MedidaMejoraInstalaciones::get_cambios_medida_SoloACS_SoloCal_Mixto2},
    {"SoloRef", &model::MedidaMejoraInstalaciones::get_cambios_medida_SoloRef},
    {"Clima", &model::MedidaMejoraInstalaciones::get_cambios_medida_Clima},
    {"Mixto3", &model::MedidaMejoraInstalaciones::get_cambios_medida_Mixto3},
    {"ventiladores", &model::MedidaMejoraInstalaciones::get_cambios_medida_ventiladores},
    {"bombas", &model::MedidaMejoraInstalaciones::get_cambios_medida_bombas},
    {"torresRefrigeracion", &model::MedidaMejoraInstalaciones::get_cambios_medida_torresRefrigeracion},
    {"ContribucionesEnergeticas", &model::MedidaMejoraInstalaciones::get_cambios_medida_ContribucionesEnergeticas},
};

}  // namespace modeltest
