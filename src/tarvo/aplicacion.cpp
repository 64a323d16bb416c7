// The host's running main window with a blank project, its call log, and the name `application`.
#include "tarvo/aplicacion.hpp"

#include <algorithm>

#include "core/errors.hpp"

namespace tarvo {
namespace {

using core::Value;

// Not owned. It is null until setApplication names a window, and mainWindow turns that null into
// an error.
MainWindow* gApplication = nullptr;

// The host's own blank texts are byte strings.
Value blank() { return Value::bytes(""); }

Value blanks(int n) {
  core::List items;
  for (int i = 0; i < n; ++i) items.push_back(blank());
  return Value::makeList(std::move(items));
}

Value emptyLists(int n) {
  core::List items;
  // A new list for each position, so that filling one leaves the others empty.
  for (int i = 0; i < n; ++i) items.push_back(Value::makeList());
  return Value::makeList(std::move(items));
}

Value blankDatosAdmin() {
  // Positions count here: 15 blanks (0 to 14), the list at 15, then ten more blanks, 26 entries in
  // all.
  core::List items = blanks(15).list();
  items.push_back(Value::makeList());  // cadastral references
  for (int i = 0; i < 10; ++i) items.push_back(blank());
  return Value::makeList(std::move(items));
}

Value blankDatosGen() {
  // 21 entries by position: blanks at 0 to 10, a flag at 11, a blank at 12, the nested list at 13,
  // a flag at 14 and blanks at 15 to 20.
  core::List items = blanks(11).list();
  items.push_back(false);  // outside the peninsula
  items.push_back(blank());
  items.push_back(Value::makeList({false, blank(), blank()}));  // air-tightness test
  items.push_back(false);
  for (int i = 0; i < 6; ++i) items.push_back(blank());
  return Value::makeList(std::move(items));
}

// Worded like Python's own AttributeError. The owner is "MainWindow" for the window and the dotted
// path for a panel.
std::string attributeMissing(std::string_view owner, std::string_view name) {
  return "'" + std::string(owner) + "' object has no attribute '" + std::string(name) + "'";
}

const char* truth(bool b) { return b ? "true" : "false"; }

// The general-data panel reads its fields afresh on every call: its caller turns the numbers of
// the list it gets into reals in place, and the panel's own texts must survive that (the add-on
// imports the open project twice at start-up).
class PanelDatosGenerales : public Panel {
 public:
  using Panel::Panel;

 protected:
  Value datosParaCoger() override {
    const Value& held = datos();
    // Building a new list from the held items is what keeps a caller's replacements out of the
    // panel; a value that is not a list goes out as held.
    return held.isList() ? Value::makeList(held.list()) : held;
  }
};

// The economic-analysis panel's array is made of its own part and what its two data sub-panels
// hold: energy prices and financial data, then the measure cost rows.
class PanelAnalisisEconomico : public Panel {
 public:
  using Panel::Panel;

 protected:
  Value datosParaCoger() override {
    // Built anew on each call in the fixed order own part, prices and financial data, cost rows.
    // If either sub-panel has been taken away, panel throws AttributeError and there is no partial
    // array.
    return Value::makeList({datos(), panel("panelDatosEconomicos").datos(), panel("panelCosteMedidas").datos()});
  }
};

}  // namespace

// --- Panel ---

Panel::Panel(MainWindow& window, std::string path) : window_(&window), path_(std::move(path)) {}

// The panel's path goes in front, giving "panelEnvolvente.cogerDatos" for example; a failure
// planted with failOn must use that full name.
void Panel::record(std::string_view method, std::string_view args) {
  window_->record(path_ + "." + std::string(method), args);
}

Value Panel::datosParaCoger() { return datos_; }

Value Panel::cogerDatos() {
  // Logged before the data is read: a planted failure leaves the call in the log and throws here.
  // The other recorded methods follow the same order, so a failing call changes no state.
  record("cogerDatos");
  return datosParaCoger();
}

void Panel::cargarDatos(const Value& datos) {
  record("cargarDatos");
  datos_ = datos;
}

void Panel::OnVistaNormalBoton(const Value&) {
  record("OnVistaNormalBoton");
  vistaNormal_ = true;
}

void Panel::incluirConjuntosMedidas() {
  record("incluirConjuntosMedidas");
  // Takes the list the window holds at this moment; setting the member again later does not call
  // the panel. Throws AttributeError if the member was taken away.
  conjuntos_ = window_->get("listadoConjuntosMMUsuario");
}

void Panel::onNotebookChanged(const Value&) { record("onNotebookChanged"); }

void Panel::abrirPanelMedidasMejora() {
  record("abrirPanelMedidasMejora");
  conjuntos_ = window_->get("listadoConjuntosMMUsuario");
}

void Panel::Show(bool show) {
  record("Show", truth(show));
  shown_ = show;
}

// Looks one level down only; dotted paths are split by MainWindow::panel, which calls this for
// each further part.
Panel& Panel::panel(std::string_view name) {
  for (auto& [n, p] : panels_)
    if (n == name) return *p;
  throw core::AttributeError(attributeMissing(path_, name));
}

Panel& Panel::addPanel(std::string_view name, std::unique_ptr<Panel> panel) {
  // Without a panel of its own kind, the child is a plain one whose path extends the parent's, so
  // its calls are logged under the full path.
  if (!panel) panel = std::make_unique<Panel>(*window_, path_ + "." + std::string(name));
  panels_.emplace_back(std::string(name), std::move(panel));
  // The panel is held by pointer, so this reference outlives later growth of the list and ends
  // only when the panel is removed.
  return *panels_.back().second;
}

bool Panel::removePanel(std::string_view name) {
  auto it = std::find_if(panels_.begin(), panels_.end(), [&](const auto& e) { return e.first == name; });
  if (it == panels_.end()) return false;
  // Destroys the panel and everything below it; references to them must not be used afterwards.
  panels_.erase(it);
  return true;
}

// --- buttons, menu, notebook, open pages ---

void Button::Enable(bool enable) {
  window_->record(name_ + ".Enable", truth(enable));
  enabled_ = enable;
}

void MenuItem::Enable(bool enable) {
  window_->record(path_ + ".Enable", truth(enable));
  enabled_ = enable;
}

MenuItem& Menu::item(std::size_t k) {
  if (k >= items_.size()) throw core::IndexError("list index out of range");
  return items_[k];
}

bool Notebook::RemovePage(std::int64_t p) {
  window_->record("notebook1.RemovePage", std::to_string(p));
  // Negative positions are refused here, whereas Paneles::pop counts them from the end. The
  // attempt is in the log either way.
  if (p < 0 || static_cast<std::size_t>(p) >= pages_.size()) return false;
  pages_.erase(pages_.begin() + p);
  return true;
}

void Notebook::recalcularMedidasDeMejora() {
  window_->record("notebook1.recalcularMedidasDeMejora");
  // Counted before the panel is looked up, so a recalculation still counts when the panel is
  // missing and the next line throws.
  ++recalculosMedidas_;
  window_->panel("panelMedidasMejora").setConjuntos(window_->get("listadoConjuntosMMUsuario"));
}

void Notebook::recalcularAnalisisEconomico() {
  window_->record("notebook1.recalcularAnalisisEconomico");
  ++recalculosAnalisis_;
  // The sets go to the result sub-panel, not to the economic panel itself, hence the dotted path.
  window_->panel("panelAnalisisEconomico.panelResultado").setConjuntos(window_->get("listadoConjuntosMMUsuario"));
}

const Pagina& Paneles::at(std::size_t p) const {
  if (p >= entries_.size()) throw core::IndexError("list index out of range");
  return entries_[p];
}

Pagina Paneles::pop(std::int64_t p) {
  // Logs the position as the caller gave it, before it is converted or checked.
  window_->record("paneles.pop", std::to_string(p));
  const auto n = static_cast<std::int64_t>(entries_.size());
  // Negative positions count from the end, as the host's lists take them.
  std::int64_t at = p < 0 ? p + n : p;
  if (at < 0 || at >= n) throw core::IndexError("pop index out of range");
  // Copied out first, because erase destroys the entry. With three pages, -1 becomes position 2
  // and the last page is returned.
  Pagina out = entries_[static_cast<std::size_t>(at)];
  entries_.erase(entries_.begin() + at);
  return out;
}

// --- MainWindow ---

MainWindow::MainWindow(Value version, Value programa)
    : paneles_(*this),
      notebook_(*this),
      botonMejoras_(*this, "botonMejoras11"),
      botonEconomico_(*this, "botonEconomico11") {
  // The order is fixed: abrirPagina disables positions 1 and 2 by number.
  static const char* const kMenuItems[] = {"Calificación", "Medidas de mejora", "Análisis económico"};
  for (std::size_t k = 0; k < std::size(kMenuItems); ++k)
    menu_.items_.emplace_back(*this, "menuCalificar.GetMenuItems()[" + std::to_string(k) + "]", kMenuItems[k]);

  // Registers a top-level panel, plain unless one is given. The returned reference stays valid
  // while more are added, since the list holds pointers.
  auto add = [&](const char* name, std::unique_ptr<Panel> p = nullptr) -> Panel& {
    if (!p) p = std::make_unique<Panel>(*this, name);
    panels_.emplace_back(name, std::move(p));
    return *panels_.back().second;
  };
  add("panelDatosAdministrativos");
  add("panelDatosGenerales", std::make_unique<PanelDatosGenerales>(*this, "panelDatosGenerales"));
  add("panelEnvolvente").addPanel("panelBotones");
  add("panelInstalaciones").addPanel("panelBotones");
  Panel& economico =
      add("panelAnalisisEconomico", std::make_unique<PanelAnalisisEconomico>(*this, "panelAnalisisEconomico"));
  economico.addPanel("panelDatosEconomicos");
  economico.addPanel("panelCosteMedidas");
  economico.addPanel("panelResultado");
  add("panelCalificacion");
  add("panelMedidasMejora");

  // These two are set once, outside blankProject, so they keep their values when a new project is
  // opened.
  members_.emplace_back("version", std::move(version));
  members_.emplace_back("programa", std::move(programa));
  // Must come after the panels are added: blankProject skips a panel it does not find, which would
  // leave it without its blank data.
  blankProject();
}

void MainWindow::blankProject() {
  // Writes without logging, unlike set, so a reset leaves no "set" lines. A member that was taken
  // away is added again.
  auto setMember = [&](std::string_view name, Value v) {
    for (auto& [n, value] : members_)
      if (n == name) {
        value = std::move(v);
        return;
      }
    members_.emplace_back(std::string(name), std::move(v));
  };
  setMember("filename", blank());
  setMember("esEdificioExistente", true);
  setMember("listadoConjuntosMMUsuario", Value::makeList());
  setMember("libreriaVidriosMarcos", Value::makeList());
  setMember("datosSombras", Value::makeList());
  // The host always lists the "no pattern" entry first, with decoded texts.
  setMember("nuevoListadoSombras", Value::makeList({Value::makeTuple({"Sin patrón", "Sin patrón"})}));
  // A project that never had report settings hands out an empty list.
  setMember("configuracionInforme", Value::makeList());
  setMember("diccInformacionExtra", Value::makeDict());
  setMember("listadoComposicionesCerramientos", Value::makeList());
  setMember("listadoCerramientos", Value::makeList());

  // Clears a top-level panel's data and measure sets. Gives null for a panel that was taken away,
  // which is not created again, unlike a member.
  auto reset = [&](std::string_view name, Value datos) {
    for (auto& [n, p] : panels_)
      if (n == name) {
        p->setDatos(std::move(datos));
        p->setConjuntos(Value());
        return p.get();
      }
    return static_cast<Panel*>(nullptr);
  };
  reset("panelDatosAdministrativos", blankDatosAdmin());
  reset("panelDatosGenerales", blankDatosGen());
  reset("panelEnvolvente", emptyLists(4));
  reset("panelInstalaciones", emptyLists(12));
  reset("panelCalificacion", Value());
  // The sub-panels are handled apart because reset searches only the top level.
  if (Panel* economico = reset("panelAnalisisEconomico", Value::makeList())) {
    const std::pair<const char*, Value> subs[] = {
        {"panelDatosEconomicos", blanks(10)}, {"panelCosteMedidas", Value::makeList()}, {"panelResultado", Value()}};
    for (const auto& [name, datos] : subs) {
      try {
        Panel& sub = economico->panel(name);
        sub.setDatos(datos);
        sub.setConjuntos(Value());
      } catch (const core::AttributeError&) {
        // a sub-panel taken away stays away
      }
    }
    economico->setShown(false);
  }
  if (Panel* medidas = reset("panelMedidasMejora", Value())) medidas->setShown(false);

  // Pages and tabs are emptied together, as abrirPagina fills them together. The call log, the
  // planted failures and the parts taken away are left as they are.
  paneles_.entries_.clear();
  notebook_.pages_.clear();
  for (MenuItem& item : menu_.items_) item.setEnabled(true);
  botonMejoras_.setEnabled(true);
  botonEconomico_.setEnabled(true);
}

void MainWindow::record(std::string_view call, std::string_view args) {
  std::string line(call);
  if (!args.empty()) line += " " + std::string(args);
  // Logged before the failure check, so a failing call shows too. The failure is looked up by the
  // call without its arguments: one planted for "panelMedidasMejora.Show" strikes both "Show true"
  // and "Show false", and it stays in place for later calls.
  calls_.push_back(std::move(line));
  if (auto it = failures_.find(call); it != failures_.end()) throw core::InternalError(it->second);
}

// Guards the five parts that are direct members of the window and so can only be marked as gone,
// not erased.
void MainWindow::require(std::string_view name) const {
  if (std::find(removed_.begin(), removed_.end(), name) != removed_.end())
    throw core::AttributeError(attributeMissing("MainWindow", name));
}

// Reads are not logged. The reference points into the member list, so it must not be kept across a
// set of a new name, a remove or anything else that changes that list.
const Value& MainWindow::get(std::string_view name) const {
  for (const auto& [n, value] : members_)
    if (n == name) return value;
  throw core::AttributeError(attributeMissing("MainWindow", name));
}

bool MainWindow::has(std::string_view name) const {
  return std::any_of(members_.begin(), members_.end(), [&](const auto& e) { return e.first == name; });
}

void MainWindow::set(std::string_view name, Value value) {
  // The name is part of the call, not an argument, so a failure can be planted for one member
  // alone, as "set filename".
  record("set " + std::string(name));
  for (auto& [n, v] : members_)
    if (n == name) {
      v = std::move(value);
      return;
    }
  // An unknown name becomes a new member, as assigning an attribute does in Python.
  members_.emplace_back(std::string(name), std::move(value));
}

Panel& MainWindow::panel(std::string_view name) {
  std::string_view top = name.substr(0, name.find('.'));
  Panel* found = nullptr;
  for (auto& [n, p] : panels_)
    if (n == top) found = p.get();
  if (!found) throw core::AttributeError(attributeMissing("MainWindow", top));
  // Each turn drops the part just resolved and its dot, then looks up the next one inside the
  // panel found. For "panelAnalisisEconomico.panelResultado" 23 characters go, leaving
  // "panelResultado"; the loop ends when the current part is all that remains.
  while (top.size() < name.size()) {
    name.remove_prefix(top.size() + 1);
    top = name.substr(0, name.find('.'));
    found = &found->panel(top);
  }
  return *found;
}

Paneles& MainWindow::paneles() {
  // The check runs on each access, so code that asks again after a removal gets AttributeError; a
  // reference obtained earlier is not affected.
  require("paneles");
  return paneles_;
}

Notebook& MainWindow::notebook1() {
  require("notebook1");
  return notebook_;
}

Menu& MainWindow::menuCalificar() {
  require("menuCalificar");
  return menu_;
}

Button& MainWindow::botonMejoras11() {
  require("botonMejoras11");
  return botonMejoras_;
}

Button& MainWindow::botonEconomico11() {
  require("botonEconomico11");
  return botonEconomico_;
}

void MainWindow::OnMenuFileOpenNuevo(const Value&) {
  record("OnMenuFileOpenNuevo");
  // Reached only if no failure is planted for this call; otherwise the open project stays as it
  // was.
  blankProject();
}

// Puts the window in the state of an open page without logging. The page and its tab take the same
// position in two separate lists, and pop and RemovePage each shorten only their own, so closing a
// page needs both calls with the same position.
void MainWindow::abrirPagina(PageKind kind, std::string nombre) {
  paneles_.entries_.push_back(Pagina{kind, nombre});
  notebook_.pages_.push_back(std::move(nombre));
  // An open page has its menu entry and button disabled and its panel shown; a panel that was
  // taken away is skipped.
  auto open = [&](std::size_t item, Button& boton, const char* panelName) {
    menu_.items_[item].setEnabled(false);
    boton.setEnabled(false);
    for (auto& [n, p] : panels_)
      if (n == panelName) p->setShown(true);
  };
  // Other kinds of page only add their entry and tab.
  if (kind == PageKind::MedidasMejora) open(1, botonMejoras_, "panelMedidasMejora");
  if (kind == PageKind::AnalisisEconomico) open(2, botonEconomico_, "panelAnalisisEconomico");
}

void MainWindow::remove(std::string_view name) {
  // Splits at the last dot: what precedes it is resolved as a panel path, and only the final part
  // is removed from it. A wrong parent gives AttributeError from panel, a wrong last part the
  // InternalError below.
  if (auto dot = name.rfind('.'); dot != std::string_view::npos) {
    if (!panel(name.substr(0, dot)).removePanel(name.substr(dot + 1)))
      throw core::InternalError("the main window has no member '" + std::string(name) + "' to take away");
    return;
  }
  // Plain names are tried as a member, then as a panel, then as one of the fixed parts; the first
  // match is the only one removed.
  auto member = std::find_if(members_.begin(), members_.end(), [&](const auto& e) { return e.first == name; });
  if (member != members_.end()) {
    members_.erase(member);
    return;
  }
  auto p = std::find_if(panels_.begin(), panels_.end(), [&](const auto& e) { return e.first == name; });
  if (p != panels_.end()) {
    panels_.erase(p);
    return;
  }
  static constexpr std::string_view kParts[] = {"paneles", "notebook1", "menuCalificar", "botonMejoras11",
                                                "botonEconomico11"};
  if (std::find(std::begin(kParts), std::end(kParts), name) == std::end(kParts))
    throw core::InternalError("the main window has no member '" + std::string(name) + "' to take away");
  // Marks the part for require. blankProject does not clear the mark, so a new project does not
  // bring the part back.
  removed_.emplace_back(name);
}

// The call must match the text given to record exactly, such as "notebook1.RemovePage", without
// arguments. A second message for the same call replaces the first.
void MainWindow::failOn(std::string call, std::string message) { failures_[std::move(call)] = std::move(message); }

// --- the name `application` ---

MainWindow* application() { return gApplication; }

// Takes no ownership: the window must outlive its use here, and null has to be set before it is
// destroyed. Null makes the name undefined again.
void setApplication(MainWindow* window) { gApplication = window; }

MainWindow& mainWindow() {
  // Worded like Python's NameError. Code that can do without a window asks application() and tests
  // for null instead.
  if (!gApplication) throw core::InternalError("name 'application' is not defined");
  return *gApplication;
}

// Returns the text unchanged, as a copy that does not depend on the caller's buffer.
std::string traduccion(std::string_view texto) { return std::string(texto); }

}  // namespace tarvo
