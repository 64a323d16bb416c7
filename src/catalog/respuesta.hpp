// The catalogue server's answer for one table read into its rows as the text is parsed, with no
// JSON tree in between.
#pragma once

#include <memory>
#include <string_view>

#include "catalog/carga.hpp"

namespace catalog {

// Reads an answer [records, types, ...] of the server function `funcion` for the catalogue table
// `tabla`, checking what a JSON tree of it would be checked for, and failing as that would:
// - first, a text the program's rule for outside JSON refuses (core::parseJsonDeFuera: nesting past
//   kMaxNesting, an integer past the signed 64 bits): core::FileError "La respuesta del servidor
//   del catálogo " and why as core::excesoDeFuera says it, where "respuesta de <funcion>, tabla
//   <tabla>";
// - a text that is not JSON, not an array, or one of fewer than two elements: core::FileError "La
//   respuesta del servidor del catálogo no es una lista de registros y tipos"; then, for an answer
//   that is one, "Los registros de la respuesta no son una lista", "Un registro de la respuesta no
//   tiene \"pk\" y \"fields\"" (a record that is not an object, lacks either key, or has "fields"
//   that are not an object) and "Los tipos de la respuesta no son un objeto", in that order of
//   precedence, each where "respuesta de <funcion>";
// - then the first record (in order) whose pk is not an integer or that has a field whose name is
//   not esNombreCampo or whose value is a list or an object, with cargarDatosTabla's errors.
// A key written twice in one object counts once, in its first place, with its last value.
// Elements after the second are ignored; so are a record's keys other than "pk" and "fields".
// `legiblesTras`: how many bytes after the text may be read (their values never count): with
// enough of them the text is parsed where it is, without a copy. `memoria`, when given, is the
// parser's room, kept from one answer to the next.
class MemoriaRespuestas;
FilasTabla leerRespuesta(std::string_view cuerpo, std::string_view funcion, std::string_view tabla,
                         std::size_t legiblesTras = 0, MemoriaRespuestas* memoria = nullptr);

// The fast parser's room for answers read one after another, never two at once: each takes what
// the largest before it took instead of asking the system for megabytes of its own.
class MemoriaRespuestas {
 public:
  MemoriaRespuestas();
  ~MemoriaRespuestas();
  MemoriaRespuestas(const MemoriaRespuestas&) = delete;
  MemoriaRespuestas& operator=(const MemoriaRespuestas&) = delete;

 private:
  friend FilasTabla leerRespuesta(std::string_view, std::string_view, std::string_view, std::size_t,
                                  MemoriaRespuestas*);
  struct Analizador;
  std::unique_ptr<Analizador> analizador_;
};

}  // namespace catalog
