// The stand-in's certificate writers: the file recording what they were handed.
#include "tarvo/standin/documentos_certificado.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "core/errors.hpp"
#include "support/disco_lleno.hpp"
#include "tarvo/standin/host_standin.hpp"

namespace tarvo::standin {
namespace {

using core::Value;

// Checks that the certificate writers leave a text record of their call at the path in their
// `filename` argument, and how they fail when they cannot. Each test works in one scratch folder
// named after the process id, made before it and deleted with its contents after it. The tests of
// a process share that path, so the clean-up matters: the last test counts the folder's entries
// and a leftover would upset it.
class DocumentosCertificadoTest : public testing::Test {
 protected:
  void SetUp() override {
    carpeta_ = std::filesystem::temp_directory_path() / ("nv-documentos-" + std::to_string(::getpid()));
    std::filesystem::create_directories(carpeta_);
  }
  void TearDown() override { std::filesystem::remove_all(carpeta_); }

  // Binary mode keeps line ends as written, so the comparisons are exact. A file that does not
  // exist reads as an empty string and shows up as a mismatch, not as an error here.
  static std::string leer(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }

  std::filesystem::path carpeta_;
};

TEST_F(DocumentosCertificadoTest, EachWriterRecordsTheArgumentsItWasHanded) {
  Host host;
  const std::string informe = (carpeta_ / "informe.pdf").string();
  auto edificio = std::make_shared<core::HostObject>("datosEdificio");
  host.generaInforme({{"filename", Value(informe)},
                      {"objEdificio", Value(core::ObjectPtr(edificio))},
                      {"datosAdmin", Value::makeList({Value::bytes("Casa")})},
                      {"listadoConjuntosMMUsuario", Value::makeList()},
                      {"datosEconomicos", Value::makeList()},
                      {"datosConfiguracionInforme", Value::makeList({"", "-", "-"})}});
  // The record is the function's name, then one `name = value` line per argument in the order
  // handed over. Text carries a u prefix and byte text does not, also inside lists.
  EXPECT_EQ(leer(informe),
            "GeneraInforme\n"
            "filename = u'" +
                informe +
                "'\n"
                "objEdificio = <datosEdificio object>\n"
                "datosAdmin = ['Casa']\n"
                "listadoConjuntosMMUsuario = []\n"
                "datosEconomicos = []\n"
                "datosConfiguracionInforme = [u'', u'-', u'-']\n");

  // A host byte text names the file as well; a long value is cut.
  const std::string xml = (carpeta_ / "certificado.xml").string();
  host.escribirXML({{"filename", Value::bytes(xml)},
                    {"tipoProcedimiento", Value("CertificacionExistente")},
                    {"datosAdmin", Value(std::string(300, 'a'))}});
  // The cut counts the opening u' too: 2 + 198 letters make 200 characters, then the dots replace
  // the rest, closing quote included.
  EXPECT_EQ(leer(xml), "escribirXML\nfilename = '" + xml +
                           "'\ntipoProcedimiento = u'CertificacionExistente'\ndatosAdmin = u'" + std::string(198, 'a') +
                           "...\n");
}

TEST_F(DocumentosCertificadoTest, AFileThatCannotBeWrittenIsAnIoErrorNamingIt) {
  const std::string sinCarpeta = (carpeta_ / "no-existe" / "informe.pdf").string();
  struct Caso {
    std::string ruta;
    std::string mensaje;
  };
  const Caso casos[] = {
      {sinCarpeta, "No se ha podido guardar «" + sinCarpeta + "»: no existe el archivo o la carpeta"},
      {carpeta_.string(), "No se puede escribir el archivo «" + carpeta_.string() + "»: es una carpeta"},
      {"", "No se puede escribir el archivo «»: no tiene nombre"},
  };
  for (const Caso& c : casos) {
    // Without the ADD_FAILURE a call that throws nothing would pass unnoticed.
    try {
      escribeDocumentoCertificado("GeneraInforme", {{"filename", Value(c.ruta)}});
      ADD_FAILURE() << c.ruta << ": no error";
    } catch (const core::IoError& e) {
      EXPECT_EQ(std::string(e.what()), c.mensaje);
    }
  }
  // A call without any `filename` is an internal error, unlike the empty name above, which is an
  // IoError.
  EXPECT_THROW(escribeDocumentoCertificado("escribirXML", {{"objEdificio", Value()}}), core::InternalError);
}

// The disk fills while the record is written: the earlier file stays whole and nothing is left
// beside it.
TEST_F(DocumentosCertificadoTest, ADiskThatFillsMidWriteLeavesTheEarlierFile) {
  const std::filesystem::path informe = carpeta_ / "informe.pdf";
  // The temporary stream closes at the end of this statement, so the earlier content is on disk
  // before the failure is set up.
  std::ofstream(informe, std::ios::binary) << "anterior";
  {
    // The inner block ends the simulated full disk before the checks below read the folder.
    const modeltest::DiscoLleno lleno(16);
    EXPECT_THROW(escribeDocumentoCertificado("GeneraInforme", {{"filename", Value(informe.string())},
                                                               {"datosAdmin", Value(std::string(100, 'a'))}}),
                 core::IoError);
  }
  EXPECT_EQ(leer(informe), "anterior");
  // One entry means `informe.pdf` alone; a partial or temporary file left behind would make it
  // two.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(carpeta_), {}), 1);
}

}  // namespace
}  // namespace tarvo::standin
