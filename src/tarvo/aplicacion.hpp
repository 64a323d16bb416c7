// The host's running main window: its project data, panels, open pages, menu and buttons, with a
// log of every call made on it, and the built-in name `application` that leads to it.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/value.hpp"

namespace tarvo {

class MainWindow;

// What kind of page an entry of `paneles` is. The host tells them apart by the page's class; the
// stand-in tags each entry instead.
enum class PageKind { Calificacion, MedidasMejora, AnalisisEconomico, Otra };

// One open page: an entry of `paneles`.
struct Pagina {
  PageKind kind = PageKind::Otra;
  std::string nombre;
};

// A data panel of the window. `cargarDatos` keeps the very value it is given and `cogerDatos`
// hands it back, so panel and caller share it.
class Panel {
 public:
  Panel(MainWindow& window, std::string path);
  virtual ~Panel() = default;
  Panel(const Panel&) = delete;
  Panel& operator=(const Panel&) = delete;

  // The attribute path from the window, as the call log writes it ("panelEnvolvente.panelBotones").
  const std::string& path() const noexcept { return path_; }

  core::Value cogerDatos();
  void cargarDatos(const core::Value& datos);
  void OnVistaNormalBoton(const core::Value& event);
  void incluirConjuntosMedidas();
  void onNotebookChanged(const core::Value& event);
  void abrirPanelMedidasMejora();
  void Show(bool show);

  // A sub-panel; throws core::AttributeError when the panel has none of that name.
  Panel& panel(std::string_view name);
  Panel& addPanel(std::string_view name, std::unique_ptr<Panel> panel = nullptr);
  bool removePanel(std::string_view name);

  // State, read without a log entry.
  const core::Value& datos() const noexcept { return datos_; }
  void setDatos(core::Value datos) { datos_ = std::move(datos); }
  bool shown() const noexcept { return shown_; }
  void setShown(bool shown) { shown_ = shown; }
  bool vistaNormal() const noexcept { return vistaNormal_; }
  // The measure groups the page was last built from (measures page, economic result page).
  const core::Value& conjuntos() const noexcept { return conjuntos_; }
  void setConjuntos(core::Value conjuntos) { conjuntos_ = std::move(conjuntos); }

 protected:
  // What `cogerDatos` hands out; the default is the value held.
  virtual core::Value datosParaCoger();
  MainWindow& window() const noexcept { return *window_; }

 private:
  void record(std::string_view method, std::string_view args = {});

  MainWindow* window_;
  std::string path_;
  core::Value datos_;
  core::Value conjuntos_;
  bool shown_ = true;
  bool vistaNormal_ = true;
  std::vector<std::pair<std::string, std::unique_ptr<Panel>>> panels_;
};

class Button {
 public:
  Button(MainWindow& window, std::string name) : window_(&window), name_(std::move(name)) {}
  void Enable(bool enable);
  bool enabled() const noexcept { return enabled_; }
  void setEnabled(bool enabled) { enabled_ = enabled; }

 private:
  MainWindow* window_;
  std::string name_;
  bool enabled_ = true;
};

class MenuItem {
 public:
  MenuItem(MainWindow& window, std::string path, std::string label)
      : window_(&window), path_(std::move(path)), label_(std::move(label)) {}
  void Enable(bool enable);
  bool enabled() const noexcept { return enabled_; }
  void setEnabled(bool enabled) { enabled_ = enabled; }
  const std::string& label() const noexcept { return label_; }

 private:
  MainWindow* window_;
  std::string path_;
  std::string label_;
  bool enabled_ = true;
};

class Menu {
 public:
  std::vector<MenuItem>& GetMenuItems() noexcept { return items_; }
  // Item k; throws core::IndexError past the last item.
  MenuItem& item(std::size_t k);

 private:
  friend class MainWindow;
  std::vector<MenuItem> items_;
};

// The notebook whose pages are the entries of `paneles`, page p being entry p.
class Notebook {
 public:
  explicit Notebook(MainWindow& window) : window_(&window) {}
  // Takes page p out of the notebook without destroying its panel; false for a position that holds
  // no page, as the toolkit answers.
  bool RemovePage(std::int64_t p);
  // Recalculates the improvement measures from the data the window holds and rebuilds the measures
  // page from them.
  void recalcularMedidasDeMejora();
  // Recalculates the economic analysis and has its result page take in the measure groups.
  void recalcularAnalisisEconomico();

  const std::vector<std::string>& pages() const noexcept { return pages_; }
  int recalculosMedidas() const noexcept { return recalculosMedidas_; }
  int recalculosAnalisis() const noexcept { return recalculosAnalisis_; }

 private:
  friend class MainWindow;
  MainWindow* window_;
  std::vector<std::string> pages_;
  int recalculosMedidas_ = 0;
  int recalculosAnalisis_ = 0;
};

// The open pages, in notebook order.
class Paneles {
 public:
  explicit Paneles(MainWindow& window) : window_(&window) {}
  std::size_t size() const noexcept { return entries_.size(); }
  bool empty() const noexcept { return entries_.empty(); }
  // Throws core::IndexError for a position past the end.
  const Pagina& at(std::size_t p) const;
  // Takes entry p out of the list and returns it; throws core::IndexError as the host's list does.
  Pagina pop(std::int64_t p);
  const std::vector<Pagina>& entries() const noexcept { return entries_; }

 private:
  friend class MainWindow;
  MainWindow* window_;
  std::vector<Pagina> entries_;
};

// The host's main window with a blank project, the state the host shows after start-up.
//
// Every call made on the window, its panels, notebook, menu, buttons and page list, and every
// attribute it is given, adds one line to the call log, in order: "panelEnvolvente.cargarDatos",
// "set datosSombras", "notebook1.RemovePage 3", "paneles.pop 3", "botonMejoras11.Enable true",
// "menuCalificar.GetMenuItems()[1].Enable true", "panelMedidasMejora.Show false",
// "OnMenuFileOpenNuevo". Reads (data members, `paneles`, the menu's items) and the set-up helpers
// below add none.
class MainWindow {
 public:
  explicit MainWindow(core::Value version = "2.3", core::Value programa = core::Value::bytes("Residencial"));
  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;

  // --- data members, by name as the host's attributes ---
  // `version`, `programa`, `filename`, `esEdificioExistente`, `listadoConjuntosMMUsuario`,
  // `libreriaVidriosMarcos`, `datosSombras`, `nuevoListadoSombras`, `configuracionInforme`,
  // `diccInformacionExtra`, `listadoComposicionesCerramientos`, `listadoCerramientos`.
  // Throws core::AttributeError for a member the window does not have.
  const core::Value& get(std::string_view name) const;
  bool has(std::string_view name) const;
  // Sets (or adds) the member to the very value given.
  void set(std::string_view name, core::Value value);

  // --- panels, pages, menu, buttons; each throws core::AttributeError once removed ---
  // `panelDatosAdministrativos`, `panelDatosGenerales`, `panelEnvolvente` and
  // `panelInstalaciones` (each with `panelBotones`), `panelAnalisisEconomico` (with
  // `panelDatosEconomicos`, `panelCosteMedidas`, `panelResultado`), `panelCalificacion`,
  // `panelMedidasMejora`. A dotted name reaches a sub-panel.
  Panel& panel(std::string_view name);
  Paneles& paneles();
  Notebook& notebook1();
  Menu& menuCalificar();
  Button& botonMejoras11();
  Button& botonEconomico11();

  // The host's "new project" menu command (the event is unused): closes every page and leaves a
  // blank project. The project's lists are replaced, never emptied in place, so whoever still holds
  // the old ones keeps their content.
  void OnMenuFileOpenNuevo(const core::Value& event);

  // --- set-up and inspection for tests and scenarios (not logged) ---
  // Opens a page: appends it to `paneles` and the notebook; a measures or economic-analysis page
  // disables its menu entry and button and shows its panel, as the host does.
  void abrirPagina(PageKind kind, std::string nombre = {});
  // Takes a member away (data member, panel, dotted sub-panel, `paneles`, `notebook1`,
  // `menuCalificar`, a button): later access fails as for a member the host lacks.
  void remove(std::string_view name);
  // From now on every call named `call` ("panelEnvolvente.cogerDatos", "notebook1.RemovePage") is
  // logged and then throws core::InternalError with `message`, as an error raised inside the host.
  void failOn(std::string call, std::string message = "error raised inside the host");
  void clearFailures() { failures_.clear(); }

  const std::vector<std::string>& calls() const noexcept { return calls_; }
  void clearCalls() { calls_.clear(); }

  // Adds a line to the log; throws when the call was made to fail. For the window's own parts.
  void record(std::string_view call, std::string_view args = {});

 private:
  void require(std::string_view name) const;
  void blankProject();

  std::vector<std::pair<std::string, core::Value>> members_;
  std::vector<std::pair<std::string, std::unique_ptr<Panel>>> panels_;
  std::vector<std::string> removed_;
  Paneles paneles_;
  Notebook notebook_;
  Menu menu_;
  Button botonMejoras_;
  Button botonEconomico_;
  std::map<std::string, std::string, std::less<>> failures_;
  std::vector<std::string> calls_;
};

// The built-in name `application`: the running host's main window, or null when the add-on does
// not run inside the host.
MainWindow* application();
void setApplication(MainWindow* window);
// The main window; throws core::InternalError("name 'application' is not defined") when none runs.
MainWindow& mainWindow();

// The built-in name `_`: the host's translation of a text for the user. The stand-in hands the
// text back unchanged.
std::string traduccion(std::string_view texto);

}  // namespace tarvo
