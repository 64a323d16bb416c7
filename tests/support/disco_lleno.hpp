// A disk that fills mid-write, as a test makes it: a limit on the size of the files this process,
// and every program it starts while the limit holds, may write. A write past it fails (SIGXFSZ is
// ignored, so the write returns EFBIG instead of ending the process) as one on a full disk does.
// Both are put back when it goes.
#pragma once

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>

namespace modeltest {

class DiscoLleno {
 public:
  explicit DiscoLleno(rlim_t bytes) : senal_(std::signal(SIGXFSZ, SIG_IGN)) {
    EXPECT_EQ(::getrlimit(RLIMIT_FSIZE, &antes_), 0);
    rlimit limite = antes_;
    limite.rlim_cur = bytes;
    EXPECT_EQ(::setrlimit(RLIMIT_FSIZE, &limite), 0);
  }
  ~DiscoLleno() {
    ::setrlimit(RLIMIT_FSIZE, &antes_);
    std::signal(SIGXFSZ, senal_);
  }
  DiscoLleno(const DiscoLleno&) = delete;
  DiscoLleno& operator=(const DiscoLleno&) = delete;

 private:
  void (*senal_)(int);
  rlimit antes_{};
};

}  // namespace modeltest
