// Improvement-measure sets of a project and the measures inside them.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/mensaje.hpp"
#include "model/proyecto/models.hpp"
#include "model/proyecto/proyecto.hpp"

namespace model {

namespace conjuntos {
class CambiosConjunto;
}  // namespace conjuntos

class MedidaMejora;
class MedidaMejoraInstalaciones;
class ConjuntoMedidaMejora;
class ContribucionEnergetica;

// What a kind of set builds its improved project from: the base project's host arrays with the
// group's improved envelope, installations and building put in (the opaque elements and openings in
// the known mode), or the improved building's own arrays.
enum class OrigenProyectoMejorado { ArraysDelProyecto, EdificioMejorado };

// What a kind of set compares its base and improved projects by: a measure set by what its
// measures act on (the families an insulation measure insulates), a whole-building set element by
// element, every element paired by name with its counterpart; the whole-building set reads its
// improved project and never builds it.
enum class ComparacionConjunto { PorMedidas, PorElementos };

// What tells the kinds of set apart, the entry of their record classes. In the exchange with their
// host group a measure set refills its group and rebuilds itself from it measure by measure; a
// whole-building set keeps the group it was given and one measure for the whole building. The
// exchange operations belong to the measure sets' layer (src/model/conjuntos/), above the layers
// that call them, which fills them in as the model is loaded; until then they are null.
// What a project file keeps of a set's host group, the values its export writes into it: its
// name, its `mejoras` (a measure set's records and installations entry; a whole-building set's
// path of the renovated building's file) and its two texts, each as the host holds it.
struct FilaGrupoTarvo {
  Value nombre;
  Value mejoras;
  Value caracteristicas;
  Value otrosDatos;
};
struct TipoConjunto {
  OrigenProyectoMejorado proyectoMejorado;
  ComparacionConjunto comparacion = ComparacionConjunto::PorMedidas;
  void (*importarDeTarvo)(ConjuntoMedidaMejora& conjunto, const Value& grupo, const Value& costes) = nullptr;
  Value (*exportarAAplicacionTarvo)(ConjuntoMedidaMejora& conjunto) = nullptr;
  Value (*costes)(const ConjuntoMedidaMejora& conjunto) = nullptr;
  // The row the export would write into the set's group, read from the set alone: no group is made,
  // written or rated.
  FilaGrupoTarvo (*filaGrupo)(const ConjuntoMedidaMejora& conjunto) = nullptr;
  // A new, unrated host group of the kind holding the row, against the rated building `edificio`.
  Value (*grupoDeFila)(const FilaGrupoTarvo& fila, const Value& edificio) = nullptr;
};
// The entries of ConjuntoMedidaMejora and ConjuntoMedidaMejoraEdificioCompleto.
extern TipoConjunto intercambioConjuntoMedidas;
extern TipoConjunto intercambioConjuntoEdificioCompleto;

// A measure set of a project. Besides its fields it carries `conjuntoTarvo`, the host measure
// group it stands for (null until one is given). A whole-building set
// (ConjuntoMedidaMejoraEdificioCompleto) also names the file it was loaded from.
class ConjuntoMedidaMejora : public orm::Record<ConjuntoMedidaMejora, RegistroModelo> {
  ORM_SCHEMA(ConjuntoMedidaMejora)

 public:
  core::Mensaje nombreParaElUsuario() const override {
    return conNombre(core::traducible("el conjunto de medidas de mejora"));
  }
  using H = orm::Of<ConjuntoMedidaMejora>;
  static constexpr H::Link<Proyecto> proyectoMejorado{"proyectoMejorado"};
  static constexpr H::Text caracteristicas{"caracteristicas"};
  static constexpr H::Text otrosDatos{"otrosDatos"};
  // The measures of every kind, installations measures included.
  static constexpr H::Related<MedidaMejora> medidas{"medidas"};
  static constexpr H::Related<Hueco> huecos{"huecos"};
  // The energy-savings action of the set, a record of the savings-certificate module.
  static constexpr H::RelatedOne<orm::Model> actuacion{"actuacion"};
  // The host measure group the set stands for; the set's results are those of the group's
  // improved building (resultados()).
  static constexpr H::Any conjuntoTarvo{"conjuntoTarvo"};
  // A whole-building set: the file it was loaded from.
  static constexpr H::Text ruta{"ruta"};

  explicit ConjuntoMedidaMejora(Init init);
  static void schema(orm::ClassBuilder& b);
  // The shared members the family has (see RegistroModelo).
  std::optional<std::string> nombreRegistro() const override { return nombrePropio(); }
  Proyecto* proyectoRegistro() const override { return proyectoPropio(); }

  // What a project description holds of the set's envelope and installations: nothing yet.
  Value getDiccParaJson_datosEnvolvente() const { return Value::makeList(); }
  Value getDiccParaJson_datosInstalaciones() const { return Value::makeList(); }
  // The emissions and primary energy of the set's rated improved building with their letters,
  // each under the host's name of the figure or letter, taken from the set's results
  // (resultados()); null for a figure the host gave none of. UserDataError while the set has not
  // been rated.
  Value getDiccParaJson_datosResultados() const;

  // The set written into its host group, which it returns, the very object that stands for the
  // set in the host's list of groups. A measure set makes its group on first use (from its name
  // and the project's rated building) and writes into it at every call its name, its measure
  // records, its installations entry and its texts. A whole-building set makes its whole-building
  // group on first use and has the host rate it before keeping it (a group that cannot be rated is
  // not kept); at every call it writes into it its name followed by ".tarvo" (the name its cost
  // rows are found by), its texts and the path of the renovated building's file (the one its newest
  // whole-building measure was read with, else `ruta`), and never rates a group it holds.
  // UserDataError when the group cannot be made (the project not rated yet) or a measure or text
  // cannot be written; the group then keeps what an earlier export wrote.
  Value exportarAAplicacionTarvo();
  // Takes a host group in (a host measure group or, for a whole-building set, a whole-building
  // group) with the host cost table: the group is rated against the project's rated building and
  // the set rebuilt from it. The set first lets go of the measures and openings it held, so that a
  // group imported again gives the set what the group holds now and no more. The set's name and
  // project are its caller's to give. Nothing of the set changes when the group is no host object
  // or its measure list is not laid out as the host lays it (FileError), or when the project has no
  // rated building (UserDataError); a later failure (the rating, an opening or a measure that cannot
  // be read) leaves the set bound to the group with what was made so far, for its caller to remove.
  // A whole-building set takes the group's texts and one whole-building measure in place of those
  // it held (named as the group, its record the path in the group's `mejoras`, its costs read from
  // the table), then builds its improved project (convierteEnCasoBase, which rates the group a
  // second time); it is all-or-nothing: on any failure the set, and the group's rated building,
  // are as they were.
  void importarDeTarvo(const Value& grupo, const Value& datosEconomicosMMTarvo = Value::makeList());

  // The set's behaviour over its whole project is defined in the measure sets' layer
  // (src/model/conjuntos/), one section per concern; nothing below it calls these.

  // --- record: text form, zone, JSON pieces, improved results ---

  // "<own class name>: <nombre>", the characters outside ASCII dropped.
  std::string repr() const override;
  // The zone of the set's project of that name (the first linked of several), or null; null for a
  // set without project.
  Model* getZona(const Value& nombre = "") const;
  // The results (`datosResultados`) of the improved building of the set's rated host group; null
  // while the set has no group or its group has not been rated. FileError when the group's
  // improved building is no rated building.
  Value resultados() const;

  // --- rating and result indicators ---

  // Writes the set into its host measure group (made on first use) and has the host rate it; the
  // set's `resultados` then gives the improved building's results.
  void calculoCalificacion();
  // How much the measures lower a figure of the results, in per cent of the project's figure before
  // the measures: (base − improved) × 100 / base rounded to 2 decimals (`porcReduccionEnPrimNoRen`
  // to 1), halves away from zero; 0 when the base figure is 0 or below; negative when the measures
  // raise it. Demands in kWh/m²·year, gross and net, heating and cooling; non-renewable primary
  // energy in all and for heating and cooling. UserDataError while the set or the project is
  // unrated.
  double porcAhorroDdaBrutaCal() const;
  double porcAhorroDdaBrutaRef() const;
  double porcAhorroDdaNetaCal() const;
  double porcAhorroDdaNetaRef() const;
  double porcReduccionEnPrimNoRen() const;
  double porcReduccionEnPrimNoRenCal() const;
  double porcReduccionEnPrimNoRenRef() const;
  // The non-renewable primary energy the measures save, kWh/m²·year: the project's minus the
  // improved building's, unrounded.
  double ahorroEnPrimNoRen() const;

  // --- certificate documents of the improved building ---

  // The project's host report configuration (the list its report data was read from) prepared for
  // the improved building: a new deep copy whose comments and documentation (positions 3 and 4)
  // read "-". UserDataError for a project not read from the host, FileError for a configuration
  // shorter than five positions.
  Value datosInforme() const;
  // Rate the set, then have the host write the certificate report, or the certificate XML document
  // of an existing building, of the improved building into `nombreArchivo` (handed over as it is).
  void generarInformeCertificacion(const std::string& nombreArchivo = "");
  void generarXMLCertificacion(const std::string& nombreArchivo = "");

  // --- host measure group: import and export ---

  // One opening of the set per improved opening object of its rated group, in the group's order: a
  // "HuecoEstimadas" object makes a HuecoEstimado (never a door), any other a HuecoConocido. Each is
  // linked to the set and to no project, so it finds no element or shading pattern by name; what
  // its reading leaves out is noted among the project's import problems. FileError when the group
  // holds no list of opening objects.
  std::vector<Hueco*> importarDeTarvoHuecos();
  // The host cost rows of the set's measures: for a measure set those of its insulation, opening,
  // thermal-bridge and installations measures, kind by kind, each kind in the order its measures
  // were made; for a whole-building set those of its whole-building measures. A new list each call.
  Value exportarAAplicacionTarvoDatosAnalisisEconomico() const;
  Value datosAnalisisEconomico() const { return exportarAAplicacionTarvoDatosAnalisisEconomico(); }
  // What a project file keeps of the set's host group: the row exportarAAplicacionTarvo writes into
  // it, worked out without touching the set, its group or its project. UserDataError as that export
  // gives it (a name missing or one the host's code page cannot hold).
  FilaGrupoTarvo filaGrupoTarvo() const;

  // --- energy costs and savings ---

  // The yearly energy cost (€) of the improved building, priced as the project prices its own
  // (Proyecto::costeEnergetico): over the host's final energy by fuel, or over its real figures.
  // UserDataError while the set is unrated.
  double costeEnergeticoAnual() const;
  double costeEnergeticoRealAnual() const;
  // What the measures save a year (€): the project's cost minus the improved building's; negative
  // when the improved building costs more.
  double ahorroEconomicoAnual() const;
  double ahorroEconomicoRealAnual() const;
  // The host fuel names the improved building consumes (more than 0), in the host's order.
  std::vector<std::string> getListadoCombustiblesUtilizados() const;

  // --- economic indicators ---

  // The sum of the measures' investments (€); none for a set that never had a measure or with a
  // measure whose investment is unset (logged at warning level). 0 once every measure is deleted.
  std::optional<double> inversion() const;
  // Whether every measure has its investment, maintenance and service life (0 counts as given);
  // false for a set that never had a measure, true for one whose measures were all deleted.
  bool sePuedeCalcularAnalisisEconomico() const;
  // The host's internal rate of return, net present value and payback of the measures against the
  // yearly saving, as the host answers them; null when they cannot be computed (payback also when
  // the host answers "-": never repaid), and, without asking the host, when the longest service life
  // gives no whole year (sinAnosDeAnalisis). A failure on the way (an unrated set, an unset rate,
  // the host's) is logged at warning level with the set's name, never raised.
  Value tir() const;
  Value van() const;
  Value payBack() const;
  // The same indicators with the measures priced by `costes` in place of their own values, one
  // entry a measure as the host's financial functions take them: a set the host prices by a cost row
  // of its own. None, as above, when a value of `costes` is none.
  struct CostesAnalisis {
    std::optional<double> vidaUtil;            // years
    std::optional<double> inversion;           // €
    std::optional<double> costeMantenimiento;  // €/year
  };
  Value tirConCostes(const std::vector<CostesAnalisis>& costes) const;
  Value vanConCostes(const std::vector<CostesAnalisis>& costes) const;
  Value payBackConCostes(const std::vector<CostesAnalisis>& costes) const;
  // Why the indicators above have no value though every cost is given: the longest service life of
  // the measures (of `costes`) is under a year, and the host's cash flows run over its whole years,
  // so there is no year to analyse (a life of 0, as a cost row left at 0 holds it). The message
  // names the set and that life. None when there is a year, when a cost is missing (the indicators
  // are none for that) or when there is no measure.
  std::optional<core::Mensaje> sinAnosDeAnalisis() const;
  std::optional<core::Mensaje> sinAnosDeAnalisisConCostes(const std::vector<CostesAnalisis>& costes) const;

  // --- measure queries ---

  // The set's measures of one kind, compared by the exact name of the measure's own class, in the
  // order of `medidas` (empty for a set without that list).
  std::vector<MedidaMejora*> listado_medidasMejora_aislamiento() const;
  std::vector<MedidaMejora*> listado_medidasMejora_Hueco() const;
  std::vector<MedidaMejora*> listado_medidasMejora_PT() const;
  std::vector<MedidaMejoraInstalaciones*> listado_medidasMejora_instalaciones() const;
  bool tiene_medida_aislamiento() const;
  bool tiene_medidaMejora_aislamiento() const;
  bool tiene_medidaMejora_huecos() const;
  bool tiene_medidaMejora_PT() const;
  bool tiene_medidaMejora_instalaciones() const;
  // The installations measure linked first, or null.
  MedidaMejora* get_medidaMejora_instalaciones() const;
  // The first insulation measure acting on each element family, or null, and whether there is one.
  bool tiene_medidaMejora_aislamiento_fachada() const;
  bool tiene_medidaMejora_aislamiento_cubierta() const;
  bool tiene_medidaMejora_aislamiento_suelo() const;
  bool tiene_medidaMejora_aislamiento_particionInterior_vertical() const;
  bool tiene_medidaMejora_aislamiento_particionInterior_horizontalSuperior() const;
  bool tiene_medidaMejora_aislamiento_particionInterior_horizontalInferior() const;
  MedidaMejora* get_medidaMejora_aislamiento_fachada() const;
  MedidaMejora* get_medidaMejora_aislamiento_cubierta() const;
  MedidaMejora* get_medidaMejora_aislamiento_suelo() const;
  MedidaMejora* get_medidaMejora_aislamiento_particionInterior_vertical() const;
  MedidaMejora* get_medidaMejora_aislamiento_particionInterior_horizontalSuperior() const;
  MedidaMejora* get_medidaMejora_aislamiento_particionInterior_horizontalInferior() const;
  // Whether one of the set's measures changes the opaque element or the opening, one of the set's
  // project or of its improved building, as what the set changes says (cambios()). A set holding no
  // measure of its own leaves it to its host group's records: true.
  bool cambiaElemento(const Cerramiento& elemento) const;
  bool cambiaElemento(const Hueco& hueco) const;

  // --- what the set changes ---

  // For each element of the set's project, the measures that change it and its counterpart in the
  // improved building, and whether the set renovates it (conjuntos::CambiosConjunto): the one
  // answer every figure of the set reads. Worked out again only when the set's measures, its
  // project or its improved building changed since it was last; the value handed out stays as it
  // was for whoever holds it. UserDataError as CambiosConjunto::de says.
  std::shared_ptr<const conjuntos::CambiosConjunto> cambios() const;

  // --- installations seen by the set ---

  // The installations of the building as the set leaves it: those of its installations measure
  // (the one linked first) when it has one, even none, else those of its project. `instalaciones`
  // is the owner's related list itself (empty when the owner never had one); the other lists are
  // made at each read. Power in W, installed (not reduced for daylight control).
  core::ListPtr instalaciones() const;
  core::List instalacionesTermicas() const;
  core::List instalacionesIluminacion() const;
  core::List contribucionesEnergeticas() const;
  double potenciaInstaladaIluminacion() const;

  // --- equipment changes between base and improved project ---

  // A generator as a comparison sees it: (nombre, combustible, tipo), led by the name of its own
  // class for the hot-water-and-heating comparison, where a whole-building set's keys also hold the
  // heating area after the name (`supCal` as the shortest text that reads back as the same number,
  // so areas compare exactly). A missing text is the empty text.
  using ClaveEquipo = std::vector<std::string>;
  struct CambiosEquipos {
    std::vector<ClaveEquipo> quitados;  // in the base project, in no improved generator
    std::vector<ClaveEquipo> anadidos;  // in the improved project, in no base generator
  };
  // The hot-water, heating, and hot-water-or-heating generators the set removes and adds, by
  // membership of keys (not counts). The improved project is built first when the set has none, or
  // when the `mejoras` its group holds (as last exported) differ from those it was built from; a
  // whole-building set reads the improved project it was given (UserDataError without one).
  CambiosEquipos get_cambios_equipos_ACS();
  CambiosEquipos get_cambios_equipos_Cal();
  CambiosEquipos get_cambios_equipos_ACS_Cal();
  // A deep copy of the group's `mejoras` from which `proyectoMejorado` was built; absent while no
  // build has been noted (conjuntos::anotaMejorasDelProyectoMejorado).
  static constexpr H::Any mejorasProyectoMejorado{"mejorasProyectoMejorado", orm::kNotInJson};

  // --- renovated envelope areas and shares ---

  // m² and per cent of the project's envelope (whole, and opaque only: no interior partition), at
  // full precision; the shares are UserDataError on a project whose envelope area is zero. The
  // renovated area is that of the elements the set renovates (cambios(), whatever kind of set),
  // each counted once: an opaque element its net area, an opening its own; an element in contact
  // with another building, which the envelope leaves out, is never renovated. UserDataError as
  // get_listado_elementos_envolvente_rehabilitados.
  double superficie_envolvente_rehabilitada() const;
  double superficie_envolvente_opaca_rehabilitada() const;
  double porcentaje_envolvente_rehabilitada() const;
  double porcentaje_envolvente_opaca_rehabilitada() const;

  // --- renovated elements and their justification ---

  // The base project's elements the set renovates, records of the base project, as what the set
  // changes says (cambios()): those its measures change; for a whole-building set, or one without
  // measures of its own once it has an improved project, those whose counterpart of their family
  // in the improved project (the one pairing: at its place when of its name, else the one element
  // left of its name) has a strictly lower transmittance.
  struct ElementosRehabilitados {
    std::vector<Hueco*> huecos;
    std::vector<Cerramiento*> cerramientos;
  };
  // The renovated openings, then the renovated opaque elements, each once, in the order of the base
  // project's list. UserDataError when the set has no project, when a whole-building set has no
  // improved project yet, and, where renovated means a lower U, when a transmittance is missing or
  // elements of one name cannot be told apart (conjuntos::exigeRehabilitadosConocidos).
  ElementosRehabilitados get_listado_elementos_envolvente_rehabilitados() const;
  // The justification of the renovated share as markup for the certificate sheets: each renovated
  // element with its area (an opaque element's net area, an opening's area), their sum and its
  // ratio to the base project's envelope area (0.0 over an envelope of 0 m²).
  std::string get_listado_elementos_envolvente_rehabilitados_justificacion() const;

  // --- mean transmittance of the insulated families and its justification ---

  // The area-weighted mean U (W/m²K) of the opaque elements the set's insulation measures change
  // (cambios()), and the net area (m²) it was taken over; an element several measures change counts
  // once.
  struct TransmitanciaMedia {
    double U;
    double superficie;
  };
  // Over the base project, and over the improved project. UserDataError when the selected net
  // area is 0 m² (no insulation measure, no element of its families, or elements without net
  // area), when the improved project is not built yet, or when a selected element lacks its U.
  double get_UcasoBase() const;
  TransmitanciaMedia get_UcasoMejorado() const;
  // Their justifications as markup for the certificate sheets: the selected elements with their
  // U and net area, both sums written out and the mean. They fail where the means fail.
  // A whole-building set averages instead its renovated opaque elements that have a counterpart
  // (in the improved project: the counterparts), each with the ψ·L of its own thermal bridges
  // added to the U·A sum; 0.0 (and 0 m²) when none is selected. Its texts list the bridges too.
  std::string get_UcasoBase_justificacion() const;
  std::string get_UcasoMejorado_justificacion() const;

  // --- whole-building set: envelope, installation and lighting tests ---

  // What a whole-building set (ConjuntoMedidaMejoraEdificioCompleto) answers in place of its
  // measures, comparing its project with its improved project; each is computed anew at every read.
  // Whether it insulates: the host's UA of the opaque envelope (`UA_cerr`), or else of the thermal
  // bridges (`UA_PT`), falls from the building before the renovation (`datosEdificioOriginal` of
  // the set's host group) to the renovated one (`datosNuevoEdificio`), every figure rounded to 4
  // decimals (halves away from zero) before either comparison. UserDataError while the group is
  // not rated; FileError when a building lacks a figure.
  bool esMejoraAislamiento() const;
  // Whether the set renovates an opening (cambios(): its counterpart's transmittance is lower).
  // UserDataError while there is no improved project, and where openings cannot be told apart.
  bool esMejoraHuecos() const;
  // Whether the generators of any service (hot water, heating, cooling) differ, as counted
  // multisets of (nombre, the service's area, combustible, tipo, the service's seasonal efficiency
  // as getArrayRendimientosEstacionales gives it); all three are compared before the lighting,
  // which decides only when none differs. UserDataError while there is no improved project.
  bool esMejoraInstalacionesTermicas() const;
  bool esMejoraInstalaciones() const { return esMejoraInstalacionesTermicas(); }
  // Whether the installed lighting power (W) differs, exactly.
  bool esMejoraDeIluminacion() const;
  bool hay_cambios_instalaciones_iluminacion() const { return esMejoraDeIluminacion(); }

  // --- whole-building set: generator and energy-contribution changes ---

  // Whether a removed hot-water-or-heating generator is a boiler ("Caldera", "CalderaConocida",
  // "CalderaEstimada", "CalderaEstimadaPorCurva") and an added one a heat pump ("BombaDeCalor" and
  // its three modes), told by the exact name of the generator's own class.
  bool hay_cambio_caldera_por_BdC();
  // The contributions of the base project no improved one matches, and those of the improved
  // project that match no base one; one to one, by their host rows (core::mismoValorHost). The base
  // project's records themselves are listed, unchanged.
  struct CambiosContribuciones {
    std::vector<ContribucionEnergetica*> quitadas;
    std::vector<ContribucionEnergetica*> anadidas;
  };
  CambiosContribuciones get_cambios_medida_ContribucionesEnergeticas() const;
  // Whether a contribution was added; whether an added one is solar thermal for hot water.
  bool hay_cambios_instalaciones_contribucionesEnergeticas() const;
  bool hay_cambios_instalaciones_SolarTermicaACS() const;

  // --- the improved project as a base case ---

  // Rates the set and builds the improved building as a project of its own from the rated group,
  // kept in `proyectoMejorado`. All-or-nothing once rated: when building it fails, every record it
  // made is removed and `proyectoMejorado` is as it was. The improved project built before is
  // deleted with its records once the new one is made; one built here leaves the record store with
  // every record its construction made, so whatever was read of it is void (a window rates and
  // edits a set many times, and the store must not grow).
  Proyecto& convierteEnCasoBase();

  // --- duplication ---

  // A copy of the set, always of this class, in `instanciaAscendente` (null: the set's own
  // project), named `nombreNuevoConjunto`: it takes a deep copy of the set's host measure group
  // under the new name and rebuilds its measures and openings from that copy, rated against its own
  // project's base building, with the costs the source project's host cost table gives under the
  // set's name. The set and its group are left as they were. UserDataError for a set without a
  // host measure group; a failure leaves no copy behind.
  ConjuntoMedidaMejora& duplicar(Proyecto* instanciaAscendente, const Value& nombreNuevoConjunto = "");
  // The generic record copy stays what the generic machinery calls: an override would put the
  // class's vtable in this layer, which the layers beneath construct sets without.
  using orm::Model::duplicar;

 private:
  // The set's kind entry with its operations filled in; InternalError naming the operation when
  // they are not.
  const TipoConjunto& intercambio(std::string_view operacion) const;
  // What the set changes as last worked out, and the store's count of writes it was last found to
  // hold at (orm::Store::ediciones).
  mutable std::shared_ptr<const conjuntos::CambiosConjunto> cambios_;
  mutable std::uint64_t cambiosAlDia_ = 0;
};

// A set of one measure for the whole building, loaded from a file.
ORM_CLASS(ConjuntoMedidaMejoraEdificioCompleto, ConjuntoMedidaMejora);

// The kinds of measure. A class derived from a kind (the maker's measures) is of its kind.
enum class ClaseMedida { Aislamiento, Hueco, PuentesTermicos, EdificioCompleto, Instalaciones };

// What tells a kind of measure apart: which kind it is, and on construction, every kind is made
// empty and its values set afterwards through its handles (any named value given is a
// core::TypeError raised before the record is numbered); a kind with a name of its own (whole
// building, new installations) takes it.
struct TipoMedidaMejora {
  ClaseMedida clase{};
  std::string_view nombre{};
};

// A member of a record and a value for it.
using ValorMiembro = std::pair<const orm::Handle*, core::Value>;

// One measure of a set. Besides its fields it carries `datosOriginalTarvo`, the host measure record
// it stands for (null until one is given). Its record classes are the kinds of measure: insulation,
// openings, thermal bridges, whole building, and the new installations (a family of its own, built
// on this one).
class MedidaMejora : public orm::Record<MedidaMejora, RegistroModelo> {
  ORM_SCHEMA(MedidaMejora)

 public:
  core::Mensaje nombreParaElUsuario() const override { return conNombre(core::traducible("la medida de mejora")); }
  using H = orm::Of<MedidaMejora>;
  static constexpr H::Link<ConjuntoMedidaMejora> conjunto{"conjunto"};
  // Investment and maintenance in euros, service life in years.
  static constexpr H::Real inversion{"inversion"};
  static constexpr H::Real vidaUtil{"vidaUtil"};
  static constexpr H::Real costeMantenimiento{"costeMantenimiento"};

  // --- insulation (MedidaMejoraAislamiento) ---
  static constexpr H::Real nuevaU{"nuevaU"};
  static constexpr H::Real nuevoEspesor{"nuevoEspesor"};
  static constexpr H::Real conductividadAislamiento{"conductividadAislamiento"};
  static constexpr H::Bool aislaFachada{"aislaFachada"};
  static constexpr H::Bool aislaCubierta{"aislaCubierta"};
  static constexpr H::Bool aislaSuelo{"aislaSuelo"};
  static constexpr H::Bool aislaVertical{"aislaVertical"};
  static constexpr H::Bool aislaHorizontalInferior{"aislaHorizontalInferior"};
  static constexpr H::Bool aislaHorizontalSuperior{"aislaHorizontalSuperior"};
  static constexpr H::Bool porExterior{"porExterior"};
  static constexpr H::Real nuevoPT1{"nuevoPT1"};
  static constexpr H::Real nuevoPT2{"nuevoPT2"};
  static constexpr H::Real nuevoPT3{"nuevoPT3"};
  static constexpr H::Real nuevoPT4{"nuevoPT4"};
  static constexpr H::Real nuevoPT5{"nuevoPT5"};
  static constexpr H::Real nuevoPT6{"nuevoPT6"};
  static constexpr H::Real nuevoPT7{"nuevoPT7"};
  static constexpr std::array<const H::Real*, 7> nuevosPT{&nuevoPT1, &nuevoPT2, &nuevoPT3, &nuevoPT4,
                                                          &nuevoPT5, &nuevoPT6, &nuevoPT7};

  // --- openings (MedidaMejoraHueco) ---
  static constexpr H::Bool UvidrioRadio{"UvidrioRadio"};
  static constexpr H::Real nuevaUvidrio{"nuevaUvidrio"};
  static constexpr H::Real nuevoFS{"nuevoFS"};
  static constexpr H::Bool huecosNorteCheck{"huecosNorteCheck"};
  static constexpr H::Bool huecosNOCheck{"huecosNOCheck"};
  static constexpr H::Bool huecosNECheck{"huecosNECheck"};
  static constexpr H::Bool huecosSurCheck{"huecosSurCheck"};
  static constexpr H::Bool huecosSOCheck{"huecosSOCheck"};
  static constexpr H::Bool huecosSECheck{"huecosSECheck"};
  static constexpr H::Bool huecosOesteCheck{"huecosOesteCheck"};
  static constexpr H::Bool huecosEsteCheck{"huecosEsteCheck"};
  static constexpr H::Bool huecosLucernariosCheck{"huecosLucernariosCheck"};
  static constexpr H::Bool propiedadesVidrioCheck{"propiedadesVidrioCheck"};
  static constexpr H::TextChoice libreriaVidriosChoice{"libreriaVidriosChoice"};
  static constexpr H::Bool claseVentanasRadio{"claseVentanasRadio"};
  static constexpr H::TextChoice claseVentanasChoice{"claseVentanasChoice"};
  static constexpr H::Bool permeabilidadCheck{"permeabilidadCheck"};
  static constexpr H::Bool permeabilidadRadio{"permeabilidadRadio"};
  static constexpr H::Any permeabilidadChoice{"permeabilidadChoice"};
  static constexpr H::Real permeabilidadAire{"permeabilidadAire"};
  static constexpr H::Bool porcentajeMarcoCheck{"porcentajeMarcoCheck"};
  static constexpr H::Real porcentajeMarco{"porcentajeMarco"};
  static constexpr H::Bool propiedadesMarcoCheck{"propiedadesMarcoCheck"};
  static constexpr H::Bool UmarcoRadio{"UmarcoRadio"};
  static constexpr H::Real nuevaUmarco{"nuevaUmarco"};
  static constexpr H::TextChoice libreriaMarcosChoice{"libreriaMarcosChoice"};
  static constexpr H::Bool tieneDobleVentanaCheck{"tieneDobleVentanaCheck"};
  static constexpr H::TextChoice tipoDobleVentanaChoice{"tipoDobleVentanaChoice"};
  static constexpr H::Bool dipositivosProteccionCheck{"dipositivosProteccionCheck"};

  // --- thermal bridges (MedidaMejoraPT) ---
  static constexpr H::TextChoice tipo{"tipo"};
  static constexpr H::Real transmitanciaPilarEnFachada{"transmitanciaPilarEnFachada"};
  static constexpr H::Real transmitanciaPilarEnEsquina{"transmitanciaPilarEnEsquina"};
  static constexpr H::Real transmitanciaContornoDeHueco{"transmitanciaContornoDeHueco"};
  static constexpr H::Real transmitanciaCajaDePersiana{"transmitanciaCajaDePersiana"};
  static constexpr H::Real transmitanciaFachadaConForjado{"transmitanciaFachadaConForjado"};
  static constexpr H::Real transmitanciaFachadaConVoladizo{"transmitanciaFachadaConVoladizo"};
  static constexpr H::Real transmitanciaFachadaConCubierta{"transmitanciaFachadaConCubierta"};
  static constexpr H::Real transmitanciaFachadaConSueloAire{"transmitanciaFachadaConSueloAire"};
  static constexpr H::Real transmitanciaFachadaConSolera{"transmitanciaFachadaConSolera"};

  explicit MedidaMejora(Init init);
  static void schema(orm::ClassBuilder& b);
  // The linear transmittance, W/(m·K), a thermal-bridge measure gives the bridges of the kind `tipo`
  // (the host's text of the kind, "Encuentro de fachada con forjado"); none where it gives that kind
  // none (unset or 0, which its host record leaves unflagged), and for a measure of any other kind.
  std::optional<double> transmitanciaParaTipo(std::string_view tipo) const;
  // The shared members the family has (see RegistroModelo).
  std::optional<std::string> nombreRegistro() const override { return nombrePropio(); }
  core::Value datosTarvoRegistro() const override { return datosTarvoPropios(); }

  // "<own class name>: <nombre>", the characters outside ASCII dropped ("None" for no name).
  std::string repr() const override;

  // m² of the project of the measure's set that an insulation measure (the net areas of the opaque
  // elements it changes) or an opening measure (the areas of the openings it changes) renovates:
  // the elements the set's changes give it (ConjuntoMedidaMejora::cambios). InternalError for a
  // measure of any other class.
  double superficie_rehabilitada() const;
  // The measure's kind; none for a bare measure of no kind.
  std::optional<ClaseMedida> claseMedida() const noexcept;
  // The flags of its host record that decide which elements the record reaches, one bit each in the
  // order of their tables: an insulation measure's families, an opening measure's orientations
  // (conjuntos::registroActuaSobre reads the same); none for a measure of any other kind.
  std::uint32_t banderasDelRegistro() const;

  // The measure's costs (`vidaUtil`, `inversion`, `costeMantenimiento`) from the host cost table,
  // found by the measure's name and its set's name (a whole-building measure: by the set column
  // alone, against its own name, as filasDeCostes); a value the row does not give as a number (the empty text, a
  // decimal comma) is none; a measure no row is the measure's keeps the costs it held. Before that a
  // thermal-bridge measure takes its `tipo` from its host record. Nothing changes when it fails:
  // UserDataError for a measure without set, FileError for a table that is no list of rows or a
  // row too short to compare or read, or a host record too short.
  void importarDeTarvo(const Value& datosEconomicosMMTarvo = Value::makeList());
  // The rows of the host cost table that are the measure's, the first of them the one importarDeTarvo
  // reads (hostlib::filasDeLaMedida: a whole-building measure's by its group's exact name first, by
  // its set name only where no other group of the project stands for that name); none for a
  // measure without set.
  std::vector<std::size_t> filasDeCostes(const core::List& tabla) const;
  // An opening measure's reading of its host record (`datosOriginalTarvo`): its name and its 29
  // members, all or nothing. FileError for a record too short, UserDataError with the member's
  // label for a value that reads as no number; InternalError on a measure of another kind.
  void importarDeTarvoHueco();
  // An opening measure's new glass, frame share, frame and permeability written onto the openings
  // of `proyecto` that face the orientations it ticks (skylights: the openings facing "Techo").
  // Every value is read first: UserDataError with the member's label for one that reads as no
  // number, and then no opening changes. An installations measure writes its installations instead
  // (MedidaMejoraInstalaciones::exportarComoCasoBase). InternalError on a measure of another kind.
  void exportarComoCasoBase(Proyecto& proyecto) const;
  // The measure's record in its host group's list, a new list: its name, its kind's text (a
  // thermal-bridge measure: its `tipo`) as cp1252 texts, then what its host record held after
  // those two (the data list; an empty one for a measure not read from the host). A whole-building
  // measure gives back its host record unchanged. UserDataError with the label of a name or type
  // the measure lacks or the host's code page cannot hold; InternalError for a kind with no record.
  Value exportarAAplicacionTarvo() const;
  // An opening measure's record with the values given here in place of those its members hold
  // (each pair a member of the record's data and the value written for it); the rest as
  // exportarAAplicacionTarvo writes it. InternalError on a measure of another kind, or for a member
  // the record does not carry.
  Value exportarAAplicacionTarvoHueco(std::span<const ValorMiembro> enLugarDe) const;
  // The measure's records in its host group's list, in order: its one record
  // (exportarAAplicacionTarvo). A measure built on a kind may stand there as several.
  virtual core::List registrosTarvo() const;
  // The list of the installations the measure brings (an installations measure's); none for a
  // measure of any other kind.
  virtual const orm::Related<Instalacion>* listaDeInstalaciones() const { return nullptr; }
  // The elements the measure names as those it changes (a maker's measure holds its own), in its
  // order, records of its set's project or of a building made from it; none when its host record
  // alone says which, as the host applies it (conjuntos::registroActuaSobre). A measure that names
  // elements of one kind names none of the other.
  virtual std::optional<std::vector<Cerramiento*>> cerramientosNombrados() const { return std::nullopt; }
  virtual std::optional<std::vector<Hueco*>> huecosNombrados() const { return std::nullopt; }
  // Whether the measure changes an opaque element, or an opening, of its set's project or of its
  // set's improved building, as what its set changes says (ConjuntoMedidaMejora::cambios); of
  // another building, as its named elements or their counterparts there say. None when its host
  // record alone says it and its set does not (a measure without set); false for an element of a
  // kind it does not act on, and for a measure of any other kind (bridges and installations are no
  // elements of these). Each element is told by itself, never by its name.
  std::optional<bool> actuaSobreElemento(const Cerramiento& elemento) const;
  std::optional<bool> actuaSobreElemento(const Hueco& hueco) const;

  // The measure's row of the host cost table, six cp1252 texts: the measure's name, its set's
  // name, the kind's text, then service life, investment and maintenance as str() gives them ("15.0"),
  // each the empty text when unset. Each kind writes its own names (an installations measure
  // always "Nuevas Instalaciones"). UserDataError with the label of a name the measure or its set
  // lacks, or that the host's code page cannot hold.
  Value exportarAAplicacionTarvoDatosAnalisisEconomico() const;
};

// How a kind of measure stands in its host group's list of measure records.
struct RegistroMedida {
  // The text at index 1 of the kind's records, by which an import tells the kind; the
  // whole-building measure has none (its record is the path of its file).
  std::string_view tipo;
  // A thermal-bridge measure keeps index 1 in its own `tipo` and writes it back from there.
  bool tipoPropio = false;
  // The other texts at index 1 that stand for the kind: those its own `tipo` may hold and write
  // back (a thermal-bridge measure's nine kinds of bridge), so that its record is read back as its
  // kind's.
  std::span<const std::string_view> otrosTipos{};
  // A whole-building measure's cost row is found by its set column alone.
  bool costesPorConjunto = false;
  // The kind's data list (index 2 of its record) made from the measure, and read into it (all
  // read and checked before any member is written). Null for a kind whose record is not a list.
  core::Value (*escribeDatos)(const MedidaMejora& medida) = nullptr;
  void (*leeDatos)(MedidaMejora& medida, const core::Value& datos) = nullptr;
  // An opening measure reads its record before it joins its set (importarDeTarvoHueco); the
  // other kinds read theirs in importarDeTarvo, after their costs.
  bool leeAntesDeUnirse = false;
};

// The kinds' data lists, one table of (position, member, form) each (registros_medidas.cpp).
core::Value escribeDatosAislamiento(const MedidaMejora& medida);
void leeDatosAislamiento(MedidaMejora& medida, const core::Value& datos);
core::Value escribeDatosHueco(const MedidaMejora& medida);
// With the values of `enLugarDe` in place of the members' (InternalError for a member the list
// does not carry).
core::Value escribeDatosHueco(const MedidaMejora& medida, std::span<const ValorMiembro> enLugarDe);
void leeDatosHueco(MedidaMejora& medida, const core::Value& datos);
core::Value escribeDatosPT(const MedidaMejora& medida);
void leeDatosPT(MedidaMejora& medida, const core::Value& datos);

ORM_CLASS(MedidaMejoraAislamiento, MedidaMejora);
ORM_CLASS(MedidaMejoraHueco, MedidaMejora);
ORM_CLASS(MedidaMejoraPT, MedidaMejora);
// The one measure of a whole-building set; its link to the set is written after construction.
ORM_CLASS(MedidaMejoraEdificioCompleto, MedidaMejora);

// The new installations of a set; they point to it through their link `medida`. Lookup order:
// MedidaMejoraInstalaciones, MedidaMejora, InstalacionesAuxiliar, Model.
class MedidaMejoraInstalaciones : public orm::Record<MedidaMejoraInstalaciones, MedidaMejora> {
  ORM_SCHEMA(MedidaMejoraInstalaciones)

 public:
  // Both owners of installations have such a list (see DuenoInstalaciones): it belongs to no one
  // family.
  static constexpr orm::Related<Instalacion> instalaciones{"instalaciones"};

  using Record::Record;
  static void schema(orm::ClassBuilder& b);

  // The measure's installations by service and kind, and their host arrays.
  InstalacionesAuxiliar instalacionesAuxiliar() const { return InstalacionesAuxiliar(*this); }
  const orm::Related<Instalacion>* listaDeInstalaciones() const override { return &instalaciones; }

  // The measure's installation records from item 1 of its host record (the installations entry of
  // its set's host group), made and filled as the project's own from its host arrays (one class
  // table for both: clasesFila::kListasInstalaciones), each linked to the measure before its own
  // reading, in the lists' order: the six generator lists, contributions, lighting, primary air,
  // fans, pumps, towers. The records find their zones in the project of the measure's set. It only
  // adds records. All or nothing: a row no class reads (a generator type outside the host's list
  // names its text), too short, or failing its own reading is a FileError naming the list and the
  // row, and the measure's list and the registries are as they were. UserDataError for a measure
  // without set or project.
  void importarDeTarvoInstalaciones();
  // The generators of one host list, each linked to the measure and given the services named here
  // before its own reading (its row's own service code, when it has one, overrides them);
  // all-or-nothing as the step above.
  void importarDeTarvoInstalacionesSegunServicioCubierto(const Value& listadoInstalacionesTarvo = Value::makeList(),
                                                         bool servicioACS = false, bool servicioCal = false,
                                                         bool servicioRef = false);
  // Writes the measure into `proyecto` as that project's installations: the project's host arrays
  // become a copy of the measure's lists (item 1 of its host record), the project's own import
  // makes its records from them, and only then are its former installations deleted (their tanks
  // with them). The lists are checked first (FileError naming the measure); any failure leaves the
  // project, its host arrays and the registries as they were. The measure is not changed.
  void exportarComoCasoBase(Proyecto& proyecto) const;
  // The installations entry of the set's host group: the empty text, the host installation arrays
  // of the measure's installations, true.
  Value exportarAAplicacionTarvo() const;

  // --- the base project's installations: copies, removal by services, changes ---
  // (instalaciones/medida_instalaciones.cpp; the predicates in conjuntos/cambios_instalaciones.cpp)

  // The base project: the project of the measure's set. UserDataError naming the measure when it
  // belongs to no set, or its set to no project.
  Proyecto& proyectoBase() const;
  // Gives a new measure copies of the base project's own installations (those of its list that
  // point to no measure), in their order, linked to the measure and to no project. The copies keep
  // class, values, host row and id, with their own copies of their tanks and zones, and join no
  // registry (instalaciones::copiasProfundas); the base project is only read. Nothing happens when
  // the base project never had installations. UserDataError (and nothing changes) for a measure
  // that holds installations already, and as proyectoBase says.
  void cargarInstalacionesOriginales();
  // The owner's removal by services (InstalacionesAuxiliar) over the measure's installations.
  void eliminaTodasLasInstalacionesQueCubrenLosServicios(bool servicioACS = false, bool servicioCal = false,
                                                         bool servicioRef = false);

  // What the measure changes in a group of installations against the base project: `quitadas`, copies
  // of the base installations no installation of the measure matched (in no registry, valid while
  // the result lives), in the base order; `anadidas`, the measure's own installations that matched none, in
  // the measure's order. An installation matches a copy whose host row is equal (core::mismoValorHost),
  // one for one, the earliest copy first. Each base group is copied by an operation of its own.
  // Nothing is changed; UserDataError as proyectoBase says, and a row that cannot be written fails
  // the call.
  struct CambiosInstalaciones {
    std::vector<Instalacion*> quitadas;
    std::vector<Instalacion*> anadidas;
    // Every copy the call made, `quitadas` among them: taken out of the store with the lists.
    orm::TemporaryRecords copias;
  };
  // Hot water only, heating only, hot water and heating, and the three-service generators on both
  // sides: an unchanged three-service generator matches its copy, and one that is new (a heat pump
  // in a boiler's place) is added.
  CambiosInstalaciones get_cambios_medida_SoloACS_SoloCal_Mixto2() const;
  CambiosInstalaciones get_cambios_medida_SoloRef() const;
  CambiosInstalaciones get_cambios_medida_Clima() const;
  CambiosInstalaciones get_cambios_medida_Mixto3() const;
  CambiosInstalaciones get_cambios_medida_ventiladores() const;
  CambiosInstalaciones get_cambios_medida_bombas() const;
  CambiosInstalaciones get_cambios_medida_torresRefrigeracion() const;
  CambiosInstalaciones get_cambios_medida_ContribucionesEnergeticas() const;

  // Whether the measure adds or edits an installation of the group of the list of the same name
  // (its `anadidas` is not empty); installations it only lacks do not count.
  bool hay_cambios_instalaciones_soloACS_soloCal_mixto2() const;
  bool hay_cambios_instalaciones_refrigeracion() const;
  bool hay_cambios_instalaciones_clima() const;
  bool hay_cambios_instalaciones_mixto3() const;
  bool hay_cambios_instalaciones_ventiladores() const;
  bool hay_cambios_instalaciones_bombas() const;
  bool hay_cambios_instalaciones_torresRefrigeracion() const;
  bool hay_cambios_instalaciones_contribucionesEnergeticas() const;
  // Whether the installed lighting power the set sees (ConjuntoMedidaMejora::potenciaInstaladaIluminacion)
  // differs from the base project's, the two totals compared as the host writes them (12
  // significant digits).
  bool hay_cambios_instalaciones_iluminacion() const;
  // Lighting first, then the four thermal predicates (and fans, pumps and cooling towers), stopping
  // at the first that is true; energy contributions do not count.
  bool hay_cambios_instalacionesTermicas_o_iluminacion() const;
  bool hay_cambios_instalacionesTermicas_iluminacion_equiposTerciario() const;

  // --- what the energy-savings certificates ask (conjuntos/cambios_caldera_solar.cpp) ---

  // Whether the measure replaces a boiler by a heat pump: a removed hot-water, heating or
  // hot-water-and-heating generator is a boiler and an added one (three-service generators
  // included) a heat pump, told by the exact names of their own classes
  // (generadores::esClaseCaldera, esClaseBombaDeCalor; electric boilers are neither). Both lists of
  // get_cambios_medida_SoloACS_SoloCal_Mixto2 are looked at in every call; its errors reach the
  // caller.
  bool hay_cambio_caldera_por_BdC() const;
  // Whether an added energy contribution is solar thermal for hot water (esSolarTermicaACS);
  // removed ones do not count.
  bool hay_cambios_instalaciones_SolarTermicaACS() const;
};

}  // namespace model
