// Improvement-measure sets of a project and the measures inside them.
#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "model/proyecto/models.hpp"
#include "model/proyecto/proyecto.hpp"

namespace model {

class MedidaMejora;

// A measure set of a project. Besides its fields it carries `conjuntoTarvo`, the host measure
// group it stands for (null until one is given). A whole-building set
// (ConjuntoMedidaMejoraEdificioCompleto) also names the file it was loaded from.
class ConjuntoMedidaMejora : public orm::Record<ConjuntoMedidaMejora> {
  ORM_SCHEMA(ConjuntoMedidaMejora)

 public:
  using H = orm::Of<ConjuntoMedidaMejora>;
  static constexpr H::Link<Proyecto> proyecto{"proyecto"};
  static constexpr H::Link<Proyecto> proyectoMejorado{"proyectoMejorado"};
  static constexpr H::Text nombre{"nombre"};
  static constexpr H::Text caracteristicas{"caracteristicas"};
  static constexpr H::Text otrosDatos{"otrosDatos"};
  // The measures of every kind, installations measures included.
  static constexpr H::Related<MedidaMejora> medidas{"medidas"};
  static constexpr H::Related<Hueco> huecos{"huecos"};
  // The energy-savings action of the set, a record of the savings-certificate module.
  static constexpr H::RelatedOne<orm::Model> actuacion{"actuacion"};
  // The host measure group the set stands for, and the rating of the set.
  static constexpr H::Any conjuntoTarvo{"conjuntoTarvo"};
  static constexpr H::Any resultados{"resultados"};
  // A whole-building set: the file it was loaded from.
  static constexpr H::Text ruta{"ruta"};

  explicit ConjuntoMedidaMejora(Init init);
  static void schema(orm::ClassBuilder& b);

  // What a project description holds of the set's envelope and installations: nothing yet.
  Value getDiccParaJson_datosEnvolvente() const { return Value::makeList(); }
  Value getDiccParaJson_datosInstalaciones() const { return Value::makeList(); }
  // The emissions and primary energy of the set's rated improved building with their letters
  // ("emisiones", "emisiones_nota", "enPrimNoRen", "enPrimNoRen_nota"), taken from the set's
  // results record `resultados`; UserDataError while the set has not been rated.
  Value getDiccParaJson_datosResultados() const;

  // The host measure group that stands for the set in the host's list of groups: the one it
  // wraps, the very object. InternalError for a set that wraps none yet (a set made in the add-on).
  Value exportarAAplicacionTarvo() const;
  // Takes a host group in (a host measure group or, for a whole-building set, a whole-building
  // group) with the host cost table: the set first lets go of the measures and openings it held,
  // so that a group imported again gives the set what the group holds now and no more, then keeps
  // the group, the very object, as `conjuntoTarvo` and its characteristics and other-data texts
  // (when the group has them) decoded from the host's code page. The set's name is its caller's to
  // give. The group's measures, its rating and the cost table are not read yet. FileError when the
  // group is no host object or holds those texts as another kind of value; the set is then as
  // the failure found it, for its caller to remove.
  void importarDeTarvo(const Value& grupo, const Value& datosEconomicosMMTarvo = Value());

  // The set's behaviour over its whole project is defined in the measure sets' layer
  // (src/model/conjuntos/), one section per concern; nothing below it calls these.

  // --- record: text form, zone, JSON pieces, improved results ---

  // --- rating and result indicators ---

  // Writes the set into its host measure group (made on first use) and has the host rate it; the
  // set's `resultados` then gives the improved building's results.
  void calculoCalificacion();

  // --- certificate documents of the improved building ---

  // --- host measure group: import and export ---

  // --- energy costs and savings ---

  // --- economic indicators ---

  // --- measure queries ---

  // The set's measures of one kind, compared by the exact name of the measure's own class, in the
  // order of `medidas` (empty for a set without that list).
  std::vector<MedidaMejora*> listado_medidasMejora_aislamiento() const;
  std::vector<MedidaMejora*> listado_medidasMejora_Hueco() const;
  std::vector<MedidaMejora*> listado_medidasMejora_PT() const;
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

  // --- installations seen by the set ---

  // --- equipment changes between base and improved project ---

  // --- renovated envelope areas and shares ---

  // m² and per cent of the project's envelope (whole, and opaque only).
  double superficie_envolvente_rehabilitada() const;
  double superficie_envolvente_opaca_rehabilitada() const;
  double porcentaje_envolvente_rehabilitada() const;
  double porcentaje_envolvente_opaca_rehabilitada() const;

  // --- renovated elements and their justification ---

  // The base project's elements the measures renovated, records of the base project: each is paired
  // with the first element of its family of the same name (exact text) in the improved project,
  // and listed when that counterpart has a strictly lower transmittance or is missing.
  struct ElementosRehabilitados {
    std::vector<Hueco*> huecos;
    std::vector<Cerramiento*> cerramientos;
  };
  // The renovated openings, then the renovated opaque elements, each in the order of the base
  // project's list. UserDataError when the set has no project, when a base element needs its
  // counterpart and the set has no improved project yet, or when a transmittance is missing.
  ElementosRehabilitados get_listado_elementos_envolvente_rehabilitados() const;
  // The justification of the renovated share as markup for the certificate sheets: each renovated
  // element with its area (an opaque element's net area, an opening's area), their sum and its
  // ratio to the base project's envelope area (0.0 over an envelope of 0 m²).
  std::string get_listado_elementos_envolvente_rehabilitados_justificacion() const;

  // --- mean transmittance of the insulated families and its justification ---

  // The area-weighted mean U (W/m²K) of the opaque elements the set's insulation measures act on,
  // and the net area (m²) it was taken over; an element selected by several measures counts once
  // per measure.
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
  std::string get_UcasoBase_justificacion() const;
  std::string get_UcasoMejorado_justificacion() const;

  // --- the improved project as a base case ---

  // Rates the set and builds the improved building as a project of its own from the rated group,
  // kept in `proyectoMejorado`.
  Proyecto& convierteEnCasoBase();

  // --- duplication ---
};

// A set of one measure for the whole building, loaded from a file.
ORM_CLASS(ConjuntoMedidaMejoraEdificioCompleto, ConjuntoMedidaMejora);

// What tells a kind of measure apart on construction: the kinds made by the program take no named
// values (any name given is a core::TypeError raised before the record is numbered) and name
// themselves.
struct TipoMedidaMejora {
  std::string_view nombre;
};

// One measure of a set. Besides its fields it carries `datosOriginalTarvo`, the host measure record
// it stands for (null until one is given). Its record classes are the kinds of measure: insulation,
// openings, thermal bridges, whole building, and the new installations (a family of its own, built
// on this one).
class MedidaMejora : public orm::Record<MedidaMejora> {
  ORM_SCHEMA(MedidaMejora)

 public:
  using H = orm::Of<MedidaMejora>;
  static constexpr H::Link<ConjuntoMedidaMejora> conjunto{"conjunto"};
  static constexpr H::Text nombre{"nombre"};
  // Investment and maintenance in euros, service life in years.
  static constexpr H::Real inversion{"inversion"};
  static constexpr H::Real vidaUtil{"vidaUtil"};
  static constexpr H::Real costeMantenimiento{"costeMantenimiento"};
  static constexpr H::Any datosOriginalTarvo{"datosOriginalTarvo", orm::kNotInJson};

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

  // The measure's row of the host cost table, six cp1252 texts: the measure's name, its set's
  // name, the kind's text, then service life, investment and maintenance as str() gives them ("15.0"),
  // each the empty text when unset. Each kind writes its own names (an installations measure
  // always "Nuevas Instalaciones"). UserDataError with the label of a name the measure or its set
  // lacks, or that the host's code page cannot hold.
  Value exportarAAplicacionTarvoDatosAnalisisEconomico() const;
};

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
  static constexpr orm::Of<MedidaMejoraInstalaciones>::Related<Instalacion> instalaciones{"instalaciones"};

  using Record::Record;
  static void schema(orm::ClassBuilder& b);

  // The measure's installations by service and kind, and their host arrays.
  InstalacionesAuxiliar instalacionesAuxiliar() const { return InstalacionesAuxiliar(*this); }
};

}  // namespace model
