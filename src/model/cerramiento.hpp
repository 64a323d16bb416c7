// The opaque envelope element `Cerramiento` and its three definition-mode bases.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "model/condensaciones.hpp"
#include "model/filas_tarvo.hpp"
#include "model/models.hpp"

namespace core::xml {
class Element;
}

namespace model {

class Proyecto;
class PatronSombra;
class PuenteTermico;
class SistemaConstructivo;

// Transmittance (W/m²K) and mass per area (kg/m²) of an element; a known element given by values
// may lack either.
struct PropiedadesTermicas {
  std::optional<double> U;
  std::optional<double> masaM2;
};

// What every opaque envelope element offers, whatever its family and definition mode. The mode
// bases implement what their modes share; the families override what differs.
class FamiliaCerramiento {
 public:
  virtual ~FamiliaCerramiento() = default;

  // The gross area less the areas of the openings set in the element (its related list `huecos`);
  // the gross area itself when no opening was ever linked to it. m².
  virtual double superficieNeta() const = 0;
  // A compass point for exterior facades, "Techo" for roofs, "Suelo" for floors, an empty text for
  // walls against the ground, party walls and partitions; nullopt when the element holds none.
  virtual std::optional<std::string> orientacion() const = 0;

  // --- thermal properties, computed afresh on every call ---
  // The pair of the element's definition mode. An element whose family gives none (an estimated
  // element of a family not yet able to estimate) is an InternalError naming its class.
  virtual PropiedadesTermicas calculoPropiedadesTermicas() const = 0;
  // The first of the pair.
  virtual std::optional<double> U() const = 0;
  // The second of the pair; rounded to 2 decimals for known elements other than roofs.
  virtual std::optional<double> masaM2() const = 0;
  // The data list the host's default-value tables are looked up by: the position of the building
  // code in force, the HE1 zone and the NBE zone, then whatever the family adds.
  virtual Value getDatosCerramientoParaCalculoPropiedadesTermicasTarvo() const = 0;

  // --- host envelope rows ---
  // Builds the element from a host row; an empty list or null reads the row it keeps.
  virtual void importarDeTarvo(const Value& datosOriginalTarvo) = 0;
  // The class's own part of the row, read after the name, area text and pattern.
  virtual void importarDeTarvoDatosConcretos(const Value& datosOriginalTarvo) = 0;
  // A new host row for the element; nothing of the element changes but what the host is handed.
  virtual Value exportarAAplicacionTarvo() const = 0;
  // The class's own list, held whole at position 9 of the row.
  virtual Value getDatosConcretosParaExportarAAplicacionTarvo() const = 0;
  // The family's own cells of the row (some of positions 1, 5 and 6): written over the shared row
  // and read back from it.
  virtual std::span<const filas::Columna> columnasFilaTarvo() const = 0;

  // --- conversion to the known mode ---
  // The known-mode class that replaces elements of this class, or null when they are not replaced.
  virtual const orm::ClassInfo* claseConocida() const = 0;
  // Replaces the element by its known twin and hands the twin back; null (and nothing changed)
  // when the class names no twin. All or nothing: a failure removes what the conversion made and
  // leaves the element as it was.
  virtual FamiliaCerramiento* convertirACerramientoConocido() = 0;
  // Copies the shared data and the thermal properties of this element into its twin.
  virtual void convertirACerramientoConocidoDatosConcretos(FamiliaCerramiento& nuevoCerramiento) const = 0;

  // --- exchange documents ---
  // Appends the element's `Construction` record of the Quenta document under `elementoPadre`, or
  // nothing for a class that has none.
  virtual void exportarAXML(core::xml::Element& elementoPadre) const = 0;
};

// The named values a construction step takes, each taken out by the handle that names it. Classes
// whose construction takes named values of their own pass the rest on to the step beneath.
class ArgumentosConstruccion {
 public:
  explicit ArgumentosConstruccion(Kwargs kw) : kw_(std::move(kw)) {}
  // The value named by `h`, taken out; nullopt when it was not given.
  std::optional<Value> toma(const orm::Handle& h);
  // The values no one took.
  Kwargs resto() && { return std::move(kw_); }
  // The construction of `cls` takes no other named value: one left is a fault of the caller.
  void exigeVacio(const orm::ClassInfo& cls) const;

 private:
  Kwargs kw_;
};

// What an element class fixes at construction: its family, what it is in contact with and the
// definition mode of its transmittance.
void fijaElemento(Model& r, std::string_view tipo, std::string_view enContactoCon, std::string_view modoDefinicionU);

// The members of Cerramiento, by handle.
struct CerramientoCampos : DatosTarvoCampos {
  static constexpr orm::Link<Proyecto> proyecto{"proyecto"};
  static constexpr orm::Text nombre{"nombre"};
  static constexpr orm::Real superficie{"superficie"};
  static constexpr orm::TextChoice tipo{"tipo"};
  static constexpr orm::Link<PatronSombra> patronSombra{"patronSombra"};
  static constexpr orm::TextChoice modoDefinicionU{"modoDefinicionU"};
  static constexpr orm::Real longitud{"longitud"};
  static constexpr orm::Real altura{"altura"};
  static constexpr orm::Real multiplicador{"multiplicador"};
  // A zone or a subzone.
  static constexpr orm::Link<FamiliaZona> zona{"zona"};
  static constexpr orm::TextChoice enContactoCon{"enContactoCon"};
  static constexpr orm::Bool CTE2020_cumpleHE1_ULimite{"CTE2020_cumpleHE1_ULimite"};
  static constexpr orm::Real CTE2020_HE1_ULimite{"CTE2020_HE1_ULimite"};
  static constexpr orm::Bool CTE2020_HE1_modificado{"CTE2020_HE1_modificado"};
  static constexpr orm::Bool CTE2020_cumpleHS1_condensacionesIntersticiales{
      "CTE2020_cumpleHS1_condensacionesIntersticiales"};
  static constexpr orm::Computed<double> superficieNeta{"superficieNeta"};
  // W/m²K and kg/m², null when the element's mode gives none.
  static constexpr orm::Computed<core::Value> U{"U"};
  static constexpr orm::Computed<core::Value> masaM2{"masaM2"};
  static constexpr orm::Computed<std::string> nombreZona{"nombreZona"};
  static constexpr orm::Computed<std::string> nombreParaTabla{"nombreParaTabla"};
  static constexpr orm::Related<PuenteTermico> puentesTermicos{"puentesTermicos"};
  static constexpr orm::Related<FamiliaHueco> huecos{"huecos"};
  // A field of the known mode only; the other modes hold it as a plain attribute.
  static constexpr orm::Bool definidoPorCapas{"definidoPorCapas"};
  // A field of the exterior facades; the other elements hold it as a plain attribute.
  static constexpr orm::TextChoice orientacion{"orientacion"};
};

// The element's net area and orientation, for the interface.
double superficieNetaCerramiento(const Model& cerramiento);
std::optional<std::string> orientacionCerramiento(const Model& cerramiento);

// What the mode bases share, written once; each takes the element (a record of the family).
namespace cerramientos {

// What the host's default-value tables answer for an element: its U (W/m²K) and its mass per area
// (kg/m², the table's "density"), as given.
struct ValoresTablas {
  double UCerramiento;
  double densidad;
};
// Reads the tables' answer; an InternalError when it is missing or lacks either value.
ValoresTablas valoresTablas(const core::ObjectPtr& respuesta);

// The class's own list (position 9) of a host envelope row; a FileError naming the row when the
// row or the list is missing.
const core::List& colaFilaTarvo(const Value& fila);
// A host cell with no value: null, or an empty text.
bool celdaVacia(const Value& v);
// A host cell as it is, an empty text read as no value.
Value oNulo(const Value& v);
// "%s" of a number (a whole number held as an integer keeps no decimals, one held as a real keeps
// ".0"), the empty text for no value; any other value as it is.
Value textoNumero(const Value& v);

// The text "<class>: <name>" reduced to ASCII.
std::string repr(const Model& r);
// The element's name as the messages show it: its text, the empty text when it has none.
std::string nombreDe(const Model& r);
// `nombre` fitted to 30 characters (cut, or filled with blanks); characters, not bytes.
std::string nombreParaTabla(const Model& r);
// The zone's name, or "Edificio Objeto" for an element of the whole building.
std::string nombreZona(const Model& r);
// The gross area's check, in force only when the area is not derived from the three dimensions.
orm::Messages validadorSuperficie(const Model& r);
// Sets the dimensions from numbers or host texts (blanks around, a decimal point or a decimal
// comma); the empty text or null leaves a dimension as it was; any other text is a UserDataError
// naming the element and the dimension. The area is their product when all three hold a value,
// else the given area.
void importarDimensiones(Model& r, const Value& longitud, const Value& altura, const Value& multiplicador,
                         const Value& superficie);
// Reads the dimensions as importarDimensiones does and sets nothing: an unreadable one fails alike.
void compruebaDimensiones(const Model& r, const Value& longitud, const Value& altura, const Value& multiplicador,
                          const Value& superficie);

// The mass of the pair as the element reports it: rounded to 2 decimals in the known mode except
// for roofs.
std::optional<double> masaM2(const Model& r, const PropiedadesTermicas& p);
// An element whose class gives no thermal properties or no data list: InternalError.
[[noreturn]] void sinOperacion(const Model& r, std::string_view operacion);

// Default mode: the data list, and the host tables' pair for it.
Value datosTablasDefecto(const Model& r);
PropiedadesTermicas propiedadesDefecto(const Model& r);
// Known mode: the layers' pair through the host's appendix E, or the typed values (the fallback
// mass stored on the first read of an element without one).
PropiedadesTermicas propiedadesConocido(const Model& r);
// The estimated mode's insulation checks.
orm::Messages validadorTipoAislamiento(const Model& r);
orm::Messages validadorEspesorAislamiento(const Model& r);
orm::Messages validadorConductividadAislamiento(const Model& r);
orm::Messages validadorResistenciaAislamiento(const Model& r);
// The known mode's checks.
orm::Messages validadorUConocida(const Model& r);
orm::Messages validadorMasaM2Conocida(const Model& r);
orm::Messages validadorSistemaConstructivo(const Model& r);

// Host rows: the shared reader and writer, the known mode's part of them.
void importarDeTarvo(Model& r, const Value& datosOriginalTarvo);
void importarDeTarvoConocido(Model& r, const Value& datosOriginalTarvo);
// Where a family's known-mode class tail holds the flag of given values (the U and mass follow it),
// and whether a construction found by name, or a host composition of that name, must also agree
// with the U of the row.
struct ColaConocido {
  std::size_t posicionDados = 0;
  // The U's place; the mass follows it.
  std::size_t posicionU = 1;
  bool compruebaU = true;
};
void importarDeTarvoConocido(Model& r, const Value& datosOriginalTarvo, const ColaConocido& cola);
Value exportarAAplicacionTarvo(const Model& r);
Value exportarAAplicacionTarvoConocido(const Model& r);
Value datosConcretosConocido(const Model& r);

// Conversion to the known mode.
FamiliaCerramiento* convertirACerramientoConocido(Model& r);
void convertirACerramientoConocidoDatosConcretos(const Model& r, Model& nuevo);

// CTE 2020 element checks. The limit U for the element's row and the project's winter letter;
// an element of no row, or a project without winter letter, is a UserDataError.
double getCTE2020_HE1_ULimite(const Model& r);
// Stores the limit and the verdict; an element outside the check (a renovation that leaves it
// untouched), or one whose U is unknown, gets no verdict.
void calculoCumple_CTE2020_HE1_Ulimite(Model& r);
// The interstitial-condensation verdict of an element in contact with outside air, stored and
// returned (true, false or "faltanDatos"); other elements return what they hold.
Value getCTE2020_HS1_condensacionesIntersticiales(Model& r);
// What the condensation checker of an element is built with: the project's HE1 zone, hygrometry
// (by its programme) and location; the construction's name and its layers' host rows when the
// element is layered.
CerramientoCondInterst::Argumentos argumentosCondensacion(const Model& r);
void calculoCumple_CTE2020_HS1_condensacionesIntersticiales(Model& r);

}  // namespace cerramientos

// An opaque envelope element. Its construction takes only `datosOriginalTarvo`, `proyecto`,
// `superficie` and `nombre`; the elements built on it pass their named values on, and so accept
// these four only.
template <class Base>
class CerramientoMix : public Base, public CerramientoCampos, public FamiliaCerramiento {
  ORM_LEVEL(Cerramiento, Base)

 public:
  explicit CerramientoMix(Init init) : Base(Init{init.cls, {}}) {
    ArgumentosConstruccion argumentos(std::move(init.kw));
    const Value datosOriginalTarvo = argumentos.toma(DatosTarvoCampos::datosOriginalTarvo).value_or(Value::makeList());
    const Value proyecto = argumentos.toma(CerramientoCampos::proyecto).value_or(Value());
    const Value superficie = argumentos.toma(CerramientoCampos::superficie).value_or(Value());
    const Value nombre = argumentos.toma(CerramientoCampos::nombre).value_or(Value());
    argumentos.exigeVacio(*init.cls);
    this->set(DatosTarvoCampos::datosOriginalTarvo, datosOriginalTarvo);
    this->set(CerramientoCampos::proyecto, proyecto);
    if (!superficie.isNull()) this->set(CerramientoCampos::superficie, superficie);
    if (!nombre.isNull()) this->set(CerramientoCampos::nombre, nombre);
    // A field only of the known mode; on the other modes it is a plain attribute.
    this->set(CerramientoCampos::definidoPorCapas, false);
  }

  double superficieNeta() const override { return superficieNetaCerramiento(*this); }
  std::optional<std::string> orientacion() const override { return orientacionCerramiento(*this); }
  std::string repr() const override { return cerramientos::repr(*this); }
  std::string nombreParaTabla() const { return cerramientos::nombreParaTabla(*this); }
  std::string nombreZona() const { return cerramientos::nombreZona(*this); }
  void importarDimensiones(const Value& longitud, const Value& altura, const Value& multiplicador,
                           const Value& superficie) {
    cerramientos::importarDimensiones(*this, longitud, altura, multiplicador, superficie);
  }

  PropiedadesTermicas calculoPropiedadesTermicas() const override {
    cerramientos::sinOperacion(*this, "calculoPropiedadesTermicas");
  }
  std::optional<double> U() const override { return calculoPropiedadesTermicas().U; }
  std::optional<double> masaM2() const override { return cerramientos::masaM2(*this, calculoPropiedadesTermicas()); }
  Value getDatosCerramientoParaCalculoPropiedadesTermicasTarvo() const override {
    cerramientos::sinOperacion(*this, "getDatosCerramientoParaCalculoPropiedadesTermicasTarvo");
  }

  void importarDeTarvo(const Value& datosOriginalTarvo) override {
    cerramientos::importarDeTarvo(*this, datosOriginalTarvo);
  }
  void importarDeTarvo() { importarDeTarvo(Value::makeList()); }
  void importarDeTarvoDatosConcretos(const Value& /*datosOriginalTarvo*/) override {}
  Value exportarAAplicacionTarvo() const override { return cerramientos::exportarAAplicacionTarvo(*this); }
  Value getDatosConcretosParaExportarAAplicacionTarvo() const override {
    cerramientos::sinOperacion(*this, "getDatosConcretosParaExportarAAplicacionTarvo");
  }
  std::span<const filas::Columna> columnasFilaTarvo() const override { return {}; }

  const orm::ClassInfo* claseConocida() const override { return nullptr; }
  FamiliaCerramiento* convertirACerramientoConocido() override {
    return cerramientos::convertirACerramientoConocido(*this);
  }
  void convertirACerramientoConocidoDatosConcretos(FamiliaCerramiento& nuevoCerramiento) const override {
    cerramientos::convertirACerramientoConocidoDatosConcretos(*this, *orm::recordOf(&nuevoCerramiento));
  }
  void exportarAXML(core::xml::Element& /*elementoPadre*/) const override {}

  // CTE 2020 element checks.
  double getCTE2020_HE1_ULimite() const { return cerramientos::getCTE2020_HE1_ULimite(*this); }
  void calculoCumple_CTE2020_HE1_Ulimite() { cerramientos::calculoCumple_CTE2020_HE1_Ulimite(*this); }
  Value getCTE2020_HS1_condensacionesIntersticiales() {
    return cerramientos::getCTE2020_HS1_condensacionesIntersticiales(*this);
  }
  void calculoCumple_CTE2020_HS1_condensacionesIntersticiales() {
    cerramientos::calculoCumple_CTE2020_HS1_condensacionesIntersticiales(*this);
  }
};

template <class Base>
class CerramientoDefectoMix : public Base {
  ORM_LEVEL(CerramientoDefecto, Base)

 public:
  using Base::Base;

  Value getDatosCerramientoParaCalculoPropiedadesTermicasTarvo() const override {
    return cerramientos::datosTablasDefecto(*this);
  }
  PropiedadesTermicas calculoPropiedadesTermicas() const override { return cerramientos::propiedadesDefecto(*this); }
  Value getDatosConcretosParaExportarAAplicacionTarvo() const override { return Value::makeList(); }
};

// The members of CerramientoEstimado, by handle.
struct CerramientoEstimadoCampos {
  static constexpr orm::Bool tieneAislamiento{"tieneAislamiento"};
  static constexpr orm::Bool definidoPorTipoAislamiento{"definidoPorTipoAislamiento"};
  static constexpr orm::TextChoice tipoAislamiento{"tipoAislamiento"};
  static constexpr orm::Real espesorAislamiento{"espesorAislamiento"};
  static constexpr orm::Real conductividadAislamiento{"conductividadAislamiento"};
  static constexpr orm::Real resistenciaAislamiento{"resistenciaAislamiento"};
  // Whether the insulation is a material given by its conductivity ("Otro").
  static constexpr orm::Computed<bool> otroTipoAislamiento{"otroTipoAislamiento"};
};

template <class Base>
class CerramientoEstimadoMix : public Base, public CerramientoEstimadoCampos {
  ORM_LEVEL(CerramientoEstimado, Base)

 public:
  using Base::Base;
};

// The members of CerramientoConocido, by handle.
struct CerramientoConocidoCampos {
  static constexpr orm::Real uConocida{"uConocida"};
  static constexpr orm::Real masaM2Conocida{"masaM2Conocida"};
  static constexpr orm::Link<SistemaConstructivo> sistemaConstructivo{"sistemaConstructivo"};
};

template <class Base>
class CerramientoConocidoMix : public Base, public CerramientoConocidoCampos {
  ORM_LEVEL(CerramientoConocido, Base)

 public:
  using Base::Base;

  PropiedadesTermicas calculoPropiedadesTermicas() const override { return cerramientos::propiedadesConocido(*this); }
  void importarDeTarvoDatosConcretos(const Value& datosOriginalTarvo) override {
    cerramientos::importarDeTarvoConocido(*this, datosOriginalTarvo);
  }
  Value exportarAAplicacionTarvo() const override { return cerramientos::exportarAAplicacionTarvoConocido(*this); }
  // What the known families write at position 9: whether the values are given directly, and the
  // given U and mass as texts.
  Value getDatosConcretosParaExportarAAplicacionTarvo() const override {
    return cerramientos::datosConcretosConocido(*this);
  }
};

ORM_CHAIN_CLASS(Cerramiento, CerramientoMix);

ORM_CHAIN_CLASS(CerramientoDefecto, CerramientoDefectoMix, CerramientoMix);

ORM_CHAIN_CLASS(CerramientoEstimado, CerramientoEstimadoMix, CerramientoMix);

ORM_CHAIN_CLASS(CerramientoConocido, CerramientoConocidoMix, CerramientoMix);

}  // namespace model
