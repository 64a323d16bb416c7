// What every program does before anything else.
#include "core/proceso.hpp"

#include <sys/resource.h>

#include <algorithm>
#include <csignal>

#include "core/diagnostics.hpp"

namespace core {

void preparaPrograma() noexcept {
  std::signal(SIGXFSZ, SIG_IGN);
  // Enough for any archive, yet bounded: some libraries walk every possible descriptor when they
  // start a program.
  constexpr rlim_t kDescriptores = 65536;
  rlimit limite{};
  if (::getrlimit(RLIMIT_NOFILE, &limite) == 0 && limite.rlim_cur < kDescriptores) {
    limite.rlim_cur = limite.rlim_max == RLIM_INFINITY ? kDescriptores : std::min(limite.rlim_max, kDescriptores);
    ::setrlimit(RLIMIT_NOFILE, &limite);
  }
  try {
    registroDePrograma();
  } catch (...) {
    // Without memory for its log the program still runs; the log keeps spdlog's own set-up.
  }
}

}  // namespace core
