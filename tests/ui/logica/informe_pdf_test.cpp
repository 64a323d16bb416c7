// The main window's report writer on the sample house: the report beside the project under its
// name, handed to the opener; a folder it cannot write to and an older report it cannot replace
// stop it with their messages and leave the folder as it was.
#include "ui/logica/informe_pdf.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "addon/fixeddata.hpp"
#include "core/errors.hpp"
#include "report/pdf_leido.hpp"
#include "support/muestra_complemento_fixture.hpp"
#include "tarvo/standin/aplicacion.hpp"

namespace ui {
namespace {

namespace fs = std::filesystem;

// The add-on's fixed data, loaded once for the program: its pictures are the build tree's.
void conDatosFijos() {
  try {
    (void)addon::fixeddata::datos();
  } catch (const core::InternalError&) {
    addon::fixeddata::cargar({NV_TARVO_DIR, fs::temp_directory_path(), std::nullopt});
  }
}

std::vector<std::string> nombres(const fs::path& carpeta) {
  std::vector<std::string> r;
  for (const auto& e : fs::directory_iterator(carpeta)) r.push_back(e.path().filename().string());
  std::sort(r.begin(), r.end());
  return r;
}

class EscritorInformePdfTest : public modeltest::MuestraComplementoTest {
 protected:
  void SetUp() override {
    conDatosFijos();
    MuestraComplementoTest::SetUp();
  }

  // The report's data as the main window hands them over, for a project saved at `proyecto`.
  DatosInforme datos(const fs::path& proyecto) {
    DatosInforme d;
    d.objDatosEdificioOriginal = estado.objDatosEdificioOriginal;
    d.datosAdministrativos = host.ventana().panel(tarvo::PanelId::DatosAdministrativos).cogerDatos();
    d.datosGenerales = host.ventana().panel(tarvo::PanelId::DatosGenerales).cogerDatos();
    d.filename = core::Value(proyecto.string());
    d.listadoConjuntosMM = &estado.listadoConjuntosMM;
    d.datosEconomicosPreciosEnergia = &estado.datosEconomicosPreciosEnergia;
    return d;
  }

  std::vector<fs::path> abiertos;
  EscritorInformePdf escritor{estado, [this](const fs::path& p) { abiertos.push_back(p); }};
};

TEST_F(EscritorInformePdfTest, WritesTheReportBesideTheProjectAndOpensIt) {
  ASSERT_EQ(estado.listadoConjuntosMM.size(), 3u);
  escritor.generar(datos(carpeta.ruta() / "muestra.tarvo"));
  const fs::path esperada = carpeta.ruta() / "muestra_informeNorvaneMedidasMejora.pdf";
  ASSERT_TRUE(escritor.escrito());
  EXPECT_EQ(escritor.escrito()->ruta, esperada);
  EXPECT_EQ(abiertos, std::vector<fs::path>{esperada});
  std::ifstream f(esperada, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  EXPECT_TRUE(bytes.starts_with("%PDF"));
  // Each set's chapter: a first page and its certification at least.
  EXPECT_GE(escritor.escrito()->paginas, 2 * 3);
  // A path given instead of the naming rule's is where it goes.
  escritor.destino = carpeta.ruta() / "otro.pdf";
  escritor.generar(datos(carpeta.ruta() / "muestra.tarvo"));
  EXPECT_EQ(escritor.escrito()->ruta, carpeta.ruta() / "otro.pdf");
  EXPECT_TRUE(fs::is_regular_file(carpeta.ruta() / "otro.pdf"));
  EXPECT_EQ(abiertos.size(), 2u);
}

// The PDF's document information names the report and the add-on as the windows name it.
TEST_F(EscritorInformePdfTest, TheReportCarriesItsTitleAndTheAddOnAsCreator) {
  escritor.generar(datos(carpeta.ruta() / "muestra.tarvo"));
  ASSERT_TRUE(escritor.escrito());
  EXPECT_EQ(informetest::campoPdf(escritor.escrito()->ruta, "Title"), "Informe de medidas de mejora");
  EXPECT_EQ(informetest::campoPdf(escritor.escrito()->ruta, "Creator"), addon::fixeddata::datos().textoFabricante);
}

// Each failure: its error and message, no file opened, the folder as it was and the last report
// written still the one known.
TEST_F(EscritorInformePdfTest, AFolderItCannotWriteAndAReportItCannotReplaceLeaveFilesAsTheyWere) {
  escritor.generar(datos(carpeta.ruta() / "muestra.tarvo"));
  const fs::path anterior = escritor.escrito()->ruta;
  abiertos.clear();
  // A file stands where the project's folder should be: nothing can be written in it.
  std::ofstream(carpeta.ruta() / "no-carpeta") << "un archivo";
  // A folder stands at the report's path of a project beside it: an older report that cannot be
  // replaced, as an open one is on the host's system.
  fs::create_directories(carpeta.ruta() / "bloqueado_informeNorvaneMedidasMejora.pdf" / "dentro");
  const std::vector<std::string> antes = nombres(carpeta.ruta());

  const fs::path sinCarpeta = carpeta.ruta() / "no-carpeta" / "muestra.tarvo";
  try {
    escritor.generar(datos(sinCarpeta));
    ADD_FAILURE() << "written into a file";
  } catch (const core::IoError& e) {
    EXPECT_TRUE(std::string(e.what()).starts_with(
        "No se ha podido guardar «" +
        (carpeta.ruta() / "no-carpeta" / "muestra_informeNorvaneMedidasMejora.pdf").string() + "»: "))
        << e.what();
  }
  try {
    escritor.generar(datos(carpeta.ruta() / "bloqueado.tarvo"));
    ADD_FAILURE() << "an older report replaced";
  } catch (const BorradoInformeCertificacion& e) {
    EXPECT_STREQ(e.what(),
                 "No se ha podido generar el informe de medidas de mejora. Si hay algún documento abierto con el "
                 "mismo nombre debe cerrarlo.");
  }
  EXPECT_EQ(nombres(carpeta.ruta()), antes);
  EXPECT_TRUE(fs::is_directory(carpeta.ruta() / "bloqueado_informeNorvaneMedidasMejora.pdf" / "dentro"));
  EXPECT_TRUE(abiertos.empty());
  EXPECT_EQ(escritor.escrito()->ruta, anterior);
}

}  // namespace
}  // namespace ui
