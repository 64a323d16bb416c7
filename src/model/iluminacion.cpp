// Schemas of the lighting and primary-air classes.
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

namespace iluminacion {
namespace {

using L = IluminacionCampos;
constexpr std::string_view kFila = "iluminación";

std::string nombreDe(const Model& r) {
  const Value n = r.value(InstalacionCampos::nombre);
  return n.isText() || n.isBytes() ? core::hostText(n) : std::string();
}

// A divisor taken from the user's data: 0 is refused with its label, never turned into inf.
double divisor(const Model& r, const orm::Real& h, std::string_view que) {
  const double v = r.at(h);
  if (v == 0.0)
    throw core::UserDataError("No se puede calcular " + std::string(que) + " de «" + nombreDe(r) + "»: el dato «" +
                              r.label(h) + "» es 0");
  return v;
}

// "%s" of a number: its plain text form (100.0); texts as they are.
Value textoS(const Value& v) { return v.isText() || v.isBytes() ? v : Value(core::toText(v)); }
const filas::Conversion kNumeroTexto{filas::kNumero.leer, &textoS};

// The positions read and written through the record's own members.
const filas::Columna kColumnas[] = {
    {0, &InstalacionCampos::nombre},
    {5, &L::superficie, kNumeroTexto},
    {6, &L::esZonaRepresentacion},
    {7, &L::actividad},
};
// Written only: the host recomputes nothing from the mode text, the reader's caller chooses the
// class by it.
const filas::Columna kModo{8, &InstalacionCampos::modoDefinicion};
constexpr std::size_t kLongitud = 12;

// The host opening objects of the project, as the host's daylight function reads them. An
// opening that cannot be written is left out; nothing is reported from here.
Value huecosTarvo(Model& proyecto) {
  Value lista = Value::makeList();
  ExportacionHuecos exportacion;
  for (FamiliaHueco* h : proyecto.related(ProyectoCampos::huecos)) {
    try {
      lista.list().push_back(Value(model::exportarAAplicacionTarvo(*orm::recordOf(h), &exportacion)));
    } catch (const core::UserDataError&) {
    }
  }
  return lista;
}

}  // namespace

[[noreturn]] void sinModo(const Model& r) { throw core::InternalError(r.cls().name() + " has no definition mode"); }

double potenciaEstimada(const Model& r) {
  const std::string tipo = r.at(IluminacionEstimadaCampos::tipoLampara);
  const auto entrada = tarvo::host().luminaria(tipo);
  if (!entrada || entrada->size() < 2)
    throw core::UserDataError("No se puede calcular la potencia de «" + nombreDe(r) + "»: el tipo de lámpara «" + tipo +
                              "» no está en la tabla de lámparas");
  const double producto = (*entrada)[0] * (*entrada)[1];
  if (producto == 0.0)
    throw core::UserDataError("No se puede calcular la potencia de «" + nombreDe(r) + "»: el tipo de lámpara «" + tipo +
                              "» no da luz");
  return r.at(L::iluminanciaMediaHorizontal) * r.at(L::superficie) / producto;
}

double veei(const Model& r) {
  const double p = orm::as<FamiliaIluminacion>(&r)->potencia();
  return p / divisor(r, L::superficie, "el VEEI") / divisor(r, L::iluminanciaMediaHorizontal, "el VEEI") * 100.0;
}

double potenciaReal(const Model& r) {
  double factor = 1.0;
  // The reference area and the host's daylight functions only matter to regulated lighting.
  if (r.getOr(L::controlDeLaIluminacion, false)) {
    Model& proyecto = instalaciones::padre(r);
    const auto* zona = r.parent(InstalacionCampos::zona);
    const double area =
        zona ? orm::recordOf(zona)->at(ZonaCampos::superficie) : proyecto.at(ProyectoCampos::superficie);
    const double radiacion = tarvo::host().calculoRadiacionSolarHuecosParaIluminacion(huecosTarvo(proyecto), area,
                                                                                      instalaciones::nombreZona(r));
    if (radiacion != 0.0)
      factor = tarvo::host().fraccionamientoConsumo(proyecto.value(ProyectoCampos::perfilDeUso),
                                                    r.at(L::iluminanciaMediaHorizontal), radiacion);
  }
  const double superficie = divisor(r, L::superficie, "la potencia real");
  const double regulada = r.getOr(L::superficieConControlIluminacion, 0.0);
  const double potencia = orm::as<FamiliaIluminacion>(&r)->potencia();
  return potencia * ((superficie - regulada) + regulada * factor) / superficie;
}

Value exportarAAplicacionTarvo(const Model& r, const FamiliaIluminacion& f) {
  Value regulacion =
      Value::makeList({r.value(L::controlDeLaIluminacion), textoS(r.value(L::superficieConControlIluminacion))});
  Value fila = filas::escribir(r, kColumnas, kLongitud);
  core::List& c = fila.list();
  c[1] = Value("iluminacion");
  c[2] = Value(f.potencia());
  c[3] = Value(veei(r));
  c[4] = Value::bytes("");
  c[kModo.posicion] = r.value(*kModo.miembro);
  c[9] = f.datosConcretosTarvo();
  c[10] = std::move(regulacion);
  c[11] = instalaciones::nombreZona(r);
  return fila;
}

void importarDeTarvo(Model& r, FamiliaIluminacion& f, const Value& fila) {
  if ((fila.isList() || fila.isTuple()) && !fila.items().empty()) r.set(DatosTarvoCampos::datosOriginalTarvo, fila);
  const Value guardada = r.value(DatosTarvoCampos::datosOriginalTarvo);
  const core::List& c = filas::celdas(guardada, kFila);
  filas::leer(r, guardada, kColumnas, kFila);
  if (c.empty()) throw core::FileError("La fila de iluminación del proyecto de Tarvo está vacía");
  instalaciones::resolverNombreZona(r, c.back());
  const core::List& regulacion = filas::celdas(filas::celda(c, 10, kFila, "regulación"), kFila);
  const Value& control = filas::celda(regulacion, 0, kFila, r.label(L::controlDeLaIluminacion));
  r.set(L::controlDeLaIluminacion, control);
  if (control.isBool() && control.asBool())
    r.set(L::superficieConControlIluminacion,
          Value(flotante(filas::celda(regulacion, 1, kFila, r.label(L::superficieConControlIluminacion)))));
  f.importarDeTarvoDatosConcretos(filas::celdas(filas::celda(c, 9, kFila, "datos del modo"), kFila));
}

Value datosConocida(const Model& r) {
  return Value::makeList(
      {textoS(r.value(IluminacionConocidaCampos::potenciaInstalada)), textoS(r.value(L::iluminanciaMediaHorizontal))});
}

Value datosEstimada(const Model& r) {
  return Value::makeList(
      {textoS(r.value(IluminacionEstimadaCampos::tipoLampara)), textoS(r.value(L::iluminanciaMediaHorizontal))});
}

void importarConocida(Model& r, const core::List& datos) {
  r.set(IluminacionConocidaCampos::potenciaInstalada,
        Value(flotante(filas::celda(datos, 0, kFila, r.label(IluminacionConocidaCampos::potenciaInstalada)))));
  r.set(L::iluminanciaMediaHorizontal,
        Value(flotante(filas::celda(datos, 1, kFila, r.label(L::iluminanciaMediaHorizontal)))));
}

void importarEstimada(Model& r, const core::List& datos) {
  r.set(IluminacionEstimadaCampos::tipoLampara,
        filas::celda(datos, 0, kFila, r.label(IluminacionEstimadaCampos::tipoLampara)));
  r.set(L::iluminanciaMediaHorizontal,
        Value(flotante(filas::celda(datos, 1, kFila, r.label(L::iluminanciaMediaHorizontal)))));
}

// --- checks ---

// The project the record hangs from, or null for a record without owner.
const Model* proyectoDe(const Model& r) {
  try {
    return &instalaciones::padre(r);
  } catch (const core::InternalError&) {
    return nullptr;
  }
}

orm::Messages validadorActividad(const Model& r) {
  const auto& listados = tarvo::host().listados();
  const Value choices = firstItems(r.getOr(L::esZonaRepresentacion, false) ? listados.tablaZona2 : listados.tablaZona1);
  return r.getListaErroresDeDescriptor(L::actividad.name(), {{"choices", choices}});
}

orm::Messages validadorControl(const Model& r) {
  const Model* p = proyectoDe(r);
  if (!p || p->value(ProyectoCampos::programa) != Value("Gran Terciario")) {
    const Value v = r.value(L::controlDeLaIluminacion);
    if (v.isBool() && v.asBool()) return {"No puede haber control de la iluminación por no ser un gran terciario"};
    return {};
  }
  return r.getListaErroresDeDescriptor(L::controlDeLaIluminacion.name());
}

orm::Messages validadorSuperficieControl(const Model& r) {
  const Value control = r.value(L::controlDeLaIluminacion);
  if (!control.isBool() || !control.asBool()) return {};
  Kwargs opciones{{"required", true}};
  if (const Value s = r.value(L::superficie); s.isNumber()) opciones.push_back({"max", s});
  return r.getListaErroresDeDescriptor(L::superficieConControlIluminacion.name(), opciones);
}

}  // namespace iluminacion

namespace airePrimario {
namespace {

using A = AirePrimarioCampos;
constexpr std::string_view kFila = "aire primario";

// "%s" of a number, "None" for an unset one.
Value textoS(const Value& v) { return v.isText() || v.isBytes() ? v : Value(core::toText(v)); }
const filas::Conversion kNumeroTexto{filas::kNumero.leer, &textoS};

const filas::Columna kColumnas[] = {
    {0, &InstalacionCampos::nombre},
    {2, &A::caudal, kNumeroTexto},
    {3, &A::tieneRecuperadorDeCalor},
};
constexpr std::size_t kLongitud = 6;
constexpr std::size_t kRendimiento = 4;
constexpr std::size_t kZona = 5;

bool verdadero(const Value& v) { return v.isBool() && v.asBool(); }

}  // namespace

double caudalEquivalente(const Model& r) {
  const double caudal = r.at(A::caudal);
  if (!r.getOr(A::tieneRecuperadorDeCalor, false)) return caudal;
  return caudal * (1.0 - r.at(A::rendEstRecuperador) / 100.0);
}

Value exportarAAplicacionTarvo(const Model& r) {
  Value fila = filas::escribir(r, kColumnas, kLongitud);
  core::List& c = fila.list();
  c[1] = Value(std::string(kCodigo));
  c[kRendimiento] =
      verdadero(r.value(A::tieneRecuperadorDeCalor)) ? textoS(r.value(A::rendEstRecuperador)) : Value(std::int64_t{0});
  c[kZona] = instalaciones::nombreZona(r);
  return fila;
}

void importarDeTarvo(Model& r, const Value& fila) {
  if ((fila.isList() || fila.isTuple()) && !fila.items().empty()) r.set(DatosTarvoCampos::datosOriginalTarvo, fila);
  const Value guardada = r.value(DatosTarvoCampos::datosOriginalTarvo);
  filas::leer(r, guardada, kColumnas, kFila);
  const core::List& c = filas::celdas(guardada, kFila);
  if (verdadero(r.value(A::tieneRecuperadorDeCalor)))
    r.set(A::rendEstRecuperador, Value(flotante(filas::celda(c, kRendimiento, kFila, r.label(A::rendEstRecuperador)))));
  instalaciones::resolverNombreZona(r, filas::celda(c, kZona, kFila, "nombre de la zona"));
}

// A unit without flow has nothing to write in its row: the flow is asked for.
orm::Messages validadorCaudal(const Model& r) {
  return r.getListaErroresDeDescriptor(A::caudal.name(), {{"required", true}});
}

orm::Messages validadorRendimiento(const Model& r) {
  if (!verdadero(r.value(A::tieneRecuperadorDeCalor))) return {};
  return r.getListaErroresDeDescriptor(A::rendEstRecuperador.name(), {{"required", true}});
}

}  // namespace airePrimario

void Iluminacion::schema(orm::ClassBuilder& b) {
  b.bases<Instalacion>().registry();
  b.field(IluminacionCampos::iluminanciaMediaHorizontal,
          FloatField{.verbose_name = "Iluminancia media horizontal [Lux]", .min = 0.0, .required = true});
  b.field(IluminacionCampos::controlDeLaIluminacion,
          BooleanField{
              .val = false, .verbose_name = "¿Existe regulación de la iluminación por luz natural?", .required = true});
  b.field(IluminacionCampos::superficie,
          FloatField{.verbose_name = "Superficie iluminada [m²]", .min = 0.0, .required = true});
  // The regulated part of the lit area carries the lit area's own label.
  b.field(IluminacionCampos::superficieConControlIluminacion,
          FloatField{.val = 0.0, .verbose_name = "Superficie iluminada [m²]", .min = 0.0, .required = false});
  b.field(IluminacionCampos::esZonaRepresentacion,
          BooleanField{.val = false, .verbose_name = "¿Es zona de representación?"});
  b.field(IluminacionCampos::actividad, ChoiceField{.verbose_name = "Actividad",
                                                    .choices = firstItems(tarvo::host().listados().tablaZona1),
                                                    .required = true});
  b.computed(IluminacionCampos::potencia, [](const Model& r) { return orm::as<FamiliaIluminacion>(&r)->potencia(); });
  b.computed(IluminacionCampos::veei, iluminacion::veei);
  b.computed(IluminacionCampos::potenciaReal, iluminacion::potenciaReal);
  b.computed(IluminacionCampos::tipoInstalacion, [](const Model&) { return Value("iluminacion"); });
  b.hook(IluminacionCampos::actividad, iluminacion::validadorActividad);
  b.hook(IluminacionCampos::controlDeLaIluminacion, iluminacion::validadorControl);
  b.hook(IluminacionCampos::superficieConControlIluminacion, iluminacion::validadorSuperficieControl);
}

void IluminacionConocida::schema(orm::ClassBuilder& b) {
  b.bases<Iluminacion>().registry();
  b.field(IluminacionConocidaCampos::potenciaInstalada,
          FloatField{.verbose_name = "Potencia instalada [W]", .min = 0.0, .required = true});
}

void IluminacionEstimada::schema(orm::ClassBuilder& b) {
  b.bases<Iluminacion>().registry();
  b.field(IluminacionEstimadaCampos::tipoLampara,
          ChoiceField{.verbose_name = "Tipo de lámpara",
                      .choices = firstItems(tarvo::host().listados().listaTipoEquipo),
                      .required = true});
}

void AirePrimario::schema(orm::ClassBuilder& b) {
  b.bases<Instalacion>().registry();
  b.field(AirePrimarioCampos::caudal,
          FloatField{.verbose_name = "Caudal ventilación (m3/h)", .min = 0.0, .required = false});
  b.field(AirePrimarioCampos::tieneRecuperadorDeCalor,
          BooleanField{.val = false, .verbose_name = "Tiene recuperador de calor", .required = true});
  // A seasonal efficiency in percent.
  b.field(AirePrimarioCampos::rendEstRecuperador,
          FloatField{
              .verbose_name = "Rendimiento estacional Recuperador (%)", .min = 0.0, .max = 100.0, .required = false});
  b.computed(AirePrimarioCampos::caudalEquivalente, airePrimario::caudalEquivalente);
  b.hook(AirePrimarioCampos::caudal, airePrimario::validadorCaudal);
  b.hook(AirePrimarioCampos::rendEstRecuperador, airePrimario::validadorRendimiento);
}

void declareIluminacionAirePrimario(orm::Module& m) {
  m.declare<Iluminacion>();
  m.declare<IluminacionConocida>();
  m.declare<IluminacionEstimada>();
  m.declare<AirePrimario>();
}

}  // namespace model
