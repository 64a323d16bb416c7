// The add-on run outside the host: a project file opened on a temporary copy in the stand-in host,
// with the bundled catalogue beside it, and the add-on's start-up on it (the main program's
// `--complemento`, the benchmarks and the window program all start it so).
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "addon/arranque.hpp"
#include "addon/estado.hpp"
#include "core/value.hpp"

namespace catalog {
class BaseCatalogo;
}  // namespace catalog
namespace tarvo::standin {
class MainWindow;
}  // namespace tarvo::standin

namespace programa {

// The file names of the renovated buildings the host's whole-building groups name (where the host
// looks for them: beside the project), in the groups' order; groups naming none are left out.
std::vector<std::string> archivosEdificioCompleto(const core::Value& grupos);

// A project open in the stand-in host, installed as the current host for the session's life, on a
// copy in a new temporary folder that the session removes at its end. The renovated buildings the
// project's whole-building groups name are copied beside it when they are beside the original, as
// the host finds them; the catalogue is made in that folder from the script given.
class SesionComplemento {
 public:
  // Errors reach the caller (core::IoError for the folder, std::filesystem::filesystem_error for a
  // copy, the project reader's own); nothing is left behind then.
  SesionComplemento(const std::filesystem::path& archivo, const std::filesystem::path& scriptCatalogo);
  ~SesionComplemento();
  SesionComplemento(const SesionComplemento&) = delete;
  SesionComplemento& operator=(const SesionComplemento&) = delete;

  // The add-on's start-up on the open project: both add-on projects from the host's building
  // (calculoObjEdificio), the catalogue read in the host's language, then the host's economic data,
  // its rated groups and the sets rebuilt from them and the stored record under the maker word
  // (inicializarCalculo). Returns whether the ten energy prices were numbers and what the user is
  // told when they were not. Errors reach the caller; the steps done stay done.
  addon::PreciosEnergiaArranque arrancar(std::string_view fabricante);

  addon::EstadoComplemento& estado() noexcept;
  const catalog::BaseCatalogo& base() const noexcept;
  tarvo::standin::MainWindow& ventana() noexcept;
  // The copy the host has open.
  const std::filesystem::path& copia() const noexcept;
  // The host's save: the project its main window shows written into the copy through the host-file
  // writer, whole or not at all. Errors reach the caller (core::IoError when it cannot be written).
  void guardar();

 private:
  struct Datos;
  std::unique_ptr<Datos> datos_;
};

}  // namespace programa
