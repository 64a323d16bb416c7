// The host's location list: provinces with their municipalities and climate zones.
#pragma once

#include <filesystem>

#include "core/value.hpp"

namespace tarvo {

// The host's location class. `listadoGeneral` is a list of province entries: position 0 the
// province name, position 1 the list of its municipality rows [name, HE1, NBE, HE4].
class Localizacion {
 public:
  // Reads the bundled location file (the data folder, or NV_DATA_DIR when set).
  Localizacion();
  explicit Localizacion(const std::filesystem::path& file);

  const core::Value& listadoGeneral() const noexcept { return listadoGeneral_; }
  // The province names, in the list's order.
  core::Value getListadoProvincias() const;
  // The municipality rows [name, HE1, NBE, HE4] of a province, in the list's order; an empty list
  // for a province it does not know.
  core::Value getLocalidadesDeProvincia(const core::Value& provincia) const;
  // The autonomous community of a province ("Canarias" for the two Canary provinces); the empty
  // text for a province it does not know.
  core::Value getCCAA(const core::Value& provincia) const;

 private:
  core::Value listadoGeneral_;
};

// The folder of the bundled data files.
std::filesystem::path dataDirectory();

}  // namespace tarvo
