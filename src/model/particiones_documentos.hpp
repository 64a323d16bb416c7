// The interior partitions in the exchange documents: their reading from the document pair and their
// Quenta `Construction` records.
#pragma once

#include <cstdint>

#include "core/xml.hpp"
#include "model/models.hpp"

namespace model {

class ContextoImportacion;

namespace particiones {

// Reads a partition from its gbXML `Surface`, the gbXML `Construction` it names and, when
// `estaXML`, the Quenta `Construction` of the same id. Run inside the opaque elements' reader,
// which makes it all or nothing and names the element in the import's id map.
using LectorDocumentos = void (*)(Model& elemento, ContextoImportacion& ctx, const core::xml::Element& surface,
                                  bool estaXML);

// The reader of a known or estimated partition; null for every other element (the default-mode
// partitions read as every default-mode element does).
LectorDocumentos lectorDocumentos(const Model& elemento);

// The Quenta record of each partition class that writes one.
enum class Registro : std::uint8_t {
  VerticalEstimada,
  SuperiorDefecto,
  SuperiorEstimada,
  SuperiorConocida,
  InferiorDefecto,
  InferiorEstimada,
  InferiorConocida,
};

// Appends the partition's `Construction` record under `elementoPadre`; the partition is only read.
void exportarRegistro(const Model& r, core::xml::Element& elementoPadre, Registro registro);

}  // namespace particiones
}  // namespace model
