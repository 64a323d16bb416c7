// A generator's host installation row both ways, with its tank, and the constant-efficiency
// generator's tail, efficiencies and checks.
#include <gmock/gmock.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "instalaciones_fixture.hpp"
#include "model/instalaciones/clases_filas_tarvo.hpp"
#include "model/instalaciones/efecto_joule.hpp"
#include "model/instalaciones/generadores.hpp"
#include "model/instalaciones/instalaciones.hpp"
#include "model/proyecto/medidas.hpp"
#include "model/proyecto/proyecto.hpp"
#include "model/proyecto/tarvo.hpp"
#include "model/proyecto/zonas.hpp"
#include "support/estado_registro.hpp"
#include "tarvo/standin/muestra.hpp"

namespace modeltest {
namespace {

using namespace model;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

using EG = EquipoGeneracion;
using IC = Instalacion;
using ERC = EquipoGeneracion;
using DA = DepositoAcumulacion;

// Nested calls build whole rows. Numbers the host keeps as text must be given as text, so "250.0"
// and 250.0 are different cells.
Value L(std::initializer_list<Value> v) { return Value::makeList(v); }

// Every tank of the registry.
std::vector<orm::Model*> depositos() {
  // Gathers the records as base pointers, so tests can compare them by identity with what a
  // generator's relation returns.
  std::vector<orm::Model*> out;
  for (orm::Model* d : *orm::objects<DepositoAcumulacion>().all()) out.push_back(d);
  return out;
}

const char* const kModo = "Conocido (Ensayado/justificado)";
// A fixed type name: a constant-efficiency generator has this one, and the test on types below
// shows that a boiler is reported for having it.
const char* const kTipo = "Equipo de Rendimiento Constante";

// Each test starts with a project of its own. Generators hang from it because the percentages in a
// row, the zone named in it and the list of export errors are all resolved through the project.
class FilaGeneradorTest : public ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    proyecto = orm::make<Proyecto>();
    // With no zone, percentages are taken over this area: 12.5 of 50.0 is written as "25.00".
    // Changing it changes every expected coverage cell that a test does not rescale.
    proyecto->set(Proyecto::superficie, 50.0);
  }

  // The zone is left unset, which the row shows as "Edificio Objeto". Services not named in the
  // braces stay false, so {.cal = true} covers heating only.
  EquipoGeneracion* equipo(ServiciosCubiertos s, const char* nombre = "G") {
    return orm::make<EquipoRendimientoConstante>({orm::arg(IC::proyecto, proyecto), orm::arg(IC::nombre, nombre),
                                                  orm::arg(EG::servicioACS, s.acs), orm::arg(EG::servicioCal, s.cal),
                                                  orm::arg(EG::servicioRef, s.ref)});
  }

  // Holds the records whose checks failed during an export, so it says something only after
  // exportarAAplicacionTarvo has run.
  const core::List& errores() const { return proyecto->value(Proyecto::erroresExportacion).items(); }

  Proyecto* proyecto = nullptr;
};

// --- The row written ---

TEST_F(FilaGeneradorTest, AHeatingOnlyGeneratorWritesNinePositions) {
  auto* g = equipo({.cal = true});
  g->set(EG::supCal, 12.5);
  g->set(ERC::rendCalConocido, 250.0);
  // Positions from 0: name, service code, seasonal efficiencies, type, fuel, coverage, mode, tail
  // and zone. Coverage has one pair of area and percentage per service, in the order hot water,
  // heating, cooling; uncovered services keep empty texts. The fuel is not set here, so it is the
  // record's default.
  EXPECT_EQ(g->exportarAAplicacionTarvo(),
            L({"G", "calefaccion", L({"", "250.0", ""}), kTipo, "Gas Natural",
               L({L({"", ""}), L({"12.50", "25.00"}), L({"", ""})}), kModo, L({"", "250.0", ""}), "Edificio Objeto"}));
}

TEST_F(FilaGeneradorTest, AHotWaterGeneratorCarriesItsTankRowBeforeTheZone) {
  auto* g = equipo({.acs = true});
  g->set(IC::zona, Value(orm::make<Zona>({orm::arg(Zona::nombre, "Planta"), orm::arg(Zona::superficie, 10.0)})));
  // Exported before any tank exists, to show that the tank position is present even then: a
  // hot-water row has ten positions and the zone moves from 8 to 9.
  const Value sinTanque = g->exportarAAplicacionTarvo();
  // Stops the test on a wrong size, since the next lines index positions 8 and 9 directly.
  ASSERT_EQ(sinTanque.list().size(), 10u);
  EXPECT_EQ(sinTanque.list()[8], L({false}));
  EXPECT_EQ(sinTanque.list()[9], Value("Planta"));
  // Linking the tank to its generator from the tank's side is enough for the next export to find
  // it. Only volume and multiplier are given; the temperatures 80.0 and 60.0 and the 5.2 in the
  // expected row are supplied by the model.
  auto* d = orm::make<DepositoAcumulacionDefecto>({orm::arg(DepositoAcumulacion::volumen, 200.0),
                                                   orm::arg(DepositoAcumulacion::multiplicador, 1.0),
                                                   orm::arg(DA::equipoGeneracion, g)});
  EXPECT_EQ(g->exportarAAplicacionTarvo().list()[8], L({true, "200.0", "80.0", "60.0", "5.2", "Por defecto", "1.0"}));
  EXPECT_THAT(errores(), IsEmpty());
  // a tank emptied by a delete leaves the generator without tank
  d->delete_();
  EXPECT_EQ(g->exportarAAplicacionTarvo().list()[8], L({false}));
}

TEST_F(FilaGeneradorTest, ATankThatFailsItsChecksIsReportedAndWritesNoTank) {
  auto* g = equipo({.acs = true});
  // Same tank as in the test above except for the high temperature: 60.0 equals the low
  // temperature written there, so no difference is left between the two and the check fails.
  auto* d = orm::make<DepositoAcumulacionDefecto>(
      {orm::arg(DepositoAcumulacion::volumen, 200.0), orm::arg(DepositoAcumulacion::multiplicador, 1.0),
       orm::arg(DA::temperaturaAlta, 60.0), orm::arg(DA::equipoGeneracion, g)});
  // The export does not throw on a bad tank. It writes the same cell as for no tank, so the error
  // list is the one place where the difference shows.
  EXPECT_EQ(g->exportarAAplicacionTarvo().list()[8], L({false}));
  // The tank itself is listed, once, and not the generator that was being exported.
  EXPECT_THAT(errores(), ElementsAre(Value(d)));
}

TEST_F(FilaGeneradorTest, TheCoverageArrayFollowsTheServiceCode) {
  struct Caso {
    ServiciosCubiertos servicios;
    Value codigo;
    Value cobertura;
  };
  // The pair for a service that the row's code does not include.
  const Value vacia = L({"", ""});
  // Percentages are over the 50.0 of the project: 10.0 gives "20.00", 25.0 gives "50.00" and 5.0
  // gives "10.00".
  const Caso casos[] = {
      {{.acs = true, .cal = true, .ref = true},
       "mixto3",
       L({L({"10.00", "20.00"}), L({"25.00", "50.00"}), L({"5.00", "10.00"})})},
      {{.cal = true, .ref = true}, "climatizacion", L({vacia, L({"25.00", "50.00"}), L({"5.00", "10.00"})})},
      // hot water with cooling has no code: nothing is filled
      {{.acs = true, .ref = true}, Value(), L({vacia, vacia, vacia})},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.codigo.isNull() ? "none" : c.codigo.text());
    auto* g = equipo(c.servicios);
    // All three areas are set in every case, so an empty pair in the result comes from the service
    // code and not from a missing area.
    g->set(EG::supACS, 10.0);
    g->set(EG::supCal, 25.0);
    g->set(EG::supRef, 5.0);
    const Value fila = g->exportarAAplicacionTarvo();
    EXPECT_EQ(fila.list()[1], c.codigo);
    EXPECT_EQ(fila.list()[5], c.cobertura);
    // The length depends on the hot-water flag alone: the case without a code still writes ten
    // positions because it covers hot water.
    EXPECT_EQ(fila.list().size(), c.servicios.acs ? 10u : 9u);
  }
}

// --- The row read ---

// A hot-water and heating generator with an estimated tank, as the host writes it.
Value filaMixto2() {
  // The percentages agree with the fixture's area, 25.00 of 50.0 being 50.00 and 50.00 being
  // 100.00. They must, because the export works them out again and the round trip compares the
  // whole row. Each call builds a new row, so a test may overwrite cells without affecting
  // another.
  return L({Value::bytes("Caldera mural"), Value::bytes("mixto2"), L({"90.0", "95.0", ""}), kTipo,
            Value::bytes("Gas Natural"), L({L({"25.00", "50.00"}), L({"50.00", "100.00"}), L({"", ""})}), kModo,
            L({"90.0", "95.0", ""}),
            L({true, "200.0", "80.0", "60.0", "1.8", "Estimado", "0.05", Value::bytes("Lana Mineral"), "1.0"}),
            Value::bytes("Edificio Objeto")});
}

TEST_F(FilaGeneradorTest, ARowReadAndWrittenBackIsTheSameRow) {
  // Only the project is given. Name, services, areas, efficiencies and tank must all come from the
  // row.
  auto* g = orm::make<EquipoRendimientoConstante>({orm::arg(IC::proyecto, proyecto)});
  g->importarDeTarvo(filaMixto2());
  EXPECT_EQ(g->serviciosCubiertos(), (ServiciosCubiertos{.acs = true, .cal = true}));
  EXPECT_EQ(g->get(EG::supACS), 25.0);
  EXPECT_EQ(g->get(EG::supCal), 50.0);
  EXPECT_EQ(g->get(ERC::rendCalConocido), 95.0);
  // "Edificio Objeto" in the last position stands for the whole house and is read as no zone at
  // all.
  EXPECT_EQ(g->parent(IC::zona), nullptr);
  auto* d = g->related(EG::depositoAcumulacion);
  ASSERT_NE(d, nullptr);
  // The mode text at position 5 of the tank row, "Estimado" here, decides the class of the tank
  // that is created.
  EXPECT_TRUE(d->isA(orm::info<DepositoAcumulacionEstimado>()));
  EXPECT_EQ(d->get(DA::uA), 1.8);
  // A record that read well has no entries here; each one found becomes a failure naming the field
  // and its first message.
  for (const auto& [campo, entrada] : g->getDiccErrores()) ADD_FAILURE() << campo << ": " << entrada.error.front();
  EXPECT_EQ(g->exportarAAplicacionTarvo(), filaMixto2());
}

TEST_F(FilaGeneradorTest, EachTankModeComesBackFromItsRow) {
  // The three modes have tank rows of different lengths: six positions for a known tank, seven for
  // a default one and nine for an estimated one. The class is held as a function so that the table
  // can name it without an instance.
  struct Caso {
    Value filaDeposito;
    const orm::ClassInfo& (*clase)();
  };
  const Caso casos[] = {
      {L({true, "", "80.0", "60.0", "3.3", "Conocido"}), &orm::info<DepositoAcumulacionConocido>},
      {L({true, "150.0", "80.0", "60.0", "4.7", "Por defecto", "1.0"}), &orm::info<DepositoAcumulacionDefecto>},
      {L({true, "200.0", "80.0", "60.0", "0.9", "Estimado", "0.05", Value::bytes("Poliuretano R\xedgido"), "1.0"}),
       &orm::info<DepositoAcumulacionEstimado>},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.clase().name());
    auto* g = orm::make<EquipoRendimientoConstante>({orm::arg(IC::proyecto, proyecto)});
    // A new row per case, because the tank cell is replaced in place.
    Value fila = filaMixto2();
    fila.list()[8] = c.filaDeposito;
    g->importarDeTarvo(fila);
    auto* d = g->related(EG::depositoAcumulacion);
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->isA(c.clase()));
    EXPECT_EQ(g->exportarAAplicacionTarvo(), fila);
  }
}

TEST_F(FilaGeneradorTest, TheZoneComesFromTheLastPosition) {
  // The zone must belong to the project and exist before the import, which looks it up by name.
  // Its 20.0 is the base for the area: the row gives only the percentage, "50.00", so heating
  // covers 10.0. Over the whole house it would be 25.0, which shows that the zone is resolved
  // before the area.
  auto* planta = zonaDe(proyecto, "Planta", 20.0);
  auto* g = orm::make<EquipoRendimientoConstante>({orm::arg(IC::proyecto, proyecto)});
  // nine positions: no tank is looked for
  g->importarDeTarvo(
      L({"Bomba", "calefaccion", L({"", "300.0", ""}), kTipo, "Electricidad",
         L({L({"", ""}), L({"", "50.00"}), L({"", ""})}), kModo, L({"", "300.0", ""}), Value::bytes("Planta")}));
  EXPECT_EQ(g->parent(IC::zona), planta);
  // the area follows the zone just read
  EXPECT_EQ(g->get(EG::supCal), 10.0);
  EXPECT_EQ(g->get(EG::combustible), tarvo::Combustible::Electricidad);
  EXPECT_EQ(g->related(EG::depositoAcumulacion), nullptr);
}

TEST_F(FilaGeneradorTest, AGeneratorReadAgainReplacesItsTank) {
  auto* g = orm::make<EquipoRendimientoConstante>({orm::arg(IC::proyecto, proyecto)});
  g->importarDeTarvo(filaMixto2());
  auto* primero = g->related(EG::depositoAcumulacion);
  // Without an argument the import reads the row kept by the previous import.
  g->importarDeTarvo();  // the stored row again
  auto* segundo = g->related(EG::depositoAcumulacion);
  // The tank is built anew rather than updated, so a pointer to the earlier tank must not be used
  // after a second import.
  EXPECT_NE(segundo, primero);
  // The registry holds just the new tank: the old one is deleted, not merely unlinked from the
  // generator.
  EXPECT_THAT(depositos(), ElementsAre(segundo));
  // a row without tank takes the tank away
  Value sinTanque = filaMixto2();
  sinTanque.list()[8] = L({false});
  g->importarDeTarvo(sinTanque);
  EXPECT_EQ(g->related(EG::depositoAcumulacion), nullptr);
  EXPECT_THAT(depositos(), IsEmpty());
}

TEST_F(FilaGeneradorTest, ARowThatCannotBeReadIsTheUsersToFixAndLeavesNoTank) {
  // Each case spoils one cell, at `posicion`, of a row that is otherwise readable.
  struct Caso {
    const char* que;
    std::size_t posicion;
    Value celda;
    std::string mensaje;
  };
  // Eight items fill positions 0 to 7, so the first one missing is 8, the multiplier.
  const Value tanqueCorto = L({true, "200.0", "80.0", "60.0", "1.8", "Estimado", "0.05", "Lana Mineral"});
  // Decimals are read with a point only; "200,5" is refused rather than cut to 200.
  const Value tanqueConComa = L({true, "200,5", "80.0", "60.0", "1.8", "Estimado", "0.05", "Lana Mineral", "1.0"});
  const Caso casos[] = {
      {"tank mode", 8, L({true, "", "80.0", "60.0", "3.3", "Medido"}),
       "El modo de definición «Medido» del depósito de acumulación del generador «Caldera mural» no es «Por "
       "defecto», «Estimado» ni «Conocido»"},
      {"short tank row", 8, tanqueCorto,
       "A la fila de Tarvo del depósito de acumulación «Estimado» le falta la posición 8 (Multiplicador): tiene 8 "
       "posiciones"},
      {"decimal comma", 8, tanqueConComa,
       "La posición 1 (Volumen (m3)) de la fila de Tarvo del depósito de acumulación «Estimado» no es un número: "
       "«200,5»"},
      {"efficiency", 7, L({"90.0", "mucho", ""}),
       "La posición 1 (rendCalConocido) de la lista de la posición 7 de la fila de Tarvo del generador «Caldera "
       "mural» no es un número: «mucho»"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    auto* g = orm::make<EquipoRendimientoConstante>({orm::arg(IC::proyecto, proyecto)});
    // The whole state is taken before the import, so the comparison after the failure covers every
    // field and not just those the row was reaching.
    const std::string antes = nvtest::estadoCompleto(*g);
    Value fila = filaMixto2();
    fila.list()[c.posicion] = c.celda;
    expectError<core::UserDataError>([&] { g->importarDeTarvo(fila); }, c.mensaje);
    // Holds for the efficiency case too, where the tank cell itself is readable: a failure
    // elsewhere in the row must not leave a tank behind.
    EXPECT_EQ(g->related(EG::depositoAcumulacion), nullptr);
    EXPECT_THAT(depositos(), IsEmpty());
    // nothing of the row stays read, not even what came before the failure
    EXPECT_EQ(nvtest::estadoCompleto(*g), antes);
  }
  auto* g = orm::make<EquipoRendimientoConstante>({orm::arg(IC::proyecto, proyecto), orm::arg(IC::nombre, "G")});
  expectError<core::UserDataError>(
      [&] {
        // Five items end at position 4, so coverage at 5 is the first gap. The empty efficiency
        // list at 2 is not what gets reported.
        g->importarDeTarvo(L({"G", "ACS", L({}), kTipo, "GLP"}));
      },
      "A la fila de Tarvo del generador «G» le falta la posición 5 (cobertura): tiene 5 "
      "posiciones");
  // This generator has neither a stored row nor a name, so the message falls back to «sin nombre».
  expectError<core::UserDataError>([&] { orm::make<EquipoRendimientoConstante>()->importarDeTarvo(); },
                                   "La fila de Tarvo del generador «sin nombre» no es una lista");
}

// The sample house's generators: each row comes back as it was, each record passes its checks,
// and the shares of each service add up to the whole house, the electric backups apart (a tenth
// each, on top).
TEST_F(FilaGeneradorTest, TheSampleHousesGeneratorsReadBackWhole) {
  // Replaces the fixture's 50.0 with the sample house's own area. It must come before the imports,
  // or percentages written back would be over the wrong total.
  proyecto->set(Proyecto::superficie, 150.0);
  const tarvo::ArraysTarvo muestra = tarvo::viviendaMuestra();
  // the estimated generators' efficiencies follow the house's winter zone, as the main program reads it
  proyecto->set(Proyecto::HE1, core::hostText(muestra.datosGen.list()[4]));
  proyecto->set(Proyecto::programa, "Residencial");
  const Value grupos = muestra.datosInstalaciones;
  // Indexed by the numeric value of Servicio: hot water, heating, cooling. Backups are summed
  // apart because they come on top of a service already covered in full.
  double porcentaje[3] = {0.0, 0.0, 0.0}, respaldo[3] = {0.0, 0.0, 0.0};
  int leidos = 0;
  // The generators are spread over the first six groups of the installations array.
  for (std::size_t g = 0; g < 6; ++g) {
    for (const Value& fila : grupos.list()[g].list()) {
      // the class the host row stands for, as the project's import chooses it
      const orm::ClassInfo* clase = clasesFila::generador(fila);
      ASSERT_NE(clase, nullptr);
      const std::string nombreClase = clase->name();
      // Backups are told apart by the start of their class name, so renaming those classes would
      // move their shares into the main sum.
      const bool electrico = nombreClase.starts_with("EfectoJoule") || nombreClase.starts_with("CalderaElectrica");
      orm::Model* r = clase->construct();
      // Set before the import, which needs the project to resolve zones and areas.
      r->set(IC::proyecto, Value(proyecto));
      auto* generador = orm::as<EquipoGeneracion>(r);
      generador->importarDeTarvo(fila);
      SCOPED_TRACE(r->at(IC::nombre));
      for (const auto& [campo, entrada] : r->getDiccErrores()) ADD_FAILURE() << campo << ": " << entrada.error.front();
      // every hot-water generator of the house but the electric backups has its tank
      const bool acs = r->getOr(EG::servicioACS, false) && !electrico;
      if (acs) {
        // The first cell of a tank row is true only when the tank is written, so this also shows
        // that the tank passed its checks.
        EXPECT_TRUE(orm::as<DepositoAcumulacion>(r->related(EG::depositoAcumulacion))
                        ->exportarAAplicacionTarvo()
                        .list()[0]
                        .truthy());
      }
      // written as the host keeps its texts: cp1252 byte texts
      const Value escrita = orm::as<Instalacion>(r)->exportarAAplicacionTarvo();
      EXPECT_EQ(escrita, fila);
      // Asserted apart from the row comparison, so the kind of text is pinned explicitly as well
      // as its content.
      EXPECT_TRUE(escrita.list()[0].isBytes());
      if (acs) {
        EXPECT_TRUE(escrita.list()[8].list()[5].isBytes());
      }
      for (Servicio s : kServicios)
        (electrico ? respaldo : porcentaje)[static_cast<std::size_t>(s)] += generador->porcCubierta(s);
      ++leidos;
    }
  }
  // Guards the loop: with empty groups the checks inside would pass without having run.
  EXPECT_EQ(leidos, 12);
  EXPECT_DOUBLE_EQ(porcentaje[0], 100.0);
  EXPECT_DOUBLE_EQ(porcentaje[1], 100.0);
  EXPECT_DOUBLE_EQ(porcentaje[2], 100.0);
  // At a tenth each, 20.0 means two backups for hot water and 30.0 three for heating; cooling has
  // none.
  EXPECT_DOUBLE_EQ(respaldo[0], 20.0);
  EXPECT_DOUBLE_EQ(respaldo[1], 30.0);
  EXPECT_DOUBLE_EQ(respaldo[2], 0.0);
}

// The main program imports the generators of a project file and shows, position by position, every
// row the project's records do not write back as it was; a row the import cannot take stops the
// whole project, with the row's group, position and name.
TEST_F(FilaGeneradorTest, TheMainProgramShowsTheRowsThatChange) {
  struct Caso {
    const char* que;
    std::size_t fila, posicion, indice;  // the cell is item `indice` of the list at `posicion`
    const char* valor;
    int estado;
    const char* salida;
  };
  // In the first case "95" reads as the number 95 and is written as "95.0", so the row is shown as
  // changed, yet the program ends with 0. In the second the import fails and it ends with 1. The
  // row at index 1 is «instalación 2» in the message, which counts from one.
  const Caso casos[] = {
      {"a whole number where the host writes 95.0", 0, 2, 0, "95", 0,
       "Filas de generadores leídas y escritas de nuevo: 12; cambian: 1\n"
       "  Termo eléctrico (EquipoRendimientoConstante):\n"
       "    posición 2: ['95', '', ''] -> ['95.0', '', '']\n"},
      {"a tank mode no reader knows", 1, 8, 5, "Medido", 1,
       ": El modo de definición «Medido» del depósito de acumulación del generador «Bomba de calor de ACS» no es "
       "«Por defecto», «Estimado» ni «Conocido» (instalación 2 «Bomba de calor de ACS» de la lista de generadores "
       "de ACS del proyecto de Tarvo)\n"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    tarvo::ArraysTarvo a = tarvo::viviendaMuestra();
    // This value shares its list with the arrays in `a`, so the edit below reaches the project
    // that is saved. If copying a Value duplicated its list, the saved project would stay
    // unchanged.
    Value fila = a.datosInstalaciones.list()[0].list()[c.fila];
    fila.list()[c.posicion].list()[c.indice] = Value::bytes(c.valor);
    auto* t = orm::make<Tarvo>();
    // Kept in a local so that the dictionary outlives the loop over it.
    const Value miembros = a.comoDict();
    for (const auto& [nombre, valor] : miembros.dict()) t->set(nombre.text(), valor);
    // The process id keeps test processes running at the same time from using each other's files.
    const std::string base =
        (std::filesystem::temp_directory_path() / ("nv-filas-" + std::to_string(::getpid()))).string();
    t->saveTarvo(base + ".tarvo");
    // Both output streams go to one file, so the report and the error message are checked the same
    // way. The quotes keep paths with spaces whole.
    const std::string orden = std::string("'") + NV_NORVANE + "' '" + base + ".tarvo' >'" + base + ".out' 2>&1";
    const int estado = std::system(orden.c_str());
    // std::system returns a wait status, and the exit code can be taken from it only if the
    // process ended normally.
    ASSERT_TRUE(WIFEXITED(estado));
    EXPECT_EQ(WEXITSTATUS(estado), c.estado);
    std::ifstream in(base + ".out");
    std::stringstream salida;
    salida << in.rdbuf();
    // Only a part is compared, because the error case starts with text that includes the temporary
    // path.
    EXPECT_THAT(salida.str(), ::testing::HasSubstr(c.salida));
    std::filesystem::remove(base + ".tarvo");
    std::filesystem::remove(base + ".out");
  }
}

// A host project whose electric water heater has no service code: the main program refuses the
// project, saying what is wrong with the row, instead of writing it back without its efficiencies,
// areas and tank.
TEST_F(FilaGeneradorTest, TheMainProgramRefusesAGeneratorRowWithoutService) {
  const std::string archivo = std::string(NV_TEST_MODEL_DATA) + "/damaged/generador-servicio-none.tarvo";
  const std::string salida =
      (std::filesystem::temp_directory_path() / ("nv-servicio-" + std::to_string(::getpid()) + ".out")).string();
  const std::string orden = std::string("'") + NV_NORVANE + "' '" + archivo + "' >'" + salida + "' 2>&1";
  const int estado = std::system(orden.c_str());
  ASSERT_TRUE(WIFEXITED(estado));
  EXPECT_EQ(WEXITSTATUS(estado), 1);
  std::ifstream in(salida);
  std::stringstream texto;
  texto << in.rdbuf();
  // The whole output is compared, so nothing else may be printed, such as a count of rows read. A
  // service code with no value appears as «vacío».
  EXPECT_EQ(texto.str(), "No se ha podido abrir el proyecto " + archivo +
                             ": La posición 1 (tipo de instalación) de la fila de Tarvo del generador «Termo "
                             "eléctrico» no es un servicio que Tarvo conozca: vacío (instalación 1 "
                             "«Termo eléctrico» de la lista de generadores de ACS del proyecto de Tarvo)\n");
  std::filesystem::remove(salida);
}

// --- The constant-efficiency generator ---

TEST_F(FilaGeneradorTest, ConstantEfficienciesAreWrittenAsTheyStandForCoveredServicesOnly) {
  struct Caso {
    const char* que;
    ServiciosCubiertos servicios;
    Value acs, cal;
    Value lista;
  };
  // A covered service without a value is written "None", while an uncovered one is "" even if it
  // has a value. Numbers keep twelve significant digits: 92.123456789012345 becomes 92.1234567890
  // and loses its final zero. A whole number stays whole, 90 giving "90", whereas 250.0 keeps its
  // decimal.
  const Caso casos[] = {
      {"heating only", {.cal = true}, Value(), 250.0, L({"", "250.0", ""})},
      {"no service", {}, 90.0, 250.0, L({"", "", ""})},
      {"no value", {.acs = true}, Value(), Value(), L({"None", "", ""})},
      {"twelve digits", {.acs = true, .cal = true}, 92.123456789012345, 90, L({"92.123456789", "90", ""})},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    auto* g = equipo(c.servicios);
    g->set(ERC::rendACSConocido, c.acs);
    g->set(ERC::rendCalConocido, c.cal);
    EXPECT_EQ(g->getDatosConcretosParaExportarAAplicacionTarvo(), c.lista);
    // For this class the seasonal efficiencies, position 2 of the row, and the tail, position 7,
    // are the same list.
    EXPECT_EQ(g->getArrayRendimientosEstacionales(), c.lista);
    // The seasonal efficiency follows the known one whether or not the service is covered: in "no
    // service" it is still 90.0.
    EXPECT_EQ(g->get(ERC::rendEstACS), c.acs);
  }
}

TEST_F(FilaGeneradorTest, ConstantEfficiencyChecksLookOnlyAtCoveredServices) {
  struct Caso {
    const char* que;
    bool cubre;
    Value valor;
    orm::Messages mensajes;
  };
  // A negative value is an error only while the service is covered, and zero is accepted as the
  // lower limit.
  const Caso casos[] = {
      {"covered, no value", true, Value(), {"El campo es obligatorio"}},
      {"covered, negative", true, -5.0, {"El valor debe ser superior o igual a 0.0"}},
      {"covered, zero", true, 0.0, {}},
      {"not covered, negative", false, -5.0, {}},
      {"not covered, no value", false, Value(), {}},
  };
  // Held by reference to the declaration itself, so a change made by a check would be seen in the
  // loop.
  const orm::FieldDecl& declaracion =
      *orm::info<EquipoRendimientoConstante>().resolve(ERC::rendACSConocido).member->field;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    auto* g = equipo({.acs = c.cubre});
    g->set(ERC::rendACSConocido, c.valor);
    EXPECT_EQ(g->getErroresDelDescriptor(ERC::rendACSConocido.name()), c.mensajes);
    // the check never changes the declaration every record shares
    EXPECT_EQ(declaracion.required(), Value(false));
    // A second generator, covering nothing, is checked right after the first: being obligatory for
    // one record must not carry over to the next.
    EXPECT_THAT(equipo({})->getErroresDelDescriptor(ERC::rendACSConocido.name()), IsEmpty());
  }
}

TEST_F(FilaGeneradorTest, AConstantEfficiencyGeneratorIsOfItsOwnTypeOnly) {
  // The type given here is overridden on construction. Both efficiencies are given as the text
  // "85", but only hot water is covered, so only that one is converted.
  auto* g = orm::make<EquipoRendimientoConstante>(
      {orm::arg(EG::tipo, "Caldera Estándar"), orm::arg(EG::servicioACS, true), orm::arg(ERC::rendACSConocido, "85"),
       orm::arg(ERC::rendCalConocido, "85")});
  EXPECT_EQ(g->get(EG::tipo), kTipo);
  EXPECT_THAT(g->getErroresDelDescriptor(EG::tipo.name()), IsEmpty());
  // a covered service's efficiency is read as a number; another stays as given
  EXPECT_EQ(g->value(ERC::rendACSConocido), Value(85.0));
  EXPECT_TRUE(g->value(ERC::rendCalConocido).isText());
  // Setting the type later is not corrected, unlike on construction; the field's check is what
  // reports it.
  g->set(EG::tipo, "Caldera Estándar");
  EXPECT_THAT(g->getErroresDelDescriptor(EG::tipo.name()),
              ElementsAre("El tipo de generador (Caldera Estándar) no está bien definido."));
}

TEST_F(FilaGeneradorTest, AConstantEfficiencyGeneratorPrintsInAscii) {
  // Characters outside ASCII are dropped and not replaced by a similar letter, so "sótano" prints
  // as "stano".
  EXPECT_EQ(equipo({}, "Generador sótano")->repr(), "EquipoRendimientoConstante: Generador stano");
  // a host name, cp1252: its ñ is left out too
  EXPECT_EQ(equipo({}, "")->repr(), "EquipoRendimientoConstante: ");
  auto* host = equipo({});
  host->set(IC::nombre, Value::bytes("Caldera \xf1"));
  EXPECT_EQ(host->repr(), "EquipoRendimientoConstante: Caldera ");
}

TEST_F(FilaGeneradorTest, AKnownBoilersTailFollowsItsServiceCode) {
  // The tail of a known boiler has one number per covered service, hot water first, without the
  // empty places a constant-efficiency generator writes. Heating with cooling gives a null tail,
  // not an empty list.
  struct Caso {
    ServiciosCubiertos servicios;
    Value cola;
  };
  const Caso casos[] = {
      {{.acs = true}, L({"85.0"})},
      {{.cal = true}, L({"90.0"})},
      {{.acs = true, .cal = true}, L({"85.0", "90.0"})},
      {{.cal = true, .ref = true}, Value()},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(::testing::PrintToString(c.cola));
    auto* b = orm::make<CalderaConocida>({orm::arg(EG::servicioACS, c.servicios.acs),
                                          orm::arg(EG::servicioCal, c.servicios.cal),
                                          orm::arg(EG::servicioRef, c.servicios.ref)});
    b->set(ERC::rendACSConocido, 85.0);
    b->set(ERC::rendCalConocido, 90.0);
    EXPECT_EQ(b->getDatosConcretosParaExportarAAplicacionTarvo(), c.cola);
  }
  // read back: the type from position 3; a missing or unreadable heating efficiency fails as a
  // missing hot-water one does, never as 0.0
  auto* b = orm::make<CalderaConocida>(
      {orm::arg(IC::nombre, "B"), orm::arg(EG::servicioACS, true), orm::arg(EG::servicioCal, true)});
  b->set(ERC::rendCalConocido, 70.0);
  // The hot-water value is readable in all three tails, so the failure can come only from heating:
  // absent, empty, or written with a comma. The 70.0 set beforehand must survive each attempt.
  for (const Value& cola : {L({"88.5"}), L({"88.5", ""}), L({"88.5", "9,5"})}) {
    SCOPED_TRACE(::testing::PrintToString(cola));
    // importarDeTarvoDatosConcretos takes its data from this stored row, so it has to be set
    // first. Only positions 3, the type, and 7, the tail, are filled.
    b->set(Instalacion::datosOriginalTarvo, L({"", "", "", Value::bytes("Caldera Condensaci\xf3n"), "", "", "", cola}));
    EXPECT_THROW(b->importarDeTarvoDatosConcretos(), core::UserDataError);
    EXPECT_EQ(b->get(ERC::rendCalConocido), 70.0);
  }
  b->set(Instalacion::datosOriginalTarvo,
         L({"", "", "", Value::bytes("Caldera Condensaci\xf3n"), "", "", "", L({"88.5", "91"})}));
  b->importarDeTarvoDatosConcretos();
  // The type arrives as cp1252 bytes, where \xf3 is ó, and compares equal to the accented text
  // once read.
  EXPECT_EQ(b->get(EG::tipo), "Caldera Condensación");
  EXPECT_EQ(b->get(ERC::rendACSConocido), 88.5);
  EXPECT_EQ(b->get(ERC::rendCalConocido), 91.0);
  // a boiler's type is a boiler type, not the constant-efficiency one
  EXPECT_THAT(b->getErroresDelDescriptor(EG::tipo.name()), IsEmpty());
  b->set(EG::tipo, kTipo);
  EXPECT_THAT(b->getErroresDelDescriptor(EG::tipo.name()),
              ElementsAre("El tipo de generador (Equipo de Rendimiento Constante) no está bien definido."));
}

TEST_F(FilaGeneradorTest, TheTailIsReadForCoveredServicesOnly) {
  auto* g = equipo({.acs = true});
  // Gives the uncovered service a value to lose: the import must leave 7.0 alone instead of
  // clearing it because of the empty cell.
  g->set(ERC::rendCalConocido, 7.0);
  // Spaces around a number are accepted, so " 92.5 " reads as 92.5.
  g->set(Instalacion::datosOriginalTarvo, L({"", "", "", "", "", "", "", L({" 92.5 ", "", ""})}));
  g->importarDeTarvoDatosConcretos();
  EXPECT_EQ(g->get(ERC::rendACSConocido), 92.5);
  EXPECT_EQ(g->get(ERC::rendCalConocido), 7.0);
}

}  // namespace
}  // namespace modeltest
