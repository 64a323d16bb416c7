// The project written into its host arrays: each element kind through the one export loop, the
// whole export and what it keeps, the export problems, and the sample house written to a file and
// read back.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/errors.hpp"
#include "core/numtext.hpp"
#include "model/conjuntos/conjuntos.hpp"
#include "model/construcciones/sistema_constructivo.hpp"
#include "model/envolvente/cerramiento.hpp"
#include "model/envolvente/huecos.hpp"
#include "model/envolvente/puentes_termicos.hpp"
#include "model/instalaciones/iluminacion.hpp"
#include "model/instalaciones/instalaciones.hpp"
#include "model/proyecto/datos.hpp"
#include "model/proyecto/datos_administrativos.hpp"
#include "model/proyecto/filas_tarvo.hpp"
#include "model/proyecto/proyecto.hpp"
#include "model/proyecto/tarvo.hpp"
#include "model/proyecto/zonas.hpp"
#include "model_fixture.hpp"
#include "tarvo/cifras.hpp"
#include "tarvo/host.hpp"

namespace modeltest {
namespace {

using model::Proyecto;
using model::Tarvo;

std::string texto(const Value& v) { return v.isNull() ? "-" : core::hostText(v); }

std::string listaErrores(const orm::Model& r) {
  std::string out;
  for (const std::string& e : r.getListaErrores()) out += e + "; ";
  return out;
}

// The name a written host row or object gives.
std::string nombreFila(const Value& fila) { return texto(fila.items().at(0)); }
std::string nombreObjeto(const Value& o) { return texto(o.object().get("nombre")); }
std::string descripcionHueco(const Value& o) { return texto(o.object().get("descripcion")); }

Value envolvente(const Tarvo& t, std::size_t i) { return t.posicion(Tarvo::datosEnvolvente, i); }

std::vector<orm::Model*> comoRegistros(const auto& lista) {
  return std::vector<orm::Model*>(lista.begin(), lista.end());
}

// Three zones of the project, each of its own area.
void tresZonas(Proyecto& p) {
  for (const char* nombre : {"Planta baja", "Planta primera", "Bajo cubierta"})
    orm::make<model::Zona>({orm::arg(model::Zona::proyecto, &p), orm::arg(model::Zona::nombre, nombre),
                            orm::arg(model::Zona::superficie, 50.0)});
}

// Three shading patterns without polygons.
void tresPatrones(Proyecto& p) {
  p.set(Proyecto::provincia, "Madrid");
  for (const char* nombre : {"Patio", "Arbolado", "Edificio enfrente"})
    orm::make<model::PatronSombra>(
        {orm::arg(model::PatronSombra::proyecto, &p), orm::arg(model::PatronSombra::nombre, nombre)});
}

// The bundled samples: a house and an office building.
std::filesystem::path archivoMuestra() { return std::filesystem::path(NV_DATA_DIR) / "muestra.tarvo"; }
std::filesystem::path archivoTerciario() { return std::filesystem::path(NV_DATA_DIR) / "terciario.tarvo"; }

// The sample house read by the project's import.
void laMuestra(Proyecto& p) { p.importarDeArchivoTarvo(archivoMuestra()); }

// One element kind as the export sees it: how to give a project some records of it, the project's
// records of the kind, how to make one fail its check, the member that writes them and where.
struct CasoElementos {
  const char* tipo;
  void (*preparar)(Proyecto&);
  std::vector<orm::Model*> (*registros)(const Proyecto&);
  void (*invalidar)(orm::Model&);
  std::string (*nombreRegistro)(const orm::Model&);
  void (*exportar)(Proyecto&);
  Value (*escrito)(const Tarvo&);
  std::string (*nombreEscrito)(const Value&);
};

void PrintTo(const CasoElementos& c, std::ostream* os) { *os << c.tipo; }

const CasoElementos kCasosElementos[] = {
    {"zonas", tresZonas, [](const Proyecto& p) { return comoRegistros(p.related(Proyecto::zonas)); },
     [](orm::Model& r) { r.set(model::Zona::superficie, Value()); },
     [](const orm::Model& r) { return texto(r.value(model::Zona::nombre)); },
     [](Proyecto& p) { p.exportarAAplicacionTarvoZonas(); }, [](const Tarvo& t) { return envolvente(t, 3); },
     nombreObjeto},
    // A failing pattern is listed too, as every other failing record.
    {"patrones de sombra", tresPatrones,
     [](const Proyecto& p) { return comoRegistros(p.related(Proyecto::patronesSombra)); },
     [](orm::Model& r) { r.set(model::PatronSombra::nombre, Value()); },
     [](const orm::Model& r) { return texto(r.value(model::PatronSombra::nombre)); },
     [](Proyecto& p) { p.exportarAAplicacionTarvoPatronesSombra(); },
     [](const Tarvo& t) { return t.miembro(Tarvo::datosSombras); }, nombreFila},
    {"cerramientos", laMuestra, [](const Proyecto& p) { return comoRegistros(p.related(Proyecto::cerramientos)); },
     [](orm::Model& r) { r.set(model::Cerramiento::superficie, Value()); },
     [](const orm::Model& r) { return texto(r.value(model::Cerramiento::nombre)); },
     [](Proyecto& p) { p.exportarAAplicacionTarvoCerramientos(); }, [](const Tarvo& t) { return envolvente(t, 0); },
     nombreFila},
    {"huecos", laMuestra, [](const Proyecto& p) { return comoRegistros(p.related(Proyecto::huecos)); },
     [](orm::Model& r) { r.set(model::Hueco::nombre, Value()); },
     [](const orm::Model& r) { return texto(r.value(model::Hueco::nombre)); },
     [](Proyecto& p) { p.exportarAAplicacionTarvoHuecos(); }, [](const Tarvo& t) { return envolvente(t, 1); },
     descripcionHueco},
    {"puentes térmicos", laMuestra,
     [](const Proyecto& p) { return comoRegistros(p.related(Proyecto::puentesTermicos)); },
     [](orm::Model& r) { r.set(model::PuenteTermico::longitud, Value()); },
     [](const orm::Model& r) { return texto(r.value(model::PuenteTermico::nombre)); },
     [](Proyecto& p) { p.exportarAAplicacionTarvoPuentesTermicos(); },
     [](const Tarvo& t) { return envolvente(t, 2); }, nombreFila},
};

class ExportacionElementosTest : public ModelTest, public ::testing::WithParamInterface<CasoElementos> {};

// The records that pass their check are written in the order of the project's list and nothing the
// host entry held before stays; the one that fails is left out and listed once, however often it
// is exported.
TEST_P(ExportacionElementosTest, WritesTheCorrectInOrderAndListsTheFailingOnce) {
  const CasoElementos& c = GetParam();
  auto* p = orm::make<Proyecto>();
  c.preparar(*p);
  const std::vector<orm::Model*> registros = c.registros(*p);
  ASSERT_GE(registros.size(), 3u);
  ASSERT_TRUE(registros[0]->esCorrecto() && registros[1]->esCorrecto()) << listaErrores(*registros[1]);
  c.invalidar(*registros[1]);
  ASSERT_FALSE(registros[1]->esCorrecto());
  // What the host entry held before the export.
  c.escrito(p->tarvo()).list().push_back(Value::makeList({Value::bytes("de antes")}));

  c.exportar(*p);
  c.exportar(*p);

  std::vector<std::string> esperados, escritos;
  Value fallidos = Value::makeList();
  for (orm::Model* r : registros) {
    if (r->esCorrecto())
      esperados.push_back(c.nombreRegistro(*r));
    else
      fallidos.list().push_back(Value(r));
  }
  for (const Value& v : c.escrito(p->tarvo()).list()) escritos.push_back(c.nombreEscrito(v));
  EXPECT_EQ(escritos, esperados);
  EXPECT_EQ(p->value(Proyecto::erroresExportacion), fallidos);
}

INSTANTIATE_TEST_SUITE_P(CadaTipo, ExportacionElementosTest, ::testing::ValuesIn(kCasosElementos),
                         [](const auto& info) {
                           std::string n;
                           for (char ch : std::string(info.param.tipo)) n += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                           return n;
                         });

class ExportacionTest : public ModelTest {};

// A project without records of a kind writes an empty list in that kind's place, and the places of
// the other kinds are left as they were.
TEST_F(ExportacionTest, AProjectWithoutElementsWritesEmptyListsInTheirPlacesOnly) {
  auto* p = orm::make<Proyecto>();
  Tarvo& t = p->tarvo();
  const Value antes = Value::makeList({Value::bytes("de antes")});
  for (std::size_t i = 0; i < 4; ++i) t.miembro(Tarvo::datosEnvolvente).list()[i] = Value::makeList({antes});
  t.set(Tarvo::datosSombras, Value::makeList({antes}));

  p->exportarAAplicacionTarvoZonas();
  EXPECT_EQ(envolvente(t, 3), Value::makeList());
  for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(envolvente(t, i), Value::makeList({antes})) << i;
  p->exportarAAplicacionTarvoCerramientos();
  p->exportarAAplicacionTarvoHuecos();
  p->exportarAAplicacionTarvoPuentesTermicos();
  for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(envolvente(t, i), Value::makeList()) << i;

  // The shading list still starts with the pair of no pattern, in the host's code page.
  p->exportarAAplicacionTarvoPatronesSombra();
  EXPECT_EQ(t.miembro(Tarvo::datosSombras), Value::makeList());
  const Value sinPatron = Value::bytes("Sin patr\xf3n");
  EXPECT_EQ(t.miembro(Tarvo::nuevoListadoSombras), Value::makeList({Value::makeTuple({sinPatron, sinPatron})}));
  EXPECT_EQ(p->value(Proyecto::erroresExportacion), Value::makeList());
}

// Each written pattern gives one pair of its name, in the order of the shading rows; two patterns
// of one name give two equal pairs.
TEST_F(ExportacionTest, ShadingPairsFollowTheWrittenPatterns) {
  auto* p = orm::make<Proyecto>();
  p->set(Proyecto::provincia, "Madrid");
  for (const char* nombre : {"Pérgola", "Fallido", "Pérgola"})
    orm::make<model::PatronSombra>(
        {orm::arg(model::PatronSombra::proyecto, p), orm::arg(model::PatronSombra::nombre, nombre)});
  p->related(Proyecto::patronesSombra)[1]->set(model::PatronSombra::nombre, "");
  p->exportarAAplicacionTarvoPatronesSombra();
  const Value pergola = Value::bytes("P\xe9rgola"), sinPatron = Value::bytes("Sin patr\xf3n");
  EXPECT_EQ(p->tarvo().miembro(Tarvo::nuevoListadoSombras),
            Value::makeList({Value::makeTuple({sinPatron, sinPatron}), Value::makeTuple({pergola, pergola}),
                             Value::makeTuple({pergola, pergola})}));
  EXPECT_EQ(p->tarvo().miembro(Tarvo::datosSombras).list().size(), 2u);
}

// The opening list is built for the lighting's daylight as well: an opening that fails its check
// stands once in the export problems however many times the list is built in one export.
TEST_F(ExportacionTest, AFailingOpeningIsListedOncePerExport) {
  auto* p = orm::make<Proyecto>();
  p->importarDeArchivoTarvo(archivoMuestra());
  model::Hueco* hueco = p->related(Proyecto::huecos).front();
  hueco->set(model::Hueco::nombre, Value());
  p->exportarAAplicacionTarvo();
  std::size_t huecos = 0;
  for (const model::Hueco* h : p->related(Proyecto::huecos)) huecos += h->esCorrecto();
  ASSERT_GE(huecos, 2u);
  EXPECT_EQ(p->getArrayAplicacionTarvoHuecos().list().size(), huecos);
  EXPECT_EQ(p->getArrayAplicacionTarvoHuecos().list().size(), huecos);
  std::size_t veces = 0;
  for (const model::ErrorExportacion& e : p->getErroresExportacion()) veces += e.registro == hueco;
  EXPECT_EQ(veces, 1u);
  EXPECT_EQ(envolvente(p->tarvo(), 1).list().size(), huecos);
}

// The installation groups are built more than once in one export as well (a set's installations
// measure builds its own from the same helpers): an installation that cannot be written stands once
// in the export problems however many times they are built, whether it fails its check or belongs
// to no group.
struct CasoInstalacionFallida {
  const char* nombre;
  void (*estropea)(Proyecto&);
};

void PrintTo(const CasoInstalacionFallida& c, std::ostream* os) { *os << c.nombre; }

template <class T>
T& primera(Proyecto& p) {
  for (model::Instalacion* i : p.related(Proyecto::instalaciones))
    if (auto* t = dynamic_cast<T*>(i)) return *t;
  throw std::logic_error("the sample has no installation of the class");
}

const CasoInstalacionFallida kInstalacionesFallidas[] = {
    {"luces con control por luz natural fuera de un gran terciario",
     [](Proyecto& p) {
       primera<model::Iluminacion>(p).set(model::Iluminacion::controlDeLaIluminacion, true);
     }},
    {"generador de ACS y refrigeración, que no tiene grupo",
     [](Proyecto& p) {
       auto& g = primera<model::EquipoGeneracion>(p);
       g.set(model::EquipoGeneracion::servicioACS, true);
       g.set(model::EquipoGeneracion::servicioCal, false);
       g.set(model::EquipoGeneracion::servicioRef, true);
     }},
};

class InstalacionFallidaTest : public ModelTest, public ::testing::WithParamInterface<CasoInstalacionFallida> {};

TEST_P(InstalacionFallidaTest, AnInstallationThatCannotBeWrittenIsListedOncePerExport) {
  auto* p = orm::make<Proyecto>();
  laMuestra(*p);
  GetParam().estropea(*p);
  p->exportarAAplicacionTarvo();
  const std::vector<model::ErrorExportacion> alExportar = p->getErroresExportacion();
  ASSERT_EQ(alExportar.size(), 1u);
  p->getArrayAplicacionTarvoInstalaciones();
  p->getArrayAplicacionTarvoInstalaciones();
  const std::vector<model::ErrorExportacion> despues = p->getErroresExportacion();
  ASSERT_EQ(despues.size(), 1u);
  EXPECT_EQ(despues.front().registro, alExportar.front().registro);
}

INSTANTIATE_TEST_SUITE_P(Muestra, InstalacionFallidaTest, ::testing::ValuesIn(kInstalacionesFallidas));

// The export problems: the project first, then its administrative, client and certifier records,
// then the failing records of the elements in the order of their steps (patterns, opaque elements,
// openings, bridges, zones, installations), each with its class and its error dictionary as it
// stands when asked.
TEST_F(ExportacionTest, ExportProblemsFollowTheOrderOfTheSteps) {
  auto* p = orm::make<Proyecto>();
  p->importarDeArchivoTarvo(archivoMuestra());
  auto* patron = orm::make<model::PatronSombra>({orm::arg(model::PatronSombra::proyecto, p)});
  auto* zona = orm::make<model::Zona>({orm::arg(model::Zona::proyecto, p), orm::arg(model::Zona::nombre, "Planta"),
                                       orm::arg(model::Zona::superficie, 100.0)});
  model::Instalacion* instalacion = p->related(Proyecto::instalaciones).front();
  model::PuenteTermico* puente = p->related(Proyecto::puentesTermicos).front();
  model::Hueco* hueco = p->related(Proyecto::huecos).front();
  model::Cerramiento* cerramiento = p->related(Proyecto::cerramientos).front();
  zona->set(model::Zona::superficie, Value());
  instalacion->set(model::Instalacion::nombre, Value());
  puente->set(model::PuenteTermico::longitud, Value());
  hueco->set(model::Hueco::nombre, Value());
  cerramiento->set(model::Cerramiento::superficie, Value());
  // A field of its own no step of the export fills again (the town rule, say, sets the zones).
  p->set(Proyecto::consumoDiarioACS, Value());
  auto& admin = *p->related(Proyecto::datosAdministrativos);
  auto& cliente = *p->related(Proyecto::datosCliente);
  auto& certificador = *p->related(Proyecto::datosCertificador);
  admin.set(model::DatosAdministrativos::nombre, Value());
  cliente.set(model::DatosCliente::nombre, Value());
  certificador.set(model::DatosCertificador::nombre, Value());

  p->exportarAAplicacionTarvo();
  std::vector<orm::Model*> listados;
  for (const model::ErrorExportacion& e : p->getErroresExportacion()) {
    EXPECT_EQ(e.clase, &e.registro->cls());
    // One left out for naming a record left out (an opening of the failing element) may pass its
    // own check: it names that record, listed before it.
    if (e.dependeDe)
      EXPECT_NE(std::find(listados.begin(), listados.end(), e.dependeDe), listados.end()) << e.clase->name();
    else
      EXPECT_FALSE(e.errores.empty()) << e.clase->name();
    listados.push_back(e.registro);
  }
  ASSERT_GE(listados.size(), 4u);
  EXPECT_EQ(std::vector<orm::Model*>(listados.begin(), listados.begin() + 4),
            (std::vector<orm::Model*>{p, &admin, &cliente, &certificador}));
  EXPECT_EQ(p->getErroresExportacion().front().clase->name(), "Proyecto");
  // The planted failures come in the order of the element steps.
  std::vector<std::ptrdiff_t> posiciones;
  for (orm::Model* r : std::vector<orm::Model*>{patron, cerramiento, hueco, puente, zona, instalacion})
    posiciones.push_back(std::find(listados.begin(), listados.end(), r) - listados.begin());
  EXPECT_TRUE(std::is_sorted(posiciones.begin(), posiciones.end()));
  EXPECT_LT(posiciones.back(), static_cast<std::ptrdiff_t>(listados.size()));
  // The project's own data and its satellites are written all the same; the failing elements are not.
  EXPECT_EQ(envolvente(p->tarvo(), 3).list().size(), p->related(Proyecto::zonas).size() - 1);
  EXPECT_EQ(p->tarvo().miembro(Tarvo::version), p->version());
  EXPECT_TRUE(core::mismoValorHost(p->tarvo().posicion(Tarvo::datosAdmin, 0), Value("")));

  // A record put right after the export is still listed, with nothing left to say.
  zona->set(model::Zona::superficie, 50.0);
  const auto triples = p->getErroresExportacion();
  ASSERT_EQ(triples.size(), listados.size());
  EXPECT_TRUE(triples[static_cast<std::size_t>(posiciones[4])].errores.empty());
  // The next export starts from an empty list, and the zone put right is no longer in it.
  p->exportarAAplicacionTarvo();
  std::vector<orm::Model*> segunda;
  for (const model::ErrorExportacion& e : p->getErroresExportacion()) segunda.push_back(e.registro);
  listados.erase(listados.begin() + posiciones[4]);
  EXPECT_EQ(segunda, listados);
}

// The whole export re-initialises the project's host arrays in place and keeps what no step writes
// again: the file name, the glazing and frame library, and the compositions no element wrote (a
// composition an element wrote again takes its old place). The rating of before stays until the
// next one.
TEST_F(ExportacionTest, TheResetKeepsWhatNoStepRefills) {
  auto* p = orm::make<Proyecto>();
  p->importarDeArchivoTarvo(archivoMuestra());
  p->set(Proyecto::consumoDiarioACS, 120.0);
  Tarvo& t = p->tarvo();
  t.calculoCalificacion();
  const Value edificio = t.miembro(Tarvo::datosEdificio);
  const Value vidrios = Value::makeList({Value::makeList({Value::bytes("Doble 4-12-4"), 2.8})});
  t.set(Tarvo::libreriaVidriosMarcos, vidrios);
  const Value sinUso =
      Value(tarvo::host().composicionCerramiento(Value::bytes("Sin uso"), 1.0, 100.0, Value::makeList()));
  t.miembro(Tarvo::listadoComposicionesCerramientos).list().push_back(sinUso);
  const Value anteriores = core::deepCopy(t.miembro(Tarvo::listadoComposicionesCerramientos));
  // The sample's three compositions and the unused one.
  ASSERT_EQ(anteriores.list().size(), 4u);
  const auto id = t.id();
  // The layered wall's construction is changed: its composition is written again, with the new U.
  auto* capas = p->related(Proyecto::sistemasConstructivos).front();
  const Value nombreSistema = capas->value(model::SistemaConstructivo::nombre);
  capas->set(*model::SistemaConstructivo::espesoresMaterial.at(1), 0.10);

  p->exportarAAplicacionTarvo();

  EXPECT_EQ(&p->tarvo(), &t);
  EXPECT_NE(t.id(), id);
  EXPECT_EQ(t.miembro(Tarvo::filename), Value(archivoMuestra().string()));
  EXPECT_EQ(t.miembro(Tarvo::libreriaVidriosMarcos), vidrios);
  EXPECT_EQ(t.miembro(Tarvo::datosEdificio), edificio);
  const Value composiciones = t.miembro(Tarvo::listadoComposicionesCerramientos);
  ASSERT_EQ(composiciones.list().size(), 4u);
  EXPECT_TRUE(core::mismoValorHost(composiciones.list()[0].object().get("nombre"), nombreSistema));
  EXPECT_LT(composiciones.list()[0].object().get("transmitancia").asReal(),
            anteriores.list()[0].object().get("transmitancia").asReal());
  EXPECT_EQ(composiciones.list()[3], sinUso);
  // The construction written anew is no clash with the one the file held.
  for (const model::ErrorExportacion& e : p->getErroresExportacion()) EXPECT_NE(e.registro, capas);
}

// Whether the building is an existing one is no record of the model: the save keeps the flag its
// file had, for a new building as for an existing one.
TEST_F(ExportacionTest, TheSaveKeepsWhetherTheBuildingIsAnExistingOne) {
  struct Caso {
    const char* nombre;
    std::filesystem::path archivo;
    bool existente;
  } casos[] = {{"edificio nuevo", std::filesystem::path(NV_TEST_MODEL_DATA) / "edificio-nuevo.tarvo", false},
               {"muestra", archivoMuestra(), true}};
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    auto* p = orm::make<Proyecto>();
    p->importarDeArchivoTarvo(caso.archivo);
    const std::filesystem::path guardado =
        std::filesystem::temp_directory_path() / ("nv-existente-" + std::to_string(::getpid()) + ".tarvo");
    p->saveArchivoTarvo(guardado);
    EXPECT_EQ(p->tarvo().miembro(Tarvo::esEdificioExistente), Value(caso.existente));
    auto* leido = orm::make<Tarvo>();
    leido->importarDeArchivo(guardado);
    EXPECT_EQ(leido->miembro(Tarvo::esEdificioExistente), Value(caso.existente));
    std::filesystem::remove(guardado);
  }
}

// An opening whose element the file does not have is refused by the import, as a thermal bridge
// without its element is: a project that opens can always be saved.
TEST_F(ExportacionTest, AnOpeningWithoutItsElementIsRefusedAtImport) {
  const std::filesystem::path archivo =
      std::filesystem::path(NV_TEST_MODEL_DATA) / "damaged" / "crash-hueco-sin-cerramiento-no-se-guarda.tarvo";
  auto* p = orm::make<Proyecto>();
  try {
    p->importarDeArchivoTarvo(archivo);
    ADD_FAILURE() << "no error";
  } catch (const core::UserDataError& e) {
    EXPECT_EQ(std::string(e.what()),
              "No se ha encontrado el cerramiento asociado al hueco <Ventana Norte> (hueco 1 «Ventana Norte» del "
              "proyecto de Tarvo)");
  }
  EXPECT_TRUE(p->related(Proyecto::huecos).empty());
  EXPECT_TRUE(p->related(Proyecto::cerramientos).empty());
}

// The names of the records of a project's envelope lists, by list.
struct NombresEnvolvente {
  std::vector<std::string> zonas, patrones, cerramientos, huecos, puentes, instalaciones;
  friend bool operator==(const NombresEnvolvente&, const NombresEnvolvente&) = default;
};

void PrintTo(const NombresEnvolvente& n, std::ostream* os) {
  for (const auto* l : {&n.zonas, &n.patrones, &n.cerramientos, &n.huecos, &n.puentes, &n.instalaciones}) {
    *os << "[";
    for (const std::string& s : *l) *os << s << "; ";
    *os << "] ";
  }
}

// What of the project's envelope and installations a save leaves in its file: the records not listed
// among the export's errors (all of them when `sin` is null).
NombresEnvolvente nombresEnvolvente(const Proyecto& p, const Proyecto* sin = nullptr) {
  std::vector<const orm::Model*> fuera;
  if (sin)
    for (const model::ErrorExportacion& e : sin->getErroresExportacion()) fuera.push_back(e.registro);
  NombresEnvolvente n;
  const auto nombres = [&](const auto& lista, const auto& nombre, std::vector<std::string>& out) {
    for (const auto* r : p.related(lista))
      if (std::find(fuera.begin(), fuera.end(), r) == fuera.end()) out.push_back(texto(r->value(nombre)));
  };
  nombres(Proyecto::zonas, model::Zona::nombre, n.zonas);
  nombres(Proyecto::patronesSombra, model::PatronSombra::nombre, n.patrones);
  nombres(Proyecto::cerramientos, model::Cerramiento::nombre, n.cerramientos);
  nombres(Proyecto::huecos, model::Hueco::nombre, n.huecos);
  nombres(Proyecto::puentesTermicos, model::PuenteTermico::nombre, n.puentes);
  nombres(Proyecto::instalaciones, model::Instalacion::nombre, n.instalaciones);
  return n;
}

// A record the save leaves out, by name, and the record it names that is left out too (empty: it
// fails its own check).
struct Dejado {
  std::string nombre, dependeDe;
  friend bool operator==(const Dejado&, const Dejado&) = default;
};

void PrintTo(const Dejado& d, std::ostream* os) { *os << d.nombre << " <- " << d.dependeDe; }

std::vector<Dejado> dejados(const Proyecto& p) {
  // The project and its data records are written whatever their checks say.
  const std::vector<const orm::Model*> escritos = {&p, p.related(Proyecto::datosAdministrativos),
                                                   p.related(Proyecto::datosCliente),
                                                   p.related(Proyecto::datosCertificador)};
  std::vector<Dejado> out;
  for (const model::ErrorExportacion& e : p.getErroresExportacion()) {
    if (std::find(escritos.begin(), escritos.end(), e.registro) != escritos.end()) continue;
    out.push_back({e.registro->nombreEnListados(), e.dependeDe ? e.dependeDe->nombreEnListados() : ""});
  }
  return out;
}

// Saves the project, reads the file back and hands the read project out.
Proyecto& guardaYAbre(Proyecto& p) {
  const std::filesystem::path guardado =
      std::filesystem::temp_directory_path() / ("nv-dejados-" + std::to_string(::getpid()) + ".tarvo");
  p.saveArchivoTarvo(guardado);
  auto* leido = orm::make<Proyecto>();
  leido->importarDeArchivoTarvo(guardado);
  std::filesystem::remove(guardado);
  return *leido;
}

// A host text that is none of its field's choices is read as no choice of it, and said so naming
// the record and the text: the record then fails its own check, and the save leaves it out together
// with what names it (the openings and thermal bridges of an element, and with them the shading
// figures of those openings), each listed with the record it hangs on. The saved file opens and
// holds everything else.
TEST_F(ExportacionTest, AChoiceOutsideItsListLeavesItsElementOutOfTheSaveWithWhatNamesIt) {
  const std::string sinGuardar =
      "): el registro no pasa su comprobación y no se guarda con el proyecto, ni lo que depende de él";
  struct Caso {
    const char* archivo;
    std::string problema;
    std::vector<Dejado> dejados;
  } casos[] = {
      {"crash-fachada-orientacion-invalida.tarvo",
       "«Sud» no es ninguna de las opciones de «Orientación» (elemento de la envolvente 2 «Fachada Sur» del proyecto "
       "de Tarvo" + sinGuardar,
       {{"Fachada Sur", ""},
        {"Ventana Sur 1", "Fachada Sur"},
        {"Ventana Sur 2", "Fachada Sur"},
        {"Balconera Sur", "Fachada Sur"},
        // A bridge type of the host's older lists, which the file also holds.
        {"Frentes de forjado", ""},
        {"Contorno de huecos", "Fachada Sur"}}},
      {"crash-solera-modo-invalido.tarvo",
       "«Sabida» no es ninguna de las opciones de «La resistencia del aislamiento es conocida o no conocida.» "
       "(elemento de la envolvente 6 «Solera» del proyecto de Tarvo" + sinGuardar,
       {{"Solera", ""}, {"Frentes de forjado", ""}, {"Encuentro con solera", "Solera"}}},
      // The sample house: the save went through the facade's openings' overhangs with the text.
      {"crash-muestra-orientacion-no-se-guarda.tarvo",
       "«Sud» no es ninguna de las opciones de «Orientación» (elemento de la envolvente 2 «Fachada Sur» del proyecto "
       "de Tarvo" + sinGuardar,
       {{"Fachada Sur", ""},
        {"Ventana Sur 1", "Fachada Sur"},
        {"Ventana Sur 2", "Fachada Sur"},
        {"Balconera Sur", "Fachada Sur"},
        {"Ventana Sur renovada", "Fachada Sur"},
        {"Frentes de forjado", "Fachada Sur"},
        {"Contorno de huecos", "Fachada Sur"}}},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.archivo);
    auto* p = orm::make<Proyecto>();
    p->importarDeArchivoTarvo(std::filesystem::path(NV_TEST_MODEL_DATA) / "damaged" / caso.archivo);
    const std::vector<std::string> problemas = p->problemasDeImportacion();
    EXPECT_NE(std::find(problemas.begin(), problemas.end(), caso.problema), problemas.end()) << problemas.front();
    Proyecto& leido = guardaYAbre(*p);
    EXPECT_EQ(dejados(*p), caso.dejados);
    EXPECT_EQ(nombresEnvolvente(leido), nombresEnvolvente(*p, p));
  }
}

// Whatever record the save leaves out for its own check, the records that name it go with it, each
// listed with the one it names, down the chain: the elements and installations of a zone and those
// of its subzones, the elements and openings of a shading pattern, and the openings and bridges of
// those elements.
// The saved file opens and holds everything else.
TEST_F(ExportacionTest, WhatNamesARecordLeftOutOfTheSaveIsLeftOutWithIt) {
  const auto elemento = [](Proyecto& p, const char* nombre) -> model::Cerramiento& {
    for (model::Cerramiento* c : p.related(Proyecto::cerramientos))
      if (c->value(model::Cerramiento::nombre) == Value(nombre)) return *c;
    throw std::runtime_error(std::string("no element ") + nombre);
  };
  const auto hueco = [](Proyecto& p, const char* nombre) -> model::Hueco& {
    for (model::Hueco* h : p.related(Proyecto::huecos))
      if (h->value(model::Hueco::nombre) == Value(nombre)) return *h;
    throw std::runtime_error(std::string("no opening ") + nombre);
  };
  const auto zona = [](Proyecto& p, const char* nombre) {
    return orm::make<model::Zona>(
        {orm::arg(model::Zona::proyecto, &p), orm::arg(model::Zona::nombre, nombre), orm::arg(model::Zona::superficie, 40.0)});
  };
  struct Caso {
    const char* nombre;
    std::function<void(Proyecto&)> prepara;
    std::vector<Dejado> dejados;
  };
  const Caso casos[] = {
      {"una zona",
       [&](Proyecto& p) {
         model::Zona* z = zona(p, "Ala norte");
         elemento(p, "Fachada Norte").set(model::Cerramiento::zona, z);
         p.related(Proyecto::instalaciones).front()->set(model::Instalacion::zona, static_cast<orm::Model*>(z));
         z->set(model::Zona::superficie, Value());
       },
       {{"Fachada Norte", "Ala norte"},
        {"Ventana Norte", "Fachada Norte"},
        {"Puerta de entrada", "Fachada Norte"},
        {"Ala norte", ""},
        {"Termo eléctrico", "Ala norte"}}},
      {"la zona raíz de una subzona",
       [&](Proyecto& p) {
         model::Zona* raiz = zona(p, "Planta alta");
         auto* sub = orm::make<model::Subzona>({orm::arg(model::Zona::proyecto, &p), orm::arg(model::Zona::nombre, "Dormitorios"),
                                                orm::arg(model::Zona::superficie, 20.0)});
         sub->set(model::Subzona::zonaRaiz, raiz);
         elemento(p, "Fachada Oeste").set(model::Cerramiento::zona, static_cast<orm::Model*>(sub));
         raiz->set(model::Zona::superficie, Value());
       },
       {{"Fachada Oeste", "Dormitorios"},
        {"Ventana Oeste", "Fachada Oeste"},
        {"Planta alta", ""},
        {"Dormitorios", "Planta alta"}}},
      {"un patrón de sombra",
       [&](Proyecto& p) {
         auto* patron = orm::make<model::PatronSombra>(
             {orm::arg(model::PatronSombra::proyecto, &p), orm::arg(model::PatronSombra::nombre, "Arbolado")});
         elemento(p, "Fachada Este").set(model::Cerramiento::patronSombra, static_cast<orm::Model*>(patron));
         hueco(p, "Ventana Sur 1").set(model::Hueco::patronSombra, static_cast<orm::Model*>(patron));
         // A pattern's host row that is no list.
         patron->set(model::PatronSombra::datosOriginalTarvo, "0");
       },
       {{"Arbolado", ""},
        {"Fachada Este", "Arbolado"},
        {"Ventana Sur 1", "Arbolado"},
        {"Ventana Este", "Fachada Este"},
        {"Puerta del jardín", "Fachada Este"}}},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    auto* p = orm::make<Proyecto>();
    laMuestra(*p);
    caso.prepara(*p);
    Proyecto& leido = guardaYAbre(*p);
    EXPECT_EQ(dejados(*p), caso.dejados);
    EXPECT_EQ(nombresEnvolvente(leido), nombresEnvolvente(*p, p));
  }
}

// A row the export cannot write from the user's data (an element of the default mode, whose values
// come from the tables of a building code the host does not know) leaves its record out with the
// failure's message instead of failing the whole save, and what names it goes with it.
TEST_F(ExportacionTest, ARowThatCannotBeWrittenLeavesItsRecordOutWithTheMessage) {
  auto* p = orm::make<Proyecto>();
  laMuestra(*p);
  p->related(Proyecto::datosGenerales)->set(model::DatosGenerales::normativaVigente, "Anzonaterior");
  model::Cerramiento* cobertizo = nullptr;
  for (model::Cerramiento* c : p->related(Proyecto::cerramientos))
    if (c->value(model::Cerramiento::nombre) == Value("Muro del cobertizo")) cobertizo = c;
  ASSERT_NE(cobertizo, nullptr);
  model::Hueco* ventana = p->related(Proyecto::huecos).front();
  ventana->set(model::Hueco::cerramiento, static_cast<orm::Model*>(cobertizo));

  Proyecto& leido = guardaYAbre(*p);
  const std::string mensaje = "La normativa vigente «Anzonaterior» de los datos generales no es ninguna de las que "
                              "conoce Tarvo";
  std::size_t porDefecto = 0;
  for (const model::ErrorExportacion& e : p->getErroresExportacion()) {
    SCOPED_TRACE(e.registro->nombreEnListados());
    if (e.registro == ventana) {
      EXPECT_EQ(e.dependeDe, cobertizo);
      EXPECT_EQ(e.motivo, "");
      continue;
    }
    EXPECT_EQ(e.motivo, mensaje);
    EXPECT_EQ(e.dependeDe, nullptr);
    EXPECT_TRUE(e.errores.empty());
    ++porDefecto;
  }
  // Every element whose values the building code's tables give: the sample's default ones and its
  // estimated partitions.
  EXPECT_EQ(porDefecto, 12u);
  EXPECT_EQ(nombresEnvolvente(leido), nombresEnvolvente(*p, p));
}

// The host has no known floor on the ground: the export hands it over as an estimated slab, which
// the saved file reads back as, and says so of that element alone; nothing is left out.
TEST_F(ExportacionTest, AKnownFloorOnTheGroundIsSavedAsAnEstimatedSlabAndSaysSo) {
  const std::filesystem::path archivo =
      std::filesystem::path(NV_TEST_MODEL_DATA) / "damaged" / "known-solera-conocida-vuelve-estimada.tarvo";
  auto* p = orm::make<Proyecto>();
  p->importarDeArchivoTarvo(archivo);
  ASSERT_EQ(p->related(Proyecto::cerramientos).size(), 1u);
  model::Cerramiento* solera = p->related(Proyecto::cerramientos).front();
  ASSERT_EQ(solera->cls().name(), "SueloTerrenoConocido");
  const std::filesystem::path guardado =
      std::filesystem::temp_directory_path() / ("nv-solera-" + std::to_string(::getpid()) + ".tarvo");
  p->saveArchivoTarvo(guardado);
  // Twice: the list starts afresh with every export.
  p->saveArchivoTarvo(guardado);
  const std::vector<model::AvisoExportacion> avisos = p->getAvisosExportacion();
  ASSERT_EQ(avisos.size(), 1u);
  EXPECT_EQ(avisos[0].registro, solera);
  EXPECT_EQ(avisos[0].clase, &solera->cls());
  EXPECT_EQ(avisos[0].aviso,
            "Tarvo no tiene soleras de U conocida: se guarda como una solera estimada con un aislamiento de "
            "resistencia 1/U, y leída de nuevo es un suelo estimado, con la U y la masa que Tarvo estima");
  for (const model::ErrorExportacion& e : p->getErroresExportacion()) EXPECT_NE(e.registro, solera);

  auto* leido = orm::make<Proyecto>();
  leido->importarDeArchivoTarvo(guardado);
  ASSERT_EQ(leido->related(Proyecto::cerramientos).size(), 1u);
  EXPECT_EQ(leido->related(Proyecto::cerramientos).front()->cls().name(), "SueloTerrenoEstimado");
  // An estimated slab is the host's own: saved again, it says nothing.
  leido->saveArchivoTarvo(guardado);
  EXPECT_TRUE(leido->getAvisosExportacion().empty());
  std::filesystem::remove(guardado);
}

// Saving without a path runs the export and then fails to write, leaving no file behind.
TEST_F(ExportacionTest, SavingWithoutAPathExportsAndWritesNothing) {
  auto* p = orm::make<Proyecto>();
  const std::filesystem::path carpeta =
      std::filesystem::temp_directory_path() / ("nv-sin-ruta-" + std::to_string(::getpid()));
  std::filesystem::create_directories(carpeta);
  const auto actual = std::filesystem::current_path();
  std::filesystem::current_path(carpeta);
  bool fallo = false;
  try {
    p->saveArchivoTarvo();
  } catch (const core::Error&) {
    fallo = true;
  }
  std::filesystem::current_path(actual);
  EXPECT_TRUE(fallo);
  EXPECT_TRUE(std::filesystem::is_empty(carpeta));
  std::filesystem::remove_all(carpeta);
  EXPECT_EQ(p->tarvo().miembro(Tarvo::version), p->version());
  EXPECT_TRUE(p->tieneConjuntos());
}

// The name a host row or object is known by (a row's first text, an opening's description, a
// zone's or composition's name); none for anything else.
std::optional<std::string> clave(const Value& v) {
  if ((v.isList() || v.isTuple()) && !v.items().empty() && (v.items()[0].isText() || v.items()[0].isBytes()))
    return core::hostText(v.items()[0]);
  if (v.isObject())
    for (const char* nombre : {"descripcion", "nombre"})
      if (v.object().has(nombre)) return core::hostText(v.object().get(nombre));
  return std::nullopt;
}

// The names of a list's items when every item has one and no two share it.
std::optional<std::vector<std::string>> claves(const core::List& l) {
  std::vector<std::string> out;
  for (const Value& v : l) {
    const auto k = clave(v);
    if (!k || std::find(out.begin(), out.end(), *k) != out.end()) return std::nullopt;
    out.push_back(*k);
  }
  return out;
}

// Every difference between two host values, with where it is. Lists of named rows or objects are
// compared by name, so that a row left out shows as itself and not as a shift of all that follow.
void diferencias(const std::string& donde, const Value& a, const Value& b, std::vector<std::string>& out) {
  if ((a.isList() || a.isTuple()) && (b.isList() || b.isTuple())) {
    const core::List &la = a.items(), &lb = b.items();
    const auto ka = claves(la), kb = claves(lb);
    if (ka && kb && !la.empty()) {
      for (std::size_t i = 0; i < la.size(); ++i) {
        const auto j = std::find(kb->begin(), kb->end(), (*ka)[i]);
        if (j == kb->end())
          out.push_back(donde + ": falta «" + (*ka)[i] + "»");
        else
          diferencias(donde + "«" + (*ka)[i] + "»", la[i], lb[static_cast<std::size_t>(j - kb->begin())], out);
      }
      for (const std::string& k : *kb)
        if (std::find(ka->begin(), ka->end(), k) == ka->end()) out.push_back(donde + ": sobra «" + k + "»");
      return;
    }
    if (la.size() != lb.size())
      out.push_back(donde + ": " + std::to_string(la.size()) + " -> " + std::to_string(lb.size()) + " elementos");
    for (std::size_t i = 0; i < std::min(la.size(), lb.size()); ++i)
      diferencias(donde + "[" + std::to_string(i) + "]", la[i], lb[i], out);
    return;
  }
  if (a.isObject() && b.isObject()) {
    for (const auto& [nombre, valor] : a.object().attributes())
      diferencias(donde + "." + nombre.str(), valor, b.object().has(nombre) ? b.object().get(nombre) : Value(), out);
    for (const auto& [nombre, valor] : b.object().attributes())
      if (!a.object().has(nombre)) out.push_back(donde + "." + nombre.str() + ": - -> " + core::toRepr(valor));
    return;
  }
  if (a.isDict() && b.isDict()) {
    for (const auto& [k, v] : a.dict()) {
      const Value* w = b.dict().find(k);
      diferencias(donde + "{" + core::toRepr(k) + "}", v, w ? *w : Value(), out);
    }
    return;
  }
  if (!core::mismoValorHost(a, b)) out.push_back(donde + ": " + core::toRepr(a) + " -> " + core::toRepr(b));
}

const Tarvo::H::Any* const kArrays[] = {
    &Tarvo::version,         &Tarvo::datosAdmin,          &Tarvo::datosGen,
    &Tarvo::datosEnvolvente, &Tarvo::datosInstalaciones,  &Tarvo::listadoConjuntosMMUsuario,
    &Tarvo::datosAnalisis,   &Tarvo::libreriaVidriosMarcos, &Tarvo::listadoComposicionesCerramientos,
    &Tarvo::datosSombras,    &Tarvo::nuevoListadoSombras, &Tarvo::configuracionInforme,
    &Tarvo::diccInformacionExtra, &Tarvo::esEdificioExistente};

// The name of an opaque element, opening or installation.
std::string nombreElemento(const orm::Model& r) {
  if (auto* c = orm::as<model::Cerramiento>(&r)) return texto(c->value(model::Cerramiento::nombre));
  if (auto* h = orm::as<model::Hueco>(&r)) return texto(h->value(model::Hueco::nombre));
  if (auto* i = orm::as<model::Instalacion>(&r)) return texto(i->value(model::Instalacion::nombre));
  return r.repr();
}

bool empiezaPor(const std::string& texto, std::string_view principio) { return texto.rfind(principio, 0) == 0; }

// A sample read by the project's import, written to a file by the whole export, and that file read
// again. What the export loop and the driver write comes back as the sample holds it: version,
// administrative row, report configuration, extra information, measure groups, compositions,
// shading lists, zones, bridges and installations. What differs comes from elsewhere:
// - the records that fail their check are left out, each of them listed in the export problems
//   (the project itself is listed but written all the same), and nothing else is left out;
// - the opaque elements and openings write their own values (a default or estimated element's U
//   and mass from the tables, an opening's own transmittance, solar factor and correctors, a known
//   ground floor as an estimated slab), which may differ from the host's cells;
// - the number of floors is written in its real form ("2.0": the host reads both alike), and the
//   economic analysis has its fourth entry.
struct CasoVuelta {
  const char* nombre;
  std::filesystem::path (*archivo)();
  // The fields of the project the sample's general data leave out of the project's check.
  std::vector<std::string> camposProyecto;
  // The records the sample gives without what their check asks, by name.
  std::vector<std::string> fallidos;
  // Other differences of the file written from the sample.
  std::vector<std::string> otros;
  // The records of the sets' installations measures the same checks refuse, by name.
  std::vector<std::string> fallidosEnConjuntos = {};
};

void PrintTo(const CasoVuelta& c, std::ostream* os) { *os << c.nombre; }

// Every record of the three samples passes its check and is written: a one-leaf wall leaves its
// air-cavity type blank, a door's frame share is "100", the house's lighting has no daylight control,
// the NBE zone is the blank the host's list of towns gives Madrid. The general data's quantities
// (area, height, hot-water use, ventilation) go out with two decimals. The house's whole-building
// group stores the path its file had where the sample was made; the import finds the file beside
// the sample and the group is written with the path found.
std::string grupoEdificioCompletoConSuRuta() {
  return "listadoConjuntosMMUsuario«muestra-rehabilitada.tarvo».mejoras: "
         "'C:\\\\Obras\\\\Muestra\\\\muestra-rehabilitada.tarvo' -> '" +
         (std::filesystem::path(NV_DATA_DIR) / "muestra-rehabilitada.tarvo").string() + "'";
}

std::filesystem::path archivoRehabilitada() { return std::filesystem::path(NV_DATA_DIR) / "muestra-rehabilitada.tarvo"; }

const CasoVuelta kCasosVuelta[] = {
    {"vivienda",
     archivoMuestra,
     {},
     {},
     {"datosGen[6]: '150.0' -> '150.00'", "datosGen[7]: '2.7' -> '2.70'", "datosGen[8]: '2' -> '2.0'",
      "datosGen[9]: '140.0' -> '140.00'", grupoEdificioCompletoConSuRuta(), "datosAnalisis: 3 -> 4 elementos"}},
    {"terciario",
     archivoTerciario,
     {},
     {},
     {"datosGen[6]: '400.0' -> '400.00'", "datosGen[7]: '3.0' -> '3.00'", "datosGen[8]: '2' -> '2.0'",
      "datosGen[9]: '100.0' -> '100.00'", "datosGen[16]: '0.8' -> '0.80'", "datosAnalisis: 3 -> 4 elementos"}},
    {"rehabilitada",
     archivoRehabilitada,
     {},
     {},
     {"datosGen[6]: '150.0' -> '150.00'", "datosGen[7]: '2.7' -> '2.70'", "datosGen[8]: '2' -> '2.0'",
      "datosGen[9]: '140.0' -> '140.00'", "datosAnalisis: 3 -> 4 elementos"}},
};

// The records every registry of the store holds, class by class.
std::map<std::string, long> registradosPorClase() {
  std::map<std::string, long> n;
  std::set<const orm::Manager*> vistos;
  for (const orm::ClassInfo* c : orm::allClasses()) {
    if (!c->registry() || !vistos.insert(c->registry()).second) continue;
    for (const orm::Model* m : *c->registry()->all()) ++n[std::string(m->className())];
  }
  return n;
}

// The records made between two counts, class by class (none where the counts agree).
std::map<std::string, long> hechos(const std::map<std::string, long>& antes, const std::map<std::string, long>& despues) {
  std::map<std::string, long> d = despues;
  for (const auto& [clase, n] : antes) d[clase] -= n;
  std::erase_if(d, [](const auto& e) { return e.second == 0; });
  return d;
}

class VueltaMuestraTest : public ModelTest, public ::testing::WithParamInterface<CasoVuelta> {};

TEST_P(VueltaMuestraTest, TheSampleComesBackFromItsSavedFile) {
  const CasoVuelta& caso = GetParam();
  // The first import loads the materials every project shares: what a project makes is counted
  // from after one.
  orm::make<Proyecto>()->importarDeArchivoTarvo(caso.archivo());
  const std::map<std::string, long> alEmpezar = registradosPorClase();
  auto* original = orm::make<Proyecto>();
  original->importarDeArchivoTarvo(caso.archivo());
  const std::map<std::string, long> hechosAlLeer = hechos(alEmpezar, registradosPorClase());
  EXPECT_EQ(original->value(Proyecto::problemasImportacion), Value::makeList());
  const std::filesystem::path archivo = std::filesystem::temp_directory_path() /
                                        ("nv-exportacion-" + std::to_string(::getpid()) + "-" + caso.nombre + ".tarvo");
  original->saveArchivoTarvo(archivo);
  EXPECT_EQ(original->tarvo().miembro(Tarvo::versionArchivoGuardado), original->tarvo().miembro(Tarvo::version));
  std::vector<std::string> fallidos, camposProyecto;
  for (const model::ErrorExportacion& e : original->getErroresExportacion()) {
    EXPECT_FALSE(e.errores.empty()) << e.registro->repr();
    if (e.registro == original) {
      for (const auto& entrada : e.errores) camposProyecto.push_back(entrada.first);
    } else {
      fallidos.push_back(nombreElemento(*e.registro));
    }
  }
  std::sort(fallidos.begin(), fallidos.end());
  EXPECT_EQ(camposProyecto, caso.camposProyecto);
  std::vector<std::string> rechazados = caso.fallidos;
  rechazados.insert(rechazados.end(), caso.fallidosEnConjuntos.begin(), caso.fallidosEnConjuntos.end());
  std::sort(rechazados.begin(), rechazados.end());
  EXPECT_EQ(fallidos, rechazados);
  // The known ground floor is written all the same, as an estimated slab, and the export says so.
  std::vector<std::string> avisados;
  for (const model::AvisoExportacion& a : original->getAvisosExportacion()) avisados.push_back(nombreElemento(*a.registro));
  EXPECT_EQ(avisados, std::vector<std::string>{"Solera de la despensa"});

  auto* leido = orm::make<Tarvo>();
  leido->importarDeArchivo(archivo);
  auto* muestra = orm::make<Tarvo>();
  muestra->importarDeArchivo(caso.archivo());
  std::vector<std::string> cambios;
  for (const Tarvo::H::Any* h : kArrays)
    diferencias(std::string(h->name()), muestra->miembro(*h), leido->miembro(*h), cambios);
  std::vector<std::string> faltan, otros;
  for (const std::string& c : cambios) {
    const auto falta = c.find(": falta «");
    // A row left out of a list is told at the list ("datosEnvolvente[0]: falta «Muro del garaje»").
    if (falta != std::string::npos && c.rfind("«", falta) == std::string::npos) {
      faltan.push_back(c.substr(falta + std::string_view(": falta «").size(),
                                c.size() - falta - std::string_view(": falta «»").size()));
    } else if (!empiezaPor(c, "datosEnvolvente[0]«") && !empiezaPor(c, "datosEnvolvente[1]«")) {
      otros.push_back(c);
    }
  }
  std::sort(faltan.begin(), faltan.end());
  EXPECT_EQ(faltan, caso.fallidos);
  EXPECT_EQ(otros, caso.otros);

  // Read into a second project and written again, the file comes back as it was written but for
  // the known ground floor: the export writes it as an estimated slab that keeps its U and mass
  // beside an insulation resistance of 1/U, and that slab read again is estimated from its
  // perimeter and resistance (U 0.35) with the default mass (750).
  const std::map<std::string, long> antesDeReleer = registradosPorClase();
  auto* segundo = orm::make<Proyecto>();
  segundo->importarDeArchivoTarvo(archivo);
  const std::map<std::string, long> hechosAlReleer = hechos(antesDeReleer, registradosPorClase());
  EXPECT_EQ(segundo->value(Proyecto::problemasImportacion), Value::makeList());
  const std::filesystem::path otra = archivo.string() + ".2";
  segundo->saveArchivoTarvo(otra);
  auto* releido = orm::make<Tarvo>();
  releido->importarDeArchivo(otra);
  std::vector<std::string> segundaVez;
  for (const Tarvo::H::Any* h : kArrays)
    diferencias(std::string(h->name()), leido->miembro(*h), releido->miembro(*h), segundaVez);
  EXPECT_EQ(segundaVez, (std::vector<std::string>{"datosEnvolvente[0]«Solera de la despensa»[3]: 0.45 -> 0.35",
                                                  "datosEnvolvente[0]«Solera de la despensa»[4]: 600.0 -> 750.0"}));
  // The saved file makes the records the sample made, class by class (the sets' measures and
  // improved buildings included), but for that ground floor: one known floor fewer, one estimated
  // more.
  EXPECT_EQ(hechos(hechosAlLeer, hechosAlReleer),
            (std::map<std::string, long>{{"SueloTerrenoConocido", -1}, {"SueloTerrenoEstimado", 1}}));
  std::filesystem::remove(archivo);
  std::filesystem::remove(otra);
}

// The saved file is the host data the sample is: read again, it rates as the sample does, each main
// figure equal to the tenth the main program prints (a default or estimated element saved with the
// tables' U and mass, an opening with the correctors its protections give, would move them if the
// sample held other values).
TEST_P(VueltaMuestraTest, TheSavedSampleRatesAsTheSample) {
  const CasoVuelta& caso = GetParam();
  auto* original = orm::make<Proyecto>();
  original->importarDeArchivoTarvo(caso.archivo());
  const std::filesystem::path archivo = std::filesystem::temp_directory_path() /
                                        ("nv-calificacion-" + std::to_string(::getpid()) + "-" + caso.nombre + ".tarvo");
  original->saveArchivoTarvo(archivo);
  auto* leido = orm::make<Proyecto>();
  leido->importarDeArchivoTarvo(archivo);
  std::filesystem::remove(archivo);
  ASSERT_TRUE(original->tarvo().getCasoValido());
  ASSERT_TRUE(leido->tarvo().getCasoValido());
  const tarvo::CifrasCalificacion antes = model::conjuntos::cifrasDelProyecto(*original);
  const tarvo::CifrasCalificacion despues = model::conjuntos::cifrasDelProyecto(*leido);
  using tarvo::Cifra;
  for (const auto& [cifra, nombre] : {std::pair{Cifra::ddaBrutaCal, "demanda de calefacción"},
                                      std::pair{Cifra::ddaBrutaRef, "demanda de refrigeración"},
                                      std::pair{Cifra::enFinal, "energía final"},
                                      std::pair{Cifra::enPrimNoRen, "energía primaria no renovable"},
                                      std::pair{Cifra::emisiones, "emisiones"}}) {
    SCOPED_TRACE(nombre);
    ASSERT_TRUE(antes[cifra].has_value());
    ASSERT_TRUE(despues[cifra].has_value());
    EXPECT_EQ(core::num::fixed(*despues[cifra], 1), core::num::fixed(*antes[cifra], 1));
  }
}

INSTANTIATE_TEST_SUITE_P(Muestras, VueltaMuestraTest, ::testing::ValuesIn(kCasosVuelta),
                         [](const auto& info) { return std::string(info.param.nombre); });

}  // namespace
}  // namespace modeltest
