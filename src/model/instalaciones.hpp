// The installations base: `Instalacion`, `EquipoGeneracion`, storage tanks, constant-efficiency equipment.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "model/models.hpp"

namespace model {

class Proyecto;
class MedidaMejoraInstalaciones;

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

// The three services, in the order every per-service list and host triple follows.
enum class Servicio : std::uint8_t { ACS, Cal, Ref };
inline constexpr Servicio kServicios[] = {Servicio::ACS, Servicio::Cal, Servicio::Ref};

// Every installation (every class built on `Instalacion`): what code asks of any installation kind.
class FamiliaInstalacion {
 public:
  virtual ~FamiliaInstalacion() = default;
  // The host installation row of the installation.
  virtual Value exportarAAplicacionTarvo() = 0;
  // The host's installation code (`tipoInstalacion`); null when the installation has none.
  virtual Value tipoInstalacion() const = 0;
  // What the installation consumes for one service, in the unit of the rating's demands.
  virtual double consumo(Servicio servicio) const = 0;
};

// Every tank mode: what a generator asks of the tank that hangs from it.
class FamiliaDeposito {
 public:
  virtual ~FamiliaDeposito() = default;
  // The heat-loss coefficient, W/K, to one decimal.
  virtual double uA() const = 0;
  // The tank row inside its generator's host row; [false] when the tank fails its checks.
  virtual Value exportarAAplicacionTarvo() const = 0;
  // Reads the tank's values from a tank row; an empty row re-reads the one stored before.
  virtual void importarDeTarvo(const Value& fila) = 0;
  void importarDeTarvo() { importarDeTarvo(Value::makeList()); }
};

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
  // Sets the three covered areas from a host coverage array (three pairs: area, percentage).
  virtual void getSuperficiesCubiertasDesdeDatosOriginalTarvo(const Value& arraySuperficies) = 0;
  // The share (0 to 100) of the reference area covered for the service, and of the whole building.
  virtual double porcCubierta(Servicio servicio) const = 0;
  virtual double porcCubiertaGlobal(Servicio servicio) const = 0;
  // The useful area of the generator's project.
  virtual double superficieTotal() const = 0;
  // The kind's seasonal efficiency for the service, a percentage (null when it has none).
  virtual Value rendEst(Servicio servicio) const = 0;
  // The host row's efficiencies (position 2), coverage array (position 5), definition mode
  // (position 6) and the kind's own tail (position 7).
  virtual Value getArrayRendimientosEstacionales() const = 0;
  virtual Value getArrayCobertura() const = 0;
  virtual Value modoDefinicionTarvo() const = 0;
  virtual Value getDatosConcretosParaExportarAAplicacionTarvo() const = 0;
  // Reads the kind's own positions of the stored host row.
  virtual void importarDeTarvoDatosConcretos() = 0;
  // The hot-water tank hanging from the generator, or null.
  virtual FamiliaDeposito* deposito() const = 0;
  // The generator's host installation row, and its reading from one (an empty row re-reads the
  // row stored before).
  virtual Value filaGenerador() = 0;
  virtual void importarDeTarvo(const Value& fila) = 0;
  void importarDeTarvo() { importarDeTarvo(Value::makeList()); }
};

// Where a host generator row holds its service code.
inline constexpr std::size_t kPosicionServicioFilaGenerador = 1;

// The cell at `posicion` of the host row an installation was read from. A row that is not a list,
// or too short to have that position, comes from a damaged project file: FileError naming the
// installation and the position.
Value celdaFilaTarvo(const Model& instalacion, std::size_t posicion);

// The installation kinds whose own host-row writer is still to come (lighting, primary air, large
// equipment, contributions) hand back the row they were read from. Generators never do.
Value filaLeidaSinEscritor(const Model& instalacion);

// The services of a generator record, read from its three flags.
ServiciosCubiertos serviciosGenerador(const Model& generador);

// Writes the three flags of a generator record.
void ponerServiciosGenerador(Model& generador, ServiciosCubiertos servicios);

// The work behind the installation and generator levels, for any record of the family.
namespace instalaciones {
// The installation's named values with a zone NAME taken out (a zone record stays); the name
// comes back apart, null when none was given.
std::pair<Init, Value> separarNombreZona(Init init);
// Links the zone of that name in the installation's project (for a measure's installation, the
// project of the measure's set); a name no zone has leaves the installation without zone.
void resolverNombreZona(Model& instalacion, const Value& nombre);
// The set of improvement measures a measure's installation belongs to; null for a project's.
Model* conjuntoMedida(const Model& instalacion);
// The owning project (`padre`): InternalError for an installation with neither owner.
Model& padre(const Model& instalacion);
// The rating results that apply: the project's, or the rated improved building of the measure's set.
Value resultados(const Model& instalacion);
// The zone's name as the host rows write it, "Edificio Objeto" without zone.
Value nombreZona(const Model& instalacion);
// Covered percentage × net demand ÷ seasonal efficiency, 0.0 for a service not covered.
double consumoGenerador(const Model& instalacion, const FamiliaGenerador& generador, Servicio servicio);
// InternalError: the installation kind has no consumption of its own.
[[noreturn]] void sinConsumo(const Model& instalacion, Servicio servicio);

// The generator part's named values after the base construction: areas of covered services as numbers.
void construirGenerador(Model& generador, const Kwargs& kw);
void getSuperficiesCubiertas(Model& generador, const Value& arraySuperficies);
double porcCubierta(const Model& generador, Servicio servicio);
double porcCubiertaGlobal(const Model& generador, Servicio servicio);
double superficieTotal(const Model& generador);
Value arrayRendimientosEstacionales(const Model& generador, const FamiliaGenerador& g);
Value arrayCobertura(const Model& generador);
FamiliaDeposito* deposito(const Model& generador);
Value filaGenerador(Model& generador, FamiliaGenerador& g);
void importarGenerador(Model& generador, FamiliaGenerador& g, const Value& fila);
// InternalError: the generator kind lacks a piece of its own (efficiencies, tail, reader).
[[noreturn]] void sinPropio(const Model& generador, std::string_view que);

// The constant-efficiency generator's construction, lists and reader.
void construirRendimientoConstante(Model& equipo, const Kwargs& kw);
Value rendimientosConstantes(const Model& equipo);
void importarRendimientosConstantes(Model& equipo);
// The known boiler's tail: its places follow the service code ("ACS": hot water; "calefaccion":
// heating; "mixto2": both), null for any other code; and its reader, which first takes the
// generator type from the row.
Value colaPorCodigo(const Model& equipo);
void importarColaPorCodigo(Model& equipo);
// "<class>: <name>" with every character outside ASCII left out.
std::string textoRendimientoConstante(const Model& equipo);
// The installation's name as the messages show it: its text, or the plain text of whatever else
// it holds ("None" when it has none).
std::string nombreDe(const Model& instalacion);
}  // namespace instalaciones

// The members of Instalacion, by handle.
struct InstalacionCampos : DatosTarvoCampos {
  static constexpr orm::Link<Proyecto> proyecto{"proyecto"};
  static constexpr orm::Link<MedidaMejoraInstalaciones> medida{"medida"};
  static constexpr orm::Text nombre{"nombre"};
  // A zone or a subzone.
  static constexpr orm::Link<FamiliaZona> zona{"zona"};
  // The definition mode the construction of each mode class stores.
  static constexpr orm::TextChoice modoDefinicion{"modoDefinicion"};
  static constexpr orm::Computed<core::Value> padre{"padre"};
  static constexpr orm::Computed<core::Value> proyectoPadre{"proyectoPadre"};
  static constexpr orm::Computed<core::Value> resultados{"resultados"};
  static constexpr orm::Computed<core::Value> nombreZona{"nombreZona"};
  static constexpr orm::Computed<double> consumoACS{"consumoACS"};
  static constexpr orm::Computed<double> consumoCal{"consumoCal"};
  static constexpr orm::Computed<double> consumoRef{"consumoRef"};
};

// A zone given at construction is a zone NAME, looked up in the installation's project once the
// owner is set; a zone record goes straight to the link.
template <class Base>
class InstalacionMix : public Base, public FamiliaInstalacion, public InstalacionCampos {
  ORM_LEVEL(Instalacion, Base)
  static constexpr bool kGenerador = std::is_base_of_v<FamiliaGenerador, Base>;

 public:
  explicit InstalacionMix(Init init) : InstalacionMix(instalaciones::separarNombreZona(std::move(init))) {}

  Value exportarAAplicacionTarvo() override {
    if constexpr (kGenerador)
      return static_cast<FamiliaGenerador&>(*this).filaGenerador();
    else
      return filaLeidaSinEscritor(*this);
  }
  Value tipoInstalacion() const override {
    if constexpr (kGenerador) {
      const auto codigo = static_cast<const FamiliaGenerador&>(*this).codigoServicio();
      return codigo ? Value(std::string(*codigo)) : Value();
    } else {
      return Value();
    }
  }
  double consumo(Servicio servicio) const override {
    if constexpr (kGenerador)
      return instalaciones::consumoGenerador(*this, *this, servicio);
    else
      instalaciones::sinConsumo(*this, servicio);
  }

 private:
  explicit InstalacionMix(std::pair<Init, Value> separado) : Base(std::move(separado.first)) {
    if (!separado.second.isNull()) instalaciones::resolverNombreZona(*this, separado.second);
  }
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
  static constexpr orm::TextChoice combustible{"combustible"};
  static constexpr orm::TextChoice tipo{"tipo"};
  // The host's service code: a text, or null when the services have none.
  static constexpr orm::Computed<core::Value> tipoInstalacion{"tipoInstalacion"};
  static constexpr orm::Computed<double> porcCubiertaACS{"porcCubiertaACS"};
  static constexpr orm::Computed<double> porcCubiertaCal{"porcCubiertaCal"};
  static constexpr orm::Computed<double> porcCubiertaRef{"porcCubiertaRef"};
  static constexpr orm::Computed<double> superficieTotal{"superficieTotal"};
  static constexpr orm::Computed<double> porcCubiertaGlobalACS{"porcCubiertaGlobalACS"};
  static constexpr orm::Computed<double> porcCubiertaGlobalCal{"porcCubiertaGlobalCal"};
  static constexpr orm::Computed<double> porcCubiertaGlobalRef{"porcCubiertaGlobalRef"};
  static constexpr orm::RelatedOne<DepositoAcumulacionBase> depositoAcumulacion{"depositoAcumulacion"};
};

// What every generator shares; a kind supplies its efficiencies, tail and reader of the tail.
template <class Base>
class EquipoGeneracionMix : public Base, public FamiliaGenerador, public EquipoGeneracionCampos {
  ORM_LEVEL(EquipoGeneracion, Base)

 public:
  // The base receives a copy of the named values: this level reads them again afterwards.
  explicit EquipoGeneracionMix(Init init) : Base(init) { instalaciones::construirGenerador(*this, init.kw); }

  ServiciosCubiertos serviciosCubiertos() const override { return serviciosGenerador(*this); }
  std::optional<std::string_view> codigoServicio() const override { return codigoDeServicios(serviciosCubiertos()); }
  void getServiciosCubiertosDesdeDatosOriginalTarvo(const Value& codigo) override {
    if (const auto servicios = serviciosDeCodigo(codigo)) ponerServiciosGenerador(*this, *servicios);
  }
  using FamiliaGenerador::getServiciosCubiertosDesdeDatosOriginalTarvo;
  void getSuperficiesCubiertasDesdeDatosOriginalTarvo(const Value& arraySuperficies) override {
    instalaciones::getSuperficiesCubiertas(*this, arraySuperficies);
  }
  double porcCubierta(Servicio servicio) const override { return instalaciones::porcCubierta(*this, servicio); }
  double porcCubiertaGlobal(Servicio servicio) const override {
    return instalaciones::porcCubiertaGlobal(*this, servicio);
  }
  double superficieTotal() const override { return instalaciones::superficieTotal(*this); }
  Value rendEst(Servicio) const override { instalaciones::sinPropio(*this, "seasonal efficiencies"); }
  Value getArrayRendimientosEstacionales() const override {
    return instalaciones::arrayRendimientosEstacionales(*this, *this);
  }
  Value getArrayCobertura() const override { return instalaciones::arrayCobertura(*this); }
  Value modoDefinicionTarvo() const override { return this->value(InstalacionCampos::modoDefinicion); }
  Value getDatosConcretosParaExportarAAplicacionTarvo() const override {
    instalaciones::sinPropio(*this, "host row tail");
  }
  void importarDeTarvoDatosConcretos() override { instalaciones::sinPropio(*this, "host row tail reader"); }
  FamiliaDeposito* deposito() const override { return instalaciones::deposito(*this); }
  Value filaGenerador() override { return instalaciones::filaGenerador(*this, *this); }
  void importarDeTarvo(const Value& fila) override { instalaciones::importarGenerador(*this, *this, fila); }
  using FamiliaGenerador::importarDeTarvo;
};

// The members of DepositoAcumulacion, by handle.
struct DepositoAcumulacionCampos : DatosTarvoCampos {
  static constexpr orm::Link<FamiliaGenerador> equipoGeneracion{"equipoGeneracion"};
  static constexpr orm::Real temperaturaBaja{"temperaturaBaja"};
  static constexpr orm::Real temperaturaAlta{"temperaturaAlta"};
  static constexpr orm::Computed<double> uA{"uA"};
};

// What differs between the tank modes: their row's mode text and layout, and how they size uA.
struct ModoDeposito;

namespace depositos {
double uA(const Model& deposito, const ModoDeposito* modo);
Value exportar(const Model& deposito, const ModoDeposito* modo);
void importar(Model& deposito, const ModoDeposito* modo, const Value& fila);
// The tank mode whose row carries this mode text ("Por defecto", "Estimado", "Conocido"); null for
// any other.
const orm::ClassInfo* claseDelModo(const Value& texto);
}  // namespace depositos

// A hot-water storage tank keeps the host row it was imported from as a plain attribute, not a
// field: a tank made by hand starts with an empty row. The modes share one temperature check, one
// row builder and one reader; each gives only its `ModoDeposito`.
template <class Base>
class DepositoAcumulacionMix : public Base, public FamiliaDeposito, public DepositoAcumulacionCampos {
  ORM_LEVEL(DepositoAcumulacion, Base)

 public:
  explicit DepositoAcumulacionMix(Init init) : Base(std::move(init)) {
    if (!this->holds(DatosTarvoCampos::datosOriginalTarvo))
      this->set(DatosTarvoCampos::datosOriginalTarvo, Value::makeList());
  }
  double uA() const override { return depositos::uA(*this, modo()); }
  Value exportarAAplicacionTarvo() const override { return depositos::exportar(*this, modo()); }
  void importarDeTarvo(const Value& fila) override { depositos::importar(*this, modo(), fila); }
  using FamiliaDeposito::importarDeTarvo;

 protected:
  // Null on the bare tank class, which has no mode.
  virtual const ModoDeposito* modo() const { return nullptr; }
};

// The members of DepositoAcumulacionConocido, by handle.
struct DepositoAcumulacionConocidoCampos {
  static constexpr orm::Real uAConocida{"uAConocida"};
};

extern const ModoDeposito kDepositoConocido, kDepositoEstimado, kDepositoDefecto;

template <class Base>
class DepositoAcumulacionConocidoMix : public Base, public DepositoAcumulacionConocidoCampos {
  ORM_LEVEL(DepositoAcumulacionConocido, Base)

 public:
  using Base::Base;

 protected:
  const ModoDeposito* modo() const override { return &kDepositoConocido; }
};

// Volume and multiplier, which the estimated and default tanks both declare.
struct VolumenDepositoCampos {
  static constexpr orm::Real volumen{"volumen"};
  static constexpr orm::Real multiplicador{"multiplicador"};
};

// The members of DepositoAcumulacionEstimado, by handle.
struct DepositoAcumulacionEstimadoCampos : VolumenDepositoCampos {
  static constexpr orm::Real espesorAislamiento{"espesorAislamiento"};
  static constexpr orm::TextChoice tipoAislamiento{"tipoAislamiento"};
};

template <class Base>
class DepositoAcumulacionEstimadoMix : public Base, public DepositoAcumulacionEstimadoCampos {
  ORM_LEVEL(DepositoAcumulacionEstimado, Base)

 public:
  using Base::Base;

 protected:
  const ModoDeposito* modo() const override { return &kDepositoEstimado; }
};

// The members of DepositoAcumulacionDefecto, by handle.
struct DepositoAcumulacionDefectoCampos : VolumenDepositoCampos {};

template <class Base>
class DepositoAcumulacionDefectoMix : public Base, public DepositoAcumulacionDefectoCampos {
  ORM_LEVEL(DepositoAcumulacionDefecto, Base)

 public:
  using Base::Base;

 protected:
  const ModoDeposito* modo() const override { return &kDepositoDefecto; }
};

// The members of EquipoRendimientoConstante, by handle.
struct EquipoRendimientoConstanteCampos {
  static constexpr orm::Real rendACSConocido{"rendACSConocido"};
  static constexpr orm::Real rendCalConocido{"rendCalConocido"};
  static constexpr orm::Real rendRefConocido{"rendRefConocido"};
  static constexpr orm::Computed<core::Value> rendEstACS{"rendEstACS"};
  static constexpr orm::Computed<core::Value> rendEstCal{"rendEstCal"};
  static constexpr orm::Computed<core::Value> rendEstRef{"rendEstRef"};
};

// Runs after its bases have written the named values, so a `tipo` given at construction does not
// survive: a constant-efficiency generator is of that type until a reader sets the real one. The
// known mode of every generator kind builds on it.
template <class Base>
class EquipoRendimientoConstanteMix : public Base, public EquipoRendimientoConstanteCampos {
  ORM_LEVEL(EquipoRendimientoConstante, Base)

 public:
  explicit EquipoRendimientoConstanteMix(Init init) : Base(init) {
    instalaciones::construirRendimientoConstante(*this, init.kw);
  }

  Value rendEst(Servicio servicio) const override {
    static constexpr const orm::Real* kCampos[] = {&rendACSConocido, &rendCalConocido, &rendRefConocido};
    return this->value(*kCampos[static_cast<std::size_t>(servicio)]);
  }
  Value getArrayRendimientosEstacionales() const override { return instalaciones::rendimientosConstantes(*this); }
  Value getDatosConcretosParaExportarAAplicacionTarvo() const override {
    return instalaciones::rendimientosConstantes(*this);
  }
  void importarDeTarvoDatosConcretos() override { instalaciones::importarRendimientosConstantes(*this); }
  std::string repr() const override { return instalaciones::textoRendimientoConstante(*this); }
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
