// Every host-row reader of the installations is all-or-nothing: a row it cannot read leaves the
// record as a good reading left it (members, host row, links, tank) and makes no record.
#include <gmock/gmock.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "instalaciones_fixture.hpp"
#include "model/instalaciones/contribuciones.hpp"
#include "model/instalaciones/equipos_terciario.hpp"
#include "model/instalaciones/generadores.hpp"
#include "model/instalaciones/iluminacion.hpp"
#include "model/instalaciones/instalaciones.hpp"
#include "support/estado_registro.hpp"
#include "tarvo/standin/muestra.hpp"

namespace modeltest {
namespace {

using namespace model;
using EG = EquipoGeneracion;
using IC = Instalacion;
using DA = DepositoAcumulacion;

Value L(std::initializer_list<Value> v) { return Value::makeList(v); }

// A copy of the row (host lists are shared when copied) with the cell at `ruta` (an index in each
// nested list) replaced.
Value con(const Value& dada, std::initializer_list<std::size_t> ruta, Value celda) {
  Value fila = core::deepCopy(dada);
  Value* v = &fila;
  for (std::size_t i : ruta) v = &v->list().at(i);
  *v = std::move(celda);
  return fila;
}

// A copy of the row cut to its first `n` cells.
Value corta(const Value& dada, std::size_t n) {
  Value fila = core::deepCopy(dada);
  fila.list().resize(n);
  return fila;
}

std::size_t registros() {
  std::size_t n = 0;
  for (const orm::ClassInfo* c : {&orm::info<Instalacion>(), &orm::info<DepositoAcumulacion>()})
    n += c->objects().all()->size();
  return n;
}

// What a failed reading must leave: the record whole, and no record more or less.
struct Estado {
  std::string registro;
  std::size_t cuantos;
  friend bool operator==(const Estado&, const Estado&) = default;
};
Estado estado(const orm::Model& r) { return {nvtest::estadoCompleto(r), registros()}; }
void PrintTo(const Estado& e, std::ostream* os) { *os << e.registro << "\n(" << e.cuantos << " records)"; }

// A row the reader refuses, with the kind of its error (none: any kind but a programming fault)
// and, where the row shows a fault of its own, the message.
struct FilaMala {
  const char* que;
  Value fila;
  std::optional<core::ErrorKind> tipo = core::ErrorKind::UserData;
  std::string mensaje = {};
};

class FilasTodoONadaTest : public ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    proyecto = orm::make<Proyecto>();
    proyecto->set(Proyecto::superficie, 150.0);
    proyecto->set(Proyecto::HE1, "D3");
    proyecto->set(Proyecto::programa, "Residencial");
    zonaDe(proyecto, "Planta", 30.0);
  }

  // A record of the class in the project, made with the named values given.
  orm::Model* nuevo(const orm::ClassInfo& clase, Kwargs kw = {}) {
    kw.push_back(orm::arg(IC::proyecto, proyecto));
    return clase.construct(std::move(kw));
  }

  // Reads `buena` into the record, then each bad row: each fails with its kind (and message) and
  // leaves the record as the good reading left it.
  void compruebaFilas(orm::Model& r, const std::function<void(const Value&)>& leer, const Value& buena,
                      const std::vector<FilaMala>& malas) {
    leer(buena);
    const Estado antes = estado(r);
    for (const FilaMala& m : malas) {
      SCOPED_TRACE(std::string(m.que) + ": " + core::toRepr(m.fila));
      try {
        leer(m.fila);
        ADD_FAILURE() << "read";
      } catch (const core::Error& e) {
        if (m.tipo) {
          EXPECT_EQ(e.kind(), *m.tipo) << e.what();
        } else {
          EXPECT_NE(e.kind(), core::ErrorKind::Internal) << e.what();
        }
        if (!m.mensaje.empty()) {
          EXPECT_EQ(std::string(e.what()), m.mensaje);
        }
      }
      EXPECT_EQ(estado(r), antes);
    }
  }

  Proyecto* proyecto = nullptr;
};

// A hot-water and heating generator with an estimated tank, as the host writes it.
const char* const kModo = "Conocido (Ensayado/justificado)";
const char* const kTipo = "Equipo de Rendimiento Constante";
Value filaMixto2(const char* nombre = "Caldera mural", const char* combustible = "Gas Natural") {
  return L({Value::bytes(nombre), Value::bytes("mixto2"), L({"90.0", "95.0", ""}), kTipo, Value::bytes(combustible),
            L({L({"25.00", "50.00"}), L({"50.00", "100.00"}), L({"", ""})}), kModo, L({"90.0", "95.0", ""}),
            L({true, "200.0", "80.0", "60.0", "1.8", "Estimado", "0.05", Value::bytes("Lana Mineral"), "1.0"}),
            Value::bytes("Planta")});
}

TEST_F(FilasTodoONadaTest, AGeneratorRowIsReadWholeOrNotAtAll) {
  auto* g = orm::as<EquipoGeneracion>(nuevo(orm::info<EquipoRendimientoConstante>()));
  // Each bad row differs from the good one in its name and fuel too: a reading that stopped
  // halfway would show them.
  const Value otra = filaMixto2("Otra caldera", "GLP");
  const std::string fila = "la fila de Tarvo del generador «Otra caldera»";
  compruebaFilas(
      *g, [&](const Value& f) { g->importarDeTarvo(f); }, filaMixto2(),
      {
          {"not a list", Value("Caldera"), core::ErrorKind::UserData,
           "La fila de Tarvo del generador «Caldera mural» no es una lista"},
          {"short row", corta(otra, 5), core::ErrorKind::UserData,
           "A " + fila + " le falta la posición 5 (cobertura): tiene 5 posiciones"},
          {"no service", con(otra, {1}, Value()), core::ErrorKind::UserData,
           "La posición 1 (tipo de instalación) de " + fila + " no es un servicio que Tarvo conozca: vacío"},
          {"unknown service", con(otra, {1}, Value::bytes("mixto4")), core::ErrorKind::UserData,
           "La posición 1 (tipo de instalación) de " + fila + " no es un servicio que Tarvo conozca: «mixto4»"},
          {"decimal comma in the coverage", con(otra, {5, 1, 1}, "50,00"), core::ErrorKind::UserData,
           "La posición 1 (porcentaje cubierto) de la pareja de calefacción de la cobertura del generador «Otra "
           "caldera» no es un número: «50,00»"},
          {"coverage not a list", con(otra, {5}, "todo")},
          {"non-number in the tail", con(otra, {7, 1}, "mucho"), core::ErrorKind::UserData,
           "La posición 1 (rendCalConocido) de la lista de la posición 7 de " + fila + " no es un número: «mucho»"},
          {"tail cut", con(otra, {7}, L({"90.0"}))},
          {"unknown tank mode", con(otra, {8, 5}, "Medido"), core::ErrorKind::UserData,
           "El modo de definición «Medido» del depósito de acumulación del generador «Otra caldera» no es «Por "
           "defecto», «Estimado» ni «Conocido»"},
          {"comma in the tank volume", con(otra, {8, 1}, "200,5"), core::ErrorKind::UserData,
           "La posición 1 (Volumen (m3)) de la fila de Tarvo del depósito de acumulación «Estimado» no es un número: "
           "«200,5»"},
          {"tank row cut", con(otra, {8}, L({true, "200.0", "80.0"}))},
          {"no tank cell", corta(otra, 8)},
          {"zone cut", corta(otra, 9), core::ErrorKind::UserData,
           "A " + fila + " le falta la posición 9 (nombre de la zona): tiene 9 posiciones"},
      });
  // the record kept the good reading and its tank
  EXPECT_EQ(g->get(IC::nombre), "Caldera mural");
  EXPECT_NE(g->deposito(), nullptr);
}

// A known boiler for hot water and heating whose tail lacks the heating efficiency: the type the
// row names is not taken either.
TEST_F(FilasTodoONadaTest, AKnownBoilerMissingAnEfficiencyKeepsItsNameAndType) {
  auto* b = orm::as<EquipoGeneracion>(nuevo(orm::info<CalderaConocida>()));
  const Value buena = con(con(filaMixto2(), {3}, Value::bytes("Caldera Est\xe1ndar")), {7}, L({"88.0", "91.0"}));
  Value mala = con(con(buena, {0}, Value::bytes("Otra")), {3}, Value::bytes("Caldera Condensaci\xf3n"));
  compruebaFilas(*b, [&](const Value& f) { b->importarDeTarvo(f); }, buena,
                 {
                     {"heating efficiency missing", con(mala, {7}, L({"88.0"}))},
                     {"heating efficiency empty", con(mala, {7}, L({"88.0", ""}))},
                 });
  // the tail alone, read on its own, is all-or-nothing too
  b->set(IC::datosOriginalTarvo, con(mala, {7}, L({"88.0", "9,5"})));
  const Estado antes = estado(*b);
  EXPECT_THROW(b->importarDeTarvoDatosConcretos(), core::UserDataError);
  EXPECT_EQ(estado(*b), antes);
  EXPECT_EQ(b->get(EG::tipo), "Caldera Estándar");
}

TEST_F(FilasTodoONadaTest, ATankRowIsReadWholeOrNotAtAll) {
  struct Caso {
    const orm::ClassInfo& (*clase)();
    Value buena;
    std::vector<FilaMala> malas;
  };
  const Caso casos[] = {
      {&orm::info<DepositoAcumulacionEstimado>,
       L({true, "200.0", "80.0", "60.0", "1.8", "Estimado", "0.05", "Lana Mineral", "1.0"}),
       {{"short", L({true, "300.0", "70.0", "50.0", "1.8", "Estimado", "0.05", "Lana Mineral"})},
        {"comma in the volume", L({true, "300,5", "70.0", "50.0", "1.8", "Estimado", "0.05", "Lana Mineral", "1.0"})},
        {"multiplier not a number", L({true, "300.0", "70.0", "50.0", "1.8", "Estimado", "0.05", "Lana Mineral", "x"})},
        {"not a list", Value("Estimado")}}},
      {&orm::info<DepositoAcumulacionDefecto>,
       L({true, "150.0", "80.0", "60.0", "4.7", "Por defecto", "1.0"}),
       {{"short", L({true, "300.0", "70.0", "50.0", "4.7", "Por defecto"})},
        {"low temperature a comma", L({true, "300.0", "70.0", "50,5", "4.7", "Por defecto", "1.0"})}}},
      {&orm::info<DepositoAcumulacionConocido>,
       L({true, "", "80.0", "60.0", "3.3", "Conocido"}),
       {{"short", L({true, "", "70.0", "50.0"})}, {"coefficient None", L({true, "", "70.0", "50.0", Value(), "Conocido"})}}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.clase().name());
    auto* d = static_cast<DepositoAcumulacion*>(c.clase().construct());
    compruebaFilas(*d, [&](const Value& f) { d->importarDeTarvo(f); }, c.buena, c.malas);
  }
}

// The tertiary sample's rows of each kind: the good row read first, then the bad ones.
class FilasTerciarioTest : public FilasTodoONadaTest {
 protected:
  void SetUp() override {
    FilasTodoONadaTest::SetUp();
    muestra = tarvo::terciarioMuestra();
    proyecto->set(Proyecto::programa, "GranTerciario");
  }
  const core::List& grupo(std::size_t g) const { return muestra.datosInstalaciones.list().at(g).list(); }
  tarvo::ArraysTarvo muestra;
};

TEST_F(FilasTerciarioTest, ALightingRowIsReadWholeOrNotAtAll) {
  ASSERT_FALSE(grupo(7).empty());
  for (const Value& buena : grupo(7)) {
    SCOPED_TRACE(core::toRepr(buena));
    auto* r = static_cast<Iluminacion*>(nuevo(*claseDeFilaInstalacion(7, buena)));
    const Value otra = con(buena, {0}, "Otra sala");
    compruebaFilas(
        *r, [&](const Value& f) { r->importarDeTarvo(f); }, buena,
        {
            {"short", corta(otra, 6), core::ErrorKind::File},
            {"comma in the area", con(otra, {5}, "12,5"), core::ErrorKind::UserData,
             "La posición 5 (Superficie iluminada [m²]) de la fila de Tarvo de iluminación «Otra sala» no "
             "es un número: «12,5»"},
            {"regulation not a list", con(otra, {10}, true), core::ErrorKind::File},
            {"mode data cut", con(otra, {9}, L({"100.0"})), core::ErrorKind::File},
            {"illuminance not a number", con(otra, {9, 1}, "mucha"), core::ErrorKind::UserData,
             "La posición 1 (Iluminancia media horizontal [Lux]) de la lista de la posición 9 de la fila "
             "de Tarvo de iluminación «Otra sala» no es un número: «mucha»"},
            {"controlled area not a number", con(con(otra, {10, 0}, true), {10, 1}, "poca"), core::ErrorKind::UserData,
             "La posición 1 (Superficie iluminada [m²]) de la lista de la posición 10 de la fila de Tarvo "
             "de iluminación «Otra sala» no es un número: «poca»"},
        });
  }
}

TEST_F(FilasTerciarioTest, APrimaryAirRowIsReadWholeOrNotAtAll) {
  ASSERT_FALSE(grupo(8).empty());
  for (const Value& buena : grupo(8)) {
    SCOPED_TRACE(core::toRepr(buena));
    auto* r = static_cast<AirePrimario*>(nuevo(orm::info<AirePrimario>()));
    const Value otra = con(con(buena, {0}, "Otra UTA"), {3}, true);
    compruebaFilas(*r, [&](const Value& f) { r->importarDeTarvo(f); }, buena,
                   {
                       {"short", corta(otra, 5), core::ErrorKind::File},
                       {"comma in the flow", con(otra, {2}, "1500,5"), core::ErrorKind::UserData,
                        "La posición 2 (Caudal ventilación (m3/h)) de la fila de Tarvo de aire primario «Otra UTA» no "
                        "es un número: «1500,5»"},
                       {"recovery efficiency not a number", con(otra, {4}, "alto"), core::ErrorKind::UserData,
                        "La posición 4 (Rendimiento estacional Recuperador (%)) de la fila de Tarvo de aire primario "
                        "«Otra UTA» no es un número: «alto»"},
                   });
  }
}

// Fans, pumps and cooling towers of every mode.
TEST_F(FilasTerciarioTest, AFanPumpOrTowerRowIsReadWholeOrNotAtAll) {
  int filas = 0;
  for (std::size_t g : {9u, 10u, 11u}) {
    for (const Value& buena : grupo(g)) {
      const orm::ClassInfo* clase = claseDeFilaInstalacion(g, buena);
      ASSERT_NE(clase, nullptr);
      SCOPED_TRACE(clase->name());
      auto* r = static_cast<EquipoElectricoGranTerciario*>(nuevo(*clase));
      const Value otra = con(buena, {0}, "Otro equipo");
      std::vector<FilaMala> malas = {
          {"short", corta(otra, 5), core::ErrorKind::File},
          // the zone's cell is the row's last: without it, another cell would be taken for it
          {"zone cut", corta(otra, otra.list().size() - 1), core::ErrorKind::File},
      };
      // the mode's own cells (and the consumption): each cell in turn a text that is no number. A
      // number cell refused is the user's data, named by its position and its field's label.
      const std::string fila = "la fila de Tarvo de " + std::string(r->tipoEquipo().nombreFila) + " «Otro equipo»";
      for (std::size_t i = 2; i + 1 < otra.list().size(); ++i) {
        if (i > 2 && i < 7) continue;
        Value mala = con(otra, {i}, "1,5");
        auto* prueba = static_cast<EquipoElectricoGranTerciario*>(nuevo(*clase));
        std::optional<std::string> mensaje;
        try {
          prueba->importarDeTarvo(mala);
        } catch (const core::UserDataError& e) {
          mensaje = e.what();
        } catch (const core::Error&) {
          mensaje = "";
        }
        prueba->delete_();
        if (!mensaje) continue;
        if (mensaje->empty()) {
          malas.push_back({"cell not a number", mala, std::nullopt});
          continue;
        }
        SCOPED_TRACE(i);
        const std::string inicio = "La posición " + std::to_string(i) + " (";
        const std::string fin = ") de " + fila + " no es un número: «1,5»";
        ASSERT_THAT(*mensaje, testing::AllOf(testing::StartsWith(inicio), testing::EndsWith(fin)));
        // the label between, never empty nor the member's own name
        const std::string etiqueta = mensaje->substr(inicio.size(), mensaje->size() - inicio.size() - fin.size());
        EXPECT_THAT(etiqueta, testing::HasSubstr(" "));
        malas.push_back({"cell not a number", mala, core::ErrorKind::UserData, *mensaje});
      }
      EXPECT_GT(malas.size(), 1u);
      compruebaFilas(*r, [&](const Value& f) { r->importarDeTarvo(f); }, buena, malas);
      ++filas;
    }
  }
  EXPECT_GE(filas, 12);
}

TEST_F(FilasTodoONadaTest, AContributionRowIsReadWholeOrNotAtAll) {
  auto* c = static_cast<ContribucionEnergetica*>(nuevo(orm::info<ContribucionEnergetica>()));
  const Value buena = L({"Solar", "renovable", L({"60.0", "", "", false}), L({"1.5", "", "", "", "7", "Gas Natural"}),
                         L({true, true}), "Planta"});
  const Value otra = con(buena, {0}, "Otra");
  compruebaFilas(*c, [&](const Value& f) { c->importarDeTarvo(f); }, buena,
                 {
                     {"short", corta(otra, 4)},
                     {"share a comma", con(otra, {2, 0}, "60,5")},
                     {"energy not a number", con(otra, {3, 4}, "mucha")},
                     {"flags not a list", con(otra, {4}, true)},
                 });
}

// Every generator of the sample house, whatever its mode: the row cut at each length, and each
// cell (nested ones too) made a text that is no number or None. Every change the reader refuses
// leaves the generator as its good reading did.
TEST_F(FilasTodoONadaTest, EveryGeneratorModeIsReadWholeOrNotAtAll) {
  const tarvo::ArraysTarvo muestra = tarvo::viviendaMuestra();
  int rechazadas = 0;
  for (std::size_t grupo = 0; grupo < 6; ++grupo) {
    for (const Value& buena : muestra.datosInstalaciones.list()[grupo].list()) {
      const orm::ClassInfo* clase = claseDeFilaInstalacion(grupo, buena);
      ASSERT_NE(clase, nullptr);
      SCOPED_TRACE(std::string(clase->name()) + " " + core::hostText(buena.list()[0]));
      std::vector<Value> malas;
      for (std::size_t n = 0; n < buena.list().size(); ++n) malas.push_back(corta(buena, n));
      // each cell at any depth, by its path
      std::function<void(const Value&, std::vector<std::size_t>&)> recorre = [&](const Value& v,
                                                                              std::vector<std::size_t>& ruta) {
        for (std::size_t i = 0; i < v.list().size(); ++i) {
          ruta.push_back(i);
          for (const Value& celda : {Value("1,5"), Value()}) {
            Value mala = core::deepCopy(buena);
            Value* p = &mala;
            for (std::size_t j : ruta) p = &p->list()[j];
            *p = celda;
            malas.push_back(mala);
          }
          if (v.list()[i].isList()) recorre(v.list()[i], ruta);
          ruta.pop_back();
        }
      };
      std::vector<std::size_t> ruta;
      recorre(buena, ruta);
      for (const Value& mala : malas) {
        auto* g = orm::as<EquipoGeneracion>(nuevo(*clase));
        g->importarDeTarvo(buena);
        const Estado antes = estado(*g);
        try {
          g->importarDeTarvo(mala);
        } catch (const core::Error&) {
          ++rechazadas;
          EXPECT_EQ(estado(*g), antes) << core::toRepr(mala);
        }
        g->delete_();
      }
    }
  }
  EXPECT_GT(rechazadas, 100);
}

}  // namespace
}  // namespace modeltest
