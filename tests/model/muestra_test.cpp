// The bundled sample project file: what the writer makes of the sample house, read back whole.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "core/pickle.hpp"
#include "model/proyecto.hpp"
#include "model/tarvo.hpp"
#include "model_fixture.hpp"
#include "tarvo/muestra.hpp"

namespace modeltest {
namespace {

std::string leer(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

class MuestraTest : public ModelTest {};

TEST_F(MuestraTest, BundledFileIsTheSampleHouseAndRates) {
  auto* t = orm::make<model::Tarvo>();
  const Value muestra = tarvo::viviendaMuestra().comoDict();
  for (const auto& [nombre, valor] : muestra.dict()) t->set(nombre.text(), valor);
  // The shipped file is exactly what the writer makes of the sample: regenerate it with
  // nv-escribir-muestra when the sample changes.
  const std::filesystem::path archivo = std::filesystem::path(NV_DATA_DIR) / "muestra.tarvo";
  ASSERT_EQ(t->cogerDatosTarvoEnFormatoPickle(), leer(archivo));

  auto* leido = orm::make<model::Tarvo>();
  leido->importarDeArchivo(archivo);
  for (const auto& [nombre, valor] : muestra.dict())
    EXPECT_EQ(core::pickle::dump(leido->member(nombre.text())), core::pickle::dump(valor)) << nombre;
  leido->calculoCalificacion();
  EXPECT_TRUE(leido->getCasoValido());
  EXPECT_EQ(leido->listadoHuecos().list().size(), 7u);
  // The rows are laid out as the host keeps them: every opaque row reads as a view, the slab on
  // the ground with its ground data.
  const Value vistas = leido->listadoInstanciasEnvolvente();
  ASSERT_EQ(vistas.list().size(), 6u);
  const core::HostObject& solera = vistas.list()[5].object();
  EXPECT_EQ(solera.get("perimetro"), Value::bytes("35.0"));
  EXPECT_EQ(solera.get("U"), Value(0.62));
  EXPECT_FALSE(vistas.list()[0].object().has("perimetro"));
}

TEST_F(MuestraTest, TheSampleProjectDescribesWhatItHolds) {
  auto* proyecto = orm::make<model::Proyecto>();
  proyecto->tarvo().importarDeArchivo(std::filesystem::path(NV_DATA_DIR) / "muestra.tarvo");
  proyecto->importarDeTarvoCasoBaseDatosMinimosParaCalculo();
  const auto json = nlohmann::ordered_json::parse(model::textoDescripcionJson(*proyecto));
  EXPECT_EQ(json.begin().key(), "versionComplemento");
  EXPECT_EQ(json.at("usoEdificio"), "Residencial");
  EXPECT_EQ(json.at("normativaVigente"), "Anterior");
  EXPECT_EQ(json.at("nuevoORehabilitacion"), "Rehabilitación");
  EXPECT_TRUE(json.at("conjuntos").empty());
}

}  // namespace
}  // namespace modeltest
