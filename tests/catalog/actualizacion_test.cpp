// Tests for the catalogue update commands: online against the loopback server, and from
// password-protected archives made at test time with zip.
#include "catalog/actualizacion.hpp"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <thread>

#include "addon/fixeddata.hpp"
#include "addon/traduccion.hpp"
#include "catalog/cambio.hpp"
#include "catalog/cita.hpp"
#include "catalog/descarga_fixture.hpp"
#include "catalog/imagenes.hpp"
#include "catalog/lector.hpp"
#include "core/encoding.hpp"
#include "core/errors.hpp"
#include "core/json.hpp"
#include "support/disco_lleno.hpp"
#include "support/inmutable.hpp"

namespace catalog {
namespace {

using catalogtest::Fallo;
using catalogtest::Mensaje;

const char* const kExito = "Base de datos de productos Norvane actualizada.";
const char* const kExitoReinicio =
    "Base de datos de productos Norvane actualizada.\nDebe reiniciar Tarvo para poder utilizar correctamente el "
    "complemento Norvane.";

class Actualizacion : public catalogtest::DescargaPrueba {
 protected:
  Actualizacion() {
    for (const core::Value& nombre : nombresImagenes(base)) {
      if (nombre.isText() && esNombreImagen(nombre.text())) servidor.imagenes[nombre.text()] = catalogtest::imagenDePrueba();
    }
  }
  // The catalogue with every table but the version one.
  auto sinVersion(const BaseCatalogo& b) {
    auto c = catalogtest::contenido(b);
    c.erase("Norvane_VersionActual");
    return c;
  }
  std::vector<std::map<std::string, core::Value>> version() {
    return catalogtest::contenido(base)["Norvane_VersionActual"];
  }
};

TEST_F(Actualizacion, ASuccessfulUpdateSaysSoWithOrWithoutTheRestartNotice) {
  const struct {
    const char* name;
    bool reiniciar;
    const char* mensaje;
  } casos[] = {{"restart", true, kExitoReinicio}, {"no_restart", false, kExito}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.name);
    avisos.mensajes.clear();
    EXPECT_EQ(OnCatalogupdate(entorno(), core::Value(7), c.reiniciar), std::nullopt);
    EXPECT_EQ(avisos.mensajes, (std::vector<Mensaje>{{c.mensaje, "Aviso"}}));
    EXPECT_EQ(version()[0].at("version"), core::Value(20261205));
  }
  EXPECT_EQ(filasTablaHost(), 2);
}

// Whatever fails, one message and the placeholder version. The message is the connection's where
// the connection failed (refused, cut, a time-out: AServerThatNeverAnswersEndsTheUpdateAtItsFirstTimeOut),
// and names the cause otherwise: a server's status, a table or a picture refused, a full disk.
TEST_F(Actualizacion, AnyFailureShowsOneMessageAndLeavesThePlaceholderVersion) {
  const auto antes = sinVersion(base);
  const std::string conexion =
      "No se ha podido actualizar la base de datos de productos Norvane. Existen problemas de conexión con internet.";
  const std::string conCausa = "No se ha podido actualizar la base de datos de productos Norvane: ";
  const struct {
    const char* name;
    std::map<std::string, Fallo> fallos;
    bool imagenesPedidas;
    std::vector<std::string> dice;        // how the message goes on after conCausa, in order; none: the connection's
    const char* noEsSuFormato = nullptr;  // a picture served as a web page
    rlim_t disco = 0;                     // the most bytes a file may take, when the disk is full
  } casos[] = {
      // Without its tables no picture could go in: none is asked for.
      {"download",
       {{"descargaVidrios", Fallo::NoEncontrada}},
       false,
       {"El servidor respondió a ", "/descargaVidrios/Norvane con el estado 404"}},
      {"pictures",
       {{"banner.png", Fallo::NoEncontrada}},
       true,
       {"no se ha podido descargar 1 imagen del catálogo: El servidor respondió a ", "/banner.png con el estado 404"}},
      {"both", {{"descargaDatosProveedor", Fallo::Rechazada}, {"vidrio_be.png", Fallo::CorteEnCuerpo}}, false, {}},
      {"a_table_refused", {{"descargaVidrios", Fallo::SinRegistros}}, false, {"Norvane_Vidrio"}},
      {"a_picture_cut", {{"banner.png", Fallo::CorteEnCuerpo}}, true, {}},
      {"a_picture_refused",
       {},
       true,
       {"no se ha podido descargar 1 imagen del catálogo: La imagen «lm032.png» no es una imagen PNG que se pueda "
        "leer"},
       "lm032.png"},
      // The first of the pictures that failed is named.
      {"two_pictures",
       {{"banner.png", Fallo::NoEncontrada}, {"bannerOriginal.png", Fallo::Rechazada}},
       true,
       {"no se han podido descargar 2 imágenes del catálogo; la primera: El servidor respondió a ",
        "/banner.png con el estado 404"}},
      // The system's reason, and the catalogue kept: the staged file is gone.
      {"full_disk",
       {},
       false,
       {"No se puede cargar la tabla «", "» del catálogo: el disco ha fallado al leer o escribir (",
        "/Documentos/bbdd.dat)"},
       nullptr,
       64 << 10},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.name);
    servidor.fallos = c.fallos;
    const std::string imagen = c.noEsSuFormato ? servidor.imagenes.at(c.noEsSuFormato) : "";
    if (c.noEsSuFormato) servidor.imagenes[c.noEsSuFormato] = "<html><body>No encontrada</body></html>";
    avisos.mensajes.clear();
    const std::size_t peticiones = servidor.peticiones().size();
    {
      std::optional<modeltest::DiscoLleno> lleno;
      if (c.disco) lleno.emplace(c.disco);
      EXPECT_EQ(OnCatalogupdate(entorno(), core::Value(7)), std::string("error"));
    }
    if (c.noEsSuFormato) servidor.imagenes[c.noEsSuFormato] = imagen;
    ASSERT_EQ(avisos.mensajes.size(), 1u);
    EXPECT_EQ(avisos.mensajes[0].titulo, "Aviso");
    const std::string& mensaje = avisos.mensajes[0].mensaje;
    if (c.dice.empty()) {
      EXPECT_EQ(mensaje, conexion);
    } else {
      EXPECT_EQ(mensaje.find(".nuevo-"), std::string::npos) << mensaje;
      EXPECT_TRUE(mensaje.starts_with(conCausa)) << mensaje;
      std::size_t desde = conCausa.size();
      for (const std::string& parte : c.dice) {
        desde = mensaje.find(parte, desde);
        ASSERT_NE(desde, std::string::npos) << parte << " in " << mensaje;
      }
    }
    const auto todas = servidor.peticiones();
    EXPECT_EQ(std::any_of(todas.begin() + static_cast<long>(peticiones), todas.end(),
                          [](const std::string& p) { return p.find("banner.png") != std::string::npos; }),
              c.imagenesPedidas);
    // A full disk leaves no room for the placeholder either.
    const std::vector<std::map<std::string, core::Value>> provisional{
        {{"ID", 1}, {"proveedor", 7}, {"version", 99999999}, {"descripcion", ""}}};
    if (!c.disco) {
      EXPECT_EQ(version(), provisional);
    }
    EXPECT_EQ(sinVersion(base), antes);
    EXPECT_EQ(filasTablaHost(), 2);
  }
}

TEST_F(Actualizacion, WithoutASupplierTheVersionTableIsLeftAndTheCauseLogged) {
  servidor.fallos = {{"descargaVidrios", Fallo::NoEncontrada}};
  const auto antes = version();
  EXPECT_EQ(OnCatalogupdate(entorno(), core::Value()), std::string("error"));
  ASSERT_FALSE(captura.lineas().empty());
  EXPECT_TRUE(captura.lineas().back().starts_with("Exception: ")) << captura.lineas().back();
  EXPECT_NE(captura.lineas().back().find("el catálogo no tiene todavía ningún proveedor"), std::string::npos)
      << captura.lineas().back();
  EXPECT_EQ(avisos.mensajes.size(), 1u);
  EXPECT_EQ(version(), antes);
}

TEST_F(Actualizacion, MessagesAreFilledBeforeTheyAreTranslated) {
  const std::map<std::string, std::string> catalogo{
      {kExito, "Base de dades de productes Norvane actualitzada."},
      {"Aviso", "Avís"},
      // The unfilled texts alone are never looked up.
      {"No se ha podido actualizar la base de datos de productos {0}. Existen problemas de conexión con internet.",
       "traducido sin rellenar"},
      {"No se ha podido actualizar la base de datos de productos {0}: %s", "traducido sin rellenar: %s"},
      // A cause's words are translated in their turn, and filled.
      {"No se ha podido actualizar la base de datos de productos Norvane: %s",
       "No s'ha pogut actualitzar la base de dades de productes Norvane: %s"},
      {"no se han podido descargar %s imágenes del catálogo", "no s'han pogut baixar %s imatges del catàleg"},
  };
  auto e = entorno();
  e.traducir = [&](std::string_view t) {
    const auto it = catalogo.find(std::string(t));
    return it == catalogo.end() ? std::string(t) : it->second;
  };
  OnCatalogupdate(e, core::Value(7), false);
  servidor.fallos = {{"banner.png", Fallo::Rechazada}};
  OnCatalogupdate(e, core::Value(7), false);
  servidor.fallos = {{"banner.png", Fallo::NoEncontrada}, {"bannerOriginal.png", Fallo::NoEncontrada}};
  OnCatalogupdate(e, core::Value(7), false);
  ASSERT_EQ(avisos.mensajes.size(), 3u);
  EXPECT_EQ(avisos.mensajes[0], (Mensaje{"Base de dades de productes Norvane actualitzada.", "Avís"}));
  EXPECT_EQ(avisos.mensajes[1], (Mensaje{"No se ha podido actualizar la base de datos de productos Norvane. Existen "
                                         "problemas de conexión con internet.",
                                         "Avís"}));
  EXPECT_TRUE(avisos.mensajes[2].mensaje.starts_with(
      "No s'ha pogut actualitzar la base de dades de productes Norvane: no s'han pogut baixar 2 imatges del catàleg; "
      "la primera: El servidor respondió a "))
      << avisos.mensajes[2];
}

// In Catalan the failure box is Catalan throughout, its cause's words translated as its own, and
// the file it names one the user finds: the catalogue kept, not the staged file the update removed.
TEST_F(Actualizacion, TheFailureBoxTellsItsCauseInTheUsersLanguageNamingTheCatalogueKept) {
  const addon::fixeddata::DatosFijos fijos = addon::fixeddata::construir({NV_TARVO_DIR, "/tmp", std::nullopt});
  const addon::Traduccion catalan = addon::Traduccion::cargar(fijos.Directorio, fijos.nombreCarpetaPlugins, "ca");
  auto e = entorno();
  e.traducir = [&](std::string_view t) { return catalan(t); };
  const std::string noSePudo = "No s'ha pogut actualitzar la base de dades de productes Norvane: ";
  const std::string kept = " (" + base.ruta().string() + ")";
  const auto antes = sinVersion(base);
  const struct {
    const char* name;
    std::function<void(catalogtest::ServidorCatalogo&)> cambia;
    std::vector<std::string> dice;  // how the cause goes, in order; a whole cause when it is one part
    rlim_t disco = 0;               // the most bytes a file may take, when the disk is full
  } casos[] = {
      {"no_frame",
       [](catalogtest::ServidorCatalogo& s) {
         for (core::Json& r : s.respuestas.at("descargaMarcos")[0]) r["fields"]["proveedor"] = 999;
       },
       {"El catàleg nou no es pot fer servir, i es conserva el que hi ha: la seva taula «Norvane_Marco» no té cap marc "
        "de Norvane que el complement pugui oferir"}},
      {"combinations_of_no_solution",
       [](catalogtest::ServidorCatalogo& s) {
         for (core::Json& r : s.respuestas.at("descargaRelacionMaterialesEnvolvente")[0]) r["fields"]["solucion"] = 999;
       },
       {"El catàleg nou no es pot fer servir, i es conserva el que hi ha: la seva taula "
        "«Norvane_RelacionMaterialesEnvolvente» no té cap combinació de productes de Norvane que el complement pugui "
        "oferir"}},
      // A figure's refusal, each of its parts in the user's language.
      {"negative_unit_cost",
       [](catalogtest::ServidorCatalogo& s) {
         for (core::Json& r : s.respuestas.at("descargaPrecios")[0])
           if (r["pk"] == 3) r["fields"]["costeUnitario"] = -60.0;
       },
       {"El catàleg nou no es pot fer servir, i es conserva el que hi ha: la seva taula «Norvane_Precio» dona a la "
        "seva fila 3 un cost unitari de -60.0 €/m², que cap producte no pot tenir: un preu no és negatiu"}},
      // The loader's own cause keeps its words.
      {"refused_by_the_loader",
       [](catalogtest::ServidorCatalogo& s) {
         s.respuestas.at("descargaDatosProveedor")[0][0]["fields"].erase("nombre");
       },
       {"El catàleg nou no es pot carregar, i es conserva el que hi ha: ", ""}},
      {"full_disk",
       [](catalogtest::ServidorCatalogo&) {},
       {"No es pot carregar la taula «", "» del catàleg: el disc ha fallat en llegir o escriure"},
       64 << 10},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.name);
    servidor.servirCatalogo(catalogoServidor());
    c.cambia(servidor);
    avisos.mensajes.clear();
    {
      std::optional<modeltest::DiscoLleno> lleno;
      if (c.disco) lleno.emplace(c.disco);
      EXPECT_EQ(OnCatalogupdate(e, core::Value(7), false), std::string("error"));
    }
    ASSERT_EQ(avisos.mensajes.size(), 1u);
    EXPECT_EQ(avisos.mensajes[0].titulo, "Avís");
    const std::string& mensaje = avisos.mensajes[0].mensaje;
    if (c.dice.size() == 1) {
      EXPECT_EQ(mensaje, noSePudo + c.dice[0] + kept);
    } else {
      EXPECT_TRUE(mensaje.starts_with(noSePudo + c.dice[0])) << mensaje;
      std::size_t desde = noSePudo.size();
      for (const std::string& parte : c.dice) {
        desde = mensaje.find(parte, desde);
        ASSERT_NE(desde, std::string::npos) << parte << " in " << mensaje;
      }
      EXPECT_TRUE(mensaje.ends_with(kept)) << mensaje;
    }
    EXPECT_EQ(mensaje.find(".nuevo-"), std::string::npos) << mensaje;
    EXPECT_EQ(sinVersion(base), antes);
    EXPECT_EQ(filasTablaHost(), 2);
  }
}

// A server that takes the requests and never answers: the update ends at its time limit, or at
// the first request that runs out of time, and asks for nothing more; the dialog is told meanwhile.
TEST_F(Actualizacion, AServerThatNeverAnswersEndsTheUpdateAtItsFirstTimeOut) {
  using namespace std::chrono_literals;
  struct Caso {
    const char* name;
    std::string colgada;  // the server function or picture never answered
    std::chrono::milliseconds total;
    std::chrono::milliseconds plazo;
  };
  const Caso casos[] = {
      // The update's limit comes first.
      {"first_table_by_the_updates_limit", "descargaDatosProveedor", 20s, 1500ms},
      // The request's own time-out comes first, at the pictures.
      {"first_picture_by_its_time_out", "tipo_sate.png", 1500ms, 60s},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.name);
    servidor.fallos = {{c.colgada, Fallo::Colgada}};
    avisos.dialogos.clear();
    avisos.mensajes.clear();
    auto e = entorno();
    e.opciones.total = c.total;
    e.plazoActualizacion = c.plazo;
    const std::size_t antes = servidor.peticiones().size();
    const auto inicio = std::chrono::steady_clock::now();
    EXPECT_EQ(OnCatalogupdate(e, core::Value(7)), std::string("error"));
    EXPECT_LT(std::chrono::steady_clock::now() - inicio, 10s);
    const auto todas = servidor.peticiones();
    ASSERT_GT(todas.size(), antes);
    EXPECT_NE(todas.back().find(c.colgada), std::string::npos) << todas.back();
    EXPECT_EQ(std::count_if(todas.begin() + static_cast<long>(antes), todas.end(),
                            [&](const std::string& p) { return p.find(c.colgada) != std::string::npos; }),
              1);
    int esperas = 0;
    for (const auto& d : avisos.dialogos) esperas += d.esperas;
    EXPECT_GE(esperas, 1);
    // A time-out is the connection's.
    EXPECT_EQ(avisos.mensajes, (std::vector<Mensaje>{{"No se ha podido actualizar la base de datos de productos "
                                                      "Norvane. Existen problemas de conexión con internet.",
                                                      "Aviso"}}));
    EXPECT_EQ(filasTablaHost(), 2);
  }
}

// The pictures are fetched while the loader checks the staged tables, but what they show and log
// comes as when they are fetched once the check is done: their dialog after the tables' one, their
// log lines after the loader's; and when the loader refuses the tables, nothing of the pictures.
TEST_F(Actualizacion, ThePicturesShowAndLogAfterTheLoaderAsWhenFetchedInTurn) {
  // A frame in no solution: the loader warns. The banner missing: the pictures fail.
  servidor.respuestas.at("descargaMarcos")[0][0]["fields"]["solucion"] = "[]";
  servidor.fallos = {{"banner.png", Fallo::NoEncontrada}};
  const struct {
    const char* name;
    const char* proveedor;
    bool cargado;
  } casos[] = {{"loaded", "Norvane", true}, {"refused_by_the_loader", "Otro", false}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.name);
    servidor.respuestas.at("descargaDatosProveedor")[0][0]["fields"]["nombre"] = c.proveedor;
    avisos.dialogos.clear();
    const std::size_t lineas = captura.lineas().size();
    EXPECT_EQ(OnCatalogupdate(entorno(), core::Value(7)), std::string("error"));
    const std::vector<std::string> nuevas(captura.lineas().begin() + static_cast<long>(lineas), captura.lineas().end());
    const auto primera = [&](std::string_view texto) {
      return std::find_if(nuevas.begin(), nuevas.end(),
                          [&](const std::string& l) { return l.find(texto) != std::string::npos; }) -
             nuevas.begin();
    };
    const auto ninguna = static_cast<std::ptrdiff_t>(nuevas.size());
    if (c.cargado) {
      ASSERT_EQ(avisos.dialogos.size(), 2u);
      EXPECT_EQ(avisos.dialogos[0].mensaje, "Descargando la base de datos de productos Norvane.\nPor favor, espere...");
      EXPECT_EQ(avisos.dialogos[1].mensaje, "Descargando las imágenes de productos Norvane.\nPor favor, espere...");
      EXPECT_EQ(avisos.dialogos[1].valores.back(), 100);
      EXPECT_TRUE(avisos.dialogos[1].destruido);
      const auto marco = primera("no figura en ninguna solución"), banner = primera("banner.png");
      EXPECT_LT(marco, ninguna);
      EXPECT_LT(banner, ninguna);
      EXPECT_LT(marco, banner);
    } else {
      EXPECT_EQ(avisos.dialogos.size(), 1u);
      EXPECT_LT(primera("El catálogo nuevo no se puede cargar"), ninguna);
      EXPECT_EQ(primera("banner.png"), ninguna);
      EXPECT_EQ(primera("imágenes"), ninguna);
    }
    // The message names what the log shows: the pictures' failure only once the tables loaded.
    ASSERT_FALSE(avisos.mensajes.empty());
    const std::string& mensaje = avisos.mensajes.back().mensaje;
    EXPECT_EQ(mensaje.find("banner.png") != std::string::npos, c.cargado) << mensaje;
    EXPECT_EQ(mensaje.find("El catálogo nuevo no se puede cargar") != std::string::npos, !c.cargado) << mensaje;
    EXPECT_EQ(filasTablaHost(), 2);
  }
}

// --- from an archive ---

using catalogtest::renombrarEntrada;

using catalogtest::zipDe;

class Archivo : public Actualizacion {
 protected:
  // Makes `nombre` in the test folder with `zip`, from the files under `contenido` given in order
  // (bbdd.dat first when present), with the password (none when empty) and extra options.
  std::filesystem::path hacerZip(const std::string& nombre, const std::filesystem::path& contenido,
                                 const std::vector<std::string>& entradas, const std::string& contrasena,
                                 const std::string& opciones = "") {
    const std::filesystem::path zip = carpeta.ruta() / nombre;
    std::string orden =
        "cd '" + contenido.string() + "' && zip -q -X " + opciones + (contrasena.empty() ? "" : " -P '" + contrasena + "'") +
        " '" + zip.string() + "'";
    for (const std::string& e : entradas) orden += " '" + e + "'";
    EXPECT_EQ(std::system(orden.c_str()), 0) << orden;
    return zip;
  }
  // The files of an archive: the server's catalogue and one picture.
  std::filesystem::path contenidoBueno() {
    const std::filesystem::path c = carpeta.ruta() / "contenido";
    std::filesystem::create_directories(c / "Norvane" / "imagenes");
    std::filesystem::copy_file(catalogoServidor(), c / "bbdd.dat", std::filesystem::copy_options::overwrite_existing);
    std::ofstream(c / "Norvane" / "imagenes" / "nueva.png", std::ios::binary) << catalogtest::imagenDePrueba();
    return c;
  }
};

TEST_F(Archivo, TheRightPasswordReplacesTheCatalogueAndCopiesTheOtherEntries) {
  const auto zip = hacerZip("catalogo.zip", contenidoBueno(), {"bbdd.dat", "Norvane/imagenes/nueva.png"}, "90736150");
  const struct {
    const char* name;
    bool reiniciar;
    const char* mensaje;
  } casos[] = {{"restart", true, kExitoReinicio}, {"no_restart", false, kExito}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.name);
    avisos.mensajes.clear();
    EXPECT_EQ(OnCatalogupdateDesdeArchivoComprimido(entorno(), c.reiniciar, zip), std::nullopt);
    EXPECT_EQ(avisos.mensajes, (std::vector<Mensaje>{{c.mensaje, "Aviso"}}));
    EXPECT_EQ(catalogtest::contenido(base), catalogtest::contenido(BaseCatalogo(carpeta.ruta() / "contenido")));
    EXPECT_EQ(filasTablaHost(), 2);
    EXPECT_EQ(catalogtest::bytesDe(documentos / "Norvane" / "imagenes" / "nueva.png"), catalogtest::imagenDePrueba());
    EXPECT_EQ(catalogtest::archivosDe(documentos), (std::set<std::string>{"bbdd.dat", "Norvane/imagenes/nueva.png"}));
  }
}

TEST_F(Archivo, ThePasswordIsASetting) {
  const auto zip = hacerZip("otra.zip", contenidoBueno(), {"bbdd.dat"}, "otra clave");
  auto e = entorno();
  e.contrasenaArchivo = "otra clave";
  OnCatalogupdateDesdeArchivoComprimido(e, false, zip);
  EXPECT_EQ(avisos.mensajes, (std::vector<Mensaje>{{kExito, "Aviso"}}));
  // The password never reaches the log.
  for (const std::string& l : captura.lineas()) EXPECT_EQ(l.find("otra clave"), std::string::npos) << l;
  EXPECT_EQ(contrasenaArchivoDesdeEntorno(),
            std::getenv("NV_CONTRASENA_ARCHIVO_CATALOGO") ? std::getenv("NV_CONTRASENA_ARCHIVO_CATALOGO") : "90736150");
}

// A name that would leave the documents folder (a parent step, an absolute name, a drive's, with
// either slash) fails the update before anything is staged, named: it is never put in under what is
// left of it, inside the folder or out. "." and doubled slashes name the place they lead to.
TEST_F(Archivo, ANameThatLeavesTheDocumentsFolderIsRefusedNeverPutInUnderAnotherName) {
  namespace fs = std::filesystem;
  const std::string png = catalogtest::imagenDePrueba("png", 3);
  const auto con = [&](const std::string& nombre) {
    return std::vector<std::pair<std::string, std::string>>{
        {"bbdd.dat", catalogtest::bytesDe(catalogoServidor())}, {"Norvane/imagenes/nueva.png", png}, {nombre, "x"}};
  };
  const fs::path zip = carpeta.ruta() / "nombres.zip";
  const std::string catalogo = catalogtest::bytesDe(base.ruta());
  const std::set<std::string> fuera = catalogtest::archivosDe(carpeta.ruta());
  for (const char* nombre : {"../fuera.txt", "/abs/ab.txt", "C:\\win.txt", "C:/d.txt", "\\raiz.txt", "a/../../b.txt",
                             "Norvane/../casa.tarvo", "Norvane/imagenes/../../../x.png"}) {
    SCOPED_TRACE(nombre);
    zipDe(zip, con(nombre), "90736150");
    const std::size_t lineas = captura.lineas().size();
    EXPECT_EQ(OnCatalogupdateDesdeArchivoComprimido(entorno(), false, zip), std::string("error"));
    ASSERT_EQ(captura.lineas().size(), lineas + 2);
    EXPECT_EQ(captura.lineas()[lineas], "No se puede extraer la entrada «" + std::string(nombre) +
                                            "» del archivo: su nombre sale de la carpeta de documentos («..», una "
                                            "ruta absoluta o una unidad), y la actualización no pone ningún archivo "
                                            "con otro nombre que el suyo");
    EXPECT_EQ(catalogtest::bytesDe(base.ruta()), catalogo);
    EXPECT_EQ(catalogtest::archivosDe(documentos), std::set<std::string>{"bbdd.dat"});
    std::set<std::string> ahora = catalogtest::archivosDe(carpeta.ruta());
    ahora.erase("nombres.zip");
    EXPECT_EQ(ahora, fuera);
    EXPECT_FALSE(fs::exists("/abs/ab.txt"));
  }
  zipDe(zip, {{"bbdd.dat", catalogtest::bytesDe(catalogoServidor())}, {"Norvane/./imagenes//nueva.png", png}},
        "90736150");
  EXPECT_EQ(OnCatalogupdateDesdeArchivoComprimido(entorno(), false, zip), std::nullopt);
  EXPECT_EQ(catalogtest::archivosDe(documentos), (std::set<std::string>{"bbdd.dat", "Norvane/imagenes/nueva.png"}));
  EXPECT_EQ(catalogtest::bytesDe(documentos / "Norvane" / "imagenes" / "nueva.png"), png);
}

TEST_F(Archivo, ABadArchiveChangesNothing) {
  const std::filesystem::path c = contenidoBueno();
  const auto bueno = hacerZip("bueno.zip", c, {"bbdd.dat", "Norvane/imagenes/nueva.png"}, "90736150");
  const auto clave = hacerZip("clave.zip", c, {"bbdd.dat", "Norvane/imagenes/nueva.png"}, "12345678");
  const auto sinBase = hacerZip("sinbase.zip", c, {"Norvane/imagenes/nueva.png"}, "90736150");
  // An archive whose bbdd.dat lacks a catalogue table.
  const std::filesystem::path incompleto = carpeta.ruta() / "incompleto";
  std::filesystem::create_directories(incompleto);
  std::filesystem::copy_file(catalogoServidor(), incompleto / "bbdd.dat");
  {
    SQLite::Database db((incompleto / "bbdd.dat").string(), SQLite::OPEN_READWRITE);
    db.exec("DROP TABLE \"Norvane_Marco\"");
  }
  const auto falta = hacerZip("falta.zip", incompleto, {"bbdd.dat"}, "90736150");
  // A byte of the catalogue's compressed data changed.
  const std::filesystem::path danado = carpeta.ruta() / "danado.zip";
  {
    std::string bytes = catalogtest::bytesDe(bueno);
    bytes[400] = static_cast<char>(bytes[400] ^ 0x5A);
    std::ofstream(danado, std::ios::binary) << bytes;
  }
  const std::filesystem::path enlace = carpeta.ruta() / "enlace";
  std::filesystem::create_directories(enlace);
  std::filesystem::copy_file(catalogoServidor(), enlace / "bbdd.dat");
  std::filesystem::create_symlink("/etc/passwd", enlace / "passwd");
  const auto conEnlace = hacerZip("enlace.zip", enlace, {"bbdd.dat", "passwd"}, "90736150", "-y");
  const std::filesystem::path texto = carpeta.ruta() / "texto.zip";
  std::ofstream(texto) << "esto no es un archivo zip\n";
  // More files than one change puts in, refused before any is extracted, and a name longer than
  // its record takes.
  const std::filesystem::path demasiadas = carpeta.ruta() / "muchos.zip";
  {
    std::vector<std::pair<std::string, std::string>> entradas{{"bbdd.dat", catalogtest::bytesDe(catalogoServidor())}};
    for (std::size_t i = 0; i <= kMaximoArchivosCambio; ++i)
      entradas.emplace_back("Norvane/" + std::to_string(i) + ".txt", "x");
    zipDe(demasiadas, entradas, "90736150");
  }
  const std::filesystem::path muchos = carpeta.ruta() / "muchos";
  std::filesystem::create_directories(muchos);
  std::filesystem::copy_file(catalogoServidor(), muchos / "bbdd.dat");
  // A picture whose name holds a control character, which no change's record may name (the zip
  // library reads most of them as CP437's pictures, but not a line break, a tab or DEL).
  const auto control = hacerZip("control.zip", c, {"bbdd.dat", "Norvane/imagenes/nueva.png"}, "90736150");
  renombrarEntrada(control, "nueva.png", "nuev\n.png");
  std::string hondo = "Norvane/";
  for (int i = 0; i < 5; ++i) hondo += std::string(220, static_cast<char>('a' + i)) + "/";
  std::filesystem::create_directories(muchos / hondo);
  std::ofstream(muchos / hondo / "x.txt") << "x";
  const auto largo = hacerZip("largo.zip", muchos, {"bbdd.dat", hondo + "x.txt"}, "90736150");
  // A file below more folders of the maker's than a catalogue's files lie in, and more folders
  // there than an update makes, each of a name a thousand entries of a few bytes could hold.
  const std::filesystem::path profundo = carpeta.ruta() / "profundo.zip";
  {
    std::string carpetas = "Norvane";
    for (std::size_t i = 0; i <= kHonduraMaximaCambio; ++i) carpetas += "/a";
    zipDe(profundo, {{"bbdd.dat", catalogtest::bytesDe(catalogoServidor())}, {carpetas + "/x.txt", "x"}}, "90736150");
  }
  const std::filesystem::path ancho = carpeta.ruta() / "ancho.zip";
  {
    std::vector<std::pair<std::string, std::string>> entradas{{"bbdd.dat", catalogtest::bytesDe(catalogoServidor())}};
    for (std::size_t i = 0; i < kMaximoCarpetasCambio; ++i) {
      entradas.emplace_back("Norvane/c/" + std::to_string(i) + "/x.txt", "x");
    }
    zipDe(ancho, entradas, "90736150");
  }

  const std::string general = "No se ha podido actualizar la base de datos de productos.";
  const std::string archivo =
      "No se ha podido actualizar la base de datos de productos Norvane. Existen problemas con el archivo";
  const struct {
    const char* name;
    std::filesystem::path zip;
    std::string mensaje;
    const char* causa;  // in the diagnostic line before "Error", or null when there is none
  } casos[] = {
      {"no_path", {}, general, nullptr},
      {"missing_file", carpeta.ruta() / "no-existe.zip", general, nullptr},
      {"not_a_zip", texto, general, nullptr},
      {"wrong_password", clave, archivo, "contraseña"},
      {"damaged_entry", danado, archivo, "bbdd.dat"},
      {"no_catalogue_file", sinBase, archivo, "bbdd.dat"},
      {"catalogue_table_missing", falta, archivo, "Norvane_Marco"},
      {"link_entry", conEnlace, archivo, "enlace"},
      {"more_entries_than_a_change_puts", demasiadas, archivo,
       "El archivo trae 100001 archivos además del catálogo, más de los 100000 que pone una actualización"},
      {"a_name_longer_than_a_change_takes", largo, archivo, "su nombre es más largo"},
      {"a_file_deeper_than_a_catalogues", profundo, archivo,
       "No se puede extraer la entrada «Norvane/a/a/a/a/a/a/a/a/a/a/a/a/a/a/a/a/a/x.txt» del archivo: está en 17 "
       "carpetas dentro de la carpeta «Norvane», más de las 16 que pone una actualización"},
      {"more_folders_than_an_update_makes", ancho, archivo,
       "El archivo nombra más de 1000 carpetas dentro de la carpeta «Norvane», más de las que hace una "
       "actualización"},
      // Named as a reader can see it, on the one line.
      {"a_name_with_a_control_character", control, archivo,
       "No se puede extraer la entrada «Norvane/imagenes/nuev\\u000a.png» del archivo: su nombre tiene un carácter "
       "de control (0x0A)"},
  };
  const std::string antes = catalogtest::bytesDe(base.ruta());
  for (const auto& c : casos) {
    SCOPED_TRACE(c.name);
    avisos.mensajes.clear();
    const std::size_t lineas = captura.lineas().size();
    EXPECT_EQ(OnCatalogupdateDesdeArchivoComprimido(entorno(), true, c.zip), std::string("error"));
    EXPECT_EQ(avisos.mensajes, (std::vector<Mensaje>{{c.mensaje, "Aviso"}}));
    EXPECT_EQ(catalogtest::bytesDe(base.ruta()), antes);
    EXPECT_EQ(catalogtest::archivosDe(documentos), std::set<std::string>{"bbdd.dat"});
    EXPECT_TRUE(std::filesystem::is_empty(documentos) ||
                std::distance(std::filesystem::directory_iterator(documentos), {}) == 1);
    const std::vector<std::string> nuevas(captura.lineas().begin() + static_cast<long>(lineas), captura.lineas().end());
    if (c.causa) {
      ASSERT_EQ(nuevas.size(), 2u);
      EXPECT_NE(nuevas[0].find(c.causa), std::string::npos) << nuevas[0];
      EXPECT_EQ(nuevas[1], "Error");
    } else {
      ASSERT_EQ(nuevas.size(), 1u);
      EXPECT_TRUE(nuevas[0].starts_with("Exception: ")) << nuevas[0];
    }
    for (const std::string& l : nuevas) EXPECT_EQ(l.find("90736150"), std::string::npos) << l;
  }
}

// A folder of the documents folder that is a link leads outside it: no entry is written through
// it, nor does the change take it.
TEST_F(Archivo, NoEntryIsWrittenThroughALinkInTheDocumentsFolder) {
  const std::filesystem::path fuera = carpeta.ruta() / "fuera";
  std::filesystem::create_directories(fuera);
  std::ofstream(fuera / "x.txt") << "ajeno";
  std::filesystem::create_directories(documentos / "Norvane");
  std::filesystem::create_directory_symlink(fuera, documentos / "Norvane" / "enlace");
  const std::filesystem::path c = contenidoBueno();
  std::filesystem::create_directories(c / "Norvane" / "enlace");
  std::ofstream(c / "Norvane" / "enlace" / "x.txt") << "del archivo";
  const auto zip = hacerZip("enlace.zip", c, {"bbdd.dat", "Norvane/enlace/x.txt"}, "90736150");
  const std::string antes = catalogtest::bytesDe(base.ruta());
  const std::size_t lineas = captura.lineas().size();
  EXPECT_EQ(OnCatalogupdateDesdeArchivoComprimido(entorno(), false, zip), std::string("error"));
  ASSERT_EQ(captura.lineas().size(), lineas + 2);
  EXPECT_NE(captura.lineas()[lineas].find("enlace es un enlace"), std::string::npos) << captura.lineas()[lineas];
  EXPECT_EQ(catalogtest::bytesDe(base.ruta()), antes);
  EXPECT_EQ(catalogtest::archivosDe(fuera), std::set<std::string>{"x.txt"});
  EXPECT_EQ(catalogtest::bytesDe(fuera / "x.txt"), "ajeno");
}

TEST_F(Archivo, TheExtractedSizeIsCapped) {
  const auto zip = hacerZip("grande.zip", contenidoBueno(), {"bbdd.dat"}, "90736150");
  auto e = entorno();
  e.tamanoMaximoArchivo = 1000;
  const std::string antes = catalogtest::bytesDe(base.ruta());
  OnCatalogupdateDesdeArchivoComprimido(e, true, zip);
  ASSERT_EQ(avisos.mensajes.size(), 1u);
  EXPECT_NE(avisos.mensajes[0].mensaje.find("Existen problemas con el archivo"), std::string::npos);
  EXPECT_EQ(catalogtest::bytesDe(base.ruta()), antes);
}

// Every entry below a folder, relative to it, as "file", "folder/" or "link -> target"; links are not
// followed.
std::set<std::string> entradasDe(const std::filesystem::path& carpeta) {
  std::set<std::string> r;
  for (auto it = std::filesystem::recursive_directory_iterator(carpeta);
       it != std::filesystem::recursive_directory_iterator(); ++it) {
    const std::string nombre = it->path().lexically_relative(carpeta).generic_string();
    if (it->is_symlink()) {
      r.insert(nombre + " -> " + std::filesystem::read_symlink(it->path()).string());
    } else {
      r.insert(it->is_directory() ? nombre + "/" : nombre);
    }
  }
  return r;
}

// Sets the size an entry declares once extracted, in its local header and in the central
// directory, neither covered by any check.
void declararTamano(const std::filesystem::path& zip, const std::string& nombre, std::uint32_t tamano) {
  std::string bytes = catalogtest::bytesDe(zip);
  const auto poner = [&](std::size_t p) {
    for (int i = 0; i < 4; ++i) bytes[p + static_cast<std::size_t>(i)] = static_cast<char>((tamano >> (8 * i)) & 0xFF);
  };
  for (std::size_t p = bytes.find(nombre); p != std::string::npos; p = bytes.find(nombre, p + 1)) {
    if (p >= 30 && bytes.compare(p - 30, 4, "PK\x03\x04") == 0) poner(p - 30 + 22);
    if (p >= 46 && bytes.compare(p - 46, 4, "PK\x01\x02") == 0) poner(p - 46 + 24);
  }
  std::ofstream(zip, std::ios::binary | std::ios::trunc) << bytes;
}

// A picture entry that is not its format fails the whole archive, named: neither the catalogue nor
// any picture in place changes.
TEST_F(Archivo, APictureEntryThatIsNotItsFormatFailsTheArchive) {
  const std::filesystem::path imagenes = documentos / "Norvane" / "imagenes";
  std::filesystem::create_directories(imagenes);
  std::ofstream(imagenes / "lm032.png") << "png viejo";
  std::ofstream(imagenes / "foto.jpg") << "jpg viejo";
  std::ofstream(imagenes / "nueva.png") << "otro viejo";
  {
    SQLite::Database db(base.ruta().string(), SQLite::OPEN_READWRITE);
    db.exec("DELETE FROM \"Norvane_Vidrio\"");
  }
  const std::string cortada = catalogtest::imagenDePrueba("png", 40);
  const std::string foto = catalogtest::imagenDePrueba("jpeg", 40);
  const std::string fotoMayor = catalogtest::imagenDePrueba("jpeg", 200);
  const struct {
    const char* name;
    std::string bytes;
    const char* causa;
    const char* entrada = "lm032.png";
  } casos[] = {
      {"html_page", "<html>error</html>", "no es una imagen PNG que se pueda leer"},
      {"empty", "", "está vacía"},
      {"executable",
       std::string("\x7f"
                   "ELF\x02\x01\x01",
                   7) +
           std::string(57, '\0'),
       "no es una imagen PNG"},
      // Cut short in its pixel data, or before its end chunk or marker: its decoder would take it.
      {"png_cut_short", cortada.substr(0, cortada.size() / 2), "no es una imagen PNG entera"},
      {"png_without_its_end_chunk", cortada.substr(0, cortada.size() - 12), "no es una imagen PNG entera"},
      {"jpeg_cut_short", foto.substr(0, foto.size() / 2), "no es una imagen JPEG entera", "foto.jpg"},
      {"jpeg_cut_to_a_tenth", fotoMayor.substr(0, fotoMayor.size() / 10), "no es una imagen JPEG entera", "foto.jpg"},
      // Read whole by its decoder, which fills what it misses and says so only in its warnings.
      {"jpeg_cut_with_its_end_marker_put_back", catalogtest::jpegCortadaConFin(catalogtest::logoJpeg()),
       "no es una imagen JPEG entera: se corta antes de su final", "foto.jpg"},
      {"jpeg_with_damaged_coded_data", catalogtest::jpegDanada(catalogtest::logoJpeg()),
       "no es una imagen JPEG sana: tiene datos dañados", "foto.jpg"},
  };
  const std::string catalogo = catalogtest::bytesDe(base.ruta());
  const std::set<std::string> antes = entradasDe(documentos);
  for (const auto& c : casos) {
    SCOPED_TRACE(c.name);
    const std::filesystem::path contenido = contenidoBueno();
    const std::string entrada = std::string("Norvane/imagenes/") + c.entrada;
    std::ofstream(contenido / entrada, std::ios::binary | std::ios::trunc) << c.bytes;
    const auto zip =
        hacerZip(std::string(c.name) + ".zip", contenido, {"bbdd.dat", "Norvane/imagenes/nueva.png", entrada}, "90736150");
    std::filesystem::remove(contenido / entrada);
    avisos.mensajes.clear();
    const std::size_t lineas = captura.lineas().size();
    EXPECT_EQ(OnCatalogupdateDesdeArchivoComprimido(entorno(), false, zip), std::string("error"));
    EXPECT_EQ(catalogtest::bytesDe(base.ruta()), catalogo);
    EXPECT_EQ(entradasDe(documentos), antes);
    EXPECT_EQ(catalogtest::bytesDe(imagenes / "lm032.png"), "png viejo");
    EXPECT_EQ(catalogtest::bytesDe(imagenes / "foto.jpg"), "jpg viejo");
    EXPECT_EQ(catalogtest::bytesDe(imagenes / "nueva.png"), "otro viejo");
    ASSERT_EQ(captura.lineas().size(), lineas + 2);
    EXPECT_TRUE(captura.lineas()[lineas].starts_with("No se puede extraer la entrada «" + entrada +
                                                     "» del archivo: La imagen «" + c.entrada + "» " +
                                                     std::string(c.causa)))
        << captura.lineas()[lineas];
  }
  // The picture they were made from goes in.
  const std::filesystem::path contenido = contenidoBueno();
  std::ofstream(contenido / "Norvane" / "imagenes" / "foto.jpg", std::ios::binary) << catalogtest::logoJpeg();
  const auto zip = hacerZip("logo.zip", contenido, {"bbdd.dat", "Norvane/imagenes/foto.jpg"}, "90736150");
  EXPECT_EQ(OnCatalogupdateDesdeArchivoComprimido(entorno(), false, zip), std::nullopt);
  EXPECT_EQ(catalogtest::bytesDe(imagenes / "foto.jpg"), catalogtest::logoJpeg());
}

// An archive is refused by the sizes its entries declare before anything is written, and an entry
// whose declared size lies stops at it: no more than it declares is written.
TEST_F(Archivo, TheExtractedSizeIsCappedByTheDeclaredSizesAndByTheBytes) {
  const std::filesystem::path c = contenidoBueno();
  // Few bytes in the archive, many once extracted.
  std::ofstream(c / "Norvane" / "relleno.txt", std::ios::binary) << std::string(200000, '\0');
  const std::uint64_t maximo = std::filesystem::file_size(c / "bbdd.dat") + 100000;
  struct Caso {
    const char* name;
    std::vector<std::string> entradas;
    std::optional<std::uint32_t> declarado;
    std::string causa;
  };
  const Caso casos[] = {
      {"declared",
       {"bbdd.dat", "Norvane/relleno.txt"},
       std::nullopt,
       "No se puede extraer la entrada «Norvane/relleno.txt» del archivo: con ella, el archivo declara ocupar más de " +
           std::to_string(maximo) + " bytes una vez extraído"},
      // Extracted with every file this process writes limited to the declared size: a byte more
      // would fail its write, and the cause would be that write's.
      {"declared_size_lies",
       {"Norvane/relleno.txt", "bbdd.dat"},
       100,
       "No se puede extraer la entrada «Norvane/relleno.txt» del archivo: ocupa más de los 100 bytes que declara una "
       "vez "
       "extraída"},
  };
  const std::string catalogo = catalogtest::bytesDe(base.ruta());
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.name);
    // Unencrypted: the sizes are then in the headers alone.
    const auto zip = hacerZip(std::string(caso.name) + ".zip", c, caso.entradas, "");
    if (caso.declarado) declararTamano(zip, "Norvane/relleno.txt", *caso.declarado);
    auto e = entorno();
    e.tamanoMaximoArchivo = maximo;
    const std::size_t lineas = captura.lineas().size();
    std::optional<std::string> resultado;
    {
      std::optional<modeltest::DiscoLleno> lleno;
      if (caso.declarado) lleno.emplace(*caso.declarado);
      resultado = OnCatalogupdateDesdeArchivoComprimido(e, false, zip);
    }
    EXPECT_EQ(resultado, std::string("error"));
    ASSERT_EQ(captura.lineas().size(), lineas + 2);
    EXPECT_EQ(captura.lineas()[lineas], caso.causa);
    EXPECT_EQ(catalogtest::bytesDe(base.ruta()), catalogo);
    EXPECT_EQ(catalogtest::archivosDe(documentos), std::set<std::string>{"bbdd.dat"});
  }
}

// The reproducer's bbdd.dat keeps, as the stored text of Norvane_Proveedor, that table's
// declaration followed by statements that drop a table of the host's and make another: the tables
// come in and those statements are never run.
TEST_F(Archivo, TheArchivesStoredSchemaTextIsNeverRun) {
  {
    SQLite::Database db(base.ruta().string(), SQLite::OPEN_READWRITE);
    db.exec("CREATE TABLE \"TablaDelHost\" (x)");
    db.exec("DELETE FROM \"Norvane_Vidrio\"");
  }
  OnCatalogupdateDesdeArchivoComprimido(entorno(), false, NV_CATALOG_TEST_DATA "/catalogo-inyeccion-sql.zip");
  EXPECT_EQ(avisos.mensajes, (std::vector<Mensaje>{{kExito, "Aviso"}}));
  SQLite::Database db(base.ruta().string());
  EXPECT_TRUE(db.tableExists("TablaDelHost"));
  EXPECT_FALSE(db.tableExists("inyectado"));
  EXPECT_EQ(filasTablaHost(), 2);
  EXPECT_EQ(catalogtest::contenido(base)["Norvane_Vidrio"].size(), 3u);
  EXPECT_GT(catalogtest::contenido(base)["Norvane_Proveedor"].size(), 0u);
}

// A failure after the archive's tables are read changes neither the catalogue nor the documents
// folder, whether it comes before any entry is put in place or after.
TEST_F(Archivo, AFailedUpdateLeavesTheCatalogueAndThePictureFoldersAsTheyWere) {
  const std::filesystem::path imagenes = documentos / "Norvane" / "imagenes";
  std::filesystem::create_directories(imagenes);
  std::ofstream(imagenes / "nueva.png") << "png viejo";
  std::ofstream(imagenes / "otra.png") << "otra";
  // Pictures that would replace one and make a folder, with a catalogue whose Norvane_Marco has a
  // column the swap refuses (a default value): the refusal comes once the pictures are in.
  const std::filesystem::path c = contenidoBueno();
  std::filesystem::create_directories(c / "Norvane" / "nuevo" / "carpeta");
  std::ofstream(c / "Norvane" / "nuevo" / "carpeta" / "x.png") << catalogtest::imagenDePrueba();
  {
    SQLite::Database db((c / "bbdd.dat").string(), SQLite::OPEN_READWRITE);
    db.exec("ALTER TABLE \"Norvane_Marco\" ADD COLUMN extra TEXT DEFAULT 'x'");
  }
  const auto rechazada = hacerZip(
      "rechazada.zip", c, {"bbdd.dat", "Norvane/imagenes/nueva.png", "Norvane/nuevo/carpeta/x.png"}, "90736150");
  {
    // A live catalogue the archive's would visibly change.
    SQLite::Database db(base.ruta().string(), SQLite::OPEN_READWRITE);
    db.exec("DELETE FROM \"Norvane_Vidrio\"");
  }
  // The fuzzer's reproducer carries one stray byte before its first entry, which the command's
  // consistency check refuses at open; without it, the archive is a valid catalogue and an entry
  // "Norvane", a file, where the maker's picture folder is, and no file of the maker's.
  const std::filesystem::path sobreCarpeta = carpeta.ruta() / "entrada-sobre-carpeta.zip";
  std::ofstream(sobreCarpeta, std::ios::binary)
      << catalogtest::bytesDe(NV_CATALOG_TEST_DATA "/crash-entrada-sobre-carpeta.zip").substr(1);
  const struct {
    const char* name;
    std::filesystem::path zip;
    const char* causa;
  } casos[] = {
      {"entry_over_the_picture_folder", sobreCarpeta, "La entrada «Norvane» del archivo no es del catálogo"},
      {"swap_refused_with_the_pictures_in", rechazada, "valor por defecto a la columna «extra»"},
  };
  const std::string catalogo = catalogtest::bytesDe(base.ruta());
  const std::set<std::string> antes = entradasDe(documentos);
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.name);
    avisos.mensajes.clear();
    const std::size_t lineas = captura.lineas().size();
    OnCatalogupdateDesdeArchivoComprimido(entorno(), false, caso.zip);
    EXPECT_EQ(avisos.mensajes,
              (std::vector<Mensaje>{{"No se ha podido actualizar la base de datos de productos Norvane. Existen "
                                     "problemas con el archivo",
                                     "Aviso"}}));
    EXPECT_EQ(catalogtest::bytesDe(base.ruta()), catalogo);
    EXPECT_EQ(entradasDe(documentos), antes);
    EXPECT_EQ(catalogtest::bytesDe(imagenes / "nueva.png"), "png viejo");
    ASSERT_EQ(captura.lineas().size(), lineas + 2);
    EXPECT_NE(captura.lineas()[lineas].find(caso.causa), std::string::npos) << captura.lineas()[lineas];
  }
  // The reproducer as the fuzzer left it is refused when it is opened, before anything is read.
  avisos.mensajes.clear();
  OnCatalogupdateDesdeArchivoComprimido(entorno(), false, NV_CATALOG_TEST_DATA "/crash-entrada-sobre-carpeta.zip");
  EXPECT_EQ(avisos.mensajes,
            (std::vector<Mensaje>{{"No se ha podido actualizar la base de datos de productos.", "Aviso"}}));
  EXPECT_EQ(catalogtest::bytesDe(base.ruta()), catalogo);
  EXPECT_EQ(entradasDe(documentos), antes);
}

// The disk fills while an entry is written beside its place, after another one was: neither is put
// in, the old pictures and the catalogue stay as they were, no temporary file or folder is left, and
// the log names the entry and the file. With room on the disk the same archive goes in whole.
TEST_F(Archivo, ADiskThatFillsMidEntryLeavesTheFoldersAndTheCatalogueAsTheyWere) {
  const std::filesystem::path imagenes = documentos / "Norvane" / "imagenes";
  std::filesystem::create_directories(imagenes);
  std::ofstream(imagenes / "nueva.png") << "png viejo";
  std::ofstream(imagenes / "otra.png") << "otra vieja";
  const std::filesystem::path c = contenidoBueno();
  const std::string otra = catalogtest::imagenDePrueba("png", 3);
  std::ofstream(c / "Norvane" / "imagenes" / "otra.png") << otra;
  // Few bytes in the archive, many more than the disk has room for once written.
  const std::string grande = catalogtest::imagenDePrueba("png", 200);
  std::ofstream(c / "Norvane" / "imagenes" / "nueva.png", std::ios::binary | std::ios::trunc) << grande;
  const auto zip =
      hacerZip("lleno.zip", c, {"Norvane/imagenes/otra.png", "Norvane/imagenes/nueva.png", "bbdd.dat"}, "90736150");
  {
    // A live catalogue the archive's would visibly change.
    SQLite::Database db(base.ruta().string(), SQLite::OPEN_READWRITE);
    db.exec("DELETE FROM \"Norvane_Vidrio\"");
  }
  const std::string catalogo = catalogtest::bytesDe(base.ruta());
  const std::set<std::string> antes = entradasDe(documentos);
  const std::size_t lineas = captura.lineas().size();
  std::optional<std::string> resultado;
  {
    const modeltest::DiscoLleno lleno(4096);
    resultado = OnCatalogupdateDesdeArchivoComprimido(entorno(), false, zip);
  }
  EXPECT_EQ(resultado, std::string("error"));
  EXPECT_EQ(avisos.mensajes,
            (std::vector<Mensaje>{{"No se ha podido actualizar la base de datos de productos Norvane. Existen "
                                   "problemas con el archivo",
                                   "Aviso"}}));
  EXPECT_EQ(catalogtest::bytesDe(base.ruta()), catalogo);
  EXPECT_EQ(entradasDe(documentos), antes);
  EXPECT_EQ(catalogtest::bytesDe(imagenes / "nueva.png"), "png viejo");
  EXPECT_EQ(catalogtest::bytesDe(imagenes / "otra.png"), "otra vieja");
  ASSERT_EQ(captura.lineas().size(), lineas + 2);
  // The entry is written to its staged name beside its place.
  EXPECT_EQ(captura.lineas()[lineas].rfind("No se puede extraer la entrada «Norvane/imagenes/nueva.png» del archivo: "
                                           "No se ha podido guardar «" +
                                               (imagenes / "nueva.png.nuevo-").string(),
                                           0),
            0u)
      << captura.lineas()[lineas];

  avisos.mensajes.clear();
  EXPECT_EQ(OnCatalogupdateDesdeArchivoComprimido(entorno(), false, zip), std::nullopt);
  EXPECT_EQ(avisos.mensajes, (std::vector<Mensaje>{{kExito, "Aviso"}}));
  EXPECT_EQ(catalogtest::bytesDe(imagenes / "nueva.png"), grande);
  EXPECT_EQ(catalogtest::bytesDe(imagenes / "otra.png"), otra);
  EXPECT_EQ(entradasDe(documentos), antes);
  EXPECT_NE(catalogtest::bytesDe(base.ruta()), catalogo);
}

// Two entries whose names lead to one place: the later one is what the place holds, and nothing of
// a longer earlier one stays behind it.
TEST_F(Archivo, TwoEntriesOfOnePlaceLeaveTheLaterOne) {
  const std::filesystem::path zip = carpeta.ruta() / "dos.zip";
  for (const char* primero : {"primero", "el primero, más largo"}) {
    SCOPED_TRACE(primero);
    zipDe(zip,
          {{"bbdd.dat", catalogtest::bytesDe(catalogoServidor())},
           {"Norvane/x.txt", primero},
           {"Norvane//./x.txt", "segundo"}},
          "90736150");
    EXPECT_EQ(OnCatalogupdateDesdeArchivoComprimido(entorno(), false, zip), std::nullopt);
    EXPECT_EQ(catalogtest::bytesDe(documentos / "Norvane" / "x.txt"), "segundo");
    EXPECT_EQ(catalogtest::archivosDe(documentos), (std::set<std::string>{"bbdd.dat", "Norvane/x.txt"}));
  }
}

// What a killed update left in the documents folder and the image folder goes at the next update:
// only names of the exact forms the update makes, and no link is followed.
TEST_F(Archivo, AnUpdateRemovesWhatAKilledOneLeftAndNothingElse) {
  namespace fs = std::filesystem;
  const fs::path fuera = carpeta.ruta() / "fuera";
  fs::create_directories(fuera / "dentro");
  std::ofstream(fuera / "dentro" / "valioso.txt") << "no se toca";
  std::ofstream(fuera / "x.png.descarga-abcdefghij12") << "ajeno";
  const fs::path imagenes = documentos / "Norvane" / "imagenes";
  fs::create_directories(imagenes);
  const auto plantar = [](const fs::path& p) { std::ofstream(p) << "resto"; };
  // Leftovers.
  for (const char* n : {"bbdd.dat.nuevo-abcdefghij12", "bbdd.dat.nuevo-abcdefghij12-journal",
                        "bbdd.dat.nuevo-0123456789ab-wal", "bbdd.dat.nuevo-0123456789ab-shm"}) {
    plantar(documentos / n);
  }
  const fs::path extraccion = documentos / ".norvane-archivo-q1w2e3r4t5y6";
  fs::create_directories(extraccion / "Norvane" / "imagenes");
  plantar(extraccion / "bbdd.dat");
  plantar(extraccion / "Norvane" / "imagenes" / "a.png");
  fs::create_directory_symlink(fuera / "dentro", extraccion / "enlace");
  for (const char* n : {".e.png.abcdefghij12", "a.png.descarga-abcdefghij12", "b.pdf.nuevo-abcdefghij12"}) {
    plantar(imagenes / n);
  }
  // Near misses and the user's own, which stay.
  const std::set<std::string> quedan{
      "bbdd.dat.nuevo-ABCDEFGHIJ12",  // not a name the update makes (upper case)
      "bbdd.dat.nuevo-abcdefghij1",   // eleven
      "bbdd.dat.nuevo-abcdefghij12-old",
      "otro.dat.nuevo-abcdefghij12",    // another file's
      ".norvane-archivo-abcdefghij12",  // a file, not a folder
      "notas.txt",
  };
  for (const std::string& n : quedan) plantar(documentos / n);
  fs::create_directory(documentos / ".norvane-archivo-abcdefghij12x");
  fs::create_directory_symlink(fuera, documentos / ".norvane-archivo-zzzzzzzzzzzz");
  plantar(imagenes / "foto.png");
  // The second name an earlier version gave a picture it replaced may be the only copy of the one
  // the catalogue names.
  plantar(imagenes / "c.png.anterior-abcdefghij12");
  plantar(imagenes / "foto.png.descarga-abc");
  plantar(imagenes / ".foto.png.abcdefghij1");

  const auto zip = hacerZip("catalogo.zip", contenidoBueno(), {"bbdd.dat", "Norvane/imagenes/nueva.png"}, "90736150");
  OnCatalogupdateDesdeArchivoComprimido(entorno(), false, zip);
  EXPECT_EQ(avisos.mensajes, (std::vector<Mensaje>{{kExito, "Aviso"}}));
  std::set<std::string> esperadas{"bbdd.dat",
                                  ".norvane-archivo-abcdefghij12x/",
                                  ".norvane-archivo-zzzzzzzzzzzz -> " + fuera.string(),
                                  "Norvane/",
                                  "Norvane/imagenes/",
                                  "Norvane/imagenes/foto.png",
                                  "Norvane/imagenes/c.png.anterior-abcdefghij12",
                                  "Norvane/imagenes/foto.png.descarga-abc",
                                  "Norvane/imagenes/.foto.png.abcdefghij1",
                                  "Norvane/imagenes/nueva.png"};
  esperadas.insert(quedan.begin(), quedan.end());
  EXPECT_EQ(entradasDe(documentos), esperadas);
  EXPECT_EQ(entradasDe(fuera), (std::set<std::string>{"dentro/", "dentro/valioso.txt", "x.png.descarga-abcdefghij12"}));

  // An image folder reached through a link is left alone.
  fs::remove_all(documentos / "Norvane");
  fs::create_directory_symlink(fuera, documentos / "Norvane");
  fs::create_directories(fuera / "imagenes");
  plantar(fuera / "imagenes" / "d.png.descarga-abcdefghij12");
  plantar(fuera / "imagenes" / ".d.png.abcdefghij12");
  OnCatalogupdateDesdeArchivoComprimido(entorno(), false, NV_CATALOG_TEST_DATA "/catalogo-inyeccion-sql.zip");
  EXPECT_TRUE(fs::exists(fuera / "imagenes" / "d.png.descarga-abcdefghij12"));
  EXPECT_TRUE(fs::exists(fuera / "imagenes" / ".d.png.abcdefghij12"));
}

// A catalogue the add-on's own loader cannot load (a column it reads gone, its supplier's table
// emptied, a text where it reads a number) never replaces the live one, by either command: the
// update fails, the catalogue and its pictures stay, and the log says why in the loader's words.
TEST_F(Archivo, ACatalogueTheAddOnCannotLoadNeverReplacesTheLiveOne) {
  const std::filesystem::path imagenes = documentos / "Norvane" / "imagenes";
  std::filesystem::create_directories(imagenes);
  std::ofstream(imagenes / "nueva.png") << "png viejo";
  const struct {
    const char* name;
    const char* sql;
    const char* causa;
    const char* servidor;  // what the download says first, when it refuses the answer before the loader
  } casos[] = {
      {"columns_missing", R"(ALTER TABLE "Norvane_Vidrio" DROP COLUMN "U";
                            ALTER TABLE "Norvane_Proveedor" DROP COLUMN "nombre")",
       "La tabla «Norvane_Proveedor» del catálogo no tiene la columna «nombre»", nullptr},
      {"supplier_table_emptied", R"(DELETE FROM "Norvane_Proveedor")",
       "La tabla «Norvane_Proveedor» del catálogo no tiene ninguna fila cuyo «nombre» sea Norvane",
       "No hay registros de los que tomar las columnas (tabla Norvane_Proveedor)"},
      {"text_in_a_number_column", R"(UPDATE "Norvane_Vidrio" SET "U" = 'uno coma uno' WHERE "ID" = 3)",
       "La columna «U» de la tabla «Norvane_Vidrio» del catálogo no guarda un número: «uno coma uno»", nullptr},
  };
  const std::string catalogo = catalogtest::bytesDe(base.ruta());
  const std::set<std::string> antes = entradasDe(documentos);
  const std::string prefijo = "El catálogo nuevo no se puede cargar, y el que hay se conserva: ";
  for (const auto& c : casos) {
    SCOPED_TRACE(c.name);
    const std::filesystem::path contenido = contenidoBueno();
    {
      SQLite::Database db((contenido / "bbdd.dat").string(), SQLite::OPEN_READWRITE);
      db.exec(c.sql);
    }
    const auto zip = hacerZip(std::string(c.name) + ".zip", contenido, {"bbdd.dat", "Norvane/imagenes/nueva.png"},
                              "90736150");
    avisos.mensajes.clear();
    std::size_t lineas = captura.lineas().size();
    EXPECT_EQ(OnCatalogupdateDesdeArchivoComprimido(entorno(), false, zip), std::string("error"));
    EXPECT_EQ(avisos.mensajes,
              (std::vector<Mensaje>{{"No se ha podido actualizar la base de datos de productos Norvane. Existen "
                                     "problemas con el archivo",
                                     "Aviso"}}));
    ASSERT_EQ(captura.lineas().size(), lineas + 2);
    EXPECT_EQ(captura.lineas()[lineas].rfind(prefijo, 0), 0u) << captura.lineas()[lineas];
    EXPECT_NE(captura.lineas()[lineas].find(c.causa), std::string::npos) << captura.lineas()[lineas];
    EXPECT_EQ(catalogtest::bytesDe(base.ruta()), catalogo);
    EXPECT_EQ(entradasDe(documentos), antes);

    // The server sends the same tables.
    servidor.servirCatalogo(contenido / "bbdd.dat");
    lineas = captura.lineas().size();
    EXPECT_EQ(actualizaBaseDeDatosTarvo(entorno()), std::string(kErrorBD));
    // After the warning that the test server is plain http.
    ASSERT_EQ(captura.lineas().size(), lineas + 2);
    const std::string causaServidor = c.servidor ? c.servidor : prefijo + c.causa;
    EXPECT_EQ(captura.lineas().back().rfind("Exception: " + causaServidor, 0), 0u) << captura.lineas().back();
    EXPECT_EQ(catalogtest::bytesDe(base.ruta()), catalogo);
    EXPECT_EQ(entradasDe(documentos), antes);
  }
}

// An entry named as a file SQLite keeps beside the catalogue (another database's journal, rolled
// into the live file when the swap opens it), or as the catalogue under another case or the
// update's own staging, is refused before anything is put in.
TEST_F(Archivo, EntriesOnTheCataloguesCompanionNamesAreRefused) {
  const std::string catalogo = catalogtest::bytesDe(base.ruta());
  for (const char* entrada : {"bbdd.dat-journal", "bbdd.dat-wal", "bbdd.dat-shm", "BBDD.DAT", "bbdd.dat.cambio",
                              ".norvane-archivo-abcdefghij12/bbdd.dat"}) {
    SCOPED_TRACE(entrada);
    const std::filesystem::path contenido = contenidoBueno();
    std::filesystem::create_directories((contenido / entrada).parent_path());
    std::ofstream(contenido / entrada, std::ios::binary) << catalogtest::bytesDe(base.ruta()).substr(0, 512);
    const auto zip = hacerZip("companero.zip", contenido, {"bbdd.dat", entrada, "Norvane/imagenes/nueva.png"},
                              "90736150");
    avisos.mensajes.clear();
    const std::size_t lineas = captura.lineas().size();
    EXPECT_EQ(OnCatalogupdateDesdeArchivoComprimido(entorno(), false, zip), std::string("error"));
    ASSERT_EQ(captura.lineas().size(), lineas + 2);
    EXPECT_EQ(captura.lineas()[lineas], "No se puede extraer la entrada «" + std::string(entrada) +
                                            "» del archivo: su nombre es el de un archivo que acompaña al catálogo "
                                            "bbdd.dat, que el archivo no puede traer");
    EXPECT_EQ(catalogtest::bytesDe(base.ruta()), catalogo);
    EXPECT_EQ(catalogtest::archivosDe(documentos), std::set<std::string>{"bbdd.dat"});
    std::filesystem::remove_all(contenido);
    std::filesystem::remove(zip);
  }
}

// An index whose schema row is gone: every query still runs, its pages belong to nothing.
void danarConPaginasSueltas(const std::filesystem::path& archivo) {
  SQLite::Database db(archivo.string(), SQLite::OPEN_READWRITE);
  db.exec("CREATE TABLE \"Notas\" (a); CREATE INDEX \"notas_a\" ON \"Notas\" (a); INSERT INTO \"Notas\" VALUES (1), (2)");
  db.exec("PRAGMA writable_schema = ON; DELETE FROM sqlite_master WHERE name = 'notas_a'");
}

// A catalogue table declared with a UNIQUE constraint whose index holds other columns than the
// declaration names: every page and record is sound, only the index disagrees with its rows. The
// swap makes the table with the same constraint and SQLite's copy of the rows copies the index
// as it is.
void danarIndiceDeLaDeclaracion(const std::filesystem::path& archivo) {
  SQLite::Database db(archivo.string(), SQLite::OPEN_READWRITE);
  const std::string tabla =
      db.execAndGet("SELECT sql FROM sqlite_master WHERE name = 'Norvane_CalidadHueco'").getString();
  const std::string indice =
      db.execAndGet("SELECT sql FROM sqlite_master WHERE name = 'indice_Norvane_CalidadHueco_proveedor'").getString();
  // The other tables' references to it left as they are.
  db.exec("PRAGMA legacy_alter_table = ON; ALTER TABLE \"Norvane_CalidadHueco\" RENAME TO \"Viejo\"");
  db.exec(tabla.substr(0, tabla.rfind(')')) + ", UNIQUE (\"ID\", \"calidad\"))");
  db.exec("INSERT INTO \"Norvane_CalidadHueco\" SELECT * FROM \"Viejo\"; DROP TABLE \"Viejo\"; " + indice);
  db.exec("PRAGMA writable_schema = ON; UPDATE sqlite_master SET sql = replace(sql, 'UNIQUE (\"ID\", \"calidad\")', "
          "'UNIQUE (\"ID\", \"permeabilidad\")') WHERE name = 'Norvane_CalidadHueco'");
}

// A file that fails SQLite's integrity check, the live one or the archive's, is never called
// updated: the swap is rolled back and the live file stays as it was.
TEST_F(Archivo, AFileThatFailsTheIntegrityCheckIsNoUpdatedCatalogue) {
  const std::string bueno = catalogtest::bytesDe(base.ruta());
  const struct {
    const char* name;
    bool vivo;  // the live catalogue damaged, else the archive's
    void (*danar)(const std::filesystem::path&);
    const char* causa;
  } casos[] = {
      {"live_file", true, danarConPaginasSueltas,
       "El catálogo no pasa la comprobación de integridad de SQLite una vez cambiado"},
      {"archive_file", false, danarConPaginasSueltas,
       "El catálogo nuevo está dañado: no pasa la comprobación de integridad de SQLite"},
      {"archive_table_index", false, danarIndiceDeLaDeclaracion,
       "El catálogo nuevo está dañado: no pasa la comprobación de integridad de SQLite"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.name);
    std::ofstream(base.ruta(), std::ios::binary | std::ios::trunc) << bueno;
    const std::filesystem::path contenido = contenidoBueno();
    c.danar(c.vivo ? base.ruta() : contenido / "bbdd.dat");
    const auto zip = hacerZip(std::string(c.name) + ".zip", contenido, {"bbdd.dat"}, "90736150");
    const std::string antes = catalogtest::bytesDe(base.ruta());
    const std::size_t lineas = captura.lineas().size();
    EXPECT_EQ(OnCatalogupdateDesdeArchivoComprimido(entorno(), false, zip), std::string("error"));
    ASSERT_EQ(captura.lineas().size(), lineas + 2);
    EXPECT_NE(captura.lineas()[lineas].find(c.causa), std::string::npos) << captura.lineas()[lineas];
    EXPECT_EQ(catalogtest::bytesDe(base.ruta()), antes);
    EXPECT_EQ(filasTablaHost(), 2);
    std::filesystem::remove_all(contenido);
  }
}

// The point of the change at which the child is killed, set before the fork.
std::string gPunto;
int gVeces = 0;

void matarEnElPunto(std::string_view paso) {
  if (paso == gPunto && --gVeces == 0) ::raise(SIGKILL);
}

// What starts after the kill: the add-on's catalogue load or the next update.
enum class Siguiente { Carga, Actualizacion };
struct Muerte {
  const char* name;
  const char* punto;
  int veces;
  Siguiente siguiente;
  bool nuevo;  // whether the next start finds the new catalogue
};
const Muerte kMuertes[] = {
    {"staged_load", "inicio", 1, Siguiente::Carga, false},
    {"staged_update", "inicio", 1, Siguiente::Actualizacion, false},
    {"record_written", "registro", 1, Siguiente::Carga, true},
    // Inside the swap's transaction: the old tables are rolled back, then, once the record is
    // written, swapped again.
    {"first_table", "tabla", 1, Siguiente::Actualizacion, true},
    {"twelfth_table", "tabla", 12, Siguiente::Carga, true},
    {"tables_kept", "tablas", 1, Siguiente::Actualizacion, true},
    {"one_picture_in", "archivo", 1, Siguiente::Carga, true},
    {"two_pictures_in", "archivo", 2, Siguiente::Actualizacion, true},
    {"record_removed", "fin", 1, Siguiente::Carga, true},
};

// Runs `actualizar` in a child process killed at the point of `m`.
void matarDurante(const Muerte& m, const std::function<void()>& actualizar) {
  gPunto = m.punto;
  gVeces = m.veces;
  const pid_t hijo = ::fork();
  ASSERT_GE(hijo, 0);
  if (hijo == 0) {
    prueba::fijaPasoCambio(matarEnElPunto);
    actualizar();
    ::_exit(3);
  }
  int estado = 0;
  ASSERT_EQ(::waitpid(hijo, &estado, 0), hijo);
  ASSERT_TRUE(WIFSIGNALED(estado) && WTERMSIG(estado) == SIGKILL) << "the child was not killed there";
}

// The add-on's start-up load of the catalogue of `documentos`.
void cargarAlArrancar(const std::filesystem::path& documentos) {
  addon::fixeddata::DatosFijos fijos;
  fijos.DirectorioDoc = documentos;
  fijos.fabricante = "Norvane";
  (void)LectorCatalogo::delComplemento(fijos);
}

// The update is killed at each point of its change, in a child process; the next start, the
// add-on's catalogue load or the next update (one that fails), finds one catalogue whole with its
// own pictures: the old one when the kill came before the change's record, the new one after it.
// A start that finishes the change leaves nothing of it, its staged catalogue neither; one that
// finds none to finish (killed before the record, or once it was gone) leaves what the killed update
// staged to the next update's clean-up.
TEST_F(Archivo, AKillAtAnyPointOfTheChangeLeavesOneCatalogueWholeWithItsOwnPictures) {
  namespace fs = std::filesystem;
  const fs::path imagenes = documentos / "Norvane" / "imagenes";
  const std::vector<std::string> nombres{"a.png", "b.png", "c.png"};
  const fs::path contenido = contenidoBueno();
  fs::remove(contenido / "Norvane" / "imagenes" / "nueva.png");
  std::vector<std::string> entradas{"bbdd.dat"};
  // Each picture told apart by its size: the old ones 2 to 4 pixels a side, the new ones 12 to 14.
  const auto imagen = [&](const std::string& n, bool nueva) {
    return catalogtest::imagenDePrueba("png", (nueva ? 12 : 2) + (n[0] - 'a'));
  };
  for (const std::string& n : nombres) {
    std::ofstream(contenido / "Norvane" / "imagenes" / n, std::ios::binary) << imagen(n, true);
    entradas.push_back("Norvane/imagenes/" + n);
  }
  const auto zip = hacerZip("cambio.zip", contenido, entradas, "90736150");
  const auto sinBase = hacerZip("sin-base.zip", contenido, {"Norvane/imagenes/a.png"}, "90736150");
  const std::string vivo = catalogtest::bytesDe(base.ruta());
  const auto version = [&] {
    return catalogtest::contenido(base)["Norvane_VersionActual"].at(0).at("version");
  };
  for (const Muerte& c : kMuertes) {
    SCOPED_TRACE(c.name);
    fs::remove_all(documentos);
    fs::create_directories(imagenes);
    std::ofstream(base.ruta(), std::ios::binary) << vivo;
    for (const std::string& n : nombres) std::ofstream(imagenes / n, std::ios::binary) << imagen(n, false);

    matarDurante(c, [&] { OnCatalogupdateDesdeArchivoComprimido(entorno(), false, zip); });
    if (::testing::Test::HasFatalFailure()) return;
    if (c.siguiente == Siguiente::Carga) {
      cargarAlArrancar(documentos);
    } else {
      EXPECT_EQ(OnCatalogupdateDesdeArchivoComprimido(entorno(), false, sinBase), std::string("error"));
    }
    // Nothing of the killed update is left. (Killed once its record was gone, there is no change to
    // finish: what it staged is the next update's to clean.)
    if (c.siguiente == Siguiente::Actualizacion || (c.nuevo && std::string_view(c.punto) != "fin")) {
      for (const std::string& e : entradasDe(documentos)) {
        EXPECT_EQ(e.find(".nuevo-"), std::string::npos) << e;
        EXPECT_EQ(e.find(".norvane-archivo-"), std::string::npos) << e;
      }
    }
    EXPECT_FALSE(fs::exists(registroCambio(base)));
    EXPECT_NO_THROW(compruebaCatalogo(base.ruta(), "es"));
    EXPECT_EQ(version(), core::Value(c.nuevo ? 20261205 : 20261104));
    for (const std::string& n : nombres) {
      EXPECT_EQ(catalogtest::bytesDe(imagenes / n), imagen(n, c.nuevo)) << n;
    }
    EXPECT_EQ(filasTablaHost(), 2);
  }
}

// A change's record nothing can be finished from (not the update's own, naming a file outside the
// documents folder, or whose staged catalogue is gone) fails the update that finds it, named, and
// is removed with nothing renamed; the update after it runs as usual.
TEST_F(Archivo, ARecordThatCannotBeFinishedFailsOnceAndTouchesNothing) {
  namespace fs = std::filesystem;
  const fs::path fuera = carpeta.ruta() / "fuera.png";
  const fs::path preparado = documentos / "x.png.nuevo-abcdefghij12";
  const struct {
    const char* name;
    std::string registro;
    const char* causa;
  } casos[] = {
      {"not_json", "{\"catalogo\": ", "no es el que escribe la actualización"},
      {"outside_the_folder", R"({"catalogo": "bbdd.dat", "archivos": [["x.png.nuevo-abcdefghij12", "../fuera.png"]]})",
       "nombra un archivo fuera de la carpeta de documentos"},
      {"absolute_path", R"({"catalogo": ")" + base.ruta().string() + R"(", "archivos": []})",
       "nombra un archivo fuera de la carpeta de documentos"},
      {"staged_catalogue_gone", R"({"catalogo": ".norvane-archivo-abcdefghij12/bbdd.dat", "archivos": []})",
       "El catálogo que la actualización interrumpida iba a poner ya no está"},
  };
  const auto zip = hacerZip("catalogo.zip", contenidoBueno(), {"bbdd.dat", "Norvane/imagenes/nueva.png"}, "90736150");
  const std::string catalogo = catalogtest::bytesDe(base.ruta());
  for (const auto& c : casos) {
    SCOPED_TRACE(c.name);
    std::ofstream(fuera) << "ajeno";
    std::ofstream(preparado) << "preparado";
    std::ofstream(registroCambio(base)) << c.registro;
    avisos.mensajes.clear();
    const std::size_t lineas = captura.lineas().size();
    EXPECT_EQ(OnCatalogupdateDesdeArchivoComprimido(entorno(), false, zip), std::string("error"));
    EXPECT_EQ(avisos.mensajes,
              (std::vector<Mensaje>{{"No se ha podido actualizar la base de datos de productos: una actualización "
                                     "anterior dejó sin terminar el registro «" +
                                         registroCambio(base).string() +
                                         "», que no se podía usar. Se ha retirado, y la base de datos de productos "
                                         "queda como estaba: vuelva a actualizarla.",
                                     "Aviso"}}));
    ASSERT_EQ(captura.lineas().size(), lineas + 1);
    EXPECT_EQ(captura.lineas()[lineas].rfind(
                  "Exception: no se ha podido terminar la actualización anterior del catálogo: ", 0),
              0u);
    EXPECT_NE(captura.lineas()[lineas].find(c.causa), std::string::npos) << captura.lineas()[lineas];
    EXPECT_FALSE(fs::exists(registroCambio(base)));
    EXPECT_EQ(catalogtest::bytesDe(fuera), "ajeno");
    EXPECT_EQ(catalogtest::bytesDe(base.ruta()), catalogo);

    avisos.mensajes.clear();
    EXPECT_EQ(OnCatalogupdateDesdeArchivoComprimido(entorno(), false, zip), std::nullopt);
    EXPECT_EQ(avisos.mensajes, (std::vector<Mensaje>{{kExito, "Aviso"}}));
    std::ofstream(base.ruta(), std::ios::binary | std::ios::trunc) << catalogo;
  }
}

// The files below a folder as entradasDe names them, each regular file with its size and a hash of
// its bytes.
std::map<std::string, std::string> estadoDe(const std::filesystem::path& carpeta) {
  std::map<std::string, std::string> r;
  for (const std::string& e : entradasDe(carpeta)) {
    const std::filesystem::path p = carpeta / e;
    if (!std::filesystem::is_regular_file(std::filesystem::symlink_status(p))) {
      r[e];
      continue;
    }
    const std::string bytes = catalogtest::bytesDe(p);
    r[e] = std::to_string(bytes.size()) + " bytes, " + std::to_string(std::hash<std::string>{}(bytes));
  }
  return r;
}

// What finds a change's record: the add-on's start-up load, or either update.
enum class Quien { Carga, Archivo, EnLinea };

// A change record no update wrote (left by a sync tool, another program, a damaged disk or a hand,
// as the fixtures' planting script leaves them, and the records the fuzzer found) is never obeyed,
// whoever finds it: it is removed with the staged files it names that have the update's form, and
// nothing else; named once on the log and, by an update, in its one message, the update failing
// once; the catalogue, the host's table, the pictures and every other file, inside the documents
// folder or out, stay as they were, and the next update runs as if there had been none.
TEST_F(Archivo, AChangeRecordNoUpdateWroteIsRemovedOnceAndObeyedInNothing) {
  namespace fs = std::filesystem;
  const fs::path fuera = carpeta.ruta() / "fuera";
  const fs::path imagenes = documentos / "Norvane" / "imagenes";
  const std::string vivo = catalogtest::bytesDe(base.ruta());
  const auto escribir = [](const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary) << bytes;
  };
  const auto registro = [&](const std::string& texto) { escribir(registroCambio(base), texto); };
  // The live catalogue copied as a staged one of the name `nombre`, then changed by `sql`.
  const auto copia = [&](const std::string& nombre, const char* sql = nullptr) {
    fs::copy_file(base.ruta(), documentos / nombre);
    if (sql != nullptr) SQLite::Database((documentos / nombre).string(), SQLite::OPEN_READWRITE).exec(sql);
  };
  // A record of the staged catalogue `catalogo` and `n` staged pictures of the update's form.
  const auto conPares = [](const std::string& catalogo, std::size_t n) {
    std::string texto = R"({"catalogo":")" + catalogo + R"(","archivos":[)";
    for (std::size_t i = 0; i < n; ++i) {
      const std::string lugar = "Norvane/imagenes/f" + std::to_string(1000000 + i) + ".png";
      texto += (i == 0 ? "[\"" : ",[\"") + lugar + ".nuevo-aaaaaaaaaaaa\",\"" + lugar + "\"]";
    }
    return texto + "]}";
  };
  const std::string aEnlace = "enlace -> " + fuera.string();
  const auto delUsuario = [&] { escribir(documentos / "casa.tarvo", "proyecto del usuario\n"); };
  const struct {
    const char* name;
    std::function<void()> plantar;
    std::string causa;
    std::set<std::string> quedan;  // what the planting left that is not the update's and stays
    bool sinLeer = false;          // refused before the staged files it names are read
  } casos[] = {
      {"renames_the_live_catalogue_away",
       [&] {
         copia("bbdd.dat.nuevo-aaaaaaaaaaaa");
         registro(R"({"catalogo":"bbdd.dat.nuevo-aaaaaaaaaaaa","archivos":[["bbdd.dat","perdido.dat"]]})");
       },
       "no nombra como archivo preparado para «perdido.dat» uno que prepare la actualización, sino «bbdd.dat»",
       {}},
      {"renames_a_text_over_the_live_catalogue",
       [&] {
         copia("bbdd.dat.nuevo-aaaaaaaaaaaa");
         escribir(documentos / "notas.txt", "hola\n");
         registro(R"({"catalogo":"bbdd.dat.nuevo-aaaaaaaaaaaa","archivos":[["notas.txt","bbdd.dat"]]})");
       },
       "pondría un archivo en «bbdd.dat», un nombre del catálogo mismo",
       {"notas.txt"}},
      {"renames_through_a_link_outside",
       [&] {
         fs::create_directory_symlink(fuera, documentos / "enlace");
         copia("bbdd.dat.nuevo-aaaaaaaaaaaa");
         registro(R"({"catalogo":"bbdd.dat.nuevo-aaaaaaaaaaaa","archivos":[["enlace/a.txt","enlace/b.txt"]]})");
       },
       "no nombra como archivo preparado para «enlace/b.txt»",
       {aEnlace}},
      {"the_live_catalogue_as_the_staged_one",
       [&] { registro(R"({"catalogo":"bbdd.dat","archivos":[]})"); },
       "no nombra como catálogo nuevo uno que prepare la actualización, sino «bbdd.dat»",
       {}},
      {"a_staged_catalogue_of_text",
       [&] {
         escribir(documentos / "bbdd.dat.nuevo-bbbbbbbbbbbb", "basura\n");
         registro(R"({"catalogo":"bbdd.dat.nuevo-bbbbbbbbbbbb","archivos":[]})");
       },
       "file is not a database",
       {}},
      {"a_folder_for_the_record",
       [&] {
         fs::create_directories(registroCambio(base) / "dentro");
         escribir(registroCambio(base) / "dentro" / "f", "x\n");
       },
       "El registro de la actualización del catálogo interrumpida es una carpeta",
       {},
       true},
      {"a_staged_catalogue_the_loader_refuses",
       [&] {
         copia("bbdd.dat.nuevo-cccccccccccc", R"(ALTER TABLE "Norvane_Proveedor" DROP COLUMN "nombre")");
         registro(R"({"catalogo":"bbdd.dat.nuevo-cccccccccccc","archivos":[]})");
       },
       "La tabla «Norvane_Proveedor» del catálogo no tiene la columna «nombre»",
       {}},
      // Refused by its size before it is read: what it names is not known, and the next update's
      // clean-up removes the staged catalogue.
      {"larger_than_any_update_writes",
       [&] {
         copia("bbdd.dat.nuevo-aaaaaaaaaaaa");
         // Its pairs, then zero bytes (a hole, no disk taken) past the largest record.
         registro(conPares("bbdd.dat.nuevo-aaaaaaaaaaaa", 10));
         fs::resize_file(registroCambio(base), kTamanoMaximoRegistro + 1);
       },
       "ocupa más de",
       {"bbdd.dat.nuevo-aaaaaaaaaaaa"},
       true},
      // Read no further than the file past the most an update puts in: what it names is not read
      // either.
      {"more_files_than_an_update_puts",
       [&] {
         copia("bbdd.dat.nuevo-aaaaaaaaaaaa");
         registro(conPares("bbdd.dat.nuevo-aaaaaaaaaaaa", kMaximoArchivosCambio + 1) + " sin fin");
       },
       "nombra más de los 100000 archivos que pone una actualización",
       {"bbdd.dat.nuevo-aaaaaaaaaaaa"},
       true},
      // A name of the staged form, but of a place whose name it does not begin with as a staged
      // name begins.
      {"a_staged_name_of_another_place",
       [&] {
         copia("bbdd.dat.nuevo-aaaaaaaaaaaa");
         escribir(documentos / "notas.txt", "hola\n");
         escribir(documentos / "notas.txt.nuevo-abcdefghijkl", "otras\n");
         registro(R"({"catalogo":"bbdd.dat.nuevo-aaaaaaaaaaaa","archivos":[["notas.txt.nuevo-abcdefghijkl","notas.txt.bak"]]})");
       },
       "no nombra como archivo preparado para «notas.txt.bak» uno que prepare la actualización, sino "
       "«notas.txt.nuevo-abcdefghijkl»",
       {"notas.txt", "notas.txt.nuevo-abcdefghijkl"}},
      {"a_named_pipe",
       [&] { ASSERT_EQ(::mkfifo(registroCambio(base).c_str(), 0600), 0); },
       "no es un archivo",
       {},
       true},
      {"a_link_to_an_endless_device",
       [&] { fs::create_symlink("/dev/zero", registroCambio(base)); },
       "es un enlace",
       {},
       true},
      {"an_extraction_folder_through_a_link",
       [&] {
         fs::copy_file(base.ruta(), fuera / "bbdd.dat");
         fs::create_directory_symlink(fuera, documentos / ".norvane-archivo-abcdefghijkl");
         registro(R"({"catalogo":".norvane-archivo-abcdefghijkl/bbdd.dat","archivos":[]})");
       },
       "a través de «.norvane-archivo-abcdefghijkl», que no es una carpeta",
       {".norvane-archivo-abcdefghijkl -> " + fuera.string()}},
      // Its pages hold an index no table names: the loader reads it, the swap's integrity check
      // refuses it.
      {"a_staged_catalogue_the_swap_refuses",
       [&] {
         copia("bbdd.dat.nuevo-dddddddddddd",
               "CREATE TABLE \"Notas\" (a); CREATE INDEX \"notas_a\" ON \"Notas\" (a); INSERT INTO \"Notas\" "
               "VALUES (1), (2); PRAGMA writable_schema = ON; DELETE FROM sqlite_master WHERE name = 'notas_a'");
         registro(R"({"catalogo":"bbdd.dat.nuevo-dddddddddddd","archivos":[]})");
       },
       "El catálogo nuevo está dañado",
       {}},
      // The fuzzer's finds.
      {"fuzz_another_file_over_the_catalogue",
       [&] {
         copia("bbdd.dat.nuevo-abcdefghijkl");
         escribir(documentos / "propio.txt", "del anfitrión\n");
         registro(R"({"catalogo":"bbdd.dat.nuevo-abcdefghijkl","archivos":[["propio.txt","bbdd.dat"]]})");
       },
       "pondría un archivo en «bbdd.dat»",
       {"propio.txt"}},
      {"fuzz_the_record_as_its_staged_catalogue",
       [&] { registro(R"({"catalogo":"bbdd.dat.cambio","archivos":[]})"); },
       "no nombra como catálogo nuevo uno que prepare la actualización, sino «bbdd.dat.cambio»",
       {}},
      // Every system call reads a name only up to a NUL: the staged file of "casa.tarvo\0" is the
      // user's casa.tarvo to them, and a product picture the same. The staged catalogue is missing.
      {"a_nul_before_the_mark",
       [&] {
         delUsuario();
         registro(R"({"catalogo":"bbdd.dat.nuevo-abcdefghijkl","archivos":[)"
                  R"(["casa.tarvo\u0000.nuevo-abcdefghijkl","casa.tarvo\u0000"],)"
                  R"(["Norvane/imagenes/a.png\u0000.nuevo-000000000000","Norvane/imagenes/a.png\u0000"]]})");
       },
       "nombra «casa.tarvo\\u0000.nuevo-abcdefghijkl», con un carácter de control, que la actualización no pone",
       {"casa.tarvo"}},
      // Seen as a staged name of the update's form, which the name in the record is not.
      {"a_nul_after_the_mark",
       [&] {
         delUsuario();
         escribir(documentos / "casa.tarvo.nuevo-abcdefghijkl", "copia del usuario\n");
         registro(
             R"({"catalogo":"bbdd.dat.nuevo-abcdefghijkl","archivos":[)"
             R"(["casa.tarvo.nuevo-abcdefghijkl\u0000.nuevo-abcdefghijkl","casa.tarvo.nuevo-abcdefghijkl\u0000"]]})");
       },
       "nombra «casa.tarvo.nuevo-abcdefghijkl\\u0000.nuevo-abcdefghijkl», con un carácter de control",
       {"casa.tarvo", "casa.tarvo.nuevo-abcdefghijkl"}},
      // After the NUL, the folders of another place, which the system never reads.
      {"a_path_that_leaves_the_folder_after_the_nul",
       [&] {
         delUsuario();
         copia("bbdd.dat.nuevo-aaaaaaaaaaaa");
         const std::string lugar = "casa.tarvo\\u0000/" + fuera.string().substr(1) + "/a.txt";
         registro(R"({"catalogo":"bbdd.dat.nuevo-aaaaaaaaaaaa","archivos":[[")" + lugar + R"(.nuevo-abcdefghijkl",")" +
                  lugar +
                  R"("],["casa.tarvo\u0000/../../fuera/b.txt.nuevo-abcdefghijkl",)"
                  R"("casa.tarvo\u0000/../../fuera/b.txt"]]})");
       },
       "con un carácter de control, que la actualización no pone",
       {"casa.tarvo"}},
      // The other control characters, which the update never puts in a name either: the files of
      // those names, made by another program, stay.
      {"other_control_characters",
       [&] {
         delUsuario();
         copia("bbdd.dat.nuevo-aaaaaaaaaaaa");
         std::string pares;
         for (const char* nombre : {"casa\x01.tarvo", "casa\n.tarvo", "casa\x1f.tarvo", "casa\x7f.tarvo"}) {
           escribir(documentos / (std::string(nombre) + ".nuevo-abcdefghijkl"), "preparado por otro\n");
           const std::string enJson = core::Json(nombre).dump();
           const std::string sinComillas = enJson.substr(1, enJson.size() - 2);
           pares += std::string(pares.empty() ? "" : ",") + "[\"" + sinComillas + ".nuevo-abcdefghijkl\",\"" +
                    sinComillas + "\"]";
         }
         registro(R"({"catalogo":"bbdd.dat.nuevo-aaaaaaaaaaaa","archivos":[)" + pares + "]}");
       },
       "nombra «casa\\u0001.tarvo.nuevo-abcdefghijkl», con un carácter de control",
       {"casa.tarvo", "casa\x01.tarvo.nuevo-abcdefghijkl", "casa\n.tarvo.nuevo-abcdefghijkl",
        "casa\x1f.tarvo.nuevo-abcdefghijkl", "casa\x7f.tarvo.nuevo-abcdefghijkl"}},
      // The live catalogue under a staged name: its loader and its swap would lock the file against
      // itself. The second name alone goes.
      {"a_staged_catalogue_that_is_the_live_one",
       [&] {
         fs::create_hard_link(base.ruta(), documentos / "bbdd.dat.nuevo-abcdefghijkl");
         registro(R"({"catalogo":"bbdd.dat.nuevo-abcdefghijkl","archivos":[]})");
       },
       "nombra como catálogo nuevo «bbdd.dat.nuevo-abcdefghijkl», que es el archivo «bbdd.dat» del catálogo con "
       "otro nombre",
       {}},
      {"a_staged_picture_that_is_the_live_catalogue",
       [&] {
         copia("bbdd.dat.nuevo-aaaaaaaaaaaa");
         fs::create_hard_link(base.ruta(), imagenes / "b.txt.nuevo-abcdefghijkl");
         registro(R"({"catalogo":"bbdd.dat.nuevo-aaaaaaaaaaaa","archivos":[)"
                  R"(["Norvane/imagenes/b.txt.nuevo-abcdefghijkl","Norvane/imagenes/b.txt"]]})");
       },
       "nombra como archivo preparado «Norvane/imagenes/b.txt.nuevo-abcdefghijkl», que es el archivo «bbdd.dat» "
       "del catálogo con otro nombre",
       {}},
      // A record of the update's own form whose staged picture is a page of text: it would have
      // failed the update's check, and so fails the completion's, with the good picture staged
      // beside it.
      {"a_staged_picture_that_is_no_picture",
       [&] {
         copia("bbdd.dat.nuevo-aaaaaaaaaaaa");
         escribir(imagenes / "b.png.nuevo-cccccccccccc", catalogtest::imagenDePrueba("png", 7));
         escribir(imagenes / "a.png.nuevo-bbbbbbbbbbbb", "<html>hola</html>\n");
         registro(R"({"catalogo":"bbdd.dat.nuevo-aaaaaaaaaaaa","archivos":[)"
                  R"(["Norvane/imagenes/b.png.nuevo-cccccccccccc","Norvane/imagenes/b.png"],)"
                  R"(["Norvane/imagenes/a.png.nuevo-bbbbbbbbbbbb","Norvane/imagenes/a.png"]]})");
       },
       "pondría en «Norvane/imagenes/a.png» el archivo preparado «Norvane/imagenes/a.png.nuevo-bbbbbbbbbbbb», que "
       "la actualización no habría preparado: La imagen «a.png» no es una imagen PNG que se pueda leer",
       {}},
      {"fuzz_a_staged_catalogue_without_its_supplier",
       [&] {
         copia("bbdd.dat.nuevo-vacia0000000", R"(DELETE FROM "Norvane_Proveedor")");
         registro(R"({"catalogo":"bbdd.dat.nuevo-vacia0000000","archivos":[]})");
       },
       "no tiene ninguna fila cuyo «nombre» sea Norvane",
       {}},
      // A text longer than any name an update writes ends the reading where it passes that length,
      // as one of no update's form: what the record names is not read, and nothing of the text is
      // quoted.
      {"a_name_longer_than_any_an_update_writes",
       [&] { registro(R"({"catalogo":")" + std::string(5000, 'a') + R"(","archivos":[]})"); },
       "tiene un texto de más de 1043 bytes, más largo que cualquier nombre que escriba la actualización",
       {},
       true},
      {"a_staged_name_longer_than_any_an_update_writes",
       [&] {
         copia("bbdd.dat.nuevo-aaaaaaaaaaaa");
         const std::string lugar = "Norvane/imagenes/" + std::string(1030, 'p') + ".png";
         registro(R"({"catalogo":"bbdd.dat.nuevo-aaaaaaaaaaaa","archivos":[[")" + lugar + R"(.nuevo-aaaaaaaaaaaa",")" +
                  lugar + R"("]]})");
       },
       "tiene un texto de más de 1043 bytes",
       {"bbdd.dat.nuevo-aaaaaaaaaaaa"},
       true},
      // A name an update could have written, but long: quoted by its head.
      {"a_long_name_quoted_by_its_head",
       [&] { registro(R"({"catalogo":")" + std::string(1000, 'b') + R"(","archivos":[]})"); },
       "no nombra como catálogo nuevo uno que prepare la actualización, sino «" + std::string(kLargoCita, 'b') + "…»",
       {}},
      // One place twice, the second time through a doubled slash, which names the same file.
      {"a_place_named_twice",
       [&] {
         copia("bbdd.dat.nuevo-aaaaaaaaaaaa");
         escribir(imagenes / "a.png.nuevo-aaaaaaaaaaaa", catalogtest::imagenDePrueba("png", 4));
         registro(R"({"catalogo":"bbdd.dat.nuevo-aaaaaaaaaaaa","archivos":[)"
                  R"(["Norvane/imagenes/a.png.nuevo-aaaaaaaaaaaa","Norvane/imagenes/a.png"],)"
                  R"(["Norvane//imagenes/a.png.nuevo-aaaaaaaaaaaa","Norvane//imagenes/a.png"]]})");
       },
       "nombra dos veces «Norvane/",
       {}},
  };
  const auto zip = hacerZip("catalogo.zip", contenidoBueno(), {"bbdd.dat", "Norvane/imagenes/nueva.png"}, "90736150");
  const std::string aviso =
      "No se ha podido actualizar la base de datos de productos: una actualización anterior dejó sin terminar el "
      "registro «" +
      registroCambio(base).string() +
      "», que no se podía usar. Se ha retirado, y la base de datos de productos queda como estaba: vuelva a "
      "actualizarla.";
  for (const auto& c : casos) {
    for (const Quien quien : {Quien::Carga, Quien::Archivo, Quien::EnLinea}) {
      SCOPED_TRACE(std::string(c.name) + (quien == Quien::Carga     ? " / start-up"
                                          : quien == Quien::Archivo ? " / archive"
                                                                    : " / online"));
      fs::remove_all(documentos);
      fs::remove_all(fuera);
      fs::create_directories(imagenes);
      fs::create_directories(fuera);
      escribir(base.ruta(), vivo);
      for (const char* n : {"a.png", "b.png"}) escribir(imagenes / n, catalogtest::imagenDePrueba("png", 3));
      for (const char* n : {"a.txt", "b.txt", "marca.txt", "marca.txt.nuevo-abcdefghijkl"}) escribir(fuera / n, n);
      const std::set<std::string> propias = entradasDe(documentos);
      c.plantar();
      if (::testing::Test::HasFatalFailure()) return;
      const std::map<std::string, std::string> plantado = estadoDe(documentos);
      std::map<std::string, std::string> esperado = plantado;
      std::erase_if(esperado, [&](const auto& e) { return !propias.count(e.first) && !c.quedan.count(e.first); });
      const auto afuera = estadoDe(fuera);
      avisos.mensajes.clear();
      const std::size_t lineas = captura.lineas().size();

      if (quien == Quien::Carga) {
        cargarAlArrancar(documentos);
      } else if (quien == Quien::Archivo) {
        EXPECT_EQ(OnCatalogupdateDesdeArchivoComprimido(entorno(), false, zip), std::string("error"));
      } else {
        EXPECT_EQ(OnCatalogupdate(entorno(), core::Value(7), false), std::string("error"));
      }
      EXPECT_EQ(estadoDe(documentos), esperado);
      EXPECT_EQ(estadoDe(fuera), afuera);
      EXPECT_EQ(filasTablaHost(), 2);
      std::vector<std::string> nombran;
      for (std::size_t i = lineas; i < captura.lineas().size(); ++i) {
        if (captura.lineas()[i].find(registroCambio(base).string()) != std::string::npos) {
          nombran.push_back(captura.lineas()[i]);
        }
      }
      ASSERT_EQ(nombran.size(), 1u) << ::testing::PrintToString(nombran);
      EXPECT_NE(nombran[0].find(c.causa), std::string::npos) << nombran[0];
      // Whatever the record holds, its line quotes no more than a head of any name.
      EXPECT_LT(nombran[0].size(), 2000u);
      // What it says of the staged files is what became of them: those gone, of the planted ones.
      std::vector<std::string> idos;
      for (const auto& [e, bytes] : plantado) {
        if (!propias.count(e) && !c.quedan.count(e) && !e.ends_with("/") && e != "bbdd.dat.cambio" &&
            !e.starts_with("bbdd.dat.cambio/") && !fs::exists(fs::symlink_status(documentos / e))) {
          idos.push_back(e);
        }
      }
      const std::string archivos =
          c.sinLeer ? "» sin leer los archivos que nombra: los que preparó quedan hasta que la próxima actualización "
                      "del catálogo retire sus restos"
          : idos.empty() ? "» sin ningún otro archivo: no nombra ninguno preparado por la actualización que se pueda "
                           "retirar"
          : idos.size() == 1 ? "» con el archivo preparado que nombra, «" + idos[0] + "»"
                             : "» con los " + std::to_string(idos.size()) + " archivos preparados que nombra";
      EXPECT_TRUE(nombran[0].ends_with(archivos + ", y el catálogo queda como estaba")) << nombran[0] << "\n"
                                                                                        << archivos;
      EXPECT_EQ(avisos.mensajes,
                (quien == Quien::Carga ? std::vector<Mensaje>{} : std::vector<Mensaje>{{aviso, "Aviso"}}));

      // The next update finds no record, and puts its catalogue in.
      avisos.mensajes.clear();
      if (quien == Quien::EnLinea) {
        EXPECT_EQ(OnCatalogupdate(entorno(), core::Value(7), false), std::nullopt);
      } else {
        EXPECT_EQ(OnCatalogupdateDesdeArchivoComprimido(entorno(), false, zip), std::nullopt);
      }
      EXPECT_EQ(avisos.mensajes, (std::vector<Mensaje>{{kExito, "Aviso"}}));
      EXPECT_FALSE(fs::exists(fs::symlink_status(registroCambio(base))));
      EXPECT_EQ(catalogtest::contenido(base)["Norvane_VersionActual"].at(0).at("version"), core::Value(20261205));
      EXPECT_EQ(filasTablaHost(), 2);
      EXPECT_EQ(estadoDe(fuera), afuera);
      for (const std::string& e : entradasDe(documentos)) EXPECT_FALSE(e.starts_with("bbdd.dat.nuevo-")) << e;
    }
  }
}

// A record of the update's form is read as JSON, whatever its layout (blanks anywhere, megabytes of
// them, names written with escapes) and up to the longest name an update writes: the start-up
// finishes it, its tables and pictures in.
TEST_F(Archivo, ARecordOfTheUpdatesFormIsFinishedWhateverItsLayout) {
  namespace fs = std::filesystem;
  // The longest place a change puts in, as the record writes it (kLargoMaximoRutaCambio with its
  // quotes): four folders of 200 bytes and a name of 210.
  const std::string carpetas = "Norvane/" + [] {
    std::string r;
    for (char c : {'a', 'b', 'c', 'd'}) r += std::string(200, c) + "/";
    return r;
  }();
  const std::string largo = carpetas + std::string(206, 'p') + ".png";
  ASSERT_EQ(largo.size() + 2, kLargoMaximoRutaCambio);
  const std::string corto = "Norvane/imagenes/lm032.png";
  const std::string marca = ".nuevo-aaaaaaaaaaaa";
  const auto par = [&](const std::string& lugar) { return "[\"" + lugar + marca + "\",\"" + lugar + "\"]"; };
  // Each character of `texto` as a \u escape, its slashes as "\/".
  const auto escapado = [](const std::string& texto) {
    std::string r;
    for (const char c : texto) {
      char e[8];
      std::snprintf(e, sizeof e, "\\u%04x", static_cast<unsigned char>(c));
      r += c == '/' ? std::string("\\/") : std::string(e);
    }
    return r;
  };
  const std::string catalogo = R"("catalogo":"bbdd.dat.nuevo-aaaaaaaaaaaa")";
  const struct {
    const char* name;
    std::string registro;
  } casos[] = {
      {"as_an_update_writes_it", "{" + catalogo + R"(,"archivos":[)" + par(corto) + "," + par(largo) + "]}"},
      {"blanks_between_every_token", std::string(" \n{ \t") + R"("catalogo" :  "bbdd.dat.nuevo-aaaaaaaaaaaa")" +
                                         std::string(" ,\r\n \"archivos\" : [ ") + par(corto) + " ,\n " + par(largo) +
                                         " ]\n}\n"},
      {"megabytes_of_blanks", "{" + catalogo + R"(,"archivos":[)" + par(corto) + "," + par(largo) + "]" +
                                  std::string(std::size_t{8} << 20, ' ') + "}"},
      {"a_name_written_with_escapes", "{" + catalogo + R"(,"archivos":[[")" + escapado(corto + marca) + R"(",")" +
                                          escapado(corto) + R"("],)" + par(largo) + "]}"},
  };
  const std::string picture = catalogtest::imagenDePrueba("png", 6);
  for (const auto& c : casos) {
    SCOPED_TRACE(c.name);
    fs::remove_all(documentos / "Norvane");
    fs::copy_file(catalogoServidor(), documentos / "bbdd.dat.nuevo-aaaaaaaaaaaa", fs::copy_options::overwrite_existing);
    for (const std::string& lugar : {corto, largo}) {
      fs::create_directories((documentos / lugar).parent_path());
      std::ofstream(documentos / (lugar + marca), std::ios::binary) << picture;
    }
    std::ofstream(registroCambio(base), std::ios::binary) << c.registro;
    cargarAlArrancar(documentos);
    EXPECT_FALSE(fs::exists(registroCambio(base)));
    EXPECT_EQ(catalogtest::contenido(base)["Norvane_VersionActual"].at(0).at("version"), core::Value(20261205));
    for (const std::string& lugar : {corto, largo}) {
      EXPECT_EQ(catalogtest::bytesDe(documentos / lugar), picture) << lugar;
      EXPECT_FALSE(fs::exists(documentos / (lugar + marca))) << lugar;
    }
    EXPECT_EQ(filasTablaHost(), 2);
  }
}

// A picture either update replaces keeps the mode of the one in place, and a new one takes the mode a
// new file gets. A write-protected picture or catalogue file is refused by both, named as the safe
// write names it (the mode is read, so that an administrator, who could write it, is refused too):
// the update fails, and the catalogue and its pictures stay as they were.
TEST_F(Archivo, APictureKeepsItsModeAndAWriteProtectedFileIsRefusedByBothUpdates) {
  namespace fs = std::filesystem;
  const fs::path imagenes = documentos / "Norvane" / "imagenes";
  const fs::path imagen = imagenes / "tipo_sate.png";  // a picture the server's catalogue names
  const fs::path contenido = contenidoBueno();
  std::ofstream(contenido / "Norvane" / "imagenes" / "tipo_sate.png", std::ios::binary)
      << catalogtest::imagenDePrueba("png", 5);
  const auto zip = hacerZip("modos.zip", contenido, {"bbdd.dat", "Norvane/imagenes/tipo_sate.png"}, "90736150");
  const std::string vieja = catalogtest::imagenDePrueba("png", 3);
  const std::string vivo = catalogtest::bytesDe(base.ruta());
  const mode_t mascara = ::umask(0);
  ::umask(mascara);
  const auto modo = [](unsigned m) { return static_cast<fs::perms>(m); };
  struct Caso {
    const char* name;
    std::optional<fs::perms> imagen;  // none: no picture in its place
    fs::perms catalogo;
    std::optional<fs::path> protegido;  // the file refused
    fs::perms imagenDespues;
  };
  const Caso casos[] = {
      {"picture_0600", modo(0600), modo(0644), std::nullopt, modo(0600)},
      {"picture_0755", modo(0755), modo(0644), std::nullopt, modo(0755)},
      {"new_picture", std::nullopt, modo(0644), std::nullopt, modo(0666 & ~mascara)},
      {"picture_0444", modo(0444), modo(0644), imagen, modo(0444)},
      {"catalogue_0444", modo(0644), modo(0444), base.ruta(), modo(0644)},
  };
  for (const Caso& c : casos) {
    for (const bool enLinea : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (enLinea ? " online" : " archive"));
      fs::remove_all(imagenes);
      fs::permissions(base.ruta(), modo(0644));
      std::ofstream(base.ruta(), std::ios::binary | std::ios::trunc) << vivo;
      fs::permissions(base.ruta(), c.catalogo);
      if (c.imagen) {
        fs::create_directories(imagenes);
        std::ofstream(imagen, std::ios::binary) << vieja;
        fs::permissions(imagen, *c.imagen);
      }
      const std::string catalogo = catalogtest::bytesDe(base.ruta());
      const auto tablas = sinVersion(base);
      const std::size_t lineas = captura.lineas().size();
      const std::optional<std::string> resultado = enLinea
                                                       ? OnCatalogupdate(entorno(), core::Value(7), false)
                                                       : OnCatalogupdateDesdeArchivoComprimido(entorno(), false, zip);
      if (c.protegido) {
        EXPECT_EQ(resultado, std::string("error"));
        const std::string causa = "No se ha podido guardar «" + c.protegido->string() + "»: no hay permiso";
        EXPECT_TRUE(std::any_of(captura.lineas().begin() + static_cast<long>(lineas), captura.lineas().end(),
                                [&](const std::string& l) { return l.find(causa) != std::string::npos; }))
            << causa;
        // The online update's failure still writes its placeholder version into a catalogue it may write.
        EXPECT_EQ(sinVersion(base), tablas);
        if (*c.protegido == base.ruta()) {
          EXPECT_EQ(catalogtest::bytesDe(base.ruta()), catalogo);
        }
        if (c.imagen) {
          EXPECT_EQ(catalogtest::bytesDe(imagen), vieja);
        }
      } else {
        EXPECT_EQ(resultado, std::nullopt);
        EXPECT_NE(catalogtest::bytesDe(imagen), vieja);
      }
      EXPECT_EQ(fs::status(imagen).permissions(), c.imagenDespues);
      EXPECT_EQ(fs::status(base.ruta()).permissions(), c.catalogo);
      EXPECT_EQ(filasTablaHost(), 2);
    }
  }
  fs::permissions(base.ruta(), modo(0644));
}

}  // namespace
}  // namespace catalog

namespace catalog {
namespace {

// The online update's pictures told apart from those in place by their size.
std::string imagenVieja() { return catalogtest::imagenDePrueba("png", 2); }
std::string imagenNueva() { return catalogtest::imagenDePrueba("png", 5); }

class EnLinea : public Actualizacion {
 protected:
  EnLinea() {
    for (auto& [nombre, bytes] : servidor.imagenes) bytes = imagenNueva();
  }
  std::filesystem::path imagenes() const { return documentos / "Norvane" / "imagenes"; }
  // The pictures the live catalogue names, in place with their old bytes.
  void ponerImagenesViejas() const {
    std::filesystem::create_directories(imagenes());
    for (const auto& [nombre, bytes] : servidor.imagenes) {
      std::ofstream(imagenes() / nombre, std::ios::binary) << imagenVieja();
    }
  }
  // Every picture of the folder by name, and whether each holds `bytes`.
  void esperarImagenes(const std::set<std::string>& nombres, const std::string& bytes) const {
    std::set<std::string> hay;
    for (const auto& e : std::filesystem::directory_iterator(imagenes())) {
      hay.insert(e.path().filename().string());
      EXPECT_EQ(catalogtest::bytesDe(e.path()), bytes) << e.path();
    }
    EXPECT_EQ(hay, nombres);
  }
  std::set<std::string> nombresServidos() const {
    std::set<std::string> r;
    for (const auto& [nombre, bytes] : servidor.imagenes) r.insert(nombre);
    return r;
  }
};

// The online update is killed at each point of its change, in a child process; the next start,
// the add-on's catalogue load or the next update, finds one catalogue whole with its own pictures:
// the old one when the kill came before the change's record, the new one after it; a start that
// finishes the change leaves nothing of it, its staged catalogue neither.
TEST_F(EnLinea, AKillAtAnyPointOfTheChangeLeavesOneCatalogueWholeWithItsOwnPictures) {
  namespace fs = std::filesystem;
  const std::string vivo = catalogtest::bytesDe(base.ruta());
  const auto version = [&] { return catalogtest::contenido(base)["Norvane_VersionActual"].at(0).at("version"); };
  for (const Muerte& c : kMuertes) {
    SCOPED_TRACE(c.name);
    fs::remove_all(documentos);
    fs::create_directories(documentos);
    std::ofstream(base.ruta(), std::ios::binary) << vivo;
    ponerImagenesViejas();

    matarDurante(c, [&] { OnCatalogupdate(entorno(), core::Value(7), false); });
    if (::testing::Test::HasFatalFailure()) return;
    if (c.siguiente == Siguiente::Carga) {
      cargarAlArrancar(documentos);
    } else {
      // An update that fails once it has finished or dropped what the killed one left.
      EXPECT_EQ(OnCatalogupdateDesdeArchivoComprimido(entorno(), false, carpeta.ruta() / "no-existe.zip"),
                std::string("error"));
    }
    if (c.siguiente == Siguiente::Actualizacion || (c.nuevo && std::string_view(c.punto) != "fin")) {
      for (const std::string& e : catalogtest::archivosDe(documentos)) {
        EXPECT_EQ(e.find(".nuevo-"), std::string::npos) << e;
      }
    }
    EXPECT_FALSE(fs::exists(registroCambio(base)));
    EXPECT_NO_THROW(compruebaCatalogo(base.ruta(), "es"));
    EXPECT_EQ(version(), core::Value(c.nuevo ? 20261205 : 20261104));
    if (c.siguiente == Siguiente::Actualizacion) {
      esperarImagenes(nombresServidos(), c.nuevo ? imagenNueva() : imagenVieja());
    }
    for (const std::string& n : nombresServidos())
      EXPECT_EQ(catalogtest::bytesDe(imagenes() / n), c.nuevo ? imagenNueva() : imagenVieja()) << n;
    EXPECT_EQ(filasTablaHost(), 2);
  }
}

// Any picture that fails (missing, an HTML page in its place, a place the staging cannot take)
// fails the update with neither the new tables nor any new picture put in: the catalogue keeps
// every table but the placeholder version, each picture its old bytes, and nothing staged is left.
// With every picture there, the new tables come in with the new pictures.
TEST_F(EnLinea, AFailingPictureLeavesTheOldTablesAndTheOldPictures) {
  namespace fs = std::filesystem;
  // The server's catalogue names one picture the live one does not.
  for (core::Json& registro : servidor.respuestas.at("descargaMarcos")[0]) {
    if (registro["fields"]["imagen"] == "marco_al.png") registro["fields"]["imagen"] = "marco_nuevo.png";
  }
  servidor.imagenes["marco_nuevo.png"] = imagenNueva();
  const auto marcos = [&] {
    std::set<std::string> r;
    for (const FilaCatalogo& f : base.consultaDatosTabla({.nombreTabla = "Norvane_Marco"})) {
      r.insert(f.at("imagen").text());
    }
    return r;
  };
  ASSERT_EQ(marcos().count("marco_al.png"), 1u);
  servidor.imagenes.erase("marco_al.png");
  const std::set<std::string> viejas = [&] {
    auto r = nombresServidos();
    r.erase("marco_nuevo.png");
    r.insert("marco_al.png");
    return r;
  }();
  const auto antes = sinVersion(base);
  const struct {
    const char* name;
    std::map<std::string, Fallo> fallos;
    const char* carpetaEnSuLugar;
  } casos[] = {
      {"a_picture_missing", {{"banner.png", Fallo::NoEncontrada}}, nullptr},
      {"an_html_page_for_the_new_picture", {{"marco_nuevo.png", Fallo::NoJson}}, nullptr},
      {"the_last_picture_refused", {{"bannerOriginal.png", Fallo::Rechazada}}, nullptr},
      {"a_folder_in_a_pictures_place", {}, "marco_nuevo.png"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.name);
    fs::remove_all(imagenes());
    fs::create_directories(imagenes());
    for (const std::string& n : viejas) std::ofstream(imagenes() / n, std::ios::binary) << imagenVieja();
    if (c.carpetaEnSuLugar != nullptr) fs::create_directory(imagenes() / c.carpetaEnSuLugar);
    servidor.fallos = c.fallos;
    avisos.mensajes.clear();
    EXPECT_EQ(OnCatalogupdate(entorno(), core::Value(7), false), std::string("error"));
    EXPECT_EQ(avisos.mensajes.size(), 1u);
    EXPECT_EQ(sinVersion(base), antes);
    EXPECT_EQ(version(), (std::vector<std::map<std::string, core::Value>>{
                             {{"ID", 1}, {"proveedor", 7}, {"version", 99999999}, {"descripcion", ""}}}));
    if (c.carpetaEnSuLugar != nullptr) fs::remove(imagenes() / c.carpetaEnSuLugar);
    esperarImagenes(viejas, imagenVieja());
    EXPECT_EQ(catalogtest::archivosDe(documentos).size(), viejas.size() + 1) << "only bbdd.dat beside the pictures";
    EXPECT_FALSE(fs::exists(registroCambio(base)));
  }

  servidor.fallos.clear();
  EXPECT_EQ(OnCatalogupdate(entorno(), core::Value(7), false), std::nullopt);
  EXPECT_EQ(marcos().count("marco_nuevo.png"), 1u);
  EXPECT_EQ(version()[0].at("version"), core::Value(20261205));
  // The old catalogue's own picture stays, as pictures are never removed.
  std::set<std::string> todas = nombresServidos();
  EXPECT_EQ(catalogtest::bytesDe(imagenes() / "marco_al.png"), imagenVieja());
  fs::remove(imagenes() / "marco_al.png");
  esperarImagenes(todas, imagenNueva());
  EXPECT_EQ(filasTablaHost(), 2);
}


// The live catalogue is locked only for the swap's own work, never while the pictures come: with
// new tables larger than SQLite's page cache (whose writes, once they spill, hold the file
// exclusively until their commit) and a server that answers each picture after a pause, another
// connection that waits for no lock reads the live file's old rows and the host's table as each
// picture is asked for; then the new catalogue is in.
TEST_F(EnLinea, AnotherConnectionReadsTheLiveFileWhileThePicturesCome) {
  namespace fs = std::filesystem;
  // Some 5 MB of new tables, where SQLite's default page cache holds 2000 KiB.
  core::Json& ventajas = servidor.respuestas.at("descargaVentajasSoluciones");
  for (core::Json& registro : ventajas[0]) {
    registro["fields"]["descripcion"] = registro["fields"]["descripcion"].get<std::string>() + std::string(1200000, 'x');
  }
  servidor.cuerpos["descargaVentajasSoluciones"] = core::dumpJson(ventajas);
  std::mutex cerrojo;
  std::vector<std::string> lecturas;
  servidor.alPedirImagen = [&](const std::string& nombre) {
    std::this_thread::sleep_for(std::chrono::milliseconds(40));
    std::string leido;
    try {
      // No busy timeout: a lock held on the file fails the read at once.
      SQLite::Database db(base.ruta().string(), SQLite::OPEN_READONLY);
      leido = std::to_string(db.execAndGet("SELECT version FROM \"Norvane_VersionActual\"").getInt64()) + " " +
              std::to_string(db.execAndGet("SELECT count(*) FROM Proyectos").getInt64());
    } catch (const std::exception& e) {
      leido = e.what();
    }
    const std::lock_guard<std::mutex> l(cerrojo);
    lecturas.push_back(nombre + ": " + leido);
  };
  catalog::EntornoDescarga e = entorno();
  e.opciones.total = std::chrono::seconds(30);
  EXPECT_EQ(OnCatalogupdate(e, core::Value(7), false), std::nullopt);
  servidor.alPedirImagen = nullptr;
  EXPECT_EQ(lecturas.size(), nombresServidos().size());
  for (const std::string& l : lecturas) EXPECT_TRUE(l.ends_with(": 20261104 2")) << l;
  EXPECT_EQ(version().at(0).at("version"), core::Value(20261205));
  EXPECT_GT(fs::file_size(base.ruta()), std::uintmax_t{4'000'000});
  esperarImagenes(nombresServidos(), imagenNueva());
  EXPECT_EQ(filasTablaHost(), 2);
}

// A staged catalogue the swap refuses (a column the server types with a default, which the
// staging takes and no swap writes) fails the update as soon as the swap has read it: the pictures,
// answered slowly, are stopped at once, and nothing of them is shown, logged or kept; the catalogue
// keeps its tables, with the placeholder version, and its pictures.
TEST_F(EnLinea, AStagedFileTheSwapRefusesStopsThePicturesAtOnce) {
  namespace fs = std::filesystem;
  servidor.respuestas.at("descargaMarcos")[1]["descripcion"] = "TEXT DEFAULT ninguna";
  ponerImagenesViejas();
  std::atomic<int> pedidas = 0;
  servidor.alPedirImagen = [&](const std::string&) {
    ++pedidas;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  };
  const auto antes = sinVersion(base);
  const std::size_t lineas = captura.lineas().size();
  EXPECT_EQ(OnCatalogupdate(entorno(), core::Value(7), false), std::string("error"));
  servidor.alPedirImagen = nullptr;
  EXPECT_LE(pedidas, 2) << "of " << nombresServidos().size();
  const std::vector<std::string> nuevas(captura.lineas().begin() + static_cast<long>(lineas), captura.lineas().end());
  EXPECT_TRUE(std::any_of(nuevas.begin(), nuevas.end(), [](const std::string& l) {
    return l.find("La tabla «Norvane_Marco» del catálogo nuevo da un valor por defecto a la columna «descripcion»") !=
           std::string::npos;
  }));
  for (const std::string& l : nuevas) EXPECT_EQ(l.find("imagen"), std::string::npos) << l;
  ASSERT_EQ(avisos.dialogos.size(), 1u);
  EXPECT_EQ(avisos.dialogos[0].mensaje, "Descargando la base de datos de productos Norvane.\nPor favor, espere...");
  EXPECT_EQ(sinVersion(base), antes);
  EXPECT_EQ(version().at(0).at("version"), core::Value(99999999));
  esperarImagenes(nombresServidos(), imagenVieja());
  EXPECT_EQ(catalogtest::archivosDe(documentos).size(), nombresServidos().size() + 1) << "only bbdd.dat beside them";
  EXPECT_EQ(filasTablaHost(), 2);
}

// --- any catalogue the add-on can use, and none it cannot ---

// A maker's catalogue with a picture for each of its 20,000 products is put in whole by both
// updates, and so is the change's record of them by the next start after a kill.
TEST_F(Archivo, ACatalogueOfTwentyThousandPicturesIsInstalledByBothUpdates) {
  namespace fs = std::filesystem;
  const fs::path grande = carpeta.ruta() / "grande.dat";
  const std::vector<std::string> nuevas = catalogtest::conProductos(catalogoServidor(), grande, 20000);
  const fs::path imagenes = documentos / "Norvane" / "imagenes";
  // How many of the products' pictures in place hold `bytes`; and whether the image folder holds
  // the catalogue's pictures alone, nothing staged beside them.
  const auto conBytes = [&](const std::string& bytes) {
    return std::count_if(nuevas.begin(), nuevas.end(),
                         [&](const std::string& n) { return catalogtest::bytesDe(imagenes / n) == bytes; });
  };
  const auto soloLasSuyas = [&] {
    for (const auto& e : fs::directory_iterator(imagenes)) {
      if (e.path().filename().string().find(".nuevo-") != std::string::npos) return false;
    }
    return !fs::exists(registroCambio(base));
  };
  const auto total = static_cast<std::ptrdiff_t>(nuevas.size());

  servidor.servirCatalogo(grande);
  const std::string enLinea = catalogtest::imagenDePrueba("png", 3);
  for (const std::string& n : nuevas) servidor.imagenes[n] = enLinea;
  // Time enough for its long table and 20,000 requests, however slow the build.
  auto e = entorno();
  e.opciones.total = std::chrono::seconds(60);
  e.plazoActualizacion = std::chrono::minutes(30);
  EXPECT_EQ(OnCatalogupdate(e, core::Value(7), false), std::nullopt);
  EXPECT_EQ(avisos.mensajes, (std::vector<Mensaje>{{kExito, "Aviso"}}));
  EXPECT_EQ(conBytes(enLinea), total);
  EXPECT_TRUE(soloLasSuyas());

  // From an archive: killed once its tables are in, its record is finished by the next start.
  for (const char* muere : {"tablas", ""}) {
    SCOPED_TRACE(*muere ? "killed" : "whole");
    const std::string delArchivo = catalogtest::imagenDePrueba("png", *muere ? 4 : 5);
    std::vector<std::pair<std::string, std::string>> entradas{{"bbdd.dat", catalogtest::bytesDe(grande)}};
    for (const std::string& n : nuevas) entradas.emplace_back("Norvane/imagenes/" + n, delArchivo);
    const fs::path zip = carpeta.ruta() / "grande.zip";
    zipDe(zip, entradas, "90736150");
    if (*muere) {
      matarDurante({"tables_kept", muere, 1, Siguiente::Carga, true},
                   [&] { (void)OnCatalogupdateDesdeArchivoComprimido(entorno(), false, zip); });
      ASSERT_TRUE(fs::exists(registroCambio(base)));
      EXPECT_EQ(conBytes(enLinea), total);
      cargarAlArrancar(documentos);
    } else {
      avisos.mensajes.clear();
      EXPECT_EQ(OnCatalogupdateDesdeArchivoComprimido(entorno(), false, zip), std::nullopt);
      EXPECT_EQ(avisos.mensajes, (std::vector<Mensaje>{{kExito, "Aviso"}}));
    }
    EXPECT_EQ(conBytes(delArchivo), total);
    EXPECT_TRUE(soloLasSuyas());
  }
  EXPECT_EQ(filasTablaHost(), 2);
}

// A picture's name takes what its folder's names take, 255 bytes: its staged name, which adds the
// mark and 12 letters or digits, is cut to fit, at a character's start, and the change's record of
// it is finished by the next start after a kill. A longer name is refused by its length before
// anything is staged, by either update.
TEST_F(Archivo, APictureNameAsLongAsItsFolderTakesIsInstalledAndALongerOneRefused) {
  namespace fs = std::filesystem;
  const fs::path imagenes = documentos / "Norvane" / "imagenes";
  const auto largo = [](std::size_t bytes) { return std::string(bytes - 4, 'a') + ".png"; };
  const struct {
    const char* name;
    std::string nombre;
    bool cabe;
  } casos[] = {
      {"236_bytes", largo(236), true},  // the longest whose staged name took its mark whole
      {"237_bytes", largo(237), true},
      {"249_bytes", largo(249), true},
      {"255_bytes", largo(255), true},
      // The cut would fall inside a two-byte character.
      {"two_byte_letters", std::string(235, 'a') + "\xC3\xB1\xC3\xB1\xC3\xB1\xC3\xB1\xC3\xB1\xC3\xB1\xC3\xB1.png", true},
      {"256_bytes", largo(256), false},
  };
  const std::string vivo = catalogtest::bytesDe(base.ruta());
  const std::string servido = catalogtest::bytesDe(catalogoServidor());
  const std::string imagen = catalogtest::imagenDePrueba("png", 3);
  for (const auto& c : casos) {
    for (const char* via : {"archive", "online", "archive_killed"}) {
      SCOPED_TRACE(std::string(c.name) + " " + via);
      const std::string_view v(via);
      if (!c.cabe && v == "archive_killed") continue;
      fs::remove_all(imagenes);
      std::ofstream(base.ruta(), std::ios::binary | std::ios::trunc) << vivo;
      std::ofstream(catalogoServidor(), std::ios::binary | std::ios::trunc) << servido;
      {
        // The product lm035 names it, as a maker's catalogue may.
        SQLite::Database db(catalogoServidor().string(), SQLite::OPEN_READWRITE);
        SQLite::Statement cambio(db, "UPDATE \"Norvane_MaterialAislamiento\" SET imagenComplemento = ? WHERE "
                                     "imagenComplemento = 'lm035.png'");
        cambio.bind(1, c.nombre);
        ASSERT_EQ(cambio.exec(), 1);
      }
      servidor.servirCatalogo(catalogoServidor());
      servidor.imagenes[core::encodeCp1252(c.nombre)] = imagen;  // as the server's names are asked for
      // Made without a file of that name, which a name too long could not have.
      const fs::path zip = carpeta.ruta() / "largo.zip";
      zipDe(zip, {{"bbdd.dat", catalogtest::bytesDe(catalogoServidor())}, {"Norvane/imagenes/" + c.nombre, imagen}},
            "90736150");
      const std::size_t lineas = captura.lineas().size();
      std::optional<std::string> resultado;
      if (v == "online") {
        resultado = OnCatalogupdate(entorno(), core::Value(7), false);
      } else if (v == "archive") {
        resultado = OnCatalogupdateDesdeArchivoComprimido(entorno(), false, zip);
      } else {
        matarDurante({"tables_kept", "tablas", 1, Siguiente::Carga, true},
                     [&] { (void)OnCatalogupdateDesdeArchivoComprimido(entorno(), false, zip); });
        ASSERT_TRUE(fs::exists(registroCambio(base)));
        cargarAlArrancar(documentos);
        EXPECT_FALSE(fs::exists(registroCambio(base)));
        resultado = std::nullopt;
      }
      const std::vector<std::string> nuevas(captura.lineas().begin() + static_cast<long>(lineas), captura.lineas().end());
      if (c.cabe) {
        EXPECT_EQ(resultado, std::nullopt) << ::testing::PrintToString(nuevas);
        EXPECT_EQ(catalogtest::bytesDe(imagenes / c.nombre), imagen);
        for (const auto& e : fs::directory_iterator(imagenes)) {
          EXPECT_EQ(e.path().filename().string().find(".nuevo-"), std::string::npos) << e.path();
        }
      } else {
        EXPECT_EQ(resultado, std::string("error"));
        EXPECT_FALSE(fs::exists(imagenes / c.nombre));
        EXPECT_EQ(catalogtest::bytesDe(base.ruta()) == vivo, v == "archive") << "the online update's placeholder";
        EXPECT_TRUE(std::any_of(nuevas.begin(), nuevas.end(), [](const std::string& l) {
          return l.find("no se puede colocar: su nombre ocupa 256 bytes, más de los 255 que admite un nombre de "
                        "archivo en su carpeta") != std::string::npos;
        })) << ::testing::PrintToString(nuevas);
      }
      EXPECT_EQ(filasTablaHost(), 2);
    }
  }
}

// A catalogue in which the maker has no product of a kind the add-on's steps offer (every row of
// the table gone, or naming a supplier the catalogue lacks) is refused before the swap by either
// update, and by the next start as a change's record, naming the table: the catalogue in place
// stays. (Online, a table without rows is refused as it is staged already.)
TEST_F(Archivo, ACatalogueWithoutAKindOfTheMakersProductsIsRefusedNamingTheTable) {
  namespace fs = std::filesystem;
  const struct {
    const char* tabla;
    const char* que;
  } tablas[] = {
      {"Norvane_SolucionAislamiento", "ninguna solución de aislamiento"},
      {"Norvane_MaterialAislamiento", "ningún producto aislante"},
      {"Norvane_Vidrio", "ningún vidrio"},
      {"Norvane_Marco", "ningún marco"},
      {"Norvane_SolucionHueco", "ninguna solución de huecos"},
  };
  const std::string vivo = catalogtest::bytesDe(base.ruta());
  const std::string servido = catalogtest::bytesDe(catalogoServidor());
  for (const auto& t : tablas) {
    for (const char* sql : {"DELETE FROM \"%s\"", "UPDATE \"%s\" SET proveedor = 999"}) {
      for (const char* via : {"archive", "online", "record"}) {
        const std::string_view v(via);
        if (v == "online" && sql[0] == 'D') continue;
        char orden[128];
        std::snprintf(orden, sizeof orden, sql, t.tabla);
        SCOPED_TRACE(std::string(orden) + " " + via);
        std::ofstream(base.ruta(), std::ios::binary | std::ios::trunc) << vivo;
        std::ofstream(catalogoServidor(), std::ios::binary | std::ios::trunc) << servido;
        SQLite::Database(catalogoServidor().string(), SQLite::OPEN_READWRITE).exec(orden);
        servidor.servirCatalogo(catalogoServidor());
        const auto zip = hacerZip("sin.zip", contenidoBueno(), {"bbdd.dat"}, "90736150");
        const auto tablasAntes = sinVersion(base);
        const std::size_t lineas = captura.lineas().size();
        if (v == "online") {
          EXPECT_EQ(OnCatalogupdate(entorno(), core::Value(7), false), std::string("error"));
          EXPECT_EQ(sinVersion(base), tablasAntes);
        } else if (v == "archive") {
          EXPECT_EQ(OnCatalogupdateDesdeArchivoComprimido(entorno(), false, zip), std::string("error"));
          EXPECT_EQ(catalogtest::bytesDe(base.ruta()), vivo);
        } else {
          // A change's record of that catalogue, as an update killed after writing it leaves it.
          fs::copy_file(catalogoServidor(), documentos / "bbdd.dat.nuevo-abcdefghijkl");
          std::ofstream(registroCambio(base)) << R"({"catalogo":"bbdd.dat.nuevo-abcdefghijkl","archivos":[]})";
          cargarAlArrancar(documentos);
          EXPECT_FALSE(fs::exists(registroCambio(base)));
          EXPECT_FALSE(fs::exists(documentos / "bbdd.dat.nuevo-abcdefghijkl"));
          EXPECT_EQ(catalogtest::bytesDe(base.ruta()), vivo);
        }
        const std::string causa = "su tabla «" + std::string(t.tabla) + "» no tiene " + t.que +
                                  " de Norvane que el complemento pueda ofrecer";
        EXPECT_TRUE(std::any_of(captura.lineas().begin() + static_cast<long>(lineas), captura.lineas().end(),
                                [&](const std::string& l) { return l.find(causa) != std::string::npos; }))
            << causa;
        EXPECT_EQ(filasTablaHost(), 2);
      }
    }
  }
}

// --- what a change puts in, and where ---

// Sets the UTF-8 flag of every entry of `zip`, in its local header and in the central directory,
// neither covered by any check.
void conBanderaUtf8(const std::filesystem::path& zip) {
  std::string bytes = catalogtest::bytesDe(zip);
  for (const auto& [firma, banderas] : {std::pair{std::string("PK\x03\x04", 4), std::size_t{7}},
                                        std::pair{std::string("PK\x01\x02", 4), std::size_t{9}}}) {
    for (std::size_t p = bytes.find(firma); p != std::string::npos; p = bytes.find(firma, p + 1)) {
      bytes[p + banderas] = static_cast<char>(bytes[p + banderas] | 0x08);
    }
  }
  std::ofstream(zip, std::ios::binary | std::ios::trunc) << bytes;
}

// The archive puts in the catalogue and the maker's files under its folder, and nothing else. An
// entry anywhere else (a project of the documents folder or a folder of the user's, where there is
// one or where there is none, a link), two entries that put a file and a folder on one path or name
// one place in names that differ only in case or in the forms of their letters, or one whose stored
// name holds a control character (which the zip reader reads, without the archive's UTF-8 flag, as
// a picture of its old code page: "a\x01b.png" as "a☺b.png") fail the update before anything is
// put in, named; every file, inside the documents folder or out, stays byte for byte.
TEST_F(Archivo, AnEntryThatIsNotTheCataloguesOrNamesItsPlaceTwiceIsRefusedBeforeAnythingIsPutIn) {
  namespace fs = std::filesystem;
  const fs::path imagenes = documentos / "Norvane" / "imagenes";
  const fs::path fuera = carpeta.ruta() / "fuera";
  const std::string vivo = catalogtest::bytesDe(base.ruta());
  // The documents folder with the user's own files, and one outside it.
  const auto delUsuarioEnSuSitio = [&] {
    fs::remove_all(documentos);
    fs::remove_all(fuera);
    fs::create_directories(imagenes);
    fs::create_directories(documentos / "Proyectos");
    fs::create_directories(fuera);
    std::ofstream(base.ruta(), std::ios::binary) << vivo;
    fs::copy_file(NV_DATA_DIR "/muestra.tarvo", documentos / "casa.tarvo");
    fs::copy_file(NV_DATA_DIR "/terciario.tarvo", documentos / "Proyectos" / "obra.tarvo");
    std::ofstream(fuera / "ajeno.tarvo") << "de otro programa\n";
    fs::create_symlink(fuera / "ajeno.tarvo", documentos / "enlace.tarvo");
    std::ofstream(imagenes / "nueva.png", std::ios::binary) << catalogtest::imagenDePrueba("png", 3);
  };
  delUsuarioEnSuSitio();
  const std::string png = catalogtest::imagenDePrueba();
  using Entradas = std::vector<std::pair<std::string, std::string>>;
  // The catalogue and a picture that replaces the one in place, then `otras`.
  const auto con = [&](const Entradas& otras) {
    Entradas r{{"bbdd.dat", catalogtest::bytesDe(catalogoServidor())}, {"Norvane/imagenes/nueva.png", png}};
    r.insert(r.end(), otras.begin(), otras.end());
    return r;
  };
  const auto noEsDelCatalogo = [&](const std::string& entrada) {
    return "La entrada «" + entrada +
           "» del archivo no es del catálogo: una actualización solo pone bbdd.dat y los archivos de la carpeta "
           "«Norvane»";
  };
  const auto dosVeces = [](const std::string& una, const std::string& otra) {
    return "Las entradas «" + una + "» y «" + otra +
           "» del archivo nombran dos veces un mismo lugar: sus nombres solo difieren en mayúsculas y minúsculas o en "
           "cómo se escriben sus letras";
  };
  const std::string archivoYCarpeta =
      "Las entradas «Norvane/imagenes/n.png» y «Norvane/imagenes/n.png/y.png» del archivo ponen un archivo y una "
      "carpeta en el mismo lugar, «Norvane/imagenes/n.png»";
  // `leido` as the zip library reads the stored name, `byte` the control character stored.
  const auto control = [](const std::string& leido, const std::string& byte) {
    return "No se puede extraer la entrada «Norvane/imagenes/" + leido +
           "» del archivo: su nombre tiene un carácter de control (" + byte +
           "), que la actualización no pone en ningún nombre";
  };
  // A name the zip library will not write is written as `nombre` with its "X" and then changed.
  const struct {
    const char* name;
    Entradas entradas;
    bool banderaUtf8;
    std::string causa;
    const char* control = nullptr;  // what the entry's "X" becomes in the archive's bytes
    bool alAbrir = false;           // refused as the archive is opened (the zip library's own check)
  } casos[] = {
      {"the_users_project", con({{"casa.tarvo", "sustituido por el archivo del catalogo\n"}}), false,
       noEsDelCatalogo("casa.tarvo")},
      {"a_project_in_a_folder_of_the_users", con({{"Proyectos/obra.tarvo", "nuevo\n"}}), false,
       noEsDelCatalogo("Proyectos/obra.tarvo")},
      {"the_users_link", con({{"enlace.tarvo", "nuevo\n"}}), false, noEsDelCatalogo("enlace.tarvo")},
      {"a_new_file_beside_the_makers_folder", con({{"Proyectos/leame.txt", "del catálogo\n"}}), false,
       noEsDelCatalogo("Proyectos/leame.txt")},
      {"a_folder_beside_the_makers_folder", con({{".config/", ""}}), false, noEsDelCatalogo(".config/")},
      // The host's file system takes both names for one file.
      {"a_place_named_twice_in_another_case",
       con({{"Norvane/imagenes/Foto.png", png}, {"Norvane/imagenes/foto.png", png}}), false,
       dosVeces("Norvane/imagenes/Foto.png", "Norvane/imagenes/foto.png")},
      {"a_place_named_twice_in_another_folders_case",
       con({{"Norvane/Imagenes/foto.png", png}, {"Norvane/imagenes/foto.png", png}}), false,
       dosVeces("Norvane/Imagenes/foto.png", "Norvane/imagenes/foto.png")},
      {"a_place_named_twice_in_another_form",
       con({{"Norvane/imagenes/caf\u00e9.png", png}, {"Norvane/imagenes/cafe\u0301.png", png}}), false,
       dosVeces("Norvane/imagenes/caf\u00e9.png", "Norvane/imagenes/cafe\u0301.png")},
      {"a_file_then_a_folder_on_its_path",
       con({{"Norvane/imagenes/n.png", png}, {"Norvane/imagenes/n.png/y.png", png}}), false, archivoYCarpeta},
      {"a_folder_then_a_file_on_it", con({{"Norvane/imagenes/n.png/y.png", png}, {"Norvane/imagenes/n.png", png}}),
       false, archivoYCarpeta},
      {"a_control_character_without_the_utf8_flag", con({{"Norvane/imagenes/aXb.png", png}}), false,
       control("a\u263ab.png", "0x01"), "\x01"},
      {"an_escape_without_the_utf8_flag", con({{"Norvane/imagenes/aXb.png", png}}), false,
       control("a\u2190b.png", "0x1B"), "\x1b"},
      // No UTF-8 text holds one, the zip library says, and opens no such archive.
      {"a_control_character_with_the_utf8_flag", con({{"Norvane/imagenes/aXb.png", png}}), true,
       "el archivo zip es incoherente", "\x01", true},
  };
  const auto antes = estadoDe(documentos);
  const auto afuera = estadoDe(fuera);
  const fs::path zip = carpeta.ruta() / "entradas.zip";
  for (const auto& c : casos) {
    SCOPED_TRACE(c.name);
    delUsuarioEnSuSitio();
    zipDe(zip, c.entradas, "90736150");
    if (c.control) renombrarEntrada(zip, "aXb.png", std::string("a") + c.control + "b.png");
    if (c.banderaUtf8) conBanderaUtf8(zip);
    avisos.mensajes.clear();
    const std::size_t lineas = captura.lineas().size();
    EXPECT_EQ(OnCatalogupdateDesdeArchivoComprimido(entorno(), false, zip), std::string("error"));
    EXPECT_EQ(avisos.mensajes,
              (std::vector<Mensaje>{{c.alAbrir ? "No se ha podido actualizar la base de datos de productos."
                                               : "No se ha podido actualizar la base de datos de productos Norvane. "
                                                 "Existen problemas con el archivo",
                                     "Aviso"}}));
    EXPECT_EQ(captura.lineas().size(), lineas + (c.alAbrir ? 1 : 2));
    EXPECT_TRUE(captura.lineas().size() > lineas && captura.lineas()[lineas].find(c.causa) != std::string::npos)
        << ::testing::PrintToString(
               std::vector<std::string>(captura.lineas().begin() + static_cast<long>(lineas), captura.lineas().end()));
    EXPECT_EQ(estadoDe(documentos), antes);
    EXPECT_EQ(estadoDe(fuera), afuera);
    EXPECT_EQ(filasTablaHost(), 2);
  }

  // A picture of the maker's folder replaced, and nothing else touched.
  delUsuarioEnSuSitio();
  zipDe(zip, con({}), "90736150");
  avisos.mensajes.clear();
  EXPECT_EQ(OnCatalogupdateDesdeArchivoComprimido(entorno(), false, zip), std::nullopt);
  EXPECT_EQ(avisos.mensajes, (std::vector<Mensaje>{{kExito, "Aviso"}}));
  EXPECT_EQ(catalogtest::bytesDe(imagenes / "nueva.png"), png);
  for (const char* suyo : {"casa.tarvo", "Proyectos/obra.tarvo"}) {
    EXPECT_EQ(estadoDe(documentos).at(suyo), antes.at(suyo)) << suyo;
  }
  EXPECT_EQ(fs::read_symlink(documentos / "enlace.tarvo"), fuera / "ajeno.tarvo");
  EXPECT_EQ(estadoDe(fuera), afuera);
}

// Set before a test's change runs: the file made immutable once the change has swapped the tables
// in, and where that is held.
std::filesystem::path gInmutableTrasLasTablas;
std::optional<modeltest::Inmutable>* gInmutable = nullptr;

void inmutarTrasLasTablas(std::string_view paso) {
  if (paso == "tablas") gInmutable->emplace(gInmutableTrasLasTablas);
}

// A picture in place that cannot be replaced (immutable: the administrator may not either) is
// proved so before the change's record, by either update: the update fails naming it, and nothing
// is put in. Should it become so once the tables are in (or before the next start finishes a killed
// update's change), the rest of the change goes in, that picture keeps its old bytes, its staged
// file and the record go, and the file is named: never a change half made for every later start.
// Once the file is freed, the next update puts everything in.
TEST_F(Archivo, APictureThatCannotBeReplacedIsRefusedBeforeTheRecordAndKeptWhenItBecomesSoAfter) {
  namespace fs = std::filesystem;
  {
    const fs::path prueba = carpeta.ruta() / "prueba-inmutable";
    std::ofstream(prueba) << "x";
    const modeltest::Inmutable i(prueba);
    if (!i.puesto()) GTEST_SKIP() << "this process cannot make a file immutable on this file system";
  }
  const fs::path imagenes = documentos / "Norvane" / "imagenes";
  const fs::path fija = imagenes / "tipo_sate.png";  // a picture the server's catalogue names
  const std::string vieja = catalogtest::imagenDePrueba("png", 3);
  const std::string nueva = catalogtest::imagenDePrueba("png", 5);
  for (auto& [nombre, bytes] : servidor.imagenes) bytes = nueva;
  const fs::path contenido = contenidoBueno();
  std::ofstream(contenido / "Norvane" / "imagenes" / "tipo_sate.png", std::ios::binary) << nueva;
  std::ofstream(contenido / "Norvane" / "imagenes" / "nueva.png", std::ios::binary | std::ios::trunc) << nueva;
  const auto zip = hacerZip("fija.zip", contenido,
                            {"bbdd.dat", "Norvane/imagenes/tipo_sate.png", "Norvane/imagenes/nueva.png"}, "90736150");
  const std::string vivo = catalogtest::bytesDe(base.ruta());
  const auto versionInstalada = [&] {
    return catalogtest::contenido(base)["Norvane_VersionActual"].at(0).at("version");
  };
  // The pictures the update puts in, beside the one that cannot be replaced.
  const auto lasDemas = [&](bool enLinea) {
    std::set<std::string> r;
    if (enLinea) {
      for (const auto& [nombre, bytes] : servidor.imagenes) r.insert(nombre);
    } else {
      r.insert("nueva.png");
    }
    r.erase("tipo_sate.png");
    return r;
  };
  // No record, and no staged file: of the pictures, or of the catalogue too.
  const auto nadaPreparado = [&](bool catalogoTambien) {
    for (const std::string& e : entradasDe(catalogoTambien ? documentos : imagenes)) {
      EXPECT_EQ(e.find(".nuevo-"), std::string::npos) << e;
      EXPECT_EQ(e.find(".norvane-archivo-"), std::string::npos) << e;
    }
    EXPECT_FALSE(fs::exists(registroCambio(base)));
  };
  const std::string noHayPermiso = "«" + fija.string() + "» conserva lo que tenía: no hay permiso";
  enum class Cuando { Antes, TrasLasTablas, TrasUnaMuerte };
  for (const bool enLinea : {false, true}) {
    for (const Cuando cuando : {Cuando::Antes, Cuando::TrasLasTablas, Cuando::TrasUnaMuerte}) {
      SCOPED_TRACE(std::string(enLinea ? "online" : "archive") +
                   (cuando == Cuando::Antes           ? " / in place before the update"
                    : cuando == Cuando::TrasLasTablas ? " / once the tables are in"
                                                      : " / before the start that finishes a killed update"));
      fs::remove_all(imagenes);
      fs::create_directories(imagenes);
      std::ofstream(base.ruta(), std::ios::binary | std::ios::trunc) << vivo;
      std::ofstream(fija, std::ios::binary) << vieja;
      for (const std::string& n : lasDemas(enLinea)) std::ofstream(imagenes / n, std::ios::binary) << vieja;
      const auto tablas = sinVersion(base);
      const auto actualizar = [&] {
        return enLinea ? OnCatalogupdate(entorno(), core::Value(7), false)
                       : OnCatalogupdateDesdeArchivoComprimido(entorno(), false, zip);
      };
      avisos.mensajes.clear();
      const std::size_t lineas = captura.lineas().size();
      std::optional<modeltest::Inmutable> inmutable;
      if (cuando == Cuando::Antes) {
        inmutable.emplace(fija);
        EXPECT_EQ(actualizar(), std::string("error"));
        const std::string causa = "No se ha podido guardar «" + fija.string() + "»: no hay permiso";
        EXPECT_TRUE(std::any_of(captura.lineas().begin() + static_cast<long>(lineas), captura.lineas().end(),
                                [&](const std::string& l) { return l.find(causa) != std::string::npos; }))
            << causa;
        EXPECT_EQ(sinVersion(base), tablas);
        for (const std::string& n : lasDemas(enLinea)) EXPECT_EQ(catalogtest::bytesDe(imagenes / n), vieja) << n;
      } else {
        if (cuando == Cuando::TrasLasTablas) {
          gInmutableTrasLasTablas = fija;
          gInmutable = &inmutable;
          const prueba::PasoCambio anterior = prueba::fijaPasoCambio(inmutarTrasLasTablas);
          EXPECT_EQ(actualizar(), std::string("error"));
          prueba::fijaPasoCambio(anterior);
          ASSERT_TRUE(inmutable && inmutable->puesto());
          EXPECT_TRUE(std::any_of(
              captura.lineas().begin() + static_cast<long>(lineas), captura.lineas().end(), [&](const std::string& l) {
                return l.find("El catálogo nuevo está puesto, pero " + noHayPermiso) != std::string::npos;
              }));
          // Either road's box says the new catalogue is in, and which file kept its bytes.
          EXPECT_EQ(avisos.mensajes,
                    (std::vector<Mensaje>{{"No se ha podido actualizar la base de datos de productos Norvane: El "
                                           "catálogo nuevo está puesto, pero " +
                                               noHayPermiso,
                                           "Aviso"}}));
          // The start after it finds nothing to finish.
          const std::size_t antesDeCargar = captura.lineas().size();
          cargarAlArrancar(documentos);
          EXPECT_EQ(captura.lineas().size(), antesDeCargar);
        } else {
          matarDurante({"tables_kept", "tablas", 1, Siguiente::Carga, true}, [&] { (void)actualizar(); });
          if (::testing::Test::HasFatalFailure()) return;
          ASSERT_TRUE(fs::exists(registroCambio(base)));
          inmutable.emplace(fija);
          cargarAlArrancar(documentos);
          std::vector<std::string> nombran;
          for (std::size_t i = lineas; i < captura.lineas().size(); ++i) {
            if (captura.lineas()[i].find(registroCambio(base).string()) != std::string::npos) {
              nombran.push_back(captura.lineas()[i]);
            }
          }
          EXPECT_EQ(nombran, (std::vector<std::string>{
                                 "Exception: se ha terminado la actualización anterior del catálogo, con sus tablas, "
                                 "pero " +
                                 noHayPermiso + ". Se retira su registro «" + registroCambio(base).string() +
                                 "» y el catálogo queda marcado para volver a actualizarlo"}));
          // A second start finds nothing to say, and the mark stays for the next update.
          const std::size_t antesDeCargar = captura.lineas().size();
          cargarAlArrancar(documentos);
          EXPECT_EQ(captura.lineas().size(), antesDeCargar);
        }
        // The online update that fails writes its placeholder version over the new one's, and so
        // does the start that finishes a change with a picture kept: the update is offered again,
        // the picture never kept old under the new version.
        EXPECT_EQ(
            versionInstalada(),
            core::Value((enLinea && cuando == Cuando::TrasLasTablas) || cuando == Cuando::TrasUnaMuerte ? 99999999
                                                                                                        : 20261205));
        EXPECT_NO_THROW(compruebaCatalogo(base.ruta(), "es"));
        for (const std::string& n : lasDemas(enLinea)) EXPECT_EQ(catalogtest::bytesDe(imagenes / n), nueva) << n;
      }
      EXPECT_EQ(catalogtest::bytesDe(fija), vieja);
      nadaPreparado(true);
      EXPECT_EQ(filasTablaHost(), 2);

      // Freed, the next update puts everything in.
      inmutable.reset();
      avisos.mensajes.clear();
      EXPECT_EQ(actualizar(), std::nullopt);
      EXPECT_EQ(avisos.mensajes, (std::vector<Mensaje>{{kExito, "Aviso"}}));
      EXPECT_EQ(catalogtest::bytesDe(fija), nueva);
      nadaPreparado(true);
    }
  }
}

void sinMemoriaAlEmpezar(std::string_view paso) {
  if (paso == "inicio") throw std::bad_alloc();
}

// A lack of memory while either update works is told in words, on the log and in the box, never
// as the library's own text, and nothing is put in.
TEST_F(Archivo, ALackOfMemoryIsToldInWordsByEitherRoad) {
  const auto zip = hacerZip("catalogo.zip", contenidoBueno(), {"bbdd.dat", "Norvane/imagenes/nueva.png"}, "90736150");
  const std::string catalogo = catalogtest::bytesDe(base.ruta());
  const struct {
    const char* name;
    std::function<std::optional<std::string>()> actualizar;
    std::vector<std::string> lineas;  // the log's lines of the failure
    std::string mensaje;
  } casos[] = {
      {"archive",
       [&] { return OnCatalogupdateDesdeArchivoComprimido(entorno(), false, zip); },
       {"No queda memoria para seguir", "Error"},
       "No se ha podido actualizar la base de datos de productos Norvane. Existen problemas con el archivo"},
      {"online",
       [&] { return OnCatalogupdate(entorno(), core::Value(7), false); },
       {"Exception: No queda memoria para seguir"},
       "No se ha podido actualizar la base de datos de productos Norvane: No queda memoria para seguir"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.name);
    avisos.mensajes.clear();
    const std::size_t lineas = captura.lineas().size();
    const prueba::PasoCambio anterior = prueba::fijaPasoCambio(sinMemoriaAlEmpezar);
    EXPECT_EQ(c.actualizar(), std::string("error"));
    prueba::fijaPasoCambio(anterior);
    // Besides the lines every update writes (the pictures skipped, the plain connection).
    std::vector<std::string> nuevas(captura.lineas().begin() + static_cast<long>(lineas), captura.lineas().end());
    std::erase_if(nuevas, [](const std::string& l) {
      return l.starts_with("Imagen omitida") || l.starts_with("Las peticiones a ");
    });
    EXPECT_EQ(nuevas, c.lineas);
    EXPECT_EQ(avisos.mensajes, (std::vector<Mensaje>{{c.mensaje, "Aviso"}}));
    EXPECT_EQ(sinVersion(base), sinVersion(BaseCatalogo::deArchivo(base.ruta())));
    EXPECT_FALSE(std::filesystem::exists(registroCambio(base)));
  }
  EXPECT_NE(catalogtest::contenido(base)["Norvane_VersionActual"].at(0).at("version"), core::Value(20261205));
}

// Set before a test's change runs: where a folder is made once the change has swapped the tables in.
std::filesystem::path gCarpetaTrasLasTablas;

void carpetaTrasLasTablas(std::string_view paso) {
  if (paso == "tablas") std::filesystem::create_directories(gCarpetaTrasLasTablas);
}

// An archive whose tables went in while one of its places could no longer take its file (a folder
// made there meanwhile): the box says, as the online update's does and in the user's language, that
// the new catalogue is in and which file kept what it held, never that the archive put nothing in;
// the rest of the change is in and the log names the place.
TEST_F(Archivo, TheBoxOfAnArchiveWhoseTablesWentInSaysSoAndNamesTheFileKept) {
  namespace fs = std::filesystem;
  const fs::path imagenes = documentos / "Norvane" / "imagenes";
  const fs::path contenido = contenidoBueno();
  const std::string nueva = catalogtest::imagenDePrueba("png", 5);
  std::ofstream(contenido / "Norvane" / "imagenes" / "otra.png", std::ios::binary) << nueva;
  const auto zip = hacerZip("carpeta.zip", contenido,
                            {"bbdd.dat", "Norvane/imagenes/nueva.png", "Norvane/imagenes/otra.png"}, "90736150");
  const addon::fixeddata::DatosFijos fijos = addon::fixeddata::construir({NV_TARVO_DIR, "/tmp", std::nullopt});
  const addon::Traduccion catalan = addon::Traduccion::cargar(fijos.Directorio, fijos.nombreCarpetaPlugins, "ca");
  const std::string vivo = catalogtest::bytesDe(base.ruta());
  gCarpetaTrasLasTablas = imagenes / "nueva.png";
  const std::string lugar = "«" + gCarpetaTrasLasTablas.string() + "»";
  const struct {
    const char* name;
    bool catalan;
    std::string mensaje;
    const char* titulo;
  } casos[] = {
      {"spanish", false,
       "No se ha podido actualizar la base de datos de productos Norvane: El catálogo nuevo está puesto, pero " +
           lugar + " conserva lo que tenía: es una carpeta",
       "Aviso"},
      {"catalan", true,
       "No s'ha pogut actualitzar la base de dades de productes Norvane: El catàleg nou està posat, però " + lugar +
           " conserva el que tenia: és una carpeta",
       "Avís"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.name);
    fs::remove_all(documentos / "Norvane");
    std::ofstream(base.ruta(), std::ios::binary | std::ios::trunc) << vivo;
    auto e = entorno();
    if (c.catalan) e.traducir = [&](std::string_view t) { return catalan(t); };
    avisos.mensajes.clear();
    const std::size_t lineas = captura.lineas().size();
    const prueba::PasoCambio anterior = prueba::fijaPasoCambio(carpetaTrasLasTablas);
    EXPECT_EQ(OnCatalogupdateDesdeArchivoComprimido(e, false, zip), std::string("error"));
    prueba::fijaPasoCambio(anterior);
    EXPECT_EQ(avisos.mensajes, (std::vector<Mensaje>{{c.mensaje, c.titulo}}));
    EXPECT_EQ(std::vector<std::string>(captura.lineas().begin() + static_cast<long>(lineas), captura.lineas().end()),
              (std::vector<std::string>{
                  "El catálogo nuevo está puesto, pero " + lugar + " conserva lo que tenía: es una carpeta", "Error"}));
    EXPECT_EQ(catalogtest::contenido(base)["Norvane_VersionActual"].at(0).at("version"), core::Value(20261205));
    EXPECT_EQ(catalogtest::bytesDe(imagenes / "otra.png"), nueva);
    EXPECT_TRUE(fs::is_directory(imagenes / "nueva.png"));
    EXPECT_FALSE(fs::exists(registroCambio(base)));
  }
}

// Beyond a product of each kind, what the add-on's steps need of a catalogue: its insulation
// solutions offering a combination of the maker's products, the boards and finishes those name, a
// thickness for the products that take one from the catalogue, a price, and a priced combination in
// dwellings and in tertiary buildings alike; its window solutions an airtightness class, a priced
// glass and frame pair, a rule offering a glass in each program they serve. A catalogue that gives
// none of one of these, or a thickness, conductivity or price no product has, is refused by either
// update, naming the table (and the row of the figure), and the catalogue in place stays; one that
// lacks only some of it (a combination without price, a product without thicknesses, no board where
// no combination names one, no tertiary rule without a tertiary window solution) is installed, as
// the steps can offer the rest, and so is one whose figures are at their bounds.
TEST_F(Archivo, ACatalogueTheStepsCannotUseIsRefusedNamingTheTableAndOneTheyCanIsInstalled) {
  const char* const kCombinaciones =
      "no tiene ninguna combinación de productos de Norvane que el complemento pueda ofrecer";
  const char* const kPrecio = "no da precio a ninguna combinación de productos de Norvane";
  const char* const kPlacas = "no tiene ninguna de las placas de Norvane que nombran las combinaciones del catálogo";
  const char* const kAcabados =
      "no tiene ninguno de los acabados de Norvane que nombran las combinaciones del catálogo";
  const char* const kEspesores = "no da ningún espesor a los productos aislantes de Norvane que lo toman de ella";
  const char* const kClases = "no tiene ninguna clase de estanqueidad de Norvane que el complemento pueda ofrecer";
  const char* const kPares = "no da precio a ningún par de vidrio y marco de Norvane";
  const char* const kViviendas = "no da a ningún vidrio de Norvane una regla con que ofrecerlo en viviendas";
  const char* const kTerciarios =
      "no da a ningún vidrio de Norvane una regla con que ofrecerlo en edificios terciarios";
  const char* const kCombinacionesViviendas =
      "no tiene ninguna combinación de productos de Norvane que el complemento pueda ofrecer en viviendas";
  const char* const kCombinacionesTerciarios =
      "no tiene ninguna combinación de productos de Norvane que el complemento pueda ofrecer en edificios terciarios";
  const char* const kPrecioViviendas =
      "no da precio a ninguna combinación de productos de Norvane que el complemento ofrezca en viviendas";
  const char* const kPrecioTerciarios =
      "no da precio a ninguna combinación de productos de Norvane que el complemento ofrezca en edificios terciarios";
  const char* const kEspesor = "que ningún producto puede tener: el espesor de un producto es de 0.1 cm a 200.0 cm";
  const char* const kConductividad = "que ningún producto puede tener: la conductividad de un producto es mayor que 0";
  const char* const kPrecioImposible = "que ningún producto puede tener: un precio no es negativo";
  const auto cifra = [](const char* donde, const char* regla) { return std::string(donde) + ", " + regla; };
  const struct {
    const char* name;
    const char* orden;  // the sample catalogue changed so
    bool enLinea;       // served online too: a table without rows is refused as it is staged already
    const char* tabla;  // null: installed
    std::string causa;
  } casos[] = {
      {"no_combination", "DELETE FROM Norvane_RelacionMaterialesEnvolvente", false,
       "Norvane_RelacionMaterialesEnvolvente", kCombinaciones},
      {"combinations_of_no_solution", "UPDATE Norvane_RelacionMaterialesEnvolvente SET solucion = 999", true,
       "Norvane_RelacionMaterialesEnvolvente", kCombinaciones},
      {"combinations_of_no_product", "UPDATE Norvane_RelacionMaterialesEnvolvente SET aislamiento = 999", true,
       "Norvane_RelacionMaterialesEnvolvente", kCombinaciones},
      {"no_price", "DELETE FROM Norvane_Precio", false, "Norvane_Precio", kPrecio},
      {"prices_of_another_supplier", "UPDATE Norvane_Precio SET proveedor = 999", true, "Norvane_Precio", kPrecio},
      {"combinations_pointing_at_no_price", "UPDATE Norvane_RelacionMaterialesEnvolvente SET precio = NULL", true,
       "Norvane_Precio", kPrecio},
      {"no_board", "DELETE FROM Norvane_MaterialPlaca", false, "Norvane_MaterialPlaca", kPlacas},
      {"boards_of_another_supplier", "UPDATE Norvane_MaterialPlaca SET proveedor = 999", true, "Norvane_MaterialPlaca",
       kPlacas},
      {"no_finish", "DELETE FROM Norvane_MaterialAcabado", false, "Norvane_MaterialAcabado", kAcabados},
      {"finishes_of_another_supplier", "UPDATE Norvane_MaterialAcabado SET proveedor = 999", true,
       "Norvane_MaterialAcabado", kAcabados},
      {"no_thickness", "DELETE FROM Norvane_EspesorMaterial", false, "Norvane_EspesorMaterial", kEspesores},
      {"thicknesses_of_no_product", "UPDATE Norvane_EspesorMaterial SET material = 999", true,
       "Norvane_EspesorMaterial", kEspesores},
      {"no_airtightness_class", "DELETE FROM Norvane_CalidadHueco", false, "Norvane_CalidadHueco", kClases},
      {"classes_of_another_supplier", "UPDATE Norvane_CalidadHueco SET proveedor = 999", true, "Norvane_CalidadHueco",
       kClases},
      {"no_window_price", "DELETE FROM Norvane_Relacion_PrecioVidrioMarco", false, "Norvane_Relacion_PrecioVidrioMarco",
       kPares},
      {"window_prices_of_no_frame", "UPDATE Norvane_Relacion_PrecioVidrioMarco SET marco = 999", true,
       "Norvane_Relacion_PrecioVidrioMarco", kPares},
      {"no_residential_rule", "DELETE FROM Norvane_Relacion_VidrioCaracteristicasSeleccionResidencial", false,
       "Norvane_Relacion_VidrioCaracteristicasSeleccionResidencial", kViviendas},
      {"residential_rules_of_another_supplier",
       "UPDATE Norvane_Relacion_VidrioCaracteristicasSeleccionResidencial SET proveedor = 999", true,
       "Norvane_Relacion_VidrioCaracteristicasSeleccionResidencial", kViviendas},
      {"no_tertiary_rule", "DELETE FROM Norvane_Relacion_VidrioCaracteristicasSeleccionTerciario", false,
       "Norvane_Relacion_VidrioCaracteristicasSeleccionTerciario", kTerciarios},
      {"tertiary_rules_of_another_supplier",
       "UPDATE Norvane_Relacion_VidrioCaracteristicasSeleccionTerciario SET proveedor = 999", true,
       "Norvane_Relacion_VidrioCaracteristicasSeleccionTerciario", kTerciarios},
      // Each kind of building the add-on serves: the sample's one tertiary combination (a cavity
      // fill) is all or none of what is offered, or its only priced one.
      {"only_the_tertiary_cavity_fill", "DELETE FROM Norvane_RelacionMaterialesEnvolvente WHERE ID <> 3", true,
       "Norvane_RelacionMaterialesEnvolvente", kCombinacionesViviendas},
      {"no_tertiary_combination", "DELETE FROM Norvane_RelacionMaterialesEnvolvente WHERE tipoEdificio = 'Terciario'",
       true, "Norvane_RelacionMaterialesEnvolvente", kCombinacionesTerciarios},
      {"only_the_tertiary_combination_priced", "UPDATE Norvane_Precio SET proveedor = 8 WHERE ID <> 2", true,
       "Norvane_Precio", kPrecioViviendas},
      {"the_tertiary_combination_unpriced",
       "UPDATE Norvane_RelacionMaterialesEnvolvente SET precio = NULL WHERE ID = 3", true, "Norvane_Precio",
       kPrecioTerciarios},
      // Figures no product has: each named by its row, in the steps' own unit.
      {"negative_thicknesses", "UPDATE Norvane_EspesorMaterial SET espesor = -0.08 WHERE material = 1", true,
       "Norvane_EspesorMaterial", cifra("da al producto aislante 1, «Panel LM 035», un espesor de -8.0 cm", kEspesor)},
      {"a_thickness_the_list_rounds_to_none", "UPDATE Norvane_EspesorMaterial SET espesor = 0.0004 WHERE ID = 5", true,
       "Norvane_EspesorMaterial",
       cifra("da al producto aislante 2, «Lana insuflada 038», un espesor de 0.0 cm", kEspesor)},
      {"a_thickness_past_what_a_user_may_type", "UPDATE Norvane_EspesorMaterial SET espesor = 2.5 WHERE ID = 9", true,
       "Norvane_EspesorMaterial",
       cifra("da al producto aislante 6, «Panel EPS grafito 031», un espesor de 250.0 cm", kEspesor)},
      {"zero_conductivity", "UPDATE Norvane_MaterialAislamiento SET conductividad = 0 WHERE ID = 1", true,
       "Norvane_MaterialAislamiento",
       cifra("da en su fila 1, de «Panel LM 035», una conductividad de 0.0 W/(m·K)", kConductividad)},
      {"negative_board_conductivity", "UPDATE Norvane_MaterialPlaca SET conductividad = -0.25 WHERE ID = 7", true,
       "Norvane_MaterialPlaca",
       cifra("da en su fila 7, de «Placa hidrófuga 13», una conductividad de -0.25 W/(m·K)", kConductividad)},
      // No server's answer holds an infinite number.
      {"infinite_finish_conductivity", "UPDATE Norvane_MaterialAcabado SET conductividad = 9e999 WHERE ID = 9", false,
       "Norvane_MaterialAcabado",
       cifra("da en su fila 9, de «Alicatado cerámico», una conductividad de inf W/(m·K)", kConductividad)},
      {"negative_unit_cost", "UPDATE Norvane_Precio SET costeUnitario = -60 WHERE ID = 3", true, "Norvane_Precio",
       cifra("da en su fila 3 un coste unitario de -60.0 €/m²", kPrecioImposible)},
      {"negative_variable_cost", "UPDATE Norvane_Precio SET costeVariable = -1.3 WHERE ID = 6", true, "Norvane_Precio",
       cifra("da en su fila 6 un coste variable de -1.3 € por m² y cm", kPrecioImposible)},
      {"negative_window_price", "UPDATE Norvane_Relacion_PrecioVidrioMarco SET costeUnitario = -310 WHERE ID = 1", true,
       "Norvane_Relacion_PrecioVidrioMarco",
       cifra("da en su fila 1 un coste unitario de -310.0 €/m²", kPrecioImposible)},
      {"negative_price_of_a_solution", "UPDATE Norvane_SolucionAislamiento SET costeUnitario = -62.5 WHERE ID = 1",
       true, "Norvane_SolucionAislamiento",
       cifra("da en su fila 1, de «Fachada aislada por el exterior», un coste unitario de -62.5 €/m²",
             kPrecioImposible)},
      // What the steps can still offer.
      {"one_combination_without_price", "UPDATE Norvane_RelacionMaterialesEnvolvente SET precio = NULL WHERE ID = 2",
       true, nullptr, ""},
      {"one_product_without_thicknesses", "DELETE FROM Norvane_EspesorMaterial WHERE material = 1", true, nullptr, ""},
      {"no_board_where_none_is_named",
       "UPDATE Norvane_MaterialPlaca SET proveedor = 999; UPDATE Norvane_RelacionMaterialesEnvolvente SET placa = NULL",
       true, nullptr, ""},
      {"no_tertiary_rule_without_a_tertiary_solution",
       "UPDATE Norvane_Relacion_VidrioCaracteristicasSeleccionTerciario SET proveedor = 999; "
       "DELETE FROM Norvane_SolucionHueco WHERE tipo = 4",
       true, nullptr, ""},
      // A combination that names no kind of building is offered in both, as the steps offer it.
      {"combinations_that_name_no_kind_of_building",
       "UPDATE Norvane_RelacionMaterialesEnvolvente SET tipoEdificio = NULL", true, nullptr, ""},
      {"thicknesses_at_the_bounds_and_free_costs",
       "UPDATE Norvane_EspesorMaterial SET espesor = 0.001 WHERE ID = 1; "
       "UPDATE Norvane_EspesorMaterial SET espesor = 2 WHERE ID = 2; "
       "UPDATE Norvane_Precio SET costeVariable = 0; UPDATE Norvane_Relacion_PrecioVidrioMarco SET costeUnitario = 0",
       true, nullptr, ""},
      {"a_negative_thickness_of_no_product",
       "UPDATE Norvane_EspesorMaterial SET material = 999, espesor = -0.08 WHERE ID = 1", true, nullptr, ""},
  };
  const std::string vivo = catalogtest::bytesDe(base.ruta());
  const std::string servido = catalogtest::bytesDe(catalogoServidor());
  for (const auto& c : casos) {
    for (const char* via : {"archive", "online"}) {
      const std::string_view v(via);
      if (v == "online" && !c.enLinea) continue;
      SCOPED_TRACE(std::string(c.name) + " " + via);
      std::ofstream(base.ruta(), std::ios::binary | std::ios::trunc) << vivo;
      std::ofstream(catalogoServidor(), std::ios::binary | std::ios::trunc) << servido;
      SQLite::Database(catalogoServidor().string(), SQLite::OPEN_READWRITE).exec(c.orden);
      servidor.servirCatalogo(catalogoServidor());
      const auto zip = hacerZip("cambiado.zip", contenidoBueno(), {"bbdd.dat"}, "90736150");
      const auto tablasAntes = sinVersion(base);
      const std::size_t lineas = captura.lineas().size();
      avisos.mensajes.clear();
      const std::optional<std::string> r = v == "online" ? OnCatalogupdate(entorno(), core::Value(7), false)
                                                         : OnCatalogupdateDesdeArchivoComprimido(entorno(), false, zip);
      EXPECT_EQ(filasTablaHost(), 2);
      if (!c.tabla) {
        EXPECT_EQ(r, std::nullopt);
        EXPECT_EQ(sinVersion(base), sinVersion(BaseCatalogo::deArchivo(catalogoServidor())));
        EXPECT_EQ(version()[0].at("version"), core::Value(20261205));
        continue;
      }
      EXPECT_EQ(r, std::string("error"));
      const std::string causa = "El catálogo nuevo no se puede usar, y el que hay se conserva: su tabla «" +
                                std::string(c.tabla) + "» " + c.causa;
      if (v == "online") {
        EXPECT_EQ(sinVersion(base), tablasAntes);
        // The box names the cause and the catalogue kept, a file the user finds.
        EXPECT_EQ(avisos.mensajes, (std::vector<Mensaje>{{"No se ha podido actualizar la base de datos de productos "
                                                          "Norvane: " +
                                                              causa + " (" + base.ruta().string() + ")",
                                                          "Aviso"}}));
      } else {
        EXPECT_EQ(catalogtest::bytesDe(base.ruta()), vivo);
        const std::string linea = causa + " (" + zip.string() + ")";
        EXPECT_TRUE(std::find(captura.lineas().begin() + static_cast<long>(lineas), captura.lineas().end(), linea) !=
                    captura.lineas().end())
            << linea;
      }
    }
  }
}

// A change's record an update wrote, whose place has since become what can take no file (a folder
// made where a picture goes, once the record is written or once the tables are in), or a record
// reaching a place through a link: the next start finishes the rest of the change, that place keeps
// what it holds (nothing is done through the link), and the line names it; no start says the
// catalogue is as it was when its tables are the new ones, and the update that finds it goes on.
TEST_F(Archivo, APlaceThatCanNoLongerTakeItsFileKeepsWhatItHoldsAndTheRestOfTheChangeIsFinished) {
  namespace fs = std::filesystem;
  const fs::path imagenes = documentos / "Norvane" / "imagenes";
  const fs::path fuera = carpeta.ruta() / "fuera";
  const fs::path carpetaEnSuLugar = imagenes / "tipo_sate.png";
  const std::string vieja = catalogtest::imagenDePrueba("png", 3);
  const std::string nueva = catalogtest::imagenDePrueba("png", 5);
  const fs::path contenido = contenidoBueno();
  std::ofstream(contenido / "Norvane" / "imagenes" / "tipo_sate.png", std::ios::binary) << nueva;
  std::ofstream(contenido / "Norvane" / "imagenes" / "nueva.png", std::ios::binary | std::ios::trunc) << nueva;
  const auto zip = hacerZip("cambio.zip", contenido,
                            {"bbdd.dat", "Norvane/imagenes/tipo_sate.png", "Norvane/imagenes/nueva.png"}, "90736150");
  // The update that finds the record: only the catalogue and its picture, which both places take.
  const auto soloNueva = hacerZip("nueva.zip", contenido, {"bbdd.dat", "Norvane/imagenes/nueva.png"}, "90736150");
  const std::string vivo = catalogtest::bytesDe(base.ruta());
  const std::string carpetaNoEsArchivo = "«" + carpetaEnSuLugar.string() + "» conserva lo que tenía: es una carpeta";
  const auto unaCarpetaEnSuLugar = [&] {
    fs::remove(carpetaEnSuLugar);
    fs::create_directory(carpetaEnSuLugar);
    std::ofstream(carpetaEnSuLugar / "dentro.txt") << "de otro programa\n";
  };
  const struct {
    const char* name;
    const char* muerte;  // the point the archive update is killed at; none: the record planted
    const char* conserva;
  } casos[] = {
      {"a_folder_made_once_the_record_is_written", "registro", nullptr},
      {"a_folder_made_once_the_tables_are_in", "tablas", nullptr},
      {"a_place_through_a_link_outside", nullptr, "enlace/marca.txt"},
  };
  for (const auto& c : casos) {
    for (const Quien quien : {Quien::Carga, Quien::Archivo}) {
      SCOPED_TRACE(std::string(c.name) + (quien == Quien::Carga ? " / start-up" : " / archive"));
      fs::remove_all(documentos);
      fs::remove_all(fuera);
      fs::create_directories(imagenes);
      fs::create_directories(fuera);
      std::ofstream(base.ruta(), std::ios::binary) << vivo;
      for (const char* n : {"tipo_sate.png", "nueva.png"}) std::ofstream(imagenes / n, std::ios::binary) << vieja;
      for (const char* n : {"marca.txt", "marca.txt.nuevo-abcdefghijkl"}) std::ofstream(fuera / n) << n;
      if (c.muerte) {
        matarDurante({c.name, c.muerte, 1, Siguiente::Carga, true},
                     [&] { (void)OnCatalogupdateDesdeArchivoComprimido(entorno(), false, zip); });
        if (::testing::Test::HasFatalFailure()) return;
        ASSERT_TRUE(fs::exists(registroCambio(base)));
        unaCarpetaEnSuLugar();
      } else {
        fs::copy_file(base.ruta(), documentos / "bbdd.dat.nuevo-abcdefghijkl");
        fs::create_directory_symlink(fuera, documentos / "enlace");
        std::ofstream(registroCambio(base)) << R"({"catalogo":"bbdd.dat.nuevo-abcdefghijkl","archivos":)"
                                               R"([["enlace/marca.txt.nuevo-abcdefghijkl","enlace/marca.txt"]]})";
      }
      const auto afuera = estadoDe(fuera);
      const auto enLaCarpeta = c.muerte ? estadoDe(carpetaEnSuLugar) : std::map<std::string, std::string>{};
      avisos.mensajes.clear();
      const std::size_t lineas = captura.lineas().size();
      if (quien == Quien::Carga) {
        cargarAlArrancar(documentos);
      } else {
        EXPECT_EQ(OnCatalogupdateDesdeArchivoComprimido(entorno(), false, soloNueva), std::nullopt);
        EXPECT_EQ(avisos.mensajes, (std::vector<Mensaje>{{kExito, "Aviso"}}));
      }
      const std::vector<std::string> nuevas(captura.lineas().begin() + static_cast<long>(lineas),
                                            captura.lineas().end());
      for (const std::string& l : nuevas) EXPECT_EQ(l.find("como estaba"), std::string::npos) << l;
      const std::string conserva = c.conserva ? "«" + (documentos / c.conserva).string() +
                                                    "» conserva lo que tenía: una parte de la ruta no es "
                                                    "una carpeta"
                                              : carpetaNoEsArchivo;
      EXPECT_EQ(std::count(nuevas.begin(), nuevas.end(),
                           "Exception: se ha terminado la actualización anterior del catálogo, con sus tablas, pero " +
                               conserva + ". Se retira su registro «" + registroCambio(base).string() +
                               "» y el catálogo queda marcado para volver a actualizarlo"),
                1)
          << ::testing::PrintToString(nuevas);
      EXPECT_FALSE(fs::exists(fs::symlink_status(registroCambio(base))));
      EXPECT_EQ(estadoDe(fuera), afuera);
      if (c.muerte) {
        EXPECT_EQ(estadoDe(carpetaEnSuLugar), enLaCarpeta);
        EXPECT_EQ(catalogtest::bytesDe(imagenes / "nueva.png"), nueva);
      }
      // The start leaves the catalogue marked for another update, which would otherwise leave that
      // place's old file for good; the archive's update after it puts in its own version.
      EXPECT_EQ(catalogtest::contenido(base)["Norvane_VersionActual"].at(0).at("version"),
                core::Value(quien == Quien::Carga ? 99999999 : 20261205));
      // Its tables in, nothing the change staged is left, its staged catalogue neither.
      for (const std::string& e : entradasDe(documentos)) {
        EXPECT_EQ(e.find(".nuevo-"), std::string::npos) << e;
        EXPECT_EQ(e.find(".norvane-archivo-"), std::string::npos) << e;
      }
      EXPECT_EQ(filasTablaHost(), 2);
    }
  }
}

// A host may keep its database in UTF-16 (a file made through SQLite's UTF-16 interface), while a
// staged catalogue is UTF-8: either update swaps the new tables into it, as does the online
// update's placeholder version after a failure; the file keeps its encoding, the host's table and
// the catalogue's texts, and no staged file stays.
TEST_F(Archivo, ALiveCatalogueInUtf16IsUpdatedByEitherRoadAndKeepsItsEncoding) {
  const auto codificacion = [&] {
    SQLite::Database db(base.ruta().string());
    return db.execAndGet("PRAGMA encoding").getString();
  };
  const auto zip = hacerZip("catalogo.zip", contenidoBueno(), {"bbdd.dat"}, "90736150");
  const auto servido = sinVersion(BaseCatalogo::deArchivo(catalogoServidor()));
  for (const char* via : {"archive", "online", "online_failing"}) {
    const std::string_view v(via);
    SCOPED_TRACE(via);
    std::filesystem::remove(base.ruta());
    {
      SQLite::Database db(base.ruta().string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
      db.exec("PRAGMA encoding = 'UTF-16le'");
      db.exec(catalogtest::bytesDe(NV_DATA_DIR "/catalogo.sql"));
      db.exec("CREATE TABLE Proyectos (id INTEGER PRIMARY KEY, nombre TEXT)");
      db.exec("INSERT INTO Proyectos VALUES (1, 'Vivienda en Soria'), (2, 'Oficinas')");
    }
    ASSERT_EQ(codificacion(), "UTF-16le");
    const auto antes = sinVersion(base);
    if (v == "archive") {
      EXPECT_EQ(OnCatalogupdateDesdeArchivoComprimido(entorno(), false, zip), std::nullopt);
    } else {
      if (v == "online_failing") servidor.fallos = {{"descargaVidrios", Fallo::NoEncontrada}};
      EXPECT_EQ(OnCatalogupdate(entorno(), core::Value(7), false),
                v == "online" ? std::nullopt : std::optional<std::string>("error"));
      servidor.fallos.clear();
    }
    if (v == "online_failing") {
      EXPECT_EQ(sinVersion(base), antes);
      EXPECT_EQ(version(), (std::vector<std::map<std::string, core::Value>>{
                               {{"ID", 1}, {"proveedor", 7}, {"version", 99999999}, {"descripcion", ""}}}));
    } else {
      EXPECT_EQ(sinVersion(base), servido);
      EXPECT_EQ(version()[0].at("version"), core::Value(20261205));
    }
    EXPECT_EQ(codificacion(), "UTF-16le");
    EXPECT_EQ(filasTablaHost(), 2);
    for (const std::string& f : catalogtest::archivosDe(documentos))
      EXPECT_EQ(f.find(".nuevo-"), std::string::npos) << f;
  }
}

}  // namespace
}  // namespace catalog
