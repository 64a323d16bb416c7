// A project's data outside the rating: energy prices, certifier, general data, client, report data
// and named pieces of extra information.
#pragma once

#include <utility>

#include "model/models.hpp"

namespace model {

class Proyecto;

// The members of PreciosEnergia, by handle.
struct PreciosEnergiaCampos {
  static constexpr orm::Link<Proyecto> proyecto{"proyecto"};
  static constexpr orm::Real precioGasNatural{"precioGasNatural"};
  static constexpr orm::Real precioGasoleo{"precioGasoleo"};
  static constexpr orm::Real precioElectricidad{"precioElectricidad"};
  static constexpr orm::Real precioGLP{"precioGLP"};
  static constexpr orm::Real precioCarbon{"precioCarbon"};
  static constexpr orm::Real precioBiocarburante{"precioBiocarburante"};
  static constexpr orm::Real precioBiomasaNoDensificada{"precioBiomasaNoDensificada"};
  static constexpr orm::Real precioBiomasaDensificada{"precioBiomasaDensificada"};
  static constexpr orm::Real incrementoPrecioEnergia{"incrementoPrecioEnergia"};
  static constexpr orm::Real tipoInteres{"tipoInteres"};
  // Fuel key to price: a dictionary.
  static constexpr orm::Computed<core::Value> diccPreciosCombustibles{"diccPreciosCombustibles"};
};

template <class Base>
class PreciosEnergiaMix : public Base, public PreciosEnergiaCampos {
  ORM_LEVEL(PreciosEnergia, Base)

 public:
  using Base::Base;
};

// The members of DatosCertificador, by handle.
struct DatosCertificadorCampos {
  static constexpr orm::Link<Proyecto> proyecto{"proyecto"};
  static constexpr orm::Text nombre{"nombre"};
  static constexpr orm::Text nif{"nif"};
  static constexpr orm::Text empresa{"empresa"};
  static constexpr orm::Text cif{"cif"};
  static constexpr orm::Text direccion{"direccion"};
  static constexpr orm::TextChoice provincia{"provincia"};
  static constexpr orm::Text localidad{"localidad"};
  static constexpr orm::Text codigoPostal{"codigoPostal"};
  static constexpr orm::Text telefono{"telefono"};
  static constexpr orm::Text email{"email"};
  static constexpr orm::Text titulacion{"titulacion"};
};

template <class Base>
class DatosCertificadorMix : public Base, public DatosCertificadorCampos {
  ORM_LEVEL(DatosCertificador, Base)

 public:
  using Base::Base;
};

// The members of DatosGenerales, by handle.
struct DatosGeneralesCampos {
  static constexpr orm::Link<Proyecto> proyecto{"proyecto"};
  static constexpr orm::TextChoice normativaVigente{"normativaVigente"};
  static constexpr orm::TextChoice masaParticiones{"masaParticiones"};
  static constexpr orm::Bool blowerDoorTestCheck{"blowerDoorTestCheck"};
  static constexpr orm::Real blowerDoorTestQ50{"blowerDoorTestQ50"};
  static constexpr orm::Real blowerDoorTestN{"blowerDoorTestN"};
  static constexpr orm::Text imagen{"imagen"};
  static constexpr orm::Text plano{"plano"};
  static constexpr orm::Text anyoConstruccion{"anyoConstruccion"};
  static constexpr orm::Bool extrapeninsular{"extrapeninsular"};
};

template <class Base>
class DatosGeneralesMix : public Base, public DatosGeneralesCampos {
  ORM_LEVEL(DatosGenerales, Base)

 public:
  using Base::Base;
};

// The members of DatosCliente, by handle.
struct DatosClienteCampos {
  static constexpr orm::Link<Proyecto> proyecto{"proyecto"};
  static constexpr orm::TextChoice provincia{"provincia"};
  static constexpr orm::Text nombre{"nombre"};
  static constexpr orm::Text direccion{"direccion"};
  static constexpr orm::Text telefono{"telefono"};
  static constexpr orm::Text email{"email"};
  static constexpr orm::Text localidad{"localidad"};
  static constexpr orm::Text codigoPostal{"codigoPostal"};
};

template <class Base>
class DatosClienteMix : public Base, public DatosClienteCampos {
  ORM_LEVEL(DatosCliente, Base)

 public:
  using Base::Base;
};

// The members of DatosInforme, by handle.
struct DatosInformeCampos {
  static constexpr orm::Link<Proyecto> proyecto{"proyecto"};
  static constexpr orm::Date fechaInforme{"fechaInforme"};
  static constexpr orm::Date fechaVisita{"fechaVisita"};
  static constexpr orm::Text conjunto1SeleccionadoNombre{"conjunto1SeleccionadoNombre"};
  static constexpr orm::Text conjunto2SeleccionadoNombre{"conjunto2SeleccionadoNombre"};
  static constexpr orm::Text conjunto3SeleccionadoNombre{"conjunto3SeleccionadoNombre"};
  static constexpr orm::Text comentarios{"comentarios"};
  static constexpr orm::Text documentacion{"documentacion"};
};

template <class Base>
class DatosInformeMix : public Base, public DatosInformeCampos {
  ORM_LEVEL(DatosInforme, Base)

 public:
  using Base::Base;
};

// The two values an InformacionExtra is built from, `nombre` (required) and `informacion` (the
// empty text when not given); any other name, or no name, is a core::TypeError raised before the
// record is numbered.
std::pair<Value, Value> argumentosInformacionExtra(const orm::Kwargs& kw);

// The members of InformacionExtra, by handle.
struct InformacionExtraCampos {
  static constexpr orm::Link<Proyecto> proyecto{"proyecto"};
  static constexpr orm::Text nombre{"nombre"};
  static constexpr orm::Any informacion{"informacion"};
};

// `nombre` and `informacion` are plain attributes, not fields: they take no part in validation.
template <class Base>
class InformacionExtraMix : public Base, public InformacionExtraCampos {
  ORM_LEVEL(InformacionExtra, Base)

 public:
  explicit InformacionExtraMix(Init init) : InformacionExtraMix(init.cls, argumentosInformacionExtra(init.kw)) {}

 private:
  InformacionExtraMix(const orm::ClassInfo* cls, std::pair<Value, Value> args) : Base(Init{cls, {}}) {
    this->set(InformacionExtraCampos::nombre, std::move(args.first));
    this->set(InformacionExtraCampos::informacion, std::move(args.second));
  }
};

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
class PreciosEnergia : public orm::Chain<PreciosEnergiaMix> {
  ORM_SCHEMA(PreciosEnergia)

 public:
  using Base = orm::Chain<PreciosEnergiaMix>;
  using Base::Base;
  static void schema(orm::ClassBuilder& b);

  // Gives every value that is null the matching default; values already set stay.
  void completarPreciosEnergia(const PreciosEnergiaPorDefecto& porDefecto = {});
  // Fuel key ("Gas Natural", "Gasóleo-C", ...) to the current price, null where unset.
  Value diccPreciosCombustibles() const;
};

// The certifying technician of a project.
class DatosCertificador : public orm::Chain<DatosCertificadorMix> {
  ORM_SCHEMA(DatosCertificador)

 public:
  using Base = orm::Chain<DatosCertificadorMix>;
  using Base::Base;
  static void schema(orm::ClassBuilder& b);

  // The technician's fields under the keys of a project description ("nombreYApellidosTecnico",
  // "nifTecnico", ...), texts as UTF-8 byte texts.
  Value getDiccParaJson() const;
};

// The general data of a project's building.
class DatosGenerales : public orm::Chain<DatosGeneralesMix> {
  ORM_SCHEMA(DatosGenerales)

 public:
  using Base = orm::Chain<DatosGeneralesMix>;
  using Base::Base;
  // The blower-door values must be numbers once the test is ticked; the picture and the site plan
  // are compulsory when the validation is given `imagen` or `plano` = "required".
  static void schema(orm::ClassBuilder& b);
};

ORM_CHAIN_CLASS(DatosCliente, DatosClienteMix);

ORM_CHAIN_CLASS(DatosInforme, DatosInformeMix);

ORM_CHAIN_CLASS(InformacionExtra, InformacionExtraMix);

}  // namespace model
