// The sample's whole-building set against its project: what of its renovated building (the host's
// rating of its file) is not the project with the set's measures, its rows paired with the project's
// by their places and names.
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
  const std::size_t garaje = posicion(0, "Muro del garaje");
  const std::string ultimo = core::hostText(
      estado.proyectoAuxiliar->tarvo().miembro(model::Tarvo::datosEnvolvente).items()[0].items().back().items()[0]);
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
      // Rows paired by name: the last one the renovated building lacks is added, all others stay theirs.
      {"the last element fewer, a roof no measure insulates",
       [&](Value& e, Value&) { e.list()[0].list().pop_back(); },
       {"«" + ultimo +
        "» está en el proyecto y no en el edificio rehabilitado, y ninguna medida del conjunto actúa "
        "sobre él"}},
      {"a wall the facade insulation insulates, gone from the renovated building",
       [&](Value& e, Value&) { e.list()[0].list().erase(e.list()[0].list().begin() + static_cast<long>(garaje)); },
       {"«Muro del garaje» está en el proyecto y no en el edificio rehabilitado, y la medida «SATE de lana mineral» "
        "actúa ahora sobre él"}},
      {"a wall the project has not",
       [&](Value& e, Value&) {
         Value fila = core::deepCopy(e.list()[0].list()[bodega]);
         fila.list()[0] = Value::bytes("Muro del taller");
         e.list()[0].list().push_back(fila);
       },
       {"«Muro del taller» está en el edificio rehabilitado y no en el proyecto"}},
      // A wall renamed in the host stays at its place with all else it had: the same element.
      {"a wall renamed",
       [&](Value& e, Value&) { celda(e, 0, garaje, 0) = Value::bytes("Muro de la cochera"); },
       {"«Muro del garaje» tiene su nombre Muro de la cochera en el edificio rehabilitado y Muro del garaje en el "
        "proyecto"}},
      // Renamed and measured again, nothing tells it is the same element.
      {"a wall renamed and measured again",
       [&](Value& e, Value&) {
         celda(e, 0, bodega, 0) = Value::bytes("Muro de la cochera");
         celda(e, 0, bodega, 2) = Value::bytes("20.00");
       },
       {"«Muro de la cochera» está en el edificio rehabilitado y no en el proyecto",
        "«Muro de la bodega» está en el proyecto y no en el edificio rehabilitado, y ninguna medida del conjunto "
        "actúa sobre él"}},
      // A windows measure is named by its own name: only an insulation measure finishes into another.
      {"an opening the window measure changes, gone from the renovated building",
       [&](Value& e, Value&) { e.list()[1].list().erase(e.list()[1].list().begin() + static_cast<long>(sur)); },
       {"«Ventana Sur 1» está en el proyecto y no en el edificio rehabilitado, y la medida «Ventana nueva» actúa "
        "ahora sobre él"}},
      {"the window measure on no opening",
       [&](Value& e, Value&) {
         const Value proyecto = estado.proyectoAuxiliar->tarvo().miembro(model::Tarvo::datosEnvolvente);
         e.list()[1] = core::deepCopy(proyecto.items()[1]);
       },
       {"el registro guardado tiene la medida «Ventana nueva», que el edificio rehabilitado no lleva: «Ventana Sur "
        "1» está en él como en el proyecto"}},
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
      // Paired by their names: two rows swapped are no renaming.
      {"two openings swapped",
       [&](Value& e, Value&) { std::swap(e.list()[1].list()[sur], e.list()[1].list()[este]); },
       {}},
      {"an opening renamed",
       [&](Value& e, Value&) {
         e.list()[1].list()[este].object().set("descripcion", Value::bytes("Ventana del alba"));
       },
       {"«Ventana Este» tiene su nombre Ventana del alba en el edificio rehabilitado y Ventana Este en el proyecto"}},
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

// The pairing of the renovated building's rows with the project's, on rows of a few cells (name,
// type, area, ..., orientation): by place under one name, else by a name borne once, and a row left
// at its place on both sides, the same but its name, is the element renamed.
TEST(EmparejaConElProyecto, RowsPairByPlaceThenByNameAndARenamedRowKeepsItsPlace) {
  const auto fila = [](const char* nombre, const char* area) {
    return Value::makeList({Value::bytes(nombre), Value::bytes("Fachada"), Value::bytes(area), Value(1.35),
                            Value(200.0), Value::bytes("Norte")});
  };
  const auto filas = [](std::initializer_list<Value> f) { return Value::makeList(f); };
  const Value a = fila("A", "10.00"), b = fila("B", "20.00"), c = fila("C", "30.00");
  using P = std::vector<std::optional<std::size_t>>;
  struct Caso {
    const char* nombre;
    Value rehabilitadas, proyecto;
    P delRehabilitado;
    std::vector<std::string> ambiguos;
  } casos[] = {
      {"the same rows", filas({a, b, c}), filas({a, b, c}), {0, 1, 2}, {}},
      {"two rows swapped", filas({a, b, c}), filas({b, a, c}), {1, 0, 2}, {}},
      {"a row renamed at its place", filas({a, b, c}), filas({a, fila("B2", "20.00"), c}), {0, 1, 2}, {}},
      {"a row renamed and measured again",
       filas({a, b, c}),
       filas({a, fila("B2", "21.00"), c}),
       {0, std::nullopt, 2},
       {}},
      {"a row removed and another added",
       filas({a, b, c}),
       filas({a, c, fila("D", "20.00")}),
       {0, std::nullopt, 1},
       {}},
      // Two of one name that their places do not pair: neither is paired.
      {"two rows of one name not at their places",
       filas({fila("X", "10.00"), fila("X", "20.00"), b, c}),
       filas({b, c, fila("X", "20.00"), fila("X", "10.00")}),
       {std::nullopt, std::nullopt, 0, 1},
       {"X"}},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    const FilasEmparejadas pares = emparejaConElProyecto(ListaEnvolvente::Opacos, caso.rehabilitadas, caso.proyecto);
    EXPECT_EQ(pares.delRehabilitado, caso.delRehabilitado);
    EXPECT_EQ(pares.ambiguos, caso.ambiguos);
    for (std::size_t k = 0; k < pares.delRehabilitado.size(); ++k)
      EXPECT_TRUE(!pares.delRehabilitado[k] || pares.delProyecto[*pares.delRehabilitado[k]] == k) << k;
  }
  // An opening renamed at its place is the same opening; one that faces elsewhere is another.
  const auto hueco = [](const char* nombre, const char* orientacion) {
    auto o = std::make_shared<core::HostObject>("HuecoEstimadasAplicacionTarvo");
    o->set("descripcion", Value::bytes(nombre));
    o->set("superficie", Value::bytes("1.44"));
    o->set("orientacion", Value::bytes(orientacion));
    o->set("multiplicador", Value::bytes("1"));
    return Value(core::ObjectPtr(o));
  };
  EXPECT_EQ(emparejaConElProyecto(ListaEnvolvente::Huecos, filas({hueco("V", "Oeste")}), filas({hueco("W", "Oeste")}))
                .delRehabilitado,
            P{0});
  EXPECT_EQ(emparejaConElProyecto(ListaEnvolvente::Huecos, filas({hueco("V", "Oeste")}), filas({hueco("W", "Este")}))
                .delRehabilitado,
            P{std::nullopt});
}

}  // namespace
}  // namespace addon
