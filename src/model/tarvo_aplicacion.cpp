// `Tarvo` and the running host: reading its main window, loading its panels, closing and
// recalculating its pages, opening a blank project.
#include "core/encoding.hpp"
#include "model/tarvo.hpp"
#include "tarvo/aplicacion.hpp"

namespace model {
namespace {

using tarvo::mainWindow;
using tarvo::PageKind;

// The host's blank texts are byte strings.
Value blanks(int n) {
  core::List items;
  for (int i = 0; i < n; ++i) items.push_back(Value::bytes(""));
  return Value::makeList(std::move(items));
}

const Value& itemAt(const Value& list, std::size_t i) {
  const core::List& items = list.items();
  if (i >= items.size()) throw core::IndexError("list index out of range");
  return items[i];
}

// The program variant as the host hands it out: cp1252 bytes, decoded strictly so that a byte
// cp1252 leaves undefined is reported instead of dropped from the version text.
std::string decodePrograma(const Value& programa) {
  if (programa.isText()) throw core::TypeError("decoding Unicode is not supported");
  if (!programa.isBytes()) throw core::AttributeError("'" + programa.typeName() + "' object has no attribute 'decode'");
  return core::decodeCp1252(programa.bytesData(), core::OnError::Strict);
}

// Whether a page of that kind is open; the walk reads the window's page list afresh at each step.
bool paginaAbierta(PageKind kind) {
  for (std::size_t p = 0; p < mainWindow().paneles().size(); ++p)
    if (mainWindow().paneles().at(p).kind == kind) return true;
  return false;
}

// What closing one kind of page touches besides the notebook and the page list.
struct Cierre {
  PageKind kind;
  int menuItem;  // entry of the rating menu enabled again, -1 for none
  tarvo::Button& (tarvo::MainWindow::*boton)();
  const char* panel;  // panel hidden, null for none
};

// Every entry of the page list is tested: after a removal the entry that moved into the freed
// position is tested in turn, so two open pages of one kind both close.
void cerrarPaginas(const Cierre& c) {
  std::size_t p = 0;
  while (p < mainWindow().paneles().size()) {
    if (mainWindow().paneles().at(p).kind != c.kind) {
      ++p;
      continue;
    }
    if (c.menuItem >= 0) mainWindow().menuCalificar().item(static_cast<std::size_t>(c.menuItem)).Enable(true);
    if (c.boton) (mainWindow().*c.boton)().Enable(true);
    mainWindow().notebook1().RemovePage(static_cast<std::int64_t>(p));
    mainWindow().paneles().pop(static_cast<std::int64_t>(p));
    if (c.panel) mainWindow().panel(c.panel).Show(false);
  }
}

}  // namespace

// --- reading the running host ---

void Tarvo::importarDeAplicacion() {
  {
    Value version = mainWindow().get("version");
    std::string programa = decodePrograma(mainWindow().get("programa"));
    set("version", Value("Tarvov" + core::toText(version) + " " + programa));
  }
  set("datosAdmin", mainWindow().panel("panelDatosAdministrativos").cogerDatos());
  set("datosGen", procesarDatosGeneralesTarvo(mainWindow().panel("panelDatosGenerales").cogerDatos()));
  set("datosEnvolvente", mainWindow().panel("panelEnvolvente").cogerDatos());
  set("datosInstalaciones", mainWindow().panel("panelInstalaciones").cogerDatos());
  set("listadoConjuntosMMUsuario", mainWindow().get("listadoConjuntosMMUsuario"));
  set("datosAnalisis", mainWindow().panel("panelAnalisisEconomico").cogerDatos());
  set("libreriaVidriosMarcos", mainWindow().get("libreriaVidriosMarcos"));
  set("datosSombras", mainWindow().get("datosSombras"));
  set("nuevoListadoSombras", mainWindow().get("nuevoListadoSombras"));
  {
    // A project that never had report settings hands out an empty list; the arrays always carry
    // the seven positions.
    Value configuracion = mainWindow().get("configuracionInforme");
    if (configuracion == Value::makeList()) {
      core::List items = blanks(5).list();
      items.push_back(blanks(3));
      items.push_back(blanks(3));
      configuracion = Value::makeList(std::move(items));
    }
    set("configuracionInforme", configuracion);
  }
  set("diccInformacionExtra", mainWindow().get("diccInformacionExtra"));
  set("esEdificioExistente", mainWindow().get("esEdificioExistente"));
  set("listadoComposicionesCerramientos", mainWindow().get("listadoComposicionesCerramientos"));
  set("filename", mainWindow().get("filename"));
}

// --- loading the panels ---

void Tarvo::actualizarPanelDatosAdministrativosTarvo() {
  mainWindow().panel("panelDatosAdministrativos").cargarDatos(get("datosAdmin"));
}

void Tarvo::actualizarPanelDatosGeneralesTarvo() {
  mainWindow().panel("panelDatosGenerales").cargarDatos(get("datosGen"));
}

void Tarvo::actualizarPatronesSombra() {
  Value sombras = get("datosSombras");
  mainWindow().set("datosSombras", sombras);
  Value listado = get("nuevoListadoSombras");
  mainWindow().set("nuevoListadoSombras", listado);
}

void Tarvo::actualizarPanelEnvolvente() {
  // The window's `listadoCerramientos` is its list of construction names, not the envelope rows.
  Value nombres = get("listadoNombresSistemasConstrutivos");
  mainWindow().set("listadoCerramientos", nombres);
  Value composiciones = get("listadoComposicionesCerramientos");
  mainWindow().set("listadoComposicionesCerramientos", composiciones);
  mainWindow().panel("panelEnvolvente.panelBotones").OnVistaNormalBoton(Value());
  mainWindow().panel("panelEnvolvente").cargarDatos(get("datosEnvolvente"));
}

void Tarvo::actualizarPanelInstalaciones() {
  mainWindow().panel("panelInstalaciones.panelBotones").OnVistaNormalBoton(Value());
  mainWindow().panel("panelInstalaciones").cargarDatos(get("datosInstalaciones"));
}

void Tarvo::actualizarPanelGeneracionInforme() {
  Value configuracion = get("configuracionInforme");
  mainWindow().set("configuracionInforme", configuracion);
}

void Tarvo::actualizarInformacionExtra() {
  Value informacion = get("diccInformacionExtra");
  mainWindow().set("diccInformacionExtra", informacion);
}

void Tarvo::actualizarPanelCalificacionEnAplicacionTarvo() {
  if (!paginaAbierta(PageKind::Calificacion)) return;
  tarvo::Panel& panel = mainWindow().panel("panelCalificacion");
  panel.cargarDatos(get("datosEdificio"));
}

void Tarvo::actualizarPanelAnalisisEconomicoPreciosEnergiaEnAplicacionTarvo() {
  tarvo::Panel& panel = mainWindow().panel("panelAnalisisEconomico.panelDatosEconomicos");
  panel.cargarDatos(itemAt(get("datosAnalisis"), 1));
}

void Tarvo::actualizarPanelAnalisisEconomicoCosteMedidasEnAplicacionTarvo() {
  tarvo::Panel& panel = mainWindow().panel("panelAnalisisEconomico.panelCosteMedidas");
  panel.cargarDatos(itemAt(get("datosAnalisis"), 2));
}

void Tarvo::actualizarPanelMMEnAplicacionTarvo() {
  Value conjuntos = get("listadoConjuntosMMUsuario");
  mainWindow().set("listadoConjuntosMMUsuario", conjuntos);
  if (!paginaAbierta(PageKind::MedidasMejora)) return;
  mainWindow().panel("panelMedidasMejora").abrirPanelMedidasMejora();
}

void Tarvo::actualizarPanelAnalisisEconomicoEnAplicacionTarvo() {
  actualizarPanelAnalisisEconomicoPreciosEnergiaEnAplicacionTarvo();
  actualizarPanelAnalisisEconomicoCosteMedidasEnAplicacionTarvo();
  mainWindow().panel("panelAnalisisEconomico.panelResultado").incluirConjuntosMedidas();
  mainWindow().panel("panelAnalisisEconomico").onNotebookChanged(Value());
}

void Tarvo::actualizarPanelesCasoBaseAplicacionTarvo() {
  actualizarPanelDatosAdministrativosTarvo();
  actualizarPanelDatosGeneralesTarvo();
  actualizarPatronesSombra();
  actualizarPanelEnvolvente();
  actualizarPanelInstalaciones();
  actualizarPanelCalificacionEnAplicacionTarvo();
  actualizarInformacionExtra();
}

void Tarvo::actualizarTodosLosPanelesEnAplicacionTarvo() {
  actualizarPanelesCasoBaseAplicacionTarvo();
  actualizarPanelMMEnAplicacionTarvo();
  actualizarPanelAnalisisEconomicoEnAplicacionTarvo();
  actualizarPanelGeneracionInforme();
  actualizarInformacionExtra();
}

// --- closing and recalculating pages ---

void Tarvo::cerrarPanelCalificacionEnAplicacionTarvo() {
  cerrarPaginas({PageKind::Calificacion, -1, nullptr, nullptr});
}

void Tarvo::cerrarPanelMMEnAplicacionTarvo() {
  cerrarPaginas({PageKind::MedidasMejora, 1, &tarvo::MainWindow::botonMejoras11, "panelMedidasMejora"});
}

void Tarvo::cerrarPanelAnalisisEconomicoEnAplicacionTarvo() {
  cerrarPaginas({PageKind::AnalisisEconomico, 2, &tarvo::MainWindow::botonEconomico11, "panelAnalisisEconomico"});
}

void Tarvo::recalcularMMYActualizarPanel() {
  if (!paginaAbierta(PageKind::MedidasMejora)) return;
  mainWindow().notebook1().recalcularMedidasDeMejora();
}

void Tarvo::recalcularAnalisisEconomicoYActualizarPanel() { mainWindow().notebook1().recalcularAnalisisEconomico(); }

void Tarvo::abrirProyectoNuevoEnBlancoEnAplicacionTarvo() { mainWindow().OnMenuFileOpenNuevo(Value()); }

}  // namespace model
