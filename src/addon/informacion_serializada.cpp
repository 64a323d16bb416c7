// The stored record of the add-on's sets: JSON writer and reader, and its place in the project.
#include "addon/informacion_serializada.hpp"

#include <cmath>
#include <cstdint>

#include "core/encoding.hpp"
#include "core/errors.hpp"
#include "core/json.hpp"
#include "model/proyecto/datos.hpp"
#include "model/proyecto/proyecto.hpp"
#include "tarvo/cifras.hpp"

namespace addon {
namespace {

using core::Json;
using core::Value;

// The record's keys, written once for the writer and the reader.
namespace clave {
constexpr const char* esPremium = "esPremium";
constexpr const char* listadoMedidas = "listadoMedidas";
constexpr const char* medidasAislamiento = "medidasAislamiento";
constexpr const char* medidasHueco = "medidasHueco";
constexpr const char* medidaInstalacion = "medidaInstalacion";
constexpr const char* medidasPT = "medidasPT";
constexpr const char* tipoSolucion = "tipoSolucion";
constexpr const char* productoSeleccionado = "productoSeleccionado";
constexpr const char* acabadoSeleccionado = "acabadoSeleccionado";
constexpr const char* placaSeleccionado = "placaSeleccionado";
constexpr const char* ID = "ID";
constexpr const char* vidaUtil = "vidaUtil";
constexpr const char* costeMedida = "costeMedida";
constexpr const char* costeMantenimiento = "costeMantenimiento";
constexpr const char* elementos = "elementos";
constexpr const char* instalaciones = "instalaciones";
constexpr const char* pt = "pt";
constexpr const char* puentes = "puentes";
constexpr const char* nombre = "nombre";
constexpr const char* conductividad = "conductividad";
constexpr const char* espesor = "espesor";
constexpr const char* U = "U";
constexpr const char* FS = "FS";
constexpr const char* vidrioSeleccionado = "vidrioSeleccionado";
constexpr const char* marcoSeleccionado = "marcoSeleccionado";
constexpr const char* estanqueidad = "estanqueidad";
}  // namespace clave

// The host's results of the set's building that the record keeps, in the record's order, each
// under the host's name of its figure.
struct ResultadoGuardado {
  tarvo::Cifra cifra;
  std::optional<double> ConjuntoGuardado::*miembro;
  std::string clave() const { return std::string(tarvo::nombre(cifra)); }
};
constexpr ResultadoGuardado kResultadosGuardados[] = {
    {tarvo::Cifra::emisiones, &ConjuntoGuardado::emisiones},
    {tarvo::Cifra::ddaBrutaCal, &ConjuntoGuardado::ddaBrutaCal},
    {tarvo::Cifra::ddaBrutaRef, &ConjuntoGuardado::ddaBrutaRef},
};

const char* const kNombreRegistro = "el registro guardado de los conjuntos del complemento";

// What the reading makes of a measure's economic value the host's writer wrote not finite (NaN,
// Infinity), which JSON lacks: a text no writer writes, so that the value reads as not finite
// rather than as none (a missing cost is no cost the steps refused).
const std::string kNoFinito = std::string("\0", 1) + "no finito";

// --- writing ---

// A host value as the record holds it: the host's texts are bytes in its code page (cp1252), held
// here as the texts they stand for, so that the record is UTF-8 throughout; lists and dictionaries
// are walked.
Value comoTexto(const Value& v) {
  switch (v.kind()) {
    case Value::Kind::Bytes:
      return Value(core::decodeCp1252(v.bytesData()));
    case Value::Kind::List:
    case Value::Kind::Tuple: {
      core::List items;
      for (const Value& e : v.items()) items.push_back(comoTexto(e));
      return Value::makeList(std::move(items));
    }
    case Value::Kind::Dict: {
      Value d = Value::makeDict();
      for (const auto& [k, e] : v.dict()) d.dict().set(comoTexto(k), comoTexto(e));
      return d;
    }
    default:
      return v;
  }
}

Json hostJson(const Value& v) { return core::toJson(comoTexto(v)); }

Json numero(const std::optional<double>& v) {
  if (!v || !std::isfinite(*v)) return nullptr;
  return *v;
}

// A whole number as JSON's integer, a real as its number; null for anything else.
Json numero(const Value& v) {
  if (v.isInt()) return v.asInt();
  if (v.isReal()) return numero(std::optional<double>(v.asReal()));
  return nullptr;
}

void escribeCostes(Json& j, const CostesGuardados& c) {
  j[clave::vidaUtil] = numero(c.vidaUtil);
  j[clave::costeMedida] = numero(c.costeMedida);
  j[clave::costeMantenimiento] = numero(c.costeMantenimiento);
}

Json textos(const std::vector<std::string>& lista) {
  Json j = Json::array();
  for (const auto& t : lista) j.push_back(t);
  return j;
}

// Only the members the product carries.
Json producto(const ProductoGuardado& p) {
  Json j = Json::object();
  j[clave::nombre] = p.nombre;
  if (p.conductividad) j[clave::conductividad] = numero(p.conductividad);
  if (p.espesor) j[clave::espesor] = numero(p.espesor);
  if (p.U) j[clave::U] = numero(p.U);
  if (p.FS) j[clave::FS] = numero(p.FS);
  if (!p.ID.isNull()) j[clave::ID] = core::toJson(p.ID);
  return j;
}

Json aislamiento(const MedidaAislamientoGuardada& m) {
  Json j = Json::object();
  j[clave::tipoSolucion] = hostJson(m.tipoSolucion);
  if (m.productoSeleccionado) j[clave::productoSeleccionado] = producto(*m.productoSeleccionado);
  if (m.acabadoSeleccionado) j[clave::acabadoSeleccionado] = producto(*m.acabadoSeleccionado);
  if (m.placaSeleccionado) j[clave::placaSeleccionado] = producto(*m.placaSeleccionado);
  j[clave::ID] = core::toJson(m.ID);
  escribeCostes(j, m.costes);
  if (m.elementos) j[clave::elementos] = textos(*m.elementos);
  return j;
}

Json hueco(const MedidaHuecoGuardada& m) {
  Json j = Json::object();
  j[clave::tipoSolucion] = hostJson(m.tipoSolucion);
  for (std::size_t i = 0; i < kOrientacionesGuardadas.size(); ++i) {
    const std::string o(kOrientacionesGuardadas[i]);
    const SeleccionOrientacionGuardada& s = m.orientaciones[i];
    if (s.vidrio) j[clave::vidrioSeleccionado + o] = producto(*s.vidrio);
    if (s.marco) j[clave::marcoSeleccionado + o] = producto(*s.marco);
    // An air-tightness that tests false (none, zero, an empty text) means none was chosen.
    if (s.estanqueidad.truthy()) j[clave::estanqueidad + o] = hostJson(s.estanqueidad);
  }
  j[clave::elementos] = textos(m.elementos);
  escribeCostes(j, m.costes);
  return j;
}

Json instalacion(const MedidaInstalacionGuardada& m) {
  Json j = Json::object();
  j[clave::elementos] = Json::array();
  j[clave::instalaciones] = Json::array({"", hostJson(m.datosInstalaciones), true});
  escribeCostes(j, m.costes);
  return j;
}

Json puenteTermico(const MedidaPTGuardada& m) {
  Json j = Json::object();
  j[clave::elementos] = Json::array();
  j[clave::pt] = hostJson(m.pt);
  j[clave::puentes] = hostJson(m.puentes);
  escribeCostes(j, m.costes);
  return j;
}

template <class T, class F>
void escribeLista(Json& grupo, const char* key, const std::vector<T>& lista, F escribe) {
  if (lista.empty()) return;
  Json a = Json::array();
  for (const T& m : lista) a.push_back(escribe(m));
  grupo[key] = std::move(a);
}

Json conjunto(const ConjuntoGuardado& c) {
  Json j = Json::object();
  j[clave::esPremium] = c.esPremium;
  for (const ResultadoGuardado& r : kResultadosGuardados) j[r.clave()] = numero(c.*r.miembro);
  Json grupos = Json::array();
  for (const GrupoMedidasGuardado& g : c.listadoMedidas) {
    if (g.vacio()) continue;
    Json grupo = Json::object();
    escribeLista(grupo, clave::medidasAislamiento, g.medidasAislamiento, aislamiento);
    escribeLista(grupo, clave::medidasHueco, g.medidasHueco, hueco);
    if (g.medidaInstalacion) grupo[clave::medidaInstalacion] = instalacion(*g.medidaInstalacion);
    escribeLista(grupo, clave::medidasPT, g.medidasPT, puenteTermico);
    grupos.push_back(std::move(grupo));
  }
  j[clave::listadoMedidas] = std::move(grupos);
  return j;
}

// --- reading ---

// Reads one JSON value, knowing where it stands in the record for the message of a wrong kind.
class Lector {
 public:
  Lector(const Json& j, std::string donde) : j_(j), donde_(std::move(donde)) {}

  [[noreturn]] void falla(const std::string& que) const {
    throw core::FileError(std::string("En ") + kNombreRegistro + ", " + que, donde_);
  }
  const Json* miembro(const char* key) const {
    const auto it = j_.find(key);
    return it == j_.end() ? nullptr : &*it;
  }
  Lector hijo(const char* key, const Json& j) const { return Lector(j, donde_ + "/" + key); }
  Lector hijo(std::size_t i, const Json& j) const { return Lector(j, donde_ + "/" + std::to_string(i)); }

  const Json& objeto() const {
    if (!j_.is_object()) falla("se esperaba un objeto");
    return j_;
  }
  // A member that is a number; none when it is missing, null or of another kind (the economic
  // values of a measure may have been left as texts).
  std::optional<double> numero(const char* key) const {
    const Json* v = miembro(key);
    if (!v || !v->is_number()) return std::nullopt;
    const double d = v->get<double>();
    if (!std::isfinite(d)) return std::nullopt;
    return d;
  }
  Value valor(const char* key) const {
    const Json* v = miembro(key);
    return v ? core::fromJson(*v) : Value();
  }
  std::string texto(const char* key) const {
    const Json* v = miembro(key);
    if (!v || !v->is_string()) hijo(key, j_).falla("falta el texto «" + std::string(key) + "»");
    return v->get<std::string>();
  }
  std::vector<std::string> textos(const char* key) const {
    std::vector<std::string> r;
    const Json* v = miembro(key);
    if (!v) return r;
    const Lector l = hijo(key, *v);
    if (!v->is_array()) l.falla("se esperaba una lista de nombres");
    for (std::size_t i = 0; i < v->size(); ++i) {
      if (!(*v)[i].is_string()) l.hijo(i, (*v)[i]).falla("se esperaba un nombre");
      r.push_back((*v)[i].get<std::string>());
    }
    return r;
  }
  // The elements of a member that is a list (none when missing), each read by `lee`.
  template <class T, class F>
  std::vector<T> lista(const char* key, F lee) const {
    std::vector<T> r;
    const Json* v = miembro(key);
    if (!v) return r;
    const Lector l = hijo(key, *v);
    if (!v->is_array()) l.falla("se esperaba una lista");
    for (std::size_t i = 0; i < v->size(); ++i) r.push_back(lee(l.hijo(i, (*v)[i])));
    return r;
  }
  std::optional<ProductoGuardado> producto(const std::string& key) const {
    const Json* v = miembro(key.c_str());
    if (!v || v->is_null()) return std::nullopt;
    const Lector l = hijo(key.c_str(), *v);
    l.objeto();
    ProductoGuardado p;
    p.nombre = l.texto(clave::nombre);
    p.conductividad = l.numero(clave::conductividad);
    p.espesor = l.numero(clave::espesor);
    p.U = l.numero(clave::U);
    p.FS = l.numero(clave::FS);
    p.ID = l.valor(clave::ID);
    return p;
  }
  // A member that is a number, kept whole when JSON holds an integer; a number that is not finite
  // as the real it is; none otherwise.
  Value numeroTalCual(const char* key) const {
    const Json* v = miembro(key);
    if (v && v->is_string() && v->get<std::string>() == kNoFinito) return Value(std::nan(""));
    if (v && v->is_number_integer() && !v->is_number_unsigned()) return Value(v->get<std::int64_t>());
    if (v && v->is_number_unsigned() && v->get<std::uint64_t>() <= INT64_MAX)
      return Value(static_cast<std::int64_t>(v->get<std::uint64_t>()));
    const std::optional<double> d = numero(key);
    return d ? Value(*d) : Value();
  }
  CostesGuardados costes() const {
    return {numeroTalCual(clave::vidaUtil), numeroTalCual(clave::costeMedida), numeroTalCual(clave::costeMantenimiento)};
  }

 private:
  const Json& j_;
  std::string donde_;
};

MedidaAislamientoGuardada leeAislamiento(const Lector& l) {
  l.objeto();
  MedidaAislamientoGuardada m;
  m.tipoSolucion = l.valor(clave::tipoSolucion);
  m.productoSeleccionado = l.producto(clave::productoSeleccionado);
  m.acabadoSeleccionado = l.producto(clave::acabadoSeleccionado);
  m.placaSeleccionado = l.producto(clave::placaSeleccionado);
  m.ID = l.valor(clave::ID);
  m.costes = l.costes();
  if (l.miembro(clave::elementos)) m.elementos = l.textos(clave::elementos);
  return m;
}

MedidaHuecoGuardada leeHueco(const Lector& l) {
  l.objeto();
  MedidaHuecoGuardada m;
  m.tipoSolucion = l.valor(clave::tipoSolucion);
  for (std::size_t i = 0; i < kOrientacionesGuardadas.size(); ++i) {
    const std::string o(kOrientacionesGuardadas[i]);
    SeleccionOrientacionGuardada& s = m.orientaciones[i];
    s.vidrio = l.producto(clave::vidrioSeleccionado + o);
    s.marco = l.producto(clave::marcoSeleccionado + o);
    s.estanqueidad = l.valor((clave::estanqueidad + o).c_str());
  }
  m.elementos = l.textos(clave::elementos);
  m.costes = l.costes();
  return m;
}

MedidaInstalacionGuardada leeInstalacion(const Lector& l) {
  l.objeto();
  MedidaInstalacionGuardada m;
  const Json* v = l.miembro(clave::instalaciones);
  // The host's installation arrays stand second in a three-item list.
  if (!v || !v->is_array() || v->size() != 3)
    l.hijo(clave::instalaciones, v ? *v : Json()).falla("las instalaciones no son una lista de tres elementos");
  m.datosInstalaciones = core::fromJson((*v)[1]);
  m.costes = l.costes();
  return m;
}

MedidaPTGuardada leePT(const Lector& l) {
  l.objeto();
  MedidaPTGuardada m;
  m.pt = l.valor(clave::pt);
  m.puentes = l.valor(clave::puentes);
  m.costes = l.costes();
  return m;
}

GrupoMedidasGuardado leeGrupo(const Lector& l) {
  l.objeto();
  GrupoMedidasGuardado g;
  g.medidasAislamiento = l.lista<MedidaAislamientoGuardada>(clave::medidasAislamiento, leeAislamiento);
  g.medidasHueco = l.lista<MedidaHuecoGuardada>(clave::medidasHueco, leeHueco);
  if (const Json* v = l.miembro(clave::medidaInstalacion))
    g.medidaInstalacion = leeInstalacion(l.hijo(clave::medidaInstalacion, *v));
  g.medidasPT = l.lista<MedidaPTGuardada>(clave::medidasPT, leePT);
  return g;
}

ConjuntoGuardado leeConjunto(const Lector& l) {
  l.objeto();
  ConjuntoGuardado c;
  const Json* premium = l.miembro(clave::esPremium);
  if (!premium || !premium->is_boolean())
    l.hijo(clave::esPremium, premium ? *premium : Json()).falla("falta si el conjunto es premium");
  c.esPremium = premium->get<bool>();
  for (const ResultadoGuardado& r : kResultadosGuardados) c.*r.miembro = l.numero(r.clave().c_str());
  c.listadoMedidas = l.lista<GrupoMedidasGuardado>(clave::listadoMedidas, leeGrupo);
  // A group without measures rebuilds none, and the writer leaves it out: it is read as not there.
  std::erase_if(c.listadoMedidas, [](const GrupoMedidasGuardado& g) { return g.vacio(); });
  return c;
}

bool esRegistroDelFabricante(const model::InformacionExtra& r, std::string_view fabricante) {
  const Value& n = r.value(model::InformacionExtra::nombre);
  return (n.isText() && n.text() == fabricante) || (n.isBytes() && n.bytesData() == fabricante);
}

}  // namespace

void InformacionSerializada::put(std::string nombre, ConjuntoGuardado conjunto) {
  const auto delNombre = [&nombre](const auto& b) { return b.first == nombre; };
  std::erase_if(brutos_, delNombre);
  std::erase_if(conservados_, delNombre);
  for (Entrada& e : conjuntos_) {
    if (e.first == nombre) {
      e.second = std::move(conjunto);
      return;
    }
  }
  conjuntos_.emplace_back(std::move(nombre), std::move(conjunto));
}

const ConjuntoGuardado* InformacionSerializada::find(std::string_view nombre) const noexcept {
  for (const Entrada& e : conjuntos_)
    if (e.first == nombre) return &e.second;
  return nullptr;
}

namespace {

const std::string* textoDe(const std::vector<std::pair<std::string, std::string>>& textos, std::string_view nombre) {
  for (const auto& [n, texto] : textos)
    if (n == nombre) return &texto;
  return nullptr;
}

}  // namespace

const std::string* InformacionSerializada::enBruto(std::string_view nombre) const noexcept {
  return textoDe(brutos_, nombre);
}

const std::string* InformacionSerializada::conservado(std::string_view nombre) const noexcept {
  return textoDe(conservados_, nombre);
}

void InformacionSerializada::conserva(const InformacionSerializada& leido, std::string_view nombre) {
  const ConjuntoGuardado* c = leido.find(nombre);
  if (!c) return;
  put(std::string(nombre), *c);
  if (const std::string* texto = leido.enBruto(nombre)) conservados_.emplace_back(std::string(nombre), *texto);
}

std::string escribirInformacionSerializada(const InformacionSerializada& info) {
  // Written member by member as the compact dump of the whole object would write it, so that an
  // entry read from a text takes that text's place.
  std::string r = "{";
  // ASCII only: every other character as \u escapes of its UTF-16 units. A set name that is no
  // UTF-8 is a fault of whoever named it; say so in the user's terms.
  try {
    for (const auto& [nombre, c] : info) {
      if (r.size() > 1) r += ',';
      r += Json(nombre).dump(-1, ' ', true) + ':';
      const std::string* texto = info.conservado(nombre);
      r += texto ? *texto : conjunto(c).dump(-1, ' ', true);
    }
  } catch (const Json::type_error&) {
    throw core::UserDataError("El nombre de un conjunto o de un producto contiene caracteres no válidos");
  }
  return r + "}";
}

namespace {

// The text with the numbers JSON lacks, as the host's own writer writes those that are not finite
// (NaN, Infinity, -Infinity), made null, as this writer writes them: each reads as none; a
// measure's economic value is made kNoFinito instead. Texts stay as they are.
std::string conNoFinitosNulos(std::string_view texto) {
  std::string r;
  r.reserve(texto.size());
  bool enTexto = false;
  // The last text read, with its quotes, and whether a colon followed it: the key of the value
  // that follows.
  std::size_t inicioTexto = 0;
  std::string_view ultimoTexto;
  bool esClave = false;
  for (std::size_t i = 0; i < texto.size(); ++i) {
    const char c = texto[i];
    if (enTexto) {
      r += c;
      if (c == '\\' && i + 1 < texto.size()) {
        r += texto[++i];
      } else if (c == '"') {
        enTexto = false;
        ultimoTexto = texto.substr(inicioTexto, i + 1 - inicioTexto);
      }
      continue;
    }
    enTexto = c == '"';
    if (enTexto) inicioTexto = i;
    if (c == ':') esClave = !ultimoTexto.empty();
    if (c == ',' || c == '[' || c == '{') {
      esClave = false;
      ultimoTexto = {};
    }
    bool cambiado = false;
    for (const std::string_view palabra : {"-Infinity", "Infinity", "NaN"}) {
      if (!texto.substr(i).starts_with(palabra)) continue;
      const bool coste = esClave && (ultimoTexto == "\"" + std::string(clave::vidaUtil) + "\"" ||
                                     ultimoTexto == "\"" + std::string(clave::costeMedida) + "\"" ||
                                     ultimoTexto == "\"" + std::string(clave::costeMantenimiento) + "\"");
      r += coste ? Json(kNoFinito).dump() : "null";
      i += palabra.size() - 1;
      cambiado = true;
      break;
    }
    if (!cambiado) r += c;
  }
  return r;
}

// The end of the JSON value that starts at `i` (after blanks): the position of the comma or the
// closing bracket that ends it; npos when the text ends first. Only the nesting and the texts are
// followed: the text was read whole already.
std::size_t finDelValor(std::string_view t, std::size_t i) {
  int nivel = 0;
  bool enTexto = false;
  for (; i < t.size(); ++i) {
    const char c = t[i];
    if (enTexto) {
      if (c == '\\')
        ++i;
      else if (c == '"')
        enTexto = false;
      continue;
    }
    if (c == '"') {
      enTexto = true;
    } else if (c == '{' || c == '[') {
      ++nivel;
    } else if (c == '}' || c == ']') {
      if (nivel == 0) return i;
      --nivel;
    } else if (c == ',' && nivel == 0) {
      return i;
    }
  }
  return std::string_view::npos;
}

bool blanco(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The members of the record's object as its text holds them: each name (read as JSON reads it) and
// the text of its value, blanks around it left out. None when the text is not one object of
// members, which the reading refuses anyway.
std::vector<std::pair<std::string, std::string>> miembrosEnBruto(std::string_view t) {
  std::vector<std::pair<std::string, std::string>> r;
  std::size_t i = 0;
  const auto saltaBlancos = [&] {
    while (i < t.size() && blanco(t[i])) ++i;
  };
  saltaBlancos();
  if (i >= t.size() || t[i] != '{') return {};
  ++i;
  while (true) {
    saltaBlancos();
    if (i >= t.size()) return {};
    if (t[i] == '}') return r;
    if (t[i] != '"') return {};
    // The name ends at its closing quote; the colon follows it.
    std::size_t cierre = i + 1;
    while (cierre < t.size() && t[cierre] != '"') cierre += t[cierre] == '\\' ? 2 : 1;
    if (cierre >= t.size()) return {};
    const Json nombre = Json::parse(t.substr(i, cierre + 1 - i), nullptr, false);
    if (!nombre.is_string()) return {};
    i = cierre + 1;
    saltaBlancos();
    if (i >= t.size() || t[i] != ':') return {};
    ++i;
    saltaBlancos();
    const std::size_t fin = finDelValor(t, i);
    if (fin == std::string_view::npos) return {};
    std::size_t ultimo = fin;
    while (ultimo > i && blanco(t[ultimo - 1])) --ultimo;
    r.emplace_back(nombre.get<std::string>(), std::string(t.substr(i, ultimo - i)));
    i = fin;
    if (t[i] == ',') ++i;
  }
}

}  // namespace

InformacionSerializada leerInformacionSerializada(std::string_view texto) {
  const std::string leible = conNoFinitosNulos(texto);
  const Json j = core::parseJsonDeFuera(leible);
  if (j.is_discarded()) throw core::FileError(std::string("No se puede leer ") + kNombreRegistro + ": no es un texto JSON válido");
  const Lector raiz(j, "");
  raiz.objeto();
  InformacionSerializada info;
  for (const auto& [nombre, v] : j.items()) info.put(nombre, leeConjunto(raiz.hijo(nombre.c_str(), v)));
  // A name given twice is read as its last entry, so is its text.
  for (auto& miembro : miembrosEnBruto(texto))
    if (info.find(miembro.first)) {
      std::erase_if(info.brutos_, [&miembro](const auto& b) { return b.first == miembro.first; });
      info.brutos_.emplace_back(std::move(miembro.first), std::move(miembro.second));
    }
  return info;
}

std::optional<std::string> textoInformacionSerializada(const model::Proyecto& proyecto, std::string_view fabricante) {
  if (!proyecto.holds(model::Proyecto::informacionExtra)) return std::nullopt;
  const auto registros = proyecto.related(model::Proyecto::informacionExtra);
  for (auto it = registros.rbegin(); it != registros.rend(); ++it) {
    if (!esRegistroDelFabricante(**it, fabricante)) continue;
    const Value& informacion = (*it)->value(model::InformacionExtra::informacion);
    return informacion.isBytes() ? informacion.bytesData() : core::toText(informacion);
  }
  return std::nullopt;
}

void guardarInformacionSerializada(model::Proyecto& proyecto, std::string_view fabricante, const std::string& texto) {
  if (proyecto.holds(model::Proyecto::informacionExtra)) {
    const auto registros = proyecto.related(model::Proyecto::informacionExtra);
    for (auto it = registros.rbegin(); it != registros.rend(); ++it) {
      if (!esRegistroDelFabricante(**it, fabricante)) continue;
      (*it)->set(model::InformacionExtra::informacion, Value(texto));
      return;
    }
  }
  model::InformacionExtra* extra =
      orm::make<model::InformacionExtra>({orm::arg(model::InformacionExtra::nombre, Value(std::string(fabricante))),
                                          orm::arg(model::InformacionExtra::informacion, Value(texto))});
  extra->set(model::InformacionExtra::proyecto, &proyecto);
}

}  // namespace addon
