// The host's positional rows: each row kind maps through one table of (position, member,
// conversion), read into a record and written back from it.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>
#include <utility>

#include "core/value.hpp"
#include "orm/model.hpp"
#include "orm/snapshot.hpp"

namespace model::filas {

// How a cell becomes the member's value on reading, and the member's value a cell on writing; a
// null function passes the value as it is.
struct Conversion {
  core::Value (*leer)(const core::Value& celda) = nullptr;
  core::Value (*escribir)(const core::Value& valor) = nullptr;
};

// As the host holds it.
inline constexpr Conversion kTalCual{};
// A host number or number text read as a real (the host's float()); written as it is.
extern const Conversion kNumero;
// The one decoding of the host's texts and the one encoding back (see desdeTarvo, haciaTarvo).
extern const Conversion kTexto;

// A cp1252 byte text of the host as text, the texts inside a list or tuple too (a new list); any
// other value as it is.
core::Value desdeTarvo(const core::Value& celda);
// A text as the host's cp1252 byte text, the texts inside a list or tuple too (a new list); an
// unset value as the empty byte text; any other value as it is. A character the host's code page
// cannot hold is a core::ValueError quoting the text.
core::Value haciaTarvo(const core::Value& valor);

// What the messages call a row of the host's list of opaque envelope elements, whatever its kind.
inline constexpr std::string_view kFilaEnvolvente = "elemento de la envolvente";

struct Columna {
  std::size_t posicion;
  const orm::Handle* miembro;
  Conversion conversion{};
};

// The row as a sequence: a list or a tuple. Anything else is a file error naming the row kind.
const core::List& celdas(const core::Value& fila, std::string_view tipoFila);

// The cell at `posicion` of a row's cells; a row without it is a file error naming the row kind,
// the position and what the position holds (`nombre`).
const core::Value& celda(const core::List& celdas, std::size_t posicion, std::string_view tipoFila,
                         std::string_view nombre);

// The cell `n` places from the end of a row's cells (1 is the last), for rows whose tail follows a
// part of varying length; a shorter row is a file error naming the row kind, the place and what
// the place holds (`nombre`).
const core::Value& celdaDesdeElFinal(const core::List& celdas, std::size_t n, std::string_view tipoFila,
                                     std::string_view nombre);

// Whether a row given to a reader is none at all: no value, or an empty sequence.
bool vacia(const core::Value& fila);

// Reads a host row into a record all-or-nothing: every row reader of the model runs its reading
// through this step. When the reading fails (a short row, a text where a number goes, a word
// outside its set, ...) the record is as it was (its members, the host row it holds, its links and
// related records) and the records the reading made are deleted; the error goes on to the caller.
template <class F>
decltype(auto) leerTodoONada(orm::Model& registro, F&& lectura) {
  return orm::allOrNothing(registro, std::forward<F>(lectura));
}

// Writes each column of the row into its member, through the member's declaration. A row without
// one of the table's positions is a file error naming the row kind and the position.
void leer(orm::Model& registro, const core::Value& fila, std::span<const Columna> tabla, std::string_view tipoFila);

// A new row of `longitud` cells, each `relleno` but those of the table, which take the members'
// values.
core::Value escribir(const orm::Model& registro, std::span<const Columna> tabla, std::size_t longitud,
                     const core::Value& relleno = core::Value());

// A record's number as a writer of host files or documents gives it: `valor` (the member `h`'s) as
// it is, but a number that is not finite (NaN, an infinity), which is never written: a
// UserDataError naming the field's label and the record (`delRegistro`, "de la medida de mejora
// «X»").
const core::Value& numeroEscribible(const orm::Model& registro, const orm::Handle& h, const core::Value& valor,
                                    std::string_view delRegistro);

}  // namespace model::filas
