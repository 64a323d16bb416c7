// Whether a file holds what a program read or wrote there: told by its contents, whatever way it was
// written since (renamed into place as the safe write does, rewritten in place, touched), and a file
// gone or one that cannot be read.
#include "core/huella.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "core/errors.hpp"
#include "core/escritura.hpp"
#include "support/carpeta_temporal.hpp"

namespace {

namespace fs = std::filesystem;

TEST(CambioDesde, AFileChangedIsOneHoldingOtherContents) {
  modeltest::CarpetaTemporal carpeta;
  const fs::path archivo = carpeta.ruta() / "casa.tarvo";
  const std::string leido = "el proyecto como se abrió";
  const struct {
    const char* nombre;
    std::function<void()> despues;
    bool cambiado;
    bool conHuella;  // what it holds now is known
  } casos[] = {
      {"left as it was", [] {}, false, true},
      {"written again whole with the same contents", [&] { core::escribeArchivoSeguro(archivo, leido); }, false, true},
      {"touched", [&] { fs::last_write_time(archivo, fs::file_time_type::clock::now() + std::chrono::hours(1)); },
       false, true},
      {"saved by another program", [&] { core::escribeArchivoSeguro(archivo, "el proyecto del otro programa"); }, true,
       true},
      // The same size, written in place: only the contents tell.
      {"rewritten in place, same size",
       [&] { std::ofstream(archivo, std::ios::binary | std::ios::trunc) << "el proyecto como se abriò"; }, true, true},
      {"emptied", [&] { std::ofstream(archivo, std::ios::binary | std::ios::trunc); }, true, true},
      // Nothing there that a save would put at risk.
      {"removed", [&] { fs::remove(archivo); }, false, false},
      // A folder in its place cannot be read: it may hold anything.
      {"a folder in its place",
       [&] {
         fs::remove(archivo);
         fs::create_directory(archivo);
       },
       true, false},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    fs::remove_all(archivo);
    core::escribeArchivoSeguro(archivo, leido);
    const core::HuellaContenido conocida = core::HuellaContenido::de(leido);
    ASSERT_EQ(core::huellaDeArchivo(archivo), conocida);
    c.despues();
    const core::CambioDeArchivo cambio = core::cambioDesde(archivo, conocida);
    EXPECT_EQ(cambio.cambiado, c.cambiado);
    EXPECT_EQ(cambio.ahora.has_value(), c.conHuella);
    if (cambio.ahora) {
      EXPECT_EQ(*cambio.ahora == conocida, !c.cambiado);
    }
  }
}

// A file's fingerprint is that of its whole contents, a file larger than one read of it included; a
// folder is refused naming it.
TEST(HuellaDeArchivo, IsThatOfTheWholeContents) {
  modeltest::CarpetaTemporal carpeta;
  const fs::path archivo = carpeta.ruta() / "grande.tarvo";
  std::string contenido;
  for (int i = 0; i < 20000; ++i) contenido += "fila " + std::to_string(i) + "\n";
  core::escribeArchivoSeguro(archivo, contenido);
  EXPECT_EQ(core::huellaDeArchivo(archivo), core::HuellaContenido::de(contenido));
  EXPECT_NE(core::HuellaContenido::de(contenido), core::HuellaContenido::de(contenido.substr(1)));
  EXPECT_EQ(core::huellaDeArchivo(carpeta.ruta() / "no-esta.tarvo"), std::nullopt);
  try {
    core::huellaDeArchivo(carpeta.ruta());
    ADD_FAILURE() << "a folder read as a file";
  } catch (const core::IoError& e) {
    EXPECT_EQ(std::string(e.what()), "No se puede leer el archivo «" + carpeta.ruta().string() + "»: es una carpeta");
  }
}

}  // namespace
