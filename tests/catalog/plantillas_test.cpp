// Tests for the solution templates, the catalogue loader, the selection by characteristics and the
// combination lists of a solution, on the sample catalogue built from its SQL script.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "addon/estado.hpp"
#include "addon/medidas_fabricante.hpp"
#include "captura_registro.hpp"
#include "catalog/aperturas_sqlite.hpp"
#include "catalog/lector.hpp"
#include "catalog/seleccion.hpp"
#include "core/errors.hpp"
#include "model/proyecto/proyecto.hpp"
#include "support/carpeta_temporal.hpp"
#include "tarvo/standin/bbdd.hpp"
#include "tarvo/standin/host_standin.hpp"

namespace catalog {
namespace {

using addon::MedidaFabricante;
using core::Value;
using model::ConjuntoMedidaMejora;
using model::MedidaMejora;

tarvo::standin::Host& host() {
  static tarvo::standin::Host h;
  return h;
}

class PlantillasTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    tarvo::setHost(&host());
    addon::declareMedidasFabricante();
  }
  void SetUp() override {
    tarvo::setHost(&host());
    orm::Store::instance().clear();
    tarvo::crearBaseDatosDesdeScript(base.ruta(), NV_DATA_DIR "/catalogo.sql");
    estado.proyectoAuxiliar = orm::make<model::Proyecto>();
  }
  void TearDown() override {
    estado = addon::EstadoComplemento();
    orm::Store::instance().clear();
  }
  void sql(const std::string& texto) { tarvo::ejecutarScriptSql(base.ruta(), texto); }
  void carga(const std::string& idioma = "es") {
    LectorCatalogo l(base, idioma);
    l.getInformacionBD();
  }
  static ConjuntoMedidaMejora& conjuntoDe(const MedidaFabricante& m) { return m.at(MedidaMejora::conjunto); }

  modeltest::CarpetaTemporal carpeta;
  BaseCatalogo base{carpeta.ruta()};
  addon::EstadoComplemento estado;
  addon::EstadoInstalado instalado{estado};
};

TEST_F(PlantillasTest, EveryInsulationSolutionIsATemplateInASetOfItsOwnOnTheAuxiliaryProject) {
  carga();
  ASSERT_EQ(estado.soluciones.size(), 9u);
  const MedidaFabricante& sate = *estado.soluciones.at(addon::TipoSolucion::Sate);
  EXPECT_EQ(sate.className(), "MedidaMejoraAislamientoFabricante");
  EXPECT_EQ(sate.moduleName(), addon::kModuloMedidas);
  EXPECT_EQ(sate.id(), 1);
  EXPECT_EQ(sate.value(MedidaMejora::nombre), Value("Fachada aislada por el exterior"));
  EXPECT_EQ(sate.value(MedidaFabricante::nombreMMFinal), Value("SATE de lana mineral"));
  EXPECT_EQ(sate.value(MedidaFabricante::tipoSolucion), Value("Sate"));
  EXPECT_EQ(sate.value(MedidaFabricante::ventajas),
            Value::makeList({"Corrige los puentes térmicos de frentes de forjado", "No reduce la superficie útil"}));
  EXPECT_EQ(sate.value(MedidaFabricante::costeUnitario), Value(62.5));
  EXPECT_EQ(sate.value(MedidaMejora::vidaUtil), Value(40));
  EXPECT_EQ(sate.value(MedidaMejora::porExterior), Value(true));
  EXPECT_EQ(sate.value(MedidaMejora::aislaFachada), Value(true));
  EXPECT_EQ(sate.value(MedidaMejora::aislaCubierta), Value(false));
  EXPECT_EQ(sate.value(MedidaMejora::nuevoPT1), Value(0.15));
  EXPECT_EQ(sate.value(MedidaMejora::nuevoPT7), Value(0.1));
  // A solution insulating from inside keeps seven empty texts, never 0.
  const MedidaFabricante& camara = *estado.soluciones.at(addon::TipoSolucion::RellenoCamara);
  for (const auto* pt : MedidaMejora::nuevosPT) EXPECT_EQ(camara.value(*pt), Value("")) << pt->name();

  const ConjuntoMedidaMejora& conjunto = conjuntoDe(sate);
  EXPECT_EQ(conjunto.value(ConjuntoMedidaMejora::nombre), Value("Conjunto - Fachada aislada por el exterior"));
  EXPECT_EQ(conjunto.parent(ConjuntoMedidaMejora::proyecto), estado.proyectoAuxiliar);
  EXPECT_NE(&conjunto, &conjuntoDe(camara));
  // The project does not list the template sets among its own: they point to it one way.
  auto* propio = orm::make<ConjuntoMedidaMejora>({orm::arg(ConjuntoMedidaMejora::nombre, "Propio")});
  propio->set(ConjuntoMedidaMejora::proyecto, estado.proyectoAuxiliar);
  EXPECT_EQ(estado.proyectoAuxiliar->related(model::Proyecto::conjuntos), (std::vector<ConjuntoMedidaMejora*>{propio}));
}

TEST_F(PlantillasTest, WindowTemplatesTakeTheGlassesOfTheirProgramAndTheFramesThatListThem) {
  carga();
  ASSERT_EQ(estado.solucionesHuecos.size(), 3u);
  const MedidaFabricante& residencial = *estado.solucionesHuecos.at(addon::TipoSolucion::VidrioYMarco);
  const MedidaFabricante& terciario = *estado.solucionesHuecos.at(addon::TipoSolucion::VidrioYMarcoTerciario);
  EXPECT_EQ(residencial.className(), "MedidaMejoraHuecoFabricante");
  EXPECT_EQ(residencial.value(MedidaFabricante::descripcionResumen), Value("Vidrio y marco"));
  EXPECT_EQ(residencial.value(MedidaFabricante::ventajas), Value::makeList({"Menos condensaciones en el vidrio"}));
  EXPECT_EQ(terciario.value(MedidaFabricante::ventajas), Value::makeList());

  auto ids = [](const Value& lista) {
    std::vector<Value> r;
    for (const Value& v : lista.items()) r.push_back(v.recordAs<addon::ProductoComun>()->id);
    return r;
  };
  // Frame 1 lists solutions 3 and 4, frame 2 only 4.
  EXPECT_EQ(ids(residencial.value(MedidaFabricante::listadoMarcos)), (std::vector<Value>{1}));
  EXPECT_EQ(ids(terciario.value(MedidaFabricante::listadoMarcos)), (std::vector<Value>{1, 2}));
  // The state's own glass records, of the template's program.
  const Value vidrios = residencial.value(MedidaFabricante::listadoVidrios);
  ASSERT_EQ(vidrios.items().size(), estado.listadoVidriosResidencial.size());
  for (std::size_t i = 0; i < vidrios.items().size(); ++i)
    EXPECT_EQ(vidrios.items()[i].record(), estado.listadoVidriosResidencial[i].get());
  EXPECT_EQ(terciario.value(MedidaFabricante::listadoVidrios).items().front().record(),
            estado.listadoVidriosTerciario.front().get());
  EXPECT_EQ(terciario.value(MedidaFabricante::listadoPreciosSolucionesHuecos).items().size(), 9u);
}

TEST_F(PlantillasTest, ALaterSolutionOfATypeReplacesTheEarlierOne) {
  // Insulation solutions in query order (the later one wins); windows by ascending ID (the higher wins).
  sql("INSERT INTO Norvane_SolucionAislamiento VALUES (90, 7, 1, 'Otra fachada', 'Altra façana', 'x', 'x', 'd', 'd', "
      "1.0, 10, 'i', 'u', 'False', 'True', 'False', 'False', 'False', 'False', 'False');"
      "INSERT INTO Norvane_SolucionHueco VALUES (2, 7, 3, 'Ventana antigua', 'Finestra antiga', 'd', 'd', 'r', 'r', "
      "0.0, "
      "30, 'i', 'u');");
  carga();
  EXPECT_EQ(estado.soluciones.at(addon::TipoSolucion::Sate)->id(), 90);
  EXPECT_EQ(estado.solucionesHuecos.at(addon::TipoSolucion::VidrioYMarco)->value(MedidaMejora::nombre),
            Value("Ventana nueva"));
}

// Only one window solution of a type is offered: the catalogue's maker is told which rows are left
// out, once for the type, and the one of the highest ID is still the one taken.
TEST_F(PlantillasTest, TheWindowSolutionsATypeLeavesOutAreNamedOnce) {
  // A copy of solution `id` (type and texts) under another ID.
  const auto copia = [](int id, int nueva) {
    return "INSERT INTO Norvane_SolucionHueco SELECT " + std::to_string(nueva) +
           ", proveedor, tipo, nombre || ' " + std::to_string(nueva) +
           "', nombreCatalan, descripcion, descripcionCatalan, descripcionResumen, descripcionResumenCatalan, "
           "costeUnitario, vidaUtil, imagen, url FROM Norvane_SolucionHueco WHERE ID = " + std::to_string(id) + ";";
  };
  std::string doce;  // eleven more glass solutions, 20 to 30, beside solution 12
  for (int id = 20; id <= 30; ++id) doce += copia(12, id);
  const struct {
    const char* name;
    std::string sql;
    addon::TipoSolucion tipo;
    const char* tomada;  // the name of the template kept
    std::vector<std::string> avisos;
  } casos[] = {
      {"one_of_each", "", addon::TipoSolucion::VidrioYMarco, "Ventana nueva", {}},
      // A lower ID read first: the sample's row is still the one taken.
      {"a_lower_id", copia(3, 2), addon::TipoSolucion::VidrioYMarco, "Ventana nueva",
       {"La tabla «Norvane_SolucionHueco» del catálogo tiene 2 soluciones del tipo «VidrioYMarco»: se toma la 3, la "
        "de ID mayor, y se deja fuera la 2"}},
      {"many_named_up_to_ten", doce, addon::TipoSolucion::Vidrio, "Vidrio nuevo 30",
       {"La tabla «Norvane_SolucionHueco» del catálogo tiene 12 soluciones del tipo «Vidrio»: se toma la 30, la de "
        "ID mayor, y se dejan fuera las 12, 20, 21, 22, 23, 24, 25, 26, 27, 28 y 1 más"}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.name);
    TearDown();
    std::filesystem::remove(base.ruta());
    SetUp();
    sql(c.sql);
    catalogtest::CapturaRegistro captura;
    carga();
    ASSERT_EQ(estado.solucionesHuecos.size(), 3u);
    EXPECT_EQ(estado.solucionesHuecos.at(c.tipo)->value(MedidaMejora::nombre), Value(c.tomada));
    std::vector<std::string> avisos;
    for (const std::string& l : captura.lineas())
      if (l.starts_with("La tabla «Norvane_SolucionHueco»")) avisos.push_back(l);
    EXPECT_EQ(avisos, c.avisos);
  }
}

// The glasses and the glass-and-frame prices are the same for every window template of a load: one
// list of each, not a copy per template, which a catalogue of many window solutions would multiply
// by its glasses. A measure copied from a template has lists of its own.
TEST_F(PlantillasTest, TheWindowTemplatesOfALoadHoldOneListOfGlassesAndOneOfPrices) {
  // A second residential solution of the type glass and frame: a template that the type's later one
  // replaces still holds the same lists.
  sql("INSERT INTO Norvane_SolucionHueco SELECT 2, proveedor, tipo, 'Ventana antigua', nombreCatalan, descripcion, "
      "descripcionCatalan, descripcionResumen, descripcionResumenCatalan, costeUnitario, vidaUtil, imagen, url "
      "FROM Norvane_SolucionHueco WHERE ID = 3;");
  carga();
  std::vector<const MedidaFabricante*> plantillas;
  for (const orm::Store::Held& h : estado.registrosPlantillas)
    if (const auto* m = orm::as<MedidaFabricante>(h.record); m && !m->esAislamiento()) plantillas.push_back(m);
  ASSERT_EQ(plantillas.size(), 4u);
  const MedidaFabricante& residencial = *estado.solucionesHuecos.at(addon::TipoSolucion::VidrioYMarco);
  const MedidaFabricante& vidrio = *estado.solucionesHuecos.at(addon::TipoSolucion::Vidrio);
  const MedidaFabricante& terciario = *estado.solucionesHuecos.at(addon::TipoSolucion::VidrioYMarcoTerciario);
  const auto lista = [](const MedidaFabricante& m, const orm::Handle& h) { return m.value(h).listPtr(); };
  for (const MedidaFabricante* m : plantillas) {
    SCOPED_TRACE(core::toText(m->value(MedidaMejora::nombre)));
    EXPECT_EQ(lista(*m, MedidaFabricante::listadoPreciosSolucionesHuecos),
              lista(residencial, MedidaFabricante::listadoPreciosSolucionesHuecos));
    EXPECT_EQ(lista(*m, MedidaFabricante::listadoVidrios),
              lista(m == &terciario ? terciario : residencial, MedidaFabricante::listadoVidrios));
  }
  EXPECT_EQ(lista(vidrio, MedidaFabricante::listadoVidrios), lista(residencial, MedidaFabricante::listadoVidrios));
  EXPECT_NE(lista(terciario, MedidaFabricante::listadoVidrios), lista(residencial, MedidaFabricante::listadoVidrios));
  // Each frame list is the template's own: the frames that list its solution.
  EXPECT_NE(lista(terciario, MedidaFabricante::listadoMarcos), lista(residencial, MedidaFabricante::listadoMarcos));

  MedidaFabricante& copia = residencial.copia();
  for (const orm::Handle* h : {static_cast<const orm::Handle*>(&MedidaFabricante::listadoVidrios),
                               static_cast<const orm::Handle*>(&MedidaFabricante::listadoPreciosSolucionesHuecos)}) {
    EXPECT_NE(lista(copia, *h), lista(residencial, *h)) << h->name();
    EXPECT_EQ(copia.value(*h), residencial.value(*h)) << h->name();
  }
}

TEST_F(PlantillasTest, CatalanTextsComeFromTheTwins) {
  carga("ca");
  const MedidaFabricante& sate = *estado.soluciones.at(addon::TipoSolucion::Sate);
  EXPECT_EQ(sate.value(MedidaMejora::nombre), Value("Façana aïllada per l'exterior"));
  EXPECT_EQ(sate.value(MedidaFabricante::nombreMMFinal), Value("SATE de llana mineral"));
  EXPECT_EQ(conjuntoDe(sate).value(ConjuntoMedidaMejora::nombre), Value("Conjunto - Façana aïllada per l'exterior"));
  EXPECT_EQ(estado.solucionesHuecos.at(addon::TipoSolucion::VidrioYMarco)->value(MedidaFabricante::descripcionResumen),
            Value("Vidre i marc"));
  // The type text is never translated.
  EXPECT_EQ(sate.value(MedidaFabricante::tipoSolucion), Value("Sate"));
}

TEST_F(PlantillasTest, ASolutionOfAnUnknownTypeIsAFileError) {
  sql("UPDATE Norvane_SolucionAislamiento SET tipo = 99 WHERE ID = 2;");
  try {
    carga();
    FAIL() << "no error";
  } catch (const core::FileError& e) {
    EXPECT_NE(std::string(e.what()).find("Norvane_SolucionAislamiento"), std::string::npos) << e.what();
  }
  // Steps 1 to 5 kept what they read; the templates and later members were not stored.
  EXPECT_EQ(estado.listadoTipoSoluciones.size(), 12u);
  EXPECT_TRUE(estado.soluciones.empty());
  EXPECT_TRUE(estado.listadoProductos.empty());
}

// A type of a later catalogue: the add-on has no step for it, so it and its solutions stay out and
// the rest loads as before; a solution of no type row at all is still the file's fault (above).
TEST_F(PlantillasTest, ATypeTextTheAddOnDoesNotKnowLeavesItsSolutionsOutAndTheLoadGoesOn) {
  sql("INSERT INTO Norvane_TipoSolucion VALUES (13, 7, 'Cubierta ajardinada', 'Coberta enjardinada', 'c.png', "
      "'CubiertaAjardinada'), (14, 7, 'Sate en minúsculas', 'Sate', 's.png', 'sate');"
      "UPDATE Norvane_SolucionAislamiento SET tipo = 13 WHERE ID = 2;"
      "UPDATE Norvane_SolucionHueco SET tipo = 14 WHERE ID = 3;");
  catalogtest::CapturaRegistro captura;
  carga();
  EXPECT_EQ(estado.listadoTipoSoluciones.size(), 12u);
  EXPECT_FALSE(estado.listadoTipoSoluciones.contains(13));
  EXPECT_EQ(estado.soluciones.size(), 8u);
  EXPECT_FALSE(estado.soluciones.contains(addon::TipoSolucion::RellenoCamara));  // solution 2's type before
  EXPECT_EQ(estado.solucionesHuecos.size(), 2u);
  EXPECT_FALSE(estado.solucionesHuecos.contains(addon::TipoSolucion::VidrioYMarco));
  EXPECT_FALSE(estado.listadoProductos.empty());  // the load went on
  const std::vector<std::string> esperadas = {
      "El tipo de solución 13 del catálogo es «CubiertaAjardinada», que el complemento no conoce: se deja fuera con "
      "sus soluciones",
      "El tipo de solución 14 del catálogo es «sate», que el complemento no conoce: se deja fuera con sus soluciones",
      "La solución 2 de la tabla «Norvane_SolucionAislamiento» del catálogo es del tipo «CubiertaAjardinada», que el "
      "complemento no conoce: se deja fuera",
      "La solución 3 de la tabla «Norvane_SolucionHueco» del catálogo es del tipo «sate», que el complemento no "
      "conoce: se deja fuera",
  };
  for (const std::string& l : esperadas)
    EXPECT_NE(std::find(captura.lineas().begin(), captura.lineas().end(), l), captura.lineas().end()) << l;
}

TEST_F(PlantillasTest, TheLoaderStoresEveryListAndLinksTheCombinationsToTheTemplates) {
  carga();
  EXPECT_EQ(estado.idProveedor, Value(7));
  EXPECT_EQ(estado.versionActual, Value(20261104));
  EXPECT_EQ(estado.datosEconomicosDefecto.size(), 10u);
  EXPECT_EQ(estado.listadoIconos.size(), 4u);
  EXPECT_EQ(estado.listadoProductos.size(), 4u);
  EXPECT_EQ(estado.listadoPreciosSolucionesAislamiento.size(), 7u);
  EXPECT_EQ(estado.listadoCalidadHuecos.size(), 3u);
  // Residential glasses first, then the tertiary ones, the same records.
  ASSERT_EQ(estado.listadoVidrios.size(),
            estado.listadoVidriosResidencial.size() + estado.listadoVidriosTerciario.size());
  EXPECT_EQ(estado.listadoVidrios.front(), estado.listadoVidriosResidencial.front());
  EXPECT_EQ(estado.listadoVidrios.back(), estado.listadoVidriosTerciario.back());
  ASSERT_EQ(estado.listadoRelacionEnvolvente.size(), 7u);
  EXPECT_EQ(estado.listadoRelacionEnvolvente[0]->solucion.record(), estado.soluciones.at(addon::TipoSolucion::Sate));
  EXPECT_EQ(estado.listadoRelacionEnvolvente[2]->solucion.record(),
            estado.soluciones.at(addon::TipoSolucion::RellenoCamara));
  for (std::size_t i = 3; i < 7; ++i)
    EXPECT_EQ(estado.listadoRelacionEnvolvente[i]->solucion.record(),
              estado.soluciones.at(addon::TipoSolucion::TrasdosadoInteriorDirecto))
        << i;

  // A second load replaces every member with new objects; the earlier templates are gone from the
  // store (their addresses may serve the new ones).
  const auto productos = estado.listadoProductos;
  const orm::Store::Held sate = orm::Store::instance().held(*estado.soluciones.at(addon::TipoSolucion::Sate));
  carga();
  EXPECT_NE(estado.listadoProductos.front(), productos.front());
  EXPECT_FALSE(orm::Store::instance().holds(sate));
  EXPECT_TRUE(
      orm::Store::instance().holds(orm::Store::instance().held(*estado.soluciones.at(addon::TipoSolucion::Sate))));
}

// A load reads each glass once for both programs: each program's glasses are those its own
// reading gives, field by field, with its own rules, as records of their own; in Catalan too.
TEST_F(PlantillasTest, TheLoadGivesEachProgramTheGlassesItsOwnReadingGives) {
  // Glass 3 without icons, glass 1 with two, and a tertiary rule more for glass 2.
  sql("DELETE FROM Norvane_Relacion_IconoVidrio WHERE vidrio = 3;"
      "INSERT INTO Norvane_Relacion_IconoVidrio (vidrio, icono) VALUES (1, 2);"
      "INSERT INTO Norvane_Relacion_VidrioCaracteristicasSeleccionTerciario"
      " (ID, proveedor, vidrio, zonaClimatica, orientacion, porcentajeMin, porcentajeMax, esPremium)"
      " VALUES (40, 7, 2, 'D3', 'Sur', 0.0, 100.0, 'False');");
  for (const char* idioma : {"es", "ca"}) {
    SCOPED_TRACE(idioma);
    carga(idioma);
    const LectorCatalogo solo(base, idioma);
    for (const bool residencial : {true, false}) {
      SCOPED_TRACE(residencial ? "Residencial" : "Terciario");
      const auto& cargados = residencial ? estado.listadoVidriosResidencial : estado.listadoVidriosTerciario;
      const auto leidos = solo.catalogreaderVidrios(residencial ? "Residencial" : "Terciario");
      ASSERT_EQ(cargados.size(), leidos.size());
      ASSERT_EQ(cargados.size(), estado.listadoVidriosResidencial.size());
      for (std::size_t i = 0; i < leidos.size(); ++i) {
        const addon::ProductoVidrio& c = *cargados[i];
        const addon::ProductoVidrio& l = *leidos[i];
        SCOPED_TRACE(l.nombre);
        EXPECT_EQ(c.id, l.id);
        using Texto = std::string addon::ProductoVidrio::*;
        for (const Texto texto : {Texto{&addon::ProductoVidrio::nombre}, Texto{&addon::ProductoVidrio::nombreSinTraducir},
                                  Texto{&addon::ProductoVidrio::nombreCatalan}, Texto{&addon::ProductoVidrio::nombreCompleto},
                                  Texto{&addon::ProductoVidrio::memoria}, Texto{&addon::ProductoVidrio::aspecto},
                                  Texto{&addon::ProductoVidrio::url}, Texto{&addon::ProductoVidrio::imagen}})
          EXPECT_EQ(c.*texto, l.*texto);
        EXPECT_EQ(c.U.texto(), l.U.texto());
        EXPECT_EQ(c.FS.texto(), l.FS.texto());
        for (std::size_t k = 0; k < c.iconos.size(); ++k) {
          EXPECT_EQ(c.iconos[k] ? c.iconos[k]->id : Value(), l.iconos[k] ? l.iconos[k]->id : Value()) << k;
        }
        // The rules are the state's own records, which both readings take.
        EXPECT_EQ(c.listadoSeleccionSegunCaracteristicas, l.listadoSeleccionSegunCaracteristicas);
        if (!residencial) {
          EXPECT_NE(cargados[i], estado.listadoVidriosResidencial[i]);
        }
      }
    }
    const auto segundo = std::find_if(estado.listadoVidriosTerciario.begin(), estado.listadoVidriosTerciario.end(),
                                      [](const auto& v) { return v->id == Value(2); });
    ASSERT_NE(segundo, estado.listadoVidriosTerciario.end());
    EXPECT_EQ((*segundo)->listadoSeleccionSegunCaracteristicas.size(), 2u);
  }
}

// Each load discards the templates of the loads before it, with their sets: the store holds as many
// records after a second load as after the first. A load that fails while reading the templates
// leaves none of its own behind, and the state keeps the earlier ones.
TEST_F(PlantillasTest, AReloadLeavesNoTemplatesOfEarlierLoadsInTheStore) {
  orm::Store& store = orm::Store::instance();
  carga();
  const std::size_t trasLaPrimera = store.size();
  const orm::Store::Held conjunto = store.held(conjuntoDe(*estado.soluciones.at(addon::TipoSolucion::Sate)));
  const orm::Store::Held ventana = store.held(*estado.solucionesHuecos.at(addon::TipoSolucion::VidrioYMarco));
  carga();
  EXPECT_EQ(store.size(), trasLaPrimera);
  EXPECT_FALSE(store.holds(conjunto));
  EXPECT_FALSE(store.holds(ventana));

  const orm::Store::Held sate = store.held(*estado.soluciones.at(addon::TipoSolucion::Sate));
  sql("UPDATE Norvane_SolucionAislamiento SET tipo = 99 WHERE ID = 2;");
  EXPECT_THROW(carga(), core::FileError);
  EXPECT_EQ(store.size(), trasLaPrimera);
  EXPECT_TRUE(store.holds(sate));
  EXPECT_EQ(estado.soluciones.at(addon::TipoSolucion::Sate), sate.record);
}

TEST_F(PlantillasTest, AnEmptySupplierTableStopsTheLoaderAtItsFirstStep) {
  sql("DELETE FROM Norvane_Proveedor;");
  EXPECT_THROW(carga(), core::FileError);
  EXPECT_TRUE(estado.idProveedor.isNull());
  EXPECT_TRUE(estado.datosEconomicosDefecto.empty());
}

// --- selection by characteristics ---

TEST_F(PlantillasTest, ALoadOpensTheCatalogueFileOnceAndClosesItHoweverItEnds) {
  const struct {
    const char* name;
    const char* sql;  // applied before the load; empty: the sample catalogue as it is
  } casos[] = {
      {"complete_load", ""},
      {"fails_at_the_frames_step", "DROP TABLE Norvane_Marco;"},
      {"fails_at_the_first_step", "DELETE FROM Norvane_Proveedor;"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.name);
    TearDown();
    std::filesystem::remove(base.ruta());
    SetUp();
    if (*c.sql) sql(c.sql);
    long aperturas = 0;
    {
      catalogtest::AperturasSqlite contador;
      if (*c.sql) {
        EXPECT_THROW(carga(), core::FileError);
      } else {
        carga();
        EXPECT_EQ(estado.listadoMarcos.size(), 2u);
      }
      aperturas = contador.de(base.ruta());
    }
    EXPECT_EQ(aperturas, 1);
    EXPECT_EQ(catalogtest::descriptoresAbiertos(base.ruta()), 0);
  }
}

TEST_F(PlantillasTest, ATemplateComesBackAsACopyIndependentOfTheTemplate) {
  carga();
  const core::Dict sate{{"tipoSolucion", "Sate"}};
  const SolucionesCopiadas a = getSolucionSegunCaracteristicas(estado.soluciones, sate);
  const SolucionesCopiadas b = getSolucionSegunCaracteristicas(estado.soluciones, sate);
  ASSERT_EQ(a.size(), 1u);
  ASSERT_EQ(b.size(), 1u);
  MedidaFabricante& plantilla = *estado.soluciones.at(addon::TipoSolucion::Sate);
  EXPECT_NE(a[0], &plantilla);
  EXPECT_NE(a[0], b[0]);
  EXPECT_EQ(a[0]->id(), 1);
  EXPECT_EQ(a[0]->className(), "MedidaMejoraAislamientoFabricante");

  a[0]->set(MedidaMejora::nombre, Value("Cambiado"));
  a[0]->value(MedidaFabricante::ventajas).list().push_back("otra");
  conjuntoDe(*a[0]).set(ConjuntoMedidaMejora::nombre, Value("Otro conjunto"));
  EXPECT_EQ(plantilla.value(MedidaMejora::nombre), Value("Fachada aislada por el exterior"));
  EXPECT_EQ(plantilla.value(MedidaFabricante::ventajas).items().size(), 2u);
  EXPECT_EQ(conjuntoDe(plantilla).value(ConjuntoMedidaMejora::nombre),
            Value("Conjunto - Fachada aislada por el exterior"));
  EXPECT_EQ(b[0]->value(MedidaMejora::nombre), Value("Fachada aislada por el exterior"));
  // The catalogue records a measure holds are shared by its copies, never copied nor dropped.
  a[0]->set(MedidaFabricante::productoSeleccionado, Value(estado.listadoProductos[0].get()));
  EXPECT_EQ(a[0]->copia().value(MedidaFabricante::productoSeleccionado).record(), estado.listadoProductos[0].get());
  const SolucionesCopiadas ventanas =
      getSolucionSegunCaracteristicas(estado.solucionesHuecos, {{"tipoSolucion", "VidrioYMarco"}});
  const MedidaFabricante& ventana = *ventanas.front();
  const Value vidrios = ventana.value(MedidaFabricante::listadoVidrios);
  ASSERT_EQ(vidrios.items().size(), estado.listadoVidriosResidencial.size());
  EXPECT_EQ(vidrios.items().front().record(), estado.listadoVidriosResidencial.front().get());
  EXPECT_EQ(ventana.value(MedidaFabricante::listadoMarcos).items().size(), 1u);
  // The copy's set shares the project, which does not list it.
  EXPECT_EQ(conjuntoDe(*a[0]).parent(ConjuntoMedidaMejora::proyecto), estado.proyectoAuxiliar);
  for (const auto* c : estado.proyectoAuxiliar->related(model::Proyecto::conjuntos)) EXPECT_NE(c, &conjuntoDe(*a[0]));
}

// A window selects again on each choice of the user: the copies it does not keep leave the store
// with their selection (or with the selection that replaces it), and a copy it keeps stays, with its
// set, after the selection has gone.
TEST_F(PlantillasTest, SelectedCopiesLeaveTheStoreWithTheirSelectionUnlessKept) {
  carga();
  orm::Store& store = orm::Store::instance();
  const std::size_t antes = store.size();
  std::size_t porCopia = 0;
  {
    const SolucionesCopiadas una = getSolucionSegunCaracteristicas(estado.soluciones, {{"tipoSolucion", "Sate"}});
    porCopia = store.size() - antes;
  }
  ASSERT_GE(porCopia, 2u);  // the measure and its set
  EXPECT_EQ(store.size(), antes);

  for (int eleccion = 0; eleccion < 5; ++eleccion) {
    const SolucionesCopiadas todas = getSolucionSegunCaracteristicas(estado.soluciones, {});
    ASSERT_EQ(todas.size(), 9u);
  }
  EXPECT_EQ(store.size(), antes);

  {
    SolucionesCopiadas ventanas = getSolucionSegunCaracteristicas(estado.solucionesHuecos, {});
    const orm::Store::Held reemplazada = store.held(*ventanas.front());
    ventanas = getSolucionSegunCaracteristicas(estado.solucionesHuecos, {});
    EXPECT_FALSE(store.holds(reemplazada));
    EXPECT_TRUE(store.holds(store.held(*ventanas.front())));
  }
  EXPECT_EQ(store.size(), antes);

  MedidaFabricante* guardada = nullptr;
  orm::Store::Held suConjunto, descartada;
  {
    SolucionesCopiadas todas = getSolucionSegunCaracteristicas(estado.soluciones, {});
    guardada = &todas.conserva(4);  // by type: the cubiertas, the ventilated facade, the cavity fill, Sate
    suConjunto = store.held(conjuntoDe(*guardada));
    descartada = store.held(*todas[0]);
  }
  EXPECT_TRUE(store.holds(store.held(*guardada)));
  EXPECT_TRUE(store.holds(suConjunto));
  EXPECT_FALSE(store.holds(descartada));
  EXPECT_EQ(guardada->value(MedidaFabricante::tipoSolucion), Value("Sate"));
  EXPECT_EQ(conjuntoDe(*guardada).value(ConjuntoMedidaMejora::nombre),
            Value("Conjunto - Fachada aislada por el exterior"));
  EXPECT_EQ(store.size(), antes + porCopia);
}

TEST_F(PlantillasTest, SelectionComparesValuesAndJudgesEveryPair) {
  carga();
  const struct {
    const char* name;
    core::Dict caracteristicas;
    std::vector<std::string> tipos;
  } casos[] = {
      {"empty map: all",
       {},
       {"CubiertaExterior", "CubiertaInterior", "FachadaVentilada", "RellenoCamara", "Sate", "SueloExterior",
        "SueloInterior", "TrasdosadoInteriorAutoportante", "TrasdosadoInteriorDirecto"}},
      {"1 equals true", {{"porExterior", 1}}, {"CubiertaExterior", "FachadaVentilada", "Sate", "SueloExterior"}},
      {"1.0 equals true", {{"porExterior", 1.0}}, {"CubiertaExterior", "FachadaVentilada", "Sate", "SueloExterior"}},
      {"0 equals false",
       {{"porExterior", 0}},
       {"CubiertaInterior", "RellenoCamara", "SueloInterior", "TrasdosadoInteriorAutoportante",
        "TrasdosadoInteriorDirecto"}},
      {"texts exactly", {{"tipoSolucion", "sate"}}, {}},
      {"every pair must hold",
       {{"aislaFachada", true}, {"porExterior", false}},
       {"RellenoCamara", "TrasdosadoInteriorAutoportante", "TrasdosadoInteriorDirecto"}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> tipos;
    for (const MedidaFabricante* m : getSolucionSegunCaracteristicas(estado.soluciones, c.caracteristicas))
      tipos.push_back(m->value(MedidaFabricante::tipoSolucion).text());
    EXPECT_EQ(tipos, c.tipos);
  }
  EXPECT_TRUE(getSolucionSegunCaracteristicas().empty());
  // A missing attribute fails even after an earlier pair already failed.
  EXPECT_THROW(getSolucionSegunCaracteristicas(estado.soluciones, {{"tipoSolucion", "Nada"}, {"noExiste", 1}}),
               core::AttributeError);
}

TEST_F(PlantillasTest, ProductsGlassesAndFramesComeBackAsTheHeldRecords) {
  carga();
  const auto productos = getMaterialSegunCaracteristicas(estado.listadoProductos, {{"conductividad", 0.038}});
  ASSERT_EQ(productos.size(), 1u);
  EXPECT_EQ(productos[0], estado.listadoProductos[1]);
  productos[0]->espesor = 7.0;
  EXPECT_EQ(estado.listadoProductos[1]->espesor, 7.0);
  EXPECT_EQ(getVidrioSegunCaracteristicas(estado.listadoVidriosResidencial, {{"aspecto", "Neutro"}}).size(), 2u);
  EXPECT_EQ(getMarcoSegunCaracteristicas(estado.listadoMarcos, {{"id", 2}}), (std::vector{estado.listadoMarcos[1]}));
  EXPECT_THROW(getMarcoSegunCaracteristicas(estado.listadoMarcos, {{"id", 99}, {"grosor", 1}}), core::AttributeError);
  EXPECT_TRUE(getVidrioSegunCaracteristicas().empty());
}

TEST_F(PlantillasTest, OnlyTheMakersMeasuresAreTold) {
  carga();
  EXPECT_TRUE(OnComprobarMedidaEsFabricante(estado.soluciones.at(addon::TipoSolucion::Sate)));
  EXPECT_TRUE(OnComprobarMedidaEsFabricante(estado.solucionesHuecos.at(addon::TipoSolucion::VidrioYMarco)));
  const SolucionesCopiadas copias = getSolucionSegunCaracteristicas(estado.soluciones, {});
  EXPECT_TRUE(OnComprobarMedidaEsFabricante(copias.front()));
  EXPECT_FALSE(OnComprobarMedidaEsFabricante(nullptr));
  EXPECT_FALSE(OnComprobarMedidaEsFabricante(orm::make<model::MedidaMejoraAislamiento>()));
  EXPECT_FALSE(OnComprobarMedidaEsFabricante(orm::make<model::MedidaMejoraPT>()));
}

// --- the insulation measure's cost ---

TEST_F(PlantillasTest, TheInsulationCostGrowsPastTheLimitThickness) {
  carga();
  const SolucionesCopiadas copias = getSolucionSegunCaracteristicas(estado.soluciones, {{"tipoSolucion", "Sate"}});
  MedidaFabricante& m = *copias.front();
  EXPECT_EQ(m.OnCalcularCosteMedida(estado.listadoPreciosSolucionesAislamiento), std::nullopt);  // no product yet
  addon::Producto& lm = *estado.listadoProductos[0];
  m.set(MedidaFabricante::productoSeleccionado, Value(&lm));
  m.set(MedidaFabricante::acabadoSeleccionado, Value(estado.listadoAcabados[0].get()));
  const struct {
    const char* name;
    double espesor;
    bool placa;
    double coste;
  } casos[] = {
      {"below the limit: the unit cost", 4.0, false, 55.0},
      {"at the limit", 6.0, false, 55.0},
      {"2 cm past it", 8.0, false, 55.0 + 2 * 1.2},
      {"with the board: its own price", 10.0, true, 60.0 + 4 * 1.3},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.name);
    lm.espesor = c.espesor;
    m.set(MedidaFabricante::placaSeleccionado, c.placa ? Value(estado.listadoPlacas[0].get()) : Value());
    const std::optional<double> coste = m.OnCalcularCosteMedida(estado.listadoPreciosSolucionesAislamiento);
    ASSERT_TRUE(coste.has_value());
    EXPECT_DOUBLE_EQ(*coste, c.coste);
    EXPECT_DOUBLE_EQ(m.value(MedidaFabricante::costeUnitario).asReal(), c.coste);
  }
  // A combination the catalogue does not price leaves the cost as it was.
  m.set(MedidaFabricante::acabadoSeleccionado, Value());
  EXPECT_EQ(m.OnCalcularCosteMedida(estado.listadoPreciosSolucionesAislamiento), std::nullopt);
  EXPECT_DOUBLE_EQ(m.value(MedidaFabricante::costeUnitario).asReal(), 60.0 + 4 * 1.3);
}

// --- the combination lists of a solution ---

class ListasTest : public PlantillasTest {
 protected:
  void SetUp() override {
    PlantillasTest::SetUp();
    carga();
    sate = estado.soluciones.at(addon::TipoSolucion::Sate);
    for (const char* n : {"I", "I", "J"}) productos.push_back(producto<addon::Producto>(n));
    for (const char* n : {"B", "C"}) placas.push_back(producto<addon::ProductoPlaca>(n));
    for (const char* n : {"F1", "F2", "F3"}) acabados.push_back(producto<addon::ProductoAcabado>(n));
  }
  template <class P>
  static std::shared_ptr<P> producto(const char* nombre) {
    std::shared_ptr<P> p;
    if constexpr (std::is_same_v<P, addon::Producto>)
      p = std::make_shared<P>(nombre, std::vector<double>{}, 0.035, "");
    else
      p = std::make_shared<P>();
    p->nombre = nombre;
    return p;
  }
  // A combination of a template with insulation, board and finish (-1: none), premium or not.
  void relacion(MedidaFabricante* solucion, int aislamiento, int placa, int acabado, bool premium) {
    auto r = std::make_shared<addon::RelacionSolucionAislamientoPlacaAcabado>();
    r->solucion = Value(solucion);
    r->aislamiento = productos[aislamiento];
    if (placa >= 0) r->placa = placas[placa];
    if (acabado >= 0) r->acabado = acabados[acabado];
    r->esPremium = premium;
    estado.listadoRelacionEnvolvente.push_back(r);
  }
  MedidaFabricante* sate = nullptr;
  std::vector<std::shared_ptr<addon::Producto>> productos;        // I, another I, J
  std::vector<std::shared_ptr<addon::ProductoPlaca>> placas;      // B, C
  std::vector<std::shared_ptr<addon::ProductoAcabado>> acabados;  // F1, F2, F3
};

TEST_F(ListasTest, TheListsFollowTheCombinationsOfTheSolutionsType) {
  estado.listadoRelacionEnvolvente.clear();
  relacion(sate, 0, 0, 0, false);                                   // I + B + F1
  relacion(sate, 0, 0, 1, false);                                   // I + B + F2
  relacion(sate, 1, -1, 2, false);                                  // the other I, no board, F3
  relacion(sate, 2, 1, -1, true);                                   // J + C premium, no finish
  relacion(estado.soluciones.at(addon::TipoSolucion::RellenoCamara), 2, 1, 0, false);  // another type
  // A copy of the template stands for it: the type text decides.
  const SolucionesCopiadas copias = getSolucionSegunCaracteristicas(estado.soluciones, {{"tipoSolucion", "Sate"}});
  const MedidaFabricante* medida = copias.front();

  EXPECT_EQ(getListadoAislamientos(medida), (std::vector{productos[0], productos[1], productos[2]}));
  EXPECT_EQ(getListadoAislamientos(medida, true), (std::vector{productos[0], productos[1], productos[2]}));
  EXPECT_EQ(getListadoNombresAislamientos(medida), (std::vector<std::string>{"I"}));
  EXPECT_EQ(getListadoNombresAislamientos(medida, true), (std::vector<std::string>{"J"}));
  // Either I draws on the combinations of both.
  EXPECT_EQ(getListadoPlacas(medida, productos[1].get()), (std::vector{placas[0]}));
  EXPECT_EQ(getListadoPlacas(medida, productos[2].get()), (std::vector{placas[1]}));
  EXPECT_TRUE(getListadoPlacas(medida, productos[0].get(), true).empty());
  // With board B: its finishes and those of the board-less combinations; without: only the latter.
  EXPECT_EQ(getListadoAcabados(medida, productos[0].get(), placas[0].get()),
            (std::vector{acabados[0], acabados[1], acabados[2]}));
  EXPECT_EQ(getListadoAcabados(medida, productos[0].get()), (std::vector{acabados[2]}));
  EXPECT_TRUE(getListadoAcabados(medida, productos[2].get(), placas[1].get()).empty());
}

TEST_F(ListasTest, AMissingArgumentFailsOnlyWhenACombinationNeedsIt) {
  EXPECT_THROW(getListadoAislamientos(nullptr), core::InternalError);
  EXPECT_THROW(getListadoPlacas(sate, nullptr), core::InternalError);
  estado.listadoRelacionEnvolvente.clear();
  EXPECT_TRUE(getListadoAislamientos().empty());
  EXPECT_TRUE(getListadoNombresAislamientos().empty());
  EXPECT_TRUE(getListadoPlacas().empty());
  EXPECT_TRUE(getListadoAcabados().empty());
}

}  // namespace
}  // namespace catalog
