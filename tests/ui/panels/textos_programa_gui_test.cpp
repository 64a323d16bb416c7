// The window program's failure boxes and questions in real windows, in the host's language (run
// again in Catalan, NV_IDIOMA_PRUEBA=ca): a rating whose renovated building cannot be written, a
// hand-back that cannot write it, a "Guardar" that cannot write the project, the rename dialog, and
// "Guardar" over a project another program saved since this one opened it, and "Guardar" beside a
// user's file of a set's name, which asks nothing and replaces nothing; the notice of a set the host
// prices by its own cost row, and why a service life of 0 gives no value increase. Pictures:
// NV_CAPTURAS_DIR/fallo_guardar.png, renombrar_idioma.png, guardar_reemplazar.png,
// guardar_junto_a_archivo_ajeno.png, costes_del_host_idioma.png and vida_cero_idioma.png, with "-ca"
// before ".png" in the Catalan run.
#include <gtest/gtest.h>
#include <wx/image.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "abiertas.hpp"
#include "addon/conjuntos_complemento.hpp"
#include "addon/devolucion.hpp"
#include "addon/edificio_rehabilitado.hpp"
#include "addon/estado.hpp"
#include "addon/fixeddata.hpp"
#include "addon/traduccion.hpp"
#include "conjunto_de_la_muestra.hpp"
#include "contestador.hpp"
#include "registro_guardado.hpp"
#include "core/encoding.hpp"
#include "core/errors.hpp"
#include "core/escritura.hpp"
#include "core/value.hpp"
#include "model/instalaciones/iluminacion.hpp"
#include "model/instalaciones/instalaciones.hpp"
#include "model/proyecto/medidas.hpp"
#include "model/proyecto/models.hpp"
#include "programa/programa.hpp"
#include "programa/ventanas/ventanas.hpp"
#include "support/carpeta_temporal.hpp"
#include "support/con_traduccion.hpp"
#include "support/disco_lleno.hpp"
#include "support/modelos_cargados.hpp"
#include "tarvo/grupo_medidas.hpp"
#include "tarvo/host.hpp"
#include "tarvo/standin/grupo_medidas.hpp"
#include "tarvo/standin/host_standin.hpp"
#include "tarvo/standin/muestra.hpp"
#include "tarvo/ventanas/ventanas.hpp"
#include "ui/logica/cierre.hpp"
#include "ui/logica/paso0.hpp"
#include "ui/logica/renombrar.hpp"
#include "ui/panels/elementflow.hpp"
#include "ui/panels/facadeflow.hpp"
#include "ui/panels/frame.hpp"
#include "ui/panels/homeview.hpp"
#include "ui/panels/maintab.hpp"
#include "ui/panels/outcomeview.hpp"
#include "ui/panels/panel_list_ctrl.hpp"
#include "ui/panels/panel_opaco.hpp"
#include "ui/panels/renamebox.hpp"
#include "ui/panels/setlistpage.hpp"
#include "ui/panels/startflow.hpp"
#include "ui/panels/wizard3_opacos.hpp"
#include "ui/widgets/formato.hpp"
#include "ui/widgets/modal.hpp"
#include "ventana.hpp"

namespace programa::ventanas {
namespace {

namespace fs = std::filesystem;
using core::Value;
using ui::prueba::abiertas;
using ui::prueba::Contestador;
using ui::prueba::procesar;
using ui::prueba::pulsar;
using ui::prueba::unico;

bool enCatalan() { return modeltest::idiomaPrueba() == "ca"; }
std::string enSuIdioma(std::string nombre) {
  if (enCatalan()) nombre.insert(nombre.size() - std::string(".png").size(), "-ca");
  return nombre;
}
std::string leer(const fs::path& archivo) {
  std::ifstream entrada(archivo, std::ios::binary);
  std::ostringstream s;
  s << entrada.rdbuf();
  return s.str();
}
// The picture of the modal box on screen.
void capturaCaja(const std::string& nombre) {
  for (wxWindow* w : wxTopLevelWindows)
    if (auto* caja = dynamic_cast<wxDialog*>(w); caja && caja->IsModal()) {
      EXPECT_TRUE(ui::prueba::guardarCaptura(ui::prueba::capturar(caja), enSuIdioma(nombre)));
    }
}

class TextosProgramaTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { modeltest::cargaModelosComoElPrograma(); }
  // The user's copy of the sample, in the language of the run.
  void SetUp() override {
    anfitrion.fijaIdioma(modeltest::idiomaPrueba());
    fs::create_directories(casa);
    fs::copy_file(fs::path(NV_DATA_DIR) / "muestra.tarvo", archivo);
    fs::copy_file(fs::path(NV_DATA_DIR) / tarvo::kArchivoRehabilitadaMuestra,
                  casa / tarvo::kArchivoRehabilitadaMuestra);
  }
  // The windows go before the session whose main window they show.
  void TearDown() override {
    ui::prueba::cerrarTodas();
    sesion.reset();
  }

  // The program on the user's file, the add-on opened from the host's menu: its main window.
  // `antes`, when given, changes what the host holds before the add-on starts.
  ui::FrameFabricante* abrir(const std::function<void(SesionVentanas&)>& antes = {}) {
    sesion =
        std::make_unique<SesionVentanas>(Opciones{archivo, Entrada::Complemento, modeltest::idiomaPrueba()}, script);
    if (antes) antes(*sesion);
    EXPECT_EQ(sesion->arrancar(), std::nullopt);
    host = abrirTarvo(*sesion, [](wxWindow&, const fs::path&) -> std::optional<fs::path> {
      ADD_FAILURE() << "asked for a file";
      return std::nullopt;
    });
    procesar();
    return abrirComplemento();
  }
  ui::FrameFabricante* abrirComplemento() { return ui::prueba::abrirComplemento(host); }
  static ui::Startflow* abrirRehabilitada(ui::FrameFabricante* f) { return ui::prueba::abrirRehabilitada(f); }
  // The first measure of step 0's list deleted as the user does it: its delete button, Yes. The
  // boxes seen after the question, answered with `respuestas`.
  std::vector<ui::prueba::CajaVista> borrarPrimera(ui::Startflow* paso0, std::deque<int> respuestas = {}) {
    respuestas.push_front(wxID_YES);
    Contestador contestador(std::move(respuestas));
    pulsar(paso0->panelCuerpo->list_ctrl->celdas[0][4]);
    procesar();
    EXPECT_FALSE(contestador.vistas.empty());
    if (contestador.vistas.empty()) return {};
    EXPECT_EQ(contestador.vistas[0].mensaje, addon::traducir(ui::kPreguntaEliminarMedida));
    return {contestador.vistas.begin() + 1, contestador.vistas.end()};
  }
  // The add-on's close, answered Yes, and what the boxes after the question said.
  std::vector<ui::prueba::CajaVista> cerrarComplemento(ui::FrameFabricante* f, std::deque<int> respuestas = {}) {
    respuestas.push_front(wxID_YES);
    Contestador contestador(std::move(respuestas));
    f->Close();
    procesar();
    EXPECT_FALSE(contestador.vistas.empty());
    if (contestador.vistas.empty()) return {};
    EXPECT_EQ(contestador.vistas[0].mensaje, addon::traducir(ui::kPreguntaSalir));
    return {contestador.vistas.begin() + 1, contestador.vistas.end()};
  }
  // The host's set-list wizard closed, as the user does once the add-on is gone.
  void cerrarAsistente() {
    wxGetTopLevelParent(host->panelListado())->Close();
    procesar();
  }
  // "Archivo" › "Guardar", and the boxes it showed, answered with `respuestas`.
  std::vector<ui::prueba::CajaVista> guardar(std::deque<int> respuestas = {},
                                             std::function<void(const ui::prueba::CajaVista&)> alVer = {}) {
    Contestador contestador(std::move(respuestas));
    contestador.alVer = std::move(alVer);
    wxCommandEvent menu(wxEVT_MENU, tarvo::ventanas::VentanaTarvo::kIdGuardar);
    wxPostEvent(host, menu);
    procesar();
    return contestador.vistas;
  }
  std::string linea() const { return host->lineaProyecto()->GetLabelText().utf8_string(); }
  // The line after a failed save over changes.
  std::string lineaSinGuardar() const {
    return addon::traducir(core::Mensaje(std::string("Proyecto: «%s» (con cambios sin guardar)"), {archivo.string()}));
  }

  tarvo::standin::Host anfitrion;
  tarvo::HostInstalado conHost{anfitrion};
  modeltest::CarpetaTemporal carpeta;
  const fs::path casa = carpeta.ruta() / "casa";
  const fs::path archivo = casa / "muestra.tarvo";
  const fs::path script = fs::path(NV_DATA_DIR) / "catalogo.sql";
  std::unique_ptr<SesionVentanas> sesion;
  tarvo::ventanas::VentanaTarvo* host = nullptr;
};

// On a disk that takes no file larger than 4 KiB: the deletion of a measure rates the set, whose
// renovated building cannot be written; the add-on's close then cannot hand the set back, sets it
// aside (the host keeps it as it received it) and closes; the host's "Guardar" cannot write the
// project. Each box says so in the host's language, the file's path as it is. With room again, the
// add-on opened and closed again hands the set back, and "Guardar" saves.
TEST_F(TextosProgramaTest, TheFailureBoxesSpeakTheHostsLanguage) {
  ui::FrameFabricante* f = abrir();
  ASSERT_NE(f, nullptr);
  ui::Startflow* paso0 = abrirRehabilitada(f);
  ASSERT_NE(paso0, nullptr);
  const fs::path rehabilitada = sesion->sesion().copia().parent_path() / "muestra" / tarvo::kArchivoRehabilitadaMuestra;
  const std::string sinEspacio = addon::traducir("el archivo supera el tamaño que admite el disco");
  const std::string noSeGuarda = addon::traducir(core::mensajeNoSeGuarda(
      rehabilitada, core::Mensaje(std::string("el archivo supera el tamaño que admite el disco"))));
  if (enCatalan()) {
    EXPECT_EQ(noSeGuarda,
              "No s'ha pogut desar «" + rehabilitada.string() + "»: el fitxer supera la mida que admet el disc");
  }
  std::vector<ui::prueba::CajaVista> vistas;
  {
    const modeltest::DiscoLleno lleno(4096);
    // The deletion rates the set once, with the new step 0, which says it failed.
    vistas = borrarPrimera(paso0, {wxID_OK, wxID_OK});
  }
  ASSERT_EQ(vistas.size(), 1u) << "the rating's failure, said once";
  for (const ui::prueba::CajaVista& v : vistas) {
    EXPECT_EQ(v.titulo, addon::traducir(ui::kAviso));
    EXPECT_EQ(v.mensaje, noSeGuarda);
  }
  paso0 = unico<ui::Startflow>();
  ASSERT_NE(paso0, nullptr);
  ui::prueba::continuar(paso0);

  {
    const modeltest::DiscoLleno lleno(4096);
    vistas = cerrarComplemento(f, {wxID_OK});
  }
  ASSERT_EQ(vistas.size(), 1u) << "the hand-back's failure";
  const std::string noSeDevuelve = addon::traducir(core::Mensaje(
      std::string("No se ha podido devolver a Tarvo el conjunto de medidas de mejora «%s»: %s"),
      {"muestra-rehabilitada",
       core::mensajeNoSeGuarda(rehabilitada,
                               core::Mensaje(std::string("el archivo supera el tamaño que admite el disco")))}));
  const std::string loConserva = addon::traducir(core::Mensaje(
      std::string("Tarvo conserva el conjunto «%s» tal como lo recibió la última vez. El complemento lo tiene sin "
                  "calificar, y se lo devolverá al cerrarse una vez resuelto lo que lo impide."),
      {"muestra-rehabilitada"}));
  EXPECT_EQ(vistas[0].mensaje, noSeDevuelve + "\n" + loConserva);
  if (enCatalan()) {
    EXPECT_TRUE(vistas[0].mensaje.starts_with(
        "No s'ha pogut retornar a Tarvo el conjunt de mesures de millora «muestra-rehabilitada»: No s'ha pogut desar"))
        << vistas[0].mensaje;
    EXPECT_NE(vistas[0].mensaje.find("\nTarvo conserva el conjunt «muestra-rehabilitada» tal com el va rebre"),
              std::string::npos)
        << vistas[0].mensaje;
  }
  EXPECT_TRUE(abiertas<ui::FrameFabricante>().empty()) << "the add-on closes";
  cerrarAsistente();
  f = abrirComplemento();
  ASSERT_NE(f, nullptr);
  EXPECT_TRUE(cerrarComplemento(f).empty()) << "with room, the set is handed back";
  EXPECT_TRUE(abiertas<ui::FrameFabricante>().empty());
  cerrarAsistente();

  const std::string antes = leer(archivo);
  wxBitmap imagen;
  {
    const modeltest::DiscoLleno lleno(4096);
    vistas = guardar({wxID_OK}, [&](const ui::prueba::CajaVista&) {
      for (wxWindow* w : wxTopLevelWindows)
        if (auto* caja = dynamic_cast<wxDialog*>(w); caja && caja->IsModal()) imagen = ui::prueba::capturar(caja);
    });
  }
  EXPECT_TRUE(ui::prueba::guardarCaptura(imagen, enSuIdioma("fallo_guardar.png")));
  ASSERT_EQ(vistas.size(), 1u);
  EXPECT_EQ(vistas[0].titulo, addon::traducir("Error"));
  EXPECT_EQ(vistas[0].mensaje,
            addon::traducir(core::mensajeNoSeGuarda(
                archivo, core::Mensaje(std::string("el archivo supera el tamaño que admite el disco")))))
      << vistas[0].mensaje;
  EXPECT_NE(vistas[0].mensaje.find(sinEspacio), std::string::npos);
  EXPECT_EQ(leer(archivo), antes);
  EXPECT_EQ(linea(), lineaSinGuardar()) << "the deletion is not in the file";
  EXPECT_TRUE(guardar().empty()) << "with room, it saves";
  EXPECT_EQ(linea(), addon::traducir(core::Mensaje(std::string("Proyecto guardado en «%s»"), {archivo.string()})));

  // A change after that save, and a save the disk refuses: the line no longer says it was saved.
  addon::EstadoComplemento& e = sesion->sesion().estado();
  addon::renombrarConjunto(e, *e.listadoConjuntosMM.front(), "Renombrado tras guardar");
  ASSERT_TRUE(addon::exportarAInterfazTarvo(e, "Norvane").empty());
  {
    const modeltest::DiscoLleno lleno(4096);
    ASSERT_EQ(guardar({wxID_OK}).size(), 1u);
  }
  EXPECT_EQ(linea(), lineaSinGuardar());
  if (enCatalan()) {
    EXPECT_EQ(linea(), "Projecte: «" + archivo.string() + "» (amb canvis sense desar)");
  }
  EXPECT_TRUE(ui::prueba::guardarCaptura(ui::prueba::capturar(host), enSuIdioma("linea_sin_guardar.png")));
  EXPECT_TRUE(guardar().empty());
  EXPECT_EQ(linea(), addon::traducir(core::Mensaje(std::string("Proyecto guardado en «%s»"), {archivo.string()})));
}

// In the host's language: the start-up's notice of a whole-building set whose renovated building is
// not beside the project, the mark the host's list of sets gives it, the notice of a set left out
// for a damaged stored entry, and the notice of the records a hand-back leaves out of the host. Each
// is a message translated whole, the names and paths in it as they are.
TEST_F(TextosProgramaTest, TheStartUpAndHandBackNoticesSpeakTheHostsLanguage) {
  {
    SCOPED_TRACE("a renovated building missing");
    fs::remove(casa / tarvo::kArchivoRehabilitadaMuestra);
    sesion =
        std::make_unique<SesionVentanas>(Opciones{archivo, Entrada::Complemento, modeltest::idiomaPrueba()}, script);
    const std::optional<std::string> aviso = sesion->arrancar();
    ASSERT_TRUE(aviso.has_value());
    EXPECT_TRUE(aviso->starts_with(enCatalan() ? "No es troba el fitxer «" : "No se encuentra el archivo «")) << *aviso;
    EXPECT_TRUE(aviso->ends_with(enCatalan() ? "» del conjunt de mesures de millora «muestra-rehabilitada». El conjunt "
                                               "es conserva al projecte tal com és, però no es pot qualificar ni "
                                               "canviar fins que el seu fitxer torni a la carpeta dels conjunts, al "
                                               "costat del projecte."
                                             : "» del conjunto de medidas de mejora «muestra-rehabilitada». El "
                                               "conjunto se conserva en el proyecto tal como está, pero no se puede "
                                               "calificar ni cambiar hasta que su archivo vuelva a la carpeta de los "
                                               "conjuntos, junto al proyecto."))
        << *aviso;
    host = abrirTarvo(*sesion, [](wxWindow&, const fs::path&) -> std::optional<fs::path> { return std::nullopt; });
    procesar();
    ASSERT_NE(abrirComplemento(), nullptr);
    const wxListBox* lista = host->panelListado()->listaGrupos;
    std::vector<std::string> nombres;
    for (unsigned i = 0; i < lista->GetCount(); ++i) nombres.push_back(lista->GetString(i).utf8_string());
    const std::string marcado = std::string(tarvo::kArchivoRehabilitadaMuestra) +
                                (enCatalan() ? " (sense qualificar: no es troba el seu fitxer)"
                                             : " (sin calificar: no se encuentra su archivo)");
    EXPECT_NE(std::find(nombres.begin(), nombres.end(), marcado), nombres.end()) << testing::PrintToString(nombres);
    ui::prueba::cerrarTodas();
    sesion.reset();
    fs::copy_file(fs::path(NV_DATA_DIR) / tarvo::kArchivoRehabilitadaMuestra,
                  casa / tarvo::kArchivoRehabilitadaMuestra);
  }
  {
    SCOPED_TRACE("a damaged stored entry");
    sesion =
        std::make_unique<SesionVentanas>(Opciones{archivo, Entrada::Complemento, modeltest::idiomaPrueba()}, script);
    // The whole-building set's insulation thickness below 0 in the host's stored record.
    ui::prueba::editarRegistroGuardado(sesion->sesion().ventana(), [](std::string& texto) {
      const std::size_t en = texto.find("\"espesor\":");
      ASSERT_NE(en, std::string::npos) << texto;
      const std::size_t desde = en + std::string("\"espesor\":").size();
      texto.replace(desde, texto.find_first_of(",}", desde) - desde, "-12.0");
    });
    const std::optional<std::string> aviso = sesion->arrancar();
    ASSERT_TRUE(aviso.has_value());
    if (enCatalan()) {
      EXPECT_TRUE(
          aviso->starts_with("El conjunt «muestra-rehabilitada» no es reconstrueix: al registre desat, el "
                             "gruix de l'aïllament «"))
          << *aviso;
      EXPECT_NE(aviso->find("és -12.0, i ha de ser un dels gruixos del producte al catàleg: 6.0, 8.0, 10.0 o 12.0 "
                            "(en cm). El conjunt es conserva al projecte tal com és, però no es pot qualificar ni "
                            "canviar al complement."),
                std::string::npos)
          << *aviso;
    } else {
      EXPECT_TRUE(
          aviso->starts_with("El conjunto «muestra-rehabilitada» no se reconstruye: en el registro guardado, "
                             "el espesor del aislamiento «"))
          << *aviso;
      EXPECT_NE(aviso->find("es -12.0, y debe ser uno de los espesores del producto en el catálogo: 6.0, 8.0, 10.0 "
                            "o 12.0 (en cm). El conjunto se conserva en el proyecto tal como está, pero no se puede "
                            "calificar ni cambiar en el complemento."),
                std::string::npos)
          << *aviso;
    }
    sesion.reset();
  }
  {
    SCOPED_TRACE("a premium set's stored entry holding a maker's measure");
    sesion =
        std::make_unique<SesionVentanas>(Opciones{archivo, Entrada::Complemento, modeltest::idiomaPrueba()}, script);
    ui::prueba::editarRegistroGuardado(sesion->sesion().ventana(), [](std::string& texto) {
      const std::string vacia = R"("listadoMedidas":[])";
      const std::size_t en = texto.find(vacia, texto.find("\"Envolvente\":"));
      ASSERT_NE(en, std::string::npos) << texto;
      texto.replace(en, vacia.size(),
                    R"("listadoMedidas":[{"medidasAislamiento":[{"tipoSolucion":"Sate","vidaUtil":40.0}]}])");
    });
    EXPECT_EQ(sesion->arrancar(),
              enCatalan()
                  ? "El conjunt «Envolvente» no es reconstrueix: és un conjunt prèmium de Tarvo, que Tarvo qualifica "
                    "amb les seves pròpies mesures, i al registre desat té la mesura «Façana aïllada per "
                    "l'exterior», que el complement no li dona. El conjunt es conserva al projecte tal com és, però no "
                    "es pot qualificar ni canviar al complement."
                  : "El conjunto «Envolvente» no se reconstruye: es un conjunto premium de Tarvo, que Tarvo califica "
                    "con sus propias medidas, y en el registro guardado tiene la medida «Fachada aislada por el "
                    "exterior», que el complemento no le da. El conjunto se conserva en el proyecto tal como está, "
                    "pero no se puede calificar ni cambiar en el complemento.");
    sesion.reset();
  }
  {
    SCOPED_TRACE("a plain set the host cannot rate");
    sesion =
        std::make_unique<SesionVentanas>(Opciones{archivo, Entrada::Complemento, modeltest::idiomaPrueba()}, script);
    // A thermal-bridge measure of the host's, its ψ typed below 0: the host's own words give why.
    for (const Value& g : sesion->sesion().ventana().get(tarvo::MemberId::ListadoConjuntosMMUsuario).items()) {
      if (core::hostText(g.object().get("nombre")) != "Instalaciones") continue;
      core::List mejoras = g.object().get("mejoras").items();
      core::List registros = mejoras[0].items();
      core::List datos(18, Value(false));
      datos[0] = Value(true);
      datos[1] = Value::bytes("-0.5");
      registros.push_back(Value::makeList({Value::bytes("Puentes"), Value(std::string(tarvo::standin::kMedidaPuentes)),
                                           Value::makeList(std::move(datos))}));
      mejoras[0] = Value::makeList(std::move(registros));
      g.object().set("mejoras", Value::makeList(std::move(mejoras)));
    }
    const std::string delHost =
        "(El dato «Transmitancia térmica lineal de «Pilar integrado en fachada» (W/mK)» de la medida de mejora "
        "«Puentes» del grupo «Instalaciones» es «-0.5» y debe ser un número mayor o igual que 0)";
    EXPECT_EQ(sesion->arrancar(),
              enCatalan() ? "El conjunt «Instalaciones» no es reconstrueix: Tarvo no el pot qualificar " + delHost +
                                ". El conjunt es conserva al projecte tal com és, però no es pot qualificar ni canviar "
                                "al complement."
                          : "El conjunto «Instalaciones» no se reconstruye: Tarvo no puede calificarlo " + delHost +
                                ". El conjunto se conserva en el proyecto tal como está, pero no se puede calificar "
                                "ni cambiar en el complemento.");
    sesion.reset();
  }
  {
    SCOPED_TRACE("a record the hand-back leaves out");
    sesion =
        std::make_unique<SesionVentanas>(Opciones{archivo, Entrada::Complemento, modeltest::idiomaPrueba()}, script);
    ASSERT_EQ(sesion->arrancar(), std::nullopt);
    // The known lighting of the installations set (a set of measures the add-on hands back from its
    // own records) without its installed power, which fails its checks.
    addon::EstadoComplemento& e = sesion->sesion().estado();
    model::Iluminacion* luz = nullptr;
    for (const addon::ConjuntoComplemento* c : e.listadoConjuntosMM)
      if (!c->premium() && !c->tieneProductos())
        for (const model::MedidaMejoraInstalaciones* m : c->listado_medidasMejora_instalaciones())
          for (model::Instalacion* i : m->related(model::MedidaMejoraInstalaciones::instalaciones))
            if (core::toText(i->value(model::Instalacion::nombre)) == "Luces del salón")
              luz = orm::as<model::Iluminacion>(i);
    ASSERT_NE(luz, nullptr) << "the sample's installations set has its lighting";
    luz->set(model::Iluminacion::potenciaInstalada, Value());
    const std::vector<core::Mensaje> dejados = addon::exportarAInterfazTarvo(e, "Norvane");
    ASSERT_EQ(dejados.size(), 1u);
    // The close shows this notice as it is translated here (ui::exportarEstado); the record is named
    // as the user reads it, its field's label and message as the record gives them.
    EXPECT_EQ(addon::traducir(addon::avisoDejadosFuera(dejados)),
              enCatalan() ? "El retorn a Tarvo deixa fora 1 registre que no passa la seva comprovació:\n  El conjunt "
                            "de mesures de millora «Instalaciones» no retorna a Tarvo la instal·lació «Luces del "
                            "salón», que no passa les seves comprovacions; Potencia instalada [W]: El campo es "
                            "obligatorio\n"
                          : "La devolución a Tarvo deja fuera 1 registro que no pasa su comprobación:\n  El conjunto "
                            "de medidas de mejora «Instalaciones» no devuelve a Tarvo la instalación «Luces del "
                            "salón», que no pasa sus comprobaciones; Potencia instalada [W]: El campo es "
                            "obligatorio\n");
    const std::vector<core::Mensaje> dos{core::Mensaje(std::string("a")), core::Mensaje(std::string("b"))};
    EXPECT_TRUE(addon::traducir(addon::avisoDejadosFuera(dos))
                    .starts_with(enCatalan() ? "El retorn a Tarvo deixa fora 2 registres que no passen"
                                             : "La devolución a Tarvo deja fuera 2 registros que no pasan"));
    sesion.reset();
  }
}

// The rename dialog's texts and its buttons' words are the host's language, as are the main
// window's pictures with words (the report and define buttons): each picture is the one drawn in
// that language, where the picture folder has it. Picture: NV_CAPTURAS_DIR/renombrar_idioma.png.
// The sample's whole-building set, priced by the host's cost row (41000.0 € over 30 years) and not
// by its measures (33300.0 € over up to 40): step 0's result panel says so in the host's language,
// whole inside the step. Picture: NV_CAPTURAS_DIR/costes_del_host_idioma.png ("-ca").
TEST_F(TextosProgramaTest, TheNoticeOfASetPricedByTheHostsRowSpeaksTheHostsLanguage) {
  ui::FrameFabricante* f = abrir();
  ASSERT_NE(f, nullptr);
  ui::Startflow* paso0 = abrirRehabilitada(f);
  ASSERT_NE(paso0, nullptr);
  const auto* vista = dynamic_cast<const ui::Outcomeview*>(paso0->panelCuerpo->panelResultado);
  ASSERT_NE(vista, nullptr);
  ASSERT_NE(vista->avisoCostes, nullptr);
  std::string aviso = vista->avisoCostes->GetLabel().utf8_string();
  std::replace(aviso.begin(), aviso.end(), '\n', ' ');
  EXPECT_EQ(aviso, enCatalan()
                       ? "Les xifres econòmiques d'aquest conjunt són les de la seva fila a la taula de costos de Tarvo: "
                         "inversió 41000.0 €, vida útil 30.0 anys, manteniment 150.0 €/any. Els costos de les seves "
                         "mesures són uns altres (inversió 33300.0 €, vida útil 40.0 anys, manteniment 150.0 €/any): "
                         "si canvieu les mesures, el conjunt pren els seus."
                       : "Las cifras económicas de este conjunto son las de su fila en la tabla de costes de Tarvo: "
                         "inversión 41000.0 €, vida útil 30.0 años, mantenimiento 150.0 €/año. Los costes de sus "
                         "medidas son otros (inversión 33300.0 €, vida útil 40.0 años, mantenimiento 150.0 €/año): si "
                         "cambia las medidas, el conjunto toma los suyos.");
  const wxRect dentro(paso0->ClientToScreen(wxPoint(0, 0)), paso0->GetClientSize());
  EXPECT_TRUE(dentro.Contains(vista->avisoCostes->GetScreenRect())) << "the notice within step 0";
  // Above the step's buttons, which it must not cover.
  EXPECT_LT(vista->avisoCostes->GetScreenRect().GetBottom(),
            paso0->panelBotones->buttonSiguiente->GetScreenRect().GetTop());
  EXPECT_TRUE(ui::prueba::guardarCaptura(ui::prueba::capturar(paso0), enSuIdioma("costes_del_host_idioma.png")));
}

// The sample's whole-building set with the host's cost row (41000.0 €) given a service life of 0
// years, as a certifier may leave it: step 0's result panel shows "-" for the value increase and
// says why in the host's language, under the notice of the host's row, whole inside the step and
// above its buttons. Picture: NV_CAPTURAS_DIR/vida_cero_idioma.png ("-ca").
TEST_F(TextosProgramaTest, AServiceLifeOfZeroSaysWhyTheValueIncreaseIsADashInTheHostsLanguage) {
  ui::FrameFabricante* f = abrir([](SesionVentanas& s) {
    tarvo::Panel& panel = s.sesion().ventana().panel(tarvo::PanelId::CosteMedidas);
    Value filas = Value::makeList();
    for (const Value& fila : panel.cogerDatos().items()) {
      core::List celdas = fila.items();
      if (core::hostText(celdas.at(1)) == tarvo::kArchivoRehabilitadaMuestra) celdas.at(3) = Value::bytes("0.0");
      filas.list().push_back(Value::makeList(std::move(celdas)));
    }
    panel.cargarDatos(filas);
  });
  ASSERT_NE(f, nullptr);
  ui::Startflow* paso0 = abrirRehabilitada(f);
  ASSERT_NE(paso0, nullptr);
  const auto* vista = dynamic_cast<const ui::Outcomeview*>(paso0->panelCuerpo->panelResultado);
  ASSERT_NE(vista, nullptr);
  EXPECT_EQ(vista->textoIncremento->GetLabel().utf8_string(), "-");
  ASSERT_NE(vista->avisoCostes, nullptr);
  ASSERT_NE(vista->avisoAnalisis, nullptr);
  std::string aviso = vista->avisoAnalisis->GetLabel().utf8_string();
  std::replace(aviso.begin(), aviso.end(), '\n', ' ');
  EXPECT_EQ(aviso, enCatalan()
                       ? "El conjunt de mesures de millora «muestra-rehabilitada» no té anàlisi econòmica: la seva "
                         "vida útil, 0.0 anys, no arriba a un any, i la TIR, el VAN i el termini de retorn es calculen "
                         "any a any."
                       : "El conjunto de medidas de mejora «muestra-rehabilitada» no tiene análisis económico: su vida "
                         "útil, 0.0 años, no llega a un año, y la TIR, el VAN y el plazo de retorno se calculan año a "
                         "año.");
  const wxRect dentro(paso0->ClientToScreen(wxPoint(0, 0)), paso0->GetClientSize());
  EXPECT_TRUE(dentro.Contains(vista->avisoAnalisis->GetScreenRect())) << "the reason within step 0";
  EXPECT_GT(vista->avisoAnalisis->GetScreenRect().GetTop(), vista->avisoCostes->GetScreenRect().GetBottom());
  EXPECT_LT(vista->avisoAnalisis->GetScreenRect().GetBottom(),
            paso0->panelBotones->buttonSiguiente->GetScreenRect().GetTop());
  EXPECT_TRUE(ui::prueba::guardarCaptura(ui::prueba::capturar(paso0), enSuIdioma("vida_cero_idioma.png")));
}

TEST_F(TextosProgramaTest, TheRenameDialogAndThePicturesWordsSpeakTheHostsLanguage) {
  ui::FrameFabricante* f = abrir();
  ASSERT_NE(f, nullptr);
  const ui::Homeview* inicio = f->homeview;
  const ui::PestanaPpal* pestana = inicio->pestanaPpal;
  ui::Startflow* paso0 = abrirRehabilitada(f);
  ASSERT_NE(paso0, nullptr);
  pulsar(paso0->panelCuerpo->buttonRedefinirNombreConjunto);
  ui::DialogCambioNombreProducto* d = unico<ui::DialogCambioNombreProducto>();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->GetTitle().utf8_string(), addon::traducir("Modificación del nombre del conjunto de medidas de mejora"));
  EXPECT_EQ(d->nombreText->GetLabel().utf8_string(), addon::traducir("Nombre del conjunto de\nmedidas de mejora"));
  const fs::path imagenes = addon::fixeddata::datos().DirectorioImagenes;
  const fs::path suyas = enCatalan() ? imagenes / "ca" : imagenes;
  const std::pair<const wxBitmap*, const char*> dibujos[] = {
      {&d->buttonAceptar->bitmap, "botonAceptar.png"},
      {&d->buttonAceptar->bitmapOver, "botonAceptar_Over.png"},
      {&d->buttonCancelar->bitmap, "botonCancelar.png"},
      {&d->buttonCancelar->bitmapOver, "botonCancelar_Over.png"},
      {&inicio->imagenButtonInformeMM, "botonInformeMM.png"},
      {&pestana->imagenButtonDefinirMM, "botonDefinirSolucion.png"},
      {&pestana->imagenButtonDefinirMMOver, "botonDefinirSolucion_Over.png"},
  };
  for (const auto& [dibujo, archivoDibujo] : dibujos) {
    SCOPED_TRACE(archivoDibujo);
    ASSERT_TRUE(fs::is_regular_file(suyas / archivoDibujo));
    EXPECT_TRUE(ui::prueba::mismaImagen(*dibujo, wxBitmap(wxImage((suyas / archivoDibujo).string()))));
    if (enCatalan()) {
      EXPECT_FALSE(ui::prueba::mismaImagen(*dibujo, wxBitmap(wxImage((imagenes / archivoDibujo).string()))))
          << "the Catalan picture is not the Spanish one";
    }
  }
  d->nombreCuadro->ChangeValue(wxString::FromUTF8("Rehabilitación completa"));
  procesar();
  ASSERT_TRUE(ui::prueba::guardarCaptura(ui::prueba::capturar(d), enSuIdioma("renombrar_idioma.png")));
  {
    Contestador contestador({wxID_OK});
    d->nombreCuadro->ChangeValue("");
    pulsar(d->buttonAceptar);
    ASSERT_EQ(contestador.vistas.size(), 1u);
    EXPECT_EQ(contestador.vistas[0].mensaje, addon::traducir(ui::kNombreVacio));
    EXPECT_EQ(contestador.vistas[0].titulo, addon::traducir(ui::kAviso));
  }
  pulsar(d->buttonCancelar);
  EXPECT_TRUE(abiertas<ui::DialogCambioNombreProducto>().empty());
}

// Another program (the same program, a second time) opened the same project, changed it and saved it
// after this one opened it. This one's "Guardar" asks first, naming the file, in the host's language:
// "Cancelar" leaves the other program's project in the file and saves nothing; "Reemplazar" saves
// this one's; a later "Guardar" replaces its own save without a question. Picture:
// NV_CAPTURAS_DIR/guardar_reemplazar.png.
TEST_F(TextosProgramaTest, GuardarOverAProjectAnotherProgramSavedAsksFirst) {
  // The other program's save, made on a copy of the same file and kept for later.
  std::string delOtro;
  {
    const fs::path otra = carpeta.ruta() / "otro" / "muestra.tarvo";
    fs::create_directories(otra.parent_path());
    fs::copy_file(archivo, otra);
    fs::copy_file(casa / tarvo::kArchivoRehabilitadaMuestra, otra.parent_path() / tarvo::kArchivoRehabilitadaMuestra);
    SesionVentanas otro(Opciones{otra, Entrada::Complemento}, script);
    ASSERT_EQ(otro.arrancar(), std::nullopt);
    addon::EstadoComplemento& e = otro.sesion().estado();
    addon::ConjuntoComplemento* instalaciones = nullptr;
    for (addon::ConjuntoComplemento* c : e.listadoConjuntosMM)
      if (core::toText(c->value(model::ConjuntoMedidaMejora::nombre)) == "Instalaciones") instalaciones = c;
    ASSERT_NE(instalaciones, nullptr);
    addon::renombrarConjunto(e, *instalaciones, "Instalaciones del otro programa");
    ASSERT_TRUE(addon::exportarAInterfazTarvo(e, "Norvane").empty());
    otro.guardar([](const fs::path&) { return std::optional<fs::path>(); }, [](const fs::path&) { return false; });
    delOtro = leer(otra);
  }
  ui::FrameFabricante* f = abrir();
  ASSERT_NE(f, nullptr);
  // The other program saves now, after this one read the file.
  core::escribeArchivoSeguro(archivo, delOtro);
  // This one deletes a measure and hands the sets back.
  ui::Startflow* paso0 = abrirRehabilitada(f);
  ASSERT_NE(paso0, nullptr);
  EXPECT_TRUE(borrarPrimera(paso0).empty());
  paso0 = unico<ui::Startflow>();
  ASSERT_NE(paso0, nullptr);
  ui::prueba::continuar(paso0);
  EXPECT_TRUE(cerrarComplemento(f).empty());
  cerrarAsistente();
  const std::string lineaAntes = linea();

  const std::string pregunta =
      addon::traducir(core::Mensaje(std::string(kPreguntaReemplazar), {core::escapeInvalidUtf8(archivo.string())}));
  std::vector<std::vector<std::string>> botones;
  auto vistas = guardar({wxID_CANCEL}, [&](const ui::prueba::CajaVista& v) {
    botones.push_back(v.botones);
    capturaCaja("guardar_reemplazar.png");
  });
  ASSERT_EQ(vistas.size(), 1u);
  EXPECT_EQ(vistas[0].titulo, addon::traducir(kTituloReemplazar));
  EXPECT_EQ(vistas[0].mensaje, pregunta);
  EXPECT_TRUE(vistas[0].estilo & wxICON_WARNING);
  // In the box's order: the toolkit puts the cancel first.
  EXPECT_EQ(botones.front(),
            (std::vector<std::string>{addon::traducir(kBotonCancelarReemplazo), addon::traducir(kBotonReemplazar)}));
  if (enCatalan()) {
    EXPECT_TRUE(vistas[0].mensaje.starts_with("El fitxer «")) << vistas[0].mensaje;
    EXPECT_EQ(botones.front(), (std::vector<std::string>{"Cancel·la", "Substitueix"}));
  }
  EXPECT_EQ(leer(archivo), delOtro) << "the other program's project stays";
  EXPECT_EQ(linea(), lineaAntes) << "nothing was saved";
  EXPECT_TRUE(sesion->modificado());

  vistas = guardar({wxID_OK});
  ASSERT_EQ(vistas.size(), 1u);
  EXPECT_EQ(vistas[0].mensaje, pregunta);
  EXPECT_EQ(leer(archivo), sesion->sesion().escritura(archivo).proyecto);
  EXPECT_EQ(linea(), addon::traducir(core::Mensaje(std::string("Proyecto guardado en «%s»"), {archivo.string()})));
  EXPECT_FALSE(sesion->modificado());
  EXPECT_TRUE(guardar().empty()) << "its own save is replaced without a question";
}

// The user keeps another building of theirs in the project's sets' folder, named as the set they
// then define: the set «Nuevo» defined in the windows (facade insulation, its first thickness),
// handed back, and "Archivo" › "Guardar" asks nothing, leaves the user's file as it was and writes
// the set's renovated building as «Nuevo (2).tarvo», which the saved project names; a later save
// writes that file again. Picture: NV_CAPTURAS_DIR/guardar_junto_a_archivo_ajeno.png.
TEST_F(TextosProgramaTest, GuardarBesideAUsersFileOfASetsNameLeavesItAndTakesAFreeName) {
  const fs::path conjuntos = casa / "muestra";
  fs::create_directories(conjuntos);
  const fs::path delUsuario = conjuntos / "Nuevo.tarvo";
  fs::copy_file(fs::path(NV_DATA_DIR) / "terciario.tarvo", delUsuario);
  const std::string suyo = leer(delUsuario);
  ui::FrameFabricante* f = abrir();
  ASSERT_NE(f, nullptr);
  {
    // No box shows on the walk: one would be answered with Cancel and fail here.
    Contestador sinCajas;
    pulsar(f->homeview->pestanaPpal->buttonDefinirMM);
    auto* asistente = unico<ui::Startflow_NuevoConjunto>();
    ASSERT_NE(asistente, nullptr);
    asistente->panelCuerpo->nombreCuadro->ChangeValue("Nuevo");
    ui::prueba::continuar(asistente);
    ui::Startflow* paso0 = unico<ui::Startflow>();
    ASSERT_NE(paso0, nullptr);
    pulsar(paso0->panelCuerpo->buttonAnadirMM);
    auto* paso1 = unico<ui::Elementflow>();
    ASSERT_NE(paso1, nullptr);
    paso1->panel->checkBoxMuros->SetValue(true);
    procesar();
    ui::prueba::continuar(paso1);
    auto* fachada = unico<ui::Facadeflow>();
    ASSERT_NE(fachada, nullptr);
    fachada->panel->checkBoxSate->SetValue(true);
    procesar();
    ui::prueba::continuar(fachada);
    auto* opaco = unico<ui::Wizard3_Opacos>();
    ASSERT_NE(opaco, nullptr);
    auto* panel = dynamic_cast<ui::PanelOpaco*>(&opaco->panelEspecifico());
    ASSERT_NE(panel, nullptr);
    panel->cmAislamientoChoice->SetSelection(0);
    ui::prueba::continuar(opaco);
    paso0 = unico<ui::Startflow>();
    ASSERT_NE(paso0, nullptr);
    ASSERT_EQ(paso0->panelCuerpo->list_ctrl->filas(), 1);
    ui::prueba::continuar(paso0);
    EXPECT_TRUE(sinCajas.vistas.empty()) << sinCajas.vistas.front().mensaje;
  }
  EXPECT_TRUE(cerrarComplemento(f).empty());
  cerrarAsistente();
  EXPECT_TRUE(leer(delUsuario) == suyo) << "the hand-back wrote over the user's file";
  EXPECT_TRUE(guardar().empty()) << "the save asks nothing";
  EXPECT_TRUE(leer(delUsuario) == suyo) << "the save wrote over the user's file";
  const fs::path libre = conjuntos / "Nuevo (2).tarvo";
  ASSERT_TRUE(fs::is_regular_file(libre));
  const auto guardadaEn = [&] {
    for (const Value& g : arraysDelArchivo(archivo).listadoConjuntosMMUsuario.items())
      if (core::hostText(g.object().get(tarvo::atributosGrupo::kNombre)) == "Nuevo.tarvo")
        return fs::path(core::hostText(g.object().get(tarvo::atributosGrupo::kMejoras)));
    return fs::path();
  };
  EXPECT_EQ(guardadaEn(), libre);
  ASSERT_TRUE(ui::prueba::guardarCaptura(ui::prueba::capturar(host), enSuIdioma("guardar_junto_a_archivo_ajeno.png")));
  // A later save writes the set's own file again, never a third name.
  EXPECT_TRUE(guardar().empty());
  EXPECT_TRUE(leer(delUsuario) == suyo);
  EXPECT_FALSE(fs::exists(conjuntos / "Nuevo (3).tarvo"));
  EXPECT_EQ(guardadaEn(), libre);
}

}  // namespace
}  // namespace programa::ventanas
