// The download tests' documents folder, server and dialogs.
#include "catalog/descarga_fixture.hpp"

#include <SQLiteCpp/Database.h>
#include <gdk-pixbuf/gdk-pixbuf.h>

#include <memory>
#include <stdexcept>

#include "core/errors.hpp"
#include "tarvo/standin/bbdd.hpp"

namespace catalogtest {

std::string bytesDe(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void renombrarEntrada(const std::filesystem::path& zip, const std::string& de, const std::string& a) {
  std::string bytes = bytesDe(zip);
  for (std::size_t p = bytes.find(de); p != std::string::npos; p = bytes.find(de, p + 1))
    bytes.replace(p, de.size(), a);
  std::ofstream(zip, std::ios::binary | std::ios::trunc) << bytes;
}

std::string imagenDePrueba(const char* tipo, int lado) {
  const std::unique_ptr<GdkPixbuf, decltype(&g_object_unref)> imagen(
      gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, lado, lado), &g_object_unref);
  guchar* pixeles = gdk_pixbuf_get_pixels(imagen.get());
  const int paso = gdk_pixbuf_get_rowstride(imagen.get());
  unsigned semilla = 12345;
  for (int y = 0; y < lado; ++y) {
    for (int x = 0; x < lado * 3; ++x) {
      semilla = semilla * 1103515245u + 12345u;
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
      filas.push_back({{"ausente", core::Value(true)}});
    }
  }
  return r;
}

std::set<std::string> archivosDe(const std::filesystem::path& carpeta) {
  std::set<std::string> r;
  if (!std::filesystem::exists(carpeta)) return r;
  for (const auto& e : std::filesystem::recursive_directory_iterator(carpeta)) {
    if (e.is_regular_file()) r.insert(std::filesystem::relative(e.path(), carpeta).generic_string());
  }
  return r;
}

DescargaPrueba::DescargaPrueba() : documentos(carpeta.ruta() / "Documentos"), base(documentos) {
  std::filesystem::create_directories(documentos);
  tarvo::crearBaseDatosDesdeScript(base.ruta(), NV_DATA_DIR "/catalogo.sql");
  {
    SQLite::Database db(base.ruta().string(), SQLite::OPEN_READWRITE);
    db.exec("CREATE TABLE Proyectos (id INTEGER PRIMARY KEY, nombre TEXT)");
    db.exec("INSERT INTO Proyectos VALUES (1, 'Vivienda en Soria'), (2, 'Oficinas')");
  }
  tarvo::crearBaseDatosDesdeScript(catalogoServidor(), NV_DATA_DIR "/catalogo.sql");
  {
    SQLite::Database db(catalogoServidor().string(), SQLite::OPEN_READWRITE);
    db.exec("UPDATE \"Norvane_VersionActual\" SET version = 20261205");
  }
  servidor.servirCatalogo(catalogoServidor());
}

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
            traducidos.emplace_back(t);
            return std::string(t);
          },
      .server = servidor.server(),
      .serverImagenes = servidor.serverImagenes(),
      .opciones = {.conexion = std::chrono::seconds(2), .total = std::chrono::milliseconds(300)},
  };
}

}  // namespace catalogtest
