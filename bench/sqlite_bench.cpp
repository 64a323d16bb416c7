// Figures of the record framework's SQLite layer: loading a table of 10^4 rows into records, beside
// a bare SQLiteCpp read of the same rows into plain structs in the same run.
#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "bench_size.hpp"
#include "core/encoding.hpp"
#include "core/temporal.hpp"
#include "orm/model.hpp"

namespace {

using namespace orm;
using core::Value;

// A library material with the usual column kinds: texts, reals and a whole number.
class MaterialBench : public Model {
  ORM_SCHEMA(MaterialBench)
 public:
  static constexpr Text nombre{"nombre"};
  static constexpr Text grupo{"grupo"};
  static constexpr Real espesor{"espesor"};
  static constexpr Real conductividad{"conductividad"};
  static constexpr Real densidad{"densidad"};
  static constexpr Real calorEspecifico{"calorEspecifico"};
  using Model::Model;
  static void schema(ClassBuilder& b) {
    b.registry()
        .setting(setting::nombreTabla, "material")
        .field(nombre, CharField{.verbose_name = "Nombre"})
        .field(grupo, CharField{.verbose_name = "Grupo"})
        .field(espesor, FloatField{.verbose_name = "Espesor"})
        .field(conductividad, FloatField{.verbose_name = "Conductividad"})
        .field(densidad, FloatField{.verbose_name = "Densidad"})
        .field(calorEspecifico, FloatField{.verbose_name = "Calor específico"});
  }
};

struct PlainMaterial {
  std::int64_t id;
  std::string nombre, grupo;
  double espesor, conductividad, densidad, calorEspecifico;
};

double seconds(const std::function<void()>& work) {
  auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The best of a few runs, so that one slow run (a cold cache) does not decide the figure.
double best(int runs, const std::function<void()>& work) {
  double t = seconds(work);
  for (int i = 1; i < runs; ++i) t = std::min(t, seconds(work));
  return t;
}

}  // namespace

int main(int argc, char** argv) {
  const bool small = bench::smallest(argc, argv);
  const std::size_t total = small ? 100 : 10000;
  const int runs = small ? 1 : 5;
  module("bench.sqlite").declare<MaterialBench>();
  const ClassInfo& cls = info<MaterialBench>();

  namespace fs = std::filesystem;
  fs::path dir = core::temporal::creaCarpeta(fs::temp_directory_path(), "sqlite_bench_");
  const std::string path = (dir / "bbdd.dat").string();
  // Clearing the store takes back the class's database file too: each clear is followed by this.
  auto useFile = [&] { cls.assignSetting(setting::rutaBaseDatos, path); };
  useFile();

  // The table, filled through the layer in one session.
  crearTablaSqlite(cls);
  double fill = seconds([&] {
    SqliteSession session(cls, SqliteSession::Transaction::Immediate);
    for (std::size_t i = 0; i < total; ++i) {
      auto* m = make<MaterialBench>({arg(MaterialBench::nombre, "Hormigón armado " + std::to_string(i)),
                                     arg(MaterialBench::grupo, i % 3 ? "Hormigones" : "Fábricas de ladrillo"),
                                     arg(MaterialBench::espesor, 0.01 * static_cast<double>(i % 30 + 1)),
                                     arg(MaterialBench::conductividad, 0.035 + 0.001 * static_cast<double>(i % 100)),
                                     arg(MaterialBench::densidad, 30.0 + static_cast<double>(i % 2000)),
                                     arg(MaterialBench::calorEspecifico, 1000.0)});
      m->crearInstanciaEnTablaSqlite();
    }
    session.commit();
  });
  Store::instance().clear();
  useFile();

  // Bare read: one prepared statement, rows into structs, texts decoded from cp1252 as the layer does.
  std::vector<PlainMaterial> plain;
  double bare = best(runs, [&] {
    plain.clear();
    SQLite::Database db(path, SQLite::OPEN_READWRITE);
    SQLite::Statement st(db, "SELECT * FROM \"material\";");
    while (st.executeStep()) {
      plain.push_back({st.getColumn(0).getInt64(), core::decodeCp1252(st.getColumn(1).getString()),
                       core::decodeCp1252(st.getColumn(2).getString()), st.getColumn(3).getDouble(),
                       st.getColumn(4).getDouble(), st.getColumn(5).getDouble(), st.getColumn(6).getDouble()});
    }
  });

  std::size_t rows = 0;
  double read = best(runs, [&] { rows = leerTablaSqlite(cls).size(); });
  // Each run starts from an empty store, as a program that loads its library once does.
  double load = 0;
  for (int i = 0; i < runs; ++i) {
    Store::instance().clear();
    useFile();
    double t = seconds([&] { generarInstanciasDesdeLaBaseDeDatos(cls); });
    load = i ? std::min(load, t) : t;
  }
  std::size_t loaded = objects<MaterialBench>().all()->size();
  int status = 0;
  if (plain.size() != total || rows != total || loaded != total) {
    std::fprintf(stderr, "read %zu bare rows, %zu layer rows, %zu records; expected %zu\n", plain.size(), rows, loaded,
                 total);
    status = 1;
  }
  if (loaded && objects<MaterialBench>().first()->get(MaterialBench::nombre) != plain.front().nombre) {
    std::fprintf(stderr, "the first record's name differs from the bare read\n");
    status = 1;
  }

  std::printf("SQLite layer figures, %zu rows of 7 columns (seconds, best of %d)\n", total, runs);
  std::printf("  fill through the layer, one session       %9.5f\n", fill);
  std::printf("  bare SQLiteCpp read into plain structs    %9.5f\n", bare);
  std::printf("  leerTablaSqlite (rows as values)          %9.5f   ratio %.2f\n", read, read / bare);
  std::printf("  generarInstanciasDesdeLaBaseDeDatos       %9.5f   ratio %.2f (aim: within 3)\n", load, load / bare);

  Store::instance().clear();
  fs::remove_all(dir);
  return status;
}
