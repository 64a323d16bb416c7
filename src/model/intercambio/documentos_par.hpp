// The project as an exchange-document pair, as the host writes it: the gbXML document and its
// Quenta companion, each begun at its root and filled by the project's writer, saved side by side.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace model {

class Proyecto;

namespace documentosIntercambio {

// Both documents as text: the gbXML root (Proyecto::getRootGbXML) with its campus "Campus_1" and
// what Proyecto::exportarAGbXML appends, its history dated `fecha` (by default the program's date
// for its documents); the Quenta root
// (Proyecto::getRootXML) with what Proyecto::exportarAXML appends, the building's pictures saved in
// `carpetaImagenes`. The project is only read; a record a writer refuses fails the whole pair.
struct Textos {
  std::string gbxml;
  std::string quenta;
};
Textos escribir(const Proyecto& proyecto, const std::filesystem::path& carpetaImagenes,
                const std::optional<std::string>& fecha = std::nullopt);

// The files of a saved pair.
struct Archivos {
  std::filesystem::path gbxml;
  std::filesystem::path quenta;
};

// What a caller does with both documents before either is put in (reads them back, say), handed
// their texts and the folder their pictures are in meanwhile; what it throws stops the save.
using Comprobacion = std::function<void(const Textos& textos, const std::filesystem::path& carpetaImagenes)>;

// Saves the pair in `carpeta` (which must exist) as "<nombre>.gbxml" and "<nombre>.xml", the
// pictures the Quenta document names beside them, where its reader looks for them. The writers save
// the pictures into a temporary folder inside `carpeta`; `comprobar`, when given, runs then; then
// every file is written and flushed beside its place (core::EscrituraPreparada) before any is
// renamed into place, so a file is either the new one whole or what was there before, and a
// failure while writing or checking leaves `carpeta` as it was (IoError naming the file, or the
// writers' or the check's own error). `nombre` must be a plain file name.
Archivos guardar(const Proyecto& proyecto, const std::filesystem::path& carpeta, std::string_view nombre,
                 const std::optional<std::string>& fecha = std::nullopt, const Comprobacion& comprobar = {});

}  // namespace documentosIntercambio

}  // namespace model
