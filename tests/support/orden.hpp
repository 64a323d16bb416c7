// A shell command run for a test: what it printed on either output and how it ended.
#pragma once

#include <sys/wait.h>

#include <array>
#include <cstdio>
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

}  // namespace modeltest
