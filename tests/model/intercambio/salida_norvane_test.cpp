// The main program's whole output on the two bundled samples, against the stored golden file.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

namespace {

std::string leer(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// What changes from run to run: the folder the samples sit in, the time of the description and
// the machine's time zone.
std::string estable(std::string salida, const std::string& raiz) {
  for (std::size_t p; (p = salida.find(raiz)) != std::string::npos;) salida.replace(p, raiz.size(), "<raíz>");
  salida = std::regex_replace(salida, std::regex(R"("modificado":"[^"]*")"), R"("modificado":"<fecha>")");
  return std::regex_replace(salida, std::regex(R"("zonaHoraria":"[^"]*")"), R"("zonaHoraria":"<zona>")");
}

// Set NV_ESCRIBIR_GOLDEN=1 to write the golden file anew; the note that lands the change says why.
TEST(SalidaNorvaneTest, BothSamplesPrintExactlyTheGoldenFile) {
  const std::filesystem::path datos = NV_DATA_DIR;
  const std::string raiz = datos.parent_path().string();
  const std::filesystem::path salida =
      std::filesystem::temp_directory_path() / ("norvane_golden_" + std::to_string(::getpid()) + ".out");
  const std::string orden = "cd '" + raiz + "' && '" + std::string(NV_NORVANE) +
                            "' data/muestra.tarvo data/terciario.tarvo >'" + salida.string() + "' 2>&1";
  ASSERT_EQ(std::system(orden.c_str()), 0) << leer(salida);
  const std::string obtenida = estable(leer(salida), raiz);
  std::filesystem::remove(salida);
  const std::filesystem::path golden = std::filesystem::path(NV_TEST_MODEL_DATA) / "salida_norvane.txt";
  if (const char* e = std::getenv("NV_ESCRIBIR_GOLDEN"); e && std::string(e) == "1") {
    std::ofstream(golden, std::ios::binary) << obtenida;
    GTEST_SKIP() << "golden file written: " << golden;
  }
  const std::string esperada = leer(golden);
  ASSERT_FALSE(esperada.empty()) << "missing golden file " << golden;
  EXPECT_EQ(obtenida, esperada);
}

// The saved copy goes where --guardar says and stays there; the tertiary sample is not read then,
// and an option or file too many is a usage error.
TEST(SalidaNorvaneTest, SavesWhereTheUserSaysAndRefusesBadUsage) {
  const std::string pid = std::to_string(::getpid());
  const std::filesystem::path copia = std::filesystem::temp_directory_path() / ("norvane_copia_" + pid + ".tarvo");
  const std::filesystem::path salida = std::filesystem::temp_directory_path() / ("norvane_uso_" + pid + ".out");
  const std::string muestra = std::string(NV_DATA_DIR) + "/muestra.tarvo";
  struct Caso {
    std::string argumentos;
    int estado;
    std::string contiene;
  };
  const Caso casos[] = {
      {"--guardar '" + copia.string() + "' '" + muestra + "'", 0,
       "\nGuardado en " + copia.string() + " y leído de nuevo\nPosiciones de los arrays de Tarvo que difieren: "},
      {"'" + muestra + "' '" + muestra + "' '" + muestra + "'", 2, "uso: "},
      {"--otra '" + muestra + "'", 2, "uso: "},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.argumentos);
    const std::string orden = "'" + std::string(NV_NORVANE) + "' " + c.argumentos + " >'" + salida.string() + "' 2>&1";
    const int estado = std::system(orden.c_str());
    ASSERT_TRUE(WIFEXITED(estado));
    EXPECT_EQ(WEXITSTATUS(estado), c.estado);
    const std::string texto = leer(salida);
    EXPECT_NE(texto.find(c.contiene), std::string::npos) << texto;
    if (c.estado == 0) {
      EXPECT_TRUE(std::filesystem::is_regular_file(copia));
      EXPECT_EQ(texto.find("terciario.tarvo"), std::string::npos);
    }
  }
  std::filesystem::remove(copia);
  std::filesystem::remove(salida);
}

}  // namespace
