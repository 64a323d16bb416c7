// What the catalogue commands show the user: a progress dialog and a message box, behind one small
// interface so that the commands run without a display (windows, console, tests).
#pragma once

#include <memory>
#include <string>

namespace catalog {

// A progress dialog with a maximum of 100 and a fixed message.
class Progreso {
 public:
  virtual ~Progreso() = default;
  virtual void Update(int valor) = 0;
  virtual void Destroy() = 0;
  // The work stopped on a failure: the dialog is set to 100 and destroyed next all the same, which a
  // console that prints the values would read as done.
  virtual void Interrumpido() {}
  // The work is waiting on a server: called about once a second meanwhile, between the values, so
  // that the dialog shows it goes on.
  virtual void Espera() {}
  // Whether whoever shows the dialog asked the work to stop: the work ends at its next step, and
  // what it did is dropped.
  virtual bool Detenido() const { return false; }
};

class Avisos {
 public:
  virtual ~Avisos() = default;
  // A progress dialog without parent, shown until Destroy.
  virtual std::unique_ptr<Progreso> ProgressDialog(const std::string& titulo, const std::string& mensaje) = 0;
  // A modal message box with the toolkit's default style; returns when the user has closed it.
  virtual void MessageBox(const std::string& mensaje, const std::string& titulo) = 0;
};

}  // namespace catalog
