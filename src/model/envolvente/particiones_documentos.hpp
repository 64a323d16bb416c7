// The interior partitions in the exchange documents: their reading from the document pair and their
// Quenta `Construction` records.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/xml.hpp"
#include "model/proyecto/models.hpp"

namespace model {

class ContextoImportacion;
class Cerramiento;

namespace particiones {

// Read a known or estimated partition (the default-mode partitions read as every default-mode
// element does) from its gbXML `Surface`, the gbXML `Construction` it names and, when `estaXML`,
// the Quenta `Construction` of the same id. Run inside the opaque elements' reader, which makes it
// all or nothing and names the element in the import's id map.
void leeConocida(Cerramiento& r, ContextoImportacion& ctx, const core::xml::Element& surface, bool estaXML);
void leeEstimada(Cerramiento& r, ContextoImportacion& ctx, const core::xml::Element& surface, bool estaXML);
void leeInferiorEstimada(Cerramiento& r, ContextoImportacion& ctx, const core::xml::Element& surface, bool estaXML);

// The Quenta record of each partition class that writes one.
enum class Registro : std::uint8_t {
  VerticalEstimada,
  SuperiorDefecto,
  SuperiorEstimada,
  SuperiorConocida,
  InferiorDefecto,
  InferiorEstimada,
  InferiorConocida,
  // The party wall has no surface in the gbXML document: its record carries it whole.
  Medianera,
};

// The calculation type of the party wall's record, by which the reader knows it.
inline constexpr std::string_view kTipoRegistroMedianera = "Medianera";

// Appends the partition's `Construction` record under `elementoPadre`; the partition is only read.
void exportarRegistro(const Cerramiento& r, core::xml::Element& elementoPadre, Registro registro);

}  // namespace particiones
}  // namespace model
