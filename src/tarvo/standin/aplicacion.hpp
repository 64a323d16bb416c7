// The host stand-in's main window: its project data, panels, open pages, menu and buttons.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/value.hpp"
#include "tarvo/host.hpp"
#include "tarvo/standin/muestra.hpp"

namespace tarvo::standin {

class MainWindow;

// One open page: an entry of the page list.
struct Pagina {
  PageKind kind = PageKind::Otra;
  std::string nombre;
};

// A data panel. `cargarDatos` keeps the very value it is given and `cogerDatos` hands it back, so
// panel and caller share it.
class Panel : public tarvo::Panel {
 public:
  explicit Panel(MainWindow& window) : window_(&window) {}
  Panel(const Panel&) = delete;
  Panel& operator=(const Panel&) = delete;

  core::Value cogerDatos() override { return datosParaCoger(); }
  void cargarDatos(const core::Value& datos) override { datos_ = datos; }
  void OnVistaNormalBoton(const core::Value&) override { vistaNormal_ = true; }
  void incluirConjuntosMedidas() override;
  void onNotebookChanged(const core::Value&) override {}
  void abrirPanelMedidasMejora() override;
  void Show(bool show) override { shown_ = show; }
  // Takes in the window's measure groups, as the host's result page does before it computes.
  void calculoAnalisisEconomico(int flag) override;

  // The panel's state.
  const core::Value& datos() const noexcept { return datos_; }
  bool shown() const noexcept { return shown_; }
  bool vistaNormal() const noexcept { return vistaNormal_; }
  // The measure groups the page was last built from (measures page, economic result page).
  const core::Value& conjuntos() const noexcept { return conjuntos_; }
  // How many economic analyses the page ran, and the cost rows the last one took.
  int analisisEconomicos() const noexcept { return analisisEconomicos_; }
  const core::Value& costesAnalizados() const noexcept { return costesAnalizados_; }

 protected:
  // What `cogerDatos` hands out; the default is the value held.
  virtual core::Value datosParaCoger() { return datos_; }

 private:
  friend class MainWindow;
  friend class Notebook;

  MainWindow* window_;
  core::Value datos_;
  core::Value conjuntos_;
  core::Value costesAnalizados_;
  int analisisEconomicos_ = 0;
  bool shown_ = true;
  bool vistaNormal_ = true;
};

class Button : public tarvo::Button {
 public:
  void Enable(bool enable) override { enabled_ = enable; }
  bool enabled() const noexcept { return enabled_; }

 private:
  bool enabled_ = true;
};

class MenuItem : public tarvo::MenuItem {
 public:
  explicit MenuItem(std::string label) : label_(std::move(label)) {}
  void Enable(bool enable) override { enabled_ = enable; }
  bool enabled() const noexcept { return enabled_; }
  const std::string& label() const noexcept { return label_; }

 private:
  std::string label_;
  bool enabled_ = true;
};

class Menu : public tarvo::Menu {
 public:
  Menu();
  // Item k; InternalError past the last item.
  MenuItem& item(std::size_t k) override;
  std::vector<MenuItem>& GetMenuItems() noexcept { return items_; }

 private:
  std::vector<MenuItem> items_;
};

class Notebook : public tarvo::Notebook {
 public:
  explicit Notebook(MainWindow& window) : window_(&window) {}
  bool RemovePage(std::int64_t p) override;
  void recalcularMedidasDeMejora() override;
  void recalcularAnalisisEconomico() override;

  // The titles of the pages, in order.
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

class Paneles : public tarvo::Paneles {
 public:
  std::size_t size() override { return entries_.size(); }
  // InternalError for a position past the end.
  PageKind kind(std::size_t p) override { return at(p).kind; }
  // InternalError for a position the list does not have.
  void pop(std::int64_t p) override;

  const Pagina& at(std::size_t p) const;
  bool empty() const noexcept { return entries_.empty(); }
  const std::vector<Pagina>& entries() const noexcept { return entries_; }

 private:
  friend class MainWindow;
  std::vector<Pagina> entries_;
};

// The host's main window with a blank project, the state the host shows after start-up.
class MainWindow : public tarvo::MainWindow {
 public:
  explicit MainWindow(core::Value version = "2.3", core::Value programa = core::Value::bytes("Residencial"));

  core::Value get(MemberId m) override { return members_[static_cast<std::size_t>(m)]; }
  void set(MemberId m, core::Value value) override { members_[static_cast<std::size_t>(m)] = std::move(value); }
  Panel& panel(PanelId p) override { return *panels_[static_cast<std::size_t>(p)]; }
  Paneles& paneles() override { return paneles_; }
  Notebook& notebook1() override { return notebook_; }
  Menu& menuCalificar() override { return menu_; }
  Button& botonMejoras11() override { return botonMejoras_; }
  Button& botonEconomico11() override { return botonEconomico_; }
  // Closes every page and leaves a blank project. The project's lists are replaced, never emptied
  // in place, so whoever still holds the old ones keeps their content.
  void OnMenuFileOpenNuevo(const core::Value& event) override;
  // The stand-in's rating of the arrays the panels and members hold, as the host rates its open
  // project; the groups are rated by the stand-in's group rating, a whole-building group's file
  // looked for beside the project's file when it is not where the group says.
  void calculoCalificacion() override;
  core::Value objEdificio() override { return objEdificio_; }
  void calculoMedidasUsuario() override;

  // The user opens a page: it is appended to the page list and the notebook; a measures or
  // economic-analysis page disables its menu entry and button and shows its panel.
  void abrirPagina(PageKind kind, std::string nombre = {});
  // The user opens a project: the window shows its arrays (the very values) and holds `filename` as
  // the project's file, and takes the version number and program its version line gives (those of
  // the window stay as they are for a line of another form). Pages are closed.
  void abrirProyecto(const ArraysTarvo& proyecto, core::Value filename);

 private:
  void blankProject();

  std::array<core::Value, kMemberCount> members_;
  core::Value objEdificio_;
  std::array<std::unique_ptr<Panel>, kPanelCount> panels_;
  Paneles paneles_;
  Notebook notebook_;
  Menu menu_;
  Button botonMejoras_;
  Button botonEconomico_;
};

}  // namespace tarvo::standin
