// A host for tests: the stand-in host seen through a recorder that logs every call and fails on demand.
#include "support/host_fake.hpp"

#include <array>

#include "core/errors.hpp"
#include "core/numtext.hpp"
#include "tarvo/standin/figuras.hpp"
#include "tarvo/standin/resultados_edificio.hpp"

namespace modeltest {
namespace {

using core::Value;
using tarvo::MemberId;
using tarvo::PanelId;

const char* truth(bool b) { return b ? "true" : "false"; }

// Every method logs first and forwards second. When the log call throws because a failure was
// asked for, the real panel is left untouched. The recorder and the real panel are held as plain
// pointers, so both must outlive this object.
class PanelGrabado : public tarvo::Panel {
 public:
  PanelGrabado(Registro& r, tarvo::Panel& real, std::string_view ruta) : r_(&r), real_(&real), ruta_(ruta) {}
  Value cogerDatos() override {
    call("cogerDatos");
    return real_->cogerDatos();
  }
  void cargarDatos(const Value& datos) override {
    call("cargarDatos");
    real_->cargarDatos(datos);
  }
  void OnVistaNormalBoton(const Value& event) override {
    call("OnVistaNormalBoton");
    real_->OnVistaNormalBoton(event);
  }
  void incluirConjuntosMedidas() override {
    call("incluirConjuntosMedidas");
    real_->incluirConjuntosMedidas();
  }
  void onNotebookChanged(const Value& event) override {
    call("onNotebookChanged");
    real_->onNotebookChanged(event);
  }
  void abrirPanelMedidasMejora() override {
    call("abrirPanelMedidasMejora");
    real_->abrirPanelMedidasMejora();
  }
  void Show(bool show) override {
    call("Show", truth(show));
    real_->Show(show);
  }
  void calculoAnalisisEconomico(int flag) override {
    call("calculoAnalisisEconomico", "flag=" + std::to_string(flag));
    real_->calculoAnalisisEconomico(flag);
  }

 private:
  // The method joins the panel's path to form the name, and the arguments travel apart. With path
  // "p", Show(true) is logged as "p.Show true", while the failure is looked up under "p.Show",
  // whatever the argument.
  void call(std::string_view method, std::string_view args = {}) { r_->call(ruta_ + "." + std::string(method), args); }

  Registro* r_;
  tarvo::Panel* real_;
  std::string ruta_;
};

class BotonGrabado : public tarvo::Button {
 public:
  // The name comes from the window that owns the button, as the button has none to give. It is the
  // start of the log line: "botonMejoras11.Enable false".
  BotonGrabado(Registro& r, tarvo::Button& real, std::string nombre)
      : r_(&r), real_(&real), nombre_(std::move(nombre)) {}
  void Enable(bool enable) override {
    r_->call(nombre_ + ".Enable", truth(enable));
    real_->Enable(enable);
  }

 private:
  Registro* r_;
  tarvo::Button* real_;
  std::string nombre_;
};

class ElementoGrabado : public tarvo::MenuItem {
 public:
  // The position is fixed in the path when the wrapper is made: k = 2 logs as
  // "menuCalificar.GetMenuItems()[2].Enable true".
  ElementoGrabado(Registro& r, tarvo::MenuItem& real, std::size_t k)
      : r_(&r), real_(&real), ruta_("menuCalificar.GetMenuItems()[" + std::to_string(k) + "]") {}
  void Enable(bool enable) override {
    r_->call(ruta_ + ".Enable", truth(enable));
    real_->Enable(enable);
  }

 private:
  Registro* r_;
  tarvo::MenuItem* real_;
  std::string ruta_;
};

// The menu's items are reached on each call: an item past the last fails as the window's menu does.
class MenuGrabado : public tarvo::Menu {
 public:
  MenuGrabado(Registro& r, tarvo::Menu& real) : r_(&r), real_(&real) {}
  tarvo::MenuItem& item(std::size_t k) override {
    // The real menu is asked before the list of wrappers grows, so a position it rejects by
    // throwing leaves no empty slots behind.
    tarvo::MenuItem& real = real_->item(k);
    while (items_.size() <= k) items_.emplace_back();
    // A wrapper is made the first time its position is reached and then kept. Asking for item 2
    // first leaves slots 0 and 1 null until they are wanted. References handed out earlier stay
    // valid when the vector grows, because it moves the pointers and not the wrappers they own.
    if (!items_[k]) items_[k] = std::make_unique<ElementoGrabado>(*r_, real, k);
    return *items_[k];
  }

 private:
  Registro* r_;
  tarvo::Menu* real_;
  std::vector<std::unique_ptr<ElementoGrabado>> items_;
};

class NotebookGrabado : public tarvo::Notebook {
 public:
  NotebookGrabado(Registro& r, tarvo::Notebook& real) : r_(&r), real_(&real) {}
  // The page number is logged as given, before the real notebook judges it, and the real
  // notebook's answer is returned unchanged.
  bool RemovePage(std::int64_t p) override {
    r_->call("notebook1.RemovePage", std::to_string(p));
    return real_->RemovePage(p);
  }
  void recalcularMedidasDeMejora() override {
    r_->call("notebook1.recalcularMedidasDeMejora");
    real_->recalcularMedidasDeMejora();
  }
  void recalcularAnalisisEconomico() override {
    r_->call("notebook1.recalcularAnalisisEconomico");
    real_->recalcularAnalisisEconomico();
  }

 private:
  Registro* r_;
  tarvo::Notebook* real_;
};

class PanelesGrabados : public tarvo::Paneles {
 public:
  PanelesGrabados(Registro& r, tarvo::Paneles& real) : r_(&r), real_(&real) {}
  // Size and kind pass straight through without the recorder: they leave no line in the log, and a
  // failure set for them would have no effect. Only pop is recorded here.
  std::size_t size() override { return real_->size(); }
  tarvo::PageKind kind(std::size_t p) override { return real_->kind(p); }
  void pop(std::int64_t p) override {
    r_->call("paneles.pop", std::to_string(p));
    real_->pop(p);
  }

 private:
  Registro* r_;
  tarvo::Paneles* real_;
};

// The recorded window wraps its parts once, when it is built, and hands out those same wrappers
// from then on. Code that reaches a panel, the menu or a button through this window is therefore
// logged without knowing it. The real window must outlive this one, since its parts are held by
// pointer.
class VentanaGrabada : public tarvo::MainWindow {
 public:
  VentanaGrabada(Registro& r, tarvo::MainWindow& real)
      : r_(&r),
        real_(&real),
        paneles_(r, real.paneles()),
        notebook_(r, real.notebook1()),
        menu_(r, real.menuCalificar()),
        botonMejoras_(r, real.botonMejoras11(), "botonMejoras11"),
        botonEconomico_(r, real.botonEconomico11(), "botonEconomico11") {
    // Panel ids are taken to run from 0 to kPanelCount - 1 without gaps. panel() indexes the array
    // with the same cast and no range check, so an id outside that range must not reach it.
    for (std::size_t p = 0; p < tarvo::kPanelCount; ++p) {
      const auto id = static_cast<PanelId>(p);
      panels_[p] = std::make_unique<PanelGrabado>(r, real.panel(id), tarvo::ruta(id));
    }
  }

  // A read leaves no line in the log unless a test asked for it to fail. The name to give failOn
  // has a space in it: "get " followed by the member's name.
  Value get(MemberId m) override {
    r_->read("get " + std::string(tarvo::nombre(m)));
    return real_->get(m);
  }
  // The log tells which member was set but not its new value; a test that cares about the value
  // has to read it back from the window.
  void set(MemberId m, Value value) override {
    r_->call("set " + std::string(tarvo::nombre(m)));
    real_->set(m, std::move(value));
  }
  tarvo::Panel& panel(PanelId p) override { return *panels_[static_cast<std::size_t>(p)]; }
  tarvo::Paneles& paneles() override { return paneles_; }
  tarvo::Notebook& notebook1() override { return notebook_; }
  tarvo::Menu& menuCalificar() override { return menu_; }
  tarvo::Button& botonMejoras11() override { return botonMejoras_; }
  tarvo::Button& botonEconomico11() override { return botonEconomico_; }
  void OnMenuFileOpenNuevo(const Value& event) override {
    r_->call("OnMenuFileOpenNuevo");
    real_->OnMenuFileOpenNuevo(event);
  }
  void calculoCalificacion() override {
    r_->call("calculoCalificacion");
    real_->calculoCalificacion();
  }
  // Treated as a read, like get: quiet in the log unless it is made to fail.
  Value objEdificio() override {
    r_->read("objEdificio");
    return real_->objEdificio();
  }
  void calculoMedidasUsuario() override {
    r_->call("calculoMedidasUsuario");
    real_->calculoMedidasUsuario();
  }

 private:
  Registro* r_;
  tarvo::MainWindow* real_;
  // Held by pointer because PanelGrabado has no default constructor; the slots are null until the
  // constructor's body fills them.
  std::array<std::unique_ptr<PanelGrabado>, tarvo::kPanelCount> panels_;
  PanelesGrabados paneles_;
  NotebookGrabado notebook_;
  MenuGrabado menu_;
  BotonGrabado botonMejoras_;
  BotonGrabado botonEconomico_;
};

// A rating object whose rating is logged ("datosEdificio.calificacion"): the stand-in's object
// does the rating and this one then holds its results. It keeps the log alive, as it may outlive
// the fake inside a project.
class EdificioGrabado : public tarvo::ObjetoCalificacion {
 public:
  // The base is built before the members, so the class name is read while the parameter still
  // holds the object. Moving it into real_ happens after that.
  EdificioGrabado(std::shared_ptr<Registro> r, std::shared_ptr<tarvo::ObjetoCalificacion> real)
      : tarvo::ObjetoCalificacion(real->className()), r_(std::move(r)), real_(std::move(real)) {
    attributes() = real_->attributes();
  }
  // The log name follows the object's class name, so objects of different classes can be told
  // apart and made to fail separately. When the recorder throws, the rating does not run and the
  // attributes stay as they were.
  void calificacion() override {
    r_->call(className() + ".calificacion");
    real_->calificacion();
    // The results were written on the inner object, so they have to be brought over here. The
    // whole set is replaced, not merged.
    attributes() = real_->attributes();
  }
  // The copy has its own attributes but shares the log and the inner object with the one it came
  // from, as both are shared pointers. Calls on either land in the same log.
  core::ObjectPtr clone() const override { return std::make_shared<EdificioGrabado>(*this); }

 private:
  std::shared_ptr<Registro> r_;
  std::shared_ptr<tarvo::ObjetoCalificacion> real_;
};

}  // namespace

// The line is added before the failure is looked up, so a call that fails is still in the log, as
// its last line. The lookup uses the name without arguments: a failure set for "paneles.pop" is
// thrown for "paneles.pop 3" and for any other page. It stays set after it is thrown, so a
// repeated call fails again.
void Registro::call(std::string_view name, std::string_view args) {
  std::string line(name);
  // Without arguments the line is the bare name, with no trailing space, so tests can compare it
  // exactly.
  if (!args.empty()) line += " " + std::string(args);
  calls.push_back(std::move(line));
  if (auto it = failures.find(name); it != failures.end()) throw core::InternalError(it->second);
}

void Registro::read(std::string_view name) {
  // With a failure set, the read goes through call, which logs it and throws. Otherwise nothing is
  // recorded, so tests that compare the list of calls do not depend on how often the code reads.
  if (failures.find(name) != failures.end()) call(name);
}

// Each of these members is built from ones before it: the window pointer from the host, the
// recorded window from the recorder and that pointer. Members are initialised in the order the
// class declares them, whatever the order written here, so the declarations must keep this order.
HostFalso::HostFalso(Value version, Value programa)
    : registro_(std::make_shared<Registro>()),
      real_(std::make_unique<tarvo::standin::MainWindow>(std::move(version), std::move(programa))),
      // The stand-in host holds the window as the seam's type; it is the stand-in's window made just above.
      ventanaReal_(static_cast<tarvo::standin::MainWindow*>(real_.mainWindow())),
      ventana_(std::make_unique<VentanaGrabada>(*registro_, *ventanaReal_)) {}

HostFalso::~HostFalso() = default;

// The name must be spelled as the log shows it, up to the arguments. Setting the same name again
// replaces the message, which becomes the text of the InternalError thrown.
void HostFalso::failOn(std::string call, std::string message) {
  registro_->failures[std::move(call)] = std::move(message);
}

// Callers get the recorded window and never the real one, or their calls would miss the log. With
// dentroDelHost_ false they get null, and the window itself stays as it was, ready for when the
// flag is true again.
tarvo::MainWindow* HostFalso::mainWindow() { return dentroDelHost_ ? ventana_.get() : nullptr; }

core::ObjectPtr HostFalso::escalaResidencial() {
  registro_->call("escalaResidencial");
  return real_.escalaResidencial();
}

core::ObjectPtr HostFalso::escalaTerciario() {
  registro_->call("escalaTerciario");
  return real_.escalaTerciario();
}

std::shared_ptr<tarvo::ObjetoCalificacion> HostFalso::datosEdificio(const tarvo::ArgumentosEdificio& argumentos) {
  registro_->call("datosEdificio");
  return std::make_shared<EdificioGrabado>(registro_, real_.datosEdificio(argumentos));
}

std::shared_ptr<tarvo::ObjetoCalificacion> HostFalso::datosEdificioTerciario(
    const tarvo::ArgumentosEdificio& argumentos) {
  registro_->call("datosEdificioTerciario");
  return std::make_shared<EdificioGrabado>(registro_, real_.datosEdificioTerciario(argumentos));
}

double HostFalso::calculoCargasEdificio(const Value& tipoUso, double potenciaIluminacion, double area) {
  registro_->call("calculoCargasEdificio");
  return real_.calculoCargasEdificio(tipoUso, potenciaIluminacion, area);
}

Value HostFalso::calculoPorcentajesSombras(const Value& poligonos, const Value& provincia) {
  registro_->call("calculoPorcentajesSombras");
  return real_.calculoPorcentajesSombras(poligonos, provincia);
}

Value HostFalso::factorSombra(tarvo::FuncionSombra funcion, const tarvo::ArgumentosSombra& argumentos) {
  std::string args;
  for (const auto& [k, v] : argumentos) {
    // A text and its bytes are written alike, as quoted text, so the log does not show which of
    // the two was passed. Other values appear as their repr. An entry k with the text x and an
    // entry n with the number 2 give "k='x' n=2", in the order the arguments are iterated.
    const std::string valor = v.isText() || v.isBytes() ? "'" + core::hostText(v) + "'" : core::toRepr(v);
    args += (args.empty() ? "" : " ") + k + "=" + valor;
  }
  registro_->call(tarvo::nombre(funcion), args);
  // A prepared answer is looked up after the call is logged, so the call is in the log either way
  // and a failure set for it wins over the answer.
  if (auto r = respuestasSombra_.find(funcion); r != respuestasSombra_.end()) return r->second;
  return real_.factorSombra(funcion, argumentos);
}

// Shared by the calls that take named arguments: it logs them in the same form as factorSombra and
// keeps them by function name, so that a test can check the values themselves and not just their
// text.
void HostFalso::llamadaNombrada(const std::string& funcion, const tarvo::ArgumentosNombrados& argumentos) {
  std::string args;
  for (const auto& [k, v] : argumentos) {
    const std::string valor = v.isText() || v.isBytes() ? "'" + core::hostText(v) + "'" : core::toRepr(v);
    args += (args.empty() ? "" : " ") + k + "=" + valor;
  }
  registro_->call(funcion, args);
  // Reached only when the recorder did not throw: after a failed call, the arguments kept are
  // still those of the last one that went through. Each new call replaces the previous ones.
  ultimosArgumentos_[funcion] = argumentos;
}

Value HostFalso::calculoRendimientoMedioEstacional(const tarvo::ArgumentosNombrados& argumentos) {
  llamadaNombrada("calculoRendimientoMedioEstacional", argumentos);
  argumentosRendimiento_ = argumentos;
  if (respuestaRendimiento_) return *respuestaRendimiento_;
  return real_.calculoRendimientoMedioEstacional(argumentos);
}

namespace {

// A dictionary for the log: its keys as the texts they say, quoted, each with its value's repr.
std::string textoDiccionario(const Value& dicc) {
  // Something other than a dictionary is still logged, by its repr, so a wrong argument shows in
  // the log instead of failing here.
  if (!dicc.isDict()) return core::toRepr(dicc);
  std::string out;
  // The first entry opens the brace and later ones open with a comma: keys a and b with the values
  // 1 and 2 give "{'a': 1" and then ", 'b': 2". The closing brace is added at the end.
  for (const auto& [clave, valor] : dicc.dict())
    out += (out.empty() ? "{'" : ", '") + core::hostText(clave) + "': " + core::toRepr(valor);
  // With no entries the opening brace was never written, so the empty dictionary needs its own
  // text.
  return out.empty() ? "{}" : out + "}";
}

}  // namespace

double HostFalso::calculoPrecioCombustibleConsumido(const Value& diccConsumoCombustible,
                                                    const Value& diccPreciosCombustibles, double area) {
  // Both dictionaries and the area are written out in full, so a test can compare what was priced
  // from the log line alone.
  registro_->call("calculoPrecioCombustibleConsumido",
                  "diccConsumoCombustible=" + textoDiccionario(diccConsumoCombustible) + " diccPreciosCombustibles=" +
                      textoDiccionario(diccPreciosCombustibles) + " area=" + core::num::pyRepr(area));
  return real_.calculoPrecioCombustibleConsumido(diccConsumoCombustible, diccPreciosCombustibles, area);
}

core::ObjectPtr HostFalso::grupoMedidasMejora(const Value& nombre, const Value& datosEdificioOriginal,
                                              const Value& mejoras) {
  registro_->call("grupoMedidasMejora");
  return real_.grupoMedidasMejora(nombre, datosEdificioOriginal, mejoras);
}

void HostFalso::calificacionGrupoMedidasMejora(core::HostObject& grupo) {
  // The log name is made up of the group's class and its method, although the host is called
  // through one function, in the same style as the rating of a building.
  registro_->call("grupoMedidasMejora.calificacion");
  if (alCalificarGrupo) alCalificarGrupo();
  real_.calificacionGrupoMedidasMejora(grupo);
}

Value HostFalso::tir(const tarvo::ArgumentosNombrados& argumentos) {
  llamadaNombrada("tir", argumentos);
  if (const auto it = respuestasFinancieras_.find("tir"); it != respuestasFinancieras_.end()) return it->second;
  return real_.tir(argumentos);
}

Value HostFalso::van(const tarvo::ArgumentosNombrados& argumentos) {
  llamadaNombrada("van", argumentos);
  if (const auto it = respuestasFinancieras_.find("van"); it != respuestasFinancieras_.end()) return it->second;
  return real_.van(argumentos);
}

Value HostFalso::payBack(const tarvo::ArgumentosNombrados& argumentos) {
  llamadaNombrada("payBack", argumentos);
  if (const auto it = respuestasFinancieras_.find("payBack"); it != respuestasFinancieras_.end()) return it->second;
  return real_.payBack(argumentos);
}

void HostFalso::generaInforme(const tarvo::ArgumentosNombrados& argumentos) {
  // The log name begins with a capital, unlike the method's, and failOn has to use that spelling.
  llamadaNombrada("GeneraInforme", argumentos);
  real_.generaInforme(argumentos);
}

void HostFalso::escribirXML(const tarvo::ArgumentosNombrados& argumentos) {
  llamadaNombrada("escribirXML", argumentos);
  real_.escribirXML(argumentos);
}

std::string HostFalso::directorioDocumentos() {
  registro_->call("directorioDocumentos");
  return directorioDocumentos_ ? *directorioDocumentos_ : real_.directorioDocumentos();
}

std::string HostFalso::traduccion(std::string_view texto) {
  registro_->call("traduccion");
  return real_.traduccion(texto);
}

core::ObjectPtr HostFalso::nuevaZonaTarvo() {
  registro_->call("nuevaZonaTarvo");
  return real_.nuevaZonaTarvo();
}

tarvo::ValoresTablaHueco HostFalso::tablasValoresHueco(std::string_view tipoVidrio, std::string_view tipoMarco) {
  // The space is part of the name, which keeps these calls apart from those of tablasValores: a
  // failure set for one does not touch the other. The two arguments are joined by a bar, so the
  // texts can hold spaces and still be told apart.
  registro_->call("tablasValores Hueco", std::string(tipoVidrio) + "|" + std::string(tipoMarco));
  return real_.tablasValoresHueco(tipoVidrio, tipoMarco);
}

core::ObjectPtr HostFalso::huecoEstimadas(const Value& datosHueco) {
  // Logged under the capitalised name, as is huecoConocidas below; failOn needs that form.
  registro_->call("HuecoEstimadas");
  return real_.huecoEstimadas(datosHueco);
}

core::ObjectPtr HostFalso::huecoConocidas(const Value& datosHueco) {
  registro_->call("HuecoConocidas");
  return real_.huecoConocidas(datosHueco);
}

Value HostFalso::datosHuecoNuevo() {
  // From here to irradiacionJulio the calls count as reads: they are logged only when a test makes
  // them fail.
  registro_->read("datosHuecoNuevo");
  return real_.datosHuecoNuevo();
}

Value HostFalso::proteccionesVaciasTarvo() {
  registro_->read("proteccionesVaciasTarvo");
  return real_.proteccionesVaciasTarvo();
}

bool HostFalso::esHuecoTarvo(const Value& objeto, std::string_view clase) {
  registro_->read("esHuecoTarvo");
  return real_.esHuecoTarvo(objeto, clase);
}

void HostFalso::calculoPropiedadesTermicas(core::HostObject& hueco) {
  registro_->read("calculoPropiedadesTermicas");
  real_.calculoPropiedadesTermicas(hueco);
}

double HostFalso::irradiacionJulio(std::string_view zona, std::string_view orientacion, std::string_view provincia) {
  registro_->read("irradiacionJulio");
  return real_.irradiacionJulio(zona, orientacion, provincia);
}

core::ObjectPtr HostFalso::composicionCerramiento(const Value& nombre, const Value& transmitancia, const Value& peso,
                                                  const Value& materiales) {
  registro_->call("composicionCerramiento");
  return real_.composicionCerramiento(nombre, transmitancia, peso, materiales);
}

core::ObjectPtr HostFalso::tablasValores(const Value& tipo, const Value& enContactoCon, const Value& datos,
                                         const Value& modoDefinicionU) {
  // The four arguments are separated by single spaces, in the order of the signature. The data go
  // in as a repr, which keeps their structure visible, while the other three are plain text.
  registro_->call("tablasValores", core::toText(tipo) + " " + core::toText(enContactoCon) + " " + core::toRepr(datos) +
                                       " " + core::toText(modoDefinicionU));
  if (!valoresTablas_) return real_.tablasValores(tipo, enContactoCon, datos, modoDefinicionU);
  auto valores = std::make_shared<core::HostObject>("tablasValores");
  valores->set("UCerramiento", valoresTablas_->first);
  valores->set("densidadCerramiento", valoresTablas_->second);
  return valores;
}

void HostFalso::fijaValoresTablas(Value UCerramiento, Value densidadCerramiento) {
  // Both values are replaced together, so a density from an earlier call never goes with a new
  // transmittance.
  valoresTablas_.emplace(std::move(UCerramiento), std::move(densidadCerramiento));
}

double HostFalso::particionesInterioresCaso1(double superficieParticion, double superficieCerramiento,
                                             std::string_view aislamiento, int ventilacion) {
  // Here and in the calculations that follow, arguments are logged by position and without names,
  // so a change in their order changes the lines that tests compare. Numbers go through pyStr, not
  // std::to_string, which would round each to six decimals.
  registro_->call("particionesInterioresCaso1", core::num::pyStr(superficieParticion) + " " +
                                                    core::num::pyStr(superficieCerramiento) + " " +
                                                    std::string(aislamiento) + " " + std::to_string(ventilacion));
  return real_.particionesInterioresCaso1(superficieParticion, superficieCerramiento, aislamiento, ventilacion);
}

double HostFalso::particionesInterioresResistencias(double UCapas, std::string_view direccionFlujo) {
  registro_->call("particionesInterioresResistencias", core::num::pyStr(UCapas) + " " + std::string(direccionFlujo));
  return real_.particionesInterioresResistencias(UCapas, direccionFlujo);
}

double HostFalso::camaraSanitaria(double dimensionCaracteristica, double resistencia) {
  registro_->call("camaraSanitaria", core::num::pyStr(dimensionCaracteristica) + " " + core::num::pyStr(resistencia));
  return real_.camaraSanitaria(dimensionCaracteristica, resistencia);
}

double HostFalso::particionesInterioresCaso2(double superficieParticion, double UParticion,
                                             double superficieCerramiento, int ventilacion, double volumen) {
  registro_->call("particionesInterioresCaso2", core::num::pyStr(superficieParticion) + " " +
                                                    core::num::pyStr(UParticion) + " " +
                                                    core::num::pyStr(superficieCerramiento) + " " +
                                                    std::to_string(ventilacion) + " " + core::num::pyStr(volumen));
  return real_.particionesInterioresCaso2(superficieParticion, UParticion, superficieCerramiento, ventilacion, volumen);
}

double HostFalso::cerramientosExteriores(double UCapas, std::string_view direccionFlujo) {
  registro_->call("cerramientosExteriores", core::num::pyStr(UCapas) + " " + std::string(direccionFlujo));
  return real_.cerramientosExteriores(UCapas, direccionFlujo);
}

double HostFalso::fachadaVentilada(double UCerramiento) {
  registro_->call("fachadaVentilada", core::num::pyStr(UCerramiento));
  return real_.fachadaVentilada(UCerramiento);
}

double HostFalso::murosEnContactoConElTerreno(double resistencia, double profundidad) {
  registro_->call("murosEnContactoConElTerreno", core::num::pyStr(resistencia) + " " + core::num::pyStr(profundidad));
  return real_.murosEnContactoConElTerreno(resistencia, profundidad);
}

double HostFalso::cubiertaTerreno(double UCapas, double espesorTierra) {
  registro_->call("cubiertaTerreno", core::num::pyStr(UCapas) + " " + core::num::pyStr(espesorTierra));
  return real_.cubiertaTerreno(UCapas, espesorTierra);
}

double HostFalso::sueloTerrenoCaso1(double anchoAislamiento, double resistencia, double dimensionCaracteristica) {
  registro_->call("sueloTerrenoCaso1", core::num::pyStr(anchoAislamiento) + " " + core::num::pyStr(resistencia) + " " +
                                           core::num::pyStr(dimensionCaracteristica));
  return real_.sueloTerrenoCaso1(anchoAislamiento, resistencia, dimensionCaracteristica);
}

double HostFalso::sueloTerrenoCaso2(double profundidad, double resistencia, double dimensionCaracteristica) {
  // The depth comes first here, where sueloTerrenoCaso1 has the insulation's width; the other two
  // arguments keep their places.
  registro_->call("sueloTerrenoCaso2", core::num::pyStr(profundidad) + " " + core::num::pyStr(resistencia) + " " +
                                           core::num::pyStr(dimensionCaracteristica));
  return real_.sueloTerrenoCaso2(profundidad, resistencia, dimensionCaracteristica);
}

double HostFalso::transmitanciaTotalDeEnergiaSolarAcristalamientosConPersianas(double U, const Value& color) {
  // The arguments are not logged for this one, so a test can tell that it was called but not with
  // what.
  registro_->call("transmitanciaTotalDeEnergiaSolarAcristalamientosConPersianas");
  return real_.transmitanciaTotalDeEnergiaSolarAcristalamientosConPersianas(U, color);
}

core::ObjectPtr HostFalso::mejoraEdificioCompleto(const Value& nombre, const Value& datosEdificioOriginal,
                                                  const Value& fileName, const Value& caracteristicas,
                                                  const Value& otrosDatos) {
  registro_->call("mejoraEdificioCompleto");
  return real_.mejoraEdificioCompleto(nombre, datosEdificioOriginal, fileName, caracteristicas, otrosDatos);
}

std::string HostFalso::mostrarFigura(std::string_view titulo, const std::vector<unsigned char>& png) {
  registro_->call("mostrarFigura", titulo);
  figuraMostrada_ = png;
  return tarvo::standin::rutaFigura(titulo);
}

std::string HostFalso::idioma() {
  registro_->call("idioma");
  return real_.idioma();
}

std::filesystem::path HostFalso::directorioActual() {
  registro_->call("directorioActual");
  // This directory and the one rutaActual gives are set apart from each other, so fixing one does
  // not move the other.
  return directorioActual_ ? *directorioActual_ : real_.directorioActual();
}

double HostFalso::coeficienteDePasoEmisiones(std::string_view combustible, std::string_view provincia,
                                             bool extrapeninsular) {
  registro_->call("coeficienteDePasoEmisiones");
  return real_.coeficienteDePasoEmisiones(combustible, provincia, extrapeninsular);
}

std::array<double, 3> HostFalso::coeficienteDePasoEnergiaPrimaria(std::string_view combustible,
                                                                  std::string_view provincia, bool extrapeninsular) {
  registro_->call("coeficienteDePasoEnergiaPrimaria");
  return real_.coeficienteDePasoEnergiaPrimaria(combustible, provincia, extrapeninsular);
}

std::vector<double> HostFalso::factorSolarCalculado(double U, double Gvidrio, double anguloOrientacion,
                                                   double inclinacionSuperficie) {
  registro_->call("factorSolarCalculado");
  // A prepared list is returned whatever the arguments are, and as a copy, so the caller may
  // change its own without altering the next answer.
  if (factorSolarCalculado_) return *factorSolarCalculado_;
  return real_.factorSolarCalculado(U, Gvidrio, anguloOrientacion, inclinacionSuperficie);
}

const std::vector<tarvo::PersianasBajadas>& HostFalso::listadoInstanciasPersianasBajadas(std::string_view provincia) {
  registro_->call("listadoInstanciasPersianasBajadas");
  // The answer is a reference into this host, not a copy: it must not be used after the host is
  // destroyed or the prepared list is changed.
  if (persianasBajadas_) return *persianasBajadas_;
  return real_.listadoInstanciasPersianasBajadas(provincia);
}

namespace {

// The stand-in's results pipeline, each step logged before it runs.
class ResultadosEdificioFalso : public tarvo::standin::DatosEdificioResultados {
 public:
  ResultadosEdificioFalso(std::shared_ptr<Registro> registro, const Value& datosIniciales, const Value& datosGlobales)
      : DatosEdificioResultados(datosIniciales, datosGlobales), registro_(std::move(registro)) {}

  Value calculoDdasNetas() override {
    paso("calculoDdasNetas");
    return DatosEdificioResultados::calculoDdasNetas();
  }
  void calculoResultadosParcialesEdificio(const tarvo::ResultadosParciales& r, std::string_view tipo) override {
    // The type is logged as an argument and is not part of the name, so a failure set for this
    // step strikes at its first call, whichever type comes first.
    paso("calculoResultadosParcialesEdificio", tipo);
    DatosEdificioResultados::calculoResultadosParcialesEdificio(r, tipo);
  }
  void calculoIluminacion(std::string_view servicio) override {
    paso("calculoIluminacion", servicio);
    DatosEdificioResultados::calculoIluminacion(servicio);
  }
  void calculoEquiposGT(const Value& instalacion, std::string_view servicio) override {
    // Only the service reaches the log; the installation is passed on but not shown.
    paso("calculoEquiposGT", servicio);
    DatosEdificioResultados::calculoEquiposGT(instalacion, servicio);
  }
  void calculoContribuciones() override {
    paso("calculoContribuciones");
    DatosEdificioResultados::calculoContribuciones();
  }
  void calculoResultadosGlobalesEdificio() override {
    paso("calculoResultadosGlobalesEdificio");
    DatosEdificioResultados::calculoResultadosGlobalesEdificio();
  }
  void comprobacionConsumoEnergiaElectricaGenerada() override {
    paso("comprobacionConsumoEnergiaElectricaGenerada");
    DatosEdificioResultados::comprobacionConsumoEnergiaElectricaGenerada();
  }
  // Copies as this class, so the clone goes on logging, and to the same recorder.
  core::ObjectPtr clone() const override { return std::make_shared<ResultadosEdificioFalso>(*this); }

 private:
  void paso(std::string_view nombre, std::string_view args = {}) {
    // The prefix belongs to the name, so a single step is made to fail with, for example,
    // "datosEdificioResultados.calculoContribuciones". The steps before it will already have run.
    registro_->call("datosEdificioResultados." + std::string(nombre), args);
  }
  std::shared_ptr<Registro> registro_;
};

}  // namespace

std::shared_ptr<tarvo::ResultadosEdificio> HostFalso::datosEdificioResultados(tarvo::MainWindow* ventana,
                                                                              const Value& datosIniciales,
                                                                              const Value& datosGlobales) {
  // The window serves only to log whether one was given; it is not passed to the results object,
  // which works from the two sets of data.
  registro_->call("datosEdificioResultados", ventana ? "ventana" : "sin ventana");
  return std::make_shared<ResultadosEdificioFalso>(registro_, datosIniciales, datosGlobales);
}

Value HostFalso::calculoDdaBrutaACS(const tarvo::ArgumentosNombrados& argumentos) {
  registro_->call("calculoDdaBrutaACS");
  // The prepared demand is returned without looking at the arguments, which are neither logged nor
  // kept here.
  if (ddaBrutaACS_) return *ddaBrutaACS_;
  return real_.calculoDdaBrutaACS(argumentos);
}

Value HostFalso::datosEdificioGlobales(const Value& datosIniciales) {
  registro_->call("datosEdificioGlobales");
  return real_.datosEdificioGlobales(datosIniciales);
}

Value HostFalso::listadoContribucionesEnergeticas() {
  // Another name logged with a capital that the method lacks.
  registro_->call("ListadoContribucionesEnergeticas");
  return real_.listadoContribucionesEnergeticas();
}

std::filesystem::path HostFalso::rutaActual() {
  registro_->call("rutaActual");
  return rutaActual_ ? *rutaActual_ : real_.rutaActual();
}

}  // namespace modeltest
