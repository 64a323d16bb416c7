// Figures of the catalogue download: 23 tables of 10^4 rows each fetched from a loopback server,
// built aside and swapped into the catalogue file, beside a bare SQLiteCpp insert of the same rows
// into a fresh file in the same run.
#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>
#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "bench_size.hpp"
#include "catalog/descarga.hpp"
#include "core/json.hpp"
#include "core/temporal.hpp"

namespace {

struct Sizes {
  int filas = 10000;
  int runs = 3;
};
Sizes sizes;

double seconds(const std::function<void()>& f) {
  const auto t0 = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// One table's answer: records with a relation, texts, integers, reals, a flag and a null.
core::Json respuesta(std::string_view tabla, int filas) {
  core::Json registros = core::Json::array();
  for (int i = 1; i <= filas; ++i) {
    registros.push_back({{"pk", i},
                         {"fields",
                          {{"proveedor", 7},
                           {"nombre", std::string(tabla) + " producto " + std::to_string(i)},
                           {"descripcion", "Descripción del producto número " + std::to_string(i)},
                           {"imagen", "imagen_" + std::to_string(i) + ".png"},
                           {"conductividad", 0.031 + i * 1e-6},
                           {"espesor", i % 200},
                           {"activo", i % 2 == 0},
                           {"nota", nullptr}}},
                         {"model", "libreriasNorvaneConCatalan.bench"}});
  }
  core::Json tipos = {{"proveedor", "INTEGER"},       {"nombre", "VARCHAR2(1000)"},  {"descripcion", "VARCHAR2(1000)"},
                      {"imagen", "VARCHAR2(1000)"},   {"conductividad", "NUMBER(5,5)"}, {"espesor", "INTEGER"},
                      {"activo", "INTEGER"},          {"nota", "VARCHAR2(1000)"}};
  return core::Json::array({std::move(registros), std::move(tipos)});
}

// The same rows through one prepared statement per table, one transaction per table.
void insertarEnBruto(const std::filesystem::path& ruta, const std::map<std::string, core::Json>& porTabla) {
  SQLite::Database db(ruta.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
  for (const auto& [tabla, r] : porTabla) {
    SQLite::Transaction t(db);
    db.exec("CREATE TABLE \"" + tabla +
            "\" (ID INTEGER PRIMARY KEY, proveedor INTEGER, nombre VARCHAR2(1000), descripcion VARCHAR2(1000), "
            "imagen VARCHAR2(1000), conductividad NUMBER(5,5), espesor INTEGER, activo INTEGER, nota VARCHAR2(1000))");
    SQLite::Statement ins(db, "INSERT INTO \"" + tabla + "\" VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
    for (const core::Json& reg : r[0]) {
      const core::Json& f = reg["fields"];
      ins.reset();
      ins.bind(1, static_cast<int64_t>(reg["pk"].get<std::int64_t>()));
      ins.bind(2, static_cast<int64_t>(f["proveedor"].get<std::int64_t>()));
      ins.bind(3, f["nombre"].get_ref<const std::string&>());
      ins.bind(4, f["descripcion"].get_ref<const std::string&>());
      ins.bind(5, f["imagen"].get_ref<const std::string&>());
      ins.bind(6, f["conductividad"].get<double>());
      ins.bind(7, static_cast<int64_t>(f["espesor"].get<std::int64_t>()));
      ins.bind(8, f["activo"].get<bool>() ? "True" : "False");
      ins.bind(9, "None");
      ins.exec();
    }
    t.commit();
  }
}

class SinDialogos : public catalog::Avisos {
  class Nada : public catalog::Progreso {
    void Update(int) override {}
    void Destroy() override {}
  };

 public:
  std::unique_ptr<catalog::Progreso> ProgressDialog(const std::string&, const std::string&) override {
    return std::make_unique<Nada>();
  }
  void MessageBox(const std::string&, const std::string&) override {}
};

}  // namespace

int main(int argc, char** argv) {
  if (bench::smallest(argc, argv)) sizes = {.filas = 20, .runs = 1};
  namespace fs = std::filesystem;
  const fs::path dir = core::temporal::creaCarpeta(fs::temp_directory_path(), "descarga_bench_");

  std::map<std::string, core::Json> porTabla;
  std::map<std::string, std::string> cuerpos;
  for (const catalog::PasoDescarga& paso : catalog::kPasosDescarga) {
    core::Json r = respuesta(paso.tabla, sizes.filas);
    cuerpos[std::string(paso.funcionURL)] = r.dump();
    porTabla[std::string(paso.tabla)] = std::move(r);
  }
  httplib::Server servidor;
  servidor.Get(R"(/libreriasNorvane/([^/]*)/(.*))", [&](const httplib::Request& req, httplib::Response& res) {
    res.set_content(cuerpos.at(req.matches[1]), "application/json");
  });
  const int puerto = servidor.bind_to_any_port("127.0.0.1");
  std::thread hilo([&] { servidor.listen_after_bind(); });
  while (!servidor.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));

  SinDialogos avisos;
  double bare = 0, descarga = 0;
  bool bien = true;
  for (int i = 0; i < sizes.runs; ++i) {
    const fs::path enBruto = dir / ("bruto" + std::to_string(i) + ".dat");
    const fs::path documentos = dir / ("documentos" + std::to_string(i));
    fs::create_directories(documentos);
    const catalog::BaseCatalogo base(documentos);
    const catalog::EntornoDescarga entorno{.base = base,
                                           .avisos = avisos,
                                           .traducir = [](std::string_view t) { return std::string(t); },
                                           .server = "http://127.0.0.1:" + std::to_string(puerto) + "/libreriasNorvane",
                                           .serverImagenes = "http://127.0.0.1:" + std::to_string(puerto) + "/"};
    const double b = seconds([&] { insertarEnBruto(enBruto, porTabla); });
    std::optional<std::string> resultado;
    const double d = seconds([&] { resultado = catalog::actualizaBaseDeDatosTarvo(entorno); });
    bien = bien && !resultado &&
           base.consultaDatosTabla({.nombreTabla = "Norvane_Vidrio"}).size() == static_cast<std::size_t>(sizes.filas);
    bare = i ? std::min(bare, b) : b;
    descarga = i ? std::min(descarga, d) : d;
  }
  servidor.stop();
  hilo.join();
  if (!bien) std::fprintf(stderr, "the download did not load every row\n");

  std::printf("Catalogue download, 23 tables of %d rows (seconds, best of %d)\n", sizes.filas, sizes.runs);
  std::printf("  bare SQLiteCpp insert of the same rows             %9.5f\n", bare);
  std::printf("  actualizaBaseDeDatosTarvo from a loopback server   %9.5f   ratio %.2f (aim: within 3)\n", descarga,
              descarga / bare);
  fs::remove_all(dir);
  return bien ? 0 : 1;
}
