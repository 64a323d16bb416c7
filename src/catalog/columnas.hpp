// Typed reads of one column of a catalogue row and the five icon slots a product or glass shows.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "addon/productos.hpp"
#include "catalog/filas.hpp"
#include "core/value.hpp"

namespace catalog {

// A text column: null reads as the empty text; any other kind that is not a text is a
// core::FileError naming table and column.
std::string textoDe(const FilaCatalogo& fila, std::string_view columna);
// The Catalan twin of a text column as a text; empty when the row has none or holds no text there
// (a Spanish session reads nothing else of it).
std::string gemeloCatalan(const FilaCatalogo& fila, std::string_view columna);
// A number column (integers and reals, not flags) as a real; anything else, null included, is a
// core::FileError naming table and column.
double numeroDe(const FilaCatalogo& fila, std::string_view columna);
// numeroDe keeping the kind the cell holds, a whole number or a real.
addon::NumeroCatalogo numeroCatalogoDe(const FilaCatalogo& fila, std::string_view columna);
// numeroDe where null reads as none.
std::optional<double> numeroOpcionalDe(const FilaCatalogo& fila, std::string_view columna);

// The icons a product's or glass's icon rows name (column `icono`), found in `listadoIconos` by
// their ID, into five slots: each icon goes to the slot of its first occurrence among the found
// ones (counted from 1), so a repeated icon leaves the slot of its repetition empty; icons past the
// fifth are dropped. A row naming no loaded icon takes no position.
std::array<addon::IconoPtr, 5> iconosDe(const std::vector<FilaCatalogo>& filasIcono,
                                        const std::vector<addon::IconoPtr>& listadoIconos);

}  // namespace catalog
