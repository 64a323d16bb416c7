// A file written whole or not at all: its contents and mode, and every failure leaving the old file
// and no temporary one behind, with a message naming the file.
#include "core/escritura.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/errors.hpp"
#include "core/temporal.hpp"
#include "support/cerrojo_esperado.hpp"
#include "support/corrida_hija.hpp"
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

// Readers of a file and other writes of it remove what a killed write left, but never the file of a
// write still going on, whether it is being written, finished or about to be put in: each write puts
// in its own contents, and a write put in leaves nothing held behind.
TEST_F(EscrituraTest, AWriteStillGoingOnIsNeverTakenForAKilledOnesLeftover) {
  const fs::path f = dir / "proyecto.tarvo";
  const fs::path cortado = dir / ".proyecto.tarvo.k3x9q2m7z0ab";
  escribe(f, "viejo");
  escribe(cortado, "cortado");
  core::EscrituraPreparada primera(f);
  EXPECT_FALSE(fs::exists(cortado)) << "a write begins by removing what a killed one left";
  primera.escribe("primera ");
  // A program opening the file.
  core::retiraRestosDeEscritura(f);
  EXPECT_EQ(otros(f), 1u);
  {
    core::EscrituraPreparada segunda(f, "segunda");
    EXPECT_EQ(otros(f), 2u);
    primera.escribe("entera");
    primera.termina();
    core::retiraRestosDeEscritura(f);
    EXPECT_EQ(otros(f), 2u);
    segunda.coloca();
  }
  EXPECT_EQ(contenido(f), "segunda");
  core::retiraRestosDeEscritura(f);
  primera.coloca();
  EXPECT_EQ(contenido(f), "primera entera");
  EXPECT_EQ(otros(f), 0u);
  core::escribeArchivoSeguro(f, "tercera");
  EXPECT_EQ(contenido(f), "tercera");
}

// Another program's write of the file is kept while that program lives, however long it takes, and
// removed by the next opening of the file once the program is killed.
TEST_F(EscrituraTest, AnotherRunsWriteIsKeptWhileItLivesAndRemovedOnceItIsKilled) {
  const fs::path f = dir / "casa.tarvo";
  escribe(f, "viejo");
  modeltest::CorridaHija otra([&] {
    static std::optional<core::EscrituraPreparada> sinTerminar;
    sinTerminar.emplace(f).escribe("a medias");
    return std::string("escribiendo");
  });
  ASSERT_EQ(otra.dijo(), "escribiendo");
  EXPECT_EQ(otros(f), 1u);
  core::retiraRestosDeEscritura(f);
  core::escribeArchivoSeguro(f, "nuevo");
  EXPECT_EQ(otros(f), 1u) << "the other run's write is gone while it lives";
  otra.mata();
  EXPECT_EQ(otros(f), 1u);
  core::retiraRestosDeEscritura(f);
  EXPECT_EQ(otros(f), 0u);
  EXPECT_EQ(contenido(f), "nuevo");
}

// Writes made one after the other while another thread keeps cleaning beside the file, as programs
// opening it do: none of the writes loses its temporary file, at any step.
TEST_F(EscrituraTest, ACleanerRunningAllAlongNeverTakesAWritesFile) {
  const fs::path f = dir / "x.tarvo";
  std::atomic<bool> hecho = false;
  std::thread limpiador([&] {
    while (!hecho) core::retiraRestosDeEscritura(f);
  });
  std::vector<std::string> errores;
  for (int i = 0; i < 100; ++i) {
    try {
      core::EscrituraPreparada e(f);
      e.escribe("escritura ");
      e.escribe(std::to_string(i));
      e.coloca();
    } catch (const core::IoError& e) {
      errores.emplace_back(e.what());
    }
  }
  hecho = true;
  limpiador.join();
  EXPECT_EQ(errores, std::vector<std::string>{});
  EXPECT_EQ(contenido(f), "escritura 99");
  EXPECT_EQ(otros(f), 0u);
}

// Two saves of several files of one folder at once (a project and its justifications): the second
// waits until the first has put in all of its files, so the folder ends with one save's files, never
// one of each. A folder that cannot be locked is saved into unlocked.
TEST_F(EscrituraTest, ASaveOfSeveralFilesWaitsForAnotherInTheSameFolder) {
  const fs::path proyecto = dir / "casa.tarvo";
  const fs::path textos = dir / "casa-justificaciones.txt";
  std::future<void> segunda;
  {
    const core::GuardadoExclusivo primera(proyecto);
    ASSERT_TRUE(primera.tomado());
    core::escribeArchivoSeguro(proyecto, "primera");
    segunda = std::async(std::launch::async, [&] {
      const core::GuardadoExclusivo guardado(proyecto);
      core::escribeArchivoSeguro(proyecto, "segunda");
      core::escribeArchivoSeguro(textos, "segunda");
    });
    const bool espero = modeltest::esperaAQueEspere(
        dir, [&] { return segunda.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
    EXPECT_TRUE(espero) << "the second save went on while the first held the folder";
    core::escribeArchivoSeguro(textos, "primera");
  }
  segunda.get();
  EXPECT_EQ(contenido(proyecto), "segunda");
  EXPECT_EQ(contenido(textos), "segunda");
  EXPECT_FALSE(core::GuardadoExclusivo(dir / "falta" / "casa.tarvo").tomado());
}

// A save into a temporary folder of the run's own (core::temporal::Propio) never waits: no other run
// saves there, and the run's own hold of the folder would keep it waiting for ever.
TEST_F(EscrituraTest, ASaveIntoTheRunsOwnFolderDoesNotWaitForItself) {
  std::optional<core::temporal::Propio> propia = core::temporal::Propio::carpeta(dir, "norvane-guardado-");
  const fs::path carpeta = propia->ruta();
  auto guardado = std::async(std::launch::async, [&] { return core::GuardadoExclusivo(carpeta / "x.tarvo").tomado(); });
  const bool espero = modeltest::esperaAQueEspere(
      carpeta, [&] { return guardado.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
  EXPECT_FALSE(espero) << "the save waited for its own run";
  // Lets a save that waited go on.
  propia.reset();
  EXPECT_TRUE(guardado.get());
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
  // Write-protected: the rename would replace it all the same; the administrator is refused too.
  const fs::path protegido = dir / "protegido.pdf";
  escribe(protegido, "viejo");
  ASSERT_EQ(::chmod(protegido.c_str(), 0444), 0);
  const struct {
    fs::path ruta;
    const char* motivo;
  } casos[] = {
      {dir / "no" / "a.txt", "no existe el archivo o la carpeta"},
      {carpeta, "es una carpeta"},
      {protegido, "no hay permiso"},
  };
  for (const auto& c : casos) {
    EXPECT_EQ(errorDe(c.ruta, "x"), "No se ha podido guardar «" + c.ruta.string() + "»: " + c.motivo);
  }
  EXPECT_EQ(contenido(protegido), "viejo");
  struct stat st {};
  ASSERT_EQ(::stat(protegido.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0444u);
  // A name that is not UTF-8 is shown with its bad bytes spelt out.
  EXPECT_EQ(errorDe(dir / "no\xE9" / "a.txt", "x"),
            "No se ha podido guardar «" + dir.string() + "/no\\xE9/a.txt»: no existe el archivo o la carpeta");
  EXPECT_TRUE(fs::is_directory(carpeta));
  EXPECT_TRUE(fs::is_empty(carpeta));
  EXPECT_EQ(otros(carpeta), 1u) << "a temporary file left";  // the write-protected file alone
}

}  // namespace
