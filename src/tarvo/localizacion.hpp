// The host's location list: provinces with their municipalities and climate zones.
#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string_view>
#include <utility>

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
  // The town that stands for an HE1 climate zone in the host's general data when the project's own
  // town is not in the list: the first province capital (a municipality named as its province) of
  // that zone, else the first municipality of that zone, in the list's order; the empty text for a
  // zone no municipality has.
  core::Value getCiudadRepresentativa(const core::Value& zonaHE1) const;
  // The host's map from each province name of the list to the name of its capital, spelled as the
  // keys of the monthly condensation climate table ("Araba/Álava" to "Vitoria", "Ávila" to "Avila").
  std::span<const std::pair<std::string_view, std::string_view>> diccionarioCapitalesDeProvincia() const;
  // The capital the map gives a province (exact name); nullopt for a province it lacks.
  std::optional<std::string_view> capitalDeProvincia(std::string_view provincia) const;

 private:
  core::Value listadoGeneral_;
};

// The folder of the bundled data files.
std::filesystem::path dataDirectory();

}  // namespace tarvo
