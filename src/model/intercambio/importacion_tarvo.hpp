// The frame every step of a project's import from its host arrays makes its records in.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/errors.hpp"
#include "model/proyecto/filas_tarvo.hpp"
#include "model/proyecto/proyecto.hpp"

namespace model::importacion {

// An item of one of the host's lists as the messages name it: what the list holds, its place in
// the list (from 0), its name as the host gives it (null when the item has none to give), where
// the host keeps items of one kind in several lists, which list, and whose lists they are (empty:
// the project's).
struct Entrada {
  std::string_view tipo;
  std::size_t posicion;
  Value nombre;
  std::string_view lista{};
  std::string_view deQuien{};

  // "<tipo> <place counted from 1> «<name>» [de la lista de <lista>] del proyecto de Tarvo" (or
  // whose lists they are in place of "del proyecto de Tarvo").
  std::string donde() const;
};

// The failure of an item's reading told again with the item named after its message, of the same
// kind (user data or file); a fault of the program, or of input and output, goes on as it is. Only
// to be called while the failure is being handled.
[[noreturn]] void relanza(const core::Error& error, const Entrada& entrada);

// One step of a project's import from its host arrays: the records it makes and what it noted on
// the way. A record is made, linked to the project, filled by its own reading and its name decoded
// from the host's code page, then noted as the step's.
class PasoTarvo {
 public:
  explicit PasoTarvo(Proyecto& proyecto) : proyecto_(proyecto) {}
  // A step whose records belong to another record of the project (the installations of an
  // installations measure of one of its sets): each is linked to `dueno` through `enlace` instead of
  // to the project, and the step runs all-or-nothing over `dueno`.
  PasoTarvo(Proyecto& proyecto, orm::Model& dueno, const orm::Handle& enlace)
      : proyecto_(proyecto), dueno_(&dueno), enlace_(&enlace) {}
  PasoTarvo(const PasoTarvo&) = delete;
  PasoTarvo& operator=(const PasoTarvo&) = delete;

  Proyecto& proyecto() const noexcept { return proyecto_; }

  // Runs the step all-or-nothing over the project: when it fails, every record made since it began
  // (those the records' own readings made too: roots, polygons, materials) is removed and the
  // project's lists are as they were; the error goes on to the caller.
  template <class F>
  decltype(auto) todoONada(F&& paso) {
    return filas::leerTodoONada(dueno_ ? *dueno_ : static_cast<orm::Model&>(proyecto_), std::forward<F>(paso));
  }

  // The frame: a new record of `clase` (a class of the family T), linked to the project (or the
  // step's owner), filled by
  // `rellena` (the family's own reading of the item) and its name decoded. A failure of the reading
  // names the item.
  template <class T, class F>
  T& importa(const orm::ClassInfo& clase, const Entrada& entrada, F&& rellena) {
    T* registro = orm::as<T>(clase.construct());
    if (!registro) throw core::InternalError("importacion::PasoTarvo::importa: " + clase.name() + " is of another family");
    if (dueno_)
      static_cast<orm::Model*>(registro)->set(*enlace_, Value(dueno_));
    else
      registro->set(T::proyecto, &proyecto_);
    try {
      std::forward<F>(rellena)(*registro);
    } catch (const core::Error& e) {
      relanza(e, entrada);
    }
    decodificaNombre(*registro);
    anotaEleccionesFueraDeLista(*registro, entrada);
    creados_.push_back(registro);
    return *registro;
  }

  // A name the host gave in its own code page, as the characters it stands for.
  template <class T>
  static void decodificaNombre(T& registro) {
    const Value leido = registro.value(T::nombre);
    if (leido.isBytes()) registro.set(T::nombre, filas::desdeTarvo(leido));
  }

  const std::vector<orm::Model*>& creados() const noexcept { return creados_; }
  // What went wrong without stopping the step (layers a construction cannot hold, a solar
  // protection left out); each is also told to the program's diagnostics.
  void problema(std::string texto);
  const std::vector<std::string>& problemas() const noexcept { return problemas_; }

 private:
  // A choice the host gave as a text none of its field's choices is (a damaged file's 'Sud' for an
  // orientation): the record keeps the text, so that its own check refuses it wherever it goes
  // (the copies of a measure set's improved building too) and the save leaves it out with what
  // names it; every read of the choice through its enum finds none. The empty text is the host's
  // own way of giving no choice and is left to the check.
  void anotaEleccionesFueraDeLista(const orm::Model& registro, const Entrada& entrada);

  Proyecto& proyecto_;
  orm::Model* dueno_ = nullptr;
  const orm::Handle* enlace_ = nullptr;
  std::vector<orm::Model*> creados_;
  std::vector<std::string> problemas_;
};

}  // namespace model::importacion
