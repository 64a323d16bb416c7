// The lighting and primary-air families: mode entries, derived values, host rows both ways, checks
// and the record classes as rows.
#include "model/iluminacion.hpp"

#include <string>

#include "model/filas_tarvo.hpp"
#include "model/funciones.hpp"
#include "model/huecos.hpp"
#include "model/proyecto.hpp"
#include "model/zonas.hpp"
#include "tarvo/host.hpp"

namespace model {

using orm::BooleanField;
using orm::ChoiceField;
using orm::FloatField;

namespace {

constexpr std::string_view kFilaIluminacion = "iluminación";
constexpr std::string_view kFilaAire = "aire primario";

std::string nombreDe(const Model& r) {
  const Value n = r.value(Instalacion::nombre);
  return n.isText() || n.isBytes() ? core::hostText(n) : std::string();
}

// "%s" of a number: its plain text form (100.0), "None" for an unset one; texts as they are.
Value textoS(const Value& v) { return v.isText() || v.isBytes() ? v : Value(core::toText(v)); }
const filas::Conversion kNumeroTexto{filas::kNumero.leer, &textoS};

// The lighting positions read and written through the record's own members.
const filas::Columna kColumnasIluminacion[] = {
    {0, &Instalacion::nombre},
    {5, &Iluminacion::superficie, kNumeroTexto},
    {6, &Iluminacion::esZonaRepresentacion},
    {7, &Iluminacion::actividad},
};
// Written only: the host recomputes nothing from the mode text, the reader's caller chooses the
// class by it.
const filas::Columna kModo{8, &Instalacion::modoDefinicion};
constexpr std::size_t kLongitudIluminacion = 12;

// The host opening objects of the project, as the host's daylight function reads them. An
// opening that cannot be written is left out; nothing is reported from here.
Value huecosTarvo(Model& proyecto) {
  Value lista = Value::makeList();
  ExportacionHuecos exportacion;
  for (FamiliaHueco* h : proyecto.related(Proyecto::huecos)) {
    try {
      lista.list().push_back(Value(model::exportarAAplicacionTarvo(*orm::recordOf(h), &exportacion)));
    } catch (const core::UserDataError&) {
    }
  }
  return lista;
}

// The project the record hangs from, or null for a record without owner.
const Model* proyectoDe(const Model& r) {
  try {
    return &instalaciones::padre(r);
  } catch (const core::InternalError&) {
    return nullptr;
  }
}

// --- The lighting modes ---

double potenciaConocida(const Iluminacion& r) { return r.at(Iluminacion::potenciaInstalada); }

// The estimated power from the host's lamp table.
double potenciaEstimada(const Iluminacion& r) {
  const std::string tipo = r.at(Iluminacion::tipoLampara);
  const auto entrada = tarvo::host().luminaria(tipo);
  if (!entrada || entrada->size() < 2)
    throw core::UserDataError("No se puede calcular la potencia de «" + nombreDe(r) + "»: el tipo de lámpara «" + tipo +
                              "» no está en la tabla de lámparas");
  const double producto = (*entrada)[0] * (*entrada)[1];
  if (producto == 0.0)
    throw core::UserDataError("No se puede calcular la potencia de «" + nombreDe(r) + "»: el tipo de lámpara «" + tipo +
                              "» no da luz");
  return r.at(Iluminacion::iluminanciaMediaHorizontal) * r.at(Iluminacion::superficie) / producto;
}

// The mode data: the mode's own value, then the illuminance.
Value datosConocida(const Iluminacion& r) {
  return Value::makeList(
      {textoS(r.value(Iluminacion::potenciaInstalada)), textoS(r.value(Iluminacion::iluminanciaMediaHorizontal))});
}
Value datosEstimada(const Iluminacion& r) {
  return Value::makeList(
      {textoS(r.value(Iluminacion::tipoLampara)), textoS(r.value(Iluminacion::iluminanciaMediaHorizontal))});
}

void leerIluminancia(Iluminacion& r, const core::List& datos) {
  r.set(Iluminacion::iluminanciaMediaHorizontal,
        Value(flotante(filas::celda(datos, 1, kFilaIluminacion, r.label(Iluminacion::iluminanciaMediaHorizontal)))));
}
void leerConocida(Iluminacion& r, const core::List& datos) {
  r.set(Iluminacion::potenciaInstalada,
        Value(flotante(filas::celda(datos, 0, kFilaIluminacion, r.label(Iluminacion::potenciaInstalada)))));
  leerIluminancia(r, datos);
}
void leerEstimada(Iluminacion& r, const core::List& datos) {
  r.set(Iluminacion::tipoLampara, filas::celda(datos, 0, kFilaIluminacion, r.label(Iluminacion::tipoLampara)));
  leerIluminancia(r, datos);
}

}  // namespace

// The lighting modes are spelled apart from the other installations': no blank before the
// parenthesis and a lower-case "ensayado".
const ModoIluminacion kIluminacionConocida{"Conocido(ensayado/justificado)", &potenciaConocida,
                                           &datosConocida, &leerConocida,
                                           &orm::info<IluminacionConocida>};
const ModoIluminacion kIluminacionEstimada{"Estimado", &potenciaEstimada, &datosEstimada, &leerEstimada,
                                           &orm::info<IluminacionEstimada>};

// --- Lighting ---

// The host stores the mode before it stores the named values, so a named value `modoDefinicion`
// given at construction is the one that stays.
Iluminacion::Iluminacion(orm::Init init) : Record(std::move(init)) {
  if (const ModoIluminacion* m = modo(); m && !holds(Instalacion::modoDefinicion))
    set(Instalacion::modoDefinicion, std::string(m->texto));
}

const ModoIluminacion& Iluminacion::modoONada() const {
  if (const ModoIluminacion* m = modo()) return *m;
  throw core::InternalError(cls().name() + " has no definition mode");
}

double Iluminacion::potenciaW() const { return modoONada().potenciaW(*this); }

// A divisor taken from the user's data: 0 is refused with its label, never turned into inf.
double Iluminacion::divisor(const H::Real& h, std::string_view que) const {
  const double v = at(h);
  if (v == 0.0)
    throw core::UserDataError("No se puede calcular " + std::string(que) + " de «" + nombreDe(*this) + "»: el dato «" +
                              label(h) + "» es 0");
  return v;
}

double Iluminacion::veeiW() const {
  const double p = potenciaW();
  return p / divisor(superficie, "el VEEI") / divisor(iluminanciaMediaHorizontal, "el VEEI") * 100.0;
}

double Iluminacion::potenciaRealW() const {
  double factor = 1.0;
  // The reference area and the host's daylight functions only matter to regulated lighting.
  if (getOr(controlDeLaIluminacion, false)) {
    Model& proyecto = instalaciones::padre(*this);
    const auto* zona = parent(Instalacion::zona);
    const double area = zona ? orm::recordOf(zona)->at(Zona::superficie) : proyecto.at(Proyecto::superficie);
    const double radiacion = tarvo::host().calculoRadiacionSolarHuecosParaIluminacion(huecosTarvo(proyecto), area,
                                                                                      instalaciones::nombreZona(*this));
    if (radiacion != 0.0)
      factor = tarvo::host().fraccionamientoConsumo(proyecto.value(Proyecto::perfilDeUso),
                                                    at(iluminanciaMediaHorizontal), radiacion);
  }
  const double lit = divisor(superficie, "la potencia real");
  const double regulada = getOr(superficieConControlIluminacion, 0.0);
  return potenciaW() * ((lit - regulada) + regulada * factor) / lit;
}

Value Iluminacion::exportarAAplicacionTarvo() {
  Value regulacion =
      Value::makeList({value(controlDeLaIluminacion), textoS(value(superficieConControlIluminacion))});
  Value fila = filas::escribir(*this, kColumnasIluminacion, kLongitudIluminacion);
  core::List& c = fila.list();
  c[1] = Value("iluminacion");
  c[2] = Value(potenciaW());
  c[3] = Value(veeiW());
  c[4] = Value::bytes("");
  c[kModo.posicion] = value(*kModo.miembro);
  c[9] = modoONada().datosTarvo(*this);
  c[10] = std::move(regulacion);
  c[11] = instalaciones::nombreZona(*this);
  return fila;
}

void Iluminacion::importarDeTarvo(const Value& fila) {
  if ((fila.isList() || fila.isTuple()) && !fila.items().empty()) set(Instalacion::datosOriginalTarvo, fila);
  const Value guardada = value(Instalacion::datosOriginalTarvo);
  const core::List& c = filas::celdas(guardada, kFilaIluminacion);
  filas::leer(*this, guardada, kColumnasIluminacion, kFilaIluminacion);
  if (c.empty()) throw core::FileError("La fila de iluminación del proyecto de Tarvo está vacía");
  instalaciones::resolverNombreZona(*this, c.back());
  const core::List& regulacion = filas::celdas(filas::celda(c, 10, kFilaIluminacion, "regulación"), kFilaIluminacion);
  const Value& control = filas::celda(regulacion, 0, kFilaIluminacion, label(controlDeLaIluminacion));
  set(controlDeLaIluminacion, control);
  if (control.isBool() && control.asBool())
    set(superficieConControlIluminacion,
        Value(flotante(filas::celda(regulacion, 1, kFilaIluminacion, label(superficieConControlIluminacion)))));
  const ModoIluminacion& m = modoONada();
  m.leerDatosTarvo(*this, filas::celdas(filas::celda(c, 9, kFilaIluminacion, "datos del modo"), kFilaIluminacion));
}

orm::Messages Iluminacion::validarActividad() const {
  const auto& listados = tarvo::host().listados();
  return errores(actividad,
                 {.choices = firstItems(getOr(esZonaRepresentacion, false) ? listados.tablaZona2 : listados.tablaZona1)});
}

orm::Messages Iluminacion::validarControl() const {
  const Model* p = proyectoDe(*this);
  if (!p || p->value(Proyecto::programa) != Value("Gran Terciario")) {
    const Value v = value(controlDeLaIluminacion);
    if (v.isBool() && v.asBool()) return {"No puede haber control de la iluminación por no ser un gran terciario"};
    return {};
  }
  return errores(controlDeLaIluminacion);
}

orm::Messages Iluminacion::validarSuperficieControl() const {
  const Value control = value(controlDeLaIluminacion);
  if (!control.isBool() || !control.asBool()) return {};
  const Value s = value(superficie);
  return errores(superficieConControlIluminacion,
                 {.required = true, .max = s.isNumber() ? std::optional<double>(s.asReal()) : std::nullopt});
}

// --- Primary air ---

namespace {

const filas::Columna kColumnasAire[] = {
    {0, &Instalacion::nombre},
    {2, &AirePrimario::caudal, kNumeroTexto},
    {3, &AirePrimario::tieneRecuperadorDeCalor},
};
constexpr std::size_t kLongitudAire = 6;
constexpr std::size_t kRendimiento = 4;
constexpr std::size_t kZona = 5;

bool verdadero(const Value& v) { return v.isBool() && v.asBool(); }

}  // namespace

double AirePrimario::caudalEquivalenteM3h() const {
  const double q = at(caudal);
  if (!getOr(tieneRecuperadorDeCalor, false)) return q;
  return q * (1.0 - at(rendEstRecuperador) / 100.0);
}

Value AirePrimario::exportarAAplicacionTarvo() {
  Value fila = filas::escribir(*this, kColumnasAire, kLongitudAire);
  core::List& c = fila.list();
  c[1] = Value(std::string(kCodigo));
  c[kRendimiento] =
      verdadero(value(tieneRecuperadorDeCalor)) ? textoS(value(rendEstRecuperador)) : Value(std::int64_t{0});
  c[kZona] = instalaciones::nombreZona(*this);
  return fila;
}

void AirePrimario::importarDeTarvo(const Value& fila) {
  if ((fila.isList() || fila.isTuple()) && !fila.items().empty()) set(Instalacion::datosOriginalTarvo, fila);
  const Value guardada = value(Instalacion::datosOriginalTarvo);
  filas::leer(*this, guardada, kColumnasAire, kFilaAire);
  const core::List& c = filas::celdas(guardada, kFilaAire);
  if (verdadero(value(tieneRecuperadorDeCalor)))
    set(rendEstRecuperador, Value(flotante(filas::celda(c, kRendimiento, kFilaAire, label(rendEstRecuperador)))));
  instalaciones::resolverNombreZona(*this, filas::celda(c, kZona, kFilaAire, "nombre de la zona"));
}

// A unit without flow has nothing to write in its row: the flow is asked for.
orm::Messages AirePrimario::validarCaudal() const { return errores(caudal, {.required = true}); }

orm::Messages AirePrimario::validarRendimiento() const {
  if (!verdadero(value(tieneRecuperadorDeCalor))) return {};
  return errores(rendEstRecuperador, {.required = true});
}

// --- Record classes ---

namespace {
// Only records of the family's classes reach its schemas' hooks and computed members.
const Iluminacion& iluminacion(const Model& r) { return static_cast<const Iluminacion&>(r); }
const AirePrimario& aire(const Model& r) { return static_cast<const AirePrimario&>(r); }
}  // namespace

void Iluminacion::schema(orm::ClassBuilder& b) {
  b.bases<Instalacion>().registry();
  b.field(iluminanciaMediaHorizontal,
          FloatField{.verbose_name = "Iluminancia media horizontal [Lux]", .min = 0.0, .required = true});
  b.field(controlDeLaIluminacion,
          BooleanField{
              .val = false, .verbose_name = "¿Existe regulación de la iluminación por luz natural?", .required = true});
  b.field(superficie, FloatField{.verbose_name = "Superficie iluminada [m²]", .min = 0.0, .required = true});
  // The regulated part of the lit area carries the lit area's own label.
  b.field(superficieConControlIluminacion,
          FloatField{.val = 0.0, .verbose_name = "Superficie iluminada [m²]", .min = 0.0, .required = false});
  b.field(esZonaRepresentacion, BooleanField{.val = false, .verbose_name = "¿Es zona de representación?"});
  b.field(actividad, ChoiceField{.verbose_name = "Actividad",
                                 .choices = firstItems(tarvo::host().listados().tablaZona1),
                                 .required = true});
  b.computed(potencia, [](const Model& r) { return iluminacion(r).potenciaW(); });
  b.computed(veei, [](const Model& r) { return iluminacion(r).veeiW(); });
  b.computed(potenciaReal, [](const Model& r) { return iluminacion(r).potenciaRealW(); });
  b.computed(codigoInstalacion, [](const Model&) { return Value("iluminacion"); });
  b.hook(actividad, [](const Model& r) { return iluminacion(r).validarActividad(); });
  b.hook(controlDeLaIluminacion, [](const Model& r) { return iluminacion(r).validarControl(); });
  b.hook(superficieConControlIluminacion, [](const Model& r) { return iluminacion(r).validarSuperficieControl(); });
}

void IluminacionConocida::schema(orm::ClassBuilder& b) {
  b.bases<Iluminacion>().registry().entry(kIluminacionConocida);
  b.field(Iluminacion::potenciaInstalada,
          FloatField{.verbose_name = "Potencia instalada [W]", .min = 0.0, .required = true});
}

void IluminacionEstimada::schema(orm::ClassBuilder& b) {
  b.bases<Iluminacion>().registry().entry(kIluminacionEstimada);
  b.field(Iluminacion::tipoLampara, ChoiceField{.verbose_name = "Tipo de lámpara",
                                                .choices = firstItems(tarvo::host().listados().listaTipoEquipo),
                                                .required = true});
}

void AirePrimario::schema(orm::ClassBuilder& b) {
  b.bases<Instalacion>().registry();
  b.field(caudal, FloatField{.verbose_name = "Caudal ventilación (m3/h)", .min = 0.0, .required = false});
  b.field(tieneRecuperadorDeCalor,
          BooleanField{.val = false, .verbose_name = "Tiene recuperador de calor", .required = true});
  // A seasonal efficiency in percent.
  b.field(rendEstRecuperador,
          FloatField{
              .verbose_name = "Rendimiento estacional Recuperador (%)", .min = 0.0, .max = 100.0, .required = false});
  b.computed(caudalEquivalente, [](const Model& r) { return aire(r).caudalEquivalenteM3h(); });
  b.hook(caudal, [](const Model& r) { return aire(r).validarCaudal(); });
  b.hook(rendEstRecuperador, [](const Model& r) { return aire(r).validarRendimiento(); });
}

void declareIluminacionAirePrimario(orm::Module& m) {
  m.declare<Iluminacion>();
  m.declare<IluminacionConocida>();
  m.declare<IluminacionEstimada>();
  m.declare<AirePrimario>();
}

}  // namespace model
