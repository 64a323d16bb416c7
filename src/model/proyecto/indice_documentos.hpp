// The elements of an exchange document by local name, gathered in one walk, for the lookups of one
// import: an import looks up dozens of element kinds below the same two roots, and walking the
// whole document for each would read it some twenty times.
#pragma once

#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/xml.hpp"

namespace model::documentos {

// While it lives, every lookup at any depth from `raiz` (`descendientes`, `buscarPorAtributo`,
// `Busqueda` with ".//") reads this index instead of walking the document; the answers are the
// same, in document order. The index is built on the first such lookup. The document must outlive
// it and must not change while it lives. A root already indexed is left to its first index.
class IndicePorNombre {
 public:
  explicit IndicePorNombre(const core::xml::Element& raiz);
  ~IndicePorNombre();
  IndicePorNombre(const IndicePorNombre&) = delete;
  IndicePorNombre& operator=(const IndicePorNombre&) = delete;

  // The index in force for `raiz`, or null when none is.
  static const IndicePorNombre* de(const core::xml::Element& raiz) noexcept;
  // Every element of that local name below the root (any namespace), in document order; null when
  // there is none.
  const std::vector<const core::xml::Element*>* conNombre(std::string_view nombre) const;

 private:
  const core::xml::Element& raiz_;
  bool registrado_ = false;
  mutable bool construido_ = false;
  // The names point into the elements' tags.
  mutable std::unordered_map<std::string_view, std::vector<const core::xml::Element*>> porNombre_;
};

}  // namespace model::documentos
