// Lighting installations in their two definition modes, and primary (ventilation) air.
#pragma once

#include "model/iluminacion_documentos.hpp"
#include "model/instalaciones.hpp"

namespace model {

// What code asks of every lighting installation, whatever its mode.
class FamiliaIluminacion {
 public:
  virtual ~FamiliaIluminacion() = default;
  // The installed power, W.
  virtual double potencia() const = 0;
  // The mode data of the host row (position 9): two texts.
  virtual Value datosConcretosTarvo() const = 0;
  // Reads the mode data of a host row.
  virtual void importarDeTarvoDatosConcretos(const core::List& datos) = 0;
};

namespace iluminacion {
// W/m² per 100 lux, from the installed power.
double veei(const Model& r);
// The installed power once the daylight-regulated area is taken into account, W.
double potenciaReal(const Model& r);
// The host installation row (twelve positions) of a lighting installation, and its reading.
Value exportarAAplicacionTarvo(const Model& r, const FamiliaIluminacion& f);
void importarDeTarvo(Model& r, FamiliaIluminacion& f, const Value& fila);
// The estimated power from the host's lamp table.
double potenciaEstimada(const Model& r);
Value datosConocida(const Model& r);
Value datosEstimada(const Model& r);
void importarConocida(Model& r, const core::List& datos);
void importarEstimada(Model& r, const core::List& datos);
[[noreturn]] void sinModo(const Model& r);
}  // namespace iluminacion

// The members of Iluminacion, by handle.
struct IluminacionCampos {
  static constexpr orm::Real iluminanciaMediaHorizontal{"iluminanciaMediaHorizontal"};
  static constexpr orm::Bool controlDeLaIluminacion{"controlDeLaIluminacion"};
  static constexpr orm::Real superficie{"superficie"};
  static constexpr orm::Real superficieConControlIluminacion{"superficieConControlIluminacion"};
  static constexpr orm::Bool esZonaRepresentacion{"esZonaRepresentacion"};
  static constexpr orm::TextChoice actividad{"actividad"};
  static constexpr orm::Computed<double> potencia{"potencia"};
  static constexpr orm::Computed<double> veei{"veei"};
  static constexpr orm::Computed<double> potenciaReal{"potenciaReal"};
  static constexpr orm::Computed<core::Value> tipoInstalacion{"tipoInstalacion"};
};

// Both modes share the row, its reading and the derived values; each mode gives its power and
// its mode data.
template <class Base>
class IluminacionMix : public Base, public FamiliaIluminacion, public IluminacionCampos {
  ORM_LEVEL(Iluminacion, Base)

 public:
  using Base::Base;

  Value exportarAAplicacionTarvo() override { return iluminacion::exportarAAplicacionTarvo(*this, *this); }
  Value tipoInstalacion() const override { return Value("iluminacion"); }
  // A lighting record without mode has none of these: InternalError.
  double potencia() const override { iluminacion::sinModo(*this); }
  Value datosConcretosTarvo() const override { iluminacion::sinModo(*this); }
  void importarDeTarvoDatosConcretos(const core::List&) override { iluminacion::sinModo(*this); }
  // Reads the host row given, or, for an empty or null one, the row stored at construction.
  void importarDeTarvo(const Value& fila = Value()) { iluminacion::importarDeTarvo(*this, *this, fila); }
  void exportarAXML(core::xml::Element& elementoPadre) const { exportarIluminacionAXML(elementoPadre, *this); }
  void exportarAGbXML(core::xml::Element& elementoPadre) const { exportarIluminacionAGbXML(elementoPadre, *this); }
};

// The members of IluminacionConocida, by handle.
struct IluminacionConocidaCampos {
  static constexpr orm::Real potenciaInstalada{"potenciaInstalada"};
  // The installed power (W): the power entered.
  static constexpr const orm::Computed<double>& potencia = IluminacionCampos::potencia;
};

// The host stores the mode before it stores the named values, so a named value `modoDefinicion`
// given at construction is the one that stays. The lighting modes are spelled apart from the other
// installations': no blank before the parenthesis and a lower-case "ensayado".
template <class Base>
class IluminacionConocidaMix : public Base, public IluminacionConocidaCampos {
  ORM_LEVEL(IluminacionConocida, Base)

 public:
  explicit IluminacionConocidaMix(Init init) : Base(std::move(init)) {
    if (!this->holds(InstalacionCampos::modoDefinicion))
      this->set(InstalacionCampos::modoDefinicion, "Conocido(ensayado/justificado)");
  }
  double potencia() const override { return this->at(IluminacionConocidaCampos::potenciaInstalada); }
  Value datosConcretosTarvo() const override { return iluminacion::datosConocida(*this); }
  void importarDeTarvoDatosConcretos(const core::List& datos) override { iluminacion::importarConocida(*this, datos); }
};

// The members of IluminacionEstimada, by handle.
struct IluminacionEstimadaCampos {
  static constexpr orm::TextChoice tipoLampara{"tipoLampara"};
};

template <class Base>
class IluminacionEstimadaMix : public Base, public IluminacionEstimadaCampos {
  ORM_LEVEL(IluminacionEstimada, Base)

 public:
  explicit IluminacionEstimadaMix(Init init) : Base(std::move(init)) {
    if (!this->holds(InstalacionCampos::modoDefinicion)) this->set(InstalacionCampos::modoDefinicion, "Estimado");
  }
  double potencia() const override { return iluminacion::potenciaEstimada(*this); }
  Value datosConcretosTarvo() const override { return iluminacion::datosEstimada(*this); }
  void importarDeTarvoDatosConcretos(const core::List& datos) override { iluminacion::importarEstimada(*this, datos); }
};

namespace airePrimario {
// The host's installation code of primary air.
inline constexpr std::string_view kCodigo = "ventilacion";
// The ventilation flow that counts once heat recovery is taken into account, m³/h.
double caudalEquivalente(const Model& r);
// The host installation row (six positions) of a primary-air unit, and its reading.
Value exportarAAplicacionTarvo(const Model& r);
void importarDeTarvo(Model& r, const Value& fila);
}  // namespace airePrimario

// The members of AirePrimario, by handle.
struct AirePrimarioCampos {
  static constexpr orm::Real caudal{"caudal"};
  static constexpr orm::Bool tieneRecuperadorDeCalor{"tieneRecuperadorDeCalor"};
  static constexpr orm::Real rendEstRecuperador{"rendEstRecuperador"};
  static constexpr orm::Computed<double> caudalEquivalente{"caudalEquivalente"};
};

template <class Base>
class AirePrimarioMix : public Base, public AirePrimarioCampos {
  ORM_LEVEL(AirePrimario, Base)

 public:
  using Base::Base;
  Value exportarAAplicacionTarvo() override { return airePrimario::exportarAAplicacionTarvo(*this); }
  Value tipoInstalacion() const override { return Value(std::string(airePrimario::kCodigo)); }
  // Reads the host row given, or, for an empty or null one, the row stored at construction.
  void importarDeTarvo(const Value& fila = Value()) { airePrimario::importarDeTarvo(*this, fila); }
  void exportarAXML(core::xml::Element& elementoPadre) const { exportarAirePrimarioAXML(elementoPadre, *this); }
  // Primary air has no place in the gbXML document.
  void exportarAGbXML(core::xml::Element&) const {}
};

// The lighting of a zone: illuminance, lit area, daylight regulation and activity.
ORM_CHAIN_CLASS(Iluminacion, IluminacionMix, InstalacionMix);

// Lighting whose installed power is known.
ORM_CHAIN_CLASS(IluminacionConocida, IluminacionConocidaMix, IluminacionMix, InstalacionMix);

// Lighting whose power is estimated from the lamp type.
ORM_CHAIN_CLASS(IluminacionEstimada, IluminacionEstimadaMix, IluminacionMix, InstalacionMix);

// Primary air: the ventilation flow and an optional heat recovery unit.
ORM_CHAIN_CLASS(AirePrimario, AirePrimarioMix, InstalacionMix);

// The first part of the family's declaration: lighting before primary air, as the load order has it.
void declareIluminacionAirePrimario(orm::Module& m);

}  // namespace model
