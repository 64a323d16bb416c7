// The shared context of the installations' exchange-document readers.
#include "model/importacion_instalaciones.hpp"

#include "core/diagnostics.hpp"

namespace model {

ContextoImportacionInstalaciones::ContextoImportacionInstalaciones(const core::xml::Element& raizGBXML,
                                                                   const core::xml::Element& raizXML)
    : raizGBXML_(raizGBXML), raizXML_(raizXML) {}

ContextoImportacionInstalaciones::~ContextoImportacionInstalaciones() { deshacer(); }

const core::xml::Element* ContextoImportacionInstalaciones::elementoGbXML(std::string_view nombre,
                                                                          std::string_view id) const {
  if (!indiceGbXML_) indiceGbXML_ = std::make_unique<documentos::IndicePorId>(raizGBXML_);
  return indiceGbXML_->buscar(kNamespaceGbXML, nombre, id);
}

const core::xml::Element* ContextoImportacionInstalaciones::elementoXML(std::string_view nombre,
                                                                        std::string_view id) const {
  if (!indiceXML_) indiceXML_ = std::make_unique<documentos::IndicePorId>(raizXML_);
  return indiceXML_->buscar(kNamespaceQuenta, nombre, id);
}

void ContextoImportacionInstalaciones::registrar(orm::Model& creado) {
  creados_.push_back(&creado);
  pasos_.push_back([&creado] { creado.delete_(); });
}

void ContextoImportacionInstalaciones::confirmar() {
  if (cerrado_) return;
  cerrado_ = true;
  pasos_.clear();
  for (auto& paso : alConfirmar_) paso();
  alConfirmar_.clear();
}

void ContextoImportacionInstalaciones::deshacer() noexcept {
  if (cerrado_) return;
  cerrado_ = true;
  for (auto it = pasos_.rbegin(); it != pasos_.rend(); ++it) {
    try {
      (*it)();
    } catch (const std::exception& e) {
      // Putting back must go on: one step that cannot leaves the rest to do.
      core::reportDiagnostic(std::string("No se pudo deshacer un paso de la importación: ") + e.what());
    }
  }
  pasos_.clear();
  alConfirmar_.clear();
  creados_.clear();
}

}  // namespace model
