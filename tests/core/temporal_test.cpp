// Temporary files and folders of fresh names: what each call makes, its name and mode, and the
// failures that make nothing.
#include "core/temporal.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>

#include "core/errors.hpp"
#include "support/corrida_hija.hpp"

namespace {

namespace fs = std::filesystem;
using namespace core::temporal;

// A folder for one test, made without the module under test.
class TemporalTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string plantilla = (fs::temp_directory_path() / "nv_temporal_XXXXXX").string();
    ASSERT_NE(::mkdtemp(plantilla.data()), nullptr);
    dir = plantilla;
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  fs::path dir;
};

mode_t modoDe(const fs::path& p) {
  struct stat s {};
  return ::stat(p.c_str(), &s) == 0 ? (s.st_mode & 07777) : 0;
}

mode_t umaskActual() {
  const mode_t m = ::umask(0);
  ::umask(m);
  return m;
}

struct Hecho {
  const char* que;
  bool carpeta;
  const char* prefijo;
  const char* sufijo;
  mode_t modo;
  // The mode asked for; the file gets it less the umask.
  mode_t esperado;
};

TEST_F(TemporalTest, EachCallMakesWhatItNamesInsideTheFolder) {
  const Hecho kCasos[] = {
      {"folder", true, "norvane-catalogo-", "", 0, 0700},
      {"folder beside others", true, ".par-", "", 0, 0700},
      {"private file", false, ".casa.tarvo.", "", 0600, 0600},
      {"file beside its place", false, "bbdd.dat.nuevo-", ".tmp", 0666, 0666},
      // No prefix or suffix at all: the random part alone.
      {"bare file", false, "", "", 0600, 0600},
  };
  for (const Hecho& c : kCasos) {
    SCOPED_TRACE(c.que);
    std::error_code error;
    const fs::path p =
        c.carpeta ? creaCarpeta(dir, c.prefijo, error) : creaArchivo(dir, c.prefijo, c.sufijo, error, c.modo);
    ASSERT_FALSE(error) << error.message();
    EXPECT_EQ(p.parent_path(), dir);
    const std::regex forma(std::regex_replace(std::string(c.prefijo), std::regex(R"([.])"), R"(\.)") + "[a-z0-9]{12}" +
                           std::regex_replace(std::string(c.sufijo), std::regex(R"([.])"), R"(\.)"));
    EXPECT_TRUE(std::regex_match(p.filename().string(), forma)) << p;
    EXPECT_TRUE(c.carpeta ? fs::is_directory(p) : fs::is_regular_file(p));
    if (!c.carpeta) {
      EXPECT_EQ(fs::file_size(p), 0u);
    }
    EXPECT_EQ(modoDe(p), c.esperado & ~umaskActual());
  }
}

TEST_F(TemporalTest, NamesAreNeverReused) {
  std::set<fs::path> vistos;
  for (int i = 0; i < 200; ++i) {
    EXPECT_TRUE(vistos.insert(creaArchivo(dir, "a-")).second);
    EXPECT_TRUE(vistos.insert(creaCarpeta(dir, "a-")).second);
  }
  EXPECT_EQ(static_cast<std::size_t>(std::distance(fs::directory_iterator(dir), fs::directory_iterator())), 400u);
}

TEST_F(TemporalTest, AnOpenFileTakesWhatIsWrittenThroughItsDescriptor) {
  std::error_code error;
  int fd = -1;
  const fs::path p = creaArchivo(dir, "abierto-", ".txt", error, 0600, &fd);
  ASSERT_FALSE(error);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::write(fd, "hola", 4), 4);
  ASSERT_EQ(::close(fd), 0);
  std::ifstream in(p, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "hola");
}

struct Fallo {
  const char* que;
  // The folder asked for, below the test's own.
  const char* dentro;
  std::errc razon;
  const char* mensaje;
};

TEST_F(TemporalTest, AFolderThatCannotHoldItMakesNothing) {
  std::ofstream(dir / "archivo") << "x";
  const Fallo kCasos[] = {
      {"missing folder", "falta", std::errc::no_such_file_or_directory, "no existe el archivo o la carpeta"},
      {"a file, not a folder", "archivo", std::errc::not_a_directory, "una parte de la ruta no es una carpeta"},
  };
  for (const Fallo& c : kCasos) {
    SCOPED_TRACE(c.que);
    const fs::path dentro = dir / c.dentro;
    std::error_code error;
    EXPECT_EQ(creaCarpeta(dentro, "x-", error), fs::path());
    EXPECT_EQ(error, std::make_error_condition(c.razon));
    int fd = -7;
    EXPECT_EQ(creaArchivo(dentro, "x-", ".tmp", error, 0600, &fd), fs::path());
    EXPECT_EQ(error, std::make_error_condition(c.razon));
    EXPECT_EQ(fd, -7) << "a descriptor given for nothing made";
    for (bool carpeta : {true, false}) {
      try {
        carpeta ? creaCarpeta(dentro, "x-") : creaArchivo(dentro, "x-");
        ADD_FAILURE() << "made";
      } catch (const core::IoError& e) {
        EXPECT_EQ(std::string(e.what()), std::string("No se puede crear ") + (carpeta ? "una carpeta" : "un archivo") +
                                             " temporal en la carpeta «" + dentro.string() + "»: " + c.mensaje);
      }
    }
  }
  EXPECT_EQ(static_cast<std::size_t>(std::distance(fs::directory_iterator(dir), fs::directory_iterator())), 1u);
}

// A separator would make the name somewhere else than the folder given.
TEST_F(TemporalTest, ANamePartWithASeparatorIsTheCallersFault) {
  std::error_code error;
  EXPECT_THROW(creaCarpeta(dir, "sub/x-", error), core::InternalError);
  EXPECT_THROW(creaArchivo(dir, "x-", "/y", error), core::InternalError);
  EXPECT_TRUE(fs::is_empty(dir));
}

// A run's own temporary folder and file: there while the run holds them, with what it put in, kept
// by another run that cleans their name form meanwhile, and removed with everything in them when
// they go, also when moved to another holder first.
TEST_F(TemporalTest, APropioIsKeptWhileItsRunHoldsItAndGoesWithIt) {
  fs::path carpeta;
  fs::path archivo;
  {
    Propio movida;
    {
      Propio c = Propio::carpeta(dir, "norvane-catalogo-");
      std::ofstream(c.ruta() / "bbdd.dat") << "catálogo";
      movida = std::move(c);
      EXPECT_TRUE(c.ruta().empty());
    }
    const Propio a = Propio::archivo(dir, "norvane-bbdd-", ".dat");
    carpeta = movida.ruta();
    archivo = a.ruta();
    EXPECT_EQ(modoDe(carpeta), 0700u);
    EXPECT_EQ(modoDe(archivo), 0600u & ~umaskActual());
    EXPECT_TRUE(std::regex_match(carpeta.filename().string(), std::regex("norvane-catalogo-[a-z0-9]{12}")));
    EXPECT_TRUE(std::regex_match(archivo.filename().string(), std::regex("norvane-bbdd-[a-z0-9]{12}\\.dat")));
    retiraAbandonados(dir, "norvane-catalogo-", "", core::cerrojo::Clase::Carpeta);
    retiraAbandonados(dir, "norvane-bbdd-", ".dat", core::cerrojo::Clase::Archivo);
    EXPECT_TRUE(fs::exists(carpeta / "bbdd.dat"));
    EXPECT_TRUE(fs::exists(archivo));
  }
  EXPECT_FALSE(fs::exists(carpeta));
  EXPECT_FALSE(fs::exists(archivo));
  EXPECT_TRUE(fs::is_empty(dir));
}

// A run killed while it holds its folder and file leaves them; the next run that makes one of the
// same name form removes them, once and only once the killed run is gone, and nothing of another
// name form or of a live run.
TEST_F(TemporalTest, WhatAKilledRunLeftIsRemovedByTheNextOneOfItsNameForm) {
  modeltest::CorridaHija otra([&] {
    static Propio carpeta = Propio::carpeta(dir, "norvane-complemento-");
    static Propio archivo = Propio::archivo(dir, "norvane-bbdd-", ".dat");
    std::ofstream(carpeta.ruta() / "casa.tarvo") << "copia";
    return carpeta.ruta().string() + "|" + archivo.ruta().string();
  });
  const std::string dicho = otra.dijo();
  ASSERT_NE(dicho.find('|'), std::string::npos) << dicho;
  const fs::path suCarpeta = dicho.substr(0, dicho.find('|'));
  const fs::path suArchivo = dicho.substr(dicho.find('|') + 1);
  // Not of the name form of either: a name core::temporal never gives, or another prefix.
  fs::create_directory(dir / "norvane-complemento-k3x9q2m7z0abc");
  fs::create_directory(dir / "norvane-catalogo-k3x9q2m7z0ab");
  std::ofstream(dir / "norvane-bbdd-k3x9q2m7z0ab.sql") << "x";

  const Propio mia = Propio::carpeta(dir, "norvane-complemento-");
  const Propio miArchivo = Propio::archivo(dir, "norvane-bbdd-", ".dat");
  EXPECT_TRUE(fs::exists(suCarpeta / "casa.tarvo")) << "its run is alive";
  EXPECT_TRUE(fs::exists(suArchivo)) << "its run is alive";
  otra.mata();
  EXPECT_TRUE(fs::exists(suCarpeta / "casa.tarvo"));
  const Propio otraMas = Propio::carpeta(dir, "norvane-complemento-");
  EXPECT_FALSE(fs::exists(suCarpeta));
  EXPECT_TRUE(fs::exists(suArchivo)) << "of another name form";
  const Propio otroArchivo = Propio::archivo(dir, "norvane-bbdd-", ".dat");
  EXPECT_FALSE(fs::exists(suArchivo));
  EXPECT_TRUE(fs::exists(mia.ruta()));
  EXPECT_TRUE(fs::exists(miArchivo.ruta()));
  EXPECT_TRUE(fs::exists(dir / "norvane-complemento-k3x9q2m7z0abc"));
  EXPECT_TRUE(fs::exists(dir / "norvane-catalogo-k3x9q2m7z0ab"));
  EXPECT_TRUE(fs::exists(dir / "norvane-bbdd-k3x9q2m7z0ab.sql"));
}

}  // namespace
