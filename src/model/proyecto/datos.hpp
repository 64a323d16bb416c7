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

  using Record::Record;
  static void schema(orm::ClassBuilder& b);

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

  using Record::Record;
  static void schema(orm::ClassBuilder& b);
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

  using Record::Record;
  static void schema(orm::ClassBuilder& b);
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

  using Record::Record;
  static void schema(orm::ClassBuilder& b);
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
