// A file written whole or not at all: its contents and mode, and every failure leaving the old file
// and no temporary one behind, with a message naming the file.
#include "core/escritura.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/errors.hpp"
#include "support/disco_lleno.hpp"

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

// A disk that fills mid-write (a file size limit stands in for it): the old file stays whole, and
// the reason is given in the user's words.
TEST_F(EscrituraTest, AWriteCutShortLeavesTheOldFile) {
  const fs::path f = dir / "proyecto.tarvo";
  escribe(f, "viejo");
  std::string error;
  {
    const modeltest::DiscoLleno lleno(4096);
    error = errorDe(f, std::string(100000, 'x'));
  }
  EXPECT_EQ(error, "No se ha podido guardar «" + f.string() + "»: el archivo supera el tamaño que admite el disco");
  EXPECT_EQ(contenido(f), "viejo");
  EXPECT_EQ(otros(f), 0u);
}

// A prepared write leaves the file as it was until it is put in: written piece by piece, it is
// the pieces in order once put in; one that is never put in leaves nothing.
TEST_F(EscrituraTest, APreparedWriteChangesNothingUntilItIsPutIn) {
  const fs::path f = dir / "a.gbxml";
  escribe(f, "viejo");
  {
    core::EscrituraPreparada e(f);
    e.escribe("uno ");
    e.escribe("");
    e.escribe("dos");
    e.termina();
    EXPECT_EQ(contenido(f), "viejo");
    EXPECT_EQ(otros(f), 1u);
    e.coloca();
    EXPECT_EQ(e.ruta(), f);
  }
  EXPECT_EQ(contenido(f), "uno dos");
  EXPECT_EQ(otros(f), 0u);
  {
    const core::EscrituraPreparada nunca(f, "nunca puesto");
    EXPECT_EQ(otros(f), 1u);
  }
  EXPECT_EQ(contenido(f), "uno dos");
  EXPECT_EQ(otros(f), 0u);
}

// Several files put in all together or not at all: the disk fills while the second is written, so
// neither is put in, both old files stay whole and no temporary file is left.
TEST_F(EscrituraTest, FilesPreparedTogetherAreNoneOfThemPutInWhenOneFails) {
  const fs::path a = dir / "casa.gbxml";
  const fs::path b = dir / "casa.xml";
  escribe(a, "viejo a");
  escribe(b, "viejo b");
  const auto ponerAmbos = [&](const std::string& segundo) {
    std::vector<core::EscrituraPreparada> preparadas;
    preparadas.emplace_back(a, "nuevo a");
    core::EscrituraPreparada& otra = preparadas.emplace_back(b);
    otra.escribe(segundo.substr(0, 10));
    otra.escribe(segundo.substr(10));
    for (core::EscrituraPreparada& p : preparadas) p.coloca();
  };
  std::string error = "sin error";
  {
    const modeltest::DiscoLleno lleno(4096);
    try {
      ponerAmbos(std::string(100000, 'b'));
    } catch (const core::IoError& e) {
      error = e.what();
    }
  }
  EXPECT_EQ(error.rfind("No se ha podido guardar «" + b.string() + "»: ", 0), 0u) << error;
  EXPECT_EQ(contenido(a), "viejo a");
  EXPECT_EQ(contenido(b), "viejo b");
  EXPECT_EQ(otros(a), 1u);
  ponerAmbos("nuevo b, en dos trozos");
  EXPECT_EQ(contenido(a), "nuevo a");
  EXPECT_EQ(contenido(b), "nuevo b, en dos trozos");
  EXPECT_EQ(otros(a), 1u);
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

// The names a write's temporary file takes, of one file or of any.
TEST(EsTemporalDeEscritura, IsADotTheNameADotAndTwelveLettersOrDigits) {
  const struct {
    const char* nombre;
    const char* de;
    bool es;
  } casos[] = {
      {".foto.png.k3x9q2m7z0ab", "foto.png", true},
      {".foto.png.k3x9q2m7z0ab", "", true},
      {".otra.png.k3x9q2m7z0ab", "foto.png", false},
      {".foto.png.K3X9Q2M7Z0AB", "", false},
      {".foto.png.k3x9q2m7z0a", "", false},
      {".foto.png.k3x9q2m7z0abc", "foto.png", false},
      {"foto.png.k3x9q2m7z0ab", "", false},
      {".foto.png-k3x9q2m7z0ab", "", false},
      {"..k3x9q2m7z0ab", "", false},
  };
  for (const auto& c : casos) EXPECT_EQ(core::esTemporalDeEscritura(c.nombre, c.de), c.es) << c.nombre << " / " << c.de;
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
  // A name that is not UTF-8 is shown with its bad bytes spelt out.
  EXPECT_EQ(errorDe(dir / "no\xE9" / "a.txt", "x"),
            "No se ha podido guardar «" + dir.string() + "/no\\xE9/a.txt»: no existe el archivo o la carpeta");
  EXPECT_TRUE(fs::is_directory(carpeta));
  EXPECT_TRUE(fs::is_empty(carpeta));
  EXPECT_EQ(otros(carpeta), 0u);
}

}  // namespace
