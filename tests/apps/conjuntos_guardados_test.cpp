// The main program's save of a project whose whole-building set has no file beside it: the set is
// named among the import's problems and written back as the project held it, so that the saved file
// keeps its group, its cost row and its stored record.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>

#include "support/carpeta_temporal.hpp"
#include "support/orden.hpp"

namespace {

namespace fs = std::filesystem;

using modeltest::corre;

std::string entre(const fs::path& p) { return "'" + p.string() + "'"; }

TEST(ConjuntosGuardados, TheSaveKeepsASetWhoseFileIsMissing) {
  const modeltest::CarpetaTemporal carpeta;
  const fs::path solo = carpeta.ruta() / "solo";
  fs::create_directories(solo);
  fs::copy_file(fs::path(NV_DATA_DIR) / "muestra.tarvo", solo / "muestra.tarvo");
  const std::string norvane = NV_NORVANE;
  const auto [guardado, estado] =
      corre(norvane + " --guardar " + entre(solo / "g.tarvo") + " " + entre(solo / "muestra.tarvo"));
  EXPECT_EQ(estado, 0) << guardado;
  EXPECT_NE(guardado.find("No se ha encontrado el archivo «C:\\Obras\\Muestra\\muestra-rehabilitada.tarvo» del "
                          "conjunto de medidas de mejora «muestra-rehabilitada»"),
            std::string::npos)
      << guardado;
  EXPECT_NE(guardado.find("el conjunto se guarda tal como está"), std::string::npos) << guardado;

  // The saved file as the add-on finds it: its three groups and six cost rows, and the set's entry
  // in the stored record, as in the project saved from.
  for (const fs::path& proyecto : {solo / "muestra.tarvo", solo / "g.tarvo"}) {
    SCOPED_TRACE(proyecto.filename().string());
    const auto [salida, fin] = corre(norvane + " --complemento " + entre(proyecto));
    EXPECT_EQ(fin, 0) << salida;
    EXPECT_NE(salida.find("Grupos de Tarvo: Envolvente, Instalaciones, muestra-rehabilitada.tarvo -> Envolvente, "
                          "Instalaciones, muestra-rehabilitada.tarvo\n"),
              std::string::npos)
        << salida;
    EXPECT_NE(salida.find("Filas de costes de Tarvo: 6 -> 6\n"), std::string::npos) << salida;
    EXPECT_NE(salida.find("\"muestra-rehabilitada\":{\"esPremium\":false"), std::string::npos) << salida;
  }
}

}  // namespace
