// `Tarvo` and the running host: reading its main window, loading its panels, closing and
// recalculating its pages, opening a blank project.
#include <optional>

#include "core/encoding.hpp"
#include "model/proyecto/tarvo.hpp"
#include "tarvo/host.hpp"

namespace model {
namespace {

using tarvo::MemberId;
using tarvo::PageKind;
using tarvo::PanelId;

// The host's main window, looked up afresh at every step: nothing of the host is kept between two.
tarvo::MainWindow& ventana() { return tarvo::host().requireMainWindow(); }

// The program variant as the host hands it out: cp1252 bytes, decoded strictly so that a byte
// cp1252 leaves undefined is reported instead of dropped from the version text.
std::string decodePrograma(const Value& programa) {
  if (!programa.isBytes())
    throw core::InternalError("the host's main window holds programa as " +
                              (programa.isText() ? std::string("a decoded text") : programa.typeName()) +
                              ", not as the host's cp1252 text");
  return core::decodeCp1252(programa.bytesData(), core::OnError::Strict);
}

// Whether a page of that kind is open; the walk reads the window's page list afresh at each step.
bool paginaAbierta(PageKind kind) {
  for (std::size_t p = 0; p < ventana().paneles().size(); ++p)
    if (ventana().paneles().kind(p) == kind) return true;
  return false;
}

// What closing one kind of page touches besides the notebook and the page list.
struct Cierre {
  PageKind kind;
  std::optional<std::size_t> menuItem;  // entry of the rating menu enabled again
  tarvo::Button& (tarvo::MainWindow::*boton)();
  std::optional<PanelId> panel;  // panel hidden
};

// Every entry of the page list is tested: after a removal the entry that moved into the freed
// position is tested in turn, so two open pages of one kind both close.
void cerrarPaginas(const Cierre& c) {
  std::size_t p = 0;
  while (p < ventana().paneles().size()) {
    if (ventana().paneles().kind(p) != c.kind) {
      ++p;
      continue;
    }
    if (c.menuItem) ventana().menuCalificar().item(*c.menuItem).Enable(true);
    if (c.boton) (ventana().*c.boton)().Enable(true);
    ventana().notebook1().RemovePage(static_cast<std::int64_t>(p));
    ventana().paneles().pop(static_cast<std::int64_t>(p));
    if (c.panel) ventana().panel(*c.panel).Show(false);
  }
}

// The economic-analysis array's energy prices and financial data, and its measure cost rows.
constexpr std::size_t kPreciosEnergia = 1;
constexpr std::size_t kCosteMedidas = 2;

// The main window's members that take the project's member of the same meaning: the name is the
// same but for `listadoCerramientos`, the window's list of construction names.
struct Miembro {
  MemberId ventana;
  const Tarvo::H::Any* tarvo;
};

}  // namespace

// --- reading the running host ---

void Tarvo::importarDeAplicacion() {
  {
    const Value numero = ventana().get(MemberId::Version);
    const std::string variante = decodePrograma(ventana().get(MemberId::Programa));
    set(version, Value("Tarvov" + core::toText(numero) + " " + variante));
  }
  set(datosAdmin, ventana().panel(PanelId::DatosAdministrativos).cogerDatos());
  {
    const Value panel = ventana().panel(PanelId::DatosGenerales).cogerDatos();
    set(datosGenDelPanel, core::deepCopy(panel));
    set(datosGen, procesarDatosGeneralesTarvo(panel));
  }
  set(datosEnvolvente, ventana().panel(PanelId::Envolvente).cogerDatos());
  set(datosInstalaciones, ventana().panel(PanelId::Instalaciones).cogerDatos());
  set(listadoConjuntosMMUsuario, ventana().get(MemberId::ListadoConjuntosMMUsuario));
  set(datosAnalisis, ventana().panel(PanelId::AnalisisEconomico).cogerDatos());
  const Miembro compartidos[] = {{MemberId::LibreriaVidriosMarcos, &libreriaVidriosMarcos},
                                 {MemberId::DatosSombras, &datosSombras},
                                 {MemberId::NuevoListadoSombras, &nuevoListadoSombras}};
  for (const Miembro& m : compartidos) set(*m.tarvo, ventana().get(m.ventana));
  {
    // A project that never had report settings hands out an empty list; the arrays always carry
    // the seven positions.
    Value configuracion = ventana().get(MemberId::ConfiguracionInforme);
    if (configuracion == Value::makeList()) configuracion = informeEnBlanco();
    set(configuracionInforme, configuracion);
  }
  const Miembro finales[] = {{MemberId::DiccInformacionExtra, &diccInformacionExtra},
                             {MemberId::EsEdificioExistente, &esEdificioExistente},
                             {MemberId::ListadoComposicionesCerramientos, &listadoComposicionesCerramientos},
                             {MemberId::Filename, &filename}};
  for (const Miembro& m : finales) set(*m.tarvo, ventana().get(m.ventana));
}

// --- loading the panels ---

namespace {

// Sets the window's member to the project's, the same object; the project's member is read first.
void poner(const Tarvo& t, const Miembro& m) {
  Value valor = t.miembro(*m.tarvo);
  ventana().set(m.ventana, std::move(valor));
}

}  // namespace

void Tarvo::actualizarPanelDatosAdministrativosTarvo() {
  ventana().panel(PanelId::DatosAdministrativos).cargarDatos(miembro(datosAdmin));
}

void Tarvo::actualizarPanelDatosGeneralesTarvo() {
  ventana().panel(PanelId::DatosGenerales).cargarDatos(miembro(datosGen));
}

void Tarvo::actualizarPatronesSombra() {
  poner(*this, {MemberId::DatosSombras, &datosSombras});
  poner(*this, {MemberId::NuevoListadoSombras, &nuevoListadoSombras});
}

void Tarvo::actualizarPanelEnvolvente() {
  poner(*this, {MemberId::ListadoCerramientos, &listadoNombresSistemasConstrutivos});
  poner(*this, {MemberId::ListadoComposicionesCerramientos, &listadoComposicionesCerramientos});
  ventana().panel(PanelId::BotonesEnvolvente).OnVistaNormalBoton(Value());
  ventana().panel(PanelId::Envolvente).cargarDatos(miembro(datosEnvolvente));
}

void Tarvo::actualizarPanelInstalaciones() {
  ventana().panel(PanelId::BotonesInstalaciones).OnVistaNormalBoton(Value());
  ventana().panel(PanelId::Instalaciones).cargarDatos(miembro(datosInstalaciones));
}

void Tarvo::actualizarPanelGeneracionInforme() {
  poner(*this, {MemberId::ConfiguracionInforme, &configuracionInforme});
}

void Tarvo::actualizarInformacionExtra() { poner(*this, {MemberId::DiccInformacionExtra, &diccInformacionExtra}); }

void Tarvo::actualizarPanelCalificacionEnAplicacionTarvo() {
  if (!paginaAbierta(PageKind::Calificacion)) return;
  ventana().panel(PanelId::Calificacion).cargarDatos(Value(edificioCalificado()));
}

void Tarvo::actualizarPanelAnalisisEconomicoPreciosEnergiaEnAplicacionTarvo() {
  ventana().panel(PanelId::DatosEconomicos).cargarDatos(posicion(datosAnalisis, kPreciosEnergia));
}

void Tarvo::actualizarPanelAnalisisEconomicoCosteMedidasEnAplicacionTarvo() {
  ventana().panel(PanelId::CosteMedidas).cargarDatos(posicion(datosAnalisis, kCosteMedidas));
}

void Tarvo::actualizarPanelMMEnAplicacionTarvo() {
  poner(*this, {MemberId::ListadoConjuntosMMUsuario, &listadoConjuntosMMUsuario});
  if (!paginaAbierta(PageKind::MedidasMejora)) return;
  ventana().panel(PanelId::MedidasMejora).abrirPanelMedidasMejora();
}

void Tarvo::actualizarPanelAnalisisEconomicoEnAplicacionTarvo() {
  actualizarPanelAnalisisEconomicoPreciosEnergiaEnAplicacionTarvo();
  actualizarPanelAnalisisEconomicoCosteMedidasEnAplicacionTarvo();
  ventana().panel(PanelId::ResultadoEconomico).incluirConjuntosMedidas();
  ventana().panel(PanelId::AnalisisEconomico).onNotebookChanged(Value());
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
  cerrarPaginas({PageKind::Calificacion, std::nullopt, nullptr, std::nullopt});
}

void Tarvo::cerrarPanelMMEnAplicacionTarvo() {
  cerrarPaginas({PageKind::MedidasMejora, 1, &tarvo::MainWindow::botonMejoras11, PanelId::MedidasMejora});
}

void Tarvo::cerrarPanelAnalisisEconomicoEnAplicacionTarvo() {
  cerrarPaginas({PageKind::AnalisisEconomico, 2, &tarvo::MainWindow::botonEconomico11, PanelId::AnalisisEconomico});
}

void Tarvo::recalcularMMYActualizarPanel() {
  if (!paginaAbierta(PageKind::MedidasMejora)) return;
  ventana().notebook1().recalcularMedidasDeMejora();
}

void Tarvo::recalcularAnalisisEconomicoYActualizarPanel() { ventana().notebook1().recalcularAnalisisEconomico(); }

void Tarvo::abrirProyectoNuevoEnBlancoEnAplicacionTarvo() { ventana().OnMenuFileOpenNuevo(Value()); }

}  // namespace model
