// The main program's whole output on the two bundled samples, against the stored golden file.
#include <gtest/gtest.h>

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

}  // namespace
