// Figures of the catalogue download: the sample catalogue's 23 tables, each but the supplier and
// version grown to 10^4 rows by copies of its last row, fetched from a loopback server, built aside,
// read with the add-on's loader and swapped into the catalogue file, beside a bare SQLiteCpp insert
// of the same rows into a fresh file in the same run.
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
#include "catalog/bbdd.hpp"
#include "catalog/descarga.hpp"
#include "core/json.hpp"
#include "core/temporal.hpp"
#include "tarvo/standin/bbdd.hpp"
#include "tarvo/standin/host_standin.hpp"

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

// A table of the sample catalogue as the server answers it (records and their column types), grown
// to `filas` rows by copies of its last row under new keys; the supplier and the version stay one
// row, as the loader takes them.
struct Tabla {
  std::vector<std::string> columnas;  // without ID
  core::Json respuesta;
};
Tabla respuesta(SQLite::Database& db, std::string_view tabla, int filas) {
  Tabla t;
  core::Json tipos = core::Json::object();
  SQLite::Statement info(db, "PRAGMA table_info(\"" + std::string(tabla) + "\")");
  while (info.executeStep()) {
    if (info.getColumn(1).getString() == "ID") continue;
    t.columnas.push_back(info.getColumn(1).getString());
    tipos[t.columnas.back()] = info.getColumn(2).getString();
  }
  core::Json registros = core::Json::array();
  SQLite::Statement s(db, "SELECT * FROM \"" + std::string(tabla) + "\"");
  while (s.executeStep()) {
    core::Json campos = core::Json::object();
    std::int64_t pk = 0;
    for (int i = 0; i < s.getColumnCount(); ++i) {
      const SQLite::Column c = s.getColumn(i);
      const std::string nombre = s.getColumnName(i);
      if (nombre == "ID") {
        pk = c.getInt64();
      } else if (c.isInteger()) {
        campos[nombre] = c.getInt64();
      } else if (c.isFloat()) {
        campos[nombre] = c.getDouble();
      } else if (c.isNull()) {
        campos[nombre] = nullptr;
      } else {
        campos[nombre] = c.getString();
      }
    }
    registros.push_back({{"pk", pk}, {"fields", std::move(campos)}, {"model", "libreriasNorvaneConCatalan.bench"}});
  }
  const bool unaFila = tabla == "Norvane_Proveedor" || tabla == "Norvane_VersionActual";
  std::int64_t pk = registros.empty() ? 0 : registros.back()["pk"].get<std::int64_t>();
  while (!unaFila && !registros.empty() && static_cast<int>(registros.size()) < filas) {
    core::Json copia = registros.back();
    copia["pk"] = ++pk;
    registros.push_back(std::move(copia));
  }
  t.respuesta = core::Json::array({std::move(registros), std::move(tipos)});
  return t;
}

// The same rows through one prepared statement per table, one transaction per table, each value
// bound as the answer gives it.
void insertarEnBruto(const std::filesystem::path& ruta, const std::map<std::string, Tabla>& porTabla) {
  SQLite::Database db(ruta.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
  for (const auto& [tabla, t] : porTabla) {
    SQLite::Transaction tx(db);
    std::string columnas = "ID INTEGER PRIMARY KEY", marcas = "?";
    for (const std::string& c : t.columnas) {
      columnas += ", \"" + c + "\" " + t.respuesta[1][c].get<std::string>();
      marcas += ", ?";
    }
    db.exec("CREATE TABLE \"" + tabla + "\" (" + columnas + ")");
    SQLite::Statement ins(db, "INSERT INTO \"" + tabla + "\" VALUES (" + marcas + ")");
    for (const core::Json& reg : t.respuesta[0]) {
      ins.reset();
      ins.bind(1, static_cast<int64_t>(reg["pk"].get<std::int64_t>()));
      int i = 2;
      for (const std::string& c : t.columnas) {
        const core::Json& v = reg["fields"][c];
        if (v.is_number_integer()) {
          ins.bind(i, static_cast<int64_t>(v.get<std::int64_t>()));
        } else if (v.is_number()) {
          ins.bind(i, v.get<double>());
        } else if (v.is_string()) {
          ins.bind(i, v.get_ref<const std::string&>());
        } else {
          ins.bind(i);
        }
        ++i;
      }
      ins.exec();
    }
    tx.commit();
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

  // The add-on's loader reads the downloaded tables in the host.
  tarvo::standin::Host host;
  tarvo::setHost(&host);
  const fs::path muestra = dir / "muestra.dat";
  tarvo::crearBaseDatosDesdeScript(muestra, NV_DATA_DIR "/catalogo.sql");
  std::map<std::string, Tabla> porTabla;
  std::map<std::string, std::string> cuerpos;
  {
    SQLite::Database db(muestra.string(), SQLite::OPEN_READONLY);
    for (const catalog::PasoDescarga& paso : catalog::kPasosDescarga) {
      Tabla t = respuesta(db, paso.tabla, sizes.filas);
      cuerpos[std::string(paso.funcionURL)] = t.respuesta.dump();
      porTabla[std::string(paso.tabla)] = std::move(t);
    }
  }
  const std::size_t vidrios = porTabla.at("Norvane_Vidrio").respuesta[0].size();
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
           base.consultaDatosTabla({.nombreTabla = "Norvane_Vidrio"}).size() == vidrios;
    bare = i ? std::min(bare, b) : b;
    descarga = i ? std::min(descarga, d) : d;
  }
  servidor.stop();
  hilo.join();
  if (!bien) std::fprintf(stderr, "the download did not load every row\n");

  std::printf("Catalogue download, the sample's 23 tables grown to %d rows (seconds, best of %d)\n", sizes.filas,
              sizes.runs);
  std::printf("  bare SQLiteCpp insert of the same rows             %9.5f\n", bare);
  std::printf("  actualizaBaseDeDatosTarvo from a loopback server   %9.5f   ratio %.2f (with the loader's read)\n", descarga,
              descarga / bare);
  fs::remove_all(dir);
  return bien ? 0 : 1;
}
