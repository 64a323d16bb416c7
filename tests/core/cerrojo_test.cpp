// Holds between runs: a maker's hold on what it has just made, lost to a cleaner that came first,
// and the cleaner that removes only what no run holds, of this user and of the kind it looks for.
#include "core/cerrojo.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "support/carpeta_temporal.hpp"

namespace {

namespace fs = std::filesystem;
using core::cerrojo::Clase;

void escribe(const fs::path& p, const std::string& texto) { std::ofstream(p, std::ios::binary) << texto; }

struct Abierto {
  int fd;
  explicit Abierto(const fs::path& p, int como = O_RDONLY) : fd(::open(p.c_str(), como | O_CLOEXEC)) {}
  ~Abierto() {
    if (fd >= 0) ::close(fd);
  }
};

// The maker's side of the race with a cleaner: a cleaner that locked the new file before its maker
// did removes it, so the maker must give it up, both while the cleaner holds it and once it is gone
// (even when a file of the same name is there again); a file no one contests is the maker's, and
// no cleaner takes it until the maker lets go.
TEST(Sujeta, AFileACleanerTookFirstIsGivenUp) {
  const modeltest::CarpetaTemporal c;
  const fs::path f = c.ruta() / ".casa.tarvo.k3x9q2m7z0ab";
  escribe(f, "");
  const Abierto hacedor(f, O_WRONLY);
  {
    const Abierto limpiador(f);
    ASSERT_EQ(::flock(limpiador.fd, LOCK_EX | LOCK_NB), 0);
    EXPECT_FALSE(core::cerrojo::sujeta(hacedor.fd, f)) << "held by the cleaner";
    ASSERT_EQ(::unlink(f.c_str()), 0);
  }
  EXPECT_FALSE(core::cerrojo::sujeta(hacedor.fd, f)) << "removed by the cleaner";
  escribe(f, "otro");
  EXPECT_FALSE(core::cerrojo::sujeta(hacedor.fd, f)) << "another file of that name";

  const fs::path g = c.ruta() / ".casa.tarvo.a1b2c3d4e5f6";
  escribe(g, "");
  {
    const Abierto suyo(g, O_WRONLY);
    EXPECT_TRUE(core::cerrojo::sujeta(suyo.fd, g));
    EXPECT_FALSE(core::cerrojo::retiraSiAbandonado(g, Clase::Archivo));
    EXPECT_TRUE(fs::exists(g));
  }
  EXPECT_TRUE(core::cerrojo::retiraSiAbandonado(g, Clase::Archivo));
  EXPECT_FALSE(fs::exists(g));
}

struct Resto {
  const char* que;
  std::function<void(const fs::path& ruta, const fs::path& fuera)> haz;
  Clase clase;
  bool retirado;
};

// What goes and what stays of the things a cleaner is asked about; a link never leads it elsewhere.
TEST(RetiraSiAbandonado, RemovesOnlyAnUnheldFileOrFolderOfThisUserOfTheKindAskedFor) {
  const modeltest::CarpetaTemporal c;
  // Held by another open description, as another run's would be; closed at the end of the test.
  std::vector<std::unique_ptr<Abierto>> sujetos;
  const Resto kCasos[] = {
      {"an unheld file", [](const fs::path& r, const fs::path&) { escribe(r, "x"); }, Clase::Archivo, true},
      {"an unheld folder with files and folders in it",
       [](const fs::path& r, const fs::path&) {
         fs::create_directories(r / "sub");
         escribe(r / "sub" / "bbdd.dat", "x");
       },
       Clase::Carpeta, true},
      {"a held file",
       [&](const fs::path& r, const fs::path&) {
         escribe(r, "x");
         sujetos.push_back(std::make_unique<Abierto>(r));
         ASSERT_EQ(::flock(sujetos.back()->fd, LOCK_EX | LOCK_NB), 0);
       },
       Clase::Archivo, false},
      {"a held folder",
       [&](const fs::path& r, const fs::path&) {
         fs::create_directory(r);
         sujetos.push_back(std::make_unique<Abierto>(r, O_RDONLY | O_DIRECTORY));
         ASSERT_EQ(::flock(sujetos.back()->fd, LOCK_EX | LOCK_NB), 0);
       },
       Clase::Carpeta, false},
      {"a folder, asked for a file", [](const fs::path& r, const fs::path&) { fs::create_directory(r); },
       Clase::Archivo, false},
      {"a file, asked for a folder", [](const fs::path& r, const fs::path&) { escribe(r, "x"); }, Clase::Carpeta,
       false},
      {"a link to a file", [](const fs::path& r, const fs::path& fuera) { fs::create_symlink(fuera / "a", r); },
       Clase::Archivo, false},
      {"a link to a folder",
       [](const fs::path& r, const fs::path& fuera) { fs::create_directory_symlink(fuera / "d", r); }, Clase::Carpeta,
       false},
      // Opened for its lock, it would wait for a writer for ever.
      {"a pipe", [](const fs::path& r, const fs::path&) { ASSERT_EQ(::mkfifo(r.c_str(), 0600), 0); }, Clase::Archivo,
       false},
      {"nothing", [](const fs::path&, const fs::path&) {}, Clase::Archivo, false},
  };
  const fs::path fuera = c.ruta() / "fuera";
  fs::create_directories(fuera / "d");
  escribe(fuera / "a", "ajeno");
  escribe(fuera / "d" / "b", "ajeno");
  int i = 0;
  for (const Resto& r : kCasos) {
    SCOPED_TRACE(r.que);
    const fs::path ruta = c.ruta() / ("resto-" + std::to_string(i++));
    r.haz(ruta, fuera);
    EXPECT_EQ(core::cerrojo::retiraSiAbandonado(ruta, r.clase), r.retirado);
    EXPECT_EQ(fs::exists(fs::symlink_status(ruta)), !r.retirado && std::string(r.que) != "nothing");
  }
  EXPECT_TRUE(fs::exists(fuera / "a"));
  EXPECT_TRUE(fs::exists(fuera / "d" / "b"));
}

// Another user's leftover stays, though this user could remove it (the folder is this user's).
TEST(RetiraSiAbandonado, LeavesAnotherUsersFile) {
  if (::geteuid() != 0) GTEST_SKIP() << "only a superuser can give a file to another user";
  const modeltest::CarpetaTemporal c;
  const fs::path ajeno = c.ruta() / "norvane-bbdd-k3x9q2m7z0ab.dat";
  escribe(ajeno, "x");
  ASSERT_EQ(::chown(ajeno.c_str(), 65534, 65534), 0);
  EXPECT_FALSE(core::cerrojo::retiraSiAbandonado(ajeno, Clase::Archivo));
  EXPECT_TRUE(fs::exists(ajeno));
}

}  // namespace
