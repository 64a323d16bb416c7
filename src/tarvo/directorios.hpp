// The host's folder service.
#pragma once

#include <string>

namespace tarvo {

// The host's `BuscaDirectorios`: the folders the host works with, found when it is made.
class BuscaDirectorios {
 public:
  BuscaDirectorios();
  // The user's documents folder, as a path text. The stand-in gives $HOME/Documents, or the
  // working folder when HOME is not set.
  const std::string& DirectorioDoc() const noexcept { return directorioDoc_; }

 private:
  std::string directorioDoc_;
};

}  // namespace tarvo
