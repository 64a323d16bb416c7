// The host's folder service.
#pragma once

#include <string>

namespace tarvo {

namespace standin {
// The user's documents folder: $HOME/Documents, or the working folder when HOME is not set.
std::string directorioDocumentos();
}  // namespace standin

// The host's `BuscaDirectorios`: the folders the host works with, found when it is made. Forwards
// to the current host, for callers not yet switched to `host()`.
class BuscaDirectorios {
 public:
  BuscaDirectorios();
  // The user's documents folder, as a path text.
  const std::string& DirectorioDoc() const noexcept { return directorioDoc_; }

 private:
  std::string directorioDoc_;
};

}  // namespace tarvo
