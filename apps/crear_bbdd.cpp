// nv-crear-bbdd script.sql bbdd.dat: a fresh SQLite file from an SQL script (the sample catalogue
// the build packs into its offline archive).
#include <filesystem>
#include <iostream>

#include "core/errors.hpp"
#include "core/proceso.hpp"
#include "tarvo/standin/bbdd.hpp"

int main(int argc, char** argv) {
  core::preparaPrograma();
  if (argc != 3) {
    std::cerr << "uso: " << argv[0] << " script.sql bbdd.dat\n";
    return 2;
  }
  try {
    std::filesystem::remove(argv[2]);
    tarvo::crearBaseDatosDesdeScript(argv[2], argv[1]);
  } catch (const std::exception& e) {
    std::cerr << core::textoDelError(std::current_exception()) << "\n";
    return 1;
  }
  return 0;
}
