// Layered constructions and materials exchanged with the host: host material rows and wall
// compositions read into the model, and constructions written into the project's two host lists.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "core/errors.hpp"
#include "error_esperado.hpp"
#include "model/construcciones/biblioteca.hpp"
#include "model/construcciones/sistema_constructivo.hpp"
#include "model/proyecto/proyecto.hpp"
#include "model/proyecto/tarvo.hpp"
#include "model_fixture.hpp"
#include "support/estado_registro.hpp"
#include "tarvo/host.hpp"

namespace modeltest {
namespace {

using model::GrupoMaterial;
using model::Material;
using model::SistemaConstructivo;
using orm::arg;
using orm::make;

Value b(const char* cp1252) { return Value::bytes(cp1252); }

// A host material row of nine positions, as the host's files hold them.
Value fila(const char* nombre, Value espesor, Value conductividad, Value densidad, const char* grupo,
           Value factor = 10) {
  return Value::makeList({b(nombre), espesor, conductividad, densidad, 1000, b("l.bmp"), b("C"), b(grupo), factor});
}

Value composicion(const char* nombre, std::vector<Value> filas) {
  return Value(tarvo::host().composicionCerramiento(b(nombre), 1.0, 100.0, Value::makeList(std::move(filas))));
}

std::size_t cuantos(const orm::ClassInfo& cls) { return cls.registry()->all()->size(); }
std::size_t materiales() { return cuantos(orm::info<Material>()); }
std::size_t grupos() { return cuantos(orm::info<GrupoMaterial>()); }

GrupoMaterial* grupo(const char* nombre) { return make<GrupoMaterial>({arg(GrupoMaterial::nombre, nombre)}); }

Material* material(const char* nombre, GrupoMaterial* g, double espesor, double conductividad = 0.5,
                   double densidad = 1000.0) {
  return make<Material>({arg(Material::nombre, nombre), arg(Material::grupo, g), arg(Material::espesor, espesor),
                         arg(Material::conductividad, conductividad), arg(Material::densidad, densidad),
                         arg(Material::calorEspecifico, 1000.0), arg(Material::imagen, "l.bmp")});
}

// --- one host material row ---

struct FilaCaso {
  const char* que;
  Value fila;
  double densidad;
  std::optional<double> factor;
  const char* grupo;
};

class FilaTarvo : public ModelTest, public ::testing::WithParamInterface<FilaCaso> {};

TEST_P(FilaTarvo, FillsTheMaterialAndFindsOrMakesItsGroup) {
  const FilaCaso& c = GetParam();
  auto* m = make<Material>();
  m->importarDeTarvo(c.fila);
  EXPECT_EQ(m->get(Material::nombre), "Ladrillo cerámico");
  EXPECT_EQ(m->get(Material::espesor), 0.115);
  EXPECT_EQ(m->get(Material::conductividad), 0.35);
  EXPECT_EQ(m->get(Material::densidad), c.densidad);
  EXPECT_EQ(m->get(Material::calorEspecifico), 1000.0);
  EXPECT_EQ(m->value(Material::imagen), b("l.bmp"));
  EXPECT_EQ(m->get(Material::factorDifusionVaporAgua), c.factor);
  EXPECT_EQ(m->get(Material::tipo), "C");
  EXPECT_EQ(m->value(model::Material::datosOriginalTarvo), c.fila);
  GrupoMaterial& g = m->at(Material::grupo);
  EXPECT_EQ(g.get(GrupoMaterial::nombre), c.grupo);
  EXPECT_EQ(g.get(GrupoMaterial::imagen), "defecto.bmp");

  // A second material of the group finds the group the first one made.
  auto* otro = make<Material>();
  otro->importarDeTarvo(c.fila);
  EXPECT_EQ(otro->parent(Material::grupo), &g);
  EXPECT_EQ(grupos(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Material, FilaTarvo,
    ::testing::Values(
        FilaCaso{"numbers",
                 fila("Ladrillo cer\xe1mico", 0.115, 0.35, 1200,
                      "F\xe1"
                      "bricas"),
                 1200.0, 10.0, "Fábricas"},
        FilaCaso{"numbers as texts with a point",
                 fila("Ladrillo cer\xe1mico", b("0.115"), b(" 0.35"), b("1200.0"),
                      "F\xe1"
                      "bricas",
                      b("10")),
                 1200.0, 10.0, "Fábricas"},
        // Air layers weigh nothing whatever the row says.
        FilaCaso{"an air layer", fila("Ladrillo cer\xe1mico", 0.115, 0.35, 1.2, "C\xe1maras de aire"), 0.0, 10.0,
                 "Cámaras de aire"},
        // Both ends are ours: group names are cp1252 both ways, so the euro sign comes back as such.
        FilaCaso{"a group name with a euro sign", fila("Ladrillo cer\xe1mico", 0.115, 0.35, 1200, "Grupo \x80"), 1200.0,
                 10.0, "Grupo €"},
        // The factor is optional: an older row of eight positions, an empty or unreadable ninth.
        FilaCaso{"eight positions",
                 Value::makeList({b("Ladrillo cer\xe1mico"), 0.115, 0.35, 1200, 1000, b("l.bmp"), b("C"), b("G")}),
                 1200.0, std::nullopt, "G"},
        FilaCaso{"an empty factor", fila("Ladrillo cer\xe1mico", 0.115, 0.35, 1200, "G", b("")), 1200.0, std::nullopt,
                 "G"},
        FilaCaso{"an unreadable factor", fila("Ladrillo cer\xe1mico", 0.115, 0.35, 1200, "G", b("n/d")), 1200.0,
                 std::nullopt, "G"},
        FilaCaso{"a factor that is not finite", fila("Ladrillo cer\xe1mico", 0.115, 0.35, 1200, "G", b("nan")), 1200.0,
                 std::nullopt, "G"}),
    [](const auto& info) {
      std::string n;
      for (const char* p = info.param.que; *p; ++p) n += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
      return n;
    });

// A row that cannot be read leaves the material as a good read left it and makes no group.
TEST_F(ModelTest, AHostMaterialRowThatCannotBeReadChangesNothing) {
  grupo("Doble");
  grupo("Doble");
  struct Caso {
    const char* que;
    Value fila;
    core::ErrorKind tipo;
    const char* mensaje;
  };
  const Caso casos[] = {
      {"seven positions", Value::makeList({b("M"), 0.1, 0.5, 1000, 1000, b(""), b("C")}), core::ErrorKind::File,
       "La fila de material del proyecto de Tarvo tiene 7 posiciones y debe tener al menos 8"},
      {"no list", b("M"), core::ErrorKind::File, "La fila de material del proyecto de Tarvo no es una lista"},
      {"a conductivity that is no number", fila("M", 0.1, b("0,5"), 1000, "G"), core::ErrorKind::File,
       "Se esperaba un número y hay '0,5' (fila de material del proyecto de Tarvo, posición 2 (conductividad, W/mK))"},
      {"a density of no kind", fila("M", 0.1, 0.5, Value(), "G"), core::ErrorKind::File,
       "Se esperaba un número y hay None (fila de material del proyecto de Tarvo, posición 3 (densidad, kg/m3))"},
      {"a thickness that is not finite", fila("M", HUGE_VAL, 0.5, 1000, "G"), core::ErrorKind::File,
       "Se esperaba un número y hay inf (fila de material del proyecto de Tarvo, posición 1 (espesor, m))"},
      {"a name cp1252 cannot read", fila("M\x81", 0.1, 0.5, 1000, "G"), core::ErrorKind::File,
       "El texto no se puede leer en cp1252: cannot decode byte 0x81 at position 1: it is not defined in cp1252 "
       "(fila de material del proyecto de Tarvo, posición 0 (nombre del material))"},
      {"a group name two groups share", fila("M", 0.1, 0.5, 1000, "Doble"), core::ErrorKind::Internal,
       "Se han encontrado múltiples objetos"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    auto* m = make<Material>();
    m->importarDeTarvo(fila("Antes", 0.2, 0.7, 1800, "Antiguo", 12));
    const std::string antes = nvtest::estadoCompleto(*m);
    const std::size_t gruposAntes = grupos();
    EXPECT_TRUE(fallaCon([&] { m->importarDeTarvo(c.fila); }, c.tipo, c.mensaje));
    EXPECT_EQ(nvtest::estadoCompleto(*m), antes);
    EXPECT_EQ(grupos(), gruposAntes);
  }
  // Without a row given or kept there is nothing to read: a misuse.
  auto* m = make<Material>();
  EXPECT_THROW(m->importarDeTarvo(), core::InternalError);
  // Given none, the row kept is read.
  m->set(model::Material::datosOriginalTarvo, fila("Guardado", 0.1, 0.5, 1000, "G"));
  m->importarDeTarvo(Value::makeList());
  EXPECT_EQ(m->get(Material::nombre), "Guardado");
}

// --- a host composition ---

TEST_F(ModelTest, ACompositionReusesTheMaterialsOfItsGroupsThatAgreeInEveryValue) {
  auto* proyecto = make<model::Proyecto>();
  GrupoMaterial* fabricas = grupo("Fábricas");
  // A library material of the group, with its name as the library's bytes, and one of another
  // thickness.
  auto* ladrillo = material("Ladrillo", fabricas, 0.115);
  ladrillo->set(Material::nombre, b("Ladrillo"));
  auto* ladrilloFino = material("Ladrillo fino", fabricas, 0.05);
  const std::size_t materialesAntes = materiales();

  const Value c = composicion(
      "Fachada \x80", {fila("Ladrillo", 0.115, 0.5, 1000.0,
                            "F\xe1"
                            "bricas"),
                       fila("Ladrillo fino", 0.10, 0.5, 1000.0,
                            "F\xe1"
                            "bricas"),
                       fila("Aislante", 0.04, 0.035, 30, "Aislantes"), fila("Aislante", 0.04, 0.035, 30, "Aislantes")});
  std::vector<std::string> avisos;
  SistemaConstructivo* s = model::construirDesdeTarvo(c, proyecto, avisos);
  EXPECT_TRUE(avisos.empty());
  EXPECT_EQ(s->get(SistemaConstructivo::nombre), "Fachada €");
  EXPECT_EQ(s->parent(SistemaConstructivo::proyecto), proyecto);
  EXPECT_EQ(s->value(model::SistemaConstructivo::datosOriginalTarvo), c);
  const core::List capas = s->materiales().items();
  ASSERT_EQ(capas.size(), 4u);
  EXPECT_EQ(capas[0], Value(ladrillo));
  // Another thickness is another material, whose own thickness is the layer's.
  auto* nuevoFino = capas[1].recordAs<Material>();
  EXPECT_NE(nuevoFino, ladrilloFino);
  EXPECT_EQ(nuevoFino->get(Material::espesor), 0.10);
  EXPECT_EQ(ladrilloFino->get(Material::espesor), 0.05);
  // A group the registry lacks is made once; two like layers share one material.
  EXPECT_EQ(capas[2], capas[3]);
  EXPECT_EQ(capas[2].recordAs<Material>()->at(Material::grupo).get(GrupoMaterial::nombre), "Aislantes");
  EXPECT_EQ(materiales(), materialesAntes + 2);
  EXPECT_EQ(s->get(SistemaConstructivo::espesorMaterial2), 0.10);
  EXPECT_EQ(s->get(SistemaConstructivo::espesorMaterial4), 0.04);
  EXPECT_EQ(s->value(SistemaConstructivo::material5), Value());

  // A later group of the same name: the layer's lookup takes the first group and finds its
  // material; a material to be made cannot choose between the two groups.
  grupo("Fábricas");
  EXPECT_EQ(model::construirDesdeTarvo(composicion("M", {fila("Ladrillo", 0.115, 0.5, 1000.0,
                                                              "F\xe1"
                                                              "bricas")}),
                                       proyecto, avisos)
                ->value(SistemaConstructivo::material1),
            Value(ladrillo));
  EXPECT_TRUE(fallaCon(
      [&] {
        model::construirDesdeTarvo(composicion("M", {fila("Ladrillo", 0.2, 0.5, 1000.0,
                                                          "F\xe1"
                                                          "bricas")}),
                                   proyecto, avisos);
      },
      core::ErrorKind::Internal, "Se han encontrado múltiples objetos"));
}

TEST_F(ModelTest, ACompositionOfMoreThanFourteenLayersKeepsFourteenAndSaysSo) {
  std::vector<Value> filas;
  for (int i = 1; i <= 16; ++i) filas.push_back(fila(("Capa " + std::to_string(i)).c_str(), 0.01, 0.5, 1000, "G"));
  std::vector<std::string> avisos;
  SistemaConstructivo* s = model::construirDesdeTarvo(composicion("Muro", filas), nullptr, avisos);
  EXPECT_EQ(s->materiales().items().size(), 14u);
  EXPECT_EQ(s->value(SistemaConstructivo::material14).recordAs<Material>()->get(Material::nombre), "Capa 14");
  // The layers left out make no material either.
  EXPECT_EQ(materiales(), 14u);
  EXPECT_EQ(avisos, std::vector<std::string>{"La construcción «Muro» tiene 16 capas y solo se admiten 14: las capas "
                                             "15 a 16 no se han incorporado."});
}

// A shorter composition read again into a construction leaves none of its old layers behind.
TEST_F(ModelTest, AShorterCompositionReadAgainEmptiesTheLayersBeyondIt) {
  std::vector<std::string> avisos;
  SistemaConstructivo* s = model::construirDesdeTarvo(
      composicion("Muro",
                  {fila("A", 0.1, 0.5, 1000, "G"), fila("B", 0.2, 0.5, 1000, "G"), fila("C", 0.3, 0.5, 1000, "G")}),
      nullptr, avisos);
  ASSERT_EQ(s->materiales().items().size(), 3u);
  s->importarDeTarvo(avisos, composicion("Muro", {fila("D", 0.05, 0.5, 1000, "G")}));
  ASSERT_EQ(s->materiales().items().size(), 1u);
  EXPECT_EQ(s->value(SistemaConstructivo::material1).recordAs<Material>()->get(Material::nombre), "D");
  EXPECT_EQ(s->get(SistemaConstructivo::espesorMaterial1), 0.05);
  // Every slot beyond holds what a new construction's does.
  const auto* nuevo = make<SistemaConstructivo>();
  for (std::size_t k = 1; k < SistemaConstructivo::materialesCapa.size(); ++k) {
    SCOPED_TRACE(k + 1);
    EXPECT_EQ(s->value(*SistemaConstructivo::materialesCapa[k]), nuevo->value(*SistemaConstructivo::materialesCapa[k]));
    EXPECT_EQ(s->value(*SistemaConstructivo::espesoresMaterial[k]),
              nuevo->value(*SistemaConstructivo::espesoresMaterial[k]));
  }
  EXPECT_TRUE(avisos.empty());
}

// A composition that cannot be read whole leaves the registries and the construction as they were.
TEST_F(ModelTest, ACompositionThatFailsRemovesWhatItMade) {
  GrupoMaterial* doble = grupo("Doble");
  material("Igual", doble, 0.1);
  material("Igual", doble, 0.1);
  Value sinLista = composicion("Muro", {});
  sinLista.object().set("materiales", 5);
  struct Caso {
    const char* que;
    Value composicion;
    core::ErrorKind tipo;
    const char* mensaje;
  };
  const Caso casos[] = {
      // The third layer finds two materials alike, after the first two made a material and a group.
      {"a lookup that finds two materials",
       composicion("Muro", {fila("Nuevo", 0.1, 0.5, 1000, "Nuevo grupo"), fila("Otro", 0.1, 0.5, 1000, "G2"),
                            fila("Igual", 0.1, 0.5, 1000, "Doble")}),
       core::ErrorKind::Internal, "Se han encontrado múltiples objetos"},
      {"a short row", composicion("Muro", {fila("Nuevo", 0.1, 0.5, 1000, "G"), Value::makeList({b("Corto")})}),
       core::ErrorKind::File,
       "La fila de material del proyecto de Tarvo tiene 1 posiciones y debe tener al menos 8 (composición de "
       "cerramiento «Muro» del proyecto de Tarvo, capa 2)"},
      {"no list of materials", sinLista, core::ErrorKind::File,
       "La lista de materiales debe ser una lista y es 5 (composición de cerramiento «Muro» del proyecto de Tarvo)"},
      {"no object", Value::makeList({b("Muro")}), core::ErrorKind::File,
       "Una composición de cerramiento del proyecto de Tarvo debe ser un objeto y es ['Muro']"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    const std::size_t materialesAntes = materiales();
    const std::size_t gruposAntes = grupos();
    const std::size_t sistemasAntes = cuantos(orm::info<SistemaConstructivo>());
    std::vector<std::string> avisos;
    EXPECT_TRUE(fallaCon([&] { model::construirDesdeTarvo(c.composicion, nullptr, avisos); }, c.tipo, c.mensaje));
    EXPECT_EQ(materiales(), materialesAntes);
    EXPECT_EQ(grupos(), gruposAntes);
    EXPECT_EQ(cuantos(orm::info<SistemaConstructivo>()), sistemasAntes);

    // Read into a construction of the caller's, which is put back as it was.
    auto* s = make<SistemaConstructivo>();
    auto* yeso = material("Yeso", doble, 0.02);
    s->incorporaMaterial(yeso);
    const std::string antes = nvtest::estadoCompleto(*s);
    EXPECT_THROW(s->importarDeTarvo(avisos, c.composicion), core::Error);
    EXPECT_EQ(nvtest::estadoCompleto(*s), antes);
    EXPECT_EQ(s->get(SistemaConstructivo::nombre), "Sistema Construtivo");
    EXPECT_EQ(s->materiales(), Value::makeList({Value(yeso)}));
    EXPECT_EQ(s->get(SistemaConstructivo::espesorMaterial1), 0.02);
    EXPECT_FALSE(s->value(model::SistemaConstructivo::datosOriginalTarvo).isObject());
    EXPECT_EQ(materiales(), materialesAntes + 1);
    EXPECT_EQ(grupos(), gruposAntes);
    EXPECT_TRUE(avisos.empty());
  }
}

// --- the export into the project's host lists ---

class ExportacionComposicion : public ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    proyecto = make<model::Proyecto>();
    g = grupo("Morteros");
  }
  // A construction of one layer of a material of the project's; the same material and thickness
  // give the same composition.
  SistemaConstructivo* sistema(const char* nombre, double espesor = 0.02) {
    auto* s = make<SistemaConstructivo>();
    s->set(SistemaConstructivo::nombre, nombre);
    s->set(SistemaConstructivo::proyecto, proyecto);
    if (!mortero) mortero = material("Mortero", g, 0.02);
    s->incorporaMaterial(mortero);
    s->set(SistemaConstructivo::espesorMaterial1, espesor);
    return s;
  }
  core::List& nombres() const {
    return proyecto->tarvo().value(model::Tarvo::listadoNombresSistemasConstrutivos).list();
  }
  core::List& composiciones() const {
    return proyecto->tarvo().value(model::Tarvo::listadoComposicionesCerramientos).list();
  }
  core::List& errores() const { return proyecto->value(model::Proyecto::erroresExportacion).list(); }

  model::Proyecto* proyecto = nullptr;
  GrupoMaterial* g = nullptr;
  Material* mortero = nullptr;
};

TEST_F(ExportacionComposicion, FillsBothListsOnceAndReportsAnotherConstructionOfTheName) {
  SistemaConstructivo* s = sistema("Fachada €");
  s->exportarAAplicacionTarvo();
  s->exportarAAplicacionTarvo();
  ASSERT_EQ(nombres().size(), 1u);
  ASSERT_EQ(composiciones().size(), 1u);
  // The host's code page, cp1252, both ways: the euro sign is 0x80.
  EXPECT_EQ(nombres()[0], b("Fachada \x80"));
  const core::HostObject& c = composiciones()[0].object();
  EXPECT_EQ(c.get("nombre"), b("Fachada \x80"));
  EXPECT_EQ(c.get("transmitancia"), Value(s->U()));
  EXPECT_EQ(c.get("peso"), Value(s->masaM2()));
  EXPECT_EQ(c.get("materiales"), s->exportarAAplicacionTarvoMateriales());
  EXPECT_TRUE(errores().empty());

  // A like construction under the name writes the same composition: nothing to report.
  sistema("Fachada €")->exportarAAplicacionTarvo();
  EXPECT_TRUE(errores().empty());
  // Another one cannot reach the host: it is reported once, and the first composition stays.
  SistemaConstructivo* otra = sistema("Fachada €", 0.03);
  otra->exportarAAplicacionTarvo();
  otra->exportarAAplicacionTarvo();
  EXPECT_EQ(errores(), core::List{Value(otra)});
  EXPECT_EQ(nombres().size(), 1u);
  ASSERT_EQ(composiciones().size(), 1u);
  EXPECT_EQ(composiciones()[0].object().get("materiales"), s->exportarAAplicacionTarvoMateriales());

  // The composition read back is the construction written.
  std::vector<std::string> avisos;
  SistemaConstructivo* leida = model::construirDesdeTarvo(composiciones()[0], proyecto, avisos);
  EXPECT_EQ(leida->get(SistemaConstructivo::nombre), "Fachada €");
  EXPECT_EQ(leida->materiales(), s->materiales());
  EXPECT_EQ(leida->U(), s->U());
}

// What a written composition gives back when it is read into a project that has none of its
// materials: every value of the layer rows as the host holds them.
TEST_F(ExportacionComposicion, ReadBackGivesTheLayersAsTheHostRowsHoldThem) {
  GrupoMaterial* aire = grupo("Cámaras de aire");
  GrupoMaterial* piedra = grupo("Piedra y ñ");
  struct Capa {
    GrupoMaterial* grupo;
    double densidad;
    double calor;
    Value factor;
    double densidadLeida;
    double calorLeido;
    double factorLeido;
  };
  const Capa capas[] = {
      // Whole numbers of the row lose their fraction; a material without factor comes back with 0.
      {piedra, 1800.7, 999.9, 10.7, 1800.0, 999.0, 10.0},
      {piedra, 2500.0, 1000.0, Value(), 2500.0, 1000.0, 0.0},
      // An air layer weighs nothing once read, whatever it weighed.
      {aire, 1.2, 1000.0, 1.0, 0.0, 1000.0, 1.0},
  };
  auto* s = make<SistemaConstructivo>();
  s->set(SistemaConstructivo::nombre, "Muro de piedra ñ");
  s->set(SistemaConstructivo::proyecto, proyecto);
  for (std::size_t k = 0; k < std::size(capas); ++k) {
    Material* m = material(("Capa " + std::to_string(k)).c_str(), capas[k].grupo, 0.05, 0.5 + k, capas[k].densidad);
    m->set(Material::calorEspecifico, capas[k].calor);
    m->set(Material::factorDifusionVaporAgua, capas[k].factor);
    s->incorporaMaterial(m);
    s->set(*SistemaConstructivo::espesoresMaterial[k], 0.1 * static_cast<double>(k + 1));
  }
  s->exportarAAplicacionTarvo();
  const Value escrita = composiciones()[0];
  // Read where neither the materials nor their groups exist.
  orm::objects<Material>().reset();
  orm::objects<GrupoMaterial>().reset();
  std::vector<std::string> avisos;
  SistemaConstructivo* leida = model::construirDesdeTarvo(escrita, proyecto, avisos);
  EXPECT_EQ(leida->get(SistemaConstructivo::nombre), "Muro de piedra ñ");
  const core::List materiales = leida->materiales().items();
  ASSERT_EQ(materiales.size(), std::size(capas));
  for (std::size_t k = 0; k < std::size(capas); ++k) {
    SCOPED_TRACE(k);
    const auto* m = materiales[k].recordAs<Material>();
    const double espesor = 0.1 * static_cast<double>(k + 1);
    EXPECT_EQ(m->get(Material::nombre), "Capa " + std::to_string(k));
    EXPECT_EQ(m->get(Material::espesor), espesor) << "a material read takes its layer's thickness";
    EXPECT_EQ(leida->get(*SistemaConstructivo::espesoresMaterial[k]), espesor);
    EXPECT_EQ(m->get(Material::conductividad), 0.5 + static_cast<double>(k));
    EXPECT_EQ(m->get(Material::densidad), capas[k].densidadLeida);
    EXPECT_EQ(m->get(Material::calorEspecifico), capas[k].calorLeido);
    EXPECT_EQ(m->get(Material::factorDifusionVaporAgua), capas[k].factorLeido);
    EXPECT_EQ(m->get(Material::imagen), "l.bmp");
    EXPECT_EQ(m->at(Material::grupo).get(GrupoMaterial::nombre), capas[k].grupo->get(GrupoMaterial::nombre));
  }
  // Written again, the composition is the one read, the air layer now weightless.
  const core::List otraVez = leida->exportarAAplicacionTarvoMateriales().items();
  const core::List antes = escrita.object().get("materiales").items();
  ASSERT_EQ(otraVez.size(), antes.size());
  for (std::size_t k = 0; k < antes.size(); ++k) {
    core::List fila = antes[k].items();
    if (capas[k].grupo == aire) fila[3] = 0;
    EXPECT_EQ(otraVez[k].items(), fila) << k;
  }
}

TEST_F(ExportacionComposicion, CompletesTheListThatLacksTheName) {
  SistemaConstructivo* s = sistema("Muro");
  nombres().push_back(b("Muro"));
  s->exportarAAplicacionTarvo();
  EXPECT_EQ(nombres().size(), 1u);
  EXPECT_EQ(composiciones().size(), 1u);

  nombres().clear();
  s->exportarAAplicacionTarvo();
  EXPECT_EQ(nombres(), core::List{b("Muro")});
  EXPECT_EQ(composiciones().size(), 1u);
}

// A construction that cannot be written fills neither list.
TEST_F(ExportacionComposicion, ThatFailsFillsNeitherList) {
  struct Caso {
    const char* que;
    std::function<void(SistemaConstructivo*)> romper;
    core::ErrorKind tipo;
    const char* mensaje;
  };
  const Caso casos[] = {
      {"no layer", [](SistemaConstructivo* s) { s->set(SistemaConstructivo::material1, Value()); },
       core::ErrorKind::UserData, "No se puede calcular la U del sistema constructivo «Muro»: no tiene ninguna capa"},
      {"a name cp1252 lacks", [](SistemaConstructivo* s) { s->set(SistemaConstructivo::nombre, "Muro Ω"); },
       core::ErrorKind::UserData,
       "El dato «Nombre» del sistema constructivo «Muro Ω» tiene caracteres que Tarvo no puede guardar"},
      {"a layer whose material has no group",
       [](SistemaConstructivo* s) {
         s->value(SistemaConstructivo::material1).recordAs<Material>()->set(Material::grupo, nullptr);
       },
       core::ErrorKind::UserData, "Falta el dato «grupo»"},
      {"a layer of zero transmittance",
       [](SistemaConstructivo* s) {
         s->value(SistemaConstructivo::material1).recordAs<Material>()->set(Material::conductividad, 1e-320);
         s->set(SistemaConstructivo::espesorMaterial1, 1.0);
       },
       core::ErrorKind::UserData,
       "No se puede calcular la U del sistema constructivo «Muro»: la transmitancia de sus capas resulta nula"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    mortero = nullptr;  // each case breaks a material of its own
    SistemaConstructivo* s = sistema("Muro");
    c.romper(s);
    EXPECT_TRUE(fallaCon([&] { s->exportarAAplicacionTarvo(); }, c.tipo, c.mensaje));
    EXPECT_TRUE(nombres().empty());
    EXPECT_TRUE(composiciones().empty());
    EXPECT_TRUE(errores().empty());
  }
}

}  // namespace
}  // namespace modeltest
