// Figures of the catalogue query: a catalogue of 10^3 insulation products and 10^4 glass selection
// rules read through consultaDatosTabla into catalogue records, beside a bare SQLiteCpp read of the
// same rows into plain structs in the same run; then the whole loader (getInformacionBD) on the
// sample catalogue grown by as many products and rules, beside a bare read of every row of its tables.
#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "addon/estado.hpp"
#include "addon/medidas_fabricante.hpp"
#include "addon/productos.hpp"
#include "bench_size.hpp"
#include "catalog/bbdd.hpp"
#include "catalog/filas.hpp"
#include "catalog/lector.hpp"
#include "catalog/registro.hpp"
#include "core/temporal.hpp"
#include "orm/model.hpp"
#include "tarvo/standin/bbdd.hpp"
#include "tarvo/standin/host_standin.hpp"

namespace {

struct Sizes {
  int productos = 1000;
  int reglas = 10000;
  int runs = 5;
};
// Main sets this before any catalogue is written; the writers, the expected counts and the printed
// headings all read it afterwards.
Sizes sizes;

// Holds the eight columns that leerConsulta also puts in its record, so both sides carry the same
// product data. leerEnBruto fills it by position, texts before numbers, and the order of the
// fields must match the list there.
struct PlainProducto {
  long long id;
  std::string nombre, descripcion, caracteristicas, url, imagen;
  double espesorMaximo, conductividad;
};
struct PlainRegla {
  long long id, vidrio;
  std::string zona, orientacion, premium;
  double minimo, maximo;
};

// The clock starts after the std::function is built, so wrapping the lambda is not counted; its
// one indirect call is.
double seconds(const std::function<void()>& work) {
  auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The tables as the catalogue download leaves them: texts UTF-8, flags as "True"/"False".
void crearCatalogo(const std::string& path) {
  // Meant for a path with no database yet: the CREATE statements throw if the tables are there.
  SQLite::Database db(path, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
  db.exec(
      "CREATE TABLE Norvane_MaterialAislamiento (ID INTEGER PRIMARY KEY, proveedor INTEGER, nombre TEXT, "
      "nombreCatalan TEXT, descripcion TEXT, descripcionCatalan TEXT, caracteristicas TEXT, "
      "caracteristicasCatalan TEXT, espesorMaximo REAL, conductividad REAL, url TEXT, imagenComplemento TEXT);"
      "CREATE TABLE Norvane_Relacion_VidrioCaracteristicasSeleccionResidencial (ID INTEGER PRIMARY KEY, "
      "proveedor INTEGER, vidrio INTEGER, zonaClimatica TEXT, orientacion TEXT, superficieMin REAL, "
      "superficieMax REAL, esPremium TEXT);"
      // The relation columns indexed, as the download and the sample catalogue leave them.
      "CREATE INDEX indice_Norvane_MaterialAislamiento_proveedor ON Norvane_MaterialAislamiento (proveedor);"
      "CREATE INDEX indice_Norvane_Relacion_VidrioCaracteristicasSeleccionResidencial_proveedor "
      "ON Norvane_Relacion_VidrioCaracteristicasSeleccionResidencial (proveedor);"
      "CREATE INDEX indice_Norvane_Relacion_VidrioCaracteristicasSeleccionResidencial_vidrio "
      "ON Norvane_Relacion_VidrioCaracteristicasSeleccionResidencial (vidrio);");
  // One commit for all the rows instead of one for each; leaving by an exception before commit
  // rolls everything back.
  SQLite::Transaction tx(db);
  // The four open places are ID, nombre, nombreCatalan and conductividad, so bind 4 below is the
  // conductivity although it stands tenth in the table. The other columns hold the same value in
  // each row.
  SQLite::Statement p(db,
                      "INSERT INTO Norvane_MaterialAislamiento VALUES (?, 7, ?, ?, 'Panel rígido de lana mineral para "
                      "fachadas y cubiertas.', 'Panell rígid de llana mineral per a façanes i cobertes.', "
                      "'λ = 0,035 W/mK; reacción al fuego A1', 'λ = 0,035 W/mK; reacció al foc A1', 20.0, ?, "
                      "'http://127.0.0.1/producto/', 'producto.png')");
  for (int i = 1; i <= sizes.productos; ++i) {
    p.bind(1, i);
    p.bind(2, "Panel aislante térmico " + std::to_string(i));
    p.bind(3, "Panell aïllant tèrmic " + std::to_string(i));
    // Gives 0.0300 to 0.0399 in a cycle of 100 products; product 250 gets 0.0350.
    p.bind(4, 0.03 + 0.0001 * (i % 100));
    p.exec();
    p.reset();
  }
  // The divisors 6 and 8 used below are the lengths of these two lists and must follow them if a
  // name is added or removed. As both are even, a zone meets only half of the orientations: A3, at
  // place 0, is paired with Norte, Este, NE and SE.
  static const char* kOrientaciones[] = {"Norte", "Sur", "Este", "Oeste", "NE", "NO", "SE", "SO"};
  static const char* kZonas[] = {"A3", "B3", "C1", "C2", "D3", "E1"};
  SQLite::Statement r(db,
                      "INSERT INTO Norvane_Relacion_VidrioCaracteristicasSeleccionResidencial VALUES "
                      "(?, 7, ?, ?, ?, 0.0, 1000.0, ?)");
  for (int i = 1; i <= sizes.reglas; ++i) {
    r.bind(1, i);
    // Glass ids go from 1 to 50 and round again: rule 49 has glass 50 and rule 50 has glass 1.
    // This catalogue has no table of glasses for them to point to.
    r.bind(2, i % 50 + 1);
    r.bind(3, kZonas[i % 6]);
    r.bind(4, kOrientaciones[i % 8]);
    // One rule in seven is premium, written as the text of the flag and not as a number.
    r.bind(5, i % 7 == 0 ? "True" : "False");
    r.exec();
    r.reset();
  }
  tx.commit();
}

// Opens its own connection on each call, so the bare time includes opening the file and preparing
// both statements, as well as freeing the rows at the end.
std::size_t leerEnBruto(const std::string& path) {
  SQLite::Database db(path, SQLite::OPEN_READONLY);
  std::vector<PlainProducto> productos;
  std::vector<PlainRegla> reglas;
  SQLite::Statement p(db, "SELECT * FROM \"Norvane_MaterialAislamiento\"");
  while (p.executeStep()) {
    // The column numbers follow the CREATE TABLE in crearCatalogo. The supplier, 1, and the
    // Catalan texts, 3, 5 and 7, are passed over, and the two numbers, 8 and 9, come last because
    // the struct has them last.
    productos.push_back({p.getColumn(0).getInt64(), p.getColumn(2).getString(), p.getColumn(4).getString(),
                         p.getColumn(6).getString(), p.getColumn(10).getString(), p.getColumn(11).getString(),
                         p.getColumn(8).getDouble(), p.getColumn(9).getDouble()});
  }
  SQLite::Statement r(db, "SELECT * FROM \"Norvane_Relacion_VidrioCaracteristicasSeleccionResidencial\"");
  while (r.executeStep()) {
    reglas.push_back({r.getColumn(0).getInt64(), r.getColumn(2).getInt64(), r.getColumn(3).getString(),
                      r.getColumn(4).getString(), r.getColumn(7).getString(), r.getColumn(5).getDouble(),
                      r.getColumn(6).getDouble()});
  }
  return productos.size() + reglas.size();
}

// Through the query into records, as the catalogue reader builds them (the Spanish columns).
std::size_t leerConsulta(const catalog::BaseCatalogo& base) {
  catalog::TextosRecortados recortados;
  // Each record is allocated by itself and held by a shared pointer, so the time measured covers
  // that cost too, which the plain structs in a vector do not have.
  std::vector<std::shared_ptr<addon::Producto>> productos;
  for (const auto& f : base.consultaDatosTabla({.nombreTabla = "Norvane_MaterialAislamiento"}, &recortados)) {
    // The empty list stands for the product's thicknesses: this catalogue has no table of them, so
    // there is nothing to look up.
    auto p = std::make_shared<addon::Producto>(catalog::valorIdioma(f, "nombre", "es").text(), std::vector<double>{},
                                               f.at("conductividad").asReal(),
                                               catalog::valorIdioma(f, "descripcion", "es").text());
    p->caracteristicas = catalog::valorIdioma(f, "caracteristicas", "es").text();
    p->espesorMaximo = f.at("espesorMaximo").asReal();
    p->url = f.at("url").text();
    p->imagen = f.at("imagenComplemento").text();
    p->id = f.at("ID");
    productos.push_back(std::move(p));
  }
  std::vector<std::shared_ptr<addon::CaracteristicasSeleccionVidrioResidencial>> reglas;
  for (const auto& f : base.consultaDatosTabla(
           {.nombreTabla = "Norvane_Relacion_VidrioCaracteristicasSeleccionResidencial"}, &recortados)) {
    auto r = std::make_shared<addon::CaracteristicasSeleccionVidrioResidencial>();
    // The id, the zone, the orientation and the flag are handed over as the query gave them, with
    // no conversion here; only the two areas are turned into numbers.
    r->id = f.at("ID");
    r->zonaClimatica = f.at("zonaClimatica");
    r->orientacion = f.at("orientacion");
    r->superficieMinima = f.at("superficieMin").asReal();
    r->superficieMaxima = f.at("superficieMax").asReal();
    r->esPremium = f.at("esPremium");
    reglas.push_back(std::move(r));
  }
  return productos.size() + reglas.size();
}

// The sample catalogue with `productos` more insulation products (each with two thicknesses and an
// icon) and `reglas` more residential rules of its three glasses.
void crearCatalogoCompleto(const std::filesystem::path& path) {
  tarvo::crearBaseDatosDesdeScript(path, NV_DATA_DIR "/catalogo.sql");
  // Opened without the create flag, so if the sample were not at this path the open would throw
  // instead of starting an empty database.
  SQLite::Database db(path.string(), SQLite::OPEN_READWRITE);
  SQLite::Transaction tx(db);
  SQLite::Statement p(db,
                      "INSERT INTO Norvane_MaterialAislamiento VALUES (?, 7, ?, ?, 'Panel rígido de lana mineral.', "
                      "'Panell rígid de llana mineral.', 'Reacción al fuego A1', 'Reacció al foc A1', 20.0, 0.035, "
                      "'http://127.0.0.1/producto/', 'producto.png')");
  SQLite::Statement e(db, "INSERT INTO Norvane_EspesorMaterial (material, espesor) VALUES (?, ?)");
  SQLite::Statement i(db, "INSERT INTO Norvane_Relacion_IconoMaterial (material, icono) VALUES (?, 1)");
  for (int k = 0; k < sizes.productos; ++k) {
    // Starting at 100 leaves 1 to 99 to the sample's own rows. With 1000 products the ids run from
    // 100 to 1099, and the thickness and icon rows below carry the same id to belong to their
    // product.
    const int id = 100 + k;
    p.bind(1, id);
    p.bind(2, "Panel aislante térmico " + std::to_string(id));
    p.bind(3, "Panell aïllant tèrmic " + std::to_string(id));
    p.exec();
    p.reset();
    // With these two, the product row and the icon row, each product adds four rows: 1000 products
    // make 4000, and the 10000 rules bring the growth to 14000.
    for (double espesor : {0.06, 0.08}) {
      e.bind(1, id);
      e.bind(2, espesor);
      e.exec();
      e.reset();
    }
    i.bind(1, id);
    i.exec();
    i.reset();
  }
  SQLite::Statement r(db,
                      "INSERT INTO Norvane_Relacion_VidrioCaracteristicasSeleccionResidencial "
                      "(proveedor, vidrio, zonaClimatica, orientacion, superficieMin, superficieMax, esPremium) "
                      "VALUES (7, ?, 'D3', 'Sur', 0.0, 1000.0, 'False')");
  for (int k = 0; k < sizes.reglas; ++k) {
    // Shares the rules out among glasses 1, 2 and 3 in turn, so with 10000 rules glass 1 gets 3334
    // and the others 3333 each.
    r.bind(1, k % 3 + 1);
    r.exec();
    r.reset();
  }
  tx.commit();
}

// The sample catalogue with each product table (insulation, boards, finishes, glasses, frames) ten
// times as long, by copies of its last row: the shape of a real catalogue, whose products grow and
// whose solutions stay one of each type.
void crearCatalogoReal(const std::filesystem::path& path) {
  tarvo::crearBaseDatosDesdeScript(path, NV_DATA_DIR "/catalogo.sql");
  SQLite::Database db(path.string(), SQLite::OPEN_READWRITE);
  SQLite::Transaction tx(db);
  for (const char* tabla : {"Norvane_MaterialAislamiento", "Norvane_MaterialPlaca", "Norvane_MaterialAcabado",
                            "Norvane_Vidrio", "Norvane_Marco"}) {
    // A table name cannot be a bound value in SQL, so it is joined into the statement's text, in
    // quotes; the names come only from the list above.
    const std::string t = "\"" + std::string(tabla) + "\"";
    std::string otras;
    SQLite::Statement info(db, "PRAGMA table_info(" + t + ")");
    while (info.executeStep())
      if (info.getColumn(1).getString() != "ID") otras += ", \"" + info.getColumn(1).getString() + "\"";
    // The count and the highest id are read before the first copy, because the copies change both.
    // They may differ when ids have gaps: with 3 rows and a highest id of 7, the 27 copies take
    // ids 8 to 34 and the table ends with 30 rows. An empty table gives a count of 0 and gets no
    // copies.
    const std::int64_t n = db.execAndGet("SELECT count(*) FROM " + t).getInt64();
    const std::int64_t ultima = db.execAndGet("SELECT max(ID) FROM " + t).getInt64();
    SQLite::Statement copia(db, "INSERT INTO " + t + " (ID" + otras + ") SELECT ?" + otras + " FROM " + t + " WHERE ID = ?");
    for (std::int64_t k = 1; k <= 9 * n; ++k) {
      copia.bind(1, ultima + k);
      // The source is the same original row for each copy; only its ID is replaced.
      copia.bind(2, ultima);
      copia.exec();
      copia.reset();
    }
  }
  tx.commit();
}

// Every row of every table, each value as text, with one connection.
std::size_t leerTablasEnBruto(const std::string& path) {
  SQLite::Database db(path, SQLite::OPEN_READONLY);
  std::vector<std::string> tablas;
  // The names are gathered in full before any table is read. Indexes and views are left out by the
  // type, while a table SQLite keeps for itself would be counted with the rest.
  SQLite::Statement t(db, "SELECT name FROM sqlite_master WHERE type = 'table'");
  while (t.executeStep()) tablas.push_back(t.getColumn(0).getString());
  std::vector<std::vector<std::string>> filas;
  for (const std::string& tabla : tablas) {
    SQLite::Statement s(db, "SELECT * FROM \"" + tabla + "\"");
    while (s.executeStep()) {
      std::vector<std::string> fila;
      // A number comes out in its text form and a NULL as an empty string, so no column needs its
      // type known.
      for (int c = 0; c < s.getColumnCount(); ++c) fila.push_back(s.getColumn(c).getString());
      filas.push_back(std::move(fila));
    }
  }
  return filas.size();
}

}  // namespace

int main(int argc, char** argv) {
  if (bench::smallest(argc, argv)) sizes = {.productos = 10, .reglas = 100, .runs = 1};
  namespace fs = std::filesystem;
  const fs::path dir = core::temporal::creaCarpeta(fs::temp_directory_path(), "catalogo_bench_");
  const catalog::BaseCatalogo base(dir);
  crearCatalogo(base.ruta().string());

  // 1000 + 10000 = 11000 at the full sizes, and 110 at the smallest.
  const std::size_t filas = static_cast<std::size_t>(sizes.productos + sizes.reglas);
  std::size_t leidas = 0, registros = 0;
  double bare = 0, query = 0;
  for (int i = 0; i < sizes.runs; ++i) {
    // The two reads take turns in each run, so a slow spell of the machine is likelier to touch
    // both than to bend the ratio.
    const double b = seconds([&] { leidas = leerEnBruto(base.ruta().string()); });
    const double q = seconds([&] { registros = leerConsulta(base); });
    bare = i ? std::min(bare, b) : b;
    query = i ? std::min(query, q) : q;
  }
  const bool completa = leidas == filas && registros == filas;
  if (!completa) std::fprintf(stderr, "read %zu bare rows and %zu records; expected %zu\n", leidas, registros, filas);

  std::printf("Catalogue query, %d insulation products, %d glass selection rules (seconds, best of %d)\n",
              sizes.productos, sizes.reglas, sizes.runs);
  std::printf("  bare SQLiteCpp read into plain structs        %9.5f\n", bare);
  std::printf("  consultaDatosTabla into catalogue records     %9.5f   ratio %.2f (aim: within 5)\n", query,
              query / bare);

  // The whole loader on the grown sample catalogue, in a directory of its own.
  tarvo::standin::Host host;
  tarvo::setHost(&host);
  addon::declareMedidasFabricante();
  // Messages below error level are dropped, so they neither mix with the figures nor add their
  // writing to the loader's time.
  catalog::registro().set_level(spdlog::level::err);
  const catalog::BaseCatalogo completo(dir / "completo");
  // SQLite makes a missing file but not a missing folder, so the folder has to be there before the
  // catalogue is written.
  fs::create_directories(dir / "completo");
  crearCatalogoCompleto(completo.ruta());
  double bareTodo = 0, cargador = 0;
  std::size_t filasTodo = 0, productos = 0;
  for (int i = 0; i < sizes.runs; ++i) {
    const double b = seconds([&] { filasTodo = leerTablasEnBruto(completo.ruta().string()); });
    // Each run gets a new state, and the reader is built before the clock starts, so only
    // getInformacionBD is timed. The state is declared before the object built on it and so
    // outlives it.
    addon::EstadoComplemento estado;
    addon::EstadoInstalado instalado(estado);
    catalog::LectorCatalogo lector(completo, "es");
    const double c = seconds([&] { lector.getInformacionBD(); });
    // Taken now because the state ends with this turn of the loop; the check near the end of main
    // needs the number.
    productos = estado.listadoProductos.size();
    // Done after the timing, so that the next run, and the load of the other catalogue further
    // down, begin with an empty store.
    orm::Store::instance().clear();
    bareTodo = i ? std::min(bareTodo, b) : b;
    cargador = i ? std::min(cargador, c) : c;
  }
  std::printf("Catalogue loader, the sample catalogue with %d more products and %d more rules, %zu rows (seconds)\n",
              sizes.productos, sizes.reglas, filasTodo);
  std::printf("  bare SQLiteCpp read of every row, one connection %9.5f\n", bareTodo);
  std::printf("  getInformacionBD into the state               %9.5f   ratio %.2f (aim: within 5)\n", cargador,
              cargador / bareTodo);
  // A real catalogue's shape, read as the add-on's start-up reads its catalogue.
  {
    const catalog::BaseCatalogo real(dir / "real");
    fs::create_directories(dir / "real");
    crearCatalogoReal(real.ruta());
    double carga = 0;
    std::size_t filasReal = 0;
    for (int i = 0; i < sizes.runs; ++i) {
      // The row count is wanted only for the heading and the file does not change between runs, so
      // one read is enough; it is not timed.
      if (i == 0) filasReal = leerTablasEnBruto(real.ruta().string());
      addon::EstadoComplemento estado;
      addon::EstadoInstalado instalado(estado);
      catalog::LectorCatalogo lector(real, "es");
      const double c = seconds([&] { lector.getInformacionBD(); });
      orm::Store::instance().clear();
      carga = i ? std::min(carga, c) : c;
    }
    std::printf("Catalogue loader, the sample catalogue with ten times its products, glasses and frames, %zu rows "
                "(seconds, best of %d)\n",
                filasReal, sizes.runs);
    // This aim is in seconds, not a ratio, and no bare time is taken beside it.
    std::printf("  getInformacionBD into the state               %9.5f   (aim: within 0.02)\n", carga);
  }
  // The sample's own insulation products, counted in the sample script's table.
  std::size_t productosMuestra = 0;
  {
    // The sample is built once more, unchanged, because the grown catalogue already mixes its own
    // products with the added ones. If the sample had 4, the loader would have to give 1004 at the
    // full size.
    const catalog::BaseCatalogo muestra(dir / "muestra");
    fs::create_directories(dir / "muestra");
    tarvo::crearBaseDatosDesdeScript(muestra.ruta(), NV_DATA_DIR "/catalogo.sql");
    SQLite::Database db(muestra.ruta().string(), SQLite::OPEN_READONLY);
    productosMuestra =
        static_cast<std::size_t>(db.execAndGet("SELECT COUNT(*) FROM \"Norvane_MaterialAislamiento\"").getInt64());
  }
  // Compares the last run on the grown catalogue; the load of the tenfold one is timed but its
  // products are not counted.
  const bool cargado = productos == static_cast<std::size_t>(sizes.productos) + productosMuestra;
  if (!cargado) std::fprintf(stderr, "loaded %zu insulation products\n", productos);
  fs::remove_all(dir);
  // Fails when either check on the counts fails; the times and ratios are only printed, so a slow
  // run still returns 0.
  return completa && cargado ? 0 : 1;
}
