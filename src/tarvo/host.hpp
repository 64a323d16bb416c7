// The host seam: what the building model calls on the host program, and the current host.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/pickle.hpp"
#include "core/value.hpp"
#include "tarvo/factores_sombra.hpp"
#include "tarvo/huecos_valores.hpp"
#include "tarvo/listados.hpp"
#include "tarvo/localizacion.hpp"
#include "tarvo/persianas_bajadas.hpp"
#include "tarvo/resultados_edificio.hpp"

namespace tarvo {

// --- the running main window ---

// The main window's data members the add-on reads or sets.
enum class MemberId {
  Version,
  Programa,
  Filename,
  EsEdificioExistente,
  ListadoConjuntosMMUsuario,
  LibreriaVidriosMarcos,
  DatosSombras,
  NuevoListadoSombras,
  ConfiguracionInforme,
  DiccInformacionExtra,
  ListadoComposicionesCerramientos,
  ListadoCerramientos,
};
inline constexpr std::size_t kMemberCount = 12;
// The member's name on the host's window ("listadoConjuntosMMUsuario").
std::string_view nombre(MemberId m);

// The main window's panels and the sub-panels the add-on reaches.
enum class PanelId {
  DatosAdministrativos,
  DatosGenerales,
  Envolvente,
  BotonesEnvolvente,
  Instalaciones,
  BotonesInstalaciones,
  AnalisisEconomico,
  DatosEconomicos,
  CosteMedidas,
  ResultadoEconomico,
  Calificacion,
  MedidasMejora,
};
inline constexpr std::size_t kPanelCount = 12;
// The attribute path from the window, dotted for a sub-panel ("panelEnvolvente.panelBotones").
std::string_view ruta(PanelId p);

// What kind of page an entry of the window's page list is. The host tells them apart by the
// page's class.
enum class PageKind { Calificacion, MedidasMejora, AnalisisEconomico, Otra };

// A data panel of the window.
class Panel {
 public:
  virtual ~Panel() = default;
  // The panel's data as one host array.
  virtual core::Value cogerDatos() = 0;
  // The panel takes the value as its data and shows it.
  virtual void cargarDatos(const core::Value& datos) = 0;
  // Back to the normal view (the envelope's and installations' button bars); the event is unused.
  virtual void OnVistaNormalBoton(const core::Value& event) = 0;
  // The economic result page takes in the measure groups the window holds.
  virtual void incluirConjuntosMedidas() = 0;
  // The economic-analysis panel's page-change handling; the event is unused.
  virtual void onNotebookChanged(const core::Value& event) = 0;
  // The measures page is rebuilt from the measure groups the window holds.
  virtual void abrirPanelMedidasMejora() = 0;
  virtual void Show(bool show) = 0;
  // The economic result page runs the economic analysis of the measure groups the window holds
  // with the cost rows of the cost panel; `flag` 0 is the add-on's call (no page change).
  virtual void calculoAnalisisEconomico(int flag) = 0;
};

class Button {
 public:
  virtual ~Button() = default;
  virtual void Enable(bool enable) = 0;
};

class MenuItem {
 public:
  virtual ~MenuItem() = default;
  virtual void Enable(bool enable) = 0;
};

// The rating menu: its items as `GetMenuItems` lists them (0 rating, 1 measures, 2 economic analysis).
class Menu {
 public:
  virtual ~Menu() = default;
  virtual MenuItem& item(std::size_t k) = 0;
};

// The notebook whose pages are the entries of the page list, page p being entry p.
class Notebook {
 public:
  virtual ~Notebook() = default;
  // Takes page p out without destroying its panel; false for a position that holds no page.
  virtual bool RemovePage(std::int64_t p) = 0;
  // Recalculates the improvement measures from the data the window holds and rebuilds their page.
  virtual void recalcularMedidasDeMejora() = 0;
  // Recalculates the economic analysis and has its result page take in the measure groups.
  virtual void recalcularAnalisisEconomico() = 0;
};

// The pages open in the notebook (the window's `paneles`), in notebook order.
class Paneles {
 public:
  virtual ~Paneles() = default;
  virtual std::size_t size() = 0;
  virtual PageKind kind(std::size_t p) = 0;
  // Takes entry p out of the list; a negative position counts from the end.
  virtual void pop(std::int64_t p) = 0;
};

// The host's main window with the project it shows.
class MainWindow {
 public:
  MainWindow() = default;
  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;
  virtual ~MainWindow() = default;

  // A data member, as the very object the window holds.
  virtual core::Value get(MemberId m) = 0;
  // Sets the member to the very value given.
  virtual void set(MemberId m, core::Value value) = 0;
  virtual Panel& panel(PanelId p) = 0;
  virtual Paneles& paneles() = 0;
  virtual Notebook& notebook1() = 0;
  virtual Menu& menuCalificar() = 0;
  virtual Button& botonMejoras11() = 0;
  virtual Button& botonEconomico11() = 0;
  // The "new project" menu command (the event is unused): the host offers to save a changed
  // project, closes every page and leaves a blank project.
  virtual void OnMenuFileOpenNuevo(const core::Value& event) = 0;

  // --- the add-on's start-up ---

  // Rates the project the window shows (its base case) and keeps the rated building as the
  // window's `objEdificio`.
  virtual void calculoCalificacion() = 0;
  // The rated building (a rating object) of the last calculoCalificacion; null before the first.
  virtual core::Value objEdificio() = 0;
  // Rates each measure group of `listadoConjuntosMMUsuario`, in the list's order, against the
  // window's rated building when it has one (else against the building the group holds).
  virtual void calculoMedidasUsuario() = 0;
};

// --- the host's rating ---

// The eight values a rating object is built from, held by it as attributes of the same names.
struct ArgumentosEdificio {
  core::Value datosGenerales;
  core::Value datosEnvolvente;
  core::Value datosInstalaciones;
  core::Value programa;
  core::Value subgrupos;
  core::Value datosSombras;
  core::Value escala;
  core::Value esEdificioExistente;
};

// The host's rating object of a building. `calificacion` rates it and leaves the results in its
// attributes `datosResultados`, `datosResultadosEdifRef`, `casoValido`, `mensajeAviso`,
// `datosIniciales` and `datosGlobales`.
class ObjetoCalificacion : public core::HostObject {
 public:
  using core::HostObject::HostObject;
  virtual void calificacion() = 0;
};

// The host's results of a rated building (`datosResultados` of a rating object): its figures are
// its attributes, read by tarvo::leeCifras (tarvo/cifras.hpp).
class ResultadosCalificacion : public core::HostObject {
 public:
  using core::HostObject::HostObject;
  // Final energy by fuel, kWh/m²·year, keyed by the host's fuel names ("Gas Natural",
  // "Gasóleo-C", "Electricidad", ...).
  virtual core::Value calculoConsumoEnFinalSegunCombustible() const = 0;
};

// --- the part-load models of large tertiary equipment ---

// The host's part-load models of fans, pumps and cooling towers: by power steps or by a curve.
enum class ModeloEquipo {
  VentiladorEscalones,
  BombaEscalones,
  TorreEscalones,
  VentiladorCurva,
  BombaCurva,
  TorreCurva
};

// A part-load model as it is set up: the step models pair each load point of `fcp` with the
// fraction of the power drawn there (`escalonesPotencia`); the curve models use `c1` to `c4`.
struct ModeloCargaParcial {
  ModeloEquipo modelo = ModeloEquipo::VentiladorEscalones;
  std::vector<double> fcp;
  std::vector<double> escalonesPotencia;
  double c1 = 0.0, c2 = 0.0, c3 = 0.0, c4 = 0.0;
  // kW.
  double potenciaElectricaNominal = 0.0;
};

// --- the host ---

// Named arguments of a host function, in the order they are passed.
using ArgumentosNombrados = std::vector<std::pair<std::string, core::Value>>;

// What the building model uses of the host program: its running main window, its rating, its
// building-load and shading calculations, its location and option lists, its folders, its
// translation and the kinds of object it keeps in its projects.
class Host {
 public:
  Host() = default;
  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;
  virtual ~Host() = default;

  // The running main window, or null when the add-on does not run inside the host.
  virtual MainWindow* mainWindow() = 0;
  // The same where the add-on must run inside the host: InternalError otherwise.
  MainWindow& requireMainWindow();

  // Rating scales for dwellings and for tertiary buildings, and rating objects of each kind.
  virtual core::ObjectPtr escalaResidencial() = 0;
  virtual core::ObjectPtr escalaTerciario() = 0;
  virtual std::shared_ptr<ObjetoCalificacion> datosEdificio(const ArgumentosEdificio& argumentos) = 0;
  virtual std::shared_ptr<ObjetoCalificacion> datosEdificioTerciario(const ArgumentosEdificio& argumentos) = 0;

  // The mean internal load of a tertiary building, W/m², for its use profile ("Intensidad Media -
  // 12h"), its lighting power (W) and its floor area (m²).
  virtual double calculoCargasEdificio(const core::Value& tipoUso, double potenciaIluminacion, double area) = 0;
  // The monthly shading percentages of a pattern's polygon rows in a province: twelve reals.
  virtual core::Value calculoPorcentajesSombras(const core::Value& poligonos, const core::Value& provincia) = 0;
  // One of the host's shading functions of solar protections, called with named arguments only:
  // a real (a pair of reals, winter then summer, for a `Calculos` twin).
  virtual core::Value factorSombra(FuncionSombra funcion, const ArgumentosSombra& argumentos) = 0;

  virtual const Localizacion& localizacion() = 0;
  virtual const Listados& listados() = 0;
  // The user's documents folder, as a path text.
  virtual std::string directorioDocumentos() = 0;
  // The host's translation of a text for the user.
  virtual std::string traduccion(std::string_view texto) = 0;

  // A new host zone object, with empty `nombre`, `superficie` and `raiz`.
  virtual core::ObjectPtr nuevaZonaTarvo() = 0;
  // A new host wall composition: `nombre`, `transmitancia`, `peso` and `materiales` (the host
  // material rows of its layers).
  virtual core::ObjectPtr composicionCerramiento(const core::Value& nombre, const core::Value& transmitancia,
                                                 const core::Value& peso, const core::Value& materiales) = 0;
  // The envelope's default-value tables: for an element kind ("Fachada", "Cubierta", "Suelo",
  // "Partición Interior", "Hueco"), what it is in contact with, its data list (position of the
  // building code in force, HE1 zone, NBE zone, then the family's items) and its definition mode,
  // an object holding `UCerramiento` (W/m²K) and `densidadCerramiento` (kg/m²).
  virtual core::ObjectPtr tablasValores(const core::Value& tipo, const core::Value& enContactoCon,
                                        const core::Value& datos, const core::Value& modoDefinicionU) = 0;
  // The U of an exterior element (W/m²K) from the U of its layers alone and the heat-flow
  // direction ("Vertical", "HorizontalFlujoAscendente", "HorizontalFlujoDescendente").
  virtual double cerramientosExteriores(double UCapas, std::string_view direccionFlujo) = 0;
  // The U of a roof under a layer of earth (W/m²K) from the U of its layers alone and the earth's
  // thickness (m).
  virtual double cubiertaTerreno(double UCapas, double espesorTierra) = 0;
  // The host classes a project file may hold, the only ones its reader builds.
  virtual const std::vector<core::pickle::AllowedClass>& clasesDelArchivoDeProyecto() = 0;

  // The default-value table of an estimated opening ("Hueco"), by glass type (the empty text for
  // a door) and frame type.
  virtual ValoresTablaHueco tablasValoresHueco(std::string_view tipoVidrio, std::string_view tipoMarco) = 0;
  // New host opening objects of the estimated and the known class, made from the 26-item
  // creation list.
  virtual core::ObjectPtr huecoEstimadas(const core::Value& datosHueco) = 0;
  virtual core::ObjectPtr huecoConocidas(const core::Value& datosHueco) = 0;
  // The 26-item creation list of a new opening object (see `huecoEstimadas`), built afresh so that
  // no two objects share a list.
  virtual core::Value datosHuecoNuevo() = 0;
  // The solar-protection list (25 positions) of an opening object without any protection.
  virtual core::Value proteccionesVaciasTarvo() = 0;
  // Whether a value is a host opening object of the class named (`kHuecoEstimadas`,
  // `kHuecoConocidas`), objects read back from a project file included.
  virtual bool esHuecoTarvo(const core::Value& objeto, std::string_view clase) = 0;
  // A known-mode opening object works out its `Uvidrio`, `Gvidrio`, `Umarco`, `Uhueco` and
  // `factorSolar` from its typed texts; UserDataError for a text that is no number.
  virtual void calculoPropiedadesTermicas(core::HostObject& hueco) = 0;
  // July's solar irradiation (kWh/m²) on a surface of an orientation ("Norte", ... "NO", "Techo")
  // in an HE1 climate zone, for a project in the province given; UserDataError for a zone or
  // orientation the host's table does not hold.
  virtual double irradiacionJulio(std::string_view zona, std::string_view orientacion, std::string_view provincia) = 0;
  // The U of a ventilated facade (W/m²K) from the U its table gives.
  virtual double fachadaVentilada(double UCerramiento) = 0;
  // The U of a wall against the ground (W/m²K) from its construction's thermal resistance (m²K/W)
  // and the depth of its buried part (m).
  virtual double murosEnContactoConElTerreno(double resistencia, double profundidad) = 0;
  // The host's appendix E for partitions towards an unconditioned space. The factor b that multiplies
  // the partition's own U, from the partition's area, the area of the space's enclosure (m²), where
  // the insulation lies ("Ninguno", "AisladoParticion", "AisladoCerramiento", "Ambos") and the
  // ventilation (0 slightly ventilated, 1 ventilated).
  virtual double particionesInterioresCaso1(double superficieParticion, double superficieCerramiento,
                                            std::string_view aislamiento, int ventilacion) = 0;
  // The partition's own U (W/m²K) from the U of its layers alone and the heat-flow direction
  // ("Vertical", "HorizontalFlujoAscendente", "HorizontalFlujoDescendente"), with both surface
  // resistances inside the building.
  virtual double particionesInterioresResistencias(double UCapas, std::string_view direccionFlujo) = 0;
  // The U (W/m²K) of a floor over a crawl space from its characteristic dimension B' (m) and the
  // floor's thermal resistance (m²K/W).
  virtual double camaraSanitaria(double dimensionCaracteristica, double resistencia) = 0;
  // The factor b of a floor over a garage or buried space, from the floor's area (m²) and own U
  // (W/m²K), the area of the space's enclosure (m²), its ventilation (0 or 1) and its volume (m³).
  virtual double particionesInterioresCaso2(double superficieParticion, double UParticion, double superficieCerramiento,
                                            int ventilacion, double volumen) = 0;
  // The host's appendix E for floors on the ground. A slab at most 0.5 m deep: its U (W/m²K) from the
  // width of its edge insulation band (m; 1.5 for insulation under the whole slab, 0 without), the
  // insulation's resistance (m²K/W) and the slab's characteristic dimension B' (m). A buried slab:
  // from its depth (m), the slab's whole resistance (m²K/W) and B'.
  virtual double sueloTerrenoCaso1(double anchoAislamiento, double resistencia, double dimensionCaracteristica) = 0;
  virtual double sueloTerrenoCaso2(double profundidad, double resistencia, double dimensionCaracteristica) = 0;

  // The seasonal efficiency of a generator, in per cent, from named arguments only (the project's
  // climate and use, the generator's services, mode, type and fuel, and its mode's data).
  virtual core::Value calculoRendimientoMedioEstacional(const ArgumentosNombrados& argumentos) = 0;

  // The host's lamp table: for a lamp type, numbers whose product is the lumen delivered per watt
  // (efficacy, utilisation factor); none when the type is not in the table.
  virtual std::optional<std::vector<double>> luminaria(std::string_view tipoLampara) = 0;
  // The daylight reaching a lighting installation, from the project's host opening objects, the
  // installation's reference area (m²) and its zone name; 0 when no daylight reaches it.
  virtual double calculoRadiacionSolarHuecosParaIluminacion(const core::Value& listadoHuecos, double areaInst,
                                                            const core::Value& zonaInst) = 0;
  // The factor by which the power of the daylight-regulated area is multiplied, for the use
  // profile, the illuminance required (lux) and the daylight above.
  virtual double fraccionamientoConsumo(const core::Value& perfilDeUso, double iluminancia, double radiacion) = 0;

  // The shares of a season's heating (or, with `refrigeracion`, cooling) demand energy that fall at
  // the part-load fractions 0.05, 0.15, ... 0.95, for the HE1 climate zone ("D3") and the use
  // ("Intensidad Media - 12h", "Residencial"): ten numbers of any scale.
  virtual std::vector<double> perfilDemanda(bool refrigeracion, const core::Value& zonaHE1, const core::Value& uso) = 0;
  // The electric power (kW) a part-load model draws at a load fraction (0 to 1).
  virtual double potFCP(const ModeloCargaParcial& modelo, double fraccion) = 0;

  // The yearly energy cost of a building (€) from its consumption by fuel (kWh/m²·year, a
  // dictionary keyed by the host's fuel names), the price of each fuel (€/kWh, the same keys, null
  // for a price not given) and its floor area (m²). A fuel consumed without a price is a
  // UserDataError naming it.
  virtual double calculoPrecioCombustibleConsumido(const core::Value& diccConsumoCombustible,
                                                   const core::Value& diccPreciosCombustibles, double area) = 0;

  // --- improvement-measure groups, the financial functions and the certificate writers ---

  // A new host measure group (`grupoMedidasMejora`) holding `nombre`, `datosEdificioOriginal` (the
  // rating object of the building before the measures) and `mejoras` (the group's measure list:
  // item 0 the envelope measure records, item 1 the installations entry).
  virtual core::ObjectPtr grupoMedidasMejora(const core::Value& nombre, const core::Value& datosEdificioOriginal,
                                             const core::Value& mejoras) = 0;
  // Rates a host measure group, one made by `grupoMedidasMejora` or one read from a project file:
  // `datosEdificioOriginal` with the measures of `mejoras`. The group then holds `datosNuevoEdificio`
  // (a rating object with its `datosResultados`), `huecosMejorados`, `cerramientosMejorados`,
  // `puentesTermicosMejorados`, `medidasMejoraEnvolvente` and `datosInstalaciones`.
  virtual void calificacionGrupoMedidasMejora(core::HostObject& grupo) = 0;
  // The financial functions, called with named arguments only: the internal rate of return, the
  // net present value and the payback ("-" when the investment is never repaid).
  virtual core::Value tir(const ArgumentosNombrados& argumentos) = 0;
  virtual core::Value van(const ArgumentosNombrados& argumentos) = 0;
  virtual core::Value payBack(const ArgumentosNombrados& argumentos) = 0;
  // The certificate writers, called with named arguments only: the report of a rated building and
  // its XML document, each written to the file named by `filename`.
  virtual void generaInforme(const ArgumentosNombrados& argumentos) = 0;
  virtual void escribirXML(const ArgumentosNombrados& argumentos) = 0;

  // --- CTE 2020 solar control ---

  // The total solar energy transmittance of a glazing of transmittance U (W/m²K) with its shutter
  // lowered, by the shutter's colour ("blanco", "pastel", "oscuro", "negro"). UserDataError for
  // another colour or a U that is not positive.
  virtual double transmitanciaTotalDeEnergiaSolarAcristalamientosConPersianas(double U, const core::Value& color) = 0;

  // --- whole-building groups ---

  // A new host whole-building group (`mejoraEdificioCompleto`): a renovation defined as a whole
  // other project file, whose path `fileName` the group holds as its `mejoras`, beside `nombre`,
  // `datosEdificioOriginal`, `caracteristicas` and `otrosDatos`. `calificacionGrupoMedidasMejora`
  // rates it: it reads that file as the host reads its project files and leaves the rated building
  // in `datosNuevoEdificio` (with its `datosGlobales`) and its installation arrays in
  // `datosInstalaciones`; a file missing or unreadable is a FileError naming its path.
  virtual core::ObjectPtr mejoraEdificioCompleto(const core::Value& nombre, const core::Value& datosEdificioOriginal,
                                                 const core::Value& fileName, const core::Value& caracteristicas,
                                                 const core::Value& otrosDatos) = 0;

  // --- figures ---

  // Shows the user a figure, given as a PNG file's bytes, under a title; returns where the host
  // keeps it (a path).
  virtual std::string mostrarFigura(std::string_view titulo, const std::vector<unsigned char>& png) = 0;

  // --- the host's language ---

  // The language code the host's language reader gives ("es", "ca"), as text.
  virtual std::string idioma() = 0;

  // --- ISO 52016 climates ---

  // The interface library's data folder (`directorioActual`): the hourly climate files lie in its
  // `carpetaClimasHorarios` (tarvo/climas_horarios.hpp).
  virtual std::filesystem::path directorioActual() = 0;

  // --- conversion factors ---

  // The host's `coeficienteDePasoEmisiones`: kg CO2 per kWh of final energy of a fuel (a name of
  // the host's fuel list) in a province, on or off the peninsula. UserDataError naming the fuel for
  // one the host does not know.
  virtual double coeficienteDePasoEmisiones(std::string_view combustible, std::string_view provincia,
                                            bool extrapeninsular) = 0;
  // The host's `coeficienteDePasoEnergiaPrimaria`: kWh of primary energy per kWh of final energy,
  // total, renewable and non-renewable, in that order. UserDataError as above.
  virtual std::array<double, 3> coeficienteDePasoEnergiaPrimaria(std::string_view combustible,
                                                                 std::string_view provincia, bool extrapeninsular) = 0;

  // --- ISO 52016 solar helpers ---

  // The host's `factorSolarCalculado`: the solar factor of a glazing of transmittance U (W/m²K) and
  // solar factor `Gvidrio` at normal incidence, for each month (January first, twelve values, on
  // the scale of `Gvidrio`) at the angles at which that month's radiation strikes a surface of
  // azimuth `anguloOrientacion` (radians from south, positive towards west) and tilt
  // `inclinacionSuperficie` (radians from the horizontal).
  virtual std::vector<double> factorSolarCalculado(double U, double Gvidrio, double anguloOrientacion,
                                                   double inclinacionSuperficie) = 0;
  // The host's table of the time shutters spend lowered (`listadoInstanciasPersianasBajadas`), as
  // it holds for a project in `provincia`: the Canary Islands' climates for Las Palmas and Santa
  // Cruz de Tenerife, the mainland's elsewhere (zones only the islands have, everywhere).
  virtual const std::vector<PersianasBajadas>& listadoInstanciasPersianasBajadas(std::string_view provincia) = 0;

  // --- the host's results pipeline ---

  // The host's `datosEdificioResultados` built for a building's `datosIniciales` and `datosGlobales`
  // (the host's data of its rating), with the main window or, outside the host, none.
  virtual std::shared_ptr<ResultadosEdificio> datosEdificioResultados(MainWindow* ventana,
                                                                      const core::Value& datosIniciales,
                                                                      const core::Value& datosGlobales) = 0;
  // The host's `calculoDdaBrutaACS`, called with the named arguments `Q_ACS`, `instalacionACS`,
  // `zonaHE1PeninsularOExtrapeninsular` and `area`: the gross hot-water demand, kWh/m², without and
  // with the losses of storage, three values in a tuple (total, without storage, storage).
  virtual core::Value calculoDdaBrutaACS(const ArgumentosNombrados& argumentos) = 0;
  // The host's `datosEdificioGlobales` built from `datosIniciales` (an object holding the building's
  // `ventilacion`, air changes per hour, and `altura`, m): an object with `renh`, the outdoor air in
  // m³/h per m² of floor.
  virtual core::Value datosEdificioGlobales(const core::Value& datosIniciales) = 0;
  // The host's `ListadoContribucionesEnergeticas`: a new, empty list of energy contributions (an
  // object whose `listado` is an empty list).
  virtual core::Value listadoContribucionesEnergeticas() = 0;
  // --- schedule data ---

  // The folder of the ISO 52016 schedule data file "calendarios.dump" (`rutaActual`).
  virtual std::filesystem::path rutaActual() = 0;
};

// The current host. The program sets it once at start-up (and test fixtures for each test);
// using it when none is set is an InternalError.
Host& host();
// Sets the current host (null for none) and returns the one it replaces. The host is not owned.
Host* setHost(Host* h);

// Makes `h` the current host for the guard's life and then puts the previous one back.
class HostInstalado {
 public:
  explicit HostInstalado(Host& h) : anterior_(setHost(&h)) {}
  ~HostInstalado() { setHost(anterior_); }
  HostInstalado(const HostInstalado&) = delete;
  HostInstalado& operator=(const HostInstalado&) = delete;

 private:
  Host* anterior_;
};

// --- forwards to the current host, for callers not yet switched to `host()` ---

// The host's translation (the built-in name `_`).
std::string traduccion(std::string_view texto);

}  // namespace tarvo
