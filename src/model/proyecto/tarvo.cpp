// `Tarvo`: the host arrays, the host project file, general data, measure groups and the rating.
#include "model/proyecto/tarvo.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

#include "core/encoding.hpp"
#include "core/errors.hpp"
#include "core/escritura.hpp"
#include "core/pickle.hpp"
#include "core/temporal.hpp"
#include "model/proyecto/declarations.hpp"
#include "model/proyecto/envolvente_opaca_tarvo.hpp"
#include "model/proyecto/funciones.hpp"
#include "model/proyecto/proyecto.hpp"
#include "tarvo/grupo_medidas.hpp"
#include "tarvo/host.hpp"

namespace model {
namespace {

// The host's own blank texts are byte strings.
Value blank() { return Value::bytes(""); }

Value blanks(int n) {
  core::List items;
  for (int i = 0; i < n; ++i) items.push_back(blank());
  return Value::makeList(std::move(items));
}

Value concat(std::initializer_list<Value> parts) {
  core::List out;
  for (const Value& p : parts)
    for (const Value& e : p.items()) out.push_back(e);
  return Value::makeList(std::move(out));
}

// The items of a host array named `nombre`: FileError when it is not a list.
const core::List& elementos(const Value& lista, std::string_view nombre) {
  if (!lista.isList() && !lista.isTuple())
    throw core::FileError("La lista «" + std::string(nombre) + "» del proyecto de Tarvo no es una lista");
  return lista.items();
}

// Item i of a host array named `nombre`: FileError when the array is too short for it.
const Value& celda(const Value& lista, std::size_t i, std::string_view nombre) {
  const core::List& items = elementos(lista, nombre);
  if (i >= items.size())
    throw core::FileError("La lista «" + std::string(nombre) + "» del proyecto de Tarvo tiene " +
                          std::to_string(items.size()) + (items.size() == 1 ? " posición" : " posiciones") +
                          " y le falta la " + std::to_string(i));
  return items[i];
}

// The version text as the host writes it, split at every blank.
std::vector<std::string> splitAtBlanks(const std::string& s) {
  std::vector<std::string> out;
  std::size_t start = 0;
  for (;;) {
    std::size_t pos = s.find(' ', start);
    out.push_back(s.substr(start, pos - start));
    if (pos == std::string::npos) return out;
    start = pos + 1;
  }
}

// The first ten records of a project file, in the file's order; the compositions come before the
// shading data, unlike the order the constructor sets them in.
constexpr const Tarvo::H::Any* kRegistros[] = {&Tarvo::version,
                                               &Tarvo::datosAdmin,
                                               &Tarvo::datosGen,
                                               &Tarvo::datosEnvolvente,
                                               &Tarvo::datosInstalaciones,
                                               &Tarvo::listadoConjuntosMMUsuario,
                                               &Tarvo::datosAnalisis,
                                               &Tarvo::libreriaVidriosMarcos,
                                               &Tarvo::listadoComposicionesCerramientos,
                                               &Tarvo::datosSombras};
// Records 12 to 14 (record 11 is the shading-pattern names).
constexpr const Tarvo::H::Any* kRegistrosFinales[] = {&Tarvo::configuracionInforme, &Tarvo::diccInformacionExtra,
                                                      &Tarvo::esEdificioExistente};

// The lists of the envelope array: opaque elements, openings, thermal bridges, thermal zones.
constexpr std::size_t kCerramientos = 0;
constexpr std::size_t kHuecos = 1;
constexpr std::size_t kPuentesTermicos = 2;
constexpr std::size_t kZonas = 3;

// Positions of the general-data array the getters read: the regulation in force when the building
// was built, and the building type (a tertiary program's use profile).
constexpr std::size_t kNormativaVigente = 0;
constexpr std::size_t kTipoEdificio = 1;

// The general-data positions that the panel hands out as the user typed them and the model keeps as
// numbers, in the order they are converted: useful floor area, free height, storeys, daily hot
// water, the air-tightness test, ventilation. The test is a list whose items 1 and 2 (q50, n) are
// such texts.
constexpr std::size_t kDatosGeneralesNumericos[] = {6, 7, 8, 9, 13, 16};
constexpr std::size_t kEnsayoEstanqueidad = 13;

// --- the shape of a project file's records, as the host writes them ---

// A damaged project file, named by what is wrong in it; the project read into stays as it was.
[[noreturn]] void danado(const std::string& que) {
  throw core::FileError("El archivo de proyecto está dañado: " + que);
}

// The kind of a value read from a file, as a message names it.
std::string clase(const Value& v) {
  if (v.isNull()) return "nulo";
  if (v.isBool()) return "un valor lógico";
  if (v.isInt() || v.isReal()) return "un número";
  if (v.isText() || v.isBytes()) return "un texto";
  if (v.isList() || v.isTuple()) return "una lista";
  if (v.isDict()) return "un diccionario";
  if (v.isObject()) return "un objeto";
  return "un valor de otra clase";
}

std::string registro(int n, std::string_view miembro) {
  return "el registro " + std::to_string(n) + " («" + std::string(miembro) + "»)";
}

std::string posicionDe(std::size_t i, int n, std::string_view miembro) {
  return "la posición " + std::to_string(i) + " del registro " + std::to_string(n) + " («" + std::string(miembro) +
         "»)";
}

std::string posiciones(std::size_t n) { return std::to_string(n) + (n == 1 ? " posición" : " posiciones"); }

// The items of `v`, which must be a list; `longitud` its exact length, or the least one when `alMenos`.
const core::List& listaDe(const Value& v, const std::string& donde, std::optional<std::size_t> longitud = {},
                          bool alMenos = false) {
  if (!v.isList() && !v.isTuple()) danado(donde + " debe ser una lista y es " + clase(v));
  const core::List& items = v.items();
  if (longitud && (alMenos ? items.size() < *longitud : items.size() != *longitud))
    danado(donde + " tiene " + posiciones(items.size()) + " y debe tener " + (alMenos ? "al menos " : "") +
           std::to_string(*longitud));
  return items;
}

// The layout of the installation rows of each of the twelve groups, as the host writes them: the
// row's length and the positions that hold lists (with their length, 0 for any). Groups 0 to 5 are
// generators (those covering hot water carry their tank's row at 8), 6 contributions, 7 lighting,
// 8 primary air, 9 and 10 fans and pumps, 11 cooling towers.
struct FormaFila {
  std::size_t longitud;
  std::vector<std::pair<std::size_t, std::size_t>> listas;
};
const FormaFila& formaFilaInstalacion(std::size_t grupo) {
  static const FormaFila generadorACS{10, {{2, 3}, {5, 3}, {7, 0}, {8, 0}}};
  static const FormaFila generador{9, {{2, 3}, {5, 3}, {7, 0}}};
  static const FormaFila contribucion{6, {}};
  static const FormaFila iluminacion{12, {{10, 0}}};
  static const FormaFila airePrimario{6, {}};
  static const FormaFila equipo{20, {{17, 10}}};
  static const FormaFila torre{14, {{12, 10}}};
  switch (grupo) {
    case 0:
    case 4:
    case 5:
      return generadorACS;
    case 1:
    case 2:
    case 3:
      return generador;
    case 6:
      return contribucion;
    case 7:
      return iluminacion;
    case 8:
      return airePrimario;
    case 9:
    case 10:
      return equipo;
    default:
      return torre;
  }
}

// Row `f` of installation group `grupo` of record `n`: a list of its group's layout. The coverage
// array of a generator (position 5) holds three pairs.
void comprobarFilaInstalacion(std::size_t grupo, std::size_t f, const Value& fila, int n, std::string_view miembro) {
  const std::string donde = "la fila " + std::to_string(f) + " de " + posicionDe(grupo, n, miembro);
  const FormaFila& forma = formaFilaInstalacion(grupo);
  const core::List& celdas = listaDe(fila, donde, forma.longitud);
  for (const auto& [i, longitud] : forma.listas) {
    const std::string dondeCelda = "la posición " + std::to_string(i) + " de " + donde;
    const core::List& lista = longitud ? listaDe(celdas[i], dondeCelda, longitud) : listaDe(celdas[i], dondeCelda);
    if (grupo <= 5 && i == 5)
      for (std::size_t s = 0; s < lista.size(); ++s)
        listaDe(lista[s], "la entrada " + std::to_string(s) + " de " + dondeCelda, 2);
  }
}

// Checks a record read from a project file (numbered from 1, in the file's order) against the
// shape the host writes it in: the kind of the record, the length of its fixed-length lists, and
// the kind of the positions the add-on reads as lists or objects. Texts and numbers in the other
// positions are carried as they are.
void comprobarRegistro(int n, const Tarvo::H::Any& h, const Value& v) {
  const std::string donde = registro(n, h.name());
  auto sublista = [&](const core::List& items, std::size_t i, std::optional<std::size_t> longitud = {}) {
    listaDe(items[i], posicionDe(i, n, h.name()), longitud);
  };
  auto objetos = [&](const core::List& items, const char* que, const char* atributo) {
    for (std::size_t i = 0; i < items.size(); ++i) {
      if (!items[i].isObject()) danado(posicionDe(i, n, h.name()) + " debe ser " + que + " y es " + clase(items[i]));
      if (atributo && !items[i].object().has(atributo))
        danado(posicionDe(i, n, h.name()) + " es " + que + " sin «" + atributo + "»");
    }
  };
  switch (n) {
    case 1:  // the version text
      if (!v.isBytes() && !v.isText()) danado(donde + " debe ser un texto y es " + clase(v));
      return;
    case 2: {  // administrative data; position 15 the cadastral references
      const core::List& items = listaDe(v, donde, 26);
      sublista(items, 15);
      return;
    }
    case 3: {  // general data; position 13 the air-tightness test
      const core::List& items = listaDe(v, donde, 21);
      sublista(items, 13, 3);
      return;
    }
    case 4: {  // the envelope: four lists of rows
      const core::List& items = listaDe(v, donde, 4);
      for (std::size_t i = 0; i < items.size(); ++i) sublista(items, i);
      return;
    }
    case 5: {  // the installations: twelve groups of rows, each row laid out as its group's kind
      const core::List& items = listaDe(v, donde, 12);
      for (std::size_t i = 0; i < items.size(); ++i) sublista(items, i);
      for (std::size_t grupo = 0; grupo < items.size(); ++grupo) {
        const core::List& filas = items[grupo].items();
        for (std::size_t f = 0; f < filas.size(); ++f) comprobarFilaInstalacion(grupo, f, filas[f], n, h.name());
      }
      return;
    }
    case 6:
      objetos(listaDe(v, donde), "un grupo de medidas de mejora", nullptr);
      return;
    case 7: {  // the economic analysis: a fourth item only in arrays the add-on wrote back
      const core::List& items = listaDe(v, donde, 3, true);
      sublista(items, 1, 10);
      sublista(items, 2);
      return;
    }
    case 9:
      objetos(listaDe(v, donde), "una composición de cerramiento", "nombre");
      return;
    case 12: {  // report settings; the host's window holds an empty list when it has none
      const core::List& items = listaDe(v, donde);
      if (items.empty()) return;
      listaDe(v, donde, 7);
      sublista(items, 5, 3);
      sublista(items, 6, 3);
      return;
    }
    case 13:
      if (!v.isDict()) danado(donde + " debe ser un diccionario y es " + clase(v));
      return;
    case 14:
      if (!v.isBool() && !v.isInt()) danado(donde + " debe ser un valor lógico y es " + clase(v));
      return;
    default:  // the glass and frame library, the shading data, the shading names: lists
      listaDe(v, donde);
      return;
  }
}

// Why a record of a project file cannot be read, in the user's words, with the byte it stops at.
std::string porQueNoSeLee(const core::pickle::ReadError& e) {
  const std::string byte = " (byte " + std::to_string(e.byte()) + ")";
  switch (e.fault()) {
    case core::pickle::ReadFault::Truncated:
      return "está cortado: el archivo termina antes de que acabe" + byte;
    case core::pickle::ReadFault::SelfContaining:
      return "tiene un valor que se contiene a sí mismo" + byte;
    case core::pickle::ReadFault::TooDeep:
      return "anida listas a más de " + std::to_string(core::kMaxNesting) + " niveles" + byte;
    case core::pickle::ReadFault::ClassRefused:
      return (e.className().empty() ? std::string("usa una clase") : "usa la clase «" + e.className() + "»") +
             " que no es de un proyecto de Tarvo" + byte;
    case core::pickle::ReadFault::TooLarge:
      return "repite textos más allá de lo que cabe en un proyecto" + byte;
    case core::pickle::ReadFault::Malformed:
      break;
  }
  return "no se puede leer: sus datos no tienen la forma de un proyecto de Tarvo" + byte;
}

}  // namespace

Tarvo::Tarvo(Init init) : Record(Init{init.cls, {}}) {
  if (!init.kw.empty())
    throw core::InternalError("Tarvo is made without named values: its arrays are filled after construction");
  inicializar();
}

void Tarvo::schema(orm::ClassBuilder& b) {
  b.registry();
  b.related(Tarvo::proyecto);
  b.attribute(Tarvo::version);
  b.attribute(Tarvo::programa);
  b.attribute(Tarvo::filename);
  b.attribute(Tarvo::esEdificioExistente);
  b.attribute(Tarvo::datosGen);
  b.attribute(Tarvo::datosGenDelPanel);
  b.attribute(Tarvo::datosAdmin);
  b.attribute(Tarvo::datosEnvolvente);
  b.attribute(Tarvo::datosInstalaciones);
  b.attribute(Tarvo::datosAnalisis);
  b.attribute(Tarvo::datosEdificio);
  b.attribute(Tarvo::datosSombras);
  b.attribute(Tarvo::nuevoListadoSombras);
  b.attribute(Tarvo::configuracionInforme);
  b.attribute(Tarvo::diccInformacionExtra);
  b.attribute(Tarvo::libreriaVidriosMarcos);
  b.attribute(Tarvo::listadoComposicionesCerramientos);
  b.attribute(Tarvo::listadoConjuntosMMUsuario);
  b.attribute(Tarvo::listadoNombresSistemasConstrutivos);
  b.attribute(Tarvo::versionArchivoGuardado);
  b.attribute(Tarvo::zonas);
}

Value Tarvo::informeEnBlanco() { return concat({blanks(5), Value::makeList({blanks(3), blanks(3)})}); }

void Tarvo::inicializar() {
  if (holds(version)) runConstruction({});  // construction run again: a new id, arrays blanked
  set(version, blank());
  set(datosAdmin, concat({blanks(15), Value::makeList({Value::makeList()}), blanks(10)}));
  set(datosGen,
      concat({blanks(11), Value::makeList({false, blank(), Value::makeList({false, blank(), blank()}), false}),
              blanks(6)}));
  set(datosEnvolvente, Value::makeList({Value::makeList(), Value::makeList(), Value::makeList(), Value::makeList()}));
  core::List groups;
  for (int i = 0; i < 12; ++i) groups.push_back(Value::makeList());
  set(datosInstalaciones, Value::makeList(std::move(groups)));
  set(listadoConjuntosMMUsuario, Value::makeList());
  set(datosAnalisis, Value::makeList({Value::makeList(), blanks(10), Value::makeList()}));
  set(libreriaVidriosMarcos, Value::makeList());
  set(datosSombras, Value::makeList());
  set(nuevoListadoSombras, Value::makeList());
  set(configuracionInforme, informeEnBlanco());
  set(diccInformacionExtra, Value::makeDict());
  set(esEdificioExistente, true);
  set(listadoNombresSistemasConstrutivos, Value::makeList());
  set(listadoComposicionesCerramientos, Value::makeList());
  set(filename, blank());
}

Value Tarvo::miembro(const H::Any& h) const {
  if (!holds(h)) throw core::AttributeError(h.qualifiedName() + " is not held: a host array was taken off the record");
  return value(h);
}

Value Tarvo::posicion(const H::Any& h, std::size_t i) const { return celda(miembro(h), i, h.name()); }

// --- reading the frame ---

core::ObjectPtr Tarvo::edificioCalificado() const {
  const Value edificio = value(datosEdificio);
  if (!edificio.isObject())
    throw core::AttributeError("Tarvo::datosEdificio holds no host rating object: the project has not been rated");
  return edificio.objectPtr();
}

Value Tarvo::resultadoDelEdificio(std::string_view nombre) const {
  const core::ObjectPtr edificio = edificioCalificado();
  if (!edificio->has(nombre))
    throw core::AttributeError("the host rating object has no " + std::string(nombre) + ": it has not been rated");
  return edificio->get(nombre);
}

Value Tarvo::resultados() const { return resultadoDelEdificio("datosResultados"); }
Value Tarvo::getNormativaVigente() const { return posicion(datosGen, kNormativaVigente); }
Value Tarvo::getTipoEdificio() const { return posicion(datosGen, kTipoEdificio); }
bool Tarvo::getCasoValido() const { return resultadoDelEdificio("casoValido").truthy(); }

std::pair<Value, Value> Tarvo::getVersion() const {
  const Value texto = miembro(version);
  const bool bytes = texto.isBytes();
  if (!bytes && !texto.isText())
    throw core::FileError("El texto de versión del proyecto de Tarvo no es un texto: " + core::toRepr(texto));
  const auto pieces = splitAtBlanks(bytes ? texto.bytesData() : texto.text());
  // "Tarvov<number> <program>": exactly two pieces, the first holding the host prefix.
  const std::string prefix = "Tarvov";
  const std::size_t at = pieces.size() == 2 ? pieces[0].find(prefix) : std::string::npos;
  if (at == std::string::npos)
    throw core::ValueError("El texto de versión de Tarvo «" + core::hostText(texto) +
                           "» no tiene la forma «Tarvov<versión> <programa>»");
  // The number is what follows the prefix, up to a second occurrence of it.
  const std::string rest = pieces[0].substr(at + prefix.size());
  std::string numero = rest.substr(0, rest.find(prefix));
  auto kind = [&](std::string s) { return bytes ? Value::bytes(std::move(s)) : Value(std::move(s)); };
  return {kind(std::move(numero)), kind(pieces[1])};
}

Value Tarvo::listadoCerramientos() const { return posicion(datosEnvolvente, kCerramientos); }
Value Tarvo::listadoHuecos() const { return posicion(datosEnvolvente, kHuecos); }
Value Tarvo::listadoPuentesTermicos() const { return posicion(datosEnvolvente, kPuentesTermicos); }

std::optional<Value> Tarvo::zonasDeLaEnvolvente() const {
  if (!holds(datosEnvolvente)) return std::nullopt;
  const Value envolvente = value(datosEnvolvente);
  if (!(envolvente.isList() || envolvente.isTuple()) || envolvente.items().size() <= kZonas) return std::nullopt;
  return envolvente.items()[kZonas];
}

Value Tarvo::listadoZonas() const {
  // A project filled from a host rating object may have its zone list in `zonas` instead.
  if (auto z = zonasDeLaEnvolvente()) return *z;
  if (holds(zonas)) return value(zonas);
  throw core::FileError("El proyecto de Tarvo no tiene lista de zonas: «datosEnvolvente» no tiene la posición 3");
}

Value Tarvo::listadoInstanciasEnvolvente() const {
  Value out = Value::makeList();
  for (const Value& row : elementos(listadoCerramientos(), std::string(datosEnvolvente.name()) + ", posición 0"))
    out.list().push_back(Value(core::ObjectPtr(std::make_shared<EnvolventeOpacaTarvo>(row))));
  return out;
}

// --- the host project file ---

void Tarvo::importarDeArchivo(const std::filesystem::path& ruta) {
  // The system's reason, in the user's words: the file may be missing, a folder or unreadable.
  const auto fallo = [&](int codigo) {
    return core::IoError(core::Mensaje("No se puede leer el proyecto «%s»: %s",
                                       {core::escapeInvalidUtf8(ruta.string()),
                                        core::mensajeMotivoSistema(std::error_code(codigo, std::generic_category()))}));
  };
  std::error_code ec;
  if (std::filesystem::is_directory(ruta, ec)) throw fallo(EISDIR);
  errno = 0;
  std::ifstream in(ruta, std::ios::binary);
  if (!in) throw fallo(errno != 0 ? errno : ENOENT);
  std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) throw fallo(errno != 0 ? errno : EIO);
  std::size_t pos = 0;
  importarDeFormatoPickle(data, pos);
  // Set once the whole file is read: a file that cannot be read leaves the project as it was.
  set(filename, Value(ruta.string()));
  // A save of this file killed before it was put in left its unfinished copy beside it: gone now.
  core::retiraRestosDeEscritura(ruta);
}

void Tarvo::importarDeFormatoPickle(std::string_view data, std::size_t& pos) {
  const auto& allowed = tarvo::host().clasesDelArchivoDeProyecto();
  int numero = 0;
  auto load = [&] {
    ++numero;
    try {
      return core::pickle::load(data, pos, allowed);
    } catch (const core::pickle::ReadError& e) {
      danado("el registro " + std::to_string(numero) + " " + porQueNoSeLee(e));
    }
  };
  // Every record is read and checked before any member changes, so a damaged file leaves the
  // project as it was instead of half replaced.
  std::vector<std::pair<const Tarvo::H::Any*, Value>> read;
  auto guardar = [&](const Tarvo::H::Any& h, Value v) {
    comprobarRegistro(numero, h, v);
    read.emplace_back(&h, std::move(v));
  };
  for (const Tarvo::H::Any* h : kRegistros) guardar(*h, load());
  Value nombres = load();
  comprobarRegistro(numero, nuevoListadoSombras, nombres);
  Value sombras = Value::makeList({Value::makeTuple({"Sin patrón", "Sin patrón"})});
  const core::List& names = nombres.items();
  for (std::size_t i = 1; i < names.size(); ++i) sombras.list().push_back(Value::makeTuple({names[i], names[i]}));
  read.emplace_back(&nuevoListadoSombras, sombras);
  guardar(configuracionInforme, load());
  // The last two records came later: an older file ends exactly before either of them. Any data
  // there is the record, read and checked as the others are: a cut or damaged one is a damaged file,
  // never a missing record, or the next save would drop what it held.
  for (const auto& [h, porDefecto] : {std::pair<const Tarvo::H::Any*, Value>{&diccInformacionExtra, Value::makeDict()},
                                      std::pair<const Tarvo::H::Any*, Value>{&esEdificioExistente, Value(true)}}) {
    if (pos < data.size()) {
      guardar(*h, load());
      continue;
    }
    ++numero;
    read.emplace_back(h, porDefecto);
  }

  // Every composition has a name: checked with record 9.
  Value nombresSistemas = Value::makeList();
  for (auto& [h, value] : read)
    if (h == &listadoComposicionesCerramientos)
      for (const Value& composicion : value.items())
        nombresSistemas.list().push_back(composicion.object().get("nombre"));
  for (auto& [h, value] : read) set(*h, std::move(value));
  set(listadoNombresSistemasConstrutivos, nombresSistemas);
}

namespace {

// What the host's rating of a measure group leaves on it: the building it was rated against and
// the improved building with its parts. None of it is the user's: every import links the group to
// its project's own rated building and rates it again, so the file keeps the group without it
// (the rating objects are the host's working state, never written to a project file).
constexpr std::string_view kEstadoCalificacionGrupo[] = {
    tarvo::atributosGrupo::kDatosEdificioOriginal,    tarvo::atributosGrupo::kDatosNuevoEdificio,
    tarvo::atributosGrupo::kHuecosMejorados,          tarvo::atributosGrupo::kCerramientosMejorados,
    tarvo::atributosGrupo::kPuentesTermicosMejorados, tarvo::atributosGrupo::kMedidasMejoraEnvolvente,
    tarvo::atributosGrupo::kDatosInstalaciones,
};

}  // namespace

Value Tarvo::gruposParaArchivo(const Value& grupos) {
  if (!grupos.isList() && !grupos.isTuple()) return grupos;
  core::List copias;
  for (const Value& grupo : grupos.items()) {
    if (!grupo.isObject()) {
      copias.push_back(grupo);
      continue;
    }
    core::ObjectPtr copia = grupo.object().clone();
    auto& atributos = copia->attributes();
    std::erase_if(atributos, [](const auto& atributo) {
      return std::find(std::begin(kEstadoCalificacionGrupo), std::end(kEstadoCalificacionGrupo), atributo.first) !=
             std::end(kEstadoCalificacionGrupo);
    });
    copias.push_back(Value(copia));
  }
  return grupos.isList() ? Value::makeList(std::move(copias)) : Value::makeTuple(std::move(copias));
}

std::string Tarvo::cogerDatosTarvoEnFormatoPickle() const {
  std::string out;
  for (const Tarvo::H::Any* h : kRegistros)
    out += core::pickle::dump(h == &Tarvo::listadoConjuntosMMUsuario ? gruposParaArchivo(miembro(*h)) : miembro(*h));
  // The file keeps only the first name of each pair.
  Value nombres = Value::makeList();
  for (const Value& entry : elementos(miembro(nuevoListadoSombras), nuevoListadoSombras.name()))
    nombres.list().push_back(celda(entry, 0, "nuevoListadoSombras, entrada " + std::to_string(nombres.list().size())));
  out += core::pickle::dump(nombres);
  for (const Tarvo::H::Any* h : kRegistrosFinales) out += core::pickle::dump(miembro(*h));
  return out;
}

void Tarvo::saveTarvo(const std::filesystem::path& ruta) {
  core::escribeArchivoSeguro(ruta, cogerDatosTarvoEnFormatoPickle());
  set(versionArchivoGuardado, miembro(version));
}

// --- general data and measure groups ---

Value Tarvo::procesarDatosGeneralesTarvo(const Value& datos) {
  const std::string_view nombre = datosGen.name();
  // A number the user typed, with a decimal comma or point; what reads as no number becomes "".
  auto numero = [](const Value& v, const std::string& donde) {
    if (!v.isText() && !v.isBytes())
      throw core::FileError("La posición " + donde +
                            " de «datosGen» del proyecto de Tarvo no es un texto: " + core::toRepr(v));
    return procesadoValoresFlotantes(v.isText() ? v.text() : v.bytesData());
  };
  for (std::size_t p : kDatosGeneralesNumericos) {
    const Value& actual = celda(datos, p, nombre);
    if (p != kEnsayoEstanqueidad) {
      Value convertido = numero(actual, std::to_string(p));
      datos.list()[p] = std::move(convertido);
      continue;
    }
    // A new list of three: whether a test was made, then its q50 and n as numbers.
    const std::string ensayo = std::string(nombre) + ", posición " + std::to_string(p);
    Value nuevo = Value::makeList({celda(actual, 0, ensayo), celda(actual, 1, ensayo), celda(actual, 2, ensayo)});
    for (std::size_t i : {1u, 2u})
      nuevo.list()[i] = numero(nuevo.list()[i], std::to_string(p) + "." + std::to_string(i));
    datos.list()[p] = std::move(nuevo);
  }
  return datos;
}

core::List Tarvo::filterMedidaMejora(const Kwargs& kw) const {
  core::List found;
  std::size_t i = 0;
  for (const Value& grupo : elementos(miembro(listadoConjuntosMMUsuario), listadoConjuntosMMUsuario.name())) {
    bool match = true;
    for (const auto& [name, value] : kw) {
      // The members searched are the host group's own attributes, named as the host names them.
      if (!grupo.isObject() || !grupo.object().has(name))
        throw core::InternalError("the host measure group at position " + std::to_string(i) + " has no member '" +
                                  name + "'");
      if (!(grupo.object().get(name) == value)) {
        match = false;
        break;
      }
    }
    if (match) found.push_back(grupo);
    ++i;
  }
  return found;
}

void Tarvo::borrarConjunto(const Value& nombreConjunto) {
  const core::List found = filterMedidaMejora({{"nombre", nombreConjunto}});
  if (found.empty())
    throw core::UserDataError("Tarvo no tiene ningún grupo de medidas de mejora llamado «" +
                              core::hostText(nombreConjunto) + "»");
  core::List& grupos = miembro(listadoConjuntosMMUsuario).list();
  for (auto it = grupos.begin(); it != grupos.end(); ++it)
    if (it->isObject() && it->objectPtr() == found.front().objectPtr()) {
      grupos.erase(it);
      return;
    }
}

bool Tarvo::quitarGrupoMedidas(const Value& grupo) {
  const Value lista = miembro(listadoConjuntosMMUsuario);
  // A tuple would do for reading, not for taking an item out.
  if (!lista.isList())
    throw core::FileError("La lista «" + std::string(listadoConjuntosMMUsuario.name()) +
                          "» del proyecto de Tarvo no es una lista");
  core::List& grupos = lista.list();
  for (auto it = grupos.begin(); it != grupos.end(); ++it)
    if (it->isObject() && grupo.isObject() && it->objectPtr() == grupo.objectPtr()) {
      grupos.erase(it);
      return true;
    }
  return false;
}

void Tarvo::eliminarInstanciasConjuntos() {
  std::size_t i = 0;
  for (const Value& grupo : elementos(miembro(listadoConjuntosMMUsuario), listadoConjuntosMMUsuario.name())) {
    if (!grupo.isObject())
      throw core::FileError("La posición " + std::to_string(i) +
                            " de «listadoConjuntosMMUsuario» del proyecto de Tarvo no es un grupo de medidas de Tarvo");
    // The text "None", not the null value: what the host's groups are given.
    grupo.object().set("conjuntomedidamejora", Value::bytes("None"));
    ++i;
  }
}

// --- a host rating object ---

void Tarvo::importarDeDatosEdificio(const Value& edificioHost, const Value& listadoConjuntosMM,
                                    const Value& datosAnalisisEconomico, const Value& versionTarvo) {
  set(version, versionTarvo);
  if (!edificioHost.isObject())
    throw core::InternalError("Tarvo::importarDeDatosEdificio was given no host rating object");
  const core::HostObject& edificio = edificioHost.object();
  auto atributo = [&](const char* nombre) -> const Value& {
    if (!edificio.has(nombre)) throw core::InternalError("the host rating object has no " + std::string(nombre));
    return edificio.get(nombre);
  };
  set(datosGen, atributo("datosGenerales"));
  // Each of these three may be missing from the rating object: the member then stays as it was.
  const std::pair<const char*, const Tarvo::H::Any*> opcionales[] = {{"datosEnvolvente", &datosEnvolvente},
                                                                     {"datosInstalaciones", &datosInstalaciones},
                                                                     {"datosSombras", &datosSombras}};
  for (const auto& [nombre, h] : opcionales)
    if (edificio.has(nombre)) set(*h, edificio.get(nombre));
  set(esEdificioExistente, atributo("esEdificioExistente"));
  set(listadoConjuntosMMUsuario, listadoConjuntosMM.isNull() ? Value::makeList() : listadoConjuntosMM);
  set(datosAnalisis, datosAnalisisEconomico.isNull() ? Value::makeList() : datosAnalisisEconomico);
  set(zonas, atributo("subgrupos"));
}

// --- the host rating ---

std::shared_ptr<tarvo::ObjetoCalificacion> Tarvo::construirEdificio() {
  Value variante = getVersion().second;
  set(programa, variante);
  if (variante.isText()) {
    variante = Value::bytes(core::encodeCp1252(variante.text()));
    set(programa, variante);
  }
  // The zone list of the envelope array, else the one a rating object gave, else none.
  Value subgrupos = Value::makeList();
  if (auto z = zonasDeLaEnvolvente())
    subgrupos = *z;
  else if (holds(zonas))
    subgrupos = value(zonas);

  tarvo::Host& anfitrion = tarvo::host();
  const bool residencial = orm::storedChoice<Programa>(variante) == Programa::Residencial;
  const core::ObjectPtr escala = residencial ? anfitrion.escalaResidencial() : anfitrion.escalaTerciario();
  const tarvo::ArgumentosEdificio argumentos{.datosGenerales = miembro(datosGen),
                                             .datosEnvolvente = miembro(datosEnvolvente),
                                             .datosInstalaciones = miembro(datosInstalaciones),
                                             .programa = miembro(programa),
                                             .subgrupos = subgrupos,
                                             .datosSombras = miembro(datosSombras),
                                             .escala = Value(escala),
                                             .esEdificioExistente = miembro(esEdificioExistente)};
  std::shared_ptr<tarvo::ObjetoCalificacion> edificio =
      residencial ? anfitrion.datosEdificio(argumentos) : anfitrion.datosEdificioTerciario(argumentos);
  set(datosEdificio, Value(core::ObjectPtr(edificio)));
  return edificio;
}

void Tarvo::creaDatosEdificioTarvo() { construirEdificio(); }

void Tarvo::calculoCalificacion() { construirEdificio()->calificacion(); }

}  // namespace model
