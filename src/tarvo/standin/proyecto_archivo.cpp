// The host classes a project file may hold, and its version line.
#include "tarvo/standin/proyecto_archivo.hpp"

#include <sstream>
#include <string_view>

namespace tarvo::standin {

// Gives the fixed list of host classes accepted in a project file, as pairs of names, and splits
// the file's version line into number and program. The list is built on the first call and handed
// out by reference.
const std::vector<core::pickle::AllowedClass>& clasesDelArchivoDeProyecto() {
  static const std::vector<core::pickle::AllowedClass> classes = {
      {"MedidasDeMejora.objetoGrupoMejoras", "grupoMedidasMejora"},
      {"MedidasDeMejora.objetoGrupoMejoras", "mejoraEdificioCompleto"},
      {"LibreriasTarvo.menuCerramientos", "composicionCerramiento"},
      {"Envolvente.objetosEnvolvente", "HuecoEstimadas"},
      {"Envolvente.objetosEnvolvente", "HuecoConocidas"},
      {"ventanaSubgrupo", "claseZona"},
  };
  return classes;
}

std::optional<VersionDelArchivo> leeVersionDelArchivo(const core::Value& linea) {
  if (!linea.isText() && !linea.isBytes()) return std::nullopt;
  std::istringstream piezas(core::hostText(linea));
  std::string version, programa, sobra;
  constexpr std::string_view kPrefijo = "Tarvov";
  // Exactly two words separated by blanks are accepted; a missing second word or a third one gives
  // no value.
  if (!(piezas >> version >> programa) || (piezas >> sobra)) return std::nullopt;
  // The prefix is looked for anywhere in the first word and whatever precedes it is dropped;
  // "Tarvov2.3" gives "2.3".
  const std::size_t en = version.find(kPrefijo);
  if (en == std::string::npos) return std::nullopt;
  return VersionDelArchivo{.numero = version.substr(en + kPrefijo.size()), .programa = programa};
}

}  // namespace tarvo::standin
