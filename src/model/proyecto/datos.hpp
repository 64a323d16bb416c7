// A project's data outside the rating: energy prices, certifier, general data, client, report data
// and named pieces of extra information.
#pragma once

#include <utility>

#include "model/proyecto/models.hpp"

namespace model {

class Proyecto;

// What PreciosEnergia::completarPreciosEnergia puts in place of a missing value: prices in €/kWh;
// the yearly price increase and the interest rate as percentages.
struct PreciosEnergiaPorDefecto {
  double precioGasNaturalPorDefecto = 0.08;
  double precioGasoleoPorDefecto = 0.09;
  double precioElectricidadPorDefecto = 0.18;
  double precioGLPPorDefecto = 0.08;
  double precioCarbonPorDefecto = 0.15;
  double precioBiocarburantePorDefecto = 0.09;
  double precioBiomasaNoDensificadaPorDefecto = 0.05;
  double precioBiomasaDensificadaPorDefecto = 0.05;
  double incrementoPrecioEnergiaPorDefecto = 5.0;
  double tipoInteresPorDefecto = 1.5;
};

// The energy prices of a project for the economic analysis. The eight prices are in €/kWh;
// `incrementoPrecioEnergia` and `tipoInteres` hold percentages (5.0 is 5 %) whatever their labels
// say, since the economic indicators divide them by 100.
class PreciosEnergia : public orm::Record<PreciosEnergia> {
  ORM_SCHEMA(PreciosEnergia)

 public:
  using H = orm::Of<PreciosEnergia>;
  static constexpr H::Link<Proyecto> proyecto{"proyecto"};
  static constexpr H::Real precioGasNatural{"precioGasNatural"};
  static constexpr H::Real precioGasoleo{"precioGasoleo"};
  static constexpr H::Real precioElectricidad{"precioElectricidad"};
  static constexpr H::Real precioGLP{"precioGLP"};
  static constexpr H::Real precioCarbon{"precioCarbon"};
  static constexpr H::Real precioBiocarburante{"precioBiocarburante"};
  static constexpr H::Real precioBiomasaNoDensificada{"precioBiomasaNoDensificada"};
  static constexpr H::Real precioBiomasaDensificada{"precioBiomasaDensificada"};
  static constexpr H::Real incrementoPrecioEnergia{"incrementoPrecioEnergia"};
  static constexpr H::Real tipoInteres{"tipoInteres"};
  // The host's energy-price entry the record was read from (entry 1 of `datosAnalisis`).
  static constexpr H::Any datosOriginalTarvo{"datosOriginalTarvo", orm::kNotInJson};
  // The computed attribute, for the generic machinery (diccPreciosCombustibles() computes it):
  // fuel key to price, a dictionary.
  struct Calculado {
    static constexpr H::Computed<core::Value> diccPreciosCombustibles{"diccPreciosCombustibles"};
  };

  using Record::Record;
  static void schema(orm::ClassBuilder& b);

  // Gives every value that is null the matching default; values already set stay.
  void completarPreciosEnergia(const PreciosEnergiaPorDefecto& porDefecto = {});
  // Fuel key ("Gas Natural", "Gasóleo-C", ...) to the current price, null where unset.
  Value diccPreciosCombustibles() const;

  // The ten values from the entry the record keeps, in their order; a number typed with a decimal
  // comma reads as one, and a position that is missing or holds no number leaves its value unset.
  // An entry that is no list is a FileError and leaves the record as it was.
  void importarDeTarvo();
  // A new entry of ten texts: each value as the host writes a number ("0.08", "5.0"), "" when
  // unset.
  Value exportarAAplicacionTarvo() const;
};

// The certifying technician of a project.
class DatosCertificador : public orm::Record<DatosCertificador> {
  ORM_SCHEMA(DatosCertificador)

 public:
  using H = orm::Of<DatosCertificador>;
  static constexpr H::Link<Proyecto> proyecto{"proyecto"};
  static constexpr H::Text nombre{"nombre"};
  static constexpr H::Text nif{"nif"};
  static constexpr H::Text empresa{"empresa"};
  static constexpr H::Text cif{"cif"};
  static constexpr H::Text direccion{"direccion"};
  static constexpr H::TextChoice provincia{"provincia"};
  static constexpr H::Text localidad{"localidad"};
  static constexpr H::Text codigoPostal{"codigoPostal"};
  static constexpr H::Text telefono{"telefono"};
  static constexpr H::Text email{"email"};
  static constexpr H::Text titulacion{"titulacion"};
  // The host administrative row the record was read from.
  static constexpr H::Any datosOriginalTarvo{"datosOriginalTarvo", orm::kNotInJson};

  using Record::Record;
  static void schema(orm::ClassBuilder& b);

  // Fills the technician's fields from positions 10 to 13 and 19 to 25 of the administrative row
  // the record keeps, host texts as text, all-or-nothing: a short row is a FileError naming the
  // position and leaves the record as it was.
  void importarDeTarvo();
  // Writes the technician's fields into their positions of the administrative row `datos` (texts
  // as host texts; the province as "" when the record's own check finds fault with it; a postcode
  // held as a number as its five digits) and returns that same row. A text the host's code page
  // cannot hold is a UserDataError naming the field.
  Value exportarAAplicacionTarvo(Value datos) const;

  // The technician's fields under the keys of a project description ("nombreYApellidosTecnico",
  // "nifTecnico", ...), texts as UTF-8 byte texts.
  Value getDiccParaJson() const;
};

// The general data of a project's building. The blower-door values must be numbers once the test
// is ticked; the picture and the site plan are compulsory when the validation is given `imagen` or
// `plano` = "required".
class DatosGenerales : public orm::Record<DatosGenerales> {
  ORM_SCHEMA(DatosGenerales)

 public:
  using H = orm::Of<DatosGenerales>;
  static constexpr H::Link<Proyecto> proyecto{"proyecto"};
  static constexpr H::TextChoice normativaVigente{"normativaVigente"};
  static constexpr H::TextChoice masaParticiones{"masaParticiones"};
  static constexpr H::Bool blowerDoorTestCheck{"blowerDoorTestCheck"};
  static constexpr H::Real blowerDoorTestQ50{"blowerDoorTestQ50"};
  static constexpr H::Real blowerDoorTestN{"blowerDoorTestN"};
  static constexpr H::Text imagen{"imagen"};
  static constexpr H::Text plano{"plano"};
  static constexpr H::Text anyoConstruccion{"anyoConstruccion"};
  static constexpr H::Bool extrapeninsular{"extrapeninsular"};
  // The host general-data row the record was read from.
  static constexpr H::Any datosOriginalTarvo{"datosOriginalTarvo", orm::kNotInJson};

  using Record::Record;
  static void schema(orm::ClassBuilder& b);

  // Fills the record from positions 0, 10, 11, 13, 17, 18 and 19 of the general-data row it keeps,
  // all-or-nothing: host texts as text; the blower-door values only when the test is ticked
  // (unset otherwise), typed numbers with a decimal point or comma, an empty one unset; another
  // text is a UserDataError naming the value, a short row a FileError naming the position.
  void importarDeTarvo();
  // A new host general-data row of 21 positions from the record and its project (the project's
  // data at 1 to 9, 12, 15, 16 and 20; the town as "Otro" at 3 with its name at 12 when the host's
  // list of the province lacks it). Texts are host texts, numbers as the host writes them, unset
  // values "".
  Value exportarAAplicacionTarvo() const;
};

// The client of a project.
class DatosCliente : public orm::Record<DatosCliente> {
  ORM_SCHEMA(DatosCliente)

 public:
  using H = orm::Of<DatosCliente>;
  static constexpr H::Link<Proyecto> proyecto{"proyecto"};
  static constexpr H::TextChoice provincia{"provincia"};
  static constexpr H::Text nombre{"nombre"};
  static constexpr H::Text direccion{"direccion"};
  static constexpr H::Text telefono{"telefono"};
  static constexpr H::Text email{"email"};
  static constexpr H::Text localidad{"localidad"};
  static constexpr H::Text codigoPostal{"codigoPostal"};
  // The client's contact person, as the host's row gives it; no check applies to it.
  static constexpr H::Any contacto{"contacto"};
  // The host administrative row the record was read from.
  static constexpr H::Any datosOriginalTarvo{"datosOriginalTarvo", orm::kNotInJson};

  using Record::Record;
  static void schema(orm::ClassBuilder& b);

  // Fills the client's fields from positions 5 to 9 and 16 to 18 of the administrative row the
  // record keeps, as DatosCertificador::importarDeTarvo does.
  void importarDeTarvo();
  // Writes the client's fields into positions 5 to 9 and 16 to 18 of `datos`, as
  // DatosCertificador::exportarAAplicacionTarvo does, and returns that same row.
  Value exportarAAplicacionTarvo(Value datos) const;
};

// The report data of a project.
class DatosInforme : public orm::Record<DatosInforme> {
  ORM_SCHEMA(DatosInforme)

 public:
  using H = orm::Of<DatosInforme>;
  static constexpr H::Link<Proyecto> proyecto{"proyecto"};
  static constexpr H::Date fechaInforme{"fechaInforme"};
  static constexpr H::Date fechaVisita{"fechaVisita"};
  static constexpr H::Text conjunto1SeleccionadoNombre{"conjunto1SeleccionadoNombre"};
  static constexpr H::Text conjunto2SeleccionadoNombre{"conjunto2SeleccionadoNombre"};
  static constexpr H::Text conjunto3SeleccionadoNombre{"conjunto3SeleccionadoNombre"};
  static constexpr H::Text comentarios{"comentarios"};
  static constexpr H::Text documentacion{"documentacion"};
  // The host report configuration the record was read from.
  static constexpr H::Any datosOriginalTarvo{"datosOriginalTarvo", orm::kNotInJson};

  using Record::Record;
  static void schema(orm::ClassBuilder& b);

  // Fills the record from the report configuration it keeps: the three set names, comments and
  // documentation (host texts as text), and each date from its three parts (day, month, year),
  // unset when they make no calendar date or the configuration lacks it. An empty configuration
  // unsets all seven values. All-or-nothing: a configuration without one of its first five
  // positions is a FileError naming it.
  void importarDeTarvo();
  // A new seven-entry report configuration: the five texts as host texts, then each date as its
  // three parts ("16", "12", "2026"), three empty texts when unset.
  Value exportarAAplicacionTarvo() const;
};

// A named piece of extra information of a project. `nombre` and `informacion` are plain attributes,
// not fields: they take no part in validation. Construction takes only those two values,
// `nombre` (required) and `informacion` (the empty text when not given); any other name, or no
// name, is a core::TypeError raised before the record is numbered.
class InformacionExtra : public orm::Record<InformacionExtra> {
  ORM_SCHEMA(InformacionExtra)

 public:
  using H = orm::Of<InformacionExtra>;
  static constexpr H::Link<Proyecto> proyecto{"proyecto"};
  static constexpr H::Text nombre{"nombre"};
  static constexpr H::Any informacion{"informacion"};

  explicit InformacionExtra(Init init);
  static void schema(orm::ClassBuilder& b);

 private:
  InformacionExtra(const orm::ClassInfo* cls, std::pair<Value, Value> args);
};

}  // namespace model
