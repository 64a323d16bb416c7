// The download tests' documents folder, server and dialogs.
#include "catalog/descarga_fixture.hpp"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <zip.h>

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/errors.hpp"
#include "tarvo/standin/bbdd.hpp"

namespace catalogtest {

// A file that cannot be opened gives an empty string, the same as an empty file; logoJpeg relies
// on that to notice a missing picture.
std::string bytesDe(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Patches the archive's raw bytes, since a zip holds an entry's name both in its local header and
// in the central directory. "a" must be as long as "de": the stored name lengths and offsets are
// not rewritten. An entry's contents are changed too if they hold the same bytes.
void renombrarEntrada(const std::filesystem::path& zip, const std::string& de, const std::string& a) {
  std::string bytes = bytesDe(zip);
  for (std::size_t p = bytes.find(de); p != std::string::npos; p = bytes.find(de, p + 1))
    bytes.replace(p, de.size(), a);
  std::ofstream(zip, std::ios::binary | std::ios::trunc) << bytes;
}

// The ASSERT macros need a void function and leave only this one on failure, so the caller goes on
// running with the failure recorded.
void zipDe(const std::filesystem::path& zip, const std::vector<std::pair<std::string, std::string>>& entradas,
           const std::string& contrasena) {
  int error = 0;
  zip_t* z = zip_open(zip.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  ASSERT_NE(z, nullptr) << error;
  for (const auto& [nombre, bytes] : entradas) {
    // The final 0 leaves the buffer with the caller: libzip keeps a pointer into "entradas" and
    // reads it in zip_close, so the strings must live until then.
    zip_source_t* fuente = zip_source_buffer(z, bytes.data(), bytes.size(), 0);
    ASSERT_NE(fuente, nullptr);
    const zip_int64_t i = zip_file_add(z, nombre.c_str(), fuente, ZIP_FL_ENC_UTF_8);
    ASSERT_GE(i, 0) << zip_strerror(z);
    // Stored without compression, so an unencrypted entry's bytes appear in the archive as they
    // were given.
    ASSERT_EQ(zip_set_file_compression(z, static_cast<zip_uint64_t>(i), ZIP_CM_STORE, 0), 0);
    if (!contrasena.empty()) {
      ASSERT_EQ(zip_file_set_encryption(z, static_cast<zip_uint64_t>(i), ZIP_EM_TRAD_PKWARE, contrasena.c_str()), 0);
    }
  }
  ASSERT_EQ(zip_close(z), 0) << zip_strerror(z);
}

std::string logoJpeg() {
  const std::string logo = bytesDe(NV_LOGO_JPG);
  if (logo.empty()) throw std::runtime_error("no logo at " NV_LOGO_JPG);
  return logo;
}

// A picture of 1000 bytes becomes its first 500 plus the two of the end marker, so the file ends
// as a whole JPEG does though half its data is gone.
std::string jpegCortadaConFin(const std::string& jpeg) { return jpeg.substr(0, jpeg.size() / 2) + "\xFF\xD9"; }

std::string jpegDanada(const std::string& jpeg) {
  // The coded data lie between the last start of scan (FF DA) and the end marker.
  const std::size_t scan = jpeg.rfind("\xFF\xDA");
  // With the minimum of 64 bytes, the damage covers bytes 32 to 47 after the marker, clear of both
  // the marker and the end of the file.
  if (scan == std::string::npos || jpeg.size() - scan < 64) throw std::runtime_error("no scan to damage");
  const std::size_t medio = scan + (jpeg.size() - scan) / 2;
  std::string danada = jpeg;
  // FF 00 is how coded data write a plain FF byte, so no false marker appears and the length stays
  // the same. The explicit 2 is needed because the literal holds a zero byte.
  for (std::size_t i = 0; i < 16; i += 2) danada.replace(medio + i, 2, "\xFF\x00", 2);
  return danada;
}

std::string imagenDePrueba(const char* tipo, int lado) {
  const std::unique_ptr<GdkPixbuf, decltype(&g_object_unref)> imagen(
      gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, lado, lado), &g_object_unref);
  guchar* pixeles = gdk_pixbuf_get_pixels(imagen.get());
  const int paso = gdk_pixbuf_get_rowstride(imagen.get());
  // A fixed seed gives the same noise on each run, and noise compresses badly, which keeps the
  // encoded file large. The arithmetic is unsigned so that it may wrap.
  unsigned semilla = 12345;
  for (int y = 0; y < lado; ++y) {
    for (int x = 0; x < lado * 3; ++x) {
      semilla = semilla * 1103515245u + 12345u;
      // Rows are found by the stride, not by lado * 3, because they can end in padding: 5 pixels
      // take 15 bytes but may occupy 16.
      pixeles[y * paso + x] = static_cast<guchar>(semilla >> 16);
    }
  }
  gchar* bytes = nullptr;
  gsize largo = 0;
  if (!gdk_pixbuf_save_to_buffer(imagen.get(), &bytes, &largo, tipo, nullptr, nullptr))
    throw std::runtime_error(std::string("no test picture of type ") + tipo);
  const std::unique_ptr<gchar, decltype(&g_free)> liberar(bytes, &g_free);
  return std::string(bytes, largo);
}

// Rows are keyed by column name, so two snapshots compare equal whatever the order of their
// columns; the order of the rows still counts.
std::map<std::string, std::vector<std::map<std::string, core::Value>>> contenido(const catalog::BaseCatalogo& base) {
  std::map<std::string, std::vector<std::map<std::string, core::Value>>> r;
  for (std::string_view tabla : catalog::kTablasCatalogo) {
    auto& filas = r[std::string(tabla)];
    try {
      for (const catalog::FilaCatalogo& f : base.consultaDatosTabla({.nombreTabla = std::string(tabla)})) {
        std::map<std::string, core::Value> fila;
        for (std::size_t i = 0; i < f.size(); ++i) fila[f.nombres()[i]] = f.valores()[i];
        filas.push_back(std::move(fila));
      }
    } catch (const core::FileError&) {
      // Tells a table that cannot be read from an empty one, whose list has no rows.
      filas.push_back({{"ausente", core::Value(true)}});
    }
  }
  return r;
}

// Clones the product with the lowest ID, changing only its ID and picture name. With a highest ID
// of 40 and n = 3, the new rows are 41 to 43, with pictures m00000.png to m00002.png. n must be at
// least 1, as the recursive query yields its first row before testing the limit.
std::vector<std::string> conProductos(const std::filesystem::path& origen, const std::filesystem::path& destino,
                                      int n) {
  std::filesystem::copy_file(origen, destino, std::filesystem::copy_options::overwrite_existing);
  SQLite::Database db(destino.string(), SQLite::OPEN_READWRITE);
  std::string columnas, valores;
  SQLite::Statement info(db, "PRAGMA table_info(\"Norvane_MaterialAislamiento\")");
  while (info.executeStep()) {
    const std::string c = info.getColumn(1).getString();
    columnas += (columnas.empty() ? "\"" : ", \"") + c + "\"";
    valores += (valores.empty() ? "" : ", ") + (c == "ID"                  ? std::string("m.maximo + n.i - 1")
                                                : c == "imagenComplemento" ? std::string("printf('m%05d.png', n.i - 1)")
                                                                           : "p.\"" + c + "\"");
  }
  db.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + std::to_string(n) +
          ") INSERT INTO \"Norvane_MaterialAislamiento\" (" + columnas + ") SELECT " + valores +
          " FROM n, (SELECT * FROM \"Norvane_MaterialAislamiento\" ORDER BY ID LIMIT 1) p, "
          "(SELECT MAX(ID) + 1 AS maximo FROM \"Norvane_MaterialAislamiento\") m");
  std::vector<std::string> nombres;
  for (int i = 0; i < n; ++i) {
    // Room for the largest int: "m", ten digits, ".png" and the final zero make 16. The format
    // must match the printf in the SQL, or the returned names would not be those in the table.
    char nombre[16];
    std::snprintf(nombre, sizeof nombre, "m%05d.png", i);
    nombres.emplace_back(nombre);
  }
  return nombres;
}

std::set<std::string> archivosDe(const std::filesystem::path& carpeta) {
  std::set<std::string> r;
  // The directory iterator throws on a missing folder, so that case is answered first with an
  // empty set.
  if (!std::filesystem::exists(carpeta)) return r;
  for (const auto& e : std::filesystem::recursive_directory_iterator(carpeta)) {
    if (e.is_regular_file()) r.insert(std::filesystem::relative(e.path(), carpeta).generic_string());
  }
  return r;
}

// "base" takes its path from "documentos", and that from "carpeta", so the class must declare them
// in that order. The folder has to exist before the database is created in it.
DescargaPrueba::DescargaPrueba() : documentos(carpeta.ruta() / "Documentos"), base(documentos) {
  std::filesystem::create_directories(documentos);
  tarvo::crearBaseDatosDesdeScript(base.ruta(), NV_DATA_DIR "/catalogo.sql");
  {
    SQLite::Database db(base.ruta().string(), SQLite::OPEN_READWRITE);
    // A table foreign to the catalogue, with two rows, which filasTablaHost counts to show whether
    // a download left it alone.
    db.exec("CREATE TABLE Proyectos (id INTEGER PRIMARY KEY, nombre TEXT)");
    db.exec("INSERT INTO Proyectos VALUES (1, 'Vivienda en Soria'), (2, 'Oficinas')");
  }
  tarvo::crearBaseDatosDesdeScript(catalogoServidor(), NV_DATA_DIR "/catalogo.sql");
  {
    SQLite::Database db(catalogoServidor().string(), SQLite::OPEN_READWRITE);
    // Both databases come from the same script; this sets the version in the server's copy alone.
    // The block closes the connection before the file is served.
    db.exec("UPDATE \"Norvane_VersionActual\" SET version = 20261205");
  }
  servidor.servirCatalogo(catalogoServidor());
}

// The host is state shared beyond this object, so it is put back for the next test.
DescargaPrueba::~DescargaPrueba() { tarvo::setHost(hostAnterior); }

int DescargaPrueba::filasTablaHost() const {
  SQLite::Database db(base.ruta().string());
  return db.execAndGet("SELECT count(*) FROM Proyectos").getInt();
}

catalog::EntornoDescarga DescargaPrueba::entorno() {
  return catalog::EntornoDescarga{
      .base = base,
      .avisos = avisos,
      .traducir =
          [this](std::string_view t) {
            // Keeps each text asked for and returns it untranslated, so tests can compare messages
            // with their source text. The lambda holds "this", so the result must not outlive the
            // fixture.
            traducidos.emplace_back(t);
            return std::string(t);
          },
      .server = servidor.server(),
      .serverImagenes = servidor.serverImagenes(),
      .opciones = {.conexion = std::chrono::seconds(2), .total = std::chrono::milliseconds(300)},
  };
}

}  // namespace catalogtest
