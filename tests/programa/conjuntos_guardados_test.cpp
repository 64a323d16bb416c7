// The certifier's sets around a saved project, in the window program's session: a set read back from
// a saved project is rated from its measures once they change; each saved project keeps its own
// sets' folder; a set whose file is away is kept as it was; a set's name never leaves its folder; a
// rename takes the file along; a long name is cut to a file name every write can make; a stored
// value the steps refuse is a reading problem; a set step 0 never rated is rated by the hand-back;
// sets whose names hold dots come back through the main program's save; a whole-building set changed
// in step 0 keeps its installations; every close of the add-on hands back every change since the
// last hand-back, deletions and renames among them; a set the user did not change goes back as the
// host holds it; each set has one investment and one value increase in the add-on and in the host; a
// service life that gives no year to analyse gives no economic figure anywhere, and says why.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <set>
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
#include "addon/utilidades.hpp"
#include "core/archivo_conjunto.hpp"
#include "core/diagnostics.hpp"
#include "core/encoding.hpp"
#include "core/errors.hpp"
#include "core/escritura.hpp"
#include "core/numtext.hpp"
#include "core/pickle.hpp"
#include "core/value.hpp"
#include "core/winpath.hpp"
#include "model/envolvente/cerramiento.hpp"
#include "model/envolvente/huecos.hpp"
#include "model/proyecto/proyecto.hpp"
#include "model/proyecto/tarvo.hpp"
#include "programa/programa.hpp"
#include "report/pdf_leido.hpp"
#include "resultados/conjuntos.hpp"
#include "resultados/resultado_mm.hpp"
#include "resultados/texto.hpp"
#include "support/carpeta_temporal.hpp"
#include "support/diferencias_proyecto.hpp"
#include "support/muestra_editada.hpp"
#include "support/orden.hpp"
#include "tarvo/grupo_medidas.hpp"
#include "tarvo/host.hpp"
#include "tarvo/standin/aplicacion.hpp"
#include "tarvo/standin/host_standin.hpp"
#include "tarvo/standin/muestra.hpp"
#include "ui/logica/huecos.hpp"
#include "ui/logica/informe_pdf.hpp"
#include "ui/logica/panel_opaco.hpp"
#include "ui/logica/paso0.hpp"
#include "ui/logica/pasos_opacos.hpp"
#include "ui/logica/renombrar.hpp"
#include "ui/logica/resultado.hpp"

namespace programa {
namespace {

namespace fs = std::filesystem;
using core::Value;
using model::MedidaMejora;

const fs::path kMuestra = fs::path(NV_DATA_DIR) / "muestra.tarvo";
const fs::path kScript = fs::path(NV_DATA_DIR) / "catalogo.sql";
const fs::path kUso5 = fs::path(NV_PROGRAMA_TEST_DATA) / "uso5";
constexpr const char* kConjunto = "Rehabilitación uso5";
// What the start-up says of the road's saved project: its «muestra-rehabilitada» entry lists a
// thermal-bridge measure its renovated building was never given, so that set is rated again from its
// measures on the project (the road's own set is not concerned).
const std::string kAvisoCasaGuardada =
    "El edificio rehabilitado del conjunto «muestra-rehabilitada» no es el proyecto con sus medidas: el registro "
    "guardado tiene la medida «Frentes de forjado», que el edificio rehabilitado no lleva: «Frentes de forjado» tiene "
    "su transmitancia lineal 0.85 en el edificio rehabilitado y la medida le da 0.3. El conjunto se califica de nuevo "
    "con sus medidas sobre el proyecto, y así se devuelve a Tarvo al cerrar el complemento; hasta entonces Tarvo lo "
    "tiene como estaba, y así lo guarda si se guarda el proyecto.";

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

// The saved road's set (facade and windows) in a session started on its project; null when the
// start-up fails or does not rebuild it with its one openings measure.
addon::ConjuntoComplemento* conjuntoDelRecorrido(SesionVentanas& s) {
  if (s.arrancar() != kAvisoCasaGuardada) return nullptr;
  addon::ConjuntoComplemento* c = buscar(s.sesion().estado(), kConjunto);
  return c && c->medidasConjuntoHuecos().size() == 1 ? c : nullptr;
}

// The names of the rows of host installation arrays, list by list.
std::vector<std::vector<std::string>> nombresInstalaciones(const Value& arrays) {
  std::vector<std::vector<std::string>> r;
  for (const Value& lista : arrays.items()) {
    r.emplace_back();
    for (const Value& fila : lista.items()) r.back().push_back(core::hostText(fila.items()[0]));
  }
  return r;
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
void anadirFachada(addon::EstadoComplemento& e, addon::ConjuntoComplemento& c, double espesor);

addon::ConjuntoComplemento& definirFachada(addon::EstadoComplemento& e, const std::string& nombre, double espesor,
                                          bool calificar = true) {
  addon::ConjuntoComplemento& c = addon::nuevoConjunto(nombre, Value());
  c.set(addon::ConjuntoComplemento::proyecto, e.proyectoAuxiliar);
  anadirFachada(e, c, espesor);
  if (calificar) ui::calificarPaso0(e, c);
  e.listadoConjuntosMM.push_back(&c);
  return c;
}

// The same facade insulation added to `c` through "Añadir medida", Muros, SATE, Panel LM 035 of
// `espesor` cm: on the walls the step offers a new measure.
void anadirFachada(addon::EstadoComplemento& e, addon::ConjuntoComplemento& c, double espesor) {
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

// The openings measure of the set through the openings step's logic, as its Continue leaves it: one
// glass, frame and airtightness class for every orientation, on the set's own measure or, when it
// holds none, on a new one. What the step says as it goes (the openings the measure leaves).
std::string ventanas(addon::EstadoComplemento& e, addon::ConjuntoComplemento& c, std::string_view vidrio,
                     std::string_view marco, const std::string& estanqueidad) {
  const std::vector<MedidaMejora*> propias = c.medidasConjuntoHuecos();
  addon::MedidaFabricante& m = propias.empty() ? e.solucionesHuecos.at(addon::TipoSolucion::VidrioYMarco)->copia()
                                               : fabricante(propias.front());
  e.conjunto = &c;
  e.medidaSeleccionada = &m;
  const auto delNombre = [](const auto& lista, std::string_view nombre) {
    for (const auto& p : lista)
      if (p->nombre == nombre) return p.get();
    throw std::logic_error("the sample catalogue has no " + std::string(nombre));
  };
  const ui::ContinuarHuecos r = ui::continuarHuecos(
      m, c, {.todas = true, .filaTodas = {delNombre(e.listadoVidrios, vidrio), delNombre(e.listadoMarcos, marco),
                                          estanqueidad, false}});
  if (r.fin != ui::FinContinuarHuecos::Guardada) throw std::logic_error("the openings step refused: " + r.aviso);
  return r.aviso;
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

// The rows of the host's cost table of the session whose set column is `grupo`.
std::vector<Value> filasDe(SesionVentanas& s, const std::string& grupo) {
  std::vector<Value> r;
  for (const Value& f : s.sesion().ventana().panel(tarvo::PanelId::CosteMedidas).cogerDatos().items())
    if (core::hostText(f.items()[1]) == grupo) r.push_back(f);
  return r;
}

// The stored record the session's host holds under the maker word; empty when it holds none.
std::string registro(SesionVentanas& s) {
  const Value extra = s.sesion().ventana().get(tarvo::MemberId::DiccInformacionExtra);
  for (const auto& [clave, texto] : extra.dict().items())
    if (core::hostText(clave) == "Norvane") return core::hostText(texto);
  return std::string();
}

// The host's stored record under the maker word replaced by `texto`, held as the host held it.
void ponRegistro(SesionVentanas& s, const std::string& texto) {
  const Value extra = s.sesion().ventana().get(tarvo::MemberId::DiccInformacionExtra);
  Value nuevo = Value::makeDict();
  for (const auto& [clave, valor] : extra.dict().items())
    nuevo.dict().set(clave, core::hostText(clave) != "Norvane" ? valor
                            : valor.isBytes()                  ? Value::bytes(texto)
                                                               : Value(texto));
  s.sesion().ventana().set(tarvo::MemberId::DiccInformacionExtra, nuevo);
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
    addon::ConjuntoComplemento* c = conjuntoDelRecorrido(s);
    ASSERT_NE(c, nullptr);
    addon::EstadoComplemento& e = s.sesion().estado();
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

// The saved road's set (facade at 12 cm, windows of solar-control glass), reopened, and one of its two
// measures changed: the set is rated with both, the one left untouched too, with the figures of the
// same set built in one session from the sample; saved and reopened, it keeps them.
TEST_F(ConjuntosGuardadosTest, AReopenedSetRatesTheMeasureLeftUntouchedToo) {
  struct Caso {
    const char* nombre;
    double espesor;
    const char* vidrio;
    const char* estanqueidad;
  };
  const Caso casos[] = {
      {"the insulation thinner, the windows kept", 10.0, "Control solar", "Clase 4"},
      {"other windows, the insulation kept", 12.0, "Doble bajo emisivo", "Clase 3"},
  };
  const fs::path guardada = copia(kUso5 / "casa-guardada", "casa-guardada");
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    const fs::path casa = copia(guardada, std::string("obra-") + std::to_string(&caso - casos)) / "casa.tarvo";
    Cifras cambiado;
    {
      SesionVentanas s({casa, Entrada::Complemento}, kScript);
      addon::ConjuntoComplemento* c = conjuntoDelRecorrido(s);
      ASSERT_NE(c, nullptr);
      addon::EstadoComplemento& e = s.sesion().estado();
      const bool fachadaIntacta = caso.espesor == espesorDe(*c);
      if (!fachadaIntacta)
        otroEspesor(e, *c, caso.espesor);
      else ventanas(e, *c, caso.vidrio, "PVC 5 cámaras", caso.estanqueidad);
      cambiado = cifras(ui::calificarPaso0(e, *c));

      addon::ConjuntoComplemento& gemelo = definirFachada(e, "Gemelo", caso.espesor, false);
      ventanas(e, gemelo, caso.vidrio, "PVC 5 cámaras", caso.estanqueidad);
      // The measure left untouched keeps the cost its stored record holds (the road saved it when a
      // facade measure priced the party wall and a windows one the doors); the twin's takes it.
      (fachadaIntacta ? gemelo.medidasConjuntoAislamiento() : gemelo.medidasConjuntoHuecos())
          .front()
          ->set(MedidaMejora::inversion, (fachadaIntacta ? c->medidasConjuntoAislamiento() : c->medidasConjuntoHuecos())
                                             .front()
                                             ->value(MedidaMejora::inversion));
      EXPECT_EQ(cambiado, cifras(ui::calificarPaso0(e, gemelo)));
      addon::ConjuntoComplemento& soloFachada = definirFachada(e, "Solo la fachada", caso.espesor);
      EXPECT_NE(cambiado.ahorro, cifras(ui::calificarPaso0(e, soloFachada)).ahorro) << "the windows left out";

      ASSERT_TRUE(addon::exportarAInterfazTarvo(e, "Norvane").empty());
      EXPECT_EQ(s.guardar(kNoPreguntes, kNadieMasEscribe), casa);
    }
    SesionVentanas s({casa, Entrada::Complemento}, kScript);
    ASSERT_EQ(s.arrancar(), std::nullopt);
    addon::ConjuntoComplemento* c = buscar(s.sesion().estado(), kConjunto);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->medidasConjuntoHuecos().size(), 1u);
    EXPECT_EQ(cifras(ui::calificarPaso0(s.sesion().estado(), *c)), cambiado);
  }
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
  const std::string grupo = tarvo::kArchivoRehabilitadaMuestra;
  std::string registroAntes;
  std::vector<Value> filasAntes;
  {
    SesionVentanas s({solo / "muestra.tarvo", Entrada::Complemento}, kScript);
    const std::optional<std::string> aviso = s.arrancar();
    ASSERT_TRUE(aviso);
    EXPECT_NE(aviso->find("No se encuentra el archivo «" + (solo / "muestra" / grupo).string() +
                          "» del conjunto de medidas de mejora «muestra-rehabilitada»"),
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

// The host's premium set renamed in step 0 and handed back, twice: its group and its cost rows take
// the new name (the rows as they were but for their set column) and the stored record holds it
// premium; saved and reopened, it is the premium set again under its new name, with its figures and
// its costs, and no set of the old name comes back.
TEST_F(ConjuntosGuardadosTest, ARenamedPremiumSetComesBackPremiumUnderItsNewNameWithItsCosts) {
  const fs::path casa = copia(kUso5 / "casa-guardada", "casa-guardada") / "casa.tarvo";
  const std::string nuevo = "Envolvente B";
  // The rows as the host gave them under the old name, with the set column renamed.
  std::vector<std::string> filasRenombradas;
  const auto textos = [](const std::vector<Value>& filas) {
    std::vector<std::string> r;
    for (const Value& f : filas) {
      std::string t;
      for (const Value& celda : f.items())
        t += (celda.isText() || celda.isBytes() ? core::hostText(celda) : core::toText(celda)) + "|";
      r.push_back(t);
    }
    return r;
  };
  Cifras antes;
  std::vector<std::string> gruposEsperados;
  {
    SesionVentanas s({casa, Entrada::Complemento}, kScript);
    ASSERT_EQ(s.arrancar(), kAvisoCasaGuardada);
    addon::EstadoComplemento& e = s.sesion().estado();
    addon::ConjuntoComplemento* c = buscar(e, "Envolvente");
    ASSERT_NE(c, nullptr);
    ASSERT_TRUE(c->premium());
    const std::vector<Value> filas = filasDe(s, "Envolvente");
    ASSERT_EQ(filas.size(), 4u);
    for (const Value& f : filas) {
      Value copia = Value::makeList(f.items());
      copia.list()[1] = Value(nuevo);
      filasRenombradas.push_back(textos({copia}).front());
    }
    antes = cifras(ui::calificarPaso0(e, *c));
    gruposEsperados = nombresGrupos(s);
    std::replace(gruposEsperados.begin(), gruposEsperados.end(), std::string("Envolvente"), nuevo);
    addon::renombrarConjunto(e, *c, nuevo);
    EXPECT_EQ(cifras(ui::calificarPaso0(e, *c)), antes);
    // Two closes: the second hands back what the first left.
    for (int cierre = 0; cierre < 2; ++cierre) {
      SCOPED_TRACE(cierre);
      ASSERT_TRUE(addon::exportarAInterfazTarvo(e, "Norvane").empty());
      EXPECT_EQ(nombresGrupos(s), gruposEsperados);
      EXPECT_TRUE(filasDe(s, "Envolvente").empty());
      EXPECT_EQ(textos(filasDe(s, nuevo)), filasRenombradas);
      const addon::InformacionSerializada r = addon::leerInformacionSerializada(registro(s));
      EXPECT_EQ(r.find("Envolvente"), nullptr);
      ASSERT_NE(r.find(nuevo), nullptr);
      EXPECT_TRUE(r.find(nuevo)->esPremium);
    }
    EXPECT_EQ(s.guardar(kNoPreguntes, kNadieMasEscribe), casa);
  }
  SesionVentanas s({casa, Entrada::Complemento}, kScript);
  ASSERT_EQ(s.arrancar(), std::nullopt);
  addon::EstadoComplemento& e = s.sesion().estado();
  EXPECT_EQ(buscar(e, "Envolvente"), nullptr);
  addon::ConjuntoComplemento* c = buscar(e, nuevo);
  ASSERT_NE(c, nullptr);
  EXPECT_TRUE(c->premium());
  EXPECT_EQ(nombresGrupos(s), gruposEsperados);
  EXPECT_EQ(textos(filasDe(s, nuevo)), filasRenombradas);
  EXPECT_EQ(cifras(ui::calificarPaso0(e, *c)), antes);
}

// A set the start-up keeps as the host gave it (its file away; a stored entry the steps refuse) keeps
// its name: a new set and a rename of a listed one are refused it, by the set name and by its group's,
// in that opening and after a hand-back, a save and a reopening, and its group stays the one of that
// name.
TEST_F(ConjuntosGuardadosTest, AKeptSetsNameIsRefusedToANewSetAndToARename) {
  struct Caso {
    const char* nombre;
    std::string conservado;
    std::function<fs::path()> proyecto;
  };
  const Caso casos[] = {
      {"its file away", "muestra-rehabilitada",
       [&] {
         const fs::path solo = carpeta.ruta() / "solo";
         fs::create_directories(solo);
         fs::copy_file(kMuestra, solo / "muestra.tarvo");
         return solo / "muestra.tarvo";
       }},
      {"a stored entry the steps refuse", kConjunto,
       [&] {
         const fs::path casa = copia(kUso5 / "casa-guardada", "conservado") / "casa.tarvo";
         fs::copy_file(fs::path(NV_PROGRAMA_TEST_DATA) / "uso6" / "espesor-negativo" / "casa.tarvo", casa,
                       fs::copy_options::overwrite_existing);
         return casa;
       }},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    const fs::path archivo = c.proyecto();
    const std::string grupo = c.conservado + ".tarvo";
    for (int apertura = 0; apertura < 2; ++apertura) {
      SCOPED_TRACE(apertura);
      SesionVentanas s({archivo, Entrada::Complemento}, kScript);
      ASSERT_TRUE(s.arrancar()) << "the notice names the kept set";
      addon::EstadoComplemento& e = s.sesion().estado();
      ASSERT_EQ(buscar(e, c.conservado), nullptr);
      addon::ConjuntoComplemento* envolvente = buscar(e, "Envolvente");
      ASSERT_NE(envolvente, nullptr);
      const std::vector<const model::ConjuntoMedidaMejora*> listado(e.listadoConjuntosMM.begin(),
                                                                    e.listadoConjuntosMM.end());
      const std::vector<std::string> conservados = addon::nombresConjuntosConservados(e);
      for (const std::string& nombre : {c.conservado, grupo}) {
        SCOPED_TRACE(nombre);
        EXPECT_EQ(ui::decidirNombreNuevo(nombre, listado, conservados), ui::DecisionNombre::Duplicado);
        EXPECT_EQ(ui::decidirNombre(nombre, listado, conservados, *envolvente), ui::DecisionNombre::Duplicado);
      }
      EXPECT_EQ(ui::decidirNombreNuevo(c.conservado + " 2", listado, conservados), ui::DecisionNombre::Renombrar);
      ASSERT_TRUE(addon::exportarAInterfazTarvo(e, "Norvane").empty());
      const std::vector<std::string> grupos = nombresGrupos(s);
      EXPECT_EQ(std::count(grupos.begin(), grupos.end(), grupo), 1);
      EXPECT_EQ(s.guardar(kNoPreguntes, kNadieMasEscribe), archivo);
    }
  }
}

// Saved as a project alone in another folder, the project names each set's file where it looks for
// it, its own sets' folder there, never the folder it was saved from, where the file still is.
TEST_F(ConjuntosGuardadosTest, AProjectCopiedAloneNamesItsSetsFilesInItsOwnSetsFolder) {
  const fs::path primera = copia(kUso5 / "casa-guardada", "primera") / "casa.tarvo";
  {
    SesionVentanas s({primera, Entrada::Complemento}, kScript);
    ASSERT_EQ(s.arrancar(), kAvisoCasaGuardada);
    ASSERT_EQ(s.guardar(kNoPreguntes, kNadieMasEscribe), primera);
  }
  const fs::path sola = carpeta.ruta() / "sola" / "casa.tarvo";
  fs::create_directories(sola.parent_path());
  fs::copy_file(primera, sola);
  SesionVentanas s({sola, Entrada::Complemento}, kScript);
  const std::optional<std::string> aviso = s.arrancar();
  ASSERT_TRUE(aviso);
  for (const std::string conjunto : {kConjunto, "muestra-rehabilitada"}) {
    SCOPED_TRACE(conjunto);
    ASSERT_TRUE(fs::is_regular_file(primera.parent_path() / "casa" / (conjunto + ".tarvo")));
    EXPECT_NE(aviso->find("No se encuentra el archivo «" + (sola.parent_path() / "casa" / (conjunto + ".tarvo")).string() +
                          "» del conjunto de medidas de mejora «" + conjunto + "»"),
              std::string::npos)
        << *aviso;
  }
  EXPECT_EQ(aviso->find(primera.parent_path().string()), std::string::npos) << *aviso;
}

// The user keeps a file of a set's name in the project's sets' folder (another building of theirs,
// no set's): the save writes the set's renovated building under the next free name and leaves the
// user's file as it was, and later saves write the set's file there again, never a third name.
TEST_F(ConjuntosGuardadosTest, ASaveLeavesAUsersFileOfASetsNameAndTakesAFreeName) {
  const fs::path casa = carpeta.ruta() / "usuario" / "casa.tarvo";
  fs::create_directories(casa.parent_path() / "casa");
  fs::copy_file(kMuestra, casa);
  fs::copy_file(kMuestra.parent_path() / tarvo::kArchivoRehabilitadaMuestra,
                casa.parent_path() / tarvo::kArchivoRehabilitadaMuestra);
  const fs::path delUsuario = casa.parent_path() / "casa" / "Nuevo.tarvo";
  fs::copy_file(kMuestra.parent_path() / "terciario.tarvo", delUsuario);
  const std::string suyo = leer(delUsuario);
  const fs::path libre = casa.parent_path() / "casa" / "Nuevo (2).tarvo";
  // The path the saved project's group of the set names.
  const auto guardadaEn = [&] {
    for (const Value& g : arraysDelArchivo(casa).listadoConjuntosMMUsuario.items())
      if (tarvo::nombreDelGrupo(g) == "Nuevo.tarvo")
        return fs::path(core::hostText(g.object().get(tarvo::atributosGrupo::kMejoras)));
    return fs::path();
  };
  std::string primero;
  for (const double espesor : {6.0, 8.0}) {
    SCOPED_TRACE(espesor);
    {
      SesionVentanas s({casa, Entrada::Complemento}, kScript);
      ASSERT_EQ(s.arrancar(), std::nullopt);
      addon::EstadoComplemento& e = s.sesion().estado();
      if (addon::ConjuntoComplemento* c = buscar(e, "Nuevo")) {
        otroEspesor(e, *c, espesor);
        ui::calificarPaso0(e, *c);
      } else {
        definirFachada(e, "Nuevo", espesor);
      }
      ASSERT_TRUE(addon::exportarAInterfazTarvo(e, "Norvane").empty());
      ASSERT_EQ(s.guardar(kNoPreguntes, kNadieMasEscribe), casa);
    }
    EXPECT_TRUE(leer(delUsuario) == suyo) << "the user's file was written over";
    ASSERT_TRUE(fs::is_regular_file(libre));
    EXPECT_FALSE(fs::exists(casa.parent_path() / "casa" / "Nuevo (3).tarvo"));
    if (primero.empty())
      primero = leer(libre);
    else
      EXPECT_FALSE(leer(libre) == primero) << "the second save did not write the set's own file";
    SesionVentanas s({casa, Entrada::Complemento}, kScript);
    ASSERT_EQ(s.arrancar(), std::nullopt);
    EXPECT_EQ(guardadaEn(), libre);
    const addon::ConjuntoComplemento* c = buscar(s.sesion().estado(), "Nuevo");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(espesorDe(*c), espesor);
  }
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
  ASSERT_EQ(s.arrancar(), kAvisoCasaGuardada);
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
    const fs::path archivo = addon::archivoParaConjunto(c, sets, addon::archivosConservados(e));
    EXPECT_EQ(archivo.parent_path(), sets);
    EXPECT_EQ(archivo.extension(), ".tarvo");
    EXPECT_FALSE(fs::exists(archivo)) << "a file of someone else's";
    EXPECT_EQ(std::count(vistos.begin(), vistos.end(), archivo), 0);
    vistos.push_back(archivo);
    c.delete_();
  }
  EXPECT_EQ(addon::archivoParaConjunto(addon::nuevoConjunto("Ajena", Value()), sets, addon::archivosConservados(e)),
            sets / "Ajena (2).tarvo");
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

// A name of so many bytes: `unidad` repeated, then "x" to fill what a whole one no longer fits.
std::string nombreDeBytes(std::size_t bytes, const std::string& unidad) {
  std::string r;
  while (r.size() + unidad.size() <= bytes) r += unidad;
  r.append(bytes - r.size(), 'x');
  return r;
}

// Long names, of one-byte and two-byte characters: each set is rated from a renovated building whose
// file name is cut so that the write's temporary file beside it fits a name's 255 bytes too, at a
// whole character, with the figures of the same measure in a set of a short name; names alike up to
// the cut take distinct files, and so does a rename to one; the hand-back gives the host each file,
// which it reads and rates; saved and reopened, every set is back with its figures.
TEST_F(ConjuntosGuardadosTest, ALongNameIsRatedHandedBackAndSavedWithAFileNameTheWriteCanMake) {
  const std::vector<std::string> unidades = {"Rehabilitacion integral de la vivienda ", "ñ"};
  std::vector<std::string> nombres;
  for (const std::string& unidad : unidades)
    for (std::size_t bytes : {200u, 243u, 255u, 300u}) nombres.push_back(nombreDeBytes(bytes, unidad));
  const std::string renombre = nombreDeBytes(300, "ü");
  const fs::path obra = carpeta.ruta() / "obras" / "casa.tarvo";
  fs::create_directories(obra.parent_path());
  std::vector<Cifras> esperadas;
  {
    SesionVentanas s({muestra(), Entrada::Complemento}, kScript, muestra().parent_path());
    ASSERT_EQ(s.arrancar(), std::nullopt);
    addon::EstadoComplemento& e = s.sesion().estado();
    const Cifras corto = cifras(resultados::resultadoMM(definirFachada(e, "Corto", 6.0), e.proyectoAuxiliar));
    std::vector<fs::path> archivos;
    for (const std::string& nombre : nombres) {
      SCOPED_TRACE(std::to_string(nombre.size()) + " bytes: " + nombre.substr(0, 12));
      addon::ConjuntoComplemento& c = definirFachada(e, nombre, 6.0);
      EXPECT_EQ(cifras(resultados::resultadoMM(c, e.proyectoAuxiliar)), corto);
      const fs::path archivo = archivoDe(c);
      const std::string n = archivo.filename().string();
      EXPECT_TRUE(fs::is_regular_file(archivo));
      EXPECT_LE(n.size(), core::kLargoMaximoNombreEscrito);
      EXPECT_TRUE(core::isValidUtf8(n));
      EXPECT_TRUE(n.ends_with(".tarvo"));
      if (nombre.size() + 6 <= core::kLargoMaximoNombreEscrito) {
        EXPECT_EQ(n, nombre + ".tarvo");
      }
      EXPECT_EQ(std::count(archivos.begin(), archivos.end(), archivo), 0) << n;
      archivos.push_back(archivo);
    }
    addon::renombrarConjunto(e, *buscar(e, "Corto"), renombre);
    EXPECT_LE(archivoDe(*buscar(e, renombre)).filename().string().size(), core::kLargoMaximoNombreEscrito);
    EXPECT_TRUE(fs::is_regular_file(archivoDe(*buscar(e, renombre))));
    nombres.push_back(renombre);
    // Nothing of a write is left beside the files.
    for (const auto& f : fs::directory_iterator(archivos.front().parent_path()))
      EXPECT_FALSE(core::esTemporalDeEscritura(f.path().filename().string())) << f.path();

    ASSERT_TRUE(addon::exportarAInterfazTarvo(e, "Norvane").empty());
    for (const std::string& nombre : nombres) {
      SCOPED_TRACE(std::to_string(nombre.size()) + " bytes: " + nombre.substr(0, 12));
      const Value g = grupoHost(s, nombre + ".tarvo");
      ASSERT_TRUE(addon::esGrupoEdificioCompleto(g));
      EXPECT_EQ(fs::path(core::hostText(g.object().get(tarvo::atributosGrupo::kMejoras))),
                archivoDe(*buscar(e, nombre)));
      EXPECT_TRUE(g.object().get(tarvo::atributosGrupo::kDatosNuevoEdificio).isObject()) << "the host rated its file";
      esperadas.push_back(cifras(resultados::resultadoMM(*buscar(e, nombre), e.proyectoAuxiliar)));
    }
    EXPECT_EQ(s.guardar([&](const fs::path&) { return std::optional<fs::path>(obra); }, kNadieMasEscribe), obra);
  }
  SesionVentanas s({obra, Entrada::Complemento}, kScript);
  ASSERT_EQ(s.arrancar(), std::nullopt);
  for (std::size_t i = 0; i < nombres.size(); ++i) {
    SCOPED_TRACE(std::to_string(nombres[i].size()) + " bytes: " + nombres[i].substr(0, 12));
    addon::ConjuntoComplemento* c = buscar(s.sesion().estado(), nombres[i]);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(espesorDe(*c), 6.0);
    EXPECT_EQ(cifras(resultados::resultadoMM(*c, s.sesion().estado().proyectoAuxiliar)), esperadas[i]);
  }
}

// A stored record damaged or edited by hand (the sample's saved project with its insulation's
// thickness -12.0, and the same record with each other value the steps refuse): the set is not
// rebuilt, and a reading problem names it and its measure; the rest of the project opens, and the
// set comes back at the hand-back as the project held it (its group on its file, its stored entry as
// read). A thickness and an airtightness the steps take rebuild it.
TEST_F(ConjuntosGuardadosTest, AStoredValueTheStepsRefuseIsAReadingProblemNamingTheSetAndItsMeasure) {
  const fs::path fixture = fs::path(NV_PROGRAMA_TEST_DATA) / "uso6" / "espesor-negativo";
  constexpr const char* kEspesor = R"("espesor":-12.0)";
  constexpr const char* kEstanqueidad = R"("estanqueidadTodas":"Clase 4")";
  struct Caso {
    const char* nombre;
    std::vector<std::pair<std::string, std::string>> cambios;  // texts of the record replaced
    std::string problema;  // what the reading problem says after the set's name; empty: rebuilt
  };
  const std::string espesor =
      "el espesor del aislamiento «Panel LM 035» de su medida «Fachada aislada por el exterior» ";
  // Panel LM 035 offers four thicknesses and takes none typed.
  const std::string numero = ", y debe ser uno de los espesores del producto en el catálogo: 6.0, 8.0, 10.0 o 12.0 (en cm)";
  const std::string estanqueidad =
      "» de «Todas» de su medida «Ventana nueva» no es ninguna de las clases de estanqueidad "
      "del catálogo";
  const Caso casos[] = {
      {"negativo", {}, espesor + "es -12.0" + numero},  // the fixture as it is
      {"cero", {{kEspesor, R"("espesor":0.0)"}}, espesor + "es 0.0" + numero},
      {"cero negativo", {{kEspesor, R"("espesor":-0.0)"}}, espesor + "es -0.0" + numero},
      {"texto nan", {{kEspesor, R"("espesor":"nan")"}}, espesor + "no es un número" + numero},
      {"texto inf", {{kEspesor, R"("espesor":"inf")"}}, espesor + "no es un número" + numero},
      // The host's own writer writes a thickness that is not finite so; JSON has no such number.
      {"NaN", {{kEspesor, R"("espesor":NaN)"}}, espesor + "no es un número" + numero},
      {"Infinity", {{kEspesor, R"("espesor":Infinity)"}}, espesor + "no es un número" + numero},
      {"sin espesor", {{"," + std::string(kEspesor), ""}}, espesor + "no es un número" + numero},
      // Finite and above 0, yet none the product offers: priced, it would be no finite number.
      {"enorme", {{kEspesor, R"("espesor":1e308)"}}, espesor + "es 1e+308" + numero},
      {"no ofrecido", {{kEspesor, R"("espesor":7.0)"}}, espesor + "es 7.0" + numero},
      {"estanqueidad vacía", {{kEspesor, R"("espesor":12.0)"}, {kEstanqueidad, R"("estanqueidadTodas":"")"}},
       "la estanqueidad «" + estanqueidad},
      {"estanqueidad nula", {{kEspesor, R"("espesor":12.0)"}, {kEstanqueidad, R"("estanqueidadTodas":null)"}},
       "la estanqueidad «" + estanqueidad},
      {"clase de Python",
       {{kEspesor, R"("espesor":12.0)"}, {kEstanqueidad, R"("estanqueidadTodas":"{u'clase': 4}")"}},
       "la estanqueidad «{u'clase': 4}" + estanqueidad},
      {"objeto",
       {{kEspesor, R"("espesor":12.0)"}, {kEstanqueidad, R"("estanqueidadTodas":{"clase":4})"}},
       "la estanqueidad «{\"clase\":4}" + estanqueidad},
      {"número",
       {{kEspesor, R"("espesor":12.0)"}, {kEstanqueidad, R"("estanqueidadTodas":4)"}},
       "la estanqueidad «4" + estanqueidad},
      {"clase que no hay",
       {{kEspesor, R"("espesor":12.0)"}, {kEstanqueidad, R"("estanqueidadTodas":"Clase 9")"}},
       "la estanqueidad «Clase 9" + estanqueidad},
      {"bien", {{kEspesor, R"("espesor":12.0)"}}, ""},
      {"clase en catalán", {{kEspesor, R"("espesor":12.0)"}, {kEstanqueidad, R"("estanqueidadTodas":"Classe 4")"}}, ""},
  };
  int k = 0;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    // The damaged project beside the renovated buildings of the project it was made from.
    const fs::path casa = copia(kUso5 / "casa-guardada", "espesor-" + std::to_string(k++)) / "casa.tarvo";
    fs::copy_file(fixture / "casa.tarvo", casa, fs::copy_options::overwrite_existing);
    SesionVentanas s({casa, Entrada::Complemento}, kScript);
    std::string texto = registro(s);
    for (const auto& [de, por] : c.cambios) {
      const std::size_t en = texto.find(de);
      ASSERT_NE(en, std::string::npos) << de;
      texto.replace(en, de.size(), por);
    }
    ponRegistro(s, texto);
    std::vector<std::string> problemas;
    const core::DiagnosticHandler antes =
        core::setDiagnosticHandler([&](const std::string& linea) { problemas.push_back(linea); });
    const std::optional<std::string> aviso = s.arrancar();
    core::setDiagnosticHandler(antes);
    addon::EstadoComplemento& e = s.sesion().estado();
    EXPECT_NE(buscar(e, "muestra-rehabilitada"), nullptr);
    addon::ConjuntoComplemento* conjunto = buscar(e, kConjunto);
    const std::string del = std::string("El conjunto «") + kConjunto + "» no se reconstruye: en el registro guardado, ";
    // The window program's notice names it too: the set is not in the add-on's list.
    EXPECT_EQ(aviso, (c.problema.empty() ? std::string()
                                         : del + c.problema +
                                               ". El conjunto se conserva en el proyecto tal como está, pero no se "
                                               "puede calificar ni cambiar en el complemento.\n\n") +
                         kAvisoCasaGuardada);
    if (c.problema.empty()) {
      ASSERT_NE(conjunto, nullptr);
      EXPECT_EQ(espesorDe(*conjunto), 12.0);
      EXPECT_EQ(fabricante(conjunto->medidasConjuntoHuecos().front()).value(addon::MedidaFabricante::estanqueidadTodas),
                Value("Clase 4"));
      for (const std::string& p : problemas) EXPECT_EQ(p.find(kConjunto), std::string::npos) << p;
      continue;
    }
    EXPECT_EQ(conjunto, nullptr);
    EXPECT_EQ(std::count(problemas.begin(), problemas.end(), del + c.problema), 1) << testing::PrintToString(problemas);
    // Kept as the project held it: its group on its own file, and its entry as read.
    const Value antesDelGrupo = grupoHost(s, std::string(kConjunto) + ".tarvo");
    ASSERT_TRUE(addon::esGrupoEdificioCompleto(antesDelGrupo));
    ASSERT_TRUE(addon::exportarAInterfazTarvo(e, "Norvane").empty());
    const Value g = grupoHost(s, std::string(kConjunto) + ".tarvo");
    ASSERT_TRUE(addon::esGrupoEdificioCompleto(g));
    EXPECT_EQ(g.object().get(tarvo::atributosGrupo::kMejoras),
              antesDelGrupo.object().get(tarvo::atributosGrupo::kMejoras));
    const addon::InformacionSerializada devuelto = addon::leerInformacionSerializada(registro(s));
    const addon::InformacionSerializada leido = addon::leerInformacionSerializada(texto);
    ASSERT_NE(devuelto.find(kConjunto), nullptr);
    EXPECT_EQ(*devuelto.find(kConjunto), *leido.find(kConjunto));
  }
}

// What the tests of kept and untouched sets compare of a set after each step: its host group's name,
// texts and measures (a whole-building group's file by its name), its cost rows as the host file
// writes them, its stored entry's text and its renovated building's bytes.
struct Conservado {
  Value nombre, mejoras, textos;
  std::vector<std::string> filas;
  std::optional<std::string> entrada;
  std::optional<std::string> edificio;
  friend bool operator==(const Conservado&, const Conservado&) = default;
};
void PrintTo(const Conservado& c, std::ostream* os) {
  *os << "grupo " << testing::PrintToString(c.nombre) << " en " << testing::PrintToString(c.mejoras).substr(0, 80)
      << ", " << c.filas.size() << " filas:";
  for (const std::string& f : c.filas) *os << " " << testing::PrintToString(f);
  *os << ", entrada " << c.entrada.value_or("-").substr(0, 80) << ", edificio "
      << (c.edificio ? std::to_string(c.edificio->size()) + " bytes" : std::string("-"));
}

// The set `conjunto` (host group `grupo`) as the session's host holds it.
Conservado conservado(SesionVentanas& s, const std::string& conjunto, const std::string& grupo) {
  Conservado c;
  const Value g = grupoHost(s, grupo);
  if (g.isObject()) {
    const core::HostObject& o = g.object();
    c.nombre = o.get(tarvo::atributosGrupo::kNombre);
    c.textos = Value::makeList({o.has("caracteristicas") ? o.get("caracteristicas") : Value(),
                                o.has("otrosDatos") ? o.get("otrosDatos") : Value()});
    const Value mejoras = o.has(tarvo::atributosGrupo::kMejoras) ? o.get(tarvo::atributosGrupo::kMejoras) : Value();
    if (mejoras.isText() || mejoras.isBytes()) {
      // The folder is the session's working copy's, or the saved file's sets' folder.
      const fs::path archivo(core::hostText(mejoras));
      c.mejoras = Value(core::winpath::split(archivo.string()).second);
      if (fs::is_regular_file(archivo)) c.edificio = leer(archivo);
    } else if (!mejoras.isNull()) {
      c.mejoras = Value(core::pickle::dump(mejoras));
    }
  }
  for (const Value& f : s.sesion().ventana().panel(tarvo::PanelId::CosteMedidas).cogerDatos().items())
    if (core::hostText(f.items()[1]) == grupo) c.filas.push_back(core::pickle::dump(f));
  const addon::InformacionSerializada leido = addon::leerInformacionSerializada(registro(s));
  if (const std::string* texto = leido.enBruto(conjunto)) c.entrada = *texto;
  return c;
}

// Each way a set of a saved project is not rebuilt, made from the road's saved project at test time:
// the set is kept whole, through opening and closing the add-on, a new set defined and handed back,
// "Guardar", a reopening, the main program's start-up of the add-on and its save: its host group
// and file name, its cost rows, its stored entry's very text and its renovated building's bytes stay
// as they were, and the start-up notice names it with why; the rest of the project is rebuilt.
TEST_F(ConjuntosGuardadosTest, ASetTheStartUpDoesNotRebuildIsKeptWholeThroughEverySaveAndHandBack) {
  const std::string uso5 = R"("Rehabilitaci\\u00f3n uso5":)";  // the set's entry, as the host file holds it
  struct Cambio {
    std::string tras, de, por;  // `de` replaced by `por` at its first place after `tras`
  };
  struct Caso {
    const char* nombre;
    std::vector<Cambio> cambios;
    std::string conjunto;  // the set kept; its group is its name and ".tarvo"
    std::string motivo;    // what the notice says of it
    bool sinArchivo = false;
    bool nuevoEdificio = false;  // its renovated building replaced by one the host cannot rate
    bool sinGrupo = false;        // an entry of the record alone
    bool grupoDeMedidas = false;  // a plain or premium group, named as the set, with no file
    // What the notice says of it once saved, when not `motivo`: a save keeps no host rating.
    std::string motivoGuardado = "";
    const char* contenidoDelArchivo = nullptr;  // what its renovated building's file holds instead
  };
  const std::string rehab = kConjunto;
  // An insulation measure of the maker's in a stored entry, as the whole-building sets store it.
  const std::string aislamiento =
      R"({"medidasAislamiento":[{"tipoSolucion":"Sate","productoSeleccionado":{"nombre":"Panel LM 035",)"
      R"("conductividad":0.035,"espesor":8.0},"ID":1,"vidaUtil":40.0,"costeMedida":14500.0,)"
      R"("costeMantenimiento":0.0,"elementos":["Fachada Norte","Fachada Sur"]}]})";
  // The renovated building of «Rehabilitación uso5»'s group, given as rated without results: the
  // last attribute of the group, before it is built.
  const std::string grupoRehab = "p426\n";
  // A thermal-bridge measure record with a negative ψ for its first kind of bridge, as the host
  // file writes one: the host refuses to rate the group that holds it.
  std::string puenteNegativo = "(lS'Puentes'\naS'Mejora de Puentes T\\xe9rmicos'\na(lI01\naS'-0.5'\na";
  for (int i = 0; i < 16; ++i) puenteNegativo += "I00\na";
  puenteNegativo += "a";
  const Caso casos[] = {
      {"grupo no válido", {}, rehab, "Tarvo no puede calificar el edificio del conjunto: El edificio no se puede calificar:",
       false, true},
      {"vidrio fuera del catálogo", {{uso5, R"("U":1.0,"FS":0.35)", R"("U":1.05,"FS":0.35)"}}, rehab,
       "el vidrio «Control solar» de «Todas» de su medida «Ventana nueva» no es ninguno de los productos del catálogo"},
      {"solución desconocida", {{uso5, R"("tipoSolucion":"VidrioYMarco")", R"("tipoSolucion":"VidrioYMarcoNuevo")"}},
       rehab, "la solución «VidrioYMarcoNuevo»"},
      {"texto fuera del código de Tarvo", {{"", R"(T\\u00e9rmicos)", R"(T\\u15e9rmicos)"}}, "muestra-rehabilitada",
       "tiene caracteres que Tarvo no puede guardar"},
      {"espesor enorme", {{uso5, R"("espesor":12.0)", R"("espesor":1e308)"}}, rehab, "es 1e+308"},
      {"espesor negativo", {{uso5, R"("espesor":12.0)", R"("espesor":-12.0)"}}, rehab, "es -12.0"},
      {"coste no número", {{uso5, R"("costeMedida":21643.116)", R"("costeMedida":NaN)"}}, rehab,
       "la inversión de su medida «Fachada aislada por el exterior» no es un número"},
      {"coste negativo", {{uso5, R"("costeMedida":21643.116)", R"("costeMedida":-21643.116)"}}, rehab,
       "la inversión de su medida «Fachada aislada por el exterior» es -21643.116"},
      {"estanqueidad vacía", {{uso5, R"("estanqueidadTodas":"Clase 4")", R"("estanqueidadTodas":"")"}}, rehab,
       "la estanqueidad «» de «Todas»"},
      {"estanqueidad nula", {{uso5, R"("estanqueidadTodas":"Clase 4")", R"("estanqueidadTodas":null)"}}, rehab,
       "la estanqueidad «» de «Todas»"},
      {"archivo fuera", {}, rehab, "No se encuentra el archivo", true},
      {"entrada sin grupo",
       {{"", uso5, R"("Opci\\u00f3n 1.5":{"esPremium":false,"emisiones":1.0,"listadoMedidas":[]},)" + uso5}},
       "Opción 1.5", "no es de ningún conjunto de medidas de mejora de Tarvo", false, false, true},
      // A premium set takes none of the add-on's measures, a plain one none of the maker's: such an
      // entry was handed back without the measure.
      {"premium con una medida del fabricante",
       {{R"("Envolvente":{"esPremium":true)", R"("listadoMedidas":[])", R"("listadoMedidas":[)" + aislamiento + "]"}},
       "Envolvente",
       "es un conjunto premium de Tarvo, que Tarvo califica con sus propias medidas, y en el registro guardado tiene "
       "la medida «Fachada aislada por el exterior»",
       false, false, false, true},
      {"normal con una medida del fabricante",
       {{R"("Instalaciones":{"esPremium":false)", R"("listadoMedidas":[{)",
         R"("listadoMedidas":[)" + aislamiento.substr(0, aislamiento.size() - 1) + ","}},
       "Instalaciones", "con productos del fabricante, y en Tarvo es un conjunto de medidas sin ellos", false, false,
       false, true},
      // The group's first measure record named by a number: the host rates it, its import refuses it.
      {"normal con una medida que la importación rechaza",
       {{"S'Instalaciones'\np73\n", "(lp75\na", "(lp75\n(lp900\nI7\naS'Otra'\naaa"}}, "Instalaciones",
       "la medida 1 no da su nombre y su tipo", false, false, false, true},
      {"calificado sin resultados",
       {{grupoRehab, "sba.",
         "sS'datosNuevoEdificio'\n(iMedidasDeMejora.objetoGrupoMejoras\ngrupoMedidasMejora\n(dbsba."}},
       rehab, "Tarvo no da los resultados de la calificación de su edificio rehabilitado", true, false, false, false,
       "No se encuentra el archivo"},
      // What the host's own rating refuses: the user is told the host's reason, the file named where
      // the user keeps it.
      {"normal que Tarvo no califica",
       {{"S'Instalaciones'\np73\n", "(lp75\na", "(lp75\n" + puenteNegativo + "aa"}}, "Instalaciones",
       "Tarvo no puede calificarlo (El dato «Transmitancia térmica lineal de «Pilar integrado en fachada» (W/mK)» de "
       "la medida de mejora «Puentes» del grupo «Instalaciones» es «-0.5» y debe ser un número mayor o igual que 0). "
       "El conjunto se conserva",
       false, false, false, true},
      {"archivo del conjunto que no es un proyecto", {}, rehab, "Tarvo no puede calificarlo (El archivo «", false,
       false, false, false, "", "no es un proyecto"},
  };
  int k = 0;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    const fs::path carpetaCaso = copia(kUso5 / "casa-guardada", "conservado-" + std::to_string(k++));
    const fs::path casa = carpetaCaso / "casa.tarvo";
    {
      std::string texto = leer(casa);
      for (const Cambio& cambio : c.cambios) {
        const std::size_t tras = texto.find(cambio.tras);
        ASSERT_NE(tras, std::string::npos) << cambio.tras;
        const std::size_t en = texto.find(cambio.de, tras);
        ASSERT_NE(en, std::string::npos) << cambio.de;
        texto.replace(en, cambio.de.size(), cambio.por);
      }
      std::ofstream(casa, std::ios::binary | std::ios::trunc) << texto;
    }
    const fs::path archivoDelConjunto = carpetaCaso / "muestra" / (rehab + ".tarvo");
    if (c.sinArchivo) fs::remove(archivoDelConjunto);
    if (c.nuevoEdificio)
      fs::copy_file(fs::path(NV_DATA_DIR) / "gran-terciario-en-blanco.tarvo", archivoDelConjunto,
                    fs::copy_options::overwrite_existing);
    if (c.contenidoDelArchivo)
      std::ofstream(archivoDelConjunto, std::ios::binary | std::ios::trunc) << c.contenidoDelArchivo;
    const std::string grupo = c.grupoDeMedidas ? c.conjunto : c.conjunto + ".tarvo";
    // What the session makes of the set: kept as the file held it, named in the notice.
    const auto abre = [&](SesionVentanas& s, const Conservado* antes) -> std::string {
      const std::optional<std::string> aviso = s.arrancar();
      const std::string& motivo = antes && !c.motivoGuardado.empty() ? c.motivoGuardado : c.motivo;
      EXPECT_TRUE(aviso && aviso->find("«" + c.conjunto + "»") != std::string::npos &&
                  aviso->find(motivo) != std::string::npos)
          << aviso.value_or("(sin aviso)");
      // The user is sent to files where the user keeps them, never into the session's copy.
      EXPECT_EQ(aviso.value_or("").find(s.sesion().copia().parent_path().string()), std::string::npos)
          << aviso.value_or("");
      EXPECT_EQ(buscar(s.sesion().estado(), c.conjunto), nullptr);
      // The others are rebuilt.
      EXPECT_NE(buscar(s.sesion().estado(), c.conjunto == "Envolvente" ? "Instalaciones" : "Envolvente"), nullptr);
      if (antes) {
        EXPECT_EQ(conservado(s, c.conjunto, grupo), *antes);
      }
      return aviso.value_or("");
    };
    // The main program's start-up of the add-on on the project as it came: it starts, names the set
    // and hands its entry back as it was read.
    const auto [alAbrir, finAlAbrir] = modeltest::corre(std::string(NV_NORVANE) + " --complemento '" + casa.string() + "'");
    EXPECT_EQ(finAlAbrir, 0) << alAbrir;
    EXPECT_NE(alAbrir.find("«" + c.conjunto + "»"), std::string::npos) << alAbrir;
    const fs::path guardadoVentanas = carpeta.ruta() / ("ventanas-" + std::to_string(k)) / "casa.tarvo";
    fs::create_directories(guardadoVentanas.parent_path());
    Conservado original;
    {
      SesionVentanas s({casa, Entrada::Complemento}, kScript);
      const Conservado leido = conservado(s, c.conjunto, grupo);
      ASSERT_TRUE(leido.entrada);
      EXPECT_EQ(leido.nombre.isNull(), c.sinGrupo);
      EXPECT_NE(alAbrir.find(*leido.entrada), std::string::npos) << "the entry handed back as read";
      const std::string aviso = abre(s, nullptr);
      if (c.contenidoDelArchivo) {
        EXPECT_NE(aviso.find("(El archivo «" + fs::absolute(archivoDelConjunto).string() + "»"), std::string::npos)
            << aviso;
      }
      // The start-up finds the group's file beside the project: the rest is as the file held it.
      original = conservado(s, c.conjunto, grupo);
      EXPECT_EQ(original.filas, leido.filas);
      EXPECT_EQ(original.entrada, leido.entrada);
      EXPECT_EQ(original.edificio.has_value(), !c.sinArchivo && !c.sinGrupo && !c.grupoDeMedidas);
      if (c.conjunto == rehab && !c.sinArchivo) {
        EXPECT_EQ(original.edificio, leer(archivoDelConjunto));
      }
      addon::EstadoComplemento& e = s.sesion().estado();
      EXPECT_TRUE(addon::devolverSiHayCambios(e, "Norvane").empty());
      EXPECT_EQ(conservado(s, c.conjunto, grupo), original) << "opened and closed";
      definirFachada(e, "Nuevo", 8.0);
      EXPECT_TRUE(addon::devolverSiHayCambios(e, "Norvane").empty());
      EXPECT_TRUE(grupoHost(s, "Nuevo.tarvo").isObject()) << "the new set handed back";
      EXPECT_EQ(conservado(s, c.conjunto, grupo), original) << "a new set handed back";
      EXPECT_EQ(s.guardar(kNoPreguntes, kNadieMasEscribe), casa);
    }
    {
      SesionVentanas s({casa, Entrada::Complemento}, kScript);
      abre(s, &original);
      EXPECT_NE(buscar(s.sesion().estado(), "Nuevo"), nullptr);
      EXPECT_TRUE(addon::exportarAInterfazTarvo(s.sesion().estado(), "Norvane").empty());
      EXPECT_EQ(conservado(s, c.conjunto, grupo), original) << "reopened and handed back";
    }
    const auto [complemento, finComplemento] =
        modeltest::corre(std::string(NV_NORVANE) + " --complemento '" + casa.string() + "'");
    EXPECT_EQ(finComplemento, 0) << complemento;
    const fs::path guardado = carpeta.ruta() / ("principal-" + std::to_string(k)) / "g.tarvo";
    fs::create_directories(guardado.parent_path());
    const auto [salida, fin] =
        modeltest::corre(std::string(NV_NORVANE) + " --guardar '" + guardado.string() + "' '" + casa.string() + "'");
    EXPECT_EQ(fin, 0) << salida.substr(salida.size() > 600 ? salida.size() - 600 : 0);
    if (fin != 0) continue;
    SesionVentanas s({guardado, Entrada::Complemento}, kScript);
    abre(s, &original);
  }
}

// The road's saved project with its set «Rehabilitación uso5» renamed «Fase_1» (its group, cost row
// and stored entry) and its renovated building moved out of the project's folders, to `aparte`:
// the start-up keeps the set, its file away. Sets of near names, whose names make the file name the
// kept group names («Fase:1» new, «Otro» renamed «Fase/1»), take names of their own: the file name
// stays the kept set's through the hand-back and "Guardar", its group, cost row, entry and file stay
// as they were, and with its file put back where the project looks for it first, the kept set is
// rebuilt beside the others, each rated from its own building.
TEST_F(ConjuntosGuardadosTest, AKeptSetsFileNameIsTakenByNoSetOfANearName) {
  const fs::path obra = copia(kUso5 / "casa-guardada", "cercano");
  const fs::path casa = obra / "casa.tarvo";
  {
    const std::string delHost = std::string("Rehabilitaci") + '\xf3' + "n uso5";  // the host's code page
    std::string texto = leer(casa);
    for (const auto& [de, por] : std::vector<std::pair<std::string, std::string>>{
             {R"(Rehabilitaci\xf3n uso5)", "Fase_1"},  // the group's name and its cost row
             {delHost, "Fase_1"},                      // the group's path
             {R"("Rehabilitaci\\u00f3n uso5":)", R"("Fase_1":)"}}) {
      ASSERT_NE(texto.find(de), std::string::npos) << de;
      for (std::size_t en = texto.find(de); en != std::string::npos; en = texto.find(de, en + por.size()))
        texto.replace(en, de.size(), por);
    }
    std::ofstream(casa, std::ios::binary | std::ios::trunc) << texto;
  }
  const fs::path aparte = obra / "aparte" / "Fase_1.tarvo";
  fs::create_directories(aparte.parent_path());
  fs::rename(obra / "muestra" / (std::string(kConjunto) + ".tarvo"), aparte);
  const std::string suyo = leer(aparte);
  const fs::path sets = obra / "casa";
  Conservado original;
  Value ruta;
  std::map<std::string, Cifras> esperadas;
  {
    SesionVentanas s({casa, Entrada::Complemento}, kScript);
    const std::optional<std::string> aviso = s.arrancar();
    ASSERT_TRUE(aviso && aviso->find("del conjunto de medidas de mejora «Fase_1»") != std::string::npos)
        << aviso.value_or("(sin aviso)");
    addon::EstadoComplemento& e = s.sesion().estado();
    ASSERT_EQ(buscar(e, "Fase_1"), nullptr);
    original = conservado(s, "Fase_1", "Fase_1.tarvo");
    ASSERT_TRUE(original.entrada);
    ASSERT_EQ(original.filas.size(), 1u);
    ruta = grupoHost(s, "Fase_1.tarvo").object().get(tarvo::atributosGrupo::kMejoras);
    // A near name is a name of its own.
    const std::vector<const model::ConjuntoMedidaMejora*> listado(e.listadoConjuntosMM.begin(),
                                                                  e.listadoConjuntosMM.end());
    EXPECT_EQ(ui::decidirNombreNuevo("Fase:1", listado, addon::nombresConjuntosConservados(e)),
              ui::DecisionNombre::Renombrar);
    const fs::path enLaSesion = addon::crearCarpetaConjuntos(*e.proyecto);
    addon::ConjuntoComplemento& nuevo = definirFachada(e, "Fase:1", 8.0);
    EXPECT_EQ(archivoDe(nuevo), enLaSesion / "Fase_1 (2).tarvo");
    addon::ConjuntoComplemento& otro = definirFachada(e, "Otro", 6.0);
    addon::renombrarConjunto(e, otro, "Fase/1");
    EXPECT_EQ(archivoDe(otro), enLaSesion / "Fase_1 (3).tarvo");
    EXPECT_FALSE(fs::exists(enLaSesion / "Fase_1.tarvo"));
    esperadas = {{"Fase:1", cifras(ui::calificarPaso0(e, nuevo))}, {"Fase/1", cifras(ui::calificarPaso0(e, otro))}};
    EXPECT_NE(esperadas["Fase:1"], esperadas["Fase/1"]);
    ASSERT_TRUE(addon::exportarAInterfazTarvo(e, "Norvane").empty());
    EXPECT_EQ(conservado(s, "Fase_1", "Fase_1.tarvo"), original) << "handed back";
    EXPECT_EQ(s.guardar(kNoPreguntes, kNadieMasEscribe), casa);
  }
  EXPECT_FALSE(fs::exists(sets / "Fase_1.tarvo")) << "the kept set's file name was taken";
  EXPECT_TRUE(fs::is_regular_file(sets / "Fase_1 (2).tarvo"));
  EXPECT_TRUE(fs::is_regular_file(sets / "Fase_1 (3).tarvo"));
  EXPECT_EQ(leer(aparte), suyo);
  for (const bool devuelto : {false, true}) {
    SCOPED_TRACE(devuelto ? "its file put back" : "reopened");
    // Where the project looks for it first: its own sets' folder.
    if (devuelto) fs::copy_file(aparte, sets / "Fase_1.tarvo", fs::copy_options::overwrite_existing);
    SesionVentanas s({casa, Entrada::Complemento}, kScript);
    const std::optional<std::string> aviso = s.arrancar();
    EXPECT_EQ(aviso.has_value(), !devuelto) << aviso.value_or("");
    addon::EstadoComplemento& e = s.sesion().estado();
    if (devuelto) {
      addon::ConjuntoComplemento* fase1 = buscar(e, "Fase_1");
      ASSERT_NE(fase1, nullptr) << "rebuilt from its own file";
      EXPECT_EQ(espesorDe(*fase1), 12.0);
      EXPECT_EQ(fase1->medidasConjuntoHuecos().size(), 1u);
    } else {
      EXPECT_EQ(buscar(e, "Fase_1"), nullptr);
      EXPECT_EQ(conservado(s, "Fase_1", "Fase_1.tarvo"), original);
      EXPECT_EQ(grupoHost(s, "Fase_1.tarvo").object().get(tarvo::atributosGrupo::kMejoras), ruta);
    }
    for (const auto& [nombre, esperado] : esperadas) {
      SCOPED_TRACE(nombre);
      addon::ConjuntoComplemento* c = buscar(e, nombre);
      ASSERT_NE(c, nullptr);
      EXPECT_EQ(cifras(ui::calificarPaso0(e, *c)), esperado);
    }
  }
  EXPECT_EQ(leer(sets / "Fase_1.tarvo"), suyo);
}

// The road's saved project whose stored record also holds its set's entry (12 cm and windows) under
// «Huerfana», a name no group bears: the start-up keeps that entry and names it, and its name is
// refused to a new set and to a rename, as a kept set's is, in that opening and after a save and a
// reopening. A set given that name all the same (not through the dialogs) does not take the entry:
// through the hand-back, "Guardar" and a reopening it stays the text it was read as.
TEST_F(ConjuntosGuardadosTest, AnEntryNoGroupClaimsKeepsItsNameAndItsText) {
  const fs::path casa = copia(kUso5 / "casa-guardada", "huerfana") / "casa.tarvo";
  const std::string huerfana = "Huerfana";
  std::string entrada;
  const auto rehusado = [&](addon::EstadoComplemento& e) {
    const std::vector<const model::ConjuntoMedidaMejora*> listado(e.listadoConjuntosMM.begin(),
                                                                  e.listadoConjuntosMM.end());
    const std::vector<std::string> conservados = addon::nombresConjuntosConservados(e);
    addon::ConjuntoComplemento* envolvente = buscar(e, "Envolvente");
    ASSERT_NE(envolvente, nullptr);
    EXPECT_EQ(ui::decidirNombreNuevo(huerfana, listado, conservados), ui::DecisionNombre::Duplicado);
    EXPECT_EQ(ui::decidirNombre(huerfana, listado, conservados, *envolvente), ui::DecisionNombre::Duplicado);
    EXPECT_EQ(ui::decidirNombreNuevo(huerfana + " 2", listado, conservados), ui::DecisionNombre::Renombrar);
  };
  const auto enBruto = [&](SesionVentanas& s) {
    const addon::InformacionSerializada r = addon::leerInformacionSerializada(registro(s));
    const std::string* texto = r.enBruto(huerfana);
    return texto ? *texto : std::string("(ninguna)");
  };
  {
    SesionVentanas s({casa, Entrada::Complemento}, kScript);
    const std::string texto = registro(s);
    const addon::InformacionSerializada leido = addon::leerInformacionSerializada(texto);
    const std::string* suya = leido.enBruto(kConjunto);
    ASSERT_NE(suya, nullptr);
    entrada = *suya;
    ASSERT_EQ(texto.back(), '}');
    ponRegistro(s, texto.substr(0, texto.size() - 1) + ",\"" + huerfana + "\":" + entrada + "}");
    const std::optional<std::string> aviso = s.arrancar();
    EXPECT_TRUE(aviso && aviso->find("La entrada «Huerfana» del registro guardado del complemento no es de ningún "
                                     "conjunto de medidas de mejora de Tarvo") != std::string::npos)
        << aviso.value_or("(sin aviso)");
    addon::EstadoComplemento& e = s.sesion().estado();
    rehusado(e);
    definirFachada(e, huerfana, 8.0);
    ASSERT_TRUE(addon::exportarAInterfazTarvo(e, "Norvane").empty());
    EXPECT_EQ(enBruto(s), entrada) << "handed back";
    EXPECT_EQ(s.guardar(kNoPreguntes, kNadieMasEscribe), casa);
  }
  SesionVentanas s({casa, Entrada::Complemento}, kScript);
  ASSERT_TRUE(s.arrancar());
  EXPECT_EQ(enBruto(s), entrada) << "saved and reopened";
  rehusado(s.sesion().estado());
  ASSERT_TRUE(addon::exportarAInterfazTarvo(s.sesion().estado(), "Norvane").empty());
  EXPECT_EQ(enBruto(s), entrada) << "reopened and handed back";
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

// Sets whose names hold dots, saved by the window program and then by the main program into a file
// of another folder: the add-on's start-up on that file rebuilds every one of them, with its
// thickness and figures, and the file's groups and cost rows keep each set's own name and costs.
TEST_F(ConjuntosGuardadosTest, SetsWhoseNamesHoldDotsComeBackThroughTheMainProgramsSave) {
  struct Conjunto {
    const char* nombre;
    double espesor;
    Cifras cifras;
  };
  std::vector<Conjunto> conjuntos = {{"Opción 1.5", 12.0, {}},
                                     {"v.2", 8.0, {}},
                                     {"a.tarvo.b", 10.0, {}},
                                     // Two sets one reading up to the first dot would make one.
                                     {"x.1", 12.0, {}},
                                     {"x.2", 6.0, {}}};
  const fs::path obra = carpeta.ruta() / "obra" / "casa.tarvo";
  fs::create_directories(obra.parent_path());
  {
    SesionVentanas s({muestra(), Entrada::Complemento}, kScript, muestra().parent_path());
    ASSERT_EQ(s.arrancar(), std::nullopt);
    addon::EstadoComplemento& e = s.sesion().estado();
    for (Conjunto& c : conjuntos) c.cifras = cifras(ui::calificarPaso0(e, definirFachada(e, c.nombre, c.espesor)));
    ASSERT_TRUE(addon::exportarAInterfazTarvo(e, "Norvane").empty());
    ASSERT_EQ(s.guardar([&](const fs::path&) { return std::optional<fs::path>(obra); }, kNadieMasEscribe), obra);
  }
  EXPECT_NE(conjuntos[3].cifras, conjuntos[4].cifras);

  const fs::path guardado = carpeta.ruta() / "otra" / "g.tarvo";
  fs::create_directories(guardado.parent_path());
  const auto [salida, estado] =
      modeltest::corre(std::string(NV_NORVANE) + " --guardar '" + guardado.string() + "' '" + obra.string() + "'");
  ASSERT_EQ(estado, 0) << salida;

  SesionVentanas s({guardado, Entrada::Complemento}, kScript);
  ASSERT_EQ(s.arrancar(), std::nullopt);
  addon::EstadoComplemento& e = s.sesion().estado();
  std::vector<std::string> grupos = nombresGrupos(s);
  std::map<std::string, std::vector<std::string>> filas;
  for (const Value& f : s.sesion().ventana().panel(tarvo::PanelId::CosteMedidas).cogerDatos().items())
    filas[core::hostText(f.items()[1])].push_back(core::hostText(f.items()[4]));
  for (const Conjunto& c : conjuntos) {
    SCOPED_TRACE(c.nombre);
    addon::ConjuntoComplemento* rehecho = buscar(e, c.nombre);
    ASSERT_NE(rehecho, nullptr);
    EXPECT_EQ(espesorDe(*rehecho), c.espesor);
    EXPECT_EQ(cifras(ui::calificarPaso0(e, *rehecho)), c.cifras);
    const std::string grupo = std::string(c.nombre) + ".tarvo";
    EXPECT_EQ(std::count(grupos.begin(), grupos.end(), grupo), 1);
    ASSERT_EQ(filas[grupo].size(), 1u);
    ASSERT_TRUE(c.cifras.inversion);
    EXPECT_NEAR(std::stod(filas[grupo].front()), *c.cifras.inversion, 0.01);
  }
}


// The sample's whole-building set «muestra-rehabilitada» changed in step 0, as the certifier does:
// each shape is rated from its measures, the installations measure among them with the systems the
// stored record lists (the gas boiler replaced by the aerothermal heat pump), as the host rates the
// same building; handed back, saved and reopened, the set comes back with the figures step 0 showed,
// its installations measure under the same name, and the main program lists the heat pump.
TEST_F(ConjuntosGuardadosTest, AWholeBuildingSetRatedFromItsMeasuresKeepsItsInstallations) {
  constexpr const char* kCompleto = "muestra-rehabilitada";
  using Pasos = void (*)(addon::EstadoComplemento&, addon::ConjuntoComplemento&);
  struct Caso {
    const char* nombre;
    Pasos pasos;
    bool comoElArchivo;  // the shape rates as the host's rating of the shipped file
  };
  const Caso casos[] = {
      {"the facade to 6 cm and back to 8 cm",
       [](addon::EstadoComplemento& e, addon::ConjuntoComplemento& c) {
         otroEspesor(e, c, 6.0);
         (void)ui::calificarPaso0(e, c);
         otroEspesor(e, c, 8.0);
       },
       true},
      {"the facade to 6 cm", [](addon::EstadoComplemento& e, addon::ConjuntoComplemento& c) { otroEspesor(e, c, 6.0); },
       false},
      {"the insulation and the windows deleted",
       [](addon::EstadoComplemento& e, addon::ConjuntoComplemento& c) {
         ui::eliminarMedidaPaso0(e, c, *c.medidasConjuntoAislamiento().front());
         (void)ui::calificarPaso0(e, c);
         c.calificarTrasEliminar(e);
         ui::eliminarMedidaPaso0(e, c, *c.medidasConjuntoHuecos().front());
         (void)ui::calificarPaso0(e, c);
         c.calificarTrasEliminar(e);
       },
       false},
  };
  const Value instalacionesMuestra = tarvo::viviendaRehabilitadaMuestra().datosInstalaciones;
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    const fs::path obra = carpeta.ruta() / ("obra-" + std::to_string(&caso - casos)) / "casa.tarvo";
    fs::create_directories(obra.parent_path());
    Cifras paso0;
    std::string nombreMedida;
    {
      SesionVentanas s({muestra(), Entrada::Complemento}, kScript, muestra().parent_path());
      ASSERT_EQ(s.arrancar(), std::nullopt);
      addon::EstadoComplemento& e = s.sesion().estado();
      addon::ConjuntoComplemento* c = buscar(e, kCompleto);
      ASSERT_NE(c, nullptr);
      const Cifras delArchivo = cifras(ui::calificarPaso0(e, *c));
      ASSERT_EQ(c->medidasConjuntoInstalaciones().size(), 1u);
      nombreMedida = core::toText(c->medidasConjuntoInstalaciones().front()->value(MedidaMejora::nombre));

      caso.pasos(e, *c);
      paso0 = cifras(ui::calificarPaso0(e, *c));
      if (caso.comoElArchivo) {
        // The investment is the catalogue's price of the thickness typed again, not the stored one.
        Cifras sinInversion = paso0;
        sinInversion.inversion = delArchivo.inversion;
        EXPECT_EQ(sinInversion, delArchivo);
      } else {
        EXPECT_NE(paso0.emisiones, delArchivo.emisiones);
      }
      // The building the host rated for the set (its renovated building, or its measures applied to
      // the house when none of them is the maker's) holds the installations the measure lists.
      const Value grupo = c->value(addon::ConjuntoComplemento::conjuntoTarvo);
      EXPECT_EQ(nombresInstalaciones(grupo.object().get(tarvo::atributosGrupo::kDatosInstalaciones)),
                nombresInstalaciones(instalacionesMuestra));
      ASSERT_TRUE(addon::exportarAInterfazTarvo(e, "Norvane").empty());
      ASSERT_EQ(s.guardar([&](const fs::path&) { return std::optional<fs::path>(obra); }, kNadieMasEscribe), obra);
    }
    const auto [salida, estado] = modeltest::corre(std::string(NV_NORVANE) + " '" + obra.string() + "'");
    ASSERT_EQ(estado, 0) << salida;
    // The set's lines of the list of sets, up to its improved project.
    const std::size_t desde = salida.find("\n  " + std::string(kCompleto) + ": ");
    ASSERT_NE(desde, std::string::npos) << salida;
    const std::string conjunto = salida.substr(desde, salida.find("Proyecto mejorado", desde) - desde);
    EXPECT_NE(conjunto.find("Equipos de ACS y calefacción quitados: CalderaConocida/Caldera de gas natural"),
              std::string::npos)
        << conjunto;
    EXPECT_NE(conjunto.find("añadidos: BombaDeCalorConocida/Bomba de calor aerotérmica"), std::string::npos)
        << conjunto;
    bool renombrado = false;
    {
      SesionVentanas s({obra, Entrada::Complemento}, kScript);
      ASSERT_EQ(s.arrancar(), std::nullopt);
      addon::EstadoComplemento& e = s.sesion().estado();
      addon::ConjuntoComplemento* c = buscar(e, kCompleto);
      ASSERT_NE(c, nullptr);
      EXPECT_EQ(cifras(ui::calificarPaso0(e, *c)), paso0);
      ASSERT_EQ(c->medidasConjuntoInstalaciones().size(), 1u);
      EXPECT_EQ(c->medidasConjuntoInstalaciones().front()->value(MedidaMejora::nombre), Value(nombreMedida));
      // Renamed, its file goes along; changed and brought back, it is that file again, rated so.
      if (!c->medidasConjuntoAislamiento().empty()) {
        const std::optional<double> espesor = espesorDe(*c);
        ASSERT_TRUE(espesor);
        addon::renombrarConjunto(e, *c, "Rehabilitación renombrada");
        renombrado = true;
        otroEspesor(e, *c, 10.0);
        EXPECT_NE(cifras(ui::calificarPaso0(e, *c)).emisiones, paso0.emisiones);
        otroEspesor(e, *c, *espesor);
        Cifras deVuelta = cifras(ui::calificarPaso0(e, *c));
        deVuelta.inversion = paso0.inversion;
        EXPECT_EQ(deVuelta, paso0);
        const Value grupo = c->value(addon::ConjuntoComplemento::conjuntoTarvo);
        ASSERT_TRUE(addon::esGrupoEdificioCompleto(grupo));
        EXPECT_TRUE(fs::is_regular_file(core::hostText(grupo.object().get(tarvo::atributosGrupo::kMejoras))))
            << core::hostText(grupo.object().get(tarvo::atributosGrupo::kMejoras));
        // The 10 cm rating wrote over that file, the set's own: handed back and saved, the file
        // holds the building those figures are of, and the set is rebuilt with them.
        ASSERT_TRUE(addon::exportarAInterfazTarvo(e, "Norvane").empty());
        ASSERT_EQ(s.guardar(kNoPreguntes, kNadieMasEscribe), obra);
      }
    }
    if (renombrado) {
      SesionVentanas s({obra, Entrada::Complemento}, kScript);
      ASSERT_EQ(s.arrancar(), std::nullopt) << "every set rebuilt";
      addon::EstadoComplemento& e = s.sesion().estado();
      addon::ConjuntoComplemento* c = buscar(e, "Rehabilitación renombrada");
      ASSERT_NE(c, nullptr);
      Cifras reabierto = cifras(ui::calificarPaso0(e, *c));
      reabierto.inversion = paso0.inversion;
      EXPECT_EQ(reabierto, paso0);
    }
  }
}

// --- every close hands back every change ---

// A set's name as each list of the host writes it: a whole-building group and its cost row by its
// file's name ("x.tarvo"), any other by the set's own.
std::string nombreDeConjunto(const Value& texto) { return tarvo::nombreConjuntoEdificioCompleto(core::hostText(texto)); }

// What one run holds of its sets, each list sorted: the add-on's list, the host's groups, the set
// names of the host's cost rows (each once) and the stored record's keys.
struct ConjuntosEnLaSesion {
  std::vector<std::string> complemento, grupos, filas, registro;
};
ConjuntosEnLaSesion conjuntosEnLaSesion(SesionVentanas& s) {
  ConjuntosEnLaSesion r;
  for (const addon::ConjuntoComplemento* c : s.sesion().estado().listadoConjuntosMM)
    r.complemento.push_back(core::hostText(c->value(model::ConjuntoMedidaMejora::nombre)));
  for (const Value& g : s.sesion().ventana().get(tarvo::MemberId::ListadoConjuntosMMUsuario).items())
    r.grupos.push_back(nombreDeConjunto(g.object().get(tarvo::atributosGrupo::kNombre)));
  for (const Value& f : s.sesion().ventana().panel(tarvo::PanelId::CosteMedidas).cogerDatos().items())
    r.filas.push_back(nombreDeConjunto(f.items().at(1)));
  for (const auto& [nombre, entrada] : addon::leerInformacionSerializada(registro(s))) r.registro.push_back(nombre);
  for (std::vector<std::string>* l : {&r.complemento, &r.grupos, &r.filas, &r.registro}) std::sort(l->begin(), l->end());
  r.filas.erase(std::unique(r.filas.begin(), r.filas.end()), r.filas.end());
  return r;
}

// The add-on's list, and each of the host's lists and the record holding the very same sets.
void esperaLosMismos(SesionVentanas& s, const std::vector<std::string>& esperados) {
  const ConjuntosEnLaSesion r = conjuntosEnLaSesion(s);
  std::vector<std::string> lista = esperados;
  std::sort(lista.begin(), lista.end());
  EXPECT_EQ(r.complemento, lista) << "the add-on's list";
  EXPECT_EQ(r.grupos, lista) << "the host's groups";
  EXPECT_EQ(r.filas, lista) << "the cost rows' sets";
  EXPECT_EQ(r.registro, lista) << "the stored record";
}

// Step 0's questions answered Yes.
struct PasoCeroSi : ui::VentanaPaso0 {
  bool preguntar(std::string_view) override { return true; }
  void salir() override {}
};

// What the user does in the add-on, step by step, as the steps' logic does it; "cerrar" is the
// add-on's close (Sí), and "guardar" the host's Archivo › Guardar.
struct Paso {
  enum Que { Espesor, Borrar, Renombrar, Anadir, QuitarVentanas, PonerVentanas, Cerrar, Guardar, Coste } que;
  std::string conjunto{};
  double espesor = 0;
  std::string nuevo{};
  // "coste": the investment the certifier types into the host's cost row of the group `conjunto`.
  double inversion = 0;
};

void ponCoste(SesionVentanas& s, const std::string& grupo, double inversion, std::optional<double> vida = std::nullopt);

void dar(SesionVentanas& s, const Paso& p) {
  addon::EstadoComplemento& e = s.sesion().estado();
  addon::ConjuntoComplemento* c = p.conjunto.empty() ? nullptr : buscar(e, p.conjunto);
  if (!p.conjunto.empty() && p.que != Paso::Anadir && p.que != Paso::Coste && !c)
    throw std::logic_error("no set " + p.conjunto);
  // "Editar conjunto": step 0 opens on the set and rates it.
  if (c && p.que != Paso::Cerrar && p.que != Paso::Guardar) ui::calificarPaso0(e, *c);
  // A measure's bin, Sí: step 0 is built again and rates the set.
  const auto quitar = [&](MedidaMejora& m) {
    ui::eliminarMedidaPaso0(e, *c, m);
    ui::calificarPaso0(e, *c);
    c->calificarTrasEliminar(e);
  };
  switch (p.que) {
    case Paso::Espesor:
      otroEspesor(e, *c, p.espesor);
      ui::calificarPaso0(e, *c);
      return;
    case Paso::Borrar: {
      // Its every measure deleted, then Continuar and "se eliminará el conjunto": Sí.
      for (MedidaMejora* m : c->medidasEnOrden()) quitar(*m);
      e.conjunto = c;
      PasoCeroSi si;
      ui::continuarPaso0(e, si);
      return;
    }
    case Paso::Renombrar:
      addon::renombrarConjunto(e, *c, p.nuevo);
      ui::calificarPaso0(e, *c);
      return;
    case Paso::Anadir:
      definirFachada(e, p.conjunto, p.espesor);
      return;
    case Paso::QuitarVentanas:
      quitar(*c->medidasConjuntoHuecos().front());
      return;
    case Paso::PonerVentanas:
      ventanas(e, *c, "Control solar", "PVC 5 cámaras", "Clase 4");
      ui::calificarPaso0(e, *c);
      return;
    case Paso::Cerrar:
      EXPECT_TRUE(addon::devolverSiHayCambios(e, "Norvane").empty());
      return;
    case Paso::Guardar:
      EXPECT_EQ(s.guardar(kNoPreguntes, kNadieMasEscribe), s.opciones().archivo);
      return;
    case Paso::Coste:
      ponCoste(s, p.conjunto, p.inversion);
      return;
  }
}

// The road's saved project opened in the window program, the add-on opened (it names the stale
// «muestra-rehabilitada», kAvisoCasaGuardada, and rates it again) and closed, then "Guardar": the
// project whose every set is the project with its measures, for the tests of what the host holds.
void conjuntosAlDia(const fs::path& casa) {
  SesionVentanas s({casa, Entrada::Complemento}, kScript);
  ASSERT_EQ(s.arrancar(), kAvisoCasaGuardada);
  dar(s, {Paso::Cerrar});
  dar(s, {Paso::Guardar});
}

// Sequences over one run of the window program on a saved project holding a set of each kind (the
// maker's «Rehabilitación uso5», the host's plain «Instalaciones», the premium «Envolvente» and the
// whole-building «muestra-rehabilitada»): a change, a deletion, a rename, a set added, a change
// undone, a measure deleted or added, in the first opening, after a close with nothing changed,
// after a hand-back and across "Guardar". After every close the add-on's list, the host's groups,
// the cost rows and the stored record hold the same sets; saved and reopened, they are all back,
// rebuilt, with the thickness they were left with. A set deleted after an earlier hand-back stayed
// in the host (its group, row and file) while the record went back to the set as first opened.
TEST_F(ConjuntosGuardadosTest, EveryCloseHandsBackEveryChangeSinceTheLastHandBack) {
  using P = Paso;
  const std::string uso5 = kConjunto;
  const Paso cerrar{P::Cerrar};
  struct Caso {
    const char* que;
    std::vector<Paso> pasos;
    std::vector<std::string> quedan;
    std::map<std::string, double> espesores{};
  };
  const std::vector<std::string> todos = {"Envolvente", "Instalaciones", "muestra-rehabilitada", uso5};
  const Caso casos[] = {
      {"the maker's set deleted in the first opening",
       {{P::Borrar, uso5}, cerrar},
       {"Envolvente", "Instalaciones", "muestra-rehabilitada"}},
      {"the maker's set deleted after a hand-back",
       {{P::Espesor, uso5, 10.0}, cerrar, {P::Borrar, uso5}, cerrar},
       {"Envolvente", "Instalaciones", "muestra-rehabilitada"}},
      {"the maker's set deleted after a close with nothing changed",
       {cerrar, {P::Borrar, uso5}, cerrar},
       {"Envolvente", "Instalaciones", "muestra-rehabilitada"}},
      {"another set deleted after a hand-back",
       {{P::Espesor, uso5, 10.0}, cerrar, {P::Borrar, "muestra-rehabilitada"}, cerrar},
       {"Envolvente", "Instalaciones", uso5},
       {{uso5, 10.0}}},
      {"the host's plain set deleted in the first opening",
       {{P::Borrar, "Instalaciones"}, cerrar},
       {"Envolvente", "muestra-rehabilitada", uso5}},
      {"the host's plain set deleted after a hand-back",
       {{P::Espesor, uso5, 10.0}, cerrar, {P::Borrar, "Instalaciones"}, cerrar},
       {"Envolvente", "muestra-rehabilitada", uso5}},
      {"the whole-building set changed, then deleted",
       {{P::Espesor, "muestra-rehabilitada", 6.0}, cerrar, {P::Borrar, "muestra-rehabilitada"}, cerrar},
       {"Envolvente", "Instalaciones", uso5}},
      {"the maker's set renamed after a hand-back",
       {{P::Espesor, uso5, 10.0}, cerrar, {P::Renombrar, uso5, 0, "Rehabilitación B"}, cerrar},
       {"Envolvente", "Instalaciones", "muestra-rehabilitada", "Rehabilitación B"},
       {{"Rehabilitación B", 10.0}}},
      {"the host's plain set renamed after a hand-back",
       {{P::Espesor, uso5, 10.0}, cerrar, {P::Renombrar, "Instalaciones", 0, "Instalaciones B"}, cerrar},
       {"Envolvente", "Instalaciones B", "muestra-rehabilitada", uso5}},
      {"renamed onto the name of a set deleted after a hand-back",
       {{P::Espesor, uso5, 10.0},
        cerrar,
        {P::Borrar, "muestra-rehabilitada"},
        {P::Renombrar, uso5, 0, "muestra-rehabilitada"},
        cerrar},
       {"Envolvente", "Instalaciones", "muestra-rehabilitada"},
       {{"muestra-rehabilitada", 10.0}}},
      {"added, changed and changed back across Guardar, then deleted",
       {{P::Anadir, "Nuevo", 8.0}, cerrar, {P::Guardar}, {P::Espesor, "Nuevo", 6.0}, cerrar,
        {P::Espesor, "Nuevo", 8.0}, cerrar, {P::Borrar, "Nuevo"}, cerrar},
       todos},
      {"added across Guardar, then renamed",
       {{P::Anadir, "Nuevo", 8.0}, cerrar, {P::Guardar}, {P::Renombrar, "Nuevo", 0, "Otro"}, cerrar},
       {"Envolvente", "Instalaciones", "muestra-rehabilitada", uso5, "Otro"},
       {{"Otro", 8.0}}},
      {"a measure deleted after a close with nothing changed, then added again",
       {cerrar, {P::QuitarVentanas, uso5}, cerrar, {P::PonerVentanas, uso5}, cerrar},
       todos},
  };
  const fs::path guardada = copia(kUso5 / "casa-guardada", "casa-guardada");
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.que);
    const fs::path casa = copia(guardada, std::string("secuencia-") + std::to_string(&caso - casos)) / "casa.tarvo";
    {
      SesionVentanas s({casa, Entrada::Complemento}, kScript);
      ASSERT_EQ(s.arrancar(), kAvisoCasaGuardada);
      esperaLosMismos(s, todos);
      for (const Paso& p : caso.pasos) {
        SCOPED_TRACE(std::to_string(&p - caso.pasos.data() + 1) + ". " + p.conjunto);
        ASSERT_NO_THROW(dar(s, p));
        if (p.que == P::Cerrar) esperaLosMismos(s, conjuntosEnLaSesion(s).complemento);
      }
      esperaLosMismos(s, caso.quedan);
      EXPECT_EQ(s.guardar(kNoPreguntes, kNadieMasEscribe), casa);
    }
    SesionVentanas s({casa, Entrada::Complemento}, kScript);
    EXPECT_EQ(s.arrancar(), std::nullopt) << "every set rebuilt";
    esperaLosMismos(s, caso.quedan);
    for (const auto& [nombre, espesor] : caso.espesores) {
      const addon::ConjuntoComplemento* c = buscar(s.sesion().estado(), nombre);
      ASSERT_NE(c, nullptr) << nombre;
      EXPECT_EQ(espesorDe(*c), espesor) << nombre;
    }
  }
}

// --- a set the user did not change ---

// The host's cost table with the first row of the group `grupo` given the investment `inversion`
// (and the service life `vida`, when given), as a certifier types a builder's quote into it; held by
// the session's host before the add-on starts, as if the project file held it.
void ponCoste(SesionVentanas& s, const std::string& grupo, double inversion, std::optional<double> vida) {
  tarvo::Panel& panel = s.sesion().ventana().panel(tarvo::PanelId::CosteMedidas);
  Value filas = Value::makeList();
  bool puesto = false;
  for (const Value& f : panel.cogerDatos().items()) {
    core::List celdas = f.items();
    if (!puesto && core::hostText(celdas.at(1)) == grupo) {
      // As the host's table holds its figures: texts of its code page.
      celdas.at(4) = Value::bytes(resultados::textoHost(inversion));
      if (vida) celdas.at(3) = Value::bytes(resultados::textoHost(*vida));
      puesto = true;
    }
    filas.list().push_back(Value::makeList(std::move(celdas)));
  }
  if (!puesto) throw std::logic_error("no cost row of " + grupo);
  panel.cargarDatos(filas);
}

// The saved project holding a set of each kind, each given a cost row of the certifier's in the host
// (none of them what the set's measures cost), and one set renamed, changed or deleted, or a new one
// added: every set the user left untouched goes back as the host holds it. After the add-on's close,
// and saved and reopened, its host group (name, texts, measures or file name), its cost rows, its
// stored entry and its renovated building are byte for byte what they were. A hand-back caused by
// one set had given the whole-building sets their measures' costs in place of the certifier's.
TEST_F(ConjuntosGuardadosTest, ASetTheUserDidNotChangeGoesBackAsTheHostHoldsIt) {
  using P = Paso;
  const std::string uso5 = kConjunto;
  struct Conjunto {
    std::string nombre, grupo;
  };
  const Conjunto conjuntos[] = {{"Envolvente", "Envolvente"},
                                {"Instalaciones", "Instalaciones"},
                                {"muestra-rehabilitada", "muestra-rehabilitada.tarvo"},
                                {uso5, uso5 + ".tarvo"}};
  struct Caso {
    const char* que;
    Paso paso;
    std::string cambiado;  // the set the step changes; none for a set added
  };
  const Caso casos[] = {
      {"the maker's set renamed", {P::Renombrar, uso5, 0, "Rehabilitación B"}, uso5},
      {"the maker's set changed", {P::Espesor, uso5, 10.0}, uso5},
      {"the maker's set deleted", {P::Borrar, uso5}, uso5},
      {"a set added", {P::Anadir, "Nuevo", 8.0}, ""},
      {"the whole-building set renamed", {P::Renombrar, "muestra-rehabilitada", 0, "Rehabilitada B"},
       "muestra-rehabilitada"},
      {"the whole-building set changed", {P::Espesor, "muestra-rehabilitada", 6.0}, "muestra-rehabilitada"},
      {"the whole-building set deleted", {P::Borrar, "muestra-rehabilitada"}, "muestra-rehabilitada"},
      {"the premium set renamed", {P::Renombrar, "Envolvente", 0, "Envolvente B"}, "Envolvente"},
      {"the host's plain set deleted", {P::Borrar, "Instalaciones"}, "Instalaciones"},
  };
  const fs::path guardada = copia(kUso5 / "casa-guardada", "casa-guardada");
  ASSERT_NO_FATAL_FAILURE(conjuntosAlDia(guardada / "casa.tarvo"));
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.que);
    const fs::path casa = copia(guardada, std::string("intacto-") + std::to_string(&caso - casos)) / "casa.tarvo";
    std::map<std::string, Conservado> antes;
    {
      SesionVentanas s({casa, Entrada::Complemento}, kScript);
      ponCoste(s, "Envolvente", 20000.0);
      ponCoste(s, "Instalaciones", 12000.0);
      ponCoste(s, "muestra-rehabilitada.tarvo", 41000.0, 30.0);
      ponCoste(s, uso5 + ".tarvo", 30000.0);
      ASSERT_EQ(s.arrancar(), std::nullopt);
      for (const Conjunto& c : conjuntos)
        if (c.nombre != caso.cambiado) antes[c.nombre] = conservado(s, c.nombre, c.grupo);
      ASSERT_NO_THROW(dar(s, caso.paso));
      ASSERT_NO_THROW(dar(s, {P::Cerrar}));
      for (const Conjunto& c : conjuntos) {
        if (antes.contains(c.nombre)) {
          EXPECT_EQ(conservado(s, c.nombre, c.grupo), antes.at(c.nombre)) << c.nombre;
        }
      }
      EXPECT_EQ(s.guardar(kNoPreguntes, kNadieMasEscribe), casa);
    }
    SesionVentanas s({casa, Entrada::Complemento}, kScript);
    ASSERT_EQ(s.arrancar(), std::nullopt) << "every set rebuilt";
    for (const Conjunto& c : conjuntos) {
      if (antes.contains(c.nombre)) {
        EXPECT_EQ(conservado(s, c.nombre, c.grupo), antes.at(c.nombre)) << c.nombre << ", saved and reopened";
      }
    }
  }
}

// A set's investment and net present value.
struct Economicas {
  std::optional<double> inversion, van;
};
void PrintTo(const Economicas& c, std::ostream* os) {
  *os << "inversión " << (c.inversion ? std::to_string(*c.inversion) : "-") << ", VAN "
      << (c.van ? std::to_string(*c.van) : "-");
}
// One investment and one value increase: each within a cent (a figure the host's table held is read
// back to its 12 significant digits, and the value increase is worked out afresh each time).
testing::AssertionResult mismas(const Economicas& a, const Economicas& b) {
  const auto igual = [](const std::optional<double>& x, const std::optional<double>& y) {
    return x.has_value() == y.has_value() && (!x || std::abs(*x - *y) < 0.01);
  };
  if (igual(a.inversion, b.inversion) && igual(a.van, b.van)) return testing::AssertionSuccess();
  return testing::AssertionFailure() << testing::PrintToString(a) << " against " << testing::PrintToString(b);
}
Economicas economicas(const resultados::ResultadoMM& r) { return {r.inversion.valor, r.vanTeorico.valor}; }

// The host's figures of each set of a project file, as the main program rates it.
std::map<std::string, Economicas> delHost(const fs::path& archivo) {
  auto* proyecto = orm::make<model::Proyecto>();
  proyecto->importarDeArchivoTarvo(archivo);
  std::map<std::string, Economicas> r;
  for (const resultados::VistaConjunto& v : resultados::conjuntos(*proyecto))
    r[core::hostText(v.nombre)] = economicas(v.resultado);
  proyecto->delete_();
  return r;
}

// The saved project with the host's cost row of the maker's set at 30000 € (its measures cost
// 27348.316 €): the add-on's list (the read side the report takes too) and step 0 give each set the
// investment and value increase the host gives it, the maker's set saying that its measures' own
// costs are others; so after a hand-back caused by another set, after "Guardar" (the host's rating
// of the saved file) and reopened. Once the user changes the set, its measures' costs are what the
// add-on shows and what the host rates. The add-on had priced the set by its measures while the host
// priced it by the row, and the hand-back had then replaced the row.
TEST_F(ConjuntosGuardadosTest, EachSetHasOneInvestmentAndOneValueIncreaseInTheAddOnAndInTheHost) {
  using P = Paso;
  const std::string uso5 = kConjunto;
  const fs::path casa = copia(kUso5 / "casa-guardada", "una-cifra") / "casa.tarvo";
  ASSERT_NO_FATAL_FAILURE(conjuntosAlDia(casa));
  {
    SesionVentanas s({casa, Entrada::Complemento}, kScript);
    ponCoste(s, uso5 + ".tarvo", 30000.0);
    EXPECT_EQ(s.guardar(kNoPreguntes, kNadieMasEscribe), casa);
  }
  // The add-on's figures of each set it prices (a premium set's measures are the host's) against the
  // host's of the file; the sets whose costs the host's row gives and not their measures.
  const auto comoElHost = [&](SesionVentanas& s, const std::map<std::string, Economicas>& host) {
    addon::EstadoComplemento& e = s.sesion().estado();
    std::vector<std::string> porSuFila;
    for (addon::ConjuntoComplemento* c : e.listadoConjuntosMM) {
      if (c->premium()) continue;
      const std::string nombre = core::toText(c->value(model::ConjuntoMedidaMejora::nombre));
      SCOPED_TRACE(nombre);
      const resultados::ResultadoMM lista = resultados::resultadoMM(*c, e.proyectoAuxiliar);
      if (!host.contains(nombre)) {
        ADD_FAILURE() << "the host has no set " << nombre;
        continue;
      }
      EXPECT_TRUE(mismas(economicas(lista), host.at(nombre))) << "the add-on's list";
      const resultados::ResultadoMM paso0 = ui::calificarPaso0(e, *c);
      EXPECT_TRUE(mismas(economicas(paso0), host.at(nombre))) << "step 0";
      EXPECT_EQ(paso0.costesTarvo.has_value(), lista.costesTarvo.has_value());
      if (paso0.costesTarvo) porSuFila.push_back(nombre);
    }
    return porSuFila;
  };
  const std::map<std::string, Economicas> guardado = delHost(casa);
  ASSERT_TRUE(guardado.contains(uso5));
  EXPECT_EQ(guardado.at(uso5).inversion, 30000.0);
  {
    SesionVentanas s({casa, Entrada::Complemento}, kScript);
    ASSERT_EQ(s.arrancar(), std::nullopt);
    EXPECT_EQ(comoElHost(s, guardado), std::vector<std::string>{uso5});
    const addon::ConjuntoComplemento* c = buscar(s.sesion().estado(), uso5);
    ASSERT_NE(c, nullptr);
    const std::optional<resultados::ResultadoMM::CostesTarvo> costes = resultados::resultadoMM(*c, nullptr).costesTarvo;
    ASSERT_TRUE(costes);
    EXPECT_EQ(costes->delHost.inversion, 30000.0);
    EXPECT_NEAR(costes->deLasMedidas.inversion.value_or(0), 27348.316, 1e-6);
    EXPECT_EQ(resultados::avisoCostesTarvo(*costes).texto(),
              "Las cifras económicas de este conjunto son las de su fila en la tabla de costes de Tarvo: inversión "
              "30000.0 €, vida útil 40.0 años, mantenimiento 0.0 €/año. Los costes de sus medidas son otros "
              "(inversión 27348.316 €, vida útil 40.0 años, mantenimiento 0.0 €/año): si cambia las medidas, el "
              "conjunto toma los suyos.");
    dar(s, {P::Renombrar, "Envolvente", 0, "Envolvente B"});
    dar(s, {P::Cerrar});
    EXPECT_EQ(comoElHost(s, guardado), std::vector<std::string>{uso5}) << "after a hand-back caused by another set";
    EXPECT_EQ(s.guardar(kNoPreguntes, kNadieMasEscribe), casa);
  }
  const std::map<std::string, Economicas> trasDevolver = delHost(casa);
  for (const auto& [nombre, cifras] : guardado) {
    if (trasDevolver.contains(nombre)) {
      EXPECT_TRUE(mismas(trasDevolver.at(nombre), cifras)) << nombre << ", saved";
    }
  }
  {
    SesionVentanas s({casa, Entrada::Complemento}, kScript);
    ASSERT_EQ(s.arrancar(), std::nullopt);
    EXPECT_EQ(comoElHost(s, trasDevolver), std::vector<std::string>{uso5}) << "reopened";
    // The user changes the set: its measures' costs are the set's, shown and handed back.
    dar(s, {P::Espesor, uso5, 10.0});
    const addon::ConjuntoComplemento* c = buscar(s.sesion().estado(), uso5);
    ASSERT_NE(c, nullptr);
    EXPECT_FALSE(resultados::resultadoMM(*c, nullptr).costesTarvo);
    EXPECT_NE(c->inversion(), 30000.0);
    dar(s, {P::Cerrar});
    EXPECT_EQ(s.guardar(kNoPreguntes, kNadieMasEscribe), casa);
  }
  const std::map<std::string, Economicas> cambiado = delHost(casa);
  EXPECT_NE(cambiado.at(uso5).inversion, 30000.0);
  SesionVentanas s({casa, Entrada::Complemento}, kScript);
  ASSERT_EQ(s.arrancar(), std::nullopt);
  EXPECT_EQ(comoElHost(s, cambiado), std::vector<std::string>{}) << "changed, saved and reopened";
}


// --- the renovated building, its measures' costs and the host's row ---

// The names of the elements a set's maker's measures name: opaque elements and openings.
std::set<std::string> elementosDeLasMedidas(const addon::ConjuntoComplemento& c) {
  std::set<std::string> r;
  for (MedidaMejora* m : c.medidasEnOrden())
    if (const addon::MedidaFabricante* f = addon::comoMedidaFabricante(m))
      for (const orm::Model* e : f->registrosElementos())
        r.insert(orm::as<model::RegistroModelo>(e)->nombreRegistro().value_or(""));
  return r;
}

// The first item of a place of the diff ("/9/1" -> 9, ".Uvidrio" -> "Uvidrio"; the object's own
// class, ": clase …", is "").
std::string primeraParte(const std::string& lugar) {
  if (lugar.starts_with(":")) return std::string();
  const std::size_t fin = lugar.find_first_of("/.:", 1);
  return lugar.substr(1, fin == std::string::npos ? std::string::npos : fin - 1);
}

// What the renovated building `archivo` changes of the project `proyecto`, as the host reads both:
// only the elements the set's measures name, and in those only what a measure does: an opaque
// element its U, mode and typed values (its composition, replaced by them); an opening its glass,
// frame, the figures they give (it becomes a known one) and the permeability of the airtightness
// class chosen for it; a thermal bridge its ψ, with a bridge
// measure; the installations, with an installations measure. None of the project's sets, cost rows
// or stored record goes into the building. Every element a measure names that the host insulates is
// changed.
void soloLoDeLasMedidas(const fs::path& proyecto, const fs::path& archivo, const addon::ConjuntoComplemento& c) {
  const modeltest::DiferenciasProyecto d = modeltest::diferenciasProyecto(proyecto, archivo);
  const std::set<std::string> nombrados = elementosDeLasMedidas(c);
  std::set<std::string> puentes;
  for (const Value& f : c.at(model::ConjuntoMedidaMejora::proyecto).tarvo().value(model::Tarvo::datosEnvolvente).list()[2].items())
    puentes.insert(core::hostText(f.items()[0]));
  const std::set<std::string> celdasOpacas = {"3", "6", "8", "9"};
  const std::set<std::string> delHueco = {"", "Uvidrio", "Gvidrio", "Umarco", "UvidrioConocido", "GvidrioConocido",
                                          "UmarcoConocido", "Uhueco", "factorSolar", "__tipo__",
                                          "permeabilidadValor"};
  for (const auto& [nombre, lugares] : d.elementos) {
    SCOPED_TRACE(nombre);
    if (puentes.contains(nombre)) {
      EXPECT_FALSE(c.medidasConjuntoPT().empty()) << "a bridge changed by no bridge measure";
      for (const std::string& l : lugares) EXPECT_EQ(primeraParte(l), "3") << l;
      continue;
    }
    EXPECT_TRUE(nombrados.contains(nombre)) << "changed by no measure: " << lugares.front();
    for (const std::string& l : lugares) {
      const std::string parte = primeraParte(l);
      EXPECT_TRUE(l.starts_with("/") ? celdasOpacas.contains(parte) : delHueco.contains(parte)) << l;
    }
  }
  for (const std::string& l : d.resto) {
    const bool propio = l.starts_with("registro 5:") || l.starts_with("registro 6/2:") || l.starts_with("registro 12:");
    const bool instalaciones = l.starts_with("registro 4/") && !c.medidasConjuntoInstalaciones().empty();
    EXPECT_TRUE(propio || instalaciones) << l;
  }
  // The walls the insulation names (party walls aside, which lose no heat) are insulated.
  for (const MedidaMejora* m : c.medidasConjuntoAislamiento())
    if (const addon::MedidaFabricante* f = addon::comoMedidaFabricante(m))
      for (const model::Cerramiento* e : f->get(addon::MedidaFabricante::elementos))
        if (e->getOr(model::Cerramiento::enContactoCon, std::string()) != "edificio") {
          EXPECT_TRUE(d.elementos.contains(e->nombreDe())) << e->nombreDe() << " left as it was";
        }
}

// The renovated building each set's measures give, in either sample, for every kind of measure the
// window program gives a set, alone and together, and for the sample's rebuilt set (the maker's
// facade and windows, the host's installations and thermal bridges) once changed: the project with
// the measures' elements changed, and nothing else. Read back by the model, each insulated wall is
// a known wall of the U the rating gave it and of its own mass.
TEST_F(ConjuntosGuardadosTest, TheRenovatedBuildingIsTheProjectWithTheSetsMeasuresAndNothingElse) {
  struct Caso {
    const char* nombre;
    fs::path proyecto;
    bool fachada;
    bool ventanas;
    const char* rehabilitado;  // a set of the project changed: its facade to 10 cm
  };
  const fs::path terciario = fs::path(NV_DATA_DIR) / "terciario.tarvo";
  const Caso casos[] = {
      {"la muestra, la fachada", kMuestra, true, false, nullptr},
      {"la muestra, las ventanas", kMuestra, false, true, nullptr},
      {"la muestra, la fachada y las ventanas", kMuestra, true, true, nullptr},
      {"la muestra, su conjunto rehabilitado a 10 cm", kMuestra, false, false, "muestra-rehabilitada"},
      {"el terciario, la fachada y las ventanas", terciario, true, true, nullptr},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    const fs::path datos = carpeta.ruta() / ("proyecto-" + std::to_string(&caso - casos));
    fs::create_directories(datos);
    fs::copy_file(caso.proyecto, datos / caso.proyecto.filename());
    if (caso.proyecto == kMuestra)
      fs::copy_file(kMuestra.parent_path() / tarvo::kArchivoRehabilitadaMuestra, datos / tarvo::kArchivoRehabilitadaMuestra);
    SesionVentanas s({datos / caso.proyecto.filename(), Entrada::Complemento}, kScript, datos);
    ASSERT_EQ(s.arrancar(), std::nullopt);
    addon::EstadoComplemento& e = s.sesion().estado();
    addon::ConjuntoComplemento* c = nullptr;
    std::optional<double> leida;
    if (caso.rehabilitado) {
      c = buscar(e, caso.rehabilitado);
      ASSERT_NE(c, nullptr);
      leida = ui::calificarPaso0(e, *c).porcentajeEnvolventeRehabilitada.valor;
      otroEspesor(e, *c, 10.0);
    } else {
      c = &definirFachada(e, "Nuevo", 8.0, false);
      if (!caso.fachada) c->medidasEnOrden().front()->delete_();
      if (caso.ventanas) ventanas(e, *c, "Control solar", "PVC 5 cámaras", "Clase 4");
    }
    const resultados::ResultadoMM r = ui::calificarPaso0(e, *c);
    ASSERT_TRUE(fs::exists(archivoDe(*c)));
    soloLoDeLasMedidas(s.sesion().copia(), archivoDe(*c), *c);
    // The same elements renovated, the same share of the envelope as the set was read with.
    if (leida) {
      EXPECT_EQ(r.porcentajeEnvolventeRehabilitada.valor, leida);
    }

    auto* leido = orm::make<model::Proyecto>();
    leido->importarDeArchivoTarvo(archivoDe(*c));
    std::map<std::string, const model::Cerramiento*> renovado;
    for (const model::Cerramiento* x : leido->related(model::Proyecto::cerramientos)) renovado[x->nombreDe()] = x;
    for (const MedidaMejora* m : c->medidasConjuntoAislamiento())
      for (const model::Cerramiento* antes : fabricante(const_cast<MedidaMejora*>(m)).get(addon::MedidaFabricante::elementos)) {
        if (antes->getOr(model::Cerramiento::enContactoCon, std::string()) == "edificio") continue;
        SCOPED_TRACE(antes->nombreDe());
        const model::Cerramiento& despues = *renovado.at(antes->nombreDe());
        EXPECT_LT(despues.UWm2K().value_or(9), antes->UWm2K().value_or(0));
        EXPECT_NEAR(despues.masaKgM2().value_or(-1), antes->masaKgM2().value_or(-2), 0.005);
      }
    leido->delete_();
  }
}

// The renovated building a saved project names for its whole-building group `grupo`, as the
// project finds it.
fs::path edificioGuardado(const fs::path& proyecto, const std::string& grupo) {
  auto* t = orm::make<model::Tarvo>();
  t->importarDeArchivo(proyecto);
  std::string ruta;
  for (const Value& g : t->miembro(model::Tarvo::listadoConjuntosMMUsuario).items())
    if (core::hostText(g.object().get(tarvo::atributosGrupo::kNombre)) == grupo)
      ruta = core::hostText(g.object().get(tarvo::atributosGrupo::kMejoras));
  t->delete_();
  return core::buscaArchivoDelConjunto(proyecto.string(), ruta).encontrado.value_or("");
}

// Each opening's air permeability (m³/hm²) and its HE1 check, and the building's n50 (1/h), as the
// main program reads a project file.
struct Estanqueidad {
  std::map<std::string, std::pair<double, bool>> huecos;
  double n50 = 0.0;
};
Estanqueidad estanqueidadDe(const fs::path& archivo) {
  auto* p = orm::make<model::Proyecto>();
  p->importarDeArchivoTarvo(archivo);
  Estanqueidad r;
  for (model::Hueco* h : p->related(model::Proyecto::huecos)) {
    h->calculoCumple_CTE2020_HE1_permeabilidadAire();
    r.huecos[h->nombreRegistro().value_or("")] = {h->get(model::Hueco::permeabilidad).value_or(-1.0),
                               h->get(model::Hueco::CTE2020_cumpleHE1_permeabilidadAire).value_or(false)};
  }
  r.n50 = p->getCTE2020_HE1_relacionCambioAire();
  p->delete_();
  return r;
}

// The renovated building of a windows measure carries the airtightness class the measure holds, as
// the host's rating of the measure's records gives it: a new set with «Clase 3» on every orientation,
// and «muestra-rehabilitada» changed and changed back across a hand-back (8 -> 6 cm, close, 6 -> 8
// cm, close), saved. Every opening the measure renovates takes its class's permeability (9.0, 3.0)
// and passes HE1's limit, the others keep the project's; the changed-back set's building reads as
// the shipped one, n50 9.47. The host's records had given the glass and frame alone: every renovated
// window kept the project's 50 or 27 m³/hm², "no cumple", n50 10.09.
TEST_F(ConjuntosGuardadosTest, TheRenovatedWindowsCarryTheAirtightnessClassOfTheMeasure) {
  using P = Paso;
  const std::string rehabilitada = "muestra-rehabilitada";
  const Estanqueidad proyecto = estanqueidadDe(kMuestra);
  const Estanqueidad enviada = estanqueidadDe(kMuestra.parent_path() / tarvo::kArchivoRehabilitadaMuestra);
  EXPECT_NEAR(enviada.n50, 9.47, 0.005);
  struct Caso {
    const char* nombre;
    std::string conjunto;
    std::vector<Paso> pasos;
  };
  const Caso casos[] = {
      {"un conjunto nuevo de ventanas de clase 3", "Ventanas", {}},
      {"muestra-rehabilitada cambiado, devuelto y vuelto atrás",
       rehabilitada,
       {{P::Espesor, rehabilitada, 6.0}, {P::Cerrar}, {P::Espesor, rehabilitada, 8.0}}},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    const fs::path casa =
        copia(muestra().parent_path(), std::string("estanqueidad-") + std::to_string(&caso - casos)) / "muestra.tarvo";
    {
      SesionVentanas s({casa, Entrada::Complemento}, kScript);
      ASSERT_EQ(s.arrancar(), std::nullopt);
      addon::EstadoComplemento& e = s.sesion().estado();
      if (caso.pasos.empty()) {
        addon::ConjuntoComplemento& c = addon::nuevoConjunto(caso.conjunto, Value());
        c.set(addon::ConjuntoComplemento::proyecto, e.proyectoAuxiliar);
        e.listadoConjuntosMM.push_back(&c);
        ventanas(e, c, "Doble bajo emisivo", "PVC 5 cámaras", "Clase 3");
        ui::calificarPaso0(e, c);
      }
      for (const Paso& p : caso.pasos) ASSERT_NO_THROW(dar(s, p));
      dar(s, {P::Cerrar});
      dar(s, {P::Guardar});
    }
    const fs::path edificio = edificioGuardado(casa, caso.conjunto + ".tarvo");
    ASSERT_TRUE(fs::is_regular_file(edificio)) << edificio;
    const Estanqueidad escrita = estanqueidadDe(edificio);
    if (caso.pasos.empty()) {
      const modeltest::DiferenciasProyecto d = modeltest::diferenciasProyecto(kMuestra, edificio);
      for (const auto& [nombre, antes] : proyecto.huecos) {
        SCOPED_TRACE(nombre);
        ASSERT_TRUE(escrita.huecos.contains(nombre));
        if (d.elementos.contains(nombre)) {
          EXPECT_EQ(escrita.huecos.at(nombre), std::make_pair(9.0, true)) << "renovated";
        } else {
          EXPECT_EQ(escrita.huecos.at(nombre), antes) << "left as it was";
        }
      }
      EXPECT_LT(escrita.n50, proyecto.n50);
    } else {
      EXPECT_EQ(escrita.huecos, enviada.huecos);
      EXPECT_NEAR(escrita.n50, enviada.n50, 1e-9);
    }
  }
}

// The openings measure of the set saved again with the choices it holds, orientation by orientation,
// as Continue leaves a glazing step nobody changed.
void ventanasSinCambios(addon::EstadoComplemento& e, addon::ConjuntoComplemento& c) {
  addon::MedidaFabricante& m = fabricante(c.medidasConjuntoHuecos().front());
  e.conjunto = &c;
  e.medidaSeleccionada = &m;
  ui::EleccionesHuecos elecciones{.todas = false};
  for (const addon::Orientacion o : addon::kOrientaciones) {
    if (o == addon::Orientacion::Todas) continue;
    const addon::MedidaFabricante::Eleccion x = m.eleccion(o);
    if (!x.vidrio) continue;
    elecciones.filas[std::string(addon::kOrientacionesGuardadas[addon::indiceOrientacion(o)])] = {
        x.vidrio, x.marco, x.estanqueidad.value_or(""), true};
  }
  const ui::ContinuarHuecos r = ui::continuarHuecos(m, c, elecciones);
  if (r.fin != ui::FinContinuarHuecos::Guardada) throw std::logic_error("the openings step refused: " + r.aviso);
}

// The investment the stored record holds for a set's first measure of a kind; none when it has none.
std::optional<double> costeGuardado(SesionVentanas& s, const std::string& conjunto, bool fachada) {
  const addon::InformacionSerializada r = addon::leerInformacionSerializada(registro(s));
  const addon::ConjuntoGuardado* c = r.find(conjunto);
  if (!c || c->listadoMedidas.empty()) return std::nullopt;
  const addon::GrupoMedidasGuardado& g = c->listadoMedidas.front();
  const Value v = fachada ? (g.medidasAislamiento.empty() ? Value() : g.medidasAislamiento.front().costes.costeMedida)
                          : (g.medidasHueco.empty() ? Value() : g.medidasHueco.front().costes.costeMedida);
  return v.isNumber() ? std::optional<double>(v.asReal()) : std::nullopt;
}

// A maker's measure is priced by the elements it names however its set was made: the sample's facade
// insulation (Panel LM 035, 8 cm) or windows added to a new set, to «muestra-rehabilitada» rebuilt
// from the project (its own measure of that kind deleted first) and to that set after a save and a
// new session all cost the same, on the measure, in the stored record and in the host's row; and the
// renovated building changes exactly those elements.
TEST_F(ConjuntosGuardadosTest, AMeasureAddedAgainIsPricedByTheElementsItActsOnHoweverTheSetWasMade) {
  const std::string rehabilitada = "muestra-rehabilitada";
  struct Tipo {
    const char* nombre;
    bool fachada;
  };
  const Tipo tipos[] = {{"la fachada", true}, {"las ventanas", false}};
  enum class Camino { ConjuntoNuevo, Reconstruido, TrasGuardarYAbrir };
  const auto poner = [](addon::EstadoComplemento& e, addon::ConjuntoComplemento& c, bool fachada) {
    if (fachada)
      anadirFachada(e, c, 8.0);
    else
      ventanas(e, c, "Doble bajo emisivo", "PVC 5 cámaras", "Clase 3");
    ui::calificarPaso0(e, c);
  };
  const auto quitar = [](addon::EstadoComplemento& e, addon::ConjuntoComplemento& c, bool fachada) {
    ui::calificarPaso0(e, c);
    MedidaMejora& m = fachada ? *c.medidasConjuntoAislamiento().front() : *c.medidasConjuntoHuecos().front();
    ui::eliminarMedidaPaso0(e, c, m);
    ui::calificarPaso0(e, c);
    c.calificarTrasEliminar(e);
  };
  for (const Tipo& tipo : tipos) {
    SCOPED_TRACE(tipo.nombre);
    const auto medida = [&](addon::ConjuntoComplemento& c) -> MedidaMejora& {
      return tipo.fachada ? *c.medidasConjuntoAislamiento().back() : *c.medidasConjuntoHuecos().back();
    };
    double precio = 0.0;
    {
      SesionVentanas s({muestra(), Entrada::Complemento}, kScript, muestra().parent_path());
      ASSERT_EQ(s.arrancar(), std::nullopt);
      addon::ConjuntoComplemento& c = addon::nuevoConjunto("Referencia", Value());
      c.set(addon::ConjuntoComplemento::proyecto, s.sesion().estado().proyectoAuxiliar);
      poner(s.sesion().estado(), c, tipo.fachada);
      precio = medida(c).get(MedidaMejora::inversion).value_or(0.0);
    }
    if (tipo.fachada) {
      EXPECT_NEAR(precio, 16227.172, 1e-6) << "the eleven walls a new facade measure takes, not the party wall";
    }
    EXPECT_GT(precio, 0.0);
    for (const Camino camino : {Camino::ConjuntoNuevo, Camino::Reconstruido, Camino::TrasGuardarYAbrir}) {
      SCOPED_TRACE(static_cast<int>(camino));
      const fs::path casa = copia(muestra().parent_path(), std::string("precio-") + tipo.nombre + "-" +
                                                               std::to_string(static_cast<int>(camino))) /
                            "muestra.tarvo";
      const std::string nombre = camino == Camino::ConjuntoNuevo ? "Nuevo" : rehabilitada;
      if (camino == Camino::TrasGuardarYAbrir) {
        SesionVentanas s({casa, Entrada::Complemento}, kScript);
        ASSERT_EQ(s.arrancar(), std::nullopt);
        addon::ConjuntoComplemento* c = buscar(s.sesion().estado(), rehabilitada);
        ASSERT_NE(c, nullptr);
        quitar(s.sesion().estado(), *c, tipo.fachada);
        dar(s, {Paso::Cerrar});
        EXPECT_EQ(s.guardar(kNoPreguntes, kNadieMasEscribe), casa);
      }
      SesionVentanas s({casa, Entrada::Complemento}, kScript);
      ASSERT_EQ(s.arrancar(), std::nullopt);
      addon::EstadoComplemento& e = s.sesion().estado();
      addon::ConjuntoComplemento* c = nullptr;
      if (camino == Camino::ConjuntoNuevo) {
        c = &addon::nuevoConjunto(nombre, Value());
        c->set(addon::ConjuntoComplemento::proyecto, e.proyectoAuxiliar);
        e.listadoConjuntosMM.push_back(c);
      } else {
        c = buscar(e, rehabilitada);
        ASSERT_NE(c, nullptr);
        if (camino == Camino::Reconstruido) quitar(e, *c, tipo.fachada);
      }
      poner(e, *c, tipo.fachada);
      EXPECT_NEAR(medida(*c).get(MedidaMejora::inversion).value_or(0.0), precio, 1e-6) << "the measure";
      soloLoDeLasMedidas(s.sesion().copia(), archivoDe(*c), *c);
      const Economicas pagina = economicas(ui::calificarPaso0(e, *c));
      dar(s, {Paso::Cerrar});
      EXPECT_NEAR(costeGuardado(s, nombre, tipo.fachada).value_or(0.0), precio, 1e-6) << "the stored record";
      EXPECT_EQ(s.guardar(kNoPreguntes, kNadieMasEscribe), casa);
      EXPECT_TRUE(mismas(delHost(casa).at(nombre), pagina)) << "the host's rating of the saved file";
    }
  }
}

// A maker's opaque measure of that solution on the elements its step offers, through the opaque
// step's logic: the solution's first insulation (Panel LM 035 for SATE), at `espesor` cm or its
// first thickness, and its first board and finish where it takes them.
addon::MedidaFabricante& anadirOpaca(addon::EstadoComplemento& e, addon::ConjuntoComplemento& c,
                                     addon::TipoSolucion solucion, std::optional<double> espesor) {
  e.conjunto = &c;
  addon::MedidaFabricante& m = e.soluciones.at(solucion)->copia();
  m.set(MedidaMejora::nombre, Value("Medida opaca"));
  e.medidaSeleccionada = &m;
  ui::EstadoPanelOpaco panel;
  ui::cargarDatos(panel, m);
  if (panel.listadoProductos.empty()) throw std::logic_error("the solution offers no insulation");
  addon::Producto* aislante = panel.listadoProductos.front().get();
  for (const auto& p : panel.listadoProductos)
    if (solucion == addon::TipoSolucion::Sate && p->nombre == "Panel LM 035") aislante = p.get();
  ui::cargarAislamientoSeleccionado(panel, m, aislante);
  ui::cargarEspesorAislamiento(panel,
                               espesor ? espesor : ui::crearListaChoicesEspesorAislamiento(*aislante).front().espesor);
  if (!panel.placaSeleccionado && !panel.listadoPlacas.empty())
    ui::cargarPlacaSeleccionado(panel, m, panel.listadoPlacas.front().get());
  if (!panel.acabadoSeleccionado && !panel.listadoAcabados.empty())
    ui::cargarAcabadoSeleccionado(panel, panel.listadoAcabados.front().get());
  ui::completarMedidaOpaca(e, m, panel);
  ui::guardarMedidaOpaca(e, m, ui::elementosPorDefecto(m, c));
  return m;
}

// Each maker's solution the sample catalogue has products for (its free-standing lining has none),
// on either sample and on the sample edited to hold two
// walls of one name («Muro del garaje» named as «Muro del cobertizo»): the measure names, prices,
// renovates, lists and counts the same elements. The renovated building is compared with the
// project element by element in their order; the elements it changes are exactly the measure's,
// the price is the unit price times their area (a party wall, the partitions a facade solution
// leaves and the doors are not priced), the renovated listing and share and the savings sheets'
// list name them, each once, and each insulated element keeps its own mass.
TEST_F(ConjuntosGuardadosTest, AMakersMeasureNamesPricesAndRenovatesTheSameElements) {
  using S = addon::TipoSolucion;
  struct Solucion {
    const char* nombre;
    std::optional<S> opaca;  // none: the windows
    std::optional<double> espesor;
  };
  const Solucion soluciones[] = {
      {"SATE 8 cm", S::Sate, 8.0},
      {"relleno de cámara", S::RellenoCamara, std::nullopt},
      {"trasdosado directo", S::TrasdosadoInteriorDirecto, std::nullopt},
      {"ventanas", std::nullopt, std::nullopt},
  };
  struct Muestra {
    const char* nombre;
    fs::path archivo;
    const char* linea;  // a whole line of the file and of its renovated sample, renamed
    const char* nueva;
  };
  const Muestra muestras[] = {
      {"la muestra", kMuestra, nullptr, nullptr},
      {"el terciario", fs::path(NV_DATA_DIR) / "terciario.tarvo", nullptr, nullptr},
      {"dos muros de un nombre", kMuestra, "S'Muro del garaje'", "S'Muro del cobertizo'"},
  };
  // The figures the fixtures give for the sample.
  const std::map<std::string, double> precios = {{"SATE 8 cm", 16227.172}, {"ventanas", 4030.0}};
  for (const Muestra& muestra : muestras)
    for (const Solucion& solucion : soluciones) {
      SCOPED_TRACE(std::string(muestra.nombre) + ", " + solucion.nombre);
      const fs::path datos =
          carpeta.ruta() / ("m-" + std::to_string(&muestra - muestras) + "-" + std::to_string(&solucion - soluciones));
      fs::create_directories(datos);
      std::vector<fs::path> archivos{muestra.archivo};
      if (muestra.archivo == kMuestra) archivos.push_back(kMuestra.parent_path() / tarvo::kArchivoRehabilitadaMuestra);
      for (const fs::path& a : archivos) {
        std::string texto = leer(a);
        if (muestra.linea) {
          const std::string de = std::string("\n") + muestra.linea + "\n";
          const std::size_t en = texto.find(de);
          ASSERT_NE(en, std::string::npos) << a;
          texto.replace(en, de.size(), std::string("\n") + muestra.nueva + "\n");
        }
        std::ofstream(datos / a.filename(), std::ios::binary) << texto;
      }
      SesionVentanas s({datos / muestra.archivo.filename(), Entrada::Complemento}, kScript, datos);
      // The sample's own set, whose stored record names «Muro del cobertizo» once (and «Muro del
      // garaje», which neither file has now) where its renovated building has two: which of them is
      // the insulation's cannot be told, and the set is kept as it stands.
      ASSERT_EQ(s.arrancar(),
                muestra.linea ? std::optional<std::string>(
                                    "El conjunto «muestra-rehabilitada» no se reconstruye: la medida «Fachada aislada "
                                    "por el exterior» nombra «Muro del cobertizo» 1 veces y el edificio tiene 2 "
                                    "elementos de ese nombre sobre los que puede actuar: no se sabe cuáles son los "
                                    "suyos. Dé a cada elemento un nombre distinto. El conjunto se conserva en el "
                                    "proyecto tal como está, pero no se puede calificar ni cambiar en el complemento.")
                              : std::nullopt);
      addon::EstadoComplemento& e = s.sesion().estado();
      addon::ConjuntoComplemento& c = addon::nuevoConjunto("Nuevo", Value());
      c.set(addon::ConjuntoComplemento::proyecto, e.proyectoAuxiliar);
      e.listadoConjuntosMM.push_back(&c);
      addon::MedidaFabricante* m = nullptr;
      if (solucion.opaca) {
        m = &anadirOpaca(e, c, *solucion.opaca, solucion.espesor);
      } else {
        ventanas(e, c, "Doble bajo emisivo", "PVC 5 cámaras", "Clase 3");
        m = &fabricante(c.medidasConjuntoHuecos().front());
      }
      const resultados::ResultadoMM r = ui::calificarPaso0(e, c);
      // The renovated building read as the savings sheets read it.
      c.convierteEnCasoBase();
      auto* leido = orm::make<model::Proyecto>();
      leido->importarDeArchivoTarvo(archivoDe(c));
      const model::Proyecto& proyecto = *e.proyectoAuxiliar;

      // The elements the renovated building changes, by their place in the project's list.
      std::vector<const orm::Model*> cambiados;
      double area = 0.0;
      std::map<std::string, int> veces;
      if (solucion.opaca) {
        const std::vector<model::Cerramiento*> antes = proyecto.related(model::Proyecto::cerramientos);
        const std::vector<model::Cerramiento*> despues = leido->related(model::Proyecto::cerramientos);
        ASSERT_EQ(antes.size(), despues.size());
        for (std::size_t i = 0; i < antes.size(); ++i) {
          SCOPED_TRACE(antes[i]->nombreDe());
          ASSERT_EQ(despues[i]->nombreDe(), antes[i]->nombreDe());
          if (!(despues[i]->UWm2K().value_or(0) < antes[i]->UWm2K().value_or(0))) continue;
          cambiados.push_back(antes[i]);
          area += antes[i]->superficieNetaM2();
          ++veces[antes[i]->nombreDe()];
          EXPECT_NEAR(despues[i]->masaKgM2().value_or(-1), antes[i]->masaKgM2().value_or(-2), 0.005) << "its mass";
        }
      } else {
        const std::vector<model::Hueco*> antes = proyecto.related(model::Proyecto::huecos);
        const std::vector<model::Hueco*> despues = leido->related(model::Proyecto::huecos);
        ASSERT_EQ(antes.size(), despues.size());
        for (std::size_t i = 0; i < antes.size(); ++i) {
          if (!(despues[i]->Uhueco() < antes[i]->Uhueco())) continue;
          cambiados.push_back(antes[i]);
          area += antes[i]->at(model::Hueco::superficie);
          ++veces[core::toText(antes[i]->value(model::Hueco::nombre))];
        }
      }
      ASSERT_FALSE(cambiados.empty());
      const std::vector<orm::Model*> nombrados = m->registrosElementos();
      EXPECT_EQ(std::vector<const orm::Model*>(nombrados.begin(), nombrados.end()), cambiados)
          << "the measure's elements";

      // The price.
      const double inversion = m->get(MedidaMejora::inversion).value_or(0.0);
      const double unitario =
          solucion.opaca ? static_cast<double>(m->get(addon::MedidaFabricante::costeUnitario).value_or(0.0)) : 310.0;
      EXPECT_NEAR(inversion, unitario * area, 1e-6);
      if (muestra.archivo == kMuestra && !muestra.linea && precios.contains(solucion.nombre)) {
        EXPECT_NEAR(inversion, precios.at(solucion.nombre), 1e-6);
      }

      // The renovated listing and share, and the savings sheets' list.
      const model::ConjuntoMedidaMejora::ElementosRehabilitados listado =
          c.get_listado_elementos_envolvente_rehabilitados();
      std::vector<const orm::Model*> listados;
      if (solucion.opaca)
        listados.assign(listado.cerramientos.begin(), listado.cerramientos.end());
      else
        listados.assign(listado.huecos.begin(), listado.huecos.end());
      EXPECT_EQ(listados, cambiados) << "the renovated listing";
      EXPECT_NEAR(c.superficie_envolvente_rehabilitada(), area, 1e-6);
      EXPECT_NEAR(r.superficieEnvolventeRehabilitada.valor.value_or(-1), area, 1e-6);
      const std::string hoja = c.get_listado_elementos_envolvente_rehabilitados_justificacion();
      for (const auto& [nombre, n] : veces) {
        std::size_t hallados = 0;
        const std::string marca = "<b>" + nombre + "</b>";
        for (std::size_t en = hoja.find(marca); en != std::string::npos; en = hoja.find(marca, en + 1)) ++hallados;
        EXPECT_EQ(hallados, static_cast<std::size_t>(n)) << nombre << " in the savings sheets' list";
      }
      leido->delete_();
    }
}

// A measure that acts on no element is refused when it is made, naming it and why: on the blank
// large tertiary sample, which has no wall, the facade insulation is not added and the set holds
// no measure.
TEST_F(ConjuntosGuardadosTest, AMeasureOnNoElementIsRefusedWhenItIsMade) {
  const fs::path datos = carpeta.ruta() / "blanco";
  fs::create_directories(datos);
  const fs::path archivo = datos / "gran-terciario-en-blanco.tarvo";
  fs::copy_file(fs::path(NV_DATA_DIR) / archivo.filename(), archivo);
  SesionVentanas s({archivo, Entrada::Complemento}, kScript, datos);
  ASSERT_EQ(s.arrancar(), std::nullopt);
  addon::EstadoComplemento& e = s.sesion().estado();
  addon::ConjuntoComplemento& c = addon::nuevoConjunto("Blanco", Value());
  c.set(addon::ConjuntoComplemento::proyecto, e.proyectoAuxiliar);
  e.listadoConjuntosMM.push_back(&c);
  try {
    anadirOpaca(e, c, addon::TipoSolucion::Sate, 8.0);
    ADD_FAILURE() << "a measure on no wall was added";
  } catch (const core::UserDataError& error) {
    EXPECT_EQ(std::string(error.what()),
              "La medida «SATE de lana mineral» no se añade: el proyecto no tiene ningún elemento que esta solución "
              "aísle (las medianerías no se aíslan).");
  }
  EXPECT_TRUE(c.medidasConjuntoAislamiento().empty());
}

// Leaving a measure's steps with the measure as it was read (nothing changed, or changed and changed
// back) changes nothing: «muestra-rehabilitada» keeps its measure's stored cost, the host's row
// (41000 € over 30 years) and its notice on the page, and hands them back; its rating is the one it
// was read with.
TEST_F(ConjuntosGuardadosTest, LeavingAMeasuresStepsAsItWasReadKeepsItsCostAndTheHostsRow) {
  const std::string rehabilitada = "muestra-rehabilitada";
  struct Caso {
    const char* nombre;
    std::function<void(addon::EstadoComplemento&, addon::ConjuntoComplemento&)> pasos;
  };
  const Caso casos[] = {
      {"la fachada abierta y continuada", [](auto& e, auto& c) { otroEspesor(e, c, 8.0); }},
      {"la fachada a 10 cm y de nuevo a 8",
       [](auto& e, auto& c) {
         otroEspesor(e, c, 10.0);
         ui::calificarPaso0(e, c);
         otroEspesor(e, c, 8.0);
       }},
      {"las ventanas abiertas y continuadas", [](auto& e, auto& c) { ventanasSinCambios(e, c); }},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    const fs::path casa = copia(muestra().parent_path(), std::string("vista-") + std::to_string(&caso - casos)) /
                          "muestra.tarvo";
    Cifras leidas;
    Economicas pagina;
    {
      SesionVentanas s({casa, Entrada::Complemento}, kScript);
      ASSERT_EQ(s.arrancar(), std::nullopt);
      addon::EstadoComplemento& e = s.sesion().estado();
      addon::ConjuntoComplemento* c = buscar(e, rehabilitada);
      ASSERT_NE(c, nullptr);
      const resultados::ResultadoMM antes = ui::calificarPaso0(e, *c);
      leidas = cifras(antes);
      caso.pasos(e, *c);
      const resultados::ResultadoMM despues = ui::calificarPaso0(e, *c);
      EXPECT_EQ(cifras(despues), leidas);
      EXPECT_TRUE(despues.costesTarvo.has_value()) << "the notice of the host's row";
      EXPECT_TRUE(mismas(economicas(despues), economicas(antes)));
      EXPECT_EQ(c->medidasConjuntoAislamiento().front()->get(MedidaMejora::inversion), 14500.0);
      EXPECT_EQ(c->medidasConjuntoHuecos().front()->get(MedidaMejora::inversion), 9800.0);
      pagina = economicas(despues);
      dar(s, {Paso::Cerrar});
      EXPECT_EQ(s.guardar(kNoPreguntes, kNadieMasEscribe), casa);
    }
    EXPECT_EQ(pagina.inversion, 41000.0);
    EXPECT_TRUE(mismas(delHost(casa).at(rehabilitada), pagina)) << "the host's rating of the saved file";
  }
}

// What a page shows before the close is what the host gets, by every road: a set deleted and defined
// again under its name is a new set, priced by its measures, with other measures or with the very
// measure it held when the host priced it by a row the certifier typed; after a hand-back the set is
// compared with what the host holds now, so a change undone later is priced as a new run prices it; a
// set only looked at keeps the host's row.
TEST_F(ConjuntosGuardadosTest, WhatAPageShowsBeforeTheCloseIsWhatTheHostGets) {
  using P = Paso;
  const std::string rehabilitada = "muestra-rehabilitada";
  struct Caso {
    const char* nombre;
    std::vector<Paso> sesionAnterior;  // a session saved before the one the page is read in
    std::vector<Paso> pasos;
    std::string conjunto;
    bool filaDelHost;  // the set priced by the host's row at the end
  };
  const Caso casos[] = {
      {"borrado y definido de nuevo",
       {},
       {{P::Borrar, rehabilitada}, {P::Anadir, rehabilitada, 8.0}},
       rehabilitada,
       false},
      {"borrado y definido de nuevo con la misma medida, que Tarvo valoraba por su fila",
       {{P::Anadir, "Nuevo", 8.0}, {P::Cerrar}, {P::Coste, "Nuevo.tarvo", 0, "", 30000.0}, {P::Guardar}},
       {{P::Borrar, "Nuevo"}, {P::Anadir, "Nuevo", 8.0}},
       "Nuevo",
       false},
      {"cambiado, devuelto, guardado y vuelto atrás",
       {},
       {{P::Espesor, rehabilitada, 10.0}, {P::Cerrar}, {P::Guardar}, {P::Espesor, rehabilitada, 8.0}},
       rehabilitada,
       false},
      {"abierto y continuado", {}, {{P::Espesor, rehabilitada, 8.0}}, rehabilitada, true},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    const fs::path casa = copia(muestra().parent_path(), std::string("camino-") + std::to_string(&caso - casos)) /
                          "muestra.tarvo";
    if (!caso.sesionAnterior.empty()) {
      SesionVentanas s({casa, Entrada::Complemento}, kScript);
      ASSERT_EQ(s.arrancar(), std::nullopt);
      for (const Paso& p : caso.sesionAnterior) dar(s, p);
    }
    std::optional<Economicas> antes;
    if (!caso.sesionAnterior.empty()) {
      antes = delHost(casa).at(caso.conjunto);
      EXPECT_EQ(antes->inversion, 30000.0) << "the certifier's row, saved";
    }
    Economicas pagina;
    {
      SesionVentanas s({casa, Entrada::Complemento}, kScript);
      ASSERT_EQ(s.arrancar(), std::nullopt);
      for (const Paso& p : caso.pasos) dar(s, p);
      addon::ConjuntoComplemento* c = buscar(s.sesion().estado(), caso.conjunto);
      ASSERT_NE(c, nullptr);
      const resultados::ResultadoMM r = ui::calificarPaso0(s.sesion().estado(), *c);
      EXPECT_EQ(r.costesTarvo.has_value(), caso.filaDelHost);
      pagina = economicas(r);
      dar(s, {P::Cerrar});
      dar(s, {P::Guardar});
    }
    EXPECT_TRUE(mismas(delHost(casa).at(caso.conjunto), pagina)) << "the host's rating of the saved file";
    if (!caso.filaDelHost) {
      EXPECT_NE(pagina.inversion, 41000.0);
      EXPECT_NE(pagina.inversion, 30000.0);
    }
    // A new run on the saved file reads the figures the page showed.
    SesionVentanas s({casa, Entrada::Complemento}, kScript);
    ASSERT_EQ(s.arrancar(), std::nullopt);
    addon::ConjuntoComplemento* c = buscar(s.sesion().estado(), caso.conjunto);
    ASSERT_NE(c, nullptr);
    const resultados::ResultadoMM reabierto = ui::calificarPaso0(s.sesion().estado(), *c);
    EXPECT_TRUE(mismas(economicas(reabierto), pagina)) << "reopened";
    EXPECT_EQ(reabierto.costesTarvo.has_value(), caso.filaDelHost) << "reopened";
  }
}

// --- a service life that gives no year to analyse ---

// The sample catalogue with the facade insulated from outside given a service life of `vida` years,
// as a catalogue update may bring it.
fs::path catalogoConVida(const fs::path& carpeta, int vida) {
  std::string sql = leer(kScript);
  const std::string sate = "62.5, 40, 'solucion_sate.png'";
  const std::size_t donde = sql.find(sate);
  if (donde == std::string::npos) throw std::logic_error("the sample catalogue's facade solution has changed");
  sql.replace(donde, sate.size(), "62.5, " + std::to_string(vida) + ", 'solucion_sate.png'");
  const fs::path script = carpeta / ("catalogo-vida-" + std::to_string(vida) + ".sql");
  std::ofstream(script, std::ios::binary) << sql;
  return script;
}

// The report of the session's sets as the main window's report button writes it, into `pdf`: each
// set's chapter as its words read, by the set's name.
std::map<std::string, std::string> capitulosDelInforme(SesionVentanas& s, const fs::path& pdf) {
  addon::EstadoComplemento& e = s.sesion().estado();
  tarvo::MainWindow& ventana = s.sesion().ventana();
  ui::DatosInforme datos;
  datos.objDatosEdificioOriginal = e.objDatosEdificioOriginal;
  datos.datosAdministrativos = ventana.panel(tarvo::PanelId::DatosAdministrativos).cogerDatos();
  datos.datosGenerales = ventana.panel(tarvo::PanelId::DatosGenerales).cogerDatos();
  datos.filename = Value(s.opciones().archivo.string());
  datos.listadoConjuntosMM = &e.listadoConjuntosMM;
  datos.datosEconomicosPreciosEnergia = &e.datosEconomicosPreciosEnergia;
  ui::EscritorInformePdf escritor(e, {});
  escritor.destino = pdf;
  escritor.generar(datos);
  const auto palabras = informetest::palabrasPdf(pdf);
  std::map<std::string, std::string> r;
  std::string actual;
  for (int k = 1; k <= escritor.escrito()->paginas; ++k) {
    const std::string pagina = informetest::textoPagina(palabras, k);
    for (const addon::ConjuntoComplemento* c : e.listadoConjuntosMM) {
      const std::string nombre = core::toText(c->value(model::ConjuntoMedidaMejora::nombre));
      if (pagina.starts_with(nombre + " Datos del inmueble")) actual = nombre;
    }
    r[actual] += pagina + " ";
  }
  return r;
}

// Each set's result as the host rates the project file, as the main program prints it.
std::map<std::string, resultados::ResultadoMM> resultadosDelHost(const fs::path& archivo) {
  auto* proyecto = orm::make<model::Proyecto>();
  proyecto->importarDeArchivoTarvo(archivo);
  std::map<std::string, resultados::ResultadoMM> r;
  for (const resultados::VistaConjunto& v : resultados::conjuntos(*proyecto))
    r.emplace(core::hostText(v.nombre), v.resultado);
  proyecto->delete_();
  return r;
}

// A set whose service life is 0 years, from the certifier's host cost row (the maker's set priced by
// it) or from its one measure (a set added while the catalogue gives its solution no life), and the
// same sets with a life of 40 years: the host's rating of the saved file, the add-on's list (the
// read side the report takes too), step 0 and its result panel, and the report give the one value
// increase, or all have no rate of return, value increase and payback, each with the one reason,
// which step 0's panel and the report say beside their "-". The host had rated a life of 0 at a value
// increase of minus the investment while the report showed "-" and neither said why.
TEST_F(ConjuntosGuardadosTest, AServiceLifeOfZeroGivesNoEconomicFigureAnywhereAndSaysWhy) {
  using P = Paso;
  const std::string uso5 = kConjunto;
  struct Caso {
    const char* que;
    std::string conjunto;
    std::optional<double> vidaFila;   // the set's host cost row given 30000 € over this life
    std::optional<int> vidaCatalogo;  // the catalogue's facade solution's life (none: the sample's, 40)
    bool sinAnalisis;
  };
  const Caso casos[] = {
      {"the host's cost row of 40 years", uso5, 40.0, std::nullopt, false},
      {"the host's cost row of 0 years", uso5, 0.0, std::nullopt, true},
      {"a set added, its measure of 40 years", "Nuevo", std::nullopt, std::nullopt, false},
      {"a set added, its measure of 0 years", "Nuevo", std::nullopt, 0, true},
  };
  const fs::path guardada = copia(kUso5 / "casa-guardada", "casa-guardada");
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.que);
    const std::string n = std::to_string(&caso - casos);
    const fs::path casa = copia(guardada, "vida-" + n) / "casa.tarvo";
    const fs::path script = caso.vidaCatalogo ? catalogoConVida(casa.parent_path(), *caso.vidaCatalogo) : kScript;
    const std::string motivo = caso.sinAnalisis ? "El conjunto de medidas de mejora «" + caso.conjunto +
                                                      "» no tiene análisis económico: su vida útil, 0.0 años, no "
                                                      "llega a un año, y la TIR, el VAN y el plazo de retorno se "
                                                      "calculan año a año."
                                                : std::string();
    std::optional<resultados::ResultadoMM> lista, paso0;
    ui::TextosResultado panel;
    std::map<std::string, std::string> informe;
    {
      SesionVentanas s({casa, Entrada::Complemento}, script);
      if (caso.vidaFila) ponCoste(s, caso.conjunto + ".tarvo", 30000.0, caso.vidaFila);
      ASSERT_EQ(s.arrancar(), kAvisoCasaGuardada);
      if (!caso.vidaFila) dar(s, {P::Anadir, caso.conjunto, 8.0});
      addon::EstadoComplemento& e = s.sesion().estado();
      addon::ConjuntoComplemento* c = buscar(e, caso.conjunto);
      ASSERT_NE(c, nullptr);
      lista = resultados::resultadoMM(*c, e.proyectoAuxiliar);
      paso0 = ui::calificarPaso0(e, *c);
      panel = ui::textosResultado(*paso0);
      informe = capitulosDelInforme(s, casa.parent_path() / "informe.pdf");
      dar(s, {P::Cerrar});
      EXPECT_EQ(s.guardar(kNoPreguntes, kNadieMasEscribe), casa);
    }
    const std::map<std::string, resultados::ResultadoMM> delHost = resultadosDelHost(casa);
    ASSERT_TRUE(delHost.contains(caso.conjunto));
    const resultados::ResultadoMM& host = delHost.at(caso.conjunto);
    ASSERT_EQ(host.vanTeorico.valor.has_value(), !caso.sinAnalisis) << "the host's value increase";
    const std::pair<const char*, const resultados::ResultadoMM*> caminos[] = {
        {"the host's rating of the saved file", &host}, {"the add-on's list", &*lista}, {"step 0", &*paso0}};
    for (const auto& [camino, r] : caminos) {
      SCOPED_TRACE(camino);
      EXPECT_EQ(r->sinAnalisisEconomico.has_value(), caso.sinAnalisis);
      for (const resultados::Cifra* cifra : {&r->tir, &r->vanTeorico, &r->payBack}) {
        if (caso.sinAnalisis) {
          EXPECT_EQ(cifra->valor, std::nullopt);
          EXPECT_EQ(cifra->motivo, motivo);
        }
      }
      if (!caso.sinAnalisis) {
        ASSERT_TRUE(r->vanTeorico.valor);
        EXPECT_NEAR(*r->vanTeorico.valor, *host.vanTeorico.valor, 0.01);
        EXPECT_TRUE(r->tir.valor);
      }
    }
    EXPECT_EQ(panel.incremento, caso.sinAnalisis ? "-" : resultados::incrementoValorPanel(host.vanTeorico.valor));
    EXPECT_EQ(panel.avisoAnalisis, motivo);
    ASSERT_TRUE(informe.contains(caso.conjunto));
    const std::string& capitulo = informe.at(caso.conjunto);
    const std::string incremento = caso.sinAnalisis ? "-" : resultados::cifraInforme(host.vanTeorico.valor);
    EXPECT_NE(capitulo.find("Incremento valor inmueble " + incremento + " "), std::string::npos) << capitulo;
    if (caso.sinAnalisis) {
      EXPECT_NE(capitulo.find(motivo), std::string::npos) << capitulo;
    } else {
      EXPECT_NE(incremento, "-") << "a value increase to compare";
      EXPECT_EQ(capitulo.find("no tiene análisis económico"), std::string::npos) << capitulo;
    }
  }
}

// --- a renovated building that is not the project with its set's measures ---

// The sample edited after «muestra-rehabilitada» was made, as a certifier corrects the project in the
// host (one or two values of a row: a wall measured again, a bridge's transmittance): the start-up
// names the set, the element and both values, and rates the set from
// its measures on the project as it is now (its renovated building differs from the project in the
// measures' elements alone, a wall measured again counting its new area); the set as opened and the
// same set changed and changed back give one figure, which the hand-back gives the host. Saved and
// reopened, the set is the project with its measures, and nothing is said. The set had been rated on
// its stale building, and taken back to it when changed back, with no word.
TEST_F(ConjuntosGuardadosTest, ARenovatedBuildingThatIsNotTheProjectWithItsMeasuresIsNamedAndRatedAnew) {
  using P = Paso;
  const std::string rehabilitada = "muestra-rehabilitada";
  struct Caso {
    const char* nombre;
    std::function<void(const fs::path&)> editar;  // the project file, before the session
    bool medidaDePuentes;                         // the set's stored entry given a bridge measure
    std::optional<std::string> aviso;             // what the start-up says of the set; none: nothing
    double masSuperficie;                         // m² of renovated envelope more than the sample's
  };
  const Caso casos[] = {
      {"nada cambiado", {}, false, std::nullopt, 0.0},
      {"la fachada norte medida de nuevo", modeltest::fachadaNorteMedidaDeNuevo, false,
       "«Fachada Norte» tiene su superficie 54.00 en el edificio rehabilitado y 64.00 en el proyecto", 10.0},
      // A wall no measure insulates, measured again: the set's figures are the project's as it is now,
      // and its renovated area stays that of the elements its measures change.
      {"un muro que ninguna medida aísla, medido de nuevo",
       [](const fs::path& a) { modeltest::editarFila(a, "Muro de la bodega", "aS'18.00'", "aS'21.00'"); }, false,
       "«Muro de la bodega» tiene su superficie 18.00 en el edificio rehabilitado y 21.00 en el proyecto", 0.0},
      {"un puente térmico de otra transmitancia",
       [](const fs::path& a) { modeltest::editarFila(a, "Contorno de huecos", "aS'0.25'", "aS'0.35'"); }, false,
       "«Contorno de huecos» tiene su transmitancia lineal 0.25 en el edificio rehabilitado y 0.35 en el proyecto",
       0.0},
      {"una medida de puentes térmicos que su archivo no lleva", {}, true,
       "el registro guardado tiene la medida «Frentes de forjado», que el edificio rehabilitado no lleva: «Frentes "
       "de forjado» tiene su transmitancia lineal 0.85 en el edificio rehabilitado y la medida le da 0.3",
       0.0},
  };
  std::optional<double> superficieMuestra;
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    const fs::path casa = copia(muestra().parent_path(), std::string("editado-") + std::to_string(&caso - casos)) /
                          "muestra.tarvo";
    if (caso.editar) caso.editar(casa);
    resultados::ResultadoMM pagina;
    {
      SesionVentanas s({casa, Entrada::Complemento}, kScript);
      if (caso.medidaDePuentes) ponRegistro(s, modeltest::conMedidaDePuentes(registro(s), rehabilitada));
      const std::optional<std::string> aviso = s.arrancar();
      if (caso.aviso) {
        ASSERT_TRUE(aviso.has_value());
        EXPECT_EQ(*aviso,
                  "El edificio rehabilitado del conjunto «" + rehabilitada +
                      "» no es el proyecto con sus medidas: " + *caso.aviso +
                      ". El conjunto se califica de nuevo con sus medidas sobre el proyecto, y así se "
                      "devuelve a Tarvo al cerrar el complemento; hasta entonces Tarvo lo tiene como estaba, y así "
                      "lo guarda si se guarda el proyecto.");
      } else {
        EXPECT_EQ(aviso, std::nullopt);
      }
      addon::EstadoComplemento& e = s.sesion().estado();
      addon::ConjuntoComplemento* c = buscar(e, rehabilitada);
      ASSERT_NE(c, nullptr);
      pagina = ui::calificarPaso0(e, *c);
      // Rated anew, its renovated building is the project with the set's measures.
      if (caso.aviso) {
        ASSERT_TRUE(fs::exists(archivoDe(*c)));
        soloLoDeLasMedidas(s.sesion().copia(), archivoDe(*c), *c);
      }
      ASSERT_TRUE(pagina.superficieEnvolventeRehabilitada.valor);
      if (!superficieMuestra) superficieMuestra = pagina.superficieEnvolventeRehabilitada.valor;
      EXPECT_NEAR(*pagina.superficieEnvolventeRehabilitada.valor, *superficieMuestra + caso.masSuperficie, 0.005);
      // Changed and changed back: the figures it opened with.
      dar(s, {P::Espesor, rehabilitada, 10.0});
      EXPECT_NE(resultados::resultadoMM(*c, e.proyectoAuxiliar).ahorroEconomicoAnualTeorico.valor,
                pagina.ahorroEconomicoAnualTeorico.valor);
      dar(s, {P::Espesor, rehabilitada, 8.0});
      const resultados::ResultadoMM vuelta = ui::calificarPaso0(e, *c);
      EXPECT_EQ(cifras(vuelta), cifras(pagina)) << "changed and changed back";
      EXPECT_EQ(vuelta.costesTarvo.has_value(), pagina.costesTarvo.has_value());
      dar(s, {P::Cerrar});
      dar(s, {P::Guardar});
    }
    const std::map<std::string, resultados::ResultadoMM> host = resultadosDelHost(casa);
    ASSERT_TRUE(host.contains(rehabilitada));
    EXPECT_TRUE(mismas(economicas(host.at(rehabilitada)), economicas(pagina))) << "the host's rating of the saved file";
    ASSERT_TRUE(host.at(rehabilitada).ahorroEconomicoAnualTeorico.valor);
    EXPECT_NEAR(*host.at(rehabilitada).ahorroEconomicoAnualTeorico.valor, *pagina.ahorroEconomicoAnualTeorico.valor, 0.05);
    SesionVentanas s({casa, Entrada::Complemento}, kScript);
    EXPECT_EQ(s.arrancar(), std::nullopt) << "reopened, the set is the project with its measures";
    addon::ConjuntoComplemento* c = buscar(s.sesion().estado(), rehabilitada);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(cifras(ui::calificarPaso0(s.sesion().estado(), *c)), cifras(pagina)) << "reopened";
  }
}

// --- the project edited in the host after its set was made ---

// The sample project edited in the host after «muestra-rehabilitada» was made, the shipped renovated
// building beside it, as the certifier edits it: an element renamed (with a name no element bears,
// or another wall's), two rows swapped, a wall removed and another added. The start-up pairs the
// renovated building's rows with the project's by place and by name, as the rest of the add-on
// pairs counterparts, and names what went, what came and what changed; a name changed alone, or two
// rows swapped, change no figure of the set, and its measures act on the same elements by their new
// names; a new facade wall is the facade insulation's too, and the box says so. The start-up had
// read the stored names against the project's (a renamed wall left out of the insulation, 1797.0
// €/year; of another wall's name, both walls left: 1705.4), and told 30 renamings for a wall removed.
TEST_F(ConjuntosGuardadosTest, AProjectEditedInTheHostIsToldAsItWasEditedAndANameAloneChangesNoFigure) {
  const std::string rehabilitada = "muestra-rehabilitada";
  const std::vector<std::string> muros = {"Fachada Norte",         "Fachada Sur",        "Fachada Este",
                                          "Fachada Oeste",         "Muro del cobertizo", "Muro del garaje",
                                          "Muro de la ampliación", "Muro del estudio"};
  const std::vector<std::string> huecos = {"Ventana Sur 1", "Ventana Sur 2", "Balconera Sur",
                                           "Ventana Norte", "Ventana Oeste", "Ventana Sur renovada"};
  const auto con = [](std::vector<std::string> l, const std::string& antes, const std::string& despues) {
    std::replace(l.begin(), l.end(), antes, despues);
    return l;
  };
  const auto intercambiar = [](core::List& filas) {
    std::swap(filas[modeltest::filaDe(filas, "Muro del cobertizo")],
              filas[modeltest::filaDe(filas, "Muro del garaje")]);
  };
  const std::string yAsi =
      ". El conjunto se califica de nuevo con sus medidas sobre el proyecto, y así se devuelve a "
      "Tarvo al cerrar el complemento; hasta entonces Tarvo lo tiene como estaba, y así lo guarda "
      "si se guarda el proyecto.";
  struct Caso {
    const char* nombre;
    std::function<void(const fs::path&)> editar;  // the project file, before the session
    std::optional<std::string> aviso;             // what the start-up says of the set
    std::vector<std::string> muros, huecos;       // what its measures act on
    bool mismasCifras;                            // the page's figures those of the unedited sample
  };
  const Caso casos[] = {
      {"nada cambiado", {}, std::nullopt, muros, huecos, true},
      {"un muro renombrado",
       [](const fs::path& a) { modeltest::renombrar(a, "Muro del garaje", "Muro de la cochera"); },
       "«Muro de la cochera» tiene su nombre Muro del garaje en el edificio rehabilitado y Muro de la cochera en el "
       "proyecto",
       con(muros, "Muro del garaje", "Muro de la cochera"), huecos, true},
      // The name of another wall of the set's: two walls of one name, each at its place.
      {"un muro con el nombre de otro",
       [](const fs::path& a) { modeltest::renombrar(a, "Muro del garaje", "Muro del cobertizo"); },
       "«Muro del cobertizo» tiene su nombre Muro del garaje en el edificio rehabilitado y Muro del cobertizo en el "
       "proyecto",
       con(muros, "Muro del garaje", "Muro del cobertizo"), huecos, true},
      {"una ventana renombrada",
       [](const fs::path& a) { modeltest::renombrar(a, "Ventana Oeste", "Ventana del poniente"); },
       "«Ventana del poniente» tiene su nombre Ventana Oeste en el edificio rehabilitado y Ventana del poniente en el "
       "proyecto",
       muros, con(huecos, "Ventana Oeste", "Ventana del poniente"), true},
      {"dos filas intercambiadas", [&](const fs::path& a) { modeltest::editarCerramientos(a, intercambiar); },
       std::nullopt, muros, huecos, true},
      {"un muro quitado y otro añadido",
       [](const fs::path& a) { modeltest::editarCerramientos(a, modeltest::muroQuitadoYOtroAnadido); },
       "«Muro del cobertizo» está en el edificio rehabilitado y no en el proyecto; «Muro del taller» está en el "
       "proyecto y no en el edificio rehabilitado, y la medida «SATE de lana mineral» actúa ahora sobre él",
       [&] {
         std::vector<std::string> m = muros;
         m.erase(std::find(m.begin(), m.end(), "Muro del cobertizo"));
         m.push_back("Muro del taller");
         return m;
       }(),
       huecos, false},
  };
  std::optional<Cifras> muestraSinCambios;
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    const fs::path casa =
        copia(muestra().parent_path(), std::string("editado-") + std::to_string(&caso - casos)) / "muestra.tarvo";
    if (caso.editar) caso.editar(casa);
    SesionVentanas s({casa, Entrada::Complemento}, kScript);
    const std::optional<std::string> aviso = s.arrancar();
    if (caso.aviso)
      EXPECT_EQ(aviso, "El edificio rehabilitado del conjunto «" + rehabilitada +
                           "» no es el proyecto con sus medidas: " + *caso.aviso + yAsi);
    else
      EXPECT_EQ(aviso, std::nullopt);
    addon::EstadoComplemento& e = s.sesion().estado();
    addon::ConjuntoComplemento* c = buscar(e, rehabilitada);
    ASSERT_NE(c, nullptr);
    ASSERT_EQ(c->medidasConjuntoAislamiento().size(), 1u);
    ASSERT_EQ(c->medidasConjuntoHuecos().size(), 1u);
    EXPECT_EQ(fabricante(c->medidasConjuntoAislamiento().front()).nombresElementos(), caso.muros);
    EXPECT_EQ(fabricante(c->medidasConjuntoHuecos().front()).nombresElementos(), caso.huecos);
    const Cifras pagina = cifras(ui::calificarPaso0(e, *c));
    if (!muestraSinCambios) muestraSinCambios = pagina;
    if (caso.mismasCifras) {
      EXPECT_EQ(pagina, *muestraSinCambios) << "a name or a place alone changes no figure";
    }
    // Given another thickness, the measure is priced by the walls its renovated building insulates,
    // the new one among them: 65.2 €/m² at 10 cm.
    dar(s, {Paso::Espesor, rehabilitada, 10.0});
    ASSERT_TRUE(fs::exists(archivoDe(*c)));
    soloLoDeLasMedidas(s.sesion().copia(), archivoDe(*c), *c);
    double superficie = 0;
    for (const orm::Model* m : fabricante(c->medidasConjuntoAislamiento().front()).registrosElementos())
      superficie += orm::as<model::Cerramiento>(m)->superficieNetaM2();
    EXPECT_NEAR(*c->medidasConjuntoAislamiento().front()->get(MedidaMejora::inversion), 65.2 * superficie, 1e-6);
    if (caso.editar && !caso.mismasCifras) {
      EXPECT_NEAR(superficie, 216.22, 0.005) << "208.22 m² and the new 8";
    }
  }
}

// --- a set the host cannot rate ---

// The tertiary sample without its useful floor area, which the host cannot rate, given a set with a
// facade insulation: its page shows no letter but the host's reason, as its "-" figures do; the close hands it back (its stored entry without results) and says it went unrated and why;
// saved and reopened, the host keeps it as it was made, unrated, and says why. The close had stopped
// at "Los resultados del conjunto … no tienen «emisiones»" and kept the add-on open until the set
// was deleted.
TEST_F(ConjuntosGuardadosTest, ASetTheHostCannotRateShowsWhyAndNeverStopsTheClose) {
  const fs::path casa = carpeta.ruta() / "sin-superficie" / "terciario.tarvo";
  fs::create_directories(casa.parent_path());
  fs::copy_file(fs::path(NV_DATA_DIR) / casa.filename(), casa);
  modeltest::sinSuperficieUtil(casa, "400.0");
  const std::string motivoHost = "El edificio no se puede calificar:\n- Falta la superficie útil del edificio";
  {
    SesionVentanas s({casa, Entrada::Complemento}, kScript);
    ASSERT_EQ(s.arrancar(), std::nullopt);
    addon::EstadoComplemento& e = s.sesion().estado();
    addon::ConjuntoComplemento& c = definirFachada(e, "Blanco", 8.0);
    const resultados::ResultadoMM r = ui::calificarPaso0(e, c);
    EXPECT_EQ(r.notaEmisGlobales, std::nullopt);
    ASSERT_TRUE(r.sinCalificacionDeTarvo.has_value());
    const ui::TextosResultado textos = ui::textosResultado(r);
    EXPECT_EQ(textos.letra, std::nullopt) << "no letter the building never had";
    EXPECT_TRUE(textos.avisoCalificacion.starts_with(
        "Tarvo no puede calificar el edificio mejorado de este conjunto: " + motivoHost))
        << textos.avisoCalificacion;
    EXPECT_EQ(textos.ahorro, "-");
    // The close hands it back, and says so.
    std::vector<core::Mensaje> dejados;
    EXPECT_NO_THROW(dejados = addon::devolverSiHayCambios(e, "Norvane"));
    EXPECT_TRUE(dejados.empty());
    const std::string aviso = addon::avisoConjuntosSinCalificar(e).texto();
    EXPECT_TRUE(aviso.starts_with("Tarvo tiene el conjunto de medidas de mejora «Blanco» sin calificar: no puede "
                                  "calificar su edificio mejorado (" + motivoHost))
        << aviso;
    EXPECT_EQ(nombresGrupos(s), std::vector<std::string>{"Blanco.tarvo"});
    const addon::InformacionSerializada guardado = addon::leerInformacionSerializada(registro(s));
    ASSERT_NE(guardado.find("Blanco"), nullptr);
    EXPECT_EQ(guardado.find("Blanco")->emisiones, std::nullopt) << "no results to keep";
    EXPECT_EQ(s.guardar(kNoPreguntes, kNadieMasEscribe), casa);
  }
  // Reopened: the set is kept as it was made, and the start-up says the host cannot rate it, and
  // why, in the host's words as the page gave them.
  SesionVentanas s({casa, Entrada::Complemento}, kScript);
  const std::optional<std::string> aviso = s.arrancar();
  ASSERT_TRUE(aviso.has_value());
  EXPECT_NE(aviso->find("El conjunto «Blanco» no se reconstruye: Tarvo no puede calificar el edificio del conjunto: " +
                        motivoHost),
            std::string::npos)
      << *aviso;
  EXPECT_EQ(nombresGrupos(s), std::vector<std::string>{"Blanco.tarvo"});
  EXPECT_NO_THROW(addon::devolverSiHayCambios(s.sesion().estado(), "Norvane"));
}

// --- one renovated area, each square metre once ---

// The block the main program prints for a set among the measure sets, up to its improved project.
std::string bloqueDelConjunto(const std::string& salida, const std::string& conjunto) {
  const std::size_t desde = salida.find("\n  " + conjunto + ": emisiones");
  if (desde == std::string::npos) return std::string();
  return salida.substr(desde, salida.find("Proyecto mejorado", desde) - desde);
}

// The savings requests `norvane --caes` writes for a project, by file name.
std::map<std::string, nlohmann::json> peticionesCaes(const fs::path& proyecto, const fs::path& carpeta) {
  const auto [salida, estado] =
      modeltest::corre(std::string(NV_NORVANE) + " --caes '" + carpeta.string() + "' '" + proyecto.string() + "'");
  EXPECT_EQ(estado, 0) << salida;
  std::map<std::string, nlohmann::json> r;
  if (!fs::is_directory(carpeta)) return r;
  for (const auto& e : fs::directory_iterator(carpeta))
    r[e.path().filename().string()] = nlohmann::json::parse(leer(e.path()));
  return r;
}

// A set's renovated area counts each element once (an opaque element by its net area, an opening
// by its own) and is the one figure the main program prints, the savings request's sheet is chosen
// by and its justification shows: a reform of 23.9 % goes on the sheet for up to a quarter, where
// the walls' gross areas (153.00 m², 26.66 %) sent it on the other; the four facades of 24.9 % too
// (189.00 m² gross); SATE 8 cm on the sample 259.22 m², where the gross areas gave 275.00 m².
TEST_F(ConjuntosGuardadosTest, ARenovatedAreaCountsEachElementOnceAndIsTheOneTheSheetIsChosenBy) {
  struct Caso {
    const char* nombre;
    std::function<void(const fs::path& carpeta)> edicion;  // the sample edited at test time
    std::optional<double> sate;                            // cm of a new facade set, if any
    const char* conjunto;
    const char* linea;  // the main program's
    const char* ficha;  // the request written for the set
    std::function<void(const nlohmann::json& ficha)> comprueba;
  };
  const auto justificaProporcion = [](std::string proporcion) {
    return [proporcion](const nlohmann::json& f) {
      const std::string texto = f.at("justificacion");
      EXPECT_NE(texto.find(proporcion), std::string::npos) << texto;
    };
  };
  const auto superficie = [](double area) {
    return [area](const nlohmann::json& f) { EXPECT_DOUBLE_EQ(f.at("superficieEnvolvente").get<double>(), area); };
  };
  const Caso casos[] = {
      {"SATE 8 cm on the sample",
       {},
       8.0,
       "Fachada",
       "Envolvente rehabilitada 259.22 m² (37.24 %)",
       "Fachada-RES010.json",
       justificaProporcion("= 259.2 / 696.0= <b>37.2 %</b>")},
      // The sample with seven walls measured smaller (../uso11/cuarto-de-envolvente): eleven walls of
      // 137.22 m² net insulated, no opening.
      {"a quarter of the envelope",
       [](const fs::path& carpeta) {
         struct Medido {
           const char* muro;
           const char* antes;
           const char* despues;
         };
         for (const Medido& m :
              {Medido{"Fachada Este", "aS'40.50'", "aS'10.00'"}, Medido{"Fachada Oeste", "aS'40.50'", "aS'10.00'"},
               Medido{"Muro de la bodega", "aS'18.00'", "aS'1.00'"},
               Medido{"Muro de piedra del s\\xf3tano", "aS'14.00'", "aS'1.00'"},
               Medido{"Muro nuevo del s\\xf3tano", "aS'10.00'", "aS'1.00'"},
               Medido{"Muro del cobertizo", "aS'9.00'", "aS'1.00'"},
               Medido{"Muro del garaje", "aS'15.00'", "aS'1.00'"}})
           modeltest::editarFila(carpeta / kMuestra.filename(), m.muro, m.antes, m.despues);
       },
       10.0, "Cuarto", "Envolvente rehabilitada 137.22 m² (23.91 %)", "Cuarto-RES020.json", superficie(137.2)},
      // The sample's whole-building set on a renovated building that only lowers the four main
      // facades' U (../triage11/cuatro-fachadas): their net 173.22 m², no opening.
      {"four facades of a whole-building set",
       [](const fs::path& carpeta) {
         std::string rehabilitada = leer(kMuestra);
         for (const auto& [antes, despues] : {std::pair<std::string, std::string>{"\naF1.35\n", "\naF0.3\n"},
                                              std::pair<std::string, std::string>{"\naS'1.35'\n", "\naS'0.30'\n"}}) {
           std::size_t veces = 0;
           for (std::size_t p = rehabilitada.find(antes); p != std::string::npos; p = rehabilitada.find(antes, p)) {
             rehabilitada.replace(p, antes.size(), despues);
             ++veces;
           }
           ASSERT_EQ(veces, 4u) << antes;
         }
         std::ofstream(carpeta / tarvo::kArchivoRehabilitadaMuestra, std::ios::binary | std::ios::trunc)
             << rehabilitada;
       },
       std::nullopt, "muestra-rehabilitada", "Envolvente rehabilitada 173.22 m² (24.89 %)",
       "muestra-rehabilitada-RES020.json", superficie(173.2)},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    const fs::path datos = carpeta.ruta() / ("area-" + std::to_string(&caso - casos));
    fs::create_directories(datos);
    fs::copy_file(kMuestra, datos / kMuestra.filename());
    fs::copy_file(kMuestra.parent_path() / tarvo::kArchivoRehabilitadaMuestra,
                  datos / tarvo::kArchivoRehabilitadaMuestra);
    if (caso.edicion) caso.edicion(datos);
    fs::path obra = datos / kMuestra.filename();
    if (caso.sate) {
      const fs::path guardada = carpeta.ruta() / ("obra-" + std::to_string(&caso - casos)) / "casa.tarvo";
      fs::create_directories(guardada.parent_path());
      SesionVentanas s({obra, Entrada::Complemento}, kScript, datos);
      // Measured again, the project is no longer the sample's renovated building: the start-up says so
      // of «muestra-rehabilitada», which plays no part here.
      (void)s.arrancar();
      addon::EstadoComplemento& e = s.sesion().estado();
      const resultados::ResultadoMM pagina = ui::calificarPaso0(e, definirFachada(e, caso.conjunto, *caso.sate));
      // The page shows the figure the main program prints.
      ASSERT_TRUE(pagina.superficieEnvolventeRehabilitada.valor);
      EXPECT_NE(std::string(caso.linea).find(core::num::fixed(*pagina.superficieEnvolventeRehabilitada.valor, 2)),
                std::string::npos);
      ASSERT_TRUE(addon::exportarAInterfazTarvo(e, "Norvane").empty());
      ASSERT_EQ(s.guardar([&](const fs::path&) { return std::optional<fs::path>(guardada); }, kNadieMasEscribe),
                guardada);
      obra = guardada;
    }
    const auto [salida, estado] = modeltest::corre(std::string(NV_NORVANE) + " '" + obra.string() + "'");
    ASSERT_EQ(estado, 0) << salida;
    const std::string bloque = bloqueDelConjunto(salida, caso.conjunto);
    EXPECT_NE(bloque.find(std::string("    ") + caso.linea + ", opaca "), std::string::npos) << bloque;
    const auto peticiones = peticionesCaes(obra, obra.parent_path() / "caes");
    ASSERT_TRUE(peticiones.contains(caso.ficha)) << salida;
    caso.comprueba(peticiones.at(caso.ficha).at("ficha"));
    // The set goes on one envelope sheet only.
    for (const auto& [nombre, peticion] : peticiones)
      if (nombre.starts_with(std::string(caso.conjunto) + "-RES0") && nombre != caso.ficha) {
        EXPECT_FALSE(nombre.starts_with(std::string(caso.conjunto) + "-RES01") ||
                     nombre.starts_with(std::string(caso.conjunto) + "-RES02"))
            << nombre;
      }
  }
}


// The sample's «Ventana Norte» given a good glass and frame (../triage11/ventana-mejor): glass U 3.3
// -> 0.9, frame U 5.7 -> 1.0, in its computed and typed values, and its stored U 3.9 -> 0.925.
void ventanaNorteMejor(const fs::path& archivo) {
  std::string datos = leer(archivo);
  // The opening's object, its kind right after its name.
  std::size_t hueco = 0;
  for (std::size_t p = datos.find("\nS'Ventana Norte'\n"); p != std::string::npos;
       p = datos.find("\nS'Ventana Norte'\n", p + 1))
    if (datos.find("S'Hueco'", p) < p + 40) hueco = p;
  ASSERT_NE(hueco, 0u) << "no opening «Ventana Norte»";
  std::size_t desde = hueco;
  for (const auto& [antes, despues] : {std::pair<std::string, std::string>{"\nF3.3\n", "\nF0.9\n"},
                                       {"\nF5.7\n", "\nF1.0\n"},
                                       {"\nS'3.3'\n", "\nS'0.9'\n"},
                                       {"\nS'5.7'\n", "\nS'1.0'\n"},
                                       {"\nF3.9\n", "\nF0.925\n"}}) {
    desde = datos.find(antes, desde);
    ASSERT_LT(desde, hueco + 2000) << antes;
    datos.replace(desde, antes.size(), despues);
  }
  std::ofstream(archivo, std::ios::binary | std::ios::trunc) << datos;
}

// A new windows measure for every orientation leaves the opening it would make worse («Ventana
// Norte», U 0.93, 1.15 with the measure's glass and frame), and the step says which and why; the
// price, the renovated building, the listing, the area and the window sheet then name the same
// seven openings (11.80 m²). The measure had acted on eight (13.00 m², 4030.0 €), the window sheet
// sending «Ventana Norte» as a renewal to 1.15.
TEST_F(ConjuntosGuardadosTest, AWindowsMeasureLeavesAnOpeningItWouldMakeWorseAndEveryFigureNamesTheSameOpenings) {
  const fs::path datos = carpeta.ruta() / "ventana-mejor";
  fs::create_directories(datos);
  fs::copy_file(kMuestra, datos / kMuestra.filename());
  fs::copy_file(kMuestra.parent_path() / tarvo::kArchivoRehabilitadaMuestra, datos / tarvo::kArchivoRehabilitadaMuestra);
  ventanaNorteMejor(datos / kMuestra.filename());
  const std::vector<std::string> siete = {"Ventana Sur 1",        "Ventana Sur 2", "Balconera Sur",
                                          "Ventana Este",         "Ventana Oeste", "Ventana Sur renovada",
                                          "Lucernario escalera"};
  const fs::path obra = carpeta.ruta() / "obra-ventanas" / "casa.tarvo";
  fs::create_directories(obra.parent_path());
  {
    SesionVentanas s({datos / kMuestra.filename(), Entrada::Complemento}, kScript, datos);
    (void)s.arrancar();
    addon::EstadoComplemento& e = s.sesion().estado();
    addon::ConjuntoComplemento& c = addon::nuevoConjunto("Ventanas", Value());
    c.set(addon::ConjuntoComplemento::proyecto, e.proyectoAuxiliar);
    e.listadoConjuntosMM.push_back(&c);
    const std::string aviso = ventanas(e, c, "Doble bajo emisivo", "PVC 5 cámaras", "Clase 3");
    addon::MedidaFabricante& m = fabricante(c.medidasConjuntoHuecos().front());
    EXPECT_EQ(aviso, "La medida «" + core::toText(m.value(MedidaMejora::nombre)) +
                         "» deja como están estos huecos, porque con el vidrio y el marco elegidos su "
                         "transmitancia no bajaría: «Ventana Norte», de 0.93 a 1.15 W/m²K.");
    std::vector<std::string> nombres;
    for (const orm::Model* h : m.registrosElementos()) nombres.push_back(core::toText(h->value("nombre")));
    EXPECT_EQ(nombres, siete);
    EXPECT_NEAR(m.get(MedidaMejora::inversion).value_or(0.0), 310.0 * 11.80, 1e-6);

    const resultados::ResultadoMM pagina = ui::calificarPaso0(e, c);
    ASSERT_TRUE(pagina.superficieEnvolventeRehabilitada.valor);
    EXPECT_NEAR(*pagina.superficieEnvolventeRehabilitada.valor, 11.80, 1e-9);
    // The renovated building leaves «Ventana Norte» as the project has it.
    auto* leido = orm::make<model::Proyecto>();
    leido->importarDeArchivoTarvo(archivoDe(c));
    for (const model::Hueco* h : leido->related(model::Proyecto::huecos)) {
      if (core::toText(h->value(model::Hueco::nombre)) == "Ventana Norte") { EXPECT_NEAR(h->Uhueco(), 0.925, 1e-9); }
    }
    leido->delete_();

    ASSERT_TRUE(addon::exportarAInterfazTarvo(e, "Norvane").empty());
    ASSERT_EQ(s.guardar([&](const fs::path&) { return std::optional<fs::path>(obra); }, kNadieMasEscribe), obra);
  }
  const auto [salida, estado] = modeltest::corre(std::string(NV_NORVANE) + " '" + obra.string() + "'");
  ASSERT_EQ(estado, 0) << salida;
  const std::string bloque = bloqueDelConjunto(salida, "Ventanas");
  EXPECT_NE(bloque.find("Inversión 3658.00 €"), std::string::npos) << bloque;
  EXPECT_NE(bloque.find("Envolvente rehabilitada 11.80 m² (1.70 %)"), std::string::npos) << bloque;
  std::string lista;
  for (const std::string& n : siete) lista += (lista.empty() ? "" : ", ") + n;
  EXPECT_NE(salida.find("    Elementos rehabilitados: huecos " + lista + "; cerramientos ninguno\n"), std::string::npos)
      << salida;
  const auto peticiones = peticionesCaes(obra, obra.parent_path() / "caes");
  ASSERT_TRUE(peticiones.contains("Ventanas-RES070.json")) << salida;
  const nlohmann::json& huecos = peticiones.at("Ventanas-RES070.json").at("ficha").at("huecos");
  ASSERT_EQ(huecos.size(), siete.size()) << huecos.dump();
  double area = 0.0;
  for (const nlohmann::json& h : huecos) {
    EXPECT_LT(h.at("UhuecoMejorado").get<double>(), h.at("UhuecoExistente").get<double>()) << h.dump();
    area += h.at("superficie").get<double>();
  }
  EXPECT_NEAR(area, 11.80, 1e-9);
}

}  // namespace
}  // namespace programa
