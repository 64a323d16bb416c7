// The state one reading of the exchange-document pair shares between its readers: both roots, the
// records made from document ids, the problems, warnings and notices, and what to remove when it fails.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "core/xml.hpp"
#include "model/proyecto/busqueda_documentos.hpp"
#include "model/proyecto/documentos_intercambio.hpp"
#include "model/proyecto/models.hpp"

namespace model {

class GrupoMaterial;
class Material;
class Proyecto;
namespace huecos_documentos {
struct ContextoLecturaHuecos;
class IndicesHuecos;
}  // namespace huecos_documentos

// Readers of envelope elements, openings and installations all go through one context. Records
// are found again by the document id they were made from (the id map), never by a search built
// from document text. Whatever a reading creates is noted here, so that a reading that fails
// leaves the registries as they were before it.
class ContextoImportacion {
 public:
  // Both documents must live until the context goes or lets them go (`sueltaDocumentos`); `proyecto`
  // may be null (records are then read unlinked).
  ContextoImportacion(const core::xml::Element& raizGbXML, const core::xml::Element& raizXML, Proyecto* proyecto);
  ContextoImportacion(const ContextoImportacion&) = delete;
  ContextoImportacion& operator=(const ContextoImportacion&) = delete;

  // The documents, until `sueltaDocumentos`; asking for them after it is an internal error.
  const core::xml::Element& raizGbXML() const { return documento(raizGbXML_); }
  const core::xml::Element& raizXML() const { return documento(raizXML_); }
  Proyecto* proyecto() const noexcept { return proyecto_; }

  // The lookups of this import, over its prefix map (the system's own unless another is given).
  const documentos::Busqueda& busqueda() const noexcept { return busqueda_; }
  void usaPrefijos(documentos::Prefijos prefijos) { busqueda_ = documentos::Busqueda(std::move(prefijos)); }

  // The documents' elements by their `id`, each indexed once, on first use.
  const documentos::IndicePorId& indiceGbXML() const;
  const documentos::IndicePorId& indiceXML() const;
  // The first element of that name of either document whose `id` is `id`, or null.
  const core::xml::Element* buscaGbXML(std::string_view nombre, std::string_view id) const;
  const core::xml::Element* buscaXML(std::string_view nombre, std::string_view id) const;

  // The id map: the record this import made from the document element of that id (a `Surface` or
  // `Construction` id, say). A later entry under the same id replaces the earlier one.
  void asocia(std::string_view idDocumento, Model* registro);
  Model* registroDe(std::string_view idDocumento) const;

  // Makes a record of class T and notes it as made by this import.
  template <class T>
  orm::made_t<T>* crea(Kwargs kw = {}) {
    auto* r = orm::make<T>(std::move(kw));
    anota(r);
    return r;
  }
  // Makes a record of a class known at run time (a reader choosing the class of an element).
  Model* crea(const orm::ClassInfo& clase);
  // Notes a record made elsewhere (by a reader of the library, say) as made by this import.
  void anota(Model* registro);
  // The material groups this import made, which its later materials of a group name share.
  std::vector<GrupoMaterial*>& gruposMaterial() noexcept { return gruposMaterial_; }
  // The material this import made from a gbXML layer of that id, which the layers of that id share;
  // null when none.
  // A template: the material is known as a record where the layers are read, not here.
  template <class M>
  void asociaMaterialDeCapa(std::string_view idCapa, M* material) {
    materialesPorCapa_.insert_or_assign(std::string(idCapa), MaterialDeCapa{material, material});
  }
  Material* materialDeCapa(std::string_view idCapa) const;
  const std::vector<Model*>& creados() const noexcept { return creados_; }
  bool creado(const Model* registro) const { return enCreados_.contains(registro); }
  // The document id the id map holds the record under (the latest), or the empty text.
  std::string idDe(const Model* registro) const;
  // Removes a record of this import (taking it out of its registry and its parents' lists) and
  // forgets it.
  void descarta(Model* registro) noexcept;

  // What the openings' reader asks of this import: the element the id map holds for a `Surface`
  // id (null when the map holds none, or a record that is no envelope element), and the records it
  // makes noted here. The context must outlive what it returns.
  huecos_documentos::ContextoLecturaHuecos lecturaHuecos(const huecos_documentos::IndicesHuecos* indices = nullptr);

  // The rule every reader of the pair keeps: what a reader accepts, its writer writes back. A
  // reader hands each element it has read here with what its writer would refuse of it (`faltas`,
  // empty when nothing): any refusal is a file error naming the element and its document id, so
  // that the enclosing all-or-nothing step removes what the reading made. It asks nothing of the
  // context: a reader handed only a part of it (the openings') keeps the same rule.
  static void exigeEscribible(std::string_view elemento, std::string_view id, const std::vector<std::string>& faltas);
  // And what it accepts passes its record's own bounds (orm::Model::getErroresDeLimites), as the
  // host file's save holds every record to them: a value outside them (`errores`, empty when none)
  // is a file error naming the element, its document id and the value's label.
  static void exigeDentroDeLimites(std::string_view elemento, std::string_view id,
                                   const std::vector<std::string>& errores);

  // What went wrong without stopping the import, what a reader warns of (an element read without
  // area), and the validity notices a reader gives of an element it read whole and correct (a plain
  // line, no warning); each is also logged.
  void problema(std::string texto);
  const std::vector<std::string>& problemas() const noexcept { return problemas_; }
  void aviso(std::string texto);
  const std::vector<std::string>& avisos() const noexcept { return avisos_; }
  void nota(std::string texto);
  const std::vector<std::string>& notas() const noexcept { return notas_; }

  // Nothing more is read from the documents (what is left of the import works on the records and the
  // host's data alone): the indices over them go, `alSoltar` runs, so that their owner may free
  // them, and the context refuses them from here on. Once only; the later calls do nothing.
  void alSoltarDocumentos(std::function<void()> alSoltar) { alSoltar_ = std::move(alSoltar); }
  void sueltaDocumentos();

  // Runs `paso` all-or-nothing: when it throws, every record it made (and the id-map entries it
  // wrote) is removed, latest first, and the error goes on to the caller.
  template <class F>
  decltype(auto) todoONada(F&& paso) {
    const Marca marca = marcaActual();
    try {
      return std::forward<F>(paso)();
    } catch (...) {
      deshaceHasta(marca);
      throw;
    }
  }

  // A step that puts back what the import is about to change (a link it moves, say). A failed
  // `todoONada` runs its steps and removes its records in the reverse order of their registration.
  void alDeshacer(std::function<void()> paso);
  // A step run only once the import is confirmed (deleting what a new record replaces, say); a
  // failed `todoONada` drops the steps it registered.
  void alConfirmar(std::function<void()> paso);
  // Every reader of the import succeeded: the confirmation steps run, in order, and what was
  // registered so far is no longer undone.
  void confirmar();

 private:
  std::vector<GrupoMaterial*> gruposMaterial_;
  // Each with the record it is, for the id map it stands in: undone with it.
  struct MaterialDeCapa {
    Model* registro;
    Material* material;
  };
  std::map<std::string, MaterialDeCapa, std::less<>> materialesPorCapa_;
  struct Marca {
    std::size_t creados;
    std::size_t asociaciones;
    std::size_t pasos = 0;
    std::size_t confirmaciones = 0;
  };
  Marca marcaActual() const noexcept {
    return {creados_.size(), ordenAsociaciones_.size(), pasosDeshacer_.size(), pasosConfirmar_.size()};
  }
  void deshaceHasta(const Marca& marca) noexcept;
  const core::xml::Element& documento(const core::xml::Element* raiz) const;

  // Null once the documents are let go.
  const core::xml::Element* raizGbXML_;
  const core::xml::Element* raizXML_;
  std::function<void()> alSoltar_;
  Proyecto* proyecto_;
  documentos::Busqueda busqueda_;
  mutable std::unique_ptr<documentos::IndicePorId> indiceGbXML_;
  mutable std::unique_ptr<documentos::IndicePorId> indiceXML_;
  std::map<std::string, Model*, std::less<>> porId_;
  // Each entry written, with what it replaced, so that a failed step can put the map back.
  std::vector<std::pair<std::string, Model*>> ordenAsociaciones_;
  // idDe's answers for every record, made again on the first call after the map changes: the final
  // check asks for each record read, and a search of the entries for each is quadratic.
  mutable std::unordered_map<const Model*, std::string> idPorRegistro_;
  mutable bool idPorRegistroAlDia_ = false;
  std::vector<Model*> creados_;
  // The same records, for telling at once whether one is noted already.
  std::unordered_set<const Model*> enCreados_;
  // Each undo step with the number of records made before it, so that undoing interleaves the
  // steps with the removals.
  std::vector<std::pair<std::size_t, std::function<void()>>> pasosDeshacer_;
  std::vector<std::function<void()>> pasosConfirmar_;
  std::vector<std::string> problemas_;
  std::vector<std::string> avisos_;
  std::vector<std::string> notas_;
};

}  // namespace model
