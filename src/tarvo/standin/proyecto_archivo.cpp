// The host classes a project file may hold.
#include "tarvo/standin/proyecto_archivo.hpp"

namespace tarvo::standin {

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

}  // namespace tarvo::standin
