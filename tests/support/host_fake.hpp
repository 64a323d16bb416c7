// A host for tests: the stand-in host seen through a recorder that logs every call and fails on demand.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tarvo/standin/host_standin.hpp"

namespace modeltest {

// The calls made so far and the calls told to fail, shared by the fake and the objects it hands out.
struct Registro {
  std::vector<std::string> calls;
  std::map<std::string, std::string, std::less<>> failures;

  // Logs the call ("notebook1.RemovePage" with args "3" gives "notebook1.RemovePage 3"), then throws
  // core::InternalError when the call was told to fail.
  void call(std::string_view name, std::string_view args = {});
  // A read adds no line; one told to fail is logged and throws as a call does.
  void read(std::string_view name);
};

// The stand-in host with a main window, behind a recorder. Every call the model makes on the
// window, its panels, notebook, menu and buttons and its page list, on the rating objects, and on
// the host's calculations, object kinds, folders and translation adds one line to the log, in
// order: "panelEnvolvente.cargarDatos", "set datosSombras", "notebook1.RemovePage 3",
// "paneles.pop 3", "botonMejoras11.Enable true", "menuCalificar.GetMenuItems()[1].Enable true",
// "panelMedidasMejora.Show false", "OnMenuFileOpenNuevo", "calculoCalificacion",
// "calculoMedidasUsuario" (the window's `objEdificio` is a read),
// "panelAnalisisEconomico.panelResultado.calculoAnalisisEconomico flag=0", "escalaResidencial", "datosEdificio",
// "datosEdificio.calificacion", "calculoCargasEdificio", "nuevaZonaTarvo". Reads (the window's
// members as "get version", its page list, the option and location lists) add none. A call told
// to fail is logged and throws core::InternalError with the message given, as an error raised
// inside the host, and nothing of it happens.
class HostFalso : public tarvo::Host {
 public:
  explicit HostFalso(core::Value version = "2.3", core::Value programa = core::Value::bytes("Residencial"));
  ~HostFalso() override;

  // The stand-in window behind the recorder, for a test to look at its state or act as the user
  // (open a page); nothing done on it directly is logged.
  tarvo::standin::MainWindow& ventana() { return *ventanaReal_; }
  // From now on the add-on runs outside the host: there is no main window.
  void fueraDelHost() { dentroDelHost_ = false; }

  const std::vector<std::string>& calls() const noexcept { return registro_->calls; }
  void clearCalls() { registro_->calls.clear(); }
  // `call` is a log line without its arguments ("notebook1.RemovePage", "get filename").
  void failOn(std::string call, std::string message = "error raised inside the host");
  void clearFailures() { registro_->failures.clear(); }

  tarvo::MainWindow* mainWindow() override;
  core::ObjectPtr escalaResidencial() override;
  core::ObjectPtr escalaTerciario() override;
  std::shared_ptr<tarvo::ObjetoCalificacion> datosEdificio(const tarvo::ArgumentosEdificio& argumentos) override;
  std::shared_ptr<tarvo::ObjetoCalificacion> datosEdificioTerciario(
      const tarvo::ArgumentosEdificio& argumentos) override;
  double calculoCargasEdificio(const core::Value& tipoUso, double potenciaIluminacion, double area) override;
  core::Value calculoPorcentajesSombras(const core::Value& poligonos, const core::Value& provincia) override;
  // Logged as the function's host name and its named arguments in the order given, each as
  // name=value, texts quoted ("Factor_Sombra_Lamas_Horizontales Beta=30.0 Orientacion='Sur'"); answers what
  // `respondeSombra` set for the function, otherwise the stand-in's factor.
  core::Value factorSombra(tarvo::FuncionSombra funcion, const tarvo::ArgumentosSombra& argumentos) override;
  // From now on the shading function answers `respuesta`, whatever its arguments.
  void respondeSombra(tarvo::FuncionSombra funcion, core::Value respuesta) {
    respuestasSombra_[funcion] = std::move(respuesta);
  }
  const tarvo::Localizacion& localizacion() override { return real_.localizacion(); }
  // The stand-in's option lists, or those `cambiaListados` gave.
  const tarvo::Listados& listados() override { return listados_ ? *listados_ : real_.listados(); }
  // From now on the host's option lists are these (a test reorders or drops options with it).
  void cambiaListados(tarvo::Listados listados) { listados_ = std::move(listados); }
  std::string directorioDocumentos() override;
  std::string traduccion(std::string_view texto) override;
  core::ObjectPtr nuevaZonaTarvo() override;
  core::ObjectPtr composicionCerramiento(const core::Value& nombre, const core::Value& transmitancia,
                                         const core::Value& peso, const core::Value& materiales) override;
  // Logged as "tablasValores Fachada aire [0, 'D3', 'Y'] Por defecto"; answers the values set by
  // fijaValoresTablas, or the stand-in's own tables when none are set.
  core::ObjectPtr tablasValores(const core::Value& tipo, const core::Value& enContactoCon, const core::Value& datos,
                                const core::Value& modoDefinicionU) override;
  void fijaValoresTablas(core::Value UCerramiento, core::Value densidadCerramiento);
  // Logged as "cerramientosExteriores 0.5 Vertical"; the stand-in's routine.
  double cerramientosExteriores(double UCapas, std::string_view direccionFlujo) override;
  // Logged as "fachadaVentilada 0.5" and "murosEnContactoConElTerreno 2 1.5"; the stand-in's.
  double fachadaVentilada(double UCerramiento) override;
  double murosEnContactoConElTerreno(double resistencia, double profundidad) override;
  // Logged as "cubiertaTerreno 0.5 0.3"; the stand-in's routine.
  double cubiertaTerreno(double UCapas, double espesorTierra) override;
  const std::vector<core::pickle::AllowedClass>& clasesDelArchivoDeProyecto() override {
    return real_.clasesDelArchivoDeProyecto();
  }
  // Logged as "tablasValores Hueco <glass>|<frame>", "HuecoEstimadas" and "HuecoConocidas".
  tarvo::ValoresTablaHueco tablasValoresHueco(std::string_view tipoVidrio, std::string_view tipoMarco) override;
  core::ObjectPtr huecoEstimadas(const core::Value& datosHueco) override;
  core::ObjectPtr huecoConocidas(const core::Value& datosHueco) override;
  // The opening objects' creation list and empty protection list, the class test, the known
  // object's thermal values and July's irradiation are reads: the stand-in's, no line unless told
  // to fail ("datosHuecoNuevo", "proteccionesVaciasTarvo", "esHuecoTarvo",
  // "calculoPropiedadesTermicas", "irradiacionJulio").
  core::Value datosHuecoNuevo() override;
  core::Value proteccionesVaciasTarvo() override;
  bool esHuecoTarvo(const core::Value& objeto, std::string_view clase) override;
  void calculoPropiedadesTermicas(core::HostObject& hueco) override;
  double irradiacionJulio(std::string_view zona, std::string_view orientacion, std::string_view provincia) override;
  // Logged as "particionesInterioresCaso1 20.0 40.0 Ninguno 0" and
  // "particionesInterioresResistencias 2.0 Vertical"; the stand-in's routines.
  double particionesInterioresCaso1(double superficieParticion, double superficieCerramiento,
                                    std::string_view aislamiento, int ventilacion) override;
  double particionesInterioresResistencias(double UCapas, std::string_view direccionFlujo) override;
  // Logged as "camaraSanitaria 10.0 2.0" and "particionesInterioresCaso2 20.0 0.8 40.0 1 120.0".
  double camaraSanitaria(double dimensionCaracteristica, double resistencia) override;
  double particionesInterioresCaso2(double superficieParticion, double UParticion, double superficieCerramiento,
                                    int ventilacion, double volumen) override;
  // Logged as "sueloTerrenoCaso1 1.5 0.5 5.0" and "sueloTerrenoCaso2 1.2 0.12 5.0"; the stand-in's.
  double sueloTerrenoCaso1(double anchoAislamiento, double resistencia, double dimensionCaracteristica) override;
  double sueloTerrenoCaso2(double profundidad, double resistencia, double dimensionCaracteristica) override;
  // Logged as "calculoRendimientoMedioEstacional" with the named arguments as factorSombra logs
  // them; answers what `respondeRendimiento` set, otherwise the stand-in's estimate. The last
  // arguments are kept whole for a test to look at.
  core::Value calculoRendimientoMedioEstacional(const tarvo::ArgumentosNombrados& argumentos) override;
  void respondeRendimiento(core::Value respuesta) { respuestaRendimiento_ = std::move(respuesta); }
  const tarvo::ArgumentosNombrados& argumentosRendimiento() const { return argumentosRendimiento_; }
  // The lamp table, daylight, demand profiles and part-load models: the stand-in's, unlogged.
  std::optional<std::vector<double>> luminaria(std::string_view tipoLampara) override {
    return real_.luminaria(tipoLampara);
  }
  double calculoRadiacionSolarHuecosParaIluminacion(const core::Value& listadoHuecos, double areaInst,
                                                    const core::Value& zonaInst) override {
    return real_.calculoRadiacionSolarHuecosParaIluminacion(listadoHuecos, areaInst, zonaInst);
  }
  double fraccionamientoConsumo(const core::Value& perfilDeUso, double iluminancia, double radiacion) override {
    return real_.fraccionamientoConsumo(perfilDeUso, iluminancia, radiacion);
  }
  std::vector<double> perfilDemanda(bool refrigeracion, const core::Value& zonaHE1, const core::Value& uso) override {
    return real_.perfilDemanda(refrigeracion, zonaHE1, uso);
  }
  double potFCP(const tarvo::ModeloCargaParcial& modelo, double fraccion) override {
    return real_.potFCP(modelo, fraccion);
  }
  // Logged as "calculoPrecioCombustibleConsumido diccConsumoCombustible={'GLP': 1.5}
  // diccPreciosCombustibles={'GLP': 0.11} area=150.0"; the stand-in's cost.
  double calculoPrecioCombustibleConsumido(const core::Value& diccConsumoCombustible,
                                           const core::Value& diccPreciosCombustibles, double area) override;
  // Logged as "grupoMedidasMejora" and "grupoMedidasMejora.calificacion"; the stand-in's group and
  // rating. A test counts the ratings in the log and makes one fail with failOn; `alCalificarGrupo`,
  // when set, runs as each rating starts (a window test looks at the windows then).
  core::ObjectPtr grupoMedidasMejora(const core::Value& nombre, const core::Value& datosEdificioOriginal,
                                     const core::Value& mejoras) override;
  void calificacionGrupoMedidasMejora(core::HostObject& grupo) override;
  std::function<void()> alCalificarGrupo;
  // Logged as the function's host name and its named arguments as calculoRendimientoMedioEstacional
  // logs them ("tir", "van", "payBack", "GeneraInforme", "escribirXML"); the financial functions
  // answer what `respondeFinanciera` set for them, otherwise the stand-in's. The last arguments of
  // each are kept whole for a test to look at.
  core::Value tir(const tarvo::ArgumentosNombrados& argumentos) override;
  core::Value van(const tarvo::ArgumentosNombrados& argumentos) override;
  core::Value payBack(const tarvo::ArgumentosNombrados& argumentos) override;
  void generaInforme(const tarvo::ArgumentosNombrados& argumentos) override;
  void escribirXML(const tarvo::ArgumentosNombrados& argumentos) override;
  void respondeFinanciera(const std::string& funcion, core::Value respuesta) {
    respuestasFinancieras_[funcion] = std::move(respuesta);
  }
  const tarvo::ArgumentosNombrados& argumentos(const std::string& funcion) const {
    static const tarvo::ArgumentosNombrados ninguno;
    const auto it = ultimosArgumentos_.find(funcion);
    return it == ultimosArgumentos_.end() ? ninguno : it->second;
  }

 private:
  std::shared_ptr<Registro> registro_;
  tarvo::standin::Host real_;
  std::optional<tarvo::Listados> listados_;
  tarvo::standin::MainWindow* ventanaReal_;
  std::unique_ptr<tarvo::MainWindow> ventana_;
  bool dentroDelHost_ = true;
  std::map<tarvo::FuncionSombra, core::Value> respuestasSombra_;
  std::optional<std::pair<core::Value, core::Value>> valoresTablas_;
  std::optional<core::Value> respuestaRendimiento_;
  std::map<std::string, core::Value, std::less<>> respuestasFinancieras_;
  std::map<std::string, tarvo::ArgumentosNombrados, std::less<>> ultimosArgumentos_;
  // Logs a call with named arguments and keeps them.
  void llamadaNombrada(const std::string& funcion, const tarvo::ArgumentosNombrados& argumentos);
  tarvo::ArgumentosNombrados argumentosRendimiento_;

 public:
  // Logged as "transmitanciaTotalDeEnergiaSolarAcristalamientosConPersianas"; the stand-in's value.
  double transmitanciaTotalDeEnergiaSolarAcristalamientosConPersianas(double U, const core::Value& color) override;
  // Logged as "mejoraEdificioCompleto"; the stand-in's group, whose rating is logged with the
  // others' as "grupoMedidasMejora.calificacion".
  core::ObjectPtr mejoraEdificioCompleto(const core::Value& nombre, const core::Value& datosEdificioOriginal,
                                         const core::Value& fileName, const core::Value& caracteristicas,
                                         const core::Value& otrosDatos) override;
  // Logged as "mostrarFigura <title>"; nothing is written: the PNG is kept for a test to look at
  // and the answer is the path the stand-in would write.
  std::string mostrarFigura(std::string_view titulo, const std::vector<unsigned char>& png) override;
  const std::vector<unsigned char>& figuraMostrada() const noexcept { return figuraMostrada_; }

  // Logged as "idioma"; the stand-in's language, which `fijaIdioma` sets.
  std::string idioma() override;
  void fijaIdioma(std::string idioma) { real_.fijaIdioma(std::move(idioma)); }

  // Logged as "directorioActual"; the folder `cambiaDirectorioActual` gave, else the stand-in's.
  std::filesystem::path directorioActual() override;
  // Logged as "coeficienteDePasoEmisiones" and "coeficienteDePasoEnergiaPrimaria"; the stand-in's.
  double coeficienteDePasoEmisiones(std::string_view combustible, std::string_view provincia,
                                    bool extrapeninsular) override;
  std::array<double, 3> coeficienteDePasoEnergiaPrimaria(std::string_view combustible, std::string_view provincia,
                                                         bool extrapeninsular) override;
  void cambiaDirectorioActual(std::filesystem::path carpeta) { directorioActual_ = std::move(carpeta); }
  // Logged as "factorSolarCalculado"; the twelve values `fijaFactorSolarCalculado` gave, else the
  // stand-in's.
  std::vector<double> factorSolarCalculado(double U, double Gvidrio, double anguloOrientacion,
                                           double inclinacionSuperficie) override;
  void fijaFactorSolarCalculado(std::vector<double> valores) { factorSolarCalculado_ = std::move(valores); }
  // Logged as "listadoInstanciasPersianasBajadas"; the table `fijaPersianasBajadas` gave, else the
  // stand-in's.
  const std::vector<tarvo::PersianasBajadas>& listadoInstanciasPersianasBajadas(std::string_view provincia) override;
  void fijaPersianasBajadas(std::vector<tarvo::PersianasBajadas> tabla) { persianasBajadas_ = std::move(tabla); }
  // Logged as "datosEdificioResultados ventana" (or "... sin ventana" outside the host); the
  // stand-in's pipeline, each step of which is logged in turn ("datosEdificioResultados.calculoDdasNetas",
  // "datosEdificioResultados.calculoEquiposGT Bombas") and may be told to fail.
  std::shared_ptr<tarvo::ResultadosEdificio> datosEdificioResultados(tarvo::MainWindow* ventana,
                                                                     const core::Value& datosIniciales,
                                                                     const core::Value& datosGlobales) override;
  // Logged as "calculoDdaBrutaACS"; the value `fijaDdaBrutaACS` gave, else the stand-in's.
  core::Value calculoDdaBrutaACS(const tarvo::ArgumentosNombrados& argumentos) override;
  void fijaDdaBrutaACS(core::Value valor) { ddaBrutaACS_ = std::move(valor); }
  // Logged as "datosEdificioGlobales" and "ListadoContribucionesEnergeticas"; the stand-in's.
  core::Value datosEdificioGlobales(const core::Value& datosIniciales) override;
  core::Value listadoContribucionesEnergeticas() override;
  // Logged as "rutaActual"; the folder `cambiaRutaActual` gave, else the stand-in's.
  std::filesystem::path rutaActual() override;
  void cambiaRutaActual(std::filesystem::path carpeta) { rutaActual_ = std::move(carpeta); }
  // The documents folder the fake answers from now on, in place of the stand-in's.
  void cambiaDirectorioDocumentos(std::string carpeta) { directorioDocumentos_ = std::move(carpeta); }

 private:
  std::vector<unsigned char> figuraMostrada_;
  std::optional<std::filesystem::path> directorioActual_;
  std::optional<std::vector<double>> factorSolarCalculado_;
  std::optional<std::vector<tarvo::PersianasBajadas>> persianasBajadas_;
  std::optional<core::Value> ddaBrutaACS_;
  std::optional<std::filesystem::path> rutaActual_;
  std::optional<std::string> directorioDocumentos_;
};

}  // namespace modeltest
