// Work on a thread of its own whose dialogs and log lines the thread that started it shows.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "catalog/avisos.hpp"
#include "catalog/registro.hpp"

namespace catalog {

// What work on a thread of its own hands to the thread that started it (the one that owns the
// windows), run there in the order it was handed: shown as if the work had run on that thread.
class Relevo {
 public:
  // From the work's thread.
  void pon(std::function<void()> accion);
  // From the work's thread, once it has handed everything.
  void termina();
  // On the starting thread: runs what is handed, in order, until the work has ended and all it
  // handed is run.
  void atiende();
  // Whether the starting thread asked the work to stop (detener).
  bool detenido() const noexcept { return detenido_; }
  // The work is to stop, and what it handed and hands from now on is dropped: on the starting
  // thread, or on any other before the starting thread attends (a dialog atiende has shown would
  // stay up).
  void detener();

 private:
  std::mutex cerrojo_;
  std::condition_variable aviso_;
  std::deque<std::function<void()>> pendientes_;
  bool terminado_ = false;
  std::atomic<bool> detenido_ = false;
};

// The dialogs of work on a thread of its own, shown on the relay's thread by `destino`: each call
// is handed over (Relevo::pon) as it is made, and a message box returns at once. The work's
// dialogs tell it to stop (Progreso::Detenido) once the relay is stopped.
class AvisosEnRelevo : public Avisos {
 public:
  AvisosEnRelevo(Relevo& relevo, Avisos& destino) : relevo_(relevo), destino_(destino) {}
  std::unique_ptr<Progreso> ProgressDialog(const std::string& titulo, const std::string& mensaje) override;
  void MessageBox(const std::string& mensaje, const std::string& titulo) override;

 private:
  class Dialogo;
  Relevo& relevo_;
  Avisos& destino_;
  // The dialogs asked for (touched only on the work's thread) and those shown, by the number of the
  // work's dialog (touched only on the relay's thread).
  std::size_t pedidos_ = 0;
  std::vector<std::unique_ptr<Progreso>> mostrados_;
};

// While it lives, the catalogue's log lines of this thread (registro()) are handed to the relay's
// thread and logged there in their order; each keeps its level.
class RegistroEnRelevo {
 public:
  explicit RegistroEnRelevo(Relevo& relevo);
  ~RegistroEnRelevo();
  RegistroEnRelevo(const RegistroEnRelevo&) = delete;
  RegistroEnRelevo& operator=(const RegistroEnRelevo&) = delete;

 private:
  std::shared_ptr<spdlog::logger> anterior_;
};

}  // namespace catalog
