// What the readers of one exchange-document pair share while they rebuild installations: the two
// roots, their elements by id, the problems found and the records created, undone all together
// when the reading fails.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/xml.hpp"
#include "model/documentos_intercambio.hpp"
#include "orm/model.hpp"

namespace model {

// A reading is all or nothing: every record it creates and every link it changes is recorded here,
// and unless the reading is confirmed the context puts the registries back as they were (created
// records deleted, replaced links restored) when it is undone or destroyed.
class ContextoImportacionInstalaciones {
 public:
  ContextoImportacionInstalaciones(const core::xml::Element& raizGBXML, const core::xml::Element& raizXML);
  ContextoImportacionInstalaciones(const ContextoImportacionInstalaciones&) = delete;
  ContextoImportacionInstalaciones& operator=(const ContextoImportacionInstalaciones&) = delete;
  ~ContextoImportacionInstalaciones();

  const core::xml::Element& raizGBXML() const noexcept { return raizGBXML_; }
  const core::xml::Element& raizXML() const noexcept { return raizXML_; }

  // The first element of that name and id in each document, or null; each document is indexed
  // once, on the first look-up.
  const core::xml::Element* elementoGbXML(std::string_view nombre, std::string_view id) const;
  const core::xml::Element* elementoXML(std::string_view nombre, std::string_view id) const;

  // What the reading noticed and let pass, for the user.
  void problema(std::string texto) { problemas_.push_back(std::move(texto)); }
  const std::vector<std::string>& problemas() const noexcept { return problemas_; }

  // A new record of class T, deleted again if the reading is undone.
  template <class T>
  T* crear() {
    T* r = orm::make<T>();
    registrar(*r);
    return r;
  }
  // A record made by the reading elsewhere, deleted again if the reading is undone.
  void registrar(orm::Model& creado);
  const std::vector<orm::Model*>& creados() const noexcept { return creados_; }

  // A step that puts back what the reading is about to change; undoing runs the steps and the
  // deletions of created records in the reverse order of their registration.
  void alDeshacer(std::function<void()> paso) { pasos_.push_back(std::move(paso)); }
  // A step run only when the reading is confirmed (such as deleting what a new record replaces).
  void alConfirmar(std::function<void()> paso) { alConfirmar_.push_back(std::move(paso)); }

  // The reading succeeded: its records stay, the confirmation steps run. Nothing is undone after.
  void confirmar();
  // The reading failed: everything recorded is put back. Done at most once.
  void deshacer() noexcept;

 private:
  const core::xml::Element& raizGBXML_;
  const core::xml::Element& raizXML_;
  mutable std::unique_ptr<documentos::IndicePorId> indiceGbXML_;
  mutable std::unique_ptr<documentos::IndicePorId> indiceXML_;
  std::vector<std::string> problemas_;
  std::vector<orm::Model*> creados_;
  std::vector<std::function<void()>> pasos_;
  std::vector<std::function<void()>> alConfirmar_;
  bool cerrado_ = false;
};

}  // namespace model
