// The add-on's start-up and hand-back on the bundled sample, twice: what the first start-up rebuilds
// is handed back to the host and a second start-up rebuilds the same.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "addon/arranque.hpp"
#include "addon/conjuntos_complemento.hpp"
#include "addon/devolucion.hpp"
#include "addon/grupos_tarvo.hpp"
#include "addon/medidas_fabricante.hpp"
#include "addon/muestra_complemento.hpp"
#include "addon/productos.hpp"
#include "catalog/bbdd.hpp"
#include "catalog/lector.hpp"
#include "core/errors.hpp"
#include "core/numtext.hpp"
#include "core/pickle.hpp"
#include "support/carpeta_temporal.hpp"
#include "support/registros_almacen.hpp"
#include "support/host_fake.hpp"
#include "tarvo/standin/bbdd.hpp"

namespace addon {
namespace {

using core::Value;

std::string numero(const std::optional<double>& v) { return v ? core::num::pyStr(*v) : "-"; }

// What a start-up rebuilt, as lines: each set with its kind and each measure with its class, name,
// solution, products (with the insulation's thickness) and costs.
std::vector<std::string> resumen(const EstadoComplemento& e) {
  std::vector<std::string> r;
  for (const ConjuntoComplemento* c : e.listadoConjuntosMM) {
    r.push_back(core::hostText(c->value(model::ConjuntoMedidaMejora::nombre)) + (c->premium() ? " premium" : "") +
                (c->tieneProductos() ? " con productos" : ""));
    for (const auto& lista : {c->medidasConjuntoAislamiento(), c->medidasConjuntoHuecos(),
                              c->medidasConjuntoInstalaciones(), c->medidasConjuntoPT()}) {
      for (const model::MedidaMejora* m : lista) {
        std::ostringstream l;
        l << "  " << m->className() << " " << core::toText(m->value(model::MedidaMejora::nombre));
        if (const auto* f = dynamic_cast<const MedidaFabricante*>(m)) {
          l << " " << core::toText(f->value(MedidaFabricante::tipoSolucion));
          const bool aislamiento = f->isA(orm::info<MedidaMejoraAislamientoFabricante>());
          const auto productos =
              aislamiento ? std::vector<const orm::Handle*>{&MedidaFabricante::productoSeleccionado,
                                                             &MedidaFabricante::placaSeleccionado,
                                                             &MedidaFabricante::acabadoSeleccionado}
                          : std::vector<const orm::Handle*>{&MedidaFabricante::vidrioSeleccionadoTodas,
                                                             &MedidaFabricante::marcoSeleccionadoTodas};
          for (const auto* h : productos) {
            const Value v = f->orm::Model::value(*h);
            if (!v.isRecord()) continue;
            const auto* p = dynamic_cast<const ProductoComun*>(v.record());
            if (p) l << " [" << p->nombre << "]";
            if (const auto* a = dynamic_cast<const Producto*>(p)) l << " " << core::num::pyStr(a->espesor);
          }
          if (!aislamiento) l << " " << core::toText(f->value(MedidaFabricante::estanqueidadTodas));
          l << " elementos "
            << core::toText(f->orm::Model::value(aislamiento ? static_cast<const orm::Handle&>(MedidaFabricante::elementos)
                                                             : MedidaFabricante::elementosHuecos))
                   .size();
        }
        l << " " << numero(m->get(model::MedidaMejora::vidaUtil)) << "/" << numero(m->get(model::MedidaMejora::inversion))
          << "/" << numero(m->get(model::MedidaMejora::costeMantenimiento));
        r.push_back(l.str());
      }
    }
  }
  return r;
}

class IdaYVueltaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    orm::Store::instance().clear();
    // The sample with its stored record, beside the renovated house its whole-building group names.
    const std::filesystem::path datos(NV_DATA_DIR);
    std::filesystem::copy_file(datos / tarvo::kArchivoRehabilitadaMuestra, carpeta.ruta() / tarvo::kArchivoRehabilitadaMuestra);
    tarvo::ArraysTarvo a = tarvo::viviendaMuestra();
    tarvo::gruposMedidasMuestra(a);
    tarvo::grupoEdificioCompletoMuestra(a);
    complementoMuestra(a, carpeta.ruta() / tarvo::kArchivoRehabilitadaMuestra, "Norvane");
    host.ventana().abrirProyecto(a, Value((carpeta.ruta() / "muestra.tarvo").string()));
    tarvo::crearBaseDatosDesdeScript(base.ruta(), datos / "catalogo.sql");
  }
  void TearDown() override { orm::Store::instance().clear(); }

  // The record the host's window holds, and a hand-back of the last start-up.
  InformacionSerializada registroDelHost() {
    const Value texto = host.ventana().get(tarvo::MemberId::DiccInformacionExtra).dict().at(Value::bytes("Norvane"));
    return leerInformacionSerializada(core::hostText(texto));
  }
  void ponRegistroEnElHost(const std::string& texto) {
    Value dicc = Value::makeDict();
    dicc.dict().set(Value::bytes("Norvane"), Value::bytes(texto));
    host.ventana().set(tarvo::MemberId::DiccInformacionExtra, dicc);
  }
  void devuelve() {
    EstadoInstalado instalado(*estado);
    exportarAInterfazTarvo(*estado, "Norvane");
  }

  // One start-up of the add-on on what the host's window holds.
  std::vector<std::string> arranca(const std::string& idioma = "es") {
    host.fijaIdioma(idioma);
    estado = std::make_unique<EstadoComplemento>();
    EstadoInstalado instalado(*estado);
    calculoObjEdificio(*estado);
    catalog::LectorCatalogo(base, idioma).getInformacionBD();
    EXPECT_EQ(inicializarCalculo(*estado, "Norvane").estanPreciosEnergia, true);
    EXPECT_TRUE(estado->conjuntosValidos);
    return resumen(*estado);
  }

  modeltest::CarpetaTemporal carpeta;
  modeltest::HostFalso host;
  tarvo::HostInstalado instalado{host};
  catalog::BaseCatalogo base{carpeta.ruta()};
  std::unique_ptr<EstadoComplemento> estado;
};

TEST_F(IdaYVueltaTest, StartUpHandBackAndStartUpAgainGiveTheSameSets) {
  const std::vector<std::string> primera = arranca();
  // The sample's three groups: a premium set, a plain one and a whole-building one with its three measures.
  std::vector<std::string> conjuntos;
  for (const std::string& l : primera)
    if (!l.starts_with(" ")) conjuntos.push_back(l);
  ASSERT_EQ(conjuntos, (std::vector<std::string>{"Envolvente premium", "Instalaciones", "muestra-rehabilitada con productos"}));
  ASSERT_EQ(primera.size(), 7u);
  {
    EstadoInstalado instalado(*estado);
    exportarAInterfazTarvo(*estado, "Norvane");
  }
  const Value texto = host.ventana().get(tarvo::MemberId::DiccInformacionExtra).dict().at(Value::bytes("Norvane"));
  const InformacionSerializada guardada = leerInformacionSerializada(core::hostText(texto));
  const std::vector<std::string> segunda = arranca();
  EXPECT_EQ(segunda, primera);
  // The record written at the second hand-back keeps the first's premium and whole-building sets,
  // which the add-on alone holds. (A plain set's entry is what the building model rebuilds of its
  // host group.)
  {
    EstadoInstalado instalado(*estado);
    exportarAInterfazTarvo(*estado, "Norvane");
  }
  const Value otra = host.ventana().get(tarvo::MemberId::DiccInformacionExtra).dict().at(Value::bytes("Norvane"));
  const InformacionSerializada segundaVez = leerInformacionSerializada(core::hostText(otra));
  ASSERT_EQ(segundaVez.size(), guardada.size());
  for (const char* nombre : {"Envolvente", "muestra-rehabilitada"}) {
    SCOPED_TRACE(nombre);
    ASSERT_TRUE(segundaVez.find(nombre) && guardada.find(nombre));
    EXPECT_EQ(*segundaVez.find(nombre), *guardada.find(nombre));
  }
}

// The sample's whole-building set as a Spanish session stored it, started up and handed back with
// the host in either language: its products and airtightness classes are found in the catalogue
// read in that language, and the record goes back as it came, so that a Spanish session reads it
// again. A record a Catalan session once wrote with the Catalan names reads the same, and goes back
// as it came too: the set is unchanged.
TEST_F(IdaYVueltaTest, TheStoredRecordReadsAndWritesTheSameInEitherLanguage) {
  const InformacionSerializada muestra = registroDelHost();
  ASSERT_TRUE(muestra.find("muestra-rehabilitada"));
  std::string enCatalan = escribirInformacionSerializada(muestra);
  for (const auto& [es, ca] : std::initializer_list<std::pair<std::string, std::string>>{
           {"Panel LM 035", "Panell LM 035"},
           {"Placa de yeso 15", "Placa de guix 15"},
           {"Mortero acr\\u00edlico", "Morter acr\\u00edlic"},
           {"Doble bajo emisivo", "Doble baix emissiu"},
           {"PVC 5 c\\u00e1maras", "PVC 5 cambres"},
           {"Clase ", "Classe "}}) {
    ASSERT_NE(enCatalan.find(es), std::string::npos) << es;
    for (std::size_t p = enCatalan.find(es); p != std::string::npos; p = enCatalan.find(es, p + ca.size()))
      enCatalan.replace(p, es.size(), ca);
  }
  const struct {
    const char* nombre;
    std::optional<std::string> registro;  // none: the sample's
    std::vector<std::string> idiomas;
  } casos[] = {
      {"stored in Spanish, read in Catalan, then in Spanish", std::nullopt, {"ca", "es"}},
      {"stored in Spanish, read in Spanish, then in Catalan", std::nullopt, {"es", "ca"}},
      {"stored with the Catalan names, read in Spanish", enCatalan, {"es"}},
      {"stored with the Catalan names, read in Catalan", enCatalan, {"ca"}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    const InformacionSerializada puesto =
        leerInformacionSerializada(c.registro.value_or(escribirInformacionSerializada(muestra)));
    ponRegistroEnElHost(escribirInformacionSerializada(puesto));
    for (const std::string& idioma : c.idiomas) {
      SCOPED_TRACE(idioma);
      arranca(idioma);
      ConjuntoComplemento* completo = nullptr;
      for (ConjuntoComplemento* x : estado->listadoConjuntosMM)
        if (x->value(model::ConjuntoMedidaMejora::nombre) == Value("muestra-rehabilitada")) completo = x;
      ASSERT_NE(completo, nullptr);
      ASSERT_EQ(completo->medidasConjuntoAislamiento().size(), 1u);
      ASSERT_EQ(completo->medidasConjuntoHuecos().size(), 1u);
      const auto* sate = dynamic_cast<const MedidaFabricante*>(completo->medidasConjuntoAislamiento().front());
      const auto* ventanas = dynamic_cast<const MedidaFabricante*>(completo->medidasConjuntoHuecos().front());
      ASSERT_TRUE(sate && ventanas);
      EXPECT_NE(sate->aislamientoElegido(), nullptr);
      EXPECT_NE(sate->placaElegida(), nullptr);
      EXPECT_NE(sate->acabadoElegido(), nullptr);
      for (const char* o : {"Norte", "Sur", "Oeste"}) {
        const MedidaFabricante::SeleccionOrientacion& sel =
            MedidaFabricante::seleccionesOrientacion[indiceOrientacion(o)];
        EXPECT_NE(ventanas->vidrioElegido(sel), nullptr) << o;
        EXPECT_NE(ventanas->marcoElegido(sel), nullptr) << o;
        EXPECT_EQ(ventanas->value(*sel.estanqueidad), Value(std::string(o) == "Norte" ? "Clase 4" : "Clase 3")) << o;
      }
      devuelve();
      const InformacionSerializada devuelto = registroDelHost();
      ASSERT_TRUE(devuelto.find("muestra-rehabilitada"));
      EXPECT_EQ(*devuelto.find("muestra-rehabilitada"), *puesto.find("muestra-rehabilitada"));
    }
  }
}

// What the user defined in the host's window that a hand-back rewrites: each cost row as its measure
// and its set, and each group's installation rows (its measures' installations arrays) by name.
struct DefinidoEnTarvo {
  std::multiset<std::string> costes;
  std::map<std::string, std::multiset<std::string>> instalaciones;
};

std::string textoHost(const Value& v) { return v.isText() || v.isBytes() ? core::hostText(v) : core::toRepr(v); }

DefinidoEnTarvo definidoEnTarvo(tarvo::standin::MainWindow& ventana) {
  DefinidoEnTarvo d;
  for (const Value& fila : ventana.panel(tarvo::PanelId::CosteMedidas).cogerDatos().items())
    d.costes.insert(textoHost(fila.items().at(0)) + " «" + textoHost(fila.items().at(1)) + "»");
  for (const Value& grupo : ventana.get(tarvo::MemberId::ListadoConjuntosMMUsuario).items()) {
    std::multiset<std::string>& filas = d.instalaciones[textoHost(grupo.object().get("nombre"))];
    const Value mejoras = grupo.object().get("mejoras");
    // A whole-building group names its file instead; a measure group's installations measure is
    // (name, the twelve installation lists, whether it applies).
    if (!mejoras.isList() || mejoras.items().size() < 2) continue;
    const Value medida = mejoras.items()[1];
    if (!medida.isList() || medida.items().size() < 2 || !medida.items()[1].isList()) continue;
    for (const Value& lista : medida.items()[1].items())
      for (const Value& fila : lista.items()) filas.insert(textoHost(fila.items().at(0)));
  }
  return d;
}

// The hand-back of what the start-up rebuilt from the sample gives the host back every cost row and
// every installation row of every group it held: the premium set's four, the plain set's
// installations measure (its cost row looked up by the name the host's cost table gives it) and the
// whole-building set's, and the plain set's every installation, its lighting among them.
TEST_F(IdaYVueltaTest, TheHandBackKeepsEveryCostRowAndEveryGroupsInstallationRows) {
  arranca();
  const DefinidoEnTarvo antes = definidoEnTarvo(host.ventana());
  ASSERT_EQ(antes.costes.size(), 6u);
  ASSERT_EQ(antes.instalaciones.size(), 3u);
  EXPECT_TRUE(antes.instalaciones.at("Instalaciones").count("Luces del salón"));
  {
    EstadoInstalado instalado(*estado);
    exportarAInterfazTarvo(*estado, "Norvane");
  }
  const DefinidoEnTarvo despues = definidoEnTarvo(host.ventana());
  EXPECT_EQ(despues.costes, antes.costes);
  EXPECT_EQ(despues.instalaciones, antes.instalaciones);
  const auto edificioCompleto = [&] {
    std::vector<std::string> r;
    for (const Value& fila : host.ventana().panel(tarvo::PanelId::CosteMedidas).cogerDatos().items())
      if (textoHost(fila.items().at(1)) == tarvo::kArchivoRehabilitadaMuestra)
        for (std::size_t i = 3; i < 6; ++i) r.push_back(textoHost(fila.items().at(i)));
    return r;
  };
  // The whole-building set, unchanged, keeps the row the user gave it, 41000 € over 30 years.
  EXPECT_EQ(edificioCompleto(), (std::vector<std::string>{"30.0", "41000.0", "150.0"}));
  // Once a measure's cost changes, the row carries the measures' costs: the longest life (the
  // insulation's 40 years) and the sums of the insulation's, the windows' and the installations'
  // (9000 € now 9500 €).
  ConjuntoComplemento* rehabilitada = nullptr;
  for (ConjuntoComplemento* c : estado->listadoConjuntosMM)
    if (core::hostText(c->value(model::ConjuntoMedidaMejora::nombre)) == "muestra-rehabilitada") rehabilitada = c;
  ASSERT_NE(rehabilitada, nullptr);
  ASSERT_EQ(rehabilitada->medidasConjuntoInstalaciones().size(), 1u);
  rehabilitada->medidasConjuntoInstalaciones().front()->set(model::MedidaMejora::inversion, Value(9500.0));
  {
    EstadoInstalado instalado(*estado);
    exportarAInterfazTarvo(*estado, "Norvane");
  }
  EXPECT_EQ(edificioCompleto(), (std::vector<std::string>{"40.0", "33800.0", "150.0"}));
}

// The sample's whole-building group holds the user's description of the set: a hand-back gives it
// back as the group held it, as it does the group's other data.
TEST_F(IdaYVueltaTest, TheHandBackKeepsTheWholeBuildingGroupsTexts) {
  arranca();
  devuelve();
  const core::HostObject* grupo = nullptr;
  for (const Value& g : host.ventana().get(tarvo::MemberId::ListadoConjuntosMMUsuario).items())
    if (textoHost(g.object().get("nombre")) == tarvo::kArchivoRehabilitadaMuestra) grupo = &g.object();
  ASSERT_NE(grupo, nullptr);
  EXPECT_EQ(textoHost(grupo->get("caracteristicas")),
            "Fachadas aisladas, ventanas nuevas y bomba de calor en lugar de la caldera");
  EXPECT_EQ(textoHost(grupo->get("otrosDatos")), "");
}

// The add-on's close with no set changed since the start-up leaves the host's window as the
// start-up left it: the groups (their texts among them), the cost rows (the sample's whole-building
// row, 41000 € over 30 years as the user gave it, and not its measures' sum) and the stored record.
// Once a set changes, the close hands it back, the sets left unchanged as the host holds them (the
// whole-building row still the user's); after it, a close with nothing changed again leaves the host
// as that hand-back left it.
TEST_F(IdaYVueltaTest, TheCloseHandsBackOnlyWhatChanged) {
  arranca();
  // What the host holds of the sets, as its file keeps it: each group's texts and measures (a
  // whole-building group's file), the stored record, the cost rows.
  const auto enElHost = [&] {
    std::vector<std::string> r;
    for (const Value& g : host.ventana().get(tarvo::MemberId::ListadoConjuntosMMUsuario).items()) {
      std::string grupo;
      for (const char* campo : {"nombre", "caracteristicas", "otrosDatos"})
        grupo += textoHost(g.object().get(campo)) + "|";
      const Value mejoras = g.object().get("mejoras");
      r.push_back(grupo + (mejoras.isText() || mejoras.isBytes() ? textoHost(mejoras) : core::pickle::dump(mejoras)));
    }
    r.push_back(core::pickle::dump(host.ventana().get(tarvo::MemberId::DiccInformacionExtra)));
    r.push_back(core::pickle::dump(host.ventana().panel(tarvo::PanelId::CosteMedidas).cogerDatos()));
    return r;
  };
  const std::vector<std::string> antes = enElHost();
  {
    EstadoInstalado instalado(*estado);
    EXPECT_TRUE(devolverSiHayCambios(*estado, "Norvane").empty());
  }
  EXPECT_EQ(enElHost(), antes);
  const auto filaEdificioCompleto = [&] {
    std::vector<std::string> r;
    for (const Value& fila : host.ventana().panel(tarvo::PanelId::CosteMedidas).cogerDatos().items())
      if (textoHost(fila.items().at(1)) == tarvo::kArchivoRehabilitadaMuestra)
        for (std::size_t i = 3; i < 6; ++i) r.push_back(textoHost(fila.items().at(i)));
    return r;
  };
  EXPECT_EQ(filaEdificioCompleto(), (std::vector<std::string>{"30.0", "41000.0", "150.0"}));

  ConjuntoComplemento* instalaciones = nullptr;
  for (ConjuntoComplemento* c : estado->listadoConjuntosMM)
    if (core::hostText(c->value(model::ConjuntoMedidaMejora::nombre)) == "Instalaciones") instalaciones = c;
  ASSERT_NE(instalaciones, nullptr);
  instalaciones->set(model::ConjuntoMedidaMejora::nombre, Value("Instalaciones nuevas"));
  {
    EstadoInstalado instalado(*estado);
    EXPECT_TRUE(devolverSiHayCambios(*estado, "Norvane").empty()) << "nothing left out";
  }
  const std::vector<std::string> devuelto = enElHost();
  EXPECT_NE(devuelto, antes);
  EXPECT_NE(devuelto.back().find("Instalaciones nuevas"), std::string::npos) << "its cost row";
  EXPECT_EQ(filaEdificioCompleto(), (std::vector<std::string>{"30.0", "41000.0", "150.0"}))
      << "another set handed back, the whole-building set's row stays the user's";
  {
    EstadoInstalado instalado(*estado);
    devolverSiHayCambios(*estado, "Norvane");
  }
  EXPECT_EQ(enElHost(), devuelto);
}

// The fuzzer's stored record: the sample's whole-building set alone, its insulation finish stored
// without its conductivity (and a thickness the product does not take). The set is kept as it
// stands, named, and nothing of the two projects (their constructions among them) is lost on the
// way; the other sets are rebuilt.
TEST_F(IdaYVueltaTest, ARebuildThatFailsLeavesEveryRegistryAsItWas) {
  std::ifstream archivo(NV_ADDON_TEST_DATA "/crash-reconstruccion-fallida-borra-construcciones.json", std::ios::binary);
  std::ostringstream texto;
  texto << archivo.rdbuf();
  Value dicc = Value::makeDict();
  dicc.dict().set(Value::bytes("Norvane"), Value::bytes(texto.str()));
  host.ventana().set(tarvo::MemberId::DiccInformacionExtra, dicc);
  estado = std::make_unique<EstadoComplemento>();
  EstadoInstalado instalado(*estado);
  calculoObjEdificio(*estado);
  catalog::LectorCatalogo(base, "es").getInformacionBD();

  std::map<std::string, std::vector<std::string>> antes;
  inicializarCalculo(*estado, [&](EstadoComplemento& e) {
    antes = nvtest::registrosDelAlmacen();
    crearSolucionesComplemento(e, "Norvane");
  });
  ASSERT_EQ(estado->conjuntosRechazados.size(), 1u);
  EXPECT_EQ(estado->conjuntosRechazados[0].texto().rfind("El conjunto «muestra-rehabilitada» no se reconstruye: ", 0), 0u)
      << estado->conjuntosRechazados[0].texto();
  ASSERT_FALSE(antes.empty());
  const auto despues = nvtest::registrosDelAlmacen();
  for (const auto& [registro, registrados] : antes) {
    SCOPED_TRACE(registro);
    ASSERT_TRUE(despues.contains(registro));
    for (const std::string& r : registrados)
      EXPECT_EQ(std::count(despues.at(registro).begin(), despues.at(registro).end(), r), 1) << r;
  }
  for (const ConjuntoComplemento* c : estado->listadoConjuntosMM)
    EXPECT_NE(c->value(model::ConjuntoMedidaMejora::nombre), Value("muestra-rehabilitada"));
  EXPECT_EQ(estado->proyecto->nombresGruposSinLeer(), std::vector<std::string>{"muestra-rehabilitada.tarvo"});
  EXPECT_EQ(estado->medidaSeleccionada, nullptr);
  EXPECT_TRUE(estado->productosPropiosMedidas.empty());
}

// The fuzzer's stored record: the sample's whole-building set with its results and no measures, as a
// set is left once the user has taken the maker's measures out of it. Handed back unchanged, the set
// keeps the host's whole-building group as it was; once it changes (renamed), it goes back to the
// host as an ordinary set, in an ordinary group of its own: written into the whole-building group,
// its measures took the place of the renovated house's path and the next start-up failed on the
// group.
TEST_F(IdaYVueltaTest, AWholeBuildingSetWithoutTheMakersProductsGoesBackInAnOrdinaryGroup) {
  std::ifstream archivo(NV_ADDON_TEST_DATA "/crash-edificio-completo-sin-productos.json", std::ios::binary);
  std::ostringstream texto;
  texto << archivo.rdbuf();
  Value dicc = Value::makeDict();
  dicc.dict().set(Value::bytes("Norvane"), Value::bytes(texto.str()));
  host.ventana().set(tarvo::MemberId::DiccInformacionExtra, dicc);
  const std::vector<std::string> primera = arranca();
  std::vector<std::string> conjuntos;
  for (const std::string& l : primera)
    if (!l.starts_with(" ")) conjuntos.push_back(l);
  ASSERT_EQ(conjuntos, (std::vector<std::string>{"Envolvente", "Instalaciones", "muestra-rehabilitada"}))
      << testing::PrintToString(primera);
  const auto grupos = [&] {
    std::vector<std::string> r;
    for (const Value& grupo : host.ventana().get(tarvo::MemberId::ListadoConjuntosMMUsuario).items()) {
      const Value nombre = grupo.object().get("nombre");
      r.push_back(core::hostText(nombre) + (esGrupoEdificioCompleto(grupo) ? " de edificio completo" : ""));
    }
    return r;
  };
  devuelve();
  EXPECT_EQ(grupos(), (std::vector<std::string>{"Envolvente", "Instalaciones",
                                                "muestra-rehabilitada.tarvo de edificio completo"}));
  std::vector<std::string> segunda;
  ASSERT_NO_THROW(segunda = arranca());
  EXPECT_EQ(segunda, primera);

  ConjuntoComplemento* rehabilitada = nullptr;
  for (ConjuntoComplemento* c : estado->listadoConjuntosMM)
    if (core::hostText(c->value(model::ConjuntoMedidaMejora::nombre)) == "muestra-rehabilitada") rehabilitada = c;
  ASSERT_NE(rehabilitada, nullptr);
  rehabilitada->set(model::ConjuntoMedidaMejora::nombre, Value("Rehabilitada sin productos"));
  devuelve();
  EXPECT_EQ(grupos(), (std::vector<std::string>{"Envolvente", "Instalaciones", "Rehabilitada sin productos"}));
  std::vector<std::string> tercera;
  ASSERT_NO_THROW(tercera = arranca());
  conjuntos.clear();
  for (const std::string& l : tercera)
    if (!l.starts_with(" ")) conjuntos.push_back(l);
  EXPECT_EQ(conjuntos, (std::vector<std::string>{"Envolvente", "Instalaciones", "Rehabilitada sin productos"}));
}

// A rebuild that fails deletes the sets it made: a window measure lists the catalogue's frames, which
// are shared records of the catalogue, not the measure's children, and outlive it.
TEST(BorradoDeMedidas, TheCatalogueRecordsAMeasureListsOutliveIt) {
  modeltest::HostFalso host;
  tarvo::HostInstalado instalado(host);
  declareConjuntosComplemento();
  orm::Store::instance().clear();
  ConjuntoComplemento& c = nuevoConjunto("Ventanas", Value());
  auto marco = std::make_shared<ProductoMarco>();
  marco->nombre = "PVC 5 cámaras";
  MedidaFabricante& m = *orm::make<MedidaMejoraHuecoFabricante>();
  m.set(model::MedidaMejora::conjunto, &c);
  m.set(MedidaFabricante::listadoMarcos, Value::makeList({Value(marco.get())}));
  c.delete_();
  EXPECT_EQ(marco->nombre, "PVC 5 cámaras");
  EXPECT_EQ(orm::info<MedidaMejoraHuecoFabricante>().registry()->all()->size(), 0u);
  orm::Store::instance().clear();
}

}  // namespace
}  // namespace addon
