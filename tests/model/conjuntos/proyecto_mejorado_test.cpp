// The improved project of a measure set built from its rated host measure group: the envelope rows'
// conversion to the known mode, the file name, both kinds of set, the re-run and a failure.
#include "model/conjuntos/proyecto_mejorado.hpp"

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/encoding.hpp"
#include "error_esperado.hpp"
#include "model/conjuntos/conjuntos.hpp"
#include "model/construcciones/sistema_constructivo.hpp"
#include "model/envolvente/cerramiento.hpp"
#include "model/envolvente/huecos.hpp"
#include "model/envolvente/puentes_termicos.hpp"
#include "model/instalaciones/instalaciones.hpp"
#include "model/proyecto/datos.hpp"
#include "model/proyecto/datos_administrativos.hpp"
#include "model/proyecto/medidas.hpp"
#include "model/proyecto/proyecto.hpp"
#include "model/proyecto/tarvo.hpp"
#include "model_fixture.hpp"
#include "tarvo/huecos_tarvo.hpp"
#include "tarvo/standin/muestra.hpp"

namespace modeltest {
namespace {

using model::ConjuntoMedidaMejora;
using model::DatosAdministrativos;
using model::Proyecto;
using model::Tarvo;
using C = model::ConjuntoMedidaMejora;
using P = model::Proyecto;
namespace conjuntos = model::conjuntos;

// A host text: cp1252 bytes of the UTF-8 given.
Value b(const std::string& utf8) { return Value::bytes(core::encodeCp1252(utf8)); }

// --- the envelope rows ---

// A host envelope row of 15 positions: its mode "Estimadas" with the mode data given.
Value fila(const char* tipo, const char* contacto, Value datosModo, Value U = 0.5, Value masa = 220.0) {
  return Value::makeList({b("Elemento"), b(tipo), b("10.00"), U, masa, b(""), b(""), b("Sin patrón"), b("Estimadas"),
                          std::move(datosModo), b(""), b(""), b("1.0"), b("Edificio Objeto"), b(contacto)});
}

Value datos(std::size_t n) {
  core::List items;
  for (std::size_t i = 0; i < n; ++i) items.push_back(b("x"));
  return Value::makeList(std::move(items));
}

// An insulation record of the host: name, kind text, data list with the floors flag at 2 and the
// new U at 6.
Value aislamiento(bool suelos, const char* U, const char* etiqueta = "Adición de Aislamiento Térmico") {
  return Value::makeList(
      {b("Aislamiento"), b(etiqueta), Value::makeList({b("0.035"), true, suelos, false, false, false, b(U)})});
}

const Value kSinSuelos = Value::makeList({aislamiento(false, "0.3")});
const Value kConSuelos = Value::makeList({aislamiento(true, "0.28")});

using ProyectoMejoradoTest = ModelTest;

// An element the set's measures change takes its family's own known layout, with the improved U as
// the host keeps a U typed in and its own mass; its composition goes where its typed values replace
// the layers. The rows whose kind has no known twin stay as the group improved them.
TEST_F(ProyectoMejoradoTest, AChangedElementTakesItsFamilysKnownLayoutWithItsUAndMass) {
  const Value sinCambio;  // the improved row as it is
  struct Row {
    const char* caso;
    Value fila;
    Value U;  // the improved U
    Value datosModo;
    Value celdaU;  // the row's own U cell afterwards
  };
  const Row rows[] = {
      {"fachada contra edificio", fila("Fachada", "edificio", datos(2)), 0.3, sinCambio, 0.3},
      {"fachada al aire", fila("Fachada", "aire", datos(2)), 0.3, Value::makeList({true, b("0.30"), b("220.0")}), 0.3},
      {"fachada contra el terreno", fila("Fachada", "terreno", datos(7)), 0.3,
       Value::makeList({true, b("0.30"), b("220.0")}), 0.3},
      {"cubierta al aire", fila("Cubierta", "aire", datos(9)), 0.3,
       Value::makeList({b("Cubierta Plana"), true, b("0.30"), b("220.0")}), 0.3},
      // A roof on the ground holds its values as a known roof on the ground reads them.
      {"cubierta contra el terreno", fila("Cubierta", "terreno", datos(6)), 0.3,
       Value::makeList({true, b("0.30"), b("220.0")}), 0.3},
      {"suelo al aire", fila("Suelo", "aire", datos(9)), 0.28, Value::makeList({true, false, b("0.28"), b("220.0")}),
       0.28},
      {"suelo contra el terreno", fila("Suelo", "terreno", datos(9)), 0.28,
       Value::makeList({true, b("0.28"), b("220.0")}), 0.28},
      {"suelo contra otro contacto", fila("Suelo", "horizontal inferior", datos(3)), 0.28, sinCambio, 0.28},
      {"partición interior", fila("Partición Interior", "vertical", datos(5)), 0.3, Value::makeList({b("0.30")}), 0.3},
      {"otro tipo", fila("Lucernario", "aire", datos(3)), 0.3, sinCambio, 0.3},
      // The U as the host's panel keeps one typed in: two decimals, in the kind of its cell.
      {"U con muchas cifras", fila("Fachada", "aire", datos(2)), 1.0 / 3.0,
       Value::makeList({true, b("0.33"), b("220.0")}), 0.33},
      {"U en texto con coma", fila("Fachada", "aire", datos(2)), b("0,456"),
       Value::makeList({true, b("0.46"), b("220.0")}), b("0.46")},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.caso);
    Value mejorada = core::deepCopy(row.fila);
    mejorada.list()[3] = row.U;
    mejorada.list()[6] = b("Composición");
    const Value grupo = Value::makeList({mejorada});
    const Value antes = core::deepCopy(grupo);
    const Value hechas = conjuntos::filasCerramientoConocidas(grupo, Value::makeList({row.fila}));
    ASSERT_EQ(hechas.list().size(), 1u);
    const core::List& c = hechas.list()[0].list();
    if (row.datosModo.isNull()) {
      EXPECT_EQ(hechas.list()[0], mejorada);
    } else {
      EXPECT_EQ(c[8], b("Conocidas"));
      EXPECT_EQ(c[9], row.datosModo);
      EXPECT_EQ(c[3], row.celdaU);
      const bool particion = row.fila.list()[1] == b("Partición Interior");
      EXPECT_EQ(c[6], particion ? b("Composición") : b(""));
      for (std::size_t i = 0; i < c.size(); ++i) {
        if (i == 3 || i == 6 || i == 8 || i == 9) continue;
        EXPECT_EQ(c[i], row.fila.list()[i]) << i;
      }
    }
    // The group's row is a copy's source only.
    EXPECT_EQ(grupo, antes);
    EXPECT_NE(&hechas.list()[0].list(), &grupo.list()[0].list());
  }
}

// An element the measures leave as it was keeps the base project's row, every cell of it: one the
// host's rating did not change, and one the measures do not act on though the host's family-wide
// record changed it. A row with no counterpart of its name in the base project is a changed one.
TEST_F(ProyectoMejoradoTest, AnElementTheMeasuresLeaveKeepsTheBaseProjectsRow) {
  const auto nombrada = [](const char* nombre, Value U) {
    Value f = fila("Fachada", "aire", datos(2), U);
    f.list()[0] = b(nombre);
    return f;
  };
  const Value base = Value::makeList({nombrada("Norte", 1.35), nombrada("Sur", 1.35), nombrada("Este", 1.35)});
  // The host's record insulates every facade; only the north and east ones are the measures'.
  const Value mejoradas =
      Value::makeList({nombrada("Norte", 0.33), nombrada("Sur", 0.33), nombrada("Este", 1.35), nombrada("Otra", 0.5)});
  const Value hechas = conjuntos::filasCerramientoConocidas(
      mejoradas, base, [](std::size_t filaBase) { return filaBase == 0 || filaBase == 2; });
  ASSERT_EQ(hechas.list().size(), 4u);
  EXPECT_EQ(hechas.list()[0].list()[8], b("Conocidas")) << "changed and the measures'";
  EXPECT_EQ(hechas.list()[1], base.list()[1]) << "changed by the host's record, not the measures'";
  EXPECT_EQ(hechas.list()[2], base.list()[2]) << "the measures', unchanged by the rating";
  EXPECT_EQ(hechas.list()[3].list()[8], b("Conocidas")) << "no counterpart";
  // Without a word on what the measures act on, every element the rating changed is theirs.
  const Value todas = conjuntos::filasCerramientoConocidas(mejoradas, base);
  EXPECT_EQ(todas.list()[1].list()[9], Value::makeList({true, b("0.33"), b("220.0")}));
  EXPECT_EQ(todas.list()[2], base.list()[2]);
  // Pairing is by position while the names agree, else by name.
  const Value invertidas = Value::makeList({nombrada("Este", 1.35), nombrada("Norte", 1.35)});
  const Value porNombre = conjuntos::filasCerramientoConocidas(invertidas, base);
  EXPECT_EQ(porNombre.list()[0], base.list()[2]);
  EXPECT_EQ(porNombre.list()[1], base.list()[0]);
}

TEST_F(ProyectoMejoradoTest, ADamagedRowIsAFileErrorNamingIt) {
  struct Row {
    const char* caso;
    Value filas;
    const char* mensaje;
  };
  Value corta = Value::makeList({b("Corta"), b("Fachada"), b("10.00"), 0.5, 220.0, b("aire")});
  const Row rows[] = {
      {"fila convertida sin datos del modo", Value::makeList({fila("Cubierta", "aire", datos(2)), corta}),
       "La fila de elemento de la envolvente del proyecto de Tarvo tiene 6 posiciones y le falta la 9 («datos del "
       "modo de definición») (elemento de la envolvente 2 «Corta» de «cerramientosMejorados» del grupo de medidas "
       "de Tarvo)"},
      {"filas que no son lista", Value(3), "«cerramientosMejorados» del grupo de medidas de Tarvo no es una lista: 3"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.caso);
    EXPECT_TRUE(fallaCon([&] { conjuntos::filasCerramientoConocidas(row.filas, Value::makeList()); },
                         core::ErrorKind::File, row.mensaje));
  }
}

// --- the file name ---

TEST_F(ProyectoMejoradoTest, TheImprovedFileNameChangesOnlyTheStem) {
  struct Row {
    const char* caso;
    Value filename;
    Value conjunto;
    Value esperado;
  };
  const Row rows[] = {
      {"mayúsculas", b("CASA.TARVO"), "Fachadas", b("casa-Fachadas.tarvo")},
      {"sin extensión", b("Casa Vieja"), "Fachadas", b("casa vieja")},
      {"vacío", b(""), "Fachadas", b("")},
      // The folders keep their case, and an extension inside them is not the file's.
      {"carpetas de Windows", b("C:\\Obras\\Casa.Tarvo\\CASA.Tarvo"), "Fachadas",
       b("C:\\Obras\\Casa.Tarvo\\casa-Fachadas.tarvo")},
      {"carpetas con barra", b("/home/Ana/Obras/Casa.tarvo"), "Fachadas", b("/home/Ana/Obras/casa-Fachadas.tarvo")},
      {"la extensión en medio", b("casa.tarvo.bak"), "Fachadas", b("casa.tarvo.bak")},
      // The set's name cannot take the file elsewhere.
      {"nombre con separadores y ..", b("Casa.tarvo"), "../otra\\a/b", b("casa-__otra_a_b.tarvo")},
      {"nombre con control", b("Casa.tarvo"), "Fase\t1\n", b("casa-Fase_1_.tarvo")},
      {"nombre con tres puntos", b("Casa.tarvo"), "a...b", b("casa-a_.b.tarvo")},
      {"nombre con acento y euro", b("Casa.tarvo"), "Fachadas €", b("casa-Fachadas €.tarvo")},
      {"nombre del host", b("Casa.tarvo"), b("Año 2"), b("casa-Año 2.tarvo")},
      // A name already decoded stays a text.
      {"texto decodificado", Value("D:\\Año\\CASA.TARVO"), "Ñ", Value("D:\\Año\\casa-Ñ.tarvo")},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.caso);
    EXPECT_EQ(conjuntos::archivoProyectoMejorado(row.filename, row.conjunto), row.esperado);
  }
  EXPECT_TRUE(fallaCon([] { conjuntos::archivoProyectoMejorado(b("Casa.tarvo"), "Fase ✓"); }, core::ErrorKind::UserData,
                       "El nombre del conjunto de medidas de mejora «Fase ✓» tiene caracteres que Tarvo no puede "
                       "guardar en un nombre de archivo"));
}

// --- the improved project ---

// The base project of the sample house, with its records of the calculation data, its building
// named "Casa" and its host file.
Proyecto* proyectoBase() {
  const tarvo::ArraysTarvo a = tarvo::viviendaMuestra();
  Proyecto* p = orm::make<Proyecto>();
  Tarvo& t = p->tarvo();
  t.set(Tarvo::version, a.version);
  t.set(Tarvo::datosAdmin, a.datosAdmin);
  t.set(Tarvo::datosGen, a.datosGen);
  t.set(Tarvo::datosEnvolvente, a.datosEnvolvente);
  t.set(Tarvo::datosInstalaciones, a.datosInstalaciones);
  t.set(Tarvo::datosAnalisis, a.datosAnalisis);
  t.set(Tarvo::datosSombras, a.datosSombras);
  t.set(Tarvo::nuevoListadoSombras, a.nuevoListadoSombras);
  t.set(Tarvo::libreriaVidriosMarcos, a.libreriaVidriosMarcos);
  t.set(Tarvo::listadoComposicionesCerramientos, a.listadoComposicionesCerramientos);
  t.set(Tarvo::configuracionInforme, a.configuracionInforme);
  t.set(Tarvo::diccInformacionExtra, a.diccInformacionExtra);
  t.set(Tarvo::esEdificioExistente, a.esEdificioExistente);
  t.set(Tarvo::filename, b("C:\\Obras\\CASA.TARVO"));
  p->importarDeTarvoCasoBaseDatosMinimosParaCalculo();
  p->related(P::datosAdministrativos)->set(DatosAdministrativos::nombre, "Casa");
  p->related(P::datosCliente)->set(model::DatosCliente::contacto, "Ana Ruiz Soler");
  p->set(P::superficie, 150.0);
  p->set(P::alturaMediaLibre, 2.7);
  p->set(P::consumoDiarioACS, 112.0);
  return p;
}

// A rated host measure group as the host leaves it: the improved building of the sample house
// (its facades' U lowered in the improved rows and building) with its results, and the group's
// improved rows, openings, bridges, envelope records and installations.
struct GrupoCalificado {
  std::shared_ptr<core::HostObject> grupo;
  std::shared_ptr<core::HostObject> edificio;
};

// `mejora` says which of the house's rows the rating gave a new U, and which.
GrupoCalificado grupoCalificado(const Value& medidas,
                                const std::function<std::optional<double>(const core::List& fila)>& mejora = {}) {
  const tarvo::ArraysTarvo m = tarvo::viviendaMuestra();
  for (Value& f : m.datosEnvolvente.list()[0].list()) {
    if (mejora) {
      if (const std::optional<double> U = mejora(f.list())) f.list()[3] = *U;
    } else if (f.list()[1] == b("Fachada") && f.list().back() == b("aire") && f.list()[8] == b("Conocidas")) {
      f.list()[3] = 0.38;
    }
  }
  auto resultados = std::make_shared<core::HostObject>("datosResultados");
  resultados->set("enPrimNoRen", 91.5);
  auto edificio = std::make_shared<core::HostObject>("datosEdificio");
  edificio->set("datosResultados", Value(core::ObjectPtr(resultados)));
  edificio->set("datosGenerales", m.datosGen);
  edificio->set("datosEnvolvente", m.datosEnvolvente);
  edificio->set("datosInstalaciones", m.datosInstalaciones);
  edificio->set("datosSombras", m.datosSombras);
  edificio->set("esEdificioExistente", true);
  edificio->set("subgrupos", Value::makeList({b("Edificio Objeto")}));
  auto grupo = std::make_shared<core::HostObject>("grupoMedidasMejora");
  grupo->set("nombre", b("Fachadas"));
  grupo->set("datosNuevoEdificio", Value(core::ObjectPtr(edificio)));
  const core::List& envolvente = m.datosEnvolvente.list();
  grupo->set("cerramientosMejorados", envolvente[0]);
  grupo->set("huecosMejorados", envolvente[1]);
  grupo->set("puentesTermicosMejorados", envolvente[2]);
  grupo->set("medidasMejoraEnvolvente", medidas);
  grupo->set("datosInstalaciones", m.datosInstalaciones);
  return {grupo, edificio};
}

template <class T = ConjuntoMedidaMejora>
ConjuntoMedidaMejora* conjunto(Proyecto* base, const GrupoCalificado& g, const char* nombre = "Fachadas") {
  auto* c = static_cast<ConjuntoMedidaMejora*>(orm::make<T>());
  c->set(C::proyecto, base);
  c->set(C::nombre, nombre);
  c->set(C::conjuntoTarvo, Value(core::ObjectPtr(g.grupo)));
  return c;
}

// The live records of every registry, by class.
std::map<std::string, std::vector<const void*>> registros() {
  std::map<std::string, std::vector<const void*>> r;
  for (const orm::ClassInfo* clase : orm::allClasses()) {
    if (!clase->registry()) continue;
    std::vector<const void*>& v = r[clase->name()];
    for (const orm::Model* x : *clase->registry()->all()) v.push_back(x);
  }
  return r;
}

std::size_t cuenta(const std::map<std::string, std::vector<const void*>>& r, const std::string& clase) {
  const auto it = r.find(clase);
  return it == r.end() ? 0 : it->second.size();
}

std::vector<std::string> clases(const std::vector<model::Cerramiento*>& elementos) {
  std::vector<std::string> nombres;
  for (const auto* e : elementos) nombres.push_back(e->cls().name());
  return nombres;
}

TEST_F(ProyectoMejoradoTest, APlainSetBuildsItsImprovedProjectInTheKnownMode) {
  Proyecto* base = proyectoBase();
  const GrupoCalificado g = grupoCalificado(kSinSuelos);
  // What the group's openings hold before: their objects and attributes.
  std::vector<std::pair<const core::HostObject*, std::vector<core::HostObject::Attribute>>> huecosGrupo;
  for (const Value& o : g.grupo->get("huecosMejorados").list())
    huecosGrupo.emplace_back(&o.object(), core::deepCopy(o).object().attributes());
  const Value filasGrupo = core::deepCopy(g.grupo->get("cerramientosMejorados"));
  ConjuntoMedidaMejora* c = conjunto(base, g);
  const std::string baseAntes = base->repr();
  const auto antes = registros();

  Proyecto& p = conjuntos::construyeProyectoMejorado(*c);

  EXPECT_EQ(c->parent(C::proyectoMejorado), &p);
  EXPECT_EQ(p.related(P::conjuntoMejora), c);
  EXPECT_EQ(p.value(P::nombre), Value("Casa -MM: Fachadas"));
  const DatosAdministrativos* admin = p.related(P::datosAdministrativos);
  ASSERT_NE(admin, nullptr);
  EXPECT_NE(admin, base->related(P::datosAdministrativos));
  EXPECT_EQ(admin->value(DatosAdministrativos::nombre), Value("Casa -MM: Fachadas"));
  EXPECT_EQ(base->related(P::datosAdministrativos)->value(DatosAdministrativos::nombre), Value("Casa"));
  EXPECT_EQ(base->repr(), baseAntes);
  // The four satellites are duplicates, the constructor's own gone; prices and report data are new.
  ASSERT_NE(p.related(P::datosCliente), nullptr);
  EXPECT_NE(p.related(P::datosCliente), base->related(P::datosCliente));
  EXPECT_EQ(p.related(P::datosCliente)->value(model::DatosCliente::contacto), Value("Ana Ruiz Soler"));
  EXPECT_NE(p.related(P::datosGenerales), base->related(P::datosGenerales));
  EXPECT_NE(p.related(P::datosCertificador), base->related(P::datosCertificador));
  const auto despues = registros();
  for (const char* clase : {"Proyecto", "Tarvo", "DatosAdministrativos", "DatosGenerales", "DatosCertificador",
                            "DatosCliente", "PreciosEnergia", "DatosInforme"}) {
    SCOPED_TRACE(clase);
    EXPECT_EQ(cuenta(despues, clase), cuenta(antes, clase) + 1);
  }
  const orm::Handle* const campos[] = {
      &P::superficie,       &P::tipoEdificio, &P::HE1,       &P::HE4,           &P::NBE,
      &P::alturaMediaLibre, &P::localidad,    &P::provincia, &P::numeroPlantas, &P::ventilacion,
      &P::consumoDiarioACS};
  for (const orm::Handle* h : campos) {
    SCOPED_TRACE(h->name());
    EXPECT_EQ(p.orm::Model::value(*h), base->orm::Model::value(*h));
  }
  EXPECT_EQ(p.value(P::superficie), Value(150.0));

  // The host arrays.
  const Tarvo& t = p.tarvo();
  EXPECT_NE(&t, &base->tarvo());
  EXPECT_EQ(t.value(Tarvo::filename), b("C:\\Obras\\casa-Fachadas.tarvo"));
  EXPECT_EQ(t.value(Tarvo::listadoConjuntosMMUsuario), Value::makeList());
  EXPECT_EQ(t.value(Tarvo::datosAnalisis),
            Value::makeList({Value::makeList(), Value::makeList(core::List(10, b(""))), Value::makeList()}));
  EXPECT_EQ(t.value(Tarvo::datosAdmin), base->tarvo().value(Tarvo::datosAdmin));
  EXPECT_NE(&t.value(Tarvo::datosAdmin).list(), &base->tarvo().value(Tarvo::datosAdmin).list());
  EXPECT_EQ(t.value(Tarvo::datosInstalaciones), g.grupo->get("datosInstalaciones"));
  EXPECT_NE(&t.value(Tarvo::datosInstalaciones).list(), &g.grupo->get("datosInstalaciones").list());
  ASSERT_TRUE(t.value(Tarvo::datosEdificio).isObject());
  EXPECT_NE(t.value(Tarvo::datosEdificio).objectPtr(), g.edificio);
  EXPECT_EQ(p.resultados().object().get("enPrimNoRen"), Value(91.5));
  const core::List& envolvente = t.value(Tarvo::datosEnvolvente).list();
  EXPECT_EQ(envolvente[2], g.grupo->get("puentesTermicosMejorados"));
  EXPECT_EQ(envolvente[3], base->tarvo().value(Tarvo::datosEnvolvente).list()[3]);

  // The elements the rating changed (the known facades to the air) in the known mode with the
  // improved U typed in; every other one as the base project has it, row and all.
  const std::vector<model::Cerramiento*> elementos = p.related(P::cerramientos);
  const std::vector<model::Cerramiento*> elementosBase = base->related(P::cerramientos);
  ASSERT_EQ(elementos.size(), elementosBase.size());
  const core::List& filasBase = base->tarvo().value(Tarvo::datosEnvolvente).list()[0].list();
  for (std::size_t i = 0; i < elementos.size(); ++i) {
    const model::Cerramiento* e = elementos[i];
    const std::string clase = e->cls().name();
    SCOPED_TRACE(e->getOr(model::Cerramiento::nombre, std::string()) + " " + clase);
    EXPECT_EQ(e->value(model::Cerramiento::nombre), elementosBase[i]->value(model::Cerramiento::nombre));
    EXPECT_EQ(clase, elementosBase[i]->cls().name());
    const bool cambiado = filasGrupo.list()[i].list()[3] != filasBase[i].list()[3];
    if (cambiado)
      EXPECT_NEAR(e->UWm2K().value_or(-1), 0.38, 1e-9);
    else
      EXPECT_EQ(envolvente[0].list()[i], filasBase[i]);
  }
  EXPECT_NEAR(elementos[0]->UWm2K().value_or(-1), 0.38, 1e-9);
  // The group's rows and openings are untouched.
  EXPECT_EQ(g.grupo->get("cerramientosMejorados"), filasGrupo);
  ASSERT_EQ(g.grupo->get("huecosMejorados").list().size(), huecosGrupo.size());
  for (std::size_t i = 0; i < huecosGrupo.size(); ++i) {
    const core::HostObject& o = g.grupo->get("huecosMejorados").list()[i].object();
    EXPECT_EQ(&o, huecosGrupo[i].first);
    EXPECT_EQ(o.attributes(), huecosGrupo[i].second);
  }
  EXPECT_TRUE(tarvo::host().esHuecoTarvo(g.grupo->get("huecosMejorados").list()[7], tarvo::kHuecoEstimadas));

  // The rating changed no opening: each is the base project's, of its own class.
  const std::vector<model::Hueco*> huecos = p.related(P::huecos);
  const std::vector<model::Hueco*> huecosBase = base->related(P::huecos);
  ASSERT_EQ(huecos.size(), huecosBase.size());
  for (std::size_t i = 0; i < huecos.size(); ++i) {
    SCOPED_TRACE(huecos[i]->getOr(model::Hueco::nombre, std::string()));
    EXPECT_EQ(huecos[i]->cls().name(), huecosBase[i]->cls().name());
    EXPECT_TRUE(
        core::mismoValorHost(envolvente[1].list()[i], base->tarvo().value(Tarvo::datosEnvolvente).list()[1].list()[i]));
  }
  EXPECT_EQ(p.related(P::puentesTermicos).size(), g.grupo->get("puentesTermicosMejorados").list().size());
  EXPECT_EQ(p.related(P::instalaciones).size(), base->related(P::instalaciones).size());
  EXPECT_FALSE(p.holds(P::zonas));
}

// Every family the rating gave a new U enters as its known twin holding that U, typed in, and its
// own mass (an interior partition's is its space's), read back by the project's own importers; a
// party wall and a floor against another space keep their class.
TEST_F(ProyectoMejoradoTest, EachChangedFamilyReadsBackAsItsKnownTwinWithItsUAndMass) {
  Proyecto* base = proyectoBase();
  const GrupoCalificado g = grupoCalificado(kSinSuelos, [](const core::List& f) -> std::optional<double> {
    if (f.back() == b("edificio")) return std::nullopt;
    return 0.25;
  });
  Proyecto& p = conjuntos::construyeProyectoMejorado(*conjunto(base, g));
  std::map<std::string, const model::Cerramiento*> porNombre;
  for (const model::Cerramiento* e : base->related(P::cerramientos))
    porNombre[e->getOr(model::Cerramiento::nombre, std::string())] = e;
  std::set<std::string> clasesVistas;
  for (const model::Cerramiento* e : p.related(P::cerramientos)) {
    const std::string nombre = e->getOr(model::Cerramiento::nombre, std::string());
    const model::Cerramiento& antes = *porNombre.at(nombre);
    SCOPED_TRACE(nombre + " " + antes.cls().name() + " -> " + e->cls().name());
    clasesVistas.insert(antes.cls().name());
    if (antes.getOr(model::Cerramiento::enContactoCon, std::string()) == "edificio") {
      EXPECT_EQ(e->cls().name(), antes.cls().name());
      continue;
    }
    EXPECT_EQ(&e->cls(), antes.claseConocida() ? antes.claseConocida() : &antes.cls());
    EXPECT_NEAR(e->UWm2K().value_or(-1), 0.25, 1e-9);
    if (antes.getOr(model::Cerramiento::tipo, std::string()) != "Partición Interior") {
      EXPECT_NEAR(e->masaKgM2().value_or(-1), antes.masaKgM2().value_or(-2), 0.005);
    }
  }
  // The house holds every mode of walls, roofs and floors against the air and the ground.
  for (const char* clase : {"FachadaExteriorDefecto", "FachadaExteriorEstimada", "FachadaTerrenoDefecto",
                            "FachadaTerrenoEstimada", "FachadaTerrenoConocida", "CubiertaExteriorDefecto",
                            "CubiertaExteriorEstimada", "CubiertaTerrenoDefecto", "CubiertaTerrenoEstimada",
                            "CubiertaTerrenoConocida", "SueloExteriorDefecto", "SueloExteriorEstimada",
                            "SueloTerrenoDefecto", "SueloTerrenoEstimado", "SueloTerrenoConocido"})
    EXPECT_TRUE(clasesVistas.contains(clase)) << clase;
}

TEST_F(ProyectoMejoradoTest, AWholeBuildingSetTakesTheImprovedBuildingsOwnArrays) {
  Proyecto* base = proyectoBase();
  const GrupoCalificado g = grupoCalificado(kConSuelos);
  ConjuntoMedidaMejora* c = conjunto<model::ConjuntoMedidaMejoraEdificioCompleto>(base, g, "Nuevo");
  Proyecto& p = conjuntos::construyeProyectoMejorado(*c);

  EXPECT_EQ(c->parent(C::proyectoMejorado), &p);
  EXPECT_EQ(p.value(P::nombre), Value("Casa -MM: Nuevo"));
  const Tarvo& t = p.tarvo();
  EXPECT_EQ(t.value(Tarvo::datosEdificio).objectPtr(), g.edificio);
  EXPECT_EQ(&t.value(Tarvo::datosEnvolvente).list(), &g.edificio->get("datosEnvolvente").list());
  EXPECT_EQ(&t.value(Tarvo::datosInstalaciones).list(), &g.edificio->get("datosInstalaciones").list());
  EXPECT_EQ(&t.value(Tarvo::datosGen).list(), &g.edificio->get("datosGenerales").list());
  EXPECT_EQ(t.value(Tarvo::datosAnalisis), Value::makeList());
  EXPECT_EQ(t.value(Tarvo::zonas), Value::makeList({b("Edificio Objeto")}));
  EXPECT_EQ(t.value(Tarvo::version), base->tarvo().value(Tarvo::version));
  EXPECT_EQ(t.value(Tarvo::filename), b("C:\\Obras\\casa-Nuevo.tarvo"));
  // No row is converted: the elements are of the classes the base project's rows give.
  EXPECT_EQ(clases(p.related(P::cerramientos)), clases(base->related(P::cerramientos)));
  EXPECT_EQ(p.related(P::huecos).size(), base->related(P::huecos).size());
  EXPECT_EQ(p.resultados().object().get("enPrimNoRen"), Value(91.5));
}

// Building it again takes the improved project built before, with every record its construction
// made, out of the registries and out of the record store: a set rebuilt again and again leaves the
// store as the first build did, class by class, and the base project and the set stay.
TEST_F(ProyectoMejoradoTest, ARerunTakesThePreviousImprovedProjectOutOfTheRegistriesAndTheStore) {
  orm::Store& store = orm::Store::instance();
  Proyecto* base = proyectoBase();
  const GrupoCalificado g = grupoCalificado(kSinSuelos);
  ConjuntoMedidaMejora* c = conjunto(base, g);
  const auto antes = registros();
  Proyecto& primero = conjuntos::construyeProyectoMejorado(*c);
  const auto trasElPrimero = registros();
  const std::size_t enElAlmacen = store.size();
  std::vector<orm::Store::Held> delPrimero{store.held(primero), store.held(primero.tarvo()),
                                           store.held(*primero.related(P::datosAdministrativos))};
  for (const model::Cerramiento* e : primero.related(P::cerramientos)) delPrimero.push_back(store.held(*e));
  for (const model::Hueco* h : primero.related(P::huecos)) delPrimero.push_back(store.held(*h));

  Proyecto* ultimo = nullptr;
  for (int vez = 2; vez <= 4; ++vez) {
    SCOPED_TRACE(vez);
    ultimo = &conjuntos::construyeProyectoMejorado(*c);
    EXPECT_EQ(c->parent(C::proyectoMejorado), ultimo);
    const auto ahora = registros();
    for (const auto& [clase, lista] : trasElPrimero) EXPECT_EQ(cuenta(ahora, clase), lista.size()) << clase;
    EXPECT_EQ(store.size(), enElAlmacen);
  }
  for (const orm::Store::Held& h : delPrimero) EXPECT_FALSE(store.holds(h));
  EXPECT_TRUE(store.holds(store.held(*base)));
  EXPECT_EQ(cuenta(registros(), "Proyecto"), cuenta(antes, "Proyecto") + 1);
  EXPECT_THAT(base->related(P::conjuntos), ::testing::ElementsAre(c));
  EXPECT_EQ(ultimo->related(P::conjuntoMejora), c);
  EXPECT_EQ(ultimo->related(P::cerramientos).size(), base->related(P::cerramientos).size());
}

// A whole-building set read from its host group holds an improved project that shares its parent's
// list of layered constructions. Building the set's own project deletes that one, and the parent
// keeps its constructions, registered.
TEST_F(ProyectoMejoradoTest, ReplacingAProjectThatSharesItsParentsConstructionsLeavesThemToTheParent) {
  Proyecto* base = proyectoBase();
  const std::vector<model::SistemaConstructivo*> construcciones = base->related(P::sistemasConstructivos);
  ASSERT_FALSE(construcciones.empty());
  const GrupoCalificado g = grupoCalificado(kSinSuelos);
  ConjuntoMedidaMejora* c = conjunto(base, g);
  Proyecto* compartido = orm::make<Proyecto>();
  compartido->set(P::proyectoPadre, base);
  compartido->setPlain(P::sistemasConstructivos.name(), *base->findPlain(P::sistemasConstructivos.name()));
  c->set(C::proyectoMejorado, compartido);

  conjuntos::construyeProyectoMejorado(*c);

  const auto despues = registros();
  const auto registrado = [&](const orm::Model& r) {
    const std::vector<const void*>& lista = despues.at(r.cls().name());
    return std::find(lista.begin(), lista.end(), &r) != lista.end();
  };
  EXPECT_FALSE(registrado(*compartido));
  EXPECT_EQ(base->related(P::sistemasConstructivos), construcciones);
  for (const model::SistemaConstructivo* s : construcciones) EXPECT_TRUE(registrado(*s)) << s->repr();
}

// A failure removes what the call made: the registries, the record store, the set and the improved
// project it held are as they were.
TEST_F(ProyectoMejoradoTest, AFailureLeavesTheRegistriesAsTheyWere) {
  Proyecto* base = proyectoBase();
  const GrupoCalificado g = grupoCalificado(kSinSuelos);
  ConjuntoMedidaMejora* c = conjunto(base, g);
  Proyecto& previo = conjuntos::construyeProyectoMejorado(*c);
  const std::size_t elementosPrevios = previo.related(P::cerramientos).size();

  struct Row {
    const char* caso;
    const char* miembro;
    Value valor;
    core::ErrorKind error;
    const char* mensaje;
  };
  // A bridge whose element the improved project lacks fails the fourth importer, after three.
  Value puentes = core::deepCopy(g.grupo->get("puentesTermicosMejorados"));
  puentes.list()[0].list()[7] = b("Fachada que no existe");
  Value huecos = core::deepCopy(g.grupo->get("huecosMejorados"));
  huecos.list().push_back(3);
  const Row rows[] = {
      {"un puente sin su elemento", "puentesTermicosMejorados", puentes, core::ErrorKind::UserData,
       "No se ha encontrado el cerramiento asociado al PT <Frentes de forjado> (puente térmico 1 «Frentes de "
       "forjado» del proyecto de Tarvo)"},
      {"un hueco que no es objeto", "huecosMejorados", huecos, core::ErrorKind::File,
       "No es un hueco de Tarvo: 3 (hueco 11 de «huecosMejorados» del grupo de medidas de Tarvo)"},
      {"sin filas mejoradas", "cerramientosMejorados", Value(), core::ErrorKind::File,
       "El grupo de medidas de Tarvo no tiene valor en «cerramientosMejorados»"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.caso);
    const GrupoCalificado danado = grupoCalificado(kSinSuelos);
    danado.grupo->set(row.miembro, row.valor);
    c->set(C::conjuntoTarvo, Value(core::ObjectPtr(danado.grupo)));
    const auto antes = registros();
    const std::size_t enElAlmacen = orm::Store::instance().size();
    EXPECT_TRUE(fallaCon([&] { conjuntos::construyeProyectoMejorado(*c); }, row.error, row.mensaje));
    EXPECT_EQ(registros(), antes);
    EXPECT_EQ(orm::Store::instance().size(), enElAlmacen);
    EXPECT_EQ(c->parent(C::proyectoMejorado), &previo);
    EXPECT_EQ(previo.related(P::conjuntoMejora), c);
    EXPECT_EQ(previo.related(P::cerramientos).size(), elementosPrevios);
  }
}

// The sample house's groups rated by the host: each improved project, rated on its own arrays,
// gives the results the host gave the group's improved building, and carries its measures.
TEST_F(ProyectoMejoradoTest, TheHostsRatedSampleGroupsGiveImprovedProjectsOfTheSameRating) {
  Proyecto* base = proyectoBase();
  base->calculoCalificacion();
  tarvo::ArraysTarvo a = tarvo::viviendaMuestra();
  tarvo::gruposMedidasMuestra(a);
  ASSERT_EQ(a.listadoConjuntosMMUsuario.list().size(), 2u);
  const double Ufachada = 1.0 / (1.0 / 1.35 + 0.08 / 0.035);
  for (const Value& grupo : a.listadoConjuntosMMUsuario.list()) {
    const std::string nombre = core::hostText(grupo.object().get("nombre"));
    SCOPED_TRACE(nombre);
    grupo.object().set("datosEdificioOriginal", base->tarvo().value(Tarvo::datosEdificio));
    tarvo::host().calificacionGrupoMedidasMejora(grupo.object());
    auto* c = orm::make<ConjuntoMedidaMejora>();
    c->set(C::proyecto, base);
    c->set(C::nombre, nombre);
    c->set(C::conjuntoTarvo, grupo);
    EXPECT_FALSE(conjuntos::proyectoMejoradoAlDia(*c));
    Proyecto& p = conjuntos::construyeProyectoMejorado(*c);
    // Noted as built from the group's measures, for the equipment comparisons.
    EXPECT_TRUE(conjuntos::proyectoMejoradoAlDia(*c));
    const double delGrupo =
        grupo.object().get("datosNuevoEdificio").object().get("datosResultados").object().get("enPrimNoRen").asReal();
    EXPECT_EQ(p.resultados().object().get("enPrimNoRen").asReal(), delGrupo);
    // Rated on its own arrays, with the U typed in: within what two decimals of a U make.
    p.calculoCalificacion();
    EXPECT_NEAR(p.resultados().object().get("enPrimNoRen").asReal(), delGrupo, 2e-3 * delGrupo);
    EXPECT_LT(delGrupo, base->resultados().object().get("enPrimNoRen").asReal());

    std::map<std::string, const model::Cerramiento*> elementos;
    for (const model::Cerramiento* e : p.related(P::cerramientos))
      elementos[e->getOr(model::Cerramiento::nombre, std::string())] = e;
    ASSERT_TRUE(elementos.count("Fachada Sur"));
    const double U = elementos.at("Fachada Sur")->UWm2K().value_or(-1);
    std::vector<std::string> generadores;
    for (const Value& g : p.instalacionesTermicas()) generadores.push_back(std::string(g.record()->className()));
    if (nombre == "Envolvente") {
      EXPECT_EQ(elementos.at("Fachada Sur")->cls().name(), "FachadaExteriorConocida");
      // Typed in as the host keeps a known U: two decimals.
      EXPECT_NEAR(U, std::round(Ufachada * 100.0) / 100.0, 1e-9);
      EXPECT_NEAR(elementos.at("Cubierta plana")->UWm2K().value_or(-1), 0.3, 1e-9);
    } else {
      EXPECT_NEAR(U, 1.35, 1e-9);
      EXPECT_THAT(generadores, ::testing::Contains(::testing::StartsWith("BombaDeCalor")));
    }
  }
}

TEST_F(ProyectoMejoradoTest, AnUnratedSetIsAUserDataError) {
  Proyecto* base = proyectoBase();
  GrupoCalificado g = grupoCalificado(kSinSuelos);
  ConjuntoMedidaMejora* c = conjunto(base, g);
  const auto antes = registros();
  for (bool sinGrupo : {false, true}) {
    SCOPED_TRACE(sinGrupo);
    if (sinGrupo)
      c->set(C::conjuntoTarvo, Value());
    else
      g.grupo = std::make_shared<core::HostObject>("grupoMedidasMejora");
    if (!sinGrupo) c->set(C::conjuntoTarvo, Value(core::ObjectPtr(g.grupo)));
    EXPECT_TRUE(fallaCon([&] { conjuntos::construyeProyectoMejorado(*c); }, core::ErrorKind::UserData,
                         "El conjunto de medidas de mejora «Fachadas» aún no se ha calificado"));
  }
  EXPECT_EQ(registros(), antes);
}

}  // namespace
}  // namespace modeltest
