// Improvement-measure sets and measures: declarations, the kinds' entries, construction, results.
#include "model/proyecto/medidas.hpp"

#include <array>
#include <cmath>
#include <optional>
#include <string>

#include "core/diagnostics.hpp"
#include "core/encoding.hpp"
#include "core/numtext.hpp"
#include "hostlib/hostutils.hpp"
#include "model/proyecto/declarations.hpp"
#include "model/proyecto/filas_tarvo.hpp"
#include "model/proyecto/funciones.hpp"
#include "model/proyecto/proyecto.hpp"
#include "tarvo/cifras.hpp"
#include "tarvo/grupo_medidas.hpp"

namespace model {
namespace {

using namespace orm;

// Each kind of thermal bridge with the field that holds its new linear transmittance; the field is
// labelled with the kind's text.
struct PuenteTermicoTipo {
  const MedidaMejora::H::Real* field;
  const char* tipo;
};
constexpr std::array<PuenteTermicoTipo, 9> kTiposPuenteTermico{{
    {&MedidaMejora::transmitanciaPilarEnFachada, "Pilar integrado en fachada"},
    {&MedidaMejora::transmitanciaPilarEnEsquina, "Pilar en Esquina"},
    {&MedidaMejora::transmitanciaContornoDeHueco, "Contorno de hueco"},
    {&MedidaMejora::transmitanciaCajaDePersiana, "Caja de Persiana"},
    {&MedidaMejora::transmitanciaFachadaConForjado, "Encuentro de fachada con forjado"},
    {&MedidaMejora::transmitanciaFachadaConVoladizo, "Encuentro de fachada con voladizo"},
    {&MedidaMejora::transmitanciaFachadaConCubierta, "Encuentro de fachada con cubierta"},
    {&MedidaMejora::transmitanciaFachadaConSueloAire, "Encuentro de fachada con suelo en contacto con el aire"},
    {&MedidaMejora::transmitanciaFachadaConSolera, "Encuentro de fachada con solera"},
}};

// The kinds' texts alone, the choices of a thermal-bridge measure's `tipo`.
constexpr std::array<std::string_view, kTiposPuenteTermico.size()> textosTiposPuenteTermico() {
  std::array<std::string_view, kTiposPuenteTermico.size()> textos{};
  for (std::size_t k = 0; k < textos.size(); ++k) textos[k] = kTiposPuenteTermico[k].tipo;
  return textos;
}
constexpr auto kTextosTiposPuenteTermico = textosTiposPuenteTermico();

// Every kind is made empty, its values set afterwards; two of them name themselves.
const TipoMedidaMejora kTipoAislamiento{ClaseMedida::Aislamiento};
const TipoMedidaMejora kTipoHueco{ClaseMedida::Hueco};
const TipoMedidaMejora kTipoPT{ClaseMedida::PuentesTermicos};
const TipoMedidaMejora kEdificioCompleto{ClaseMedida::EdificioCompleto, "Edificio completo"};
const TipoMedidaMejora kNuevasInstalaciones{ClaseMedida::Instalaciones, "Nuevas Instalaciones"};

// What a kind of measure writes in the first three columns of its host cost row: the measure's
// column (its own name when empty), whether the set's column is the set's group's name
// (tarvo::nombreGrupoEdificioCompleto) rather than the set's, and the kind's text. The host matches a
// whole-building measure's row by the set's column alone, which carries the file the set was loaded
// from.
struct FilaCosteMedida {
  std::string_view medida;
  bool conNombreDeGrupo = false;
  std::string_view tipo;
};
// The kind texts of the envelope measures: their cost rows' and their host records'.
constexpr std::string_view kTextoAislamiento = "Adición de Aislamiento Térmico";
constexpr std::string_view kTextoHueco = "Sustitución/mejora de Huecos";
constexpr std::string_view kTextoPT = "Mejora de Puentes Térmicos";
const FilaCosteMedida kCosteAislamiento{{}, false, kTextoAislamiento};
const FilaCosteMedida kCosteHueco{{}, false, kTextoHueco};
const FilaCosteMedida kCostePT{{}, false, kTextoPT};
const FilaCosteMedida kCosteEdificioCompleto{"Nuevo Edificio Definido por el Usuario", true,
                                             "Definido por el Usuario"};
const FilaCosteMedida kCosteInstalaciones{"Nuevas Instalaciones", false, "Instalaciones"};

const RegistroMedida kRegistroAislamiento{
    .tipo = kTextoAislamiento, .escribeDatos = &escribeDatosAislamiento, .leeDatos = &leeDatosAislamiento};
const RegistroMedida kRegistroHueco{
    .tipo = kTextoHueco, .escribeDatos = &escribeDatosHueco, .leeDatos = &leeDatosHueco, .leeAntesDeUnirse = true};
const RegistroMedida kRegistroPT{.tipo = kTextoPT,
                                 .tipoPropio = true,
                                 .otrosTipos = kTextosTiposPuenteTermico,
                                 .escribeDatos = &escribeDatosPT,
                                 .leeDatos = &leeDatosPT};
const RegistroMedida kRegistroEdificioCompleto{.tipo = {}, .costesPorConjunto = true};

// The installations measure lists and writes the installations that point to it; its export
// problems go to the project of its set. The installation's link is read by name: the installations'
// family sits in a layer above the measures.
const DuenoInstalaciones kDuenoMedida{
    .lista = &MedidaMejoraInstalaciones::instalaciones,
    .esPropia = [](const Model& i) { return i.parent("medida") != nullptr; },
    .escribeLasDeMedidas = true,
    .erroresExportacion = [](const Model& medida) -> core::List& {
      const ConjuntoMedidaMejora& conjunto = medida.at(MedidaMejora::conjunto);
      return conjunto.at(ConjuntoMedidaMejora::proyecto).value(Proyecto::erroresExportacion).list();
    },
    .motivosExportacion = [](const Model& medida) -> core::List& {
      const ConjuntoMedidaMejora& conjunto = medida.at(MedidaMejora::conjunto);
      return conjunto.at(ConjuntoMedidaMejora::proyecto).value(Proyecto::motivosExportacion).list();
    },
};

// The measures' flags: required, false until set.
BooleanField casilla(const char* label) { return BooleanField{.val = false, .verbose_name = label, .required = true}; }

}  // namespace

// A plain set builds its improved project from its project's arrays and the group's improved
// envelope; a whole-building set from the improved building the host made of its file.
TipoConjunto intercambioConjuntoMedidas{.proyectoMejorado = OrigenProyectoMejorado::ArraysDelProyecto};
TipoConjunto intercambioConjuntoEdificioCompleto{.proyectoMejorado = OrigenProyectoMejorado::EdificioMejorado,
                                                 .comparacion = ComparacionConjunto::PorElementos};

ConjuntoMedidaMejora::ConjuntoMedidaMejora(Init init) : Record(std::move(init)) {
  // A group given by name does not survive: a set gets one only by an import or an export.
  set(conjuntoTarvo, Value());
}

namespace {

// The display text of a set or a measure: "{0}: {1}" with its own class name and its name, as
// ASCII (other characters dropped).
std::string textoConNombre(const Model& registro, const Value& n) {
  const std::string texto = n.isNull() ? "None" : n.isText() || n.isBytes() ? core::hostText(n) : core::toText(n);
  return soloAscii(Value(std::string(registro.className()) + ": " + texto));
}

}  // namespace

std::string ConjuntoMedidaMejora::repr() const { return textoConNombre(*this, value(nombre)); }

std::string MedidaMejora::repr() const { return textoConNombre(*this, value(nombre)); }

Model* ConjuntoMedidaMejora::getZona(const Value& nombreZona) const {
  const Proyecto* p = parent(ConjuntoMedidaMejora::proyecto);
  return p ? p->getZona(nombreZona) : nullptr;
}

Value ConjuntoMedidaMejora::resultados() const {
  const Value grupo = value(conjuntoTarvo);
  if (!grupo.isObject() || !grupo.object().has(tarvo::atributosGrupo::kDatosNuevoEdificio)) return Value();
  const Value& edificio = grupo.object().get(tarvo::atributosGrupo::kDatosNuevoEdificio);
  if (edificio.isNull()) return Value();
  if (!edificio.isObject() || !edificio.object().has(tarvo::atributosGrupo::kDatosResultados))
    throw core::FileError("El edificio mejorado del grupo de medidas de Tarvo del conjunto «" +
                          core::hostText(value(nombre)) + "» no es un edificio calificado: es " +
                          core::toRepr(edificio));
  return edificio.object().get(tarvo::atributosGrupo::kDatosResultados);
}

Value ConjuntoMedidaMejora::getDiccParaJson_datosResultados() const {
  const Value rating = resultados();
  // Until the set's group is rated there is nothing to describe.
  if (rating.isNull())
    throw core::UserDataError("El conjunto de medidas de mejora «" + core::hostText(value(nombre)) +
                              "» aún no se ha calificado");
  const tarvo::CifrasCalificacion r =
      tarvo::leeCifras(rating, "del conjunto de medidas de mejora «" + core::hostText(value(nombre)) + "»");
  Value dicc = Value::makeDict();
  for (tarvo::Graduada g : {tarvo::Graduada::emisiones, tarvo::Graduada::enPrimNoRen}) {
    dicc.dict().set(tarvo::nombre(tarvo::cifra(g)), tarvo::valorHost(r[tarvo::cifra(g)]));
    dicc.dict().set(tarvo::nombreNota(g), tarvo::valorHost(r.nota(g)));
  }
  return dicc;
}

const TipoConjunto& ConjuntoMedidaMejora::intercambio(std::string_view operacion) const {
  const TipoConjunto* i = cls().entry<TipoConjunto>();
  if (!i || !i->importarDeTarvo || !i->exportarAAplicacionTarvo || !i->costes || !i->filaGrupo || !i->grupoDeFila)
    throw core::InternalError(cls().name() + "::" + std::string(operacion) +
                              ": the measure sets' layer has not filled in the set's exchange with its host group");
  return *i;
}

void ConjuntoMedidaMejora::importarDeTarvo(const Value& grupo, const Value& datosEconomicosMMTarvo) {
  intercambio("importarDeTarvo").importarDeTarvo(*this, grupo, datosEconomicosMMTarvo);
}

Value ConjuntoMedidaMejora::exportarAAplicacionTarvo() {
  return intercambio("exportarAAplicacionTarvo").exportarAAplicacionTarvo(*this);
}

Value ConjuntoMedidaMejora::exportarAAplicacionTarvoDatosAnalisisEconomico() const {
  return intercambio("exportarAAplicacionTarvoDatosAnalisisEconomico").costes(*this);
}

FilaGrupoTarvo ConjuntoMedidaMejora::filaGrupoTarvo() const { return intercambio("filaGrupoTarvo").filaGrupo(*this); }

namespace {

// The kind entry of the class being built, if it has one.
const TipoMedidaMejora* tipoDe(const Init& init) { return init.cls ? init.cls->entry<TipoMedidaMejora>() : nullptr; }

// A kind of measure takes no named values: it is made empty and filled afterwards.
Init comprobarValoresNombrados(Init init) {
  if (tipoDe(init) && !init.kw.empty())
    throw core::TypeError(init.cls->name() + " is constructed without named values; got '" + init.kw.front().first +
                          "'");
  return init;
}

}  // namespace

std::optional<ClaseMedida> MedidaMejora::claseMedida() const noexcept {
  if (const TipoMedidaMejora* tipo = cls().entry<TipoMedidaMejora>()) return tipo->clase;
  return std::nullopt;
}

MedidaMejora::MedidaMejora(Init init) : Record(comprobarValoresNombrados(std::move(init))) {
  // A measure made without host data holds an empty record.
  if (!holds(datosOriginalTarvo)) set(datosOriginalTarvo, Value::makeList());
  if (const TipoMedidaMejora* tipo = cls().entry<TipoMedidaMejora>(); tipo && !tipo->nombre.empty())
    set(nombre, std::string(tipo->nombre));
}

namespace {

// A text of a cost row in the host's code page. A name the host gave is kept as its bytes; one
// that cp1252 cannot hold is the user's to change, `queEs` says whose datum it is.
Value textoTarvo(const Value& texto, const std::string& etiqueta, const std::string& queEs) {
  if (texto.isBytes()) return texto;
  try {
    return Value::bytes(core::encodeCp1252(texto.text(), core::OnError::Strict));
  } catch (const core::ValueError&) {
    throw core::UserDataError("El dato «" + etiqueta + "» " + queEs + " tiene caracteres que Tarvo no puede guardar");
  }
}

// A name the row needs: UserDataError with its label when the record has none.
Value nombreDe(const Model& registro, const Handle& h) {
  Value v = registro.value(h);
  if (v.isText() || v.isBytes()) return v;
  if (v.isNull()) throw core::UserDataError("Falta el dato «" + registro.label(h) + "»");
  throw core::InternalError(registro.cls().name() + "::" + std::string(h.name()) + " holds " + v.typeName() +
                            ", not a text");
}

// An economic value as the host's table holds it: its str() ("15.0", "1234.56"), the empty text
// when unset. `deLaMedida` names the measure and its set, for a value that is no finite number.
Value textoValorCoste(const MedidaMejora& m, const MedidaMejora::H::Real& h, const std::string& deLaMedida) {
  const Value v = filas::numeroEscribible(m, h, m.value(h), deLaMedida);
  if (v.isNull()) return Value::bytes("");
  if (v.isInt() || v.isLong() || v.isReal()) return Value::bytes(core::num::textoHost(v.asReal()));
  throw core::InternalError(m.cls().name() + "::" + std::string(h.name()) + " holds " + v.typeName() +
                            ", not a number");
}

}  // namespace

Value MedidaMejora::exportarAAplicacionTarvoDatosAnalisisEconomico() const {
  const FilaCosteMedida* fila = cls().entry<FilaCosteMedida>();
  if (!fila)
    throw core::InternalError(cls().name() +
                              "::exportarAAplicacionTarvoDatosAnalisisEconomico: only a kind of "
                              "measure has a host cost row");
  const ConjuntoMedidaMejora& conjunto = at(MedidaMejora::conjunto);
  const Value nombreConjunto = nombreDe(conjunto, ConjuntoMedidaMejora::nombre);
  const std::string delConjunto = "del conjunto de medidas de mejora «" + core::hostText(nombreConjunto) + "»";

  const Value propio = value(MedidaMejora::nombre);
  const std::string deLaMedida =
      "de la medida de mejora «" + (propio.isText() || propio.isBytes() ? core::hostText(propio) : std::string()) +
      "» " + delConjunto;
  Value medida = Value::bytes(core::encodeCp1252(fila->medida));
  if (fila->medida.empty())
    medida = textoTarvo(nombreDe(*this, MedidaMejora::nombre), label(MedidaMejora::nombre), deLaMedida);
  // A whole-building set's row carries its group's name, as the group is written.
  const Value columnaConjunto = textoTarvo(
      fila->conNombreDeGrupo ? Value(tarvo::nombreGrupoEdificioCompleto(
                                   core::hostText(nombreConjunto),
                                   tarvo::nombreDelGrupo(conjunto.value(ConjuntoMedidaMejora::conjuntoTarvo))))
                             : nombreConjunto,
      conjunto.label(ConjuntoMedidaMejora::nombre), delConjunto);
  return Value::makeList({medida, columnaConjunto, Value::bytes(core::encodeCp1252(fila->tipo)),
                          textoValorCoste(*this, MedidaMejora::vidaUtil, deLaMedida),
                          textoValorCoste(*this, MedidaMejora::inversion, deLaMedida),
                          textoValorCoste(*this, MedidaMejora::costeMantenimiento, deLaMedida)});
}

namespace {

// The items of a host list or tuple; none for any other value.
const core::List* elementos(const Value& v) { return v.isList() || v.isTuple() ? &v.items() : nullptr; }

// The kind's entry of a measure whose record has a data list; InternalError naming the operation
// for any other.
const RegistroMedida& registroConDatos(const MedidaMejora& m, std::string_view operacion) {
  const RegistroMedida* r = m.cls().entry<RegistroMedida>();
  if (!r || !r->leeDatos || !r->escribeDatos)
    throw core::InternalError(m.cls().name() + "::" + std::string(operacion) +
                              ": only an insulation, opening or thermal-bridge measure has a host record of data");
  return *r;
}

// The measure's host record: name, kind text, data list; FileError when it is not laid out so.
const core::List& registroLeido(const MedidaMejora& m, const std::string& deLaMedida) {
  const core::List* celdas = elementos(m.value(MedidaMejora::datosOriginalTarvo));
  if (!celdas || celdas->size() < 3)
    throw core::FileError("El registro de Tarvo " + deLaMedida + " no tiene su nombre, su tipo y sus datos");
  return *celdas;
}

std::string deLaMedidaDelConjunto(const MedidaMejora& m, const ConjuntoMedidaMejora* conjunto) {
  // An unnamed one is said so, never by the host's word for no value.
  const auto nombrado = [](const Value& n) {
    return n.isNull() ? std::string("sin nombre") : "«" + core::hostText(n) + "»";
  };
  std::string texto = "de la medida de mejora " + nombrado(m.value(MedidaMejora::nombre));
  if (conjunto)
    texto += " del conjunto de medidas de mejora " + nombrado(conjunto->value(ConjuntoMedidaMejora::nombre));
  return texto;
}

// Whether the measure is a whole-building one whose group's set name another group of its project
// stands for too: it then takes only the cost row of its group's exact name.
bool grupoDeNombreCompartido(const MedidaMejora& m) {
  const RegistroMedida* registro = m.cls().entry<RegistroMedida>();
  const ConjuntoMedidaMejora* conjunto = m.parent(MedidaMejora::conjunto);
  const Proyecto* proyecto = conjunto ? conjunto->parent(ConjuntoMedidaMejora::proyecto) : nullptr;
  const Value nombre = m.value(MedidaMejora::nombre);
  return registro && registro->costesPorConjunto && proyecto && (nombre.isText() || nombre.isBytes()) &&
         proyecto->gruposDelMismoConjunto(core::hostText(nombre)).size() > 1;
}

}  // namespace

void MedidaMejora::importarDeTarvo(const Value& datosEconomicosMMTarvo) {
  const RegistroMedida* registro = cls().entry<RegistroMedida>();
  const ConjuntoMedidaMejora& conjunto = at(MedidaMejora::conjunto);
  const std::string deLaMedida = deLaMedidaDelConjunto(*this, &conjunto);
  const bool leeRegistro = registro && registro->leeDatos && !registro->leeAntesDeUnirse;
  const core::List* celdas = leeRegistro ? &registroLeido(*this, deLaMedida) : nullptr;

  const bool porConjunto = registro && registro->costesPorConjunto;
  const std::optional<hostlib::DatosEconomicos> costes =
      hostlib::getDatosEconomicosMedidas(datosEconomicosMMTarvo, value(nombre), conjunto.value(ConjuntoMedidaMejora::nombre),
                                         porConjunto, !grupoDeNombreCompartido(*this));

  filas::leerTodoONada(*this, [&] {
    // Without a row of its own the measure keeps the costs it held.
    if (costes) {
      const std::array<const H::Real*, 3> campos{&vidaUtil, &inversion, &costeMantenimiento};
      for (std::size_t i = 0; i < campos.size(); ++i) {
        const hostlib::CosteLeido& c = (*costes)[i];
        set(*campos[i], c.valor ? Value(*c.valor) : Value());
        if (!c.ilegible) continue;
        const std::string texto = "El dato «" + label(*campos[i]) + "» " + deLaMedida +
                                  " en la tabla de costes de Tarvo no es un número; queda sin valor";
        core::reportDiagnostic(texto);
        if (Proyecto* p = conjunto.parent(ConjuntoMedidaMejora::proyecto)) p->anotaProblemaImportacion(texto);
      }
    }
    if (!celdas) return;
    set(nombre, filas::desdeTarvo((*celdas)[0]));
    if (registro->tipoPropio) set(tipo, filas::desdeTarvo((*celdas)[1]));
    registro->leeDatos(*this, (*celdas)[2]);
  });
}

std::vector<std::size_t> MedidaMejora::filasDeCostes(const core::List& tabla) const {
  const ConjuntoMedidaMejora* conjunto = parent(MedidaMejora::conjunto);
  if (!conjunto) return {};
  const RegistroMedida* registro = cls().entry<RegistroMedida>();
  return hostlib::filasDeLaMedida(tabla, value(nombre), conjunto->value(ConjuntoMedidaMejora::nombre),
                                  registro && registro->costesPorConjunto, !grupoDeNombreCompartido(*this));
}

void MedidaMejora::importarDeTarvoHueco() {
  const RegistroMedida& registro = registroConDatos(*this, "importarDeTarvoHueco");
  if (!registro.leeAntesDeUnirse)
    throw core::InternalError(cls().name() + "::importarDeTarvoHueco: only an opening measure reads so");
  const core::List& celdas = registroLeido(*this, deLaMedidaDelConjunto(*this, parent(MedidaMejora::conjunto)));
  filas::leerTodoONada(*this, [&] {
    set(nombre, filas::desdeTarvo(celdas[0]));
    registro.leeDatos(*this, celdas[2]);
  });
}

namespace {

// A record of a kind with a data list: the measure's name, its kind's text, then `datos`, which
// `escribeDatos` makes once the two texts are written.
template <class F>
Value registroConSusDatos(const MedidaMejora& m, const RegistroMedida& registro, F escribeDatos) {
  const Value propio = nombreDe(m, MedidaMejora::nombre);
  const std::string deLaMedida = "de la medida de mejora «" + core::hostText(propio) + "»";
  core::List celdas{textoTarvo(propio, m.label(MedidaMejora::nombre), deLaMedida)};
  if (registro.tipoPropio) {
    const Value t = nombreDe(m, MedidaMejora::tipo);
    celdas.push_back(textoTarvo(t, m.label(MedidaMejora::tipo), deLaMedida));
  } else {
    celdas.push_back(Value::bytes(core::encodeCp1252(registro.tipo)));
  }
  celdas.push_back(escribeDatos());
  return Value::makeList(std::move(celdas));
}

}  // namespace

Value MedidaMejora::exportarAAplicacionTarvo() const {
  const RegistroMedida* registro = cls().entry<RegistroMedida>();
  if (!registro)
    throw core::InternalError(cls().name() + "::exportarAAplicacionTarvo: only a kind of measure has a host record");
  if (registro->tipo.empty()) return value(datosOriginalTarvo);
  registroConDatos(*this, "exportarAAplicacionTarvo");
  return registroConSusDatos(*this, *registro, [&] { return registro->escribeDatos(*this); });
}

Value MedidaMejora::exportarAAplicacionTarvoHueco(std::span<const ValorMiembro> enLugarDe) const {
  if (claseMedida() != ClaseMedida::Hueco)
    throw core::InternalError(cls().name() + "::exportarAAplicacionTarvoHueco: only an opening measure writes so");
  return registroConSusDatos(*this, registroConDatos(*this, "exportarAAplicacionTarvoHueco"),
                             [&] { return escribeDatosHueco(*this, enLugarDe); });
}

core::List MedidaMejora::registrosTarvo() const { return core::List{exportarAAplicacionTarvo()}; }

void ConjuntoMedidaMejora::schema(ClassBuilder& b) {
  b.registry()
      .link(ConjuntoMedidaMejora::proyecto, ForeignKey{.model = "Proyecto", .related_name = Proyecto::conjuntos})
      .link(ConjuntoMedidaMejora::proyectoMejorado,
            OneToOneField{.model = "Proyecto", .related_name = Proyecto::conjuntoMejora, .required = false})
      .field(ConjuntoMedidaMejora::nombre,
             CharField{.verbose_name = "Nombre del conjunto de medidas de mejora", .required = true, .unico = false})
      .field(ConjuntoMedidaMejora::caracteristicas,
             CharField{.verbose_name = "Características del conjunto de medidas de mejora"})
      .field(ConjuntoMedidaMejora::otrosDatos,
             CharField{.verbose_name = "Otros datos del conjunto de medidas de mejora"});
  b.related(ConjuntoMedidaMejora::medidas);
  b.related(ConjuntoMedidaMejora::huecos);
  b.related(ConjuntoMedidaMejora::actuacion);
  b.attribute(ConjuntoMedidaMejora::conjuntoTarvo);
  b.attribute(ConjuntoMedidaMejora::mejorasProyectoMejorado);
  b.entry(intercambioConjuntoMedidas);
}

void ConjuntoMedidaMejoraEdificioCompleto::schema(ClassBuilder& b) {
  b.bases<ConjuntoMedidaMejora>()
      .registry()
      .entry(intercambioConjuntoEdificioCompleto)
      .field(ConjuntoMedidaMejora::ruta, CharField{.verbose_name = "Ruta del archivo cargado", .required = true});
}

void MedidaMejora::schema(ClassBuilder& b) {
  // Investment and maintenance in euros, service life in years.
  b.registry()
      .link(MedidaMejora::conjunto,
            ForeignKey{.model = "ConjuntoMedidaMejora", .related_name = ConjuntoMedidaMejora::medidas})
      .field(MedidaMejora::nombre, CharField{.verbose_name = "Nombre de la medida de mejora", .required = true})
      .field(MedidaMejora::inversion,
             FloatField{.val = 0.0, .verbose_name = "Inversión de la medida de mejora", .min = 0.0})
      .field(MedidaMejora::vidaUtil,
             FloatField{.val = 15.0, .verbose_name = "Vida útil de la medida de mejora", .min = 0.0})
      .field(MedidaMejora::costeMantenimiento,
             FloatField{.val = 0.0, .verbose_name = "Coste de mantenimiento de la medida de mejora", .min = 0.0});
  b.attribute(MedidaMejora::datosOriginalTarvo);
}

void MedidaMejoraAislamiento::schema(ClassBuilder& b) {
  b.bases<MedidaMejora>()
      .registry()
      .entry(kTipoAislamiento)
      .entry(kCosteAislamiento)
      .entry(kRegistroAislamiento)
      .field(MedidaMejora::nuevaU, FloatField{.val = 0.0, .verbose_name = "nuevoU", .min = 0.0})
      .field(MedidaMejora::nuevoEspesor, FloatField{.val = 0.0, .verbose_name = "nuevoEspesor", .min = 0.0})
      .field(MedidaMejora::conductividadAislamiento,
             FloatField{.val = 0.0, .verbose_name = "conductividadAislamiento", .min = 0.0})
      .field(MedidaMejora::aislaFachada, casilla("¿aislaFachada?"))
      .field(MedidaMejora::aislaCubierta, casilla("¿aislaCubierta?"))
      .field(MedidaMejora::aislaSuelo, casilla("¿aislaSuelo?"))
      .field(MedidaMejora::aislaVertical, casilla("¿aislaVertical?"))
      .field(MedidaMejora::aislaHorizontalInferior, casilla("¿aislaHorizontalInferior?"))
      .field(MedidaMejora::aislaHorizontalSuperior, casilla("¿aislaHorizontalSuperior?"))
      .field(MedidaMejora::porExterior, casilla("¿porExterior?"));
  for (const MedidaMejora::H::Real* pt : MedidaMejora::nuevosPT)
    b.field(*pt, FloatField{.val = 0.0, .verbose_name = std::string(pt->name()), .min = 0.0, .required = true});
}

void MedidaMejoraHueco::schema(ClassBuilder& b) {
  // The glass, window-class, frame and double-window entries are whatever the user picks from the
  // host's libraries: a fixed choice list holding only null would reject every pick, so none is set.
  b.bases<MedidaMejora>()
      .registry()
      .entry(kTipoHueco)
      .entry(kCosteHueco)
      .entry(kRegistroHueco)
      .field(MedidaMejora::UvidrioRadio, casilla("UvidrioRadio"))
      .field(MedidaMejora::nuevaUvidrio,
             FloatField{.val = 2.0, .verbose_name = "nuevaUvidrio", .min = 0.0, .required = true})
      .field(MedidaMejora::nuevoFS, FloatField{.val = 2.0, .verbose_name = "nuevoFS", .min = 0.0, .required = true})
      .field(MedidaMejora::huecosNorteCheck, casilla("¿Norte?"))
      .field(MedidaMejora::huecosNOCheck, casilla("¿NO?"))
      .field(MedidaMejora::huecosNECheck, casilla("¿NE?"))
      .field(MedidaMejora::huecosSurCheck, casilla("¿Sur?"))
      .field(MedidaMejora::huecosSOCheck, casilla("¿SO?"))
      .field(MedidaMejora::huecosSECheck, casilla("¿SE?"))
      .field(MedidaMejora::huecosOesteCheck, casilla("¿Oeste?"))
      .field(MedidaMejora::huecosEsteCheck, casilla("¿Este?"))
      .field(MedidaMejora::huecosLucernariosCheck, casilla("¿Lucernario?"))
      .field(MedidaMejora::propiedadesVidrioCheck, casilla("¿Propiedades vidrio?"))
      .field(MedidaMejora::libreriaVidriosChoice, ChoiceField{.verbose_name = "libreriaVidriosChoice"})
      .field(MedidaMejora::claseVentanasRadio, casilla("claseVentanasRadio"))
      .field(MedidaMejora::claseVentanasChoice, ChoiceField{.verbose_name = "claseVentanasChoice"})
      .field(MedidaMejora::permeabilidadCheck, casilla("permeabilidadCheck"))
      .field(MedidaMejora::permeabilidadRadio, casilla("permeabilidadRadio"))
      .field(MedidaMejora::permeabilidadChoice,
             ChoiceField{.verbose_name = "Permeabilidad",
                         .choices = Value::makeList({Value(), "Poco estanco", "Estanco", "Valor conocido"})})
      .field(MedidaMejora::permeabilidadAire,
             FloatField{.val = 100.0, .verbose_name = "permeabilidadAire", .min = 0.0, .required = true})
      .field(MedidaMejora::porcentajeMarcoCheck, casilla("porcentajeMarcoCheck"))
      .field(MedidaMejora::porcentajeMarco,
             FloatField{.val = 20.0, .verbose_name = "porcentajeMarco", .min = 0.0, .required = true})
      .field(MedidaMejora::propiedadesMarcoCheck, casilla("propiedadesMarcoCheck"))
      .field(MedidaMejora::UmarcoRadio, casilla("UmarcoRadio"))
      .field(MedidaMejora::nuevaUmarco,
             FloatField{.val = 2.0, .verbose_name = "nuevaUmarco", .min = 0.0, .required = true})
      .field(MedidaMejora::libreriaMarcosChoice, ChoiceField{.verbose_name = "libreriaMarcosChoice"})
      .field(MedidaMejora::tieneDobleVentanaCheck, casilla("tieneDobleVentanaCheck"))
      .field(MedidaMejora::tipoDobleVentanaChoice, ChoiceField{.verbose_name = "tipoDobleVentanaChoice"})
      .field(MedidaMejora::dipositivosProteccionCheck, casilla("dipositivosProteccionCheck"));
}

void MedidaMejoraPT::schema(ClassBuilder& b) {
  Value tipos = Value::makeList();
  for (const auto& t : kTiposPuenteTermico) tipos.list().push_back(t.tipo);
  // The host's own records of this kind carry their tag there.
  tipos.list().push_back(std::string(kTextoPT));
  b.bases<MedidaMejora>()
      .registry()
      .entry(kTipoPT)
      .entry(kCostePT)
      .entry(kRegistroPT)
      .field(MedidaMejora::tipo,
             ChoiceField{.verbose_name = "Tipos de puente termico", .choices = tipos, .required = true});
  // Linear transmittances in W/(m·K).
  for (const auto& t : kTiposPuenteTermico) b.field(*t.field, FloatField{.verbose_name = t.tipo, .min = 0.0});
}

std::optional<double> MedidaMejora::transmitanciaParaTipo(std::string_view tipo) const {
  if (claseMedida() != ClaseMedida::PuentesTermicos) return std::nullopt;
  for (const auto& t : kTiposPuenteTermico) {
    if (t.tipo != tipo) continue;
    const std::optional<double> psi = get(*t.field);
    return psi && *psi != 0.0 ? psi : std::nullopt;
  }
  return std::nullopt;
}

void MedidaMejoraEdificioCompleto::schema(ClassBuilder& b) {
  b.bases<MedidaMejora>()
      .registry()
      .entry(kEdificioCompleto)
      .entry(kCosteEdificioCompleto)
      .entry(kRegistroEdificioCompleto);
}

void MedidaMejoraInstalaciones::schema(ClassBuilder& b) {
  b.bases<MedidaMejora, InstalacionesAuxiliar>()
      .registry()
      .entry(kNuevasInstalaciones)
      .entry(kDuenoMedida)
      .entry(kCosteInstalaciones);
  b.related(MedidaMejoraInstalaciones::instalaciones);
}

void declareMedidas(Module& m) {
  m.declare<ConjuntoMedidaMejora>();
  m.declare<ConjuntoMedidaMejoraEdificioCompleto>();
  m.declare<MedidaMejora>();
  m.declare<MedidaMejoraAislamiento>();
  m.declare<MedidaMejoraHueco>();
  m.declare<MedidaMejoraPT>();
  m.declare<MedidaMejoraEdificioCompleto>();
  m.declare<MedidaMejoraInstalaciones>();
}

}  // namespace model
