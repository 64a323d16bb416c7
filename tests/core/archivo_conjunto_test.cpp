// Where a project finds a whole-building set's file: beside it first, never in another project's
// sets' folder.
#include "core/archivo_conjunto.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/temporal.hpp"

namespace {

namespace fs = std::filesystem;

class ArchivoConjuntoTest : public ::testing::Test {
 protected:
  ArchivoConjuntoTest() : raiz_(core::temporal::creaCarpeta(fs::temp_directory_path(), "nv_archivo_conjunto_")) {}
  ~ArchivoConjuntoTest() override {
    std::error_code ec;
    fs::remove_all(raiz_, ec);
  }
  std::string archivo(const std::string& relativa) {
    const fs::path p = raiz_ / relativa;
    fs::create_directories(p.parent_path());
    std::ofstream(p) << relativa;
    return p.string();
  }
  std::string ruta(const std::string& relativa) const { return (raiz_ / relativa).string(); }

 private:
  fs::path raiz_;
};

// Each row: the files there are, the project, the path its group stores, and the file it reads.
TEST_F(ArchivoConjuntoTest, BesideTheProjectFirstAndNeverAnotherProjectsFile) {
  struct Caso {
    const char* caso;
    std::vector<std::string> archivos;
    std::string proyecto;
    std::string guardada;
    std::string leida;  // empty: none
  };
  const std::vector<Caso> casos = {
      {"in its own sets' folder", {"D/casa.tarvo", "D/casa/X.tarvo"}, "D/casa.tarvo", "C:\\Obras\\casa\\X.tarvo",
       "D/casa/X.tarvo"},
      // A copy beside the original: its own copy, not the file at the path it was saved with.
      {"a copied project reads its copy",
       {"D/casa.tarvo", "D/casa/X.tarvo", "E/casa.tarvo", "E/casa/X.tarvo"},
       "E/casa.tarvo",
       "D/casa/X.tarvo",
       "E/casa/X.tarvo"},
      // Copied without its folder: the original's file is another project's.
      {"never another project's folder", {"D/casa.tarvo", "D/casa/X.tarvo", "E/casa.tarvo"}, "E/casa.tarvo",
       "D/casa/X.tarvo", ""},
      {"renamed with its folder", {"E/obra.tarvo", "E/obra/X.tarvo"}, "E/obra.tarvo", "D/casa/X.tarvo",
       "E/obra/X.tarvo"},
      // A file the user keeps elsewhere, in no project's folder, is read where it is.
      {"a file of no project", {"E/casa.tarvo", "otros/X.tarvo"}, "E/casa.tarvo", "otros/X.tarvo", "otros/X.tarvo"},
      // Where it says, in the project's folder: that one, not another of its name.
      {"its own file where it says", {"E/casa.tarvo", "E/viejo/X.tarvo", "E/X.tarvo"}, "E/casa.tarvo",
       "E/viejo/X.tarvo", "E/viejo/X.tarvo"},
      {"beside it by its name", {"E/casa.tarvo", "E/X.tarvo"}, "E/casa.tarvo", "C:\\X.tarvo", "E/X.tarvo"},
      {"nowhere", {"E/casa.tarvo"}, "E/casa.tarvo", "C:\\Obras\\X.tarvo", ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.caso);
    for (const std::string& a : c.archivos) archivo(std::string(c.caso) + "/" + a);
    const auto en = [&](const std::string& r) { return ruta(std::string(c.caso) + "/" + r); };
    const bool absoluta = c.guardada.find(':') == std::string::npos;
    const core::BusquedaArchivoConjunto b =
        core::buscaArchivoDelConjunto(en(c.proyecto), absoluta ? en(c.guardada) : c.guardada);
    if (c.leida.empty()) {
      EXPECT_FALSE(b.encontrado) << *b.encontrado;
    } else {
      ASSERT_TRUE(b.encontrado);
      EXPECT_EQ(*b.encontrado, en(c.leida));
    }
    EXPECT_FALSE(b.probadas.empty());
  }
}

}  // namespace
