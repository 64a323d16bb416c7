// The opaque element's shared views (names, dimensions) and its thermal properties in the default
// and known modes.
#include <cmath>
#include <string>

#include "core/encoding.hpp"
#include "core/errors.hpp"
#include "core/numtext.hpp"
#include "model/construcciones/sistema_constructivo.hpp"
#include "model/envolvente/cerramiento.hpp"
#include "model/proyecto/datos.hpp"
#include "model/proyecto/funciones.hpp"
#include "model/proyecto/proyecto.hpp"
#include "model/proyecto/zonas.hpp"
#include "tarvo/envolvente.hpp"
#include "tarvo/host.hpp"

namespace model {
namespace {

using C = Cerramiento;

// Reads an opaque element's dimensions, name and zone, and works out its U and its mass per square
// metre. In the default mode the element's data go to the host's tables and valoresTablas takes
// the two numbers from the answer. In the known mode they come from the layered construction or
// from the values the user gave, with a fallback mass by kind. Dimensions go through one reader,
// which gives a number, leaves the field alone or throws.
constexpr std::size_t kAnchoTabla = 30;

bool verdadero(const Cerramiento& r, const orm::Handle& h) { return r.Model::value(h).truthy(); }

// A dimension as given to importarDimensiones: nullopt leaves the field as it was.
std::optional<double> dimension(const Cerramiento& r, const Value& v, const orm::Handle& h) {
  if (v.isNull()) return std::nullopt;
  if (v.isNumber()) return v.asReal();
  if (v.isText() || v.isBytes()) {
    const std::string texto = core::hostText(v);
    // A text of blanks counts as not given, like a null, so the field keeps its value and no error
    // is raised.
    if (texto.find_first_not_of(" \t\n\r\f\v") == std::string::npos) return std::nullopt;
    // Host texts may carry a decimal comma.
    if (auto d = core::num::parseDecimal(texto); d && std::isfinite(*d)) return *d;
    // Reached when the text does not parse or gives an infinity or NaN. The message names the
    // element, so an import has to set the name before it reads the dimensions.
    throw core::UserDataError("El dato «" + r.Model::label(h) + "» del cerramiento «" + r.nombreDe() +
                              "» debe ser un número y es '" + texto + "'");
  }
  throw core::UserDataError("El dato «" + r.Model::label(h) + "» del cerramiento «" + r.nombreDe() +
                            "» debe ser un número y es " + core::toRepr(v));
}

// Heat-flow direction of an exterior element, for the host's appendix E.
std::string_view direccionFlujo(const Cerramiento& r) {
  // An element with no kind is treated as an interior partition, and so ends in the error below.
  switch (r.tipoElemento().value_or(TipoCerramiento::ParticionInterior)) {
    case TipoCerramiento::Fachada:
      return "Vertical";
    case TipoCerramiento::Cubierta:
      return "HorizontalFlujoAscendente";
    case TipoCerramiento::Suelo:
      return "HorizontalFlujoDescendente";
    case TipoCerramiento::ParticionInterior:
      break;
  }
  throw core::InternalError(std::string(r.className()) + "::calculoPropiedadesTermicas: a layered '" +
                            r.getOr(C::tipo, std::string()) + "' has no heat-flow direction");
}

}  // namespace

namespace cerramientos {

// The mass in kg/m² by kind and contact, used by masaConocida when the user gave none. An unset
// kind or contact equals none of the enumerators, so it falls through to no value.
std::optional<double> masaDeReserva(const Cerramiento& r) {
  using T = TipoCerramiento;
  using K = ContactoCerramiento;
  const std::optional<T> tipo = r.tipoElemento();
  const std::optional<K> contacto = r.contacto();
  // A facade takes 200 whatever it touches; roofs and floors need their contact as well.
  if (tipo == T::Fachada) return 200.0;
  if (tipo == T::Cubierta && contacto == K::Aire) return 344.0;
  if (tipo == T::Cubierta && contacto == K::Terreno) return 400.0;
  if (tipo == T::Suelo && contacto == K::Aire) return 333.0;
  if (tipo == T::Suelo && contacto == K::Terreno) return 750.0;
  return std::nullopt;
}

// Runs the model's own check with only `required` set, so that a validator can ask for a field
// under a condition that the field's declaration does not express.
orm::Messages obligatorio(const Cerramiento& r, const orm::Handle& h) {
  orm::Check requerido;
  requerido.required = true;
  return r.Model::errores(h, requerido);
}

std::string nombreZona(const Cerramiento& r) { return r.textoZona(); }

}  // namespace cerramientos

std::string Cerramiento::repr() const {
  const Value nombre = value(C::nombre);
  return soloAscii(Value(std::string(className()) + ": " + (nombre.isNull() ? "None" : core::hostText(nombre))));
}

std::string Cerramiento::textoParaTabla() const {
  const std::string nombre = core::hostText(value(C::nombre).isNull() ? Value(at(C::nombre)) : value(C::nombre));
  // Characters, not bytes: walk the UTF-8 sequence.
  std::string out;
  std::size_t caracteres = 0;
  // One turn per character: the index moves by the bytes of the sequence and the count by one.
  // "Cubierta ático" is 15 bytes but 14 characters, so 16 spaces follow it.
  for (std::size_t i = 0; i < nombre.size() && caracteres < kAnchoTabla; ++caracteres) {
    std::size_t n = 1;
    const auto c = static_cast<unsigned char>(nombre[i]);
    // The lead byte gives the length, and each test is only a lower bound, so the highest comes
    // first: 0xE2 would also pass the 0xC0 test and be cut to 2 bytes.
    if (c >= 0xF0)
      n = 4;
    else if (c >= 0xE0)
      n = 3;
    else if (c >= 0xC0)
      n = 2;
    // append stops at the end of the string, so a sequence cut short at the end of the name is not
    // read past it.
    out.append(nombre, i, n);
    i += n;
  }
  // The loop never counts beyond the width, so this unsigned subtraction cannot wrap.
  out.append(kAnchoTabla - caracteres, ' ');
  return out;
}

std::string Cerramiento::textoZona() const {
  if (const Zona* zona = parent(C::zona)) return core::hostText(zona->value(Zona::nombre));
  return tarvo::kEdificioObjeto;
}

// The numbers are dropped: only the exception of an unreadable one matters. importarDeTarvo calls
// this before the step that may create records.
void Cerramiento::compruebaDimensiones(const Value& longitud, const Value& altura, const Value& multiplicador,
                                       const Value& superficie) const {
  const Cerramiento& r = *this;
  dimension(r, longitud, C::longitud);
  dimension(r, altura, C::altura);
  dimension(r, multiplicador, C::multiplicador);
  dimension(r, superficie, C::superficie);
}

void Cerramiento::importarDimensiones(const Value& longitud, const Value& altura, const Value& multiplicador,
                                      const Value& superficie) {
  Cerramiento& r = *this;
  // Every text is read before anything is set: an unreadable one leaves the element as it was.
  const auto l = dimension(r, longitud, C::longitud);
  const auto a = dimension(r, altura, C::altura);
  const auto m = dimension(r, multiplicador, C::multiplicador);
  const auto s = dimension(r, superficie, C::superficie);
  if (l) r.set(C::longitud, *l);
  if (a) r.set(C::altura, *a);
  if (m) r.set(C::multiplicador, *m);
  // The fields are read again after the sets above, so a dimension that was not given enters the
  // area with its stored value.
  if (const auto area = superficieDeDimensiones(r.get(C::longitud), r.get(C::altura), r.get(C::multiplicador), s))
    r.set(C::superficie, *area);
}

}  // namespace model

namespace model::cerramientos {

Value datosTablasDefecto(const Cerramiento& r) {
  const Proyecto& proyecto = r.at(C::proyecto);
  const DatosGenerales* datos = proyecto.related(Proyecto::datosGenerales);
  if (!datos) throw core::UserDataError("El proyecto no tiene datos generales");
  const Value normativa = datos->value(DatosGenerales::normativaVigente);
  const Value listado = tarvo::host().listados().normativaVigente;
  // The tables take the regulation as its zero-based place in the host's list: a match on the
  // third entry gives 2.
  std::int64_t posicion = 0;
  for (const Value& entrada : listado.items()) {
    // An entry is either the regulation itself or a list whose first item is the regulation.
    const Value primero = entrada.isList() || entrada.isTuple() ? entrada.items().at(0) : entrada;
    if (primero == normativa)
      return Value::makeList({Value(posicion), proyecto.value(Proyecto::HE1), proyecto.value(Proyecto::NBE)});
    ++posicion;
  }
  throw core::UserDataError("La normativa vigente «" + core::toText(normativa) +
                            "» de los datos generales no es ninguna de las que conoce Tarvo");
}

PropiedadesTermicas propiedadesDefecto(const Cerramiento& r) {
  const Value datos = r.getDatosCerramientoParaCalculoPropiedadesTermicasTarvo();
  const core::ObjectPtr valores =
      tarvo::host().tablasValores(r.value(C::tipo), r.value(C::enContactoCon), datos, r.value(C::modoDefinicionU));
  const ValoresTablas v = valoresTablas(valores);
  return {v.UCerramiento, v.densidad};
}

ValoresTablas valoresTablas(const core::ObjectPtr& respuesta) {
  auto numero = [&](std::string_view atributo) {
    // A null answer and a missing attribute are both the host's failure, hence an internal error
    // and not one of user data.
    if (!respuesta || !respuesta->has(atributo))
      throw core::InternalError("the host's default-value tables gave no '" + std::string(atributo) + "'");
    return flotante(respuesta->get(atributo));
  };
  return {numero("UCerramiento"), numero("densidadCerramiento")};
}

std::optional<double> masaConocida(const Cerramiento& r) {
  // Presence is tested, not the number, so a given mass of 0 is kept and not replaced by the
  // fallback.
  if (const std::optional<double> dada = r.get(C::masaM2Conocida)) return dada;
  return masaDeReserva(r);
}

PropiedadesTermicas propiedadesConocido(const Cerramiento& r) {
  if (verdadero(r, C::definidoPorCapas)) {
    // Found before the construction is read, so a layered interior partition ends here with an
    // internal error.
    const std::string_view direccion = direccionFlujo(r);
    const SistemaConstructivo& sistema = r.at(C::sistemaConstructivo);
    return {tarvo::host().cerramientosExteriores(sistema.U(), direccion), sistema.masaM2()};
  }
  // Given values go out as they are, with no surface correction by the host; the U may be empty.
  return {r.get(C::uConocida), masaConocida(r)};
}

}  // namespace model::cerramientos

namespace model {

std::string Cerramiento::nombreDe() const {
  const Value nombre = value(C::nombre);
  return nombre.isNull() ? std::string() : core::hostText(nombre);
}

}  // namespace model
