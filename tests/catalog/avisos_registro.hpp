// Dialogs that record what the catalogue commands show, for tests.
#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "catalog/avisos.hpp"

namespace catalogtest {

// Each ProgressDialog call appends a record to dialogos and returns a Barra that writes its
// updates, waits and destruction into that record, while MessageBox appends to mensajes, so a test
// can read both lists in call order afterwards.
struct Mensaje {
  std::string mensaje;
  std::string titulo;
  friend bool operator==(const Mensaje&, const Mensaje&) = default;
  friend std::ostream& operator<<(std::ostream& o, const Mensaje& m) { return o << "«" << m.mensaje << "» / «" << m.titulo << "»"; }
};

struct DialogoProgreso {
  std::string titulo;
  std::string mensaje;
  std::vector<int> valores;
  bool destruido = false;
  int esperas = 0;  // Progreso::Espera calls
};

class AvisosRegistro : public catalog::Avisos {
 public:
  std::vector<DialogoProgreso> dialogos;
  std::vector<Mensaje> mensajes;

  std::unique_ptr<catalog::Progreso> ProgressDialog(const std::string& titulo, const std::string& mensaje) override {
    dialogos.push_back({titulo, mensaje, {}, false, 0});
    return std::make_unique<Barra>(*this, dialogos.size() - 1);
  }
  // The message comes first here, the reverse of ProgressDialog's order.
  void MessageBox(const std::string& mensaje, const std::string& titulo) override {
    mensajes.push_back({mensaje, titulo});
  }

 private:
  class Barra : public catalog::Progreso {
   public:
    Barra(AvisosRegistro& a, std::size_t i) : a_(a), i_(i) {}
    void Update(int valor) override { a_.dialogos[i_].valores.push_back(valor); }
    // Only marks the record: it stays in dialogos, and a later Update would still add to it.
    void Destroy() override { a_.dialogos[i_].destruido = true; }
    void Espera() override { ++a_.dialogos[i_].esperas; }

   private:
    AvisosRegistro& a_;
    // An index, since a later ProgressDialog can reallocate dialogos and leave a pointer dangling;
    // removing entries while a bar is in use would break it.
    std::size_t i_;
  };
};

}  // namespace catalogtest
