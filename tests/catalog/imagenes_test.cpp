// Tests for the product pictures: their names from the catalogue, their addresses and their
// download into the maker's image folder.
#include "catalog/imagenes.hpp"

#include <SQLiteCpp/Database.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "catalog/causa_fallo.hpp"
#include "catalog/cita.hpp"
#include "catalog/descarga_fixture.hpp"
#include "core/errors.hpp"
#include "support/disco_lleno.hpp"
#include "support/paginas_fabricante.hpp"

namespace catalog {
namespace {

using catalogtest::Fallo;

class Imagenes : public catalogtest::DescargaPrueba {
 protected:
  std::filesystem::path carpetaImagenes() const { return documentos / "Norvane" / "imagenes"; }
  std::string leer(const std::string& nombre) const { return catalogtest::bytesDe(carpetaImagenes() / nombre); }
  void escribir(const std::string& nombre, const std::string& bytes) const {
    std::filesystem::create_directories(carpetaImagenes());
    std::ofstream(carpetaImagenes() / nombre, std::ios::binary) << bytes;
  }
  static std::vector<core::Value> lista(std::initializer_list<core::Value> v) { return v; }

  // What descargaImagenes gave: the names that failed and the pictures it staged (by name, with the
  // bytes a change would put in). The staging is dropped on return, as a failed update drops it.
  struct Descargadas {
    std::vector<std::string> fallidas{};
    std::map<std::string, std::string> preparadas{};
  };
  Descargadas descargar(const EntornoDescarga& e, const std::vector<core::Value>& nombres) {
    Colocacion colocacion(documentos, "La imagen «{}»");
    Descargadas d{.fallidas = descargaImagenes(e, nombres, colocacion)};
    for (const auto& [preparado, destino] : colocacion.archivos()) {
      const std::string nombre = destino.filename().string();
      if (std::find(d.fallidas.begin(), d.fallidas.end(), nombre) == d.fallidas.end())
        d.preparadas[nombre] = catalogtest::bytesDe(preparado);
    }
    return d;
  }
};

TEST_F(Imagenes, NamesComeFromTheEightColumnsAndTheBannersOnceEach) {
  {
    SQLite::Database db(base.ruta().string(), SQLite::OPEN_READWRITE);
    // An empty cell adds nothing; a missing value joins the list (and fails when downloaded).
    db.exec("UPDATE \"Norvane_Marco\" SET imagen = '' WHERE imagen = 'marco_al.png'");
    db.exec("UPDATE \"Norvane_MaterialPlaca\" SET imagenComplemento = NULL");
  }
  const std::vector<core::Value> esperado{"tipo_sate.png",
                                          "tipo_camara.png",
                                          "tipo_ventana.png",
                                          "tipo_trasdosado.png",
                                          "tipo_ventilada.png",
                                          "tipo_cubierta.png",
                                          "tipo_suelo.png",
                                          "solucion_sate.png",
                                          "solucion_camara.png",
                                          "solucion_trasdosado.png",
                                          "solucion_autoportante.png",
                                          "solucion_ventilada.png",
                                          "solucion_cubierta_int.png",
                                          "solucion_cubierta_ext.png",
                                          "solucion_suelo_ext.png",
                                          "solucion_suelo_int.png",
                                          "lm035.png",
                                          "insuflada.png",
                                          "lm032.png",
                                          "eps031.png",
                                          core::Value(),
                                          "acabado.png",
                                          "pintura.png",
                                          "alicatado.png",
                                          "revoco.png",
                                          "solucion_ventana.png",
                                          "solucion_vidrio.png",
                                          "vidrio_be.png",
                                          modeltest::paginaDelFabricante("/vidrio-be/"),
                                          "vidrio_cs.png",
                                          modeltest::paginaDelFabricante("/vidrio-cs/"),
                                          "vidrio_triple.png",
                                          modeltest::paginaDelFabricante("/vidrio-triple/"),
                                          "vidrio_incoloro.png",
                                          modeltest::paginaDelFabricante("/vidrio-incoloro/"),
                                          "vidrio_acido.png",
                                          modeltest::paginaDelFabricante("/vidrio-acido/"),
                                          "marco_pvc.png",
                                          "banner.png",
                                          "bannerOriginal.png"};
  EXPECT_EQ(nombresImagenes(base), esperado);
}

TEST(DireccionImagen, NamesArePercentEncodedOnTheirCp1252Bytes) {
  const struct {
    const char* name;
    const char* servidor;
    const char* nombre;
    const char* direccion;
  } casos[] = {
      {"plain", "http://127.0.0.1:8080", "vidrio_be.png",
       "http://127.0.0.1:8080/static/cmv/static/media/imagenesComplementos/Norvane/vidrio_be.png"},
      // A root ending in a slash keeps it: two slashes before "static".
      {"root_with_slash", "http://127.0.0.1:8080/", "a.png",
       "http://127.0.0.1:8080//static/cmv/static/media/imagenesComplementos/Norvane/a.png"},
      {"blank_and_enye", "http://127.0.0.1:8080", "vidrio ñ.png",
       "http://127.0.0.1:8080/static/cmv/static/media/imagenesComplementos/Norvane/vidrio%20%F1.png"},
      {"euro_and_reserved", "http://127.0.0.1:8080", "€ a+b#c?.pdf",
       "http://127.0.0.1:8080/static/cmv/static/media/imagenesComplementos/Norvane/%80%20a%2Bb%23c%3F.pdf"},
      {"kept_characters", "http://127.0.0.1:8080", "A-z_0.9/x",
       "http://127.0.0.1:8080/static/cmv/static/media/imagenesComplementos/Norvane/A-z_0.9/x"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(direccionImagen(c.servidor, "Norvane", c.nombre), c.direccion);
  }
}

TEST(EsNombreImagen, OnlyPlainPictureAndPdfNamesAreFilesOfTheFolder) {
  const struct {
    const char* nombre;
    bool valido;
  } casos[] = {
      {"a.png", true},       {"A.PNG", true},
      {"foto.jpeg", true},   {"foto.jpg", true},
      {"g.gif", true},       {"v.svg", true},
      {"ficha ñ.pdf", true}, {"", false},
      {".png", false},       {"sin_extension", false},
      {"a.exe", false},      {"a.png.exe", false},
      {"../a.png", false},   {"sub/a.png", false},
      {"sub\\a.png", false}, {"/a.png", false},
      {"C:a.png", false},    {"..", false},
      {"a\n.png", false},    {"http://127.0.0.1/vidrio-be/", false},
  };
  for (const auto& c : casos) EXPECT_EQ(esNombreImagen(c.nombre), c.valido) << c.nombre;
}

// Nothing is put in place by the downloads: each picture is staged for the change.
TEST_F(Imagenes, EachSuccessMovesTheProgressAndIsStagedLeavingThePicturesInPlace) {
  const std::string a = catalogtest::imagenDePrueba(), b = catalogtest::imagenDePrueba("jpeg"), c = "%PDF-1.4 ficha";
  servidor.imagenes = {{"a.png", a}, {"b.jpg", b}, {"c.pdf", c}};
  escribir("a.png", "viejo");
  escribir("c.pdf", "viejo c");
  struct Caso {
    const char* name;
    std::map<std::string, Fallo> fallos;
    std::vector<int> valores;
    std::vector<std::string> fallidas;
    std::map<std::string, std::string> archivos;
  };
  const Caso casos[] = {
      {"all_succeed", {}, {25, 50, 75, 100}, {}, {{"a.png", a}, {"b.jpg", b}, {"c.pdf", c}}},
      // A failed entry does not move the counter.
      {"first_missing",
       {{"a.png", Fallo::NoEncontrada}},
       {25, 50, 100},
       {"a.png"},
       {{"b.jpg", b}, {"c.pdf", c}}},
      {"cut_mid_body", {{"c.pdf", Fallo::CorteEnCuerpo}}, {25, 50, 100}, {"c.pdf"}, {{"a.png", a}, {"b.jpg", b}}},
      {"refused", {{"b.jpg", Fallo::Rechazada}}, {25, 50, 100}, {"b.jpg"}, {{"a.png", a}, {"c.pdf", c}}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.name);
    escribir("a.png", "viejo a");
    escribir("b.jpg", "viejo b");
    escribir("c.pdf", "viejo c");
    servidor.fallos = c.fallos;
    avisos.dialogos.clear();
    const auto d = descargar(entorno(), lista({"a.png", "b.jpg", "c.pdf"}));
    EXPECT_EQ(d.fallidas, c.fallidas);
    ASSERT_EQ(avisos.dialogos.size(), 1u);
    EXPECT_EQ(avisos.dialogos[0].titulo, "Descargando...");
    EXPECT_EQ(avisos.dialogos[0].mensaje, "Descargando las imágenes de productos Norvane.\nPor favor, espere...");
    EXPECT_EQ(avisos.dialogos[0].valores, c.valores);
    EXPECT_TRUE(avisos.dialogos[0].destruido);
    EXPECT_EQ(d.preparadas, c.archivos);
    // Every picture in place keeps its old bytes, and no staged or partial file is left beside it.
    for (const char* nombre : {"a.png", "b.jpg", "c.pdf"})
      EXPECT_EQ(leer(nombre), std::string("viejo ") + nombre[0]) << nombre;
    EXPECT_EQ(catalogtest::archivosDe(carpetaImagenes()), (std::set<std::string>{"a.png", "b.jpg", "c.pdf"}));
  }
}

// The disk fills while a picture is written: the old picture stays whole, no temporary file is left
// beside it, the log names the file, and the next picture is still downloaded.
TEST_F(Imagenes, ADiskThatFillsMidPictureLeavesTheOldOneWhole) {
  servidor.imagenes = {{"grande.png", catalogtest::imagenDePrueba("png", 200)}, {"chica.png", catalogtest::imagenDePrueba()}};
  escribir("grande.png", "viejo");
  Descargadas d;
  {
    const modeltest::DiscoLleno lleno(4096);
    d = descargar(entorno(), lista({"grande.png", "chica.png"}));
  }
  EXPECT_EQ(d.fallidas, std::vector<std::string>{"grande.png"});
  EXPECT_EQ(leer("grande.png"), "viejo");
  EXPECT_EQ(d.preparadas, (std::map<std::string, std::string>{{"chica.png", catalogtest::imagenDePrueba()}}));
  EXPECT_EQ(catalogtest::archivosDe(carpetaImagenes()), (std::set<std::string>{"grande.png"}));
  // The staged file beside it is named.
  const std::string nombrado = "No se ha podido guardar «" + (carpetaImagenes() / "grande.png.nuevo-").string();
  EXPECT_TRUE(std::any_of(captura.lineas().begin(), captura.lineas().end(),
                          [&](const std::string& l) { return l.starts_with("Exception: " + nombrado); }));
}

TEST_F(Imagenes, NamesThatAreNotPlainPicturesAreNeverRequested) {
  servidor.imagenes = {{"bueno.png", catalogtest::imagenDePrueba()},
                       {std::string("vidrio \xF1.png"), catalogtest::imagenDePrueba("png", 3)}};
  const std::size_t antes = captura.lineas().size();
  const std::string conNul("a\0b.png", 7);
  const std::string enorme = std::string(100000, 'x') + "/x.png";
  const auto d = descargar(
      entorno(), lista({"../fuera.png", "/etc/abs.png", "sub/x.png", "C:x.png", "programa.exe", core::Value(5),
                        core::Value(), "http://127.0.0.1/vidrio-be/", "bueno.png", "vidrio ñ.png", conNul, enorme}));
  EXPECT_TRUE(d.fallidas.empty());
  const std::string prefijo = "/static/cmv/static/media/imagenesComplementos/Norvane/";
  EXPECT_EQ(servidor.peticiones(),
            (std::vector<std::string>{"/" + prefijo + "bueno.png", "/" + prefijo + "vidrio%20%F1.png"}));
  const std::map<std::string, std::string> preparadas{{"bueno.png", catalogtest::imagenDePrueba()},
                                                     {"vidrio ñ.png", catalogtest::imagenDePrueba("png", 3)}};
  EXPECT_EQ(d.preparadas, preparadas);
  // The image folder the staging made goes with it.
  EXPECT_EQ(catalogtest::archivosDe(documentos), (std::set<std::string>{"bbdd.dat"}));
  EXPECT_FALSE(std::filesystem::exists(carpetaImagenes()));
  // Each skipped name is logged.
  std::size_t omitidas = 0;
  for (std::size_t i = antes; i < captura.lineas().size(); ++i)
    omitidas += captura.lineas()[i].starts_with("Imagen omitida");
  EXPECT_EQ(omitidas, 10u);
  EXPECT_EQ(avisos.dialogos[0].valores, (std::vector<int>{7, 15, 100}));
  // Quoted as a reader sees them, each on one line of its own: a NUL written out, a long name by its
  // head.
  const std::string noEs = " no es un nombre de imagen o PDF de la carpeta de imágenes";
  for (const std::string& linea :
       {"Imagen omitida: «a\\u0000b.png»" + noEs, "Imagen omitida: «" + enorme.substr(0, kLargoCita) + "…»" + noEs}) {
    EXPECT_NE(std::find(captura.lineas().begin() + static_cast<long>(antes), captura.lineas().end(), linea),
              captura.lineas().end())
        << linea;
  }
  for (std::size_t i = antes; i < captura.lineas().size(); ++i) {
    EXPECT_EQ(captura.lineas()[i].find('\0'), std::string::npos) << i;
    EXPECT_LT(captura.lineas()[i].size(), 1000u) << i;
  }
}

TEST_F(Imagenes, AnEmptyListStagesAndRequestsNothing) {
  const auto d = descargar(entorno(), {});
  EXPECT_TRUE(d.fallidas.empty());
  EXPECT_TRUE(d.preparadas.empty());
  EXPECT_FALSE(std::filesystem::exists(carpetaImagenes()));
  EXPECT_TRUE(servidor.peticiones().empty());
  ASSERT_EQ(avisos.dialogos.size(), 1u);
  EXPECT_EQ(avisos.dialogos[0].valores, std::vector<int>{100});
}

TEST_F(Imagenes, TheUpdateFailsWhenTheNamesCannotBeReadOrATransferFails) {
  for (const core::Value& nombre : nombresImagenes(base)) {
    if (nombre.isText() && esNombreImagen(nombre.text()))
      servidor.imagenes[nombre.text()] = catalogtest::imagenDePrueba();
  }
  servidor.imagenes["banner.png"] = catalogtest::imagenDePrueba("png", 3);
  // The names come from the catalogue given (the update's staged one), not from the live one.
  const std::filesystem::path otro = carpeta.ruta() / "otro" / "bbdd.dat";
  std::filesystem::create_directories(otro.parent_path());
  std::filesystem::copy_file(base.ruta(), otro);
  {
    SQLite::Database db(otro.string(), SQLite::OPEN_READWRITE);
    db.exec("UPDATE \"Norvane_Marco\" SET imagen = 'marco_otro.png' WHERE imagen = 'marco_al.png'");
  }
  servidor.imagenes["marco_otro.png"] = catalogtest::imagenDePrueba("png", 4);
  {
    Colocacion colocacion(documentos, "La imagen «{}»");
    EXPECT_EQ(actualizaImagenesFabricante(entorno(), BaseCatalogo::deArchivo(otro), colocacion), std::nullopt);
    std::map<std::string, std::string> preparadas;
    for (const auto& [p, destino] : colocacion.archivos()) {
      preparadas[destino.filename().string()] = catalogtest::bytesDe(p);
    }
    EXPECT_EQ(preparadas.at("banner.png"), catalogtest::imagenDePrueba("png", 3));
    EXPECT_EQ(preparadas.at("marco_otro.png"), catalogtest::imagenDePrueba("png", 4));
    EXPECT_EQ(preparadas.count("marco_al.png"), 0u);
  }

  // A transfer that fails is the user's concern: the update reports it, counted in words that fit.
  servidor.fallos["banner.png"] = Fallo::NoEncontrada;
  {
    Colocacion colocacion(documentos, "La imagen «{}»");
    EXPECT_EQ(actualizaImagenesFabricante(entorno(), base, colocacion), std::string(kErrorBD));
  }
  EXPECT_EQ(captura.lineas().back(), "Exception: no se ha podido descargar 1 imagen del catálogo");
  servidor.fallos["bannerOriginal.png"] = Fallo::NoEncontrada;
  {
    Colocacion colocacion(documentos, "La imagen «{}»");
    EXPECT_EQ(actualizaImagenesFabricante(entorno(), base, colocacion), std::string(kErrorBD));
  }
  EXPECT_EQ(captura.lineas().back(), "Exception: no se han podido descargar 2 imágenes del catálogo");

  // A table missing: nothing is requested.
  {
    SQLite::Database db(base.ruta().string(), SQLite::OPEN_READWRITE);
    db.exec("DROP TABLE \"Norvane_TipoSolucion\"");
  }
  const std::size_t peticiones = servidor.peticiones().size();
  const std::size_t dialogos = avisos.dialogos.size();
  {
    Colocacion colocacion(documentos, "La imagen «{}»");
    EXPECT_EQ(actualizaImagenesFabricante(entorno(), base, colocacion), std::string(kErrorBD));
  }
  EXPECT_EQ(servidor.peticiones().size(), peticiones);
  EXPECT_EQ(avisos.dialogos.size(), dialogos);
  EXPECT_TRUE(captura.lineas().back().starts_with("Exception: ")) << captura.lineas().back();
}

// A catalogue naming more pictures than one change puts in is refused before any is fetched or
// staged, the limit named: neither the server nor the dialog sees any of them.
TEST_F(Imagenes, MorePicturesThanAChangePutsAreRefusedBeforeAnyIsFetched) {
  const std::filesystem::path otro = carpeta.ruta() / "otro" / "bbdd.dat";
  std::filesystem::create_directories(otro.parent_path());
  std::filesystem::copy_file(base.ruta(), otro);
  std::size_t propias = 0;
  for (const core::Value& n : nombresImagenes(base)) propias += n.isText() && esNombreImagen(n.text());
  {
    // Finishes of another supplier, each naming a picture of its own, to one past the limit.
    SQLite::Database db(otro.string(), SQLite::OPEN_READWRITE);
    db.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
            std::to_string(kMaximoArchivosCambio + 1 - propias) +
            ") INSERT INTO \"Norvane_MaterialAcabado\" (ID, proveedor, imagenComplemento) "
            "SELECT 1000 + i, 999, printf('a%06d.png', i) FROM n");
  }
  const std::size_t peticiones = servidor.peticiones().size();
  const std::size_t lineas = captura.lineas().size();
  Colocacion colocacion(documentos, "La imagen «{}»");
  CausaFallo causa;
  EntornoDescarga e = entorno();
  e.causa = &causa;
  EXPECT_EQ(actualizaImagenesFabricante(e, BaseCatalogo::deArchivo(otro), colocacion), std::string(kErrorBD));
  EXPECT_EQ(servidor.peticiones().size(), peticiones);
  EXPECT_TRUE(avisos.dialogos.empty());
  EXPECT_TRUE(colocacion.archivos().empty());
  EXPECT_EQ(std::vector<std::string>(captura.lineas().begin() + static_cast<long>(lineas), captura.lineas().end()),
            std::vector<std::string>{
                "Exception: el catálogo nombra 100001 imágenes, más de las 100000 que pone una actualización"});
  // The update's box names the limit, not the connection.
  EXPECT_EQ(causa.mensaje("Norvane").texto(),
            "No se ha podido actualizar la base de datos de productos Norvane: el "
            "catálogo nombra 100001 imágenes, más de las 100000 que pone una "
            "actualización");
}

}  // namespace
}  // namespace catalog

namespace catalog {
namespace {

// The pictures a bundled catalogue brings go where the windows read the downloaded ones: only those
// the folder lacks, so that an online update's pictures stay; what cannot be put is named and logged.
TEST_F(Imagenes, TheBundledPicturesFillOnlyWhatTheFolderLacks) {
  const std::filesystem::path incluidas = carpeta.ruta() / "incluidas";
  std::filesystem::create_directories(incluidas / "sub");
  for (const char* nombre : {"lm035.png", "acabado.png", "ficha.pdf"})
    std::ofstream(incluidas / nombre, std::ios::binary) << "incluida " << nombre;
  std::ofstream(incluidas / "notas.txt") << "no es una imagen";
  std::ofstream(incluidas / "sub" / "dentro.png") << "en una carpeta";

  // The folder is made when missing.
  EXPECT_TRUE(colocarImagenesIncluidas(incluidas, carpetaImagenes()).empty());
  EXPECT_EQ(catalogtest::archivosDe(carpetaImagenes()),
            (std::set<std::string>{"acabado.png", "ficha.pdf", "lm035.png"}));
  EXPECT_EQ(leer("lm035.png"), "incluida lm035.png");

  // A picture of the online update, and one the user's folder already holds, stay as they are.
  escribir("lm035.png", "descargada");
  std::filesystem::remove(carpetaImagenes() / "acabado.png");
  EXPECT_TRUE(colocarImagenesIncluidas(incluidas, carpetaImagenes()).empty());
  EXPECT_EQ(leer("lm035.png"), "descargada");
  EXPECT_EQ(leer("acabado.png"), "incluida acabado.png");

  // A disk that fills: the picture is named, logged, and nothing is left beside it.
  std::filesystem::remove(carpetaImagenes() / "acabado.png");
  std::ofstream(incluidas / "acabado.png", std::ios::binary) << std::string(100000, 'A');
  std::vector<std::string> fallidas;
  {
    const modeltest::DiscoLleno lleno(4096);
    fallidas = colocarImagenesIncluidas(incluidas, carpetaImagenes());
  }
  EXPECT_EQ(fallidas, std::vector<std::string>{"acabado.png"});
  EXPECT_EQ(catalogtest::archivosDe(carpetaImagenes()), (std::set<std::string>{"ficha.pdf", "lm035.png"}));
  const std::string nombrado =
      "Exception: No se ha podido guardar «" + (carpetaImagenes() / "acabado.png").string() + "»: ";
  EXPECT_TRUE(std::any_of(captura.lineas().begin(), captura.lineas().end(),
                          [&](const std::string& l) { return l.starts_with(nombrado); }));

  // No pictures where the program looks for them: logged, nothing put, nothing thrown.
  const std::size_t lineas = captura.lineas().size();
  EXPECT_TRUE(colocarImagenesIncluidas(carpeta.ruta() / "no-existe", carpetaImagenes()).empty());
  ASSERT_EQ(captura.lineas().size(), lineas + 1);
  EXPECT_EQ(captura.lineas().back(), "Exception: no se pueden leer las imágenes del catálogo en «" +
                                         (carpeta.ruta() / "no-existe").string() +
                                         "»: no existe el archivo o la carpeta");
}

}  // namespace
}  // namespace catalog

namespace catalog {
namespace {

// An error page with status 200 (a captive portal), an empty body, a program under a picture's name
// or a picture cut short never takes the place of the picture there: each is named on the log and
// counted as failed.
TEST_F(Imagenes, APictureThatIsNotItsFormatNeverReplacesTheOneInPlace) {
  const std::string bueno = catalogtest::imagenDePrueba();
  const std::string grande = catalogtest::imagenDePrueba("png", 40);
  const std::string foto = catalogtest::imagenDePrueba("jpeg", 40);
  const std::string logo = catalogtest::logoJpeg();
  servidor.imagenes = {{"a.png", bueno},
                       {"b.jpg", ""},
                       {"c.pdf", std::string("\x7f"
                                             "ELF\x02\x01\x01",
                                             7) +
                                     std::string(57, '\0')},
                       {"d.png", bueno},
                       // Whole as the transfer goes, but a PNG or a JPEG cut short where it was saved.
                       {"e.png", grande.substr(0, grande.size() / 2)},
                       {"f.jpg", foto.substr(0, foto.size() / 2)},
                       // Whole to its decoder, which fills what it misses and says so only in its
                       // warnings; and the picture they were made from.
                       {"g.jpg", catalogtest::jpegCortadaConFin(logo)},
                       {"h.jpg", catalogtest::jpegDanada(logo)},
                       {"i.jpg", logo}};
  servidor.fallos = {{"a.png", Fallo::NoJson}};
  const auto todas = {"a.png", "b.jpg", "c.pdf", "d.png", "e.png", "f.jpg", "g.jpg", "h.jpg", "i.jpg"};
  for (const char* n : todas) escribir(n, std::string("viejo ") + n);
  const std::size_t lineas = captura.lineas().size();
  const auto d =
      descargar(entorno(), lista({"a.png", "b.jpg", "c.pdf", "d.png", "e.png", "f.jpg", "g.jpg", "h.jpg", "i.jpg"}));
  EXPECT_EQ(d.fallidas, (std::vector<std::string>{"a.png", "b.jpg", "c.pdf", "e.png", "f.jpg", "g.jpg", "h.jpg"}));
  for (const char* n : todas) EXPECT_EQ(leer(n), std::string("viejo ") + n);
  EXPECT_EQ(d.preparadas, (std::map<std::string, std::string>{{"d.png", bueno}, {"i.jpg", logo}}));
  EXPECT_EQ(catalogtest::archivosDe(carpetaImagenes()),
            (std::set<std::string>{"a.png", "b.jpg", "c.pdf", "d.png", "e.png", "f.jpg", "g.jpg", "h.jpg", "i.jpg"}));
  std::vector<std::string> excepciones;
  std::copy_if(captura.lineas().begin() + static_cast<long>(lineas), captura.lineas().end(),
               std::back_inserter(excepciones), [](const std::string& l) { return l.starts_with("Exception: "); });
  EXPECT_EQ(excepciones,
            (std::vector<std::string>{"Exception: La imagen «a.png» no es una imagen PNG que se pueda leer",
                                      "Exception: La imagen «b.jpg» está vacía",
                                      "Exception: La imagen «c.pdf» no es un documento PDF",
                                      "Exception: La imagen «e.png» no es una imagen PNG entera: se corta antes de su "
                                      "final",
                                      "Exception: La imagen «f.jpg» no es una imagen JPEG entera: se corta antes de su "
                                      "final",
                                      "Exception: La imagen «g.jpg» no es una imagen JPEG entera: se corta antes de su "
                                      "final",
                                      "Exception: La imagen «h.jpg» no es una imagen JPEG sana: tiene datos dañados"}));
}

// The pictures of an update hold at most tamanoMaximoImagenes together: the one that would pass it
// is refused (by the size the server announces, or by the bytes that come) and none after it is
// asked for. A picture over its own cap fails alone.
TEST_F(Imagenes, ThePicturesAreCappedInTotalAndEachByItsOwnCap) {
  const std::string chica = catalogtest::imagenDePrueba("png", 2);
  const std::string grande = catalogtest::imagenDePrueba("png", 30);
  servidor.imagenes = {{"a.png", chica}, {"b.png", grande}, {"c.png", chica}};
  const std::string prefijo = "//static/cmv/static/media/imagenesComplementos/Norvane/";
  struct Caso {
    const char* name;
    std::uint64_t total;
    std::size_t porImagen;
    std::vector<std::string> fallidas;
    std::vector<std::string> pedidas;
    bool topeTotal;
  };
  const Caso casos[] = {
      {"total_reached", chica.size() + grande.size() - 1, grande.size() * 2, {"b.png"}, {"a.png", "b.png"}, true},
      {"one_over_its_own_cap", grande.size() * 3, grande.size() - 1, {"b.png"}, {"a.png", "b.png", "c.png"}, false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.name);
    for (const char* n : {"a.png", "b.png", "c.png"}) escribir(n, "viejo");
    auto e = entorno();
    e.tamanoMaximoImagenes = c.total;
    e.opciones.tamanoMaximo = c.porImagen;
    const std::size_t antes = servidor.peticiones().size();
    const std::size_t lineas = captura.lineas().size();
    const auto d = descargar(e, lista({"a.png", "b.png", "c.png"}));
    EXPECT_EQ(d.fallidas, c.fallidas);
    const auto todas = servidor.peticiones();
    std::vector<std::string> pedidas;
    for (auto p = todas.begin() + static_cast<long>(antes); p != todas.end(); ++p) pedidas.push_back(p->substr(prefijo.size()));
    EXPECT_EQ(pedidas, c.pedidas);
    EXPECT_EQ(leer("b.png"), "viejo");
    EXPECT_EQ(d.preparadas.at("a.png"), chica);
    EXPECT_EQ(d.preparadas.count("b.png"), 0u);
    const bool dichoTotal = std::any_of(captura.lineas().begin() + static_cast<long>(lineas), captura.lineas().end(),
                                        [](const std::string& l) {
                                          return l.starts_with("Exception: las imágenes del catálogo superan en total");
                                        });
    EXPECT_EQ(dichoTotal, c.topeTotal);
  }
}

// Pictures are checked while the next ones come, and what they leave of the total is as when each
// is checked in turn: one its check refuses takes nothing of it, so the pictures after it fit.
TEST_F(Imagenes, APictureItsCheckRefusesTakesNothingOfTheTotal) {
  const std::string grande = catalogtest::imagenDePrueba("png", 30);
  const std::string chica = catalogtest::imagenDePrueba("png", 2);
  // Each cut short of its end: refused once it is decoded.
  const std::string x = grande.substr(0, grande.size() - 20);
  const std::string y = chica.substr(0, chica.size() - 20);
  servidor.imagenes = {{"a.png", chica}, {"x.png", x}, {"b.png", grande}, {"y.png", y}, {"c.png", chica}};
  auto e = entorno();
  e.tamanoMaximoImagenes = chica.size() * 2 + grande.size();
  e.opciones.tamanoMaximo = grande.size() * 4;
  const auto d = descargar(e, lista({"a.png", "x.png", "b.png", "y.png", "c.png"}));
  EXPECT_EQ(d.fallidas, (std::vector<std::string>{"x.png", "y.png"}));
  EXPECT_EQ(d.preparadas, (std::map<std::string, std::string>{{"a.png", chica}, {"b.png", grande}, {"c.png", chica}}));
}

// A picture that runs out of time ends the downloads: the server is taken as gone.
TEST_F(Imagenes, NoPictureIsAskedForAfterATimeOut) {
  for (const char* n : {"a.png", "b.png", "c.png"}) servidor.imagenes[n] = catalogtest::imagenDePrueba();
  servidor.fallos = {{"b.png", Fallo::Lenta}};
  const auto d = descargar(entorno(), lista({"a.png", "b.png", "c.png"}));
  EXPECT_EQ(d.fallidas, std::vector<std::string>{"b.png"});
  const auto pedidas = servidor.peticiones();
  ASSERT_EQ(pedidas.size(), 2u);
  EXPECT_TRUE(pedidas.back().ends_with("/b.png")) << pedidas.back();
  EXPECT_EQ(d.preparadas.count("c.png"), 0u);
  EXPECT_EQ(avisos.dialogos[0].valores, (std::vector<int>{25, 100}));
}

}  // namespace
}  // namespace catalog
