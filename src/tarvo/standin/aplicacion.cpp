// The host stand-in's main window with a blank project: panels that keep their data, pages that open
// and close, the rating menu and its buttons.
#include "tarvo/standin/aplicacion.hpp"

#include <filesystem>
#include <optional>
#include <system_error>

#include "core/archivo_conjunto.hpp"
#include "core/encoding.hpp"
#include "core/errors.hpp"
#include "core/winpath.hpp"
#include "tarvo/grupo_medidas.hpp"
#include "tarvo/standin/calificacion.hpp"
#include "tarvo/standin/grupo_medidas.hpp"
#include "tarvo/standin/proyecto_archivo.hpp"

namespace tarvo::standin {
namespace {

using core::Value;

// The host's own blank texts are byte strings.
Value blank() { return Value::bytes(""); }

Value blanks(int n) {
  core::List items;
  for (int i = 0; i < n; ++i) items.push_back(blank());
  return Value::makeList(std::move(items));
}

Value emptyLists(int n) {
  core::List items;
  for (int i = 0; i < n; ++i) items.push_back(Value::makeList());
  return Value::makeList(std::move(items));
}

Value blankDatosAdmin() {
  core::List items = blanks(15).list();
  items.push_back(Value::makeList());  // cadastral references
  for (int i = 0; i < 10; ++i) items.push_back(blank());
  return Value::makeList(std::move(items));
}

Value blankDatosGen() {
  core::List items = blanks(11).list();
  items.push_back(false);  // outside the peninsula
  items.push_back(blank());
  items.push_back(Value::makeList({false, blank(), blank()}));  // air-tightness test
  items.push_back(false);
  for (int i = 0; i < 6; ++i) items.push_back(blank());
  return Value::makeList(std::move(items));
}

// The general-data panel reads its fields afresh on every call: its caller turns the numbers of
// the list it gets into reals in place, and the panel's own texts must survive that (the add-on
// imports the open project twice at start-up).
class PanelDatosGenerales : public Panel {
 public:
  using Panel::Panel;

 protected:
  Value datosParaCoger() override {
    const Value& held = datos();
    return held.isList() ? Value::makeList(held.list()) : held;
  }
};

// The economic-analysis panel's array is made of its own part and what its two data sub-panels
// hold: energy prices and financial data, then the measure cost rows.
class PanelAnalisisEconomico : public Panel {
 public:
  PanelAnalisisEconomico(MainWindow& window, const Panel& precios, const Panel& costes)
      : Panel(window), precios_(&precios), costes_(&costes) {}

 protected:
  Value datosParaCoger() override { return Value::makeList({datos(), precios_->datos(), costes_->datos()}); }

 private:
  const Panel* precios_;
  const Panel* costes_;
};

// A whole-building group names its renovated building's file as it lay on the machine that made
// the project; the host looks for it beside the project first (in the project's sets' folder, by
// its name, then under its stored folders: a project copied or moved with the folder of its sets'
// files reads those), and at the stored path only when that is no other project's sets' folder.
// Whether the group's file is found (a group of measures has none to find).
bool buscaArchivoJuntoAlProyecto(core::HostObject& grupo, const Value& archivoProyecto) {
  if (!grupo.has(atributosGrupo::kMejoras)) return true;
  const Value ruta = grupo.get(atributosGrupo::kMejoras);
  if (!(ruta.isText() || ruta.isBytes())) return true;
  const core::BusquedaArchivoConjunto busqueda = core::buscaArchivoDelConjunto(
      archivoProyecto.isText() || archivoProyecto.isBytes() ? core::hostText(archivoProyecto) : std::string(),
      core::hostText(ruta));
  if (!busqueda.encontrado) return false;
  if (*busqueda.encontrado != core::hostText(ruta)) grupo.set(atributosGrupo::kMejoras, Value(*busqueda.encontrado));
  return true;
}

}  // namespace

// --- panels, menu, notebook, open pages ---

void Panel::incluirConjuntosMedidas() { conjuntos_ = window_->get(MemberId::ListadoConjuntosMMUsuario); }

void Panel::abrirPanelMedidasMejora() { conjuntos_ = window_->get(MemberId::ListadoConjuntosMMUsuario); }

void Panel::calculoAnalisisEconomico(int) {
  ++analisisEconomicos_;
  conjuntos_ = window_->get(MemberId::ListadoConjuntosMMUsuario);
  costesAnalizados_ = window_->panel(PanelId::CosteMedidas).datos();
}

Menu::Menu() {
  for (const char* label : {"Calificación", "Medidas de mejora", "Análisis económico"}) items_.emplace_back(label);
}

MenuItem& Menu::item(std::size_t k) {
  if (k >= items_.size())
    throw core::InternalError("the rating menu has " + std::to_string(items_.size()) + " items, not an item " +
                              std::to_string(k));
  return items_[k];
}

bool Notebook::RemovePage(std::int64_t p) {
  if (p < 0 || static_cast<std::size_t>(p) >= pages_.size()) return false;
  pages_.erase(pages_.begin() + p);
  return true;
}

void Notebook::recalcularMedidasDeMejora() {
  ++recalculosMedidas_;
  window_->panel(PanelId::MedidasMejora).conjuntos_ = window_->get(MemberId::ListadoConjuntosMMUsuario);
}

void Notebook::recalcularAnalisisEconomico() {
  ++recalculosAnalisis_;
  window_->panel(PanelId::ResultadoEconomico).conjuntos_ = window_->get(MemberId::ListadoConjuntosMMUsuario);
}

const Pagina& Paneles::at(std::size_t p) const {
  if (p >= entries_.size())
    throw core::InternalError("the page list has " + std::to_string(entries_.size()) + " entries, not an entry " +
                              std::to_string(p));
  return entries_[p];
}

void Paneles::pop(std::int64_t p) {
  const auto n = static_cast<std::int64_t>(entries_.size());
  // Negative positions count from the end, as the host's lists take them.
  const std::int64_t at = p < 0 ? p + n : p;
  if (at < 0 || at >= n)
    throw core::InternalError("the page list has " + std::to_string(n) + " entries, none at position " +
                              std::to_string(p));
  entries_.erase(entries_.begin() + at);
}

// --- the window ---

MainWindow::MainWindow(Value version, Value programa) : notebook_(*this) {
  for (std::size_t p = 0; p < kPanelCount; ++p) {
    switch (static_cast<PanelId>(p)) {
      case PanelId::DatosGenerales:
        panels_[p] = std::make_unique<PanelDatosGenerales>(*this);
        break;
      case PanelId::AnalisisEconomico:
        break;  // made below, over its two data sub-panels
      default:
        panels_[p] = std::make_unique<Panel>(*this);
    }
  }
  panels_[static_cast<std::size_t>(PanelId::AnalisisEconomico)] =
      std::make_unique<PanelAnalisisEconomico>(*this, panel(PanelId::DatosEconomicos), panel(PanelId::CosteMedidas));
  set(MemberId::Version, std::move(version));
  set(MemberId::Programa, std::move(programa));
  blankProject();
}

void MainWindow::blankProject() {
  set(MemberId::Filename, blank());
  set(MemberId::EsEdificioExistente, true);
  set(MemberId::ListadoConjuntosMMUsuario, Value::makeList());
  set(MemberId::LibreriaVidriosMarcos, Value::makeList());
  set(MemberId::DatosSombras, Value::makeList());
  // The host always lists the "no pattern" entry first, with decoded texts.
  set(MemberId::NuevoListadoSombras, Value::makeList({Value::makeTuple({"Sin patrón", "Sin patrón"})}));
  // A project that never had report settings hands out an empty list.
  set(MemberId::ConfiguracionInforme, Value::makeList());
  set(MemberId::DiccInformacionExtra, Value::makeDict());
  set(MemberId::ListadoComposicionesCerramientos, Value::makeList());
  set(MemberId::ListadoCerramientos, Value::makeList());

  for (auto& p : panels_) {
    p->datos_ = Value();
    p->conjuntos_ = Value();
  }
  panel(PanelId::DatosAdministrativos).datos_ = blankDatosAdmin();
  panel(PanelId::DatosGenerales).datos_ = blankDatosGen();
  panel(PanelId::Envolvente).datos_ = emptyLists(4);
  panel(PanelId::Instalaciones).datos_ = emptyLists(12);
  panel(PanelId::AnalisisEconomico).datos_ = Value::makeList();
  panel(PanelId::DatosEconomicos).datos_ = blanks(10);
  panel(PanelId::CosteMedidas).datos_ = Value::makeList();
  panel(PanelId::AnalisisEconomico).shown_ = false;
  panel(PanelId::MedidasMejora).shown_ = false;

  paneles_.entries_.clear();
  notebook_.pages_.clear();
  for (MenuItem& item : menu_.GetMenuItems()) item.Enable(true);
  botonMejoras_.Enable(true);
  botonEconomico_.Enable(true);
}

void MainWindow::OnMenuFileOpenNuevo(const Value&) { blankProject(); }

void MainWindow::abrirProyecto(const ArraysTarvo& a, Value filename) {
  blankProject();
  panel(PanelId::DatosAdministrativos).datos_ = a.datosAdmin;
  panel(PanelId::DatosGenerales).datos_ = a.datosGen;
  panel(PanelId::Envolvente).datos_ = a.datosEnvolvente;
  panel(PanelId::Instalaciones).datos_ = a.datosInstalaciones;
  // The economic array: the panel's own part, then its two data sub-panels.
  if ((a.datosAnalisis.isList() || a.datosAnalisis.isTuple()) && a.datosAnalisis.items().size() >= 3) {
    panel(PanelId::AnalisisEconomico).datos_ = a.datosAnalisis.items()[0];
    panel(PanelId::DatosEconomicos).datos_ = a.datosAnalisis.items()[1];
    panel(PanelId::CosteMedidas).datos_ = a.datosAnalisis.items()[2];
  }
  set(MemberId::ListadoConjuntosMMUsuario, a.listadoConjuntosMMUsuario);
  set(MemberId::LibreriaVidriosMarcos, a.libreriaVidriosMarcos);
  set(MemberId::DatosSombras, a.datosSombras);
  set(MemberId::NuevoListadoSombras, a.nuevoListadoSombras);
  set(MemberId::ConfiguracionInforme, a.configuracionInforme);
  set(MemberId::DiccInformacionExtra, a.diccInformacionExtra);
  set(MemberId::ListadoComposicionesCerramientos, a.listadoComposicionesCerramientos);
  Value nombres = Value::makeList();
  if (a.listadoComposicionesCerramientos.isList())
    for (const Value& c : a.listadoComposicionesCerramientos.list())
      if (c.isObject() && c.object().has("nombre")) nombres.list().push_back(c.object().get("nombre"));
  set(MemberId::ListadoCerramientos, nombres);
  set(MemberId::EsEdificioExistente, a.esEdificioExistente);
  set(MemberId::Filename, std::move(filename));
  // The host works in the program the project was made in: a tertiary project is rated, and saved,
  // as tertiary.
  if (const std::optional<VersionDelArchivo> version = leeVersionDelArchivo(a.version)) {
    set(MemberId::Version, Value(version->numero));
    set(MemberId::Programa, Value::bytes(core::encodeCp1252(version->programa, core::OnError::Replace)));
  }
}

void MainWindow::abrirPagina(PageKind kind, std::string nombre) {
  paneles_.entries_.push_back(Pagina{kind, nombre});
  notebook_.pages_.push_back(std::move(nombre));
  auto open = [&](std::size_t item, Button& boton, PanelId p) {
    menu_.item(item).Enable(false);
    boton.Enable(false);
    panel(p).shown_ = true;
  };
  if (kind == PageKind::MedidasMejora) open(1, botonMejoras_, PanelId::MedidasMejora);
  if (kind == PageKind::AnalisisEconomico) open(2, botonEconomico_, PanelId::AnalisisEconomico);
}

// --- the add-on's start-up ---

void MainWindow::calculoCalificacion() {
  const Value programa = get(MemberId::Programa);
  const bool residencial = (programa.isText() || programa.isBytes()) && core::hostText(programa) == "Residencial";
  const Value envolvente = panel(PanelId::Envolvente).cogerDatos();
  // The zone list is position 3 of the envelope arrays.
  const Value subgrupos = (envolvente.isList() || envolvente.isTuple()) && envolvente.items().size() > 3
                              ? envolvente.items()[3]
                              : Value::makeList();
  const ArgumentosEdificio argumentos{.datosGenerales = panel(PanelId::DatosGenerales).cogerDatos(),
                                      .datosEnvolvente = envolvente,
                                      .datosInstalaciones = panel(PanelId::Instalaciones).cogerDatos(),
                                      .programa = programa,
                                      .subgrupos = subgrupos,
                                      .datosSombras = get(MemberId::DatosSombras),
                                      .escala = Value(residencial ? escalaResidencial() : escalaTerciario()),
                                      .esEdificioExistente = get(MemberId::EsEdificioExistente)};
  const std::shared_ptr<DatosEdificio> edificio =
      residencial ? datosEdificio(argumentos) : datosEdificioTerciario(argumentos);
  edificio->calificacion();
  // Kept once rated: a project that cannot be rated leaves the previous building.
  objEdificio_ = Value(core::ObjectPtr(edificio));
}

void MainWindow::calculoMedidasUsuario() {
  const Value grupos = get(MemberId::ListadoConjuntosMMUsuario);
  if (!grupos.isList()) return;
  for (const Value& grupo : grupos.items()) {
    if (!grupo.isObject())
      throw core::FileError("Un conjunto de medidas de mejora de la ventana de Tarvo no es un objeto de Tarvo");
    if (objEdificio_.isObject()) grupo.object().set(atributosGrupo::kDatosEdificioOriginal, objEdificio_);
    // A whole-building group whose file is nowhere to be found is left unrated, as it stands: the
    // rest of the project is rated and worked on.
    if (!buscaArchivoJuntoAlProyecto(grupo.object(), get(MemberId::Filename))) continue;
    calificacionGrupoMedidasMejora(grupo.object());
  }
}

}  // namespace tarvo::standin
