// The energy-savings action record: its totals, building data, sheet choice and the declaration of
// its module.
#include "caes/actuacion.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "caes/fichas.hpp"
#include "caes/propietario.hpp"
#include "core/json.hpp"
#include "model/proyecto/datos_administrativos.hpp"
#include "model/proyecto/proyecto.hpp"

namespace caes {

using core::Value;
using model::ConjuntoMedidaMejora;
using model::Proyecto;

namespace {

// The text has 19 characters plus its terminator, well within the buffer. Its shape matches that
// of textoFecha, because get_dict_datos sends either of them under the same keys.
std::string ahoraLocal() {
  const std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  char texto[32];
  std::strftime(texto, sizeof texto, "%Y-%m-%d %H:%M:%S", &tm);
  return texto;
}

}  // namespace

// The time is set only when the initial data lacks it, so a record built with its creation time
// keeps it. That matters because get_dict_datos sends this time in place of a date the user has
// not given.
Actuacion::Actuacion(orm::Init init) : Record(std::move(init)) {
  if (!holds(momentoCreacion)) set(momentoCreacion, ahoraLocal());
}

// The two totals are bound to the member functions that add up the sheets, so they have no field
// of their own to keep in step. The dates get no default here; get_dict_datos supplies one when it
// builds the submission.
void Actuacion::schema(orm::ClassBuilder& b) {
  b.registry()
      .link(conjunto,
            orm::OneToOneField{.model = "ConjuntoMedidaMejora", .related_name = ConjuntoMedidaMejora::actuacion})
      .field(fechaInicio, orm::DateField{.verbose_name = "Fecha inicio de la actuación"})
      .field(fechaFin, orm::DateField{.verbose_name = "Fecha realización"})
      .field(idEnServidor,
             orm::FloatField{.verbose_name = "Id con el que se ha creado en el servidor. Si no se ha creado da False"});
  b.attribute(momentoCreacion);
  b.related(fichas);
  b.computed(ahorroEnergetico, &Actuacion::totalEnergetico);
  b.computed(ahorroEconomico, &Actuacion::totalEconomico);
  b.operations({"calculo", "calculoResidencial", "calculoTerciario", "get_dict_datos", "conexionServidorCaes"});
}

// Returns a reference, so callers need no null test: an unlinked action stops here with a message
// the user can read.
ConjuntoMedidaMejora& Actuacion::conjuntoDeMedidas() const {
  ConjuntoMedidaMejora* c = parent(conjunto);
  if (!c) throw core::UserDataError("La actuación no tiene conjunto de medidas de mejora");
  return *c;
}

Proyecto& Actuacion::proyectoDe(const ConjuntoMedidaMejora& c) {
  Proyecto* p = c.parent(ConjuntoMedidaMejora::proyecto);
  if (!p)
    throw core::UserDataError("El conjunto de medidas de mejora «" + c.getOr(ConjuntoMedidaMejora::nombre, "") +
                              "» no pertenece a ningún proyecto");
  return *p;
}

std::vector<Ficha*> Actuacion::listaFichas() const { return related(fichas); }

namespace {

// The sum of the sheets' figures, skipping a refusal's marks (`marcas`) and absent figures: 0.0 without
// sheets, the integer 0 when every figure was skipped. Any other text is a figure the server gave
// that is no number.
Value suma(const Actuacion& a, const orm::Computed<Value, Ficha>* calculado, const orm::Field<Value, Ficha>* campo,
           std::initializer_list<std::string_view> marcas) {
  // No sheets at all gives the real 0.0, while sheets whose figures were all skipped leave the
  // integer 0 of the next line.
  if (!a.holds(Actuacion::fichas)) return Value(0.0);
  Value total(0);
  for (const Ficha* f : a.listaFichas()) {
    // Exactly one of the two handles is meant to be given: `campo` is dereferenced whenever
    // `calculado` is null.
    const Value v = calculado ? f->get(*calculado) : f->value(*campo);
    // A refusal is kept as its mark, or as no figure at all.
    if (v.isNull() || (v.isText() && std::find(marcas.begin(), marcas.end(), v.text()) != marcas.end())) continue;
    // The marks have been skipped by now, so what is left must be a number; a boolean is refused
    // too. The error names the sheet by its code.
    if (!v.isNumber() || v.isBool())
      throw core::NetworkError("El servidor dio a la ficha " + f->getOr(Ficha::codigo, "") +
                               " un ahorro que no es un número");
    // The total stays an integer while every figure is one and turns real at the first real
    // figure: 1200 + 300 is 1500, and adding 0.5 then gives 1500.5.
    total = (total.isInt() && v.isInt()) ? Value(total.asInt() + v.asInt()) : Value(total.asReal() + v.asReal());
  }
  return total;
}

}  // namespace

// A refused sheet holds "-" as its energy savings, and so the empty text as its economic savings.
Value Actuacion::totalEnergetico() const { return suma(*this, nullptr, &Ficha::ahorroEnergetico, {"-"}); }
// The economic savings are a computed property of the sheet, the energy savings a plain field,
// hence the different argument used in each call.
Value Actuacion::totalEconomico() const { return suma(*this, &Ficha::ahorroEconomico, nullptr, {"-", ""}); }

// Month and day are padded to two digits and the year to four, so a day 7 is written "07".
std::string textoFecha(const core::Date& d) {
  char texto[32];
  std::snprintf(texto, sizeof texto, "%04d-%02d-%02d 00:00:00", d.year, d.month, d.day);
  return texto;
}

std::string textoJson(const Value& v) { return core::toJson(v).dump(4, ' ', true); }

// The checks run before anything is built, in the order set, project, administrative data,
// cadastral reference, and the first one that fails decides the message. Name and address come
// from the administrative data; province and climate zone come from the project.
Value Actuacion::get_dict_datos() const {
  const Proyecto& p = proyectoDe(conjuntoDeMedidas());
  const model::DatosAdministrativos* admin = p.related(Proyecto::datosAdministrativos);
  if (!admin) throw core::UserDataError("El proyecto no tiene datos administrativos");
  const Value referencias = admin->value(model::DatosAdministrativos::listadoReferenciasCatastrales);
  // An empty list must be refused here because the dictionary below takes the first reference
  // without a further test. Any further references are not sent.
  if (!(referencias.isList() || referencias.isTuple()) || referencias.items().empty())
    throw core::UserDataError("Falta el dato «" + admin->label(model::DatosAdministrativos::listadoReferenciasCatastrales) +
                              "»: hace falta al menos una referencia catastral");
  const std::string creada = getOr(momentoCreacion, "");
  // Captures `creada`, so a missing start and a missing end date both get the same creation time,
  // with its hour, where a given date has 00:00:00.
  const auto fecha = [&](const H::Date& h) -> Value {
    const std::optional<core::Date> d = get(h);
    return d ? textoFecha(*d) : creada;
  };
  return Value::makeDict({{"nombre", admin->value(model::DatosAdministrativos::nombre)},
                          {"referenciaCatastral", referencias.items().front()},
                          {"direccion", admin->value(model::DatosAdministrativos::direccion)},
                          {"provincia", p.value(Proyecto::provincia)},
                          {"utmX", 1},
                          {"utmY", 1},
                          {"utmUso", 30},
                          {"zonaClimatica", p.value(Proyecto::HE1)},
                          {"fechaInicio", fecha(fechaInicio)},
                          {"fecha", fecha(fechaFin)}});
}

void declareActuacion() {
  // The initialiser of a local static runs once, also when several threads arrive together. If it
  // throws, the static stays uninitialised and the next call tries again.
  static const bool declared = [] {
    // The building model goes first because the schema of Actuacion links to
    // "ConjuntoMedidaMejora" by name. A new sheet class has to be added to the list below to be
    // declared with the module.
    model::loadModels();
    orm::Module& m = orm::module(kModulePath);
    m.declare<PropietarioAhorro>();
    m.declare<RepresentanteAhorro>();
    m.declare<Actuacion>();
    m.declare<Ficha>();
    m.declare<Documento>();
    m.declare<Ficha_Res010_envolvente_reformaMas25>();
    m.declare<Ficha_Res011_envolvente_reformaMas25>();
    m.declare<Ficha_Res020_envolvente_reformaMenos25>();
    m.declare<Ficha_Res021_envolvente_reformaMenos25>();
    m.declare<Ficha_Res080_envolvente_rehabilitacionProfunda>();
    m.declare<Ficha_Res030_instalacion_solarTermica>();
    m.declare<Ficha_Res060_instalacion_bombaDeCalor>();
    m.declare<Ficha_Res070_envolvente_renovacionHuecos>();
    m.declare<Ficha_Res071_envolvente_renovacionHuecos>();
    m.declare<Ficha_Res070_Hueco>();
    m.declare<Ficha_Ter030_instalacion_luminariasLED>();
    m.declare<Ficha_Ter010_envolvente_reformaMas25>();
    m.declare<Ficha_Ter011_envolvente_reformaMas25>();
    m.declare<Ficha_Ter020_envolvente_reformaMenos25>();
    m.declare<Ficha_Ter021_envolvente_reformaMenos25>();
    m.declare<Ficha_Ter060_envolvente_renovacionHuecos>();
    m.declare<Ficha_Ter061_envolvente_renovacionHuecos>();
    m.declare<Ficha_Ter080_envolvente_rehabilitacionProfunda>();
    m.declare<Ficha_Ter100_instalacion_bombaDeCalor>();
    return true;
  }();
  (void)declared;
}

}  // namespace caes
