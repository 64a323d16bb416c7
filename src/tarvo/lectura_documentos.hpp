// The host's side of reading an exchange-document pair from its files: each file read whole under a
// size cap, refused when it declares a DTD (so no entity, external or internal, is ever declared),
// parsed without network; the prefixes bound to the namespaces the two roots are written in; and
// the folder of the pictures the Quenta document names.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "core/xml.hpp"

namespace tarvo::documentosIntercambio {

// The largest document file the host reads, in bytes.
inline constexpr std::uintmax_t kMaxBytesDocumento = std::uintmax_t{64} << 20;

// A pair read from its files, as the host hands it to the project's reader.
struct ParLeido {
  core::xml::Element gbXML;
  core::xml::Element quenta;
  // "g" to the namespace of the gbXML root, "d" to that of the Quenta root.
  std::map<std::string, std::string, std::less<>> prefijos;
  // The Quenta file's folder: the pictures it names are read from there and only from there.
  std::filesystem::path rutaSource;
};

// One document from its text: refused (FileError naming `cual`) when it declares a DTD or is no
// well-formed XML.
core::xml::Element leerDocumento(std::string_view texto, std::string_view cual);
// One document from its file: refused when it cannot be read, is larger than `maxBytes`, declares a
// DTD or is no well-formed XML. `cual` names it in the messages ("gbXML", "Quenta").
core::xml::Element leerArchivo(const std::filesystem::path& ruta, std::string_view cual,
                               std::uintmax_t maxBytes = kMaxBytesDocumento);
// Both files of a pair.
ParLeido leerPar(const std::filesystem::path& rutaGbXML, const std::filesystem::path& rutaXML);
// Both documents of a pair from their texts, the pictures the Quenta document names looked for in
// `carpetaImagenes`.
ParLeido leerTextos(std::string_view gbxml, std::string_view quenta, const std::filesystem::path& carpetaImagenes);

}  // namespace tarvo::documentosIntercambio
