// The exchange-document pair written from each bundled sample, byte for byte against stored copies:
// a change to the element tree, its writer or the number texts must leave every byte as it was.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "model/intercambio/documentos_par.hpp"
#include "model/proyecto/proyecto.hpp"
#include "model_fixture.hpp"
#include "support/carpeta_temporal.hpp"

namespace modeltest {
namespace {

namespace fs = std::filesystem;

std::string leer(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The first line where the two texts differ, with its number, for a failure that can be read.
std::string primeraDiferencia(const std::string& obtenido, const std::string& esperado) {
  std::istringstream a(obtenido), b(esperado);
  std::string la, lb;
  for (int n = 1;; ++n) {
    const bool hayA = static_cast<bool>(std::getline(a, la));
    const bool hayB = static_cast<bool>(std::getline(b, lb));
    if (!hayA && !hayB) return "same lines, different bytes (a final newline?)";
    if (!hayA) la = "(end)";
    if (!hayB) lb = "(end)";
    if (la != lb) return "line " + std::to_string(n) + ":\n  written:  " + la + "\n  expected: " + lb;
  }
}

// The text with the sample folder's path, which the documents name where a set's renovated building
// lies and which is another on every checkout, in the stored copies' form: "@DATOS@".
std::string conCarpetaDeDatosGuardada(std::string texto) {
  const std::string carpeta = fs::path(NV_DATA_DIR).string();
  const std::string marca = "@DATOS@";
  for (std::size_t i = texto.find(carpeta); i != std::string::npos; i = texto.find(carpeta, i + marca.size()))
    texto.replace(i, carpeta.size(), marca);
  return texto;
}

class DocumentosEscritos : public ModelTest, public ::testing::WithParamInterface<const char*> {};

// Set NV_ESCRIBIR_GOLDEN=1 to write the stored copies anew; the note that lands the change says why.
TEST_P(DocumentosEscritos, BothDocumentsAreTheStoredBytes) {
  auto* p = orm::make<model::Proyecto>();
  p->importarDeArchivoTarvo(fs::path(NV_DATA_DIR) / GetParam());
  CarpetaTemporal imagenes;
  // The date is the one thing the writers give anew each day.
  auto textos = model::documentosIntercambio::escribir(*p, imagenes.ruta(), std::string("2026-01-01"));
  textos.gbxml = conCarpetaDeDatosGuardada(std::move(textos.gbxml));
  textos.quenta = conCarpetaDeDatosGuardada(std::move(textos.quenta));
  const fs::path base = fs::path(NV_TEST_MODEL_DATA) / "documentos-escritos" / fs::path(GetParam()).stem();
  const fs::path gbxml = base.string() + ".gbxml";
  const fs::path quenta = base.string() + ".xml";
  if (const char* e = std::getenv("NV_ESCRIBIR_GOLDEN"); e && std::string(e) == "1") {
    fs::create_directories(base.parent_path());
    std::ofstream(gbxml, std::ios::binary) << textos.gbxml;
    std::ofstream(quenta, std::ios::binary) << textos.quenta;
    GTEST_SKIP() << "stored copies written: " << base;
  }
  const std::string esperadoGbxml = leer(gbxml);
  const std::string esperadoQuenta = leer(quenta);
  ASSERT_FALSE(esperadoGbxml.empty()) << "missing stored copy " << gbxml;
  ASSERT_FALSE(esperadoQuenta.empty()) << "missing stored copy " << quenta;
  EXPECT_TRUE(textos.gbxml == esperadoGbxml) << primeraDiferencia(textos.gbxml, esperadoGbxml);
  EXPECT_TRUE(textos.quenta == esperadoQuenta) << primeraDiferencia(textos.quenta, esperadoQuenta);
}

INSTANTIATE_TEST_SUITE_P(Muestras, DocumentosEscritos, ::testing::Values("muestra.tarvo", "terciario.tarvo"),
                         [](const ::testing::TestParamInfo<const char*>& i) {
                           return std::string(fs::path(i.param).stem());
                         });

}  // namespace
}  // namespace modeltest
