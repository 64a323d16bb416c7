// What the catalogue's fuzz targets share: windows that show nothing, a folder's files with their
// bytes, and the start-up's reading of a catalogue that an update has left.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>

#include "addon/estado.hpp"
#include "catalog/avisos.hpp"
#include "catalog/bbdd.hpp"
#include "catalog/lector.hpp"
#include "check.hpp"
#include "model/proyecto/proyecto.hpp"
#include "orm/model.hpp"

namespace fuzz {

class SinPantalla : public catalog::Avisos {
  class SinProgreso : public catalog::Progreso {
    void Update(int) override {}
    void Destroy() override {}
  };

 public:
  std::unique_ptr<catalog::Progreso> ProgressDialog(const std::string&, const std::string&) override {
    return std::make_unique<SinProgreso>();
  }
  void MessageBox(const std::string&, const std::string&) override {}
};

inline std::string bytesDe(const std::filesystem::path& ruta) {
  std::ifstream f(ruta, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// Every file below the folder with its bytes.
inline std::map<std::string, std::string> contenido(const std::filesystem::path& carpeta) {
  std::map<std::string, std::string> r;
  for (const auto& e : std::filesystem::recursive_directory_iterator(carpeta))
    if (e.is_regular_file()) r[std::filesystem::relative(e.path(), carpeta).generic_string()] = bytesDe(e.path());
  return r;
}

// The loader reads the catalogue as the next start-up would: it succeeds or fails with one of the
// system's error kinds. The store is emptied afterwards.
inline void leeComoAlArrancar(const catalog::BaseCatalogo& base) {
  addon::EstadoComplemento estado;
  addon::EstadoInstalado instalado(estado);
  estado.proyectoAuxiliar = orm::make<model::Proyecto>();
  (void)reads([&] { catalog::LectorCatalogo(base, "es").getInformacionBD(); });
  estado = addon::EstadoComplemento();
  orm::Store::instance().clear();
}

}  // namespace fuzz
