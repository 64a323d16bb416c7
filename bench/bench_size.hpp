// How large a benchmark runs: its full sizes, or with --smallest one small pass the test command runs.
#pragma once

#include <cstring>

namespace bench {

// The test command runs each benchmark this way only to see that it still runs to the end; its
// figures mean nothing at that size.
inline bool smallest(int argc, char** argv) {
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], "--smallest") == 0) return true;
  return false;
}

}  // namespace bench
