// The sample's whole-building set against its project: what of its renovated building (the host's
// rating of its file) is not the project with the set's measures, paired row by row.
#include "addon/contraste_rehabilitado.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/value.hpp"
#include "model/conjuntos/conjuntos.hpp"
#include "model/proyecto/proyecto.hpp"
#include "model/proyecto/tarvo.hpp"
#include "support/muestra_complemento_fixture.hpp"
#include "tarvo/grupo_medidas.hpp"

namespace addon {
namespace {

using core::Value;
namespace g = tarvo::atributosGrupo;

class ContrasteRehabilitado : public modeltest::MuestraComplementoTest {
 protected:
  // The envelope arrays of the set's rated renovated building, as the host holds them.
  core::HostObject& edificio() { return model::conjuntos::edificioMejorado(conjunto("muestra-rehabilitada")).object(); }
  std::vector<std::string> textos(const std::vector<core::Mensaje>& lineas) {
    std::vector<std::string> r;
    for (const core::Mensaje& l : lineas) r.push_back(l.texto());
    return r;
  }
  // The position of the row named `nombre` in list `lista` of the project's envelope.
  std::size_t posicion(std::size_t lista, const std::string& nombre) {
    const Value envolvente = estado.proyectoAuxiliar->tarvo().miembro(model::Tarvo::datosEnvolvente);
    const core::List& filas = envolvente.items()[lista].items();
    for (std::size_t k = 0; k < filas.size(); ++k) {
      const Value& f = filas[k];
      const Value nombreFila = f.isObject() ? f.object().get("descripcion") : f.items()[0];
      if (core::hostText(nombreFila) == nombre) return k;
    }
    throw std::logic_error("no row " + nombre);
  }
};

// A value of a row of the renovated building.
Value& celda(Value& envolvente, std::size_t lista, std::size_t fila, std::size_t celda) {
  return envolvente.list()[lista].list()[fila].list()[celda];
}

TEST_F(ContrasteRehabilitado, WhatNoMeasureOfTheSetChangesIsNamedWithBothValuesRowByRow) {
  const ConjuntoComplemento& c = conjunto("muestra-rehabilitada");
  ASSERT_TRUE(diferenciasConElProyecto(c).empty()) << textos(diferenciasConElProyecto(c)).front();
  const std::size_t norte = posicion(0, "Fachada Norte");
  const std::size_t bodega = posicion(0, "Muro de la bodega");
  const std::size_t este = posicion(1, "Ventana Este");
  const std::size_t sur = posicion(1, "Ventana Sur 1");
  const std::size_t opacos = estado.proyectoAuxiliar->tarvo().miembro(model::Tarvo::datosEnvolvente).items()[0].items().size();
  struct Caso {
    const char* nombre;
    std::function<void(Value& envolvente, Value& instalaciones)> editar;
    std::vector<std::string> lineas;
  };
  const Caso casos[] = {
      {"the area of a wall the facade insulation insulates",
       [&](Value& e, Value&) { celda(e, 0, norte, 2) = Value::bytes("50.00"); },
       {"«Fachada Norte» tiene su superficie 50.00 en el edificio rehabilitado y 54.00 en el proyecto"}},
      {"the U of a wall the facade insulation insulates, its own change",
       [&](Value& e, Value&) { celda(e, 0, norte, 3) = Value(0.21); },
       {}},
      {"the area of a wall no measure insulates",
       [&](Value& e, Value&) { celda(e, 0, bodega, 2) = Value::bytes("20.00"); },
       {"«Muro de la bodega» tiene su superficie 20.00 en el edificio rehabilitado y 18.00 en el proyecto"}},
      // The writing takes every element into its family's known layout: its mass and mode are its own.
      {"the mass and mode of a wall no measure insulates",
       [&](Value& e, Value&) {
         celda(e, 0, bodega, 4) = Value(60.0);
         celda(e, 0, bodega, 8) = Value::bytes("Conocidas");
       },
       {}},
      {"a wall fewer", [&](Value& e, Value&) { e.list()[0].list().pop_back(); },
       {"el edificio rehabilitado tiene " + std::to_string(opacos - 1) + " cerramientos y el proyecto " +
        std::to_string(opacos)}},
      {"the glass of an opening the window measure changes, its own change",
       [&](Value& e, Value&) { e.list()[1].list()[sur].object().set("Uvidrio", Value(0.9)); },
       {}},
      {"the area of an opening no measure changes",
       [&](Value& e, Value&) { e.list()[1].list()[este].object().set("superficie", Value(2.0)); },
       {"«Ventana Este» tiene su dato «superficie» 2.0 en el edificio rehabilitado y 1.44 en el proyecto"}},
      // An opening's glass is the writing's or a measure's, not a datum the certifier measures.
      {"the glass of an opening no measure changes",
       [&](Value& e, Value&) { e.list()[1].list()[este].object().set("Uvidrio", Value(0.9)); },
       {}},
      // Paired by position: two rows swapped are two differences, whatever their names.
      {"two openings swapped",
       [&](Value& e, Value&) { std::swap(e.list()[1].list()[sur], e.list()[1].list()[este]); },
       {"«Ventana Sur 1» tiene su dato «descripcion» Ventana Este en el edificio rehabilitado y Ventana Sur 1 en el "
        "proyecto",
        "«Ventana Este» tiene su dato «descripcion» Ventana Sur 1 en el edificio rehabilitado y Ventana Este en el "
        "proyecto"}},
      {"the zones",
       [&](Value& e, Value&) { e.list()[3] = Value::makeList({Value::makeList({Value::bytes("Otra zona")})}); },
       {"sus zonas no son las del proyecto"}},
      {"an installation the set's installations measure does not give",
       [&](Value&, Value& i) { i.list()[0].list().pop_back(); },
       {"el registro guardado tiene la medida «Nuevas Instalaciones», cuyas instalaciones no son las del edificio "
        "rehabilitado (la primera que difiere, «Termo de resistencia»)"}},
      {"the facade insulation on no wall",
       [&](Value& e, Value&) {
         const Value proyecto = estado.proyectoAuxiliar->tarvo().miembro(model::Tarvo::datosEnvolvente);
         e.list()[0] = core::deepCopy(proyecto.items()[0]);
       },
       {"el registro guardado tiene la medida «SATE de lana mineral», que el edificio rehabilitado no "
        "lleva: «Fachada Norte» está en él como en el proyecto"}},
  };
  core::HostObject& rehabilitado = edificio();
  core::HostObject& grupo = conjunto("muestra-rehabilitada").value(ConjuntoComplemento::conjuntoTarvo).object();
  const Value envolvente = rehabilitado.get(g::kDatosEnvolvente);
  const Value instalaciones = grupo.get(g::kDatosInstalaciones);
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    Value e = core::deepCopy(envolvente);
    Value i = core::deepCopy(instalaciones);
    caso.editar(e, i);
    rehabilitado.set(g::kDatosEnvolvente, e);
    grupo.set(g::kDatosInstalaciones, i);
    EXPECT_EQ(textos(diferenciasConElProyecto(c)), caso.lineas);
    rehabilitado.set(g::kDatosEnvolvente, envolvente);
    grupo.set(g::kDatosInstalaciones, instalaciones);
  }
}

}  // namespace
}  // namespace addon
