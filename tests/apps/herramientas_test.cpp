// The build's own tools write their files whole or not at all: when the disk fills mid-write the
// earlier file stays as it was, no temporary file is left beside it, and the tool fails naming it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>

#include "support/carpeta_temporal.hpp"
#include "support/orden.hpp"
#include "support/disco_lleno.hpp"

namespace {

namespace fs = std::filesystem;

// A 1×1 PNG.
const std::string kPng(
    "\x89\x50\x4E\x47\x0D\x0A\x1A\x0A\x00\x00\x00\x0D\x49\x48\x44\x52\x00\x00\x00\x01\x00\x00\x00\x01\x08\x06\x00"
    "\x00\x00\x1F\x15\xC4\x89\x00\x00\x00\x0D\x49\x44\x41\x54\x78\xDA\x63\xFC\xCF\xC0\x50\x0F\x00\x04\x85\x01\x80"
    "\x84\xA9\x8C\x21\x00\x00\x00\x00\x49\x45\x4E\x44\xAE\x42\x60\x82",
    70);

std::string leer(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

using modeltest::corre;

std::set<std::string> nombresEn(const fs::path& carpeta) {
  std::set<std::string> r;
  for (const auto& e : fs::directory_iterator(carpeta)) r.insert(e.path().filename().string());
  return r;
}

TEST(Herramientas, ADiskThatFillsMidWriteLeavesTheEarlierFile) {
  const modeltest::CarpetaTemporal carpeta;
  const fs::path png = carpeta.ruta() / "entrada.png";
  std::ofstream(png, std::ios::binary) << kPng;
  const fs::path dump = carpeta.ruta() / "calendarios.dump";
  const fs::path jpg = carpeta.ruta() / "imagen.jpg";
  const struct {
    const char* name;
    std::string orden;
    fs::path salida;
  } casos[] = {
      {"schedule data", "'" + std::string(NV_ESCRIBIR_CALENDARIOS) + "' '" + dump.string() + "'", dump},
      {"jpeg picture", "'" + std::string(NV_PNG_A_JPG) + "' '" + png.string() + "' '" + jpg.string() + "'", jpg},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.name);
    std::ofstream(c.salida, std::ios::binary) << "anterior";
    std::pair<std::string, int> r;
    {
      const modeltest::DiscoLleno lleno(64);
      r = corre(c.orden);
    }
    EXPECT_EQ(r.second, 1) << r.first;
    EXPECT_NE(r.first.find("No se ha podido guardar «" + c.salida.string() + "»: "), std::string::npos) << r.first;
    EXPECT_EQ(leer(c.salida), "anterior");
    for (const std::string& n : nombresEn(carpeta.ruta())) EXPECT_FALSE(n.starts_with(".")) << n;
    // With room on the disk the tool writes the file.
    r = corre(c.orden);
    EXPECT_EQ(r.second, 0) << r.first;
    EXPECT_GT(leer(c.salida).size(), 64u);
  }
  EXPECT_EQ(nombresEn(carpeta.ruta()), (std::set<std::string>{"calendarios.dump", "entrada.png", "imagen.jpg"}));
}

}  // namespace
