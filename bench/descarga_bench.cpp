// Figures of the online catalogue update as the add-on runs it (OnCatalogupdate): the tables of a
// grown sample catalogue fetched from a loopback server into a staged file, read with the add-on's
// loader, every picture they name fetched and checked, and tables and pictures put in as one change;
// beside a bare SQLiteCpp insert of the same rows into a fresh file. Two row sets: every table but
// the supplier and the version grown to n rows by copies of its last row, and only the products
// (insulation, boards, finishes, glasses, frames) grown so, the way a real catalogue grows. Each size
// runs in processes of its own (the server, the bare insert, the update), so that the update's peak
// resident memory is its own and its growth with the rows shows.
#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>
#include <spdlog/spdlog.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "addon/medidas_fabricante.hpp"
#include "bench_size.hpp"
#include "catalog/actualizacion.hpp"
#include "catalog/bbdd.hpp"
#include "catalog/descarga.hpp"
#include "catalog/imagenes.hpp"
#include "catalog/registro.hpp"
#include "catalog/servidor_catalogo.hpp"
#include "core/temporal.hpp"
#include "tarvo/standin/bbdd.hpp"
#include "tarvo/standin/host_standin.hpp"

namespace {

namespace fs = std::filesystem;

struct Sizes {
  std::vector<int> filas{1000, 2000, 5000, 10000};
  int runs = 5;
};
Sizes sizes;

// The tables each row set grows; none: every table but the supplier and the version.
struct Crecimiento {
  const char* nombre;
  std::vector<std::string_view> tablas;
};
const Crecimiento kCrecimientos[] = {
    {"every table", {}},
    {"the products only",
     {"Norvane_MaterialAislamiento", "Norvane_MaterialPlaca", "Norvane_MaterialAcabado", "Norvane_Vidrio",
      "Norvane_Marco"}},
};

double seconds(const std::function<void()>& f) {
  const auto t0 = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

std::string bytesDe(const fs::path& ruta) {
  std::ifstream f(ruta, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// The sample catalogue with the tables of `c` grown to `filas` rows by copies of their last row
// under new keys; returns how many rows its catalogue tables hold.
std::int64_t crearCatalogo(const fs::path& ruta, const Crecimiento& c, int filas) {
  tarvo::crearBaseDatosDesdeScript(ruta, NV_DATA_DIR "/catalogo.sql");
  SQLite::Database db(ruta.string(), SQLite::OPEN_READWRITE);
  SQLite::Transaction tx(db);
  std::int64_t total = 0;
  for (std::string_view t : catalog::kTablasCatalogo) {
    const std::string tabla = "\"" + std::string(t) + "\"";
    const bool crece = c.tablas.empty() ? t != "Norvane_Proveedor" && t != "Norvane_VersionActual"
                                        : std::find(c.tablas.begin(), c.tablas.end(), t) != c.tablas.end();
    const std::int64_t n = db.execAndGet("SELECT count(*) FROM " + tabla).getInt64();
    if (crece && n > 0) {
      std::string otras;
      SQLite::Statement info(db, "PRAGMA table_info(" + tabla + ")");
      while (info.executeStep()) {
        if (info.getColumn(1).getString() != "ID") otras += ", \"" + info.getColumn(1).getString() + "\"";
      }
      const std::int64_t ultima = db.execAndGet("SELECT max(ID) FROM " + tabla).getInt64();
      SQLite::Statement copia(db, "INSERT INTO " + tabla + " (ID" + otras + ") SELECT ?" + otras + " FROM " + tabla +
                                      " WHERE ID = ?");
      for (std::int64_t k = 1; k <= filas - n; ++k) {
        copia.bind(1, ultima + k);
        copia.bind(2, ultima);
        copia.exec();
        copia.reset();
      }
    }
    total += db.execAndGet("SELECT count(*) FROM " + tabla).getInt64();
  }
  tx.commit();
  return total;
}

// The same rows as the server answers them, through one prepared statement per table and one
// transaction per table, each value bound as the answer gives it.
void insertarEnBruto(const fs::path& ruta, const std::map<std::string, core::Json>& respuestas) {
  SQLite::Database db(ruta.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
  for (const catalog::PasoDescarga& paso : catalog::kPasosDescarga) {
    const core::Json& respuesta = respuestas.at(std::string(paso.funcionURL));
    std::vector<std::string> columnas;
    std::string declaracion = "ID INTEGER PRIMARY KEY", marcas = "?";
    for (const auto& [columna, tipo] : respuesta[1].items()) {
      columnas.push_back(columna);
      declaracion += ", \"" + columna + "\" " + tipo.get<std::string>();
      marcas += ", ?";
    }
    SQLite::Transaction tx(db);
    db.exec("CREATE TABLE \"" + std::string(paso.tabla) + "\" (" + declaracion + ")");
    SQLite::Statement ins(db, "INSERT INTO \"" + std::string(paso.tabla) + "\" VALUES (" + marcas + ")");
    for (const core::Json& reg : respuesta[0]) {
      ins.reset();
      ins.bind(1, static_cast<int64_t>(reg["pk"].get<std::int64_t>()));
      int i = 2;
      for (const std::string& c : columnas) {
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

std::string leerLinea(int fd) {
  std::string r;
  char c = 0;
  while (::read(fd, &c, 1) == 1 && c != '\n') r += c;
  return r;
}

// A process of its own running `trabajo`; its line of answer and its peak resident memory in MB,
// none when it failed.
struct Resultado {
  std::string linea{};
  std::optional<double> memoria{};
};
Resultado enOtroProceso(const std::function<std::string()>& trabajo) {
  int tubo[2];
  if (::pipe(tubo) != 0) std::exit(2);
  std::fflush(nullptr);
  const pid_t pid = ::fork();
  if (pid < 0) std::exit(2);
  if (pid == 0) {
    ::close(tubo[0]);
    int codigo = 0;
    try {
      const std::string r = trabajo() + "\n";
      if (::write(tubo[1], r.data(), r.size()) != static_cast<ssize_t>(r.size())) codigo = 1;
    } catch (const std::exception& e) {
      std::fprintf(stderr, "%s\n", e.what());
      codigo = 1;
    }
    std::fflush(nullptr);
    ::_exit(codigo);
  }
  ::close(tubo[1]);
  Resultado r{.linea = leerLinea(tubo[0])};
  ::close(tubo[0]);
  int estado = 0;
  rusage uso{};
  ::wait4(pid, &estado, 0, &uso);
  if (WIFEXITED(estado) && WEXITSTATUS(estado) == 0) r.memoria = static_cast<double>(uso.ru_maxrss) / 1024.0;
  return r;
}

// The loopback server of one grown catalogue, in a process of its own: the catalogue's tables and,
// for every picture they name, the build's product picture of that name (or the first of them
// where the build has none of the name). It serves until the pipe it waits on is closed.
class Servidor {
 public:
  explicit Servidor(const fs::path& catalogo) {
    int direccion[2], espera[2];
    if (::pipe(direccion) != 0 || ::pipe(espera) != 0) std::exit(2);
    std::fflush(nullptr);
    pid_ = ::fork();
    if (pid_ < 0) std::exit(2);
    if (pid_ == 0) {
      ::close(direccion[0]);
      ::close(espera[1]);
      int codigo = 0;
      try {
        catalogtest::ServidorCatalogo s;
        s.servirCatalogo(catalogo);
        // Each answer written once, as a server sends what it has ready.
        for (auto& [funcion, respuesta] : s.respuestas) s.cuerpos[funcion] = core::dumpJson(respuesta);
        s.respuestas.clear();
        std::vector<fs::path> propias;
        for (const auto& e : fs::directory_iterator(NV_IMAGENES_PRODUCTOS_DIR)) propias.push_back(e.path());
        std::sort(propias.begin(), propias.end());
        for (const core::Value& nombre : catalog::nombresImagenes(catalog::BaseCatalogo::deArchivo(catalogo))) {
          if (!nombre.isText() || !catalog::esNombreImagen(nombre.text())) continue;
          const fs::path suya = fs::path(NV_IMAGENES_PRODUCTOS_DIR) / nombre.text();
          s.imagenes[nombre.text()] = bytesDe(fs::exists(suya) ? suya : propias.at(0));
        }
        const std::string d = s.server() + "\n" + s.serverImagenes() + "\n";
        if (::write(direccion[1], d.data(), d.size()) != static_cast<ssize_t>(d.size())) codigo = 1;
        ::close(direccion[1]);
        char c = 0;
        while (::read(espera[0], &c, 1) > 0) {
        }
      } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        codigo = 1;
      }
      std::fflush(nullptr);
      ::_exit(codigo);
    }
    ::close(direccion[1]);
    ::close(espera[0]);
    fin_ = espera[1];
    server = leerLinea(direccion[0]);
    serverImagenes = leerLinea(direccion[0]);
    ::close(direccion[0]);
  }
  ~Servidor() {
    ::close(fin_);
    int estado = 0;
    ::waitpid(pid_, &estado, 0);
  }
  Servidor(const Servidor&) = delete;
  Servidor& operator=(const Servidor&) = delete;

  std::string server, serverImagenes;  // empty: the server did not start

 private:
  pid_t pid_ = -1;
  int fin_ = -1;
};

// How long, at the most, a reader of the live catalogue is kept out while `trabajo` runs: a
// connection of its own reads the host's table and a catalogue table every 2 ms without waiting
// for a lock, and the longest span from a refused read to the next read that passes is the figure.
double lectorFuera(const fs::path& bbdd, const std::function<void()>& trabajo) {
  std::atomic<bool> fin = false;
  double mayor = 0;
  std::thread lector([&] {
    SQLite::Database db(bbdd.string(), SQLite::OPEN_READONLY);
    std::optional<std::chrono::steady_clock::time_point> desde;
    while (!fin) {
      try {
        db.execAndGet("SELECT count(*) FROM Proyectos");
        db.execAndGet("SELECT count(*) FROM \"Norvane_Proveedor\"");
        if (desde)
          mayor = std::max(mayor, std::chrono::duration<double>(std::chrono::steady_clock::now() - *desde).count());
        desde.reset();
      } catch (const SQLite::Exception&) {
        if (!desde) desde = std::chrono::steady_clock::now();
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  });
  trabajo();
  fin = true;
  lector.join();
  return mayor;
}

// One online update of a fresh documents folder holding the sample catalogue and a table of the
// host's own: its time and how long a reader of the live file was kept out (lectorFuera), or
// "fallo" when it fails or leaves other than `total` catalogue rows.
std::string actualizar(const fs::path& documentos, const Servidor& s, std::int64_t total) {
  tarvo::standin::Host host;
  tarvo::setHost(&host);
  // The add-on's models are declared once a process, at its start-up, before its user can ask for
  // an update: the loader's check of the staged catalogue finds them so.
  addon::declareMedidasFabricante();
  // The update's notices (plain http, a type's second window solution) are not the figures.
  catalog::registro().set_level(spdlog::level::err);
  SinDialogos avisos;
  fs::remove_all(documentos);
  fs::create_directories(documentos);
  const catalog::BaseCatalogo base(documentos);
  tarvo::crearBaseDatosDesdeScript(base.ruta(), NV_DATA_DIR "/catalogo.sql");
  {
    SQLite::Database db(base.ruta().string(), SQLite::OPEN_READWRITE);
    db.exec("CREATE TABLE Proyectos (id INTEGER PRIMARY KEY, nombre TEXT); INSERT INTO Proyectos VALUES (1, 'Casa')");
  }
  const catalog::EntornoDescarga entorno{.base = base,
                                         .avisos = avisos,
                                         .traducir = [](std::string_view t) { return std::string(t); },
                                         .server = s.server,
                                         .serverImagenes = s.serverImagenes};
  std::optional<std::string> resultado;
  double t = 0;
  const double fuera = lectorFuera(
      base.ruta(), [&] { t = seconds([&] { resultado = catalog::OnCatalogupdate(entorno, core::Value(7), false); }); });
  std::int64_t filas = 0;
  SQLite::Database db(base.ruta().string(), SQLite::OPEN_READONLY);
  for (std::string_view tabla : catalog::kTablasCatalogo)
    filas += db.execAndGet("SELECT count(*) FROM \"" + std::string(tabla) + "\"").getInt64();
  return resultado || filas != total ? "fallo" : std::to_string(t) + " " + std::to_string(fuera);
}

// One bare insert into a fresh file, the rows read first as the server answers them: its time.
std::string insertar(const fs::path& ruta, const fs::path& catalogo) {
  std::map<std::string, core::Json> respuestas;
  for (auto& [tabla, r] : catalogtest::respuestasDe(catalogo)) {
    for (const catalog::PasoDescarga& paso : catalog::kPasosDescarga)
      if (paso.tabla == tabla) respuestas[std::string(paso.funcionURL)] = std::move(r);
  }
  fs::remove(ruta);
  return std::to_string(seconds([&] { insertarEnBruto(ruta, respuestas); }));
}

}  // namespace

int main(int argc, char** argv) {
  if (bench::smallest(argc, argv)) sizes = {.filas = {20}, .runs = 1};
  // Sizes given as numbers take the place of the default ones.
  std::vector<int> dadas;
  for (int i = 1; i < argc; ++i)
    if (const int n = std::atoi(argv[i]); n > 0) dadas.push_back(n);
  if (!dadas.empty()) sizes.filas = dadas;
  const fs::path dir = core::temporal::creaCarpeta(fs::temp_directory_path(), "descarga_bench_");
  bool bien = true;
  std::printf(
      "Online catalogue update (OnCatalogupdate: the tables staged and read with the loader, the pictures, the "
      "change) from a loopback server, beside a bare SQLiteCpp insert of the same rows (seconds, best of %d; peak "
      "resident memory of the update's process; the longest a reader of the live catalogue was kept out, best of "
      "the runs)\n",
      sizes.runs);
  for (const Crecimiento& c : kCrecimientos) {
    std::printf("  the sample catalogue with %s grown to n rows\n", c.nombre);
    std::printf("  %8s %8s %12s %12s %8s %10s %11s\n", "n", "rows", "bare insert", "update", "ratio", "peak MB",
                "reader out");
    for (int n : sizes.filas) {
      const fs::path carpeta = dir / (std::to_string(n) + (c.tablas.empty() ? "-todas" : "-productos"));
      fs::create_directories(carpeta);
      const fs::path catalogo = carpeta / "servidor.dat";
      const std::int64_t total = crearCatalogo(catalogo, c, n);
      // The two alternately, each run in processes of its own, so that what else the machine does
      // weighs on both alike; the best time of each, the update's highest peak.
      double b = 0, d = 0, memoria = 0, fuera = 0;
      bool hecho = true;
      {
        const Servidor servidor(catalogo);
        hecho = !servidor.server.empty();
        for (int i = 0; hecho && i < sizes.runs; ++i) {
          const Resultado bruto = enOtroProceso([&] { return insertar(carpeta / "bruto.dat", catalogo); });
          const Resultado descarga =
              enOtroProceso([&] { return actualizar(carpeta / "documentos", servidor, total); });
          hecho = bruto.memoria && descarga.memoria && descarga.linea != "fallo";
          if (!hecho) break;
          b = i ? std::min(b, std::stod(bruto.linea)) : std::stod(bruto.linea);
          const double tiempo = std::stod(descarga.linea);
          const double bloqueo = std::stod(descarga.linea.substr(descarga.linea.find(' ') + 1));
          d = i ? std::min(d, tiempo) : tiempo;
          fuera = i ? std::min(fuera, bloqueo) : bloqueo;
          memoria = std::max(memoria, *descarga.memoria);
        }
      }
      if (!hecho) {
        std::fprintf(stderr, "the update of %d rows did not put every row in\n", n);
        bien = false;
        continue;
      }
      std::printf("  %8d %8lld %12.5f %12.5f %8.2f %10.1f %11.3f\n", n, static_cast<long long>(total), b, d, d / b,
                  memoria, fuera);
      fs::remove_all(carpeta);
    }
  }
  std::printf("  ratio: the update over the bare insert (aim: within 3)\n");
  fs::remove_all(dir);
  return bien ? 0 : 1;
}
