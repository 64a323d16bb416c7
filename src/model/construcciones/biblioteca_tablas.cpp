// The construction-library records in the host's library tables: each class's table (column map,
// row key, loader), the construction from one row, the name-keyed create-or-update and the host
// material rows.
#include <cmath>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/encoding.hpp"
#include "core/errors.hpp"
#include "core/numtext.hpp"
#include "model/construcciones/biblioteca.hpp"
#include "model/proyecto/filas_tarvo.hpp"
#include "model/proyecto/funciones.hpp"
#include "orm/sqlite.hpp"

namespace model::bbdd {

using orm::ClassInfo;

namespace {

// --- the host's library tables ---

constexpr std::string_view kClavePorNombre[] = {"NAME"};
// A layer row's key includes its order, so a wall with one material in two layers keeps both rows.
constexpr std::string_view kClaveCompone[] = {"NAME_CERR", "NAME_MAT", "ORDEN"};

constexpr Columna kColumnasGrupoMaterial[] = {
    {"NAME", &GrupoMaterial::nombre}, {"IMAGE", &GrupoMaterial::imagen}, {"TYPE", &GrupoMaterial::tipo}};
constexpr Columna kColumnasGrupoVidrio[] = {{"NAME", &GrupoVidrio::NAME}, {"TYPE", &GrupoVidrio::TYPE}};
constexpr Columna kColumnasGrupoMarco[] = {{"NAME", &GrupoMarco::NAME}, {"TYPE", &GrupoMarco::TYPE}};
constexpr Columna kColumnasVidrio[] = {{"NAME", &Vidrio::NAME},
                                       {"GRUPO", &Vidrio::GRUPO},
                                       {"FACTORSOLAR", &Vidrio::FACTORSOLAR},
                                       {"UVIDRIO", &Vidrio::UVIDRIO},
                                       {"TYPE", &Vidrio::TYPE}};
constexpr Columna kColumnasMarco[] = {{"NAME", &Marco::NAME},
                                      {"GRUPO", &Marco::GRUPO},
                                      {"ABSORTIVIDAD", &Marco::ABSORTIVIDAD},
                                      {"UMARCO", &Marco::UMARCO},
                                      {"TYPE", &Marco::TYPE}};
constexpr Columna kColumnasCerramientoBD[] = {
    {.columna = "NAME", .miembro = &CerramientoBD::nombre, .nombreEnCp1252 = true},
    {"TRANS_TERMICA", &CerramientoBD::transmitanciaTermica},
    {"PESOM2", &CerramientoBD::peso}};
constexpr Columna kColumnasCompone[] = {
    {.columna = "NAME_CERR", .miembro = &Compone::name_cerr, .nombreEnCp1252 = true},
    {.columna = "NAME_MAT", .miembro = &Compone::name_mat, .nombreEnCp1252 = true},
    {"ORDEN", &Compone::orden},
    {"THICKNESS", &Compone::espesor}};
constexpr Columna kColumnasProductoFendrel[] = {
    {"NAME", &ProductoFendrel::NAME},         {"DESCRIPCION", &ProductoFendrel::DESCRIPCION},
    {"DENSIDAD", &ProductoFendrel::DENSIDAD}, {"CONDUCTIVIDAD", &ProductoFendrel::CONDUCTIVIDAD},
    {"ESPESOR", &ProductoFendrel::ESPESOR},   {"TYPE", &ProductoFendrel::TYPE}};
// The loader reads the first eight columns, TYPE included, so a loaded material's column map is its
// row's and finds it again; GRUPO, the group's name, gives the group.
constexpr Columna kColumnasMaterial[] = {
    {"NAME", &Material::nombre},
    {"THICKNESS", &Material::espesor},
    {"CONDUCTIVITY", &Material::conductividad},
    {"DENSITY", &Material::densidad},
    {"SPECIFIC_HEAT", &Material::calorEspecifico},
    {"VAPOUR_DF", &Material::factorDifusionVaporAgua},
    {"IMAGE", &Material::imagen},
    {"TYPE", &Material::tipo},
    {.columna = "GRUPO", .miembro = &Material::grupo, .delPadre = &GrupoMaterial::nombre}};

}  // namespace

const Tabla kGrupoMaterial{
    .columnas = kColumnasGrupoMaterial, .clave = kClavePorNombre, .leidas = 3, .construyeDesdeFila = true};
const Tabla kGrupoVidrio{.columnas = kColumnasGrupoVidrio, .clave = kClavePorNombre};
const Tabla kGrupoMarco{.columnas = kColumnasGrupoMarco, .clave = kClavePorNombre};
const Tabla kCompone{.columnas = kColumnasCompone, .clave = kClaveCompone, .leidas = 4, .construyeDesdeFila = true};
const Tabla kCerramientoBD{
    .columnas = kColumnasCerramientoBD, .clave = kClavePorNombre, .leidas = 3, .construyeDesdeFila = true};
const Tabla kVidrio{.columnas = kColumnasVidrio, .clave = kClavePorNombre, .leidas = 5};
const Tabla kMarco{.columnas = kColumnasMarco, .clave = kClavePorNombre, .leidas = 5};
const Tabla kProductoFendrel{.columnas = kColumnasProductoFendrel, .clave = kClavePorNombre};
// The group is found by GRUPO, the ninth column.
const Tabla kMaterial{.columnas = kColumnasMaterial, .clave = kClavePorNombre, .leidas = 8, .grupoPorNombre = 8};

namespace {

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

}  // namespace

bool mismoNombre(const Value& a, const Value& b) { return claveNombre(a) == claveNombre(b); }

Model* buscarGrupo(const Value& nombre) {
  const std::string clave = claveNombre(nombre);
  Model* found = nullptr;
  for (Model* g : *orm::objects<GrupoMaterial>().all()) {
    if (claveNombre(g->value(GrupoMaterial::nombre)) != clave) continue;
    if (found) variosGrupos();
    found = g;
  }
  return found;
}

Model* primerGrupo(const Value& nombre) {
  const std::string clave = claveNombre(nombre);
  Model* primero = nullptr;
  for (Model* g : *orm::objects<GrupoMaterial>().all())
    if (claveNombre(g->value(GrupoMaterial::nombre)) == clave && (!primero || g->id() < primero->id())) primero = g;
  return primero;
}

GrupoMaterial* nuevoGrupo(const Value& nombre) {
  GrupoMaterial* g = orm::make<GrupoMaterial>();
  g->set(GrupoMaterial::nombre, nombre);
  return g;
}

namespace {

// The groups of the registry by name, kept while a table of materials is loaded, with the groups
// the load makes.
class IndiceGrupos {
 public:
  IndiceGrupos() {
    for (Model* g : *orm::objects<GrupoMaterial>().all())
      porNombre_[claveNombre(g->value(GrupoMaterial::nombre))].push_back(g);
  }
  Model* buscarOCrear(const Value& nombre) {
    std::vector<Model*>& grupos = delNombre(nombre);
    if (grupos.size() > 1) variosGrupos();
    if (grupos.empty()) grupos.push_back(nuevoGrupo(nombre));
    return grupos.front();
  }

 private:
  // A table names its few groups as stored bytes over thousands of rows: each byte name is decoded
  // once, and its later rows find its groups by the bytes themselves.
  std::vector<Model*>& delNombre(const Value& nombre) {
    if (!nombre.isBytes()) return porNombre_[claveNombre(nombre)];
    auto [it, nuevo] = porBytes_.try_emplace(nombre.bytesData(), nullptr);
    if (nuevo) it->second = &porNombre_[claveNombre(nombre)];
    return *it->second;
  }

  std::unordered_map<std::string, std::vector<Model*>> porNombre_;
  // Into porNombre_, whose entries stay where they are as it grows.
  std::unordered_map<std::string, std::vector<Model*>*> porBytes_;
};

// --- values ---

bool textoVacio(const Value& v) { return (v.isText() && v.text().empty()) || (v.isBytes() && v.bytesData().empty()); }

[[noreturn, gnu::cold]] void faltaColumna(const orm::FilaSqlite& fila, std::size_t i, const ClassInfo& cls,
                                          std::size_t numero) {
  throw core::FileError("La fila " + std::to_string(numero) + " tiene " + std::to_string(fila.size()) +
                            " columnas y la biblioteca lee " + std::to_string(i + 1),
                        "tabla " + orm::nombreTablaSqlite(cls) + " de la biblioteca");
}

// A cell of a table row the loader reads; a row without it is a damaged library.
Value& posicion(orm::FilaSqlite& fila, std::size_t i, const ClassInfo& cls, std::size_t numero) {
  if (i >= fila.size()) faltaColumna(fila, i, cls, numero);
  return fila[i];
}

// A name as the host's cp1252 bytes; bytes are taken to be cp1252 already and must read as such.
Value enCp1252(const Value& v) {
  if (v.isBytes()) {
    core::decodeCp1252(v.bytesData(), core::OnError::Strict);
    return v;
  }
  if (v.isText()) return Value::bytes(core::encodeCp1252(v.text(), core::OnError::Strict));
  throw core::InternalError("a host name must be a text, not " + core::toRepr(v));
}

// A real cut toward zero, as the host's int() cuts it, when a 64-bit integer holds its whole part
// (nan, the infinities and reals beyond the range have none).
std::optional<std::int64_t> parteEntera(double d) {
  constexpr double kDosALa63 = 9223372036854775808.0;  // exact as a double
  if (!(d >= -kDosALa63 && d < kDosALa63)) return std::nullopt;
  return static_cast<std::int64_t>(std::trunc(d));
}

// A whole number by truncation toward zero, as the host's int() gives it.
std::optional<std::int64_t> truncado(const Value& v) {
  if (v.isInt() || v.isBool()) return v.asInt();
  if (v.isReal()) return parteEntera(v.asReal());
  if (v.isText() || v.isBytes()) return core::num::parseInt(v.isText() ? v.text() : v.bytesData());
  return std::nullopt;
}

// --- the host material row of a layer ---

// Checked to have a whole part before the row is written.
Value entero(const Value& v) { return *truncado(v); }
// The vapour diffusion factor is the one value with a fallback.
Value enteroOCero(const Value& v) { return truncado(v).value_or(0); }

// The host's int() takes any finite real, but its row holds 64-bit integers: a real beyond them is
// the user's data.
[[noreturn]] void noCabeEnEntero(const Model& material, const orm::Handle& h, const Value& v) {
  throw core::ValueError("El dato «" + material.label(h) + "» del material «" +
                         core::hostText(material.value(Material::nombre)) + "» vale " + core::toRepr(v) +
                         " y no cabe en un número entero");
}

constexpr filas::Conversion kCp1252{nullptr, &enCp1252};
constexpr filas::Conversion kEntero{nullptr, &entero};
constexpr filas::Conversion kEnteroOCero{nullptr, &enteroOCero};

// Position 6, the type, is always "C" (the material's own `tipo` is not written) and position 7 is
// the group's name.
constexpr filas::Columna kFilaTarvo[] = {
    {0, &Material::nombre, kCp1252},
    {kEspesorFilaTarvo, &Material::espesor},
    {2, &Material::conductividad},
    {3, &Material::densidad, kEntero},
    {4, &Material::calorEspecifico, kEntero},
    {5, &Material::imagen},
    {8, &Material::factorDifusionVaporAgua, kEnteroOCero},
};
constexpr std::size_t kLongitudFilaTarvo = 9;
constexpr std::size_t kTipoFilaTarvo = 6;
constexpr std::size_t kGrupoFilaTarvo = 7;

// --- the library row of a material: texts, numbers with a decimal comma or point ---

constexpr std::string_view kTipoFilaBiblioteca = "material de la biblioteca";

Value decimal(const Value& celda) {
  if (celda.isNumber()) return celda.asReal();
  if (celda.isText() || celda.isBytes())
    if (auto d = core::num::parseDecimal(celda.isText() ? celda.text() : celda.bytesData())) return *d;
  throw core::ValueError("«" + core::hostText(celda) + "» no es un número");
}
constexpr filas::Conversion kDecimal{&decimal, nullptr};

// In the order the row is read: the group's name (position 8) is taken after the first three
// columns, and the factor last, from a full row only.
constexpr filas::Columna kFilaBiblioteca[] = {
    {0, &Material::nombre},
    {1, &Material::espesor, kDecimal},
    {2, &Material::conductividad, kDecimal},
    {3, &Material::densidad, kDecimal},
    {4, &Material::calorEspecifico, kDecimal},
    {6, &Material::imagen},
    {5, &Material::factorDifusionVaporAgua, kDecimal},
};
constexpr std::size_t kGrupoFilaBiblioteca = 8;
constexpr std::size_t kFactorFilaBiblioteca = 5;
constexpr std::size_t kLongitudFilaBiblioteca = 9;

const core::List& celdasBiblioteca(const Value& fila) {
  if (!fila.isList() && !fila.isTuple())
    throw core::FileError("La fila de " + std::string(kTipoFilaBiblioteca) + " no es una lista");
  return fila.items();
}

// A row without the position a member needs is a damaged library.
void exigirPosicion(const Model& material, const core::List& fila, std::size_t posicion, const orm::Handle& miembro) {
  if (posicion < fila.size()) return;
  throw core::FileError("La fila de " + std::string(kTipoFilaBiblioteca) + " tiene " + std::to_string(fila.size()) +
                        " posiciones y le falta la " + std::to_string(posicion) + " («" + material.label(miembro) +
                        "»)");
}

// Reads column by column, so that each column read keeps its effect when a later one fails, and a
// text that is no number is named by its member.
void leerFilaBiblioteca(Model& material, const Value& fila, std::span<const filas::Columna> tabla) {
  const core::List& celdas = celdasBiblioteca(fila);
  for (const filas::Columna& c : tabla) {
    exigirPosicion(material, celdas, c.posicion, *c.miembro);
    try {
      filas::leer(material, fila, {&c, 1}, kTipoFilaBiblioteca);
    } catch (const core::ValueError&) {
      throw core::ValueError("El dato «" + material.label(*c.miembro) + "» de la fila de " +
                             std::string(kTipoFilaBiblioteca) + " debe ser un número y es «" +
                             core::hostText(celdas[c.posicion]) + "»");
    }
  }
}

// --- construction from one row ---

Value valorDeColumna(const Model& r, const Columna& c) {
  Value v = r.value(*c.miembro);
  if (!c.delPadre || v.isNull()) return v;
  return v.recordAs<Model>()->value(*c.delPadre);
}

bool tieneTodas(const Kwargs& fila, const Tabla& tabla) {
  for (const Columna& c : tabla.columnas)
    if (!orm::findKwarg(fila, c.columna)) return false;
  return true;
}

void poner(Kwargs& kw, std::string_view nombre, Value v) {
  for (auto& [n, valor] : kw)
    if (n == nombre) {
      valor = std::move(v);
      return;
    }
  kw.emplace_back(nombre, std::move(v));
}

Value nombreDeFila(const Value& v, const Columna& c, const ClassInfo& cls) {
  if (!v.isText() && !v.isBytes())
    throw core::FileError("La columna " + std::string(c.columna) + " debe tener un texto y tiene " + core::toRepr(v),
                          "tabla " + orm::nombreTablaSqlite(cls) + " de la biblioteca");
  return enCp1252(v);
}

}  // namespace

Kwargs columnas(const RegistroBiblioteca& r, const Tabla& tabla) {
  Kwargs out;
  out.reserve(tabla.columnas.size());
  for (const Columna& c : tabla.columnas) out.emplace_back(c.columna, valorDeColumna(r, c));
  return out;
}

namespace {
Kwargs claveDe(const Kwargs& mapa, const Tabla& tabla) {
  Kwargs clave;
  for (std::string_view k : tabla.clave) clave.emplace_back(k, *orm::findKwarg(mapa, k));
  return clave;
}
}  // namespace

orm::SqlArgs porNombre(const RegistroBiblioteca& r, const Tabla& tabla) {
  Kwargs mapa = columnas(r, tabla);
  Kwargs clave = claveDe(mapa, tabla);
  return orm::SqlArgs{std::move(mapa), std::move(clave), {}};
}

orm::SqlArgs claveMaterial(const Material& m, const orm::SqlArgs& args) {
  if (!args.empty()) return args;
  return orm::SqlArgs{std::nullopt, claveDe(columnas(m, kMaterial), kMaterial), {}};
}

Init conGrupo(Init init) {
  for (auto& [nombre, v] : init.kw) {
    if (nombre != Material::grupo.name() || v.isNull() || v.isRecord()) continue;
    Model* g = buscarGrupo(v);
    v = g ? Value(g) : Value();
  }
  return init;
}

void importarDatosBBDD(Material& material, const Value& datos) {
  filas::leerTodoONada(material, [&] {
    const std::span<const filas::Columna> tabla(kFilaBiblioteca);
    const core::List& d = celdasBiblioteca(datos);
    leerFilaBiblioteca(material, datos, tabla.first(3));
    exigirPosicion(material, d, kGrupoFilaBiblioteca, Material::grupo);
    // The group column is ISO-8859-15, which agrees with cp1252 on every Spanish letter.
    const Value& g = d[kGrupoFilaBiblioteca];
    const Value nombreGrupo = g.isBytes() ? Value(core::decodeLatin9(g.bytesData())) : g;
    leerFilaBiblioteca(material, datos, tabla.subspan(3, 3));
    Model* grupo = buscarGrupo(nombreGrupo);
    if (!grupo) grupo = nuevoGrupo(nombreGrupo);
    material.set(Material::grupo, Value(grupo));
    if (d.size() == kLongitudFilaBiblioteca && !textoVacio(d[kFactorFilaBiblioteca]))
      leerFilaBiblioteca(material, datos, tabla.subspan(6));
  });
}

Value exportarAAplicacionTarvo(const Material& material) {
  // What the row cannot be written without, in the order the host builds it.
  material.at(Material::nombre);
  for (const Material::H::Real* h : {&Material::densidad, &Material::calorEspecifico}) {
    const double d = material.at(*h);
    if (!std::isfinite(d))
      throw core::ValueError("El dato «" + material.label(*h) + "» del material «" +
                             core::hostText(material.value(Material::nombre)) + "» no es un número finito");
    if (!parteEntera(d)) noCabeEnEntero(material, *h, Value(d));
  }
  // The factor falls back to 0 only when it has no whole number at all (missing, nan, infinite).
  const Value& factor = material.value(Material::factorDifusionVaporAgua);
  if (const double* d = factor.realIf(); d && std::isfinite(*d) && !parteEntera(*d))
    noCabeEnEntero(material, Material::factorDifusionVaporAgua, factor);
  const GrupoMaterial& grupo = material.at(Material::grupo);
  grupo.at(GrupoMaterial::nombre);
  Value fila = filas::escribir(material, kFilaTarvo, kLongitudFilaTarvo);
  fila.list()[kTipoFilaTarvo] = Value::bytes("C");
  fila.list()[kGrupoFilaTarvo] = enCp1252(grupo.value(GrupoMaterial::nombre));
  return fila;
}

// --- reading a host material row ---

namespace {

constexpr std::string_view kFilaMaterialTarvo = "material";
// The host marks air layers by their group; an air layer weighs nothing, whatever its row says.
constexpr std::string_view kGrupoCamarasDeAire = "Cámaras de aire";
// A row of the host's older files ends before the vapour diffusion factor.
constexpr std::size_t kLongitudMinimaFilaTarvo = 8;

std::string dondeEnFila(std::size_t posicion, std::string_view que) {
  return "fila de " + std::string(kFilaMaterialTarvo) + " del proyecto de Tarvo, posición " + std::to_string(posicion) +
         " (" + std::string(que) + ")";
}

// A text of the host's project: byte texts are cp1252, both ways.
Value textoTarvo(const core::List& c, std::size_t posicion, std::string_view que) {
  const Value& v = filas::celda(c, posicion, kFilaMaterialTarvo, que);
  if (v.isText()) return v;
  if (v.isBytes()) {
    try {
      return Value(core::decodeCp1252(v.bytesData(), core::OnError::Strict));
    } catch (const core::ValueError& e) {
      throw core::FileError(std::string("El texto no se puede leer en cp1252: ") + e.what(),
                            dondeEnFila(posicion, que));
    }
  }
  throw core::FileError("Se esperaba un texto y hay " + core::toRepr(v), dondeEnFila(posicion, que));
}

// A measured quantity: a finite number, or the text of one.
std::optional<double> cantidad(const Value& v) {
  try {
    if (const double d = flotante(v); std::isfinite(d)) return d;
  } catch (const core::Error&) {
  }
  return std::nullopt;
}

double numeroTarvo(const core::List& c, std::size_t posicion, std::string_view que) {
  const Value& v = filas::celda(c, posicion, kFilaMaterialTarvo, que);
  if (auto d = cantidad(v)) return *d;
  throw core::FileError("Se esperaba un número y hay " + core::toRepr(v), dondeEnFila(posicion, que));
}

}  // namespace

FilaMaterialTarvo leerFilaMaterialTarvo(const Value& fila) {
  const core::List& c = filas::celdas(fila, kFilaMaterialTarvo);
  if (c.size() < kLongitudMinimaFilaTarvo)
    throw core::FileError("La fila de " + std::string(kFilaMaterialTarvo) + " del proyecto de Tarvo tiene " +
                          std::to_string(c.size()) + " posiciones y debe tener al menos " +
                          std::to_string(kLongitudMinimaFilaTarvo));
  FilaMaterialTarvo f;
  f.nombre = textoTarvo(c, 0, "nombre del material");
  f.espesor = numeroTarvo(c, kEspesorFilaTarvo, "espesor, m");
  f.conductividad = numeroTarvo(c, 2, "conductividad, W/mK");
  f.grupo = textoTarvo(c, kGrupoFilaTarvo, "grupo del material");
  f.densidad = f.grupo.text() == kGrupoCamarasDeAire ? 0.0 : numeroTarvo(c, 3, "densidad, kg/m3");
  f.calorEspecifico = numeroTarvo(c, 4, "calor específico, J/kgK");
  f.imagen = c[5];
  // The factor is optional: an unreadable one leaves the material's own, as the host's files allow.
  if (c.size() == kLongitudFilaTarvo && !textoVacio(c[8])) f.factorDifusionVaporAgua = cantidad(c[8]);
  return f;
}

Model* buscarMaterial(const FilaMaterialTarvo& fila, Model* grupo) {
  Model* found = nullptr;
  for (Model* m : *orm::objects<Material>().all()) {
    if (m->parent(Material::grupo) != grupo) continue;
    if (!mismoNombre(m->value(Material::nombre), fila.nombre) || !mismoNombre(m->value(Material::imagen), fila.imagen))
      continue;
    bool iguales = true;
    for (auto [h, v] : {std::pair{&Material::espesor, fila.espesor},
                        {&Material::conductividad, fila.conductividad},
                        {&Material::densidad, fila.densidad},
                        {&Material::calorEspecifico, fila.calorEspecifico}}) {
      const Value& actual = m->value(*h);
      if (!actual.isNumber() || actual.asReal() != v) {
        iguales = false;
        break;
      }
    }
    if (!iguales) continue;
    if (found) throw core::InternalError("Se han encontrado múltiples objetos");
    found = m;
  }
  return found;
}

void importarDeTarvo(Material& material, const Value& datosOriginalTarvo, std::vector<Model*>* creados) {
  const bool nueva =
      !datosOriginalTarvo.isNull() && !(datosOriginalTarvo.isList() && datosOriginalTarvo.list().empty());
  const Value fila = nueva ? datosOriginalTarvo : material.value(Material::datosOriginalTarvo);
  if (fila.isNull())
    throw core::InternalError("Material::importarDeTarvo called without a host row on a material that has none");
  // Everything is read and looked up before the material changes: a failure leaves it as it was
  // and makes no group.
  filas::leerTodoONada(material, [&] {
    const FilaMaterialTarvo f = leerFilaMaterialTarvo(fila);
    Model* grupo = buscarGrupo(f.grupo);
    const bool grupoNuevo = !grupo;
    if (grupoNuevo) grupo = nuevoGrupo(f.grupo);
    material.set(Material::datosOriginalTarvo, fila);
    material.set(Material::nombre, f.nombre);
    material.set(Material::espesor, f.espesor);
    material.set(Material::conductividad, f.conductividad);
    material.set(Material::densidad, f.densidad);
    material.set(Material::calorEspecifico, f.calorEspecifico);
    material.set(Material::imagen, f.imagen);
    material.set(Material::grupo, Value(grupo));
    if (f.factorDifusionVaporAgua) material.set(Material::factorDifusionVaporAgua, *f.factorDifusionVaporAgua);
    if (grupoNuevo && creados) creados->push_back(grupo);
  });
}

void cargar(const ClassInfo& cls, const Tabla& tabla) {
  if (!tabla.leidas) throw core::InternalError("class " + cls.name() + " has no loader of its host table");
  const Value& ruta = cls.setting(orm::setting::rutaBaseDatos);
  if (ruta.isNull() || textoVacio(ruta)) throw core::UserDataError("No se ha indicado la ruta a la base de datos.");
  std::vector<orm::FilaSqlite> filasLeidas;
  {
    // The test and the read share one connection; a missing file stays missing.
    orm::SqliteSession session(cls);
    if (!orm::existeTablaSqlite(cls)) throw core::FileError("No existe la tabla en la base de datos");
    filasLeidas = orm::leerTablaSqlite(cls);
  }
  std::optional<IndiceGrupos> grupos;
  if (tabla.grupoPorNombre) grupos.emplace();
  std::size_t numero = 0;
  for (orm::FilaSqlite& fila : filasLeidas) {
    ++numero;
    Model* r = cls.construct();
    // The rows are the load's own: each cell is moved into its record, but for the group's name,
    // which is read after them.
    for (std::size_t i = 0; i < tabla.leidas; ++i) {
      Value& celda = posicion(fila, i, cls, numero);
      if (i == tabla.grupoPorNombre)
        r->set(*tabla.columnas[i].miembro, celda);
      else
        r->set(*tabla.columnas[i].miembro, std::move(celda));
    }
    if (const auto g = tabla.grupoPorNombre)
      r->set(*tabla.columnas[*g].miembro, Value(grupos->buscarOCrear(posicion(fila, *g, cls, numero))));
  }
}

Model* construir(const ClassInfo& cls, const Tabla& tabla, const Kwargs& args, Kwargs kw) {
  if (args.empty()) return cls.construct(std::move(kw));
  // A partial row, or the map of a class built from no row: the map's entries are the named values.
  if (!tabla.construyeDesdeFila || !tieneTodas(args, tabla)) return cls.construct(args);
  for (const Columna& c : tabla.columnas) {
    const Value& v = *orm::findKwarg(args, c.columna);
    poner(kw, c.miembro->name(), c.nombreEnCp1252 ? nombreDeFila(v, c, cls) : v);
  }
  return cls.construct(std::move(kw));
}

}  // namespace model::bbdd
