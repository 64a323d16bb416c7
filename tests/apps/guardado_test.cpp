// The programs among other runs: a save that waits for another save of the same folder, temporary
// files that a killed run leaves and the next run removes, and a file size limit that makes a save
// fail with its own message instead of ending the program.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "core/escritura.hpp"
#include "core/temporal.hpp"
#include "support/carpeta_temporal.hpp"
#include "support/orden.hpp"
#include "support/cerrojo_esperado.hpp"

extern char** environ;

namespace {

namespace fs = std::filesystem;

const fs::path kMuestra = fs::path(NV_DATA_DIR) / "muestra.tarvo";

std::string leer(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A program started with its outputs in `salida`, TMPDIR set to `temporal` and HOME to "home" beside
// it.
class Programa {
 public:
  Programa(const std::vector<std::string>& argumentos, const fs::path& salida, const fs::path& temporal) {
    const fs::path home = temporal.parent_path() / "home";
    fs::create_directories(home);
    std::vector<std::string> entorno;
    for (char** e = environ; *e; ++e) {
      const std::string v = *e;
      if (!v.starts_with("TMPDIR=") && !v.starts_with("HOME=")) entorno.push_back(v);
    }
    entorno.push_back("TMPDIR=" + temporal.string());
    entorno.push_back("HOME=" + home.string());
    std::vector<char*> args;
    for (const std::string& a : argumentos) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    std::vector<char*> env;
    for (std::string& v : entorno) env.push_back(v.data());
    env.push_back(nullptr);
    posix_spawn_file_actions_t acciones;
    posix_spawn_file_actions_init(&acciones);
    posix_spawn_file_actions_addopen(&acciones, 1, salida.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&acciones, 1, 2);
    if (posix_spawn(&pid_, args[0], &acciones, nullptr, args.data(), env.data()) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&acciones);
  }
  ~Programa() {
    if (pid_ > 0 && !estado_) {
      ::kill(pid_, SIGKILL);
      espera();
    }
  }
  Programa(const Programa&) = delete;
  Programa& operator=(const Programa&) = delete;

  bool empezado() const { return pid_ > 0; }
  // Whether it has ended, without waiting for it.
  bool acabado() {
    if (estado_) return true;
    int e = 0;
    if (::waitpid(pid_, &e, WNOHANG) != pid_) return false;
    estado_ = e;
    return true;
  }
  // Its exit code once it ends; -1 when a signal ended it.
  int espera() {
    if (!estado_) {
      int e = 0;
      ::waitpid(pid_, &e, 0);
      estado_ = e;
    }
    return WIFEXITED(*estado_) ? WEXITSTATUS(*estado_) : -1;
  }
  void mata() {
    ::kill(pid_, SIGKILL);
    espera();
  }

 private:
  pid_t pid_ = -1;
  std::optional<int> estado_;
};

std::set<std::string> nombresEn(const fs::path& carpeta) {
  std::set<std::string> r;
  for (const auto& e : fs::directory_iterator(carpeta)) r.insert(e.path().filename().string());
  return r;
}

// A save of the main program writes the project and, beside it, its sets' justifications. Started
// while another save holds the folder, it waits for it, however long: the other save's two files
// are put in meanwhile, and then both are replaced by this one's, the same as a save alone gives.
TEST(Guardado, TheMainProgramsSaveWaitsForAnotherOfTheSameFolder) {
  const modeltest::CarpetaTemporal c;
  const fs::path temporal = c.ruta() / "tmp";
  fs::create_directory(temporal);
  const fs::path proyecto = c.ruta() / "x.tarvo";
  const fs::path textos = c.ruta() / "x-justificaciones.txt";
  // What a save alone gives, into the same file: a saved project names its sets' files in its own
  // sets' folder, after its own name.
  std::string solo, textosSolo;
  {
    Programa sola({NV_NORVANE, "--guardar", proyecto.string(), kMuestra.string()}, c.ruta() / "sola.out", temporal);
    ASSERT_EQ(sola.espera(), 0) << leer(c.ruta() / "sola.out");
    solo = leer(proyecto);
    textosSolo = leer(textos);
  }
  Programa norvane({NV_NORVANE, "--guardar", proyecto.string(), kMuestra.string()}, c.ruta() / "x.out", temporal);
  ASSERT_TRUE(norvane.empezado());
  {
    const core::GuardadoExclusivo otra(proyecto);
    ASSERT_TRUE(otra.tomado());
    core::escribeArchivoSeguro(proyecto, "la otra");
    const bool espero = modeltest::esperaAQueEspere(c.ruta(), [&] { return norvane.acabado(); });
    EXPECT_TRUE(espero) << "saved while another save held the folder:\n" << leer(c.ruta() / "x.out");
    EXPECT_TRUE(leer(proyecto) == "la otra") << "the project was replaced while another save held the folder";
    core::escribeArchivoSeguro(textos, "la otra");
    // The other save's project last, a project as a save leaves it, naming its sets' files: this
    // save may write over those, and over no file a project of that name does not name.
    core::escribeArchivoSeguro(proyecto, solo);
  }
  ASSERT_EQ(norvane.espera(), 0) << leer(c.ruta() / "x.out");
  // Whole files, too long to print.
  EXPECT_TRUE(leer(proyecto) == solo) << "the project is not the one a save alone gives";
  EXPECT_TRUE(leer(textos) == textosSolo) << "the justifications are not those a save alone gives";
  EXPECT_FALSE(leer(textos).empty());
}

// What runs killed before their end leave in the temporary folder (the add-on's working copy, the
// scratch catalogue and library databases) the next runs remove, except another run's still alive;
// a run that ends leaves nothing of its own.
TEST(Guardado, WhatAKilledRunLeavesInTheTemporaryFolderTheNextRunsRemove) {
  const modeltest::CarpetaTemporal c;
  const fs::path temporal = c.ruta() / "tmp";
  fs::create_directory(temporal);
  // Killed while it runs, once its working copy is there.
  {
    Programa complemento({NV_NORVANE, "--complemento", kMuestra.string()}, c.ruta() / "matado.out", temporal);
    ASSERT_TRUE(complemento.empezado());
    bool visto = false;
    while (!visto && !complemento.acabado()) {
      for (const std::string& n : nombresEn(temporal))
        visto = visto || (n.starts_with("norvane-complemento-") && fs::exists(temporal / n / "muestra.tarvo"));
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_TRUE(visto) << "the run ended before its working copy was seen:\n" << leer(c.ruta() / "matado.out");
    complemento.mata();
  }
  // As the other runs killed mid-way leave theirs.
  fs::create_directory(temporal / "norvane-catalogo-k3x9q2m7z0ab");
  std::ofstream(temporal / "norvane-catalogo-k3x9q2m7z0ab" / "bbdd.dat") << "catálogo";
  std::ofstream(temporal / "norvane-bbdd-k3x9q2m7z0ab.dat") << "biblioteca";
  const std::set<std::string> dejados = nombresEn(temporal);
  ASSERT_EQ(dejados.size(), 3u);
  // A run that is still going on, with the same name forms.
  const auto vivo = core::temporal::Propio::carpeta(temporal, "norvane-catalogo-");
  const auto vivoArchivo = core::temporal::Propio::archivo(temporal, "norvane-bbdd-", ".dat");
  const auto vivaCopia = core::temporal::Propio::carpeta(temporal, "norvane-complemento-");
  EXPECT_EQ(nombresEn(temporal).size(), 3u) << "making ours removed the leftovers, as the programs will";
  // The first two are left again: the programs are what is tested.
  fs::create_directory(temporal / "norvane-catalogo-k3x9q2m7z0ab");
  std::ofstream(temporal / "norvane-bbdd-k3x9q2m7z0ab.dat") << "biblioteca";
  Programa guarda({NV_NORVANE, "--guardar", (c.ruta() / "x.tarvo").string(), kMuestra.string()},
                  c.ruta() / "guarda.out", temporal);
  ASSERT_EQ(guarda.espera(), 0) << leer(c.ruta() / "guarda.out");
  fs::create_directory(temporal / "norvane-complemento-k3x9q2m7z0ab");
  Programa complemento({NV_NORVANE, "--complemento", kMuestra.string()}, c.ruta() / "complemento.out", temporal);
  ASSERT_EQ(complemento.espera(), 0) << leer(c.ruta() / "complemento.out");
  EXPECT_EQ(nombresEn(temporal),
            (std::set<std::string>{vivo.ruta().filename().string(), vivoArchivo.ruta().filename().string(),
                                   vivaCopia.ruta().filename().string()}));
}

using modeltest::corre;

std::string entreComillas(const std::string& s) { return "'" + s + "'"; }

// The program and arguments of `orden` run in `carpeta` (its HOME too) with TMPDIR at `temporal`,
// under a limit of `limite` blocks of 1024 bytes on the size of the files it writes.
std::string conLimite(int limite, const fs::path& carpeta, const fs::path& temporal,
                      const std::vector<std::string>& orden) {
  std::string texto = "cd " + entreComillas(carpeta.string()) + " && TMPDIR=" + entreComillas(temporal.string()) +
                      " HOME=" + entreComillas(carpeta.string()) + " bash -c 'ulimit -f " + std::to_string(limite) +
                      " && exec \"$@\"' norvane";
  for (const std::string& a : orden) texto += " " + entreComillas(a);
  return texto;
}

// Under a file size limit a save that passes it fails with the program's own message, naming the file
// and the reason, and a non-zero exit; the file stays as it was. The shell never says "File size
// limit exceeded" (exit 153): the system's signal for it would end the program without a word.
TEST(Guardado, UnderAFileSizeLimitTheProgramsSayWhichFileTheyCouldNotSave) {
  // Not ignored here, as the programs' own start-up must do it.
  const auto antes = std::signal(SIGXFSZ, SIG_DFL);
  const modeltest::CarpetaTemporal c;
  const fs::path temporal = c.ruta() / "tmp";
  fs::create_directory(temporal);
  const struct {
    const char* nombre;
    std::vector<std::string> orden;
    fs::path salida;
    // In blocks of 1024 bytes: below the file saved, above anything the program writes before it.
    int limite;
  } casos[] = {
      {"main program's save",
       {NV_NORVANE, "--guardar", (c.ruta() / "x.tarvo").string(), kMuestra.string()},
       c.ruta() / "x.tarvo",
       4},
      {"project from a description",
       {NV_DESDE_JSON, (fs::path(NV_DATA_DIR) / "descripcion.json").string(),
        (fs::path(NV_DATA_DIR) / "gran-terciario-en-blanco.tarvo").string(), (c.ruta() / "obra.tarvo").string()},
       c.ruta() / "obra.tarvo",
       4},
      {"schedule data",
       {NV_ESCRIBIR_CALENDARIOS, (c.ruta() / "calendarios.dump").string()},
       c.ruta() / "calendarios.dump",
       1},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    std::ofstream(caso.salida) << "anterior";
    const auto [salida, codigo] = corre(conLimite(caso.limite, c.ruta(), temporal, caso.orden));
    EXPECT_EQ(codigo, 1) << salida;
    EXPECT_NE(salida.find("No se ha podido guardar «" + caso.salida.string() +
                          "»: el archivo supera el tamaño que admite el disco"),
              std::string::npos)
        << salida;
    EXPECT_EQ(leer(caso.salida), "anterior");
  }
  std::signal(SIGXFSZ, antes);
}

// Under a file size limit the add-on's start-up cannot make its working copies, of the project or of
// a renovated building it takes along: the program names the copy it could not write and the reason,
// as a save does, never the project as one it cannot read, and leaves nothing in the temporary folder.
TEST(Guardado, UnderAFileSizeLimitTheAddOnNamesTheWorkingCopyItCouldNotWrite) {
  const auto antes = std::signal(SIGXFSZ, SIG_DFL);
  const modeltest::CarpetaTemporal c;
  const fs::path temporal = c.ruta() / "tmp";
  fs::create_directory(temporal);
  // The sample beside a renovated building twice its size: a limit between the two lets the
  // project's copy through and stops the building's.
  const fs::path obra = c.ruta() / "obra";
  fs::create_directory(obra);
  fs::copy_file(kMuestra, obra / "muestra.tarvo");
  const std::string rehabilitada = leer(fs::path(NV_DATA_DIR) / "muestra-rehabilitada.tarvo");
  std::ofstream(obra / "muestra-rehabilitada.tarvo", std::ios::binary)
      << rehabilitada << std::string(2 * fs::file_size(kMuestra), ' ');
  const struct {
    const char* nombre;
    std::vector<std::string> orden;
    int limite;
    std::string copia;  // the file in the session's folder
  } casos[] = {
      {"the main program's add-on", {NV_NORVANE, "--complemento", kMuestra.string()}, 20, "muestra.tarvo"},
      {"the report program", {NV_INFORME, kMuestra.string(), (c.ruta() / "i.pdf").string()}, 20, "muestra.tarvo"},
      {"a renovated building taken along",
       {NV_NORVANE, "--complemento", (obra / "muestra.tarvo").string()},
       60,
       "muestra-rehabilitada.tarvo"},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    const auto [salida, codigo] = corre(conLimite(caso.limite, c.ruta(), temporal, caso.orden));
    EXPECT_EQ(codigo, 1) << salida;
    const std::string copia = "No se ha podido guardar «" + (temporal / "norvane-complemento-").string();
    const std::size_t donde = salida.find(copia);
    ASSERT_NE(donde, std::string::npos) << salida;
    EXPECT_EQ(salida.find("/" + caso.copia + "»: el archivo supera el tamaño que admite el disco\n", donde),
              salida.find('/', donde + copia.size()))
        << salida;
    EXPECT_EQ(salida.find("No se puede leer"), std::string::npos) << salida;
    EXPECT_EQ(nombresEn(temporal), std::set<std::string>{}) << salida;
  }
  EXPECT_FALSE(fs::exists(c.ruta() / "i.pdf"));
  std::signal(SIGXFSZ, antes);
}

}  // namespace
