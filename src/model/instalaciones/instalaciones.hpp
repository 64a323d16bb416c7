// The installations base: the families `Instalacion`, `EquipoGeneracion` and `DepositoAcumulacion`, their handles and entries.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/proyecto/filas_tarvo.hpp"
#include "model/proyecto/combustibles.hpp"
#include "model/proyecto/models.hpp"

namespace core::xml {
class Element;
}

namespace model {

class Proyecto;
class MedidaMejoraInstalaciones;
class ContextoImportacion;
class EquipoGeneracion;
class DepositoAcumulacion;
class ContribucionEnergetica;

// Installations sorted by the families code lists apart, each put in its list by the installation
// itself (Instalacion::anadeA), in the order they come.
struct InstalacionesPorTipo {
  std::vector<EquipoGeneracion*> generadores;
  std::vector<ContribucionEnergetica*> contribuciones;
};
namespace generadores_documentos {
struct DocumentosGenerador;
}

// The services a generator covers: domestic hot water, heating and cooling.
struct ServiciosCubiertos {
  bool acs = false, cal = false, ref = false;
  friend bool operator==(const ServiciosCubiertos&, const ServiciosCubiertos&) = default;
};

// The host's service codes of a generator (its `tipoInstalacion`).
enum class CodigoServicio : std::uint8_t { ACS, Calefaccion, Refrigeracion, Mixto2, Climatizacion, Mixto3 };

// The generator types (`tipo`), in the order the host lists them.
enum class TipoGenerador : std::uint8_t {
  CalderaEstandar,
  CalderaCondensacion,
  CalderaBajaTemperatura,
  BombaDeCalor,
  BombaDeCalorCaudalVariable,
  EfectoJoule,
  RendimientoConstante,
  MaquinaFrigorifica,
  MaquinaFrigorificaCaudalVariable,
};

// A heat pump's age (`antiguedad`), in the order of the host row's three flags.
enum class Antiguedad : std::uint8_t { MenosDe5, Entre5y10, MasDe10 };

}  // namespace model

// Generator types as the host spells them ("Maquina" without accent in the first chiller type).
template <>
struct orm::Choice<model::TipoGenerador> {
  static constexpr ChoiceEntry<model::TipoGenerador> entries[] = {
      {model::TipoGenerador::CalderaEstandar, "Caldera Estándar"},
      {model::TipoGenerador::CalderaCondensacion, "Caldera Condensación"},
      {model::TipoGenerador::CalderaBajaTemperatura, "Caldera Baja Temperatura"},
      {model::TipoGenerador::BombaDeCalor, "Bomba de Calor"},
      {model::TipoGenerador::BombaDeCalorCaudalVariable, "Bomba de Calor - Caudal Ref. Variable"},
      {model::TipoGenerador::EfectoJoule, "Efecto Joule"},
      {model::TipoGenerador::RendimientoConstante, "Equipo de Rendimiento Constante"},
      {model::TipoGenerador::MaquinaFrigorifica, "Maquina frigorífica"},
      {model::TipoGenerador::MaquinaFrigorificaCaudalVariable, "Máquina frigorífica - Caudal Ref. Variable"},
  };
};

template <>
struct orm::Choice<model::Antiguedad> {
  static constexpr ChoiceEntry<model::Antiguedad> entries[] = {
      {model::Antiguedad::MenosDe5, "Menos de 5 años"},
      {model::Antiguedad::Entre5y10, "Entre 5 y 10 años"},
      {model::Antiguedad::MasDe10, "Más de 10 años"},
  };
};

template <>
struct orm::Choice<model::CodigoServicio> {
  static constexpr ChoiceEntry<model::CodigoServicio> entries[] = {
      {model::CodigoServicio::ACS, "ACS"},
      {model::CodigoServicio::Calefaccion, "calefaccion"},
      {model::CodigoServicio::Refrigeracion, "refrigeracion"},
      {model::CodigoServicio::Mixto2, "mixto2"},
      {model::CodigoServicio::Climatizacion, "climatizacion"},
      {model::CodigoServicio::Mixto3, "mixto3"},
  };
};

namespace model {

// Each service code and the services it stands for. A generator whose services have no code
// (none at all, or hot water with cooling only) has no place in the host.
struct ServiciosDeCodigo {
  CodigoServicio codigo;
  ServiciosCubiertos servicios;
};
inline constexpr ServiciosDeCodigo kCodigosServicio[] = {
    {CodigoServicio::ACS, {.acs = true}},
    {CodigoServicio::Calefaccion, {.cal = true}},
    {CodigoServicio::Refrigeracion, {.ref = true}},
    {CodigoServicio::Mixto2, {.acs = true, .cal = true}},
    {CodigoServicio::Climatizacion, {.cal = true, .ref = true}},
    {CodigoServicio::Mixto3, {.acs = true, .cal = true, .ref = true}},
};

// The services of a code of the table, where the code's text is known when compiling.
consteval ServiciosCubiertos serviciosDelCodigo(std::string_view codigo) {
  for (const ServiciosDeCodigo& c : kCodigosServicio)
    if (orm::choiceText(c.codigo) == codigo) return c.servicios;
  throw "not a host service code";
}

// The code of a set of services; none when the host has no code for it.
std::optional<CodigoServicio> codigoDeServicios(ServiciosCubiertos servicios);

// A choice's stored text as a value, for the members that hold it as text.
template <orm::ChoiceEnum E>
Value textoDe(E e) {
  return Value(std::string(orm::choiceText(e)));
}
// Every stored text of the set, in its table's order, as the list a choice field declares.
template <orm::ChoiceEnum E>
Value textosDe() {
  core::List out;
  for (std::string_view t : orm::choiceTexts<E>()) out.emplace_back(std::string(t));
  return Value::makeList(std::move(out));
}
// The choice a record's member holds: none when it holds no text of the set (a host byte text is
// not read as one).
template <orm::ChoiceEnum E>
std::optional<E> choiceDe(const Value& v) {
  return v.isText() ? orm::choiceOf<E>(v.text()) : std::nullopt;
}

// The services a code stands for: a text or a host byte text; none for anything else.
std::optional<ServiciosCubiertos> serviciosDeCodigo(const Value& codigo);

// The three services, in the order every per-service list and host triple follows.
enum class Servicio : std::uint8_t { ACS, Cal, Ref };
inline constexpr Servicio kServicios[] = {Servicio::ACS, Servicio::Cal, Servicio::Ref};

// Where a host generator row holds its service code.
inline constexpr std::size_t kPosicionServicioFilaGenerador = 1;

// The cell at `posicion` of the host row an installation was read from. A row that is not a list,
// or too short to have that position, comes from a damaged project file: FileError naming the
// installation and the position.
Value celdaFilaTarvo(const Instalacion& instalacion, std::size_t posicion);

// The record class a host installation row stands for, by the host's installation list it comes
// from (0 to 5: generators; 6: energy contributions; 7: lighting; 8: primary air; 9: fans; 10:
// pumps; 11: cooling towers) and by its own cells, through that list's class table
// (clasesFila::kListasInstalaciones); null for a row no class reads and for any other list. A row
// that lacks a cell its table reads is a FileError.
const orm::ClassInfo* claseDeFilaInstalacion(std::size_t grupo, const Value& fila);

// The installation kinds whose own host-row writer is still to come (lighting, primary air, large
// equipment) hand back the row they were read from. Generators never do.
Value filaLeidaSinEscritor(const Instalacion& instalacion);

// What every installation kind reaches of the installation it is.
namespace instalaciones {
// Whether a number given at construction is one the record leaves as given: a member its kind does
// not count as the record stands (an efficiency of a service not covered, say).
using NumeroSinUso = bool (*)(const Model& registro, const orm::Handle& miembro);
// The family's construction step for numbers: every named value given to a real-number member of
// the record's class is stored as a real (the text "1500", the integer 1500: 1500.0), but for those
// `sinUso` leaves as given; none stays none. A value that is no number is the user's:
// UserDataError with the member's label.
void numerosDeConstruccion(Model& registro, const orm::Kwargs& kw, NumeroSinUso sinUso = nullptr);
// The installation's named values with a zone NAME taken out (a zone record stays); the name
// comes back apart, null when none was given.
std::pair<Init, Value> separarNombreZona(Init init);
// Links the zone of that name in the installation's project (for a measure's installation, the
// project of the measure's set); a name no zone has leaves the installation without zone.
void resolverNombreZona(Instalacion& instalacion, const Value& nombre);
// The set of improvement measures a measure's installation belongs to; null for a project's.
Model* conjuntoMedida(const Instalacion& instalacion);
// The owning project (`padre`): InternalError for an installation with neither owner.
Model& padre(const Instalacion& instalacion);
// The rating results that apply: the project's, or the rated improved building of the measure's set.
Value resultados(const Instalacion& instalacion);
// The zone's name as the host rows write it, "Edificio Objeto" without zone.
Value nombreZona(const Instalacion& instalacion);
// The installation's name as the messages show it: its text, or the plain text of whatever else
// it holds ("None" when it has none).
std::string nombreDe(const Instalacion& instalacion);

// The one reading of a host row's cell of the installations: the cell through its conversion. A
// cell the conversion refuses is the user's data at fault, a UserDataError naming the position,
// what it holds (`que`, the field's label) and the row (`nombreFila`, "la fila de Tarvo del
// generador «X»"): "La posición 5 (Superficie (m²)) de ... no es un número: «12,5»".
Value celdaLeida(const Value& celda, std::size_t posicion, std::string_view que, std::string_view nombreFila,
                 const filas::Conversion& conversion);
// How the messages name the installation's host row: "la fila de Tarvo de iluminación «Sala»".
std::string filaDe(const Instalacion& instalacion, std::string_view tipoFila);
// filas::leer with each cell through celdaLeida. The row is named `nombreFila` (a list inside the
// row), or as filaDe names it when empty, with the name as read so far. A row that is no list or
// lacks a position is a FileError naming `tipoFila`, as filas::leer's.
void leerFila(Instalacion& instalacion, const Value& fila, std::span<const filas::Columna> tabla,
              std::string_view tipoFila, std::string_view nombreFila = {});
// The number at `posicion` of a row's cells for `miembro`, through celdaLeida (the row named as
// leerFila names it); a row without the position is a FileError naming `tipoFila`.
double numeroDeFila(const Instalacion& instalacion, const core::List& celdas, std::size_t posicion,
                    const orm::Handle& miembro, std::string_view tipoFila, std::string_view nombreFila = {});

// One copy operation over installations (orm::CopiaAcotada): copies that keep class, values, host
// row and id and join no registry, each with its own copies of its tank and its zone (a subzone's
// root zones too); a record reached twice within the operation is copied once. Their links to a
// project or a measure point to the originals one way, so that a copy's owner (`padre`) is still
// found and no list of a project or measure gains a copy. The originals are only read.
std::vector<Instalacion*> copiasProfundas(std::span<Instalacion* const> originales);

// A function of a family's records as a schema's check or computed value takes it: from the plain
// record, which the schema's class makes one of the family.
template <class F, class R>
auto deFamilia(R (F::*f)() const) {
  return [f](const Model& r) { return (static_cast<const F&>(r).*f)(); };
}
template <class F, class R>
auto deFamilia(R (*f)(const F&)) {
  return [f](const Model& r) { return f(static_cast<const F&>(r)); };
}
}  // namespace instalaciones

// Every installation: a project's (or an improvement measure's) piece of equipment, in a zone or
// in the whole building. Its construction stores the numbers given as reals (see
// instalaciones::numerosDeConstruccion). A zone given at construction is a zone NAME, looked up in
// the installation's project once the owner is set; a zone record goes straight to the link.
class Instalacion : public orm::Record<Instalacion, RegistroModelo> {
  ORM_SCHEMA(Instalacion)

 public:
  core::Mensaje nombreParaElUsuario() const override { return conNombre(core::traducible("la instalación")); }
  using H = orm::Of<Instalacion>;
  static constexpr H::Link<MedidaMejoraInstalaciones> medida{"medida"};
  // A zone or a subzone.
  static constexpr H::Link<Zona> zona{"zona"};
  // The definition mode the construction of each mode class stores.
  static constexpr H::TextChoice modoDefinicion{"modoDefinicion"};
  // The kind's type from the host's lists (generators, large tertiary equipment).
  static constexpr H::TextChoice tipo{"tipo"};
  // The fuel of the installations that burn or consume one (generators, contributions).
  static constexpr H::Choice<tarvo::Combustible> combustible{"combustible"};
  static constexpr H::Computed<core::Value> padre{"padre"};
  static constexpr H::Computed<core::Value> proyectoPadre{"proyectoPadre"};
  static constexpr H::Computed<core::Value> resultados{"resultados"};
  static constexpr H::Computed<core::Value> nombreZona{"nombreZona"};
  static constexpr H::Computed<double> consumoACS{"consumoACS"};
  static constexpr H::Computed<double> consumoCal{"consumoCal"};
  static constexpr H::Computed<double> consumoRef{"consumoRef"};
  // The member `tipoInstalacion`, the host's installation code, for the kinds that declare it (its
  // C++ name leaves `tipoInstalacion` to the function every kind gives).
  static constexpr H::Computed<core::Value> codigoInstalacion{"tipoInstalacion"};

  explicit Instalacion(orm::Init init) : Instalacion(std::move(init), nullptr) {}
  static void schema(orm::ClassBuilder& b);
  // The shared members the family has (see RegistroModelo).
  std::optional<std::string> nombreRegistro() const override { return nombrePropio(); }
  Proyecto* proyectoRegistro() const override { return proyectoPropio(); }
  core::Value datosTarvoRegistro() const override { return datosTarvoPropios(); }
  // The set of the installations measure the installation belongs to.
  const ConjuntoMedidaMejora* conjuntoRegistro() const override;

  // The host installation row of the installation.
  virtual Value exportarAAplicacionTarvo() { return filaLeidaSinEscritor(*this); }
  // The host's installation code (`tipoInstalacion`); null when the installation has none.
  virtual Value tipoInstalacion() const { return Value(); }
  // What the installation consumes for one service, in the unit of the rating's demands;
  // InternalError for a kind that has no consumption of its own.
  virtual double consumo(Servicio servicio) const;
  // The installation's own records in the Quenta document's element `Tarvo`, and its own elements
  // under the gbXML document's root; a kind with none (the energy contributions; primary air and
  // the large tertiary equipment in gbXML) writes nothing.
  virtual void exportarAXML(core::xml::Element&) const {}
  virtual void exportarAGbXML(core::xml::Element&) const {}
  // Reads the installation from a host installation row, as its family reads one; InternalError for
  // a family that reads none.
  virtual void importarDeTarvo(const Value& fila);
  // The services a generator covers, given before it reads its row (its row's own service code,
  // when it has one, overrides them); InternalError for an installation that covers none.
  virtual void fijaServiciosCubiertos(const ServiciosCubiertos& servicios);
  // Puts the installation in its family's list; an installation of a family no code lists apart
  // goes nowhere.
  virtual void anadeA(InstalacionesPorTipo&) {}
  // The kind whose group lists the installation by class; none for an installation listed by
  // service (the generators) or by no group.
  virtual std::optional<ClaseInstalacion> claseListada() const { return std::nullopt; }
  // The hot-water tank hanging from the installation (a generator's), deleted with it; null for
  // none.
  virtual DepositoAcumulacion* deposito() const { return nullptr; }

 protected:
  // A kind whose numbers do not all count says which it leaves as given (see
  // instalaciones::NumeroSinUso); it sees the record as a plain record, the kind's part not being
  // built yet.
  Instalacion(orm::Init init, instalaciones::NumeroSinUso sinUso);

 private:
  Instalacion(std::pair<Init, Value> separado, instalaciones::NumeroSinUso sinUso);
};

// What differs between the generator record classes: their construction step, seasonal
// efficiencies, host-row tail and its reader, the host function's data and their documents. A
// null entry (or a null piece) is a piece the class does not have.
struct ModoGenerador {
  // Runs last at construction, with the named values given (the fixed type and mode of the
  // class).
  void (*construir)(EquipoGeneracion& g, const orm::Kwargs& kw) = nullptr;
  // The member `rendEstX` of the service: a percentage, or null or the empty text for none.
  Value (*rendEst)(const EquipoGeneracion& g, Servicio servicio) = nullptr;
  // The host row's efficiency list (position 2); null: every covered service's `rendEst`.
  Value (*rendimientos)(const EquipoGeneracion& g) = nullptr;
  // The host row's tail (position 7) and its reader.
  Value (*cola)(const EquipoGeneracion& g) = nullptr;
  void (*importarCola)(EquipoGeneracion& g) = nullptr;
  // The mode's data for the host's seasonal-efficiency function.
  orm::Kwargs (*datosCalculo)(const EquipoGeneracion& g) = nullptr;
  // The writers of the exchange documents: through the shared export of every generator, or on
  // their own (the Joule-effect generators); null pieces write nothing.
  const generadores_documentos::DocumentosGenerador* documentos = nullptr;
  void (*exportarAXML)(const EquipoGeneracion& g, core::xml::Element& padre) = nullptr;
  void (*exportarAGbXML)(const EquipoGeneracion& g, core::xml::Element& padre) = nullptr;
  // The reader of the exchange documents.
  void (*importarQuenta)(ContextoImportacion& ctx, EquipoGeneracion& g, const core::xml::Element& equipo) = nullptr;
  // Shown as "<class>: <name>" (the constant-efficiency equipment and boilers).
  bool reprConNombre = false;
};

// Every heat or cold generator: the services it covers and the areas it covers them for, its host
// row, its seasonal efficiencies and the hot-water tank hanging from it. What differs between its
// record classes is their `ModoGenerador`.
class EquipoGeneracion : public orm::Record<EquipoGeneracion, Instalacion> {
  ORM_SCHEMA(EquipoGeneracion)

 public:
  using H = orm::Of<EquipoGeneracion>;
  static constexpr H::Bool servicioACS{"servicioACS"};
  static constexpr H::Bool servicioCal{"servicioCal"};
  static constexpr H::Bool servicioRef{"servicioRef"};
  static constexpr H::Real supACS{"supACS"};
  static constexpr H::Real supCal{"supCal"};
  static constexpr H::Real supRef{"supRef"};
  static constexpr H::Computed<double> porcCubiertaACS{"porcCubiertaACS"};
  static constexpr H::Computed<double> porcCubiertaCal{"porcCubiertaCal"};
  static constexpr H::Computed<double> porcCubiertaRef{"porcCubiertaRef"};
  static constexpr H::Computed<double> superficieTotal{"superficieTotal"};
  static constexpr H::Computed<double> porcCubiertaGlobalACS{"porcCubiertaGlobalACS"};
  static constexpr H::Computed<double> porcCubiertaGlobalCal{"porcCubiertaGlobalCal"};
  static constexpr H::Computed<double> porcCubiertaGlobalRef{"porcCubiertaGlobalRef"};
  static constexpr H::RelatedOne<DepositoAcumulacion> depositoAcumulacion{"depositoAcumulacion"};

  // Known efficiencies (per cent) of the constant-efficiency modes, and the seasonal efficiencies
  // of every mode as members.
  static constexpr H::Real rendACSConocido{"rendACSConocido"};
  static constexpr H::Real rendCalConocido{"rendCalConocido"};
  static constexpr H::Real rendRefConocido{"rendRefConocido"};
  static constexpr H::Computed<core::Value> rendEstACS{"rendEstACS"};
  static constexpr H::Computed<core::Value> rendEstCal{"rendEstCal"};
  static constexpr H::Computed<core::Value> rendEstRef{"rendEstRef"};

  // Boilers (the known boiler's power only the exchange documents carry).
  static constexpr H::Real potencia{"potencia"};
  static constexpr H::TextChoice estadoCaldera{"estadoCaldera"};
  static constexpr H::Real Bcomb{"Bcomb"};
  static constexpr H::Real rendCombustion{"rendCombustion"};
  static constexpr H::Real fraccionPotenciaTotalAportada{"fraccionPotenciaTotalAportada"};
  static constexpr H::Real fraccionPotenciaEntra{"fraccionPotenciaEntra"};
  static constexpr H::Real rendNominal{"rendNominal"};
  static constexpr H::Real factorCargaParcialMinimo{"factorCargaParcialMinimo"};
  static constexpr H::Real factorCargaParcialMaximo{"factorCargaParcialMaximo"};
  static constexpr H::Real c1{"c1"};
  static constexpr H::Real c2{"c2"};
  static constexpr H::Real c3{"c3"};
  static constexpr H::Real c4{"c4"};
  static constexpr H::Real temperaturaMinimaImpulsionAgua{"temperaturaMinimaImpulsionAgua"};
  static constexpr H::Real temperaturaMaximaImpulsionAgua{"temperaturaMaximaImpulsionAgua"};
  static constexpr H::Real temperaturaSalidaAgua{"temperaturaSalidaAgua"};

  // Heat pumps: seasonal efficiencies as ratios (COP for hot water and heating, EER for cooling),
  // none for a service not covered; the estimated and curve modes' data. The per-service nominal
  // efficiencies are also what an estimated Joule-effect generator read from the exchange
  // documents may carry.
  static constexpr H::Computed<core::Value> copACS{"copACS"};
  static constexpr H::Computed<core::Value> copCal{"copCal"};
  static constexpr H::Computed<core::Value> eerRef{"eerRef"};
  static constexpr H::Real rendNominalACS{"rendNominalACS"};
  static constexpr H::Real rendNominalCal{"rendNominalCal"};
  static constexpr H::Real rendNominalRef{"rendNominalRef"};
  static constexpr H::TextChoice antiguedad{"antiguedad"};
  static constexpr H::Bool existenVariosGeneradores{"existenVariosGeneradores"};
  static constexpr H::Real fraccionPotenciaAportada{"fraccionPotenciaAportada"};
  static constexpr H::TextChoice tipoBombaDeCalor{"tipoBombaDeCalor"};
  static constexpr H::Real temperatura{"temperatura"};
  static constexpr H::Real a0{"a0"};
  static constexpr H::Real a1{"a1"};
  static constexpr H::Real a2{"a2"};
  static constexpr H::Real a3{"a3"};
  static constexpr H::Real b0{"b0"};
  static constexpr H::Real b1{"b1"};
  static constexpr H::Real b2{"b2"};
  static constexpr H::Real b3{"b3"};
  static constexpr H::Real b4{"b4"};
  static constexpr H::Real b5{"b5"};

  // The installation's construction stores the numbers (a covered service's area and efficiencies
  // only), then the class's own step runs.
  explicit EquipoGeneracion(orm::Init init);
  static void schema(orm::ClassBuilder& b);

  // The class's entry; null for a class with none (the generator class itself).
  const ModoGenerador* modo() const;
  // The generator class itself, the family's interface, holds none of the shared members; a
  // generator of any mode holds them all.
  std::optional<std::string> nombreRegistro() const override {
    return modo() ? nombrePropio() : std::nullopt;
  }
  Proyecto* proyectoRegistro() const override { return modo() ? proyectoPropio() : nullptr; }
  core::Value datosTarvoRegistro() const override { return modo() ? datosTarvoPropios() : core::Value(); }

  // The generator type its member holds; none for a text outside the types.
  std::optional<TipoGenerador> tipoGenerador() const { return choiceDe<TipoGenerador>(value(tipo)); }
  // The services the generator's three flags say it covers; a flag left empty covers nothing.
  ServiciosCubiertos serviciosCubiertos() const;
  void ponerServiciosCubiertos(ServiciosCubiertos servicios);
  bool cubre(Servicio servicio) const;
  // The host's service code of the generator (its `tipoInstalacion`), from its three flags; none
  // when no code fits.
  std::optional<CodigoServicio> codigoServicio() const;
  // Sets the three flags from a host service code; a code the host does not define leaves them
  // as they were.
  void getServiciosCubiertosDesdeDatosOriginalTarvo(const Value& codigo = Value("ACS"));
  // Sets the three covered areas from a host coverage array (three pairs: area, percentage).
  void getSuperficiesCubiertasDesdeDatosOriginalTarvo(const Value& arraySuperficies);
  // The share (0 to 100) of the reference area covered for the service, and of the whole building.
  double porcCubierta(Servicio servicio) const;
  double porcCubiertaGlobal(Servicio servicio) const;
  // The useful area of the generator's project, m².
  double superficieTotalM2() const;
  // The kind's seasonal efficiency for the service, per cent; none when the kind gives no number
  // (a service not covered, an efficiency not known). InternalError for a class without
  // efficiencies of its own.
  std::optional<double> rendEstPorcentaje(Servicio servicio) const;
  // The same as the member `rendEstX` holds it for the generic machinery: the mode's own value (a
  // service not covered is null for some kinds, the empty text for others).
  Value valorRendEst(Servicio servicio) const;
  // The host row's efficiencies (position 2), coverage array (position 5), definition mode
  // (position 6) and the kind's own tail (position 7).
  Value getArrayRendimientosEstacionales() const;
  Value getArrayCobertura() const;
  Value modoDefinicionTarvo() const { return value(modoDefinicion); }
  Value getDatosConcretosParaExportarAAplicacionTarvo() const;
  // Reads the kind's own positions of the stored host row, all-or-nothing.
  void importarDeTarvoDatosConcretos();
  DepositoAcumulacion* deposito() const override;
  // The tank is the generator's own, one-to-one, which a cascading delete does not follow by itself.
  bool delete_(const orm::ClassInfo* claseExclusionAscendente = nullptr) override;
  void anadeA(InstalacionesPorTipo& tipos) override { tipos.generadores.push_back(this); }
  // The generator's host installation row, and its reading from one (an empty row re-reads the
  // row stored before). The reading is all-or-nothing: a row it cannot read (short, a text where a
  // number goes, a service code or tank mode the host does not define, ...) is a UserDataError
  // naming the row and leaves the generator, its tank and its links as they were.
  Value filaGenerador();
  void importarDeTarvo(const Value& fila = Value::makeList()) override;
  void fijaServiciosCubiertos(const ServiciosCubiertos& servicios) override;
  // The mode's data for the host's seasonal-efficiency function, and the host's answer.
  orm::Kwargs getDatosConcretosCalculoPropiedadesTermicas() const;
  Value calculoPropiedadesTermicas() const;
  // The generator's records of the exchange documents, on their own, and its reading from them.
  void exportarAXML(core::xml::Element& elementoPadre) const override;
  void exportarAGbXML(core::xml::Element& elementoPadre) const override;
  void importarDesdeQuentaATarvo(ContextoImportacion& ctx, const core::xml::Element& elemento);

  Value exportarAAplicacionTarvo() override { return filaGenerador(); }
  Value tipoInstalacion() const override;
  // Covered percentage × net demand ÷ seasonal efficiency, 0.0 for a service not covered.
  double consumo(Servicio servicio) const override;
  std::string repr() const override;

 private:
  // InternalError: the class lacks a piece of its own (efficiencies, tail, reader).
  [[noreturn]] void sinPropio(std::string_view que) const;
  // The readings themselves, which the public readers run all-or-nothing.
  void leerFilaGenerador(const Value& fila);
  void leerCola();
};

// The generators' work that is not a member, reached by the tests of its pieces.
namespace instalaciones {
// The efficiency list of the host row, from the efficiency (per cent) of each covered service
// (rounded to two decimals; a service not covered gives the empty text, a covered one without an
// efficiency a UserDataError).
Value arrayRendimientosEstacionales(const EquipoGeneracion& generador,
                                    std::optional<double> (*rendEstPorcentaje)(const EquipoGeneracion&, Servicio));
// The known boiler's tail: its places follow the service code ("ACS": hot water; "calefaccion":
// heating; "mixto2": both), null for any other code; and its reader, which first takes the
// generator type from the row.
Value colaPorCodigo(const EquipoGeneracion& equipo);
void importarColaPorCodigo(EquipoGeneracion& equipo);
// The constant-efficiency modes' efficiency list and tail, and the tail's reader.
Value rendimientosConstantes(const EquipoGeneracion& equipo);
void importarRendimientosConstantes(EquipoGeneracion& equipo);
// The constant-efficiency construction step: mode and type.
void construirRendimientoConstante(EquipoGeneracion& equipo, const orm::Kwargs& kw);
// The known efficiency of a service as its member holds it.
Value rendimientoConocido(const EquipoGeneracion& equipo, Servicio servicio);
}  // namespace instalaciones

// A mode of tank (the tanks' entry): the text its row carries at position 5, the row's length, the
// columns it reads and writes, and how it sizes its heat-loss coefficient.
struct ModoDeposito {
  const char* texto;
  const orm::ClassInfo& (*clase)();
  std::size_t longitud;
  std::span<const filas::Columna> lectura;
  std::span<const filas::Columna> escritura;
  double (*uA)(const DepositoAcumulacion& d);
};
extern const ModoDeposito kDepositoConocido, kDepositoEstimado, kDepositoDefecto;

// A hot-water storage tank keeps the host row it was imported from as a plain attribute, not a
// field: a tank made by hand starts with an empty row. The modes share one temperature check, one
// row builder and one reader; each gives only its `ModoDeposito`.
class DepositoAcumulacion : public orm::Record<DepositoAcumulacion, RegistroModelo> {
  ORM_SCHEMA(DepositoAcumulacion)

 public:
  core::Mensaje nombreParaElUsuario() const override {
    return conNombre(core::traducible("el depósito de acumulación"));
  }
  using H = orm::Of<DepositoAcumulacion>;
  static constexpr H::Link<EquipoGeneracion> equipoGeneracion{"equipoGeneracion"};
  static constexpr H::Real temperaturaBaja{"temperaturaBaja"};
  static constexpr H::Real temperaturaAlta{"temperaturaAlta"};
  static constexpr H::Computed<double> uA{"uA"};
  // The known mode's coefficient; the estimated and default modes' volume and multiplier; the
  // estimated mode's insulation.
  static constexpr H::Real uAConocida{"uAConocida"};
  static constexpr H::Real volumen{"volumen"};
  static constexpr H::Real multiplicador{"multiplicador"};
  static constexpr H::Real espesorAislamiento{"espesorAislamiento"};
  static constexpr H::TextChoice tipoAislamiento{"tipoAislamiento"};

  explicit DepositoAcumulacion(orm::Init init);
  static void schema(orm::ClassBuilder& b);
  // The shared members the family has (see RegistroModelo).
  core::Value datosTarvoRegistro() const override { return datosTarvoPropios(); }

  // The class's mode; null on the bare tank class, which has none.
  const ModoDeposito* modo() const;
  // The heat-loss coefficient, W/K, to one decimal.
  double uAWK() const;
  // The tank row inside its generator's host row; [false] when the tank fails its checks.
  Value exportarAAplicacionTarvo() const;
  // Reads the tank's values from a tank row, all-or-nothing; an empty row re-reads the one stored
  // before.
  void importarDeTarvo(const Value& fila = Value::makeList());
};

namespace depositos {
// The tank mode whose row carries this mode text ("Por defecto", "Estimado", "Conocido"); null for
// any other.
const orm::ClassInfo* claseDelModo(const Value& texto);
}  // namespace depositos

// The eight fuels a generator may burn, in the order the host lists them; a new list each call.
Value combustiblesEquipoGeneracion();

ORM_CLASS(DepositoAcumulacionConocido, DepositoAcumulacion);
ORM_CLASS(DepositoAcumulacionEstimado, DepositoAcumulacion);
ORM_CLASS(DepositoAcumulacionDefecto, DepositoAcumulacion);

// The constant-efficiency generator: one known efficiency per service. The known mode of every
// generator kind builds on it.
ORM_CLASS(EquipoRendimientoConstante, EquipoGeneracion);

}  // namespace model
