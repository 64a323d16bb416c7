// The installations base: `Instalacion`, `EquipoGeneracion`, storage tanks, constant-efficiency equipment.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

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

// The host's service code of a generator and the services it stands for. A generator whose
// services have no code (none at all, or hot water with cooling only) has no place in the host.
struct CodigoServicio {
  std::string_view codigo;
  ServiciosCubiertos servicios;
};
inline constexpr CodigoServicio kCodigosServicio[] = {
    {"ACS", {.acs = true}},
    {"calefaccion", {.cal = true}},
    {"refrigeracion", {.ref = true}},
    {"mixto2", {.acs = true, .cal = true}},
    {"climatizacion", {.cal = true, .ref = true}},
    {"mixto3", {.acs = true, .cal = true, .ref = true}},
};

// The services of a code of the table, where the code is known when compiling.
consteval ServiciosCubiertos serviciosDelCodigo(std::string_view codigo) {
  for (const CodigoServicio& c : kCodigosServicio)
    if (c.codigo == codigo) return c.servicios;
  throw "not a host service code";
}

// The code of a set of services; none when the host has no code for it.
std::optional<std::string_view> codigoDeServicios(ServiciosCubiertos servicios);

// The services a code stands for: a text or a host byte text; none for anything else.
std::optional<ServiciosCubiertos> serviciosDeCodigo(const Value& codigo);

// Every generator (every class built on `EquipoGeneracion`): what code asks of any generator kind.
class FamiliaGenerador {
 public:
  virtual ~FamiliaGenerador() = default;
  // The services the generator's three flags say it covers; a flag left empty covers nothing.
  virtual ServiciosCubiertos serviciosCubiertos() const = 0;
  // The host's service code of the generator (its `tipoInstalacion`), from its three flags; none
  // when no code fits.
  virtual std::optional<std::string_view> codigoServicio() const = 0;
  // Sets the three flags from a host service code; a code the host does not define leaves them
  // as they were.
  virtual void getServiciosCubiertosDesdeDatosOriginalTarvo(const Value& codigo = Value("ACS")) = 0;
};

// Where a host generator row holds its service code.
inline constexpr std::size_t kPosicionServicioFilaGenerador = 1;

// The cell at `posicion` of the host row an installation was read from. A row that is not a list,
// or too short to have that position, comes from a damaged project file: FileError naming the
// installation and the position.
Value celdaFilaTarvo(const Model& instalacion, std::size_t posicion);

// Until the row writer of each installation kind exists, an installation writes back the host row
// it was read from (`datosOriginalTarvo`), the very list.
Value filaOriginalInstalacion(const Model& instalacion);

// The services of a generator record, read from its three flags.
ServiciosCubiertos serviciosGenerador(const Model& generador);

// Writes the three flags of a generator record.
void ponerServiciosGenerador(Model& generador, ServiciosCubiertos servicios);

// The members of Instalacion, by handle.
struct InstalacionCampos : DatosTarvoCampos {
  static constexpr orm::Link<Proyecto> proyecto{"proyecto"};
  static constexpr orm::Link<MedidaMejoraInstalaciones> medida{"medida"};
  static constexpr orm::Text nombre{"nombre"};
  // A zone or a subzone.
  static constexpr orm::Link<FamiliaZona> zona{"zona"};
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
  // The host's service code: a text, or null when the services have none.
  static constexpr orm::Computed<core::Value> tipoInstalacion{"tipoInstalacion"};
  static constexpr orm::RelatedOne<DepositoAcumulacionBase> depositoAcumulacion{"depositoAcumulacion"};
};

template <class Base>
class EquipoGeneracionMix : public Base, public FamiliaGenerador, public EquipoGeneracionCampos {
  ORM_LEVEL(EquipoGeneracion, Base)

 public:
  using Base::Base;
  ServiciosCubiertos serviciosCubiertos() const override { return serviciosGenerador(*this); }
  std::optional<std::string_view> codigoServicio() const override { return codigoDeServicios(serviciosCubiertos()); }
  void getServiciosCubiertosDesdeDatosOriginalTarvo(const Value& codigo) override {
    if (const auto servicios = serviciosDeCodigo(codigo)) ponerServiciosGenerador(*this, *servicios);
  }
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
