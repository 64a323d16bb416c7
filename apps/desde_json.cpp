// Builds a host project file from a JSON description of a large tertiary building on top of a
// blank large-tertiary host project file:
// nv-desde-json <descripcion.json> <en-blanco.tarvo> <salida.tarvo>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "core/errors.hpp"
#include "core/proceso.hpp"
#include "model/intercambio/proyecto_desde_json.hpp"
#include "model/proyecto/proyecto.hpp"
#include "tarvo/standin/host_standin.hpp"

int main(int argc, char** argv) {
  core::preparaPrograma();
  if (argc != 4) {
    std::cerr << "uso: " << argv[0] << " <descripcion.json> <en-blanco.tarvo> <salida.tarvo>\n";
    return 2;
  }
  tarvo::standin::Host host;
  tarvo::setHost(&host);
  try {
    model::loadModels();
    const std::vector<std::string> avisos = model::creaUnTarvoDesdeUnJson(argv[1], argv[2], argv[3]);
    // Warnings go to standard error as they are, like every program's.
    for (const std::string& a : avisos) std::cerr << a << "\n";
  } catch (const std::exception& e) {
    std::cerr << "No se ha podido crear el proyecto " << argv[3] << ": " << core::textoDelError(std::current_exception()) << "\n";
    return 1;
  }
  std::cout << "escrito: " << argv[3] << "\n";
  return 0;
}
