// The glazed opening `Hueco`, its three definition modes (estimated door, estimated and known window) as rows.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "model/proyecto/models.hpp"

namespace model {

// How an opening's glass and frame values are defined: from the host's table of types, or known.
enum class DefinicionHueco { Estimado, Conocido };

}  // namespace model

template <>
struct orm::Choice<model::DefinicionHueco> {
  static constexpr ChoiceEntry<model::DefinicionHueco> entries[] = {{model::DefinicionHueco::Estimado, "Estimado"},
                                                                    {model::DefinicionHueco::Conocido, "Conocido"}};
};

namespace model {

class Proyecto;
class PatronSombra;
class Hueco;
class IndiceCerramientos;
class Proteccion;
struct TipoProteccion;

// The glass and frame values a definition mode supplies before the rules every opening shares
// (frame share, double window) apply: its table's or its typed values.
struct ValoresModo {
  std::optional<double> Uvidrio;  // W/m²K
  std::optional<double> Gvidrio;  // fraction
};

// What tells the definition modes apart: each mode's record class gives one as its entry.
struct ModoHueco {
  // What the mode stores in `tipo`, which the exchange writers read.
  DefinicionHueco tipo;
  // The host opening class the mode is kept in ("HuecoEstimadas", "HuecoConocidas").
  std::string_view claseTarvo;
  // What the gbXML window type's id begins with ("EstimatedWindow", "EstimatedDoor", "Window").
  std::string_view tipoGbXML;
  const orm::ClassInfo& (*clase)();
  // Known windows keep typed glass and frame values; the estimated modes read the host's table
  // with their frame type (and glass type, but for a door, which has none).
  bool conocido;
  bool puerta;
  // The mode's own named values of a construction, after the ones every opening takes.
  void (*construye)(Hueco& hueco, const Kwargs& kw);
  ValoresModo (*vidrio)(const Hueco& hueco);
  double (*marco)(const Hueco& hueco);
  // The mode's own values from and into the host opening object.
  void (*importa)(Hueco& hueco, const core::HostObject& objeto);
  void (*exporta)(const Hueco& hueco, core::HostObject& objeto);
};

// What one export of a project's openings shares: the host objects already written (a second
// opening holding one of them writes into a copy) and the problems to report.
struct ExportacionHuecos {
  std::unordered_set<const core::HostObject*> escritos;
  std::vector<std::string> problemas;
};

// The three correctors of one protection kind: null where the kind is absent or takes no part.
struct CorrectoresProteccion {
  std::optional<double> cte;
  std::optional<double> invierno;
  std::optional<double> verano;
};
// The combined correctors over the kinds in their fixed order: the 2013 factor and the winter
// one are products, the summer one the smallest value; an absent kind counts 1.0.
struct CorrectoresCombinados {
  double cte = 1.0;
  double invierno = 1.0;
  double verano = 1.0;
};
CorrectoresCombinados combinaCorrectores(const std::vector<CorrectoresProteccion>& porTipo);

// A window, door or skylight of an opaque envelope element; an improved opening when it belongs
// to a measure set. The record class `Hueco` itself has no definition mode; its three modes are
// the rows PuertaEstimada, HuecoEstimado and HuecoConocido.
// The U of an opening, W/m²K: its glass's and its frame's weighted by their shares of its area, the
// frame's `porcMarco` % and the glass the rest.
double transmitanciaHueco(double Uvidrio, double Umarco, double porcMarco);

class Hueco : public orm::Record<Hueco, RegistroModelo> {
  ORM_SCHEMA(Hueco)

 public:
  core::Mensaje nombreParaElUsuario() const override { return conNombre(core::traducible("el hueco")); }
  using H = orm::Of<Hueco>;
  static constexpr H::Link<Cerramiento> cerramiento{"cerramiento"};
  // A measure set of either kind: a whole-building set is not a C++ ConjuntoMedidaMejora, and the
  // sets have no family interface to type the link with.
  static constexpr H::Link<> conjunto{"conjunto"};
  static constexpr H::Real superficie{"superficie"};
  static constexpr H::Real longitud{"longitud"};
  static constexpr H::Real altura{"altura"};
  static constexpr H::Real multiplicador{"multiplicador"};
  static constexpr H::Real porcMarco{"porcMarco"};
  static constexpr H::Real permeabilidad{"permeabilidad"};
  static constexpr H::Real absortividad{"absortividad"};
  static constexpr H::Link<PatronSombra> patronSombra{"patronSombra"};
  static constexpr H::Bool tieneDobleVentana{"tieneDobleVentana"};
  static constexpr H::Bool CTE2020_cumpleHE1_ULimite{"CTE2020_cumpleHE1_ULimite"};
  static constexpr H::Real CTE2020_HE1_ULimite{"CTE2020_HE1_ULimite"};
  static constexpr H::Bool CTE2020_HE1_modificado{"CTE2020_HE1_modificado"};
  static constexpr H::Bool CTE2020_HE1_modificadoPermeabilidad{"CTE2020_HE1_modificadoPermeabilidad"};
  static constexpr H::Bool CTE2020_cumpleHE1_permeabilidadAire{"CTE2020_cumpleHE1_permeabilidadAire"};
  static constexpr H::Real CTE2020_HE1_permeabilidadAireLimite{"CTE2020_HE1_permeabilidadAireLimite"};
  static constexpr H::Bool CTE2020_cumpleHE1_relacionCambioAire{"CTE2020_cumpleHE1_relacionCambioAire"};
  static constexpr H::Any umbralActivacionProteccionSolar{"umbralActivacionProteccionSolar"};
  static constexpr H::TextChoice colorPersiana{"colorPersiana"};
  static constexpr H::RelatedOne<Proteccion> toldo{"toldo"};
  static constexpr H::RelatedOne<Proteccion> voladizo{"voladizo"};
  static constexpr H::RelatedOne<Proteccion> retranqueo{"retranqueo"};
  static constexpr H::RelatedOne<Proteccion> otroElementoControlSolar{"otroElementoControlSolar"};
  static constexpr H::RelatedOne<Proteccion> lamasHorizontales{"lamasHorizontales"};
  static constexpr H::RelatedOne<Proteccion> lamasVerticales{"lamasVerticales"};
  static constexpr H::RelatedOne<Proteccion> lucernario{"lucernario"};
  // The mode's definition, held besides the class for the exchange writers.
  static constexpr H::Choice<DefinicionHueco> tipo{"tipo"};
  // The estimated modes' frame type, and the estimated window's glass type.
  static constexpr H::TextChoice tipoMarco{"tipoMarco"};
  static constexpr H::TextChoice tipoVidrio{"tipoVidrio"};
  // The known window's typed values: transmittances in W/m²K, the solar factor a fraction.
  static constexpr H::Real UvidrioConocido{"UvidrioConocido"};
  static constexpr H::Real GvidrioConocido{"GvidrioConocido"};
  static constexpr H::Real UmarcoConocido{"UmarcoConocido"};

  // The computed attributes, by name, for the generic machinery: each is the member function of
  // the same name, which a handle of the class cannot share its name with.
  struct Calculados {
    // A text, or null when the element holding the opening has no orientation.
    static constexpr H::Computed<core::Value> orientacion{"orientacion"};
    // W/m²K, fraction, W/m²K (the three modes only).
    static constexpr H::Computed<double> Uvidrio{"Uvidrio"};
    static constexpr H::Computed<double> Gvidrio{"Gvidrio"};
    static constexpr H::Computed<double> Umarco{"Umarco"};
    // W/m²K.
    static constexpr H::Computed<double> Uhueco{"Uhueco"};
    static constexpr H::Computed<double> factorSolarHuecoVerano{"factorSolarHuecoVerano"};
    // Radians.
    static constexpr H::Computed<double> anguloOrientacion{"anguloOrientacion"};
    static constexpr H::Computed<double> anguloInclinacion{"anguloInclinacion"};
    static constexpr H::Computed<double> irradiacionSolarMesJulio{"irradiacionSolarMesJulio"};
    static constexpr H::Computed<bool> tieneElementosProteccionSolar{"tieneElementosProteccionSolar"};
    static constexpr H::Computed<bool> tieneElementosProteccionSolarParaExportacionAAplicacionTarvo{
        "tieneElementosProteccionSolarParaExportacionAAplicacionTarvo"};
    // A list of the protection records.
    static constexpr H::Computed<core::Value> elementosProteccionSolar{"elementosProteccionSolar"};
    static constexpr H::Computed<double> correctorFactorSolar{"correctorFactorSolar"};
    static constexpr H::Computed<double> correctorFactorSolarInvierno{"correctorFactorSolarInvierno"};
    static constexpr H::Computed<double> correctorFactorSolarVerano{"correctorFactorSolarVerano"};
  };

  // Stores the opening's own named values (the others are the mode's or ignored), then the mode's.
  explicit Hueco(orm::Init init);
  static void schema(orm::ClassBuilder& b);
  // The shared members the family has (see RegistroModelo).
  std::optional<std::string> nombreRegistro() const override { return nombrePropio(); }
  Proyecto* proyectoRegistro() const override { return proyectoPropio(); }
  core::Value datosTarvoRegistro() const override { return datosTarvoPropios(); }

  // The definition mode; null for a record of the class `Hueco` itself.
  const ModoHueco* modo() const noexcept { return cls().entry<ModoHueco>(); }

  // --- the record ---

  // "Techo" for an opening in a roof, otherwise the orientation of the element that holds it
  // (nullopt when that element holds none).
  std::optional<std::string> orientacion() const;
  // Whether the orientation is the roof's, where overhangs, reveals and slats shade nothing.
  bool enTecho() const;
  // Whether it is all frame, as a door is (no opening measure changes one); not while it holds no
  // frame share.
  bool esTodoMarco() const { return getOr(porcMarco, 0.0) >= 100.0; }
  // Settles the four dimension fields: each of length, height and multiplier that reads as a
  // number is stored (one that does not keeps the field's value); the area is then their product
  // when all three hold numbers, else the given area when it reads as one; a side of 0 gives no
  // area where an area is given (superficieDeDimensiones, as an opaque element's). Host texts
  // (`comaDecimal`) may carry a decimal comma; the model's own values are read with a point only.
  void importarDimensiones(const Value& longitud, const Value& altura, const Value& multiplicador,
                           const Value& superficie, bool comaDecimal = false);
  // The check of `superficie`: the area field's own checks, as required, unless the three
  // dimensions give it.
  orm::Messages validadorSuperficie() const;
  // Copies the shared fields onto `nuevoHueco` and returns it.
  Hueco& duplicarHueco(Hueco& nuevoHueco) const;
  // "<Class>: <nombre> (<id>)", ASCII only.
  std::string repr() const override;

  // --- glass, frame and whole opening ---

  // The mode's own glass values and frame transmittance, before the shared rules. InternalError
  // for an opening without a mode.
  ValoresModo vidrioDelModo() const;
  double marcoDelModo() const;
  // The glass transmittance (W/m²K), glass solar factor and frame transmittance (W/m²K) after the
  // rules every mode shares: no glass at a frame share of 100 % or more, and a double window adds
  // 0.18 m²K/W to each transmittance and takes 18 % off the solar factor. UserDataError when a
  // value they need is missing.
  double Uvidrio() const;
  double Gvidrio() const;
  double Umarco() const;
  // W/m²K: glass and frame weighted by their shares.
  double Uhueco() const;
  // The summer solar factor with the protections' summer corrector.
  double factorSolarHuecoVerano() const;
  // Radians from south, growing towards the west; 0 for a roof or an orientation outside the table.
  double anguloOrientacion() const;
  // Radians; every opening counts as vertical.
  double anguloInclinacion() const;
  // kWh/m²: the July irradiation on the opening, from the project's HE1 zone (and its province,
  // for the islands' climates) and the opening's orientation. UserDataError when the table holds
  // neither.
  double irradiacionSolarMesJulio() const;

  // --- solar protections seen from the opening ---

  // The opening's protection of that kind, or null (never linked, or handed over since).
  Proteccion* proteccion(const TipoProteccion& tipo) const;
  // The protections of the opening, one per kind at most, in the fixed order of the kinds:
  // overhang, reveal, horizontal slats, vertical slats, awning, light well, other corrector.
  std::vector<Proteccion*> elementosProteccionSolar() const;
  bool tieneElementosProteccionSolar() const;
  // As the host counts them: an opening in a roof only counts an awning, a light well or another
  // corrector.
  bool tieneElementosProteccionSolarParaExportacionAAplicacionTarvo() const;
  double correctorFactorSolar() const;
  double correctorFactorSolarInvierno() const;
  double correctorFactorSolarVerano() const;

  // --- CTE 2020 HE1 checks ---

  // W/m²K: 5.7 for a frame share above 50 %, else the limit of the project's winter zone.
  double getCTE2020_HE1_ULimite() const;
  // m³/h·m² at 100 Pa; nullopt for a project without a winter zone.
  std::optional<double> getCTE2020_HE1_permeabilidadAireLimite() const;
  // Store limit and verdict; an opening exempt from the check gets neither.
  void calculoCumple_CTE2020_HE1_Ulimite();
  void calculoCumple_CTE2020_HE1_permeabilidadAire();

  // --- the host exchange ---

  // Fills the opening from a host opening object (null or an empty list: the recorded one).
  // `problemas` receives the protection steps that failed. All or nothing: an object that cannot be
  // read leaves the opening and the protections it holds as they were, and nothing made. Its element
  // is found in `indice` when given (a step reading many openings), else in the registry.
  void importarDeTarvo(const Value& datosOriginalTarvo = Value(), std::vector<std::string>* problemas = nullptr,
                       const IndiceCerramientos* indice = nullptr);
  // Writes the opening into its host opening object, or a new one, and returns it.
  core::ObjectPtr exportarAAplicacionTarvo(ExportacionHuecos* exportacion = nullptr);
  // The host opening class the mode is kept in ("HuecoEstimadas", "HuecoConocidas").
  std::string_view claseTarvo() const;
  // The mode's own values from and into the host opening object.
  void importarDeTarvoDatosConcretos(const core::HostObject& objeto);
  void exportarAAplicacionTarvoDatosConcretos(core::HostObject& objeto) const;
  // The host's 25-position list of the opening's solar protections, both ways (the reading all or
  // nothing).
  void importarDeTarvoElementosProteccionSolar(const Value& lista, std::vector<std::string>* problemas = nullptr);
  Value exportarAAplicacionTarvoElementosProteccionSolar(std::vector<std::string>* problemas = nullptr) const;

  // --- copies and conversion ---

  // A known window copying a known window or an estimated door (whose computed values it stores),
  // hung from the given project and element (the source's when null).
  Hueco& duplicarComoHuecoConocido(Proyecto* proyecto = nullptr, Cerramiento* cerramiento = nullptr) const;
  // The same, with the project and element given as named values (records or null).
  Hueco& duplicarComoHuecoConocido(const Kwargs& kw) const;
  // Replaces an estimated window or door by a known window with its values (to 5 decimals), links
  // and protections; the estimated opening is deleted.
  Hueco& convertirAHuecoConocido();
  // Deletes the protections that still hang from the opening (the opening's own delete).
  void borraProteccionesDelHueco();
  // Hands the opening's solar protections over to another opening (a copy that replaces it): the
  // same records, each linked to `nuevo`, so that deleting this opening leaves them.
  void pasaProtecciones(Hueco& nuevo) const;

  // A copy of a known window or a door is a known window with its values; of any other opening, a
  // copy of its class.
  Model* duplicar(const Kwargs& kw = {}) override;
  // The protections still hanging from the opening go with it.
  bool delete_(const orm::ClassInfo* claseExclusionAscendente = nullptr) override;

 private:
  const ModoHueco& modoPara(std::string_view que) const;
};

// A door estimated from its frame type alone.
ORM_CLASS(PuertaEstimada, Hueco);
// An opening estimated from its glass and frame types.
ORM_CLASS(HuecoEstimado, Hueco);
// An opening whose glass and frame values are known.
ORM_CLASS(HuecoConocido, Hueco);

// The three definition modes, in the order the gbXML reader tries their window type names.
extern const ModoHueco kModoHuecoEstimado;
extern const ModoHueco kModoPuertaEstimada;
extern const ModoHueco kModoHuecoConocido;

// The pieces the modes' entries are made of, from the behaviour and host files.
namespace huecos {
// The estimated modes' values from the host's default-value table; `tipoVidrio` is the empty
// text for a door.
ValoresModo vidrioEstimado(std::string_view tipoVidrio, std::string_view tipoMarco);
double marcoEstimado(std::string_view tipoVidrio, std::string_view tipoMarco);
void escribeTiposEstimados(const Hueco& hueco, core::HostObject& objeto, bool conVidrio);
// The known mode's typed values.
ValoresModo vidrioConocido(const Hueco& hueco);
double marcoConocido(const Hueco& hueco);
void importaValoresConocidos(Hueco& hueco, const core::HostObject& objeto);
void escribeValoresConocidos(const Hueco& hueco, core::HostObject& objeto);
// Whether the element is a roof (its openings face "Techo").
bool esCubierta(const Cerramiento& elemento);
// A named value of a construction, if given.
const Value* argumento(const Kwargs& kw, const orm::Handle& h);
// A construction's number: a number as it is, a text with a decimal point; UserDataError
// naming the member otherwise.
double numeroConstruccion(const Hueco& hueco, const orm::Handle& h, const Value& v);
}  // namespace huecos

// For callers that hold an opening as a plain record (the lighting export, the copy of an opaque
// element): the members of the same names.
core::ObjectPtr exportarAAplicacionTarvo(Hueco& hueco, ExportacionHuecos* exportacion = nullptr);

}  // namespace model
