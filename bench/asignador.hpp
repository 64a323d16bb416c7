// What the benchmarks ask of the allocator the programs run on: jemalloc in the release build, the
// C library's under the sanitizers.
#pragma once

#include <malloc.h>

#include <cstddef>
#include <cstdint>

#ifdef NV_JEMALLOC
#include <jemalloc/jemalloc.h>
#endif

namespace bench {

// Hands the blocks freed so far back to the system, so that the resident set measured next holds
// only what is in use.
inline void devuelveLoLiberado() {
#ifdef NV_JEMALLOC
  static_assert(MALLCTL_ARENAS_ALL == 4096, "every arena's index, as the name below spells it");
  mallctl("arena.4096.purge", nullptr, nullptr, nullptr, 0);
#else
  malloc_trim(0);
#endif
}

// The bytes the program holds in blocks in use (freed blocks the allocator keeps do not count).
inline std::size_t bytesEnUso() {
#ifdef NV_JEMALLOC
  std::uint64_t epoca = 1;
  std::size_t tam = sizeof(epoca);
  mallctl("epoch", &epoca, &tam, &epoca, tam);
  std::size_t enUso = 0;
  tam = sizeof(enUso);
  if (mallctl("stats.allocated", &enUso, &tam, nullptr, 0) != 0) return 0;
  return enUso;
#else
  return mallinfo2().uordblks;
#endif
}

// The most bytes this thread has held in blocks in use since `empiezaPicoEnUso` (blocks freed and
// kept by the allocator for reuse do not count); 0 where the allocator keeps no such count (the C
// library's).
inline void empiezaPicoEnUso() {
#ifdef NV_JEMALLOC
  mallctl("thread.peak.reset", nullptr, nullptr, nullptr, 0);
#endif
}
inline std::size_t picoEnUso() {
#ifdef NV_JEMALLOC
  std::uint64_t pico = 0;
  std::size_t tam = sizeof(pico);
  if (mallctl("thread.peak.read", &pico, &tam, nullptr, 0) != 0) return 0;
  return static_cast<std::size_t>(pico);
#else
  return 0;
#endif
}

}  // namespace bench
