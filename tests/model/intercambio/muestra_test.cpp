// The bundled sample project file: what the writer makes of the sample house, read back whole.
#include "tarvo/standin/muestra.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <utility>
#include <vector>

#include "addon/muestra_complemento.hpp"
#include "caes/propietario.hpp"
#include "core/pickle.hpp"
#include "model/envolvente/cerramiento.hpp"
#include "model/envolvente/huecos.hpp"
#include "model/instalaciones/clases_filas_tarvo.hpp"
#include "model/instalaciones/equipos_terciario.hpp"
#include "model/proyecto/datos.hpp"
#include "model/proyecto/filas_tarvo.hpp"
#include "model/proyecto/funciones.hpp"
#include "model/proyecto/medidas.hpp"
#include "model/proyecto/proyecto.hpp"
#include "model/proyecto/tarvo.hpp"
#include "model/proyecto/zonas.hpp"
#include "model_fixture.hpp"

namespace modeltest {
namespace {

std::string leer(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

using model::Tarvo;

// The sample's members with the project's member each goes into, in the file's order.
std::vector<std::pair<const model::Tarvo::H::Any*, Value>> miembros(const tarvo::ArraysTarvo& a) {
  return {{&Tarvo::version, a.version},
          {&Tarvo::datosAdmin, a.datosAdmin},
          {&Tarvo::datosGen, a.datosGen},
          {&Tarvo::datosEnvolvente, a.datosEnvolvente},
          {&Tarvo::datosInstalaciones, a.datosInstalaciones},
          {&Tarvo::listadoConjuntosMMUsuario, a.listadoConjuntosMMUsuario},
          {&Tarvo::datosAnalisis, a.datosAnalisis},
          {&Tarvo::libreriaVidriosMarcos, a.libreriaVidriosMarcos},
          {&Tarvo::listadoComposicionesCerramientos, a.listadoComposicionesCerramientos},
          {&Tarvo::datosSombras, a.datosSombras},
          {&Tarvo::nuevoListadoSombras, a.nuevoListadoSombras},
          {&Tarvo::configuracionInforme, a.configuracionInforme},
          {&Tarvo::diccInformacionExtra, a.diccInformacionExtra},
          {&Tarvo::esEdificioExistente, a.esEdificioExistente}};
}

class MuestraTest : public ModelTest {};

TEST_F(MuestraTest, BundledFileIsTheSampleHouseAndRates) {
  auto* t = orm::make<Tarvo>();
  tarvo::ArraysTarvo vivienda = tarvo::viviendaMuestra();
  tarvo::gruposMedidasMuestra(vivienda);
  tarvo::grupoEdificioCompletoMuestra(vivienda);
  caes::ponerPropietarioGuardado(vivienda.diccInformacionExtra, caes::propietarioMuestraVivienda());
  addon::complementoMuestra(vivienda, std::filesystem::path(NV_DATA_DIR) / tarvo::kArchivoRehabilitadaMuestra, "Norvane");
  const auto muestra = miembros(vivienda);
  for (const auto& [h, valor] : muestra) t->set(*h, valor);
  // The shipped file is exactly what the writer makes of the sample: regenerate it with
  // nv-escribir-muestra when the sample changes.
  const std::filesystem::path archivo = std::filesystem::path(NV_DATA_DIR) / "muestra.tarvo";
  ASSERT_EQ(t->cogerDatosTarvoEnFormatoPickle(), leer(archivo));

  auto* leido = orm::make<Tarvo>();
  leido->importarDeArchivo(archivo);
  for (const auto& [h, valor] : muestra)
    EXPECT_EQ(core::pickle::dump(leido->miembro(*h)), core::pickle::dump(valor)) << h->name();
  leido->calculoCalificacion();
  EXPECT_TRUE(leido->getCasoValido());
  EXPECT_EQ(leido->listadoHuecos().list().size(), 10u);
  // The rows are laid out as the host keeps them: every opaque row reads as a view, the slab on
  // the ground with its ground data.
  const Value vistas = leido->listadoInstanciasEnvolvente();
  ASSERT_EQ(vistas.list().size(), 34u);
  const core::HostObject& solera = vistas.list()[5].object();
  EXPECT_EQ(solera.get("perimetro"), Value::bytes("35.0"));
  EXPECT_EQ(solera.get("U"), Value(0.34));
  EXPECT_FALSE(vistas.list()[0].object().has("perimetro"));
}

TEST_F(MuestraTest, TheSampleProjectDescribesWhatItHolds) {
  auto* proyecto = orm::make<model::Proyecto>();
  proyecto->tarvo().importarDeArchivo(std::filesystem::path(NV_DATA_DIR) / "muestra.tarvo");
  proyecto->importarDeTarvoCasoBaseDatosMinimosParaCalculo();
  const auto json = nlohmann::ordered_json::parse(model::textoDescripcionJson(*proyecto));
  EXPECT_EQ(json.begin().key(), "versionComplemento");
  EXPECT_EQ(json.at("usoEdificio"), "Residencial");
  EXPECT_EQ(json.at("normativaVigente"), "Anterior");
  EXPECT_EQ(json.at("nuevoORehabilitacion"), "Rehabilitación");
  EXPECT_TRUE(json.at("conjuntos").empty());
}

// The sample's whole-building group stores where the renovated house lay on the machine that made
// the project; the project's import finds the file beside the project and makes of it a set that
// answers what that renovation did: facades insulated and the windows of three orientations new,
// the boiler replaced by a heat pump, the lighting and the energy contributions untouched; its
// costs come from its own row.
TEST_F(MuestraTest, TheSamplesWholeBuildingSetFindsItsFileBesideTheProject) {
  using C = model::ConjuntoMedidaMejora;
  using M = model::MedidaMejora;
  auto* proyecto = orm::make<model::Proyecto>();
  proyecto->importarDeArchivoTarvo(std::filesystem::path(NV_DATA_DIR) / "muestra.tarvo");
  EXPECT_THAT(proyecto->problemasDeImportacion(), ::testing::IsEmpty());
  std::vector<C*> completos;
  for (C* c : proyecto->related(model::Proyecto::conjuntos))
    if (c->className() == "ConjuntoMedidaMejoraEdificioCompleto") completos.push_back(c);
  ASSERT_EQ(completos.size(), 1u);
  C& c = *completos[0];
  EXPECT_EQ(c.value(C::nombre), Value("muestra-rehabilitada"));
  EXPECT_EQ(c.value(C::ruta), Value("muestra-rehabilitada.tarvo"));
  const Value ruta = c.value(C::conjuntoTarvo).object().get("mejoras");
  EXPECT_TRUE(std::filesystem::equivalent(core::hostText(ruta),
                                          std::filesystem::path(NV_DATA_DIR) / "muestra-rehabilitada.tarvo"))
      << core::hostText(ruta);

  ASSERT_EQ(c.related(C::medidas).size(), 1u);
  const M& medida = *c.related(C::medidas)[0];
  EXPECT_EQ(medida.className(), "MedidaMejoraEdificioCompleto");
  EXPECT_EQ(medida.value(M::datosOriginalTarvo), ruta);
  EXPECT_EQ(medida.get(M::vidaUtil), 30.0);
  EXPECT_EQ(medida.get(M::inversion), 41000.0);
  EXPECT_EQ(medida.get(M::costeMantenimiento), 150.0);

  EXPECT_TRUE(c.esMejoraAislamiento());
  EXPECT_TRUE(c.esMejoraHuecos());
  EXPECT_TRUE(c.esMejoraInstalacionesTermicas());
  EXPECT_FALSE(c.esMejoraDeIluminacion());
  EXPECT_TRUE(c.hay_cambio_caldera_por_BdC());
  EXPECT_FALSE(c.hay_cambios_instalaciones_contribucionesEnergeticas());
  EXPECT_FALSE(c.hay_cambios_instalaciones_SolarTermicaACS());

  // Renovated: the six windows facing north, south and west (not the doors, not the east window
  // nor the skylight, for which the catalogue offers no glass) and the eight walls against the air
  // the set's facade measure insulates (not those against the ground), each with 8 cm of
  // conductivity 0.035 more and known by its U (two decimals) in the renovated house: the four
  // facades now 0.33, the extension wall 0.23, the studio's wall 0.25, and the walls of default or
  // estimated mode, whose tables gave the uninsulated U: the shed's 0.35 and the garage's 0.34.
  // Their areas: windows 1.8 + 1.8 + 2.52 + 1.2 + 1.44 + 1.8 = 10.56 m², walls 54 + 54 + 40.5 +
  // 40.5 + 9 + 15 + 12 + 8 = 233 m² gross.
  const C::ElementosRehabilitados rehabilitados = c.get_listado_elementos_envolvente_rehabilitados();
  std::vector<std::string> huecos, cerramientos;
  for (const model::Hueco* h : rehabilitados.huecos) huecos.push_back(h->getOr(model::Hueco::nombre, std::string()));
  for (const model::Cerramiento* e : rehabilitados.cerramientos)
    cerramientos.push_back(e->getOr(model::Cerramiento::nombre, std::string()));
  EXPECT_THAT(huecos, ::testing::ElementsAre("Ventana Sur 1", "Ventana Sur 2", "Balconera Sur", "Ventana Norte",
                                             "Ventana Oeste", "Ventana Sur renovada"));
  EXPECT_THAT(cerramientos,
              ::testing::ElementsAre("Fachada Norte", "Fachada Sur", "Fachada Este", "Fachada Oeste", "Muro del cobertizo",
                                     "Muro del garaje", "Muro de la ampliación", "Muro del estudio"));
  // The studio's wall (8 m², known by its layers, no openings) is a facade the host insulates too.
  // Each square metre counts once: the walls by their net areas (217.22 m², below) and the six
  // windows by their own, 227.78 m²; the door the set leaves is not inside «Fachada Norte».
  EXPECT_NEAR(c.superficie_envolvente_rehabilitada(), 217.22 + 10.56, 1e-9);
  // Net areas 50.91 + 46.08 + 37.17 + 39.06 + 9 + 15 + 12 + 8 = 217.22 m², and the
  // ψ·L of the south facade's bridges, 0.85 · 70 + 0.25 · 38.4 = 69.1 W/K, on both sides. Before,
  // the layered walls' U is that of their layers with both surface resistances, and the garage
  // wall's the tables' 1/0.62 (its host row holds 1.61).
  const double facadas = 50.91 + 46.08 + 37.17 + 39.06;
  const double deCapas = 1.0 / (0.115 / 0.35 + 0.06 / 0.037 + 0.015 / 0.57 + 0.17);
  const double estudioDeCapas = 1.0 / (0.24 / 0.85 + 0.05 / 0.04 + 0.015 / 0.25 + 0.17);
  const double sinValores = 1.8 * 9.0 + 15.0 / 0.62;
  const double antes = (1.35 * facadas + deCapas * 12.0 + estudioDeCapas * 8.0 + sinValores + 69.1) / 217.22;
  const double aislados = 0.23 * 12.0 + 0.25 * 8.0 + 0.35 * 9.0 + 0.34 * 15.0;
  const double despues = (0.33 * facadas + aislados + 69.1) / 217.22;
  EXPECT_NEAR(c.get_UcasoBase(), antes, 1e-9);
  const auto mejorado = c.get_UcasoMejorado();
  EXPECT_NEAR(mejorado.U, despues, 1e-9);
  EXPECT_NEAR(mejorado.superficie, 217.22, 1e-9);
}

// The sample holds a roof and an exterior floor of every class: each row reads into its class by
// the project's class choice, as the main program reads them, and gives its U and mass.
TEST_F(MuestraTest, RoofsAndExteriorFloorsOfEveryClassReadWithTheirUAndMass) {
  using C = model::Cerramiento;
  auto* proyecto = orm::make<model::Proyecto>();
  proyecto->tarvo().importarDeArchivo(std::filesystem::path(NV_DATA_DIR) / "muestra.tarvo");
  const Value gen = proyecto->tarvo().miembro(Tarvo::datosGen);
  proyecto->related(model::Proyecto::datosGenerales)
      ->set(model::DatosGenerales::normativaVigente, model::convierteAUnicode(gen.list().at(0)));
  proyecto->set(model::Proyecto::HE1, model::convierteAUnicode(gen.list().at(4)));
  std::map<std::string, std::pair<double, double>> leidos;
  for (const Value& fila : proyecto->tarvo().listadoCerramientos().items()) {
    const orm::ClassInfo* clase = model::claseCerramientoTarvo(fila);
    // Ground floors are chosen by their own family.
    if (!clase) continue;
    const std::string nombre = clase->name();
    if (nombre.rfind("Cubierta", 0) != 0 && nombre.rfind("SueloExterior", 0) != 0) continue;
    // The steel-deck roof of the condensation checks is a second layered roof.
    if (fila.list().at(0) == Value::bytes("Cubierta del taller")) continue;
    orm::Model* r = clase->construct({orm::arg(C::proyecto, proyecto)});
    auto* elemento = orm::as<model::Cerramiento>(r);
    elemento->importarDeTarvo(fila);
    const auto U = elemento->UWm2K();
    const auto masa = elemento->masaKgM2();
    ASSERT_TRUE(U && masa) << nombre;
    EXPECT_GT(*U, 0.0) << nombre;
    EXPECT_GT(*masa, 0.0) << nombre;
    EXPECT_TRUE(leidos.emplace(nombre, std::pair{*U, *masa}).second) << nombre << " twice";
  }
  EXPECT_EQ(leidos.size(), 9u);
  for (const char* clase : {"CubiertaExteriorDefecto", "CubiertaExteriorEstimada", "CubiertaExteriorConocida",
                            "CubiertaTerrenoDefecto", "CubiertaTerrenoEstimada", "CubiertaTerrenoConocida",
                            "SueloExteriorDefecto", "SueloExteriorEstimada", "SueloExteriorConocida"})
    EXPECT_TRUE(leidos.contains(clase)) << clase;
  // The known roof reads its four-item list: the values it gives.
  EXPECT_EQ(leidos.at("CubiertaExteriorConocida"), std::pair(0.95, 380.0));
  EXPECT_EQ(leidos.at("CubiertaTerrenoConocida"), std::pair(0.4, 900.0));
  EXPECT_EQ(leidos.at("SueloExteriorConocida"), std::pair(0.65, 300.0));
}

// The main program reads the sample's generators of every kind it knows and its lighting in both
// modes into records, and writes each row back as it was.
TEST_F(MuestraTest, TheMainProgramWritesBackTheSamplesInstallationsUnchanged) {
  const std::string salida =
      (std::filesystem::temp_directory_path() / ("nv-muestra-" + std::to_string(::getpid()) + ".out")).string();
  const std::string orden =
      std::string("'") + NV_NORVANE + "' '" + NV_DATA_DIR + "/muestra.tarvo' >'" + salida + "' 2>&1";
  const int estado = std::system(orden.c_str());
  const std::string texto = leer(salida);
  std::filesystem::remove(salida);
  ASSERT_EQ(estado, 0) << texto;
  EXPECT_NE(texto.find("Filas de generadores leídas y escritas de nuevo: 12; cambian: 0\n\n"), std::string::npos)
      << texto;
  EXPECT_NE(texto.find("Filas de iluminación, aire primario, ventiladores, bombas y torres leídas y escritas de nuevo: "
                       "2; cambian: 0\n"),
            std::string::npos)
      << texto;
}

// The sample's default roof against the ground, of a house before any thermal rule, prints the
// tables' uninsulated roof under its earth: 1 / (1/2.20 + 0.30/2.0) = 1.654 W/m²K.
TEST_F(MuestraTest, TheMainProgramPrintsTheDefaultGroundRoofUnderItsEarth) {
  const std::string salida =
      (std::filesystem::temp_directory_path() / ("nv-muestra-tierra-" + std::to_string(::getpid()) + ".out")).string();
  const std::string orden =
      std::string("'") + NV_NORVANE + "' '" + NV_DATA_DIR + "/muestra.tarvo' >'" + salida + "' 2>&1";
  ASSERT_EQ(std::system(orden.c_str()), 0);
  const std::string texto = leer(salida);
  std::filesystem::remove(salida);
  EXPECT_NE(texto.find("  Patio sobre el sótano (CubiertaTerrenoDefecto): Por defecto, U 1.65 W/m²K, 400.00 kg/m²"),
            std::string::npos)
      << texto;
}

TEST_F(MuestraTest, TertiarySampleIsShippedAndItsEquipmentComesBack) {
  auto* t = orm::make<Tarvo>();
  tarvo::ArraysTarvo terciario = tarvo::terciarioMuestra();
  caes::ponerPropietarioGuardado(terciario.diccInformacionExtra, caes::propietarioMuestraTerciario());
  for (const auto& [h, valor] : miembros(terciario)) t->set(*h, valor);
  // Regenerate with nv-escribir-muestra data/muestra.tarvo data/terciario.tarvo when it changes.
  const std::filesystem::path archivo = std::filesystem::path(NV_DATA_DIR) / "terciario.tarvo";
  ASSERT_EQ(t->cogerDatosTarvoEnFormatoPickle(), leer(archivo));

  auto* proyecto = orm::make<model::Proyecto>();
  proyecto->tarvo().importarDeArchivo(archivo);
  proyecto->importarDeTarvoCasoBaseDatosMinimosParaCalculo();
  EXPECT_EQ(proyecto->value(model::Proyecto::programa), Value("Gran Terciario"));
  proyecto->set(model::Proyecto::HE1, "D3");
  proyecto->set(model::Proyecto::perfilDeUso, "Intensidad Media - 12h");
  const model::TipoEquipoTerciario* tipos[] = {&model::kTipoVentilador, &model::kTipoBomba, &model::kTipoTorre};
  const char* clases[3][4] = {
      {"VentiladorConocido", "VentiladorEstimado", "VentiladorEstimadoPorEscalones", "VentiladorEstimadoPorCurva"},
      {"BombaConocida", "BombaEstimada", "BombaEstimadaPorEscalones", "BombaEstimadaPorCurva"},
      {"TorreRefrigeracionConocida", "TorreRefrigeracionEstimada", "TorreRefrigeracionEstimadaPorEscalones",
       "TorreRefrigeracionEstimadaPorCurva"}};
  for (std::size_t k = 0; k < 3; ++k) {
    const Value filas = proyecto->tarvo().posicion(Tarvo::datosInstalaciones, 9 + k);
    ASSERT_EQ(filas.items().size(), 4u);
    for (std::size_t m = 0; m < 4; ++m) {
      const Value& fila = filas.items()[m];
      const orm::ClassInfo* clase = model::clasesFila::equipo(*tipos[k], fila);
      ASSERT_NE(clase, nullptr);
      EXPECT_EQ(clase->name(), clases[k][m]);
      orm::Model* r = clase->construct({orm::arg(model::Instalacion::proyecto, Value(proyecto))});
      orm::as<model::EquipoElectricoGranTerciario>(r)->importarDeTarvo(fila);
      EXPECT_THAT(r->getListaErrores(), ::testing::IsEmpty()) << clase->name();
      // Every row, the consumption worked out now included, comes back as the sample holds it.
      EXPECT_TRUE(core::mismoValorHost(orm::as<model::Instalacion>(r)->exportarAAplicacionTarvo(), fila))
          << clase->name() << ": " << core::toRepr(orm::as<model::Instalacion>(r)->exportarAAplicacionTarvo());
    }
  }
}

// The blank large-tertiary file is what the writer makes of it; a project reads it whole, with
// nothing in its envelope or installations, and the host rates it as a case without floor area.
TEST_F(MuestraTest, TheBlankLargeTertiaryFileIsShippedAndReadsEmpty) {
  auto* t = orm::make<Tarvo>();
  for (const auto& [h, valor] : miembros(tarvo::granTerciarioEnBlanco())) t->set(*h, valor);
  // Regenerate with nv-escribir-muestra data/muestra.tarvo data/terciario.tarvo when it changes.
  const std::filesystem::path archivo = std::filesystem::path(NV_DATA_DIR) / "gran-terciario-en-blanco.tarvo";
  ASSERT_EQ(t->cogerDatosTarvoEnFormatoPickle(), leer(archivo));

  model::LocalidadTarvo::create();
  auto* proyecto = orm::make<model::Proyecto>();
  proyecto->importarDeArchivoTarvo(archivo);
  EXPECT_EQ(proyecto->value(model::Proyecto::programa), Value("Gran Terciario"));
  EXPECT_FALSE(proyecto->tarvo().getCasoValido());
  EXPECT_TRUE(proyecto->related(model::Proyecto::cerramientos).empty());
  EXPECT_TRUE(proyecto->related(model::Proyecto::huecos).empty());
  EXPECT_TRUE(proyecto->related(model::Proyecto::instalaciones).empty());
  EXPECT_TRUE(proyecto->related(model::Proyecto::zonas).empty());
}

}  // namespace
}  // namespace modeltest
