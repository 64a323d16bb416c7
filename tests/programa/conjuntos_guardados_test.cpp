// The certifier's sets around a saved project, in the window program's session: a set read back from
// a saved project is rated from its measures once they change; each saved project keeps its own
// sets' folder; a set whose file is away is kept as it was; a set's name never leaves its folder; a
// rename takes the file along; a set step 0 never rated is rated by the hand-back.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "addon/conjuntos_complemento.hpp"
#include "addon/devolucion.hpp"
#include "addon/edificio_rehabilitado.hpp"
#include "addon/fixeddata.hpp"
#include "addon/grupos_tarvo.hpp"
#include "addon/informacion_serializada.hpp"
#include "addon/medidas_fabricante.hpp"
#include "addon/proyecto_complemento.hpp"
#include "addon/registro_conjuntos.hpp"
#include "core/value.hpp"
#include "model/proyecto/tarvo.hpp"
#include "programa/programa.hpp"
#include "resultados/resultado_mm.hpp"
#include "support/carpeta_temporal.hpp"
#include "tarvo/grupo_medidas.hpp"
#include "tarvo/host.hpp"
#include "tarvo/standin/aplicacion.hpp"
#include "tarvo/standin/host_standin.hpp"
#include "tarvo/standin/muestra.hpp"
#include "ui/logica/panel_opaco.hpp"
#include "ui/logica/paso0.hpp"
#include "ui/logica/pasos_opacos.hpp"

namespace programa {
namespace {

namespace fs = std::filesystem;
using core::Value;
using model::MedidaMejora;

const fs::path kMuestra = fs::path(NV_DATA_DIR) / "muestra.tarvo";
const fs::path kScript = fs::path(NV_DATA_DIR) / "catalogo.sql";
const fs::path kUso5 = fs::path(NV_PROGRAMA_TEST_DATA) / "uso5";
constexpr const char* kConjunto = "Rehabilitación uso5";

std::string leer(const fs::path& archivo) {
  std::ifstream entrada(archivo, std::ios::binary);
  std::ostringstream s;
  s << entrada.rdbuf();
  return s.str();
}

class ConjuntosGuardadosTest : public testing::Test {
 protected:
  tarvo::standin::Host anfitrion;
  tarvo::HostInstalado conHost{anfitrion};
  modeltest::CarpetaTemporal carpeta;

  // A copy of a folder of the tests' data, writable.
  fs::path copia(const fs::path& origen, const std::string& nombre) {
    const fs::path destino = carpeta.ruta() / nombre;
    fs::copy(origen, destino, fs::copy_options::recursive);
    for (const auto& e : fs::recursive_directory_iterator(destino))
      fs::permissions(e.path(), fs::perms::owner_write, fs::perm_options::add);
    return destino;
  }
  // The sample house alone in a read-only folder of the program's data.
  fs::path muestra() {
    const fs::path datos = carpeta.ruta() / "datos";
    if (!fs::exists(datos / kMuestra.filename())) {
      fs::create_directories(datos);
      fs::copy_file(kMuestra, datos / kMuestra.filename());
      fs::copy_file(kMuestra.parent_path() / tarvo::kArchivoRehabilitadaMuestra,
                    datos / tarvo::kArchivoRehabilitadaMuestra);
    }
    return datos / kMuestra.filename();
  }
};

addon::ConjuntoComplemento* buscar(addon::EstadoComplemento& e, std::string_view nombre) {
  for (addon::ConjuntoComplemento* c : e.listadoConjuntosMM)
    if (c->value(model::ConjuntoMedidaMejora::nombre) == Value(std::string(nombre))) return c;
  return nullptr;
}

addon::MedidaFabricante& fabricante(MedidaMejora* m) { return dynamic_cast<addon::MedidaFabricante&>(*m); }

// The figures step 0's result panel shows of a set.
struct Cifras {
  std::optional<double> emisiones, ddaCal, ddaRef, ahorro, inversion;
  friend bool operator==(const Cifras&, const Cifras&) = default;
};
void PrintTo(const Cifras& c, std::ostream* os) {
  auto v = [](const std::optional<double>& d) { return d ? std::to_string(*d) : std::string("-"); };
  *os << "emisiones " << v(c.emisiones) << ", calefacción " << v(c.ddaCal) << ", refrigeración " << v(c.ddaRef)
      << ", ahorro " << v(c.ahorro) << ", inversión " << v(c.inversion);
}
Cifras cifras(const resultados::ResultadoMM& r) {
  return {r.emisiones, r.porcAhorroDdaCal.valor, r.porcAhorroDdaRef.valor, r.ahorroEconomicoAnualTeorico.valor,
          r.inversion.valor};
}

// The same set built in this session: a new set of the working project holding copies of `origen`'s
// measures (all of them the maker's), rated as step 0 rates it.
resultados::ResultadoMM gemelo(addon::EstadoComplemento& e, const addon::ConjuntoComplemento& origen,
                               const std::string& nombre) {
  addon::ConjuntoComplemento& g = addon::nuevoConjunto(nombre, Value());
  g.set(addon::ConjuntoComplemento::proyecto, e.proyectoAuxiliar);
  for (MedidaMejora* m : origen.medidasEnOrden()) {
    const addon::MedidaFabricante* f = addon::comoMedidaFabricante(m);
    if (!f) throw std::logic_error("the twin takes the maker's measures only");
    f->copia().set(MedidaMejora::conjunto, &g);
  }
  return ui::calificarPaso0(e, g);
}

// A maker's facade insulation (Panel LM 035 of `espesor` cm on every wall against the air) defined
// through the opaque step's logic in a new set of that name, rated as step 0 rates it and kept in the
// set list; `calificar` false leaves it unrated, as a set step 0 never rated.
addon::ConjuntoComplemento& definirFachada(addon::EstadoComplemento& e, const std::string& nombre, double espesor,
                                          bool calificar = true) {
  addon::ConjuntoComplemento& c = addon::nuevoConjunto(nombre, Value());
  c.set(addon::ConjuntoComplemento::proyecto, e.proyectoAuxiliar);
  e.conjunto = &c;
  addon::MedidaFabricante& m = e.soluciones.at(addon::TipoSolucion::Sate)->copia();
  m.set(MedidaMejora::nombre, Value("Fachada aislada por el exterior"));
  e.medidaSeleccionada = &m;
  ui::EstadoPanelOpaco panel;
  ui::cargarDatos(panel, m);
  addon::Producto* lm035 = nullptr;
  for (const auto& p : e.listadoProductos)
    if (p->nombre == "Panel LM 035") lm035 = p.get();
  if (!lm035) throw std::logic_error("the sample catalogue has no Panel LM 035");
  ui::cargarAislamientoSeleccionado(panel, m, lm035);
  ui::cargarEspesorAislamiento(panel, espesor);
  ui::completarMedidaOpaca(e, m, panel);
  ui::guardarMedidaOpaca(e, m,
                         addon::getListadoElementos(*e.proyectoAuxiliar, addon::TipoElemento::Muro,
                                                    addon::AlcanceAislamiento::PorExterior));
  if (calificar) ui::calificarPaso0(e, c);
  e.listadoConjuntosMM.push_back(&c);
  return c;
}

void otroEspesor(addon::EstadoComplemento& e, addon::ConjuntoComplemento& c, double espesor) {
  addon::MedidaFabricante& m = fabricante(c.medidasConjuntoAislamiento().front());
  e.conjunto = &c;
  e.medidaSeleccionada = &m;
  ui::EstadoPanelOpaco panel;
  ui::cargarDatos(panel, m);
  ui::cargarEspesorAislamiento(panel, espesor);
  ui::completarMedidaOpaca(e, m, panel);
  std::vector<orm::Model*> elementos;
  for (const Value& v : m.value(addon::MedidaFabricante::elementos).items())
    elementos.push_back(static_cast<orm::Model*>(v.record()));
  ui::guardarMedidaOpaca(e, m, elementos);
}

std::optional<double> espesorDe(const addon::ConjuntoComplemento& c) {
  return c.medidasConjuntoAislamiento().front()->get(MedidaMejora::nuevoEspesor);
}

fs::path archivoDe(const addon::ConjuntoComplemento& c) {
  return fs::path(core::toText(c.value(addon::ConjuntoComplemento::rutaEdificioRehabilitado)));
}

// The host group of that name the session's main window holds; null when it holds none.
Value grupoHost(SesionVentanas& s, const std::string& nombre) {
  for (const Value& g : s.sesion().ventana().get(tarvo::MemberId::ListadoConjuntosMMUsuario).items())
    if (core::hostText(g.object().get(tarvo::atributosGrupo::kNombre)) == nombre) return g;
  return Value();
}

std::vector<std::string> nombresGrupos(SesionVentanas& s) {
  std::vector<std::string> r;
  for (const Value& g : s.sesion().ventana().get(tarvo::MemberId::ListadoConjuntosMMUsuario).items())
    r.push_back(core::hostText(g.object().get(tarvo::atributosGrupo::kNombre)));
  return r;
}

const SesionVentanas::ElegirArchivo kNoPreguntes = [](const fs::path&) -> std::optional<fs::path> {
  throw std::logic_error("asked for a file");
};
// No other program writes the files of these tests.
const SesionVentanas::ConfirmarReemplazo kNadieMasEscribe = [](const fs::path& archivo) -> bool {
  throw std::logic_error("asked to replace " + archivo.string());
};

// The saved project of the certifier's road (facade at 12 cm and windows), reopened: untouched, the
// set keeps the host's rating of its file; each change (the openings measure deleted, then the
// insulation thinner) rates it from its measures as they now are, with the figures of the same set
// built in one session, and writes its renovated building anew. Saved and reopened, it comes back
// with those figures and that thickness, rated from the new file.
TEST_F(ConjuntosGuardadosTest, AReopenedSetsRatingFollowsItsMeasures) {
  const fs::path casa = copia(kUso5 / "casa-guardada", "casa-guardada") / "casa.tarvo";
  const std::string archivoAntes = leer(casa.parent_path() / "muestra" / (std::string(kConjunto) + ".tarvo"));
  Cifras diez;
  {
    SesionVentanas s({casa, Entrada::Complemento}, kScript);
    ASSERT_EQ(s.arrancar(), std::nullopt);
    addon::EstadoComplemento& e = s.sesion().estado();
    addon::ConjuntoComplemento* c = buscar(e, kConjunto);
    ASSERT_NE(c, nullptr);
    ASSERT_EQ(c->medidasConjuntoHuecos().size(), 1u);
    const Cifras antes = cifras(ui::calificarPaso0(e, *c));
    EXPECT_EQ(c->value(addon::ConjuntoComplemento::rutaEdificioRehabilitado), Value())
        << "an untouched set keeps its file";

    ui::eliminarMedidaPaso0(e, *c, *c->medidasConjuntoHuecos().front());
    const Cifras sinHuecos = cifras(ui::calificarPaso0(e, *c));
    c->calificarTrasEliminar(e);
    EXPECT_NE(sinHuecos.emisiones, antes.emisiones);
    EXPECT_EQ(sinHuecos, cifras(gemelo(e, *c, "Gemelo sin huecos")));

    otroEspesor(e, *c, 10.0);
    diez = cifras(ui::calificarPaso0(e, *c));
    EXPECT_NE(diez.emisiones, sinHuecos.emisiones);
    EXPECT_NE(diez.inversion, sinHuecos.inversion);
    EXPECT_EQ(diez, cifras(gemelo(e, *c, "Gemelo de 10 cm")));
    const fs::path nuevo = archivoDe(*c);
    EXPECT_EQ(nuevo.parent_path(), s.sesion().copia().parent_path() / "casa");
    EXPECT_NE(leer(nuevo), archivoAntes);

    ASSERT_TRUE(addon::exportarAInterfazTarvo(e, "Norvane").empty());
    EXPECT_EQ(s.guardar(kNoPreguntes, kNadieMasEscribe), casa);
  }
  // The new renovated building went into the project's own sets' folder; the old one is as it was.
  EXPECT_TRUE(fs::exists(casa.parent_path() / "casa" / (std::string(kConjunto) + ".tarvo")));
  EXPECT_EQ(leer(casa.parent_path() / "muestra" / (std::string(kConjunto) + ".tarvo")), archivoAntes);

  SesionVentanas s({casa, Entrada::Complemento}, kScript);
  ASSERT_EQ(s.arrancar(), std::nullopt);
  addon::ConjuntoComplemento* c = buscar(s.sesion().estado(), kConjunto);
  ASSERT_NE(c, nullptr) << "rebuilt: the host's rating of its file is the stored one";
  EXPECT_TRUE(c->medidasConjuntoHuecos().empty());
  EXPECT_EQ(espesorDe(*c), 10.0);
  EXPECT_EQ(cifras(ui::calificarPaso0(s.sesion().estado(), *c)), diez);
}

// Two projects saved from the sample into one folder, each with a set of the same name: each has its
// own sets' folder, named after its file, and after reopening each has its own set, rated from its
// own file.
TEST_F(ConjuntosGuardadosTest, TwoProjectsSavedSideBySideKeepTheirOwnSets) {
  const fs::path obras = carpeta.ruta() / "obras";
  fs::create_directories(obras);
  struct Proyecto {
    const char* archivo;
    double espesor;
    Cifras cifras;
  };
  std::vector<Proyecto> proyectos = {{"casa.tarvo", 12.0, {}}, {"casa2.tarvo", 6.0, {}}};
  for (Proyecto& p : proyectos) {
    SesionVentanas s({muestra(), Entrada::Complemento}, kScript, muestra().parent_path());
    ASSERT_EQ(s.arrancar(), std::nullopt);
    addon::EstadoComplemento& e = s.sesion().estado();
    addon::ConjuntoComplemento& c = definirFachada(e, kConjunto, p.espesor);
    p.cifras = cifras(ui::calificarPaso0(e, c));
    ASSERT_TRUE(addon::exportarAInterfazTarvo(e, "Norvane").empty());
    EXPECT_EQ(s.guardar([&](const fs::path&) { return std::optional<fs::path>(obras / p.archivo); }, kNadieMasEscribe),
              obras / p.archivo);
  }
  EXPECT_NE(proyectos[0].cifras, proyectos[1].cifras);
  const std::string f1 = leer(obras / "casa" / (std::string(kConjunto) + ".tarvo"));
  const std::string f2 = leer(obras / "casa2" / (std::string(kConjunto) + ".tarvo"));
  EXPECT_FALSE(f1.empty());
  EXPECT_NE(f1, f2);
  for (const Proyecto& p : proyectos) {
    SCOPED_TRACE(p.archivo);
    SesionVentanas s({obras / p.archivo, Entrada::Complemento}, kScript);
    ASSERT_EQ(s.arrancar(), std::nullopt);
    addon::ConjuntoComplemento* c = buscar(s.sesion().estado(), kConjunto);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(espesorDe(*c), p.espesor);
    EXPECT_EQ(cifras(ui::calificarPaso0(s.sesion().estado(), *c)), p.cifras);
    const Value g = grupoHost(s, std::string(kConjunto) + ".tarvo");
    ASSERT_TRUE(addon::esGrupoEdificioCompleto(g));
    EXPECT_EQ(fs::path(core::hostText(g.object().get(tarvo::atributosGrupo::kMejoras))).parent_path().filename(),
              fs::path(p.archivo).stem());
  }
}

// The sample without its renovated building beside it: the project opens, the user is told which
// file is missing, the set is not rebuilt, and the hand-back and the save keep its group, its cost
// row and its stored entry as they were. With the file back, the set is there again.
TEST_F(ConjuntosGuardadosTest, ASetWhoseFileIsMissingIsKeptAsItWas) {
  const fs::path solo = carpeta.ruta() / "solo";
  fs::create_directories(solo);
  fs::copy_file(kMuestra, solo / "muestra.tarvo");
  auto registro = [](SesionVentanas& s) {
    const Value extra = s.sesion().ventana().get(tarvo::MemberId::DiccInformacionExtra);
    for (const auto& [clave, texto] : extra.dict().items())
      if (core::hostText(clave) == "Norvane") return core::hostText(texto);
    return std::string();
  };
  auto filasDe = [](SesionVentanas& s, const std::string& grupo) {
    std::vector<Value> r;
    for (const Value& f : s.sesion().ventana().panel(tarvo::PanelId::CosteMedidas).cogerDatos().items())
      if (core::hostText(f.items()[1]) == grupo) r.push_back(f);
    return r;
  };
  const std::string grupo = tarvo::kArchivoRehabilitadaMuestra;
  std::string registroAntes;
  std::vector<Value> filasAntes;
  {
    SesionVentanas s({solo / "muestra.tarvo", Entrada::Complemento}, kScript);
    const std::optional<std::string> aviso = s.arrancar();
    ASSERT_TRUE(aviso);
    EXPECT_NE(aviso->find("No se encuentra el archivo «C:\\Obras\\Muestra\\muestra-rehabilitada.tarvo» del conjunto "
                          "de medidas de mejora «muestra-rehabilitada»"),
              std::string::npos)
        << *aviso;
    EXPECT_EQ(buscar(s.sesion().estado(), "muestra-rehabilitada"), nullptr);
    EXPECT_NE(buscar(s.sesion().estado(), "Envolvente"), nullptr);
    registroAntes = registro(s);
    filasAntes = filasDe(s, grupo);
    ASSERT_FALSE(filasAntes.empty());
    ASSERT_TRUE(addon::exportarAInterfazTarvo(s.sesion().estado(), "Norvane").empty());
    EXPECT_EQ(nombresGrupos(s), (std::vector<std::string>{"Envolvente", "Instalaciones", grupo}));
    EXPECT_EQ(filasDe(s, grupo), filasAntes);
    EXPECT_EQ(addon::leerInformacionSerializada(registro(s)).find("muestra-rehabilitada") != nullptr, true);
    EXPECT_EQ(s.guardar(kNoPreguntes, kNadieMasEscribe), solo / "muestra.tarvo");
  }
  {
    SesionVentanas s({solo / "muestra.tarvo", Entrada::Complemento}, kScript);
    ASSERT_TRUE(s.arrancar());
    EXPECT_EQ(nombresGrupos(s), (std::vector<std::string>{"Envolvente", "Instalaciones", grupo}));
    EXPECT_EQ(filasDe(s, grupo), filasAntes);
    EXPECT_EQ(*addon::leerInformacionSerializada(registro(s)).find("muestra-rehabilitada"),
              *addon::leerInformacionSerializada(registroAntes).find("muestra-rehabilitada"));
  }
  // The file back beside the project: the set is rebuilt again.
  fs::copy_file(kMuestra.parent_path() / grupo, solo / grupo);
  SesionVentanas s({solo / "muestra.tarvo", Entrada::Complemento}, kScript);
  EXPECT_EQ(s.arrancar(), std::nullopt);
  EXPECT_NE(buscar(s.sesion().estado(), "muestra-rehabilitada"), nullptr);
}

// Names that are paths, reserved names and control characters: the set's file is always in the sets'
// folder, never a file of anyone else's; a set named after another folder's project, or after the
// program's own working copy, leaves both as they were.
TEST_F(ConjuntosGuardadosTest, ASetsNameNeverLeavesTheSetsFolderNorReplacesAFile) {
  const fs::path casa = copia(kUso5 / "casa-guardada", "casa-guardada") / "casa.tarvo";
  const fs::path otra = carpeta.ruta() / "otra";
  fs::create_directories(otra);
  std::ofstream(otra / "obra.tarvo") << "otra obra";
  SesionVentanas s({casa, Entrada::Complemento}, kScript);
  ASSERT_EQ(s.arrancar(), std::nullopt);
  addon::EstadoComplemento& e = s.sesion().estado();
  const fs::path sets = addon::crearCarpetaConjuntos(*e.proyecto);
  std::ofstream(sets / "Ajena.tarvo") << "de otro";
  const std::string copiaAntes = leer(s.sesion().copia());
  const std::vector<std::string> nombres = {"Opción A/B", "../casa", (otra / "obra").string(), "..", "CON",
                                            "C:\\Obras\\x", std::string("a\nb"), "", "Ajena"};
  std::vector<fs::path> vistos;
  for (const std::string& nombre : nombres) {
    SCOPED_TRACE(nombre);
    addon::ConjuntoComplemento& c = addon::nuevoConjunto(nombre, Value());
    const fs::path archivo = addon::archivoParaConjunto(c, sets);
    EXPECT_EQ(archivo.parent_path(), sets);
    EXPECT_EQ(archivo.extension(), ".tarvo");
    EXPECT_FALSE(fs::exists(archivo)) << "a file of someone else's";
    EXPECT_EQ(std::count(vistos.begin(), vistos.end(), archivo), 0);
    vistos.push_back(archivo);
    c.delete_();
  }
  EXPECT_EQ(addon::archivoParaConjunto(addon::nuevoConjunto("Ajena", Value()), sets), sets / "Ajena (2).tarvo");
  // Rated for real: the file lands in the sets' folder, the other folder and the copy stay as they were.
  for (const std::string& nombre : {std::string("Opción A/B"), (otra / "obra").string(), std::string("../casa")}) {
    SCOPED_TRACE(nombre);
    addon::ConjuntoComplemento& c = definirFachada(e, nombre, 8.0);
    EXPECT_EQ(archivoDe(c).parent_path(), sets);
    EXPECT_TRUE(fs::is_regular_file(archivoDe(c)));
  }
  EXPECT_EQ(leer(otra / "obra.tarvo"), "otra obra");
  EXPECT_EQ(leer(sets / "Ajena.tarvo"), "de otro");
  EXPECT_EQ(leer(s.sesion().copia()), copiaAntes);
  EXPECT_TRUE(addon::exportarAInterfazTarvo(e, "Norvane").empty());
}

// A rename takes the set's file along, to a name made from the new name, and the hand-back names it
// there; a name whose file is someone else's takes the next free one.
TEST_F(ConjuntosGuardadosTest, ARenameTakesTheSetsFileAlong) {
  SesionVentanas s({muestra(), Entrada::Complemento}, kScript, muestra().parent_path());
  ASSERT_EQ(s.arrancar(), std::nullopt);
  addon::EstadoComplemento& e = s.sesion().estado();
  addon::ConjuntoComplemento& c = definirFachada(e, "Primera", 8.0);
  const fs::path sets = archivoDe(c).parent_path();
  ASSERT_EQ(archivoDe(c), sets / "Primera.tarvo");
  addon::renombrarConjunto(e, c, "Segunda/B");
  EXPECT_EQ(c.value(model::ConjuntoMedidaMejora::nombre), Value("Segunda/B"));
  EXPECT_EQ(archivoDe(c), sets / "Segunda_B.tarvo");
  EXPECT_TRUE(fs::exists(sets / "Segunda_B.tarvo"));
  EXPECT_FALSE(fs::exists(sets / "Primera.tarvo"));
  std::ofstream(sets / "Tercera.tarvo") << "de otro";
  addon::renombrarConjunto(e, c, "Tercera");
  EXPECT_EQ(archivoDe(c), sets / "Tercera (2).tarvo");
  EXPECT_EQ(leer(sets / "Tercera.tarvo"), "de otro");
  ASSERT_TRUE(addon::exportarAInterfazTarvo(e, "Norvane").empty());
  const Value g = grupoHost(s, "Tercera.tarvo");
  ASSERT_TRUE(g.isObject());
  EXPECT_EQ(core::hostText(g.object().get(tarvo::atributosGrupo::kMejoras)), (sets / "Tercera (2).tarvo").string());
}

// A set with the maker's products that step 0 never rated is rated by the hand-back as step 0 rates
// it: it goes to the host as a whole-building set on its own renovated building, rated, and its
// stored results are the host's rating of that file.
TEST_F(ConjuntosGuardadosTest, TheHandBackRatesASetStepZeroNeverRated) {
  SesionVentanas s({muestra(), Entrada::Complemento}, kScript, muestra().parent_path());
  ASSERT_EQ(s.arrancar(), std::nullopt);
  addon::EstadoComplemento& e = s.sesion().estado();
  addon::ConjuntoComplemento& c = definirFachada(e, "Sin calificar", 8.0, false);
  ASSERT_EQ(c.value(addon::ConjuntoComplemento::rutaEdificioRehabilitado), Value());
  ASSERT_TRUE(addon::exportarAInterfazTarvo(e, "Norvane").empty());
  const Value g = grupoHost(s, "Sin calificar.tarvo");
  ASSERT_TRUE(addon::esGrupoEdificioCompleto(g));
  const fs::path archivo(core::hostText(g.object().get(tarvo::atributosGrupo::kMejoras)));
  EXPECT_TRUE(fs::is_regular_file(archivo));
  EXPECT_TRUE(g.object().get(tarvo::atributosGrupo::kDatosNuevoEdificio).isObject());
  const addon::InformacionSerializada registro = addon::informacionSerializadaDe(e.listadoConjuntosMM);
  ASSERT_NE(registro.find("Sin calificar"), nullptr);
  EXPECT_EQ(registro.find("Sin calificar")->emisiones, c.resultadosConjunto().emisiones);
}

}  // namespace
}  // namespace programa
