// The lighting family (its two definition modes as entries) and primary (ventilation) air.
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "model/instalaciones/iluminacion_documentos.hpp"
#include "model/instalaciones/instalaciones.hpp"
#include "model/proyecto/filas_tarvo.hpp"

namespace model {

class Iluminacion;

// What tells the lighting modes apart: the mode text the construction stores, the installed power,
// the mode data of the host row (position 9: the mode's own value and the illuminance, as texts)
// and the record class the exchange documents make for the mode.
struct ModoIluminacion {
  std::string_view texto;
  // W; a value the mode needs and lacks is the user's to give.
  double (Iluminacion::*potenciaW)() const;
  std::span<const filas::Columna> datosTarvo;
  const orm::ClassInfo& (*clase)();
};

// The lighting of a zone: illuminance, lit area, daylight regulation and activity. Its record
// classes are the modes; a record of this class alone has no mode.
class Iluminacion : public orm::Record<Iluminacion, Instalacion> {
  ORM_SCHEMA(Iluminacion)

 public:
  using H = orm::Of<Iluminacion>;
  static constexpr H::Real iluminanciaMediaHorizontal{"iluminanciaMediaHorizontal"};
  static constexpr H::Bool controlDeLaIluminacion{"controlDeLaIluminacion"};
  static constexpr H::Real superficie{"superficie"};
  static constexpr H::Real superficieConControlIluminacion{"superficieConControlIluminacion"};
  static constexpr H::Bool esZonaRepresentacion{"esZonaRepresentacion"};
  static constexpr H::TextChoice actividad{"actividad"};
  // The known mode's installed power, W.
  static constexpr H::Real potenciaInstalada{"potenciaInstalada"};
  // The estimated mode's lamp, from the host's lamp table.
  static constexpr H::TextChoice tipoLampara{"tipoLampara"};
  // The installed power (W), the VEEI (W/m² per 100 lux) and the power once the daylight-regulated
  // area is taken into account (W).
  static constexpr H::Computed<double> potencia{"potencia"};
  static constexpr H::Computed<double> veei{"veei"};
  static constexpr H::Computed<double> potenciaReal{"potenciaReal"};

  // The two modes.
  static const ModoIluminacion kConocida, kEstimada;

  explicit Iluminacion(orm::Init init);
  static void schema(orm::ClassBuilder& b);

  // The mode entry; null for a record of the class without mode.
  const ModoIluminacion* modo() const { return cls().entry<ModoIluminacion>(); }
  std::optional<ClaseInstalacion> claseListada() const override { return ClaseInstalacion::Iluminacion; }
  // See the computed members above. A record without mode has no power: InternalError.
  double potenciaW() const;
  double veeiW() const;
  double potenciaRealW() const;

  // The host installation row (twelve positions), and its reading: of the row given, or, for an
  // empty or null one, of the row stored at construction. A row that cannot be read leaves the
  // record as it was.
  Value exportarAAplicacionTarvo() override;
  Value tipoInstalacion() const override { return Value("iluminacion"); }
  void importarDeTarvo(const Value& fila = Value()) override;
  void exportarAXML(core::xml::Element& elementoPadre) const override {
    exportarIluminacionAXML(elementoPadre, *this);
  }
  void exportarAGbXML(core::xml::Element& elementoPadre) const override {
    exportarIluminacionAGbXML(elementoPadre, *this);
  }

  // The checks the schema hooks to members.
  orm::Messages validarActividad() const;
  orm::Messages validarControl() const;
  orm::Messages validarSuperficieControl() const;

 private:
  const ModoIluminacion& modoONada() const;
  double divisor(const H::Real& h, std::string_view que) const;
  // The modes' powers (see ModoIluminacion).
  double potenciaConocidaW() const;
  double potenciaEstimadaW() const;
  static const filas::Columna kDatosConocida[2];
  static const filas::Columna kDatosEstimada[2];
};

// The two modes, rows of the family.
ORM_CLASS(IluminacionConocida, Iluminacion);
ORM_CLASS(IluminacionEstimada, Iluminacion);

// Primary air: the ventilation flow and an optional heat recovery unit.
class AirePrimario : public orm::Record<AirePrimario, Instalacion> {
  ORM_SCHEMA(AirePrimario)

 public:
  // The host's installation code of primary air.
  static constexpr std::string_view kCodigo = "ventilacion";

  using H = orm::Of<AirePrimario>;
  static constexpr H::Real caudal{"caudal"};
  static constexpr H::Bool tieneRecuperadorDeCalor{"tieneRecuperadorDeCalor"};
  static constexpr H::Real rendEstRecuperador{"rendEstRecuperador"};
  static constexpr H::Computed<double> caudalEquivalente{"caudalEquivalente"};

  using Record::Record;
  static void schema(orm::ClassBuilder& b);

  // The ventilation flow that counts once heat recovery is taken into account, m³/h.
  double caudalEquivalenteM3h() const;
  // The host installation row (six positions), and its reading: of the row given, or, for an empty
  // or null one, of the row stored at construction. A row that cannot be read leaves the record as
  // it was.
  Value exportarAAplicacionTarvo() override;
  Value tipoInstalacion() const override { return Value(std::string(kCodigo)); }
  std::optional<ClaseInstalacion> claseListada() const override { return ClaseInstalacion::AirePrimario; }
  void importarDeTarvo(const Value& fila = Value()) override;
  // Primary air has no place in the gbXML document.
  void exportarAXML(core::xml::Element& elementoPadre) const override {
    exportarAirePrimarioAXML(elementoPadre, *this);
  }

  orm::Messages validarCaudal() const;
  orm::Messages validarRendimiento() const;
};

// The first part of the family's declaration: lighting before primary air, as the load order has it.
void declareIluminacionAirePrimario(orm::Module& m);

}  // namespace model
