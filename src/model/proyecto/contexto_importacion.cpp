// The shared state of one reading of the exchange-document pair.
#include "model/proyecto/contexto_importacion.hpp"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <string>
#include <utility>

#include "core/diagnostics.hpp"
#include "core/errors.hpp"


namespace model {

using core::xml::Element;

namespace {

// The import's log (core::registroConNombre): standard output belongs to the program.
spdlog::logger& registro() {
  static const std::shared_ptr<spdlog::logger> logger = core::registroConNombre("importacion");
  return *logger;
}

// The refusal of an element of the documents: what it is, its id, why, and each thing said.
[[noreturn]] void rechaza(std::string_view elemento, std::string_view id, std::string_view porque,
                          const std::vector<std::string>& lista) {
  std::string texto = "El documento de intercambio da " + std::string(elemento) + " (id «" + std::string(id) + "»)" +
                      std::string(porque);
  for (std::size_t i = 0; i < lista.size(); ++i) texto += (i ? "; " : "") + lista[i];
  throw core::FileError(texto);
}

}  // namespace

ContextoImportacion::ContextoImportacion(const Element& raizGbXML, const Element& raizXML, Proyecto* proyecto)
    : raizGbXML_(&raizGbXML), raizXML_(&raizXML), proyecto_(proyecto) {}

const Element& ContextoImportacion::documento(const Element* raiz) const {
  if (!raiz) throw core::InternalError("ContextoImportacion: the documents were asked for after sueltaDocumentos");
  return *raiz;
}

void ContextoImportacion::sueltaDocumentos() {
  if (!raizGbXML_) return;
  indiceGbXML_.reset();
  indiceXML_.reset();
  raizGbXML_ = nullptr;
  raizXML_ = nullptr;
  if (alSoltar_) std::exchange(alSoltar_, nullptr)();
}

const documentos::IndicePorId& ContextoImportacion::indiceGbXML() const {
  if (!indiceGbXML_) indiceGbXML_ = std::make_unique<documentos::IndicePorId>(raizGbXML());
  return *indiceGbXML_;
}

const documentos::IndicePorId& ContextoImportacion::indiceXML() const {
  if (!indiceXML_) indiceXML_ = std::make_unique<documentos::IndicePorId>(raizXML());
  return *indiceXML_;
}

const Element* ContextoImportacion::buscaGbXML(std::string_view nombre, std::string_view id) const {
  return indiceGbXML().buscar(kNamespaceGbXML, nombre, id);
}

const Element* ContextoImportacion::buscaXML(std::string_view nombre, std::string_view id) const {
  return indiceXML().buscar(kNamespaceQuenta, nombre, id);
}

void ContextoImportacion::asocia(std::string_view idDocumento, Model* registro) {
  auto it = porId_.find(idDocumento);
  Model* anterior = it == porId_.end() ? nullptr : it->second;
  ordenAsociaciones_.emplace_back(std::string(idDocumento), anterior);
  porId_.insert_or_assign(std::string(idDocumento), registro);
  idPorRegistroAlDia_ = false;
}

Model* ContextoImportacion::registroDe(std::string_view idDocumento) const {
  auto it = porId_.find(idDocumento);
  return it == porId_.end() ? nullptr : it->second;
}

Material* ContextoImportacion::materialDeCapa(std::string_view idCapa) const {
  const auto it = materialesPorCapa_.find(idCapa);
  return it == materialesPorCapa_.end() ? nullptr : it->second.material;
}

Model* ContextoImportacion::crea(const orm::ClassInfo& clase) {
  Model* r = clase.construct();
  anota(r);
  return r;
}

void ContextoImportacion::anota(Model* registro) {
  if (registro && enCreados_.insert(registro).second) creados_.push_back(registro);
}

std::string ContextoImportacion::idDe(const Model* registro) const {
  if (!idPorRegistroAlDia_) {
    // In the order written, so that the latest entry still holding a record is the one kept.
    idPorRegistro_.clear();
    for (const auto& [id, anterior] : ordenAsociaciones_) {
      (void)anterior;
      if (const auto e = porId_.find(id); e != porId_.end()) idPorRegistro_[e->second] = id;
    }
    idPorRegistroAlDia_ = true;
  }
  const auto it = idPorRegistro_.find(registro);
  return it == idPorRegistro_.end() ? std::string() : it->second;
}

void ContextoImportacion::exigeEscribible(std::string_view elemento, std::string_view id,
                                          const std::vector<std::string>& faltas) {
  if (!faltas.empty()) rechaza(elemento, id, ", que no se podría volver a escribir: ", faltas);
}

void ContextoImportacion::exigeDentroDeLimites(std::string_view elemento, std::string_view id,
                                               const std::vector<std::string>& errores) {
  if (!errores.empty())
    rechaza(elemento, id, errores.size() == 1 ? " con un dato no válido: " : " con datos no válidos: ", errores);
}

void ContextoImportacion::problema(std::string texto) {
  registro().warn("{}", texto);
  problemas_.push_back(std::move(texto));
}

// The readers' warnings and notices are kept for the caller, and logged only at the debug level:
// the caller shows them.
void ContextoImportacion::aviso(std::string texto) {
  registro().debug("{}", texto);
  avisos_.push_back(std::move(texto));
}

void ContextoImportacion::nota(std::string texto) {
  registro().debug("{}", texto);
  notas_.push_back(std::move(texto));
}

void ContextoImportacion::descarta(Model* registro) noexcept {
  if (!registro) return;
  if (enCreados_.erase(registro)) std::erase(creados_, registro);
  try {
    registro->delete_();
  } catch (...) {  // NOLINT(bugprone-empty-catch): removal runs while another failure goes on
  }
}

void ContextoImportacion::alDeshacer(std::function<void()> paso) {
  pasosDeshacer_.emplace_back(creados_.size(), std::move(paso));
}

void ContextoImportacion::alConfirmar(std::function<void()> paso) { pasosConfirmar_.push_back(std::move(paso)); }

void ContextoImportacion::confirmar() {
  pasosDeshacer_.clear();
  // Taken out first: a step that fails leaves none of them to run twice.
  auto pasos = std::exchange(pasosConfirmar_, {});
  for (auto& paso : pasos) paso();
}

void ContextoImportacion::deshaceHasta(const Marca& marca) noexcept {
  // Latest first: a record is removed before the records it was linked to, and an undo step runs
  // once the records made after it are gone.
  while (creados_.size() > marca.creados || pasosDeshacer_.size() > marca.pasos) {
    if (pasosDeshacer_.size() > marca.pasos &&
        (creados_.size() <= marca.creados || pasosDeshacer_.back().first >= creados_.size())) {
      auto paso = std::move(pasosDeshacer_.back().second);
      pasosDeshacer_.pop_back();
      try {
        paso();
      } catch (const std::exception& e) {
        // Putting back must go on: one step that cannot leaves the rest to do.
        core::reportDiagnostic(std::string("No se pudo deshacer un paso de la importación: ") + e.what());
      } catch (...) {
        core::reportDiagnostic("No se pudo deshacer un paso de la importación");
      }
      continue;
    }
    Model* r = creados_.back();
    creados_.pop_back();
    enCreados_.erase(r);
    try {
      r->delete_();
    } catch (...) {  // NOLINT(bugprone-empty-catch): the failure that started the removal goes on
    }
  }
  while (ordenAsociaciones_.size() > marca.asociaciones) {
    auto& [id, anterior] = ordenAsociaciones_.back();
    if (anterior)
      porId_.insert_or_assign(id, anterior);
    else
      porId_.erase(id);
    ordenAsociaciones_.pop_back();
    idPorRegistroAlDia_ = false;
  }
  // A layer's material undone with the records made since the mark is no longer the layer's.
  std::erase_if(materialesPorCapa_, [this](const auto& e) {
    const auto it = porId_.find(e.first);
    return it == porId_.end() || it->second != e.second.registro;
  });
  if (pasosConfirmar_.size() > marca.confirmaciones) pasosConfirmar_.resize(marca.confirmaciones);
}

}  // namespace model
