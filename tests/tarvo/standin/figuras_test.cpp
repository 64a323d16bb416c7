// The stand-in's display of figures: the PNG written into the documents folder under its title.
#include "tarvo/standin/figuras.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "core/errors.hpp"
#include "support/disco_lleno.hpp"

namespace tarvo::standin {
namespace {

// HOME points into a folder of the test's own for its duration.
class FigurasTest : public testing::Test {
 protected:
  void SetUp() override {
    if (const char* h = std::getenv("HOME")) home_ = h;
    carpeta_ = std::filesystem::temp_directory_path() / ("nv-figuras-" + std::to_string(::getpid()));
    std::filesystem::create_directories(carpeta_);
    ::setenv("HOME", carpeta_.c_str(), 1);
  }
  void TearDown() override {
    if (home_)
      ::setenv("HOME", home_->c_str(), 1);
    else
      ::unsetenv("HOME");
    std::filesystem::remove_all(carpeta_);
  }
  std::optional<std::string> home_;
  std::filesystem::path carpeta_;
};

TEST_F(FigurasTest, TheFigureIsWrittenUnderItsTitleInTheDocumentsFolder) {
  const std::vector<unsigned char> png{0x89, 'P', 'N', 'G', 0x00, 0xFF};
  struct Fila {
    const char* titulo;
    const char* archivo;
  };
  const Fila filas[] = {
      {"Condensaciones Fachada norte", "Condensaciones Fachada norte.png"},
      // Separators and the characters the host's file names cannot hold stay inside the folder.
      {"../C:\\a*b?\"c\"<d>|e\tf", ".._C__a_b__c__d__e_f.png"},
      {"Muro ñandú", "Muro ñandú.png"},
      {"", "figura.png"},
  };
  for (const Fila& f : filas) {
    SCOPED_TRACE(f.titulo);
    // The documents folder is made when missing.
    std::filesystem::remove_all(carpeta_ / "Documents");
    const std::string ruta = mostrarFigura(f.titulo, png);
    EXPECT_EQ(ruta, (carpeta_ / "Documents" / f.archivo).string());
    EXPECT_EQ(rutaFigura(f.titulo), ruta);
    std::ifstream in(ruta, std::ios::binary);
    const std::vector<unsigned char> leido{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(leido, png);
  }
}

// The disk fills while the figure is written: the earlier file stays whole, nothing is left beside
// it, and the error names the file.
TEST_F(FigurasTest, ADiskThatFillsMidWriteLeavesTheEarlierFigure) {
  const std::string ruta = mostrarFigura("F", {1, 2, 3});
  std::string error = "sin error";
  {
    const modeltest::DiscoLleno lleno(16);
    try {
      mostrarFigura("F", std::vector<unsigned char>(1000, 7));
    } catch (const core::IoError& e) {
      error = e.what();
    }
  }
  EXPECT_EQ(error.rfind("No se ha podido guardar «" + ruta + "»: ", 0), 0u) << error;
  std::ifstream in(ruta, std::ios::binary);
  EXPECT_EQ(std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()),
            (std::vector<unsigned char>{1, 2, 3}));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(carpeta_ / "Documents"), {}), 1);
}

TEST_F(FigurasTest, AFolderThatCannotBeMadeIsAnIoError) {
  // "Documents" is a file here.
  std::ofstream(carpeta_ / "Documents") << "x";
  try {
    mostrarFigura("F", {1, 2, 3});
    ADD_FAILURE() << "no error";
  } catch (const core::IoError& e) {
    EXPECT_EQ(std::string(e.what()).rfind("No se puede escribir el archivo «" + (carpeta_ / "Documents" / "F.png").string() + "»: ", 0), 0u)
        << e.what();
  }
}

}  // namespace
}  // namespace tarvo::standin
