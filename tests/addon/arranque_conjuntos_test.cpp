// The start-up on the sample house open in the host: the two projects, the host's rating and the set
// folder; the sets rebuilt from the host's groups and the stored record, with their measures.
#include "addon/arranque_conjuntos.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "addon/medidas_fabricante.hpp"
#include "addon/proyecto_complemento.hpp"
#include "addon/registro_conjuntos.hpp"
#include "addon/busqueda_catalogo.hpp"
#include "core/diagnostics.hpp"
#include "core/errors.hpp"
#include "model/envolvente/cerramiento.hpp"
#include "model/envolvente/huecos.hpp"
#include "model/instalaciones/instalaciones.hpp"
#include "model/proyecto/datos_administrativos.hpp"
#include "model/proyecto/medidas.hpp"
#include "model/proyecto/tarvo.hpp"
#include "support/carpeta_temporal.hpp"
#include "support/host_fake.hpp"
#include "tarvo/standin/muestra.hpp"

namespace addon {
namespace {

using core::Value;
using model::MedidaMejora;
using tarvo::MemberId;
using tarvo::PanelId;
using Calls = std::vector<std::string>;

constexpr std::string_view kFabricante = "Norvane";

// The project's arrays in the host's window, as the host holds an open project.
void abrirEnVentana(tarvo::standin::MainWindow& w, const tarvo::ArraysTarvo& a, const std::string& filename) {
  w.panel(PanelId::DatosAdministrativos).cargarDatos(a.datosAdmin);
  w.panel(PanelId::DatosGenerales).cargarDatos(a.datosGen);
  w.panel(PanelId::Envolvente).cargarDatos(a.datosEnvolvente);
  w.panel(PanelId::Instalaciones).cargarDatos(a.datosInstalaciones);
  const core::List& analisis = a.datosAnalisis.items();
  w.panel(PanelId::AnalisisEconomico).cargarDatos(analisis[0]);
  w.panel(PanelId::DatosEconomicos).cargarDatos(analisis[1]);
  w.panel(PanelId::CosteMedidas).cargarDatos(analisis[2]);
  w.set(MemberId::ListadoConjuntosMMUsuario, a.listadoConjuntosMMUsuario);
  w.set(MemberId::LibreriaVidriosMarcos, a.libreriaVidriosMarcos);
  w.set(MemberId::ListadoComposicionesCerramientos, a.listadoComposicionesCerramientos);
  w.set(MemberId::DatosSombras, a.datosSombras);
  w.set(MemberId::NuevoListadoSombras, a.nuevoListadoSombras);
  w.set(MemberId::ConfiguracionInforme, a.configuracionInforme);
  w.set(MemberId::DiccInformacionExtra, a.diccInformacionExtra);
  w.set(MemberId::EsEdificioExistente, a.esEdificioExistente);
  w.set(MemberId::Filename, Value(filename));
}

std::size_t cuenta(const Calls& calls, const std::string& linea) {
  return static_cast<std::size_t>(std::count(calls.begin(), calls.end(), linea));
}

std::size_t posicion(const Calls& calls, const std::string& linea) {
  return static_cast<std::size_t>(std::find(calls.begin(), calls.end(), linea) - calls.begin());
}

// A whole-building group the host rated with these results.
// The thermal-bridge list of the fake groups' improved building: item 2 of its envelope arrays.
Value puentesMejorados() {
  return Value::makeList({Value::makeList({Value::bytes("Frentes de forjado"), Value(0.41)}),
                          Value::makeList({Value::bytes("Pilares en esquina"), Value(0.2)})});
}

// A host whole-building group: its renovated building's results and bridges, and the original
// building it was made from (the host's rating object of the project, as the host keeps it).
Value grupoEdificioCompleto(const char* nombre, double emisiones, double ddaBrutaCal, double ddaBrutaRef,
                            const Value& original = Value()) {
  auto res = std::make_shared<core::HostObject>("datosResultados");
  res->set("emisiones", emisiones);
  res->set("ddaBrutaCal", ddaBrutaCal);
  res->set("ddaBrutaRef", ddaBrutaRef);
  auto edificio = std::make_shared<core::HostObject>("datosEdificio");
  edificio->set("datosResultados", Value(core::ObjectPtr(res)));
  edificio->set("datosEnvolvente", Value::makeList({Value::makeList(), Value::makeList(), puentesMejorados()}));
  auto g = std::make_shared<core::HostObject>("mejoraEdificioCompleto");
  g->set("nombre", Value::bytes(nombre));
  g->set("datosNuevoEdificio", Value(core::ObjectPtr(edificio)));
  if (!original.isNull()) g->set("datosEdificioOriginal", original);
  return Value(core::ObjectPtr(g));
}

std::vector<std::string> nombres(const std::vector<ConjuntoComplemento*>& conjuntos) {
  std::vector<std::string> r;
  for (const auto* c : conjuntos) r.push_back(core::toText(c->value(ConjuntoComplemento::nombre)));
  return r;
}

class ArranqueConjuntosTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    modeltest::HostFalso h;
    tarvo::HostInstalado instalado(h);
    declareProyectoComplemento();
    declareConjuntosComplemento();
  }
  void SetUp() override {
    orm::Store::instance().clear();
    tarvo::ArraysTarvo a = tarvo::viviendaMuestra();
    tarvo::gruposMedidasMuestra(a);
    abrirEnVentana(host.ventana(), a, (tmp.ruta() / "obras" / "casa.tarvo").string());
  }
  void TearDown() override { orm::Store::instance().clear(); }

  // The start-up's steps before the rebuild: the projects, and the host's groups and cost rows.
  void arrancar() {
    calculoObjEdificio(e);
    e.listadoConjuntosMMTarvo = host.ventana().get(MemberId::ListadoConjuntosMMUsuario);
    e.listadoConjuntosMMCostesTarvo = host.ventana().panel(PanelId::AnalisisEconomico).cogerDatos();
  }
  void guardaRegistro(const InformacionSerializada& info) {
    guardarInformacionSerializada(*e.proyectoAuxiliar, kFabricante, escribirInformacionSerializada(info));
  }

  modeltest::CarpetaTemporal tmp;
  modeltest::HostFalso host;
  tarvo::HostInstalado hostInstalado{host};
  EstadoComplemento e;
  EstadoInstalado estadoInstalado{e};
};

// --- the host's project taken in ---

TEST_F(ArranqueConjuntosTest, TheHostRatesItsProjectAfterBothImportsAndTheFolderIsMade) {
  calculoObjEdificio(e);
  const Calls& calls = host.calls();
  // Two imports, each reading the panels, then the window's own rating.
  EXPECT_EQ(cuenta(calls, "panelDatosAdministrativos.cogerDatos"), 2u);
  ASSERT_EQ(cuenta(calls, "calculoCalificacion"), 1u);
  const std::size_t calificacion = posicion(calls, "calculoCalificacion");
  EXPECT_EQ(calificacion, calls.size() - 1);
  EXPECT_LT(posicion(calls, "panelDatosAdministrativos.cogerDatos"), calificacion);

  ASSERT_NE(e.proyecto, nullptr);
  ASSERT_NE(e.proyectoAuxiliar, nullptr);
  EXPECT_NE(e.proyecto, e.proyectoAuxiliar);
  EXPECT_TRUE(e.proyecto->isA(orm::info<Proyecto>()));
  const auto nombreEdificio = [](const model::Proyecto* p) {
    return p->related(model::Proyecto::datosAdministrativos)->value(model::DatosAdministrativos::nombre);
  };
  EXPECT_EQ(nombreEdificio(e.proyectoAuxiliar), Value("proyecto auxiliar"));
  EXPECT_NE(nombreEdificio(e.proyecto), Value("proyecto auxiliar"));
  // The window's own rated building, the very object.
  ASSERT_TRUE(e.objDatosEdificioOriginal.isObject());
  EXPECT_EQ(&e.objDatosEdificioOriginal.object(), &host.ventana().objEdificio().object());
  EXPECT_TRUE(e.objDatosEdificioOriginal.object().has("datosResultados"));
  EXPECT_EQ(e.filename, (tmp.ruta() / "obras" / "casa.tarvo").string());
  EXPECT_TRUE(std::filesystem::is_directory(tmp.ruta() / "obras" / "casa"));
}

TEST_F(ArranqueConjuntosTest, ASecondStartUpMakesNewProjectsAndForgetsTheSets) {
  calculoObjEdificio(e);
  const model::Proyecto* primero = e.proyecto;
  const model::Proyecto* auxiliar = e.proyectoAuxiliar;
  nuevoConjunto("Viejo", Value());
  calculoObjEdificio(e);
  EXPECT_NE(e.proyecto, primero);
  EXPECT_NE(e.proyectoAuxiliar, auxiliar);
  EXPECT_EQ(orm::info<ConjuntoMedidaMejora>().registry()->all()->size(), 0u);
  EXPECT_TRUE(std::filesystem::is_directory(tmp.ruta() / "obras" / "casa"));
}

// A project the host never saved stops the start-up before it changes anything.
TEST_F(ArranqueConjuntosTest, AProjectNeverSavedIsRefusedBeforeTheImports) {
  for (const Value& ruta : {Value(), Value(""), Value::bytes("")}) {
    host.ventana().set(MemberId::Filename, ruta);
    host.clearCalls();
    try {
      calculoObjEdificio(e);
      ADD_FAILURE() << "sin error";
    } catch (const core::UserDataError& error) {
      EXPECT_EQ(std::string(error.what()),
                "El proyecto de Tarvo no tiene archivo: guarde el proyecto en Tarvo antes de abrir el complemento");
    }
    EXPECT_EQ(e.proyecto, nullptr);
    EXPECT_EQ(host.calls(), Calls{});
  }
}

TEST_F(ArranqueConjuntosTest, AFailingHostRatingStopsBeforeTheFolder) {
  host.failOn("calculoCalificacion", "la calificación ha fallado");
  EXPECT_THROW(calculoObjEdificio(e), core::InternalError);
  EXPECT_NE(e.proyectoAuxiliar, nullptr);  // what was done stays
  EXPECT_TRUE(e.objDatosEdificioOriginal.isNull());
  EXPECT_FALSE(std::filesystem::exists(tmp.ruta() / "obras" / "casa"));
}

// --- getConjunto ---

TEST_F(ArranqueConjuntosTest, GetConjuntoFindsTheFirstOfExactlyThatName) {
  auto conjunto = [](const char* nombre) {
    auto* c = orm::make<model::ConjuntoMedidaMejora>();
    c->set(model::ConjuntoMedidaMejora::nombre, Value(nombre));
    return c;
  };
  model::ConjuntoMedidaMejora* a = conjunto("Envolvente");
  model::ConjuntoMedidaMejora* b = conjunto("Envolvente");
  model::ConjuntoMedidaMejora* sinNombre = orm::make<model::ConjuntoMedidaMejora>();
  const std::vector<model::ConjuntoMedidaMejora*> lista = {sinNombre, a, b};
  struct Caso {
    const char* nombre;
    model::ConjuntoMedidaMejora* esperado;
  };
  for (const Caso& c : {Caso{"Envolvente", a}, Caso{"envolvente", nullptr}, Caso{"Envolvente ", nullptr},
                        Caso{"", nullptr}}) {
    SCOPED_TRACE(c.nombre);
    EXPECT_EQ(getConjunto(lista, c.nombre), c.esperado);
  }
  EXPECT_EQ(getConjunto<model::ConjuntoMedidaMejora>(), nullptr);
}

// --- the sets rebuilt ---

// The sample's two plain groups become plain sets of the auxiliary project, each handed to a model
// set of its name in the working project; a premium entry makes the second a premium set, rated by
// the host against the building the start-up kept.
TEST_F(ArranqueConjuntosTest, PlainGroupsBecomePlainOrPremiumSetsInTheHostsOrder) {
  arrancar();
  InformacionSerializada info;
  ConjuntoGuardado premium;
  premium.esPremium = true;
  info.put("Instalaciones", premium);
  guardaRegistro(info);
  e.listadoConjuntosMM = {nullptr};

  const ConjuntosReconstruidos r = crearSolucionesComplemento(e, kFabricante);
  ASSERT_EQ(nombres(r.conjuntos), (std::vector<std::string>{"Envolvente", "Instalaciones"}));
  EXPECT_EQ(e.listadoConjuntosMM, r.conjuntos);
  EXPECT_EQ(e.listadoConjuntosDiccInformacionExtra, info);

  ConjuntoComplemento& plano = *r.conjuntos[0];
  EXPECT_FALSE(plano.premium());
  EXPECT_EQ(plano.parent(ConjuntoComplemento::proyecto), e.proyectoAuxiliar);
  EXPECT_FALSE(plano.medidasConjuntoAislamiento().empty());
  const Value interfaz = plano.value(ConjuntoComplemento::conjuntoInterfazTarvo);
  ASSERT_TRUE(interfaz.isRecord());
  auto* modelo = static_cast<model::ConjuntoMedidaMejora*>(static_cast<orm::Model*>(interfaz.record()));
  EXPECT_EQ(modelo->parent(model::ConjuntoMedidaMejora::proyecto), e.proyecto);
  EXPECT_EQ(modelo->value(model::ConjuntoMedidaMejora::nombre), Value("Envolvente"));
  EXPECT_NO_THROW(plano.resultadosConjunto());

  ConjuntoComplemento& prem = *r.conjuntos[1];
  EXPECT_TRUE(prem.premium());
  EXPECT_EQ(prem.parent(ConjuntoComplemento::proyecto), nullptr);
  const Value grupo = prem.value(ConjuntoComplemento::conjuntoTarvo);
  EXPECT_EQ(&grupo.object().get("datosEdificioOriginal").object(), &e.objDatosEdificioOriginal.object());
  EXPECT_NO_THROW(prem.resultadosConjunto());
}

// Groups of another class, whole-building groups without an entry or whose results moved since
// the record was written yield no set and a line for the log; a whole-building group whose
// results are the stored ones yields a set under its name cut at ".tarvo".
TEST_F(ArranqueConjuntosTest, OnlyWholeBuildingGroupsWithTheStoredResultsYieldSets) {
  arrancar();
  InformacionSerializada info;
  ConjuntoGuardado rehab;
  rehab.emisiones = 12.5;
  rehab.ddaBrutaCal = 40.0;
  rehab.ddaBrutaRef = 3.0;
  info.put("Rehab", rehab);
  info.put("Movido", rehab);
  guardaRegistro(info);
  std::vector<std::string> log;
  const auto anterior = core::setDiagnosticHandler([&](const std::string& l) { log.push_back(l); });

  const Value original = e.proyectoAuxiliar->tarvo().value(model::Tarvo::datosEdificio);
  core::List grupos = e.listadoConjuntosMMTarvo.items();
  grupos.resize(1);  // "Envolvente"
  grupos.push_back(Value(core::ObjectPtr(std::make_shared<core::HostObject>("otraClase"))));
  grupos.push_back(grupoEdificioCompleto("Sin registro.tarvo", 12.5, 40.0, 3.0, original));
  grupos.push_back(grupoEdificioCompleto("Movido.tarvo", 12.500001, 40.0, 3.0, original));
  grupos.push_back(grupoEdificioCompleto("Rehab.tarvo", 12.5, 40.0, 3.0, original));
  grupos.push_back(grupoEdificioCompleto("Rehab.tarvo (2)", 12.5, 40.0, 3.0, original));
  grupos.push_back(grupoEdificioCompleto("Rehab.TARVO", 12.5, 40.0, 3.0, original));
  const ConjuntosReconstruidos r = importarConjuntosTarvo(e, Value::makeList(std::move(grupos)), kFabricante);
  core::setDiagnosticHandler(anterior);

  EXPECT_EQ(nombres(r.conjuntos), (std::vector<std::string>{"Envolvente", "Rehab", "Rehab"}));
  EXPECT_EQ(r.diagnosticos.size(), 4u);
  EXPECT_EQ(log, r.diagnosticos);
  const auto menciona = [&](const char* a, const char* b) {
    return std::any_of(r.diagnosticos.begin(), r.diagnosticos.end(), [&](const std::string& d) {
      return d.find(a) != std::string::npos && d.find(b) != std::string::npos;
    });
  };
  EXPECT_TRUE(menciona("no coincide", "Movido"));
  EXPECT_TRUE(menciona("Sin registro", "no"));
  EXPECT_TRUE(menciona("Rehab.TARVO", "no"));
  EXPECT_FALSE(r.errorRegistro);
  EXPECT_EQ(r.conjuntos[1]->parent(ConjuntoComplemento::proyecto), e.proyectoAuxiliar);
  // Each whole-building set has its own improved building, made from the group's original building
  // with the auxiliary project as its parent; the set's elements are its own, named
  // as the original's, never the auxiliary project's records.
  const model::Proyecto* mejorado = r.conjuntos[1]->parent(ConjuntoComplemento::proyectoMejorado);
  ASSERT_NE(mejorado, nullptr);
  EXPECT_NE(mejorado, e.proyectoAuxiliar);
  EXPECT_NE(mejorado, r.conjuntos[2]->parent(ConjuntoComplemento::proyectoMejorado));
  EXPECT_EQ(mejorado->value(model::Proyecto::proyectoPadre).record(), static_cast<core::RecordBase*>(e.proyectoAuxiliar));
  const auto propios = r.conjuntos[1]->cerramientos();
  const auto auxiliares = e.proyectoAuxiliar->related(model::Proyecto::cerramientos);
  ASSERT_FALSE(propios.empty());
  std::vector<std::string> nombresPropios, nombresAuxiliares;
  for (const model::Cerramiento* c : propios) {
    EXPECT_EQ(std::find(auxiliares.begin(), auxiliares.end(), c), auxiliares.end());
    EXPECT_EQ(c->parent(model::Cerramiento::proyecto), mejorado);
    nombresPropios.push_back(core::toText(c->value(model::Cerramiento::nombre)));
  }
  for (const model::Cerramiento* c : auxiliares) nombresAuxiliares.push_back(core::toText(c->value(model::Cerramiento::nombre)));
  std::sort(nombresPropios.begin(), nombresPropios.end());
  std::sort(nombresAuxiliares.begin(), nombresAuxiliares.end());
  EXPECT_EQ(nombresPropios, nombresAuxiliares);
  EXPECT_EQ(r.conjuntos[1]->huecos().size(), e.proyectoAuxiliar->related(model::Proyecto::huecos).size());
}

// A stored record that is not JSON: its error comes back, plain groups are still rebuilt and a
// whole-building group is listed as not rebuilt.
TEST_F(ArranqueConjuntosTest, AnUnreadableRecordStillRebuildsThePlainGroups) {
  arrancar();
  guardarInformacionSerializada(*e.proyectoAuxiliar, kFabricante, "{no es json");
  core::List grupos = e.listadoConjuntosMMTarvo.items();
  grupos.push_back(grupoEdificioCompleto("Rehab.tarvo", 12.5, 40.0, 3.0));
  const ConjuntosReconstruidos r = importarConjuntosTarvo(e, Value::makeList(std::move(grupos)), kFabricante);
  EXPECT_EQ(nombres(r.conjuntos), (std::vector<std::string>{"Envolvente", "Instalaciones"}));
  ASSERT_TRUE(r.errorRegistro);
  ASSERT_EQ(r.diagnosticos.size(), 1u);
  EXPECT_NE(r.diagnosticos[0].find("Rehab"), std::string::npos) << r.diagnosticos[0];
  EXPECT_TRUE(e.listadoConjuntosDiccInformacionExtra.empty());
}

// A failure on the way leaves neither add-on sets nor model sets behind, and the state's list of
// sets as it was.
TEST_F(ArranqueConjuntosTest, AFailingRebuildLeavesNoSetBehind) {
  arrancar();
  e.listadoConjuntosMMCostesTarvo = Value::makeList();  // no cost table: the first plain set fails
  const std::size_t modelosAntes = e.proyecto->related(model::Proyecto::conjuntos).size();
  const std::vector<ConjuntoComplemento*> antes = e.listadoConjuntosMM;
  EXPECT_THROW(crearSolucionesComplemento(e, kFabricante), core::FileError);
  EXPECT_EQ(e.listadoConjuntosMM, antes);
  EXPECT_EQ(orm::info<ConjuntoMedidaMejora>().registry()->all()->size(), 0u);
  EXPECT_EQ(e.proyecto->related(model::Proyecto::conjuntos).size(), modelosAntes);
}

// What one group holds that no set is rebuilt from costs that group alone: a value that is no host
// group, a plain group whose measure record the import refuses, a whole-building group rated
// without its results, a group the host's rating refused at this start-up (named with the host's
// reason) and a premium set whose stored entry holds a measure a premium set is not rebuilt with
// are each kept at their place in the host's list, the very group, each named in the notice; the
// other groups are rebuilt, and what the failed imports made is gone.
TEST_F(ArranqueConjuntosTest, AGroupNoSetIsRebuiltFromIsKeptAloneAtItsPlace) {
  arrancar();
  InformacionSerializada info;
  ConjuntoGuardado premium;
  premium.esPremium = true;
  premium.listadoMedidas = {GrupoMedidasGuardado{.medidasAislamiento = {MedidaAislamientoGuardada{.tipoSolucion = "Sate"}}}};
  info.put("Instalaciones", premium);
  ConjuntoGuardado rehab;
  rehab.emisiones = 12.5;
  rehab.ddaBrutaCal = 40.0;
  rehab.ddaBrutaRef = 3.0;
  info.put("Rehab", rehab);
  guardaRegistro(info);
  const core::List muestra = e.listadoConjuntosMMTarvo.items();  // «Envolvente», «Instalaciones»
  const Value original = e.proyectoAuxiliar->tarvo().value(model::Tarvo::datosEdificio);
  // A measure record whose name is a number: the host rates the group, the import refuses it.
  const Value mala = Value(tarvo::host().grupoMedidasMejora(
      Value::bytes("Mala"), original,
      Value::makeList({Value::makeList({Value::makeList({Value(7), Value::bytes("Otra")})}),
                       Value::makeList({Value::bytes(""), Value::makeList(), Value(false)})})));
  tarvo::host().calificacionGrupoMedidasMejora(mala.object());
  const Value sinResultados = grupoEdificioCompleto("Rehab.tarvo", 12.5, 40.0, 3.0, original);
  sinResultados.object().get("datosNuevoEdificio").object().set("datosResultados", Value());
  // A group the host's rating refused at this start-up: the results an earlier rating left on it,
  // the stored ones, describe no building the host holds now.
  const Value noCalificado = grupoEdificioCompleto("Rehab2.tarvo", 12.5, 40.0, 3.0, original);
  info.put("Rehab2", rehab);
  guardaRegistro(info);
  e.gruposQueTarvoNoCalifica = {{noCalificado, core::Mensaje("su archivo no se lee")}};
  const std::vector<Value> grupos = {muestra[0], Value(7), mala, sinResultados, noCalificado, muestra[1]};
  ASSERT_TRUE(e.proyecto->related(model::Proyecto::conjuntos).empty());

  const ConjuntosReconstruidos r =
      importarConjuntosTarvo(e, Value::makeList(core::List(grupos.begin(), grupos.end())), kFabricante);
  EXPECT_EQ(nombres(r.conjuntos), std::vector<std::string>{"Envolvente"});
  EXPECT_EQ(orm::info<ConjuntoMedidaMejora>().registry()->all()->size(), 1u);
  // The working project's model sets: the rebuilt plain set's alone; «Mala»'s went with its import.
  std::vector<std::string> modelos;
  for (const model::ConjuntoMedidaMejora* m : e.proyecto->related(model::Proyecto::conjuntos))
    modelos.push_back(core::toText(m->value(model::ConjuntoMedidaMejora::nombre)));
  EXPECT_EQ(modelos, std::vector<std::string>{"Envolvente"});
  const std::vector<std::string> empiezan = {
      "El conjunto en la posición 2 de la lista de Tarvo no se reconstruye: no es un conjunto de medidas de mejora",
      "El conjunto «Mala» no se reconstruye: El grupo de medidas de Tarvo del conjunto «Mala»: la medida 1 no da su "
      "nombre y su tipo",
      "El conjunto «Rehab» no se reconstruye: Tarvo no da los resultados de la calificación de su edificio rehabilitado",
      "El conjunto «Rehab2» no se reconstruye: Tarvo no puede calificarlo (su archivo no se lee)",
      "El conjunto «Instalaciones» no se reconstruye: es un conjunto premium de Tarvo, que Tarvo califica con sus "
      "propias medidas, y en el registro guardado tiene la medida «"};
  ASSERT_EQ(r.entradasRechazadas.size(), empiezan.size());
  for (std::size_t i = 0; i < empiezan.size(); ++i)
    EXPECT_TRUE(r.entradasRechazadas[i].texto().starts_with(empiezan[i])) << r.entradasRechazadas[i].texto();
  const std::vector<model::Proyecto::GrupoSinLeer> guardados = e.proyecto->gruposSinLeerGuardados();
  ASSERT_EQ(guardados.size(), 5u);
  for (std::size_t i = 0; i < guardados.size(); ++i) {
    EXPECT_EQ(guardados[i].posicion, i + 1);
    EXPECT_EQ(guardados[i].grupo, grupos[i + 1]);
    if (grupos[i + 1].isObject()) {
      EXPECT_EQ(&guardados[i].grupo.object(), &grupos[i + 1].object()) << "the very group";
    }
  }
  // The premium set's stored entry is kept too, its measure in it.
  EXPECT_EQ(e.listadoConjuntosDiccInformacionExtra.find("Instalaciones")->listadoMedidas.size(), 1u);
}

TEST_F(ArranqueConjuntosTest, NoHostGroupsGiveANewEmptyListAndTheRecordIsStillRead) {
  arrancar();
  InformacionSerializada info;
  info.put("Algo", ConjuntoGuardado{});
  guardaRegistro(info);
  e.listadoConjuntosMMTarvo = Value::makeList();
  e.listadoConjuntosMM = {nullptr};
  const ConjuntosReconstruidos r = crearSolucionesComplemento(e, kFabricante);
  EXPECT_TRUE(r.conjuntos.empty());
  EXPECT_TRUE(e.listadoConjuntosMM.empty());
  EXPECT_EQ(e.listadoConjuntosDiccInformacionExtra, info);
}

// --- the measures of a whole-building set ---

std::shared_ptr<Producto> aislante(const char* nombre, double conductividad, double espesor, int id) {
  auto p = std::make_shared<Producto>(nombre, std::vector<double>{0.04, 0.06, 0.08}, conductividad, "");
  p->espesor = espesor;
  p->id = id;
  return p;
}

ProductoGuardado guardadoAislante(const char* nombre, double conductividad, double espesor) {
  ProductoGuardado g;
  g.nombre = nombre;
  g.conductividad = conductividad;
  g.espesor = espesor;
  return g;
}

Value fila(std::initializer_list<const char*> celdas) {
  core::List l;
  for (const char* c : celdas) l.push_back(Value::bytes(c));
  return Value::makeList(std::move(l));
}

// The start-up on the sample house with a small catalogue: an insulation template "Sate" (ID 7)
// and a window template "VidrioYMarco", two insulation products of one name and conductivity, a
// board, a glass and a frame, and the price of Sate with the first product and the board.
class MedidasGuardadasTest : public ArranqueConjuntosTest {
 protected:
  void SetUp() override {
    ArranqueConjuntosTest::SetUp();
    arrancar();
    auto* plantillas = orm::make<model::ConjuntoMedidaMejora>();
    plantillas->set(model::ConjuntoMedidaMejora::proyecto, e.proyectoAuxiliar);
    ArgumentosAislamientoFabricante sate{.conjunto = plantillas};
    sate.nombre = "SATE";
    sate.tipoSolucion = "Sate";
    sate.id = Value(7);
    // As the catalogue's row: it insulates the facades.
    sate.aislaFachada = Value(true);
    e.soluciones[addon::TipoSolucion::Sate] = &nuevaMedidaMejoraAislamientoFabricante(sate);
    ArgumentosHuecoFabricante ventana{.conjunto = plantillas};
    ventana.nombre = "Ventana";
    ventana.tipoSolucion = "VidrioYMarco";
    e.solucionesHuecos[addon::TipoSolucion::VidrioYMarco] = &nuevaMedidaMejoraHuecoFabricante(ventana);

    e.listadoProductos = {aislante("Lana", 0.04, 0.06, 1), aislante("Lana", 0.035, 0.06, 2),
                          aislante("Lana", 0.035, 0.08, 3)};
    auto placa = std::make_shared<ProductoPlaca>();
    placa->nombre = "Placa de yeso";
    placa->conductividad = 0.25;
    placa->id = 5;
    e.listadoPlacas = {placa};
    auto vidrio = std::make_shared<ProductoVidrio>();
    vidrio->nombre = "Bajo emisivo";
    vidrio->U = 1.1;
    vidrio->FS = 0.6;
    e.listadoVidrios = {vidrio};
    auto marco = std::make_shared<ProductoMarco>();
    marco->nombre = "PVC";
    marco->U = 1.3;
    e.listadoMarcos = {marco};
    // The airtightness classes the stored window measures choose among.
    auto clase = std::make_shared<CalidadHueco>();
    clase->nombre = "Clase 3";
    e.listadoCalidadHuecos = {clase};
    auto precio = std::make_shared<PrecioSolucionAislamiento>();
    precio->idSolucion = 7;
    precio->idAislamiento = 2;
    precio->idPlaca = 5;
    precio->idAcabado = Value();
    precio->costeUnitario = 40;
    precio->costeVariable = 2;
    precio->limiteCosteUnitarioCosteVariable = 10;
    e.listadoPreciosSolucionesAislamiento = {precio};

    for (model::Cerramiento* c : e.proyectoAuxiliar->related(model::Proyecto::cerramientos))
      cerramientos.push_back(core::toText(c->value(model::Cerramiento::nombre)));
    for (model::Hueco* h : e.proyectoAuxiliar->related(model::Proyecto::huecos))
      huecos.push_back(core::toText(h->value(model::Hueco::nombre)));
    ASSERT_GE(cerramientos.size(), 2u);
    ASSERT_GE(huecos.size(), 1u);
  }

  ConjuntoComplemento& rehab() {
    conjunto = &nuevoConjunto("Rehab", grupoEdificioCompleto("Rehab.tarvo", 1, 2, 3));
    conjunto->set(ConjuntoComplemento::proyecto, e.proyectoAuxiliar);
    return *conjunto;
  }

  std::vector<std::string> cerramientos;
  std::vector<std::string> huecos;
  ConjuntoComplemento* conjunto = nullptr;
  std::vector<std::string> diagnosticos;
};

TEST_F(MedidasGuardadasTest, InsulationMeasuresFindTheirProductsAndElementsAgain) {
  ConjuntoComplemento& c = rehab();
  MedidaAislamientoGuardada a;
  a.tipoSolucion = "Sate";
  a.productoSeleccionado = guardadoAislante("Lana", 0.035, 0.12);
  ProductoGuardado placa;
  placa.nombre = "Placa de yeso";
  placa.conductividad = 0.25;
  a.placaSeleccionado = placa;
  // Opaque elements: the first bearing each name; a name no element bears adds nothing.
  a.elementos = std::vector<std::string>{cerramientos[1], "No existe", cerramientos[0]};
  a.costes = {30.0, 4500.0, 10.0};
  MedidaAislamientoGuardada b = a;
  b.productoSeleccionado = guardadoAislante("Lana", 0.035, 0.05);
  b.placaSeleccionado.reset();
  ConjuntoGuardado entrada;
  entrada.listadoMedidas = {GrupoMedidasGuardado{.medidasAislamiento = {a, b}}};

  reconstruirMedidas(e, c, "Rehab", entrada, diagnosticos);
  EXPECT_TRUE(diagnosticos.empty());
  const std::vector<MedidaMejora*> medidas = c.medidasConjuntoAislamiento();
  ASSERT_EQ(medidas.size(), 2u);
  EXPECT_EQ(e.medidaSeleccionada, medidas[1]);
  auto* m = static_cast<MedidaFabricante*>(medidas[0]);
  EXPECT_EQ(m->id(), 7);  // the template's solution
  EXPECT_EQ(m->value(MedidaFabricante::tipoSolucion), Value("Sate"));
  // The first product of that name and conductivity, as the measure's own copy with its thickness.
  auto* producto = m->value(MedidaFabricante::productoSeleccionado).recordAs<Producto>();
  ASSERT_NE(producto, nullptr);
  EXPECT_EQ(producto->id, Value(2));
  EXPECT_EQ(producto->espesor, 0.12);
  EXPECT_EQ(e.listadoProductos[1]->espesor, 0.06);
  auto* otro = static_cast<MedidaFabricante*>(medidas[1])->value(MedidaFabricante::productoSeleccionado).recordAs<Producto>();
  ASSERT_NE(otro, nullptr);
  EXPECT_EQ(otro->espesor, 0.05);
  EXPECT_EQ(m->value(MedidaFabricante::placaSeleccionado).recordAs<ProductoPlaca>(), e.listadoPlacas[0].get());
  EXPECT_TRUE(m->value(MedidaFabricante::acabadoSeleccionado).isNull());
  std::vector<std::string> elementos;
  for (const Value& v : m->value(MedidaFabricante::elementos).items())
    elementos.push_back(core::toText(v.recordAs<model::Cerramiento>()->value(model::Cerramiento::nombre)));
  EXPECT_EQ(elementos, (std::vector<std::string>{cerramientos[1], cerramientos[0]}));
  EXPECT_EQ(m->get(MedidaMejora::vidaUtil), 30.0);
  EXPECT_EQ(m->get(MedidaMejora::inversion), 4500.0);
  // The catalogue's price of Sate with that product and board (within its base thickness).
  EXPECT_EQ(m->value(MedidaFabricante::costeUnitario), Value(40.0));
  // The second measure's combination has no price: its unit cost stays the template's.
  EXPECT_TRUE(static_cast<MedidaFabricante*>(medidas[1])->value(MedidaFabricante::costeUnitario).isNull());
}

// The measure is all that stays of a template's copy: the copy of the template's own set, which the
// measure leaves for the set it joins, is not kept in the store.
TEST_F(MedidasGuardadasTest, AMeasureFromATemplateKeepsNoCopyOfTheTemplatesSet) {
  auto setsDelModelo = [] {
    std::size_t n = 0;
    for (std::size_t i = 0; i < orm::Store::instance().size(); ++i)
      if (&orm::Store::instance().record(i)->cls() == &orm::info<model::ConjuntoMedidaMejora>()) ++n;
    return n;
  };
  ConjuntoComplemento& c = rehab();
  const std::size_t antes = setsDelModelo();
  MedidaAislamientoGuardada a;
  a.tipoSolucion = "Sate";
  a.costes = {30.0, 4500.0, 10.0};
  ConjuntoGuardado entrada;
  entrada.listadoMedidas = {GrupoMedidasGuardado{.medidasAislamiento = {a, a}}};
  reconstruirMedidas(e, c, "Rehab", entrada, diagnosticos);
  ASSERT_EQ(c.medidasConjuntoAislamiento().size(), 2u);
  EXPECT_EQ(setsDelModelo(), antes);
}

TEST_F(MedidasGuardadasTest, AGlassTheCatalogueNoLongerHoldsSoIsLeftOut) {
  ConjuntoComplemento& c = rehab();
  MedidaHuecoGuardada h;
  h.tipoSolucion = "VidrioYMarco";
  const std::size_t todas = kOrientacionesGuardadas.size() - 1;
  ProductoGuardado vidrio;
  vidrio.nombre = "Bajo emisivo";
  vidrio.U = 1.0;  // the catalogue's says 1.1 now
  vidrio.FS = 0.6;
  ProductoGuardado marco;
  marco.nombre = "PVC";
  marco.U = 1.3;
  h.orientaciones[todas] = {vidrio, marco, Value("Clase 4")};
  h.elementos = {huecos[0], "No existe"};
  ConjuntoGuardado entrada;
  entrada.listadoMedidas = {GrupoMedidasGuardado{.medidasHueco = {h}}};

  reconstruirMedidas(e, c, "Rehab", entrada, diagnosticos);
  ASSERT_EQ(c.medidasConjuntoHuecos().size(), 1u);
  auto* m = static_cast<MedidaFabricante*>(c.medidasConjuntoHuecos()[0]);
  EXPECT_EQ(e.medidaSeleccionada, m);
  const MedidaFabricante::SeleccionOrientacion& s = MedidaFabricante::seleccionesOrientacion[todas];
  EXPECT_TRUE(m->value(*s.vidrio).isNull());
  EXPECT_EQ(m->value(*s.marco).recordAs<ProductoMarco>(), e.listadoMarcos[0].get());
  EXPECT_EQ(m->value(*s.estanqueidad), Value("Clase 4"));
  for (std::size_t k = 0; k < todas; ++k) EXPECT_TRUE(m->value(*MedidaFabricante::seleccionesOrientacion[k].marco).isNull()) << k;
  // Without a glass for any orientation its record ticks none and changes no opening: it acts on
  // none of those the record names, and the state's openings of the measure being edited are none.
  EXPECT_TRUE(m->get(MedidaFabricante::elementosHuecos).empty());
  EXPECT_TRUE(e.listadoElementos.at(addon::TipoElemento::Hueco).empty());
}

// A window measure saved by step 3 and the same measure rebuilt from what the record stores of it
// give the host the same records: a set rated again after any other change of it rates its windows
// too. One choice for all orientations, two orientations sharing a glass, and two glasses (two
// records).
TEST_F(MedidasGuardadasTest, AWindowMeasureRebuiltWritesTheHostRecordsStepThreeWrote) {
  auto control = std::make_shared<ProductoVidrio>();
  control->nombre = "Control solar";
  control->U = 1.0;
  control->FS = 0.35;
  e.listadoVidrios.push_back(control);
  ProductoVidrio* emisivo = e.listadoVidrios[0].get();
  ProductoMarco* pvc = e.listadoMarcos[0].get();
  using Elecciones = std::vector<std::pair<Orientacion, MedidaFabricante::Eleccion>>;
  struct Caso {
    const char* nombre;
    Elecciones elecciones;
  };
  const Caso casos[] = {
      {"todas", {{Orientacion::Todas, {emisivo, pvc, "Clase 4"}}}},
      {"un vidrio", {{Orientacion::Sur, {emisivo, pvc, "Clase 3"}}, {Orientacion::Norte, {emisivo, pvc, "Clase 3"}}}},
      {"dos vidrios",
       {{Orientacion::Sur, {control.get(), pvc, "Clase 4"}}, {Orientacion::Norte, {emisivo, pvc, "Clase 2"}}}},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    ConjuntoComplemento& enPaso3 = rehab();
    MedidaFabricante& guardada = e.solucionesHuecos.at(TipoSolucion::VidrioYMarco)->copia();
    guardada.set(MedidaMejora::conjunto, &enPaso3);
    MedidaHuecoGuardada h;
    h.tipoSolucion = "VidrioYMarco";
    for (const auto& [o, eleccion] : caso.elecciones) {
      guardada.elegir(o, eleccion);
      h.orientaciones[indiceOrientacion(o)] = {guardado(*eleccion.vidrio), guardado(*eleccion.marco),
                                               Value(*eleccion.estanqueidad)};
    }
    guardada.OnGuardarMedidaMejora();
    ASSERT_FALSE(guardada.get(MedidaFabricante::elementosHuecos).empty());
    for (const model::Hueco* hueco : guardada.get(MedidaFabricante::elementosHuecos))
      h.elementos.push_back(core::toText(hueco->value(model::Hueco::nombre)));
    ConjuntoGuardado entrada;
    entrada.listadoMedidas = {GrupoMedidasGuardado{.medidasHueco = {h}}};

    ConjuntoComplemento& reabierto = rehab();
    reconstruirMedidas(e, reabierto, "Rehab", entrada, diagnosticos);
    ASSERT_EQ(reabierto.medidasConjuntoHuecos().size(), 1u);
    const core::List esperados = guardada.registrosTarvo();
    EXPECT_EQ(reabierto.medidasConjuntoHuecos()[0]->registrosTarvo(), esperados);
    EXPECT_EQ(esperados.size(), std::string_view(caso.nombre) == "dos vidrios" ? 2u : 1u);
  }
  EXPECT_TRUE(diagnosticos.empty());
}

TEST_F(MedidasGuardadasTest, ASolutionTheCatalogueLacksGivesABareMeasureAndALine) {
  ConjuntoComplemento& c = rehab();
  MedidaAislamientoGuardada a;
  a.tipoSolucion = "Desconocida";
  ConjuntoGuardado entrada;
  entrada.listadoMedidas = {GrupoMedidasGuardado{.medidasAislamiento = {a}}};
  reconstruirMedidas(e, c, "Rehab", entrada, diagnosticos);
  ASSERT_EQ(c.medidasConjuntoAislamiento().size(), 1u);
  ASSERT_EQ(diagnosticos.size(), 1u);
  EXPECT_NE(diagnosticos[0].find("Desconocida"), std::string::npos);

  MedidaAislamientoGuardada sinTipo;
  entrada.listadoMedidas = {GrupoMedidasGuardado{.medidasAislamiento = {sinTipo}}};
  EXPECT_THROW(reconstruirMedidas(e, c, "Rehab", entrada, diagnosticos), core::FileError);
}

// The host's cost rows name the measure first and the set second; what they do not give as a
// number other than zero comes from the stored entry.
TEST_F(MedidasGuardadasTest, InstallationAndBridgeCostsComeFromTheHostRowsFirst) {
  ConjuntoComplemento& c = rehab();
  e.listadoConjuntosMMCostesTarvo = Value::makeList(
      {Value::makeList(), Value::makeList(),
       Value::makeList({fila({"Nuevas Instalaciones", "Rehab", "Instalaciones", "20", "1500.5", "0"}),
                        fila({"Frentes de forjado", "Rehab", "Mejora de Puentes Térmicos", "x", "300", "5"}),
                        fila({"Frentes de forjado", "Otro", "Mejora de Puentes Térmicos", "99", "99", "99"})})});
  // The later group's installations are the house's with the heat pump in the boiler's place.
  MedidaInstalacionGuardada primera{tarvo::viviendaMuestra().datosInstalaciones, {1.0, 2.0, 3.0}};
  MedidaInstalacionGuardada segunda{tarvo::viviendaRehabilitadaMuestra().datosInstalaciones, {10.0, 20.0, 7.5}};
  core::List datosPT;
  for (int k = 0; k < 9; ++k) {
    datosPT.emplace_back(k == 4);
    datosPT.emplace_back(k == 4 ? Value(0.3) : Value(0.0));
  }
  const Value pt = Value::makeList({Value::bytes("Frentes de forjado"), Value::bytes("Mejora de Puentes Térmicos"),
                                    Value::makeList(std::move(datosPT))});
  MedidaPTGuardada puente{pt, Value(), {25.0, 1.0, 1.0}};
  ConjuntoGuardado entrada;
  entrada.listadoMedidas = {GrupoMedidasGuardado{.medidaInstalacion = primera, .medidasPT = {puente}},
                            GrupoMedidasGuardado{.medidaInstalacion = segunda, .medidasPT = {puente}}};
  e.medidaSeleccionada = nullptr;

  reconstruirMedidas(e, c, "Rehab", entrada, diagnosticos);
  const std::vector<MedidaMejora*> inst = c.medidasConjuntoInstalaciones();
  ASSERT_EQ(inst.size(), 1u);  // the later group's
  // Named as the host's cost rows and the host's own groups name it.
  EXPECT_EQ(inst[0]->value(MedidaMejora::nombre), Value("Nuevas Instalaciones"));
  // It holds the installations its arrays list, in their order, the heat pump among them.
  const auto& medida = dynamic_cast<const model::MedidaMejoraInstalaciones&>(*inst[0]);
  std::vector<std::string> filas, registros;
  for (const Value& lista : segunda.datosInstalaciones.items())
    for (const Value& f : lista.items()) filas.push_back(core::hostText(f.items()[0]));
  for (const model::Instalacion* i : medida.related(model::MedidaMejoraInstalaciones::instalaciones))
    registros.push_back(core::hostText(i->value(model::Instalacion::nombre)));
  EXPECT_EQ(registros, filas);
  EXPECT_TRUE(medida.hay_cambio_caldera_por_BdC());
  EXPECT_EQ(inst[0]->get(MedidaMejora::vidaUtil), 20.0);
  EXPECT_EQ(inst[0]->get(MedidaMejora::inversion), 1500.5);
  EXPECT_EQ(inst[0]->get(MedidaMejora::costeMantenimiento), 7.5);
  const std::vector<MedidaMejora*> pts = c.medidasConjuntoPT();
  ASSERT_EQ(pts.size(), 2u);
  for (MedidaMejora* m : pts) {
    EXPECT_EQ(m->value(MedidaMejora::nombre), Value("Frentes de forjado"));
    EXPECT_EQ(m->get(MedidaMejora::vidaUtil), 25.0);  // "x" is no number
    EXPECT_EQ(m->get(MedidaMejora::inversion), 300.0);
    EXPECT_EQ(m->get(MedidaMejora::costeMantenimiento), 5.0);
  }
  EXPECT_EQ(e.medidaSeleccionada, nullptr);

  // A value neither the host nor the entry gives.
  MedidaInstalacionGuardada sinMantenimiento{segunda.datosInstalaciones, {10.0, 20.0, Value()}};
  e.listadoConjuntosMMCostesTarvo = Value::makeList({Value::makeList(), Value::makeList(), Value::makeList()});
  entrada.listadoMedidas = {GrupoMedidasGuardado{.medidaInstalacion = sinMantenimiento}};
  EXPECT_THROW(reconstruirMedidas(e, c, "Rehab", entrada, diagnosticos), core::FileError);
}

// A whole-building group whose stored entry holds measures comes back with them, through the
// whole rebuild.
TEST_F(MedidasGuardadasTest, TheRebuildGivesAWholeBuildingSetItsStoredMeasures) {
  InformacionSerializada info;
  ConjuntoGuardado rehabilitado;
  rehabilitado.emisiones = 1;
  rehabilitado.ddaBrutaCal = 2;
  rehabilitado.ddaBrutaRef = 3;
  MedidaAislamientoGuardada a;
  a.tipoSolucion = "Sate";
  a.productoSeleccionado = guardadoAislante("Lana", 0.035, 0.1);
  a.elementos = std::vector<std::string>{cerramientos[0]};
  a.costes = {30.0, 100.0, 0.0};
  rehabilitado.listadoMedidas = {GrupoMedidasGuardado{.medidasAislamiento = {a}}};
  info.put("Rehab ñ", rehabilitado);
  guardaRegistro(info);
  const ConjuntosReconstruidos r = importarConjuntosTarvo(
      e, Value::makeList({grupoEdificioCompleto("Rehab \xf1.tarvo", 1, 2, 3, e.proyectoAuxiliar->tarvo().value(model::Tarvo::datosEdificio))}), kFabricante);
  ASSERT_EQ(nombres(r.conjuntos), std::vector<std::string>{"Rehab ñ"});
  ASSERT_EQ(r.conjuntos[0]->medidasConjuntoAislamiento().size(), 1u);
  EXPECT_TRUE(r.conjuntos[0]->tieneProductos());
  EXPECT_FALSE(r.conjuntos[0]->premium());
}

// Start-up, then the record made from the rebuilt sets, then a start-up from that record: the same
// sets, measures, products, elements and costs.
TEST_F(MedidasGuardadasTest, TheRecordOfTheRebuiltSetsIsTheRecordTheyCameFrom) {
  e.listadoConjuntosMMCostesTarvo = Value::makeList({Value::makeList(), Value::makeList(), Value::makeList()});
  // An opening of a name of its own facing the south, the orientation the window measure ticks.
  std::string hueco;
  for (const model::Hueco* h : e.proyectoAuxiliar->related(model::Proyecto::huecos)) {
    const std::string nombre = core::toText(h->value(model::Hueco::nombre));
    if (h->orientacion() == "Sur" && std::count(huecos.begin(), huecos.end(), nombre) == 1) hueco = nombre;
  }
  ASSERT_FALSE(hueco.empty());

  MedidaAislamientoGuardada a;
  a.tipoSolucion = "Sate";
  a.productoSeleccionado = guardadoAislante("Lana", 0.035, 0.1);
  a.placaSeleccionado = guardado(*e.listadoPlacas[0]);
  a.ID = Value(7);
  a.costes = {30.0, 100.0, 0.0};
  a.elementos = std::vector<std::string>{cerramientos[1], cerramientos[0]};
  MedidaHuecoGuardada h;
  h.tipoSolucion = "VidrioYMarco";
  h.orientaciones[4] = {guardado(*e.listadoVidrios[0]), guardado(*e.listadoMarcos[0]), Value("Clase 3")};
  h.orientaciones[9] = {std::nullopt, guardado(*e.listadoMarcos[0]), Value("Clase 3")};
  h.elementos = {hueco};
  h.costes = {25.0, 800.0, 2.0};
  core::List datosPT;
  for (int k = 0; k < 9; ++k) {
    datosPT.emplace_back(k == 4);
    datosPT.emplace_back(k == 4 ? Value(0.3) : Value(0.0));
  }
  MedidaPTGuardada puente{Value::makeList({Value::bytes("Frentes de forjado"), Value::bytes("Mejora de Puentes Térmicos"),
                                           Value::makeList(std::move(datosPT))}),
                          puentesMejorados(), {20.0, 300.0, 1.0}};
  ConjuntoGuardado rehabilitado;
  rehabilitado.emisiones = 1;
  rehabilitado.ddaBrutaCal = 2;
  rehabilitado.ddaBrutaRef = 3;
  rehabilitado.listadoMedidas = {GrupoMedidasGuardado{
      .medidasAislamiento = {a},
      .medidasHueco = {h},
      .medidaInstalacion = MedidaInstalacionGuardada{tarvo::viviendaRehabilitadaMuestra().datosInstalaciones,
                                                     {15.0, 5000.0, 50.0}},
      .medidasPT = {puente}}};
  InformacionSerializada info;
  info.put("Rehabilitación", rehabilitado);
  guardaRegistro(info);
  const Value grupos = Value::makeList({grupoEdificioCompleto("Rehabilitaci\xf3n.tarvo", 1, 2, 3, e.proyectoAuxiliar->tarvo().value(model::Tarvo::datosEdificio))});

  const ConjuntosReconstruidos primera = importarConjuntosTarvo(e, grupos, kFabricante);
  ASSERT_EQ(primera.conjuntos.size(), 1u);
  // The host's group is left as it was: its name and no measure list written into it.
  EXPECT_EQ(grupos.items()[0].object().get("nombre"), Value::bytes("Rehabilitaci\xf3n.tarvo"));
  EXPECT_FALSE(grupos.items()[0].object().has("mejoras"));
  const InformacionSerializada escrita = informacionSerializadaDe(primera.conjuntos);
  EXPECT_EQ(escribirInformacionSerializada(escrita), escribirInformacionSerializada(info));

  guardaRegistro(escrita);
  const ConjuntosReconstruidos segunda = importarConjuntosTarvo(e, grupos, kFabricante);
  ASSERT_EQ(segunda.conjuntos.size(), 1u);
  EXPECT_EQ(escribirInformacionSerializada(informacionSerializadaDe(segunda.conjuntos)),
            escribirInformacionSerializada(info));

  // The bridge list is the improved building's as the host leaves it: without it the record is not
  // written, and the message names the set.
  Value edificio = grupos.items()[0].object().get("datosNuevoEdificio");
  edificio.object().set("datosEnvolvente", Value::makeList({Value::makeList(), Value::makeList()}));
  try {
    (void)informacionSerializadaDe(segunda.conjuntos);
    ADD_FAILURE() << "sin error";
  } catch (const core::FileError& error) {
    EXPECT_NE(std::string(error.what()).find("«Rehabilitación»"), std::string::npos) << error.what();
  }
}

// A stored measure that cannot be rebuilt after others were: the set is kept as it stands, named
// with why, and leaves no set, no measure behind; the measure being edited is the one before the
// start-up.
TEST_F(MedidasGuardadasTest, AMeasureThatCannotBeRebuiltLeavesNoSetBehind) {
  e.listadoConjuntosMMCostesTarvo = Value::makeList({Value::makeList(), Value::makeList(), Value::makeList()});
  MedidaHuecoGuardada h;
  h.tipoSolucion = "VidrioYMarco";
  h.elementos = {huecos[0]};
  ConjuntoGuardado rehabilitado;
  rehabilitado.emisiones = 1;
  rehabilitado.ddaBrutaCal = 2;
  rehabilitado.ddaBrutaRef = 3;
  rehabilitado.listadoMedidas = {
      GrupoMedidasGuardado{.medidasHueco = {h}, .medidasPT = {MedidaPTGuardada{Value::makeList(), Value(), {}}}}};
  InformacionSerializada info;
  info.put("Rehab", rehabilitado);
  guardaRegistro(info);
  e.medidaSeleccionada = nullptr;
  const std::size_t proyectosAntes = orm::info<Proyecto>().registry()->all()->size();
  const Value grupo = grupoEdificioCompleto("Rehab.tarvo", 1, 2, 3,
                                            e.proyectoAuxiliar->tarvo().value(model::Tarvo::datosEdificio));
  const ConjuntosReconstruidos r = importarConjuntosTarvo(e, Value::makeList({grupo}), kFabricante);
  EXPECT_TRUE(r.conjuntos.empty());
  ASSERT_EQ(r.entradasRechazadas.size(), 1u);
  const std::string rechazada = r.entradasRechazadas[0].texto();
  EXPECT_EQ(rechazada.rfind("El conjunto «Rehab» no se reconstruye: ", 0), 0u) << rechazada;
  EXPECT_NE(rechazada.find("(«pt»)"), std::string::npos) << rechazada;
  EXPECT_EQ(e.proyecto->nombresGruposSinLeer(), std::vector<std::string>{"Rehab.tarvo"});
  EXPECT_EQ(e.medidaSeleccionada, nullptr);
  EXPECT_EQ(e.listadoElementos.count(addon::TipoElemento::Hueco), 0u);
  EXPECT_EQ(orm::info<ConjuntoMedidaMejora>().registry()->all()->size(), 0u);
  // The set's improved building went with it.
  EXPECT_EQ(orm::info<Proyecto>().registry()->all()->size(), proyectosAntes);
}

TEST_F(MedidasGuardadasTest, ASetWithoutResultsIsNoRecord) {
  ConjuntoComplemento& sinCalcular = nuevoConjunto("Sin calcular", Value());
  EXPECT_THROW(informacionSerializadaDe({&sinCalcular}), core::UserDataError);
}

}  // namespace
}  // namespace addon
