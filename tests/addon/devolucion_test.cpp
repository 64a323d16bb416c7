// The return of the add-on's sets to the host: what is prepared before the host is touched, the
// host's calls in order, a set that cannot be handed over set aside, and the host left as it was
// when the record fails.
#include "addon/devolucion.hpp"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "addon/conjuntos_complemento.hpp"
#include "addon/medidas_fabricante.hpp"
#include "addon/productos.hpp"
#include "addon/registro_conjuntos.hpp"
#include "addon/proyecto_complemento.hpp"
#include "core/errors.hpp"
#include "model/instalaciones/clases_filas_tarvo.hpp"
#include "model/instalaciones/iluminacion.hpp"
#include "model/proyecto/medidas.hpp"
#include "model/proyecto/datos.hpp"
#include "model/proyecto/tarvo.hpp"
#include "support/host_fake.hpp"
#include "tarvo/standin/envolvente.hpp"
#include "tarvo/standin/muestra.hpp"

namespace addon {
namespace {

using core::Value;
using tarvo::MemberId;

Value composicion(const char* nombre, double U) {
  return Value(tarvo::standin::composicionCerramiento(Value::bytes(nombre), Value(U), Value(200.0), Value::makeList()));
}

// The very same object (list, dictionary or host object), not an equal one.
bool mismo(const Value& a, const Value& b) {
  if (a.isList() && b.isList()) return &a.list() == &b.list();
  if (a.isDict() && b.isDict()) return &a.dict() == &b.dict();
  if (a.isObject() && b.isObject()) return a.objectPtr() == b.objectPtr();
  return false;
}

std::vector<std::string> nombres(const std::vector<Value>& composiciones) {
  std::vector<std::string> r;
  for (const Value& c : composiciones) r.push_back(core::hostText(c.object().get("nombre")));
  return r;
}

TEST(ComposicionesQueFaltan, ByNameAgainstTheWindowsListBeforeAnyIsAdded) {
  struct Caso {
    const char* que;
    std::vector<Value> ventana;
    std::vector<Value> proyecto;
    std::vector<std::string> faltan;
  };
  const Caso casos[] = {
      {"ninguna en la ventana", {}, {composicion("A", 0.5), composicion("B", 0.4)}, {"A", "B"}},
      // A name the window holds is not added, whatever its layers.
      {"mismo nombre, otra U", {composicion("A", 1.0)}, {composicion("A", 0.5), composicion("B", 0.4)}, {"B"}},
      // Two of one missing name are both added: the names are the window's before the merge.
      {"dos con el mismo nombre", {composicion("A", 1.0)}, {composicion("C", 0.5), composicion("C", 0.3)}, {"C", "C"}},
      {"todas están", {composicion("A", 1.0)}, {composicion("A", 1.0)}, {}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    EXPECT_EQ(nombres(composicionesQueFaltan(Value::makeList(core::List(c.ventana.begin(), c.ventana.end())),
                                             Value::makeList(core::List(c.proyecto.begin(), c.proyecto.end())))),
              c.faltan);
  }
  const Value sinNombre = Value(std::make_shared<core::HostObject>("composicionCerramiento"));
  EXPECT_THROW(composicionesQueFaltan(Value::makeList(), Value::makeList({sinNombre})), core::FileError);
}

// The record's entry of a set is written from the set itself: its kind and kept results, the maker's
// insulation measures with their products (the model's own left out), the window measures, the one
// installation measure and the thermal-bridge rows, each with its costs; and it reads back the same.
TEST(RegistroDeLosConjuntos, IsWrittenFromTheSetsMeasuresAndProducts) {
  modeltest::HostFalso host;
  tarvo::HostInstalado instalado(host);
  declareConjuntosComplemento();
  orm::Store::instance().clear();
  auto resultados = std::make_shared<core::HostObject>("datosResultados");
  resultados->set("emisiones", 7.0);
  resultados->set("ddaBrutaCal", 8.0);
  resultados->set("ddaBrutaRef", 9.0);
  auto edificio = std::make_shared<core::HostObject>("datosEdificio");
  edificio->set("datosResultados", Value(core::ObjectPtr(resultados)));
  // The improved building's envelope: its thermal-bridge list is what each bridge measure stores.
  const Value puentes = Value::makeList({Value::makeList({Value::bytes("PT pilares"), Value(0.7)})});
  edificio->set("datosEnvolvente", Value::makeList({Value::makeList(), Value::makeList(), puentes}));
  auto grupo = std::make_shared<core::HostObject>("grupoMedidasMejora");
  grupo->set("datosNuevoEdificio", Value(core::ObjectPtr(edificio)));
  ConjuntoComplemento& c = nuevoConjunto("Fachadas", Value(core::ObjectPtr(grupo)));

  auto costes = [](model::MedidaMejora& m, double vida, double inversion, double mantenimiento) {
    m.set(model::MedidaMejora::vidaUtil, vida);
    m.set(model::MedidaMejora::inversion, inversion);
    m.set(model::MedidaMejora::costeMantenimiento, mantenimiento);
  };
  auto aislante = std::make_shared<Producto>("Panel LM 035", std::vector<double>{6, 8}, 0.035, "");
  aislante->espesor = 0.08;
  auto acabado = std::make_shared<ProductoAcabado>();
  acabado->nombre = "Mortero acrílico";
  acabado->conductividad = 0.7;
  MedidaFabricante& sate = *orm::make<MedidaMejoraAislamientoFabricante>();
  sate.set(model::MedidaMejora::conjunto, &c);
  sate.set(MedidaFabricante::tipoSolucion, Value("Sate"));
  sate.set(MedidaFabricante::productoSeleccionado, Value(aislante.get()));
  sate.set(MedidaFabricante::acabadoSeleccionado, Value(acabado.get()));
  costes(sate, 40, 14500, 0);
  model::MedidaMejora& propia = *orm::make<model::MedidaMejoraAislamiento>();
  propia.set(model::MedidaMejora::conjunto, &c);
  MedidaFabricante& ventana = *orm::make<MedidaMejoraHuecoFabricante>();
  ventana.set(model::MedidaMejora::conjunto, &c);
  ventana.set(MedidaFabricante::tipoSolucion, Value("VidrioYMarco"));
  costes(ventana, 30, 9800, 0);
  // The set's project, in which the installation measure makes its records (none: the host's twelve
  // lists, empty).
  c.set(ConjuntoComplemento::proyecto, &nuevoProyecto());
  core::List listas;
  for (std::size_t k = 0; k < model::clasesFila::kNumeroListasInstalaciones; ++k) listas.push_back(Value::makeList());
  const Value instalaciones = Value::makeList(std::move(listas));
  nuevaMedidaMejoraInstalaciones(c, "Nuevas Instalaciones", Value::makeList({Value::bytes(""), instalaciones, true}),
                                 20, 9000, 150);
  core::List datos;
  for (int k = 0; k < 9; ++k) {
    datos.emplace_back(k == 0);
    datos.emplace_back(k == 0 ? Value(0.45) : Value(0.0));
  }
  const Value fila = Value::makeList(
      {Value::bytes("PT pilares"), Value::bytes("Pilar integrado en fachada"), Value::makeList(std::move(datos))});
  nuevaMedidaMejoraPT(c, "PT pilares", fila, 25, 300, 5);

  ConjuntoGuardado esperado{.esPremium = false, .emisiones = 7.0, .ddaBrutaCal = 8.0, .ddaBrutaRef = 9.0};
  GrupoMedidasGuardado g;
  g.medidasAislamiento.push_back(MedidaAislamientoGuardada{
      .tipoSolucion = Value("Sate"),
      .productoSeleccionado = ProductoGuardado{.nombre = "Panel LM 035", .conductividad = 0.035, .espesor = 0.08},
      .acabadoSeleccionado = ProductoGuardado{.nombre = "Mortero acrílico", .conductividad = 0.7},
      .ID = Value(sate.id()),
      .costes = {40.0, 14500.0, 0.0}});
  g.medidasHueco.push_back(MedidaHuecoGuardada{.tipoSolucion = Value("VidrioYMarco"), .costes = {30.0, 9800.0, 0.0}});
  g.medidaInstalacion = MedidaInstalacionGuardada{.datosInstalaciones = instalaciones, .costes = {20.0, 9000.0, 150.0}};
  g.medidasPT.push_back(MedidaPTGuardada{.pt = fila, .puentes = puentes, .costes = {25.0, 300.0, 5.0}});
  esperado.listadoMedidas.push_back(g);
  const InformacionSerializada info = informacionSerializadaDe({&c});
  ASSERT_EQ(info.size(), 1u);
  InformacionSerializada deseada;
  deseada.put("Fachadas", esperado);
  EXPECT_EQ(escribirInformacionSerializada(info), escribirInformacionSerializada(deseada));
  const InformacionSerializada leida = leerInformacionSerializada(escribirInformacionSerializada(info));
  EXPECT_EQ(leida.find("Fachadas")->listadoMedidas.at(0).medidasAislamiento, g.medidasAislamiento);
  orm::Store::instance().clear();
}

// The sample house open in the host, imported as the add-on's project; the add-on's sets are model
// sets which the operations hand to that project.
class DevolucionTest : public ::testing::Test {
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
    host.ventana().abrirProyecto(a, Value::bytes("/obras/muestra.tarvo"));
    estado.proyecto = &nuevoProyecto();
    {
      EstadoInstalado instalado(estado);
      importarDeInterfazDeTarvo(*estado.proyecto);
    }
    // The project holds a composition the window lacks, and one it has.
    // (A list of its own: the import shares the window's.)
    Value propias = Value::makeList(
        estado.proyecto->tarvo().miembro(model::Tarvo::listadoComposicionesCerramientos).list());
    propias.list().push_back(composicion("Trasdosado Norvane", 0.3));
    estado.proyecto->tarvo().set(model::Tarvo::listadoComposicionesCerramientos, propias);
    for (const char* nombre : {"A", "B"}) estado.listadoConjuntosMM.push_back(&nuevoConjunto(nombre, Value()));
    operaciones.entregar = [this](ConjuntoComplemento& c) {
      entregados.push_back(core::hostText(c.value(model::ConjuntoMedidaMejora::nombre)));
      c.set(model::ConjuntoMedidaMejora::proyecto, estado.proyecto);
    };
    operaciones.registro = registroCon(12.5);
    host.clearCalls();
  }
  void TearDown() override { orm::Store::instance().clear(); }

  // A record of the sets, each with these emissions.
  static std::function<InformacionSerializada(const std::vector<ConjuntoComplemento*>&)> registroCon(double emisiones) {
    return [emisiones](const std::vector<ConjuntoComplemento*>& conjuntos) {
      InformacionSerializada info;
      for (const ConjuntoComplemento* c : conjuntos)
        info.put(core::hostText(c->value(model::ConjuntoMedidaMejora::nombre)), ConjuntoGuardado{.emisiones = emisiones});
      return info;
    };
  }

  // The host calls after the last call made while preparing (the groups' making and rating).
  std::vector<std::string> llamadasAlHost() const {
    std::vector<std::string> r;
    for (const std::string& c : host.calls())
      if (c.rfind("set ", 0) == 0 || c.rfind("panel", 0) == 0) r.push_back(c);
    return r;
  }

  modeltest::HostFalso host;
  tarvo::HostInstalado instalado{host};
  EstadoComplemento estado;
  OperacionesDevolucion operaciones;
  std::vector<std::string> entregados;
};

TEST_F(DevolucionTest, EverySetIsHandedOverThenTheHostIsChangedInItsOrder) {
  const Value composicionesAntes = host.ventana().get(MemberId::ListadoComposicionesCerramientos);
  const std::size_t enVentana = composicionesAntes.list().size();
  host.ventana().abrirPagina(tarvo::PageKind::MedidasMejora);
  EXPECT_TRUE(exportarAInterfazTarvo(estado, "Norvane", operaciones).empty());
  EXPECT_EQ(entregados, (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(llamadasAlHost(),
            (std::vector<std::string>{"set listadoComposicionesCerramientos", "set listadoCerramientos",
                                      "set diccInformacionExtra", "set listadoConjuntosMMUsuario",
                                      "panelMedidasMejora.abrirPanelMedidasMejora",
                                      "panelAnalisisEconomico.panelDatosEconomicos.cargarDatos",
                                      "panelAnalisisEconomico.panelCosteMedidas.cargarDatos",
                                      "panelAnalisisEconomico.panelResultado.incluirConjuntosMedidas",
                                      "panelAnalisisEconomico.onNotebookChanged"}));
  // The window's lists grow at their end, on new lists: the old ones stay whole.
  const Value composiciones = host.ventana().get(MemberId::ListadoComposicionesCerramientos);
  ASSERT_EQ(composiciones.list().size(), enVentana + 1);
  EXPECT_EQ(core::hostText(composiciones.list().back().object().get("nombre")), "Trasdosado Norvane");
  EXPECT_EQ(core::hostText(host.ventana().get(MemberId::ListadoCerramientos).list().back()), "Trasdosado Norvane");
  EXPECT_EQ(composicionesAntes.list().size(), enVentana);
  // One group per set, and the record under the maker word.
  EXPECT_EQ(host.ventana().get(MemberId::ListadoConjuntosMMUsuario).list().size(), 2u);
  const Value texto = host.ventana().get(MemberId::DiccInformacionExtra).dict().at(Value::bytes("Norvane"));
  const InformacionSerializada leida = leerInformacionSerializada(core::hostText(texto));
  ASSERT_EQ(leida.size(), 2u);
  EXPECT_EQ(leida.find("B")->emisiones, 12.5);
}

// An installation of a set's installations measure that fails its checks is left out of the host's
// data as an export leaves it out: the hand-back goes on, and names it with its set, so that the user
// learns what the host did not receive.
TEST_F(DevolucionTest, ASetsInstallationThatFailsItsChecksIsNamedWithItsSet) {
  auto* medida = orm::make<model::MedidaMejoraInstalaciones>();
  medida->set(model::MedidaMejora::conjunto, Value(estado.listadoConjuntosMM[0]));
  auto* luz = orm::make<model::IluminacionConocida>();  // lacks its required values
  luz->set(model::Instalacion::nombre, "Luz del salón");
  luz->set(model::Instalacion::medida, Value(medida));
  const std::vector<core::Mensaje> dejados = exportarAInterfazTarvo(estado, "Norvane", operaciones);
  ASSERT_EQ(dejados.size(), 1u);
  EXPECT_EQ(dejados[0].texto(),
            "El conjunto de medidas de mejora «A» no devuelve a Tarvo la instalación «Luz del salón», que no pasa "
            "sus comprobaciones; Potencia instalada [W]: El campo es obligatorio; Iluminancia media horizontal "
            "[Lux]: El campo es obligatorio; Superficie iluminada [m²]: El campo es obligatorio; Actividad: El campo "
            "es obligatorio");
  EXPECT_EQ(avisoDejadosFuera(dejados).texto(),
            "La devolución a Tarvo deja fuera 1 registro que no pasa su comprobación:\n  " + dejados[0].texto() + "\n");
  EXPECT_EQ(avisoDejadosFuera({core::Mensaje(std::string("x")), core::Mensaje(std::string("y"))}).texto(),
            "La devolución a Tarvo deja fuera 2 registros que no pasan su comprobación:\n  x\n  y\n");
  EXPECT_EQ(avisoDejadosFuera({}).texto(), "");
  EXPECT_EQ(host.ventana().get(MemberId::ListadoConjuntosMMUsuario).list().size(), 2u);
  // Mended, the next hand-back leaves nothing out.
  luz->delete_();
  EXPECT_TRUE(exportarAInterfazTarvo(estado, "Norvane", operaciones).empty());
}

// A second hand-back replaces the record: the project keeps one record under the maker word and the
// host's dictionary the newest text.
TEST_F(DevolucionTest, ASecondHandBackReplacesTheRecord) {
  exportarAInterfazTarvo(estado, "Norvane", operaciones);
  operaciones.registro = registroCon(7.0);
  exportarAInterfazTarvo(estado, "Norvane", operaciones);
  std::size_t registros = 0;
  for (const model::InformacionExtra* r : estado.proyecto->related(model::Proyecto::informacionExtra))
    if (core::hostText(r->value(model::InformacionExtra::nombre)) == "Norvane") ++registros;
  EXPECT_EQ(registros, 1u);
  const Value texto = host.ventana().get(MemberId::DiccInformacionExtra).dict().at(Value::bytes("Norvane"));
  EXPECT_EQ(leerInformacionSerializada(core::hostText(texto)).find("A")->emisiones, 7.0);
  // Compositions still missing by name only: none the second time.
  EXPECT_EQ(host.ventana().get(MemberId::ListadoCerramientos).list().size(),
            host.ventana().get(MemberId::ListadoComposicionesCerramientos).list().size());
}

// A set that fails while everything is prepared is named in the error, of the failure's kind, and the
// host is left as it was.
TEST_F(DevolucionTest, AFailingSetLeavesTheHostAsItWas) {
  struct Caso {
    const char* que;
    std::function<void(OperacionesDevolucion&)> rompe;
    std::string mensaje;
  };
  const Caso casos[] = {
      // The add-on's own record of sets never rated: the first is named.
      {"al guardarlo", [](OperacionesDevolucion& o) { o.registro = informacionSerializadaDe; },
       "No se ha calculado la calificación del conjunto de medidas de mejora «A»: no tiene resultados"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    OperacionesDevolucion o = operaciones;
    c.rompe(o);
    std::array<Value, 4> antes;
    const MemberId miembros[] = {MemberId::ListadoComposicionesCerramientos, MemberId::ListadoCerramientos,
                                 MemberId::DiccInformacionExtra, MemberId::ListadoConjuntosMMUsuario};
    for (std::size_t i = 0; i < 4; ++i) antes[i] = host.ventana().get(miembros[i]);
    host.clearCalls();
    try {
      exportarAInterfazTarvo(estado, "Norvane", o);
      ADD_FAILURE() << "no error";
    } catch (const core::UserDataError& e) {
      EXPECT_EQ(std::string(e.what()), c.mensaje);
    }
    EXPECT_EQ(llamadasAlHost(), std::vector<std::string>{});
    for (std::size_t i = 0; i < 4; ++i) EXPECT_TRUE(mismo(host.ventana().get(miembros[i]), antes[i])) << i;
  }
}

// A set that cannot be handed over (its rating refused) holds neither the others nor the close back:
// it is set aside, the others go to the host, and the user is told why and what the host keeps of
// it: nothing of a set the host never received, the very group, cost rows and entry it holds of one
// it did. The hand-back had failed whole, and the close with it.
TEST_F(DevolucionTest, ASetThatCannotBeHandedOverIsSetAsideAndTheOthersGoBack) {
  bool rota = true;
  const auto entregar = operaciones.entregar;
  operaciones.entregar = [&rota, entregar](ConjuntoComplemento& c) {
    if (rota && core::hostText(c.value(model::ConjuntoMedidaMejora::nombre)) == "B")
      throw core::UserDataError("sin productos");
    entregar(c);
  };
  const auto grupos = [&] {
    std::vector<std::string> r;
    for (const Value& g : host.ventana().get(MemberId::ListadoConjuntosMMUsuario).list())
      r.push_back(core::hostText(g.object().get("nombre")));
    return r;
  };
  const auto registro = [&] {
    return leerInformacionSerializada(
        core::hostText(host.ventana().get(MemberId::DiccInformacionExtra).dict().at(Value::bytes("Norvane"))));
  };
  EXPECT_TRUE(exportarAInterfazTarvo(estado, "Norvane", operaciones).empty());
  EXPECT_EQ(grupos(), std::vector<std::string>{"A"});
  EXPECT_EQ(registro().size(), 1u);
  EXPECT_EQ(avisoConjuntosNoDevueltos(estado).texto(),
            "No se ha podido devolver a Tarvo el conjunto de medidas de mejora «B»: sin productos\nTarvo no tiene el "
            "conjunto «B»: sigue en el complemento, sin calificar, mientras Tarvo tenga abierto el proyecto, y se le "
            "devolverá al cerrarse el complemento una vez resuelto lo que lo impide.");
  EXPECT_EQ(estado.listadoConjuntosMM.size(), 2u) << "the add-on keeps it";

  // Mended, it goes; broken again, the host keeps what it received.
  rota = false;
  EXPECT_TRUE(exportarAInterfazTarvo(estado, "Norvane", operaciones).empty());
  EXPECT_EQ(avisoConjuntosNoDevueltos(estado).texto(), "");
  const Value grupoB = host.ventana().get(MemberId::ListadoConjuntosMMUsuario).list().at(1);
  rota = true;
  operaciones.registro = registroCon(7.0);
  EXPECT_TRUE(exportarAInterfazTarvo(estado, "Norvane", operaciones).empty());
  EXPECT_EQ(grupos(), (std::vector<std::string>{"A", "B"}));
  EXPECT_TRUE(mismo(host.ventana().get(MemberId::ListadoConjuntosMMUsuario).list().at(1), grupoB));
  EXPECT_EQ(registro().find("A")->emisiones, 7.0);
  EXPECT_EQ(registro().find("B")->emisiones, 12.5) << "its entry as the host holds it";
  EXPECT_EQ(avisoConjuntosNoDevueltos(estado).texto(),
            "No se ha podido devolver a Tarvo el conjunto de medidas de mejora «B»: sin productos\nTarvo conserva el "
            "conjunto «B» tal como lo recibió la última vez. El complemento lo tiene sin calificar, y se lo devolverá "
            "al cerrarse una vez resuelto lo que lo impide.");
}

// A host call that fails after the preparation has the host's lists put back.
TEST_F(DevolucionTest, AFailingHostCallPutsTheHostsListsBack) {
  const Value grupos = host.ventana().get(MemberId::ListadoConjuntosMMUsuario);
  const Value dicc = host.ventana().get(MemberId::DiccInformacionExtra);
  const Value composiciones = host.ventana().get(MemberId::ListadoComposicionesCerramientos);
  host.failOn("panelAnalisisEconomico.panelCosteMedidas.cargarDatos", "panel cerrado");
  EXPECT_THROW(exportarAInterfazTarvo(estado, "Norvane", operaciones), core::InternalError);
  EXPECT_TRUE(mismo(host.ventana().get(MemberId::ListadoConjuntosMMUsuario), grupos));
  EXPECT_TRUE(mismo(host.ventana().get(MemberId::DiccInformacionExtra), dicc));
  EXPECT_TRUE(mismo(host.ventana().get(MemberId::ListadoComposicionesCerramientos), composiciones));
}

}  // namespace
}  // namespace addon

