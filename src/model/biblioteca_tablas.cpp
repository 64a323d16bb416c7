// The construction-library records in the host's library tables: column maps, loaders, the
// construction from one row, the name-keyed create-or-update and the host material row.
#include <cmath>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/encoding.hpp"
#include "core/errors.hpp"
#include "core/numtext.hpp"
#include "model/biblioteca.hpp"
#include "orm/sqlite.hpp"

namespace model {

using orm::ClassInfo;

namespace {

// One column of a host table and the field that feeds it.
struct Columna {
  const char* columna;
  const char* campo;
};

// A library class's host table: its columns in the table's order (the loader reads them by
// position), the columns that find a row by name, and how many leading columns the loader reads.
struct Tabla {
  const char* clase;
  std::vector<Columna> columnas;
  std::vector<const char*> clave;  // empty: the framework's create-or-update
  std::size_t leidas = 0;          // 0: the class has no loader
};

// The row key of a layer row includes its order, so a wall with one material in two layers keeps
// both rows.
const std::vector<Tabla>& tablas() {
  static const std::vector<Tabla> t = {
      {"GrupoMaterial", {{"NAME", "nombre"}, {"IMAGE", "imagen"}, {"TYPE", "tipo"}}, {"NAME"}, 3},
      {"GrupoVidrio", {{"NAME", "NAME"}, {"TYPE", "TYPE"}}, {"NAME"}, 0},
      {"GrupoMarco", {{"NAME", "NAME"}, {"TYPE", "TYPE"}}, {"NAME"}, 0},
      {"Vidrio",
       {{"NAME", "NAME"}, {"GRUPO", "GRUPO"}, {"FACTORSOLAR", "FACTORSOLAR"}, {"UVIDRIO", "UVIDRIO"}, {"TYPE", "TYPE"}},
       {"NAME"},
       5},
      {"Marco",
       {{"NAME", "NAME"}, {"GRUPO", "GRUPO"}, {"ABSORTIVIDAD", "ABSORTIVIDAD"}, {"UMARCO", "UMARCO"}, {"TYPE", "TYPE"}},
       {},
       5},
      {"CerramientoBD", {{"NAME", "nombre"}, {"TRANS_TERMICA", "transmitanciaTermica"}, {"PESOM2", "peso"}}, {}, 3},
      {"Compone",
       {{"NAME_CERR", "name_cerr"}, {"NAME_MAT", "name_mat"}, {"ORDEN", "orden"}, {"THICKNESS", "espesor"}},
       {"NAME_CERR", "NAME_MAT", "ORDEN"},
       4},
      {"ProductoFendrel",
       {{"NAME", "NAME"},
        {"DESCRIPCION", "DESCRIPCION"},
        {"DENSIDAD", "DENSIDAD"},
        {"CONDUCTIVIDAD", "CONDUCTIVIDAD"},
        {"ESPESOR", "ESPESOR"},
        {"TYPE", "TYPE"}},
       {"NAME"},
       0},
      // The loader reads the first seven columns; TYPE is not read (a loaded material keeps "C")
      // and GRUPO names the group (kGrupoMaterial).
      {"Material",
       {{"NAME", "nombre"},
        {"THICKNESS", "espesor"},
        {"CONDUCTIVITY", "conductividad"},
        {"DENSITY", "densidad"},
        {"SPECIFIC_HEAT", "calorEspecifico"},
        {"VAPOUR_DF", "factorDifusionVaporAgua"},
        {"IMAGE", "imagen"},
        {"TYPE", "tipo"},
        {"GRUPO", "grupo"}},
       {"NAME"},
       7},
  };
  return t;
}

constexpr std::size_t kGrupoMaterial = 8;

const Tabla& tablaDe(const ClassInfo& cls) {
  for (const Tabla& t : tablas())
    if (cls.name() == t.clase) return t;
  throw core::InternalError("class " + cls.name() + " has no host library table");
}

// --- material groups by name ---

// Group names compare as texts: a name read from a table (cp1252 bytes) finds the group whose name
// was typed, and the other way round.
std::string claveNombre(const Value& nombre) {
  if (nombre.isText()) return "t" + nombre.text();
  if (nombre.isBytes()) return "t" + core::decodeCp1252(nombre.bytesData(), core::OnError::Ignore);
  if (nombre.isNull()) return "n";
  return "o" + core::toText(nombre);
}

[[noreturn]] void variosGrupos() { throw core::InternalError("Se han encontrado múltiples objetos"); }

Model* buscarGrupo(const Value& nombre) {
  const std::string clave = claveNombre(nombre);
  Model* found = nullptr;
  for (Model* g : *orm::objects<GrupoMaterial>().all()) {
    if (claveNombre(g->get("nombre")) != clave) continue;
    if (found) variosGrupos();
    found = g;
  }
  return found;
}

// The groups of the registry by name, kept while a table of materials is loaded, with the groups
// the load makes.
class IndiceGrupos {
 public:
  IndiceGrupos() {
    for (Model* g : *orm::objects<GrupoMaterial>().all()) porNombre_[claveNombre(g->get("nombre"))].push_back(g);
  }
  Model* buscarOCrear(const Value& nombre) {
    std::vector<Model*>& grupos = porNombre_[claveNombre(nombre)];
    if (grupos.size() > 1) variosGrupos();
    if (grupos.size() == 1) return grupos.front();
    Model* g = orm::info<GrupoMaterial>().construct();
    g->set("nombre", nombre);
    grupos.push_back(g);
    return g;
  }

 private:
  std::unordered_map<std::string, std::vector<Model*>> porNombre_;
};

// --- values ---

const Value& posicion(const orm::FilaSqlite& fila, std::size_t i, const ClassInfo& cls, std::size_t numero) {
  if (i < fila.size()) return fila[i];
  throw core::FileError("row " + std::to_string(numero) + " of table '" + orm::nombreTablaSqlite(cls) + "' has " +
                            std::to_string(fila.size()) + " columns; the library reads " + std::to_string(i + 1),
                        orm::nombreTablaSqlite(cls));
}

// A name as cp1252 bytes; bytes are taken to be cp1252 already and must read as such.
Value cp1252(const Value& v) {
  if (v.isText()) return Value::bytes(core::encodeCp1252(v.text(), core::OnError::Strict));
  if (v.isBytes()) {
    core::decodeCp1252(v.bytesData(), core::OnError::Strict);
    return v;
  }
  throw core::AttributeError("'" + v.typeName() + "' object has no attribute 'encode'");
}

// A whole number by truncation toward zero, as the host's int() gives it.
std::optional<std::int64_t> truncado(const Value& v) {
  if (v.isNumber()) {
    const double d = v.asReal();
    if (!std::isfinite(d)) return std::nullopt;
    return static_cast<std::int64_t>(std::trunc(d));
  }
  if (v.isText() || v.isBytes()) return core::num::parseInt(v.isText() ? v.text() : v.bytesData());
  return std::nullopt;
}

std::int64_t entero(const Value& v, const char* campo) {
  if (auto n = truncado(v)) return *n;
  throw core::ValueError(std::string(campo) + ": " + core::toRepr(v) + " has no whole-number value");
}

// A library row's number: its text with any decimal comma read as a point.
double numero(const Value& v) {
  if (v.isNumber()) return v.asReal();
  if (v.isText() || v.isBytes()) {
    if (auto d = core::num::parseDecimal(v.isText() ? v.text() : v.bytesData())) return *d;
    throw core::ValueError("could not convert string to float: " + core::toRepr(v));
  }
  throw core::TypeError("float() argument must be a string or a number");
}

bool tieneTodas(const Kwargs& args, std::initializer_list<const char*> claves) {
  for (const char* k : claves)
    if (!orm::findKwarg(args, k)) return false;
  return true;
}

void poner(Kwargs& kw, const char* nombre, Value v) {
  for (auto& [n, value] : kw)
    if (n == nombre) {
      value = std::move(v);
      return;
    }
  kw.emplace_back(nombre, std::move(v));
}

}  // namespace

namespace bbdd {

Kwargs columnas(const Model& r) {
  const Tabla& t = tablaDe(r.cls());
  Kwargs out;
  out.reserve(t.columnas.size());
  for (const Columna& c : t.columnas) {
    if (std::string_view(c.campo) == "grupo") {
      Model* grupo = r.parent("grupo");
      out.emplace_back(c.columna, grupo ? grupo->get("nombre") : Value());
    } else {
      out.emplace_back(c.columna, r.get(c.campo));
    }
  }
  return out;
}

orm::SqlArgs porNombre(const Model& r) {
  const Tabla& t = tablaDe(r.cls());
  Kwargs mapa = columnas(r);
  Kwargs clave;
  for (const char* k : t.clave) clave.emplace_back(k, *orm::findKwarg(mapa, k));
  return orm::SqlArgs{std::move(mapa), std::move(clave), {}};
}

orm::SqlArgs claveMaterial(const Model& m, const orm::SqlArgs& args) {
  if (!args.empty()) return args;
  return orm::SqlArgs{std::nullopt, Kwargs{{"NAME", m.get("nombre")}}, {}};
}

Init conGrupo(Init init) {
  for (auto& [nombre, v] : init.kw) {
    if (nombre != "grupo" || v.isNull() || v.isRecord()) continue;
    Model* g = buscarGrupo(v);
    v = g ? Value(g) : Value();
  }
  return init;
}

void importarDatosBBDD(Model& material, const Value& datos) {
  const core::List& d = datos.items();
  auto at = [&](std::size_t i) -> const Value& {
    if (i < d.size()) return d[i];
    throw core::IndexError("list index out of range");
  };
  material.set("nombre", at(0));
  material.set("espesor", numero(at(1)));
  material.set("conductividad", numero(at(2)));
  // The group column is ISO-8859-15, which agrees with cp1252 on every Spanish letter.
  const Value& g = at(8);
  const Value nombreGrupo = g.isBytes() ? Value(core::decodeLatin9(g.bytesData())) : g;
  material.set("densidad", numero(at(3)));
  material.set("calorEspecifico", numero(at(4)));
  material.set("imagen", at(6));
  Model* grupo = buscarGrupo(nombreGrupo);
  if (!grupo) {
    grupo = orm::info<GrupoMaterial>().construct();
    grupo->set("nombre", nombreGrupo);
  }
  material.set("grupo", Value(grupo));
  const Value& factor = d[5];
  const bool vacio = (factor.isText() && factor.text().empty()) || (factor.isBytes() && factor.bytesData().empty());
  if (d.size() == 9 && !vacio) material.set("factorDifusionVaporAgua", numero(factor));
}

Value exportarAAplicacionTarvo(const Model& material) {
  const std::int64_t factor = truncado(material.get("factorDifusionVaporAgua")).value_or(0);
  Model* grupo = material.parent("grupo");
  if (!grupo) throw core::AttributeError("'NoneType' object has no attribute 'nombre'");
  return Value::makeList({cp1252(material.get("nombre")), material.get("espesor"), material.get("conductividad"),
                          entero(material.get("densidad"), "densidad"),
                          entero(material.get("calorEspecifico"), "calorEspecifico"), material.get("imagen"),
                          Value::bytes("C"), cp1252(grupo->get("nombre")), factor});
}

}  // namespace bbdd

void cargaTablaDesdeBBDD(const ClassInfo& cls) {
  const Tabla& t = tablaDe(cls);
  if (!t.leidas) throw core::InternalError("class " + cls.name() + " has no loader of its host table");
  const Value& ruta = cls.setting("rutaBaseDatos");
  if (ruta.isNull() || (ruta.isText() && ruta.text().empty()) || (ruta.isBytes() && ruta.bytesData().empty()))
    throw core::UserDataError("No se ha indicado la ruta a la base de datos.");
  std::vector<orm::FilaSqlite> filas;
  {
    // The test and the read share one connection; a missing file stays missing.
    orm::SqliteSession session(cls);
    if (!orm::existeTablaSqlite(cls)) throw core::FileError("No existe la tabla en la base de datos");
    filas = orm::leerTablaSqlite(cls);
  }
  const bool esMaterial = cls.name() == "Material";
  std::optional<IndiceGrupos> grupos;
  if (esMaterial) grupos.emplace();
  std::size_t numero = 0;
  for (const orm::FilaSqlite& fila : filas) {
    ++numero;
    Model* r = cls.construct();
    for (std::size_t i = 0; i < t.leidas; ++i) r->set(t.columnas[i].campo, posicion(fila, i, cls, numero));
    if (esMaterial) r->set("grupo", Value(grupos->buscarOCrear(posicion(fila, kGrupoMaterial, cls, numero))));
  }
}

Model* construirDesdeMapa(const ClassInfo& cls, const Kwargs& args, Kwargs kw) {
  if (args.empty()) return cls.construct(std::move(kw));
  const std::string& c = cls.name();
  auto de = [&](const char* k) { return *orm::findKwarg(args, k); };
  if (c == "GrupoMaterial" && tieneTodas(args, {"IMAGE", "NAME", "TYPE"})) {
    poner(kw, "imagen", de("IMAGE"));
    poner(kw, "nombre", de("NAME"));
    poner(kw, "tipo", de("TYPE"));
  } else if (c == "CerramientoBD" && tieneTodas(args, {"NAME", "TRANS_TERMICA", "PESOM2"})) {
    poner(kw, "peso", de("PESOM2"));
    poner(kw, "nombre", cp1252(de("NAME")));
    poner(kw, "transmitanciaTermica", de("TRANS_TERMICA"));
  } else if (c == "Compone" && tieneTodas(args, {"NAME_CERR", "NAME_MAT", "ORDEN", "THICKNESS"})) {
    poner(kw, "name_cerr", cp1252(de("NAME_CERR")));
    poner(kw, "name_mat", cp1252(de("NAME_MAT")));
    poner(kw, "espesor", de("THICKNESS"));
    poner(kw, "orden", de("ORDEN"));
  } else {
    // A partial row, or a material's values: the map's entries are the named values.
    kw = args;
  }
  return cls.construct(std::move(kw));
}

}  // namespace model
