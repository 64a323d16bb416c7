// The generator modes: their seasonal efficiencies, construction steps, documents, entries and declarations.
#include "model/instalaciones/generadores.hpp"

#include <limits>
#include <span>
#include <string>

#include "model/instalaciones/declarations.hpp"
#include "model/instalaciones/efecto_joule.hpp"
#include "model/instalaciones/instalaciones.hpp"
#include "model/proyecto/funciones.hpp"
#include "model/proyecto/proyecto.hpp"
#include "tarvo/host.hpp"

namespace model {
namespace {

using namespace orm;
using EG = EquipoGeneracion;

// A fuel-burning boiler never runs on electricity: electric boilers are a kind of their own.
Value combustiblesCaldera() {
  return Value::makeList(
      {"Gas Natural", "Gasóleo-C", "GLP", "Carbón", "Biocarburante", "Biomasa/Renovable", "BiomasaDens"});
}

Value soloElectricidad() { return Value::makeList({"Electricidad"}); }


// The host's insulation states, as they stand when the class is declared.
Value estadosCaldera() { return firstItems(tarvo::host().listados().listadoOpcionesAislamientoCaldera); }

FloatField requeridoNoNegativo(const char* label, Value val = Value()) {
  return FloatField{.val = std::move(val), .verbose_name = label, .min = 0.0, .required = true};
}

// Curve coefficients take any real value, negative ones included.
FloatField coeficiente(const char* label) { return FloatField{.verbose_name = label, .required = true}; }

FloatField opcionalNoNegativo(const char* label) {
  return FloatField{.verbose_name = label, .min = 0.0, .required = false};
}

// The type check of a kind: the type is one of the kind's, letter case included. It stands on the
// kind class, so it reads the records of the kind class itself as much as those of its modes; it
// replaces the field's own check (and, for a known mode, its base's constant-efficiency type check).
template <TipoGenerador... Tipos>
orm::Messages validadorTipoEntre(const Model& r) {
  const Value tipo = r.value(EquipoGeneracion::tipo);
  const std::optional<TipoGenerador> t = choiceDe<TipoGenerador>(tipo);
  if (((t == Tipos) || ...)) return {};
  return {"El tipo de generador (" + core::hostText(tipo) + ") no está bien definido."};
}

// A boiler of any mode is of one of the three boiler types.
constexpr auto validadorTipoCaldera =
    &validadorTipoEntre<TipoGenerador::CalderaEstandar, TipoGenerador::CalderaCondensacion,
                        TipoGenerador::CalderaBajaTemperatura>;

// The maximum of a range may not fall below the record's minimum; a minimum without value leaves
// it without lower bound. The bound holds for this one check: the shared declaration stays as it is.
orm::Messages validadorMaximo(const EquipoGeneracion& r, const EquipoGeneracion::H::Real& maximo,
                              const EquipoGeneracion::H::Real& minimo) {
  return r.errores(maximo, {.min = r.get(minimo).value_or(-std::numeric_limits<double>::infinity())});
}

using CE = EquipoGeneracion;
using CC = EquipoGeneracion;
using BE = EquipoGeneracion;
using BC = EquipoGeneracion;

// The estimated modes' seasonal efficiencies, one computed value per service.
void rendimientosEstimados(ClassBuilder& b) {
  const EG::H::Computed<core::Value>* rendimientos[] = {&EG::rendEstACS, &EG::rendEstCal, &EG::rendEstRef};
  for (Servicio s : kServicios)
    b.computed(*rendimientos[static_cast<std::size_t>(s)],
               [s](const Model& r) { return static_cast<const EquipoGeneracion&>(r).valorRendEst(s); });
}

}  // namespace

namespace generadores {

Value tiposBombaDeCalor() { return Value::makeList({"Aire-Aire", "Aire-Agua", "Agua-Aire", "Agua-Agua"}); }

Value calculoPropiedadesTermicas(const EquipoGeneracion& generador, const orm::Kwargs& datosModo) {
  const Model& proyecto = instalaciones::padre(generador);
  orm::Kwargs argumentos{
      {"zonaHE1", proyecto.value(Proyecto::HE1)},
      {"programa", proyecto.value(Proyecto::programa)},
      // The use profile, not the project's own building type.
      {"tipoEdificio", proyecto.value(Proyecto::perfilDeUso)},
      {"tipoInstalacion", generador.tipoInstalacion()},
      {"modoDefinicion", generador.value(Instalacion::modoDefinicion)},
      {"tipoEquipo", generador.value(EG::tipo)},
      {"combustible", generador.value(EG::combustible)},
  };
  argumentos.insert(argumentos.end(), datosModo.begin(), datosModo.end());
  return tarvo::host().calculoRendimientoMedioEstacional(argumentos);
}

orm::Kwargs datosCalderaEstimada(const EquipoGeneracion& caldera) {
  return {{"aislanteCaldera", caldera.value(CE::estadoCaldera)},
          {"rendCombCaldera", caldera.value(CE::rendCombustion)},
          {"potenciaCaldera", caldera.value(CE::potencia)},
          {"cargaMediaCaldera", caldera.value(CE::Bcomb)}};
}

orm::Kwargs datosCalderaCurva(const EquipoGeneracion& caldera) {
  const Value minima = caldera.value(CC::temperaturaMinimaImpulsionAgua);
  return {{"curvaRendimiento", Value::makeList({caldera.value(CC::c1), caldera.value(CC::c2), caldera.value(CC::c3),
                                                caldera.value(CC::c4)})},
          {"rendNominalPG", caldera.value(CC::rendNominal)},
          {"factorCargaMinimo", caldera.value(CC::factorCargaParcialMinimo)},
          {"factorCargaMaximo", caldera.value(CC::factorCargaParcialMaximo)},
          {"potNominal", caldera.value(CC::potencia)},
          // The minimum flow temperature twice, as the host's function takes the list; the outlet
          // temperature is not among its data.
          {"temperaturas", Value::makeList({minima, caldera.value(CC::temperaturaMaximaImpulsionAgua), minima})}};
}

Value rendEstCaldera(const EquipoGeneracion& caldera, Servicio servicio, orm::Kwargs (*datosModo)(const EquipoGeneracion&)) {
  const EG::H::Bool* flag = servicio == Servicio::ACS   ? &EG::servicioACS
                          : servicio == Servicio::Cal ? &EG::servicioCal
                                                      : nullptr;
  if (!flag || !caldera.getOr(*flag, false)) return Value("");
  return calculoPropiedadesTermicas(caldera, datosModo(caldera));
}

orm::Kwargs datosBombaEstimada(const EquipoGeneracion& bomba) {
  // Staging only counts for a heat pump that heats only or cools only.
  const ServiciosCubiertos s = bomba.serviciosCubiertos();
  const bool escalonada = !s.acs && (s.cal != s.ref);
  const Value tipo = bomba.value(BE::tipoBombaDeCalor);
  return {{"rendNominalACS", bomba.value(BE::rendNominalACS)},
          {"rendNominalCal", bomba.value(BE::rendNominalCal)},
          {"rendNominalRef", bomba.value(BE::rendNominalRef)},
          {"variosGeneradoresCheck", escalonada ? bomba.value(BE::existenVariosGeneradores) : Value(false)},
          {"fraccionPotencia", escalonada ? bomba.value(BE::fraccionPotenciaAportada) : Value(1.0)},
          {"fraccionPotenciaEntrada", escalonada ? bomba.value(BE::fraccionPotenciaEntra) : Value(0.0)},
          {"tipoBdC", tipo.isNull() ? Value("") : tipo}};
}

Value curvaBomba(const EquipoGeneracion& bomba) {
  static constexpr const EG::H::Real* kCoeficientes[] = {&BC::a0, &BC::a1, &BC::a2, &BC::a3, &BC::b0,
                                                       &BC::b1, &BC::b2, &BC::b3, &BC::b4, &BC::b5};
  core::List out;
  for (const EG::H::Real* c : kCoeficientes) out.emplace_back(core::toText(bomba.value(*c)));
  return Value::makeList(std::move(out));
}

orm::Kwargs datosBombaCurva(const EquipoGeneracion& bomba) {
  orm::Kwargs out{{"curvaRendimiento", curvaBomba(bomba)},
                  {"rendNominalPG", bomba.value(BC::rendNominal)},
                  {"factorCargaMinimo", bomba.value(BC::factorCargaParcialMinimo)},
                  {"factorCargaMaximo", bomba.value(BC::factorCargaParcialMaximo)},
                  {"potNominal", bomba.value(BC::potencia)},
                  {"temperaturaAmbienteInt", bomba.value(BC::temperatura)}};
  // The kind of heat pump only matters to a heat pump that cools only.
  if (bomba.codigoServicio() == CodigoServicio::Refrigeracion)
    out.emplace_back("tipoBdC", bomba.value(BC::tipoBombaDeCalor));
  return out;
}

Value rendEstBombaEstimada(const EquipoGeneracion& bomba, Servicio servicio) {
  if (!bomba.cubre(servicio)) return Value();
  const ServiciosCubiertos s = bomba.serviciosCubiertos();
  // Hot water with cooling but no heating has no service code: no efficiency can be split out.
  if (s.acs && s.ref && !s.cal)
    throw core::UserDataError("La bomba de calor «" + instalaciones::nombreDe(bomba) +
                              "» da servicio de ACS y refrigeración sin calefacción, una combinación que Tarvo no "
                              "admite");
  const Value r = calculoPropiedadesTermicas(bomba, datosBombaEstimada(bomba));
  // Hot water alone: the answer is the efficiency itself.
  if (s.acs && !s.cal && !s.ref) return r;
  std::size_t item = 0;
  for (Servicio x : kServicios) {
    if (x == servicio) break;
    if (bomba.cubre(x)) ++item;
  }
  if (!(r.isList() || r.isTuple()) || r.items().size() <= item)
    throw core::InternalError("the host's seasonal efficiency for " + bomba.cls().name() + " has no item " +
                              std::to_string(item) + ": " + core::toRepr(r));
  return r.items()[item];
}

Value rendEstBombaCurva(const EquipoGeneracion& bomba, Servicio servicio) {
  if (!bomba.cubre(servicio)) return Value();
  return calculoPropiedadesTermicas(bomba, datosBombaCurva(bomba));
}

namespace {

// A named value given at construction, read again as a number (the host's float()); one that
// holds no number is the user's.
void numeroDeArgumento(EquipoGeneracion& r, const orm::Kwargs& kw, const EG::H::Real& campo) {
  const Value* v = orm::findKwarg(kw, campo.name());
  if (!v) return;
  try {
    r.set(campo, flotante(*v));
  } catch (const core::Error&) {
    throw core::UserDataError("El dato «" + r.label(campo) + "» debe ser un número y es '" + core::hostText(*v) + "'");
  }
}

}  // namespace

void construirCalderaCurva(EquipoGeneracion& caldera, const orm::Kwargs& kw) {
  static constexpr const EG::H::Real* kNumericos[] = {&CC::potencia,
                                                    &CC::rendNominal,
                                                    &CC::factorCargaParcialMinimo,
                                                    &CC::factorCargaParcialMaximo,
                                                    &CC::temperaturaMinimaImpulsionAgua,
                                                    &CC::temperaturaMaximaImpulsionAgua,
                                                    &CC::temperaturaSalidaAgua,
                                                    &CC::c1,
                                                    &CC::c2,
                                                    &CC::c3,
                                                    &CC::c4};
  for (const EG::H::Real* campo : kNumericos) numeroDeArgumento(caldera, kw, *campo);
}

void construirBombaEstimada(EquipoGeneracion& bomba, const orm::Kwargs& kw) {
  // A nominal efficiency counts only for a covered service; another stays as it was given.
  const ServiciosCubiertos s = bomba.serviciosCubiertos();
  static constexpr const EG::H::Real* kNominales[] = {&BE::rendNominalACS, &BE::rendNominalCal, &BE::rendNominalRef};
  const bool cubiertos[] = {s.acs, s.cal, s.ref};
  for (std::size_t i = 0; i < 3; ++i)
    if (cubiertos[i]) numeroDeArgumento(bomba, kw, *kNominales[i]);
  numeroDeArgumento(bomba, kw, BE::fraccionPotenciaAportada);
  numeroDeArgumento(bomba, kw, BE::fraccionPotenciaEntra);
}

void construirBombaCurva(EquipoGeneracion& bomba, const orm::Kwargs& kw) {
  static constexpr const EG::H::Real* kNumericos[] = {&BC::potencia,
                                                    &BC::rendNominal,
                                                    &BC::temperatura,
                                                    &BC::factorCargaParcialMinimo,
                                                    &BC::factorCargaParcialMaximo,
                                                    &BC::a0,
                                                    &BC::a1,
                                                    &BC::a2,
                                                    &BC::a3,
                                                    &BC::b0,
                                                    &BC::b1,
                                                    &BC::b2,
                                                    &BC::b3,
                                                    &BC::b4,
                                                    &BC::b5};
  for (const EG::H::Real* campo : kNumericos) numeroDeArgumento(bomba, kw, *campo);
}

}  // namespace generadores

Value EquipoGeneracion::calculoPropiedadesTermicas() const {
  return generadores::calculoPropiedadesTermicas(*this, getDatosConcretosCalculoPropiedadesTermicas());
}

// --- The kind classes ---

ClaseGenerador::ClaseGenerador(orm::Init init) : Record(std::move(init)) {
  // The kind's type is the generators' member, which the kind class admits as an attribute.
  if (const ClaseDeGenerador* c = cls().entry<ClaseDeGenerador>(); c && c->tipoFijo)
    static_cast<Model&>(*this).set(EquipoGeneracion::tipo, c->tipoFijo);
}

std::string ClaseGenerador::repr() const {
  const ClaseDeGenerador* c = cls().entry<ClaseDeGenerador>();
  if (!c || !c->reprConNombre) return Record::repr();
  return soloAscii(Value(cls().name() + ": " + core::hostText(Model::value(Instalacion::nombre))));
}

namespace {

const ClaseDeGenerador kClaseCaldera{.reprConNombre = true};
const ClaseDeGenerador kClaseBombaDeCalor{};
const ClaseDeGenerador kClaseEfectoJoule{.tipoFijo = orm::choiceText(TipoGenerador::EfectoJoule).data()};
const ClaseDeGenerador kClaseCalderaElectrica{};

// A covered service's seasonal efficiency (per cent) as a ratio; none for a service not covered.
Value ratio(const Model& r, Servicio servicio) {
  const auto* bomba = dynamic_cast<const EquipoGeneracion*>(&r);
  if (!bomba) throw core::InternalError(r.cls().name() + " is a heat pump kind without generator");
  if (!bomba->cubre(servicio)) return Value();
  const std::optional<double> rend = bomba->rendEstPorcentaje(servicio);
  static constexpr const EG::H::Computed<core::Value>* kNombres[] = {&EG::rendEstACS, &EG::rendEstCal,
                                                                     &EG::rendEstRef};
  if (!rend)
    throw core::UserDataError("Falta el dato «" + std::string(kNombres[static_cast<std::size_t>(servicio)]->name()) +
                              "» de la bomba de calor «" + instalaciones::nombreDe(*bomba) + "»");
  return Value(*rend / 100.0);
}

// A heat pump for cooling alone is a chiller; any other (no service code included) a heat pump.
// Hot water with cooling and no heating is a combination the host has no code for: no type can
// make it right, so it says so here, before anything asks for its efficiencies.
orm::Messages validadorTipoBomba(const EquipoGeneracion& bomba) {
  using TG = TipoGenerador;
  const bool frio = bomba.codigoServicio() == CodigoServicio::Refrigeracion;
  const Value tipo = bomba.value(EG::tipo);
  const std::optional<TipoGenerador> t = bomba.tipoGenerador();
  const bool valido = frio ? t == TG::MaquinaFrigorifica || t == TG::MaquinaFrigorificaCaudalVariable
                           : t == TG::BombaDeCalor || t == TG::BombaDeCalorCaudalVariable;
  orm::Messages out;
  if (!valido)
    out.push_back("El tipo de generador (" + core::hostText(tipo) + ") no está bien definido.");
  const ServiciosCubiertos s = bomba.serviciosCubiertos();
  if (s.acs && s.ref && !s.cal)
    out.push_back(
        "La bomba de calor da servicio de ACS y refrigeración sin calefacción, una combinación que Tarvo no "
        "admite");
  return out;
}

// A field required only in some cases: the option holds for this one check (the declaration,
// shared by every record of the class, stays as it is); otherwise nothing is checked.
template <class H>
orm::Messages requeridoSi(const EquipoGeneracion& r, const H& campo, bool condicion) {
  if (!condicion) return {};
  return r.errores(campo, {.required = true});
}

// The project whose programme decides, or null for a heat pump that belongs to none.
const Model* proyectoDe(const EquipoGeneracion& bomba) {
  if (const Model* p = orm::recordOf(bomba.parent(Instalacion::proyecto))) return p;
  if (!instalaciones::conjuntoMedida(bomba)) return nullptr;
  return &instalaciones::padre(bomba);
}

// Only a chiller of a large tertiary building has to say its source and sink.
orm::Messages validadorTipoBombaDeCalor(const EquipoGeneracion& bomba) {
  const Model* p = proyectoDe(bomba);
  const bool granTerciario = p && core::hostText(p->value(Proyecto::programa)) == "Gran Terciario";
  return requeridoSi(bomba, EG::tipoBombaDeCalor,
                     granTerciario && bomba.codigoServicio() == CodigoServicio::Refrigeracion);
}

// --- The modes' construction steps ---

constexpr const char* kModoEstimado = "Estimado según Instalación";
constexpr const char* kModoCurva = "Estimado según curva de rendimiento";

void construirEstimado(EquipoGeneracion& g, const orm::Kwargs&) { g.set(Instalacion::modoDefinicion, kModoEstimado); }

void construirCurvaCaldera(EquipoGeneracion& g, const orm::Kwargs& kw) {
  g.set(Instalacion::modoDefinicion, kModoCurva);
  generadores::construirCalderaCurva(g, kw);
}

void construirBombaEstimadaModo(EquipoGeneracion& g, const orm::Kwargs& kw) {
  g.set(Instalacion::modoDefinicion, kModoEstimado);
  generadores::construirBombaEstimada(g, kw);
}

void construirCurvaBomba(EquipoGeneracion& g, const orm::Kwargs& kw) {
  g.set(Instalacion::modoDefinicion, kModoCurva);
  generadores::construirBombaCurva(g, kw);
}

// A Joule-effect generator is of type "Efecto Joule" whatever mode or named value says otherwise.
void construirEfectoJouleEstimada(EquipoGeneracion& g, const orm::Kwargs&) {
  g.set(EG::tipo, textoDe(TipoGenerador::EfectoJoule));
  g.set(Instalacion::modoDefinicion, kModoEstimado);
}

void construirEfectoJouleConocida(EquipoGeneracion& g, const orm::Kwargs& kw) {
  instalaciones::construirRendimientoConstante(g, kw);
  g.set(EG::tipo, textoDe(TipoGenerador::EfectoJoule));
}

// --- The modes' seasonal efficiencies and tails ---

Value rendEstCalderaEstimada(const EquipoGeneracion& g, Servicio s) {
  return generadores::rendEstCaldera(g, s, &generadores::datosCalderaEstimada);
}
Value rendEstCalderaCurva(const EquipoGeneracion& g, Servicio s) {
  return generadores::rendEstCaldera(g, s, &generadores::datosCalderaCurva);
}
Value rendEstConocido(const EquipoGeneracion& g, Servicio s) { return instalaciones::rendimientoConocido(g, s); }

// An electric boiler reads its boiler type from the host row, then the tail of its Joule mode.
void importarColaCalderaElectricaEstimada(EquipoGeneracion& g) {
  efectoJoule::importarTipoDeFila(g);
  efectoJoule::importarCola(g);
}
void importarColaCalderaElectricaConocida(EquipoGeneracion& g) {
  efectoJoule::importarTipoDeFila(g);
  instalaciones::importarRendimientosConstantes(g);
}

// --- The modes' documents ---

using generadores_documentos::DocumentosGenerador;
using generadores_documentos::IdsDocumentos;

// The documents of a boiler of mode M: its element and, but for the curve boiler, which has none,
// its gbXML loop.
template <ModoElementoCaldera M>
std::string idDocumentosCaldera(const EquipoGeneracion& g) {
  return idCaldera(g, M);
}
template <ModoElementoCaldera M>
void quentaCaldera(const EquipoGeneracion& g, core::xml::Element& padre, const std::string& id) {
  exportarCalderaAXML(g, padre, M, id);
}
template <ModoElementoCaldera M>
void gbXMLCaldera(const EquipoGeneracion& g, core::xml::Element& padre, const std::string& id, IdsDocumentos& ids) {
  const char* prefijo = M == ModoElementoCaldera::Estimada ? "ApproximatedBoiler" : "KnownBoiler";
  exportarCalderaAGbXML(g, padre, &EG::potencia, ids.reserva(idLazoCaldera(g, prefijo)), id);
}

const DocumentosGenerador kDocumentosCalderaEstimada{&idDocumentosCaldera<ModoElementoCaldera::Estimada>,
                                                     &quentaCaldera<ModoElementoCaldera::Estimada>,
                                                     &gbXMLCaldera<ModoElementoCaldera::Estimada>};
const DocumentosGenerador kDocumentosCalderaConocida{&idDocumentosCaldera<ModoElementoCaldera::Conocida>,
                                                     &quentaCaldera<ModoElementoCaldera::Conocida>,
                                                     &gbXMLCaldera<ModoElementoCaldera::Conocida>};
const DocumentosGenerador kDocumentosCalderaCurva{&idDocumentosCaldera<ModoElementoCaldera::Curva>,
                                                  &quentaCaldera<ModoElementoCaldera::Curva>, nullptr};

// The estimated heat pump's loop asks for its equipment's id: both are document ids, so the
// loop's takes a suffix.
const DocumentosGenerador kDocumentosBombaEstimada{
    [](const EquipoGeneracion& g) { return idBombaEstimada(g); },
    [](const EquipoGeneracion& g, core::xml::Element& padre, const std::string& id) {
      exportarBombaEstimadaAXML(g, padre, id);
    },
    [](const EquipoGeneracion& g, core::xml::Element& padre, const std::string& id, IdsDocumentos& ids) {
      exportarBombaEstimadaAGbXML(g, padre, ids.reserva(id), id);
    }};

// The heat pumps known by test or given by curve: the one element id they all share, the same
// Quenta element, and no gbXML loop (only the estimated heat pump has one).
const DocumentosGenerador kDocumentosBombaSinLazo{
    [](const EquipoGeneracion&) { return std::string(kIdBombaDocumento); },
    [](const EquipoGeneracion& g, core::xml::Element& padre, const std::string& id) { exportarBombaAXML(g, padre, id); },
    nullptr};

// The known Joule-effect modes have no records in the exchange documents: they write nothing
// there, so that the rest of the project's documents stay whole.
void sinDocumentos(const EquipoGeneracion&, core::xml::Element&) {}

}  // namespace

// --- The modes ---

const ModoGenerador kModoCalderaEstimada{
    .construir = &construirEstimado,
    .rendEst = &rendEstCalderaEstimada,
    .cola = &generadores::colaCalderaEstimada,
    .importarCola = &generadores::importarColaCalderaEstimada,
    .datosCalculo = &generadores::datosCalderaEstimada,
    .documentos = &kDocumentosCalderaEstimada,
    .importarQuenta = &generadores_documentos::importarCalderaEstimada,
    .reprConNombre = true,
};

// A known boiler's tail holds one efficiency per service it covers, by its service code.
const ModoGenerador kModoCalderaConocida{
    .construir = &instalaciones::construirRendimientoConstante,
    .rendEst = &rendEstConocido,
    .rendimientos = &instalaciones::rendimientosConstantes,
    .cola = &instalaciones::colaPorCodigo,
    .importarCola = &instalaciones::importarColaPorCodigo,
    .documentos = &kDocumentosCalderaConocida,
    .importarQuenta = &generadores_documentos::importarCalderaConocida,
    .reprConNombre = true,
};

const ModoGenerador kModoCalderaCurva{
    .construir = &construirCurvaCaldera,
    .rendEst = &rendEstCalderaCurva,
    .cola = &generadores::colaCalderaCurva,
    .importarCola = &generadores::importarColaCalderaCurva,
    .datosCalculo = &generadores::datosCalderaCurva,
    .documentos = &kDocumentosCalderaCurva,
    .reprConNombre = true,
};

const ModoGenerador kModoBombaEstimada{
    .construir = &construirBombaEstimadaModo,
    .rendEst = &generadores::rendEstBombaEstimada,
    .cola = &generadores::colaBombaEstimada,
    .importarCola = &generadores::importarColaBombaEstimada,
    .datosCalculo = &generadores::datosBombaEstimada,
    .documentos = &kDocumentosBombaEstimada,
    .importarQuenta = &generadores_documentos::importarBombaDeCalorEstimada,
};

// The known heat pump's tail is the constant-efficiency one.
const ModoGenerador kModoBombaConocida{
    .construir = &instalaciones::construirRendimientoConstante,
    .rendEst = &rendEstConocido,
    .rendimientos = &instalaciones::rendimientosConstantes,
    .cola = &instalaciones::rendimientosConstantes,
    .importarCola = &generadores::importarColaBombaConocida,
    .documentos = &kDocumentosBombaSinLazo,
    .reprConNombre = true,
};

const ModoGenerador kModoBombaCurva{
    .construir = &construirCurvaBomba,
    .rendEst = &generadores::rendEstBombaCurva,
    .cola = &generadores::colaBombaCurva,
    .importarCola = &generadores::importarColaBombaCurva,
    .datosCalculo = &generadores::datosBombaCurva,
    .documentos = &kDocumentosBombaSinLazo,
};

const ModoGenerador kModoEfectoJouleEstimada{
    .construir = &construirEfectoJouleEstimada,
    .rendEst = &efectoJoule::rendEst,
    .cola = &efectoJoule::cola,
    .importarCola = &efectoJoule::importarCola,
    .datosCalculo = &efectoJoule::datosCalculo,
    .exportarAXML = &efectoJoule::exportarAXML,
    .exportarAGbXML = &efectoJoule::exportarAGbXML,
};

const ModoGenerador kModoEfectoJouleConocida{
    .construir = &construirEfectoJouleConocida,
    .rendEst = &rendEstConocido,
    .rendimientos = &instalaciones::rendimientosConstantes,
    .cola = &instalaciones::rendimientosConstantes,
    .importarCola = &instalaciones::importarRendimientosConstantes,
    .exportarAXML = &sinDocumentos,
    .exportarAGbXML = &sinDocumentos,
    .reprConNombre = true,
};

const ModoGenerador kModoCalderaElectricaEstimada{
    .construir = &construirEfectoJouleEstimada,
    .rendEst = &efectoJoule::rendEst,
    .cola = &efectoJoule::cola,
    .importarCola = &importarColaCalderaElectricaEstimada,
    .datosCalculo = &efectoJoule::datosCalculo,
    .exportarAXML = &efectoJoule::exportarAXML,
    .exportarAGbXML = &efectoJoule::exportarAGbXML,
};

const ModoGenerador kModoCalderaElectricaConocida{
    .construir = &construirEfectoJouleConocida,
    .rendEst = &rendEstConocido,
    .rendimientos = &instalaciones::rendimientosConstantes,
    .cola = &instalaciones::rendimientosConstantes,
    .importarCola = &importarColaCalderaElectricaConocida,
    .exportarAXML = &sinDocumentos,
    .exportarAGbXML = &sinDocumentos,
    .reprConNombre = true,
};

// --- The declarations ---

// The kind classes stand first in their modes' lookup orders, so their fuel declaration replaces
// the generic one of `EquipoGeneracion` (boilers leave that to each mode).
void Caldera::schema(ClassBuilder& b) { b.registry().entry(kClaseCaldera); }

void CalderaEstimada::schema(ClassBuilder& b) {
  b.bases<Caldera, Instalacion, EquipoGeneracion>()
      .registry()
      .entry(kModoCalderaEstimada)
      .hook(EG::tipo, validadorTipoCaldera)
      .field(EG::potencia, requeridoNoNegativo("Potencia nominal [kW]"))
      .field(EG::combustible,
             ChoiceField{.verbose_name = "Combustible", .choices = combustiblesCaldera(), .required = true})
      .field(EG::estadoCaldera,
             ChoiceField{.verbose_name = "Estado de la caldera", .choices = estadosCaldera(), .required = true})
      .field(EG::Bcomb, requeridoNoNegativo("Carga media estacional"))
      .field(EG::rendCombustion, requeridoNoNegativo("Rendimiento combustión"))
      .field(EG::fraccionPotenciaTotalAportada,
             requeridoNoNegativo("Fracción total de la potencia aportada por este generador en un escalonamiento", 1.0))
      .field(
          EG::fraccionPotenciaEntra,
          requeridoNoNegativo("Fracción de la potencia total cuando entra este generador en un escalonamiento", 0.0));
  rendimientosEstimados(b);
}

void CalderaConocida::schema(ClassBuilder& b) {
  b.bases<Caldera, EquipoRendimientoConstante>()
      .registry()
      .entry(kModoCalderaConocida)
      .hook(EG::tipo, validadorTipoCaldera)
      .attribute(EG::potencia);
}

void CalderaEstimadaPorCurva::schema(ClassBuilder& b) {
  b.bases<Caldera, Instalacion, EquipoGeneracion>()
      .registry()
      .entry(kModoCalderaCurva)
      .hook(EG::tipo, validadorTipoCaldera)
      .field(EG::potencia, requeridoNoNegativo("Potencia nominal [kW]"))
      .field(EG::combustible,
             ChoiceField{.verbose_name = "Combustible", .choices = combustiblesCaldera(), .required = true})
      .field(EG::rendNominal, requeridoNoNegativo("Rendimiento nominal a plena carga"))
      .field(EG::factorCargaParcialMinimo, requeridoNoNegativo("Factor de carga parcial mínimo", 1.0))
      .field(EG::factorCargaParcialMaximo, requeridoNoNegativo("Factor de carga parcial máximo", 1.0))
      .field(EG::c1, coeficiente("Coeficiente curva 1"))
      .field(EG::c2, coeficiente("Coeficiente curva 2"))
      .field(EG::c3, coeficiente("Coeficiente curva 3"))
      .field(EG::c4, coeficiente("Coeficiente curva 4"))
      .field(EG::temperaturaMinimaImpulsionAgua,
             FloatField{.val = 50.0, .verbose_name = "Temperatura mínima de impulsión del agua", .required = true})
      .field(EG::temperaturaMaximaImpulsionAgua,
             FloatField{.val = 85.0, .verbose_name = "Temperatura máxima de impulsión del agua", .required = true})
      .field(EG::temperaturaSalidaAgua,
             FloatField{.val = 50.0, .verbose_name = "Temperatura salida del agua", .required = true})
      .hook(EG::factorCargaParcialMaximo,
            [](const Model& r) {
              return validadorMaximo(static_cast<const EquipoGeneracion&>(r), EG::factorCargaParcialMaximo,
                                     EG::factorCargaParcialMinimo);
            })
      .hook(EG::temperaturaMaximaImpulsionAgua, [](const Model& r) {
        return validadorMaximo(static_cast<const EquipoGeneracion&>(r), EG::temperaturaMaximaImpulsionAgua,
                               EG::temperaturaMinimaImpulsionAgua);
      });
  rendimientosEstimados(b);
}

void BombaDeCalor::schema(ClassBuilder& b) {
  b.computed(EG::copACS, [](const Model& r) { return ratio(r, Servicio::ACS); })
      .computed(EG::copCal, [](const Model& r) { return ratio(r, Servicio::Cal); })
      .computed(EG::eerRef, [](const Model& r) { return ratio(r, Servicio::Ref); });
  b.registry().entry(kClaseBombaDeCalor).field(EG::combustible, ChoiceField{.val = "Electricidad",
                                                                           .verbose_name = "Combustible",
                                                                           .choices = combustiblesEquipoGeneracion(),
                                                                           .required = true});
}

void BombaDeCalorEstimada::schema(ClassBuilder& b) {
  b.bases<BombaDeCalor, Instalacion, EquipoGeneracion>()
      .registry()
      .entry(kModoBombaEstimada)
      .hook(EG::tipo, instalaciones::deFamilia(&validadorTipoBomba))
      .field(EG::rendNominalACS, opcionalNoNegativo("rendNominalACS"))
      .field(EG::rendNominalCal, opcionalNoNegativo("rendNominalCal"))
      .field(EG::rendNominalRef, opcionalNoNegativo("rendNominalRef"))
      .field(EG::antiguedad, ChoiceField{.verbose_name = "Antiguedad de la bomba de calor",
                                         .choices = textosDe<Antiguedad>(),
                                         .required = true})
      .field(EG::existenVariosGeneradores,
             BooleanField{.val = false, .verbose_name = "existenVariosGeneradores", .required = true})
      .field(EG::fraccionPotenciaAportada,
             FloatField{.verbose_name = "fraccionPotenciaAportada", .min = 0.0, .max = 1.0, .required = false})
      .field(EG::fraccionPotenciaEntra,
             FloatField{.verbose_name = "fraccionPotenciaEntra", .min = 0.0, .max = 1.0, .required = false})
      .field(EG::tipoBombaDeCalor, ChoiceField{.val = "Aire-Aire",
                                               .verbose_name = "tipoBombaDeCalor - solo en refrigeracion",
                                               .choices = generadores::tiposBombaDeCalor(),
                                               .required = false});
  const std::pair<const EG::H::Real*, const EG::H::Bool*> condicionados[] = {
      {&EG::rendNominalACS, &EG::servicioACS},
      {&EG::rendNominalCal, &EG::servicioCal},
      {&EG::rendNominalRef, &EG::servicioRef},
      {&EG::fraccionPotenciaAportada, &EG::existenVariosGeneradores},
      {&EG::fraccionPotenciaEntra, &EG::existenVariosGeneradores}};
  for (const auto& [campo, condicion] : condicionados)
    b.hook(*campo, [campo, condicion](const Model& r) {
      const auto& g = static_cast<const EquipoGeneracion&>(r);
      return requeridoSi(g, *campo, g.getOr(*condicion, false));
    });
  b.hook(EG::tipoBombaDeCalor, instalaciones::deFamilia(&validadorTipoBombaDeCalor));
  rendimientosEstimados(b);
}

void BombaDeCalorConocida::schema(ClassBuilder& b) {
  b.bases<BombaDeCalor, EquipoRendimientoConstante>()
      .registry()
      .entry(kModoBombaConocida)
      .hook(EG::tipo, instalaciones::deFamilia(&validadorTipoBomba));
}

void BombaDeCalorEstimadaPorCurva::schema(ClassBuilder& b) {
  b.bases<BombaDeCalor, Instalacion, EquipoGeneracion>()
      .registry()
      .entry(kModoBombaCurva)
      .hook(EG::tipo, instalaciones::deFamilia(&validadorTipoBomba))
      .field(EG::potencia, opcionalNoNegativo("Potencia Nominal"))
      .field(EG::rendNominal, requeridoNoNegativo("Rendimiento nominal a plena carga"))
      // One reference temperature whose meaning follows the service the curve is for.
      .field(EG::temperatura, FloatField{.val = 20.0,
                                         .verbose_name = "ACS - Temperatura acumulacion / Cal - Temperatura ambiente "
                                                         "interior / Ref - Temperatura húmeda interior",
                                         .required = true})
      .field(EG::factorCargaParcialMinimo, requeridoNoNegativo("Factor de carga parcial mínimo", 1.0))
      .field(EG::factorCargaParcialMaximo, requeridoNoNegativo("Factor de carga parcial máximo", 1.0))
      .field(EG::a0, coeficiente("Coeficiente curva a0"))
      .field(EG::a1, coeficiente("Coeficiente curva a1"))
      .field(EG::a2, coeficiente("Coeficiente curva a2"))
      .field(EG::a3, coeficiente("Coeficiente curva a3"))
      .field(EG::b0, coeficiente("Coeficiente curva b0"))
      .field(EG::b1, coeficiente("Coeficiente curva b1"))
      .field(EG::b2, coeficiente("Coeficiente curva b2"))
      .field(EG::b3, coeficiente("Coeficiente curva b3"))
      .field(EG::b4, coeficiente("Coeficiente curva b4"))
      .field(EG::b5, coeficiente("Coeficiente curva b5"))
      .field(EG::tipoBombaDeCalor, ChoiceField{.verbose_name = "tipoBombaDeCalor - solo en refrigeracion",
                                               .choices = generadores::tiposBombaDeCalor(),
                                               .required = false})
      .hook(EG::tipoBombaDeCalor, instalaciones::deFamilia(&validadorTipoBombaDeCalor));
  rendimientosEstimados(b);
}

void EfectoJoule::schema(ClassBuilder& b) {
  b.registry().entry(kClaseEfectoJoule).field(EG::combustible, ChoiceField{.val = "Electricidad",
                                                                          .verbose_name = "Combustible",
                                                                          .choices = soloElectricidad(),
                                                                          .required = true});
  b.attribute(EG::tipo);
  b.hook(EG::tipo, &validadorTipoEntre<TipoGenerador::EfectoJoule>);
}

void EfectoJouleEstimada::schema(ClassBuilder& b) {
  b.bases<EfectoJoule, Instalacion, EquipoGeneracion>()
      .registry()
      .entry(kModoEfectoJouleEstimada)
      .field(EG::rendNominal, opcionalNoNegativo("rendNominal"))
      .hook(EG::servicioRef, instalaciones::deFamilia(&efectoJoule::validadorServicioRef));
  // Present only on a record read from the exchange documents.
  b.attribute(EG::rendNominalACS).attribute(EG::rendNominalCal).attribute(EG::rendNominalRef);
  rendimientosEstimados(b);
}

void EfectoJouleConocida::schema(ClassBuilder& b) {
  b.bases<EfectoJoule, EquipoRendimientoConstante>()
      .registry()
      .entry(kModoEfectoJouleConocida)
      .hook(EG::servicioRef, instalaciones::deFamilia(&efectoJoule::validadorServicioRef));
}

void CalderaElectrica::schema(ClassBuilder& b) {
  b.registry().entry(kClaseCalderaElectrica).field(EG::combustible, ChoiceField{.val = "Electricidad",
                                                                               .verbose_name = "Combustible",
                                                                               .choices = soloElectricidad(),
                                                                               .required = true});
  b.attribute(EG::tipo);
  b.hook(EG::tipo, validadorTipoCaldera);
}

void CalderaElectricaEstimada::schema(ClassBuilder& b) {
  b.bases<CalderaElectrica, EfectoJouleEstimada>().registry().entry(kModoCalderaElectricaEstimada);
}

void CalderaElectricaConocida::schema(ClassBuilder& b) {
  b.bases<CalderaElectrica, EfectoJouleConocida, EquipoGeneracion>().registry().entry(kModoCalderaElectricaConocida);
}

void declareGeneradores(Module& m) {
  m.declare<Caldera>();
  m.declare<CalderaEstimada>();
  m.declare<CalderaConocida>();
  m.declare<CalderaEstimadaPorCurva>();
  m.declare<BombaDeCalor>();
  m.declare<BombaDeCalorEstimada>();
  m.declare<BombaDeCalorConocida>();
  m.declare<BombaDeCalorEstimadaPorCurva>();
  m.declare<EfectoJoule>();
  m.declare<EfectoJouleEstimada>();
  m.declare<EfectoJouleConocida>();
  m.declare<CalderaElectrica>();
  m.declare<CalderaElectricaEstimada>();
  m.declare<CalderaElectricaConocida>();
}

}  // namespace model
