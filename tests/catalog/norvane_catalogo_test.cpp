// The main program's catalogue update from an archive, on a temporary documents folder.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <string>

#include "support/carpeta_temporal.hpp"

namespace {

struct Salida {
  int estado;
  std::string texto;
};

Salida ejecutar(const std::string& orden) {
  Salida s{0, ""};
  FILE* tubo = ::popen(orden.c_str(), "r");
  if (!tubo) return {-1, ""};
  std::array<char, 4096> bloque{};
  while (std::fgets(bloque.data(), bloque.size(), tubo)) s.texto += bloque.data();
  s.estado = ::pclose(tubo);
  return s;
}

TEST(NorvaneCatalogo, TheSampleArchiveFillsTheDocumentsFolder) {
  modeltest::CarpetaTemporal home;
  const std::string orden = "HOME='" + home.ruta().string() + "' '" NV_NORVANE "' --catalogo-desde-archivo ";
  const Salida bien = ejecutar(orden + "'" NV_CATALOGO_ZIP "' 2>/dev/null");
  EXPECT_EQ(bien.estado, 0);
  EXPECT_NE(bien.texto.find("Aviso: Base de datos de productos Norvane actualizada.\n"), std::string::npos) << bien.texto;
  EXPECT_NE(bien.texto.find("  Norvane_Vidrio: 3 filas\n"), std::string::npos) << bien.texto;
  EXPECT_NE(bien.texto.find("  Versión del catálogo: 20261104\n"), std::string::npos) << bien.texto;
  EXPECT_TRUE(std::filesystem::is_regular_file(home.ruta() / "Documents" / "bbdd.dat"));

  // A file that is no archive: the general message, and the catalogue in place stays.
  std::ofstream(home.ruta() / "texto.zip") << "texto";
  const Salida mal = ejecutar(orden + "'" + (home.ruta() / "texto.zip").string() + "' 2>/dev/null");
  EXPECT_EQ(mal.estado, 0);
  EXPECT_NE(mal.texto.find("Aviso: No se ha podido actualizar la base de datos de productos.\n"), std::string::npos)
      << mal.texto;
  EXPECT_NE(mal.texto.find("  Versión del catálogo: 20261104\n"), std::string::npos) << mal.texto;
}

}  // namespace
