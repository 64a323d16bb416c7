// Every host project file the program and the tests hold, damaged ones included: a file that opens
// is saved into a file that opens, and from the second save on, opening and saving gives the same
// bytes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/errors.hpp"
#include "model/proyecto/proyecto.hpp"
#include "model_fixture.hpp"

namespace modeltest {
namespace {

namespace fs = std::filesystem;

using model::Proyecto;

fs::path raiz() { return fs::path(NV_DATA_DIR).parent_path(); }

std::string contenido(const fs::path& ruta) {
  std::ifstream f(ruta, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

struct Archivo {
  const char* ruta;  // from the repository's root
  bool abre;
};

void PrintTo(const Archivo& a, std::ostream* os) { *os << a.ruta << (a.abre ? " (abre)" : " (no abre)"); }

const Archivo kArchivos[] = {
    {"data/muestra.tarvo", true},
    {"data/muestra-rehabilitada.tarvo", true},
    {"data/terciario.tarvo", true},
    {"data/gran-terciario-en-blanco.tarvo", true},
    {"tests/model/data/edificio-nuevo.tarvo", true},
    {"tests/core/data/damaged/project-composition-not-object.tarvo", false},
    {"tests/core/data/damaged/project-shared-references-doubling.tarvo", false},
    {"tests/model/data/damaged/analisis-cortado.tarvo", false},
    {"tests/model/data/damaged/crash-hueco-sin-cerramiento-no-se-guarda.tarvo", false},
    // A ground floor's insulation-resistance mode, and a facade's orientation, none of their
    // choices: the element is left out of the save with the thermal bridges and openings that
    // name it.
    {"tests/model/data/damaged/crash-solera-modo-invalido.tarvo", true},
    {"tests/model/data/damaged/crash-fachada-orientacion-invalida.tarvo", true},
    {"tests/model/data/damaged/crash-muestra-orientacion-no-se-guarda.tarvo", true},
    {"tests/model/data/damaged/deposito-temperatura-negativa.tarvo", true},
    // Two whole-building sets whose names hold a dot; a cost row of no measure; a whole-building
    // group named without its extension; an opening given by its area beside sides of 0.
    {"tests/model/data/damaged/dos-grupos-con-punto.tarvo", true},
    {"tests/model/data/damaged/fila-de-coste-sin-medida.tarvo", true},
    {"tests/model/data/damaged/grupo-sin-extension-pierde-costes.tarvo", true},
    {"tests/model/data/damaged/hueco-lados-cero.tarvo", true},
    // A hot-water tank of multiplier 0, which fails its check: the save leaves the tank out.
    {"tests/model/data/damaged/deposito-multiplicador-cero.tarvo", true},
    {"tests/model/data/damaged/generador-servicio-none.tarvo", false},
    {"tests/model/data/damaged/informe-se-contiene.tarvo", false},
    {"tests/model/data/damaged/instalaciones-fila-corta.tarvo", false},
    {"tests/model/data/damaged/instalaciones-grupo-texto.tarvo", false},
    {"tests/model/data/damaged/instalaciones-ocho-grupos.tarvo", false},
    {"tests/model/data/damaged/known-solera-conocida-vuelve-estimada.tarvo", true},
    {"tests/model/data/damaged/project-composition-not-object.tarvo", false},
    {"tests/model/data/damaged/registro-13-cortado.tarvo", false},
    {"tests/model/data/damaged/rendimiento-1e308.tarvo", true},
    {"tests/model/data/damaged/rendimiento-nan.tarvo", true},
    // A fan's step list of 'nan' texts, which it would write back empty.
    {"tests/model/data/damaged/ter-ventilador-curva-nan.tarvo", false},
    // A project saved by the window program, with its sets' renovated buildings.
    {"tests/programa/data/uso5/casa-guardada/casa.tarvo", true},
    {"tests/programa/data/uso5/casa-guardada/muestra-rehabilitada.tarvo", true},
    {"tests/programa/data/uso5/casa-guardada/muestra/Rehabilitación uso5.tarvo", true},
    // The same project with its stored record's insulation thickness made -12.0.
    {"tests/programa/data/uso6/espesor-negativo/casa.tarvo", true},
};

class GuardadoTest : public ModelTest, public ::testing::WithParamInterface<Archivo> {};

TEST_P(GuardadoTest, WhatOpensIsSavedIntoAFileThatOpens) {
  const Archivo& a = GetParam();
  auto* p = orm::make<Proyecto>();
  try {
    p->importarDeArchivoTarvo(raiz() / a.ruta);
  } catch (const core::Error& e) {
    EXPECT_FALSE(a.abre) << e.what();
    return;
  }
  ASSERT_TRUE(a.abre);
  // Every save under one name: the file holds its own name.
  const fs::path guardado = fs::temp_directory_path() / ("nv-guardado-" + std::to_string(::getpid()) + ".tarvo");
  const auto guarda = [&](Proyecto& proyecto) {
    proyecto.saveArchivoTarvo(guardado);
    return contenido(guardado);
  };
  const auto abre = [&] {
    auto* q = orm::make<Proyecto>();
    q->importarDeArchivoTarvo(guardado);
    return q;
  };
  try {
    guarda(*p);
    // The first save may turn a record into the one the host reads it as (a known ground floor
    // into an estimated one); from the second on nothing changes.
    const std::string segunda = guarda(*abre());
    EXPECT_EQ(guarda(*abre()), segunda);
  } catch (const core::Error& e) {
    ADD_FAILURE() << e.what();
  }
  fs::remove(guardado);
}

INSTANTIATE_TEST_SUITE_P(CadaArchivo, GuardadoTest, ::testing::ValuesIn(kArchivos), [](const auto& info) {
  std::string n = fs::path(info.param.ruta).replace_extension().string();
  std::replace_if(n.begin(), n.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
  return n;
});

// The table holds every host project file of the program's data and of the tests' data folders: a
// file added later is not left out of the round trip.
TEST(GuardadoArchivosTest, TheTableHoldsEveryHostProjectFile) {
  std::vector<std::string> enDisco, enTabla;
  for (const fs::path& carpeta : {raiz() / "data", raiz() / "tests"})
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(carpeta)) {
      if (!e.is_regular_file() || e.path().extension() != ".tarvo") continue;
      const std::string relativa = fs::relative(e.path(), raiz()).generic_string();
      if (carpeta == raiz() / "tests" && relativa.find("/data/") == std::string::npos) continue;
      enDisco.push_back(relativa);
    }
  for (const Archivo& a : kArchivos) enTabla.emplace_back(a.ruta);
  std::sort(enDisco.begin(), enDisco.end());
  std::sort(enTabla.begin(), enTabla.end());
  EXPECT_EQ(enTabla, enDisco);
}

}  // namespace
}  // namespace modeltest
