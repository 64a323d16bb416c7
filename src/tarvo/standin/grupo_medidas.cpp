// The host's measure groups: the group object, and its rating with the measures applied to copies
// of the base building's arrays.
#include "tarvo/standin/grupo_medidas.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/encoding.hpp"
#include "core/errors.hpp"
#include "core/numtext.hpp"
#include "tarvo/huecos_tarvo.hpp"
#include "tarvo/standin/calificacion.hpp"
#include "tarvo/standin/host_standin.hpp"

namespace tarvo::standin {
namespace {

using core::Value;

// Positions of the host arrays the measures change: an opaque row's type, U and (last) contact; a
// bridge row's kind and ψ.
constexpr std::size_t kFilaTipo = 1;
constexpr std::size_t kFilaU = 3;
constexpr std::size_t kPuenteTipo = 2;
constexpr std::size_t kPuentePsi = 3;

// The opaque families an insulation measure flags, in the order of its flags: facades, roofs,
// floors (data items 0 to 2), then the interior partitions (items 1 to 3 of data item 12).
enum Familia { kFachada, kCubierta, kSuelo, kVertical, kHorizontalSuperior, kHorizontalInferior, kFamilias };

// The orientations of an opening measure's ticks, in the record's order: skylights come seventh.
constexpr std::array<const char*, 9> kOrientaciones{"Norte", "NO", "NE", "Sur", "SO", "SE", "Techo", "Oeste", "Este"};

// The kinds of thermal bridge a bridge measure gives a new ψ for, in the record's order.
constexpr std::array<const char*, 9> kTiposPuente{"Pilar integrado en fachada",
                                                  "Pilar en Esquina",
                                                  "Contorno de hueco",
                                                  "Caja de Persiana",
                                                  "Encuentro de fachada con forjado",
                                                  "Encuentro de fachada con voladizo",
                                                  "Encuentro de fachada con cubierta",
                                                  "Encuentro de fachada con suelo en contacto con el aire",
                                                  "Encuentro de fachada con solera"};

std::string texto(const Value& v) { return v.isText() || v.isBytes() ? core::hostText(v) : std::string(); }

std::string_view ultimoNombre(std::string_view clase) {
  const std::size_t punto = clase.rfind('.');
  return punto == std::string_view::npos ? clase : clase.substr(punto + 1);
}

const core::List* elementos(const Value& v) { return v.isList() || v.isTuple() ? &v.items() : nullptr; }

// The items of a list held in `v`, to change them; a tuple becomes a list of the same items first.
// Null for any other value.
core::List* elementosCambiables(Value& v) {
  if (v.isTuple()) v = Value::makeList(v.tuple());
  return v.isList() ? &v.list() : nullptr;
}

const Value& atributo(const core::HostObject& o, std::string_view nombre) {
  static const Value nulo;
  return o.has(nombre) ? o.get(nombre) : nulo;
}

// A number of the host's: a number, or a text with a decimal point or comma; none otherwise.
std::optional<double> numero(const Value& v) {
  std::optional<double> d;
  if (v.isInt() || v.isReal())
    d = v.asReal();
  else if (v.isText() || v.isBytes())
    d = core::num::parseDecimal(texto(v));
  if (d && !std::isfinite(*d)) return std::nullopt;
  return d;
}

// `x` in the kind of value `original` is: a byte text or a text as str() writes it, else a number.
Value comoElOriginal(const Value& original, double x) {
  if (original.isBytes()) return Value::bytes(core::num::pyStr(x));
  if (original.isText()) return Value(core::num::pyStr(x));
  return Value(x);
}

// The values a datum of a measure may take: from `minimo` (above it when not `minimoIncluido`) up
// to `maximo`.
struct Rango {
  double minimo;
  bool minimoIncluido;
  std::optional<double> maximo;
};
constexpr Rango kNoNegativo{0.0, true, std::nullopt};
constexpr Rango kPositivo{0.0, false, std::nullopt};
constexpr Rango kFraccion{0.0, true, 1.0};
constexpr Rango kPorcentaje{0.0, true, 100.0};

std::string cifra(double x) { return x == std::floor(x) ? core::num::fixed(x, 0) : core::num::pyStr(x); }

// One envelope measure record of a group, as the messages name it.
struct Medida {
  std::string grupo;
  std::string nombre;
  std::string tipo;
  const core::List* datos;
};

// The datum `etiqueta` of a measure read from `v`: a finite number within `rango`, or a user-data
// error naming the measure and the datum.
double dato(const Medida& m, const Value& v, const std::string& etiqueta, const Rango& rango) {
  const std::optional<double> d = numero(v);
  if (d && (rango.minimoIncluido ? *d >= rango.minimo : *d > rango.minimo) && (!rango.maximo || *d <= *rango.maximo))
    return *d;
  std::string escrito = v.isText() || v.isBytes() ? "«" + texto(v) + "»" : core::toText(v);
  std::string requisito =
      "un número mayor " + std::string(rango.minimoIncluido ? "o igual " : "") + "que " + cifra(rango.minimo);
  if (rango.maximo) requisito += " y no mayor que " + cifra(*rango.maximo);
  throw core::UserDataError("El dato «" + etiqueta + "» de la medida de mejora «" + m.nombre + "» del grupo «" +
                            m.grupo + "» es " + escrito + " y debe ser " + requisito + ".");
}

[[noreturn]] void errorDeGrupo(const std::string& grupo, const std::string& que) {
  throw core::FileError("El grupo de medidas de mejora de Tarvo «" + grupo + "» " + que);
}

// The measure's data list, of at least `n` items; a file error naming the measure otherwise.
const core::List& datosDe(const Medida& m, std::size_t n) {
  if (!m.datos || m.datos->size() < n)
    errorDeGrupo(m.grupo,
                 "tiene la medida «" + m.nombre + "» de tipo «" + m.tipo + "» sin sus " + std::to_string(n) + " datos");
  return *m.datos;
}

std::optional<Familia> familia(const std::string& tipo, const std::string& contacto) {
  if (tipo == "Fachada") return contacto == "edificio" ? std::nullopt : std::optional(kFachada);
  if (tipo == "Cubierta") return kCubierta;
  if (tipo == "Suelo") return kSuelo;
  if (tipo != "Partición Interior") return std::nullopt;
  if (contacto == "vertical") return kVertical;
  if (contacto == "horizontal superior") return kHorizontalSuperior;
  if (contacto == "horizontal inferior") return kHorizontalInferior;
  return std::nullopt;
}

// Insulation: the flagged families' elements take the new U, or add the insulation's resistance
// (thickness over conductivity) to their own. A party wall is never insulated: it loses no heat.
void aplicaAislamiento(const Medida& m, core::List& cerramientos) {
  const core::List& d = datosDe(m, 13);
  const core::List* particiones = elementos(d[12]);
  if (!particiones || particiones->size() < 4)
    errorDeGrupo(m.grupo, "tiene la medida «" + m.nombre + "» sin las particiones interiores que aísla");
  const std::array<bool, kFamilias> aisla{d[0].truthy(),
                                          d[1].truthy(),
                                          d[2].truthy(),
                                          (*particiones)[1].truthy(),
                                          (*particiones)[2].truthy(),
                                          (*particiones)[3].truthy()};
  bool alguna = false;
  for (bool a : aisla) alguna = alguna || a;
  if (!alguna) return;
  std::optional<double> nuevaU;
  double resistencia = 0.0;
  if (d[3].truthy()) {
    nuevaU = dato(m, d[6], "Nueva transmitancia (W/m²K)", kNoNegativo);
  } else {
    const double espesor = dato(m, d[8], "Espesor del aislamiento (m)", kNoNegativo);
    resistencia = espesor / dato(m, d[7], "Conductividad del aislamiento (W/mK)", kPositivo);
  }
  for (Value& fila : cerramientos) {
    core::List* c = elementosCambiables(fila);
    if (!c || c->size() <= kFilaU) continue;
    const std::optional<Familia> f = familia(texto((*c)[kFilaTipo]), texto(c->back()));
    if (!f || !aisla[*f]) continue;
    double U;
    if (nuevaU) {
      U = *nuevaU;
    } else {
      // An element without a U of its own is left for the rating to report.
      const std::optional<double> actual = numero((*c)[kFilaU]);
      if (!actual || *actual <= 0.0) continue;
      U = 1.0 / (1.0 / *actual + resistencia);
    }
    (*c)[kFilaU] = comoElOriginal((*c)[kFilaU], U);
  }
}

// An opening object of the known class with the attributes of `o`, its known values those it has.
core::ObjectPtr comoHuecoConocido(const core::HostObject& o) {
  auto conocido = std::make_shared<core::pickle::PickledObject>(kModuloHuecos, kHuecoConocidas,
                                                                core::pickle::PickledObject::Form::NewStyle);
  // Room for the three known values it may add, or the copy the group keeps would double its room.
  conocido->attributes().reserve(o.attributes().size() + 3);
  conocido->attributes() = o.attributes();
  conocido->set(atributosHueco::kClase, Value::bytes(kHuecoConocidas));
  for (const auto& [conocida, propia] : {std::pair{atributosHueco::kUvidrioConocido, atributosHueco::kUvidrio},
                                         std::pair{atributosHueco::kGvidrioConocido, atributosHueco::kGvidrio},
                                         std::pair{atributosHueco::kUmarcoConocido, atributosHueco::kUmarco}}) {
    const std::optional<double> v = numero(atributo(o, propia));
    conocido->set(conocida, Value::bytes(v ? core::num::pyStr(*v) : std::string()));
  }
  return conocido;
}

// Openings: those of the ticked orientations take what each check of the measure changes; doors
// (all frame) are left as they are.
void aplicaHuecos(const Medida& m, core::List& huecos) {
  const core::List& d = datosDe(m, 20);
  const core::List* marcas = elementos(d[0]);
  if (!marcas || marcas->size() < kOrientaciones.size())
    errorDeGrupo(m.grupo, "tiene la medida «" + m.nombre + "» sin las orientaciones de los huecos");
  std::vector<std::string> orientaciones;
  for (std::size_t i = 0; i < kOrientaciones.size(); ++i)
    if ((*marcas)[i].truthy()) orientaciones.emplace_back(kOrientaciones[i]);
  const bool vidrio = d[1].truthy(), permeabilidad = d[6].truthy(), porcentaje = d[11].truthy(), marco = d[13].truthy();
  if (orientaciones.empty() || !(vidrio || permeabilidad || porcentaje || marco)) return;

  std::optional<double> Uvidrio, Gvidrio, porcMarco, Umarco, permeabilidadValor;
  if (vidrio) {
    Uvidrio = dato(m, d[3], "Transmitancia del vidrio (W/m²K)", kNoNegativo);
    Gvidrio = dato(m, d[4], "Factor solar del vidrio", kFraccion);
  }
  if (permeabilidad) permeabilidadValor = dato(m, d[10], "Permeabilidad al aire (m³/hm²)", kNoNegativo);
  if (porcentaje) porcMarco = dato(m, d[12], "Porcentaje de marco (%)", kPorcentaje);
  if (marco) Umarco = dato(m, d[15], "Transmitancia del marco (W/m²K)", kNoNegativo);

  for (Value& h : huecos) {
    if (!h.isObject()) continue;
    const std::string orientacion = texto(atributo(h.object(), atributosHueco::kOrientacion));
    if (std::find(orientaciones.begin(), orientaciones.end(), orientacion) == orientaciones.end()) continue;
    const std::optional<double> marcoActual = numero(atributo(h.object(), atributosHueco::kPorcMarco));
    if (marcoActual && *marcoActual >= 100.0) continue;
    // New glass or frame is no longer the estimated table's: the opening becomes a known one.
    if ((vidrio || marco) && esHuecoDeClase(h.object(), kHuecoEstimadas)) h = Value(comoHuecoConocido(h.object()));
    core::HostObject& o = h.object();
    const bool conocido = o.has(atributosHueco::kUvidrioConocido);
    if (vidrio) {
      o.set(atributosHueco::kUvidrio, *Uvidrio);
      o.set(atributosHueco::kGvidrio, *Gvidrio);
      if (conocido) {
        o.set(atributosHueco::kUvidrioConocido, Value::bytes(core::num::pyStr(*Uvidrio)));
        o.set(atributosHueco::kGvidrioConocido, Value::bytes(core::num::pyStr(*Gvidrio)));
      }
    }
    if (marco) {
      o.set(atributosHueco::kUmarco, *Umarco);
      if (conocido) o.set(atributosHueco::kUmarcoConocido, Value::bytes(core::num::pyStr(*Umarco)));
    }
    if (porcentaje)
      o.set(atributosHueco::kPorcMarco, comoElOriginal(atributo(o, atributosHueco::kPorcMarco), *porcMarco));
    if (permeabilidad) {
      o.set(atributosHueco::kPermeabilidadChoice, d[9]);
      o.set(atributosHueco::kPermeabilidadValor,
            comoElOriginal(atributo(o, atributosHueco::kPermeabilidadValor), *permeabilidadValor));
    }
    // The opening's own figures follow its glass, frame and frame share.
    const std::optional<double> uv = numero(atributo(o, atributosHueco::kUvidrio));
    const std::optional<double> gv = numero(atributo(o, atributosHueco::kGvidrio));
    const std::optional<double> um = numero(atributo(o, atributosHueco::kUmarco));
    const std::optional<double> pm = numero(atributo(o, atributosHueco::kPorcMarco));
    if (uv && um && pm) o.set("Uhueco", (*uv * (100.0 - *pm) + *um * *pm) / 100.0);
    if (gv && pm) o.set("factorSolar", *gv * (100.0 - *pm) / 100.0);
  }
}

// Thermal bridges: each bridge of a flagged kind takes the kind's new ψ.
void aplicaPuentes(const Medida& m, core::List& puentes) {
  const core::List& d = datosDe(m, 2 * kTiposPuente.size());
  std::array<std::optional<double>, kTiposPuente.size()> psi;
  for (std::size_t k = 0; k < kTiposPuente.size(); ++k)
    if (d[2 * k].truthy())
      psi[k] = dato(m, d[2 * k + 1], "Transmitancia térmica lineal de «" + std::string(kTiposPuente[k]) + "» (W/mK)",
                    kNoNegativo);
  for (Value& fila : puentes) {
    core::List* c = elementosCambiables(fila);
    if (!c || c->size() <= kPuentePsi) continue;
    const std::string tipo = texto((*c)[kPuenteTipo]);
    for (std::size_t k = 0; k < kTiposPuente.size(); ++k)
      if (psi[k] && tipo == kTiposPuente[k]) (*c)[kPuentePsi] = comoElOriginal((*c)[kPuentePsi], *psi[k]);
  }
}

}  // namespace

core::ObjectPtr grupoMedidasMejora(const Value& nombre, const Value& datosEdificioOriginal, const Value& mejoras) {
  auto grupo = std::make_shared<core::pickle::PickledObject>(kModuloGrupoMedidas, kClaseGrupoMedidas,
                                                             core::pickle::PickledObject::Form::OldStyle);
  grupo->set("nombre", nombre);
  grupo->set("datosEdificioOriginal", datosEdificioOriginal);
  grupo->set("mejoras", mejoras);
  return grupo;
}

void calificacionGrupoMedidasMejora(core::HostObject& grupo) {
  if (ultimoNombre(grupo.className()) == kClaseGrupoEdificioCompleto) return calificacionMejoraEdificioCompleto(grupo);
  const std::string nombre = texto(atributo(grupo, "nombre"));
  const Value& original = atributo(grupo, "datosEdificioOriginal");
  if (!original.isObject()) errorDeGrupo(nombre, "no tiene el edificio original («datosEdificioOriginal»)");
  const core::HostObject& base = original.object();
  const core::List* mejoras = elementos(atributo(grupo, "mejoras"));
  if (!mejoras || mejoras->size() < 2)
    errorDeGrupo(nombre,
                 "no tiene su lista de medidas («mejoras») con las medidas de la envolvente y las instalaciones");
  const core::List* registros = elementos((*mejoras)[0]);
  const core::List* entradaInstalaciones = elementos((*mejoras)[1]);
  if (!registros) errorDeGrupo(nombre, "no tiene una lista de medidas de la envolvente");
  if (!entradaInstalaciones || entradaInstalaciones->size() < 3)
    errorDeGrupo(nombre, "no tiene la entrada de las instalaciones de sus medidas");

  // One copy of every array, so that what the base's arrays share, their copies share too.
  const Value copia = core::deepCopy(Value::makeList(
      {atributo(base, "datosGenerales"), atributo(base, "datosEnvolvente"), atributo(base, "datosInstalaciones"),
       atributo(base, "subgrupos"), atributo(base, "datosSombras")}));
  core::List& arrays = copia.list();
  Value& envolvente = arrays[1];
  core::List* partes = elementosCambiables(envolvente);
  if (!partes || partes->size() < 3) errorDeGrupo(nombre, "tiene un edificio original sin su envolvente");
  core::List* cerramientos = elementosCambiables((*partes)[0]);
  core::List* huecos = elementosCambiables((*partes)[1]);
  core::List* puentes = elementosCambiables((*partes)[2]);
  if (!cerramientos || !huecos || !puentes)
    errorDeGrupo(nombre, "tiene un edificio original sin sus listas de cerramientos, huecos y puentes térmicos");

  for (std::size_t i = 0; i < registros->size(); ++i) {
    const core::List* r = elementos((*registros)[i]);
    if (!r || r->size() < 2)
      errorDeGrupo(nombre, "tiene en la posición " + std::to_string(i) + " de sus medidas algo que no es una medida");
    Medida m{.grupo = nombre,
             .nombre = texto((*r)[0]),
             .tipo = texto((*r)[1]),
             .datos = r->size() > 2 ? elementos((*r)[2]) : nullptr};
    if (m.tipo == kMedidaAislamiento)
      aplicaAislamiento(m, *cerramientos);
    else if (m.tipo == kMedidaHuecos)
      aplicaHuecos(m, *huecos);
    else if (m.tipo == kMedidaPuentes)
      aplicaPuentes(m, *puentes);
    // A record of any other kind changes nothing the rating sees.
  }

  Value instalaciones = arrays[2];
  if ((*entradaInstalaciones)[2].truthy()) {
    if (!elementos((*entradaInstalaciones)[1]))
      errorDeGrupo(nombre, "tiene una entrada de instalaciones sin sus instalaciones");
    instalaciones = core::deepCopy((*entradaInstalaciones)[1]);
  }

  const bool terciario = ultimoNombre(base.className()) == "datosEdificioTerciario";
  Value escala = atributo(base, "escala");
  if (!escala.isObject()) escala = Value(terciario ? escalaTerciario() : escalaResidencial());
  const ArgumentosEdificio argumentos{.datosGenerales = arrays[0],
                                      .datosEnvolvente = envolvente,
                                      .datosInstalaciones = instalaciones,
                                      .programa = atributo(base, "programa"),
                                      .subgrupos = arrays[3],
                                      .datosSombras = arrays[4],
                                      .escala = escala,
                                      .esEdificioExistente = atributo(base, "esEdificioExistente")};
  const std::shared_ptr<DatosEdificio> nuevo =
      terciario ? datosEdificioTerciario(argumentos) : datosEdificio(argumentos);
  nuevo->calificacion();

  grupo.set("datosNuevoEdificio", Value(core::ObjectPtr(nuevo)));
  grupo.set("cerramientosMejorados", (*partes)[0]);
  grupo.set("huecosMejorados", (*partes)[1]);
  grupo.set("puentesTermicosMejorados", (*partes)[2]);
  grupo.set("medidasMejoraEnvolvente", core::deepCopy((*mejoras)[0]));
  grupo.set("datosInstalaciones", instalaciones);
}

core::ObjectPtr Host::grupoMedidasMejora(const Value& nombre, const Value& datosEdificioOriginal,
                                         const Value& mejoras) {
  return standin::grupoMedidasMejora(nombre, datosEdificioOriginal, mejoras);
}

void Host::calificacionGrupoMedidasMejora(core::HostObject& grupo) { standin::calificacionGrupoMedidasMejora(grupo); }

core::ObjectPtr Host::mejoraEdificioCompleto(const Value& nombre, const Value& datosEdificioOriginal,
                                             const Value& fileName, const Value& caracteristicas,
                                             const Value& otrosDatos) {
  return standin::mejoraEdificioCompleto(nombre, datosEdificioOriginal, fileName, caracteristicas, otrosDatos);
}

}  // namespace tarvo::standin
