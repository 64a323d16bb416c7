// The glazed opening `Hueco` and its three definition modes: estimated door, estimated and known window.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/models.hpp"

namespace model {

class Proyecto;
class PatronSombra;
class Toldo;
class Voladizo;
class Retranqueo;
class OtroElementoCorrectorSolar;
class LamasHorizontales;
class LamasVerticales;
class Lucernario;

// The glass and frame values a definition mode supplies before the rules every opening shares
// (frame share, double window) apply: its table's or its typed values.
struct ValoresModo {
  std::optional<double> Uvidrio;  // W/m²K
  std::optional<double> Gvidrio;  // fraction
};

// What every opening offers, whatever its definition mode.
class FamiliaHueco {
 public:
  virtual ~FamiliaHueco() = default;

  // "Techo" for an opening in a roof, otherwise the orientation of the element that holds it
  // (nullopt when that element holds none).
  virtual std::optional<std::string> orientacion() const = 0;

  // The glass transmittance (W/m²K), glass solar factor and frame transmittance (W/m²K) after the
  // frame-share and double-window rules. UserDataError when a value they need is missing.
  virtual double Uvidrio() const = 0;
  virtual double Gvidrio() const = 0;
  virtual double Umarco() const = 0;

  // The mode's own glass values and frame transmittance, before those rules.
  virtual ValoresModo vidrioDelModo() const = 0;
  virtual double marcoDelModo() const = 0;

  // Reads the mode's own values from the host opening object.
  virtual void importarDeTarvoDatosConcretos(const core::HostObject& objeto) = 0;
  // Writes the mode's own values into the host opening object the shared export filled.
  virtual void exportarAAplicacionTarvoDatosConcretos(core::HostObject& objeto) const = 0;
  // The host opening class the mode is kept in ("HuecoEstimadas", "HuecoConocidas").
  virtual std::string_view claseTarvo() const = 0;
};

// The opening's orientation, for the interface.
std::optional<std::string> orientacionHueco(const Model& hueco);

// --- the record ---

// Settles the four dimension fields: each of length, height and multiplier that reads as a number
// is stored (one that does not keeps the field's value); the area is then their product when all
// three hold numbers, else the given area when it reads as one. Host texts (`comaDecimal`) may
// carry a decimal comma; the model's own values are read with a point only.
void importarDimensiones(Model& hueco, const Value& longitud, const Value& altura, const Value& multiplicador,
                         const Value& superficie, bool comaDecimal = false);
// The check of `superficie`: the area field's own checks, as required, unless the three
// dimensions give it.
orm::Messages validadorSuperficie(const Model& hueco);
// Copies the shared fields onto `nuevoHueco` and returns it.
Model& duplicarHueco(const Model& hueco, Model& nuevoHueco);
// "<Class>: <nombre> (<id>)", ASCII only.
std::string textoHueco(const Model& hueco);

// --- glass, frame and whole opening ---

// The rules every mode shares over its own values: no glass at a frame share of 100 % or more,
// and a double window adds 0.18 m²K/W to each transmittance and takes 18 % off the solar factor.
double UvidrioHueco(const Model& hueco);
double GvidrioHueco(const Model& hueco);
double UmarcoHueco(const Model& hueco);
// W/m²K: glass and frame weighted by their shares.
double Uhueco(const Model& hueco);
// The summer solar factor with the protections' summer corrector.
double factorSolarHuecoVerano(const Model& hueco);
// Radians from south, growing towards the west; 0 for a roof or an orientation outside the table.
double anguloOrientacion(const Model& hueco);
// Radians; every opening counts as vertical.
double anguloInclinacion(const Model& hueco);
// kWh/m²: the July irradiation on the opening, from the project's HE1 zone (and its province, for
// the islands' climates) and the opening's orientation. UserDataError when the table holds neither.
double irradiacionSolarMesJulio(const Model& hueco);

// --- solar protections seen from the opening ---

// The protections of the opening, one per kind at most, in the fixed order of the kinds:
// overhang, reveal, horizontal slats, vertical slats, awning, light well, other corrector.
std::vector<Model*> elementosProteccionSolar(const Model& hueco);
bool tieneElementosProteccionSolar(const Model& hueco);
// As the host counts them: an opening in a roof only counts an awning, a light well or another
// corrector.
bool tieneElementosProteccionSolarParaExportacionAAplicacionTarvo(const Model& hueco);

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
double correctorFactorSolar(const Model& hueco);
double correctorFactorSolarInvierno(const Model& hueco);
double correctorFactorSolarVerano(const Model& hueco);

// --- CTE 2020 HE1 checks ---

// W/m²K: 5.7 for a frame share above 50 %, else the limit of the project's winter zone.
double getCTE2020_HE1_ULimite(const Model& hueco);
// m³/h·m² at 100 Pa; nullopt for a project without a winter zone.
std::optional<double> getCTE2020_HE1_permeabilidadAireLimite(const Model& hueco);
// Store limit and verdict; an opening exempt from the check gets neither.
void calculoCumple_CTE2020_HE1_Ulimite(Model& hueco);
void calculoCumple_CTE2020_HE1_permeabilidadAire(Model& hueco);

// --- the host exchange ---

// What one export of a project's openings shares: the host objects already written (a second
// opening holding one of them writes into a copy) and the problems to report.
struct ExportacionHuecos {
  std::vector<const core::HostObject*> escritos;
  std::vector<std::string> problemas;
};
// Fills the opening from a host opening object (null or an empty list: the recorded one).
// `problemas` receives the protection steps that failed.
void importarDeTarvo(Model& hueco, const Value& datosOriginalTarvo = Value(),
                     std::vector<std::string>* problemas = nullptr);
// Writes the opening into its host opening object, or a new one, and returns it.
core::ObjectPtr exportarAAplicacionTarvo(Model& hueco, ExportacionHuecos* exportacion = nullptr);
// The host's 25-position list of the opening's solar protections, both ways.
void importarDeTarvoElementosProteccionSolar(Model& hueco, const Value& lista,
                                             std::vector<std::string>* problemas = nullptr);
Value exportarAAplicacionTarvoElementosProteccionSolar(const Model& hueco,
                                                       std::vector<std::string>* problemas = nullptr);

// --- copies and conversion ---

// A known window copying a known window or an estimated door (whose computed values it stores),
// hung from the given project and element (the source's when null).
Model& duplicarComoHuecoConocido(const Model& hueco, Proyecto* proyecto = nullptr,
                                 FamiliaCerramiento* cerramiento = nullptr);
// The same, with the project and element given as named values (records or null).
Model& duplicarComoHuecoConocido(const Model& hueco, const Kwargs& kw);
// Replaces an estimated window or door by a known window with its values (to 5 decimals), links
// and protections; the estimated opening is deleted.
Model& convertirAHuecoConocido(Model& hueco);
// Deletes the protections that still hang from the opening (the opening's own delete).
void borraProteccionesDelHueco(Model& hueco);
// Hands the opening's solar protections over to another opening (a copy that replaces it): the
// same records, each linked to `nuevo`, so that deleting `hueco` leaves them.
void pasaProtecciones(const Model& hueco, Model& nuevo);

// The members of Hueco, by handle.
struct HuecoCampos : DatosTarvoCampos {
  static constexpr orm::Link<Proyecto> proyecto{"proyecto"};
  static constexpr orm::Link<FamiliaCerramiento> cerramiento{"cerramiento"};
  // A measure set of either kind: a whole-building set is not a C++ ConjuntoMedidaMejora, and the
  // sets have no family interface to type the link with.
  static constexpr orm::Link<> conjunto{"conjunto"};
  static constexpr orm::Text nombre{"nombre"};
  static constexpr orm::Real superficie{"superficie"};
  static constexpr orm::Real longitud{"longitud"};
  static constexpr orm::Real altura{"altura"};
  static constexpr orm::Real multiplicador{"multiplicador"};
  static constexpr orm::Real porcMarco{"porcMarco"};
  static constexpr orm::Real permeabilidad{"permeabilidad"};
  static constexpr orm::Real absortividad{"absortividad"};
  static constexpr orm::Link<PatronSombra> patronSombra{"patronSombra"};
  static constexpr orm::Bool tieneDobleVentana{"tieneDobleVentana"};
  static constexpr orm::Bool CTE2020_cumpleHE1_ULimite{"CTE2020_cumpleHE1_ULimite"};
  static constexpr orm::Real CTE2020_HE1_ULimite{"CTE2020_HE1_ULimite"};
  static constexpr orm::Bool CTE2020_HE1_modificado{"CTE2020_HE1_modificado"};
  static constexpr orm::Bool CTE2020_HE1_modificadoPermeabilidad{"CTE2020_HE1_modificadoPermeabilidad"};
  static constexpr orm::Bool CTE2020_cumpleHE1_permeabilidadAire{"CTE2020_cumpleHE1_permeabilidadAire"};
  static constexpr orm::Real CTE2020_HE1_permeabilidadAireLimite{"CTE2020_HE1_permeabilidadAireLimite"};
  static constexpr orm::Bool CTE2020_cumpleHE1_relacionCambioAire{"CTE2020_cumpleHE1_relacionCambioAire"};
  static constexpr orm::Any umbralActivacionProteccionSolar{"umbralActivacionProteccionSolar"};
  static constexpr orm::TextChoice colorPersiana{"colorPersiana"};
  // A text, or null when the element holding the opening has no orientation.
  static constexpr orm::Computed<core::Value> orientacion{"orientacion"};
  // W/m²K.
  static constexpr orm::Computed<double> Uhueco{"Uhueco"};
  static constexpr orm::Computed<double> factorSolarHuecoVerano{"factorSolarHuecoVerano"};
  // Radians.
  static constexpr orm::Computed<double> anguloOrientacion{"anguloOrientacion"};
  static constexpr orm::Computed<double> anguloInclinacion{"anguloInclinacion"};
  static constexpr orm::Computed<double> irradiacionSolarMesJulio{"irradiacionSolarMesJulio"};
  static constexpr orm::Computed<bool> tieneElementosProteccionSolar{"tieneElementosProteccionSolar"};
  static constexpr orm::Computed<bool> tieneElementosProteccionSolarParaExportacionAAplicacionTarvo{
      "tieneElementosProteccionSolarParaExportacionAAplicacionTarvo"};
  // A list of the protection records.
  static constexpr orm::Computed<core::Value> elementosProteccionSolar{"elementosProteccionSolar"};
  static constexpr orm::Computed<double> correctorFactorSolar{"correctorFactorSolar"};
  static constexpr orm::Computed<double> correctorFactorSolarInvierno{"correctorFactorSolarInvierno"};
  static constexpr orm::Computed<double> correctorFactorSolarVerano{"correctorFactorSolarVerano"};
  static constexpr orm::RelatedOne<Toldo> toldo{"toldo"};
  static constexpr orm::RelatedOne<Voladizo> voladizo{"voladizo"};
  static constexpr orm::RelatedOne<Retranqueo> retranqueo{"retranqueo"};
  static constexpr orm::RelatedOne<OtroElementoCorrectorSolar> otroElementoControlSolar{"otroElementoControlSolar"};
  static constexpr orm::RelatedOne<LamasHorizontales> lamasHorizontales{"lamasHorizontales"};
  static constexpr orm::RelatedOne<LamasVerticales> lamasVerticales{"lamasVerticales"};
  static constexpr orm::RelatedOne<Lucernario> lucernario{"lucernario"};
  static constexpr orm::TextChoice tipo{"tipo"};
};

// Stores the opening's own named values of a construction (the others are the mode's or ignored).
void construyeHueco(Model& hueco, const Kwargs& kw);
[[noreturn]] void sinModo(const Model& hueco, std::string_view que);

template <class Base>
class HuecoMix : public Base, public HuecoCampos, public FamiliaHueco {
  ORM_LEVEL(Hueco, Base)

 public:
  explicit HuecoMix(Init init) : Base(Init{init.cls, {}}) { construyeHueco(*this, init.kw); }

  std::optional<std::string> orientacion() const override { return orientacionHueco(*this); }
  double Uvidrio() const override { return UvidrioHueco(*this); }
  double Gvidrio() const override { return GvidrioHueco(*this); }
  double Umarco() const override { return UmarcoHueco(*this); }
  ValoresModo vidrioDelModo() const override { sinModo(*this, "vidrioDelModo"); }
  double marcoDelModo() const override { sinModo(*this, "marcoDelModo"); }
  void importarDeTarvoDatosConcretos(const core::HostObject&) override {
    sinModo(*this, "importarDeTarvoDatosConcretos");
  }
  void exportarAAplicacionTarvoDatosConcretos(core::HostObject&) const override {
    sinModo(*this, "exportarAAplicacionTarvoDatosConcretos");
  }
  std::string_view claseTarvo() const override { sinModo(*this, "claseTarvo"); }
  std::string repr() const override { return textoHueco(*this); }
  // The protections still hanging from the opening go with it.
  bool delete_(const orm::ClassInfo* claseExclusionAscendente = nullptr) override {
    borraProteccionesDelHueco(*this);
    return Base::delete_(claseExclusionAscendente);
  }
};

// The estimated modes' values from the host's default-value table; `tipoVidrio` is the empty
// text for a door.
ValoresModo vidrioEstimado(const Model& hueco, std::string_view tipoVidrio, std::string_view tipoMarco);
double marcoEstimado(const Model& hueco, std::string_view tipoVidrio, std::string_view tipoMarco);
void escribeTiposEstimados(const Model& hueco, core::HostObject& objeto, bool conVidrio);
// The known mode's typed values.
ValoresModo vidrioConocido(const Model& hueco);
double marcoConocido(const Model& hueco);
void importaValoresConocidos(Model& hueco, const core::HostObject& objeto);
void escribeValoresConocidos(const Model& hueco, core::HostObject& objeto);
// A named value of a construction, if given.
const Value* argumento(const Kwargs& kw, const orm::Handle& h);
// A construction's number: a number as it is, a text with a decimal point; UserDataError
// naming the member otherwise.
double numeroConstruccion(const Model& hueco, const orm::Handle& h, const Value& v);

// The glass and frame values every mode computes, by handle. Kept apart from the modes' member
// structs: the records answer them through the family interface's functions of the same names.
struct ValoresModoCampos {
  // W/m²K, fraction, W/m²K.
  static constexpr orm::Computed<double> Uvidrio{"Uvidrio"};
  static constexpr orm::Computed<double> Gvidrio{"Gvidrio"};
  static constexpr orm::Computed<double> Umarco{"Umarco"};
};

// The members of PuertaEstimada, by handle.
struct PuertaEstimadaCampos {
  static constexpr orm::TextChoice tipoMarco{"tipoMarco"};
};

// The mode is held twice, by the class and by the text `tipo` that the exchange writers read; it is
// stored after the named values so that a `tipo` given among them never wins over the class.
template <class Base>
class PuertaEstimadaMix : public Base, public PuertaEstimadaCampos {
  ORM_LEVEL(PuertaEstimada, Base)

 public:
  explicit PuertaEstimadaMix(Init init) : Base(Init{init.cls, init.kw}) {
    this->set(HuecoCampos::tipo, "Estimado");
    if (const Value* v = argumento(init.kw, PuertaEstimadaCampos::tipoMarco))
      this->set(PuertaEstimadaCampos::tipoMarco, *v);
  }

  // A door has no glass type: the table is asked with the empty text.
  ValoresModo vidrioDelModo() const override {
    return vidrioEstimado(*this, "", this->at(PuertaEstimadaCampos::tipoMarco));
  }
  double marcoDelModo() const override { return marcoEstimado(*this, "", this->at(PuertaEstimadaCampos::tipoMarco)); }
  void importarDeTarvoDatosConcretos(const core::HostObject& objeto) override {
    this->set(PuertaEstimadaCampos::tipoMarco, objeto.get(PuertaEstimadaCampos::tipoMarco.name()));
  }
  void exportarAAplicacionTarvoDatosConcretos(core::HostObject& objeto) const override {
    escribeTiposEstimados(*this, objeto, false);
  }
  std::string_view claseTarvo() const override { return "HuecoEstimadas"; }
  // A copy of a door is a known window with the door's values.
  Model* duplicar(const Kwargs& kw = {}) override { return &duplicarComoHuecoConocido(*this, kw); }
};

// The members of HuecoEstimado, by handle.
struct HuecoEstimadoCampos {
  static constexpr orm::TextChoice tipoVidrio{"tipoVidrio"};
  static constexpr orm::TextChoice tipoMarco{"tipoMarco"};
};

template <class Base>
class HuecoEstimadoMix : public Base, public HuecoEstimadoCampos {
  ORM_LEVEL(HuecoEstimado, Base)

 public:
  explicit HuecoEstimadoMix(Init init) : Base(Init{init.cls, init.kw}) {
    this->set(HuecoCampos::tipo, "Estimado");
    if (const Value* v = argumento(init.kw, HuecoEstimadoCampos::tipoVidrio))
      this->set(HuecoEstimadoCampos::tipoVidrio, *v);
    if (const Value* v = argumento(init.kw, HuecoEstimadoCampos::tipoMarco))
      this->set(HuecoEstimadoCampos::tipoMarco, *v);
  }

  ValoresModo vidrioDelModo() const override {
    const std::string vidrio = this->at(HuecoEstimadoCampos::tipoVidrio);
    return vidrioEstimado(*this, vidrio, this->at(HuecoEstimadoCampos::tipoMarco));
  }
  // The frame's value does not depend on the glass: a window without a glass type still has one.
  double marcoDelModo() const override {
    return marcoEstimado(*this, this->getOr(HuecoEstimadoCampos::tipoVidrio, std::string()),
                         this->at(HuecoEstimadoCampos::tipoMarco));
  }
  void importarDeTarvoDatosConcretos(const core::HostObject& objeto) override {
    this->set(HuecoEstimadoCampos::tipoVidrio, objeto.get(HuecoEstimadoCampos::tipoVidrio.name()));
    this->set(HuecoEstimadoCampos::tipoMarco, objeto.get(HuecoEstimadoCampos::tipoMarco.name()));
  }
  void exportarAAplicacionTarvoDatosConcretos(core::HostObject& objeto) const override {
    escribeTiposEstimados(*this, objeto, true);
  }
  std::string_view claseTarvo() const override { return "HuecoEstimadas"; }
};

// The members of HuecoConocido, by handle.
struct HuecoConocidoCampos {
  static constexpr orm::Real UvidrioConocido{"UvidrioConocido"};
  static constexpr orm::Real GvidrioConocido{"GvidrioConocido"};
  static constexpr orm::Real UmarcoConocido{"UmarcoConocido"};
};

template <class Base>
class HuecoConocidoMix : public Base, public HuecoConocidoCampos {
  ORM_LEVEL(HuecoConocido, Base)

 public:
  explicit HuecoConocidoMix(Init init) : Base(Init{init.cls, init.kw}) {
    this->set(HuecoCampos::tipo, "Conocido");
    for (const orm::Handle* h : {static_cast<const orm::Handle*>(&HuecoConocidoCampos::UvidrioConocido),
                                 static_cast<const orm::Handle*>(&HuecoConocidoCampos::GvidrioConocido),
                                 static_cast<const orm::Handle*>(&HuecoConocidoCampos::UmarcoConocido)})
      if (const Value* v = argumento(init.kw, *h)) this->set(*h, numeroConstruccion(*this, *h, *v));
  }

  ValoresModo vidrioDelModo() const override { return vidrioConocido(*this); }
  double marcoDelModo() const override { return marcoConocido(*this); }
  void importarDeTarvoDatosConcretos(const core::HostObject& objeto) override {
    importaValoresConocidos(*this, objeto);
  }
  void exportarAAplicacionTarvoDatosConcretos(core::HostObject& objeto) const override {
    escribeValoresConocidos(*this, objeto);
  }
  std::string_view claseTarvo() const override { return "HuecoConocidas"; }
  // A copy is a known window hung from the given project and element (its own when not given).
  Model* duplicar(const Kwargs& kw = {}) override { return &duplicarComoHuecoConocido(*this, kw); }
};

// A window, door or skylight of an opaque envelope element; an improved opening when it belongs
// to a measure set.
ORM_CHAIN_CLASS(Hueco, HuecoMix);

// A door estimated from its frame type alone.
ORM_CHAIN_CLASS(PuertaEstimada, PuertaEstimadaMix, HuecoMix);

// An opening estimated from its glass and frame types.
ORM_CHAIN_CLASS(HuecoEstimado, HuecoEstimadoMix, HuecoMix);

// An opening whose glass and frame values are known.
ORM_CHAIN_CLASS(HuecoConocido, HuecoConocidoMix, HuecoMix);

}  // namespace model
