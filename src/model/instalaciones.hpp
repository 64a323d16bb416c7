// The installations base: `Instalacion`, `EquipoGeneracion`, storage tanks, constant-efficiency equipment.
#pragma once

#include "model/models.hpp"

namespace model {

class Proyecto;
class MedidaMejoraInstalaciones;

// Every installation (every class built on `Instalacion`): what code asks of any installation kind.
class FamiliaInstalacion {
 public:
  virtual ~FamiliaInstalacion() = default;
  // The host installation row of the installation.
  virtual Value exportarAAplicacionTarvo() = 0;
};

// The services a generator covers: domestic hot water, heating and cooling.
struct ServiciosCubiertos {
  bool acs = false, cal = false, ref = false;
  friend bool operator==(const ServiciosCubiertos&, const ServiciosCubiertos&) = default;
};

// Every generator (every class built on `EquipoGeneracion`): what code asks of any generator kind.
class FamiliaGenerador {
 public:
  virtual ~FamiliaGenerador() = default;
  // The services the generator's three flags say it covers; a flag left empty covers nothing.
  virtual ServiciosCubiertos serviciosCubiertos() const = 0;
};

// Until the row writer of each installation kind exists, an installation writes back the host row
// it was read from (`datosOriginalTarvo`), the very list.
Value filaOriginalInstalacion(const Model& instalacion);

// The services of a generator record, read from its three flags.
ServiciosCubiertos serviciosGenerador(const Model& generador);

// The members of Instalacion, by handle.
struct InstalacionCampos : DatosTarvoCampos {
  static constexpr orm::Link<Proyecto> proyecto{"proyecto"};
  static constexpr orm::Link<MedidaMejoraInstalaciones> medida{"medida"};
  static constexpr orm::Text nombre{"nombre"};
  // A zone or a subzone.
  static constexpr orm::Link<> zona{"zona"};
  // The definition mode the construction of each mode class stores.
  static constexpr orm::Choice modoDefinicion{"modoDefinicion"};
};

template <class Base>
class InstalacionMix : public Base, public FamiliaInstalacion, public InstalacionCampos {
  ORM_LEVEL(Instalacion, Base)

 public:
  using Base::Base;
  Value exportarAAplicacionTarvo() override { return filaOriginalInstalacion(*this); }
};

template <class Base>
class DepositoAcumulacionMix;
// Every tank class, whatever its mode, derives from this level.
using DepositoAcumulacionBase = DepositoAcumulacionMix<orm::Model>;

// The members of EquipoGeneracion, by handle.
struct EquipoGeneracionCampos {
  static constexpr orm::Bool servicioACS{"servicioACS"};
  static constexpr orm::Bool servicioCal{"servicioCal"};
  static constexpr orm::Bool servicioRef{"servicioRef"};
  static constexpr orm::Real supACS{"supACS"};
  static constexpr orm::Real supCal{"supCal"};
  static constexpr orm::Real supRef{"supRef"};
  static constexpr orm::Choice combustible{"combustible"};
  static constexpr orm::Choice tipo{"tipo"};
  static constexpr orm::RelatedOne<DepositoAcumulacionBase> depositoAcumulacion{"depositoAcumulacion"};
};

template <class Base>
class EquipoGeneracionMix : public Base, public FamiliaGenerador, public EquipoGeneracionCampos {
  ORM_LEVEL(EquipoGeneracion, Base)

 public:
  using Base::Base;
  ServiciosCubiertos serviciosCubiertos() const override { return serviciosGenerador(*this); }
};

// The members of DepositoAcumulacion, by handle.
struct DepositoAcumulacionCampos : DatosTarvoCampos {
  static constexpr orm::Link<FamiliaGenerador> equipoGeneracion{"equipoGeneracion"};
  static constexpr orm::Real temperaturaBaja{"temperaturaBaja"};
  static constexpr orm::Real temperaturaAlta{"temperaturaAlta"};
};

// A hot-water storage tank keeps the host row it was imported from as a plain attribute, not a
// field: a tank made by hand starts with an empty row.
template <class Base>
class DepositoAcumulacionMix : public Base, public DepositoAcumulacionCampos {
  ORM_LEVEL(DepositoAcumulacion, Base)

 public:
  explicit DepositoAcumulacionMix(Init init) : Base(std::move(init)) {
    if (!this->holds(DatosTarvoCampos::datosOriginalTarvo))
      this->set(DatosTarvoCampos::datosOriginalTarvo, Value::makeList());
  }
};

// The members of DepositoAcumulacionConocido, by handle.
struct DepositoAcumulacionConocidoCampos {
  static constexpr orm::Real uAConocida{"uAConocida"};
};

template <class Base>
class DepositoAcumulacionConocidoMix : public Base, public DepositoAcumulacionConocidoCampos {
  ORM_LEVEL(DepositoAcumulacionConocido, Base)

 public:
  using Base::Base;
};

// Volume and multiplier, which the estimated and default tanks both declare.
struct VolumenDepositoCampos {
  static constexpr orm::Real volumen{"volumen"};
  static constexpr orm::Real multiplicador{"multiplicador"};
};

// The members of DepositoAcumulacionEstimado, by handle.
struct DepositoAcumulacionEstimadoCampos : VolumenDepositoCampos {
  static constexpr orm::Real espesorAislamiento{"espesorAislamiento"};
  static constexpr orm::Choice tipoAislamiento{"tipoAislamiento"};
};

template <class Base>
class DepositoAcumulacionEstimadoMix : public Base, public DepositoAcumulacionEstimadoCampos {
  ORM_LEVEL(DepositoAcumulacionEstimado, Base)

 public:
  using Base::Base;
};

// The members of DepositoAcumulacionDefecto, by handle.
struct DepositoAcumulacionDefectoCampos : VolumenDepositoCampos {};

template <class Base>
class DepositoAcumulacionDefectoMix : public Base, public DepositoAcumulacionDefectoCampos {
  ORM_LEVEL(DepositoAcumulacionDefecto, Base)

 public:
  using Base::Base;
};

// The members of EquipoRendimientoConstante, by handle.
struct EquipoRendimientoConstanteCampos {
  static constexpr orm::Real rendACSConocido{"rendACSConocido"};
  static constexpr orm::Real rendCalConocido{"rendCalConocido"};
  static constexpr orm::Real rendRefConocido{"rendRefConocido"};
};

// Runs after its bases have written the named values, so a `tipo` given at construction does not
// survive: a constant-efficiency generator is of that type until a reader sets the real one.
template <class Base>
class EquipoRendimientoConstanteMix : public Base, public EquipoRendimientoConstanteCampos {
  ORM_LEVEL(EquipoRendimientoConstante, Base)

 public:
  explicit EquipoRendimientoConstanteMix(Init init) : Base(std::move(init)) {
    this->set(InstalacionCampos::modoDefinicion, "Conocido (Ensayado/justificado)");
    this->set(EquipoGeneracionCampos::tipo, "Equipo de Rendimiento Constante");
  }
};

// The eight fuels a generator may burn, in the order the host lists them; a new list each call.
Value combustiblesEquipoGeneracion();

ORM_CHAIN_CLASS(Instalacion, InstalacionMix);

ORM_CHAIN_CLASS(EquipoGeneracion, EquipoGeneracionMix);

ORM_CHAIN_CLASS(DepositoAcumulacion, DepositoAcumulacionMix);

ORM_CHAIN_CLASS(DepositoAcumulacionConocido, DepositoAcumulacionConocidoMix, DepositoAcumulacionMix);

ORM_CHAIN_CLASS(DepositoAcumulacionEstimado, DepositoAcumulacionEstimadoMix, DepositoAcumulacionMix);

ORM_CHAIN_CLASS(DepositoAcumulacionDefecto, DepositoAcumulacionDefectoMix, DepositoAcumulacionMix);

ORM_CHAIN_CLASS(EquipoRendimientoConstante, EquipoRendimientoConstanteMix, InstalacionMix, EquipoGeneracionMix);

}  // namespace model
