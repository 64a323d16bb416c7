// The catalogue's products in memory: insulation, board, finish, glass and frame products, their
// icons, combinations, prices, airtightness classes and the glasses' selection rules.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/value.hpp"

namespace addon {

// A number of the catalogue as its cell holds it, a whole number or a real: its "%s" text keeps
// them apart (1 shows as "1", 1.0 as "1.0"), as the glazing panel shows a glass's U and g. Code
// reads and sets it as a real.
class NumeroCatalogo {
 public:
  NumeroCatalogo(double valor = 0.0) : valor_(valor) {}  // NOLINT(google-explicit-constructor)
  static NumeroCatalogo entero(std::int64_t n);
  operator double() const { return valor_; }  // NOLINT(google-explicit-constructor)
  bool esEntero() const { return entero_; }
  // Its "%s" text: the digits of a whole number; a real's str(), 12 significant digits and ".0"
  // on a whole value.
  std::string texto() const;

 private:
  double valor_;
  bool entero_ = false;
};

// Every record of the catalogue: its class shows at run time (className), a value holds it by
// identity, and each attribute can be read by its name through the class's one getter table.
class RegistroCatalogo : public core::RecordBase {
 public:
  std::string_view moduleName() const override { return "productos"; }
  // The attribute of that name; one the class lacks is a core::AttributeError naming class and
  // attribute (a caller's fault: the names come from the add-on's own code).
  virtual core::Value atributo(std::string_view nombre) const = 0;
};

// One row of a class's getter table.
template <class T>
struct Atributo {
  std::string_view nombre;
  core::Value (*leer)(const T&);
};

// Throws the AttributeError of a missing attribute.
[[noreturn]] void faltaAtributo(std::string_view clase, std::string_view nombre);

// Gives T (declaring `kClase` and `static std::span<const Atributo<T>> atributos()`) its class name
// and its lookup by name, on top of Base.
template <class T, class Base>
class ConAtributos : public Base {
 public:
  std::string_view className() const override { return T::kClase; }
  core::Value atributo(std::string_view nombre) const override {
    for (const Atributo<T>& a : T::atributos()) {
      if (a.nombre == nombre) return a.leer(static_cast<const T&>(*this));
    }
    faltaAtributo(T::kClase, nombre);
  }
};

// A feature icon, shared by every product that shows it.
struct Icono final : ConAtributos<Icono, RegistroCatalogo> {
  static constexpr std::string_view kClase = "Icono";
  static std::span<const Atributo<Icono>> atributos();
  std::string nombre;
  std::string imagen;  // picture file name
  std::string tip;     // tooltip text (Catalan in Catalan)
  core::Value id = "";  // the row's ID (an integer once read)
};
using IconoPtr = std::shared_ptr<Icono>;

// What the five product classes share, read by the product sheet and the step panels from
// whichever product they are given.
class ProductoComun : public RegistroCatalogo {
 public:
  std::string nombre;  // Catalan name in Catalan
  // The catalogue's own name (its `nombre` column) whatever the host's language; empty: `nombre`.
  std::string nombreSinTraducir;
  // Its Catalan twin, which a record written by a Catalan session may name it by; empty: none.
  std::string nombreCatalan;
  // What the stored record names the product by, so that a record reads the same in every language.
  const std::string& nombreGuardado() const { return nombreSinTraducir.empty() ? nombre : nombreSinTraducir; }
  // Whether a stored name names the product: its untranslated name, or its name in either language.
  bool nombradoComo(std::string_view n) const {
    return n == nombreGuardado() || n == nombre || (!nombreCatalan.empty() && n == nombreCatalan);
  }
  std::string memoria;  // descriptive text
  std::string url;  // the product's web page
  std::string caracteristicas;
  std::string imagen;  // picture file name
  std::array<IconoPtr, 5> iconos{};  // icono1 to icono5; null for an empty slot
  core::Value id;  // the row's ID
};

// An insulation product. Thicknesses in centimetres.
// Whether `cm` reads as a thickness at all: a finite number above 0.
bool esEspesorAislamiento(double cm) noexcept;

// A product's maximum thickness (cm) that lets the user type one of their own, and the most the
// user may type: no price or figure of the measure is then infinite.
inline constexpr double kEspesorMaximoLibre = 200.0;

struct Producto final : ConAtributos<Producto, ProductoComun> {
  static constexpr std::string_view kClase = "Producto";
  static std::span<const Atributo<Producto>> atributos();
  Producto(std::string nombre, std::vector<double> listaEspesores, double conductividad, std::string memoria);

  std::vector<double> listaEspesores;
  double conductividad = 0.0;  // W/mK
  double espesor = 0.0;  // the thickness chosen
  double espesorMaximo = 200.0;
  std::vector<core::Value> soluciones;

  // Whether `espesor` is exactly one of `listaEspesores` (no tolerance: a thickness typed by the
  // user is told apart from one of the list).
  bool estaEspesorEnListaEspesores() const;
  // Whether the user may type a thickness of their own for it (its maximum is kEspesorMaximoLibre).
  bool admiteEspesorEscrito() const noexcept { return espesorMaximo == kEspesorMaximoLibre; }
  // Whether it takes `cm` as its thickness: exactly one of `listaEspesores`, or, when it admits one
  // typed, a thickness (esEspesorAislamiento) not above kEspesorMaximoLibre. The opaque step takes
  // no other, and a stored set is held to the same rule.
  bool admiteEspesor(double cm) const noexcept;
};

struct ProductoPlaca final : ConAtributos<ProductoPlaca, ProductoComun> {
  static constexpr std::string_view kClase = "ProductoPlaca";
  static std::span<const Atributo<ProductoPlaca>> atributos();
  ProductoPlaca() { id = ""; }
  std::vector<double> listaEspesores;
  double conductividad = 0.0;
};

struct ProductoAcabado final : ConAtributos<ProductoAcabado, ProductoComun> {
  static constexpr std::string_view kClase = "ProductoAcabado";
  static std::span<const Atributo<ProductoAcabado>> atributos();
  ProductoAcabado() { id = ""; }
  std::string nombreCompleto;  // the product sheet's title for this class
  std::string nombreAcabado1;
  std::string nombreAcabado2;
  std::vector<double> listaEspesores;
  double conductividad = 0.0;
};

// An allowed combination of an insulation solution with its insulation, board and finish; it holds
// the records themselves.
struct RelacionSolucionAislamientoPlacaAcabado final
    : ConAtributos<RelacionSolucionAislamientoPlacaAcabado, RegistroCatalogo> {
  static constexpr std::string_view kClase = "RelacionSolucionAislamientoPlacaAcabado";
  static std::span<const Atributo<RelacionSolucionAislamientoPlacaAcabado>> atributos();
  core::Value solucion;  // the solution template, by identity
  std::shared_ptr<Producto> aislamiento;
  std::shared_ptr<ProductoPlaca> placa;  // null: no board
  std::shared_ptr<ProductoAcabado> acabado;  // null: no finish
  core::Value esPremium = false;
  core::Value tipoEdificio;  // as read
};

// The price of a combination, each part named by its catalogue ID (null for no board or finish).
struct PrecioSolucionAislamiento final : ConAtributos<PrecioSolucionAislamiento, RegistroCatalogo> {
  static constexpr std::string_view kClase = "PrecioSolucionAislamiento";
  static std::span<const Atributo<PrecioSolucionAislamiento>> atributos();
  core::Value idSolucion = 1;
  core::Value idAislamiento = 1;
  core::Value idPlaca = 1;
  core::Value idAcabado = 1;
  double costeUnitario = 0.0;
  double costeVariable = 0.0;
  double limiteCosteUnitarioCosteVariable = 0.0;

  // Whether it is the price of the combination of these four IDs (null for no board or finish).
  bool esDe(const core::Value& solucion, const core::Value& aislamiento, const core::Value& placa,
            const core::Value& acabado) const {
    return idSolucion == solucion && idAislamiento == aislamiento && idPlaca == placa && idAcabado == acabado;
  }
};

// A selection rule of a glass. The selection test reads its attributes by name.
class CaracteristicasSeleccionVidrio : public RegistroCatalogo {
 public:
  core::Value id = 1;
  core::Value zonaClimatica = "";
  core::Value orientacion = "";
  core::Value esPremium = false;
};
using ReglaVidrioPtr = std::shared_ptr<CaracteristicasSeleccionVidrio>;

struct CaracteristicasSeleccionVidrioResidencial final
    : ConAtributos<CaracteristicasSeleccionVidrioResidencial, CaracteristicasSeleccionVidrio> {
  static constexpr std::string_view kClase = "CaracteristicasSeleccionVidrioResidencial";
  static std::span<const Atributo<CaracteristicasSeleccionVidrioResidencial>> atributos();
  double superficieMinima = 0.0;
  double superficieMaxima = 0.0;
};

struct CaracteristicasSeleccionVidrioTerciario final
    : ConAtributos<CaracteristicasSeleccionVidrioTerciario, CaracteristicasSeleccionVidrio> {
  static constexpr std::string_view kClase = "CaracteristicasSeleccionVidrioTerciario";
  static std::span<const Atributo<CaracteristicasSeleccionVidrioTerciario>> atributos();
  double porcentajeMinimo = 0.0;  // excluded
  double porcentajeMaximo = 0.0;  // included
};

struct ProductoVidrio final : ConAtributos<ProductoVidrio, ProductoComun> {
  static constexpr std::string_view kClase = "ProductoVidrio";
  static std::span<const Atributo<ProductoVidrio>> atributos();
  ProductoVidrio() { id = 1; }
  std::string nombreCompleto;  // the product sheet's title for this class
  NumeroCatalogo U = 0.0;      // W/m²K
  NumeroCatalogo FS = 0.0;     // solar factor
  std::vector<core::Value> soluciones;
  std::vector<ReglaVidrioPtr> listadoSeleccionSegunCaracteristicas;
  std::string aspecto;  // appearance label (Catalan in Catalan)

  // Whether some rule, in list order, meets every entry of `variablesSeleccion`, tested in the
  // map's order: "listadoOrientaciones" (the rule's orientation is one of the list),
  // "porcentajeHuecos" (above the rule's minimum, at most its maximum), "esPremium" and any other
  // key naming a rule attribute (value equality: 1 == 1.0 == true). A map without "esPremium" gets
  // the entry false, in the caller's map itself. A key the rule lacks, met while the rule still
  // qualifies, is a core::AttributeError naming class and key.
  bool cumpleCaracteristicas(core::Dict& variablesSeleccion) const;
};

struct ProductoMarco final : ConAtributos<ProductoMarco, ProductoComun> {
  static constexpr std::string_view kClase = "ProductoMarco";
  static std::span<const Atributo<ProductoMarco>> atributos();
  ProductoMarco() { id = 1; }
  NumeroCatalogo U = 0.0;                  // W/m²K
  std::optional<double> porcentaje = 0.0;  // share of the opening, %; none when the catalogue gives none
  std::vector<core::Value> soluciones;  // IDs of the glazing solutions offering the frame
};

// An airtightness class of an opening.
struct CalidadHueco final : ConAtributos<CalidadHueco, RegistroCatalogo> {
  static constexpr std::string_view kClase = "CalidadHueco";
  static std::span<const Atributo<CalidadHueco>> atributos();
  std::string nombre;  // Catalan name in Catalan
  // The catalogue's own name (its `calidad` column); empty: `nombre`. A window measure keeps the
  // class by it, as the stored record does.
  std::string nombreSinTraducir;
  std::string nombreCatalan;  // its Catalan twin; empty: none
  const std::string& nombreGuardado() const { return nombreSinTraducir.empty() ? nombre : nombreSinTraducir; }
  bool nombradoComo(std::string_view n) const {
    return n == nombreGuardado() || n == nombre || (!nombreCatalan.empty() && n == nombreCatalan);
  }
  double permeabilidad = 0.0;
};

// The unit cost of a glass and frame pair, each named by its catalogue ID.
struct PrecioSolucionHueco final : ConAtributos<PrecioSolucionHueco, RegistroCatalogo> {
  static constexpr std::string_view kClase = "PrecioSolucionHueco";
  static std::span<const Atributo<PrecioSolucionHueco>> atributos();
  core::Value idVidrio = "";
  core::Value idMarco = "";
  double costeUnitario = 0.0;
};

}  // namespace addon
