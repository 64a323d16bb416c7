// What the exchange-document pair read back lacks of the envelope the project gives: the sample's
// pair read back whole, and with one element's area lost in its text.
#include "resultados/edificio.hpp"

#include <gmock/gmock.h>

#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "model/intercambio/documentos_par.hpp"
#include "model/proyecto/datos.hpp"
#include "model/proyecto/proyecto.hpp"
#include "model_fixture.hpp"
#include "orm/model.hpp"
#include "support/carpeta_temporal.hpp"
#include "support/par_textos.hpp"

namespace resultados {
namespace {

namespace fs = std::filesystem;
using model::Proyecto;
using SuperficiesQueFaltan = modeltest::ModelTest;

// The text with the text of the first element `etiqueta` after `tras` replaced by `por`.
std::string conTexto(std::string texto, const std::string& tras, const std::string& etiqueta, const std::string& por) {
  const std::size_t desde = texto.find(tras);
  const std::size_t abre = desde == std::string::npos ? desde : texto.find("<" + etiqueta, desde);
  const std::size_t inicio = abre == std::string::npos ? abre : texto.find('>', abre);
  const std::size_t fin = inicio == std::string::npos ? inicio : texto.find("</" + etiqueta + ">", inicio);
  if (fin == std::string::npos) throw std::runtime_error("no " + etiqueta + " after " + tras);
  return texto.replace(inicio + 1, fin - inicio - 1, por);
}

// The sample's pair read back gives every element its area; the pair with the area of one element
// taken from its text gives it less, which names the element and both areas.
TEST_F(SuperficiesQueFaltan, NameEachElementThePairReadBackGivesLessAreaThanTheProject) {
  const orm::Store::Mark alEmpezar = orm::Store::instance().mark();
  auto* p = orm::make<Proyecto>();
  p->importarDeArchivoTarvo(fs::path(NV_DATA_DIR) / "muestra.tarvo");
  p->related(Proyecto::datosGenerales)->set(model::DatosGenerales::imagen, core::Value());
  p->related(Proyecto::datosGenerales)->set(model::DatosGenerales::plano, core::Value());
  const std::map<std::string, double> escritas = superficiesDeLaEnvolvente(*p);
  ASSERT_EQ(escritas.at("el cerramiento «Fachada Sur»"), 54.0);
  const modeltest::CarpetaTemporal imagenes;
  const model::documentosIntercambio::Textos textos =
      model::documentosIntercambio::escribir(*p, imagenes.ruta(), std::string("2026-01-01"));

  const struct {
    const char* que;
    std::string gbxml, quenta;
    std::vector<std::string> faltan;
  } casos[] = {
      {"the pair as written", textos.gbxml, textos.quenta, {}},
      // A surface's sides are all the pair says of its area.
      {"a facade's width of 0",
       conTexto(textos.gbxml, "<Name>Fachada Sur</Name>", "Width", "0.0"),
       textos.quenta,
       {"Leído de nuevo, el cerramiento «Fachada Sur» tiene 0.00 m² de los 54.00 m² que tiene en el proyecto"}},
      // A party wall travels in its Quenta record, area and all.
      {"a party wall's area halved",
       textos.gbxml,
       conTexto(textos.quenta, "<Name>Medianería con el vecino</Name>", "Area", "30.0"),
       {"Leído de nuevo, el cerramiento «Medianería con el vecino» tiene 30.00 m² de los 60.00 m² que tiene en el "
        "proyecto"}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.que);
    const orm::SetAside aparte(alEmpezar);
    const auto leido = modeltest::leePar(c.gbxml, c.quenta, imagenes.ruta());
    EXPECT_THAT(superficiesQueFaltan(escritas, superficiesDeLaEnvolvente(*leido.proyecto)),
                ::testing::ElementsAreArray(c.faltan));
  }
}

}  // namespace
}  // namespace resultados
