// The opaque element's shared views (names, dimensions), its thermal properties in the default and
// known modes, and the checks of its definition modes.
#include <cmath>
#include <string>

#include "core/encoding.hpp"
#include "core/errors.hpp"
#include "core/numtext.hpp"
#include "model/cerramiento.hpp"
#include "model/datos.hpp"
#include "model/funciones.hpp"
#include "model/proyecto.hpp"
#include "model/sistema_constructivo.hpp"
#include "model/zonas.hpp"
#include "tarvo/envolvente.hpp"
#include "tarvo/host.hpp"

namespace model::cerramientos {
namespace {

using C = CerramientoCampos;
using E = CerramientoEstimadoCampos;
using K = CerramientoConocidoCampos;

// Counted in characters; nombreParaTabla both cuts and pads to this width.
constexpr std::size_t kAnchoTabla = 30;

bool verdadero(const Model& r, const orm::Handle& h) { return r.value(h).truthy(); }

// The field's own check with `required` in force.
orm::Messages obligatorio(const Model& r, const orm::Handle& h) {
  // Only the field's name reaches the check, so the validators below share this helper and differ
  // just in the condition that makes their field obligatory.
  return r.getListaErroresDeDescriptor(h.name(), {{"required", true}});
}

// A dimension as given to importarDimensiones: nullopt leaves the field as it was.
std::optional<double> dimension(const Model& r, const Value& v, const orm::Handle& h) {
  // Null means "not given", not "clear": an import cannot empty a dimension that is already
  // stored.
  if (v.isNull()) return std::nullopt;
  if (v.isNumber()) return v.asReal();
  if (v.isText() || v.isBytes()) {
    const std::string texto = core::hostText(v);
    // Text made only of whitespace counts as not given, the same as null.
    if (texto.find_first_not_of(" \t\n\r\f\v") == std::string::npos) return std::nullopt;
    // Host texts may carry a decimal comma.
    if (auto d = core::num::parseDecimal(texto); d && std::isfinite(*d)) return *d;
    // Reached by text that does not parse and also by text that parses to infinity or NaN, so
    // neither gets into the surface product.
    throw core::UserDataError("El dato «" + r.label(h) + "» del cerramiento «" + nombreDe(r) +
                              "» debe ser un número y es '" + texto + "'");
  }
  throw core::UserDataError("El dato «" + r.label(h) + "» del cerramiento «" + nombreDe(r) +
                            "» debe ser un número y es " + core::toRepr(v));
}

// Heat-flow direction of an exterior element, for the host's appendix E.
std::string_view direccionFlujo(const Model& r) {
  const std::string tipo = r.getOr(C::tipo, std::string());
  if (tipo == "Fachada") return "Vertical";
  if (tipo == "Cubierta") return "HorizontalFlujoAscendente";
  if (tipo == "Suelo") return "HorizontalFlujoDescendente";
  // Only the layered branch of propiedadesConocido asks for a direction, so a type outside the
  // three is treated as a program error and not as bad user data.
  throw core::InternalError(std::string(r.className()) + "::calculoPropiedadesTermicas: a layered '" + tipo +
                            "' has no heat-flow direction");
}

// The mass per area a known element given by values takes when it was given none, kg/m².
std::optional<double> masaPorDefecto(const Model& r) {
  const std::string tipo = r.getOr(C::tipo, std::string());
  const std::string contacto = r.getOr(C::enContactoCon, std::string());
  // A façade's default ignores what it touches; roofs and floors need the contact as well, for
  // example 344 for a roof against air but 400 against ground.
  if (tipo == "Fachada") return 200.0;
  if (tipo == "Cubierta" && contacto == "aire") return 344.0;
  if (tipo == "Cubierta" && contacto == "terreno") return 400.0;
  if (tipo == "Suelo" && contacto == "aire") return 333.0;
  if (tipo == "Suelo" && contacto == "terreno") return 750.0;
  // With no default, propiedadesConocido stores nothing and the mass stays unset.
  return std::nullopt;
}

}  // namespace

std::string repr(const Model& r) {
  const Value nombre = r.value(C::nombre);
  return soloAscii(Value(std::string(r.className()) + ": " + (nombre.isNull() ? "None" : core::hostText(nombre))));
}

// Gives exactly 30 characters, so that table columns line up: longer names are cut without
// splitting a character, shorter ones are padded with spaces.
std::string nombreParaTabla(const Model& r) {
  const std::string nombre = core::hostText(r.value(C::nombre).isNull() ? Value(r.at(C::nombre)) : r.value(C::nombre));
  // Characters, not bytes: walk the UTF-8 sequence.
  std::string out;
  std::size_t caracteres = 0;
  // Two counters advance together: i in bytes, caracteres in characters. "Fábrica" takes 8 bytes
  // but counts 7 characters, so 23 spaces follow.
  for (std::size_t i = 0; i < nombre.size() && caracteres < kAnchoTabla; ++caracteres) {
    std::size_t n = 1;
    const auto c = static_cast<unsigned char>(nombre[i]);
    // The lead byte tells the sequence's length: "á" starts with 0xC3, which is at least 0xC0 and
    // below 0xE0, so two bytes are taken.
    if (c >= 0xF0)
      n = 4;
    else if (c >= 0xE0)
      n = 3;
    else if (c >= 0xC0)
      n = 2;
    // append stops at the end of the string, so a sequence cut short there copies what is left,
    // and i then ends the loop.
    out.append(nombre, i, n);
    i += n;
  }
  // The loop never counts past kAnchoTabla, so this unsigned subtraction cannot wrap.
  out.append(kAnchoTabla - caracteres, ' ');
  return out;
}

std::string nombreZona(const Model& r) {
  // An element with no zone is shown as belonging to the whole building.
  if (const FamiliaZona* zona = r.parent(C::zona))
    return core::hostText(orm::recordOf(zona)->value(ZonaCampos::nombre));
  return tarvo::kEdificioObjeto;
}

orm::Messages validadorSuperficie(const Model& r) {
  // Only presence counts here, so a zero dimension is still a given one. With all three present
  // importarDimensiones derives the surface, and it need not be typed in.
  const bool derivada =
      !r.value(C::longitud).isNull() && !r.value(C::altura).isNull() && !r.value(C::multiplicador).isNull();
  return derivada ? orm::Messages{} : obligatorio(r, C::superficie);
}

// Runs the same readings as importarDimensiones and drops the results: the call matters for its
// exception, raised for the first unreadable value in this order, and the element is not touched.
void compruebaDimensiones(const Model& r, const Value& longitud, const Value& altura, const Value& multiplicador,
                          const Value& superficie) {
  dimension(r, longitud, C::longitud);
  dimension(r, altura, C::altura);
  dimension(r, multiplicador, C::multiplicador);
  dimension(r, superficie, C::superficie);
}

void importarDimensiones(Model& r, const Value& longitud, const Value& altura, const Value& multiplicador,
                         const Value& superficie) {
  // Every text is read before anything is set: an unreadable one leaves the element as it was.
  const auto l = dimension(r, longitud, C::longitud);
  const auto a = dimension(r, altura, C::altura);
  const auto m = dimension(r, multiplicador, C::multiplicador);
  const auto s = dimension(r, superficie, C::superficie);
  if (l) r.set(C::longitud, *l);
  if (a) r.set(C::altura, *a);
  if (m) r.set(C::multiplicador, *m);
  // Read back from the element, not from the arguments, so new values combine with stored ones:
  // importing only a length of 4 over a stored height of 2.5 and multiplier of 2 gives a surface
  // of 20.
  const auto L = r.get(C::longitud), A = r.get(C::altura), M = r.get(C::multiplicador);
  // The product wins over a surface given in the same call; that one is used only while a
  // dimension is still missing.
  if (L && A && M) {
    r.set(C::superficie, *L * *A * *M);
  } else if (s) {
    r.set(C::superficie, *s);
  }
}

std::optional<double> masaM2(const Model& r, const PropiedadesTermicas& p) {
  if (!p.masaM2) return std::nullopt;
  // Only known-mode elements other than roofs are rounded, so 123.456 becomes 123.46 for a façade
  // while a roof keeps its digits.
  if (r.value(C::modoDefinicionU) == Value("Conocidas") && r.value(C::tipo) != Value("Cubierta"))
    return core::num::pyRound(*p.masaM2, 2);
  return p.masaM2;
}

// Never returns: it always throws, naming the class and the operation.
void sinOperacion(const Model& r, std::string_view operacion) {
  throw core::InternalError(std::string(r.className()) + "::" + std::string(operacion) +
                            " is not given by the element's family");
}

// Builds the list of the regulation's zero-based position in the host's list, then the project's
// HE1 and NBE values. A regulation that is not listed raises an error instead of falling back to a
// position.
Value datosTablasDefecto(const Model& r) {
  const Proyecto& proyecto = r.at(C::proyecto);
  const DatosGenerales* datos = proyecto.related(ProyectoCampos::datosGenerales);
  if (!datos) throw core::UserDataError("El proyecto no tiene datos generales");
  const Value normativa = datos->value(DatosGeneralesCampos::normativaVigente);
  const Value listado = tarvo::host().listados().normativaVigente;
  std::int64_t posicion = 0;
  for (const Value& entrada : listado.items()) {
    // A host entry may be a bare value or a sequence whose first item is the one to compare.
    const Value primero = entrada.isList() || entrada.isTuple() ? entrada.items().at(0) : entrada;
    if (primero == normativa)
      return Value::makeList(
          {Value(posicion), proyecto.value(ProyectoCampos::HE1), proyecto.value(ProyectoCampos::NBE)});
    ++posicion;
  }
  throw core::UserDataError("La normativa vigente «" + core::toText(normativa) +
                            "» de los datos generales no es ninguna de las que conoce Tarvo");
}

PropiedadesTermicas propiedadesDefecto(const Model& r) {
  const Value datos = orm::as<FamiliaCerramiento>(&r)->getDatosCerramientoParaCalculoPropiedadesTermicasTarvo();
  const core::ObjectPtr valores =
      tarvo::host().tablasValores(r.value(C::tipo), r.value(C::enContactoCon), datos, r.value(C::modoDefinicionU));
  const ValoresTablas v = valoresTablas(valores);
  // The tables' density goes in the slot where propiedadesConocido returns the mass per area,
  // which is what masaM2 reads.
  return {v.UCerramiento, v.densidad};
}

ValoresTablas valoresTablas(const core::ObjectPtr& respuesta) {
  auto numero = [&](std::string_view atributo) {
    // Checked before each read, so a missing answer or attribute is reported by the attribute's
    // name.
    if (!respuesta || !respuesta->has(atributo))
      throw core::InternalError("the host's default-value tables gave no '" + std::string(atributo) + "'");
    return flotante(respuesta->get(atributo));
  };
  return {numero("UCerramiento"), numero("densidadCerramiento")};
}

// Layered elements take both figures from their constructive system; the others take the values
// held by the element, with a default for the mass only.
PropiedadesTermicas propiedadesConocido(const Model& r) {
  if (verdadero(r, C::definidoPorCapas)) {
    const std::string_view direccion = direccionFlujo(r);
    const SistemaConstructivo& sistema = r.at(K::sistemaConstructivo);
    return {tarvo::host().cerramientosExteriores(sistema.U(), direccion), sistema.masaM2()};
  }
  // This path may write to the element despite the const parameter. A façade without a mass gets
  // 200 stored; if its type later changes, this function keeps the 200, since the field is no
  // longer empty.
  std::optional<double> masa = r.get(K::masaM2Conocida);
  if (!masa) {
    masa = masaPorDefecto(r);
    // Stored on the first read, as a value given by the user would be: from then on it is
    // exported, validated and shown as one.
    if (masa) const_cast<Model&>(r).set(K::masaM2Conocida, *masa);
  }
  // The U-value has no default: left unset, it is returned unset.
  return {r.get(K::uConocida), masa};
}

// The insulation checks split on definidoPorTipoAislamiento: when true, type and thickness are
// required; when false, the resistance is. Without insulation none of them applies.
orm::Messages validadorTipoAislamiento(const Model& r) {
  if (verdadero(r, E::tieneAislamiento) && verdadero(r, E::definidoPorTipoAislamiento))
    return obligatorio(r, E::tipoAislamiento);
  return {};
}

orm::Messages validadorEspesorAislamiento(const Model& r) {
  if (verdadero(r, E::tieneAislamiento) && verdadero(r, E::definidoPorTipoAislamiento))
    return obligatorio(r, E::espesorAislamiento);
  return {};
}

orm::Messages validadorConductividadAislamiento(const Model& r) {
  // Conductivity is asked for only with the type "Otro".
  if (verdadero(r, E::tieneAislamiento) && r.value(E::tipoAislamiento) == Value("Otro") &&
      verdadero(r, E::definidoPorTipoAislamiento))
    return obligatorio(r, E::conductividadAislamiento);
  return {};
}

orm::Messages validadorResistenciaAislamiento(const Model& r) {
  if (verdadero(r, E::tieneAislamiento) && !verdadero(r, E::definidoPorTipoAislamiento))
    return obligatorio(r, E::resistenciaAislamiento);
  return {};
}

orm::Messages validadorUConocida(const Model& r) {
  return verdadero(r, C::definidoPorCapas) ? orm::Messages{} : obligatorio(r, K::uConocida);
}

// Once propiedadesConocido has stored a default mass, this check sees it like a typed one.
orm::Messages validadorMasaM2Conocida(const Model& r) {
  return verdadero(r, C::definidoPorCapas) ? orm::Messages{} : obligatorio(r, K::masaM2Conocida);
}

orm::Messages validadorSistemaConstructivo(const Model& r) {
  // Tests the link itself, which the layered branch of propiedadesConocido needs to reach the
  // system's U and mass.
  if (verdadero(r, C::definidoPorCapas) && !r.parent(K::sistemaConstructivo)) return {"El campo es obligatorio"};
  return {};
}

// Copes with an unset name, so the messages built in dimension also work for an unnamed element.
std::string nombreDe(const Model& r) {
  const Value nombre = r.value(C::nombre);
  return nombre.isNull() ? std::string() : core::hostText(nombre);
}

}  // namespace model::cerramientos
