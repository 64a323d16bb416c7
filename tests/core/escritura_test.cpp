// A file written whole or not at all: its contents and mode, and every failure leaving the old file
// and no temporary one behind, with a message naming the file.
#include "core/escritura.hpp"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "core/errors.hpp"

namespace {

namespace fs = std::filesystem;

class EscrituraTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string plantilla = (fs::temp_directory_path() / "nv_escritura_XXXXXX").string();
    ASSERT_NE(::mkdtemp(plantilla.data()), nullptr);
    dir = plantilla;
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  // What the folder holds besides `menos`.
  std::size_t otros(const fs::path& menos) const {
    std::size_t n = 0;
    for (const auto& e : fs::directory_iterator(dir))
      if (e.path() != menos) ++n;
    return n;
  }
  fs::path dir;
};

std::string contenido(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void escribe(const fs::path& p, const std::string& texto) { std::ofstream(p, std::ios::binary) << texto; }

std::string errorDe(const fs::path& ruta, const std::string& datos) {
  try {
    core::escribeArchivoSeguro(ruta, datos);
  } catch (const core::IoError& e) {
    return e.what();
  }
  return "sin error";
}

TEST_F(EscrituraTest, ReplacesTheFileWholeKeepingItsMode) {
  const fs::path f = dir / "a.txt";
  escribe(f, "viejo");
  ASSERT_EQ(::chmod(f.c_str(), 0640), 0);
  const std::string nuevo(100000, 'x');
  core::escribeArchivoSeguro(f, nuevo);
  EXPECT_EQ(contenido(f), nuevo);
  struct stat st {};
  ASSERT_EQ(::stat(f.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(otros(f), 0u);
  // A new file gets what any new file gets under the umask.
  const fs::path g = dir / "b.txt";
  const mode_t mascara = ::umask(022);
  core::escribeArchivoSeguro(g, "");
  ::umask(mascara);
  ASSERT_EQ(::stat(g.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0644u);
  EXPECT_EQ(contenido(g), "");
}

// A disk that fills mid-write (a file size limit stands in for it): the old file stays whole.
TEST_F(EscrituraTest, AWriteCutShortLeavesTheOldFile) {
  const fs::path f = dir / "proyecto.tarvo";
  escribe(f, "viejo");
  const auto anterior = std::signal(SIGXFSZ, SIG_IGN);
  rlimit antes{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &antes), 0);
  rlimit limite = antes;
  limite.rlim_cur = 4096;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limite), 0);
  const std::string error = errorDe(f, std::string(100000, 'x'));
  ::setrlimit(RLIMIT_FSIZE, &antes);
  std::signal(SIGXFSZ, anterior);
  EXPECT_EQ(error.rfind("No se ha podido guardar «" + f.string() + "»: ", 0), 0u) << error;
  EXPECT_EQ(contenido(f), "viejo");
  EXPECT_EQ(otros(f), 0u);
}

// A write killed before its rename leaves its temporary file; the next write of that file removes
// it, and nothing else of a like name.
TEST_F(EscrituraTest, TheNextWriteRemovesWhatAKilledOneLeft) {
  const fs::path f = dir / "proyecto.tarvo";
  escribe(dir / ".proyecto.tarvo.k3x9q2m7z0ab", "cortado");
  escribe(dir / ".proyecto.tarvo.corto", "ajeno");
  escribe(dir / ".otro.tarvo.k3x9q2m7z0ab", "ajeno");
  fs::create_directory(dir / ".proyecto.tarvo.a1b2c3d4e5f6");
  core::escribeArchivoSeguro(f, "nuevo");
  EXPECT_EQ(contenido(f), "nuevo");
  EXPECT_FALSE(fs::exists(dir / ".proyecto.tarvo.k3x9q2m7z0ab"));
  EXPECT_TRUE(fs::exists(dir / ".proyecto.tarvo.corto"));
  EXPECT_TRUE(fs::exists(dir / ".otro.tarvo.k3x9q2m7z0ab"));
  EXPECT_TRUE(fs::is_directory(dir / ".proyecto.tarvo.a1b2c3d4e5f6"));
}

TEST_F(EscrituraTest, FailuresNameTheFileAndTheReasonInSpanish) {
  const fs::path carpeta = dir / "carpeta";
  fs::create_directory(carpeta);
  const struct {
    fs::path ruta;
    const char* motivo;
  } casos[] = {
      {dir / "no" / "a.txt", "no existe el archivo o la carpeta"},
      {carpeta, "es una carpeta"},
  };
  for (const auto& c : casos) {
    EXPECT_EQ(errorDe(c.ruta, "x"), "No se ha podido guardar «" + c.ruta.string() + "»: " + c.motivo);
  }
  EXPECT_TRUE(fs::is_directory(carpeta));
  EXPECT_TRUE(fs::is_empty(carpeta));
  EXPECT_EQ(otros(carpeta), 0u);
}

}  // namespace
