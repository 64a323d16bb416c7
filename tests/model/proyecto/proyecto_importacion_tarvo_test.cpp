// The steps of the project's import from its host arrays: the host version and program, the
// records no rating reads, the measure sets found again by the host group they wrap, and the file
// of a whole-building group looked for beside the project's host file.
#include <gmock/gmock.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/encoding.hpp"
#include "error_esperado.hpp"
#include "grupo_fixture.hpp"
#include "model/envolvente/huecos.hpp"
#include "model/proyecto/datos.hpp"
#include "model/proyecto/datos_administrativos.hpp"
#include "model/proyecto/medidas.hpp"
#include "model/proyecto/proyecto.hpp"
#include "model/proyecto/tarvo.hpp"
#include "model/proyecto/zonas.hpp"
#include "model_fixture.hpp"
#include "tarvo/standin/muestra.hpp"

namespace modeltest {
namespace {

using model::ConjuntoMedidaMejora;
using model::MedidaMejora;
using model::Proyecto;
using model::Tarvo;
using P = model::Proyecto;
using C = model::ConjuntoMedidaMejora;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
namespace fs = std::filesystem;

// A host text: cp1252 bytes of the UTF-8 given.
Value b(const std::string& utf8) { return Value::bytes(core::encodeCp1252(utf8)); }

using ImportacionTarvoTest = ModelTest;

// --- the host version and program ---

TEST_F(ImportacionTarvoTest, VersionNumberAndProgramWord) {
  struct Row {
    const char* caso;
    Value version;
    double numeroVersion;  // after the step, whether it failed or not
    const char* programa;  // after the step; a new project's is "Residencial"
    std::optional<core::ErrorKind> error = std::nullopt;
    const char* mensaje = "";
  };
  const Row rows[] = {
      {"residencial", b("Tarvov2.3 Residencial"), 2.3, "Residencial"},
      {"pequeño terciario", b("Tarvov2.4 PequeñoTerciario"), 2.4, "Pequeño Terciario"},
      {"gran terciario", b("Tarvov2.5 GranTerciario"), 2.5, "Gran Terciario"},
      // The name written as UTF-8 and read back from cp1252: only its first five letters count.
      {"pequeño en utf-8", Value::bytes("Tarvov2.3 Peque\xc3\xb1oTerciario"), 2.3, "Pequeño Terciario"},
      {"peque a secas", b("Tarvov2.3 Peque"), 2.3, "Pequeño Terciario"},
      // A word already decoded is taken as it is.
      {"texto ya decodificado", Value("Tarvov2.6 GranTerciario"), 2.6, "Gran Terciario"},
      {"número con cero final", b("Tarvov2.30 Residencial"), 2.3, "Residencial"},
      // A word of no program: the number is taken, the program stays.
      {"mayúsculas distintas", b("Tarvov2.7 residencial"), 2.7, "Residencial", core::ErrorKind::UserData,
       "El programa «residencial» del proyecto de Tarvo no es ninguno de los que se conocen: Residencial, "
       "PequeñoTerciario o GranTerciario"},
      {"empieza por gran terciario", b("Tarvov2.7 GranTerciarioPlus"), 2.7, "Residencial", core::ErrorKind::UserData,
       "El programa «GranTerciarioPlus» del proyecto de Tarvo no es ninguno de los que se conocen: Residencial, "
       "PequeñoTerciario o GranTerciario"},
      {"terciario", b("Tarvov2.7 Terciario"), 2.7, "Residencial", core::ErrorKind::UserData,
       "El programa «Terciario» del proyecto de Tarvo no es ninguno de los que se conocen: Residencial, "
       "PequeñoTerciario o GranTerciario"},
      // Bytes cp1252 leaves undefined stop the step once the number is taken.
      {"byte 0x81", Value::bytes("Tarvov2.8 Resid\x81"), 2.8, "Residencial", core::ErrorKind::File,
       "La palabra de programa «Resid\xef\xbf\xbd» del proyecto de Tarvo tiene bytes que no son texto de Windows "
       "(cp1252) (version)"},
      {"byte 0x9d", Value::bytes("Tarvov2.8 \x9dGranTerciario"), 2.8, "Residencial", core::ErrorKind::File,
       "La palabra de programa «\xef\xbf\xbdGranTerciario» del proyecto de Tarvo tiene bytes que no son texto de "
       "Windows (cp1252) (version)"},
      // A number that is none changes nothing.
      {"número que no es número", b("Tarvovx.1 GranTerciario"), 2.3, "Residencial", core::ErrorKind::File,
       "El número de versión «x.1» del proyecto de Tarvo no es un número (version)"},
      // The version text of a new Tarvo.
      {"versión vacía", b(""), 2.3, "Residencial", core::ErrorKind::UserData,
       "El texto de versión de Tarvo «» no tiene la forma «Tarvov<versión> <programa>»"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.caso);
    Proyecto* p = orm::make<Proyecto>();
    p->tarvo().set(Tarvo::version, row.version);
    if (row.error)
      EXPECT_TRUE(fallaCon([&] { p->importarDeTarvoCasoBaseDatosMinimosParaCalculo(); }, *row.error, row.mensaje));
    else
      p->importarDeTarvoCasoBaseDatosMinimosParaCalculo();
    EXPECT_EQ(p->value(P::numeroVersion), Value(row.numeroVersion));
    EXPECT_EQ(p->value(P::programa), Value(row.programa));
  }
  // Each of the five bytes cp1252 leaves undefined.
  for (const char* byte : {"\x81", "\x8d", "\x8f", "\x90", "\x9d"}) {
    SCOPED_TRACE(static_cast<int>(static_cast<unsigned char>(byte[0])));
    Proyecto* p = orm::make<Proyecto>();
    p->tarvo().set(Tarvo::version, Value::bytes(std::string("Tarvov2.9 Peque") + byte));
    EXPECT_THROW(p->importarDeTarvoVersion(), core::FileError);
    EXPECT_EQ(p->value(P::numeroVersion), Value(2.9));
  }
}

// A word of no program stops the calculation data's import before it makes any record.
TEST_F(ImportacionTarvoTest, AnUnknownProgramMakesNoRecord) {
  Proyecto* p = orm::make<Proyecto>();
  p->tarvo().set(Tarvo::version, b("Tarvov2.3 Oficinas"));
  const std::size_t zonas = orm::objects<model::Zona>().all()->size();
  EXPECT_THROW(p->importarDeTarvoCasoBaseDatosMinimosParaCalculo(), core::UserDataError);
  EXPECT_EQ(orm::objects<model::Zona>().all()->size(), zonas);
  EXPECT_FALSE(p->holds(P::zonas));
  EXPECT_EQ(p->value(P::programa), Value("Residencial"));
}

// --- the records no rating reads ---

TEST_F(ImportacionTarvoTest, AdditionalRecordsAndTheMinimumForAFile) {
  const tarvo::ArraysTarvo muestra = tarvo::viviendaMuestra();
  auto proyecto = [&] {
    Proyecto* p = orm::make<Proyecto>();
    Tarvo& t = p->tarvo();
    // Neither step reads the version: a new Tarvo's empty one does not stop them.
    t.set(Tarvo::datosAdmin, muestra.datosAdmin);
    t.set(Tarvo::datosAnalisis, muestra.datosAnalisis);
    t.set(Tarvo::configuracionInforme, muestra.configuracionInforme);
    t.set(Tarvo::diccInformacionExtra, Value::makeDict({{b("Orientación"), b("Sur")}}));
    return p;
  };

  Proyecto* minimo = proyecto();
  minimo->importarDeTarvoCasoBaseDatosMinimosGenerarArchivo();
  EXPECT_EQ(minimo->related(P::datosCliente)->value(model::DatosCliente::contacto), Value("Ana Ruiz Soler"));
  EXPECT_EQ(minimo->related(P::datosCertificador)->value(model::DatosCertificador::titulacion),
            Value("Arquitecto técnico"));
  EXPECT_EQ(minimo->related(P::datosAdministrativos)->value(model::DatosAdministrativos::datosOriginalTarvo).list(),
            muestra.datosAdmin.list());
  // No extra information, prices or report data.
  EXPECT_FALSE(minimo->holds(P::informacionExtra));
  EXPECT_EQ(minimo->related(P::preciosEnergia)->value(model::PreciosEnergia::precioGasNatural), Value());
  EXPECT_EQ(minimo->related(P::datosInforme)->value(model::DatosInforme::comentarios), Value(""));
  EXPECT_EQ(minimo->value(P::numeroVersion), Value(2.3));

  Proyecto* adicionales = proyecto();
  adicionales->importarDeTarvoCasoBaseDatosAdicionales();
  EXPECT_EQ(adicionales->related(P::datosCliente)->value(model::DatosCliente::contacto), Value("Ana Ruiz Soler"));
  EXPECT_EQ(adicionales->related(P::datosCertificador)->value(model::DatosCertificador::titulacion),
            Value("Arquitecto técnico"));
  ASSERT_EQ(adicionales->related(P::informacionExtra).size(), 1u);
  EXPECT_EQ(adicionales->related(P::informacionExtra)[0]->value(model::InformacionExtra::nombre), Value("Orientación"));
  EXPECT_EQ(adicionales->related(P::preciosEnergia)->value(model::PreciosEnergia::precioGasNatural), Value(0.07));
  EXPECT_EQ(adicionales->related(P::datosInforme)->value(model::DatosInforme::comentarios),
            Value("Vivienda unifamiliar aislada de 1985, sin reformas de la envolvente."));
}

// --- the measure sets ---

// A group without measures: no records and no installations.
std::shared_ptr<core::HostObject> grupo(const char* clase, const char* nombre) {
  auto g = std::make_shared<core::HostObject>(clase);
  g->set("nombre", b(nombre));
  g->set("mejoras", Value::makeList({Value::makeList(), Value::makeList({b(""), Value::makeList(), false})}));
  return g;
}
// A host measure group as a project file gives it, with its module.
std::shared_ptr<core::HostObject> grupoMedidas(const char* nombre) {
  return grupo("MedidasDeMejora.objetoGrupoMejoras.grupoMedidasMejora", nombre);
}

// The file at `ruta` made a host project (the sample house), as a whole-building group's file is;
// the path, for the group.
std::string proyectoRehabilitado(const std::string& ruta) {
  fs::copy_file(fs::path(NV_DATA_DIR) / "muestra.tarvo", ruta, fs::copy_options::overwrite_existing);
  return ruta;
}

// A folder tree of its own under the system's temporary folder, removed at the end of the test.
class ArbolTemporal {
 public:
  ArbolTemporal() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    raiz_ = fs::temp_directory_path() / (std::string("nv_conjuntos_") + info->name() + "_" +
                                         std::to_string(reinterpret_cast<std::uintptr_t>(this)));
    fs::remove_all(raiz_);
    fs::create_directories(raiz_);
  }
  ~ArbolTemporal() {
    std::error_code error;
    fs::remove_all(raiz_, error);
  }
  ArbolTemporal(const ArbolTemporal&) = delete;
  ArbolTemporal& operator=(const ArbolTemporal&) = delete;

  // The path of a file of the tree (its folders made), as text; the file is written unless told not.
  std::string archivo(const std::string& relativa, bool crear = true) const {
    const fs::path ruta = raiz_ / relativa;
    if (crear) {
      fs::create_directories(ruta.parent_path());
      std::ofstream(ruta) << "x";
    }
    return ruta.string();
  }
  std::string carpeta(const std::string& relativa) const { return (raiz_ / relativa).string(); }

 private:
  fs::path raiz_;
};

// A rated project whose host rates its sets' groups.
class ConjuntosTarvoTest : public ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    tarvo::setHost(&host);
    p = orm::make<Proyecto>();
    p->tarvo().set(Tarvo::datosAnalisis, Value::makeList({Value::makeList(), Value::makeList(), Value::makeList()}));
    p->tarvo().set(Tarvo::datosEdificio,
                   edificioCalificado(Value(std::make_shared<core::HostObject>("datosResultados"))));
  }

  void grupos(std::vector<Value> lista) {
    p->tarvo().set(Tarvo::listadoConjuntosMMUsuario, Value::makeList(core::List(lista.begin(), lista.end())));
  }
  std::vector<std::string> nombres(const Proyecto* de = nullptr) const {
    std::vector<std::string> out;
    for (const ConjuntoMedidaMejora* c : (de ? de : p)->related(P::conjuntos))
      out.push_back(c->value(C::nombre).text());
    return out;
  }

  HostGrupos host;
  Proyecto* p = nullptr;
};

TEST_F(ConjuntosTarvoTest, OneSetPerMeasureGroupFoundAgainByTheGroup) {
  auto fachadas = grupoMedidas("Fachadas");
  fachadas->set("caracteristicas", b("SATE de 8 cm"));
  auto ventanas = grupo("grupoMedidasMejora", "Ventanas");
  // Another host class between the two: skipped.
  grupos({Value(core::ObjectPtr(fachadas)), Value(std::make_shared<core::HostObject>("datosEdificio")),
          Value(core::ObjectPtr(ventanas)), Value(5)});
  EXPECT_THAT(p->importarDeTarvoConjuntos(), IsEmpty());
  EXPECT_THAT(nombres(), ElementsAre("Fachadas", "Ventanas"));
  const std::vector<ConjuntoMedidaMejora*> primera = p->related(P::conjuntos);
  EXPECT_EQ(&primera[0]->cls(), &orm::info<ConjuntoMedidaMejora>());
  EXPECT_EQ(primera[0]->value(C::conjuntoTarvo).objectPtr(), fachadas);
  EXPECT_EQ(primera[0]->value(C::caracteristicas), Value("SATE de 8 cm"));
  EXPECT_EQ(primera[1]->value(C::caracteristicas), Value());

  // The set holds a measure and an opening; the group changes its name and texts.
  MedidaMejora* medida = orm::make<model::MedidaMejoraAislamiento>();
  medida->set(MedidaMejora::conjunto, primera[0]);
  auto* ventana = orm::make<model::HuecoConocido>();
  ventana->set(model::Hueco::conjunto, static_cast<orm::Model*>(primera[0]));
  fachadas->set("nombre", b("Fachadas y cubierta"));
  fachadas->set("caracteristicas", b("SATE de 10 cm"));

  // Imported again: the same sets, the measure set keeps its name, its texts are the group's and
  // what it held is gone.
  EXPECT_THAT(p->importarDeTarvoConjuntosMM(), IsEmpty());
  EXPECT_EQ(p->related(P::conjuntos), primera);
  EXPECT_THAT(nombres(), ElementsAre("Fachadas", "Ventanas"));
  EXPECT_EQ(primera[0]->value(C::caracteristicas), Value("SATE de 10 cm"));
  EXPECT_THAT(primera[0]->related(C::medidas), IsEmpty());
  EXPECT_TRUE(primera[0]->relatedList(C::huecos)->empty());
  EXPECT_TRUE(orm::objects<MedidaMejora>().all()->empty());
  EXPECT_TRUE(orm::objects<model::Hueco>().all()->empty());
  EXPECT_EQ(orm::objects<ConjuntoMedidaMejora>().all()->size(), 2u);
}

// A set of another project that wraps the same group is never taken: this project gets its own.
TEST_F(ConjuntosTarvoTest, SetsAreLookedUpInThisProjectOnly) {
  auto fachadas = grupoMedidas("Fachadas");
  Proyecto* otro = orm::make<Proyecto>();
  ConjuntoMedidaMejora* ajeno = orm::make<ConjuntoMedidaMejora>();
  ajeno->set(C::nombre, "Del otro");
  ajeno->set(C::conjuntoTarvo, Value(core::ObjectPtr(fachadas)));
  ajeno->set(C::proyecto, otro);
  grupos({Value(core::ObjectPtr(fachadas))});

  EXPECT_THAT(p->importarDeTarvoConjuntosMM(), IsEmpty());
  ASSERT_EQ(p->related(P::conjuntos).size(), 1u);
  EXPECT_NE(p->related(P::conjuntos)[0], ajeno);
  EXPECT_THAT(nombres(), ElementsAre("Fachadas"));
  EXPECT_THAT(nombres(otro), ElementsAre("Del otro"));
  EXPECT_EQ(ajeno->parent(C::proyecto), otro);

  // Two sets of this project on one group: the import stops there.
  ConjuntoMedidaMejora* copia = orm::make<ConjuntoMedidaMejora>();
  copia->set(C::nombre, "Copia");
  copia->set(C::conjuntoTarvo, Value(core::ObjectPtr(fachadas)));
  copia->set(C::proyecto, p);
  EXPECT_TRUE(fallaCon([&] { p->importarDeTarvoConjuntosMM(); }, core::ErrorKind::UserData,
                       "Se han encontrado múltiples objetos: el proyecto tiene 2 conjuntos de medidas de mejora del "
                       "grupo de Tarvo «Fachadas»"));
}

// A set whose import fails is reported by name and reason and removed; the next group goes on.
TEST_F(ConjuntosTarvoTest, AFailingSetIsReportedAndRemoved) {
  auto mal = grupoMedidas("Mal");
  mal->set("otrosDatos", Value(5));
  auto bien = grupoMedidas("Bien");
  auto sinNombre = std::make_shared<core::HostObject>("grupoMedidasMejora");
  grupos({Value(core::ObjectPtr(mal)), Value(core::ObjectPtr(sinNombre)), Value(core::ObjectPtr(bien))});
  EXPECT_THAT(p->importarDeTarvoConjuntosMM(),
              ElementsAre("No se ha podido importar el conjunto de medidas de mejora «Mal»: El grupo de medidas de "
                          "Tarvo del conjunto «Mal» da «Otros datos del conjunto de medidas de mejora» como 5, que no "
                          "es un texto",
                          "No se ha podido importar el conjunto de medidas de mejora «posición 1»: El grupo de "
                          "medidas de Tarvo en la posición 1 no tiene nombre"));
  EXPECT_THAT(nombres(), ElementsAre("Bien"));
  EXPECT_EQ(orm::objects<ConjuntoMedidaMejora>().all()->size(), 1u);
  // The groups that gave no set are kept to be written back as the host gave them.
  EXPECT_EQ(p->nombresGruposSinLeer(), std::vector<std::string>{"Mal"});
  core::List escritos;
  p->incluyeGruposSinLeer(escritos);
  ASSERT_EQ(escritos.size(), 2u);
  EXPECT_EQ(escritos[0].objectPtr(), mal);
  EXPECT_EQ(escritos[1].objectPtr(), sinNombre);

  // A set found again whose import fails goes too, with its measures.
  ConjuntoMedidaMejora* conjunto = p->related(P::conjuntos)[0];
  MedidaMejora* medida = orm::make<model::MedidaMejoraPT>();
  medida->set(MedidaMejora::conjunto, conjunto);
  bien->set("caracteristicas", Value::makeList());
  grupos({Value(core::ObjectPtr(bien))});
  EXPECT_EQ(p->importarDeTarvoConjuntosMM().size(), 1u);
  EXPECT_THAT(p->related(P::conjuntos), IsEmpty());
  EXPECT_TRUE(orm::objects<MedidaMejora>().all()->empty());

  // A cost table the host does not give fails every set alike.
  bien->set("caracteristicas", b(""));
  p->tarvo().set(Tarvo::datosAnalisis, Value::makeList());
  EXPECT_THAT(p->importarDeTarvoConjuntosMM(),
              ElementsAre("No se ha podido importar el conjunto de medidas de mejora «Bien»: La lista «datosAnalisis» "
                          "del proyecto de Tarvo tiene 0 posiciones y le falta la 2"));
  EXPECT_THAT(p->related(P::conjuntos), IsEmpty());
}

TEST_F(ConjuntosTarvoTest, WholeBuildingGroupsNamedByTheirFile) {
  ArbolTemporal arbol;
  // A whole-building set builds its improved project over its project's: a real one, rated.
  p->importarDeArchivoTarvo(fs::path(NV_DATA_DIR) / "muestra.tarvo");
  for (ConjuntoMedidaMejora* propio : p->related(P::conjuntos)) propio->delete_();
  // No cost rows: each set is named as a measure without its row, none as a row of no measure.
  p->tarvo().miembro(Tarvo::datosAnalisis).list()[2] = Value::makeList();
  const auto sinFila = [](const std::string& conjunto) {
    return "La medida de mejora «" + conjunto + ".tarvo» del conjunto de medidas de mejora «" + conjunto +
           "» no tiene fila en la tabla de costes de Tarvo: se queda con la vida útil, la inversión y el coste de "
           "mantenimiento por defecto";
  };
  p->tarvo().set(Tarvo::filename, Value(arbol.archivo("obra/casa.tarvo")));
  auto mejora = grupo("mejoraEdificioCompleto", "Mejora.v2.tarvo");
  mejora->set("mejoras", b(proyectoRehabilitado(arbol.archivo("otros/Mejora.v2.tarvo"))));
  mejora->set("caracteristicas", b("Rehabilitación integral"));
  auto sinArchivo = grupo("MedidasDeMejora.objetoGrupoMejoras.mejoraEdificioCompleto", "Perdida.tarvo");
  sinArchivo->set("mejoras", b("C:\\Obras\\A\\B\\Perdida.tarvo"));
  grupos({Value(core::ObjectPtr(mejora)), Value(core::ObjectPtr(sinArchivo))});

  EXPECT_THAT(p->importarDeTarvoConjuntos(),
              ElementsAre("No se ha encontrado el archivo «C:\\Obras\\A\\B\\Perdida.tarvo» del conjunto de medidas de "
                          "mejora «Perdida»; se ha buscado también en: «" +
                          arbol.carpeta("obra/casa/Perdida.tarvo") + "» «" + arbol.carpeta("obra/Perdida.tarvo") +
                          "» «" + arbol.carpeta("obra/B/Perdida.tarvo") + "» «" +
                          arbol.carpeta("obra/A/B/Perdida.tarvo") + "» «" +
                          arbol.carpeta("obra/Obras/A/B/Perdida.tarvo") + "»; el conjunto se guarda tal como está",
                          sinFila("Mejora.v2")));
  ASSERT_EQ(p->related(P::conjuntos).size(), 1u);
  ConjuntoMedidaMejora* conjunto = p->related(P::conjuntos)[0];
  EXPECT_EQ(&conjunto->cls(), &orm::info<model::ConjuntoMedidaMejoraEdificioCompleto>());
  // The group's name without its extension: the set's own dots stay.
  EXPECT_EQ(conjunto->value(C::nombre), Value("Mejora.v2"));
  EXPECT_EQ(conjunto->value(C::ruta), Value("Mejora.v2.tarvo"));
  EXPECT_EQ(conjunto->value(C::caracteristicas), Value("Rehabilitación integral"));
  EXPECT_EQ(conjunto->value(C::conjuntoTarvo).objectPtr(), mejora);
  // The group without its file is kept as it was, and the export writes it back in its place.
  EXPECT_EQ(p->nombresGruposSinLeer(), std::vector<std::string>{"Perdida.tarvo"});
  p->exportarAAplicacionTarvoConjuntosMM();
  const Value escritos = p->tarvo().miembro(Tarvo::listadoConjuntosMMUsuario);
  ASSERT_EQ(escritos.items().size(), 2u);
  EXPECT_EQ(escritos.items()[1].objectPtr(), sinArchivo);
  EXPECT_EQ(sinArchivo->get("mejoras"), b("C:\\Obras\\A\\B\\Perdida.tarvo"));

  // Found again, it takes its name from the group at every import.
  mejora->set("nombre", b(".oculta"));
  EXPECT_EQ(p->importarDeTarvoConjuntosMM().size(), 2u);
  EXPECT_EQ(p->related(P::conjuntos), std::vector<ConjuntoMedidaMejora*>{conjunto});
  EXPECT_EQ(conjunto->value(C::nombre), Value(".oculta"));
  EXPECT_EQ(conjunto->value(C::ruta), Value(".oculta"));

  // The file found beside the project: the group now names it, and the set is made.
  const std::string encontrado = proyectoRehabilitado(arbol.archivo("obra/B/Perdida.tarvo"));
  EXPECT_THAT(p->importarDeTarvoConjuntosMM(), ElementsAre(sinFila(".oculta"), sinFila("Perdida")));
  EXPECT_EQ(sinArchivo->get("mejoras"), b(encontrado));
  EXPECT_THAT(nombres(), ElementsAre(".oculta", "Perdida"));
}

// The candidates of the path repair, in order, with the project's file in folder D and the stored
// path "C:\Obras\A\B\C\F.tarvo": D\casa\F (the project's own sets' folder), D\F, D\C\F, D\B\C\F,
// D\A\B\C\F, D\Obras\A\B\C\F; the drive never.
// A kept group the user deleted is forgotten with its cost rows, and no export gives it back; the kept
// groups after it keep their places among the sets' groups, one place up.
TEST_F(ConjuntosTarvoTest, AForgottenKeptGroupLeavesTheOthersAtTheirPlaces) {
  auto k1 = grupoMedidas("K1");
  auto k2 = grupoMedidas("K2");
  const auto fila = [](const char* conjunto) {
    return Value::makeList({b("Medida"), b(conjunto), b(""), b("30.0"), b("100.0"), b("0.0")});
  };
  const Value costes = Value::makeList({fila("K1"), fila("K2")});
  // Read from the host's list [A, K1, B, K2, C].
  p->guardaGrupoSinLeer(1, Value(core::ObjectPtr(k1)), costes);
  p->guardaGrupoSinLeer(3, Value(core::ObjectPtr(k2)), costes);
  EXPECT_TRUE(p->olvidaGrupoSinLeer("K1"));
  EXPECT_FALSE(p->olvidaGrupoSinLeer("K1")) << "forgotten once";
  EXPECT_EQ(p->nombresGruposSinLeer(), std::vector<std::string>{"K2"});
  auto a = grupoMedidas("A");
  auto bb = grupoMedidas("B");
  auto c = grupoMedidas("C");
  core::List escritos{Value(core::ObjectPtr(a)), Value(core::ObjectPtr(bb)), Value(core::ObjectPtr(c))};
  p->incluyeGruposSinLeer(escritos);
  ASSERT_EQ(escritos.size(), 4u);
  EXPECT_EQ(escritos[2].objectPtr(), k2) << "between B and C, as it was read";
  core::List filas;
  p->incluyeFilasSinLeer(filas);
  ASSERT_EQ(filas.size(), 1u);
  EXPECT_EQ(core::hostText(filas[0].items().at(1)), "K2");
}

TEST_F(ConjuntosTarvoTest, PathRepairTriesTheTrailingFoldersInOrder) {
  struct Row {
    const char* caso;
    std::vector<const char*> existen;  // files of the tree, under D
    int probadas;                      // candidates tried
    const char* hallado;               // the new path under D, or null when none is found
  };
  const Row rows[] = {
      {"en su carpeta de conjuntos", {"casa/F.tarvo", "F.tarvo"}, 1, "casa/F.tarvo"},
      {"junto al proyecto", {"F.tarvo"}, 2, "F.tarvo"},
      {"en la última carpeta", {"C/F.tarvo"}, 3, "C/F.tarvo"},
      {"en las dos últimas", {"B/C/F.tarvo"}, 4, "B/C/F.tarvo"},
      {"toda la ruta sin la unidad", {"Obras/A/B/C/F.tarvo"}, 6, "Obras/A/B/C/F.tarvo"},
      // The first that exists wins.
      {"dos a la vez", {"B/C/F.tarvo", "C/F.tarvo"}, 3, "C/F.tarvo"},
      {"una carpeta de ese nombre cuenta", {"A/B/C/F.tarvo/x"}, 5, "A/B/C/F.tarvo"},
      {"ninguno", {"C/otro.tarvo", "C:/F.tarvo"}, 6, nullptr},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.caso);
    ArbolTemporal arbol;
    p->tarvo().set(Tarvo::filename, b(arbol.archivo("D/casa.tarvo")));
    for (const char* f : row.existen) arbol.archivo(std::string("D/") + f);
    auto mejora = grupo("mejoraEdificioCompleto", "F.tarvo");
    const Value guardada = b("C:\\Obras\\A\\B\\C\\F.tarvo");
    mejora->set("mejoras", guardada);
    const std::vector<std::string> probadas =
        p->corrigeRutaDelArchivoDeLaMedidaDeMejora(Value(core::ObjectPtr(mejora)));
    const std::vector<std::string> todas = {arbol.carpeta("D/casa/F.tarvo"), arbol.carpeta("D/F.tarvo"),
                                            arbol.carpeta("D/C/F.tarvo"),
                                            arbol.carpeta("D/B/C/F.tarvo"), arbol.carpeta("D/A/B/C/F.tarvo"),
                                            arbol.carpeta("D/Obras/A/B/C/F.tarvo")};
    EXPECT_EQ(probadas, std::vector<std::string>(todas.begin(), todas.begin() + row.probadas));
    EXPECT_EQ(mejora->get("mejoras"), row.hallado ? b(arbol.carpeta(std::string("D/") + row.hallado)) : guardada);
  }
}

TEST_F(ConjuntosTarvoTest, PathRepairCandidatesStayInTheProjectsFolder) {
  struct Row {
    const char* caso;
    Value filename;
    const char* mejoras;
    std::vector<std::string> probadas;
  };
  const Row rows[] = {
      // The project's own sets' folder first, then beside it.
      {"solo el nombre", b("C:\\Obras\\casa.tarvo"), "F.tarvo", {"C:\\Obras\\casa\\F.tarvo", "C:\\Obras\\F.tarvo"}},
      // The stored folder is normalised first.
      {"carpeta con puntos",
       b("C:\\Obras\\casa.tarvo"),
       "C:\\X\\.\\Y\\..\\Z\\\\F.tarvo",
       {"C:\\Obras\\casa\\F.tarvo", "C:\\Obras\\F.tarvo", "C:\\Obras\\Z\\F.tarvo", "C:\\Obras\\X\\Z\\F.tarvo"}},
      // No project file: every candidate is relative, and there is no sets' folder.
      {"proyecto sin archivo", b(""), "C:\\A\\B\\F.tarvo", {"F.tarvo", "B\\F.tarvo", "A\\B\\F.tarvo"}},
      // Nothing that climbs out of the project's folder is tried.
      {"sube dos carpetas",
       b("C:\\Obras\\casa.tarvo"),
       "..\\..\\fuera\\F.tarvo",
       {"C:\\Obras\\casa\\F.tarvo", "C:\\Obras\\F.tarvo", "C:\\Obras\\fuera\\F.tarvo"}},
      {"sube al final", b("C:\\Obras\\casa.tarvo"), "C:\\A\\..", {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.caso);
    p->tarvo().set(Tarvo::filename, row.filename);
    auto mejora = grupo("mejoraEdificioCompleto", "F.tarvo");
    mejora->set("mejoras", b(row.mejoras));
    EXPECT_EQ(p->corrigeRutaDelArchivoDeLaMedidaDeMejora(Value(core::ObjectPtr(mejora))), row.probadas);
    EXPECT_EQ(mejora->get("mejoras"), b(row.mejoras));
  }

  // A file just above the project's folder is not found through "..".
  ArbolTemporal arbol;
  p->tarvo().set(Tarvo::filename, Value(arbol.archivo("obra/casa.tarvo")));
  arbol.archivo("F.tarvo");
  auto mejora = grupo("mejoraEdificioCompleto", "F.tarvo");
  mejora->set("mejoras", b("..\\..\\F.tarvo"));
  EXPECT_EQ(p->corrigeRutaDelArchivoDeLaMedidaDeMejora(Value(core::ObjectPtr(mejora))),
            (std::vector<std::string>{arbol.carpeta("obra/casa/F.tarvo"), arbol.carpeta("obra/F.tarvo")}));
  EXPECT_EQ(mejora->get("mejoras"), b("..\\..\\F.tarvo"));

  // A project opened from a relative folder with no separator of its own ("D" of "D/casa.tarvo"):
  // the file beside it is found, joined with this system's separator.
  {
    ArbolTemporal relativo;
    relativo.archivo("D/F.tarvo");
    const std::filesystem::path antes = std::filesystem::current_path();
    std::filesystem::current_path(relativo.carpeta(""));
    p->tarvo().set(Tarvo::filename, b("D/casa.tarvo"));
    auto junto = grupo("mejoraEdificioCompleto", "F.tarvo");
    junto->set("mejoras", b("C:\\Obras\\F.tarvo"));
    const std::vector<std::string> probadas = p->corrigeRutaDelArchivoDeLaMedidaDeMejora(Value(core::ObjectPtr(junto)));
    std::filesystem::current_path(antes);
    EXPECT_EQ(probadas, (std::vector<std::string>{"D/casa/F.tarvo", "D/F.tarvo"}));
    EXPECT_EQ(junto->get("mejoras"), b("D/F.tarvo"));
  }
  // A project opened by its file's name alone, from its own folder: its folder is the current one,
  // and the file in its sets' folder is found there. The candidates had been joined with the host's
  // separator ("casa\F.tarvo"), which names no file here.
  {
    ArbolTemporal relativo;
    relativo.archivo("casa/F.tarvo");
    const std::filesystem::path antes = std::filesystem::current_path();
    std::filesystem::current_path(relativo.carpeta(""));
    p->tarvo().set(Tarvo::filename, b("casa.tarvo"));
    auto junto = grupo("mejoraEdificioCompleto", "F.tarvo");
    junto->set("mejoras", b("C:\\Obras\\Casa\\F.tarvo"));
    const std::vector<std::string> probadas = p->corrigeRutaDelArchivoDeLaMedidaDeMejora(Value(core::ObjectPtr(junto)));
    std::filesystem::current_path(antes);
    EXPECT_EQ(probadas, (std::vector<std::string>{"./casa/F.tarvo"}));
    EXPECT_EQ(junto->get("mejoras"), b("./casa/F.tarvo"));
  }

  // A group with no path text is the host's fault.
  auto sinRuta = grupo("mejoraEdificioCompleto", "Sin ruta");
  EXPECT_TRUE(fallaCon([&] { p->corrigeRutaDelArchivoDeLaMedidaDeMejora(Value(core::ObjectPtr(sinRuta))); },
                       core::ErrorKind::File,
                       "El grupo de medidas de edificio completo de Tarvo «Sin ruta» no da la ruta de su archivo"));
}

}  // namespace
}  // namespace modeltest
