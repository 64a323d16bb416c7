// The add-on's stored record of its measure sets: the JSON text kept in the project under the maker
// word, its one writer and its one reader, and where the project keeps it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/value.hpp"
#include "orm/handles.hpp"

namespace model {
class Proyecto;
}  // namespace model

namespace addon {

// The orientations a window measure chooses for, in their stored order: the eight of the facades,
// the skylights, and the one choice for all of them.
enum class Orientacion : std::uint8_t { Norte, NE, Este, SE, Sur, SO, Oeste, NO, Lucernarios, Todas };

}  // namespace addon

template <>
struct orm::Choice<addon::Orientacion> {
  using O = addon::Orientacion;
  static constexpr ChoiceEntry<O> entries[] = {
      {O::Norte, "Norte"}, {O::NE, "NE"},           {O::Este, "Este"},   {O::SE, "SE"}, {O::Sur, "Sur"},
      {O::SO, "SO"},       {O::Oeste, "Oeste"},     {O::NO, "NO"},       {O::Lucernarios, "Lucernarios"},
      {O::Todas, "Todas"},
  };
};

namespace addon {

// The orientation words of the window measures (the texts of Orientacion), in their stored order; the
// record's glazing keys are a prefix followed directly by the word ("vidrioSeleccionadoNorte").
inline constexpr std::array<std::string_view, 10> kOrientacionesGuardadas = [] {
  std::array<std::string_view, 10> r{};
  static_assert(std::size(orm::Choice<Orientacion>::entries) == r.size());
  for (std::size_t k = 0; k < r.size(); ++k) r[k] = orm::Choice<Orientacion>::entries[k].text;
  return r;
}();
// Every orientation, in the stored order.
inline constexpr std::array<Orientacion, 10> kOrientaciones = [] {
  std::array<Orientacion, 10> r{};
  for (std::size_t k = 0; k < r.size(); ++k) {
    r[k] = orm::Choice<Orientacion>::entries[k].value;
    // The table lists the enumerators in their order, which is the stored one.
    if (static_cast<std::size_t>(r[k]) != k) throw "Orientacion: the table is out of order";
  }
  return r;
}();
// The position of an orientation in the stored order.
constexpr std::size_t indiceOrientacion(Orientacion o) noexcept { return static_cast<std::size_t>(o); }
// The position of an orientation word in kOrientacionesGuardadas; its size for any other text.
constexpr std::size_t indiceOrientacion(std::string_view orientacion) noexcept {
  std::size_t k = 0;
  while (k < kOrientacionesGuardadas.size() && kOrientacionesGuardadas[k] != orientacion) ++k;
  return k;
}

// A measure's three economic values, each none (the record does not hold it, or holds null or no
// number), a whole number or a real: a whole number is written without a decimal point and comes
// back whole, so a service life of 40 years reads "40" again after the save, as before it.
struct CostesGuardados {
  core::Value vidaUtil;
  core::Value costeMedida;
  core::Value costeMantenimiento;
  friend bool operator==(const CostesGuardados&, const CostesGuardados&) = default;
};

// A chosen catalogue product as the record identifies it: by name and the compared numbers.
// Insulation products carry conductivity (and the chosen thickness), glasses U, FS and ID, frames U
// and ID; what a kind does not carry stays none.
struct ProductoGuardado {
  std::string nombre{};
  std::optional<double> conductividad{};
  std::optional<double> espesor{};
  std::optional<double> U{};
  std::optional<double> FS{};
  core::Value ID{};
  friend bool operator==(const ProductoGuardado&, const ProductoGuardado&) = default;
};

struct MedidaAislamientoGuardada {
  core::Value tipoSolucion{};  // as held (null when the record lacks it)
  std::optional<ProductoGuardado> productoSeleccionado{};
  std::optional<ProductoGuardado> acabadoSeleccionado{};
  std::optional<ProductoGuardado> placaSeleccionado{};
  core::Value ID{};
  CostesGuardados costes{};
  // The names of the elements it acts on; none when the measure kept no element list.
  std::optional<std::vector<std::string>> elementos{};
  friend bool operator==(const MedidaAislamientoGuardada&, const MedidaAislamientoGuardada&) = default;
};

// What a window measure chose for one orientation.
struct SeleccionOrientacionGuardada {
  std::optional<ProductoGuardado> vidrio;
  std::optional<ProductoGuardado> marco;
  core::Value estanqueidad;  // null: none chosen
  friend bool operator==(const SeleccionOrientacionGuardada&, const SeleccionOrientacionGuardada&) = default;
};

struct MedidaHuecoGuardada {
  core::Value tipoSolucion{};
  // By the position of the orientation in kOrientacionesGuardadas.
  std::array<SeleccionOrientacionGuardada, kOrientacionesGuardadas.size()> orientaciones{};
  std::vector<std::string> elementos{};
  CostesGuardados costes{};
  friend bool operator==(const MedidaHuecoGuardada&, const MedidaHuecoGuardada&) = default;
};

// The set's installation measure: the host's installation arrays of the improved building.
struct MedidaInstalacionGuardada {
  core::Value datosInstalaciones{};
  CostesGuardados costes{};
  friend bool operator==(const MedidaInstalacionGuardada&, const MedidaInstalacionGuardada&) = default;
};

struct MedidaPTGuardada {
  core::Value pt{};       // the host's row of the thermal bridge; its item 0 is the bridge's name
  core::Value puentes{};  // the thermal-bridge list of the set's host arrays
  CostesGuardados costes{};
  friend bool operator==(const MedidaPTGuardada&, const MedidaPTGuardada&) = default;
};

// One measure group of a set; a group the writer is given empty is not written.
struct GrupoMedidasGuardado {
  std::vector<MedidaAislamientoGuardada> medidasAislamiento{};
  std::vector<MedidaHuecoGuardada> medidasHueco{};
  std::optional<MedidaInstalacionGuardada> medidaInstalacion{};
  std::vector<MedidaPTGuardada> medidasPT{};
  bool vacio() const noexcept {
    return medidasAislamiento.empty() && medidasHueco.empty() && !medidaInstalacion && medidasPT.empty();
  }
  friend bool operator==(const GrupoMedidasGuardado&, const GrupoMedidasGuardado&) = default;
};

struct ConjuntoGuardado {
  bool esPremium = false;
  std::optional<double> emisiones{};
  std::optional<double> ddaBrutaCal{};
  std::optional<double> ddaBrutaRef{};
  std::vector<GrupoMedidasGuardado> listadoMedidas{};
  friend bool operator==(const ConjuntoGuardado&, const ConjuntoGuardado&) = default;
};

// The record: set name (UTF-8) to its entry, in the order written. Names are unique: put() replaces
// the entry of a name already there. An entry read from a text keeps that text too (enBruto); an
// entry another record gives with conserva() is written as that text again, byte for byte, while
// put() makes an entry anew.
class InformacionSerializada {
 public:
  using Entrada = std::pair<std::string, ConjuntoGuardado>;
  void put(std::string nombre, ConjuntoGuardado conjunto);
  // The entry of that name of `leido`, to be written as the text it was read from (as written
  // anew when it was read from none); nothing when `leido` has none.
  void conserva(const InformacionSerializada& leido, std::string_view nombre);
  const ConjuntoGuardado* find(std::string_view nombre) const noexcept;
  // The text the entry was read from; null for one made anew.
  const std::string* enBruto(std::string_view nombre) const noexcept;
  // The text the writer writes for the entry: the one conserva() gave it; null otherwise.
  const std::string* conservado(std::string_view nombre) const noexcept;
  bool empty() const noexcept { return conjuntos_.empty(); }
  std::size_t size() const noexcept { return conjuntos_.size(); }
  auto begin() const { return conjuntos_.begin(); }
  auto end() const { return conjuntos_.end(); }
  // The entries alone.
  friend bool operator==(const InformacionSerializada& a, const InformacionSerializada& b) {
    return a.conjuntos_ == b.conjuntos_;
  }

 private:
  friend InformacionSerializada leerInformacionSerializada(std::string_view texto);
  std::vector<Entrada> conjuntos_;
  // By name, the texts of the entries read, and those of the entries kept.
  std::vector<std::pair<std::string, std::string>> brutos_;
  std::vector<std::pair<std::string, std::string>> conservados_;
};

// The JSON text: ASCII only (every other character as a \u escape), no line breaks; numbers that are
// not finite are written as null; an entry read from a text as that text. An empty record is "{}".
std::string escribirInformacionSerializada(const InformacionSerializada& info);

// The record read back from its text. A text that is not JSON, or whose parts are not of the kinds
// the writer writes, is a core::FileError naming the record and where in it. Null numbers read as
// none, and so do the host's own writer's numbers that are not finite (NaN, Infinity, -Infinity),
// which JSON lacks.
InformacionSerializada leerInformacionSerializada(std::string_view texto);

// The text of the project's stored record: the newest of its extra-information records named with
// the maker word `fabricante`; none when it has none (several are no error).
std::optional<std::string> textoInformacionSerializada(const model::Proyecto& proyecto, std::string_view fabricante);

// Stores `texto` as the project's record under the maker word: the newest such record takes the
// text (the host's dictionary, newest last, ends the same as if one record had been added); a new
// record is made when the project has none. Calling it again adds no record.
void guardarInformacionSerializada(model::Proyecto& proyecto, std::string_view fabricante, const std::string& texto);

}  // namespace addon
