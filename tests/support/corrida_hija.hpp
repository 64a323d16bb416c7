// Another run of a program, as a child process of the test: it does what it is given and then waits,
// alive, until the test kills it, as a program is killed mid-run. What it made and holds is another
// process's, as another program's would be.
#pragma once

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <exception>
#include <functional>
#include <string>

namespace modeltest {

class CorridaHija {
 public:
  // Runs `haz` in the child; what it returns is dijo() (an error's text after "!" when it throws).
  // The test process must have no other threads: the child runs `haz` alone.
  explicit CorridaHija(const std::function<std::string()>& haz) {
    int respuesta[2];
    int vida[2];
    if (::pipe(respuesta) != 0 || ::pipe(vida) != 0) {
      ADD_FAILURE() << "no pipe";
      return;
    }
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(respuesta[0]);
      ::close(vida[1]);
      std::string dicho;
      try {
        dicho = haz();
      } catch (const std::exception& e) {
        dicho = std::string("!") + e.what();
      }
      dicho += '\n';
      (void)!::write(respuesta[1], dicho.data(), dicho.size());
      ::close(respuesta[1]);
      // Until it is killed, or the test is gone and the pipe with it.
      char c;
      while (::read(vida[0], &c, 1) > 0) {
      }
      ::_exit(0);
    }
    ::close(respuesta[1]);
    ::close(vida[0]);
    vida_ = vida[1];
    char c;
    while (::read(respuesta[0], &c, 1) == 1 && c != '\n') dijo_ += c;
    ::close(respuesta[0]);
  }
  ~CorridaHija() { mata(); }
  CorridaHija(const CorridaHija&) = delete;
  CorridaHija& operator=(const CorridaHija&) = delete;

  const std::string& dijo() const { return dijo_; }

  // Kills it as a user or the system does: nothing of its own runs after.
  void mata() {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      int estado = 0;
      ::waitpid(pid_, &estado, 0);
      pid_ = -1;
    }
    if (vida_ >= 0) ::close(vida_);
    vida_ = -1;
  }

 private:
  pid_t pid_ = -1;
  int vida_ = -1;
  std::string dijo_;
};

}  // namespace modeltest
