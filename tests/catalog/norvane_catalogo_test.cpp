// The main program's catalogue update from an archive, on a temporary documents folder.
#include <SQLiteCpp/Database.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "catalog/bbdd.hpp"
#include "catalog/descarga_fixture.hpp"
#include "catalog/imagenes_prueba.hpp"
#include "catalog/servidor_catalogo.hpp"
#include "support/carpeta_temporal.hpp"
#include "support/inmutable.hpp"
#include "tarvo/standin/bbdd.hpp"

namespace {

struct Salida {
  int estado;
  std::string texto;
};

Salida ejecutar(const std::string& orden) {
  Salida s{0, ""};
  FILE* tubo = ::popen(orden.c_str(), "r");
  if (!tubo) return {-1, ""};
  std::array<char, 4096> bloque{};
  while (std::fgets(bloque.data(), bloque.size(), tubo)) s.texto += bloque.data();
  s.estado = ::pclose(tubo);
  return s;
}

// The command that updates the catalogue of the documents folder of `home` from the archive named
// after it.
std::string ordenDesdeArchivo(const modeltest::CarpetaTemporal& home) {
  return "HOME='" + home.ruta().string() + "' '" NV_NORVANE "' --catalogo-desde-archivo ";
}

// Makes the archive `zip` of the files `entradas` (the zip tool's list, of files under `contenido`)
// with the archives' password; the zip tool's exit status.
int hacerZip(const std::filesystem::path& contenido, const std::filesystem::path& zip, const std::string& entradas) {
  return std::system(
      ("cd '" + contenido.string() + "' && zip -q -X -P 90736150 '" + zip.string() + "' " + entradas).c_str());
}

TEST(NorvaneCatalogo, TheSampleArchiveFillsTheDocumentsFolder) {
  modeltest::CarpetaTemporal home;
  const std::string orden = ordenDesdeArchivo(home);
  const Salida bien = ejecutar(orden + "'" NV_CATALOGO_ZIP "' 2>/dev/null");
  EXPECT_EQ(bien.estado, 0);
  EXPECT_NE(bien.texto.find("Aviso: Base de datos de productos Norvane actualizada.\n"), std::string::npos)
      << bien.texto;
  EXPECT_NE(bien.texto.find("  Norvane_Vidrio: 5 filas\n"), std::string::npos) << bien.texto;
  EXPECT_NE(bien.texto.find("  Versión del catálogo: 20261104\n"), std::string::npos) << bien.texto;
  EXPECT_TRUE(std::filesystem::is_regular_file(home.ruta() / "Documents" / "bbdd.dat"));
  // The catalogue's pictures come with it, into the folder the windows and the report read.
  for (const char* imagen : {"lm035.png", "solucion_sate.png", "solucion_ventana.png"}) {
    std::ifstream png(home.ruta() / "Documents" / "Norvane" / "imagenes" / imagen, std::ios::binary);
    std::string firma(4, '\0');
    png.read(firma.data(), 4);
    EXPECT_EQ(firma, "\x89PNG") << imagen;
  }

  // A file that is no archive, or none: the general message, the catalogue in place stays, and the
  // program fails naming the archive.
  std::ofstream(home.ruta() / "texto.zip") << "texto";
  for (const std::filesystem::path& archivo : {home.ruta() / "texto.zip", home.ruta() / "no-existe.zip"}) {
    SCOPED_TRACE(archivo.string());
    const Salida mal = ejecutar(orden + "'" + archivo.string() + "' 2>&1");
    ASSERT_TRUE(WIFEXITED(mal.estado));
    EXPECT_EQ(WEXITSTATUS(mal.estado), 1);
    EXPECT_NE(mal.texto.find("Aviso: No se ha podido actualizar la base de datos de productos.\n"), std::string::npos)
        << mal.texto;
    EXPECT_NE(mal.texto.find("  Versión del catálogo: 20261104\n"), std::string::npos) << mal.texto;
    EXPECT_NE(mal.texto.find("No se ha podido actualizar el catálogo desde el archivo «" + archivo.string() + "»"),
              std::string::npos)
        << mal.texto;
  }

  // A write-protected catalogue file is refused, named, and left as it is: the program fails.
  const std::filesystem::path bbdd = home.ruta() / "Documents" / "bbdd.dat";
  const auto bytes = [](const std::filesystem::path& p) {
    std::ifstream f(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
  };
  const std::string antes = bytes(bbdd);
  std::filesystem::permissions(bbdd, std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                                         std::filesystem::perms::others_read);
  const Salida protegido = ejecutar(orden + "'" NV_CATALOGO_ZIP "' 2>&1");
  ASSERT_TRUE(WIFEXITED(protegido.estado));
  EXPECT_EQ(WEXITSTATUS(protegido.estado), 1);
  EXPECT_NE(protegido.texto.find("No se ha podido guardar «" + bbdd.string() + "»: no hay permiso"), std::string::npos)
      << protegido.texto;
  EXPECT_NE(protegido.texto.find("Aviso: No se ha podido actualizar la base de datos de productos.\n"),
            std::string::npos)
      << protegido.texto;
  EXPECT_EQ(bytes(bbdd), antes);
  std::filesystem::permissions(bbdd, std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
}

// With the user's projects in the documents folder, an archive of a new catalogue whose other
// entries bring files of their names, put a file and a folder on one path, or name a picture with
// a control byte (stored without the UTF-8 flag, so read in the zip's old code page as another
// character) fails, naming what is at fault, and every file stays byte for byte, the catalogue's
// tables among them; a picture in place the system keeps from being replaced fails the update
// before anything is put in, named, and once it is freed the update runs.
TEST(NorvaneCatalogo, AnArchiveNeverReplacesTheUsersProjectsNorLeavesAChangeHalfMade) {
  namespace fs = std::filesystem;
  modeltest::CarpetaTemporal home;
  const fs::path documentos = home.ruta() / "Documents";
  const std::string orden = ordenDesdeArchivo(home);
  ASSERT_EQ(ejecutar(orden + "'" NV_CATALOGO_ZIP "' 2>/dev/null").estado, 0);
  fs::create_directories(documentos / "Proyectos");
  fs::copy_file(NV_DATA_DIR "/muestra.tarvo", documentos / "casa.tarvo");
  fs::copy_file(NV_DATA_DIR "/terciario.tarvo", documentos / "Proyectos" / "obra.tarvo");
  // Every file below the documents folder with its bytes.
  const auto estado = [&] {
    std::map<std::string, std::string> r;
    for (const auto& e : fs::recursive_directory_iterator(documentos)) {
      if (e.is_regular_file()) r[e.path().lexically_relative(documentos).string()] = catalogtest::bytesDe(e.path());
    }
    return r;
  };
  // The files an archive is made of: a catalogue of another version, a picture of the sample's, and
  // texts of the projects' names.
  const fs::path contenido = home.ruta() / "contenido";
  const fs::path imagenes = contenido / "Norvane" / "imagenes";
  fs::create_directories(contenido / "Proyectos");
  fs::create_directories(imagenes / "nXpng");
  fs::copy_file(documentos / "bbdd.dat", contenido / "bbdd.dat");
  SQLite::Database(contenido / "bbdd.dat", SQLite::OPEN_READWRITE)
      .exec("UPDATE Norvane_VersionActual SET version = 20270101");
  std::ofstream(contenido / "casa.tarvo") << "sustituido por el archivo del catalogo\n";
  std::ofstream(contenido / "Proyectos" / "obra.tarvo") << "nuevo\n";
  const fs::path lm035 = documentos / "Norvane" / "imagenes" / "lm035.png";
  for (const fs::path& p : {imagenes / "n.png", imagenes / "nXpng" / "y.png", imagenes / "aXb.png"})
    fs::copy_file(lm035, p);
  const struct {
    const char* name;
    const char* entradas;  // the zip tool's list, of files under `contenido`
    const char* de;        // a name the archive's bytes then hold as `a`
    const char* a;
    std::string causa;
  } casos[] = {
      {"the_users_projects", "bbdd.dat casa.tarvo Proyectos/obra.tarvo", nullptr, nullptr,
       "La entrada «casa.tarvo» del archivo no es del catálogo"},
      {"a_file_and_a_folder_on_one_path", "bbdd.dat Norvane/imagenes/n.png Norvane/imagenes/nXpng/y.png", "nXpng",
       "n.png",
       "Las entradas «Norvane/imagenes/n.png» y «Norvane/imagenes/n.png/y.png» del archivo ponen un archivo y una "
       "carpeta en el mismo lugar"},
      {"a_control_byte_in_a_name", "bbdd.dat Norvane/imagenes/aXb.png", "aXb.png",
       "a\x01"
       "b.png",
       "su nombre tiene un carácter de control (0x01)"},
  };
  const auto antes = estado();
  for (const auto& c : casos) {
    SCOPED_TRACE(c.name);
    const fs::path zip = home.ruta() / (std::string(c.name) + ".zip");
    ASSERT_EQ(hacerZip(contenido, zip, c.entradas), 0);
    if (c.de) catalogtest::renombrarEntrada(zip, c.de, c.a);
    const Salida s = ejecutar(orden + "'" + zip.string() + "' 2>&1");
    ASSERT_TRUE(WIFEXITED(s.estado));
    EXPECT_EQ(WEXITSTATUS(s.estado), 1);
    EXPECT_NE(s.texto.find("Aviso: No se ha podido actualizar la base de datos de productos Norvane. Existen "
                           "problemas con el archivo\n"),
              std::string::npos)
        << s.texto;
    EXPECT_NE(s.texto.find(c.causa), std::string::npos) << s.texto;
    EXPECT_NE(s.texto.find("  Versión del catálogo: 20261104\n"), std::string::npos) << s.texto;
    EXPECT_EQ(estado(), antes);
  }

  std::optional<modeltest::Inmutable> fija(std::in_place, lm035);
  if (!fija->puesto()) GTEST_SKIP() << "this process cannot make a file immutable on this file system";
  const Salida sinPermiso = ejecutar(orden + "'" NV_CATALOGO_ZIP "' 2>&1");
  ASSERT_TRUE(WIFEXITED(sinPermiso.estado));
  EXPECT_EQ(WEXITSTATUS(sinPermiso.estado), 1);
  EXPECT_NE(sinPermiso.texto.find("No se ha podido guardar «" + lm035.string() + "»: no hay permiso"),
            std::string::npos)
      << sinPermiso.texto;
  // Nothing of the change is left for a later start: no record, no staged file.
  EXPECT_EQ(estado(), antes);
  fija.reset();
  const Salida libre = ejecutar(orden + "'" NV_CATALOGO_ZIP "' 2>&1");
  EXPECT_EQ(libre.estado, 0) << libre.texto;
  const auto despues = estado();
  for (const auto& [nombre, bytes] : antes) {
    ASSERT_TRUE(despues.count(nombre)) << nombre;
    if (nombre != "bbdd.dat") {
      EXPECT_EQ(despues.at(nombre), bytes) << nombre;
    }
  }
  EXPECT_EQ(despues.size(), antes.size());
}

// What an archive may bring is its catalogue, bbdd.dat, and the maker's files below its folder: an
// archive of the sample catalogue with any other entry (a project beside the user's, which the
// user's whole-building set would then read; the user's shell keys and start-up files, in the home
// the documents folder is without HOME; a name that leaves the folder; a hundred thousand files at
// its top; the user's projects in another case or form of their letters), or whose files lie in
// deeper folders of the maker's than a catalogue's do, fails before anything is staged, naming the
// entry, quickly: every file stays byte for byte, and no file or folder appears.
TEST(NorvaneCatalogo, AnArchivePutsInItsCatalogueAndTheMakersFilesAndNothingElse) {
  namespace fs = std::filesystem;
  modeltest::CarpetaTemporal carpeta;
  const fs::path home = carpeta.ruta() / "home";
  const fs::path documentos = home / "Documents";
  fs::create_directories(home);
  // The sample catalogue in place, with the user's projects beside it.
  ASSERT_EQ(ejecutar("HOME='" + home.string() +
                     "' '" NV_NORVANE "' --catalogo-desde-archivo '" NV_CATALOGO_ZIP "' >/dev/null 2>&1")
                .estado,
            0);
  fs::copy_file(NV_DATA_DIR "/muestra.tarvo", documentos / "casa.tarvo");
  fs::copy_file(NV_DATA_DIR "/muestra.tarvo", documentos / "caf\u00e9.tarvo");
  // The same documents folder as the current one, for a run without HOME.
  fs::create_directories(carpeta.ruta() / "sin-home");
  fs::copy(documentos, carpeta.ruta() / "sin-home", fs::copy_options::recursive);
  // Every file and folder below a folder, a file with its bytes.
  const auto estado = [](const fs::path& raiz) {
    std::map<std::string, std::string> r;
    for (const auto& e : fs::recursive_directory_iterator(raiz)) {
      r[e.path().lexically_relative(raiz).string()] = e.is_regular_file() ? catalogtest::bytesDe(e.path()) : "/";
    }
    return r;
  };
  // The sample catalogue of another version, and one of its pictures.
  const fs::path nuevo = carpeta.ruta() / "nuevo.dat";
  fs::copy_file(documentos / "bbdd.dat", nuevo);
  SQLite::Database(nuevo, SQLite::OPEN_READWRITE).exec("UPDATE Norvane_VersionActual SET version = 20270101");
  using Entradas = std::vector<std::pair<std::string, std::string>>;
  const auto con = [&](const Entradas& otras) {
    Entradas r{{"bbdd.dat", catalogtest::bytesDe(nuevo)},
               {"Norvane/imagenes/lm035.png", catalogtest::bytesDe(documentos / "Norvane/imagenes/lm035.png")}};
    r.insert(r.end(), otras.begin(), otras.end());
    return r;
  };
  const std::string noEsDelCatalogo =
      "del archivo no es del catálogo: una actualización solo pone bbdd.dat y los archivos de la carpeta «Norvane»";
  const std::string saleDeLaCarpeta = "del archivo: su nombre sale de la carpeta de documentos";
  Entradas muchos;
  for (int i = 1; i < 100000; ++i) muchos.emplace_back("f" + std::to_string(i) + ".txt", "x");
  Entradas hondos;
  for (int i = 0; i < 200; ++i) {
    std::string nombre = "Norvane";
    for (int j = 0; j < 497; ++j) nombre += "/" + std::to_string(i);
    hondos.emplace_back(nombre + "/x.png", "x");
  }
  const struct {
    const char* name;
    Entradas entradas;
    std::string causa;
    bool sinHome = false;  // run without HOME, from the folder the documents folder then is
  } casos[] = {
      {"rehabilitada_nueva",
       con({{"muestra-rehabilitada.tarvo", catalogtest::bytesDe(NV_DATA_DIR "/terciario.tarvo")}}),
       "La entrada «muestra-rehabilitada.tarvo» " + noEsDelCatalogo},
      {"nombres_fuera_ssh", con({{".ssh/authorized_keys", "ssh-ed25519 AAAA ajena\n"}}),
       "La entrada «.ssh/authorized_keys» " + noEsDelCatalogo},
      {"nombres_fuera_autostart", con({{".config/autostart/x.desktop", "[Desktop Entry]\nExec=x\n"}}),
       "La entrada «.config/autostart/x.desktop» " + noEsDelCatalogo},
      {"nombres_fuera_ssh_without_home", con({{".ssh/authorized_keys", "ssh-ed25519 AAAA ajena\n"}}),
       "La entrada «.ssh/authorized_keys» " + noEsDelCatalogo, true},
      {"nombres_fuera_parent", con({{"../fuera.txt", "x"}}), "la entrada «../fuera.txt» " + saleDeLaCarpeta},
      {"nombres_fuera_absolute", con({{"/abs/ab.txt", "x"}}), "la entrada «/abs/ab.txt» " + saleDeLaCarpeta},
      {"nombres_fuera_drive", con({{"C:\\win.txt", "x"}}), "la entrada «C:\\win.txt» " + saleDeLaCarpeta},
      {"nombres_fuera_through_parents", con({{"a/../../b.txt", "x"}}), "la entrada «a/../../b.txt» " + saleDeLaCarpeta},
      {"muchos", con(muchos), "La entrada «f1.txt» " + noEsDelCatalogo},
      {"nombres_parecidos_case", con({{"CASA.tarvo", "x"}}), "La entrada «CASA.tarvo» " + noEsDelCatalogo},
      {"nombres_parecidos_nfd", con({{"cafe\u0301.tarvo", "x"}}), "La entrada «cafe\u0301.tarvo» " + noEsDelCatalogo},
      {"hondos", con(hondos), "está en 497 carpetas dentro de la carpeta «Norvane», más de las 16"},
  };
  const auto antes = estado(home);
  const auto antesSinHome = estado(carpeta.ruta() / "sin-home");
  for (const auto& c : casos) {
    SCOPED_TRACE(c.name);
    const fs::path zip = carpeta.ruta() / (std::string(c.name) + ".zip");
    catalogtest::zipDe(zip, c.entradas, "90736150");
    const Salida s = ejecutar((c.sinHome ? "cd '" + (carpeta.ruta() / "sin-home").string() + "' && env -u HOME '"
                                         : "HOME='" + home.string() + "' '") +
                              NV_NORVANE "' --catalogo-desde-archivo '" + zip.string() + "' 2>&1");
    ASSERT_TRUE(WIFEXITED(s.estado));
    EXPECT_EQ(WEXITSTATUS(s.estado), 1);
    EXPECT_NE(s.texto.find(c.causa), std::string::npos) << s.texto.substr(0, 2000);
    EXPECT_NE(s.texto.find("Aviso: No se ha podido actualizar la base de datos de productos Norvane. Existen "
                           "problemas con el archivo\n"),
              std::string::npos);
    EXPECT_NE(s.texto.find("  Versión del catálogo: 20261104\n"), std::string::npos);
    EXPECT_EQ(estado(home), antes);
    EXPECT_EQ(estado(carpeta.ruta() / "sin-home"), antesSinHome);
    EXPECT_FALSE(fs::exists(carpeta.ruta() / "fuera.txt"));
    EXPECT_FALSE(fs::exists("/abs/ab.txt"));
    fs::remove(zip);
  }
}

// The pictures the sample catalogue names.
constexpr const char* kImagenesMuestra[] = {"tipo_sate.png",
                                            "tipo_camara.png",
                                            "tipo_ventana.png",
                                            "solucion_sate.png",
                                            "solucion_camara.png",
                                            "lm035.png",
                                            "insuflada.png",
                                            "placa15.png",
                                            "acabado.png",
                                            "solucion_ventana.png",
                                            "vidrio_be.png",
                                            "vidrio_cs.png",
                                            "vidrio_triple.png",
                                            "marco_pvc.png",
                                            "marco_al.png",
                                            "banner.png",
                                            "bannerOriginal.png",
                                            "tipo_trasdosado.png",
                                            "tipo_ventilada.png",
                                            "tipo_cubierta.png",
                                            "tipo_suelo.png",
                                            "solucion_trasdosado.png",
                                            "solucion_autoportante.png",
                                            "solucion_ventilada.png",
                                            "solucion_cubierta_int.png",
                                            "solucion_cubierta_ext.png",
                                            "solucion_suelo_ext.png",
                                            "solucion_suelo_int.png",
                                            "solucion_vidrio.png",
                                            "lm032.png",
                                            "eps031.png",
                                            "placa13h.png",
                                            "pintura.png",
                                            "alicatado.png",
                                            "revoco.png",
                                            "vidrio_incoloro.png",
                                            "vidrio_acido.png"};

// The sample catalogue as the server sends it, another version, in `home`.
std::filesystem::path catalogoServido(const modeltest::CarpetaTemporal& home) {
  const std::filesystem::path servido = home.ruta() / "servidor.dat";
  tarvo::crearBaseDatosDesdeScript(servido, NV_DATA_DIR "/catalogo.sql");
  SQLite::Database db(servido.string(), SQLite::OPEN_READWRITE);
  db.exec("UPDATE \"Norvane_VersionActual\" SET version = 20261205");
  return servido;
}

// The command that runs the online update against `servidor` on the documents folder of `home`.
std::string ordenEnLinea(const modeltest::CarpetaTemporal& home, const catalogtest::ServidorCatalogo& servidor) {
  const std::string hostPuerto =
      servidor.server().substr(std::string("http://").size(), servidor.server().find("/libreriasNorvane") - 7);
  return "HOME='" + home.ruta().string() + "' NV_HOST_APLICACIONES='" + hostPuerto +
         "' NV_ESQUEMA_APLICACIONES=http '" NV_NORVANE "' --actualizar-catalogo";
}

TEST(NorvaneCatalogo, TheOnlineUpdateTakesTheServerFromTheSettings) {
  modeltest::CarpetaTemporal home;
  catalogtest::ServidorCatalogo servidor;
  servidor.servirCatalogo(catalogoServido(home));
  for (const char* nombre : kImagenesMuestra) servidor.imagenes[nombre] = catalogtest::imagenDePrueba();
  const std::string orden = ordenEnLinea(home, servidor) + " 2>/dev/null";
  const Salida s = ejecutar(orden);
  EXPECT_EQ(s.estado, 0);
  EXPECT_NE(s.texto.find("Aviso: Base de datos de productos Norvane actualizada.\n"), std::string::npos) << s.texto;
  EXPECT_NE(s.texto.find("  Versión del catálogo: 20261205\n"), std::string::npos) << s.texto;
  EXPECT_TRUE(std::filesystem::is_regular_file(home.ruta() / "Documents" / "Norvane" / "imagenes" / "banner.png"));

  // The server gone: the failure message, and the placeholder version that offers the update again.
  servidor.fallos["descargaDatosProveedor"] = catalogtest::Fallo::Rechazada;
  const Salida sinServidor = ejecutar(orden);
  ASSERT_TRUE(WIFEXITED(sinServidor.estado));
  EXPECT_EQ(WEXITSTATUS(sinServidor.estado), 1);
  EXPECT_NE(sinServidor.texto.find("Aviso: No se ha podido actualizar la base de datos de productos Norvane. "
                                   "Existen problemas de conexión con internet.\n"),
            std::string::npos)
      << sinServidor.texto;
  EXPECT_NE(sinServidor.texto.find("  Versión del catálogo: 99999999\n"), std::string::npos) << sinServidor.texto;

  // A picture the check refuses: the message names it, not the connection.
  servidor.fallos.clear();
  servidor.imagenes["lm032.png"] = "<html><body>No encontrada</body></html>";
  const Salida rechazada = ejecutar(orden);
  ASSERT_TRUE(WIFEXITED(rechazada.estado));
  EXPECT_EQ(WEXITSTATUS(rechazada.estado), 1);
  EXPECT_NE(rechazada.texto.find("Aviso: No se ha podido actualizar la base de datos de productos Norvane: no se ha "
                                 "podido descargar 1 imagen del catálogo: La imagen «lm032.png» no es una imagen PNG "
                                 "que se pueda leer\n"),
            std::string::npos)
      << rechazada.texto;
}

// A new catalogue whose only combination is the tertiary cavity fill (the dwellings' steps would
// offer no insulation product), or that gives a thickness, a conductivity or a price no product has
// (offered as "-8 cm", a U of no conductivity, a negative investment), is refused by the archive
// and the online update alike, naming the table, the row and the figure; the catalogue in place
// stays.
TEST(NorvaneCatalogo, ACatalogueLeavingDwellingsNoInsulationOrGivingAFigureNoProductHasIsRefusedByBothRoads) {
  namespace fs = std::filesystem;
  modeltest::CarpetaTemporal home;
  const fs::path documentos = home.ruta() / "Documents";
  const std::string desdeArchivo = ordenDesdeArchivo(home);
  ASSERT_EQ(ejecutar(desdeArchivo + "'" NV_CATALOGO_ZIP "' 2>/dev/null").estado, 0);
  catalogtest::ServidorCatalogo servidor;
  for (const char* nombre : kImagenesMuestra) servidor.imagenes[nombre] = catalogtest::imagenDePrueba();
  const fs::path servido = catalogoServido(home);
  const std::string servidoBytes = catalogtest::bytesDe(servido);
  const fs::path contenido = home.ruta() / "contenido";
  fs::create_directories(contenido);
  const struct {
    const char* name;
    const char* orden;  // the sample catalogue changed so
    const char* causa;
  } casos[] = {
      {"only_the_tertiary_cavity_fill", "DELETE FROM Norvane_RelacionMaterialesEnvolvente WHERE ID <> 3",
       "su tabla «Norvane_RelacionMaterialesEnvolvente» no tiene ninguna combinación de productos de Norvane que el "
       "complemento pueda ofrecer en viviendas"},
      {"negative_thicknesses", "UPDATE Norvane_EspesorMaterial SET espesor = -0.08 WHERE material = 1",
       "su tabla «Norvane_EspesorMaterial» da al producto aislante 1, «Panel LM 035», un espesor de -8.0 cm, que "
       "ningún producto puede tener"},
      {"zero_conductivity", "UPDATE Norvane_MaterialAislamiento SET conductividad = 0 WHERE ID = 1",
       "su tabla «Norvane_MaterialAislamiento» da en su fila 1, de «Panel LM 035», una conductividad de 0.0 W/(m·K), "
       "que ningún producto puede tener"},
      {"negative_unit_cost", "UPDATE Norvane_Precio SET costeUnitario = -60 WHERE ID = 3",
       "su tabla «Norvane_Precio» da en su fila 3 un coste unitario de -60.0 €/m², que ningún producto puede tener"},
  };
  const auto tablas = [&] {
    auto c = catalogtest::contenido(catalog::BaseCatalogo(documentos));
    c.erase("Norvane_VersionActual");
    return c;
  };
  const auto antes = tablas();
  for (const auto& c : casos) {
    SCOPED_TRACE(c.name);
    const std::string causa = std::string("El catálogo nuevo no se puede usar, y el que hay se conserva: ") + c.causa;
    // The online road's failure leaves the placeholder version, which offers the update again.
    const std::string vivo = catalogtest::bytesDe(documentos / "bbdd.dat");
    fs::copy_file(documentos / "bbdd.dat", contenido / "bbdd.dat", fs::copy_options::overwrite_existing);
    SQLite::Database(contenido / "bbdd.dat", SQLite::OPEN_READWRITE)
        .exec(std::string(c.orden) + "; UPDATE Norvane_VersionActual SET version = 20270101");
    const fs::path zip = home.ruta() / (std::string(c.name) + ".zip");
    ASSERT_EQ(hacerZip(contenido, zip, "bbdd.dat"), 0);
    const Salida archivo = ejecutar(desdeArchivo + "'" + zip.string() + "' 2>&1");
    ASSERT_TRUE(WIFEXITED(archivo.estado));
    EXPECT_EQ(WEXITSTATUS(archivo.estado), 1);
    EXPECT_NE(archivo.texto.find(causa), std::string::npos) << archivo.texto;
    EXPECT_TRUE(catalogtest::bytesDe(documentos / "bbdd.dat") == vivo);

    std::ofstream(servido, std::ios::binary | std::ios::trunc) << servidoBytes;
    SQLite::Database(servido.string(), SQLite::OPEN_READWRITE).exec(c.orden);
    servidor.servirCatalogo(servido);
    const Salida enLinea = ejecutar(ordenEnLinea(home, servidor) + " 2>&1");
    ASSERT_TRUE(WIFEXITED(enLinea.estado));
    EXPECT_EQ(WEXITSTATUS(enLinea.estado), 1);
    EXPECT_NE(enLinea.texto.find("Aviso: No se ha podido actualizar la base de datos de productos Norvane: " + causa),
              std::string::npos)
        << enLinea.texto;
    EXPECT_EQ(tablas(), antes);
  }
}

// A picture the program's readers could not show, or whose check would cost past its bound, never
// goes in, by either road, with the catalogue naming it for every insulation product: a JPEG wider
// than a surface (which crashed the report), one of two components, a progressive one cut after a
// scan with its end marker put back, one of more scans than its pixels admit. The update fails
// naming it, and the documents folder stays as it was. An SVG of nested blurs, which took minutes
// to draw, is read but not drawn, and goes in.
TEST(NorvaneCatalogo, APictureNoReaderCanShowOrPastTheBoundOfItsCheckIsRefusedByBothRoads) {
  namespace fs = std::filesystem;
  using catalogtest::Barridos;
  std::string desenfoques = R"(<svg xmlns="http://www.w3.org/2000/svg" width="7000" height="7000"><defs>)";
  for (int i = 0; i < 40; ++i) {
    desenfoques += "<filter id=\"f" + std::to_string(i) +
                   "\" x=\"-50%\" y=\"-50%\" width=\"200%\" height=\"200%\"><feGaussianBlur stdDeviation=\"200\"/>"
                   "</filter>";
  }
  desenfoques += "</defs>";
  for (int i = 0; i < 40; ++i) desenfoques += "<g filter=\"url(#f" + std::to_string(i) + ")\">";
  desenfoques += R"(<rect x="1000" y="1000" width="5000" height="5000" fill="#336699"/>)";
  for (int i = 0; i < 40; ++i) desenfoques += "</g>";
  desenfoques += "</svg>";
  const struct {
    const char* name;
    const char* imagen;
    std::string bytes;
    std::optional<std::string> causa;  // none: it goes in
  } casos[] = {
      {"jpeg_wider_than_a_surface", "grande.jpg", catalogtest::jpegDe(32768, 8, 3),
       "mide 32768 × 8 píxeles, y no se puede mostrar una imagen de más de 32767 píxeles de ancho o de alto"},
      {"jpeg_of_two_components", "grande.jpg", catalogtest::jpegDe(16, 16, 2),
       "es una imagen JPEG de 2 componentes de color, que no se puede mostrar"},
      {"progressive_jpeg_cut_after_a_scan", "foto.jpg",
       catalogtest::jpegTrasBarridos(catalogtest::jpegDe(600, 400, 3, Barridos::Progresivos), 2),
       "no es una imagen JPEG entera: se corta antes de su final"},
      {"jpeg_of_too_many_scans", "foto.jpg",
       catalogtest::jpegConPrimerBarrido(catalogtest::jpegDe(8, 8, 1, Barridos::SinAproximaciones), 1000),
       "tiene más de 1000 barridos, los que se admiten en una imagen JPEG de 8 × 8 píxeles"},
      {"svg_of_nested_blurs", "foto.svg", desenfoques, std::nullopt},
  };
  // The sample catalogue installed once, its documents folder copied for each case.
  modeltest::CarpetaTemporal muestra;
  ASSERT_EQ(ejecutar(ordenDesdeArchivo(muestra) + "'" NV_CATALOGO_ZIP "' 2>/dev/null").estado, 0);
  for (const auto& c : casos) {
    SCOPED_TRACE(c.name);
    modeltest::CarpetaTemporal home;
    const fs::path documentos = home.ruta() / "Documents";
    fs::copy(muestra.ruta() / "Documents", documentos, fs::copy_options::recursive);
    const std::string archivo = ordenDesdeArchivo(home);
    const auto estado = [&] {
      std::map<std::string, std::string> r;
      for (const auto& e : fs::recursive_directory_iterator(documentos)) {
        if (e.is_regular_file()) r[e.path().lexically_relative(documentos).string()] = catalogtest::bytesDe(e.path());
      }
      return r;
    };
    const auto nombrar = [&](const fs::path& bbdd) {
      SQLite::Database db(bbdd.string(), SQLite::OPEN_READWRITE);
      SQLite::Statement poner(db, "UPDATE Norvane_MaterialAislamiento SET imagenComplemento = ?");
      poner.bind(1, c.imagen);
      poner.exec();
    };
    const auto antes = estado();

    // The archive.
    const fs::path contenido = home.ruta() / "contenido";
    fs::create_directories(contenido / "Norvane" / "imagenes");
    fs::copy_file(documentos / "bbdd.dat", contenido / "bbdd.dat");
    SQLite::Database(contenido / "bbdd.dat", SQLite::OPEN_READWRITE)
        .exec("UPDATE Norvane_VersionActual SET version = 20270101");
    nombrar(contenido / "bbdd.dat");
    const std::string entrada = std::string("Norvane/imagenes/") + c.imagen;
    std::ofstream(contenido / entrada, std::ios::binary) << c.bytes;
    const fs::path zip = home.ruta() / "archivo.zip";
    ASSERT_EQ(hacerZip(contenido, zip, "bbdd.dat " + entrada), 0);
    const Salida porArchivo = ejecutar(archivo + "'" + zip.string() + "' 2>&1");
    ASSERT_TRUE(WIFEXITED(porArchivo.estado));
    if (c.causa) {
      EXPECT_EQ(WEXITSTATUS(porArchivo.estado), 1) << porArchivo.texto;
      EXPECT_NE(porArchivo.texto.find("No se puede extraer la entrada «" + entrada + "» del archivo: La imagen «" +
                                      c.imagen + "» " + *c.causa),
                std::string::npos)
          << porArchivo.texto;
      EXPECT_EQ(estado(), antes);
    } else {
      EXPECT_EQ(WEXITSTATUS(porArchivo.estado), 0) << porArchivo.texto;
      EXPECT_EQ(catalogtest::bytesDe(documentos / entrada), c.bytes);
    }

    // Online.
    catalogtest::ServidorCatalogo servidor;
    const fs::path servido = catalogoServido(home);
    nombrar(servido);
    servidor.servirCatalogo(servido);
    for (const char* nombre : kImagenesMuestra) servidor.imagenes[nombre] = catalogtest::imagenDePrueba();
    servidor.imagenes[c.imagen] = c.bytes;
    const auto antesEnLinea = estado();
    const Salida enLinea = ejecutar(ordenEnLinea(home, servidor) + " 2>/dev/null");
    ASSERT_TRUE(WIFEXITED(enLinea.estado));
    if (c.causa) {
      EXPECT_EQ(WEXITSTATUS(enLinea.estado), 1) << enLinea.texto;
      EXPECT_NE(enLinea.texto.find("Aviso: No se ha podido actualizar la base de datos de productos Norvane: no se ha "
                                   "podido descargar 1 imagen del catálogo: La imagen «" +
                                   std::string(c.imagen) + "» " + *c.causa),
                std::string::npos)
          << enLinea.texto;
      EXPECT_EQ(fs::exists(documentos / entrada), antesEnLinea.count(entrada) > 0);
    } else {
      EXPECT_EQ(WEXITSTATUS(enLinea.estado), 0) << enLinea.texto;
      EXPECT_EQ(catalogtest::bytesDe(documentos / entrada), c.bytes);
    }
  }
}

// The console shows the pictures' progress by the percent: each value once, however many pictures
// give it, so that a catalogue of thousands of pictures writes a hundred values, not a value each.
TEST(NorvaneCatalogo, TheConsoleShowsThePicturesProgressOncePerPercent) {
  modeltest::CarpetaTemporal home;
  catalogtest::ServidorCatalogo servidor;
  const std::filesystem::path grande = home.ruta() / "grande.dat";
  const std::vector<std::string> nuevas = catalogtest::conProductos(catalogoServido(home), grande, 400);
  servidor.servirCatalogo(grande);
  const std::string imagen = catalogtest::imagenDePrueba();
  for (const char* nombre : kImagenesMuestra) servidor.imagenes[nombre] = imagen;
  for (const std::string& nombre : nuevas) servidor.imagenes[nombre] = imagen;
  // Standard error alone: the progress and the log.
  const Salida s = ejecutar(ordenEnLinea(home, servidor) + " 2>&1 >/dev/null");
  EXPECT_EQ(s.estado, 0) << s.texto;
  const std::string cabeza = "Descargando las imágenes de productos Norvane.\nPor favor, espere...\n";
  const std::size_t imagenes = s.texto.find(cabeza);
  ASSERT_NE(imagenes, std::string::npos) << s.texto;
  // The values, up to 100, among the log's lines of the pictures skipped.
  std::istringstream resto(s.texto.substr(imagenes + cabeza.size()));
  std::vector<int> valores;
  for (std::string v; (valores.empty() || valores.back() != 100) && resto >> v;) {
    if (v.size() > 1 && v.ends_with("%") && std::all_of(v.begin(), v.end() - 1, ::isdigit))
      valores.push_back(std::stoi(v));
  }
  ASSERT_FALSE(valores.empty());
  EXPECT_LE(valores.size(), 101u);
  EXPECT_EQ(valores.back(), 100);
  EXPECT_TRUE(std::adjacent_find(valores.begin(), valores.end(), std::greater_equal<int>()) == valores.end())
      << ::testing::PrintToString(valores);
}

}  // namespace
