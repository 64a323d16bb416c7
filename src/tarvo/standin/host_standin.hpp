// The host stand-in as a whole: the host the add-on's own programs and tests run with.
#pragma once

#include <memory>

#include "tarvo/host.hpp"
#include "tarvo/standin/aplicacion.hpp"

namespace tarvo::standin {

// Our own approximation of the host: its rating and calculations, its bundled location and option
// lists, a documents folder under HOME, translation into the same text, and, when the add-on runs
// inside it, a main window.
class Host : public tarvo::Host {
 public:
  // The add-on running on its own, outside the host: there is no main window.
  Host() = default;
  // The add-on running inside the host, whose main window is `ventana`: the stand-in's own window, or
  // one a test supplies.
  explicit Host(std::unique_ptr<tarvo::MainWindow> ventana) : ventana_(std::move(ventana)) {}

  tarvo::MainWindow* mainWindow() override { return ventana_.get(); }

  core::ObjectPtr escalaResidencial() override;
  core::ObjectPtr escalaTerciario() override;
  std::shared_ptr<ObjetoCalificacion> datosEdificio(const ArgumentosEdificio& argumentos) override;
  std::shared_ptr<ObjetoCalificacion> datosEdificioTerciario(const ArgumentosEdificio& argumentos) override;

  double calculoCargasEdificio(const core::Value& tipoUso, double potenciaIluminacion, double area) override;
  core::Value calculoPorcentajesSombras(const core::Value& poligonos, const core::Value& provincia) override;
  core::Value factorSombra(FuncionSombra funcion, const ArgumentosSombra& argumentos) override;

  // The bundled location list, read once for the whole program.
  const Localizacion& localizacion() override;
  const Listados& listados() override;
  std::string directorioDocumentos() override;
  // The stand-in speaks the add-on's own language, Spanish: the text unchanged. Set to Catalan, it
  // gives the host's Catalan for the host's own words the add-on hands it (the orientations), and
  // any other text unchanged.
  std::string traduccion(std::string_view texto) override;

  core::ObjectPtr nuevaZonaTarvo() override;
  core::ObjectPtr composicionCerramiento(const core::Value& nombre, const core::Value& transmitancia,
                                         const core::Value& peso, const core::Value& materiales) override;
  core::ObjectPtr tablasValores(const core::Value& tipo, const core::Value& enContactoCon, const core::Value& datos,
                                const core::Value& modoDefinicionU) override;
  double cerramientosExteriores(double UCapas, std::string_view direccionFlujo) override;
  double cubiertaTerreno(double UCapas, double espesorTierra) override;
  const std::vector<core::pickle::AllowedClass>& clasesDelArchivoDeProyecto() override;

  ValoresTablaHueco tablasValoresHueco(std::string_view tipoVidrio, std::string_view tipoMarco) override;
  core::ObjectPtr huecoEstimadas(const core::Value& datosHueco) override;
  core::ObjectPtr huecoConocidas(const core::Value& datosHueco) override;
  core::Value datosHuecoNuevo() override;
  core::Value proteccionesVaciasTarvo() override;
  bool esHuecoTarvo(const core::Value& objeto, std::string_view clase) override;
  void calculoPropiedadesTermicas(core::HostObject& hueco) override;
  double irradiacionJulio(std::string_view zona, std::string_view orientacion, std::string_view provincia) override;
  double fachadaVentilada(double UCerramiento) override;
  double murosEnContactoConElTerreno(double resistencia, double profundidad) override;
  double particionesInterioresCaso1(double superficieParticion, double superficieCerramiento,
                                    std::string_view aislamiento, int ventilacion) override;
  double particionesInterioresResistencias(double UCapas, std::string_view direccionFlujo) override;
  double camaraSanitaria(double dimensionCaracteristica, double resistencia) override;
  double particionesInterioresCaso2(double superficieParticion, double UParticion, double superficieCerramiento,
                                    int ventilacion, double volumen) override;
  double sueloTerrenoCaso1(double anchoAislamiento, double resistencia, double dimensionCaracteristica) override;
  double sueloTerrenoCaso2(double profundidad, double resistencia, double dimensionCaracteristica) override;

  core::Value calculoRendimientoMedioEstacional(const ArgumentosNombrados& argumentos) override;

  std::optional<std::vector<double>> luminaria(std::string_view tipoLampara) override;
  double calculoRadiacionSolarHuecosParaIluminacion(const core::Value& listadoHuecos, double areaInst,
                                                    const core::Value& zonaInst) override;
  double fraccionamientoConsumo(const core::Value& perfilDeUso, double iluminancia, double radiacion) override;

  std::vector<double> perfilDemanda(bool refrigeracion, const core::Value& zonaHE1, const core::Value& uso) override;
  double potFCP(const ModeloCargaParcial& modelo, double fraccion) override;

  double calculoPrecioCombustibleConsumido(const core::Value& diccConsumoCombustible,
                                           const core::Value& diccPreciosCombustibles, double area) override;

  core::ObjectPtr grupoMedidasMejora(const core::Value& nombre, const core::Value& datosEdificioOriginal,
                                     const core::Value& mejoras) override;
  void calificacionGrupoMedidasMejora(core::HostObject& grupo) override;
  core::Value tir(const ArgumentosNombrados& argumentos) override;
  core::Value van(const ArgumentosNombrados& argumentos) override;
  core::Value payBack(const ArgumentosNombrados& argumentos) override;
  void generaInforme(const ArgumentosNombrados& argumentos) override;
  void escribirXML(const ArgumentosNombrados& argumentos) override;

  double transmitanciaTotalDeEnergiaSolarAcristalamientosConPersianas(double U, const core::Value& color) override;

  core::ObjectPtr mejoraEdificioCompleto(const core::Value& nombre, const core::Value& datosEdificioOriginal,
                                         const core::Value& fileName, const core::Value& caracteristicas,
                                         const core::Value& otrosDatos) override;

  // Writes the figure into the documents folder (see figuras.hpp).
  std::string mostrarFigura(std::string_view titulo, const std::vector<unsigned char>& png) override;
  // The language the stand-in is set to: "es" unless `fijaIdioma` chose another.
  std::string idioma() override { return idioma_; }
  void fijaIdioma(std::string idioma) { idioma_ = std::move(idioma); }
  // standin::directorioActual (tarvo/standin/directorios.hpp).
  std::filesystem::path directorioActual() override;
  // The 2016 official factors the rating stand-in uses (tarvo/standin/calificacion.hpp).
  double coeficienteDePasoEmisiones(std::string_view combustible, std::string_view provincia,
                                    bool extrapeninsular) override;
  std::array<double, 3> coeficienteDePasoEnergiaPrimaria(std::string_view combustible, std::string_view provincia,
                                                         bool extrapeninsular) override;
  // Our model of the glazing's angular behaviour (tarvo/standin/factor_solar.hpp).
  std::vector<double> factorSolarCalculado(double U, double Gvidrio, double anguloOrientacion,
                                           double inclinacionSuperficie) override;
  // From the bundled factors of movable protections (tarvo/standin/persianas_bajadas.hpp).
  const std::vector<PersianasBajadas>& listadoInstanciasPersianasBajadas(std::string_view provincia) override;
  // Our results pipeline on the rating stand-in's data (tarvo/standin/resultados_edificio.hpp); the
  // window is not used.
  std::shared_ptr<ResultadosEdificio> datosEdificioResultados(tarvo::MainWindow* ventana, const core::Value& datosIniciales,
                                                              const core::Value& datosGlobales) override;
  core::Value calculoDdaBrutaACS(const ArgumentosNombrados& argumentos) override;
  core::Value datosEdificioGlobales(const core::Value& datosIniciales) override;
  core::Value listadoContribucionesEnergeticas() override;
  // standin::rutaActual (tarvo/standin/directorios.hpp).
  std::filesystem::path rutaActual() override;

 private:
  std::unique_ptr<tarvo::MainWindow> ventana_;
  std::string idioma_ = "es";
};

}  // namespace tarvo::standin
