// Writes the hourly climate files of the ISO 52016 calculation, one per climate-zone key, from the
// reference climates' EPW files: nv-climas-horarios <EPW folder> <directorioActual>
#include <exception>
#include <iostream>

#include "core/errors.hpp"
#include "core/proceso.hpp"
#include "tarvo/climas_horarios.hpp"
#include "tarvo/standin/clima_horario.hpp"

int main(int argc, char** argv) {
  core::preparaPrograma();
  if (argc != 3) {
    std::cerr << "uso: " << argv[0] << " <carpeta de EPW> <directorioActual>\n";
    return 2;
  }
  try {
    tarvo::standin::escribeClimasHorarios(argv[1], argv[2]);
  } catch (const std::exception& e) {
    std::cerr << argv[0] << ": " << core::textoDelError(std::current_exception()) << "\n";
    return 1;
  }
  std::cout << "escritos: " << tarvo::kZonasClimaHorario.size() << " archivos de clima en "
            << tarvo::carpetaClimasHorarios(argv[2]).string() << "\n";
  return 0;
}
