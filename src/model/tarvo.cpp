// `Tarvo`: the host arrays, the host project file, general data, measure groups and the rating.
#include "model/tarvo.hpp"

#include <fstream>
#include <iterator>
#include <system_error>

#include "core/encoding.hpp"
#include "core/pickle.hpp"
#include "model/declarations.hpp"
#include "model/envolvente_opaca_tarvo.hpp"
#include "model/funciones.hpp"
#include "tarvo/calificacion.hpp"
#include "tarvo/proyecto_archivo.hpp"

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

const Value& itemAt(const Value& list, std::size_t i) {
  const core::List& items = list.items();
  if (i >= items.size()) throw core::IndexError("list index out of range");
  return items[i];
}

// An attribute of a host object held in a member, as the original reads `objeto.nombre`.
Value attributeOf(const Value& holder, std::string_view name) {
  if (!holder.isObject())
    throw core::AttributeError("'" + holder.typeName() + "' object has no attribute '" + std::string(name) + "'");
  return holder.object().get(name);
}

// The version text as the host writes it, split into its two pieces, in the kind it came in.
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

}  // namespace

Tarvo::Tarvo(Init init) : Model(Init{init.cls, {}}) {
  if (!init.kw.empty()) throw core::TypeError("__init__() takes exactly 1 argument");
  inicializar();
}

void Tarvo::schema(orm::ClassBuilder& b) {
  b.registry();
  b.related(TarvoCampos::proyecto);
  b.attribute(TarvoCampos::version);
  b.attribute(TarvoCampos::programa);
  b.attribute(TarvoCampos::filename);
  b.attribute(TarvoCampos::esEdificioExistente);
  b.attribute(TarvoCampos::datosGen);
  b.attribute(TarvoCampos::datosAdmin);
  b.attribute(TarvoCampos::datosEnvolvente);
  b.attribute(TarvoCampos::datosInstalaciones);
  b.attribute(TarvoCampos::datosAnalisis);
  b.attribute(TarvoCampos::datosEdificio);
  b.attribute(TarvoCampos::datosSombras);
  b.attribute(TarvoCampos::nuevoListadoSombras);
  b.attribute(TarvoCampos::configuracionInforme);
  b.attribute(TarvoCampos::diccInformacionExtra);
  b.attribute(TarvoCampos::libreriaVidriosMarcos);
  b.attribute(TarvoCampos::listadoComposicionesCerramientos);
  b.attribute(TarvoCampos::listadoConjuntosMMUsuario);
  b.attribute(TarvoCampos::listadoNombresSistemasConstrutivos);
  b.attribute(TarvoCampos::versionArchivoGuardado);
  b.attribute(TarvoCampos::zonas);
}

void Tarvo::inicializar() {
  if (has("version")) runConstruction({});  // construction run again: a new id, arrays blanked
  set("version", blank());
  set("datosAdmin", concat({blanks(15), Value::makeList({Value::makeList()}), blanks(10)}));
  set("datosGen",
      concat({blanks(11), Value::makeList({false, blank(), Value::makeList({false, blank(), blank()}), false}),
              blanks(6)}));
  set("datosEnvolvente", Value::makeList({Value::makeList(), Value::makeList(), Value::makeList(), Value::makeList()}));
  core::List groups;
  for (int i = 0; i < 12; ++i) groups.push_back(Value::makeList());
  set("datosInstalaciones", Value::makeList(std::move(groups)));
  set("listadoConjuntosMMUsuario", Value::makeList());
  set("datosAnalisis", Value::makeList({Value::makeList(), blanks(10), Value::makeList()}));
  set("libreriaVidriosMarcos", Value::makeList());
  set("datosSombras", Value::makeList());
  set("nuevoListadoSombras", Value::makeList());
  set("configuracionInforme", concat({blanks(5), Value::makeList({blanks(3), blanks(3)})}));
  set("diccInformacionExtra", Value::makeDict());
  set("esEdificioExistente", true);
  set("listadoNombresSistemasConstrutivos", Value::makeList());
  set("listadoComposicionesCerramientos", Value::makeList());
  set("filename", blank());
}

// --- reading the frame ---

Value Tarvo::resultados() const { return attributeOf(get("datosEdificio"), "datosResultados"); }
Value Tarvo::getNormativaVigente() const { return itemAt(get("datosGen"), 0); }
Value Tarvo::getTipoEdificio() const { return itemAt(get("datosGen"), 1); }
bool Tarvo::getCasoValido() const { return attributeOf(get("datosEdificio"), "casoValido").truthy(); }

std::pair<Value, Value> Tarvo::getVersion() const {
  Value version = get("version");
  bool bytes = version.isBytes();
  if (!bytes && !version.isText())
    throw core::AttributeError("'" + version.typeName() + "' object has no attribute 'split'");
  auto pieces = splitAtBlanks(bytes ? version.bytesData() : version.text());
  if (pieces.size() > 2) throw core::ValueError("too many values to unpack");
  if (pieces.size() < 2) throw core::ValueError("need more than 1 value to unpack");
  const std::string prefix = "Tarvov";
  std::size_t at = pieces[0].find(prefix);
  if (at == std::string::npos) throw core::IndexError("list index out of range");
  // The number is what follows the prefix, up to a second occurrence of it.
  std::string rest = pieces[0].substr(at + prefix.size());
  std::string numero = rest.substr(0, rest.find(prefix));
  auto kind = [&](std::string s) { return bytes ? Value::bytes(std::move(s)) : Value(std::move(s)); };
  return {kind(numero), kind(pieces[1])};
}

Value Tarvo::listadoCerramientos() const { return itemAt(get("datosEnvolvente"), 0); }
Value Tarvo::listadoHuecos() const { return itemAt(get("datosEnvolvente"), 1); }
Value Tarvo::listadoPuentesTermicos() const { return itemAt(get("datosEnvolvente"), 2); }

Value Tarvo::listadoZonas() const {
  try {
    return itemAt(get("datosEnvolvente"), 3);
  } catch (const core::Error&) {
    return get("zonas");
  }
}

Value Tarvo::listadoInstanciasEnvolvente() const {
  Value out = Value::makeList();
  for (const Value& row : listadoCerramientos().items())
    out.list().push_back(Value(core::ObjectPtr(std::make_shared<EnvolventeOpacaTarvo>(row))));
  return out;
}

// --- the host project file ---

void Tarvo::importarDeArchivo(const std::filesystem::path& filename) {
  set("filename", Value(filename.string()));
  std::ifstream in(filename, std::ios::binary);
  if (!in) throw core::IoError("cannot open the project file " + filename.string());
  std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) throw core::IoError("cannot read the project file " + filename.string());
  std::size_t pos = 0;
  importarDeFormatoPickle(data, pos);
}

void Tarvo::importarDeFormatoPickle(std::string_view data, std::size_t& pos) {
  const auto& allowed = tarvo::clasesDelArchivoDeProyecto();
  auto load = [&] { return core::pickle::load(data, pos, allowed); };
  // Every record is read before any member changes, so a damaged file leaves the project as it
  // was instead of half replaced.
  static const char* const kRecords[] = {"version",
                                         "datosAdmin",
                                         "datosGen",
                                         "datosEnvolvente",
                                         "datosInstalaciones",
                                         "listadoConjuntosMMUsuario",
                                         "datosAnalisis",
                                         "libreriaVidriosMarcos",
                                         "listadoComposicionesCerramientos",
                                         "datosSombras"};
  std::vector<std::pair<std::string, Value>> read;
  for (const char* name : kRecords) read.emplace_back(name, load());
  Value nombres = load();
  Value sombras = Value::makeList({Value::makeTuple({"Sin patrón", "Sin patrón"})});
  const core::List& names = nombres.items();
  for (std::size_t i = 1; i < names.size(); ++i) sombras.list().push_back(Value::makeTuple({names[i], names[i]}));
  read.emplace_back("nuevoListadoSombras", sombras);
  read.emplace_back("configuracionInforme", load());
  // The last two records came later: an older file may end before either.
  Value extra, existente;
  try {
    extra = load();
    if (!extra.isDict()) extra = Value::makeDict();
  } catch (const core::Error&) {
    extra = Value::makeDict();
  }
  try {
    existente = load();
  } catch (const core::Error&) {
    existente = true;
  }
  read.emplace_back("diccInformacionExtra", extra);
  read.emplace_back("esEdificioExistente", existente);
  for (auto& [name, value] : read) set(name, std::move(value));

  Value nombresSistemas = Value::makeList();
  set("listadoNombresSistemasConstrutivos", nombresSistemas);
  for (const Value& composicion : get("listadoComposicionesCerramientos").items())
    nombresSistemas.list().push_back(attributeOf(composicion, "nombre"));
}

std::string Tarvo::cogerDatosTarvoEnFormatoPickle() const {
  std::string out;
  for (const char* name :
       {"version", "datosAdmin", "datosGen", "datosEnvolvente", "datosInstalaciones", "listadoConjuntosMMUsuario",
        "datosAnalisis", "libreriaVidriosMarcos", "listadoComposicionesCerramientos", "datosSombras"})
    out += core::pickle::dump(get(name));
  Value nombres = Value::makeList();
  for (const Value& entry : get("nuevoListadoSombras").items()) nombres.list().push_back(itemAt(entry, 0));
  out += core::pickle::dump(nombres);
  for (const char* name : {"configuracionInforme", "diccInformacionExtra", "esEdificioExistente"})
    out += core::pickle::dump(get(name));
  return out;
}

void Tarvo::saveTarvo(const std::filesystem::path& filename) {
  std::string data = cogerDatosTarvoEnFormatoPickle();
  // Written beside the target and renamed into place: a failure never leaves half a project.
  std::filesystem::path tmp = filename;
  tmp += ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    if (!out) throw core::IoError("cannot write the project file " + filename.string());
    out.write(data.data(), static_cast<std::streamsize>(data.size()));
    out.flush();
    if (!out) {
      out.close();
      std::error_code ec;
      std::filesystem::remove(tmp, ec);
      throw core::IoError("cannot write the project file " + filename.string());
    }
  }
  std::error_code ec;
  std::filesystem::rename(tmp, filename, ec);
  if (ec) {
    std::filesystem::remove(tmp, ec);
    throw core::IoError("cannot write the project file " + filename.string());
  }
  set("versionArchivoGuardado", get("version"));
}

// --- general data and measure groups ---

Value Tarvo::procesarDatosGeneralesTarvo(const Value& datos) {
  core::List& items = datos.list();
  auto convert = [&](std::size_t i) {
    const Value& v = itemAt(datos, i);
    if (!v.isText() && !v.isBytes()) throw core::TypeError("expected a text, got " + v.typeName());
    items[i] = procesadoValoresFlotantes(v.isText() ? v.text() : v.bytesData());
  };
  for (std::size_t i : {6u, 7u, 8u, 9u}) convert(i);
  const Value& ensayo = itemAt(datos, 13);
  Value nuevo = Value::makeList({itemAt(ensayo, 0), itemAt(ensayo, 1), itemAt(ensayo, 2)});
  for (std::size_t i : {1u, 2u}) {
    const Value& v = nuevo.list()[i];
    if (!v.isText() && !v.isBytes()) throw core::TypeError("expected a text, got " + v.typeName());
    nuevo.list()[i] = procesadoValoresFlotantes(v.isText() ? v.text() : v.bytesData());
  }
  items[13] = nuevo;
  convert(16);
  return datos;
}

core::List Tarvo::filterMedidaMejora(const Kwargs& kw) const {
  core::List found;
  for (const Value& grupo : get("listadoConjuntosMMUsuario").items()) {
    bool match = true;
    for (const auto& [name, value] : kw)
      if (!(attributeOf(grupo, name) == value)) {
        match = false;
        break;
      }
    if (match) found.push_back(grupo);
  }
  return found;
}

void Tarvo::borrarConjunto(const Value& nombreConjunto) {
  core::List found = filterMedidaMejora({{"nombre", nombreConjunto}});
  if (found.empty()) throw core::IndexError("list index out of range");
  core::List& grupos = get("listadoConjuntosMMUsuario").list();
  for (auto it = grupos.begin(); it != grupos.end(); ++it)
    if (it->isObject() && it->objectPtr() == found.front().objectPtr()) {
      grupos.erase(it);
      return;
    }
}

void Tarvo::eliminarInstanciasConjuntos() {
  for (const Value& grupo : get("listadoConjuntosMMUsuario").items()) {
    if (!grupo.isObject())
      throw core::AttributeError("'" + grupo.typeName() + "' object has no attribute 'conjuntomedidamejora'");
    grupo.object().set("conjuntomedidamejora", Value::bytes("None"));
  }
}

// --- a host rating object ---

void Tarvo::importarDeDatosEdificio(const Value& datosEdificio, const Value& listadoConjuntosMM,
                                    const Value& datosAnalisisEconomico, const Value& versionTarvo) {
  set("version", versionTarvo);
  set("datosGen", attributeOf(datosEdificio, "datosGenerales"));
  // Each of these three may be missing from the rating object: the member then stays as it was.
  for (const char* name : {"datosEnvolvente", "datosInstalaciones", "datosSombras"}) {
    try {
      set(name, attributeOf(datosEdificio, name));
    } catch (const core::Error&) {
    }
  }
  set("esEdificioExistente", attributeOf(datosEdificio, "esEdificioExistente"));
  set("listadoConjuntosMMUsuario", listadoConjuntosMM.isNull() ? Value::makeList() : listadoConjuntosMM);
  set("datosAnalisis", datosAnalisisEconomico.isNull() ? Value::makeList() : datosAnalisisEconomico);
  set("zonas", attributeOf(datosEdificio, "subgrupos"));
}

// --- the host rating ---

void Tarvo::creaDatosEdificioTarvo() {
  Value programa = getVersion().second;
  set("programa", programa);
  if (programa.isText()) {
    programa = Value::bytes(core::encodeCp1252(programa.text()));
    set("programa", programa);
  }
  Value subgrupos;
  try {
    subgrupos = itemAt(get("datosEnvolvente"), 3);
  } catch (const core::Error&) {
    auto zonas = tryGet("zonas");
    subgrupos = zonas ? *zonas : Value::makeList();
  }
  bool residencial = programa == Value("Residencial");
  core::ObjectPtr escala = residencial ? tarvo::escalaResidencial() : tarvo::escalaTerciario();
  Value kwargs = Value::makeDict({{"datosGenerales", get("datosGen")},
                                  {"datosEnvolvente", get("datosEnvolvente")},
                                  {"datosInstalaciones", get("datosInstalaciones")},
                                  {"programa", get("programa")},
                                  {"subgrupos", subgrupos},
                                  {"datosSombras", get("datosSombras")},
                                  {"escala", Value(escala)},
                                  {"esEdificioExistente", get("esEdificioExistente")}});
  std::shared_ptr<tarvo::DatosEdificio> edificio =
      residencial ? tarvo::datosEdificio(kwargs) : tarvo::datosEdificioTerciario(kwargs);
  set("datosEdificio", Value(core::ObjectPtr(edificio)));
}

void Tarvo::calculoCalificacion() {
  creaDatosEdificioTarvo();
  auto* edificio = dynamic_cast<tarvo::DatosEdificio*>(&get("datosEdificio").object());
  if (!edificio) throw core::AttributeError("the rating object has no attribute 'calificacion'");
  edificio->calificacion();
}

}  // namespace model
