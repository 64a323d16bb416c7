// The host library database's functions: paths, loading, server requests, local store, pruning.
#include "hostdb/hostdbutils.hpp"

#include <SQLiteCpp/SQLiteCpp.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <system_error>
#include <unordered_set>
#include <utility>

#include "catalog/registro.hpp"
#include "core/encoding.hpp"
#include "core/errors.hpp"
#include "core/escritura.hpp"
#include "core/json.hpp"
#include "core/pickle.hpp"
#include "core/winpath.hpp"
#include "model/construcciones/biblioteca.hpp"
#include "orm/classinfo.hpp"
#include "orm/model.hpp"
#include "orm/sqlite.hpp"
#include "tarvo/host.hpp"

namespace hostlib::hostdbutils {

using core::Value;
namespace http = catalog::http;

namespace {
// Both pairs of paths are built from this one name, so changing it moves `ruta` and
// `rutaBaseDatos` together.
constexpr const char* kArchivoBBDD = "bbdd.dat";
}  // namespace

RutasBBDD rutasBBDD(tarvo::Host& host) {
  RutasBBDD r;
  r.DirectorioBD = host.directorioDocumentos();
  r.ruta = std::filesystem::path(r.DirectorioBD) / kArchivoBBDD;
  r.DirectorioBBDD = host.directorioDocumentos();
  r.rutaBaseDatos = std::filesystem::path(r.DirectorioBBDD) / kArchivoBBDD;
  return r;
}

namespace {

// --- what the functions share ---

const model::bbdd::Tabla* tablaDe(const orm::ClassInfo& cls) { return cls.entry<model::bbdd::Tabla>(); }

// Unlike `tablaDe`, which answers null for a class without a host table, this throws. The load
// accepts such classes and uses `tablaDe`; the pruning cannot work without the host columns and
// comes through here.
const model::bbdd::Tabla& tablaBiblioteca(const orm::ClassInfo& cls) {
  if (const model::bbdd::Tabla* t = tablaDe(cls)) return *t;
  throw core::InternalError("class " + cls.name() + " is no library class (it has no host table)");
}

// The database file must be there: opening it must never make an empty one.
void exigirArchivo(const std::filesystem::path& ruta) {
  // With an error code the query does not throw: a path that cannot be examined counts as no
  // regular file and ends in the same error as a missing one.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(ruta, ec))
    throw core::FileError("No existe el archivo de la base de datos de Tarvo", ruta.string());
}

// The setting may hold a text or a byte text; an empty one of either kind counts as not set. The
// pruning functions assign this same setting for the length of their call.
std::filesystem::path rutaDeClase(const orm::ClassInfo& cls) {
  const Value& v = cls.setting(orm::setting::rutaBaseDatos);
  if (v.isText() && !v.text().empty()) return v.text();
  if (v.isBytes() && !v.bytesData().empty()) return v.bytesData();
  throw core::UserDataError("No se ha indicado la ruta a la base de datos.");
}

// The records of a registry as they stand, and the records added since, taken back on a failure.
class MarcaRegistro {
 public:
  // Remembers which records exist now, so the mark has to be made before the first record that
  // might need taking back is built.
  explicit MarcaRegistro(const orm::ClassInfo& cls) : cls_(&cls) {
    for (orm::Model* r : cls.objects().all()->snapshot()) antes_.insert(r);
  }
  // Compares by record address, not by id or content: a new record equal to an old one still
  // counts as new. The order is that of the registry's snapshot.
  std::vector<orm::Model*> nuevos() const {
    std::vector<orm::Model*> out;
    for (orm::Model* r : cls_->objects().all()->snapshot())
      if (!antes_.count(r)) out.push_back(r);
    return out;
  }
  // Deletes the newest records first, so that a record goes before any earlier one it may refer
  // to. The list is a copy, so deleting from the registry does not disturb the walk.
  void deshacer() const {
    std::vector<orm::Model*> n = nuevos();
    for (auto it = n.rbegin(); it != n.rend(); ++it) (*it)->delete_();
  }

 private:
  const orm::ClassInfo* cls_;
  // Used for membership tests only; the stored pointers are not followed.
  std::unordered_set<orm::Model*> antes_;
};

// The text of a cell or a member's value, byte texts read as cp1252.
std::optional<std::string> comoTexto(const Value& v) {
  // Numbers, nulls and records give nullopt rather than a printed form, which lets callers tell
  // "no text" from an empty text.
  if (v.isText()) return v.text();
  if (v.isBytes()) return core::hostText(v);
  return std::nullopt;
}

// --- loading ---

// The four library classes whose records take the registry's ids, by their very class: a class
// derived from one of them is another class.
bool esClaseBibliotecaConIdPropio(const orm::ClassInfo& cls) {
  return &cls == &orm::info<model::Material>() || &cls == &orm::info<model::Compone>() ||
         &cls == &orm::info<model::CerramientoBD>() || &cls == &orm::info<model::GrupoMaterial>();
}

// Only fields, links and plain attributes count as data. A name that resolves to another kind of
// member is treated like an unknown one, both when loading a record and when choosing the member
// to search for a word.
bool declara(const orm::ClassInfo& cls, std::string_view nombre) {
  const orm::Resolved* r = cls.resolve(nombre);
  if (!r) return false;
  const orm::Member::Kind k = r->member->kind;
  return k == orm::Member::Kind::Field || k == orm::Member::Kind::Link || k == orm::Member::Kind::Attribute;
}

// Takes the index from 0 and names the record from 1: index 0 reads "El registro 1 de la lista".
std::string delRegistro(std::size_t i) { return "El registro " + std::to_string(i + 1) + " de la lista"; }

// An image path cut to its file name as the host's paths split it; a name that still climbs or
// stands for a folder is refused.
Value nombreDeImagen(const Value& v, std::size_t i) {
  // A null image is refused here too, since it is neither text nor bytes.
  if (!v.isText() && !v.isBytes())
    throw core::UserDataError(delRegistro(i) + " tiene una imagen que no es un texto: «" + core::hostText(v) + "»");
  const std::string& ruta = v.isText() ? v.text() : v.bytesData();
  std::string nombre = core::winpath::split(ruta).second;
  // A drive prefix without a separator ("C:a.bmp") stays with the name in some splits.
  if (nombre.size() >= 2 && nombre[1] == ':' &&
      ((nombre[0] >= 'A' && nombre[0] <= 'Z') || (nombre[0] >= 'a' && nombre[0] <= 'z')))
    nombre.erase(0, 2);
  // Runs on what is left after the split and the prefix cut: "C:a.bmp" has become "a.bmp" and
  // passes, while "fotos/.." has become ".." and is refused. An empty name passes.
  if (nombre == "." || nombre == ".." || nombre.find_first_of("/\\:") != std::string::npos ||
      nombre.find('\0') != std::string::npos)
    throw core::UserDataError(delRegistro(i) + " tiene una imagen «" + core::hostText(v) +
                              "» que no es un nombre de archivo");
  // The result keeps the kind of the input, so a byte text stays a byte text and its encoding is
  // not touched.
  return v.isText() ? Value(nombre) : Value::bytes(nombre);
}

// One record made ready: the named values of its construction and the entries its "fields" take.
struct Preparado {
  orm::Kwargs kw;
  // Written into the caller's record only once the load has succeeded. A name may appear more than
  // once; entries are applied in order, so the last one stands.
  std::vector<std::pair<std::string, Value>> escritos;
};

// Replaces the value when the name is already present, so a name appears at most once among the
// construction values and later sources win over earlier ones.
void poner(orm::Kwargs& kw, const std::string& nombre, Value v) {
  for (auto& [n, valor] : kw)
    if (n == nombre) {
      valor = std::move(v);
      return;
    }
  kw.emplace_back(nombre, std::move(v));
}

// The sources are applied in order of rising priority: the record's "fields", then its "pk", then
// `kwargs`. With "pk" 3 and an id of 7 in `kwargs`, the record is built with 7, and 7 is also what
// goes back into its "fields". Nothing outside the result and `ignorados` changes, so a throw here
// leaves the registry and the file alone.
Preparado preparar(const orm::ClassInfo& cls, const Value& registro, std::size_t i, const orm::Kwargs& kwargs,
                   bool idPropio, std::vector<std::string>& ignorados) {
  if (!registro.isDict()) throw core::UserDataError(delRegistro(i) + " no es un diccionario");
  const core::Dict& d = registro.dict();
  const Value* campos = d.find(Value("fields"));
  if (!campos || !campos->isDict()) throw core::UserDataError(delRegistro(i) + " no tiene el diccionario «fields»");
  Preparado p;
  for (const auto& [k, v] : campos->dict()) {
    if (!k.isText()) throw core::UserDataError(delRegistro(i) + " tiene un campo cuyo nombre no es un texto");
    // An "id" among the fields is set aside even though classes have ids: the key may come only
    // from "pk", from `kwargs` or from the registry.
    if (k.text() == "id" || !declara(cls, k.text())) {
      ignorados.push_back(delRegistro(i) + " tiene el campo «" + k.text() + "», que la clase " + cls.name() +
                          " no tiene; no se carga");
      continue;
    }
    poner(p.kw, k.text(), v);
  }
  // Classes that take the registry's next id do not need a "pk", and one that is present is not
  // read.
  if (!idPropio) {
    const Value* pk = d.find(Value("pk"));
    if (!pk) throw core::UserDataError(delRegistro(i) + " no tiene clave («pk»)");
    poner(p.kw, "id", *pk);
    p.escritos.emplace_back("id", *pk);
  }
  for (const auto& [k, v] : kwargs) {
    poner(p.kw, k, v);
    p.escritos.emplace_back(k, v);
  }
  // Comes after `kwargs` has been merged, so an image from either source is cut. The cut name is
  // appended to `escritos` last and thus replaces the full path that `kwargs` may have put there.
  for (auto& [k, v] : p.kw)
    if (k == model::RegistroBiblioteca::imagen.name()) {
      v = nombreDeImagen(v, i);
      p.escritos.emplace_back(k, v);
    }
  // An id must be a positive whole number (a key the server gives, or one of `kwargs`).
  if (const Value* id = orm::findKwarg(p.kw, "id")) {
    // The duplicate check in `cargarElementosBD` calls `asInt` on this value without testing it
    // again, so it relies on this check.
    if (!id->isInt() || id->asInt() <= 0)
      throw core::UserDataError(delRegistro(i) + " tiene la clave «" + core::hostText(*id) +
                                "», que no es un número entero positivo");
  }
  return p;
}

std::vector<std::pair<std::string, std::string>> columnasBiblioteca(const orm::ClassInfo& cls,
                                                                    const model::bbdd::Tabla& tabla) {
  std::vector<std::pair<std::string, std::string>> columnas;
  for (const model::bbdd::Columna& c : tabla.columnas) {
    const orm::Resolved* r = cls.resolve(c.miembro->name());
    // Only the class's own numeric fields become REAL. A column filled from a linked parent's
    // member (`delPadre`) is TEXT, whatever the kind of the link.
    const bool numero =
        r && r->member->kind == orm::Member::Kind::Field && !c.delPadre &&
        (r->member->field->kind() == orm::FieldKind::Float || r->member->field->kind() == orm::FieldKind::Integer);
    columnas.emplace_back(std::string(c.columna), numero ? "REAL" : "TEXT");
  }
  return columnas;
}

}  // namespace

// Works in four stages whose order matters: check all records, check the keys against each other
// and the registry, build and store inside one transaction, and only then write back into the
// caller's records. A failure in the first two stages has nothing to undo.
ResultadoCarga cargarElementosBD(const orm::ClassInfo& cls, const Value& lista, const orm::Kwargs& kwargs) {
  if (!lista.isList() && !lista.isTuple()) throw core::UserDataError("La lista de registros no es una lista");
  const core::List& registros = lista.items();
  const bool idPropio = esClaseBibliotecaConIdPropio(cls);
  const std::filesystem::path ruta = rutaDeClase(cls);
  exigirArchivo(ruta);

  // Every record is checked before anything is built or written.
  ResultadoCarga resultado;
  std::vector<Preparado> preparados;
  preparados.reserve(registros.size());
  // `preparados[i]` belongs to `registros[i]`; the key errors and the final write-back both depend
  // on the two lists keeping the same positions.
  for (std::size_t i = 0; i < registros.size(); ++i)
    preparados.push_back(preparar(cls, registros[i], i, kwargs, idPropio, resultado.ignorados));
  {
    // Starts with the registry's ids and adds each key as it goes, so one test finds both kinds of
    // clash. With ids 1 and 2 in the registry and keys 3, 4, 3 in the list, the third insertion
    // fails and the error names record 3.
    std::set<std::int64_t> usadas;
    for (orm::Model* r : cls.objects().all()->snapshot()) usadas.insert(r->id());
    for (std::size_t i = 0; i < preparados.size(); ++i) {
      const Value* clave = orm::findKwarg(preparados[i].kw, "id");
      // No id at this point means the registry will give one when the record is built.
      if (!clave) continue;
      const std::int64_t id = clave->asInt();
      if (!usadas.insert(id).second)
        throw core::UserDataError(delRegistro(i) + " tiene la clave «" + std::to_string(id) +
                                  "», que ya tiene otro registro de la clase " + cls.name());
    }
  }

  const MarcaRegistro marca(cls);
  // A load of Material also watches the group registry, so groups that appear while the materials
  // are built are taken back with them.
  const std::optional<MarcaRegistro> marcaGrupos = &cls == &orm::info<model::Material>()
                                                       ? std::optional<MarcaRegistro>(orm::info<model::GrupoMaterial>())
                                                       : std::nullopt;
  try {
    // The immediate transaction takes the write lock before anything is built, so a database
    // locked by another writer fails here, not halfway through. The session lives inside the try
    // block: on an exception it is destroyed before the handler undoes the registries.
    orm::SqliteSession sesion(cls, orm::SqliteSession::Transaction::Immediate);
    if (!orm::existeTablaSqlite(cls)) {
      // Library classes get the column names and types of the host table; other classes get the
      // layout the ORM derives by itself.
      if (const model::bbdd::Tabla* tabla = tablaDe(cls))
        orm::crearTablaSqlite(cls, columnasBiblioteca(cls, *tabla));
      else
        orm::crearTablaSqlite(cls);
    }
    for (Preparado& p : preparados) {
      cls.construct(p.kw);
      ++resultado.construidos;
    }
    // The construction above only adds records to the registry; this step puts them in the table,
    // so it has to follow the loop and precede the commit.
    orm::rellenarTablaSqlite(cls);
    sesion.commit();
  } catch (...) {
    // Also reached when filling the table or committing fails, at which point all the new records
    // are already in the registry.
    marca.deshacer();
    if (marcaGrupos) marcaGrupos->deshacer();
    throw;
  }
  for (std::size_t i = 0; i < registros.size(); ++i) {
    // The lookup needs no null test because `preparar` has already refused records without a
    // "fields" dictionary. This loop runs after the commit so that a failed load leaves the
    // caller's records unchanged.
    core::Dict& campos = registros[i].dict().find(Value("fields"))->dict();
    for (auto& [k, v] : preparados[i].escritos) campos.set(Value(k), v);
  }
  return resultado;
}

// --- the library server ---

core::Value descargaDatosDelServidor(std::string_view server, std::string_view fabricante, std::string_view funcionURL,
                                     const http::Opciones& opciones) {
  std::string direccionUrl(server);
  // The segment is skipped when empty, which avoids a double slash in the address.
  if (!fabricante.empty()) direccionUrl += "/" + http::segmento(fabricante);
  direccionUrl += "/" + http::segmento(funcionURL);
  // Kept outside the try block so that a failed request reaches the caller; only a body that
  // cannot be parsed turns into an empty list.
  const std::string cuerpo = http::get(direccionUrl, opciones);
  try {
    return core::parseJson(cuerpo);
  } catch (const core::Error&) {
    return Value::makeList();
  } catch (const std::exception&) {
    return Value::makeList();
  }
}

bool OnComprobarVersionBDActual(std::string_view server, std::string_view url, std::string_view fabricante,
                                std::string_view versionActual, const http::Opciones& opciones) {
  // Here `fabricante` always takes its place in the path, even when empty, unlike in
  // `descargaDatosDelServidor`.
  const std::string direccionUrl = std::string(server) + "/" + http::segmento(url) + "/" + http::segmento(fabricante) +
                                   "/" + http::segmento(versionActual);
  try {
    // The comparison is exact: "true", or "True" followed by a line end, counts as not current.
    return http::get(direccionUrl, opciones) == "True";
  } catch (const core::Error& e) {
    catalog::registro().warn(
        "No se ha podido comprobar si la versión de la base de datos de la biblioteca es la "
        "actual: {}",
        e.what());
    // A caller cannot tell this from a real "True"; the warning in the log is the only trace of
    // the failed check.
    return true;
  }
}

// --- the local store ---

namespace {

// Both the writer and the reader get their path here, so they accept the same names. The explicit
// length 3 keeps the zero character in the search set; without it the literal would end before
// that character.
std::filesystem::path archivoAlmacen(const std::filesystem::path& directorioComplemento, std::string_view nombreJson) {
  if (nombreJson.empty() || nombreJson == "." || nombreJson == ".." ||
      nombreJson.find_first_of(std::string_view("/\\\0", 3)) != std::string_view::npos)
    throw core::UserDataError("El nombre «" + std::string(nombreJson) +
                              "» no sirve para un archivo del almacén: debe ser un nombre de archivo sin carpetas");
  return directorioComplemento / "bd" / std::string(nombreJson);
}

}  // namespace

void guardaInformacionJsonDB(const std::filesystem::path& directorioComplemento, std::string_view nombreJson,
                             const Value& datosJson) {
  const std::filesystem::path archivo = archivoAlmacen(directorioComplemento, nombreJson);
  // Serialised first: a value the format cannot hold writes nothing.
  const std::string texto = core::pickle::dump(datosJson);
  const std::filesystem::path carpeta = archivo.parent_path();
  std::error_code ec;
  // The link itself is examined, not its target, so a symbolic link at this path counts as present
  // even when it leads nowhere, and no folder is created over it.
  if (!std::filesystem::exists(std::filesystem::symlink_status(carpeta, ec))) {
    std::filesystem::create_directories(carpeta, ec);
    if (ec)
      throw core::IoError("No se puede crear la carpeta del almacén «" + core::escapeInvalidUtf8(carpeta.string()) +
                          "»: " + core::motivoSistema(ec));
  }
  core::escribeArchivoSeguro(archivo, texto);
}

Value extraeInformacionJsonDB(const std::filesystem::path& directorioComplemento, std::string_view nombreJson) {
  const std::filesystem::path archivo = archivoAlmacen(directorioComplemento, nombreJson);
  // Binary mode hands the bytes to the reader as stored, with no line-end conversion by the
  // platform.
  std::ifstream in(archivo, std::ios::binary);
  if (!in) throw core::IoError("No se puede abrir el archivo del almacén " + core::escapeInvalidUtf8(archivo.string()));
  const std::string texto((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad())
    throw core::IoError("No se puede leer el archivo del almacén " + core::escapeInvalidUtf8(archivo.string()));
  std::size_t pos = 0;
  try {
    return core::pickle::load(texto, pos, {});
  } catch (const core::pickle::ReadError& e) {
    // Turns the format's own error into one that names the file, which the reader cannot do
    // because it sees only the text.
    throw core::FileError(std::string("El archivo del almacén no guarda un valor legible: ") + e.what(),
                          archivo.string());
  }
}

// --- pruning ---

namespace {

// A library class pointed at the file for the call: its former path comes back when the call ends.
class RutaDuranteLaLlamada {
 public:
  // The former path is saved in the initialiser list, before the body assigns the new one.
  RutaDuranteLaLlamada(const orm::ClassInfo& cls, const std::filesystem::path& ruta)
      : cls_(&cls), anterior_(cls.setting(orm::setting::rutaBaseDatos)) {
    cls.assignSetting(orm::setting::rutaBaseDatos, Value(ruta.string()));
  }
  // Runs on exceptions as well. When two of these guard the same class, they are destroyed in
  // reverse order, so the first one puts back the original path last.
  ~RutaDuranteLaLlamada() { cls_->assignSetting(orm::setting::rutaBaseDatos, anterior_); }
  // Not copyable, because each copy would restore the setting at its own end, possibly while the
  // call still needs the temporary path.
  RutaDuranteLaLlamada(const RutaDuranteLaLlamada&) = delete;
  RutaDuranteLaLlamada& operator=(const RutaDuranteLaLlamada&) = delete;

 private:
  const orm::ClassInfo* cls_;
  Value anterior_;
};

// Fills an empty registry from the class's table; a failed read leaves the registries as they were.
void prepararClase(const orm::ClassInfo& cls) {
  // A registry that already holds records is used as it stands and not read again, so it may
  // differ from the file; `podar` therefore compares values before it deletes a row.
  if (!cls.objects().all()->empty()) return;
  const MarcaRegistro marca(cls);
  // Loading a class that names its group by text can touch the group registry too, so that one is
  // marked as well.
  const std::optional<MarcaRegistro> marcaGrupos = tablaBiblioteca(cls).grupoPorNombre
                                                       ? std::optional<MarcaRegistro>(orm::info<model::GrupoMaterial>())
                                                       : std::nullopt;
  try {
    model::bbdd::cargar(cls, tablaBiblioteca(cls));
  } catch (...) {
    marca.deshacer();
    if (marcaGrupos) marcaGrupos->deshacer();
    throw;
  }
}

// Zero counts as empty, like null and an empty text. Values of other kinds, such as records or
// lists, count as data.
bool vacio(const Value& v) {
  if (v.isNull()) return true;
  if (v.isText()) return v.text().empty();
  if (v.isBytes()) return v.bytesData().empty();
  if (v.isNumber()) return v.asReal() == 0.0;
  return false;
}

// A stored cell and a record's value are the same datum: both none, both numbers of one value, or
// both texts of the same characters (byte texts read as cp1252).
bool mismoDato(const Value& celda, const Value& valor) {
  // A null matches only another null, so a null cell and an empty text are different data here,
  // although `vacio` treats both as empty.
  if (celda.isNull() || valor.isNull()) return celda.isNull() && valor.isNull();
  // Numbers are compared as reals: a stored 1.0 equals a value of 1. A number against the text "1"
  // falls through to the text comparison and does not match.
  if (celda.isNumber() && valor.isNumber()) return celda.asReal() == valor.asReal();
  const std::optional<std::string> a = comoTexto(celda), b = comoTexto(valor);
  return a && b && *a == *b;
}

std::string nombreDeEntrada(const orm::Model& r) {
  return comoTexto(r.value(model::RegistroBiblioteca::nombre)).value_or("");
}

// Deletes the rows of the chosen entries and takes the entries out of the registry: the rows whose
// every column of the class's host table equals the entry's value, all in one transaction. Every
// entry's condition is checked before the file is opened for writing.
ResultadoPoda podar(const std::filesystem::path& ruta, const orm::ClassInfo& cls,
                    const std::vector<orm::Model*>& elegidos) {
  const model::bbdd::Tabla& tabla = tablaBiblioteca(cls);
  std::vector<orm::Kwargs> condiciones;
  for (orm::Model* r : elegidos) {
    // The cast relies on `tablaBiblioteca` having accepted the class as a library class.
    orm::Kwargs c = model::bbdd::columnas(*static_cast<model::RegistroBiblioteca*>(r), tabla);
    // An entry with nothing but nulls, zeros and empty texts would match any equally blank row, so
    // it stops the whole pruning.
    if (std::all_of(c.begin(), c.end(), [](const auto& par) { return vacio(par.second); }))
      throw core::UserDataError("La entrada «" + nombreDeEntrada(*r) + "» de la clase " + cls.name() +
                                " no tiene ningún dato con el que encontrar su fila; no se elimina nada");
    condiciones.push_back(std::move(c));
  }
  ResultadoPoda resultado;
  // With nothing chosen the file is not opened at all, and the result is empty.
  if (elegidos.empty()) return resultado;

  const std::string nombreTabla = orm::nombreTablaSqlite(cls);
  // The rowid comes first and the host columns follow in the order of `tabla.columnas`; the
  // comparison below pairs them with each entry's values by position.
  std::string select = "SELECT rowid";
  for (const model::bbdd::Columna& c : tabla.columnas) select += ", " + orm::sql::identificador(c.columna);
  select += " FROM " + orm::sql::identificador(nombreTabla);
  try {
    // Opened without the create flag, so a file that has vanished since the check is an error and
    // not a new database. The 5000 is the time in milliseconds to wait for a lock.
    SQLite::Database db(ruta.string(), SQLite::OPEN_READWRITE, 5000);
    SQLite::Transaction tx(db, SQLite::TransactionBehavior::IMMEDIATE);
    // All rows are read into memory before any deletion, and the inner block closes the reading
    // statements first.
    std::vector<std::pair<std::int64_t, std::vector<Value>>> filas;
    {
      // A registry filled before the call may outlive its table.
      SQLite::Statement existe(db, std::string(orm::sql::kExisteTabla));
      existe.bind(1, nombreTabla);
      if (!existe.executeStep())
        throw core::FileError("No existe la tabla en la base de datos",
                              "tabla " + nombreTabla + " de " + ruta.string());
      SQLite::Statement st(db, select);
      while (st.executeStep()) {
        std::vector<Value> valores;
        // Starts at 1 because column 0 is the rowid: column 1 becomes `valores[0]` and is compared
        // with `c[0]`.
        for (int i = 1; i < st.getColumnCount(); ++i) valores.push_back(orm::valorCelda(st.getColumn(i)));
        filas.emplace_back(st.getColumn(0).getInt64(), std::move(valores));
      }
    }
    // A set, so a row matched by several entries is deleted and counted once. Two identical
    // entries and three identical rows give two names in `eliminados` but 3 in `filas`.
    std::set<std::int64_t> borrar;
    for (const orm::Kwargs& c : condiciones)
      for (const auto& [rowid, valores] : filas) {
        bool igual = true;
        for (std::size_t i = 0; i < c.size() && igual; ++i) igual = mismoDato(valores[i], c[i].second);
        if (igual) borrar.insert(rowid);
      }
    SQLite::Statement del(db, "DELETE FROM " + orm::sql::identificador(nombreTabla) + " WHERE rowid = ?");
    for (std::int64_t rowid : borrar) {
      del.bind(1, static_cast<std::int64_t>(rowid));
      del.exec();
      // A statement that has run must be reset before its parameter can be bound to the next
      // rowid.
      del.reset();
    }
    // The commit comes before the registry is touched: if any database step throws, the
    // transaction is rolled back and the entries are still in the registry.
    tx.commit();
    resultado.filas = borrar.size();
  } catch (const SQLite::Exception& e) {
    throw core::IoError("No se han podido eliminar las filas de la tabla " + nombreTabla + " de " + ruta.string() +
                        ": " + e.what());
  }
  for (orm::Model* r : elegidos) {
    // The name is read before `delete_`, while the entry is still in the registry.
    resultado.eliminados.push_back(nombreDeEntrada(*r));
    r->delete_();
  }
  return resultado;
}

}  // namespace

ResultadoPoda eliminarTodosElementosDeGrupo(const std::filesystem::path& ruta, std::string_view nombreGrupoAEliminar,
                                            const orm::ClassInfo& clasePadre, const orm::ClassInfo& claseHija) {
  if (nombreGrupoAEliminar.empty())
    throw core::UserDataError("No se ha indicado el grupo de la biblioteca cuyas entradas se eliminan");
  const model::bbdd::Tabla& tablaHija = tablaBiblioteca(claseHija);
  // Called only for its exception: a parent class without a host table is refused before the file
  // is looked at.
  tablaBiblioteca(clasePadre);
  if (!tablaHija.grupoPorNombre)
    throw core::InternalError("class " + claseHija.name() + " has no group column in its host table");
  // `grupoPorNombre` is the index of the column that stores the group by name. In it, `miembro` is
  // the child's link to its group, and `delPadre` is the group's member whose text the column
  // holds.
  const orm::Handle& enlace = *tablaHija.columnas[*tablaHija.grupoPorNombre].miembro;
  const orm::Handle& nombreGrupo = *tablaHija.columnas[*tablaHija.grupoPorNombre].delPadre;
  exigirArchivo(ruta);

  // Both classes are pointed at `ruta` before either registry is filled, since `prepararClase`
  // reads from the class's own path.
  const RutaDuranteLaLlamada rutaPadre(clasePadre, ruta);
  const RutaDuranteLaLlamada rutaHija(claseHija, ruta);
  prepararClase(clasePadre);
  orm::Model* grupo = nullptr;
  for (orm::Model* g : clasePadre.objects().all()->snapshot()) {
    const std::optional<std::string> n = comoTexto(g->value(nombreGrupo));
    if (!n || *n != nombreGrupoAEliminar) continue;
    // The walk goes on after the first match so that a second group of the same name is found;
    // choosing one of them would prune entries of an uncertain group.
    if (grupo)
      throw core::FileError("Se han encontrado múltiples objetos",
                            "grupo «" + std::string(nombreGrupoAEliminar) + "» de la biblioteca");
    grupo = g;
  }
  if (!grupo)
    throw core::UserDataError("La biblioteca no tiene el grupo «" + std::string(nombreGrupoAEliminar) +
                              "»; no se elimina nada");
  // Entries are loaded only once the group is known to exist, after the group registry they link
  // to has been filled.
  prepararClase(claseHija);
  std::vector<orm::Model*> elegidos;
  // Compares the linked record itself with the group found, not its name; entries without a linked
  // record are passed over.
  for (orm::Model* r : claseHija.objects().all()->snapshot())
    if (r->value(enlace).isRecord() && r->value(enlace).record() == grupo) elegidos.push_back(r);
  return podar(ruta, claseHija, elegidos);
}

ResultadoPoda eliminarTodosElementosConPalabra(const std::filesystem::path& ruta, std::string_view palabra,
                                               const orm::ClassInfo& clasePadre, std::string_view atributo) {
  if (palabra.empty()) throw core::UserDataError("No se ha indicado la palabra de las entradas que se eliminan");
  tablaBiblioteca(clasePadre);
  // Checked before the file is opened, so a mistyped member name stops here instead of simply
  // matching nothing.
  if (!declara(clasePadre, atributo))
    throw core::UserDataError("La clase " + clasePadre.name() + " no tiene el dato «" + std::string(atributo) +
                              "»; no se elimina nada");
  exigirArchivo(ruta);

  const RutaDuranteLaLlamada rutaClase(clasePadre, ruta);
  prepararClase(clasePadre);
  std::vector<orm::Model*> elegidos;
  for (orm::Model* r : clasePadre.objects().all()->snapshot()) {
    const Value v = r->value(atributo);
    if (v.isNull()) continue;
    const std::optional<std::string> texto = comoTexto(v);
    // One value of another kind stops the call even if earlier entries already matched; they were
    // only collected, and nothing is deleted before `podar`.
    if (!texto)
      throw core::UserDataError("El dato «" + std::string(atributo) + "» de la entrada «" + nombreDeEntrada(*r) +
                                "» no es un texto, sino " + core::toRepr(v) + "; no se elimina nada");
    if (texto->find(palabra) != std::string::npos) elegidos.push_back(r);
  }
  return podar(ruta, clasePadre, elegidos);
}

}  // namespace hostlib::hostdbutils
