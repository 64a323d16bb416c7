// Figures of the construction library's loaders: a host library of 10^4 materials and 10^3 walls
// with their layer rows loaded into records, beside a bare SQLiteCpp read of the same rows into
// plain structs in the same run.
#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "bench_size.hpp"
#include "core/temporal.hpp"
#include "model/construcciones/biblioteca.hpp"
#include "model/proyecto/models.hpp"
#include "tarvo/standin/host_standin.hpp"

namespace {

// Both the filling loop and the expected row count in main multiply by this, so a change here
// keeps the two in step.
constexpr int kCapas = 5;  // layer rows per wall

// The library's size and the runs; --smallest makes it the test command's single small pass.
struct Sizes {
  int grupos = 20;
  int materiales = 10000;
  int cerramientos = 1000;
  int runs = 5;
};
// Main may replace this once at its start. The names, the filling and the expected counts are all
// worked out from it, so it must not change after the library is written.
Sizes sizes;

struct PlainGrupo {
  std::string nombre, imagen, tipo;
};
// The texts come first and the numbers after them, not in the table's order; leerEnBruto fills the
// struct by position, so moving a field means moving its column there too.
struct PlainMaterial {
  std::string nombre, imagen, grupo;
  double espesor, conductividad, densidad, calorEspecifico, factor;
};
struct PlainCerramiento {
  std::string nombre;
  double transmitancia, peso;
};
struct PlainCapa {
  std::string cerramiento, material;
  double orden, espesor;
};

// Wall time from a clock that cannot be set back. The work returns nothing, so callers take its
// results out through variables captured by reference.
double seconds(const std::function<void()>& work) {
  auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The literal is cut after \xe1 because a hex escape takes every hex digit that follows, and the b
// of the next letters would be read as part of it. The remainder makes materials share groups:
// with 20 groups, material 43 gets the name ending in 3, which is also the name of group 3, so
// each material's GRUPO matches a row of grupo.
std::string grupoDe(int i) {
  return "F\xe1"
         "bricas y morteros " +
         std::to_string(i % sizes.grupos);
}
std::string materialDe(int i) { return "Hormig\xf3n armado " + std::to_string(i); }

// The host's tables in its own layout, texts as cp1252 bytes, filled in one transaction.
void crearBiblioteca(const std::string& path) {
  // The file is made if it is not there, but CREATE TABLE throws on a table that already exists,
  // so the path must be a new one.
  SQLite::Database db(path, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
  db.exec(
      "CREATE TABLE grupo (NAME VARCHAR2(50), IMAGE VARCHAR2(50), TYPE VARCHAR2(1));"
      "CREATE TABLE material (NAME VARCHAR2(80), THICKNESS NUMBER(10,4), CONDUCTIVITY NUMBER(10,4), "
      "DENSITY NUMBER(10,2), SPECIFIC_HEAT NUMBER(10,2), VAPOUR_DF NUMBER(10,2), IMAGE VARCHAR2(50), "
      "TYPE VARCHAR2(1), GRUPO VARCHAR2(50));"
      "CREATE TABLE cerramiento (NAME VARCHAR2(80), TRANS_TERMICA NUMBER(10,3), PESOM2 NUMBER(10,2));"
      "CREATE TABLE compone (NAME_CERR VARCHAR2(80), NAME_MAT VARCHAR2(80), ORDEN INTEGER, THICKNESS NUMBER(10,4));");
  // Without a transaction each insert would be a commit of its own, with its own wait for the
  // disk. If an insert throws, the destructor rolls back and the tables stay empty.
  SQLite::Transaction tx(db);
  SQLite::Statement grupo(db, "INSERT INTO grupo VALUES (?, 'grupo.bmp', 'C')");
  for (int i = 0; i < sizes.grupos; ++i) {
    grupo.bind(1, grupoDe(i));
    grupo.exec();
    // SQLite refuses new values on a statement that has been stepped and not reset, so the next
    // turn's bind would fail without this.
    grupo.reset();
  }
  SQLite::Statement material(db, "INSERT INTO material VALUES (?, ?, ?, ?, 1000, 10, 'material.bmp', 'C', ?)");
  for (int i = 0; i < sizes.materiales; ++i) {
    material.bind(1, materialDe(i));
    // The remainders spread the values over fixed ranges: thickness 0.01 to 0.30, conductivity
    // 0.035 to 0.134 and density 30 to 2029. Material 35 gets 0.06, 0.070 and 65.
    material.bind(2, 0.01 * (i % 30 + 1));
    material.bind(3, 0.035 + 0.001 * (i % 100));
    material.bind(4, 30.0 + i % 2000);
    material.bind(5, grupoDe(i));
    material.exec();
    material.reset();
  }
  SQLite::Statement cerramiento(db, "INSERT INTO cerramiento VALUES (?, 0.45, 250.5)");
  SQLite::Statement capa(db, "INSERT INTO compone VALUES (?, ?, ?, ?)");
  for (int i = 0; i < sizes.cerramientos; ++i) {
    const std::string nombre = "Fachada de ladrillo con c\xe1mara " + std::to_string(i);
    cerramiento.bind(1, nombre);
    cerramiento.exec();
    cerramiento.reset();
    for (int k = 1; k <= kCapas; ++k) {
      capa.bind(1, nombre);
      // Each wall takes the next five materials: wall 0 has 1 to 5, wall 1 has 6 to 10, and wall
      // 999 has 4996 to 5000. The remainder keeps the name inside the material table when the
      // sizes are such that the walls need more materials than there are.
      capa.bind(2, materialDe((i * kCapas + k) % sizes.materiales));
      capa.bind(3, k);
      capa.bind(4, 0.01 * k);
      capa.exec();
      capa.reset();
    }
  }
  tx.commit();
}

// The bare read: one prepared statement per table, rows into plain structs.
std::size_t leerEnBruto(const std::string& path) {
  // Opening the file and preparing the statements happen in here, so they count in the bare time.
  SQLite::Database db(path, SQLite::OPEN_READONLY);
  std::vector<PlainGrupo> grupos;
  std::vector<PlainMaterial> materiales;
  std::vector<PlainCerramiento> cerramientos;
  std::vector<PlainCapa> capas;
  SQLite::Statement g(db, "SELECT * FROM \"grupo\"");
  while (g.executeStep())
    grupos.push_back({g.getColumn(0).getString(), g.getColumn(1).getString(), g.getColumn(2).getString()});
  // Columns are taken by their place in the CREATE TABLE of crearBiblioteca: 6 is IMAGE and 8 is
  // GRUPO, while 7, TYPE, is not kept. A column added in the middle there would shift these
  // numbers.
  SQLite::Statement m(db, "SELECT * FROM \"material\"");
  while (m.executeStep())
    materiales.push_back({m.getColumn(0).getString(), m.getColumn(6).getString(), m.getColumn(8).getString(),
                          m.getColumn(1).getDouble(), m.getColumn(2).getDouble(), m.getColumn(3).getDouble(),
                          m.getColumn(4).getDouble(), m.getColumn(5).getDouble()});
  SQLite::Statement c(db, "SELECT * FROM \"cerramiento\"");
  while (c.executeStep())
    cerramientos.push_back({c.getColumn(0).getString(), c.getColumn(1).getDouble(), c.getColumn(2).getDouble()});
  SQLite::Statement k(db, "SELECT * FROM \"compone\"");
  while (k.executeStep())
    capas.push_back({k.getColumn(0).getString(), k.getColumn(1).getString(), k.getColumn(2).getDouble(),
                     k.getColumn(3).getDouble()});
  return grupos.size() + materiales.size() + cerramientos.size() + capas.size();
}

// Main calls this after the clock has stopped and before the next run clears the store.
std::size_t registrados() {
  return orm::objects<model::GrupoMaterial>().all()->size() + orm::objects<model::Material>().all()->size() +
         orm::objects<model::CerramientoBD>().all()->size() + orm::objects<model::Compone>().all()->size();
}

}  // namespace

int main(int argc, char** argv) {
  if (bench::smallest(argc, argv)) sizes = {.grupos = 2, .materiales = 100, .cerramientos = 10, .runs = 1};
  tarvo::standin::Host host;
  tarvo::setHost(&host);
  model::loadModels();
  namespace fs = std::filesystem;
  fs::path dir = core::temporal::creaCarpeta(fs::temp_directory_path(), "biblioteca_bench_");
  const std::string path = (dir / "bbdd.dat").string();
  crearBiblioteca(path);
  // Clearing the store takes back the classes' database files too: each run sets them again.
  auto usarBiblioteca = [&] {
    for (const orm::ClassInfo* cls : {&orm::info<model::GrupoMaterial>(), &orm::info<model::Material>(),
                                      &orm::info<model::CerramientoBD>(), &orm::info<model::Compone>()})
      cls->assignSetting(orm::setting::rutaBaseDatos, path);
  };

  // With the full sizes this is 20 + 10000 + 1000 + 5000 = 16020 rows, and with the smallest 2 +
  // 100 + 10 + 50 = 162.
  const std::size_t filas = sizes.grupos + sizes.materiales + sizes.cerramientos + sizes.cerramientos * kCapas;
  std::size_t leidas = 0, cargados = 0;
  double bare = 0, load = 0;
  // Runs alternate, and each load starts from empty registries, as a program that opens its library
  // once does.
  for (int i = 0; i < sizes.runs; ++i) {
    double b = seconds([&] { leidas = leerEnBruto(path); });
    // Emptying the store and setting the path again stay outside the timed work, and in this
    // order, since the clearing would drop a path set before it.
    orm::Store::instance().clear();
    usarBiblioteca();
    double l = seconds([&] {
      model::cargaTablaDesdeBBDD<model::GrupoMaterial>();
      model::cargaTablaDesdeBBDD<model::Material>();
      model::cargaTablaDesdeBBDD<model::CerramientoBD>();
      model::cargaTablaDesdeBBDD<model::Compone>();
    });
    cargados = registrados();
    // The first run sets the value, because the starting 0 would win every comparison; later runs
    // can only lower it.
    bare = i ? std::min(bare, b) : b;
    load = i ? std::min(load, l) : l;
  }
  // The counts are those of the last run. They alone decide the exit code: a ratio past the aim is
  // printed and nothing more.
  const bool completa = leidas == filas && cargados == filas;
  if (!completa) std::fprintf(stderr, "read %zu bare rows and %zu records; expected %zu\n", leidas, cargados, filas);

  std::printf("Construction library load, %d groups, %d materials, %d walls, %d layer rows (seconds, best of %d)\n",
              sizes.grupos, sizes.materiales, sizes.cerramientos, sizes.cerramientos * kCapas, sizes.runs);
  std::printf("  bare SQLiteCpp read into plain structs    %9.5f\n", bare);
  std::printf("  cargaTablaDesdeBBDD of the four classes   %9.5f   ratio %.2f (aim: within 3)\n", load, load / bare);

  orm::Store::instance().clear();
  fs::remove_all(dir);
  return completa ? 0 : 1;
}
