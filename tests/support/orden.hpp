// A shell command run for a test: what it printed on either output and how it ended.
#pragma once

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>

namespace modeltest {

// What the command prints on either output, through a pipe (a file size limit never cuts it), and
// its exit code: -1 when a signal ended it, -2 when it could not be started.
inline std::pair<std::string, int> corre(const std::string& orden) {
  std::string salida;
  FILE* tubo = ::popen((orden + " 2>&1").c_str(), "r");
  if (!tubo) return {salida, -2};
  std::array<char, 256> trozo{};
  while (std::fgets(trozo.data(), static_cast<int>(trozo.size()), tubo)) salida += trozo.data();
  const int estado = ::pclose(tubo);
  return {salida, WIFEXITED(estado) ? WEXITSTATUS(estado) : -1};
}

// What a program printed on each output, and its exit code (-1 when a signal ended it).
struct Salida {
  std::string salida;
  std::string errores;
  int estado = -1;
};

// `orden` run in `carpeta` with HOME at `home` (unless the command sets its own), its two outputs
// apart, through files in `carpeta` that are removed afterwards.
inline Salida correEn(const std::filesystem::path& carpeta, const std::filesystem::path& home,
                      const std::string& orden) {
  const auto citado = [](const std::filesystem::path& p) { return "'" + p.string() + "'"; };
  const auto leer = [](const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  };
  const std::filesystem::path salida = carpeta / "salida.txt";
  const std::filesystem::path errores = carpeta / "errores.txt";
  const std::string todo = "cd " + citado(carpeta) + " && HOME=" + citado(home) + " " + orden + " >" +
                           citado(salida) + " 2>" + citado(errores);
  const int estado = std::system(todo.c_str());
  Salida s{leer(salida), leer(errores), WIFEXITED(estado) ? WEXITSTATUS(estado) : -1};
  std::filesystem::remove(salida);
  std::filesystem::remove(errores);
  return s;
}

}  // namespace modeltest
