// The generator modes: their seasonal efficiencies, construction steps, documents, entries and declarations.
#include "model/instalaciones/generadores.hpp"

#include <algorithm>
#include <iterator>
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

// A fuel-burning boiler never runs on electricity: electric boilers are a kind of their own.
Value combustiblesCaldera() {
  Value out = Value::makeList();
  for (tarvo::Combustible c : tarvo::kCombustibles)
    if (c != tarvo::Combustible::Electricidad) out.list().emplace_back(std::string(orm::choiceText(c)));
  return out;
}

Value soloElectricidad() { return Value::makeList({std::string(orm::choiceText(tarvo::Combustible::Electricidad))}); }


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

// The estimated modes' seasonal efficiencies, one computed value per service.
void rendimientosEstimados(ClassBuilder& b) {
  const EquipoGeneracion::H::Computed<core::Value>* rendimientos[] = {
      &EquipoGeneracion::rendEstACS, &EquipoGeneracion::rendEstCal, &EquipoGeneracion::rendEstRef};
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
      {"tipoEquipo", generador.value(EquipoGeneracion::tipo)},
      {"combustible", generador.value(EquipoGeneracion::combustible)},
  };
  argumentos.insert(argumentos.end(), datosModo.begin(), datosModo.end());
  return tarvo::host().calculoRendimientoMedioEstacional(argumentos);
}

orm::Kwargs datosCalderaEstimada(const EquipoGeneracion& caldera) {
  return {{"aislanteCaldera", caldera.value(EquipoGeneracion::estadoCaldera)},
          {"rendCombCaldera", caldera.value(EquipoGeneracion::rendCombustion)},
          {"potenciaCaldera", caldera.value(EquipoGeneracion::potencia)},
          {"cargaMediaCaldera", caldera.value(EquipoGeneracion::Bcomb)}};
}

orm::Kwargs datosCalderaCurva(const EquipoGeneracion& caldera) {
  const Value minima = caldera.value(EquipoGeneracion::temperaturaMinimaImpulsionAgua);
  return {
      {"curvaRendimiento", Value::makeList({caldera.value(EquipoGeneracion::c1), caldera.value(EquipoGeneracion::c2),
                                            caldera.value(EquipoGeneracion::c3), caldera.value(EquipoGeneracion::c4)})},
      {"rendNominalPG", caldera.value(EquipoGeneracion::rendNominal)},
      {"factorCargaMinimo", caldera.value(EquipoGeneracion::factorCargaParcialMinimo)},
      {"factorCargaMaximo", caldera.value(EquipoGeneracion::factorCargaParcialMaximo)},
      {"potNominal", caldera.value(EquipoGeneracion::potencia)},
      // The minimum flow temperature twice, as the host's function takes the list; the outlet
      // temperature is not among its data.
      {"temperaturas",
       Value::makeList({minima, caldera.value(EquipoGeneracion::temperaturaMaximaImpulsionAgua), minima})}};
}

Value rendEstCaldera(const EquipoGeneracion& caldera, Servicio servicio, orm::Kwargs (*datosModo)(const EquipoGeneracion&)) {
  const EquipoGeneracion::H::Bool* flag = servicio == Servicio::ACS   ? &EquipoGeneracion::servicioACS
                                          : servicio == Servicio::Cal ? &EquipoGeneracion::servicioCal
                                                                      : nullptr;
  if (!flag || !caldera.getOr(*flag, false)) return Value("");
  return calculoPropiedadesTermicas(caldera, datosModo(caldera));
}

orm::Kwargs datosBombaEstimada(const EquipoGeneracion& bomba) {
  // Staging only counts for a heat pump that heats only or cools only.
  const ServiciosCubiertos s = bomba.serviciosCubiertos();
  const bool escalonada = !s.acs && (s.cal != s.ref);
  const Value tipo = bomba.value(EquipoGeneracion::tipoBombaDeCalor);
  return {
      {"rendNominalACS", bomba.value(EquipoGeneracion::rendNominalACS)},
      {"rendNominalCal", bomba.value(EquipoGeneracion::rendNominalCal)},
      {"rendNominalRef", bomba.value(EquipoGeneracion::rendNominalRef)},
      {"variosGeneradoresCheck", escalonada ? bomba.value(EquipoGeneracion::existenVariosGeneradores) : Value(false)},
      {"fraccionPotencia", escalonada ? bomba.value(EquipoGeneracion::fraccionPotenciaAportada) : Value(1.0)},
      {"fraccionPotenciaEntrada", escalonada ? bomba.value(EquipoGeneracion::fraccionPotenciaEntra) : Value(0.0)},
      {"tipoBdC", tipo.isNull() ? Value("") : tipo}};
}

Value curvaBomba(const EquipoGeneracion& bomba) {
  static constexpr const EquipoGeneracion::H::Real* kCoeficientes[] = {
      &EquipoGeneracion::a0, &EquipoGeneracion::a1, &EquipoGeneracion::a2, &EquipoGeneracion::a3,
      &EquipoGeneracion::b0, &EquipoGeneracion::b1, &EquipoGeneracion::b2, &EquipoGeneracion::b3,
      &EquipoGeneracion::b4, &EquipoGeneracion::b5};
  core::List out;
  for (const EquipoGeneracion::H::Real* c : kCoeficientes) out.emplace_back(core::toText(bomba.value(*c)));
  return Value::makeList(std::move(out));
}

orm::Kwargs datosBombaCurva(const EquipoGeneracion& bomba) {
  orm::Kwargs out{{"curvaRendimiento", curvaBomba(bomba)},
                  {"rendNominalPG", bomba.value(EquipoGeneracion::rendNominal)},
                  {"factorCargaMinimo", bomba.value(EquipoGeneracion::factorCargaParcialMinimo)},
                  {"factorCargaMaximo", bomba.value(EquipoGeneracion::factorCargaParcialMaximo)},
                  {"potNominal", bomba.value(EquipoGeneracion::potencia)},
                  {"temperaturaAmbienteInt", bomba.value(EquipoGeneracion::temperatura)}};
  // The kind of heat pump only matters to a heat pump that cools only.
  if (bomba.codigoServicio() == CodigoServicio::Refrigeracion)
    out.emplace_back("tipoBdC", bomba.value(EquipoGeneracion::tipoBombaDeCalor));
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
constexpr std::string_view kClasesCaldera[] = {"Caldera", "CalderaConocida", "CalderaEstimada",
                                               "CalderaEstimadaPorCurva"};
constexpr std::string_view kClasesBombaDeCalor[] = {"BombaDeCalor", "BombaDeCalorConocida", "BombaDeCalorEstimada",
                                                    "BombaDeCalorEstimadaPorCurva"};
}  // namespace

bool esClaseCaldera(std::string_view nombreClase) {
  return std::find(std::begin(kClasesCaldera), std::end(kClasesCaldera), nombreClase) != std::end(kClasesCaldera);
}

bool esClaseBombaDeCalor(std::string_view nombreClase) {
  return std::find(std::begin(kClasesBombaDeCalor), std::end(kClasesBombaDeCalor), nombreClase) !=
         std::end(kClasesBombaDeCalor);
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
template <Servicio servicio>
Value ratio(const EquipoGeneracion& bomba) {
  if (!bomba.cubre(servicio)) return Value();
  const std::optional<double> rend = bomba.rendEstPorcentaje(servicio);
  static constexpr const EquipoGeneracion::H::Computed<core::Value>* kNombres[] = {
      &EquipoGeneracion::rendEstACS, &EquipoGeneracion::rendEstCal, &EquipoGeneracion::rendEstRef};
  if (!rend)
    throw core::UserDataError("Falta el dato «" + std::string(kNombres[static_cast<std::size_t>(servicio)]->name()) +
                              "» de la bomba de calor «" + instalaciones::nombreDe(bomba) + "»");
  return Value(*rend / 100.0);
}

// A heat pump for cooling alone is a chiller; any other (no service code included) a heat pump.
// Hot water with cooling and no heating is a combination the host has no code for: no type can
// make it right, so it says so here, before anything asks for its efficiencies.
orm::Messages validadorTipoBomba(const EquipoGeneracion& bomba) {
  using TG = TipoGenerador;
  const bool frio = bomba.codigoServicio() == CodigoServicio::Refrigeracion;
  const Value tipo = bomba.value(EquipoGeneracion::tipo);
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
  if (const Model* p = bomba.parent(Instalacion::proyecto)) return p;
  if (!instalaciones::conjuntoMedida(bomba)) return nullptr;
  return &instalaciones::padre(bomba);
}

// Only a chiller of a large tertiary building has to say its source and sink.
orm::Messages validadorTipoBombaDeCalor(const EquipoGeneracion& bomba) {
  const Model* p = proyectoDe(bomba);
  const bool granTerciario = p && orm::ValueAs<Programa>::from(p->value(Proyecto::programa)) == Programa::GranTerciario;
  return requeridoSi(bomba, EquipoGeneracion::tipoBombaDeCalor,
                     granTerciario && bomba.codigoServicio() == CodigoServicio::Refrigeracion);
}

// --- The modes' construction steps ---

constexpr const char* kModoEstimado = "Estimado según Instalación";
constexpr const char* kModoCurva = "Estimado según curva de rendimiento";

void construirEstimado(EquipoGeneracion& g, const orm::Kwargs&) { g.set(Instalacion::modoDefinicion, kModoEstimado); }

void construirCurva(EquipoGeneracion& g, const orm::Kwargs&) { g.set(Instalacion::modoDefinicion, kModoCurva); }

// A Joule-effect generator is of type "Efecto Joule" whatever mode or named value says otherwise.
void construirEfectoJouleEstimada(EquipoGeneracion& g, const orm::Kwargs&) {
  g.set(EquipoGeneracion::tipo, textoDe(TipoGenerador::EfectoJoule));
  g.set(Instalacion::modoDefinicion, kModoEstimado);
}

void construirEfectoJouleConocida(EquipoGeneracion& g, const orm::Kwargs& kw) {
  instalaciones::construirRendimientoConstante(g, kw);
  g.set(EquipoGeneracion::tipo, textoDe(TipoGenerador::EfectoJoule));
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
  exportarCalderaAGbXML(g, padre, &EquipoGeneracion::potencia, ids.reserva(idLazoCaldera(g, prefijo)), id);
}

const DocumentosGenerador kDocumentosCalderaEstimada{&idDocumentosCaldera<ModoElementoCaldera::Estimada>,
                                                     &quentaCaldera<ModoElementoCaldera::Estimada>,
                                                     &gbXMLCaldera<ModoElementoCaldera::Estimada>};
const DocumentosGenerador kDocumentosCalderaConocida{&idDocumentosCaldera<ModoElementoCaldera::Conocida>,
                                                     &quentaCaldera<ModoElementoCaldera::Conocida>,
                                                     &gbXMLCaldera<ModoElementoCaldera::Conocida>};
// The curve boiler's element, which the host reads, then its own record (see
// generadores_documentos::kElementoCurva), which its reader reads.
void quentaCalderaCurva(const EquipoGeneracion& g, core::xml::Element& padre, const std::string& id) {
  core::xml::Element elementos("Tarvo");
  exportarCalderaAXML(g, elementos, ModoElementoCaldera::Curva, id);
  generadores_documentos::exportarRendimientoConstanteAXML(g, elementos);
  for (std::size_t k = 0; k < elementos.childCount(); ++k) padre.append(elementos.child(k));
}
const DocumentosGenerador kDocumentosCalderaCurva{&idDocumentosCaldera<ModoElementoCaldera::Curva>, &quentaCalderaCurva,
                                                  nullptr};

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
// Quenta element, which the host reads, then the record of their own, which their reader reads;
// and no gbXML loop (only the estimated heat pump has one).
const DocumentosGenerador kDocumentosBombaSinLazo{
    [](const EquipoGeneracion&) { return std::string(kIdBombaDocumento); },
    [](const EquipoGeneracion& g, core::xml::Element& padre, const std::string& id) {
      core::xml::Element elementos("Tarvo");
      exportarBombaAXML(g, elementos, id);
      generadores_documentos::exportarRendimientoConstanteAXML(g, elementos);
      for (std::size_t k = 0; k < elementos.childCount(); ++k) padre.append(elementos.child(k));
    },
    nullptr};

// The known Joule-effect modes have no gbXML loop: their own Quenta record carries them
// (`generadores_documentos::exportarRendimientoConstanteAXML`).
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
    .construir = &construirCurva,
    .rendEst = &rendEstCalderaCurva,
    .cola = &generadores::colaCalderaCurva,
    .importarCola = &generadores::importarColaCalderaCurva,
    .datosCalculo = &generadores::datosCalderaCurva,
    .documentos = &kDocumentosCalderaCurva,
    .reprConNombre = true,
};

const ModoGenerador kModoBombaEstimada{
    .construir = &construirEstimado,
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
    .construir = &construirCurva,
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
    .exportarAXML = &generadores_documentos::exportarRendimientoConstanteAXML,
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
    .exportarAXML = &generadores_documentos::exportarRendimientoConstanteAXML,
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
      .hook(EquipoGeneracion::tipo, validadorTipoCaldera)
      .field(EquipoGeneracion::potencia, requeridoNoNegativo("Potencia nominal [kW]"))
      .field(EquipoGeneracion::combustible,
             ChoiceField{.verbose_name = "Combustible", .choices = combustiblesCaldera(), .required = true})
      .field(EquipoGeneracion::estadoCaldera,
             ChoiceField{.verbose_name = "Estado de la caldera", .choices = estadosCaldera(), .required = true})
      .field(EquipoGeneracion::Bcomb, requeridoNoNegativo("Carga media estacional"))
      .field(EquipoGeneracion::rendCombustion, requeridoNoNegativo("Rendimiento combustión"))
      .field(EquipoGeneracion::fraccionPotenciaTotalAportada,
             requeridoNoNegativo("Fracción total de la potencia aportada por este generador en un escalonamiento", 1.0))
      .field(
          EquipoGeneracion::fraccionPotenciaEntra,
          requeridoNoNegativo("Fracción de la potencia total cuando entra este generador en un escalonamiento", 0.0));
  rendimientosEstimados(b);
}

void CalderaConocida::schema(ClassBuilder& b) {
  b.bases<Caldera, EquipoRendimientoConstante>()
      .registry()
      .entry(kModoCalderaConocida)
      .hook(EquipoGeneracion::tipo, validadorTipoCaldera)
      .attribute(EquipoGeneracion::potencia);
}

void CalderaEstimadaPorCurva::schema(ClassBuilder& b) {
  b.bases<Caldera, Instalacion, EquipoGeneracion>()
      .registry()
      .entry(kModoCalderaCurva)
      .hook(EquipoGeneracion::tipo, validadorTipoCaldera)
      .field(EquipoGeneracion::potencia, requeridoNoNegativo("Potencia nominal [kW]"))
      .field(EquipoGeneracion::combustible,
             ChoiceField{.verbose_name = "Combustible", .choices = combustiblesCaldera(), .required = true})
      .field(EquipoGeneracion::rendNominal, requeridoNoNegativo("Rendimiento nominal a plena carga"))
      .field(EquipoGeneracion::factorCargaParcialMinimo, requeridoNoNegativo("Factor de carga parcial mínimo", 1.0))
      .field(EquipoGeneracion::factorCargaParcialMaximo, requeridoNoNegativo("Factor de carga parcial máximo", 1.0))
      .field(EquipoGeneracion::c1, coeficiente("Coeficiente curva 1"))
      .field(EquipoGeneracion::c2, coeficiente("Coeficiente curva 2"))
      .field(EquipoGeneracion::c3, coeficiente("Coeficiente curva 3"))
      .field(EquipoGeneracion::c4, coeficiente("Coeficiente curva 4"))
      .field(EquipoGeneracion::temperaturaMinimaImpulsionAgua,
             FloatField{.val = 50.0, .verbose_name = "Temperatura mínima de impulsión del agua", .required = true})
      .field(EquipoGeneracion::temperaturaMaximaImpulsionAgua,
             FloatField{.val = 85.0, .verbose_name = "Temperatura máxima de impulsión del agua", .required = true})
      .field(EquipoGeneracion::temperaturaSalidaAgua,
             FloatField{.val = 50.0, .verbose_name = "Temperatura salida del agua", .required = true})
      .hook(EquipoGeneracion::factorCargaParcialMaximo,
            [](const Model& r) {
              return validadorMaximo(static_cast<const EquipoGeneracion&>(r),
                                     EquipoGeneracion::factorCargaParcialMaximo,
                                     EquipoGeneracion::factorCargaParcialMinimo);
            })
      .hook(EquipoGeneracion::temperaturaMaximaImpulsionAgua, [](const Model& r) {
        return validadorMaximo(static_cast<const EquipoGeneracion&>(r),
                               EquipoGeneracion::temperaturaMaximaImpulsionAgua,
                               EquipoGeneracion::temperaturaMinimaImpulsionAgua);
      });
  rendimientosEstimados(b);
}

void BombaDeCalor::schema(ClassBuilder& b) {
  b.computed(EquipoGeneracion::copACS, instalaciones::deFamilia(&ratio<Servicio::ACS>))
      .computed(EquipoGeneracion::copCal, instalaciones::deFamilia(&ratio<Servicio::Cal>))
      .computed(EquipoGeneracion::eerRef, instalaciones::deFamilia(&ratio<Servicio::Ref>));
  b.registry()
      .entry(kClaseBombaDeCalor)
      .field(EquipoGeneracion::combustible, ChoiceField{.val = std::string(orm::choiceText(tarvo::Combustible::Electricidad)),
                                                        .verbose_name = "Combustible",
                                                        .choices = combustiblesEquipoGeneracion(),
                                                        .required = true});
}

void BombaDeCalorEstimada::schema(ClassBuilder& b) {
  b.bases<BombaDeCalor, Instalacion, EquipoGeneracion>()
      .registry()
      .entry(kModoBombaEstimada)
      .hook(EquipoGeneracion::tipo, instalaciones::deFamilia(&validadorTipoBomba))
      .field(EquipoGeneracion::rendNominalACS, opcionalNoNegativo("rendNominalACS"))
      .field(EquipoGeneracion::rendNominalCal, opcionalNoNegativo("rendNominalCal"))
      .field(EquipoGeneracion::rendNominalRef, opcionalNoNegativo("rendNominalRef"))
      .field(EquipoGeneracion::antiguedad, ChoiceField{.verbose_name = "Antiguedad de la bomba de calor",
                                                       .choices = textosDe<Antiguedad>(),
                                                       .required = true})
      .field(EquipoGeneracion::existenVariosGeneradores,
             BooleanField{.val = false, .verbose_name = "existenVariosGeneradores", .required = true})
      .field(EquipoGeneracion::fraccionPotenciaAportada,
             FloatField{.verbose_name = "fraccionPotenciaAportada", .min = 0.0, .max = 1.0, .required = false})
      .field(EquipoGeneracion::fraccionPotenciaEntra,
             FloatField{.verbose_name = "fraccionPotenciaEntra", .min = 0.0, .max = 1.0, .required = false})
      .field(EquipoGeneracion::tipoBombaDeCalor, ChoiceField{.val = "Aire-Aire",
                                                             .verbose_name = "tipoBombaDeCalor - solo en refrigeracion",
                                                             .choices = generadores::tiposBombaDeCalor(),
                                                             .required = false});
  const std::pair<const EquipoGeneracion::H::Real*, const EquipoGeneracion::H::Bool*> condicionados[] = {
      {&EquipoGeneracion::rendNominalACS, &EquipoGeneracion::servicioACS},
      {&EquipoGeneracion::rendNominalCal, &EquipoGeneracion::servicioCal},
      {&EquipoGeneracion::rendNominalRef, &EquipoGeneracion::servicioRef},
      {&EquipoGeneracion::fraccionPotenciaAportada, &EquipoGeneracion::existenVariosGeneradores},
      {&EquipoGeneracion::fraccionPotenciaEntra, &EquipoGeneracion::existenVariosGeneradores}};
  // Copied out of the pair: a lambda may not capture a structured binding under every compiler the
  // project builds with.
  for (const auto& par : condicionados)
    b.hook(*par.first, [campo = par.first, condicion = par.second](const Model& r) {
      const auto& g = static_cast<const EquipoGeneracion&>(r);
      return requeridoSi(g, *campo, g.getOr(*condicion, false));
    });
  b.hook(EquipoGeneracion::tipoBombaDeCalor, instalaciones::deFamilia(&validadorTipoBombaDeCalor));
  rendimientosEstimados(b);
}

void BombaDeCalorConocida::schema(ClassBuilder& b) {
  b.bases<BombaDeCalor, EquipoRendimientoConstante>()
      .registry()
      .entry(kModoBombaConocida)
      .hook(EquipoGeneracion::tipo, instalaciones::deFamilia(&validadorTipoBomba));
}

void BombaDeCalorEstimadaPorCurva::schema(ClassBuilder& b) {
  b.bases<BombaDeCalor, Instalacion, EquipoGeneracion>()
      .registry()
      .entry(kModoBombaCurva)
      .hook(EquipoGeneracion::tipo, instalaciones::deFamilia(&validadorTipoBomba))
      .field(EquipoGeneracion::potencia, opcionalNoNegativo("Potencia Nominal"))
      .field(EquipoGeneracion::rendNominal, requeridoNoNegativo("Rendimiento nominal a plena carga"))
      // One reference temperature whose meaning follows the service the curve is for.
      .field(EquipoGeneracion::temperatura,
             FloatField{.val = 20.0,
                        .verbose_name = "ACS - Temperatura acumulacion / Cal - Temperatura ambiente "
                                        "interior / Ref - Temperatura húmeda interior",
                        .required = true})
      .field(EquipoGeneracion::factorCargaParcialMinimo, requeridoNoNegativo("Factor de carga parcial mínimo", 1.0))
      .field(EquipoGeneracion::factorCargaParcialMaximo, requeridoNoNegativo("Factor de carga parcial máximo", 1.0))
      .field(EquipoGeneracion::a0, coeficiente("Coeficiente curva a0"))
      .field(EquipoGeneracion::a1, coeficiente("Coeficiente curva a1"))
      .field(EquipoGeneracion::a2, coeficiente("Coeficiente curva a2"))
      .field(EquipoGeneracion::a3, coeficiente("Coeficiente curva a3"))
      .field(EquipoGeneracion::b0, coeficiente("Coeficiente curva b0"))
      .field(EquipoGeneracion::b1, coeficiente("Coeficiente curva b1"))
      .field(EquipoGeneracion::b2, coeficiente("Coeficiente curva b2"))
      .field(EquipoGeneracion::b3, coeficiente("Coeficiente curva b3"))
      .field(EquipoGeneracion::b4, coeficiente("Coeficiente curva b4"))
      .field(EquipoGeneracion::b5, coeficiente("Coeficiente curva b5"))
      .field(EquipoGeneracion::tipoBombaDeCalor, ChoiceField{.verbose_name = "tipoBombaDeCalor - solo en refrigeracion",
                                                             .choices = generadores::tiposBombaDeCalor(),
                                                             .required = false})
      .hook(EquipoGeneracion::tipoBombaDeCalor, instalaciones::deFamilia(&validadorTipoBombaDeCalor));
  rendimientosEstimados(b);
}

void EfectoJoule::schema(ClassBuilder& b) {
  b.registry()
      .entry(kClaseEfectoJoule)
      .field(
          EquipoGeneracion::combustible,
          ChoiceField{
              .val = "Electricidad", .verbose_name = "Combustible", .choices = soloElectricidad(), .required = true});
  b.attribute(EquipoGeneracion::tipo);
  b.hook(EquipoGeneracion::tipo, &validadorTipoEntre<TipoGenerador::EfectoJoule>);
}

void EfectoJouleEstimada::schema(ClassBuilder& b) {
  b.bases<EfectoJoule, Instalacion, EquipoGeneracion>()
      .registry()
      .entry(kModoEfectoJouleEstimada)
      .field(EquipoGeneracion::rendNominal, opcionalNoNegativo("rendNominal"))
      .hook(EquipoGeneracion::servicioRef, instalaciones::deFamilia(&efectoJoule::validadorServicioRef));
  // Present only on a record read from the exchange documents.
  b.attribute(EquipoGeneracion::rendNominalACS)
      .attribute(EquipoGeneracion::rendNominalCal)
      .attribute(EquipoGeneracion::rendNominalRef);
  rendimientosEstimados(b);
}

void EfectoJouleConocida::schema(ClassBuilder& b) {
  b.bases<EfectoJoule, EquipoRendimientoConstante>()
      .registry()
      .entry(kModoEfectoJouleConocida)
      .hook(EquipoGeneracion::servicioRef, instalaciones::deFamilia(&efectoJoule::validadorServicioRef));
}

void CalderaElectrica::schema(ClassBuilder& b) {
  b.registry()
      .entry(kClaseCalderaElectrica)
      .field(
          EquipoGeneracion::combustible,
          ChoiceField{
              .val = "Electricidad", .verbose_name = "Combustible", .choices = soloElectricidad(), .required = true});
  b.attribute(EquipoGeneracion::tipo);
  b.hook(EquipoGeneracion::tipo, validadorTipoCaldera);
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
